// The adjoint run on OpenMP threads: the batch shares and seeds, the time-share rule, the
// relative error, a point detector in vacuum against the flux times the dose coefficient
// (electrons and photons), a shielded element whose results file is the same for one to four
// threads, the stop requests and the time limit, the refusals, the engine copies, and the
// forward against the adjoint dose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CListeTrajectoires.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/drivers/CMonteCarloInverseMT.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/engine/tests/OutilsAdjoint.h"

using namespace moteur;

namespace {

TEST(MoteurAdjointMT, BatchSharesAndSeeds) {
    struct Cas {
        int64_t B;
        int N;
        std::vector<int64_t> parts, premiers;
    };
    const Cas cas[] = {
        {20, 3, {7, 7, 6}, {0, 7, 14}},
        {20, 1, {20}, {0}},
        {2, 4, {1, 1, 0, 0}, {0, 1, 2, 2}},
        {8, 4, {2, 2, 2, 2}, {0, 2, 4, 6}},
    };
    for (const Cas& c : cas) {
        int64_t total = 0;
        for (int t = 0; t < c.N; ++t) {
            EXPECT_EQ(CMonteCarloInverseMT::Part(c.B, c.N, t), c.parts[t])
                << c.B << " " << c.N << " " << t;
            EXPECT_EQ(CMonteCarloInverseMT::PremierLot(c.B, c.N, t), c.premiers[t]);
            total += c.parts[t];
        }
        EXPECT_EQ(total, c.B);
    }
    // B = 20, N = 3: seed indices 3 to 9, 10 to 16 and 17 to 22.
    EXPECT_EQ(CMonteCarloInverseMT::IndexGraine(CMonteCarloInverseMT::PremierLot(20, 3, 0)), 3);
    EXPECT_EQ(CMonteCarloInverseMT::IndexGraine(CMonteCarloInverseMT::PremierLot(20, 3, 1)), 10);
    EXPECT_EQ(CMonteCarloInverseMT::IndexGraine(CMonteCarloInverseMT::PremierLot(20, 3, 2) + 5),
              22);
}

TEST(MoteurAdjointMT, TimeShareRule) {
    struct Cas {
        int64_t lots;
        double budget;
        int64_t lotsApres;
        double budgetApres;
    };
    const Cas cas[] = {
        {20, 2.0, 4, 10.0},    // 8 batches of 5 s, then 4 of 10 s
        {10, 0.5, 1, 10.0},    // 8 (0.625 s), 4, 2, 1 (5 s), raised to 10 s
        {20, 12.0, 20, 12.0},  // long enough: unchanged
    };
    for (const Cas& c : cas) {
        int64_t lots = c.lots;
        double budget = c.budget;
        CMonteCarloInverseMT::AjusterDureeCalcul(lots, budget);
        EXPECT_EQ(lots, c.lotsApres) << c.lots << " " << c.budget;
        EXPECT_DOUBLE_EQ(budget, c.budgetApres);
    }
    // Another minimum: 20 batches of 0.1 s against 1 s become 8 of 0.25 s, then 2 of 1 s.
    int64_t lots = 20;
    double budget = 0.1;
    CMonteCarloInverseMT::AjusterDureeCalcul(lots, budget, 1.0);
    EXPECT_EQ(lots, 2);
    EXPECT_DOUBLE_EQ(budget, 1.0);
    // Calibration: the histories reached on the first group, shared among the groups.
    struct Calibre {
        int64_t atteints;
        int groupes;
        int64_t attendu;
    };
    for (const Calibre& c : {Calibre{800, 8, 100}, Calibre{803, 8, 100}, Calibre{5, 8, 1},
                             Calibre{0, 4, 1}, Calibre{60, 0, 60}}) {
        EXPECT_EQ(CMonteCarloInverseMT::PrimairesCalibres(c.atteints, c.groupes), c.attendu)
            << c.atteints << " " << c.groupes;
    }
}

TEST(MoteurAdjointMT, RelativeErrorAndProgress) {
    EXPECT_EQ(CMonteCarloInverseMT::ErreurRelative(0, 0, 10), 100);
    // Ten equal scores: no spread, no error.
    EXPECT_NEAR(CMonteCarloInverseMT::ErreurRelative(10, 10, 10), 0, 1e-12);
    // One score among 100 histories: sqrt(1 - 1/100).
    EXPECT_NEAR(CMonteCarloInverseMT::ErreurRelative(1, 1, 100), 100 * std::sqrt(0.99), 1e-9);
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(1, 5, 0, 10), 0);
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(3, 5, 5, 10), 50);
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(5, 5, 9, 10), 98);
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(1, 0, 0, 10), 0);
}

