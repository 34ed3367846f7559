// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/ini_text.h"

#include "base/ascii_case.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniText::IniText(std::string_view bytes)
    : bytes_(bytes.starts_with(Utf8Mark) ? bytes.substr(Utf8Mark.size()) : bytes),
      byteOrderMark_(bytes.starts_with(Utf8Mark)) {
    // New lines end as the first line that has a line end.
    const std::size_t end = bytes_.find_first_of("\r\n");
    if (end != std::string::npos) {
        lineEnd_ = bytes_[end] == '\n'                                  ? "\n"
                   : end + 1 < bytes_.size() && bytes_[end + 1] == '\n' ? "\r\n"
                                                                        : "\r";
    }
}

std::string IniText::bytes() const {
    if (!byteOrderMark_) {
        return bytes_;
    }
    std::string marked(Utf8Mark);
    return marked.append(bytes_);
}

IniText::Line IniText::lineAt(std::size_t start) const {
    // The next LF by memchr, then a CR before it: find_first_of would test
    // each byte with a call of its own.
    const char* begin = bytes_.data() + start;
    const std::size_t left = bytes_.size() - start;
    const void* lf = std::memchr(begin, '\n', left);
    const std::size_t toLf = lf != nullptr ? static_cast<const char*>(lf) - begin : left;
    const void* cr = std::memchr(begin, '\r', toLf);
    const std::size_t stop = start + (cr != nullptr ? static_cast<const char*>(cr) - begin : toLf);
    std::size_t next = stop;
    if (next < bytes_.size()) {
        next +=
            bytes_[next] == '\r' && next + 1 < bytes_.size() && bytes_[next + 1] == '\n' ? 2 : 1;
    }
    return Line{start, stop, next};
}

std::string_view IniText::textOf(const Line& line) const {
    return std::string_view(bytes_).substr(line.start, line.textEnd - line.start);
}

std::optional<IniText::Section> IniText::findSection(std::string_view section) const {
    const std::string_view wanted = trimmed(section);
    for (std::size_t at = 0; at < bytes_.size();) {
        const Line line = lineAt(at);
        at = line.next;
        const auto name = sectionName(textOf(line));
        if (!name || !SameIgnoringCase(*name, wanted)) {
            continue;
        }
        std::size_t end = line.next;
        while (end < bytes_.size()) {
            const Line inside = lineAt(end);
            if (sectionName(textOf(inside))) {
                break;
            }
            end = inside.next;
        }
        return Section{line, end};
    }
    return std::nullopt;
}

