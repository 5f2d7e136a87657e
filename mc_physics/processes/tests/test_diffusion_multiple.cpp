#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/Unites.h"
#include "mc_physics/processes/CDiffusionMultiple.h"
#include "mc_physics/processes/CHadronDiffusionMultiple.h"
#include "mc_physics/models/CModeleDiffusionMultiple.h"
#include "mc_physics/tables/VTablesParcours.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"

namespace {

// Electron ranges of a power law R = 2 T^1.2 (mm), close to aluminium from 0.1 to 10 MeV.
class ParcoursElectrons : public VTablesParcours {
public:
    double GetParcours(double T, int) const override {
        return T > 0 ? 2.0 * std::pow(T, 1.2) : 0.0;
    }
    double GetEnergieDuParcours(double r, int) const override {
        return r > 0 ? std::pow(r / 2.0, 1.0 / 1.2) : 0.0;
    }
    double GetPouvoirArret(double T, int) const override {
        return T > 0 ? std::pow(T, -0.2) / 2.4 : 0.0;
    }
};

struct Montage {
    CListeMateriaux liste = ListeTest({"Al", "eau"});
    ParcoursElectrons parcours;
    CModeleDiffusionMultiple modele;
    explicit Montage(bool avecParcours = true) {
        modele.listeMateriaux = &liste;
        if (avecParcours) {
            modele.sourceParcours = &parcours;
            modele.tablesIonisationConstruites = true;
        }
        modele.Initialiser();
    }
    // A particle inside a volume (not its first step) at T in material i.
    CMobile Mobile(CParticule* p, double T, int i = 0) {
        CMobile m = MobileTest(p, &liste.materiaux[i], T);
        m.indiceMateriau = i;
        m.distanceFrontiere = 1e30;
        m.longueurTrace = 1.0;
        m.premierPas = 0;
        m.processusPrecedent = 310;
        return m;
    }
};

// A proposal of T gives G <= T, and no geometric length, shorter or longer, converts back to more
// than T.
template <class Processus>
void VerifierLongueurProposee(Processus& processus, const CMobile& mobile, double T) {
    processus.T = T;
    const double G = processus.ProposerPas(mobile);
    EXPECT_LE(G, T);
    EXPECT_LE(processus.CalculerLongueurVraie(mobile, G * 0.5), T);
    EXPECT_LE(processus.CalculerLongueurVraie(mobile, G * 10), T);
}

}  // namespace

// The built-in correction data are the published ones (the generated table of urban-msc/).
TEST(DiffusionMultiple, TablesDeCorrection) {
    const CModeleDiffusionMultiple d;
    const double premiereLigne[22] = {1.125, 1.072, 1.051, 1.047, 1.047, 1.050, 1.052, 1.054,
                                      1.054, 1.057, 1.062, 1.069, 1.075, 1.090, 1.105, 1.111,
                                      1.112, 1.108, 1.100, 1.093, 1.089, 1.087};
    for (int j = 0; j < 22; ++j) EXPECT_EQ(d.celectron[0][j], premiereLigne[j]);
    EXPECT_EQ(d.Zgrille[0], 4);
    EXPECT_EQ(d.Zgrille[14], 82);
    EXPECT_EQ(d.Tgrille[0], 1e-4);
    EXPECT_EQ(d.Tgrille[21], 20);
    EXPECT_DOUBLE_EQ(d.sigmaH[0], 0.2672 * barn);
    EXPECT_DOUBLE_EQ(d.sigmaH[14], 113.1 * barn);
    EXPECT_EQ(d.pente[0], 120.7);
    EXPECT_EQ(d.pente[14], -22.3);
}

// At the nodes of the grids the cross section is k_sigma s / c(Z, T): electrons and positrons share
// s, so their ratio is the ratio of the two tables at that very node (an index shift breaks it).
TEST(DiffusionMultiple, SectionAuxNoeudsContinueEtBornesEnZ) {
    Montage m;
    CModeleDiffusionMultiple& d = m.modele;
    CParticule* e = &Particules().electron;
    CParticule* pos = &Particules().positron;
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 21; ++j) {
            const CElement el = ElementZ(d.Zgrille[i]);
            const double r = d.SectionEfficaceAtomique(e, el, d.Tgrille[j]) /
                             d.SectionEfficaceAtomique(pos, el, d.Tgrille[j]);
            EXPECT_NEAR(r, d.cpositron[i][j] / d.celectron[i][j], 1e-9 * r)
                << "Z " << d.Zgrille[i] << " T " << d.Tgrille[j];
        }
    // Continuous at T_L = 10 MeV, where the high-energy form takes over.
    for (double Z : {4.0, 13.0, 29.0, 82.0}) {
        const double bas = d.SectionEfficaceAtomique(e, ElementZ(Z), 10.0);
        const double haut = d.SectionEfficaceAtomique(e, ElementZ(Z), 10.0 * (1 + 1e-9));
        EXPECT_NEAR(haut / bas, 1.0, 0.01) << Z;
    }
    // Outside the Z grid the end rows scale as Z^2 (high energy); Z = 3 and 92 stay finite and
    // positive at every energy.
    const double T = 100.0;
    EXPECT_NEAR(d.SectionEfficaceAtomique(e, ElementZ(3), T),
                d.SectionEfficaceAtomique(e, ElementZ(4), T) * 9.0 / 16.0,
                1e-12 * d.SectionEfficaceAtomique(e, ElementZ(4), T));
    EXPECT_NEAR(d.SectionEfficaceAtomique(e, ElementZ(92), T),
                d.SectionEfficaceAtomique(e, ElementZ(82), T) * 92.0 * 92.0 / (82.0 * 82.0),
                1e-12 * d.SectionEfficaceAtomique(e, ElementZ(92), T));
    for (double Z : {1.0, 3.0, 92.0})
        for (double E : {1e-4, 1e-3, 1.0, 10.0, 1e6}) {
            const double s = d.SectionEfficaceAtomique(e, ElementZ(Z), E);
            EXPECT_TRUE(std::isfinite(s) && s > 0) << Z << " " << E;
        }
}

