// The six-sector run on a detector inside a small housing (its region hidden by the run) at the
// centre of an enclosure of six aluminium slabs, one wall per face: each face gives its wall,
// the same results when housing and enclosure are turned, files and folders with safe names, a
// failed analysis skipped, and the model left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dose/CDataSixFaces.h"
#include "dose/SixSecteurs.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "sector_analysis/tests/BancSecteurs.h"

namespace {

using essai::Feuille;

// Wall of each face of the enclosure: +X, -X, +Y, -Y, +Z, -Z.
constexpr double kParois[6] = {1, 1.5, 2, 2.5, 3, 3.5};

// The housing (a 2 mm box, in the first region) and a closed enclosure of six slabs 20 mm from
// the centre, one wall per face (in a second region), all placed by the same transformations.
struct ModeleSix {
    banc::Banc banc;
    CComposant* boitier = nullptr;
    CComposant* coquille = nullptr;  // the +X slab

    ModeleSix(const std::string& nom, const std::vector<CTransformation>& placement) : banc(nom) {
        boitier = banc.modele.Element(Feuille(CComposant::Boite, 2, 2, 2), {}, placement);
        auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
        CComposant* region2 = banc.modele.racine->InsererEnfant(1, r2);
        for (int f = 0; f < 6; ++f) {
            const int axe = f / 2;
            const double signe = f % 2 == 0 ? 1 : -1, t = kParois[f];
            double d[3] = {40, 40, 40};  // each slab covers its face, no overlap
            d[axe] = t;
            auto e =
                std::make_unique<CComposant>(CComposant::Element, 0, "Wall" + std::to_string(f));
            for (const auto& p : placement) e->InsererTransformation(e->NbTransformations(), p);
            double c[3] = {0, 0, 0};
            c[axe] = signe * (20 + t / 2);
            e->InsererTransformation(
                e->NbTransformations(),
                CTransformation(CTransformation::Translation, c[0], c[1], c[2], 0, 0, 0, 0));
            CComposant* el = region2->InsererEnfant(region2->NbEnfants(), e);
            auto paroi = Feuille(CComposant::Boite, d[0], d[1], d[2]);
            el->InsererEnfant(0, paroi);
            el->indexEnfantPrincipal = 0;
            if (f == 0) coquille = el;
        }
        banc.modele.Finir();
    }

    RunSixSecteurs Run(const std::string& nomDetecteur) {
        RunSixSecteurs run;
        run.secteurs = banc.Parametres({CDPoint(0, 0, 0)}, 60, 120);
        run.secteurs.detecteurs[0].nom = nomDetecteur;
        run.courbe = &banc.courbe;
        run.selection = {1};
        run.dossierModele = banc.dossier;
        run.nomModele = "modele";
        run.fichierResultats = banc.dossier + "/SixSectorsResults.dat";
        run.nTheta = 20;
        run.nPhi = 40;
        return run;
    }
};

// A column of the six face lines of the report (2 mean, 3 min, 4 max).
std::vector<double> ColonneFaces(const std::string& rapport, size_t colonne) {
    std::vector<double> m;
    for (const std::string& l : TexteDecouper(rapport, '\n'))
        if (l.rfind("Side ", 0) == 0) {
            const std::vector<std::string> champs = TexteDecouper(l, '#');
            if (champs.size() > colonne) m.push_back(std::stod(champs[colonne]));
        }
    return m;
}
std::vector<double> MinimaFaces(const std::string& rapport) { return ColonneFaces(rapport, 3); }

}  // namespace

TEST(SixSecteurs, TurningIsNeededUnlessEveryAxisLandsOnAnAxis) {
    struct Cas {
        const char* nom;
        CTransformation t;
        bool tourner;
    };
    const Cas cas[] = {
        {"none", CTransformation(CTransformation::Translation, 5, 0, 0, 0, 0, 0, 0), false},
        {"30 about Z", CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 30), true},
        {"30 about X keeps X only",
         CTransformation(CTransformation::Rotation, 1, 0, 0, 0, 0, 0, 30), true},
        {"90 about Z", CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 90), false},
        {"180 about X+Y", CTransformation(CTransformation::Rotation, 1, 1, 0, 0, 0, 0, 180), false},
        {"120 about X+Y+Z", CTransformation(CTransformation::Rotation, 1, 1, 1, 0, 0, 0, 120),
         false},
        {"45 about X+Y+Z", CTransformation(CTransformation::Rotation, 1, 1, 1, 0, 0, 0, 45), true},
    };
    for (const Cas& c : cas) {
        CComposant e(CComposant::Element, 0, "e");
        e.InsererTransformation(0, c.t);
        CMatrice m;
        e.GetMatriceCumulee(m, -1);
        CDPoint axe;
        double angle = 0;
        EXPECT_EQ(RotationATourner(m.Inverse(), axe, angle), c.tourner) << c.nom;
    }
}

