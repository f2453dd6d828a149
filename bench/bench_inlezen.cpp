// SPDX-License-Identifier: GPL-3.0-or-later
// Load benchmark on the synthetic 75,000-person tree. As the user meets it: `verwantis-cli
// personen` as a whole process, started afresh each round, beside a naive minimal loader
// (naief_lader, built with the benchmarks) and the `grep | sort -f` pipeline, with the ratios;
// `relatie` for one distant pair beside `personen`; the tool on an empty file beside a process
// that does nothing; `verwantis-cli relaties` for every person against person 1 and for a million
// pairs (peak memory); `personen` on a file of zeros and on /dev/zero (refused at once). Then the
// warm load inside one process, as before, and with --vormen also the same tree in UTF-16, with
// CR line ends, and numbered beyond the tables (read renumbered). --vijandig: input made to hurt
// (numbers chosen to crowd a hash table, an enormous bad pair line).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "SynthetischeStamboom.h"
#include "genealogy/GedcomLezer.h"
#include "platform/Geheugen.h"

extern char** environ;

using namespace verwantis;
namespace fs = std::filesystem;

namespace {

struct Geladen {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    PersoonLijst venster;
};

double Laad(const std::string& pad, Geladen& g) {
    const auto start = std::chrono::steady_clock::now();
    LeesGedcomBestand(pad, {g.namen, g.familie, g.voorzetsels}, g.venster);
    SorteerPersoonRegels(g.venster.Regels);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Proces {
    double ms = 0;  // wall time from start to reaped
    double mb = 0;  // peak resident memory
    int code = -1;
};

// Starts the command with its standard output to /dev/null (and standard input from `invoer`
// when not empty) and waits for it.
Proces StartDirect(char** argv, const char* invoer) {
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_addopen(&acties, 1, "/dev/null", O_WRONLY, 0);
    if (invoer[0] != '\0') {
        posix_spawn_file_actions_addopen(&acties, 0, invoer, O_RDONLY, 0);
    }
    Proces p;
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &acties, nullptr, argv, environ) != 0) {
        posix_spawn_file_actions_destroy(&acties);
        return p;
    }
    int status = 0;
    rusage gebruik{};
    wait4(pid, &status, 0, &gebruik);
    p.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    posix_spawn_file_actions_destroy(&acties);
    p.mb = static_cast<double>(gebruik.ru_maxrss) / 1024.0;
    p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return p;
}

// The same, through a fresh copy of this program: a started process inherits the peak memory
// of the one that starts it, and this one holds the whole tree; a fresh copy holds little.
Proces Start(const std::vector<std::string>& opdracht, const std::string& invoer = "") {
    const fs::path uitslag = fs::temp_directory_path() / "verwantis-bench-meting.txt";
    std::vector<std::string> woorden = {fs::read_symlink("/proc/self/exe").string(), "--meet",
                                        uitslag.string(), invoer};
    woorden.insert(woorden.end(), opdracht.begin(), opdracht.end());
    std::vector<char*> argv;
    for (std::string& w : woorden) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    StartDirect(argv.data(), "");
    Proces p;
    std::ifstream(uitslag) >> p.ms >> p.mb >> p.code;
    fs::remove(uitslag);
    if (p.code < 0) {
        std::fprintf(stderr, "cannot start %s\n", opdracht.front().c_str());
        std::exit(1);
    }
    return p;
}

double Mediaan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Reeks {
    const char* naam;
    std::vector<std::string> opdracht;
    std::vector<double> ms, mb;
};

