// Photon and positron models: cross sections against xraylib, sampled final states against the
// textbook distributions (chi-square, fixed seeds), and energy conservation per interaction.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "mc_physics/models/CModelePhotonMaterialisation.h"
#include "mc_physics/models/CModelePositronAnnihilation.h"
#include "mc_physics/tests/OutilsPhotons.h"
#include "mc_base/GenerateursThreads.h"

namespace {

// Electron rest energy in MeV, the unit of the energies here. The balance tests compare sums such
// as E1 + E2 with T + 2 MC2 to 1e-12, so these digits must agree with the value the models use.
const double MC2 = 0.51099891;

// Integral of f over [a, b] by Simpson's rule on n (even) steps.
template <class F>
double Integrer(F f, double a, double b, int n = 400) {
    // The weights 1, 4, 2, ..., 4, 1 come out right only when the last inner index n - 1 is odd,
    // which is why n must be even.
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(a + i * h);
    return s * h / 3;
}

// Chi-square of samples of x in [a, b] against the density f (not normalised) over n equal bins.
template <class F>
void VerifierDistribution(const std::vector<double>& tirages, F f, double a, double b, int n) {
    std::vector<double> comptes(n, 0.0), p(n, 0.0);
    for (double x : tirages) {
        // The cast truncates, so x = b gives n and the clamp puts it in the last bin: on [-1, 1]
        // with 50 bins, x = 1 gives 50 and is counted in bin 49. A sample outside the interval is
        // also counted in an end bin rather than dropped, so the counts still add up to the number
        // of samples.
        int i = static_cast<int>((x - a) / (b - a) * n);
        comptes[std::min(std::max(i, 0), n - 1)] += 1;
    }
    double total = 0;
    for (int i = 0; i < n; ++i)
        total += p[i] = Integrer(f, a + (b - a) * i / n, a + (b - a) * (i + 1) / n, 40);
    for (auto& v : p) v /= total;
    int degres = 0;
    // The degrees of freedom come back through the last argument, so this call has to precede the
    // lookup of the critical value.
    const double khi = KhiDeux(comptes, p, static_cast<double>(tirages.size()), degres);
    EXPECT_LT(khi, KhiDeuxCritique(degres)) << degres << " degrees of freedom";
}

CMobile Photon(CMateriau* m, double E) {
    // The direction is a unit vector (0.36 + 0.64 = 1) lying along none of the axes.
    return MobileTest(&Particules().photon, m, E, Vecteur(0.6, 0.0, 0.8));
}

// Sums kinetic energies from index depuis to the end of the stack; an empty stack or an index past
// the end gives 0.
double Somme(const CPileSecondaires& pile, std::size_t depuis) {
    double s = 0;
    for (std::size_t i = depuis; i < pile.size(); ++i) s += pile[i].energieCinetique;
    return s;
}

}  // namespace

TEST(Photons, SectionsMassiquesCommeXraylibHorsDesAretes) {
    CModelePhotonDiffusionCompton& c = ComptonInstalle();
    CModelePhotonEffetPhotoElectrique& pe = PhotoElectriqueInstalle();
    // A failure to load the subshell data stops the test here with the model's own message, before
    // any cross section is compared.
    ASSERT_TRUE(pe.sousCouchesChargees) << pe.GetErreur();
    const std::vector<PointXraylib> points = LireReferenceXraylib();
    ASSERT_FALSE(points.empty());
    const std::map<int, std::string> noms = {
        {13, "Al"}, {14, "Si"}, {29, "Cu"}, {74, "W"}, {82, "Pb"}};
    int compares = 0;
    double pireC = 0, pireP = 0;
    for (const PointXraylib& r : points) {
        const double E = r.energie, compton = r.compton, photo = r.photo;
        const auto it = noms.find(r.Z);
        // Skips elements with no test material and points flagged as lying at an absorption edge,
        // where the section jumps and a small shift in edge energy would give a large relative
        // deviation.
        if (it == noms.end() || r.arete) continue;
        CMateriau* m = MateriauPhotons(it->second);
        const double rho = m->densite * 1000.0;  // kg/m3
        // 1/m over kg/m3 -> m2/kg; x 10 -> cm2/g
        const double sc = c.SectionEfficaceParVolume(&Particules().photon, m, E) / rho * 10;
        const double sp = pe.SectionEfficaceParVolume(&Particules().photon, m, E) / rho * 10;
        EXPECT_NEAR(sc, compton, 0.05 * compton) << it->second << " " << E;
        EXPECT_NEAR(sp, photo, 0.05 * photo) << it->second << " " << E;
        pireC = std::max(pireC, std::fabs(sc / compton - 1));
        pireP = std::max(pireP, std::fabs(sp / photo - 1));
        ++compares;
    }
    // Guards against passing on almost nothing: if the reference lost its points or most were
    // skipped, the loop above would raise no failure.
    EXPECT_GT(compares, 150);
    std::cout << "largest deviation from xraylib: Compton " << 100 * pireC << " %, photo-electric "
              << 100 * pireP << " %\n";
}

