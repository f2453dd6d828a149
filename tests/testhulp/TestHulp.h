// SPDX-License-Identifier: GPL-3.0-or-later
// Shared test helpers: temporary folders and files, an in-memory byte source, a silent status
// bar, and a window stand-in that records calls.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "genealogy/TekstRegels.h"
#include "hulp/Fouten.h"
#include "hulp/uFuncties.h"
#include "search/StatusBalk.h"

namespace verwantis::test {

// Latin letters without diacritics keep the fixtures readable; the byte tests add their own.
inline const char* const BroersEnZussen =
    "0 HEAD\n"
    "0 @I20@ INDI\n1 NAME Pieter /Jansen/\n"
    "0 @I15@ INDI\n1 NAME Maria /de Vries/\n"
    "0 @I10@ INDI\n1 NAME anna /Jansen/\n"
    "0 @I11@ INDI\n1 NAME Kees /Jansen/\n"
    "0 @I30@ INDI\n1 NAME Bart /bakker/\n"
    "0 @F1@ FAM\n1 HUSB @I20@\n1 WIFE @I15@\n1 CHIL @I10@\n1 CHIL @I11@\n"
    "0 TRLR\n";

// A fresh folder, removed with everything in it at the end of the test.
class TijdelijkeMap {
  public:
    TijdelijkeMap() {
        std::random_device toeval;
        for (;;) {
            pad_ = std::filesystem::temp_directory_path() /
                   ("verwantis-test-" + std::to_string(toeval()));
            if (std::filesystem::create_directory(pad_)) {
                break;
            }
        }
    }
    ~TijdelijkeMap() {
        std::error_code fout;
        std::filesystem::permissions(pad_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, fout);
        std::filesystem::remove_all(pad_, fout);
    }
    const std::filesystem::path& Pad() const { return pad_; }
    std::string operator/(std::string_view naam) const { return (pad_ / naam).string(); }

  private:
    std::filesystem::path pad_;
};

inline void SchrijfBestand(const std::string& pad, std::string_view inhoud) {
    std::ofstream uit(pad, std::ios::binary);
    uit.write(inhoud.data(), static_cast<std::streamsize>(inhoud.size()));
}

inline std::string LeesBestand(const std::string& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command; gives its standard output and exit code. Standard error goes to
// `foutBestand` when given.
struct Uitvoer {
    std::string tekst;
    int code = -1;
};
inline Uitvoer VoerUit(const std::string& opdracht, const std::string& foutBestand = "") {
    const std::string volledig = opdracht + (foutBestand.empty() ? "" : " 2>'" + foutBestand + "'");
    Uitvoer uitvoer;
    std::FILE* pijp = popen(volledig.c_str(), "r");
    if (pijp == nullptr) {
        return uitvoer;
    }
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pijp)) > 0) {
        uitvoer.tekst.append(buffer, n);
    }
    const int status = pclose(pijp);
#ifdef _WIN32
    uitvoer.code = status;
#else
    uitvoer.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return uitvoer;
}

// The trees the real-file tests read, sorted: our own small ones in tests/data/gedcom, shaped
// like real exports (odd line ends, byte order marks, prefixes, many and one-parent families),
// then the real files of VERWANTIS_GEDCOM_DIR where that folder exists.
inline std::vector<std::filesystem::path> Stambomen() {
    std::vector<std::filesystem::path> bestanden;
    for (const std::filesystem::path& map : {std::filesystem::path(VERWANTIS_TEST_DATA) / "gedcom",
                                             std::filesystem::path(VERWANTIS_GEDCOM_DIR)}) {
        if (!std::filesystem::is_directory(map)) {
            continue;
        }
        const auto begin = bestanden.size();
        for (const auto& item : std::filesystem::directory_iterator(map)) {
            bestanden.push_back(item.path());
        }
        std::sort(bestanden.begin() + static_cast<std::ptrdiff_t>(begin), bestanden.end());
    }
    return bestanden;
}

// Bytes from memory, at most `stuk` per read, the way a slow pipe or network share gives them,
// so lines cross the reader's block boundaries. Once `foutNa` bytes are out, reading fails as
// a disk failing in the middle of a file would.
class GeheugenBron : public Bron {
  public:
    explicit GeheugenBron(std::string data, std::size_t stuk = std::string::npos,
                          std::size_t foutNa = std::string::npos)
        : data_(std::move(data)), stuk_(stuk), foutNa_(foutNa) {}

    std::size_t Lees(char* buffer, std::size_t grootte) override {
        if (positie_ >= foutNa_) {
            throw BestandsFout("Fout bij het lezen van", "geheugen", EIO);
        }
        const std::size_t n =
            std::min({grootte, stuk_, data_.size() - positie_, foutNa_ - positie_});
        std::memcpy(buffer, data_.data() + positie_, n);
        positie_ += n;
        return n;
    }

  private:
    std::string data_;
    std::size_t stuk_;
    std::size_t foutNa_;
    std::size_t positie_ = 0;
};

// A status bar that shows nothing.
class StilleStatus : public StatusBalk {
  public:
    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
};

// Records everything the reader tells, in order, and keeps the last load's person list in file
// order.
class OpnameVolger : public GedcomVolger {
  public:
    std::vector<std::string> Oproepen;
    std::vector<std::string> Regels;

    void Geopend() override {
        Regels.clear();
        Oproepen.push_back("Geopend");
    }
    void Persoon(std::string regel) override {
        Oproepen.push_back("Persoon(" + regel + ")");
        Regels.push_back(std::move(regel));
    }
    void Voortgang(std::string_view t) override {
        Oproepen.push_back("Voortgang(" + std::string(t) + ")");
    }
    void AnselNamen() override { Oproepen.push_back("AnselNamen"); }
    void Gewist() override {
        Regels.clear();
        Oproepen.push_back("Gewist");
    }
};

}  // namespace verwantis::test
