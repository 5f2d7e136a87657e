#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "mc_physics/processes/CHadronIonisation.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CTableIons.h"
#include "foundation/CDVecteur.h"

namespace {

CTableIons& Ions() {
    static CTableIons ions;
    static const bool rempli = (ions.tableElements = &TableRemplie(), ions.Remplir());
    (void)rempli;
    return ions;
}

struct Montage {
    CListeMateriaux liste;
    CDVecteur coupures;
    CHadronIonisation ionisation;
    explicit Montage(const std::vector<std::string>& noms, double coupure = 0.01)
        : Montage(ListeTest(noms), coupure) {}
    explicit Montage(CListeMateriaux materiaux, double coupure = 0.01)
        : liste(std::move(materiaux)) {
        for (int i = 0; i < liste.GetTaille(); ++i) coupures.Ajouter(coupure);
        ionisation.tableParticules = &Particules();
        ionisation.listeMateriaux = &liste;
        ionisation.coupures = &coupures;
    }
    // CSDA range (mm) from the unrestricted stopping of the process.
    double Parcours(CParticule* p, int i, double T) {
        const CTableMC s = ionisation.TablePerteEnergie(p, &liste.materiaux[i], true);
        const CTableMC r = ionisation.ConstruireTableParcours(&s, &liste.materiaux[i]);
        bool hors;
        return r.Valeur(T, hors);
    }
};

}  // namespace

// Electronic stopping (MeV cm2/g) and CSDA range (g/cm2) of protons: NIST PSTAR (ICRU Report 49).
struct ReferenceProton {
    const char* materiau;
    double T, S, R, toleranceR;
};
const ReferenceProton kPstar[] = {
    // Liquid water at 1 MeV: the element sum (Bragg additivity, no phase effect) stops the proton
    // about 5 % short of the measured water range; the stopping itself is within 3 %.
    {"eau", 1.0, 260.8, 2.458e-3, 0.06}, {"eau", 10.0, 45.67, 0.1230, 0.03},
    {"eau", 100.0, 7.289, 7.718, 0.03},  {"Al", 1.0, 172.6, 3.969e-3, 0.03},
    {"Al", 10.0, 33.95, 0.1701, 0.03},   {"Al", 100.0, 5.678, 9.986, 0.03},
    {"Si", 1.0, 176.6, 3.830e-3, 0.03},  {"Si", 10.0, 34.69, 0.1664, 0.03},
};

// Electronic stopping of helium ions in aluminium from the ICRU Report 49 helium parametrisation
// (the low-energy basis of NIST ASTAR; Al row A0-A4 = 2.5, 0.625, 45.7, 0.1, 4.359), MeV cm2/g.
double StoppingHeliumAluminium(double T) {
    const double slow = 2.5 * std::pow(1000.0 * T, 0.625);
    const double shigh = std::log(1.0 + 0.1 / T + 4.359 * T) * 45.7 / T;
    const double s = slow * shigh / (slow + shigh);        // 1e-15 eV cm2 per atom
    return s * 1e-15 * 1e-6 * 6.02214076e23 / 26.9815385;  // MeV cm2/g
}

TEST(HadronIonisation, ProtonsEtAlphasSelonLesTablesPubliees) {
    Montage m({"eau", "Al", "Si"});
    CParticule* p = &Particules().proton;
    ASSERT_TRUE(m.ionisation.ConstruireTables(p));
    for (const ReferenceProton& r : kPstar) {
        const int i = r.materiau == std::string("eau")  ? 0
                      : r.materiau == std::string("Al") ? 1
                                                        : 2;
        CMateriau* mat = &m.liste.materiaux[i];
        const double S = m.ionisation.PouvoirArretModele(p, mat, r.T, 1e300) * 10.0 / mat->densite;
        const double R = m.Parcours(p, i, r.T) / 10.0 * mat->densite;
        EXPECT_NEAR(S / r.S, 1.0, 0.03) << r.materiau << " " << r.T << " MeV";
        EXPECT_NEAR(R / r.R, 1.0, r.toleranceR) << r.materiau << " " << r.T << " MeV";
    }
    CParticule* a = &Ions().alpha;
    CMateriau* al = &m.liste.materiaux[1];
    for (double T : {1.0, 4.0, 8.0, 20.0}) {
        const double S = m.ionisation.PouvoirArretModele(a, al, T, 1e300) * 10.0 / al->densite;
        EXPECT_NEAR(S / StoppingHeliumAluminium(T), 1.0, 0.05) << "alpha " << T << " MeV";
    }
}

