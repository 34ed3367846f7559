// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "base/run_time_error.h"
#include "dialogs/about_box.h"
#include "dialogs/btn_bottom_dlg.h"
#include "dialogs/message_boxes.h"
#include "dialogs/number_field.h"
#include "dialogs/open_dialog.h"
#include "glyphs/glyph_folders.h"
#include "page/busy_work.h"
#include "page/page_view_widget.h"
#include "page/page_widget.h"
#include "page/screen_scale.h"
#include "page/text_arrival.h"
#include "profile/profile_path.h"
#include "reading/auto_scroll.h"
#include "reading/go_to_line.h"
#include "reading/page_menu.h"
#include "text/encoding/text_glyphs.h"
#include "text/layout.h"
#include "text/text_buffer.h"
#include "ui_form1.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>

using namespace tessavue;

namespace {

constexpr QSize ClientSize(789, 506);
constexpr QPoint WindowPosition(2, 11);

constexpr const char* NoSimplifiedMessage =
    "Font file: cclib.16 is not installed in the program directory, simplified font is therefore "
    "not available.";
constexpr const char* NoOriginalMessage =
    "Font file: cclibf.16 is not installed in the program directory, original font is therefore "
    "not available.";

QColor qColourOf(Colour colour) {
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

Colour colourOfQ(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return colourOf(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                    static_cast<std::uint8_t>(rgb.blue()));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()) {
    StartBusyWorker();
    ui->setupUi(this);
    page_ = ui->centralwidget;
    page_->setDocument(doc_);
    startCaption_ = windowTitle();
    resize(ClientSize.width(), ClientSize.height() + ui->MainMenu1->sizeHint().height());
    move(WindowPosition);
    // A small or highly scaled screen: the window is made to fit, and the
    // page follows its size.
    if (const QScreen* screen = this->screen()) {
        FitOnScreen(*this, screen->availableGeometry());
    }
    setAcceptDrops(true);

    onTriggered(ui->mnuOpen, &TForm1::mnuOpenClick);
    onTriggered(ui->mnuExit, &TForm1::mnuExitClick);
    onTriggered(ui->mnuForeColour, &TForm1::mnuForeColourClick);
    onTriggered(ui->mnuBackColour, &TForm1::mnuBackColourClick);
    onTriggered(ui->mnuSimplified, &TForm1::mnuSimplifiedClick);
    onTriggered(ui->mnuOriginal, &TForm1::mnuOriginalClick);
    onTriggered(ui->mnuPage, &TForm1::mnuPageClick);
    onTriggered(ui->mnuAbout1, &TForm1::mnuAbout1Click);
    // The desktop's keys for Open and Exit, on the window: the menus' texts
    // stay as they are.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this), &QShortcut::activated,
            ui->mnuOpen, &QAction::trigger);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated,
            ui->mnuExit, &QAction::trigger);
    PageCommands commands;
    commands.chooseEncoding = [this](encoding::Encoding chosen) {
        run([this, chosen] { chooseEncoding(chosen); });
    };
    const auto command = [this](void (TForm1::*handler)()) {
        return [this, handler] { run([this, handler] { (this->*handler)(); }); };
    };
    commands.switchLineLimit = command(&TForm1::switchLineLimit);
    commands.goToLine = command(&TForm1::askGoToLine);
    commands.switchRememberPosition = command(&TForm1::switchRememberPosition);
    commands.zoomIn = [this] { run([this] { setZoom(settings_.Reading.Zoom + 1); }); };
    commands.zoomOut = [this] { run([this] { setZoom(settings_.Reading.Zoom - 1); }); };
    commands.actualSize = [this] { run([this] { setZoom(1); }); };
    commands.fullScreen = command(&TForm1::switchFullScreen);
    commands.autoScroll = [this] { autoScroll().toggle(); };
    commands.addBookmark = command(&TForm1::addBookmark);
    commands.showBookmarks = command(&TForm1::showBookmarks);
    commands.openRecent = [this](const std::string& path) {
        run([this, path] { openRecent(path); });
    };
    commands.find = command(&TForm1::showFind);
    commands.findNext = [this] { run([this] { findAgain(true); }); };
    commands.findPrevious = [this] { run([this] { findAgain(false); }); };
    commands.selectAll = [this] {
        run([this] {
            waitForWholeText();
            page_->selectAll();
        });
    };
    commands.copy = command(&TForm1::copySelection);
    commands.showChapters = command(&TForm1::showChapters);
    commands.nextChapter = [this] { run([this] { stepChapter(true); }); };
    commands.previousChapter = [this] { run([this] { stepChapter(false); }); };
    pageMenu_ = new PageMenu(this, std::move(commands));
    addActions(pageMenu_->keyActions());
    pageMenu_->showSelection(false);
    connect(page_, &PageView::selectionChanged, pageMenu_, &PageMenu::showSelection);

