/*
 * Runs the adjoint histories of a calculation: particles start at the sensitive volume, are
 * followed backwards while they gain energy, and count when they leave the world with an energy
 * inside the source spectrum. SimulerCalcul drives everything: for each energy group and history
 * it draws a start, finds what that start deposits in the volume (a forward history, or a dose
 * coefficient for a point detector), then repeats boundary search, step and end test. The running
 * weight lives in the engine, so the start weighting, steps, end tests and final weighting must
 * follow in that order. Thresholds must be computed before the adjoint physics tables, which take
 * them by address. CopierModele gives a thread engine its own tree, materials and calculations,
 * because histories write into them.
 */
#include "mc_runs/engine/CMonteCarloInverse.h"

#include <algorithm>
#include <cmath>

#include "foundation/CChronometre.h"
#include "foundation/Unites.h"
#include "mc_base/CodesProcessus.h"
#include "mc_physics/tables/CConversionRangeEnergie.h"
#include "mc_physics/processes/CProcessusPhysiquesAdjoints.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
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
// Fluence-to-dose coefficients (rad cm2 per particle per cm2) of electrons, at 10^(-4 + 0.075 k)
// MeV for k = 0 to 120, and of photons, at 10^(-3 + 0.1 k) MeV for k = 0 to 61.
const double kDoseElectrons[121] = {
    2.8e-6,  2.78e-6, 2.74e-6, 2.68e-6, 2.61e-6, 2.51e-6, 2.3e-6,  2.11e-6, 1.94e-6, 1.78e-6,
    1.63e-6, 1.5e-6,  1.37e-6, 1.26e-6, 1.16e-6, 1.06e-6, 9.62e-7, 8.69e-7, 7.82e-7, 7e-7,
    6.25e-7, 5.57e-7, 4.94e-7, 4.38e-7, 3.87e-7, 3.42e-7, 3.02e-7, 2.66e-7, 2.34e-7, 2.06e-7,
    1.81e-7, 1.59e-7, 1.4e-7,  1.23e-7, 1.09e-7, 9.59e-8, 8.48e-8, 7.53e-8, 6.7e-8,  5.98e-8,
    5.37e-8, 4.84e-8, 4.39e-8, 4.01e-8, 3.69e-8, 3.42e-8, 3.19e-8, 3.01e-8, 2.86e-8, 2.74e-8,
    2.66e-8, 2.59e-8, 2.55e-8, 2.52e-8, 2.51e-8, 2.52e-8, 2.53e-8, 2.56e-8, 2.6e-8,  2.64e-8,
    2.69e-8, 2.76e-8, 2.83e-8, 2.9e-8,  2.99e-8, 3.09e-8, 3.21e-8, 3.34e-8, 3.5e-8,  3.68e-8,
    3.89e-8, 4.13e-8, 4.42e-8, 4.77e-8, 5.17e-8, 5.65e-8, 6.23e-8, 6.91e-8, 7.72e-8, 8.69e-8,
    9.85e-8, 1.12e-7, 1.29e-7, 1.48e-7, 1.72e-7, 1.99e-7, 2.32e-7, 2.72e-7, 3.19e-7, 3.74e-7,
    4.41e-7, 5.19e-7, 6.13e-7, 7.25e-7, 8.58e-7, 1.02e-6, 1.2e-6,  1.43e-6, 1.69e-6, 2.01e-6,
    2.38e-6, 2.83e-6, 3.36e-6, 3.99e-6, 4.74e-6, 5.63e-6, 6.69e-6, 7.94e-6, 9.43e-6, 1.12e-5,
    1.33e-5, 1.58e-5, 1.88e-5, 2.23e-5, 2.65e-5, 3.15e-5, 3.74e-5, 4.45e-5, 5.29e-5, 6.28e-5,
    7.47e-5};
// ConstruireTablePhotons reads indices 0 to 61, so the entry count and that loop bound must change
// together. Index 30 stands at 10^0 = 1 MeV and holds 4.46e-10.
const double kDosePhotons[62] = {
    5.55e-8,  4.8e-8,   3.52e-8,  1.39e-7,  1.39e-7,  1.2e-7,   8.9e-8,   5.75e-8,  3.23e-8,
    1.5e-8,   5.34e-9,  3.39e-9,  2.11e-9,  1.32e-9,  8.13e-10, 5.02e-10, 3.1e-10,  1.95e-10,
    1.27e-10, 8.96e-11, 7.26e-11, 6.96e-11, 7.7e-11,  9.31e-11, 1.17e-10, 1.49e-10, 1.9e-10,
    2.38e-10, 2.98e-10, 3.68e-10, 4.46e-10, 5.38e-10, 6.43e-10, 7.7e-10,  9.18e-10, 1.11e-9,
    1.34e-9,  1.63e-9,  2.02e-9,  2.51e-9,  3.15e-9,  4.02e-9,  5.15e-9,  6.66e-9,  8.66e-9,
    1.13e-8,  1.48e-8,  1.94e-8,  2.54e-8,  3.33e-8,  4.34e-8,  5.63e-8,  7.33e-8,  9.47e-8,
    1.22e-7,  1.57e-7,  2.02e-7,  2.58e-7,  3.3e-7,   4.19e-7,  5.34e-7,  6.78e-7};

// x rounded to three significant figures.
double TroisChiffres(double x) {
    // Zero, negative and NaN values go back unchanged, since the logarithm below has no use for
    // them.
    if (!(x > 0)) return x;
    // The exponent of the third significant figure. For x = 1.1885e-4 the floor of the logarithm
    // is -4, so e = -6, f = 1e-6, and 118.85 rounds to 119, giving 1.19e-4.
    const double e = std::floor(std::log10(x)) - 2;
    const double f = std::pow(10.0, e);
    return std::round(x / f) * f;
}

// Straight-line distance. It is also used with the far point of ChercherFrontiere, whose
// coordinates reach 1e30: their squares, about 1e60, still fit in a double.
double Ecart(const CDPoint& a, const CDPoint& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// Passes a null calculation through as null results, so that the level methods below need a single
// test.
CTraitementResultats* Resultats(CCalculPrevu* c) {
    return c ? &c->volumeSensible.resultats : nullptr;
}
}  // namespace

// Reinitialiser sets the rest of the state and also installs a default observer.
CMonteCarloInverse::CMonteCarloInverse() : arret(nullptr), abandon(false) { Reinitialiser(); }

// The engine deletes whatever grid and bounding boxes its links point to, so neither may belong to
// another object that deletes them too. The direct part only borrows the same pointers.
CMonteCarloInverse::~CMonteCarloInverse() {
    delete liens.grille;
    delete liens.boites;
    LibererCopies();
}

// Releases what CopierModele made, and does nothing on an engine that works on borrowed links. The
// raw pointers in calculs go before the calculations they point to, and the calculations before
// the nodes and the tree they refer to. The root and context links are not cleared here;
// CopierModele calls Reinitialiser right after for that.
void CMonteCarloInverse::LibererCopies() {
    if (!proprietaireCopies) return;
    calculs.clear();
    calculsPropres_.clear();
    noeudsPropres_.clear();
    if (contextePropre_) contextePropre_->LibererElements();
    contextePropre_.reset();
    materiauxPropres_.reset();
    racinePropre_.reset();
    proprietaireCopies = false;
}

