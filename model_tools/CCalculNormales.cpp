/*
 * Makes the triangle windings and stored normals of CAD solids point outward, judging the side by
 * how often rays from a triangle cross the rest of the surface. The constructor copies the meshes,
 * Executer corrects the copies, and Appliquer writes the changed ones back, so the model stays as
 * it was until that last call. The helpers read the current mesh, ray length, tolerances and
 * normal index from members that TraiterSolide sets for one solid at a time. A solid that is
 * interrupted or runs out of 16-bit indices gets its original mesh back.
 */
#include "model_tools/CCalculNormales.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "model/CComposant.h"

namespace {

CDPoint Vers(const CFPoint& p) { return CDPoint(p.x, p.y, p.z); }
CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}
CDPoint Fois(const CDPoint& a, double s) { return CDPoint(a.x * s, a.y * s, a.z * s); }
double Scalaire(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
CDPoint Vectoriel(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The half-line o + s d (s >= 0) against triangle (a, b, c), Moller-Trumbore; s or -1.
double CroiserTriangle(const CDPoint& o, const CDPoint& d, const CDPoint& a, const CDPoint& b,
                       const CDPoint& c) {
    // The sign of det is not looked at: triangles of both windings must be hit, because the
    // winding is what is being corrected. For (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25,
    // 0.25, -2) along +z, det = -1, u = v = 0.25 and s = 2.
    const CDPoint e1 = Moins(b, a), e2 = Moins(c, a);
    const CDPoint p = Vectoriel(d, e2);
    const double det = Scalaire(e1, p);
    // Parallel to the triangle's plane (the test is relative: det scales with the triangle's area).
    if (std::fabs(det) <= 1e-12 * e1.Norme() * e2.Norme()) return -1.0;
    const double inv = 1.0 / det;
    const CDPoint t = Moins(o, a);
    const double u = Scalaire(t, p) * inv;
    // The margin lets a ray through a shared edge hit both triangles instead of slipping between
    // them; Traversees then counts the two hits as one.
    if (u < -1e-9 || u > 1.0 + 1e-9) return -1.0;
    const CDPoint q = Vectoriel(t, e1);
    const double v = Scalaire(d, q) * inv;
    if (v < -1e-9 || u + v > 1.0 + 1e-9) return -1.0;
    const double s = Scalaire(e2, q) * inv;
    return s >= 0.0 ? s : -1.0;
}

// The corrected normals no longer fit 16-bit indices.
struct DepassementIndices {};

}  // namespace

CCalculNormales::CCalculNormales(Fenetre fenetre, bool orientation, bool recalculer,
                                 bool supprimerOrphelins, bool parTriangle,
                                 const std::vector<CComposant*>& composants, CComposant*)
    : optionOrientation(orientation),
      optionRecalculer(recalculer),
      optionSupprimerOrphelins(supprimerOrphelins),
      optionParTriangle(parTriangle),
      fenetre_(std::move(fenetre)) {
    for (CComposant* c : composants) {
        if (!c) continue;
        Entree e;
        e.composant = c;
        e.nom = c->nom;
        CollecterSolides(c, e.solides);
        entrees_.push_back(std::move(e));
    }
}

CCalculNormales::~CCalculNormales() = default;

// Descends through groups and collects CAD solids; below an element only its CAD children are
// followed. A solid without a shape or a valid mesh is left out.
void CCalculNormales::CollecterSolides(CComposant* c, std::vector<Solide>& sortie) {
    if (c->EstSolideCAO()) {
        if (!c->formeCAO) return;
        auto copie = std::make_unique<CFormeCAO>();
        copie->maillage = std::make_unique<CMaillage>();
        bool enCache = false;
        if (c->formeCAO->maillage) {
            *copie->maillage = *c->formeCAO->maillage;
        } else {
            // With no mesh in memory the cache file is read, and enCache remembers this, since
            // Appliquer must then write back to the file.
            if (copie->maillage->LireFichier(c->formeCAO->CheminCache("step")) <= 0) return;
            enCache = true;
        }
        if (!copie->maillage->EstValide()) return;
        Solide s;
        s.composant = c;
        s.copie = std::move(copie);
        s.enCache = enCache;
        sortie.push_back(std::move(s));
        return;
    }
    if (!c->EstGroupe()) return;
    for (auto& e : c->enfants)
        if (c->type != CComposant::Element || e->EstSolideCAO()) CollecterSolides(e.get(), sortie);
}

void CCalculNormales::Poster(int message, int valeur, const std::string& texte) {
    if (fenetre_) fenetre_(message, valeur, texte);
}

bool CCalculNormales::Executer() {
    normalesRecalculees = normalesInversees = trianglesInverses = normalesSupprimees =
        sommetsSupprimes = 0;
    solidesInvalides.clear();
    solidesTropGrands.clear();
    if (!entrees_.empty()) {
        Poster(MessageDebut, static_cast<int>(entrees_.size()));
        Poster(MessageComposant, 0, entrees_[0].nom);
        for (size_t i = 0; i < entrees_.size(); ++i) {
            for (Solide& s : entrees_[i].solides) {
                if (arret_) break;
                TraiterSolide(s);
            }
            Poster(MessageComposant, static_cast<int>(i), entrees_[i].nom);
        }
    }
    arrete = arret_;
    Poster(MessageFin, 0);
    return true;
}

void CCalculNormales::TraiterSolide(Solide& s) {
    CMaillage& m = *s.copie->maillage;
    const CMaillage original = m;
    courant_ = &s;
    maillage_ = &m;
    compteurs_ = Compteurs();
    invalide_ = false;
    inversees_.clear();
    s.copie->SommetsEtTriangles(2, 8, "step");
    CFPoint bmin(1e30f, 1e30f, 1e30f), bmax(-1e30f, -1e30f, -1e30f);
    for (const CFPoint& p : m.sommets) {
        bmin = CFPoint(std::min(bmin.x, p.x), std::min(bmin.y, p.y), std::min(bmin.z, p.z));
        bmax = CFPoint(std::max(bmax.x, p.x), std::max(bmax.y, p.y), std::max(bmax.z, p.z));
    }
    const double diagonale = m.sommets.empty() ? 0.0 : Vers(bmax - bmin).Norme();
    // Rays start inside the bounding box with a unit direction, so twice the diagonal takes them
    // past the whole mesh: 21 for a diagonal of 10. The added 1 keeps the length above 0 when the
    // diagonal is 0.
    longueurRayon_ = 2.0 * diagonale + 1.0;
    // Rounding of a hit distance grows with the coordinates' magnitude as well as with the size.
    double etendue = 0;
    for (const CFPoint& p : {bmin, bmax})
        etendue = std::max(
            {etendue, std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z))});
    // Serves both to drop a hit on the starting triangle and to merge hits at one distance. A
    // diagonal of 100 with coordinates up to 900 gives 1e-9 x 1000 = 1e-6.
    ecartRayon_ = diagonale > 0 ? 1e-9 * (diagonale + etendue) : 1e-9;
    // Compared with the length of a cross product, which is twice the triangle's area: a diagonal
    // of 100 gives 1e-8.
    aireDegeneree_ = diagonale > 0 ? 1e-12 * diagonale * diagonale : 1e-12;
    // Bound to this solid's list of normals, so it is rebuilt for each solid. The box goes a
    // little past 1 so that components of exactly 1 or -1 fall inside it.
    indexNormales_.Construire(&m.normales, CFPoint(-1.01f, -1.01f, -1.01f),
                              CFPoint(1.01f, 1.01f, 1.01f), 10000);
    Poster(MessageSolide, static_cast<int>(m.faces.size()) - 1);
    bool complet = true;
    try {
        for (size_t f = 0; f < m.faces.size(); ++f) {
            if (arret_) {
                complet = false;
                break;
            }
            if (optionParTriangle) TraiterFaceParTriangle(f);
            else TraiterFaceParVoisinage(f);
            Poster(MessageFace, 0);
        }
        // Comes last because it renumbers vertices and normals, while the normal index and the map
        // of inverted normals hold the old numbers.
        if (complet && optionSupprimerOrphelins) SupprimerOrphelins();
    } catch (const DepassementIndices&) {
        complet = false;
        solidesTropGrands.push_back(s.composant);
    }
    if (!complet) {
        m = original;
        s.modifie = false;
    } else {
        s.traite = true;
        s.modifie = compteurs_.recalculees + compteurs_.inversees + compteurs_.triangles +
                        compteurs_.normalesSupprimees + compteurs_.sommetsSupprimes >
                    0;
        normalesRecalculees += compteurs_.recalculees;
        normalesInversees += compteurs_.inversees;
        trianglesInverses += compteurs_.triangles;
        normalesSupprimees += compteurs_.normalesSupprimees;
        sommetsSupprimes += compteurs_.sommetsSupprimes;
    }
    // Reported even when the solid was put back, and once per component, which may occur under
    // several entries.
    if (invalide_ && std::find(solidesInvalides.begin(), solidesInvalides.end(), s.composant) ==
                         solidesInvalides.end())
        solidesInvalides.push_back(s.composant);
    s.copie->LibererOctrees();
    courant_ = nullptr;
    maillage_ = nullptr;
}

