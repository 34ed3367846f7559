// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/sentences.h"

#include "base/gb2312_bytes.h"
#include "text/typeset.h"
#include "text/typeset_marks.h"

namespace tessavue {
namespace {

// Cuts a text into stretches to be read aloud and tidies each for speech. NextSentence walks the
// document one character at a time through charAt, which decodes a byte or a pair into a Char, and
// stops at an ending mark, an unjoined line feed or the length limit. Positions are byte offsets
// and must fall on the start of a character, since a walk begun on a pair's second byte would
// misread what follows. SpokenForm works apart from this, on UTF-8.
struct Char {
    std::int32_t length = 1;
    std::uint8_t classes = typeset::NoClass;
    bool lf = false;
    bool pause = false;
};

Char charAt(const Document& doc, std::int32_t pos) {
    const std::uint8_t* text = doc.TextBuffer.get();
    const std::uint8_t b = text[pos];
    // A lead byte that is the text's last byte counts as a single character, so the trail is never
    // read past TextSize.
    if (!gb2312::leadsPair(b) || pos + 1 >= doc.TextSize) {
        const bool pause = b == ',' || b == ';';
        return {1, b == '\n' ? std::uint8_t{typeset::NoClass} : typeset::ClassOfByte(b), b == '\n',
                pause};
    }
    const std::uint8_t trail = text[pos + 1];
    // ，；：and 、
    const bool pause = (b == 0xA3 && (trail == 0xAC || trail == 0xBB || trail == 0xBA)) ||
                       (b == 0xA1 && trail == 0xA2);
    return {2, typeset::ClassOfPair(b, trail), false, pause};
}

bool blank(const Char& c) {
    return c.lf || (c.classes & typeset::Blank) != 0;
}

// A full stop ends a sentence only before a blank or a line end: not in
// 3.14 or a file's name.
bool endsHere(const Document& doc, std::int32_t pos, const Char& c) {
    if ((c.classes & typeset::EndsSentence) == 0) {
        return false;
    }
    // In "3.14" the dot is followed by '1', so it ends nothing; a dot that is the text's last byte
    // skips this test and ends the sentence.
    if (c.length == 1 && doc.TextBuffer[pos] == '.' && pos + 1 < doc.TextSize) {
        return blank(charAt(doc, pos + 1));
    }
    return true;
}

// After an ending mark: more of them (……, ！？) and the closing marks.
std::int32_t pastClosing(const Document& doc, std::int32_t pos) {
    // A '.' is taken here whatever follows it, because the sentence has already ended.
    while (pos < doc.TextSize) {
        const Char c = charAt(doc, pos);
        if ((c.classes & (typeset::EndsSentence | typeset::Closes)) == 0) {
            break;
        }
        pos += c.length;
    }
    return pos;
}

bool joined(const Document& doc, std::int32_t lf) {
    return doc.Typeset.options.joinLines && doc.Typeset.wrapWidth > 0 &&
           JoinedBreak(doc.TextBuffer.get(), doc.TextSize, lf, doc.Typeset.wrapWidth);
}

} // namespace

ByteRange NextSentence(const Document& doc, std::int32_t from) {
    if (!doc.TextBuffer || from < 0) {
        return {doc.TextSize, doc.TextSize};
    }
    std::int32_t begin = from;
    while (begin < doc.TextSize && blank(charAt(doc, begin))) {
        begin += charAt(doc, begin).length;
    }
    std::int32_t lastPause = -1;
    std::int32_t count = 0;
    for (std::int32_t pos = begin; pos < doc.TextSize;) {
        const Char c = charAt(doc, pos);
        // A joined line feed falls through: it has no class, so it ends nothing, and as a blank it
        // is not counted below.
        if (c.lf && !joined(doc, pos)) {
            return {begin, pos};
        }
        if (endsHere(doc, pos, c)) {
            return {begin, pastClosing(doc, pos + c.length)};
        }
        pos += c.length;
        if (c.pause) {
            lastPause = pos;
        }
        // pos is already past this character, so a pause on the 200th still counts. With the last
        // pause at the 150th the cut falls after that one; with none, lastPause is still -1 and
        // the cut falls here.
        if (!blank(c) && ++count >= LongestSentence) {
            return {begin, lastPause > begin ? lastPause : pos};
        }
    }
    // When only blanks were left, begin has reached TextSize and the range is empty.
    return {begin, doc.TextSize};
}

std::string SpokenForm(std::string_view utf8) {
    std::string spoken;
    spoken.reserve(utf8.size());
    // Dropping single bytes cannot damage a longer character, whose UTF-8 bytes are all 0x80 or
    // above.
    for (const char c : utf8) {
        if (c != '\r' && c != '\n' && c != '\t') {
            spoken += c;
        }
    }
    constexpr std::string_view Ideographic = "\xE3\x80\x80";
    while (!spoken.empty() && spoken.back() == ' ') {
        spoken.pop_back();
    }
    while (spoken.ends_with(Ideographic)) {
        spoken.resize(spoken.size() - Ideographic.size());
    }
    std::size_t start = 0;
    while (start < spoken.size()) {
        if (spoken[start] == ' ') {
            ++start;
        } else if (std::string_view(spoken).substr(start).starts_with(Ideographic)) {
            start += Ideographic.size();
        } else {
            break;
        }
    }
    return spoken.substr(start);
}

} // namespace tessavue
