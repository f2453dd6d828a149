// SPDX-License-Identifier: GPL-3.0-or-later
// Window benchmark for the chart: a zigzag chain (partner and child in turn) of 75,000 and of
// 1,000,000 links, and a name of 1 MB, in the Qt chart window (offscreen unless QT_QPA_PLATFORM
// says otherwise): the layout with the window's fonts and the window's opening, then a scroll
// step (a line down and right, and the repaint it causes) at the start, the middle and the far
// end, with how many parts each paint drew; beside it, once, a paint of every part of the chart
// into a view's worth of image, as each repaint drew before. Medians in milliseconds.
//
// Usage: bench_schema_venster [STEPS] [LINKS ...] (default 15 steps; 75000 1000000)
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VensterMeting.h"
#include "schema/Schema.h"
#include "search/uFamilie.h"
#include "tBureaublad.h"
#include "tSchema.h"

using namespace verwantis;

namespace {

double Meet(const std::function<void()>& werk) {
    const auto start = std::chrono::steady_clock::now();
    werk();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Mediaan(std::vector<double> tijden) {
    std::sort(tijden.begin(), tijden.end());
    return tijden.empty() ? 0 : tijden[tijden.size() / 2];
}

SchemaInvoer Zigzag(int schakels) {
    SchemaInvoer invoer;
    invoer.Personen.reserve(static_cast<std::size_t>(schakels) + 1);
    for (int i = 0; i <= schakels; ++i) {
        invoer.Personen.push_back({"Achternaam" + std::to_string(i % 97) + ", Voornaam",
                                   std::to_string(i + 1), static_cast<std::int16_t>(1800 + i % 200),
                                   0});
        if (i > 0) {
            invoer.Soorten.push_back(i % 2 ? Partner : Ouder);
        }
    }
    invoer.Bijschrift = "Achternaam0, Voornaam is een verre aangetrouwde verwant van de laatste.";
    return invoer;
}

SchemaInvoer LangeNaam(std::size_t lengte) {
    SchemaInvoer invoer;
    std::string naam;
    for (int i = 0; naam.size() < lengte; ++i) {
        naam += (i % 3 ? "Willem" : "Jan") + std::to_string(i % 10) + ' ';
    }
    naam.resize(lengte);
    invoer.Personen = {{naam, "1", 1900, 0}, {"Kind", "2", 0, 0}};
    invoer.Soorten = {Ouder};
    invoer.Bijschrift = naam + " is de vader van Kind.";
    return invoer;
}

void MeetSchema(const char* naam, const SchemaInvoer& invoer, int stappen, bool alles) {
    TBureaublad bureaublad;
    SchemaTekening indeling;
    const double maken = Meet([&] { indeling = MaakSchema(invoer, QtSchemaMaat()); });
    std::unique_ptr<TfrmSchema> venster;
    const double openen = Meet([&] {
        venster = std::make_unique<TfrmSchema>(invoer, std::string(), bureaublad);
        venster->resize(1000, 700);
        venster->show();
        QApplication::processEvents();
    });
    TSchemaVlak* vlak = venster->sbxSchema;
    QScrollBar* h = vlak->horizontalScrollBar();
    QScrollBar* v = vlak->verticalScrollBar();
    std::printf("%s: %.0f x %.0f units, %zu boxes; layout %.0f ms, window opened in %.0f ms\n",
                naam, indeling.Breedte, indeling.Hoogte, indeling.Vakken.size(), maken, openen);
    // On the staircase: the scroll positions that show a box at the start, the middle, the end.
    const SchemaTekening& t = venster->Tekening();
    for (const double deel : {0.0, 0.5, 1.0}) {
        const std::size_t i =
            std::min(t.Vakken.size() - 1, static_cast<std::size_t>(deel * t.Vakken.size()));
        const SchemaVak& vak = t.Vakken[i];
        h->setValue(static_cast<int>(std::max(0.0, vak.X - 300)));
        v->setValue(static_cast<int>(std::max(0.0, vak.Y - 200)));
        vlak->viewport()->repaint();
        std::vector<double> tijden;
        std::size_t getekend = 0, vergeleken = 0;
        for (int s = 0; s < stappen; ++s) {
            const int richting = s % 2 ? -1 : 1;  // back and forth, staying in place
            tijden.push_back(Meet([&] {
                h->setValue(h->value() + richting * h->singleStep());
                v->setValue(v->value() + richting * v->singleStep());
                vlak->viewport()->repaint();
            }));
            getekend = vlak->Getekend().Vakken.size() + vlak->Getekend().Lijnen.size() +
                       vlak->Getekend().Teksten.size();
            vergeleken = vlak->Vergeleken();
        }
        std::printf(
            "  scroll step at %3.0f %%: %8.2f ms (median of %d), %zu parts drawn, %zu "
            "rectangles compared\n",
            deel * 100, Mediaan(tijden), stappen, getekend, vergeleken);
    }
    if (alles) {
        // What each repaint did before: every part, clipped to the view by the painter.
        QImage beeld(vlak->viewport()->size(), QImage::Format_RGB32);
        const QPointF oorsprong = vlak->Oorsprong();
        const double tijd = Meet([&] {
            QPainter painter(&beeld);
            painter.setClipRect(QRect(QPoint(0, 0), beeld.size()));
            painter.translate(-oorsprong);
            TekenSchema(painter, t);
        });
        std::printf("  every part painted into the view (as each repaint drew before): %.0f ms\n",
                    tijd);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::BereidVensterProcesVoor(std::filesystem::temp_directory_path());
    QApplication app(argc, argv);
    const int stappen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<int> groottes;
    for (int i = 2; i < argc; ++i) {
        groottes.push_back(std::atoi(argv[i]));
    }
    if (groottes.empty()) {
        groottes = {75000, 1000000};
    }
    for (const int schakels : groottes) {
        const std::string naam = "zigzag of " + std::to_string(schakels) + " links";
        MeetSchema(naam.c_str(), Zigzag(schakels), stappen, schakels <= 100000);
    }
    MeetSchema("name of 1 MB", LangeNaam(1024 * 1024), stappen, true);
    return 0;
}
