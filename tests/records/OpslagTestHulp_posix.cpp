// SPDX-License-Identifier: GPL-3.0-or-later
// The store helpers over the SQLite file: a store file per test and a direct look into it.
#ifndef _WIN32

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "OpslagTestHulp.h"
#include "records/RegisterOpslag.h"

namespace verwantis::test {

// A copy started by a test finds the store file in the environment it inherits.
void NeemOpslagOver() {}

namespace {

// The connection is closed when its owner goes out of scope. sqlite3_close refuses with
// SQLITE_BUSY while a statement on it is still open, so in each function below the Database must
// be declared before the Opdracht that uses it.
struct SluitDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct SluitOpdracht {
    void operator()(sqlite3_stmt* opdracht) const { sqlite3_finalize(opdracht); }
};
using Database = std::unique_ptr<sqlite3, SluitDatabase>;
using Opdracht = std::unique_ptr<sqlite3_stmt, SluitOpdracht>;

// The file is opened without the create flag, so looking at a store that does not exist throws
// instead of making one, and a look can never write.
Database OpenAlleenLezen(const std::string& bestand) {
    sqlite3* ruw = nullptr;
    const int resultaat = sqlite3_open_v2(bestand.c_str(), &ruw, SQLITE_OPEN_READONLY, nullptr);
    // sqlite3_open_v2 usually hands out a handle even when it fails, and that one must be closed
    // too. The owner therefore takes it before the result is checked.
    Database db(ruw);
    if (resultaat != SQLITE_OK) {
        throw std::runtime_error("store cannot be opened: " + bestand);
    }
    return db;
}

Opdracht Bereid(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* ruw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &ruw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(ruw);
        throw std::runtime_error(std::string("query failed: ") + sqlite3_errmsg(db));
    }
    return Opdracht(ruw);
}

// Walks down from id 0, the parent of the topmost keys, one path part at a time: for
// "Software\Kestrova" it looks for "Software" with ouder 0, then for "Kestrova" with the id just
// found. A path without parts gives 0, not nullopt.
std::optional<std::int64_t> ZoekSleutel(sqlite3* db, const std::string& pad) {
    auto zoek = Bereid(db, "SELECT id FROM sleutels WHERE ouder = ?1 AND naam = ?2");
    std::int64_t id = 0;
    for (const std::string& naam : SplitsSleutelPad(pad)) {
        // The statement is used again for each part, and SQLite accepts new bindings only after a
        // reset.
        sqlite3_reset(zoek.get());
        sqlite3_bind_int64(zoek.get(), 1, id);
        sqlite3_bind_text(zoek.get(), 2, naam.c_str(), -1, SQLITE_TRANSIENT);
        // Whatever is not a row ends the walk, so a step that fails gives nullopt just as an
        // absent part does.
        if (sqlite3_step(zoek.get()) != SQLITE_ROW) {
            return std::nullopt;
        }
        id = sqlite3_column_int64(zoek.get(), 0);
    }
    return id;
}

// The write number travels with the value so that GeschrevenSinds can compare it. Waarden and
// AlleWaarden drop it again.
struct GenummerdeWaarde {
    OpgeslagenWaarde Waarde;
    std::int64_t Volgnummer = 0;  // order of writing
};

// Rows of (name, type, bytes, write number).
std::vector<GenummerdeWaarde> LeesWaarden(sqlite3_stmt* opdracht) {
    std::vector<GenummerdeWaarde> waarden;
    while (sqlite3_step(opdracht) == SQLITE_ROW) {
        GenummerdeWaarde w;
        // The text belongs to the statement and is gone at the next step, so it is copied here.
        w.Waarde.Naam = reinterpret_cast<const char*>(sqlite3_column_text(opdracht, 0));
        w.Waarde.Soort = static_cast<std::uint32_t>(sqlite3_column_int64(opdracht, 1));
        // For an empty blob SQLite returns a null pointer. Gegevens then stays empty.
        if (const void* bytes = sqlite3_column_blob(opdracht, 2)) {
            w.Waarde.Gegevens.assign(static_cast<const char*>(bytes),
                                     static_cast<std::size_t>(sqlite3_column_bytes(opdracht, 2)));
        }
        w.Volgnummer = sqlite3_column_int64(opdracht, 3);
        waarden.push_back(std::move(w));
    }
    return waarden;
}

// The key's values in the order they were last written.
std::vector<GenummerdeWaarde> GenummerdeWaarden(const std::string& bestand,
                                                const std::string& pad) {
    const auto db = OpenAlleenLezen(bestand);
    const auto id = ZoekSleutel(db.get(), pad);
    // An absent key gives the same empty list as a key without values; SleutelBestaat tells the
    // two apart.
    if (!id) {
        return {};
    }
    auto lees = Bereid(db.get(),
                       "SELECT naam, soort, gegevens, volgnummer FROM waarden"
                       " WHERE sleutel = ?1 ORDER BY volgnummer");
    sqlite3_bind_int64(lees.get(), 1, *id);
    return LeesWaarden(lees.get());
}

}  // namespace

