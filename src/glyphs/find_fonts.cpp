// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs/fonts.h"

#include <filesystem>
#include <system_error>

namespace tessavue {
namespace {

namespace fs = std::filesystem;

// A glyph file is a regular file; a folder of that name would only make the
// load fail later, so it does not count as present.
bool present(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

} // namespace

bool FindFonts(FontFiles& fonts, bool& FontSimp, const std::string& directory) {
    const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
    fonts.HaveSimplified = present(dir / SimplifiedFontFile);
    fonts.HaveOriginal = present(dir / OriginalFontFile);
    fonts.HaveUnicode = present(dir / UnicodeFontFile);
    if (!fonts.HaveSimplified && !fonts.HaveOriginal) {
        return false;
    }
    // Made absolute so that the files are still found if the working
    // directory changes later.
    fonts.FontDir = withTrailingSlash(directory.empty() ? fs::current_path().string()
                                                        : fs::absolute(dir).string());
    if (fonts.HaveSimplified != fonts.HaveOriginal) {
        FontSimp = fonts.HaveSimplified;
    }
    return true;
}

std::string FontPath(const FontFiles& fonts, bool FontSimp) {
    return fonts.FontDir + (FontSimp ? SimplifiedFontFile : OriginalFontFile);
}

} // namespace tessavue
