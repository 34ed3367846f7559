#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessavue {

// A profile of "[section]" and "key=value" lines, held line by line so that a
// write changes only the values it sets: every other line, comment and line
// end stays exactly as it was read. Written by hand because no library on the
// system reads and writes such files with these rules (Qt's QSettings sorts
// keys, drops comments and takes the last of duplicate keys).
//
// Reading: section and key names match case-insensitively after trimming
// blanks, and the first matching section and the first matching key in it
// win. Lines starting with ";" are comments; lines without "=" never match.
// LF, CRLF and CR all end a line.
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

    std::string bytes() const;

  private:
    struct Line {
        std::string text;
        std::string end; // "\n", "\r\n", "\r", or "" for a last line without one
    };
    struct Range {
        std::size_t header; // index of the "[section]" line
        std::size_t end;    // one past the section's last line
    };

    std::optional<Range> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Range& range, std::string_view key) const;
    void insertLine(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::string lineEnd_ = "\n";
};

} // namespace tessavue
