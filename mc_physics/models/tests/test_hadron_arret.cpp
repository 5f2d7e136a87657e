/*
 * Checks the electronic stopping of protons and ions, and the knock-on electrons they eject,
 * against reference tables, an independently written fit, scaling laws and conservation of energy
 * and momentum. Tests build a material list, hand it with a particle to a helper that returns an
 * initialised model, then query that model directly. The stopping table and range tests share one
 * function that joins the two models at 2 MeV, so both exercise the same switch. A cut of 1e30
 * lies above any possible energy transfer, which turns the restricted loss into the full
 * electronic one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "mc_physics/models/CModelesHadronArret.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CTableIons.h"

namespace {

// Water with its mean excitation energy forced to 75 eV. The energy and its logarithm are stored
// separately and must be changed together, after CalculerGrandeurs so that the forced values are
// the ones left. The density effect is then recomputed from them.
CMateriau EauTabulee() {
    CMateriau eau = MateriauTest("eau");
    eau.CalculerGrandeurs();
    CParametresIonisationMateriau& p = eau.parametresIonisation;
    p.energieExcitationMoyenne = 75e-6;
    p.logEnergieExcitationMoyenne = std::log(75e-6);
    p.CalculerEffetDensite();
    return eau;
}

// The model keeps the address of the list, so the list must outlive the returned model. A failed
// Initialiser marks the test as failed but still returns the model.
template <class M>
M Modele(CListeMateriaux& liste, const CParticule* p) {
    M m;
    m.tableParticules = &Particules();
    m.listeMateriaux = &liste;
    EXPECT_TRUE(m.Initialiser(p));
    return m;
}

// Electronic stopping (MeV cm2/g) of the model used at T: Bragg up to 2 MeV, Bethe-Bloch above.
double Arret(const CModeleHadronBragg& br, const CModeleHadronBetheEtBloch& bb, const CParticule* p,
             CMateriau* m, double T) {
    const double s = T <= 2.0 ? br.PerteEnergieRestreinte(p, m, T, 1e30)
                              : bb.PerteEnergieRestreinte(p, m, T, 1e30);
    // The loss is in MeV/mm: times 10 gives MeV/cm, and dividing by g/cm3 gives MeV cm2/g. At
    // density 1, 16 MeV/mm becomes 160.
    return s * 10.0 / m->densite;
}

}  // namespace

TEST(HadronArret, ArretElectroniqueDesTablesPubliees) {
    CListeMateriaux liste = ListeTest({"Al", "Cu", "Au"});
    CParticule* p = &Particules().proton;
    auto bb = Modele<CModeleHadronBetheEtBloch>(liste, p);
    auto br = Modele<CModeleHadronBragg>(liste, p);
    CMateriau eau = EauTabulee();
    for (const PointReference& r : LireReferences("pstar_electronique.txt")) {
        // Any name other than "eau" selects aluminium, so a further material in the reference file
        // needs its own case here. Copper and gold serve only the printout below.
        CMateriau* m = r.materiau == "eau" ? &eau : &liste.materiaux[0];
        const double s = Arret(br, bb, p, m, r.energie);
        EXPECT_NEAR(s / r.valeur, 1.0, 0.02) << r.materiau << " " << r.energie << " MeV: " << s;
    }
    // The change of model at 2 MeV, for the record.
    for (CMateriau* m : {&eau, &liste.materiaux[0], &liste.materiaux[1], &liste.materiaux[2]}) {
        // The jump is printed and not asserted: a change in it does not fail the test.
        const double a = br.PerteEnergieRestreinte(p, m, 2.0, 1e30),
                     b = bb.PerteEnergieRestreinte(p, m, 2.0, 1e30);
        std::printf(
            "stopping at 2 MeV in %s: Bragg %.4g, Bethe-Bloch %.4g MeV cm2/g (jump %+.2f %%)\n",
            m->nom.c_str(), a * 10 / m->densite, b * 10 / m->densite, 100.0 * (b - a) / a);
    }
}

// The Bragg model is the ICRU 49 fit: one element evaluated from its printed coefficients.
TEST(HadronArret, BraggEstLAjustementPublie) {
    CListeMateriaux liste = ListeTest({"Al"});
    CParticule* p = &Particules().proton;
    auto br = Modele<CModeleHadronBragg>(liste, p);
    CMateriau* al = &liste.materiaux[0];
    const CConstantes c;
    for (double T : {0.005, 0.01, 0.05, 0.2, 1.0, 2.0}) {
        // The fit takes keV per atomic mass unit. T = 0.005 MeV gives t = 4.96, below 10, so the
        // fit is evaluated at t = 10 and scaled by sqrt(0.496) = 0.70.
        double t = T / (c.masseProtonMeV / c.uniteMasseAtomiqueMeV) * 1000.0, fac = 1.0;
        if (t < 10) {
            fac = std::sqrt(t / 10);
            t = 10;
        }
        const double slow = 4.739 * std::pow(t, 0.45);
        const double shigh = std::log(1 + 164.5 / t + 0.02023 * t) * 2766 / t;
        const double parAtome = fac * slow * shigh / (slow + shigh) * 1e-15;  // eV cm2
        const double attendu =
            parAtome * 1e-6 * al->atomesParVolume[0] * 1e-6 / al->densite;  // MeV cm2/g
        // The model returns MeV/m, hence the factor 1e-2 to reach MeV/cm before dividing by the
        // density.
        EXPECT_NEAR(br.PouvoirArretElectronique(al, T) * 1e-2 / al->densite / attendu, 1.0, 1e-9)
            << T;
    }
    // Below Tlow the value at Tlow is scaled by sqrt(Tp / Tlow); carbon switches at 40 keV/u.
    const double s0 = br.PerteEnergieRestreinte(p, al, 0.001, 1e30);
    // A quarter of the energy must give half the loss, since sqrt(1/4) = 0.5.
    EXPECT_NEAR(br.PerteEnergieRestreinte(p, al, 0.00025, 1e30), 0.5 * s0, 1e-12 * s0);
    CListeMateriaux carbone;
    carbone.tableElements = &TableRemplie();
    carbone.Ajouter(Materiau("C", 2.0, {{6, 1.0}}, 101));
    CMateriau* cm = &carbone.materiaux[0];
    // Multiplying by the proton mass in atomic mass units cancels the model's own division, so the
    // fit sees 40 and then 10 keV/u: again a ratio of 1/4, hence 0.5.
    const double s40 =
        br.PouvoirArretElectronique(cm, 0.04 * c.masseProtonMeV / c.uniteMasseAtomiqueMeV);
    EXPECT_NEAR(br.PouvoirArretElectronique(cm, 0.01 * c.masseProtonMeV / c.uniteMasseAtomiqueMeV),
                0.5 * s40, 1e-9 * s40);
}

// CSDA ranges from the integral of 1/S.
TEST(HadronArret, ParcoursCSDA) {
    CListeMateriaux liste = ListeTest({"Al"});
    CParticule* p = &Particules().proton;
    auto bb = Modele<CModeleHadronBetheEtBloch>(liste, p);
    auto br = Modele<CModeleHadronBragg>(liste, p);
    CMateriau* al = &liste.materiaux[0];
    for (const PointReference& r : LireReferences("pstar_parcours.txt")) {
        const int n = 4000;
        const double a = std::log(1e-4), b = std::log(r.energie), h = (b - a) / n;
        // With S proportional to sqrt(T), the integral of dT/S from 0 to T0 is 2 T0 / S(T0), which
        // is the starting value here.
        double s = 1e-4 / Arret(br, bb, p, al, 1e-4) * 2.0;  // below 0.1 keV: S ~ sqrt(T)
        for (int i = 0; i < n; ++i) {
            const double e = std::exp(a + (i + 0.5) * h);
            // Midpoint rule on a logarithmic grid: dT = T d(ln T) brings in the factor e.
            s += h * e / Arret(br, bb, p, al, e);
        }
        EXPECT_NEAR(s / r.valeur, 1.0, 0.02) << r.energie << " MeV: " << s << " g/cm2";
    }
}

// Ions other than helium scale the proton fit by the charge squared at the same energy per unit
// mass; helium ions take their own fit, whatever the isotope, at the helium-4 energy of the same
// velocity.
TEST(HadronArret, IonsSelonLeProtonEtHeliumSelonSonAjustement) {
    CListeMateriaux liste = ListeTest({"Al", "Au"});
    CTableIons ions;
    ions.tableElements = &TableRemplie();
    ASSERT_TRUE(ions.Remplir());
    // The ion codes hold Z, then A: 1000060120 is Z = 6, A = 12, and 1000020030 is Z = 2, A = 3.
    const CParticule* carbone = ions.GetIon(1000060120);
    const CParticule* he3 = ions.GetIon(1000020030);
    ASSERT_TRUE(carbone && he3);
    CParticule* alpha = &ions.alpha;
    ASSERT_EQ(alpha->GetCodePDG(), CTableIons::CODE_ALPHA);
    CParticule* p = &Particules().proton;
    auto br = Modele<CModeleHadronBragg>(liste, carbone);
    EXPECT_TRUE(CModeleHadronBragg::EstHelium(alpha));
    EXPECT_TRUE(CModeleHadronBragg::EstHelium(he3));
    EXPECT_FALSE(CModeleHadronBragg::EstHelium(carbone));
    EXPECT_FALSE(CModeleHadronBragg::EstHelium(p));
    for (CMateriau& m : liste.materiaux) {
        for (double Tp : {0.05, 0.5, 1.5}) {
            // Equal velocity means kinetic energies in the ratio of the masses: a 0.5 MeV proton
            // matches carbon at about 5.96 MeV. The expected ratio of losses is then 6 squared,
            // 36.
            const double Tc = Tp * carbone->GetMasse() / p->GetMasse();
            EXPECT_NEAR(br.PerteEnergieRestreinte(carbone, &m, Tc, 1e30) /
                            br.PerteEnergieRestreinte(p, &m, Tp, 1e30),
                        36.0, 1e-9);
            const double Ta = Tp * alpha->GetMasse() / p->GetMasse();
            const double sa = br.PerteEnergieRestreinte(alpha, &m, Ta, 1e30);
            // The helium function returns MeV/m and the loss is in MeV/mm, hence the 1000.
            EXPECT_NEAR(sa / (br.PouvoirArretElectroniqueHelium(&m, Ta) / 1000.0), 1.0, 1e-6);
            const double T3 = Ta * he3->GetMasse() / alpha->GetMasse();
            EXPECT_NEAR(br.PerteEnergieRestreinte(he3, &m, T3, 1e30) / sa, 1.0, 1e-9);
        }
    }
    // Below 1 keV the helium stopping falls as the square root of the energy.
    const double s1 = br.PouvoirArretElectroniqueHelium(&liste.materiaux[0], 0.001);
    EXPECT_NEAR(br.PouvoirArretElectroniqueHelium(&liste.materiaux[0], 0.00025), 0.5 * s1,
                1e-12 * s1);
}

// The higher-order terms may pull the bracket below zero at low energy: the stopping power
// never becomes a gain.
TEST(HadronArret, BetheBlochJamaisNegatif) {
    CListeMateriaux liste = ListeTest({"eau", "Cu", "Au"});
    CParticule* p = &Particules().proton;
    auto bb = Modele<CModeleHadronBetheEtBloch>(liste, p);
    // Without this flag the test would also pass if the scan never reached the clamp.
    bool unCasNul = false;
    for (CMateriau& m : liste.materiaux) {
        for (double T = 1e-4; T < 1e3; T *= 1.3) {
            const double s = bb.PerteEnergieRestreinte(p, &m, T, 1e30);
            EXPECT_GE(s, 0.0) << m.nom << " " << T;
            unCasNul |= s == 0.0;
        }
    }
    EXPECT_TRUE(unCasNul);  // the clamp is reached within the scanned energies
    // A particle the model does not handle gives -1, distinct from the 0 of a clamped loss.
    EXPECT_EQ(bb.PerteEnergieRestreinte(&Particules().electron, &liste.materiaux[0], 10.0, 1e30),
              -1.0);
}

TEST(HadronArret, InteractionEtSectionsEfficaces) {
    CListeMateriaux liste = ListeTest({"Al"});
    CParticule* p = &Particules().proton;
    auto bb = Modele<CModeleHadronBetheEtBloch>(liste, p);
    auto br = Modele<CModeleHadronBragg>(liste, p);
    CMateriau* al = &liste.materiaux[0];
    InitialiserGenerateurThread(99);
    const double mc2 = CConstantes().masseElectronMeV;
    // Cross sections vanish with an empty transfer range and fall with the cut.
    const double tmax = bb.EnergieMaxTransferee(p, 100.0);
    // A cut equal to the largest transfer leaves an empty range, so the result is exactly zero.
    EXPECT_EQ(bb.SectionEfficaceParElectron(p, 100.0, tmax, 1e30), 0.0);
    EXPECT_GT(bb.SectionEfficaceParElectron(p, 100.0, 0.01, 1e30),
              bb.SectionEfficaceParElectron(p, 100.0, 0.05, 1e30));
    EXPECT_GT(br.SectionEfficaceParVolume(p, al, 1.0, 0.001, 1e30), 0.0);
    for (int modele = 0; modele < 2; ++modele) {
        int produits = 0;
        for (int i = 0; i < 200; ++i) {
            const double T = modele == 0 ? 100.0 : 1.5;
            // Interagir changes the projectile, so each draw starts from a new one and the initial
            // direction and momentum are saved first.
            CMobile mobile = MobileTest(p, al, T);
            const Vecteur d0 = mobile.direction;
            const double P0 = mobile.GetImpulsion();
            CMobile s;
            const bool ok = modele == 0 ? bb.Interagir(mobile, 0.001, 1e30, s)
                                        : br.Interagir(mobile, 0.001, 1e30, s);
            // A call may produce no electron. Such draws are skipped, and the count after the loop
            // ensures that over 150 of the 200 were really checked.
            if (!ok) continue;
            ++produits;
            const double delta = s.energieCinetique;
            EXPECT_NEAR(mobile.energieCinetique + delta, T, 1e-12);
            EXPECT_EQ(s.processus, 340);
            // The incident momentum minus the electron's must have the length of the projectile's
            // remaining momentum. An electron of 0.001 MeV carries sqrt(0.001 x 1.023) = 0.032
            // MeV/c. The projectile's final direction is not compared.
            const Vecteur bilan = d0 * P0 - s.direction * std::sqrt(delta * (delta + 2 * mc2));
            EXPECT_NEAR(bilan.Norme(), mobile.GetImpulsion(), 1e-6 * P0);
        }
        EXPECT_GT(produits, 150);
    }
}

// Z above 92 takes the row of uranium: the same stopping per atom.
TEST(HadronArret, BraggHorsDuTableau) {
    CListeMateriaux liste;
    liste.tableElements = &TableRemplie();
    liste.Ajouter(Materiau("U", 19.0, {{92, 1.0}}, 101));
    liste.Ajouter(Materiau("Fm", 10.0, {{100, 1.0}}, 101));
    for (auto& m : liste.materiaux) m.CalculerGrandeurs();
    CModeleHadronBragg br;
    for (double T : {0.01, 0.5}) {
        // Dividing by the atoms per volume removes the different densities, 19 and 10, and leaves
        // the stopping per atom, which depends only on the row used.
        const double u = br.PouvoirArretElectronique(&liste.materiaux[0], T) /
                         liste.materiaux[0].totalAtomesParVolume;
        const double fm = br.PouvoirArretElectronique(&liste.materiaux[1], T) /
                          liste.materiaux[1].totalAtomesParVolume;
        EXPECT_NEAR(fm / u, 1.0, 1e-12) << T;
    }
}
