// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/byte_range.h"
#include "text/document.h"
#include "text/encoding/script_form.h"
#include "text/find.h"

#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptConversion;

// The script the page shows its text in, and the text's form in it: the
// stage between the text and the page that converts by OpenCC's phrases,
// the text held unchanged. The lines around the page are converted at
// once, the whole text behind them on a thread of its own (a text opened
// in parts once it is whole), the page told by `wholeFormMade`.
class ShownScript : public QObject {
    Q_OBJECT

public:
    explicit ShownScript(QObject* parent = nullptr);
    ~ShownScript() override;

    tessavue::encoding::Script script() const { return script_; }
    void choose(tessavue::encoding::Script script) { script_ = script; }
    // The form shown, whole or of the lines around the page; null while the
    // text is shown as written.
    const tessavue::encoding::ScriptForm* form() const { return form_.get(); }
    // Whether the form holds the whole of `doc`.
    bool whole(const tessavue::Document& doc) const;

    // Makes what the page shows of `doc` in the script chosen, `page` the
    // bytes it shows: returns whether the form shown changed. Raises when
    // OpenCC cannot load the conversion.
    bool follow(const tessavue::Document& doc, bool arriving, const tessavue::ByteRange& page);
    // Forgets the form and the text it is of (the text leaves, or is made
    // again); returns whether a form was shown.
    bool drop();
    // Takes the whole form once its conversion has made it; returns
    // whether the form shown changed. Raises what the conversion raised.
    bool takeWholeForm(const tessavue::Document& doc);
    // Waits for the whole form, Escape giving the wait up (HandlerGivenUp);
    // returns whether the form shown changed.
    bool waitForWholeForm(const tessavue::Document& doc);

    // The characters of `range` of `doc` as the page shows them, in UTF-8:
    // from the form where it holds them.
    std::string utf8Of(const tessavue::Document& doc, const tessavue::ByteRange& range) const;
    // The ways of writing a query that the page shows (PageView::
    // queryNeedles), and what find searches: the whole form's bytes, else
    // the text's own.
    std::vector<std::string> queryNeedles(const tessavue::Document& doc, std::string_view utf8,
                                          bool FontSimp) const;
    tessavue::SearchedText searched(const tessavue::Document& doc) const;

signals:
    void wholeFormMade();

private:
    bool current(const tessavue::Document& doc) const;

    tessavue::encoding::Script script_ = tessavue::encoding::Script::AsWritten;
    std::optional<tessavue::encoding::WrittenScript> written_;
    std::shared_ptr<const tessavue::encoding::ScriptForm> form_;
    std::unique_ptr<ScriptConversion> conversion_;
};
