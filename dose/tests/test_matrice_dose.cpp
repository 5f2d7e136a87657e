// The dose matrix: its file reader, the split of a ray's thickness and the interpolation
// between curves checked against the sector-analysis engine and analytic cases, and the three
// result files read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dose/CMatriceDeDose.h"
#include "dose/CSecteurData.h"
#include "dose/TextesDose.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "platform/tests/FixtureFichiers.h"
#include "sector_analysis/tests/BancSecteurs.h"

namespace {

using essai::Feuille;

// The dialog side of a run: paths in a folder of the test, a stop at the n-th pump.
struct DialogueEssai : VDialogueMatrice {
    int nTheta = 6, nPhi = 8;
    std::string dossier, matrice;
    bool arret = false;
    int pompes = 0, arreterA = -1;
    std::vector<int> progression;
    std::string textes[2];
    int GetNTheta() const override { return nTheta; }
    int GetNPhi() const override { return nPhi; }
    std::string GetCheminMatrice() const override { return matrice; }
    std::string GetCheminSecteur() const override { return dossier + "/m_sector.dat"; }
    std::string GetCheminSecteurMM() const override { return dossier + "/m_sectorMM.dat"; }
    std::string GetCheminDose() const override { return dossier + "/m_dose.dat"; }
    void SetProgression(int p) override { progression.push_back(p); }
    void SetTexte(int c, const std::string& t) override { textes[c == 2657 ? 1 : 0] = t; }
    bool ArretDemande() const override { return arret; }
    void EffacerArret() override { arret = false; }
    void PomperMessages(bool) override {
        if (++pompes == arreterA) arret = true;
    }
};

// A .mdd text of the curves (one per column) on the thicknesses.
std::string TexteMatrice(const std::vector<double>& t, const std::vector<std::vector<double>>& d) {
    std::string s = Format("%d %d\n", static_cast<int>(t.size()), static_cast<int>(d.size()));
    s += "Thickness Solid ... Shell\n";
    for (size_t j = 0; j < t.size(); ++j) {
        s += Format("%.17g", t[j]);
        for (const auto& c : d) s += Format(" %.17g", c[j]);
        s += "\n";
    }
    return s;
}

// D(t) = d0 exp(-t / lambda) on 0..60 mm.
std::vector<double> Exponentielle(const std::vector<double>& t, double d0, double lambda) {
    std::vector<double> d;
    for (double x : t) d.push_back(d0 * std::exp(-x / lambda));
    return d;
}

std::vector<double> Grille() {
    std::vector<double> t;
    for (int i = 0; i <= 60; ++i) t.push_back(i);
    return t;
}

class MatriceDose : public TestFichiersTexte {
protected:
    MatriceDose() : TestFichiersTexte("matrice_dose") {}

    // A matrix run over the bench's model with one detector per position.
    bool Lancer(banc::Banc& b, CMatriceDeDose& m, DialogueEssai& dlg,
                const std::vector<CDPoint>& positions, const std::string& mdd) {
        dlg.dossier = b.dossier;
        dlg.matrice = Fichier("m.mdd", mdd);
        m.dialogue = &dlg;
        m.racine = b.modele.racine.get();
        m.materiaux = &b.materiaux;
        for (size_t i = 0; i < positions.size(); ++i) {
            m.detecteurs.push_back({"Det " + std::to_string(i + 1), "D", positions[i]});
            m.selection.push_back(static_cast<int32_t>(i) + 1);
        }
        if (!m.LireMatrice()) return false;
        return m.LancerCalcul();
    }
};

}  // namespace

