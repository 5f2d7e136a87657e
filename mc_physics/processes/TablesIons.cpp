/*
 * Computes ion stopping powers and ranges from the proton model and writes them as text tables.
 * EcrireTablesIons drives the work: it builds a two-material list, sets up the proton ionisation,
 * calls CalculerTableIon for each species and passes the results to the two text formatters.
 * CalculerTableIon adds the scaled electronic part to ArretNucleaire and integrates the sum into a
 * range. The proton models must be set up before the first table is calculated.
 */
#include "mc_physics/processes/TablesIons.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/CConstantes.h"
#include "mc_physics/processes/CHadronIonisation.h"
#include "mc_physics/models/ChargeEffective.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableParticules.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {
// Passed as the last argument of PouvoirArretModele, so that no finite energy limit restricts the
// electronic loss.
constexpr double kInfini = std::numeric_limits<double>::max();
}

// Gives 81 points, each computed from its index so that rounding does not build up along the grid;
// i = 10 gives 1e-2 MeV.
std::vector<double> GrilleIons() {
    std::vector<double> g;
    for (int i = 0; i <= 80; ++i) g.push_back(1e-3 * std::pow(10.0, i / 10.0));
    return g;
}

// Adds up the contributions of the material's elements, each weighted by its own atoms per volume.
// A null material, or an energy that is zero, negative or NaN, gives 0.
double ArretNucleaire(double Z1, double m1, double E, CMateriau* m) {
    if (!m || !(E > 0)) return 0.0;
    m->CalculerGrandeurs();
    double s = 0.0;
    // The shorter of the two arrays sets the bound, so neither is read past its end.
    const size_t n = std::min(m->elements.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i) {
        if (!m->elements[i]) continue;
        const double Z2 = m->elements[i]->numeroAtomique, m2 = m->elements[i]->masseMolaire;
        const double ecran = std::pow(Z1, 0.23) + std::pow(Z2, 0.23);
        // The factor 1000 turns MeV into keV. For Z1 = 1, m1 = 1 and 0.1 MeV on Z2 = 13, m2 = 27,
        // ecran is about 2.80 and eps about 86, so the logarithmic branch applies and sn is about
        // 0.026.
        const double eps = 32.53 * m2 * E * 1000.0 / (Z1 * Z2 * (m1 + m2) * ecran);
        const double sn =
            eps <= 30.0
                ? std::log(1.0 + 1.1383 * eps) /
                      (2.0 * (eps + 0.01321 * std::pow(eps, 0.21226) + 0.19593 * std::sqrt(eps)))
                : std::log(eps) / (2.0 * eps);
        const double Sn = 8.462 * Z1 * Z2 * m1 * sn / ((m1 + m2) * ecran);  // eV per 1e15 atoms/cm2
        // eV cm2 per atom, times atoms per m3 -> eV/m -> MeV/mm.
        s += Sn * 1e-15 * 1e-4 * m->atomesParVolume[i] * 1e-6 * 1e-3;
    }
    return s;
}