// Runs the commands in turn, round after round, so that a drift of the machine's speed
// meets each alike; prints their medians and each one's ratio to the last, taken round by round.
void VergelijkProcessen(const char* kop, std::vector<Reeks>& reeksen, int rondes) {
    for (Reeks& r : reeksen) {
        Start(r.opdracht);  // warm-up: the file and the programs in the page cache
    }
    for (int i = 0; i < rondes; ++i) {
        for (Reeks& r : reeksen) {
            const Proces p = Start(r.opdracht);
            if (p.code != 0) {
                std::printf("ERROR: %s exited with %d\n", r.naam, p.code);
                std::exit(1);
            }
            r.ms.push_back(p.ms);
            r.mb.push_back(p.mb);
        }
    }
    const Reeks& basis = reeksen.back();
    std::printf("%s, %d rounds, each a new process:\n", kop, rondes);
    for (const Reeks& r : reeksen) {
        std::vector<double> verhouding;
        for (int i = 0; i < rondes; ++i) {
            verhouding.push_back(r.ms[static_cast<std::size_t>(i)] /
                                 basis.ms[static_cast<std::size_t>(i)]);
        }
        std::printf(
            "  %-28s median %7.1f ms  min %7.1f  peak memory %5.1f MB  ratio to %s %5.2fx\n",
            r.naam, Mediaan(r.ms), *std::min_element(r.ms.begin(), r.ms.end()), Mediaan(r.mb),
            basis.naam, Mediaan(verhouding));
    }
}

// Each byte as one UTF-16LE unit behind a byte order mark (the tree is ASCII).
std::string AlsUtf16(const std::string& tekst) {
    std::string uit = "\xff\xfe";
    for (const char c : tekst) {
        uit += c;
        uit += '\0';
    }
    return uit;
}

std::string AlleenCr(const std::string& tekst) {
    std::string uit;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (!(tekst[i] == '\n' && i > 0 && tekst[i - 1] == '\r')) {
            uit += tekst[i];
        }
    }
    return uit;
}

// Every "@I<n>@" becomes "@I<152733931766 + n>@", as a large online service numbers persons.
std::string GroteNummers(const std::string& tekst) {
    std::string uit;
    std::size_t i = 0;
    while (i < tekst.size()) {
        const std::size_t kop = tekst.find("@I", i);
        if (kop == std::string::npos) {
            break;
        }
        std::size_t eind = kop + 2;
        while (eind < tekst.size() && tekst[eind] >= '0' && tekst[eind] <= '9') {
            ++eind;
        }
        uit.append(tekst, i, kop + 2 - i);
        if (eind > kop + 2 && eind < tekst.size() && tekst[eind] == '@') {
            uit +=
                std::to_string(152733931766LL + std::stoll(tekst.substr(kop + 2, eind - kop - 2)));
        } else {
            uit.append(tekst, kop + 2, eind - kop - 2);
        }
        i = eind;
    }
    uit.append(tekst, i, std::string::npos);
    return uit;
}

