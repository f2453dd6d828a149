// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file on POSIX systems: a new file renamed over the old one, or the old file
// rewritten in place with its room taken first and its bytes kept in a durable backup until the
// new ones are down.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "hulp/Fouten.h"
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

// A folder held open for lookups only, so that what is looked at and what is written are in
// the same folder whatever is renamed on the way meanwhile.
class Map {
  public:
    Map() = default;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
    ~Map() { Sluit(); }

    int Fd() const { return fd_; }
    std::string Naam;  // the folder's path with its separator, or empty for the working folder

    // Opens the folder part of a path in which no part is a link (as BekijkSchrijfDoel gives
    // it): a link that has taken a part's place since is not followed but refused.
    SysteemFout Open(const std::string& map) {
        Sluit();
        Naam = map;
        fd_ = ::open(!map.empty() && map.front() == '/' ? "/" : ".",
                     O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            return Fout(errno);
        }
        std::size_t begin = 0;
        while (begin < map.size()) {
            std::size_t eind = map.find('/', begin);
            if (eind == std::string::npos) {
                eind = map.size();
            }
            if (eind > begin) {
                const std::string deel = map.substr(begin, eind - begin);
                const int volgende =
                    ::openat(fd_, deel.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (volgende < 0) {
                    return Fout(errno);
                }
                ::close(fd_);
                fd_ = volgende;
            }
            begin = eind + 1;
        }
        return {};
    }

    // Makes the folder's new or removed entries durable; a failure here loses nothing written.
    void Sync() const {
        const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

  private:
    void Sluit() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    int fd_ = -1;
};

// The parts of a path between its separators, "." and empty ones left out.
void VoegDelenToe(std::string_view pad, std::vector<std::string>& delen) {
    std::vector<std::string> nieuw;
    std::size_t begin = 0;
    while (begin <= pad.size()) {
        std::size_t eind = pad.find('/', begin);
        if (eind == std::string_view::npos) {
            eind = pad.size();
        }
        const std::string_view deel = pad.substr(begin, eind - begin);
        if (!deel.empty() && deel != ".") {
            nieuw.emplace_back(deel);
        }
        begin = eind + 1;
    }
    // `delen` is a stack: its last element is the next part.
    delen.insert(delen.end(), nieuw.rbegin(), nieuw.rend());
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

// Copies up to `lengte` bytes from the start of `van` to the start of `naar` through `blok`
// (KopieBlok bytes, taken beforehand so that putting old bytes back needs no new memory);
// `gekopieerd` tells how many there were (fewer when the file is shorter).
SysteemFout KopieerInhoud(int van, int naar, off_t lengte, off_t& gekopieerd, char* blok) {
    gekopieerd = 0;
    while (gekopieerd < lengte) {
        const auto deel = static_cast<std::size_t>(
            std::min<off_t>(static_cast<off_t>(KopieBlok), lengte - gekopieerd));
        const ssize_t n = ::pread(van, blok, deel, gekopieerd);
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
                naar, std::string_view(blok, static_cast<std::size_t>(n)), gekopieerd)) {
            return fout;
        }
        gekopieerd += n;
    }
    return {};
}

// The backup's place when the file's own folder takes no new file: the user's state folder,
// which survives a restart (a temporary folder may be emptied at boot) and belongs to the user
// alone. `map` names it, with its separator, also when it cannot be had.
SysteemFout StatusMap(std::string& map) {
    std::string basis;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/') {
        basis = xdg;
    } else {
        const char* thuis = std::getenv("HOME");
        if (thuis == nullptr || thuis[0] != '/') {
            const passwd* gebruiker = ::getpwuid(geteuid());
            thuis = gebruiker != nullptr ? gebruiker->pw_dir : nullptr;
        }
        if (thuis == nullptr || thuis[0] != '/') {
            map = "~/.local/state/verwantis/";
            return Fout(ENOENT);
        }
        basis = std::string(thuis) + "/.local/state";
    }
    map = basis + "/verwantis/";
    // Each missing folder on the way is made for the user alone; the last one must then be a
    // folder of the user's own that no one else may write to, reached through no link that the
    // link rule refuses.
    std::vector<std::string> maken;
    if (basis.size() > 13 && basis.ends_with("/.local/state")) {
        maken.push_back(basis.substr(0, basis.size() - 6));
    }
    maken.push_back(basis);
    maken.push_back(basis + "/verwantis");
    for (const std::string& deel : maken) {
        if (::mkdir(deel.c_str(), 0700) != 0 && errno != EEXIST) {
            return Fout(errno);
        }
    }
    SchrijfDoel doel;
    if (const SysteemFout fout = BekijkSchrijfDoel(maken.back(), doel)) {
        return fout;
    }
    struct stat st {};
    if (::lstat(doel.Pad.c_str(), &st) != 0) {
        return Fout(errno);
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return {EACCES, "de map is niet alleen van deze gebruiker"};
    }
    map = doel.Pad + "/";
    return {};
}

