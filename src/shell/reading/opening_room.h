// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"
#include "text/encoding/encoding.h"

#include <QList>
#include <QObject>
#include <optional>

class PageView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;

// How texts are read: the encoding their bytes are taken in (the page
// menu's "Encoding") and whether they are laid out in the classic table of
// 16368 lines ("No Line Limit"). Both are kept in [Reading]; the command
// line may choose otherwise for one run. A new choice shows the text shown
// again that way, from the bytes already read. A text shown as GB2312 bytes
// whose beginning says it is in another encoding gets a strip above the
// page that offers to show it so ("Show") or to leave it ("Keep"): never a
// box that stops the reader.
class OpeningRoom : public QObject {
    Q_OBJECT

public:
    OpeningRoom(PageView& page, tessavue::ReadingSettings& reading, QObject* parent = nullptr);

    // The submenu "Encoding", then "No Line Limit".
    QList<QAction*> commands() const;

    tessavue::encoding::Encoding currentEncoding() const;
    bool lineLimit() const;
    // The command line's --encoding and --no-line-limit: for this run,
    // leaving the profile's choice as it is.
    void setEncodingForThisRun(tessavue::encoding::Encoding encoding);
    void setNoLineLimitForThisRun();

    // The encoding chosen in the menu: kept for later opens, and the text
    // shown made again that way from the bytes already read (or, for a
    // converted text opened in parts, which keeps none, read again:
    // readAgain).
    void chooseEncoding(tessavue::encoding::Encoding encoding);
    // "No Line Limit": kept, and the text shown laid out again.
    void switchLineLimit();
    // Marks the choices in use, as the menu opens.
    void showState();
    // The strip above the page, for the window to place; hidden but while
    // it offers an encoding.
    QToolBar* strip() const { return strip_; }

signals:
    // The file at `path` is to be opened again, in the encoding chosen.
    void readAgain(const std::string& path);

private:
    PageView& page_;
    tessavue::ReadingSettings& reading_;
    std::optional<tessavue::encoding::Encoding> runEncoding_;
    std::optional<bool> runLineLimit_;
    QMenu* encodingMenu_;
    QActionGroup* encodings_;
    QAction* noLineLimit_;

    // The text just opened: the strip offers what its beginning says.
    void offerDetected();
    QToolBar* strip_;
    QLabel* stripWords_;
    tessavue::encoding::Encoding offered_ = tessavue::encoding::Encoding::GB2312;
};
