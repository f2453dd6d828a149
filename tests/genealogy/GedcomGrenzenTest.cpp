// SPDX-License-Identifier: GPL-3.0-or-later
// The reader at the edges of its tables: full partner nodes, huge families, and a tree on a
// medium the user may only read.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "genealogy/GedcomLezer.h"
#include "testhulp/TestHulp.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "testhulp/ZonderRechten.h"
#endif

// The largest single allocation while `tellen` is set: what a structure that grows with the
// lines read shows as its last doubling.
namespace {
std::atomic<bool> tellen{false};
std::atomic<std::size_t> grootste{0};
}  // namespace

// The forms below allocate with malloc and free with free, which the compiler cannot see where
// it inlines the delete into code whose new it did not inline.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
void* Reserveer(std::size_t grootte) noexcept {
    if (tellen.load(std::memory_order_relaxed)) {
        std::size_t oud = grootste.load(std::memory_order_relaxed);
        while (grootte > oud && !grootste.compare_exchange_weak(oud, grootte)) {
        }
    }
    return std::malloc(grootte == 0 ? 1 : grootte);
}
void* ReserveerOfGooi(std::size_t grootte) {
    if (void* p = Reserveer(grootte)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

// Every form that pairs with a plain delete, so that no block crosses from one allocator to
// the other (the sanitizers check that).
void* operator new(std::size_t grootte) {
    return ReserveerOfGooi(grootte);
}
void* operator new[](std::size_t grootte) {
    return ReserveerOfGooi(grootte);
}
void* operator new(std::size_t grootte, const std::nothrow_t&) noexcept {
    return Reserveer(grootte);
}
void* operator new[](std::size_t grootte, const std::nothrow_t&) noexcept {
    return Reserveer(grootte);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace verwantis {
namespace {

struct Geladen {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    test::OpnameVolger venster;
    bool gelezen = false;

    explicit Geladen(const std::string& pad) {
        voorzetsels.StandaardVoorzetsels();
        gelezen = LeesGedcomBestand(pad, {namen, familie, voorzetsels}, venster);
    }
};

std::string Gezin(int nummer, int man, int vrouw, int eersteKind, int kinderen) {
    std::string tekst = "0 @F" + std::to_string(nummer) + "@ FAM\n1 HUSB @I" + std::to_string(man) +
                        "@\n1 WIFE @I" + std::to_string(vrouw) + "@\n";
    for (int k = 0; k < kinderen; ++k) {
        tekst += "1 CHIL @I" + std::to_string(eersteKind + k) + "@\n";
    }
    return tekst;
}

TEST(GedcomGrenzen, FullPartnerNodesAndHugeFamiliesKeepTheLimits) {
    // Person 1: six families of twenty children each fill his node; a seventh family finds no
    // slot with him. Persons 2 and 3: one family with 10,000 CHIL lines.
    std::string gedcom = "0 HEAD\n";
    for (int f = 1; f <= 6; ++f) {
        gedcom += Gezin(f, 1, 100 + f, 1000 * f, 20);
    }
    gedcom += Gezin(7, 1, 107, 7000, 3);
    gedcom += Gezin(8, 2, 3, 10000, 10000);
    gedcom += "0 TRLR\n";
    const test::TijdelijkeMap map;
    test::SchrijfBestand(map / "breed.ged", gedcom);
    const Geladen g(map / "breed.ged");
    ASSERT_TRUE(g.gelezen);
    const FamilieList& f = g.familie;

    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(f.GeefPartner(1, slot), 100 + slot);
        EXPECT_EQ(f.GeefKind(1, 1, slot), 1000 * slot);
        EXPECT_EQ(f.GeefKind(1, 20, slot), 1000 * slot + 19);
    }
    // The seventh family: stored with the wife and in the children, not with the husband.
    EXPECT_EQ(f.GeefPartner(107, 1), 1);
    EXPECT_EQ(f.GeefKind(107, 3, 1), 7002);
    EXPECT_EQ(f.GeefVader(7000), 1);
    EXPECT_EQ(f.GeefMoeder(7000), 107);

    // The huge family: twenty children in each partner's slot, twenty-five with their parents,
    // the rest dropped.
    for (const int ouder : {2, 3}) {
        EXPECT_EQ(f.GeefKind(ouder, 20, 1), 10019);
        EXPECT_EQ(f.GeefPartner(ouder, 2), 0);
    }
    EXPECT_EQ(f.GeefVader(10024), 2);
    EXPECT_EQ(f.GeefMoeder(10024), 3);
    EXPECT_FALSE(f.PersoonBestaat(10025));
    EXPECT_FALSE(f.PersoonBestaat(19999));
    // 1, its seven wives and 123 children; 2, 3 and 25 children.
    EXPECT_EQ(f.Aantal(), 1u + 7 + 123 + 2 + 25);
}

#ifndef _WIN32
// A tree on a CD or a read-only share: it loads, and the file is bytes, size and time as before.
TEST(GedcomGrenzen, ATreeTheUserMayOnlyReadLoadsAndStaysAsItWas) {
    const test::TijdelijkeMap map;
    const std::string pad = map / "alleen-lezen.ged";
    const std::string gedcom =
        "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan /van den Berg/\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n"
        "1 CHIL @I2@\r\n0 TRLR\r\n";
    test::SchrijfBestand(pad, gedcom);
    namespace fs = std::filesystem;
    const fs::perms leesbaar = fs::perms::owner_read | fs::perms::group_read |
                               fs::perms::others_read | fs::perms::owner_exec |
                               fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(pad, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(map.Pad(), leesbaar);
    struct stat voor {};
    ASSERT_EQ(stat(pad.c_str(), &voor), 0);

    const auto kind = test::ZonderBeheerRechten([&] {
        const Geladen g(pad);
        if (!g.gelezen || g.venster.Regels != std::vector<std::string>{"Berg, Jan van den #1"} ||
            g.familie.GeefVader(2) != 1) {
            return std::string("the tree did not load as it should");
        }
        return std::string();
    });
    if (!kind.Gedraaid) {
        GTEST_SKIP() << kind.Tekst;
    }
    EXPECT_EQ(kind.Tekst, "");
    struct stat na {};
    ASSERT_EQ(stat(pad.c_str(), &na), 0);
    EXPECT_EQ(test::LeesBestand(pad), gedcom);
    EXPECT_EQ(na.st_size, voor.st_size);
    EXPECT_EQ(na.st_mtim.tv_sec, voor.st_mtim.tv_sec);
    EXPECT_EQ(na.st_mtim.tv_nsec, voor.st_mtim.tv_nsec);
    EXPECT_EQ(na.st_mode, voor.st_mode);
}
#endif

}  // namespace
}  // namespace verwantis

namespace verwantis {
namespace {

// A text of one line repeated, made while it is read.
class HerhaalBron : public Bron {
  public:
    HerhaalBron(std::string begin, std::string regel, std::size_t aantal)
        : begin_(std::move(begin)), regel_(std::move(regel)), aantal_(aantal) {}

    std::size_t Lees(char* buffer, std::size_t grootte) override {
        std::size_t n = 0;
        while (n < grootte) {
            const std::string& deel = gegeven_ == 0 ? begin_ : regel_;
            if (gegeven_ > aantal_) {
                break;
            }
            const std::size_t stuk = std::min(grootte - n, deel.size() - positie_);
            std::memcpy(buffer + n, deel.data() + positie_, stuk);
            n += stuk;
            positie_ += stuk;
            if (positie_ == deel.size()) {
                positie_ = 0;
                ++gegeven_;
            }
        }
        return n;
    }

  private:
    std::string begin_, regel_;
    std::size_t aantal_;
    std::size_t gegeven_ = 0;  // parts given: the beginning, then the lines
    std::size_t positie_ = 0;  // in the part being given
};

class ZonderLijst : public GedcomVolger {
  public:
    void Persoon(std::string) override {}
};

// The largest allocation while the text is read.
std::size_t GrootsteBijLezen(const std::string& begin, const std::string& regel,
                             std::size_t aantal) {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    PersoonsNummers nummers;
    ZonderLijst volger;
    const auto opener = [&](const std::string&) -> std::unique_ptr<Bron> {
        return std::make_unique<HerhaalBron>(begin, regel, aantal);
    };
    grootste = 0;
    tellen = true;
    LeesGedcomBestand("herhaald.ged", {namen, familie, voorzetsels, &nummers}, volger, opener);
    tellen = false;
    return grootste;
}

// A line repeated is one person or one mention, however often: what the reader keeps does not
// grow with the repetitions.
TEST(GedcomGrenzen, ALineRepeatedCostsNoMoreThanOnce) {
    const struct {
        const char* naam;
        const char* begin;
        const char* regel;
    } gevallen[] = {
        {"a header, own numbers", "0 HEAD\n", "0 @I1@ INDI\n"},
        {"a header, renumbered", "0 HEAD\n", "0 @I99999@ INDI\n"},
        {"a child, own numbers", "0 @F1@ FAM\n", "1 CHIL @I1@\n"},
        {"a child beyond the tables", "0 @F1@ FAM\n", "1 CHIL @I99999@\n"},
        {"a child of a long number", "0 @F1@ FAM\n", "1 CHIL @I12345678901234567890@\n"},
        {"a husband, renumbered", "0 @I99999@ INDI\n0 @F1@ FAM\n", "1 HUSB @I5@\n"},
        {"a child written otherwise", "0 @I1@ INDI\n0 @F1@ FAM\n", "1 CHIL @P1@\n"},
        {"a header of another person of one number", "0 @A1@ INDI\n", "0 @B1@ INDI\n"},
    };
    constexpr std::size_t Aantal = 300000;
    for (const auto& g : gevallen) {
        EXPECT_EQ(GrootsteBijLezen(g.begin, g.regel, 4 * Aantal),
                  GrootsteBijLezen(g.begin, g.regel, Aantal))
            << g.naam;
    }
}

}  // namespace
}  // namespace verwantis
