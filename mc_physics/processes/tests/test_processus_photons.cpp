// Compton, photo-electric, pair-production and annihilation processes: their tables against the
// evaluated data and the Klein-Nishina formula, the energy kept by each interaction, and the
// forward photon set's choice of process in the stepping loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "mc_physics/processes/CPositronAnnihilation.h"
#include "mc_physics/tests/BoucleTransport.h"
#include "mc_physics/tests/Epdl.h"
#include "mc_physics/tests/OutilsJeux.h"
#include "mc_base/GenerateursThreads.h"

namespace {
// Electron rest energy in MeV, the energy unit used throughout. Twice this value, 1.02199782, is
// the pair-production threshold and the energy an annihilation adds to the positron's kinetic
// energy.
const double MC2 = 0.51099891;
// EPDL cross sections come in barns. Multiplied by this and by atoms per m3 they give 1/m, the
// unit in which the comparisons are made.
const double BARN = 1e-28;  // m2

CParticule* Gamma() { return &Particules().photon; }

// Klein-Nishina total cross section per electron (m2).
double KleinNishina(double E) {
    // k is the photon energy in units of the electron rest energy: at 1 MeV, k = 1 / 0.51099891 =
    // 1.957. The terms in 1/k cancel strongly when k is small, so the formula suits the energies
    // of 1 MeV and above for which it is called.
    const double re = 2.8179403267e-15, k = E / MC2, l = std::log(1 + 2 * k);
    return 2 * M_PI * re * re *
           ((1 + k) / (k * k) * (2 * (1 + k) / (1 + 2 * k) - l / k) + l / (2 * k) -
            (1 + 3 * k) / ((1 + 2 * k) * (1 + 2 * k)));
}

// Process cross section at E as a step sees it (1/m).
double Macro(VProcessusPhysique& p, double E, int indice) {
    // The process answers per mm, so the factor 1000 turns its value into 1/m, comparable with
    // MacroEpdl and with electronsParVolume times a cross section in m2.
    return 1000.0 * p.SectionEfficacePourPas(E, indice);
}

// Sum over the elements of n_i sigma_i from an EPDL table (1/m).
template <class F>
double MacroEpdl(CMateriau* m, F sigma) {
    double s = 0;
    // elements, atomesParVolume and listeZ run in parallel: index i must mean the same element in
    // all three. A material without elements gives 0, which would make a ratio to this sum
    // meaningless.
    for (std::size_t i = 0; i < m->elements.size(); ++i)
        s += m->atomesParVolume[i] * sigma(m->listeZ[i]) * BARN;
    return s;
}

// Each kinetic energy is multiplied by the weight of its particle, so the sum can be added
// directly to energieDeposee, which is weighted as well. Rest energies are left out, and callers
// account for 2 mc2 themselves when a pair is involved.
double SommePile(const CPileSecondaires& pile) {
    double s = 0;
    for (const CMobile& m : pile) s += m.energieCinetique * m.poids;
    return s;
}
}  // namespace

