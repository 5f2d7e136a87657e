// Track files read into the track tree: Geant4 tracking printouts in both column layouts and
// from worker threads, the program's own step histories (written by its summary writer and
// read back), damaged input, and the text tree of the result file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/CFichAsc.h"
#include "foundation/Formatage.h"
#include "platform/Texte.h"
#include "geant4_export/track_import/LecteurTraces.h"
#include "mc_runs/engine/CTablesPropagation.h"
#include "mc_base/CCouple.h"
#include "mc_base/CMobile.h"
#include "model/CComposant.h"
#include "model/CMateriau.h"
#include "physics_data/CTableParticules.h"
#include "platform/tests/FixtureFichiers.h"

namespace {

using Lignes = std::vector<std::string>;

const char* const kEnTete = "*********************************************************";

std::string EnTeteTrace(const std::string& particule, long long t, long long q) {
    return "* G4Track Information:   Particle = " + particule +
           ",   Track ID = " + std::to_string(t) + ",   Parent ID = " + std::to_string(q);
}

// The stepping table with one unit per value (17 words), as the generated stepping verbose
// and the kernel's own print it.
const Lignes kUniteParValeur = {
    kEnTete,
    EnTeteTrace("e-", 1, 0),
    "Step#      X         Y         Z        KineE    dEStep   StepLeng  TrakLeng    Volume     Process",
    "    0      0 fm      0 fm      0 fm      1 MeV      0 eV      0 fm      0 fm     World    initStep",
    "    1   -1.2 cm      3 um      4 mm    900 keV    100 keV   2 cm      2 cm     Plate     eIoni",
};

// The table with its units in the column header (10 words).
const Lignes kUnitesEnTete = {
    "first line",
    EnTeteTrace("proton", 1, 0),
    "Step# X(mm) Y(mm) Z(mm) KinE(MeV) dE(MeV) StepLeng TrackLeng NextVolume ProcName",
    "1 1 2 3 0.5 0 1 1 World Transportation",
    "2 4 5 6 0.25 0.25 1 2 OutOfWorld",
};

CTableParticules& Particules() {
    static CTableParticules table;
    static const bool rempli = (table.Remplir(), true);
    (void)rempli;
    return table;
}

class TracesTest : public TestFichiersTexte {
protected:
    TracesTest() : TestFichiersTexte("traces") {}

    LecteurTraces lecteur;
};

}  // namespace

TEST_F(TracesTest, TrackHeadersNumberTracksByEventAndHangThemUnderTheirParents) {
    const Lignes lignes = {EnTeteTrace("e-", 1, 0),  // the first line is never a header
                           EnTeteTrace("e-", 1, 0),    EnTeteTrace("gamma", 2, 1),
                           EnTeteTrace("e+", 3, 2),    EnTeteTrace("neutron", 1, 0),
                           EnTeteTrace("pi+", 4, 1),   EnTeteTrace("alpha", 5, 0),
                           EnTeteTrace("proton", 6, 9)};
    const LecteurTraces::Resultat r = lecteur.LireLignes(lignes);
    EXPECT_TRUE(r.ouvert);
    EXPECT_EQ(r.traces, 5);
    const CSousProduit& racine = lecteur.racine;
    EXPECT_EQ(racine.identifiant, 0);
    EXPECT_EQ(racine.nom, "Lancement des particules");
    ASSERT_EQ(racine.fils.size(), 2u);
    const CSousProduit& e1 = racine.fils[0];
    EXPECT_EQ(e1.nom, "electron");
    EXPECT_EQ(e1.identifiant, 100001);
    EXPECT_EQ(e1.trajectoire.entier1, 11);
    ASSERT_EQ(e1.fils.size(), 1u);
    EXPECT_EQ(e1.fils[0].identifiant, 100002);
    EXPECT_EQ(e1.fils[0].trajectoire.entier1, 22);
    ASSERT_EQ(e1.fils[0].fils.size(), 1u);
    EXPECT_EQ(e1.fils[0].fils[0].nom, "positron");
    EXPECT_EQ(e1.fils[0].fils[0].trajectoire.entier1, -11);
    const CSousProduit& e2 = racine.fils[1];
    EXPECT_EQ(e2.identifiant, 200001);
    EXPECT_EQ(e2.trajectoire.entier1, 2112);
    // Track 4 of the second event under its track 1; track 5 with parent 0 and track 6 with a
    // parent never seen hang nowhere.
    ASSERT_EQ(e2.fils.size(), 1u);
    EXPECT_EQ(e2.fils[0].identifiant, 200004);
    EXPECT_EQ(e2.fils[0].trajectoire.entier1, 1000000000);
}

