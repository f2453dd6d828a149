// Writing a whole file on POSIX systems: a new file renamed over the old one, or the old file
// rewritten in place with its room taken first and its bytes kept until the new ones are down.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/Bestanden.h"
#include "platform/VeiligSchrijven.h"

namespace verwantis {

namespace {

// The limit the system itself puts on a chain of links.
constexpr int MaxKoppelingen = 40;

SysteemFout Fout(int code) {
    return {code, std::strerror(code)};
}

std::string MapOfHier(const std::string& pad) {
    std::string map = MapVanPad(pad);
    return map.empty() ? std::string(".") : map;
}

bool HeeftUitgebreideKenmerken(const std::string& pad) {
    // Access lists live among them too. A system without them answers ENOTSUP: nothing to keep.
    return llistxattr(pad.c_str(), nullptr, 0) > 0;
}

// True when a new file made in the folder by this process would get this owner and group.
bool NieuwBestandKrijgtZelfdeEigenaar(const struct stat& oud, const std::string& map) {
    if (oud.st_uid != geteuid()) {
        return false;
    }
    struct stat m {};
    if (::stat(map.c_str(), &m) != 0) {
        return false;
    }
    const gid_t nieuweGroep = (m.st_mode & S_ISGID) != 0 ? m.st_gid : getegid();
    return oud.st_gid == nieuweGroep;
}

SysteemFout SchrijfAlles(int fd, std::string_view inhoud, off_t vanaf) {
    std::size_t klaar = 0;
    while (klaar < inhoud.size()) {
        const ssize_t n = ::pwrite(fd, inhoud.data() + klaar, inhoud.size() - klaar,
                                   vanaf + static_cast<off_t>(klaar));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fout(errno);
        }
        klaar += static_cast<std::size_t>(n);
    }
    return {};
}

SysteemFout LeesAlles(int fd, std::string& inhoud, off_t lengte) {
    inhoud.resize(static_cast<std::size_t>(lengte));
    std::size_t klaar = 0;
    while (klaar < inhoud.size()) {
        const ssize_t n =
            ::pread(fd, inhoud.data() + klaar, inhoud.size() - klaar, static_cast<off_t>(klaar));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fout(errno);
        }
        if (n == 0) {
            break;
        }
        klaar += static_cast<std::size_t>(n);
    }
    inhoud.resize(klaar);
    return {};
}

// Makes the folder's new entry durable; a failure here loses nothing already written.
void SyncMap(const std::string& pad) {
    const int fd = ::open(MapOfHier(pad).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SysteemFout BekijkSchrijfDoel(const std::string& pad, SchrijfDoel& doel) {
    std::string huidig = pad;
    for (int stap = 0;; ++stap) {
        struct stat st {};
        if (::lstat(huidig.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                return Fout(errno);
            }
            // Also the end of a dangling link: writing creates the file it names.
            doel = SchrijfDoel{};
            doel.Soort = SchrijfDoel::Soort::Nieuw;
            doel.Pad = huidig;
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            if (stap >= MaxKoppelingen) {
                return Fout(ELOOP);
            }
            char naar[PATH_MAX];
            const ssize_t n = ::readlink(huidig.c_str(), naar, sizeof naar);
            if (n <= 0) {
                return Fout(n < 0 ? errno : ENOENT);
            }
            const std::string doelNaam(naar, static_cast<std::size_t>(n));
            huidig = doelNaam.front() == '/' ? doelNaam : MapVanPad(huidig) + doelNaam;
            continue;
        }
        doel = SchrijfDoel{};
        doel.Pad = huidig;
        if (S_ISDIR(st.st_mode)) {
            doel.Soort = SchrijfDoel::Soort::Map;
        } else if (!S_ISREG(st.st_mode)) {
            doel.Soort = SchrijfDoel::Soort::Bijzonder;
        } else {
            doel.Soort = SchrijfDoel::Soort::Gewoon;
            if (::access(huidig.c_str(), W_OK) != 0) {
                doel.Schrijfbaar = Fout(errno);
            }
            const std::string map = MapOfHier(huidig);
            doel.VervangenBehoudtIdentiteit =
                st.st_nlink == 1 && NieuwBestandKrijgtZelfdeEigenaar(st, map) &&
                !HeeftUitgebreideKenmerken(huidig) && ::access(map.c_str(), W_OK | X_OK) == 0;
        }
        return {};
    }
}

bool IsZelfdeBestand(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

SysteemFout SchrijfViaNieuwBestand(const std::string& pad, std::string_view inhoud,
                                   bool& mapWeigert) {
    mapWeigert = false;
    const std::string map = MapVanPad(pad);
    std::string tijdelijk;
    int fd = -1;
    for (int poging = 0; poging < 100 && fd < 0; ++poging) {
        tijdelijk = map + ".verwantis-" + WillekeurigeNaam() + ".tmp";
        fd = ::open(tijdelijk.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        mapWeigert = errno == EACCES || errno == EPERM;
        return Fout(errno);
    }
    SysteemFout fout;
    // The replacement keeps the access rights of the file it replaces.
    struct stat oud {};
    if (::stat(pad.c_str(), &oud) == 0 && ::fchmod(fd, oud.st_mode & 07777) != 0) {
        fout = Fout(errno);
    }
    if (!fout) {
        fout = SchrijfAlles(fd, inhoud, 0);
    }
    if (!fout && ::fsync(fd) != 0) {
        fout = Fout(errno);
    }
    if (::close(fd) != 0 && !fout) {
        fout = Fout(errno);
    }
    if (!fout && ::rename(tijdelijk.c_str(), pad.c_str()) != 0) {
        fout = Fout(errno);
    }
    if (fout) {
        ::unlink(tijdelijk.c_str());
        return fout;
    }
    SyncMap(pad);
    return {};
}

SysteemFout SchrijfOpDezelfdePlaats(const std::string& pad, std::string_view inhoud) {
    // No link is followed and no pipe waited on: the name was looked at already, and whatever
    // has taken its place since is not written.
    const int fd = ::open(pad.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fout(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const SysteemFout fout = Fout(errno);
        ::close(fd);
        return fout;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fout(EINVAL);
    }
    std::string oud;
    SysteemFout fout = LeesAlles(fd, oud, st.st_size);
    const auto oudeLengte = static_cast<off_t>(oud.size());
    const auto nieuweLengte = static_cast<off_t>(inhoud.size());
    if (!fout && nieuweLengte > 0) {
        // Taking the room first is what makes a full disk harmless: nothing old is touched yet.
        if (const int code = ::posix_fallocate(fd, 0, nieuweLengte); code != 0) {
            fout = Fout(code);
            // A partial allocation may have grown the file past its old end; only that goes.
            if (::fstat(fd, &st) == 0 && st.st_size != oudeLengte) {
                [[maybe_unused]] const int r = ::ftruncate(fd, oudeLengte);
            }
            ::close(fd);
            return fout;
        }
    }
    if (fout) {
        ::close(fd);
        return fout;
    }
    fout = SchrijfAlles(fd, inhoud, 0);
    if (!fout && ::ftruncate(fd, nieuweLengte) != 0) {
        fout = Fout(errno);
    }
    if (!fout && ::fsync(fd) != 0) {
        fout = Fout(errno);
    }
    if (fout) {
        // The room for the old bytes is still taken: putting them back needs no new space.
        SchrijfAlles(fd, oud, 0);
        [[maybe_unused]] const int r = ::ftruncate(fd, oudeLengte);
        ::fsync(fd);
    }
    if (::close(fd) != 0 && !fout) {
        fout = Fout(errno);
    }
    return fout;
}

}  // namespace verwantis