// The switch lies at the same velocity for every particle (2 MeV x M / Mp), where the two models
// agree within a few per cent, and dE/dx has no step there.
TEST(HadronIonisation, BasculeAVitesseEgaleSansSaut) {
    Montage m({"eau", "Al", "Au"});
    CParticule* p = &Particules().proton;
    CParticule* a = &Ions().alpha;
    EXPECT_DOUBLE_EQ(m.ionisation.EnergieBascule(p), 2.0);
    EXPECT_NEAR(m.ionisation.EnergieBascule(a), 2.0 * a->GetMasse() / p->GetMasse(), 1e-12);
    for (CParticule* q : {p, a})
        for (CMateriau& mat : m.liste.materiaux) {
            const double ts = m.ionisation.EnergieBascule(q);
            const double bas = m.ionisation.PouvoirArretModele(q, &mat, ts, 1e300);
            const double haut = m.ionisation.PouvoirArretModele(q, &mat, ts * 1.0001, 1e300);
            EXPECT_NEAR(haut / bas, 1.0, 0.02) << q->nom << " " << mat.nom;
            // In light matter Bethe-Bloch already holds there (in gold the shell terms do not, and
            // the smoothing factor carries the difference).
            const double bb =
                m.ionisation.modeleBetheEtBloch.PerteEnergieRestreinte(q, &mat, ts, 1e300);
            if (mat.nom != "Au") {
                EXPECT_NEAR(bb / bas, 1.0, 0.06) << q->nom << " " << mat.nom;
            }
            // The same choice in every slot: the transfer limit follows the model in charge.
            EXPECT_DOUBLE_EQ(m.ionisation.EnergieMaxTransferee(q, ts),
                             m.ionisation.modeleBragg.EnergieMaxTransferee(q, ts));
            EXPECT_DOUBLE_EQ(m.ionisation.EnergieMaxTransferee(q, ts * 1.0001),
                             m.ionisation.modeleBetheEtBloch.EnergieMaxTransferee(q, ts * 1.0001));
        }
    // 2.0001 MeV alphas are still far below the switch: the Bragg model.
    EXPECT_TRUE(m.ionisation.BraggApplique(a, 2.0001));
    EXPECT_FALSE(m.ionisation.BraggApplique(p, 2.0001));
}

namespace {

// The ICRU Report 49 helium coefficients A0-A4 by Z, read from the published table.
std::map<int, std::array<double, 5>> CoefficientsHelium() {
    std::ifstream f(std::string(VOSTREL_DATA_SOURCES) + "/bragg-icru49-helium.tsv");
    std::map<int, std::array<double, 5>> c;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#' || ligne[0] == 'Z') continue;
        std::istringstream l(ligne);
        int Z = 0;
        std::string symbole;
        std::array<double, 5> a{};
        if (l >> Z >> symbole >> a[0] >> a[1] >> a[2] >> a[3] >> a[4]) c[Z] = a;
    }
    return c;
}

