// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/page_menu.h"

#include "language/shown_texts.h"

#include <QActionGroup>
#include <QFile>
#include <QKeySequence>

using tessavue::encoding::Encoding;

// Builds the context menu once and ties each entry to a function from PageCommands. The menu
// decides nothing itself: choosing an entry calls the command, and the owner reports the resulting
// state through the show methods, which set marks, enabling and the recent list. Entries with a
// key are also gathered in keyActions_ for the window to take over.
PageMenu::PageMenu(QWidget* parent, PageCommands commands)
    : QMenu(parent), encodings_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("PageMenu"));
    QMenu* submenu = addMenu(tr("Encoding"));
    submenu->setObjectName(QStringLiteral("mnuEncoding"));
    encodings_->setExclusive(true);
    for (const tessavue::encoding::EncodingFacts& item : tessavue::encoding::Encodings()) {
        QAction* action = submenu->addAction(EncodingLabel(item));
        action->setObjectName(QString::fromLatin1(item.actionName));
        action->setCheckable(true);
        // The encoding is kept as an int so that showEncoding() can find the entry to mark.
        action->setData(static_cast<int>(item.encoding));
        encodings_->addAction(action);
        // The function is copied into the lambda because commands ends with the constructor.
        // triggered fires on the user's choice but not on setChecked(), so marking an entry in
        // showEncoding() does not choose the encoding again.
        connect(action, &QAction::triggered, this,
                [chosen = commands.chooseEncoding, encoding = item.encoding] { chosen(encoding); });
    }
    // Given no key, so it stays out of keyActions_. Choosing it flips its mark at once;
    // showLineLimit() then sets the mark to the real state.
    noLineLimit_ = addCommand(tr("No Line Limit"), "noLineLimit", commands.switchLineLimit);
    noLineLimit_->setCheckable(true);
    addSeparator();
    addCommand(tr("Find..."), "find", commands.find, QKeySequence(Qt::CTRL | Qt::Key_F));
    addCommand(tr("Find Next"), "findNext", commands.findNext, QKeySequence(Qt::Key_F3));
    addCommand(tr("Find Previous"), "findPrevious", commands.findPrevious,
               QKeySequence(Qt::SHIFT | Qt::Key_F3));
    addCommand(tr("Go to Line..."), "goToLine", commands.goToLine,
               QKeySequence(Qt::CTRL | Qt::Key_G));
    addSeparator();
    addCommand(tr("Select All"), "selectAll", commands.selectAll,
               QKeySequence(Qt::CTRL | Qt::Key_A));
    copy_ = addCommand(tr("Copy"), "copy", commands.copy, QKeySequence(Qt::CTRL | Qt::Key_C));
    addSeparator();
    remember_ =
        addCommand(tr("Remember Position"), "rememberPosition", commands.switchRememberPosition);
    remember_->setCheckable(true);
    addCommand(tr("Add Bookmark"), "addBookmark", commands.addBookmark,
               QKeySequence(Qt::CTRL | Qt::Key_B));
    addCommand(tr("Bookmarks..."), "bookmarks", commands.showBookmarks,
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    addCommand(tr("Chapters..."), "chapters", commands.showChapters,
               QKeySequence(Qt::CTRL | Qt::Key_T));
    addCommand(tr("Next Chapter"), "nextChapter", commands.nextChapter,
               QKeySequence(Qt::ALT | Qt::Key_PageDown));
    addCommand(tr("Previous Chapter"), "previousChapter", commands.previousChapter,
               QKeySequence(Qt::ALT | Qt::Key_PageUp));
    recent_ = addMenu(tr("Open Recent"));
    recent_->setObjectName(QStringLiteral("mnuOpenRecent"));
    // Kept as a member because the entries that call it are made later, in showRecent().
    openRecent_ = commands.openRecent;
    addSeparator();
    // The key given here puts the action in keyActions_; setShortcuts() then replaces that single
    // key with the pair.
    QAction* zoomIn =
        addCommand(tr("Zoom In"), "zoomIn", commands.zoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // Ctrl+= too: on most keyboards + is = with Shift.
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    addCommand(tr("Zoom Out"), "zoomOut", commands.zoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    addCommand(tr("Actual Size"), "actualSize", commands.actualSize,
               QKeySequence(Qt::CTRL | Qt::Key_0));
    addCommand(tr("Full Screen"), "fullScreen", commands.fullScreen, QKeySequence(Qt::Key_F11));
    addCommand(tr("Auto Scroll"), "autoScroll", commands.autoScroll,
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

// Makes an entry that runs the command when chosen. The name becomes the object name and is not
// translated, unlike the text. The action belongs to the menu, so the returned pointer is good for
// as long as the menu lives.
QAction* PageMenu::addCommand(const QString& text, const char* name, std::function<void()> command,
                              QKeySequence key) {
    QAction* action = addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    if (!key.isEmpty()) {
        action->setShortcut(key);
        keyActions_.append(action);
    }
    return action;
}

// Rebuilds the submenu from nothing on each call. Not offered means hidden; offered with no paths
// means visible but disabled.
void PageMenu::showRecent(bool offered, const std::vector<std::string>& texts) {
    recent_->clear();
    // A submenu appears in its parent through its menuAction(), so that is what must be hidden.
    recent_->menuAction()->setVisible(offered);
    for (const std::string& path : texts) {
        QAction* action = recent_->addAction(QFile::decodeName(QByteArray::fromStdString(path)));
        // The lambda keeps the path's original bytes, not the decoded label, so a file name that
        // does not decode cleanly still reaches openRecent_ unchanged.
        connect(action, &QAction::triggered, this, [open = openRecent_, path] { open(path); });
    }
    recent_->setEnabled(!texts.empty());
}

void PageMenu::showRememberPosition(bool remembered) {
    remember_->setChecked(remembered);
}

// The entry names the absence of the limit, so its mark is the opposite of limited.
void PageMenu::showLineLimit(bool limited) {
    noLineLimit_->setChecked(!limited);
}

// A disabled action ignores its shortcut too, so Ctrl+C does not run the command while nothing is
// selected.
void PageMenu::showSelection(bool selected) {
    copy_->setEnabled(selected);
}

// Compares every entry with the encoding in use, so one that has no entry leaves none marked.
void PageMenu::showEncoding(Encoding encoding) {
    for (QAction* action : encodings_->actions()) {
        action->setChecked(action->data().toInt() == static_cast<int>(encoding));
    }
}
