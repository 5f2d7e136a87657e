/*
 * Runs a batch-based Monte Carlo simulation on several threads and merges the batches into one set
 * of results. Preparer checks the settings and readies the master engine, blank scores and empty
 * totals; each thread then gets its own engine and loops in BoucleThread. There a batch goes
 * through ExecuterLot, then Deposer, which folds it into the shared totals through Replier under a
 * mutex. Ecrire normalises a copy of those totals for a save in mid-run, while EcrireFinal
 * normalises the totals themselves. Two stop flags differ: one keeps the batches already run, the
 * other discards the batch under way.
 */
#include "mc_runs/drivers/CMonteCarloMT.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "foundation/CChronometre.h"
#include "foundation/CFichAsc.h"
#include "foundation/CSystemInfo.h"
#include "foundation/Formatage.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/navigation/CPoidsCellules.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/drivers/EquipeThreadsMC.h"
#include "model/CComposant.h"
#include "physics_data/CParticule.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// A calculation with no table of random energies runs at its fixed energy; otherwise it runs as a
// spectrum. This choice also decides the scale factor, the calibration and whether a cut batch can
// be kept.
bool EstMono(const CCalculPrevu& c) { return c.source.energiesAleatoires.Dimension() == 0; }

// Adds bin by bin over the bins both histograms have. The target is not resized: with 10 bins in a
// and 12 in b, the last two of b are left out.
template <class H>
void AjouterHistogramme(H& a, const H& b) {
    const int n = std::min(a.Dimension(), b.Dimension());
    for (int i = 0; i < n; ++i) a.InsertionData(i, a.GetData(i) + b.GetData(i));
}

