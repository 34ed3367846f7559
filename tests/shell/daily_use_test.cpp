// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file named at start or dropped on the window, scrolling with
// the keys and the wheel, and where the open dialog starts: on the real
// widgets, with the real dialogs and boxes answered from timers.
#include "dialogs/message_boxes.h"
#include "form1.h"
#include "glyphs/glyph_table.h"
#include "input/dropped_file.h"
#include "page/client_area.h"
#include "profile/settings.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavue {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Drives the viewer in the test's own process and compares what the caption, the scroll bar, the
// view's TopLine and the drawn pixels say after each action. A test first fills a temporary folder
// with a profile and texts, then starts a window on it. Lines are told apart by their glyph, so
// the line at the top can be read back from the image. Boxes and dialogs block the call that shows
// them, so their answers are queued before the action. The last test instead starts the built
// program as a child process, because it is about how the process ends.
constexpr const char* StartCaption = "Tessavue:  Chinese  File Viewer";

// `count` lines, line k holding the glyph of the pair B0 A1+k alone.
std::string numberedLines(int count) {
    // Each line is three bytes long, the newline included; the log-out test works out a byte
    // offset from that. Sixty lines take the second byte from A1 to DC, so the pairs all stay in
    // row B0.
    std::string text;
    for (int k = 0; k < count; ++k) {
        text += '\xB0';
        text += static_cast<char>(0xA1 + k);
        text += '\n';
    }
    return text;
}

// The number (from 1) of the numbered line at the top of the page, 0 when
// the page shows none.
int topLineShown(TForm1& window) {
    const int glyph = glyphNumberAt(grabPage(window), 20, 10, clGreen);
    return glyph == 0 ? 0 : glyph - GlyphIndex(0xB0, 0xA1) + 1;
}

// The page is marked in its image; any drawing clears the mark away.
void markPage(TForm1& window) {
    // The pixel is written behind the view's back, past the const the page hands out, so nothing
    // is told to redraw. It stays until the page image itself is drawn over.
    const_cast<QImage&>(window.page().pageImage()).setPixel(300, 300, 0xFFFF00FF);
}
bool drawnSinceMarked(TForm1& window) {
    // Compared without the alpha byte that markPage writes: 0xFF00FF here against 0xFFFF00FF
    // there.
    return pixelAt(window.page().pageImage(), 300, 300) != 0xFF00FF;
}

// What a user can see of an opened file, taken as one snapshot so that two windows can be compared
// field by field.
struct Seen {
    QString caption;
    QImage page;
    int maximum;
    int pageStep;
};

Seen seen(TForm1& window) {
    return {window.windowTitle(), grabPage(window), scrollBar(window).maximum(),
            scrollBar(window).pageStep()};
}

struct NamedCase {
    const char* name;
    // An empty string is a different case from none: the file is then written with no bytes in it.
    std::optional<std::string> content; // none: the file does not exist
    const char* path;                   // as named, relative to the viewer's folder
    const char* box;                    // the box the open shows, if any
};