// Fills this engine from the master, replacing any earlier copy. Values are copied, while pointers
// into the master's tree or material list are redirected to this engine's twins. False is returned
// at the first part that cannot be copied, and the engine is then only partly filled and must not
// be run.
bool CMonteCarloInverse::CopierModele(const CMonteCarloInverse& maitre) {
    LibererCopies();
    Reinitialiser();
    rayonMonde = maitre.rayonMonde;
    centreMonde = maitre.centreMonde;
    enregistrerEntrees = maitre.enregistrerEntrees;
    liens.document = maitre.liens.document;
    liens.numeroMateriauMonde = maitre.liens.numeroMateriauMonde;
    fenetre = maitre.fenetre;
    tableDoseElectrons = maitre.tableDoseElectrons;
    tableDosePhotons = maitre.tableDosePhotons;
    seuilsElectron = maitre.seuilsElectron;
    seuilsPhoton = maitre.seuilsPhoton;
    // Set before the first early return, so that a copy that stops halfway is still released by
    // LibererCopies.
    proprietaireCopies = true;
    if (!maitre.liens.racine) return false;
    racinePropre_ = std::make_unique<CComposant>(maitre.liens.racine->type, 0, "");
    if (!maitre.liens.racine->Copier(racinePropre_.get(), true)) return false;
    racinePropre_->MettreAJourMatrices();
    liens.racine = racinePropre_.get();
    if (maitre.liens.contexte) {
        contextePropre_ = std::make_unique<CContexteMateriaux>();
        if (!contextePropre_->Copier(*maitre.liens.contexte)) return false;
        if (maitre.liens.contexte->listeMateriaux) {
            materiauxPropres_ =
                std::make_unique<CListeMateriaux>(*maitre.liens.contexte->listeMateriaux);
            // The copied context must work on this engine's list, whatever list Copier left in it;
            // the calculations and the direct part take their list from here.
            contextePropre_->listeMateriaux = materiauxPropres_.get();
        }
        liens.contexte = contextePropre_.get();
    }
    // Null entries are skipped, so an index in this engine's list can be lower than the master's
    // index for the same calculation.
    for (const CCalculPrevu* c : maitre.calculs) {
        if (!c) continue;
        auto copie = std::make_unique<CCalculPrevu>(*c);
        CVolumeSensible& v = copie->volumeSensible;
        if (c->volumeSensible.proprietaireNoeud && c->volumeSensible.noeud) {
            // A point detector's own solid: a copy of its own.
            CComposant* n = c->volumeSensible.noeud;
            auto noeud = std::make_unique<CComposant>(n->type, 0, "");
            if (!n->Copier(noeud.get(), true)) return false;
            noeud->MettreAJourMatrices();
            v.noeud = noeud.get();
            noeudsPropres_.push_back(std::move(noeud));
        } else {
            // The volume's node lies in the model tree, so its twin is looked up at the same place
            // in the copy. The result is null when the node is not below the master's root.
            v.noeud = CMonteCarlo::TrouverComposantHomologue(maitre.liens.racine, liens.racine,
                                                             c->volumeSensible.noeud);
        }
        // Only links equal to the master's are redirected; a volume that refers to another tree or
        // list keeps it.
        if (v.racine == maitre.liens.racine) v.racine = liens.racine;
        if (liens.contexte &&
            v.materiaux ==
                (maitre.liens.contexte ? maitre.liens.contexte->listeMateriaux : nullptr))
            v.materiaux = liens.contexte->listeMateriaux;
        // GenererPrimaireAdjoint starts particles from the source's component, which therefore has
        // to be the copied node and not the master's.
        copie->source.composant = v.noeud;
        // The raw pointer is taken before the unique_ptr is moved. It stays valid because the move
        // hands over ownership without moving the calculation itself.
        calculs.push_back(copie.get());
        calculsPropres_.push_back(std::move(copie));
    }
    if (maitre.liens.boites) {
        liens.boites = new CBoitesEnglobantes(*maitre.liens.boites);
        // The boxes are computed again for the copied components. The solids of point detectors
        // are not below the root, so the loop that follows adds them one by one.
        liens.boites->CalculerBoite(CMatrice(), liens.racine);
        for (auto& n : noeudsPropres_) liens.boites->CalculerBoite(CMatrice(), n.get());
    }
    // The adjoint tables are not taken from the master: ConstruireTablesPhysiques has to run on
    // this engine and raises the flag when it succeeds.
    tablesPretes = false;
    reglagesPas.longueurPetitPas = maitre.reglagesPas.longueurPetitPas;
    fichierResultats = maitre.fichierResultats;
    liens.grilleTriangles = maitre.liens.grilleTriangles;
    liens.grilleExacte = maitre.liens.grilleExacte;
    nomModele = maitre.nomModele;
    fichierFlux = maitre.fichierFlux;
    indiceUniteFlux = maitre.indiceUniteFlux;
    remettreDirection = maitre.remettreDirection;
    physique.dossierDonnees = maitre.physique.dossierDonnees;
    partieDirecte.physique.dossierDonnees = maitre.partieDirecte.physique.dossierDonnees;
    calculDirect = maitre.calculDirect;
    // The direct part's own settings: a thread runs its forward histories as the master does.
    partieDirecte.CopierReglagesTransport(maitre.partieDirecte);
    // The direct part over this engine's copies.
    if (liens.contexte && liens.contexte->listeMateriaux) {
        // The direct part is linked to this engine's copies, so both transport through one tree
        // and one material list. Its grid link is not set here but in PreparerTablesAdjointes.
        const CContexteMateriaux* ctx = liens.contexte;
        partieDirecte.liens.document = liens.document;
        partieDirecte.liens.numeroMateriauMonde = liens.numeroMateriauMonde;
        partieDirecte.liens.contexte = liens.contexte;
        partieDirecte.liens.tableParticules = ctx->tableParticules;
        partieDirecte.liens.tableElements = ctx->tableElements;
        partieDirecte.liens.listeElements = ctx->listeElements.get();
        partieDirecte.liens.listeMateriaux = ctx->listeMateriaux;
        partieDirecte.liens.boites = liens.boites;
        partieDirecte.trace = nullptr;
        partieDirecte.rayonMonde = &rayonDirect_;
        partieDirecte.centreMonde = &centreDirect_;
        partieDirecte.liens.racine = liens.racine;
        // The links above are lent to the direct part; this engine remains their owner.
        partieDirecte.proprietaireCopies = false;
        if (!partieDirecte.PreparerMateriaux()) return false;
    }
    return true;
}

// Puts links, settings and counters back to their defaults. It releases no part of a copied model,
// which is the work of LibererCopies, and it leaves the grid and box links as they are because the
// destructor still has to delete what they point to.
void CMonteCarloInverse::Reinitialiser() {
    liens.document = nullptr;
    liens.numeroMateriauMonde = 0;
    fenetre = nullptr;
    liens.racine = nullptr;
    liens.contexte = nullptr;
    volumeCourant = nullptr;
    calculCourant = nullptr;
    trace = nullptr;
    arret = nullptr;
    calculs.clear();
    tablesPretes = false;
    materiauCourant = nullptr;
    materiauChange = true;
    nombrePasMateriau = 0;
    rayonMonde = 0;
    centreMonde = CDPoint(0, 0, 0);
    poids = poidsDepart = 1.0;
    facteurLots = 1.0;
    reglagesPas.nombreMaxPas = 10000;
    // Tighter than the 20 that ReglagesPas starts with: an adjoint track ends at its eleventh
    // small step in a row.
    reglagesPas.nombreMaxPetitsPas = 10;
    reglagesPas.longueurPetitPas = 1e-9;
    fichierResultats.clear();
    nomModele.clear();
    fichierFlux.clear();
    indiceUniteFlux = 0;
    tableDoseElectrons.RemiseAZero();
    tableDosePhotons.Vider();
    enregistrerEntrees = false;
    abandon = false;
    liens.grilleTriangles = liens.grilleExacte = false;
    horsDomaineDose = 0;
    // This replaces any observer set earlier, so a caller's own observer has to be given after
    // Reinitialiser or CopierModele.
    SetObservateur(new CMCAEvenements(this));
}

// Takes ownership of the observer and deletes the previous one. Null is accepted and leaves the
// engine without observer, which is why SimulerCalcul tests the pointer before each call.
void CMonteCarloInverse::SetObservateur(CMCAEvenements* observateur) {
    observateur_.reset(observateur);
    if (observateur_) observateur_->moteur = this;
}

// Prepares what does not depend on a calculation: the materials' transport marks, the production
// thresholds, the links of the direct part and the two dose tables. It has to run before
// ConstruireTablesPhysiques, which hands the thresholds to the physics list. False means no
// material list, no root, or a preparation that failed.
bool CMonteCarloInverse::PreparerTablesAdjointes() {
    CListeMateriaux* liste = liens.contexte ? liens.contexte->listeMateriaux : nullptr;
    if (!liste || !liens.racine) return false;
    // Marks the materials that occur somewhere in the model. The loop starts at 1, as it does for
    // the thresholds, so entry 0 is left alone.
    for (int i = 1; i < liste->GetTaille(); ++i) {
        CMateriau* m = liste->GetMateriau(i);
        m->tablesTransport = liens.racine->ContientMateriau(m->numero);
    }
    if (!CalculerSeuilsAdjoints()) return false;
    partieDirecte.liens.document = liens.document;
    partieDirecte.liens.numeroMateriauMonde = liens.numeroMateriauMonde;
    partieDirecte.liens.contexte = liens.contexte;
    partieDirecte.liens.tableParticules = liens.contexte->tableParticules;
    partieDirecte.liens.tableElements = liens.contexte->tableElements;
    partieDirecte.liens.listeElements = liens.contexte->listeElements.get();
    partieDirecte.liens.listeMateriaux = liste;
    partieDirecte.liens.boites = liens.boites;
    partieDirecte.liens.grille = liens.grille;
    partieDirecte.trace = trace;
    // Its own world sphere: the direct part's model is the sensitive volume alone, whose sphere
    // must not replace the model's.
    partieDirecte.rayonMonde = &rayonDirect_;
    partieDirecte.centreMonde = &centreDirect_;
    partieDirecte.liens.racine = liens.racine;
    if (!partieDirecte.PreparerMateriaux()) return false;
    // The direct calculation runs a single primary, because every adjoint start asks for exactly
    // one forward history.
    calculDirect.nom = Texte(34181);
    calculDirect.type = CCalculPrevu::DOSES_TABLE;
    calculDirect.nombrePrimaires = 1;
    ConstruireTableElectrons();
    ConstruireTablePhotons();
    return true;
}

