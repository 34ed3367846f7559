// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_folder.h"

#include "text/line_list.h"

#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <system_error>

namespace tessavue::bench {

namespace fs = std::filesystem;

// Fills a new temporary folder with generated files and deletes the whole tree on destruction;
// write() resolves names against path_, so path_ is set first.
RunFolder::RunFolder() {
    std::string pattern = (fs::temp_directory_path() / "tessavue-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    std::string glyphs;
    for (int k = 0; k < 7426 * 32; ++k) {
        glyphs += static_cast<char>((k * 37) & 0xFF);
    }
    write("cclib.16", glyphs);
    write("cclibf.16", glyphs);
    // write() creates no folders, so this comes before the profile.
    fs::create_directory(path_ / "config");
    write("config/Tessavue.ini", "[Colours]\nForeColour0=32768\nBackColour0=16777215\n\n"
                                 "[Font]\nFontSimp=1\n\n[Page]\nNumC_Line=92\nLineGap=6\n");
    // A wall of two-byte characters, 46 to a display line: as many lines as
    // the table holds.
    std::string text;
    // Trail bytes run A1 to FE before the lead byte advances: i = 93 gives B0 FE, i = 94 gives B1
    // A1.
    for (int i = 0; i < LineList::MaxLines * 46; ++i) {
        text += static_cast<char>(0xB0 + (i / 94) % 0x47);
        text += static_cast<char>(0xA1 + i % 94);
    }
    write("largest.gb", text);
    textBytes_ = text.size();
}

RunFolder::~RunFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

void RunFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

} // namespace tessavue::bench
