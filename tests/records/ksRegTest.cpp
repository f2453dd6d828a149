// SPDX-License-Identifier: GPL-3.0-or-later
// The registry helpers against a real store: key paths, case-blind names, value types,
// subtree deletion, and for the store file its location and files that must be left alone.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "OpslagTestHulp.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "testhulp/ZonderRechten.h"

namespace verwantis {
namespace {

using test::OpslagTest;

// Returns whatever ReadValue leaves in its output argument. The marker text it starts with would
// come back if ReadValue left the argument alone, so a test that expects "" also proves that a
// failed read clears the output.
std::string Lees(const std::string& key, const std::string& subKey, const std::string& naam) {
    std::string waarde = "niet overschreven";
    TRegRead().ReadValue(HKEY_CURRENT_USER, key, subKey, naam, waarde);
    return waarde;
}

// No outcome is reported here. Tests learn whether a write took effect by reading the value back
// or by looking at the store through Inzage.
void Schrijf(const std::string& key, const std::string& subKey, const std::string& naam,
             const std::string& waarde) {
    TRegWrite().WriteValue(HKEY_CURRENT_USER, key, subKey, naam, waarde);
}

TEST_F(OpslagTest, ReadingAMissingKeyGivesEmptyTextAndCreatesNothing) {
    EXPECT_EQ(Lees("Software\\Kestrova\\", "", "Logo"), "");
    // Has to come before the first Schrijf below, since that write makes the store.
    EXPECT_TRUE(Inzage().Ongerept()) << "a read made something in the store";

    // With Software present, the reads below miss in two other ways: a missing key under an
    // existing parent, and a missing value in an existing key.
    Schrijf("Software\\", "", "Taal", "nl");
    EXPECT_EQ(Lees("Software\\Kestrova\\", "", "Logo"), "");
    EXPECT_EQ(Lees("Software\\", "", "Ontbreekt"), "");
    EXPECT_FALSE(Inzage().SleutelBestaat("Software\\Kestrova"));
    // Only Software is counted; the root key itself is not part of the number.
    EXPECT_EQ(Inzage().AantalSleutels(), 1);
}

TEST_F(OpslagTest, WritingBelowAMissingPathCreatesEveryKeyOnTheWay) {
    Schrijf("Software\\", "", "Taal", "nl");
    Schrijf("Software\\Kestrova\\Verwantis\\1.00\\", "Programma\\", "Naam", "Verwantis");

    const auto inzage = Inzage();
    for (const char* pad : {"Software\\Kestrova", "Software\\Kestrova\\Verwantis",
                            "Software\\Kestrova\\Verwantis\\1.00",
                            "Software\\Kestrova\\Verwantis\\1.00\\Programma"}) {
        EXPECT_TRUE(inzage.SleutelBestaat(pad)) << pad;
    }
    // Software, Kestrova, Verwantis, 1.00 and Programma: the first write made one key and the
    // second the four below it.
    EXPECT_EQ(inzage.AantalSleutels(), 5);
    EXPECT_EQ(Lees("Software\\Kestrova\\Verwantis\\1.00\\", "Programma", "Naam"), "Verwantis");
    EXPECT_EQ(Lees("Software\\Kestrova\\Verwantis\\1.00\\", "Programma\\", "Naam"), "Verwantis");
}

TEST_F(OpslagTest, KeyAndSubKeyAreJoinedAsTheyStandAndTrailingBackslashesDoNotCount) {
    Schrijf("Software\\Kestrova\\", "", "Logo", "Kestrova");
    // Each row spells the same key differently. "Soft" with "ware\\Kestrova" shows that the two
    // parts are simply pasted together before the path is cut at its backslashes; the last two
    // rows add another case and doubled backslashes.
    const struct {
        const char* key;
        const char* subKey;
    } zelfdeSleutel[] = {
        {"Software\\Kestrova\\", ""}, {"Software\\Kestrova", ""},
        {"Software\\", "Kestrova"},   {"Software\\", "Kestrova\\"},
        {"Soft", "ware\\Kestrova"},   {"", "Software\\Kestrova\\"},
        {"SOFTWARE\\kestrova\\", ""}, {"Software\\\\Kestrova\\\\", ""},
    };
    for (const auto& g : zelfdeSleutel) {
        EXPECT_EQ(Lees(g.key, g.subKey, "Logo"), "Kestrova") << g.key << " + " << g.subKey;
    }
    // No separator is put in between: these name other keys.
    EXPECT_EQ(Lees("Software", "Kestrova", "Logo"), "");
    // The key Programma does not exist, and a read does not fall back to the Logo of the key above
    // it.
    EXPECT_EQ(Lees("Software\\Kestrova\\", "Programma", "Logo"), "");
    // Software and Kestrova only: none of the spellings or misses read above added a key.
    EXPECT_EQ(Inzage().AantalSleutels(), 2);
}

TEST_F(OpslagTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstCase) {
    Schrijf("Software\\Kestrova\\", "", "Postcode", "1234 AB");
    EXPECT_EQ(Lees("Software\\Kestrova\\", "", "PostCode"), "1234 AB");

    // Both the path and the value name differ in case from the first write, so this must replace
    // "1234 AB" in the existing key instead of making a second key or value.
    Schrijf("software\\KESTROVA\\", "", "POSTCODE", "5678 CD");
    Schrijf("Software\\Kestrova\\", "", "HomePage", "https://a.example/");
    EXPECT_EQ(Lees("Software\\Kestrova\\", "", "postcode"), "5678 CD");
    EXPECT_EQ(Lees("Software\\Kestrova\\", "", "Homepage"), "https://a.example/");

    const auto inzage = Inzage();
    std::vector<std::string> namen;
    for (const auto& w : inzage.Waarden("Software\\Kestrova")) {
        namen.push_back(w.Naam);
    }
    // Sorted so that the comparison does not depend on the order in which Waarden lists the
    // values.
    std::sort(namen.begin(), namen.end());
    // Two names, not three: POSTCODE went into the value first written as Postcode, which keeps
    // that spelling.
    EXPECT_EQ(namen, (std::vector<std::string>{"HomePage", "Postcode"}));
    EXPECT_EQ(inzage.AantalSleutels(), 2);
    EXPECT_TRUE(inzage.SleutelBestaat("Software\\Kestrova"));
}

TEST_F(OpslagTest, TextIsStoredAsRegSzWithItsNulAndReplacesAValueOfAnyType) {
    // The lengths are given because a std::string made from a bare literal stops at the first zero
    // byte: "%TEMP%\0" is 6 characters and a NUL, so 7 bytes.
    const struct {
        std::uint32_t soort;
        std::string gegevens;
    } eerder[] = {
        {REG_DWORD, std::string("\x2a\0\0\0", 4)},
        {REG_BINARY, std::string("\x01\x02\x03", 3)},
        {REG_EXPAND_SZ, std::string("%TEMP%\0", 7)},
        {REG_SZ, std::string("oud\0", 4)},
    };
    const SleutelPad sleutel = {"Software", "Kestrova"};
    for (const auto& g : eerder) {
        // Goes through opslag directly because type and raw bytes must be chosen here, while
        // Schrijf can only pass text. From the second round on it also replaces the text left by
        // the round before.
        ASSERT_TRUE(opslag::SchrijfWaarde(HKEY_CURRENT_USER, sleutel, "Waarde",
                                          RegWaarde{g.soort, g.gegevens}));
        // Written as "waarde" over "Waarde", so a single value under the old name shows that the
        // match ignored case and that type and data were both replaced.
        Schrijf("Software\\Kestrova\\", "", "waarde", "nieuw");

        const auto waarden = Inzage().Waarden("Software\\Kestrova");
        ASSERT_EQ(waarden.size(), 1u) << g.soort;
        EXPECT_EQ(waarden[0].Naam, "Waarde");
        EXPECT_EQ(waarden[0].Soort, REG_SZ);
        // Five letters and the closing NUL make 6 bytes.
        EXPECT_EQ(waarden[0].Gegevens, std::string("nieuw\0", 6));
        EXPECT_EQ(Lees("Software\\Kestrova\\", "", "Waarde"), "nieuw");
    }
    Schrijf("Software\\Kestrova\\", "", "Leeg", "");
    const auto waarden = Inzage().Waarden("Software\\Kestrova");
    // The key now holds both Waarde and Leeg, so the value is looked up by name and not by
    // position.
    const auto leeg = std::find_if(waarden.begin(), waarden.end(),
                                   [](const auto& w) { return w.Naam == "Leeg"; });
    // Must stop the test on failure, as the lines below dereference the iterator.
    ASSERT_NE(leeg, waarden.end());
    EXPECT_EQ(leeg->Soort, REG_SZ);
    // Empty text is still one byte long, its NUL, which sets it apart from a value of zero bytes.
    EXPECT_EQ(leeg->Gegevens, std::string(1, '\0'));
}

TEST_F(OpslagTest, OnlyTextValuesReadAsTextUpToTheirFirstNul) {
    // The stored type decides first: the raw bytes "abc" would pass as text but read as empty. For
    // the text types reading stops at the first NUL, so the 6 bytes of "ab\0cd\0" give "ab", and
    // without a NUL it runs to the end of the data.
    const struct {
        const char* wat;
        std::uint32_t soort;
        std::string gegevens;
        const char* gelezen;
    } gevallen[] = {
        {"number", REG_DWORD, std::string("\x04\0\0\0", 4), ""},
        {"raw bytes", REG_BINARY, "abc", ""},
        {"list of texts", 7, std::string("a\0b\0\0", 5), ""},
        {"expandable text, not expanded", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9),
         "%TEMP%\\x"},
        {"text with an inner NUL", REG_SZ, std::string("ab\0cd\0", 6), "ab"},
        {"text without its NUL", REG_SZ, "zonder nul", "zonder nul"},
        {"zero-length text", REG_SZ, "", ""},
    };
    for (const auto& g : gevallen) {
        // Every round overwrites the same value, so a row cannot pass on data left by another.
        ASSERT_TRUE(opslag::SchrijfWaarde(HKEY_CURRENT_USER, {"Software"}, "Waarde",
                                          RegWaarde{g.soort, g.gegevens}));
        EXPECT_EQ(Lees("Software\\", "", "Waarde"), g.gelezen) << g.wat;
    }
}

TEST_F(OpslagTest, DeleteKeyRemovesTheWholeSubtreeOrReportsFalse) {
    const std::string kestrova = "Software\\Kestrova\\";
    // These five writes make seven keys: Software, Kestrova, Programma, Oud, Dieper, Ander and
    // Programmas. Each of the last five holds one value except Oud, and Kestrova holds Logo.
    Schrijf(kestrova, "Programma\\", "Naam", "oud");
    Schrijf(kestrova, "Programma\\Oud\\Dieper\\", "Waarde", "x");
    Schrijf(kestrova, "Programma\\Ander\\", "Waarde", "y");
    Schrijf(kestrova, "Programmas\\", "Naam", "buur");  // a sibling that starts alike
    Schrijf(kestrova, "", "Logo", "Kestrova");
    const auto voor = Inzage().AlleWaarden();

    EXPECT_FALSE(TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, kestrova, "Ontbreekt"));
    // The parent Programma exists and only the last part is missing; the delete must not settle
    // for the nearest key that does exist.
    EXPECT_FALSE(TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, kestrova, "Programma\\Geen\\"));
    EXPECT_FALSE(TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, "", ""));  // the root stays
    // A lone backslash holds no key name, so this too names the root.
    EXPECT_FALSE(TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, "\\", ""));
    ASSERT_EQ(Inzage().AlleWaarden().size(), voor.size());
    EXPECT_EQ(Inzage().AantalSleutels(), 7);

    // The separator comes from the subkey's leading backslash, as the key has none at its end.
    // Joined and matched without regard to case, this is Software\\Kestrova\\Programma.
    EXPECT_TRUE(
        TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, "software\\KESTROVA", "\\programma\\"));
    const auto inzage = Inzage();
    EXPECT_FALSE(inzage.SleutelBestaat("Software\\Kestrova\\Programma"));
    // Seven keys less Programma, Oud, Dieper and Ander leaves Software, Kestrova and Programmas.
    // Deleting by a bare text prefix would have taken Programmas as well.
    EXPECT_EQ(inzage.AantalSleutels(), 3) << "keys of the subtree left behind";
    EXPECT_EQ(inzage.AlleWaarden().size(), 2u) << "values of the subtree left behind";
    EXPECT_EQ(Lees(kestrova, "Programmas", "Naam"), "buur");
    EXPECT_EQ(Lees(kestrova, "", "Logo"), "Kestrova");

    // A second delete of the same key finds nothing and must say so.
    EXPECT_FALSE(TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, kestrova, "Programma"));
    // The deleted path can be built again from Programma down, and the read below gives the new
    // text, not the old "x".
    Schrijf(kestrova, "Programma\\Oud\\Dieper\\", "Waarde", "weer");
    EXPECT_EQ(Lees(kestrova, "Programma\\Oud\\Dieper", "Waarde"), "weer");
}