// The world sphere is the one around the root's bounding box: the radius is half the diagonal, the
// centre its middle. A box from (0, 0, 0) to (20, 20, 10) has a diagonal of 30, hence radius 15
// and centre (10, 10, 5). The root's box must be up to date, and a box reduced to a point returns
// false.
bool CMonteCarloInverse::CalculerSphereMonde() {
    if (!liens.racine) return false;
    const CDPoint a = liens.racine->boiteMin, b = liens.racine->boiteMax;
    rayonMonde = 0.5 * Ecart(a, b);
    centreMonde = CDPoint(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z));
    return rayonMonde > 0;
}

// Links the ray caster that GenererPrimaireAdjoint hands to the source for drawing start points.
// It is reset first, so no link of an earlier model survives a false return.
bool CMonteCarloInverse::PreparerTireRayon() {
    tireRayon.Reinitialiser();
    CListeMateriaux* liste = liens.contexte ? liens.contexte->listeMateriaux : nullptr;
    if (!liste || !liens.racine) return false;
    tireRayon.materiaux = liste;
    tireRayon.racine = liens.racine;
    tireRayon.boites = liens.boites;
    return true;
}

// Converts one fixed length, kLongueurSeuil, into a production threshold in energy for each
// material, for electrons and for photons. The two vectors are indexed like the material list;
// entry 0 is not computed and stays at 0, which keeps the other indices aligned.
bool CMonteCarloInverse::CalculerSeuilsAdjoints() {
    CListeMateriaux* liste = liens.contexte ? liens.contexte->listeMateriaux : nullptr;
    const int n = liste ? liste->GetTaille() : 0;
    if (n <= 0) return false;
    seuilsElectron.Vider();
    seuilsPhoton.Vider();
    CConversionRangeEnEnergiePourElectron ce;
    CConversionRangeEnEnergiePourGamma cg;
    // The context's element table comes first and the list's own is the fallback. With neither,
    // the conversions are given an element count of 0.
    CTableElements* elements =
        liens.contexte->tableElements ? liens.contexte->tableElements : liste->tableElements;
    ce.tableElements = cg.tableElements = elements;
    ce.nombreElements = cg.nombreElements = elements ? elements->nombreElements : 0;
    ce.particule = liens.contexte->GetElectron();
    cg.particule = liens.contexte->GetPhoton();
    std::vector<double> electrons(n, 0.0), photons(n, 0.0);
    for (int i = 1; i < n; ++i) {
        CMateriau* m = liste->GetMateriau(i);
        m->CalculerGrandeurs();
        // A conversion that cannot be made leaves the floors below.
        const double e = std::max(ce.EnergieDepuisRange(kLongueurSeuil, m), 0.0);
        const double g = std::max(cg.EnergieDepuisRange(kLongueurSeuil, m), 0.0);
        // The electron threshold is the largest of the converted range, the mean excitation energy
        // and 0.001 MeV. A conversion giving 0.0004 with an excitation energy of 0.00008 ends at
        // 0.001.
        electrons[i] = std::max({e, m->parametresIonisation.energieExcitationMoyenne, 0.001});
        // The photon floor is ten times the electron one: a converted value of 0.004 becomes 0.01.
        photons[i] = std::max(g, 0.01);
    }
    for (int i = 0; i < n; ++i) {
        seuilsElectron.Ajouter(electrons[i]);
        seuilsPhoton.Ajouter(photons[i]);
    }
    return true;
}

// Fills the electron table with 121 points from 1e-4 to 1e5 MeV. The abscissas are the rounded
// energies, so index 40 is stored at 0.1 MeV with 5.37e-8.
bool CMonteCarloInverse::ConstruireTableElectrons() {
    tableDoseElectrons.RemiseAZero();
    for (int k = 0; k <= 120; ++k)
        tableDoseElectrons.donnees.InsererValeurs(TroisChiffres(std::pow(10.0, -4 + 0.075 * k)),
                                                  kDoseElectrons[k]);
    // The spline is computed once the last point is in, since it depends on the whole set of
    // points.
    tableDoseElectrons.spline = true;
    tableDoseElectrons.CalculerSpline();
    return true;
}

// Fills the photon table with 62 points and no spline. The last exponent is 5.1, so the table ends
// at 1.26e5 MeV after rounding, and CoefficientPhoton refuses anything above that.
bool CMonteCarloInverse::ConstruireTablePhotons() {
    tableDosePhotons.Vider();
    for (int k = 0; k <= 61; ++k)
        tableDosePhotons.InsererValeurs(TroisChiffres(std::pow(10.0, -3 + 0.1 * k)),
                                        kDosePhotons[k]);
    return true;
}

// Dose coefficient of an electron of energy E, read from the splined table. An energy outside the
// table is not extrapolated: it is counted in horsDomaineDose and gives 0, so the history then
// scores no energy.
double CMonteCarloInverse::CoefficientElectron(double E) {
    const int n = tableDoseElectrons.GetDimension();
    // The comparisons are written negated so that a NaN energy also counts as outside the table.
    if (n < 2 || !(E >= tableDoseElectrons.GetEnergie(0)) ||
        !(E <= tableDoseElectrons.GetEnergie(n - 1))) {
        ++horsDomaineDose;
        return 0.0;
    }
    // Required by the call but not read afterwards, because the range has just been tested.
    bool hors = false;
    return tableDoseElectrons.Valeur(E, hors);
}

// Photon counterpart of CoefficientElectron with the same rule at the ends; both add to one shared
// count of refused energies.
double CMonteCarloInverse::CoefficientPhoton(double E) {
    const int n = tableDosePhotons.Dimension();
    if (n < 2 || !(E >= tableDosePhotons.GetX(0)) || !(E <= tableDosePhotons.GetX(n - 1))) {
        ++horsDomaineDose;
        return 0.0;
    }
    return tableDosePhotons.Y(E, 100);
}

// Builds the adjoint tables for one calculation's particle and spectrum. It needs a material list
// and a particle, and the thresholds must have been computed. The flag is lowered first, so a
// failure never leaves tables of an earlier calculation marked as ready.
bool CMonteCarloInverse::ConstruireTablesPhysiques(CCalculPrevu& c, bool electrons, bool photons) {
    tablesPretes = false;
    CListeMateriaux* liste = liens.contexte ? liens.contexte->listeMateriaux : nullptr;
    if (!liste || !c.particule) return false;
    physique.methode = c.type;
    physique.particule = c.particule;
    physique.tableParticules = liens.contexte->tableParticules;
    physique.listeElements = liens.contexte->listeElements.get();
    physique.listeMateriaux = liste;
    // The physics list receives the addresses of the threshold vectors, not copies, so those
    // members have to stay in place as long as the list is in use.
    physique.coupuresElectron = &seuilsElectron;
    physique.coupuresPhoton = &seuilsPhoton;
    physique.trace = trace;
    // The tables run from 0.001 MeV to the top of the spectrum. TesterFinHistoire ends a particle
    // just above that top, so tracks hardly leave the tabulated range.
    tablesPretes =
        physique.ConstruireTablesAdjointes(0.001, c.spectre.GetEnergieMax(), electrons, photons);
    return tablesPretes;
}

