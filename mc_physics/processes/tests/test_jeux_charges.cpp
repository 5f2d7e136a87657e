// Forward electron, positron and hadron sets in the stepping loop: track lengths against the
// CSDA ranges of the sets' own tables and of ESTAR and PSTAR, the closed energy ledger, the
// annihilation of positrons, the slab's boundaries and the hadron's own loss tables; the energy
// and number of the bremsstrahlung photons of a slowing-down electron against its radiation yield.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "foundation/tests/BitsDouble.h"
#include "mc_physics/processes/CParcoursGardes.h"
#include "mc_physics/tests/BoucleTransport.h"
#include "mc_physics/tests/MilieuxCharges.h"
#include "mc_physics/tests/OutilsJeux.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CTableIons.h"
#include "foundation/CDVecteur.h"

namespace {
const double MC2 = 0.51099891;

template <class Jeu>
void PreparerLepton(Jeu& jeu) {
    jeu.tableParticules = &Particules();
    jeu.listeMateriaux = &M().liste;
    jeu.coupuresElectron = &M().coupures;
    jeu.coupuresPhoton = &M().coupures;
    jeu.bremsstrahlung.modele.dossierTables = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/Brem_SB");
}

CProcessusPhysiquesElectronDirect& Electrons() {
    static CProcessusPhysiquesElectronDirect jeu;
    static const bool ok = (PreparerLepton(jeu), jeu.ConstruireTables());
    EXPECT_TRUE(ok);
    return jeu;
}

CProcessusPhysiquesPositronDirect& Positrons() {
    static CProcessusPhysiquesPositronDirect jeu;
    static const bool ok = [] {
        PreparerLepton(jeu);
        jeu.coupuresPositron = &M().coupures;
        return jeu.ConstruireTables();
    }();
    EXPECT_TRUE(ok);
    return jeu;
}

CProcessusPhysiquesPhotonDirect& Photons() {
    static CProcessusPhysiquesPhotonDirect jeu;
    static const bool ok = (PreparerJeuPhotons(jeu, &M().liste), jeu.ConstruireTables());
    EXPECT_TRUE(ok);
    return jeu;
}

// A hadron set for the particle, without cuts (no delta rays: the loss is the whole loss).
std::unique_ptr<CProcessusPhysiquesHadronDirect> Hadrons(CParticule* p) {
    auto jeu = std::make_unique<CProcessusPhysiquesHadronDirect>();
    jeu->tableParticules = &Particules();
    jeu->listeMateriaux = &M().liste;
    jeu->particule = p;
    jeu->codeParticule = p->GetCodePDG();
    EXPECT_TRUE(jeu->ConstruireTables());
    return jeu;
}

// A proton set with delta rays from 1 keV in every medium (the restricted tables of a 10 um
// range cut); the cuts live as long as the program.
std::unique_ptr<CProcessusPhysiquesHadronDirect> ProtonsCoupesAuKeV() {
    static CDVecteur keV;
    if (keV.Dimension() == 0)
        for (int i = 0; i < M().liste.GetTaille(); ++i) keV.Ajouter(1e-3);
    auto jeu = std::make_unique<CProcessusPhysiquesHadronDirect>();
    jeu->tableParticules = &Particules();
    jeu->listeMateriaux = &M().liste;
    jeu->particule = &Particules().proton;
    jeu->codeParticule = 2212;
    jeu->coupuresProton = jeu->coupuresElectron = &keV;
    EXPECT_TRUE(jeu->ConstruireTables());
    return jeu;
}

double ReferenceCsda(const std::string& cle, double E) {
    for (const PointReference& r : LireReferences("csda_parcours.txt"))
        if (r.materiau == cle && std::fabs(r.energie - E) < 1e-9) return r.valeur;
    ADD_FAILURE() << "no reference " << cle << " " << E;
    return 1;
}

void Preparer(BoucleTransport& b, const std::string& nom) {
    b.particules = &Particules();
    b.materiau = M().Mat(nom);
    b.indiceMateriau = M().Indice(nom);
    b.photons = &Photons();
    b.electrons = &Electrons();
    b.positrons = &Positrons();
}

void Preparer(BoucleTransport& b, const std::string& nom,
              CProcessusPhysiquesHadronDirect* hadrons) {
    b.particules = &Particules();
    b.materiau = M().Mat(nom);
    b.indiceMateriau = M().Indice(nom);
    b.hadrons = hadrons;
}

CParticule* Alpha() {
    static CTableIons ions;
    static const bool ok = (ions.tableElements = &TableRemplie(), ions.Remplir());
    EXPECT_TRUE(ok);
    return &ions.alpha;
}

struct Statistique {
    double n = 0, s = 0, s2 = 0;
    void Ajouter(double x) { n += 1, s += x, s2 += x * x; }
    double Moyenne() const { return s / n; }
    double EcartType() const { return std::sqrt(std::max(0.0, s2 / n - Moyenne() * Moyenne())); }
};
}  // namespace

