// SPDX-License-Identifier: GPL-3.0-or-later
// The store helpers over the Windows registry: a private key per test standing in for
// HKEY_CURRENT_USER, and a direct look into it through the registry's own functions.
#ifdef _WIN32

#include <windows.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "OpslagTestHulp.h"
#include "records/RegisterOpslag.h"

namespace verwantis::test {

namespace {

// Names the private key (below the real HKEY_CURRENT_USER) for copies of the test program.
constexpr const char* SleutelVariabele = "VERWANTIS_TEST_HKCU";
constexpr const char* TestSleutels = "Software\\VerwantisTest";

// The innermost private store of this process, whose key stands in for HKEY_CURRENT_USER.
EigenOpslag* huidigeOpslag = nullptr;

// The process id keeps test programs running side by side apart, the random number keeps the
// stores within one process apart, as in "Software\VerwantisTest\1234-567890". Should a name come
// up twice all the same, the constructor of EigenOpslag refuses it.
std::string NieuweNaam() {
    std::random_device toeval;
    return std::string(TestSleutels) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(toeval());
}

// The registry ignores case in names but the maps in Moment do not, so both sides of a lookup pass
// through here: "Logo" and "LOGO" become one entry. Only a to z change, and bytes outside ASCII
// stay as they are.
std::string Hoofdletters(std::string tekst) {
    for (char& c : tekst) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return tekst;
}

// A key path as the registry names it: no empty parts.
std::string Genormaliseerd(const std::string& pad) {
    std::string uit;
    for (const std::string& deel : SplitsSleutelPad(pad)) {
        // The separator goes in front of every part but the first, so "Software\Kestrova\" ends up
        // as "Software\Kestrova", without one at the end.
        if (!uit.empty()) {
            uit += '\\';
        }
        uit += deel;
    }
    return uit;
}

// Holds a key opened for reading and closes it at the end of its scope. Failing to open is no
// error here: the object then tests false, and callers must check that before they use Handvat().
// It cannot be copied, since two owners would close the same handle twice.
class Sleutel {
  public:
    Sleutel(HKEY ouder, const std::string& pad) {
        if (RegOpenKeyExA(ouder, Genormaliseerd(pad).c_str(), 0, KEY_READ, &handvat_) !=
            ERROR_SUCCESS) {
            handvat_ = nullptr;
        }
    }
    ~Sleutel() {
        if (handvat_ != nullptr) {
            RegCloseKey(handvat_);
        }
    }
    Sleutel(const Sleutel&) = delete;
    Sleutel& operator=(const Sleutel&) = delete;
    explicit operator bool() const { return handvat_ != nullptr; }
    HKEY Handvat() const { return handvat_; }

  private:
    HKEY handvat_ = nullptr;
};

struct SleutelInfo {
    DWORD AantalKinderen = 0;
    DWORD LangsteKindNaam = 0;
    DWORD AantalWaarden = 0;
    DWORD LangsteWaardeNaam = 0;
    DWORD GrootsteWaarde = 0;
    std::int64_t LaatstGeschreven = 0;  // FILETIME as one number
};

SleutelInfo Info(HKEY sleutel) {
    SleutelInfo info;
    FILETIME tijd = {};
    if (RegQueryInfoKeyA(sleutel, nullptr, nullptr, nullptr, &info.AantalKinderen,
                         &info.LangsteKindNaam, nullptr, &info.AantalWaarden,
                         &info.LangsteWaardeNaam, &info.GrootsteWaarde, nullptr,
                         &tijd) != ERROR_SUCCESS) {
        // Throwing matters because the zeros of a fresh SleutelInfo would pass for an empty key,
        // and Ongerept would then answer true.
        throw std::runtime_error("registry key cannot be queried");
    }
    // The high half is widened before the shift, as a DWORD has only 32 bits to shift in. High 1
    // and low 5 give 4294967296 + 5 = 4294967301.
    info.LaatstGeschreven = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(tijd.dwHighDateTime) << 32) | tijd.dwLowDateTime);
    return info;
}