// Clears the energy total of one level. With RUN and no calculation it visits every non-null
// calculation; with another level and no calculation it does nothing. Apart from RUN a level does
// not clear the history totals below it, which is why SimulerCalcul resets GROUPE and
// GROUPE_COURANT one after the other.
void CMonteCarloInverse::RemiseAZeroNiveau(int niveau, CCalculPrevu* c) {
    if (niveau == RUN && !c) {
        for (CCalculPrevu* x : calculs)
            if (x) RemiseAZeroNiveau(RUN, x);
        return;
    }
    CTraitementResultats* r = Resultats(c);
    if (!r) return;
    switch (niveau) {
        case RUN:
            r->energieCalculPrimaires = r->energieTotaleRun = r->energieSpectrePrimaires = 0;
            r->energieGroupePrimaires = r->energieSommePrimaires = r->energieHistoirePrimaires = 0;
            r->energieEtapePrimaires = 0;
            r->RemiseAZeroGroupe();
            break;
        case CALCUL: r->energieCalculPrimaires = r->energieTotaleRun = 0; break;
        case GROUPES:
            r->energieSpectrePrimaires = 0;
            r->RemiseAZeroGroupe();
            break;
        case GROUPE: r->energieGroupePrimaires = 0; break;
        case GROUPE_COURANT: r->energieSommePrimaires = 0; break;
        case HISTOIRE: r->energieHistoirePrimaires = 0; break;
        case DEBUT_HISTOIRE: r->energieEtapePrimaires = 0; break;
        default: break;
    }
}

// Moves energy one level up. The order is DEBUT_HISTOIRE, HISTOIRE, GROUPE_COURANT, GROUPE,
// GROUPES, CALCUL, and each call reads what the previous one wrote. Here a is the unweighted
// energy of the start and x the weight of the history: a = 2 and x = 0.5 make a history of 1, and
// two such histories bring the current group to 2.
void CMonteCarloInverse::CumulerNiveau(int niveau, CCalculPrevu* c, double x, double a) {
    CTraitementResultats* r = Resultats(c);
    if (!r) return;
    double valeur = 0;
    switch (niveau) {
        case CALCUL:
            valeur = r->energieCalculPrimaires = r->energieTotaleRun = r->energieSpectrePrimaires;
            break;
        // This level adds instead of assigning, so it must be called once per group; a second call
        // would count the group twice.
        case GROUPES: valeur = r->energieSpectrePrimaires += r->energieGroupePrimaires; break;
        case GROUPE: valeur = r->energieGroupePrimaires = r->energieSommePrimaires; break;
        case GROUPE_COURANT:
            // Also an addition, made once per scored history. The GROUPE level then only copies
            // this sum.
            valeur = r->energieSommePrimaires += r->energieHistoirePrimaires;
            break;
        case HISTOIRE: valeur = r->energieHistoirePrimaires = r->energieEtapePrimaires * x; break;
        case DEBUT_HISTOIRE: valeur = r->energieEtapePrimaires = a; break;
        default: return;
    }
    if (trace) trace->EcrireBilanEnergie(niveau, valeur, -1, &c->volumeSensible);
}

// Turns the energy of a level into a dose in rad, so CumulerNiveau must have run for that level
// first. Levels without a case change nothing and still return true.
bool CMonteCarloInverse::CalculerDoses(int niveau, CCalculPrevu* c) {
    CTraitementResultats* r = Resultats(c);
    if (!r) return false;
    switch (niveau) {
        case CALCUL:
            r->doseCalculPrimaires = r->doseTotaleRun = r->DoseRad(r->energieCalculPrimaires);
            break;
        case GROUPE: r->doseGroupePrimaires = r->DoseRad(r->energieGroupePrimaires); break;
        case HISTOIRE: {
            const double d = r->DoseRad(r->energieHistoirePrimaires);
            // These two sums feed the error estimate of AccepterHistoire, so this level must be
            // called exactly once per scored history.
            r->sommeDoses += d;
            r->sommeCarres += d * d;
            break;
        }
        default: break;
    }
    return true;
}

// Material number of a volume: that of its main child when the child index is valid, otherwise
// that of the node itself. Without a node the result is -1, which the caller looks up like any
// other number.
int CMonteCarloInverse::NumeroMateriauVolume(const CVolumeSensible& v) {
    const CComposant* n = v.noeud;
    if (!n) return -1;
    if (n->indexEnfantPrincipal >= 0 && n->indexEnfantPrincipal < n->NbEnfants())
        n = n->GetEnfant(n->indexEnfantPrincipal);
    return n->materiau;
}

// Draws one adjoint start in the given energy group and fills the particle from it. It returns
// false, with one attempt counted, when the volume's material is not in the list; SimulerCalcul
// then skips the history. The material is checked before any random draw.
bool CMonteCarloInverse::GenererPrimaireAdjoint(CMobile& m, CCalculPrevu& c, int groupe) {
    m.Initialiser();
    CVolumeSensible& v = c.volumeSensible;
    CListeMateriaux* liste = liens.contexte ? liens.contexte->listeMateriaux : nullptr;
    // A point detector has a solid of its own outside the model, so it is given material number 0
    // and not the number of that solid.
    const int numero = v.proprietaireNoeud ? 0 : NumeroMateriauVolume(v);
    const int indice = liste ? liste->RechercherNumero(numero) : -1;
    CMateriau* materiau = indice >= 0 ? liens.contexte->GetMateriau(indice) : nullptr;
    if (!materiau) {
        ++c.tentativesAdjointes;
        return false;
    }
    m.indiceMateriau = indice;
    m.materiau = materiau;
    materiauCourant = materiau;
    m.composant = c.source.composant;
    CDPoint P;
    Vecteur d, n;
    double E = 0, poidsTir = 1;
    int64_t touches = 0, tentatives = 0;
    CHistogrammeContinue& groupes = v.resultats.hEntree;
    // The source draws the point, the direction, the surface normal and an energy inside the
    // group. Without a component or without groups nothing is drawn, and the particle starts with
    // energy 0 and a drawing weight of 1.
    if (m.composant && groupes.Dimension() > 0)
        c.source.TirerParticuleAdjointe(P, d, n, E, groupes, groupe, &tireRayon, touches,
                                        tentatives, poidsTir);
    if (!v.proprietaireNoeud) {
        // The hit and attempt counts and the drawing weight concern a volume's surface.
        // SimulerPartieDirecte later multiplies this weight by the source's surface.
        c.touchesAdjointes += touches;
        c.tentativesAdjointes += tentatives;
        c.source.poidsCourant = poidsTir;
    } else {
        // A point detector has no surface to sample: whatever point was drawn is replaced by its
        // centre, while the direction and energy are kept.
        P = v.centre;
    }
    m.particule = c.particule;
    m.origine = m.position = P;
    m.directionInitiale = m.direction = d;
    // The normal is kept with the particle because Ponderer needs it at the end for the angle
    // histogram.
    m.directionSource = n;
    m.energieInitiale = m.energieCinetique = E;
    m.generation = c.particule && c.particule->GetCodePDG() == 22 ? 2 : 1;
    m.processus = PROCESSUS_DEPART;
    m.codeOrigine = c.source.typeSource;
    m.facteurPoidsInteraction = 1.0;
    m.epaisseurMassique = 0;
    m.longueurTrace = 0;
    groupes.ComptageData(E);
    return true;
}