TEST(JeuxCharges, ParcoursDesElectronsEtBilanFerme) {
    InitialiserGenerateurThread(91);
    for (const char* nom : {"eau", "Al"})
        for (double E : {1.0, 10.0}) {
            SCOPED_TRACE(std::string(nom) + " " + std::to_string(E));
            BoucleTransport boucle;
            Preparer(boucle, nom);
            Statistique l;
            int echecs = 0;
            const int N = 300;
            for (int n = 0; n < N; ++n) {
                const BilanHistoire b = boucle.Histoire(&Particules().electron, E);
                if (b.echec) {
                    ++echecs;
                    continue;
                }
                ASSERT_NEAR(b.Ecart(MC2), 0.0, 1e-9);
                l.Ajouter(boucle.longueurPrimaire);
                // The first step of a track is neither deflected nor displaced.
                const PasPrimaire& p = boucle.pasPrimaire.front();
                ASSERT_NEAR(p.direction.z, 1.0, 1e-12);
                ASSERT_NEAR(p.arrivee.x, 0.0, 1e-12);
                ASSERT_NEAR(p.arrivee.y, 0.0, 1e-12);
            }
            EXPECT_LE(echecs, N / 100);
            const int i = M().Indice(nom);
            bool hors = false;
            const double propre =
                Electrons().tablesPerte.GetTableaux(i).parcoursTotal.Valeur(E, hors);
            const double estar =
                ReferenceCsda(std::string("e-:") + nom, E) * 10 / M().Mat(nom)->densite;
            const double erreur = 3 * l.EcartType() / std::sqrt(l.n);
            std::cout << "electron " << nom << " " << E << " MeV: track " << l.Moyenne()
                      << " mm, own CSDA " << propre << ", ESTAR " << estar << ", failed " << echecs
                      << "\n";
            EXPECT_NEAR(l.Moyenne() / propre, 1.0, 0.02 + erreur / propre) << "own CSDA " << propre;
            EXPECT_NEAR(l.Moyenne() / estar, 1.0, 0.03 + erreur / estar) << "ESTAR " << estar;
        }
}

TEST(JeuxCharges, PositronsAnnihilesEtLameRespectee) {
    InitialiserGenerateurThread(92);
    BoucleTransport boucle;
    Preparer(boucle, "Al");
    boucle.epaisseur = 2.0;
    for (CParticule* type : {&Particules().positron, &Particules().electron}) {
        SCOPED_TRACE(type->GetCodePDG());
        int repos = 0, vol = 0, sortis = 0, echecs = 0;
        for (int n = 0; n < 400; ++n) {
            const BilanHistoire b = boucle.Histoire(type, 1.0, CDPoint(0, 0, 1.0));
            if (b.echec) {
                ++echecs;
                continue;
            }
            ASSERT_NEAR(b.Ecart(MC2), 0.0, 1e-9);
            for (const PasPrimaire& p : boucle.pasPrimaire) {
                ASSERT_GE(p.arrivee.z, -1e-9);
                ASSERT_LE(p.arrivee.z, 2.0 + 1e-9);
            }
            repos += b.annihilationsRepos;
            vol += b.annihilations - b.annihilationsRepos;
            sortis += b.echappee > 0;
        }
        EXPECT_LE(echecs, 4);
        EXPECT_GT(sortis, 0);
        if (type->GetCodePDG() == -11) {
            EXPECT_GT(repos, 0);
            EXPECT_GE(vol, 0);
        }
    }
}

TEST(JeuxCharges, ParcoursDesProtonsEtDispersion) {
    InitialiserGenerateurThread(93);
    auto jeu = Hadrons(&Particules().proton);
    BoucleTransport boucle;
    Preparer(boucle, "eau", jeu.get());
    for (double E : {10.0, 100.0}) {
        SCOPED_TRACE(E);
        Statistique l;
        int plusLongs = 0;
        for (int n = 0; n < 300; ++n) {
            const BilanHistoire b = boucle.Histoire(&Particules().proton, E);
            ASSERT_FALSE(b.echec);
            ASSERT_NEAR(b.Ecart(MC2), 0.0, 1e-9);
            l.Ajouter(boucle.longueurPrimaire);
            // The transport moves the geometric length; the loss is counted over the true one.
            for (const PasPrimaire& p : boucle.pasPrimaire) {
                const double z = Vecteur(p.arrivee.x - p.depart.x, p.arrivee.y - p.depart.y,
                                         p.arrivee.z - p.depart.z)
                                     .Norme();
                ASSERT_GE(p.pas, z * (1 - 1e-12));
                plusLongs += p.pas > z * (1 + 1e-9);
            }
        }
        EXPECT_GT(plusLongs, 0);  // scattering makes true steps longer than their chords
        const CTableMC& S = jeu->tablesPerte.GetTablePerte(1);
        bool hors = false;
        const double propre = jeu->tablesPerte.GetTableRange(1).Valeur(E, hors);
        const double pstar = ReferenceCsda("p:eau", E) * 10 / M().Mat("eau")->densite;
        EXPECT_NEAR(l.Moyenne() / propre, 1.0, 0.01 + 3 * l.EcartType() / std::sqrt(l.n) / propre);
        EXPECT_NEAR(l.Moyenne() / pstar, 1.0, 0.03 + 3 * l.EcartType() / std::sqrt(l.n) / pstar);
        // Bohr straggling: sigma_R^2 = integral of Omega_B^2 / S^3 dE, Omega_B^2 per mm from
        // 4 pi re^2 (mc2)^2 z^2 n_e.
        const double re = 2.8179403267e-12;                           // mm
        const double ne = M().Mat("eau")->electronsParVolume * 1e-9;  // per mm3
        const double omega2 = 4 * M_PI * re * re * MC2 * MC2 * ne;
        double var = 0;
        const int K = 2000;
        for (int k = 0; k < K; ++k) {
            const double a = 1e-3 * std::pow(E / 1e-3, double(k) / K),
                         b = 1e-3 * std::pow(E / 1e-3, double(k + 1) / K);
            const double s = S.Valeur(std::sqrt(a * b), hors);
            var += omega2 / (s * s * s) * (b - a);
        }
        std::cout << "proton " << E << " MeV: track " << l.Moyenne() << " mm, own CSDA " << propre
                  << ", PSTAR " << pstar << ", spread / Bohr " << l.EcartType() / std::sqrt(var)
                  << "\n";
        EXPECT_NEAR(l.EcartType() / std::sqrt(var), 1.0, 0.1 + 3 / std::sqrt(2 * l.n));
    }
}