TEST(Photons, KleinNishinaAuDessusDe5MeV) {
    CModelePhotonDiffusionCompton& c = ComptonInstalle();
    // The fixed seed makes the samples, and therefore the chi-square result, repeatable from run
    // to run.
    InitialiserGenerateurThread(40);
    CMateriau* eau = MateriauPhotons("eau");
    for (double E0 : {5.5, 20.0}) {
        SCOPED_TRACE(E0);
        // Ratio E'/E0 at full backscatter, the lowest the kinematics allow, so eps lies in [e0,
        // 1]. For 5.5 MeV, k = 10.76 and e0 = 1 / 22.53 = 0.044.
        const double k = E0 / MC2, e0 = 1 / (1 + 2 * k);
        std::vector<double> eps;
        CMobile p = Photon(eau, E0);
        for (int i = 0; i < 100000; ++i) {
            double Ep = 0, Te = 0;
            Vecteur dp, de;
            int Z = 0, s = 0;
            ASSERT_TRUE(c.TirerDiffusion(p, Ep, Te, dp, de, Z, s));
            // Above 5 MeV the electron is treated as free, and -1 reports that no subshell was
            // involved. This is what makes the comparison with the pure Klein-Nishina shape below
            // valid.
            ASSERT_EQ(s, -1);
            eps.push_back(Ep / E0);
        }
        // d sigma / d eps ~ (1/eps + eps)(1 - eps sin2 / (1 + eps2)), cos = 1 - (1 - eps)/(k eps)
        auto kn = [k](double x) {
            // Cosine of the scattering angle from the energy ratio: x = 1 gives 1 (forward), and x
            // = e0 gives 1 - 2k / k = -1 (backward), so the bins span the whole angular range.
            const double c = 1 - (1 - x) / (k * x);
            return (1 / x + x) * (1 - x * (1 - c * c) / (1 + x * x));
        };
        VerifierDistribution(eps, kn, e0, 1.0, 40);
    }
}

