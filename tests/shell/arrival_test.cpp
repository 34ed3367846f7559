// SPDX-License-Identifier: GPL-3.0-or-later
// A long text without the line limit on the real main window: its first
// page shown before the rest has come, read slowly through the file layer.
#include "form1.h"
#include "glyphs/fonts.h"
#include "page/busy_work.h"
#include "page/client_area.h"
#include "profile/settings.h"
#include "reading/bookmark_window.h"
#include "support/system_call_faults.h"
#include "text/characters.h"
#include "text/layout.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace tessavue {
namespace {

using namespace testing;

// Lines of different lengths, some wider than the page's 46 characters.
std::string longText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "Line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 130), 'x') +
                "\n";
    }
    return text;
}

// The line starts of `text` laid out whole.
std::vector<std::int32_t> linesOf(const std::string& text) {
    Document doc;
    auto bytes = std::make_shared<std::uint8_t[]>(text.size());
    std::copy(text.begin(), text.end(), bytes.get());
    doc.TextBuffer = bytes;
    doc.TextSize = static_cast<std::int32_t>(text.size());
    doc.LineTable.setLimited(false);
    sort_lines(doc, 92);
    return {doc.LineTable.data(), doc.LineTable.data() + doc.LineCount()};
}

std::vector<std::int32_t> linesOf(const TForm1& window) {
    const LineList& table = window.page().document().LineTable;
    return {table.data(), table.data() + table.count()};
}

// Reads of 64 KB at most, each taking a while, served one after another
// as a slow disk serves them (a part is read on several threads at once),
// from where the file was left or at an offset; after `failAfter` of them
// (counted from when the faults are set) every read fails, and the first
// `quickFirst` are quick.
std::atomic<int> readsMade = 0;
int failAfter = 1 << 30;
int quickFirst = 0;
std::mutex diskTurns;
std::chrono::steady_clock::time_point diskFree;
bool slowDown() {
    const int made = ++readsMade;
    if (made > failAfter) {
        errno = EIO;
        return false;
    }
    if (made <= quickFirst) {
        return true;
    }
    std::chrono::steady_clock::time_point served;
    {
        const std::lock_guard turn(diskTurns);
        diskFree =
            std::max(diskFree, std::chrono::steady_clock::now()) + std::chrono::milliseconds(4);
        served = diskFree;
    }
    std::this_thread::sleep_until(served);
    return true;
}
ssize_t slowRead(int fd, void* into, std::size_t size) {
    return slowDown() ? ::read(fd, into, std::min<std::size_t>(size, 64 * 1024)) : -1;
}
ssize_t slowPread(int fd, void* into, std::size_t size, off_t offset) {
    return slowDown() ? ::pread(fd, into, std::min<std::size_t>(size, 64 * 1024), offset) : -1;
}

struct SlowReads {
    explicit SlowReads(int failing = 1 << 30, int quick = 0) {
        readsMade = 0;
        failAfter = failing;
        quickFirst = quick;
        faults.calls().read = slowRead;
        faults.calls().pread = slowPread;
    }
    SystemCallFaults faults;
};

struct Arriving {
    ViewerFolder folder{true, true};
    std::unique_ptr<TForm1> window;
    std::string text = longText(60000);
    std::filesystem::path path;
    Arriving() {
        folder.writeProfile(PlainProfile);
        path = folder.dir().write("novel.txt", text);
        window = startViewer();
        window->setNoLineLimitForThisRun();
    }
    bool waitForTheRest() {
        return QTest::qWaitFor([this] { return !window->page().text().arriving(); }, 20000);
    }
};

// The caption of a text whose lines come: its figures as they grow, exact
// once the text is whole.
std::string captionOf(const std::string& name, std::size_t bytes, std::size_t lines) {
    std::string count = std::to_string(lines);
    count.insert(0, count.size() < 5 ? 5 - count.size() : 0, ' ');
    return "Viewing - " + name + "   File Size: " + std::to_string(bytes) + " bytes, sorted as " +
           count + " lines";
}

