// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up records against a real store: what the first and later starts write, the
// version rule, the brand rule, the stray key, the program's folder and two starts at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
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

// The tests bring a store into some earlier state, run TStartUpControle on it and compare what is
// there afterwards, by way of the store's own look and of the program's TRegRead. What counts as
// written is measured from a moment taken after the preparation. Where rows of a table must not
// affect each other, each gets an EigenOpslag of its own inside the loop.
constexpr const char* Maker = "Software\\Kestrova";
// Lies below Maker and also ends in "Programma". The stray key that a start removes is the one
// directly below Maker.
constexpr const char* Product = "Software\\Kestrova\\Verwantis\\1.00\\Programma";

using Record = std::vector<std::pair<std::string, std::string>>;

// A folder written the platform's way, with its closing separator.
std::string Map(std::initializer_list<const char*> namen) {
#ifdef _WIN32
    std::string map = "C:\\";
#else
    std::string map = "/";
#endif
    // Every name is followed by the separator, the last one too: Map({"opt", "verwantis"}) gives
    // "/opt/verwantis/", or "C:\opt\verwantis\" on Windows.
    for (const char* naam : namen) {
        map += naam;
        map += MapScheiding;
    }
    return map;
}

const std::string OptVerwantis = Map({"opt", "verwantis"});
// Globals in one source are built from top to bottom, so this must come after OptVerwantis and
// before startKopie, whose start uses it.
const std::string Programma = OptVerwantis + "Verwantis";

// A record or a list of value names as the store can show it: in the order of writing, or in
// name order where the store keeps no order of writing.
template <typename Lijst>
Lijst Vergelijkbaar(Lijst lijst) {
    // Both sides of a comparison must pass through here. With only one of them sorted, equal
    // records would seem to differ.
    if constexpr (!test::SchrijvenZichtbaar) {
        std::sort(lijst.begin(), lijst.end());
    }
    return lijst;
}

// Both records as a first start must leave them, each in the order of writing.
Record MakerRecord() {
    namespace i = instellingen;
    // The order is part of the expectation where the store shows it: the brand values Logo and
    // Naam come first and Versie last.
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

// Only Path depends on where the program stands; the other values are fixed.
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
        // A text must be stored with its terminating zero. The test for empty comes first because
        // back() may not be called on an empty string.
        EXPECT_TRUE(!w.Gegevens.empty() && w.Gegevens.back() == '\0') << w.Naam;
        // The terminator is cut off for the comparison: the two bytes of "4" and its zero become
        // "4". Without a zero the whole value is kept, next to the failure reported above.
        record.emplace_back(w.Naam, w.Gegevens.substr(0, w.Gegevens.find('\0')));
    }
    return record;
}

// Reads the way the program does, through TRegRead. A missing value comes back as the empty text,
// which the tests below rely on.
std::string Lees(const std::string& key, const std::string& naam) {
    std::string waarde;
    TRegRead().ReadValue(HKEY_CURRENT_USER, key, "", naam, waarde);
    return waarde;
}

void Schrijf(const std::string& key, const std::string& naam, const std::string& waarde) {
    TRegWrite().WriteValue(HKEY_CURRENT_USER, key, "", naam, waarde);
}

// Value names of the key written since the moment.
std::vector<std::string> GeschrevenSinds(const test::OpslagInzage& inzage, const std::string& key,
                                         const test::Moment& moment) {
    return Vergelijkbaar(inzage.GeschrevenSinds(moment, key));
}

TEST(NormaliseerVersie, GivesAtLeastThreeDigitsOrTheEmptyTextForNoNumber) {
    // The dot drops out and zeros fill up on the right to three characters: "4.1" becomes 41 and
    // then "410", "04" becomes "040". A minus sign counts as a character, hence "-10" for "-1".
    // Longer numbers stay whole, up to 2147483647, the largest signed 32-bit value; one more is no
    // number. The empty text gives "000", whereas text that is no number gives "".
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
        // The input is printed between quotes so that the empty text and the leading blank in " 4"
        // can be seen in a failure.
        EXPECT_EQ(controle.NormaliseerVersie(g.opgeslagen), g.genormaliseerd)
            << '"' << g.opgeslagen << '"';
    }
}

TEST_F(OpslagTest, FirstStartWritesBothRecordsCompleteAndInOrder) {
    // A folder other than that of Programma, so that Path can only match when it is taken from the
    // argument.
    const std::string map = Map({"opt", "verwantis", "bin"});
    TStartUpControle().Start(map + "Verwantis");

    const auto inzage = Inzage();
    EXPECT_EQ(Vergelijkbaar(AlsRecord(inzage.Waarden(Maker))), Vergelijkbaar(MakerRecord()));
    EXPECT_EQ(Vergelijkbaar(AlsRecord(inzage.Waarden(Product))), Vergelijkbaar(ProductRecord(map)));
    // These two names are spelled in another case than they are written in ("Postcode",
    // "HomePage"), so this also checks that reading ignores case.
    EXPECT_EQ(Lees(Maker, "PostCode"), instellingen::MakerPostcode);
    EXPECT_EQ(Lees(Maker, "Homepage"), instellingen::MakerHomepage);
}

