// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/about_box.h"

#include "dialogs/dialog_look.h"
#include "glyphs/glyph_table.h"
#include "ui_about_box.h"

#include <QPixmap>
#include <string_view>

namespace {

constexpr std::string_view ProgramName = "Tessavue";
// The picture's size in the box: drawn at that size, so it is never scaled.
constexpr QSize PictureSize(185, 65);
// "中文" twice the glyphs' size above the name, which is at their size.
constexpr int ChineseScale = 2;
constexpr int ChineseTop = 4;
constexpr int NameTop = 42;

// GB2312 keeps a full-width copy of printable ASCII in the row of lead byte
// 0xA3, at the character's own value plus 0x80.
int fullWidthGlyph(char c) {
    return tessavue::GlyphIndex(0xA3,
                                static_cast<std::uint8_t>(static_cast<unsigned char>(c) + 0x80));
}

// Sets the glyph's ink pixels black, each as a square of `scale` pixels.
void drawGlyph(QImage& picture, int left, int top, const tessavue::Glyph& glyph, int scale) {
    for (int row = 0; row < 16; ++row) {
        const unsigned bits = glyph[static_cast<std::size_t>(row * 2)] << 8 |
                              glyph[static_cast<std::size_t>(row * 2 + 1)];
        for (int column = 0; column < 16; ++column) {
            if ((bits & (0x8000U >> column)) == 0) {
                continue;
            }
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    picture.setPixel(left + column * scale + dx, top + row * scale + dy, 1);
                }
            }
        }
    }
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>()) {
    ui->setupUi(this);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    QPalette white = ui->Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->Panel1->setPalette(white);
    // After its own colours, so that its text reads on them.
    FixDialog(*this);
    ui->Version->setText(tr("Version %1").arg(QStringLiteral(TESSAVUE_VERSION)));
    connect(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

QImage TAboutBox::DrawProgramIcon(const tessavue::GlyphTable& glyphs) {
    // Two colours only, paper and ink: the picture stays crisp at any size
    // the screen shows it.
    QImage picture(PictureSize, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    const int chineseLeft = (PictureSize.width() - 2 * 16 * ChineseScale) / 2;
    drawGlyph(picture, chineseLeft, ChineseTop, glyphs.glyph(tessavue::GlyphIndex(0xD6, 0xD0)),
              ChineseScale);
    drawGlyph(picture, chineseLeft + 16 * ChineseScale, ChineseTop,
              glyphs.glyph(tessavue::GlyphIndex(0xCE, 0xC4)), ChineseScale);
    int x = (PictureSize.width() - static_cast<int>(ProgramName.size()) * 16) / 2;
    for (const char c : ProgramName) {
        drawGlyph(picture, x, NameTop, glyphs.glyph(fullWidthGlyph(c)), 1);
        x += 16;
    }
    return picture;
}

void TAboutBox::setProgramIcon(const QImage& picture) {
    ui->ProgramIcon->setPixmap(QPixmap::fromImage(picture));
}

void TAboutBox::execute() {
    CentreOnScreen(*this);
    exec();
}

void TAboutBox::OKButtonClick() {
    accept();
}
