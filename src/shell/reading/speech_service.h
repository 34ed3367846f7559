// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVoice>
#include <memory>
#include <vector>

class QTextToSpeech;

// The desktop's speech service (speech-dispatcher, through Qt
// TextToSpeech), made when first used: the program starts as fast without
// it. It says one sentence at a time and tells when that is spoken.
class SpeechService : public QObject {
    Q_OBJECT

public:
    explicit SpeechService(QObject* parent = nullptr);
    ~SpeechService() override;

    // What keeps the service from reading Chinese, empty when nothing does:
    // "speech-dispatcher is not running", "no Chinese voice". Before the
    // service is made only a look for its socket, which takes no time.
    QString missing() const;
    // Makes the service, when it is not made yet (it lists its voices: a
    // second or so), and says what is missing then.
    QString start();
    bool started() const { return speech_ != nullptr; }

    // A voice for Chinese: Mandarin ranks 0, the others 1.
    struct ChineseVoice {
        QVoice voice;
        QLocale locale;
        int rank = 0;
    };

    // The service's voices for Chinese, Mandarin first, by their names.
    QStringList chineseVoices() const;
    // Speaks with the voice of that name (the first Mandarin voice when it
    // has none of it) at `rate`, from -10 to 10.
    void use(const QString& voice, int rate);

    void say(const QString& text);
    void pause();
    void resume();
    void stop();

signals:
    // The sentence said has been spoken.
    void spoken();
    // The service failed while speaking: `why` in the user's words.
    void failed(const QString& why);

private:
    void stateChanged(int state);
    // The service is gone: the reading ends.
    void lost();

    std::unique_ptr<QTextToSpeech> speech_;
    QString missing_;
    // Its voices for Chinese, listed once it is made.
    std::vector<ChineseVoice> voices_;
    bool saying_ = false;
    QTimer watch_;
};
