// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/encoding/script_form.h"

#include "base/gb2312_bytes.h"
#include "base/run_time_error.h"
#include "text/encoding/gb2312_table.h"
#include "text/encoding/opencc_converter.h"
#include "text/encoding/own_pairs.h"
#include "text/encoding/utf8.h"
#include "text/run_in_pieces.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace tessavue::encoding {
namespace {

// The form's own characters, shared by the pieces: the held text's own
// first, then each new one as a piece first meets it. Which pair a new
// character gets depends on the pieces' timing; what each pair stands
// for never does.
class FormCharacters {
public:
    explicit FormCharacters(const Document& doc) {
        if (doc.OwnCharacters) {
            list_ = *doc.OwnCharacters;
        }
        for (std::size_t i = 0; i < list_.size(); ++i) {
            index_.emplace(list_[i], i);
        }
    }
    // The pair of `c` among the form's own, given one first if it has
    // none; 0 once every own pair is taken.
    std::uint16_t pairOf(char32_t c) {
        const std::lock_guard<std::mutex> hold(lock_);
        auto [at, added] = index_.emplace(c, list_.size());
        if (added) {
            if (list_.size() == OwnPairs().size()) {
                index_.erase(at);
                return 0;
            }
            list_.push_back(c);
        }
        return OwnPairs()[at->second];
    }
    std::vector<char32_t> take() { return std::move(list_); }

private:
    std::mutex lock_;
    std::vector<char32_t> list_;
    std::unordered_map<char32_t, std::size_t> index_;
};

// A run of Chinese characters side by side in the text: OpenCC's phrases
// lie within one.
struct HanRun {
    std::int32_t first = 0;
    std::int32_t count = 0;
};

// Largest UTF-8 text handed to OpenCC at once.
constexpr std::size_t BatchBytes = 1 << 20;

class PieceConversion {
public:
    PieceConversion(const Document& doc, std::uint8_t* shown, const OpenccConverter& opencc,
                    FormCharacters& own, const std::atomic<bool>* stop)
        : doc_(doc), shown_(shown), opencc_(opencc), own_(own), stop_(stop) {}

    void convert(std::int32_t begin, std::int32_t end) {
        const std::uint8_t* text = doc_.TextBuffer.get();
        std::memcpy(shown_ + begin, text + begin, static_cast<std::size_t>(end - begin));
        for (std::int32_t pos = begin; pos < end && !stopped();) {
            if (!gb2312::leadsPair(text[pos]) || pos + 1 == doc_.TextSize) {
                endRun();
                ++pos;
                continue;
            }
            takePair(pos);
            pos += 2;
        }
        endRun();
        flush();
    }
    std::int64_t changed() const { return changed_; }

private:
    bool stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

    void takePair(std::int32_t pos) {
        const std::uint8_t* text = doc_.TextBuffer.get();
        const char32_t c = CharacterOfPair(doc_, text[pos], text[pos + 1]);
        if (!IsChineseCharacter(c)) {
            endRun();
            if (c == 0 && OwnPairIndex(text[pos], text[pos + 1]) >= 0) {
                // A pair that stands for nothing here would stand for one of
                // the form's own characters there.
                shown_[pos] = gb2312::MissingFirst;
                shown_[pos + 1] = gb2312::MissingSecond;
            }
            return;
        }
        if (run_.count == 0) {
            run_.first = pos;
        }
        ++run_.count;
        held_.push_back(c);
        input_ += utf8Of(c);
    }

    void endRun() {
        if (run_.count == 0) {
            return;
        }
        runs_.push_back(run_);
        run_ = {};
        input_ += '\n';
        if (input_.size() >= BatchBytes) {
            flush();
        }
    }

    // Converts the runs gathered, one line each, and writes what they
    // became.
    void flush() {
        if (runs_.empty()) {
            return;
        }
        const std::string output = opencc_.convertText(input_);
        std::size_t at = 0;
        std::size_t heldAt = 0;
        for (const HanRun& run : runs_) {
            const std::size_t lineEnd = std::min(output.find('\n', at), output.size());
            const std::u32string made =
                codePointsOfUtf8(std::string_view(output).substr(at, lineEnd - at));
            at = lineEnd + 1;
            writeRun(run, std::u32string_view(held_).substr(heldAt, run.count), made);
            heldAt += static_cast<std::size_t>(run.count);
        }
        runs_.clear();
        held_.clear();
        input_.clear();
    }

    void writeRun(const HanRun& run, std::u32string_view held, const std::u32string& made) {
        const bool aligned = made.size() == held.size();
        for (std::size_t i = 0; i < held.size(); ++i) {
            char32_t c = aligned ? made[i] : single(held[i]);
            if (c != held[i]) {
                write(run.first + static_cast<std::int32_t>(2 * i), c);
            }
        }
    }

    // A character converted alone: for a phrase that changed its length.
    char32_t single(char32_t c) const {
        const std::u32string made = opencc_.convert(c);
        return made.size() == 1 ? made.front() : c;
    }

    void write(std::int32_t pos, char32_t c) {
        std::uint16_t pair = Gb2312Table::instance().pairOf(c);
        if (pair == 0) {
            pair = own_.pairOf(c);
        }
        if (pair == 0) {
            return;
        }
        shown_[pos] = static_cast<std::uint8_t>(pair >> 8);
        shown_[pos + 1] = static_cast<std::uint8_t>(pair & 0xFF);
        ++changed_;
    }