// With a constant mean free path z = lambda (1 - exp(-t / lambda)); the true length inverts the
// geometric one in every branch; the true length never exceeds the proposed one.
// The cross section per atom is continuous in Z: at every whole atomic number it agrees with its
// values a hair below and above, for electrons, positrons and protons, from the screened regime
// to above T_L (a wrong Z^(2/3) at whole numbers shows as a step of about 1 / Z).
TEST(DiffusionMultiple, TransportCrossSectionIsContinuousAcrossWholeAtomicNumbers) {
    const CModeleDiffusionMultiple d;
    const CModeleHadronDiffusionMultiple h;
    CParticule* particules[] = {&Particules().electron, &Particules().positron,
                                &Particules().proton};
    const double energies[] = {1e-3, 0.1, 1.0, 5.0, 50.0};
    for (int Z = 1; Z <= 100; ++Z)
        for (CParticule* p : particules)
            for (double E : energies) {
                auto sigma = [&](double z) {
                    const CElement el = ElementZ(z);
                    return p == &Particules().proton ? h.SectionEfficaceParAtome(p, el, E)
                                                     : d.SectionEfficaceAtomique(p, el, E);
                };
                const double s = sigma(Z), bas = sigma(Z * (1 - 1e-12)),
                             haut = sigma(Z * (1 + 1e-12));
                ASSERT_GT(s, 0) << "Z " << Z << " E " << E;
                EXPECT_NEAR(bas / s, 1.0, 1e-9) << p->GetCodePDG() << " Z " << Z << " E " << E;
                EXPECT_NEAR(haut / s, 1.0, 1e-9) << p->GetCodePDG() << " Z " << Z << " E " << E;
            }
}

TEST(DiffusionMultiple, ConversionsVraieGeometrique) {
    CParticule* e = &Particules().electron;
    struct Cas {
        const char* branche;
        double T;         // MeV
        double fraction;  // t as a fraction of the range (< 0: of lambda)
    };
    const Cas cas[] = {
        {"tau below tau_l", 1.0, -1e-7},
        {"t < fL R", 1.0, 0.02},
        {"t = R", 1.0, 1.0},
        {"below the mass, t < R", 0.1, 0.5},
        {"energy-dependent lambda", 5.0, 0.3},
    };
    for (const Cas& c : cas) {
        Montage m;
        CModeleDiffusionMultiple& d = m.modele;
        CMobile mobile = m.Mobile(e, c.T);
        d.LimiterPas(mobile, 1e30);
        double t = c.fraction < 0 ? -c.fraction * d.lambda0 : c.fraction * d.R;
        const double t0 = t;
        const double z = d.CalculerLongueurGeometrique(mobile, t);
        EXPECT_EQ(t, t0) << c.branche;
        EXPECT_LE(z, t) << c.branche;
        EXPECT_GT(z, 0) << c.branche;
        // Converted back from another step's lengths (G = -1), z gives its own true length.
        const double vraie = d.CalculerLongueurVraie(mobile, -1.0, -1.0, z);
        EXPECT_NEAR(vraie / t, 1.0, 1e-9) << c.branche;
        if (std::string(c.branche) == "t < fL R") {
            EXPECT_EQ(d.par1, -1);
            EXPECT_NEAR(z, d.lambda0 * (1 - std::exp(-t / d.lambda0)), 1e-12 * z);
        }
    }
    // The process never returns more than the length proposed to it.
    Montage m;
    CDiffusionMultiple processus;
    processus.listeMateriaux = &m.liste;
    processus.modele.sourceParcours = &m.parcours;
    processus.modele.tablesIonisationConstruites = true;
    processus.modele.listeMateriaux = &m.liste;
    processus.modele.Initialiser();
    CMobile mobile = m.Mobile(e, 1.0);
    VerifierLongueurProposee(processus, mobile, 0.05);
}

// The first moment of the sampled deflection: <cos theta> = exp(-tau), never more; where the
// model's mixture of a central part and a tail is wider than that (small tau) it is sampled as it
// stands, with at most a fifth more of 1 - <cos theta>; tau >= 8 is isotropic.
TEST(DiffusionMultiple, PremierMomentExactEtIsotropieAuDela) {
    InitialiserGenerateurThread(77);
    CParticule* e = &Particules().electron;
    const int n = 20000;
    for (double tau : {1e-3, 0.01, 0.1, 0.5, 1.0, 2.0, 5.0, 8.0, 20.0}) {
        Montage m;
        CModeleDiffusionMultiple& d = m.modele;
        CMobile mobile = m.Mobile(e, 1.0);
        d.lambda0 = d.LibreParcoursTransport(e, mobile.materiau, 1.0);
        d.tmin = 1e-9;
        const double t = tau * d.lambda0;
        double s1 = 0, s2 = 0;
        for (int k = 0; k < n; ++k) {
            const double c = d.TirerCosinusTheta(mobile, t, 1.0);
            ASSERT_TRUE(c >= -1.0 && c <= 1.0) << c;
            s1 += c;
            s2 += c * c;
        }
        const double moyenne = s1 / n;
        const double ecart = std::sqrt(std::max(s2 / n - moyenne * moyenne, 1e-12) / n);
        const double attendu = tau >= 8 ? 0.0 : std::exp(-tau);
        EXPECT_LE(moyenne, attendu + 4 * ecart + 1e-6) << "tau " << tau;
        EXPECT_GE(moyenne, attendu - 0.2 * (1 - attendu) - 4 * ecart - 1e-6) << "tau " << tau;
        if (tau >= 8) {
            EXPECT_NEAR(s2 / n, 1.0 / 3.0, 0.01);
        }
    }
}

// The central 98 % of the projected angle has the width of the Highland formula (its accuracy 11 %).
TEST(DiffusionMultiple, LargeurProjeteeSelonHighland) {
    InitialiserGenerateurThread(2024);
    CParticule* e = &Particules().electron;
    struct Cas {
        int materiau;
        double T, epaisseur;
    };
    // A few MeV too, where the dose-depth curve's steps are long: aluminium from 0.1 to 1 mm.
    const Cas cas[] = {{0, 10, 0.1},   {0, 10, 1.0}, {1, 10, 10.0}, {0, 100, 0.1}, {0, 100, 1.0},
                       {1, 100, 10.0}, {0, 2, 0.1},  {0, 3, 0.5},   {0, 5, 1.0}};
    const int n = 20000;
    for (const Cas& c : cas) {
        Montage m;
        CModeleDiffusionMultiple& d = m.modele;
        CMobile mobile = m.Mobile(e, c.T, c.materiau);
        d.lambda0 = d.LibreParcoursTransport(e, mobile.materiau, c.T);
        d.tmin = 1e-9;
        std::vector<double> angles(n);
        for (int k = 0; k < n; ++k) {
            const double ct = d.TirerCosinusTheta(mobile, c.epaisseur, c.T);
            const double st = std::sqrt(std::max(0.0, 1 - ct * ct));
            const double phi = 2 * M_PI * TirageUniforme();
            angles[k] = std::atan2(st * std::cos(phi), ct);
        }
        std::sort(angles.begin(), angles.end());
        // RMS of the central 98 %, divided by that of a Gaussian truncated at the same quantiles.
        const int bas = static_cast<int>(0.01 * n), haut = static_cast<int>(0.99 * n);
        double s2 = 0;
        for (int k = bas; k < haut; ++k) s2 += angles[k] * angles[k];
        const double largeur = std::sqrt(s2 / (haut - bas)) / 0.93455;
        const double M = e->GetMasse();
        const double pc = std::sqrt(c.T * (c.T + 2 * M)), beta = pc / (c.T + M);
        const double y = c.epaisseur / mobile.materiau->longueurRadiation;
        const double highland = 13.6 / (beta * pc) * std::sqrt(y) * (1 + 0.038 * std::log(y));
        EXPECT_NEAR(largeur / highland, 1.0, 0.11)
            << c.T << " MeV " << c.epaisseur << " mm " << mobile.materiau->nom;
    }
}

