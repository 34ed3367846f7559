/*
 * Reads and edits INI text held as a list of lines, each with its own line end, so that whatever
 * an edit does not touch is written back byte for byte. The constructor splits the bytes, and
 * lookups scan the lines afresh on each call, first for the section, then for the key inside it.
 * Edits change one line or insert new ones through a single helper that keeps neighbouring line
 * ends from merging. Putting the lines together again gives the text to be saved.
 */
#include "profile/ini_text.h"

namespace tessavue {
namespace {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds ASCII letters only, whatever the locale; bytes of UTF-8 characters must match exactly.
constexpr char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowered(a[i]) != lowered(b[i])) {
            return false;
        }
    }
    return true;
}

bool isComment(std::string_view line) {
    const std::string_view text = trimmed(line);
    return !text.empty() && text.front() == ';';
}

// The name of a "[section]" line: up to the first "]", or to the line's end
// when it has none.
std::optional<std::string_view> sectionName(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    const std::string_view inside = text.substr(1);
    return trimmed(inside.substr(0, inside.find(']')));
}

// The part before the first "=" of a key line, untrimmed.
std::optional<std::string_view> keyPart(std::string_view line) {
    // A header is ruled out before "=" is looked for, so "[a=b]" is a section and never a key.
    if (isComment(line) || sectionName(line)) {
        return std::nullopt;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return line.substr(0, equals);
}

std::string_view unquoted(std::string_view value) {
    // Two characters at least, so a lone quote is not taken for both the opening and the closing
    // one. Only one matching pair is removed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniText::IniText(std::string_view bytes) {
    bool styleSeen = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = start;
        while (stop < bytes.size() && bytes[stop] != '\n' && bytes[stop] != '\r') {
            ++stop;
        }
        std::size_t next = stop;
        if (next < bytes.size()) {
            // CRLF is taken as one end of two bytes; a lone CR or LF is one byte. "a\r\nb" gives
            // "a" with CRLF and "b" with an empty end.
            next +=
                bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        }
        Line line{std::string(bytes.substr(start, stop - start)),
                  std::string(bytes.substr(stop, next - stop))};
        // The first line end met becomes the style for inserted lines, even if later lines differ.
        if (!styleSeen && !line.end.empty()) {
            lineEnd_ = line.end;
            styleSeen = true;
        }
        lines_.push_back(std::move(line));
        start = next;
    }
}

// The first section of that name wins; a later one with the same name is not searched. The range
// runs from the header up to, not including, the next header: "[A]", "x=1", "[B]" gives 0 and 2
// for A.
std::optional<IniText::Range> IniText::findSection(std::string_view section) const {
    const std::string_view wanted = trimmed(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].text);
        if (!name || !sameName(*name, wanted)) {
            continue;
        }
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end].text)) {
            ++end;
        }
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::findKey(const Range& range, std::string_view key) const {
    const std::string_view wanted = trimmed(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto part = keyPart(lines_[i].text);
        if (part && sameName(trimmed(*part), wanted)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const auto range = findSection(section);
    if (!range) {
        return std::nullopt;
    }
    const auto at = findKey(*range, key);
    if (!at) {
        return std::nullopt;
    }
    const std::string_view line = lines_[*at].text;
    // Blanks go before quotes, so blanks inside the quotes survive: `k = " a "` yields " a " with
    // both its spaces. The "=" is sure to be there, since findKey returns only lines that have
    // one.
    return std::string(unquoted(trimmed(line.substr(line.find('=') + 1))));
}

void IniText::insertLine(std::size_t at, std::string text) {
    // The line before gets a line end if it was the text's unterminated last.
    if (at > 0 && lines_[at - 1].end.empty()) {
        lines_[at - 1].end = lineEnd_;
    }
    // A lone CR followed by an empty LF line would read back as one CRLF:
    // such a pair around the new line becomes CR, then CRLF.
    const auto crThenEmptyLf = [](const std::string& crEnd, const Line& next) {
        return crEnd == "\r" && next.text.empty() && next.end == "\n";
    };
    std::string end = lineEnd_;
    if (at < lines_.size() && crThenEmptyLf(end, lines_[at])) {
        end = "\r\n";
    }
    // The same merging can happen on the other side, when the new line is itself empty and follows
    // one that ends in CR.
    if (at > 0 && crThenEmptyLf(lines_[at - 1].end, Line{text, end})) {
        end = "\r\n";
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::move(text), std::move(end)});
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    const auto range = findSection(section);
    if (!range) {
        // A blank line keeps the new section apart from what goes before.
        if (!lines_.empty() && !trimmed(lines_.back().text).empty()) {
            insertLine(lines_.size(), "");
        }
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), entry);
        return;
    }
    if (const auto at = findKey(*range, key)) {
        // Keep the key as written and the blanks after "=".
        std::string& text = lines_[*at].text;
        // Everything from the old value on is replaced, its quotes and trailing blanks included:
        // "Size =  12 " set to 14 becomes "Size =  14".
        std::size_t valueStart = text.find('=') + 1;
        while (valueStart < text.size() && isBlank(text[valueStart])) {
            ++valueStart;
        }
        text = text.substr(0, valueStart) + std::string(value);
        return;
    }
    // After the section's last line that holds something: blank lines and
    // comments at its end lead into the next section.
    std::size_t after = range->header + 1;
    // With "[A]", "a=1", a blank line, "; note" and "[B]", the entry goes in at index 2, right
    // below "a=1". A section with no such line gets it directly under its header.
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (!trimmed(lines_[i].text).empty() && !isComment(lines_[i].text)) {
            after = i + 1;
        }
    }
    insertLine(after, entry);
}

std::string IniText::bytes() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

} // namespace tessavue