TEST(ProcessusPhotons, TablesSurLeursGrillesEtSeuilsDeProduit) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    ASSERT_TRUE(jeu.GetErreur().empty()) << jeu.GetErreur();
    CPositronAnnihilation anni;
    anni.tableParticules = &Particules();
    anni.listeMateriaux = &MateriauxPhotons();
    // The annihilation process is not part of the photon set, so it is built here by hand. Both
    // pointers must be set before ConstruireTables, which reads the particles and the material
    // list.
    ASSERT_TRUE(anni.ConstruireTables(&Particules().positron));
    struct Cas {
        VProcessusPhysique* p;
        const char* nom;
        int code;
        // First energy of the second table, its last energy, and the first energy of the third.
        // Where a third table exists it starts exactly where the second stops, for example at 0.2
        // MeV for the photo-electric effect.
        double debut, finSeconde, debutTroisieme;  // 0: no third table
    } cas[] = {{&jeu.compton, "Photon_DiffusionCompton", 330, 1e-4, 1.0, 1.0},
               {&jeu.photoElectrique, "Photon_EffetPhotoElectrique", 331, 1e-4, 0.2, 0.2},
               {&jeu.materialisation, "Photon_Materialisation", 332, 2 * MC2, 1e5, 0},
               {&anni, "Positron_Annihilation", 350, 1e-4, 1e5, 0}};
    const int pb = IndicePhotons("Pb");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.p->nomCourt, c.nom);
        EXPECT_EQ(c.p->codeProcessus, c.code);
        // One entry per material is required before the tables of lead are fetched by index below;
        // with a shorter list those references would not be valid.
        ASSERT_EQ(c.p->donneesMateriaux.GetTaille(), MateriauxPhotons().GetTaille());
        ASSERT_EQ(c.p->tableMaximum.GetDimension(), MateriauxPhotons().GetTaille());
        const CTableMC& t2 = c.p->donneesMateriaux.GetDeuxiemeTable(pb);
        const CTableMC& t3 = c.p->donneesMateriaux.GetTroisiemeTable(pb);
        // The photo-electric table adds the edges and data points to its 121-point grid.
        const int n2 = t2.GetDimension();
        // A gtest assertion macro is written to be a complete statement, so the else belongs to
        // this if and not to one hidden in the macro.
        if (c.code == 331) ASSERT_GT(n2, 121);
        else ASSERT_EQ(n2, 121);
        EXPECT_NEAR(t2.GetEnergie(0), c.debut, 1e-9 * c.debut);
        EXPECT_NEAR(t2.GetEnergie(n2 - 1), c.finSeconde, 1e-9 * c.finSeconde);
        EXPECT_EQ(c.p->donneesMateriaux.GetPremiereTable(pb).GetDimension(), 121);
        // The third table stores energy times cross section, so its first value has to be divided
        // by its first energy before it is compared with the last value of the second table. For
        // the photo-electric effect that means t3(0) / 0.2 against t2 at 0.2 MeV.
        if (c.debutTroisieme > 0) {
            ASSERT_EQ(t3.GetDimension(), 121);
            EXPECT_NEAR(t3.GetEnergie(0), c.debutTroisieme, 1e-9);
            // Continuous across the threshold: both tables give the same value there.
            EXPECT_NEAR(t3.GetValeur(0) / c.debutTroisieme, t2.GetValeur(n2 - 1),
                        1e-9 * t2.GetValeur(n2 - 1));
        } else {
            // Pair production and annihilation cover the whole range up to 1e5 MeV with the second
            // table, so the third must stay empty.
            EXPECT_EQ(t3.GetDimension(), 0);
        }
        // No continuous loss.
        const CTableMC perte = c.p->TablePerteEnergie(
            c.code == 350 ? &Particules().positron : Gamma(), MateriauPhotons("Pb"), false);
        // The loss table is a full grid of zeros, not an empty table, which lets a caller add it
        // to other losses point by point.
        ASSERT_EQ(perte.GetDimension(), 121);
        for (int i = 0; i < 121; ++i) ASSERT_EQ(perte.GetValeur(i), 0.0);
        // A particle it does not handle gets empty tables and no tables at all.
        CParticule* autre = c.code == 350 ? Gamma() : &Particules().electron;
        EXPECT_FALSE(c.p->EstApplicable(autre));
        EXPECT_FALSE(c.p->EstApplicable(nullptr));
        EXPECT_EQ(c.p->TableSectionEfficace(autre, MateriauPhotons("Pb")).GetDimension(), 0);
        EXPECT_EQ(c.p->TableSectionEfficaceBrute(autre, MateriauPhotons("Pb")).GetDimension(), 0);
        EXPECT_EQ(c.p->ConstruireDonneesMateriau(autre, pb).table2.GetDimension(), 0);
    }
    VProcessusSansPerte* refus[] = {&jeu.compton, &jeu.photoElectrique, &jeu.materialisation};
    for (VProcessusSansPerte* p : refus) {
        // This copies the pointer and not the process, so the refused build runs on the set's own
        // object. The size check that follows therefore shows that a refusal does not empty the
        // tables the other tests use.
        auto copie = p;  // building for an electron must fail without touching the tables
        EXPECT_FALSE(copie->ConstruireTables(&Particules().electron));
        EXPECT_EQ(p->donneesMateriaux.GetTaille(), MateriauxPhotons().GetTaille());
    }
}

// Above 1 MeV the step reads the energy-times-cross-section table: free electrons.
TEST(ProcessusPhotons, ComptonCommeKleinNishinaAuDessusDe1MeV) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    for (const char* nom : {"eau", "Pb"})
        for (double E : {1.0, 10.0, 100.0}) {
            CMateriau* m = MateriauPhotons(nom);
            // Dividing by the electron density leaves a cross section per electron, which for free
            // electrons no longer depends on the material. Water and lead must then both match the
            // same formula within 1%.
            const double parElectron =
                Macro(jeu.compton, E, IndicePhotons(nom)) / m->electronsParVolume;
            EXPECT_NEAR(parElectron / KleinNishina(E), 1.0, 0.01) << nom << " " << E;
        }
}

TEST(ProcessusPhotons, ComptonCommeEpdlEtXraylibDe10keVa1MeV) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    for (const char* nom : {"eau", "Al", "Cu", "Pb"}) {
        CMateriau* m = MateriauPhotons(nom);
        std::map<int, TableEpdl> epdl;
        // Tables are read once per element and kept by Z, so the energy loop below only
        // interpolates.
        for (int Z : m->listeZ) epdl[Z] = LireEpdl(Z, 72, 0, 0);
        // Steps of 25% give 21 energies, from 0.01 to 0.01 * 1.25^20 = 0.867 MeV, the next one
        // being past the limit. All stay in the range where the step reads the plain cross section
        // table.
        for (double E = 0.01; E <= 1.0001; E *= 1.25) {
            const double ref = MacroEpdl(m, [&](int Z) { return ValeurEpdl(epdl[Z], E); });
            EXPECT_NEAR(Macro(jeu.compton, E, IndicePhotons(nom)) / ref, 1.0, 0.02)
                << nom << " " << E;
        }
    }
    // xraylib's CS_Compt (cm2/g) of the elements.
    const std::map<int, std::string> noms = {{13, "Al"}, {29, "Cu"}, {82, "Pb"}};
    int compares = 0;
    for (const PointXraylib& r : LireReferenceXraylib()) {
        const double E = r.energie, compton = r.compton;
        const auto it = noms.find(r.Z);
        // Reference points for other elements or outside 10 keV to 1 MeV are skipped, which is why
        // the number really compared is checked at the end.
        if (it == noms.end() || E < 0.01 || E > 1.0) continue;
        // densite is in g/cm3, so this is kg/m3. Dividing 1/m by it gives m2/kg, and 1 m2/kg = 1e4
        // cm2 / 1e3 g = 10 cm2/g, hence the factor 10 in the comparison.
        const double rho = MateriauPhotons(it->second)->densite * 1000.0;
        EXPECT_NEAR(Macro(jeu.compton, E, IndicePhotons(it->second)) / rho * 10 / compton, 1.0,
                    0.02)
            << it->second << " " << E;
        ++compares;
    }
    // Without this count the loop would pass on an empty reference file or one whose points are
    // all filtered out.
    EXPECT_GT(compares, 30);
}

