/*
 * Turns a detector's sector grid into shielding results: a ray per sector gives the chord of a
 * box, the chords add to the base thicknesses, and the dose is the mean over the sectors.
 * COptimisationBlindage thickens the thinnest sectors instead, and PlaquesBlindage turns its
 * additions into plates. Both the chords and the plates take their rays from DirectionSecteur and
 * TraverserBoite, and sector (i, k) has index i * nPhi + k throughout, so lists made on one grid
 * match entry by entry. The design dose functions are separate and work on text alone.
 */
#include "dose/Blindage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kMarque = "#designDose";

// With a unit vector b, k is a distance: the exit point and the plate centre are both made this
// way.
CDPoint Somme(const CDPoint& a, const CDPoint& b, double k = 1.0) {
    return CDPoint(a.x + k * b.x, a.y + k * b.y, a.z + k * b.z);
}

double Composante(const CDPoint& p, int axe) { return axe == 0 ? p.x : axe == 1 ? p.y : p.z; }

// The first "#designDose" followed by "=", a number (blanks around it allowed) and "krad" (at
// least one character after "="): where the marker and "krad" stand and the value. A marker
// whose text before "krad" is not a finite number is passed over, so that a design dose once
// appended after a marker without its unit is the one read.
bool TrouverMarque(const std::string& notes, size_t& marque, size_t& unite, double& valeur) {
    for (size_t debut = notes.find(kMarque); debut != std::string::npos;
         debut = notes.find(kMarque, debut + 1)) {
        const size_t egal = notes.find('=', debut);
        // Later markers lie further right, so they would find no "=" either: the search ends
        // instead of moving on.
        if (egal == std::string::npos) return false;
        const size_t fin = notes.find("krad", egal + 1);
        if (fin == std::string::npos) return false;
        if (fin < egal + 2) continue;
        const std::string texte = notes.substr(egal + 1, fin - egal - 1);
        char* reste = nullptr;
        const double v = std::strtod(texte.c_str(), &reste);
        if (reste == texte.c_str() || !std::isfinite(v)) continue;
        // strtod skips leading blanks itself, so only the tail is checked. In "#designDose=50", a
        // new line, then "#designDose=20krad", the first marker's number is followed by more than
        // blanks and 20 is read.
        if (texte.find_first_not_of(" \t", size_t(reste - texte.c_str())) != std::string::npos)
            continue;
        marque = debut;
        unite = fin;
        valeur = v;
        return true;
    }
    return false;
}

}  // namespace

double LireDoseDesign(const std::string& notes) {
    size_t marque = 0, unite = 0;
    double v = 0;
    return TrouverMarque(notes, marque, unite, v) ? v : 0;
}

std::string EcrireDoseDesign(const std::string& notes, double v) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%9.2f", v);
    std::string valeur(tampon);
    valeur.erase(std::remove(valeur.begin(), valeur.end(), ' '), valeur.end());
    size_t marque = 0, unite = 0;
    double ancienne = 0;
    // unite points at "krad", so the unit and the text after it are kept: "a #designDose= 50 krad
    // b" with 20 becomes "a #designDose=20.00krad b".
    if (TrouverMarque(notes, marque, unite, ancienne))
        return notes.substr(0, marque) + kMarque + "=" + valeur + notes.substr(unite);
    const std::string ligne = std::string(kMarque) + "=" + valeur + "krad";
    return notes.empty() ? ligne : notes + "\r\n" + ligne;
}

CDPoint DirectionCroissance(CDPoint& taille) {
    int axe = 2;
    // Strict comparisons: (1, 2, 3) gives X, but (1, 1, 3) passes neither test and stays on Z.
    if (taille.x < taille.y && taille.x < taille.z) axe = 0;
    else if (taille.y < taille.x && taille.y < taille.z) axe = 1;
    double* t = axe == 0 ? &taille.x : axe == 1 ? &taille.y : &taille.z;
    if (*t < 1e-6) *t = 0.05;
    return CDPoint(axe == 0 ? 1 : 0, axe == 1 ? 1 : 0, axe == 2 ? 1 : 0);
}