// Integral of the flux times the particle's dose coefficient over [a, b] (rad per s), by the
// trapezoidal rule on a fine logarithmic grid.
double Quadrature(CMonteCarloInverse& mc, int particule, const CSpectreEnergie& s, double a,
                  double b) {
    const int n = 4000;
    double somme = 0;
    double E0 = a;
    auto f = [&](double E) {
        bool hors = false;
        return s.ValeurFlux(E, &hors) *
               (particule == 11 ? mc.CoefficientElectron(E) : mc.CoefficientPhoton(E));
    };
    for (int i = 1; i <= n; ++i) {
        const double E1 = a * std::pow(b / a, static_cast<double>(i) / n);
        somme += 0.5 * (f(E0) + f(E1)) * (E1 - E0);
        E0 = E1;
    }
    return somme;
}

// A point detector in vacuum: every adjoint particle leaves at its start energy, so the dose
// is the integral of the flux times the built-in fluence-to-dose coefficient.
TEST(MoteurAdjointMT, PointDetectorScoresFluxTimesDoseCoefficient) {
    struct Cas {
        CParticule* p;
        double a, b;
    };
    for (const Cas& k : {Cas{&Particules().electron, 0.1, 5}, Cas{&Particules().photon, 0.05, 2}}) {
        SCOPED_TRACE(k.p->nom);
        BancAdjoint banc;
        banc.modele.Sphere(5, CDPoint(500, 0, 0), ALUMINIUM, "loin");
        ASSERT_TRUE(banc.modele.Finir());
        const int code = k.p->GetCodePDG();
        const CSpectreEnergie s = Exponentiel(code, k.a, k.b);
        CCalculPrevu& c = banc.Calcul(k.p, s, nullptr, 8);
        banc.Contexte();
        std::string message;
        ASSERT_TRUE(banc.Executer(2, 4, 100, "point_ResuRMC.dat", &message)) << message;
        const CTraitementResultats& r = c.volumeSensible.resultats;
        CMonteCarloInverse tables;
        tables.ConstruireTableElectrons();
        tables.ConstruireTablePhotons();
        const double attendu = Quadrature(tables, code, s, k.a, k.b);
        ASSERT_GT(attendu, 0);
        const double erreur = r.erreurRelativeAdjoint / 100 * r.doseTotaleRun;
        EXPECT_GT(r.doseTotaleRun, 0);
        EXPECT_LT(r.erreurRelativeAdjoint, 5);
        EXPECT_NEAR(r.doseTotaleRun, attendu, 4 * erreur + 1e-3 * attendu)
            << "error " << r.erreurRelativeAdjoint << " %";
        EXPECT_EQ(c.nombrePrimaires, 400);
        // The response spectrum: one value per group and batch, an error below 100 % where
        // the batches scored.
        const CHistogrammeContinueErreur& reponse = r.hFluenceTransmise;
        int scores = 0;
        for (int g = 1; g + 1 < reponse.Dimension(); ++g) {
            EXPECT_EQ(reponse.GetNombre(g), 4u) << g;
            if (reponse.GetSomme(g) > 0) {
                ++scores;
                EXPECT_LT(reponse.GetErreur(g), 100.0) << g;
                EXPECT_GT(reponse.GetErreur(g), 0.0) << g;
            }
        }
        EXPECT_GT(scores, 4);
        EXPECT_TRUE(std::filesystem::exists(banc.dossier.Fichier("point_ResuRMC.dat")));
        EXPECT_FALSE(std::filesystem::exists(banc.dossier.Fichier("point_ResuRMC.dat.tmp")));
    }
}