void CCalculNormales::TraiterFaceParTriangle(size_t face) {
    for (TriangleMaillage& t : maillage_->faces[face]) TraiterTriangle(t);
}

namespace {

// True when the triangle runs along the edge from u to v (in its cyclic order 0, 1, 2).
bool Parcourt(const TriangleMaillage& t, uint16_t u, uint16_t v) {
    for (int i = 0; i < 3; ++i)
        if (t.coins[i].sommet == u && t.coins[(i + 1) % 3].sommet == v) return true;
    return false;
}

}  // namespace

// The first triangle of each connected patch is oriented by the crossing test; the orientation
// then spreads over shared edges: two triangles of a consistently wound surface run along their
// common edge in opposite directions, so a neighbour that runs along it in the same direction
// as the triangle already set is turned. The neighbour's corner normals then follow its winding.
void CCalculNormales::TraiterFaceParVoisinage(size_t face) {
    std::vector<TriangleMaillage>& liste = maillage_->faces[face];
    // A triangle sharing the edge u-v has u among its corners, so only the triangles listed under
    // u need searching. Triangles that touch but use separate vertex numbers are not neighbours
    // here.
    std::map<uint16_t, std::vector<size_t>> parSommet;
    for (size_t i = 0; i < liste.size(); ++i)
        for (const CoinMaillage& c : liste[i].coins) parSommet[c.sommet].push_back(i);
    std::vector<char> visite(liste.size(), 0);
    std::deque<size_t> file;
    for (size_t debut = 0; debut < liste.size(); ++debut) {
        if (visite[debut]) continue;
        visite[debut] = 1;
        TraiterTriangle(liste[debut]);
        file.push_back(debut);
        while (!file.empty()) {
            const size_t a = file.front();
            file.pop_front();
            for (int i = 0; i < 3; ++i) {
                // The edge of a from u to v; its neighbours across it.
                const uint16_t u = liste[a].coins[i].sommet, v = liste[a].coins[(i + 1) % 3].sommet;
                for (size_t b : parSommet[u]) {
                    if (visite[b] || b == a) continue;
                    // If a runs 4 to 7, a neighbour (7, 4, 9) runs 7 to 4 and is kept, while (4,
                    // 7, 9) is turned into (9, 7, 4), which runs 7 to 4.
                    const bool memeSens = Parcourt(liste[b], u, v);
                    if (!memeSens && !Parcourt(liste[b], v, u)) continue;
                    // Marked when queued, so a triangle reached over two edges is queued and
                    // turned once. The turn comes before it leaves the queue, so its own edges are
                    // read in their final direction.
                    visite[b] = 1;
                    file.push_back(b);
                    if (memeSens) Tourner(liste[b], true);
                    for (CoinMaillage& cb : liste[b].coins)
                        if (!NormaleCoherente(liste[b], cb.normale)) InverserNormale(cb);
                }
            }
        }
    }
}

