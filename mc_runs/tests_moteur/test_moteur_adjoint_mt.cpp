// The adjoint run on OpenMP threads: the batch shares and seeds, the time-share rule, the
// relative error, a point detector in vacuum against the flux times the dose coefficient, a
// shielded element whose results file is the same for one to four threads, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mc_runs/CMonteCarloInverseMT.h"
#include "mc_runs/tests_moteur/OutilsMoteur.h"
#include "model/CContexteMateriaux.h"
#include "physics_data/CParticule.h"

using namespace moteur;

namespace {

// The first B mod N threads take one batch more than the others, so the shares differ by at most
// one and the batch ranges follow each other without a gap. For B = 20 and N = 3 the remainder is
// 2, which gives 7, 7, 6 starting at 0, 7 and 14.
TEST(MoteurAdjointMT, BatchSharesAndSeeds) {
    struct Cas {
        int64_t B;
        int N;
        std::vector<int64_t> parts, premiers;
    };
    // With more threads than batches (2 for 4) the last two threads get a share of 0, and their
    // first index is 2, one past the last batch, so a loop over their share runs zero times.
    const Cas cas[] = {
        {20, 3, {7, 7, 6}, {0, 7, 14}},
        {20, 1, {20}, {0}},
        {2, 4, {1, 1, 0, 0}, {0, 1, 2, 2}},
        {8, 4, {2, 2, 2, 2}, {0, 2, 4, 6}},
    };
    for (const Cas& c : cas) {
        int64_t total = 0;
        for (int t = 0; t < c.N; ++t) {
            EXPECT_EQ(CMonteCarloInverseMT::Part(c.B, c.N, t), c.parts[t]) << c.B << " " << c.N << " " << t;
            EXPECT_EQ(CMonteCarloInverseMT::PremierLot(c.B, c.N, t), c.premiers[t]);
            total += c.parts[t];
        }
        EXPECT_EQ(total, c.B);
    }
    // B = 20, N = 3: seed indices 3 to 9, 10 to 16 and 17 to 22.
    EXPECT_EQ(CMonteCarloInverseMT::IndexGraine(CMonteCarloInverseMT::PremierLot(20, 3, 0)), 3);
    EXPECT_EQ(CMonteCarloInverseMT::IndexGraine(CMonteCarloInverseMT::PremierLot(20, 3, 1)), 10);
    // Batch 14 + 5 = 19 is the last of the third thread's six. The seed index is the batch index
    // plus 3, so it depends on the batch and not on the thread that runs it.
    EXPECT_EQ(CMonteCarloInverseMT::IndexGraine(CMonteCarloInverseMT::PremierLot(20, 3, 2) + 5), 22);
}

// AjusterDureeCalcul changes both arguments in place. Halving the batches while doubling the
// budget keeps the total time: 20 x 2 s = 40 s = 4 x 10 s. Only when a single batch is still under
// 10 s does the total grow, from 5 s to 10 s in the second case.
TEST(MoteurAdjointMT, TimeShareRule) {
    struct Cas {
        int64_t lots;
        double budget;
        int64_t lotsApres;
        double budgetApres;
    };
    const Cas cas[] = {
        {20, 2.0, 4, 10.0},   // 8 batches of 5 s, then 4 of 10 s
        {10, 0.5, 1, 10.0},   // 8 (0.625 s), 4, 2, 1 (5 s), raised to 10 s
        {20, 12.0, 20, 12.0}, // long enough: unchanged
    };
    for (const Cas& c : cas) {
        int64_t lots = c.lots;
        double budget = c.budget;
        CMonteCarloInverseMT::AjusterDureeCalcul(lots, budget);
        EXPECT_EQ(lots, c.lotsApres) << c.lots << " " << c.budget;
        EXPECT_DOUBLE_EQ(budget, c.budgetApres);
    }
}

TEST(MoteurAdjointMT, RelativeErrorAndProgress) {
    // Arguments are the sum of the scores, the sum of their squares and the number of histories;
    // the result is a percentage. A zero sum has no relative error and gives 100 instead of a
    // division by zero.
    EXPECT_EQ(CMonteCarloInverseMT::ErreurRelative(0, 0, 10), 100);
    // Ten equal scores: no spread, no error.
    EXPECT_NEAR(CMonteCarloInverseMT::ErreurRelative(10, 10, 10), 0, 1e-12);
    // One score among 100 histories: sqrt(1 - 1/100).
    EXPECT_NEAR(CMonteCarloInverseMT::ErreurRelative(1, 1, 100), 100 * std::sqrt(0.99), 1e-9);
    // The first argument counts from 1, so finished parts are that number minus one: (3 - 1 +
    // 5/10) / 5 gives 50 %, and (5 - 1 + 9/10) / 5 gives 98 %. A total of zero gives 0 rather than
    // a division by zero.
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(1, 5, 0, 10), 0);
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(3, 5, 5, 10), 50);
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(5, 5, 9, 10), 98);
    EXPECT_EQ(CMCAEvenementsThreadAffichage::Pourcentage(1, 0, 0, 10), 0);
}

