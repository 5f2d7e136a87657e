/*
 * Runs the ray study over the room model: VerifierModele makes box names unique, Initialiser
 * creates the screens, then the stages cast rays and hand the hits to the screen named after the
 * box struck. noeuds owns the kept nodes, while the screens' paths and pointsDiffusion hold raw
 * pointers to them, so the three must be emptied together. Once arret is set, the later stages
 * return at once. source must be set before Initialiser, because CreerEcrans leaves that box out.
 */
#include "analyses/radioprotection/CCalculRadioProtection.h"

#include <cmath>

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "foundation/CConstantes.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "ray_query/CTireRayon.h"

namespace {

bool Fini(double v) { return std::isfinite(v); }

// Whether the box's placement and size are finite numbers.
bool BoiteFinie(const CComposant& c) {
    for (double v : {c.x, c.y, c.z, c.dim1, c.dim2, c.dim3})
        if (!Fini(v)) return false;
    for (const CComposant* k = &c; k != nullptr; k = k->parent)
        for (const auto& t : k->transformations)
            for (double v : t->valeurs)
                if (!Fini(v)) return false;
    return true;
}

double Distance(const CDPoint& a, const CDPoint& b) { return a.Difference(b).Norme(); }

const double kPi = CConstantes().pi;

// Saves the source box's material, density and its element's main child, makes the source void
// for the rays, and restores all three however the stage ends.
class SourceTransparente {
public:
    explicit SourceTransparente(CComposant* s) : source_(s) {
        if (source_ == nullptr) return;
        materiau_ = source_->materiau;
        densite_ = source_->densite;
        source_->materiau = 0;
        source_->densite = 0;
        if (source_->parent != nullptr) {
            principal_ = source_->parent->indexEnfantPrincipal;
            source_->parent->indexEnfantPrincipal = -1;
        }
    }
    SourceTransparente(const SourceTransparente&) = delete;
    SourceTransparente& operator=(const SourceTransparente&) = delete;
    ~SourceTransparente() {
        if (source_ == nullptr) return;
        source_->materiau = materiau_;
        source_->densite = densite_;
        if (source_->parent != nullptr) source_->parent->indexEnfantPrincipal = principal_;
    }

private:
    CComposant* source_;
    int32_t materiau_ = -1;
    double densite_ = 0;
    int32_t principal_ = -1;
};

}  // namespace

CCalculRadioProtection::CCalculRadioProtection(COrvaneDoc* doc) : document(doc) {
    racine = doc != nullptr ? doc->m_pRacine : nullptr;
}

// The screens go before the nodes they point to. ViderAffichage writes to the document, which must
// therefore outlive this object.
CCalculRadioProtection::~CCalculRadioProtection() {
    ecrans.clear();
    noeuds.clear();
    ViderAffichage();
}

void CCalculRadioProtection::ViderAffichage() {
    if (document != nullptr) document->m_radioProtection.ViderListes();
}

// Recurses down to the elements, each of which must hold exactly one finite box, and collects the
// bad components instead of stopping at the first. nomsEcrans is not emptied here: a second pass
// over the same list would find the names taken and rename the boxes.
void CCalculRadioProtection::VerifierModele(CComposant* c) {
    if (c == nullptr) return;
    if (c->type == CComposant::Element) {
        if (c->NbEnfants() != 1) {
            modeleInvalide = true;
            composantsInvalides.push_back(c->nom);
            return;
        }
        CComposant* boite = c->GetEnfant(0);
        if (boite->type != CComposant::Boite || !BoiteFinie(*boite)) {
            modeleInvalide = true;
            composantsInvalides.push_back(boite->nom);
            return;
        }
        // Blanks are replaced before the duplicate test, so "Mur A" and "Mur_A" count as the same
        // name.
        std::string nom = boite->nom;
        for (char& ch : nom)
            if (ch == ' ') ch = '_';
        auto present = [&](const std::string& n) {
            for (const auto& e : nomsEcrans)
                if (e == n) return true;
            return false;
        };
        if (present(nom)) {
            modeleRenomme = true;
            renommages.push_back(nom);
            // The count of names first, then the next numbers until the name is new.
            size_t numero = nomsEcrans.size();
            // With Mur, Sol and Mur3 already taken, another Mur tries Mur3 first and ends as Mur4.
            std::string nouveau = nom + std::to_string(numero);
            while (present(nouveau)) nouveau = nom + std::to_string(++numero);
            nom = nouveau;
            renommages.push_back(nom);
        }
        if (nom != boite->nom) {
            boite->nom = nom;
            if (document != nullptr) document->SetModifiedFlag(true);
        }
        nomsEcrans.push_back(nom);
        return;
    }
    if (c->type == CComposant::Region || c->type == CComposant::Structure) {
        if (c->NbEnfants() == 0) {
            modeleInvalide = true;
            composantsInvalides.push_back(c->nom);
            return;
        }
        for (int i = 0; i < c->NbEnfants(); ++i) VerifierModele(c->GetEnfant(i));
    }
}

