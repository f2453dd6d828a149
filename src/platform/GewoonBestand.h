// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file to read only when it is an ordinary file on disk: a pipe, a device or a file
// the system makes up as it is read is refused, and opening it never waits.
#pragma once

#include <cstdio>
#include <string>

namespace verwantis {

struct GewoonBestand {
    // The open file, unbuffered, for reading bytes; null when it was not opened.
    std::FILE* Stroom = nullptr;
    // False when the path names something else than an ordinary file on disk (a folder, a
    // pipe, a device, a file of /proc or /sys): then nothing is open.
    bool Gewoon = true;
    // errno of a failed open of an ordinary file.
    int FoutCode = 0;
};

// Opens the path for reading. A pipe with no writer, a terminal or a device is looked at
// without waiting on it, so that a window is never held by a name that only looks like a file.
GewoonBestand OpenGewoonBestand(const std::string& pad);

}  // namespace verwantis