// Decides whether the history ends after a step and with which code. The tests run in a fixed
// order and a later one overwrites the code of an earlier one, so their order is a ranking. Tests
// that kill the particle also clear the interaction flag, so that SimulerCalcul does not continue
// with a product. A pending interaction returns true as well, but the caller then goes on with the
// product.
bool CMonteCarloInverse::TesterFinHistoire(const CMobile& m, const CCouple& s, const CDPoint& loin,
                                           bool& interaction, int64_t nombrePas, int& code,
                                           int& petitsPas) {
    bool tue = false;
    const int pdg = m.particule ? m.particule->GetCodePDG() : 0;
    // A material this dense acts as a sink: the particle is removed as soon as its step is made in
    // it.
    if (m.materiau && m.materiau->densite >= 50) {
        interaction = false;
        tue = true;
        code = FIN_TUE;
    }
    // A step ends on the far point only when the search met no boundary on the way, which is how
    // leaving the world is recognised.
    if (Ecart(loin, s.p2) < reglagesPas.longueurPetitPas) code = FIN_MONDE;
    // Counts small steps in a row: one longer step sets the count back to 0. This ends a particle
    // that is stuck on a boundary.
    petitsPas = s.longueur <= reglagesPas.longueurPetitPas ? petitsPas + 1 : 0;
    if (petitsPas > reglagesPas.nombreMaxPetitsPas) code = FIN_PETITS_PAS;
    if (nombrePas >= reglagesPas.nombreMaxPas) code = FIN_PAS;
    // An adjoint particle gains energy, so it is stopped at the top of the spectrum with a margin
    // of one thousandth, and at 1000 MeV at most. A spectrum ending at 7 MeV gives 7.007. Without
    // a current calculation the limit is 0 and any particle stops.
    const double emax =
        std::min(1.001 * (calculCourant ? calculCourant->spectre.GetEnergieMax() : 0.0), 1000.0);
    if (m.energieCinetique >= emax) {
        tue = true;
        code = FIN_ENERGIE_MAX;
    }
    // Placed after the limits above so that a product is still followed when one of them was
    // reached on the same step; the tests below can cancel it again.
    if (interaction) code = FIN_INTERACTION;
    const int p = m.processus;
    // An electron goes on only with one of these processes; any other marks the end of its
    // backward path.
    if (pdg == 11 && p != PROCESSUS_AUCUN && p != PROCESSUS_TRANSPORT &&
        p != PROCESSUS_IONISATION_ELECTRON && p != PROCESSUS_BREMSSTRAHLUNG &&
        p != PROCESSUS_FIN_IONISATION_ELECTRON && p != PROCESSUS_DIFFUSION_MULTIPLE) {
        interaction = false;
        tue = true;
        code = FIN_TUE;
    }
    if (pdg == 22 && (p == PROCESSUS_PHOTOELECTRIQUE || p == PROCESSUS_MATERIALISATION)) {
        interaction = false;
        tue = true;
        code = FIN_TUE;
    }
    if (poids < 1e-15) {
        interaction = false;
        tue = true;
        code = FIN_TUE;
    }
    // The weight has grown out of proportion to its start, and a single such history would
    // dominate the result. A start weight of 0 has already been caught by the test above, and 0 /
    // 0 makes this comparison false.
    if (poids / poidsDepart > 1e12) {
        interaction = false;
        code = FIN_POIDS;
    }
    // Both flags are only polled, so relaxed reads are enough. They end the track without changing
    // its code.
    const bool arrete = (arret && arret->load(std::memory_order_relaxed)) ||
                        abandon.load(std::memory_order_relaxed);
    return tue || code == FIN_MONDE || code == FIN_PETITS_PAS || code == FIN_PAS ||
           code == FIN_POIDS || interaction || arrete;
}

// Sets the weight at the start of a history and closes it at the end; other levels leave it
// untouched. The start weight is group width / histories x batch factor, so a width of 2 with 1000
// histories and a factor of 1 gives 0.002. At the end the weight is multiplied by the flux the
// source spectrum has at the exit energy.
bool CMonteCarloInverse::Ponderer(int niveau, CCalculPrevu* c, const CMobile& m, int code) {
    if (!c) return false;
    CTraitementResultats& r = c->volumeSensible.resultats;
    if (niveau == DEBUT_HISTOIRE) {
        // The same fallback of 10 histories as in SimulerCalcul; the two must agree, or the
        // weights would not match the number of histories run.
        const int64_t N = c->nombrePrimaires > 0 ? c->nombrePrimaires : 10;
        const int g = r.hEntree.GetGroupe(m.energieCinetique);
        // A start energy outside the groups has width 0, hence weight 0, and TesterFinHistoire
        // ends it after its first step.
        const double largeur = g >= 0 ? r.hEntree.GetLargeurGroupe(g) : 0.0;
        poids = poidsDepart = largeur / static_cast<double>(N) * facteurLots;
        return true;
    }
    if (niveau != HISTOIRE) return true;
    const CSpectreEnergie& spectre = c->source.spectre;
    const double E = m.energieCinetique;
    const int pdg = m.particule ? m.particule->GetCodePDG() : 0;
    // Outside the spectrum's range the external flux is 0.
    if (code != FIN_MONDE || pdg != spectre.GetParticule() || !(E >= spectre.GetEnergieMin()) ||
        !(E <= spectre.GetEnergieMax())) {
        poids = 0;
        return true;
    }
    r.hSortieMonde.ComptageData(E);
    // Counts the start energies of histories that reached the source. AccepterHistoire uses these
    // counts as its numbers of contributing histories.
    r.hAdjoint19.ComptageData(m.energieInitiale);
    bool hors = false;
    const double f = spectre.ValeurFlux(E, &hors);
    poids *= f;
    // The weight already holds the start group's width: it is the number of particles the
    // entry stands for (another width of the exit group would count the energy range twice).
    if (enregistrerEntrees) c->volumeSensible.entrees.push_back({m.directionInitiale, poids});
    // Entry angle: the exit point brought onto the world sphere, seen from the centre.
    const double norme = std::sqrt(m.position.x * m.position.x + m.position.y * m.position.y +
                                   m.position.z * m.position.z);
    // The exit point usually lies about 1e30 away; k brings it back to the radius of the world
    // sphere. At the origin there is no direction to scale, so the angle is left out.
    if (norme > 0) {
        const double k = rayonMonde / norme;
        Vecteur D(centreMonde.x - k * m.position.x, centreMonde.y - k * m.position.y,
                  centreMonde.z - k * m.position.z);
        D.Normaliser();
        const double a =
            std::fabs(m.direction.x * D.x + m.direction.y * D.y + m.direction.z * D.z) * 0.5;
        const Vecteur& d0 = m.directionInitiale;
        const Vecteur& n = m.directionSource;
        const double nd = std::sqrt(d0.x * d0.x + d0.y * d0.y + d0.z * d0.z),
                     nn = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // The cosine between the start direction and the surface normal needs two vectors of
        // non-zero length; otherwise nothing is added.
        if (nd > 0 && nn > 0)
            r.hAngles.CumulerData(std::fabs(d0.x * n.x + d0.y * n.y + d0.z * n.z) / (nd * nn), a);
    }
    return true;
}

// Done at the start of each history: the process switches first, then the interaction lengths.
// After an adjoint interaction only the second half is repeated, through
// ReinitialiserPhysiqueSecondaire.
void CMonteCarloInverse::ReinitialiserPhysique() {
    physique.AppliquerInterrupteurs();
    ReinitialiserPhysiqueSecondaire();
}

void CMonteCarloInverse::ReinitialiserPhysiqueSecondaire() {
    physique.ReinitialiserToutesLongueursInteraction();
}

// Index 0 and below are refused and pas is left as it was. In Pas this means the particle simply
// travels the distance to the boundary.
bool CMonteCarloInverse::ProposerPas(CMobile& m, double pasPrecedent, double& pas) {
    if (m.indiceMateriau < 1) return false;
    physique.ProposerPas(m, pasPrecedent, pas);
    return true;
}

// A move shorter than 1e-9 mm counts as none, so that rounding does not shift the particle.
bool CMonteCarloInverse::EstDeplace(const CMobile& m, const CDPoint& p) {
    return Ecart(m.position, p) >= 1e-9;
}

// Tells whether the energy really changed (by 1e-9 MeV or more) and caps it at 1e9. The particle
// itself is not modified; the caller assigns the value.
bool CMonteCarloInverse::MettreAJourEnergie(const CMobile& m, double& energie) {
    if (std::fabs(energie - m.energieCinetique) < 1e-9) return false;
    energie = std::min(energie, 1e9);
    return true;
}

// Compares the material found by ChercherFrontiere with that of the previous step and passes the
// result to the physics list. It must run after the search and before a step is proposed. The
// count restarts at 1, not 0, since the step about to be made is already in the new material.
void CMonteCarloInverse::SuivreMateriau(const CCouple& segment) {
    if (segment.materiau == materiauCourant) {
        ++nombrePasMateriau;
        materiauChange = false;
    } else {
        materiauChange = true;
        nombrePasMateriau = 1;
        materiauCourant = segment.materiau;
    }
    physique.premierPasDansVolume = materiauChange;
    physique.nombrePasVolume = nombrePasMateriau;
}

// ---------------------------------------------------------------------------------------------
// Adjoint history

namespace {
// Gives 0 without a particle, which matches neither 11 (electron) nor 22 (photon).
int Code(const CMobile& m) { return m.particule ? m.particule->GetCodePDG() : 0; }
}  // namespace

