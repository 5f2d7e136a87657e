// Directions of a sector analysis grouped on the six faces of a box: a detector at the centre of
// a cubic shell (analytic minima and means, symmetric counts), the cell rules, the report's
// lines, and faces or curves that give nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dose/CCourbeDose.h"
#include "dose/CDataSixFaces.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "platform/tests/FixtureFichiers.h"

namespace {

// D(t) = 1e4 exp(-0.7 t) rad on 1 to 30 mm: log-linear interpolation reproduces it.
CCourbeDose Courbe() {
    std::vector<double> t, d;
    for (double v : {1.0, 2.0, 4.0, 7.0, 10.0, 20.0, 30.0}) {
        t.push_back(v);
        d.push_back(1e4 * std::exp(-0.7 * v));
    }
    CCourbeDose c;
    c.AjouterCourbe(t, d);
    return c;
}

// The equal-solid-angle grid of the sector analysis, thickness from the direction.
template <class F>
CSecteurData Grille(int nTheta, int nPhi, F epaisseur) {
    CSecteurData d;
    d.nTheta = nTheta;
    d.nPhi = nPhi;
    for (int i = 0; i < nTheta; ++i)
        for (int k = 0; k < nPhi; ++k) {
            const double theta = std::acos(1 - (i + 0.5) * 2.0 / nTheta),
                         phi = (k + 0.5) * 2 * M_PI / nPhi;
            const CDPoint u(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                            std::cos(theta));
            d.AjouterSecteur(theta, phi, epaisseur(u));
        }
    return d;
}

// Path through a cubic shell of wall w centred on the detector.
double Coquille(const CDPoint& u, double w) {
    return w / std::max({std::fabs(u.x), std::fabs(u.y), std::fabs(u.z)});
}

class SixFacesTest : public TestFichiersTexte {
protected:
    SixFacesTest() : TestFichiersTexte("six_faces") {}

    void Preparer(const CSecteurData& d) {
        six.Reinitialiser();
        six.detecteur = &six;
        six.nomDetecteur = " Det 1%x ";
        six.numero = 3;
        six.courbe = &courbe;
        six.data = d;
    }

    CCourbeDose courbe = Courbe();
    CDataSixFaces six;
};

}  // namespace

TEST_F(SixFacesTest, CubicShellGivesEveryFaceItsWallAndTheAnalyticMean) {
    const double w = 3;
    Preparer(Grille(60, 120, [&](const CDPoint& u) { return Coquille(u, w); }));
    ASSERT_TRUE(six.Calculer());
    // Mean of w / cos over a face: w times the integral of dA / r^2 over the unit face at
    // distance 1, divided by the face's solid angle 4 pi / 6.
    double integrale = 0;
    const int n = 400;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = -1 + (i + 0.5) * 2.0 / n, y = -1 + (j + 0.5) * 2.0 / n;
            integrale += (4.0 / (n * n)) / (1 + x * x + y * y);
        }
    const double moyenne = w * integrale / (4 * M_PI / 6);
    int somme = 0;
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const CFaceSecteur& face = six.faces[f];
        somme += face.NombreDirections();
        // To the grid's resolution: the polar bins nearest the poles are 1/60 in cos from them,
        // and no direction meets a corner of the cube.
        EXPECT_NEAR(face.minimum, w, 0.02 * w);
        EXPECT_NEAR(face.epaisseurMoyenne, moyenne, 0.01 * moyenne);
        EXPECT_NEAR(face.maximum, w * std::sqrt(3.0), 0.1 * w * std::sqrt(3.0));
        EXPECT_NEAR(
            face.doseMoyenne * face.NombreDirections(),
            [&] {
                double s = 0;
                for (const CSecteur& d : face.directions) s += 1e4 * std::exp(-0.7 * d.epaisseur);
                return s;
            }(),
            1e-6 * face.sommeDoses);
    }
    EXPECT_EQ(somme, 60 * 120);
    for (int f = 0; f < 6; f += 2)
        EXPECT_EQ(six.faces[f].NombreDirections(), six.faces[f + 1].NombreDirections()) << f;
    EXPECT_EQ(six.faces[0].NombreDirections(), six.faces[2].NombreDirections());
    // The all-directions face holds every direction.
    EXPECT_EQ(six.faces[CDataSixFaces::kToutes].NombreDirections(), 60 * 120);
    EXPECT_NEAR(six.faces[CDataSixFaces::kToutes].minimum, six.faces[0].minimum, 1e-12);
    // The shares add up to the detector's mean dose.
    double part = 0;
    for (int f = 0; f < 6; ++f) part += six.Part(f);
    EXPECT_NEAR(part * 1000, six.faces[CDataSixFaces::kToutes].doseMoyenne, 1e-9 * part * 1000);
}

