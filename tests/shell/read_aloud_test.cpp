// SPDX-License-Identifier: GPL-3.0-or-later
// Read Aloud in the real window, against a real speech-dispatcher of the
// test's own (espeak-ng, its audio to ALSA's null device, at the fastest
// rate): the sentences spoken in order and marked, the page following,
// pause and resume, every cause of a stop, the service killed while
// speaking, and no service at all.
#include "form1.h"
#include "page/client_area.h"
#include "reading/read_aloud_room.h"
#include "speech_server.h"
#include "support/gb2312.h"
#include "text/characters.h"
#include "viewer_support.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessavue {
namespace {

using namespace testing;

// Sentences on line 1, one on line 60, and more after it.
std::string story(int sentencesAfter) {
    // The text is built as GB2312 bytes, so the ranges the room reports index these bytes rather
    // than characters.
    std::string text = gb("你好。我很好！真的吗？\n");
    for (int i = 0; i < 58; ++i) {
        text += "\n";
    }
    text += gb("第六十行。");
    for (int i = 0; i < sentencesAfter; ++i) {
        text += gb("一句话。");
        if (i % 10 == 9) {
            text += "\n";
        }
    }
    return text + "\n";
}

// A viewer with the story open and a record of what was spoken. Entry i of `tops` is the page's
// top line when sentence i of `spoken` started. The window is declared after the folder, so it is
// destroyed while its files still exist.
struct Reader {
    ViewerFolder folder{true, true};
    std::unique_ptr<TForm1> window;
    ReadAloudRoom* room = nullptr;
    std::vector<ByteRange> spoken;
    std::vector<std::int32_t> tops;

    explicit Reader(int sentencesAfter = 2) {
        // Written before the viewer starts, so that the rate is there for it to read.
        folder.writeProfile(std::string(PlainProfile) + "\n[Reading]\nSpeechRate=10\n");
        const auto path = folder.dir().write("story.txt", story(sentencesAfter));
        window = startViewer();
        window->openNamedFile(path.string());
        room = window->findChild<ReadAloudRoom*>();
        // The lambda keeps `this`, so a Reader must stay where it was built. The top line is taken
        // inside the signal, as a later look would miss where the page stood for earlier
        // sentences.
        QObject::connect(room, &ReadAloudRoom::sentenceStarted, [this](ByteRange sentence) {
            spoken.push_back(sentence);
            tops.push_back(window->page().topLine());
        });
    }
    PageView& page() const { return window->page(); }
    // The key goes to the native window, not to a chosen widget, so it takes Qt's usual way
    // through shortcuts and focus. Shortcuts need the window to be active first.
    void key(Qt::Key key) {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window->windowHandle(), key);
    }
    // Runs the event loop while waiting, which lets the speech service's notices arrive. False
    // means it was still reading after `ms` milliseconds.
    bool stopsWithin(int ms) {
        return QTest::qWaitFor([this] { return !room->reading(); }, ms);
    }
};

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// itself.
#define NEEDS_SPEECH(server)                                                                       \
    if (!(server).missing().empty()) {                                                             \
        GTEST_SKIP() << (server).missing();                                                        \
    }

TEST(ReadAloud, SpeaksTheSentencesInOrderMarkingEachAndThePageFollows) {
    SpeechServer server;
    NEEDS_SPEECH(server);
    Reader r;
    trigger(*r.window, "readAloud");
    ASSERT_TRUE(r.room->reading()) << r.room->lastMessage().toStdString();
    EXPECT_EQ(r.page().spoken(), r.spoken.front()) << "the sentence spoken is marked";
    ASSERT_TRUE(r.stopsWithin(30000)) << "stops at the text's end";
    // A view into the page's document, valid as long as that document stays open; the sentences
    // are cut from it by their byte ranges.
    const std::string_view text = r.page().document().textShown();
    std::vector<std::string> said;
    for (const ByteRange& s : r.spoken) {
        said.emplace_back(text.substr(static_cast<std::size_t>(s.begin),
                                      static_cast<std::size_t>(s.end - s.begin)));
    }
    EXPECT_EQ(said, (std::vector<std::string>{gb("你好。"), gb("我很好！"), gb("真的吗？"),
                                              gb("第六十行。"), gb("一句话。"), gb("一句话。")}));
    EXPECT_EQ(r.tops[2], 1);
    EXPECT_EQ(r.tops[3], 60) << "the page moved to put the sentence on top";
    EXPECT_FALSE(r.page().spoken()) << "no mark once it has stopped";
}

TEST(ReadAloud, AConvertedTextsOwnCharactersAreSpokenAsWritten) {
    SpeechServer server;
    NEEDS_SPEECH(server);
    ViewerFolder folder(true, true);
    folder.writeProfile(std::string(PlainProfile) + "\n[Reading]\nSpeechRate=10\nEncoding=UTF-8\n");
    const auto path = folder.dir().write("own.txt", "他說：「頭髮𠀀長。」\n");
    const auto window = startViewer();
    window->openNamedFile(path.string());
    auto* room = window->findChild<ReadAloudRoom*>();
    trigger(*window, "readAloud");
    EXPECT_EQ(room->lastSaid(), QString::fromUtf8("他說：「頭髮𠀀長。」"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !room->reading(); }, 20000));
}

