// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/text_encoding.h"

#include "text/encoding/detect.h"
#include "text/encoding/growing_room.h"
#include "text/encoding/to_gb2312.h"

#include <algorithm>

namespace tessavue::encoding {

namespace {

// A step of a conversion on every core: this many bytes as read a thread.
constexpr std::size_t ConversionBlock = 1024 * 1024;

// A whole text converted on every core, as a text opened in parts is
// converted: its first block on one thread, then a block a thread at a
// time, each piece copied on its thread into the room of the text. The same
// bytes and counts as to_gb2312; the counts come back, the bytes in `room`.
Conversion onEveryCore(std::span<const std::uint8_t> text, Encoding encoding, KeepCharacters keep,
                       GrowingRoom& room) {
    ConversionInBlocks blocks(encoding, keep);
    const ConversionInBlocks::PieceRoom place = [&room](std::size_t total) {
        return room.extend(total);
    };
    const int threads = ConversionThreads();
    std::size_t upTo = 0;
    do {
        const int now = upTo == 0 ? 1 : threads;
        upTo = std::min(text.size(), upTo + ConversionBlock * static_cast<std::size_t>(now));
        blocks.advanceInPieces(text.first(upTo), upTo == text.size(), now, place);
        // What was made on this thread.
        std::string& made = blocks.conversion().bytes;
        room.append(reinterpret_cast<const std::uint8_t*>(made.data()), made.size());
        made.clear();
    } while (upTo < text.size());
    room.trim();
    return std::move(blocks.conversion());
}

} // namespace

TextEncoding ConvertedBy(Encoding encoding, const Conversion& conversion, bool cut) {
    TextEncoding how;
    how.encoding = encoding;
    how.converted = true;
    how.simplified = conversion.simplified;
    how.missing = conversion.missing;
    how.own = static_cast<std::int64_t>(conversion.own.size());
    how.cut = cut;
    return how;
}

TextEncoding ConvertText(Document& doc, Encoding choice, std::int64_t largest,
                         KeepCharacters keep) {
    const std::span<const std::uint8_t> text = doc.bytesAsRead();
    TextEncoding result;
    result.encoding = choice == Encoding::Auto ? detect(text) : choice;
    if (result.encoding == Encoding::GB2312) {
        // Shown as read.
        doc.OwnCharacters.reset();
        if (doc.AsRead) {
            doc.TextBuffer = std::move(doc.AsRead);
            doc.TextSize = doc.AsReadSize;
            doc.AsReadSize = 0;
        }
        return result;
    }
    // No character of these encodings makes more than two bytes a byte.
    const auto room = std::make_shared<GrowingRoom>(2 * text.size() + 64);
    Conversion conversion = onEveryCore(text, result.encoding, keep, *room);
    const auto limit = static_cast<std::size_t>(std::min(largest, LargestTextSize));
    result = ConvertedBy(result.encoding, conversion, room->size() > limit);
    const std::string_view made(reinterpret_cast<const char*>(room->data()), room->size());
    const std::size_t size = result.cut ? CutAtCharacter(made, limit) : made.size();
    // The room the conversion wrote becomes the text held, not a copy of it:
    // at its peak a conversion holds the bytes as read and the text, and
    // only a block a thread beside them.
    std::shared_ptr<std::uint8_t[]> buffer(room, room->data());
    if (!doc.AsRead) {
        doc.AsRead = std::move(doc.TextBuffer);
        doc.AsReadSize = doc.TextSize;
    }
    doc.TextBuffer = std::move(buffer);
    doc.TextSize = static_cast<std::int32_t>(size);
    doc.OwnCharacters.reset();
    if (!conversion.own.empty()) {
        doc.OwnCharacters =
            std::make_shared<const std::vector<char32_t>>(std::move(conversion.own));
    }
    return result;
}

std::string EncodingCaption(const TextEncoding& text) {
    if (!text.converted) {
        return {};
    }
    std::string caption = std::string("   [") + encodingName(text.encoding);
    if (text.missing > 0) {
        caption += ", " + std::to_string(text.missing) + " shown as \xE3\x80\x93";
    }
    return caption + "]";
}

} // namespace tessavue::encoding