// Returns whether the winding was turned. Normals are settled first, because the winding is then
// judged against them.
bool CCalculNormales::TraiterTriangle(TriangleMaillage& t) {
    CoinMaillage* c = t.coins;
    if (c[0].normale == c[1].normale && c[1].normale == c[2].normale) {
        TraiterNormaleUnique(t);
        c[1].normale = c[2].normale = c[0].normale;
        if (EnroulementExterieur(t)) return false;
        Tourner(t, false);
        return true;
    }
    // Copied because InverserNormale changes the corners during the loop. With 5, 8, 5 the pass
    // for 5 handles corners 0 and 2, the next handles 8, and the third is skipped.
    const uint16_t k[3] = {c[0].normale, c[1].normale, c[2].normale};
    for (int i = 0; i < 3; ++i) {
        if ((i >= 1 && k[i] == k[0]) || (i == 2 && k[2] == k[1])) continue;
        if (NormaleExterieure(t, k[i])) continue;
        for (CoinMaillage& coin : t.coins)
            if (coin.normale == k[i]) InverserNormale(coin);
    }
    if (EnroulementExterieur(t)) return false;
    Tourner(t, true);
    return true;
}

// The winding agrees with the corner normal that leaves the triangle's plane the most; when every
// corner normal lies in that plane, the winding is tested by itself against the solid.
bool CCalculNormales::EnroulementExterieur(const TriangleMaillage& t) {
    double aire = 0;
    const CDPoint g = NormaleGeometrique(t, &aire);
    if (aire < aireDegeneree_) return true;  // a degenerate triangle keeps its winding
    // Products of 0.2 and -0.9 keep -0.9, so the winding disagrees and false is returned. Starting
    // at -1 lets the first usable normal be taken; with none, the ray test decides.
    double meilleur = -1, produit = 0;
    for (const CoinMaillage& coin : t.coins) {
        double l = 0;
        const CDPoint n = Normale(coin.normale, &l);
        if (l < 1e-6) continue;
        const double p = Scalaire(g, n);
        if (std::fabs(p) > meilleur) meilleur = std::fabs(p), produit = p;
    }
    if (meilleur >= kCosinusHorsPlan) return produit > 0;
    return VersExterieur(t, g);
}