TEST_F(MatriceDose, MalformedMatrixFilesAreRefusedNamingTheirLine) {
    struct Cas {
        const char* nom;
        std::string texte;
        int ligne;
    } cas[] = {
        {"one count", "2\nt\n1 2\n2 1\n", 1},
        {"one curve", "2 1\nt\n1 2\n2 1\n", 1},
        {"one row", "1 2\nt\n1 2 3\n", 1},
        {"huge count, few rows", "2000000000 2\nt\n1 2 3\n", 4},
        {"letters in a dose", "2 2\nt\n1 2 3\n2 x 1\n", 4},
        {"letters in a count", "2 b\nt\n", 1},
        {"missing field", "2 2\nt\n1 2 3\n2 1\n", 4},
        {"blank before the line end", "2 2\nt\n1 2 3 \n2 1 1\n", 3},
        {"descending thicknesses", "2 2\nt\n2 2 3\n1 1 1\n", 4},
        {"no title line", "2 2\n", 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FileReponsesTest::Vider();
        CMatriceDeDose m;
        const std::string chemin = Fichier("f.mdd", c.texte);
        EXPECT_FALSE(m.LireMatrice(chemin));
        EXPECT_TRUE(m.courbes.empty());
        const auto textes = FileReponsesTest::TextesMontres();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_NE(textes[0].find(Format("line %d", c.ligne)), std::string::npos) << textes[0];
        EXPECT_NE(textes[0].find(chemin), std::string::npos);
    }
    CMatriceDeDose m;
    ASSERT_TRUE(m.LireMatrice(Fichier("g.mdd", "3 3\nt\n0 9 8 7\n1 6 5 4\n2 3 2 1\nnot read\n")));
    ASSERT_EQ(m.courbes.size(), 3u);
    EXPECT_EQ(m.pourcentages, (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(m.courbes[1].GetDoses(), (std::vector<double>{8, 5, 2}));
    EXPECT_EQ(m.courbes[2].GetEpaisseurs(), (std::vector<double>{0, 1, 2}));
}

// Columns that are one and the same curve give the engine's dose on the same model and grid.
TEST_F(MatriceDose, IdenticalColumnsGiveTheSectorAnalysisDose) {
    // Solids that do not overlap: the walk meets each medium once, as the engine counts each solid.
    banc::Banc b("matrice_moteur");
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Element(Feuille(CComposant::Boite, 4, 4, 4));
    b.modele.Finir();
    const std::vector<CDPoint> positions{CDPoint(5, 0, 0), CDPoint(0, 4, 3)};
    ParametresSecteurs p = b.Parametres(positions, 6, 8);
    CRayTracing e;
    e.parametres = p;
    ASSERT_TRUE(e.LancerCalculSansDialogue(nullptr)) << e.erreur;
    const std::vector<double> t = Grille(), d = Exponentielle(t, 100.0, 5.0);
    CMatriceDeDose m;
    DialogueEssai dlg;
    ASSERT_TRUE(Lancer(b, m, dlg, positions, TexteMatrice(t, {d, d, d})));
    // The rows of the dose table (krad, one decimal) and the last detector's mean.
    ASSERT_EQ(e.dosesElectrons.size(), 2u);
    EXPECT_NEAR(m.doseMoyenneMatrice, e.dosesElectrons[1], 1e-9 * e.dosesElectrons[1]);
    EXPECT_NEAR(m.doseMoyennePleine, e.dosesElectrons[1], 1e-9 * e.dosesElectrons[1]);
    for (size_t k = 0; k < m.epaisseurs.size(); ++k)
        EXPECT_NEAR(m.epaisseurs[k], e.epaisseurs.GetValeur(static_cast<int>(k)), 1e-9);
    EXPECT_EQ(dlg.progression.back(), 100);
    EXPECT_EQ(dlg.textes[0], "100");
}

// A body whose density was typed apart from its material's weighs its length by its own: a
// 1 mm aluminium shell at 5.4 g/cm3 is 2 mm of aluminium equivalent in both analyses.
TEST_F(MatriceDose, TheBodysOwnDensityWeighsItsLengthAsInTheSectorAnalysis) {
    banc::Banc b("matrice_densite");
    CComposant* e = b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 1));
    e->GetEnfant(0)->SetDensite(5.4);
    b.modele.Finir();
    ASSERT_EQ(b.materiaux.GetMateriau(1)->densite, 2.7);
    const std::vector<CDPoint> positions{CDPoint(), CDPoint(3, 0, 0)};
    CRayTracing s;
    s.parametres = b.Parametres(positions, 4, 4);
    ASSERT_TRUE(s.LancerCalculSansDialogue(nullptr)) << s.erreur;
    const std::vector<double> t = Grille(), d = Exponentielle(t, 100.0, 5.0);
    CMatriceDeDose m;
    DialogueEssai dlg;
    dlg.nTheta = dlg.nPhi = 4;
    ASSERT_TRUE(Lancer(b, m, dlg, positions, TexteMatrice(t, {d, d})));
    ASSERT_EQ(m.epaisseurs.size(), 16u);
    // The last detector's directions, against the sector engine's and against the centre's
    // analytic 1 mm x 5.4 / 2.7.
    for (size_t k = 0; k < m.epaisseurs.size(); ++k)
        EXPECT_NEAR(m.epaisseurs[k], s.epaisseurs.GetValeur(static_cast<int>(k)), 1e-6) << k;
    ASSERT_EQ(s.dosesElectrons.size(), 2u);
    EXPECT_NEAR(m.doseMoyenneMatrice, s.dosesElectrons[1], 1e-9 * s.dosesElectrons[1]);
    CMatriceDeDose centre;
    DialogueEssai dlgCentre;
    dlgCentre.nTheta = dlgCentre.nPhi = 4;
    ASSERT_TRUE(Lancer(b, centre, dlgCentre, {CDPoint()}, TexteMatrice(t, {d, d})));
    for (double x : centre.epaisseurs) EXPECT_NEAR(x, 2.0, 1e-6);
    EXPECT_NEAR(centre.doseMoyenneMatrice, 100 * std::exp(-2.0 / 5), 1e-6);
}

// A solid sphere around the detector under criterion 102: the first curve at 0 %, the last at
// 100 %; with two exponential curves the 50 % dose is their log-linear mean (the first interval
// is interpolated too).
TEST_F(MatriceDose, FixedShareChoosesAndWeightsTheCurves) {
    banc::Banc b("matrice_pourcentage");
    b.modele.Element(Feuille(CComposant::Sphere, 10));
    b.modele.Finir();
    const std::vector<double> t = Grille();
    const std::vector<double> d0 = Exponentielle(t, 100.0, 5.0), d1 = Exponentielle(t, 400.0, 2.0);
    const double T = 10.0;  // mm of aluminium from the centre
    struct Cas {
        double pourcentage, attendu;
    } cas[] = {{0, 100 * std::exp(-T / 5)},
               {100, 400 * std::exp(-T / 2)},
               {50, std::sqrt(100 * std::exp(-T / 5) * 400 * std::exp(-T / 2))}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pourcentage);
        CMatriceDeDose m;
        m.critere = CMatriceDeDose::CRITERE_POURCENTAGE;
        m.pourcentage = c.pourcentage;
        DialogueEssai dlg;
        ASSERT_TRUE(Lancer(b, m, dlg, {CDPoint()}, TexteMatrice(t, {d0, d1})));
        for (double e : m.epaisseurs) EXPECT_NEAR(e, T, 1e-6);
        EXPECT_NEAR(m.doseMoyenneMatrice, c.attendu, 1e-6 * c.attendu);
    }
}

