// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/speech_service.h"

#include <QFile>
#include <QFileInfo>
#include <QTextToSpeech>
#include <QVoice>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Where speech-dispatcher listens: SPEECHD_ADDRESS's socket, else the
// user's default one; empty for an address of another kind (a port).
QString serviceSocket() {
    const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
    if (address.startsWith(QStringLiteral("unix_socket:"))) {
        return address.mid(12);
    }
    if (!address.isEmpty()) {
        return {};
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime + QStringLiteral("/speech-dispatcher/speechd.sock");
}

// Whether a service listens on the socket: a service that died leaves
// its socket behind.
bool listening(const QString& socket) {
    const QByteArray path = QFile::encodeName(socket);
    sockaddr_un address{};
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return true;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return true;
    }
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// Whether the service is there or will be started on demand (without an
// address of its own, libspeechd starts speech-dispatcher when it is
// installed).
bool serviceReachable() {
    const QString socket = serviceSocket();
    if (socket.isEmpty() || (QFileInfo::exists(socket) && listening(socket))) {
        return true;
    }
    return qEnvironmentVariableIsEmpty("SPEECHD_ADDRESS") &&
           QFileInfo::exists(QStringLiteral("/usr/bin/speech-dispatcher"));
}

// Mandarin first, then the other Chinese voices; a voice is told by its
// language, or by its name where the service gives Mandarin no language
// Qt knows (espeak-ng's "cmn").
int chineseRank(const QVoice& voice, const QLocale& locale) {
    const QString name = voice.name();
    if (name.contains(QStringLiteral("Mandarin")) || locale.language() == QLocale::Chinese) {
        return 0;
    }
    if (locale.language() == QLocale::Cantonese || name.contains(QStringLiteral("Chinese"))) {
        return 1;
    }
    return -1;
}

std::vector<SpeechService::ChineseVoice> chineseVoicesOf(QTextToSpeech& speech) {
    std::vector<SpeechService::ChineseVoice> found;
    const QLocale was = speech.locale();
    for (const QLocale& locale : speech.availableLocales()) {
        speech.setLocale(locale);
        for (const QVoice& voice : speech.availableVoices()) {
            if (const int rank = chineseRank(voice, locale); rank >= 0) {
                found.push_back({voice, locale, rank});
            }
        }
    }
    speech.setLocale(was);
    // The plain voice before its variants ("+female1").
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const bool plainA = !a.voice.name().contains(QLatin1Char('+'));
        const bool plainB = !b.voice.name().contains(QLatin1Char('+'));
        return a.rank != b.rank ? a.rank < b.rank : plainA > plainB;
    });
    return found;
}

} // namespace

SpeechService::SpeechService(QObject* parent) : QObject(parent) {
    // While it speaks, a look now and then that the service still listens:
    // one that dies says nothing.
    watch_.setInterval(std::chrono::seconds(1));
    connect(&watch_, &QTimer::timeout, this, [this] {
        if (!serviceReachable()) {
            lost();
        }
    });
}

SpeechService::~SpeechService() = default;

QString SpeechService::missing() const {
    if (started()) {
        return missing_;
    }
    return serviceReachable() ? QString() : tr("speech-dispatcher is not running");
}

QString SpeechService::start() {
    if (started()) {
        return missing_;
    }
    speech_ = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
    connect(speech_.get(), &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State state) { stateChanged(static_cast<int>(state)); });
    if (speech_->state() == QTextToSpeech::Error) {
        missing_ = tr("speech-dispatcher is not running");
        return missing_;
    }
    // Listed once: each look through the service's languages takes long.
    voices_ = chineseVoicesOf(*speech_);
    if (voices_.empty()) {
        missing_ = tr("no Chinese voice");
    }
    return missing_;
}

QStringList SpeechService::chineseVoices() const {
    QStringList names;
    for (const ChineseVoice& found : voices_) {
        names.append(found.voice.name());
    }
    return names;
}

void SpeechService::use(const QString& voice, int rate) {
    if (speech_ == nullptr) {
        return;
    }
    const auto chosen =
        std::find_if(voices_.begin(), voices_.end(),
                     [&](const ChineseVoice& found) { return found.voice.name() == voice; });
    const auto used = chosen != voices_.end() ? chosen : voices_.begin();
    if (used != voices_.end()) {
        speech_->setLocale(used->locale);
        speech_->setVoice(used->voice);
    }
    speech_->setRate(std::clamp(rate, -10, 10) / 10.0);
}

void SpeechService::say(const QString& text) {
    if (speech_ == nullptr) {
        return;
    }
    saying_ = true;
    watch_.start();
    speech_->say(text);
}

void SpeechService::pause() {
    if (speech_ != nullptr) {
        speech_->pause();
    }
}

void SpeechService::resume() {
    if (speech_ != nullptr) {
        speech_->resume();
    }
}

void SpeechService::stop() {
    saying_ = false;
    watch_.stop();
    if (speech_ != nullptr) {
        speech_->stop();
    }
}

void SpeechService::lost() {
    saying_ = false;
    watch_.stop();
    // Made again on the next use, when a service listens again.
    speech_.release()->deleteLater();
    voices_.clear();
    missing_.clear();
    emit failed(tr("Reading stopped: %1").arg(tr("speech-dispatcher is not running")));
}

void SpeechService::stateChanged(int state) {
    if (state == QTextToSpeech::Error) {
        lost();
    } else if (state == QTextToSpeech::Ready && saying_) {
        saying_ = false;
        watch_.stop();
        emit spoken();
    }
}
