// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <span>
#include <string>

namespace tessavue::render_cli {

// Writes the page (any QImage format) to `path` as PNG, every pixel its
// exact colour. A page of at most 256 colours, as every page of a text is,
// becomes a palette image of as few bits a pixel as hold them (1, 2, 4 or
// 8), any other 8-bit RGB; both with zlib's fastest level and no row
// filters, which pages of a few flat colours do not need. Raises
// RunTimeError "Unable to write PATH" when the file cannot be written.
// `likely` names the colours the page was drawn in, tried first; a page
// with any other pixel is written all the same.
void writePng(const QImage& page, const std::string& path, std::span<const QRgb> likely = {});

} // namespace tessavue::render_cli