// Exponential external electron spectrum E0 = 0.5 MeV between a and b (per cm2 s MeV).
CSpectreEnergie Exponentiel(int particule, double a, double b, int points = 40) {
    CSpectreEnergie s;
    s.SetParticule(particule);
    // Inserts points + 1 rows at a constant energy ratio, both ends included. From 0.1 to 5 MeV
    // with 40 steps the ratio is 50^(1/40), about 1.10, and the middle row lies near 0.71 MeV.
    for (int i = 0; i <= points; ++i) {
        const double E = a * std::pow(b / a, static_cast<double>(i) / points);
        s.GetTableBrute().InsererValeurs(E, 1e4 * std::exp(-E / 0.5));
    }
    s.Initialisation(0);
    return s;
}

// A model, its context and one adjoint calculation per particle on a sensitive volume: a
// point detector (silicon sphere of its own) or a model element.
struct Banc {
    // Declared first and so destroyed last: the context and the calculations keep raw pointers to
    // this model's materials and root.
    Modele modele;
    std::unique_ptr<CContexteMateriaux> contexte;
    std::vector<std::unique_ptr<CCalculPrevu>> calculs;
    Dossier dossier;

    void Contexte() {
        contexte = std::make_unique<CContexteMateriaux>(&Particules(), &TableRemplie(), nullptr);
        contexte->listeMateriaux = &modele.materiaux;
        contexte->Preparer();
    }
    // Needs a finished model, because it takes the root pointer. Each calculation lives in its own
    // heap block, so the returned reference and the pointers given to the engines stay valid when
    // a later call makes the vector grow.
    CCalculPrevu& Calcul(CParticule* p, const CSpectreEnergie& s, CComposant* element, int groupes) {
        auto c = std::make_unique<CCalculPrevu>();
        c->particule = p;
        c->codeParticule = p->GetCodePDG();
        c->type = 200;
        c->nom = p->nom;
        c->spectre = s;
        c->modeReponseAdjointe = 0;
        CVolumeSensible& v = c->volumeSensible;
        v.racine = modele.racine.get();
        v.materiaux = &modele.materiaux;
        v.tableElements = &TableRemplie();
        // A model element is used through its node in the tree. Without an element, the volume
        // builds a sphere of radius 1 at the origin with a node that is not in the model.
        if (element) {
            EXPECT_TRUE(v.DefinirDepuisComposant(element, 0));
        } else {
            v.type = CVolumeSensible::SPHERE;
            v.rayon = 1;
            v.centre = CDPoint(0, 0, 0);
            EXPECT_TRUE(v.ConstruireVolumeStandard());
        }
        // The order matters: the adjoint source is defined on the volume's node, which exists only
        // after the branch above, and the results are then initialised from that source.
        c->source.DefinirSourceSurfaciqueAdjointe(v.noeud, nullptr, s);
        v.InitialiserResultats(c->source);
        v.resultats.hEntree.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(), groupes);
        v.resultats.hSortieMonde = v.resultats.hEntree;
        v.resultats.hAdjoint19 = v.resultats.hEntree;
        v.resultats.hFluenceTransmise.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(), groupes);
        v.resultats.hAdjoint21.InitialisationGroupesLog(s.GetEnergieMin(), s.GetEnergieMax(), groupes);
        calculs.push_back(std::move(c));
        return *calculs.back();
    }
    // Frees only the nodes that a volume owns; the node of an element volume belongs to the model
    // tree. This body runs before the members are destroyed, so the model is still there.
    ~Banc() {
        for (auto& c : calculs)
            if (c->volumeSensible.proprietaireNoeud) c->volumeSensible.Liberer();
    }
    // A master engine over the model and the calculations (not owned by it).
    CMonteCarloInverse* Moteur(const std::string& fichier) {
        // The caller must take charge of the returned engine: Executer passes it to a driver, and
        // ThreadEngineOwnsItsCopies holds it in a unique_ptr.
        auto* mc = new CMonteCarloInverse();
        mc->contexte = contexte.get();
        mc->racine = modele.racine.get();
        mc->numeroMateriauMonde = MONDE;
        // The engine and its direct part each have their own physics object, so the data folder is
        // set in both.
        mc->physique.dossierDonnees = VOSTREL_BIN_DIR "/Bdd_nuc/";
        mc->partieDirecte.physique.dossierDonnees = VOSTREL_BIN_DIR "/Bdd_nuc/";
        mc->fichierResultats = dossier.Fichier(fichier);
        mc->nomModele = "banc";
        // The refusal test expects this name in the error text, and the copy test expects it in
        // the copied engine.
        mc->fichierFlux = "exponentiel.flx";
        mc->indiceUniteFlux = 8;
        // The engine gets plain pointers, so a run leaves its doses in the bench's own
        // calculations, where the tests read them after Executer returns.
        for (auto& c : calculs) mc->calculs.push_back(c.get());
        return mc;
    }
    // Each call makes a new driver and a new master engine but reuses the same calculations, so
    // one bench can be run several times. The error text is copied out on success too, before the
    // driver goes out of scope.
    bool Executer(int N, int64_t B, int64_t P, const std::string& fichier, std::string* erreur = nullptr) {
        CMonteCarloInverseMT pilote;
        pilote.SetMoteurMaitre(Moteur(fichier));
        CReglagesRunMCA r;
        r.nombreThreads = N;
        r.nombreLots = B;
        r.primairesParLot = P;
        pilote.SetReglages(r);
        const bool ok = pilote.Executer();
        if (erreur) *erreur = pilote.GetErreur();
        return ok;
    }
};

