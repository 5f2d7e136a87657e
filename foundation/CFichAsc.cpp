#include "foundation/CFichAsc.h"

#include "foundation/CChaine.h"
#include "foundation/CConfig.h"
#include "platform/Interface.h"
#include "platform/LectureSure.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

// ---------------------------------------------------------------------------------------------
// Text-mode stream: a stdio stream over a file descriptor whose write side turns "\n" into
// "\r\n" and whose read side turns "\r\n" into "\n" (a lone CR stays).

namespace {

struct FluxTexte {
    int fd = -1;
    char brut[8192];
    std::size_t debut = 0;
    std::size_t fin = 0;
};

// Moves what is left to the front and reads more; the byte count read, 0 at the end, -1 on error.
ssize_t Remplir(FluxTexte* f) {
    if (f->debut > 0) {
        std::memmove(f->brut, f->brut + f->debut, f->fin - f->debut);
        f->fin -= f->debut;
        f->debut = 0;
    }
    ssize_t n;
    do {
        n = ::read(f->fd, f->brut + f->fin, sizeof f->brut - f->fin);
    } while (n < 0 && errno == EINTR);
    if (n > 0) f->fin += static_cast<std::size_t>(n);
    return n;
}

ssize_t LireFlux(void* c, char* tampon, std::size_t taille) {
    auto* f = static_cast<FluxTexte*>(c);
    std::size_t n = 0;
    while (n < taille) {
        if (f->debut == f->fin) {
            if (n > 0) break;
            const ssize_t lu = Remplir(f);
            if (lu < 0) return -1;
            if (lu == 0) break;
            continue;
        }
        const char ch = f->brut[f->debut];
        if (ch == '\r' && f->debut + 1 == f->fin) {
            // A CR at the end of what is buffered: its follower decides.
            if (n > 0) break;
            const ssize_t lu = Remplir(f);
            if (lu < 0) return -1;
            if (lu == 0) {
                tampon[n++] = '\r';
                ++f->debut;
            }
            continue;
        }
        if (ch == '\r' && f->brut[f->debut + 1] == '\n') {
            tampon[n++] = '\n';
            f->debut += 2;
            continue;
        }
        tampon[n++] = ch;
        ++f->debut;
    }
    return static_cast<ssize_t>(n);
}

bool EcrireTout(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t e = ::write(fd, p, n);
        if (e < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += e;
        n -= static_cast<std::size_t>(e);
    }
    return true;
}

ssize_t EcrireFlux(void* c, const char* tampon, std::size_t taille) {
    auto* f = static_cast<FluxTexte*>(c);
    std::string sortie;
    sortie.reserve(taille + taille / 16 + 2);
    for (std::size_t i = 0; i < taille; ++i) {
        if (tampon[i] == '\n') sortie += '\r';
        sortie += tampon[i];
    }
    return EcrireTout(f->fd, sortie.data(), sortie.size()) ? static_cast<ssize_t>(taille) : -1;
}

int PositionnerFlux(void* c, off64_t* position, int origine) {
    auto* f = static_cast<FluxTexte*>(c);
    off64_t decalage = *position;
    if (origine == SEEK_CUR) decalage -= static_cast<off64_t>(f->fin - f->debut);
    const off64_t r = ::lseek64(f->fd, decalage, origine);
    if (r < 0) return -1;
    f->debut = f->fin = 0;
    *position = r;
    return 0;
}

int FermerFlux(void* c) {
    auto* f = static_cast<FluxTexte*>(c);
    const int r = ::close(f->fd);
    delete f;
    return r;
}

}  // namespace

std::FILE* OuvrirFluxTexte(const std::string& chemin, const char* mode) {
    std::string erreur;
    return OuvrirFluxTexte(chemin, mode, erreur);
}

