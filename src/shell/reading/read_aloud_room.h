// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "profile/settings.h"
#include "text/byte_range.h"

#include <QList>
#include <QObject>
#include <QString>

class PageView;
class QAction;
class QKeyEvent;
class SpeechService;

// Read Aloud (the page menu's "Read Aloud", "Stop Reading" and "Reading
// Voice..."): the text spoken sentence by sentence through the desktop's
// speech service, from the selection's start or the page's top line to the
// end, as the page shows it (in its script); the sentence spoken marked on
// the page, which follows it. The same command or Space pauses and
// resumes; Escape, Stop Reading, any move by hand, another text and the
// text's end stop it. Voice and rate are kept in [Reading].
class ReadAloudRoom : public QObject {
    Q_OBJECT

public:
    ReadAloudRoom(PageView& page, tessavue::ReadingSettings& reading, QObject* parent = nullptr);

    QList<QAction*> commands() const;
    // Space and Escape while reading; false for every other key.
    bool takeKey(const QKeyEvent& key);
    // The commands as the service allows them, as the menu opens.
    void showState();

    bool reading() const { return state_ != State::Idle; }
    bool paused() const { return state_ == State::Paused; }
    // What the room last told the reader ("Reading stopped: ..."), shown
    // at the page's foot.
    const QString& lastMessage() const { return message_; }
    // The characters last handed to the service.
    const QString& lastSaid() const { return said_; }

signals:
    // A sentence is being spoken.
    void sentenceStarted(tessavue::ByteRange sentence);
    // Reading ended, for whatever cause.
    void readingStopped();

private:
    enum class State { Idle, Speaking, Paused };

    void readOrPause();
    void start();
    void speakFrom(std::int32_t pos);
    void sentenceSpoken();
    void pause();
    void resume();
    void stopReading();
    void chooseVoice();
    // Makes the service on first use, the busy cursor meanwhile; false,
    // having told why, when it cannot read.
    bool serviceReady();
    void tell(const QString& message);

    PageView& page_;
    tessavue::ReadingSettings& reading_;
    SpeechService* service_;
    QAction* read_;
    QAction* stop_;
    QAction* voice_;
    State state_ = State::Idle;
    tessavue::ByteRange current_;
    // The sentence was spoken while paused: resuming goes on from the next.
    bool spokenWhilePaused_ = false;
    QString message_;
    QString said_;
};
