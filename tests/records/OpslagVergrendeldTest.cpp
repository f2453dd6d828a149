// The store while another process holds it locked: every operation gives up quietly after its
// wait, the file stays as it was, and once the lock is gone writing works again.
// A lock held on the store file is a matter of the SQLite store only; the registry has none.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>

#include "OpslagTestHulp.h"
#include "records/ksReg.h"

namespace verwantis {
namespace {

using test::OpslagTest;

// Another process with an exclusive transaction open on the file, as a second program (or an
// sqlite3 shell) in the middle of a write would hold it.
class VergrendelendProces {
  public:
    explicit VergrendelendProces(const std::string& bestand) {
        int klaar[2], loslaten[2];
        if (pipe(klaar) != 0 || pipe(loslaten) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(klaar[0]);
            close(loslaten[1]);
            sqlite3* db = nullptr;
            const bool vast =
                sqlite3_open_v2(bestand.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                    SQLITE_OK &&
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char sein = vast ? '1' : '0';
            [[maybe_unused]] auto n = write(klaar[1], &sein, 1);
            char niets;
            while (read(loslaten[0], &niets, 1) > 0) {
            }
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

}  // namespace
}  // namespace verwantis

#endif  // _WIN32