// From a triangle of a closed surface, the outer side has an even number of crossings and the
// inner side an odd one, so their sum is odd. On a cube's face they are 0 and 1. With the opposite
// face missing they are 0 and 0: the solid is marked invalid and true is returned, so nothing is
// inverted on a doubtful test.
bool CCalculNormales::VersExterieur(const TriangleMaillage& t, const CDPoint& n) {
    const CDPoint centre = Centre(t);
    const int plus = Traversees(centre, n);
    const int moins = Traversees(centre, Fois(n, -1.0));
    if ((plus + moins) % 2 == 0) {
        invalide_ = true;
        return true;
    }
    return plus % 2 == 0;
}

// Exchanging corners 0 and 2 reverses the order: (4, 7, 9) becomes (9, 7, 4). With
// echangerNormales each normal follows its vertex; the caller that passes false has one normal at
// the three corners.
void CCalculNormales::Tourner(TriangleMaillage& t, bool echangerNormales) {
    std::swap(t.coins[0].sommet, t.coins[2].sommet);
    if (echangerNormales) std::swap(t.coins[0].normale, t.coins[2].normale);
    ++compteurs_.triangles;
}

void CCalculNormales::TraiterNormaleUnique(TriangleMaillage& t) {
    CDPoint n;
    // False from RecalculerNormale means n is a new normal whose side has already been chosen, so
    // the side test below is skipped. Otherwise the stored normal stays and its side is tested.
    if (optionRecalculer && !RecalculerNormale(t, n)) {
        const int k = indexNormales_.IndicePoint(CFPoint(float(n.x), float(n.y), float(n.z)));
        if (k < 0 || size_t(k) >= CMaillage::kIndicesMax) throw DepassementIndices();
        t.coins[0].normale = static_cast<uint16_t>(k);
        ++compteurs_.recalculees;
        return;
    }
    if (!NormaleExterieure(t, t.coins[0].normale)) InverserNormale(t.coins[0]);
}

bool CCalculNormales::RecalculerNormale(const TriangleMaillage& t, CDPoint& n) {
    double longueur = 0;
    n = NormaleGeometrique(t, &longueur);
    if (longueur < aireDegeneree_) return true;
    double ls = 0;
    const CDPoint s = Normale(t.coins[0].normale, &ls);
    // 0.95 is the cosine of about 18 degrees. The absolute value also accepts a normal that fits
    // the plane but points the wrong way; the caller's side test deals with that.
    if (ls >= 1e-6 && std::fabs(Scalaire(n, s)) >= 0.95) return true;
    const CDPoint centre = Centre(t);
    const int plus = Traversees(centre, n);
    const int moins = Traversees(centre, Fois(n, -1.0));
    if ((plus + moins) % 2 == 0) {
        if (ls >= 1e-6 && Scalaire(n, s) < 0) n = Fois(n, -1.0);
    } else if (plus % 2 == 1) {
        n = Fois(n, -1.0);
    }
    return false;
}

