// The diagnostic listings of a Monte Carlo run and its profiler: up to four listings (alarms,
// debug, deposited energy, list) and a timing file, all in the results folder's "mtc/"
// subfolder, the listings of OpenMP thread N > 0 with the suffix "_t<N>". The engines call it
// at every level of the run and at every history end; a closed file is skipped silently.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundation/CFichAsc.h"
#include "mc_base/VListingPhysique.h"

class CCalculPrevu;
class CCouple;
class CMobile;
class CTablesPropagation;
class CVolumeSensible;

class CTraceMonteCarlo : public VListingPhysique {
public:
    enum { ALARMES = 0, DEBUG = 1, ENERGIE = 2, LISTE = 3, DUREE = 4 };
    // Ticks of a monotonic counter; the frequency gives ticks per second.
    using Compteur = std::function<int64_t()>;

    CTraceMonteCarlo();
    CTraceMonteCarlo(const CTraceMonteCarlo&) = delete;
    CTraceMonteCarlo& operator=(const CTraceMonteCarlo&) = delete;
    ~CTraceMonteCarlo() override;

    // Folder of the listings: the results folder (the current one when empty) and "mtc".
    std::string Dossier() const;
    // Creates the folder and opens the enabled listings, closed ones first, for the calling
    // OpenMP thread (or the given one). A folder that cannot be created is reported once and
    // no listing opens. False when an enabled listing stays closed.
    bool OuvrirFichiers(int thread = -1);
    // The timing file when enabled; true when it is open or not wanted.
    bool OuvrirFichierDuree();
    void Fermer();

    void Evenement(int niveau, const CCalculPrevu* calcul, const CMobile* trace);
    void EcrireListeEtapes(const CMobile& particule, const CCouple& segment, int arret);
    void EcrireFinHistoire(CTablesPropagation* historique, int groupe, int64_t tir, int arret);
    void EcrireBilanEnergie(int niveau, double primaires, double secondaires,
                            const CVolumeSensible* volume);
    void EcrireVolumeSensible(const CVolumeSensible& volume);

    void RemettreAZeroTemps(int code);
    void Marquer(int code);
    void Terminer(int code, int32_t x1 = -1, int32_t x2 = -1, int32_t x3 = -1, int32_t x4 = -1);
    void Demarrer();
    void EcrireTempsEcoule(const std::string& libelle);
    // One line of the alarm listing (a run's diagnostic counts).
    void EcrireAlarme(const std::string& texte);

    // The physics' lines go to the list file; the detailed ones only when the debug listing is
    // enabled too.
    bool ListingOuvert() const override;
    bool ListingDetaille() const override;
    void EcrireListing(const std::string& texte) override;

    static std::string TexteArret(int code);
    static std::string MotProcessus(int code);
    // File name of a listing (flag ALARMES to LISTE) with the thread suffix.
    static std::string NomFichier(int fichier, int thread);

    int typeCalcul;
    int numeroCalcul;
    int numeroGroupe;
    int64_t numeroTir;
    int numeroSecondaire;
    int64_t numeroEtape;
    bool actif[5];
    std::string dossierResultats;
    Compteur compteur;  // steady clock in nanoseconds unless a test sets its own
    double frequence;   // ticks per second of compteur

private:
    struct Chrono {
        int64_t debut = 0, fin = 0;
        double secondes = 0;
        std::string texte;
    };
    // Creates the folder; one message per trace when it cannot be created.
    bool DossierPret();
    void Ecrire(CFichAsc& f, const std::string& texte);
    void Separateur(CFichAsc& f, const std::string& texte);
    std::string Duree(double secondes) const;

    CFichAsc fichiers_[5];
    Chrono chrono_;
    std::map<int, Chrono> temps_;
    bool dossierSignale_ = false;
};
