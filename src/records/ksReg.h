// SPDX-License-Identifier: GPL-3.0-or-later
// The registry helpers: write a text value, read one back, delete a key with its subtree. Every
// registry failure stays inside them: a write is skipped, a read gives "", a delete gives false.
#pragma once

#include <cstdint>
#include <string>

#include "records/RegisterOpslag.h"

namespace verwantis {

// The current user's part of the store. Where <windows.h> came first, its macro serves.
#ifndef HKEY_CURRENT_USER
#ifdef _WIN32
inline const RegRoot HKEY_CURRENT_USER =
    reinterpret_cast<RegRoot>(static_cast<std::intptr_t>(-0x7FFFFFFF));  // 0x80000001 widened
#else
inline constexpr RegRoot HKEY_CURRENT_USER = RegRoot::HuidigeGebruiker;
#endif
#endif

// The key meant is always Key followed directly by SubKey, joined as they stand; a trailing
// backslash does not change it.

class TRegWrite {
  public:
    // Stores Value as a text value under Name, creating the key (and the keys above it).
    void WriteValue(RegRoot RootKey, const std::string& Key, const std::string& SubKey,
                    const std::string& Name, const std::string& Value) const;
};

class TRegRead {
  public:
    // Value becomes the stored text up to its first NUL, or "" when the key or the value is
    // missing or holds no text. Never creates the key.
    void ReadValue(RegRoot RootKey, const std::string& Key, const std::string& SubKey,
                   const std::string& Name, std::string& Value) const;
};

class TRegDeleteBool {
  public:
    // Removes the key with all keys below it; true when the key itself was removed.
    bool DeleteKey(RegRoot RootKey, const std::string& Key, const std::string& SubKey) const;
};

}  // namespace verwantis
