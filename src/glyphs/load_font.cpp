// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/run_time_error.h"
#include "files/file_error.h"
#include "files/read_only_file.h"
#include "glyphs/fonts.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace tessavue {
namespace {

using files::ReadOnlyFile;
using files::throwFileError;

// Size in bytes of a whole glyph file of `size` pixels. At 16 pixels a record is 32 bytes, so 7426
// records make 237632.
std::size_t fontBytes(int size) {
    return static_cast<std::size_t>(GlyphTable::GlyphCount) *
           static_cast<std::size_t>(GlyphRecordBytes(size));
}

// The Unicode file is read a block of this many records at a time.
constexpr int BlockRecords = 256;
// The division must come out even: codes in a leftover part block would have no entry in `blocks`.
constexpr int Blocks = UnicodeGlyphCount / BlockRecords;

// Copies one record out of a larger buffer. `record` must have GlyphRecordBytes(size) readable
// bytes, and `size` may not exceed MaxGlyphSize, the most that a Glyph has room for.
Glyph glyphOfRecord(const std::uint8_t* record, int size) {
    Glyph glyph(size);
    std::memcpy(glyph.data(), record, static_cast<std::size_t>(glyph.byteCount()));
    return glyph;
}

} // namespace

// What copies of one UnicodeGlyphs share: the open file and the blocks read.
struct UnicodeGlyphs::State {
    int size = BaseGlyphSize;
    // Null for a set made from a list of glyphs, whose blocks are all filled at construction.
    std::unique_ptr<ReadOnlyFile> file;
    // Guards `blocks`, which even const lookups fill, because copies of one set share this state.
    std::mutex reading;
    // Block b's records, once read (empty before; blank when unreadable).
    std::vector<std::vector<std::uint8_t>> blocks = std::vector<std::vector<std::uint8_t>>(Blocks);

    // The caller holds `reading`. The reference stays good after later calls, since `blocks` keeps
    // its length and a filled block is not filled again.
    const std::vector<std::uint8_t>& block(int b) {
        std::vector<std::uint8_t>& records = blocks[static_cast<std::size_t>(b)];
        if (records.empty()) {
            const std::size_t bytes = static_cast<std::size_t>(BlockRecords) *
                                      static_cast<std::size_t>(GlyphRecordBytes(size));
            // Zeros go in before the read, so the block counts as read from here on: bytes that
            // the read does not deliver stay blank and are not asked for again.
            records.assign(bytes, 0);
            if (file) {
                // A file cut short since it was opened leaves the rest blank.
                file->readAt(static_cast<std::int64_t>(b) * static_cast<std::int64_t>(bytes),
                             records.data(), bytes);
            }
        }
        return records;
    }
};

// Builds the set in memory with every block filled, so no lookup needs a file. The first glyph's
// side is taken for all. An empty list leaves the state null.
UnicodeGlyphs::UnicodeGlyphs(std::vector<Glyph> glyphs) {
    if (glyphs.empty()) {
        return;
    }
    state_ = std::make_shared<State>();
    state_->size = glyphs.front().side();
    const auto recordBytes = static_cast<std::size_t>(GlyphRecordBytes(state_->size));
    // A short list is padded with blank glyphs and a long one cut, so the loops below can index
    // every record.
    glyphs.resize(static_cast<std::size_t>(UnicodeGlyphCount), Glyph(state_->size));
    for (int b = 0; b < Blocks; ++b) {
        std::vector<std::uint8_t>& records = state_->blocks[static_cast<std::size_t>(b)];
        records.resize(BlockRecords * recordBytes);
        for (int i = 0; i < BlockRecords; ++i) {
            std::memcpy(records.data() + static_cast<std::size_t>(i) * recordBytes,
                        glyphs[static_cast<std::size_t>(b * BlockRecords + i)].data(), recordBytes);
        }
    }
}

int UnicodeGlyphs::side() const {
    return state_ ? state_->size : BaseGlyphSize;
}

