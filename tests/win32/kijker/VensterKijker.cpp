// SPDX-License-Identifier: GPL-3.0-or-later
// A Windows program that watches verwantis.exe from outside, as a user sees it: it starts the
// program with a file, reads the window's title and person list with Win32 calls, chooses two
// persons, runs the search, saves the report through the real save dialog, photographs the
// window and its dialogs, and times the load. The Windows step and its benchmark run it under
// Wine.
//
//   verwantis-kijker lijst  PROGRAMMA BESTAND [NUMMER NUMMER VERSLAG]
//       the title, then every row of the person list, one per line (UTF-8); with two numbers
//       and a report name, the report of that pair saved through the window
//   verwantis-kijker foto   PROGRAMMA BESTAND NUMMER NUMMER MAP
//       venster.png (a report shown), help.png, info.png, schema.png (the report's chart) and
//       openen.png (the open dialog) in MAP
//   verwantis-kijker meet   PROGRAMMA BESTAND AANTAL
//       one line: milliseconds until the list holds AANTAL rows and the window takes input,
//       and the peak working set in KiB
//   verwantis-kijker meet-tool PROGRAMMA BESTAND
//       the same for the command-line tool's "personen" (into a file beside BESTAND), until
//       it ends
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "wVerwantis.h"

namespace {

using verwantis::Besturing;
using verwantis::BesturingId;

using namespace std::chrono_literals;

// The main window's controls by the numbers the window gives them.
const int PersoonLijstId = BesturingId(Besturing::lbxGedComBestand);
const int RelatieVanId = BesturingId(Besturing::bbtnRelatieVanPersoon);
const int MetId = BesturingId(Besturing::bbtnMetPersoon);
const int UitvoerenId = BesturingId(Besturing::bbtnUitvoeren);
const int VerslagLijstId = BesturingId(Besturing::lbxTekstBestand);
const int OpslaanVeldId = BesturingId(Besturing::edtOpslaanInTekstbestand);
const int OpslaanId = BesturingId(Besturing::bbtnOpslaanInTekstbestand);
const int OpenenId = BesturingId(Besturing::bbtnOpenGedCombestand);
constexpr DWORD Geduld = 120000;  // milliseconds for any one step

std::wstring Wijd(const std::string& utf8) {
    std::wstring w(static_cast<std::size_t>(MultiByteToWideChar(
                       CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0)),
                   L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(),
                        static_cast<int>(w.size()));
    return w;
}

std::string NaarUtf8(const std::wstring& w) {
    std::string s(
        static_cast<std::size_t>(WideCharToMultiByte(
            CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(),
                        static_cast<int>(s.size()), nullptr, nullptr);
    return s;
}

[[noreturn]] void Faal(const std::string& wat) {
    throw std::runtime_error(wat);
}

void Schrijf(const std::string& tekst) {
    DWORD geschreven = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), tekst.data(), static_cast<DWORD>(tekst.size()),
              &geschreven, nullptr);
}

// By message: GetWindowText does not ask a control of another process for its text.
std::string Tekst(HWND h) {
    std::wstring t(static_cast<std::size_t>(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    t.resize(static_cast<std::size_t>(
        SendMessageW(h, WM_GETTEXT, t.size(), reinterpret_cast<LPARAM>(t.data()))));
    return NaarUtf8(t);
}

template <class Voorwaarde>
void WachtTot(Voorwaarde voorwaarde, const char* wat) {
    const auto einde = std::chrono::steady_clock::now() + std::chrono::milliseconds(Geduld);
    while (!voorwaarde()) {
        if (std::chrono::steady_clock::now() > einde) {
            Faal(std::string("waited in vain for ") + wat);
        }
        std::this_thread::sleep_for(20ms);
    }
}

// The program under watch, started with a file; stopped at the end unless it ended itself.
class Programma {
  public:
    Programma(const std::string& programma, const std::string& bestand) {
        std::wstring opdracht = L"\"" + Wijd(programma) + L"\" \"" + Wijd(bestand) + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, opdracht.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &si, &pi_)) {
            Faal("cannot start " + programma);
        }
        start_ = std::chrono::steady_clock::now();
    }
    ~Programma() {
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(pi_.hProcess, 99);
        }
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    DWORD Id() const { return pi_.dwProcessId; }
    HANDLE Proces() const { return pi_.hProcess; }
    double Milliseconden() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }
    // A visible top-level window of this process with this class.
    HWND Venster(const wchar_t* klasse) const {
        struct Zoek {
            DWORD id;
            const wchar_t* klasse;
            HWND gevonden;
        } zoek{pi_.dwProcessId, klasse, nullptr};
        EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                auto& z = *reinterpret_cast<Zoek*>(l);
                DWORD id = 0;
                GetWindowThreadProcessId(h, &id);
                wchar_t naam[64] = {};
                GetClassNameW(h, naam, 64);
                if (id == z.id && IsWindowVisible(h) && lstrcmpW(naam, z.klasse) == 0) {
                    z.gevonden = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&zoek));
        return zoek.gevonden;
    }
    HWND WachtOpVenster(const wchar_t* klasse) const {
        HWND h = nullptr;
        WachtTot([&] { return (h = Venster(klasse)) != nullptr; }, "a window of the program");
        return h;
    }
    // Waits until the program waits for input: a load or a search started from the command
    // line or by a click has then ended.
    void WachtOpRust() const { WaitForInputIdle(pi_.hProcess, Geduld); }
    int Sluit(HWND hoofd) {
        PostMessageW(hoofd, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi_.hProcess, Geduld) != WAIT_OBJECT_0) {
            Faal("the program did not end after its window was closed");
        }
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return static_cast<int>(code);
    }
    SIZE_T PiekGeheugen() const {
        PROCESS_MEMORY_COUNTERS pmc{};
        pmc.cb = sizeof pmc;
        GetProcessMemoryInfo(pi_.hProcess, &pmc, sizeof pmc);
        return pmc.PeakWorkingSetSize;
    }

  private:
    PROCESS_INFORMATION pi_{};
    std::chrono::steady_clock::time_point start_;
};

