// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/encoding/text_encoding.h"
#include "text/text_buffer.h"
#include "text/typesetting.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessavue::encoding {

// What has come of a text opened in parts since the part before: the
// window shows it at once and adds each next part to it.
struct ArrivedPart {
    // The text so far, without lines: its TextBuffer is the room of the
    // text shown, of which TextSize bytes are final (the room stays where it
    // is, but for a part that `replaces` the text); a converted text's
    // AsRead holds AsReadSize bytes read so far, and OwnCharacters every
    // character kept with a pair of its own so far. It joins the text shown
    // by Document::join.
    Document text;
    // The starts of the lines laid out since the part before.
    std::vector<std::int32_t> lines;
    // How the text came to be GB2312, counted so far.
    TextEncoding how;
    // The last part: the text is whole, laid out to its end.
    bool whole = false;
    // The text turned out to be in another encoding than its beginning
    // said: this part is the whole text again, its lines from the first.
    bool replaces = false;
};

// A text file opened for the viewer without the line limit, read, made
// GB2312 and laid out a part at a time, on whatever thread calls next(): the
// first part a page and more, so that it can be shown long before the rest
// has come, the others larger. Together the parts are exactly the text that
// LoadTextFile, ConvertText (the viewer's, keeping its own characters) and
// sort_lines make of the whole file, cut and reported alike.
class TextInParts {
public:
    // The room a converted text is given beyond twice the file's size at
    // open, for a file that grows as it is read; past it the text moves to
    // a room twice as large.
    static constexpr std::int64_t SpareRoom = 64 * 1024 * 1024;

    // Opens the file and makes room for it; raises as LoadTextFile does.
    // `largest` and `spare` are less but for the tests.
    TextInParts(const std::string& path, Encoding choice, std::int16_t NumC_Line,
                const MemoryProbe& availableMemory = systemAvailableMemory,
                std::int64_t largest = LargestTextSize, std::int64_t spare = SpareRoom);
    ~TextInParts();
    TextInParts(const TextInParts&) = delete;
    TextInParts& operator=(const TextInParts&) = delete;

    // The lines are typeset as `how` says (TypesetLines), from the first
    // part; before it, and by default, laid out as sort_lines does.
    void typesetWith(const Typesetting& how);

    // What next() raises when `cancel` (given to cancelWhen) is set between
    // the pieces a part is read in.
    struct Cancelled {};
    // Reads stop, a piece of ReadPiece bytes at the most later, once
    // `cancel` is set: closing the window or opening another text does not
    // wait for a part of many megabytes read slowly.
    static constexpr std::int64_t ReadPiece = 1024 * 1024;
    void cancelWhen(const std::atomic<bool>& cancel);

    // Reads, converts and lays out the next part. Raises RunTimeError when
    // a read fails; the text then ends where the parts before it did.
    ArrivedPart next();
    bool whole() const { return whole_; }
    // Whether the file was cut to fit, as LoadTextFile reports it; final
    // once whole().
    const LoadReport& report() const;
    // The most bytes the text shown can come to, for room made ahead.
    std::int64_t mostTextSize() const;
    // The part the text ends with when a read fails: the lines of what
    // came, laid out to its end as a text of that length.
    ArrivedPart endAfterFailure();

private:
    struct Making;
    ArrivedPart part(std::vector<std::int32_t> lines, bool whole);
    void decideEncoding();
    void convertArrived(bool whole);
    // Reads the next part's bytes; false once whole.
    bool readPart();
    // Reads up to `most` more bytes a piece at a time; false once whole.
    bool readPiecewise(std::int64_t most);
    // Moves bytes made into the text's room, cut where the text may end.
    void takeMade(std::string& made);
    // Where `total` bytes made go in the text's room; null where they would
    // reach past the most a text may hold.
    std::uint8_t* roomFor(std::size_t total);
    // The room grown by `count` bytes, moved to a larger one where it must be.
    std::uint8_t* extendRoom(std::size_t count);
    void moveToLargerRoom(std::size_t needed);
    void checkPurity(bool whole);
    ArrivedPart convertAgain(Encoding told);

    std::unique_ptr<Making> making_;
    bool whole_ = false;
};

} // namespace tessavue::encoding