    run([this] { FormCreate(); });
    if (terminated_) {
        return;
    }
    programIcon_ = TAboutBox::DrawProgramIcon(glyphsToDraw());
}

TForm1::~TForm1() = default;

void TForm1::onTriggered(QAction* action, void (TForm1::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, handler] { run([this, handler] { (this->*handler)(); }); });
}

bool TForm1::run(const std::function<void()>& handler) {
    return Guarded(this, [&] {
        try {
            handler();
        } catch (...) {
            page_->invalidate();
            throw;
        }
    });
}

// ---- Start-up, painting and shutdown

void TForm1::FormCreate() {
    profilePath_ = ProfilePath();
    const ProfileRead profile = LoadSettings(profilePath_, settings_);
    if (profile.error != 0) {
        ShowError(nullptr,
                  QString::fromStdString(unreadableProfileMessage(profilePath_, profile.error)));
    }
    if (profile.found) {
        QPalette own = page_->pageArea().palette();
        own.setColor(QPalette::Window, qColourOf(settings_.BackColour));
        own.setColor(QPalette::WindowText, qColourOf(settings_.ForeColour));
        page_->pageArea().setPalette(own);
    }
    if (!FindFontsAnywhere(fonts_, settings_.FontSimp)) {
        // The box says what it always said; standard error says where the
        // files were looked for.
        std::string folders;
        for (const std::string& folder : GlyphFoldersLookedIn()) {
            folders += "\n  " + (folder.empty() ? std::string("the current folder") : folder);
        }
        std::fprintf(stderr, "tessavue: neither %s nor %s was found; looked in:%s\n",
                     SimplifiedFontFile, OriginalFontFile, folders.c_str());
        ShowInformation(nullptr, QString::fromLatin1(NoFontsMessage));
        terminated_ = true;
        return;
    }
    // The page draws from the table as it fills: a glyph file cut short
    // still shows the glyphs it holds.
    GlyphTable& table = glyphs();
    page_->setLook(pageLook());
    loadedFile_ = settings_.FontSimp;
    LoadFont(fonts_, settings_.FontSimp, table);
    unicodeGlyphs_ = LoadUnicodeGlyphs(fonts_);
    DrawTextsOwnGlyphs(table, doc_, unicodeGlyphs_, settings_.FontSimp);
    showFontMarks();
    if (settings_.Reading.Zoom != 1) {
        page_->setZoom(settings_.Reading.Zoom);
        fitWindowToZoom();
    }
}

void TForm1::FormActivate() {
    page_->invalidate();
}

bool TForm1::ShutDown() {
    keepPosition();
    if (!saveSettingsAtExit()) {
        return false;
    }
    settings_.SettingsDirty = false;
    settings_.Reading.Dirty = false;
    settings_.Places.Dirty = false;
    arrival_.reset();
    doc_.discardLines();
    doc_.discardText();
    glyphTable_.reset();
    shutDown_ = true;
    // Ends the message loop without asking the windows to close again.
    QCoreApplication::exit(0);
    return true;
}

bool TForm1::saveSettingsAtExit() {
    // The first failure is the error of the default handler, and the window
    // stays; from the second on the user may leave without saving, so that
    // a profile that can never be written cannot keep the program open.
    try {
        SaveSettings(profilePath_, settings_);
    } catch (const RunTimeError&) {
        if (failedSaves_++ == 0) {
            throw;
        }
        return AskExitWithoutSaving(this);
    }
    return true;
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    if (event->type() == QEvent::WindowDeactivate) {
        page_->endDrag();
    }
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool ended = false;
    if (shutDown_ || (run([this, &ended] { ended = ShutDown(); }) && ended)) {
        event->accept();
    } else {
        // The profile could not be written: nothing is lost, the program
        // keeps running unless the user chose to leave without it.
        event->ignore();
    }
}

// ---- The page

const QImage& TForm1::pageImage() const {
    return page_->pageImage();
}