namespace {
// Edges of an EPDL table: energies listed twice.
std::vector<double> Aretes(const TableEpdl& t) {
    // The scan compares neighbours, so the table must be in increasing energy. For energies 0.05,
    // 0.088, 0.088, 0.1 it returns the single edge 0.088. A table of zero or one point returns
    // nothing.
    std::vector<double> a;
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i].first <= t[i - 1].first * (1 + 1e-9)) a.push_back(t[i].first);
    return a;
}
}  // namespace

TEST(ProcessusPhotons, PhotoElectriqueCommeEpdlLoinDesAretes) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    // The grid has 121 points, hence 120 steps, over the nine decades from 1e-4 to 1e5 MeV: the
    // ratio between neighbours is 10^0.075 = 1.19.
    const double bin = std::pow(10.0, 9.0 / 120);  // one step of the table grid
    for (const char* nom : {"eau", "Al", "Cu", "W", "Pb"}) {
        CMateriau* m = MateriauPhotons(nom);
        std::map<int, TableEpdl> epdl;
        std::vector<double> aretes;
        for (int Z : m->listeZ) {
            epdl[Z] = LireEpdl(Z, 73, 0, 0);
            // The edges of all elements go into one list, because an edge of any component
            // disturbs the macroscopic cross section of the mixture.
            for (double a : Aretes(epdl[Z])) aretes.push_back(a);
        }
        int compares = 0;
        for (double E = 1e-3; E <= 100.0; E *= 1.07) {
            // An energy is dropped when it lies within two grid steps of an edge, a factor 1.19^2
            // = 1.41 either side. For a K edge at 0.088 MeV that removes about 0.062 to 0.124 MeV.
            // The edges themselves are tested separately, with tighter energies.
            const bool pres = std::any_of(aretes.begin(), aretes.end(), [&](double a) {
                return E > a / (bin * bin) && E < a * bin * bin;
            });
            if (pres) continue;
            const double ref = MacroEpdl(m, [&](int Z) { return ValeurEpdl(epdl[Z], E); });
            EXPECT_NEAR(Macro(jeu.photoElectrique, E, IndicePhotons(nom)) / ref, 1.0, 0.02)
                << nom << " " << E;
            ++compares;
        }
        // The edge windows remove part of the roughly 170 energies scanned. This floor makes sure
        // that enough remain for the comparison to mean something in heavy elements with many
        // edges.
        EXPECT_GT(compares, 60) << nom;
    }
}

// The K edge is a point of the table: the jump lies between two neighbouring points, the one
// above at the edge energy of the evaluated data, and the values read between them stay between
// the two.
TEST(ProcessusPhotons, AretesKDuPlombEtDuTungstene) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    struct Cas {
        const char* nom;
        int Z;
        double arete;
    } cas[] = {{"Pb", 82, 0.0880045}, {"W", 74, 0.0695250}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Here the subshell table is requested instead of the total. It starts at the binding
        // threshold, so its first energy serves as the exact edge position for the checks below.
        const TableEpdl k = LireEpdl(c.Z, 73, 0, 91, 1.0);
        ASSERT_FALSE(k.empty());
        EXPECT_NEAR(k.front().first, c.arete, 5e-4);  // where EPDL puts the K edge
        const int i = IndicePhotons(c.nom);
        const CTableMC& t = jeu.photoElectrique.donneesMateriaux.GetDeuxiemeTable(i);
        // The loop stops with j on the last point strictly below the edge and j + 1 on the first
        // point at or above it. The bound on j + 1 keeps the search inside the table when no point
        // reaches the edge.
        int j = 0;
        while (j + 1 < t.GetDimension() && t.GetEnergie(j + 1) < k.front().first) ++j;
        ASSERT_LT(j + 1, t.GetDimension());
        EXPECT_NEAR(t.GetEnergie(j + 1) / k.front().first, 1.0, 1e-9);
        // The lower point must sit within one part in a million of the edge. For lead that is less
        // than 1e-7 MeV, so the interpolated ramp replacing the jump is too narrow to affect
        // ordinary energies.
        EXPECT_GT(t.GetEnergie(j) / k.front().first, 1.0 - 1e-6);
        const double a = t.GetValeur(j), b = t.GetValeur(j + 1);
        EXPECT_GT(b, 3 * a);  // the jump of the K edge
        for (int n = 1; n < 50; ++n) {
            // Energies are spaced geometrically between the two points: n = 25 gives their
            // geometric mean. The ends, n = 0 and n = 50, are left out because they are the table
            // points themselves.
            const double E =
                t.GetEnergie(j) * std::pow(t.GetEnergie(j + 1) / t.GetEnergie(j), n / 50.0);
            const double v = jeu.photoElectrique.SectionEfficace(E, i);
            // Bounding the value by its two neighbours excludes any overshoot, which an
            // interpolation using points further away could produce across such a steep jump.
            EXPECT_GE(v, a * (1 - 1e-9)) << E;
            EXPECT_LE(v, b * (1 + 1e-9)) << E;
        }
    }
}

