// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user store with the registry's semantics, behind the registry helpers of ksReg: a tree
// of keys holding typed values. One implementation per platform (_posix.cpp, _win.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
// Declared exactly as <windows.h> declares it, so that header and this one may come in any order.
struct HKEY__;
typedef struct HKEY__* HKEY;
#endif

namespace verwantis {

// The predefined root a key lies under. On Windows it is the registry's own handle.
#ifdef _WIN32
using RegRoot = ::HKEY;
#else
enum class RegRoot : std::uint32_t { HuidigeGebruiker = 0x80000001u };
#endif

// The registry's value types; other numbers are kept as they come. Where <windows.h> came first,
// its macros of the same names and values serve.
#ifndef REG_SZ
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
#endif

// A key below the root, one name per level; the empty path is the root itself.
using SleutelPad = std::vector<std::string>;

// A key path as text, split at backslashes; empty parts (doubled, leading or trailing
// backslashes) are dropped, so "a\b\" and "a\b" name the same key.
SleutelPad SplitsSleutelPad(const std::string& pad);

struct RegWaarde {
    std::uint32_t Soort = REG_SZ;
    std::string Gegevens;  // the value's bytes as stored, a text with its terminating NUL
};

// Each operation opens what it needs and closes it before it returns (or works inside the
// Bundel of its thread, below); none throws for a store failure. Key and value names match without
// regard to case (A-Z, a-z) and keep the case they were first written with.
namespace opslag {

// Stores the value, creating the missing keys of the path; replaces an earlier value of that
// name whatever its type. False when nothing could be written.
bool SchrijfWaarde(RegRoot root, const SleutelPad& sleutel, const std::string& naam,
                   const RegWaarde& waarde);

// The value, or nothing when the key or the value is missing or the store cannot be read.
// Never creates a key (nor the store).
std::optional<RegWaarde> LeesWaarde(RegRoot root, const SleutelPad& sleutel,
                                    const std::string& naam);

// Removes the key with everything below it. False when it did not exist or could not be
// removed; the root itself is never removed.
bool VerwijderSleutel(RegRoot root, const SleutelPad& sleutel);

// A series of operations that the store keeps all or none of: while a Bundel lives, the
// operations of its thread share one connection and one write transaction, and only Bevestig
// makes them lasting. A store that another program holds, or that cannot be written at all,
// fails the whole series at once: its reads find nothing, its writes do nothing, and nothing
// is left half-written. Bundels do not nest. On Windows each registry call stands alone, as
// the registry has no transactions for these calls; Bevestig then only says true.
class Bundel {
  public:
    Bundel();
    ~Bundel();
    Bundel(const Bundel&) = delete;
    Bundel& operator=(const Bundel&) = delete;
    // Keeps what the series wrote. False when nothing of it could be kept.
    bool Bevestig();

    struct Verbinding;

  private:
    Verbinding* verbinding_;
};

}  // namespace opslag
}  // namespace verwantis
