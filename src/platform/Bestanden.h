// The few file-system questions the program asks, and the directory separator of the platform.
#pragma once

#include <string>
#include <string_view>

namespace verwantis {

// The separator the platform writes, and every character that ends a folder part of a path
// (on Windows also "/" and a drive's colon).
#ifdef _WIN32
inline constexpr char MapScheiding = '\\';
inline constexpr std::string_view MapScheidingen = "\\/:";
#else
inline constexpr char MapScheiding = '/';
inline constexpr std::string_view MapScheidingen = "/";
#endif

// True when a regular file (not a directory) exists at the path.
bool BestandBestaat(const std::string& pad);

// The running executable's full path; empty when it cannot be found.
std::string ProgrammaPad();

// The directory part of a path up to and including its last separator (or drive colon).
std::string MapVanPad(const std::string& pad);

}  // namespace verwantis