const ViewState& TForm1::view() const {
    return page_->view();
}

const std::optional<ByteRange>& TForm1::match() const {
    return page_->match();
}

std::optional<ByteRange> TForm1::selection() const {
    return page_->selection();
}

GlyphTable& TForm1::glyphs() {
    if (!glyphTable_) {
        glyphTable_.reset(new (std::nothrow) GlyphTable);
        if (!glyphTable_) {
            throw RunTimeError(errors::OutOfMemory);
        }
    }
    return *glyphTable_;
}

const GlyphTable& TForm1::glyphsToDraw() const {
    // Blank glyphs stand in while no table could be made.
    static const GlyphTable blank;
    return glyphTable_ ? *glyphTable_ : blank;
}

PageLook TForm1::pageLook() const {
    return {&glyphsToDraw(), settings_.ForeColour, settings_.BackColour, settings_.LineGap};
}

void TForm1::lookChanged() {
    page_->setLook(pageLook());
    settings_.SettingsDirty = true;
    // The chapter titles are drawn in the page's colours and glyphs.
    refreshChapters();
}

void TForm1::disNew() {
    page_->disNew([this](const std::string&) { showCaption(); });
    // A text shown afresh has its own chapters.
    chapters_.reset();
    refreshChapters();
}

void TForm1::showCaption() {
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(ViewingCaption(doc_))) +
                   QString::fromStdString(encoding::EncodingCaption(textEncoding_)));
}

// ---- The commands

QFileDialog& TForm1::OpenDialog1() {
    if (openDialog_ == nullptr) {
        openDialog_ = MakeOpenDialog(this);
    }
    return *openDialog_;
}

QColorDialog& TForm1::ColorDialog1() {
    if (colorDialog_ == nullptr) {
        colorDialog_ = new QColorDialog(this);
        colorDialog_->setObjectName(QStringLiteral("ColorDialog1"));
        colorDialog_->setOption(QColorDialog::DontUseNativeDialog);
    }
    return *colorDialog_;
}