// Every K and L edge of calcium to uranium: the cross section a step uses, just below and just
// above the edge, against the total photo-electric cross section of EPDL read here (log-log
// between its own points, the edge energies listed twice).
TEST(ProcessusPhotons, PhotoElectriquePourPasCommeEpdlAuxAretesKEtL) {
    CListeMateriaux liste;
    liste.tableElements = &TableRemplie();
    // One pure material per element, added in order of Z, so the index in the list is Z - 20:
    // calcium is 0 and uranium is 72. The loop further down relies on this order.
    for (int Z = 20; Z <= 92; ++Z)
        liste.Ajouter(Materiau("Z" + std::to_string(Z), 5.0, {{Z, 1.0}}, 101));
    for (auto& m : liste.materiaux) m.CalculerGrandeurs();
    CPhotonEffetPhotoElectrique pe;
    PreparerProcessus(pe, "PE_Effect/", &liste);
    ASSERT_TRUE(pe.ConstruireTables(Gamma())) << pe.GetErreur();
    // Two points on each side of the edge, at 1% and at 0.1%. For lead's K edge the inner pair is
    // about 0.0879 and 0.0881 MeV, well inside one step of the regular grid, so the edge points
    // added to the table decide the result.
    const double facteurs[] = {0.99, 0.999, 1.001, 1.01};
    const double designateurs[] = {1, 3, 5, 6};  // K, L1, L2, L3
    for (int Z = 20; Z <= 92; ++Z) {
        const int indice = Z - 20;
        CMateriau* m = liste.GetMateriau(indice);
        // One call returns five tables in the order requested: the total first, then the four
        // subshells. Table k therefore goes with designateurs[k - 1], and the subshell tables
        // serve just to locate the edges.
        const std::vector<TableEpdl> t =
            LireEpdlTables(Z, 73, 0, {{0, 0.0}, {91, 1}, {91, 3}, {91, 5}, {91, 6}});
        const TableEpdl& total = t[0];
        ASSERT_FALSE(total.empty()) << Z;
        for (int k = 1; k <= 4; ++k) {
            ASSERT_FALSE(t[k].empty()) << Z << " edge " << designateurs[k - 1];
            const double arete = t[k].front().first, x1 = designateurs[k - 1];
            for (double f : facteurs) {
                const double E = f * arete;
                // The lambda ignores its Z because the material has a single element, whose total
                // table is already at hand.
                const double ref = MacroEpdl(m, [&](int) { return ValeurEpdl(total, E); });
                ASSERT_GT(ref, 0) << Z << " " << E;
                EXPECT_NEAR(Macro(pe, E, indice) / ref, 1.0, 0.01)
                    << "Z " << Z << " edge " << x1 << " E " << E;
            }
        }
    }
}

TEST(ProcessusPhotons, PhotoElectronsKEtFractionK) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    InitialiserGenerateurThread(71);
    CMateriau* pb = MateriauPhotons("Pb");
    const double E = 0.15;
    // Expected K share at 0.15 MeV: the K subshell cross section over the total, both from EPDL.
    // The energy is above lead's K edge, so every shell can take part.
    const double ratio =
        ValeurEpdl(LireEpdl(82, 73, 0, 91, 1.0), E) / ValeurEpdl(LireEpdl(82, 73, 0, 0), E);
    const CCouchesAtomiques& couches = jeu.photoElectrique.modele.couches;
    // UK is taken from the binding energies the model itself uses, not from EPDL. The
    // photo-electron energy is later matched to 1e-12 MeV, which a slightly different edge energy
    // would miss.
    const double UK =
        couches.energiesLiaison[couches.indicePremiereSousCouche[82]] * 1e-6;  // eV -> MeV
    EXPECT_NEAR(UK, 0.0880045, 5e-4);
    const int N = 20000;
    int k = 0;
    for (int n = 0; n < N; ++n) {
        CMobile g = MobileTest(Gamma(), pb, E);
        g.indiceMateriau = IndicePhotons("Pb");
        CPileSecondaires pile;
        double e = 0;
        Vecteur d;
        ASSERT_TRUE(jeu.photoElectrique.Interagir(g, e, d, pile));
        EXPECT_EQ(e, 0.0);
        // Nothing is lost: secondaries plus local deposit make the photon's energy.
        ASSERT_NEAR(SommePile(pile) + g.energieDeposee, E, 1e-12);
        // A K photo-electron is recognised by its origin code and by its energy E - UK, about 0.15
        // - 0.088 = 0.062 MeV. The code alone would also count electrons ejected from outer
        // shells.
        for (const CMobile& s : pile)
            if (s.codeOrigine == 331 && std::fabs(s.energieCinetique - (E - UK)) < 1e-12) ++k;
    }
    // Binomial standard deviation of the fraction. With 20000 trials it is at most 0.0036, so four
    // of them give at most about 0.014; the added 0.005 is a margin that does not shrink with N.
    const double f = static_cast<double>(k) / N, sigma = std::sqrt(ratio * (1 - ratio) / N);
    EXPECT_NEAR(f, ratio, 4 * sigma + 0.005) << "EPDL K share " << ratio;
}

TEST(ProcessusPhotons, ComptonGardeLEnergieDontLeDepotLocal) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    InitialiserGenerateurThread(72);
    double depots = 0;
    for (const char* nom : {"Pb", "eau"})
        for (double E : {0.1, 1.0}) {
            for (int n = 0; n < 5000; ++n) {
                CMobile g = MobileTest(Gamma(), MateriauPhotons(nom), E);
                g.indiceMateriau = IndicePhotons(nom);
                // A weight other than 1 shows whether the secondaries and the local deposit are
                // weighted. With weight 1 a forgotten factor would go unnoticed.
                g.poids = 0.5;
                CPileSecondaires pile;
                double e = 0;
                Vecteur d;
                ASSERT_TRUE(jeu.compton.Interagir(g, e, d, pile));
                // e is the energy of the scattered photon itself and must be multiplied by the
                // weight, whereas SommePile and energieDeposee already contain it. At 0.1 MeV the
                // total must be 0.05 MeV.
                ASSERT_NEAR((e * g.poids + SommePile(pile) + g.energieDeposee), E * g.poids, 1e-12)
                    << nom << " " << E;
                depots += g.energieDeposee;
                // Secondaries under 1 keV must have been turned into local deposit instead of
                // being stacked.
                for (const CMobile& s : pile) ASSERT_GE(s.energieCinetique, 1e-3);
            }
        }
    EXPECT_GT(depots, 0.0);  // binding energies left in lead
}