// The tree at 75,000, 300,000 and 1,000,000 persons (families in proportion, numbered 1..N, so
// the larger ones are read renumbered), and the 75,000-person tree numbered as a large online
// service numbers it: `personen` on each as whole processes, round after round, with time,
// peak memory and the time per person against 75,000; then what `relatie` of two distant
// persons and `relaties` of random pairs add to the load of the largest tree.
int MeetSchaal(const std::string& cli, int rondes) {
    const fs::path map = fs::temp_directory_path();
    const int groottes[] = {75000, 300000, 1000000};
    std::vector<Reeks> reeksen;
    std::vector<fs::path> paden;
    std::vector<int> personen;
    for (const int grootte : groottes) {
        bench::StamboomOpties opties;
        opties.personen = grootte;
        const auto stamboom = bench::MaakSynthetischeStamboom(opties);
        const fs::path pad = map / ("verwantis-bench-schaal-" + std::to_string(grootte) + ".ged");
        std::ofstream(pad, std::ios::binary)
            .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
        std::printf("tree: %d persons, %d families (%d one-parent), %.1f MB\n", stamboom.personen,
                    stamboom.gezinnen, stamboom.eenoudergezinnen,
                    static_cast<double>(stamboom.gedcom.size()) / 1e6);
        paden.push_back(pad);
        personen.push_back(stamboom.personen);
        if (grootte == groottes[0]) {
            const fs::path groot = map / "verwantis-bench-schaal-hernummerd.ged";
            const std::string tekst = GroteNummers(stamboom.gedcom);
            std::ofstream(groot, std::ios::binary)
                .write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
            paden.push_back(groot);
        }
    }
    // paden: 75000, renumbered, 300000, 1000000; the base goes last.
    const std::pair<const char*, std::size_t> volgorde[] = {{"75000 persons, renumbered", 1},
                                                            {"300000 persons", 2},
                                                            {"1000000 persons", 3},
                                                            {"75000 persons", 0}};
    for (const auto& [naam, index] : volgorde) {
        reeksen.push_back({naam, {cli, "personen", paden[index].string()}, {}, {}});
    }
    VergelijkProcessen("verwantis-cli personen at each size", reeksen, rondes);
    const Reeks& basis = reeksen.back();
    const double basisMs = Mediaan(basis.ms), basisMb = Mediaan(basis.mb);
    std::printf("  renumbered 75000 against its own numbering: time %.2fx, peak memory %.2fx\n",
                Mediaan(reeksen[0].ms) / basisMs, Mediaan(reeksen[0].mb) / basisMb);
    std::printf("  goal: at most 1.2x time and 1.2x peak memory\n");
    for (std::size_t i = 1; i <= 2; ++i) {
        const double n = i == 1 ? 300000.0 : 1000000.0;
        std::printf(
            "  %-16s %.2fx the 75000-person load (linear %.2fx), per person %.2fx, "
            "peak memory %.1f MB\n",
            reeksen[i].naam, Mediaan(reeksen[i].ms) / basisMs, n / 75000.0,
            Mediaan(reeksen[i].ms) / basisMs * 75000.0 / n, Mediaan(reeksen[i].mb));
    }
    std::printf(
        "  goal: 1000000 persons at most 14x the 75000-person load, peak memory at most "
        "250 MB\n");

    // Searches in the largest tree: the first and the last person are generations apart.
    const std::string groot = paden.back().string();
    const int n = personen.back();
    const fs::path paren = map / "verwantis-bench-schaal-paren.txt";
    const int aantalParen = 100;
    {
        std::mt19937 kans(23);
        std::uniform_int_distribution<int> persoon(1, n);
        std::ofstream uit(paren);
        for (int i = 0; i < aantalParen; ++i) {
            uit << persoon(kans) << ' ' << persoon(kans) << '\n';
        }
    }
    // The load alone is `relatie` of a person with itself, which reads and prints as the others
    // do but has no chain to find; each round's differences to it, their median quoted.
    std::vector<Reeks> zoeken = {
        {"relatie of 1 and the last", {cli, "relatie", groot, "1", std::to_string(n)}, {}, {}},
        {"relaties, 100 random pairs", {cli, "relaties", groot, paren.string()}, {}, {}},
        {"relatie of 1 with itself", {cli, "relatie", groot, "1", "1"}, {}, {}},
    };
    for (Reeks& r : zoeken) {
        Start(r.opdracht);
    }
    std::vector<double> verschilRelatie, verschilRelaties;
    for (int i = 0; i < rondes; ++i) {
        for (Reeks& r : zoeken) {
            const Proces p = Start(r.opdracht);
            r.ms.push_back(p.ms);
            r.mb.push_back(p.mb);
        }
        verschilRelatie.push_back(zoeken[0].ms.back() - zoeken[2].ms.back());
        verschilRelaties.push_back(zoeken[1].ms.back() - zoeken[2].ms.back());
    }
    const double laden = Mediaan(zoeken[2].ms);
    std::printf("searches in the %d-person tree, %d rounds, each a new process:\n", n, rondes);
    std::printf(
        "  relatie adds %.0f ms to the load (median of the rounds' differences; %.0f against "
        "%.0f ms, peak memory %.1f against %.1f MB); goal at most 50 ms\n",
        Mediaan(verschilRelatie), Mediaan(zoeken[0].ms), laden, Mediaan(zoeken[0].mb),
        Mediaan(zoeken[2].mb));
    std::printf("  relaties adds %.2f ms per pair (%.0f ms for %d pairs); goal at most 2 ms\n",
                Mediaan(verschilRelaties) / aantalParen, Mediaan(zoeken[1].ms), aantalParen);
    for (const fs::path& pad : paden) {
        fs::remove(pad);
    }
    fs::remove(paren);
    return 0;
}

