// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "base/run_time_error.h"
#include "dialogs/about_box.h"
#include "dialogs/btn_bottom_dlg.h"
#include "dialogs/cut_text_box.h"
#include "dialogs/message_boxes.h"
#include "dialogs/number_field.h"
#include "dialogs/open_dialog.h"
#include "glyphs/glyph_folders.h"
#include "language/shown_texts.h"
#include "page/busy_work.h"
#include "page/client_area.h"
#include "page/page_actions.h"
#include "page/screen_scale.h"
#include "profile/profile_path.h"
#include "qt_surface/image_surface.h"
#include "reading/bookmarks_room.h"
#include "reading/chapters_room.h"
#include "reading/find_room.h"
#include "reading/opening_room.h"
#include "reading/page_menu.h"
#include "reading/positions_room.h"
#include "reading/read_aloud_room.h"
#include "reading/reading_view.h"
#include "reading/script_room.h"
#include "reading/typesetting_room.h"
#include "text/encoding/text_encoding.h"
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
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace tessavue;

namespace {

constexpr QSize ClientSize(StartClientWidth, StartClientHeight);
constexpr QPoint WindowPosition(2, 11);
// How often the reading rooms' changed sections are written while the
// program runs.
constexpr std::chrono::milliseconds OwnSectionsEvery{2000};

constexpr const char* NoSimplifiedMessage =
    "Font file: cclib.16 is not installed in the program directory, simplified font is therefore "
    "not available.";
constexpr const char* NoOriginalMessage =
    "Font file: cclibf.16 is not installed in the program directory, original font is therefore "
    "not available.";

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()) {
    StartBusyWorker();
    ui->setupUi(this);
    page_ = ui->centralwidget;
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
    connect(page_, &PageView::captionChanged, this, &TForm1::showCaption);
    connect(page_, &PageView::noTextShown, this, [this] { setWindowTitle(startCaption_); });
    makeRooms();

    page_->run([this] { FormCreate(); });
    if (terminated_) {
        return;
    }
    auto* keeping = new QTimer(this);
    keeping->setInterval(OwnSectionsEvery);
    connect(keeping, &QTimer::timeout, this, &TForm1::keepOwnSections);
    keeping->start();
    programIcon_ = TAboutBox::DrawProgramIcon(page_->glyphs().table());
}

TForm1::~TForm1() = default;

void TForm1::makeRooms() {
    opening_ = new OpeningRoom(*page_, settings_.Reading, this);
    connect(opening_, &OpeningRoom::readAgain, this,
            [this](const std::string& path) { openFile(path); });
    addToolBar(Qt::TopToolBarArea, opening_->strip());
    opening_->strip()->hide();
    find_ = new FindRoom(*page_, this);
    positions_ = new PositionsRoom(
        *page_, settings_.Reading, settings_.Places,
        [this](const std::string& path) { openNamedFile(path); }, this);
    bookmarks_ = new BookmarksRoom(*page_, settings_.Marks, this);
    chapters_ = new ChaptersRoom(*page_, settings_.Reading, this);
    readingView_ = new ReadingView(*this, *page_, settings_.Reading, this);
    typesetting_ = new TypesettingRoom(*page_, settings_.Reading, this);
    script_ = new ScriptRoom(*page_, settings_.Reading, this);
    readAloud_ = new ReadAloudRoom(*page_, settings_.Reading, this);
    pageActions_ = new PageActions(*page_, this);
    const QList<QAction*> places = QList<QAction*>{positions_->rememberAction()} +
                                   bookmarks_->commands() + chapters_->commands() +
                                   QList<QAction*>{positions_->recentAction()};
    pageMenu_ = new PageMenu(
        this,
        {opening_->commands(), find_->commands() + QList<QAction*>{pageActions_->goToLineAction()},
         pageActions_->selectionActions() + QList<QAction*>{script_->copyAsShownAction()}, places,
         readingView_->commands() + typesetting_->commands() + script_->commands()});
    addActions(pageMenu_->keyActions());
    addActions(typesetting_->keyCommands());
    // The marks of the choices in use, as the menu opens.
    connect(pageMenu_, &QMenu::aboutToShow, opening_, &OpeningRoom::showState);
    connect(pageMenu_, &QMenu::aboutToShow, positions_, &PositionsRoom::showState);
    connect(pageMenu_, &QMenu::aboutToShow, readAloud_, &ReadAloudRoom::showState);
}

void TForm1::onTriggered(QAction* action, void (TForm1::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, handler] { page_->run([this, handler] { (this->*handler)(); }); });
}

// ---- Start-up, painting and shutdown

