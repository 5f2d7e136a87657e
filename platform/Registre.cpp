/*
 * Stores typed settings in one SQLite file through a single connection shared by the threads of
 * the process. Reads and writes take the connection's mutex, then ask Base for the open database,
 * which it reopens when the environment names another path or the process has forked. Writes go
 * through Transaction, value reads through LireValeur and lists through Noms; all run their SQL
 * with Instruction, which borrows statements the connection keeps prepared. The mutex is not
 * recursive, so code that holds it must not call a public function that locks it.
 */
#include "platform/Registre.h"

#include "platform/Fichiers.h"
#include "platform/Texte.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>
#include <unordered_map>

// Two tables: keys (full path, parent path, own name) and values (key path, name, type, bytes).
// Paths are normalised ("a\\b", no empty elements); the root "" always exists and is not stored.

namespace {

// Run at each opening, hence IF NOT EXISTS throughout. The NOCASE collation on paths and value
// names is what makes "Calcul" and "CALCUL" one key, for ASCII letters only.
const char* const SCHEMA =
    "CREATE TABLE IF NOT EXISTS cles(chemin TEXT PRIMARY KEY COLLATE NOCASE,"
    " parent TEXT NOT NULL COLLATE NOCASE, nom TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS cles_parent ON cles(parent);"
    "CREATE TABLE IF NOT EXISTS valeurs(cle TEXT NOT NULL COLLATE NOCASE,"
    " nom TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, donnee BLOB NOT NULL,"
    " PRIMARY KEY(cle, nom));";

// The statements a connection prepared, kept for its life: settings are read many at a time
// (every model open reads its run settings), and preparing one costs far more than running it.
struct InstructionGardee {
    sqlite3_stmt* s = nullptr;
    bool prise = false;  // in use by a live Instruction
};

// The other fields are read and changed with verrou held. A live Instruction points into the map:
// its elements stay in place when the map grows, but not when Fermer clears it, so Base and Fermer
// must run while no Instruction exists.
struct Connexion {
    std::mutex verrou;
    sqlite3* db = nullptr;
    std::string chemin;
    pid_t pid = 0;
    std::unordered_map<std::string, InstructionGardee> instructions;
};

Connexion& LaConnexion() {
    static Connexion c;
    return c;
}

std::string Normaliser(const std::string& cle) {
    std::string r;
    for (const std::string& e : TexteDecouper(cle, '\\')) {
        if (e.empty()) continue;
        if (!r.empty()) r += '\\';
        r += e;
    }
    return r;
}

// Expects a normalised path: A\B gives A, and A gives the root, which ends the loop in AssurerCle.
std::string Parent(const std::string& cle) {
    const size_t p = cle.rfind('\\');
    return p == std::string::npos ? std::string() : cle.substr(0, p);
}

// A prepared statement of the open connection (the connection's lock is held), taken from its
// store and reset at the end of its scope; one already in use is prepared anew and finalised.
class Instruction {
public:
    // Looks the SQL text up in the store and prepares it there on first use. When the stored
    // statement is taken or cannot be prepared, it prepares one of its own; if that fails too, s_
    // stays null and Pas answers SQLITE_ERROR.
    Instruction(sqlite3* db, const char* sql) {
        Connexion& c = LaConnexion();
        if (c.db == db) {
            InstructionGardee& g = c.instructions[sql];
            if (!g.prise) {
                if (!g.s && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &g.s,
                                               nullptr) != SQLITE_OK) {
                    sqlite3_finalize(g.s);
                    g.s = nullptr;
                }
                if (g.s) {
                    g.prise = true;
                    gardee_ = &g;
                    s_ = g.s;
                    return;
                }
            }
        }
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s_);
            s_ = nullptr;
        }
    }
    // A SELECT left on a row, as in LireValeur, would keep its read transaction open, so the
    // stored statement is reset before it is released. Clearing the bindings keeps one caller's
    // parameters from the next.
    ~Instruction() {
        if (gardee_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
            gardee_->prise = false;
        } else {
            sqlite3_finalize(s_);
        }
    }
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;
    bool Valide() const { return s_ != nullptr; }
    // SQLITE_TRANSIENT makes SQLite copy the text at once: callers bind temporaries such as
    // Normaliser(cle), which are gone when Pas runs. A null statement is passed over, so a chain
    // of calls can be tested once at its end.
    Instruction& Lier(int i, const std::string& t) {
        if (s_) sqlite3_bind_text(s_, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Instruction& Lier(int i, int v) {
        if (s_) sqlite3_bind_int(s_, i, v);
        return *this;
    }
    // A null pointer would bind SQL NULL, which the NOT NULL column refuses, so an empty value
    // passes a non-null address with length 0.
    Instruction& LierOctets(int i, const void* d, size_t n) {
        if (s_) sqlite3_bind_blob64(s_, i, n ? d : "", n, SQLITE_TRANSIENT);
        return *this;
    }
    int Pas() { return s_ ? sqlite3_step(s_) : SQLITE_ERROR; }
    bool Executer() { return Pas() == SQLITE_DONE; }
    sqlite3_stmt* operator*() const { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
    InstructionGardee* gardee_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Statements are finalised first because sqlite3_close refuses a connection that still has some.
// The fields are cleared even when the handle is left alone, so the next Base opens a connection
// of its own.
void Fermer(Connexion& c) {
    // A connection inherited through fork belongs to the parent: leave it alone.
    if (c.db && c.pid == getpid()) {
        for (auto& [sql, g] : c.instructions) sqlite3_finalize(g.s);
        sqlite3_close(c.db);
    }
    c.instructions.clear();
    c.db = nullptr;
    c.chemin.clear();
}

// The open connection for the current environment (the lock is held), or nullptr.
sqlite3* Base(Connexion& c) {
    const std::string chemin = RegistreChemin();
    if (c.db && (c.pid != getpid() || c.chemin != chemin)) Fermer(c);
    if (c.db) return c.db;
    if (chemin.empty() || !CreerDossiers(DossierDe(chemin))) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 30 seconds for another process's lock; set first so that it also covers the
    // steps below.
    sqlite3_busy_timeout(db, 30000);
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=NORMAL;") ||
        !Exec(db, "BEGIN IMMEDIATE;")) {
        sqlite3_close(db);
        return nullptr;
    }
    if (!Exec(db, SCHEMA) || !Exec(db, "COMMIT;")) {
        Exec(db, "ROLLBACK;");
        sqlite3_close(db);
        return nullptr;
    }
    // The connection is recorded only once its schema is in place; after an earlier failure c.db
    // is still null and the next call tries again.
    c.db = db;
    c.chemin = chemin;
    c.pid = getpid();
    return db;
}

// Runs `corps` inside BEGIN IMMEDIATE ... COMMIT under the process lock; false (rolled back) on failure.
template <class F>
bool Transaction(F corps) {
    Connexion& c = LaConnexion();
    std::lock_guard<std::mutex> l(c.verrou);
    sqlite3* db = Base(c);
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not midway through the work.
    if (!db || !Exec(db, "BEGIN IMMEDIATE;")) return false;
    // The statements made in corps are released when it returns, before COMMIT. A failed COMMIT
    // can leave the transaction open; the ROLLBACK ends it for the connection's next user.
    if (corps(db) && Exec(db, "COMMIT;")) return true;
    Exec(db, "ROLLBACK;");
    return false;
}

// Creates the key and its missing parents (inside a transaction).
bool AssurerCle(sqlite3* db, const std::string& cle) {
    // Climbs towards the root: A\B\C, then A\B, then A. OR IGNORE leaves existing rows alone, so a
    // key keeps its first spelling. The root needs no pass and succeeds.
    for (std::string k = cle; !k.empty(); k = Parent(k)) {
        Instruction s(db, "INSERT OR IGNORE INTO cles(chemin, parent, nom) VALUES(?1, ?2, ?3)");
        const size_t p = k.rfind('\\');
        if (!s.Lier(1, k)
                 .Lier(2, Parent(k))
                 .Lier(3, p == std::string::npos ? k : k.substr(p + 1))
                 .Executer())
            return false;
    }
    return true;
}

// Reads one value's bytes; false when missing or the store cannot be read.
bool LireValeur(const std::string& cle, const std::string& nom, std::vector<uint8_t>& octets,
                int* type = nullptr) {
    Connexion& c = LaConnexion();
    std::lock_guard<std::mutex> l(c.verrou);
    sqlite3* db = Base(c);
    if (!db) return false;
    Instruction s(db, "SELECT donnee, type FROM valeurs WHERE cle = ?1 AND nom = ?2");
    s.Lier(1, Normaliser(cle)).Lier(2, nom);
    if (s.Pas() != SQLITE_ROW) return false;
    // The pointer is valid only until the statement is stepped or reset, hence the copy. SQLite
    // gives a null pointer for an empty blob, which becomes an empty vector.
    const auto* d = static_cast<const uint8_t*>(sqlite3_column_blob(*s, 0));
    const int n = sqlite3_column_bytes(*s, 0);
    octets.assign(d, d + (d ? n : 0));
    if (type) *type = sqlite3_column_int(*s, 1);
    return true;
}

// The query must take the key as ?1 and give text in its first column. A missing key gives an
// empty list, just as an unopened store does.
std::vector<std::string> Noms(const char* sql, const std::string& cle) {
    std::vector<std::string> noms;
    Connexion& c = LaConnexion();
    std::lock_guard<std::mutex> l(c.verrou);
    sqlite3* db = Base(c);
    if (!db) return noms;
    Instruction s(db, sql);
    s.Lier(1, Normaliser(cle));
    while (s.Pas() == SQLITE_ROW)
        noms.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*s, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(*s, 0)));
    return noms;
}

}  // namespace

