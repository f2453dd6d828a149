// SPDX-License-Identifier: GPL-3.0-or-later
// Typing in a list: which row the typed letters go to, alone and as keys follow each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "venster/RegelLijst.h"

namespace verwantis {
namespace {

RegelLijst Lijst(const std::vector<std::string>& regels) {
    RegelLijst lijst;
    for (const std::string& regel : regels) {
        lijst.VoegToe(regel);
    }
    return lijst;
}

TEST(RijMetBegin, FirstRowFromTheStartGoingRound) {
    const RegelLijst lijst =
        Lijst({"Bakker, Anna #1", "jansen, Piet #2", "Jansen, Kees #3", "Smit, Jan #4"});
    const struct {
        const char* begin;
        std::size_t start;
        std::optional<std::size_t> rij;
    } gevallen[] = {
        {"j", 0, 1},          // without regard to case
        {"JANSEN, K", 0, 2},  // the whole beginning counts, not only its first letter
        {"j", 2, 2},          // the start row itself may match
        {"b", 3, 0},          // past the end the search goes round
        {"s", 9, 3},          // a start beyond the list wraps too
        {"Smit, Jan #4x", 0, std::nullopt},
        {"x", 1, std::nullopt},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.begin) + " from " + std::to_string(g.start));
        EXPECT_EQ(RijMetBegin(lijst, g.begin, g.start), g.rij);
    }
    EXPECT_EQ(RijMetBegin(RegelLijst(), "a", 0), std::nullopt);
}

TEST(TypVooruit, KeysWithinTheIntervalMakeOneBeginning) {
    const RegelLijst lijst = Lijst(
        {"Smit, Anna #1", "Smit, Bert #2", "Smits, Cor #3", "Snel, Dirk #4", "Visser, Els #5"});
    std::uint32_t nu = 0xFFFFFF00u;  // the tick counter wraps during the case
    TypVooruit typen([&nu] { return nu; });
    std::optional<std::size_t> huidig;
    struct Toets {
        const char* tekens;
        std::uint32_t later;  // milliseconds since the previous key
        std::optional<std::size_t> rij;
    };
    const Toets toetsen[] = {
        {"s", 0, 0},     // no row yet: from the top
        {"m", 100, 0},   // "sm": the row reached still matches
        {"i", 100, 0},   // "smi"
        {"t", 100, 0},   // "smit"
        {"s", 100, 2},   // "smits"
        {"s", 1000, 3},  // a new beginning looks past the current row
        {"s", 100, 0},   // "ss": the same letter again steps on, going round
        {"s", 100, 1},   // "sss"
        {"x", 100, std::nullopt},
        {"v", 1000, 4},
    };
    for (const Toets& t : toetsen) {
        SCOPED_TRACE(t.tekens);
        nu += t.later;
        const auto rij = typen.Typ(t.tekens, huidig, lijst, 400);
        EXPECT_EQ(rij, t.rij);
        if (rij) {
            huidig = rij;
        }
    }
    // Forgetting starts the next key afresh, however soon it follows.
    typen.Vergeet();
    EXPECT_EQ(typen.Typ("s", 4u, lijst, 400), 0u);
}

}  // namespace
}  // namespace verwantis
