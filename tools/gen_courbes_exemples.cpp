// Computes the installation's example dose-depth curve with the program's own Monte Carlo
// dose-depth curve: the trapped-electron example spectrum of Spectres/ over the default 10-year
// mission, aluminium shells around a silicon sphere (a solid-sphere curve), each thickness run
// until its target relative error or its cap of histories, whatever the time. The file it
// writes says how it was made; it is run by hand (it takes minutes) and its output is kept in
// data/Curves/. Every thickness runs on the threads asked; the curve does not depend on their
// number nor on the machine. The Compton profiles are read from Bdd_nuc/ beside the program:
// run a copy of it placed in the installation folder.
//
// Usage: gen_courbes_exemples <installation folder> <output file> <target error %>
//                             <fewest primaries per group> <cap of primaries per group> <threads>
//                             [thicknesses, mm: the program's list when none]
#include "app/COrvaneDoc.h"
#include "dose/CCalculCourbeDeDose.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Progress and messages to the terminal.
struct SuiviTerminal : VSuiviCourbeDose {
    void Statut(const std::string& t) override { std::fprintf(stderr, "%s\n", t.c_str()); }
    void Message(const std::string& t, int) override {
        std::fprintf(stderr, "message: %s\n", t.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: gen_courbes_exemples <installation> <output> <target error %%> "
                     "<fewest primaries> <cap of primaries> <threads> [thicknesses]\n");
        return 2;
    }
    std::string installation = argv[1];
    if (installation.back() != '/') installation += '/';
    const std::string sortie = argv[2];
    const double erreur = std::atof(argv[3]);
    const long primaires = std::atol(argv[4]);
    const long plafond = std::atol(argv[5]);
    const int fils = std::atoi(argv[6]);
    if (!(erreur > 0) || primaires <= 0 || plafond < primaires || fils <= 0) {
        std::fprintf(
            stderr,
            "gen_courbes_exemples: the error, primaries and threads must be positive, the cap not "
            "below the primaries\n");
        return 2;
    }
    ChargerLangue(installation + "Lang/VostrelLangEN.lang");

    COrvaneDoc document(true);
    if (!document.OnNewDocument()) return 1;
    CCalculCourbeDeDose calcul;
    const std::string duree = "10.";  // years, as the dialog opens
    calcul.DefinirSpectreElectrons(installation + "Spectres/ExampleTrappedElectrons.dat",
                                   std::atof(duree.c_str()));
    calcul.document = &document;
    calcul.dossierDonnees = installation + "Bdd_nuc/";
    calcul.dossierResultats = DossierDe(sortie) + "DoseCurve.tmp";
    if (argc > 7) calcul.epaisseurs.Vider();
    for (int i = 7; i < argc; ++i) calcul.epaisseurs.Ajouter(std::atof(argv[i]));
    calcul.nombrePrimaires = primaires;
    calcul.nombreLots = 10;
    calcul.erreurCible = erreur;
    calcul.nombreMaxPrimaires = plafond;
    calcul.nombreThreads = fils;
    SuiviTerminal suivi;
    const std::atomic<bool> jamais{false};
    const bool ok = calcul.Calculer(suivi, jamais);
    SupprimerArborescence(calcul.dossierResultats);
    if (!ok) return 1;

    std::string commande = "tools/gen_courbes_exemples";
    for (int i = 1; i < argc; ++i) commande += std::string(" ") + argv[i];
    std::string t;
    t +=
        "# Example dose-depth curve of the Vostrel installation, for a first analysis: not a model of\r\n";
    t += "# any orbit. Made by the program's own Monte Carlo dose-depth curve with\r\n";
    t += "#   " + commande + "\r\n";
    t += "# Spectrum: Spectres/ExampleTrappedElectrons.dat (trapped electrons), a " + duree +
         " year mission.\r\n";
    t +=
        "# Geometry (solid sphere): an aluminium shell of thickness t, radii 0.1 t to 1.1 t, around a\r\n";
    t +=
        "#   silicon sphere of radius 0.1 t; the electrons come isotropically from the enclosing sphere.\r\n";
    t += Format(
        "# Primaries: at least %ld per energy group, in stages until the dose's relative error is\r\n",
        primaires);
    t += Format(
        "#   %g %% or less, at most %ld per group; no time limit: the same curve on any machine.\r\n",
        erreur, plafond);
    t +=
        "# A thickness whose dose could not be estimated (no deposit, or an error above 50 %) is a\r\n";
    t += "#   comment line \"# <thickness> not estimated\", no point of the curve.\r\n";
    t +=
        "# Columns: thickness (millimeter of aluminium), dose in silicon (rad), relative error (%),\r\n";
    t += "#   histories per energy group, seconds on the threads above.\r\n";
    for (size_t i = 0; i < calcul.Doses().size(); ++i) {
        const double e = calcul.epaisseurs.GetValeur(static_cast<int>(i));
        const long long h = static_cast<long long>(calcul.Histoires()[i]);
        if (calcul.Estimees()[i])
            t += Format("%10.4g  %12.5e  %6.2f  %10lld  %8.1f\r\n", e, calcul.Doses()[i],
                        calcul.Erreurs()[i], h, calcul.Secondes()[i]);
        else
            t += Format(
                "# %g not estimated: dose %.3e rad, error %.1f %%, %lld histories per group\r\n", e,
                calcul.Doses()[i], calcul.Erreurs()[i], h);
    }
    if (!EcrireFichierAtomique(sortie, t)) return 1;
    std::printf("%s", t.c_str());
    return 0;
}
