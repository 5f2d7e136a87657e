/*
 * Tabulates, for each material, the photon spectrum and radiated share of an electron that slows
 * down to rest, and inverts the spectrum for sampling. Construire walks the material list and has
 * Tabuler integrate the model's cross sections over the total stopping power, one grid energy
 * after another. Materiau then gives access to one material's tables, and Inverser turns a
 * probability into a photon energy from one of its cumulative curves.
 */
#include "mc_physics/processes/CTablesFreinage.h"

#include <algorithm>
#include <cmath>

#include "mc_physics/processes/CElectronBremsstrahlung.h"
#include "mc_physics/tables/CTableMC.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"

namespace {

constexpr double kDensiteVide = 1e-15;

// The tables of one material, or empty ones when its stopping power is not positive on the grid.
CTableFreinageMateriau Tabuler(CModeleElectronBremsstrahlungSelzerBerger& modele,
                               const CTableMC& perteTotale, CMateriau* m,
                               const CParticule* electron, double emax) {
    CTableFreinageMateriau t;
    const double g0 = CTablesFreinage::kEnergiePhotonMin;
    // For emax = 2 MeV, log10(2000) is about 3.3, and 12 times that rounds up to 40 intervals,
    // hence 41 points. The minimum of 1 keeps the divisions by n defined when emax does not exceed
    // g0.
    const int n = std::max(
        1, static_cast<int>(std::ceil(CTablesFreinage::kPointsParDecade * std::log10(emax / g0))));
    std::vector<double> g(n + 1), S(n + 1), r(n + 1);
    for (int a = 0; a <= n; ++a) {
        g[a] = g0 * std::pow(emax / g0, static_cast<double>(a) / n);
        bool hors = false;
        S[a] = perteTotale.Valeur(g[a], hors);
        // Written as a negated comparison so that NaN is rejected too; S[a] divides everything
        // below.
        if (!(S[a] > 0) || !std::isfinite(S[a])) return {};
        r[a] = std::clamp(modele.CalculerDEDX(electron, m, g[a], g[a]) / S[a], 0.0, 1.0);
    }
    // f[a][b] = sigma(g_a, g_b) / S(g_a) for photons above g_b < g_a.
    std::vector<std::vector<double>> f(n + 1);
    for (int a = 0; a <= n; ++a) {
        // Row a has a + 1 entries and its diagonal stays 0, as an electron of g[a] emits no photon
        // above its own energy. The trapezium below reads that diagonal when b = j - 1.
        f[a].assign(a + 1, 0.0);
        for (int b = 0; b < a; ++b)
            f[a][b] =
                std::max(0.0, modele.SectionEfficaceParVolume(electron, m, g[a], g[b], g[a])) /
                S[a];
    }
    t.grille = g;
    // Photons above g_b for an electron of g_j, carried from g_{j-1} by one trapezium in T.
    std::vector<double> N(n + 1, 0.0);
    double rayonne =
        g0 * r[0];  // integral of S_rad / S from 0 to g_j; the ratio taken flat below 1 keV
    for (int j = 0; j <= n; ++j) {
        if (j > 0) {
            const double dT = g[j] - g[j - 1];
            // N is carried over from one j to the next, so the energies must be visited in
            // ascending order; entries from j upwards are still 0.
            for (int b = 0; b < j; ++b) N[b] += 0.5 * (f[j - 1][b] + f[j][b]) * dT;
            rayonne += 0.5 * (r[j - 1] + r[j]) * dT;
        }
        t.rendement.InsererValeurs(g[j], rayonne / g[j]);
        CDataSet cumulee;
        double L = g0;
        // L is left at g0 in this case, so it stays non-zero for a division by it.
        if (j == 0 || !(N[0] > 0)) {
            // No photon above 1 keV: every draw gives 1 keV, which is not emitted.
            cumulee.InsererValeurs(g0, 0.0);
            cumulee.InsererValeurs(g0, 1.0);
        } else {
            L = 0;
            double precedente = 0;
            for (int b = 0; b <= j; ++b) {
                // N = {4, 1, 0} gives P = 0, 0.75, 1. Using the previous value as lower bound
                // keeps the curve from decreasing, which the binary search in Inverser requires.
                const double P = b == j ? 1.0 : std::clamp(1.0 - N[b] / N[0], precedente, 1.0);
                cumulee.InsererValeurs(g[b], P);
                // Probability of the interval times its midpoint: 0.75 between 1 and 2 keV and
                // 0.25 between 2 and 4 keV give 1.125 + 0.75 = 1.875 keV.
                if (b > 0) L += (P - precedente) * 0.5 * (g[b - 1] + g[b]);
                precedente = P;
            }
        }
        t.cumulees.push_back(std::move(cumulee));
        t.normalisations.push_back(L);
    }
    return t;
}

}  // namespace

bool CTablesFreinage::Construire(CElectronBremsstrahlung& bremsstrahlung,
                                 const CVecteurDeTableauxPerteEnergie& pertes,
                                 CListeMateriaux* liste, const CParticule* electron, double emax) {
    materiaux_.clear();
    if (!liste || !electron) return false;
    bool une = false;
    for (int i = 0; i < liste->GetTaille(); ++i) {
        CMateriau* m = liste->GetMateriau(i);
        CTableFreinageMateriau t;
        if (i > 0 && m && m->densite > kDensiteVide && i < pertes.GetTaille()) {
            const CTableMC& S = pertes.GetTableaux(i).perteTotale;
            const int k = S.GetDimension();
            if (k >= 2)
                t = Tabuler(bremsstrahlung.modele, S, m, electron,
                            std::min(emax, S.GetEnergie(k - 1)));
        }
        une = une || !t.Vide();
        // Pushed even when empty, so that a position in materiaux_ equals the material's index in
        // the list.
        materiaux_.push_back(std::move(t));
    }
    return une;
}

const CTableFreinageMateriau* CTablesFreinage::Materiau(int indice) const {
    if (indice < 0 || indice >= static_cast<int>(materiaux_.size()) || materiaux_[indice].Vide())
        return nullptr;
    // The pointer refers to an element of materiaux_ and is invalidated by the next Construire or
    // Vider.
    return &materiaux_[indice];
}

double CTablesFreinage::Inverser(const CDataSet& cumulee, double u) {
    const std::vector<double>& P = cumulee.GetTabY();
    const std::vector<double>& k = cumulee.GetTabX();
    const int n = std::min(static_cast<int>(P.size()), static_cast<int>(k.size()));
    if (n == 0) return 0.0;
    if (n == 1) return k[0];
    // The clamp puts u = 1 in the last interval and a u below the first probability in the first
    // one. With P = {0, 0.75, 1}, k = {1, 2, 4} and u = 0.9, i is 2 and the result is 2 + 0.6 * 2
    // = 3.2.
    const int i = std::clamp(
        static_cast<int>(std::upper_bound(P.begin(), P.begin() + n, u) - P.begin()), 1, n - 1);
    const double dP = P[i] - P[i - 1];
    // A flat interval has no slope to invert, so its lower energy is returned instead of dividing
    // by zero.
    if (!(dP > 0)) return k[i - 1];
    return k[i - 1] + std::clamp((u - P[i - 1]) / dP, 0.0, 1.0) * (k[i] - k[i - 1]);
}
