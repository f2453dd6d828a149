// Saving the report: the ".txt" rule, the bytes written, the progress texts, and that a failed
// save leaves an existing file as it was and nothing beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "Fouten.h"
#include "TestHulp.h"
#include "search/Opslaan.h"
#include "search/TestStamboom.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace verwantis {
namespace {

namespace fs = std::filesystem;

struct ExtensieGeval {
    const char* Naam;
    const char* Invoer;
    const char* Uitvoer;
};

TEST(MetTxtExtensie, VervangtOfVoegtToeAlleenInDeBestandsnaam) {
    const ExtensieGeval gevallen[] = {
        {"ZonderExtensie", "verslag", "verslag.txt"},
        {"AndereExtensie", "verslag.doc", "verslag.txt"},
        {"AlTxt", "verslag.txt", "verslag.txt"},
        {"TweePunten", "verslag.v2.doc", "verslag.v2.txt"},
        {"EindigtOpPunt", "verslag.", "verslag.txt"},
        {"PuntInMapnaam", "/tmp/map.d/verslag", "/tmp/map.d/verslag.txt"},
        {"PuntInMapEnNaam", "/tmp/map.d/verslag.doc", "/tmp/map.d/verslag.txt"},
        {"VerborgenBestand", "map/.verslag", "map/.txt"},
#ifdef _WIN32
        {"BackslashMap", "C:\\map.d\\verslag", "C:\\map.d\\verslag.txt"},
        {"Station", "C:verslag", "C:verslag.txt"},
        {"PuntVoorStation", "a.b:verslag", "a.b:verslag.txt"},
#else
        // Only "/" separates folders here; a backslash is part of the name.
        {"BackslashIsGeenScheiding", "map.d\\verslag", "map.txt"},
#endif
    };
    for (const auto& geval : gevallen) {
        EXPECT_EQ(MetTxtExtensie(geval.Invoer), geval.Uitvoer) << geval.Naam;
    }
}

class SchrijfVerslagTest : public ::testing::Test {
  protected:
    std::string Pad(const std::string& naam) const { return map_ / naam; }
    static std::string Inhoud(const std::string& pad) { return test::LeesBestand(pad); }
    static void Schrijf(const std::string& pad, const std::string& inhoud) {
        test::SchrijfBestand(pad, inhoud);
    }
    std::vector<std::string> Bestanden() const {
        std::vector<std::string> namen;
        for (const auto& item : fs::directory_iterator(map_.Pad())) {
            namen.push_back(item.path().filename().string());
        }
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    test::TijdelijkeMap map_;
};

TEST_F(SchrijfVerslagTest, SchrijftElkeRegelMetCrLfEnMeldtDeVoortgang) {
    struct Geval {
        const char* Naam;
        std::vector<std::string> Regels;
        std::string Inhoud;
    };
    const Geval gevallen[] = {
        {"DrieRegels",
         {"Jansen, Jan", "child of Berg, Piet van den", "parent of Smit"},
         "Jansen, Jan\r\nchild of Berg, Piet van den\r\nparent of Smit\r\n"},
        {"GeenRelatie", {"Geen relatie gevonden."}, "Geen relatie gevonden.\r\n"},
        // Bytes as the file held them: no conversion, empty lines and CRs kept.
        {"BytesOngewijzigd",
         {"M\xfcller \xe9\x80", "", "a\rb"},
         "M\xfcller \xe9\x80\r\n\r\na\rb\r\n"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.Naam);
        const std::string pad = Pad("verslag.txt");
        test::StatusOpname status;
        SchrijfVerslag(pad, geval.Regels, status);
        EXPECT_EQ(Inhoud(pad), geval.Inhoud);
        std::vector<std::string> voortgang;
        for (std::size_t i = 1; i <= geval.Regels.size(); ++i) {
            voortgang.push_back("geschreven regels : " + std::to_string(i));
        }
        EXPECT_EQ(status.Berichten, voortgang);
        EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
    }
}

TEST_F(SchrijfVerslagTest, VervangtEenBestaandBestandGeheel) {
    const std::string pad = Pad("verslag.txt");
    Schrijf(pad, std::string(5000, 'x'));
    test::StatusOpname status;
    SchrijfVerslag(pad, {"kort"}, status);
    EXPECT_EQ(Inhoud(pad), "kort\r\n");
    EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
}

// Fails on the second progress text, halfway through the lines.
class FalendeStatus : public StatusBalk {
  public:
    void ToonBericht(std::string_view tekst) override {
        if (tekst == "geschreven regels : 2") {
            throw std::runtime_error("onderbroken");
        }
    }
    void ToonTijd(std::string_view) override {}
};

TEST_F(SchrijfVerslagTest, EenOnderbrokenSchrijfbeurtLaatHetBestaandeBestandStaan) {
    const std::string pad = Pad("verslag.txt");
    Schrijf(pad, "eerder verslag\r\n");
    FalendeStatus status;
    EXPECT_THROW(SchrijfVerslag(pad, {"een", "twee", "drie"}, status), std::runtime_error);
    EXPECT_EQ(Inhoud(pad), "eerder verslag\r\n");
    EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
}

TEST_F(SchrijfVerslagTest, EenOntbrekendeMapGeeftBestandsFoutMetDeReden) {
    const std::string pad = Pad("bestaat-niet/verslag.txt");
    test::StatusOpname status;
    try {
        SchrijfVerslag(pad, {"een"}, status);
        FAIL() << "geen fout";
    } catch (const BestandsFout& fout) {
        EXPECT_NE(std::string(fout.what()).find(pad), std::string::npos) << fout.what();
        EXPECT_NE(std::string(fout.what()).find(std::strerror(ENOENT)), std::string::npos)
            << fout.what();
    }
    EXPECT_FALSE(fs::exists(pad));
}

TEST_F(SchrijfVerslagTest, EenMapMetDeNaamVanHetBestandBlijftStaan) {
    const std::string pad = Pad("verslag.txt");
    fs::create_directory(pad);
    Schrijf(pad + "/binnen", "x");
    test::StatusOpname status;
    EXPECT_THROW(SchrijfVerslag(pad, {"een"}, status), BestandsFout);
    EXPECT_TRUE(fs::is_directory(pad));
    EXPECT_EQ(Inhoud(pad + "/binnen"), "x");
    EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
}

#ifndef _WIN32
TEST_F(SchrijfVerslagTest, EenVolleSchijfLaatHetBestaandeBestandStaan) {
    // A file size limit makes the writes fail the way a full disk does.
    const std::string pad = Pad("verslag.txt");
    Schrijf(pad, "eerder verslag\r\n");
    const std::vector<std::string> regels(50, std::string(100, 'r'));
    rlimit oud{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oud), 0);
    const auto oudSignaal = signal(SIGXFSZ, SIG_IGN);
    rlimit klein = oud;
    klein.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    test::StatusOpname status;
    std::string melding;
    try {
        SchrijfVerslag(pad, regels, status);
    } catch (const BestandsFout& fout) {
        melding = fout.what();
    }
    setrlimit(RLIMIT_FSIZE, &oud);
    signal(SIGXFSZ, oudSignaal);
    EXPECT_NE(melding.find(std::strerror(EFBIG)), std::string::npos) << melding;
    EXPECT_EQ(Inhoud(pad), "eerder verslag\r\n");
    EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
}

TEST_F(SchrijfVerslagTest, EenAlleenLezenBestandBlijftStaan) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    const std::string pad = Pad("verslag.txt");
    Schrijf(pad, "eerder verslag\r\n");
    fs::permissions(pad, fs::perms::owner_read);
    test::StatusOpname status;
    EXPECT_THROW(SchrijfVerslag(pad, {"een"}, status), BestandsFout);
    EXPECT_EQ(Inhoud(pad), "eerder verslag\r\n");
    EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
}

TEST_F(SchrijfVerslagTest, HoudtDeRechtenEnDeKoppelingVanHetDoel) {
    const std::string doel = Pad("echt.txt");
    Schrijf(doel, "oud");
    fs::permissions(doel, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("echt.txt", Pad("koppeling.txt"));
    test::StatusOpname status;
    SchrijfVerslag(Pad("koppeling.txt"), {"nieuw"}, status);
    EXPECT_TRUE(fs::is_symlink(Pad("koppeling.txt")));
    EXPECT_EQ(Inhoud(doel), "nieuw\r\n");
    EXPECT_EQ(fs::status(doel).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Bestanden(), (std::vector<std::string>{"echt.txt", "koppeling.txt"}));
}
#endif

}  // namespace
}  // namespace verwantis
