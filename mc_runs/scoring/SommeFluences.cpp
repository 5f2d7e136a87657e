/*
 * Adds the enabled spectra of one particle and writes the result to the file named in the
 * settings. The two public sums differ only in their slot list and the protons flag; both go
 * through SommeEtFichier, which calls SommeEmplacements, then CheminSommeFluences and
 * EcrireSommeFluences when there is something to write. The spectrum is returned whether or not
 * the file could be written, and the bilan tells the two cases apart.
 */
#include "mc_runs/scoring/SommeFluences.h"

#include "foundation/AccesRegistre.h"
#include "foundation/CFichAsc.h"
#include "mc_base/JeuFluxEnergie.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <algorithm>

namespace {

constexpr unsigned kTexteElectrons = 36190;
constexpr unsigned kTexteProtons = 36193;
constexpr unsigned kTexteOuverture = 34005;

CSpectreEnergie SommeEtFichier(const CSpectresEnergies& jeu, const std::vector<int>& emplacements,
                               bool protons, BilanSomme* bilan) {
    BilanSomme b;
    CSpectreEnergie somme = SommeEmplacements(jeu, emplacements, &b.emplacements);
    // Enabled slots that could not be read give no point: nothing to write.
    if (b.emplacements > 0 && somme.GetNombrePoints() > 0)
        b.ecrit = EcrireSommeFluences(somme, CheminSommeFluences(protons), protons);
    if (bilan) *bilan = b;
    return somme;
}

}  // namespace

CSpectreEnergie SommeEmplacements(const CSpectresEnergies& jeu,
                                  const std::vector<int>& emplacements, int* actifs) {
    std::vector<CDataSet> tables;
    const CSpectreEnergie* seul = nullptr;
    for (int k : emplacements) {
        // Slot numbers out of range are skipped silently, like disabled slots, and are not counted
        // in actifs.
        if (k < 0 || k >= CSpectresEnergies::NOMBRE_EMPLACEMENTS || !jeu.actif[k]) continue;
        seul = &jeu.spectre[k];
        tables.push_back(jeu.spectre[k].GetTableBrute());
        // Only the copy is sorted, so the set stays untouched. The range test further down needs
        // ascending energies, because it takes the first and last points as the limits.
        tables.back().TrierCroissant();
    }
    if (actifs) *actifs = static_cast<int>(tables.size());
    CSpectreEnergie somme;
    if (tables.empty()) return somme;
    // The spectrum itself is returned, not the sorted copy, so its groups and particle come with
    // it.
    if (tables.size() == 1) return *seul;

    std::vector<double> energies;
    for (const CDataSet& t : tables)
        energies.insert(energies.end(), t.GetTabX().begin(), t.GetTabX().begin() + t.Dimension());
    std::sort(energies.begin(), energies.end());
    // Only exactly equal energies merge; two that differ in the last bit both stay. From 0.1, 1,
    // 10 and 0.5, 1, 5 the union is 0.1, 0.5, 1, 5, 10.
    energies.erase(std::unique(energies.begin(), energies.end()), energies.end());
    CDataSet& brute = somme.GetTableBrute();
    for (double e : energies) {
        // In that example the flux at 0.1 comes from the first table alone, while at 0.5 it is the
        // first table interpolated plus the second table's own point.
        double flux = 0.0;
        for (const CDataSet& t : tables) {
            const int n = t.Dimension();
            // A spectrum says nothing outside its own energies: no extrapolation.
            if (n > 0 && t.GetX(0) <= e && e <= t.GetX(n - 1))
                flux += t.Y(e, CDataSet::INTERPOLATION_LOGARITHMIQUE);
        }
        brute.InsererValeurs(e, flux);
    }
    return somme;
}

bool EcrireSommeFluences(const CSpectreEnergie& somme, const std::string& chemin, bool protons) {
    CFichAsc fichier(chemin);
    if (!fichier.OuvrirEcriture(true)) return false;
    fichier.EnTete(Texte(protons ? kTexteProtons : kTexteElectrons));
    fichier.EcrireTexte(protons ? "     MeV     MeV-1 cm-2\n" : "    MeV     MeV-1 cm-2\n");
    const CDataSet& t = somme.GetTableBrute();
    for (int i = 0; i < t.Dimension(); ++i)
        fichier.EcrireTexte(Format("%10.3e    %10.3e \n", t.GetX(i), t.GetY(i)));
    // Closing can fail even after every row was written, so success is reported only from here on.
    if (!fichier.Fermer()) {
        // The temporary could not take the name (a folder of that name, a full disk...).
        BoiteMessage(Texte(kTexteOuverture) + " " + chemin, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

std::string CheminSommeFluences(bool protons) {
    const char* nom = protons ? "Somme fluences : protons" : "Somme fluences : electrons";
    std::string chemin;
    if (OuvrirCleRegistre(RacineRegistre::UtilisateurCourant)) {
        // A failed read may leave something in the string; clearing it makes the default below
        // apply, as it does for a setting that is present but empty.
        if (!LireChaineRegistre(nom, chemin)) chemin.clear();
        FermerCleRegistre();
    }
    if (chemin.empty())
        chemin = protons ? "somme_fluences_protons.dat" : "somme_fluences_electrons.dat";
    return chemin;
}

CSpectreEnergie SommeFluencesElectrons(const CSpectresEnergies& jeu, BilanSomme* bilan) {
    return SommeEtFichier(jeu, {CSpectresEnergies::ELECTRONS_1, CSpectresEnergies::ELECTRONS_2},
                          false, bilan);
}

CSpectreEnergie SommeFluencesProtons(const CSpectresEnergies& jeu, BilanSomme* bilan) {
    return SommeEtFichier(jeu,
                          {CSpectresEnergies::PROTONS_1, CSpectresEnergies::PROTONS_EVENEMENT,
                           CSpectresEnergies::PROTONS_2},
                          true, bilan);
}