// Memory in the watched process, for the list messages whose structures the system does not
// carry across processes.
class VreemdGeheugen {
  public:
    VreemdGeheugen(HANDLE proces, std::size_t grootte) : proces_(proces) {
        plek_ = VirtualAllocEx(proces, nullptr, grootte, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (plek_ == nullptr) {
            Faal("no memory in the program");
        }
    }
    ~VreemdGeheugen() { VirtualFreeEx(proces_, plek_, 0, MEM_RELEASE); }
    VreemdGeheugen(const VreemdGeheugen&) = delete;
    VreemdGeheugen& operator=(const VreemdGeheugen&) = delete;
    char* Plek() const { return static_cast<char*>(plek_); }
    void Zet(std::size_t waar, const void* bron, std::size_t n) const {
        WriteProcessMemory(proces_, Plek() + waar, bron, n, nullptr);
    }
    void Lees(std::size_t waar, void* doel, std::size_t n) const {
        ReadProcessMemory(proces_, Plek() + waar, doel, n, nullptr);
    }

  private:
    HANDLE proces_;
    void* plek_;
};

class Lijst {
  public:
    Lijst(const Programma& p, HWND lijst) : lijst_(lijst), geheugen_(p.Proces(), 64 * 1024) {}
    int Aantal() const { return static_cast<int>(SendMessageW(lijst_, LVM_GETITEMCOUNT, 0, 0)); }
    std::string Rij(int rij) const {
        constexpr std::size_t Tekst = 1024;
        LVITEMW item{};
        item.pszText = reinterpret_cast<wchar_t*>(geheugen_.Plek() + Tekst);
        item.cchTextMax = 8192;
        geheugen_.Zet(0, &item, sizeof item);
        const auto n = SendMessageW(lijst_, LVM_GETITEMTEXTW, static_cast<WPARAM>(rij),
                                    reinterpret_cast<LPARAM>(geheugen_.Plek()));
        std::wstring tekst(static_cast<std::size_t>(n), L'\0');
        geheugen_.Lees(Tekst, tekst.data(), tekst.size() * sizeof(wchar_t));
        return NaarUtf8(tekst);
    }
    void Kies(int rij) const {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        geheugen_.Zet(0, &item, sizeof item);
        SendMessageW(lijst_, LVM_SETITEMSTATE, static_cast<WPARAM>(rij),
                     reinterpret_cast<LPARAM>(geheugen_.Plek()));
        SendMessageW(lijst_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rij), FALSE);
    }
    // The row of the person with this number.
    int RijVan(const std::string& nummer) const {
        const std::string einde = " #" + nummer;
        for (int rij = 0; rij < Aantal(); ++rij) {
            const std::string tekst = Rij(rij);
            if (tekst.size() >= einde.size() &&
                tekst.compare(tekst.size() - einde.size(), einde.size(), einde) == 0) {
                return rij;
            }
        }
        Faal("no row for number " + nummer);
    }

