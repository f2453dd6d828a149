// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the report onto every kind of target a user, careless or hostile, may name: special
// files, links, files of others, folders that refuse, full disks and the GEDCOM file being read.
// Each row compares the whole folder before and after: the written file's bytes, and every
// entry's kind, owner, group, mode and link count; nothing may be left beside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>

#include "hulp/Fouten.h"
#include "platform/VeiligSchrijven.h"
#include "search/Opslaan.h"
#include "testhulp/TestHulp.h"
#include "testhulp/ZonderRechten.h"

#ifndef _WIN32
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace verwantis {
namespace {

namespace fs = std::filesystem;

// Fails on the second progress text, halfway through the lines.
class FalendeStatus : public StatusBalk {
  public:
    // The match is on the exact text. With the two lines of `KortVerslag` the throw comes at the
    // last one, and it is a plain runtime_error, so `SlaOp` checks its reason but asks for no path
    // in it. Another wording of the progress text would let the save succeed and the row fail.
    void ToonBericht(std::string_view tekst) override {
        if (tekst == "geschreven regels : 2") {
            throw std::runtime_error("onderbroken");
        }
    }
    void ToonTijd(std::string_view) override {}
};

// 42 bytes, the default content that `Schrijf` puts in a file. It must stay under the 1000 bytes
// of `KleineBestanden`, so that putting it back still fits within the limit.
const std::string EerderVerslag = "Jansen, Jan\r\nchild of Berg, Piet van den\r\n";
const std::vector<std::string> KortVerslag = {"een", "twee"};
// 200 lines of 100 characters, each followed by CR LF in the file, give 200 * 102 = 20400 bytes:
// well past the limit of 1000 bytes that `KleineBestanden` sets.
const std::vector<std::string> LangVerslag(200, std::string(100, 'r'));

// One folder entry as the save may have changed it.
struct Item {
    fs::file_type Soort = fs::file_type::none;
    std::string Inhoud;  // a regular file's bytes, a link's target
    // Stays 0 for anything but a regular file, so a folder's own link count is not compared.
    std::uintmax_t Koppelingen = 0;
    unsigned Modus = 0;
    // -1 stands for "not known": it stays where lstat fails and on Windows, where both snapshots
    // then hold the same value.
    long Eigenaar = -1, Groep = -1;
    // Compares every field, which lets two whole snapshots be compared with one map equality.
    // Times and inode numbers are not fields, so a replacement by a new file may pass as long as
    // the rest is equal.
    bool operator==(const Item&) const = default;
};

// googletest prints the entries of a failed comparison through this. The content is cut to 40
// bytes while its full size is shown, and the mode is in octal; std::dec must follow, or the owner
// and group would be printed in octal too.
std::ostream& operator<<(std::ostream& uit, const Item& i) {
    return uit << "{soort " << static_cast<int>(i.Soort) << ", " << i.Inhoud.size()
               << " bytes/doel '" << i.Inhoud.substr(0, 40) << "', koppelingen " << i.Koppelingen
               << ", modus " << std::oct << i.Modus << std::dec << ", eigenaar " << i.Eigenaar
               << ":" << i.Groep << "}";
}

using Opname = std::map<std::string, Item>;

// Every entry below `map`, links not followed.
void NeemOp(const fs::path& map, const fs::path& top, Opname& opname) {
    // The iterator gives the entries in no fixed order; the map sorts them by name, so two
    // snapshots of the same folder are equal.
    for (const auto& ingang : fs::directory_iterator(map)) {
        const fs::path pad = ingang.path();
        Item item;
        // The status of the entry itself, not of what a link points to: a dangling link or a loop
        // of links can be recorded without an error.
        const auto status = fs::symlink_status(pad);
        item.Soort = status.type();
        // The mask also covers the set-user, set-group and sticky bits, so losing one of those
        // shows up as a difference.
        item.Modus = static_cast<unsigned>(status.permissions() & fs::perms::mask);
        // Only regular files are read. Opening a FIFO to read would wait for a writer and hang the
        // test, so FIFOs and devices are recorded by kind, mode and owner alone.
        if (item.Soort == fs::file_type::regular) {
            item.Inhoud = test::LeesBestand(pad.string());
            item.Koppelingen = fs::hard_link_count(pad);
        } else if (item.Soort == fs::file_type::symlink) {
            // The target as the link spells it, so a link that was replaced by a file, or made to
            // point elsewhere, differs from the earlier snapshot.
            item.Inhoud = fs::read_symlink(pad).string();
        } else if (item.Soort == fs::file_type::directory) {
            NeemOp(pad, top, opname);
        }
#ifndef _WIN32
        struct stat st {};
        // lstat gives the owner of the link itself; stat would give that of its target, and fail
        // on a dangling link.
        if (lstat(pad.c_str(), &st) == 0) {
            item.Eigenaar = static_cast<long>(st.st_uid);
            item.Groep = static_cast<long>(st.st_gid);
        }
#endif
        // Keys are relative to the top folder with forward slashes, such as "schijf/ook.txt". The
        // rows spell their names in the same way, so these can be looked up directly.
        opname[pad.lexically_relative(top).generic_string()] = item;
    }
}

Opname NeemOp(const fs::path& map) {
    Opname opname;
    NeemOp(map, map, opname);
    return opname;
}

// Saves and gives what went wrong against the expectation: a failure whose text holds
// `verwachteFout`, or success when that is empty.
std::string SlaOp(const std::string& pad, const std::vector<std::string>& regels,
                  StatusBalk& status, const std::string& gedcom, const std::string& verwachteFout) {
    // The outcome is returned as text, with an empty string for "as expected", because the save
    // may run through `ZonderBeheerRechten`, which hands text back to the test. The expectation is
    // made there, not here.
    try {
        SchrijfVerslag(pad, regels, status, gedcom);
    } catch (const BestandsFout& fout) {
        if (verwachteFout.empty()) {
            return std::string("unexpected failure: ") + fout.what();
        }
        // An error about a file must hold both the expected reason and the path as it was given to
        // the save, also when the trouble lies behind a link.
        if (std::string(fout.what()).find(verwachteFout) == std::string::npos ||
            std::string(fout.what()).find(pad) == std::string::npos) {
            return std::string("unexpected reason or name: ") + fout.what();
        }
        return "";
    } catch (const std::exception& fout) {
        if (verwachteFout.empty()) {
            return std::string("unexpected failure: ") + fout.what();
        }
        // Other exceptions, such as the one from `FalendeStatus`, know no path, so only the reason
        // is looked for.
        if (std::string(fout.what()).find(verwachteFout) == std::string::npos) {
            return std::string("unexpected reason: ") + fout.what();
        }
        return "";
    }
    // Reached only when nothing was thrown, which is right just for the rows without an expected
    // error.
    return verwachteFout.empty() ? "" : "the save reported success";
}

#ifndef _WIN32
// A small tmpfs of its own, mounted for the test and unmounted whatever happens.
class KleinBestandssysteem {
  public:
    explicit KleinBestandssysteem(const fs::path& punt) : punt_(punt) {
        fs::create_directory(punt_);
        // The size of 64k is what `VulOp` can fill quickly. Mounting needs privileges; when it is
        // refused the object stays usable, and `Aangekoppeld` and `Reden` let the caller skip the
        // row.
        if (mount("verwantis-test", punt_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=64k,mode=0755") == 0) {
            aangekoppeld_ = true;
        } else {
            reden_ = std::strerror(errno);
        }
    }
    ~KleinBestandssysteem() {
        if (aangekoppeld_) {
            // Detaching takes the mount out of the folder tree at once, even if something in it is
            // still open, so the temporary folder around it can be removed.
            umount2(punt_.c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same place a second time, and by then another mount might be the
    // one that is hit.
    KleinBestandssysteem(const KleinBestandssysteem&) = delete;
    KleinBestandssysteem& operator=(const KleinBestandssysteem&) = delete;

    bool Aangekoppeld() const { return aangekoppeld_; }
    const std::string& Reden() const { return reden_; }

  private:
    fs::path punt_;
    bool aangekoppeld_ = false;
    std::string reden_;
};

// Fills what is left, so a new report finds no room at all.
void VulOp(const fs::path& map) {
    std::ofstream vuller(map / "vol", std::ios::binary);
    const std::string blok(4096, 'v');
    // At most 64 * 4096 bytes = 256 KiB are offered, four times the size of the tmpfs, so the loop
    // ends by a failed write and not by its count. The bound keeps a larger file system from being
    // filled without end.
    for (int i = 0; i < 64 && vuller; ++i) {
        vuller.write(blok.data(), static_cast<std::streamsize>(blok.size()));
        // Without the flush a block could wait in the stream's buffer, and the failure would only
        // come at closing, where the loop no longer sees it.
        vuller.flush();
    }
}

// Lets the file size limit make the writes fail the way a full disk does.
class KleineBestanden {
  public:
    KleineBestanden() {
        getrlimit(RLIMIT_FSIZE, &oud_);
        // By default SIGXFSZ ends the process. It must be ignored before the limit goes down, so
        // that a write past the limit fails with EFBIG instead.
        signaal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit klein = oud_;
        // Only the soft limit is lowered. The hard limit keeps its value, so the destructor can
        // raise the soft one again without privileges.
        klein.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &klein);
    }
    ~KleineBestanden() {
        // The limit goes back before the signal's handling does, so there is no moment in which a
        // large write could kill the test.
        setrlimit(RLIMIT_FSIZE, &oud_);
        signal(SIGXFSZ, signaal_);
    }
    KleineBestanden(const KleineBestanden&) = delete;
    KleineBestanden& operator=(const KleineBestanden&) = delete;

  private:
    rlimit oud_{};
    sighandler_t signaal_{};
};
#endif

// These three are looked for literally in the error text; a new wording there must be made here as
// well.
const std::string GeenGewoonBestand = "dat is geen gewoon bestand.";
const std::string IsMap = "dat is een map.";
const std::string IsGedcom = "dat is het geopende GedCombestand.";

// What a row builds in its folder, and what it must find afterwards.
struct Opzet {
    // `geschreven`: names that must hold the new report afterwards, their other properties
    // unchanged; `aangemaakt`: names the save must create with it. Neither: nothing changes.
    explicit Opzet(std::string doel, std::string gedcom = {},
                   std::vector<std::string> geschreven = {},
                   std::vector<std::string> aangemaakt = {}, std::string overslaan = {})
        : Doel(std::move(doel)),
          Gedcom(std::move(gedcom)),
          Geschreven(std::move(geschreven)),
          Aangemaakt(std::move(aangemaakt)),
          Overslaan(std::move(overslaan)) {}

    std::string Doel;    // the name saved to, in the folder
    std::string Gedcom;  // the GEDCOM file being read, in the folder; empty: none
    // The files that really hold the bytes, never a link to them: a save through "koppeling.txt"
    // lists "echt.txt". Each name must exist before the save.
    std::vector<std::string> Geschreven;
    // These may not exist before the save. Content and a link count of 1 are checked; owner and
    // mode are taken as they come.
    std::vector<std::string> Aangemaakt;
    std::string Overslaan;  // set when this system cannot build the row, with the reason
};

struct Geval {
    // `StatusFaalt` saves with the throwing progress sink, `KleinLimiet` puts the size limit
    // around the save alone, and `VolleSchijf` mounts a small tmpfs on "schijf" before the row
    // builds its files.
    enum Wijze { Gewoon, StatusFaalt, KleinLimiet, VolleSchijf };
    Geval(const char* naam, std::function<Opzet(const fs::path&)> maak,
          std::string verwachteFout = {}, bool zonderRechten = false, Wijze wijze = Gewoon,
          const std::vector<std::string>* regels = &KortVerslag)
        : Naam(naam),
          Maak(std::move(maak)),
          VerwachteFout(std::move(verwachteFout)),
          ZonderRechten(zonderRechten),
          Manier(wijze),
          Regels(regels) {}

    const char* Naam;
    // Builds the row's files and runs with the rights of the test itself, also when the save that
    // follows runs as an unprivileged user.
    std::function<Opzet(const fs::path&)> Maak;
    std::string VerwachteFout;  // part of the error text; empty: the save succeeds
    bool ZonderRechten;         // saved as an unprivileged user
    Wijze Manier;
    // Only a pointer is kept, so it must point to lines that outlive the table, as the two
    // constants above do.
    const std::vector<std::string>* Regels;
};

void Schrijf(const fs::path& pad, const std::string& inhoud = EerderVerslag) {
    test::SchrijfBestand(pad.string(), inhoud);
}

#ifndef _WIN32
// An empty result means the file was made. The rows pass the result straight on as `Overslaan`, so
// a system that refuses mknod or mkfifo skips the row with the reason instead of failing it.
std::string MaakSpeciaal(const fs::path& pad, bool apparaat) {
    const int r =
        apparaat ? mknod(pad.c_str(), S_IFCHR | 0666, makedev(1, 3)) : mkfifo(pad.c_str(), 0666);
    return r == 0 ? "" : std::string(apparaat ? "mknod: " : "mkfifo: ") + std::strerror(errno);
}

bool IsRoot() {
    return geteuid() == 0;
}
#endif

#ifndef _WIN32
// A folder only root may write, holding a file, and a link to that folder that user `eigenaar`
// planted in a sticky folder everyone may write to; the save goes through the link.
Opzet GeplanteMapKoppeling(const fs::path& m, const std::string& naar, uid_t eigenaar,
                           bool voorIedereen = false) {
    // Lchown to another user works only for root. The empty target name is harmless, because the
    // loop looks at `Overslaan` before it uses any other field.
    if (!IsRoot()) {
        return Opzet("", "", {}, {}, "needs root to give a link to another user");
    }
    // With `voorIedereen` the mode bits would let an ordinary user reach and write the file behind
    // the link. A refusal can then only come from the rule about links and not from missing
    // rights.
    if (voorIedereen) {
        fs::permissions(m, fs::perms::all);
    }
    fs::create_directory(m / "geheim");
    Schrijf(m / "geheim/verslag.txt", "alleen voor root");
    fs::permissions(m / "geheim/verslag.txt",
                    voorIedereen ? fs::perms::all : fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(m / "gedeeld");
    fs::permissions(m / "gedeeld", fs::perms::all | fs::perms::sticky_bit);
    // A relative target counts from the folder that holds the link: "../geheim" in "gedeeld" leads
    // to "geheim" in the row's own folder.
    fs::create_directory_symlink(naar, m / "gedeeld/boos");
    // lchown changes the owner of the link itself; chown would follow it and give the folder
    // "geheim" away instead.
    if (lchown((m / "gedeeld/boos").c_str(), eigenaar, eigenaar) != 0) {
        return Opzet("", "", {}, {}, std::string("lchown: ") + std::strerror(errno));
    }
    // No file is listed as written or made, so the old text in "geheim/verslag.txt" must still be
    // there, unchanged, after the refused save.
    return Opzet("gedeeld/boos/verslag.txt");
}
#endif

// Each row builds its files, is recorded, saved to, and recorded again. The first snapshot is then
// changed into what the row should give and compared with the second as a whole. A row this system
// cannot build prints a line and is passed over, since GTEST_SKIP would end the whole test.
TEST(OpslaanOnderFouten, EveryTargetKeepsItsFilesOrGetsTheWholeReport) {
    const Geval gevallen[] = {
        {"new file", [](const fs::path&) { return Opzet("verslag.txt", "", {}, {"verslag.txt"}); }},
        {"plain file, replaced whole",
         [](const fs::path& m) {
             // 5000 old bytes against 11 new ones: if the end of the old content were left
             // standing, the comparison would show it.
             Schrijf(m / "verslag.txt", std::string(5000, 'x'));
             // Mode 0600 differs from what a new file commonly gets, so a replacement that does
             // not take over the mode is noticed.
             fs::permissions(m / "verslag.txt", fs::perms::owner_read | fs::perms::owner_write);
             return Opzet("verslag.txt", "", {"verslag.txt"});
         }},
        {"missing folder", [](const fs::path&) { return Opzet("weg/verslag.txt"); },
         std::strerror(ENOENT)},
        {"a folder of that name",
         [](const fs::path& m) {
             fs::create_directory(m / "verslag.txt");
             // With something inside, a save that emptied or replaced the folder would show in the
             // snapshot.
             Schrijf(m / "verslag.txt/binnen", "x");
             return Opzet("verslag.txt");
         },
         IsMap},
        {"interrupted halfway",
         [](const fs::path& m) {
             Schrijf(m / "verslag.txt");
             return Opzet("verslag.txt");
         },
         "onderbroken", false, Geval::StatusFaalt},
        {"the open GEDCOM by its own name",
         [](const fs::path& m) {
             Schrijf(m / "stamboom.txt", "0 HEAD\r\n0 TRLR\r\n");
             return Opzet("stamboom.txt", "stamboom.txt");
         },
         IsGedcom},
        {"hard-linked file: every name gets the report",
         [](const fs::path& m) {
             Schrijf(m / "verslag.txt");
             // Both names share one file. Renaming a new file over "verslag.txt" would leave the
             // old bytes under "ook.txt" and bring the link count from 2 to 1, so this row passes
             // only with a rewrite in place.
             fs::create_hard_link(m / "verslag.txt", m / "ook.txt");
             return Opzet("verslag.txt", "", {"verslag.txt", "ook.txt"});
         }},
        {"a name of 240 bytes with a second name: its backup's name is cut to fit",
         [](const fs::path& m) {
#ifdef _WIN32
             // The whole path would pass the 259 characters the ANSI functions take.
             return Opzet("", "", {}, {}, "a name this long needs a path beyond MAX_PATH");
#endif
             // 236 + 4 = 240 bytes. A backup's name adds ".verwantis-" (11) and ".bak" (4), which
             // already makes 255, the usual limit for one name, with nothing left for what stands
             // between them.
             const std::string lang = std::string(236, 'l') + ".txt";
             Schrijf(m / lang);
             fs::create_hard_link(m / lang, m / "ook.txt");
             return Opzet(lang, "", {lang, "ook.txt"});
         }},
        {"the open GEDCOM through a hard link",
         [](const fs::path& m) {
             Schrijf(m / "stamboom.ged", "0 HEAD\r\n0 TRLR\r\n");
             // The two names differ but the file is the same one, so comparing paths would not
             // find it; the identity of the file has to be compared.
             fs::create_hard_link(m / "stamboom.ged", m / "stamboom.txt");
             return Opzet("stamboom.txt", "stamboom.ged");
         },
         IsGedcom},
#ifdef _WIN32
        // Windows's device names are devices in every folder, whatever the extension.
        {"device name con.txt", [](const fs::path&) { return Opzet("con.txt"); },
         GeenGewoonBestand},
        {"device name Lpt9.verslag.txt", [](const fs::path&) { return Opzet("Lpt9.verslag.txt"); },
         GeenGewoonBestand},
#endif
#ifndef _WIN32
        {"link to a file: the file is written, the link stays",
         [](const fs::path& m) {
             Schrijf(m / "echt.txt", "oud");
             fs::permissions(m / "echt.txt", fs::perms::owner_read | fs::perms::owner_write);
             fs::create_symlink("echt.txt", m / "koppeling.txt");
             // Only "echt.txt" may change. "koppeling.txt" must still be a link with the same
             // target, and "echt.txt" must keep its mode 0600.
             return Opzet("koppeling.txt", "", {"echt.txt"});
         }},
        {"dangling link: the file it names is made",
         [](const fs::path& m) {
             fs::create_symlink("echt.txt", m / "koppeling.txt");
             return Opzet("koppeling.txt", "", {}, {"echt.txt"});
         }},
        {"link loop",
         [](const fs::path& m) {
             fs::create_symlink("b.txt", m / "a.txt");
             fs::create_symlink("a.txt", m / "b.txt");
             return Opzet("a.txt");
         },
         std::strerror(ELOOP)},
        {"FIFO",
         [](const fs::path& m) {
             // The FIFO is made while the arguments are evaluated. Opening it to write would
             // normally wait for a reader that never comes, so a save that does not look at the
             // kind of file first would hang here.
             return Opzet("x.txt", "", {}, {}, MaakSpeciaal(m / "x.txt", false));
         },
         GeenGewoonBestand},
        {"character device",
         [](const fs::path& m) {
             // On Linux device 1, 3 is the null device: writes to it succeed and the report would
             // be lost without an error.
             return Opzet("x.txt", "", {}, {}, MaakSpeciaal(m / "x.txt", true));
         },
         GeenGewoonBestand},
        {"link to a FIFO",
         [](const fs::path& m) {
             // The link dangles until `MaakSpeciaal` makes its target in the next statement;
             // making a link does not need the target.
             fs::create_symlink("fifo", m / "out.txt");
             return Opzet("out.txt", "", {}, {}, MaakSpeciaal(m / "fifo", false));
         },
         GeenGewoonBestand},
        {"link to a character device",
         [](const fs::path& m) {
             fs::create_symlink("null", m / "out.txt");
             return Opzet("out.txt", "", {}, {}, MaakSpeciaal(m / "null", true));
         },
         GeenGewoonBestand},
        {"the open GEDCOM through a link",
         [](const fs::path& m) {
             Schrijf(m / "stamboom.ged", "0 HEAD\r\n0 TRLR\r\n");
             fs::create_symlink("stamboom.ged", m / "stamboom.txt");
             return Opzet("stamboom.txt", "stamboom.ged");
         },
         IsGedcom},
        {"file size limit, new file beside",
         [](const fs::path& m) {
             Schrijf(m / "verslag.txt");
             // Nothing is listed as written, so the old 42 bytes must stand and the part of the
             // new file that did fit must be gone.
             return Opzet("verslag.txt");
         },
         std::strerror(EFBIG), false, Geval::KleinLimiet, &LangVerslag},
        {"file size limit, rewritten in place",
         [](const fs::path& m) {
             Schrijf(m / "verslag.txt");
             // The second name calls for a rewrite in place, where the old bytes have been partly
             // overwritten when the limit strikes and must be put back.
             fs::create_hard_link(m / "verslag.txt", m / "ook.txt");
             return Opzet("verslag.txt");
         },
         std::strerror(EFBIG), false, Geval::KleinLimiet, &LangVerslag},
        {"read-only file",
         [](const fs::path& m) {
             Schrijf(m / "verslag.txt");
             // Replacing a file by a rename asks for rights on the folder and not on the file, so
             // the file's own mode has to be respected separately. Root passes over mode bits,
             // which is why this is saved without privileges.
             fs::permissions(m / "verslag.txt", fs::perms::owner_read | fs::perms::group_read |
                                                    fs::perms::others_read);
             return Opzet("verslag.txt");
         },
         std::strerror(EACCES), true},
        {"read-only file in a read-only folder",
         [](const fs::path& m) {
             fs::create_directory(m / "map");
             Schrijf(m / "map/verslag.txt");
             fs::permissions(m / "map/verslag.txt", fs::perms::owner_read | fs::perms::group_read |
                                                        fs::perms::others_read);
             // 0777 without the write bits is 0555. This comes last, because after it a test that
             // does not run as root could make nothing more in the folder.
             fs::permissions(m / "map",
                             fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                fs::perms::others_write));
             return Opzet("map/verslag.txt");
         },
         std::strerror(EACCES), true},
        {"writable file in a read-only folder",
         [](const fs::path& m) {
             fs::create_directory(m / "map");
             Schrijf(m / "map/verslag.txt");
             // 0777 without the execute bits is 0666: everyone may write the file, but the folder
             // takes no new name. That leaves only the rewrite in place, with the backup in the
             // state folder, which lies outside the folder being compared.
             fs::permissions(m / "map/verslag.txt",
                             fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                fs::perms::others_exec));
             fs::permissions(m / "map",
                             fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                fs::perms::others_write));
             return Opzet("map/verslag.txt", "", {"map/verslag.txt"});
         },
         "", true},
        {"another user's file in a sticky shared folder",
         [](const fs::path& m) {
             if (!IsRoot()) {
                 return Opzet("", "", {}, {}, "needs root to give a file to another user");
             }
             fs::create_directory(m / "gedeeld");
             // In a sticky folder only the owner of a file, the owner of the folder or root may
             // rename over that file. An ordinary user can therefore only rewrite this one in
             // place, and its owner 4242 and group 4343 must survive that.
             fs::permissions(m / "gedeeld", fs::perms::all | fs::perms::sticky_bit);
             Schrijf(m / "gedeeld/verslag.txt");
             fs::permissions(m / "gedeeld/verslag.txt",
                             fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::group_write |
                                 fs::perms::others_read | fs::perms::others_write);
             if (chown((m / "gedeeld/verslag.txt").c_str(), 4242, 4343) != 0) {
                 return Opzet("", "", {}, {}, std::string("chown: ") + std::strerror(errno));
             }
             return Opzet("gedeeld/verslag.txt", "", {"gedeeld/verslag.txt"});
         },
         "", true},
        {"a link another user planted in a sticky shared folder",
         [](const fs::path& m) {
             if (!IsRoot()) {
                 return Opzet("", "", {}, {}, "needs root to give a link to another user");
             }
             Schrijf(m / "geheim.txt", "alleen voor root");
             // The save runs with the rights of root, for whom mode 0600 is no obstacle; so it is
             // the owner of the link that must stop it.
             fs::permissions(m / "geheim.txt", fs::perms::owner_read | fs::perms::owner_write);
             fs::create_directory(m / "gedeeld");
             fs::permissions(m / "gedeeld", fs::perms::all | fs::perms::sticky_bit);
             fs::create_symlink("../geheim.txt", m / "gedeeld/verslag.txt");
             if (lchown((m / "gedeeld/verslag.txt").c_str(), 4242, 4343) != 0) {
                 return Opzet("", "", {}, {}, std::string("lchown: ") + std::strerror(errno));
             }
             return Opzet("gedeeld/verslag.txt");
         },
         "wordt niet gevolgd"},
        {"the folder owner's link in a sticky shared folder is followed",
         [](const fs::path& m) {
             Schrijf(m / "echt.txt", "oud");
             fs::create_directory(m / "gedeeld");
             fs::permissions(m / "gedeeld", fs::perms::all | fs::perms::sticky_bit);
             // The test makes both the folder and the link, so they have the same owner, unlike
             // the row before this one.
             fs::create_symlink("../echt.txt", m / "gedeeld/verslag.txt");
             return Opzet("gedeeld/verslag.txt", "", {"echt.txt"});
         }},
        // The same rule for a link that stands for a folder on the way: the user's save
        // through a planted link to a folder only root may write would land there.
        {"a planted link as a folder part, relative",
         [](const fs::path& m) { return GeplanteMapKoppeling(m, "../geheim", 4242); },
         "wordt niet gevolgd"},
        {"a planted link as a folder part, absolute",
         [](const fs::path& m) { return GeplanteMapKoppeling(m, (m / "geheim").string(), 4242); },
         "wordt niet gevolgd"},
        {"a planted link as a folder part, saved as an ordinary user",
         [](const fs::path& m) { return GeplanteMapKoppeling(m, "../geheim", 4242, true); },
         "wordt niet gevolgd", true},
        {"the user's own link as a folder part in a sticky shared folder is followed",
         [](const fs::path& m) {
             fs::create_directory(m / "echt");
             Schrijf(m / "echt/verslag.txt", "oud");
             fs::create_directory(m / "gedeeld");
             fs::permissions(m / "gedeeld", fs::perms::all | fs::perms::sticky_bit);
             fs::create_directory_symlink(m / "echt", m / "gedeeld/eigen");
             return Opzet("gedeeld/eigen/verslag.txt", "", {"echt/verslag.txt"});
         }},
        {"the folder owner's link as a folder part is followed by an ordinary user",
         [](const fs::path& m) {
             if (!IsRoot()) {
                 return Opzet("", "", {}, {}, "needs root to own the folder and the link");
             }
             fs::permissions(m, fs::perms::all);
             fs::create_directory(m / "echt");
             // The save has to make a new file here as an unprivileged user, so the folder must be
             // open to everyone. The link and its folder belong to root, which is what allows the
             // link to be followed.
             fs::permissions(m / "echt", fs::perms::all);
             fs::create_directory(m / "gedeeld");
             fs::permissions(m / "gedeeld", fs::perms::all | fs::perms::sticky_bit);
             fs::create_directory_symlink("../echt", m / "gedeeld/van-root");
             // Listed as made and not as written: the file is new and belongs to the unprivileged
             // user, whose number the row does not know.
             return Opzet("gedeeld/van-root/verslag.txt", "", {}, {"echt/verslag.txt"});
         },
         "", true},
        {"another user's link as a folder part outside a sticky folder is followed",
         [](const fs::path& m) {
             if (!IsRoot()) {
                 return Opzet("", "", {}, {}, "needs root to give a link to another user");
             }
             fs::create_directory(m / "echt");
             // The same foreign link as in the refused rows, but its folder has no sticky bit and
             // is not opened to everyone, so the rule does not apply.
             fs::create_directory(m / "gewoon");
             fs::create_directory_symlink("../echt", m / "gewoon/ander");
             if (lchown((m / "gewoon/ander").c_str(), 4242, 4343) != 0) {
                 return Opzet("", "", {}, {}, std::string("lchown: ") + std::strerror(errno));
             }
             return Opzet("gewoon/ander/verslag.txt", "", {}, {"echt/verslag.txt"});
         }},
        {"full file system, new file beside",
         [](const fs::path& m) {
             // The tmpfs is already mounted on "schijf" at this point. The old report must be
             // written before `VulOp`, which leaves no room for it.
             Schrijf(m / "schijf/verslag.txt");
             VulOp(m / "schijf");
             return Opzet("schijf/verslag.txt");
         },
         std::strerror(ENOSPC), false, Geval::VolleSchijf, &LangVerslag},
        {"full file system, rewritten in place",
         [](const fs::path& m) {
             Schrijf(m / "schijf/verslag.txt");
             fs::create_hard_link(m / "schijf/verslag.txt", m / "schijf/ook.txt");
             VulOp(m / "schijf");
             return Opzet("schijf/verslag.txt");
         },
         std::strerror(ENOSPC), false, Geval::VolleSchijf, &LangVerslag},
#endif
    };
    // A backup that cannot go beside its file goes to the user's state folder: one of the
    // test's own, which every user may make their folder in.
    const test::TijdelijkeMap toestand;
#ifndef _WIN32
    fs::permissions(toestand.Pad(), fs::perms::all);
    setenv("XDG_STATE_HOME", toestand.Pad().c_str(), 1);
#endif
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.Naam);
        const test::TijdelijkeMap map;
#ifndef _WIN32
        // Declared after `map`, so it is destroyed first: the tmpfs is unmounted before the folder
        // around it is removed.
        std::optional<KleinBestandssysteem> schijf;
        if (g.Manier == Geval::VolleSchijf) {
            // Mounted before `Maak` runs, because a later mount would hide the files the row has
            // put in that folder.
            schijf.emplace(map.Pad() / "schijf");
            if (!schijf->Aangekoppeld()) {
                std::cout << "[  SKIPPED ] " << g.Naam
                          << ": cannot mount a small tmpfs here (needs root): " << schijf->Reden()
                          << "\n";
                continue;
            }
        }
#endif
        const Opzet opzet = g.Maak(map.Pad());
        if (!opzet.Overslaan.empty()) {
            std::cout << "[  SKIPPED ] " << g.Naam << ": " << opzet.Overslaan << "\n";
            continue;
        }
        const std::string doel = map / opzet.Doel;
        const std::string gedcom = opzet.Gedcom.empty() ? "" : map / opzet.Gedcom;
        const std::string verwachteFout = g.VerwachteFout;
        const auto regels = *g.Regels;
        // Taken after the row is built and before the save, so it also holds the links, the
        // special files and the filler "vol".
        Opname verwacht = NeemOp(map.Pad());

        // Everything the save needs is set up inside, so the same function can run here or through
        // `ZonderBeheerRechten`.
        const auto sla = [&]() -> std::string {
            test::StilleStatus geen;
            FalendeStatus falend;
            StatusBalk& status =
                g.Manier == Geval::StatusFaalt ? static_cast<StatusBalk&>(falend) : geen;
#ifndef _WIN32
            // Ends with the lambda. The limit holds for the whole process, so the snapshots and
            // the test's own output must fall outside it.
            std::optional<KleineBestanden> limiet;
            if (g.Manier == Geval::KleinLimiet) {
                limiet.emplace();
            }
#endif
            return SlaOp(doel, regels, status, gedcom, verwachteFout);
        };
        if (g.ZonderRechten) {
            const auto kind = test::ZonderBeheerRechten(sla);
            // `Tekst` has two meanings: the reason when the function did not run, and otherwise
            // the result of `SlaOp`.
            if (!kind.Gedraaid) {
                std::cout << "[  SKIPPED ] " << g.Naam << ": " << kind.Tekst << "\n";
                continue;
            }
            EXPECT_EQ(kind.Tekst, "");
        } else {
            EXPECT_EQ(sla(), "");
        }

        std::string nieuw;
        for (const auto& r : regels) {
            // Every line ends in CR LF, the last one too: "een" and "twee" become 5 + 6 = 11
            // bytes.
            nieuw += r + "\r\n";
        }
        for (const auto& naam : opzet.Geschreven) {
            // Only the bytes are replaced, so mode, owner, group and link count are still held
            // against the state before the save. at() throws on a name that was not there, where
            // [] would quietly add an entry.
            verwacht.at(naam).Inhoud = nieuw;
        }
        const Opname na = NeemOp(map.Pad());
        for (const auto& naam : opzet.Aangemaakt) {
            ASSERT_TRUE(na.count(naam)) << naam << " was not made";
            EXPECT_EQ(na.at(naam).Inhoud, nieuw) << naam;
            EXPECT_EQ(na.at(naam).Koppelingen, 1u) << naam;
            // Takes over the whole entry, now that its bytes and link count have been checked, so
            // the comparison below does not judge the owner and mode of a new file.
            verwacht[naam] = na.at(naam);
        }
        // Equality of the whole maps also catches a temporary file or backup left behind and a
        // file that vanished. In a row that expects an error nothing in `verwacht` was changed, so
        // everything must be as it was.
        EXPECT_EQ(na, verwacht);
    }
#ifndef _WIN32
    unsetenv("XDG_STATE_HOME");
#endif
}

#ifndef _WIN32
// A save that dies in the middle of rewriting a file in place (here a file with a second name,
// which only a rewrite in place keeps) leaves its old bytes in a durable backup: beside it, or
// in the user's own state folder, which a restart does not empty, when the file's folder takes
// no new file. The temporary folder is not used.
TEST(OpslaanOnderFouten, ADeathInTheMiddleOfARewriteLeavesTheOldBytesInABackup) {
    for (const bool mapAlleenLezen : {false, true}) {
        SCOPED_TRACE(mapAlleenLezen ? "read-only folder" : "writable folder");
        const test::TijdelijkeMap map;
        fs::permissions(map.Pad(), fs::perms::all);
        const fs::path doel = map.Pad() / "doel";
        const fs::path tijdelijk = map.Pad() / "tmp";
        const fs::path status = map.Pad() / "status";
        fs::create_directory(doel);
        for (const fs::path& m : {tijdelijk, status}) {
            fs::create_directory(m);
            fs::permissions(m, fs::perms::all);
        }
        std::string oud;
        for (int i = 0; i < 5000; ++i) {
            // 5000 * 42 = 210000 old bytes, against the 20400 of the new report.
            oud += EerderVerslag;
        }
        Schrijf(doel / "verslag.txt", oud);
        // Must come before the folder loses its write bits below, as a link is a new entry in it.
        fs::create_hard_link(doel / "verslag.txt", doel / "ook.txt");
        // The save runs as an unprivileged user who must be able to write the file itself; both
        // names share this mode.
        fs::permissions(doel / "verslag.txt", fs::perms::all);
        fs::permissions(doel, mapAlleenLezen ? fs::perms::all & ~(fs::perms::owner_write |
                                                                  fs::perms::group_write |
                                                                  fs::perms::others_write)
                                             : fs::perms::all);
        const auto kind = test::ZonderBeheerRechten([&]() -> std::string {
            setenv("TMPDIR", tijdelijk.c_str(), 1);
            // Must stand above the progress sink, which is also called `status` and hides the
            // folder's path from there on.
            setenv("XDG_STATE_HOME", status.c_str(), 1);
            // SIGKILL cannot be caught, so no destructor or handler gets to put the old bytes back
            // or remove the backup.
            NaEersteNieuweBlok = [](const std::string&) { raise(SIGKILL); };
            test::StilleStatus status;
            SchrijfVerslag((doel / "verslag.txt").string(), LangVerslag, status);
            // Only returned when the hook never ran; the check on `kind.Tekst` then fails and
            // shows this text.
            return "the save ended normally";
        });
        if (!kind.Gedraaid) {
            std::cout << "[  SKIPPED ] " << kind.Tekst << "\n";
            continue;
        }
        EXPECT_EQ(kind.Tekst.rfind("the child ended abnormally", 0), 0u) << kind.Tekst;
        // Removing entries needs write rights on their folder, so these are given back for the
        // clean-up of the temporary folder.
        fs::permissions(doel, fs::perms::all);
        std::vector<fs::path> kopieen;
        // The temporary folder is searched too, so that a backup wrongly put there is found and
        // fails the check on its place.
        for (const fs::path& plek : {doel, tijdelijk, status / "verwantis"}) {
            // "verwantis" is not made by this test, so in the pass with a writable folder it may
            // not exist, and iterating over it would throw.
            if (!fs::exists(plek)) {
                continue;
            }
            for (const auto& ingang : fs::directory_iterator(plek)) {
                if (ingang.path().filename().string().rfind("verslag.txt.verwantis-", 0) == 0) {
                    kopieen.push_back(ingang.path());
                }
            }
        }
        // An assertion that stops the test, since the lines below use the first element. More than
        // one copy is wrong as well.
        ASSERT_EQ(kopieen.size(), 1u);
        EXPECT_EQ(kopieen[0].parent_path(), mapAlleenLezen ? status / "verwantis" : doel);
        if (mapAlleenLezen) {
            // Mode 0700: the backup holds the content of the user's file, and the state folder
            // around it is open to everyone in this test.
            EXPECT_EQ(fs::status(status / "verwantis").permissions(), fs::perms::owner_all);
        }
        EXPECT_EQ(kopieen[0].extension(), ".bak");
        // Compared as a truth value, so a failure does not print two strings of 210000 bytes.
        EXPECT_TRUE(test::LeesBestand(kopieen[0].string()) == oud);
        // Shows that the process died after new bytes had reached the file; without this the
        // backup would prove nothing about a rewrite.
        EXPECT_NE(test::LeesBestand((doel / "verslag.txt").string()), oud);
    }
}
#endif

// A save that fails by an exception after the first new bytes are down (memory that runs out
// for the words of an error, here a hook that throws) puts the old bytes back before the
// exception goes on, and leaves nothing beside: the rewrite in place (a file with a second
// name) and the replacement by a new file alike.
TEST(OpslaanOnderFouten, AnExceptionInTheMiddleOfARewriteLeavesTheOldFileWhole) {
    for (const bool tweedeNaam : {true, false}) {
        SCOPED_TRACE(tweedeNaam ? "rewrite in place" : "new file");
        const test::TijdelijkeMap map;
        std::string oud;
        // 50000 * 42 = 2100000 old bytes, against 3145728 new ones below.
        for (int i = 0; i < 50000; ++i) {
            oud += EerderVerslag;
        }
        const fs::path verslag = map.Pad() / "verslag.txt";
        Schrijf(verslag, oud);
        // The second name is all that differs between the two passes: with it the file is
        // rewritten in place, without it a new file takes its place.
        if (tweedeNaam) {
            fs::create_hard_link(verslag, map.Pad() / "ook.txt");
        }
        const Opname voor = NeemOp(map.Pad());
        NaEersteNieuweBlok = [](const std::string&) { throw std::bad_alloc(); };
        const std::string nieuw(3 << 20, 'n');  // more than one block of new bytes
        // Called directly and not through `SchrijfVerslag`, so the test sees the exception just as
        // the writing function lets it go on.
        EXPECT_THROW(SchrijfBestandVeilig(verslag.string(), nieuw), std::bad_alloc);
        // The hook is shared by all saves in this process; left set, it would throw in the next
        // one. EXPECT_THROW does not leave the function when it fails, so this line is still
        // reached.
        NaEersteNieuweBlok = nullptr;
        EXPECT_EQ(NeemOp(map.Pad()), voor);
        EXPECT_TRUE(test::LeesBestand(verslag.string()) == oud);
    }
}

}  // namespace
}  // namespace verwantis
