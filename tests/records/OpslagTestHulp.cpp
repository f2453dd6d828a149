// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the store helpers that both platforms share: environment variables and copies
// of the test program started together.
#include "OpslagTestHulp.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <thread>

#include "platform/Bestanden.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace verwantis::test {

// Set only in a copy of the test program: the work it is to do, and the file whose appearance
// is its signal to start.
constexpr const char* KopieVariabele = "VERWANTIS_TEST_KOPIE";
constexpr const char* StartSeinVariabele = "VERWANTIS_TEST_STARTSEIN";

// In a copy, makes the store of the test that started it the current user's (see the
// platform's half of these helpers).
void NeemOpslagOver();

namespace {

void ZetOmgeving(const char* naam, const char* waarde) {
#ifdef _WIN32
    // An empty text removes the variable.
    _putenv_s(naam, waarde != nullptr ? waarde : "");
#else
    if (waarde != nullptr) {
        setenv(naam, waarde, 1);
    } else {
        unsetenv(naam);
    }
#endif
}

std::map<std::string, std::function<void()>>& KopieWerken() {
    static std::map<std::string, std::function<void()>> werken;
    return werken;
}

class KopieWerk : public ::testing::Environment {
  public:
    explicit KopieWerk(std::string naam) : naam_(std::move(naam)) {}

    // Runs before any test: the copy does its work instead of the tests, and never runs them
    // (they would start copies in turn).
    void SetUp() override {
        const auto werk = KopieWerken().find(naam_);
        if (werk == KopieWerken().end()) {
            std::cerr << "copy of the test program: no work named " << naam_ << '\n';
            std::exit(5);
        }
        NeemOpslagOver();
        const char* sein = std::getenv(StartSeinVariabele);
        const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (sein == nullptr || !std::filesystem::exists(sein)) {
            if (std::chrono::steady_clock::now() > tot) {
                std::cerr << "copy of the test program: no start signal\n";
                std::exit(3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        werk->second();
        std::exit(0);
    }

  private:
    std::string naam_;
};

#ifdef _WIN32
using Proces = HANDLE;

Proces StartKopie() {
    const std::string programma = ProgrammaPad();
    std::string opdrachtRegel = '"' + programma + '"';
    // The copy's test runner says what it is about to run; that need not mix into ours.
    SECURITY_ATTRIBUTES erfbaar = {sizeof erfbaar, nullptr, TRUE};
    const HANDLE niets = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &erfbaar, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = niets;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION proces = {};
    // A busy machine may refuse a new process for a moment.
    DWORD fout = ERROR_SUCCESS;
    for (int poging = 1; poging <= 5; ++poging) {
        if (CreateProcessA(programma.c_str(), opdrachtRegel.data(), nullptr, nullptr, TRUE, 0,
                           nullptr, nullptr, &start, &proces)) {
            fout = ERROR_SUCCESS;
            break;
        }
        fout = GetLastError();
        Sleep(100 * poging);
    }
    CloseHandle(niets);
    if (fout != ERROR_SUCCESS) {
        throw KopieNietGestart("cannot start a copy of " + programma + " (error " +
                               std::to_string(fout) + ")");
    }
    CloseHandle(proces.hThread);
    return proces.hProcess;
}

int WachtOp(Proces proces) {
    WaitForSingleObject(proces, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(proces, &code);
    CloseHandle(proces);
    return static_cast<int>(code);
}
#else
using Proces = pid_t;

Proces StartKopie() {
    const std::string programma = ProgrammaPad();
    // The copy's test runner says what it is about to run; that need not mix into ours.
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_addopen(&acties, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string naam = programma;
    char* argumenten[] = {naam.data(), nullptr};
    pid_t pid = 0;
    const int fout = posix_spawn(&pid, programma.c_str(), &acties, nullptr, argumenten, environ);
    posix_spawn_file_actions_destroy(&acties);
    if (fout != 0) {
        throw KopieNietGestart("cannot start a copy of " + programma + ": " + std::strerror(fout));
    }
    return pid;
}

int WachtOp(Proces pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace

OmgevingsWaarde::OmgevingsWaarde(const char* naam, const char* waarde) : naam_(naam) {
    if (const char* oud = std::getenv(naam)) {
        oud_ = oud;
    }
    ZetOmgeving(naam, waarde);
}

OmgevingsWaarde::~OmgevingsWaarde() {
    ZetOmgeving(naam_.c_str(), oud_ ? oud_->c_str() : nullptr);
}

bool AlsKopie(const char* naam, std::function<void()> werk) {
    const bool eerste = KopieWerken().empty();
    KopieWerken()[naam] = std::move(werk);
    const char* gevraagd = std::getenv(KopieVariabele);
    if (eerste && gevraagd != nullptr) {
        ::testing::AddGlobalTestEnvironment(new KopieWerk(gevraagd));
    }
    return gevraagd != nullptr && naam == std::string(gevraagd);
}

std::vector<int> StartKopieen(const char* naam, int aantal) {
    if (KopieWerken().count(naam) == 0) {
        throw std::logic_error(std::string("no work for copies named ") + naam);
    }
    const TijdelijkeMap map;
    const std::string sein = map / "start";
    const OmgevingsWaarde kopie(KopieVariabele, naam);
    const OmgevingsWaarde startSein(StartSeinVariabele, sein.c_str());
    std::vector<Proces> processen;
    std::vector<int> codes;
    try {
        for (int i = 0; i < aantal; ++i) {
            processen.push_back(StartKopie());
        }
    } catch (const std::exception&) {
        SchrijfBestand(sein, "");  // those that did start must not wait for ever
        for (const Proces proces : processen) {
            WachtOp(proces);
        }
        throw;
    }
    SchrijfBestand(sein, "");
    for (const Proces proces : processen) {
        codes.push_back(WachtOp(proces));
    }
    return codes;
}

bool OnderWine() {
#ifdef _WIN32
    // Wine's own ntdll has an export that Windows' lacks.
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

}  // namespace verwantis::test
