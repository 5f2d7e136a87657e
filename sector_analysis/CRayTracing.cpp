/*
 * Measures the matter that rays cross, as thickness at a reference density, and turns it into
 * doses and result files. Lancer checks the parameters, prepares matrices, boxes and workers, then
 * gives MesurerRayon to CParcoursSecteurs as its measuring function and gathers the doses in
 * finDetecteur. A ray is measured by merged hit lists, by the hierarchy's candidates or by a walk
 * of the tree; the last two meet in EpaisseurElement, which takes void intervals out of the body's
 * chord. Intermediate values live in member fields, so concurrent measurements need separate
 * CRayTracing objects.
 */
#include "sector_analysis/CRayTracing.h"

#include <algorithm>
#include <cmath>

#include "foundation/CConstantes.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

double Distance(const CDPoint& a, const CDPoint& b) { return a.Difference(b).Norme(); }

// Sum of the lengths between each entry and the following exit of an alternating list.
double LongueurListe(const CListeIntersections& l) {
    // Hits at 2, 5, 7 and 8 give (5 - 2) + (8 - 7) = 4. A last hit without a partner adds nothing.
    double s = 0;
    for (int i = 1; i < l.GetNombre(); i += 2)
        s += l.GetIntersection(i)->distance - l.GetIntersection(i - 1)->distance;
    return s;
}

}  // namespace

CRayTracing::CRayTracing() { InitialiserParametres(); }

CRayTracing::~CRayTracing() {
    // A worker's copied boxes carry the same document and update count. Without the ouvrier_ test,
    // each worker that ends would call Reinitialiser on the root it shares with the main object.
    if (!ouvrier_ && boites.document != nullptr && boites.nombreMisesAJour > 0 &&
        parametres.racine != nullptr)
        boites.Reinitialiser(parametres.racine, true);
}

// Run by the constructor too, so a new worker starts without dialog and with zero doses. The
// boxes, the result files and the error text are not touched here.
void CRayTracing::InitialiserParametres() {
    parametres = ParametresSecteurs();
    dialogue = nullptr;
    densiteReference = 2.7;
    detecteurCourant = nullptr;
    doseElectrons = dosePhotons = doseProtons = 0;
    numerosTraites.clear();
    dosesElectrons.clear();
    dosesPhotons.clear();
    dosesProtons.clear();
    facteurUnite = -2.0;
    anomalies = 0;
}

bool CRayTracing::InitialiserModele() { return LierBoites(boites, parametres); }

bool CRayTracing::PreparerModele() {
    return dialogue != nullptr && PreparerBoites(boites, parametres, dialogue);
}

bool CRayTracing::PreparerModeleSansDialogue() {
    return PreparerBoites(boites, parametres, nullptr);
}

// --- Runs -------------------------------------------------------------------------------------

ResultatCalcul CRayTracing::LancerCalcul(CComposant* modele, bool ecrireFichiers) {
    if (dialogue == nullptr) return {FinCalcul::Refuse, Texte(34259)};
    return Lancer(modele, ecrireFichiers, true);
}

bool CRayTracing::LancerCalculSansDialogue(CComposant* modele) {
    const ResultatCalcul r = Lancer(modele, true, false);
    erreur = r.Termine() ? std::string() : r.message;
    return r.Termine();
}

