// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the report: the ".txt" rule for the chosen name, which targets a save refuses, and
// writing the lines with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/StatusBalk.h"

namespace verwantis {

// Cuts the name at its last "." when that comes after the last directory separator, then
// appends ".txt": "verslag" and "verslag.doc" give "verslag.txt".
std::string MetTxtExtensie(std::string_view naam);

// True when the ".txt" rule leaves nothing of the file name but ".txt" ("", ".", "map/",
// ".verborgen"): a hidden file no one asked for.
bool GeeftKaleTxt(std::string_view naam);

// Throws BestandsFout, without writing anything, when `pad` may not take a report: a folder,
// anything that is not a regular file (a pipe, a device), an existing file that may not be
// written, a link loop, or, when `gedcom` is given, the GEDCOM file being read under any name
// or link.
void ControleerOpslagDoel(const std::string& pad, const std::string& gedcom = {});

// Writes the lines, each followed by CR LF, showing "geschreven regels : i" before line i, after
// the checks of ControleerOpslagDoel. A link stays a link: the file it names is written, and
// created when the link dangles. An existing file stays the same file (owner, group, rights,
// other names, extended attributes): where a new file renamed over it would keep all that, the
// new contents go there first; otherwise the file is rewritten in place, its old bytes kept in
// a durable backup until the new ones are down (see SchrijfOpDezelfdePlaats). Either way a
// failure leaves every old byte and nothing beside the file, and is thrown as BestandsFout with
// the system's reason. A link another user planted in a sticky shared folder is not followed.
void SchrijfVerslag(const std::string& pad, const std::vector<std::string>& regels,
                    StatusBalk& status, const std::string& gedcom = {});

// Any other file the program writes (a chart): `inhoud` as it is, with the same checks, the same
// two ways of writing and the same errors as SchrijfVerslag.
void SchrijfBestandVeilig(const std::string& pad, std::string_view inhoud,
                          const std::string& gedcom = {});

}  // namespace verwantis
