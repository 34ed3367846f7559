// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out arbitrary bytes at an arbitrary width, compares the line starts
// with the step-by-step layout of the tests, and checks what the rest of the
// viewer relies on: starts begin at 0, strictly increase, stay inside the
// text, and lines fit their width but for a pair and the text's last byte.
#include "base/run_time_error.h"
#include "text/document.h"
#include "text/layout.h"
#include "text/reference_layout.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    std::int16_t width = 0;
    std::memcpy(&width, data, sizeof width);
    data += 2;
    size -= 2;

    tessavue::Document doc;
    doc.TextSize = static_cast<std::int32_t>(size);
    doc.TextBuffer = std::make_unique<std::uint8_t[]>(size);
    std::memcpy(doc.TextBuffer.get(), data, size);
    const auto expected =
        tessavue::testing::referenceLayout(std::vector<std::uint8_t>(data, data + size), width);
    try {
        tessavue::sort_lines(doc, width);
    } catch (const tessavue::RunTimeError&) {
        if (doc.LineCount() != 0 || expected) {
            std::abort();
        }
        return 0;
    }
    if (!expected || static_cast<std::size_t>(doc.LineCount()) != expected->size()) {
        std::abort();
    }
    for (std::int32_t i = 0; i < doc.LineCount(); ++i) {
        const std::int32_t start = doc.LineTable.at(i);
        const std::int32_t end = i + 1 < doc.LineCount() ? doc.LineTable.at(i + 1) : doc.TextSize;
        if (start != (*expected)[static_cast<std::size_t>(i)]) {
            std::abort();
        }
        if ((i == 0 && start != 0) || start >= end || end > doc.TextSize) {
            std::abort();
        }
        if (i + 1 < doc.LineCount() && end - start > width + 1) {
            std::abort();
        }
        if (end - start > width + 2 && width > 0) {
            std::abort();
        }
    }
    return 0;
}
