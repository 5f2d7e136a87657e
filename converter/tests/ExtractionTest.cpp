// Splitting a model shape into converted solids, free shells and free faces, and the component
// count of the transfer.

#include <gtest/gtest.h>

#include <cmath>

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>

#include "converter/CConvertisseurCao.h"
#include "converter/tests/OutilsConvertisseur.h"
#include "foundation/tests/OutilsFormes.h"

namespace {

TopoDS_Shape Boite(double x, double y, double z, double l) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), l, l, l).Shape();
}

TopoDS_Shape Premier(const TopoDS_Shape& forme, TopAbs_ShapeEnum type) {
    return TopExp_Explorer(forme, type).Current();
}

// A 100 mm cube around the origin with a spherical cavity of radius 20, its inner shell added
// turned over so that the cavity's faces look into the void.
TopoDS_Shape CubeCreuxConstruit() {
    BRep_Builder b;
    TopoDS_Solid solide;
    b.MakeSolid(solide);
    b.Add(solide, Premier(Boite(-50, -50, -50, 100), TopAbs_SHELL));
    b.Add(solide, Premier(BRepPrimAPI_MakeSphere(20).Shape(), TopAbs_SHELL).Reversed());
    return solide;
}

const double kVolumeCreux = 1e6 - 4.0 / 3 * M_PI * 8000;

TEST(ExtraireSolides, SolidWithACavityGivesOneRecordPerShellWithTheWholeVolume) {
    const TopoDS_Shape formes[] = {
        BRepAlgoAPI_Cut(Boite(-50, -50, -50, 100), BRepPrimAPI_MakeSphere(20).Shape()).Shape(),
        CubeCreuxConstruit()};
    for (const TopoDS_Shape& forme : formes) {
        CConvertisseurCao conv;
        conv.forme = forme;
        EXPECT_TRUE(conv.ExtraireSolides());
        ASSERT_EQ(conv.solides.size(), 2u);
        EXPECT_EQ(conv.nbComposants, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(conv.solides[i].index, i);
            EXPECT_NEAR(conv.solides[i].volume, kVolumeCreux, 1e-3 * kVolumeCreux);
        }
        EXPECT_EQ(conv.solides[0].faces.Extent(), 6);
        EXPECT_NEAR(conv.solides[0].centre[0], 0, 1e-3);
        EXPECT_NEAR(conv.solides[1].boiteMax[2], 20, 1e-3);
    }
}

TEST(ExtraireSolides, CavityNormalsLookIntoTheVoid) {
    // Each face keeps the orientation it has in its solid, reversed shells included.
    CConvertisseurCao conv;
    conv.forme = CubeCreuxConstruit();
    conv.deflexion = 0.05;
    ASSERT_TRUE(conv.ExtraireSolides());
    ASSERT_TRUE(conv.Mailler());
    EXPECT_TRUE(conv.ConstruireMaillages(nullptr).empty());
    CArchive ar;
    conv.EcrireReponse(ar);
    const outils::Reponse r = outils::LireReponse(ar.Octets());
    ASSERT_EQ(r.solides.size(), 2u);
    // Vertices are relative to each record's centre, here the origin for both shells.
    const outils::Solide& cavite = r.solides[1];
    int dehors = 0, total = 0;
    for (const auto& f : cavite.faces)
        for (const auto& c : f) {
            const float* p = &cavite.sommets[3 * c.sommet];
            const float* n = &cavite.normales[3 * c.normale];
            const float d = p[0] * n[0] + p[1] * n[1] + p[2] * n[2];
            total += 1;
            dehors += d > 0;
        }
    EXPECT_GT(total, 0);
    EXPECT_EQ(dehors, 0) << "cavity normals must point to its centre";
    // The whole solid's triangles enclose the cube less the cavity.
    const double v = outils::VerifierFermeture(r.solides[0]) + outils::VerifierFermeture(cavite);
    EXPECT_NEAR(v, kVolumeCreux, 0.01 * kVolumeCreux);
}