// Intersects the distance intervals between the three pairs of faces. For a box centred at (0, 0,
// 10) of size (4, 4, 2), seen from the origin along Z, entry is 9, exit 11 and the normal (0, 0,
// 1). The outputs are left untouched on false.
bool TraverserBoite(const BoiteBlindage& b, const CDPoint& P, const CDPoint& d, double& entree,
                    double& sortie, CDPoint* normaleSortie) {
    // Starting at 0 drops what lies behind P, so from inside the box the entry distance is 0.
    double t0 = 0, t1 = 1e300;
    int axeSortie = -1;
    double signeSortie = 0;
    for (int a = 0; a < 3; ++a) {
        const double o = Composante(P, a), u = Composante(d, a);
        const double lo = Composante(b.centre, a) - Composante(b.taille, a) / 2;
        const double hi = Composante(b.centre, a) + Composante(b.taille, a) / 2;
        // A ray parallel to these faces never crosses them: it lies between them over its whole
        // length or misses the box. Dividing by u would give infinities or NaN.
        if (std::fabs(u) < 1e-15) {
            if (o < lo || o > hi) return false;
            continue;
        }
        double ta = (lo - o) / u, tb = (hi - o) / u;
        double signe = u > 0 ? 1 : -1;  // the face left through: hi when moving up
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        // On an exit through an edge the strict test keeps the lower axis, so the normal has a
        // single nonzero component.
        if (tb < t1) {
            t1 = tb;
            axeSortie = a;
            signeSortie = signe;
        }
    }
    if (t0 > t1 || axeSortie < 0) return false;
    entree = t0;
    sortie = t1;
    if (normaleSortie)
        *normaleSortie = CDPoint(axeSortie == 0 ? signeSortie : 0, axeSortie == 1 ? signeSortie : 0,
                                 axeSortie == 2 ? signeSortie : 0);
    return true;
}

// Takes the middle of the bin: with pasCosinus 0.5, bin i = 0 has cosine 0.75. Equal steps in
// cosine and azimuth cover equal solid angles, which is why the dose can be a plain mean over
// sectors.
CDPoint DirectionSecteur(const CSecteurData& grille, int i, int k) {
    const double c = std::clamp(1.0 - (i + 0.5) * grille.pasCosinus, -1.0, 1.0);
    const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
    const double phi = (k + 0.5) * grille.pasAzimut;
    return CDPoint(s * std::cos(phi), s * std::sin(phi), c);
}

void CalculerEpaisseursBlindage(CSecteurData& S, const CDPoint& P, const BoiteBlindage& boite,
                                double densite) {
    S.secteurs.clear();
    for (int i = 0; i < S.nTheta; ++i)
        for (int k = 0; k < S.nPhi; ++k) {
            const CDPoint d = DirectionSecteur(S, i, k);
            double entree = 0, sortie = 0, corde = 0;
            // Exact distances of the box's faces: no far point is needed.
            if (TraverserBoite(boite, P, d, entree, sortie)) corde = sortie - entree;
            // Rounding residue becomes an exact 0, because CalculerDoseBlindee takes any thickness
            // above 0 as shielded.
            if (corde < 1e-12) corde = 0;
            S.AjouterSecteur(std::acos(d.z), (k + 0.5) * S.pasAzimut, corde * densite / 2.7);
        }
}

int CalculerDoseBlindee(const CSecteurData& S, const CSecteurData& B, const CourbesSecteurs& c,
                        double& dose) {
    const int n = S.nTheta * S.nPhi;
    // Needs its own pass, as both counts compare with the final minimum. Without any shielded
    // sector it stays at 1e30.
    double dMin = 1e30;
    for (int k = 0; k < n; ++k)
        if (S.GetEpaisseur(k) > 0) dMin = std::min(dMin, B.GetEpaisseur(k) + S.GetEpaisseur(k));
    int decouverts = 0, couverts = 0;
    double somme = 0;
    for (int k = 0; k < n; ++k) {
        const double e = S.GetEpaisseur(k), h = B.GetEpaisseur(k) + e;
        if (e <= 0 && h <= dMin) ++decouverts;
        if (e > 0 && h <= dMin + 0.01) ++couverts;
        somme += DoseSecteur(c, h);
    }
    dose = n > 0 ? somme / n : 0;
    return decouverts - couverts;
}

