// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tessavue {

// The user's texts for a text that could not be read whole.

// "Not enough memory available, only <size> bytes allocated!"
std::string shortageMessage(std::int32_t textSize);

// "the text is larger than <largest> bytes, the most a text may hold", or
// with "converted text" for `what`.
std::string tooLargeMessage(std::int64_t largest, const std::string& what = "text");
// The viewer's box for a text cut to the most it may hold: tooLargeMessage
// and that only the first <largest> bytes are shown.
std::string overLimitMessage(std::int64_t largest, const std::string& what = "text");

} // namespace tessavue