TEST(ProcessusPhotons, PaireAuSeuilEtCommeEpdl) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    CPhotonMaterialisation& p = jeu.materialisation;
    const int pb = IndicePhotons("Pb");
    for (double E : {0.5, 1.0, 2 * MC2}) EXPECT_EQ(p.SectionEfficace(E, pb), 0.0) << E;
    // The literal equals 2 * MC2, so the threshold is tested as a typed value too: the cross
    // section is zero at the threshold and positive just above it.
    EXPECT_EQ(p.SectionEfficace(1.02199782, pb), 0.0);
    EXPECT_GT(p.SectionEfficace(1.05, pb), 0.0);
    for (const char* nom : {"eau", "Pb"}) {
        CMateriau* m = MateriauPhotons(nom);
        std::map<int, TableEpdl> n74, n75;
        // Pair production is compared with the sum of two EPDL tables, so both are loaded for each
        // element and added before the conversion to 1/m.
        for (int Z : m->listeZ) n74[Z] = LireEpdl(Z, 74, 0, 0), n75[Z] = LireEpdl(Z, 75, 0, 0);
        for (double E : {10.0, 100.0}) {
            const double ref =
                MacroEpdl(m, [&](int Z) { return ValeurEpdl(n74[Z], E) + ValeurEpdl(n75[Z], E); });
            EXPECT_NEAR(Macro(p, E, IndicePhotons(nom)) / ref, 1.0, 0.05) << nom << " " << E;
        }
    }
    InitialiserGenerateurThread(73);
    for (double E : {1.03, 3.0, 50.0})
        for (int n = 0; n < 2000; ++n) {
            CMobile g = MobileTest(Gamma(), MateriauPhotons("Pb"), E);
            g.indiceMateriau = pb;
            CPileSecondaires pile;
            // Starting from 1 proves that the interaction writes the zero itself; an initial 0
            // would hide a missing assignment.
            double e = 1;
            Vecteur d;
            ASSERT_TRUE(p.Interagir(g, e, d, pile));
            ASSERT_EQ(e, 0.0);
            // The kinetic energies add up to E - 2 mc2 (a positron too slow to follow leaves two
            // photons of mc2 instead).
            double cinetique = g.energieDeposee, annihilation = 0;
            // Photons with origin code 350 are counted apart because their energy comes from the
            // rest mass. At 1.03 MeV the pair shares just 0.008 MeV, so a very slow positron is
            // likely there, while at 3 MeV the kinetic part is 1.978 MeV.
            for (const CMobile& s : pile)
                (s.codeOrigine == 350 ? annihilation : cinetique) += s.energieCinetique;
            ASSERT_NEAR(cinetique, E - 2 * MC2, 1e-12) << E;
            ASSERT_TRUE(annihilation == 0 || std::fabs(annihilation - 2 * MC2) < 1e-12);
        }
}

TEST(ProcessusPhotons, AnnihilationAuReposEtEnVol) {
    CPositronAnnihilation a;
    a.tableParticules = &Particules();
    a.listeMateriaux = &MateriauxPhotons();
    ASSERT_TRUE(a.ConstruireTables(&Particules().positron));
    EXPECT_FALSE(a.ConstruireTables(Gamma()));
    InitialiserGenerateurThread(74);
    for (double T : {0.0, 1.0, 10.0}) {
        SCOPED_TRACE(T);
        const Vecteur dir(0.6, 0.0, 0.8);
        // Momentum of the positron times c, from its kinetic energy: for T = 1 MeV, sqrt(1 *
        // 2.022) = 1.422 MeV. At rest it is 0.
        const double P = std::sqrt(T * (T + 2 * MC2));
        for (int n = 0; n < 2000; ++n) {
            CMobile e = MobileTest(&Particules().positron, MateriauPhotons("Cu"), T, dir);
            CPileSecondaires pile;
            double reste = 1;
            Vecteur d;
            ASSERT_TRUE(a.Interagir(e, reste, d, pile));
            EXPECT_EQ(reste, 0.0);
            // The flag tells the caller that the positron has annihilated, which a kinetic energy
            // of 0 does not say, since a positron at rest has that energy before the interaction
            // too.
            EXPECT_EQ(e.annihile, 1);
            ASSERT_EQ(pile.size(), 2u);
            const CMobile &g1 = pile[0], &g2 = pile[1];
            ASSERT_EQ(g1.particule, Gamma());
            ASSERT_NEAR(g1.energieCinetique + g2.energieCinetique, T + 2 * MC2, 1e-12);
            // A photon's momentum is its energy times its direction, so this sum must give back
            // the momentum of the positron, the electron being taken at rest.
            const Vecteur p =
                g1.direction * g1.energieCinetique + g2.direction * g2.energieCinetique;
            if (T == 0) {
                // With zero total momentum the two photons must share the energy equally, 0.511
                // MeV each, and leave back to back in any direction.
                ASSERT_DOUBLE_EQ(g1.energieCinetique, MC2);
                ASSERT_LT((g1.direction + g2.direction).Norme(), 1e-12);
            } else {
                ASSERT_LT((p - dir * P).Norme(), 1e-9);
            }
        }
    }
    // The shared adjoint replacement: a copy of the particle, flag set, energy 0, false.
    CMobile e = MobileTest(&Particules().positron, MateriauPhotons("Cu"), 2.0, Vecteur(0, 1, 0));
    e.poids = 0.25;
    CMobile s;
    bool cree = false;
    double energie = 1;
    Vecteur d;
    // The return value is false although a secondary is created, so cree is what tells the caller
    // that s has been filled. Energy, weight and direction are compared with those of the particle
    // passed in.
    EXPECT_FALSE(a.MettreAJourPrimaire(e, energie, d, cree, s, 1.0));
    EXPECT_TRUE(cree);
    EXPECT_EQ(energie, 0.0);
    EXPECT_EQ(s.energieCinetique, 2.0);
    EXPECT_EQ(s.poids, 0.25);
    EXPECT_EQ(d.y, 1.0);
}

