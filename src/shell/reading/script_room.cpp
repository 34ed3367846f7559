// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/script_room.h"

#include "glyphs/fonts.h"
#include "page/client_area.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

using namespace tessavue;
using encoding::Script;

namespace {

// Lets the reader pick the script the page shows, and copy the selection in that script. The table
// below drives the menu: the constructor makes one action for each row, and showState walks the
// same rows to tick and enable them. A pick runs through page_.run to choose, which changes the
// page first and the kept setting after. scriptsDrawn decides whether anything but As Written may
// be used.
struct ScriptChoice {
    Script script;
    const char* name;
};
// The order is shared with the texts in the constructor and with scripts_, which are matched by
// index: a row added or moved here must be added or moved in texts too.
constexpr ScriptChoice Choices[] = {{Script::AsWritten, "scriptAsWritten"},
                                    {Script::Simplified, "scriptSimplified"},
                                    {Script::Traditional, "scriptTraditional"},
                                    {Script::Taiwan, "scriptTaiwan"},
                                    {Script::HongKong, "scriptHongKong"}};

} // namespace

ScriptRoom::ScriptRoom(PageView& page, ReadingSettings& reading, QObject* parent)
    : QObject(parent), page_(page), reading_(reading), menu_(new QMenu(tr("Script"), &page)),
      choices_(new QActionGroup(this)), copyAsShown_(new QAction(tr("Copy as Shown"), this)) {
    menu_->setObjectName(QStringLiteral("mnuScript"));
    const QString texts[] = {tr("As Written"), tr("Simplified"), tr("Traditional"),
                             tr("Traditional (Taiwan)"), tr("Traditional (Hong Kong)")};
    for (std::size_t i = 0; i < std::size(Choices); ++i) {
        // An action whose parent is a QActionGroup joins that group, which is exclusive by
        // default, so ticking one script clears the others.
        auto* action = new QAction(texts[i], choices_);
        action->setObjectName(QString::fromLatin1(Choices[i].name));
        action->setCheckable(true);
        const Script script = Choices[i].script;
        connect(action, &QAction::triggered, this,
                [this, script] { page_.run([this, script] { choose(script); }); });
        menu_->addAction(action);
        scripts_.append(action);
    }
    menu_->setToolTipsVisible(true);
    connect(menu_, &QMenu::aboutToShow, this, &ScriptRoom::showState);

    copyAsShown_->setObjectName(QStringLiteral("copyAsShown"));
    copyAsShown_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyAsShown_->setEnabled(false);
    connect(copyAsShown_, &QAction::triggered, this,
            [this] { page_.run([this] { copyAsShown(); }); });
    connect(&page_, &PageView::selectionChanged, copyAsShown_, &QAction::setEnabled);
}

QList<QAction*> ScriptRoom::commands() const {
    return {menu_->menuAction()};
}

bool ScriptRoom::scriptsDrawn() const {
    return page_.glyphs().haveUnicode() && page_.glyphs().fonts().HaveSimplified;
}

// When glyph files are missing the kept choice is left as it is, so it takes effect at a later
// start that finds them.
void ScriptRoom::showKeptChoice() {
    if (reading_.Script != Script::AsWritten && scriptsDrawn()) {
        page_.setScript(reading_.Script);
    }
}

void ScriptRoom::showState() {
    const bool drawn = scriptsDrawn();
    // With both files missing the simplified one is named; the Unicode file is named once the
    // simplified one is there.
    const QString missing = page_.glyphs().fonts().HaveSimplified
                                ? QString::fromLatin1(UnicodeFontFile)
                                : QString::fromLatin1(SimplifiedFontFile);
    for (std::size_t i = 0; i < std::size(Choices); ++i) {
        QAction* action = scripts_[static_cast<qsizetype>(i)];
        const bool asWritten = Choices[i].script == Script::AsWritten;
        action->setEnabled(asWritten || drawn);
        action->setToolTip(asWritten || drawn ? QString()
                                              : tr("Needs the glyph file %1").arg(missing));
        // The tick follows the page, not the setting: with Taiwan kept but its glyphs missing, As
        // Written is ticked.
        action->setChecked(Choices[i].script == page_.script());
    }
}

// Qt has already ticked the picked action when this runs. The first showState moves the tick back
// to the page's script, so the menu is right if setScript raises; the setting is written only
// after setScript returns.
void ScriptRoom::choose(Script script) {
    if (script != Script::AsWritten && !scriptsDrawn()) {
        return;
    }
    // A conversion that cannot be made raises, and the page keeps the
    // script it had.
    showState();
    page_.setScript(script);
    reading_.Script = script;
    reading_.Dirty = true;
    showState();
}

void ScriptRoom::copyAsShown() {
    if (page_.selection()) {
        QGuiApplication::clipboard()->setText(page_.selectedShownText(), QClipboard::Clipboard);
    }
}