// The first usable variable wins; a relative XDG_CONFIG_HOME is passed over in favour of HOME.
// With none usable the path is empty, and Base then opens nothing.
std::string RegistreChemin() {
    if (const char* d = std::getenv("VOSTREL_CONFIG_DIR"); d && *d)
        return std::string(d) + (d[std::strlen(d) - 1] == '/' ? "" : "/") + "registry.sqlite3";
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.config";
    } else {
        return std::string();
    }
    return base + "/vostrel/registry.sqlite3";
}

void RegistreFermer() {
    Connexion& c = LaConnexion();
    std::lock_guard<std::mutex> l(c.verrou);
    Fermer(c);
}

bool RegistreCleExiste(const std::string& cle) {
    const std::string k = Normaliser(cle);
    Connexion& c = LaConnexion();
    std::lock_guard<std::mutex> l(c.verrou);
    sqlite3* db = Base(c);
    if (!db) return false;
    if (k.empty()) return true;
    Instruction s(db, "SELECT 1 FROM cles WHERE chemin = ?1");
    return s.Lier(1, k).Pas() == SQLITE_ROW;
}

bool RegistreCreerCle(const std::string& cle) {
    const std::string k = Normaliser(cle);
    return Transaction([&](sqlite3* db) { return AssurerCle(db, k); });
}