// Common path of both launchers. modele serves for the detector check alone, and null passes it;
// the run measures parametres.racine. Files are opened before the model is prepared, so a failure
// there ends the run early. From then on, a return from a run that writes files comes after they
// were validated or abandoned.
ResultatCalcul CRayTracing::Lancer(CComposant* modele, bool ecrireFichiers, bool avecDialogue) {
    ParametresSecteurs& p = parametres;
    if (modele != nullptr && modele->EstDetecteur()) return {FinCalcul::Refuse, Texte(34259)};
    const std::string refus = DebuterCalcul(p, avecDialogue ? dialogue : nullptr, 34173);
    if (!refus.empty()) return {FinCalcul::Refuse, refus};
    if (ecrireFichiers && !OuvrirFichiers()) return {FinCalcul::Echec, Texte(34258)};

    numerosTraites.clear();
    dosesElectrons.clear();
    dosesPhotons.clear();
    dosesProtons.clear();
    anomalies = 0;
    // The world matrices must be current before a ray is shot: the hierarchy route reads them from
    // the components instead of composing them.
    p.racine->MettreAJourMatrices();
    PreparerBoitesAvecReprise(boites, p, avecDialogue ? dialogue : nullptr);

    CTireRayon tireur;
    tireur.materiaux = p.materiaux;
    tireur.racine = p.racine;
    tireur.boites = &boites;
    tireurCAO_ = tireur;
    acces_.clear();
    // Without a hierarchy acces_ stays empty, and MesurerRayon walks the tree unless the
    // parameters ask for merged lists.
    if (const CBvhBoites* h = HierarchieSecteurs(p, boites)) acces_ = AccesElements(*h, false);
    bool horsCourbe = false;
    int nbHorsCourbe = 0;
    avecDialogue_ = avecDialogue;
    if (avecDialogue) dialogue->SetCalculEnCours(true);

    CParcoursSecteurs parcours(p, avecDialogue ? dialogue : nullptr);
    parcours.mesurer = [&](const CDPoint& P, const CDPoint& F) {
        return MesurerRayon(P, F, tireur);
    };
    // This object measures too, hence one worker fewer than threads: 4 threads make 3 workers, and
    // 1 thread makes none.
    std::vector<std::unique_ptr<CRayTracing>> ouvriers(
        static_cast<size_t>(NombreFilsCalcul(p) - 1));
    // Each k fills its own slot of a vector whose size is already fixed, so the parallel creation
    // needs no lock.
    FaireEnParallele(static_cast<int>(ouvriers.size()),
                     [&](int k) { ouvriers[static_cast<size_t>(k)] = CreerOuvrier(tireur); });
    for (const auto& ouvrier : ouvriers) {
        // The lambda keeps a bare pointer, so ouvriers must live until parcours.Executer has
        // returned. The worker shoots with its own tireurOuvrier_ and its own boxes, not with the
        // caller's.
        CRayTracing* o = ouvrier.get();
        parcours.mesureursSupplementaires.push_back([o](const CDPoint& P, const CDPoint& F) {
            return o->MesurerRayon(P, F, o->tireurOuvrier_);
        });
    }
    // On several threads each polar row is finished as its rays come.
    CFinitionLignes lignes(p, ecrireFichiers ? &fichiers_ : nullptr, densiteReference,
                           !ouvriers.empty());
    lignes.Brancher(parcours);
    // The detector's copy gets its room on this thread: the one that finishes it may be another.
    epaisseurs.Reserver(RayonsParDetecteur(p));
    parcours.finDetecteur = [&](int numero, const DetecteurSecteur& d, const CDVecteur& valeurs) {
        detecteurCourant = &d;
        epaisseurs.Affecter(valeurs);
        double doses[3];
        // When lignes delivers the doses itself they are taken over as they are. Otherwise they
        // are computed here from the detector's values, and its sector blocks are written.
        if (lignes.Finir(valeurs, doses, horsCourbe, nbHorsCourbe)) {
            doseElectrons = doses[0];
            dosePhotons = doses[1];
            doseProtons = doses[2];
        } else {
            CalculerDose(&valeurs, horsCourbe, nbHorsCourbe);
            if (ecrireFichiers) EcrireSecteursDetecteur(numero, d, &valeurs);
        }
        // The four tables grow together, so entry i of each belongs to the same detector. The
        // result writers rely on this and return without output when the sizes differ.
        numerosTraites.push_back(numero);
        dosesElectrons.push_back(doseElectrons);
        dosesPhotons.push_back(dosePhotons);
        dosesProtons.push_back(doseProtons);
    };
    const bool complet = parcours.Executer();
    detecteurCourant = nullptr;
    // Odd hit lists the shooters dropped, reported by a run with its dialog.
    if (avecDialogue) {
        anomalies = tireur.listesMailleesAbandonnees;
        // CreerOuvrier sets a worker's counter to zero, so the sum counts no dropped list twice.
        for (const auto& o : ouvriers) anomalies += o->tireurOuvrier_.listesMailleesAbandonnees;
    }
    FinirCalcul(avecDialogue ? dialogue : nullptr, complet);
    // A stopped run leaves the doses of the finished detectors in the tables, but gives up its
    // files before a result table is written.
    if (!complet) {
        AbandonnerFichiers();
        return {FinCalcul::Arrete, Texte(34261)};
    }
    if (ecrireFichiers) {
        if (p.deplacement && avecDialogue) EcrireResultatsDeplacement();
        else EcrireResultatsDose();
        if (!FermerFichiers()) return {FinCalcul::Echec, Texte(34258)};
    }
    if (!avecDialogue) return {FinCalcul::Termine, {}};
    return {FinCalcul::Termine, TexteResultat(horsCourbe, nbHorsCourbe, anomalies)};
}

// Returns the thickness from P to F by one of three routes. The ray goes into boites first,
// because the candidate search and the walk's box tests read it from there; the calls that follow
// do not pass it again.
double CRayTracing::MesurerRayon(const CDPoint& P, const CDPoint& F, CTireRayon& tireur) {
    listeRayon.Vider();
    boites.SetRayon(P, Vecteur(F.x - P.x, F.y - P.y, F.z - P.z));
    double e = 0;
    if (parametres.parListes) {
        FusionnerElementsModele(parametres, boites, P, F, tireur, listeRayon, listeElement_,
                                listeFusion_, acces_, candidats_);
        return EpaisseurListe();
    }
    const CBvhBoites* h = HierarchieSecteurs(parametres, boites);
    // acces_ is indexed by element number, so its size must match the hierarchy's. The tree walk
    // needs neither table and serves when they do not agree.
    if (h == nullptr || acces_.size() != static_cast<size_t>(h->GetNombreElements())) {
        EpaisseurDirecte(parametres.racine, CMatrice(), P, F, e);
        return e;
    }
    // The elements the walk would measure, in its order, each placed by its world matrix (the
    // walk's composition of the same transformations).
    h->Collecter(boites, candidats_);
    // The record is let go however the loop is left: the hierarchy may not outlive the run.
    struct Lacher {
        const CBvhBoites::Reperes*& r;
        ~Lacher() { r = nullptr; }
    } lacher{reperes_};
    // candidats_ is sorted in walk order, so the terms are added to e in the sequence
    // EpaisseurDirecte would use, and the rounding of the sum does not depend on the route.
    for (int32_t k : candidats_) {
        CComposant* el = h->GetElement(k);
        if (!ElementAtteint(boites, *el, parametres.racine, acces_[static_cast<size_t>(k)]))
            continue;
        // A non-null reperes_ makes Dispatcher use stored world matrices, so it must be set before
        // EpaisseurElement and belong to this same element.
        reperes_ = &h->GetReperes(k);
        EpaisseurElement(el, el->matrice, P, F, e);
    }
    return e;
}

