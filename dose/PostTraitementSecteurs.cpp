/*
 * Works on the sector grid of one detector, reading thicknesses from CSecteurData and turning them
 * into doses through the curves. DoseSecteur is the common step: the mean dose and the display sum
 * both go through it, while the percentage search reads the total curve directly.
 * CalculerAffichageSecteurs combines bounds, colours, doses and facets into the lists to draw.
 * Apart from the colour table, built once on first use, no state is kept between calls.
 */
#include "dose/PostTraitementSecteurs.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDoseMinimale = 1e-10;

// Components are clamped to 0..1 and rounded to a byte, so pure red gives 255 and pure blue 255 <<
// 16.
uint32_t Rgb(double r, double g, double b) {
    const auto octet = [](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    return octet(r) | (octet(g) << 8) | (octet(b) << 16);
}

// Grid size limited to the sectors the block really holds, so loops over it stay within the data.
int NbGrille(const CSecteurData& d) { return std::min(d.nTheta * d.nPhi, d.GetNbSecteurs()); }

}  // namespace

const std::array<uint32_t, kNbCouleursSecteurs>& TableCouleursSecteurs() {
    static const std::array<uint32_t, kNbCouleursSecteurs> table = [] {
        std::array<uint32_t, kNbCouleursSecteurs> t{};
        for (int i = 0; i < kNbCouleursSecteurs; ++i) {
            // s runs from 0 to 3 over the table, one unit per colour transition. Entry 11 gives s
            // = 0.43, hence green 109 and blue 146.
            const double s =
                3.0 * i / (kNbCouleursSecteurs - 1);  // 0 blue, 1 green, 2 yellow, 3 red
            if (s <= 1) t[i] = Rgb(0, s, 1 - s);
            else if (s <= 2) t[i] = Rgb(s - 1, 1, 0);
            else t[i] = Rgb(1, 3 - s, 0);
        }
        return t;
    }();
    return table;
}

// Finds the bin of t, then reverses it so that thin sectors come out red. With bounds 0 and 77 the
// width is 1: t = 10.5 falls in bin 10 and gives entry 67, and t = 77 falls in bin 77 and gives
// entry 0.
int IndiceCouleurEpaisseur(double t, double lo, double hi) {
    constexpr int dernier = kNbCouleursSecteurs - 1;
    if (!(hi > lo) || !std::isfinite(t)) return 0;  // equal bounds: one colour
    const double w = (hi - lo) / dernier;
    double b = std::floor((t - lo) / w);
    // Tested before the cast, because converting a NaN or a huge double to int is undefined. One
    // bin of slack on either side leaves room for rounding in the division.
    if (!(b >= -1 && b <= dernier + 1)) return 0;
    // The bin test in the bounds' own arithmetic decides the edges.
    for (int essai = static_cast<int>(b) - 1; essai <= static_cast<int>(b) + 1; ++essai)
        if (essai >= 0 && essai <= dernier && lo + essai * w <= t && t < lo + (essai + 1) * w)
            return dernier - essai;
    return 0;
}

ExtremesSecteurs CalculerExtremesSecteurs(const CSecteurData& data) {
    ExtremesSecteurs e;
    constexpr double degres = 180.0 / kPi;
    for (int k = 0; k < data.GetNbSecteurs(); ++k) {
        const double t = data.GetEpaisseur(k);
        // Strict comparisons keep the first sector on ties. As maximum starts at 0, a block with
        // only zero thicknesses leaves its angles at 999.
        if (t > e.maximum) {
            e.maximum = t;
            e.thetaMax = data.GetTheta(k) * degres;
            e.phiMax = data.GetPhi(k) * degres;
        }
        if (t < e.minimum) {
            e.minimum = t;
            e.thetaMin = data.GetTheta(k) * degres;
            e.phiMin = data.GetPhi(k) * degres;
        }
    }
    // Rounding outward to hundredths keeps the thinnest sector inside the starting bounds: a
    // minimum of 2.347 gives 2.34 and 3.35.
    e.minimumArrondi = std::floor(e.minimum * 100) / 100;
    e.borneInf = e.minimumArrondi;
    e.borneSup = std::ceil(e.minimum * 100) / 100 + 1;
    return e;
}