// Adds the tallies, doses, dose sums and spectra of one batch's volume into the run's.
void Ajouter(CTraitementResultats& a, const CTraitementResultats& b) {
    // The tallies are listed as pointers to members, so a histogram absent from this list would
    // stay out of the merged results. The braces need every entry to have the same member type.
    for (auto h :
         {&CTraitementResultats::hSourceGroupes, &CTraitementResultats::hSourceEnergie,
          &CTraitementResultats::hEntreePrimaires, &CTraitementResultats::hEntree,
          &CTraitementResultats::hSourceCanaux, &CTraitementResultats::hFluence,
          &CTraitementResultats::hTraverseeElectrons, &CTraitementResultats::hTraverseePhotons,
          &CTraitementResultats::hFluenceElectrons, &CTraitementResultats::hFluencePhotons,
          &CTraitementResultats::hAngles, &CTraitementResultats::hSecondaires,
          &CTraitementResultats::hSecondairesIonisation, &CTraitementResultats::hSecondairesBrems,
          &CTraitementResultats::hSecondaires330, &CTraitementResultats::hSecondaires331,
          &CTraitementResultats::hSecondaires332})
        AjouterHistogramme(a.*h, b.*h);
    a.AjouterLotUtilisateur(b);
    // These are plain sums over histories or groups, which is why adding them batch by batch gives
    // the run's value. Relative errors are not additive; Finaliser computes them from the merged
    // sums.
    for (auto v :
         {&CTraitementResultats::energieTotaleRun, &CTraitementResultats::energieRunPrimaires,
          &CTraitementResultats::energieRunSecondaires, &CTraitementResultats::doseTotaleRun,
          &CTraitementResultats::doseRunPrimaires, &CTraitementResultats::doseRunSecondaires,
          &CTraitementResultats::energieBremsRun, &CTraitementResultats::doseBremsRun,
          &CTraitementResultats::copieEnergieBremsRun, &CTraitementResultats::copieDoseBremsRun,
          &CTraitementResultats::sommeDoses, &CTraitementResultats::sommeCarres,
          &CTraitementResultats::sommeStrates, &CTraitementResultats::debutStrate,
          &CTraitementResultats::sommeDoses2, &CTraitementResultats::sommeCarres2})
        a.*v += b.*v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Observers

void CMCEvenementsMT::Sonder() {
    // Only the discarding stop is relayed here. The flag is set on this thread's own engine, so
    // each engine learns of it through its own observer.
    if (pilote && moteur && pilote->AbandonDemande()) moteur->arret = true;
}

void CMCEvenementsThreadAffichage::DebutCalculMonoEnergie(CCalculPrevu& c) {
    dernierPourcentage = 0;
    if (canal) canal->Ligne1(Format("%s %.2e MeV", c.nom.c_str(), c.source.energieFixe));
}

// Posts only when the percentage has grown by at least one point, which spares the channel a
// message per progress call. After 12, a call with 12 or 9 is dropped and 13 is shown. The start
// of each calculation sets the mark back to 0.
void CMCEvenementsThreadAffichage::Pourcentage(int p) {
    if (p < dernierPourcentage + 1) return;
    dernierPourcentage = p;
    if (canal) canal->Ligne2(Format("%s : %d%% ", Texte(36043).c_str(), p) + Texte(36047));
}

void CMCEvenementsThreadAffichage::AvancementMonoEnergie(CCalculPrevu& c, int64_t i) {
    // The test avoids a division by zero when the calculation has no history to run; the stop is
    // polled in either case.
    if (c.nombrePrimaires > 0)
        Pourcentage(static_cast<int>(static_cast<double>(i) /
                                     static_cast<double>(c.nombrePrimaires) * 100));
    Sonder();
}

void CMCEvenementsThreadAffichage::DebutCalculSpectre(CCalculPrevu& c) {
    dernierPourcentage = 0;
    // No group has index -1, so the first group, index 0, is seen as a change and gets its status
    // line.
    dernierGroupe = -1;
    nombreGroupes = c.source.poidsGroupes.Dimension();
}

void CMCEvenementsThreadAffichage::AvancementSpectre(CCalculPrevu& c, int groupe, int64_t i) {
    // The line changes only with the group. Once a stop is requested it is left alone, so the text
    // on display is not overwritten.
    if (groupe != dernierGroupe && !(pilote && pilote->ArretDemande())) {
        dernierGroupe = groupe;
        const CDataSet& g = c.source.poidsGroupes;
        const double bas = g.GetX(groupe);
        // Each group's lower bound is its abscissa, so its upper bound is the next group's
        // abscissa. The last group has no next one and ends at the spectrum's maximum energy.
        const double haut =
            groupe + 1 < g.Dimension() ? g.GetX(groupe + 1) : c.source.spectre.GetEnergieMax();
        if (canal)
            canal->Ligne1(Format("%s [Gr. %d/%d] %.2e - %.2e MeV", c.nom.c_str(), groupe,
                                 nombreGroupes, bas, haut));
    }
    if (c.nombrePrimaires > 0 && nombreGroupes > 0)
        Pourcentage(static_cast<int>(
            (groupe + 1) * (static_cast<double>(i) / static_cast<double>(c.nombrePrimaires) *
                            100.0 / nombreGroupes)));
    Sonder();
}

// ---------------------------------------------------------------------------------------------
// Driver

CMonteCarloMT::CMonteCarloMT(COrvaneDoc* document) : document_(document) {}

CMonteCarloMT::~CMonteCarloMT() = default;

void CMonteCarloMT::SetMoteurMaitre(CMonteCarlo* moteur) {
    // Handing over the engine already held must not reset the pointer, which would delete the
    // engine and keep a dangling address. The blanks are dropped in both cases, so the next
    // Preparer takes them afresh.
    if (moteur != maitre_.get()) maitre_.reset(moteur);
    vierges_.clear();
}

// Puts the blank scores back into the master's volumes, matched by calculation and volume index.
// The bounds on both sides make it do nothing before the blanks have been taken.
void CMonteCarloMT::RestaurerVierges() {
    if (!maitre_) return;
    for (size_t k = 0; k < maitre_->calculs.size() && k < vierges_.size(); ++k) {
        CTableDeVolumesSensibles& t = maitre_->calculs[k].volumesSensibles;
        for (int i = 0; i < t.GetNombre() && i < static_cast<int>(vierges_[k].size()); ++i)
            t.GetVolume(i).resultats = vierges_[k][static_cast<size_t>(i)];
    }
}

// Every refusal leaves its text in erreur_ and returns false. The order matters: the model and
// world sphere are ready before the importance weights, and the blanks are restored before the
// totals are copied from them.
bool CMonteCarloMT::Preparer() {
    CMonteCarlo& m = *maitre_;
    const CReglagesRunMC& r = reglages_;
    // The last test refuses settings whose total B x P would overflow 64 bits. It divides instead
    // of multiplying, so the check itself cannot overflow; the zero test on B comes first and
    // protects the division.
    if (r.nombreLots <= 0 || r.primairesParLot <= 0 || r.nombreThreads <= 0 ||
        r.primairesParLot > std::numeric_limits<int64_t>::max() / r.nombreLots) {
        erreur_ = Texte(82008);
        return false;
    }
    if (m.calculs.empty()) {
        erreur_ = Texte(34167);
        return false;
    }
    erreur_ = m.VerifierReglages();
    if (!erreur_.empty()) return false;
    chemin_ = r.fichierResultats.empty() ? m.resultats.fichierResultats : r.fichierResultats;
    erreur_ = VerifierChemin(chemin_);
    if (!erreur_.empty()) return false;
    // The matrices are brought up to date before the steps below, which work from the model's
    // geometry.
    if (m.liens.racine) m.liens.racine->MettreAJourMatrices();
    if (!m.PreparerMateriaux() || !m.PreparerTireRayon() || !m.CalculerSphereMonde()) {
        erreur_ = Texte(34167);
        return false;
    }
    // The world sphere also holds a disc, point or emitting-sphere source.
    const CSource& s = m.calculs[0].source;
    if (s.typeSource == CSource::DISQUE || s.typeSource == CSource::PONCTUELLE ||
        s.typeSource == CSource::SPHERE_EMISSIVE) {
        // An emitting sphere is located by its centre, the other two source types by their fixed
        // position.
        const CDPoint& p =
            s.typeSource == CSource::SPHERE_EMISSIVE ? s.centreSphere : s.positionFixe;
        const CDPoint& c = *m.centreMonde;
        const double d = std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) +
                                   (p.z - c.z) * (p.z - c.z));
        // The sphere grows around an unchanged centre, just past the source so that it lies
        // strictly inside. With a radius of 10 and a source 15 away, the new radius is 15 x (1 +
        // 1e-9) + 1e-6, a little over 15.
        if (d >= *m.rayonMonde) *m.rayonMonde = d * (1 + 1e-9) + 1e-6;
    }
    if (!PreparerImportance()) return false;
    m.RemiseAZeroNiveau(CMonteCarlo::RUN, nullptr);
    // The blank scores of the volumes are taken once per master engine: a run leaves them in
    // the master's calculations again, so a second run starts from the same state.
    if (vierges_.size() != m.calculs.size()) {
        vierges_.clear();
        for (CCalculPrevu& c : m.calculs) {
            std::vector<CTraitementResultats> v;
            for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i) {
                CTraitementResultats& r = c.volumesSensibles.GetVolume(i).resultats;
                // The particle and its code are stored in the blanks because ExecuterLot
                // overwrites a volume's whole results with them before each calculation.
                r.particule = c.particule;
                r.codeParticule = c.particule ? c.particule->GetCodePDG() : 0;
                v.push_back(r);
            }
            vierges_.push_back(std::move(v));
        }
    }
    RestaurerVierges();
    // Copied after the blanks are restored, so the totals start from blank scores and not from
    // those of a previous run.
    cumul_ = m.calculs;
    return true;
}

