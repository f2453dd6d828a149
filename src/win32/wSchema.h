// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of a relation as a Windows window: GDI painting of the shared layout at the
// window's DPI, scrolling, Escape, and saving it as SVG or PNG.
#pragma once

#include <windows.h>

#include <string>

#include "schema/Schema.h"
#include "schema/SchemaZicht.h"
#include "wDialogen.h"

namespace verwantis {

class WBureaublad;

// Texts measured with the fonts GDI draws them in, at 96 DPI (design units).
class GdiSchemaMaat : public TekstMaat {
  public:
    GdiSchemaMaat();
    ~GdiSchemaMaat() override;
    GdiSchemaMaat(const GdiSchemaMaat&) = delete;
    GdiSchemaMaat& operator=(const GdiSchemaMaat&) = delete;
    double Breedte(std::string_view tekst, SchemaStijl stijl) const override;

  private:
    HDC dc_;
    HFONT lettertypen_[3];
};

// Shows the chart window modally over `hoofd` (which takes no input meanwhile) and returns once
// it is closed. "Opslaan als afbeelding" writes SVG, or PNG (through GDI+) for a name ending in
// ".png", never over `gedcom`; `naTonen` runs once
// the window is on screen, inside its loop, as for the other dialogs.
void ToonSchemaVenster(HWND hoofd, const SchemaInvoer& invoer, const std::string& gedcom,
                       WBureaublad& bureaublad, const NaTonen& naTonen = {});

}  // namespace verwantis
