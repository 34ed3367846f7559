// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

class QMimeData;

namespace tessavue {

// The file a drop on the window opens: the first local file among the
// dropped items, as the file system spells its name. Items that are no
// local files (web addresses, plain text) are passed over; a drop of none
// but those is not the viewer's.
std::optional<std::string> DroppedFile(const QMimeData& data);

} // namespace tessavue