// Must run before the stages of each run. When it fails, it shows a message and returns false with
// the earlier screens and nodes still in place.
bool CCalculRadioProtection::Initialiser() {
    etudeChargee = false;
    nbLances = 0;
    nbConserves = 0;
    if (document == nullptr || racine == nullptr) {
        BoiteMessage(Texte(34218));
        return false;
    }
    racine->MettreAJourMatrices();
    ++compteurBoites_.compteur;  // the model may have changed since the last run
    boites.document = &compteurBoites_;
    boites.racine = racine;
    if (!boites.MettreAJour(racine, false)) {
        BoiteMessage(Texte(34218));
        return false;
    }
    materiaux = document->m_pMateriaux.get();
    ecrans.clear();
    noeuds.clear();
    CreerEcrans(racine);
    pointsDiffusion.clear();
    ViderAffichage();
    return true;
}

// Files one screen per box name, the first box met winning. Hits are later looked up by component
// name, so two boxes with one name would share a screen.
void CCalculRadioProtection::CreerEcrans(CComposant* c) {
    if (c == nullptr) return;
    if (c->type == CComposant::Boite && c != source && ecrans.find(c->nom) == ecrans.end()) {
        auto e = std::make_unique<CEcranRadioProt>();
        e->composant = c;
        ecrans.emplace(c->nom, std::move(e));
    }
    for (int i = 0; i < c->NbEnfants(); ++i) CreerEcrans(c->GetEnfant(i));
}

std::string CCalculRadioProtection::MessageDensite() {
    std::string t = Texte(69500);
    const size_t i = t.find("%d");
    if (i != std::string::npos) t.replace(i, 2, std::to_string(kDensiteMax));
    return t;
}

// Builds unit directions at the centres of Np x Na cells. Equal steps in cos t cut bands of equal
// area on the sphere, so every ray stands for the same solid angle. GrilleSource(1) asks for 2
// bands and 5 azimuths: ct is 0.5 then -0.5, f starts at 36 degrees and steps by 72, giving 10
// rays. A count of zero or less gives an empty grid.
std::vector<Vecteur> CCalculRadioProtection::Grille(int Np, int Na) {
    std::vector<Vecteur> g;
    if (Np <= 0 || Na <= 0) return g;
    g.reserve(static_cast<size_t>(Np) * static_cast<size_t>(Na));
    for (int i = 0; i < Np; ++i) {
        const double ct = 1.0 - (i + 0.5) * 2.0 / Np;
        const double st = std::sqrt(std::max(0.0, 1.0 - ct * ct));
        for (int j = 0; j < Na; ++j) {
            const double f = (j + 0.5) * 2.0 * kPi / Na;
            g.emplace_back(st * std::cos(f), st * std::sin(f), ct);
        }
    }
    return g;
}

// Callers reuse one impact for many rays, so its component, point and normal are overwritten at
// each cast. They must test the component for null before using the other two.
void CCalculRadioProtection::Tirer(const CDPoint& origine, const Vecteur& u, CPointRayon& impact) {
    if (!tireur_) tireur_ = std::make_unique<CTireRayon>();
    tireur_->materiaux = materiaux;
    tireur_->racine = racine;
    tireur_->boites = &boites;
    boites.SetRayon(origine, u, CMatrice());
    const CDPoint loin(origine.x + 1e30 * u.x, origine.y + 1e30 * u.y, origine.z + 1e30 * u.z);
    CIntersection h;
    h.distance = 1e30;
    tireur_->PremiereIntersection(racine, origine, loin, h);
    ++nbLances;
    impact.composant = h.composant;
    impact.point = h.point;
    impact.normale = h.normale;
}

