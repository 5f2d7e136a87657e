// The adjoint engine: its built-in fluence-to-dose tables, the per-material lower energies, the
// adjoint physics tables of a calculation, the level tallies and the step services.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "mc_physics/processes/CProcessusPhysiquesAdjoints.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/engine/CMonteCarloInverse.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"
#include "model/CContexteMateriaux.h"

using namespace moteur;

namespace {

// A context over the vacuum world, aluminium, lead and the thin gas.
struct Contexte {
    // The context keeps a pointer to this member, so the struct must be passed by reference: a
    // copy's context would still point at the first object's list.
    CListeMateriaux materiaux = ListeMateriaux();
    CContexteMateriaux contexte{&Particules(), &TableRemplie(), nullptr};
    Contexte() {
        // The list is linked before Preparer runs, the order the other tests of this file follow
        // too.
        contexte.listeMateriaux = &materiaux;
        contexte.Preparer();
    }
};

// The points are checked three ways: as stored, through the interpolating lookup at each point,
// and through the lookup between points.
TEST(MoteurAdjoint, ElectronDoseTableReadsBackItsPoints) {
    CMonteCarloInverse mc;
    ASSERT_TRUE(mc.ConstruireTableElectrons());
    const CTableMC& t = mc.tableDoseElectrons;
    ASSERT_EQ(t.GetDimension(), 121);
    struct Cas {
        int k;
        double E, dose;
    };
    for (const Cas& c : {Cas{0, 1e-4, 2.8e-6}, Cas{1, 1.19e-4, 2.78e-6}, Cas{3, 1.68e-4, 2.68e-6},
                         Cas{53, 0.944, 2.52e-8}, Cas{54, 1.12, 2.51e-8}, Cas{119, 84100, 6.28e-5},
                         Cas{120, 1e5, 7.47e-5}}) {
        // Energies are allowed a rounding of 1e-12, whereas doses must equal the literals exactly.
        EXPECT_NEAR(t.GetEnergie(c.k), c.E, 1e-12 * c.E) << c.k;
        EXPECT_EQ(t.GetValeur(c.k), c.dose) << c.k;
    }
    // Every point is read back exactly, and between two points the spline stays within 0.1 %
    // of the band of its neighbours.
    for (int k = 0; k < 121; ++k)
        EXPECT_NEAR(mc.CoefficientElectron(t.GetEnergie(k)), t.GetValeur(k), 1e-12 * t.GetValeur(k))
            << k;
    for (int k = 0; k + 1 < 121; ++k) {
        // The geometric mean is the middle on a logarithmic scale, which suits a grid running from
        // 1e-4 to 1e5 MeV. Between 0.944 and 1.12 it is about 1.028, where the dose must lie
        // between 0.999 x 2.51e-8 and 1.001 x 2.52e-8.
        const double E = std::sqrt(t.GetEnergie(k) * t.GetEnergie(k + 1));
        const double a = std::min(t.GetValeur(k), t.GetValeur(k + 1)),
                     b = std::max(t.GetValeur(k), t.GetValeur(k + 1));
        const double v = mc.CoefficientElectron(E);
        EXPECT_GE(v, 0.999 * a) << k;
        EXPECT_LE(v, 1.001 * b) << k;
    }
    // The lookups above include both end points, so the bounds count as inside the table. Each of
    // the two energies beyond them returns zero and adds one to the counter, without any error
    // being raised.
    EXPECT_EQ(mc.horsDomaineDose, 0);
    EXPECT_EQ(mc.CoefficientElectron(5e-5), 0.0);
    EXPECT_EQ(mc.CoefficientElectron(2e5), 0.0);
    EXPECT_EQ(mc.horsDomaineDose, 2);
}

TEST(MoteurAdjoint, PhotonDoseTableIsLinearBetweenItsPoints) {
    CMonteCarloInverse mc;
    ASSERT_TRUE(mc.ConstruireTablePhotons());
    ASSERT_EQ(mc.tableDosePhotons.Dimension(), 62);
    struct Cas {
        double E, dose;
    };
    // Between 0.00158 and 0.002 MeV the dose jumps from 3.52e-8 to 1.39e-7 and then stays flat.
    // Straight lines follow such a step without overshooting it.
    for (const Cas& c :
         {Cas{0.001, 5.55e-8}, Cas{0.00158, 3.52e-8}, Cas{0.002, 1.39e-7}, Cas{0.00251, 1.39e-7},
          Cas{1.0, 4.46e-10}, Cas{1000, 5.34e-7}, Cas{1260, 6.78e-7}})
        EXPECT_NEAR(mc.CoefficientPhoton(c.E), c.dose, 1e-9 * c.dose) << c.E;
    // Halfway (linearly) between 1 and 1.26 MeV.
    EXPECT_NEAR(mc.CoefficientPhoton(1.13), 0.5 * (4.46e-10 + 5.38e-10), 1e-15);
    // The table ends at 1260 and starts at 0.001 MeV. Outside, the coefficient is zero and the
    // lookup is counted, as for electrons.
    EXPECT_EQ(mc.CoefficientPhoton(1300), 0.0);
    EXPECT_EQ(mc.CoefficientPhoton(5e-4), 0.0);
    EXPECT_EQ(mc.horsDomaineDose, 2);
}

TEST(MoteurAdjoint, LowerEnergiesPerMaterial) {
    Contexte c;
    CMonteCarloInverse mc;
    mc.liens.contexte = &c.contexte;
    ASSERT_TRUE(mc.CalculerSeuilsAdjoints());
    ASSERT_EQ(mc.seuilsElectron.Dimension(), 4);
    ASSERT_EQ(mc.seuilsPhoton.Dimension(), 4);
    // Entry 0 is the vacuum world: it has no lower energy, but it keeps its place so that the
    // tables can be indexed by material number.
    EXPECT_EQ(mc.seuilsElectron.GetValeur(0), 0.0);
    EXPECT_EQ(mc.seuilsPhoton.GetValeur(0), 0.0);
    for (int i = 1; i < 4; ++i) {
        // For a material, the electron bound lies neither below 0.001 MeV nor below its mean
        // excitation energy; the photon bound lies at 0.01 MeV or above.
        const double I = c.materiaux.GetMateriau(i)->parametresIonisation.energieExcitationMoyenne;
        EXPECT_GE(mc.seuilsElectron.GetValeur(i), std::max(0.001, I)) << i;
        EXPECT_GE(mc.seuilsPhoton.GetValeur(i), 0.01) << i;
    }
    // 0.01 mm of lead stops an electron of some tens of keV; the thin gas stops nothing: its
    // lower energies are the floors.
    EXPECT_GT(mc.seuilsElectron.GetValeur(PLOMB), 0.01);
    // Exact equality, as a floor is assigned and not computed.
    EXPECT_EQ(mc.seuilsElectron.GetValeur(GAZ), 0.001);
    EXPECT_EQ(mc.seuilsPhoton.GetValeur(GAZ), 0.01);

    // The world alone: only its zero.
    CListeMateriaux monde;
    monde.tableElements = &TableRemplie();
    monde.Ajouter(c.materiaux.materiaux[0]);
    CContexteMateriaux seul(&Particules(), &TableRemplie(), nullptr);
    seul.listeMateriaux = &monde;
    mc.liens.contexte = &seul;
    // The same engine runs again, now with one material: its tables must be rebuilt at the new
    // size and not keep the four earlier entries.
    ASSERT_TRUE(mc.CalculerSeuilsAdjoints());
    EXPECT_EQ(mc.seuilsElectron.Dimension(), 1);
    EXPECT_EQ(mc.seuilsPhoton.Dimension(), 1);
    // No materials at all, or no context.
    CListeMateriaux vide;
    // A list holding just the world is accepted with one zero, but a list without entries is a
    // failure, like a missing context.
    seul.listeMateriaux = &vide;
    EXPECT_FALSE(mc.CalculerSeuilsAdjoints());
    mc.liens.contexte = nullptr;
    EXPECT_FALSE(mc.CalculerSeuilsAdjoints());
}

// An engine over the context with its lower energies, and an adjoint electron calculation.
void Preparer(CMonteCarloInverse& mc, Contexte& c, CCalculPrevu& calcul) {
    mc.liens.contexte = &c.contexte;
    mc.physique.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
    // The lower energies come first because the physics tables built afterwards use them as their
    // cuts. The spectrum is left empty; a test that builds tables must fill it.
    ASSERT_TRUE(mc.CalculerSeuilsAdjoints());
    calcul.type = 200;
    calcul.particule = &Particules().electron;
}

// The upper end of the tables is taken from the calculation's spectrum, so the build fails until
// that spectrum has a highest energy, and the failure leaves a message.
TEST(MoteurAdjoint, PhysicsTablesReachTheSpectrumsHighestEnergy) {
    Contexte c;
    CMonteCarloInverse mc;
    CCalculPrevu calcul;
    Preparer(mc, c, calcul);
    EXPECT_FALSE(mc.ConstruireTablesPhysiques(calcul, true, false));  // empty spectrum: no energy
    EXPECT_FALSE(mc.tablesPretes);
    EXPECT_FALSE(mc.GetErreurTables().empty());
    CDataSet& brute = calcul.spectre.GetTableBrute();
    brute.InsererValeurs(0.1, 1.0);
    brute.InsererValeurs(3.0, 0.1);
    // The raw points are turned into the usable spectrum here, after both have been inserted; its
    // highest energy is then that of the last point, 3 MeV.
    calcul.spectre.Initialisation(0);
    ASSERT_DOUBLE_EQ(calcul.spectre.GetEnergieMax(), 3.0);
    ASSERT_TRUE(mc.ConstruireTablesPhysiques(calcul, true, false)) << mc.GetErreurTables();
    EXPECT_TRUE(mc.tablesPretes);
    // An unchecked cast, valid because the build has just succeeded and the adjoint engine's
    // processes are of this class.
    auto& a = static_cast<CProcessusPhysiquesAdjoints&>(*mc.physique.adjoints);
    EXPECT_DOUBLE_EQ(a.electrons.ionisation.energieMax, 3.0);
    EXPECT_FALSE(a.tablesPhotons);
    // The lower energies are the cuts of the adjoint sets.
    EXPECT_EQ(a.electrons.coupuresElectron, &mc.seuilsElectron);
    EXPECT_EQ(a.electrons.coupuresPhoton, &mc.seuilsPhoton);
    // Without particle or materials.
    calcul.particule = nullptr;
    // Tables built earlier do not excuse a missing particle: the call still reports failure.
    EXPECT_FALSE(mc.ConstruireTablesPhysiques(calcul, true, false));
    calcul.particule = &Particules().electron;
    mc.liens.contexte = nullptr;
    EXPECT_FALSE(mc.ConstruireTablesPhysiques(calcul, true, false));
}

// Drives the tally levels in the order of a run, from the start of a history up to the
// calculation, and follows the energies and doses from one level to the next.
TEST(MoteurAdjoint, LevelTalliesOfAHistoryGroupAndCalculation) {
    CMonteCarloInverse mc;
    CCalculPrevu c;
    c.volumeSensible.resultats.masse = 1e-3;  // kg
    CTraitementResultats& r = c.volumeSensible.resultats;
    // The adjoint engine lists pointers to calculations, so c has to outlive the engine's use of
    // it.
    mc.calculs.push_back(&c);
    // With a null calculation, the RUN reset works through the engine's list; the calculation must
    // therefore be registered first.
    mc.RemiseAZeroNiveau(CMonteCarloInverse::RUN, nullptr);
    // Two groups of two histories: source terms 2 and 3, final weights 0.5 and 4.
    const double sources[2][2] = {{2, 3}, {1, 5}}, poids[2][2] = {{0.5, 4}, {2, 1}};
    double total = 0;
    for (int g = 0; g < 2; ++g) {
        // The running group sum is cleared once per group, the two history levels once per
        // history. Clearing the group sum inside the inner loop would keep only the last history.
        mc.RemiseAZeroNiveau(CMonteCarloInverse::GROUPE_COURANT, &c);
        for (int h = 0; h < 2; ++h) {
            mc.RemiseAZeroNiveau(CMonteCarloInverse::DEBUT_HISTOIRE, &c);
            mc.RemiseAZeroNiveau(CMonteCarloInverse::HISTOIRE, &c);
            // The source term is stored first, because the next level multiplies the stored term
            // by the final weight: 2 x 0.5 = 1 for the first history.
            mc.CumulerNiveau(CMonteCarloInverse::DEBUT_HISTOIRE, &c, 0, sources[g][h]);
            EXPECT_EQ(r.energieEtapePrimaires, sources[g][h]);
            mc.CumulerNiveau(CMonteCarloInverse::HISTOIRE, &c, poids[g][h], 0);
            EXPECT_EQ(r.energieHistoirePrimaires, sources[g][h] * poids[g][h]);
            // Adds the history's dose and its square to the sums used for the statistics; it has
            // to run once per history, before the next one overwrites the energy.
            ASSERT_TRUE(mc.CalculerDoses(CMonteCarloInverse::HISTOIRE, &c));
            mc.CumulerNiveau(CMonteCarloInverse::GROUPE_COURANT, &c, 0, 0);
            total += sources[g][h] * poids[g][h];
        }
        // The group level takes over the running sum, then GROUPES adds that group to the total
        // over groups.
        mc.CumulerNiveau(CMonteCarloInverse::GROUPE, &c, 0, 0);
        mc.CalculerDoses(CMonteCarloInverse::GROUPE, &c);
        mc.CumulerNiveau(CMonteCarloInverse::GROUPES, &c, 0, 0);
    }
    // Only the last group remains at this level: 7, not the 20 of both groups.
    EXPECT_EQ(r.energieGroupePrimaires, 1 * 2 + 5 * 1);
    EXPECT_DOUBLE_EQ(r.doseGroupePrimaires, r.DoseRad(7));
    // Passes the sum over the groups on to the calculation and to the run total, which agree here
    // because the run has one calculation.
    mc.CumulerNiveau(CMonteCarloInverse::CALCUL, &c, 0, 0);
    EXPECT_DOUBLE_EQ(r.energieCalculPrimaires, total);
    EXPECT_DOUBLE_EQ(r.energieTotaleRun, total);
    ASSERT_TRUE(mc.CalculerDoses(CMonteCarloInverse::CALCUL, &c));
    EXPECT_DOUBLE_EQ(r.doseCalculPrimaires, r.DoseRad(total));
    EXPECT_DOUBLE_EQ(r.doseTotaleRun, r.doseCalculPrimaires);
    // S1 and S2 of the history doses.
    double s1 = 0, s2 = 0;
    // The expected sums are taken per history: with energies 1, 12, 2 and 5 the squares add up to
    // 174 units, whereas squaring group totals of 13 and 7 would give 218.
    for (int g = 0; g < 2; ++g)
        for (int h = 0; h < 2; ++h) {
            const double d = r.DoseRad(sources[g][h] * poids[g][h]);
            s1 += d;
            s2 += d * d;
        }
    EXPECT_DOUBLE_EQ(r.sommeDoses, s1);
    EXPECT_DOUBLE_EQ(r.sommeCarres, s2);
    // Each reset clears its own level only.
    struct Cas {
        int niveau;
        double* champ;
        double* garde;  // a tally of another level, kept
    };
    // Each row watches a tally that its reset must clear and a neighbouring one that it must leave
    // alone, since clearing too much would lose sums still in use.
    for (const Cas& k :
         {Cas{CMonteCarloInverse::CALCUL, &r.energieCalculPrimaires, &r.energieSpectrePrimaires},
          Cas{CMonteCarloInverse::GROUPES, &r.energieSpectrePrimaires, &r.energieGroupePrimaires},
          Cas{CMonteCarloInverse::GROUPE, &r.energieGroupePrimaires, &r.energieSommePrimaires},
          Cas{CMonteCarloInverse::GROUPE_COURANT, &r.energieSommePrimaires,
              &r.energieHistoirePrimaires},
          Cas{CMonteCarloInverse::HISTOIRE, &r.energieHistoirePrimaires, &r.energieEtapePrimaires},
          Cas{CMonteCarloInverse::DEBUT_HISTOIRE, &r.energieEtapePrimaires, &r.energieTotaleRun}}) {
        *k.champ = 9;
        *k.garde = 8;
        mc.RemiseAZeroNiveau(k.niveau, &c);
        EXPECT_EQ(*k.champ, 0) << k.niveau;
        EXPECT_EQ(*k.garde, 8) << k.niveau;
    }
    // The widest reset: all the energy tallies listed below go back to zero, the run total
    // included.
    mc.RemiseAZeroNiveau(CMonteCarloInverse::RUN, nullptr);
    for (double v : {r.energieCalculPrimaires, r.energieTotaleRun, r.energieSpectrePrimaires,
                     r.energieGroupePrimaires, r.energieSommePrimaires, r.energieHistoirePrimaires,
                     r.energieEtapePrimaires})
        EXPECT_EQ(v, 0);
    // A null calculation is accepted by the RUN reset but refused when doses are asked for.
    EXPECT_FALSE(mc.CalculerDoses(CMonteCarloInverse::CALCUL, nullptr));
}

TEST(MoteurAdjoint, StepServices) {
    CMonteCarloInverse mc;
    CMobile m;
    m.position = CDPoint(1, 2, 3);
    m.energieCinetique = 2.0;
    struct Deplacement {
        CDPoint p;
        bool deplace;
    };
    // Displacements up to a small tolerance count as none: 5e-10 is ignored and 2e-9 is seen, so
    // rounding does not pass for a move.
    for (const Deplacement& d :
         {Deplacement{CDPoint(1, 2, 3), false}, Deplacement{CDPoint(1, 2, 3 + 5e-10), false},
          Deplacement{CDPoint(1, 2, 3 + 2e-9), true}, Deplacement{CDPoint(4, 2, 3), true}})
        EXPECT_EQ(CMonteCarloInverse::EstDeplace(m, d.p), d.deplace);
    struct Energie {
        double e, attendue;
        bool change;
    };
    // The energy is passed by reference. A difference of 5e-10 is reported as no change, with the
    // value left as given, and 5e9 comes back limited to 1e9.
    for (const Energie& e : {Energie{2.0, 2.0, false}, Energie{2.0 + 5e-10, 2.0 + 5e-10, false},
                             Energie{2.5, 2.5, true}, Energie{5e9, 1e9, true}}) {
        double E = e.e;
        EXPECT_EQ(CMonteCarloInverse::MettreAJourEnergie(m, E), e.change) << e.e;
        EXPECT_EQ(E, e.attendue) << e.e;
    }
    // No step proposal outside matter.
    m.particule = &Particules().electron;
    // 0 is the world and -1 no material at all. In both cases the proposal is refused and the
    // caller's step must keep its value.
    for (int indice : {0, -1}) {
        m.indiceMateriau = indice;
        double pas = 3;
        EXPECT_FALSE(mc.ProposerPas(m, 0, pas));
        EXPECT_EQ(pas, 3);
    }
    // Material tracking: a new material restarts the count, the same one adds to it.
    CMateriau a, b;
    // Blank materials are enough here, as they are told apart by address.
    CCouple s;
    s.materiau = &a;
    // The first call has no earlier material to match, so it counts as a change and starts the
    // count at 1; the two repeats bring it to 3.
    mc.SuivreMateriau(s);
    EXPECT_TRUE(mc.materiauChange);
    EXPECT_EQ(mc.nombrePasMateriau, 1);
    mc.SuivreMateriau(s);
    mc.SuivreMateriau(s);
    EXPECT_FALSE(mc.materiauChange);
    EXPECT_EQ(mc.nombrePasMateriau, 3);
    // The counters of the physics processes follow those of the engine: first step false at count
    // 3, then true again at 1 once the material is b.
    EXPECT_FALSE(mc.physique.premierPasDansVolume);
    EXPECT_EQ(mc.physique.nombrePasVolume, 3);
    s.materiau = &b;
    mc.SuivreMateriau(s);
    EXPECT_TRUE(mc.physique.premierPasDansVolume);
    EXPECT_EQ(mc.physique.nombrePasVolume, 1);
}

// Gives links, settings, tables and weight values other than their defaults, then checks that the
// reset undoes them while the engine still has an observer.
TEST(MoteurAdjoint, ResetDropsLinksAndKeepsAnObserver) {
    Contexte c;
    CComposant racine(CComposant::Structure, 0, "S");
    CCalculPrevu calcul;
    std::atomic<unsigned char> arret{0};
    CMonteCarloInverse mc;
    mc.liens.contexte = &c.contexte;
    mc.liens.racine = &racine;
    mc.calculs.push_back(&calcul);
    mc.calculCourant = &calcul;
    mc.arret = &arret;
    mc.poids = 7;
    mc.reglagesPas.nombreMaxPas = 3;
    mc.ConstruireTableElectrons();
    // Used only before the reset. Afterwards the observer is asked for again, since the test does
    // not require it to be the same object.
    CMCAEvenements* avant = mc.GetObservateur();
    ASSERT_NE(avant, nullptr);
    EXPECT_EQ(avant->moteur, &mc);
    mc.Reinitialiser();
    EXPECT_EQ(mc.liens.contexte, nullptr);
    EXPECT_EQ(mc.liens.racine, nullptr);
    EXPECT_TRUE(mc.calculs.empty());
    EXPECT_EQ(mc.calculCourant, nullptr);
    EXPECT_EQ(mc.arret, nullptr);
    EXPECT_EQ(mc.poids, 1.0);
    EXPECT_EQ(mc.reglagesPas.nombreMaxPas, 10000);
    EXPECT_EQ(mc.reglagesPas.nombreMaxPetitsPas, 10);
    EXPECT_EQ(mc.reglagesPas.longueurPetitPas, 1e-9);
    // The table had been filled above; an empty one shows that a reset engine has to build it
    // again.
    EXPECT_EQ(mc.tableDoseElectrons.GetDimension(), 0);
    ASSERT_NE(mc.GetObservateur(), nullptr);
    EXPECT_EQ(mc.GetObservateur()->moteur, &mc);
    // What the links pointed at is untouched.
    EXPECT_EQ(racine.nom, "S");
    EXPECT_EQ(c.contexte.listeMateriaux, &c.materiaux);
    // An observer handed in is bound to the engine.
    auto* o = new CMCAEvenements;
    mc.SetObservateur(o);
    EXPECT_EQ(mc.GetObservateur(), o);
    EXPECT_EQ(o->moteur, &mc);
}

TEST(MoteurAdjoint, WorldSphereOfTheModel) {
    Modele m;
    m.Sphere(10, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    ASSERT_TRUE(m.Finir());
    CMonteCarloInverse mc;
    // Without a linked model there are no boxes to enclose, so the call fails.
    EXPECT_FALSE(mc.CalculerSphereMonde());
    mc.liens.racine = m.racine.get();
    ASSERT_TRUE(mc.CalculerSphereMonde());
    const CDPoint a = m.racine->boiteMin, b = m.racine->boiteMax;
    // The radius is half the diagonal of the root's bounding box. A ball of radius 10 has a box of
    // side 20, giving 10 x sqrt(3), about 17.32: the sphere encloses the corners of the box, not
    // just the ball.
    EXPECT_NEAR(mc.rayonMonde,
                0.5 * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                                (b.z - a.z) * (b.z - a.z)),
                1e-12);
    EXPECT_GT(mc.rayonMonde, 10);
    EXPECT_NEAR(mc.centreMonde.x, 0.5 * (a.x + b.x), 1e-12);
    // The ray shooter needs the materials and the model.
    EXPECT_FALSE(mc.PreparerTireRayon());
    Contexte c;
    mc.liens.contexte = &c.contexte;
    EXPECT_TRUE(mc.PreparerTireRayon());
    EXPECT_EQ(mc.tireRayon.racine, m.racine.get());
}

}  // namespace

