// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/typesetting_room.h"

#include "page/client_area.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

using namespace tessavue;

// Builds the Typesetting menu and applies its switches to the page. The plain switches are member
// functions that edit a copy of the settings; addChoice ties each to an action, and choose runs
// it, lays the page out and keeps the result. Vertical Text and Type Size have their own handlers,
// which also change the page before the setting. showState sets the ticks from reading_, and
// showKeptChoices hands the kept values to the page.
TypesettingRoom::TypesettingRoom(PageView& page, ReadingSettings& reading, QObject* parent)
    : QObject(parent), page_(page), reading_(reading), menu_(new QMenu(tr("Typesetting"), &page)) {
    menu_->setObjectName(QStringLiteral("mnuTypesetting"));
    chinese_ = addChoice(tr("Chinese Line Breaking"), "chineseLineBreaking",
                         &TypesettingRoom::switchChineseBreaking);
    join_ =
        addChoice(tr("Join Wrapped Lines"), "joinWrappedLines", &TypesettingRoom::switchJoinLines);
    indent_ =
        addChoice(tr("Indent Paragraphs"), "indentParagraphs", &TypesettingRoom::switchIndent);
    blankLines_ =
        addChoice(tr("Remove Blank Lines"), "removeBlankLines", &TypesettingRoom::switchBlankLines);
    menu_->addSeparator();
    fitWidth_ =
        addChoice(tr("Fit Lines to Window"), "fitLinesToWindow", &TypesettingRoom::switchFitWidth);
    // Not made by addChoice: the vertical setting is neither in Typesetting nor the fit flag, the
    // two things a switch function can change.
    vertical_ = new QAction(tr("Vertical Text"), this);
    menu_->addAction(vertical_);
    vertical_->setObjectName(QStringLiteral("verticalText"));
    vertical_->setCheckable(true);
    vertical_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(vertical_, &QAction::triggered, this,
            [this] { page_.run([this] { switchVertical(); }); });
    typeSizes_ = menu_->addMenu(tr("Type Size"));
    typeSizes_->setObjectName(QStringLiteral("mnuTypeSize"));
    auto* sizes = new QActionGroup(this);
    for (const int size : {16, 24, 32}) {
        QAction* action = typeSizes_->addAction(QString::number(size));
        action->setObjectName(QStringLiteral("typeSize%1").arg(size));
        action->setCheckable(true);
        // showState reads the size back from here to look for its glyph files and to tick it.
        action->setData(size);
        sizes->addAction(action);
        typeSizeActions_.append(action);
        connect(action, &QAction::triggered, this,
                [this, size] { page_.run([this, size] { chooseTypeSize(size); }); });
    }
    typeSizes_->setToolTipsVisible(true);
    // Connected to the outer menu, so the sizes in the submenu are already up to date when it
    // opens.
    connect(menu_, &QMenu::aboutToShow, this, &TypesettingRoom::showState);
}

void TypesettingRoom::chooseTypeSize(int size) {
    page_.setTypeSize(size);
    reading_.TypeSize = size;
    reading_.Dirty = true;
    showState();
}

QList<QAction*> TypesettingRoom::keyCommands() const {
    return {vertical_};
}

void TypesettingRoom::switchVertical() {
    // The setting is flipped after the page call, so the page is given the new value by negating
    // the old one.
    page_.setVertical(!reading_.Vertical);
    reading_.Vertical = !reading_.Vertical;
    reading_.Dirty = true;
    showState();
}

QAction* TypesettingRoom::addChoice(const QString& text, const char* name,
                                    void (TypesettingRoom::*change)(Typesetting&, bool&)) {
    auto* action = new QAction(text, this);
    menu_->addAction(action);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this,
            [this, change] { page_.run([this, change] { choose(change); }); });
    return action;
}

QList<QAction*> TypesettingRoom::commands() const {
    return {menu_->menuAction()};
}

void TypesettingRoom::showKeptChoices() {
    // Remembers a kept indent so that switching it off and on again restores it. A negative one
    // means off and leaves lastIndent_ at its default.
    if (reading_.Typeset.indent >= 0) {
        lastIndent_ = reading_.Typeset.indent;
    }
    page_.setTypesetting(reading_.Typeset, reading_.FitWidth);
    page_.setVertical(reading_.Vertical);
    page_.setTypeSize(reading_.TypeSize);
}

void TypesettingRoom::showState() {
    const Typesetting& how = reading_.Typeset;
    chinese_->setChecked(how.chineseBreaking);
    join_->setChecked(how.joinLines);
    // Zero counts as on, here and for blankLines; only a negative value is off.
    indent_->setChecked(how.indent >= 0);
    blankLines_->setChecked(how.blankLines >= 0);
    fitWidth_->setChecked(reading_.FitWidth);
    vertical_->setChecked(reading_.Vertical);
    for (QAction* action : typeSizeActions_) {
        const int size = action->data().toInt();
        const std::string missing = page_.glyphs().missingAt(size, page_.look().FontSimp);
        action->setEnabled(missing.empty());
        action->setToolTip(
            missing.empty() ? QString()
                            : tr("Needs the glyph file %1").arg(QString::fromStdString(missing)));
        action->setChecked(size == reading_.TypeSize);
    }
}

// The change is made on copies, so when setTypesetting raises, reading_ still holds the old
// choices. The action was ticked or cleared by Qt before this runs; the first showState undoes
// that from reading_, and the last one shows the new state once it is kept.
void TypesettingRoom::choose(void (TypesettingRoom::*change)(Typesetting&, bool&)) {
    Typesetting how = reading_.Typeset;
    bool fit = reading_.FitWidth;
    (this->*change)(how, fit);
    // A text whose lines do not fit the classic table raises, and keeps
    // the lines and the choices it had.
    showState();
    page_.setTypesetting(how, fit);
    reading_.Typeset = how;
    reading_.FitWidth = fit;
    reading_.Dirty = true;
    showState();
}

void TypesettingRoom::switchChineseBreaking(Typesetting& how, bool&) {
    how.chineseBreaking = !how.chineseBreaking;
}

void TypesettingRoom::switchJoinLines(Typesetting& how, bool&) {
    how.joinLines = !how.joinLines;
}

void TypesettingRoom::switchIndent(Typesetting& how, bool&) {
    // The width must be saved before it is overwritten. An indent of 4 goes into lastIndent_ and
    // becomes -1; the next switch finds -1, leaves lastIndent_ alone and brings back 4.
    if (how.indent >= 0) {
        lastIndent_ = how.indent;
    }
    how.indent = how.indent >= 0 ? -1 : lastIndent_;
}

void TypesettingRoom::switchBlankLines(Typesetting& how, bool&) {
    // Unlike the indent, an earlier value is not remembered: 1 becomes -1, and switching on again
    // gives 0.
    how.blankLines = how.blankLines >= 0 ? -1 : 0;
}

void TypesettingRoom::switchFitWidth(Typesetting&, bool& fit) {
    fit = !fit;
}