// Runs one forward history from the adjoint start and returns its scaled energy in the volume,
// which becomes the source term of the adjoint history. It returns 0 without a particle or a
// direct volume. The volume's results stay in calculDirect, where ScorerReponse reads them in mode
// 1.
double CMonteCarloInverse::SimulerPartieDirecte(CCalculPrevu& c, const CMobile& m, int& code) {
    if (!m.particule) return 0;
    CSource& s = calculDirect.source;
    // The direction is reversed because the adjoint particle goes away from the volume, while the
    // real one comes along the same line into it.
    s.DefinirSourcePonctuelle(m.position, Vecteur(-m.direction.x, -m.direction.y, -m.direction.z),
                              m.energieCinetique);
    s.typeSource = 109;
    // The rate enters the normalisation factor of the direct engine, so the returned energy
    // already contains the surface and the drawing weight.
    s.debit = c.source.GetSurfaceSource() * c.source.poidsCourant;
    s.energiesAleatoires.Vider();
    if (calculDirect.volumesSensibles.GetNombre() == 0) return 0;
    CVolumeSensible& v = calculDirect.volumesSensibles.GetVolume(0);
    v.InitialiserResultats(s);
    // The direct part's table holds this volume alone: its element answers as volume 0 for
    // the call.
    CComposant* e = v.noeud;
    // The volume's node may be the solid inside an element; the index to change is carried by the
    // element above it.
    if (e && e->type != CComposant::Element && e->parent && e->parent->type == CComposant::Element)
        e = e->parent;
    const int indice = e ? e->indexVolumeSensible : -1;
    // This writes into the model tree for the time of the call, so engines running in parallel
    // need separate trees. The old index has to be put back on the way out; a return added in
    // between would leave the model altered.
    if (e) e->indexVolumeSensible = 0;
    const double resultat = partieDirecte.SimulerPartieDirecte(calculDirect, code);
    if (e) e->indexVolumeSensible = indice;
    return resultat;
}

// Finds the boundary ahead and the medium the next step is made in. The segment's end is set to
// the boundary, or to a far point when there is none. The medium is set in two stages: first from
// the boundary just crossed, then corrected by the boundary ahead.
void CMonteCarloInverse::ChercherFrontiere(CMobile& m, CCouple& s, CDPoint& loin) {
    const Vecteur& u = m.direction;
    // Far enough to lie beyond any model; TesterFinHistoire compares the end of the step with this
    // same point.
    loin = CDPoint(m.position.x + 1e30 * u.x, m.position.y + 1e30 * u.y, m.position.z + 1e30 * u.z);
    m.pointFrontiere = loin;
    s.p2 = loin;
    CListeMateriaux* liste = liens.contexte ? liens.contexte->listeMateriaux : nullptr;
    auto materiauDe = [&](const CComposant* c, int& indice) -> CMateriau* {
        indice = liste && c ? liste->RechercherNumero(c->materiau) : -1;
        return indice >= 0 ? liste->GetMateriau(indice) : nullptr;
    };
    auto monde = [&]() {
        const int i = liste ? liste->RechercherNumero(liens.numeroMateriauMonde) : -1;
        m.indiceMateriau = i >= 0 ? i : 0;
        m.materiau = liste && liste->GetTaille() > 0 ? liste->GetMateriau(0) : nullptr;
    };
    // The medium can change only here. After entering a component it is that component's material;
    // after leaving one, or at the first step, it is provisionally the world's.
    if (m.surFrontiere || m.premierPas) {
        int indice = -1;
        CMateriau* mat = !m.premierPas && m.codeFrontiere == CIntersection::Entree
                             ? materiauDe(m.composant, indice)
                             : nullptr;
        if (mat) {
            m.materiau = mat;
            m.indiceMateriau = indice;
        } else {
            monde();
        }
    }
    m.processusPrecedent = m.processus;
    CIntersection inter;
    bool touche = false;
    // A process of PROCESSUS_AUCUN means that the last step did not move the particle, so the last
    // hit still holds and a new search is spared.
    if (m.processus != PROCESSUS_AUCUN) {
        touche = liens.grille && liens.grille->ChercherIntersection(m.position, loin, inter) &&
                 inter.composant;
        derniere_ = inter;
        derniereValide_ = touche;
    } else if (derniereValide_) {
        inter = derniere_;
        touche = true;
    }
    // A hit on an element is handed to its main child, which carries the solid's material.
    if (touche && inter.composant->type == CComposant::Element &&
        inter.composant->indexEnfantPrincipal >= 0) {
        CComposant* enfant = inter.composant->GetEnfant(inter.composant->indexEnfantPrincipal);
        if (enfant) inter.composant = enfant;
    }
    if (touche) {
        m.composant = inter.composant;
        m.pointFrontiere = inter.point;
        m.codeFrontiere = inter.cote;
        m.normaleFrontiere = inter.normale;
        m.directionFrontiere = m.direction;
        m.faceFrontiere = inter.surface;
        s.p2 = inter.point;
        // Meeting a surface from inside proves that the particle is in that component now, so its
        // material replaces the provisional one. This is what gives the right medium at the first
        // step inside a volume. On an entry the medium stays as set above.
        if (inter.cote == CIntersection::Sortie) {
            int indice = -1;
            if (CMateriau* mat = materiauDe(inter.composant, indice)) {
                m.materiau = mat;
                m.indiceMateriau = indice;
            } else {
                monde();
            }
        }
    } else {
        // Nothing ahead: the particle is in the world's medium and the segment still ends on the
        // far point.
        monde();
        m.codeFrontiere = 0;
    }
    s.materiau = m.materiau;
    m.distanceFrontiere = s.CalculerLongueur();
}

// Carries out the step chosen by ProposerPas: scattering for electrons, then the transport or
// interaction, then the boundary state, and last the continuous energy gain over the length
// travelled. It returns false only when the length is not positive, and the particle's position,
// direction and energy are then unchanged.
bool CMonteCarloInverse::AppliquerPhysique(CMobile& m, double& pas, bool& interaction,
                                           CPileSecondaires& produits) {
    const double E0 = m.energieCinetique;
    const Vecteur D0 = m.direction;
    // The multiple scattering turns the electron's step into a chord shorter than its true
    // path; the energy gained follows the true path.
    double vraie = 0;
    CIntersection bord;
    bool surBord = false;  // the scattered chord ends on the boundary it met
    if (Code(m) == 11) {
        CDPoint fin = m.position;
        Vecteur d = m.direction;
        bool change = false;
        if (physique.DeplacementDiffusionMultiple(CMonteCarlo::GeometrieDeGrille(liens.grille), m,
                                                  pas, fin, d, change)) {
            if (physique.adjoints) vraie = physique.adjoints->GetLongueurVraie();
            // The boundary counts only if the step is long enough to reach it, with a slack of
            // 1e-9. With a boundary 2 mm away and a step of 1.5 mm, the chord ends before it.
            surBord = CMonteCarlo::FrontiereDiffusion(bord) &&
                      pas + 1e-9 >= Ecart(m.position, bord.point);
        }
    }
    if (pas <= 0) {
        // Tells the next ChercherFrontiere that nothing moved.
        m.processus = PROCESSUS_AUCUN;
        return false;
    }
    m.surFrontiere = 0;
    double E = E0;
    CDPoint fin = m.position;
    const int p = m.processus;
    switch (p) {
        case PROCESSUS_TRANSPORT:
        case PROCESSUS_FIN_IONISATION_ELECTRON:
        case PROCESSUS_DIFFUSION_MULTIPLE:
            physique.Transporter(m, pas, fin);
            // A plain transport step is one that no process cut short, so it ends on the boundary.
            // A photon beyond its first step is treated the same way for the other processes of
            // this group.
            m.surFrontiere = p == PROCESSUS_TRANSPORT || (Code(m) == 22 && !m.premierPas);
            break;
        case PROCESSUS_IONISATION_ELECTRON:
        case PROCESSUS_BREMSSTRAHLUNG:
        case PROCESSUS_COMPTON:
        case PROCESSUS_PHOTOELECTRIQUE:
        case PROCESSUS_MATERIALISATION:
        case PROCESSUS_IONISATION_HADRON: {
            Vecteur d = m.direction;
            // The growth of the stack tells whether the interaction gave a product. Without one,
            // the particle itself goes on, possibly in a new direction.
            const size_t avant = produits.size();
            if (physique.InteractionAdjointe(m, E, d, produits, poids)) m.direction = d;
            interaction = produits.size() > avant;
            physique.Transporter(m, pas, fin);
            if (interaction) {
                // The product starts at the interaction point; the particle does not move.
                CMobile& q = produits.back();
                q.origine = m.position;
                q.position = fin;
                fin = m.position;
            }
            break;
        }
        default: break;
    }
    if (EstDeplace(m, fin)) m.position = fin;
    if (surBord && !interaction) {
        // The boundary crossed at the end of the step is the chord's, not the one ahead of the
        // direction before the step: the next search reads the medium beyond it.
        CComposant* c = bord.composant;
        if (c->type == CComposant::Element && c->indexEnfantPrincipal >= 0 &&
            c->GetEnfant(c->indexEnfantPrincipal))
            c = c->GetEnfant(c->indexEnfantPrincipal);
        m.composant = c;
        m.codeFrontiere = bord.cote;
        m.normaleFrontiere = bord.normale;
        m.faceFrontiere = bord.surface;
        m.surFrontiere = 1;
        // The kept hit belongs to the direction before the scattering and must not be reused.
        derniereValide_ = false;
    }
    // With this option the particle leaves the step in the direction it had before it; a product
    // on the stack is not affected.
    if (remettreDirection &&
        (std::fabs(m.direction.x - D0.x) >= 1e-6 || std::fabs(m.direction.y - D0.y) >= 1e-6 ||
         std::fabs(m.direction.z - D0.z) >= 1e-6))
        m.direction = D0;
    // The true path can only be longer than the chord. A smaller or non-finite value is replaced
    // by the step's own length.
    longueurVraie_ = std::isfinite(vraie) && vraie > pas ? vraie : pas;
    // The gain is asked over the geometric length: the physics list turns it into the true
    // length it kept with the displacement (handing it the true length would convert it twice).
    physique.GainContinueDEnergie(m, pas, E, poids);
    // Holds the energy gained in the step, positive for an adjoint particle.
    m.energieDeposee = E - m.energieCinetique;
    if (std::fabs(E - m.energieCinetique) >= 1e-9) m.energieCinetique = std::min(E, 1e9);
    return true;
}