// Mean energies of the scattered photon and of the electron against the evaluated data (EPDL
// 72/10, which include the binding effects through the incoherent scattering function).
TEST(Photons, EnergiesMoyennesDuComptonCommeEpdl) {
    CModelePhotonDiffusionCompton& c = ComptonInstalle();
    InitialiserGenerateurThread(49);
    const std::map<int, std::string> noms = {{6, "C"}, {13, "Al"}, {29, "Cu"}, {82, "Pb"}};
    std::ifstream f(VOSTREL_REFERENCE_COMPTON);
    ASSERT_TRUE(f.good());
    std::string ligne;
    int compares = 0;
    double pireP = 0, pireE = 0;
    while (std::getline(f, ligne)) {
        // Blank lines and lines starting with # are skipped; any other line must supply Z, the
        // incident energy and the two mean energies, or the test stops.
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        int Z = 0;
        double E0 = 0, photon = 0, electron = 0;
        ASSERT_TRUE(l >> Z >> E0 >> photon >> electron);
        const auto it = noms.find(Z);
        if (it == noms.end()) continue;
        SCOPED_TRACE(it->second + " " + std::to_string(E0));
        CMobile p = Photon(MateriauPhotons(it->second), E0);
        const int N = 20000;
        double sP = 0, sE = 0;
        for (int i = 0; i < N; ++i) {
            double Ep = 0, Te = 0;
            Vecteur dp, de;
            int z = 0, s = 0;
            ASSERT_TRUE(c.TirerDiffusion(p, Ep, Te, dp, de, z, s));
            sP += Ep;
            sE += Te;
        }
        // The two means are kept apart because E0 - mP is the whole energy transfer, whereas mE is
        // what the electron keeps as kinetic energy.
        const double mP = sP / N, mE = sE / N;
        // EPDL gives the electron E0 - E' (no binding energy): the transfer is compared where the
        // binding energies are small against it. Below 100 keV in lead the impulse approximation
        // and the scattering-function model part (2 % on the photon at 20 keV): reported only.
        if (Z == 82 && E0 < 0.1) {
            std::cout << "lead at " << E0 << " MeV: mean photon energy " << 100 * (mP / photon - 1)
                      << " % from EPDL\n";
            continue;
        }
        EXPECT_NEAR(mP, photon, 0.015 * photon);
        // The transfer is held to 2 %, the electron's own kinetic energy only to 5 %, since the
        // binding energy taken from it is absent from the reference value.
        if (E0 >= 0.3) {
            EXPECT_NEAR(E0 - mP, electron, 0.02 * electron);
            EXPECT_NEAR(mE, electron, 0.05 * electron);
        }
        pireP = std::max(pireP, std::fabs(mP / photon - 1));
        if (E0 >= 0.3) pireE = std::max(pireE, std::fabs((E0 - mP) / electron - 1));
        ++compares;
    }
    // An exact count, so a reference row lost or added for these elements shows up. The lead rows
    // below 0.1 MeV leave the loop before the counter and are not among the 22.
    EXPECT_EQ(compares, 22);
    std::cout << "largest deviation of the mean energies from EPDL: photon " << 100 * pireP
              << " %, energy transfer from 0.3 MeV " << 100 * pireE << " %\n";
}

TEST(Photons, NormalisationDeLaSectionDifferentielle) {
    CModelePhotonDiffusionCompton& c = ComptonInstalle();
    CMateriau* cu = MateriauPhotons("Cu");
    for (double E0 : {0.1, 1.0, 10.0}) {
        const double k = E0 / MC2;
        // Integrates over the scattered energy from the backscatter minimum to E0. For E0 = 1 MeV
        // the lower bound is 1 / 4.914 = 0.2035 MeV; the factor 1 + 1e-12 keeps the first point
        // just inside the allowed range, where rounding could otherwise put it outside and lose an
        // end value.
        const double integrale = Integrer(
            [&](double E1) {
                return c.SectionEfficaceDifferentielle(&Particules().photon, cu, E0, E1);
            },
            E0 / (1 + 2 * k) * (1 + 1e-12), E0, 4000);
        // The differential section is per atom, so multiplying by the atoms per volume makes it
        // comparable with the macroscopic Klein-Nishina section.
        EXPECT_NEAR(integrale * cu->totalAtomesParVolume,
                    c.SectionEfficaceKleinNishina(&Particules().photon, cu, E0),
                    1e-3 * integrale * cu->totalAtomesParVolume);
    }
    EXPECT_EQ(c.SectionEfficaceKleinNishina(&Particules().photon, cu, 0.0009), 0.0);
    // Adjoint tables: cumulative, and Ea above mc2/2 integrates up to emax.
    CTableMC t;
    // 0.3 MeV is above mc2 / 2 = 0.2555 MeV. Below that value a scattered photon of energy E' can
    // come from at most E' / (1 - 2 E' / mc2); above it the kinematics set no upper bound, so emax
    // alone ends the table. Its last energy is the transfer, 10 - 0.3 = 9.7 MeV.
    c.ConstruireTableProjectileDiffuse(t, &Particules().photon, cu, 0.3, 0.001, 10.0);
    ASSERT_GT(t.GetDimension(), 5);
    for (int i = 1; i < t.GetDimension(); ++i) EXPECT_GE(t.GetValeur(i), t.GetValeur(i - 1));
    EXPECT_NEAR(t.GetEnergie(t.GetDimension() - 1), 10.0 - 0.3, 1e-9);
    c.ConstruireTablesAdjointes(&Particules().photon, cu, 0.001, 10.0);
    // The energies, the tables and the totals are parallel lists, so one index must be valid in
    // all three.
    EXPECT_EQ(static_cast<int>(c.energiesAdjointes.size()), c.tablesAdjointes.GetTaille());
    EXPECT_EQ(c.totalAdjoint.GetDimension(), c.tablesAdjointes.GetTaille());
}

