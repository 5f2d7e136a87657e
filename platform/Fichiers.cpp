#include "platform/Fichiers.h"

#include "platform/Processus.h"
#include "platform/LectureSure.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string AvecBarreFinale(std::string d) {
    if (d.empty() || d.back() != '/') d += '/';
    return d;
}

}  // namespace

std::string DossierInstallation() {
    if (const char* e = std::getenv("VOSTREL_INSTALL_DIR"); e && *e) return AvecBarreFinale(e);
    static const std::string dossier = [] {
        char chemin[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
        if (n <= 0) return std::string("./");
        return DossierDe(std::string(chemin, static_cast<size_t>(n)));
    }();
    return dossier;
}

namespace {

constexpr int kLiensMax = 40;  // as the system's own bound on links in a path

// The file a chain of symbolic links ends at (the path itself when it is no link; a link whose
// target does not exist yet gives that target); empty for a loop or a chain too long.
std::string CibleLiens(const std::string& chemin) {
    std::string courant = chemin;
    for (int n = 0; n <= kLiensMax; ++n) {
        struct stat s;
        if (lstat(courant.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return courant;
        char cible[PATH_MAX];
        const ssize_t l = readlink(courant.c_str(), cible, sizeof cible - 1);
        if (l <= 0) return std::string();
        const std::string c(cible, static_cast<size_t>(l));
        courant = c[0] == '/' ? c : DossierDe(courant) + c;
    }
    return std::string();
}

// True when the process that wrote a temporary named after it is gone (a process of another
// user still counts as running; a zombie has written its last).
bool ProcessusDisparu(long pid) {
    if (pid <= 0 || pid > INT_MAX || pid == static_cast<long>(getpid())) return false;
    return !ProcessusActif(static_cast<int>(pid));
}

// Flushes the folder's entries, so that a rename into it survives a power cut.
void SynchroniserDossier(const std::string& chemin) {
    const std::string d = DossierDe(chemin);
    const int fd = open(d.empty() ? "." : d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// $variable when it is an absolute path, else $HOME (or the account's home) and `defaut`.
std::string DossierXdg(const char* variable, const char* defaut) {
    std::string base;
    if (const char* e = std::getenv(variable); e && e[0] == '/') {
        base = e;
    } else {
        const char* maison = std::getenv("HOME");
        if (!maison || maison[0] != '/') {
            const passwd* compte = getpwuid(getuid());
            maison = compte && compte->pw_dir ? compte->pw_dir : "/tmp";
        }
        base = AvecBarreFinale(maison) + defaut;
    }
    return AvecBarreFinale(base) + "vostrel/";
}

}  // namespace

bool FichierEnLectureSeule(const std::string& chemin) {
    struct stat s;
    if (stat(chemin.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
    // The permission bits count even for a process that could override them.
    return access(chemin.c_str(), W_OK) != 0 || (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

int SupprimerTemporairesAbandonnes(const std::string& chemin) {
    const std::string cible = CibleLiens(chemin);
    if (cible.empty()) return 0;
    const std::string dossier = DossierDe(cible), prefixe = NomDe(cible) + ".tmp-";
    int n = 0;
    for (const std::string& nom : ListerDossier(dossier.empty() ? "." : dossier)) {
        if (nom.compare(0, prefixe.size(), prefixe) != 0) continue;
        // "<name>.tmp-<pid>-<n>", nothing else.
        const char* p = nom.c_str() + prefixe.size();
        char* fin = nullptr;
        const long pid = std::strtol(p, &fin, 10);
        if (fin == p || *fin != '-' || !std::isdigit(static_cast<unsigned char>(fin[1]))) continue;
        const char* q = fin + 1;
        while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
        if (*q != '\0' || !ProcessusDisparu(pid)) continue;
        struct stat s;
        const std::string temporaire = dossier + nom;
        if (lstat(temporaire.c_str(), &s) == 0 && S_ISREG(s.st_mode) &&
            unlink(temporaire.c_str()) == 0)
            ++n;
    }
    return n;
}

std::string DossierEtatUtilisateur() { return DossierXdg("XDG_STATE_HOME", ".local/state"); }

std::string DossierCacheUtilisateur() { return DossierXdg("XDG_CACHE_HOME", ".cache"); }

EcritureAtomique::EcritureAtomique(const std::string& chemin) : chemin_(chemin) {
    static std::atomic<unsigned> compteur{0};
    // Through a symbolic link the target is replaced, the link kept; the temporary lies beside
    // the target, on its file system. A link loop writes nothing.
    cible_ = CibleLiens(chemin);
    if (cible_.empty()) {
        echec_ = true;
        cible_ = chemin;
    }
    SupprimerTemporairesAbandonnes(cible_);
    temporaire_ = cible_ + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(compteur++);
}

EcritureAtomique::~EcritureAtomique() {
    if (!fini_) Abandonner();
}

std::FILE* EcritureAtomique::Fichier() {
    if (!fichier_ && !fini_ && !echec_) {
        // A read-only file is not replaced: its mode and owner say it is not to be written.
        if (FichierEnLectureSeule(cible_)) {
            echec_ = true;
            return nullptr;
        }
        fichier_ = std::fopen(temporaire_.c_str(), "wb");
        if (!fichier_) echec_ = true;
    }
    return fichier_;
}

bool EcritureAtomique::Ecrire(const void* donnees, size_t taille) {
    std::FILE* f = Fichier();
    if (!f) return false;
    if (taille && std::fwrite(donnees, 1, taille, f) != taille) echec_ = true;
    return !echec_;
}

bool EcritureAtomique::Valider() {
    if (fini_) return false;
    bool ok = !echec_ && !FichierEnLectureSeule(cible_);
    if (fichier_) {
        ok = std::fflush(fichier_) == 0 && ok;
        // The replaced file's mode and owner carry over (the owner where the system allows).
        struct stat s;
        if (ok && stat(cible_.c_str(), &s) == 0 && S_ISREG(s.st_mode)) {
            ok = fchmod(fileno(fichier_), s.st_mode & 07777) == 0;
            if (fchown(fileno(fichier_), s.st_uid, s.st_gid) != 0) {
                // not allowed: the new file is the writer's
            }
        }
        ok = fsync(fileno(fichier_)) == 0 && ok;
        ok = std::fclose(fichier_) == 0 && ok;
        fichier_ = nullptr;
    }
    ok = ok && std::rename(temporaire_.c_str(), cible_.c_str()) == 0;
    if (!ok) {
        Abandonner();
        return false;
    }
    SynchroniserDossier(cible_);
    fini_ = true;
    return true;
}

void EcritureAtomique::Abandonner() {
    if (fichier_) {
        std::fclose(fichier_);
        fichier_ = nullptr;
    }
    std::remove(temporaire_.c_str());
    fini_ = true;
}

bool EcrireFichierAtomique(const std::string& chemin, const void* donnees, size_t taille) {
    EcritureAtomique e(chemin);
    return e.Ecrire(donnees, taille) && e.Valider();
}

bool EcrireFichierAtomique(const std::string& chemin, const std::string& contenu) {
    return EcrireFichierAtomique(chemin, contenu.data(), contenu.size());
}

bool EcrireFichierAtomique(const std::string& chemin, const std::vector<uint8_t>& contenu) {
    return EcrireFichierAtomique(chemin, contenu.data(), contenu.size());
}

bool LireFichier(const std::string& chemin, std::string& contenu) {
    std::string erreur;
    return LireFichierSur(chemin, contenu, erreur);
}
bool LireFichier(const std::string& chemin, std::vector<uint8_t>& contenu) {
    std::string erreur;
    return LireFichierSur(chemin, contenu, erreur);
}

std::string NomFichierSur(const std::string& nom, size_t longueurMax) {
    std::string s;
    s.reserve(nom.size());
    for (unsigned char c : nom) {
        if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c)) s += '_';
        else s += static_cast<char>(c);
    }
    const char* bords = " .";
    const size_t debut = s.find_first_not_of(bords);
    s = debut == std::string::npos ? std::string()
                                   : s.substr(debut, s.find_last_not_of(bords) - debut + 1);
    if (longueurMax < 1) longueurMax = 1;
    if (s.size() > longueurMax) {
        size_t n = longueurMax;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n;  // not inside a character
        s.resize(n);
        const size_t fin = s.find_last_not_of(bords);
        s.resize(fin == std::string::npos ? 0 : fin + 1);
    }
    return s.empty() ? std::string("_") : s;
}

namespace {

std::vector<std::string> Elements(const std::string& chemin) {
    std::vector<std::string> v;
    size_t d = 0;
    while (d <= chemin.size()) {
        size_t p = chemin.find('/', d);
        if (p == std::string::npos) p = chemin.size();
        if (p > d) v.push_back(chemin.substr(d, p - d));
        d = p + 1;
    }
    return v;
}

// Absolute, normalised path: "." and ".." applied element by element, and the existing part
// resolved by realpath as it grows, so "link/.." means what the system means by it.
std::string Normaliser(const std::string& chemin) {
    std::string abs = chemin;
    if (abs.empty() || abs[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) return std::string();
        abs = std::string(cwd) + "/" + abs;
    }
    std::vector<std::string> elements;
    for (const std::string& e : Elements(abs)) {
        if (e == ".") continue;
        if (e == "..") {
            if (!elements.empty()) elements.pop_back();
            continue;
        }
        elements.push_back(e);
        std::string courant;
        for (const auto& x : elements) courant += "/" + x;
        char resolu[PATH_MAX];
        if (realpath(courant.c_str(), resolu)) elements = Elements(resolu);
    }
    std::string r;
    for (const auto& x : elements) r += "/" + x;
    return r.empty() ? std::string("/") : r;
}

}  // namespace

bool CheminDans(const std::string& dossier, const std::string& chemin) {
    const std::string d = Normaliser(dossier);
    const std::string c = Normaliser(chemin);
    if (d.empty() || c.empty()) return false;
    if (d == "/") return true;
    return c == d || (c.size() > d.size() && c.compare(0, d.size(), d) == 0 && c[d.size()] == '/');
}

bool FichierExiste(const std::string& chemin) {
    struct stat s;
    return stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

bool DossierExiste(const std::string& chemin) {
    struct stat s;
    return stat(chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool CreerDossiers(const std::string& chemin) {
    if (chemin.empty()) return false;
    for (size_t p = chemin.find('/', 1);; p = chemin.find('/', p + 1)) {
        const std::string partie = chemin.substr(0, p);
        if (!partie.empty() && mkdir(partie.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (p == std::string::npos) break;
    }
    return DossierExiste(chemin);
}

bool SupprimerArborescence(const std::string& chemin) {
    struct stat s;
    if (lstat(chemin.c_str(), &s) != 0) return errno == ENOENT;
    if (S_ISDIR(s.st_mode)) {
        for (const std::string& nom : ListerDossier(chemin))
            SupprimerArborescence(chemin + "/" + nom);
        return rmdir(chemin.c_str()) == 0;
    }
    return unlink(chemin.c_str()) == 0;
}

bool SupprimerFichier(const std::string& chemin) { return unlink(chemin.c_str()) == 0; }

std::vector<std::string> ListerDossier(const std::string& dossier) {
    std::vector<std::string> noms;
    DIR* d = opendir(dossier.c_str());
    if (!d) return noms;
    while (const dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") noms.push_back(n);
    }
    closedir(d);
    std::sort(noms.begin(), noms.end());
    return noms;
}

long long TailleFichier(const std::string& chemin) {
    struct stat s;
    return stat(chemin.c_str(), &s) == 0 ? static_cast<long long>(s.st_size) : -1;
}

std::string DossierDe(const std::string& chemin) {
    const size_t p = chemin.find_last_of('/');
    return p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
}

std::string NomDe(const std::string& chemin) {
    const size_t p = chemin.find_last_of('/');
    return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

std::string UrlFichier(const std::string& chemin, const std::string& ancre) {
    static const char* const hex = "0123456789ABCDEF";
    const auto encoder = [](const std::string& texte, bool barre) {
        std::string sortie;
        for (const unsigned char c : texte) {
            if (std::isalnum(c) && c < 0x80) sortie += static_cast<char>(c);
            else if (c == '-' || c == '.' || c == '_' || c == '~' || (barre && c == '/'))
                sortie += static_cast<char>(c);
            else {
                sortie += '%';
                sortie += hex[c >> 4];
                sortie += hex[c & 0xF];
            }
        }
        return sortie;
    };
    std::string url = "file://" + encoder(chemin, true);
    if (!ancre.empty()) url += "#" + encoder(ancre, false);
    return url;
}