TEST(ArrivingText, TheFirstPageComesFirstAndTheKeysWorkWhileTheRestComes) {
    Arriving open;
    TForm1& window = *open.window;
    SlowReads slow;
    window.openNamedFile(open.path.string());
    ASSERT_TRUE(window.page().text().arriving());
    const std::vector<std::int32_t> whole = linesOf(open.text);
    const std::int32_t first = window.page().document().LineCount();
    EXPECT_GT(first, 100);
    EXPECT_LT(first, static_cast<std::int32_t>(whole.size()) / 4);
    EXPECT_GT(countOf(grabPage(window), clGreen), 0);
    EXPECT_EQ(window.windowTitle().toStdString(),
              captionOf("novel.txt", window.page().document().TextSize, first));
    EXPECT_EQ(scrollBar(window).maximum(), first);

    QTest::keyClick(&window, Qt::Key_PageDown);
    QTest::keyClick(&window, Qt::Key_Down);
    const int top = scrollBar(window).value();
    EXPECT_GT(top, 20);

    // The scroll bar reaches every line laid out as they come.
    std::int32_t seen = first;
    while (window.page().text().arriving()) {
        QTest::qWait(5);
        const std::int32_t count = window.page().document().LineCount();
        ASSERT_GE(count, seen);
        ASSERT_EQ(scrollBar(window).maximum(), count);
        seen = count;
    }
    EXPECT_EQ(linesOf(window), whole);
    EXPECT_EQ(window.windowTitle().toStdString(),
              captionOf("novel.txt", open.text.size(), whole.size()));
    EXPECT_EQ(scrollBar(window).value(), top);
    EXPECT_EQ(window.page().view().TopLine, top);
}

TEST(ArrivingText, EndAndGoToLineWaitForTheRest) {
    Arriving open;
    TForm1& window = *open.window;
    SlowReads slow;
    window.openNamedFile(open.path.string());
    ASSERT_TRUE(window.page().text().arriving());
    const int busy = BusyCursorsShown();
    QTest::keyClick(&window, Qt::Key_End);
    EXPECT_FALSE(window.page().text().arriving());
    EXPECT_EQ(BusyCursorsShown(), busy + 1);
    EXPECT_EQ(linesOf(window), linesOf(open.text));
    EXPECT_EQ(scrollBar(window).value(), scrollBar(window).maximum());

    // --line past the beginning, given while the rest comes.
    window.openNamedFile(open.path.string());
    ASSERT_TRUE(window.page().text().arriving());
    window.page().goToLine(59000);
    EXPECT_FALSE(window.page().text().arriving());
    EXPECT_EQ(window.page().view().TopLine, 59000);
}

TEST(ArrivingText, ASecondOpenCancelsTheFirst) {
    Arriving open;
    TForm1& window = *open.window;
    const auto other = open.folder.dir().write("short.txt", "one\ntwo\n");
    SlowReads slow;
    window.openNamedFile(open.path.string());
    ASSERT_TRUE(window.page().text().arriving());
    window.openNamedFile(other.string());
    EXPECT_FALSE(window.page().text().arriving());
    // Nothing of the first comes after it.
    QTest::qWait(300);
    EXPECT_EQ(window.page().document().TextSize, 8);
    EXPECT_EQ(window.page().document().LineCount(), 2);
    EXPECT_TRUE(window.windowTitle().contains("short.txt"));
}

// Waiting for the rest answers the reader: Escape gives up End (the page
// stays, the rest still comes), and closing the window gives up the wait
// and closes it.
TEST(ArrivingText, EscapeAndClosingAnswerWhileEndWaits) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const auto path = folder.dir().write("long.txt", longText(300000));
    const std::unique_ptr<TForm1> window = startViewer();
    window->setNoLineLimitForThisRun();
    SlowReads slow;
    window->openNamedFile(path.string());
    ASSERT_TRUE(window->page().text().arriving());
    QApplication::setActiveWindow(window.get());
    const int top = window->page().view().TopLine;
    QTimer::singleShot(300, window.get(), [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_TRUE(window->page().text().arriving()) << "given up before the rest came";
    EXPECT_EQ(window->page().view().TopLine, top);

    QTimer::singleShot(300, window.get(), [&] { window->close(); });
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
    EXPECT_FALSE(window->page().text().arriving()) << "the rest stopped as the window closed";
}

// A second open stops the rest of a long text read slowly within a piece
// of it, not at the end of the part it was reading (of many megabytes).
TEST(ArrivingText, ASecondOpenStopsTheReadsWithinAPiece) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    const auto path = folder.dir().write("long.txt", longText(300000));
    const auto other = folder.dir().write("short.txt", "one\ntwo\n");
    const std::unique_ptr<TForm1> window = startViewer();
    window->setNoLineLimitForThisRun();
    // The first part comes at once, so the second is the rest, of many
    // megabytes, read slowly.
    SlowReads slow(1 << 30, 8);
    window->openNamedFile(path.string());
    ASSERT_TRUE(window->page().text().arriving());
    // Well inside the second part.
    ASSERT_TRUE(QTest::qWaitFor([] { return readsMade >= 50; }, 20000));
    const int before = readsMade;
    window->openNamedFile(other.string());
    EXPECT_FALSE(window->page().text().arriving());
    constexpr int PieceReads = encoding::TextInParts::ReadPiece / (64 * 1024);
    EXPECT_LE(readsMade - before, 2 * PieceReads) << "a piece, and the other text's reads";
    EXPECT_EQ(window->page().document().TextSize, 8);
}