// Electronic stopping of a helium ion of T MeV (T >= 1 keV) in the material from the helium
// coefficients, summed over its elements (Bragg additivity), MeV/mm.
double StoppingHelium(const std::map<int, std::array<double, 5>>& c, const CMateriau& m, double T) {
    double s = 0;
    for (std::size_t i = 0; i < m.listeZ.size(); ++i) {
        const std::array<double, 5>& a = c.at(m.listeZ[i]);
        const double slow = a[0] * std::pow(1000.0 * T, a[1]);
        const double shigh = std::log(1.0 + a[3] / T + a[4] * T) * a[2] / T;
        s += slow * shigh / (slow + shigh) * 1e-15 * 1e-6 * 1e-4 *
             m.atomesParVolume[i];  // eV cm2 -> MeV m2, per m
    }
    return s / 1000.0;
}

}  // namespace

// Helium ions up to the switch (about 2 MeV per nucleon) stop as the ICRU 49 helium
// parametrisation, in elements from hydrogen to uranium and in water: the model exactly, the
// process's stopping table within 1 %.
TEST(HadronIonisation, HeliumSelonLaParametrisationIcru49) {
    const auto c = CoefficientsHelium();
    ASSERT_EQ(c.size(), 92u);
    CListeMateriaux liste;
    liste.tableElements = &TableRemplie();
    liste.Ajouter(MateriauTest("eau"));
    const int Zs[] = {1, 2, 4, 6, 7, 8, 13, 14, 26, 29, 47, 74, 79, 82, 92};
    for (int Z : Zs) liste.Ajouter(Materiau("Z" + std::to_string(Z), 2.0, {{Z, 1.0}}, 101));
    for (auto& m : liste.materiaux) m.CalculerGrandeurs();
    Montage montage(std::move(liste));
    CHadronIonisation& ionisation = montage.ionisation;
    CParticule* a = &Ions().alpha;
    ASSERT_TRUE(ionisation.ConstruireTables(a));
    const double ts = ionisation.EnergieBascule(a);
    const double parNucleon[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 1.5, 1.98};  // MeV/u
    for (CMateriau& m : montage.liste.materiaux) {
        const CTableMC table = ionisation.TablePerteEnergie(a, &m, true);
        for (double t : parNucleon) {
            const double T = t * a->nombreBaryonique;
            ASSERT_LE(T, ts);
            const double ref = StoppingHelium(c, m, T);
            EXPECT_NEAR(ionisation.PouvoirArretModele(a, &m, T, 1e300) / ref, 1.0, 1e-5)
                << m.nom << " " << T << " MeV";
            bool hors = false;
            EXPECT_NEAR(table.Valeur(T, hors) / ref, 1.0, 0.01)
                << m.nom << " " << T << " MeV (table)";
        }
    }
}

// At the switch the Bethe-Bloch side takes over the helium fit's value: no step in dE/dx, the
// smoothing factor fading above.
TEST(HadronIonisation, HeliumContinuAuPassageABetheBloch) {
    const auto c = CoefficientsHelium();
    Montage m({"eau", "Al", "Si", "Cu", "W", "Au"});
    CParticule* a = &Ions().alpha;
    const double ts = m.ionisation.EnergieBascule(a);
    for (CMateriau& mat : m.liste.materiaux) {
        const double bas = m.ionisation.PouvoirArretModele(a, &mat, ts, 1e300);
        EXPECT_NEAR(bas / StoppingHelium(c, mat, ts), 1.0, 1e-5) << mat.nom;
        for (double f : {1.000001, 1.001, 1.01})
            EXPECT_NEAR(m.ionisation.PouvoirArretModele(a, &mat, ts * f, 1e300) / bas, 1.0, 0.01)
                << mat.nom << " " << f;
        EXPECT_NEAR(m.ionisation.PouvoirArretModele(a, &mat, ts * 0.999999, 1e300) / bas, 1.0, 0.01)
            << mat.nom;
    }
}