// One model serving steps in two materials in turn draws every cosine as a model that never saw
// the other material does, deviate for deviate (what it keeps of a material is that material's).
namespace {

// The sum over a material's elements of atoms per volume times the cross section per atom, made
// afresh from the per-atom sections (which keep nothing from call to call).
double SommeParAtome(const CModeleDiffusionMultiple& d, const CParticule* p, CMateriau& m,
                     double E) {
    m.CalculerGrandeurs();
    double s = 0.0;
    const size_t n = std::min(m.elements.size(), m.atomesParVolume.size());
    for (size_t i = 0; i < n; ++i)
        if (m.elements[i])
            s += m.atomesParVolume[i] * d.SectionEfficaceAtomique(p, *m.elements[i], E);
    return s;
}

}  // namespace

// The material cross section keeps per-element constants and its last sum: interleaved
// materials, particles and energies (the same energy asked again, the grid's ends, T_L, none),
// and an element or an atom count changed in place between two calls, give the sum made afresh
// to the bit; a copy of a used model reads its own tables.
TEST(DiffusionMultiple, MaterialCrossSectionKeptFollowsMaterialParticleAndEnergy) {
    CListeMateriaux liste = ListeTest({"Al", "eau", "Au", "Cu"});
    CMateriau& change = liste.materiaux[3];
    CElement plomb = ElementZ(82), fractionnaire = ElementZ(29.5);
    CParticule* particules[] = {&Particules().electron, &Particules().positron,
                                &Particules().proton};
    struct Cas {
        int materiau, particule;
        double E;  // MeV
    };
    const Cas cas[] = {{0, 0, 1.0},
                       {0, 0, 1.0},
                       {1, 0, 1.0},
                       {0, 0, 1.0},
                       {0, 1, 1.0},
                       {0, 2, 1.0},
                       {2, 0, 0.37},
                       {2, 0, 0.37},
                       {1, 1, 0.37},
                       {0, 0, 1e-4},
                       {0, 0, 5e-5},
                       {1, 0, 10.0},
                       {1, 0, 10.0 * (1 + 1e-12)},
                       {2, 1, 50.0},
                       {2, 1, 50.0},
                       {0, 0, 0.0},
                       {0, 0, -1.0},
                       {3, 0, 2.0},
                       {3, 0, 2.0},
                       {3, 2, 2.0},
                       {1, 2, 150.0},
                       {0, 0, 20.0},
                       {0, 0, 1e5}};
    auto model = std::make_unique<CModeleDiffusionMultiple>();
    for (int tour = 0; tour < 2; ++tour)
        for (const Cas& c : cas) {
            const CParticule* p = particules[c.particule];
            CMateriau& m = liste.materiaux[static_cast<size_t>(c.materiau)];
            EXPECT_EQ(model->SectionEfficaceMateriau(p, &m, c.E), SommeParAtome(*model, p, m, c.E))
                << "round " << tour << " material " << c.materiau << " particle " << c.particule
                << " E " << c.E;
        }
    // Between two calls at the same energy, the copper's element replaced in place (by lead, then
    // by a Z not whole), then its atom count changed in place.
    for (CParticule* p : particules)
        for (int changement = 0; changement < 3; ++changement) {
            model->SectionEfficaceMateriau(p, &change, 2.0);
            if (changement == 0) change.elements[0] = &plomb;
            if (changement == 1) change.elements[0] = &fractionnaire;
            if (changement == 2) change.atomesParVolume[0] *= 1.5;
            EXPECT_EQ(model->SectionEfficaceMateriau(p, &change, 2.0),
                      SommeParAtome(*model, p, change, 2.0))
                << "change " << changement << " particle " << p->GetCodePDG();
        }
    // A copy of the used model, its source's tables overwritten then the source gone.
    CModeleDiffusionMultiple copie = *model;
    std::vector<double> attendus;
    for (const Cas& c : cas)
        attendus.push_back(SommeParAtome(copie, particules[c.particule],
                                         liste.materiaux[static_cast<size_t>(c.materiau)], c.E));
    for (int i = 0; i < 15; ++i) {
        model->sigmaH[i] = 0;
        for (int j = 0; j < 22; ++j) model->celectron[i][j] = model->cpositron[i][j] = 1e-30;
    }
    for (int j = 0; j < 22; ++j) model->Tgrille[j] = 1e3 * (j + 1);
    model.reset();
    for (size_t k = 0; k < sizeof cas / sizeof cas[0]; ++k) {
        const Cas& c = cas[k];
        EXPECT_EQ(
            copie.SectionEfficaceMateriau(particules[c.particule],
                                          &liste.materiaux[static_cast<size_t>(c.materiau)], c.E),
            attendus[k])
            << "copy, case " << k;
    }
}