TEST(DailyUse, AFileNamedAtStartOpensExactlyAsFromTheMenu) {
    // The space after \xA2 in the first text also ends the hex escape; without it the letters "ab"
    // would be read as further hex digits.
    const std::vector<NamedCase> cases = {
        {"a text", "\xB0\xA1\xB0\xA2 ab\n\xB0\xA3\n", "t.gb", nullptr},
        {"a relative path", "\xB1\xA1\n", "sub/t.gb", nullptr},
        {"an empty text", "", "t.gb", "Scrollbar property out of range"},
        {"no such file", std::nullopt, "sub/nothere.gb",
         "The file \"sub/nothere.gb\" does not exist."},
    };
    for (const auto& c : cases) {
        ViewerFolder folder(true, true);
        folder.writeProfile(PlainProfile);
        // Made for every case, so in the last one it is the file alone that is missing and not its
        // folder.
        fs::create_directory(folder.dir().file("sub"));
        if (c.content) {
            folder.dir().write(c.path, *c.content);
        }
        auto named = startViewer();
        BoxSeen box;
        ModalAnswers answers;
        if (c.box != nullptr) {
            // Queued before the open, since the box holds openNamedFile until it is answered. An
            // answer still left afterwards means that the expected box did not come.
            answers.thenBox(&box);
        }
        named->openNamedFile(c.path);
        EXPECT_EQ(answers.left(), 0u) << c.name;
        if (c.box != nullptr) {
            EXPECT_EQ(box.text, c.box) << c.name;
            EXPECT_EQ(box.title, ProgramFileName()) << c.name;
            EXPECT_EQ(box.icon, QMessageBox::Critical) << c.name;
        }
        if (!c.content) {
            // The empty window, as it started.
            EXPECT_TRUE(named->windowTitle().startsWith(StartCaption)) << c.name;
            EXPECT_EQ(named->page().view().TopLine, 0) << c.name;
            EXPECT_EQ(countOf(grabPage(*named), clGreen), 0) << c.name;
            continue;
        }
        // The same file through File > Open in a second window.
        auto chosen = startViewer();
        ModalAnswers dialog;
        // Answers are used up in the order they are queued: the file dialog first, then the box
        // that the open itself shows.
        dialog.then(chooseFile(folder.dir().file(c.path)));
        if (c.box != nullptr) {
            dialog.thenBox();
        }
        chosen->findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
        EXPECT_EQ(dialog.left(), 0u) << c.name;
        const Seen a = seen(*named);
        const Seen b = seen(*chosen);
        // The caption carries the bare name, so "sub/t.gb" and "t.gb" begin alike.
        EXPECT_TRUE(a.caption.startsWith("Viewing - t.gb   File Size: ")) << c.name;
        EXPECT_EQ(a.caption, b.caption) << c.name;
        EXPECT_EQ(a.page, b.page) << c.name;
        EXPECT_EQ(a.maximum, b.maximum) << c.name;
        EXPECT_EQ(a.pageStep, b.pageStep) << c.name;
        // Both sides are booleans: green glyph pixels are expected exactly when the file has
        // content. The empty text still gets its caption, but a page without a glyph.
        EXPECT_EQ(countOf(a.page, clGreen) > 0, !c.content->empty()) << c.name;
    }
}

struct DropCase {
    const char* name;
    std::vector<QString> items; // names in the folder as file: URLs, others as they are
    Qt::KeyboardModifiers modifiers;
    bool accepted;
    const char* opens; // the file whose name the caption shows
    const char* box;
};

// The caller owns the result. An empty list gives data with text and no URLs at all, which is how
// a drag of plain text looks.
QMimeData* dropData(const std::vector<QString>& items, const fs::path& folder) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& item : items) {
        urls << (item.contains(':') ? QUrl(item)
                                    : QUrl::fromLocalFile(QString::fromStdString(
                                          (folder / item.toStdString()).string())));
    }
    if (urls.isEmpty()) {
        data->setText(QStringLiteral("plain text"));
    } else {
        data->setUrls(urls);
    }
    return data;
}

// The file a drop names, as file managers write it.
TEST(DailyUse, ADroppedNameIsTheFilesOwnBytes) {
    struct Case {
        const char* url;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"file:///srv/texts/x.gb", "/srv/texts/x.gb"},
        {"file://localhost/srv/texts/x.gb", "/srv/texts/x.gb"},
        {"FILE://LocalHost/srv/x.gb", "/srv/x.gb"},
        {"file:///srv/with%20space%25.gb", "/srv/with space%.gb"},
        {"file:///srv/%E4%B8%AD.gb", "/srv/\xE4\xB8\xAD.gb"},
        // A name in GB2312 bytes, not UTF-8, comes back byte for byte.
        {"file:///srv/%D6%D0%CE%C4.gb", "/srv/\xD6\xD0\xCE\xC4.gb"},
        {"file://otherhost/srv/x.gb", std::nullopt},
        {"https://example.org/x.gb", std::nullopt},
    };
    for (const Case& c : cases) {
        QMimeData data;
        // Built from the encoded form so that the percent escapes reach DroppedFile as written:
        // %25 must come back as one percent sign, and %D6%D0 as the two bytes D6 D0, which are not
        // valid UTF-8.
        data.setUrls({QUrl::fromEncoded(c.url)});
        EXPECT_EQ(DroppedFile(data), c.path) << c.url;
    }
}