// One pair of buffers, sized for the longest name and the largest value of the key, serves all its
// values.
std::vector<OpgeslagenWaarde> LeesWaarden(HKEY sleutel) {
    const SleutelInfo info = Info(sleutel);
    std::vector<OpgeslagenWaarde> waarden;
    // The registry reports lengths without the terminating zero but wants room for it: a longest
    // name of 6 characters needs a buffer of 7.
    std::string naam(info.LangsteWaardeNaam + 1, '\0');
    std::string gegevens(info.GrootsteWaarde, '\0');
    for (DWORD index = 0; index < info.AantalWaarden; ++index) {
        // Both lengths go in as the room available and come back as the size used, so they must be
        // set afresh for each value. Otherwise a short value would leave too little room for the
        // next.
        DWORD naamLengte = static_cast<DWORD>(naam.size());
        DWORD soort = 0;
        DWORD grootte = static_cast<DWORD>(gegevens.size());
        if (RegEnumValueA(sleutel, index, naam.data(), &naamLengte, nullptr, &soort,
                          reinterpret_cast<BYTE*>(gegevens.data()), &grootte) != ERROR_SUCCESS) {
            // Also reached when the key changes between the count and the listing; the caller gets
            // an exception rather than part of the values.
            throw std::runtime_error("registry value cannot be read");
        }
        // The buffers still hold the tail of earlier, longer values, so each is cut to the size
        // just returned. The bytes are kept as stored, including the terminating zero of a text.
        waarden.push_back({naam.substr(0, naamLengte), soort, gegevens.substr(0, grootte)});
    }
    return waarden;
}

// The names are all collected before Doorloop opens the first child, and `lengte` is reset for
// each name for the same reason as in LeesWaarden.
std::vector<std::string> Kinderen(HKEY sleutel) {
    const SleutelInfo info = Info(sleutel);
    std::vector<std::string> namen;
    std::string naam(info.LangsteKindNaam + 1, '\0');
    for (DWORD index = 0; index < info.AantalKinderen; ++index) {
        DWORD lengte = static_cast<DWORD>(naam.size());
        if (RegEnumKeyExA(sleutel, index, naam.data(), &lengte, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS) {
            throw std::runtime_error("registry key cannot be listed");
        }
        namen.push_back(naam.substr(0, lengte));
    }
    return namen;
}

// Calls `bezoek(pad, sleutel)` for the key and every key below it; the root's path is "".
template <typename Bezoek>
void Doorloop(HKEY sleutel, const std::string& pad, Bezoek&& bezoek) {
    // A key is visited before its children, and `bezoek` is passed down as the same object, so
    // whatever it gathers adds up over the whole tree.
    bezoek(pad, sleutel);
    for (const auto& kind : Kinderen(sleutel)) {
        const Sleutel geopend(sleutel, kind);
        // A child that cannot be opened is left out together with everything below it.
        if (geopend) {
            // The root has the empty path, so its children get no leading separator: "Software"
            // first, then "Software\Kestrova".
            Doorloop(geopend.Handvat(), pad.empty() ? kind : pad + "\\" + kind, bezoek);
        }
    }
}

}  // namespace

// A copy started by a test takes over the private key named in the environment it inherits.
void NeemOpslagOver() {
    const char* naam = std::getenv(SleutelVariabele);
    // Without the variable this is an ordinary run and not a copy, and HKEY_CURRENT_USER stays as
    // it is.
    if (naam == nullptr || *naam == '\0') {
        return;
    }
    HKEY sleutel = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, naam, 0, KEY_ALL_ACCESS, &sleutel) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, sleutel) != ERROR_SUCCESS) {
        // Never fall back on the user's own keys.
        std::exit(4);
    }
}

// The private key itself exists from the start, so untouched means that nothing has been put in
// it.
bool OpslagInzage::Ongerept() const {
    const SleutelInfo info = Info(wortel_);
    return info.AantalKinderen == 0 && info.AantalWaarden == 0;
}

bool OpslagInzage::SleutelBestaat(const std::string& pad) const {
    return static_cast<bool>(Sleutel(wortel_, pad));
}

std::vector<OpgeslagenWaarde> OpslagInzage::Waarden(const std::string& pad) const {
    const Sleutel sleutel(wortel_, pad);
    return sleutel ? LeesWaarden(sleutel.Handvat()) : std::vector<OpgeslagenWaarde>{};
}

std::vector<OpgeslagenWaarde> OpslagInzage::AlleWaarden() const {
    std::vector<OpgeslagenWaarde> alle;
    Doorloop(wortel_, "", [&alle](const std::string& pad, HKEY sleutel) {
        for (auto& w : LeesWaarden(sleutel)) {
            // The key's path and the value name are joined by a slash, as in
            // "Software\Kestrova/Logo"; a value directly in the root becomes "/Logo".
            w.Naam = pad + "/" + w.Naam;
            alle.push_back(std::move(w));
        }
    });
    return alle;
}

int OpslagInzage::AantalSleutels() const {
    int aantal = -1;  // the root itself does not count
    Doorloop(wortel_, "", [&aantal](const std::string&, HKEY) { ++aantal; });
    return aantal;
}