// The sum at a new energy of the material and particle of the last sum reads the constants kept
// with it: over energies sweeping the grid up and down (its points, T_L and either side of it,
// below and above it), materials of one and two elements, a mixture whose second element is new
// to the model (its constants made after the first's were found, which moves them), particles
// of both signs and the proton, and a copy of the model carried on, it equals the per-atom sum
// made afresh, to the bit.
TEST(DiffusionMultiple, MaterialCrossSectionAtANewEnergyFromTheKeptElements) {
    CListeMateriaux liste = ListeTest({"eau", "Al", "Au", "W", "Si"});
    ASSERT_EQ(liste.materiaux.size(), 5u);
    CElement plomb = ElementZ(82);
    CMateriau& melange = liste.materiaux[4];
    melange = liste.materiaux[0];  // water's hydrogen with lead in place of its oxygen
    melange.elements[1] = &plomb;
    const CParticule* particules[] = {&Particules().electron, &Particules().positron,
                                      &Particules().proton};
    auto model = std::make_unique<CModeleDiffusionMultiple>();
    std::vector<double> energies;  // MeV
    for (int k = -40; k <= 50; k += 3) energies.push_back(std::pow(10.0, 0.1 * k));
    for (double T : model->Tgrille) energies.push_back(T);
    energies.push_back(10.0 * (1 - 1e-12));
    energies.push_back(10.0 * (1 + 1e-12));
    for (int k = 50; k >= -40; k -= 4) energies.push_back(std::pow(10.0, 0.1 * k + 0.05));
    const int ordre[] = {0, 4, 1, 2, 0, 3, 4};
    int comparees = 0;
    for (int tour = 0; tour < 2; ++tour) {
        CModeleDiffusionMultiple* d = model.get();
        CModeleDiffusionMultiple copie;
        if (tour == 1) {
            copie = *model;
            model.reset();
            d = &copie;
        }
        for (const CParticule* p : particules)
            for (const int i : ordre) {
                CMateriau& m = liste.materiaux[static_cast<size_t>(i)];
                for (const double E : energies) {
                    const double attendu = SommeParAtome(*d, p, m, E);
                    ASSERT_GT(attendu, 0.0);
                    EXPECT_EQ(d->SectionEfficaceMateriau(p, &m, E), attendu)
                        << "round " << tour << " material " << i << " particle " << p->GetCodePDG()
                        << " E " << E;
                    ++comparees;
                }
            }
    }
    EXPECT_EQ(comparees, 2 * 3 * 7 * static_cast<int>(energies.size()));
}

TEST(DiffusionMultiple, AngleSamplingAlternatingMaterialsDrawsAsAFreshModel) {
    CParticule* e = &Particules().electron;
    struct Cas {
        int materiau;
        double T, t, E1;  // MeV, mm, MeV
    };
    const Cas cas[] = {{0, 1.0, 0.02, 0.97}, {1, 1.0, 0.02, 0.97},   {0, 0.1, 1e-3, 0.095},
                       {1, 5.0, 0.3, 4.9},   {1, 0.05, 2e-4, 0.049}, {0, 20.0, 1.0, 19.5},
                       {0, 1.0, 0.02, 0.97}, {1, 0.3, 5e-3, 0.28}};
    Montage partage;
    for (int tour = 0; tour < 3; ++tour)
        for (size_t i = 0; i < sizeof cas / sizeof cas[0]; ++i) {
            const Cas& c = cas[i];
            Montage seul;
            double cosinus[2];
            Montage* montages[2] = {&partage, &seul};
            for (int k = 0; k < 2; ++k) {
                CModeleDiffusionMultiple& d = montages[k]->modele;
                const CMobile mobile = montages[k]->Mobile(e, c.T, c.materiau);
                d.lambda0 = d.LibreParcoursTransport(e, mobile.materiau, c.T);
                d.tmin = 1e-9;
                InitialiserGenerateurThread(static_cast<long>(40 + 8 * tour + i));
                cosinus[k] = d.TirerCosinusTheta(mobile, c.t, c.E1);
            }
            EXPECT_EQ(cosinus[0], cosinus[1]) << "case " << i << ", round " << tour;
        }
}

// The lateral displacement stays inside sqrt(t^2 - z^2) and is 0 on the first step in a volume.
TEST(DiffusionMultiple, DeplacementLateralBorne) {
    InitialiserGenerateurThread(5);
    CParticule* e = &Particules().electron;
    Montage m;
    CModeleDiffusionMultiple& d = m.modele;
    CMobile mobile = m.Mobile(e, 1.0);
    d.LimiterPas(mobile, 1e30);
    double t = 0.3 * d.R;
    const double z = d.CalculerLongueurGeometrique(mobile, t);
    d.TirerCosinusTheta(mobile, t, 0.8);
    d.premierPasDansVolume = false;
    for (int k = 0; k < 2000; ++k) {
        const double r = d.TirerDeplacement(z, t);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, std::sqrt(t * t - z * z) * (1 + 1e-12));
    }
    d.premierPasDansVolume = true;
    EXPECT_EQ(d.TirerDeplacement(z, t), 0.0);
}

// The displacement's azimuth lies at v from the deflection's, v on [0, pi] of density
// beta exp(-beta v) / (1 - exp(-beta pi)) with beta = 2.16, on either side alike: its mean, the
// share below 1 rad and the share on the positive side against the density's own integrals, at
// four standard errors.
TEST(DiffusionMultiple, AzimutDuDeplacementExponentiel) {
    const double beta = 2.16, queue = 1.0 - std::exp(-beta * M_PI);
    const double moyenne = 1.0 / beta - M_PI * std::exp(-beta * M_PI) / queue;
    const double moment2 =
        (2.0 / (beta * beta) -
         std::exp(-beta * M_PI) * (M_PI * M_PI + 2.0 * M_PI / beta + 2.0 / (beta * beta))) /
        queue;
    const double sousUn = (1.0 - std::exp(-beta)) / queue;
    const int n = 100000;
    const struct {
        long graine;
        double phi;
    } cas[] = {{3, 0.0}, {17, 1.2}, {29, 5.9}, {41, -2.5}};
    for (const auto& c : cas) {
        InitialiserGenerateurThread(c.graine);
        double somme = 0;
        int dessous = 0, positifs = 0;
        for (int k = 0; k < n; ++k) {
            const double v = CModeleDiffusionMultiple::TirerAzimutDeplacement(c.phi) - c.phi;
            ASSERT_LE(std::fabs(v), M_PI + 1e-12);
            somme += std::fabs(v);
            dessous += std::fabs(v) < 1.0;
            positifs += v > 0;
        }
        const double ecart = std::sqrt((moment2 - moyenne * moyenne) / n);
        EXPECT_NEAR(somme / n, moyenne, 4 * ecart) << c.phi;
        EXPECT_NEAR(double(dessous) / n, sousUn, 4 * std::sqrt(sousUn * (1 - sousUn) / n)) << c.phi;
        EXPECT_NEAR(double(positifs) / n, 0.5, 4 * std::sqrt(0.25 / n)) << c.phi;
    }
}

// The randomised first-step limit terminates however narrow its window.
TEST(DiffusionMultiple, LimiteTireeBornee) {
    InitialiserGenerateurThread(9);
    const double tmin = 1e-5;
    for (double tlim : {tmin * (1 + 1e-9), tmin * 1.5, 1.0}) {
        for (int k = 0; k < 20; ++k) {
            const double l = CModeleDiffusionMultiple::TirerLimite(tlim, tmin);
            EXPECT_GE(l, tmin);
            EXPECT_LE(l, 2 * tlim - tmin + 1e-18);
        }
    }
    EXPECT_EQ(CModeleDiffusionMultiple::TirerLimite(tmin, tmin), tmin);
    EXPECT_EQ(CModeleDiffusionMultiple::TirerLimite(tmin / 2, tmin), tmin);
}

