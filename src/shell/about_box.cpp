/*
 * Sets up the About dialog and renders the picture it shows. The constructor builds the form,
 * colours it silver with a white panel and ties the OK button to accept. The picture is made apart
 * from the widgets: DrawProgramIcon turns a glyph table into an image, and setProgramIcon places
 * an image in the form, so both come before execute if the picture is to be seen.
 */
#include "about_box.h"

#include "dialog_look.h"
#include "glyphs/glyph_table.h"
#include "qt_surface/image_surface.h"
#include "ui_about_box.h"

#include <QPixmap>
#include <string_view>

namespace {

constexpr std::string_view ProgramName = "Tessavue";
constexpr int Margin = 2;

// GB2312 keeps a full-width copy of printable ASCII in the row of lead byte
// 0xA3, at the character's own value plus 0x80.
int fullWidthGlyph(char c) {
    // 'T' is 0x54, so its second byte is 0xD4.
    return tessavue::GlyphIndex(0xA3,
                                static_cast<std::uint8_t>(static_cast<unsigned char>(c) + 0x80));
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>()) {
    ui->setupUi(this);
    FixDialog(*this);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    QPalette white = ui->Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->Panel1->setPalette(white);
    ui->Version->setText(QStringLiteral("Version " TESSAVUE_VERSION));
    connect(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

QImage TAboutBox::DrawProgramIcon(const tessavue::GlyphTable& glyphs) {
    // Eight letters of 16 pixels and two margins of 2 make 132 pixels.
    const int width = static_cast<int>(ProgramName.size()) * 16 + 2 * Margin;
    tessavue::ImageSurface picture(QSize(width, 16 + 2 * Margin));
    int x = Margin;
    for (const char c : ProgramName) {
        picture.setPixelBlock(x, Margin, glyphs.glyph(fullWidthGlyph(c)), tessavue::clBlack);
        x += 16;
    }
    return picture.image();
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
