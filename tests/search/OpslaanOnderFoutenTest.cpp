// Saving the report where the system says no: a folder the user may not write
// to, a file the user may only read, a file system that is full. Each time the
// error reaches the caller, an existing file keeps every byte, and nothing is
// left beside it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Fouten.h"
#include "TestHulp.h"
#include "ZonderRechten.h"
#include "search/Opslaan.h"

namespace verwantis {
namespace {

namespace fs = std::filesystem;

const std::string EerderVerslag = "Jansen, Jan\r\nchild of Berg, Piet van den\r\n";

std::vector<std::string> Namen(const fs::path& map) {
    std::vector<std::string> namen;
    for (const auto& item : fs::directory_iterator(map)) {
        namen.push_back(item.path().filename().string());
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

// Saves and gives what went wrong: the error must come, with the system's
// reason.
std::string SlaOpEnVerwachtFout(const std::string& pad, int verwachteFout) {
    test::StilleStatus status;
    try {
        SchrijfVerslag(pad, {"een", "twee"}, status);
    } catch (const BestandsFout& fout) {
        if (std::string(fout.what()).find(std::strerror(verwachteFout)) == std::string::npos) {
            return std::string("unexpected reason: ") + fout.what();
        }
        return "";
    }
    return "the save reported success";
}

TEST(OpslaanOnderFouten, FolderOrFileTheUserMayNotWriteLeavesTheFileAndNothingBesideIt) {
    const fs::perms leesbaar =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms doorloopbaar =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const struct {
        const char* naam;
        fs::perms map;
        fs::perms bestand;
    } gevallen[] = {
        // The file itself would take the bytes; only its folder refuses.
        {"read-only folder", leesbaar | doorloopbaar, fs::perms::all & ~doorloopbaar},
        {"read-only file", fs::perms::all, leesbaar},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const test::TijdelijkeMap map;
        const std::string pad = map / "verslag.txt";
        test::SchrijfBestand(pad, EerderVerslag);
        fs::permissions(pad, g.bestand);
        fs::permissions(map.Pad(), g.map);

        const auto kind =
            test::ZonderBeheerRechten([&] { return SlaOpEnVerwachtFout(pad, EACCES); });
        if (!kind.Gedraaid) {
            GTEST_SKIP() << kind.Tekst;
        }
        EXPECT_EQ(kind.Tekst, "");
        EXPECT_EQ(test::LeesBestand(pad), EerderVerslag);
        EXPECT_EQ(Namen(map.Pad()), std::vector<std::string>{"verslag.txt"});
    }
}

TEST(OpslaanOnderFouten, MissingFolderGivesTheErrorAndMakesNothing) {
    const test::TijdelijkeMap map;
    EXPECT_EQ(SlaOpEnVerwachtFout(map / "weg/verslag.txt", ENOENT), "");
    EXPECT_TRUE(Namen(map.Pad()).empty());
}

// A small tmpfs of its own, mounted for the test and unmounted whatever
// happens.
class KleinBestandssysteem {
  public:
    explicit KleinBestandssysteem(const fs::path& punt) : punt_(punt) {
        fs::create_directory(punt_);
        if (mount("verwantis-test", punt_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=64k,mode=0755") == 0) {
            aangekoppeld_ = true;
        } else {
            reden_ = std::strerror(errno);
        }
    }
    ~KleinBestandssysteem() {
        if (aangekoppeld_) {
            umount2(punt_.c_str(), MNT_DETACH);
        }
    }
    KleinBestandssysteem(const KleinBestandssysteem&) = delete;
    KleinBestandssysteem& operator=(const KleinBestandssysteem&) = delete;

    bool Aangekoppeld() const { return aangekoppeld_; }
    const std::string& Reden() const { return reden_; }

  private:
    fs::path punt_;
    bool aangekoppeld_ = false;
    std::string reden_;
};

TEST(OpslaanOnderFouten, AFullFileSystemLeavesTheFileAndNothingBesideIt) {
    const test::TijdelijkeMap map;
    const fs::path schijf = map.Pad() / "schijf";
    const KleinBestandssysteem systeem(schijf);
    if (!systeem.Aangekoppeld()) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << systeem.Reden();
    }
    const std::string pad = (schijf / "verslag.txt").string();
    test::SchrijfBestand(pad, EerderVerslag);
    // Fill what is left, so the new report finds no room at all.
    {
        std::ofstream vuller(schijf / "vol", std::ios::binary);
        const std::string blok(4096, 'v');
        for (int i = 0; i < 64 && vuller; ++i) {
            vuller.write(blok.data(), static_cast<std::streamsize>(blok.size()));
            vuller.flush();
        }
    }
    const std::vector<std::string> regels(200, std::string(100, 'r'));
    test::StilleStatus status;
    std::string melding;
    try {
        SchrijfVerslag(pad, regels, status);
    } catch (const BestandsFout& fout) {
        melding = fout.what();
    }
    EXPECT_NE(melding.find(std::strerror(ENOSPC)), std::string::npos) << melding;
    EXPECT_EQ(test::LeesBestand(pad), EerderVerslag);
    EXPECT_EQ(Namen(schijf), (std::vector<std::string>{"verslag.txt", "vol"}));
}

}  // namespace
}  // namespace verwantis
#endif
