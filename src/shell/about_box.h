#pragma once

#include <QDialog>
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
    // so it shows whatever glyph set the viewer started with.
    void drawProgramIcon(const tessavue::GlyphTable& glyphs);

    // Shows the box modally in the middle of the screen.
    void execute();

  private:
    void OKButtonClick();

    std::unique_ptr<Ui::TAboutBox> ui;
};