TEST(Photons, CosinusDeSauter) {
    CModelePhotonEffetPhotoElectrique& pe = PhotoElectriqueInstalle();
    InitialiserGenerateurThread(41);
    for (double T : {0.01, 0.1, 1.0}) {
        SCOPED_TRACE(T);
        // Lorentz factor and velocity of the photo-electron. For T = 0.1 MeV, g = 1.196 and b =
        // 0.548, enough to tilt the distribution forward.
        const double g = T / MC2 + 1, b = std::sqrt(1 - 1 / (g * g));
        std::vector<double> cosinus;
        for (int i = 0; i < 100000; ++i) cosinus.push_back(pe.TirerCosinusSauter(T));
        // Sauter: sin2 / (1 - b cos)^4 [1 + g (g - 1)(g - 2)(1 - b cos) / 2]
        auto sauter = [g, b](double c) {
            const double d = 1 - b * c;
            return (1 - c * c) / (d * d * d * d) * (1 + 0.5 * g * (g - 1) * (g - 2) * d);
        };
        VerifierDistribution(cosinus, sauter, -1.0, 1.0, 50);
    }
    // At 0.9 keV the cosine is exactly 1: the electron goes straight ahead instead of being
    // sampled.
    EXPECT_EQ(pe.TirerCosinusSauter(0.0009), 1.0);
}

TEST(Photons, SousCoucheDuPlombA100keV) {
    CModelePhotonEffetPhotoElectrique& pe = PhotoElectriqueInstalle();
    InitialiserGenerateurThread(42);
    const CElement* plomb = MateriauPhotons("Pb")->GetElement(0);
    const double E = 0.1;
    // The counts and the expected probabilities share the model's subshell numbering, in which
    // index 0 is K.
    const int n = pe.couches.GetNbSousCouches(82);
    std::vector<double> comptes(n, 0.0), p(n, 0.0);
    const int tirages = 100000;
    for (int i = 0; i < tirages; ++i) {
        const int s = pe.ChoisirSousCouche(&Particules().photon, plomb, E);
        // Must come before the count: a negative result means no subshell was chosen and would
        // index outside the vector.
        ASSERT_GE(s, 0);
        comptes[s] += 1;
    }
    double total = 0;
    // Expected shares are the subshell sections at this energy over their sum. A subshell that
    // cannot be ionised should have zero section here and receive no counts.
    for (int i = 0; i < n; ++i) total += p[i] = pe.SectionEfficaceSousCouche(82, i, E);
    for (auto& v : p) v /= total;
    int degres = 0;
    const double khi = KhiDeux(comptes, p, tirages, degres);
    EXPECT_LT(khi, KhiDeuxCritique(degres)) << degres << " degrees of freedom";
    EXPECT_NEAR(comptes[0] / tirages, 0.8, 0.05);  // the K shell takes about 80 % above its edge
    // Between the evaluated edge and the built-in binding energy of K (88.011 and 88.004 keV) the
    // K shell is never chosen.
    for (int i = 0; i < 2000; ++i)
        EXPECT_NE(pe.ChoisirSousCouche(&Particules().photon, plomb, 0.088007), 0);
    // Lead's evaluated L3 edge (13.041 keV) lies below its built-in binding energy (13.055 keV): a
    // photon between the two never ionises L3, whose binding energy it could not pay.
    for (int i = 0; i < 2000; ++i) {
        const int s = pe.ChoisirSousCouche(&Particules().photon, plomb, 0.013048);
        ASSERT_GE(s, 0);
        // The chosen subshell's built-in binding energy must not exceed the photon energy,
        // otherwise the electron would start with negative kinetic energy.
        ASSERT_LE(pe.couches.GetEnergieLiaison(82, s), 0.013048) << s;
    }
}

