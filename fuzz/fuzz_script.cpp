// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes, held as read (GB2312, any pair) or converted from UTF-8,
// shown in each script: the form is as long as the text, a byte below 0x80
// and every character's start stay where they are, each pair of the form
// stands for a character (or is 〓), pieces on several threads and a
// window of lines make what one pass makes, and the text held is unchanged.
#include "base/gb2312_bytes.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/script_form.h"
#include "text/encoding/text_encoding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace tessavue;
using encoding::Script;

Document held(const std::uint8_t* data, std::size_t size, bool fromUtf8) {
    Document doc;
    doc.TextSize = static_cast<std::int32_t>(size);
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
    std::memcpy(doc.TextBuffer.get(), data, size);
    if (fromUtf8) {
        encoding::ConvertText(doc, encoding::Encoding::Utf8);
    }
    return doc;
}

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::string utf8Of(const encoding::ScriptForm& form, ByteRange range) {
    return encoding::Utf8OfText(form.shown, form.shown.textShown().substr(
                                                static_cast<std::size_t>(range.begin),
                                                static_cast<std::size_t>(range.end - range.begin)));
}

void checkForm(const Document& doc, const encoding::ScriptForm& form) {
    require(form.shown.TextSize == doc.TextSize && form.converted == ByteRange{0, doc.TextSize});
    const std::string_view text = doc.textShown();
    const std::string_view shown = form.shown.textShown();
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<std::uint8_t>(text[at]);
        const auto s = static_cast<std::uint8_t>(shown[at]);
        require(gb2312::leadsPair(b) == gb2312::leadsPair(s));
        if (!gb2312::leadsPair(b) || at + 1 == text.size()) {
            require(b == s);
            ++at;
            continue;
        }
        const auto second = static_cast<std::uint8_t>(shown[at + 1]);
        require(encoding::CharacterOfPair(form.shown, s, second) != 0 ||
                encoding::OwnPairIndex(s, second) < 0 || text.substr(at, 2) == shown.substr(at, 2));
        at += 2;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    const Script script = static_cast<Script>(1 + data[0] % 4);
    const Document doc = held(data + 1, size - 1, (data[0] & 0x80) != 0);
    const std::string before(doc.textShown());
    const encoding::ScriptForm whole = encoding::MakeScriptForm(doc, script, 1);
    checkForm(doc, whole);
    const encoding::ScriptForm pieces = encoding::MakeScriptForm(doc, script, 3, 7);
    require(utf8Of(pieces, {0, doc.TextSize}) == utf8Of(whole, {0, doc.TextSize}));
    const std::int32_t at = doc.TextSize == 0 ? 0 : data[0] % doc.TextSize;
    const encoding::ScriptForm window =
        encoding::MakeScriptWindow(doc, script, whole.written, at, at);
    require(window.converted.begin <= at && at <= window.converted.end);
    require(utf8Of(window, window.converted) == utf8Of(whole, window.converted));
    require(doc.textShown() == before);
    return 0;
}