// Delta rays of a proton come at exponential distances of mean 1 / sigma along the track, and no
// proposal after one is void: the interaction uses up the lengths drawn for it, and the next
// proposal draws new ones without counting the step that ended in it. Counted, the step cut the
// new number by the old one and left a step of length 0 after about every second delta ray.
// The energy stays at 100 MeV (the loss is not applied), so sigma stays that of 100 MeV.
TEST(JeuxCharges, DeltaRaysOfAProtonComeAtExponentialDistancesWithoutVoidSteps) {
    InitialiserGenerateurThread(96);
    auto jeu = std::make_unique<CProcessusPhysiquesHadronDirect>();
    jeu->tableParticules = &Particules();
    jeu->listeMateriaux = &M().liste;
    jeu->particule = &Particules().proton;
    jeu->codeParticule = 2212;
    jeu->coupuresElectron = jeu->coupuresProton = &M().coupures;  // 10 keV
    ASSERT_TRUE(jeu->ConstruireTables());
    const double E = 100.0;
    const int eau = 1;
    const double sigma = jeu->ionisation.SectionEfficace(E, eau);  // per mm
    ASSERT_GT(sigma, 0.0);
    CMobile m = MobileTest(&Particules().proton, M().Mat("eau"), E);
    m.indiceMateriau = eau;
    m.distanceFrontiere = 1e30;
    m.processusPrecedent = 300;
    jeu->ReinitialiserLongueursInteraction();
    Statistique libre;
    double parcouru = 0, precedent = 0;
    int vides = 0;
    while (libre.n < 4000) {
        m.processus = 300;
        double pas = 1e30;
        ASSERT_TRUE(jeu->ProposerPas(m, precedent, pas));
        if (!(pas > 0)) {
            // What the engine does with a step of length 0: no interaction, and the lengths are
            // drawn again at the next step.
            ++vides;
            jeu->ReinitialiserLongueursInteraction();
            m.processusPrecedent = m.processus = 0;
            precedent = 0;
            continue;
        }
        parcouru += pas;
        if (m.processus == 340 && jeu->discret) {
            libre.Ajouter(parcouru);
            parcouru = 0;
        }
        m.processusPrecedent = m.processus;
        precedent = pas;
    }
    EXPECT_EQ(vides, 0);
    // Exponential: the mean is 1 / sigma and so is the standard deviation.
    EXPECT_NEAR(libre.Moyenne() * sigma, 1.0, 4 / std::sqrt(libre.n));
    EXPECT_NEAR(libre.EcartType() * sigma, 1.0, 0.1);
}

// The range a step reads is that of its own energy and material, in whichever order they come,
// and that of the tables last built; the applicability of the hadron follows its record.
TEST(JeuxCharges, ParcoursDuPasSelonLesTablesCourantes) {
    auto jeu = Hadrons(&Particules().proton);
    bool hors = false;
    auto table = [&](double E, int m) { return jeu->tablesPerte.GetTableRange(m).Valeur(E, hors); };
    const struct {
        double E;
        int m;
    } cas[] = {{10, 1}, {10, 1}, {10, 2}, {0.5, 2}, {0.5, 1}, {100, 1}, {10, 1}};
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(jeu->parcoursIonisation.GetParcours(c.E, c.m), table(c.E, c.m))
            << c.E << " " << c.m;
    const double proton = jeu->parcoursIonisation.GetParcours(20, 1);
    jeu->particule = Alpha();
    jeu->codeParticule = 1000020040;
    ASSERT_TRUE(jeu->ConstruireTables());
    EXPECT_DOUBLE_EQ(jeu->parcoursIonisation.GetParcours(20, 1), table(20, 1));
    // The scattering's step limit reads the same, current, ranges.
    ASSERT_TRUE(jeu->diffusion.modele.tablesParcours);
    EXPECT_DOUBLE_EQ(jeu->diffusion.modele.tablesParcours->GetParcours(20, 1), table(20, 1));
    EXPECT_LT(jeu->parcoursIonisation.GetParcours(20, 1),
              0.5 * proton);  // an alpha of 20 MeV stops far sooner

    CParticule p = Particules().proton;
    jeu->particule = &p;
    jeu->codeParticule = 2212;
    ASSERT_TRUE(jeu->ConstruireTables());
    EXPECT_TRUE(jeu->ionisation.EstApplicable(&p));
    p.charge = 0;
    EXPECT_FALSE(jeu->ionisation.EstApplicable(&p));
    p.charge = 1;
    p.nom = "e+";
    EXPECT_FALSE(jeu->ionisation.EstApplicable(&p));
}

// Alphas lose energy as alphas: at the velocity of a proton of T Mp / Ma their range is about
// (Ma / Mp) / z^2 that proton's range (velocity scaling of the stopping power).
TEST(JeuxCharges, AlphasAvecLeursPropresTables) {
    InitialiserGenerateurThread(94);
    CParticule* alpha = Alpha();
    auto jeuA = Hadrons(alpha);
    auto jeuP = Hadrons(&Particules().proton);
    BoucleTransport boucle;
    Preparer(boucle, "Al", jeuA.get());
    Statistique l;
    for (int n = 0; n < 200; ++n) {
        const BilanHistoire b = boucle.Histoire(alpha, 20.0);
        ASSERT_FALSE(b.echec);
        l.Ajouter(boucle.longueurPrimaire);
    }
    const double r = alpha->GetMasse() / Particules().proton.GetMasse();
    bool hors = false;
    const double echelle = r / 4 * jeuP->tablesPerte.GetTableRange(2).Valeur(20.0 / r, hors);
    EXPECT_NEAR(l.Moyenne() / echelle, 1.0, 0.05);
    // An alpha's stopping power is about z^2 = 4 times that of a proton of the same velocity.
    const double sa = jeuA->tablesPerte.GetTablePerte(2).Valeur(20.0, hors);
    const double sp = jeuP->tablesPerte.GetTablePerte(2).Valeur(20.0 / r, hors);
    EXPECT_NEAR(sa / (4 * sp), 1.0, 0.05);
}

