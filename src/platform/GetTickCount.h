// SPDX-License-Identifier: GPL-3.0-or-later
// The millisecond tick counter: unsigned 32 bits, wrapping. Only differences of two readings,
// taken in unsigned arithmetic, mean anything.
#pragma once

#include <cstdint>

namespace verwantis {
std::uint32_t GetTickCount();
}