TEST(ProcessusPhotons, SecondaireSousLeKeVDeposeAvecSonPoids) {
    CMobile parent = MobileTest(Gamma(), MateriauPhotons("Pb"), 0.1);
    CMobile leger = MobileTest(&Particules().electron, MateriauPhotons("Pb"), 5e-4);
    leger.poids = 0.5;
    CMobile lourd = leger;
    lourd.energieCinetique = 1e-3;
    CPileSecondaires pile;
    VProcessusSansPerte::EmpilerOuDeposer(parent, leger, pile);
    VProcessusSansPerte::EmpilerOuDeposer(parent, lourd, pile);
    // 5e-4 MeV with weight 0.5 leaves 2.5e-4 in the parent. The limit is inclusive: exactly 1e-3
    // MeV is stacked, and adds nothing to the deposit.
    EXPECT_DOUBLE_EQ(parent.energieDeposee, 2.5e-4);
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_EQ(pile[0].energieCinetique, 1e-3);
}

TEST(ProcessusPhotons, ComptonSansTablesAdjointesDonneZero) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    // A forward run keeps an empty entry per material: every partial cross section is 0.
    ASSERT_EQ(jeu.compton.tablesAdjointes.size(),
              static_cast<std::size_t>(MateriauxPhotons().GetTaille()));
    // Indices before and after the list are mixed with valid ones: both kinds must answer 0
    // without reading a table.
    for (int m : {-1, 0, 3, 50}) {
        EXPECT_EQ(jeu.compton.SectionEfficacePartielle(m, 0.1, true, 0.01, 1e30), 0.0) << m;
        EXPECT_EQ(jeu.compton.SectionEfficaceTotale(m, 0.1, false), 0.0) << m;
    }
}

// --- The forward photon set in the stepping loop -------------------------------------------

TEST(JeuPhotons, PremieresInteractionsSelonLesSections) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    BoucleTransport boucle;
    boucle.particules = &Particules();
    boucle.photons = &jeu;
    // The first step of the primary is all that is examined, so following secondaries would add
    // time and no information.
    boucle.suivreSecondaires = false;
    InitialiserGenerateurThread(81);
    for (const char* nom : {"eau", "Pb"})
        for (double E : {0.1, 1.0, 10.0}) {
            SCOPED_TRACE(std::string(nom) + " " + std::to_string(E));
            const int i = IndicePhotons(nom);
            boucle.materiau = MateriauPhotons(nom);
            boucle.indiceMateriau = i;
            // The order matches the process codes 330, 331 and 332, so code - 330 indexes both
            // this array and the counters.
            const double s[3] = {jeu.compton.SectionEfficacePourPas(E, i),
                                 jeu.photoElectrique.SectionEfficacePourPas(E, i),
                                 jeu.materialisation.SectionEfficacePourPas(E, i)};
            const double somme = s[0] + s[1] + s[2];
            const int N = 20000;
            double comptes[3] = {0, 0, 0}, longueur = 0, carres = 0;
            for (int n = 0; n < N; ++n) {
                boucle.Histoire(Gamma(), E);
                ASSERT_FALSE(boucle.pasPrimaire.empty());
                const PasPrimaire& p = boucle.pasPrimaire.front();
                ASSERT_GE(p.code, 330);
                ASSERT_LE(p.code, 332);
                comptes[p.code - 330] += 1;
                longueur += p.pas;
                carres += p.pas * p.pas;
            }
            for (int k = 0; k < 3; ++k) {
                const double f = s[k] / somme;
                // Among competing exponential lengths, process k is the shortest with probability
                // s[k] / somme. The extra 1e-4 keeps the tolerance above zero when f is 0, as for
                // pair production at 0.1 MeV, where the standard deviation vanishes.
                EXPECT_NEAR(comptes[k] / N, f, 4 * std::sqrt(f * (1 - f) / N) + 1e-4) << k;
            }
            // Exponential: mean 1/sum, and mean square twice its square.
            const double moyenne = longueur / N;
            // An exponential has a standard deviation equal to its mean, so the relative error of
            // the average is 1 / sqrt(N). Four of these for 20000 histories is 0.028.
            EXPECT_NEAR(moyenne * somme, 1.0, 4 / std::sqrt(N));
            EXPECT_NEAR(carres / N / (moyenne * moyenne), 2.0, 0.1);
        }
}