TEST(ExtraireSolides, SolidsSharingAFaceBothHoldIt) {
    BRepAlgoAPI_BuilderAlgo partage;
    TopTools_ListOfShape arguments;
    arguments.Append(Boite(0, 0, 0, 10));
    arguments.Append(Boite(10, 0, 0, 10));
    partage.SetArguments(arguments);
    partage.Build();
    ASSERT_TRUE(partage.IsDone());
    CConvertisseurCao conv;
    conv.forme = partage.Shape();
    ASSERT_TRUE(conv.ExtraireSolides());
    ASSERT_EQ(conv.solides.size(), 2u);
    int communes = 0;
    for (int i = 1; i <= conv.solides[0].faces.Extent(); ++i)
        communes += conv.solides[1].faces.Contains(conv.solides[0].faces.FindKey(i));
    EXPECT_EQ(communes, 1);
    EXPECT_NEAR(conv.solides[0].volume, 1000, 1e-6);
    EXPECT_NEAR(conv.solides[1].volume, 1000, 1e-6);
}

TEST(ExtraireSolides, SameSolidTwiceIsConvertedOnce) {
    const TopoDS_Shape b = Boite(0, 0, 0, 5);
    CConvertisseurCao conv;
    conv.forme = Compose({b, b});
    ASSERT_TRUE(conv.ExtraireSolides());
    EXPECT_EQ(conv.solides.size(), 1u);
}

TEST(ExtraireSolides, FreeShellAndLooseFacesGiveTwoRecords) {
    TopExp_Explorer f(Boite(20, 0, 0, 5), TopAbs_FACE);
    const TopoDS_Shape f1 = f.Current();
    f.Next();
    const TopoDS_Shape f2 = f.Current();
    f.Next();
    CConvertisseurCao conv;
    conv.forme = Compose({Premier(Boite(0, 0, 0, 10), TopAbs_SHELL), f1, f2, f.Current()});
    ASSERT_TRUE(conv.ExtraireSolides());
    ASSERT_EQ(conv.solides.size(), 2u);
    EXPECT_EQ(conv.solides[0].faces.Extent(), 6);
    EXPECT_NEAR(conv.solides[0].volume, 1000, 1e-6);
    EXPECT_EQ(conv.solides[1].faces.Extent(), 3);
    EXPECT_EQ(conv.solides[1].index, 1);
    EXPECT_EQ(conv.solides[1].volume, 0.0) << "open loose faces enclose no volume";
}

TEST(ExtraireSolides, LooseFacesThatCloseCarryTheirVolume) {
    // A sphere is a single face: sewing leaves it loose, yet it encloses its volume.
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 10).Shape();
    CConvertisseurCao conv;
    conv.forme = Compose({Premier(sphere, TopAbs_FACE)});
    ASSERT_TRUE(conv.ExtraireSolides());
    ASSERT_EQ(conv.solides.size(), 1u);
    EXPECT_NEAR(conv.solides[0].volume, 4.0 / 3 * M_PI * 1000, 1e-6 * 4000);
}

TEST(ExtraireSolides, EmptyShellMakesNoRecord) {
    BRep_Builder b;
    TopoDS_Shell vide;
    b.MakeShell(vide);
    CConvertisseurCao conv;
    conv.forme = Compose({vide, Boite(0, 0, 0, 1)});
    EXPECT_TRUE(conv.ExtraireSolides());
    ASSERT_EQ(conv.solides.size(), 1u);
    EXPECT_EQ(conv.nbComposants, 1);
    EXPECT_EQ(conv.solides[0].index, 0);
}

TEST(Reponse, SolidsBeyondSixteenBitIndicesAreLeftOutAndNamed) {
    CConvertisseurCao conv;
    conv.forme = Compose({Boite(5, 5, 5, 1), outils::FaceQuadrillee(257)});
    conv.deflexion = 0.1;
    ASSERT_TRUE(conv.ExtraireSolides());
    ASSERT_EQ(conv.solides.size(), 2u);
    // Mesh the box only: the grid face keeps its own triangulation.
    for (int i = 1; i <= conv.solides[0].faces.Extent(); ++i)
        BRepMesh_IncrementalMesh(conv.solides[0].faces.FindKey(i), 0.1, true, 0.5, false);
    int pas = 0;
    EXPECT_EQ(conv.ConstruireMaillages([&]() { ++pas; }), std::vector<int>{1});
    EXPECT_EQ(pas, 2);
    CArchive ar;
    conv.EcrireReponse(ar);
    const outils::Reponse r = outils::LireReponse(ar.Octets());
    ASSERT_EQ(r.nombre, 1);
    EXPECT_EQ(r.solides[0].index, 0);
    EXPECT_EQ(r.solides[0].NbSommets(), 8u);
}

