// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/conversion_tables.h"

#include "text/encoding/detect.h"
#include "text/encoding/encoding.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/iconv_decoder.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/simplified_form.h"

#include <cstdint>
#include <vector>

namespace tessavue::encoding {

void LoadConversionTables() {
    try {
        Gb2312Table::instance();
        OwnPairIndices();
        simplifiedPairOf(U'丂');
        const IconvDecoder decoder(factsOf(Encoding::GB18030).iconvName,
                                   encodingName(Encoding::GB18030), 1);
        // A few thousand of GB2312's characters, as a novel's beginning
        // shows the detector its pairs.
        std::vector<std::uint8_t> pairs;
        for (int i = 0; i < 4000; ++i) {
            pairs.push_back(static_cast<std::uint8_t>(0xB0 + i / 94 % 0x28));
            pairs.push_back(static_cast<std::uint8_t>(0xA1 + i % 94));
        }
        askDetector(pairs);
    } catch (...) {
        // The open meets the same failure, and tells it.
    }
}

} // namespace tessavue::encoding