    const Document& doc_;
    std::uint8_t* shown_;
    const OpenccConverter& opencc_;
    FormCharacters& own_;
    const std::atomic<bool>* stop_;
    HanRun run_;
    std::vector<HanRun> runs_;
    std::u32string held_;
    std::string input_;
    std::int64_t changed_ = 0;
};

// Piece boundaries: just after a line feed near each equal share of the
// text, so that no phrase is parted.
std::vector<std::int32_t> pieceCuts(const Document& doc, int pieces) {
    std::vector<std::int32_t> cuts{0};
    const std::string_view text = doc.textShown();
    for (int i = 1; i < pieces; ++i) {
        const auto share =
            static_cast<std::size_t>(static_cast<std::int64_t>(text.size()) * i / pieces);
        const std::size_t lf = text.find('\n', std::max<std::size_t>(share, cuts.back()));
        if (lf == std::string_view::npos) {
            break;
        }
        cuts.push_back(static_cast<std::int32_t>(lf + 1));
    }
    cuts.push_back(doc.TextSize);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// A form of `doc` as it is: nothing to convert.
ScriptForm sameForm(const Document& doc, Script script, WrittenScript written) {
    ScriptForm form;
    form.script = script;
    form.written = written;
    form.shown.FileName = doc.FileName;
    form.shown.TextBuffer = doc.TextBuffer;
    form.shown.TextSize = doc.TextSize;
    form.shown.OwnCharacters = doc.OwnCharacters;
    form.converted = {0, doc.TextSize};
    form.heldOwn = doc.OwnCharacters.get();
    return form;
}

// Converts [cuts[i], cuts[i + 1]) for each i on up to `threads` threads
// into a form's room as long as the text; bytes outside the cuts are left
// unwritten.
ScriptForm convertStretches(const Document& doc, Script script, WrittenScript written,
                            const char* config, const std::vector<std::int32_t>& cuts, int threads,
                            const std::atomic<bool>* stop) {
    ScriptForm form = sameForm(doc, script, written);
    form.config = config;
    std::shared_ptr<std::uint8_t[]> shown(new (std::nothrow)
                                              std::uint8_t[static_cast<std::size_t>(doc.TextSize)]);
    if (!shown) {
        throw RunTimeError(errors::OutOfMemory);
    }
    FormCharacters own(doc);
    std::vector<std::int64_t> changed(cuts.size() - 1);
    RunInPieces(cuts.size() - 1, static_cast<std::size_t>(std::max(threads, 1)),
                [&](std::size_t i) {
                    const OpenccConverter opencc(config);
                    PieceConversion piece(doc, shown.get(), opencc, own, stop);
                    piece.convert(cuts[i], cuts[i + 1]);
                    changed[i] = piece.changed();
                });
    for (const std::int64_t n : changed) {
        form.changed += n;
    }
    form.shown.TextBuffer = std::move(shown);
    form.converted = {cuts.front(), cuts.back()};
    std::vector<char32_t> list = own.take();
    form.shown.OwnCharacters =
        list.empty() ? nullptr : std::make_shared<const std::vector<char32_t>>(std::move(list));
    return form;
}

} // namespace

ScriptForm MakeScriptForm(const Document& doc, Script script, int threads,
                          std::int32_t pieceBytes) {
    return MakeScriptForm(doc, script, TellWrittenScript(doc), threads, nullptr, pieceBytes);
}

ScriptForm MakeScriptForm(const Document& doc, Script script, WrittenScript written, int threads,
                          const std::atomic<bool>* stop, std::int32_t pieceBytes) {
    const char* config = ScriptConfig(script, written);
    if (config == nullptr || !doc.TextBuffer) {
        return sameForm(doc, script, written);
    }
    const int pieces =
        std::clamp(doc.TextSize / std::max(pieceBytes, 1) + 1, 1, std::max(threads, 1));
    return convertStretches(doc, script, written, config, pieceCuts(doc, pieces), pieces, stop);
}

ScriptForm MakeScriptWindow(const Document& doc, Script script, WrittenScript written,
                            std::int32_t begin, std::int32_t end) {
    const char* config = ScriptConfig(script, written);
    if (config == nullptr || !doc.TextBuffer) {
        return sameForm(doc, script, written);
    }
    // From the start of begin's line to the end of end's.
    const std::string_view text = doc.textShown();
    begin = std::clamp(begin, 0, doc.TextSize);
    end = std::clamp(end, begin, doc.TextSize);
    const std::size_t before =
        begin > 0 ? text.rfind('\n', static_cast<std::size_t>(begin - 1)) : std::string_view::npos;
    const std::size_t after =
        end > 0 ? text.find('\n', static_cast<std::size_t>(end - 1)) : std::string_view::npos;
    const std::vector<std::int32_t> cuts{
        before == std::string_view::npos ? 0 : static_cast<std::int32_t>(before + 1),
        after == std::string_view::npos ? doc.TextSize : static_cast<std::int32_t>(after + 1)};
    return convertStretches(doc, script, written, config, cuts, 1, nullptr);
}

std::string QueryAsShown(const ScriptForm& form, std::string_view utf8) {
    if (form.config == nullptr) {
        return std::string(utf8);
    }
    return OpenccConverter(form.config).convertText(utf8);
}

} // namespace tessavue::encoding