// Delta rays of protons: the number per mm follows the per-mm table, every delta lies above the
// cut, and each interaction conserves energy.
TEST(HadronIonisation, RayonsDeltaAuDessusDeLaCoupureAuTauxDeLaTable) {
    InitialiserGenerateurThread(4321);
    CParticule* p = &Particules().proton;
    // A 1 MeV proton transfers at most 2.2 keV: a cut of 1 keV (Bragg), and 10 keV at 100 MeV.
    const std::pair<double, double> cas[] = {{1.0, 1e-3}, {100.0, 0.01}};
    for (const auto& [T, coupure] : cas) {
        Montage m({"Al"}, coupure);
        ASSERT_TRUE(m.ionisation.ConstruireTables(p));
        CMateriau* al = &m.liste.materiaux[0];
        const CTableMC parMm = m.ionisation.TableSectionEfficaceBrute(p, al);
        bool hors;
        const double sigma = parMm.Valeur(T, hors);  // 1/mm
        const int essais = 4000;
        int reussis = 0;
        for (int k = 0; k < essais; ++k) {
            CMobile mobile = MobileTest(p, al, T);
            CPileSecondaires pile;
            double e;
            Vecteur d;
            if (!m.ionisation.Interagir(mobile, e, d, pile)) continue;
            ++reussis;
            ASSERT_EQ(pile.size(), 1u);
            EXPECT_GT(pile[0].energieCinetique, coupure);
            EXPECT_NEAR(mobile.energieCinetique + pile[0].energieCinetique, T, 1e-12 * T);
        }
        // Below 2 MeV every interaction succeeds; the tabulated rate is the sampled one: the
        // model's cross section at T above the same cut.
        const double attendu = m.ionisation.SectionEfficaceModele(p, al, T, coupure) / 1000.0;
        EXPECT_NEAR(sigma / attendu, 1.0, 0.01) << T;  // log-log interpolation of the table
        // Every drawn interaction yields its delta (the form-factor rejection of Bethe-Bloch is
        // negligible at 10 keV), so the count per mm is the tabulated one.
        EXPECT_GT(reussis, essais * 0.999);
    }
}

// The delta electron joins the end of the stack, a new track of the next generation at the
// proton's place; when no transfer above the cut is possible the stack is left as it was.
TEST(HadronIonisation, DeltaEmpileSansToucherAuxAutres) {
    InitialiserGenerateurThread(4322);
    CParticule* p = &Particules().proton;
    // Largest transfer of a 1 MeV proton 2.2 keV, of a 100 MeV proton 229 keV.
    const struct {
        double T, coupure;
        bool delta;
    } cas[] = {{1.0, 1e-3, true}, {1.0, 0.01, false}, {100.0, 0.01, true}, {100.0, 0.3, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.T);
        SCOPED_TRACE(c.coupure);
        Montage m({"Al"}, c.coupure);
        ASSERT_TRUE(m.ionisation.ConstruireTables(p));
        CMateriau* al = &m.liste.materiaux[0];
        CPileSecondaires pile(1, MobileTest(&Particules().photon, al, 0.5));
        pile[0].generation = 7;
        bool vu = false;
        for (int k = 0; k < 50 && !vu; ++k) {
            CMobile mobile = MobileTest(p, al, c.T);
            mobile.position = CDPoint(1, 2, 3);
            mobile.directionRecherche = Vecteur(0, 1, 0);
            double e = 0;
            Vecteur d;
            const bool ok = m.ionisation.Interagir(mobile, e, d, pile);
            ASSERT_EQ(pile.size(), ok ? 2u : 1u);
            EXPECT_EQ(pile[0].particule, &Particules().photon);
            EXPECT_EQ(pile[0].energieCinetique, 0.5);
            EXPECT_EQ(pile[0].generation, 7);
            if (!ok) {
                EXPECT_EQ(mobile.energieCinetique, c.T);
                continue;
            }
            vu = true;
            const CMobile& s = pile[1];
            EXPECT_EQ(s.particule, &Particules().electron);
            EXPECT_EQ(s.generation, 2);
            EXPECT_EQ(s.codeOrigine, 340);
            EXPECT_EQ(s.position.x, 1);
            EXPECT_EQ(s.position.z, 3);
            EXPECT_EQ(s.indiceMateriau, 0);
            EXPECT_GT(s.energieCinetique, c.coupure);
            EXPECT_EQ(s.directionRecherche.x, 0);
            EXPECT_EQ(s.directionRecherche.y, 0);
            EXPECT_EQ(s.directionRecherche.z, 0);
            EXPECT_NEAR(mobile.energieCinetique + s.energieCinetique, c.T, 1e-12 * c.T);
        }
        EXPECT_EQ(vu, c.delta);
    }
}

