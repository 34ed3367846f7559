// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewer_support.h"

#include "glyphs/fonts.h"
#include "glyphs/glyph_folders.h"
#include "glyphs/glyph_table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace tessavue::testing {

namespace fs = std::filesystem;

// Builds what the window tests run on, namely glyph files, a private working folder and queued
// answers to modal dialogs, and reads the painted page back as numbers. The glyph writers put each
// glyph's number in its top row, and glyphNumberAt reads it from there. Answers must be queued
// before the code under test opens a dialog, since a modal dialog blocks its caller: arm() starts
// a timer, poll() waits for a visible modal widget and hands it the front answer, then arms for
// the next.
std::string glyphFile(bool simplified) {
    std::string bytes;
    bytes.reserve(GlyphTable::GlyphCount * GlyphTable::GlyphBytes);
    for (int k = 1; k <= GlyphTable::GlyphCount; ++k) {
        bytes += static_cast<char>(k >> 8);
        bytes += static_cast<char>(k & 0xFF);
        for (int row = 1; row < 16; ++row) {
            bytes += static_cast<char>(simplified ? 0xFF : 0x80);
            bytes += static_cast<char>(simplified ? 0xFF : 0x01);
        }
    }
    return bytes;
}

namespace {

std::string numberedRecords(int count, int size, int seed, bool halfWidthAscii) {
    const int bytes = GlyphRecordBytes(size);
    std::string file;
    file.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(bytes));
    for (int k = 0; k < count; ++k) {
        // The half-width file is indexed by character code from 0, so 'A' is record 65; the other
        // two files number their first record 1.
        const int number = halfWidthAscii ? k : k + 1;
        std::string record(static_cast<std::size_t>(bytes), '\0');
        record[0] = static_cast<char>(number >> 8);
        record[1] = static_cast<char>(number & 0xFF);
        for (int i = 2; i < bytes; ++i) {
            // The cast keeps the low byte: number 10, i 2, seed 3 give 370 + 22 + 3 = 395, stored
            // as 139. The seed shifts every byte alike, which sets the same record apart from file
            // to file. Numbers 256 apart repeat the pattern and differ in their high byte alone.
            record[static_cast<std::size_t>(i)] = static_cast<char>(number * 37 + i * 11 + seed);
        }
        if (halfWidthAscii && number >= 0x21 && number <= 0x7E) {
            // Ink in the centre half only, as a half-width glyph is placed:
            // columns size/4 to 3 size/4 - 1 of every row but the first.
            Glyph glyph(size);
            for (int y = 1; y < size; ++y) {
                for (int x = size / 4; x < size * 3 / 4; ++x) {
                    // Modulo 3 the y term drops out and 7x counts as x, so the ink forms vertical
                    // stripes: for 'A' (65) at size 24 these are columns 7, 10, 13 and 16.
                    if ((x * 7 + y * 3 + number) % 3 == 0) {
                        glyph.setInk(x, y);
                    }
                }
            }
            record.assign(reinterpret_cast<const char*>(glyph.data()),
                          static_cast<std::size_t>(bytes));
        }
        file += record;
    }
    return file;
}

} // namespace

void writeLargerGlyphFiles(const TempDir& dir, int size) {
    const std::string n = std::to_string(size);
    dir.write("cclib." + n, numberedRecords(GlyphTable::GlyphCount, size, 1, false));
    dir.write("cclibf." + n, numberedRecords(GlyphTable::GlyphCount, size, 2, false));
    dir.write("cclibu." + n, numberedRecords(UnicodeGlyphCount, size, 3, true));
}

// The old folder is taken in the initializer list, before the body moves the process into the
// temporary one.
ViewerFolder::ViewerFolder(bool simplified, bool original) : oldFolder_(fs::current_path()) {
    if (simplified) {
        dir_.write("cclib.16", glyphFile(true));
    }
    if (original) {
        dir_.write("cclibf.16", glyphFile(false));
    }
    // The value is copied because setenv may invalidate the pointer getenv returned. An optional
    // left empty means the variable was not set at all.
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
        oldConfig_ = config;
    }
    ::setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    // A home of its own, empty, for the dialogs to start in.
    if (const char* home = std::getenv("HOME")) {
        oldHome_ = home;
    }
    // Only "home" is made here; "config" appears once writeProfile or the code under test creates
    // it.
    fs::create_directory(dir_.path() / "home");
    ::setenv("HOME", (dir_.path() / "home").c_str(), 1);
    fs::current_path(dir_.path());
    // Only this folder's glyph files, never those of an installed viewer.
    LookForGlyphsOnlyIn({""});
}

