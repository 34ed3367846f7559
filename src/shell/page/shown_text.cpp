// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/shown_text.h"

#include "page/busy_work.h"
#include "page/text_arrival.h"
#include "text/layout.h"
#include "text/typeset.h"

#include <filesystem>
#include <system_error>

using namespace tessavue;

// Keeps the one document on show and replaces, extends, lays out or releases it. A text comes
// either complete through hold() or through beginParts(), which joins the first part and keeps an
// arrival for the rest; later parts go through join() until endArrival(). Each way of replacing or
// releasing the text drops the arrival first, so no rest of an old text is left beside a new one.
ShownText::ShownText() = default;

ShownText::~ShownText() = default;

std::string ShownText::filePath() const {
    std::error_code unknown;
    const std::filesystem::path absolute = std::filesystem::absolute(doc_.FileName, unknown);
    return unknown ? doc_.FileName : absolute.lexically_normal().string();
}

void ShownText::hold(Document next, const encoding::TextEncoding& how) {
    arrival_.reset();
    doc_ = std::move(next);
    how_ = how;
}

std::optional<LoadReport> ShownText::beginParts(const std::string& path,
                                                std::unique_ptr<encoding::TextInParts> parts,
                                                encoding::ArrivedPart first) {
    arrival_.reset();
    doc_ = Document();
    doc_.FileName = path;
    stamp_ = stampOf(path);
    doc_.LineTable.setLimited(false);
    // A line holds a byte at least; room for them all is only taken as the
    // lines come.
    doc_.LineTable.reserve(static_cast<std::size_t>(parts->mostTextSize()));
    join(first);
    if (first.whole) {
        return parts->report();
    }
    arrival_ = std::make_unique<TextArrival>(std::move(parts));
    return std::nullopt;
}

ShownText::Joined ShownText::join(encoding::ArrivedPart& part) {
    Joined joined;
    joined.remade = part.replaces;
    // Only the part's text is moved from, so beginParts() can still read whether the part was the
    // last.
    joined.ownGrew = doc_.join(std::move(part.text), part.lines, part.replaces);
    how_ = part.how;
    return joined;
}

LoadReport ShownText::endArrival() {
    // Copied before the reset, which destroys the arrival it comes from; with no arrival the
    // report is a default one.
    const LoadReport report = arrival_ ? arrival_->report() : LoadReport{};
    arrival_.reset();
    return report;
}

void ShownText::layOut(std::int16_t NumC_Line, const Typesetting& how, bool limited) {
    doc_.LineTable.setLimited(limited);
    // The typesetting is captured by reference, so it must outlive the work.
    RunShowingBusy([this, NumC_Line, &how] { TypesetLines(doc_, NumC_Line, how); });
}

void ShownText::release() {
    arrival_.reset();
    doc_.discardLines();
    doc_.discardText();
}

std::optional<ShownText::FileStamp> ShownText::stampOf(const std::string& path) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed) {
        return std::nullopt;
    }
    const auto modified = std::filesystem::last_write_time(path, failed);
    if (failed) {
        return std::nullopt;
    }
    return FileStamp{size, static_cast<std::int64_t>(modified.time_since_epoch().count())};
}

bool ShownText::fileChangedSinceRead() const {
    // Without a stamp the file counts as changed. A file since deleted gives no stamp now, which
    // differs from the stored one, so it counts as changed too.
    return !stamp_ || stampOf(doc_.FileName) != stamp_;
}