TEST_F(TracesTest, StepsOfBothTableLayoutsStorePointsInMillimetresAndEnergiesInMeV) {
    struct Point {
        double x, y, z;
    };
    struct Cas {
        const char* nom;
        Lignes lignes;
        std::vector<Point> points;
        double e0, e1, longueur;
    };
    const Cas cas[] = {
        {"unit after each value", kUniteParValeur, {{0, 0, 0}, {-12, 0.003, 4}}, 1, 0.9, 20},
        {"units in the column header", kUnitesEnTete, {{1, 2, 3}, {4, 5, 6}}, 0.5, 0.25, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        lecteur.LireLignes(c.lignes);
        ASSERT_EQ(lecteur.racine.fils.size(), 1u);
        const CSousProduit& t = lecteur.racine.fils[0];
        ASSERT_EQ(t.trajectoire.GetSize(), static_cast<int>(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(t.trajectoire[static_cast<int>(i)].x, c.points[i].x, 1e-12) << i;
            EXPECT_NEAR(t.trajectoire[static_cast<int>(i)].y, c.points[i].y, 1e-12) << i;
            EXPECT_NEAR(t.trajectoire[static_cast<int>(i)].z, c.points[i].z, 1e-12) << i;
        }
        EXPECT_DOUBLE_EQ(t.energieInitiale, c.e0);
        EXPECT_DOUBLE_EQ(t.energieFinale, c.e1);
        EXPECT_DOUBLE_EQ(t.longueur, c.longueur);
        EXPECT_EQ(t.unite, "mm");
    }
    // Every point of a printout carries the text a pick shows.
    lecteur.LireLignes(kUniteParValeur);
    const CPosition& p = lecteur.racine.fils[0].trajectoire[1];
    ASSERT_TRUE(p.texte.has_value());
    EXPECT_EQ(*p.texte,
              "Particle = electron\nTrack ID = 1\nParent ID = 0\n\nStep 2\n"
              "X = -1.2 cm, Y = 3 \xC2\xB5m, Z = 4 mm\nEc = 900 keV\nPath length = 2 cm\n"
              "Last process = eIoni\n");
}

TEST_F(TracesTest, WorkerThreadPrefixesAreRemovedBeforeTheLineIsRead) {
    Lignes lignes = {"G4WT0 > first"};
    for (const std::string& l : kUniteParValeur) lignes.push_back("G4WT0 > " + l);
    lignes.push_back("G4WT12 > " + EnTeteTrace("gamma", 2, 1));
    lignes.push_back(
        "G4WT12 >     0      1 mm      0 fm      0 fm      2 MeV      0 eV      0 fm      0 fm     World    initStep");
    lecteur.LireLignes(lignes);
    ASSERT_EQ(lecteur.racine.fils.size(), 1u);
    const CSousProduit& e = lecteur.racine.fils[0];
    EXPECT_EQ(e.trajectoire.GetSize(), 2);
    ASSERT_EQ(e.fils.size(), 1u);
    EXPECT_EQ(e.fils[0].trajectoire.GetSize(), 1);
    EXPECT_DOUBLE_EQ(e.fils[0].trajectoire[0].x, 1);
    EXPECT_EQ(LecteurTraces::PreparerLigne("G4WT3 >   a   b\t c \r\n"), "a b c");
    EXPECT_EQ(LecteurTraces::PreparerLigne("G4WTx > a"), "G4WTx > a");
}

TEST_F(TracesTest, UnitsAndNamesAsTables) {
    struct Unite {
        const char* u;
        double facteur;
    };
    for (const Unite& c :
         {Unite{"fm", 1e-12}, Unite{"pm", 1e-9}, Unite{"nm", 1e-6}, Unite{"um", 1e-3},
          Unite{"\xB5m", 1e-3}, Unite{"\xC2\xB5m", 1e-3}, Unite{"mm", 1}, Unite{"cm", 10},
          Unite{"m", 1000}, Unite{"km", 1e6}, Unite{"", 1}, Unite{"parsec", 1}})
        EXPECT_DOUBLE_EQ(LecteurTraces::FacteurLongueur(c.u), c.facteur) << c.u;
    for (const Unite& c : {Unite{"eV", 1e-6}, Unite{"keV", 1e-3}, Unite{"MeV", 1},
                           Unite{"GeV", 1e3}, Unite{"TeV", 1e6}, Unite{"", 1}})
        EXPECT_DOUBLE_EQ(LecteurTraces::FacteurEnergie(c.u), c.facteur) << c.u;
    struct Nom {
        const char* brut;
        bool niveau;
        const char* normalise;
        int32_t code;
    };
    for (const Nom& c : {Nom{"e-", false, "electron", 11}, Nom{"e+", true, "positron", -11},
                         Nom{"photon", true, "gamma", 22}, Nom{"photon", false, "photon", 0},
                         Nom{"proton", false, "proton", 2212}, Nom{"proton", true, "proton", 0},
                         Nom{"anti_nu_mu", false, "anti_nu_mu", 1000000000},
                         Nom{"electron (#12)", true, "electron", 11}}) {
        const std::string n = LecteurTraces::NormaliserNom(c.brut, c.niveau);
        EXPECT_EQ(n, c.normalise) << c.brut;
        EXPECT_EQ(LecteurTraces::CodeParticule(n, c.niveau), c.code) << c.brut;
    }
    struct Processus {
        const char* p;
        int32_t code;
    };
    for (const Processus& c :
         {Processus{"MultS", 320}, Processus{"Brems", 311}, Processus{"eIoni", 310},
          Processus{"Trans", 300}, Processus{"None", 301}, Processus{"InitStep", 0},
          Processus{"Compt", 0}})
        EXPECT_EQ(LecteurTraces::CodeProcessus(c.p), c.code) << c.p;
}

// Thirty thousand events and a track numbered past 100000: every track its own node, under
// the right parent (a 32-bit key t + event x 100000 would mix them).
TEST_F(TracesTest, LargeRunsKeepTracksApart) {
    Lignes lignes = {"big run"};
    const int evenements = 30000;
    for (int e = 0; e < evenements; ++e) {
        lignes.push_back(EnTeteTrace("e-", 1, 0));
        lignes.push_back(EnTeteTrace("gamma", 150000, 1));
        lignes.push_back(EnTeteTrace("e-", 2, 150000));
        // Numbered like the next event's first track under the old scheme.
        lignes.push_back(EnTeteTrace("e+", 100001, 2));
    }
    const LecteurTraces::Resultat r = lecteur.LireLignes(lignes);
    EXPECT_EQ(r.traces, 4 * evenements);
    ASSERT_EQ(lecteur.racine.fils.size(), static_cast<size_t>(evenements));
    for (int e : {0, 1, 21474, 21475, evenements - 1}) {
        const CSousProduit& p = lecteur.racine.fils[static_cast<size_t>(e)];
        EXPECT_EQ(p.identifiant, 1 + (e + 1) * 100000LL) << e;
        ASSERT_EQ(p.fils.size(), 1u) << e;
        EXPECT_EQ(p.fils[0].identifiant, 150000 + (e + 1) * 100000LL) << e;
        ASSERT_EQ(p.fils[0].fils.size(), 1u) << e;
        EXPECT_EQ(p.fils[0].fils[0].nom, "electron") << e;
        ASSERT_EQ(p.fils[0].fils[0].fils.size(), 1u) << e;
        EXPECT_EQ(p.fils[0].fils[0].fils[0].nom, "positron") << e;
        EXPECT_TRUE(p.fils[0].fils[0].fils[0].fils.empty()) << e;
    }
}

TEST_F(TracesTest, LevelModeReadsTheProgramsStepHistoriesBack) {
    // Three summaries of the program's step tables: a primary electron and two secondaries.
    CComposant plaque(CComposant::Element, 0, "Plate");
    CMateriau vide, alu;
    vide.nom = "Vacuum";
    alu.nom = "Al";
    struct Trace {
        CParticule* particule;
        int generation;
        std::vector<CDPoint> points;
        std::vector<double> energies;
    };
    const Trace traces[] = {
        {&Particules().electron, 1, {{0, 0, 0}, {0, 0, 10}, {0, 3, 14}}, {1.0, 0.9, 0.5}},
        {&Particules().photon, 2, {{0, 0, 10}, {5, 0, 10}}, {0.1, 0.1}},
        {&Particules().electron, 2, {{0, 3, 14}, {0, 3.5, 14.25}}, {0.2, 0.001}},
    };
    const std::string chemin = dossier_ + "steps.txt";
    {
        CFichAsc f(chemin);
        ASSERT_TRUE(f.OuvrirEcriture(false));
        for (const Trace& t : traces) {
            CTablesPropagation tables;
            CMobile m;
            m.particule = t.particule;
            m.generation = t.generation;
            m.materiau = &vide;
            for (size_t i = 0; i < t.points.size(); ++i) {
                m.position = t.points[i];
                m.energieCinetique = t.energies[i];
                if (i == 0) {
                    tables.AjouterEtat(m);
                    continue;
                }
                CCouple c;
                c.p1 = t.points[i - 1];
                c.p2 = t.points[i];
                c.materiau = &alu;
                c.processus = i == 1 ? 300 : 310;
                m.composant = &plaque;
                m.energieDeposee = t.energies[i - 1] - t.energies[i];
                tables.AjouterPas(m, c);
            }
            tables.EcrireResume(f, 100);
        }
        ASSERT_TRUE(f.Fermer());
    }
    const LecteurTraces::Resultat r = lecteur.Lire(chemin);
    ASSERT_TRUE(r.ouvert);
    EXPECT_EQ(r.traces, 3);
    ASSERT_EQ(lecteur.racine.fils.size(), 1u);
    const CSousProduit& primaire = lecteur.racine.fils[0];
    ASSERT_EQ(primaire.fils.size(), 2u);
    const CSousProduit* lus[3] = {&primaire, &primaire.fils[0], &primaire.fils[1]};
    const char* noms[3] = {"electron", "gamma", "electron"};
    const int32_t codes[3] = {11, 22, 11};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CSousProduit& n = *lus[k];
        EXPECT_EQ(n.nom, noms[k]);
        EXPECT_EQ(n.trajectoire.entier1, codes[k]);
        EXPECT_EQ(n.identifiant, 100001 + k);
        const Trace& t = traces[k];
        ASSERT_EQ(n.trajectoire.GetSize(), static_cast<int>(t.points.size()));
        for (size_t i = 0; i < t.points.size(); ++i) {
            const CPosition& p = n.trajectoire[static_cast<int>(i)];
            // The summary prints 3 significant decimals at most.
            EXPECT_NEAR(p.x, t.points[i].x, 5e-3 * std::max(1.0, std::abs(t.points[i].x)));
            EXPECT_NEAR(p.y, t.points[i].y, 5e-3 * std::max(1.0, std::abs(t.points[i].y)));
            EXPECT_NEAR(p.z, t.points[i].z, 5e-3 * std::max(1.0, std::abs(t.points[i].z)));
            EXPECT_NEAR(p.valeur1, t.energies[i], 1e-3 * t.energies[i]);
            EXPECT_FALSE(p.texte.has_value());
        }
        // The first row is the start ("InitStep", code 0), then transport and ionisation.
        EXPECT_EQ(n.trajectoire[0].entier1, 0);
        EXPECT_EQ(n.trajectoire[1].entier1, 300);
        EXPECT_NEAR(n.energieInitiale, t.energies.front(), 1e-12);
        EXPECT_NEAR(n.energieFinale, t.energies.back(), 1e-3 * t.energies.back());
    }
    EXPECT_EQ(primaire.trajectoire[2].entier1, 310);
    EXPECT_NEAR(primaire.trajectoire[1].valeur2, 0.1, 1e-4);  // deposited on the first step
    EXPECT_NEAR(primaire.longueur, 15, 1e-9);                 // 10 mm then 5 mm
}

TEST_F(TracesTest, LevelModeHeadersAndSteps) {
    const std::string pas20 = "1 1 mm 2 mm 3 mm 1 MeV 0 eV 0 eV 1 mm 1 mm Al MultS World";
    const std::string pas19 = "0 0 mm 0 mm 0 mm 2 MeV - --- - --- - -- - -- Al Init";
    const Lignes lignes = {
        "#----",
        "# Particle : photon  -  Level : 1",
        pas19,
        pas20,
        "P X u. Y u. Z u. Ec u. Edep u. EdepTot u. dl u. lTot u. Material Phys Name",
        "# Particle : e-  -  Level : 2",
        "# Particle : e+  -  Level : 3",
        "# Particle : gamma  -  no level here",
        pas20};
    lecteur.LireLignes(lignes);
    ASSERT_EQ(lecteur.racine.fils.size(), 1u);
    const CSousProduit& g = lecteur.racine.fils[0];
    EXPECT_EQ(g.nom, "gamma");
    EXPECT_EQ(g.trajectoire.entier1, 22);
    ASSERT_EQ(g.trajectoire.GetSize(), 2);
    EXPECT_EQ(g.trajectoire[0].entier1, 0);
    EXPECT_EQ(g.trajectoire[1].entier1, 320);
    // Level 2 and level 3 both hang under the event's first track; the headerless step after
    // the broken header is dropped.
    ASSERT_EQ(g.fils.size(), 2u);
    EXPECT_EQ(g.fils[1].nom, "positron");
    EXPECT_EQ(g.fils[1].identifiant, 100003);
    EXPECT_EQ(g.fils[1].trajectoire.GetSize(), 0);
}

TEST_F(TracesTest, DamagedInputIsSkippedWithoutHarm) {
    // Negative or oversized numbers, missing separators, garbage and a file with no header.
    const Lignes lignes = {
        "x",
        EnTeteTrace("e-", -1, 0),
        EnTeteTrace("e-", 1, 0),
        "* G4Track Information: Particle = gamma Track ID = 2 Parent ID = 1",
        "* G4Track Information: Particle = e+, Track ID = 99999999999, Parent ID = 1",
        "* G4Track Information: Particle = e+, Parent ID = 1",
        "1 abc def ghi jkl mno pqr stu vwx",
        std::string("\x01\x02\xFF\xFE binary \x7F", 13)};
    const LecteurTraces::Resultat r = lecteur.LireLignes(lignes);
    EXPECT_EQ(r.traces, 2);  // track 1, and the gamma with an empty name
    ASSERT_EQ(lecteur.racine.fils.size(), 1u);
    const CSousProduit& e = lecteur.racine.fils[0];
    ASSERT_EQ(e.fils.size(), 1u);
    EXPECT_EQ(e.fils[0].nom, "");
    // After the broken headers no track is current: the 9-word garbage line is no step.
    EXPECT_EQ(e.trajectoire.GetSize(), 0);
    EXPECT_EQ(e.fils[0].trajectoire.GetSize(), 0);

    // Lines of more than 1023 bytes go on as the next line; an empty file has no track.
    const std::string longue =
        Fichier("longue.txt", "first\n" + EnTeteTrace("e-", 1, 0) + std::string(3000, ' ') + "x\n" +
                                  kUniteParValeur[3] + "\n");
    EXPECT_EQ(lecteur.Lire(longue).traces, 1);
    EXPECT_EQ(lecteur.racine.fils[0].trajectoire.GetSize(), 1);
    EXPECT_EQ(lecteur.Lire(Fichier("vide.txt", "")).traces, 0);
    SilenceMessages silence;
    EXPECT_FALSE(lecteur.Lire(dossier_ + "absent.txt").ouvert);
    EXPECT_EQ(silence.NombreRetenus(), 1u);
}

TEST_F(TracesTest, StopRequestEndsTheReading) {
    Lignes lignes = {"run"};
    for (int e = 0; e < 100; ++e) lignes.push_back(EnTeteTrace("e-", 1, 0));
    int lus = 0;
    lecteur.progression = [&](int64_t n) { lus = static_cast<int>(n); };
    lecteur.arret = [&] { return lus >= 10; };
    const LecteurTraces::Resultat r = lecteur.LireLignes(lignes);
    EXPECT_TRUE(r.arrete);
    EXPECT_EQ(lus, 10);
    EXPECT_EQ(r.traces, 9);
}

TEST_F(TracesTest, TextTreeDrawsBlocksSideways) {
    CSousProduit racine;
    racine.identifiant = 0;
    CSousProduit p;
    p.identifiant = 100001;
    p.nom = "electron";
    p.longueur = 12.5;
    p.energieInitiale = 1;
    p.energieFinale = 0.25;
    CSousProduit s1 = p, s2 = p;
    s1.identifiant = 100002;
    s1.nom = "gamma";
    s2.identifiant = 100003;
    s2.nom = "positron";
    // One track: six lines, a leading blank, the name right-aligned in 17 characters.
    CSousProduit seul = racine;
    seul.Ajouter(p);
    std::string l, e0, e1;
    FormaterLongueur(12.5, l, FORMAT_FIXE, 11, 2);
    FormaterEnergie(1, e0, FORMAT_FIXE, 11, 2);
    FormaterEnergie(0.25, e1, FORMAT_FIXE, 11, 2);
    const Lignes bloc = {"         electron", "           100001", "   " + l,
                         "  " + e0,           "  " + e1,           std::string(17, ' ')};
    Lignes attendu;
    for (const std::string& b : bloc) attendu.push_back(" " + b);
    EXPECT_EQ(LignesArbreTraces(seul), attendu);

    // A primary with two secondaries: the first appended to lines 1 to 6, the second on lines
    // 7 to 12 behind the next column's prefix.
    p.Ajouter(s1);
    p.Ajouter(s2);
    racine.Ajouter(p);
    const Lignes arbre = LignesArbreTraces(racine);
    ASSERT_EQ(arbre.size(), 12u);
    const auto blocDe = [&](const CSousProduit& n) {
        Lignes b = bloc;
        b[0] = Format("%17s", n.nom.c_str());
        b[1] = Format("%17lld", static_cast<long long>(n.identifiant));
        return b;
    };
    const Lignes b1 = blocDe(s1), b2 = blocDe(s2);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(arbre[k], " " + bloc[k] + b1[k]) << k;
        EXPECT_EQ(arbre[6 + k], "               |  " + b2[k]) << k;
    }
    // For display: the root's empty track first, then depth first.
    const std::vector<CPositionTab> t = TrajectoiresArbre(racine);
    EXPECT_EQ(t.size(), 4u);
}

