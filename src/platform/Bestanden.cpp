// File-system questions, through the standard library where it suffices, and path splitting.
#include "platform/Bestanden.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace verwantis {

bool BestandBestaat(const std::string& pad) {
#ifdef _WIN32
    // The name's bytes as the ANSI functions read them, as fopen opens the file; the standard
    // library's path would widen them by another rule and miss a name with accents.
    const DWORD soort = GetFileAttributesA(pad.c_str());
    return soort != INVALID_FILE_ATTRIBUTES &&
           (soort & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
#else
    std::error_code fout;
    return std::filesystem::is_regular_file(std::filesystem::path(pad), fout);
#endif
}

std::string ProgrammaPad() {
#ifdef _WIN32
    char buffer[MAX_PATH + 1] = {};
    const DWORD lengte = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return std::string(buffer, lengte);
#else
    std::error_code fout;
    const auto pad = std::filesystem::read_symlink("/proc/self/exe", fout);
    return fout ? std::string() : pad.string();
#endif
}

std::string GebruikersMap() {
#ifdef _WIN32
    return {};
#else
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is passed over.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/verwantis";
    }
    const char* thuis = std::getenv("HOME");
    if (thuis == nullptr || thuis[0] == '\0') {
        return {};
    }
    return std::string(thuis) + "/.config/verwantis";
#endif
}

std::size_t LaatsteScheiding(std::string_view pad) {
    return pad.find_last_of(MapScheidingen);
}

std::string MapVanPad(std::string_view pad) {
    const auto positie = LaatsteScheiding(pad);
    return positie == std::string_view::npos ? std::string()
                                             : std::string(pad.substr(0, positie + 1));
}

std::string NaamVanPad(std::string_view pad) {
    const auto positie = LaatsteScheiding(pad);
    return std::string(positie == std::string_view::npos ? pad : pad.substr(positie + 1));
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

}  // namespace verwantis
