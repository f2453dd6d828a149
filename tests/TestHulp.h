// Shared test helpers: temporary folders and files, and a window stand-in that records calls.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/GedcomLezer.h"

namespace verwantis::test {

// A fresh folder, removed with everything in it at the end of the test.
class TijdelijkeMap {
  public:
    // Draws random names until one names a folder that did not exist yet, so tests running side by
    // side do not share a folder.
    TijdelijkeMap() {
        std::random_device toeval;
        for (;;) {
            pad_ = std::filesystem::temp_directory_path() /
                   ("verwantis-test-" + std::to_string(toeval()));
            // create_directory gives false when the folder is already there and throws on other
            // failures, so the loop repeats for a name clash but not for a temporary folder that
            // cannot be written.
            if (std::filesystem::create_directory(pad_)) {
                break;
            }
        }
    }
    ~TijdelijkeMap() {
        std::error_code fout;
        // A test may have taken away its rights on the folder; without the owner's rights its
        // contents could not be removed. Errors go to `fout`, as a destructor must not throw.
        std::filesystem::permissions(pad_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, fout);
        std::filesystem::remove_all(pad_, fout);
    }
    const std::filesystem::path& Pad() const { return pad_; }
    // Gives a string rather than a path, so that it can be joined straight into a shell command.
    // `naam` may lead into a subfolder, which has to exist before a file is written there.
    std::string operator/(std::string_view naam) const { return (pad_ / naam).string(); }

  private:
    std::filesystem::path pad_;
};

inline void SchrijfBestand(const std::string& pad, std::string_view inhoud) {
    std::ofstream uit(pad, std::ios::binary);
    // Written in binary with an explicit length, so CR LF pairs, zero bytes and 8-bit names reach
    // the disk unchanged.
    uit.write(inhoud.data(), static_cast<std::streamsize>(inhoud.size()));
}

// A file that cannot be opened reads as an empty string, so absence has to be tested with the file
// system itself.
inline std::string LeesBestand(const std::string& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command; gives its standard output and exit code. Standard error goes to
// `foutBestand` when given.
struct Uitvoer {
    std::string tekst;
    // Stays -1 when the command could not be started or did not exit normally, a value no normal
    // exit status has on POSIX.
    int code = -1;
};
inline Uitvoer VoerUit(const std::string& opdracht, const std::string& foutBestand = "") {
    // The redirection is added at the end, so in "a && b" it catches the errors of b alone.
    const std::string volledig = opdracht + (foutBestand.empty() ? "" : " 2>'" + foutBestand + "'");
    Uitvoer uitvoer;
    std::FILE* pijp = popen(volledig.c_str(), "r");
    if (pijp == nullptr) {
        return uitvoer;
    }
    char buffer[65536];
    std::size_t n;
    // Reads to the end before pclose waits; a command with more output than the pipe holds would
    // otherwise stay blocked in its write.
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

// Records every call the reader makes on the window, in order, and keeps the person list.
class OpnameVenster : public GedcomVenster {
  public:
    std::vector<std::string> Oproepen;
    std::vector<std::string> Regels;

    void ToonBericht(std::string_view t) override {
        Oproepen.push_back("ToonBericht(" + std::string(t) + ")");
    }
    void ToonTijd(std::string_view t) override {
        Oproepen.push_back("ToonTijd(" + std::string(t) + ")");
    }
    void LeegPersoonLijst() override {
        Regels.clear();
        Oproepen.push_back("LeegPersoonLijst");
    }
    void ZetSorteren(bool aan) override {
        // Sorts just the lines present at the moment sorting is switched on; lines added later go
        // to the end.
        if (aan) {
            SorteerPersoonRegels(Regels);
        }
        Oproepen.push_back(aan ? "ZetSorteren(aan)" : "ZetSorteren(uit)");
    }
    void LeegVerslagLijst() override { Oproepen.push_back("LeegVerslagLijst"); }
    void LeegVelden() override { Oproepen.push_back("LeegVelden"); }
    void ZetBestandsNaam(std::string_view n) override {
        Oproepen.push_back("ZetBestandsNaam(" + std::string(n) + ")");
    }
    void ZetTitel(std::string_view t) override {
        Oproepen.push_back("ZetTitel(" + std::string(t) + ")");
    }
    void Herteken() override { Oproepen.push_back("Herteken"); }
    void ZetZandloper(bool aan) override {
        Oproepen.push_back(aan ? "ZetZandloper(aan)" : "ZetZandloper(uit)");
    }
    void VoegPersoonRegelToe(std::string regel) override {
        // Recorded before the move, which leaves `regel` without a dependable value.
        Oproepen.push_back("VoegPersoonRegelToe(" + regel + ")");
        Regels.push_back(std::move(regel));
    }
    void FocusOpOpenen() override { Oproepen.push_back("FocusOpOpenen"); }
};

}  // namespace verwantis::test
