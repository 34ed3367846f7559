// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace tessavue {

// A run-time error of the viewer: carries the text the user sees in the error
// box. The core raises these; only the shell turns them into boxes.
class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(const std::string& text) : std::runtime_error(text) {}
};

// The texts of the run-time errors, used exactly as they stand.
namespace errors {
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* FileAccessDenied = "File access denied";
inline constexpr const char* ReadBeyondEnd = "Read beyond end of file";
inline constexpr const char* ListIndexOutOfBounds = "List index out of bounds";
inline constexpr const char* DivisionByZero = "Division by zero";
inline constexpr const char* ScrollbarOutOfRange = "Scrollbar property out of range";
inline constexpr const char* OutOfMemory = "Out of memory";
} // namespace errors

} // namespace tessavue
