#include "mkfont/mkfont_run.h"

#include "glyphs/fonts.h"
#include "mkfont/atomic_file.h"
#include "mkfont/font_reader.h"
#include "mkfont/glyph_sets.h"
#include "mkfont/mkfont_options.h"
#include "mkfont/traditional.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace tessavue::mkfont {
namespace {

namespace fs = std::filesystem;

void writeSet(const fs::path& path, const GlyphSet& set) {
    const auto* bytes = set.records.front().data();
    writeFileAtomically(path, {bytes, set.records.size() * GlyphTable::GlyphBytes});
}

void makeFiles(const MkfontOptions& options, std::ostream& out) {
    const fs::path dir(options.output);
    std::error_code error;
    if (!fs::is_directory(dir, error)) {
        throw std::runtime_error("the output folder " + options.output + " does not exist");
    }
    Gb2312 gb2312;
    const SourceFont font = readFontFile(options.input, gb2312);
    out << "Read " << font.size() << " glyphs from " << options.input << "\n";

    const bool simplified = options.sets != WhichSets::Original;
    const bool original = options.sets != WhichSets::Simplified;
    // OpenCC is only needed for the original set.
    std::unique_ptr<Traditional> traditional;
    ToTraditional toTraditional;
    if (original) {
        traditional = std::make_unique<Traditional>();
        toTraditional = [&traditional](char32_t c) { return traditional->convert(c); };
    }
    const GlyphSets sets = buildGlyphSets(font, gb2312, toTraditional);

    if (simplified) {
        const fs::path path = dir / SimplifiedFontFile;
        writeSet(path, sets.simplified);
        out << "Wrote " << path.string() << " (simplified set): " << sets.simplified.records.size()
            << " records, " << sets.simplified.blank << " left blank\n";
    }
    if (original) {
        const fs::path path = dir / OriginalFontFile;
        writeSet(path, sets.original);
        out << "Wrote " << path.string() << " (original set): " << sets.original.records.size()
            << " records, " << sets.original.blank << " left blank, " << sets.differing
            << " differ from the simplified set\n";
    }
}

} // namespace

int runMkfont(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = parseMkfontOptions(args);
    if (!parsed.options) {
        err << "tessavue-mkfont: " << parsed.error << "\n"
            << "Try tessavue-mkfont --help\n";
        return 2;
    }
    if (parsed.options->help) {
        out << mkfontUsage();
        return 0;
    }
    try {
        makeFiles(*parsed.options, out);
    } catch (const std::exception& error) {
        err << "tessavue-mkfont: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace tessavue::mkfont