  private:
    HWND lijst_;
    VreemdGeheugen geheugen_;
};

void KiesEnZoek(HWND hoofd, const Lijst& lijst, const std::string& van, const std::string& met) {
    lijst.Kies(lijst.RijVan(van));
    SendMessageW(GetDlgItem(hoofd, RelatieVanId), BM_CLICK, 0, 0);
    lijst.Kies(lijst.RijVan(met));
    SendMessageW(GetDlgItem(hoofd, MetId), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(hoofd, UitvoerenId), BM_CLICK, 0, 0);
    // The search runs beside the window's message loop; every search ends in a report of at
    // least one line, which the window shows once it is done.
    HWND verslag = GetDlgItem(hoofd, VerslagLijstId);
    WachtTot([&] { return SendMessageW(verslag, LVM_GETITEMCOUNT, 0, 0) > 0; },
             "the report of the search");
}

// "Opslaan", the real save dialog answered with the name, and the report written.
void SlaOp(const Programma& p, HWND hoofd, const std::string& naam) {
    PostMessageW(GetDlgItem(hoofd, OpslaanId), BM_CLICK, 0, 0);
    HWND dialoog = p.WachtOpVenster(L"#32770");
    // The name box: a combo box in the explorer-style dialog, an edit box in the old one.
    HWND vak = GetDlgItem(dialoog, 0x47c);
    if (vak == nullptr) {
        vak = GetDlgItem(dialoog, 0x480);
    }
    if (vak == nullptr) {
        Faal("the save dialog has no name box");
    }
    const std::wstring w = Wijd(naam);
    SendMessageW(vak, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
    PostMessageW(dialoog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialoog, IDOK)));
    HWND veld = GetDlgItem(hoofd, OpslaanVeldId);
    WachtTot([&] { return !Tekst(veld).empty() && p.Venster(L"#32770") == nullptr; },
             "the report to be saved");
}

// PNG --------------------------------------------------------------------------------------

std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xffffffffU) {
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
        }
    }
    return crc;
}

void Blok(std::string& png, const char* soort, const std::string& inhoud) {
    const auto be32 = [](std::string& s, std::uint32_t v) {
        for (int i = 3; i >= 0; --i) {
            s += static_cast<char>((v >> (8 * i)) & 0xff);
        }
    };
    be32(png, static_cast<std::uint32_t>(inhoud.size()));
    const std::string metSoort = std::string(soort, 4) + inhoud;
    png += metSoort;
    be32(png, ~Crc(reinterpret_cast<const std::uint8_t*>(metSoort.data()), metSoort.size()));
}