// Messages are pumped before the request is read, so a stop asked for during Pomper takes effect
// in this same call. arret then stays set until CalculerPrimaire clears it.
bool CCalculRadioProtection::Interrompre() {
    if (suivi != nullptr) {
        suivi->Compteurs(nbLances, nbConserves);
        suivi->Pomper();
    }
    if (arretDemande_) arret = true;
    return arret;
}

// Initialiser does not touch arret, so it is set here. The nodes and screens are freed: callers
// must have no path in use and must leave their loop straight after.
void CCalculRadioProtection::Reinitialiser() {
    Initialiser();
    arret = true;
}

// Returns the number of emission points used, or 0 when the density is refused, the source is not
// set or the run is stopped. A stop asked for before this call is forgotten. Initialiser must come
// first, since nodes and paths of an earlier run are not cleared here.
int CCalculRadioProtection::CalculerPrimaire() {
    arret = false;
    arretDemande_ = false;
    if (!DensiteAdmise(densiteGrille)) {
        BoiteMessage(MessageDensite());
        return 0;
    }
    if (source == nullptr || racine == nullptr) return 0;
    // At most 14 emission points (M and 13 candidates) plus one step for the contours make 15.
    Plage(15);
    std::vector<CDPoint> utilises;
    {
        // The block ends before the stop test, so Reinitialiser finds the source with its own
        // material again.
        SourceTransparente garde(source);
        const CMatrice& m = source->matrice;
        const double lx = source->dim1, ly = source->dim2, lz = source->dim3;
        // M is one corner in model coordinates, and Q, R and S are the box's edges from it; taking
        // differences of transformed corners removes the translation.
        const CDPoint M = m.Transformer(-lx / 2, -ly / 2, -lz / 2);
        const CDPoint Q = m.Transformer(lx / 2, -ly / 2, -lz / 2).Difference(M);
        const CDPoint R = m.Transformer(-lx / 2, ly / 2, -lz / 2).Difference(M);
        const CDPoint S = m.Transformer(-lx / 2, -ly / 2, lz / 2).Difference(M);
        // Emission points closer than 1% of the model's diagonal count as one: 100 mm for a
        // diagonal of 10 m.
        const double dmin = 0.01 * Distance(racine->boiteMax, racine->boiteMin);
        auto plus = [](CDPoint a, const CDPoint& b, double f = 1.0) {
            return CDPoint(a.x + f * b.x, a.y + f * b.y, a.z + f * b.z);
        };
        auto emettre = [&](const CDPoint& p) {
            if (Interrompre()) return false;
            TirerDepuisPoint(p);
            if (arret) return false;
            utilises.push_back(p);
            Pas();
            return true;
        };
        const CDPoint QRS = plus(plus(Q, R), S);
        // M emits before the size is tested, so a source smaller than dmin still has one emission
        // point.
        if (emettre(M) && QRS.Norme() >= dmin) {
            const CDPoint QR = plus(Q, R), QS = plus(Q, S), RS = plus(R, S);
            // The opposite corner comes first, then the other corners, the centres of the three
            // faces touching M and those of the three others. Order matters, since a point too
            // near an earlier one is dropped: for a 1000 x 1000 x 5 plate and dmin = 100, four
            // corners and five face centres remain.
            const std::vector<CDPoint> candidats = {plus(M, QRS),
                                                    plus(M, Q),
                                                    plus(M, QR),
                                                    plus(M, QS),
                                                    plus(M, R),
                                                    plus(M, RS),
                                                    plus(M, S),
                                                    plus(M, QR, 0.5),
                                                    plus(M, QS, 0.5),
                                                    plus(M, RS, 0.5),
                                                    plus(plus(M, Q), RS, 0.5),
                                                    plus(plus(M, R), QS, 0.5),
                                                    plus(plus(M, S), QR, 0.5)};
            for (const CDPoint& p : candidats) {
                bool loin = true;
                for (const CDPoint& u : utilises)
                    if (Distance(p, u) < dmin) loin = false;
                if (loin && !emettre(p)) break;
            }
        }
    }
    if (arret) {
        Reinitialiser();
        return 0;
    }
    if (document != nullptr) {
        auto& points = document->m_radioProtection.points[0];
        for (const auto& n : noeuds) points.push_back(n->point);
    }
    // The contours grown hit by hit are rebuilt from all hits. A face with fewer than three paths
    // keeps its short list until RecalculerContours empties it.
    for (auto& [nom, e] : ecrans)
        for (auto& [face, chemins] : e->cheminsPrimaires)
            CEcranRadioProt::ContourDepuisChemins(chemins, e->contoursPrimaires[face]);
    Pas();
    if (document != nullptr) document->m_radioProtection.bAfficher = 1;
    return static_cast<int>(utilises.size());
}

