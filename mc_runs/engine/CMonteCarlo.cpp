/*
 * Simulates particle histories through a component tree and adds up the energy they leave in
 * sensitive volumes. A calculation draws primaries one by one; BoucleTrace moves a particle by
 * repeating boundary search, physics step, end test and scoring, and SuivreSecondaires then
 * follows what was pushed on the stack, depth first. Deposits climb through levels, from step to
 * history, sum, group, spectrum, calculation and run, and each level must be cumulated before the
 * one below it is reset. Steps share depotPas_, the last intersection and a per-thread geometry
 * object. Materials, thresholds, physics tables, the grid and the world sphere have to be ready
 * before a history starts.
 */
#include "mc_runs/engine/CMonteCarlo.h"

#include <algorithm>
#include <cmath>

#include "foundation/CChronometre.h"
#include "foundation/CConstantes.h"
#include "mc_base/CodesProcessus.h"
#include "mc_physics/tables/CConversionRangeEnergie.h"
#include "mc_physics/processes/VProcessusSansPerte.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"
#include "model/CContexteMateriaux.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

// Electron rest energy in MeV. The energy balance books twice this value when a pair is made and
// when a positron annihilates.
const double kMc2 = CConstantes().masseElectronMeV;

// Gives 0 without a particle, which matches none of the codes tested in this engine, so such a
// mobile is treated as neither photon, electron nor positron.
int CodePDG(const CMobile& m) { return m.particule ? m.particule->GetCodePDG() : 0; }

inline __attribute__((always_inline)) double Distance(const CDPoint& a, const CDPoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// An empty table of random energies means a single-energy source. The answer picks the weight
// factor used in scoring and decides which results a MONO reset may clear.
bool EstMonoEnergie(const CCalculPrevu& c) { return c.source.energiesAleatoires.Dimension() == 0; }

// The far point a boundary search goes towards: 1e30 mm along the unit direction.
inline CDPoint Loin(const CDPoint& p, const Vecteur& u) {
    // The direction has to be a unit vector for the distance to hold. The squares in Distance
    // reach about 1e60, well within the range of a double.
    return CDPoint(p.x + 1e30 * u.x, p.y + 1e30 * u.y, p.z + 1e30 * u.z);
}

// The scattering's boundary test over the engine's grid: the first crossing along a chord, and
// the surface the chord starts on (the grid's hit at the origin of that search).
class GeometrieGrille : public VGeometrieDiffusion {
public:
    CGrid* grille = nullptr;
    CIntersection derniere;
    bool touche = false;
    CIntersection origine;

    bool ChercherFrontiere(const CMobile&, const CDPoint& depart, const Vecteur& d, double longueur,
                           CIntersectionDiffusion& intersection) override {
        // The three results are cleared before the search, so a chord that meets nothing cannot
        // hand back the boundary of an earlier one. The return value stays true in every case:
        // whether a surface was met is told by touche and by the intersection.
        intersection = CIntersectionDiffusion();
        touche = false;
        origine = CIntersection();
        if (!grille) return true;
        // Deep inside an empty cell the chord meets nothing, and starts on no surface.
        if (Libre(depart, longueur)) return true;
        const CDPoint loin = Loin(depart, d);
        CIntersection r;
        const bool trouve = grille->ChercherIntersection(depart, loin, r) && r.composant;
        // Copied even when nothing lies ahead, because DerniereTraversee answers from the surface
        // at the chord's start and not from the one it reaches.
        origine = grille->impactOrigine;
        if (!trouve) return true;
        const double s = Distance(depart, r.point);
        // The search runs towards the far point, so it can find a surface beyond the end of the
        // chord; that one is not crossed in this step.
        if (s > longueur) return true;
        intersection.composant = r.composant;
        intersection.distance = s;
        intersection.code = r.cote;
        derniere = r;
        touche = true;
        return true;
    }
    bool DerniereTraversee(CComposant*& composant, int& cote) const override {
        composant = origine.composant;
        cote = origine.cote;
        return composant != nullptr;
    }
    // Set before each step's physics: the grid, no boundary met, no verdict kept. With boule, the
    // free ball is kept across the steps of a track on the same grid (the forward track loop,
    // which drops it at the start of each track: the grid may have been built again since).
    void Utiliser(CGrid* g, bool boule = false) {
        // A ball describes one grid only: changing the grid, or asking for no ball, drops it.
        // Keeping it would declare free a region measured in another geometry.
        if (g != grille || !boule) OublierBoule();
        boule_ = boule;
        grille = g;
        touche = false;
        // Clearing the grid kept with the verdict is enough to invalidate it, as Libre compares
        // that pointer first.
        grilleLibre_ = nullptr;
    }
    void OublierBoule() { rayonBoule_ = -1.0; }
    // The distance within which the kept free ball holds no surface around p, less 1e-9 against
    // the roundings of Libre's test; 0 or less without a ball on that grid around p.
    double DistanceLibre(const CGrid* g, const CDPoint& p) const {
        if (g != grille || !boule_ || !(rayonBoule_ > 0)) return 0.0;
        // With a ball of radius 5 and p at 2 from its centre, 3 less 1e-9 is left around p. A
        // point outside the ball gives a negative value, which callers read as nothing known.
        return rayonBoule_ - Distance(p, centreBoule_) - 1e-9;
    }
    // The same for a step of about the given length: where the kept ball does not hold one around
    // p, the ball moves to p, looking kPorteeBoule times as far (as Libre moves it).
    double DistanceLibrePour(const CGrid* g, const CDPoint& p, double longueur) {
        const double d = DistanceLibre(g, p);
        // The ball stays where it is when it already covers the step, or when there is no length,
        // grid or ball to work with. Otherwise a step of 0.2 makes the grid look up to 2 around p.
        if (d > longueur || !(longueur > 0) || g != grille || !g || !boule_) return d;
        rayonBoule_ = grille->DistanceLibreAutour(p, kPorteeBoule * longueur);
        centreBoule_ = p;
        return DistanceLibre(g, p);
    }

    bool Libre(const CDPoint& p, double longueur) override {
        if (!grille) return false;
        // The exact comparison of coordinates is wanted: the verdict serves only when the same
        // point and length are asked again, and a slightly different point must be tested anew.
        const bool garde = grilleLibre_ == grille && p.x == pointLibre_.x && p.y == pointLibre_.y &&
                           p.z == pointLibre_.z && longueur == longueurLibre_;
        if (garde) return libre_;
        if (!boule_) {
            libre_ = grille->Libre(p, longueur);
        } else if (rayonBoule_ > 0 && Distance(p, centreBoule_) + longueur < rayonBoule_) {
            libre_ = true;
        } else {
            // Asked for a length of 0.5, the grid looks up to 5 around p. If the ball gets radius
            // 3, a later point within 2.5 of its centre is free for the same length without
            // another look at the grid.
            rayonBoule_ = grille->DistanceLibreAutour(p, kPorteeBoule * longueur);
            centreBoule_ = p;
            libre_ = longueur < rayonBoule_;
        }
        grilleLibre_ = grille;
        pointLibre_ = p;
        longueurLibre_ = longueur;
        return libre_;
    }

private:
    // The lateral limit asks the same point and length on both sides of a move: the free-distance
    // verdict of the last point and length asked is kept within the step, for the same grid.
    const CGrid* grilleLibre_ = nullptr;
    CDPoint pointLibre_;
    double longueurLibre_ = 0;
    bool libre_ = false;

    // A ball around a point where the grid's free distance was taken, with that distance as its
    // radius: no surface lies within it (radius < 0: none kept). A point whose ball of the asked
    // length lies inside it is free; elsewhere the free distance is taken there, looking as far
    // as kPorteeBoule times the asked length (so that the ball also serves the next steps), and
    // the ball moves to it. Where its verdict and the grid's shorter look differ, the point is free either
    // way, and the search the one that says not free leads to meets nothing within the length,
    // nor at the origin: the same answer.
    static constexpr double kPorteeBoule = 10.0;
    CDPoint centreBoule_;
    double rayonBoule_ = -1.0;
    bool boule_ = false;
};

// One object per thread, not per engine: engines running in different threads do not disturb each
// other, while two engines used in turn on one thread share it. That is why the grid is set again
// before the physics of each step.
thread_local GeometrieGrille tGeometrie;

// Index path of c below racine (child indices from the root down); false when c is not below it.
bool CheminDepuisRacine(const CComposant* racine, const CComposant* c, std::vector<int>& chemin) {
    // Climbs from c to the root and notes at each level the position of the child it came from.
    // The indices come out from the bottom up and are reversed at the end: the third child of the
    // root's second child is gathered as 2, 1 and returned as 1, 2.
    chemin.clear();
    while (c && c != racine) {
        const CComposant* p = c->parent;
        // Reaching a component without a parent before the root means that c belongs to another
        // tree.
        if (!p) return false;
        int i = -1;
        for (int k = 0; k < p->NbEnfants(); ++k)
            if (p->GetEnfant(k) == c) i = k;
        if (i < 0) return false;
        chemin.push_back(i);
        c = p;
    }
    std::reverse(chemin.begin(), chemin.end());
    return c == racine;
}

CComposant* SuivreChemin(CComposant* racine, const std::vector<int>& chemin) {
    // An empty path returns the root itself, so the master's root corresponds to the root of the
    // copy.
    CComposant* c = racine;
    for (int i : chemin) {
        if (!c) return nullptr;
        c = c->GetEnfant(i);
    }
    return c;
}

CComposant* Correspondant(const CComposant* racineMaitre, CComposant* racineCopie,
                          const CComposant* c) {
    // The match relies on position alone: both trees must have their children in the same order.
    // Null comes back when c is null or does not lie below the master's root.
    std::vector<int> chemin;
    if (!c || !CheminDepuisRacine(racineMaitre, c, chemin)) return nullptr;
    return SuivreChemin(racineCopie, chemin);
}

}  // namespace

CComposant* CMonteCarlo::TrouverComposantHomologue(const CComposant* racineMaitre,
                                                   CComposant* racineCopie, const CComposant* c) {
    return Correspondant(racineMaitre, racineCopie, c);
}

VGeometrieDiffusion* CMonteCarlo::GeometrieDeGrille(CGrid* g) {
    // Attaches the grid without a free ball, so that no distance is kept from one call to the
    // next. The returned object belongs to the calling thread and is changed by the next step made
    // there.
    tGeometrie.Utiliser(g);
    return &tGeometrie;
}

bool CMonteCarlo::FrontiereDiffusion(CIntersection& intersection) {
    // Reports the surface met by the last scattered chord on the calling thread; on false the
    // caller's intersection is left as it was.
    if (!tGeometrie.touche) return false;
    intersection = tGeometrie.derniere;
    return intersection.composant != nullptr;
}

CMonteCarlo::CMonteCarlo() : arret(false) {
    // The deferred search is a member of the engine and needs this way back to reach the grid and
    // the last intersection.
    frontiereDifferee_.moteur = this;
    Reinitialiser();
}

CMonteCarlo::~CMonteCarlo() { LibererPropres(); }

void CMonteCarlo::LibererPropres() {
    // The grid is held by a plain pointer and may belong to someone else, so only grillePropre
    // allows the delete; the other copies are freed by their own smart pointers. Afterwards liens
    // may still point to freed copies, which is why Reinitialiser replaces it at once.
    if (grillePropre) delete liens.grille;
    liens.grille = nullptr;
    grillePropre = false;
    composantsPropres_.clear();
    racinePropre_.reset();
    boitesPropres_.reset();
    contextePropre_.reset();
    particulesPropres_.reset();
    elementsPropres_.reset();
    materiauxPropres_.reset();
}

void CMonteCarlo::Reinitialiser() {
    LibererPropres();
    liens = LiensModeleDirect();
    etat_ = EtatTransport();
    calculs.clear();
    transport = ReglagesTransport();
    resultats = ReglagesResultats();
    trace = nullptr;
    enregistreur = nullptr;
    rayonPropre_ = 0;
    centrePropre_ = CDPoint();
    // The world sphere is read and written through pointers. By default they lead to the engine's
    // own storage, and CalculerSphereMonde changes whatever they point to.
    rayonMonde = &rayonPropre_;
    centreMonde = &centrePropre_;
    grillePropre = false;
    reglagesImportance = ReglagesImportance();
    proprietaireCopies = false;
    silencieux = false;
    // Installs an observer whose operations are empty, because the run calls observateur_ without
    // testing it for null. An observer has to be present whenever a calculation starts.
    SetObservateur(new CMCEvenements(this));
    arret = false;
    bilans_.clear();
}