TEST(ReadAloud, PausesResumesAndStopsForEveryCause) {
    SpeechServer server;
    NEEDS_SPEECH(server);
    // Long enough that the text's own end cannot be what stops the reading in the checks below.
    Reader r(3000);
    trigger(*r.window, "readAloud");
    ASSERT_TRUE(r.room->reading()) << r.room->lastMessage().toStdString();
    r.key(Qt::Key_Space);
    EXPECT_TRUE(r.room->paused());
    const std::size_t said = r.spoken.size();
    // The wait handles events, so a sentence started despite the pause would be counted.
    QTest::qWait(300);
    EXPECT_EQ(r.spoken.size(), said) << "nothing more while paused";
    r.key(Qt::Key_Space);
    EXPECT_FALSE(r.room->paused());
    // At least three more sentences: announcing the paused one again would not be enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.spoken.size() > said + 2; }, 20000));

    r.key(Qt::Key_Escape);
    EXPECT_FALSE(r.room->reading()) << "Escape";

    // Each cause ends the reading, so each check starts it anew.
    trigger(*r.window, "readAloud");
    r.key(Qt::Key_PageDown);
    EXPECT_FALSE(r.room->reading()) << "a move by hand";

    trigger(*r.window, "readAloud");
    trigger(*r.window, "stopReading");
    EXPECT_FALSE(r.room->reading()) << "Stop Reading";

    trigger(*r.window, "readAloud");
    const auto other = r.folder.dir().write("other.txt", gb("另一本书。\n"));
    r.window->openNamedFile(other.string());
    EXPECT_FALSE(r.room->reading()) << "another text";
}

TEST(ReadAloud, AServiceThatDiesStopsTheReadingAndTheCommandsWithIt) {
    SpeechServer server;
    NEEDS_SPEECH(server);
    Reader r(3000);
    trigger(*r.window, "readAloud");
    ASSERT_TRUE(r.room->reading()) << r.room->lastMessage().toStdString();
    server.kill();
    ASSERT_TRUE(r.stopsWithin(20000)) << "no hang";
    EXPECT_FALSE(r.room->lastMessage().isEmpty());
    // Brings the command's enabled state and tip up to date before they are looked at.
    r.room->showState();
    QAction* read = r.window->findChild<QAction*>(QStringLiteral("readAloud"));
    EXPECT_FALSE(read->isEnabled());
    EXPECT_EQ(read->toolTip(), QStringLiteral("speech-dispatcher is not running"));
    r.page().goToLine(60);
    EXPECT_EQ(r.page().topLine(), 60) << "the viewer runs on";
}

TEST(ReadAloud, TheVoiceAndRateChosenAreKept) {
    SpeechServer server;
    NEEDS_SPEECH(server);
    Reader r;
    QStringList offered;
    ModalAnswers answers;
    // Queued before the command is triggered, because the modal dialog holds up `trigger` until it
    // is answered.
    answers.then([&offered](QWidget& dialog) {
        auto* voices = dialog.findChild<QListWidget*>(QStringLiteral("voices"));
        for (int i = 0; i < voices->count(); ++i) {
            offered.append(voices->item(i)->text());
        }
        // The last voice and a rate other than the profile's 10, so that finding them later shows
        // they were saved from the dialog.
        voices->setCurrentRow(voices->count() - 1);
        dialog.findChild<QSlider*>(QStringLiteral("rate"))->setValue(-3);
        static_cast<QDialog&>(dialog).accept();
    });
    trigger(*r.window, "readingVoice");
    EXPECT_EQ(answers.left(), 0U);
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_TRUE(offered.front().contains(QStringLiteral("Mandarin"))) << "Mandarin first";
    // The profile is read only after the window has closed and written its settings.
    r.window->close();
    const std::string profile = r.folder.profileText().value_or("");
    EXPECT_NE(profile.find("SpeechVoice=" + offered.back().toStdString()), std::string::npos)
        << profile;
    EXPECT_NE(profile.find("SpeechRate=-3"), std::string::npos) << profile;
}

TEST(ReadAloud, WithoutAServiceTheCommandsAreOfferedDisabled) {
    NoSpeechServer none;
    Reader r;
    r.room->showState();
    QAction* read = r.window->findChild<QAction*>(QStringLiteral("readAloud"));
    EXPECT_FALSE(read->isEnabled());
    EXPECT_EQ(read->toolTip(), QStringLiteral("speech-dispatcher is not running"));
    // A disabled QAction ignores `trigger`, so it is enabled by force to reach the command's own
    // answer when there is no service.
    read->setEnabled(true);
    read->trigger();
    EXPECT_FALSE(r.room->reading());
    EXPECT_EQ(r.room->lastMessage(), QStringLiteral("speech-dispatcher is not running"));
}

} // namespace
} // namespace tessavue
