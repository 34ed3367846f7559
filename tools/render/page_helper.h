// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace tessavue::render_cli {

// The program that draws pages, apart from tessavue-render so that the
// modes that draw nothing never load Qt.
inline constexpr const char* PageHelperName = "tessavue-render-pages";

// Where the page program is: beside this program (a build tree), in
// ../libexec/tessavue from its folder (an install moved as a whole), or in
// the folder it was installed to. None when it is in none of them.
std::optional<std::string> findPageHelper();

// A text the page program would refuse for its size, refused here first
// (the refusal comes before any word of the page program): the status to
// end with, the reason on `err`; none for a text it may take.
std::optional<int> refuseTooLarge(const std::string& file, std::ostream& err);

// Runs the page program in place of this process with the same arguments.
// Returns only when it cannot be run, with the exit status to end with; the
// reason goes to standard error.
int runPageHelper(char* argv[]);

} // namespace tessavue::render_cli
