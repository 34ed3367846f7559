// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/detect.h"

#include "base/gb2312_bytes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <uchardet.h>
#include <utility>

namespace tessavue::encoding {
namespace {

// Tells a text's encoding in steps, the surest first: a byte order mark, then a scan for bytes
// outside GB2312's pair range, then uchardet's answer. detect does this on a whole text.
// detectFromBeginning does it on the first part and leaves a pure beginning undecided, so that the
// scan can go on with PureUntil as more bytes come.
bool startsWith(std::span<const std::uint8_t> text, std::initializer_list<std::uint8_t> mark) {
    return text.size() >= mark.size() && std::equal(mark.begin(), mark.end(), text.begin());
}

bool pureGb2312(std::span<const std::uint8_t> text) {
    return !PureUntil(text, 0, true).impure;
}

} // namespace

// Walks character by character, so `from` must not be a pair's second byte. For B0 A1 B0 it stops
// at 2: impure if `whole`, since the pair can't be completed, else pure so far, and the next call
// can start from 2.
Purity PureUntil(std::span<const std::uint8_t> text, std::size_t from, bool whole) {
    std::size_t i = from;
    for (; i < text.size(); ++i) {
        if (!gb2312::leadsPair(text[i])) {
            continue;
        }
        if (i + 1 == text.size()) {
            return {i, whole};
        }
        if (!gb2312::inPairRange(text[i], text[i + 1])) {
            return {i, true};
        }
        // Passes the second byte, which must not be taken for a lead byte itself.
        ++i;
    }
    return {i, false};
}

Encoding askDetector(std::span<const std::uint8_t> text) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(
        uchardet_new(), &uchardet_delete);
    if (!detector) {
        return Encoding::GB2312;
    }
    const std::size_t size = std::min(text.size(), DetectionBeginning);
    if (uchardet_handle_data(detector.get(), reinterpret_cast<const char*>(text.data()), size) !=
        0) {
        return Encoding::GB2312;
    }
    // Tells uchardet that the input is over; it must come before the charset is asked for, or a
    // short text may have no answer yet.
    uchardet_data_end(detector.get());
    const char* charset = uchardet_get_charset(detector.get());
    // The name belongs to the detector, so it is compared while the detector still lives.
    const std::string_view answer = charset != nullptr ? charset : "";
    for (const EncodingFacts& facts : Encodings()) {
        for (const char* name : facts.detectorNames) {
            // Unused name slots are null. The comparison is exact, case included.
            if (name != nullptr && answer == name) {
                return facts.encoding;
            }
        }
    }
    return Encoding::GB2312;
}

namespace {

// A byte order mark's encoding.
std::optional<Encoding> markedEncoding(std::span<const std::uint8_t> text) {
    if (startsWith(text, {0xEF, 0xBB, 0xBF})) {
        return Encoding::Utf8;
    }
    // UTF-32's little-endian mark begins as UTF-16's does: it is told first.
    if (startsWith(text, {0xFF, 0xFE, 0x00, 0x00}) || startsWith(text, {0x00, 0x00, 0xFE, 0xFF})) {
        return Encoding::Utf32;
    }
    if (startsWith(text, {0xFF, 0xFE}) || startsWith(text, {0xFE, 0xFF})) {
        return Encoding::Utf16;
    }
    return std::nullopt;
}

} // namespace

EarlyDetection detectFromBeginning(std::span<const std::uint8_t> beginning) {
    if (const std::optional<Encoding> marked = markedEncoding(beginning)) {
        return {*marked, true};
    }
    // `whole` is false because a lead byte at the very end may get its second byte with the next
    // part.
    if (PureUntil(beginning, 0, false).impure) {
        return {askDetector(beginning), true};
    }
    return {Encoding::GB2312, false};
}

Encoding detect(std::span<const std::uint8_t> text) {
    if (const std::optional<Encoding> marked = markedEncoding(text)) {
        return *marked;
    }
    if (pureGb2312(text)) {
        return Encoding::GB2312;
    }
    return askDetector(text);
}

} // namespace tessavue::encoding