// Bad input: each case gives its neutral value, never a NaN or an endless loop.
TEST(DiffusionMultiple, EntreesInvalides) {
    InitialiserGenerateurThread(3);
    Montage m;
    CModeleDiffusionMultiple& d = m.modele;
    CParticule neutre = Particules().electron;
    neutre.charge = 0;
    CParticule* e = &Particules().electron;
    CMobile mobile = m.Mobile(&neutre, 1.0);
    // A neutral particle: cosine 1, step unchanged, cross sections -1.
    EXPECT_EQ(d.TirerCosinusTheta(mobile, 1.0, 1.0), 1.0);
    EXPECT_EQ(d.LimiterPas(mobile, 0.7), 0.7);
    double t = 0.7;
    EXPECT_EQ(d.CalculerLongueurGeometrique(mobile, t), 0.7);
    EXPECT_EQ(d.SectionEfficaceVolumique(&neutre, mobile.materiau, 1.0), -1.0);
    EXPECT_EQ(d.LibreParcoursTransport(&neutre, mobile.materiau, 1.0), -1.0);
    // A material without elements: no cross section, the 1e33 mean free path, no deflection.
    CMateriau vide;
    EXPECT_EQ(d.SectionEfficaceMateriau(e, &vide, 1.0), 0.0);
    EXPECT_EQ(d.LibreParcoursTransport(e, &vide, 1.0), 1e33);
    CMobile dansLeVide = m.Mobile(e, 1.0);
    dansLeVide.materiau = &vide;
    EXPECT_EQ(d.TirerCosinusTheta(dansLeVide, 1.0, 1.0), 1.0);
    // Steps of length 0 or negative are returned as they are.
    CMobile electron = m.Mobile(e, 1.0);
    for (double pas : {0.0, -1.0}) {
        EXPECT_EQ(d.LimiterPas(electron, pas), pas);
        double tt = pas;
        EXPECT_EQ(d.CalculerLongueurGeometrique(electron, tt), pas);
        EXPECT_EQ(d.TirerCosinusTheta(electron, pas, 1.0), 1.0);
    }
    // Energies outside the tables: finite limits and conversions.
    for (double T : {1e-5, 1e-4, 1e6, 1e7}) {
        CMobile mob = m.Mobile(e, T);
        const double l = d.LimiterPas(mob, 1e30);
        double tt = l;
        const double z = d.CalculerLongueurGeometrique(mob, tt);
        EXPECT_TRUE(std::isfinite(l) && l > 0) << T;
        EXPECT_TRUE(std::isfinite(z) && z > 0 && z <= tt) << T;
        EXPECT_TRUE(std::isfinite(d.TirerCosinusTheta(mob, tt, T))) << T;
    }
    // Without a range source the range does not stop the step.
    Montage sansParcours(false);
    CMobile mob = sansParcours.Mobile(e, 1.0);
    EXPECT_GT(sansParcours.modele.LimiterPas(mob, 0.5), 0.0);
}

namespace {

// The stand-in of the navigation: two slabs, the particle in the first one's medium and the
// second one's face, entered, at z = frontiere, or an infinite medium (frontiere = 1e30); a lost
// particle when perdu is set.
class DeuxPlaques : public VGeometrieDiffusion {
public:
    double frontiere = 1e30;
    bool perdu = false;
    CComposant plaque{CComposant::Boite, 0, "plaque"};
    CComposant* composant = &plaque;
    bool ChercherFrontiere(const CMobile&, const CDPoint& depart, const Vecteur& d, double longueur,
                           CIntersectionDiffusion& inter) override {
        if (perdu) return false;
        if (frontiere < 1e30 && d.z > 0) {
            const double s = (frontiere - depart.z) / d.z;
            if (s >= 0 && s <= longueur) {
                inter.composant = composant;
                inter.distance = s;
                inter.code = 1000;
            }
        }
        return true;
    }
};

}  // namespace

// The processes: tables per material (none for the world without density), G unchanged for a
// neutral particle, the true length bounded by the proposed one, and a step that ends on the
// boundary of the next slab.
TEST(DiffusionMultiple, ProcessusEtDiffuserEntreDeuxPlaques) {
    InitialiserGenerateurThread(11);
    CListeMateriaux liste = ListeTest({"Al", "eau"});
    liste.materiaux[0].densite = 0;  // the world, without matter
    ParcoursElectrons parcours;
    CParticule* e = &Particules().electron;
    CParticule neutre = *e;
    neutre.charge = 0;

    CDiffusionMultiple processus;
    EXPECT_FALSE(processus.ConstruireTables(e));  // no material list
    processus.listeMateriaux = &liste;
    EXPECT_FALSE(processus.ConstruireTables(&neutre));
    ASSERT_TRUE(processus.ConstruireTables(e));
    ASSERT_EQ(processus.donneesMateriaux.GetTaille(), 2);
    EXPECT_EQ(processus.donneesMateriaux.GetPremiereTable(0).GetDimension(), 0);
    EXPECT_EQ(processus.donneesMateriaux.GetPremiereTable(1).GetDimension(), 121);
    EXPECT_NEAR(processus.donneesMateriaux.GetDeuxiemeTable(1).GetValeur(60),
                processus.donneesMateriaux.GetPremiereTable(1).GetValeur(60) / 1000.0,
                1e-12 * processus.donneesMateriaux.GetPremiereTable(1).GetValeur(60));
    EXPECT_EQ(processus.G, 1e30);
    CMobile mobileNeutre = MobileTest(&neutre, &liste.materiaux[1], 1.0);
    EXPECT_EQ(processus.ProposerPas(mobileNeutre), 1e30);

    // Adjoint electrons gain energy; the scattering of a step in water ends on the boundary.
    processus.modele.sourceParcours = &parcours;
    processus.modele.tablesIonisationConstruites = true;
    CMobile mobile = MobileTest(e, &liste.materiaux[1], 1.0);
    mobile.indiceMateriau = 1;
    mobile.longueurTrace = 1.0;
    mobile.premierPas = 0;  // within its track
    mobile.processusPrecedent = 310;
    mobile.adjoint = 1;
    mobile.distanceFrontiere = 1e30;
    mobile.codeFrontiere = 1000;
    processus.premierPasDansVolume = false;
    processus.T = 0.2;
    double g = processus.ProposerPas(mobile);
    ASSERT_GT(g, 0);
    DeuxPlaques plaques;
    CDPoint P;
    Vecteur d;
    ASSERT_TRUE(processus.Diffuser(&plaques, mobile, P, d, g));
    EXPECT_NEAR(d.Norme(), 1.0, 1e-12);
    EXPECT_LT(d.z, 1.0);  // deflected
    EXPECT_LE(processus.T, 0.2);
    EXPECT_FALSE(mobile.surFrontiere);

    processus.T = 0.2;
    g = processus.ProposerPas(mobile);
    const double g0 = g;
    plaques.frontiere = 0.5 * g;
    ASSERT_TRUE(processus.Diffuser(&plaques, mobile, P, d, g));
    EXPECT_TRUE(mobile.surFrontiere);
    EXPECT_EQ(mobile.composant, plaques.composant);
    EXPECT_LT(g, g0);
    EXPECT_GE(g, 0.5 * g0);

    // A particle the navigation loses: no step.
    mobile.surFrontiere = 0;
    processus.T = 0.2;
    g = processus.ProposerPas(mobile);
    plaques.perdu = true;
    EXPECT_FALSE(processus.Diffuser(&plaques, mobile, P, d, g));
    EXPECT_EQ(g, 0.0);
}

