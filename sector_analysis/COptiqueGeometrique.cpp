/*
 * Traces one random light ray through the model and records its states and segments. Executer
 * empties the last results, prepares the boxes, draws a direction and calls Propager, which
 * repeats Avancer until the ray escapes, is absorbed, cannot be reflected or reaches kPasMax
 * steps. The boxes' current ray, the particle's direction and the far point describe the same ray,
 * so a reflection has to update the three together. Failure is passed through erreur, which
 * Executer turns into its return value.
 */
#include "sector_analysis/COptiqueGeometrique.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Aleatoire.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "ray_query/CTireRayon.h"

namespace {

CDPoint Avance(const CDPoint& p, const Vecteur& d, double l) {
    return CDPoint(p.x + l * d.x, p.y + l * d.y, p.z + l * d.z);
}

}  // namespace

COptiqueGeometrique::COptiqueGeometrique() {
    uniforme = [] {
        // One generator per thread, shared by the objects used on it: a second run continues the
        // sequence, while a new thread starts again from the same seed.
        static thread_local std::mt19937_64 g(1);
        return std::uniform_real_distribution<double>(0.0, 1.0)(g);
    };
    entierAleatoire = [] { return CrtRand(); };
}

bool COptiqueGeometrique::Executer() {
    chemin.clear();
    segments.clear();
    erreur.clear();
    boites.document = document;
    boites.racine = racine;
    bool prepare = racine != nullptr;
    try {
        if (prepare) prepare = boites.MettreAJour(racine, true);
    } catch (const std::exception&) {
        prepare = false;
    }
    if (!prepare) {
        erreur = "Optique : error of optimisation";
        BoiteMessage(erreur, MB_OK);
        return false;
    }
    // sx, sy: signs from the parity of the first two decimals of two uniform draws; the offsets
    // from two 15-bit integers, at most 32767e14 for a z of 1e20.
    const double u1 = uniforme(), u2 = uniforme();
    // The two signs use opposite parities: a draw of 0.375 gives 37, odd, hence sx = +1 but sy =
    // -1.
    const double sx = static_cast<long long>(std::floor(100 * u1)) % 2 == 0 ? -1.0 : 1.0;
    const double sy = static_cast<long long>(std::floor(100 * u2)) % 2 == 0 ? 1.0 : -1.0;
    const double r1 = entierAleatoire(), r2 = entierAleatoire();
    const Vecteur direction(sx * r1 * 1e20 * 1e-6, sy * r2 * 1e20 * 1e-6, 1e20);
    chemin = Propager(CDPoint(), direction);
    return erreur.empty();
}

std::vector<EtatOptique> COptiqueGeometrique::Propager(const CDPoint& depart,
                                                       const Vecteur& direction) {
    std::vector<EtatOptique> r;
    double rayon = 0;
    if (racine != nullptr) {
        const CDPoint& a = racine->boiteMin;
        const CDPoint& b = racine->boiteMax;
        // An inverted box (no solid in the model) has no radius.
        if (b.x >= a.x && b.y >= a.y && b.z >= a.z) rayon = b.Difference(a).Norme() / 2;
    }
    // The negated test also catches NaN and the zero left by a missing root. A box of 200 x 200 x
    // 100 has a diagonal of 300 and a radius of 150.
    if (!(rayon > 0) || !std::isfinite(rayon)) {
        erreur = "Optique : error in optimisation";
        BoiteMessage(erreur, MB_OK);
        return r;
    }
    CTireRayon tireur;
    tireur.materiaux = materiaux;
    tireur.racine = racine;
    tireur.boites = &boites;

    Vecteur d = direction;
    d.Normaliser();
    EtatOptique particule;
    particule.position = depart;
    particule.direction = d;
    CDPoint loin = Avance(depart, d, 10 * rayon + depart.Norme());
    boites.SetRayon(depart, d);
    r.push_back(particule);
    SegmentOptique segment;
    segment.debut = depart;
    for (int pas = 0; pas < kPasMax; ++pas) {
        Vecteur n;
        const bool echappe = Avancer(n, particule, segment, loin, tireur);
        if (pas == 0) {
            // The start was stored before anything was known around it; the first step supplies
            // its body and material index.
            r.front().composant = particule.composant;
            r.front().indiceMateriau = particule.indiceMateriau;
        }
        segment.fin = particule.position;
        r.push_back(particule);
        segments.push_back(segment);
        segment = SegmentOptique();
        segment.debut = particule.position;
        if (echappe) break;
        // Leaving a solid, or another side value, changes neither direction nor far point, so the
        // ray set in the boxes stays valid.
        if (particule.cote != 1000) continue;
        const double u = uniforme();
        if (u < 0.05) break;
        // A draw from 0.05 up to this bound neither ends the path nor reflects it: the ray goes
        // straight on.
        if (u > 0.050000000000000044) {
            Vecteur reflechi;
            if (!Refleter(particule.direction, n, reflechi)) break;
            particule.direction = reflechi;
            // The far point starts from the reflection point, and the boxes must receive the new
            // ray before the next query.
            loin = Avance(particule.position, reflechi, 10 * rayon + particule.position.Norme());
            boites.SetRayon(particule.position, reflechi);
        }
    }
    return r;
}

bool COptiqueGeometrique::Avancer(Vecteur& normale, EtatOptique& particule, SegmentOptique& segment,
                                  const CDPoint& loin, CTireRayon& tireur) {
    const CIntersection h = tireur.ClasserPoint(particule.position, particule.direction);
    // Nothing ahead (distance 1e30 and no body) is an escape, like any answer without a body.
    const bool echappe = !(h.distance > 0) || h.distance >= 1e30 || h.composant == nullptr;
    CMateriau* m = nullptr;
    if (echappe) {
        // Outside the bodies the medium is the first material of the list. The normal is not
        // written on an escape; the caller leaves its loop before reading it.
        m = materiaux != nullptr && materiaux->GetTaille() > 0 ? materiaux->GetMateriau(0)
                                                               : nullptr;
        particule.position = loin;
        particule.composant = nullptr;
        particule.cote = -1;
    } else {
        m = h.materiau;
        particule.position = h.point;
        particule.composant = h.composant;
        particule.cote = h.cote;
        normale = h.normale;
    }
    segment.fin = particule.position;
    segment.CalculerLongueur();
    segment.materiau = m;
    particule.materiau = m;
    particule.indiceMateriau = m != nullptr && materiaux != nullptr ? materiaux->Rechercher(m) : -1;
    if (m != nullptr) milieu = *m;
    return echappe;
}

bool COptiqueGeometrique::Refleter(const Vecteur& d, const Vecteur& n, Vecteur& reflechi) {
    const double ld = d.Norme(), ln = n.Norme();
    if (!(ld > 0) || !(ln > 0)) return false;
    // For d = (1, 0, 1) and n = (0, 0, 5), u is (0.707, 0, 0.707) and c = 0.707, giving (0.707, 0,
    // -0.707). Reversing n changes the sign of both c and v, so the result is the same.
    const Vecteur u = d / ld, v = n / ln;
    const double c = std::clamp(u.ProduitScalaire(v), -1.0, 1.0);
    reflechi = u - v * (2 * c);
    reflechi.Normaliser();
    return true;
}

std::string COptiqueGeometrique::TexteInterfaces() const {
    // The count is that of the stored states, start and far point included: a ray that escapes at
    // once gives 2.
    return Format(" Rayon %d : %d interfaces", 0, static_cast<int>(chemin.size()));
}
