// The forward Monte Carlo engine: one object holds what a thread needs to transport particles
// through the model and score them: the model and its materials, the production thresholds,
// the physics list, the planned calculations, the navigation grid and the observer. The
// master engine is filled by the run's preparation; every other thread gets an engine of its
// own filled by CopierModele.
//
// A history: the primary is drawn from the source, then step by step the boundary search
// (material ahead, sensitive volumes, importance weight window, and with the bremsstrahlung
// option a secondary electron ended at once, leaving one weighted photon), the physics step
// (proposal, continuous loss, interaction, transport, production thresholds), the end tests
// and the scoring; secondaries are then followed depth first. Step deposits are energies per
// unit weight, weighted once when scored.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "mc_physics/processes/CProcessusPhysiques.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/engine/CMCEvenements.h"
#include "mc_base/CCouple.h"
#include "mc_base/CMobile.h"
#include "foundation/CDVecteur.h"
#include "ray_query/CTireRayon.h"

class CBoitesEnglobantes;
class CChronometre;
class CFichAsc;
class CComposant;
class CContexteMateriaux;
class CEnregistreurTrajectoires;
class CGrid;
class VGeometrieDiffusion;
class CListeElements;
class CListeMateriaux;
class CMateriau;
class CTableElements;
class CTableParticules;
class CTraceMonteCarlo;
class COrvaneDoc;

// The model an engine transports through: the document, the model tree with its bounding boxes,
// the navigation grid and how it is built (triangles for every shape, exact shapes), the
// materials context and the world's material number. Which of them an engine owns, it says.
struct LiensModele {
    COrvaneDoc* document = nullptr;
    CComposant* racine = nullptr;
    CBoitesEnglobantes* boites = nullptr;
    CGrid* grille = nullptr;
    bool grilleTriangles = false, grilleExacte = false;
    CContexteMateriaux* contexte = nullptr;
    int numeroMateriauMonde = 0;
};

// The forward engine reads the tables and lists itself (the adjoint one through the context),
// and the elements marked by the run.
struct LiensModeleDirect : LiensModele {
    CTableParticules* tableParticules = nullptr;
    CTableElements* tableElements = nullptr;
    CListeElements* listeElements = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    const std::vector<CComposant*>* elementsMarques = nullptr;
};

// Step-count limits of a track: steps, successive small steps, and the small-step length (mm).
struct ReglagesPas {
    int nombreMaxPas = 10000;
    int nombreMaxPetitsPas = 20;
    double longueurPetitPas = 1e-9;
};

// Energy ledger and end of one primary history (all energies weighted, MeV).
struct CBilanHistoireMC {
    double energiePrimaire = 0;
    double deposee = 0;          // every step deposit, in any material
    double sortie = 0;           // kinetic energy leaving the world sphere
    double perdueHorsMonde = 0;  // secondaries dropped beyond the world sphere
    double reposLiberee = 0;     // 2 mc2 per annihilation (in flight or at rest)
    double reposPrise = 0;       // 2 mc2 per pair produced
    int codeFin = 0;             // stop code of the primary track
    double energieFin = 0;
    Vecteur directionFin;
    CDPoint positionFin;
    double profondeurMax = -1e300;  // largest z the primary reached (mm)
    bool interagi = false;          // the primary met an interaction (process other than 300, 320)
    int64_t pas = 0;                // steps of the primary track
    int64_t pasTraces = 0;          // steps of every track, the primary's and its secondaries'
    int64_t pasVides = 0;  // void steps of every track: scattered steps the boundary test refused

    // Primary + released - taken - (deposited + leaving + dropped).
    double Ecart() const {
        return energiePrimaire + reposLiberee - reposPrise - (deposee + sortie + perdueHorsMonde);
    }
};

class CMonteCarlo {
public:
    enum Niveau {
        RUN = 600,
        CALCUL = 601,
        SPECTRE = 602,
        GROUPE = 603,
        MONO = 604,
        HISTOIRE = 605,
        TRACE = 606,
        PAS = 607,
        MONO_REPRISE = 608,
        SPECTRE_REPRISE = 609,
        DIRECT_ADJOINT = 627
    };
    enum CodeFin { FIN_ENERGIE = 500, FIN_MONDE = 503, FIN_BLOQUEE = 504, FIN_PAS = 506 };
    enum ModeCoupure { COUPURE_ENERGIE = 1, COUPURE_PARCOURS = 2 };
    static constexpr double kDensiteVide = 1e-15;
    static constexpr double kEnergieMin = 0.001;  // MeV

