// The forward results file: the layout the dose post-processing reads back, line by line.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "foundation/CConfig.h"
#include "foundation/CFichAsc.h"
#include "foundation/Formatage.h"
#include "mc_runs/engine/CMonteCarlo.h"
#include "mc_runs/scoring/EcritureResultatsMC.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using namespace resultats_mc;

void CMonteCarlo::EcrireEnTeteResultats(CFichAsc& f) const { EnTete(f, "FORWARD"); }

// Lists the production cuts in one of two layouts. In energy mode a single row of energies holds
// for the whole model. In the other mode a row of ranges comes first, then a table of the lower
// energies those ranges give in each material, taken from the three seuils vectors, so these must
// be filled before the file is written.
void CMonteCarlo::EcrireCoupures(CFichAsc& f) const {
    CTableParticules t;
    t.Remplir();
    // The column order is electron, positron, photon. Both lambdas below rely on it, so a change
    // of order here must be repeated in every call of valeurs.
    const std::string e = t.electron.GetNomLocalise(), p = t.positron.GetNomLocalise(),
                      g = t.photon.GetNomLocalise();
    auto noms = [&](const std::string& titre) {
        Ecrire(f, Pad(titre, 28, false) + " : " + Pad(e, 12, false) + " " + Pad(p, 12, false) +
                      " " + Pad(g, 12, false) + "\n");
    };
    // The separator is passed in and is three characters wide in both forms, blank or " : ", so
    // the numbers start under the particle names whether or not the row has a title.
    auto valeurs = [&](const std::string& titre, double a, double b, double c, const char* sep) {
        Ecrire(f, Pad(titre, 28, false) + sep + Format("%-12.2e %-12.2e %-12.2e\n", a, b, c));
    };
    Ecrire(f, "#" + Texte(36174) + "\n");
    // Energy cuts do not depend on the material, so the material table would only repeat this row
    // and the method ends here.
    if (transport.modeCoupure == COUPURE_ENERGIE) {
        noms(Texte(36172) + " (keV)");
        valeurs(" ", transport.coupureElectron, transport.coupurePositron, transport.coupureGamma,
                "   ");
        return;
    }
    noms(Texte(36173) + " (\xC2\xB5m)");
    valeurs(" ", transport.coupureElectron, transport.coupurePositron, transport.coupureGamma,
            "   ");
    Ecrire(f, "\n");
    noms(Texte(36172) + " (keV)");
    // Without a material list the energy heading stands with no rows under it.
    if (!liens.listeMateriaux) return;
    // Starts at 1 because index 0 is the world, which has no lower energy of its own to show.
    for (int i = 1; i < liens.listeMateriaux->GetTaille(); ++i) {
        // Cut to the 28 bytes of the title column, so a long name does not push its numbers out of
        // line.
        std::string nom = liens.listeMateriaux->GetMateriau(i)->nom.substr(0, 28);
        // The vectors hold MeV and the heading says keV: a threshold of 0.01 is printed as
        // 1.00e+01.
        valeurs(nom, seuilsElectron.GetValeur(i) * 1000, seuilsPositron.GetValeur(i) * 1000,
                seuilsGamma.GetValeur(i) * 1000, " : ");
    }
}

// Writes one block per sensitive volume, in table order. Each block opens with a separator and
// none closes it; EcrireResultats adds the last one after all the calculations. The scale s is
// handed on to the volume's results and is not applied here.
void CMonteCarlo::EcrireResultatsCalcul(CFichAsc& f, const CCalculPrevu& calcul, double s) const {
    const CTableDeVolumesSensibles& t = calcul.volumesSensibles;
    for (int i = 0; i < t.GetNombre(); ++i) {
        const CVolumeSensible& v = t.GetVolume(i);
        Ecrire(f, kSeparateur);
        Ecrire(f, "# Results for run : " +
                      NomSurUneLigne(calcul.particule ? calcul.particule->nom : "") + "\n#\n");
        const std::string entete = "# Sensitive volume : " + NomVolume(v.nom);
        // Only the point detectors get a geometry line, since their shape is given by the volume's
        // own dimensions. A type outside these four gets neither a name nor a geometry line, but
        // its results are still written.
        switch (v.type) {
            case CVolumeSensible::ELEMENT: Ecrire(f, entete + " (Element volume)\n"); break;
            case CVolumeSensible::BOITE:
                Ecrire(f, entete + " (punctual detector)\n");
                Ecrire(f, Format("# Geometry = Box (%g x %g x %g mm)\n", v.longueurX, v.longueurY,
                                 v.longueurZ));
                break;
            case CVolumeSensible::CYLINDRE:
                Ecrire(f, entete + " (punctual detector)\n");
                Ecrire(f, Format("# Geometry = Cylinder (h = %g mm, r = %g mm)\n", v.hauteur,
                                 v.rayon));
                break;
            case CVolumeSensible::SPHERE:
                Ecrire(f, entete + " (punctual detector)\n");
                Ecrire(f, Format("# Geometry = Sphere (r = %g mm)\n", v.rayon));
                break;
            default: break;
        }
        Ecrire(f, "#\n");
        v.resultats.EcrireResultatsDirect(f, nullptr, resultatsCourts, s);
    }
}