// Numbers a file could choose to crowd a hash table: under a fixed multiply-and-shift hash
// (k * 0x9E3779B97F4A7C15, folded by its upper half) every one of them lands on one place.
std::vector<std::uint64_t> BotsendeNummers(std::size_t aantal) {
    constexpr std::uint64_t Vermenigvuldiger = 0x9E3779B97F4A7C15ULL;
    std::uint64_t inverse = Vermenigvuldiger;
    for (int i = 0; i < 6; ++i) {
        inverse *= 2 - Vermenigvuldiger * inverse;
    }
    std::vector<std::uint64_t> nummers;
    for (std::uint64_t a = 1; nummers.size() < aantal; ++a) {
        const std::uint64_t k = a * ((std::uint64_t{1} << 32) + 1) * inverse;
        if (k > 100000 && k < 1000000000000000000ULL) {
            nummers.push_back(k);
        }
    }
    return nummers;
}

// A tree of persons alone, each named, numbered as given.
std::string PersonenMetNummers(const std::vector<std::uint64_t>& nummers) {
    std::string gedcom = "0 HEAD\n";
    for (std::size_t i = 0; i < nummers.size(); ++i) {
        gedcom += "0 @I" + std::to_string(nummers[i]) + "@ INDI\n1 NAME Persoon" +
                  std::to_string(i % 997) + " /Achternaam" + std::to_string(i % 1009) + "/\n";
    }
    return gedcom + "0 TRLR\n";
}

// Input made to hurt: 320,000 persons whose numbers a fixed hash would put in one place, beside
// as many with random numbers; and `relaties` with one bad pair line of 300 MB beside one of a
// few bytes (time, peak memory and the length of the message).
int MeetVijandig(const std::string& cli, int rondes) {
    const fs::path map = fs::temp_directory_path();
    constexpr std::size_t Aantal = 320000;
    const fs::path botsend = map / "verwantis-bench-botsend.ged";
    const fs::path willekeurig = map / "verwantis-bench-willekeurig.ged";
    {
        std::mt19937_64 kans(31);
        std::vector<std::uint64_t> nummers;
        while (nummers.size() < Aantal) {
            nummers.push_back(100000 + kans() % 999999999999999999ULL);
        }
        const std::string a = PersonenMetNummers(BotsendeNummers(Aantal));
        const std::string b = PersonenMetNummers(nummers);
        std::ofstream(botsend, std::ios::binary)
            .write(a.data(), static_cast<std::streamsize>(a.size()));
        std::ofstream(willekeurig, std::ios::binary)
            .write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    std::vector<Reeks> reeksen = {
        {"colliding numbers", {cli, "personen", botsend.string()}, {}, {}},
        {"random numbers", {cli, "personen", willekeurig.string()}, {}, {}},
    };
    VergelijkProcessen("320,000 persons with large numbers, personen", reeksen, rondes);
    std::printf("  goal: colliding numbers within 1.2x of random ones\n");
    fs::remove(botsend);
    fs::remove(willekeurig);

    const fs::path boom = map / "verwantis-bench-klein.ged";
    std::ofstream(boom, std::ios::binary) << "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Jansen/\n0 TRLR\n";
    const fs::path melding = map / "verwantis-bench-melding.txt";
    const struct {
        const char* naam;
        std::size_t lengte;
    } regels[] = {{"a bad pair line of 300 MB", 300u << 20}, {"a bad pair line of 8 bytes", 8}};
    for (const auto& r : regels) {
        const fs::path paren = map / "verwantis-bench-slecht-paar.txt";
        {
            std::ofstream uit(paren, std::ios::binary);
            uit << "1 ";
            const std::string blok(1 << 20, 'x');
            for (std::size_t klaar = 0; klaar < r.lengte; klaar += blok.size()) {
                uit.write(blok.data(),
                          static_cast<std::streamsize>(std::min(blok.size(), r.lengte - klaar)));
            }
            uit << "\n";
        }
        std::vector<double> ms, mb;
        int code = 0;
        for (int i = 0; i < std::min(rondes, 5); ++i) {
            const Proces p = Start({"/bin/sh", "-c", "exec \"$0\" relaties \"$1\" \"$2\" 2>\"$3\"",
                                    cli, boom.string(), paren.string(), melding.string()});
            ms.push_back(p.ms);
            mb.push_back(p.mb);
            code = p.code;
        }
        std::printf(
            "relaties with %s: median %.1f ms, peak memory %.1f MB, message %ju bytes, exit "
            "code %d\n",
            r.naam, Mediaan(ms), Mediaan(mb), static_cast<std::uintmax_t>(fs::file_size(melding)),
            code);
        fs::remove(paren);
    }
    std::printf("  goal: a message of one line, whatever the length of the word it quotes\n");
    fs::remove(boom);
    fs::remove(melding);
    return 0;
}

fs::path NaastMij(const char* naam) {
    return fs::read_symlink("/proc/self/exe").parent_path() / naam;
}

}  // namespace