TEST(DailyUse, ADropOpensTheFirstLocalFile) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // In "several files" the web address comes first and is passed over, so b.gb opens and a.gb
    // does not. In the last case the drag is still accepted: that the file is gone shows at the
    // open, as a box, and the drop does not fall back to a.gb.
    const std::vector<DropCase> cases = {
        {"one file", {"a.gb"}, none, true, "a.gb", nullptr},
        {"several files",
         {"https://example.org/x.gb", "b.gb", "a.gb"},
         none,
         true,
         "b.gb",
         nullptr},
        // Shift asks the source to move the file: the viewer only reads it.
        {"dragged to be moved", {"a.gb"}, Qt::ShiftModifier, true, "a.gb", nullptr},
        {"no local file", {"https://example.org/x.gb"}, none, false, nullptr, nullptr},
        {"text, not files", {}, none, false, nullptr, nullptr},
        {"the first one gone meanwhile",
         {"gone.gb", "a.gb"},
         none,
         true,
         nullptr,
         "gone.gb\" does not exist."},
    };
    // Moving is offered too, so the checks for CopyAction below show that the window picks copying
    // itself, even with Shift held. A source told "move" might delete its file.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    for (const auto& c : cases) {
        ViewerFolder folder(true, true);
        folder.writeProfile(PlainProfile);
        folder.dir().write("a.gb", "\xB0\xA1\n");
        folder.dir().write("b.gb", "\xB0\xA2\n");
        auto window = startViewer();
        // The events keep a plain pointer to this data, so it has to outlive both of them.
        std::unique_ptr<QMimeData> data(dropData(c.items, folder.dir().path()));
        // The central widget's geometry is in the window's coordinates, which fits events sent to
        // the window itself.
        const QPoint over = window->centralWidget()->geometry().center();

        QDragEnterEvent enter(over, offered, data.get(), Qt::LeftButton, c.modifiers);
        QApplication::sendEvent(window.get(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.name;
        if (!c.accepted) {
            // A refused drag is not followed by a drop, so none is sent.
            continue;
        }
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << c.name;
        BoxSeen box;
        ModalAnswers answers;
        if (c.box != nullptr) {
            answers.thenBox(&box);
        }
        QDropEvent drop(over, offered, data.get(), Qt::LeftButton, c.modifiers);
        QApplication::sendEvent(window.get(), &drop);
        EXPECT_TRUE(drop.isAccepted()) << c.name;
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << c.name;
        // The drop is done with before the file opens, so the program it
        // came from is not kept waiting by a box.
        EXPECT_TRUE(window->windowTitle().startsWith(StartCaption)) << c.name;
        // Waiting runs the event loop, in which the postponed open takes place. A case that opens
        // a file is done when the caption changes; one that expects a box, when the box has been
        // answered.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return answers.left() == 0 &&
                   (c.opens == nullptr || !window->windowTitle().startsWith(StartCaption));
        })) << c.name;
        if (c.opens != nullptr) {
            EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Viewing - ") + c.opens))
                << c.name;
            EXPECT_GT(topLineShown(*window), 0) << c.name;
        } else {
            EXPECT_TRUE(box.text.endsWith(c.box)) << c.name << ": " << box.text.toStdString();
            EXPECT_TRUE(window->windowTitle().startsWith(StartCaption)) << c.name;
        }
    }
}

// The moves form one chain: each starts from the line where the one before it ended, so the order
// of the table matters.
struct MoveCase {
    const char* name;
    std::function<void(QWindow&, QWidget& page)> move;
    int top; // the line at the top after the move
};

// Sent to the native window and not to a chosen widget, so that focus and shortcuts decide who
// gets the key, as with a real keyboard.
void press(QWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&window, key, modifiers);
}

// The delta is in Qt's eighths of a degree: 120 is one notch, and a negative value turns towards
// the end of the text.
void wheel(QWidget& page, int delta) {
    const QPointF at(200, 200);
    QWheelEvent event(at, page.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&page, &event);
}

