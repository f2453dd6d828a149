// SPDX-License-Identifier: GPL-3.0-or-later
// The two addresses the window hands to the desktop: the support mail address and the maker's
// homepage, as texts for the system's "open" command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace verwantis {

// "Mailto:" followed by the address as shown.
std::string MailOpdracht(std::string_view mailAdres);

// The homepage as shown, only when it is a plain http or https address with a host. The value
// comes from a per-user store that any program can write; anything else (a program's path, a
// file, a script address) could start a program.
std::optional<std::string> HomepaginaOpdracht(std::string_view homepaginaAdres);

}  // namespace verwantis
