// The physics list: forward table building by the run's particle, dispatch of every call by the
// particle's PDG code, the hook of the adjoint sets, and the straight transport of a step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/CDVecteur.h"
#include "mc_physics/processes/CProcessusPhysiques.h"
#include "mc_physics/tests/MilieuxCharges.h"

namespace {

// The list is given bare pointers, so the particle table, materials and cuts must outlive it. All
// four cuts point to one set. methode and adjoints stay as the caller left them, so a test can
// call this again to restore a pointer it has nulled.
void Preparer(CProcessusPhysiques& l, CParticule* p) {
    l.particule = p;
    l.tableParticules = &Particules();
    l.listeElements = nullptr;
    l.listeMateriaux = &M().liste;
    l.coupuresElectron = l.coupuresPhoton = l.coupuresPositron = l.coupuresProton = &M().coupures;
    l.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
}

// A list built for a proton run: every forward set has its tables.
CProcessusPhysiques& ListeProton() {
    // A function static: the tables are built on the first call and shared by the tests of this
    // process that use the list. Interaction lengths carry over between them, so those tests reset
    // the lengths before proposing a step.
    static CProcessusPhysiques l;
    // The comma operator runs Preparer before ConstruireTables and keeps the latter's result, so a
    // failed build is reported in each test that asks for the list.
    static const bool ok = (Preparer(l, &Particules().proton), l.ConstruireTables());
    EXPECT_TRUE(ok) << l.GetErreur();
    return l;
}

// indiceMateriau matches materiaux[2], so pointer and index name the same material. The 300 in
// processus is a start value that shows whether a proposal wrote there. The boundary at 1e30 is
// too far to limit a step.
CMobile Mobile(CParticule* p, double T) {
    CMobile m = MobileTest(p, &M().liste.materiaux[2], T);
    m.indiceMateriau = 2;
    m.processus = 300;
    m.distanceFrontiere = 1e30;
    return m;
}

// Records what the list asks of the adjoint sets.
class AdjointsEnregistres : public VProcessusPhysiquesAdjoints {
public:
    // Also holds -3 per multiple scattering displacement and 1000 plus the code per reset, so 1011
    // is a reset for code 11 and cannot be taken for a proposal.
    std::vector<int> appels;  // PDG codes of the proposals, then -1 per gain, -2 per interaction
    double Emin = 0, Emax = 0;
    bool electrons = false, photons = false;
    int constructions = 0;