// Creates the backup file of `naam` in the folder `map`: beside it, or in the user's state
// folder when its folder takes no new file. Only the user may read it: it holds what the file
// held. Its name is the file's name, cut short where needed to fit the folder's limit, and a
// random part.
SysteemFout MaakReservekopie(const Map& map, const std::string& naam, int& fd,
                             std::string& kopieNaam) {
    for (const bool inStatusMap : {false, true}) {
        std::string mapNaam = map.Naam;
        Map elders;
        const Map* plek = &map;
        SysteemFout fout;
        if (inStatusMap) {
            if (!(fout = StatusMap(mapNaam))) {
                fout = elders.Open(mapNaam);
            }
            plek = &elders;
        }
        int code = 0;
        if (!fout) {
            const long maxNaam = ::fpathconf(plek->Fd(), _PC_NAME_MAX);
            const std::size_t grens = maxNaam > 0 ? static_cast<std::size_t>(maxNaam) : NAME_MAX;
            for (int poging = 0; poging < 100; ++poging) {
                const std::string bestand = ReservekopieNaam(naam, grens);
                fd = ::openat(plek->Fd(), bestand.c_str(),
                              O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
                if (fd >= 0) {
                    try {
                        kopieNaam = mapNaam + bestand;
                    } catch (...) {
                        ::unlinkat(plek->Fd(), bestand.c_str(), 0);
                        ::close(fd);
                        fd = -1;
                        throw;
                    }
                    return {};
                }
                code = errno;
                if (code != EEXIST) {
                    break;
                }
            }
            fout = Fout(code);
        }
        if (inStatusMap) {
            // The user hears where the old bytes would have been kept.
            return {fout.Code,
                    "de map neemt geen nieuw bestand aan en de reservekopie kan niet in \"" +
                        ZichtbaarHeel(mapNaam) + "\": " + fout.Tekst};
        }
        if (code != EACCES && code != EPERM && code != EROFS) {
            return fout;
        }
    }
    return Fout(EACCES);
}

}  // namespace