std::FILE* OuvrirFluxTexte(const std::string& chemin, const char* mode, std::string& erreur) {
    erreur.clear();
    if (chemin.empty() || mode == nullptr || mode[0] == '\0') {
        errno = EINVAL;
        return nullptr;
    }
    const bool plus = std::strchr(mode, '+') != nullptr;
    int drapeaux;
    switch (mode[0]) {
        case 'r': drapeaux = plus ? O_RDWR : O_RDONLY; break;
        case 'w': drapeaux = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
        case 'a': drapeaux = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
        default: errno = EINVAL; return nullptr;
    }
    // A file only read must be a regular file of a sane size: a pipe, a device or a folder
    // would block or never end.
    const int fd = drapeaux == O_RDONLY ? OuvrirLectureSure(chemin, erreur)
                                        : ::open(chemin.c_str(), drapeaux | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    auto* flux = new FluxTexte;
    flux->fd = fd;
    const cookie_io_functions_t fonctions = {LireFlux, EcrireFlux, PositionnerFlux, FermerFlux};
    const char* modeFlux = mode[0] == 'r'
                               ? (plus ? "r+" : "r")
                               : (mode[0] == 'w' ? (plus ? "w+" : "w") : (plus ? "a+" : "a"));
    std::FILE* f = fopencookie(flux, modeFlux, fonctions);
    if (f == nullptr) {
        ::close(fd);
        delete flux;
    }
    return f;
}

// ---------------------------------------------------------------------------------------------
// CFichAsc

namespace {

constexpr std::size_t kMorceau = 1023;

std::string NomProduit() {
    std::string produit = "Vostrel";
    ChargerTexte(4, produit);
    return produit;
}

// One UTF-8 character from the stream: its text, or "" at the end. Invalid bytes give U+FFFD.
std::string LireCaractereUtf8(std::FILE* f) {
    const int c = std::getc(f);
    if (c == EOF) return std::string();
    const unsigned char b = static_cast<unsigned char>(c);
    int suite = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xE  ? 2
                : (b >> 3) == 0x1E ? 3
                                   : -1;
    std::string r(1, static_cast<char>(b));
    if (suite < 0) return "\xEF\xBF\xBD";
    for (int k = 0; k < suite; ++k) {
        const int d = std::getc(f);
        if (d == EOF || (d & 0xC0) != 0x80) {
            if (d != EOF) std::ungetc(d, f);
            return "\xEF\xBF\xBD";
        }
        r += static_cast<char>(d);
    }
    return Utf8Valide(r) ? r : std::string("\xEF\xBF\xBD");
}

}  // namespace

CFichAsc::CFichAsc()
    : fichier(nullptr),
      encodage_(Encodage::Latin1),
      ouvert_(nullptr),
      debutFlux_(false),
      exceptionsOuverture_(0) {}

CFichAsc::CFichAsc(const std::string& nom)
    : fichier(nullptr),
      nom_(nom),
      encodage_(Encodage::Latin1),
      ouvert_(nullptr),
      debutFlux_(false),
      exceptionsOuverture_(0) {}

CFichAsc::CFichAsc(const CFichAsc& autre)
    : fichier(nullptr),
      nom_(autre.nom_),
      encodage_(Encodage::Latin1),
      ouvert_(nullptr),
      debutFlux_(false),
      exceptionsOuverture_(0) {}

CFichAsc& CFichAsc::operator=(const CFichAsc& autre) {
    nom_ = autre.nom_;
    return *this;
}

CFichAsc::~CFichAsc() {
    // Reached while an exception unwinds, the writing did not complete: the temporary goes and
    // the previous file stays.
    if (fichier != nullptr && fichier == ouvert_ &&
        std::uncaught_exceptions() <= exceptionsOuverture_)
        Fermer();
    else Abandonner();
}

void CFichAsc::Abandonner() {
    if (fichier != nullptr && fichier == ouvert_) std::fclose(fichier);
    if (fichier == ouvert_) fichier = nullptr;
    ouvert_ = nullptr;
    if (!temporaire_.empty()) std::remove(temporaire_.c_str());
    temporaire_.clear();
}

bool CFichAsc::Ouvrir(const char* mode, bool message, Encodage encodage) {
    // A new file is written beside its target and renamed onto it when closed, so that an
    // interrupted write never leaves a half-written file over the previous one.
    static std::atomic<unsigned> compteur{0};
    if (fichier != nullptr && fichier == ouvert_)
        Fermer();  // a stream of ours still open would otherwise be lost
    const bool remplacer = mode[0] == 'w';
    const std::string chemin =
        remplacer && !nom_.empty()
            ? nom_ + Format(".tmp-%d-%u", static_cast<int>(getpid()), compteur.fetch_add(1))
            : nom_;
    std::string refus;
    errno = 0;
    std::FILE* f = nom_.empty() ? nullptr : OuvrirFluxTexte(chemin, mode, refus);
    if (f == nullptr) {
        // Refused for what it is (a folder, a device, a pipe, too large): that cause is shown.
        const bool parNature = errno == EISDIR || errno == ENODEV || errno == EFBIG;
        erreurOuverture_ = parNature ? refus : std::string();
        refus = erreurOuverture_;
        if (message) {
            std::string texte;
            ChargerTexte(34005, texte);
            BoiteMessage(refus.empty() ? texte + " " + nom_ : refus, MB_OK);
        }
        return false;
    }
    erreurOuverture_.clear();
    fichier = f;
    ouvert_ = f;
    exceptionsOuverture_ = std::uncaught_exceptions();
    temporaire_ = remplacer ? chemin : std::string();
    // The encoding of a file read or appended to is looked for when a text is first read or
    // written: readers of bytes never pay for it.
    encodage_ = remplacer && encodage == Encodage::Detecter ? Encodage::Utf8 : encodage;
    debutFlux_ = true;
    return true;
}

bool CFichAsc::OuvrirEcriture(bool message, Encodage encodage) {
    return Ouvrir("w", message, encodage);
}

bool CFichAsc::OuvrirEcriturePlus(bool message, Encodage encodage) {
    return Ouvrir("a+", message, encodage);
}

bool CFichAsc::OuvrirLecture(bool message, Encodage encodage) {
    return Ouvrir("r", message, encodage);
}

bool CFichAsc::Fermer() {
    if (fichier == nullptr) return false;
    const bool proprietaire = fichier == ouvert_;
    // A write that failed on the way (full disk, closed descriptor) leaves the error flag: the
    // file is then incomplete even when the final flush succeeds.
    const bool sansErreur = std::ferror(fichier) == 0;
    bool reussi = std::fclose(fichier) == 0 && sansErreur;
    fichier = nullptr;
    ouvert_ = nullptr;
    if (proprietaire && !temporaire_.empty()) {
        reussi = reussi && std::rename(temporaire_.c_str(), nom_.c_str()) == 0;
        if (!reussi) std::remove(temporaire_.c_str());
    }
    temporaire_.clear();
    return reussi;
}

void CFichAsc::Separateur(const std::string& texte) {
    std::string ligne = "#";
    for (int i = 0; i < 60; ++i) ligne += texte;
    ligne += '\n';
    EcrireTexte(ligne);
}

void CFichAsc::EnTete(const std::string& typeFichier) {
    const std::time_t maintenant = std::time(nullptr);
    std::tm date{};
    localtime_r(&maintenant, &date);
    EnTete(typeFichier, date);
}

void CFichAsc::EnTete(const std::string& typeFichier, const std::tm& date) {
    const std::string produit = NomProduit();
    const CConfig config;
    char horodatage[64];
    std::strftime(horodatage, sizeof horodatage, "%Y-%m-%d    %H:%M:%S", &date);
    Separateur("==");
    EcrireTexte(
        Format("# %s %s -  %s \t", produit.c_str(), config.version.c_str(), typeFichier.c_str()) +
        horodatage + "\n");
    Separateur("==");
}

CFichAsc::Encodage CFichAsc::GetEncodage() const {
    if (encodage_ == Encodage::Detecter) {
        // Read apart from the stream, whose position stays as it is.
        std::FILE* f = nom_.empty() || fichier == nullptr ? nullptr : OuvrirFluxTexte(nom_, "r");
        encodage_ = f == nullptr ? Encodage::Utf8 : DetecterEncodage(f);
        if (f != nullptr) std::fclose(f);
    }
    return encodage_;
}

bool CFichAsc::EcrireTexte(const std::string& texte) {
    if (fichier == nullptr) return false;
    const std::string octets = GetEncodage() == Encodage::Latin1 ? Utf8VersLatin1(texte) : texte;
    return std::fwrite(octets.data(), 1, octets.size(), fichier) == octets.size();
}

// Bytes up to and including a line feed, at most maximum of them.
int CFichAsc::LireMorceau(std::string& octets, std::size_t maximum) {
    octets.clear();
    if (fichier == nullptr) return 0;
    debutFlux_ = false;
    // One lock for the whole line: the unlocked reads take the stream's buffer directly.
    flockfile(fichier);
    while (octets.size() < maximum) {
        const int c = getc_unlocked(fichier);
        if (c == EOF) break;
        octets += static_cast<char>(c);
        if (c == '\n') break;
    }
    funlockfile(fichier);
    return static_cast<int>(octets.size());
}

int CFichAsc::LireLigne(std::string& octets, int limite) {
    return LireMorceau(octets, limite > 1 ? static_cast<std::size_t>(limite - 1) : 0);
}

int CFichAsc::LireLigneTexte(std::string& texte, int limite) {
    texte.clear();
    if (fichier == nullptr || limite <= 1) return 0;
    int n = 0;
    const bool latin1 = GetEncodage() == Encodage::Latin1;
    while (n < limite - 1) {
        std::string c;
        if (!latin1) {
            c = LireCaractereUtf8(fichier);
            if (c.empty()) break;
            const bool debut = debutFlux_;
            debutFlux_ = false;
            if (debut && c == "\xEF\xBB\xBF")
                continue;  // byte-order mark at the start of a UTF-8 file
        } else {
            const int b = std::getc(fichier);
            if (b == EOF) break;
            c = Latin1VersUtf8(std::string(1, static_cast<char>(b)));
        }
        texte += c;
        ++n;
        if (c == "\n") break;
    }
    return n;
}

int CFichAsc::LireLigneUtile(std::string& ligne, const std::string& commentaires) {
    if (fichier == nullptr) return 0;
    const int c = std::getc(fichier);
    if (c == EOF) return std::ferror(fichier) ? 0 : -1;
    std::ungetc(c, fichier);
    std::string octets;
    for (;;) {
        LireMorceau(octets, kMorceau);
        if (std::ferror(fichier)) return 0;
        if (octets.empty()) return -1;
        if (octets.back() != '\n') octets += '\n';
        if (!commentaires.empty() &&
            (octets.size() < 2 || commentaires.find(octets[0]) != std::string::npos))
            continue;
        ligne = GetEncodage() == Encodage::Latin1 ? Latin1VersUtf8(octets) : octets;
        return 1;
    }
}

bool CFichAsc::LireColonneDouble(std::vector<double>& valeurs, int colonne, bool sansVerification) {
    if (fichier == nullptr) return false;
    std::rewind(fichier);
    debutFlux_ = true;
    if (colonne >= 6) return false;
    std::string ligne, mot;
    bool premiere = true;
    double precedente = 0.0;
    for (;;) {
        if (LireMorceau(ligne, kMorceau) == 0) return true;
        RemplacerCaractere(ligne, '\t', ' ');
        SupprimerBlanc(ligne, ' ');
        if (ligne.empty() || std::strchr("\n\r!#%c", ligne[0]) != nullptr || ligne[0] == '\0')
            continue;
        ExtraireMot(ligne, ' ', colonne, mot);
        const double v = TexteEnDouble(mot.c_str(), nullptr);
        valeurs.push_back(v);
        if (!sansVerification) {
            if (!EstNumerique(mot) || !(v > 0.0) || (!premiere && !(v > precedente))) return false;
        }
        premiere = false;
        precedente = v;
    }
}

int CFichAsc::NbLigne() {
    if (fichier == nullptr) return 0;
    std::rewind(fichier);
    int n = 0;
    std::string morceau;
    while (LireMorceau(morceau, kMorceau) > 0) ++n;
    std::rewind(fichier);
    debutFlux_ = true;
    return n;
}

CFichAsc::Encodage DetecterEncodage(std::FILE* f) {
    if (f == nullptr) return CFichAsc::Encodage::Utf8;
    const long depart = std::ftell(f);
    // A sequence cut by the end of a block is carried over to the next one.
    std::string reste;
    bool valide = true;
    char bloc[1 << 16];
    std::size_t n;
    while (valide && (n = std::fread(bloc, 1, sizeof bloc, f)) > 0) {
        std::string texte = reste + std::string(bloc, n);
        std::size_t fin = texte.size();
        // Keeps back an unfinished last sequence (at most 3 bytes, after its lead byte).
        for (std::size_t k = 1; k <= 3 && k <= texte.size(); ++k) {
            const unsigned char b = static_cast<unsigned char>(texte[texte.size() - k]);
            if ((b & 0xC0) == 0x80) continue;
            const std::size_t longueur = b < 0x80           ? 1
                                         : (b >> 5) == 0x6  ? 2
                                         : (b >> 4) == 0xE  ? 3
                                         : (b >> 3) == 0x1E ? 4
                                                            : 1;
            if (longueur > k) fin = texte.size() - k;
            break;
        }
        reste = texte.substr(fin);
        texte.resize(fin);
        valide = Utf8Valide(texte);
    }
    if (valide && !reste.empty()) valide = Utf8Valide(reste);
    std::clearerr(f);
    if (depart >= 0) std::fseek(f, depart, SEEK_SET);
    else std::rewind(f);
    return valide ? CFichAsc::Encodage::Utf8 : CFichAsc::Encodage::Latin1;
}

namespace {

bool TesterMode(const std::string& nom, const char* mode) {
    if (nom.empty()) return false;
    std::FILE* f = std::fopen(nom.c_str(), mode);
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

}  // namespace

bool CFichAsc::TesterEcriture(const std::string& nom) { return TesterMode(nom, "w"); }

bool CFichAsc::TesterOuverture(const std::string& nom) { return TesterMode(nom, "r"); }
