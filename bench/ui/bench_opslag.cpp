// SPDX-License-Identifier: GPL-3.0-or-later
// Store benchmark: the start-up records on a new and on an existing store, and the time for a
// whole new process to show the main window (created, shown, first activation done) and end,
// with the store free, held by another process's exclusive transaction, and held by another
// process's long read. Prints medians. The locks belong to the SQLite store of POSIX systems.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/ksKontroleTool.h"
#include "testhulp/VergrendeldeOpslag.h"
#include "uVerwantis.h"

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace verwantis;

namespace {

double Mediaan(std::vector<double> tijden) {
    std::sort(tijden.begin(), tijden.end());
    return tijden[tijden.size() / 2];
}

double MediaanVan(int rondes, const std::function<double()>& meting) {
    std::vector<double> tijden;
    for (int i = 0; i < rondes; ++i) {
        tijden.push_back(meting());
    }
    return Mediaan(tijden);
}

double Start() {
    QElapsedTimer klok;
    klok.start();
    TStartUpControle().Start();
    return static_cast<double>(klok.nsecsElapsed()) / 1e6;
}

double VensterVerschijnt() {
    QElapsedTimer klok;
    klok.start();
    TfrmVerwantis venster;
    venster.Argumenten.clear();
    venster.show();
    while (venster.Activeringen() == 0) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return static_cast<double>(klok.nsecsElapsed()) / 1e6;
}

#ifndef _WIN32
// A new copy of this program that shows the window and ends; its whole life in milliseconds.
double NieuwProces(const char* programma) {
    QElapsedTimer klok;
    klok.start();
    char* const argumenten[] = {const_cast<char*>(programma), const_cast<char*>("venster"),
                                nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, programma, nullptr, nullptr, argumenten, environ) != 0) {
        std::fprintf(stderr, "ERROR: cannot start %s\n", programma);
        std::exit(1);
    }
    waitpid(pid, nullptr, 0);
    return static_cast<double>(klok.nsecsElapsed()) / 1e6;
}

#endif

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const auto bestand = std::filesystem::temp_directory_path() / "verwantis-bench-opslag.sqlite3";
    qputenv("VERWANTIS_HKCU", QByteArray::fromStdString(bestand.string()));
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "venster") {
        VensterVerschijnt();
        return 0;
    }
    const int rondes = argc > 1 ? std::atoi(argv[1]) : 7;
    const bool alleenVrij = argc > 2 && std::string(argv[2]) == "vrij";

    const double eerste = MediaanVan(rondes, [&] {
        std::filesystem::remove(bestand);
        return Start();
    });
    const double volgende = MediaanVan(rondes, Start);
    std::printf("start-up records, new store:      median %8.1f ms\n", eerste);
    std::printf("start-up records, existing store: median %8.1f ms\n", volgende);
    std::printf("window appears, in this process:  median %8.1f ms\n",
                MediaanVan(rondes, VensterVerschijnt));
#ifndef _WIN32
    std::printf("new process shows the window and ends:\n");
    std::printf("  store free:                     median %8.1f ms\n",
                MediaanVan(rondes, [&] { return NieuwProces(argv[0]); }));
    if (alleenVrij) {
        return 0;
    }
    for (const bool exclusief : {true, false}) {
        const double tijd = MediaanVan(rondes, [&] {
            test::VergrendelendProces houder(bestand.string(),
                                             exclusief ? test::VergrendelendProces::Slot::Schrijvend
                                                       : test::VergrendelendProces::Slot::Lezend);
            if (!houder.Vast()) {
                std::fprintf(stderr, "ERROR: the store could not be held\n");
                std::exit(1);
            }
            return NieuwProces(argv[0]);
        });
        std::printf(
            "  %s median %8.1f ms\n",
            exclusief ? "exclusive lock held:           " : "long read held:                ",
            tijd);
    }
#endif
    std::filesystem::remove(bestand);
    return 0;
}
