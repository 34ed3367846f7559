// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessavue {

// A profile of "[section]" and "key=value" lines, held as its bytes so that a
// write changes only the values it sets: every other line, comment and line
// end stays exactly as it was read. Written here for the profile's own rules:
// lines, comments and key order kept byte for byte, and the first of
// duplicate sections and keys taken.
//
// Reading: section and key names match case-insensitively after trimming
// blanks, and the first matching section and the first matching key in it
// win. Lines starting with ";" are comments; lines without "=" never match.
// LF, CRLF and CR all end a line. A UTF-8 byte order mark at the start, as
// some editors save one, is no part of the first line and is kept.
class IniText {
public:
    explicit IniText(std::string_view bytes = {});

    // The value of `key` in `section`, trimmed, with one pair of surrounding
    // quotes removed; nothing when the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key in place; a new key goes at the
    // end of its section, a new section at the end of the text. New lines end
    // as the text's first line does (LF for a text without line ends).
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // A new key line at the end of `section`, even where a key spelled
    // alike (names match case-insensitively) is there already: for keys
    // that are file names, where case tells two files apart.
    void appendValue(std::string_view section, std::string_view key, std::string_view value);

    // Every key of `section` with its value, in the order of the text; of
    // keys spelled alike, the first. The views point into this text and
    // hold until it next changes: a long section costs no string a key.
    std::vector<std::pair<std::string_view, std::string_view>>
    entries(std::string_view section) const;

    // Removes every key line of `section`, keeping its header, comments and
    // blank lines.
    void removeKeys(std::string_view section);
    // Removes the key lines of `section` whose key, trimmed and as written,
    // `which` names.
    void removeKeys(std::string_view section,
                    const std::function<bool(std::string_view key)>& which);

    std::string bytes() const;

    // Whether `value` can be a value at all: a line break would end its line
    // and begin another, which could be a section or a key of its own.
    static bool canHold(std::string_view value);
    // `value` as it is to be written so that value() reads it back exactly:
    // in double quotes where trimming or taking off quotes would change it.
    static std::string readingBackAs(std::string_view value);

private:
    void putValue(std::string_view section, std::string_view key, std::string_view value,
                  bool inPlace);
    // A line of the text by byte offsets: its text from `start` to
    // `textEnd`, its line end ("\n", "\r\n", "\r" or none) up to `next`.
    struct Line {
        std::size_t start;
        std::size_t textEnd;
        std::size_t next;
    };
    struct Section {
        Line header;     // the "[section]" line
        std::size_t end; // where the next section's header starts, or the text's end
    };

    // Of keys spelled alike, the first; the order kept.
    static std::vector<std::pair<std::string_view, std::string_view>>
    firstOfEachName(std::vector<std::pair<std::string_view, std::string_view>> all);
    // The line starting at `start`, which lies before the text's end.
    Line lineAt(std::size_t start) const;
    std::string_view textOf(const Line& line) const;
    std::optional<Section> findSection(std::string_view section) const;
    std::optional<Line> findKey(const Section& range, std::string_view key) const;
    // Inserts a line of `text` at byte offset `at`, a line start or the end.
    void insertLine(std::size_t at, std::string_view text);

    // Only the bytes are kept, never a record per line: a profile of
    // millions of empty lines must cost no more memory than its size.
    std::string bytes_;
    std::string lineEnd_ = "\n";
    bool byteOrderMark_ = false;

    static constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
};

} // namespace tessavue