    // The transport settings, the same in every thread's engine: the step-count limits, cut
    // mode and production cuts (keV, or um of range) and the bremsstrahlung replacement of
    // secondary electrons.
    struct ReglagesTransport : ReglagesPas {
        int modeCoupure = COUPURE_PARCOURS;
        double coupureElectron = 10, coupureGamma = 10, coupureProton = 10, coupurePositron = 10;
        bool approximationBremsstrahlung = false;
    };
    // The results files: their paths and the description lines of their header.
    struct ReglagesResultats {
        std::string fichierResultats, fichierSecondaire, description1, description2,
            descriptionFlux;
    };
    // The importance weights of the elements: whether they are used (0 none), whether they are
    // written to a file, and which of an element's weights the window applies.
    struct ReglagesImportance {
        bool fichierImportance = false;
        int importance = 0;
        int indiceImportance = 0;
    };

    CMonteCarlo();
    CMonteCarlo(const CMonteCarlo&) = delete;
    CMonteCarlo& operator=(const CMonteCarlo&) = delete;
    virtual ~CMonteCarlo();

    void Reinitialiser();
    void SetObservateur(CMCEvenements* observateur);
    CMCEvenements* GetObservateur() const { return observateur_.get(); }
    // Fills a thread engine from the master: its own copies of the model tree, bounding boxes,
    // materials context, tables, material list and world sphere; the calculations with their
    // links fixed into the copied tree; every setting including the history limits.
    bool CopierModele(const CMonteCarlo& maitre);
    // The transport settings alone: cut mode and cuts, step-count limits, small-step length and
    // the bremsstrahlung replacement of secondary electrons.
    void CopierReglagesTransport(const CMonteCarlo& maitre);

    // What refuses a run before any table is built: a cut value that is not a positive finite
    // number, a cut mode other than 1 or 2, a world material number absent from the list, no
    // material list. Empty when the run may go on, else the reason (language text).
    std::string VerifierReglages() const;
    bool ConvertirCoupures();
    bool PreparerMateriaux();
    bool ConstruireTablesPhysiques(CCalculPrevu& calcul);
    bool PreparerTireRayon();
    bool CalculerSphereMonde();

    void RemiseAZeroNiveau(int niveau, CCalculPrevu* calcul);
    void CumulerNiveau(int niveau, CCalculPrevu* calcul, double poids);
    bool CalculerDoses(int niveau, CCalculPrevu* calcul);
    bool CumulerFluences(CCalculPrevu* calcul, double facteur);

    bool SimulerCalculMonoEnergie(CCalculPrevu& calcul, bool limiteTemps, bool reprise);
    bool SimulerCalculSpectre(CCalculPrevu& calcul, bool limiteTemps, bool reprise);
    // Whether the calculation ends before its planned histories: a keep-stop, or its time is up.
    bool FinAnticipee(bool limiteTemps, const CChronometre& chrono,
                      const CCalculPrevu& calcul) const;

    void GenererPrimaire(CMobile& m, CCalculPrevu& calcul);
    bool GenererPrimaireSpectre(CMobile& m, CCalculPrevu& calcul, int groupe,
                                double poidsParPrimaire);
    void ReinitialiserPhysique();
    void ReinitialiserPhysiqueSecondaire();
    bool TesterFinHistoire(CMobile& m, CCouple& segment, bool arrete, int64_t nombrePas,
                           int& codeFin, int& compteurPetitsPas);
    bool SuivreSecondaires(CCalculPrevu& calcul, CPileSecondaires& pile);
    // One forward history for the direct part of an adjoint calculation: (primary + secondary
    // energy of the calculation's first volume) x the normalisation factor; 0 without material
    // list, model root, world sphere or volume. The stop code of the primary track comes out.
    double SimulerPartieDirecte(CCalculPrevu& calcul, int& codeFin);