TEST(JeuxCharges, CodesRefusesEtMondeSansDensite) {
    CProcessusPhysiquesHadronDirect neutron;
    neutron.tableParticules = &Particules();
    neutron.listeMateriaux = &M().liste;
    neutron.particule = &Particules().proton;
    neutron.codeParticule = 2112;
    EXPECT_FALSE(neutron.ConstruireTables());
    CProcessusPhysiquesElectronDirect& e = Electrons();
    CMobile m = MobileTest(&Particules().electron, &M().liste.materiaux[0], 1.0);
    m.indiceMateriau = 0;
    double g = 1, t = 1, depot = 5;
    EXPECT_FALSE(e.PerteContinueDEnergie(nullptr, m, g, t, depot));
    EXPECT_EQ(depot, 0.0);
    m.processus = 330;
    double E = 0;
    Vecteur d;
    CPileSecondaires pile;
    e.discret = true;
    EXPECT_FALSE(e.Interagir(m, E, d, pile));
    EXPECT_TRUE(pile.empty());
}

TEST(JeuxCharges, FonctionDePasDuParcours) {
    struct Cas {
        double R, r, attendu;
    } cas[] = {{1.5, 1.0, 0.2 * 1.5 + 0.8 * (2 - 1 / 1.5)},
               {0.7, 1.0, 0.7},
               {1.0, 1.0, 1.0},
               {0.05, 0.1, 0.05},
               {2.0, 0.1, 0.4 + 0.08 * (2 - 0.05)}};
    for (const Cas& c : cas)
        EXPECT_NEAR(VProcessusPhysiquesLeptonDirect::LimiteParcours(c.R, c.r), c.attendu, 1e-12)
            << c.R << " " << c.r;
    EXPECT_NEAR(VProcessusPhysiquesLeptonDirect::LimiteParcours(1.5), 1.3667, 1e-4);
}

// Steps of a few um of a 100 MeV proton in water lose, on average, dE/dx times their length:
// the fluctuated loss of such a step is often below 1 keV and stands as drawn. Raised to the
// mean, those losses made the 1 um steps lose 34 % too much and the 3 um steps 11 %.
TEST(JeuxCharges, ShortProtonStepsLoseTheMeanLossOnAverage) {
    auto jeu = Hadrons(&Particules().proton);
    InitialiserGenerateurThread(97);
    const double E = 100.0;
    for (double t : {0.001, 0.003}) {
        SCOPED_TRACE(t);
        CMobile m = MobileTest(&Particules().proton, M().Mat("eau"), E);
        m.indiceMateriau = M().Indice("eau");
        bool hors = false;
        const double L = t * jeu->tablesPerte.GetTablePerte(m.indiceMateriau).Valeur(E, hors);
        ASSERT_GT(L, 5e-4);
        ASSERT_LT(L, 3e-3);
        Statistique s;
        int sousLeKeV = 0;
        for (int n = 0; n < 200000; ++n) {
            m.processus = 320;
            m.energieCinetique = E;
            double depot = -1;
            ASSERT_TRUE(jeu->PerteContinueDEnergie(m, t, depot));
            ASSERT_GE(depot, 0.0);
            s.Ajouter(depot);
            sousLeKeV += depot < 1e-3;
        }
        EXPECT_GT(sousLeKeV, 0.05 * s.n);  // the case at stake occurs
        const double erreur = s.EcartType() / std::sqrt(s.n);
        EXPECT_NEAR(s.Moyenne(), L, 3 * erreur + 1e-3 * L) << "standard error " << erreur / L;
    }
}

// A step whose mean loss passes 1 % of the energy takes it from the range curve; on average it
// loses what the stopping power integrated over its length gives. The loss was the energy less
// that of the range R - t, so the inverse table's interpolation error at R entered it whole:
// protons below 1 MeV lost up to 12 % too much at the switch, electrons up to 6 % too little.
TEST(JeuxCharges, StepsLosingOverOnePercentLoseTheIntegratedStoppingPower) {
    const std::unique_ptr<CProcessusPhysiquesHadronDirect> protons = ProtonsCoupesAuKeV();
    CProcessusPhysiquesElectronDirect& electrons = Electrons();
    struct Cas {
        bool proton;
        const char* materiau;
        double E, fraction;  // the step's loss about fraction x E
    };
    const Cas cas[] = {
        {true, "Al", 0.8, 0.011},   {true, "Al", 0.7, 0.03},   {true, "Al", 0.3, 0.011},
        {true, "Al", 0.1, 0.011},   {true, "eau", 0.5, 0.011}, {false, "eau", 1.0, 0.011},
        {false, "eau", 0.3, 0.011}, {false, "Al", 0.7, 0.011}, {false, "Al", 2.0, 0.02}};
    InitialiserGenerateurThread(98);
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.proton ? "p " : "e- ") + c.materiau + " " + std::to_string(c.E));
        const int indice = M().Indice(c.materiau);
        const CTableMC& perte = c.proton ? protons->tablesPerte.GetTablePerte(indice)
                                         : electrons.tablesPerte.GetTablePerte(indice);
        bool hors = false;
        const double t = c.fraction * c.E / perte.Valeur(c.E, hors);
        const double attendu = c.E - EnergieApresParcours(perte, c.E, t);
        ASSERT_GT(attendu, 0.01 * c.E);
        Statistique s;
        for (int n = 0; n < 40000; ++n) {
            CMobile m = MobileTest(c.proton ? &Particules().proton : &Particules().electron,
                                   M().Mat(c.materiau), c.E);
            m.indiceMateriau = indice;
            double depot = 0;
            if (c.proton) {
                m.processus = 320;
                ASSERT_TRUE(protons->PerteContinueDEnergie(m, t, depot));
            } else {
                m.processus = 310;
                m.processusPrecedent = 0;
                m.distanceFrontiere = 1e30;
                double g = t, vraie = t;
                ASSERT_TRUE(electrons.PerteContinueDEnergie(nullptr, m, g, vraie, depot));
                ASSERT_EQ(vraie, t);
            }
            s.Ajouter(depot);
        }
        const double erreur = s.EcartType() / std::sqrt(s.n);
        EXPECT_NEAR(s.Moyenne() / attendu, 1.0, 0.01 + 3 * erreur / attendu)
            << "standard error " << erreur / attendu;
    }
}