// Criterion 100 counts a segment whole when it starts within the limit: the 2 mm shell from 8 to
// 10 mm is near for every limit from 8 mm on, the limit being measured to the segment's start.
TEST_F(MatriceDose, DistanceCriterionCountsAStraddlingSegmentWhole) {
    banc::Banc b("matrice_distance");
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Finir();
    const std::vector<double> t = Grille();
    const std::vector<double> d0 = Exponentielle(t, 100.0, 5.0), d1 = Exponentielle(t, 400.0, 2.0);
    struct Cas {
        double limite, proche;
    } cas[] = {{7.9, 0.0}, {8.01, 2.0}, {8.5, 2.0}, {50, 2.0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.limite);
        CMatriceDeDose m;
        m.critere = CMatriceDeDose::CRITERE_DISTANCE;
        m.limiteDistance = c.limite;
        DialogueEssai dlg;
        dlg.nTheta = dlg.nPhi = 2;
        ASSERT_TRUE(Lancer(b, m, dlg, {CDPoint()}, TexteMatrice(t, {d0, d1})));
        EXPECT_NEAR(m.epaisseurTotale, 2.0, 1e-6);
        EXPECT_NEAR(m.epaisseurProche, c.proche, 1e-6);
        const double attendu = c.proche > 0 ? 100 * std::exp(-2.0 / 5) : 400 * std::exp(-2.0 / 2);
        EXPECT_NEAR(m.doseMatrice, attendu, 1e-6 * attendu);
    }
    // A direction without matter counts as all near (the first curve at 0 mm), not 0 / 0.
    banc::Banc vide("matrice_vide");
    vide.modele.Element(Feuille(CComposant::Boite, 2, 2, 2));
    vide.modele.Finir();
    CMatriceDeDose m;
    DialogueEssai dlg;
    ASSERT_TRUE(Lancer(vide, m, dlg, {CDPoint(100, 0, 0)}, TexteMatrice(t, {d0, d1})));
    EXPECT_EQ(m.epaisseurTotale, 0.0);
    EXPECT_NEAR(m.doseMatrice, 100.0, 1e-4);  // 0 mm counts as 1e-6 mm
}