    void ChercherFrontiere(CCalculPrevu& calcul, CMobile& m, CCouple& segment, CDPoint& loin,
                           CPileSecondaires& pile);
    void Pas(CMobile& m, CCouple& segment, CPileSecondaires& pile, double& dernierPas,
             double& sommeParcours, double& longueurPas, double& energieApres, bool& arrete);
    bool AppliquerPhysique(CMobile& m, double& pas, CPileSecondaires& pile, bool& arrete);
    bool TraiterFinEnergie(CMobile& m, double& energie, double& depot, CPileSecondaires& pile,
                           bool& arrete);
    void SuivreMateriau(const CCouple& segment, CMobile& m);
    // The component of racineCopie at c's place below racineMaitre; null when c is not below it.
    static CComposant* TrouverComposantHomologue(const CComposant* racineMaitre,
                                                 CComposant* racineCopie, const CComposant* c);
    // The calling thread's scattering geometry over a grid (first crossing along a chord).
    static VGeometrieDiffusion* GeometrieDeGrille(CGrid* grille);
    // The boundary the last scattered chord of this thread met through GeometrieDeGrille, if any.
    static bool FrontiereDiffusion(CIntersection& intersection);
    // Smallest k >= 1 with grille[k] above v; 1 below grille[0]; the last index at or above the end.
    static int ChercherIntervalle(const std::vector<double>& grille, double v);
    // Bremsstrahlung replacement of an electron (the copy) by one photon drawn from the
    // thick-target tables of its material: the copy becomes a photon of energy k <= E,
    // process 311, one generation on, weight Y E / L times the electron's; depot = the energy
    // per unit of the electron's weight that stays (E - k x the photon's weight / the
    // electron's). False, nothing changed, without tables or when k is 1 keV or less.
    bool TirerPhotonFreinage(CMobile& m, double& depot);

    bool Scorer(CCalculPrevu& calcul, CMobile& m, CPileSecondaires& pile);
    bool ScorerVolume(CVolumeSensible& v, CMobile& m);
    void ScorerHistogrammes(CVolumeSensible& v, CMobile& m);

    // Results file of the run: header, summary, cut block, dose table, then one block per
    // calculation and volume, energies and doses times s. Written whole to a temporary beside
    // the path and renamed when complete; false (the previous file kept) when it cannot be.
    bool EcrireResultats(const std::vector<CCalculPrevu>& liste, const std::string& chemin,
                         double s, double duree, int threads);
    void EcrireEnTeteResultats(CFichAsc& f) const;
    void EcrireCoupures(CFichAsc& f) const;
    void EcrireResultatsCalcul(CFichAsc& f, const CCalculPrevu& calcul, double s) const;
    bool resultatsCourts = false;

    // Energy the step deposited, per unit weight (MeV).
    double GetDepotPas() const { return depotPas_; }
    // Ledgers of the histories of the last calculation, one per primary, when kept.
    const std::vector<CBilanHistoireMC>& GetBilans() const { return bilans_; }
    bool garderBilans = false;
    // Whether a step may put its boundary search off (DistanceDifferable); every history is the
    // same either way, and only the searches' cost differs.
    bool differerRecherches = true;

    // --- Run-time state of the step path ------------------------------------------------
    // The current material of the track; whether its next step is the first in it.
    CMateriau* GetMateriauCourant() const { return etat_.materiauCourant; }
    void SetMateriauCourant(CMateriau* m) { etat_.materiauCourant = m; }
    void SetPremierPasDansMateriau(bool premier) { etat_.premierPasDansMateriau = premier; }
    bool GetTablesConstruites() const { return etat_.tablesConstruites; }
    // 1 while the calculation draws its energies from a spectrum, 0 for a single energy.
    int GetSpectre() const { return etat_.spectre; }
    void SetSpectre(int spectre) { etat_.spectre = spectre; }
    int GetVarianteFrontiere() const { return etat_.varianteFrontiere; }
    // The scale of a single-energy history: the source's current weight times its rate.
    double GetFacteurNormalisation() const { return etat_.facteurNormalisation; }
    void SetFacteurNormalisation(double f) { etat_.facteurNormalisation = f; }
    // Primaries run since the driver last set the count.
    int64_t GetPrimairesCumulees() const { return etat_.primairesCumulees; }
    void SetPrimairesCumulees(int64_t n) { etat_.primairesCumulees = n; }
    // False when the last calculation run ended before its planned histories (time or keep-stop).
    bool GetCalculComplet() const { return calculComplet_; }

