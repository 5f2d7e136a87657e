// Shared pieces of the photon-model tests: the installation's generated data folder, models loaded
// once from it over a list of test materials, and a chi-square of counts against probabilities.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mc_physics/models/CModelePhotonDiffusionCompton.h"
#include "mc_physics/models/CModelePhotonEffetPhotoElectrique.h"
#include "mc_physics/tests/OutilsPhysique.h"

inline const std::string& DossierBdd() {
    static const std::string d = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
    return d;
}

// Water, Al, Si, Cu, W, Au, Pb, C, Fe, Pu (index order), computed.
inline CListeMateriaux& MateriauxPhotons() {
    static CListeMateriaux liste = [] {
        CListeMateriaux l = ListeTest({"eau", "Al", "Si", "Cu", "W", "Au"});
        l.Ajouter(Materiau("Pb", 11.35, {{82, 1.0}}, 101));
        l.Ajouter(Materiau("C", 2.0, {{6, 1.0}}, 101));
        l.Ajouter(Materiau("Fe", 7.874, {{26, 1.0}}, 101));
        l.Ajouter(Materiau("Pu", 19.8, {{94, 1.0}}, 101));
        for (auto& m : l.materiaux) m.CalculerGrandeurs();
        return l;
    }();
    return liste;
}

inline CMateriau* MateriauPhotons(const std::string& nom) {
    for (auto& m : MateriauxPhotons().materiaux)
        if (m.nom == nom) return &m;
    return nullptr;
}

template <class Modele>
void PreparerModele(Modele& modele) {
    modele.tableParticules = &Particules();
    modele.listeMateriaux = &MateriauxPhotons();
    modele.couches = CCouchesAtomiques(DossierBdd());
    modele.dossierRelaxation = DossierBdd();
}

// A model loaded once from the generated files of `sousDossier` of the data folder.
template <class Modele>
Modele& ModeleInstalle(const std::string& sousDossier) {
    static Modele m;
    static const bool ok = [&] {
        PreparerModele(m);
        m.dossierDonnees = DossierBdd() + sousDossier;
        return m.Initialiser(&Particules().photon);
    }();
    (void)ok;
    return m;
}

inline CModelePhotonDiffusionCompton& ComptonInstalle() {
    return ModeleInstalle<CModelePhotonDiffusionCompton>("Com_Effect/CS/");
}

inline CModelePhotonEffetPhotoElectrique& PhotoElectriqueInstalle() {
    return ModeleInstalle<CModelePhotonEffetPhotoElectrique>("PE_Effect/");
}

// Pearson's chi-square of the counts against the bin probabilities for `total` draws (bins of
// expected count below 5 merged into their neighbour).
inline double KhiDeux(const std::vector<double>& comptes, const std::vector<double>& probabilites,
                      double total, int& degres) {
    double khi = 0, o = 0, e = 0;
    degres = -1;
    for (std::size_t i = 0; i < comptes.size(); ++i) {
        o += comptes[i];
        e += probabilites[i] * total;
        if (e >= 5 || i + 1 == comptes.size()) {
            if (e > 0) khi += (o - e) * (o - e) / e;
            ++degres;
            o = e = 0;
        }
    }
    return khi;
}

// Upper 0.1 % point of the chi-square distribution (Wilson-Hilferty).
inline double KhiDeuxCritique(int degres) {
    const double k = degres, z = 3.0902;
    const double a = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * a * a * a;
}

// The xraylib reference table (cross sections in cm2/g; near_edge 1 next to an absorption edge).
struct PointXraylib {
    int Z;
    double energie, compton, photo;
    int arete;
};
inline std::vector<PointXraylib> LireReferenceXraylib() {
    std::vector<PointXraylib> points;
    std::ifstream f(VOSTREL_REFERENCE_PHOTONS);
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        PointXraylib p{};
        if (l >> p.Z >> p.energie >> p.compton >> p.photo >> p.arete) points.push_back(p);
    }
    return points;
}
