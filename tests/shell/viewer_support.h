// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/temp_dir.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tessavue::testing {

// The glyph files the tests write: glyph k has k in its top row (high byte
// left), and below it 15 rows that tell the two sets apart: solid in the
// simplified set, the two edge columns alone in the original set.
std::string glyphFile(bool simplified);

// The glyph files of `size` pixels (24 or 32) in `dir`: cclib.N and
// cclibf.N with record k's first two bytes k (high byte first) and the rest
// a pattern of k's own, the two sets apart; cclibu.N likewise, record c
// numbered c, a printable ASCII sign's ink in its cell's centre half as the
// glyph files place half-width glyphs.
void writeLargerGlyphFiles(const TempDir& dir, int size);

// A profile as a first run writes it: green on white, the simplified set.
inline constexpr const char* PlainProfile =
    "[Colours]\nForeColour0=32768\nBackColour0=16777215\n\n"
    "[Font]\nFontSimp=1\n\n[Page]\nNumC_Line=92\nLineGap=6\n";

// Where a viewer under test runs: a temporary folder as its current folder,
// holding the glyph files asked for (the only ones looked for), as
// XDG_CONFIG_HOME its "config" subfolder and as HOME its "home" subfolder, so
// that no test touches a real profile or home. All are set back at the end.
class ViewerFolder {
public:
    ViewerFolder(bool simplified, bool original);
    ~ViewerFolder();
    ViewerFolder(const ViewerFolder&) = delete;
    ViewerFolder& operator=(const ViewerFolder&) = delete;

    const TempDir& dir() const { return dir_; }
    std::filesystem::path profile() const { return dir_.path() / "config" / "Tessavue.ini"; }
    void writeProfile(const std::string& text) const;
    std::optional<std::string> profileText() const;

private:
    TempDir dir_;
    std::filesystem::path oldFolder_;
    std::optional<std::string> oldConfig_;
    std::optional<std::string> oldHome_;
};

// What a message box showed.
struct BoxSeen {
    QString title;
    QString text;
    int icon = -1;
    QStringList buttons;
};

// Answers the modal dialogs that the code under test opens, one after the
// other, each from a zero-delay timer that finds QApplication's active modal
// widget, so the real dialogs run their own event loops. Each answer closes
// the dialog it was given; left() tells whether all were used.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget&)>;

    ModalAnswers& then(Answer answer);
    // Message boxes: records what they showed and presses their one button
    // (the first), or the button given.
    ModalAnswers& thenBox(BoxSeen* seen = nullptr);
    ModalAnswers& thenBoxAnswer(int standardButton, BoxSeen* seen = nullptr);
    // Dialogs: rejects or accepts without touching anything.
    ModalAnswers& thenReject();
    ModalAnswers& thenAccept();

    std::size_t left() const { return answers_.size(); }

private:
    void arm();
    void poll(int tries);

    std::deque<Answer> answers_;
    // Owns the timers: none outlives the answers.
    QObject timers_;
    bool armed_ = false;
};

// Answers the open dialog with `path`, typed into its name field as a user
// types it and confirmed; the dialog checks the name as for a user.
ModalAnswers::Answer chooseFile(const std::filesystem::path& path);

// The page widget as it paints itself on the screen.
QImage grabPage(QWidget& window);

std::uint32_t pixelAt(const QImage& image, int x, int y);

// How many pixels of `image` have the colour `ink`.
int countOf(const QImage& image, std::uint32_t ink);

// The glyph number read back from the top row of the glyph cell at (x, y);
// glyph cells are painted one pixel below the pen's y.
int glyphNumberAt(const QImage& image, int x, int y, std::uint32_t ink);

} // namespace tessavue::testing