void CCalculRadioProtection::TirerDepuisPoint(const CDPoint& X) {
    noeuds.push_back(std::make_unique<CPointRayon>(X, Vecteur(), source));
    // This pointer stays valid while noeuds grows, because the vector moves the unique_ptr and not
    // the node.
    CPointRayon* emission = noeuds.back().get();
    CPointRayon impact;
    for (const Vecteur& u : GrilleSource(densiteGrille)) {
        Tirer(X, u, impact);
        if (nbLances % 10000 == 0 && Interrompre()) return;
        if (impact.composant == nullptr || impact.composant == source) continue;
        auto e = ecrans.find(impact.composant->nom);
        noeuds.push_back(std::make_unique<CPointRayon>(impact));
        if (e != ecrans.end()) e->second->AjouterImpact(noeuds.back().get(), CheminRayon{emission});
    }
}

// Scatters the primary paths left by CalculerPrimaire, each to its full depth before the next,
// then rebuilds all contours. Only primary hits that led to a recorded path enter pointsDiffusion.
void CCalculRadioProtection::CalculerDiffusions() {
    if (arret) return;
    // Three scatterings give a path of five nodes, the longest that AjouterImpact stores.
    if (ordreDiffusionMax > 3) ordreDiffusionMax = 3;
    grilleDiffusion_ = GrilleDiffusion(densiteGrille);
    size_t total = 0;
    for (const auto& [nom, e] : ecrans)
        for (const auto& [face, chemins] : e->cheminsPrimaires) total += chemins.size();
    Plage(static_cast<int>(std::min<size_t>(total, 65535)));
    // Paths are copied out first: scattering adds to the screens' maps.
    std::vector<CheminRayon> primaires;
    primaires.reserve(total);
    for (const auto& [nom, e] : ecrans)
        for (const auto& [face, chemins] : e->cheminsPrimaires)
            for (const auto& c : chemins) primaires.push_back(c);
    for (const CheminRayon& c : primaires) {
        const bool diffuse = Diffuser(c);
        if (arret) {
            Reinitialiser();
            return;
        }
        if (diffuse) pointsDiffusion.push_back(c.back());
        Pas();
    }
    Plage(static_cast<int>(ecrans.size()));
    for (auto& [nom, e] : ecrans) {
        e->RecalculerContours();
        Pas();
    }
    nbConserves = static_cast<int64_t>(noeuds.size());
}

