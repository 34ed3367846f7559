// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkfont/mkfont_run.h"

#include "base/version_notice.h"
#include "common/command_options.h"
#include "files/file_error.h"
#include "files/replace_file.h"
#include "glyphs/fonts.h"
#include "mkfont/font_reader.h"
#include "mkfont/glyph_sets.h"
#include "mkfont/mkfont_options.h"
#include "text/encoding/opencc_converter.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <opencc/opencc.h>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace tessavue::mkfont {
namespace {

namespace fs = std::filesystem;

// The file's bytes: the records one after the other.
std::vector<std::uint8_t> bytesOf(const std::vector<Glyph>& records) {
    // There is no header, separator or index: a record is found by its position alone. Blank
    // records must therefore be written too, or each record after them would move.
    std::vector<std::uint8_t> bytes;
    for (const Glyph& record : records) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// A font that draws nothing would replace good glyph files with blanks.
void refuseBlankFont(const GlyphSets& sets, const std::string& input) {
    // One record with ink is enough to pass. The simplified set is tested even when only the
    // original is wanted, since buildGlyphSets fills both.
    if (std::none_of(sets.simplified.records.begin(), sets.simplified.records.end(),
                     [](const Glyph& record) { return HasInk(record); })) {
        throw std::runtime_error(input + ": the font draws nothing for any GB2312 character");
    }
}

// Both files or neither: a reader must never see glyph files from two runs.
void writeSets(const std::vector<files::Replacement>& files) {
    // The files go in one call because the both-or-neither rule is kept there; a call for each
    // file would lose it. A failure is thrown on to runMkfont, which returns 1.
    const files::ReplaceResult result = files::replaceFiles(files);
    if (!result) {
        throw std::runtime_error("cannot write " + result.path + ": " +
                                 files::describeError(result.error));
    }
}

// Progress on one line of standard error rewritten in place, for a person at
// a terminal only: a pipe or a file gets nothing.
class Progress {
public:
    // The test is on the process's own standard error, whatever stream `err` is.
    explicit Progress(std::ostream& err) : err_(err), shown_(::isatty(STDERR_FILENO) == 1) {}
    // Ends an open line when an exception leaves makeFiles. The destructor runs before the handler
    // in runMkfont prints, so the error text starts on a line of its own.
    ~Progress() { done(); }

    void reading(const std::string& input) { say("reading " + input); }
    void record(int k, const char* sets) {
        // Reports each 256th record and the last. With 7426 records that is 29 updates, up to
        // 7424, and a final one at 7426.
        if (k % 256 == 0 || k == GlyphTable::GlyphCount) {
            say(std::string(sets) + ": record " + std::to_string(k) + " of " +
                std::to_string(GlyphTable::GlyphCount));
        }
    }
    // May be called again at no cost: the width is 0 after the first call, so the destructor adds
    // no second line break.
    void done() {
        if (shown_ && width_ > 0) {
            err_ << '\n' << std::flush;
            width_ = 0;
        }
    }

private:
    void say(const std::string& text) {
        if (!shown_) {
            return;
        }
        // Blanks over whatever of a longer line before is left.
        const std::size_t pad = width_ > text.size() ? width_ - text.size() : 0;
        // The carriage return goes back to the start of the line without clearing it. After a text
        // of 40 characters, one of 30 is followed by 10 blanks.
        err_ << '\r' << text << std::string(pad, ' ') << std::flush;
        width_ = text.size();
    }

    std::ostream& err_;
    bool shown_;
    // Length of the text on the open line, without its padding; 0 means that no line is open.
    std::size_t width_ = 0;
};

// The Unicode file alone: record k the glyph of U+k.
void makeUnicodeFile(const fs::path& dir, const SourceFont& font, const SourceFont* symbols,
                     const MkfontOptions& options, std::ostream& out) {
    int blank = 0;
    const std::vector<Glyph> records = buildUnicodeSet(font, symbols, blank, options.size);
    // Checked before writing, so a font that draws nothing leaves an existing file as it was.
    if (blank == static_cast<int>(records.size())) {
        throw std::runtime_error(options.input + ": the font draws nothing");
    }
    const std::string path = (dir / GlyphFileName(UnicodeFontFile, options.size)).string();
    writeSets({{path, bytesOf(records)}});
    out << "Wrote " << path << " (Unicode): " << records.size() << " records, " << blank
        << " left blank\n";
}

void makeFiles(const MkfontOptions& options, std::ostream& out, std::ostream& err) {
    const fs::path dir(options.output);
    std::error_code error;
    // The error_code overload returns false instead of throwing when the folder cannot be
    // examined, so that case gets the same message. Testing first saves reading the fonts for
    // nothing.
    if (!fs::is_directory(dir, error)) {
        throw std::runtime_error("the output folder " + options.output + " does not exist");
    }
    Progress progress(err);
    progress.reading(options.input);
    const SourceFont font =
        readFontFile(options.input, {options.size, options.face, options.hinting});
    // The progress line is closed before `out` is written to, as both may show on the same
    // terminal.
    progress.done();
    out << "Read " << font.size() << " glyphs from " << options.input << "\n";
    std::optional<SourceFont> symbols;
    if (!options.symbols.empty()) {
        progress.reading(options.symbols);
        // --face applies to --input only, so the symbol font is read at face 0. Both fonts need
        // the same cell size because their glyphs end up in one file.
        symbols = readFontFile(options.symbols, {options.size, 0, options.hinting});
        progress.done();
        out << "Read " << symbols->size() << " glyphs from " << options.symbols
            << " for the symbols\n";
    }

    if (options.sets == WhichSets::Unicode) {
        makeUnicodeFile(dir, font, symbols ? &*symbols : nullptr, options, out);
        return;
    }
    // Both leaves the two flags true. Unicode would do so as well, so it has to be dealt with
    // above.
    const bool simplified = options.sets != WhichSets::Original;
    const bool original = options.sets != WhichSets::Simplified;
    // OpenCC is only needed for the original set.
    std::unique_ptr<encoding::OpenccConverter> traditional;
    ToTraditional toTraditional;
    if (original) {
        traditional =
            std::make_unique<encoding::OpenccConverter>(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
        // The lambda holds a reference to `traditional`, which must stay alive until
        // buildGlyphSets returns. Without the original set the function stays empty, and
        // buildGlyphSets then copies the simplified set.
        toTraditional = [&traditional](char32_t c) { return traditional->convert(c); };
    }
    const char* building = !original     ? "simplified set"
                           : !simplified ? "original set"
                                         : "simplified and original sets";
    // Both sets are built whatever was chosen, and the count of differing records needs the pair.
    // The choice only decides what is written and reported below.
    const GlyphSets sets = buildGlyphSets(
        font, toTraditional, [&](int k) { progress.record(k, building); },
        symbols ? &*symbols : nullptr, options.size);
    progress.done();
    refuseBlankFont(sets, options.input);

    const std::string simplifiedPath =
        (dir / GlyphFileName(SimplifiedFontFile, options.size)).string();
    const std::string originalPath = (dir / GlyphFileName(OriginalFontFile, options.size)).string();
    const std::vector<std::uint8_t> simplifiedBytes = bytesOf(sets.simplified.records);
    const std::vector<std::uint8_t> originalBytes = bytesOf(sets.original.records);
    std::vector<files::Replacement> files;
    if (simplified) {
        files.push_back({simplifiedPath, simplifiedBytes});
    }
    if (original) {
        files.push_back({originalPath, originalBytes});
    }
    // The reports come after this call, so "Wrote" is not printed when the replacement fails.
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
    // Refusal, help and version are settled here, before a font or folder is touched. Help wins
    // when both it and version are given.
    if (!parsed.options) {
        err << tools::refusalText("tessavue-mkfont", parsed.error, MkfontUsageLine);
        return 2;
    }
    if (parsed.options->help) {
        out << mkfontUsage();
        return 0;
    }
    if (parsed.options->version) {
        out << VersionNotice("tessavue-mkfont", TESSAVUE_VERSION);
        return 0;
    }
    try {
        // FontError is a std::runtime_error, so malformed fonts, a missing folder and failed
        // writes all end in the handler below with status 1.
        makeFiles(*parsed.options, out, err);
    } catch (const std::exception& error) {
        err << "tessavue-mkfont: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace tessavue::mkfont
