// Writing a whole file on Windows: a new file put in the old one's place by ReplaceFile, which
// keeps its attributes, access list and streams, or the old file rewritten in place where it has
// other names or is reached through a reparse point.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Bestanden.h"
#include "platform/VeiligSchrijven.h"

namespace verwantis {

namespace {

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

SysteemFout SchrijfAlles(HANDLE h, std::string_view inhoud) {
    LARGE_INTEGER begin{};
    if (!SetFilePointerEx(h, begin, nullptr, FILE_BEGIN)) {
        return WinFout(GetLastError());
    }
    std::size_t klaar = 0;
    while (klaar < inhoud.size()) {
        const DWORD deel =
            static_cast<DWORD>(std::min<std::size_t>(inhoud.size() - klaar, 1 << 20));
        DWORD geschreven = 0;
        if (!WriteFile(h, inhoud.data() + klaar, deel, &geschreven, nullptr)) {
            return WinFout(GetLastError());
        }
        klaar += geschreven;
    }
    return {};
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
    if (!fout && _commit(fd) != 0) {
        fout = CrtFout(errno);
    }
    if (_close(fd) != 0 && !fout) {
        fout = CrtFout(errno);
    }
    if (!fout) {
        // ReplaceFile keeps the replaced file's attributes, access list and streams; a new name
        // has nothing to keep.
        const bool bestaat = GetFileAttributesA(pad.c_str()) != INVALID_FILE_ATTRIBUTES;
        const bool gelukt =
            bestaat ? ReplaceFileA(pad.c_str(), tijdelijk.c_str(), nullptr,
                                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                    : MoveFileExA(tijdelijk.c_str(), pad.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
        if (!gelukt) {
            fout = WinFout(GetLastError());
        }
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
    std::string oud;
    SysteemFout fout;
    for (char buffer[65536];;) {
        DWORD gelezen = 0;
        if (!ReadFile(h, buffer, sizeof buffer, &gelezen, nullptr)) {
            fout = WinFout(GetLastError());
            break;
        }
        if (gelezen == 0) {
            break;
        }
        oud.append(buffer, gelezen);
    }
    const auto oudeLengte = static_cast<long long>(oud.size());
    const auto nieuweLengte = static_cast<long long>(inhoud.size());
    // Taking the room first is what makes a full disk harmless: nothing old is touched yet.
    if (!fout && nieuweLengte > oudeLengte) {
        fout = ZetLengte(h, nieuweLengte);
        if (fout) {
            ZetLengte(h, oudeLengte);
            CloseHandle(h);
            return fout;
        }
    }
    if (fout) {
        CloseHandle(h);
        return fout;
    }
    fout = SchrijfAlles(h, inhoud);
    if (!fout) {
        fout = ZetLengte(h, nieuweLengte);
    }
    if (!fout && !FlushFileBuffers(h)) {
        fout = WinFout(GetLastError());
    }
    if (fout) {
        SchrijfAlles(h, oud);
        ZetLengte(h, oudeLengte);
        FlushFileBuffers(h);
    }
    CloseHandle(h);
    return fout;
}

}  // namespace verwantis