// Copies what a ray needs into a separate object while the model itself stays shared through the
// pointers in parametres. Doses, files and the dialog are not handed over, since a worker does
// nothing but measure.
std::unique_ptr<CRayTracing> CRayTracing::CreerOuvrier(const CTireRayon& tireur) const {
    auto o = std::make_unique<CRayTracing>();
    o->ouvrier_ = true;
    o->parametres = parametres;
    o->densiteReference = densiteReference;
    o->boites = boites;
    o->avecDialogue_ = avecDialogue_;
    o->acces_ = acces_;
    o->tireurOuvrier_ = tireur;
    // Redirected after the copy: otherwise the worker's shooter would read the ray of the caller's
    // boxes while another thread sets it. tireurCAO_ is copied last so that it takes over the
    // worker's boxes and the zero counter.
    o->tireurOuvrier_.boites = &o->boites;
    o->tireurOuvrier_.listesMailleesAbandonnees = 0;
    o->tireurCAO_ = o->tireurOuvrier_;
    return o;
}

// --- Direct method ----------------------------------------------------------------------------

void CRayTracing::EpaisseurDirecte(CComposant* noeud, const CMatrice& placement,
                                   const CDPoint& origine, const CDPoint& loin, double& epaisseur) {
    // The comparison relies on the order of the type values: a node whose type comes before
    // Element is not walked into. What passes is added to epaisseur, so the caller must give it a
    // starting value.
    if (noeud == nullptr || noeud->EstDetecteur() || noeud->type < CComposant::Element ||
        HorsPartieVisible(parametres, *noeud))
        return;
    // Culls the whole subtree with the ray last set in boites, which therefore has to be the ray
    // from origine to loin.
    if (!boites.RayonCoupeBoite(noeud->boiteMin, noeud->boiteMax)) return;
    // The placement grows by the node's own transformations on the way down; a node without them
    // hands its parent's on and saves a product.
    const CMatrice m = noeud->NbTransformations() > 0
                           ? CInformation::ComposerMatrice(placement, noeud)
                           : placement;
    if (noeud->type == CComposant::Element) {
        if (noeud->GetEnfant(noeud->indexEnfantPrincipal) != nullptr)
            EpaisseurElement(noeud, m, origine, loin, epaisseur);
        return;
    }
    for (int i = 0; i < noeud->NbEnfants(); ++i)
        EpaisseurDirecte(noeud->GetEnfant(i), m, origine, loin, epaisseur);
}

void CRayTracing::EpaisseurElement(CComposant* e, const CMatrice& m, const CDPoint& o,
                                   const CDPoint& f, double& epaisseur) {
    CComposant* corps = e->GetEnfant(e->indexEnfantPrincipal);
    const double rho = corps->GetDensite();
    sortie_ = entree_ = corde_ = 0;
    if (corps->EstSolideCAO()) {
        EpaisseurElementCAO(e, corps, m, o, f, epaisseur);
        return;
    }
    int c = 0;
    CIntersection h1, h2;
    IntersecterPrimitive(corps, m, o, f, c, h1, h2);
    if (c == 0) return;
    if (c == 1) {
        // One hit is a leaving one when the origin lies inside the outer surface (the model's point
        // classification would put a hollow body's cavity outside); otherwise ask it.
        if (h1.cote != CIntersection::Sortie &&
            information_.PositionPoint(corps, o) == CInformation::PointDehors)
            return;
        entree_ = 0;
        sortie_ = Distance(h1.point, o);
    } else {
        // The order in which the intersector gives the two hits is not relied on: the nearer one
        // becomes the entry.
        const double d1 = Distance(h1.point, o), d2 = Distance(h2.point, o);
        entree_ = std::min(d1, d2);
        sortie_ = std::max(d1, d2);
    }
    corde_ = sortie_ - entree_;
    const size_t n = static_cast<size_t>(e->NbEnfants());
    // One slot per child, detectors included, so that a child's index is also its index in these
    // tables.
    debutsVides_.assign(n, 0.0);
    finsVides_.assign(n, 0.0);
    longueursVides_.assign(n, 0.0);
    const size_t g = static_cast<size_t>(e->indexEnfantPrincipal);
    // The body's own slot stands for its cavity. It starts as an empty interval at the entry, so a
    // body without wall thickness subtracts nothing.
    debutsVides_[g] = finsVides_[g] = entree_;
    if (corps->epaisseur > 0) IntervalleCavite(corps, m, o, f, g);
    for (size_t i = 0; i < n; ++i)
        if (i != g) IntervalleVide(e->GetEnfant(static_cast<int>(i)), m, o, f, i);
    LongueurTraversee(rho, epaisseur);
    debutsVides_.clear();
    finsVides_.clear();
    longueursVides_.clear();
}