// The prefix test takes names literally, where LIKE would treat _ and % as wildcards. For A\B the
// first 4 characters must be A\B\, so A\B\C is deleted and A\BC stays. The root is refused.
bool RegistreSupprimerCle(const std::string& cle) {
    const std::string k = Normaliser(cle);
    if (k.empty()) return false;
    int supprimees = 0;
    const bool ok = Transaction([&](sqlite3* db) {
        Instruction v(
            db,
            "DELETE FROM valeurs WHERE cle = ?1 OR substr(cle, 1, length(?1) + 1) = (?1 || '\\') COLLATE NOCASE");
        if (!v.Lier(1, k).Executer()) return false;
        Instruction s(
            db,
            "DELETE FROM cles WHERE chemin = ?1 OR substr(chemin, 1, length(?1) + 1) = (?1 || '\\') COLLATE NOCASE");
        if (!s.Lier(1, k).Executer()) return false;
        // Read right after the second DELETE, since sqlite3_changes counts the latest statement's
        // rows: keys here, not values.
        supprimees = sqlite3_changes(db);
        return true;
    });
    return ok && supprimees > 0;
}

std::vector<std::string> RegistreSousCles(const std::string& cle) {
    return Noms("SELECT nom FROM cles WHERE parent = ?1 ORDER BY nom COLLATE NOCASE", cle);
}

std::vector<std::string> RegistreNomsValeurs(const std::string& cle) {
    return Noms("SELECT nom FROM valeurs WHERE cle = ?1 ORDER BY nom COLLATE NOCASE", cle);
}

bool RegistreSupprimerValeur(const std::string& cle, const std::string& nom) {
    const std::string k = Normaliser(cle);
    int n = 0;
    const bool ok = Transaction([&](sqlite3* db) {
        Instruction s(db, "DELETE FROM valeurs WHERE cle = ?1 AND nom = ?2");
        if (!s.Lier(1, k).Lier(2, nom).Executer()) return false;
        n = sqlite3_changes(db);
        return true;
    });
    // A DELETE that matches nothing still succeeds, so the row count tells whether the value
    // existed.
    return ok && n > 0;
}

