// Readers of particle-track text files into a tree of tracks: the tracking printout of a
// Geant4 run (track mode: "G4Track Information:" headers and their stepping tables, with the
// units in the column header or after every value, from one thread or several) and the step
// histories of the program's own Monte Carlo runs (level mode: a first line starting with '#',
// "Particle :" and "Level :" track lines). Every track gets a number unique over the file
// (track + event counter x 100000) and hangs under its parent; every step stores a point in
// millimetres.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "geant4_export/track_import/CSousProduit.h"

class LecteurTraces {
public:
    struct Resultat {
        bool ouvert = false;  // false: the file could not be opened (message shown)
        bool arrete = false;  // the stop request ended the reading
        int64_t lignes = 0;   // lines of the file
        int64_t traces = 0;   // tracks in the tree
    };

    // The tree read, rebuilt from an empty root by every read.
    CSousProduit racine;
    // Called once the line count is known, then after every line with the lines read.
    std::function<void(int64_t total)> debut;
    std::function<void(int64_t lus)> progression;
    // Polled after every line; true ends the reading.
    std::function<bool()> arret;

    // Opens the file (message 34005 on failure) and reads it with the reader its first line
    // chooses; the first line is never read as a header or a step.
    Resultat Lire(const std::string& chemin);
    // The same on lines given in order (without their line ends); for the tests and callers
    // that hold the text.
    Resultat LireLignes(const std::vector<std::string>& lignes);

    // A line as the readers see it: a "G4WTn > " prefix removed, line ends and tabs made blanks,
    // runs of blanks made one, no leading or trailing blank.
    static std::string PreparerLigne(std::string ligne);
    // Factors to millimetres and MeV of a unit word; an empty or unknown unit is 1.
    static double FacteurLongueur(const std::string& unite);
    static double FacteurEnergie(const std::string& unite);
    // "e-" electron, "e+" positron, and in level mode "photon" gamma; a "(#n)" suffix dropped.
    static std::string NormaliserNom(std::string nom, bool modeNiveau);
    // The particle code the view colours by.
    static int32_t CodeParticule(const std::string& nomNormalise, bool modeNiveau);
    // Process code of a level-mode step.
    static int32_t CodeProcessus(const std::string& processus);

private:
    void Reinitialiser();
    void Traiter(const std::string& brute, bool modeNiveau);
    void EnTeteTrace(const std::string& l);
    void PasTrace(const std::string& l);
    void EnTeteNiveau(const std::string& l);
    void PasNiveau(const std::string& l);
    void Stocker(double x, double y, double z, double e, CPosition point, double longueur);
    CSousProduit* Inserer(int64_t cle, int64_t cleParent, const std::string& nom, int64_t numero,
                          int32_t code);

    // Tracks by (event, track in event), 64 bits: numbers from large showers never collide.
    std::unordered_map<int64_t, CSousProduit*> index_;
    int64_t evenement_ = 0;
    int64_t traceDansEvenement_ = 0;
    CSousProduit* courante_ = nullptr;
    int pasStockes_ = 0;
    std::string texteEnTete_;
    // A unit of the stepping table, its factor and its text for display worked out once.
    struct Unite {
        std::string brute, affichee;
        double facteur = 1;
        void Definir(const std::string& u, bool energie);
    };
    Unite uniteX_, uniteY_, uniteZ_, uniteE_, uniteL_;
};

// The tree as text, drawn sideways: every track a block of six lines in a column 17 wide
// (name, number, length, initial and final energies, blanks), children in the next column.
std::vector<std::string> LignesArbreTraces(const CSousProduit& racine);
// The tracks of the tree for display, root first, depth first in pre-order.
std::vector<CPositionTab> TrajectoiresArbre(const CSousProduit& racine);