namespace {
// Clears the weights of an element and its whole subtree; a null element ends the descent.
void ViderPoids(CComposant* c) {
    if (!c) return;
    c->poidsImportance.clear();
    for (int i = 0; i < c->NbEnfants(); ++i) ViderPoids(c->GetEnfant(i));
}
}  // namespace

// Computes the importance weights by cell for the sources of the run. Marked elements, when there
// are some, replace the first calculation's source. It returns true without computing anything
// when weights do not apply, and false with erreur_ set when the computation fails.
bool CMonteCarloMT::PreparerImportance() {
    CMonteCarlo& m = *maitre_;
    // Only with a document behind the boxes (the weights follow its model); otherwise the
    // weights already on the elements are used as they are.
    if (!m.reglagesImportance.importance || m.calculs.empty() || !m.liens.racine ||
        !m.liens.boites || !m.liens.boites->document)
        return true;
    ViderPoids(m.liens.racine);
    const CSource& premiere = m.calculs[0].source;
    std::vector<CSource> sources;
    if (m.liens.elementsMarques && !m.liens.elementsMarques->empty()) {
        for (CComposant* e : *m.liens.elementsMarques) {
            CSource s;
            double flux = 1.0;
            // Marked elements that are null or cannot be made into a surface source are left out
            // of the list.
            if (e && s.DefinirSourceSurfacique(e, 0.0, flux)) sources.push_back(s);
        }
    } else if (premiere.typeSource == CSource::SPHERE) {
        // Every element sees the whole sphere: no weights.
        m.reglagesImportance.importance = 0;
        return true;
    } else {
        sources.push_back(premiere);
        // The change is made on the local copy; the calculation keeps its volume source for the
        // simulation.
        if (sources.back().typeSource == CSource::VOLUMIQUE)
            sources.back().typeSource = CSource::SURFACIQUE;
    }
    Poster({EvenementMC::LIGNE1, Texte(2485), 0, 0});
    Poster({EvenementMC::LIGNE2, Texte(36043), 0, 0});
    // A seed index no batch uses (batches start at 4): two runs prepare the same weights.
    InitialiserGenerateurThread(3);
    CPoidsCellules poids;
    poids.document = m.liens.boites->document;
    poids.racine = m.liens.racine;
    poids.boites = m.liens.boites;
    poids.materiaux = m.liens.listeMateriaux;
    // The weight computation is given the discarding stop flag, since nothing has been simulated
    // yet that the other stop could keep.
    poids.arret = &arretAbandon_;
    poids.ecrirePoids = m.reglagesImportance.fichierImportance;
    poids.cheminModele = m.resultats.fichierSecondaire.empty()
                             ? std::string()
                             : m.resultats.fichierSecondaire + ".ray";
    std::vector<CSource*> liste;
    // The addresses are taken once the vector is complete: a later push_back could move the
    // sources and leave these pointers dangling.
    for (CSource& s : sources) liste.push_back(&s);
    // One energy stands for the whole run: the fixed one, or the top of the spectrum.
    const double energie = premiere.energiesAleatoires.Dimension() == 0
                               ? premiere.energieFixe
                               : premiere.spectre.GetEnergieMax();
    if (!poids.Preparer(liste, m.calculs[0].volumesSensibles, energie)) {
        erreur_ = Texte(34167) + (poids.erreur.empty() ? std::string() : "\n" + poids.erreur);
        return false;
    }
    return true;
}