// Integral of the flux times the electron dose coefficient over [a, b] (rad per s), by the
// trapezoidal rule on a fine logarithmic grid.
double Quadrature(CMonteCarloInverse& mc, const CSpectreEnergie& s, double a, double b) {
    // Over 0.1 to 5 MeV, 4000 steps make each interval about 0.1 % wide in energy, fine enough for
    // the 0.1 % margin that the detector test allows.
    const int n = 4000;
    double somme = 0;
    double E0 = a;
    auto f = [&](double E) {
        bool hors = false;
        return s.ValeurFlux(E, &hors) * mc.CoefficientElectron(E);
    };
    for (int i = 1; i <= n; ++i) {
        const double E1 = a * std::pow(b / a, static_cast<double>(i) / n);
        somme += 0.5 * (f(E0) + f(E1)) * (E1 - E0);
        E0 = E1;
    }
    return somme;
}

TEST(MoteurAdjointMT, PointDetectorScoresFluxTimesDoseCoefficient) {
    Banc banc;
    // The ball is far enough to leave the detector at the origin in vacuum: radius 5 at distance
    // 500 covers about 2.5e-5 of all directions, well below the test's 1e-3 margin.
    banc.modele.Sphere(5, CDPoint(500, 0, 0), ALUMINIUM, "loin");
    ASSERT_TRUE(banc.modele.Finir());
    const CSpectreEnergie s = Exponentiel(11, 0.1, 5);
    CCalculPrevu& c = banc.Calcul(&Particules().electron, s, nullptr, 8);
    banc.Contexte();
    ASSERT_TRUE(banc.Executer(2, 4, 100, "point_ResuRMC.dat"));
    const CTraitementResultats& r = c.volumeSensible.resultats;
    // A separate engine supplies only the dose coefficients; its electron table must be built
    // before Quadrature asks for them.
    CMonteCarloInverse tables;
    tables.ConstruireTableElectrons();
    const double attendu = Quadrature(tables, s, 0.1, 5);
    ASSERT_GT(attendu, 0);
    // Turns the percentage into an absolute dose error: 5 % of a dose of 2 is 0.1.
    const double erreur = r.erreurRelativeAdjoint / 100 * r.doseTotaleRun;
    EXPECT_GT(r.doseTotaleRun, 0);
    // Without this bound a very noisy run would pass the next check, whose tolerance grows with
    // the statistical error.
    EXPECT_LT(r.erreurRelativeAdjoint, 5);
    EXPECT_NEAR(r.doseTotaleRun, attendu, 4 * erreur + 1e-3 * attendu) << "error " << r.erreurRelativeAdjoint << " %";
    EXPECT_EQ(c.nombrePrimaires, 400);
    EXPECT_TRUE(std::filesystem::exists(banc.dossier.Fichier("point_ResuRMC.dat")));
    EXPECT_FALSE(std::filesystem::exists(banc.dossier.Fichier("point_ResuRMC.dat.tmp")));
}

