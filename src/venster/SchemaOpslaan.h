// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a chart from a window: SVG from the core's writer or PNG from the toolkit's painter,
// chosen by the name, written as safely as the report; and what printing it may have to say.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "schema/Schema.h"

namespace verwantis {

// When the printer refused the chart after the print dialog was answered.
inline constexpr const char* SchemaAfdrukFoutTekst = "Het schema kon niet worden afgedrukt.";

// A name ending in ".png" (in any case) is saved as PNG, any other as SVG.
bool IsPngNaam(std::string_view naam);

// The name a chart is saved under: the chosen one when it ends in ".svg" or ".png" (in any
// case), else the chosen one with ".svg" added.
std::string SchemaBestandsNaam(std::string_view gekozen);

// Writes the chart to `pad` as its name says, with the checks and the ways of writing of the
// report (never over `gedcom`); `png` makes the PNG's bytes and is asked only once the target
// passed the checks. Errors are thrown as BestandsFout.
void SlaSchemaOp(const std::string& pad, const std::string& gedcom, const SchemaInvoer& invoer,
                 const std::function<std::string()>& png);

}  // namespace verwantis