// Bad input: each case gets its neutral value, never a NaN.
TEST(HadronIonisation, EntreesInvalides) {
    Montage m({"Al"});
    CParticule* p = &Particules().proton;
    CParticule electron = Particules().electron;
    CParticule positron = Particules().positron;
    CParticule neutron = Particules().neutron;
    CParticule negatif = *p;
    negatif.charge = -1;
    CParticule neutre = *p;
    neutre.charge = 0;
    for (const CParticule* q :
         {&electron, &positron, &neutron, &negatif, &neutre, static_cast<CParticule*>(nullptr)}) {
        EXPECT_FALSE(m.ionisation.EstApplicable(q));
        EXPECT_EQ(m.ionisation.TablePerteEnergie(q, &m.liste.materiaux[0], false).GetDimension(),
                  0);
        EXPECT_FALSE(m.ionisation.ConstruireTables(q));
    }
    // A material without elements: zero stopping and cross sections.
    CMateriau vide;
    for (double T : {1e-4, 1.0, 1e6}) {
        EXPECT_EQ(m.ionisation.PouvoirArretModele(p, &vide, T, 1e300), 0.0);
        EXPECT_EQ(m.ionisation.SectionEfficaceModele(p, &vide, T, 0.01), 0.0);
    }
    // The unrestricted table (infinite cut in both models) is never below the restricted one.
    const CTableMC restreinte = m.ionisation.TablePerteEnergie(p, &m.liste.materiaux[0], false);
    const CTableMC totale = m.ionisation.TablePerteEnergie(p, &m.liste.materiaux[0], true);
    for (int i = 0; i < totale.GetDimension(); ++i)
        EXPECT_GE(totale.GetValeur(i), restreinte.GetValeur(i));
    EXPECT_GT(totale.GetValeur(100), restreinte.GetValeur(100));
    // Energies at and beyond the table bounds give finite values.
    for (double T : {1e-5, 1e-4, 1e6, 1e7})
        EXPECT_TRUE(
            std::isfinite(m.ionisation.PouvoirArretModele(p, &m.liste.materiaux[0], T, 0.01)));
    // No adjoint final state; a loss below the smallest one is not fluctuated.
    CMobile mobile = MobileTest(p, &m.liste.materiaux[0], 1.0);
    double e = -1;
    Vecteur d;
    bool cree = true;
    CMobile s;
    EXPECT_FALSE(m.ionisation.MettreAJourPrimaire(mobile, e, d, cree, s, 1.0));
    EXPECT_EQ(e, 1.0);
    EXPECT_FALSE(cree);
    EXPECT_EQ(m.ionisation.FluctuerPerte(p, &m.liste.materiaux[0], 1.0, 0.002, 0.01, 1e-10), 1e-10);
    // The per-mm grid starts at the mean excitation energy when it is above the lower bound.
    m.ionisation.energieMin = 1e-6;
    const CTableMC t = m.ionisation.TableSectionEfficaceBrute(p, &m.liste.materiaux[0]);
    EXPECT_NEAR(t.GetEnergie(0),
                m.ionisation.modeleBragg.EnergieCoupureMin(p, &m.liste.materiaux[0]), 1e-15);
}