void TForm1::FormCreate() {
    profilePath_ = ProfilePath();
    const ProfileRead profile = LoadSettings(profilePath_, settings_);
    profileFound_ = profile.found;
    if (profile.error != 0) {
        ShowError(nullptr,
                  QString::fromStdString(unreadableProfileMessage(profilePath_, profile.error)));
    }
    if (profile.found) {
        page_->setLook(pageLook());
        page_->paintLookNow();
    }
    FontFiles fonts;
    if (!FindFontsAnywhere(fonts, settings_.FontSimp)) {
        // The box names the two files; standard error says where they were
        // looked for.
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
    // The glyph set is the one whose file was found.
    page_->setLook(pageLook());
    page_->glyphs().loadFiles(fonts, settings_.FontSimp, page_->document());
    showFontMarks();
    readingView_->showKeptZoom();
    typesetting_->showKeptChoices();
    page_->run([this] { script_->showKeptChoice(); });
}

void TForm1::FormActivate() {
    page_->invalidate();
}

bool TForm1::ShutDown() {
    positions_->keepPlace();
    if (!saveSettingsAtExit()) {
        return false;
    }
    settings_.SettingsDirty = false;
    settings_.Reading.Dirty = false;
    settings_.Places.Dirty = false;
    page_->text().release();
    page_->glyphs().use(nullptr);
    shutDown_ = true;
    // The program ends with its event loop, once the window has closed; a
    // quit asked for while no loop runs (a test's window) does nothing, so
    // a later dialog's own loop runs as usual.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
    return true;
}

void TForm1::keepOwnSections() {
    // A first run's profile is made whole at the exit, its sections in
    // their order.
    if (shutDown_ || settings_.KeepProfile || !profileFound_ ||
        !(settings_.Reading.Dirty || settings_.Places.Dirty || settings_.Marks.Dirty)) {
        return;
    }
    try {
        SaveOwnSections(profilePath_, settings_);
    } catch (const RunTimeError&) {
        // Tried again at the exit, which tells a failure.
    } catch (const std::bad_alloc&) {
    }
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

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_ && !isFullScreen() && !isMaximized()) {
        shownOnce_ = true;
        if (const QScreen* screen = this->screen()) {
            FitOnScreen(*this, screen->availableGeometry());
        }
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool ended = false;
    if (shutDown_ || (page_->run([this, &ended] { ended = ShutDown(); }) && ended)) {
        event->accept();
    } else {
        // The profile could not be written: nothing is lost, the program
        // keeps running unless the user chose to leave without it.
        event->ignore();
    }
}

// ---- The page

PageLook TForm1::pageLook() const {
    return {settings_.ForeColour, settings_.BackColour, settings_.LineGap, settings_.NumC_Line,
            settings_.FontSimp};
}

void TForm1::pageLookChanged() {
    page_->setLook(pageLook());
    settings_.SettingsDirty = true;
}

void TForm1::showCaption() {
    setWindowTitle(ShownCaption(page_->document()) +
                   QString::fromStdString(encoding::EncodingCaption(page_->text().encoding())));
}

bool TForm1::lineLimit() const {
    return opening_->lineLimit();
}

encoding::Encoding TForm1::currentEncoding() const {
    return opening_->currentEncoding();
}

void TForm1::setEncodingForThisRun(encoding::Encoding chosen) {
    opening_->setEncodingForThisRun(chosen);
}

void TForm1::setNoLineLimitForThisRun() {
    opening_->setNoLineLimitForThisRun();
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
    TellCut(this, report, how);
    const bool limited = lineLimit();
    try {
        page_->showText(std::move(next), how, limited);
    } catch (const RunTimeError& error) {
        if (!limited || std::string_view(error.what()) != errors::ListIndexOutOfBounds) {
            throw;
        }
        // The refusal as always, then the way to read the text all the same.
        ShowError(this, QString::fromLatin1(errors::ListIndexOutOfBounds));
        if (AskOpenWithoutLineLimit(this)) {
            opening_->switchLineLimit();
        }
    }
}

void TForm1::openInParts(const std::string& path) {
    std::unique_ptr<encoding::TextInParts> parts;
    encoding::ArrivedPart first;
    const encoding::Encoding chosen = currentEncoding();
    const std::int16_t width = page_->layoutWidth();
    const Typesetting how = page_->typesetting();
    // As for a whole text: a file that cannot be opened leaves the text
    // shown, and the rest of one still coming, as they were.
    RunShowingBusy([&] {
        parts = std::make_unique<encoding::TextInParts>(path, chosen, width);
        parts->typesetWith(how);
        first = parts->next();
    });
    page_->showInParts(path, std::move(parts), std::move(first));
}

void TForm1::openNamedFile(const std::string& path) {
    page_->run([this, &path] {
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
    dialog.setCurrentColor(QColor::fromRgb(rgbOf(colour)));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    colour = colourOfRgb(dialog.selectedColor().rgb());
    return true;
}

void TForm1::mnuForeColourClick() {
    Colour chosen = settings_.ForeColour;
    if (!chooseColour(chosen) || chosen == settings_.ForeColour) {
        return;
    }
    settings_.ForeColour = chosen;
    pageLookChanged();
}

void TForm1::mnuBackColourClick() {
    Colour chosen = settings_.BackColour;
    if (!chooseColour(chosen) || chosen == settings_.BackColour) {
        return;
    }
    settings_.BackColour = chosen;
    // The whole page takes it, also with no text.
    pageLookChanged();
}

void TForm1::showFontMarks() {
    ui->mnuSimplified->setChecked(settings_.FontSimp);
    ui->mnuOriginal->setChecked(!settings_.FontSimp);
}

void TForm1::switchGlyphSet(QAction* clicked, bool simplified) {
    // Qt turned the clicked mark over already; the command alone sets marks.
    clicked->setChecked(!clicked->isChecked());
    const FontFiles& fonts = page_->glyphs().fonts();
    if (!(simplified ? fonts.HaveSimplified : fonts.HaveOriginal)) {
        ShowInformation(this,
                        QString::fromLatin1(simplified ? NoSimplifiedMessage : NoOriginalMessage));
        return;
    }
    if (settings_.FontSimp == simplified) {
        return;
    }
    settings_.FontSimp = simplified;
    showFontMarks();
    pageLookChanged();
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
    if (settings_.NumC_Line != oldWidth && page_->document().LineCount() > 0) {
        page_->layOut(lineLimit());
    }
    if (page_->document().LineCount() > 0) {
        page_->disNew();
    }
    settings_.SettingsDirty = true;
}

void TForm1::mnuAbout1Click() {
    aboutBox().execute();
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