TEST(Mailler, ModelBoxAndCentreComeFromTheMeshedModel) {
    CConvertisseurCao conv;
    conv.forme = Compose({Boite(0, 0, 0, 10), Boite(30, 10, -20, 10)});
    conv.deflexion = 0.1;
    ASSERT_TRUE(conv.ExtraireSolides());
    ASSERT_TRUE(conv.Mailler());
    EXPECT_NEAR(conv.boiteModele[0], 0, 1e-3);
    EXPECT_NEAR(conv.boiteModele[5], 10, 1e-3);
    EXPECT_NEAR(conv.centreModele[0], 20, 1e-3);
    EXPECT_NEAR(conv.centreModele[1], 10, 1e-3);
    EXPECT_NEAR(conv.centreModele[2], -5, 1e-3);
}

TEST(Mailler, DeflectionThatIsNotPositiveIsRefused) {
    for (double d : {0.0, -1.0, std::nan("")}) {
        CConvertisseurCao conv;
        conv.forme = Boite(0, 0, 0, 1);
        conv.deflexion = d;
        EXPECT_THROW(conv.Mailler(), std::invalid_argument) << d;
    }
}

TEST(Transferer, CountsSolidsAndFreeShapesByFileKind) {
    const std::string dossier = outils::NouveauDossier("transfert");
    const TopoDS_Shape arete = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)).Edge();
    const TopoDS_Shape deuxBoites = Compose({Boite(0, 0, 0, 1), Boite(5, 0, 0, 2)});
    ASSERT_TRUE(outils::EcrireStep(arete, dossier + "arete.stp"));
    ASSERT_TRUE(outils::EcrireIges(arete, dossier + "arete.igs"));
    ASSERT_TRUE(outils::EcrireStep(deuxBoites, dossier + "boites.stp"));
    {
        CConvertisseurCao conv;
        ASSERT_EQ(conv.LireStep(dossier + "arete.stp"), 1);
        EXPECT_EQ(conv.TransfererStep(), 0) << "a STEP edge is no component";
    }
    {
        CConvertisseurCao conv;
        ASSERT_EQ(conv.LireIges(dossier + "arete.igs"), 1);
        EXPECT_EQ(conv.nomModele, "arete");
        EXPECT_EQ(conv.TransfererIges(), 1) << "an IGES edge passes the component test";
        conv.deflexion = 0.1;
        conv.TraiterForme();
        EXPECT_EQ(conv.nbComposants, 0);
        EXPECT_TRUE(conv.solides.empty());
    }
    {
        CConvertisseurCao conv;
        ASSERT_EQ(conv.LireStep(dossier + "boites.stp"), 1);
        EXPECT_EQ(conv.TransfererStep(), 2);
    }
}

TEST(Lire, MissingEmptyOrForeignFileIsNotRead) {
    const std::string dossier = outils::NouveauDossier("illisible");
    outils::Ecrire(dossier + "vide.stp", "");
    outils::Ecrire(dossier + "texte.igs", "not an exchange file\n");
    CConvertisseurCao conv;
    EXPECT_EQ(conv.LireStep(dossier + "absent.stp"), 0);
    EXPECT_EQ(conv.LireIges(dossier + "absent.igs"), 0);
    // The STEP reader builds no model from an empty file; transferring it would crash.
    EXPECT_EQ(conv.LireStep(dossier + "vide.stp"), 0);
    EXPECT_EQ(conv.TransfererStep(), 0);
    // The IGES reader would take foreign text as an empty model: it is refused before, with why.
    EXPECT_EQ(conv.LireIges(dossier + "texte.igs"), 0);
    EXPECT_EQ(conv.raisonIllisible, "it is not an IGES file (no start section)");
    EXPECT_EQ(conv.TransfererIges(), 0);
}

}  // namespace

// OpenCASCADE's data-exchange tables are static objects that are never freed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libTKIGES\nleak:libTKXSBase\nleak:libTKSTEP\nleak:Standard_MMgrRaw\n";
}
