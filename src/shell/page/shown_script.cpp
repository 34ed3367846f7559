// SPDX-License-Identifier: GPL-3.0-or-later
#include "page/shown_script.h"

#include "dialogs/message_boxes.h"
#include "page/busy_work.h"
#include "page/script_conversion.h"
#include "text/encoding/own_pairs.h"

#include <algorithm>

using namespace tessavue;

namespace {

// The lines converted at once around the page: a little before it, for a
// step back, and a few pages after it.
constexpr std::int32_t WindowBefore = 16 * 1024;
constexpr std::int32_t WindowAfter = 64 * 1024;

// The held text's bytes and own characters, shared with a conversion.
Document sharedText(const Document& doc) {
    Document text;
    text.TextBuffer = doc.TextBuffer;
    text.TextSize = doc.TextSize;
    text.OwnCharacters = doc.OwnCharacters;
    text.FileName = doc.FileName;
    return text;
}

} // namespace

ShownScript::ShownScript(QObject* parent) : QObject(parent) {}

ShownScript::~ShownScript() = default;

bool ShownScript::current(const Document& doc) const {
    // The form is matched to the text by the identity of its own-characters table, not by
    // comparing bytes, so a document holding another table makes the form stale.
    return form_ && form_->script == script_ && form_->heldOwn == doc.OwnCharacters.get();
}

bool ShownScript::whole(const Document& doc) const {
    return current(doc) && form_->converted.begin == 0 && form_->converted.end >= doc.TextSize;
}

bool ShownScript::follow(const Document& doc, bool arriving, const ByteRange& page) {
    if (script_ == encoding::Script::AsWritten || !doc.TextBuffer) {
        return drop();
    }
    if (whole(doc)) {
        conversion_.reset();
        return false;
    }
    if (!written_) {
        // Told once per text and kept until drop(), so windows and the whole conversion start from
        // the same judgement.
        written_ = encoding::TellWrittenScript(doc);
    }
    bool changed = false;
    // A page still inside the converted range reuses the form. For a page of bytes 100000 to
    // 102000 the window asked for runs from 83616 to 167536, so short moves need no new
    // conversion. Near the text's start the begin asked for is negative.
    if (!current(doc) || page.begin < form_->converted.begin || page.end > form_->converted.end) {
        form_ = std::make_shared<const encoding::ScriptForm>(encoding::MakeScriptWindow(
            doc, script_, *written_, page.begin - WindowBefore, page.end + WindowAfter));
        changed = true;
    }
    // A short text can be covered by its window alone and then needs no thread. While parts still
    // arrive the text is growing, so a whole conversion would be of an unfinished text.
    if (whole(doc) || arriving) {
        conversion_.reset();
        return changed;
    }
    // A running conversion into the same script is left alone however often the page moves. One
    // into another script is replaced, and its destructor stops and joins its thread.
    if (!conversion_ || conversion_->script() != script_) {
        conversion_ = std::make_unique<ScriptConversion>(sharedText(doc), script_, *written_);
        connect(conversion_.get(), &ScriptConversion::finished, this, &ShownScript::wholeFormMade);
    }
    return changed;
}

bool ShownScript::drop() {
    conversion_.reset();
    written_.reset();
    const bool shown = form_ != nullptr;
    form_.reset();
    return shown;
}

bool ShownScript::takeWholeForm(const Document& doc) {
    if (!conversion_) {
        return false;
    }
    // If take() raises, conversion_ stays set, so follow() does not start the same conversion
    // again until the script changes or the form is dropped.
    const std::shared_ptr<const encoding::ScriptForm> made = conversion_->take();
    if (!made) {
        return false;
    }
    // Its thread has ended: nothing waits for it.
    conversion_.reset();
    // The script or the text may have changed while the thread worked; a form that no longer fits
    // is discarded and the one shown stays.
    if (made->script != script_ || made->heldOwn != doc.OwnCharacters.get() ||
        made->shown.TextSize != doc.TextSize) {
        return false;
    }
    form_ = made;
    return true;
}

bool ShownScript::waitForWholeForm(const Document& doc) {
    if (!conversion_) {
        return false;
    }
    constexpr std::chrono::milliseconds Look{50};
    AnsweringWait answering;
    bool givenUp = false;
    WaitShowingBusy([&](std::chrono::milliseconds time) {
        // Waits in slices of at most 50 ms so that giving up is noticed soon: a time of 200 waits
        // 50, a time of 20 waits 20. The pointer is tested on each turn, and a missing conversion
        // ends the wait.
        if (conversion_ == nullptr || conversion_->waitFor(std::min(time, Look))) {
            return true;
        }
        givenUp = answering.givenUp();
        return givenUp;
    });
    if (givenUp) {
        // Thrown before anything is taken: the conversion keeps running and its form can still be
        // collected later.
        throw HandlerGivenUp{};
    }
    return takeWholeForm(doc);
}

std::string ShownScript::utf8Of(const Document& doc, const ByteRange& range) const {
    const encoding::ScriptForm* form = form_.get();
    // The range must lie wholly inside the converted stretch; one that reaches past it is read
    // from the held text throughout, never half from each. The same offsets serve both.
    const bool inForm =
        form != nullptr && form->converted.begin <= range.begin && range.end <= form->converted.end;
    const Document& shown = inForm ? form->shown : doc;
    const std::int32_t end = std::min(range.end, doc.TextSize);
    // With a text of 100 bytes, a range of 90 to 120 is cut to 90 to 100, and one beginning at 100
    // gives an empty string.
    if (range.begin < 0 || range.begin >= end) {
        return {};
    }
    return encoding::Utf8OfText(
        shown, shown.textShown().substr(static_cast<std::size_t>(range.begin),
                                        static_cast<std::size_t>(end - range.begin)));
}

std::vector<std::string> ShownScript::queryNeedles(const Document& doc, std::string_view utf8,
                                                   bool FontSimp) const {
    const encoding::ScriptForm* form = whole(doc) ? form_.get() : nullptr;
    if (form == nullptr) {
        // What the page shows: in the simplified set, every character drawn
        // as the same simplified form.
        return encoding::QueryNeedles(doc, utf8, FontSimp);
    }
    // In another script, each character is drawn as itself: the query as
    // the page would show it, and as typed.
    std::vector<std::string> needles;
    // The form as shown comes first. A way that has no bytes in this text is skipped, and when
    // both give the same bytes only one needle is kept.
    for (const std::string& way : {encoding::QueryAsShown(*form, utf8), std::string(utf8)}) {
        const std::optional<std::string> bytes = encoding::QueryBytes(form->shown, way);
        if (bytes && std::find(needles.begin(), needles.end(), *bytes) == needles.end()) {
            needles.push_back(*bytes);
        }
    }
    return needles;
}

SearchedText ShownScript::searched(const Document& doc) const {
    return whole(doc) ? SearchedText(doc, form_->shown) : SearchedText(doc);
}