TEST(JeuPhotons, InterrupteursEtCasLimites) {
    CProcessusPhysiquesPhotonDirect& jeu = JeuPhotons();
    const int pb = IndicePhotons("Pb");
    InitialiserGenerateurThread(82);
    // Compton off: only the other two, whatever Compton's length.
    jeu.interrupteurCompton = false;
    for (int n = 0; n < 3000; ++n) {
        // The interaction lengths are reset for each trial, so every proposal starts a new photon
        // instead of continuing the countdown of the previous one.
        jeu.ReinitialiserLongueursInteraction();
        CMobile g = MobileTest(Gamma(), MateriauPhotons("Pb"), 1.5);
        g.indiceMateriau = pb;
        g.processus = 300;
        double pas = 1e30;
        ASSERT_TRUE(jeu.ProposerPas(g, 0, pas));
        ASSERT_TRUE(g.processus == 331 || g.processus == 332) << g.processus;
        // 1.5 MeV is above the pair threshold, so both remaining processes compete and the step
        // must be the shorter of their two lengths.
        ASSERT_DOUBLE_EQ(pas, std::min(jeu.longueurPhotoElectrique, jeu.longueurMaterialisation));
    }
    // Every switch off: the engine's limit, code unchanged.
    jeu.interrupteurPhotoElectrique = jeu.interrupteurMaterialisation = false;
    {
        CMobile g = MobileTest(Gamma(), MateriauPhotons("Pb"), 1.5);
        g.indiceMateriau = pb;
        g.processus = 300;
        double pas = 2.5;
        // With nothing left to compete, the call still succeeds and leaves the 2.5 limit it was
        // given.
        ASSERT_TRUE(jeu.ProposerPas(g, 0, pas));
        EXPECT_EQ(pas, 2.5);
        EXPECT_EQ(g.processus, 300);
        double e = 0;
        Vecteur d;
        CPileSecondaires pile;
        // A code the set does not handle: false and nothing changed.
        g.processus = 310;
        EXPECT_FALSE(jeu.Interagir(g, e, d, pile));
        EXPECT_TRUE(pile.empty());
        EXPECT_EQ(g.energieCinetique, 1.5);
    }
    // Restores the three switches for the users of the set that follow, including the checks just
    // below.
    jeu.interrupteurCompton = jeu.interrupteurPhotoElectrique = jeu.interrupteurMaterialisation =
        true;

    // Energies outside the tables: their end values.
    for (VProcessusPhysique* p : {static_cast<VProcessusPhysique*>(&jeu.compton),
                                  static_cast<VProcessusPhysique*>(&jeu.photoElectrique)}) {
        EXPECT_DOUBLE_EQ(p->SectionEfficacePourPas(5e-5, pb), p->SectionEfficacePourPas(1e-4, pb));
        // Above 1e5 MeV the table holds energy times cross section, so the division must use the
        // last table energy. Dividing by the real 1e6 would give a result ten times too small.
        EXPECT_DOUBLE_EQ(p->SectionEfficacePourPas(1e6, pb), p->SectionEfficacePourPas(1e5, pb));
    }
}

// A world of zero density, a vacuum and beryllium (no relaxation data below Z = 6).
TEST(JeuPhotons, MateriauxVidesEtSansRelaxation) {
    CListeMateriaux liste;
    liste.tableElements = &TableRemplie();
    liste.Ajouter(Materiau("monde", 0.0, {{7, 1.0}}, 103));
    liste.Ajouter(Materiau("vide", 0.0, {{1, 1.0}}, 103));
    liste.Ajouter(Materiau("Be", 1.848, {{4, 1.0}}, 101));
    for (auto& m : liste.materiaux) m.CalculerGrandeurs();
    CProcessusPhysiquesPhotonDirect jeu;
    PreparerJeuPhotons(jeu, &liste);
    ASSERT_TRUE(jeu.ConstruireTables()) << jeu.GetErreur();
    // No atoms means no table at all, instead of a table of zeros. The step proposal below has to
    // cope with that empty table.
    EXPECT_EQ(jeu.compton.donneesMateriaux.GetDeuxiemeTable(0).GetDimension(), 0);
    InitialiserGenerateurThread(83);
    for (int i : {0, 1}) {
        CMobile g = MobileTest(Gamma(), &liste.materiaux[i], 0.5);
        g.indiceMateriau = i;
        g.processus = 300;
        double pas = 1e30;
        // Without a cross section the step and the process code stay as given, the mean free path
        // becomes 1e30 as infinity, and the remaining number of lengths stays at -1, meaning that
        // none has been drawn.
        jeu.ProposerPas(g, 0, pas);
        EXPECT_EQ(pas, 1e30) << i;
        EXPECT_EQ(g.processus, 300);
        EXPECT_EQ(jeu.compton.libreParcoursMoyen, 1e30);
        EXPECT_EQ(jeu.compton.longueursInteractionRestantes, -1);
    }
    BoucleTransport boucle;
    boucle.particules = &Particules();
    boucle.photons = &jeu;
    boucle.materiau = &liste.materiaux[2];
    boucle.indiceMateriau = 2;
    for (double E : {0.005, 0.05, 2.0})
        for (int n = 0; n < 300; ++n) {
            const BilanHistoire b = boucle.Histoire(Gamma(), E);
            // Energy must balance in beryllium even though no relaxation data exist for it: the
            // binding energy has to end up in the deposit instead of disappearing.
            ASSERT_NEAR(b.Ecart(MC2), 0.0, 1e-9) << E;
            ASSERT_FALSE(b.limiteMoteur);
        }
}

