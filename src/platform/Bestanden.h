// The few file-system questions the program asks, and the directory separator of the platform.
#pragma once

#include <string>

namespace verwantis {

#ifdef _WIN32
inline constexpr char MapScheiding = '\\';
#else
inline constexpr char MapScheiding = '/';
#endif

// True when a regular file (not a directory) exists at the path.
bool BestandBestaat(const std::string& pad);

// The running executable's full path; empty when it cannot be found.
std::string ProgrammaPad();

// The directory part of a path up to and including its last separator (or drive colon);
// on Windows both the backslash and "/" separate.
std::string MapVanPad(const std::string& pad);

}  // namespace verwantis