// The side the normal points to, tested along the triangle's own normal: a corner normal may lie
// almost in the triangle's plane (averaged over faces of both windings), and a ray along it would
// graze the surface and meet only edges. A normal within that plane points to neither side and
// is left as it is.
bool CCalculNormales::NormaleExterieure(const TriangleMaillage& t, uint16_t k) {
    double longueur = 0, aire = 0;
    const CDPoint stockee = Normale(k, &longueur);
    if (longueur < 1e-6) return true;
    const CDPoint g = NormaleGeometrique(t, &aire);
    if (aire < aireDegeneree_) return VersExterieur(t, stockee);
    const double p = Scalaire(g, stockee);
    if (std::fabs(p) < kCosinusHorsPlan) return true;
    // The triangle's normal is first turned to the stored one's side: at p = -0.8 the ray for plus
    // runs along -g.
    return VersExterieur(t, p < 0 ? Fois(g, -1.0) : g);
}

bool CCalculNormales::NormaleCoherente(const TriangleMaillage& t, uint16_t k) const {
    double lg = 0, ln = 0;
    const CDPoint g = NormaleGeometrique(t, &lg);
    const CDPoint n = Normale(k, &ln);
    if (ln < 1e-6 || lg < aireDegeneree_) return true;  // a degenerate triangle keeps its winding
    return Scalaire(g, n) > 0;
}

// The opposite normal is a separate entry rather than the stored one negated, which other corners
// may still use. inversees_ keeps its number, so further corners with the same normal need no new
// search.
void CCalculNormales::InverserNormale(CoinMaillage& coin) {
    const uint16_t k = coin.normale;
    const auto trouve = inversees_.find(k);
    if (trouve != inversees_.end()) {
        coin.normale = trouve->second;
    } else {
        const CFPoint n = k < maillage_->normales.size() ? maillage_->normales[k] : CFPoint();
        const int oppose = indexNormales_.IndicePoint(n * -1.0f);
        if (oppose < 0 || size_t(oppose) >= CMaillage::kIndicesMax) throw DepassementIndices();
        inversees_[k] = static_cast<uint16_t>(oppose);
        coin.normale = static_cast<uint16_t>(oppose);
    }
    ++compteurs_.inversees;
}

void CCalculNormales::SupprimerOrphelins() {
    CMaillage& m = *maillage_;
    std::vector<char> sommetUtilise(m.sommets.size(), 0), normaleUtilisee(m.normales.size(), 0);
    for (const auto& face : m.faces)
        for (const TriangleMaillage& t : face)
            for (const CoinMaillage& c : t.coins) {
                if (c.sommet < sommetUtilise.size()) sommetUtilise[c.sommet] = 1;
                if (c.normale < normaleUtilisee.size()) normaleUtilisee[c.normale] = 1;
            }
    for (const auto& arete : m.aretes)
        for (uint16_t v : arete)
            if (v < sommetUtilise.size()) sommetUtilise[v] = 1;
    // New index of every kept item: its old index less the removed items before it.
    const auto compacter = [](std::vector<CFPoint>& liste, const std::vector<char>& utilise,
                              int& supprimes) {
        // Works in place: n never passes i, so no item is overwritten before it is read. Flags 1,
        // 0, 1, 1 give new numbers 0, 0, 1, 2 and one removal; the 0 of the dropped item stands
        // for nothing.
        std::vector<uint16_t> nouveau(liste.size(), 0);
        size_t n = 0;
        for (size_t i = 0; i < liste.size(); ++i) {
            if (!utilise[i]) continue;
            nouveau[i] = static_cast<uint16_t>(n);
            liste[n++] = liste[i];
        }
        supprimes += static_cast<int>(liste.size() - n);
        liste.resize(n);
        return nouveau;
    };
    const std::vector<uint16_t> sommets =
        compacter(m.sommets, sommetUtilise, compteurs_.sommetsSupprimes);
    const std::vector<uint16_t> normales =
        compacter(m.normales, normaleUtilisee, compteurs_.normalesSupprimees);
    for (auto& face : m.faces)
        for (TriangleMaillage& t : face)
            for (CoinMaillage& c : t.coins) {
                c.sommet = sommets[c.sommet];
                c.normale = normales[c.normale];
            }
    for (auto& arete : m.aretes)
        for (uint16_t& v : arete) v = sommets[v];
}

