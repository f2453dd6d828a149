// SPDX-License-Identifier: GPL-3.0-or-later
// The window on large trees, as the user meets it: a new window process started with the file,
// timed until its person list is filled and takes input, beside `verwantis-cli personen` on the
// same file, in turns, with time and peak memory of each whole process. The window process also
// reports how long the End key takes to show the last entry, and how often the status bar was
// painted during the load, with the longest wait between two paints. POSIX only.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SynthetischeStamboom.h"
#include "VensterMeting.h"
#include "platform/Geheugen.h"
#include "tWeergave.h"
#include "uFunctiesVenster.h"
#include "uVerwantis.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

using namespace verwantis;
namespace fs = std::filesystem;

namespace {

// The window process: started as the program starts with a file, it ends as soon as the list
// holds every entry and the window has handled what waited, writing its own figures.
int VensterProces(char** argv) {
    QElapsedTimer klok;
    klok.start();
    const std::string pad = argv[2];
    const int personen = std::atoi(argv[3]);
    BereidGeheugenVoor();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TfrmVerwantis venster;
    venster.Argumenten = {pad};
    bench::Verfteller teller(klok);
    venster.sbrVerwantis->installEventFilter(&teller);
    venster.show();
    while (venster.PersoonLijst()->Aantal() < personen && klok.elapsed() < 600000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
    const double gevuld = static_cast<double>(klok.nsecsElapsed()) / 1e6;
    const int aantal = venster.PersoonLijst()->Aantal();

    // The End key on the list, and the list painted.
    QListView& lijst = *venster.lbxGedComBestand;
    lijst.setFocus();
    QElapsedTimer scroll;
    scroll.start();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&lijst, &end);
    lijst.viewport()->repaint();
    const double scrollMs = static_cast<double>(scroll.nsecsElapsed()) / 1e6;
    const QModelIndex laatste = venster.PersoonLijst()->index(aantal - 1);
    const bool zichtbaar = aantal > 0 && lijst.currentIndex() == laatste &&
                           lijst.viewport()->rect().intersects(lijst.visualRect(laatste));

    // The waits between the status bar's paints from the first to the list filled.
    double langste = 0;
    for (std::size_t i = 1; i < teller.momenten.size(); ++i) {
        langste = std::max(langste, teller.momenten[i] - teller.momenten[i - 1]);
    }
    const double staart = teller.momenten.empty() ? gevuld : gevuld - teller.momenten.back();
    std::ofstream(argv[4]) << aantal << ' ' << gevuld << ' ' << scrollMs << ' ' << zichtbaar << ' '
                           << teller.momenten.size() << ' ' << langste << ' ' << staart << '\n';
    // Ends as soon as the figures are out: what the user waits for ends with the list filled.
    std::_Exit(0);
}

struct Proces {
    double ms = 0;
    double mb = 0;
    int code = -1;
};

Proces Start(const std::vector<std::string>& opdracht, const std::string& uitvoer) {
    std::vector<char*> argv;
    for (const std::string& a : opdracht) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    // The tool writes its list into a file, as a script keeps it.
    posix_spawn_file_actions_addopen(&acties, 1, uitvoer.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    Proces p;
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage gebruik{};
        wait4(pid, &status, 0, &gebruik);
        p.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                   .count();
        p.mb = static_cast<double>(gebruik.ru_maxrss) / 1024.0;
        p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&acties);
    return p;
}

double Mediaan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path map = fs::temp_directory_path();
    bench::BereidVensterProcesVoor(map);
    if (argc == 5 && std::string(argv[1]) == "--venster") {
        return VensterProces(argv);
    }
    const int rondes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> groottes;
    for (int i = 2; i < argc; ++i) {
        groottes.push_back(std::atoi(argv[i]));
    }
    if (groottes.empty()) {
        groottes = {75000, 1000000};
    }
    const std::string zelf = fs::read_symlink("/proc/self/exe").string();
    const std::string cli =
        (fs::path(zelf).parent_path() / ".." / ".." / "src" / "cli" / "verwantis-cli")
            .lexically_normal()
            .string();
    const std::string uitvoer = (map / "verwantis-bench-venster-schaal.uit").string();
    const std::string cijfers = (map / "verwantis-bench-venster-schaal.cijfers").string();

    for (const int grootte : groottes) {
        bench::StamboomOpties opties;
        opties.personen = grootte;
        const auto stamboom = bench::MaakSynthetischeStamboom(opties);
        const std::string pad =
            (map / ("verwantis-bench-venster-schaal-" + std::to_string(grootte) + ".ged")).string();
        std::ofstream(pad, std::ios::binary)
            .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
        std::printf("tree: %d persons, %d families, %.1f MB; %d rounds, each a new process:\n",
                    stamboom.personen, stamboom.gezinnen,
                    static_cast<double>(stamboom.gedcom.size()) / 1e6, rondes);
        const std::vector<std::string> venster = {zelf, "--venster", pad,
                                                  std::to_string(stamboom.personen), cijfers};
        const std::vector<std::string> tool = {cli, "personen", pad};
        Start(venster, "/dev/null");  // the file into the page cache, the libraries loaded
        Start(tool, uitvoer);
        std::vector<double> vMs, vMb, tMs, tMb, tijdVerhouding, geheugenVerhouding;
        std::vector<double> scroll, verven, langste, staart;
        bool fout = false;
        for (int i = 0; i < rondes; ++i) {
            const Proces v = Start(venster, "/dev/null");
            const Proces t = Start(tool, uitvoer);
            int aantal = 0, zichtbaar = 0;
            double gevuld = 0, s = 0, l = 0, st = 0, n = 0;
            std::ifstream(cijfers) >> aantal >> gevuld >> s >> zichtbaar >> n >> l >> st;
            if (v.code != 0 || t.code != 0 || aantal != stamboom.personen || zichtbaar != 1) {
                std::printf(
                    "  ERROR: window exit %d with %d of %d entries (last shown: %d), "
                    "tool exit %d\n",
                    v.code, aantal, stamboom.personen, zichtbaar, t.code);
                fout = true;
                break;
            }
            vMs.push_back(v.ms);
            vMb.push_back(v.mb);
            tMs.push_back(t.ms);
            tMb.push_back(t.mb);
            tijdVerhouding.push_back(v.ms / t.ms);
            geheugenVerhouding.push_back(v.mb / t.mb);
            scroll.push_back(s);
            verven.push_back(n);
            langste.push_back(l);
            staart.push_back(st);
        }
        fs::remove(pad);
        if (fout) {
            return 1;
        }
        std::printf("  window, list filled: median %7.0f ms  peak memory %6.1f MB\n", Mediaan(vMs),
                    Mediaan(vMb));
        std::printf("  tool, personen:      median %7.0f ms  peak memory %6.1f MB\n", Mediaan(tMs),
                    Mediaan(tMb));
        std::printf(
            "  window against tool: time %.2fx, peak memory %.2fx (medians of the "
            "rounds' ratios); goal at most 1.5x each\n",
            Mediaan(tijdVerhouding), Mediaan(geheugenVerhouding));
        std::printf("  End key to the last entry shown: median %.1f ms\n", Mediaan(scroll));
        std::printf(
            "  status bar painted %.0f times during the load; longest wait between two "
            "paints %.0f ms, from the last paint to the list filled %.0f ms (medians)\n",
            Mediaan(verven), Mediaan(langste), Mediaan(staart));
    }
    fs::remove(uitvoer);
    fs::remove(cijfers);
    return 0;
}