int CMonteCarloMT::PreparerGrille(CMonteCarlo& moteur) {
    moteur.SetObservateur(new CMCEvenementsThreadAffichage(&moteur, this, canal_));
    Poster({EvenementMC::LIGNE1, Texte(36042), 0, 0});
    Poster({EvenementMC::LIGNE2, Texte(36043), 0, 0});
    // A grid already on the engine is reused. One built here is marked as owned by the engine
    // through grillePropre, the flag PreparerThread reads before deleting a grid.
    if (moteur.liens.grille) return 0;
    std::unique_ptr<CGrid> g = GrilleDuModele(moteur, nullptr);
    if (!g) return 1;
    moteur.liens.grille = g.release();
    moteur.grillePropre = true;
    return 0;
}

// Returns 0 when the thread is ready, 1 when the model copy or the grid failed, 2 when the physics
// tables failed. The master skips the copy, as it works on its own model and on the grid from
// PreparerGrille.
int CMonteCarloMT::PreparerThread(CMonteCarlo& moteur, bool maitre) {
    if (!maitre) {
        if (!CopierModeleMaitre(moteur, *maitre_)) return 1;
        moteur.SetObservateur(new CMCEvenementsMT(&moteur, this));
        // Only the master's engine writes the run trace.
        moteur.trace = nullptr;
        std::unique_ptr<CGrid> g = GrilleDuModele(moteur, maitre_->liens.grille);
        if (!g) return 1;
        // The new grid is obtained first, then the old one is deleted only if this engine owns it.
        if (moteur.grillePropre) delete moteur.liens.grille;
        moteur.liens.grille = g.release();
        moteur.grillePropre = true;
    }
    // Set after the model copy, so the ray tracer uses the boxes of this thread's own engine.
    moteur.tireRayon.boites = moteur.liens.boites;
    // The engine holds a pointer to the driver's flag, not a copy, so a stop asked for later is
    // visible to it. FinThread takes the pointer back.
    moteur.finLot = &arretConserver_;
    if (!moteur.GetTablesConstruites() && !moteur.ConstruireTablesPhysiques(moteur.calculs[0]))
        return 2;
    moteur.SetPrimairesCumulees(0);
    return 0;
}