TEST(SixSecteurs, ShellFacesGiveTheWallAndTheModelComesBackUnchanged) {
    ModeleSix m("six_secteurs_droit", {});
    m.coquille->SetModeAffichage(CComposant::AffichageContours);
    RunSixSecteurs run = m.Run(" Det 1/../x%y ");
    const ResultatSixSecteurs r = LancerSixSecteurs(run);
    ASSERT_TRUE(r.termine);
    EXPECT_EQ(r.traites, (std::vector<int32_t>{1}));
    // Display modes and placements as before: the housing's region was hidden for the run.
    EXPECT_EQ(m.coquille->modeAffichage, CComposant::AffichageContours);
    EXPECT_EQ(m.boitier->parent->modeAffichage, CComposant::AffichagePlein);
    EXPECT_EQ(m.banc.modele.racine->NbTransformations(), 0);

    std::string rapport;
    ASSERT_TRUE(LireFichier(run.fichierResultats, rapport));
    // The minimum path through a slab is its wall; rays through the cracks along the edges
    // between slabs meet less, so the wall is each face's maximum and close to its mean.
    const std::vector<double> maxima = ColonneFaces(rapport, 4),
                              moyennes = ColonneFaces(rapport, 2);
    ASSERT_EQ(maxima.size(), 6u);
    ASSERT_EQ(moyennes.size(), 6u);
    for (size_t f = 0; f < 6; ++f) {
        EXPECT_NEAR(maxima[f], kParois[f], 0.01 * kParois[f]) << rapport;
        EXPECT_NEAR(moyennes[f], kParois[f], 0.12 * kParois[f]) << rapport;
    }
    EXPECT_NE(rapport.find("# Absolute Minimum thicknesses (mm Al)"), std::string::npos);
    EXPECT_NE(rapport.find("# Detector N\xC2\xB0   1 #"), std::string::npos);
    // The name keeps no separator: the folder lies inside SixSectors.
    const std::string nom = NomSixSecteurs(" Det 1/../x%y ");
    EXPECT_EQ(nom, "Det_1/../x_y");
    const std::string dossier = r.dossierSortie + "/" + NomFichierSur("1_" + nom);
    EXPECT_TRUE(CheminDans(r.dossierSortie, dossier));
    EXPECT_GE(TailleFichier(dossier + "/" + NomFichierSur("modele_D1_" + nom) + "_sector.dat"), 0);
    std::string minimaFichier;
    ASSERT_TRUE(LireFichier(r.dossierSortie + "/MinThicknesses.dat", minimaFichier));
    EXPECT_NE(minimaFichier.find("# Detector N\xC2\xB0    1 #"), std::string::npos)
        << minimaFichier;
    EXPECT_NE(minimaFichier.find("\xC2\xB0 # ph ="), std::string::npos);
}

TEST(SixSecteurs, TurnedModelsGiveTheFacesOfTheUnturnedOne) {
    ModeleSix droit("six_secteurs_ref", {});
    RunSixSecteurs run0 = droit.Run("D");
    ASSERT_TRUE(LancerSixSecteurs(run0).termine);
    std::string ref;
    ASSERT_TRUE(LireFichier(run0.fichierResultats, ref));
    const std::vector<double> attendu = MinimaFaces(ref), moyennesAttendues = ColonneFaces(ref, 2);
    ASSERT_EQ(attendu.size(), 6u);
    // About Z, about X alone (which an X-axis-only test would call unturned), and both.
    const CTransformation z30(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 30);
    const CTransformation x30(CTransformation::Rotation, 1, 0, 0, 0, 0, 0, 30);
    const std::vector<std::vector<CTransformation>> placements = {{z30}, {x30}, {z30, x30}};
    for (size_t n = 0; n < placements.size(); ++n) {
        SCOPED_TRACE(n);
        ModeleSix m("six_secteurs_tourne_" + std::to_string(n), placements[n]);
        RunSixSecteurs run = m.Run("D");
        ASSERT_TRUE(LancerSixSecteurs(run).termine);
        std::string t;
        ASSERT_TRUE(LireFichier(run.fichierResultats, t));
        const std::vector<double> minima = MinimaFaces(t), moyennes = ColonneFaces(t, 2);
        ASSERT_EQ(minima.size(), 6u);
        ASSERT_EQ(moyennes.size(), 6u);
        for (size_t f = 0; f < 6; ++f) {
            EXPECT_NEAR(minima[f], attendu[f], 0.05 * attendu[f]) << f;
            EXPECT_NEAR(moyennes[f], moyennesAttendues[f], 0.03 * moyennesAttendues[f]) << f;
        }
        EXPECT_EQ(m.banc.modele.racine->NbTransformations(), 0);
    }
}

TEST(SixSecteurs, AFailedAnalysisSkipsTheDetectorAndNeverReadsAStaleFile) {
    ModeleSix m("six_secteurs_echec", {});
    RunSixSecteurs run = m.Run("D");
    ASSERT_TRUE(LancerSixSecteurs(run).termine);
    // Without its curve the analysis is refused: the sector file of the first run stays on
    // disk but is not reported again.
    const VCourbeSecteur* courbe = run.secteurs.courbeTotale;
    run.secteurs.courbeTotale = nullptr;
    FileReponsesTest::Vider();
    const ResultatSixSecteurs r = LancerSixSecteurs(run);
    EXPECT_TRUE(r.traites.empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    std::string t;
    ASSERT_TRUE(LireFichier(run.fichierResultats, t));
    EXPECT_TRUE(MinimaFaces(t).empty());
    // A stop before the first detector writes the headers and nothing else.
    run.secteurs.courbeTotale = courbe;
    run.arret = [] { return true; };
    const ResultatSixSecteurs s = LancerSixSecteurs(run);
    EXPECT_TRUE(s.arrete);
    EXPECT_FALSE(s.termine);
}
