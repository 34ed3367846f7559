// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"
#include "text/encoding/encoding.h"

#include <QImage>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QColorDialog;
class QFileDialog;
class TAboutBox;
class TBtnBottomDlg;
class PageMenu;
class PageView;
class OpeningRoom;
class FindRoom;
class PositionsRoom;
class BookmarksRoom;
class ChaptersRoom;
class ReadingView;
class ReadAloudRoom;
class ScriptRoom;
class TypesettingRoom;
class PageActions;
struct PageLook;

namespace Ui {
class TForm1;
}

// The main window: the whole program from the user's side. Its menu bar
// carries the File, Options and Help commands, its client area is the page
// (PageView, which owns the text it shows and what is drawn on it), and its
// creation and closing are the program's start-up and shutdown. It holds
// the settings for the whole run, the dialogs, the caption, and the reading
// rooms, each a feature with its own state, window and actions that the
// page's context menu and the keys list.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Creates the window and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // True when start-up found neither glyph file: the program is to end
    // without showing the window.
    bool terminated() const { return terminated_; }

    // The window's state, as the tests look at it.
    const tessavue::Settings& settings() const { return settings_; }
    const std::string& profilePath() const { return profilePath_; }
    // The client area: the page, the text it shows and its scroll bar.
    PageView& page() const { return *page_; }
    // The two dialogs, made on first use rather than at start-up.
    TAboutBox& aboutBox();
    TBtnBottomDlg& pageDialog();

    // Opens a file named outside the open dialog, on the command line or by
    // a drop: exactly as File > Open does, except that a name that does not
    // exist is told in a box (the dialog never confirms one).
    void openNamedFile(const std::string& path);

    // Reads texts in `encoding` for this run, leaving the profile's choice
    // as it is (the command line's --encoding).
    void setEncodingForThisRun(tessavue::encoding::Encoding encoding);
    // Lays out texts of any length in this run (--no-line-limit), leaving
    // the profile's choice as it is.
    void setNoLineLimitForThisRun();
    // Whether texts are laid out in the classic table of 16368 lines.
    bool lineLimit() const;
    // How texts are read now.
    tessavue::encoding::Encoding currentEncoding() const;

protected:
    bool event(QEvent* event) override;
    // Shown the first time, the window fits the screen with its frame.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The page's keys move the scroll bar (see ScrollActionFor).
    void keyPressEvent(QKeyEvent* event) override;
    // A dropped file is opened as one named on the command line.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The page's context menu, from the right button or the Menu key.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The reading rooms and the page's context menu that lists their
    // commands.
    void makeRooms();

    void FormCreate();
    void FormActivate();
    // Returns false when the program keeps running: the profile could not
    // be written and the user kept the window.
    bool ShutDown();
    bool saveSettingsAtExit();
    // Writes the reading rooms' sections that changed, now and then while
    // the program runs; a failure waits for the exit, which tells it.
    void keepOwnSections();

    void mnuOpenClick();
    // What File > Open does once the dialog has named an existing file.
    void openFile(const std::string& path);
    // A text without the line limit: shown from its first part, the rest
    // added as it comes.
    void openInParts(const std::string& path);
    void showCaption();
    void mnuExitClick();
    void mnuForeColourClick();
    void mnuBackColourClick();
    void mnuSimplifiedClick();
    void mnuOriginalClick();
    void mnuPageClick();
    void mnuAbout1Click();
    void OKBtnClick(int charsPerLine, int lineGap);

    // Runs a menu command under the page's error handler.
    void onTriggered(QAction* action, void (TForm1::*handler)());

    // The settings that the page is drawn with, as they are now.
    PageLook pageLook() const;
    // A colour, the glyph set or the line gap changed: the page is drawn
    // with it and the settings are to be written at exit.
    void pageLookChanged();
    bool chooseColour(tessavue::Colour& colour);
    void switchGlyphSet(QAction* clicked, bool simplified);
    void showFontMarks();

    QFileDialog& OpenDialog1();
    QColorDialog& ColorDialog1();

    std::unique_ptr<Ui::TForm1> ui;
    PageView* page_ = nullptr;
    // Made on first use: Qt's own dialogs take a while to build.
    QFileDialog* openDialog_ = nullptr;
    QColorDialog* colorDialog_ = nullptr;
    TAboutBox* AboutBox = nullptr;
    TBtnBottomDlg* BtnBottomDlg = nullptr;
    QImage programIcon_;

    tessavue::Settings settings_;
    std::string profilePath_;
    // Where the file opened last lies: the open dialog starts there.
    QString lastFolder_;
    QString startCaption_;
    bool terminated_ = false;
    bool shutDown_ = false;
    bool shownOnce_ = false;
    bool profileFound_ = false;
    int failedSaves_ = 0;

    // The reading rooms, each talking to the page and to its own part of
    // the settings.
    OpeningRoom* opening_ = nullptr;
    FindRoom* find_ = nullptr;
    PositionsRoom* positions_ = nullptr;
    BookmarksRoom* bookmarks_ = nullptr;
    ChaptersRoom* chapters_ = nullptr;
    ReadingView* readingView_ = nullptr;
    TypesettingRoom* typesetting_ = nullptr;
    ScriptRoom* script_ = nullptr;
    ReadAloudRoom* readAloud_ = nullptr;
    PageActions* pageActions_ = nullptr;
    PageMenu* pageMenu_ = nullptr;
};