// Looks just for the file and does not open it. A store file without any values already counts as
// touched.
bool OpslagInzage::Ongerept() const {
    return !std::filesystem::exists(bestand_);
}

// Throws when there is no store file at all, since the read-only open fails then; false means that
// the file is there but the key is not.
bool OpslagInzage::SleutelBestaat(const std::string& pad) const {
    const auto db = OpenAlleenLezen(bestand_);
    return ZoekSleutel(db.get(), pad).has_value();
}

std::vector<OpgeslagenWaarde> OpslagInzage::Waarden(const std::string& pad) const {
    std::vector<OpgeslagenWaarde> waarden;
    for (auto& w : GenummerdeWaarden(bestand_, pad)) {
        waarden.push_back(std::move(w.Waarde));
    }
    return waarden;
}

std::vector<OpgeslagenWaarde> OpslagInzage::AlleWaarden() const {
    const auto db = OpenAlleenLezen(bestand_);
    // The prefix is the key's id, not its path: "Naam" in key 3 comes out as "3/Naam".
    auto lees = Bereid(db.get(),
                       "SELECT sleutel || '/' || naam, soort, gegevens, volgnummer FROM waarden"
                       " ORDER BY volgnummer");
    std::vector<OpgeslagenWaarde> waarden;
    for (auto& w : LeesWaarden(lees.get())) {
        waarden.push_back(std::move(w.Waarde));
    }
    return waarden;
}

int OpslagInzage::AantalSleutels() const {
    const auto db = OpenAlleenLezen(bestand_);
    auto tel = Bereid(db.get(), "SELECT count(*) FROM sleutels");
    // count(*) gives one row even for an empty table, so there is always a column to read.
    sqlite3_step(tel.get());
    return sqlite3_column_int(tel.get(), 0);
}

// The moment is the highest write number so far. With no values max gives NULL, which coalesce
// turns into 0, below the number of any write counted from 1.
Moment OpslagInzage::Nu() const {
    const auto db = OpenAlleenLezen(bestand_);
    auto lees = Bereid(db.get(), "SELECT coalesce(max(volgnummer), 0) FROM waarden");
    sqlite3_step(lees.get());
    return Moment{sqlite3_column_int64(lees.get(), 0)};
}

std::vector<std::string> OpslagInzage::GeschrevenSinds(const Moment& moment,
                                                       const std::string& pad) const {
    std::vector<std::string> namen;
    for (const auto& w : GenummerdeWaarden(bestand_, pad)) {
        // Strictly greater, because the moment carries the number of the last write before it:
        // with moment 7, the value numbered 7 is old and the one numbered 8 is new.
        if (w.Volgnummer > moment.Volgnummer) {
            namen.push_back(w.Waarde.Naam);
        }
    }
    return namen;
}

// Judged by the values still present, so a key made without values, or one that only lost values,
// does not count as written.
bool OpslagInzage::SleutelGeschrevenSinds(const Moment& moment, const std::string& pad) const {
    return !GeschrevenSinds(moment, pad).empty();
}

// Bestand() runs while hkcu_ is still being built, so it may rely only on bases and on members
// declared before hkcu_.
EigenOpslag::EigenOpslag() : hkcu_("VERWANTIS_HKCU", Bestand().c_str()) {}

EigenOpslag::~EigenOpslag() = default;

OpslagInzage EigenOpslag::Inzage() const {
    return OpslagInzage(Bestand());
}

}  // namespace verwantis::test

#endif
