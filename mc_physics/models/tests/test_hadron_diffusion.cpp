#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "mc_physics/models/CModeleHadronDiffusionMultiple.h"
#include "mc_physics/tables/VTablesParcours.h"
#include "mc_physics/tests/OutilsPhysique.h"

namespace {

// Ranges of a power law R = a T^1.75 (mm), close to protons in light matter.
class ParcoursLoiPuissance : public VTablesParcours {
public:
    double GetParcours(double T, int) const override {
        return T > 0 ? 0.02 * std::pow(T, 1.75) : 0.0;
    }
    double GetEnergieDuParcours(double r, int) const override {
        return r > 0 ? std::pow(r / 0.02, 1.0 / 1.75) : 0.0;
    }
};

struct Montage {
    CListeMateriaux liste = ListeTest({"Al"});
    ParcoursLoiPuissance parcours;
    CModeleHadronDiffusionMultiple modele;
    Montage() {
        modele.listeMateriaux = &liste;
        modele.SetTablesParcours(&parcours);
    }
    CMobile Mobile(CParticule* p, double T) {
        CMobile m = MobileTest(p, &liste.materiaux[0], T);
        m.distanceFrontiere = 1e30;
        return m;
    }
};

}  // namespace

// Interpolation in Z^2 between grid rows; below Z = 4 and above Z = 82 the end bins scale as Z^2
// (high-energy branch); the correction tables up to eT = 10 MeV, sig0 and hecorr above.
TEST(HadronDiffusion, InterpolationEnZEtBranchesEnergie) {
    Montage m;
    CModeleHadronDiffusionMultiple& d = m.modele;
    CParticule* p = &Particules().proton;
    // Proton energy whose equivalent electron energy is exactly 10 MeV: same beta gamma.
    const double mc2 = d.mc2, M = p->GetMasse();
    const double bg2 = 10.0 * (10.0 + 2 * mc2) / (mc2 * mc2);
    const double T10 = M * (std::sqrt(1.0 + bg2) - 1.0);
    // High-energy branch: between rows, linear in Z^2 of the per-atom values.
    const double T = 1000.0;
    const double s13 = d.SectionEfficaceParAtome(p, ElementZ(13), T);
    const double s20 = d.SectionEfficaceParAtome(p, ElementZ(20), T);
    const double s16 = d.SectionEfficaceParAtome(p, ElementZ(16), T);
    const double r = (16.0 * 16 - 13 * 13) / (20.0 * 20 - 13 * 13);
    EXPECT_NEAR(s16, s13 + r * (s20 - s13), 1e-12 * s16);
    // Ends: Z^2 scaling of the first and last rows.
    const double s4 = d.SectionEfficaceParAtome(p, ElementZ(4), T);
    EXPECT_NEAR(d.SectionEfficaceParAtome(p, ElementZ(2), T), s4 * 4.0 / 16.0, 1e-12 * s4);
    const double s82 = d.SectionEfficaceParAtome(p, ElementZ(82), T);
    EXPECT_NEAR(d.SectionEfficaceParAtome(p, ElementZ(92), T), s82 * 92.0 * 92.0 / 6724.0,
                1e-12 * s82);
    // The two energy branches: at eT = 10 MeV the tables, just above the high-energy form.
    const double bas = d.SectionEfficaceParAtome(p, ElementZ(13), T10 * (1 - 1e-9));
    const double haut = d.SectionEfficaceParAtome(p, ElementZ(13), T10 * (1 + 1e-6));
    EXPECT_GT(bas, 0.0);
    EXPECT_GT(haut, 0.0);
    EXPECT_NEAR(haut / bas, 1.0, 0.2);  // the two forms nearly join at the switch
    EXPECT_NE(haut, bas);
    // Neutral particles.
    EXPECT_EQ(d.SectionEfficaceParAtome(&Particules().neutron, ElementZ(13), T), -1.0);
    EXPECT_EQ(d.LibreParcoursTransport(&Particules().neutron, &m.liste.materiaux[0], T), -1.0);
}

TEST(HadronDiffusion, ApplicableSeulementAvecParcours) {
    Montage m;
    EXPECT_TRUE(m.modele.EstApplicable(&Particules().proton));
    EXPECT_FALSE(m.modele.EstApplicable(&Particules().neutron));
    m.modele.SetTablesParcours(nullptr);
    EXPECT_FALSE(m.modele.EstApplicable(&Particules().proton));
}