CMonteCarloMT::Lot CMonteCarloMT::ExecuterLot(CMonteCarlo& moteur, int64_t index,
                                              const std::vector<int64_t>& primaires,
                                              const LimitesLot& limites) {
    // Seeding from the batch index makes the random sequence independent of the thread that runs
    // the batch. The calculations share that sequence one after the other, so their order within
    // the batch is part of the result.
    InitialiserGenerateurThread(IndexGraine(index));
    Lot lot;
    lot.index = index;
    for (size_t k = 0; k < moteur.calculs.size(); ++k) {
        CCalculPrevu& c = moteur.calculs[k];
        // Each batch starts from blank scores so that its results hold its own contribution and
        // can be added to the totals. The blanks are shared by the threads and only read here.
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
            c.volumesSensibles.GetVolume(i).resultats = vierges_[k][i];
        c.nombrePrimaires = k < primaires.size() ? primaires[k] : reglages_.primairesParLot;
        if (limites.limiteTemps && limites.chronoRun) {
            // The time left to the run, cut to the calculation's budget when there is one. With 10
            // s left and a budget of 30 s, the calculation gets 10 s; past the end it gets 0, not
            // a negative time.
            double reste = limites.finRun - limites.chronoRun->GetTempsEcoule();
            if (limites.budget > 0) reste = std::min(reste, limites.budget);
            c.dureeAllouee = std::max(0.0, reste);
        }
        moteur.RemiseAZeroNiveau(CMonteCarlo::CALCUL, &c);
        if (moteur.trace) moteur.trace->Evenement(CMonteCarlo::CALCUL, &c, nullptr);
        const bool mono = EstMono(c);
        if (mono) moteur.SimulerCalculMonoEnergie(c, limites.limiteTemps, true);
        else moteur.SimulerCalculSpectre(c, limites.limiteTemps, true);
        // A spectrum cut before its last group lacks the upper groups' doses.
        if (!mono && !moteur.GetCalculComplet()) lot.garde = false;
        // Doses are computed for the calculation and then carried to the run level with weight 1.
        // As the volumes were blank, the run fields hold this batch alone, and these are the
        // fields Ajouter sums.
        moteur.CalculerDoses(CMonteCarlo::CALCUL, &c);
        moteur.CumulerNiveau(CMonteCarlo::RUN, &c, 1.0);
        // Read after the simulation, because BoucleThread calibrates on the histories reported
        // here.
        lot.histoires.push_back(c.nombrePrimaires);
        std::vector<CTraitementResultats> r;
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
            r.push_back(c.volumesSensibles.GetVolume(i).resultats);
        lot.resultats.push_back(std::move(r));
    }
    return lot;
}

// Adds one batch to the totals. A batch not kept changes nothing, not even lotsFaits_, so it
// weighs neither on the doses nor on their normalisation. While threads run, the caller must hold
// verrouCumul_.
void CMonteCarloMT::Replier(const Lot& lot) {
    if (!lot.garde) return;
    if (histoiresFaites_.size() < lot.histoires.size())
        histoiresFaites_.resize(lot.histoires.size(), 0);
    if (sommesLots_.size() < cumul_.size()) sommesLots_.resize(cumul_.size());
    for (size_t k = 0; k < lot.histoires.size(); ++k) histoiresFaites_[k] += lot.histoires[k];
    for (size_t k = 0; k < cumul_.size() && k < lot.resultats.size(); ++k) {
        // For each volume, the sum and the sum of squares of the batch doses, from which
        // ErreurVolume gets the spread between batches.
        auto& sommes = sommesLots_[k];
        sommes.resize(static_cast<size_t>(cumul_[k].volumesSensibles.GetNombre()), {0.0, 0.0});
        for (int i = 0; i < cumul_[k].volumesSensibles.GetNombre() &&
                        i < static_cast<int>(lot.resultats[k].size());
             ++i) {
            const CTraitementResultats& r = lot.resultats[k][static_cast<size_t>(i)];
            Ajouter(cumul_[k].volumesSensibles.GetVolume(i).resultats, r);
            sommes[static_cast<size_t>(i)].first += r.doseTotaleRun;
            sommes[static_cast<size_t>(i)].second += r.doseTotaleRun * r.doseTotaleRun;
        }
    }
    ++lotsFaits_;
}

void CMonteCarloMT::Deposer(Lot lot) {
    // The lock covers both the queue and the folding, because CibleAtteinte and Ecrire read the
    // same totals from other threads.
    std::lock_guard<std::mutex> garde(verrouCumul_);
    file_.Deposer(std::move(lot), [this](const Lot& l) { Replier(l); });
}

