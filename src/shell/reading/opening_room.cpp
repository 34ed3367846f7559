// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/opening_room.h"

#include "dialogs/message_boxes.h"
#include "language/shown_texts.h"
#include "page/busy_work.h"
#include "page/client_area.h"
#include "text/encoding/detect.h"
#include "text/encoding/text_encoding.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <span>

using namespace tessavue;

OpeningRoom::OpeningRoom(PageView& page, ReadingSettings& reading, QObject* parent)
    : QObject(parent), page_(page), reading_(reading),
      encodingMenu_(new QMenu(tr("Encoding"), &page)), encodings_(new QActionGroup(this)) {
    encodingMenu_->setObjectName(QStringLiteral("mnuEncoding"));
    encodings_->setExclusive(true);
    for (const encoding::EncodingFacts& item : encoding::Encodings()) {
        QAction* action = encodingMenu_->addAction(EncodingLabel(item));
        action->setObjectName(QString::fromLatin1(item.actionName));
        action->setCheckable(true);
        action->setData(static_cast<int>(item.encoding));
        encodings_->addAction(action);
        connect(action, &QAction::triggered, this, [this, chosen = item.encoding] {
            page_.run([this, chosen] { chooseEncoding(chosen); });
        });
    }
    noLineLimit_ = new QAction(tr("No Line Limit"), this);
    noLineLimit_->setObjectName(QStringLiteral("noLineLimit"));
    noLineLimit_->setCheckable(true);
    connect(noLineLimit_, &QAction::triggered, this,
            [this] { page_.run([this] { switchLineLimit(); }); });

    strip_ = new QToolBar(&page);
    strip_->setObjectName(QStringLiteral("encodingStrip"));
    strip_->setMovable(false);
    strip_->setFloatable(false);
    // Shown by what a text looks like alone, not from the window's menu of
    // bars.
    strip_->toggleViewAction()->setVisible(false);
    stripWords_ = new QLabel(strip_);
    stripWords_->setObjectName(QStringLiteral("encodingStripWords"));
    strip_->addWidget(stripWords_);
    QAction* show = strip_->addAction(tr("Show"));
    show->setObjectName(QStringLiteral("encodingStripShow"));
    connect(show, &QAction::triggered, this, [this] {
        strip_->hide();
        page_.run([this] { chooseEncoding(offered_); });
    });
    QAction* keep = strip_->addAction(tr("Keep"));
    keep->setObjectName(QStringLiteral("encodingStripKeep"));
    connect(keep, &QAction::triggered, strip_, &QWidget::hide);
    strip_->hide();
    connect(&page_, &PageView::textOpened, this,
            [this] { page_.run([this] { offerDetected(); }); });
}

void OpeningRoom::offerDetected() {
    strip_->hide();
    const Document& doc = page_.document();
    if (currentEncoding() != encoding::Encoding::GB2312 || page_.text().encoding().converted ||
        doc.TextSize <= 0) {
        return;
    }
    // Its beginning, as the detector reads no further: a mark, or bytes
    // that are not GB2312's, tell.
    const std::span<const std::uint8_t> bytes = doc.bytesAsRead();
    const encoding::EarlyDetection told = encoding::detectFromBeginning(
        bytes.first(std::min(bytes.size(), encoding::DetectionBeginning)));
    if (!told.decided || told.encoding == encoding::Encoding::GB2312) {
        return;
    }
    offered_ = told.encoding;
    const QString name = QString::fromLatin1(encoding::encodingName(offered_));
    stripWords_->setText(tr("This text looks like %1. Show it as %1?").arg(name));
    strip_->show();
}

QList<QAction*> OpeningRoom::commands() const {
    return {encodingMenu_->menuAction(), noLineLimit_};
}

void OpeningRoom::showState() {
    const encoding::Encoding current = currentEncoding();
    for (QAction* action : encodings_->actions()) {
        action->setChecked(action->data().toInt() == static_cast<int>(current));
    }
    noLineLimit_->setChecked(!lineLimit());
}

encoding::Encoding OpeningRoom::currentEncoding() const {
    return runEncoding_.value_or(reading_.Encoding);
}

bool OpeningRoom::lineLimit() const {
    return runLineLimit_.value_or(reading_.LineLimit);
}

void OpeningRoom::setEncodingForThisRun(encoding::Encoding chosen) {
    runEncoding_ = chosen;
}

void OpeningRoom::setNoLineLimitForThisRun() {
    runLineLimit_ = false;
}

void OpeningRoom::chooseEncoding(encoding::Encoding chosen) {
    strip_->hide();
    runEncoding_.reset();
    if (reading_.Encoding != chosen) {
        reading_.Encoding = chosen;
        reading_.Dirty = true;
    }
    if (page_.topLine() <= 0 || page_.document().FileName.empty()) {
        return;
    }
    page_.waitForWholeText();
    if (!page_.document().holdsBytesAsRead()) {
        // A converted text opened in parts keeps only its text: the file is
        // read again, as any file is opened, in the encoding chosen. One
        // that changed since is shown as it is now, and said to be.
        if (page_.text().fileChangedSinceRead()) {
            ShowInformation(&page_, tr("The file has changed since it was read: it is shown as "
                                       "it is now."));
        }
        // A copy: the text it names gives way to the one read again.
        const std::string path = page_.document().FileName;
        emit readAgain(path);
        return;
    }
    // The bytes already read, converted anew: the file is not read again.
    // The text shown stays until the new one is ready.
    Document next;
    next.takeBytesAsReadOf(page_.document());
    encoding::TextEncoding how;
    RunShowingBusy([&] { how = encoding::ConvertText(next, chosen); });
    page_.showText(std::move(next), how, lineLimit());
}

void OpeningRoom::switchLineLimit() {
    reading_.LineLimit = !lineLimit();
    reading_.Dirty = true;
    runLineLimit_.reset();
    // Also a text that the limit kept from being shown.
    if (page_.document().TextSize > 0) {
        page_.layOut(lineLimit());
        page_.disNew();
    }
}
