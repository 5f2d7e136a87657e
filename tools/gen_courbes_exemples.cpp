// Computes the installation's example dose-depth curve with the program's own Monte Carlo
// dose-depth curve: the trapped-electron example spectrum of Spectres/ over the default 10-year
// mission, aluminium shells around a silicon sphere (a solid-sphere curve), each thickness run
// until its target relative error. The file it writes says how it was made; it is run by hand
// (it takes minutes) and its output is kept in data/Curves/. The thicknesses run side by side in
// the worker processes asked, each in a computation of its own, as the program runs the first
// thickness of a curve.
//
// Usage: gen_courbes_exemples <installation folder> <output file> <target error %>
//                             <fewest primaries per group> <budget per thickness, s> <workers>
//                             [thicknesses, mm: the program's list when none]
#include "app/COrvaneDoc.h"
#include "dose/CCalculCourbeDeDose.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Progress and messages to the terminal.
struct SuiviTerminal : VSuiviCourbeDose {
    void Statut(const std::string& t) override { std::fprintf(stderr, "%s\n", t.c_str()); }
    void Message(const std::string& t, int) override { std::fprintf(stderr, "message: %s\n", t.c_str()); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: gen_courbes_exemples <installation> <output> <target error %%> "
                             "<fewest primaries> <budget s> <workers>\n");
        return 2;
    }
    std::string installation = argv[1];
    if (installation.back() != '/')
        installation += '/';
    const std::string sortie = argv[2];
    const double erreur = std::atof(argv[3]);
    const long primaires = std::atol(argv[4]);
    const double budget = std::atof(argv[5]);
    const int ouvriers = std::atoi(argv[6]);
    if (!(erreur > 0) || primaires <= 0 || !(budget > 0) || ouvriers <= 0) {
        std::fprintf(stderr, "gen_courbes_exemples: the error, primaries, budget and workers must be positive\n");
        return 2;
    }
    ChargerLangue(installation + "Lang/VostrelLangEN.lang");

    std::vector<double> epaisseurs;
    for (int i = 7; i < argc; ++i)
        epaisseurs.push_back(std::atof(argv[i]));
    if (epaisseurs.empty()) {
        const CCalculCourbeDeDose liste;  // the thicknesses of the program's curve
        for (int i = 0; i < liste.epaisseurs.Dimension(); ++i)
            epaisseurs.push_back(liste.epaisseurs.GetValeur(i));
    }
    const size_t n = epaisseurs.size();
    std::vector<double> d(n, -1), e(n, 100);
    std::string duree;
    const auto resultat = [&](size_t i) { return DossierDe(sortie) + Format("DoseCurve.%zu.tmp", i); };

    // Thickness i in a child process: its dose and error in a file of its own.
    const auto epaisseur = [&](size_t i) {
        COrvaneDoc document(true);
        if (!document.OnNewDocument())
            return 1;
        CCalculCourbeDeDose calcul;
        CCalculCourbeDeDose::InitialiserSpectres(calcul.spectres, duree, installation);
        calcul.document = &document;
        calcul.dossierDonnees = installation + "Bdd_nuc/";
        calcul.dossierResultats = resultat(i);
        calcul.epaisseurs.Vider();
        calcul.epaisseurs.Ajouter(epaisseurs[i]);
        calcul.nombrePrimaires = primaires;
        calcul.nombreLots = 10;
        calcul.erreurCible = erreur;
        calcul.dureeMaxEpaisseur = budget;
        SuiviTerminal suivi;
        const std::atomic<bool> jamais{false};
        if (!calcul.Calculer(suivi, jamais))
            return 1;
        return EcrireFichierAtomique(resultat(i) + "/dose", Format("%.17g %.17g", calcul.Doses()[0], calcul.Erreurs()[0]))
                   ? 0 : 1;
    };
    std::vector<pid_t> enfants;
    bool echec = false;
    const auto attendre = [&] {
        int statut = 0;
        const pid_t p = ::wait(&statut);
        if (p > 0) {
            enfants.erase(std::remove(enfants.begin(), enfants.end(), p), enfants.end());
            echec |= !WIFEXITED(statut) || WEXITSTATUS(statut) != 0;
        }
    };
    for (size_t i = 0; i < n; ++i) {
        while (static_cast<int>(enfants.size()) >= ouvriers)
            attendre();
        const pid_t p = ::fork();
        if (p == 0)
            std::_Exit(epaisseur(i));
        if (p < 0)
            return 1;
        enfants.push_back(p);
    }
    while (!enfants.empty())
        attendre();
    CSpectresEnergies spectres;  // the mission's duration, for the header
    CCalculCourbeDeDose::InitialiserSpectres(spectres, duree, installation);
    for (size_t i = 0; i < n; ++i) {
        std::string texte;
        if (!LireFichier(resultat(i) + "/dose", texte) || std::sscanf(texte.c_str(), "%lg %lg", &d[i], &e[i]) != 2)
            echec = true;
        SupprimerArborescence(resultat(i));
    }
    if (echec)
        return 1;

    std::string commande = "tools/gen_courbes_exemples";
    for (int i = 1; i < argc; ++i)
        commande += std::string(" ") + argv[i];
    std::string t;
    t += "# Example dose-depth curve of the Vostrel installation, for a first analysis: not a model of\r\n";
    t += "# any orbit. Made by the program's own Monte Carlo dose-depth curve with\r\n";
    t += "#   " + commande + "\r\n";
    t += "# Spectrum: Spectres/ExampleTrappedElectrons.dat (trapped electrons), a " + duree + " year mission.\r\n";
    t += "# Geometry (solid sphere): an aluminium shell of thickness t, radii 0.1 t to 1.1 t, around a\r\n";
    t += "#   silicon sphere of radius 0.1 t; the electrons come isotropically from the enclosing sphere.\r\n";
    t += Format("# Primaries: at least %ld per energy group, batches until the dose's relative error is\r\n", primaires);
    t += Format("#   %g %% or less, at most %g s a thickness; the third column is the error reached.\r\n", erreur, budget);
    t += "# Columns: thickness (millimeter of aluminium), dose in silicon (rad), relative error (%).\r\n";
    for (size_t i = 0; i < n; ++i)
        t += Format("%10.4g  %12.5e  %6.2f\r\n", epaisseurs[i], d[i], e[i]);
    if (!EcrireFichierAtomique(sortie, t))
        return 1;
    std::printf("%s", t.c_str());
    return 0;
}
