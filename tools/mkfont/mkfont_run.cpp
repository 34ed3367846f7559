// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/mkfont_run.h"

#include "common/command_options.h"
#include "files/file_error.h"
#include "files/replace_file.h"
#include "glyphs/fonts.h"
#include "mkfont/font_reader.h"
#include "mkfont/glyph_sets.h"
#include "mkfont/mkfont_options.h"
#include "mkfont/traditional.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace tessavue::mkfont {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> bytesOf(const GlyphSet& set) {
    return {set.records.front().data(), set.records.size() * GlyphTable::GlyphBytes};
}

// A font that draws nothing would replace good glyph files with blanks.
void refuseBlankFont(const GlyphSets& sets, const std::string& input) {
    const std::span<const std::uint8_t> bytes = bytesOf(sets.simplified);
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0; })) {
        throw std::runtime_error(input + ": the font draws nothing for any GB2312 character");
    }
}

// Both files or neither: a reader must never see glyph files from two runs.
void writeSets(const std::vector<files::Replacement>& files) {
    const files::ReplaceResult result = files::replaceFiles(files);
    if (!result) {
        throw std::runtime_error("cannot write " + result.path + ": " +
                                 files::describeError(result.error));
    }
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
    refuseBlankFont(sets, options.input);

    const std::string simplifiedPath = (dir / SimplifiedFontFile).string();
    const std::string originalPath = (dir / OriginalFontFile).string();
    std::vector<files::Replacement> files;
    if (simplified) {
        files.push_back({simplifiedPath, bytesOf(sets.simplified)});
    }
    if (original) {
        files.push_back({originalPath, bytesOf(sets.original)});
    }
    writeSets(files);
    if (simplified) {
        out << "Wrote " << simplifiedPath << " (simplified set): " << sets.simplified.records.size()
            << " records, " << sets.simplified.blank << " left blank\n";
    }
    if (original) {
        out << "Wrote " << originalPath << " (original set): " << sets.original.records.size()
            << " records, " << sets.original.blank << " left blank, " << sets.differing
            << " differ from the simplified set\n";
    }
}

} // namespace

int runMkfont(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedOptions parsed = parseMkfontOptions(args);
    if (!parsed.options) {
        err << tools::refusalText("tessavue-mkfont", parsed.error, MkfontUsageLine);
        return 2;
    }
    if (parsed.options->help) {
        out << mkfontUsage();
        return 0;
    }
    if (parsed.options->version) {
        out << "tessavue-mkfont " << TESSAVUE_VERSION << "\n";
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
