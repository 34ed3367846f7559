// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/encoding.h"

#include <QMenu>
#include <functional>

class QActionGroup;

// The page's context menu (right button, or the Menu key): the reading
// commands that the menu bar does not carry. Its submenu "Encoding" says how
// texts are read.
class PageMenu : public QMenu {
    Q_OBJECT

public:
    using EncodingChosen = std::function<void(tessavue::encoding::Encoding)>;

    PageMenu(QWidget* parent, EncodingChosen chosen);

    // Marks the encoding in use.
    void showEncoding(tessavue::encoding::Encoding encoding);

private:
    QActionGroup* encodings_;
};
