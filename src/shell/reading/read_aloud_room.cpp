// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/read_aloud_room.h"

#include "page/client_area.h"
#include "reading/speech_service.h"
#include "reading/voice_dialog.h"
#include "text/sentences.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>

using namespace tessavue;

// Reads the text aloud one sentence at a time, moving between Idle, Speaking and Paused. speakFrom
// shows a sentence, hands it to the speech service and returns; the service's spoken signal then
// leads through sentenceSpoken to the next, until the text ends or stopReading is called. current_
// holds the sentence last handed over, from whose end the reading goes on. The service is started
// on first use, not here.
ReadAloudRoom::ReadAloudRoom(PageView& page, ReadingSettings& reading, QObject* parent)
    : QObject(parent), page_(page), reading_(reading), service_(new SpeechService(this)),
      read_(new QAction(tr("Read Aloud"), this)), stop_(new QAction(tr("Stop Reading"), this)),
      voice_(new QAction(tr("Reading Voice..."), this)) {
    read_->setObjectName(QStringLiteral("readAloud"));
    read_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    connect(read_, &QAction::triggered, this, [this] { page_.run([this] { readOrPause(); }); });
    stop_->setObjectName(QStringLiteral("stopReading"));
    stop_->setEnabled(false);
    connect(stop_, &QAction::triggered, this, [this] { page_.run([this] { stopReading(); }); });
    voice_->setObjectName(QStringLiteral("readingVoice"));
    connect(voice_, &QAction::triggered, this, [this] { page_.run([this] { chooseVoice(); }); });
    connect(service_, &SpeechService::spoken, this,
            [this] { page_.run([this] { sentenceSpoken(); }); });
    connect(service_, &SpeechService::failed, this, [this](const QString& why) {
        stopReading();
        tell(why);
    });
    // Any move by hand, and another text, end the reading.
    connect(&page_, &PageView::readerMoved, this, &ReadAloudRoom::stopReading);
    connect(&page_, &PageView::textLeaving, this, &ReadAloudRoom::stopReading);
}

QList<QAction*> ReadAloudRoom::commands() const {
    return {read_, stop_, voice_};
}

// True means the key is used up. Space and Escape are taken only during a reading and without
// modifiers, so otherwise they keep their usual meaning.
bool ReadAloudRoom::takeKey(const QKeyEvent& key) {
    if (!reading() || key.modifiers() != Qt::NoModifier) {
        return false;
    }
    if (key.key() == Qt::Key_Space) {
        page_.run([this] { readOrPause(); });
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        stopReading();
        return true;
    }
    return false;
}

void ReadAloudRoom::showState() {
    // An empty string means that nothing is missing and speech can be used.
    const QString missing = service_->missing();
    for (QAction* action : {read_, voice_}) {
        action->setEnabled(missing.isEmpty());
        action->setToolTip(missing);
    }
    read_->setText(state_ == State::Speaking ? tr("Pause Reading")
                   : state_ == State::Paused ? tr("Resume Reading")
                                             : tr("Read Aloud"));
    stop_->setEnabled(reading());
}

void ReadAloudRoom::readOrPause() {
    switch (state_) {
    case State::Idle:
        start();
        break;
    case State::Speaking:
        pause();
        break;
    case State::Paused:
        resume();
        break;
    }
    // The steps above change the state without renaming the command, so its text is set here for
    // all three.
    showState();
}

bool ReadAloudRoom::serviceReady() {
    if (!service_->started()) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        service_->start();
        QApplication::restoreOverrideCursor();
        // The kept voice and rate are handed over once the service has been started, before the
        // first sentence is said.
        service_->use(QString::fromStdString(reading_.SpeechVoice), reading_.SpeechRate);
    }
    const QString missing = service_->missing();
    if (!missing.isEmpty()) {
        tell(missing);
        showState();
        return false;
    }
    return true;
}

void ReadAloudRoom::start() {
    if (page_.topLine() <= 0) {
        return;
    }
    page_.waitForWholeText();
    // Checked before the selection and state are touched, so a failure leaves both as they were.
    if (!serviceReady()) {
        return;
    }
    // Read before selectNothing drops it. A selection that begins at byte 300 starts the reading
    // there, even if the page's top is at 100.
    const std::optional<ByteRange> selection = page_.selection();
    const auto from = selection ? selection->begin : static_cast<std::int32_t>(page_.topOffset());
    page_.selectNothing();
    // Set before speakFrom, because stopReading, which ends a reading at the text's end, does
    // nothing while Idle.
    state_ = State::Speaking;
    speakFrom(from);
}

void ReadAloudRoom::speakFrom(std::int32_t pos) {
    // Loops only past sentences with nothing to say. With sentences [0, 30), [30, 36) and [36,
    // 80), the second having an empty spoken form, the call from 30 shows it, moves on to 36 and
    // says the third.
    for (;;) {
        const ByteRange sentence = NextSentence(page_.document(), pos);
        if (sentence.empty()) {
            // The text's end.
            stopReading();
            return;
        }
        // Shown first: the page moves to it, and its script's form with it.
        page_.showSpoken(sentence);
        const std::string spoken = SpokenForm(page_.shownUtf8(sentence));
        pos = sentence.end;
        if (spoken.empty()) {
            continue;
        }
        // Set before say, since sentenceSpoken goes on from its end.
        current_ = sentence;
        said_ = QString::fromStdString(spoken);
        emit sentenceStarted(sentence);
        service_->say(said_);
        return;
    }
}

void ReadAloudRoom::sentenceSpoken() {
    // A sentence may end although a pause was asked for: this is noted for resume. While Idle the
    // signal is ignored, so a late one cannot restart a stopped reading.
    if (state_ == State::Paused) {
        spokenWhilePaused_ = true;
    } else if (state_ == State::Speaking) {
        speakFrom(current_.end);
    }
}

void ReadAloudRoom::pause() {
    state_ = State::Paused;
    service_->pause();
}

void ReadAloudRoom::resume() {
    state_ = State::Speaking;
    // The paused sentence was already finished, so the next one starts; otherwise the service goes
    // on within the sentence.
    if (spokenWhilePaused_) {
        spokenWhilePaused_ = false;
        speakFrom(current_.end);
    } else {
        service_->resume();
    }
}

void ReadAloudRoom::stopReading() {
    if (state_ == State::Idle) {
        return;
    }
    // Idle comes first, so that a call back into this method from the steps below returns at once.
    state_ = State::Idle;
    spokenWhilePaused_ = false;
    service_->stop();
    page_.showSpoken(std::nullopt);
    showState();
    emit readingStopped();
}

void ReadAloudRoom::chooseVoice() {
    if (!serviceReady()) {
        return;
    }
    const std::optional<VoiceChoice> chosen =
        AskVoice(page_.window(), service_->chineseVoices(),
                 {QString::fromStdString(reading_.SpeechVoice), reading_.SpeechRate});
    // No choice made: settings and service stay as they are.
    if (!chosen) {
        return;
    }
    reading_.SpeechVoice = chosen->voice.toStdString();
    reading_.SpeechRate = chosen->rate;
    reading_.Dirty = true;
    service_->use(chosen->voice, chosen->rate);
}

void ReadAloudRoom::tell(const QString& message) {
    message_ = message;
    // Near the page's lower left corner: at a height of 600 it is put at 568, and on a page lower
    // than 32 at the top edge.
    QToolTip::showText(page_.mapToGlobal(QPoint(8, std::max(0, page_.height() - 32))), message,
                       &page_);
}
