// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, drawn rather than stored, so the window and the installed files share it.
#pragma once

#include <QIcon>
#include <QImage>

namespace verwantis {

// A small family tree on a teal tile, `grootte` pixels square.
QImage VerwantisAfbeelding(int grootte);
QIcon VerwantisIcoon();

}  // namespace verwantis