// Casts the scattering grid from the path's last node L and, when the order allows, calls itself
// for the new hits. True means that a path through L was recorded, here or deeper, so the caller
// must keep that node. With ordreDiffusionMax = 2, the hits of a two-node path are scattered again
// (2 <= 2), those of a three-node path are not.
bool CCalculRadioProtection::Diffuser(CheminRayon chemin) {
    const size_t n = chemin.size();
    if (n < 2) return false;
    CPointRayon* L = chemin[n - 1];
    CPointRayon* B = chemin[n - 2];
    const std::string& ecranDiffusant = L->composant != nullptr ? L->composant->nom : std::string();
    Vecteur nl = L->normale;
    nl.Normaliser();
    Vecteur vb(B->point.Difference(L->point));
    vb.Normaliser();
    bool resultat = false;
    struct Nouveau {
        std::unique_ptr<CPointRayon> noeud;
        bool marque;
    };
    std::vector<Nouveau> nouveaux;
    CPointRayon impact;
    for (const Vecteur& u : grilleDiffusion_) {
        // A direction must lie within 90 degrees of both the way back to B and the face's normal.
        // Scalar products of 0.5 and 0.2 (60 and 78 degrees) are cast; one of -0.1 (96 degrees) is
        // skipped and not counted as a ray.
        const double a1 = std::acos(u.ProduitScalaire(vb)), a2 = std::acos(u.ProduitScalaire(nl));
        if (a1 > kPi / 2 || a2 > kPi / 2) continue;
        Tirer(L->point, u, impact);
        if (nbLances % 10000 == 0) {
            nbConserves = static_cast<int64_t>(noeuds.size());
            if (Interrompre()) return false;  // the new nodes go with the list
        }
        if (impact.composant == nullptr || impact.composant == source || impact.point == L->point ||
            impact.composant->nom == ecranDiffusant)
            continue;
        auto e = ecrans.find(impact.composant->nom);
        if (e == ecrans.end()) continue;
        auto H = std::make_unique<CPointRayon>(impact);
        // On 0 the screen has stored the bare pointer, so the node must be kept. On 2 a lower
        // order already holds the screen: nothing is stored, but the node may still scatter
        // further. Other answers drop the node.
        const int r = e->second->AjouterImpact(H.get(), chemin);
        if (r == 0) {
            nouveaux.push_back({std::move(H), true});
            resultat = true;
        } else if (r == 2) {
            nouveaux.push_back({std::move(H), false});
        }
    }
    // Recursion waits until the whole grid is cast, so that screens reached directly from L are
    // recorded first and refuse the longer paths.
    if (!nouveaux.empty() && n <= ordreDiffusionMax) {
        for (auto& h : nouveaux) {
            CheminRayon suite = chemin;
            suite.push_back(h.noeud.get());
            if (Diffuser(suite)) {
                h.marque = true;
                resultat = true;
            }
            if (arret) return false;
        }
    }
    // Nodes that no stored path needs are freed with nouveaux. Moving a unique_ptr leaves the node
    // at its address, so the pointers in the paths stay valid.
    for (auto& h : nouveaux)
        if (h.marque) noeuds.push_back(std::move(h.noeud));
    return resultat;
}

// Takes the last node's normal as reference and gathers the nodes within 1e-6 of it on each axis,
// until none is left. Thus (1, 0, 0) and (1, 1e-9, 0) share a group, though ComparerFaces holds
// them as different faces.
std::vector<std::vector<CPointRayon*>> CCalculRadioProtection::GrouperParFace(
    std::vector<CPointRayon*> liste) {
    std::vector<std::vector<CPointRayon*>> groupes;
    while (!liste.empty()) {
        std::vector<CPointRayon*> g{liste.back()};
        liste.pop_back();
        const Vecteur n = g.front()->normale;
        std::vector<CPointRayon*> reste;
        for (CPointRayon* p : liste) {
            if (std::fabs(p->normale.x - n.x) < 1e-6 && std::fabs(p->normale.y - n.y) < 1e-6 &&
                std::fabs(p->normale.z - n.z) < 1e-6)
                g.push_back(p);
            else reste.push_back(p);
        }
        liste.swap(reste);
        groupes.push_back(std::move(g));
    }
    return groupes;
}

