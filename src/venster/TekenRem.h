// SPDX-License-Identifier: GPL-3.0-or-later
// The progress throttle: a load sends a text per name line, up to 75,000 of them, and painting
// each would cost a hundred times the reading. A text is painted only when the last paint is
// an interval old, by the core's tick counter or a clock a test hands in.
#pragma once

#include <cstdint>
#include <functional>

namespace verwantis {

class TekenRem {
  public:
    using Klok = std::function<std::uint32_t()>;
    TekenRem(int intervalMs, Klok klok) : interval_(intervalMs), klok_(std::move(klok)) {}

    // Whether a text may be painted now: always with an interval of 0 or less, and before the
    // first paint.
    bool MagTekenen() const {
        return interval_ <= 0 || !gestart_ ||
               static_cast<std::uint32_t>(klok_() - laatste_) >=
                   static_cast<std::uint32_t>(interval_);
    }
    // A paint happened now; the interval counts from here.
    void Getekend() {
        laatste_ = klok_();
        gestart_ = true;
    }

  private:
    int interval_;
    Klok klok_;
    std::uint32_t laatste_ = 0;
    bool gestart_ = false;
};

}  // namespace verwantis
