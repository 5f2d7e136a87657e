#pragma once
// The class library's archive: a byte stream in storing or loading mode. Numbers are little-endian
// (int32, uint32, int16, uint16, byte, float, double); a bool is one byte (written 0/1, read true
// when not 0). Texts are written in the Unicode form: 0xFF, 0xFFFE, the length in UTF-16 units
// (one byte when < 255; else 0xFF + uint16 when < 0xFFFE; else 0xFF 0xFFFF + uint32), then the
// UTF-16LE units. Reading accepts that form and the untagged 8-bit form (same length prefix, then
// Latin-1 bytes). Reading past the end throws ArchiveFinFichier.
// 64-bit integers have named functions only, so that a size_t never slips into a file as 8 bytes.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Any archive failure.
class ArchiveErreur : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Reading past the end of the data.
class ArchiveFinFichier : public ArchiveErreur {
public:
    ArchiveFinFichier() : ArchiveErreur("unexpected end of archive") {}
};
// Data that cannot be right (a count larger than what remains, a bad text tag, a mode misuse).
class ArchiveInvalide : public ArchiveErreur {
public:
    using ArchiveErreur::ArchiveErreur;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive();                                      // storing into memory
    explicit CArchive(std::vector<uint8_t> octets);  // loading from these bytes
    CArchive(const uint8_t* octets, size_t taille);  // loading from a copy of these bytes

    // Loading from a whole file; false (archive unchanged) when it cannot be read or is not a
    // regular file of a sane size; erreur then names the file and the cause.
    bool ChargerFichier(const std::string& chemin);
    bool ChargerFichier(const std::string& chemin, std::string& erreur);
    // Storing mode: writes the bytes so far to the file atomically (temporary + rename); false on failure.
    bool EnregistrerFichier(const std::string& chemin) const;

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }

    // Storing (ArchiveInvalide in loading mode).
    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint32_t v);
    CArchive& operator<<(int16_t v);
    CArchive& operator<<(uint16_t v);
    CArchive& operator<<(uint8_t v);
    CArchive& operator<<(int8_t v);
    CArchive& operator<<(char v);
    CArchive& operator<<(bool v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const std::string& utf8);  // Unicode text form
    CArchive& operator<<(const char* utf8);         // Unicode text form
    void EcrireInt64(int64_t v);
    void EcrireUint64(uint64_t v);
    // Untagged 8-bit text form (Latin-1; characters beyond it become '?').
    void EcrireTexte8(const std::string& utf8);
    // Raw bytes, no prefix.
    void Ecrire(const void* donnees, size_t taille);
    // Block: uint32 byte count, then the bytes (shape blocks).
    void EcrireBloc(const void* donnees, size_t taille);
    void EcrireBloc(const std::string& octets) { EcrireBloc(octets.data(), octets.size()); }

    // Loading (ArchiveInvalide in storing mode; ArchiveFinFichier past the end, position unchanged).
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(int16_t& v);
    CArchive& operator>>(uint16_t& v);
    CArchive& operator>>(uint8_t& v);
    CArchive& operator>>(int8_t& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(std::string& utf8);  // either text form
    int64_t LireInt64();
    uint64_t LireUint64();
    std::string LireTexte();  // either text form, as UTF-8
    // Exactly taille bytes into donnees.
    void Lire(void* donnees, size_t taille);
    // Up to taille bytes; returns the count read (the class library's Read).
    size_t LireAuPlus(void* donnees, size_t taille);
    // A block written by EcrireBloc; its length is checked against what remains.
    std::string LireBloc();

    // Bytes left to read (loading) or 0 (storing).
    size_t Restant() const;
    // Throws ArchiveInvalide when count * bytesEach exceeds Restant() (checked before allocating).
    void VerifierCompte(uint64_t count, size_t bytesEach) const;
    size_t Position() const { return pos_; }
    // Moves the reading position within the loaded bytes; throws ArchiveInvalide beyond them.
    void AllerA(size_t position);
    // All bytes (stored so far, or being loaded).
    const std::vector<uint8_t>& Octets() const { return octets_; }

private:
    void VerifierMode(Mode attendu) const;
    const uint8_t* Prendre(size_t n);  // n bytes at the position, advancing; throws past the end
    template <class T>
    void EcrireNombre(T v);
    template <class T>
    T LireNombre();
    void EcrireLongueur(uint64_t n);

    Mode mode_;
    std::vector<uint8_t> octets_;
    size_t pos_ = 0;
};