bool RegistreEcrireOctets(const std::string& cle, const std::string& nom, const void* donnees,
                          size_t taille, int type) {
    const std::string k = Normaliser(cle);
    // Key and value share one transaction, so a failure leaves neither. OR REPLACE puts in a new
    // row, so the value name takes the spelling of the last write.
    return Transaction([&](sqlite3* db) {
        if (!AssurerCle(db, k)) return false;
        Instruction s(
            db, "INSERT OR REPLACE INTO valeurs(cle, nom, type, donnee) VALUES(?1, ?2, ?3, ?4)");
        return s.Lier(1, k).Lier(2, nom).Lier(3, type).LierOctets(4, donnees, taille).Executer();
    });
}

bool RegistreLireOctets(const std::string& cle, const std::string& nom, void* tampon, size_t taille,
                        size_t* lu) {
    std::vector<uint8_t> octets;
    if (!LireValeur(cle, nom, octets) || octets.size() > taille) return false;
    if (!octets.empty()) std::memcpy(tampon, octets.data(), octets.size());
    if (lu) *lu = octets.size();
    return true;
}

bool RegistreLireOctets(const std::string& cle, const std::string& nom,
                        std::vector<uint8_t>& cible) {
    std::vector<uint8_t> octets;
    if (!LireValeur(cle, nom, octets)) return false;
    cible = std::move(octets);
    return true;
}

int RegistreTypeValeur(const std::string& cle, const std::string& nom) {
    std::vector<uint8_t> octets;
    int type = 0;
    return LireValeur(cle, nom, octets, &type) ? type : 0;
}

bool RegistreEcrireTexte(const std::string& cle, const std::string& nom, const std::string& utf8) {
    const std::u16string u = Utf8VersUtf16(utf8);
    std::vector<uint8_t> octets;
    octets.reserve(u.size() * 2);
    // Low byte first on any machine: U+20AC is stored as AC 20.
    for (char16_t c : u) {
        octets.push_back(static_cast<uint8_t>(c & 0xFF));
        octets.push_back(static_cast<uint8_t>(c >> 8));
    }
    return RegistreEcrireOctets(cle, nom, octets.data(), octets.size(), REGISTRE_TEXTE);
}

bool RegistreLireTexte(const std::string& cle, const std::string& nom, std::string& utf8) {
    std::vector<uint8_t> octets;
    if (!LireValeur(cle, nom, octets)) return false;
    std::u16string u;
    // An odd last byte is ignored: 41 00 42 gives "A".
    for (size_t i = 0; i + 1 < octets.size(); i += 2) {
        const auto c = static_cast<char16_t>(octets[i] | (octets[i + 1] << 8));
        if (c == 0) break;
        u += c;
    }
    utf8 = Utf16VersUtf8(u);
    return true;
}

namespace {

// A number stored as its raw little-endian bytes; reading needs exactly sizeof(T) bytes.
template <class T>
bool LireFixe(const std::string& cle, const std::string& nom, T& v) {
    // Only the size is checked, not the stored type: an 8-byte double read as int32_t is refused
    // and v keeps its value.
    std::vector<uint8_t> octets;
    if (!LireValeur(cle, nom, octets) || octets.size() != sizeof v) return false;
    std::memcpy(&v, octets.data(), sizeof v);
    return true;
}

}  // namespace

bool RegistreEcrireInt32(const std::string& cle, const std::string& nom, int32_t v) {
    // The bytes are stored as the processor holds them, so the little-endian format relies on a
    // little-endian machine.
    return RegistreEcrireOctets(cle, nom, &v, sizeof v, REGISTRE_OCTETS);
}

bool RegistreLireInt32(const std::string& cle, const std::string& nom, int32_t& v) {
    return LireFixe(cle, nom, v);
}

bool RegistreEcrireDouble(const std::string& cle, const std::string& nom, double v) {
    return RegistreEcrireOctets(cle, nom, &v, sizeof v, REGISTRE_OCTETS);
}

bool RegistreLireDouble(const std::string& cle, const std::string& nom, double& v) {
    return LireFixe(cle, nom, v);
}