TEST_F(OpslagTest, SecondStartLeavesTheMakerRecordAndRewritesTheProductRecord) {
    TStartUpControle().Start(Programma);
    const auto inzage = Inzage();
    const auto makerVoor = inzage.Waarden(Maker);
    // Taken after the first start, so that only writes of the second one count.
    const auto moment = inzage.Nu();

    TStartUpControle().Start(Programma);

    // Comparing contents alone would miss values written again unchanged; the write numbers or the
    // key's write time reveal those.
    EXPECT_FALSE(inzage.SleutelGeschrevenSinds(moment, Maker));
    EXPECT_EQ(inzage.Waarden(Maker), makerVoor);
    // Written again unchanged: only a store that numbers its writes can show it.
    if (test::SchrijvenZichtbaar) {
        EXPECT_EQ(
            GeschrevenSinds(inzage, Product, moment),
            (std::vector<std::string>{"Naam", "Versie", "Datum", "Exe", "Help", "Email", "Path"}));
    }
    EXPECT_EQ(Vergelijkbaar(AlsRecord(inzage.Waarden(Product))),
              Vergelijkbaar(ProductRecord(OptVerwantis)));
}

TEST_F(OpslagTest, ContactValuesAreRewrittenOnlyForALowerStoredVersion) {
    // The border is version 4, normalised to 400: "3.9" gives 390 and is lower, "4" gives 400 and
    // is not. "10" becomes 100 and so is lower, although ten is more than four. "12345" shows that
    // numbers are compared, since as text it would sort before "400". A version that is missing or
    // no number counts as lower.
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
        // A std::string may not be made from a null pointer, so the row without a version gets a
        // text of its own.
        const std::string versie = g.versie ? g.versie : "(none)";
        SCOPED_TRACE(versie);
        const test::EigenOpslag opslag;
        // The brand is wrong in every row, so Logo and Naam are due for rewriting even where the
        // version is not lower.
        Schrijf(Maker, "Logo", "Eigen merk");
        Schrijf(Maker, "Adres", "Andere straat 9");
        Schrijf(Maker, "HomePage", "https://ander.example/");
        if (g.versie != nullptr) {
            Schrijf(Maker, "Versie", g.versie);
        }
        const auto inzage = opslag.Inzage();
        const auto moment = inzage.Nu();

        TStartUpControle controle;
        // Must be asked before Start, which stores version 4 when the old one was lower and would
        // so change the answer.
        EXPECT_EQ(controle.VersieIsLager(), g.lager);
        controle.Start(Programma);

        // The brand is rewritten whatever the version.
        const std::vector<std::string> merk = {"Logo", "Naam"};
        const std::vector<std::string> alles = {"Logo",     "Naam",     "Adres",      "Postcode",
                                                "Plaats",   "Telefoon", "GiroNummer", "Email",
                                                "HomePage", "Versie"};
        // A lower version brings all ten values, otherwise just the two of the brand. No row with
        // a lower version already holds any of the new contents, so the list also comes out
        // complete where only changes show.
        EXPECT_EQ(GeschrevenSinds(inzage, Maker, moment), Vergelijkbaar(g.lager ? alles : merk));
        if (g.lager) {
            EXPECT_EQ(Vergelijkbaar(AlsRecord(inzage.Waarden(Maker))),
                      Vergelijkbaar(MakerRecord()));
        } else {
            EXPECT_EQ(Lees(Maker, "Adres"), "Andere straat 9");
            EXPECT_EQ(Lees(Maker, "Homepage"), "https://ander.example/");
            // Rows that are not lower all have a version, so g.versie is not null here.
            EXPECT_EQ(Lees(Maker, "Versie"), g.versie);
            // Plaats was never stored in these rows; a start that leaves the contact values alone
            // does not fill it in either.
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
        const test::EigenOpslag opslag;
        // With version 4 in place the contact values stay untouched, so Logo and Naam are the only
        // names that can turn up as written.
        Schrijf(Maker, "Versie", "4");
        if (g.logo != nullptr) {
            Schrijf(Maker, "Logo", g.logo);
        }
        if (g.naam) {
            Schrijf(Maker, "Naam", *g.naam);
        }
        const auto inzage = opslag.Inzage();
        const auto moment = inzage.Nu();

        TStartUpControle().Start(Programma);

        // Both are written together; one written again unchanged shows only where the store
        // numbers its writes.
        std::vector<std::string> verwacht;
        // For the row "other Naam" the Logo is already right: a store with write numbers shows
        // both names, the registry only Naam.
        if (g.herschrijven &&
            (test::SchrijvenZichtbaar || g.logo == nullptr || std::string(g.logo) != "Kestrova")) {
            verwacht.push_back("Logo");
        }
        // An empty optional is unequal to any text, so a missing Naam counts as different.
        if (g.herschrijven && (test::SchrijvenZichtbaar || g.naam != eigenNaam)) {
            verwacht.push_back("Naam");
        }
        // Needs no sorting of `verwacht`, as Logo comes before Naam both in the order of writing
        // and in name order.
        EXPECT_EQ(GeschrevenSinds(inzage, Maker, moment), verwacht);
        EXPECT_EQ(Lees(Maker, "Logo"), "Kestrova");
        EXPECT_EQ(Lees(Maker, "Naam"), eigenNaam);
    }
}