// A true step reaching the range leaves the whole energy and ends the track (code 312).
TEST(JeuxCharges, PasAuBoutDuParcours) {
    CProcessusPhysiquesElectronDirect& e = Electrons();
    CMobile m = MobileTest(&Particules().electron, M().Mat("eau"), 0.5);
    m.indiceMateriau = 1;
    m.processus = 310;
    double g = 10, t = 10, depot = 0;
    ASSERT_TRUE(e.PerteContinueDEnergie(nullptr, m, g, t, depot));
    EXPECT_EQ(depot, 0.5);
    EXPECT_EQ(m.processus, 312);
    // Short first steps lose dE/dx times their length on average, and go straight on.
    bool hors = false;
    const double L = 0.01 * e.tablesPerte.GetTablePerte(1).Valeur(0.5, hors);
    InitialiserGenerateurThread(95);
    double somme = 0;
    const int N = 4000;
    for (int n = 0; n < N; ++n) {
        m.processus = 310;
        m.processusPrecedent = 0;
        m.distanceFrontiere = 1e30;
        g = t = 0.01;
        ASSERT_TRUE(e.PerteContinueDEnergie(nullptr, m, g, t, depot));
        ASSERT_NEAR(g, 0.01, 1e-12);
        ASSERT_EQ(m.direction.z, 1.0);
        somme += depot;
    }
    EXPECT_NEAR(somme / N / L, 1.0, 0.05);
}

// The ranges a step reads (proposal, scattering limit, loss) are those of the set's latest
// tables: built again with higher cuts, the set answers the new ranges, even at the energy and
// material it answered last before.
TEST(JeuxCharges, RangesReadByTheStepFollowTheLatestTables) {
    CProcessusPhysiquesElectronDirect e;
    PreparerLepton(e);
    ASSERT_TRUE(e.ConstruireTables());
    struct Lecture {
        int materiau;
        double E;
    };
    const std::vector<Lecture> lectures = {{1, 0.02}, {2, 0.5},  {2, 0.5},
                                           {1, 0.5},  {2, 0.02}, {1, 3.0}};
    auto verifier = [&] {
        for (const Lecture& l : lectures) {
            SCOPED_TRACE(std::to_string(l.materiau) + " " + std::to_string(l.E));
            const double R = e.ionisation.Parcours(l.E, l.materiau);
            ASSERT_GT(R, 0);
            EXPECT_EQ(e.parcoursIonisation.GetParcours(l.E, l.materiau), R);
            EXPECT_EQ(e.diffusion.modele.Parcours(l.E, l.materiau), R);
            EXPECT_EQ(e.parcoursIonisation.GetEnergieDuParcours(0.5 * R, l.materiau),
                      e.ionisation.EnergieDepuisParcours(0.5 * R, l.materiau));
        }
    };
    verifier();
    const double avant = e.parcoursIonisation.GetParcours(3.0, 1);
    CDVecteur coupures;
    for (int i = 0; i < 3; ++i) coupures.Ajouter(0.5);
    e.coupuresElectron = &coupures;
    ASSERT_TRUE(e.ConstruireTables());
    // More of the loss below the cut, so continuous: a shorter restricted range.
    EXPECT_LT(e.ionisation.Parcours(3.0, 1), avant * 0.99);
    EXPECT_EQ(e.parcoursIonisation.GetParcours(3.0, 1), e.ionisation.Parcours(3.0, 1));
    verifier();
}

// Every process of a lepton set must build: a missing bremsstrahlung data set fails the set.
TEST(JeuxCharges, DonneesDeFreinageAbsentes) {
    CProcessusPhysiquesElectronDirect e;
    PreparerLepton(e);
    e.bremsstrahlung.modele.dossierTables = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/absent");
    EXPECT_FALSE(e.ConstruireTables());
    CProcessusPhysiquesPositronDirect p;
    PreparerLepton(p);
    p.bremsstrahlung.modele.dossierTables = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/absent");
    EXPECT_FALSE(p.ConstruireTables());
    CProcessusPhysiquesElectronDirect sansListe;
    EXPECT_FALSE(sansListe.ConstruireTables());
}

// A stopped positron leaves two photons of mc2, back to back, at its place.
TEST(JeuxCharges, AnnihilationAuRepos) {
    InitialiserGenerateurThread(96);
    for (int n = 0; n < 1000; ++n) {
        CMobile e = MobileTest(&Particules().positron, M().Mat("eau"), 0.0);
        e.position = CDPoint(1, 2, 3);
        CPileSecondaires pile;
        VProcessusSansPerte::AnnihilerAuRepos(e, &Particules().photon, 350, pile);
        ASSERT_EQ(pile.size(), 2u);
        for (const CMobile& g : pile) {
            ASSERT_EQ(g.particule, &Particules().photon);
            ASSERT_DOUBLE_EQ(g.energieCinetique, MC2);
            ASSERT_NEAR(g.direction.Norme(), 1.0, 1e-12);
            ASSERT_EQ(g.position.z, 3.0);
            ASSERT_EQ(g.codeOrigine, 350);
        }
        ASSERT_LT((pile[0].direction + pile[1].direction).Norme(), 1e-12);
    }
}