TEST(DailyUse, KeysAndTheWheelMoveTheScrollBarAndThePageFollows) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    folder.dir().write("sixty.gb", numberedLines(60));
    auto window = startViewer();
    window->openNamedFile("sixty.gb");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QScrollBar& bar = scrollBar(*window);
    // The expected lines below are worked out from this step and the three lines a notch: Page
    // Down goes from 2 to 2 + 22 = 24, a notch from 1 to 1 + 3 = 4.
    ASSERT_EQ(bar.pageStep(), 22);
    QStyleHints& hints = *QGuiApplication::styleHints();
    const int desktopLines = hints.wheelScrollLines();
    ASSERT_EQ(desktopLines, 3);

    using K = Qt::Key;
    // The range runs from 1 to 60, so the last line can stand at the top, and a move past either
    // end stays where it is.
    const std::vector<MoveCase> cases = {
        {"Down", [](QWindow& w, QWidget&) { press(w, K::Key_Down); }, 2},
        {"Down again", [](QWindow& w, QWidget&) { press(w, K::Key_Down); }, 3},
        {"Up", [](QWindow& w, QWidget&) { press(w, K::Key_Up); }, 2},
        {"Page Down", [](QWindow& w, QWidget&) { press(w, K::Key_PageDown); }, 24},
        {"Page Up", [](QWindow& w, QWidget&) { press(w, K::Key_PageUp); }, 2},
        {"End", [](QWindow& w, QWidget&) { press(w, K::Key_End); }, 60},
        {"Page Down at the end", [](QWindow& w, QWidget&) { press(w, K::Key_PageDown); }, 60},
        {"Home", [](QWindow& w, QWidget&) { press(w, K::Key_Home); }, 1},
        {"Up at the top", [](QWindow& w, QWidget&) { press(w, K::Key_Up); }, 1},
        {"Ctrl+End", [](QWindow& w, QWidget&) { press(w, K::Key_End, Qt::ControlModifier); }, 60},
        {"Ctrl+Home", [](QWindow& w, QWidget&) { press(w, K::Key_Home, Qt::ControlModifier); }, 1},
        {"Shift+Down is no move",
         [](QWindow& w, QWidget&) { press(w, K::Key_Down, Qt::ShiftModifier); }, 1},
        {"Space turns a page", [](QWindow& w, QWidget&) { press(w, K::Key_Space); }, 23},
        {"Shift+Space turns back",
         [](QWindow& w, QWidget&) { press(w, K::Key_Space, Qt::ShiftModifier); }, 1},
        {"a wheel notch down", [](QWindow&, QWidget& p) { wheel(p, -120); }, 4},
        {"a wheel notch up", [](QWindow&, QWidget& p) { wheel(p, 120); }, 1},
        {"two half notches",
         [](QWindow&, QWidget& p) {
             // Half a notch is worth one and a half lines, so the fraction must be carried over
             // for the two to add up to three: from 1 to 4.
             wheel(p, -60);
             wheel(p, -60);
         },
         4},
        {"one line a notch on this desktop",
         [&hints](QWindow&, QWidget& p) {
             // Changed while the window is open, so the new setting has to take effect without a
             // restart: from 4 to 5.
             hints.setWheelScrollLines(1);
             wheel(p, -120);
         },
         5},
    };
    QWidget& page = *window->findChild<QWidget*>(QStringLiteral("Page"));
    for (const auto& c : cases) {
        // Read before the move, to tell whether a redraw is due.
        const int before = bar.value();
        markPage(*window);
        c.move(*window->windowHandle(), page);
        EXPECT_EQ(bar.value(), c.top) << c.name;
        EXPECT_EQ(window->page().view().TopLine, c.top) << c.name;
        EXPECT_EQ(topLineShown(*window), c.top) << c.name;
        // The page is drawn anew exactly when the top line changes. Up at the top goes from 1 to
        // 1, so the mark must still be there.
        EXPECT_EQ(drawnSinceMarked(*window), c.top != before) << c.name;
    }
    // The hint belongs to the whole process and would otherwise reach later tests.
    hints.setWheelScrollLines(desktopLines);
}

