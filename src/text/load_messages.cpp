// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/load_messages.h"

namespace tessavue {

// Formats the size-limit and memory-shortage texts from plain numbers; the over-limit text is
// built on the too-large one, so a change of wording there reaches both.
std::string tooLargeMessage(std::int64_t largest, const std::string& what) {
    return "the " + what + " is larger than " + std::to_string(largest) +
           " bytes, the most a text may hold";
}

std::string overLimitMessage(std::int64_t largest, const std::string& what) {
    std::string message = tooLargeMessage(largest, what);
    // Capitalises the leading "the", so tooLargeMessage must keep starting with that letter.
    message[0] = 'T';
    return message + ": only its first " + std::to_string(largest) + " bytes are shown.";
}

std::string shortageMessage(std::int32_t textSize) {
    return "Not enough memory available, only " + std::to_string(textSize) + " bytes allocated!";
}

} // namespace tessavue