// Both sector files read back into the traced thicknesses; the layouts of the three files.
TEST_F(MatriceDose, ResultFilesReadBackAndKeepTheirLayouts) {
    banc::Banc b("matrice_fichiers");
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Element(Feuille(CComposant::Boite, 6, 4, 30));
    b.modele.Finir();
    const std::vector<double> t = Grille(), d = Exponentielle(t, 100.0, 5.0);
    CMatriceDeDose m;
    DialogueEssai dlg;
    dlg.nPhi = 13;
    std::vector<CDPoint> positions(7, CDPoint(0, 0, 1));
    ASSERT_TRUE(Lancer(b, m, dlg, positions, TexteMatrice(t, {d, d})));
    m.detecteurs.back().nom = "a";
    CSecteurData mm, g;
    mm.nomFichier = dlg.GetCheminSecteurMM();
    g.nomFichier = dlg.GetCheminSecteur();
    ASSERT_TRUE(mm.Lire(7, false)) << mm.erreur;
    ASSERT_TRUE(g.Lire(7, false)) << g.erreur;
    ASSERT_EQ(mm.GetNbSecteurs(), 6 * 13);
    for (int k = 0; k < mm.GetNbSecteurs(); ++k) {
        EXPECT_NEAR(mm.GetEpaisseur(k), m.epaisseurs[static_cast<size_t>(k)], 0.0005 + 1e-12);
        EXPECT_NEAR(g.GetEpaisseur(k), m.epaisseurs[static_cast<size_t>(k)] * 0.27 * 3.7052,
                    0.0005 * 3.7052 + 1e-12);
    }
    std::vector<std::string> l;
    ASSERT_TRUE(banc::LignesCrLf(banc::Lire(dlg.GetCheminSecteurMM()), l));
    EXPECT_EQ(l[0], "c ==================================================================");
    EXPECT_EQ(l[1].rfind("c Vostrel - SECTOR FILE\t\t\t ", 0), 0u);
    EXPECT_EQ(l[2], "c Thickness in millimeter");
    EXPECT_EQ(l[4], "c ");
    EXPECT_EQ(l[5], "c DETECT : 00001 ,xyz=      0.000      0.000      1.000");
    EXPECT_EQ(l[6], "   78   13    6");
    EXPECT_EQ(l[7], Format(" 1   %f\xC2\xB0   %f\xC2\xB0", std::acos(1 - 1.0 / 6) * 180 / M_PI,
                           360.0 / 13));
    EXPECT_EQ(l[8].size(), 80u);  // ten " %7.3f"
    EXPECT_EQ(l[9].size(), 24u);  // the bin's last three
    ASSERT_TRUE(banc::LignesCrLf(banc::Lire(dlg.GetCheminSecteur()), l));
    EXPECT_EQ(l[2], "c Thickness in g/cm2");
    EXPECT_EQ(l[7].size(), 80u);  // no polar-bin line in g/cm2
    const std::string sgcm2 = banc::Lire(dlg.GetCheminSecteur());
    EXPECT_NE(sgcm2.find("c DETECT : 00007 ,xyz="), std::string::npos);

    ASSERT_TRUE(banc::LignesCrLf(banc::Lire(dlg.GetCheminDose()), l));
    ASSERT_EQ(l.size(), 13u + 7u);
    EXPECT_EQ(l[1], "# Vostrel - RAY-TRACING WITH DOSE MATRIX");
    EXPECT_EQ(l[5], "# Doses in krad(Si)");
    EXPECT_EQ(l[9], "# Solid Sphere for distance < 1.000000 mm");
    // "Det_1" is five characters: one blank each side, width 5.
    EXPECT_EQ(l[11], "# N\xC2\xB0 |         Dose | Name | Solid Sphere | Shell Sphere |");
    EXPECT_EQ(l[12], "#    |    krad (Si) |      |    krad (Si) |    krad (Si) |");
    EXPECT_EQ(l[13].substr(0, 8), " 00001 |");
    EXPECT_EQ(l[19].substr(0, 8), " 00007 |");
    EXPECT_NE(l[13].find("| Det_1|"), std::string::npos) << l[13];
}