// The grid must be positive and ascending: its logarithms are taken, and each range continues from
// the one before.
CTableArretIon CalculerTableIon(const CHadronIonisation& ionisation, const CParticule* proton,
                                int Z1, double masseMolaire, CMateriau* m,
                                const std::vector<double>& grille) {
    const CConstantes c;
    CTableArretIon t;
    t.Z = Z1;
    t.masseMolaire = masseMolaire;
    // The returned table then carries the species and mass with empty columns, which the
    // formatters accept.
    if (!proton || !m || grille.empty()) return t;
    m->CalculerGrandeurs();
    // Mean number of electrons per atom, used as a single effective target charge even for a
    // compound; the fallback avoids a division by zero.
    const double Z2 =
        m->totalAtomesParVolume > 0 ? m->electronsParVolume / m->totalAtomesParVolume : 13.0;
    const double rapportProton = c.masseProtonMeV / c.uniteMasseAtomiqueMeV;
    // Here e is per nucleon, but the two parts need different energies. For a mass of 27 and e = 1
    // MeV, the proton model is asked at about 1.007 MeV, the same velocity, while the nuclear part
    // receives the ion's full 27 MeV.
    auto arret = [&](double e, double& se, double& sn) {
        const double tp = e * rapportProton;
        const double gamma = 1.0 + e / c.uniteMasseAtomiqueMeV;
        const double beta2 = 1.0 - 1.0 / (gamma * gamma);
        se = ionisation.PouvoirArretModele(proton, m, tp, kInfini) * Z1 * Z1 *
             RapportChargeEffective(Z1, Z2, e, beta2);
        sn = ArretNucleaire(Z1, masseMolaire, e * masseMolaire, m);
    };
    double R = 0.0;
    for (size_t k = 0; k < grille.size(); ++k) {
        const double e = grille[k];
        double se, sn;
        arret(e, se, sn);
        if (k == 0) {
            // With S proportional to the square root of E, the integral of dE / S from rest is 2 E
            // / S, which supplies the starting value without any stopping below the grid.
            R = 2.0 * e * masseMolaire / (se + sn);
        } else {
            // Simpson's rule over log E between the previous point and this one, in 8 panels.
            const double a = std::log(grille[k - 1]), b = std::log(e);
            // Must stay even: Simpson's weights run 1, 4, 2, ... 4, 1 over pairs of panels.
            const int n = 8;
            const double h = (b - a) / n;
            double somme = 0.0;
            for (int j = 0; j <= n; ++j) {
                const double x = std::exp(a + j * h);
                double s1, s2;
                arret(x, s1, s2);
                // In the variable log E, dE / S becomes (E / S) d(log E), which is why the total
                // ion energy multiplies the inverse stopping. The stopping is evaluated afresh at
                // the inner points rather than interpolated.
                const double f = x * masseMolaire / (s1 + s2);
                somme += (j == 0 || j == n) ? f : (j % 2 ? 4.0 * f : 2.0 * f);
            }
            R += somme * h / 3.0;
        }
        t.energieParNucleon.push_back(e);
        t.electronique.push_back(se);
        t.nucleaire.push_back(sn);
        t.parcours.push_back(R);
    }
    return t;
}

// Neither Z nor mass is written, so a reader can tell the species only by position: the order of
// the vector is part of the format. The 92 ions give 276 lines.
std::string TexteTabeltA(const std::vector<CTableArretIon>& tables) {
    std::string s;
    for (const CTableArretIon& t : tables) {
        std::string energies, arrets, parcours;
        for (size_t k = 0; k < t.energieParNucleon.size(); ++k) {
            energies += Format("%.6e ", t.energieParNucleon[k] * t.masseMolaire);
            arrets += Format("%.6e ", t.electronique[k] + t.nucleaire[k]);
            parcours += Format("%.6e ", t.parcours[k] * 1000.0);
        }
        s += energies + "\r\n" + arrets + "\r\n" + parcours + "\r\n";
    }
    return s;
}

std::string TexteTableHydrogene(const CTableArretIon& t, const std::string& cible, double densite) {
    std::string s;
    s += " ==================================================================\r\n";
    s += Format("  Hydrogen in %s: stopping and CSDA range of the transport's hadron model\r\n",
                cible.c_str());
    s += " ==================================================================\r\n";
    s += Format(" Ion = Hydrogen [1] , Mass = %.3f amu\r\n", t.masseMolaire);
    s += Format(" Target Density = %.4E g/cm3\r\n", densite);
    s += " Stopping Units = MeV / (mg/cm2)\r\n";
    s += " Range: continuous-slowing-down (CSDA) path length, not the projected range\r\n";
    s += "\r\n";
    s += "   Ion        dE/dx      dE/dx      CSDA\r\n";
    s += "  Energy      Elec.      Nuclear    Range\r\n";
    s += "-----------  ---------- ---------- ----------\r\n";
    s += "  (MeV)     (MeV/(mg/cm2))          (mm)\r\n";
    // MeV/mm to MeV/(mg/cm2): divide by the density in mg/cm3 per cm, i.e. by 100 x density.
    const double unite = 1.0 / (100.0 * densite);
    for (size_t k = 0; k < t.energieParNucleon.size(); ++k) {
        const double E = t.energieParNucleon[k] * t.masseMolaire;
        const double R = t.parcours[k];
        // The unit follows the size of the value: 0.5 MeV is printed as 500 keV, and below, a
        // range of 5e-4 mm as 5000 A.
        const std::string e = E < 1.0 ? Format("%.4g keV", E * 1000.0) : Format("%.4g MeV", E);
        std::string r;
        if (R < 1e-3) r = Format("%.6g A", R * 1e7);
        else if (R < 1.0) r = Format("%.6g um", R * 1000.0);
        else r = Format("%.6g mm", R);
        s += Format("%s  %.4E %.4E  %s\r\n", e.c_str(), t.electronique[k] * unite,
                    t.nucleaire[k] * unite, r.c_str());
    }
    s += "-----------------------------------------------------------\r\n";
    s += " Multiply Stopping by 100 x density (g/cm3) for MeV/mm\r\n";
    return s;
}