// An RGB picture as PNG, its data in stored (uncompressed) deflate blocks: no library needed.
void SchrijfPng(const std::string& naam, int breedte, int hoogte,
                const std::vector<std::uint8_t>& bgra) {
    std::string rauw;
    for (int y = 0; y < hoogte; ++y) {
        rauw += '\0';
        for (int x = 0; x < breedte; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * breedte + x) * 4;
            rauw += static_cast<char>(bgra[i + 2]);
            rauw += static_cast<char>(bgra[i + 1]);
            rauw += static_cast<char>(bgra[i]);
        }
    }
    std::string z = "\x78\x01";
    for (std::size_t i = 0; i < rauw.size(); i += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, rauw.size() - i);
        z += static_cast<char>(i + n == rauw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xff);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xff);
        z += static_cast<char>((~n >> 8) & 0xff);
        z.append(rauw, i, n);
    }
    std::uint32_t a = 1, b = 0;
    for (const char c : rauw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    for (int i = 3; i >= 0; --i) {
        z += static_cast<char>((adler >> (8 * i)) & 0xff);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string kop;
    for (const std::uint32_t v :
         {static_cast<std::uint32_t>(breedte), static_cast<std::uint32_t>(hoogte)}) {
        for (int i = 3; i >= 0; --i) {
            kop += static_cast<char>((v >> (8 * i)) & 0xff);
        }
    }
    kop += std::string("\x08\x02\x00\x00\x00", 5);
    Blok(png, "IHDR", kop);
    Blok(png, "IDAT", z);
    Blok(png, "IEND", "");
    std::ofstream(naam, std::ios::binary) << png;
}

// The window as it stands on the screen, frame included.
void Fotografeer(HWND venster, const std::string& naam) {
    SetForegroundWindow(venster);
    RedrawWindow(venster, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::this_thread::sleep_for(500ms);
    RECT r{};
    GetWindowRect(venster, &r);
    const int breedte = r.right - r.left;
    const int hoogte = r.bottom - r.top;
    HDC scherm = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(scherm);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = breedte;
    info.bmiHeader.biHeight = -hoogte;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP beeld = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ oud = SelectObject(dc, beeld);
    BitBlt(dc, 0, 0, breedte, hoogte, scherm, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const std::uint8_t*>(bits);
    SchrijfPng(naam, breedte, hoogte,
               std::vector<std::uint8_t>(p, p + static_cast<std::size_t>(breedte) * hoogte * 4));
    SelectObject(dc, oud);
    DeleteObject(beeld);
    DeleteDC(dc);
    ReleaseDC(nullptr, scherm);
}

HWND KnopSluiten(HWND dialoog) {
    HWND gevonden = nullptr;
    EnumChildWindows(
        dialoog,
        [](HWND h, LPARAM l) -> BOOL {
            if (Tekst(h) == "Sluiten") {
                *reinterpret_cast<HWND*>(l) = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&gevonden));
    return gevonden;
}

void FotoVanDialoog(const Programma& p, HWND lijst, WPARAM toets, const wchar_t* klasse,
                    const std::string& naam) {
    PostMessageW(lijst, WM_KEYDOWN, toets, 1);
    HWND dialoog = p.WachtOpVenster(klasse);
    std::this_thread::sleep_for(1500ms);  // the Info brand slides in first
    Fotografeer(dialoog, naam);
    PostMessageW(KnopSluiten(dialoog), BM_CLICK, 0, 0);
    WachtTot([&] { return p.Venster(klasse) == nullptr; }, "the dialog to close");
}

int Hoofd(const std::vector<std::string>& a) {
    if (a.size() < 3) {
        Faal("usage: see the top of VensterKijker.cpp");
    }
    const std::string& opdracht = a[0];
    if (opdracht == "meet-tool") {
        // The list goes to a file, as a script keeps it; the peak is read while the tool runs,
        // as an ended process need not report it any more.
        const std::wstring uitvoer = Wijd(a[2]) + L".personen";
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        HANDLE bestand = CreateFileW(uitvoer.c_str(), GENERIC_WRITE, 0, &sa, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_TEMPORARY, nullptr);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = bestand;
        si.hStdError = bestand;
        PROCESS_INFORMATION pi{};
        std::wstring regel = L"\"" + Wijd(a[1]) + L"\" personen \"" + Wijd(a[2]) + L"\"";
        const auto start = std::chrono::steady_clock::now();
        if (!CreateProcessW(nullptr, regel.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                            &pi)) {
            Faal("cannot start " + a[1]);
        }
        SIZE_T piek = 0;
        const auto meetPiek = [&] {
            PROCESS_MEMORY_COUNTERS pmc{};
            pmc.cb = sizeof pmc;
            if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc)) {
                piek = std::max(piek, pmc.PeakWorkingSetSize);
            }
        };
        while (WaitForSingleObject(pi.hProcess, 2) == WAIT_TIMEOUT) {
            meetPiek();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        meetPiek();
        Schrijf(std::to_string(static_cast<long long>(ms)) + " " + std::to_string(piek / 1024) +
                "\n");
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        CloseHandle(bestand);
        DeleteFileW(uitvoer.c_str());
        return 0;
    }

    Programma p(a[1], a[2]);
    p.WachtOpRust();
    HWND hoofd = p.WachtOpVenster(L"TfrmVerwantis");
    p.WachtOpRust();
    const Lijst lijst(p, GetDlgItem(hoofd, PersoonLijstId));
    // The file is read on a thread of its own, and its persons reach the list in one step at
    // the end; every file the watcher is given has persons.
    WachtTot([&] { return lijst.Aantal() > 0; }, "the file to be read");
    if (opdracht == "meet") {
        const int aantal = std::stoi(a[3]);
        WachtTot([&] { return lijst.Aantal() == aantal; }, "the list to fill");
        const double ms = p.Milliseconden();
        Schrijf(std::to_string(static_cast<long long>(ms)) + " " +
                std::to_string(p.PiekGeheugen() / 1024) + "\n");
        return p.Sluit(hoofd);
    }
    if (opdracht == "lijst") {
        std::string uit = Tekst(hoofd) + "\n";
        for (int rij = 0; rij < lijst.Aantal(); ++rij) {
            uit += lijst.Rij(rij) + "\n";
        }
        Schrijf(uit);
        if (a.size() >= 6) {
            KiesEnZoek(hoofd, lijst, a[3], a[4]);
            SlaOp(p, hoofd, a[5]);
        }
        return p.Sluit(hoofd);
    }
    if (opdracht == "foto" && a.size() >= 6) {
        const std::string map = a[5];
        KiesEnZoek(hoofd, lijst, a[3], a[4]);
        Fotografeer(hoofd, map + "\\venster.png");
        FotoVanDialoog(p, GetDlgItem(hoofd, PersoonLijstId), VK_F1, L"TfrmHelp",
                       map + "\\help.png");
        FotoVanDialoog(p, GetDlgItem(hoofd, PersoonLijstId), VK_F12, L"TfrmksInfoTool",
                       map + "\\info.png");
        // The report's chart.
        FotoVanDialoog(p, GetDlgItem(hoofd, PersoonLijstId), VK_F2, L"TfrmSchema",
                       map + "\\schema.png");
        // The system's open dialog, in the user's language.
        PostMessageW(GetDlgItem(hoofd, OpenenId), BM_CLICK, 0, 0);
        HWND dialoog = p.WachtOpVenster(L"#32770");
        Fotografeer(dialoog, map + "\\openen.png");
        PostMessageW(dialoog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialoog, IDCANCEL)));
        WachtTot([&] { return p.Venster(L"#32770") == nullptr; }, "the open dialog to close");
        return p.Sluit(hoofd);
    }
    Faal("unknown command " + opdracht);
}

}  // namespace

int main() {
    int aantal = 0;
    wchar_t** argumenten = CommandLineToArgvW(GetCommandLineW(), &aantal);
    std::vector<std::string> a;
    for (int i = 1; i < aantal; ++i) {
        a.push_back(NaarUtf8(argumenten[i]));
    }
    LocalFree(argumenten);
    try {
        return Hoofd(a);
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "verwantis-kijker: %s\n", fout.what());
        return 3;
    }
}