// The direction follows the winding by the right-hand rule. longueur receives the cross product's
// length, twice the area: 12 for a right triangle with legs 3 and 4. Without any area the zero
// vector is returned.
CDPoint CCalculNormales::NormaleGeometrique(const TriangleMaillage& t, double* longueur) const {
    const auto& s = maillage_->sommets;
    const CDPoint a = Vers(s[t.coins[0].sommet]), b = Vers(s[t.coins[1].sommet]),
                  c = Vers(s[t.coins[2].sommet]);
    const CDPoint n = Vectoriel(Moins(b, a), Moins(c, a));
    const double l = n.Norme();
    if (longueur) *longueur = l;
    return l > 0 ? Fois(n, 1.0 / l) : n;
}

CDPoint CCalculNormales::Centre(const TriangleMaillage& t) const {
    const auto& s = maillage_->sommets;
    const CDPoint a = Vers(s[t.coins[0].sommet]), b = Vers(s[t.coins[1].sommet]),
                  c = Vers(s[t.coins[2].sommet]);
    return CDPoint((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0, (a.z + b.z + c.z) / 3.0);
}

CDPoint CCalculNormales::Normale(uint16_t k, double* longueur) const {
    const CDPoint n = k < maillage_->normales.size() ? Vers(maillage_->normales[k]) : CDPoint();
    const double l = n.Norme();
    if (longueur) *longueur = l;
    return l > 0 ? Fois(n, 1.0 / l) : n;
}

// Counts the surface crossings ahead of o. d must be of unit length, as the ray length and the
// tolerance are distances. Hits at 5, 5 and 9 give 2.
int CCalculNormales::Traversees(const CDPoint& o, const CDPoint& d) {
    const CDPoint loin(o.x + d.x * longueurRayon_, o.y + d.y * longueurRayon_,
                       o.z + d.z * longueurRayon_);
    candidats_.clear();
    distances_.clear();
    courant_->copie->TrianglesSurSegment(o, loin, candidats_);
    const auto& s = maillage_->sommets;
    for (const auto& [f, i] : candidats_) {
        const TriangleMaillage& t = maillage_->faces[size_t(f)][size_t(i)];
        const double x = CroiserTriangle(o, d, Vers(s[t.coins[0].sommet]),
                                         Vers(s[t.coins[1].sommet]), Vers(s[t.coins[2].sommet]));
        // Drops the triangle the ray starts on, met at a distance of about 0.
        if (x > ecartRayon_) distances_.push_back(x);
    }
    // A half-line through an edge or a corner meets every triangle there at one distance: once.
    std::sort(distances_.begin(), distances_.end());
    int n = 0;
    for (size_t i = 0; i < distances_.size(); ++i)
        if (i == 0 || distances_[i] - distances_[i - 1] > ecartRayon_) ++n;
    return n;
}

int CCalculNormales::Appliquer() {
    int n = 0;
    for (Entree& e : entrees_) {
        for (Solide& s : e.solides) {
            if (!s.modifie || !s.composant || !s.composant->formeCAO) continue;
            CFormeCAO& f = *s.composant->formeCAO;
            const CMaillage& repare = *s.copie->maillage;
            const std::string cache = f.CheminCache("step");
            // The mesh was read from the cache file, so the file has to change; a mesh loaded in
            // memory since then is replaced too. If the write fails, the solid is not counted.
            if (s.enCache) {
                if (f.maillage) *f.maillage = repare;
                if (!repare.EcrireFichier(cache)) continue;
            } else {
                if (!f.maillage) f.maillage = std::make_unique<CMaillage>();
                *f.maillage = repare;
                CMaillage ancien;
                // The file is rewritten only if it already held a readable mesh; otherwise none is
                // created here.
                if (ancien.LireFichier(cache) > 0) repare.EcrireFichier(cache);
            }
            // The triangle count and the octrees belonged to the old mesh.
            f.nbTriangles = repare.NombreTriangles();
            f.LibererOctrees();
            ++n;
        }
    }
    return n;
}

// Runs without a window, by neighbourhood, with normals recalculated and orphans kept, and applies
// the result at once. The solids returned are those with an inconclusive side test; their meshes
// may have been corrected as well.
std::vector<CComposant*> CCalculNormales::VerifierImport(CComposant* structure) {
    if (!structure) return {};
    CCalculNormales calcul(nullptr, true, true, false, false, {structure}, structure);
    calcul.Executer();
    calcul.Appliquer();
    return calcul.solidesInvalides;
}
