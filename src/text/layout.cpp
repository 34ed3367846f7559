#include "text/layout.h"

namespace tessavue {
namespace {

// Bytes that may not be cut apart at the end of a full line: the letters and
// the six punctuation bytes between the capitals and the small letters.
constexpr bool isWordByte(std::uint8_t b) { return b >= 0x41 && b <= 0x7A; }

// One pass over the bytes. The pass ends as soon as pos reaches TextSize - 1,
// tested after every byte taken: the text's last byte is never examined.
void layOut(const std::uint8_t* text, std::int32_t size, std::int32_t width, LineList& table) {
    const std::int32_t last = size - 1;
    std::int32_t pos = 0;
    std::uint8_t b = 0; // the byte taken last
    while (pos < size) {
        table.append(pos);
        std::int32_t col = 0;
        std::int32_t breakCol = -1;
        for (;;) {
            if (col >= width) {
                // Full after a single-byte character: carry the cut word over
                // when the line holds a break point.
                if (isWordByte(b) && isWordByte(text[pos]) && breakCol > 0) {
                    pos -= col - breakCol;
                }
                break;
            }
            b = text[pos];
            ++pos;
            ++col;
            if (pos >= last) {
                return;
            }
            if (b >= 0x80) {
                // The next byte, whatever it is, completes the pair.
                ++pos;
                ++col;
                breakCol = col;
                if (pos >= last) {
                    return;
                }
                if (col >= width) {
                    break;
                }
            } else if (b == 0x20) {
                breakCol = col;
            } else if (b == 0x0A) {
                break;
            }
        }
    }
}

} // namespace

void sort_lines(Document& doc, std::int16_t NumC_Line) {
    doc.discardLines();
    try {
        layOut(doc.TextBuffer.get(), doc.TextSize, NumC_Line, doc.LineTable);
    } catch (...) {
        doc.discardLines();
        throw;
    }
    doc.LineCount = doc.LineTable.count();
}

} // namespace tessavue
