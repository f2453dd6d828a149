// SPDX-License-Identifier: GPL-3.0-or-later
// What the search and saving show while they work: the status bar's two panels. The window
// implements it; tests and the command-line tool record or drop the texts. Nothing here knows
// the toolkit.
#pragma once

#include <string>
#include <string_view>

namespace verwantis {

// The two panels of the status bar. The window paints every text at once; tests and the
// command-line tool record or drop them. An empty text puts back the panel's default text.
class StatusBalk {
  public:
    virtual ~StatusBalk() = default;
    virtual void ToonBericht(std::string_view tekst) = 0;
    virtual void ToonTijd(std::string_view tekst) = 0;
};

}  // namespace verwantis