// An electron point detector at the origin, 4 groups, and an aluminium sphere far from it.
bool DetecteurEtSphereLointaine(BancAdjoint& banc) {
    banc.modele.Sphere(5, CDPoint(500, 0, 0), ALUMINIUM, "loin");
    if (!banc.modele.Finir()) return false;
    banc.Calcul(&Particules().electron, Exponentiel(11, 0.1, 5, 10), nullptr, 4);
    banc.Contexte();
    return banc.pret;
}

// A channel that asks the driver to stop at its first batch's progress.
struct CanalArret : VCanalEvenementsMC {
    CMonteCarloInverseMT* pilote = nullptr;
    bool abandon = false;
    void Poster(EvenementMC e) override {
        if (e.type == EvenementMC::PROGRESSION && e.b == -1 && e.a > 0) {
            if (abandon) pilote->Abandonner();
            else pilote->DemanderArret();
        }
    }
};

// A discard-stop during the run writes nothing and keeps the previous file; a keep-stop
// writes what the batches done hold; a time-limited run writes the batches its duration
// allowed.
TEST(MoteurAdjointMT, StopsAndTimeLimit) {
    struct Cas {
        const char* nom;
        int mode;  // 0 discard-stop, 1 keep-stop, 2 time limit
    };
    for (const Cas& k : {Cas{"abandon", 0}, Cas{"garde", 1}, Cas{"duree", 2}}) {
        SCOPED_TRACE(k.nom);
        BancAdjoint banc;
        ASSERT_TRUE(DetecteurEtSphereLointaine(banc));
        const std::string nom = std::string(k.nom) + "_ResuRMC.dat";
        const std::string chemin = banc.dossier.Fichier(nom);
        { std::ofstream(chemin) << "previous"; }
        CMonteCarloInverseMT pilote;
        pilote.SetMoteurMaitre(banc.Moteur(nom));
        CanalArret canal;
        canal.pilote = &pilote;
        canal.abandon = k.mode == 0;
        if (k.mode < 2) pilote.SetCanal(&canal);
        CReglagesRunMCA r;
        r.nombreThreads = 2;
        r.nombreLots = 40;
        r.primairesParLot = 20;
        if (k.mode == 2) {
            r.arretParNombre = false;
            r.dureeMinutes = 0.01;
            r.budgetMinimal = 0.05;
        }
        pilote.SetReglages(r);
        EXPECT_TRUE(pilote.Executer()) << pilote.GetErreur();
        const std::string t = Lire(chemin);
        if (k.mode == 0) {
            EXPECT_EQ(t, "previous");
        } else {
            EXPECT_NE(t, "previous");
            EXPECT_GT(pilote.GetLotsFaits(), 0);
        }
        if (k.mode == 1) {
            EXPECT_LT(pilote.GetLotsFaits(), 40);
        }
        if (k.mode == 2) {
            // Every thread calibrated its batches on its first calculation; the histories are
            // the calibrated batches done, which the calculation reports.
            ASSERT_EQ(pilote.GetPrimairesCalibres().size(), 2u);
            for (int64_t P : pilote.GetPrimairesCalibres()) {
                EXPECT_GT(P, 0);
                EXPECT_LT(P, 1000000000);
            }
            EXPECT_GE(pilote.GetHistoires(), pilote.GetLotsFaits());
            EXPECT_EQ(banc.calculs[0]->nombrePrimaires, pilote.GetHistoires());
        } else {
            EXPECT_EQ(pilote.GetHistoires(), pilote.GetLotsFaits() * 20);
        }
        EXPECT_FALSE(std::filesystem::exists(chemin + ".tmp"));
    }
}