TEST(JeuPhotons, EchecNommeLeProcessus) {
    CProcessusPhysiquesPhotonDirect jeu;
    PreparerJeuPhotons(jeu, &MateriauxPhotons());
    // The folder is changed for this one model after the set has been prepared, so Compton can
    // still find its data and the message must name the photo-electric process alone.
    jeu.photoElectrique.modele.dossierDonnees = DossierBdd() + "absent/";
    EXPECT_FALSE(jeu.ConstruireTables());
    EXPECT_NE(jeu.GetErreur().find("Photon_EffetPhotoElectrique"), std::string::npos)
        << jeu.GetErreur();
    EXPECT_EQ(jeu.GetErreur().find("Photon_DiffusionCompton"), std::string::npos)
        << jeu.GetErreur();
    CProcessusPhysiquesPhotonDirect sansListe;
    // A set without a material list must refuse to build and return false, not dereference the
    // missing list.
    EXPECT_FALSE(sansListe.ConstruireTables());
}

TEST(JeuPhotons, BilanFermeDansUneLameDePlomb) {
    BoucleTransport boucle;
    boucle.particules = &Particules();
    boucle.photons = &JeuPhotons();
    boucle.materiau = MateriauPhotons("Pb");
    boucle.indiceMateriau = IndicePhotons("Pb");
    boucle.epaisseur = 5.0;
    InitialiserGenerateurThread(84);
    int echappes = 0, paires = 0, annihilations = 0;
    for (double E : {0.2, 2.0, 20.0})
        for (int n = 0; n < 1000; ++n) {
            const BilanHistoire b = boucle.Histoire(Gamma(), E);
            ASSERT_NEAR(b.Ecart(MC2), 0.0, 1e-9) << E;
            for (const PasPrimaire& p : boucle.pasPrimaire) {
                // Arrival points must stay inside the slab from 0 to 5; the 1e-9 allows for
                // rounding when a step is cut at a face.
                ASSERT_GE(p.arrivee.z, -1e-9);
                ASSERT_LE(p.arrivee.z, 5.0 + 1e-9);
            }
            // The comparison adds 1 per history with some escaped energy, so this counts
            // histories, not particles.
            echappes += b.echappee > 0;
            paires += b.paires;
            annihilations += b.annihilations;
        }
    EXPECT_GT(echappes, 0);
    // The 0.2 MeV photons are below the pair threshold, so the pairs come from the 2 and 20 MeV
    // histories. A non-zero count also gives the equality below something to compare.
    EXPECT_GT(paires, 0);
    EXPECT_EQ(annihilations, paires);  // every positron annihilates in this loop
}

// The set hands the relaxation switches to both models the same way (fluorescence to
// fluorescence, Auger to Auger).
TEST(JeuPhotons, InterrupteursDeRelaxationTransmisTelsQuels) {
    CListeMateriaux liste = ListeTest({"eau", "Cu"});
    CProcessusPhysiquesPhotonDirect jeu;
    PreparerJeuPhotons(jeu, &liste);
    // The two switches are given opposite values so that a swap between them would show. They are
    // set before ConstruireTables, and the models are inspected after it.
    jeu.fluorescence = false;
    jeu.auger = true;
    ASSERT_TRUE(jeu.ConstruireTables()) << jeu.GetErreur();
    EXPECT_FALSE(jeu.compton.modele.fluorescence);
    EXPECT_TRUE(jeu.compton.modele.auger);
    EXPECT_FALSE(jeu.photoElectrique.modele.fluorescence);
    EXPECT_TRUE(jeu.photoElectrique.modele.auger);
    // No fluorescence photon leaves a photo-electric absorption in copper.
    InitialiserGenerateurThread(85);
    // 0.05 MeV is well above copper's K edge, near 0.009 MeV, so K vacancies are created that
    // could emit fluorescence photons if the switch were ignored.
    for (int n = 0; n < 2000; ++n) {
        CMobile g = MobileTest(Gamma(), &liste.materiaux[1], 0.05);
        g.indiceMateriau = 1;
        CPileSecondaires pile;
        double e = 0;
        Vecteur d;
        ASSERT_TRUE(jeu.photoElectrique.Interagir(g, e, d, pile));
        for (const CMobile& s : pile) ASSERT_NE(s.particule, Gamma());
    }
}

// In an adjoint build the partial cross section reads the adjoint tables of the material, and
// answers 0 for the world material (no tables) and for an index outside the list.
TEST(ProcessusPhotons, ComptonAdjointLitSesTables) {
    CListeMateriaux liste = ListeTest({"eau", "Al"});
    CPhotonDiffusionCompton c;
    PreparerProcessus(c, "Com_Effect/CS/", &liste);
    // The adjoint flag must be set before the build, since that is when the adjoint tables are
    // filled.
    c.adjoint = true;
    ASSERT_TRUE(c.ConstruireTables(Gamma())) << c.GetErreur();
    ASSERT_EQ(c.tablesAdjointes.size(), 2u);
    // Index 0 is treated as the world whatever it is made of: water gets no adjoint table here
    // because it comes first in the list.
    EXPECT_EQ(c.tablesAdjointes[0].GetTaille(), 0);
    EXPECT_GT(c.tablesAdjointes[1].GetTaille(), 0);
    EXPECT_EQ(c.SectionEfficacePartielle(0, 0.1, true, 0.01, 1e30), 0.0);
    EXPECT_EQ(c.SectionEfficacePartielle(7, 0.1, true, 0.01, 1e30), 0.0);
    EXPECT_GT(c.SectionEfficacePartielle(1, 0.1, true, 0.01, 1e30), 0.0);
    // Material, energy and limits are those of the call above; changing the boolean alone brings
    // the result from positive to 0.
    EXPECT_EQ(c.SectionEfficacePartielle(1, 0.1, false, 0.01, 1e30), 0.0);
}
