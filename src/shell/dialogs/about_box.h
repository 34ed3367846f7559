// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

namespace tessavue {
class GlyphTable;
}

namespace Ui {
class TAboutBox;
}

// The About box: the program's picture, name, version and a short notice.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // The picture: the program's name in full-width letters from `glyphs`,
    // drawn at start, so it shows the glyph set the viewer started with.
    static QImage DrawProgramIcon(const tessavue::GlyphTable& glyphs);
    void setProgramIcon(const QImage& picture);

    // Shows the box modally in the middle of the screen.
    void execute();

private:
    void OKButtonClick();

    std::unique_ptr<Ui::TAboutBox> ui;
};