// A CAD body: its mesh length; with voids beside it, the body's crossings minus the voids'
// (world placements), so that the voids are not counted as matter.
void CRayTracing::EpaisseurElementCAO(CComposant* e, CComposant* corps, const CMatrice& m,
                                      const CDPoint& o, const CDPoint& f, double& epaisseur) {
    const double rho = corps->GetDensite();
    // Detectors beside the body are not voids: an element that holds just a body and detectors
    // keeps the plain mesh route.
    bool vides = false;
    for (int i = 0; i < e->NbEnfants(); ++i)
        if (i != e->indexEnfantPrincipal && !e->GetEnfant(i)->EstDetecteur()) vides = true;
    double l = 0;
    if (!vides) {
        const CMatrice mb = CInformation::ComposerMatrice(m, corps);
        int budget = 2;
        l = step_.IntersecterMaillageRecursif(corps, mb, o, f, budget);
        // A negative value is not a length: the recursive search gave no answer, and the plain
        // search over the mesh takes its place.
        if (l < 0) l = step_.IntersecterMaillage(corps, mb, o, f);
    } else {
        tireurCAO_.IntersecterPrimitive(corps, o, f, listeCorps_);
        // Each void is taken out of what the earlier ones left, so overlapping voids are not
        // subtracted twice. Once the list is empty the remaining voids need no query.
        for (int i = 0; i < e->NbEnfants() && listeCorps_.GetNombre() > 0; ++i) {
            CComposant* v = e->GetEnfant(i);
            if (i == e->indexEnfantPrincipal || v->EstDetecteur()) continue;
            tireurCAO_.IntersecterPrimitive(v, o, f, listeVide_);
            tireurCAO_.SoustraireVide(listeVide_, listeCorps_);
        }
        l = LongueurListe(listeCorps_);
    }
    epaisseur += l * rho / densiteReference;
}

void CRayTracing::IntervalleCavite(CComposant* b, const CMatrice& m, const CDPoint& o,
                                   const CDPoint& f, size_t g) {
    // No cavity is measured for these shapes; the slot keeps the empty interval set by
    // EpaisseurElement.
    if (b->type == CComposant::Plan || CComposant::EstPortionCylindre(b->type)) return;
    int c = 0;
    CIntersection h1, h2;
    IntersecterCavite(b, m, o, f, c, h1, h2);
    if (c == 0) {
        debutsVides_[g] = finsVides_[g] = entree_;
    } else if (c == 1) {
        // The origin may lie in the cavity: a second ray, slightly off, the other way.
        const CDPoint d = f.Difference(o);
        const double l = d.Norme();
        const CDPoint o2(o.x + 1e-6 * d.x / l, o.y + 2e-6 * d.y / l, o.z + 3e-6 * d.z / l);
        // Seen from the origin, -f lies nearly opposite to f as long as f is far away compared
        // with o. One hit forwards and one backwards put the origin inside the cavity, so the void
        // runs from 0 to the first hit; otherwise the interval is empty.
        const CDPoint f2(-f.x, -f.y, -f.z);
        int c2 = 0;
        CIntersection k1, k2;
        IntersecterCavite(b, m, o2, f2, c2, k1, k2);
        if (c2 == 1) {
            debutsVides_[g] = 0;
            finsVides_[g] = Distance(h1.point, o);
        } else {
            debutsVides_[g] = finsVides_[g] = entree_;
        }
    } else {
        const double d1 = Distance(h1.point, o), d2 = Distance(h2.point, o);
        debutsVides_[g] = std::min(d1, d2);
        finsVides_[g] = std::max(d1, d2);
    }
    longueursVides_[g] = finsVides_[g] - debutsVides_[g];
}