TEST_F(OpslagTest, StrayProgrammaKeyBelowTheMakerIsRemovedButNotTheProductRecord) {
    TStartUpControle().Start(Programma);
    TRegWrite schrijver;
    schrijver.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "Programma\\", "Naam", "oud");
    // A deeper branch, so that the removal has to take keys with children along and not just an
    // empty one.
    schrijver.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "Programma\\Sub\\Diep\\", "X", "y");
    // A value of its own in the real Programma key shows that this key is neither removed nor made
    // anew by the next start.
    schrijver.WriteValue(HKEY_CURRENT_USER, ProductSleutel, "Programma\\", "Eigen", "blijft");

    TStartUpControle().Start(Programma);

    const auto inzage = Inzage();
    EXPECT_FALSE(inzage.SleutelBestaat("Software\\Kestrova\\Programma"));
    EXPECT_FALSE(inzage.SleutelBestaat("Software\\Kestrova\\Programma\\Sub"));
    EXPECT_EQ(Lees(Product, "Eigen"), "blijft");
    EXPECT_EQ(Lees(Product, "Naam"), "Verwantis");
    // The keys left are Software, Kestrova, Verwantis, 1.00 and Programma. Anything remaining of
    // the stray branch would raise the count.
    EXPECT_EQ(inzage.AantalSleutels(), 5);
}

TEST_F(OpslagTest, PathFollowsTheExecutableToItsNewFolder) {
    TStartUpControle().Start(Programma);
    EXPECT_EQ(Lees(Product, "Path"), OptVerwantis);

    const std::string nieuw = Map({"home", "gebruiker", "programmas", "nieuw"});
    // The product record is written at every start, so a moved program corrects its Path without
    // any change of version.
    TStartUpControle().Start(nieuw + "Verwantis");
    EXPECT_EQ(Lees(Product, "Path"), nieuw);

    // Without an argument the start finds the path of the running program itself, here that of the
    // test program.
    TStartUpControle().Start();
    const std::string eigenMap = Lees(Product, "Path");
    EXPECT_EQ(eigenMap, MapVanPad(ProgrammaPad()));
    // An assertion that stops the test, because back() on an empty text is undefined.
    ASSERT_FALSE(eigenMap.empty());
    EXPECT_EQ(eigenMap.back(), MapScheiding);
}

// A copy of this test program started by the test below only starts up, once.
[[maybe_unused]] const bool startKopie =
    test::AlsKopie("start", [] { TStartUpControle().Start(Programma); });

TEST_F(OpslagTest, TwoProgramsStartingTogetherBothLeaveCompleteRecords) {
    // Several rounds on a fresh store each: the first write, which also makes the store, is where
    // the two meet hardest.
    for (int ronde = 0; ronde < 5; ++ronde) {
        SCOPED_TRACE(ronde);
        // Made before the copies start, since they find their store through the environment they
        // inherit, and inside the loop so that each round begins without records.
        const test::EigenOpslag opslag;
        std::vector<int> codes;
        try {
            // The name must be the one startKopie registers above, as it selects what the copies
            // do.
            codes = test::StartKopieen("start", 2);
        } catch (const test::KopieNietGestart& fout) {
            // Some Wine set-ups cannot start a second program; that says nothing of the store.
            if (test::OnderWine()) {
                // Leaves the whole test and not just this round, so the remaining rounds are not
                // tried either.
                GTEST_SKIP() << fout.what();
            }
            throw;
        }
        // Code 0 from both also shows that each copy got hold of the test's store: on Windows a
        // copy that cannot take it over ends with 4.
        EXPECT_EQ(codes, (std::vector<int>{0, 0}));

        const auto inzage = opslag.Inzage();
        auto maker = AlsRecord(inzage.Waarden(Maker));
        auto product = AlsRecord(inzage.Waarden(Product));
        // Each wrote its own copy; which write came last is up to the race.
        auto verwachtMaker = MakerRecord();
        auto verwachtProduct = ProductRecord(OptVerwantis);
        // All four are sorted in place, through pointers, by name and then by value. A value that
        // is missing, extra or double still makes the records differ.
        for (auto* record : {&maker, &product, &verwachtMaker, &verwachtProduct}) {
            std::sort(record->begin(), record->end());
        }
        EXPECT_EQ(maker, verwachtMaker);
        EXPECT_EQ(product, verwachtProduct);
    }
}

}  // namespace
}  // namespace verwantis
