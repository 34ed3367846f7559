// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "glyphs/fonts.h"
#include "glyphs/glyph_table.h"
#include "profile/settings.h"
#include "reading/bookmark_window.h"
#include "reading/chapter_window.h"
#include "render/page_view.h"
#include "text/byte_range.h"
#include "text/chapters.h"
#include "text/document.h"
#include "text/encoding/text_encoding.h"
#include "text/encoding/text_in_parts.h"
#include "text/text_buffer.h"

#include <QImage>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QColorDialog;
class QFileDialog;
class TAboutBox;
class TBtnBottomDlg;
class PageMenu;
class AutoScroll;
class FindWindow;
class TextArrival;
class PageView;
struct PageLook;

namespace Ui {
class TForm1;
}

// The main window: the whole program from the user's side. Its menu bar
// carries every command, its client area is the page (PageView, which holds
// what is drawn on it, the match and the selection), and its creation and
// closing are the program's start-up and shutdown. It owns the text, the
// settings and the glyphs for the whole run.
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
    const tessavue::Document& document() const { return doc_; }
    const tessavue::ViewState& view() const;
    const tessavue::FontFiles& fonts() const { return fonts_; }
    const std::string& profilePath() const { return profilePath_; }
    // The page as it is to be shown, before it reaches the screen.
    const QImage& pageImage() const;
    // The client area: the page and its scroll bar.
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
    // Moves the scroll bar to `line`, kept within the text (--line N).
    void goToLine(std::int64_t line);
    // Whether texts are laid out in the classic table of 16368 lines.
    bool lineLimit() const;
    // Whether the rest of the text shown is still coming.
    bool textArriving() const { return arrival_ != nullptr; }
    // How texts are read now, and how the text shown was.
    tessavue::encoding::Encoding currentEncoding() const;
    const tessavue::encoding::TextEncoding& textEncoding() const { return textEncoding_; }

    // The match that the find window shows, drawn inverted until the view
    // next moves; the find window once opened.
    const std::optional<tessavue::ByteRange>& match() const;
    FindWindow* findWindow() const { return findWindow_; }
    // The characters selected, from the first byte of the first to the last
    // byte of the last; none while nothing is selected.
    std::optional<tessavue::ByteRange> selection() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The page's keys move the scroll bar (see ScrollActionFor).
    void keyPressEvent(QKeyEvent* event) override;
    // A dropped file is opened as one named on the command line.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The page's context menu, from the right button or the Menu key.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    // Returns false when the program keeps running: the profile could not
    // be written and the user kept the window.
    bool ShutDown();
    bool saveSettingsAtExit();

    void mnuOpenClick();
    // What File > Open does once the dialog has named an existing file.
    void openFile(const std::string& path);
    // Shows `next`, made from the bytes read in the way `how` says, in place
    // of the text shown: laid out and on the page where it was left.
    void showText(tessavue::Document next, const tessavue::encoding::TextEncoding& how);
    // A text without the line limit: shown from its first part, the rest
    // added as it comes (form1_arrival.cpp).
    void openInParts(const std::string& path);
    // Adds a part to the text shown; true when it holds characters of its
    // own the text did not have before.
    bool takePart(tessavue::encoding::ArrivedPart& part);
    void takeArrivedParts();
    // Waits for the rest of the text shown, when it is still coming: for
    // the commands that need the whole text.
    void waitForWholeText();
    // The boxes for a text cut to fit.
    void tellCut(const tessavue::LoadReport& report, const tessavue::encoding::TextEncoding& how);
    void showCaption();
    void mnuExitClick();
    void mnuForeColourClick();
    void mnuBackColourClick();
    void mnuSimplifiedClick();
    void mnuOriginalClick();
    void mnuPageClick();
    void mnuAbout1Click();
    void OKBtnClick(int charsPerLine, int lineGap);
    // The page menu's Encoding: kept for later opens, and the text shown is
    // made again that way from the bytes already read.
    void chooseEncoding(tessavue::encoding::Encoding encoding);
    // The page menu's "No Line Limit": kept, and the text shown laid out
    // again.
    void switchLineLimit();
    // The page menu's "Go to Line..." (Ctrl+G).
    void askGoToLine();
    // The page menu's "Remember Position", and what it keeps: where the
    // text shown was left, and where a text opened was left before.
    void switchRememberPosition();
    // The page menu's "Open Recent": a text of [Positions], opened as File >
    // Open opens it; one that is gone is told in the usual box and taken
    // off the list.
    void openRecent(const std::string& path);
    // The page menu's "Add Bookmark" (Ctrl+B): the top line of the page;
    // "Bookmarks..." (Ctrl+Shift+B): the window that lists the text's.
    void addBookmark();
    void showBookmarks();
    void refreshBookmarks();
    std::vector<BookmarkWindow::Entry> bookmarkEntries() const;
    // The page menu's "Chapters..." (Ctrl+T), "Next Chapter" (Alt+Page Down)
    // and "Previous Chapter" (Alt+Page Up): the chapters of the text shown,
    // found on first need, by the rule chosen in the chapter window (the
    // best first) or the reader's own pattern.
    const tessavue::ChapterList& chapterList();
    const tessavue::ChapterCandidate* chaptersInUse();
    void showChapters();
    void fillChapterWindow();
    void refreshChapters();
    void followChapter();
    void stepChapter(bool forward);
    void chooseChapterRule(int rule);
    void askChapterPattern();
    QString oddityText(const tessavue::Chapter& chapter) const;
    // The byte offset of the page's top line, -1 without a text.
    std::int64_t topOffset() const;
    // Puts the line that holds byte `offset` at the top of the page.
    void goToOffset(std::int64_t offset);
    // The page menu's zoom (Ctrl+Plus, Ctrl+Minus, Ctrl+0): kept, and the
    // window grown to show the zoomed page's width where the screen allows.
    void setZoom(int zoom);
    void fitWindowToZoom();
    // The pixels a line of the profile's characters takes at 1x, with its
    // margins.
    int lineWidth() const;
    // F11 and the page menu's "Full Screen": the page alone on the whole
    // screen; F11 or Escape returns to the window as it was.
    void switchFullScreen();
    void leaveFullScreen();
    // Ctrl+Up and Ctrl+Down while Auto Scroll runs, and Escape's order:
    // Auto Scroll, full screen, then the selection. True when taken.
    bool readingKey(const QKeyEvent& key);
    AutoScroll& autoScroll();
    void keepPosition();
    void goToKeptPosition();
    // The page menu's "Find..." (Ctrl+F) and its searches, forward (F3)
    // and back (Shift+F3), from the match shown or else the page's top line.
    void showFind();
    void findAgain(bool forward);
    void find(const QString& query, bool matchCase, bool forward);
    // Ctrl+C: the selection to the clipboard as UTF-8.
    void copySelection();

    // The text's file as an absolute path, the key of its position.
    std::string textPath() const;
    // sort_lines with the line limit in use.
    void layOut();

    // Runs a handler under the default error handler; after a failure the
    // page is drawn again from the state the handler left.
    bool run(const std::function<void()>& handler);
    void onTriggered(QAction* action, void (TForm1::*handler)());

    // The text just laid out, on the page from its first line.
    void disNew();
    tessavue::GlyphTable& glyphs();
    const tessavue::GlyphTable& glyphsToDraw() const;
    // The settings that the page is drawn with, as they are now.
    PageLook pageLook() const;
    // A colour, the glyph set or the line gap changed: the page is drawn
    // with it and the settings are to be written at exit.
    void lookChanged();
    bool chooseColour(tessavue::Colour& colour);
    void switchGlyphSet(QAction* clicked, bool simplified);
    void showFontMarks();
    // The glyphs the text shown is drawn with in the set chosen: its glyph
    // file, rows A8 and A9 and a converted text's own characters from the
    // Unicode file.
    void prepareGlyphs();
    // The start-up caption and an empty page, for a text without lines.
    void showNoText();

    QFileDialog& OpenDialog1();
    QColorDialog& ColorDialog1();

    std::unique_ptr<Ui::TForm1> ui;
    PageView* page_ = nullptr;
    std::unique_ptr<tessavue::GlyphTable> glyphTable_;
    // The Unicode glyph file's glyphs, when it is there.
    std::vector<tessavue::Glyph> unicodeGlyphs_;
    // Which glyph file the table holds: cclib.16 (true) or cclibf.16.
    std::optional<bool> loadedFile_;
    // Made on first use: Qt's own dialogs take a while to build.
    QFileDialog* openDialog_ = nullptr;
    QColorDialog* colorDialog_ = nullptr;
    TAboutBox* AboutBox = nullptr;
    TBtnBottomDlg* BtnBottomDlg = nullptr;
    PageMenu* pageMenu_ = nullptr;
    QImage programIcon_;

    tessavue::Settings settings_;
    tessavue::Document doc_;
    tessavue::FontFiles fonts_;
    std::string profilePath_;
    // Where the file opened last lies: the open dialog starts there.
    QString lastFolder_;
    QString startCaption_;
    bool terminated_ = false;
    bool shutDown_ = false;
    int failedSaves_ = 0;
    std::optional<tessavue::encoding::Encoding> runEncoding_;
    std::optional<bool> runLineLimit_;
    // How the window was before full screen, to return to it.
    Qt::WindowStates windowedState_;
    tessavue::encoding::TextEncoding textEncoding_;

    FindWindow* findWindow_ = nullptr;
    AutoScroll* autoScroll_ = nullptr;
    BookmarkWindow* bookmarkWindow_ = nullptr;
    ChapterWindow* chapterWindow_ = nullptr;
    // The text's chapters, found on first need; gone with the text.
    std::optional<tessavue::ChapterList> chapters_;
    int chapterRule_ = 0;
    // The rest of the text shown while it is still coming. Last: it goes
    // first, its thread stopped before anything it reports to.
    std::unique_ptr<TextArrival> arrival_;
};