// The registry keeps a last write time per key and nothing per value, so the moment is a full
// copy: the time of every key and the contents of every value, both under upper-case names.
Moment OpslagInzage::Nu() const {
    Moment moment;
    Doorloop(wortel_, "", [&moment](const std::string& pad, HKEY sleutel) {
        const std::string sleutelNaam = Hoofdletters(pad);
        moment.SleutelTijden[sleutelNaam] = Info(sleutel).LaatstGeschreven;
        for (auto& w : LeesWaarden(sleutel)) {
            // std::move is only a cast, so w.Naam can still be read for the map key; the contents
            // move out in the assignment itself.
            moment.Waarden[sleutelNaam + "/" + Hoofdletters(w.Naam)] = std::move(w);
        }
    });
    // Where the clock ticks coarsely, a write right after this moment must still carry a later
    // time than one right before it.
    Sleep(20);
    return moment;
}

std::vector<std::string> OpslagInzage::GeschrevenSinds(const Moment& moment,
                                                       const std::string& pad) const {
    // Must be formed just as Nu forms its names. With a difference in case or a trailing separator
    // no lookup would succeed and every value would seem new.
    const std::string sleutelNaam = Hoofdletters(Genormaliseerd(pad));
    std::vector<std::string> namen;
    for (const auto& w : Waarden(pad)) {
        const auto eerder = moment.Waarden.find(sleutelNaam + "/" + Hoofdletters(w.Naam));
        // A value counts when it is new or differs from the copy in the moment. One written again
        // unchanged does not show, nor does one that was removed.
        if (eerder == moment.Waarden.end() || eerder->second != w) {
            namen.push_back(w.Naam);
        }
    }
    return namen;
}

bool OpslagInzage::SleutelGeschrevenSinds(const Moment& moment, const std::string& pad) const {
    const Sleutel sleutel(wortel_, pad);
    if (!sleutel) {
        return false;
    }
    const auto eerder = moment.SleutelTijden.find(Hoofdletters(Genormaliseerd(pad)));
    // Three signs, each enough: the key is new, its write time has moved, or a value differs. The
    // last still catches a change that the clock was too coarse to show.
    return eerder == moment.SleutelTijden.end() ||
           eerder->second != Info(sleutel.Handvat()).LaatstGeschreven ||
           !GeschrevenSinds(moment, pad).empty();
}

// Stores can be nested: vorige_ remembers the one in force, and the destructor puts it back. They
// must therefore end in the reverse order of their making, as local objects do.
EigenOpslag::EigenOpslag()
    : naam_(NieuweNaam()), vorige_(huidigeOpslag), kopieen_(SleutelVariabele, naam_.c_str()) {
    // The private key is made below the real HKEY_CURRENT_USER, not below another one's.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    DWORD gebeurd = 0;
    const LONG resultaat =
        RegCreateKeyExA(HKEY_CURRENT_USER, naam_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &sleutel_, &gebeurd);
    // A key that already existed is refused as well, because values left in it would spoil the
    // test.
    if (resultaat != ERROR_SUCCESS || gebeurd != REG_CREATED_NEW_KEY ||
        RegOverridePredefKey(HKEY_CURRENT_USER, sleutel_) != ERROR_SUCCESS) {
        if (resultaat == ERROR_SUCCESS) {
            RegCloseKey(sleutel_);
        }
        // The destructor does not run after a constructor throws, so the override taken off above
        // is put back here for the enclosing store.
        if (vorige_ != nullptr) {
            RegOverridePredefKey(HKEY_CURRENT_USER, vorige_->sleutel_);
        }
        throw std::runtime_error("no private registry key for the test: " + naam_);
    }
    huidigeOpslag = this;
}

EigenOpslag::~EigenOpslag() {
    // The override goes first, because naam_ is a path below the real HKEY_CURRENT_USER and would
    // otherwise be looked up inside the private key itself.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(sleutel_);
    // The contents go before the key, since RegDeleteKeyA refuses a key that still has subkeys.
    RegDeleteTreeA(HKEY_CURRENT_USER, naam_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, naam_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, TestSleutels);  // goes only once it is empty
    if (vorige_ != nullptr) {
        RegOverridePredefKey(HKEY_CURRENT_USER, vorige_->sleutel_);
    }
    huidigeOpslag = vorige_;
}

// The look works on the handle and so does not depend on which override is in force. The handle is
// closed with the store, so the look must not be used after that.
OpslagInzage EigenOpslag::Inzage() const {
    return OpslagInzage(sleutel_);
}

}  // namespace verwantis::test

#endif
