// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tessavue::encoding {

// Makes once what the first page of a text in another encoding than GB2312
// waits for when it is first needed: the GB2312 table, the pairs of a
// text's own characters, iconv's GB18030 module, the detector's models as
// a Chinese text reads them, and OpenCC's simplified forms. For a thread of
// its own while the window is being made, when a file is named to open;
// failures are left for the open itself to meet and tell.
void LoadConversionTables();

} // namespace tessavue::encoding
