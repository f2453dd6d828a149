// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an ordinary file on POSIX: opened without waiting (O_NONBLOCK), then looked at.
#include "platform/GewoonBestand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace verwantis {

namespace {

// The files of /proc and /sys say they are regular files of size 0; some never end or wait.
bool OpGemaaktBestandssysteem([[maybe_unused]] int fd) {
#ifdef __linux__
    struct statfs systeem {};
    if (fstatfs(fd, &systeem) != 0) {
        return false;
    }
    return systeem.f_type == PROC_SUPER_MAGIC || systeem.f_type == SYSFS_MAGIC;
#else
    return false;
#endif
}

}  // namespace

GewoonBestand OpenGewoonBestand(const std::string& pad) {
    GewoonBestand uit;
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const int fd = ::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        uit.FoutCode = errno;
        return uit;
    }
    struct stat soort {};
    if (fstat(fd, &soort) != 0 || !S_ISREG(soort.st_mode) || OpGemaaktBestandssysteem(fd)) {
        ::close(fd);
        uit.Gewoon = false;
        return uit;
    }
    const int vlaggen = fcntl(fd, F_GETFL);
    if (vlaggen != -1) {
        fcntl(fd, F_SETFL, vlaggen & ~O_NONBLOCK);
    }
    uit.Stroom = fdopen(fd, "rb");
    if (uit.Stroom == nullptr) {
        uit.FoutCode = errno;
        ::close(fd);
        return uit;
    }
    std::setvbuf(uit.Stroom, nullptr, _IONBF, 0);
    return uit;
}

}  // namespace verwantis
