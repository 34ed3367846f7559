// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/document.h"
#include "text/encoding/text_encoding.h"
#include "text/encoding/text_in_parts.h"
#include "text/text_buffer.h"
#include "text/typesetting.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TextArrival;

// The text the page shows: the document with its layout, how its bytes
// became GB2312, and, for a text opened in parts, the rest of it while it
// still comes. It is the only writer of that document: a new text replaces
// it whole, and each part of a text opened in parts joins it through
// Document::join.
class ShownText {
public:
    ShownText();
    ~ShownText();
    ShownText(const ShownText&) = delete;
    ShownText& operator=(const ShownText&) = delete;

    const tessavue::Document& document() const { return doc_; }
    const tessavue::encoding::TextEncoding& encoding() const { return how_; }
    // The rest of a text opened in parts, while it is still coming.
    TextArrival* arrival() const { return arrival_.get(); }
    bool arriving() const { return arrival_ != nullptr; }
    // The text's file as an absolute path: the key of its places in the
    // profile.
    std::string filePath() const;

    // Holds `next`, made from its bytes as `how` says, in place of the text
    // held, which goes with the rest of it if that was still coming. Not
    // laid out yet.
    void hold(tessavue::Document next, const tessavue::encoding::TextEncoding& how);
    // Holds the first part of the text read from `path` in `parts`, laid
    // out without the line limit. Returns the file's report when that part
    // is the whole text; else the rest comes through arrival().
    std::optional<tessavue::LoadReport>
    beginParts(const std::string& path, std::unique_ptr<tessavue::encoding::TextInParts> parts,
               tessavue::encoding::ArrivedPart first);

    // What joining a part changed.
    struct Joined {
        // The text was made again in another encoding, its lines from the
        // first.
        bool remade = false;
        // It holds characters of its own it did not have before.
        bool ownGrew = false;
    };
    Joined join(tessavue::encoding::ArrivedPart& part);
    // The last part has come: the arrival ends, and its report is final.
    tessavue::LoadReport endArrival();

    // Lays the text out `NumC_Line` bytes wide, typeset as `how` says, in
    // the classic table when `limited`, on the busy worker; the rest of a
    // text still coming is waited for by the caller.
    void layOut(std::int16_t NumC_Line, const tessavue::Typesetting& how, bool limited);
    // Releases the text, its lines and the rest of it.
    void release();

    // Whether the file's size or modification time is not what it was when
    // the text opened in parts began to be read: a text that is read again
    // (another encoding) is then not the text shown.
    bool fileChangedSinceRead() const;

private:
    tessavue::Document doc_;
    tessavue::encoding::TextEncoding how_;
    // The file as it was when its parts began to be read.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const std::string& path);
    std::optional<FileStamp> stamp_;
    // Last: it goes first, its thread stopped before the text it makes.
    std::unique_ptr<TextArrival> arrival_;
};
