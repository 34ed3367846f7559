// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/page_menu.h"

#include <QActionGroup>
#include <QKeySequence>

using tessavue::encoding::Encoding;

namespace {

struct EncodingItem {
    Encoding encoding;
    const char* text;
    const char* name; // the action's object name
};

constexpr EncodingItem EncodingItems[] = {
    {Encoding::GB2312, "GB2312 (bytes as they are)", "encodingGB2312"},
    {Encoding::Auto, "Detect Automatically", "encodingAuto"},
    {Encoding::GB18030, "GB18030 / GBK", "encodingGB18030"},
    {Encoding::Utf8, "UTF-8", "encodingUTF8"},
    {Encoding::Utf16, "UTF-16", "encodingUTF16"},
    {Encoding::Big5, "Big5", "encodingBig5"},
};

} // namespace

PageMenu::PageMenu(QWidget* parent, EncodingChosen chosen, std::function<void()> lineLimitSwitched,
                   std::function<void()> goToLine, std::function<void()> rememberSwitched)
    : QMenu(parent), encodings_(new QActionGroup(this)) {
    setObjectName(QStringLiteral("PageMenu"));
    QMenu* submenu = addMenu(QStringLiteral("Encoding"));
    submenu->setObjectName(QStringLiteral("mnuEncoding"));
    encodings_->setExclusive(true);
    for (const EncodingItem& item : EncodingItems) {
        QAction* action = submenu->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        action->setData(static_cast<int>(item.encoding));
        encodings_->addAction(action);
        connect(action, &QAction::triggered, this,
                [chosen, encoding = item.encoding] { chosen(encoding); });
    }
    noLineLimit_ = addAction(QStringLiteral("No Line Limit"));
    noLineLimit_->setObjectName(QStringLiteral("noLineLimit"));
    noLineLimit_->setCheckable(true);
    connect(noLineLimit_, &QAction::triggered, this,
            [lineLimitSwitched = std::move(lineLimitSwitched)] { lineLimitSwitched(); });
    goToLine_ = addAction(QStringLiteral("Go to Line..."));
    goToLine_->setObjectName(QStringLiteral("goToLine"));
    goToLine_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(goToLine_, &QAction::triggered, this, [goToLine = std::move(goToLine)] { goToLine(); });
    remember_ = addAction(QStringLiteral("Remember Position"));
    remember_->setObjectName(QStringLiteral("rememberPosition"));
    remember_->setCheckable(true);
    connect(remember_, &QAction::triggered, this,
            [rememberSwitched = std::move(rememberSwitched)] { rememberSwitched(); });
}

void PageMenu::showRememberPosition(bool remembered) {
    remember_->setChecked(remembered);
}

void PageMenu::showLineLimit(bool limited) {
    noLineLimit_->setChecked(!limited);
}

void PageMenu::showEncoding(Encoding encoding) {
    for (QAction* action : encodings_->actions()) {
        action->setChecked(action->data().toInt() == static_cast<int>(encoding));
    }
}