// The results file without its date and run-time lines.
std::string SansDate(const std::string& t) {
    std::string r;
    size_t debut = 0;
    while (debut < t.size()) {
        size_t fin = t.find('\n', debut);
        // A last line without a newline ends at the end of the text; setting debut to fin + 1 then
        // goes past the size and stops the loop.
        if (fin == std::string::npos) fin = t.size();
        const std::string ligne = t.substr(debut, fin - debut);
        if (ligne.find("Run time") == std::string::npos && ligne.find("RESULTS") == std::string::npos) r += ligne + "\n";
        debut = fin + 1;
    }
    return r;
}

// Six batches split as 6, then 3 and 3, then 2, 2, 2, then 2, 2, 1, 1. Seeds belong to batches, so
// the text can only stay the same if the merged sums do not depend on that split either.
TEST(MoteurAdjointMT, ShieldedElementGivesTheSameFileForOneToFourThreads) {
    Banc banc;
    // An aluminium ball of 2 mm inside a 2 mm aluminium shell of inner radius 20 mm.
    CComposant* coque = banc.modele.Sphere(22, CDPoint(0, 0, 0), ALUMINIUM, "coque");
    // The wall is set on the sphere's first child, before Finir closes the model: outer radius 22
    // less 2 leaves the inner radius of 20.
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
        // Two empty texts would compare equal, so an unreadable or empty file has to fail here.
        ASSERT_FALSE(t.empty());
        if (N == 1) premier = t;
        else EXPECT_EQ(t, premier) << N << " threads";
    }
}

TEST(MoteurAdjointMT, RefusedRunsWriteNoFile) {
    Banc banc;
    banc.modele.Sphere(5, CDPoint(500, 0, 0), ALUMINIUM, "loin");
    ASSERT_TRUE(banc.modele.Finir());
    // A spectrum without particles.
    CSpectreEnergie vide;
    vide.SetParticule(11);
    // Two rows keep a valid energy interval for the histogram groups while the flux is zero at
    // both ends, so the spectrum has nothing to sample.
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
    // Empties only the engine's list of pointers; the bench still owns the calculation and frees
    // it.
    mc->calculs.clear();
    pilote.SetMoteurMaitre(mc);
    EXPECT_FALSE(pilote.Executer());
    EXPECT_FALSE(std::filesystem::exists(banc.dossier.Fichier("rien_ResuRMC.dat")));
}

TEST(MoteurAdjointMT, ThreadEngineOwnsItsCopies) {
    Banc banc;
    CComposant* boule = banc.modele.Sphere(2, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    ASSERT_TRUE(banc.modele.Finir());
    const CSpectreEnergie s = Exponentiel(11, 0.1, 5, 10);
    banc.Calcul(&Particules().electron, s, boule, 4);
    banc.Calcul(&Particules().electron, s, nullptr, 4);
    banc.Contexte();
    std::unique_ptr<CMonteCarloInverse> maitre(banc.Moteur("copie.dat"));
    {
        // The inner scope destroys the copy before the checks on the master, so a node wrongly
        // shared between them would show up there.
        CMonteCarloInverse copie;
        ASSERT_TRUE(copie.CopierModele(*maitre));
        ASSERT_EQ(copie.calculs.size(), 2u);
        EXPECT_NE(copie.racine, maitre->racine);
        EXPECT_NE(copie.contexte, maitre->contexte);
        // The element volume is bound into the copied tree, the point detector gets its own node.
        EXPECT_NE(copie.calculs[0]->volumeSensible.noeud, boule);
        EXPECT_EQ(copie.calculs[0]->volumeSensible.noeud->nom, "boule");
        // The source must follow the volume to the copied node; otherwise a thread would start its
        // particles from the master's tree.
        EXPECT_EQ(copie.calculs[0]->source.composant, copie.calculs[0]->volumeSensible.noeud);
        EXPECT_NE(copie.calculs[1]->volumeSensible.noeud, banc.calculs[1]->volumeSensible.noeud);
        EXPECT_EQ(copie.fichierFlux, "exponentiel.flx");
        EXPECT_EQ(copie.nombreMaxPas, 10000);
    }
    // The master's links are untouched by the copy's end.
    EXPECT_EQ(maitre->calculs[0], banc.calculs[0].get());
    EXPECT_EQ(banc.calculs[0]->volumeSensible.noeud, boule);
    EXPECT_EQ(boule->nom, "boule");
}

}  // namespace