    // --- Links and settings ---------------------------------------------------------------
    LiensModeleDirect liens;
    CProcessusPhysiques physique;
    ReglagesTransport transport;
    CDVecteur seuilsElectron, seuilsGamma, seuilsProton, seuilsPositron;
    std::vector<CCalculPrevu> calculs;
    std::atomic<bool> arret;
    // Set by the driver's keep-stop (not owned; null: none): the running calculation ends after
    // its current history and keeps what it ran, as when its time is up.
    const std::atomic<bool>* finLot = nullptr;
    CTireRayon tireRayon;
    ReglagesResultats resultats;
    CTraceMonteCarlo* trace;
    // Track recorder of the master thread (not owned; null or off: nothing recorded).
    CEnregistreurTrajectoires* enregistreur = nullptr;
    double* rayonMonde;
    CDPoint* centreMonde;
    // True when liens.grille is this engine's own (deleted with it).
    bool grillePropre = false;
    ReglagesImportance reglagesImportance;
    bool proprietaireCopies;
    bool silencieux;

private:
    void LibererPropres();
    CMateriau* MateriauMonde(int* indice = nullptr);
    CMateriau* MateriauComposant(CComposant* c, int* indice);
    // The same answers kept for the track: the model and its materials do not change during
    // one (forgotten at each track's start and by the public boundary search).
    CMateriau* MateriauTrace(CComposant* c, int& indice);
    CMateriau* MateriauMondeTrace(int& indice);
    void OublierMateriauxTrace();
    // The boundary search of a step of a track (ChercherFrontiere without forgetting the kept
    // materials). With differable, a track loop's step whose boundary is sure to be the one the
    // last search met may put the search off (DistanceDifferable; dernierPas, the track's last
    // step, sizes the free ball).
    void ChercherFrontiereTrace(CCalculPrevu& calcul, CMobile& m, CCouple& segment, CDPoint& loin,
                                CPileSecondaires& pile, bool differable = false,
                                double dernierPas = 0);
    // The grid's search from the point towards the far point, kept as the last hit (false when it
    // meets nothing, or a component outside the calculation's model).
    bool RechercherFrontiere(const CDPoint& depart, const CDPoint& loin);
    // What the step takes from the hit of its search (touche) or from none: component, side,
    // materials, the sensitive volume's entry, the weight window, the distance to the boundary
    // (libre, the distance known free, for a search put off).
    void AppliquerFrontiere(CCalculPrevu& calcul, CMobile& m, CCouple& segment,
                            CPileSecondaires& pile, const CDPoint& loin, bool touche, double libre);
    // The distance known free around the particle when its step may go without the search (the
    // track loop tells, with differable, that the run's settings allow it): an electron, positron
    // or hadron off any boundary in matter, whose last search met the surface of an isolated
    // element (CGrid::EstIsole) from inside, so that any search from here meets that element
    // first, and inside the track's free ball (for a hadron, moved here for a step of the last
    // one's length when the kept one does not hold such a step). 0 when the search is due.
    double DistanceDifferable(const CMobile& m, double dernierPas) const;
    // The search a step put off, made when its proposal reaches the free distance; the step's
    // calculation, segment and stack, set with it.
    class FrontiereDifferee : public VFrontiereDifferee {
    public:
        CMonteCarlo* moteur = nullptr;  // the engine that owns it
        CCalculPrevu* calcul = nullptr;
        CCouple* segment = nullptr;
        CPileSecondaires* pile = nullptr;
        void Resoudre(CMobile& m) override;
    };
    double SeuilProduction(int codePDG, int indiceMateriau) const;
    // partieDirecte: no local deposit of the 500 end, every step counted.
    bool BoucleTrace(CCalculPrevu& calcul, CMobile& m, CPileSecondaires& pile, bool primaire,
                     int& codeFin, bool partieDirecte = false);
    bool HistoirePrimaire(CCalculPrevu& calcul, CMobile& m, CPileSecondaires& pile);
    void AppliquerFenetrePoids(CComposant* element, CMobile& m, CCouple& segment,
                               CPileSecondaires& pile);
    static CComposant* ElementDe(CComposant* c);
    CVolumeSensible* VolumeDe(CCalculPrevu& calcul, CComposant* c, int* indice = nullptr);
    // The index in the calculation's table of element e's sensitive volume, -1 without one
    // (e from ElementDe, possibly null).
    static int IndiceVolume(const CCalculPrevu& calcul, const CComposant* e);
    // The bodies of Pas, AppliquerPhysique, TesterFinHistoire and Scorer, inlined into the step loop.
    void PasTrace(CMobile& m, CCouple& segment, CPileSecondaires& pile, double& dernierPas,
                  double& sommeParcours, double& longueurPas, double& energieApres, bool& arrete);
    bool AppliquerPhysiquePas(CMobile& m, double& pas, CPileSecondaires& pile, bool& arrete);
    bool TesterFinPas(CMobile& m, CCouple& segment, bool arrete, int64_t nombrePas, int& codeFin,
                      int& compteurPetitsPas);
    // spectreCalcul: the calculation draws its energies from a spectrum (what Scorer sets spectre to).
    bool ScorerPas(CCalculPrevu& calcul, CMobile& m, CPileSecondaires& pile, bool spectreCalcul);
    // ScorerVolume with the element of the particle's component found; ScorerHistogrammes.
    bool ScorerVolumeElement(CVolumeSensible& v, CComposant* e, CMobile& m);
    void ScorerHistogrammesPas(CVolumeSensible& v, CMobile& m);
    bool DansMonde(const CDPoint& p) const;