TEST_F(SixFacesTest, EachDirectionGoesToTheFaceOfItsLargestComponent) {
    Preparer(Grille(12, 24, [](const CDPoint& u) { return 1 + u.x + 2 * u.y + 3 * u.z + 10; }));
    ASSERT_TRUE(six.Calculer());
    for (int f = 0; f < 6; ++f)
        for (const CSecteur& s : six.faces[f].directions) {
            const double t = s.theta * M_PI / 180, p = s.phi * M_PI / 180;
            const double c[3] = {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
            int axe = 0;
            for (int k = 1; k < 3; ++k)
                if (std::fabs(c[k]) > std::fabs(c[axe])) axe = k;
            EXPECT_EQ(f, 2 * axe + (c[axe] < 0 ? 1 : 0)) << s.index;
            // Thickness and index come with the direction.
            EXPECT_DOUBLE_EQ(s.epaisseur,
                             six.data.secteurs[static_cast<size_t>(s.index)].epaisseur);
        }
}

TEST_F(SixFacesTest, CellsTakeTheirUpperBoundsAndNotTheirLowerOnes) {
    // Two by two cells on each face. Along +X the ray meets the +X face at y = 0 (the upper
    // bound of the lower column) and z = +1e-15 (within the excluded lower bound of the upper
    // row): no cell takes it. Slightly below, at z = -0.05 mm, the lower right cell 3 does.
    CSecteurData d;
    d.nTheta = 2;
    d.nPhi = 1;
    d.AjouterSecteur(M_PI / 2, 0, 5);
    d.AjouterSecteur(M_PI / 2 + 0.001, 0, 6);
    Preparer(d);
    six.ncol = six.nrow = 2;
    EXPECT_FALSE(six.Calculer());  // the other faces receive nothing
    const CFaceSecteur& px = six.faces[0];
    ASSERT_EQ(px.NombreDirections(), 1);
    EXPECT_EQ(px.directions[0].index, 1);
    EXPECT_EQ(px.finsCellules, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(six.faces[1].NombreDirections(), 0);
    // An empty face stops the grouping: faces after it stay empty, with a message when asked.
    FileReponsesTest::Vider();
    six.messages = true;
    EXPECT_FALSE(six.Calculer());
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_NE(textes[0].find("Det_1_x"), std::string::npos);
}

TEST_F(SixFacesTest, NothingWithoutDetectorOrCurve) {
    Preparer(Grille(6, 12, [](const CDPoint&) { return 2.0; }));
    six.courbe = nullptr;
    EXPECT_FALSE(six.Calculer());
    six.courbe = &courbe;
    six.detecteur = nullptr;
    EXPECT_FALSE(six.Calculer());
    // Reset keeps the curve.
    six.Reinitialiser();
    EXPECT_EQ(six.courbe, &courbe);
    EXPECT_EQ(six.numero, -1);
    EXPECT_DOUBLE_EQ(six.boite[1], 100);
}

TEST_F(SixFacesTest, ReportLinesFollowTheLayout) {
    Preparer(Grille(6, 12, [](const CDPoint& u) { return Coquille(u, 2); }));
    ASSERT_TRUE(six.Calculer());
    const std::string chemin = dossier_ + "rapport.txt";
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(six.EcrireResultats(f));
    std::fclose(f);
    std::string t;
    ASSERT_TRUE(LireFichier(chemin, t));
    std::vector<std::string> lignes = TexteDecouper(t, '\n');
    ASSERT_GE(lignes.size(), 13u);
    EXPECT_EQ(lignes[0], "");
    EXPECT_EQ(lignes[1],
              "Detector N\xC2\xB0"
              "3 # Det_1_x");
    EXPECT_EQ(lignes[3],
              "Box dimensions (mm) # X = 100.000000 # Y = 100.000000 # Z = 100.000000 #");
    EXPECT_EQ(
        lignes[5],
        "         #       calc #       mean #        min #        max #         Info         #"
        "           Dose            #     Mean dose per face    #");
    double W = 0;
    for (int k = 0; k < 6; ++k) W += six.Part(k);
    const char* libelles[6] = {"Side + X", "Side - X", "Side + Y",
                               "Side - Y", "Side + Z", "Side - Z"};
    for (int k = 0; k < 6; ++k) {
        const CFaceSecteur& face = six.faces[k];
        const double w = face.NombreDirections() * face.doseMoyenne / (1000.0 * 72);
        const std::string attendu = Format(
            "%s # %10.2f # %10.2f # %10.2f # %10.2f # mm (Al) (%d values) # %10.3f krad (%5.1f %%) #      %10.3e rad      #",
            libelles[k], face.epaisseurEquivalente, face.epaisseurMoyenne, face.minimum,
            face.maximum, face.NombreDirections(), w, 100 * w / W, face.doseMoyenne);
        EXPECT_EQ(lignes[7 + k], attendu) << k;
    }
    EXPECT_EQ(lignes[13], "");
}

TEST_F(SixFacesTest, ReportWritesNoNanNorInf) {
    // A curve of doses that cannot be inverted past its end, and doses of 0: the shares are
    // 0 % and the equivalent thickness a field of '-'.
    CCourbeDose nulle;
    nulle.AjouterCourbe({1, 2}, {0, 0});
    Preparer(Grille(6, 12, [](const CDPoint&) { return 1.5; }));
    six.courbe = &nulle;
    six.detail = true;
    ASSERT_TRUE(six.Calculer());
    std::FILE* f = std::fopen((dossier_ + "nul.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    six.EcrireResultats(f);
    std::fclose(f);
    std::string t;
    ASSERT_TRUE(LireFichier(dossier_ + "nul.txt", t));
    for (const char* mauvais : {"nan", "inf", "NAN", "INF"})
        EXPECT_EQ(t.find(mauvais), std::string::npos) << mauvais;
    EXPECT_NE(t.find("(  0.0 %)"), std::string::npos);
    EXPECT_NE(t.find("c All thickness results :"), std::string::npos);
    EXPECT_NE(t.find("c Side +X :"), std::string::npos);
}