// A read that fails in the middle of the rest: the box of any failed open,
// and the text ends where the reads did, its page as it was and its caption
// counting what came.
TEST(ArrivingText, AReadErrorInTheRestIsToldAndTheTextEndsWhereTheReadsDid) {
    Arriving open;
    TForm1& window = *open.window;
    BoxSeen failedOpen;
    {
        // The same failure on an open of the whole text, for its box.
        SlowReads failing(0);
        ModalAnswers answers;
        answers.thenBox(&failedOpen);
        window.openNamedFile(open.path.string());
        EXPECT_EQ(answers.left(), 0U);
    }
    ASSERT_FALSE(failedOpen.text.isEmpty());

    SlowReads slow(10);
    window.openNamedFile(open.path.string());
    ASSERT_TRUE(window.page().text().arriving());
    const QImage page = grabPage(window);
    BoxSeen box;
    ModalAnswers answers;
    answers.thenBox(&box);
    ASSERT_TRUE(open.waitForTheRest());
    EXPECT_EQ(answers.left(), 0U);
    EXPECT_EQ(box.text, failedOpen.text);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    // What the reads brought before the failure, a part and more.
    const auto arrived = static_cast<std::size_t>(window.page().document().TextSize);
    EXPECT_GT(arrived, 256U * 1024);
    EXPECT_LT(arrived, open.text.size());
    EXPECT_EQ(arrived % (64 * 1024), 0U);
    const std::vector<std::int32_t> lines = linesOf(open.text.substr(0, arrived));
    EXPECT_EQ(linesOf(window), lines);
    EXPECT_EQ(window.windowTitle().toStdString(), captionOf("novel.txt", arrived, lines.size()));
    EXPECT_EQ(grabPage(window), page);
    EXPECT_EQ(scrollBar(window).maximum(), window.page().document().LineCount());
}

// A bookmark past the part that has come is listed as a line once the rest
// has come, as the chapters are.
TEST(ArrivingText, TheBookmarksWindowFollowsTheRest) {
    ViewerFolder folder(true, true);
    const std::string text = longText(60000);
    const auto path = folder.dir().write("novel.txt", text);
    const auto late = static_cast<std::int64_t>(text.size() - 10);
    folder.writeProfile(std::string(PlainProfile) + "\n[Bookmarks]\n" + encodedName(path.string()) +
                        "=" + std::to_string(late) + "\n");
    const std::unique_ptr<TForm1> window = startViewer();
    window->setNoLineLimitForThisRun();
    SlowReads slow;
    window->openNamedFile(path.string());
    ASSERT_TRUE(window->page().text().arriving());
    trigger(*window, "bookmarks");
    auto* list = window->findChild<BookmarkWindow*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entries().size(), 1U);
    EXPECT_EQ(list->entries()[0].line, 0) << "past what has come";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->page().text().arriving(); }, 20000));
    ASSERT_EQ(list->entries().size(), 1U);
    EXPECT_EQ(list->entries()[0].line, LineOfByte(window->page().document(), late));
    EXPECT_GT(list->entries()[0].line, 0);
}

// A converted text whose own character (U+3400, which GB2312 lacks) first
// comes in a later part: once it has come, the original set draws it as
// written, from the Unicode glyph file, whose records say their code point
// in their top row.
TEST(ArrivingText, OwnCharactersOfALaterPartAreDrawnAsWritten) {
    ViewerFolder folder(true, true);
    std::string profile = PlainProfile;
    profile.replace(profile.find("FontSimp=1"), 10, "FontSimp=0");
    folder.writeProfile(profile);
    std::string unicode;
    for (int k = 0; k < UnicodeGlyphCount; ++k) {
        unicode += static_cast<char>(k >> 8);
        unicode += static_cast<char>(k & 0xFF);
        unicode += std::string(30, '\xFF');
    }
    folder.dir().write(UnicodeFontFile, unicode);
    const std::string before = longText(20000);
    const auto path = folder.dir().write("novel.txt", before + "\xE3\x90\x80 own\n");
    const std::unique_ptr<TForm1> window = startViewer();
    window->setNoLineLimitForThisRun();
    window->setEncodingForThisRun(encoding::Encoding::Utf8);
    {
        SlowReads slow;
        window->openNamedFile(path.string());
        ASSERT_TRUE(window->page().text().arriving());
        EXPECT_FALSE(window->page().document().OwnCharacters) << "not in the first part";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->page().text().arriving(); }, 20000));
    }
    ASSERT_TRUE(window->page().document().OwnCharacters);
    window->page().goToOffset(static_cast<std::int64_t>(before.size()));
    EXPECT_EQ(glyphNumberAt(grabPage(*window), 20, 10, clGreen), 0x3400);
}

} // namespace
} // namespace tessavue
