// verwantis-cli relatie: the report on standard output, the report file, persons given as
// numbers or cross-references, and the exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestHulp.h"
#include "search/Verslag.h"

namespace verwantis {
namespace {

using test::LeesBestand;
using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

const std::string Cli = VERWANTIS_CLI;

// Siblings 10 and 11 of father 20 and mother 15, and 30 who is nobody's relative; "zu" is no
// built-in prefix.
const char* const BroerEnZus =
    "0 HEAD\r\n"
    "0 @I10@ INDI\r\n1 NAME Anna /Jansen/\r\n"
    "0 @I11@ INDI\r\n1 NAME Piet /Jansen/\r\n"
    "0 @I15@ INDI\r\n1 NAME Marie /van den Berg/\r\n"
    "0 @I20@ INDI\r\n1 NAME Jan /Jansen/\r\n"
    "0 @I30@ INDI\r\n1 NAME Jos\xe9 /zu Dam/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I20@\r\n1 WIFE @I15@\r\n1 CHIL @I10@\r\n1 CHIL @I11@\r\n"
    "0 TRLR\r\n";

std::string Q(const std::string& tekst) {
    return "'" + tekst + "'";
}

TEST(CliRelatie, PrintsTheReportForEveryWayOfNamingAPerson) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    const std::string broerEnZus =
        "Jansen, Piet\nchild of Berg, Marie van den\nparent of Jansen, Anna\n";
    const struct {
        const char* naam;
        std::string van, met;
        int code;
        std::string tekst;
    } gevallen[] = {
        {"numbers", "11", "10", 0, broerEnZus},
        {"cross-references", "@I11@", "@I10@", 0, broerEnZus},
        {"without at signs", "I11", "i10", 0, broerEnZus},
        {"leading zeros", "@I0011@", "010", 0, broerEnZus},
        {"same person", "30", "30", 0, "zu Dam, Jos\xe9\n"},
        {"not connected", "30", "10", 1, "Geen relatie gevonden.\n"},
        {"person not in the file", "40", "10", 1, "Geen relatie gevonden.\n"},
    };
    for (const auto& g : gevallen) {
        const auto uit =
            VoerUit(Q(Cli) + " relatie " + Q(map / "boom.ged") + " " + Q(g.van) + " " + Q(g.met));
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, g.tekst) << g.naam;
    }
}

TEST(CliRelatie, PrefixFileFromTheOption) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    SchrijfBestand(map / "vz.txt", "zu\n");
    const auto uit = VoerUit(Q(Cli) + " relatie --voorzetsels " + Q(map / "vz.txt") + " " +
                             Q(map / "boom.ged") + " 30 30");
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.tekst, "Dam, Jos\xe9 zu\n");
}

TEST(CliRelatie, WritesTheReportFileAsSavingDoes) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    std::filesystem::create_directory(map / "map.d");
    SchrijfBestand(map / "map.d/verslag.txt", "eerder verslag, veel langer dan het nieuwe\r\n");
    const struct {
        const char* naam;
        std::string personen, gevraagd, geschreven, inhoud;
        int code;
    } gevallen[] = {
        {"replaces extension", "11 10", "map.d/verslag.doc", "map.d/verslag.txt",
         "Jansen, Piet\r\nchild of Berg, Marie van den\r\nparent of Jansen, Anna\r\n", 0},
        {"adds extension", "30 30", "map.d/verslag", "map.d/verslag.txt", "zu Dam, Jos\xe9\r\n", 0},
        {"no relation", "30 10", "geen", "geen.txt", "Geen relatie gevonden.\r\n", 1},
    };
    for (const auto& g : gevallen) {
        const std::string fout = map / "fout.txt";
        const auto uit = VoerUit(Q(Cli) + " relatie -o " + Q(map / g.gevraagd) + " " +
                                     Q(map / "boom.ged") + " " + g.personen,
                                 fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(LeesBestand(map / g.geschreven), g.inhoud) << g.naam;
        EXPECT_EQ(LeesBestand(fout), (map / g.geschreven) + "\n") << g.naam;
    }
}

