// Shared by the fuzz targets: a check that holds in every build type, and a byte source that
// hands out its data in small pieces so the line reader's refills are exercised.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "genealogy/TekstRegels.h"

// assert() vanishes in release builds; a fuzz target must always stop on a broken promise.
#define FUZZ_CONTROLE(voorwaarde)                                                     \
    do {                                                                              \
        if (!(voorwaarde)) {                                                          \
            std::fprintf(stderr, "%s:%d: controle mislukt: %s\n", __FILE__, __LINE__, \
                         #voorwaarde);                                                \
            std::abort();                                                             \
        }                                                                             \
    } while (false)

namespace verwantis::fuzz {

// Gives the data at most `stuk` bytes per read, the way a slow pipe or network share would.
class GeheugenBron : public Bron {
  public:
    GeheugenBron(std::string_view data, std::size_t stuk) : data_(data), stuk_(stuk) {}

    std::size_t Lees(char* buffer, std::size_t grootte) override {
        const std::size_t n = std::min({grootte, stuk_, data_.size() - positie_});
        std::memcpy(buffer, data_.data() + positie_, n);
        positie_ += n;
        return n;
    }

  private:
    std::string_view data_;
    std::size_t stuk_;
    std::size_t positie_ = 0;
};

}  // namespace verwantis::fuzz