TEST_F(MatriceDose, LongNamesWidenTheNameColumnAndLargeNumbersKeepTheirDigits) {
    CMatriceDeDose m;
    m.detecteurs.resize(3);
    m.detecteurs[0].nom = "  Detector % one  ";
    m.detecteurs[2].nom = "ab";
    m.selection = {1, 3};
    int largeur = 0;
    const std::string t = m.EnTeteTableau(largeur);
    // "Detector___one": 14 characters, e = 6, width 16.
    EXPECT_EQ(largeur, 16);
    EXPECT_NE(t.find("|      Name      |"), std::string::npos) << t;
    EXPECT_EQ(m.LigneResultat(3, "ab", largeur).substr(0, 23), " 00003 |          0.0 |");
    EXPECT_NE(m.LigneResultat(3, "ab", largeur).find("| ab             |"), std::string::npos);
    EXPECT_EQ(m.LigneResultat(123456, "ab", largeur).substr(0, 9), " 123456 |");
    // Rays cut at the segment limit are counted in the header, never silently.
    EXPECT_EQ(m.EnTeteResultats().find("Rays cut"), std::string::npos);
    m.rayonsCoupes = 3;
    EXPECT_NE(m.EnTeteResultats().find("# " +
                                       Format(Texte(TXT_MATRICE_RAYONS_COUPES).c_str(),
                                              CMatriceDeDose::kSegmentsMax, 3LL) +
                                       "\n#\n"),
              std::string::npos);
    m.nTheta = m.nPhi = 2;
    m.thetaFin = m.phiFin = 2;
    m.epaisseurs = {1, 2, 3, 4};
    CFichierResultat f;
    const std::string chemin = dossier_ + "bloc.dat";
    ASSERT_TRUE(f.Ouvrir(chemin, false));
    m.EcrireBlocSecteur(f, 123456, CDPoint(), false);
    ASSERT_TRUE(f.Valider());
    CSecteurData d;
    d.nomFichier = chemin;
    ASSERT_TRUE(d.Lire(123456, false)) << d.erreur;
    EXPECT_NEAR(d.GetEpaisseur(3), 4 * 0.27 * 3.7052, 1e-3);
}