void CMonteCarlo::SetObservateur(CMCEvenements* observateur) {
    // Takes ownership and frees the previous observer, so the caller must neither delete the
    // object passed here nor go on using the old one.
    observateur_.reset(observateur);
    if (observateur_) observateur_->moteur = this;
}

// ---------------------------------------------------------------------------------------------
// Model copy

bool CMonteCarlo::CopierModele(const CMonteCarlo& maitre) {
    // Gives this engine its own tree, boxes, particles, materials and calculations, then redirects
    // the pointers inside the copied calculations to them. The order matters: the tree and the
    // particle table must exist before the calculations are translated.
    liens.document = maitre.liens.document;
    liens.numeroMateriauMonde = maitre.liens.numeroMateriauMonde;
    // An engine that already points to the master's tree keeps sharing it, and Correspondant then
    // maps a component to itself.
    if (maitre.liens.racine && liens.racine != maitre.liens.racine) {
        racinePropre_ = std::make_unique<CComposant>(maitre.liens.racine->type, 0, "");
        if (!maitre.liens.racine->Copier(racinePropre_.get(), true)) return false;
        racinePropre_->MettreAJourMatrices();
        liens.racine = racinePropre_.get();
    }
    if (maitre.liens.boites) {
        boitesPropres_ = std::make_unique<CBoitesEnglobantes>(*maitre.liens.boites);
        liens.boites = boitesPropres_.get();
        // The boxes are worked out again on this engine's tree, after its matrices were brought up
        // to date.
        if (liens.racine) liens.boites->CalculerBoite(CMatrice(), liens.racine);
    }
    if (grillePropre) delete liens.grille;
    // The grid is not copied. It has to be built for this engine before its histories start, since
    // a search without a grid finds no boundary.
    liens.grille = nullptr;
    grillePropre = false;
    if (maitre.liens.tableParticules) {
        particulesPropres_ = std::make_unique<CTableParticules>(*maitre.liens.tableParticules);
        liens.tableParticules = particulesPropres_.get();
    }
    liens.tableElements = maitre.liens.tableElements;  // read only, shared
    liens.listeElements = maitre.liens.listeElements;
    if (maitre.liens.listeMateriaux) {
        materiauxPropres_ = std::make_unique<CListeMateriaux>(*maitre.liens.listeMateriaux);
        liens.listeMateriaux = materiauxPropres_.get();
    }
    liens.contexte = nullptr;
    // The physics tables were built for other material and threshold objects, so
    // ConstruireTablesPhysiques has to run again on the copy.
    etat_.tablesConstruites = false;
    seuilsElectron = maitre.seuilsElectron;
    seuilsGamma = maitre.seuilsGamma;
    seuilsProton = maitre.seuilsProton;
    seuilsPositron = maitre.seuilsPositron;
    calculs.clear();
    for (const CCalculPrevu& c : maitre.calculs) {
        // The copy constructor brings the settings and the scores already gathered, but starts
        // with empty index lists.
        CCalculPrevu copie(c);
        CTableDeVolumesSensibles& t = copie.volumesSensibles;
        for (int i = 0; i < t.GetNombre(); ++i) {
            CVolumeSensible& v = t.GetVolume(i);
            // The node still points into the master's tree here; it is replaced by the component
            // found at the same path in this engine's tree. Without this, scoring would compare
            // components of two different trees and never match.
            if (v.type == CVolumeSensible::ELEMENT && maitre.liens.racine)
                v.noeud = Correspondant(maitre.liens.racine, liens.racine,
                                        c.volumesSensibles.GetVolume(i).noeud);
            if (v.racine == maitre.liens.racine) v.racine = liens.racine;
        }
        // Only surface and volume sources have their component translated; for the other kinds the
        // field is left as copied.
        if ((copie.source.typeSource == CSource::SURFACIQUE ||
             copie.source.typeSource == CSource::VOLUMIQUE) &&
            maitre.liens.racine)
            copie.source.composant =
                Correspondant(maitre.liens.racine, liens.racine, c.source.composant);
        // The particle is recognised by its address in the master's table and replaced by the same
        // member of this engine's table. One that is none of these six keeps the pointer it had.
        if (copie.particule && maitre.liens.tableParticules && liens.tableParticules) {
            const CTableParticules& a = *maitre.liens.tableParticules;
            CTableParticules& b = *liens.tableParticules;
            const CParticule* p = c.particule;
            if (p == &a.electron) copie.particule = &b.electron;
            else if (p == &a.positron) copie.particule = &b.positron;
            else if (p == &a.photon) copie.particule = &b.photon;
            else if (p == &a.gamma) copie.particule = &b.gamma;
            else if (p == &a.proton) copie.particule = &b.proton;
            else if (p == &a.neutron) copie.particule = &b.neutron;
        }
        calculs.push_back(std::move(copie));
    }
    CopierReglagesTransport(maitre);
    // Only the listed parts of the state are taken over. The count of primaries already done is
    // not among them, so this engine goes on with its own.
    etat_.spectre = maitre.etat_.spectre;
    etat_.ligneeBremsstrahlung = maitre.etat_.ligneeBremsstrahlung;
    etat_.varianteFrontiere = maitre.etat_.varianteFrontiere;
    etat_.facteurPoidsSpectre = maitre.etat_.facteurPoidsSpectre;
    etat_.nouvelleTrace = maitre.etat_.nouvelleTrace;
    etat_.facteurNormalisation = maitre.etat_.facteurNormalisation;
    resultats = maitre.resultats;
    // The sphere is copied by value and the pointers lead to this engine's storage, so recomputing
    // it here leaves the master's untouched.
    rayonPropre_ = maitre.rayonMonde ? *maitre.rayonMonde : 0;
    centrePropre_ = maitre.centreMonde ? *maitre.centreMonde : CDPoint();
    rayonMonde = &rayonPropre_;
    centreMonde = &centrePropre_;
    liens.grilleTriangles = maitre.liens.grilleTriangles;
    liens.grilleExacte = maitre.liens.grilleExacte;
    reglagesImportance = maitre.reglagesImportance;
    silencieux = maitre.silencieux;
    liens.elementsMarques = maitre.liens.elementsMarques;
    physique.dossierDonnees = maitre.physique.dossierDonnees;
    garderBilans = maitre.garderBilans;
    differerRecherches = maitre.differerRecherches;
    // The recorder and the run trace are not inherited: copies running side by side would
    // otherwise write into the same objects.
    enregistreur = nullptr;
    trace = nullptr;
    proprietaireCopies = true;
    return true;
}

void CMonteCarlo::CopierReglagesTransport(const CMonteCarlo& maitre) {
    // The step-count limits too: a changed limit must not make results depend on the threads.
    transport = maitre.transport;
}

// ---------------------------------------------------------------------------------------------
// Materials, thresholds, tables

CMateriau* CMonteCarlo::MateriauMonde(int* indice) {
    // The material is named by number and looked up by position. The index is set to -1 before
    // anything can fail, so the caller gets -1 together with a null material.
    if (indice) *indice = -1;
    if (!liens.listeMateriaux) return nullptr;
    const int i = liens.listeMateriaux->RechercherNumero(liens.numeroMateriauMonde);
    if (i < 0) return nullptr;
    if (indice) *indice = i;
    return liens.listeMateriaux->GetMateriau(i);
}

CMateriau* CMonteCarlo::MateriauComposant(CComposant* c, int* indice) {
    // A component whose number is not in the list, or no component at all, falls back to the world
    // material. Unlike in MateriauMonde, the index pointer must not be null here.
    if (c && liens.listeMateriaux) {
        const int i = liens.listeMateriaux->RechercherNumero(c->GetMateriau());
        if (i >= 0) {
            *indice = i;
            return liens.listeMateriaux->GetMateriau(i);
        }
    }
    return MateriauMonde(indice);
}

std::string CMonteCarlo::VerifierReglages() const {
    // Returns the message of the first problem met, or an empty text when the settings can be
    // used. The materials come first because the last test searches their list.
    if (!liens.listeMateriaux || liens.listeMateriaux->GetTaille() == 0) return Texte(82000);
    if (transport.modeCoupure != COUPURE_ENERGIE && transport.modeCoupure != COUPURE_PARCOURS)
        return Texte(82001);
    // The test is written as not greater than zero, so zero and negative cuts fail, and the finite
    // test rejects infinities and NaN.
    for (double c : {transport.coupureElectron, transport.coupureGamma, transport.coupureProton,
                     transport.coupurePositron})
        if (!std::isfinite(c) || !(c > 0)) return Texte(82002);
    if (liens.listeMateriaux->RechercherNumero(liens.numeroMateriauMonde) < 0) return Texte(82003);
    return std::string();
}

bool CMonteCarlo::ConvertirCoupures() {
    // Slot 0 gets a zero so that a material's index is also the index of its threshold; the loop
    // below starts at material 1 for that reason. Emptying first makes a second call start over
    // instead of appending.
    for (CDVecteur* v : {&seuilsElectron, &seuilsGamma, &seuilsProton, &seuilsPositron}) {
        v->Vider();
        v->Ajouter(0.0);
    }
    if (!liens.listeMateriaux || liens.listeMateriaux->GetTaille() == 0) return false;
    if (transport.modeCoupure != COUPURE_ENERGIE && transport.modeCoupure != COUPURE_PARCOURS)
        return true;
    CConversionRangeEnEnergiePourElectron ce;
    CConversionRangeEnEnergiePourGamma cg;
    CConversionRangeEnEnergiePourPositron cp;
    // The particles are needed only to turn a range into an energy; cuts given as energies are
    // just scaled.
    if (transport.modeCoupure == COUPURE_PARCOURS && liens.tableParticules) {
        ce.particule = &liens.tableParticules->electron;
        cg.particule = &liens.tableParticules->photon;
        cp.particule = &liens.tableParticules->positron;
    }
    // The engine's element table is preferred, and the one attached to the material list serves
    // when the engine has none.
    CTableElements* elements =
        liens.tableElements ? liens.tableElements : liens.listeMateriaux->tableElements;
    ce.tableElements = cg.tableElements = cp.tableElements = elements;
    ce.nombreElements = cg.nombreElements = cp.nombreElements =
        elements ? elements->nombreElements : 0;
    for (int i = 1; i < liens.listeMateriaux->GetTaille(); ++i) {
        CMateriau* m = liens.listeMateriaux->GetMateriau(i);
        if (transport.modeCoupure == COUPURE_ENERGIE) {
            // An energy cut is the same for every material: a setting of 10 becomes 0.01 in the
            // MeV used by the engine.
            seuilsElectron.Ajouter(transport.coupureElectron * 0.001);
            seuilsGamma.Ajouter(transport.coupureGamma * 0.001);
            seuilsProton.Ajouter(transport.coupureProton * 0.001);
            seuilsPositron.Ajouter(transport.coupurePositron * 0.001);
            continue;
        }
        m->CalculerGrandeurs();
        // No threshold converted from a range goes below kEnergieMin, the energy under which a
        // track ends anyway.
        auto seuil = [](double e) { return std::max(e, kEnergieMin); };
        const double e = ce.EnergieDepuisRange(transport.coupureElectron / 1000.0, m);
        const double g = cg.EnergieDepuisRange(transport.coupureGamma / 1000.0, m);
        const double p = cp.EnergieDepuisRange(transport.coupurePositron / 1000.0, m);
        // One failed conversion abandons the whole preparation. The lists then stop before this
        // material, so a caller that gets false must not use them.
        if (e == CConversionRangeEnergie::ECHEC || g == CConversionRangeEnergie::ECHEC ||
            p == CConversionRangeEnergie::ECHEC)
            return false;
        seuilsElectron.Ajouter(seuil(e));
        seuilsGamma.Ajouter(seuil(g));
        // Protons have no range conversion here; a tenth of the scaled setting stands for it, so
        // 700 gives 0.07.
        seuilsProton.Ajouter(seuil(transport.coupureProton / 1000.0 * 0.1));
        seuilsPositron.Ajouter(seuil(p));
    }
    return true;
}

bool CMonteCarlo::PreparerMateriaux() {
    if (!liens.listeMateriaux) return false;
    // With a context, only materials present in the component tree are marked for transport
    // tables. An engine made by CopierModele has no context and keeps the marks that came with its
    // material list.
    if (liens.contexte && liens.racine)
        for (int i = 1; i < liens.listeMateriaux->GetTaille(); ++i) {
            CMateriau* m = liens.listeMateriaux->GetMateriau(i);
            m->tablesTransport = liens.racine->ContientMateriau(m->numero);
        }
    return ConvertirCoupures();
}