TEST(Photons, AnnihilationSelonHeitler) {
    CModelePositronAnnihilation a;
    // Taking the radius from the model means that the 1e-12 comparison tests the formula and not
    // the digits of the constant.
    const double re = a.constantes.rayonClassiqueElectron;
    for (double T : {1e-3, 0.01, 0.1, 1.0, 10.0, 1000.0}) {
        // r is the positron's momentum in units of mc. The list starts above T = 0 because there g
        // = 1 and r = 0, and the formula divides by both r and g * g - 1.
        const double g = T / MC2 + 1, r = std::sqrt(g * g - 1);
        const double heitler = M_PI * re * re / (g + 1) *
                               ((g * g + 4 * g + 1) / (g * g - 1) * std::log(g + r) - (g + 3) / r);
        EXPECT_NEAR(a.SectionEfficaceParElectron(&Particules().positron, T), heitler,
                    1e-12 * heitler)
            << T;
    }
    // An electron is refused with -1, which a caller must tell apart from a true section of zero.
    EXPECT_EQ(a.SectionEfficaceParElectron(&Particules().electron, 1.0), -1.0);
}

TEST(Photons, SectionDePaireEtPartage) {
    CModelePhotonMaterialisation paire;
    // The model is built directly here rather than by a helper, so the particle table and the
    // material list are set before it is used.
    paire.tableParticules = &Particules();
    paire.listeMateriaux = &MateriauxPhotons();
    const CElement* pb = MateriauPhotons("Pb")->GetElement(0);
    const CParticule* g = &Particules().photon;
    EXPECT_EQ(paire.SectionEfficaceParAtome(g, pb, 2 * MC2), 0.0);
    const double s15 = paire.SectionEfficaceParAtome(g, pb, 1.5);
    for (double E : {1.1, 1.3, 1.45}) {
        // Below 1.5 MeV the section follows the square of the energy above threshold, scaled to
        // its value at 1.5 MeV. At 1.3 MeV, r = 0.2780 / 0.4780 = 0.5816, so the section is 0.338
        // of s15.
        const double r = (E - 2 * MC2) / (1.5 - 2 * MC2);
        EXPECT_NEAR(paire.SectionEfficaceParAtome(g, pb, E), s15 * r * r, 1e-9 * s15);
    }
    // Below 2 mc2 no pair; between 2 mc2 and 2 MeV the sharing is uniform.
    InitialiserGenerateurThread(43);
    CMobile p = Photon(MateriauPhotons("Pb"), 0.9);
    double Tm = 0, Tp = 0;
    EXPECT_FALSE(paire.TirerEnergies(p, p.materiau, Tm, Tp));
    p.energieCinetique = 1.6;
    std::vector<double> eps;
    for (int i = 0; i < 50000; ++i) {
        ASSERT_TRUE(paire.TirerEnergies(p, p.materiau, Tm, Tp));
        // Uses the total energy (kinetic plus rest) of the less energetic particle as a fraction
        // of the photon's. This folds the symmetric sharing onto [0.319, 0.5] at 1.6 MeV,
        // whichever of the two particles received the smaller part.
        eps.push_back((std::min(Tm, Tp) + MC2) / 1.6);
    }
    VerifierDistribution(
        eps, [](double) { return 1.0; }, MC2 / 1.6, 0.5, 20);
}