int main(int argc, char** argv) {
    BereidGeheugenVoor();  // as the programs start
    if (argc >= 5 && std::string(argv[1]) == "--meet") {
        const Proces p = StartDirect(argv + 4, argv[3]);
        std::ofstream(argv[2]) << p.ms << ' ' << p.mb << ' ' << p.code << '\n';
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--geheugen") {
        Geladen g;
        g.voorzetsels.StandaardVoorzetsels();
        Laad(argv[2], g);
        rusage gebruik{};
        getrusage(RUSAGE_SELF, &gebruik);
        std::printf("%ld\n", gebruik.ru_maxrss);
        return 0;
    }
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--schrijf") {
        bench::StamboomOpties opties;
        if (argc == 4) {
            opties.personen = std::max(1, std::atoi(argv[3]));
        }
        const auto stamboom = bench::MaakSynthetischeStamboom(opties);
        std::ofstream(argv[2], std::ios::binary)
            .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
        return 0;
    }
    int rondes = 11;
    std::string cli = (NaastMij("..") / "src" / "cli" / "verwantis-cli").lexically_normal();
    std::string naief = NaastMij("naief_lader");
    bool relaties = true;
    bool vormen = false;
    bool schaal = false;
    bool vijandig = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cli" && i + 1 < argc) {
            cli = argv[++i];
        } else if (a == "--zonder-relaties") {
            relaties = false;
        } else if (a == "--vormen") {
            vormen = true;
        } else if (a == "--schaal") {
            schaal = true;
        } else if (a == "--vijandig") {
            vijandig = true;
        } else {
            rondes = std::max(1, std::atoi(argv[i]));
        }
    }

    if (schaal) {
        return MeetSchaal(cli, std::min(rondes, 11));
    }
    if (vijandig) {
        return MeetVijandig(cli, std::min(rondes, 7));
    }
    const auto stamboom = bench::MaakSynthetischeStamboom();
    const fs::path map = fs::temp_directory_path();
    const fs::path pad = map / "verwantis-bench-75000.ged";
    const fs::path leeg = map / "verwantis-bench-leeg.ged";
    const fs::path paren = map / "verwantis-bench-paren.txt";
    std::ofstream(pad, std::ios::binary)
        .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
    std::ofstream(leeg, std::ios::binary).flush();
    std::printf("tree: %d persons, %d families (%d one-parent), %d remarried, %.1f MB\n",
                stamboom.personen, stamboom.gezinnen, stamboom.eenoudergezinnen, stamboom.hertrouwd,
                static_cast<double>(stamboom.gedcom.size()) / 1e6);
    std::printf("tool: %s\n", cli.c_str());

    {
        std::vector<Reeks> reeksen = {
            {"verwantis-cli personen", {cli, "personen", pad.string()}, {}, {}},
            {"grep NAME | sort -f",
             {"/bin/sh", "-c", "grep '1 NAME ' \"$0\" | sort -f", pad.string()},
             {},
             {}},
            {"naive loader", {naief, pad.string()}, {}, {}},
        };
        VergelijkProcessen("75,000-person tree", reeksen, rondes);
        std::printf("  goals: personen at most 1.0x the naive loader, peak memory at most 30 MB\n");
    }
    {
        // Every `relatie` run is a first search after a load: what it adds to the load shows
        // beside `personen`, which only loads.
        std::vector<Reeks> reeksen = {
            {"verwantis-cli relatie",
             {cli, "relatie", pad.string(), std::to_string(stamboom.personen), "1"},
             {},
             {}},
            {"verwantis-cli personen", {cli, "personen", pad.string()}, {}, {}},
        };
        VergelijkProcessen("one distant pair as a process", reeksen, rondes);
    }
    {
        std::vector<Reeks> reeksen = {
            {"verwantis-cli personen", {cli, "personen", leeg.string()}, {}, {}},
            {"naive loader", {naief, leeg.string()}, {}, {}},
            {"/bin/true", {"/bin/true"}, {}, {}},
        };
        VergelijkProcessen("empty file", reeksen, rondes);
        std::printf("  goal: personen at most 5 ms\n");
    }
    if (relaties) {
        std::ofstream lijst(paren, std::ios::binary);
        for (int n = 1; n <= stamboom.personen; ++n) {
            lijst << n << " 1\n";
        }
        lijst.close();
        const Proces p = Start({cli, "relaties", pad.string(), paren.string()});
        std::printf(
            "relaties, every person against person 1 (%d pairs, one process): %.0f ms, "
            "%.3f ms per pair, peak memory %.1f MB, exit code %d\n",
            stamboom.personen, p.ms, p.ms / stamboom.personen, p.mb, p.code);
        // Memory must not grow with the number of pairs: a million of them, in runs of one
        // MET as a script would give them, the persons cycling through the tree.
        constexpr int MiljoenParen = 1000000;
        lijst.open(paren, std::ios::binary);
        for (int i = 0; i < MiljoenParen; ++i) {
            lijst << (i % stamboom.personen) + 1 << ' '
                  << (i / 50000) * 3701 % stamboom.personen + 1 << '\n';
        }
        lijst.close();
        const Proces m = Start({cli, "relaties", pad.string(), paren.string()});
        std::printf(
            "relaties, a million pairs in runs of 50,000 per MET (one process): %.0f ms, "
            "%.4f ms per pair, peak memory %.1f MB, exit code %d\n",
            m.ms, m.ms / MiljoenParen, m.mb, m.code);
        std::printf("  goal: peak memory of a million pairs near that of %d pairs\n",
                    stamboom.personen);
        fs::remove(paren);
    }
    {
        // Plainly not GEDCOM: refused after the first block, whatever follows.
        const fs::path nullen = map / "verwantis-bench-nullen.ged";
        {
            std::ofstream uit(nullen, std::ios::binary);
            const std::string blok(1 << 20, '\0');
            for (int i = 0; i < 200; ++i) {
                uit.write(blok.data(), static_cast<std::streamsize>(blok.size()));
            }
        }
        const struct {
            const char* naam;
            std::string pad;
        } bronnen[] = {{"200 MB of zeros", nullen.string()}, {"/dev/zero", "/dev/zero"}};
        for (const auto& b : bronnen) {
            std::vector<double> ms, mb;
            int code = 0;
            for (int i = 0; i < std::min(rondes, 5); ++i) {
                const Proces p = Start({cli, "personen", b.pad});
                ms.push_back(p.ms);
                mb.push_back(p.mb);
                code = p.code;
            }
            std::printf(
                "personen on %s: refused in median %.1f ms, peak memory %.1f MB, exit code %d\n",
                b.naam, Mediaan(ms), Mediaan(mb), code);
        }
        std::printf("  goal: refused within milliseconds, in the memory of an empty load\n");
        fs::remove(nullen);
    }

    std::vector<double> tijden;
    Geladen g;
    g.voorzetsels.StandaardVoorzetsels();
    std::vector<std::string> eerste;
    for (int i = 0; i < rondes; ++i) {
        tijden.push_back(Laad(pad.string(), g));
        if (i == 0) {
            eerste = g.venster.Regels;
        } else if (g.venster.Regels != eerste) {
            std::printf("ERROR: load %d gave another person list\n", i + 1);
            return 1;
        }
    }
    std::printf(
        "warm load inside one process: median %.1f ms, min %.1f ms, max %.1f ms over %d "
        "loads; entries: %zu, family nodes: %zu\n",
        Mediaan(tijden), *std::min_element(tijden.begin(), tijden.end()),
        *std::max_element(tijden.begin(), tijden.end()), rondes, g.venster.Regels.size(),
        g.familie.Aantal());

    const std::string opdracht = std::string("'") + argv[0] + "' --geheugen '" + pad.string() + "'";
    if (std::FILE* pijp = popen(opdracht.c_str(), "r")) {
        long kb = 0;
        if (std::fscanf(pijp, "%ld", &kb) == 1) {
            std::printf("peak memory of one load in a fresh benchmark process: %.1f MB\n",
                        static_cast<double>(kb) / 1024.0);
        }
        pclose(pijp);
    }
    if (vormen) {
        // Rounds of each form in turn, so that a noisy moment hits every form alike.
        const struct {
            const char* naam;
            std::string tekst;
        } soorten[] = {
            {"8-bit", stamboom.gedcom},
            {"UTF-16", AlsUtf16(stamboom.gedcom)},
            {"CR line ends", AlleenCr(stamboom.gedcom)},
            {"renumbered", GroteNummers(stamboom.gedcom)},
        };
        std::vector<std::vector<double>> tijdenPerSoort(std::size(soorten));
        for (std::size_t k = 0; k < std::size(soorten); ++k) {
            const auto vormPad = std::filesystem::temp_directory_path() /
                                 ("verwantis-bench-vorm-" + std::to_string(k) + ".ged");
            std::ofstream(vormPad, std::ios::binary)
                .write(soorten[k].tekst.data(),
                       static_cast<std::streamsize>(soorten[k].tekst.size()));
        }
        for (int i = 0; i < rondes; ++i) {
            for (std::size_t k = 0; k < std::size(soorten); ++k) {
                const auto vormPad = std::filesystem::temp_directory_path() /
                                     ("verwantis-bench-vorm-" + std::to_string(k) + ".ged");
                tijdenPerSoort[k].push_back(Laad(vormPad.string(), g));
                if (g.venster.Regels.size() != eerste.size()) {
                    std::printf("ERROR: %s gave %zu entries\n", soorten[k].naam,
                                g.venster.Regels.size());
                    return 1;
                }
            }
        }
        for (std::size_t k = 0; k < std::size(soorten); ++k) {
            auto& t = tijdenPerSoort[k];
            std::sort(t.begin(), t.end());
            std::printf("%-13s median %.1f ms (%.2f x 8-bit), %.1f MB\n", soorten[k].naam,
                        t[t.size() / 2], t[t.size() / 2] / tijdenPerSoort[0][t.size() / 2],
                        static_cast<double>(soorten[k].tekst.size()) / 1e6);
            std::filesystem::remove(std::filesystem::temp_directory_path() /
                                    ("verwantis-bench-vorm-" + std::to_string(k) + ".ged"));
        }
    }
    fs::remove(pad);
    fs::remove(leeg);
    return 0;
}
