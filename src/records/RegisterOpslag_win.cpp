// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user store on Windows: the system registry itself. Every operation opens the one key
// it needs with full access and closes it before it returns.
#include <windows.h>

#include <string>
#include <vector>

#include "records/RegisterOpslag.h"

namespace verwantis::opslag {
namespace {

class Sleutel {
  public:
    Sleutel() = default;
    Sleutel(const Sleutel&) = delete;
    Sleutel& operator=(const Sleutel&) = delete;
    ~Sleutel() {
        if (handvat_ != nullptr) {
            RegCloseKey(handvat_);
        }
    }
    HKEY* Adres() { return &handvat_; }
    HKEY Handvat() const { return handvat_; }

  private:
    HKEY handvat_ = nullptr;
};

std::string VolledigPad(const SleutelPad& sleutel) {
    std::string pad;
    for (const auto& naam : sleutel) {
        if (!pad.empty()) {
            pad += '\\';
        }
        pad += naam;
    }
    return pad;
}

// Removes the key below `ouder` after removing, in the same way, every key below it.
bool VerwijderBoom(HKEY ouder, const std::string& pad) {
    {
        Sleutel sleutel;
        if (RegOpenKeyExA(ouder, pad.c_str(), 0, KEY_ALL_ACCESS, sleutel.Adres()) ==
            ERROR_SUCCESS) {
            // The names are gathered first: enumerating while deleting would skip keys.
            std::vector<std::string> kinderen;
            char naam[256];  // a key name holds at most 255 characters
            for (DWORD index = 0;; ++index) {
                DWORD lengte = sizeof naam;
                if (RegEnumKeyExA(sleutel.Handvat(), index, naam, &lengte, nullptr, nullptr,
                                  nullptr, nullptr) != ERROR_SUCCESS) {
                    break;
                }
                kinderen.emplace_back(naam, lengte);
            }
            for (const auto& kind : kinderen) {
                VerwijderBoom(sleutel.Handvat(), kind);
            }
        }
    }
    return RegDeleteKeyA(ouder, pad.c_str()) == ERROR_SUCCESS;
}

}  // namespace

bool SchrijfWaarde(RegRoot root, const SleutelPad& sleutel, const std::string& naam,
                   const RegWaarde& waarde) {
    if (waarde.Gegevens.size() > MAXDWORD) {
        return false;
    }
    Sleutel geopend;
    if (RegCreateKeyExA(root, VolledigPad(sleutel).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, geopend.Adres(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    return RegSetValueExA(geopend.Handvat(), naam.c_str(), 0, waarde.Soort,
                          reinterpret_cast<const BYTE*>(waarde.Gegevens.data()),
                          static_cast<DWORD>(waarde.Gegevens.size())) == ERROR_SUCCESS;
}

std::optional<RegWaarde> LeesWaarde(RegRoot root, const SleutelPad& sleutel,
                                    const std::string& naam) {
    Sleutel geopend;
    if (RegOpenKeyExA(root, VolledigPad(sleutel).c_str(), 0, KEY_ALL_ACCESS, geopend.Adres()) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    RegWaarde waarde;
    DWORD soort = 0;
    DWORD grootte = 0;
    if (RegQueryValueExA(geopend.Handvat(), naam.c_str(), nullptr, &soort, nullptr, &grootte) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The value may grow between asking its size and reading it; then ask again.
    for (int poging = 0; poging < 4 && grootte > 0; ++poging) {
        waarde.Gegevens.resize(grootte);
        const LONG resultaat =
            RegQueryValueExA(geopend.Handvat(), naam.c_str(), nullptr, &soort,
                             reinterpret_cast<BYTE*>(waarde.Gegevens.data()), &grootte);
        if (resultaat == ERROR_SUCCESS) {
            waarde.Gegevens.resize(grootte);
            waarde.Soort = soort;
            return waarde;
        }
        if (resultaat != ERROR_MORE_DATA) {
            return std::nullopt;
        }
    }
    if (grootte > 0) {
        return std::nullopt;
    }
    waarde.Soort = soort;
    return waarde;
}

bool VerwijderSleutel(RegRoot root, const SleutelPad& sleutel) {
    // An empty path names the root: removing "everything below it" would empty the user's
    // whole registry, so it is refused.
    if (sleutel.empty()) {
        return false;
    }
    return VerwijderBoom(root, VolledigPad(sleutel));
}

// The registry offers no transaction for these calls: each one stands alone, as it always
// did, and none of them waits for another program.
struct Bundel::Verbinding {};

Bundel::Bundel() : verbinding_(nullptr) {}

Bundel::~Bundel() = default;

bool Bundel::Bevestig() {
    return true;
}

}  // namespace verwantis::opslag