// z <= t, the small-step form, and the range formula at t = R.
TEST(HadronDiffusion, LongueurGeometrique) {
    Montage m;
    CModeleHadronDiffusionMultiple& d = m.modele;
    CParticule* p = &Particules().proton;
    for (double T : {1.0, 10.0, 100.0, 2000.0}) {
        CMobile mob = m.Mobile(p, T);
        for (double t0 : {1e-7, 1e-4, 0.01, 1.0, 100.0, 1e4}) {
            d.premierPasDansMateriau = 1;
            double t = d.LimiterPas(mob, t0);
            const double tLimite = t;
            const double z = d.CalculerLongueurGeometrique(mob, t);
            EXPECT_LE(t, tLimite);
            EXPECT_LE(z, t * (1 + 1e-12)) << T << " " << t0;
            EXPECT_GE(z, 0.0);
        }
    }
    // Small tau: z = t (1 - tau / 2).
    CMobile mob = m.Mobile(p, 100.0);
    d.LimiterPas(mob, 1.0);
    double t = 1e-7 * d.lambda0;
    ASSERT_LT(t, 0.05 * d.parcours);
    EXPECT_NEAR(d.CalculerLongueurGeometrique(mob, t), t * (1 - 0.5e-7), 1e-15 * t);
    // T < M and a step to the end of the range: 1 / (par1 par3).
    CMobile lent = m.Mobile(p, 5.0);
    d.LimiterPas(lent, 1e9);
    double tout = d.parcours;
    const double z = d.CalculerLongueurGeometrique(lent, tout);
    EXPECT_NEAR(z, std::min(1.0 / (d.par1 * d.par3), d.lambda0), 1e-12 * z);
    EXPECT_NEAR(d.par1, 1.0 / d.parcours, 1e-15);
    // Shorter than 1e-6 mm: not converted.
    double court = 5e-7;
    EXPECT_EQ(d.CalculerLongueurGeometrique(lent, court), 5e-7);
    EXPECT_EQ(d.CalculerLongueurVraie(lent, 5e-7, 5e-7, 4e-7), 4e-7);
}

// A step cut short by a boundary: converting the geometric length back to a true length and
// forward again gives it back, in each of the three branches, and after the first step too.
TEST(HadronDiffusion, AllerRetourDesLongueurs) {
    Montage m;
    CModeleHadronDiffusionMultiple& d = m.modele;
    CParticule* p = &Particules().proton;
    struct Cas {
        double T, t0;
        const char* branche;
    };
    for (const Cas& c : {Cas{100.0, 0.01, "small step"}, Cas{5.0, 1e9, "range, T < M"},
                         Cas{2000.0, 1e9, "end energy, T >= M"}}) {
        CMobile mob = m.Mobile(p, c.T);
        for (int pas = 0; pas < 3; ++pas) {
            d.premierPasDansMateriau = pas == 0;
            d.nombrePasDansMateriau = pas;
            double t = d.LimiterPas(mob, std::min(c.t0, 0.5 * m.parcours.GetParcours(c.T, 0)));
            const double z = d.CalculerLongueurGeometrique(mob, t);
            if (std::string(c.branche) == "small step") {
                EXPECT_LT(d.par1, 0.0);
            } else {
                EXPECT_GT(d.par1, 0.0);
            }
            const double g = 0.6 * z;  // boundary met before z
            const double tl = d.CalculerLongueurVraie(mob, t, z, g);
            EXPECT_GT(tl, g) << c.branche;
            EXPECT_LT(tl, t) << c.branche;
            // Forward again with the true length found.
            double t2 = tl;
            const double par1 = d.par1, par3 = d.par3, lambda0 = d.lambda0;
            double z2;
            if (par1 < 0) z2 = lambda0 * (1 - std::exp(-t2 / lambda0));
            else z2 = (1 - std::pow(1 - par1 * t2, par3)) / (par1 * par3);
            EXPECT_NEAR(z2, g, 1e-9 * g) << c.branche << " step " << pas;
            (void)t2;
            // A geometric step equal to z gives the stored true length.
            EXPECT_EQ(d.CalculerLongueurVraie(mob, t, z, z), t);
        }
    }
}

// A copied model reads its own correction tables: overwriting the source's after the copy, or
// destroying the source, leaves the copy's cross sections as they were.
TEST(HadronDiffusion, ACopiedModelReadsItsOwnTables) {
    CParticule* p = &Particules().proton;
    CListeMateriaux liste = ListeTest({"Al"});
    CMateriau* al = &liste.materiaux[0];
    const double energies[] = {0.5, 5.0, 50.0, 1000.0};
    const int Zs[] = {1, 13, 82};
    auto source = std::make_unique<CModeleHadronDiffusionMultiple>();
    std::vector<double> avant;
    for (double T : energies) {
        avant.push_back(source->SectionEfficaceParVolume(p, al, T));
        for (int Z : Zs) avant.push_back(source->SectionEfficaceParAtome(p, ElementZ(Z), T));
    }
    CModeleHadronDiffusionMultiple copie = *source;
    CModeleHadronDiffusionMultiple affectee;
    affectee = *source;
    for (int i = 0; i < 15; ++i) {
        source->sig0[i] = 0;
        source->hecorr[i] = 1e6;
        for (int j = 0; j < 22; ++j) source->celectron[i][j] = source->cpositron[i][j] = 1e-30;
    }
    EXPECT_NE(source->SectionEfficaceParAtome(p, ElementZ(13), 5.0), avant[6]);
    source.reset();
    for (const CModeleHadronDiffusionMultiple* d : {&copie, &affectee}) {
        size_t k = 0;
        for (double T : energies) {
            EXPECT_EQ(d->SectionEfficaceParVolume(p, al, T), avant[k++]) << T;
            for (int Z : Zs)
                EXPECT_EQ(d->SectionEfficaceParAtome(p, ElementZ(Z), T), avant[k++])
                    << T << " " << Z;
        }
    }
}