TEST(Photons, TableDeCorrespondanceDesLacunes) {
    CModelePhotonEffetPhotoElectrique& pe = PhotoElectriqueInstalle();
    // Maps each photo-electric subshell index to the relaxation's own index for the same vacancy,
    // with -1 where the relaxation has none.
    const auto fer = pe.desexcitation.IndicesRelaxation(26, pe.couches);
    ASSERT_EQ(fer.size(), 9u);
    EXPECT_EQ(std::vector<int>(fer.begin(), fer.begin() + 7),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(fer[7] == 7 || fer[7] == 8);  // M4 and M5 kept whole
    EXPECT_EQ(fer[8], -1);                    // 4s is not a vacancy the relaxation treats
    for (int Z = 6; Z <= 99; ++Z) {
        const auto ind = pe.desexcitation.IndicesRelaxation(Z, pe.couches);
        ASSERT_FALSE(ind.empty()) << Z;
        // K must map to K for each element in this range, and no relaxation subshell may be
        // reached from two photo-electric ones. Repeated -1 entries are allowed, which is why the
        // check skips negatives.
        EXPECT_EQ(ind[0], 0) << Z;
        std::vector<int> vus;
        for (int v : ind)
            if (v >= 0) {
                EXPECT_EQ(std::count(vus.begin(), vus.end(), v), 0)
                    << "Z " << Z << " relaxation subshell " << v;
                vus.push_back(v);
            }
    }
    // Boron lies just below the range: an empty list, not a list of -1, tells that the element has
    // no relaxation.
    EXPECT_TRUE(pe.desexcitation.IndicesRelaxation(5, pe.couches).empty());
}

TEST(Photons, ElementAuDelaDe92) {
    CModelePhotonEffetPhotoElectrique& pe = PhotoElectriqueInstalle();
    // Exactly one message is expected, and it names the element beyond uranium.
    ASSERT_EQ(pe.GetMessages().size(), 1u);
    EXPECT_NE(pe.GetMessages()[0].find("Pu"), std::string::npos) << pe.GetMessages()[0];
    CElement u = *TableRemplie().GetElement(92);
    CElement pu = *TableRemplie().GetElement(94);
    // Compared with equality because plutonium uses uranium's section unchanged, not a scaled or
    // extrapolated one.
    EXPECT_EQ(pe.SectionEfficaceParAtome(&Particules().photon, &pu, 0.1),
              pe.SectionEfficaceParAtome(&Particules().photon, &u, 0.1));
    InitialiserGenerateurThread(44);
    CMobile p = Photon(MateriauPhotons("Pu"), 0.2);
    for (int i = 0; i < 1000; ++i) {
        double E = 0, depot = 0;
        CMobile e;
        CPileSecondaires pile;
        ASSERT_TRUE(pe.Interagir(p, E, e, pile, depot));
        // A null particle means that no electron was emitted, so its energy counts as zero and the
        // balance rests on the secondaries and the deposit.
        const double Te = e.particule ? e.energieCinetique : 0.0;
        EXPECT_NEAR(Te + Somme(pile, 0) + depot, 0.2, 2e-3);
    }
}

// Energy balance per interaction over 1e5 interactions of each case. The relaxation's binding
// energies (EADL) may exceed the built-in ones: that difference is the only tolerance (lead K:
// 88.011 against 88.004 keV).
namespace {

const int N_CONSERVATION = 100000;
// In MeV, hence 20 eV: wide enough for the 7 eV gap of lead K, yet far below the binding energies
// whose loss it has to reveal.
const double TOLERANCE_LIAISONS = 2e-5;

// One case of the balance tests: material name, photon energy in MeV, and a flag that turns
// fluorescence and Auger emission on or off together.
struct CasPhoton {
    const char* materiau;
    double E;
    bool relaxation;
};

}  // namespace

TEST(Photons, ConservationCompton) {
    InitialiserGenerateurThread(45);
    CModelePhotonDiffusionCompton& c = ComptonInstalle();
    const int N = N_CONSERVATION;
    double pire = 0;
    // The cases lie on both sides of the 5 MeV switch: 5.0 still uses the subshell model, while
    // 8.0 uses free electrons and can leave neither a vacancy nor a deposit.
    for (const CasPhoton& k : std::vector<CasPhoton>{{"Pb", 0.1, true},
                                                     {"eau", 1.0, true},
                                                     {"Cu", 0.03, true},
                                                     {"Pb", 5.0, true},
                                                     {"Cu", 8.0, true},
                                                     {"Pb", 0.1, false}}) {
        SCOPED_TRACE(std::string("Compton ") + k.materiau + " " + std::to_string(k.E));
        c.desexcitation.fluorescence = c.desexcitation.auger = k.relaxation;
        CMobile p = Photon(MateriauPhotons(k.materiau), k.E);
        long relaxations = 0, interactions = 0;
        for (int i = 0; i < N; ++i) {
            double E = 0, depot = 0;
            Vecteur d;
            CMobile e;
            CPileSecondaires pile;
            // A refused interaction is left out of the balance, but the count after the loop
            // requires more than 99,000 of the 100,000 to succeed, so refusals must stay rare.
            if (!c.Interagir(p, E, d, e, pile, depot)) continue;
            ++interactions;
            relaxations += !pile.empty();
            const double Te = e.particule ? e.energieCinetique : 0.0;
            // Everything that leaves or stays, minus what came in: scattered photon, electron,
            // relaxation products and local deposit. A positive value means that energy was
            // created.
            const double ecart = E + Te + Somme(pile, 0) + depot - k.E;
            pire = std::max(pire, std::fabs(ecart));
            ASSERT_NEAR(ecart, 0.0, TOLERANCE_LIAISONS)
                << "E' " << E << " Te " << Te << " deposit " << depot;
            ASSERT_GE(Te, 0.0);
            if (k.E > 5.0) {
                ASSERT_TRUE(pile.empty() && depot == 0.0);
            }
        }
        EXPECT_GT(interactions, N * 0.99);
        // Secondaries come only from a relaxed vacancy, so there must be none with the relaxation
        // off or above 5 MeV. They are required for lead alone; water and copper are checked for
        // energy balance only.
        if (!k.relaxation || k.E > 5.0) {
            EXPECT_EQ(relaxations, 0);
        } else if (std::string(k.materiau) == "Pb") {
            EXPECT_GT(relaxations, 0);
        }
    }
    // The flags belong to the model that the helper returns by reference, so they are put back on
    // for later users.
    c.desexcitation.fluorescence = c.desexcitation.auger = true;
    std::cout << "largest Compton energy imbalance: " << pire * 1e6 << " eV\n";
}

TEST(Photons, ConservationPhotoElectrique) {
    InitialiserGenerateurThread(47);
    CModelePhotonEffetPhotoElectrique& pe = PhotoElectriqueInstalle();
    const int N = N_CONSERVATION;
    double pire = 0;
    // 0.0881 MeV lies just above lead's K edge, and 0.013048 MeV between the evaluated L3 edge and
    // its built-in binding energy, where a wrong choice of subshell would break the balance.
    for (const CasPhoton& k : std::vector<CasPhoton>{{"Pb", 0.1, true},
                                                     {"Pb", 0.0881, true},
                                                     {"Pb", 0.013048, true},
                                                     {"Cu", 0.02, true},
                                                     {"C", 0.01, true},
                                                     {"Pb", 0.1, false}}) {
        SCOPED_TRACE(std::string("photo-electric ") + k.materiau + " " + std::to_string(k.E));
        pe.desexcitation.fluorescence = pe.desexcitation.auger = k.relaxation;
        CMobile p = Photon(MateriauPhotons(k.materiau), k.E);
        double deposes = 0;
        long produits = 0;
        for (int i = 0; i < N; ++i) {
            // Starts at 1 so that the zero checked below proves that the model wrote it: the
            // photon is absorbed whole.
            double E = 1, depot = 0;
            CMobile e;
            CPileSecondaires pile;
            ASSERT_TRUE(pe.Interagir(p, E, e, pile, depot));
            ASSERT_EQ(E, 0.0);
            const double Te = e.particule ? e.energieCinetique : 0.0;
            const double ecart = Te + Somme(pile, 0) + depot - k.E;
            pire = std::max(pire, std::fabs(ecart));
            ASSERT_NEAR(ecart, 0.0, TOLERANCE_LIAISONS);
            deposes += depot;
            produits += static_cast<long>(pile.size());
        }
        if (std::string(k.materiau) == "Pb") {
            // For lead the products must appear exactly when the relaxation is on, which tests
            // both directions of the switch.
            EXPECT_EQ(produits > 0, k.relaxation);
        }
        // Carbon and a relaxation switched off keep the binding energy as a local deposit.
        EXPECT_GT(deposes, 0.0);
    }
    pe.desexcitation.fluorescence = pe.desexcitation.auger = true;
    std::cout << "largest photo-electric energy imbalance: " << pire * 1e6 << " eV\n";
}

TEST(Photons, ConservationPaireEtAnnihilation) {
    InitialiserGenerateurThread(48);
    const int N = N_CONSERVATION;
    CModelePhotonMaterialisation paire;
    paire.tableParticules = &Particules();
    paire.listeMateriaux = &MateriauxPhotons();
    for (double E : {1.2, 3.0, 10.0, 100.0}) {
        CMobile p = Photon(MateriauPhotons("Pb"), E);
        for (int i = 0; i < N; ++i) {
            double reste = 1;
            CMobile m, q;
            ASSERT_TRUE(paire.Interagir(p, reste, m, q)) << E;
            // The photon's energy pays for two rest masses and the remainder is shared as kinetic
            // energy: 3 MeV leaves 1.978 MeV for the pair.
            ASSERT_NEAR(m.energieCinetique + q.energieCinetique, E - 2 * MC2, 1e-12 * E);
            ASSERT_GE(std::min(m.energieCinetique, q.energieCinetique), 0.0);
            ASSERT_EQ(m.particule, &Particules().electron);
            ASSERT_EQ(q.particule, &Particules().positron);
            ASSERT_EQ(m.processus, 332);
            ASSERT_EQ(m.generation, p.generation + 1);
        }
    }

    CModelePositronAnnihilation a;
    a.tableParticules = &Particules();
    a.listeMateriaux = &MateriauxPhotons();
    for (double T : {0.0, 0.001, 0.3, 10.0}) {
        SCOPED_TRACE(T);
        CMobile pos =
            MobileTest(&Particules().positron, MateriauPhotons("Cu"), T, Vecteur(0.0, 0.6, 0.8));
        // Positron momentum times c, in MeV: T = 0.3 gives sqrt(0.3 * 1.322) = 0.630. It is zero
        // at rest, where the incident direction has no effect on the balance.
        const double P = std::sqrt(T * (T + 2 * MC2));
        for (int i = 0; i < N; ++i) {
            double reste = 1;
            CMobile g1, g2;
            ASSERT_TRUE(a.Interagir(pos, reste, g1, g2));
            const double E1 = g1.energieCinetique, E2 = g2.energieCinetique;
            ASSERT_NEAR(E1 + E2, T + 2 * MC2, 1e-12);
            const Vecteur& d1 = g1.direction;
            const Vecteur& d2 = g2.direction;
            if (T == 0) {
                // At rest the total momentum is zero, so the two photons share the energy equally
                // and leave in opposite directions.
                ASSERT_DOUBLE_EQ(E1, MC2);
                ASSERT_NEAR(d1.x + d2.x, 0, 1e-12);
                ASSERT_NEAR(d1.y + d2.y, 0, 1e-12);
                ASSERT_NEAR(d1.z + d2.z, 0, 1e-12);
            } else {
                // A photon's momentum times c equals its energy, so each direction weighted by its
                // energy must add up to the positron's momentum, component by component.
                ASSERT_NEAR(E1 * d1.x + E2 * d2.x, P * pos.direction.x, 1e-9);
                ASSERT_NEAR(E1 * d1.y + E2 * d2.y, P * pos.direction.y, 1e-9);
                ASSERT_NEAR(E1 * d1.z + E2 * d2.z, P * pos.direction.z, 1e-9);
            }
        }
    }
}

TEST(Photons, ModeleDeCouchesJusqua5MeVInclus) {
    CModelePhotonDiffusionCompton& c = ComptonInstalle();
    InitialiserGenerateurThread(46);
    CMobile p = Photon(MateriauPhotons("Cu"), 5.0);
    double Ep = 0, Te = 0;
    Vecteur dp, de;
    // Starts at -1, the value for a free electron, so the check below passes only if a subshell
    // was really chosen at exactly 5 MeV.
    int Z = 0, s = -1;
    ASSERT_TRUE(c.TirerDiffusion(p, Ep, Te, dp, de, Z, s));
    EXPECT_EQ(Z, 29);
    EXPECT_GE(s, 0);
    // A subshell bound more tightly than E0 takes no part: 20 keV in lead never ionises K or L.
    CMobile q = Photon(MateriauPhotons("Pb"), 0.012);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(c.TirerDiffusion(q, Ep, Te, dp, de, Z, s));
        ASSERT_GE(c.couches.GetEnergieLiaison(82, s), 0.0);
        // Lead's L3 is bound by 13.055 keV and L2, L1 and K more tightly still, so a limit of 12
        // keV leaves only M and the shells outside it.
        ASSERT_LT(c.couches.GetEnergieLiaison(82, s), 0.012) << s;
    }
}