SysteemFout BekijkSchrijfDoel(const std::string& pad, SchrijfDoel& doel) {
    // One part at a time, from the root or the working folder, each looked up in the folder
    // the parts before it reached: a link anywhere on the way is seen, and followed only where
    // the rule lets it be.
    std::vector<std::string> delen;
    VoegDelenToe(pad, delen);
    const bool eindigtInMap = !pad.empty() && pad.back() == '/';
    std::string gedaan = !pad.empty() && pad.front() == '/' ? "/" : "";
    Map map;
    if (const SysteemFout fout = map.Open(gedaan)) {
        return fout;
    }
    int koppelingen = 0;
    while (!delen.empty()) {
        const std::string deel = std::move(delen.back());
        delen.pop_back();
        const bool laatste = delen.empty();
        struct stat st {};
        if (::fstatat(map.Fd(), deel.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return Fout(errno);
            }
            // Also the end of a dangling link: writing creates the file it names. A missing
            // folder on the way is for the writing to find.
            doel = SchrijfDoel{};
            doel.Soort = SchrijfDoel::Soort::Nieuw;
            doel.Pad = gedaan + deel;
            for (auto rest = delen.rbegin(); rest != delen.rend(); ++rest) {
                doel.Pad += '/';
                doel.Pad += *rest;
            }
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            if (++koppelingen > MaxKoppelingen) {
                return Fout(ELOOP);
            }
            // A link planted in a shared folder such as /tmp by someone else could point
            // anywhere the user may write; the system's own protected-links rule, always, and
            // for every part of the path, not only its last.
            struct stat m {};
            if (::fstat(map.Fd(), &m) != 0) {
                return Fout(errno);
            }
            if ((m.st_mode & S_ISVTX) != 0 && (m.st_mode & S_IWOTH) != 0 &&
                st.st_uid != geteuid() && st.st_uid != m.st_uid) {
                return {EACCES, "\"" + Zichtbaar(gedaan + deel) +
                                    "\" is een koppeling van een andere gebruiker in een "
                                    "gedeelde map met plakbit en wordt niet gevolgd"};
            }
            char naar[PATH_MAX];
            const ssize_t n = ::readlinkat(map.Fd(), deel.c_str(), naar, sizeof naar);
            if (n <= 0) {
                return Fout(n < 0 ? errno : ENOENT);
            }
            const std::string_view doelNaam(naar, static_cast<std::size_t>(n));
            if (doelNaam.front() == '/') {
                gedaan.assign(1, '/');
                if (const SysteemFout fout = map.Open(gedaan)) {
                    return fout;
                }
            }
            VoegDelenToe(doelNaam, delen);
            if (delen.empty()) {
                // A link to "/": the root itself.
                delen.emplace_back(".");
            }
            continue;
        }
        if (!laatste) {
            if (!S_ISDIR(st.st_mode)) {
                return Fout(ENOTDIR);
            }
            gedaan += deel;
            gedaan += '/';
            if (const SysteemFout fout = map.Open(gedaan)) {
                return fout;
            }
            continue;
        }
        doel = SchrijfDoel{};
        doel.Pad = gedaan + deel;
        if (S_ISDIR(st.st_mode)) {
            doel.Soort = SchrijfDoel::Soort::Map;
        } else if (eindigtInMap) {
            return Fout(ENOTDIR);
        } else if (!S_ISREG(st.st_mode)) {
            doel.Soort = SchrijfDoel::Soort::Bijzonder;
        } else {
            doel.Soort = SchrijfDoel::Soort::Gewoon;
            if (::faccessat(map.Fd(), deel.c_str(), W_OK, 0) != 0) {
                doel.Schrijfbaar = Fout(errno);
            }
            const std::string mapNaam = gedaan.empty() ? std::string(".") : gedaan;
            doel.VervangenBehoudtIdentiteit =
                st.st_nlink == 1 && NieuwBestandKrijgtZelfdeEigenaar(st, mapNaam) &&
                !HeeftUitgebreideKenmerken(doel.Pad) && ::access(mapNaam.c_str(), W_OK | X_OK) == 0;
        }
        return {};
    }
    // Nothing but separators and ".": the root or the working folder.
    doel = SchrijfDoel{};
    doel.Soort = SchrijfDoel::Soort::Map;
    doel.Pad = gedaan.empty() ? std::string(".") : gedaan;
    return {};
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
    Map map;
    if (const SysteemFout fout = map.Open(MapVanPad(pad))) {
        return fout;
    }
    const std::string naam = NaamVanPad(pad);
    std::string tijdelijk;
    int fd = -1;
    for (int poging = 0; poging < 100 && fd < 0; ++poging) {
        tijdelijk = ".verwantis-" + WillekeurigeNaam() + ".tmp";
        fd = ::openat(map.Fd(), tijdelijk.c_str(),
                      O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        mapWeigert = errno == EACCES || errno == EPERM;
        return Fout(errno);
    }
    SysteemFout fout;
    bool open = true;
    try {
        // The replacement keeps the access rights of the file it replaces.
        struct stat oud {};
        if (::fstatat(map.Fd(), naam.c_str(), &oud, AT_SYMLINK_NOFOLLOW) == 0 &&
            ::fchmod(fd, oud.st_mode & 07777) != 0) {
            fout = Fout(errno);
        }
        if (!fout) {
            fout = SchrijfAlles(fd, inhoud, 0);
            if (NaEersteNieuweBlok != nullptr) {
                NaEersteNieuweBlok(tijdelijk);
            }
        }
        if (!fout && ::fsync(fd) != 0) {
            fout = Fout(errno);
        }
        open = false;
        if (::close(fd) != 0 && !fout) {
            fout = Fout(errno);
        }
        if (!fout && ::renameat(map.Fd(), tijdelijk.c_str(), map.Fd(), naam.c_str()) != 0) {
            fout = Fout(errno);
        }
    } catch (...) {
        // No memory left for the words of an error: the new file goes all the same, and the
        // old one was never touched.
        if (open) {
            ::close(fd);
        }
        ::unlinkat(map.Fd(), tijdelijk.c_str(), 0);
        throw;
    }
    if (fout) {
        ::unlinkat(map.Fd(), tijdelijk.c_str(), 0);
        return fout;
    }
    map.Sync();
    return {};
}

SysteemFout SchrijfOpDezelfdePlaats(const std::string& pad, std::string_view inhoud) {
    // No link is followed and no pipe waited on: the name was looked at already, and whatever
    // has taken its place since is not written.
    Map map;
    if (const SysteemFout fout = map.Open(MapVanPad(pad))) {
        return fout;
    }
    const std::string naam = NaamVanPad(pad);
    const int fd = ::openat(map.Fd(), naam.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

    // The old bytes are made durable elsewhere before the first of them is touched. The memory
    // that copies them back is taken now: a failure later may be memory running out.
    std::unique_ptr<char[]> blok;
    try {
        blok.reset(new char[KopieBlok]);
    } catch (...) {
        ::close(fd);
        throw;
    }
    int kopie = -1;
    std::string kopieNaam;
    SysteemFout fout;
    try {
        fout = MaakReservekopie(map, naam, kopie, kopieNaam);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (fout) {
        ::close(fd);
        return fout;
    }
    // The backup's folder and name, by the name it was made under (its own folder, or the state
    // folder); until they are known, the backup goes by that name.
    std::string kopieMap;
    std::string kopieBestand;
    const auto ruimKopieOp = [&] {
        ::close(kopie);
        if (kopieBestand.empty()) {
            ::unlink(kopieNaam.c_str());
            return;
        }
        Map m;
        if (!m.Open(kopieMap)) {
            ::unlinkat(m.Fd(), kopieBestand.c_str(), 0);
            m.Sync();
        }
    };
    // Until the first new byte is written, a failure that throws leaves the file as it was.
    const auto ongemoeid = [&] {
        ::close(fd);
        try {
            ruimKopieOp();
        } catch (...) {
            // The backup stays beside the file: it holds nothing the file does not.
        }
    };
    off_t oudeLengte = 0;
    try {
        kopieMap = MapVanPad(kopieNaam);
        kopieBestand = NaamVanPad(kopieNaam);
        fout = KopieerInhoud(fd, kopie, st.st_size, oudeLengte, blok.get());
        if (!fout && ::fsync(kopie) != 0) {
            fout = Fout(errno);
        }
        if (fout) {
            ruimKopieOp();
            ::close(fd);
            return fout;
        }
        Map m;
        if (!m.Open(kopieMap)) {
            m.Sync();
        }
    } catch (...) {
        ongemoeid();
        throw;
    }

    const auto nieuweLengte = static_cast<off_t>(inhoud.size());
    if (nieuweLengte > 0) {
        // Taking the room first is what makes a full disk harmless: nothing old is touched yet.
        if (const int code = ::posix_fallocate(fd, 0, nieuweLengte); code != 0) {
            // A partial allocation may have grown the file past its old end; only that goes.
            if (::fstat(fd, &st) == 0 && st.st_size != oudeLengte) {
                [[maybe_unused]] const int r = ::ftruncate(fd, oudeLengte);
            }
            try {
                fout = Fout(code);
            } catch (...) {
                ongemoeid();
                throw;
            }
            ongemoeid();
            return fout;
        }
    }
    // A failure while the new bytes go down, reported or thrown (memory for the words of an
    // error, or anything a caller's hook throws), puts the old bytes back before it goes on.
    std::exception_ptr geworpen;
    try {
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
    } catch (...) {
        geworpen = std::current_exception();
    }
    if (fout || geworpen) {
        // The room for the old bytes is still taken: putting them back needs no new space, and
        // no new memory unless a step fails and its error is worded.
        bool hersteld = false;
        SysteemFout herstel;
        try {
            off_t terug = 0;
            herstel = KopieerInhoud(kopie, fd, oudeLengte, terug, blok.get());
            if (!herstel && ::ftruncate(fd, oudeLengte) != 0) {
                herstel = Fout(errno);
            }
            if (!herstel && ::fsync(fd) != 0) {
                herstel = Fout(errno);
            }
            hersteld = !herstel;
        } catch (...) {
            hersteld = false;
        }
        if (!hersteld) {
            // The backup is all that holds the old bytes now: it stays, and the user hears where.
            ::close(kopie);
            ::close(fd);
            if (geworpen) {
                std::rethrow_exception(geworpen);
            }
            fout.Tekst += "; de oude inhoud staat in \"" + ZichtbaarHeel(kopieNaam) + "\"";
            return fout;
        }
        if (geworpen) {
            ongemoeid();
            std::rethrow_exception(geworpen);
        }
    }
    const int gesloten = ::close(fd);
    const int sluitFout = errno;
    ruimKopieOp();
    if (gesloten != 0 && !fout) {
        fout = Fout(sluitFout);
    }
    return fout;
}

}  // namespace verwantis
