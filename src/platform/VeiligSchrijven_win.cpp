// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file on Windows: a new file put in the old one's place by ReplaceFile, which
// keeps its attributes, access list and streams, or the old file rewritten in place, its old
// bytes kept in a durable backup, where it has other names or is reached through a reparse
// point.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "hulp/Fouten.h"
#include "platform/Bestanden.h"
#include "platform/VeiligSchrijven.h"

namespace verwantis {

void (*NaEersteNieuweBlok)(const std::string& reservekopie) = nullptr;

namespace {

constexpr DWORD KopieBlok = 1 << 16;
constexpr std::size_t SchrijfBlok = 1 << 20;

SysteemFout CrtFout(int code) {
    return {code, std::strerror(code)};
}

SysteemFout WinFout(DWORD code) {
    char tekst[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   tekst, sizeof tekst, nullptr);
    std::string reden(tekst);
    while (!reden.empty() && static_cast<unsigned char>(reden.back()) <= 32) {
        reden.pop_back();
    }
    if (reden.empty()) {
        reden = "Windows-fout " + std::to_string(code);
    }
    return {static_cast<int>(code), reden};
}

// Opens what the name reaches, links followed, only to ask about it.
HANDLE OpenOmTeBekijken(const std::string& pad) {
    return CreateFileA(pad.c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

SysteemFout SchrijfVanaf(HANDLE h, std::string_view inhoud, long long vanaf) {
    LARGE_INTEGER positie{};
    positie.QuadPart = vanaf;
    if (!SetFilePointerEx(h, positie, nullptr, FILE_BEGIN)) {
        return WinFout(GetLastError());
    }
    std::size_t klaar = 0;
    while (klaar < inhoud.size()) {
        const DWORD deel =
            static_cast<DWORD>(std::min<std::size_t>(inhoud.size() - klaar, SchrijfBlok));
        DWORD geschreven = 0;
        if (!WriteFile(h, inhoud.data() + klaar, deel, &geschreven, nullptr)) {
            return WinFout(GetLastError());
        }
        klaar += geschreven;
    }
    return {};
}

// Copies everything from `van` to the start of `naar` through `blok` (KopieBlok bytes, taken
// beforehand so that putting old bytes back needs no new memory); `gekopieerd` tells how much.
SysteemFout KopieerInhoud(HANDLE van, HANDLE naar, long long& gekopieerd, char* blok) {
    gekopieerd = 0;
    LARGE_INTEGER begin{};
    if (!SetFilePointerEx(van, begin, nullptr, FILE_BEGIN)) {
        return WinFout(GetLastError());
    }
    for (;;) {
        DWORD gelezen = 0;
        if (!ReadFile(van, blok, KopieBlok, &gelezen, nullptr)) {
            return WinFout(GetLastError());
        }
        if (gelezen == 0) {
            return {};
        }
        if (const SysteemFout fout =
                SchrijfVanaf(naar, std::string_view(blok, gelezen), gekopieerd)) {
            return fout;
        }
        gekopieerd += gelezen;
    }
}

// The backup's place when the file's own folder takes no new file: the user's own
// %LOCALAPPDATA%\Verwantis, which survives a restart where the temporary folder may be emptied.
SysteemFout StatusMap(std::string& map) {
    char basis[MAX_PATH + 1] = {};
    const DWORD n = GetEnvironmentVariableA("LOCALAPPDATA", basis, sizeof basis);
    if (n == 0 || n > MAX_PATH) {
        map = "%LOCALAPPDATA%\\Verwantis\\";
        return WinFout(n == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);
    }
    map.assign(basis, n);
    if (map.back() != '\\' && map.back() != '/') {
        map += '\\';
    }
    map += "Verwantis";
    if (!CreateDirectoryA(map.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        const DWORD code = GetLastError();
        map += '\\';
        return WinFout(code);
    }
    // A reparse point there could lead anywhere: the folder must be a folder of its own.
    const DWORD kenmerken = GetFileAttributesA(map.c_str());
    if (kenmerken == INVALID_FILE_ATTRIBUTES || (kenmerken & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (kenmerken & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        map += '\\';
        return WinFout(ERROR_ACCESS_DENIED);
    }
    map += '\\';
    return {};
}

// Creates the backup file of `pad`: beside it, or in the user's state folder when its folder
// takes no new file. Its name is the file's, cut short where needed to fit a name's limit.
SysteemFout MaakReservekopie(const std::string& pad, HANDLE& h, std::string& naam) {
    // 255 UTF-16 units for a name; a UTF-8 byte is never fewer units than one.
    constexpr std::size_t MaxNaam = 255;
    for (const bool inStatusMap : {false, true}) {
        std::string map = MapVanPad(pad);
        if (inStatusMap) {
            if (const SysteemFout fout = StatusMap(map)) {
                return {fout.Code,
                        "de map neemt geen nieuw bestand aan en de reservekopie kan "
                        "niet in \"" +
                            ZichtbaarHeel(map) + "\": " + fout.Tekst};
            }
        }
        DWORD code = 0;
        for (int poging = 0; poging < 100; ++poging) {
            naam = map + ReservekopieNaam(NaamVanPad(pad), MaxNaam);
            h = CreateFileA(naam.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                return {};
            }
            code = GetLastError();
            if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
                break;
            }
        }
        if (inStatusMap) {
            return {static_cast<int>(code),
                    "de map neemt geen nieuw bestand aan en de reservekopie kan niet in \"" +
                        ZichtbaarHeel(map) + "\": " + WinFout(code).Tekst};
        }
        if (code != ERROR_ACCESS_DENIED && code != ERROR_WRITE_PROTECT) {
            return WinFout(code);
        }
    }
    return WinFout(ERROR_ACCESS_DENIED);
}

SysteemFout ZetLengte(HANDLE h, long long lengte) {
    LARGE_INTEGER positie{};
    positie.QuadPart = lengte;
    if (!SetFilePointerEx(h, positie, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) {
        return WinFout(GetLastError());
    }
    return {};
}

}  // namespace

SysteemFout BekijkSchrijfDoel(const std::string& pad, SchrijfDoel& doel) {
    doel = SchrijfDoel{};
    doel.Pad = pad;
    // A device's name in any folder is the device: refused before anything is opened.
    if (IsApparaatNaam(pad)) {
        doel.Soort = SchrijfDoel::Soort::Bijzonder;
        return {};
    }
    const DWORD kenmerken = GetFileAttributesA(pad.c_str());
    if (kenmerken == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            doel.Soort = SchrijfDoel::Soort::Nieuw;
            return {};
        }
        return WinFout(code);
    }
    if ((kenmerken & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        doel.Soort = SchrijfDoel::Soort::Map;
        return {};
    }
    const bool koppeling = (kenmerken & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    doel.Soort = SchrijfDoel::Soort::Gewoon;
    const HANDLE h = OpenOmTeBekijken(pad);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (koppeling && (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)) {
            // A dangling link: writing through it in place creates the file it names.
            doel.VervangenBehoudtIdentiteit = false;
            return {};
        }
        return WinFout(code);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool gelezen = GetFileInformationByHandle(h, &info) != 0;
    const DWORD soort = GetFileType(h);
    CloseHandle(h);
    if (soort != FILE_TYPE_DISK) {
        doel.Soort = SchrijfDoel::Soort::Bijzonder;
        return {};
    }
    if (gelezen && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        doel.Soort = SchrijfDoel::Soort::Map;
        return {};
    }
    const DWORD eigen = gelezen ? info.dwFileAttributes : kenmerken;
    if ((eigen & FILE_ATTRIBUTE_READONLY) != 0) {
        doel.Schrijfbaar = CrtFout(EACCES);
    }
    // Replacing a reparse point would replace the link, and other names would keep the old file.
    doel.VervangenBehoudtIdentiteit = !koppeling && gelezen && info.nNumberOfLinks == 1;
    return {};
}

bool IsZelfdeBestand(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION info[2]{};
    const std::string* namen[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        const HANDLE h = OpenOmTeBekijken(*namen[i]);
        if (h == INVALID_HANDLE_VALUE) {
            return false;
        }
        const bool gelezen = GetFileInformationByHandle(h, &info[i]) != 0;
        CloseHandle(h);
        if (!gelezen) {
            return false;
        }
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
           info[0].nFileIndexLow == info[1].nFileIndexLow;
}

SysteemFout SchrijfViaNieuwBestand(const std::string& pad, std::string_view inhoud,
                                   bool& mapWeigert) {
    mapWeigert = false;
    const std::string map = MapVanPad(pad);
    std::string tijdelijk;
    int fd = -1;
    for (int poging = 0; poging < 100 && fd < 0; ++poging) {
        tijdelijk = map + ".verwantis-" + WillekeurigeNaam() + ".tmp";
        fd = _open(tijdelijk.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                   _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        mapWeigert = errno == EACCES;
        return CrtFout(errno);
    }
    SysteemFout fout;
    bool open = true;
    try {
        std::size_t klaar = 0;
        while (!fout && klaar < inhoud.size()) {
            const unsigned deel =
                static_cast<unsigned>(std::min<std::size_t>(inhoud.size() - klaar, 1 << 20));
            const int n = _write(fd, inhoud.data() + klaar, deel);
            if (n < 0) {
                fout = CrtFout(errno);
            } else {
                klaar += static_cast<std::size_t>(n);
            }
        }
        if (NaEersteNieuweBlok != nullptr) {
            NaEersteNieuweBlok(tijdelijk);
        }
        if (!fout && _commit(fd) != 0) {
            fout = CrtFout(errno);
        }
        open = false;
        if (_close(fd) != 0 && !fout) {
            fout = CrtFout(errno);
        }
        if (!fout) {
            // ReplaceFile keeps the replaced file's attributes, access list and streams; a new
            // name has nothing to keep.
            const bool bestaat = GetFileAttributesA(pad.c_str()) != INVALID_FILE_ATTRIBUTES;
            const bool gelukt =
                bestaat ? ReplaceFileA(pad.c_str(), tijdelijk.c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                        : MoveFileExA(tijdelijk.c_str(), pad.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
            if (!gelukt) {
                fout = WinFout(GetLastError());
            }
        }
    } catch (...) {
        // No memory left for the words of an error: the new file goes all the same, and the
        // old one was never touched.
        if (open) {
            _close(fd);
        }
        std::remove(tijdelijk.c_str());
        throw;
    }
    if (fout) {
        std::remove(tijdelijk.c_str());
    }
    return fout;
}

SysteemFout SchrijfOpDezelfdePlaats(const std::string& pad, std::string_view inhoud) {
    const HANDLE h = CreateFileA(pad.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return WinFout(GetLastError());
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return CrtFout(EINVAL);
    }

    // The old bytes are made durable elsewhere before the first of them is touched. The memory
    // that copies them back is taken now: a failure later may be memory running out.
    std::unique_ptr<char[]> blok;
    HANDLE kopie = INVALID_HANDLE_VALUE;
    std::string kopieNaam;
    SysteemFout fout;
    try {
        blok.reset(new char[KopieBlok]);
        fout = MaakReservekopie(pad, kopie, kopieNaam);
    } catch (...) {
        CloseHandle(h);
        throw;
    }
    if (fout) {
        CloseHandle(h);
        return fout;
    }
    const auto ruimKopieOp = [&] {
        CloseHandle(kopie);
        DeleteFileA(kopieNaam.c_str());
    };
    // Until the first new byte is written, a failure that throws leaves the file as it was.
    const auto ongemoeid = [&] {
        ruimKopieOp();
        CloseHandle(h);
    };
    long long oudeLengte = 0;
    const auto nieuweLengte = static_cast<long long>(inhoud.size());
    try {
        fout = KopieerInhoud(h, kopie, oudeLengte, blok.get());
        if (!fout && !FlushFileBuffers(kopie)) {
            fout = WinFout(GetLastError());
        }
        if (fout) {
            ongemoeid();
            return fout;
        }
        // Taking the room first is what makes a full disk harmless: nothing old is touched yet.
        if (nieuweLengte > oudeLengte) {
            fout = ZetLengte(h, nieuweLengte);
            if (fout) {
                ZetLengte(h, oudeLengte);
                ongemoeid();
                return fout;
            }
        }
    } catch (...) {
        ongemoeid();
        throw;
    }
    // A failure while the new bytes go down, reported or thrown (memory for the words of an
    // error, or anything a caller's hook throws), puts the old bytes back before it goes on.
    std::exception_ptr geworpen;
    try {
        for (std::size_t klaar = 0; !fout && klaar < inhoud.size();) {
            const std::size_t deel = std::min(SchrijfBlok, inhoud.size() - klaar);
            fout = SchrijfVanaf(h, inhoud.substr(klaar, deel), static_cast<long long>(klaar));
            if (klaar == 0 && NaEersteNieuweBlok != nullptr) {
                NaEersteNieuweBlok(kopieNaam);
            }
            klaar += deel;
        }
        if (!fout) {
            fout = ZetLengte(h, nieuweLengte);
        }
        if (!fout && !FlushFileBuffers(h)) {
            fout = WinFout(GetLastError());
        }
    } catch (...) {
        geworpen = std::current_exception();
    }
    if (fout || geworpen) {
        bool hersteld = false;
        try {
            long long terug = 0;
            SysteemFout herstel = KopieerInhoud(kopie, h, terug, blok.get());
            if (!herstel) {
                herstel = ZetLengte(h, oudeLengte);
            }
            if (!herstel && !FlushFileBuffers(h)) {
                herstel = WinFout(GetLastError());
            }
            hersteld = !herstel;
        } catch (...) {
            hersteld = false;
        }
        if (!hersteld) {
            // The backup is all that holds the old bytes now: it stays, and the user hears where.
            CloseHandle(kopie);
            CloseHandle(h);
            if (geworpen) {
                std::rethrow_exception(geworpen);
            }
            fout.Tekst += "; de oude inhoud staat in \"" + ZichtbaarHeel(kopieNaam) + "\"";
            return fout;
        }
        if (geworpen) {
            ongemoeid();
            std::rethrow_exception(geworpen);
        }
    }
    CloseHandle(h);
    ruimKopieOp();
    return fout;
}

}  // namespace verwantis
