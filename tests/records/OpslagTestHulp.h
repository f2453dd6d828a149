// A fixture giving each test its own store file, and a look straight into that file: which keys
// exist and which values they hold in what order they were written.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TestHulp.h"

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
    std::int64_t Volgnummer = 0;  // order of writing
};

// Reads the store file without the code under test, never changing it.
class OpslagInzage {
  public:
    explicit OpslagInzage(std::string bestand) : bestand_(std::move(bestand)) {}
    // The key for a backslash path (matched without regard to case), or nothing.
    bool SleutelBestaat(const std::string& pad) const;
    // The values of the key, in the order they were last written.
    std::vector<OpgeslagenWaarde> Waarden(const std::string& pad) const;
    // Every value of every key, for telling whether anything changed.
    std::vector<OpgeslagenWaarde> AlleWaarden() const;
    int AantalSleutels() const;
    // The highest write number in the store, 0 when nothing has been written.
    std::int64_t LaatsteVolgnummer() const;

  private:
    std::string bestand_;
};

class OpslagTest : public ::testing::Test {
  protected:
    OpslagTest() : hkcu_("VERWANTIS_HKCU", (map_ / "hkcu.sqlite3").c_str()) {}
    std::string Bestand() const { return map_ / "hkcu.sqlite3"; }
    OpslagInzage Inzage() const { return OpslagInzage(Bestand()); }

    TijdelijkeMap map_;
    OmgevingsWaarde hkcu_;
};

}  // namespace verwantis::test
