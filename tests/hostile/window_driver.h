// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the real main window as a user would: its menu commands, the open
// dialog and the boxes they bring up, each answered from the test.
#include "viewer_support.h"
#include "window_support.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class TForm1;

namespace tessavue::testing {

// While it lives, answers every message box that comes up, those shown
// inside other dialogs included (a question No, any other box with its one
// button), and records what each showed.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer();
    const std::vector<BoxSeen>& seen() const { return seen_; }

private:
    void poll();

    std::vector<BoxSeen> seen_;
};

// What File > Open went through: whether the open dialog took the name
// (it refuses a folder, and a name that leads nowhere with a warning of its
// own), and the boxes shown on the way, in order.
struct OpenSeen {
    bool dialogTook = false;
    std::vector<BoxSeen> boxes;
};

// File > Open, with `path` typed into the dialog's name field and confirmed;
// a dialog that refuses it is cancelled. `afterDialog` runs once the dialog
// has closed, before the window goes on. Every box shown is answered.
OpenSeen openThroughMenu(TForm1& window, const std::filesystem::path& path,
                         const std::function<void()>& afterDialog = {});

} // namespace tessavue::testing
