#include "mc_physics/processes/CPhotonEffetPhotoElectrique.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "mc_base/CodesProcessus.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"

namespace {

// Relative miss of the log-log line that the table may leave between its points and the data.
constexpr double kEcartAdmis = 1e-3;
// Two points of an element's data this close in energy are the two sides of an edge.
constexpr double kEcartArete = 1e-6;

struct Point {
    double E, s;
};

// Log-log value between two points (linear next to a zero), as the table interpolates.
double LogLog(const Point& a, const Point& b, double E) {
    if (E == a.E) return a.s;
    if (!(a.s > 0) || !(b.s > 0)) return a.s + (E - a.E) * (b.s - a.s) / (b.E - a.E);
    return a.s * std::exp(std::log(b.s / a.s) / std::log(b.E / a.E) * std::log(E / a.E));
}

}  // namespace

CPhotonEffetPhotoElectrique::CPhotonEffetPhotoElectrique() { Initialiser(); }

void CPhotonEffetPhotoElectrique::Initialiser() {
    VProcessusPhysique::Initialiser();
    nom = L"Photon_EffetPhotoElectrique";
    nomCourt = "Photon_EffetPhotoElectrique";
    codeProcessus = PROCESSUS_PHOTOELECTRIQUE;
    energieMin = 1e-4;
    energieMax = 1e5;
    nombreBins = 120;
    seuilProduit = 0.2;
    fluorescence = true;
    auger = true;
}

void CPhotonEffetPhotoElectrique::ReglerModele() {
    modele.fluorescence = fluorescence;
    modele.auger = auger;
}

bool CPhotonEffetPhotoElectrique::Interagir(CMobile& mobile, double& energie, Vecteur&,
                                            CPileSecondaires& pile) {
    energie = mobile.energieCinetique;
    CMobile electron;
    CPileSecondaires relaxation;
    double depot = 0.0;
    if (!modele.Interagir(mobile, energie, electron, relaxation, depot)) return false;
    mobile.energieDeposee += depot * mobile.poids;
    pile.reserve(pile.size() + 1 + relaxation.size());
    EmpilerOuDeposer(mobile, electron, pile);
    for (const CMobile& s : relaxation) EmpilerOuDeposer(mobile, s, pile);
    return true;
}

CTableMC CPhotonEffetPhotoElectrique::TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    m->CalculerGrandeurs();
    const double bas = energieMin, haut = std::min(energieMax, seuilProduit);
    // Candidate energies: the log grid and every data point of the material's elements in range;
    // the grid and the two sides of each edge are kept from the start.
    std::vector<std::pair<double, bool>> energies;
    CTableMC grille;
    grille.InitialiserGrilleLog(nombreBins, bas, haut);
    for (int i = 0; i < grille.GetDimension(); ++i)
        energies.emplace_back(grille.GetEnergie(i), true);
    for (const CElement* e : m->elements) {
        if (!e) continue;
        const int Z = CModelePhotonEffetPhotoElectrique::IndiceZ(e->numeroAtomique);
        if (Z < 1 || static_cast<std::size_t>(Z) > modele.totales.size()) continue;
        const CDataSet& d = modele.totales[static_cast<std::size_t>(Z - 1)];
        for (int k = 0; k < d.Dimension(); ++k) {
            const double x = d.GetX(k);
            if (!(x > bas && x < haut)) continue;
            const bool arete = (k > 0 && x <= d.GetX(k - 1) * (1 + kEcartArete)) ||
                               (k + 1 < d.Dimension() && d.GetX(k + 1) <= x * (1 + kEcartArete));
            energies.emplace_back(x, arete);
        }
    }
    std::sort(energies.begin(), energies.end());
    std::vector<Point> points;
    std::vector<bool> garde;
    for (const auto& [E, g] : energies) {
        if (!points.empty() && E <= points.back().E) {
            if (g) garde.back() = true;
            continue;
        }
        points.push_back({E, std::max(modele.SectionEfficaceParVolume(p, m, E), 0.0) / 1000.0});
        garde.push_back(g);
    }
    // Keep every point the log-log line between its kept neighbours misses; the kept set only
    // grows, so a few passes settle it.
    for (bool ajout = true; ajout;) {
        ajout = false;
        std::vector<bool> suite = garde;
        std::size_t gauche = 0;
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            if (garde[i]) {
                gauche = i;
                continue;
            }
            std::size_t droite = i + 1;
            while (!garde[droite]) ++droite;
            const double v = LogLog(points[gauche], points[droite], points[i].E), ref = points[i].s;
            if (std::fabs(v - ref) > kEcartAdmis * std::fabs(ref)) {
                suite[i] = true;
                ajout = true;
            }
        }
        garde.swap(suite);
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        if (garde[i]) t.AjouterPoint(points[i].E, points[i].s);
    t.SetMateriau(m, IndiceMateriau(m));
    return t;
}
