// The start-up records against a real store file: what the first and later starts write, the
// version rule, the brand rule, the stray key, the program's folder and two starts at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Instellingen.h"
#include "OpslagTestHulp.h"
#include "platform/Bestanden.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"

namespace verwantis {
namespace {

using test::OpgeslagenWaarde;
using test::OpslagTest;

constexpr const char* Maker = "Software\\Kestrova";
constexpr const char* Product = "Software\\Kestrova\\Verwantis\\1.00\\Programma";

using Record = std::vector<std::pair<std::string, std::string>>;

// Both records as a first start must leave them, each in the order of writing.
Record MakerRecord() {
    namespace i = instellingen;
    return {{"Logo", "Kestrova"},
            {"Naam", i::MakerNaam},
            {"Adres", i::MakerAdres},
            {"Postcode", i::MakerPostcode},
            {"Plaats", i::MakerPlaats},
            {"Telefoon", i::MakerTelefoon},
            {"GiroNummer", i::MakerGiroNummer},
            {"Email", i::MakerEmail},
            {"HomePage", i::MakerHomepage},
            {"Versie", "4"}};
}

Record ProductRecord(const std::string& map) {
    return {{"Naam", "Verwantis"},
            {"Versie", "1.00"},
            {"Datum", "10 september 2006"},
            {"Exe", "Verwantis.exe"},
            {"Help", "Verwantis.hlp"},
            {"Email", instellingen::ProductEmail},
            {"Path", map}};
}

// The key's values as text, in the order they were written.
Record AlsRecord(const std::vector<OpgeslagenWaarde>& waarden) {
    Record record;
    for (const auto& w : waarden) {
        EXPECT_EQ(w.Soort, REG_SZ) << w.Naam;
        EXPECT_TRUE(!w.Gegevens.empty() && w.Gegevens.back() == '\0') << w.Naam;
        record.emplace_back(w.Naam, w.Gegevens.substr(0, w.Gegevens.find('\0')));
    }
    return record;
}

std::string Lees(const std::string& key, const std::string& naam) {
    std::string waarde;
    TRegRead().ReadValue(HKEY_CURRENT_USER, key, "", naam, waarde);
    return waarde;
}

void Schrijf(const std::string& key, const std::string& naam, const std::string& waarde) {
    TRegWrite().WriteValue(HKEY_CURRENT_USER, key, "", naam, waarde);
}

// Value names of the key written after the write numbered `na`.
std::vector<std::string> GeschrevenNa(const test::OpslagInzage& inzage, const std::string& key,
                                      std::int64_t na) {
    std::vector<std::string> namen;
    for (const auto& w : inzage.Waarden(key)) {
        if (w.Volgnummer > na) {
            namen.push_back(w.Naam);
        }
    }
    return namen;
}

TEST(NormaliseerVersie, GivesAtLeastThreeDigitsOrTheEmptyTextForNoNumber) {
    const struct {
        const char* opgeslagen;
        const char* genormaliseerd;
    } gevallen[] = {
        {"", "000"},    {"0", "000"},    {"04", "040"}, {"1.0", "100"},
        {"10", "100"},  {"3.9", "390"},  {"4", "400"},  {"4.0", "400"},
        {"4.1", "410"}, {"4.12", "412"}, {"5", "500"},  {"12345", "12345"},
        {"-1", "-10"},  {".5", "500"},   {"+4", "040"}, {"2147483647", "2147483647"},
        {"1.2.3", ""},  {"4a", ""},      {"a", ""},     {"2147483648", ""},
        {" 4", ""},     {"-", "000"},    {"+-1", ""},   {"4.", "400"},
    };
    TStartUpControle controle;
    for (const auto& g : gevallen) {
        EXPECT_EQ(controle.NormaliseerVersie(g.opgeslagen), g.genormaliseerd)
            << '"' << g.opgeslagen << '"';
    }
}

TEST_F(OpslagTest, FirstStartWritesBothRecordsCompleteAndInOrder) {
    TStartUpControle().Start("/opt/verwantis/bin/Verwantis");

    const auto inzage = Inzage();
    EXPECT_EQ(AlsRecord(inzage.Waarden(Maker)), MakerRecord());
    EXPECT_EQ(AlsRecord(inzage.Waarden(Product)), ProductRecord("/opt/verwantis/bin/"));
    EXPECT_EQ(Lees(Maker, "PostCode"), instellingen::MakerPostcode);
    EXPECT_EQ(Lees(Maker, "Homepage"), instellingen::MakerHomepage);
}

TEST_F(OpslagTest, SecondStartLeavesTheMakerRecordAndRewritesTheProductRecord) {
    TStartUpControle().Start("/opt/verwantis/Verwantis");
    const auto inzage = Inzage();
    const auto makerVoor = inzage.Waarden(Maker);
    const auto na = inzage.LaatsteVolgnummer();

    TStartUpControle().Start("/opt/verwantis/Verwantis");

    EXPECT_EQ(GeschrevenNa(inzage, Maker, na), std::vector<std::string>{});
    const auto makerNa = inzage.Waarden(Maker);
    ASSERT_EQ(makerNa.size(), makerVoor.size());
    for (std::size_t i = 0; i < makerNa.size(); ++i) {
        EXPECT_EQ(makerNa[i].Volgnummer, makerVoor[i].Volgnummer) << makerNa[i].Naam;
    }
    EXPECT_EQ(
        GeschrevenNa(inzage, Product, na),
        (std::vector<std::string>{"Naam", "Versie", "Datum", "Exe", "Help", "Email", "Path"}));
    EXPECT_EQ(AlsRecord(inzage.Waarden(Product)), ProductRecord("/opt/verwantis/"));
}

TEST_F(OpslagTest, ContactValuesAreRewrittenOnlyForALowerStoredVersion) {
    const struct {
        const char* versie;  // nullptr: no "Versie" stored
        bool lager;
    } gevallen[] = {
        {"5", false},  {"4.1", false},  {"12345", false}, {"4.0", false},
        {"4", false},  {"3.9", true},   {"3", true},      {"10", true},
        {"1.0", true}, {"04", true},    {"0", true},      {nullptr, true},
        {"", true},    {"1.2.3", true}, {"4a", true},     {"-1", true},
    };
    for (const auto& g : gevallen) {
        const std::string versie = g.versie ? g.versie : "(none)";
        SCOPED_TRACE(versie);
        const test::TijdelijkeMap map;
        const test::OmgevingsWaarde hkcu("VERWANTIS_HKCU", (map / "hkcu.sqlite3").c_str());
        Schrijf(Maker, "Logo", "Eigen merk");
        Schrijf(Maker, "Adres", "Andere straat 9");
        Schrijf(Maker, "HomePage", "https://ander.example/");
        if (g.versie != nullptr) {
            Schrijf(Maker, "Versie", g.versie);
        }
        const test::OpslagInzage inzage(map / "hkcu.sqlite3");
        const auto na = inzage.LaatsteVolgnummer();

        TStartUpControle controle;
        EXPECT_EQ(controle.VersieIsLager(), g.lager);
        controle.Start("/opt/verwantis/Verwantis");

        // The brand is rewritten whatever the version.
        const std::vector<std::string> merk = {"Logo", "Naam"};
        const std::vector<std::string> alles = {"Logo",     "Naam",     "Adres",      "Postcode",
                                                "Plaats",   "Telefoon", "GiroNummer", "Email",
                                                "HomePage", "Versie"};
        EXPECT_EQ(GeschrevenNa(inzage, Maker, na), g.lager ? alles : merk);
        if (g.lager) {
            EXPECT_EQ(AlsRecord(inzage.Waarden(Maker)), MakerRecord());
        } else {
            EXPECT_EQ(Lees(Maker, "Adres"), "Andere straat 9");
            EXPECT_EQ(Lees(Maker, "Homepage"), "https://ander.example/");
            EXPECT_EQ(Lees(Maker, "Versie"), g.versie);
            EXPECT_EQ(Lees(Maker, "Plaats"), "");
        }
        EXPECT_EQ(Lees(Maker, "Logo"), "Kestrova");
    }
}

TEST_F(OpslagTest, BrandIsRewrittenWhenLogoOrNaamDiffersExactly) {
    const std::string eigenNaam = instellingen::MakerNaam;
    const struct {
        const char* wat;
        const char* logo;  // nullptr: missing
        std::optional<std::string> naam;
        bool herschrijven;
    } gevallen[] = {
        {"both equal", "Kestrova", eigenNaam, false},
        {"other Naam", "Kestrova", "Iemand Anders", true},
        {"Naam missing", "Kestrova", std::nullopt, true},
        {"Logo in other case", "KESTROVA", eigenNaam, true},
        {"Logo missing", nullptr, eigenNaam, true},
        {"Naam with a trailing blank", "Kestrova", eigenNaam + " ", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const test::TijdelijkeMap map;
        const test::OmgevingsWaarde hkcu("VERWANTIS_HKCU", (map / "hkcu.sqlite3").c_str());
        Schrijf(Maker, "Versie", "4");
        if (g.logo != nullptr) {
            Schrijf(Maker, "Logo", g.logo);
        }
        if (g.naam) {
            Schrijf(Maker, "Naam", *g.naam);
        }
        const test::OpslagInzage inzage(map / "hkcu.sqlite3");
        const auto na = inzage.LaatsteVolgnummer();

        TStartUpControle().Start("/opt/verwantis/Verwantis");

        const std::vector<std::string> verwacht =
            g.herschrijven ? std::vector<std::string>{"Logo", "Naam"} : std::vector<std::string>{};
        EXPECT_EQ(GeschrevenNa(inzage, Maker, na), verwacht);
        EXPECT_EQ(Lees(Maker, "Logo"), "Kestrova");
        EXPECT_EQ(Lees(Maker, "Naam"), eigenNaam);
    }
}

TEST_F(OpslagTest, StrayProgrammaKeyBelowTheMakerIsRemovedButNotTheProductRecord) {
    TStartUpControle().Start("/opt/verwantis/Verwantis");
    TRegWrite schrijver;
    schrijver.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "Programma\\", "Naam", "oud");
    schrijver.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "Programma\\Sub\\Diep\\", "X", "y");
    schrijver.WriteValue(HKEY_CURRENT_USER, ProductSleutel, "Programma\\", "Eigen", "blijft");