bool EcrireTablesIons(const std::string& dossier, CTableElements& elements) {
    CTableParticules particules;
    particules.Remplir();
    CListeMateriaux liste;
    liste.tableElements = &elements;
    auto ajouter = [&](const char* nom, double densite, int Z) {
        CMateriau m;
        m.nom = nom;
        m.densite = densite;
        m.etat = 101;
        m.tableElements = &elements;
        m.listeZ.push_back(Z);
        m.fractionsMassiques.push_back(1.0);
        // Comes after listeZ has been filled and tableElements set, the data that identify the
        // element.
        m.LierElements();
        liste.Ajouter(m);
    };
    // The order matters: the materials are fetched below by index, 0 for aluminium and 1 for
    // silicon.
    ajouter("Aluminium", 2.699, 13);
    ajouter("Silicon", 2.33, 14);
    for (CMateriau& m : liste.materiaux) m.CalculerGrandeurs();
    CHadronIonisation ionisation;
    ionisation.tableParticules = &particules;
    ionisation.listeMateriaux = &liste;
    if (!ionisation.ConstruireTables(&particules.proton)) {
        std::fprintf(stderr, "ion tables: the hadron stopping cannot be set up\n");
        return false;
    }
    // Fetched once both materials are in the list, so no later insertion can move them while the
    // pointers are in use.
    CMateriau* al = liste.GetMateriau(0);
    CMateriau* si = liste.GetMateriau(1);
    const std::vector<double> grille = GrilleIons();
    std::vector<CTableArretIon> ions;
    for (int Z = 1; Z <= 92; ++Z) {
        const CElement* e = elements.GetElement(Z);
        // One missing molar mass abandons the whole run before any file is written, because a
        // skipped species would shift the ones after it in tabeltA.dat.
        if (!e || !(e->masseMolaire > 0)) {
            std::fprintf(stderr, "ion tables: no molar mass for Z = %d\n", Z);
            return false;
        }
        ions.push_back(
            CalculerTableIon(ionisation, &particules.proton, Z, e->masseMolaire, al, grille));
    }
    // Needs no null check, since the loop above has already verified Z = 1.
    const double mH = elements.GetElement(1)->masseMolaire;
    std::vector<double> grilleH;
    // Dividing by mH makes the total energies round once the formatter multiplies by the mass
    // again: 71 points from 1 keV to 1e4 MeV.
    for (int i = 0; i <= 70; ++i) grilleH.push_back(1e-3 * std::pow(10.0, i / 10.0) / mH);
    const CTableArretIon hAl = CalculerTableIon(ionisation, &particules.proton, 1, mH, al, grilleH);
    const CTableArretIon hSi = CalculerTableIon(ionisation, &particules.proton, 1, mH, si, grilleH);
    const std::string srim = dossier + "/Bdd_nuc/SRIM";
    CreerDossiers(srim);
    bool ok = EcrireFichierAtomique(srim + "/tabeltA.dat", TexteTabeltA(ions));
    // The call stands to the left of && so that this file is still attempted when an earlier one
    // failed.
    ok = EcrireFichierAtomique(dossier + "/Hydrogen in Aluminum",
                               TexteTableHydrogene(hAl, "Aluminum", al->densite)) &&
         ok;
    ok = EcrireFichierAtomique(dossier + "/Hydrogen in Silicon",
                               TexteTableHydrogene(hSi, "Silicon", si->densite)) &&
         ok;
    if (!ok) std::fprintf(stderr, "ion tables: cannot write under %s\n", dossier.c_str());
    return ok;
}