// Sets up the running sum of doses and the lowest thickness, which Etape then updates together
// with the additions.
COptimisationBlindage::COptimisationBlindage(const CSecteurData& base,
                                             const CourbesSecteurs& courbes)
    : courbes_(courbes) {
    const int n = std::max(0, base.nTheta * base.nPhi);
    for (int k = 0; k < n; ++k) {
        base_.push_back(base.GetEpaisseur(k));
        somme_ += DoseSecteur(courbes_, base_.back());
        niveau_ = std::min(niveau_, base_.back());
    }
    ajouts_.assign(base_.size(), 0.0);
}

double COptimisationBlindage::Dose() const {
    return base_.empty() ? 0 : somme_ / double(base_.size());
}

// With bases 1, 1, 3, 5 the first step adds 2 to the first two sectors, the second brings three
// sectors to 5, and the third answers false with dose still set to the current mean.
bool COptimisationBlindage::Etape(double& dose) {
    double suivant = 1e30;
    for (size_t k = 0; k < base_.size(); ++k)
        if (Totale(k) > niveau_) suivant = std::min(suivant, Totale(k));
    dose = Dose();
    if (suivant >= 1e30) return false;
    double niveau = 1e30;
    for (size_t k = 0; k < base_.size(); ++k) {
        if (Totale(k) <= niveau_) {
            // The old contribution must leave the sum before the addition changes, since Totale
            // reads it.
            somme_ -= DoseSecteur(courbes_, Totale(k));
            ajouts_[k] += std::fabs(Totale(k) - suivant);
            somme_ += DoseSecteur(courbes_, Totale(k));
        }
        // Taken from the stored totals, because base plus addition may round to a value slightly
        // off suivant.
        niveau = std::min(niveau, Totale(k));
    }
    niveau_ = niveau;
    dose = Dose();
    return true;
}

std::vector<BoiteBlindage> PlaquesBlindage(const CSecteurData& grille,
                                           const std::vector<double>& ajouts, const CDPoint& P,
                                           const BoiteBlindage& V, double facteurDensite) {
    std::vector<BoiteBlindage> plaques;
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(facteurDensite > 0)) return plaques;
    for (int i = 0; i < grille.nTheta; ++i)
        for (int k = 0; k < grille.nPhi; ++k) {
            const size_t s = size_t(i) * size_t(grille.nPhi) + size_t(k);
            if (s >= ajouts.size() || !(ajouts[s] > 0)) continue;
            const CDPoint d = DirectionSecteur(grille, i, k);
            double entree = 0, sortie = 0;
            CDPoint n;
            if (!TraverserBoite(V, P, d, entree, sortie, &n)) continue;
            const CDPoint H = Somme(P, d, sortie);
            // A plate crossed obliquely is longer along the ray than along its normal. With n . d
            // = 0.5, an addition of 4 and a factor of 2, T is 1: the ray crosses 2 mm, worth 4 mm
            // of aluminium.
            const double T = (n.x * d.x + n.y * d.y + n.z * d.z) * ajouts[s] / facteurDensite;
            BoiteBlindage b;
            b.taille = CDPoint(std::fabs(n.x) > 0.5 ? T : 2.0, std::fabs(n.y) > 0.5 ? T : 2.0,
                               std::fabs(n.z) > 0.5 ? T : 2.0);
            // Half a thickness outwards from H puts the plate's inner face on the face of V.
            b.centre = Somme(H, n, T / 2);
            plaques.push_back(b);
        }
    return plaques;
}
