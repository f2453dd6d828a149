// Saving the report: the ".txt" rule for the chosen name and writing the lines with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Vensters.h"

namespace verwantis {

// Cuts the name at its last "." when that comes after the last directory separator, then
// appends ".txt": "verslag" and "verslag.doc" give "verslag.txt".
std::string MetTxtExtensie(std::string_view naam);

// Writes the lines, each followed by CR LF, showing "geschreven regels : i" before line i.
// The file is written beside the target and renamed over it only when complete, so a
// failure leaves an existing file as it was and no partial file behind; the failure is
// thrown as BestandsFout with the system's reason. An existing file that may not be written
// is refused, as opening it would be; a replaced file keeps its access rights, and a symbolic
// link is followed, so the file it names is replaced.
void SchrijfVerslag(const std::string& pad, const std::vector<std::string>& regels,
                    StatusBalk& status);

}  // namespace verwantis