// Scale applied to the summed results, 0 while nothing is folded. A spectrum is averaged over its
// batches: 5 batches give 0.2. At fixed energy, 20 batches of 100 planned and 500 histories run
// give 2000 / 500 = 4, and a complete run gives 1. The first calculation sets the factor for all.
double CMonteCarloMT::Facteur() const {
    if (lotsFaits_ <= 0 || cumul_.empty()) return 0;
    if (!EstMono(cumul_[0])) return 1.0 / static_cast<double>(lotsFaits_);
    // A history carries 1 / (B x P) of the mission's particles: the run's sum is scaled to the
    // histories that were run.
    const int64_t n = histoiresFaites_.empty() ? 0 : histoiresFaites_[0];
    return n > 0 ? static_cast<double>(reglages_.nombreLots) *
                       static_cast<double>(reglages_.primairesParLot) / static_cast<double>(n)
                 : 0.0;
}

// Relative error in percent of volume i of calculation k. It takes no lock itself, so a caller
// must hold verrouCumul_ while batches are being folded.
double CMonteCarloMT::ErreurVolume(const CTraitementResultats& r, size_t k, int i) const {
    const int64_t h = k < histoiresFaites_.size() ? histoiresFaites_[k] : 0;
    // Strata of one history have no spread of their own: the batches' spread gives the error.
    const bool parLots = h > 0 && h == lotsFaits_ && lotsFaits_ >= 2;
    if (!parLots || k >= sommesLots_.size() || i < 0 ||
        static_cast<size_t>(i) >= sommesLots_[k].size())
        return r.ErreurStratifiee();  // every batch's groups are strata of their own weight
    const double nb = static_cast<double>(lotsFaits_);
    const auto [s1, s2] = sommesLots_[k][static_cast<size_t>(i)];
    if (!(s1 > 0)) return 100.0;
    // Variance of the sum of the batch doses, with rounding below zero cut off. Batch doses 1 and
    // 3 give s1 = 4 and s2 = 10, so (10 - 8) x 2 / 1 = 4, a deviation of 2 and an error of 50 %.
    const double variance = std::max(0.0, s2 - s1 * s1 / nb) * nb / (nb - 1.0);
    return std::min(100.0, 100.0 * std::sqrt(variance) / s1);
}

// Judges the first volume of the first calculation only. It locks verrouCumul_, so it must not be
// called with that mutex already held.
bool CMonteCarloMT::CibleAtteinte(double& fraction) {
    fraction = 0;
    const CReglagesRunMC& r = reglages_;
    std::lock_guard<std::mutex> garde(verrouCumul_);
    if (cumul_.empty() || cumul_[0].volumesSensibles.GetNombre() == 0 || histoiresFaites_.empty())
        return false;
    const CTraitementResultats& v = cumul_[0].volumesSensibles.GetVolume(0).resultats;
    const double erreur = ErreurVolume(v, 0, 0);
    const int64_t h = histoiresFaites_[0];
    const double fHistoires =
        r.histoiresMin > 0 ? static_cast<double>(h) / static_cast<double>(r.histoiresMin) : 1.0;
    // The error falls as one over the root of the histories: its share of the way.
    const double fErreur =
        v.sommeDoses > 0 && erreur > 0 ? std::pow(r.erreurCible / erreur, 2) : 0.0;
    // The slower of the two conditions gives the progress. Half the minimum histories, with an
    // error of 4 % for a target of 2 %, gives min(0.5, 0.25) = 0.25.
    fraction = std::clamp(std::min(fHistoires, fErreur), 0.0, 1.0);
    return v.sommeDoses > 0 && h >= r.histoiresMin && erreur <= r.erreurCible;
}

