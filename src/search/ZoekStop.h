// SPDX-License-Identifier: GPL-3.0-or-later
// Stopping a search from another thread: the window asks, the search looks now and then and
// leaves by throwing ZoekenGestopt.
#pragma once

#include <atomic>

namespace verwantis {

// Not a std::exception: the search's own handlers of a shortage of memory, which fall back to
// a search that needs less, must let it through.
struct ZoekenGestopt {};

class ZoekStop {
  public:
    // May be called from any thread.
    void Vraag() { gevraagd_.store(true, std::memory_order_relaxed); }
    bool Gevraagd() const { return gevraagd_.load(std::memory_order_relaxed); }

  private:
    std::atomic<bool> gevraagd_{false};
};

}  // namespace verwantis
