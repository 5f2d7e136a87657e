// Per-instance temporary folders below a root (the user's state folder, DossierEtatUtilisateur;
// the parameters keep their old name "dossierInstallation"). Several instances may run: each gets
// its own folder <root>/Temp<n> (n = 1, 2, ...) beside the shared <root>/Temp,
// marked by "info.proc" holding the owner's process id. At start-up a worker removes the
// folders of instances that no longer run.
//
// A folder is only removed when its owner is gone for sure: its id is not in the set of
// instances seen at start-up, no running instance has that id now, and the folder has not
// changed for a few seconds (so a folder that another instance has just claimed, and whose
// marker it is still writing, is left alone).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <thread>

// Creates one folder; false when it exists already or cannot be created.
bool CreerRepertoire(const std::string& chemin);
// Deletes the files directly inside the folder; sub-folders and their contents stay.
void ViderRepertoire(const std::string& chemin);
// Deletes the folder with everything in it (definitif), or moves it to the user's trash
// (the desktop's Trash folder). True on success.
bool SupprimerRepertoire(const std::string& chemin, bool definitif);

// Process ids of the running processes whose name, upper-cased, contains the upper-cased
// product name; this process is always one of them.
std::set<int> InstancesEnCours(const std::string& produit);

// Claims the first free <installation>/Temp<n> folder and writes its marker. When this is
// the only running instance the shared "Temp" folder is wiped first; it is (re)created in any
// case. Answers the folder's path without a trailing separator, "" when no folder could be
// created.
std::string CreerDossierInstance(const std::string& dossierInstallation, size_t nombreInstances);

// The clean-up: for n = 1 to 100, removes <installation>/Temp<n> when the id of its
// "info.proc" (-1 when missing or unreadable) belongs to no running instance (see the
// header). Answers 1.
int NettoyerDossiersTemporaires(const std::set<int>* instances,
                                const std::string& dossierInstallation, const std::string& produit,
                                double delaiGardeSecondes = 10.0);

// The one-shot clean-up worker; the destructor waits for it to end.
class CNettoyageDossiers {
public:
    CNettoyageDossiers() = default;
    CNettoyageDossiers(const CNettoyageDossiers&) = delete;
    CNettoyageDossiers& operator=(const CNettoyageDossiers&) = delete;
    ~CNettoyageDossiers() { Attendre(); }

    // Starts the worker with its own copy of the set.
    void Lancer(std::set<int> instances, const std::string& dossierInstallation,
                const std::string& produit);
    void Attendre();

private:
    std::thread travailleur;
};