    // What the step path reads and writes during a run, reset with the engine.
    struct EtatTransport {
        CMateriau* materiauCourant = nullptr;
        bool premierPasDansMateriau = true;
        int nombrePasMateriau = 0;
        double parcoursMateriau = 0;
        bool tablesConstruites = false;
        int spectre = 1;
        int ligneeBremsstrahlung = 0;
        int varianteFrontiere = 0;
        double facteurPoidsSpectre = 1.0;
        bool nouvelleTrace = false;
        double facteurNormalisation = 1.0;
        int64_t primairesCumulees = 0;
    };
    EtatTransport etat_;
    bool calculComplet_ = true;

    std::unique_ptr<CMCEvenements> observateur_;
    double rayonPropre_ = 0;
    CDPoint centrePropre_;
    double depotPas_ = 0;
    CIntersection derniereIntersection_;
    bool intersectionValide_ = false;
    int32_t indiceIntersection_ = -1;  // the grid's index of the last hit's element
    // The last search was put off and not made: from this point along this direction.
    bool rechercheDifferee_ = false;
    CDPoint departDiffere_;
    Vecteur directionDifferee_;
    FrontiereDifferee frontiereDifferee_;
    const CComposant* composantTrace_ = nullptr;
    CMateriau* materiauComposantTrace_ = nullptr;
    int indiceComposantTrace_ = -1;
    bool mondeTrace_ = false;
    CMateriau* materiauMondeTrace_ = nullptr;
    int indiceMondeTrace_ = -1;
    CBilanHistoireMC* bilan_ = nullptr;
    std::vector<CBilanHistoireMC> bilans_;
    // Secondary stacks kept from history to history so that their storage is allocated once:
    // the primary's, and one per depth of the secondaries' descent (a deque: a deeper stack
    // added never moves the shallower ones in use).
    CPileSecondaires pilePrimaire_;
    std::deque<CPileSecondaires> pilesSecondaires_;
    size_t profondeurSecondaires_ = 0;
    bool tracePrimaire_ = false;
    std::vector<std::unique_ptr<CComposant>> composantsPropres_;
    std::unique_ptr<CComposant> racinePropre_;
    std::unique_ptr<CBoitesEnglobantes> boitesPropres_;
    std::unique_ptr<CContexteMateriaux> contextePropre_;
    std::unique_ptr<CTableParticules> particulesPropres_;
    std::unique_ptr<CTableElements> elementsPropres_;
    std::unique_ptr<CListeMateriaux> materiauxPropres_;
};
