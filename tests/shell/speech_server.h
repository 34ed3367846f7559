// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/temp_dir.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace tessavue::testing {

// A speech-dispatcher of the test's own, with espeak-ng and its audio sent
// to ALSA's null device, listening on a socket in a folder of its own that
// SPEECHD_ADDRESS names while it lives (set back at the end). Without the
// programs it needs, `missing` says which.
class SpeechServer {
public:
    SpeechServer();
    ~SpeechServer();
    SpeechServer(const SpeechServer&) = delete;
    SpeechServer& operator=(const SpeechServer&) = delete;

    // What is not installed, or did not start; empty when it runs.
    const std::string& missing() const { return missing_; }
    // Ends it at once, as a service that dies.
    void kill();

private:
    TempDir dir_;
    pid_t pid_ = -1;
    std::string missing_;
    std::optional<std::string> oldAddress_;
};

// SPEECHD_ADDRESS set to a socket where no service listens, while it lives.
class NoSpeechServer {
public:
    NoSpeechServer();
    ~NoSpeechServer();
    NoSpeechServer(const NoSpeechServer&) = delete;
    NoSpeechServer& operator=(const NoSpeechServer&) = delete;

private:
    TempDir dir_;
    std::optional<std::string> oldAddress_;
};

} // namespace tessavue::testing