// A stop keeps the previous results whole; the run says it was stopped.
TEST_F(MatriceDose, AStoppedRunKeepsThePreviousResults) {
    banc::Banc b("matrice_arret");
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Finir();
    const std::vector<double> t = Grille(), d = Exponentielle(t, 100.0, 5.0);
    {
        CMatriceDeDose m;
        DialogueEssai dlg;
        ASSERT_TRUE(Lancer(b, m, dlg, {CDPoint()}, TexteMatrice(t, {d, d})));
        EXPECT_FALSE(m.arrete);
    }
    DialogueEssai probe;
    probe.dossier = b.dossier;
    const std::string avant[3] = {banc::Lire(probe.GetCheminSecteur()),
                                  banc::Lire(probe.GetCheminSecteurMM()),
                                  banc::Lire(probe.GetCheminDose())};
    FileReponsesTest::Vider();
    CMatriceDeDose m;
    DialogueEssai dlg;
    dlg.arreterA = 2;
    ASSERT_TRUE(Lancer(b, m, dlg, {CDPoint(), CDPoint(1, 1, 1)}, TexteMatrice(t, {d, d})));
    EXPECT_TRUE(m.arrete);
    EXPECT_EQ(m.epaisseurs.size(), 20u);  // seen at the second pump, after 20 directions
    EXPECT_EQ(banc::Lire(dlg.GetCheminSecteur()), avant[0]);
    EXPECT_EQ(banc::Lire(dlg.GetCheminSecteurMM()), avant[1]);
    EXPECT_EQ(banc::Lire(dlg.GetCheminDose()), avant[2]);
    EXPECT_EQ(ListerDossier(b.dossier).size(), 3u);  // no temporary left
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].rfind(Texte(34254), 0), 0u);
}

// The three files of one small run against their golden copies (dates masked): headers, CR-LF,
// the five-digit detector numbers, the 0xB0 degree sign, the name column of a long name.
TEST_F(MatriceDose, ResultFilesMatchTheirGoldenFiles) {
    banc::Banc b("matrice_golden");
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Element(Feuille(CComposant::Boite, 4, 4, 4));
    b.modele.Finir();
    const std::vector<double> t = Grille();
    CMatriceDeDose m;
    m.critere = CMatriceDeDose::CRITERE_EPAISSEUR;
    m.limiteEpaisseur = 2.5;
    DialogueEssai dlg;
    dlg.nTheta = 3;
    dlg.nPhi = 4;
    dlg.dossier = b.dossier;
    dlg.matrice = Fichier(
        "m.mdd", TexteMatrice(t, {Exponentielle(t, 100.0, 5.0), Exponentielle(t, 300.0, 4.0),
                                  Exponentielle(t, 400.0, 2.0)}));
    m.dialogue = &dlg;
    m.racine = b.modele.racine.get();
    m.materiaux = &b.materiaux;
    for (int i = 0; i < 7; ++i)
        m.detecteurs.push_back({"D" + std::to_string(i + 1), "D", CDPoint(5, i - 3.0, 1)});
    m.detecteurs[6].nom = " Long detector % name ";
    m.selection = {7, 2};
    ASSERT_TRUE(m.LireMatrice());
    ASSERT_TRUE(m.LancerCalcul());
    const struct {
        std::string chemin;
        const char* golden;
    } fichiers[] = {{dlg.GetCheminSecteur(), "matrice_sector.dat"},
                    {dlg.GetCheminSecteurMM(), "matrice_sectorMM.dat"},
                    {dlg.GetCheminDose(), "matrice_dose.dat"}};
    for (const auto& f : fichiers) {
        SCOPED_TRACE(f.golden);
        const std::string lu = banc::SansDates(banc::Lire(f.chemin));
        EXPECT_EQ(lu, banc::Lire(std::string(VOSTREL_TEST_DATA) + "/" + f.golden));
    }
}

// A selection naming a detector the list no longer holds is refused before anything is written.
TEST_F(MatriceDose, StaleDetectorNumbersAreRefused) {
    banc::Banc b("matrice_perime");
    b.modele.Element(Feuille(CComposant::Sphere, 10));
    b.modele.Finir();
    const std::vector<double> t = Grille(), d = Exponentielle(t, 100.0, 5.0);
    CMatriceDeDose m;
    DialogueEssai dlg;
    m.selection = {3};
    EXPECT_FALSE(Lancer(b, m, dlg, {CDPoint(), CDPoint(1, 0, 0)}, TexteMatrice(t, {d, d})));
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(),
              Format(Texte(TXT_MATRICE_DETECTEUR_ABSENT).c_str(), 3));
    EXPECT_TRUE(ListerDossier(b.dossier).empty());
    std::vector<int32_t> s = {0, 2, 5, 1, -1};
    NettoyerSelection(s, 2);
    EXPECT_EQ(s, (std::vector<int32_t>{2, 1}));
}