namespace {

// An infinite medium that keeps the longest length it was searched over.
class MilieuInfini : public VGeometrieDiffusion {
public:
    double longueurCherchee = 0;
    bool ChercherFrontiere(const CMobile&, const CDPoint&, const Vecteur&, double longueur,
                           CIntersectionDiffusion&) override {
        longueurCherchee = std::max(longueurCherchee, longueur);
        return true;
    }
};

}  // namespace

// A displaced adjoint step ends on the displaced point: it runs the whole chord, longer than the
// geometric length, searched for boundaries over that length (a step cut to the geometric length
// along the chord falls short of it, and the adjoint electrons cross a shield too slowly).
TEST(DiffusionMultiple, PasAdjointDeplaceVaJusquAuPointDeplace) {
    CParticule* e = &Particules().electron;
    struct Cas {
        double T;         // MeV
        double fraction;  // true length as a fraction of the range
    };
    const Cas cas[] = {{0.3, 0.2}, {1.0, 0.1}, {1.0, 0.4}, {3.0, 0.2}};
    for (const Cas& c : cas) {
        int deplaces = 0;
        for (int graine = 0; graine < 20; ++graine) {
            InitialiserGenerateurThread(100 + graine);
            Montage m;
            CModeleDiffusionMultiple& d = m.modele;
            CMobile mobile = m.Mobile(e, c.T);
            mobile.adjoint = 1;
            mobile.codeFrontiere = 1000;
            d.premierPasDansVolume = false;
            d.LimiterPas(mobile, 1e30);
            double t = c.fraction * d.R;
            const double z0 = d.CalculerLongueurGeometrique(mobile, t);
            double z = z0;
            CDPoint P;
            Vecteur u;
            MilieuInfini milieu;
            ASSERT_TRUE(d.Diffuser(&milieu, mobile, t, z, P, u)) << c.T;
            const Vecteur& corde = mobile.directionCorde;
            const double longueur =
                Vecteur(P.x - mobile.position.x, P.y - mobile.position.y, P.z - mobile.position.z)
                    .Norme();
            EXPECT_NEAR(longueur, z, 1e-9 * z) << c.T << " seed " << graine;
            EXPECT_NEAR(P.x, mobile.position.x + z * corde.x, 1e-9 * z);
            EXPECT_NEAR(P.y, mobile.position.y + z * corde.y, 1e-9 * z);
            EXPECT_NEAR(P.z, mobile.position.z + z * corde.z, 1e-9 * z);
            EXPECT_GE(z, z0 * (1 - 1e-12)) << c.T;
            EXPECT_LE(z, t * (1 + 1e-12)) << c.T;
            EXPECT_GE(milieu.longueurCherchee, z) << c.T;
            if (z > z0 * (1 + 1e-6)) ++deplaces;
        }
        EXPECT_GT(deplaces, 0) << c.T;  // the lateral displacement was drawn
    }
}

namespace {

// The stand-in of the navigation beside a wall: the face x = paroi of a water component, entered
// by a ray that reaches it within the searched length; nothing else.
class Paroi : public VGeometrieDiffusion {
public:
    double paroi = 1e30;
    CComposant eau{CComposant::Boite, 0, "eau"};
    bool ChercherFrontiere(const CMobile&, const CDPoint& depart, const Vecteur& d, double longueur,
                           CIntersectionDiffusion& inter) override {
        if (d.x > 0) {
            const double s = (paroi - depart.x) / d.x;
            if (s >= 0 && s <= longueur) {
                inter.composant = &eau;
                inter.distance = s;
                inter.code = 1000;
            }
        }
        return true;
    }
};

}  // namespace

// Steps of 1 MeV electrons along a wall at a third of the largest lateral displacement from the
// particle: the displaced end stays on the particle's side (no step is cut at the wall, which
// would draw tracks into whatever lies beside their path), and moves as far towards the wall as
// away from it.
TEST(DiffusionMultiple, DisplacedEndStaysBesideAWallAndIsNotDrawnToIt) {
    CParticule* e = &Particules().electron;
    InitialiserGenerateurThread(23);
    int pres = 0;
    const int n = 400;
    double s1 = 0, s2 = 0;
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        Montage m;
        CModeleDiffusionMultiple& d = m.modele;
        CMobile mobile = m.Mobile(e, 1.0);
        mobile.adjoint = 1;
        mobile.codeFrontiere = 1000;
        d.premierPasDansVolume = false;
        d.LimiterPas(mobile, 1e30);
        double t = 0.1 * d.R;
        const double z0 = d.CalculerLongueurGeometrique(mobile, t);
        Paroi paroi;
        paroi.paroi = std::sqrt(t * t - z0 * z0) / 3;
        paroi.eau.materiau = m.liste.materiaux[1].numero;
        ASSERT_NE(paroi.eau.GetMateriau(), mobile.materiau->numero);
        double z = z0;
        CDPoint P;
        Vecteur u;
        ASSERT_TRUE(d.Diffuser(&paroi, mobile, t, z, P, u));
        EXPECT_NE(mobile.processus, 300) << "a step cut at the wall";
        const double longueur =
            Vecteur(P.x - mobile.position.x, P.y - mobile.position.y, P.z - mobile.position.z)
                .Norme();
        EXPECT_NEAR(z, longueur, 1e-9 * longueur);
        EXPECT_LT(P.x, paroi.paroi);
        const double x = P.x / paroi.paroi;
        if (std::fabs(x) > 0.5) ++pres;
        s1 += x;
        s2 += x * x;
    }
    EXPECT_GT(pres, n / 10);  // the displacements reach the wall's neighbourhood
    const double moyenne = s1 / n, erreur = std::sqrt((s2 / n - moyenne * moyenne) / (n - 1));
    EXPECT_NEAR(moyenne, 0.0, 3 * erreur);
}