// Goes from the general to the particular: run summary, cuts, marked elements, one dose table over
// all calculations, then the detailed blocks. As the file is read back line by line, the order,
// the labels and the blank lines are part of its format. False comes from a failed opening or from
// the closing.
bool CMonteCarlo::EcrireResultats(const std::vector<CCalculPrevu>& liste, const std::string& chemin,
                                  double s, double duree, int threads) {
    CFichAsc f(chemin);
    if (!f.OuvrirEcriture(!silencieux, CFichAsc::Encodage::Utf8)) return false;
    const size_t n = liste.size();
    // The summary describes the first calculation only: its time scale, history count and particle
    // stand for the whole list. With an empty list the pointer is null and the lines are still
    // written, with 0 or an empty name.
    const CCalculPrevu* c0 = n ? &liste[0] : nullptr;
    EcrireEnTeteResultats(f);
    Ecrire(f, "\n");
    std::string texte;
    // The formatters give 8-bit units (\xB5s, ann\xE9e): the file is UTF-8.
    FormaterDuree(c0 ? c0->spectre.GetFacteurEchelle() : 0.0, texte, 100, 0, 3);
    texte = Latin1VersUtf8(texte);
    Ecrire(f, Pad(Texte(36200), 20, false) + " : " + texte + "\n\n");
    Ecrire(f, Pad(Texte(34140), 20, false) +
                  Format(" : %lld\n", static_cast<long long>(c0 ? c0->nombrePrimaires : 0)));
    Ecrire(f, "\n");
    // A zero or negligible duration means there is no timing to report, and the line is left out
    // together with the thread count.
    if (duree > 1e-15) {
        FormaterDuree(duree, texte, 100, 0, 5);
        texte = Latin1VersUtf8(texte);
        Ecrire(f, Pad(Texte(36040), 20, false) + " : " + texte +
                      Format(" (Threads : %d)\n\n", threads));
    }
    Ecrire(f, Pad(Texte(34830), 20, false) + " : " + resultats.fichierSecondaire + ".ray\n");
    // The world sphere is optional: radius and centre are printed together or not at all.
    if (rayonMonde && centreMonde) {
        Ecrire(f, Pad(Texte(36201), 20, false) + Format(" : %f mm\n", *rayonMonde));
        Ecrire(f, Pad(Texte(36202), 20, false) +
                      Format(" : %f, %f, %f mm\n", centreMonde->x, centreMonde->y, centreMonde->z));
    }
    Ecrire(f, "\n");
    Ecrire(f, "## " + Texte(34895) + "\n# " + Texte(34087) + "\n" + Pad("Type", 20, false) + " : " +
                  (c0 && c0->particule ? c0->particule->GetNomLocalise() : std::string()) + "\n");
    Ecrire(f, "# " + Texte(34163) + "\n" + resultats.descriptionFlux);
    Ecrire(f, "# " + Texte(36176) + "\n" + resultats.description2 + "\n");
    EcrireCoupures(f);
    Ecrire(f, "\n");
    Ecrire(f, Pad(Texte(36153), 20, false) + " : " +
                  Texte(reglagesImportance.importance ? 36052 : 36051) + "\n");
    // The marked elements are listed whatever the importance setting above says; null entries are
    // skipped.
    if (liens.elementsMarques)
        for (const CComposant* e : *liens.elementsMarques)
            if (e) Ecrire(f, Pad(" ", 20, false) + " - " + e->GetChemin(false) + "\n");
    Ecrire(f, "\n#" + Texte(36175) + "\n");

    // Dose table: numbering column P, numbering and name column W.
    size_t P = 0, W = 0;
    // A first pass measures the text so that all calculations share the same columns. Numbering
    // restarts at 1 in each calculation. With volume 1 named "A" and volume 10 named "Detector",
    // "10 - " gives P = 5 and W = 5 + 8 = 13, so the heading's first column is 18 wide.
    for (const CCalculPrevu& c : liste)
        for (int k = 1; k <= c.volumesSensibles.GetNombre(); ++k) {
            const std::string numero = Format("%d - ", k);
            P = std::max(P, numero.size());
            W = std::max(W, numero.size() + c.volumesSensibles.GetVolume(k - 1).nom.size());
        }
    Ecrire(f, Pad("Name", static_cast<int>(P + W), true) + " " + Pad("Deposited energy", 25, true) +
                  " " + Pad("Dose  ( Error )", 36, true) + " \n");
    for (const CCalculPrevu& c : liste)
        for (int k = 1; k <= c.volumesSensibles.GetNombre(); ++k) {
            // Volumes are numbered from 1 in the file but from 0 in the table, hence k - 1.
            const CVolumeSensible& v = c.volumesSensibles.GetVolume(k - 1);
            std::string energie;
            FormaterEnergie(v.resultats.energieTotaleRun * s, energie, 100, 12, 5);
            const std::string dose = Format("%12.5e rad", v.resultats.doseTotaleRun * s);
            // The scale s multiplies energy and dose alike, so the relative error does not change
            // with it and is printed as it stands.
            const std::string erreur = Format(" (%5.1f %%) ", v.resultats.erreurRelative);
            Ecrire(f, Pad(Format("%d - ", k), static_cast<int>(P), true) +
                          Pad(NomSurUneLigne(v.nom), static_cast<int>(W), true) + " " +
                          Pad(energie, 25, true) + " " + Pad(dose, 25, true) + " " +
                          Pad(erreur, 10, true) + " " + " \n");
        }
    Ecrire(f, "\n\n");
    for (const CCalculPrevu& c : liste) EcrireResultatsCalcul(f, c, s);
    Ecrire(f, kSeparateur);
    // The result of the closing is the method's result, so a caller must test it before relying on
    // the file.
    return f.Fermer();
}
