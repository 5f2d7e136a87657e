#pragma once
// Files and folders: the installation folder, atomic writes (temporary beside the target, then
// rename, so an interrupted save never destroys the previous file), safe names for texts that
// come from models or imported files, and folder helpers. Paths use '/'.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Folder of the running program with a trailing '/' ($VOSTREL_INSTALL_DIR when set, '/' added).
std::string DossierInstallation();
// The user's folders of the program (XDG base directories, "vostrel/" below them, trailing '/'):
// nothing is written into the installation, which may be read-only. The state folder
// ($XDG_STATE_HOME, default ~/.local/state) holds the exchange folder "Temp/" shared with Tavrin
// and the instance folders "Temp<n>/"; the cache folder ($XDG_CACHE_HOME, default ~/.cache) what
// can be made again (the help book of a page). A variable unset, empty or not absolute takes the
// default; the folders are not created here.
std::string DossierEtatUtilisateur();
std::string DossierCacheUtilisateur();

// Writes the whole content to chemin through a temporary and a rename; false (old file intact,
// no temporary left) on any failure.
bool EcrireFichierAtomique(const std::string& chemin, const void* donnees, size_t taille);
bool EcrireFichierAtomique(const std::string& chemin, const std::string& contenu);
bool EcrireFichierAtomique(const std::string& chemin, const std::vector<uint8_t>& contenu);

// A write in progress: writes go to "<target>.tmp-<pid>-<n>" beside the target; Valider flushes,
// syncs and renames it onto the target, with the replaced file's mode (and owner, where
// allowed), then syncs the folder. Without Valider (or when it fails) the temporary is removed
// and the target untouched. The target is the file a symbolic link chemin ends at (the link
// stays); a read-only target is refused (Valider false). The temporaries a killed writer left
// for the same target are removed first. A third-party writer may write CheminTemporaire()
// itself and then call Valider.
class EcritureAtomique {
public:
    explicit EcritureAtomique(const std::string& chemin);
    ~EcritureAtomique();
    EcritureAtomique(const EcritureAtomique&) = delete;
    EcritureAtomique& operator=(const EcritureAtomique&) = delete;

    const std::string& Chemin() const { return chemin_; }
    const std::string& CheminTemporaire() const { return temporaire_; }
    // The temporary opened for binary writing (opened on first call); nullptr on failure.
    std::FILE* Fichier();
    // Appends bytes; false on failure (Valider will then fail too).
    bool Ecrire(const void* donnees, size_t taille);
    bool Ecrire(const std::string& texte) { return Ecrire(texte.data(), texte.size()); }
    // Closes and renames into place; true when the target now holds the new content.
    bool Valider();
    // Removes the temporary; the target stays as it was.
    void Abandonner();

private:
    std::string chemin_;
    std::string cible_;
    std::string temporaire_;
    std::FILE* fichier_ = nullptr;
    bool echec_ = false;
    bool fini_ = false;
};

// True when chemin (links followed) is an existing regular file that is not to be written: the
// process may not write it, or its mode gives no one the right to.
bool FichierEnLectureSeule(const std::string& chemin);
// Removes the temporaries "<target>.tmp-<pid>-<n>" of the file chemin (links followed) whose
// writing process is no longer running (a save killed half-way); answers how many.
int SupprimerTemporairesAbandonnes(const std::string& chemin);

// Reads a whole file; false (target unchanged) when it cannot be read or is not a regular file of
// a sane size (LectureSure.h, which also gives the cause).
bool LireFichier(const std::string& chemin, std::string& contenu);
bool LireFichier(const std::string& chemin, std::vector<uint8_t>& contenu);

// A name from outside made into one safe path element: '/', '\\', ':', control characters and
// the characters * ? " < > | become '_'; leading/trailing blanks and dots are dropped (so no
// ".."); never empty ("_"), at most `longueurMax` bytes (cut at a UTF-8 character boundary).
std::string NomFichierSur(const std::string& nom, size_t longueurMax = 200);
// True when chemin, after resolving ".", ".." and symbolic links of its existing part, lies
// inside dossier (or is dossier itself). Works for paths that do not exist yet.
bool CheminDans(const std::string& dossier, const std::string& chemin);

bool FichierExiste(const std::string& chemin);  // regular file (or link to one)
bool DossierExiste(const std::string& chemin);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreerDossiers(const std::string& chemin);
// Removes a file or a folder with everything below it (links are removed, not followed);
// true when nothing is left.
bool SupprimerArborescence(const std::string& chemin);
bool SupprimerFichier(const std::string& chemin);
// Names in the folder (not "." or ".."), sorted; empty when it cannot be read.
std::vector<std::string> ListerDossier(const std::string& dossier);
// Size in bytes, or -1 when missing.
long long TailleFichier(const std::string& chemin);
// The folder part with its trailing '/' ("a/b/c.txt" -> "a/b/", "c.txt" -> "").
std::string DossierDe(const std::string& chemin);
// The last element ("a/b/c.txt" -> "c.txt").
std::string NomDe(const std::string& chemin);
// The file URL of an absolute path, every byte but letters, digits, "-._~/" percent-encoded,
// with "#ancre" when the anchor is not empty (a help topic of a help page).
std::string UrlFichier(const std::string& chemin, const std::string& ancre = "");