double CMonteCarlo::SeuilProduction(int code, int indice) const {
    // Other particles get a threshold of 0, so a secondary of theirs with a positive energy is
    // never absorbed on the spot.
    switch (code) {
        case 11: return seuilsElectron.GetValeur(indice);
        case 22: return seuilsGamma.GetValeur(indice);
        case 2212: return seuilsProton.GetValeur(indice);
        case -11: return seuilsPositron.GetValeur(indice);
        default: return 0.0;
    }
}

bool CMonteCarlo::ConstruireTablesPhysiques(CCalculPrevu& calcul) {
    // Lowered first, so that an early return cannot leave the mark of tables built for another
    // calculation.
    etat_.tablesConstruites = false;
    if (!liens.listeMateriaux || !calcul.particule) return false;
    physique.methode = CProcessusPhysiques::kMethodeDirecte;
    physique.particule = calcul.particule;
    physique.tableParticules = liens.tableParticules;
    physique.listeElements = liens.listeElements;
    physique.listeMateriaux = liens.listeMateriaux;
    physique.numeroMateriauMonde = liens.numeroMateriauMonde;
    // The physics receives pointers to the engine's own threshold lists, not copies:
    // ConvertirCoupures must have filled them before the tables are built, and changing them later
    // calls for new tables.
    physique.coupuresElectron = &seuilsElectron;
    physique.coupuresPhoton = &seuilsGamma;
    physique.coupuresPositron = &seuilsPositron;
    physique.coupuresProton = &seuilsProton;
    physique.optionBremsstrahlung = transport.approximationBremsstrahlung;
    physique.trace = trace;
    etat_.tablesConstruites = physique.ConstruireTables();
    return etat_.tablesConstruites;
}

bool CMonteCarlo::PreparerTireRayon() {
    // Starts from an empty ray caster, so a failed preparation does not leave it with the links of
    // an earlier model. The boxes may be null; the materials and the tree may not.
    tireRayon.Reinitialiser();
    if (!liens.listeMateriaux || !liens.racine) return false;
    tireRayon.materiaux = liens.listeMateriaux;
    tireRayon.racine = liens.racine;
    tireRayon.boites = liens.boites;
    return true;
}

bool CMonteCarlo::CalculerSphereMonde() {
    if (!liens.racine) return false;
    // The world is the sphere around the root's bounding box, with half the diagonal as radius. A
    // box from (0, 0, 0) to (20, 20, 10) has a diagonal of 30, hence radius 15 and centre (10, 10,
    // 5).
    const CDPoint a = liens.racine->boiteMin, b = liens.racine->boiteMax;
    *rayonMonde = 0.5 * Distance(a, b);
    *centreMonde = CDPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z));
    // A box reduced to a point gives radius 0 and is refused.
    return *rayonMonde > 0;
}

inline __attribute__((always_inline)) bool CMonteCarlo::DansMonde(const CDPoint& p) const {
    // A point exactly on the sphere still counts as inside, so the secondaries born there are
    // kept.
    return Distance(p, *centreMonde) <= *rayonMonde;
}

// ---------------------------------------------------------------------------------------------
// Level tallies

void CMonteCarlo::RemiseAZeroNiveau(int niveau, CCalculPrevu* calcul) {
    if (niveau == RUN) {
        for (CCalculPrevu& c : calculs)
            for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i) {
                // The run level ignores the calculation argument and clears every volume of every
                // calculation.
                CTraitementResultats& r = c.volumesSensibles.GetVolume(i).resultats;
                r.energieTotaleRun = r.energieRunPrimaires = r.energieRunSecondaires = 0;
                r.energieBremsRun = r.energieCalculPrimaires = r.energieCalculSecondaires =
                    r.energieBremsCalcul = 0;
                r.doseTotaleRun = r.doseRunPrimaires = r.doseRunSecondaires = 0;
                r.RemiseAZeroNiveau(true);
            }
        return;
    }
    if (!calcul) return;
    CTableDeVolumesSensibles& t = calcul->volumesSensibles;
    std::vector<int32_t> tous;
    const std::vector<int32_t>* liste = nullptr;
    // The lower levels visit only the volumes listed as touched, which keeps the reset made for
    // each history cheap when the table is large. The levels without a list go through the whole
    // table.
    if (niveau == HISTOIRE) liste = &calcul->volumesHistoire;
    else if (niveau == TRACE) liste = &calcul->volumesTrace;
    else if (niveau == CALCUL) liste = &calcul->volumesCalcul;
    else {
        for (int i = 0; i < t.GetNombre(); ++i) tous.push_back(i);
        liste = &tous;
    }
    const bool mono = EstMonoEnergie(*calcul);
    for (int32_t i : *liste) {
        if (!t.IndiceValide(i)) continue;
        CVolumeSensible& v = t.GetVolume(i);
        CTraitementResultats& r = v.resultats;
        auto trace = [&] {
            // Shared by the track, history and adjoint cases: forgets that this volume was reached
            // or entered by the current track.
            v.atteint[1] = v.atteint[3] = v.atteint[4] = false;
            v.energieEnregistree = false;
            v.energieEntree = 0;
        };
        switch (niveau) {
            case CALCUL:
                v.atteint[6] = false;
                r.energieCalculPrimaires = r.energieCalculSecondaires = r.energieBremsCalcul = 0;
                break;
            case SPECTRE:
            case SPECTRE_REPRISE:
                // A fresh start passes true and a resumed calculation false, the only difference
                // between the two levels; the spectrum energies are cleared either way.
                r.RemiseAZeroNiveau(niveau == SPECTRE);
                r.energieSpectrePrimaires = r.energieSpectreSecondaires = r.energieBremsSpectre = 0;
                break;
            case GROUPE:
                // These histograms belong to one energy group. CumulerFluences must have used the
                // track lengths before this line clears them.
                r.hSourceEnergie.RemiseAZero();
                r.hEntree.RemiseAZero();
                r.hTraverseeElectrons.RemiseAZero();
                r.hTraverseePhotons.RemiseAZero();
                r.energieGroupePrimaires = r.energieGroupeSecondaires = r.energieBremsGroupe = 0;
                break;
            case MONO:
            case MONO_REPRISE:
                // SimulerCalculSpectre also asks for this level at the start of each group. The
                // test keeps that call from resetting the results gathered by earlier groups; only
                // the energy sums start again.
                if (mono) r.RemiseAZeroNiveau(niveau == MONO);
                r.energieSommePrimaires = r.energieSommeSecondaires = r.energieBremsSomme = 0;
                break;
            case HISTOIRE:
                v.atteint[5] = false;
                r.energieHistoirePrimaires = r.energieHistoireSecondaires = r.energieBremsHistoire =
                    0;
                trace();
                break;
            case TRACE: trace(); break;
            case PAS:
                v.atteint[0] = v.atteint[2] = false;
                r.energieEtapePrimaires = r.energieEtapeSecondaires = r.energieBremsEtape = 0;
                break;
            case DIRECT_ADJOINT:
                trace();
                v.atteint[5] = v.atteint[6] = false;
                r.energieHistoirePrimaires = r.energieHistoireSecondaires = r.energieBremsHistoire =
                    0;
                break;
            default: break;
        }
    }
    // The lists are emptied after the loop because the loop walks through them; clearing them
    // earlier would leave the touched volumes with their old values. A new history also starts
    // with an empty track list.
    if (niveau == HISTOIRE) calcul->volumesHistoire.clear(), calcul->volumesTrace.clear();
    if (niveau == TRACE) calcul->volumesTrace.clear();
    if (niveau == DIRECT_ADJOINT)
        calcul->volumesHistoire.clear(), calcul->volumesTrace.clear(),
            calcul->volumesCalcul.clear();
    if (niveau == CALCUL) calcul->volumesCalcul.clear();
}

// Passes the energies of one level up to the next. The weight w is applied only when a history
// joins the sum; the later levels pass on values that are already weighted.
void CMonteCarlo::CumulerNiveau(int niveau, CCalculPrevu* calcul, double w) {
    if (!calcul) return;
    CTableDeVolumesSensibles& t = calcul->volumesSensibles;
    std::vector<int32_t> tous;
    const std::vector<int32_t>* liste = nullptr;
    if (niveau == HISTOIRE) liste = &calcul->volumesHistoire;
    else if (niveau == CALCUL) liste = &calcul->volumesCalcul;
    else {
        for (int i = 0; i < t.GetNombre(); ++i) tous.push_back(i);
        liste = &tous;
    }
    for (int32_t i : *liste) {
        if (!t.IndiceValide(i)) continue;
        CTraitementResultats& r = t.GetVolume(i).resultats;
        switch (niveau) {
            case HISTOIRE:
                // Adds and does not replace: a history that left 0.2 with a factor of 0.5 brings
                // 0.1 to the sum.
                r.energieSommePrimaires += r.energieHistoirePrimaires * w;
                r.energieSommeSecondaires += r.energieHistoireSecondaires * w;
                if (r.energieBremsHistoire > 0) r.energieBremsSomme += r.energieBremsHistoire * w;
                break;
            case GROUPE:
                // Assigned rather than added, because the sums were cleared at the start of the
                // group and already cover all of it.
                r.energieGroupePrimaires = r.energieSommePrimaires;
                r.energieGroupeSecondaires = r.energieSommeSecondaires;
                if (r.energieBremsSomme > 0) r.energieBremsGroupe = r.energieBremsSomme;
                break;
            case SPECTRE:
                r.energieSpectrePrimaires += r.energieGroupePrimaires;
                r.energieSpectreSecondaires += r.energieGroupeSecondaires;
                if (r.energieBremsGroupe > 0) r.energieBremsSpectre += r.energieBremsGroupe;
                break;
            case CALCUL:
                // A spectrum takes the total of its groups and a single energy takes the plain
                // sum. The choice follows etat_.spectre, which must still describe this
                // calculation when the level is cumulated.
                r.energieCalculPrimaires =
                    etat_.spectre ? r.energieSpectrePrimaires : r.energieSommePrimaires;
                r.energieCalculSecondaires =
                    etat_.spectre ? r.energieSpectreSecondaires : r.energieSommeSecondaires;
                if ((etat_.spectre ? r.energieBremsSpectre : r.energieBremsSomme) > 0)
                    r.energieBremsCalcul =
                        etat_.spectre ? r.energieBremsSpectre : r.energieBremsSomme;
                break;
            case RUN:
                // Each call adds the calculation once more, so this level must be cumulated a
                // single time per calculation.
                r.energieRunPrimaires += r.energieCalculPrimaires;
                r.energieRunSecondaires += r.energieCalculSecondaires;
                r.energieTotaleRun = r.energieRunPrimaires + r.energieRunSecondaires;
                if (r.energieBremsCalcul > 0) {
                    r.energieBremsRun += r.energieBremsCalcul;
                    r.copieEnergieBremsRun = r.energieBremsRun;
                }
                break;
            default: break;
        }
    }
}

bool CMonteCarlo::CalculerDoses(int niveau, CCalculPrevu* calcul) {
    if (niveau == RUN) {
        for (CCalculPrevu& c : calculs)
            for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i) {
                CTraitementResultats& r = c.volumesSensibles.GetVolume(i).resultats;
                r.doseRunPrimaires = r.DoseRad(r.energieRunPrimaires);
                r.doseRunSecondaires = r.DoseRad(r.energieRunSecondaires);
                // Replaces the running total kept at the CALCUL level by the sum of the two parts,
                // so the order in which calculations ended no longer matters.
                r.doseTotaleRun = r.doseRunPrimaires + r.doseRunSecondaires;
                if (r.energieBremsRun > 0)
                    r.doseBremsRun = r.copieDoseBremsRun = r.DoseRad(r.energieBremsRun);
            }
        return true;
    }
    if (!calcul || calcul->volumesSensibles.GetNombre() == 0) return false;
    for (int i = 0; i < calcul->volumesSensibles.GetNombre(); ++i) {
        CTraitementResultats& r = calcul->volumesSensibles.GetVolume(i).resultats;
        if (niveau == CALCUL) {
            r.doseCalculPrimaires = r.DoseRad(r.energieCalculPrimaires);
            r.doseCalculSecondaires = r.DoseRad(r.energieCalculSecondaires);
            if (r.energieBremsCalcul > 0) r.doseBremsCalcul = r.DoseRad(r.energieBremsCalcul);
            // Keeps a running total over the calculations finished so far; the RUN level computes
            // it again from the run energies.
            r.doseTotaleRun += r.doseCalculPrimaires + r.doseCalculSecondaires;
        } else if (niveau == GROUPE) {
            if (r.energieGroupePrimaires > 0)
                r.doseGroupePrimaires = r.DoseRad(r.energieGroupePrimaires);
            if (r.energieGroupeSecondaires > 0)
                r.doseGroupeSecondaires = r.DoseRad(r.energieGroupeSecondaires);
            if (r.energieBremsGroupe > 0) r.doseBremsGroupe = r.DoseRad(r.energieBremsGroupe);
        }
    }
    return true;
}

