// Writing a whole file on POSIX systems: a new file renamed over the old one, or the old file
// rewritten in place with its room taken first and its bytes kept in a durable backup until the
// new ones are down.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Bestanden.h"
#include "platform/VeiligSchrijven.h"

namespace verwantis {

void (*NaEersteNieuweBlok)(const std::string& reservekopie) = nullptr;

namespace {

// The limit the system itself puts on a chain of links.
constexpr int MaxKoppelingen = 40;

// Old bytes are copied through a buffer of this size, and new ones written in blocks of the
// other, so memory does not grow with the file.
constexpr std::size_t KopieBlok = 1 << 16;
constexpr std::size_t SchrijfBlok = 1 << 20;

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

// Copies up to `lengte` bytes from the start of `van` to the start of `naar`; `gekopieerd`
// tells how many there were (fewer when the file is shorter).
SysteemFout KopieerInhoud(int van, int naar, off_t lengte, off_t& gekopieerd) {
    std::unique_ptr<char[]> blok(new char[KopieBlok]);
    gekopieerd = 0;
    while (gekopieerd < lengte) {
        const auto deel = static_cast<std::size_t>(
            std::min<off_t>(static_cast<off_t>(KopieBlok), lengte - gekopieerd));
        const ssize_t n = ::pread(van, blok.get(), deel, gekopieerd);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fout(errno);
        }
        if (n == 0) {
            break;
        }
        if (const SysteemFout fout = SchrijfAlles(
                naar, std::string_view(blok.get(), static_cast<std::size_t>(n)), gekopieerd)) {
            return fout;
        }
        gekopieerd += n;
    }
    return {};
}

// The user's temporary folder, with its separator.
std::string TijdelijkeMap() {
    const char* tmp = std::getenv("TMPDIR");
    std::string map = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    if (map.back() != '/') {
        map += '/';
    }
    return map;
}

// Creates the backup file of `pad`: beside it, or in the temporary folder when its folder takes
// no new file. Only the user may read it: it holds what the file held.
SysteemFout MaakReservekopie(const std::string& pad, int& fd, std::string& naam) {
    const std::string stam = NaamVanPad(pad) + ".verwantis-";
    for (const bool inTijdelijkeMap : {false, true}) {
        const std::string map = inTijdelijkeMap ? TijdelijkeMap() : MapVanPad(pad);
        int code = 0;
        for (int poging = 0; poging < 100; ++poging) {
            naam = map + stam + WillekeurigeNaam() + ".bak";
            fd = ::open(naam.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                return {};
            }
            code = errno;
            if (code != EEXIST) {
                break;
            }
        }
        if (inTijdelijkeMap || (code != EACCES && code != EPERM && code != EROFS)) {
            return Fout(code);
        }
    }
    return Fout(EACCES);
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
            // A link planted in a shared folder such as /tmp by someone else could point
            // anywhere the user may write; the system's own protected-links rule, always.
            struct stat map {};
            if (::stat(MapOfHier(huidig).c_str(), &map) != 0) {
                return Fout(errno);
            }
            if ((map.st_mode & S_ISVTX) != 0 && (map.st_mode & S_IWOTH) != 0 &&
                st.st_uid != geteuid() && st.st_uid != map.st_uid) {
                return {EACCES,
                        "een koppeling van een andere gebruiker in een gedeelde map met "
                        "plakbit wordt niet gevolgd"};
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

    // The old bytes are made durable elsewhere before the first of them is touched.
    int kopie = -1;
    std::string kopieNaam;
    SysteemFout fout = MaakReservekopie(pad, kopie, kopieNaam);
    if (fout) {
        ::close(fd);
        return fout;
    }
    const auto ruimKopieOp = [&] {
        ::close(kopie);
        ::unlink(kopieNaam.c_str());
        SyncMap(kopieNaam);
    };
    off_t oudeLengte = 0;
    fout = KopieerInhoud(fd, kopie, st.st_size, oudeLengte);
    if (!fout && ::fsync(kopie) != 0) {
        fout = Fout(errno);
    }
    if (fout) {
        ruimKopieOp();
        ::close(fd);
        return fout;
    }
    SyncMap(kopieNaam);

    const auto nieuweLengte = static_cast<off_t>(inhoud.size());
    if (nieuweLengte > 0) {
        // Taking the room first is what makes a full disk harmless: nothing old is touched yet.
        if (const int code = ::posix_fallocate(fd, 0, nieuweLengte); code != 0) {
            fout = Fout(code);
            // A partial allocation may have grown the file past its old end; only that goes.
            if (::fstat(fd, &st) == 0 && st.st_size != oudeLengte) {
                [[maybe_unused]] const int r = ::ftruncate(fd, oudeLengte);
            }
            ruimKopieOp();
            ::close(fd);
            return fout;
        }
    }
    for (std::size_t klaar = 0; !fout && klaar < inhoud.size();) {
        const std::size_t deel = std::min(SchrijfBlok, inhoud.size() - klaar);
        fout = SchrijfAlles(fd, inhoud.substr(klaar, deel), static_cast<off_t>(klaar));
        if (klaar == 0 && NaEersteNieuweBlok != nullptr) {
            NaEersteNieuweBlok(kopieNaam);
        }
        klaar += deel;
    }
    if (!fout && ::ftruncate(fd, nieuweLengte) != 0) {
        fout = Fout(errno);
    }
    if (!fout && ::fsync(fd) != 0) {
        fout = Fout(errno);
    }
    if (fout) {
        // The room for the old bytes is still taken: putting them back needs no new space.
        off_t terug = 0;
        SysteemFout herstel = KopieerInhoud(kopie, fd, oudeLengte, terug);
        if (!herstel && ::ftruncate(fd, oudeLengte) != 0) {
            herstel = Fout(errno);
        }
        if (!herstel && ::fsync(fd) != 0) {
            herstel = Fout(errno);
        }
        if (herstel) {
            // The backup is all that holds the old bytes now: it stays, and the user hears where.
            ::close(kopie);
            ::close(fd);
            fout.Tekst += "; de oude inhoud staat in \"" + kopieNaam + "\"";
            return fout;
        }
    }
    if (::close(fd) != 0 && !fout) {
        fout = Fout(errno);
    }
    ruimKopieOp();
    return fout;
}

}  // namespace verwantis