// Makes one step: proposal, physics, then the segment's record and the weight. ChercherFrontiere
// must have set the segment's end and material just before. Three cases are told apart: void, a
// particle with energy in matter, and a particle without energy, which does not move.
void CMonteCarloInverse::Pas(CMobile& m, CCouple& s, double& dernierPas, double& longueurPas,
                             double& energieApres, bool& interaction, CPileSecondaires& produits) {
    double d = s.CalculerLongueur();
    const double Eavant = m.energieCinetique;
    longueurVraie_ = 0;
    SuivreMateriau(s);
    if (materiauChange) parcoursMateriau_ = 0;
    // Interaction lengths are drawn for one material, so they start afresh in a new one. A
    // previous step of 0 asks for the same; SimulerCalcul sets it after an interaction.
    if (materiauChange || dernierPas == 0) {
        dernierPas = 0;
        physique.ReinitialiserLongueursInteraction(Code(m));
    }
    m.longueurTrace = parcoursMateriau_;
    // In void the particle goes straight to the boundary without physics. When no boundary was met
    // that point is the far point, and the history ends as having left the world.
    const bool vide = !s.materiau || s.materiau->densite < 1e-15;
    if (vide) {
        m.processus = PROCESSUS_TRANSPORT;
        m.position = m.pointFrontiere;
        m.surFrontiere = 1;
    } else if (m.energieCinetique > 1e-15) {
        m.processus = PROCESSUS_TRANSPORT;
        ProposerPas(m, dernierPas, d);
        // Whatever the physics proposes, the step stops at the boundary.
        d = std::min(d, s.longueur);
        const unsigned char surFrontiere = m.surFrontiere;
        // A step of zero length: the segment is closed on its own start and the boundary state is
        // kept. TesterFinHistoire counts it as a small step, so a particle that stays blocked does
        // end.
        if (!AppliquerPhysique(m, d, interaction, produits) && d <= 0) {
            m.surFrontiere = surFrontiere;
            energieApres = m.energieCinetique;
            s.processus = m.processus;
            s.energieApres = m.energieCinetique;
            s.p2 = s.p1;
            s.longueur = 0;
            return;
        }
        // Thickness is summed as density x geometric length, over the whole track, whereas
        // parcoursMateriau_ restarts with each material.
        m.epaisseurMassique += (m.materiau ? m.materiau->densite : 0.0) * d;
        parcoursMateriau_ += d;
    } else {
        m.processus = PROCESSUS_AUCUN;
    }
    s.processus = m.processus;
    s.energieApres = m.energieCinetique;
    s.energiePerdue = m.energieCinetique - Eavant;
    s.p2 = m.position;
    s.longueur = d;
    s.longueurParcours = std::max(d, longueurVraie_);
    const int p = m.processus;
    // The factor of the process is applied after the energy gain, which works on the weight before
    // it. For electrons it applies to these two interactions, for photons to every step.
    if (p == PROCESSUS_IONISATION_ELECTRON || p == PROCESSUS_BREMSSTRAHLUNG || Code(m) == 22)
        poids *= m.facteurPoidsInteraction;
    longueurPas = d;
    energieApres = m.energieCinetique;
}

// Replaces the particle by the product of its adjoint interaction, which then carries the history
// on. The product arrives with its origin at the start of the step and its position at the end,
// and it gains energy over that distance here. Only the last product on the stack is kept.
void CMonteCarloInverse::ReprendreApresInteraction(CMobile& m, CCouple& s,
                                                   CPileSecondaires& produits) {
    if (produits.empty()) return;
    // A copy, because clearing the stack destroys the original.
    CMobile q = produits.back();
    produits.clear();
    q.facteurPoidsInteraction = m.facteurPoidsInteraction;
    m = q;
    const CDPoint P0 = m.position;
    // The product is put back to the start of the step, so that the energy gain below begins where
    // the interaction took place.
    m.position = m.origine;
    s.p1 = s.p2 = m.origine;
    ReinitialiserPhysiqueSecondaire();
    m.premierPas = 1;
    m.adjoint = 1;
    // Any process other than PROCESSUS_AUCUN makes the next boundary search a real one; this one
    // is also on the list that lets an electron continue.
    m.processus = PROCESSUS_BREMSSTRAHLUNG;
    const double L = Ecart(P0, m.origine);
    double E = m.energieCinetique;
    if (L > 0) physique.GainContinueDEnergie(m, L, E, poids);
    if (MettreAJourEnergie(m, E)) m.energieCinetique = E;
    // The rest of the step along the chord to the point reached.
    if (L > 0) {
        const double g = L;
        m.position = CDPoint(m.origine.x + (P0.x - m.origine.x) * g / L,
                             m.origine.y + (P0.y - m.origine.y) * g / L,
                             m.origine.z + (P0.z - m.origine.z) * g / L);
    }
    s.p2 = m.position;
    s.longueur = L;
    s.processus = PROCESSUS_BREMSSTRAHLUNG;
}

// Tells whether adding a history of energy a to group g would raise the relative errors too
// sharply. The sums are only read, so it has to be called before the history is added to them.
// Groups with 100 contributions or fewer always accept, as their error is not yet meaningful.
bool CMonteCarloInverse::AccepterHistoire(const CCalculPrevu& c, int g, double a) const {
    const CTraitementResultats& r = c.volumeSensible.resultats;
    if (r.hAdjoint19.GetData(g) <= 100) return true;
    double n = 0;
    for (int i = 0; i < r.hAdjoint19.Dimension(); ++i) n += r.hAdjoint19.GetData(i);
    if (n <= 0) return true;
    // Relative error of a mean in percent, from the sum of squares, the sum and the count, held
    // between 0 and 100. Values 1, 1, 1 and 3 give s1 = 6, s2 = 12, k = 4: 12 / 36 - 1 / 4 =
    // 0.0833, whose root is 28.9 %. An empty sum counts as 100 %.
    auto erreur = [](double s2, double s1, double k) {
        if (!(s1 > 0)) return 100.0;
        return std::min(100.0, std::max(0.0, 100 * std::sqrt(std::fabs(s2 / (s1 * s1) - 1 / k))));
    };
    const double S1 = r.sommeDoses, S2 = r.sommeCarres;
    const double e1 = erreur(S2, S1, n);
    const double d = r.DoseRad(a);
    const double e2 = erreur(S2 + d * d, S1 + d, n + 1);
    // The tolerated rise depends on the error already reached: half as much again from 10 % up, a
    // quarter below. An error of 20 % may go to 30 %, one of 4 % to 5 %.
    if ((e1 >= 10 && e2 > 1.5 * e1) || (e1 < 10 && e2 > 1.25 * e1)) return false;
    // The same comparison for the group alone, without and with the new value. It refuses only if
    // the total error rises as well.
    const double h = r.hAdjoint21.EstimerErreur(g, 0, 0), l = r.hAdjoint21.EstimerErreur(g, a, 1);
    if (l >= 10 && l > 1.5 * h && e2 > 1.25 * e1) return false;
    if (l <= 10 && l > 1.25 * h && e2 > 1.125 * e1) return false;
    return true;
}