bool CMonteCarlo::CumulerFluences(CCalculPrevu* calcul, double facteur) {
    // Works on the volumes listed as touched by the calculation, so it must come before a reset
    // that empties volumesCalcul. False means that no volume was reached and nothing was added.
    if (!calcul || calcul->volumesCalcul.empty()) return false;
    for (int32_t i : calcul->volumesCalcul)
        if (calcul->volumesSensibles.IndiceValide(i))
            calcul->volumesSensibles.GetVolume(i).resultats.CumulerFluence(facteur);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Histories

void CMonteCarlo::GenererPrimaire(CMobile& m, CCalculPrevu& calcul) {
    // A primary starts in the world material whatever its position; the first boundary search
    // corrects this when the point turns out to lie inside a component.
    m.Initialiser();
    int indice = -1;
    m.materiau = MateriauMonde(&indice);
    m.indiceMateriau = indice;
    etat_.materiauCourant = m.materiau;
    etat_.premierPasDansMateriau = false;
    etat_.nombrePasMateriau = 0;
    CDPoint p;
    Vecteur d;
    double e = 0;
    calcul.source.TirerParticule(p, d, e, -1, EstMonoEnergie(calcul), &tireRayon);
    // The source weight goes into a factor applied when the history is summed, while the particle
    // itself starts with weight 1. For a source with several energies the factor is left as it
    // was.
    if (EstMonoEnergie(calcul))
        etat_.facteurNormalisation = calcul.source.poidsCourant * calcul.source.debit;
    m.particule = calcul.particule;
    m.position = m.origine = p;
    m.direction = m.directionInitiale = d;
    m.energieInitiale = m.energieCinetique = e;
    m.generation = 1;
    m.processus = PROCESSUS_TRANSPORT;
    m.codeOrigine = calcul.source.typeSource;
    m.longueurTrace = 0;
    m.longueurVolume = 0;
    m.dansVolumeSensible = 0;
    m.poids = 1.0;
    m.annihile = 0;
}

bool CMonteCarlo::GenererPrimaireSpectre(CMobile& m, CCalculPrevu& calcul, int groupe,
                                         double poidsParPrimaire) {
    m.Initialiser();
    int indice = -1;
    CMateriau* monde = MateriauMonde(&indice);
    // Unlike GenererPrimaire, this refuses to go on without a world material; the caller then
    // gives the particle zero energy, which ends its history at the first end test.
    if (!monde) return false;
    m.materiau = monde;
    m.indiceMateriau = indice;
    etat_.materiauCourant = monde;
    etat_.premierPasDansMateriau = false;
    etat_.nombrePasMateriau = 0;
    CDPoint p;
    Vecteur d;
    double e = 0;
    calcul.source.TirerParticule(p, d, e, groupe, false, &tireRayon);
    // Each primary carries its share of the group: a group weight of 0.3 over 1000 primaries gives
    // 0.0003, multiplied by the weight the source drew.
    etat_.facteurPoidsSpectre = calcul.source.poidsCourant * poidsParPrimaire;
    // The source energy is entered in every volume, reached or not, and counts 1 without the
    // weight: these histograms describe what was shot, not what arrived.
    for (int i = 0; i < calcul.volumesSensibles.GetNombre(); ++i) {
        CTraitementResultats& r = calcul.volumesSensibles.GetVolume(i).resultats;
        r.hSourceGroupes.CumulerData(e, 1.0);
        r.hSourceEnergie.CumulerData(e, 1.0);
    }
    m.particule = calcul.particule;
    m.position = m.origine = p;
    m.direction = m.directionInitiale = d;
    m.energieInitiale = m.energieCinetique = e;
    m.generation = 1;
    m.processus = PROCESSUS_TRANSPORT;
    m.codeOrigine = calcul.source.typeSource;
    m.poids = 1.0;
    return true;
}

void CMonteCarlo::ReinitialiserPhysique() {
    // The process switches are applied before the interaction lengths are reset. A secondary needs
    // only the second part, as the switches do not change within a history.
    physique.AppliquerInterrupteurs();
    ReinitialiserPhysiqueSecondaire();
}

void CMonteCarlo::ReinitialiserPhysiqueSecondaire() {
    physique.ReinitialiserToutesLongueursInteraction();
}

bool CMonteCarlo::TesterFinHistoire(CMobile& m, CCouple& segment, bool arrete, int64_t nombrePas,
                                    int& codeFin, int& compteurPetitsPas) {
    // Gives callers outside the loop the same test as BoucleTrace, which uses the inlined form
    // directly.
    return TesterFinPas(m, segment, arrete, nombrePas, codeFin, compteurPetitsPas);
}

inline __attribute__((always_inline)) bool CMonteCarlo::TesterFinPas(CMobile& m, CCouple& segment,
                                                                     bool arrete, int64_t nombrePas,
                                                                     int& codeFin,
                                                                     int& compteurPetitsPas) {
    // The tests are not exclusive: a later one that succeeds overwrites the code of an earlier
    // one. BoucleTrace relies on the final code, since only FIN_ENERGIE makes it deposit the
    // energy left.
    bool fin = false;
    if (arrete || m.energieCinetique < kEnergieMin) codeFin = FIN_ENERGIE, fin = true;
    const CDPoint& c = *centreMonde;
    const double R = *rayonMonde;
    const double dist = Distance(segment.p2, c);
    if (dist >= R) {
        const Vecteur& u = m.direction;
        // Solves for the points where the line of flight cuts the sphere. With R = 10 and the
        // particle at x = 12 flying along +x, b is 24 and disc is 400, so the roots are -22 and
        // -2, both behind it, and it leaves. Flying along -x the roots are 2 and 22, and it may
        // still come in.
        const double b = 2 * (u.x * (segment.p2.x - c.x) + u.y * (segment.p2.y - c.y) +
                              u.z * (segment.p2.z - c.z));
        const double disc = b * b - 4 * (dist * dist - R * R);
        // A line that misses the sphere, or only grazes it, counts as leaving; the tolerance
        // absorbs roundings around a double root.
        bool sort = disc < 0 || std::fabs(disc) < 1e-6;
        if (!sort) {
            const double r1 = (-b - std::sqrt(disc)) / 2, r2 = (-b + std::sqrt(disc)) / 2;
            sort = r1 < 0 && r2 < 0;
        }
        if (sort) {
            codeFin = FIN_MONDE;
            fin = true;
            // The end is brought back to the start of the step, so the last recorded position is
            // not the far point 1e30 away that a search without a hit returns.
            segment.p2 = segment.p1;
            m.position = segment.p1;
        }
    }
    // Counts short steps in a row; one longer step sets the count back to zero. With a limit of
    // 100 the 101st short step ends the track, which frees a particle caught between two surfaces.
    if (Distance(segment.p1, segment.p2) <= transport.longueurPetitPas) {
        if (++compteurPetitsPas > transport.nombreMaxPetitsPas) codeFin = FIN_BLOQUEE, fin = true;
    } else {
        compteurPetitsPas = 0;
    }
    if (nombrePas >= transport.nombreMaxPas) codeFin = FIN_PAS, fin = true;
    // Set by the weight window when its draw kills the particle.
    if (segment.fin) codeFin = FIN_BLOQUEE, fin = true;
    // A stop request also ends the loop, possibly with codeFin still 0 because no physical end was
    // reached.
    return fin || arret.load(std::memory_order_relaxed);
}

bool CMonteCarlo::BoucleTrace(CCalculPrevu& calcul, CMobile& m, CPileSecondaires& pile,
                              bool primaire, int& codeFin, bool partieDirecte) {
    CCouple segment;
    segment.Initialiser();
    segment.p1 = m.position;
    segment.fin = 0;
    double dernierPas = 0, sommeParcours = 0;
    int compteur = 0;
    bool arrete = false;
    int64_t nombrePas = 0;
    codeFin = 0;
    intersectionValide_ = false;
    rechercheDifferee_ = false;
    // The materials remembered by the track helpers are valid for one track only, so a new one
    // looks them up again.
    OublierMateriauxTrace();
    tGeometrie.OublierBoule();
    // The source's energy table does not change during a track, nor do the settings under which
    // a step may put its search off: none with a run trace (whose listing follows every search),
    // weight windows (applied at the search), the bremsstrahlung replacement (at the search too) or
    // the adjoint method.
    const bool spectreCalcul = !EstMonoEnergie(calcul);
    const bool differable = differerRecherches && !trace && !reglagesImportance.importance &&
                            !transport.approximationBremsstrahlung &&
                            physique.methode == CProcessusPhysiques::kMethodeDirecte;
    CEnregistreurTrajectoires::DebuterTrajectoire(enregistreur, m);
    while (true) {
        if (trace) {
            trace->numeroEtape = nombrePas;
            trace->Evenement(PAS, &calcul, &m);
        }
        CDPoint loin;
        if (etat_.varianteFrontiere) {
            // In this variant, what the boundary search itself creates, such as the copies made by
            // the weight window, goes to a stack that is thrown away. The physics step below still
            // uses the real one.
            CPileSecondaires jetee;
            ChercherFrontiereTrace(calcul, m, segment, loin, jetee);
        } else {
            ChercherFrontiereTrace(calcul, m, segment, loin, pile, differable, dernierPas);
        }
        double longueur = 0, energieApres = 0;
        const double Eavant = m.energieCinetique;
        PasTrace(m, segment, pile, dernierPas, sommeParcours, longueur, energieApres, arrete);
        const bool fin = TesterFinPas(m, segment, arrete, nombrePas, codeFin, compteur);
        // The energy left when a track ends for lack of energy is deposited where it stands. This
        // comes before the scoring, so the volume receives it too. The direct part of the adjoint
        // method leaves it out.
        if (codeFin == FIN_ENERGIE && m.energieCinetique > 0 && !partieDirecte) {
            depotPas_ += m.energieCinetique;
            m.energieCinetique = 0;
        }
        if (bilan_) {
            // depotPas_ is expressed per unit weight, so the balance multiplies it by the weight
            // of the particle.
            bilan_->deposee += depotPas_ * m.poids;
            if (codeFin == FIN_MONDE) bilan_->sortie += m.energieCinetique * m.poids;
            if (primaire) {
                // A primary counts as having interacted only after a discrete event; transport,
                // multiple scattering and the end of continuous ionisation are excluded.
                if (m.processus != PROCESSUS_AUCUN && m.processus != PROCESSUS_TRANSPORT &&
                    m.processus != PROCESSUS_DIFFUSION_MULTIPLE &&
                    m.processus != PROCESSUS_FIN_IONISATION_ELECTRON &&
                    m.processus != PROCESSUS_FIN_IONISATION_HADRON)
                    bilan_->interagi = true;
                (void)Eavant;
            }
        }
        // Scoring follows the end test because it reads depotPas_ once the remaining energy has
        // been added to it.
        ScorerPas(calcul, m, pile, spectreCalcul);
        if (primaire && bilan_)
            bilan_->profondeurMax = std::max(bilan_->profondeurMax, m.position.z);
        // A step that does nothing is normally left out of the count. The direct part counts it,
        // so that nombreMaxPas also bounds a track made of such steps.
        if (partieDirecte && m.processus == PROCESSUS_AUCUN) ++nombrePas;
        if (m.processus != PROCESSUS_AUCUN) {
            ++nombrePas;
            CEnregistreurTrajectoires::EnregistrerPas(enregistreur, m, segment);
            if (trace) trace->EcrireListeEtapes(m, segment, codeFin);
        }
        // The length just travelled is handed to the next step, which needs it for the path in the
        // material and for the remaining interaction lengths.
        dernierPas = longueur;
        segment.p1 = segment.p2;
        // Leaves only here, after the last step has been scored, recorded and traced.
        if (fin) break;
    }
    if (bilan_) bilan_->pasTraces += nombrePas;
    if (primaire && bilan_) {
        bilan_->codeFin = codeFin;
        bilan_->energieFin = m.energieCinetique;
        bilan_->directionFin = m.direction;
        bilan_->positionFin = m.position;
        bilan_->pas = nombrePas;
    }
    // End of the track in the run trace: an alarm line for every end but leaving the world.
    if (trace)
        trace->EcrireFinHistoire(nullptr, primaire ? -1 : -2, primaire ? trace->numeroTir : 1,
                                 codeFin);
    // A recorder that records but cannot keep the track ends the calculation.
    return CEnregistreurTrajectoires::TerminerTrajectoire(enregistreur);
}

bool CMonteCarlo::HistoirePrimaire(CCalculPrevu& calcul, CMobile& m, CPileSecondaires& pile) {
    // Resets the physics and the history level before the first step. The previous history must
    // have been cumulated by then, as its energies are erased here.
    ReinitialiserPhysique();
    RemiseAZeroNiveau(HISTOIRE, &calcul);
    CBilanHistoireMC bilan;
    bilan.energiePrimaire = m.energieCinetique * m.poids;
    // The balance lives on this function's stack and is shared through bilan_ by the loops it
    // calls; the pointer is set back to null before returning, whether the history succeeded or
    // not.
    bilan_ = garderBilans ? &bilan : nullptr;
    int code = 0;
    bool ok = BoucleTrace(calcul, m, pile, true, code);
    if (ok && !pile.empty()) {
        // The variant concerns the primary only: what the boundary searches of the secondaries
        // create goes to the real stack.
        etat_.varianteFrontiere = 0;
        ok = SuivreSecondaires(calcul, pile);
    }
    if (garderBilans) bilans_.push_back(bilan);
    bilan_ = nullptr;
    return ok;
}

bool CMonteCarlo::FinAnticipee(bool limiteTemps, const CChronometre& chrono,
                               const CCalculPrevu& calcul) const {
    // The batch flag ends a calculation even when no time limit applies; otherwise the elapsed
    // time is compared with the time allotted to the calculation.
    if (finLot && finLot->load(std::memory_order_relaxed)) return true;
    return limiteTemps && chrono.GetTempsEcoule() >= calcul.dureeAllouee;
}

bool CMonteCarlo::SimulerCalculMonoEnergie(CCalculPrevu& calcul, bool limiteTemps, bool reprise) {
    CChronometre chrono;
    RemiseAZeroNiveau(reprise ? MONO_REPRISE : MONO, &calcul);
    int64_t N = calcul.nombrePrimaires;
    // Zero or a negative number of primaries falls back to 10 histories.
    if (N <= 0) N = 10;
    etat_.spectre = 0;
    calculComplet_ = true;
    bilans_.clear();
    observateur_->DebutCalculMonoEnergie(calcul);
    int64_t faites = 0;
    for (int64_t i = 0;; ++i) {
        // The observer is called before the stop flag is read, so a stop it asks for takes effect
        // before another history begins.
        observateur_->AvancementMonoEnergie(calcul, i);
        if (arret.load(std::memory_order_relaxed)) break;
        if (trace) {
            trace->numeroTir = i + 1;
            trace->Evenement(HISTOIRE, &calcul, nullptr);
        }
        CMobile m;
        GenererPrimaire(m, calcul);
        // The stack is a member used again for each primary, which keeps its memory from one
        // history to the next; it has to be emptied first.
        CPileSecondaires& pile = pilePrimaire_;
        pile.clear();
        if (!HistoirePrimaire(calcul, m, pile)) return false;
        // The history's energies must be added up now, since the next HistoirePrimaire clears
        // them.
        CumulerNiveau(HISTOIRE, &calcul, etat_.facteurNormalisation);
        // The count continues from earlier calls: after 1000 primaries already cumulated, the
        // first history here passes 1001.
        calcul.CumulerDoses(etat_.primairesCumulees + i + 1, etat_.facteurNormalisation);
        faites = i + 1;
        if (i + 1 >= N) break;
        // Time is checked after a complete history, so at least one is always done before the
        // limit can end the calculation. The planned number is then replaced by the number really
        // shot.
        if (FinAnticipee(limiteTemps, chrono, calcul)) {
            calcul.nombrePrimaires = i + 1;
            calculComplet_ = false;
            break;
        }
    }
    // Closes the stratum with the histories really done, which may be fewer than N after a stop.
    calcul.FermerStrates(faites);
    etat_.primairesCumulees += N;
    // After a stop request the calculation level is not updated, although the fluences below are
    // still added.
    if (!arret.load(std::memory_order_relaxed)) CumulerNiveau(CALCUL, &calcul, 1.0);
    CumulerFluences(&calcul, 1.0);
    observateur_->FinCalculMonoEnergie(calcul);
    return true;
}

bool CMonteCarlo::SimulerCalculSpectre(CCalculPrevu& calcul, bool limiteTemps, bool reprise) {
    CChronometre chrono;
    RemiseAZeroNiveau(reprise ? SPECTRE_REPRISE : SPECTRE, &calcul);
    // A source without groups gives G = 0: no history is shot and the calculation ends with empty
    // sums.
    const int G = std::max(0, calcul.source.poidsGroupes.Dimension());
    int64_t N = calcul.nombrePrimaires;
    if (N <= 0) N = 10;
    etat_.spectre = 1;
    calculComplet_ = true;
    etat_.facteurPoidsSpectre = 1.0;
    bilans_.clear();
    observateur_->DebutCalculSpectre(calcul);
    bool tempsEcoule = false;
    for (int g = 0; g < G && !tempsEcoule && !arret.load(std::memory_order_relaxed); ++g) {
        if (trace) {
            trace->numeroGroupe = g + 1;
            trace->Evenement(GROUPE, &calcul, nullptr);
        }
        RemiseAZeroNiveau(GROUPE, &calcul);
        // The sums start again for each group, because the GROUPE level later takes them over as
        // they stand.
        RemiseAZeroNiveau(MONO, &calcul);
        // Each group gets the same N primaries, and its importance comes from the weight, not from
        // the number shot.
        const double poidsParPrimaire = calcul.source.GetPoidsGroupe(g) / static_cast<double>(N);
        int64_t faites = 0;
        for (int64_t j = 0; j < N; ++j) {
            observateur_->AvancementSpectre(calcul, g, j);
            if (arret.load(std::memory_order_relaxed)) break;
            if (trace) {
                trace->numeroTir = j + 1;
                trace->Evenement(HISTOIRE, &calcul, nullptr);
            }
            CMobile m;
            // With zero energy the particle fails the first end test, so the history is counted
            // but deposits nothing.
            if (!GenererPrimaireSpectre(m, calcul, g, poidsParPrimaire)) m.energieCinetique = 0;
            CPileSecondaires& pile = pilePrimaire_;
            pile.clear();
            // The mark would otherwise still describe the last secondary of the previous history.
            etat_.ligneeBremsstrahlung = 0;
            if (!HistoirePrimaire(calcul, m, pile)) return false;
            CumulerNiveau(HISTOIRE, &calcul, etat_.facteurPoidsSpectre);
            // The groups before this one account for g * N histories: with N = 1000, the first
            // history of the third group passes 2001 plus those of earlier calls.
            calcul.CumulerDoses(etat_.primairesCumulees + g * N + j + 1, etat_.facteurPoidsSpectre);
            faites = j + 1;
            // No time check after the very last history of the last group: the calculation is then
            // complete and must not be marked as cut short.
            if ((j + 1 < N || g + 1 < G) && FinAnticipee(limiteTemps, chrono, calcul)) {
                calcul.nombrePrimaires = j + 1;
                calculComplet_ = false;
                tempsEcoule = true;
                break;
            }
        }
        // Each group is a stratum of its own: its weight differs from the others'.
        calcul.FermerStrates(faites);
        // Sum to group, then group to spectrum: the second call adds what the first has just
        // written, so the order cannot change.
        CumulerNiveau(GROUPE, &calcul, 1.0);
        CumulerNiveau(SPECTRE, &calcul, 1.0);
        CalculerDoses(GROUPE, &calcul);
        // Has to happen before the next group begins, whose reset clears the track lengths this
        // call turns into fluences.
        CumulerFluences(&calcul, 1.0);
    }
    etat_.primairesCumulees += static_cast<int64_t>(G) * N;
    CumulerNiveau(CALCUL, &calcul, 1.0);
    observateur_->FinCalculSpectre(calcul);
    return true;
}

bool CMonteCarlo::SuivreSecondaires(CCalculPrevu& calcul, CPileSecondaires& pile) {
    observateur_->DebutSecondaires(calcul);
    // The depth goes back down on every way out, including the early returns on failure; without
    // this a failed branch would leave the next call using too deep a stack.
    struct Descente {
        size_t& profondeur;
        ~Descente() { --profondeur; }
    } descente{++profondeurSecondaires_};
    while (pilesSecondaires_.size() < profondeurSecondaires_) pilesSecondaires_.emplace_back();
    // Each depth of the cascade has its own stack, reused between histories. This reference is
    // still used after a deeper call has added a level, so the container must keep references
    // valid when it grows at its end.
    CPileSecondaires& propre = pilesSecondaires_[profondeurSecondaires_ - 1];
    for (size_t i = 0; i < pile.size(); ++i) {
        // Skips the entries whose energy was set to zero when the step absorbed them on the spot;
        // the form of the test rejects NaN as well.
        if (!(pile[i].energieCinetique > 0)) continue;
        // Works on a copy: the entry on the stack keeps the state the secondary was born with.
        CMobile m = pile[i];
        propre.clear();
        m.annihile = 0;
        m.processus = PROCESSUS_TRANSPORT;
        m.longueurTrace = 0;
        m.longueurVolume = 0;
        m.dansVolumeSensible = 0;
        m.surFrontiere = 0;
        // The path in the current material starts again, and the new-track mark makes
        // SuivreMateriau treat the first step as an entry even when the material is unchanged.
        etat_.parcoursMateriau = 0;
        etat_.nouvelleTrace = true;
        // The second generation sets the mark and its descendants keep it: the cascade is followed
        // depth first, so no other second-generation particle comes in between.
        if (m.generation == 2)
            etat_.ligneeBremsstrahlung = m.codeOrigine == PROCESSUS_BREMSSTRAHLUNG;
        if (trace) {
            trace->numeroSecondaire = static_cast<int>(i);
            trace->Evenement(611, &calcul, &m);
        }
        ReinitialiserPhysiqueSecondaire();
        // Entry flags left by another track would make this one look as if it had already entered
        // the volume.
        RemiseAZeroNiveau(TRACE, &calcul);
        observateur_->AvancementSecondaires(calcul, static_cast<int>(i), m);
        int code = 0;
        if (!BoucleTrace(calcul, m, propre, false, code)) return false;
        // The descendants of this particle are followed to the end before the next entry of the
        // stack, so propre can be emptied and used again for that one.
        if (!propre.empty() && !SuivreSecondaires(calcul, propre)) return false;
    }
    observateur_->FinSecondaires(calcul);
    return true;
}

double CMonteCarlo::SimulerPartieDirecte(CCalculPrevu& calcul, int& codeFin) {
    codeFin = 0;
    if (!liens.listeMateriaux || !liens.racine) return 0;
    // The result is not tested here: the materials and the tree, the only things it requires, have
    // just been checked.
    PreparerTireRayon();
    if (!CalculerSphereMonde()) return 0;
    if (calcul.volumesSensibles.GetNombre() == 0) return 0;
    const int variante = etat_.varianteFrontiere;
    // The variant is saved, set to 1 for the whole direct part, secondaries included, and restored
    // afterwards. Copies made by the weight window are thus dropped.
    etat_.varianteFrontiere = 1;
    CMobile m;
    GenererPrimaire(m, calcul);
    CPileSecondaires pile;
    ReinitialiserPhysique();
    RemiseAZeroNiveau(DIRECT_ADJOINT, &calcul);
    // The last argument marks the direct part, where the energy left at the end of a track is not
    // deposited and idle steps are counted.
    bool ok = BoucleTrace(calcul, m, pile, true, codeFin, true);
    if (ok && !pile.empty()) ok = SuivreSecondaires(calcul, pile);
    etat_.varianteFrontiere = variante;
    // Only the first volume of the table gives the answer, weighted by the source factor drawn
    // with the primary.
    const CTraitementResultats& r = calcul.volumesSensibles.GetVolume(0).resultats;
    return (r.energieHistoirePrimaires + r.energieHistoireSecondaires) * etat_.facteurNormalisation;
}

// ---------------------------------------------------------------------------------------------
// Step

CComposant* CMonteCarlo::ElementDe(CComposant* c) {
    // Climbs one level at most: an element or its direct child gives the element, anything deeper
    // gives null.
    if (!c) return nullptr;
    if (c->type == CComposant::Element) return c;
    return c->parent && c->parent->type == CComposant::Element ? c->parent : nullptr;
}

inline __attribute__((always_inline)) int CMonteCarlo::IndiceVolume(const CCalculPrevu& calcul,
                                                                    const CComposant* e) {
    // The element carries the index of its volume, which avoids a search at each step. The index
    // is checked against this calculation's table, since it may not fit; -1 means no sensitive
    // volume.
    return e && calcul.volumesSensibles.IndiceValide(e->indexVolumeSensible)
               ? e->indexVolumeSensible
               : -1;
}

inline __attribute__((always_inline)) CVolumeSensible* CMonteCarlo::VolumeDe(CCalculPrevu& calcul,
                                                                             CComposant* c,
                                                                             int* indice) {
    const int i = IndiceVolume(calcul, ElementDe(c));
    if (i < 0) return nullptr;
    if (indice) *indice = i;
    return &calcul.volumesSensibles.GetVolume(i);
}

void CMonteCarlo::AppliquerFenetrePoids(CComposant* element, CMobile& m, CCouple& segment,
                                        CPileSecondaires& pile) {
    if (!element || element->poidsImportance.empty()) return;
    const size_t k = static_cast<size_t>(std::max(0, reglagesImportance.indiceImportance));
    // The position is brought into the list from both sides: a negative setting takes the first
    // weight, and setting 5 with three weights takes the last.
    const double B = element->poidsImportance[std::min(k, element->poidsImportance.size() - 1)];
    const double w = m.poids;
    if (!(B > 0)) return;
    if (w < B) {
        // Russian roulette that keeps the mean weight. With B = 1 and w = 0.5 the particle
        // survives once in five with weight 2.5, which averages to 0.5; otherwise it gets weight 0
        // and the segment is marked as its end.
        if (TirageUniforme() < w / (2.5 * B)) {
            m.poids = 2.5 * B;
        } else {
            m.poids = 0;
            segment.fin = 1;
        }
    } else if (w > 5 * B && w / (5 * B) < 100) {
        // Splits a heavy particle into 2n + 1 equal ones. With B = 1 and w = 12 the ratio is 2.4,
        // so n = 2 and five particles of weight 2.4 share the 12: the current one and four copies.
        // A ratio of 100 or more is left alone, which bounds the number of copies.
        const int n = static_cast<int>(w / (5 * B));
        m.poids = w / (2 * n + 1);
        // The weight was divided before this loop, so each copy carries the reduced one.
        for (int i = 0; i < 2 * n; ++i) pile.push_back(m);
    }
}

inline __attribute__((always_inline)) CMateriau* CMonteCarlo::MateriauTrace(CComposant* c,
                                                                            int& indice) {
    // Successive steps often stay in one component, so the last answer is kept. A null component
    // is never remembered and always goes through the lookup.
    if (c && c == composantTrace_) {
        indice = indiceComposantTrace_;
        return materiauComposantTrace_;
    }
    CMateriau* mat = MateriauComposant(c, &indice);
    if (c) {
        composantTrace_ = c;
        materiauComposantTrace_ = mat;
        indiceComposantTrace_ = indice;
    }
    return mat;
}

CMateriau* CMonteCarlo::MateriauMondeTrace(int& indice) {
    // The separate flag lets a world without material be remembered too; testing the pointer would
    // repeat the search at each step.
    if (!mondeTrace_) {
        materiauMondeTrace_ = MateriauMonde(&indiceMondeTrace_);
        mondeTrace_ = true;
    }
    indice = indiceMondeTrace_;
    return materiauMondeTrace_;
}

void CMonteCarlo::OublierMateriauxTrace() {
    // Forgetting the key is enough: the material stored beside it is not read again until a new
    // lookup has replaced it.
    composantTrace_ = nullptr;
    mondeTrace_ = false;
}

void CMonteCarlo::ChercherFrontiere(CCalculPrevu& calcul, CMobile& m, CCouple& segment,
                                    CDPoint& loin, CPileSecondaires& pile) {
    // A call from outside the track loop may follow a change of model, so it starts without
    // remembered materials. It also passes no permission to put the search off.
    OublierMateriauxTrace();
    ChercherFrontiereTrace(calcul, m, segment, loin, pile);
}

inline __attribute__((always_inline)) bool CMonteCarlo::RechercherFrontiere(const CDPoint& depart,
                                                                            const CDPoint& loin) {
    rechercheDifferee_ = false;
    // The hit is written straight into derniereIntersection_, where later steps read it back, so a
    // failed search can leave it unusable and the caller has to record the result in
    // intersectionValide_.
    if (!liens.grille || !liens.grille->ChercherIntersection(depart, loin, derniereIntersection_) ||
        !derniereIntersection_.composant)
        return false;
    indiceIntersection_ = liens.grille->indiceResultat;
    // A grid built on another root may hold components outside this engine's tree. Climbing the
    // parents checks that the hit belongs here; one that does not counts as no hit.
    if (liens.grille->racine != liens.racine) {
        const CComposant* c = derniereIntersection_.composant;
        while (c && c != liens.racine) c = c->parent;
        return c != nullptr;
    }
    return true;
}

inline __attribute__((always_inline)) double CMonteCarlo::DistanceDifferable(
    const CMobile& m, double dernierPas) const {
    // Returns the distance known to be free of surfaces, or 0 when the search has to be made now.
    // Putting it off requires a charged particle well inside an isolated element of real matter,
    // with a last hit that left that element, so that the same hit can stand in for the new one.
    const int code = CodePDG(m);
    if ((code != 11 && code != -11 && !CProcessusPhysiques::EstHadron(code)) ||
        !intersectionValide_ || m.surFrontiere || m.adjoint ||
        derniereIntersection_.cote != CIntersection::Sortie || m.indiceMateriau <= 0 ||
        !m.materiau || !(m.materiau->densite > kDensiteVide) || !(m.energieCinetique > 1e-15) ||
        !liens.grille->EstIsole(indiceIntersection_))
        return 0.0;
    // The scattering of electrons and positrons moves the ball along their tracks; a hadron's
    // scattering looks for no surface, and the ball is moved here.
    const double libre = code == 11 || code == -11
                             ? tGeometrie.DistanceLibre(liens.grille, m.position)
                             : tGeometrie.DistanceLibrePour(liens.grille, m.position, dernierPas);
    // A distance as small as the grid's nearness tolerance is worth nothing, so the search is made
    // at once.
    return libre > CGrid::kProche ? libre : 0.0;
}

inline __attribute__((always_inline)) void CMonteCarlo::ChercherFrontiereTrace(
    CCalculPrevu& calcul, CMobile& m, CCouple& segment, CDPoint& loin, CPileSecondaires& pile,
    bool differable, double dernierPas) {
    loin = Loin(m.position, m.direction);
    // Starts the deposit of a new step. The search itself may add to it when an electron is
    // replaced by a photon, so it cannot be cleared any later.
    depotPas_ = 0;
    // A deferred search left by an earlier step would refer to a segment and a stack that may no
    // longer be the right ones.
    m.frontiereDifferee = nullptr;
    if (m.surFrontiere) {
        int indice = -1;
        // Standing on a surface, the particle takes the material of the side it goes to: the
        // component's when it enters, the world's when it leaves.
        CMateriau* mat = m.codeFrontiere == CIntersection::Entree
                             ? MateriauTrace(m.composant, indice)
                             : MateriauMondeTrace(indice);
        m.materiau = mat;
        m.indiceMateriau = indice;
    }
    m.processusPrecedent = m.processus;
    bool touche = false;
    double libre = 0;
    // A step that did nothing has not moved the particle, so the last hit still holds and the grid
    // is not asked again.
    if (m.processus != PROCESSUS_AUCUN) {
        libre = differable ? DistanceDifferable(m, dernierPas) : 0.0;
        if (libre > 0) {
            // The search would meet the last hit's element, leaving: its hit stands for it until
            // the step needs the distance.
            touche = true;
            rechercheDifferee_ = true;
            // The start and direction are kept because a later step that reuses this hit must
            // search along the line of today, not along a newer direction.
            departDiffere_ = m.position;
            directionDifferee_ = m.direction;
        } else {
            touche = RechercherFrontiere(m.position, loin);
        }
        intersectionValide_ = touche;
        // Resoudre uses this direction, as the scattering may have changed the current one by the
        // time the distance is needed.
        m.directionRecherche = m.direction;
    } else if (intersectionValide_) {
        // The step reuses the last search's hit; one put off is made now, as it would have been.
        if (rechercheDifferee_) {
            intersectionValide_ = touche =
                RechercherFrontiere(departDiffere_, Loin(departDiffere_, directionDifferee_));
        } else {
            touche = true;
        }
    }
    AppliquerFrontiere(calcul, m, segment, pile, loin, touche, libre);
    if (libre > 0) {
        // These are addresses of the caller's objects and hold for this step only; PasTrace
        // removes the link from the particle once the step length is settled.
        frontiereDifferee_.calcul = &calcul;
        frontiereDifferee_.segment = &segment;
        frontiereDifferee_.pile = &pile;
        m.frontiereDifferee = &frontiereDifferee_;
    }
}

void CMonteCarlo::FrontiereDifferee::Resoudre(CMobile& m) {
    CMonteCarlo& mc = *moteur;
    // The link is cut first so that the search is made only once in the step.
    m.frontiereDifferee = nullptr;
    const CDPoint loin = Loin(m.position, m.directionRecherche);
    mc.intersectionValide_ = mc.RechercherFrontiere(m.position, loin);
    // The zero says that the search is done: the real distance to the boundary then replaces the
    // free distance in both the particle and the segment.
    mc.AppliquerFrontiere(*calcul, m, *segment, *pile, loin, mc.intersectionValide_, 0.0);
}

inline __attribute__((always_inline)) void CMonteCarlo::AppliquerFrontiere(
    CCalculPrevu& calcul, CMobile& m, CCouple& segment, CPileSecondaires& pile, const CDPoint& loin,
    bool touche, double libre) {
    // The far point is the default end, kept when nothing is met; the end test then sees the
    // particle leave the world.
    m.pointFrontiere = loin;
    segment.p2 = loin;
    // The search writes its hit where the steps without a search read it back (a search that
    // finds one writes it whole; the hit of a search that finds none is not read).
    const CIntersection& inter = derniereIntersection_;
    CComposant* composant = touche ? inter.composant : nullptr;
    // The hit on an element is passed on to its main child, whose material the step will use;
    // ElementDe finds the element again from that child.
    if (touche && composant->type == CComposant::Element && composant->indexEnfantPrincipal >= 0) {
        CComposant* enfant = composant->GetEnfant(composant->indexEnfantPrincipal);
        if (enfant) composant = enfant;
    }
    const int code = touche ? inter.cote : 0;
    if (touche && (code == CIntersection::Sortie || code == CIntersection::Entree)) {
        CComposant* element = ElementDe(composant);
        if (CVolumeSensible* v = VolumeDe(calcul, composant)) {
            // The energy is noted before the step loses some of it. ScorerVolumeElement then uses
            // this value as the entry energy and does not rebuild it from the deposit.
            m.dansVolumeSensible = 1;
            v->energieEnregistree = true;
            v->energieEntree = m.energieCinetique;
        }
        // A leaving hit means that the particle is inside the element, the place where its weight
        // window applies. With the bremsstrahlung replacement on, only photons are concerned.
        if (code == CIntersection::Sortie && reglagesImportance.importance &&
            (CodePDG(m) == 22 || !transport.approximationBremsstrahlung))
            AppliquerFenetrePoids(element, m, segment, pile);
    }
    if (touche) {
        m.composant = composant;
        m.pointFrontiere = inter.point;
        m.codeFrontiere = code;
        m.normaleFrontiere = inter.normale;
        m.directionFrontiere = m.direction;
        m.faceFrontiere = inter.surface;
        segment.p2 = inter.point;
        // A surface met from inside gives the material being crossed. On an entering hit the
        // particle is still outside, so its present material stays.
        if (code == CIntersection::Sortie) {
            int indice = -1;
            m.materiau = MateriauTrace(composant, indice);
            m.indiceMateriau = indice;
        }
    } else {
        int indice = -1;
        // With nothing ahead the particle can only be in the world material, and code 0 says that
        // no boundary is waiting.
        m.materiau = MateriauMondeTrace(indice);
        m.indiceMateriau = indice;
        m.codeFrontiere = 0;
    }
    segment.materiau = m.materiau;
    // A search put off leaves only the distance known free.
    if (libre > 0) m.distanceFrontiere = segment.longueur = libre;
    else m.distanceFrontiere = segment.CalculerLongueur();
    // Only secondary electrons in real matter are replaced: a primary electron is followed
    // normally, and in a void there is nothing to radiate in.
    if (transport.approximationBremsstrahlung && CodePDG(m) == 11 && m.generation > 1 &&
        m.materiau && m.materiau->densite > kDensiteVide) {
        // The electron ends here (at its next end test): its energy stays, but for one photon.
        CMobile photon = m;
        double depot = 0;
        if (TirerPhotonFreinage(photon, depot)) {
            pile.push_back(photon);
            depotPas_ = depot;
            // The process code must differ from PROCESSUS_AUCUN even though the electron stops
            // here, or the scoring would ignore its deposit.
            m.processus = PROCESSUS_BREMSSTRAHLUNG;
        } else {
            // Without a photon the electron leaves all its energy on the spot.
            depotPas_ = m.energieCinetique;
            m.processus = PROCESSUS_TRANSPORT;
        }
        m.energieCinetique = 0;
    }
}

bool CMonteCarlo::TirerPhotonFreinage(CMobile& m, double& depot) {
    const CTableFreinageMateriau* t = physique.freinage.Materiau(m.indiceMateriau);
    if (!t || !liens.tableParticules) return false;
    const double E = m.energieCinetique;
    const std::vector<double>& g = t->grille;
    // Energies beyond the ends of the grid use its first or last interval, and the clamp on f
    // keeps them at the end value instead of extrapolating.
    const int k = ChercherIntervalle(g, E);
    const double f = std::clamp((E - g[k - 1]) / (g[k] - g[k - 1]), 0.0, 1.0);
    // The same random number is used in the two tables around E, then the two energies are
    // interpolated: with 0.2 and 0.4 and E halfway, the photon gets 0.3. Separate draws would mix
    // unrelated parts of the two spectra.
    const double u = TirageUniforme();
    const double A = CTablesFreinage::Inverser(t->cumulees[k - 1], u);
    const double B = CTablesFreinage::Inverser(t->cumulees[k], u);
    double photon = A + f * (B - A);
    const double L =
        t->normalisations[k - 1] + f * (t->normalisations[k] - t->normalisations[k - 1]);
    const double Y = t->rendement.Y(E, CDataSet::INTERPOLATION_LINEAIRE);
    // The particle has not been changed yet, so on false the caller can simply deposit the
    // electron's energy. The last two tests also keep the division below away from zero.
    if (!(photon > CTablesFreinage::kEnergiePhotonMin) || !(L > 0) || !(Y > 0)) return false;
    photon = std::min(photon, E);
    const double rapport = Y * E / L;  // photon weight / electron weight
    const double w = m.poids;
    m.particule = &liens.tableParticules->photon;
    m.energieCinetique = m.energieInitiale = photon;
    m.codeOrigine = m.processus = PROCESSUS_BREMSSTRAHLUNG;
    m.generation += 1;
    m.energieDeposee = 0;
    m.annihile = 0;
    m.poids = rapport * w;
    // Balances the energy with the photon's weight taken into account. For E = 2, a ratio of 0.4
    // and a photon of 0.5, the photon carries 0.2 per electron and 1.8 is deposited.
    depot = E - rapport * photon;
    return true;
}

void CMonteCarlo::SuivreMateriau(const CCouple& segment, CMobile& m) {
    if (segment.materiau == etat_.materiauCourant && !etat_.nouvelleTrace) {
        // An idle step is not counted, so the next real step after an entry still counts as the
        // first one in the material.
        if (m.processusPrecedent != PROCESSUS_AUCUN) {
            ++etat_.nombrePasMateriau;
            etat_.premierPasDansMateriau = false;
        }
    } else {
        // The path is cleared on a change of material only; for a new track SuivreSecondaires has
        // already done it.
        if (segment.materiau != etat_.materiauCourant && !etat_.nouvelleTrace)
            etat_.parcoursMateriau = 0;
        etat_.premierPasDansMateriau = true;
        etat_.nombrePasMateriau = 1;
        etat_.materiauCourant = segment.materiau;
        etat_.nouvelleTrace = false;
    }
    // The physics sees the state of this step and not of the previous one because these two lines
    // run before it proposes a length.
    physique.premierPasDansVolume = etat_.premierPasDansMateriau;
    physique.nombrePasVolume = etat_.nombrePasMateriau;
}

void CMonteCarlo::Pas(CMobile& m, CCouple& segment, CPileSecondaires& pile, double& dernierPas,
                      double& sommeParcours, double& longueurPas, double& energieApres,
                      bool& arrete) {
    // A step asked from outside the track loop keeps no free ball from an earlier track: the grid
    // may have been built again since.
    tGeometrie.OublierBoule();
    PasTrace(m, segment, pile, dernierPas, sommeParcours, longueurPas, energieApres, arrete);
}

inline __attribute__((always_inline)) void CMonteCarlo::PasTrace(
    CMobile& m, CCouple& segment, CPileSecondaires& pile, double& dernierPas, double& sommeParcours,
    double& longueurPas, double& energieApres, bool& arrete) {
    double d = segment.longueur;
    const double Eavant = m.energieCinetique;
    // dernierPas still holds the length of the previous step, which is added only if that step did
    // something.
    if (m.processusPrecedent != PROCESSUS_AUCUN) etat_.parcoursMateriau += dernierPas;
    SuivreMateriau(segment, m);
    if (etat_.premierPasDansMateriau || dernierPas == 0) {
        // New interaction lengths are drawn on entering a material or after a step of zero length.
        // dernierPas is cleared with them, otherwise the previous path would be subtracted from
        // the fresh lengths.
        physique.ReinitialiserLongueursInteraction(CodePDG(m));
        dernierPas = 0;
    }
    m.longueurTrace = etat_.parcoursMateriau;
    sommeParcours = etat_.parcoursMateriau;
    const bool vide = !segment.materiau || segment.materiau->densite < kDensiteVide;
    double pas = 0;
    if (vide) {
        // In a void the particle goes straight to the boundary, or to the far point when there is
        // none, without any physics; the end test then notices a particle that has left the world.
        m.processus = PROCESSUS_TRANSPORT;
        m.position = m.pointFrontiere;
        m.surFrontiere = 1;
        pas = d;
        physique.longueurVraie = d;
    } else if (m.energieCinetique > 1e-15) {
        m.processus = PROCESSUS_TRANSPORT;
        // The distance to the boundary is the longest step possible, and the processes can only
        // shorten it.
        pas = d;
        if (m.indiceMateriau > 0) {
            physique.ProposerPas(m, dernierPas, pas);
            etat_.nombrePasMateriau = physique.nombrePasVolume;
        }
        // The proposals of the sets that put a search off ask for it before they reach the free
        // distance; a step that still reaches it is cut at the boundary the search finds.
        if (m.frontiereDifferee && !(pas < d)) m.frontiereDifferee->Resoudre(m);
        m.frontiereDifferee = nullptr;
        // Read again because a search made in between has replaced the free distance by the true
        // one.
        d = segment.longueur;
        pas = std::min(pas, d);
        // The flag is cleared for the physics, which sets it when a surface is reached, and
        // restored if the step turns out to be empty, since the particle is then still on its
        // surface.
        const unsigned char surFrontiere = m.surFrontiere;
        m.surFrontiere = 0;
        if (!AppliquerPhysiquePas(m, pas, pile, arrete) && pas == 0) {
            if (bilan_) ++bilan_->pasVides;
            // An empty step ends where it began, and its zero length makes the next step draw new
            // interaction lengths.
            segment.longueur = 0;
            segment.energieApres = m.energieCinetique;
            segment.processus = m.processus;
            segment.p2 = segment.p1;
            m.surFrontiere = surFrontiere;
            longueurPas = 0;
            energieApres = m.energieCinetique;
            return;
        }
    } else if (!(depotPas_ != 0)) {
        // An electron the bremsstrahlung replacement ended keeps its code: its deposit is scored.
        m.processus = PROCESSUS_AUCUN;
    }
    segment.processus = m.processus;
    segment.energieApres = m.energieCinetique;
    segment.energiePerdue = Eavant - m.energieCinetique;
    segment.p2 = m.position;
    const int code = CodePDG(m);
    // The path of an electron or positron winds through the material, so its true length is used;
    // other particles are given the straight step.
    segment.longueur = (!vide && (code == 11 || code == -11)) ? physique.longueurVraie : pas;
    segment.longueurParcours = segment.longueur;
    longueurPas = segment.longueur;
    energieApres = m.energieCinetique;
    // This length feeds the fluence histograms, so it is set only inside a sensitive volume filled
    // with matter.
    if (m.dansVolumeSensible && !vide) m.longueurVolume = segment.longueur;
}

bool CMonteCarlo::AppliquerPhysique(CMobile& m, double& pas, CPileSecondaires& pile, bool& arrete) {
    return AppliquerPhysiquePas(m, pas, pile, arrete);
}

inline __attribute__((always_inline)) bool CMonteCarlo::AppliquerPhysiquePas(CMobile& m,
                                                                             double& pas,
                                                                             CPileSecondaires& pile,
                                                                             bool& arrete) {
    // Below this length a move would be lost in roundings, so the step is declared idle.
    if (pas < 1e-9) {
        m.processus = PROCESSUS_AUCUN;
        return false;
    }
    // Must precede the energy loss, whose scattering looks for surfaces through this object and
    // would otherwise see the grid or the hit of another step.
    tGeometrie.Utiliser(liens.grille, true);
    double perte = 0;
    if (!physique.PerteContinueDEnergie(&tGeometrie, m, pas, perte)) {
        m.processus = PROCESSUS_AUCUN;
        return false;
    }
    if (tGeometrie.touche && m.surFrontiere) {
        // The scattered chord met a boundary: it is the one crossed at the end of the step (the
        // physics made its component, an element's main child, the current one).
        m.codeFrontiere = tGeometrie.derniere.cote;
        m.normaleFrontiere = tGeometrie.derniere.normale;
        m.faceFrontiere = tGeometrie.derniere.surface;
        // The straight search's hit does not describe the surface now reached, so the next step
        // may not rely on it to put its own search off.
        intersectionValide_ = false;
    }
    double E = m.energieCinetique - perte;
    // A particle that falls under the end energy deposits everything it had, not just the
    // continuous loss, and is marked as stopped.
    if (E < kEnergieMin) {
        perte = m.energieCinetique;
        E = 0;
        arrete = true;
    }
    m.energieCinetique = E;
    depotPas_ += perte;
    double Enouvelle = E;
    Vecteur dNouvelle = m.direction;
    // Remembers the height of the stack, so that what follows touches only the secondaries born in
    // this step.
    const size_t avant = pile.size();
    CDPoint fin = m.position;
    const int processus = m.processus;
    const int code = CodePDG(m);
    const bool interaction =
        (processus >= PROCESSUS_IONISATION_ELECTRON &&
         processus <= PROCESSUS_FIN_IONISATION_ELECTRON) ||
        (processus >= PROCESSUS_COMPTON && processus <= PROCESSUS_MATERIALISATION) ||
        processus == PROCESSUS_IONISATION_HADRON || processus == PROCESSUS_FIN_IONISATION_HADRON ||
        processus == PROCESSUS_ANNIHILATION;
    if (processus == PROCESSUS_TRANSPORT) {
        physique.Transporter(m, pas, fin);
        // A pure transport step goes all the way to the boundary, so the particle now stands on a
        // surface and the next search picks the material beyond it.
        m.surFrontiere = 1;
    } else if (interaction) {
        // The models hand back weighted deposits; the step deposit is per unit weight.
        const double w = m.poids > 0 ? m.poids : 1.0;
        // A particle that the continuous loss has stopped no longer interacts.
        if (E > 0) {
            // Cleared before and after the call, because the field serves only to bring back the
            // deposit of this interaction; an old value would be counted twice.
            m.energieDeposee = 0;
            const bool annihileAvant = m.annihile;
            physique.Interagir(m, Enouvelle, dNouvelle, pile);
            depotPas_ += m.energieDeposee / w;
            m.energieDeposee = 0;
            if (bilan_) {
                // A photon that vanishes and leaves a positron has turned energy into the rest
                // mass of a pair, which the balance records as taken.
                if (code == 22 && processus == PROCESSUS_MATERIALISATION && Enouvelle == 0)
                    for (size_t i = avant; i < pile.size(); ++i)
                        if (CodePDG(pile[i]) == -11) bilan_->reposPrise += 2 * kMc2 * m.poids;
                if (code == -11 && m.annihile && !annihileAvant)
                    bilan_->reposLiberee += 2 * kMc2 * m.poids;
            }
        }
        // The count is fixed before the loop: the annihilation below pushes photons on the same
        // stack, and these must not go through the threshold test.
        const size_t n = pile.size();
        for (size_t i = avant; i < n; ++i) {
            CMobile& s = pile[i];
            if (!(s.energieCinetique > 0) ||
                s.energieCinetique >= SeuilProduction(CodePDG(s), m.indiceMateriau))
                continue;
            // A secondary under its production threshold is absorbed here. Its weight is divided
            // by that of the particle because the step deposit is per unit weight. The entry stays
            // on the stack with zero energy and SuivreSecondaires skips it.
            depotPas_ += s.energieCinetique * s.poids / w;
            s.energieCinetique = 0;
            if (CodePDG(s) == -11 && liens.tableParticules) {
                // A positron left here still annihilates (the stack may move: work on a copy).
                const CMobile positron = s;
                VProcessusSansPerte::AnnihilerAuRepos(positron, &liens.tableParticules->photon,
                                                      PROCESSUS_ANNIHILATION, pile);
                if (bilan_) bilan_->reposLiberee += 2 * kMc2 * positron.poids;
            }
        }
        // The move is made with the direction held before the interaction; the new one is applied
        // further down, so the particle turns at the end of the step.
        physique.Transporter(m, pas, fin);
    } else if (processus == PROCESSUS_DIFFUSION_MULTIPLE) {
        physique.Transporter(m, pas, fin);
    }
    if (Distance(m.position, fin) >= 1e-9) m.position = fin;
    if (pile.size() > avant) {
        // Secondaries born outside the world are removed and their energy is booked as lost; the
        // others are placed at the point where the step ends.
        if (!DansMonde(fin)) {
            for (size_t i = avant; i < pile.size(); ++i)
                if (bilan_) bilan_->perdueHorsMonde += pile[i].energieCinetique * pile[i].poids;
            pile.resize(avant);
        } else {
            for (size_t i = avant; i < pile.size(); ++i) pile[i].position = fin;
        }
    }
    // Changes under 1e-6 on all three components are taken as roundings and leave the direction
    // untouched.
    if (std::fabs(dNouvelle.x - m.direction.x) >= 1e-6 ||
        std::fabs(dNouvelle.y - m.direction.y) >= 1e-6 ||
        std::fabs(dNouvelle.z - m.direction.z) >= 1e-6)
        m.direction = dNouvelle;
    double depotFin = 0;
    if (Enouvelle >= kEnergieMin) {
        // TraiterFinEnergie above the end energy.
        if (std::fabs(Enouvelle - m.energieCinetique) >= 1e-9) {
            m.energieCinetique = Enouvelle;
            depotPas_ += depotFin;
        }
    } else if (TraiterFinEnergie(m, Enouvelle, depotFin, pile, arrete)) {
        m.energieCinetique = Enouvelle;
        depotPas_ += depotFin;
    }
    return true;
}

bool CMonteCarlo::TraiterFinEnergie(CMobile& m, double& energie, double& depot,
                                    CPileSecondaires& pile, bool& arrete) {
    // Handles a particle whose new energy is under the end energy: the rest is deposited, the
    // track is stopped and a positron annihilates. True tells the caller to take over the energy
    // and the deposit.
    depot = 0;
    if (energie >= kEnergieMin) return std::fabs(energie - m.energieCinetique) >= 1e-9;
    depot = energie;
    energie = 0;
    arrete = true;
    // The flag prevents a second annihilation of a positron that already vanished in flight during
    // this step.
    if (CodePDG(m) == -11 && !m.annihile && liens.tableParticules) {
        m.annihile = 1;
        VProcessusSansPerte::AnnihilerAuRepos(m, &liens.tableParticules->photon,
                                              PROCESSUS_ANNIHILATION, pile);
        if (bilan_) bilan_->reposLiberee += 2 * kMc2 * m.poids;
        if (!DansMonde(m.position)) {
            if (bilan_) bilan_->perdueHorsMonde += 2 * kMc2 * m.poids;
            // Takes back the two photons just pushed, since the annihilation happened outside the
            // world, and the balance counts their energy as lost.
            pile.resize(pile.size() - 2);
        }
    }
    return true;
}

int CMonteCarlo::ChercherIntervalle(const std::vector<double>& grille, double v) {
    // Returns the upper index k of the interval, between 1 and n - 1, so that callers can read k -
    // 1 and k. In the grid 1, 2, 5 the value 2 gives 2, 0.5 gives 1 and 5 gives 2: a value on a
    // node belongs to the interval above it, except the last.
    const int n = static_cast<int>(grille.size());
    if (n < 2 || v < grille[0]) return 1;
    if (v >= grille[n - 1]) return n - 1;
    const auto it = std::upper_bound(grille.begin(), grille.end(), v);
    return std::max(1, static_cast<int>(it - grille.begin()));
}

// ---------------------------------------------------------------------------------------------
// Scoring

inline __attribute__((always_inline)) void CMonteCarlo::ScorerHistogrammesPas(CVolumeSensible& v,
                                                                              CMobile& m) {
    // Track lengths in a void are not scored.
    if (!etat_.materiauCourant || etat_.materiauCourant->densite <= kDensiteVide) return;
    CTraitementResultats& r = v.resultats;
    // Track length per unit volume, converted from mm to cm: 5 mm in a volume of 1000 mm3 gives
    // 0.5 cm over 1 cm3, that is 0.5 per cm2. A volume of unknown size gives 0 instead of a
    // division by zero.
    const double b = v.volume > 0 ? (m.longueurVolume * 0.1) / (v.volume * 0.001) : 0.0;
    const bool primaire = m.generation == 1;
    // The entry angle is taken once, on the first step of a primary in the material, against the
    // normal of the last boundary noted.
    if (primaire && etat_.premierPasDansMateriau) {
        const Vecteur& u = m.direction;
        const Vecteur& n = m.normaleFrontiere;
        const double cosinus = u.x * n.x + u.y * n.y + u.z * n.z;
        // Points from the particle's start to the centre of coordinates. The weight is half the
        // cosine between it and the initial direction, without its sign; a start at the centre
        // itself keeps 0.5.
        Vecteur versOrigine(-m.origine.x, -m.origine.y, -m.origine.z);
        const double norme = versOrigine.Norme();
        double poidsAngle = 0.5;
        if (norme > 0) {
            const Vecteur& s = m.directionInitiale;
            poidsAngle =
                0.5 * std::fabs((s.x * versOrigine.x + s.y * versOrigine.y + s.z * versOrigine.z) /
                                norme);
        }
        r.hAngles.CumulerData(cosinus, poidsAngle);
    }
    // The source factor depends on the kind of calculation, so etat_.spectre must be up to date
    // before this function is called.
    const double c = etat_.spectre ? etat_.facteurPoidsSpectre : etat_.facteurNormalisation;
    const int code = CodePDG(m);
    // The track lengths of this level; CumulerFluences turns them into the run's fluences.
    if (code == 11) r.hTraverseeElectrons.CumulerData(v.energieEntree, m.poids * c * b);
    else if (code == 22) r.hTraverseePhotons.CumulerData(v.energieEntree, m.poids * c * b);
    if ((code == 11 || code == 22) && r.canauxUtilisateur)
        r.hTraverseeUtilisateur.CumulerData(v.energieEntree, m.poids * c * b);
    if (primaire) {
        // Primaries are counted as 1 without weight.
        r.hEntreePrimaires.CumulerData(v.energieEntree, 1.0);
        r.hEntree.CumulerData(v.energieEntree, 1.0);
    } else {
        // The whole deposit of the step is credited to bremsstrahlung when the secondary descends
        // from such a photon, and nothing otherwise.
        r.energieBremsEtape = etat_.ligneeBremsstrahlung ? depotPas_ : 0.0;
        if (etat_.premierPasDansMateriau) r.AjouterSpectre(v.energieEntree, m.codeOrigine, c);
    }
}

inline __attribute__((always_inline)) bool CMonteCarlo::ScorerVolumeElement(CVolumeSensible& v,
                                                                            CComposant* e,
                                                                            CMobile& m) {
    // Inside a volume the next surface is one the particle leaves. Any other code means that it is
    // still outside, so the deposit does not belong to this volume.
    if (m.codeFrontiere != CIntersection::Sortie) return false;
    if (!e || !v.noeud || e != ElementDe(v.noeud)) return false;
    CTraitementResultats& r = v.resultats;
    if (m.generation == 1) r.energieEtapePrimaires = depotPas_;
    else r.energieEtapeSecondaires = depotPas_;
    // When no entry energy was noted by the search, the energy before the step is rebuilt from
    // what is left plus what was deposited.
    if (!v.energieEnregistree) v.energieEntree = m.energieCinetique + depotPas_;
    ScorerHistogrammesPas(v, m);
    v.atteint[m.generation == 1 ? 0 : 2] = true;
    // The entry marks are used up here and set again by the next boundary search, so each step is
    // scored with its own entry energy.
    v.energieEnregistree = false;
    m.dansVolumeSensible = 0;
    m.longueurVolume = 0;
    return true;
}

bool CMonteCarlo::Scorer(CCalculPrevu& calcul, CMobile& m, CPileSecondaires& pile) {
    return ScorerPas(calcul, m, pile, !EstMonoEnergie(calcul));
}

// The step's scoring in one piece (the public ScorerVolume and ScorerHistogrammes are its parts).
inline __attribute__((always_inline)) bool CMonteCarlo::ScorerPas(CCalculPrevu& calcul, CMobile& m,
                                                                  CPileSecondaires&,
                                                                  bool spectreCalcul) {
    // False is reserved for idle steps; a step that concerns no sensitive volume is still a
    // success.
    if (m.processus == PROCESSUS_AUCUN) return false;
    CComposant* e = ElementDe(m.composant);
    const int indice = IndiceVolume(calcul, e);
    if (indice < 0) return true;
    CVolumeSensible& v = calcul.volumesSensibles.GetVolume(indice);
    if (v.type != CVolumeSensible::ELEMENT) return true;
    // Set before the histograms, which choose their source factor from it.
    etat_.spectre = spectreCalcul;
    v.atteint[0] = v.atteint[2] = false;
    CTraitementResultats& r = v.resultats;
    // Clears the step values of this one volume, which spares a reset of the whole table at the
    // PAS level for each step.
    r.energieEtapePrimaires = r.energieEtapeSecondaires = r.energieBremsEtape = 0;
    if (!ScorerVolumeElement(v, e, m)) return true;
    // Without this entry in the lists the history's energy would be neither added up nor cleared,
    // as both go through the touched volumes only.
    calcul.MarquerVolume(indice);
    v.atteint[1] = v.atteint[5] = v.atteint[6] = true;
    // The particle's weight is applied here, once; the source factor comes later, when the history
    // is summed.
    r.energieHistoirePrimaires += r.energieEtapePrimaires * m.poids;
    r.energieHistoireSecondaires += r.energieEtapeSecondaires * m.poids;
    if (r.energieBremsEtape * m.poids > 0) r.energieBremsHistoire += r.energieBremsEtape * m.poids;
    return true;
}

bool CMonteCarlo::ScorerVolume(CVolumeSensible& v, CMobile& m) {
    // Scores the step values of a volume without adding them to the history or marking the volume,
    // which ScorerPas does in addition.
    return ScorerVolumeElement(v, ElementDe(m.composant), m);
}

void CMonteCarlo::ScorerHistogrammes(CVolumeSensible& v, CMobile& m) {
    ScorerHistogrammesPas(v, m);
}