    TStartUpControle().Start("/opt/verwantis/Verwantis");

    const auto inzage = Inzage();
    EXPECT_FALSE(inzage.SleutelBestaat("Software\\Kestrova\\Programma"));
    EXPECT_FALSE(inzage.SleutelBestaat("Software\\Kestrova\\Programma\\Sub"));
    EXPECT_EQ(Lees(Product, "Eigen"), "blijft");
    EXPECT_EQ(Lees(Product, "Naam"), "Verwantis");
    EXPECT_EQ(inzage.AantalSleutels(), 5);
}

TEST_F(OpslagTest, PathFollowsTheExecutableToItsNewFolder) {
    TStartUpControle().Start("/opt/verwantis/Verwantis");
    EXPECT_EQ(Lees(Product, "Path"), "/opt/verwantis/");

    TStartUpControle().Start("/home/gebruiker/programmas/nieuw/Verwantis");
    EXPECT_EQ(Lees(Product, "Path"), "/home/gebruiker/programmas/nieuw/");

    TStartUpControle().Start();
    const std::string eigenMap = Lees(Product, "Path");
    EXPECT_EQ(eigenMap, MapVanPad(ProgrammaPad()));
    ASSERT_FALSE(eigenMap.empty());
    EXPECT_EQ(eigenMap.back(), MapScheiding);
}

TEST_F(OpslagTest, TwoProgramsStartingTogetherBothLeaveCompleteRecords) {
    // Several rounds on a fresh store each: the first write, which also makes the file, is where
    // the two meet hardest.
    for (int ronde = 0; ronde < 5; ++ronde) {
        SCOPED_TRACE(ronde);
        std::filesystem::remove(Bestand());
        int startSein[2];
        ASSERT_EQ(pipe(startSein), 0);
        std::vector<pid_t> kinderen;
        for (int kind = 0; kind < 2; ++kind) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(startSein[1]);
                char niets;
                while (read(startSein[0], &niets, 1) > 0) {
                }
                TStartUpControle().Start("/opt/verwantis/Verwantis");
                _exit(0);
            }
            kinderen.push_back(pid);
        }
        close(startSein[0]);
        close(startSein[1]);  // both children go at once
        for (const pid_t pid : kinderen) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const auto inzage = Inzage();
        auto maker = AlsRecord(inzage.Waarden(Maker));
        auto product = AlsRecord(inzage.Waarden(Product));
        // Each wrote its own copy; which write came last is up to the race.
        auto verwachtMaker = MakerRecord();
        auto verwachtProduct = ProductRecord("/opt/verwantis/");
        for (auto* record : {&maker, &product, &verwachtMaker, &verwachtProduct}) {
            std::sort(record->begin(), record->end());
        }
        EXPECT_EQ(maker, verwachtMaker);
        EXPECT_EQ(product, verwachtProduct);
    }
}

}  // namespace
}  // namespace verwantis