// The range keeper answers bit for bit what its source answers, whether it reads a process by
// direct calls or any source through the interface: ranges and energies from ranges of the
// electron and proton sets, over materials and energies visited in turn, repeated and
// interleaved, and after the keeper is told to forget.
TEST(JeuxCharges, ParcoursGardesEgauxALaSource) {
    // A source seen only through the interface.
    struct Interface : VTablesParcours {
        explicit Interface(const VProcessusPhysique& p) : processus(p) {}
        double GetParcours(double T, int i) const override { return processus.Parcours(T, i); }
        double GetEnergieDuParcours(double r, int i) const override {
            return processus.EnergieDepuisParcours(r, i);
        }
        const VProcessusPhysique& processus;
    };
    CProcessusPhysiquesElectronDirect e;
    PreparerLepton(e);
    ASSERT_TRUE(e.ConstruireTables());
    auto h = Hadrons(&Particules().proton);
    const std::vector<const VProcessusPhysique*> processus = {&e.ionisation, &h->ionisation};
    const std::vector<double> energies = {1e-5, 2e-4, 0.02, 0.02, 0.5, 3.0, 0.5, 40.0, 250.0, 1e-3};
    int comparees = 0;
    for (const VProcessusPhysique* p : processus) {
        const Interface interface(*p);
        CParcoursGardes direct(*p), generique(static_cast<const VTablesParcours&>(interface));
        for (int passe = 0; passe < 3; ++passe) {
            if (passe == 2) {
                direct.Oublier();
                generique.Oublier();
            }
            for (size_t k = 0; k < energies.size(); ++k)
                for (int m : {1, 2, 1}) {
                    const double E = energies[passe == 1 ? energies.size() - 1 - k : k];
                    const double R = p->Parcours(E, m), r = 0.3 * R;
                    const double Er = p->EnergieDepuisParcours(r, m);
                    for (const CParcoursGardes* g : {&direct, &generique}) {
                        const double lu = g->GetParcours(E, m), luE = g->GetEnergieDuParcours(r, m);
                        EXPECT_EQ(std::memcmp(&lu, &R, sizeof R), 0) << E << " " << m;
                        EXPECT_EQ(std::memcmp(&luE, &Er, sizeof Er), 0) << r << " " << m;
                        comparees += 2;
                    }
                }
        }
    }
    EXPECT_EQ(comparees, 2 * 3 * 10 * 3 * 2 * 2);
}

