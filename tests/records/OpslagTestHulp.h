// SPDX-License-Identifier: GPL-3.0-or-later
// A store of each test's own and a look straight into it without the code under test: the
// SQLite file on Linux, the registry itself on Windows. Also copies of the test program that
// run one piece of work at the same moment, for tests of programs starting together.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "testhulp/TestHulp.h"

#ifdef _WIN32
// Declared exactly as <windows.h> declares it, so that header and this one may come in any order.
struct HKEY__;
typedef struct HKEY__* HKEY;
#endif

namespace verwantis::test {

// Sets an environment variable for the scope of the object and puts the old state back.
class OmgevingsWaarde {
  public:
    OmgevingsWaarde(const char* naam, const char* waarde);  // nullptr removes it
    ~OmgevingsWaarde();
    OmgevingsWaarde(const OmgevingsWaarde&) = delete;
    OmgevingsWaarde& operator=(const OmgevingsWaarde&) = delete;

  private:
    std::string naam_;
    std::optional<std::string> oud_;
};

struct OpgeslagenWaarde {
    std::string Naam;  // as stored, with the case it was first written in
    std::uint32_t Soort = 0;
    std::string Gegevens;
    bool operator==(const OpgeslagenWaarde&) const = default;
};

// The file store numbers every write, so it shows the order of writing and a value written
// again unchanged. The registry keeps neither: it lists values in an order of its own, and a
// write that changes nothing leaves no trace in it. Checks that need either hold only here.
#ifdef _WIN32
inline constexpr bool SchrijvenZichtbaar = false;
#else
inline constexpr bool SchrijvenZichtbaar = true;
#endif

// What the store held at one moment, to tell afterwards what was written since.
struct Moment {
#ifdef _WIN32
    // Every value by "KEY\PATH/NAME" and every key's last-write time by "KEY\PATH", in capitals.
    std::map<std::string, OpgeslagenWaarde> Waarden;
    std::map<std::string, std::int64_t> SleutelTijden;
#else
    std::int64_t Volgnummer = 0;  // the highest write number
#endif
};

// Reads the store without the code under test, never changing it. Key paths are backslash
// paths below the root, matched without regard to case.
class OpslagInzage {
  public:
#ifdef _WIN32
    explicit OpslagInzage(HKEY wortel) : wortel_(wortel) {}
#else
    explicit OpslagInzage(std::string bestand) : bestand_(std::move(bestand)) {}
#endif
    // True while nothing at all has been stored (on Linux: the store file was never made).
    bool Ongerept() const;
    bool SleutelBestaat(const std::string& pad) const;
    // The values of the key: in the order they were written where the store keeps it.
    std::vector<OpgeslagenWaarde> Waarden(const std::string& pad) const;
    // Every value of every key, its name prefixed by its key.
    std::vector<OpgeslagenWaarde> AlleWaarden() const;
    int AantalSleutels() const;

    Moment Nu() const;
    // Names of the key's values written since the moment, in the order of writing where the
    // store keeps it. In the registry only new and changed values can be seen.
    std::vector<std::string> GeschrevenSinds(const Moment& moment, const std::string& pad) const;
    // Whether anything in the key was written since the moment. The registry's last-write time
    // also moves when a key is made or removed directly below it.
    bool SleutelGeschrevenSinds(const Moment& moment, const std::string& pad) const;

  private:
#ifdef _WIN32
    HKEY wortel_;
#else
    std::string bestand_;
#endif
};

// A fresh, empty store for the lifetime of the object, standing in for the user's own. On
// Linux a store file in a temporary folder (VERWANTIS_HKCU); on Windows a fresh key below
// HKEY_CURRENT_USER\Software\VerwantisTest that takes HKEY_CURRENT_USER's place in this process
// and in copies it starts, removed with everything in it at the end. They may nest.
class EigenOpslag {
  public:
    EigenOpslag();
    ~EigenOpslag();
    EigenOpslag(const EigenOpslag&) = delete;
    EigenOpslag& operator=(const EigenOpslag&) = delete;

    OpslagInzage Inzage() const;
#ifndef _WIN32
    std::string Bestand() const {
        return map_ / "hkcu.sqlite3";
    }
#endif

  private:
#ifdef _WIN32
    std::string naam_;  // below the real HKEY_CURRENT_USER
    HKEY sleutel_ = nullptr;
    EigenOpslag* vorige_ = nullptr;
    OmgevingsWaarde kopieen_;
#else
    TijdelijkeMap map_;
    OmgevingsWaarde hkcu_;
#endif
};

class OpslagTest : public ::testing::Test {
  protected:
    OpslagInzage Inzage() const { return opslag_.Inzage(); }
#ifndef _WIN32
    std::string Bestand() const {
        return opslag_.Bestand();
    }
#endif

    EigenOpslag opslag_;
};

// Makes `werk` the whole run of a copy of this test program started by StartKopieen(naam, ..):
// such a copy uses the store of the test that started it, does the work once and ends, and
// runs no test. Call it to initialise a namespace-scope constant; true in such a copy.
bool AlsKopie(const char* naam, std::function<void()> werk);

// The system would not start a copy of the test program, not even after a few tries.
class KopieNietGestart : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Starts `aantal` copies of this test program that do the work registered as `naam`, lets them
// all go at the same moment, waits for them and gives their exit codes.
std::vector<int> StartKopieen(const char* naam, int aantal);

// True when this Windows program runs under Wine rather than on Windows itself.
bool OnderWine();

}  // namespace verwantis::test