bool CourbesSecteurs::ChargeesAuMoinsUne() const {
    for (const CCourbeDose* c : {totale, electrons, protons, photons})
        if (c != nullptr && c->GetNombrePoints() > 0) return true;
    return false;
}

// Adds up the curves selected by the flags; a missing curve counts as 0. The out-of-range
// indications filled by GetDose are dropped here, so a caller does not learn of them.
double DoseSecteur(const CourbesSecteurs& c, double t) {
    bool hors = false;
    int nbHors = 0;
    const bool trois = c.format == CCourbeDose::FORMAT_LIGNE_TROIS_FICHIERS;
    const auto dose = [&](const CCourbeDose* courbe) {
        return courbe != nullptr ? courbe->GetDose(t, hors, nbHors) : 0.0;
    };
    double d = 0;
    if (c.utiliser[0]) d += dose(trois ? c.electrons : c.totale);
    if (c.utiliser[1] && trois) d += dose(c.protons);
    if (c.utiliser[2] && trois) d += dose(c.photons);
    return d;
}

double DoseTotaleSecteurs(const CSecteurData& data, const CourbesSecteurs& c) {
    const int n = data.nTheta * data.nPhi;
    if (n <= 0) return 0;
    double somme = 0;
    // A plain mean is enough because the grid steps evenly in cosine and azimuth, which gives the
    // cells equal solid angles.
    for (int k = 0; k < n; ++k) somme += DoseSecteur(c, data.GetEpaisseur(k));
    return somme / n;
}

double PourcentageDose(double somme, int nbSecteurs, double doseTotale) {
    // The negated test also catches a NaN total. For example, a sum of 50 over 100 sectors with a
    // total of 2 gives 25 %.
    if (!(doseTotale > 0) || nbSecteurs <= 0) return -1;
    return somme / nbSecteurs * 100.0 / doseTotale;
}

// Accumulates sector doses from the largest down and stops at the first sector that takes the
// share above x. With doses 1, 5, 3, 5, a total of 3.5 and x = 50, sector 3 brings 35.7 % and
// sector 1 brings 71.4 %, so the threshold is 5 and borneSup is the thickness of sector 1.
SeuilPourcentage ChercherSeuilPourcentage(const CSecteurData& data, const CCourbeDose& totale,
                                          double doseTotale, double x) {
    SeuilPourcentage s;
    // No total dose, no share: the bounds stay at the block's extremes.
    if (x >= 99.999999 || !(doseTotale > 0) || std::isnan(x)) {
        s.seuilDose = -1;
        return s;
    }
    // A negative share takes no sector: the result keeps its defaults, with seuilDose at 0 and
    // borneTrouvee false.
    if (x < 0) return s;
    const int n = data.nTheta * data.nPhi;
    const int nb = NbGrille(data);
    bool hors = false;
    int nbHors = 0;
    std::vector<double> doses(nb);
    for (int k = 0; k < nb; ++k) doses[k] = totale.GetDose(data.GetEpaisseur(k), hors, nbHors);
    // One sort in the order the repeated scan takes them: larger dose first, the later sector
    // first among equal doses.
    std::vector<int> ordre;
    for (int k = 0; k < nb; ++k)
        if (doses[k] >= kDoseMinimale) ordre.push_back(k);
    // Breaking ties on the index leaves no two entries equal, so the result does not depend on
    // std::sort being unstable.
    std::sort(ordre.begin(), ordre.end(),
              [&](int a, int b) { return doses[a] != doses[b] ? doses[a] > doses[b] : a > b; });
    double somme = 0;
    s.seuilDose = kDoseMinimale;
    for (int k : ordre) {
        s.seuilDose = doses[k];
        if (s.doseMax == -1) s.doseMax = doses[k];
        s.borneTrouvee = true;
        s.borneSup = data.GetEpaisseur(k);
        s.dernierSecteur = k;
        somme += doses[k];
        if (somme / n * 100.0 / doseTotale > x) return s;
    }
    // Only the dose threshold is reset; borneSup and dernierSecteur still describe the last sector
    // taken, if there was one.
    s.seuilDose = kDoseMinimale;  // the scan ran out of sectors
    return s;
}

