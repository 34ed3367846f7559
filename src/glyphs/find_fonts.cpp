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
    // The error_code overload returns false on a failed lookup instead of throwing, so a folder
    // that cannot be searched counts as holding no file.
    return fs::is_regular_file(path, ignored);
}

// FontPath joins folder and name by plain concatenation, so the slash must be there; a root of "/"
// stays as it is.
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
    // The Unicode file alone is not enough. The three flags are already overwritten on this
    // return, while larger, FontDir and FontSimp keep what they held.
    if (!fonts.HaveSimplified && !fonts.HaveOriginal) {
        return false;
    }
    fonts.larger.clear();
    for (const int size : LargerGlyphSizes) {
        fonts.larger.push_back({size, present(dir / GlyphFileName(SimplifiedFontFile, size)),
                                present(dir / GlyphFileName(OriginalFontFile, size)),
                                present(dir / GlyphFileName(UnicodeFontFile, size))});
    }
    // Made absolute so that the files are still found if the working
    // directory changes later.
    fonts.FontDir = withTrailingSlash(directory.empty() ? fs::current_path().string()
                                                        : fs::absolute(dir).string());
    // Past the check above, differing flags mean exactly one set is present, so HaveSimplified
    // alone tells which.
    if (fonts.HaveSimplified != fonts.HaveOriginal) {
        FontSimp = fonts.HaveSimplified;
    }
    return true;
}

std::string GlyphFileName(const char* file16, int size) {
    std::string name = file16;
    if (size != BaseGlyphSize) {
        // Replaces what follows the last dot: "cclibu.16" at 32 keeps "cclibu." and becomes
        // "cclibu.32". The name must have a dot: without one, npos + 1 wraps to 0 and the whole
        // name is replaced.
        name.replace(name.rfind('.') + 1, std::string::npos, std::to_string(size));
    }
    return name;
}

FontFiles::Larger FontFiles::at(int size) const {
    // The base size is never in larger; its flags are separate members.
    if (size == BaseGlyphSize) {
        return {size, HaveSimplified, HaveOriginal, HaveUnicode};
    }
    for (const Larger& files : larger) {
        if (files.size == size) {
            return files;
        }
    }
    return {size, false, false, false};
}

std::string FontPath(const FontFiles& fonts, bool FontSimp, int size) {
    return fonts.FontDir + GlyphFileName(FontSimp ? SimplifiedFontFile : OriginalFontFile, size);
}

// Answers from the flags FindFonts stored, not from the disk. A size that was not looked for has
// no files, so 40 with FontSimp set gives "cclib.40".
std::string MissingFileAt(const FontFiles& fonts, bool FontSimp, int size) {
    const FontFiles::Larger files = fonts.at(size);
    if (!(FontSimp ? files.simplified : files.original)) {
        return GlyphFileName(FontSimp ? SimplifiedFontFile : OriginalFontFile, size);
    }
    if (!files.unicode) {
        return GlyphFileName(UnicodeFontFile, size);
    }
    return {};
}

} // namespace tessavue