// The chord of an adjoint electron's step against the mean displacement along its starting
// direction, integrated numerically along its path: the energy grows with the range, R(E) + s at
// the true length s, the transport mean free path with it, and the direction keeps
// exp(-integral of ds / lambda) of its memory (the direction the adjoint electron starts with is
// the one a forward electron ends the same path with). The true length of a shorter chord is read
// back on the same integral.
TEST(DiffusionMultiple, AdjointChordFollowsTheMeanFreePathGrowingAlongThePath) {
    CParticule* e = &Particules().electron;
    struct Cas {
        double E;     // MeV
        double gain;  // energy at the end of the step / E
        int i;        // material
    };
    for (const Cas& c : {Cas{0.1, 1.1, 0}, Cas{0.3, 1.1, 0}, Cas{1.0, 1.1, 0}, Cas{1.0, 1.3, 0},
                         Cas{3.0, 1.1, 0}, Cas{0.5, 1.3, 1}, Cas{0.2, 1.1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.E << " MeV x" << c.gain << " in " << c.i);
        InitialiserGenerateurThread(7);
        Montage m;
        CModeleDiffusionMultiple& d = m.modele;
        CMobile mobile = m.Mobile(e, c.E, c.i);
        mobile.adjoint = 1;
        mobile.longueurTrace = 0;  // first step in the volume: the limit lies far beyond
        const double R0 = m.parcours.GetParcours(c.E, c.i);
        const double T = m.parcours.GetParcours(c.gain * c.E, c.i) - R0;
        ASSERT_DOUBLE_EQ(d.LimiterPas(mobile, T), T);
        double t = T;
        const double z = d.CalculerLongueurGeometrique(mobile, t);

        // Trapezoids along the path: I(s) = integral of ds / lambda, z(s) = integral of exp(-I).
        const int n = 4000;
        std::vector<double> corde(n + 1, 0.0);
        auto inverse = [&](int k) {
            const double E = m.parcours.GetEnergieDuParcours(R0 + T * k / n, c.i);
            return 1.0 / d.LibreParcoursTransport(e, &m.liste.materiaux[c.i], E);
        };
        double I = 0, precedent = inverse(0);
        for (int k = 1; k <= n; ++k) {
            const double courant = inverse(k);
            const double I2 = I + 0.5 * (precedent + courant) * T / n;
            corde[k] = corde[k - 1] + 0.5 * (std::exp(-I) + std::exp(-I2)) * T / n;
            I = I2;
            precedent = courant;
        }
        const double attendu = corde[n];
        ASSERT_LT(attendu, 0.97 * T);  // a step that scatters
        ASSERT_GT(attendu, 0.2 * T);
        EXPECT_NEAR(z, attendu, 3e-3 * attendu);

        // The true length of half the chord.
        const double moitie = 0.5 * z;
        const int k =
            static_cast<int>(std::lower_bound(corde.begin(), corde.end(), moitie) - corde.begin());
        ASSERT_GT(k, 0);
        const double s = T * (k - 1 + (moitie - corde[k - 1]) / (corde[k] - corde[k - 1])) / n;
        const double vraie = d.CalculerLongueurVraie(mobile, T, z, moitie);
        EXPECT_NEAR(vraie, s, 3e-3 * s);
    }
}

// The deflection of an adjoint electron's step is that of a forward electron's step over the same
// path run the other way: from the energy of range R(E) + t, t the true length done (the step may
// have been cut by a boundary after its proposal), down to the energy E the adjoint step starts
// with. The first step in a volume scatters as any other; only the track's first step does not.
TEST(DiffusionMultiple, AdjointStepDeflectsAsTheForwardStepRunBackwards) {
    CParticule* e = &Particules().electron;
    struct Cas {
        double E;         // MeV
        double gain;      // energy at the end of the proposed step / E
        double fraction;  // of the proposed true length done
        bool entree;      // first step in the volume
    };
    for (const Cas& c :
         {Cas{0.3, 1.1, 1.0, false}, Cas{1.0, 1.1, 1.0, false}, Cas{1.0, 1.3, 0.5, false},
          Cas{0.5, 1.1, 1.0, true}, Cas{2.0, 1.3, 1.0, true}}) {
        SCOPED_TRACE(testing::Message() << c.E << " MeV x" << c.gain << ", " << c.fraction
                                        << (c.entree ? ", entering" : ""));
        InitialiserGenerateurThread(11);
        Montage m;
        CModeleDiffusionMultiple& d = m.modele;
        const double R0 = m.parcours.GetParcours(c.E, 0);
        const double T = m.parcours.GetParcours(c.gain * c.E, 0) - R0;
        const double t = c.fraction * T;
        const double fin = m.parcours.GetEnergieDuParcours(R0 + t, 0);
        const int n = 20000;
        double a1 = 0, a2 = 0, f1 = 0, f2 = 0;
        for (int k = 0; k < n; ++k) {
            CMobile mobile = m.Mobile(e, c.E);
            mobile.adjoint = 1;
            mobile.longueurTrace = 0;  // the proposal is a first step: its limit lies far beyond
            d.premierPasDansVolume = false;
            ASSERT_DOUBLE_EQ(d.LimiterPas(mobile, T), T);
            double vraie = T;
            const double G = d.CalculerLongueurGeometrique(mobile, vraie);
            double z = c.fraction < 1 ? 0.99 * c.fraction * G : G;
            if (!c.entree) mobile.longueurTrace = 1.0;
            d.premierPasDansVolume = c.entree;
            CDPoint P;
            Vecteur u;
            MilieuInfini milieu;
            ASSERT_TRUE(d.Diffuser(&milieu, mobile, t, z, P, u));
            a1 += u.z;
            a2 += u.z * u.z;
            // The forward step from the far end, in the same model state.
            CMobile avant = m.Mobile(e, fin);
            d.lambda0 = d.LibreParcoursTransport(e, avant.materiau, fin);
            const double x = d.TirerCosinusTheta(avant, t, c.E);
            f1 += x;
            f2 += x * x;
        }
        const double ma = a1 / n, mf = f1 / n;
        const double erreur = std::sqrt((a2 / n - ma * ma + f2 / n - mf * mf) / (n - 1));
        ASSERT_LT(mf, 0.97);
        EXPECT_NEAR(ma, mf, 3 * erreur);
    }
    // The track's first step keeps its direction; the same step later in the track turns.
    for (const int premier : {1, 0}) {
        InitialiserGenerateurThread(12);
        Montage m;
        CMobile mobile = m.Mobile(e, 1.0);
        mobile.adjoint = 1;
        mobile.longueurTrace = 0;
        const double T = m.modele.LimiterPas(mobile, 0.2);
        ASSERT_DOUBLE_EQ(T, 0.2);
        double vraie = T;
        double z = m.modele.CalculerLongueurGeometrique(mobile, vraie);
        mobile.premierPas = premier;
        CDPoint P;
        Vecteur u;
        MilieuInfini milieu;
        ASSERT_TRUE(m.modele.Diffuser(&milieu, mobile, T, z, P, u));
        if (premier) EXPECT_EQ(u.z, 1.0);
        else EXPECT_LT(u.z, 1.0);
    }
}

// The hadron process: tables of the hadron model, G unchanged for a neutral particle and the
// true length never above the proposed one.
TEST(DiffusionMultiple, ProcessusHadrons) {
    CListeMateriaux liste = ListeTest({"Al"});
    CParticule* p = &Particules().proton;
    CParticule neutre = *p;
    neutre.charge = 0;
    CHadronDiffusionMultiple processus;
    EXPECT_FALSE(processus.ConstruireTables(p));
    processus.listeMateriaux = &liste;
    ASSERT_TRUE(processus.ConstruireTables(p));
    ASSERT_EQ(processus.donneesMateriaux.GetTaille(), 1);
    EXPECT_GT(processus.donneesMateriaux.GetPremiereTable(0).GetValeur(0), 0);
    EXPECT_EQ(processus.T, 1e30);
    CMobile m = MobileTest(&neutre, &liste.materiaux[0], 10.0);
    EXPECT_EQ(processus.ProposerPas(m), 1e30);
    CMobile mp = MobileTest(p, &liste.materiaux[0], 10.0);
    mp.distanceFrontiere = 1e30;
    // Without range tables the step is not limited (a zero range would stop every proton).
    processus.T = 0.3;
    EXPECT_EQ(processus.ProposerPas(mp), 0.3);
    ParcoursElectrons parcours;
    processus.modele.SetTablesParcours(&parcours);
    VerifierLongueurProposee(processus, mp, 0.3);
}

// Below tfix a true step is neither limited nor converted; below tau_l the conversion is the
// series t (1 - tau / 2).
TEST(DiffusionMultiple, PetitsPas) {
    CParticule* e = &Particules().electron;
    Montage m;
    CModeleDiffusionMultiple& d = m.modele;
    CMobile mobile = m.Mobile(e, 1.0);
    const double petit = 0.5 * d.tfix;
    EXPECT_EQ(d.LimiterPas(mobile, petit), petit);
    double t = petit;
    EXPECT_EQ(d.CalculerLongueurGeometrique(mobile, t), petit);
    d.LimiterPas(mobile, 1e30);
    d.tfix = 1e-12;  // lambda is about 1 mm here: a tau of 1e-7 lies below the default tfix
    t = 1e-7 * d.lambda0;
    const double tau = t / d.lambda0;
    EXPECT_DOUBLE_EQ(d.CalculerLongueurGeometrique(mobile, t), t * (1 - tau / 2));
}

// The tabulated transport cross section follows the sum over the elements within a relative 1e-4
// at every energy of its grid's span, in light and heavy media, for electrons and positrons (the
// correction data differ by sign): 40 energies an octave, none on a grid point but the first.
// The mean free path of a step is read from the table there, and from the sum outside it, for a
// material the table was not made for, and for another particle.
TEST(DiffusionMultiple, TabulatedTransportCrossSectionFollowsTheSumOverTheElements) {
    CListeMateriaux liste = ListeTest({"Al", "eau", "Si"});
    liste.Ajouter(Materiau("Pb", 11.35, {{82, 1.0}}, 101));
    liste.materiaux.back().CalculerGrandeurs();
    const double emin = 1e-4, emax = 1e5;
    for (CParticule* p : {&Particules().electron, &Particules().positron}) {
        CModeleDiffusionMultiple d;
        d.listeMateriaux = &liste;
        d.Initialiser();
        d.ConstruireTablesSection(p, emin, emax);
        for (int i = 0; i < liste.GetTaille(); ++i) {
            CMateriau* m = &liste.materiaux[static_cast<size_t>(i)];
            CMobile mobile = MobileTest(p, m, 1.0);
            mobile.indiceMateriau = i;
            double ecartMax = 0, energieEcart = 0;
            const int parOctave = 40;
            const int n = static_cast<int>(std::log2(emax / emin) * parOctave);
            for (int k = 0; k < n; ++k) {
                const double E = emin * std::exp2((k + 0.37) / parOctave);
                const double formule = d.LibreParcoursTransport(p, m, E);
                const double ecart = std::fabs(d.LibreParcoursPas(mobile, E) / formule - 1.0);
                if (ecart > ecartMax) {
                    ecartMax = ecart;
                    energieEcart = E;
                }
            }
            EXPECT_LT(ecartMax, 1e-4)
                << p->nom << " in " << m->nom << " at " << energieEcart << " MeV";
            // Read from the table: linear between its points, not the sum itself.
            EXPECT_GT(ecartMax, 0.0) << p->nom << " in " << m->nom;
            for (double E : {0.5 * emin, 2.0 * emax}) {
                EXPECT_EQ(d.LibreParcoursPas(mobile, E), d.LibreParcoursTransport(p, m, E));
            }
        }
        // A mobile in a material other than its index's, or another particle: the sum.
        CMobile ailleurs = MobileTest(p, &liste.materiaux[3], 0.7);
        ailleurs.indiceMateriau = 0;
        EXPECT_EQ(d.LibreParcoursPas(ailleurs, 0.7),
                  d.LibreParcoursTransport(p, &liste.materiaux[3], 0.7));
        CParticule* autre =
            p == &Particules().electron ? &Particules().positron : &Particules().electron;
        CMobile autreParticule = MobileTest(autre, &liste.materiaux[3], 0.7);
        autreParticule.indiceMateriau = 3;
        EXPECT_EQ(d.LibreParcoursPas(autreParticule, 0.7),
                  d.LibreParcoursTransport(autre, &liste.materiaux[3], 0.7));
        d.OublierTablesSection();
        CMobile oublie = MobileTest(p, &liste.materiaux[0], 0.7);
        oublie.indiceMateriau = 0;
        EXPECT_EQ(d.LibreParcoursPas(oublie, 0.7),
                  d.LibreParcoursTransport(p, &liste.materiaux[0], 0.7));
    }
}
