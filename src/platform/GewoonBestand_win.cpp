// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an ordinary file on Windows: opened as every other file is, then its handle is asked
// its type before any byte is read; only a disk file is kept.
#include "platform/GewoonBestand.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/Bestanden.h"

namespace verwantis {

GewoonBestand OpenGewoonBestand(const std::string& pad) {
    GewoonBestand uit;
    // Opening never waits here: a pipe without a server fails at once, a console or a device
    // opens at once. A path too long for the ANSI functions opens through its wide form.
    errno = 0;
    const std::wstring lang = LangPad(pad);
    // A folder is no file to read, though some systems let the C library open one.
    const DWORD kenmerken =
        lang.empty() ? GetFileAttributesA(pad.c_str()) : GetFileAttributesW(lang.c_str());
    if (kenmerken != INVALID_FILE_ATTRIBUTES && (kenmerken & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        uit.Gewoon = false;
        return uit;
    }
    uit.Stroom = lang.empty() ? std::fopen(pad.c_str(), "rb") : _wfopen(lang.c_str(), L"rb");
    if (uit.Stroom == nullptr) {
        uit.FoutCode = errno != 0 ? errno : EACCES;
        return uit;
    }
    const auto handvat = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(uit.Stroom)));
    BY_HANDLE_FILE_INFORMATION gegevens{};
    if (handvat == INVALID_HANDLE_VALUE || GetFileType(handvat) != FILE_TYPE_DISK ||
        (GetFileInformationByHandle(handvat, &gegevens) &&
         (gegevens.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
        std::fclose(uit.Stroom);
        uit.Stroom = nullptr;
        uit.Gewoon = false;
        return uit;
    }
    std::setvbuf(uit.Stroom, nullptr, _IONBF, 0);
    return uit;
}

}  // namespace verwantis
