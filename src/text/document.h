// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/line_list.h"
#include "text/typesetting.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessavue {

// The most bytes a text may hold: its size is a signed 32-bit number.
inline constexpr std::int64_t LargestTextSize = 2147483647;

// The open text and its layout. Two things are held: the bytes of the file
// as they were read, and the GB2312 text that is shown, laid out, searched
// and copied. A text read as GB2312 is shown as read, so both are the same
// bytes, held once; a converted text keeps its bytes as read beside the
// conversion, so that another encoding can be chosen without reading the
// file again. The viewer's page holds the text it shows; a text being made
// (read, converted or opened in parts) is a Document of its own until it
// replaces that one or joins it.
struct Document {
    // The text shown: TextSize bytes of GB2312 (or of anything, taken byte
    // for byte as GB2312). Null when no text is held. Never written once
    // held.
    std::shared_ptr<std::uint8_t[]> TextBuffer;
    std::int32_t TextSize = 0;
    // The file's bytes as read, when they are not the text shown (a
    // converted text), and how many they are. A converted text opened in
    // parts keeps only their count (AsRead null, AsReadSize the bytes): its
    // bytes are read again from the file when they are wanted. Null and 0
    // for a text shown as read.
    std::shared_ptr<std::uint8_t[]> AsRead;
    std::int32_t AsReadSize = 0;
    // The characters a converted text holds that GB2312 lacks, in the
    // order they first appear: the text writes the i-th with the i-th of
    // the pairs GB2312 never uses (encoding/own_pairs.h). Null for a text
    // shown as read, and for one without such characters.
    std::shared_ptr<const std::vector<char32_t>> OwnCharacters;
    // Line starts as byte offsets into TextBuffer.
    LineList LineTable;
    // How those lines were made: the classic layout, or typeset.
    TypesetLayout Typeset;
    // The path the text was read from.
    std::string FileName;

    // The number of display lines, as the line table holds them.
    std::int32_t LineCount() const noexcept { return LineTable.count(); }

    // The text shown as bytes; empty without a text.
    std::string_view textShown() const noexcept {
        return TextBuffer ? std::string_view(reinterpret_cast<const char*>(TextBuffer.get()),
                                             static_cast<std::size_t>(TextSize))
                          : std::string_view();
    }

    // Whether the text shown was made from the file's bytes in another
    // encoding.
    bool converted() const noexcept { return AsRead != nullptr || AsReadSize > 0; }
    // Whether the file's bytes as read are held: always but for a converted
    // text opened in parts.
    bool holdsBytesAsRead() const noexcept { return AsRead != nullptr || AsReadSize == 0; }
    // How many bytes the file gave.
    std::int64_t sizeAsRead() const noexcept { return converted() ? AsReadSize : TextSize; }

    // The file's bytes as read: AsRead after a conversion, else the text
    // shown itself; none when they are not held (holdsBytesAsRead).
    std::span<const std::uint8_t> bytesAsRead() const noexcept {
        if (!holdsBytesAsRead()) {
            return {};
        }
        return AsRead ? std::span<const std::uint8_t>(AsRead.get(),
                                                      static_cast<std::size_t>(AsReadSize))
                      : std::span<const std::uint8_t>(TextBuffer.get(),
                                                      static_cast<std::size_t>(TextSize));
    }
    // Shares `other`'s bytes as read, and shows them as read until they are
    // converted; no line table yet.
    void takeBytesAsReadOf(const Document& other) {
        discardLines();
        TextBuffer = other.AsRead ? other.AsRead : other.TextBuffer;
        TextSize = other.AsRead ? other.AsReadSize : other.TextSize;
        AsRead.reset();
        AsReadSize = 0;
        OwnCharacters.reset();
        FileName = other.FileName;
    }

    // Takes the text of `part`, the same text grown by a part (or, when it
    // `replaces` the text, made again whole), and appends the `lines` laid
    // out since the part before. Returns whether the characters of the
    // text's own grew.
    bool join(Document&& part, std::span<const std::int32_t> lines, bool replaces) {
        if (replaces) {
            discardLines();
        }
        TextBuffer = std::move(part.TextBuffer);
        TextSize = part.TextSize;
        AsRead = std::move(part.AsRead);
        AsReadSize = part.AsReadSize;
        const bool ownGrew = part.OwnCharacters != OwnCharacters;
        OwnCharacters = std::move(part.OwnCharacters);
        Typeset = part.Typeset;
        LineTable.appendRun(lines.data(), lines.size());
        return ownGrew;
    }

    // Discards the line table: every line start and the table itself.
    void discardLines() noexcept {
        LineTable.clear();
        Typeset = {};
    }
    // Releases the text and the bytes as read.
    void discardText() noexcept {
        TextBuffer.reset();
        TextSize = 0;
        AsRead.reset();
        AsReadSize = 0;
        OwnCharacters.reset();
    }
};

} // namespace tessavue
