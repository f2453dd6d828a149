// SPDX-License-Identifier: GPL-3.0-or-later
// How the process asks the system for its memory. Called once at the start of a program,
// before it reads a family tree.
#pragma once

namespace verwantis {

// Lets the heap be backed by large pages where the system offers them: a loaded tree fills tens
// of megabytes, and on some machines each first touch of a small page costs microseconds, so
// thousands of them weigh more than the reading itself. Does nothing where there is no such
// choice; the program works the same either way.
void BereidGeheugenVoor();

}  // namespace verwantis