// A chain of 30,000 tracks, each the parent of the next, and a last track with a sibling: read,
// counted, copied, drawn, listed and destroyed with no walk on the call stack, and a text tree
// whose size is that of its blocks (one column of 17 characters a level), not of an indent
// string per level.
TEST_F(TracesTest, ChainOfThirtyThousandTracksIsReadDrawnAndFreed) {
    const long long n = 30000;
    Lignes lignes = {"first line"};
    lignes.reserve(static_cast<size_t>(2 * n + 4));
    for (long long t = 1; t <= n; ++t) {
        lignes.push_back(EnTeteTrace("e-", t, t - 1));
        lignes.push_back("1 1 2 3 0.5 0 1 1 World eIoni");
    }
    lignes.push_back(EnTeteTrace("gamma", n + 1, n - 1));
    const LecteurTraces::Resultat r = lecteur.LireLignes(lignes);
    ASSERT_EQ(r.traces, n + 1);

    const CSousProduit copie = lecteur.racine;
    EXPECT_EQ(copie.NombreDescendants(), n + 1);
    const CSousProduit* bout = &copie;
    for (long long t = 1; t < n; ++t) bout = &bout->fils[0];
    ASSERT_EQ(bout->fils.size(), 2u);
    EXPECT_EQ(bout->fils[1].nom, "gamma");
    EXPECT_EQ(bout->fils[1].identifiant, n + 1 + 100000);

    const std::vector<CPositionTab> t = TrajectoiresArbre(copie);
    ASSERT_EQ(t.size(), static_cast<size_t>(n + 2));
    EXPECT_EQ(t[static_cast<size_t>(n)].GetSize(), 1);  // the last e-, its one step
    EXPECT_EQ(t.back().GetSize(), 0);                   // the gamma, after it in pre-order

    // Six lines across the chain, then the gamma's six behind n - 1 columns.
    const Lignes arbre = LignesArbreTraces(copie);
    ASSERT_EQ(arbre.size(), 12u);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(arbre[k].size(), static_cast<size_t>(1 + 17 * n)) << k;
    std::string retrait;
    for (long long c = 1; c < n; ++c) retrait += "               | ";
    for (size_t k = 6; k < 12; ++k) {
        ASSERT_EQ(arbre[k].size(), retrait.size() + 18) << k;
        EXPECT_EQ(arbre[k].compare(0, retrait.size(), retrait), 0) << k;
    }
    EXPECT_EQ(arbre[6].substr(retrait.size()), Format(" %17s", "gamma"));

    // A new read frees the deep tree first.
    EXPECT_EQ(lecteur.LireLignes(kUnitesEnTete).traces, 1);
}