// Turns summed tallies into final doses and errors in the calculations it is given. Doses are
// recomputed from the summed energies rather than taken from the sum of batch doses.
void CMonteCarloMT::Finaliser(std::vector<CCalculPrevu>& calculs) const {
    for (size_t k = 0; k < calculs.size(); ++k) {
        CCalculPrevu& c = calculs[k];
        const int64_t h = k < histoiresFaites_.size() ? histoiresFaites_[k] : 0;
        // The histories this calculation scored: groups x primaries per group for a spectrum.
        const double groupes = EstMono(c) ? 1.0 : std::max(1, c.source.poidsGroupes.Dimension());
        // For a spectrum, 100 histories per group over 10 groups make 1000 scored histories for
        // the second error.
        const double n = static_cast<double>(h) * groupes;
        c.nombrePrimaires = h;
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i) {
            CTraitementResultats& r = c.volumesSensibles.GetVolume(i).resultats;
            r.doseRunPrimaires = r.DoseRad(r.energieRunPrimaires);
            r.doseRunSecondaires = r.DoseRad(r.energieRunSecondaires);
            r.doseTotaleRun = r.doseRunPrimaires + r.doseRunSecondaires;
            if (r.energieBremsRun > 0)
                r.doseBremsRun = r.copieDoseBremsRun = r.DoseRad(r.energieBremsRun);
            r.erreurRelative = ErreurVolume(r, k, i);
            r.erreurRelative2 = ErreurRelative(r.sommeDoses2, r.sommeCarres2, n);
            r.hFluenceUtilisateur.CalculerErreurs();
        }
    }
}

// Works on a copy, so the totals stay raw sums while other batches are still to be folded. The
// file is written after the lock is released, which lets the threads go on depositing. It returns
// false when no batch has been folded yet.
bool CMonteCarloMT::Ecrire(const std::string& chemin, double duree, int threads) {
    std::vector<CCalculPrevu> copie;
    double s = 0;
    {
        std::lock_guard<std::mutex> garde(verrouCumul_);
        if (lotsFaits_ <= 0) return false;
        copie = cumul_;
        Finaliser(copie);
        s = Facteur();
    }
    return maitre_->EcrireResultats(copie, chemin, s, duree, threads);
}

// One thread's work, from its first batch to a stop, the last batch, the end of the time or the
// target error. Thread 0 also posts progress and writes the intermediate files between its own
// batches, so a long batch delays both.
void CMonteCarloMT::BoucleThread(CMonteCarlo& moteur, int t) {
    const CReglagesRunMC& r = reglages_;
    const int N = r.nombreThreads;
    const bool maitre = t == 0;
    CChronometre chrono, sauvegarde;
    double prochaineReprise = r.intervalleReprise;
    double intervalle = r.intervalleSauvegarde;
    int64_t faits = 0;
    // The tracks recorded and the run trace are those of the master's batches: a fixed share
    // keeps them the same whatever the processors' pace.
    const bool libre = !maitre_->enregistreur && !maitre_->trace;
    const size_t C = moteur.calculs.size();
    std::vector<int64_t> primaires(C, r.primairesParLot);
    const double dureeRun = r.dureeMinutes * 60;
    // Time mode: a first batch bounded by its share of the duration sets the primaries of the
    // next ones; every batch ends with the run.
    bool calibration = !r.arretParNombre;
    LimitesLot limites;
    // A count-mode run with a target error may also have a time budget.
    const bool cible = r.arretParNombre && r.erreurCible > 0;
    const double budget = cible ? r.dureeMaxSecondes : 0;
    limites.limiteTemps = !r.arretParNombre || budget > 0;
    limites.chronoRun = &chrono;
    limites.finRun = r.arretParNombre ? budget : dureeRun;
    double fractionCible = 0;
    if (maitre) Poster({EvenementMC::PROGRESSION, "", 0, 100});
    while (!arretConserver_ && !arretAbandon_ && !cibleAtteinte_) {
        int64_t index;
        if (r.arretParNombre) {
            if (budget > 0 && chrono.GetTempsEcoule() >= budget) break;
            // A negative index means that no batch is left for this thread.
            index = LotSuivant(libre, r.nombreLots, N, t, faits);
            if (index < 0) break;
        } else {
            if (chrono.GetTempsEcoule() >= dureeRun) break;
            // The atomic counter gives each index to one thread only, whatever their pace.
            index = prochainLot_.fetch_add(1);
            // The duration is shared among calculations and planned batches: 10 minutes, 2
            // calculations and 20 batches give 600 / 40 = 15 s each. After calibration, -1 lifts
            // this budget and leaves the end of the run as the limit.
            limites.budget = calibration ? dureeRun / (static_cast<double>(std::max<size_t>(1, C)) *
                                                       static_cast<double>(r.nombreLots))
                                         : -1;
        }
        // A budget cuts batches after the first only: a run keeps at least one whole batch.
        if (r.arretParNombre) limites.limiteTemps = budget > 0 && faits > 0;
        Lot lot = ExecuterLot(moteur, index, primaires, limites);
        // The discarding stop leaves before the deposit, so a batch it interrupted does not reach
        // the totals.
        if (arretAbandon_) break;
        if (calibration) {
            calibration = false;
            for (size_t k = 0; k < C && k < lot.histoires.size(); ++k) {
                const CCalculPrevu& c = moteur.calculs[k];
                const int64_t groupes =
                    EstMono(c) ? 1 : std::max(1, c.source.poidsGroupes.Dimension());
                // Each thread sizes its later batches from its own pace: 1000 histories over 8
                // groups give 125 per group. The minimum of 1 keeps a slow calculation from being
                // given no history.
                primaires[k] = std::max<int64_t>(1, lot.histoires[k] / groupes);
                // The calibration of a spectrum ran its first groups only.
                if (!EstMono(c)) lot.garde = false;
            }
        }
        ++faits;
        Deposer(std::move(lot));
        const int64_t termines = ++lotsTermines_;
        // The flag is shared, so the other threads finish and deposit their current batch, then
        // leave at the loop's test.
        if (cible && CibleAtteinte(fractionCible)) cibleAtteinte_ = true;
        if (!maitre) continue;
        const double temps = chrono.GetTempsEcoule();
        double e = r.arretParNombre
                       ? static_cast<double>(termines) / static_cast<double>(r.nombreLots)
                       : temps / std::max(1e-9, dureeRun);
        if (cible) e = std::max(fractionCible, budget > 0 ? temps / budget : 0.0);
        e = std::min(1.0, e);
        const double reste = PosterAvancement(e, temps);
        if (registre_) registre_->EnregistrerFinCalcul(reste);
        // Without a set interval, the first estimate of the time left picks one, and it then
        // stays: 2 hours left give a save every 150 s.
        if (!(intervalle > 0)) intervalle = reste < 3600 ? 30 : (reste < 86400 ? 150 : 1200);
        if (sauvegarde.GetTempsEcoule() >= intervalle) {
            // With several threads the frequent saves go to a side file, and the results file
            // itself is written only by the checkpoints and at the end.
            Ecrire(N > 1 ? chemin_ + ".tmp" : chemin_, temps, 1);
            sauvegarde.Demarrer();
        }
        if (N > 1 && temps >= prochaineReprise) {
            // Checkpoint from the batches already folded: no thread waits for another.
            Ecrire(chemin_, temps, N);
            prochaineReprise += r.intervalleReprise;
        }
    }
    const double temps = chrono.GetTempsEcoule();
#pragma omp critical(vostrel_mc_duree)
    // Each thread has its own clock. The longest time is kept as the run's duration, and the
    // critical section protects the comparison and the store together.
    dureeMax_ = std::max(dureeMax_, temps);
}

