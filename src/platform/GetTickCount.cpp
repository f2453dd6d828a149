// SPDX-License-Identifier: GPL-3.0-or-later
// Tick counter over the standard library's steady clock.
#include "platform/GetTickCount.h"

#include <chrono>

namespace verwantis {

std::uint32_t GetTickCount() {
    const auto nu = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(nu).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

}  // namespace verwantis