// Sets HOME for the test, and back at its end.
class HomeFolder {
public:
    explicit HomeFolder(const fs::path& home) {
        if (const char* old = std::getenv("HOME")) {
            // Copied, because the pointer getenv gives may no longer hold after setenv.
            old_ = old;
        }
        ::setenv("HOME", home.c_str(), 1);
    }
    ~HomeFolder() {
        // Not set and set to nothing are different states, so a HOME that was absent is removed
        // again.
        if (old_) {
            ::setenv("HOME", old_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }

private:
    std::optional<std::string> old_;
};

TEST(DailyUse, TheOpenDialogStartsInTheFolderOfTheLastFileOpened) {
    ViewerFolder folder(true, true);
    folder.writeProfile(PlainProfile);
    for (const char* sub : {"home", "x", "y"}) {
        fs::create_directory(folder.dir().file(sub));
    }
    const fs::path x = folder.dir().write("x/a.gb", "\xB0\xA1\n").parent_path();
    const fs::path y = folder.dir().write("y/b.gb", "\xB0\xA2\n").parent_path();
    // Set before the viewer starts. Being declared before the window, it is also undone after the
    // window is gone.
    HomeFolder home(folder.dir().file("home"));
    auto window = startViewer();

    std::vector<fs::path> startedIn;
    const auto look = [&startedIn](QWidget& widget) {
        // The cast to a reference throws if the widget is some other dialog, so a wrong one cannot
        // pass unnoticed.
        const auto& dialog = dynamic_cast<QFileDialog&>(widget);
        startedIn.emplace_back(dialog.directory().absolutePath().toStdString());
    };
    const auto openDialog = [&](ModalAnswers::Answer answer) {
        ModalAnswers answers;
        // The folder is read before the answer is given, because the answer closes the dialog.
        answers.then([&, answer](QWidget& dialog) {
            look(dialog);
            answer(dialog);
        });
        window->findChild<QAction*>(QStringLiteral("mnuOpen"))->trigger();
        EXPECT_EQ(answers.left(), 0u);
    };
    const auto cancel = [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); };

    // The first dialog finds nothing opened yet and starts in HOME. Its choice moves the second to
    // x, and a file opened by name, without any dialog, moves the third to y.
    openDialog(chooseFile(x / "a.gb"));
    openDialog(cancel);
    window->openNamedFile((y / "b.gb").string());
    openDialog(cancel);
    const std::vector<fs::path> expected = {folder.dir().file("home"), x, y};
    EXPECT_EQ(startedIn, expected);
}

// Whether the process `pid` catches `signal`: its handler is in place.
bool catches(pid_t pid, int signal) {
    // For a process that is gone the file does not open, the loop is not entered and the result is
    // false.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const std::uint64_t mask = std::stoull(line.substr(7), nullptr, 16);
            // Signal n is bit n - 1 of the hexadecimal mask: SIGTERM, 15, is bit 14 (0x4000), and
            // SIGHUP, 1, is bit 0.
            return ((mask >> (signal - 1)) & 1U) != 0;
        }
    }
    return false;
}

// What a desktop sends at log-out ends the built viewer as File > Exit
// does: the window closes through its event loop and the profile keeps
// where the text was left.
TEST(LogOut, SigtermAndSighupEndTheViewerAsExitDoes) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        ViewerFolder folder(true, true);
        folder.writeProfile(std::string(PlainProfile) + "\n[Reading]\nRememberPosition=1\n");
        const fs::path text = folder.dir().write("novel.gb", numberedLines(60));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child goes straight on to the viewer. If that cannot be started it leaves by _exit,
        // so the copied test process runs none of its own exit handlers.
        if (child == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(TESSAVUE_PROGRAM, "tessavue", "--line", "50", text.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // A signal sent before the handler is in place would kill the viewer by default, and
        // nothing would be saved.
        ASSERT_TRUE(QTest::qWaitFor([&] { return catches(child, signal); }, 30000));
        ::kill(child, signal);
        int status = -1;
        // WNOHANG keeps each look from blocking; the look that finds the child ended also collects
        // its status.
        const bool ended =
            QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000);
        // A viewer that hangs is killed and collected before the assertion leaves the test, so no
        // process stays behind.
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        ASSERT_TRUE(ended) << signal;
        // Death by the signal itself does not count as an exit, even if the viewer is gone.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal << ": " << status;
        const std::string kept =
            "[Positions]\n" + encodedName(text.string()) + "=" + std::to_string(49 * 3) + "\n";
        EXPECT_NE(folder.profileText()->find(kept), std::string::npos)
            << signal << ": " << *folder.profileText();
    }
}

} // namespace
} // namespace tessavue