// The bar of a run of a few batches: it moves with the master's batch under way (on one thread,
// between 0 and the first batch's 25 % before that batch ends), never goes back and ends full;
// the remaining time still comes once per batch of the master.
TEST(MoteurAdjointMT, TheBarMovesWithinABatchAndNeverGoesBack) {
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        BancAdjoint banc;
        ASSERT_TRUE(DetecteurEtSphereLointaine(banc));
        CMonteCarloInverseMT pilote;
        pilote.SetMoteurMaitre(banc.Moteur("barre_ResuRMC.dat"));
        CCanalEnregistreurMC canal;
        pilote.SetCanal(&canal);
        CReglagesRunMCA r;
        r.nombreThreads = threads;
        r.nombreLots = 4;
        r.primairesParLot = 20;
        pilote.SetReglages(r);
        ASSERT_TRUE(pilote.Executer()) << pilote.GetErreur();
        std::vector<int64_t> positions;
        int restants = 0;
        bool avantPremierLot = false, dansUnLot = false;
        for (const EvenementMC& e : canal.Evenements()) {
            if (e.type == EvenementMC::TEMPS_RESTANT && e.texte.rfind(Texte(36045), 0) == 0)
                ++restants;
            if (e.type != EvenementMC::PROGRESSION || e.b != -1) continue;
            positions.push_back(e.a);
            avantPremierLot |= restants == 0 && e.a > 0 && e.a < 25;
            dansUnLot |= e.a % 25 != 0;
        }
        // Per batch alone the bar would take 0, 25, 50, 75 and 100 only.
        EXPECT_TRUE(dansUnLot) << ::testing::PrintToString(positions);
        // One thread: its first batch is the run's first.
        if (threads == 1) EXPECT_TRUE(avantPremierLot) << ::testing::PrintToString(positions);
        EXPECT_EQ(restants, threads == 1 ? 4 : 2);
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), 100);
        for (size_t i = 1; i < positions.size(); ++i)
            EXPECT_GE(positions[i], positions[i - 1]) << i;
    }
}

// The results file without its date and run-time lines.
std::string SansDate(const std::string& t) {
    std::string r;
    size_t debut = 0;
    while (debut < t.size()) {
        size_t fin = t.find('\n', debut);
        if (fin == std::string::npos) fin = t.size();
        const std::string ligne = t.substr(debut, fin - debut);
        if (ligne.find("Run time") == std::string::npos &&
            ligne.find("RESULTS") == std::string::npos)
            r += ligne + "\n";
        debut = fin + 1;
    }
    return r;
}

