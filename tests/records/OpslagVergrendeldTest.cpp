// SPDX-License-Identifier: GPL-3.0-or-later
// The store while another process holds it locked: every operation gives up quietly after a
// short wait, the file stays as it was, and once the lock is gone writing works again; a
// series of operations in one transaction, as a start writes its records, is kept whole or
// not at all. Locks and these transactions are matters of the SQLite store only.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <future>

#include "OpslagTestHulp.h"
#include "records/RegisterOpslag.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "testhulp/VergrendeldeOpslag.h"

namespace verwantis {
namespace {

using test::OpslagTest;
using test::VergrendelendProces;

std::string Lees(const std::string& naam) {
    std::string waarde = "niet overschreven";
    TRegRead().ReadValue(HKEY_CURRENT_USER, "Software\\Kestrova\\", "", naam, waarde);
    return waarde;
}

void Schrijf(const std::string& naam, const std::string& waarde) {
    TRegWrite().WriteValue(HKEY_CURRENT_USER, "Software\\Kestrova\\", "", naam, waarde);
}

TEST_F(OpslagTest, AStoreLockedByAnotherProcessFailsQuietlyAndStaysUnchanged) {
    Schrijf("Logo", "Kestrova");
    const std::string inhoud = test::LeesBestand(Bestand());
    VergrendelendProces slot(Bestand());
    ASSERT_TRUE(slot.Vast());

    // Each operation waits for the lock before it gives up; side by side they wait only once.
    auto schrijven = std::async(std::launch::async, [] { Schrijf("Logo", "Anders"); });
    auto lezen = std::async(std::launch::async, [] { return Lees("Logo"); });
    auto verwijderen = std::async(std::launch::async, [] {
        return TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, "Software\\", "");
    });
    schrijven.get();
    EXPECT_EQ(lezen.get(), "");
    EXPECT_FALSE(verwijderen.get());

    slot.LaatLos();
    EXPECT_TRUE(test::LeesBestand(Bestand()) == inhoud) << "the store file changed";
    EXPECT_EQ(Lees("Logo"), "Kestrova");
    Schrijf("Logo", "Anders");  // the failures came from the lock, not from the store
    EXPECT_EQ(Lees("Logo"), "Anders");
}

// A series of operations is kept whole or not at all; inside it each sees what the earlier
// ones wrote, and after it operations work on their own again.
TEST_F(OpslagTest, ABundelKeepsItsWritesOnlyWhenConfirmed) {
    Schrijf("Logo", "Kestrova");
    for (const bool bevestigd : {false, true}) {
        SCOPED_TRACE(bevestigd ? "confirmed" : "not confirmed");
        {
            opslag::Bundel bundel;
            Schrijf("Logo", "Anders");
            Schrijf("Naam", "Iemand");
            EXPECT_EQ(Lees("Logo"), "Anders");
            if (bevestigd) {
                EXPECT_TRUE(bundel.Bevestig());
            }
        }
        EXPECT_EQ(Lees("Logo"), bevestigd ? "Anders" : "Kestrova");
        EXPECT_EQ(Lees("Naam"), bevestigd ? "Iemand" : "");
    }
    Schrijf("Logo", "Daarna");
    EXPECT_EQ(Lees("Logo"), "Daarna");
}

// A start while another program holds the store keeps nothing of its records, also when the
// store lets it write and only refuses the commit (a long read); a later start writes them all.
TEST_F(OpslagTest, AStartOnAHeldStoreKeepsNothingAndALaterStartWritesAll) {
    const struct {
        const char* naam;
        VergrendelendProces::Slot slot;
    } gevallen[] = {{"exclusive lock", VergrendelendProces::Slot::Schrijvend},
                    {"long read", VergrendelendProces::Slot::Lezend}};
    const char* const product = "Software\\Kestrova\\Verwantis\\1.00\\";
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // An older maker record and no product record: the start has everything to write.
        Schrijf("Versie", "3");
        TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, product, "Programma");
        const std::string inhoud = test::LeesBestand(Bestand());
        {
            VergrendelendProces slot(Bestand(), g.slot);
            ASSERT_TRUE(slot.Vast());
            TStartUpControle().Start("/opt/verwantis/verwantis");
        }
        EXPECT_TRUE(test::LeesBestand(Bestand()) == inhoud) << "the store file changed";

        TStartUpControle().Start("/opt/verwantis/verwantis");
        EXPECT_EQ(Lees("Versie"), "4");
        std::string pad;
        TRegRead().ReadValue(HKEY_CURRENT_USER, product, "Programma", "Path", pad);
        EXPECT_EQ(pad, "/opt/verwantis/");
    }
}

}  // namespace
}  // namespace verwantis

#endif  // _WIN32
