// Saving the report. The lines go to a fresh file beside the target, which replaces the
// target only once it is complete and on disk.
#include "search/Opslaan.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "Fouten.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace verwantis {

namespace {

#ifdef _WIN32
constexpr std::string_view Scheidingen = "/\\:";
#else
constexpr std::string_view Scheidingen = "/";
#endif

// The folder part of a path, up to and including its last separator; empty for a bare name.
std::string MapVan(std::string_view pad) {
    const auto scheiding = pad.find_last_of(Scheidingen);
    return scheiding == std::string_view::npos ? std::string()
                                               : std::string(pad.substr(0, scheiding + 1));
}

std::string WillekeurigeNaam() {
    static std::mt19937_64 bron{std::random_device{}()};
    static const char* cijfers = "0123456789abcdef";
    std::string naam;
    auto waarde = bron();
    for (int n = 0; n < 12; ++n, waarde >>= 4) {
        naam += cijfers[waarde & 15];
    }
    return naam;
}

// A new, empty file beside the target that no one else uses; opened for binary writing.
struct TijdelijkBestand {
    std::string pad;
    std::FILE* bestand = nullptr;

    TijdelijkBestand(const TijdelijkBestand&) = delete;
    TijdelijkBestand& operator=(const TijdelijkBestand&) = delete;

    explicit TijdelijkBestand(const std::string& doel) {
        const std::string map = MapVan(doel);
        int fout = 0;
        for (int poging = 0; poging < 100; ++poging) {
            pad = map + ".verwantis-" + WillekeurigeNaam() + ".tmp";
#ifdef _WIN32
            const int fd = _open(pad.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                                 _S_IREAD | _S_IWRITE);
#else
            const int fd = open(pad.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
#endif
            if (fd >= 0) {
#ifdef _WIN32
                bestand = _fdopen(fd, "wb");
#else
                bestand = fdopen(fd, "wb");
#endif
                if (bestand == nullptr) {
                    fout = errno;
#ifdef _WIN32
                    _close(fd);
#else
                    close(fd);
#endif
                    std::remove(pad.c_str());
                    break;
                }
                return;
            }
            fout = errno;
            if (fout != EEXIST) {
                break;
            }
        }
        // The folder is what failed; name the file the user asked for.
        throw BestandsFout("Kan bestand niet aanmaken", doel, fout);
    }

    // Flushes the data to the disk and closes; the error number of the first failure, or 0.
    int Sluit() {
        int fout = 0;
        if (std::fflush(bestand) != 0) {
            fout = errno;
        }
#ifdef _WIN32
        if (fout == 0 && _commit(_fileno(bestand)) != 0) {
            fout = errno;
        }
#else
        if (fout == 0 && fsync(fileno(bestand)) != 0) {
            fout = errno;
        }
#endif
        if (std::fclose(bestand) != 0 && fout == 0) {
            fout = errno;
        }
        bestand = nullptr;
        return fout;
    }

    ~TijdelijkBestand() {
        if (bestand != nullptr) {
            std::fclose(bestand);
        }
        if (!pad.empty()) {
            std::remove(pad.c_str());
        }
    }
};

// An existing file that may not be written stays: the rename would otherwise replace it.
void ControleerSchrijfbaar(const std::string& doel) {
#ifdef _WIN32
    const DWORD kenmerken = GetFileAttributesA(doel.c_str());
    if (kenmerken != INVALID_FILE_ATTRIBUTES && (kenmerken & FILE_ATTRIBUTE_READONLY) != 0) {
        throw BestandsFout("Kan bestand niet aanmaken", doel, EACCES);
    }
#else
    if (::access(doel.c_str(), F_OK) == 0 && ::access(doel.c_str(), W_OK) != 0) {
        throw BestandsFout("Kan bestand niet aanmaken", doel, errno);
    }
#endif
}

// A link is followed so that the file it points to is replaced, not the link.
std::string EchtDoel(const std::string& pad) {
    std::error_code fout;
    const std::filesystem::path p(pad);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(p, fout))) {
        const auto doel = std::filesystem::weakly_canonical(p, fout);
        if (!fout) {
            return doel.string();
        }
    }
    return pad;
}

void Vervang(const std::string& tijdelijk, const std::string& doel) {
#ifdef _WIN32
    if (!MoveFileExA(tijdelijk.c_str(), doel.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        char tekst[512] = {};
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       tekst, sizeof tekst, nullptr);
        std::string reden(tekst);
        while (!reden.empty() && static_cast<unsigned char>(reden.back()) <= 32) {
            reden.pop_back();
        }
        throw BestandsFout("Kan bestand niet vervangen \"" + doel + "\": " + reden);
    }
#else
    if (std::rename(tijdelijk.c_str(), doel.c_str()) != 0) {
        throw BestandsFout("Kan bestand niet vervangen", doel, errno);
    }
    // Makes the new name itself durable; a failure here loses nothing already written.
    std::string map = MapVan(doel);
    if (map.empty()) {
        map = ".";
    }
    const int fd = open(map.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
#endif
}

}  // namespace

std::string MetTxtExtensie(std::string_view naam) {
    const auto punt = naam.rfind('.');
    const auto scheiding = naam.find_last_of(Scheidingen);
    if (punt != std::string_view::npos &&
        (scheiding == std::string_view::npos || punt > scheiding)) {
        naam = naam.substr(0, punt);
    }
    std::string uit(naam);
    uit += ".txt";
    return uit;
}

void SchrijfVerslag(const std::string& pad, const std::vector<std::string>& regels,
                    StatusBalk& status) {
    const std::string doel = EchtDoel(pad);
    ControleerSchrijfbaar(doel);
    TijdelijkBestand tijdelijk(doel);
#ifndef _WIN32
    // The replacement keeps the access rights of the file it replaces.
    struct stat oud {};
    if (::stat(doel.c_str(), &oud) == 0) {
        fchmod(fileno(tijdelijk.bestand), oud.st_mode & 07777);
    }
#endif
    std::size_t nummer = 0;
    for (const std::string& regel : regels) {
        status.ToonBericht("geschreven regels : " + std::to_string(++nummer));
        if (std::fwrite(regel.data(), 1, regel.size(), tijdelijk.bestand) != regel.size() ||
            std::fwrite("\r\n", 1, 2, tijdelijk.bestand) != 2) {
            throw BestandsFout("Kan niet schrijven naar bestand", pad, errno);
        }
    }
    if (const int fout = tijdelijk.Sluit(); fout != 0) {
        throw BestandsFout("Kan niet schrijven naar bestand", pad, fout);
    }
    Vervang(tijdelijk.pad, doel);
    tijdelijk.pad.clear();
}

}  // namespace verwantis
