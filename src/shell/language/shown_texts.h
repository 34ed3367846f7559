// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/page_view.h"
#include "text/encoding/encoding.h"

#include <QString>

// The words of the core that the window shows, in the language the window
// speaks. The core's texts are the keys of the translations, so that they
// stay the core's exactly in every other language.

// The caption of the text shown: its file's name, its size and its lines.
QString ShownCaption(const tessavue::Document& doc);

// The label of an encoding in the page's Encoding menu.
QString EncodingLabel(const tessavue::encoding::EncodingFacts& facts);

// An error's text in a box: the fixed texts of the run-time errors and the
// message of a start without glyph files are translated; any other text
// (one naming a file, or the system's own) is shown as it is.
QString ShownMessage(const QString& text);
