#include "mc_runs/drivers/CMonteCarloInverseMT.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "foundation/CChronometre.h"
#include "foundation/Formatage.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/drivers/EquipeThreadsMC.h"
#include "model/CComposant.h"
#include "physics_data/CParticule.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

template <class H>
void AjouterHistogramme(H& a, const H& b) {
    if (a.Dimension() == 0) {
        a = b;
        return;
    }
    const int n = std::min(a.Dimension(), b.Dimension());
    for (int i = 0; i < n; ++i)
        a.CHistogrammeContinue::InsertionData(i, a.GetData(i) + b.GetData(i));
}

using T = CTraitementResultats;
// Every scalar tally, dose and dose sum of a volume's adjoint results.
double T::*const kScalaires[] = {&T::energieTotaleRun,
                                 &T::energieEtapePrimaires,
                                 &T::energieEtapeSecondaires,
                                 &T::energieHistoirePrimaires,
                                 &T::energieHistoireSecondaires,
                                 &T::energieSommePrimaires,
                                 &T::energieSommeSecondaires,
                                 &T::energieGroupePrimaires,
                                 &T::energieGroupeSecondaires,
                                 &T::energieSpectrePrimaires,
                                 &T::energieSpectreSecondaires,
                                 &T::energieCalculPrimaires,
                                 &T::energieCalculSecondaires,
                                 &T::energieRunPrimaires,
                                 &T::energieRunSecondaires,
                                 &T::doseTotaleRun,
                                 &T::doseRunPrimaires,
                                 &T::doseRunSecondaires,
                                 &T::doseCalculPrimaires,
                                 &T::doseCalculSecondaires,
                                 &T::doseGroupePrimaires,
                                 &T::doseGroupeSecondaires,
                                 &T::sommeDoses,
                                 &T::sommeCarres};