// Adds the history's weight to the response by start energy. In mode 0, and for a point detector,
// the whole weight goes to the start energy's bin; in mode 1 it is spread following the energies
// seen by the direct history of the same start. Zero, negative and NaN weights are refused, as are
// other modes.
bool CMonteCarloInverse::ScorerReponse(CCalculPrevu& c, const CMobile& m, double w) {
    if (!(w > 0)) return false;
    CHistogrammeContinueErreur& reponse = c.volumeSensible.resultats.hFluenceTransmise;
    auto ajouter = [&](int i, double v) {
        // Bins out of range are dropped. InsertionData sets a bin instead of adding to it, hence
        // the sum with its present content; the base class version is named explicitly so that the
        // derived one is not called.
        if (i >= 0 && i < reponse.Dimension())
            reponse.CHistogrammeContinue::InsertionData(i, reponse.GetData(i) + v);
    };
    if (!c.volumeSensible.proprietaireNoeud && c.modeReponseAdjointe == 1) {
        if (calculDirect.volumesSensibles.GetNombre() == 0) return false;
        const CTraitementResultats& r = calculDirect.volumesSensibles.GetVolume(0).resultats;
        const int pdg = Code(m);
        const CHistogrammeContinue* H = pdg == 11   ? &r.hTraverseeElectrons
                                        : pdg == 22 ? &r.hTraverseePhotons
                                                    : nullptr;
        if (!H) return false;
        // Bins up to the start group are used, since the direct particle cannot cross with more
        // energy than it started with. Start group 5 gives bins 0 to 5.
        const int k = std::min(1 + H->GetGroupe(m.energieInitiale), H->Dimension());
        for (int i = 0; i < k; ++i) ajouter(i, H->GetData(i) * w);
        return true;
    }
    if (c.volumeSensible.proprietaireNoeud || c.modeReponseAdjointe == 0) {
        ajouter(reponse.GetGroupe(m.energieInitiale), w);
        return true;
    }
    return false;
}

// Runs the histories of one calculation, group by group, and returns false only if the trajectory
// recorder fails. The preparation and the physics tables must be complete. A history has three
// parts: the energy of its start in the volume, the backward track, and the scoring with the final
// weight.
bool CMonteCarloInverse::SimulerCalcul(CCalculPrevu& c, bool limiteTemps) {
    CChronometre chrono;
    calculCourant = &c;
    volumeCourant = &c.volumeSensible;
    CTraitementResultats& r = c.volumeSensible.resultats;
    const int64_t N = c.nombrePrimaires > 0 ? c.nombrePrimaires : 10;
    // The default is written back so that the calculation shows the number really used.
    if (c.nombrePrimaires <= 0) c.nombrePrimaires = N;
    int codeDirect = FIN_MONDE;
    // Bins 1 to G of the group histogram are the energy groups (0 and G + 1 hold the energies
    // below and above the spectrum).
    const int G = r.hEntree.Dimension() - 2;
    for (int64_t& k : codesFin) k = 0;
    if (observateur_) observateur_->DebutCalcul(c);
    bool stopTemps = false;
    CPileSecondaires produits;
    for (int g = 1; g <= G && !stopTemps; ++g) {
        RemiseAZeroNiveau(GROUPE, &c);
        RemiseAZeroNiveau(GROUPE_COURANT, &c);
        for (int64_t i = 0; i < N && !stopTemps; ++i) {
            if (trace) trace->numeroTir = i + 1;
            if (observateur_) observateur_->Avancement(c, g, i);
            // Leaves the current group. While the flag stays set, the following groups stop here
            // too, so the calculation still reaches its normal end.
            if (abandon.load(std::memory_order_relaxed)) break;
            CMobile m;
            const bool depart = GenererPrimaireAdjoint(m, c, g);
            if (depart) {
                m.adjoint = 1;
                m.premierPas = 1;
                RemiseAZeroNiveau(HISTOIRE, &c);
                RemiseAZeroNiveau(DEBUT_HISTOIRE, &c);
                double source = 0;
                if (c.volumeSensible.proprietaireNoeud) {
                    const double E = m.energieInitiale;
                    const double C = Code(m) == 11 ? CoefficientElectron(E) : CoefficientPhoton(E);
                    // The coefficient is in rad cm2, and 100 rad make one gray. With the volume's
                    // mass this gives an energy, the same kind of quantity the direct history
                    // returns in the other branch.
                    source = c.volumeSensible.masse * (C / 100) / megaElectronVolt;
                } else {
                    source = SimulerPartieDirecte(c, m, codeDirect);
                }
                // The unweighted energy is stored now; the HISTOIRE level multiplies it by the
                // weight once the track has ended.
                CumulerNiveau(DEBUT_HISTOIRE, &c, 0, source);
                Ponderer(DEBUT_HISTOIRE, &c, m, 0);
                CCouple s;
                s.Initialiser();
                s.p1 = m.position;
                double dernierPas = 0;
                int petitsPas = 0, code = 0;
                bool interaction = false;
                int64_t j = 0;
                // The hit kept from the previous history must not serve the new particle.
                derniereValide_ = false;
                parcoursMateriau_ = 0;
                ReinitialiserPhysique();
                bool fin = false;
                CDPoint loin;
                CEnregistreurTrajectoires::DebuterTrajectoire(enregistreur, m);
                while (!fin) {
                    if (trace) trace->numeroEtape = j + 1;
                    ChercherFrontiere(m, s, loin);
                    produits.clear();
                    double longueur = 0, energieApres = 0;
                    Pas(m, s, dernierPas, longueur, energieApres, interaction, produits);
                    fin = TesterFinHistoire(m, s, loin, interaction, j, code, petitsPas);
                    if (interaction) {
                        // The product goes on: the history does not end here.
                        ReprendreApresInteraction(m, s, produits);
                        // The flag has to be lowered by hand, because AppliquerPhysique writes it
                        // only when an interaction is attempted.
                        interaction = false;
                        fin = false;
                        dernierPas = 0;
                    } else {
                        CEnregistreurTrajectoires::EnregistrerPas(enregistreur, m, s);
                        if (trace) trace->EcrireListeEtapes(m, s, code);
                        m.premierPas = 0;
                        dernierPas = longueur;
                    }
                    s.p1 = s.p2;
                    ++j;
                }
                bool sansObjet = false;
                // The end tests run once more on the final state with no interaction pending,
                // which settles the code that Ponderer reads.
                TesterFinHistoire(m, s, loin, sansObjet, j, code, petitsPas);
                // Codes 502 to 513 fill counters 0 to 11, so code 505 adds to counter 3. Other
                // codes are not counted.
                if (code >= 502 && code <= 513) ++codesFin[code - 502];
                Ponderer(HISTOIRE, &c, m, code);
                const double w = poids;
                // A history of weight 0 adds nothing to the sums. It still counts in the average,
                // because the start weight was divided by the full number of histories.
                if (w > 0) {
                    // Every history is scored; the former refusal is only counted.
                    if (!AccepterHistoire(c, g, w * source)) ++refusDiagnostic;
                    ScorerReponse(c, m, w);
                    // From the innermost level outwards: weighted history, sum of the group, then
                    // the group's value. The dose comes last because it reads the history's
                    // energy.
                    CumulerNiveau(HISTOIRE, &c, w, 0);
                    CumulerNiveau(GROUPE_COURANT, &c, 0, 0);
                    CumulerNiveau(GROUPE, &c, 0, 0);
                    CalculerDoses(HISTOIRE, &c);
                }
                if (trace) trace->EcrireFinHistoire(nullptr, g, i + 1, code);
                // A recorder that records but cannot keep the track ends the calculation.
                if (!CEnregistreurTrajectoires::TerminerTrajectoire(enregistreur)) {
                    ++codesFin[FIN_TRAJECTOIRE - 502];
                    if (observateur_) observateur_->FinCalcul(c);
                    return false;
                }
            } else {
                ++departsSautes;
            }
            // The time is looked at after a history, so a calculation runs at least one even with
            // no time left. The group's totals are still added before the outer loop ends.
            if (limiteTemps && chrono.GetTempsEcoule() >= c.dureeAllouee) {
                stopTemps = true;
                c.nombrePrimaires = i + 1;
            }
        }
        // One value per group and batch: the batches give the group's error.
        if (g < r.hAdjoint21.Dimension()) r.hAdjoint21.InsertionData(g, r.energieGroupePrimaires);
        // Called once the group is finished, as this level adds the group to the spectrum's total.
        CumulerNiveau(GROUPES, &c, 0, 0);
        CalculerDoses(GROUPE, &c);
    }
    if (observateur_) observateur_->FinCalcul(c);
    return true;
}
