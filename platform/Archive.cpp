/*
 * Stores and loads numbers, texts and blocks in a byte buffer, in little-endian form. An archive
 * is in one mode at a time: writes append to the buffer through Ecrire, and reads take bytes at
 * pos_ through Prendre, each throwing in the wrong mode. The position never passes the end of the
 * buffer, and the remaining-size computations rely on that. Counts read from the data are checked
 * against the bytes left before they are used. Files are read and written whole.
 */
#include "platform/Archive.h"

#include "platform/Fichiers.h"
#include "platform/LectureSure.h"
#include "platform/Texte.h"

#include <cstring>

CArchive::CArchive() : mode_(store) {}

CArchive::CArchive(std::vector<uint8_t> octets) : mode_(load), octets_(std::move(octets)) {}

// Copies the bytes, so the caller may release its buffer afterwards.
CArchive::CArchive(const uint8_t* octets, size_t taille)
    : mode_(load), octets_(octets, octets + taille) {}

bool CArchive::ChargerFichier(const std::string& chemin) {
    std::string erreur;
    return ChargerFichier(chemin, erreur);
}

// Reads into a local buffer first: on failure the mode, content and position stay as they were.
// Success switches the archive to loading and drops whatever it held, even unsaved output.
bool CArchive::ChargerFichier(const std::string& chemin, std::string& erreur) {
    std::vector<uint8_t> contenu;
    if (!LireFichierSur(chemin, contenu, erreur)) return false;
    mode_ = load;
    octets_ = std::move(contenu);
    pos_ = 0;
    return true;
}

bool CArchive::EnregistrerFichier(const std::string& chemin) const {
    // A loading archive returns false before the file is touched.
    return IsStoring() && EcrireFichierAtomique(chemin, octets_);
}

void CArchive::VerifierMode(Mode attendu) const {
    if (mode_ != attendu)
        throw ArchiveInvalide(attendu == store ? "archive not in storing mode"
                                               : "archive not in loading mode");
}

void CArchive::Ecrire(const void* donnees, size_t taille) {
    VerifierMode(store);
    const auto* p = static_cast<const uint8_t*>(donnees);
    octets_.insert(octets_.end(), p, p + taille);
}

template <class T>
void CArchive::EcrireNombre(T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));  // the machine is little-endian, like the files
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian machine expected");
    Ecrire(b, sizeof(T));
}

const uint8_t* CArchive::Prendre(size_t n) {
    VerifierMode(load);
    // Compares with the bytes left instead of testing pos_ + n, which could wrap for a huge n. A
    // failed request leaves the position unmoved.
    if (n > octets_.size() - pos_) throw ArchiveFinFichier();
    const uint8_t* p = octets_.data() + pos_;
    pos_ += n;
    return p;
}

template <class T>
T CArchive::LireNombre() {
    T v;
    // Copied bytewise because the position need not be aligned for T.
    std::memcpy(&v, Prendre(sizeof(T)), sizeof(T));
    return v;
}