// A code past the end, or a set without state, gives a blank glyph. Otherwise the code splits into
// block and record: 0xFE35 is record 53 of block 254, at byte 1696 of that block for 16 pixels.
Glyph UnicodeGlyphs::operator[](std::size_t code) const {
    if (!state_ || code >= size()) {
        return Glyph(side());
    }
    // Held until the record is copied into the returned glyph, as another thread may be filling
    // blocks.
    const std::lock_guard lock(state_->reading);
    const auto& records = state_->block(static_cast<int>(code / BlockRecords));
    const auto recordBytes = static_cast<std::size_t>(GlyphRecordBytes(state_->size));
    return glyphOfRecord(records.data() + (code % BlockRecords) * recordBytes, state_->size);
}

// Reads no records yet, only checks the file; block() fetches them on first use. A missing,
// unopenable or wrongly sized file gives an empty set, not an error.
UnicodeGlyphs LoadUnicodeGlyphs(const FontFiles& fonts, int size) {
    if (!fonts.at(size).unicode) {
        return {};
    }
    auto state = std::make_shared<UnicodeGlyphs::State>();
    state->size = size;
    try {
        state->file =
            std::make_unique<ReadOnlyFile>(fonts.FontDir + GlyphFileName(UnicodeFontFile, size));
        const auto expected = static_cast<std::int64_t>(UnicodeGlyphCount) * GlyphRecordBytes(size);
        // Only the exact size will do, because block() works out offsets from the record size
        // alone.
        if (state->file->regularFileSize() != expected) {
            return {};
        }
    } catch (const RunTimeError&) {
        return {};
    }
    return UnicodeGlyphs(std::move(state));
}

// `unicode` should be of the table's size, as its glyphs go in unscaled. They become the pairs'
// own glyphs because GlyphIndex shares numbers here: A8 A1 and B0 A1 both give 659, so overwriting
// that glyph would change both.
void DrawOwnRows(GlyphTable& table, const UnicodeGlyphs& unicode,
                 char32_t (*codePointOf)(std::uint8_t first, std::uint8_t second)) {
    if (unicode.empty()) {
        return;
    }
    for (const std::uint8_t first : {std::uint8_t{0xA8}, std::uint8_t{0xA9}}) {
        for (int second = 0xA1; second <= 0xFE; ++second) {
            const char32_t code = codePointOf(first, static_cast<std::uint8_t>(second));
            // A code point of 0 leaves the pair with the glyph it had.
            if (code != 0 && code < unicode.size()) {
                table.drawPairWith(first, static_cast<std::uint8_t>(second), unicode[code]);
            }
        }
    }
}

// Replaces glyphs 1 to GlyphCount and leaves those set by drawPairWith alone. It can throw after
// replacing some: the complete records of a short file are kept.
void LoadFont(const FontFiles& fonts, bool FontSimp, GlyphTable& table) {
    const int size = table.side();
    const ReadOnlyFile file(FontPath(fonts, FontSimp, size));
    file.regularFileSize(); // a FIFO, device or folder is refused
    // Read into a staging block first: a record that is only partly there
    // must not damage the glyph it would have replaced. Exactly 7426
    // records are asked for, so nothing after them is ever read.
    const std::size_t bytes = fontBytes(size);
    const auto staging = std::make_unique<std::uint8_t[]>(bytes);
    const auto read = file.readUpTo(staging.get(), bytes);
    const auto recordBytes = static_cast<std::size_t>(GlyphRecordBytes(size));
    // Rounds down to whole records: 1000 bytes at 16 pixels give 31, so glyphs 1 to 31 are
    // replaced and the 8 bytes left over are dropped.
    const std::size_t fullRecords = read.bytes / recordBytes;
    for (std::size_t k = 0; k < fullRecords; ++k) {
        table.glyph(static_cast<int>(k + 1)) = glyphOfRecord(staging.get() + k * recordBytes, size);
    }
    // Checked before the length, since a failed read usually comes up short too and its own error
    // tells more.
    if (read.error != 0) {
        throwFileError(read.error);
    }
    if (read.bytes < bytes) {
        throw RunTimeError(errors::ReadBeyondEnd);
    }
}

} // namespace tessavue