// The first pass leaves each screen a single order; the second builds the contours on the
// scatterers along its paths, then calls CalculerGeometrie, which reads them.
void CCalculRadioProtection::CalculerEcrans() {
    if (arret) return;
    Plage(static_cast<int>(2 * ecrans.size()));
    auto reel = [](const ContoursParFace& m) {
        for (const auto& [f, c] : m)
            if (c.size() >= 3) return true;
        return false;
    };
    for (auto& [nom, e] : ecrans) {
        if (Interrompre()) {
            Reinitialiser();
            return;
        }
        CEcranRadioProt& s = *e;
        CheminsParFace* chemins[4] = {&s.cheminsPrimaires, &s.cheminsSecondaires,
                                      &s.cheminsTertiaires, &s.cheminsQuaternaires};
        ContoursParFace* contours[4] = {&s.contoursPrimaires, &s.contoursSecondaires,
                                        &s.contoursTertiaires, &s.contoursQuaternaires};
        // The lowest order with a contour of three entries or more wins; the fourth is the
        // fallback without a test. Several orders can be present, because a deep path from one
        // primary hit may be recorded before a shorter one from the next. Two secondary paths
        // beside a full tertiary contour leave only the tertiary order.
        int ordre = 3;
        for (int k = 0; k < 3; ++k)
            if (reel(*contours[k])) {
                ordre = k;
                break;
            }
        for (int k = 0; k < 4; ++k)
            if (k != ordre) chemins[k]->clear(), contours[k]->clear();
        Pas();
    }
    for (auto& [nom, e] : ecrans) {
        if (Interrompre()) {
            Reinitialiser();
            return;
        }
        CEcranRadioProt& s = *e;
        // This local hides the member of the same name: it is the scattered order left by the
        // first pass, or null when there is none.
        const CheminsParFace* source = !s.cheminsSecondaires.empty()    ? &s.cheminsSecondaires
                                       : !s.cheminsTertiaires.empty()   ? &s.cheminsTertiaires
                                       : !s.cheminsQuaternaires.empty() ? &s.cheminsQuaternaires
                                                                        : nullptr;
        if (source != nullptr) {
            const size_t niveaux = source == &s.cheminsSecondaires  ? 1
                                   : source == &s.cheminsTertiaires ? 2
                                                                    : 3;
            // The maps below the screen's own order were emptied by the first pass and now take
            // the contours on the scatterers. For a secondary screen, contoursPrimaires becomes
            // the spot on the first scatterer, and S1 its area.
            ContoursParFace* cibles[3] = {&s.contoursPrimaires, &s.contoursSecondaires,
                                          &s.contoursTertiaires};
            for (size_t j = 0; j < niveaux; ++j) {
                std::vector<CPointRayon*> liste;
                for (const auto& [face, l] : *source)
                    for (const auto& c : l) liste.push_back(c[j + 1]);
                for (auto& g : GrouperParFace(liste)) {
                    ContourRayon& c = (*cibles[j])[g.back()->normale];
                    CEcranRadioProt::EnveloppeConvexe(g, c);
                }
            }
        }
        s.CalculerGeometrie();
        Pas();
    }
}

// The source's name shows pointsDiffusion, another name its screen. An unknown name leaves the
// lists empty.
void CCalculRadioProtection::AfficherEcran(const std::string& nom) {
    if (document == nullptr) return;
    CAffichageRadioProtection& a = document->m_radioProtection;
    a.ViderListes();
    if (source == nullptr || nom != source->nom) {
        auto it = ecrans.find(nom);
        if (it != ecrans.end()) {
            const CEcranRadioProt& s = *it->second;
            const CheminsParFace* ordres[4] = {&s.cheminsPrimaires, &s.cheminsSecondaires,
                                               &s.cheminsTertiaires, &s.cheminsQuaternaires};
            // List 1 is left for the scattering points shown with the source. A tertiary path
            // sends its nodes 1, 2 and 3 to lists 0, 2 and 3.
            const int liste[5] = {-1, 0, 2, 3, 4};  // node k of a path goes to point list liste[k]
            for (const CheminsParFace* o : ordres)
                for (const auto& [face, chemins] : *o)
                    for (const auto& c : chemins)
                        for (size_t k = 1; k < c.size() && k < 5; ++k)
                            a.points[liste[k]].push_back(c[k]->point);
            auto polygones = [](const ContoursParFace& m,
                                std::vector<std::vector<CDPoint>>& sortie) {
                for (const auto& [face, c] : m) {
                    std::vector<CDPoint> p;
                    for (const CPointRayon* n : c) p.push_back(n->point);
                    sortie.push_back(std::move(p));
                }
            };
            if (etudeChargee) polygones(s.contoursPrimaires, a.polygones[0]);
            polygones(s.contoursSecondaires, a.polygones[1]);
            polygones(s.contoursTertiaires, a.polygones[2]);
            polygones(s.contoursQuaternaires, a.polygones[3]);
        }
    } else {
        for (const CPointRayon* p : pointsDiffusion) a.points[1].push_back(p->point);
    }
    a.bAfficher = 1;
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(3);
}