// The rest is about the store file; the registry has no file of its own to find or spoil.
#ifndef _WIN32

TEST(RegOpslagPlaats, StoreFileComesFromTheEnvironmentAndItsFolderIsMade) {
    const test::TijdelijkeMap map;
    const std::string thuis = map / "thuis";
    const std::string xdg = map / "xdg";
    // An absent optional stands for a variable that is not set, "" for one that is set but empty.
    // The second row shows that an empty file name counts as none.
    const struct {
        const char* wat;
        std::optional<std::string> hkcu;
        std::optional<std::string> xdgConfigHome;
        std::string bestand;
    } gevallen[] = {
        {"own file", map / "eigen/map/register.db", xdg, map / "eigen/map/register.db"},
        {"empty own file name", "", xdg, xdg + "/verwantis/hkcu.sqlite3"},
        {"XDG configuration folder", std::nullopt, xdg, xdg + "/verwantis/hkcu.sqlite3"},
        {"home folder", std::nullopt, std::nullopt, thuis + "/.config/verwantis/hkcu.sqlite3"},
        {"relative XDG folder", std::nullopt, "relatief",
         thuis + "/.config/verwantis/hkcu.sqlite3"},
    };
    for (const auto& g : gevallen) {
        const test::OmgevingsWaarde hkcu("VERWANTIS_HKCU", g.hkcu ? g.hkcu->c_str() : nullptr);
        const test::OmgevingsWaarde xdgHome("XDG_CONFIG_HOME",
                                            g.xdgConfigHome ? g.xdgConfigHome->c_str() : nullptr);
        // Set in every round, so the first three rows also prove that the other two variables go
        // before HOME.
        const test::OmgevingsWaarde home("HOME", thuis.c_str());
        // The row's own name is the value stored, so reading it back shows that this round's store
        // was used.
        Schrijf("Software\\", "", "Plaats", g.wat);
        EXPECT_TRUE(std::filesystem::is_regular_file(g.bestand)) << g.wat;
        // Made for the user alone, whatever the umask.
        EXPECT_EQ(std::filesystem::status(g.bestand).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << g.wat;
        EXPECT_EQ(Lees("Software\\", "", "Plaats"), g.wat);
        // Rows two and three share a file, and so do the last two. Without the removal a file from
        // the round before could satisfy the check.
        std::filesystem::remove(g.bestand);
    }
}

// A store that is not ours to write: every operation fails quietly and the file stays as it is.
TEST(RegOpslagOnbruikbaar, FailsSilentlyAndNeverChangesTheFile) {
    // Gives a file to user 4242, as only root can; false elsewhere.
    static const auto geefWeg = [](const std::string& pad) {
        // The test for root comes first, so lchown is not tried by others. The lambda is static so
        // that the table's lambdas can use it without a capture; with one they would no longer
        // convert to the plain function pointer maak.
        return geteuid() == 0 && lchown(pad.c_str(), 4242, 4242) == 0;
    };
    const struct {
        const char* wat;
        void (*maak)(const std::string& pad);
        bool alsRoot = false;  // needs root to give the file away
        int bestanden = 1;     // entries in the folder
    } gevallen[] = {
        {"text file",
         [](const std::string& pad) {
             // Over 600 bytes, so longer than the 100-byte header of an SQLite database; the next
             // row's file is shorter than that header.
             test::SchrijfBestand(pad, std::string(600, 'x') + "\nGeen database.\n");
         }},
        {"short text file", [](const std::string& pad) { test::SchrijfBestand(pad, "Hallo"); }},
        {"another program's SQLite database",
         [](const std::string& pad) {
             // This file is a valid SQLite database, so its header alone does not tell it from a
             // store; only its tables do.
             sqlite3* db = nullptr;
             sqlite3_open(pad.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE personen (naam TEXT); INSERT INTO personen VALUES ('a')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"folder", [](const std::string& pad) { std::filesystem::create_directory(pad); }},
        // An empty file is no store anyone made: the program makes its own whole, never by
        // taking over a file someone left there.
        {"an empty file", [](const std::string& pad) { test::SchrijfBestand(pad, ""); }},
        {"another user's empty file",
         [](const std::string& pad) {
             test::SchrijfBestand(pad, "");
             // Everyone may read and write the file, so its mode is no obstacle and the owner is
             // what sets it apart.
             std::filesystem::permissions(pad, std::filesystem::perms::all);
             geefWeg(pad);
         },
         true},
        {"a link to another user's empty file",
         [](const std::string& pad) {
             // The folder stands beside the link, which is why this row expects two entries; the
             // file inside it is not counted.
             const std::filesystem::path ander = std::filesystem::path(pad).parent_path() / "ander";
             std::filesystem::create_directory(ander);
             test::SchrijfBestand(ander / "leeg.sqlite3", "");
             std::filesystem::permissions(ander / "leeg.sqlite3", std::filesystem::perms::all);
             geefWeg(ander / "leeg.sqlite3");
             std::filesystem::create_symlink(ander / "leeg.sqlite3", pad);
         },
         true, 2},
        {"another user's store",
         [](const std::string& pad) {
             // Points the program at this file just for the write below, so that the row starts
             // from a real store that does hold a Logo.
             const test::OmgevingsWaarde hkcu("VERWANTIS_HKCU", pad.c_str());
             Schrijf("Software\\Kestrova\\", "", "Logo", "Van een ander");
             std::filesystem::permissions(pad, std::filesystem::perms::all);
             geefWeg(pad);
         },
         true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // Leaves out this row only; GTEST_SKIP would return from the whole test and drop the rows
        // after it.
        if (g.alsRoot && geteuid() != 0) {
            std::cout << "[  SKIPPED ] " << g.wat << ": needs root to give a file away\n";
            continue;
        }
        const test::TijdelijkeMap map;
        const std::string bestand = map / "hkcu.sqlite3";
        g.maak(bestand);
        const auto inhoudVan = [](const std::string& pad) {
            return std::filesystem::is_regular_file(pad) ? test::LeesBestand(pad) : "(folder)";
        };
        // stat follows links, so for the link row this is the owner of the file it points to.
        const auto eigenaarVan = [](const std::string& pad) {
            struct stat st {};
            return ::stat(pad.c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
        };
        const uid_t eigenaar = eigenaarVan(bestand);
        const std::string inhoud = inhoudVan(bestand);
        const test::OmgevingsWaarde hkcu("VERWANTIS_HKCU", bestand.c_str());

        Schrijf("Software\\Kestrova\\", "", "Logo", "Kestrova");
        TStartUpControle().Start("/opt/verwantis/Verwantis");
        // Must be "" even for the row whose store holds "Van een ander": another user's data is
        // not read either.
        EXPECT_EQ(Lees("Software\\Kestrova\\", "", "Logo"), "");
        EXPECT_FALSE(TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, "Software\\", ""));

        EXPECT_EQ(inhoudVan(bestand), inhoud);
        EXPECT_EQ(eigenaarVan(bestand), eigenaar);
        // Counts entries to catch side files, such as the journal SQLite can put next to a
        // database.
        int inhoudMap = 0;
        for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(map.Pad())) {
            ++inhoudMap;
        }
        EXPECT_EQ(inhoudMap, g.bestanden) << "something was left beside the store file";
    }
}

TEST_F(OpslagTest, AReadOnlyStoreIsNeitherReadNorWritten) {
    Schrijf("Software\\", "", "Logo", "Kestrova");
    // The folder stays writable, so only the file's own permission stands in the way.
    std::filesystem::permissions(std::filesystem::path(Bestand()).parent_path(),
                                 std::filesystem::perms::all);
    std::filesystem::permissions(Bestand(), std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
    const std::string inhoud = test::LeesBestand(Bestand());

    // Root is not held back by permission bits, so the steps must run without those rights. The
    // lambda gives its findings as text, empty when all went well; if it could not run, Tekst
    // holds the reason instead.
    const auto kind = test::ZonderBeheerRechten([] {
        std::string fouten;
        Schrijf("Software\\", "", "Logo", "Anders");
        // The store does hold "Kestrova", so an empty result means that it was refused and not
        // that the value is missing.
        if (const std::string logo = Lees("Software\\", "", "Logo"); !logo.empty()) {
            fouten += "read gave '" + logo + "'; ";
        }
        if (TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, "Software\\", "")) {
            fouten += "delete reported success; ";
        }
        return fouten;
    });
    if (!kind.Gedraaid) {
        GTEST_SKIP() << kind.Tekst;
    }
    EXPECT_EQ(kind.Tekst, "");
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents of the
    // file.
    EXPECT_TRUE(test::LeesBestand(Bestand()) == inhoud) << "the store file changed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(
                                std::filesystem::path(Bestand()).parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "something was left beside the store file";
}

#endif

}  // namespace
}  // namespace verwantis