// The body runs before the members are destroyed, so the process has left the temporary folder by
// the time dir_ removes it.
ViewerFolder::~ViewerFolder() {
    // With an error code a failed change of folder is not thrown; an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    fs::current_path(oldFolder_, ignored);
    // A variable that was unset before is unset again, not left as an empty string.
    if (oldConfig_) {
        ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    if (oldHome_) {
        ::setenv("HOME", oldHome_->c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    LookForGlyphsOnlyIn({});
}

void ViewerFolder::writeProfile(const std::string& text) const {
    fs::create_directories(profile().parent_path());
    // The temporary stream closes at the end of the statement, so the profile is fully written
    // when this returns.
    std::ofstream(profile(), std::ios::binary) << text;
}

std::optional<std::string> ViewerFolder::profileText() const {
    std::ifstream in(profile(), std::ios::binary);
    // A missing profile gives nullopt, an existing but empty one an empty string.
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ModalAnswers& ModalAnswers::then(Answer answer) {
    answers_.push_back(std::move(answer));
    arm();
    return *this;
}

ModalAnswers& ModalAnswers::thenBox(BoxSeen* seen) {
    return thenBoxAnswer(0, seen);
}

// `seen` is kept as a bare pointer until the box is answered, so it must live that long; null
// records nothing.
ModalAnswers& ModalAnswers::thenBoxAnswer(int standardButton, BoxSeen* seen) {
    return then([seen, standardButton](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr) << "a message box was expected, not "
                                << widget.metaObject()->className();
        // Recorded before the click, which closes the box.
        if (seen != nullptr) {
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                seen->buttons << button->text();
            }
        }
        // 0 is QMessageBox::NoButton and so is free to mean "the first button".
        QAbstractButton* pressed =
            standardButton != 0
                ? box->button(static_cast<QMessageBox::StandardButton>(standardButton))
                : box->buttons().front();
        ASSERT_NE(pressed, nullptr) << "the box has no such button";
        pressed->click();
    });
}

ModalAnswers& ModalAnswers::thenReject() {
    return then([](QWidget& widget) { qobject_cast<QDialog*>(&widget)->reject(); });
}

ModalAnswers& ModalAnswers::thenAccept() {
    return then([](QWidget& widget) { qobject_cast<QDialog*>(&widget)->accept(); });
}

// Keeps at most one poll chain going: armed_ stays true from here until poll() takes an answer or
// gives up.
void ModalAnswers::arm() {
    if (!armed_ && !answers_.empty()) {
        armed_ = true;
        QTimer::singleShot(0, &timers_, [this] { poll(0); });
    }
}

void ModalAnswers::poll(int tries) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        // The first 100 retries follow without delay, the other 1900 at 5 ms each, so the wait
        // ends after roughly 9.5 seconds.
        if (tries < 2000) {
            QTimer::singleShot(tries < 100 ? 0 : 5, &timers_, [this, tries] { poll(tries + 1); });
        } else {
            // The unused answers stay queued for left() to report, and a later then() can arm
            // again.
            armed_ = false;
        }
        return;
    }
    // Taken off the queue and disarmed before it runs, so an answer may itself call then() without
    // disturbing the function being executed.
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    armed_ = false;
    answer(*modal);
    // Armed only after the answer has closed its dialog, or the next answer could be given to the
    // same one.
    arm();
}

ModalAnswers::Answer chooseFile(const fs::path& path) {
    // The path is captured by value, as the answer runs long after chooseFile has returned.
    return [path](QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        ASSERT_NE(dialog, nullptr) << "the open dialog was expected";
        // This is the object name inside Qt's own file dialog; a native dialog has no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typed with the focus in the field, as a user types: only then does
        // the dialog drop the file it had selected in its list before.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        EXPECT_TRUE(name->hasFocus());
        name->clear();
        QTest::keyClicks(name, QString::fromStdString(path.string()));
        // A file or folder selected in the list wins over the typed name, and
        // the dialog selects the folder it last came from once it has read
        // the folder's listing, whenever that arrives: nothing is to be
        // selected when the typed name is confirmed.
        for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
            view->clearSelection();
        }
        // Checks that clearing the selections left the typed name as it was.
        EXPECT_EQ(name->text().toStdString(), path.string());
        // QDialog::accept is public and reaches the dialog's own.
        static_cast<QDialog*>(dialog)->accept();
    };
}

QImage grabPage(QWidget& window) {
    QWidget* page = window.findChild<QWidget*>(QStringLiteral("Page"));
    // Without a page the image is null, for which countOf gives 0.
    return page == nullptr ? QImage()
                           : page->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Packs red into the lowest byte, the reverse of QRgb: pure red is 0x0000FF and pure blue
// 0xFF0000. The point must lie inside the image.
std::uint32_t pixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(rgb)) | static_cast<std::uint32_t>(qGreen(rgb)) << 8 |
           static_cast<std::uint32_t>(qBlue(rgb)) << 16;
}

int countOf(const QImage& image, std::uint32_t ink) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += pixelAt(image, x, y) == ink ? 1 : 0;
        }
    }
    return count;
}

// Reads 16 pixels, the leftmost as the highest bit: number 258 (0x0102) has ink at x + 7 and x +
// 14. A row without ink reads as 0.
int glyphNumberAt(const QImage& image, int x, int y, std::uint32_t ink) {
    int number = 0;
    for (int bit = 0; bit < 16; ++bit) {
        number = number << 1 | (pixelAt(image, x + bit, y + 1) == ink ? 1 : 0);
    }
    return number;
}

} // namespace tessavue::testing