void CMonteCarloMT::ReinitialiserRun() {
    histoiresFaites_.clear();
    sommesLots_.clear();
    cibleAtteinte_ = false;
    file_.Effacer();
    facteur_ = 0;
}

void CMonteCarloMT::ExecuterThreads(int N) {
    if (registre_)
        registre_->EnregistrerDebutCalcul(maitre_->resultats.fichierSecondaire + ".ray", N);
    LancerThreads(*this, maitre_.get(), N, "");
}

void CMonteCarloMT::FinThread(CMonteCarlo& moteur, int t) {
    // The master's observer speaks to this driver only during the run.
    if (t == 0) moteur.SetObservateur(new CMCEvenements(&moteur));
    // The engine must not keep pointing at this driver's flag after the run.
    moteur.finLot = nullptr;
}

void CMonteCarloMT::ReplierRestants() {
    // Folds the batches still queued when the threads are done. No lock is taken, so no thread may
    // be depositing any more.
    file_.Vider([this](const Lot& l) { Replier(l); });
}

bool CMonteCarloMT::EcrireFinal(int N) {
    const bool ok = Ecrire(chemin_, dureeMax_, N);
    std::lock_guard<std::mutex> garde(verrouCumul_);
    // Done on the totals themselves after the file is written from a copy, so no batch may be
    // folded after this point. It is done even if the writing failed, and the result of the
    // writing is what is returned.
    Finaliser(cumul_);
    facteur_ = Facteur();
    maitre_->calculs[0].nombrePrimaires = cumul_[0].nombrePrimaires;
    return ok;
}

void CMonteCarloMT::TerminerRun() {
    // The master's own batches left their scores in its calculations; they go back to blank, while
    // the merged results stay in cumul_.
    RestaurerVierges();
    if (registre_) registre_->EffacerCalcul();
}