std::optional<IniText::Line> IniText::findKey(const Section& range, std::string_view key) const {
    const std::string_view wanted = trimmed(key);
    for (std::size_t at = range.header.next; at < range.end;) {
        const Line line = lineAt(at);
        at = line.next;
        const auto part = keyPart(textOf(line));
        if (part && SameIgnoringCase(trimmed(*part), wanted)) {
            return line;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const auto range = findSection(section);
    if (!range) {
        return std::nullopt;
    }
    const auto line = findKey(*range, key);
    if (!line) {
        return std::nullopt;
    }
    const std::string_view text = textOf(*line);
    return std::string(unquoted(trimmed(text.substr(text.find('=') + 1))));
}

std::vector<std::pair<std::string_view, std::string_view>>
IniText::entries(std::string_view section) const {
    std::vector<std::pair<std::string_view, std::string_view>> all;
    const auto range = findSection(section);
    if (!range) {
        return all;
    }
    for (std::size_t at = range->header.next; at < range->end;) {
        const Line line = lineAt(at);
        at = line.next;
        const std::string_view text = textOf(line);
        if (const auto part = keyPart(text)) {
            all.emplace_back(trimmed(*part), unquoted(trimmed(text.substr(text.find('=') + 1))));
        }
    }
    return firstOfEachName(std::move(all));
}

std::vector<std::pair<std::string_view, std::string_view>>
IniText::firstOfEachName(std::vector<std::pair<std::string_view, std::string_view>> all) {
    // Names that match in any case are told by sorting the keys' hashes: a
    // long section costs a sort, not a walk of the keys before each key nor
    // a look-up in a table larger than the caches.
    struct Hashed {
        std::uint64_t hash;
        std::size_t index;
    };
    std::vector<Hashed> hashed(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::uint64_t h = 14695981039346656037ULL;
        for (const char c : all[i].first) {
            h = (h ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ULL;
        }
        hashed[i] = {h, i};
    }
    std::sort(hashed.begin(), hashed.end(), [](const Hashed& a, const Hashed& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    });
    std::vector<bool> later(all.size());
    for (std::size_t run = 0; run < hashed.size();) {
        std::size_t end = run + 1;
        while (end < hashed.size() && hashed[end].hash == hashed[run].hash) {
            ++end;
        }
        for (std::size_t j = run + 1; j < end; ++j) {
            for (std::size_t k = run; k < j; ++k) {
                if (!later[hashed[k].index] &&
                    SameIgnoringCase(all[hashed[k].index].first, all[hashed[j].index].first)) {
                    later[hashed[j].index] = true;
                    break;
                }
            }
        }
        run = end;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!later[i]) {
            all[kept++] = all[i];
        }
    }
    all.resize(kept);
    return all;
}

bool IniText::canHold(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
}

std::string IniText::readingBackAs(std::string_view value) {
    if (unquoted(trimmed(value)) == value) {
        return std::string(value);
    }
    return "\"" + std::string(value) + "\"";
}

void IniText::removeKeys(std::string_view section) {
    removeKeys(section, [](std::string_view) { return true; });
}

void IniText::removeKeys(std::string_view section,
                         const std::function<bool(std::string_view key)>& which) {
    const auto range = findSection(section);
    if (!range) {
        return;
    }
    // The text made again in one pass: erasing line by line would move the
    // rest of the text once for every key.
    std::string kept(bytes_, 0, range->header.next);
    for (std::size_t at = range->header.next; at < range->end;) {
        const Line line = lineAt(at);
        at = line.next;
        const auto key = keyPart(textOf(line));
        if (!key || !which(trimmed(*key))) {
            kept.append(bytes_, line.start, line.next - line.start);
        }
    }
    kept.append(bytes_, range->end, std::string::npos);
    bytes_ = std::move(kept);
}

void IniText::insertLine(std::size_t at, std::string_view text) {
    // The line before gets a line end if it was the text's unterminated last.
    std::string before;
    if (at > 0 && at == bytes_.size() && bytes_.back() != '\n' && bytes_.back() != '\r') {
        before = lineEnd_;
    }
    // A lone CR followed by an empty LF line would read back as one CRLF:
    // such a pair around the new line becomes CR, then CRLF. A line start
    // right after a CR always follows a lone CR, and an LF at a line start
    // is always an empty LF line.
    const bool afterLoneCr = before.empty() ? at > 0 && bytes_[at - 1] == '\r' : before == "\r";
    std::string end = lineEnd_;
    if (at < bytes_.size() && end == "\r" && bytes_[at] == '\n') {
        end = "\r\n";
    }
    if (afterLoneCr && text.empty() && end == "\n") {
        end = "\r\n";
    }
    bytes_.insert(at, before + std::string(text) + end);
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    putValue(section, key, value, true);
}

void IniText::appendValue(std::string_view section, std::string_view key, std::string_view value) {
    putValue(section, key, value, false);
}

void IniText::putValue(std::string_view section, std::string_view key, std::string_view value,
                       bool inPlace) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    const auto range = findSection(section);
    if (!range) {
        // A blank line keeps the new section apart from what goes before.
        std::optional<Line> last;
        for (std::size_t at = 0; at < bytes_.size(); at = last->next) {
            last = lineAt(at);
        }
        if (last && !trimmed(textOf(*last)).empty()) {
            insertLine(bytes_.size(), "");
        }
        std::string header(1, '[');
        header.append(section).append(1, ']');
        insertLine(bytes_.size(), header);
        insertLine(bytes_.size(), entry);
        return;
    }
    if (const auto line = inPlace ? findKey(*range, key) : std::nullopt) {
        // Keep the key as written and the blanks after "=".
        std::size_t valueStart = line->start + textOf(*line).find('=') + 1;
        while (valueStart < line->textEnd && isBlank(bytes_[valueStart])) {
            ++valueStart;
        }
        bytes_.replace(valueStart, line->textEnd - valueStart, value);
        return;
    }
    // After the section's last line that holds something: blank lines and
    // comments at its end lead into the next section.
    std::size_t after = range->header.next;
    for (std::size_t at = range->header.next; at < range->end;) {
        const Line line = lineAt(at);
        at = line.next;
        const std::string_view text = textOf(line);
        if (!trimmed(text).empty() && !isComment(text)) {
            after = line.next;
        }
    }
    insertLine(after, entry);
}

} // namespace tessavue