// Adds one batch's results of a volume into the run's: the counting histograms, the spectra
// with errors, every scalar tally and dose, the dose sums and the entry records.
void Ajouter(CTraitementResultats& a, const CTraitementResultats& b) {
    for (auto h : {&T::hSourceGroupes, &T::hSourceEnergie, &T::hEntreePrimaires, &T::hEntree,
                   &T::hSourceCanaux, &T::hFluence, &T::hSecondaires, &T::hSecondairesIonisation,
                   &T::hSecondairesBrems, &T::hSecondaires330, &T::hSecondaires331,
                   &T::hSecondaires332, &T::hSortieMonde, &T::hAdjoint19})
        AjouterHistogramme(a.*h, b.*h);
    for (auto h : {&T::hFluenceTransmise, &T::hAdjoint21}) {
        if ((a.*h).Dimension() > 0) (a.*h).Ajouter(b.*h);
        else a.*h = b.*h;
    }
    for (auto v : kScalaires) a.*v += b.*v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Observers

void CMCAEvenementsMT::Sonder() {
    if (pilote && moteur && pilote->AbandonDemande()) moteur->abandon = true;
}

CMCAEvenementsThreadAffichage::CMCAEvenementsThreadAffichage(CMonteCarloInverse* moteur,
                                                             CMonteCarloInverseMT* pilote,
                                                             VCanalEvenementsMC* canal)
    : CMCAEvenementsMT(moteur, pilote), canal(canal) {
    nombreCalculs = moteur ? static_cast<int>(moteur->calculs.size()) : 0;
}

void CMCAEvenementsThreadAffichage::DebutCalcul(CCalculPrevu& c) {
    dernierPourcentage = 0;
    dernierGroupe = -1;
    nombreGroupes = std::max(0, c.volumeSensible.resultats.hEntree.Dimension() - 2);
}

int CMCAEvenementsThreadAffichage::Pourcentage(int g, int G, int64_t i, int64_t n) {
    if (G <= 0 || n <= 0) return 0;
    const double p = ((g - 1) + static_cast<double>(i) / static_cast<double>(n)) / G * 100.0;
    return std::min(100, std::max(0, static_cast<int>(p)));
}

void CMCAEvenementsThreadAffichage::Avancement(CCalculPrevu& c, int g, int64_t i) {
    if (&c != dernierCalcul) {
        indiceCalcul = nombreCalculs > 0 ? (indiceCalcul + 1) % nombreCalculs : 0;
        dernierCalcul = &c;
    }
    if (g != dernierGroupe && !(pilote && pilote->ArretDemande())) {
        dernierGroupe = g;
        const CHistogrammeContinue& h = c.volumeSensible.resultats.hEntree;
        if (canal)
            canal->Ligne1(Format("%d/%d : %s - %s \n[Gr. %.2d/%.2d] %.2e - %.2e MeV",
                                 indiceCalcul + 1, nombreCalculs, c.volumeSensible.nom.c_str(),
                                 c.nom.c_str(), g, nombreGroupes, h.GetXMin(g), h.GetXMax(g)));
    }
    const int p = Pourcentage(g, nombreGroupes, i, c.nombrePrimaires);
    if (p >= dernierPourcentage + 1) {
        dernierPourcentage = p;
        if (canal)
            canal->Ligne2(Format("%s : %.2d%% %s", Texte(36043).c_str(), p, Texte(36047).c_str()));
        if (pilote && moteur && nombreGroupes > 0 && c.nombrePrimaires > 0) {
            // The calculation's place in the batch, then its groups and histories.
            const auto& calculs = moteur->calculs;
            const auto k = std::find(calculs.begin(), calculs.end(), &c) - calculs.begin();
            const double dansCalcul =
                ((g - 1) + static_cast<double>(i) / static_cast<double>(c.nombrePrimaires)) /
                nombreGroupes;
            if (k < static_cast<std::ptrdiff_t>(calculs.size()))
                pilote->AvancementLot((static_cast<double>(k) + std::clamp(dansCalcul, 0.0, 1.0)) /
                                      static_cast<double>(calculs.size()));
        }
    }
    Sonder();
}

// ---------------------------------------------------------------------------------------------
// Driver

CMonteCarloInverseMT::CMonteCarloInverseMT(COrvaneDoc* document) : document_(document) {}

CMonteCarloInverseMT::~CMonteCarloInverseMT() = default;

void CMonteCarloInverseMT::SetMoteurMaitre(CMonteCarloInverse* moteur) { maitre_.reset(moteur); }

void CMonteCarloInverseMT::AjusterDureeCalcul(int64_t& lots, double& budget, double minimum) {
    if (!(budget < minimum)) return;
    const double b = static_cast<double>(lots);
    lots = 8;
    budget = budget * b / 8;
    while (budget < minimum && lots >= 2) {
        lots /= 2;
        budget *= 2;
    }
    if (budget < minimum) budget = minimum;
}

int64_t CMonteCarloInverseMT::PrimairesCalibres(int64_t atteints, int groupes) {
    return std::max<int64_t>(1, atteints / std::max(1, groupes));
}

bool CMonteCarloInverseMT::Preparer() {
    CMonteCarloInverse& m = *maitre_;
    const CReglagesRunMCA& r = reglages_;
    if (r.nombreLots <= 0 || r.primairesParLot <= 0 || r.nombreThreads <= 0 ||
        r.primairesParLot > std::numeric_limits<int64_t>::max() / r.nombreLots) {
        erreur_ = Texte(82008);
        return false;
    }
    m.calculs.erase(std::remove(m.calculs.begin(), m.calculs.end(), nullptr), m.calculs.end());
    if (m.calculs.empty()) return false;
    chemin_ = r.fichierResultats.empty() ? m.fichierResultats : r.fichierResultats;
    erreur_ = VerifierChemin(chemin_);
    if (!erreur_.empty()) return false;
    // Spectra that cannot weight any exit are refused before anything runs.
    for (const CCalculPrevu* c : m.calculs) {
        const CSpectreEnergie& s = c->source.spectre;
        const CHistogrammeContinue& g = c->volumeSensible.resultats.hEntree;
        bool couvre = false;
        for (int i = 1; i + 1 < g.Dimension(); ++i)
            couvre |= g.GetXMax(i) > s.GetEnergieMin() && g.GetXMin(i) < s.GetEnergieMax();
        if (!(s.GetTotal() > 0)) erreur_ = Format(Texte(83009).c_str(), m.fichierFlux.c_str());
        else if (!couvre) erreur_ = Format(Texte(83010).c_str(), m.fichierFlux.c_str());
        if (!erreur_.empty()) return false;
    }
    // Geometry first, then the tables that read it: one after the other.
    bool ok = m.liens.racine != nullptr;
    if (ok) {
        m.liens.racine->MettreAJourMatrices();
        if (!m.liens.boites) m.liens.boites = new CBoitesEnglobantes();
        ok = m.liens.boites->CalculerBoite(CMatrice(), m.liens.racine);
        // A point detector's own solid lies outside the model tree: its box on its own.
        for (CCalculPrevu* c : m.calculs) {
            CComposant* n = c->volumeSensible.proprietaireNoeud ? c->volumeSensible.noeud : nullptr;
            if (!n) continue;
            n->MettreAJourMatrices();
            ok = ok && m.liens.boites->CalculerBoite(CMatrice(), n);
        }
    }
    ok = ok && m.PreparerTablesAdjointes() && m.PreparerTireRayon() && m.CalculerSphereMonde();
    if (!ok) {
        erreur_ = Texte(34167);
        return false;
    }
    m.RemiseAZeroNiveau(CMonteCarloInverse::RUN, nullptr);
    vierges_.clear();
    for (CCalculPrevu* c : m.calculs) {
        CTraitementResultats& v = c->volumeSensible.resultats;
        v.particule = c->particule;
        v.codeParticule = c->particule ? c->particule->GetCodePDG() : 0;
        // What a previous run left in the calculation does not carry into this one.
        for (auto x : kScalaires) v.*x = 0;
        v.erreurRelativeAdjoint = 100;
        vierges_.push_back(v);
    }
    cumul_ = vierges_;
    touches_.assign(m.calculs.size(), 0);
    tentatives_.assign(m.calculs.size(), 0);
    return true;
}

int CMonteCarloInverseMT::PreparerGrille(CMonteCarloInverse& moteur) {
    std::unique_ptr<CGrid> g = GrilleDuModele(moteur, nullptr);
    if (!g) return 1;
    delete moteur.liens.grille;
    moteur.liens.grille = g.release();
    return 0;
}

int CMonteCarloInverseMT::PreparerThread(CMonteCarloInverse& moteur, bool maitre) {
    if (!maitre) {
        if (!CopierModeleMaitre(moteur, *maitre_)) return 1;
        moteur.SetObservateur(new CMCAEvenementsMT(&moteur, this));
        std::unique_ptr<CGrid> g = GrilleDuModele(moteur, maitre_->liens.grille);
        if (!g) return 1;
        delete moteur.liens.grille;
        moteur.liens.grille = g.release();
    } else {
        moteur.SetObservateur(new CMCAEvenementsThreadAffichage(&moteur, this, canal_));
        moteur.partieDirecte.trace = moteur.trace;
    }
    moteur.tireRayon.boites = moteur.liens.boites;
    moteur.partieDirecte.liens.boites = moteur.liens.boites;
    moteur.partieDirecte.liens.grille = moteur.liens.grille;
    moteur.partieDirecte.grillePropre = false;
    moteur.facteurLots = 1.0 / static_cast<double>(reglages_.nombreLots);
    if (maitre) {
        Poster({EvenementMC::LIGNE1, Texte(36042), 0, 0});
        Poster({EvenementMC::LIGNE2, Texte(36043), 0, 0});
    }
    if (arretAbandon_) return -1;
    bool electrons = false, photons = false;
    for (const CCalculPrevu* c : moteur.calculs) {
        const int code = c->particule ? c->particule->GetCodePDG() : 0;
        electrons |= code == 11;
        photons |= code == 22;
    }
    if (maitre) Poster({EvenementMC::LIGNE1, Texte(34182), 0, 0});
    const bool adjointes = moteur.ConstruireTablesPhysiques(*moteur.calculs[0], electrons, photons);
    if (arretAbandon_) return -1;
    if (maitre) Poster({EvenementMC::LIGNE1, Texte(34180), 0, 0});
    moteur.calculDirect = *moteur.calculs[0];
    moteur.calculDirect.type = CCalculPrevu::DOSES_TABLE;
    moteur.calculDirect.nombrePrimaires = 1;
    moteur.calculDirect.nom = Texte(34181);
    const bool directes = moteur.partieDirecte.ConstruireTablesPhysiques(moteur.calculDirect);
    if (!adjointes || !directes) return 2;
    if (maitre) Poster({EvenementMC::LIGNE1, Texte(34182), 0, 0});
    moteur.abandon = false;
    return 0;
}

CMonteCarloInverseMT::Lot CMonteCarloInverseMT::ExecuterLot(CMonteCarloInverse& moteur,
                                                            int64_t index, int64_t primaires) {
    InitialiserGenerateurThread(IndexGraine(index));
    Lot lot;
    lot.index = index;
    lot.primaires = primaires;
    const int64_t refus = moteur.refusDiagnostic, sautes = moteur.departsSautes,
                  hors = moteur.horsDomaineDose;
    for (size_t k = 0; k < moteur.calculs.size(); ++k) {
        CCalculPrevu& c = *moteur.calculs[k];
        PreparerCalcul(moteur, k, primaires);
        moteur.SimulerCalcul(c, false);
        if (arretAbandon_ || moteur.abandon) break;
        moteur.CumulerNiveau(CMonteCarloInverse::CALCUL, &c, 0, 0);
        moteur.CalculerDoses(CMonteCarloInverse::CALCUL, &c);
        // The batch's response spectrum is one value per group for the errors.
        c.volumeSensible.resultats.hFluenceTransmise.CompterLot();
        lot.resultats.push_back(c.volumeSensible.resultats);
        lot.touches.push_back(c.touchesAdjointes);
        lot.tentatives.push_back(c.tentativesAdjointes);
    }
    lot.refus = moteur.refusDiagnostic - refus;
    lot.sautes = moteur.departsSautes - sautes;
    lot.horsDomaine = moteur.horsDomaineDose - hors;
    return lot;
}

void CMonteCarloInverseMT::PreparerCalcul(CMonteCarloInverse& moteur, size_t k,
                                          int64_t primaires) const {
    CCalculPrevu& c = *moteur.calculs[k];
    c.volumeSensible.resultats = vierges_[k];
    c.nombrePrimaires = primaires;
    c.touchesAdjointes = c.tentativesAdjointes = 0;
    // The direct part sees the calculation's volume alone.
    CCalculPrevu& d = moteur.calculDirect;
    d.particule = c.particule;
    d.codeParticule = c.codeParticule;
    d.volumesSensibles.Vider();
    d.volumesSensibles.Ajouter(c.volumeSensible);
    moteur.partieDirecte.liens.racine = c.volumeSensible.noeud;
    moteur.RemiseAZeroNiveau(CMonteCarloInverse::CALCUL, &c);
}

int64_t CMonteCarloInverseMT::Calibrer(CMonteCarloInverse& moteur, int t) {
    const CReglagesRunMCA& r = reglages_;
    int64_t lots = r.nombreLots;
    double budget = r.dureeMinutes * 60 /
                    (static_cast<double>(moteur.calculs.size()) * static_cast<double>(lots));
    AjusterDureeCalcul(lots, budget, r.budgetMinimal);
    CCalculPrevu& c = *moteur.calculs[0];
    // A batch of its own draws the calibration; what it scores is dropped.
    InitialiserGenerateurThread(IndexGraine(prochainLot_.fetch_add(1)));
    PreparerCalcul(moteur, 0, 1000000000);
    c.dureeAllouee = budget;
    moteur.SimulerCalcul(c, true);
    const int64_t atteints = c.nombrePrimaires < 1000000000 ? c.nombrePrimaires : 1;
    const int64_t P =
        PrimairesCalibres(atteints, c.volumeSensible.resultats.hEntree.Dimension() - 2);
    c.volumeSensible.resultats = vierges_[0];
    c.touchesAdjointes = c.tentativesAdjointes = 0;
    if (t >= 0 && t < static_cast<int>(calibres_.size())) calibres_[t] = P;
    return P;
}

void CMonteCarloInverseMT::Replier(const Lot& lot) {
    for (size_t k = 0; k < cumul_.size() && k < lot.resultats.size(); ++k) {
        Ajouter(cumul_[k], lot.resultats[k]);
        touches_[k] += lot.touches[k];
        tentatives_[k] += lot.tentatives[k];
    }
    refus_ += lot.refus;
    sautes_ += lot.sautes;
    horsDomaine_ += lot.horsDomaine;
    histoires_ += lot.primaires;
    ++lotsFaits_;
}

void CMonteCarloInverseMT::Deposer(Lot lot) {
    std::lock_guard<std::mutex> garde(verrouCumul_);
    file_.Deposer(std::move(lot), [this](const Lot& l) { Replier(l); });
}

void CMonteCarloInverseMT::Finaliser(std::vector<CCalculPrevu*>& calculs) const {
    for (size_t k = 0; k < calculs.size() && k < cumul_.size(); ++k) {
        CCalculPrevu& c = *calculs[k];
        c.volumeSensible.resultats = cumul_[k];
        CTraitementResultats& r = c.volumeSensible.resultats;
        c.nombrePrimaires = histoires_;
        c.touchesAdjointes = touches_[k];
        c.tentativesAdjointes = tentatives_[k];
        // The share of the start rays that met the volume scales the doses of the file.
        r.facteurA = touches_[k];
        r.facteurB = tentatives_[k];
        // The histories of this calculation: its own histories per group times its groups.
        const double n =
            static_cast<double>(c.nombrePrimaires) * std::max(1, r.hEntree.Dimension() - 2);
        r.hFluenceTransmise.CalculerErreurs();
        r.hAdjoint21.CalculerErreurs();
        r.erreurRelativeAdjoint = ErreurRelative(r.sommeDoses, r.sommeCarres, n);
    }
}

bool CMonteCarloInverseMT::Ecrire(const std::string& chemin, double duree, int threads) {
    std::vector<CCalculPrevu> copies;
    std::vector<CCalculPrevu*> liste;
    double s = 0;
    {
        std::lock_guard<std::mutex> garde(verrouCumul_);
        if (lotsFaits_ <= 0) return false;
        for (const CCalculPrevu* c : maitre_->calculs) copies.push_back(*c);
        for (CCalculPrevu& c : copies) liste.push_back(&c);
        Finaliser(liste);
        s = static_cast<double>(reglages_.nombreLots) / static_cast<double>(lotsFaits_);
    }
    return maitre_->EcrireResultats(liste, chemin, s, duree, threads);
}

void CMonteCarloInverseMT::AvancementLot(double fraction) {
    const CReglagesRunMCA& r = reglages_;
    if (!chronoMaitre_) return;
    double e = 0;
    if (r.arretParNombre)
        e = (static_cast<double>(lotsTermines_.load()) + std::clamp(fraction, 0.0, 1.0)) /
            static_cast<double>(std::max<int64_t>(1, r.nombreLots));
    else e = chronoMaitre_->GetTempsEcoule() / std::max(1e-9, r.dureeMinutes * 60);
    const int p = static_cast<int>(std::min(1.0, e) * 100);
    // Only a rise; the full bar is the run's end to give.
    if (p <= dernierPourcentage_ || p >= 100) return;
    dernierPourcentage_ = p;
    Poster({EvenementMC::PROGRESSION, "", p, -1});
}

void CMonteCarloInverseMT::BoucleThread(CMonteCarloInverse& moteur, int t) {
    const CReglagesRunMCA& r = reglages_;
    const int N = r.nombreThreads;
    const bool maitre = t == 0;
    CChronometre chrono, sauvegarde;
    int64_t faits = 0;
    // Time mode: the first calculation of the thread's first batch sets the batch size.
    const int64_t P = r.arretParNombre ? r.primairesParLot : Calibrer(moteur, t);
    const int64_t part = Part(r.nombreLots, N, t), premier = PremierLot(r.nombreLots, N, t);
    if (maitre) {
        Poster({EvenementMC::PROGRESSION, "", 0, 100});
        Poster({EvenementMC::PROGRESSION, "", 0, -1});
        // From here the master's batches move the bar (the calibration does not).
        chronoMaitre_ = &chrono;
        dernierPourcentage_ = 0;
    }
    while (!arretConserver_ && !arretAbandon_) {
        int64_t index;
        if (r.arretParNombre) {
            if (faits >= part) break;
            index = premier + faits;
        } else {
            // The first batch after the calibration always runs.
            if (faits > 0 && chrono.GetTempsEcoule() >= r.dureeMinutes * 60) break;
            index = prochainLot_.fetch_add(1);
        }
        Lot lot = ExecuterLot(moteur, index, P);
        if (arretAbandon_ || moteur.abandon) break;
        ++faits;
        Deposer(std::move(lot));
        const int64_t termines = ++lotsTermines_;
        if (!maitre) continue;
        const double temps = chrono.GetTempsEcoule();
        double e = r.arretParNombre
                       ? static_cast<double>(termines) / static_cast<double>(r.nombreLots)
                       : temps / std::max(1e-9, r.dureeMinutes * 60);
        e = std::min(1.0, e);
        PosterAvancement(e, temps);
        dernierPourcentage_ = std::max(dernierPourcentage_, static_cast<int>(e * 100));
        if (r.intervalleSauvegarde > 0 && sauvegarde.GetTempsEcoule() >= r.intervalleSauvegarde) {
            // Beside the results while other threads run: the real file is written once, at the end.
            Ecrire(N > 1 ? chemin_ + ".tmp" : chemin_, temps, 1);
            sauvegarde.Demarrer();
        }
    }
    if (maitre) chronoMaitre_ = nullptr;
    const double temps = chrono.GetTempsEcoule();
#pragma omp critical(vostrel_mca_duree)
    dureeMax_ = std::max(dureeMax_, temps);
}

void CMonteCarloInverseMT::ReinitialiserRun() {
    histoires_ = 0;
    calibres_.assign(std::max(1, reglages_.nombreThreads), 0);
    refus_ = sautes_ = horsDomaine_ = 0;
    file_.Effacer();
}

void CMonteCarloInverseMT::ExecuterThreads(int N) { LancerThreads(*this, maitre_.get(), N, " "); }

void CMonteCarloInverseMT::FinThread(CMonteCarloInverse& moteur, int t) {
    // The master's observer speaks to this driver only during the run.
    if (t == 0) moteur.SetObservateur(new CMCAEvenements(&moteur));
}

void CMonteCarloInverseMT::ReplierRestants() {
    file_.Vider([this](const Lot& l) { Replier(l); });
}

bool CMonteCarloInverseMT::EcrireFinal(int N) {
    const bool ok = Ecrire(chemin_, dureeMax_, N);
    if (maitre_->trace) {
        // What the run scored all the same or could not score, for the run trace.
        maitre_->trace->EcrireAlarme(
            Format("Adjoint histories the acceptance test would have refused: %lld",
                   static_cast<long long>(refus_)));
        maitre_->trace->EcrireAlarme(Format("Adjoint starts without material (skipped): %lld",
                                            static_cast<long long>(sautes_)));
        maitre_->trace->EcrireAlarme(
            Format("Fluence-to-dose look-ups outside the tables (scored 0): %lld",
                   static_cast<long long>(horsDomaine_)));
    }
    std::lock_guard<std::mutex> garde(verrouCumul_);
    Finaliser(maitre_->calculs);
    return ok;
}
