// SPDX-License-Identifier: GPL-3.0-or-later
// Another process holding the store file, as a second program (or an sqlite3 shell) would: in
// the middle of a write (an exclusive transaction) or of a long read (a read left open).
// A lock held on the store file is a matter of the SQLite store only; the registry has none.
#pragma once

#ifndef _WIN32

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace verwantis::test {

class VergrendelendProces {
  public:
    enum class Slot { Schrijvend, Lezend };

    explicit VergrendelendProces(const std::string& bestand, Slot slot = Slot::Schrijvend) {
        int klaar[2], loslaten[2];
        if (pipe(klaar) != 0 || pipe(loslaten) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(klaar[0]);
            close(loslaten[1]);
            sqlite3* db = nullptr;
            sqlite3_stmt* lezing = nullptr;
            bool vast =
                sqlite3_open_v2(bestand.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            if (slot == Slot::Schrijvend) {
                vast = vast &&
                       sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            } else {
                // A statement stepped once and not finished keeps its read lock.
                vast = vast &&
                       sqlite3_prepare_v2(db, "SELECT * FROM sqlite_master", -1, &lezing,
                                          nullptr) == SQLITE_OK &&
                       sqlite3_step(lezing) == SQLITE_ROW;
            }
            const char sein = vast ? '1' : '0';
            [[maybe_unused]] auto n = write(klaar[1], &sein, 1);
            char niets;
            while (read(loslaten[0], &niets, 1) > 0) {
            }
            sqlite3_finalize(lezing);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(vast ? 0 : 1);
        }
        close(klaar[1]);
        close(loslaten[0]);
        loslaten_ = loslaten[1];
        char sein = '0';
        vast_ = pid_ > 0 && read(klaar[0], &sein, 1) == 1 && sein == '1';
        close(klaar[0]);
    }
    ~VergrendelendProces() { LaatLos(); }
    VergrendelendProces(const VergrendelendProces&) = delete;
    VergrendelendProces& operator=(const VergrendelendProces&) = delete;

    bool Vast() const { return vast_; }
    void LaatLos() {
        if (loslaten_ >= 0) {
            close(loslaten_);
            loslaten_ = -1;
        }
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int loslaten_ = -1;
    bool vast_ = false;
};

}  // namespace verwantis::test

#endif  // _WIN32