namespace {
TEST(MoteurAdjoint, PreparationOfTheMaster) {
    Modele m;
    m.Sphere(10, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    CComposant* petite = m.Sphere(1, CDPoint(30, 0, 0), ALUMINIUM, "petite");
    ASSERT_TRUE(m.Finir());
    CContexteMateriaux contexte(&Particules(), &TableRemplie(), nullptr);
    contexte.listeMateriaux = &m.materiaux;
    contexte.Preparer();
    CMonteCarloInverse mc;
    mc.liens.contexte = &contexte;
    EXPECT_FALSE(mc.PreparerTablesAdjointes());  // no model yet
    mc.liens.racine = m.racine.get();
    // The world sphere is computed before the tables are prepared, because the direct part set up
    // there works over the same model and sphere.
    ASSERT_TRUE(mc.CalculerSphereMonde());
    ASSERT_TRUE(mc.PreparerTablesAdjointes());
    // Only the materials of the model get adjoint tables.
    EXPECT_TRUE(m.materiaux.GetMateriau(ALUMINIUM)->tablesTransport);
    EXPECT_FALSE(m.materiaux.GetMateriau(PLOMB)->tablesTransport);
    EXPECT_FALSE(m.materiaux.GetMateriau(GAZ)->tablesTransport);
    // The lower energies still have one entry per listed material, used or not, so that material
    // numbers remain valid indices.
    EXPECT_EQ(mc.seuilsElectron.Dimension(), 4);
    // The direct part runs over this engine's model and world sphere.
    EXPECT_EQ(mc.partieDirecte.liens.racine, m.racine.get());
    EXPECT_EQ(mc.partieDirecte.liens.listeMateriaux, &m.materiaux);
    // The direct part's world sphere is its own: its model is then the sensitive volume alone,
    // whose sphere must not replace the model's.
    const double rayon = mc.rayonMonde;
    const CDPoint centre = mc.centreMonde;
    // Narrows the direct part to the small ball of radius 1, whose box of side 2 has a half
    // diagonal of sqrt(3). Had the two engines shared one sphere, the main radius would have
    // shrunk with it.
    mc.partieDirecte.liens.racine = petite;
    ASSERT_TRUE(mc.partieDirecte.CalculerSphereMonde());
    EXPECT_NEAR(*mc.partieDirecte.rayonMonde, std::sqrt(3.0), 1e-6);
    EXPECT_EQ(mc.rayonMonde, rayon);
    EXPECT_EQ(mc.centreMonde.x, centre.x);
    // The inner calculation is configured by the preparation itself: a dose table over one
    // primary, with a name.
    EXPECT_EQ(mc.calculDirect.type, CCalculPrevu::DOSES_TABLE);
    EXPECT_EQ(mc.calculDirect.nombrePrimaires, 1);
    EXPECT_FALSE(mc.calculDirect.nom.empty());
    EXPECT_EQ(mc.tableDoseElectrons.GetDimension(), 121);
    EXPECT_EQ(mc.tableDosePhotons.Dimension(), 62);
}
}  // namespace

namespace {
// Each row sets one condition that should end a history, or a near miss that should not, and
// checks the verdict, the end code and whether an interaction is still to be done.
TEST(MoteurAdjoint, EndOfStepTests) {
    CListeMateriaux l = ListeMateriaux();
    // A copy, so that raising the density leaves the listed lead as it was.
    CMateriau dense = *l.GetMateriau(PLOMB);
    dense.densite = 60;
    CCalculPrevu c;
    CDataSet& brute = c.spectre.GetTableBrute();
    brute.InsererValeurs(0.1, 1.0);
    // A spectrum reaching 2000 MeV, above the 1000 MeV at which the energy limit is capped. The
    // second spectrum stops at 5 MeV, where the limit is 1.001 x 5 = 5.005 MeV and 5.006 is just
    // past it.
    brute.InsererValeurs(2000, 1.0);
    c.spectre.Initialisation(0);
    CCalculPrevu c5;
    c5.spectre.GetTableBrute().InsererValeurs(0.1, 1.0);
    c5.spectre.GetTableBrute().InsererValeurs(5.0, 1.0);
    c5.spectre.Initialisation(0);
    struct Cas {
        const char* nom;
        CParticule* p;
        CMateriau* materiau;
        int processus;
        double E;
        double longueur;  // of the step
        bool rienDevant;  // the far point is the step's end
        bool interaction;
        int64_t pas;
        double poids;
        CCalculPrevu* calcul;
        // Tiny steps already made in a row before this one.
        int petitsPasAvant;
        int code;  // expected (0: none)
        bool fin;
        // An end that absorbs the particle also withdraws the pending interaction; code 505 keeps
        // it, so that it can be carried out.
        bool interactionApres;
    };
    CParticule* e = &Particules().electron;
    CParticule* g = &Particules().photon;
    CMateriau* al = l.GetMateriau(ALUMINIUM);
    // The limits are tested on their edges. Ten tiny steps are tolerated and the eleventh gives
    // 504; step 10000 already gives 506; 1000 MeV exactly gives 502 and 999 goes on. A weight of
    // 2e12 against a start of 1 passes the 1e12 ratio and gives 512, while 1e-16 gives 508.
    const Cas cas[] = {
        {"ordinary step", e, al, 310, 1.0, 0.1, false, false, 5, 1.0, &c, 0, 0, false, false},
        {"leaves the model", e, al, 300, 1.0, 0.1, true, false, 5, 1.0, &c, 0, 503, true, false},
        {"dense absorber", e, &dense, 300, 1.0, 0.1, false, true, 5, 1.0, &c, 0, 508, true, false},
        {"eleventh tiny step", e, al, 300, 1.0, 1e-10, false, false, 5, 1.0, &c, 10, 504, true,
         false},
        {"tenth tiny step", e, al, 300, 1.0, 1e-10, false, false, 5, 1.0, &c, 9, 0, false, false},
        {"step count", e, al, 300, 1.0, 0.1, false, false, 10000, 1.0, &c, 0, 506, true, false},
        {"energy limit of a 2000 MeV spectrum: 1000 MeV", e, al, 300, 1000.0, 0.1, false, false, 5,
         1.0, &c, 0, 502, true, false},
        {"below 1000 MeV", e, al, 300, 999.0, 0.1, false, false, 5, 1.0, &c, 0, 0, false, false},
        {"energy limit 1.001 x 5 MeV", e, al, 300, 5.006, 0.1, false, false, 5, 1.0, &c5, 0, 502,
         true, false},
        {"interaction", e, al, 311, 1.0, 0.1, false, true, 5, 1.0, &c, 0, 505, true, true},
        {"electron with a photon process", e, al, 330, 1.0, 0.1, false, true, 5, 1.0, &c, 0, 508,
         true, false},
        {"photo-electric photon", g, al, 331, 1.0, 0.1, false, true, 5, 1.0, &c, 0, 508, true,
         false},
        {"pair-producing photon", g, al, 332, 1.0, 0.1, false, false, 5, 1.0, &c, 0, 508, true,
         false},
        {"Compton photon", g, al, 330, 1.0, 0.1, false, true, 5, 1.0, &c, 0, 505, true, true},
        {"weight too small", e, al, 300, 1.0, 0.1, false, true, 5, 1e-16, &c, 0, 508, true, false},
        {"weight past 1e12 times its start", e, al, 310, 1.0, 0.1, false, true, 5, 2e12, &c, 0, 512,
         true, false},
    };
    for (const Cas& k : cas) {
        // A fresh engine for each row, so that no state left by one case can decide the next.
        CMonteCarloInverse mc;
        mc.calculCourant = k.calcul;
        mc.poids = k.poids;
        mc.poidsDepart = 1.0;
        CMobile m;
        m.particule = k.p;
        m.materiau = k.materiau;
        m.processus = k.processus;
        m.energieCinetique = k.E;
        CCouple s;
        s.p1 = CDPoint(0, 0, 0);
        s.p2 = CDPoint(0, 0, k.longueur);
        s.longueur = k.longueur;
        // A far point equal to the end of the step means that nothing lies ahead, hence the exit
        // from the model. Otherwise it is put at 50, well past a step of 0.1.
        const CDPoint loin = k.rienDevant ? s.p2 : CDPoint(0, 0, 50);
        // These three are passed by reference and may be changed by the test, so each row works on
        // its own copies.
        bool interaction = k.interaction;
        int code = 0, petits = k.petitsPasAvant;
        EXPECT_EQ(mc.TesterFinHistoire(m, s, loin, interaction, k.pas, code, petits), k.fin)
            << k.nom;
        EXPECT_EQ(code, k.code) << k.nom;
        EXPECT_EQ(interaction, k.interactionApres) << k.nom;
    }
    // The run dialog's stop byte ends the history at the step.
    CMonteCarloInverse mc;
    mc.calculCourant = &c;
    std::atomic<unsigned char> arret{1};
    mc.arret = &arret;
    CMobile m;
    m.particule = e;
    m.materiau = al;
    m.processus = 300;
    m.energieCinetique = 1;
    CCouple s;
    s.p2 = CDPoint(0, 0, 1);
    s.longueur = 1;
    bool interaction = false;
    int code = 0, petits = 0;
    // A stop returns true with code 0. The code alone therefore cannot tell a stopped history from
    // an ordinary step, and the return value has to be read as well.
    EXPECT_TRUE(mc.TesterFinHistoire(m, s, CDPoint(0, 0, 9), interaction, 1, code, petits));
    EXPECT_EQ(code, 0);
}

TEST(MoteurAdjoint, WeightsAtStartAndExit) {
    CCalculPrevu c;
    c.nombrePrimaires = 0;  // 10 histories per group
    CTraitementResultats& r = c.volumeSensible.resultats;
    // The histograms must have their groups before any weighting, which looks up the start group
    // and scores the exits in them.
    r.hEntree.InitialisationGroupesLog(0.1, 10, 4);
    r.hSortieMonde.InitialisationGroupesLog(0.1, 10, 4);
    r.hAdjoint19.InitialisationGroupesLog(0.1, 10, 4);
    r.hAngles.InitialisationGroupesLin(0, 1, 4);
    // External electron flux 2 per cm2 s MeV from 0.5 to 5 MeV.
    c.source.spectre.SetParticule(11);
    c.source.spectre.GetTableBrute().InsererValeurs(0.5, 2.0);
    c.source.spectre.GetTableBrute().InsererValeurs(5.0, 2.0);
    c.source.spectre.Initialisation(0);
    CMonteCarloInverse mc;
    mc.facteurLots = 0.5;
    mc.rayonMonde = 100;
    CMobile m;
    m.particule = &Particules().electron;
    m.energieCinetique = m.energieInitiale = 1.0;
    ASSERT_TRUE(mc.Ponderer(CMonteCarloInverse::DEBUT_HISTOIRE, &c, m, 0));
    const int g = r.hEntree.GetGroupe(1.0);
    ASSERT_GE(g, 0);
    // Group width divided by the 10 histories of the group, times the batch factor 0.5; a group 2
    // MeV wide would give 0.1. The same value is kept as the starting weight, the reference for
    // later weight growth.
    const double w0 = r.hEntree.GetLargeurGroupe(g) / 10 * 0.5;
    EXPECT_DOUBLE_EQ(mc.poids, w0);
    EXPECT_DOUBLE_EQ(mc.poidsDepart, w0);
    struct Cas {
        const char* nom;
        CParticule* p;
        double E;
        int code;
        double facteur;  // of the weight
    };
    // The weight is multiplied by the external flux at the exit energy. The lower bound of 0.5 MeV
    // belongs to the spectrum; beyond either end, for another particle or for an end other than
    // 503, the factor is zero.
    const Cas cas[] = {
        {"leaves the model inside the spectrum", &Particules().electron, 2.0, 503, 2.0},
        {"at the lower bound", &Particules().electron, 0.5, 503, 2.0},
        {"below the spectrum", &Particules().electron, 0.3, 503, 0.0},
        {"above the spectrum", &Particules().electron, 6.0, 503, 0.0},
        {"as a photon in an electron calculation", &Particules().photon, 2.0, 503, 0.0},
        {"stopped inside", &Particules().electron, 2.0, 512, 0.0},
    };
    for (const Cas& k : cas) {
        // Set again for each row because the call multiplies it in place; otherwise the first zero
        // would carry over to the rows after it.
        mc.poids = 3.0;
        m.particule = k.p;
        m.energieCinetique = k.E;
        m.position = CDPoint(0, 0, 50);
        m.direction = Vecteur(0, 0, 1);
        m.directionInitiale = Vecteur(0, 0, 1);
        m.directionSource = Vecteur(0, 0, 1);
        ASSERT_TRUE(mc.Ponderer(CMonteCarloInverse::HISTOIRE, &c, m, k.code)) << k.nom;
        EXPECT_NEAR(mc.poids, 3.0 * k.facteur, 1e-12) << k.nom;
    }
    // Two exits scored: counted by exit energy and by start energy.
    EXPECT_DOUBLE_EQ(r.hSortieMonde.Somme(), 2);
    EXPECT_DOUBLE_EQ(r.hAdjoint19.Somme(), 2);
    EXPECT_FALSE(mc.Ponderer(CMonteCarloInverse::HISTOIRE, nullptr, m, 503));
}
}  // namespace

namespace {
TEST(MoteurAdjoint, StartOfAnAdjointParticle) {
    Modele modele;
    CComposant* boule = modele.Sphere(5, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    ASSERT_TRUE(modele.Finir());
    CContexteMateriaux contexte(&Particules(), &TableRemplie(), nullptr);
    contexte.listeMateriaux = &modele.materiaux;
    contexte.Preparer();
    CMonteCarloInverse mc;
    mc.liens.contexte = &contexte;
    mc.liens.racine = modele.racine.get();
    struct Cas {
        CParticule* p;
        // Expected generation of the start: 1 for an electron, 2 for a photon.
        int generation;
    };
    for (const Cas& k : {Cas{&Particules().electron, 1}, Cas{&Particules().photon, 2}}) {
        CCalculPrevu c;
        c.particule = k.p;
        c.codeParticule = k.p->GetCodePDG();
        CVolumeSensible& v = c.volumeSensible;
        v.racine = modele.racine.get();
        v.materiaux = &modele.materiaux;
        // Ties the sensitive volume to the ball, from whose surface the adjoint particles start.
        ASSERT_TRUE(v.DefinirDepuisComposant(boule, 0));
        v.resultats.hEntree.InitialisationGroupesLog(0.1, 10, 4);
        c.source.DefinirSourceSurfaciqueAdjointe(boule, nullptr, CSpectreEnergie());
        const int n = 200;
        for (int i = 0; i < n; ++i) {
            CMobile m;
            // The last argument is the energy group of the entry histogram: the energy must fall
            // between the bounds of group 2.
            ASSERT_TRUE(mc.GenererPrimaireAdjoint(m, c, 2));
            EXPECT_EQ(m.particule, k.p);
            EXPECT_EQ(m.materiau, modele.materiaux.GetMateriau(ALUMINIUM));
            EXPECT_EQ(m.indiceMateriau, ALUMINIUM);
            EXPECT_NEAR(std::sqrt(m.position.x * m.position.x + m.position.y * m.position.y +
                                  m.position.z * m.position.z),
                        5, 1e-6);
            // Leaving the volume: along the outward normal.
            EXPECT_GT(m.direction.x * m.directionSource.x + m.direction.y * m.directionSource.y +
                          m.direction.z * m.directionSource.z,
                      0);
            EXPECT_GE(m.energieCinetique, v.resultats.hEntree.GetXMin(2));
            EXPECT_LE(m.energieCinetique, v.resultats.hEntree.GetXMax(2));
            EXPECT_EQ(m.energieInitiale, m.energieCinetique);
            EXPECT_EQ(m.generation, k.generation);
            EXPECT_EQ(m.processus, 301);
        }
        // Each successful start counts as one hit. Attempts may be more numerous, so they only
        // have a lower bound.
        EXPECT_EQ(c.touchesAdjointes, n);
        EXPECT_GE(c.tentativesAdjointes, n);
        // The 200 starts are also scored in their energy group, one count each.
        EXPECT_DOUBLE_EQ(v.resultats.hEntree.GetData(2), n);
    }
    // A point detector starts at its centre, in the world.
    CCalculPrevu p;
    p.particule = &Particules().electron;
    // Set with a centre and no element, this makes the volume a point detector. No surface is
    // sampled, so the attempt counter stays at zero.
    p.volumeSensible.proprietaireNoeud = true;
    p.volumeSensible.centre = CDPoint(1, 2, 3);
    CMobile m;
    ASSERT_TRUE(mc.GenererPrimaireAdjoint(m, p, 1));
    EXPECT_EQ(m.position.x, 1);
    EXPECT_EQ(m.position.z, 3);
    EXPECT_EQ(m.indiceMateriau, MONDE);
    EXPECT_EQ(p.tentativesAdjointes, 0);
    // A material that is not in the list: the history is skipped, the attempt counted.
    CComposant* autre = modele.Sphere(2, CDPoint(20, 0, 0), ALUMINIUM, "autre");
    // The material belongs to the solid, which is the element's first child; 99 is outside the
    // listed numbers 0 to 3.
    autre->GetEnfant(0)->materiau = 99;
    CCalculPrevu x;
    x.particule = &Particules().electron;
    x.volumeSensible.noeud = autre;
    CMobile q;
    // A particle is put in beforehand to show that a failed start clears it, and the caller cannot
    // go on with an old one.
    q.particule = &Particules().photon;
    EXPECT_FALSE(mc.GenererPrimaireAdjoint(q, x, 1));
    EXPECT_EQ(q.particule, nullptr);
    EXPECT_EQ(q.materiau, nullptr);
    EXPECT_EQ(x.tentativesAdjointes, 1);
    EXPECT_EQ(x.touchesAdjointes, 0);
}
}  // namespace

namespace {

// The scattered-projectile sampler of the adjoint ionisation: an adjoint electron of energy E
// was an electron of E + T that lost T > the cut to a delta ray. Its mean T equals the mean of
// the forward differential cross section over [cut, E], integrated here on a fine grid; the
// transfers below the cut belong to the continuous gain.
TEST(MoteurAdjoint, IonisationGainAboveTheCutFollowsTheForwardCrossSection) {
    Contexte c;
    // No model marks the materials in use here, so they are all marked by hand before the tables
    // are built.
    for (auto& m : c.materiaux.materiaux) m.tablesTransport = true;
    CMonteCarloInverse mc;
    CCalculPrevu calcul;
    Preparer(mc, c, calcul);
    calcul.spectre.GetTableBrute().InsererValeurs(0.1, 1.0);
    calcul.spectre.GetTableBrute().InsererValeurs(5.0, 0.1);
    calcul.spectre.Initialisation(0);
    ASSERT_TRUE(mc.ConstruireTablesPhysiques(calcul, true, false)) << mc.GetErreurTables();
    auto& e = static_cast<CProcessusPhysiquesAdjoints&>(*mc.physique.adjoints).electrons;
    const double Tc = mc.seuilsElectron.GetValeur(ALUMINIUM);
    ASSERT_GT(Tc, 0.001);
    CMateriau* al = c.materiaux.GetMateriau(ALUMINIUM);
    // All three energies lie below the 5 MeV reached by the tables, and above the aluminium cut,
    // from which the integration starts.
    for (double E : {0.1, 0.3, 1.0}) {
        double section = 0, moment = 0;
        const int n = 2000;
        for (int k = 0; k < n; ++k) {
            // Midpoints of n equal logarithmic intervals from the cut to E, with dT = T
            // ln(E/Tc)/n. For E/Tc = 10 each interval is about 0.115 % of T wide, which resolves
            // the steep rise towards small transfers. T stops at E because the delta ray is by
            // convention the slower electron: T <= (E + T)/2 means T <= E.
            const double T = Tc * std::pow(E / Tc, (k + 0.5) / n), dT = T * std::log(E / Tc) / n;
            // Evaluated at E + T, the energy before the collision, which changes with T; using E
            // would describe the forward loss and not the adjoint gain.
            const double d = e.ionisation.modele.SectionEfficaceDifferentielle(
                &Particules().electron, al, E + T, T, 1e9);
            section += d * dT;
            moment += d * dT * T;
        }
        ASSERT_GT(section, 0);
        const double attendu = moment / section;
        // The same seed for each energy makes the sample, and so the verdict, repeatable.
        InitialiserGenerateurThread(12345);
        const int N = 4000;
        double somme = 0, carres = 0, minimum = 1e30;
        for (int k = 0; k < N; ++k) {
            // The sampler returns the energy before the collision, E + T, so the transfer is what
            // remains after removing E.
            const double T = e.TirerEnergieIonisation(E, ALUMINIUM) - E;
            somme += T;
            carres += T * T;
            minimum = std::min(minimum, T);
        }
        // The standard error of the mean. Rounding could make the variance slightly negative,
        // hence the floor at zero before the root.
        const double moyenne = somme / N,
                     ecart = std::sqrt(std::max(0.0, carres / N - moyenne * moyenne) / N);
        // Four standard errors for the sampling noise plus 2 % for the interpolation of the tables
        // and the grid.
        EXPECT_NEAR(moyenne, attendu, 4 * ecart + 0.02 * attendu) << E << " MeV";
        // No transfer may fall below the cut, save for a 1 % tolerance: smaller ones are already
        // in the continuous gain and would be counted twice.
        EXPECT_GE(minimum, 0.99 * Tc) << E << " MeV";
    }
}

}  // namespace