TEST(MoteurAdjointMT, ShieldedElementGivesTheSameFileForOneToFourThreads) {
    BancAdjoint banc;
    // An aluminium ball of 2 mm inside a 2 mm aluminium shell of inner radius 20 mm.
    CComposant* coque = banc.modele.Sphere(22, CDPoint(0, 0, 0), ALUMINIUM, "coque");
    coque->GetEnfant(0)->epaisseur = 2;
    CComposant* boule = banc.modele.Sphere(2, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    ASSERT_TRUE(banc.modele.Finir());
    const CSpectreEnergie s = Exponentiel(11, 0.1, 5, 10);
    banc.Calcul(&Particules().electron, s, boule, 4);
    banc.Contexte();
    std::string premier;
    for (int N : {1, 2, 3, 4}) {
        const std::string nom = "coque" + std::to_string(N) + "_ResuRMC.dat";
        std::string erreur;
        ASSERT_TRUE(banc.Executer(N, 6, 5, nom, &erreur)) << erreur;
        const std::string t = SansDate(Lire(banc.dossier.Fichier(nom)));
        ASSERT_FALSE(t.empty());
        if (N == 1) premier = t;
        else EXPECT_EQ(t, premier) << N << " threads";
    }
}

TEST(MoteurAdjointMT, RefusedRunsWriteNoFile) {
    BancAdjoint banc;
    banc.modele.Sphere(5, CDPoint(500, 0, 0), ALUMINIUM, "loin");
    ASSERT_TRUE(banc.modele.Finir());
    // A spectrum without particles.
    CSpectreEnergie vide;
    vide.SetParticule(11);
    vide.GetTableBrute().InsererValeurs(0.1, 0.0);
    vide.GetTableBrute().InsererValeurs(5.0, 0.0);
    vide.Initialisation(0);
    banc.Calcul(&Particules().electron, vide, nullptr, 4);
    banc.Contexte();
    std::string erreur;
    EXPECT_FALSE(banc.Executer(1, 2, 5, "vide_ResuRMC.dat", &erreur));
    EXPECT_NE(erreur.find("exponentiel.flx"), std::string::npos) << erreur;
    EXPECT_FALSE(std::filesystem::exists(banc.dossier.Fichier("vide_ResuRMC.dat")));
    // No batch or no primary.
    EXPECT_FALSE(banc.Executer(1, 0, 5, "zero_ResuRMC.dat", &erreur));
    EXPECT_FALSE(erreur.empty());
    // No calculation: false.
    CMonteCarloInverseMT pilote;
    auto* mc = banc.Moteur("rien_ResuRMC.dat");
    mc->calculs.clear();
    pilote.SetMoteurMaitre(mc);
    EXPECT_FALSE(pilote.Executer());
    EXPECT_FALSE(std::filesystem::exists(banc.dossier.Fichier("rien_ResuRMC.dat")));
}

struct DocumentTraces : VDocumentTrajectoires {
    CListeTrajectoires liste;
    CListeTrajectoires* ListeTrajectoires() override { return &liste; }
    void MontrerTrajectoires(int) override {}
};

// The master engine records one track per adjoint history it runs, from the start on the
// volume to the exit; thread engines record nothing. A recorder without a document cannot keep
// a track: the calculation stops at the first history with code 510.
TEST(MoteurAdjointMT, MasterRecordsOneTrackPerHistory) {
    struct Cas {
        int N;
        bool document;
    };
    for (const Cas& k : {Cas{1, true}, Cas{2, true}, Cas{1, false}}) {
        SCOPED_TRACE(k.N);
        BancAdjoint banc;
        ASSERT_TRUE(DetecteurEtSphereLointaine(banc));
        DocumentTraces doc;
        CEnregistreurTrajectoires enregistreur;
        enregistreur.enregistrement = 1;
        if (k.document) enregistreur.Attacher(&doc);
        CMonteCarloInverseMT pilote;
        CMonteCarloInverse* mc = banc.Moteur("traces_ResuRMC.dat");
        mc->enregistreur = &enregistreur;
        pilote.SetMoteurMaitre(mc);
        CReglagesRunMCA r;
        r.nombreThreads = k.N;
        r.nombreLots = 2;
        r.primairesParLot = 3;
        pilote.SetReglages(r);
        EXPECT_TRUE(pilote.Executer()) << pilote.GetErreur();
        if (!k.document) {
            EXPECT_EQ(mc->codesFin[CMonteCarloInverse::FIN_TRAJECTOIRE - 502], 1);
            continue;
        }
        // Batches of 3 histories in each of the 4 groups; with two threads the master runs one.
        const int attendu = (k.N == 1 ? 2 : 1) * 3 * 4;
        ASSERT_EQ(doc.liste.GetNombre(), attendu);
        const CDPoint o = mc->centreMonde;
        ASSERT_GT(mc->rayonMonde, 0);
        for (const CPositionTab& t : doc.liste.Trajectoires()) {
            ASSERT_GE(t.GetSize(), 2);
            EXPECT_TRUE(t.entier1 == 11 || t.entier1 == 22) << t.entier1;
            // From the detector's sphere at the origin to the world sphere's surface.
            EXPECT_LT(std::hypot(t[0].x, t[0].y, t[0].z), 1.0 + 1e-6);
            const CPosition& fin = t[t.GetSize() - 1];
            EXPECT_GT(std::hypot(fin.x - o.x, fin.y - o.y, fin.z - o.z), 0.99 * mc->rayonMonde);
        }
        EXPECT_EQ(mc->codesFin[CMonteCarloInverse::FIN_TRAJECTOIRE - 502], 0);
    }
}

TEST(MoteurAdjointMT, ThreadEngineOwnsItsCopies) {
    BancAdjoint banc;
    CComposant* boule = banc.modele.Sphere(2, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    ASSERT_TRUE(banc.modele.Finir());
    const CSpectreEnergie s = Exponentiel(11, 0.1, 5, 10);
    banc.Calcul(&Particules().electron, s, boule, 4);
    banc.Calcul(&Particules().electron, s, nullptr, 4);
    banc.Contexte();
    ASSERT_TRUE(banc.pret);
    std::unique_ptr<CMonteCarloInverse> maitre(banc.Moteur("copie.dat"));
    // Settings of the direct part that differ from the defaults.
    maitre->partieDirecte.transport.approximationBremsstrahlung = true;
    maitre->partieDirecte.transport.coupureElectron = 50;
    maitre->partieDirecte.transport.nombreMaxPas = 500;
    {
        CMonteCarloInverse copie;
        ASSERT_TRUE(copie.CopierModele(*maitre));
        // A thread's direct part runs its forward histories with the master's settings.
        EXPECT_TRUE(copie.partieDirecte.transport.approximationBremsstrahlung);
        EXPECT_EQ(copie.partieDirecte.transport.coupureElectron, 50);
        EXPECT_EQ(copie.partieDirecte.transport.nombreMaxPas, 500);
        ASSERT_EQ(copie.calculs.size(), 2u);
        EXPECT_NE(copie.liens.racine, maitre->liens.racine);
        EXPECT_NE(copie.liens.contexte, maitre->liens.contexte);
        // The element volume is bound into the copied tree, the point detector gets its own node.
        EXPECT_NE(copie.calculs[0]->volumeSensible.noeud, boule);
        EXPECT_EQ(copie.calculs[0]->volumeSensible.noeud->nom, "boule");
        EXPECT_EQ(copie.calculs[0]->source.composant, copie.calculs[0]->volumeSensible.noeud);
        EXPECT_NE(copie.calculs[1]->volumeSensible.noeud, banc.calculs[1]->volumeSensible.noeud);
        EXPECT_EQ(copie.fichierFlux, "exponentiel.flx");
        EXPECT_EQ(copie.reglagesPas.nombreMaxPas, 10000);
    }
    // The master's links are untouched by the copy's end.
    EXPECT_EQ(maitre->calculs[0], banc.calculs[0].get());
    EXPECT_EQ(banc.calculs[0]->volumeSensible.noeud, boule);
    EXPECT_EQ(boule->nom, "boule");
}

}  // namespace

namespace {

// Forward and adjoint doses of the ball, bare or in its shell, within three combined standard
// errors (and 10 % when asked). The forward source draws its energies on straight lines between
// the spectrum's points, the adjoint run weights with the spectrum between them as it is: the
// exponential is given at enough points (40 intervals) for the two to be the same spectrum.
void Comparer(bool blindage, double ecartRelatif) {
    const CSpectreEnergie s = Exponentiel(11, 0.1, 5, 40);
    GeometrieCoque g;
    g.blindage = blindage;
    const DosesCoque f = DoseDirecteCoque(&Particules().electron, s, g, 4, 2, 40);
    const DosesCoque a = DoseAdjointeCoque(&Particules().electron, s, g, 0, 4, 8, 25);
    ASSERT_GT(f.dose, 0);
    const double sigma = std::sqrt(f.erreur * f.erreur + a.erreur * a.erreur);
    EXPECT_NEAR(a.dose, f.dose, 3 * sigma) << "ratio " << a.dose / f.dose;
    if (ecartRelatif > 0) {
        EXPECT_NEAR(a.dose, f.dose, ecartRelatif * f.dose);
    }
}

// The ball alone: the start rays, their share that meets the volume and the direct part's
// normalisation against the forward spectrum run.
TEST(MoteurAdjointValidation, ForwardAndAdjointDosesOfABareBallAgree) { Comparer(false, 0); }

// Behind the shell the adjoint electrons must scatter, gain energy along their true path and
// take the discrete gains above the cut as the forward electrons lose them.
TEST(MoteurAdjointValidation, ForwardAndAdjointDosesBehindAShellAgree) { Comparer(true, 0); }

}  // namespace