// The proton step's loss and its delta-ray rejection skip the dE/dx and cross-section look-ups
// where lower bounds of them decide; both equal, bit for bit and with the same draws, the step
// made from the fresh look-ups: the loss over step lengths from 1e-4 of the range to beyond it
// and packed about the 1 % of E above which the ranges give the mean loss, the rejection for
// draws against cross sections from 0.3 to 3 times the one at the end of the step; energies at,
// within 1e-9 of and between the points of the grids of dE/dx and of the cross section, in water
// and aluminium.
TEST(JeuxCharges, ProtonStepWithoutLookUpsEqualsTheFreshOne) {
    const std::unique_ptr<CProcessusPhysiquesHadronDirect> jeu =
        ProtonsCoupesAuKeV();  // delta rays from 0.5 MeV on
    CHadronIonisation& io = jeu->ionisation;
    CParticule* p = &Particules().proton;
    // The loss of a step of length t from the fresh look-ups.
    const auto perteFraiche = [&](const CMobile& mobile, double t, double& depot) {
        const int m = mobile.indiceMateriau;
        const double E = mobile.energieCinetique;
        bool hors = false;
        double L = t * jeu->tablesPerte.GetTablePerte(m).Valeur(E, hors);
        const double R = io.Parcours(E, m);
        depot = E;
        if (t >= R) return true;
        if (L > 0.01 * E) L = io.EnergieDepuisParcours(R, m) - io.EnergieDepuisParcours(R - t, m);
        depot = 0;
        if (t < 1e-9 || E < 1e-3) return false;
        depot = std::min(
            io.FluctuerPerte(p, mobile.materiau, E, io.TransfertMaxCoupe(p, m, E), t, L), E);
        if (!(depot >= 0)) depot = L;
        return true;
    };
    const double ecarts[] = {0.0, 1e-12, -1e-12, 1.0000001e-9, -1.0000001e-9, 0.5};
    long graine = 1000;
    int pertes = 0, parParcours = 0, acceptees = 0, rejetees = 0;
    for (int m : {1, 2}) {
        CMateriau* mat = &M().liste.materiaux[m];
        std::vector<double> points;
        for (const CTableMC* t :
             {&io.donneesMateriaux.GetDeuxiemeTable(m), &jeu->tablesPerte.GetTablePerte(m)})
            for (int i = 0; i < t->GetDimension(); ++i)
                if (t->GetEnergie(i) >= 0.3 && t->GetEnergie(i) <= 300)
                    points.push_back(t->GetEnergie(i));
        for (double x : points) {
            for (double d : ecarts) {
                const double E = x * (1 + d);
                CMobile mobile = MobileTest(p, mat, E);
                mobile.indiceMateriau = m;
                // The loss.
                bool hors = false;
                const double D = jeu->tablesPerte.GetTablePerte(m).Valeur(E, hors),
                             R = io.Parcours(E, m);
                std::vector<double> longueurs = {1e-4 * R, 5e-3 * R, 0.02 * R, 0.3 * R, R, 1.5 * R};
                for (double f : {-1e-6, -1e-12, 0.0, 1e-12, 1e-6, 0.05})
                    longueurs.push_back(0.01 * E / D * (1 + f));
                for (double t : longueurs) {
                    CMobile a = mobile, b = mobile;
                    a.processus = b.processus = 320;
                    double depot = -1, attendu = -2;
                    InitialiserGenerateurThread(++graine);
                    const bool ok = jeu->PerteContinueDEnergie(a, t, depot);
                    const double suivant = TirageUniforme();
                    InitialiserGenerateurThread(graine);
                    const bool okAttendu = perteFraiche(b, t, attendu);
                    ASSERT_EQ(ok, okAttendu) << m << " E " << E << " t " << t;
                    ASSERT_EQ(Bits(depot), Bits(attendu))
                        << m << " E " << E << " t " << t << ": " << depot << " for " << attendu;
                    ASSERT_EQ(Bits(suivant), Bits(TirageUniforme())) << "the same draws";
                    ++pertes;
                    parParcours += t < R && t * D > 0.01 * E;
                }
                // The rejection of the delta ray at E, drawn against s.
                const double s0 = io.SectionEfficace(E, m);
                for (double f : {0.3, 0.99, 1.0, 1.01, 1.1, 1.3, 3.0}) {
                    CMobile a = mobile, b = mobile;
                    a.processus = b.processus = 340;
                    CPileSecondaires pa, pb;
                    double e;
                    Vecteur dir;
                    jeu->discret = true;
                    io.sectionEfficaceCourante = f * s0;
                    InitialiserGenerateurThread(++graine);
                    const bool ok = jeu->Interagir(a, e, dir, pa);
                    const double suivant = TirageUniforme();
                    InitialiserGenerateurThread(graine);
                    const bool rejet = TirageUniforme() * (f * s0) > io.SectionEfficace(E, m);
                    const bool okAttendu = rejet || io.Interagir(b, e, dir, pb);
                    ASSERT_EQ(ok, okAttendu) << m << " E " << E << " f " << f;
                    ASSERT_EQ(pa.size(), pb.size()) << m << " E " << E << " f " << f;
                    EXPECT_EQ(Bits(a.energieCinetique), Bits(b.energieCinetique))
                        << m << " E " << E << " f " << f;
                    EXPECT_EQ(Bits(a.direction.x), Bits(b.direction.x));
                    EXPECT_EQ(Bits(a.direction.z), Bits(b.direction.z));
                    if (!pa.empty()) {
                        EXPECT_EQ(Bits(pa[0].energieCinetique), Bits(pb[0].energieCinetique));
                    }
                    EXPECT_EQ(Bits(suivant), Bits(TirageUniforme())) << "the same draws";
                    (rejet ? rejetees : acceptees) += 1;
                }
            }
        }
    }
    EXPECT_GT(pertes, 5000);
    EXPECT_GT(parParcours, pertes / 4);
    EXPECT_GT(rejetees, 300);
    EXPECT_GT(acceptees, 2000);
}

