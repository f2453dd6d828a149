// SPDX-License-Identifier: GPL-3.0-or-later
// Large pages under the heap, on systems with glibc's allocator and transparent huge pages.
#include "platform/Geheugen.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace verwantis {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
namespace {

bool Onbegrensd(int soort) {
    rlimit grens{};
    return getrlimit(soort, &grens) == 0 && grens.rlim_cur == RLIM_INFINITY;
}

bool RuimeAdresruimte() {
    if (!Onbegrensd(RLIMIT_AS) || !Onbegrensd(RLIMIT_DATA)) {
        return false;
    }
    char stand = '0';
    if (std::FILE* f = std::fopen("/proc/sys/vm/overcommit_memory", "r")) {
        if (std::fread(&stand, 1, 1, f) != 1) {
            stand = '2';
        }
        std::fclose(f);
    }
    return stand != '2';
}

}  // namespace
#endif

void BereidGeheugenVoor() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t MB = std::size_t{1} << 20;
    constexpr std::uintptr_t GrotePagina = 2 * MB;
    // The heap grows by this much at a time, in address space only: a page becomes memory when
    // it is first written. Enough for a tree of a million persons to lie on large pages; a heap
    // that grows beyond it takes small pages there. Where address space is limited (ulimit -v
    // or -d) or the system counts it as memory (strict overcommit), each growth would claim
    // that much more, so the heap grows in smaller steps.
    const std::size_t Voorraad = RuimeAdresruimte() ? 512 * MB : 64 * MB;
    // Blocks up to this size come from the heap too, instead of from mappings of their own that
    // would take small pages again. (The allocator takes no larger value.)
    constexpr std::size_t EigenMappingVanaf = 32 * MB;
    if (mallopt(M_TOP_PAD, static_cast<int>(Voorraad)) == 0 ||
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(EigenMappingVanaf)) == 0) {
        return;
    }
    // Grow the heap now, then mark what it grew by for large pages. A heap that cannot grow
    // (the allocator then maps its memory elsewhere) is left as it is.
    const auto voor = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Through a volatile pointer, since an unused block may otherwise be left out altogether.
    void* volatile blok = std::malloc(GrotePagina);
    std::free(blok);
    const auto na = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t begin = (voor + GrotePagina - 1) & ~(GrotePagina - 1);
    const std::uintptr_t eind = na & ~(GrotePagina - 1);
    if (voor != static_cast<std::uintptr_t>(-1) && eind > begin) {
        madvise(reinterpret_cast<void*>(begin), eind - begin, MADV_HUGEPAGE);
    }
#endif
}

}  // namespace verwantis
