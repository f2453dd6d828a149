// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: a check that holds in every build type. (The byte source that
// hands out data in small pieces is the tests' own, in TestHulp.h.)
#pragma once

#include <cstdio>
#include <cstdlib>

// assert() vanishes in release builds; a fuzz target must always stop on a broken promise.
#define FUZZ_CONTROLE(voorwaarde)                                                     \
    do {                                                                              \
        if (!(voorwaarde)) {                                                          \
            std::fprintf(stderr, "%s:%d: controle mislukt: %s\n", __FILE__, __LINE__, \
                         #voorwaarde);                                                \
            std::abort();                                                             \
        }                                                                             \
    } while (false)
