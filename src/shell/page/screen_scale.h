// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QRect;
class QWidget;

// Before the application is made: the desktop's scale factor is rounded to a
// whole one (1.25 to 1, 1.5 and 1.75 to 2), for the screens' own factors
// and for QT_SCALE_FACTOR alike, so that every pixel of the page is a block
// of whole device pixels, all of one size.
void RoundScreenScale();

// Makes the window, with its frame once it has one, no larger than
// `available` and moves it into it, keeping its place where it fits.
void FitOnScreen(QWidget& window, const QRect& available);
