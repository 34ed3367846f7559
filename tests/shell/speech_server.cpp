// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// Starts a private speech-dispatcher for a test and points SPEECHD_ADDRESS at its socket, or
// points it at a path where nothing listens. The server's constructor writes a configuration into
// a temporary folder, spawns the process with an extended copy of the environment, waits for the
// socket and only then changes the variable. When a step it checks fails, it records the reason in
// missing_ and returns early. The variable is shared by the whole process, so objects whose lives
// overlap must end in reverse order of creation to restore it properly.
extern char** environ;

namespace tessavue::testing {
namespace {

constexpr const char* Server = "/usr/bin/speech-dispatcher";
constexpr const char* Module = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng";

// Keeps an unset variable (nullopt) apart from one set to an empty string, so that setAddress can
// restore either state.
std::optional<std::string> address() {
    const char* value = std::getenv("SPEECHD_ADDRESS");
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void setAddress(const std::optional<std::string>& value) {
    if (value) {
        ::setenv("SPEECHD_ADDRESS", value->c_str(), 1);
    } else {
        ::unsetenv("SPEECHD_ADDRESS");
    }
}

// espeak-ng's data with its Mandarin voices alone, as links into the
// system's: the service lists a few voices, not thousands (which takes
// minutes under AddressSanitizer). The folder ESPEAK_DATA_PATH names, or
// empty where the system's data is not found.
std::string mandarinOnlyData(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // With an error code, an unreadable /usr/lib gives an empty iteration instead of an exception,
    // and system stays empty.
    std::error_code error;
    fs::path system;
    for (const fs::directory_entry& lib : fs::directory_iterator("/usr/lib", error)) {
        if (fs::exists(lib.path() / "espeak-ng-data" / "phontab")) {
            system = lib.path() / "espeak-ng-data";
        }
    }
    if (system.empty()) {
        return {};
    }
    const fs::path data = folder / "espeak-ng-data";
    fs::create_directories(data / "lang" / "sit");
    fs::create_directories(data / "voices");
    for (const fs::directory_entry& entry : fs::directory_iterator(system, error)) {
        if (entry.is_regular_file()) {
            fs::create_symlink(entry.path(), data / entry.path().filename(), error);
        }
    }
    for (const char* voice : {"cmn", "cmn-Latn-pinyin"}) {
        fs::create_symlink(system / "lang" / "sit" / voice, data / "lang" / "sit" / voice, error);
    }
    // The parent of espeak-ng-data, not that folder itself.
    return folder.string();
}

} // namespace

SpeechServer::SpeechServer() : oldAddress_(address()) {
    namespace fs = std::filesystem;
    for (const char* needed : {Server, Module}) {
        if (!fs::exists(needed)) {
            missing_ = std::string(needed) + " is not installed (Debian's speech-dispatcher and "
                                             "speech-dispatcher-espeak-ng)";
            return;
        }
    }
    const fs::path conf = dir_.path() / "conf";
    fs::create_directories(conf / "modules");
    fs::create_directories(dir_.path() / "log");
    dir_.write("conf/modules/espeak-ng.conf", "");
    dir_.write("conf/speechd.conf",
               "LogLevel 3\n"
               "LogDir \"" +
                   (dir_.path() / "log").string() +
                   "\"\n"
                   "AudioOutputMethod \"alsa\"\n"
                   "AudioALSADevice \"null\"\n"
                   "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                   "DefaultModule espeak-ng\n");
    const std::string socket = (dir_.path() / "speechd.sock").string();
    const std::string confDir = conf.string();
    const std::string pidFile = (dir_.path() / "speechd.pid").string();
    const std::string logDir = (dir_.path() / "log").string();
    std::vector<const char*> args = {
        Server, "-s", "-c", "unix_socket",   "-S", socket.c_str(), "-C",   confDir.c_str(),
        "-t",   "0",  "-P", pidFile.c_str(), "-L", logDir.c_str(), nullptr};
    // The strings must all be in place before envp takes pointers to them: a later push_back could
    // reallocate and leave those pointers dangling.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    if (const std::string data = mandarinOnlyData(dir_.path()); !data.empty()) {
        environment.push_back("ESPEAK_DATA_PATH=" + data);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    if (::posix_spawn(&pid_, Server, nullptr, nullptr, const_cast<char* const*>(args.data()),
                      envp.data()) != 0) {
        // Keeps kill() from signalling a process that was never started.
        pid_ = -1;
        missing_ = "speech-dispatcher could not be started";
        return;
    }
    // Waits at most 100 x 50 ms, about 5 seconds, and stops as soon as the socket exists.
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!fs::exists(socket)) {
        // pid_ stays set here, so the destructor still ends the process.
        missing_ = "speech-dispatcher did not open its socket";
        return;
    }
    setAddress("unix_socket:" + socket);
}

SpeechServer::~SpeechServer() {
    // Runs before the members are destroyed, so the process is gone before dir_ is.
    kill();
    setAddress(oldAddress_);
}

void SpeechServer::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Makes a second call do nothing, as when the destructor follows an explicit kill(); the
        // reaped pid may by then belong to another process.
        pid_ = -1;
    }
}

NoSpeechServer::NoSpeechServer() : oldAddress_(address()) {
    // Nothing is created at this path, so a client finds no socket there.
    setAddress("unix_socket:" + (dir_.path() / "nobody.sock").string());
}

NoSpeechServer::~NoSpeechServer() {
    setAddress(oldAddress_);
}

} // namespace tessavue::testing