// The largest transfer of a step's fluctuation, the cut kept from the energy at which the
// transfer exceeds it, is min(cut, largest transfer) bit for bit: protons, alphas and a proton
// of four times its mass, per-material cuts from below the smallest transfer of the grid to above
// the largest, energies over the grid and packed about each crossing of the cut and the model
// switch; then after the cuts, the transfer limit or the particle changed since the tables.
TEST(HadronIonisation, TransfertMaxCoupeEgalAuMinimumCalcule) {
    CParticule lourd = Particules().proton;
    lourd.masse *= 4.0;
    const std::vector<CParticule*> particules = {&Particules().proton, &Ions().alpha, &lourd};
    // The last set holds no cuts: no delta rays, the transfer alone.
    const std::vector<std::vector<double>> jeux = {
        {1e-6, 2e-4, 1e9}, {1e-3, 0.01, 0.5}, {3e-3, 2.0, 1e-5}, {}};
    int comparees = 0;
    for (CParticule* p : particules)
        for (const std::vector<double>& cuts : jeux) {
            Montage m({"eau", "Al", "Au"});
            m.coupures.Vider();
            for (double c : cuts) m.coupures.Ajouter(c);
            ASSERT_TRUE(m.ionisation.ConstruireTables(p));
            CHadronIonisation& h = m.ionisation;
            const auto verifier = [&](const CParticule* q, const char* etape) {
                for (int i = 0; i < 3; ++i) {
                    const double c = h.Coupure(i);
                    std::vector<double> energies;
                    for (int k = 0; k <= 1100; ++k)
                        energies.push_back(1e-5 * std::pow(10.0, k / 100.0));
                    // Packed about the crossings of the cut and about the switch.
                    const size_t n = energies.size();
                    for (size_t k = 0; k + 1 < n; ++k) {
                        const double a = energies[k], b = energies[k + 1];
                        if ((h.EnergieMaxTransferee(q, a) >= c) !=
                            (h.EnergieMaxTransferee(q, b) >= c))
                            for (int j = 1; j < 400; ++j)
                                energies.push_back(a + (b - a) * j / 400.0);
                    }
                    double e = h.EnergieBascule(q);
                    for (int j = 0; j < 50; ++j) e = std::nextafter(e, 0.0);
                    for (int j = 0; j < 100; ++j, e = std::nextafter(e, 1e300))
                        energies.push_back(e);
                    for (double T : energies) {
                        const double attendu = std::min(c, h.EnergieMaxTransferee(q, T));
                        const double kept = h.TransfertMaxCoupe(q, i, T);
                        ASSERT_EQ(std::memcmp(&kept, &attendu, sizeof kept), 0)
                            << etape << " " << q->nom << " m=" << q->GetMasse() << " material " << i
                            << " cut " << c << " T " << T << ": " << kept << " against " << attendu;
                        ++comparees;
                    }
                }
            };
            verifier(p, "as built");
            // Cuts changed after the tables: the new cut, and its own crossing.
            for (size_t i = 0; i < cuts.size(); ++i) m.coupures.Donnees()[i] = 0.1 * cuts[i];
            verifier(p, "cuts changed");
            for (size_t i = 0; i < cuts.size(); ++i) m.coupures.Donnees()[i] = cuts[i];
            // A transfer limit below the cuts.
            const double tlimit = h.modeleBetheEtBloch.tlimit;
            h.modeleBetheEtBloch.tlimit = 1e-4;
            verifier(p, "tlimit lowered");
            h.modeleBetheEtBloch.tlimit = tlimit;
            // Another particle than that of the tables, and the same one of another mass.
            CParticule autre = *p;
            verifier(&autre, "other particle");
            const double masse = p->masse;
            p->masse = 0.25 * masse;
            verifier(p, "mass changed");
            p->masse = masse;
            verifier(p, "restored");
        }
    EXPECT_GT(comparees, 100000);
}
