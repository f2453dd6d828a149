// SPDX-License-Identifier: GPL-3.0-or-later
// Opening only ordinary files: what is opened, what is refused, and that a FIFO without a
// writer is refused at once instead of holding the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/GewoonBestand.h"
#include "testhulp/TestHulp.h"

namespace verwantis::test {
namespace {

TEST(OpenGewoonBestand, OpensOrdinaryFilesOnlyAndNeverWaits) {
    TijdelijkeMap map;
    const std::string gewoon = (map.Pad() / "boom.ged").string();
    SchrijfBestand(gewoon, "0 HEAD\n");
#ifdef _WIN32
    const std::string apparaat = "NUL";
#else
    const std::string fifo = (map.Pad() / "pijp.ged").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string apparaat = "/dev/null";
    // Should the refusal break, open waits for a writer: this one comes after ten seconds and
    // lets it go on, so the test fails instead of hanging.
    // Its open succeeds only while a reader waits on the FIFO: then the refusal came too late.
    std::atomic<bool> klaar{false}, ingegrepen{false};
    std::thread waakhond([&] {
        const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!klaar && std::chrono::steady_clock::now() < tot) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        while (!klaar) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ingegrepen = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
#endif
    const struct {
        const char* naam;
        std::string pad;
        bool open, gewoon;
        int fout;
    } gevallen[] = {
        {"an ordinary file", gewoon, true, true, 0},
        {"a missing file", (map.Pad() / "weg.ged").string(), false, true, ENOENT},
        {"a folder", map.Pad().string(), false, false, 0},
        {"a device", apparaat, false, false, 0},
#ifndef _WIN32
        {"a FIFO without a writer", fifo, false, false, 0},
        {"a file of /proc", "/proc/self/status", false, false, 0},
#endif
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const GewoonBestand bestand = OpenGewoonBestand(g.pad);
        EXPECT_EQ(bestand.Stroom != nullptr, g.open);
        EXPECT_EQ(bestand.Gewoon, g.gewoon);
        if (g.fout != 0) {
            EXPECT_EQ(bestand.FoutCode, g.fout);
        }
        if (bestand.Stroom != nullptr) {
            char buffer[16] = {};
            EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, bestand.Stroom), 7u);
            EXPECT_EQ(std::string(buffer), "0 HEAD\n");
            std::fclose(bestand.Stroom);
        }
    }
#ifndef _WIN32
    klaar = true;
    waakhond.join();
    EXPECT_FALSE(ingegrepen);
#endif
}

}  // namespace
}  // namespace verwantis::test
