// The store fixture and the direct look into the SQLite file.
#include "OpslagTestHulp.h"

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace verwantis::test {
namespace {

struct SluitDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct SluitOpdracht {
    void operator()(sqlite3_stmt* opdracht) const { sqlite3_finalize(opdracht); }
};
using Database = std::unique_ptr<sqlite3, SluitDatabase>;
using Opdracht = std::unique_ptr<sqlite3_stmt, SluitOpdracht>;

Database OpenAlleenLezen(const std::string& bestand) {
    sqlite3* ruw = nullptr;
    const int resultaat = sqlite3_open_v2(bestand.c_str(), &ruw, SQLITE_OPEN_READONLY, nullptr);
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

std::optional<std::int64_t> ZoekSleutel(sqlite3* db, const std::string& pad) {
    auto zoek = Bereid(db, "SELECT id FROM sleutels WHERE ouder = ?1 AND naam = ?2");
    std::int64_t id = 0;
    std::string::size_type begin = 0;
    while (begin <= pad.size()) {
        auto einde = pad.find('\\', begin);
        if (einde == std::string::npos) {
            einde = pad.size();
        }
        if (einde > begin) {
            const std::string naam = pad.substr(begin, einde - begin);
            sqlite3_reset(zoek.get());
            sqlite3_bind_int64(zoek.get(), 1, id);
            sqlite3_bind_text(zoek.get(), 2, naam.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(zoek.get()) != SQLITE_ROW) {
                return std::nullopt;
            }
            id = sqlite3_column_int64(zoek.get(), 0);
        }
        begin = einde + 1;
    }
    return id;
}

std::vector<OpgeslagenWaarde> LeesWaarden(sqlite3_stmt* opdracht) {
    std::vector<OpgeslagenWaarde> waarden;
    while (sqlite3_step(opdracht) == SQLITE_ROW) {
        OpgeslagenWaarde w;
        w.Naam = reinterpret_cast<const char*>(sqlite3_column_text(opdracht, 0));
        w.Soort = static_cast<std::uint32_t>(sqlite3_column_int64(opdracht, 1));
        if (const void* bytes = sqlite3_column_blob(opdracht, 2)) {
            w.Gegevens.assign(static_cast<const char*>(bytes),
                              static_cast<std::size_t>(sqlite3_column_bytes(opdracht, 2)));
        }
        w.Volgnummer = sqlite3_column_int64(opdracht, 3);
        waarden.push_back(std::move(w));
    }
    return waarden;
}

}  // namespace

OmgevingsWaarde::OmgevingsWaarde(const char* naam, const char* waarde) : naam_(naam) {
    if (const char* oud = std::getenv(naam)) {
        oud_ = oud;
    }
    if (waarde != nullptr) {
        setenv(naam, waarde, 1);
    } else {
        unsetenv(naam);
    }
}

OmgevingsWaarde::~OmgevingsWaarde() {
    if (oud_) {
        setenv(naam_.c_str(), oud_->c_str(), 1);
    } else {
        unsetenv(naam_.c_str());
    }
}

bool OpslagInzage::SleutelBestaat(const std::string& pad) const {
    const auto db = OpenAlleenLezen(bestand_);
    return ZoekSleutel(db.get(), pad).has_value();
}

std::vector<OpgeslagenWaarde> OpslagInzage::Waarden(const std::string& pad) const {
    const auto db = OpenAlleenLezen(bestand_);
    const auto id = ZoekSleutel(db.get(), pad);
    if (!id) {
        return {};
    }
    auto lees = Bereid(db.get(),
                       "SELECT naam, soort, gegevens, volgnummer FROM waarden"
                       " WHERE sleutel = ?1 ORDER BY volgnummer");
    sqlite3_bind_int64(lees.get(), 1, *id);
    return LeesWaarden(lees.get());
}

std::vector<OpgeslagenWaarde> OpslagInzage::AlleWaarden() const {
    const auto db = OpenAlleenLezen(bestand_);
    auto lees = Bereid(db.get(),
                       "SELECT sleutel || '/' || naam, soort, gegevens, volgnummer FROM waarden"
                       " ORDER BY volgnummer");
    return LeesWaarden(lees.get());
}

int OpslagInzage::AantalSleutels() const {
    const auto db = OpenAlleenLezen(bestand_);
    auto tel = Bereid(db.get(), "SELECT count(*) FROM sleutels");
    sqlite3_step(tel.get());
    return sqlite3_column_int(tel.get(), 0);
}

std::int64_t OpslagInzage::LaatsteVolgnummer() const {
    const auto db = OpenAlleenLezen(bestand_);
    auto lees = Bereid(db.get(), "SELECT coalesce(max(volgnummer), 0) FROM waarden");
    sqlite3_step(lees.get());
    return sqlite3_column_int64(lees.get(), 0);
}

}  // namespace verwantis::test