void CRayTracing::IntervalleVide(CComposant* v, const CMatrice& m, const CDPoint& o,
                                 const CDPoint& f, size_t i) {
    // The empty interval at the entry is the answer for a missing child, a detector or a ray that
    // misses the void. The clamp further down leaves it unchanged.
    debutsVides_[i] = finsVides_[i] = entree_;
    longueursVides_[i] = 0;
    if (v == nullptr || v->EstDetecteur()) return;
    int c = 0;
    CIntersection h1, h2;
    IntersecterPrimitive(v, m, o, f, c, h1, h2);
    if (c == 1) {
        const CDPoint d = f.Difference(o);
        const double l = d.Norme();
        const CDPoint u(d.x / l, d.y / l, d.z / l);
        // A backward probe, started 1e-6 along the ray: one hit behind as well as one ahead puts
        // the origin inside the void. With no hit behind, the interval stays empty.
        int c2 = 0;
        CIntersection k1, k2;
        IntersecterPrimitive(v, m, CDPoint(o.x + 1e-6 * u.x, o.y + 1e-6 * u.y, o.z + 1e-6 * u.z),
                             CDPoint(-f.x, -f.y, -f.z), c2, k1, k2);
        if (c2 == 1) {
            debutsVides_[i] = 0;
            finsVides_[i] = Distance(h1.point, o);
        } else if (c2 == 2) {
            // Two hits behind are settled by a forward ray from 1e-6 behind the origin. One hit
            // confirms that the origin is inside. A cylinder portion is accepted with several,
            // since a ray may cross its sweep in more than one piece.
            const CDPoint o3(o.x - 1e-6 * u.x, o.y - 1e-6 * u.y, o.z - 1e-6 * u.z);
            int c3 = 0;
            IntersecterPrimitive(v, m, o3, CDPoint(o3.x + d.x, o3.y + d.y, o3.z + d.z), c3, k1, k2);
            if (c3 == 1 || (c3 > 0 && CComposant::EstPortionCylindre(v->type))) {
                debutsVides_[i] = 0;
                finsVides_[i] = Distance(h1.point, o);
            } else {
                return;  // left as it is, unclamped
            }
        }
    } else if (c == 2) {
        const double d1 = Distance(h1.point, o), d2 = Distance(h2.point, o);
        debutsVides_[i] = std::min(d1, d2);
        finsVides_[i] = std::max(d1, d2);
    }
    // Only the part inside the body's chord may be subtracted. With a chord from 10 to 30, a void
    // from 25 to 40 becomes 25 to 30, and one from 35 to 40 becomes 30 to 30, of length 0.
    finsVides_[i] = std::max(std::min(finsVides_[i], sortie_), entree_);
    debutsVides_[i] = std::max(std::min(debutsVides_[i], sortie_), entree_);
    longueursVides_[i] = finsVides_[i] - debutsVides_[i];
}

// Union of the void intervals inside the chord, by ascending length; the rest of the chord is
// matter of density rho.
void CRayTracing::LongueurTraversee(double rho, double& epaisseur) {
    const size_t m = longueursVides_.size();
    if (m == 0) return;
    // The three tables are swapped together so that an index keeps naming one interval. After the
    // sort a later interval is at least as long as an earlier one and cannot lie strictly inside
    // it, so cutting k against j leaves a single piece.
    for (size_t k = 0; k + 1 < m; ++k)
        for (size_t j = k + 1; j < m; ++j)
            if (longueursVides_[k] > longueursVides_[j]) {
                std::swap(longueursVides_[k], longueursVides_[j]);
                std::swap(debutsVides_[k], debutsVides_[j]);
                std::swap(finsVides_[k], finsVides_[j]);
            }
    double v = 0;
    // For voids [2, 5] and [4, 10] the shorter is cut to [2, 4] and the longer counts whole: 2 + 6
    // = 8, the length of the union [2, 10].
    for (size_t k = 0; k + 1 < m; ++k) {
        double a = debutsVides_[k], b = finsVides_[k];
        if (a == b) continue;
        for (size_t j = k + 1; j < m; ++j) {
            const double c = debutsVides_[j], e = finsVides_[j];
            if (c > b || a > e) continue;
            if (a > c && e > b) {
                a = b = 0;  // k lies inside j
                break;
            }
            // Here k overlaps the start of j, or shares it, and keeps what lies before j. The next
            // case empties an interval equal to j, and the last keeps what lies after j's end.
            if (b > c && e > b) b = c;
            else if (a == c && b == e) b = c;
            else if (a > c && e > a) a = e;
        }
        v += b - a;
    }
    // The longest interval has no later one to be cut against and is counted whole.
    v += finsVides_[m - 1] - debutsVides_[m - 1];
    // The cap keeps the matter in this chord from becoming negative, and the maximum keeps the
    // running total at 0 or above.
    v = std::min(v, corde_);
    epaisseur = std::max(0.0, epaisseur + (corde_ - v) * rho / densiteReference);
}

void CRayTracing::IntersecterPrimitive(CComposant* c, const CMatrice& placement, const CDPoint& o,
                                       const CDPoint& f, int& nombre, CIntersection& h1,
                                       CIntersection& h2) {
    Dispatcher(c, false, placement, o, f, nombre, h1, h2);
}

void CRayTracing::IntersecterCavite(CComposant* c, const CMatrice& placement, const CDPoint& o,
                                    const CDPoint& f, int& nombre, CIntersection& h1,
                                    CIntersection& h2) {
    Dispatcher(c, true, placement, o, f, nombre, h1, h2);
}

