// SPDX-License-Identifier: GPL-3.0-or-later
#include "render_errors.h"

#include <new>

namespace tessavue::render_cli {
namespace {

constexpr const char* Program = "tessavue-render";

} // namespace

int runTellingFailures(std::ostream& err, const std::string& file,
                       const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const std::bad_alloc&) {
        err << Program << ": out of memory\n";
    } catch (const FileFailure& failure) {
        err << Program << ": " << (failure.path().empty() ? "" : failure.path() + ": ")
            << failure.what() << '\n';
    } catch (const std::exception& error) {
        err << Program << ": " << file << ": " << error.what() << '\n';
    }
    return 1;
}

} // namespace tessavue::render_cli