    bool ConstruireTables(const Contexte& c, double bas, double haut, bool e, bool p) override {
        ++constructions;
        Emin = bas, Emax = haut, electrons = e, photons = p;
        return c.listeMateriaux != nullptr;
    }
    void ReinitialiserLongueursInteraction(int code) override { appels.push_back(1000 + code); }
    void ReinitialiserToutesLongueursInteraction() override { appels.push_back(1000); }
    bool ProposerPas(CMobile& m, double, double& pas, bool, int&) override {
        appels.push_back(m.particule->GetCodePDG());
        pas = 0.5;
        return true;
    }
    bool GainContinueDEnergie(CMobile&, double, double&, double&) override {
        appels.push_back(-1);
        return true;
    }
    bool DeplacementDiffusionMultiple(VGeometrieDiffusion*, CMobile&, double&, CDPoint&, Vecteur&,
                                      bool&) override {
        appels.push_back(-3);
        return true;
    }
    bool InteractionAdjointe(CMobile&, double&, Vecteur&, CPileSecondaires&, double&) override {
        appels.push_back(-2);
        return true;
    }
};

TEST(ProcessusPhysiques, ElectronRunBuildsNoHadronTables) {
    CProcessusPhysiques l;
    Preparer(l, &Particules().electron);
    ASSERT_TRUE(l.ConstruireTables()) << l.GetErreur();
    EXPECT_TRUE(l.electrons.tablesIonisationConstruites);
    EXPECT_TRUE(l.positrons.tablesIonisationConstruites);
    EXPECT_FALSE(l.hadrons.tablesIonisationConstruites);
    // The photon set answers in aluminium: a 1 MeV photon gets a finite step.
    CMobile g = Mobile(&Particules().photon, 1.0);
    double pas = 1e30;
    l.ReinitialiserLongueursInteraction(22);
    EXPECT_TRUE(l.ProposerPas(g, 0, pas));
    EXPECT_LT(pas, 1e30);
    EXPECT_GE(g.processus, 330);
    EXPECT_LE(g.processus, 332);
}

TEST(ProcessusPhysiques, ProtonRunBuildsTheHadronSet) {
    CProcessusPhysiques& l = ListeProton();
    EXPECT_TRUE(l.hadrons.tablesIonisationConstruites);
    EXPECT_EQ(l.hadrons.codeParticule, 2212);
}

TEST(ProcessusPhysiques, RefusesWithoutMaterialsOrAdjointSets) {
    CProcessusPhysiques l;
    Preparer(l, &Particules().electron);
    l.listeMateriaux = nullptr;
    EXPECT_FALSE(l.ConstruireTables());
    // Puts back the material list nulled above, so that the next refusal is due to the missing
    // adjoint sets.
    Preparer(l, &Particules().electron);
    l.methode = 200;
    l.adjoints.reset();
    EXPECT_FALSE(l.ConstruireTables());  // no adjoint sets hooked in
    l.adjoints = std::make_unique<AdjointsEnregistres>();
    EXPECT_FALSE(l.ConstruireTablesAdjointes(1e-3, 10, false, false));
    // The hook counts a call before it can fail, so 0 shows that the list refused without calling
    // it.
    EXPECT_EQ(static_cast<AdjointsEnregistres&>(*l.adjoints).constructions, 0);
}

TEST(ProcessusPhysiques, ForwardProposalDispatchByCode) {
    CProcessusPhysiques& l = ListeProton();
    // The ion and the muon are copies of the proton and the electron with another code. Mass and
    // charge stay the same, so a different outcome comes from the dispatch on the code.
    CParticule ion = Particules().proton;
    ion.codePDG = 1000020040;
    CParticule muon = Particules().electron;
    muon.codePDG = 13;
    struct Cas {
        CParticule* p;
        double T;
        bool propose;  // the set shortens the engine's limit or names its process
    };
    const Cas cas[] = {{&Particules().electron, 1.0, true},
                       {&Particules().positron, 1.0, true},
                       {&Particules().photon, 1.0, true},
                       {&Particules().proton, 10.0, true},
                       {&ion, 10.0, true},
                       {&Particules().neutron, 1.0, false},
                       {&muon, 1.0, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.p->GetCodePDG());
        CMobile m = Mobile(c.p, c.T);
        // The chord starts along x, so the z of 1 checked below must have been written by
        // ProposerPas.
        m.directionCorde = Vecteur(1, 0, 0);
        l.ReinitialiserLongueursInteraction(c.p->GetCodePDG());
        double pas = 1e30;
        EXPECT_TRUE(l.ProposerPas(m, 0, pas));
        if (c.propose) {
            EXPECT_LT(pas, 1e30);
            EXPECT_NE(m.processus, 0);
        } else {
            EXPECT_EQ(pas, 1e30);
            EXPECT_EQ(m.processus, 300);
            double E = m.energieCinetique;
            Vecteur d = m.direction;
            CPileSecondaires pile;
            EXPECT_FALSE(l.Interagir(m, E, d, pile));
            // Starts at 1 so that the 0 expected below proves that the call wrote it.
            double depot = 1;
            double s = 0.1;
            EXPECT_TRUE(l.PerteContinueDEnergie(nullptr, m, s, depot));
            EXPECT_EQ(depot, 0);
        }
        // Particles without a lateral displacement move along their direction.
        if (std::abs(c.p->GetCodePDG()) != 11) {
            EXPECT_EQ(m.directionCorde.z, 1.0);
        }
    }
}

TEST(ProcessusPhysiques, HadronResetForEveryCodeOfTheHadronSet) {
    // Alphas and generic ions go to the hadron set like protons: a new track of any of them
    // starts with fresh interaction lengths; a neutron is not dispatched there.
    CProcessusPhysiques& l = ListeProton();
    struct Cas {
        int code;
        double attendu;
    };
    for (const Cas& c :
         {Cas{2212, -1}, Cas{1000000000, -1}, Cas{1000020040, -1}, Cas{2112, 3}, Cas{13, 3}}) {
        // Set again for each code, since a reset leaves -1 behind: codes of the hadron set must
        // turn 3 into -1, while 2112 and 13 must leave the 3 alone.
        l.hadrons.ionisation.longueursInteractionRestantes = 3;
        l.ReinitialiserLongueursInteraction(c.code);
        EXPECT_EQ(l.hadrons.ionisation.longueursInteractionRestantes, c.attendu) << c.code;
    }
}

TEST(ProcessusPhysiques, ContinuousLossOfChargedParticles) {
    CProcessusPhysiques& l = ListeProton();
    struct Cas {
        CParticule* p;
        double T;
    };
    for (const Cas& c : {Cas{&Particules().electron, 1.0}, Cas{&Particules().positron, 1.0},
                         Cas{&Particules().proton, 10.0}}) {
        SCOPED_TRACE(c.p->GetCodePDG());
        CMobile m = Mobile(c.p, c.T);
        l.ReinitialiserLongueursInteraction(c.p->GetCodePDG());
        double pas = 0.05;
        l.ProposerPas(m, 0, pas);
        // Keeps the proposed step. The loss may shorten pas but not lengthen it, and the true path
        // cannot be shorter than the straight step; the factor with 1e-12 allows for rounding.
        const double g = pas;
        double depot = 0;
        ASSERT_TRUE(l.PerteContinueDEnergie(nullptr, m, pas, depot));
        EXPECT_GT(depot, 0);
        EXPECT_LT(depot, c.T);
        EXPECT_LE(pas, g);
        EXPECT_GE(l.longueurVraie, pas * (1 - 1e-12));
    }
    // Photons lose nothing along a step.
    CMobile g = Mobile(&Particules().photon, 1.0);
    double pas = 1, depot = 1;
    EXPECT_TRUE(l.PerteContinueDEnergie(nullptr, g, pas, depot));
    EXPECT_EQ(depot, 0);
    EXPECT_EQ(pas, 1);
}

TEST(ProcessusPhysiques, TransportFollowsTheChord) {
    CProcessusPhysiques l;
    CMobile m = Mobile(&Particules().electron, 1.0);
    m.position = CDPoint(1, 2, 3);
    m.direction = Vecteur(0, 0, 1);
    m.directionCorde = Vecteur(0.6, 0.8, 0);
    CDPoint fin;
    // The end point is the position plus 5 times the chord: 1 + 5 * 0.6 = 4, 2 + 5 * 0.8 = 6, and
    // z stays 3. Moving along direction instead would end at (1, 2, 8).
    EXPECT_TRUE(l.Transporter(m, 5, fin));
    EXPECT_DOUBLE_EQ(fin.x, 4);
    EXPECT_DOUBLE_EQ(fin.y, 6);
    EXPECT_DOUBLE_EQ(fin.z, 3);
}

TEST(ProcessusPhysiques, AdjointCallsGoToTheHookedSets) {
    CProcessusPhysiques l;
    Preparer(l, &Particules().electron);
    l.methode = 200;
    // reset hands ownership to the list; the raw pointer is kept to read the record and is valid
    // while l keeps this hook.
    auto* a = new AdjointsEnregistres;
    l.adjoints.reset(a);
    ASSERT_TRUE(l.ConstruireTables());
    EXPECT_DOUBLE_EQ(a->Emin, 1e-3);
    EXPECT_DOUBLE_EQ(a->Emax, 1000);
    EXPECT_TRUE(a->electrons && a->photons);
    ASSERT_TRUE(l.ConstruireTablesAdjointes(1e-5, 5, false, true));
    // The request for 1e-5 reaches the hook as 1e-3: the list raises the lower limit to that
    // floor.
    EXPECT_DOUBLE_EQ(a->Emin, 1e-3);
    EXPECT_FALSE(a->electrons);

    for (CParticule* p : {&Particules().electron, &Particules().photon, &Particules().proton}) {
        CMobile m = Mobile(p, 1.0);
        double pas = 1e30, E = 1, w = 1;
        l.ProposerPas(m, 0, pas);
        const bool electron = p->GetCodePDG() == 11;
        EXPECT_EQ(l.GainContinueDEnergie(m, 0.1, E, w), electron);
        CDPoint fin;
        Vecteur d;
        bool change = false;
        EXPECT_EQ(l.DeplacementDiffusionMultiple(nullptr, m, pas, fin, d, change), electron);
        CPileSecondaires pile;
        EXPECT_EQ(l.InteractionAdjointe(m, E, d, pile, w), p->GetCodePDG() != 2212);
        l.ReinitialiserLongueursInteraction(p->GetCodePDG());
    }
    // The electron goes through proposal, gain, displacement, interaction and reset (11, -1, -3,
    // -2, 1011). The photon has no gain or displacement, hence 22, -2, 1022. The proton leaves no
    // entry, as the list passes none of its calls on.
    const std::vector<int> attendu = {11, -1, -3, -2, 1011, 22, -2, 1022};
    EXPECT_EQ(a->appels, attendu);
}

}  // namespace