void CRayTracing::Dispatcher(CComposant* c, bool cavite, const CMatrice& placement,
                             const CDPoint& o, const CDPoint& f, int& n, CIntersection& h1,
                             CIntersection& h2) {
    // The count and the hits stay as they came in. Callers therefore set the count to 0 beforehand
    // and read it as no hit.
    if (c == nullptr) return;
    // Under an element's world matrix a primitive's world matrix is the composition the matrix
    // update made and kept in it: read rather than made again for every ray.
    if (reperes_ != nullptr && !c->EstDetecteur()) {
        DispatcherMonde(c, cavite, c->matrice, o, f, n, h1, h2);
        return;
    }
    const CMatrice monde = CInformation::ComposerMatrice(placement, c);
    DispatcherMonde(c, cavite, monde, o, f, n, h1, h2);
}

void CRayTracing::DispatcherMonde(CComposant* c, bool cavite, const CMatrice& m, const CDPoint& o,
                                  const CDPoint& f, int& n, CIntersection& h1, CIntersection& h2) {
    // A child of the element takes the frame its record prepared from that same world matrix:
    // the very matrix the intersector would compute, without the product and inverse.
    SourceRepere* source = nullptr;
    const int face = cavite ? 1 : 0;
    const CBvhBoites::Reperes* r = reperes_ != nullptr ? reperes_->De(c) : nullptr;
    if (r != nullptr && r->valide[face]) {
        // The prepared inverse is lent to the intersector that handles this type, for this one
        // call. Without a valid record for the face, the intersector works from the matrix m.
        source = RepereDe(c->type, boite_, cylindre_, cone_, sphere_, triangle_, cake_);
        if (source != nullptr) source->pret = &r->inverse[face];
    }
    // Its shape too, as the record took it: a prism's side planes, a cone's wall and a cake's
    // sweep, which the component's fields would give again for every ray.
    const FormePrimitive* forme = r != nullptr ? &r->forme : nullptr;
    // A type without a case leaves the count untouched, as does the cavity of a plane or a
    // cylinder portion; the caller's initial 0 then means no hit. A case has to end in break
    // rather than return, so that the reset after the switch is reached.
    switch (c->type) {
        case CComposant::Boite:
            if (cavite) boite_.IntersecterCavite(*c, m, o, f, n, h1, h2);
            else boite_.Intersecter(*c, m, o, f, n, h1, h2);
            break;
        case CComposant::Plan:
            if (!cavite) boite_.IntersecterPlan(*c, m, o, f, n, h1, h2);
            break;
        case CComposant::CylindreX:
            if (cavite) cylindre_.IntersecterCaviteX(*c, m, o, f, n, h1, h2);
            else cylindre_.IntersecterX(*c, m, o, f, n, h1, h2);
            break;
        case CComposant::CylindreY:
            if (cavite) cylindre_.IntersecterCaviteY(*c, m, o, f, n, h1, h2);
            else cylindre_.IntersecterY(*c, m, o, f, n, h1, h2);
            break;
        case CComposant::CylindreZ:
            if (cavite) cylindre_.IntersecterCaviteZ(*c, m, o, f, n, h1, h2);
            else cylindre_.IntersecterZ(*c, m, o, f, n, h1, h2);
            break;
        case CComposant::ConeX:
        case CComposant::ConeY:
        case CComposant::ConeZ:
            if (forme != nullptr) cone_.Intersecter(*forme, cavite, m, o, f, n, h1, h2);
            else cone_.Intersecter(*c, cavite, m, o, f, n, h1, h2);
            break;
        case CComposant::Sphere:
            if (cavite) sphere_.IntersecterCavite(*c, m, o, f, n, h1, h2);
            else sphere_.Intersecter(*c, m, o, f, n, h1, h2);
            break;
        case CComposant::PortionCylindreX:
        case CComposant::PortionCylindreY:
        case CComposant::PortionCylindreZ:
            if (!cavite) {
                int k = 0;
                // Every hit, paired by side: a sweep over 180 degrees may be crossed in three pieces.
                if (forme != nullptr)
                    cake_.Intersecter(*forme, m, o, f, k, impactsCake_,
                                      CRayTracingCake::kImpactsMax);
                else cake_.Intersecter(*c, m, o, f, k, impactsCake_, CRayTracingCake::kImpactsMax);
                CRayTracingCake::CondenserImpacts(impactsCake_, k, o, h1, h2);
                n = k;
            }
            break;
        case CComposant::PrismeX:
        case CComposant::PrismeY:
        case CComposant::PrismeZ: {
            // Gives 0, 1 or 2 for x, y or z, which requires the three prism types to follow one
            // another in that order.
            const int axe = c->type - CComposant::PrismeX;
            if (forme != nullptr && forme->plansPrets)
                triangle_.IntersecterPrisme(axe, cavite ? forme->interieur : forme->coins,
                                            cavite ? forme->nombreInterieur : forme->nombreCoins,
                                            forme->dim1, m, o, f, n, h1, h2, &forme->plans[face]);
            else
                triangle_.IntersecterPrisme(axe, cavite ? c->triangleInterieur : c->coinsPrisme,
                                            c->dim1, m, o, f, n, h1, h2);
            break;
        }
        default: break;
    }
    // The intersectors are members used again for the next component. A frame left in place would
    // be applied to a different body.
    if (source != nullptr) source->pret = nullptr;
}

