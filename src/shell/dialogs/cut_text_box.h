// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/text_encoding.h"
#include "text/text_buffer.h"

class QWidget;

// The plain boxes for a text cut to fit: the memory's shortage, a file
// larger than a text may hold, a conversion that would grow past that.
void TellCut(QWidget* parent, const tessavue::LoadReport& report,
             const tessavue::encoding::TextEncoding& how);