namespace {

// The radiation yield computed apart from the transport: the radiative stopping power from the
// scaled bremsstrahlung cross sections (beta^2 / Z^2) k dsigma/dk of the tables folder, summed
// over the photon energy by trapezoids and linear in ln T between the tabulated energies; the
// collision stopping power from the Bethe formula with the Sternheimer density effect (ICRU 37).
struct TableFreinageElement {
    int Z = 0;
    double A = 0, fraction = 0;  // g/mol, mass fraction
    std::vector<double> kappa, lnT;
    std::vector<std::vector<double>> chi;  // mb, one row per energy
};

bool LireTableFreinage(TableFreinageElement& t) {
    std::ifstream in(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/Brem_SB/br" + std::to_string(t.Z));
    int z = 0, nk = 0, ne = 0;
    if (!(in >> z >> nk >> ne) || z != t.Z || nk < 2 || ne < 2) return false;
    t.kappa.resize(nk);
    t.lnT.resize(ne);
    t.chi.assign(ne, std::vector<double>(nk));
    for (double& v : t.kappa) in >> v;
    for (double& v : t.lnT) in >> v;
    for (auto& ligne : t.chi)
        for (double& v : ligne) in >> v;
    return static_cast<bool>(in);
}

struct MilieuReference {
    std::vector<TableFreinageElement> elements;
    double ZsurA, I, C, x0, x1, a, m, delta0;  // eV for I; the density-effect parameters
};

// MeV cm2/g from the photons above kc (MeV); with `nombre`, photons per g/cm2 instead. The cross
// section is linear in the reduced photon energy between the tabulated ones.
double RadiatifAuDessus(const MilieuReference& r, double T, double kc, bool nombre = false) {
    const double gamma = 1 + T / MC2, beta2 = 1 - 1 / (gamma * gamma);
    double s = 0;
    for (const TableFreinageElement& e : r.elements) {
        const double x = std::log(T);
        size_t j = 0;
        while (j + 2 < e.lnT.size() && e.lnT[j + 1] <= x) ++j;
        const double f = std::clamp((x - e.lnT[j]) / (e.lnT[j + 1] - e.lnT[j]), 0.0, 1.0);
        const auto chi = [&](size_t i) {
            return e.chi[j][i] + f * (e.chi[j + 1][i] - e.chi[j][i]);
        };
        const double kmin = kc / T;
        double somme = 0;
        for (size_t i = 0; i + 1 < e.kappa.size(); ++i) {
            double k0 = e.kappa[i], c0 = chi(i);
            const double k1 = e.kappa[i + 1], c1 = chi(i + 1);
            if (k1 <= kmin) continue;
            const double pente = (c1 - c0) / (k1 - k0);
            if (k0 < kmin) {
                c0 += pente * (kmin - k0);
                k0 = kmin;
            }
            somme += nombre ? (c0 - pente * k0) * std::log(k1 / k0) + pente * (k1 - k0)
                            : 0.5 * (c0 + c1) * (k1 - k0);
        }
        s += e.fraction * 6.02214076e23 / e.A * e.Z * e.Z / beta2 * (nombre ? 1.0 : T) * somme *
             1e-27;
    }
    return s;
}

double Collision(const MilieuReference& r, double T) {
    const double tau = T / MC2, gamma = tau + 1, beta2 = 1 - 1 / (gamma * gamma);
    const double F = 1 - beta2 + (tau * tau / 8 - (2 * tau + 1) * std::log(2.0)) / (gamma * gamma);
    const double x = std::log10(std::sqrt(gamma * gamma - 1));
    const double delta = x >= r.x1   ? 4.6052 * x - r.C
                         : x >= r.x0 ? 4.6052 * x - r.C + r.a * std::pow(r.x1 - x, r.m)
                                     : r.delta0 * std::pow(10.0, 2 * (x - r.x0));
    const double i = r.I * 1e-6 / MC2;
    return 0.153537 * r.ZsurA / beta2 * (std::log(tau * tau * (tau + 2) / (2 * i * i)) + F - delta);
}

// Energy (MeV) that an electron of T0 radiates above kc as it slows down to rest (continuous
// slowing down); with `nombre`, the number of those photons.
double EnergieRayonnee(const MilieuReference& r, double T0, double kc, bool nombre = false) {
    const int n = 600;
    const double lo = std::log(1e-3), hi = std::log(T0);
    double s = 0;
    for (int i = 0; i < n; ++i) {
        const double T = std::exp(lo + (hi - lo) * (i + 0.5) / n), dT = T * (hi - lo) / n;
        s +=
            RadiatifAuDessus(r, T, kc, nombre) / (Collision(r, T) + RadiatifAuDessus(r, T, 0)) * dT;
    }
    return s;
}

}  // namespace

// An electron slowing down in an infinite medium radiates, in photons above the photon cut, the
// energy its radiation yield says: the tables' cross sections against the transport's sampling of
// the photons (rate, energy, the interplay with the steps and the continuous loss). The
// reference's collision stopping power is checked against ICRU 37 first.
TEST(JeuxCharges, ThickTargetBremsstrahlungEnergyIsTheRadiationYield) {
    InitialiserGenerateurThread(117);
    MilieuReference eau{{{1, 1.00794, 0.111894}, {8, 15.9994, 0.888106}},
                        0.55508,
                        75.0,
                        3.5017,
                        0.2400,
                        2.8004,
                        0.09116,
                        3.4773,
                        0.0};
    MilieuReference al{
        {{13, 26.9815, 1.0}}, 0.48181, 166.0, 4.2395, 0.1708, 3.0127, 0.08024, 3.6345, 0.12};
    for (MilieuReference* r : {&eau, &al})
        for (TableFreinageElement& e : r->elements)
            ASSERT_TRUE(LireTableFreinage(e)) << "Z " << e.Z;
    for (const PointReference& p : LireReferences("estar_collision.txt")) {
        const MilieuReference& r = p.materiau == "Al" ? al : eau;
        EXPECT_NEAR(Collision(r, p.energie) / p.valeur, 1.0, 0.01)
            << p.materiau << " " << p.energie << " MeV";
    }
    const double kc = M().coupures.GetValeur(1);
    ASSERT_EQ(kc, M().coupures.GetValeur(2));
    struct Cas {
        const char* nom;
        const MilieuReference* reference;
        double T0;
        int histoires;
    };
    const Cas cas[] = {{"Al", &al, 0.5, 6000},
                       {"Al", &al, 1.0, 4000},
                       {"Al", &al, 2.0, 3000},
                       {"eau", &eau, 1.0, 6000},
                       {"eau", &eau, 3.0, 3000}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(c.T0) + " MeV");
        BoucleTransport boucle;
        Preparer(boucle, c.nom);
        boucle.suivreSecondaires = false;
        Statistique s, nombre;
        int echecs = 0;
        for (int n = 0; n < c.histoires; ++n) {
            const BilanHistoire b = boucle.Histoire(&Particules().electron, c.T0);
            if (b.echec) {
                ++echecs;
                continue;
            }
            ASSERT_NEAR(b.Ecart(MC2), 0.0, 1e-9);
            s.Ajouter(b.freinage);
            nombre.Ajouter(b.photonsFreinage);
        }
        EXPECT_LE(echecs, c.histoires / 100);
        const double attendue = EnergieRayonnee(*c.reference, c.T0, kc);
        const double photons = EnergieRayonnee(*c.reference, c.T0, kc, true);
        const double erreur = s.EcartType() / std::sqrt(s.n),
                     erreurNombre = nombre.EcartType() / std::sqrt(nombre.n);
        std::cout << c.nom << " " << c.T0 << " MeV: radiated above " << kc * 1000 << " keV "
                  << s.Moyenne() << " MeV (+- " << erreur << ") in " << nombre.Moyenne()
                  << " photons (+- " << erreurNombre << "); computed apart " << attendue
                  << " MeV in " << photons << " photons\n";
        EXPECT_NEAR(s.Moyenne(), attendue, 3 * erreur + 0.03 * attendue);
        EXPECT_NEAR(nombre.Moyenne(), photons, 3 * erreurNombre + 0.03 * photons);
        // The sub-cut photons are left out of both sides.
        EXPECT_LT(attendue, EnergieRayonnee(*c.reference, c.T0, 0));
    }
}