TEST(CliRelatie, ErrorsAndExitCodes) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    SchrijfBestand(map / "brief.ged", "Geen stamboom\n");
    const std::string boom = Q(map / "boom.ged");
    const std::string fout = map / "fout.txt";
    const struct {
        const char* naam;
        std::string argumenten;
        int code;
        const char* melding;  // part of standard error
        const char* tekst;    // standard output
    } gevallen[] = {
        {"zero", "relatie " + boom + " 0 10", 2, "ligt niet tussen 1 en 75000", ""},
        {"above the range", "relatie " + boom + " 10 @I75001@", 2, "ligt niet tussen 1 en 75000",
         ""},
        {"huge", "relatie " + boom + " 99999999999999999999 10", 2, "ligt niet tussen", ""},
        {"negative", "relatie " + boom + " -5 10", 2, "Ongeldige persoon", ""},
        {"a name", "relatie " + boom + " Jan 10", 2, "Ongeldige persoon", ""},
        {"letters after digits", "relatie " + boom + " 10 I1x", 2, "Ongeldige persoon", ""},
        {"too few", "relatie " + boom + " 10", 2, "Gebruik", ""},
        {"too many", "relatie " + boom + " 10 11 12", 2, "Gebruik", ""},
        {"unknown option", "relatie --snel " + boom + " 10 11", 2, "Onbekende optie", ""},
        {"-o without value", "relatie " + boom + " 10 11 -o", 2, "-o verwacht", ""},
        {"missing file", "relatie " + Q(map / "weg.ged") + " 10 11", 2, "No such file", ""},
        {"not gedcom", "relatie " + Q(map / "brief.ged") + " 10 11", 3,
         "Het bestandsformaat is niet juist.", ""},
        {"report folder missing", "relatie -o " + Q(map / "weg/verslag") + " " + boom + " 30 30", 2,
         "No such file", "zu Dam, Jos\xe9\n"},
    };
    for (const auto& g : gevallen) {
        const auto uit = VoerUit(Q(Cli) + " " + g.argumenten, fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, g.tekst) << g.naam;
        EXPECT_NE(LeesBestand(fout).find(g.melding), std::string::npos)
            << g.naam << ": " << LeesBestand(fout);
    }
}

// On every real-shaped tree the tool answers as the program's own search and report do.
TEST(CliRelatie, RealFilesAnswerAsTheProgramDoes) {
    for (const auto& bestand : test::Stambomen()) {
        const std::string pad = bestand.string();
        NaamTabellen namen;
        FamilieList familie;
        VoorzetselLijst voorzetsels;
        voorzetsels.StandaardVoorzetsels();
        test::OpnameVenster venster;
        const bool gelezen = LeesGedcomBestand(pad, {namen, familie, voorzetsels}, venster);
        if (!gelezen) {
            EXPECT_EQ(VoerUit(Q(Cli) + " relatie " + Q(pad) + " 1 2 2>/dev/null").code, 3) << pad;
            continue;
        }
        ASSERT_FALSE(venster.Regels.empty()) << pad;
        const auto& regels = venster.Regels;
        const std::int32_t eerste = NummerUitRegel(regels.front());
        const std::int32_t midden = NummerUitRegel(regels[regels.size() / 2]);
        const std::int32_t laatste = NummerUitRegel(regels.back());
        auto tabel = std::make_unique<ZoekTabel>();
        for (const auto& [van, met] :
             {std::pair{eerste, laatste}, std::pair{midden, eerste}, std::pair{laatste, midden}}) {
            test::OpnameVenster status;
            tabel->Reset();
            const ZoekUitkomst uitkomst = ZoekRelatie(van, met, familie, *tabel, status);
            std::string verwacht;
            for (const std::string& regel : VerslagRegels(*tabel, namen, van, uitkomst)) {
                verwacht += regel + "\n";
            }
            const auto uit = VoerUit(Q(Cli) + " relatie " + Q(pad) + " " + std::to_string(van) +
                                     " " + std::to_string(met));
            EXPECT_EQ(uit.code, uitkomst.Gevonden ? 0 : 1) << pad << " " << van << " " << met;
            EXPECT_EQ(uit.tekst, verwacht) << pad << " " << van << " " << met;
        }
    }
}

}  // namespace
}  // namespace verwantis