// --- Merged lists -----------------------------------------------------------------------------

void CRayTracing::EpaisseurParListes(CComposant* noeud, const CDPoint& o, const CDPoint& f,
                                     CTireRayon& tireur) {
    // The merged hits are left in listeRayon, where EpaisseurListe reads them.
    FusionnerElements(parametres, boites, noeud, o, f, tireur, listeRayon, listeElement_,
                      listeFusion_);
}

double CRayTracing::EpaisseurListe() const {
    double e = 0;
    // Hits are read in pairs, and the first of a pair gives the body. Hits at 0, 10, 20 and 25
    // with densities 2.7 and 5.4 and reference 2.7 give 10 + 5 * 2 = 20; the gap from 10 to 20
    // adds nothing.
    for (int i = 1; i < listeRayon.GetNombre(); i += 2) {
        const CIntersection* a = listeRayon.GetIntersection(i - 1);
        const CIntersection* b = listeRayon.GetIntersection(i);
        if (a->composant == nullptr) continue;
        e += (b->distance - a->distance) * a->composant->GetDensite() / densiteReference;
    }
    return e;
}

// --- Single queries ---------------------------------------------------------------------------

void CRayTracing::EpaisseurDirection(double theta, double phi, const CDPoint& point,
                                     double& epaisseur) {
    // When the parameters are incomplete or the boxes cannot be linked, the method returns with
    // epaisseur unchanged. A failed box update is reported, but the ray is still measured.
    ParametresSecteurs& p = parametres;
    if (p.document == nullptr || p.racine == nullptr || p.materiaux == nullptr) return;
    p.racine->MettreAJourMatrices();
    if (!InitialiserModele()) return;
    if (!boites.MettreAJour(p.racine, false)) BoiteMessage(Texte(34269), MB_OK);
    epaisseur = 0;
    const CConstantes k;
    // theta and phi come in degrees, and PointLointain is given the cosine of theta and phi in
    // radians: 60 and 90 become 0.5 and about 1.5708. The rounded position is used for the far
    // point alone; the ray starts at the point itself.
    const CDPoint f = PointLointain(ArrondirPosition(point, 1e-6),
                                    std::cos(theta * k.degreEnRadian), phi * k.degreEnRadian);
    boites.SetRayon(point, Vecteur(f.x - point.x, f.y - point.y, f.z - point.z));
    EpaisseurDirecte(p.racine, CMatrice(), point, f, epaisseur);
}

// Shoots one ray at a single component and leaves the hits in liste; true means at least one was
// found. It uses a box object of its own, so the ray held by the member boites is not replaced.
bool CRayTracing::TirerRayonComposant(const CDPoint& o, const Vecteur& direction,
                                      CComposant* composant, CListeIntersections& liste) {
    ParametresSecteurs& p = parametres;
    if (p.document == nullptr || p.racine == nullptr || p.materiaux == nullptr ||
        composant == nullptr)
        return false;
    p.racine->MettreAJourMatrices();
    CBoitesEnglobantes b;
    b.document = p.document;
    b.racine = p.racine;
    b.SetRayon(o, direction);
    // A primitive is replaced by its parent element when that element has a main child, so the
    // query covers the body together with its siblings. A group, or a primitive without such a
    // parent, is queried as given.
    CComposant* cible = composant;
    if (!composant->EstGroupe()) {
        CComposant* e = composant->parent;
        if (e != nullptr && e->type == CComposant::Element &&
            e->GetEnfant(e->indexEnfantPrincipal) != nullptr)
            cible = e;
    }
    b.profondeurOctree = 1;
    b.MettreAJour(cible, false);
    CTireRayon tireur;
    tireur.Reinitialiser();
    tireur.materiaux = p.materiaux;
    tireur.racine = cible;
    tireur.boites = &b;
    // The distance of the far point scales with the direction vector: a length of 2 puts it 2e12
    // away.
    const CDPoint f(o.x + 1e12 * direction.x, o.y + 1e12 * direction.y, o.z + 1e12 * direction.z);
    return tireur.IntersectionsElement(cible, o, f, liste) > 0;
}

// Null values give three zero doses and leave horsCourbe and nbHorsCourbe as the caller had them.
void CRayTracing::CalculerDose(const CDVecteur* valeurs, bool& horsCourbe, int& nbHorsCourbe) {
    double d[3] = {0, 0, 0};
    if (valeurs != nullptr) CalculerDoses(parametres, *valeurs, d, horsCourbe, nbHorsCourbe);
    doseElectrons = d[0];
    dosePhotons = d[1];
    doseProtons = d[2];
}

// --- Result files -----------------------------------------------------------------------------

bool CRayTracing::OuvrirFichiers() { return fichiers_.Ouvrir(parametres, false); }

