#pragma once
// The settings store in place of HKEY_CURRENT_USER\SOFTWARE\: one SQLite database,
// $VOSTREL_CONFIG_DIR/registry.sqlite3 when that variable is set, else
// $XDG_CONFIG_HOME/vostrel/registry.sqlite3 (XDG_CONFIG_HOME defaulting to ~/.config).
// Keys are paths below SOFTWARE with backslash-separated sub-keys ("Voredudov\\Azedevo
// Zuvazovado\\Calcul3"); key and value names compare without case (ASCII), as in the registry.
// Values are typed bytes: raw (REG_BINARY; int32 and double helpers store 4 and 8 raw bytes) or
// text (REG_SZ, UTF-16LE without terminating NUL).
// Every write is one transaction (BEGIN IMMEDIATE, busy time-out, WAL), so threads of the process
// (one connection behind a mutex) and other running instances never lose or corrupt values.
// Writing a value creates its key and the missing parent keys. All functions answer false
// (or an empty list) when the store cannot be opened; none shows a message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum TypeValeurRegistre : int {
    REGISTRE_TEXTE = 1,   // REG_SZ
    REGISTRE_OCTETS = 3,  // REG_BINARY
    REGISTRE_ENTIER = 4,  // REG_DWORD (4 bytes little-endian)
};

// Path of the database file the store uses now (from the environment).
std::string RegistreChemin();
// Closes the shared connection; the next call opens the file named by the environment then.
void RegistreFermer();

bool RegistreCleExiste(const std::string& cle);
// Creates the key and its missing parents; true when it exists afterwards.
bool RegistreCreerCle(const std::string& cle);
// Deletes the key, its values, and all its sub-keys; true when something was deleted.
bool RegistreSupprimerCle(const std::string& cle);
// Names of the direct sub-keys (last path element, as first written), sorted without case.
std::vector<std::string> RegistreSousCles(const std::string& cle);
// Value names of the key, sorted without case.
std::vector<std::string> RegistreNomsValeurs(const std::string& cle);
// True when the value existed and was deleted.
bool RegistreSupprimerValeur(const std::string& cle, const std::string& nom);

// Raw bytes, creating or replacing the value (type REG_BINARY unless given).
bool RegistreEcrireOctets(const std::string& cle, const std::string& nom, const void* donnees,
                          size_t taille, int type = REGISTRE_OCTETS);
// The value's bytes whatever its type into the buffer: false when missing or larger than the
// buffer, and then the buffer is untouched; on success *lu (if given) receives the byte count.
bool RegistreLireOctets(const std::string& cle, const std::string& nom, void* tampon, size_t taille,
                        size_t* lu = nullptr);
// The value's bytes whatever its type; false (target untouched) when missing.
bool RegistreLireOctets(const std::string& cle, const std::string& nom,
                        std::vector<uint8_t>& cible);
// Type of the value, or 0 when missing.
int RegistreTypeValeur(const std::string& cle, const std::string& nom);

// Text stored as REG_SZ: UTF-16LE without terminating NUL.
bool RegistreEcrireTexte(const std::string& cle, const std::string& nom, const std::string& utf8);
// Decodes the value's bytes as UTF-16LE up to the first NUL; false (target untouched) when missing.
bool RegistreLireTexte(const std::string& cle, const std::string& nom, std::string& utf8);

// 4-byte little-endian signed integer; reading needs a value of exactly 4 bytes.
bool RegistreEcrireInt32(const std::string& cle, const std::string& nom, int32_t v);
bool RegistreLireInt32(const std::string& cle, const std::string& nom, int32_t& v);
// 8-byte IEEE 754 little-endian double as raw bytes; reading needs exactly 8 bytes.
bool RegistreEcrireDouble(const std::string& cle, const std::string& nom, double v);
bool RegistreLireDouble(const std::string& cle, const std::string& nom, double& v);