CArchive& CArchive::operator<<(int32_t v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(uint32_t v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(int16_t v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(uint16_t v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(uint8_t v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(int8_t v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(char v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(bool v) {
    // Stored as one byte, 0 or 1, whatever size bool has; reading takes any nonzero byte as true.
    EcrireNombre(static_cast<uint8_t>(v ? 1 : 0));
    return *this;
}
CArchive& CArchive::operator<<(float v) {
    EcrireNombre(v);
    return *this;
}
CArchive& CArchive::operator<<(double v) {
    EcrireNombre(v);
    return *this;
}
void CArchive::EcrireInt64(int64_t v) { EcrireNombre(v); }
void CArchive::EcrireUint64(uint64_t v) { EcrireNombre(v); }

CArchive& CArchive::operator>>(int32_t& v) {
    v = LireNombre<int32_t>();
    return *this;
}
CArchive& CArchive::operator>>(uint32_t& v) {
    v = LireNombre<uint32_t>();
    return *this;
}
CArchive& CArchive::operator>>(int16_t& v) {
    v = LireNombre<int16_t>();
    return *this;
}
CArchive& CArchive::operator>>(uint16_t& v) {
    v = LireNombre<uint16_t>();
    return *this;
}
CArchive& CArchive::operator>>(uint8_t& v) {
    v = LireNombre<uint8_t>();
    return *this;
}
CArchive& CArchive::operator>>(int8_t& v) {
    v = LireNombre<int8_t>();
    return *this;
}
CArchive& CArchive::operator>>(char& v) {
    v = LireNombre<char>();
    return *this;
}
CArchive& CArchive::operator>>(bool& v) {
    v = LireNombre<uint8_t>() != 0;
    return *this;
}
CArchive& CArchive::operator>>(float& v) {
    v = LireNombre<float>();
    return *this;
}
CArchive& CArchive::operator>>(double& v) {
    v = LireNombre<double>();
    return *this;
}
int64_t CArchive::LireInt64() { return LireNombre<int64_t>(); }
uint64_t CArchive::LireUint64() { return LireNombre<uint64_t>(); }

// Length prefix shared by both text forms: byte < 0xFF; else 0xFF + uint16 < 0xFFFE;
// else 0xFF 0xFFFF + uint32.
void CArchive::EcrireLongueur(uint64_t n) {
    if (n > 0xFFFFFFFFu) throw ArchiveInvalide("text too long for an archive");
    // Examples: 254 gives FE; 255 gives FF FF 00; 65534 gives FF FF FF FE FF 00 00. The two-byte
    // form stops below 0xFFFE because FF FE FF announces UTF-16 text.
    if (n < 0xFF) {
        EcrireNombre(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        EcrireNombre(static_cast<uint8_t>(0xFF));
        EcrireNombre(static_cast<uint16_t>(n));
    } else {
        EcrireNombre(static_cast<uint8_t>(0xFF));
        EcrireNombre(static_cast<uint16_t>(0xFFFF));
        EcrireNombre(static_cast<uint32_t>(n));
    }
}

CArchive& CArchive::operator<<(const std::string& utf8) {
    VerifierMode(store);
    // The length counts UTF-16 units, not characters, so a surrogate pair counts as 2. The text
    // "é" is written as FF FE FF 01 E9 00.
    const std::u16string u = Utf8VersUtf16(utf8);
    EcrireNombre(static_cast<uint8_t>(0xFF));
    EcrireNombre(static_cast<uint16_t>(0xFFFE));
    EcrireLongueur(u.size());
    for (char16_t c : u) EcrireNombre(static_cast<uint16_t>(c));
    return *this;
}

// A null pointer is stored as an empty text.
CArchive& CArchive::operator<<(const char* utf8) { return *this << std::string(utf8 ? utf8 : ""); }

void CArchive::EcrireTexte8(const std::string& utf8) {
    VerifierMode(store);
    // One byte per character and no UTF-16 marker: "é" becomes 01 E9. The length is taken after
    // conversion, since the UTF-8 form may be longer.
    const std::string l = Utf8VersLatin1(utf8);
    EcrireLongueur(l.size());
    Ecrire(l.data(), l.size());
}

std::string CArchive::LireTexte() {
    VerifierMode(load);
    // Remembered so that a text that fails halfway, even after its prefix was read, can be undone
    // as a whole.
    const size_t debut = pos_;
    try {
        bool unicode = false;
        uint64_t n = LireNombre<uint8_t>();
        if (n == 0xFF) {
            n = LireNombre<uint16_t>();
            // 0xFFFE is a marker and not a length; the real length follows, again starting with
            // its one-byte form.
            if (n == 0xFFFE) {
                unicode = true;
                n = LireNombre<uint8_t>();
                if (n == 0xFF) n = LireNombre<uint16_t>();
            }
            // Serves both forms: 0xFFFF announces a 32-bit length whether or not the marker came
            // first.
            if (n == 0xFFFF) n = LireNombre<uint32_t>();
        }
        // Must come before the string is allocated, or a damaged length could request gigabytes.
        // With 150 bytes left, a UTF-16 length of 100 fails because 150 / 2 = 75.
        VerifierCompte(n, unicode ? 2 : 1);
        if (!unicode) {
            const auto* p = reinterpret_cast<const char*>(Prendre(static_cast<size_t>(n)));
            return Latin1VersUtf8(std::string(p, static_cast<size_t>(n)));
        }
        std::u16string u(static_cast<size_t>(n), u'\0');
        for (char16_t& c : u) c = static_cast<char16_t>(LireNombre<uint16_t>());
        return Utf16VersUtf8(u);
    } catch (...) {
        pos_ = debut;
        throw;
    }
}

CArchive& CArchive::operator>>(std::string& utf8) {
    // The target is assigned only after a complete read, so it keeps its old value if LireTexte
    // throws.
    utf8 = LireTexte();
    return *this;
}

void CArchive::Lire(void* donnees, size_t taille) {
    // The whole size is checked before copying, so a short archive leaves the destination
    // untouched.
    const uint8_t* p = Prendre(taille);
    if (taille) std::memcpy(donnees, p, taille);
}

size_t CArchive::LireAuPlus(void* donnees, size_t taille) {
    VerifierMode(load);
    // Shortens the request to what is left, so the end of the data gives a smaller count, finally
    // 0, instead of an exception.
    const size_t n = std::min(taille, Restant());
    Lire(donnees, n);
    return n;
}

void CArchive::EcrireBloc(const void* donnees, size_t taille) {
    // The length field has 32 bits; a larger size would be cut off silently and make the rest
    // unreadable.
    if (taille > 0xFFFFFFFFu) throw ArchiveInvalide("block too large for an archive");
    EcrireNombre(static_cast<uint32_t>(taille));
    Ecrire(donnees, taille);
}

std::string CArchive::LireBloc() {
    const size_t debut = pos_;
    const uint32_t n = LireNombre<uint32_t>();
    if (n > Restant()) {
        // Steps back over the length, so the caller finds the position where the block began.
        pos_ = debut;
        throw ArchiveInvalide("block length beyond the end of the archive");
    }
    const auto* p = reinterpret_cast<const char*>(Prendre(n));
    return std::string(p, n);
}

// Gives 0 while storing, so VerifierCompte then rejects any nonzero count that has an element
// size.
size_t CArchive::Restant() const { return IsLoading() ? octets_.size() - pos_ : 0; }

void CArchive::AllerA(size_t position) {
    // A position equal to the size is allowed and means the end, with nothing left to read.
    if (!IsLoading() || position > octets_.size())
        throw ArchiveInvalide("position beyond the archive");
    pos_ = position;
}

void CArchive::VerifierCompte(uint64_t count, size_t bytesEach) const {
    const uint64_t restant = Restant();
    // Divides the remaining size because count * bytesEach could overflow. A bytesEach of 0 skips
    // the check and avoids a division by zero.
    if (bytesEach != 0 && count > restant / bytesEach)
        throw ArchiveInvalide("count read from the archive exceeds its remaining size");
}