void CRayTracing::EcrireSecteursDetecteur(int numero, const DetecteurSecteur& d,
                                          const CDVecteur* valeurs) {
    if (valeurs != nullptr)
        fichiers_.EcrireBlocs(parametres, numero, d, *valeurs, densiteReference);
}

std::vector<std::string> CRayTracing::NomsTraites() const {
    std::vector<std::string> noms;
    // Detector numbers start at 1, hence the - 1. The names come out in the order in which the
    // detectors were finished, which is also the order of the dose tables.
    for (int32_t n : numerosTraites)
        noms.push_back(NomPourFichier(parametres.detecteurs[static_cast<size_t>(n - 1)].nom));
    return noms;
}

void CRayTracing::EcrireResultatsDose() {
    CFichierResultat& f = fichiers_.dose;
    const size_t n = numerosTraites.size();
    if (!f.EstOuvert() || n == 0 || dosesElectrons.size() != n || dosesPhotons.size() != n ||
        dosesProtons.size() != n)
        return;
    const ParametresSecteurs& p = parametres;
    // The largest total chooses one unit for the whole table, so that its rows can be compared.
    // The factor is kept in facteurUnite and applied on output; the stored doses are not rescaled.
    double maximum = -1.0;
    for (size_t i = 0; i < n; ++i)
        maximum = std::max(maximum, dosesElectrons[i] + dosesPhotons[i] + dosesProtons[i]);
    const UniteDose u = ChoisirUniteDose(maximum);
    facteurUnite = u.facteur;
    const std::vector<std::string> noms = NomsTraites();
    const ColonneNoms colonne = CalculerColonneNoms(noms);
    EcrireEnTeteDose(f, p, "TOTAL IONIZING DOSE CALCULATION RESULTS", u.libelle, "Slant Path");
    EcrireEnTeteCourbes(f, p, avecDialogue_);
    // Electron, photon, proton: the same order as d and drapeaux below, which are read with the
    // same index k.
    static const char* const titres[3] = {"    electron |", "      photon |", "      proton |"};
    EcrireTitresTableau(f, p, colonne, "#  N\xC2\xB0  |   Total Dose |", titres,
                        Format("#      |    %9s |", u.libelle.c_str()),
                        Format("   %9s |", u.libelle.c_str()));
    bool drapeaux[3];
    ColonnesPartielles(p, drapeaux);
    std::string ligne;
    for (size_t i = 0; i < n; ++i) {
        const double d[3] = {dosesElectrons[i], dosesPhotons[i], dosesProtons[i]};
        // The total sums the three doses whichever partial columns are shown, so it can exceed the
        // sum of the visible ones.
        ligne = ChampNumeroTableau(numerosTraites[i]) +
                FormatExposant3("  %.3e  |", (d[0] + d[1] + d[2]) * u.facteur) +
                CelluleNom(noms[i], colonne.largeur);
        for (int k = 0; k < 3; ++k)
            if (drapeaux[k]) ligne += FormatExposant3("  %.3e |", d[k] * u.facteur);
        f.Ecrire(ligne + "\n");
    }
}

// Writes the displacement table from the same three tables as the dose, since a run stores its
// results there in both cases. No unit is chosen and no factor applied: the values go out as
// computed, under the unit named in the parameters.
void CRayTracing::EcrireResultatsDeplacement() {
    CFichierResultat& f = fichiers_.dose;
    const size_t n = numerosTraites.size();
    if (!f.EstOuvert() || n == 0 || dosesElectrons.size() != n || dosesPhotons.size() != n ||
        dosesProtons.size() != n)
        return;
    const std::vector<std::string> noms = NomsTraites();
    const ColonneNoms colonne = CalculerColonneNoms(noms);
    const char* separateur =
        "# ==================================================================\n";
    f.Ecrire(separateur);
    f.Ecrire("# " + Texte(4) + " - RAY-TRACING - DISPLACEMENT DAMAGE\n");
    f.Ecrire("# \n");
    f.Ecrire("# DISPLACEMENT DAMAGE CALCULATION RESULTS" + TexteDate());
    f.Ecrire("# \n");
    f.Ecrire("# Displacement in " + NomPourFichier(parametres.uniteDeplacement) + " / cm2\n");
    f.Ecrire(separateur);
    f.Ecrire("#\n");
    f.Ecrire("# Curve : " + NomPourFichier(RaccourcirChemin(parametres.fichierDeplacement, 1000)) +
             "\n");
    f.Ecrire("#\n#\n");
    f.Ecrire("#  N\xC2\xB0  |   Displacement |" + colonne.espace + "Name" + colonne.espace + "|\n");
    for (size_t i = 0; i < n; ++i)
        f.Ecrire(
            ChampNumeroTableau(numerosTraites[i]) +
            FormatExposant3("\t %.3e |", dosesElectrons[i] + dosesPhotons[i] + dosesProtons[i]) +
            CelluleNom(noms[i], colonne.largeur) + "\n");
}

bool CRayTracing::FermerFichiers() { return fichiers_.Valider(); }

void CRayTracing::AbandonnerFichiers() { fichiers_.Abandonner(); }
