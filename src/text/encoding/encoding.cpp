// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/encoding.h"

#include "base/ascii_case.h"

#include <algorithm>
#include <vector>

namespace tessavue::encoding {
namespace {

// Keeps what is known of each encoding as one row of a constant table and answers every question
// by walking the rows from the top. factsOf() finds a row by its enumerator and encodingName()
// reads the name from it, while parseEncoding() goes the other way, from a name or alias to the
// enumerator. The order of the rows shows outside: Encodings() hands out the table itself, and
// acceptedNames() lists names in the same order.
constexpr EncodingFacts Facts[] = {
    {Encoding::GB2312,
     "GB2312",
     nullptr,
     nullptr,
     nullptr,
     1,
     "GB2312 (bytes as they are)",
     "encodingGB2312",
     {"GB2312"}},
    {Encoding::Auto,
     "Auto",
     nullptr,
     nullptr,
     nullptr,
     1,
     "Detect Automatically",
     "encodingAuto",
     {}},
    {Encoding::GB18030,
     "GB18030",
     "GBK",
     "GB18030",
     nullptr,
     1,
     "GB18030 / GBK",
     "encodingGB18030",
     {"GB18030", "GBK"}},
    {Encoding::Utf8, "UTF-8", nullptr, "UTF-8", nullptr, 1, "UTF-8", "encodingUTF8", {"UTF-8"}},
    {Encoding::Utf16,
     "UTF-16",
     nullptr,
     "UTF-16LE",
     "UTF-16BE",
     2,
     "UTF-16",
     "encodingUTF16",
     {"UTF-16", "UTF-16LE", "UTF-16BE"}},
    {Encoding::Utf32,
     "UTF-32",
     nullptr,
     "UTF-32LE",
     "UTF-32BE",
     4,
     "UTF-32",
     "encodingUTF32",
     {"UTF-32", "UTF-32LE", "UTF-32BE"}},
    // Big5 with the Hong Kong additions, which the files in it often use.
    {Encoding::Big5, "Big5", nullptr, "BIG5-HKSCS", nullptr, 1, "Big5", "encodingBig5", {"BIG5"}},
};

} // namespace

std::span<const EncodingFacts> Encodings() {
    return Facts;
}

const EncodingFacts& factsOf(Encoding encoding) {
    for (const EncodingFacts& facts : Facts) {
        if (facts.encoding == encoding) {
            return facts;
        }
    }
    // A value without a row gets the facts of GB2312, so that row has to stay first.
    return Facts[0];
}

std::optional<Encoding> parseEncoding(std::string_view name) {
    for (const EncodingFacts& facts : Facts) {
        if (SameIgnoringCase(name, facts.name) ||
            (facts.alias != nullptr && SameIgnoringCase(name, facts.alias))) {
            return facts.encoding;
        }
    }
    return std::nullopt;
}

const char* encodingName(Encoding encoding) {
    return factsOf(encoding).name;
}

std::string acceptedNames() {
    std::vector<std::string> names;
    for (const EncodingFacts& facts : Facts) {
        names.emplace_back(facts.name);
        if (facts.alias != nullptr) {
            names.emplace_back(facts.alias);
        }
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With the eight names of this table, i = 0 gets no separator, 1 to 6 get a comma and 7
        // gets " or ", since 7 + 1 == 8.
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return list;
}

} // namespace tessavue::encoding
