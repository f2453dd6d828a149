// SPDX-License-Identifier: GPL-3.0-or-later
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

#ifdef _WIN32
std::wstring LangPad(const std::string& pad) {
    if (pad.empty() || pad.size() > 32767) {
        return {};
    }
    const int n =
        MultiByteToWideChar(CP_ACP, 0, pad.data(), static_cast<int>(pad.size()), nullptr, 0);
    if (n <= 0) {
        return {};
    }
    std::wstring breed(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, pad.data(), static_cast<int>(pad.size()), breed.data(), n);
    if (breed.rfind(L"\\\\?\\", 0) == 0) {
        return breed;
    }
    // The limit counts the full path, so a short name in a deep folder reaches it too.
    DWORD lengte = GetFullPathNameW(breed.c_str(), 0, nullptr, nullptr);
    if (lengte == 0) {
        return {};
    }
    std::wstring vol(lengte, L'\0');
    lengte = GetFullPathNameW(breed.c_str(), lengte, vol.data(), nullptr);
    vol.resize(lengte);
    if (vol.size() < MAX_PATH) {
        return {};
    }
    if (vol.rfind(L"\\\\", 0) == 0) {
        return L"\\\\?\\UNC\\" + vol.substr(2);
    }
    return L"\\\\?\\" + vol;
}
#endif

bool BestandBestaat(const std::string& pad) {
#ifdef _WIN32
    // The name's bytes as the ANSI functions read them, as fopen opens the file; the standard
    // library's path would widen them by another rule and miss a name with accents.
    const std::wstring lang = LangPad(pad);
    const DWORD soort =
        lang.empty() ? GetFileAttributesA(pad.c_str()) : GetFileAttributesW(lang.c_str());
    return soort != INVALID_FILE_ATTRIBUTES &&
           (soort & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
#else
    std::error_code fout;
    return std::filesystem::is_regular_file(std::filesystem::path(pad), fout);
#endif
}

std::string ProgrammaPad() {
#ifdef _WIN32
    // Wide, as the ANSI call cuts a folder of more than MAX_PATH characters short.
    std::wstring buffer(32768, L'\0');
    const DWORD lengte =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (lengte == 0 || lengte >= buffer.size()) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_ACP, 0, buffer.data(), static_cast<int>(lengte), nullptr,
                                      0, nullptr, nullptr);
    std::string pad(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_ACP, 0, buffer.data(), static_cast<int>(lengte), pad.data(), n, nullptr,
                        nullptr);
    return pad;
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

bool IsApparaatNaam(std::string_view pad) {
    // The part before the first period, without trailing blanks, counts ("con .txt", "CON.a.b").
    std::string_view naam = pad.substr(pad.find_last_of("\\/:") + 1);
    naam = naam.substr(0, naam.find('.'));
    while (!naam.empty() && naam.back() == ' ') {
        naam.remove_suffix(1);
    }
    std::string klein;
    for (const char c : naam) {
        klein += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (klein == "con" || klein == "prn" || klein == "aux" || klein == "nul" || klein == "conin$" ||
        klein == "conout$") {
        return true;
    }
    if (klein.size() < 4 || (klein.rfind("com", 0) != 0 && klein.rfind("lpt", 0) != 0)) {
        return false;
    }
    const std::string_view cijfer = std::string_view(klein).substr(3);
    return (cijfer.size() == 1 && cijfer[0] >= '1' && cijfer[0] <= '9') || cijfer == "\xc2\xb9" ||
           cijfer == "\xc2\xb2" || cijfer == "\xc2\xb3";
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

std::string ReservekopieNaam(std::string_view naam, std::size_t maxLengte) {
    constexpr std::string_view Midden = ".verwantis-";
    constexpr std::string_view Einde = ".bak";
    const std::size_t vast = Midden.size() + 12 + Einde.size();
    std::size_t stam = naam.size();
    if (stam + vast > maxLengte) {
        stam = maxLengte > vast ? maxLengte - vast : 0;
        // A UTF-8 character is not cut in two: its continuation bytes go with it.
        while (stam > 0 && (static_cast<unsigned char>(naam[stam]) & 0xC0) == 0x80) {
            --stam;
        }
    }
    std::string uit(naam.substr(0, stam));
    uit += Midden;
    uit += WillekeurigeNaam();
    uit += Einde;
    return uit;
}

}  // namespace verwantis
