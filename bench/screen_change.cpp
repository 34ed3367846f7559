// SPDX-License-Identifier: GPL-3.0-or-later
// Times how soon a program changes what a region of the X screen shows, the
// same way for any program: the region is read back from the root window
// before the program starts and then as often as the server answers.
// Prints "first <ms> settled <ms>": the first change, and the last change
// before the region stays the same for a second and a half (the text shown
// whole, for a terminal that maps its window before the text comes).
//   bench_screen_change X Y WIDTH HEIGHT PROGRAM [ARGUMENTS...]
// The program is ended once the region has settled.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The region's pixels as the server has them now.
std::string regionOf(Display* display, int x, int y, unsigned width, unsigned height) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::string pixels(image->data,
                       static_cast<std::size_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

double millisecondsSince(Clock::time_point start, Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fputs("usage: bench_screen_change X Y WIDTH HEIGHT PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const auto width = static_cast<unsigned>(std::atoi(argv[3]));
    const auto height = static_cast<unsigned>(std::atoi(argv[4]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("bench_screen_change: no X display\n", stderr);
        return 2;
    }
    const std::string before = regionOf(display, x, y, width, height);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        std::perror(argv[5]);
        _exit(127);
    }
    constexpr auto Quiet = std::chrono::milliseconds(1500);
    constexpr auto GiveUp = std::chrono::seconds(60);
    std::string last = before;
    double first = -1;
    Clock::time_point lastChange = start;
    for (;;) {
        const std::string now = regionOf(display, x, y, width, height);
        const Clock::time_point at = Clock::now();
        if (now != last) {
            if (first < 0) {
                first = millisecondsSince(start, at);
            }
            lastChange = at;
            last = now;
        } else if (first >= 0 && at - lastChange > Quiet) {
            break;
        }
        if (at - start > GiveUp) {
            break;
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (first < 0) {
        std::fputs("bench_screen_change: the region never changed\n", stderr);
        return 1;
    }
    std::printf("first %.1f settled %.1f\n", first, millisecondsSince(start, lastChange));
    return 0;
}