// The per-volume cross section keeps the Z grid's part of each whole atomic number: over
// materials, particles and energies in turn (below and above T_L for the mapped energy), with an
// element replaced in place by another Z, whole or not, it equals the sum over the elements of
// atoms per volume times the per-atom section, to the bit.
TEST(HadronDiffusion, VolumeCrossSectionKeptFollowsTheElements) {
    CListeMateriaux liste = ListeTest({"eau", "Al", "Au", "Cu"});
    CMateriau& change = liste.materiaux[3];
    CElement etain = ElementZ(50), fractionnaire = ElementZ(29.5);
    const CParticule* particules[] = {&Particules().proton, &Particules().electron};
    const double energies[] = {1.0, 100.0, 1.0, 5e4, 0.01};
    CModeleHadronDiffusionMultiple d;
    for (int changement = 0; changement < 3; ++changement) {
        if (changement == 1) change.elements[0] = &etain;
        if (changement == 2) change.elements[0] = &fractionnaire;
        for (double T : energies)
            for (const CParticule* p : particules)
                for (CMateriau& m : liste.materiaux) {
                    double attendu = 0.0;
                    for (size_t i = 0; i < m.elements.size(); ++i)
                        attendu +=
                            m.atomesParVolume[i] * d.SectionEfficaceParAtome(p, *m.elements[i], T);
                    EXPECT_EQ(d.SectionEfficaceParVolume(p, &m, T), attendu)
                        << m.nom << " " << p->GetCodePDG() << " T " << T << " change "
                        << changement;
                }
    }
}

// The per-volume cross section reads beta^2 at the energy grid's points and each element's Z^(2/3)
// and correction rows from what the model keeps: over particles of either sign and of charge 2,
// materials of one and two elements, and energies whose mapped electron energy sweeps every
// interval of the grid and lies above T_L, it equals the per-atom sums made afresh, to the bit,
// and so does a copy of the model that kept them.
TEST(HadronDiffusion, VolumeCrossSectionFromKeptConstantsAcrossTheEnergyGrid) {
    CListeMateriaux liste = ListeTest({"eau", "Al", "W", "Au"});
    const CParticule& proton = Particules().proton;
    const CParticule alpha("alpha", "ion", "noyau", 3727.379, 0, 2.0, 0, 0, 0, 0, 1, 0, 0, 4,
                           1000020040, 0, true, 0);
    const CParticule antiproton("antiproton", "hadron", "baryon", proton.GetMasse(), 0, -1.0, 0, 0,
                                0, 0, -1, 0, 0, -1, -2212, 2212, true, 0);
    const CParticule* particules[] = {&proton, &alpha, &antiproton, &Particules().electron,
                                      &Particules().positron};
    std::vector<double>
        energies;  // MeV, 1e-4 to 1e6 by steps of 10^0.1, then the grid's own points
    for (int k = -40; k <= 60; ++k) energies.push_back(std::pow(10.0, 0.1 * k));
    CModeleHadronDiffusionMultiple d;
    for (double T : d.Tdat) energies.push_back(T);
    auto somme = [](const CModeleHadronDiffusionMultiple& modele, const CParticule* p,
                    const CMateriau& m, double T) {
        double s = 0.0;
        for (size_t i = 0; i < m.elements.size(); ++i)
            s += m.atomesParVolume[i] * modele.SectionEfficaceParAtome(p, *m.elements[i], T);
        return s;
    };
    int comparees = 0;
    for (int tour = 0; tour < 2; ++tour) {
        const CModeleHadronDiffusionMultiple copie = d;
        for (const CModeleHadronDiffusionMultiple* modele :
             {static_cast<const CModeleHadronDiffusionMultiple*>(&d), &copie})
            for (double T : energies)
                for (const CParticule* p : particules)
                    for (CMateriau& m : liste.materiaux) {
                        const double attendu = somme(*modele, p, m, T);
                        ASSERT_GT(attendu, 0.0) << m.nom << " " << p->GetCodePDG() << " T " << T;
                        EXPECT_EQ(modele->SectionEfficaceParVolume(p, &m, T), attendu)
                            << m.nom << " " << p->GetCodePDG() << " T " << T << " round " << tour;
                        ++comparees;
                    }
    }
    EXPECT_EQ(comparees, 2 * 2 * static_cast<int>(energies.size()) * 5 * 4);
}