// Leaves origine as it was; CalculerAffichageSecteurs sets it right after this call.
void SelectionSecteurs::Vider() {
    finsRayons.clear();
    numerosRayons.clear();
    couleursRayons.clear();
    facettes.clear();
    carte.clear();
    carteCachee = true;
    nbDansBornes = 0;
    sommeDose = 0;
}

CQuadrilatere FacetteSphere(const CDPoint& c, double r, double theta, double phi, double dc,
                            double dp, uint32_t couleur) {
    const double c1 = std::cos(theta) + dc / 2, c2 = std::cos(theta) - dc / 2;
    // Next to a pole rounding can push c1 slightly past 1, and fabs then keeps the square root
    // from giving NaN. With cos(theta) = 0.9 and dc = 0.2, c1 is 1 and s1 is 0, so A and B meet at
    // the pole.
    const double s1 = std::sqrt(std::fabs(1 - c1 * c1)), s2 = std::sqrt(std::fabs(1 - c2 * c2));
    const double p1 = phi - dp / 2, p2 = phi + dp / 2;
    const auto point = [&](double s, double co, double p) {
        return CDPoint(c.x + r * s * std::cos(p), c.y + r * s * std::sin(p), c.z + r * co);
    };
    CQuadrilatere q;
    // The corners follow the outline of the facet; swapping two of them would make the
    // quadrilateral cross itself.
    q.A = point(s1, c1, p1);
    q.B = point(s1, c1, p2);
    q.C = point(s2, c2, p2);
    q.D = point(s2, c2, p1);
    q.normale =
        Vecteur(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    q.couleur = couleur;
    q.opacite = 0.5f;
    return q;
}

// Rebuilds the display from nothing on each call. The mapping cells are only emptied here, not
// filled.
void CalculerAffichageSecteurs(const CSecteurData& data, const OptionsSelectionSecteurs& o,
                               SelectionSecteurs& a) {
    a.Vider();
    a.origine = o.detecteur;
    const auto& table = TableCouleursSecteurs();
    const int nb = NbGrille(data);
    for (int k = 0; k < nb; ++k) {
        double theta = 0, phi = 0;
        data.GetAngles(k, theta, phi);
        const double t = data.GetEpaisseur(k);
        // Both bounds are included, and the negated form also rejects a NaN thickness.
        if (!(o.borneInf <= t && t <= o.borneSup)) continue;
        const uint32_t couleur = table[IndiceCouleurEpaisseur(t, o.borneInf, o.borneSup)];
        ++a.nbDansBornes;
        if (o.courbes != nullptr) a.sommeDose += DoseSecteur(*o.courbes, t);
        if (o.sphere)
            a.facettes.push_back(FacetteSphere(o.detecteur, o.rayonSphere, theta, phi,
                                               data.pasCosinus, data.pasAzimut, couleur));
        if (o.rayons) {
            const double l = o.longueurRayons;
            a.finsRayons.emplace_back(o.detecteur.x + l * std::sin(theta) * std::cos(phi),
                                      o.detecteur.y + l * std::sin(theta) * std::sin(phi),
                                      o.detecteur.z + l * std::cos(theta));
            // The three ray lists grow together, so one index gives the end point, sector number
            // and colour of the same ray.
            a.numerosRayons.push_back(k);
            a.couleursRayons.push_back(couleur);
        }
    }
}
