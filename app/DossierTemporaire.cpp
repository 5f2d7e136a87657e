#include "app/DossierTemporaire.h"

#include "foundation/CFichAsc.h"
#include "platform/Fichiers.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

const char* const MARQUEUR = "info.proc";

// Process id of the marker's first useful line, -1 when missing or unreadable.
int LireMarqueur(const std::string& dossier) {
    CFichAsc marqueur(dossier + "/" + MARQUEUR);
    if (!marqueur.OuvrirLecture(false)) return -1;
    std::string ligne;
    int pid = -1;
    if (marqueur.LireLigneUtile(ligne, "") == 1 && !LireEntier(TexteSupprimerEspaces(ligne), pid))
        pid = -1;
    marqueur.Fermer();
    return pid;
}

// Seconds since the folder's entries last changed; 0 when it cannot be read.
double AgeDossier(const std::string& dossier) {
    struct stat etat {};
    if (::stat(dossier.c_str(), &etat) != 0) return 0.0;
    return std::difftime(std::time(nullptr), etat.st_mtime);
}

std::string DossierCorbeille() {
    const char* donnees = std::getenv("XDG_DATA_HOME");
    if (donnees != nullptr && *donnees != '\0') return std::string(donnees) + "/Trash";
    const char* maison = std::getenv("HOME");
    return std::string(maison != nullptr ? maison : "") + "/.local/share/Trash";
}

}  // namespace

bool CreerRepertoire(const std::string& chemin) {
    return !chemin.empty() && ::mkdir(chemin.c_str(), 0755) == 0;
}

void ViderRepertoire(const std::string& chemin) {
    for (const std::string& nom : ListerDossier(chemin)) {
        const std::string entree = chemin + "/" + nom;
        struct stat etat {};
        if (::lstat(entree.c_str(), &etat) == 0 && !S_ISDIR(etat.st_mode)) ::unlink(entree.c_str());
    }
}

bool SupprimerRepertoire(const std::string& chemin, bool definitif) {
    if (chemin.empty() || !DossierExiste(chemin)) return false;
    if (definitif) return SupprimerArborescence(chemin);

    // The desktop trash: the folder goes to Trash/files under a free name, its origin to
    // Trash/info/<name>.trashinfo.
    const std::string corbeille = DossierCorbeille();
    if (!CreerDossiers(corbeille + "/files") || !CreerDossiers(corbeille + "/info")) return false;
    char absolu[4096];
    const std::string origine = ::realpath(chemin.c_str(), absolu) != nullptr ? absolu : chemin;
    const std::string base = NomDe(origine);
    for (int n = 0; n < 1000; ++n) {
        const std::string nom = n == 0 ? base : base + "." + std::to_string(n);
        const std::string info = corbeille + "/info/" + nom + ".trashinfo";
        if (FichierExiste(info) || DossierExiste(corbeille + "/files/" + nom)) continue;
        std::time_t maintenant = std::time(nullptr);
        std::tm local{};
        localtime_r(&maintenant, &local);
        char date[32];
        std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
        if (!EcrireFichierAtomique(
                info, "[Trash Info]\nPath=" + origine + "\nDeletionDate=" + date + "\n"))
            return false;
        if (std::rename(chemin.c_str(), (corbeille + "/files/" + nom).c_str()) == 0) return true;
        SupprimerFichier(info);
        return false;
    }
    return false;
}

std::set<int> InstancesEnCours(const std::string& produit) {
    const std::string cherche = TexteMajuscules(produit);
    std::set<int> instances;
    for (const InfoProcessus& p : ProcessusListe())
        if (TexteMajuscules(p.nom).find(cherche) != std::string::npos) instances.insert(p.pid);
    instances.insert(ProcessusCourant());
    return instances;
}

std::string CreerDossierInstance(const std::string& dossierInstallation, size_t nombreInstances) {
    const std::string partage = dossierInstallation + "Temp";
    if (nombreInstances == 1) SupprimerRepertoire(partage, true);
    CreerRepertoire(partage);

    // The numbers are tried while they exist already; any other failure ends the search.
    for (int n = 1; n < 100000; ++n) {
        const std::string dossier = partage + std::to_string(n);
        if (!CreerRepertoire(dossier)) {
            if (errno == EEXIST) continue;
            return std::string();
        }
        CFichAsc marqueur(dossier + "/" + MARQUEUR);
        if (marqueur.OuvrirEcriture(false)) {
            std::fprintf(marqueur.fichier, "%d\n", ProcessusCourant());
            marqueur.Fermer();
        }
        return dossier;
    }
    return std::string();
}

int NettoyerDossiersTemporaires(const std::set<int>* instances,
                                const std::string& dossierInstallation, const std::string& produit,
                                double delaiGardeSecondes) {
    if (instances == nullptr) return 1;
    for (int n = 1; n <= 100; ++n) {
        const std::string dossier = dossierInstallation + "Temp" + std::to_string(n);
        if (!DossierExiste(dossier)) continue;
        const int pid = LireMarqueur(dossier);
        if (instances->count(pid) != 0) continue;
        if (pid > 0 && InstancesEnCours(produit).count(pid) != 0) continue;
        if (AgeDossier(dossier) < delaiGardeSecondes) continue;
        SupprimerRepertoire(dossier, true);
    }
    return 1;
}

void CNettoyageDossiers::Lancer(std::set<int> instances, const std::string& dossierInstallation,
                                const std::string& produit) {
    Attendre();
    travailleur = std::thread([copie = std::move(instances), dossierInstallation, produit] {
        NettoyerDossiersTemporaires(&copie, dossierInstallation, produit);
    });
}

void CNettoyageDossiers::Attendre() {
    if (travailleur.joinable()) travailleur.join();
}