void TForm1::mnuOpenClick() {
    QFileDialog& dialog = OpenDialog1();
    // Not the program's own folder, which holds its glyph files.
    dialog.setDirectory(lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().front();
    if (!QFileInfo::exists(path)) {
        return;
    }
    openFile(QFile::encodeName(path).toStdString());
}

void TForm1::openFile(const std::string& path) {
    std::error_code unknown;
    const std::filesystem::path absolute = std::filesystem::absolute(path, unknown);
    if (!unknown) {
        lastFolder_ = QFile::decodeName(QByteArray::fromStdString(absolute.parent_path()));
    }
    // The new text is read whole before the one shown is released: a file
    // that cannot be read leaves the text, its page and its caption as they
    // were.
    if (!lineLimit() && settings_.NumC_Line > 0) {
        // Without the limit the count need not be known first: the first
        // page is shown before the rest has come.
        openInParts(path);
        return;
    }
    Document next;
    LoadReport report;
    encoding::TextEncoding how;
    const encoding::Encoding chosen = currentEncoding();
    RunShowingBusy([&] {
        report = LoadTextFile(next, path);
        how = encoding::ConvertText(next, chosen);
    });
    tellCut(report, how);
    showText(std::move(next), how);
}

void TForm1::showText(Document next, const encoding::TextEncoding& how) {
    keepPosition();
    doc_ = std::move(next);
    textEncoding_ = how;
    prepareGlyphs();
    try {
        layOut();
    } catch (const RunTimeError&) {
        // The text is there but has no lines to show: the window says no
        // text is shown.
        showNoText();
        throw;
    }
    disNew();
    goToKeptPosition();
    refreshBookmarks();
}

void TForm1::prepareGlyphs() {
    // The file is read again only when the text needs the other one: a file
    // that cannot be read whole says so once, not at every open.
    const bool file =
        DrawnFromSimplifiedFile(fonts_, settings_.FontSimp, doc_, !unicodeGlyphs_.empty());
    if (loadedFile_ != file) {
        loadedFile_ = file;
        LoadFont(fonts_, file, glyphs());
    }
    DrawTextsOwnGlyphs(glyphs(), doc_, unicodeGlyphs_, settings_.FontSimp);
}

void TForm1::showNoText() {
    setWindowTitle(startCaption_);
    page_->showNoText();
}

void TForm1::openNamedFile(const std::string& path) {
    run([this, &path] {
        // A name that cannot be looked up (a folder without rights on the
        // way) goes on, for the open to say what stops it.
        std::error_code unknown;
        if (!std::filesystem::exists(path, unknown) && !unknown) {
            ShowError(this, tr("The file \"%1\" does not exist.")
                                .arg(QFile::decodeName(QByteArray::fromStdString(path))));
            return;
        }
        openFile(path);
    });
}

void TForm1::mnuExitClick() {
    close();
}

bool TForm1::chooseColour(Colour& colour) {
    QColorDialog& dialog = ColorDialog1();
    dialog.setCurrentColor(qColourOf(colour));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    colour = colourOfQ(dialog.selectedColor());
    return true;
}

void TForm1::mnuForeColourClick() {
    Colour chosen = settings_.ForeColour;
    if (!chooseColour(chosen) || chosen == settings_.ForeColour) {
        return;
    }
    settings_.ForeColour = chosen;
    lookChanged();
}

void TForm1::mnuBackColourClick() {
    Colour chosen = settings_.BackColour;
    if (!chooseColour(chosen) || chosen == settings_.BackColour) {
        return;
    }
    settings_.BackColour = chosen;
    // The whole page takes it, also with no text.
    lookChanged();
}

void TForm1::showFontMarks() {
    ui->mnuSimplified->setChecked(settings_.FontSimp);
    ui->mnuOriginal->setChecked(!settings_.FontSimp);
}

void TForm1::switchGlyphSet(QAction* clicked, bool simplified) {
    // Qt turned the clicked mark over already; the command alone sets marks.
    clicked->setChecked(!clicked->isChecked());
    if (!(simplified ? fonts_.HaveSimplified : fonts_.HaveOriginal)) {
        ShowInformation(this,
                        QString::fromLatin1(simplified ? NoSimplifiedMessage : NoOriginalMessage));
        return;
    }
    if (settings_.FontSimp == simplified) {
        return;
    }
    settings_.FontSimp = simplified;
    showFontMarks();
    prepareGlyphs();
    lookChanged();
}

void TForm1::mnuSimplifiedClick() {
    switchGlyphSet(ui->mnuSimplified, true);
}

void TForm1::mnuOriginalClick() {
    switchGlyphSet(ui->mnuOriginal, false);
}

void TForm1::mnuPageClick() {
    TBtnBottomDlg& dialog = pageDialog();
    dialog.speNumLine().setValue(settings_.NumC_Line / 2);
    dialog.speLineGap().setValue(settings_.LineGap);
    if (dialog.execute()) {
        OKBtnClick(dialog.speNumLine().value(), dialog.speLineGap().value());
    }
}

void TForm1::OKBtnClick(int charsPerLine, int lineGap) {
    const std::int16_t oldWidth = settings_.NumC_Line;
    const std::int16_t oldGap = settings_.LineGap;
    settings_.NumC_Line = static_cast<std::int16_t>(2 * charsPerLine);
    settings_.LineGap = static_cast<std::int16_t>(lineGap);
    if (settings_.NumC_Line == oldWidth && settings_.LineGap == oldGap) {
        return;
    }
    page_->setLook(pageLook());
    if (settings_.NumC_Line != oldWidth && doc_.LineCount() > 0) {
        layOut();
    }
    if (doc_.LineCount() > 0) {
        disNew();
    }
    settings_.SettingsDirty = true;
}

void TForm1::mnuAbout1Click() {
    aboutBox().execute();
}

AutoScroll& TForm1::autoScroll() {
    // Made on first use, once the profile has given its interval.
    if (autoScroll_ == nullptr) {
        autoScroll_ =
            new AutoScroll(*page_, settings_.Reading.AutoScrollInterval, [this](int interval) {
                settings_.Reading.AutoScrollInterval = interval;
                settings_.Reading.Dirty = true;
            });
    }
    return *autoScroll_;
}

TAboutBox& TForm1::aboutBox() {
    if (AboutBox == nullptr) {
        AboutBox = new TAboutBox(this);
        AboutBox->setProgramIcon(programIcon_);
    }
    return *AboutBox;
}

TBtnBottomDlg& TForm1::pageDialog() {
    if (BtnBottomDlg == nullptr) {
        BtnBottomDlg = new TBtnBottomDlg(this);
    }
    return *BtnBottomDlg;
}
