// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user store on Linux: one SQLite database file holding the key tree and its values.
// Each operation is one short connection and at most one transaction, or a savepoint inside the
// transaction of its thread's Bundel, so that two copies of the program writing at the same
// moment wait for each other instead of losing a value. Another program holding the file for
// longer makes the operations give up after one short wait, not one wait each.
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <system_error>

#include "records/RegisterOpslag.h"

namespace verwantis::opslag {
namespace {

namespace fs = std::filesystem;

// Marks a database file as ours ("VwHK"); a file without it is never touched.
constexpr int OnzeApplicatieId = 0x5677484B;
// Long enough for another copy of the program to write its start-up records (milliseconds),
// short enough that a store held for good leaves the window appearing at once.
constexpr int WachtMilliseconden = 500;
constexpr int WachtStap = 10;

// Set when an operation gave up waiting for a lock: the next ones try once without waiting,
// until one gets through. A store held for minutes then costs one wait, not one per operation.
std::atomic<bool> bezetGezien{false};

int WachtOpSlot(void*, int keer) {
    if (bezetGezien.load()) {
        return 0;
    }
    if (keer * WachtStap >= WachtMilliseconden) {
        bezetGezien.store(true);
        return 0;
    }
    sqlite3_sleep(WachtStap);
    return 1;
}

constexpr const char* SchemaSql =
    "CREATE TABLE sleutels ("
    " id INTEGER PRIMARY KEY,"
    " ouder INTEGER NOT NULL,"  // 0 for a key directly below the root
    " naam TEXT NOT NULL COLLATE NOCASE,"
    " UNIQUE (ouder, naam));"
    "CREATE TABLE waarden ("
    " sleutel INTEGER NOT NULL,"  // 0 for a value of the root itself
    " naam TEXT NOT NULL COLLATE NOCASE,"
    " soort INTEGER NOT NULL,"
    " gegevens BLOB NOT NULL,"
    " volgnummer INTEGER NOT NULL,"  // order of writing, like the registry's last-write time
    " PRIMARY KEY (sleutel, naam));";

struct SluitDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, SluitDatabase>;

struct SluitOpdracht {
    void operator()(sqlite3_stmt* opdracht) const { sqlite3_finalize(opdracht); }
};
using Opdracht = std::unique_ptr<sqlite3_stmt, SluitOpdracht>;

// The file named by VERWANTIS_HKCU, else hkcu.sqlite3 in the user's configuration folder.
fs::path OpslagBestand() {
    if (const char* eigen = std::getenv("VERWANTIS_HKCU"); eigen != nullptr && *eigen != '\0') {
        return eigen;
    }
    fs::path configuratie;
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is passed over.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        configuratie = xdg;
    } else {
        const char* thuis = std::getenv("HOME");
        if (thuis == nullptr || *thuis == '\0') {
            const passwd* gebruiker = getpwuid(getuid());
            thuis = gebruiker != nullptr ? gebruiker->pw_dir : nullptr;
        }
        if (thuis == nullptr || *thuis == '\0') {
            return {};
        }
        configuratie = fs::path(thuis) / ".config";
    }
    return configuratie / "verwantis" / "hkcu.sqlite3";
}

enum class Toegang { Lezen, Schrijven };
enum class Aanmaken { Nooit, AlsNodig };

bool Voer(sqlite3* db, const char* sql);
bool MaakSchema(sqlite3* db);

// Opens a database file that exists, when it is ours to open: a regular file of this user
// that is not empty, reached by its name both before and after opening (a link to it is
// fine). Another user's file, a link to one, or an empty file stays as it is.
Database OpenBestaande(const fs::path& pad) {
    struct stat voor {};
    if (::stat(pad.c_str(), &voor) != 0 || !S_ISREG(voor.st_mode) || voor.st_uid != geteuid() ||
        voor.st_size == 0) {
        return nullptr;
    }
    sqlite3* ruw = nullptr;
    const int resultaat = sqlite3_open_v2(pad.c_str(), &ruw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(ruw);
    struct stat na {};
    if (resultaat != SQLITE_OK || sqlite3_db_readonly(db.get(), "main") != 0 ||
        ::stat(pad.c_str(), &na) != 0 || na.st_dev != voor.st_dev || na.st_ino != voor.st_ino) {
        return nullptr;
    }
    sqlite3_busy_handler(db.get(), WachtOpSlot, nullptr);
    return db;
}

// Makes a new store at `pad`: a file only this user may read, with the schema, put in place
// under its name only when complete, so no half-made store is ever found there. False when
// it could not be made; a store another copy of the program made meanwhile is left alone.
bool MaakNieuweOpslag(const fs::path& pad) {
    const fs::path tijdelijk =
        pad.parent_path() / (".hkcu-" + std::to_string(::getpid()) + "-" +
                             std::to_string(reinterpret_cast<std::uintptr_t>(&pad)) + ".nieuw");
    const int fd =
        ::open(tijdelijk.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    bool gemaakt = false;
    {
        sqlite3* ruw = nullptr;
        const int resultaat =
            sqlite3_open_v2(tijdelijk.c_str(), &ruw, SQLITE_OPEN_READWRITE, nullptr);
        Database db(ruw);
        gemaakt = resultaat == SQLITE_OK && Voer(db.get(), "BEGIN IMMEDIATE") &&
                  MaakSchema(db.get()) && Voer(db.get(), "COMMIT");
    }
    // A link, unlike a rename, never takes the place of a file made there meanwhile.
    gemaakt = gemaakt && (::link(tijdelijk.c_str(), pad.c_str()) == 0 || errno == EEXIST);
    ::unlink(tijdelijk.c_str());
    return gemaakt;
}

// Opens the store for reading and writing. A missing file is made only for a write, complete
// with its schema; an existing one is only opened, never made anew, so nothing replaces it.
// A file that can only be read counts as one that cannot be opened.
Database Open(Aanmaken aanmaken) {
    const fs::path bestand = OpslagBestand();
    std::error_code fout;
    // Absolute, so that a name starting with "file:" is never taken for an SQLite URI.
    const fs::path pad = bestand.empty() ? bestand : fs::absolute(bestand, fout);
    if (pad.empty() || fout) {
        return nullptr;
    }
    // Anything at the name, a dangling link too, counts as there: it is not made anew.
    const fs::file_status soort = fs::symlink_status(pad, fout);
    if (soort.type() == fs::file_type::none) {
        return nullptr;
    }
    const bool bestaat = fs::exists(soort);
    fout.clear();
    if (!bestaat) {
        if (aanmaken == Aanmaken::Nooit) {
            return nullptr;
        }
        if (pad.has_parent_path()) {
            fs::create_directories(pad.parent_path(), fout);
            if (fout) {
                return nullptr;
            }
        }
        if (!MaakNieuweOpslag(pad)) {
            return nullptr;
        }
    }
    return OpenBestaande(pad);
}

bool Voer(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Opdracht Bereid(sqlite3* db, const char* sql) {
    sqlite3_stmt* ruw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &ruw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(ruw);
        return nullptr;
    }
    return Opdracht(ruw);
}

enum class Staat { Onze, Vreemd };

// Ours, or anything else (another program's database, an empty one, a file that is no
// database): the last is never written to. A store is made with its mark, never given one.
Staat BepaalStaat(sqlite3* db) {
    auto id = Bereid(db, "PRAGMA application_id");
    if (!id || sqlite3_step(id.get()) != SQLITE_ROW) {
        return Staat::Vreemd;
    }
    return sqlite3_column_int(id.get(), 0) == OnzeApplicatieId ? Staat::Onze : Staat::Vreemd;
}

bool MaakSchema(sqlite3* db) {
    const std::string sql =
        "PRAGMA application_id = " + std::to_string(OnzeApplicatieId) + ";" + SchemaSql;
    return Voer(db, sql.c_str());
}

void BindTekst(sqlite3_stmt* opdracht, int plaats, const std::string& tekst) {
    // Up to the first NUL, as a name handed to the system's registry would be.
    sqlite3_bind_text(opdracht, plaats, tekst.c_str(), -1, SQLITE_TRANSIENT);
}

// The key's id, 0 for the root; nothing when a key on the way does not exist.
std::optional<sqlite3_int64> ZoekSleutel(sqlite3* db, const SleutelPad& sleutel) {
    auto zoek = Bereid(db, "SELECT id FROM sleutels WHERE ouder = ?1 AND naam = ?2");
    if (!zoek) {
        return std::nullopt;
    }
    sqlite3_int64 id = 0;
    for (const auto& naam : sleutel) {
        sqlite3_reset(zoek.get());
        sqlite3_bind_int64(zoek.get(), 1, id);
        BindTekst(zoek.get(), 2, naam);
        if (sqlite3_step(zoek.get()) != SQLITE_ROW) {
            return std::nullopt;
        }
        id = sqlite3_column_int64(zoek.get(), 0);
    }
    return id;
}

// Like ZoekSleutel, making every missing key on the way.
std::optional<sqlite3_int64> MaakSleutel(sqlite3* db, const SleutelPad& sleutel) {
    auto maak = Bereid(db, "INSERT OR IGNORE INTO sleutels (ouder, naam) VALUES (?1, ?2)");
    auto zoek = Bereid(db, "SELECT id FROM sleutels WHERE ouder = ?1 AND naam = ?2");
    if (!maak || !zoek) {
        return std::nullopt;
    }
    sqlite3_int64 id = 0;
    for (const auto& naam : sleutel) {
        for (auto* opdracht : {maak.get(), zoek.get()}) {
            sqlite3_reset(opdracht);
            sqlite3_bind_int64(opdracht, 1, id);
            BindTekst(opdracht, 2, naam);
        }
        if (sqlite3_step(maak.get()) != SQLITE_DONE || sqlite3_step(zoek.get()) != SQLITE_ROW) {
            return std::nullopt;
        }
        id = sqlite3_column_int64(zoek.get(), 0);
    }
    return id;
}

// The thread's open Bundel, if any.
thread_local Bundel::Verbinding* actieveBundel = nullptr;

}  // namespace

struct Bundel::Verbinding {
    Database db;
    bool open = false;  // the transaction is open and the store is ours
};

namespace {

// The connection and transaction one operation works in: a savepoint inside the thread's
// Bundel, or a connection and transaction of its own. Rolls back unless Bevestig succeeded,
// so every way out of an operation leaves the store as it was or completely written.
class Werk {
  public:
    Werk(Aanmaken aanmaken, Toegang toegang) {
        if (actieveBundel != nullptr) {
            binnenBundel_ = true;
            db_ = actieveBundel->open ? actieveBundel->db.get() : nullptr;
            open_ = db_ != nullptr && Voer(db_, "SAVEPOINT bewerking");
        } else {
            eigen_ = Open(aanmaken);
            db_ = eigen_.get();
            open_ = db_ != nullptr &&
                    Voer(db_, toegang == Toegang::Schrijven ? "BEGIN IMMEDIATE" : "BEGIN");
        }
    }
    Werk(const Werk&) = delete;
    Werk& operator=(const Werk&) = delete;
    ~Werk() {
        if (open_) {
            Voer(db_, binnenBundel_ ? "ROLLBACK TO bewerking; RELEASE bewerking" : "ROLLBACK");
        }
    }
    // The connection, or null when the operation cannot begin.
    sqlite3* Db() const { return open_ ? db_ : nullptr; }
    bool Bevestig() {
        if (!open_ || !Voer(db_, binnenBundel_ ? "RELEASE bewerking" : "COMMIT")) {
            return false;
        }
        open_ = false;
        bezetGezien.store(false);
        return true;
    }

  private:
    Database eigen_;
    sqlite3* db_ = nullptr;
    bool binnenBundel_ = false;
    bool open_ = false;
};

}  // namespace

Bundel::Bundel() : verbinding_(new Verbinding) {
    Verbinding& v = *verbinding_;
    v.db = Open(Aanmaken::AlsNodig);
    if (v.db && Voer(v.db.get(), "BEGIN IMMEDIATE")) {
        v.open = BepaalStaat(v.db.get()) == Staat::Onze;
        if (!v.open) {
            Voer(v.db.get(), "ROLLBACK");
        }
    }
    actieveBundel = verbinding_;
}

Bundel::~Bundel() {
    if (verbinding_->open) {
        Voer(verbinding_->db.get(), "ROLLBACK");
    }
    if (actieveBundel == verbinding_) {
        actieveBundel = nullptr;
    }
    delete verbinding_;
}

bool Bundel::Bevestig() {
    Verbinding& v = *verbinding_;
    // Later operations of the thread work on their own again.
    if (actieveBundel == verbinding_) {
        actieveBundel = nullptr;
    }
    if (!v.open) {
        return false;
    }
    v.open = false;
    if (!Voer(v.db.get(), "COMMIT")) {
        // Still open when the commit could not take its lock: nothing of it is kept.
        Voer(v.db.get(), "ROLLBACK");
        return false;
    }
    bezetGezien.store(false);
    return true;
}

bool SchrijfWaarde(RegRoot root, const SleutelPad& sleutel, const std::string& naam,
                   const RegWaarde& waarde) {
    if (root != RegRoot::HuidigeGebruiker ||
        waarde.Gegevens.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    Werk werk(Aanmaken::AlsNodig, Toegang::Schrijven);
    sqlite3* db = werk.Db();
    if (db == nullptr) {
        return false;
    }
    if (BepaalStaat(db) != Staat::Onze) {
        return false;
    }
    const auto id = MaakSleutel(db, sleutel);
    if (!id) {
        return false;
    }
    // The name keeps the case it was first written with; type and bytes are replaced.
    auto schrijf = Bereid(db,
                          "INSERT INTO waarden (sleutel, naam, soort, gegevens, volgnummer)"
                          " VALUES (?1, ?2, ?3, ?4,"
                          " (SELECT coalesce(max(volgnummer), 0) + 1 FROM waarden))"
                          " ON CONFLICT (sleutel, naam) DO UPDATE SET soort = excluded.soort,"
                          " gegevens = excluded.gegevens, volgnummer = excluded.volgnummer");
    if (!schrijf) {
        return false;
    }
    sqlite3_bind_int64(schrijf.get(), 1, *id);
    BindTekst(schrijf.get(), 2, naam);
    sqlite3_bind_int64(schrijf.get(), 3, waarde.Soort);
    sqlite3_bind_blob(schrijf.get(), 4, waarde.Gegevens.data(),
                      static_cast<int>(waarde.Gegevens.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(schrijf.get()) != SQLITE_DONE) {
        return false;
    }
    schrijf.reset();
    return werk.Bevestig();
}

std::optional<RegWaarde> LeesWaarde(RegRoot root, const SleutelPad& sleutel,
                                    const std::string& naam) {
    if (root != RegRoot::HuidigeGebruiker) {
        return std::nullopt;
    }
    Werk werk(Aanmaken::Nooit, Toegang::Lezen);
    sqlite3* db = werk.Db();
    if (db == nullptr || BepaalStaat(db) != Staat::Onze) {
        return std::nullopt;
    }
    const auto id = ZoekSleutel(db, sleutel);
    if (!id) {
        return std::nullopt;
    }
    auto lees = Bereid(db, "SELECT soort, gegevens FROM waarden WHERE sleutel = ?1 AND naam = ?2");
    if (!lees) {
        return std::nullopt;
    }
    sqlite3_bind_int64(lees.get(), 1, *id);
    BindTekst(lees.get(), 2, naam);
    if (sqlite3_step(lees.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    RegWaarde waarde;
    waarde.Soort = static_cast<std::uint32_t>(sqlite3_column_int64(lees.get(), 0));
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(lees.get(), 1));
    const int lengte = sqlite3_column_bytes(lees.get(), 1);
    if (bytes != nullptr && lengte > 0) {
        waarde.Gegevens.assign(bytes, static_cast<std::size_t>(lengte));
    }
    lees.reset();
    werk.Bevestig();
    return waarde;
}

bool VerwijderSleutel(RegRoot root, const SleutelPad& sleutel) {
    if (root != RegRoot::HuidigeGebruiker || sleutel.empty()) {
        return false;
    }
    // Nothing to delete in a store not yet made.
    Werk werk(Aanmaken::Nooit, Toegang::Schrijven);
    sqlite3* db = werk.Db();
    if (db == nullptr || BepaalStaat(db) != Staat::Onze) {
        return false;
    }
    const auto id = ZoekSleutel(db, sleutel);
    if (!id) {
        return false;
    }
    constexpr const char* Boom =
        "WITH RECURSIVE boom (id) AS (VALUES (?1)"
        " UNION ALL SELECT sleutels.id FROM sleutels JOIN boom ON sleutels.ouder = boom.id) ";
    for (const char* verwijder :
         {"DELETE FROM waarden WHERE sleutel IN boom", "DELETE FROM sleutels WHERE id IN boom"}) {
        auto opdracht = Bereid(db, (std::string(Boom) + verwijder).c_str());
        if (!opdracht) {
            return false;
        }
        sqlite3_bind_int64(opdracht.get(), 1, *id);
        if (sqlite3_step(opdracht.get()) != SQLITE_DONE) {
            return false;
        }
    }
    return werk.Bevestig();
}

}  // namespace verwantis::opslag
