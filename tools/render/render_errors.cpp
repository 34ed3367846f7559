// SPDX-License-Identifier: GPL-3.0-or-later
#include "render_errors.h"

#include "base/run_time_error.h"

#include <new>
#include <string_view>

namespace tessavue::render_cli {
namespace {

constexpr const char* Program = "tessavue-render";

} // namespace

int runTellingFailures(std::ostream& err, const std::string& file,
                       const std::function<void()>& work) {
    // The first matching handler wins, so std::exception must stay last: bad_alloc and FileFailure
    // derive from it and would otherwise be reported against the text's name.
    try {
        work();
        return 0;
    } catch (const std::bad_alloc&) {
        err << Program << ": out of memory\n";
    } catch (const RunTimeError& error) {
        // The run-time error "Out of memory" is said as the program's own.
        if (std::string_view(error.what()) == errors::OutOfMemory) {
            err << Program << ": out of memory\n";
        } else {
            err << Program << ": " << file << ": " << error.what() << '\n';
        }
    } catch (const FileFailure& failure) {
        // With path "a.png" and message "cannot write it" this prints "tessavue-render: a.png:
        // cannot write it"; an empty path drops its colon too.
        err << Program << ": " << (failure.path().empty() ? "" : failure.path() + ": ")
            << failure.what() << '\n';
    } catch (const std::exception& error) {
        err << Program << ": " << file << ": " << error.what() << '\n';
    }
    // Every handler falls through to here after printing.
    return 1;
}

} // namespace tessavue::render_cli
