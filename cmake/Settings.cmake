# SPDX-License-Identifier: GPL-3.0-or-later
# Build-time settings: the maker's contact details and the credits shown in the Info dialog.
# The defaults are neutral placeholders; a release build sets the real values.
set(VERWANTIS_MAKER_NAAM "Kestrova Software" CACHE STRING "Maker's contact person")
set(VERWANTIS_MAKER_ADRES "Voorbeeldstraat 1" CACHE STRING "Maker's street address")
set(VERWANTIS_MAKER_POSTCODE "1234 AB" CACHE STRING "Maker's postal code")
set(VERWANTIS_MAKER_PLAATS "Utrecht" CACHE STRING "Maker's town")
set(VERWANTIS_MAKER_TELEFOON "030-1234567" CACHE STRING "Maker's telephone number")
set(VERWANTIS_MAKER_GIRONUMMER "NL00BANK0123456789" CACHE STRING "Maker's giro account")
set(VERWANTIS_MAKER_EMAIL "info@kestrova.example" CACHE STRING "Maker's e-mail address")
set(VERWANTIS_MAKER_HOMEPAGE "https://www.kestrova.example/" CACHE STRING "Maker's homepage")
set(VERWANTIS_PRODUCT_EMAIL "verwantis@kestrova.example" CACHE STRING "Product support e-mail")
set(VERWANTIS_MEDEWERKER "Kestrova Software" CACHE STRING "Contributor named in the Info dialog")

configure_file(${CMAKE_SOURCE_DIR}/cmake/Instellingen.h.in
               ${CMAKE_BINARY_DIR}/generated/Instellingen.h @ONLY)
