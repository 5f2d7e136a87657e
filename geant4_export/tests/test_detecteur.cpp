// The generated detector construction and material definition as text: the numbers of the
// solids, world and placements, left-out parts, hole chains, the SEE lists and placement, the
// GDML variant, and golden files for small models.
#include <cmath>
#include <cstdlib>
#include <functional>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "foundation/CMaillage.h"
#include "foundation/FormesPrimitives.h"
#include "geant4_export/tests/OutilsGeant4.h"

namespace {

// Adds one primitive to element e through ModeleTest::Enfant. A part with solide false is a void:
// the writer subtracts it from the element's main solid. The list d gives dim1 to dim4 in order,
// whose meaning depends on the type: three sides for a box, one radius for a sphere, radius,
// length and two angles for a cylinder portion. t is the wall thickness, with 0 for a full body.
CComposant* Prim(CComposant* e, int32_t type, const std::string& nom, bool solide,
                 std::vector<double> d, double t = 0, std::vector<CTransformation> tr = {},
                 int materiau = 1) {
    CComposant* c = ModeleTest::Enfant(e, type, nom, solide, materiau);
    // The list is brought to exactly four entries before it is indexed, so a sphere given as {1}
    // reads 1, 0, 0, 0. Without this the short lists would be read past their end.
    d.resize(4, 0);
    c->dim1 = d[0], c->dim2 = d[1], c->dim3 = d[2], c->dim4 = d[3];
    c->epaisseur = t;
    // Each move goes in at the current count, that is at the end, so the component holds the moves
    // in the order the caller lists them. Rotation then translation is not the same placement as
    // the reverse.
    for (const CTransformation& x : tr) c->InsererTransformation(c->NbTransformations(), x);
    return c;
}

// The generated code aligns continued constructor arguments under the first one, so the expected
// texts need an exact run of blanks.
std::string Blancs(size_t n) { return std::string(n, ' '); }

// A turn of 30 degrees about Z, as the model's matrices hold it.
CMatrice Rz30() { return CMatrice(Rotation(0, 0, 1, 30)); }

// A plain substring search: it proves that the text is there, not where or how often. Cases that
// need an order or a place compare positions or include the neighbouring lines in the extract.
bool Contient(const std::string& texte, const std::string& extrait) {
    return texte.find(extrait) != std::string::npos;
}

// The masked-date golden comparison: the creation line holds the fixed date of Preparer.
void ComparerGolden(const std::string& texte, const std::string& nom) {
    std::string attendu;
    LireFichier(std::string(VOSTREL_TEST_DATA) + "/golden/" + nom, attendu);
    EXPECT_EQ(texte, attendu) << nom;
    // EXPECT_EQ lets the function go on after a mismatch, so the differing text can still be
    // written out.
    if (texte != attendu) {
        // The text written, beside the other test files, to compare by eye.
        const char* base = std::getenv("VOSTREL_TEST_TMP");
        // An unset variable and one set to nothing both fall back to /tmp. The prefix golden-
        // keeps the output apart from the reference of the same name.
        EcrireFichierAtomique(std::string(base && *base ? base : "/tmp") + "/golden-" + nom, texte);
    }
}

}  // namespace

class DetecteurTest : public Geant4Test {
protected:
    // Writes the whole project and hands back the detector source. An empty return from
    // EcrireProjet means that no file failed. The settings of g, such as the sensitive volume or
    // the GDML switch, must be in place before this call, and names that the writer fills in are
    // read after it. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    std::string Source(CGeant4& g) {
        EXPECT_TRUE(g.EcrireProjet().empty());
        return LireTexte(g.dossierProjet + "/src/DetectorConstruction.cc");
    }
};

TEST_F(DetecteurTest, ThePartsNumbersAsOneTableOfCases) {
    // One row is a model builder and the pieces of text its detector source must hold. A new solid
    // or angle case needs just a new row; the loop below gives each its own model and generator.
    struct Cas {
        const char* nom;
        std::function<void(ModeleTest&)> modele;
        std::vector<std::string> extraits;
    } cas[] = {
        {"portion 90 to 90",
         [](ModeleTest& m) {
             // Equal start and end angles mean an empty sweep: 90 - 90 = 0, and it must not be
             // turned into a full circle. The two named angles are still passed to the solid.
             Prim(m.Element("E"), CComposant::PortionCylindreZ, "P", true, {5, 10, 90, 90});
         },
         {"    G4double tubs1StartingAngle = 90*deg2rad;\n",
          "    G4double tubs1Angle = 0*deg2rad;\n",
          Blancs(23) + "tubs1StartingAngle,\n" + Blancs(23) + "tubs1Angle);\n"}},
        {"portion 10 to 370",
         [](ModeleTest& m) {
             // 370 - 10 = 360 is a full turn. The angle variables are still declared, but the
             // solid receives 0. and twopi in their place, so no seam is left at 10 degrees.
             Prim(m.Element("E"), CComposant::PortionCylindreZ, "P", true, {5, 10, 10, 370});
         },
         {"    G4double tubs1StartingAngle = 10*deg2rad;\n",
          "    G4double tubs1Angle = 360*deg2rad;\n",
          Blancs(23) + "tubs1HalfLengthZ,\n" + Blancs(23) + "0.,\n" + Blancs(23) + "twopi);\n"}},
        {"portion 300 to 60",
         [](ModeleTest& m) {
             // The end angle lies below the start, so the sweep passes through zero: 60 - 300 =
             // -240, and adding 360 gives 120.
             Prim(m.Element("E"), CComposant::PortionCylindreZ, "P", true, {5, 10, 300, 60});
         },
         {"    G4double tubs1Angle = 120*deg2rad;\n"}},
        {"cone 10 0 10 t 1",
         [](ModeleTest& m) {
             // The wall is measured at right angles to the slope. The radius falls by 10 over a
             // length of 10, so a wall of 1 takes sqrt(1 + 1) = 1.414 off the radius, which leaves
             // 8.586 inside at the base. The tip of radius 0 is written as 0.0001 outside and 0
             // inside, so the outer radius stays above the inner one.
             Prim(m.Element("E"), CComposant::ConeZ, "C", true, {10, 0, 10}, 1);
         },
         {"    G4double cons1Radius1 = 10*mm;\n",
          "    G4double cons1InnerRadius1 = " + NombreExact("%g", 10 - std::sqrt(2.0)) + "*mm;\n",
          "    G4double cons1Radius2 = 0.0001*mm;\n", "    G4double cons1InnerRadius2 = 0*mm;\n",
          "    G4double cons1HalfLengthZ = 5*mm;\n"}},
        {"hollow box without hole",
         [](ModeleTest& m) {
             // Geant4 boxes take half sides: 10, 20, 30 become 5, 10, 15, and the wall of 2 comes
             // off each to give 3, 8, 13. The shell is itself a subtraction, so the logical volume
             // takes box1Subtraction even without a hole.
             Prim(m.Element("E"), CComposant::Boite, "B", true, {10, 20, 30}, 2);
         },
         {"    G4double box1InternalDimX = 3*mm;\n", "    G4double box1InternalDimY = 8*mm;\n",
          "    G4double box1InternalDimZ = 13*mm;\n",
          "    box1Subtraction = new G4SubtractionSolid(\"box1Subtraction\",\n",
          "    box1Logic = new G4LogicalVolume(box1Subtraction,\n"}},
        {"hollow box with two holes",
         [](ModeleTest& m) {
             // The holes form a chain on top of the shell: box1Subtraction minus the sphere gives
             // box1Subtraction1, that minus the cylinder gives box1Subtraction2, and the logical
             // volume must take the last link. Taking an earlier one would silently lose a hole.
             // The hole's number, 1 then 2, is also part of its own name.
             CComposant* e = m.Element("E");
             Prim(e, CComposant::Boite, "B", true, {10, 20, 30}, 2);
             Prim(e, CComposant::Sphere, "S", false, {1});
             Prim(e, CComposant::CylindreZ, "C", false, {1, 2});
         },
         {Blancs(46) + "box1Subtraction,\n" + Blancs(46) + "box1Sph1V,\n",
          Blancs(46) + "box1Subtraction1,\n" + Blancs(46) + "box1Tubs2V,\n",
          "    box1Logic = new G4LogicalVolume(box1Subtraction2,\n"}},
        {"plane 100 x 50 x 2",
         [](ModeleTest& m) {
             // A plane is written as a thin box: half sides 50 and 1, moved up by half its
             // thickness. It therefore fills z from 0 to 2 instead of lying astride z = 0.
             Prim(m.Element("E"), CComposant::Plan, "P", true, {100, 50}, 2);
         },
         {"    G4double box1DimX = 50.000000*mm;\n", "    G4double box1DimZ = 1.000000*mm;\n",
          "    G4double box1PosX = 0*mm;\n", "    G4double box1PosZ = 1*mm;\n"}},
        {"cylinder along X",
         [](ModeleTest& m) {
             // A Geant4 tube runs along Z, so one along X needs a rotation even though the model
             // holds no move for it. The three vectors are the rows of the matrix that carries
             // local Z onto X: (0,0,1) goes to (1,0,0). G4PVPlacement takes the inverse rotation,
             // whose columns are these rows.
             Prim(m.Element("E"), CComposant::CylindreX, "C", true, {5, 10});
         },
         {"    G4ThreeVector* tubs1rot1col1 = new G4ThreeVector(0.000000, 0.000000, 1.000000);\n",
          "    G4ThreeVector* tubs1rot1col2 = new G4ThreeVector(1.000000, 0.000000, 0.000000);\n",
          "    G4ThreeVector* tubs1rot1col3 = new G4ThreeVector(0.000000, 1.000000, 0.000000);\n",
          "    tubs1Physic = new G4PVPlacement(tubs1rot1, tubs1Translation,\n"}},
        {"hole with the main solid's moves",
         [](ModeleTest& m) {
             // A hole is placed relative to its main solid, not to the world. With the same moves
             // on both, the inverse of the first times the second is the identity, so the text
             // must read 0 and 1 exactly, with no -0 and no rounding residue.
             CComposant* e = m.Element("E");
             const std::vector<CTransformation> t = {Rotation(0, 0, 1, 90), Translation(10, 0, 0)};
             Prim(e, CComposant::Boite, "B", true, {10, 20, 30}, 0, t);
             Prim(e, CComposant::Boite, "H", false, {1, 2, 3}, 0, t);
         },
         {"    G4double box1Box1PosX = 0*mm;\n", "    G4double box1Box1PosY = 0*mm;\n",
          "    G4double box1Box1PosZ = 0*mm;\n", "    G4ThreeVector box1Box1RotCol1(1, 0, 0);\n",
          "    G4ThreeVector box1Box1RotCol2(0, 1, 0);\n",
          "    G4ThreeVector box1Box1RotCol3(0, 0, 1);\n"}},
        {"a translation alone still writes the rotation",
         [](ModeleTest& m) {
             // 12345.678 has eight significant digits, more than a plain %g keeps, which would
             // give 12345.7. The position must reach the source in full.
             Prim(m.Element("E"), CComposant::Boite, "B", true, {1, 1, 1}, 0,
                  {Translation(12345.678, 0, 0)});
         },
         {"    G4double box1PosX = 12345.678*mm;\n",
          "    G4ThreeVector* box1rot1col1 = new G4ThreeVector(1.000000, 0.000000, 0.000000);\n"}},
        {"a 30 degree turn keeps an orthonormal rotation",
         [](ModeleTest& m) {
             // The expected figures are taken from the model's own matrix, not from typed cosines,
             // so the check follows any rounding that the matrix applies. The first vector again
             // holds the first row.
             Prim(m.Element("E"), CComposant::Boite, "B", true, {1, 1, 1}, 0,
                  {Rotation(0, 0, 1, 30)});
         },
         {"    G4ThreeVector* box1rot1col1 = new G4ThreeVector(" + NombreExact("%f", Rz30()(0, 0)) +
          ", " + NombreExact("%f", Rz30()(0, 1)) + ", 0.000000);\n"}},
        {"CAD solid of two faces read from the import's cache file",
         [](ModeleTest& m) {
             // The component gets no shape of its own, so its triangles can come just from the
             // mesh file written below.
             CComposant* c =
                 ModeleTest::Enfant(m.Element("E"), CComposant::SolideCAO, "Part", true);
             // The identifier must be drawn before the mesh is written, because it is passed to
             // the file writer and the generator has to find the same file through it.
             c->NouvelIdentifiant();
             CMaillage mm;
             mm.sommets = {CFPoint(0, 0, 0), CFPoint(1.1f, 0, 0), CFPoint(0, 2, 0),
                           CFPoint(0, 0, 3)};
             mm.normales = {CFPoint(0, 0, 1)};
             TriangleMaillage t;
             // The corners are listed as vertices 0, 2, 1, and the expected facet shows the points
             // in that same order. Reordering them would turn the facet's normal round.
             t.coins[0].sommet = 0, t.coins[1].sommet = 2, t.coins[2].sommet = 1;
             // Three triangles in the first face and one in the second: the names Face0Triangle2
             // and Face1Triangle0 show that the triangle number starts again at 0 with each face.
             // The solid is closed just after the last facet is added.
             mm.faces = {{t, t, t}, {t}};
             mm.EcrireFichierTemp("step", c->identifiant.Valeur());
         },
         {"    G4TessellatedSolid* tessel1 = new G4TessellatedSolid(\"tessel1\");\n",
          "    G4TriangularFacet* tessel1Face0Triangle2 = new G4TriangularFacet (G4ThreeVector(0.0000,0.0000,0.0000), "
          "G4ThreeVector(0.0000,2.0000,0.0000), G4ThreeVector(" +
              NombreExact("%.4f", 1.1f) + ",0.0000,0.0000), ABSOLUTE);\n",
          "    tessel1->AddFacet((G4VFacet*) tessel1Face1Triangle0);\n\n    tessel1->SetSolidClosed(true);\n"}},
        {"the volume counter skips a left-out element",
         [](ModeleTest& m) {
             // The element with just a void and the one whose material number 9 is not in the list
             // are both left out and use up no number, so the fourth element becomes sphere2.
             Prim(m.Element("First"), CComposant::Boite, "B", true, {1, 1, 1});
             Prim(m.Element("Empty"), CComposant::Boite, "V", false, {1, 1, 1});
             Prim(m.Element("Unlisted material"), CComposant::Sphere, "S", true, {1}, 0, {}, 9);
             Prim(m.Element("Third"), CComposant::Sphere, "S", true, {1});
         },
         {"    box1Logic = new G4LogicalVolume(box1,\n",
          "    sphere2Logic = new G4LogicalVolume(sphere2,\n"}},
    };
    for (const Cas& c : cas) {
        ModeleTest m;
        c.modele(m);
        CGeant4 g;
        Preparer(g, m, c.nom);
        const std::string s = Source(g);
        for (const std::string& x : c.extraits) EXPECT_TRUE(Contient(s, x)) << c.nom << "\n" << x;
        // If the element of unlisted material were written, it would be sphere2 and the last one
        // sphere3. The check is harmless for the other rows, which hold at most one volume.
        EXPECT_FALSE(Contient(s, "sphere3")) << c.nom;
    }
}

// The expected radii follow the root's radius times 1.1, and a result above 10 goes up to the next
// whole number: 5 gives 5.5, 9.5 gives 10.45 and so 11, 100 gives 111, 12345.678 gives 13580.2 and
// so 13581. The last is written as a whole number, where the exponent form of the others would
// lose digits.
TEST_F(DetecteurTest, WorldRadiusAndMaterial) {
    struct Cas {
        double rayon;
        int materiauMonde;
        double densiteMonde;
        std::string attendu;
    } cas[] = {
        {5, 0, 0, "    G4double radius = 5.50e+00*mm;\n"},
        {5, 0, 0, "                                      mat_.vacuum,"},
        {100, 0, 0, "    G4double radius = 1.11e+02*mm;\n"},
        {9.5, 0, 0, "    G4double radius = 1.10e+01*mm;\n"},
        {12345.678, 0, 0, "    G4double radius = 13581*mm;\n"},
        {5, 1, 2.7, "                                      mat_.aluminium,"},
        {5, 2, 0, "                                      mat_.vacuum,"},
    };
    for (const Cas& c : cas) {
        ModeleTest m;
        // A listed material of density 0 without elements. Chosen for the world as number 2, it
        // must come out as the vacuum, like number 0, which stands for no choice.
        m.materiaux.Ajouter(Materiau("Void", 2, 0, {}, {}));
        Prim(m.Element("E"), CComposant::Boite, "B", true, {1, 1, 1});
        CGeant4 g;
        Preparer(g, m, "r" + std::to_string(c.rayon) + "_" + std::to_string(c.materiauMonde));
        // The radius is read from the root when the project is written, so it is set after
        // Preparer and before Source.
        m.racine->dim1 = c.rayon;
        g.materiauMonde = c.materiauMonde;
        const std::string s = Source(g);
        EXPECT_TRUE(Contient(s, c.attendu)) << c.rayon << "\n" << s.substr(s.find("radius"), 300);
    }
}

// Three kinds of omission at once: a CAD void and a detector part inside a written element, and an
// element that has no main solid. The first two are listed as part (element), the last by the
// element's name alone.
TEST_F(DetecteurTest, LeftOutPartsAreNamedAndTheHoleChainCountsOnlyHolesWritten) {
    ModeleTest m;
    CComposant* e = m.Element("Frame");
    Prim(e, CComposant::Boite, "Body", true, {10, 10, 10});
    CComposant* cad = ModeleTest::Enfant(e, CComposant::SolideCAO, "Imported void", false);
    cad->formeCAO = std::make_unique<CFormeCAO>();
    ModeleTest::Enfant(e, CComposant::Detecteur, "Probe", false);
    Prim(e, CComposant::Boite, "Slot", false, {1, 1, 1});
    Prim(m.Element("Lonely"), CComposant::Sphere, "Air", false, {1});
    CGeant4 g;
    Preparer(g, m);
    const std::string s = Source(g);
    // Slot is the third void of Frame but the first one written, so it is box1Box1V and gives
    // box1Subtraction1. Counting the two left-out parts would make it number 3 and point the chain
    // at solids that are not declared.
    EXPECT_TRUE(Contient(s, "    G4Box* box1Box1V = NULL;\n"));
    EXPECT_TRUE(Contient(s, "    box1Logic = new G4LogicalVolume(box1Subtraction1,\n"));
    EXPECT_FALSE(Contient(s, "box1Subtraction3"));
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    // The omissions must be gathered into one message. ASSERT stops here if none was shown, before
    // textes[0] is read.
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0],
              Texte(74000) + "\n     Imported void (Frame)\n     Probe (Frame)\n     Lonely");
}

TEST_F(DetecteurTest, SensitiveDetectorBlockAndSetDetection) {
    // Both settings share the same detector block; just the mass and the writing of the LET file
    // depend on the histogram switch.
    for (const bool histo : {false, true}) {
        ModeleTest m;
        Prim(m.Element("First"), CComposant::Boite, "B", true, {1, 1, 1});
        CComposant* cible = Prim(m.Element("Second"), CComposant::Sphere, "S", true, {1});
        cible->NouvelIdentifiant();
        CGeant4 g;
        Preparer(g, m, histo ? "h" : "n");
        g.faireHistogramme = histo;
        g.typeDetecteur = 601;
        g.volumeSensible = cible;
        const std::string s = Source(g);
        // The writer fills this name while it numbers the volumes, so it is valid after Source,
        // not before.
        EXPECT_EQ(g.nomVolumeSensible, "sphere2");
        EXPECT_TRUE(Contient(s, "    pDetectorLogicalVolume_ = sphere2Logic;\n"));
        EXPECT_TRUE(Contient(
            s,
            "        SDname = \"sphere2LETDetector\";\n        pLETSpectrum_ = new LETSpectrum( SDname );\n"));
        EXPECT_TRUE(
            Contient(s, "    pDetectorLogicalVolume_->SetSensitiveDetector( pLETSpectrum_ );\n"));
        EXPECT_TRUE(Contient(s, "            SDname = \"sphere2Detector\";\n"));
        // Comparing with histo checks both ways: the line must be present with histograms and
        // absent without them.
        EXPECT_EQ(Contient(s, "detectorMass_ = (pDetectorLogicalVolume_->GetMass() / kg);"), histo);
        EXPECT_EQ(Contient(s, "writeLET_ = true;"), histo);
        // The block stands right after the sensitive volume's placement.
        EXPECT_LT(s.find("sphere2Physic = new G4PVPlacement"),
                  s.find("pDetectorLogicalVolume_ = sphere2Logic;"));
    }
}

// In this mode the sensitive volumes are elements, not solids, and one extra matrix moves the
// whole model. The names carry a quote and a line break on purpose: they must be escaped in the
// generated C++ but kept raw in nomsReelsVolumesSEE.
TEST_F(DetecteurTest, SeeRateModeListsAndComposedPlacement) {
    ModeleTest m;
    CComposant* a = m.Element("Cell \"A\"");
    a->InsererTransformation(0, Translation(10, 0, 0));
    Prim(a, CComposant::Boite, "Diode", true, {1, 2, 3}, 0, {Rotation(0, 0, 1, 90)});
    Prim(m.Element("Shield"), CComposant::Sphere, "S", true, {1});
    CComposant* b = m.Element("Cell\nB");
    Prim(b, CComposant::CylindreX, "Junction", true, {1, 2});
    CGeant4 g;
    Preparer(g, m);
    g.modeSEE = true;
    g.faireHistogramme = true;
    g.volumesSensiblesSEE = {a, b};
    g.volumeSensible = b;
    // A quarter turn about X, with the translation (1, 2, 3) then put in the last column.
    CMatrice see = CMatrice(Rotation(1, 0, 0, 90));
    see(0, 3) = 1, see(1, 3) = 2, see(2, 3) = 3;
    // The generator holds a pointer to this local matrix, so see must live and stay unchanged
    // until Source has returned.
    g.matriceSEE = &see;
    const std::string s = Source(g);
    // The three lists are filled side by side, one entry each per volume, so the same index means
    // the same volume in all of them. Shield is written as number 2 but not listed, hence tubs3.
    // The closing brace in the extract shows that nothing follows the second entry.
    EXPECT_TRUE(Contient(
        s,
        "\tlisteNomVS_.clear();\n\tlisteNomReelVS_.clear();\n\ttauxParVS_.clear();\n"
        "\tlisteNomVS_.push_back(\"box1Physic\");\n\tlisteNomReelVS_.push_back(\"Cell \\\"A\\\"\");\n"
        "\ttauxParVS_.push_back(0.);\n"
        "\tlisteNomVS_.push_back(\"tubs3Physic\");\n\tlisteNomReelVS_.push_back(\"Cell\\nB\");\n"
        "\ttauxParVS_.push_back(0.);\n}\n"))
        << s.substr(s.find("RemplirListeNomVS()\n{"));
    EXPECT_EQ(g.nomsReelsVolumesSEE, (std::vector<std::string>{"Cell \"A\"", "Cell\nB"}));
    // The element's placement composed with the SEE matrix: M_SEE x T(10,0,0) x Rz(90).
    const CMatrice attendu =
        see * CMatrice(Translation(10, 0, 0)) * CMatrice(Rotation(0, 0, 1, 90));
    // Worked through, the turn about X leaves (10, 0, 0) as it is and the matrix adds (1, 2, 3),
    // so the position is (11, 2, 3). The solid's own turn does not move it.
    EXPECT_TRUE(
        Contient(s, "    G4double box1PosX = " + NombreExact("%g", attendu(0, 3)) + "*mm;\n"));
    EXPECT_TRUE(
        Contient(s, "    G4double box1PosY = " + NombreExact("%g", attendu(1, 3)) + "*mm;\n"));
    EXPECT_TRUE(
        Contient(s, "    G4double box1PosZ = " + NombreExact("%g", attendu(2, 3)) + "*mm;\n"));
    // Vector j + 1 is row j of the composed matrix, which also shows the order of the product:
    // turns about X and Z do not commute.
    for (int j = 0; j < 3; ++j)
        EXPECT_TRUE(Contient(s, "    G4ThreeVector* box1rot1col" + std::to_string(j + 1) +
                                    " = new G4ThreeVector(" + NombreExact("%f", attendu(j, 0)) +
                                    ", " + NombreExact("%f", attendu(j, 1)) + ", " +
                                    NombreExact("%f", attendu(j, 2)) + ");\n"))
            << j;
    // The element is the sensitive volume in this mode.
    EXPECT_TRUE(Contient(s, "    pDetectorLogicalVolume_ = tubs3Logic;\n"));
}

// With GDML the geometry is read at run time, so the source holds no solids. The sensitive volume
// can then be reached just by its name in the volume store, and that lookup may fail.
TEST_F(DetecteurTest, GdmlVariantSelectsTheWrittenSetupAndGuardsTheVolumeLookup) {
    ModeleTest m;
    Prim(m.Element("E"), CComposant::Boite, "B", true, {1, 1, 1});
    CGeant4 g;
    Preparer(g, m, "Geant4GDML");
    g.utilisationGDML = true;
    g.faireHistogramme = true;
    g.modeSEE = true;
    g.nomSetupGDML = "Default";
    // The quotes in the name must be escaped once for the lookup, and again inside the quoted name
    // of the error message.
    g.nomVolumeSensible = "Detector \"1\"";
    const std::string s = Source(g);
    // The toolkit's reader, without schema validation, and the setup the GDML writer named.
    EXPECT_TRUE(Contient(s,
                         "        parser_.Read(GDMLfile_, false);\n"
                         "        physiWorld_ = parser_.GetWorldVolume(\"Default\");\n"));
    EXPECT_FALSE(Contient(s, "GetWorldVolume(\"Essai\")"));
    // The false argument keeps the store's lookup quiet, so the generated code tests the pointer
    // itself. The test has to come before GetMass, which would otherwise be called through a null
    // pointer.
    EXPECT_TRUE(Contient(
        s,
        "G4LogicalVolumeStore::GetInstance()->GetVolume(\"Detector \\\"1\\\"\", false);\n"
        "    if (!pDetectorLogicalVolume_)\n"
        "        G4Exception(\"DetectorConstruction::GeometricalConstruction\", \"GDML002\", "
        "FatalException,\n"
        "                    \"Sensitive volume \\\"Detector \\\"1\\\"\\\" not found in the GDML "
        "geometry!\");\n"
        "    detectorMass_ = (pDetectorLogicalVolume_->GetMass() / kg);\n"));
    EXPECT_FALSE(Contient(s, "G4Box"));
    // SEE mode is on but no volume is listed: the method is still written and just empties its
    // lists.
    EXPECT_TRUE(
        Contient(s,
                 "void DetectorConstruction::RemplirListeNomVS()\n{\n\tlisteNomVS_.clear();\n"
                 "\tlisteNomReelVS_.clear();\n\ttauxParVS_.clear();\n}\n"));
    const std::string hh = LireTexte(g.dossierProjet + "/include/DetectorConstruction.hh");
    EXPECT_TRUE(Contient(hh, "    DetectorConstruction(G4String& GDMLfile);\n"));
    EXPECT_TRUE(Contient(hh, "#include \"G4GDMLParser.hh\"\n"));
    EXPECT_TRUE(Contient(hh, "    G4GDMLParser parser_;\n    G4String GDMLfile_;\n"));
}

// Declarations and definitions follow different rules. The header declares an element for the
// whole periodic table, the source defines those that a listed material needs, and materials are
// declared just when a part uses them.
TEST_F(DetecteurTest, MaterialDefinitionDeclaresEveryTableElementAndDefinesWhatIsUsed) {
    ModeleTest m;
    m.materiaux.Ajouter(Materiau("Steel 304", 2, 7.9, {26, 24}, {0.8, 0.2}));
    // Both steels come down to the identifier steel, so the second gets the suffix _2. Element 104
    // checks that heavy elements are defined too.
    m.materiaux.Ajouter(Materiau("steel 316", 3, 8.0, {26, 104}, {0.9, 0.1}));
    m.materiaux.Ajouter(Materiau("Void", 4, 0, {}, {}));
    m.materiaux.Ajouter(Materiau("Unused", 5, 1.0, {6}, {1.0}));
    m.materiaux.Ajouter(Materiau("Foam", 6, 0.1, {}, {}));
    // The last argument is the material number: 2, 3 and 6 are used, while 4 and 5 stay in the
    // list without a part.
    Prim(m.Element("A"), CComposant::Boite, "B", true, {1, 1, 1}, 0, {}, 2);
    Prim(m.Element("B"), CComposant::Boite, "B", true, {1, 1, 1}, 0, {}, 3);
    Prim(m.Element("C"), CComposant::Boite, "B", true, {1, 1, 1}, 0, {}, 6);
    CGeant4 g;
    Preparer(g, m);
    ASSERT_TRUE(g.EcrireProjet().empty());
    const std::string hh = LireTexte(g.dossierProjet + "/include/MaterialDefinition.hh");
    const std::string cc = LireTexte(g.dossierProjet + "/src/MaterialDefinition.cc");
    EXPECT_TRUE(Contient(hh, "    G4Element* Rf_El;    // Z = 104\n"));
    EXPECT_TRUE(Contient(hh, "    G4Element* Rg_El;    // Z = 111\n"));
    EXPECT_TRUE(Contient(cc, "    Rf_El = new G4Element(name="));
    EXPECT_TRUE(
        Contient(hh, "    G4Material* steel;\n    G4Material* steel_2;\n    G4Material* foam;\n"));
    EXPECT_FALSE(Contient(hh, "unused"));
    EXPECT_TRUE(Contient(cc, "    steel_2 = new G4Material(name=\"steel_2\", density, nel=2);\n"));
    EXPECT_TRUE(Contient(cc, "    steel_2->AddElement(Fe_El,  90.000000*perCent);\n"));
    EXPECT_TRUE(
        Contient(cc, "    C_El = new G4Element(name="));  // elements of unused materials too
    // Foam has a density but no composition, so it cannot be built: it is declared, left undefined
    // and named in the warning.
    EXPECT_FALSE(Contient(cc, "    foam = new"));
    // Void, of density 0, gets no name of its own. The position in this list is therefore not the
    // material number: unused is number 5 but stands at index 4.
    EXPECT_EQ(g.nomsMateriaux, (std::vector<std::string>{"vacuum", "aluminium", "steel", "steel_2",
                                                         "unused", "foam"}));
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0], Texte(34917) + "     foam\n");
}

// These compare whole files, so any change of the generated text, even a blank, shows up here. The
// first model covers a coloured box with a moved hole, the second a compound material beside the
// default one.
TEST_F(DetecteurTest, GoldenFilesOfSmallModels) {
    {
        ModeleTest m;
        CComposant* e = m.Element("Element 1");
        CComposant* b = Prim(e, CComposant::Boite, "Box", true, {10, 20, 30});
        b->SetCouleur(0x0080FF);
        Prim(e, CComposant::Boite, "Void", false, {2, 4, 6}, 0, {Translation(1, 2, 3)});
        CGeant4 g;
        Preparer(g, m, "boite");
        m.racine->dim1 = 20;
        ASSERT_TRUE(g.EcrireProjet().empty());
        ComparerGolden(LireTexte(g.dossierProjet + "/src/DetectorConstruction.cc"),
                       "DetectorConstruction.cc");
    }
    {
        ModeleTest m;
        m.materiaux.Ajouter(Materiau("Water", 2, 1.0, {1, 8}, {0.111894, 0.888106}));
        Prim(m.Element("A"), CComposant::Boite, "B", true, {1, 1, 1}, 0, {}, 1);
        Prim(m.Element("W"), CComposant::Boite, "B", true, {1, 1, 1}, 0, {}, 2);
        CGeant4 g;
        Preparer(g, m, "materiaux");
        ASSERT_TRUE(g.EcrireProjet().empty());
        ComparerGolden(LireTexte(g.dossierProjet + "/include/MaterialDefinition.hh"),
                       "MaterialDefinition.hh");
        ComparerGolden(LireTexte(g.dossierProjet + "/src/MaterialDefinition.cc"),
                       "MaterialDefinition.cc");
    }
}

// Solids that Geant4 would refuse are reported but not corrected: the numbers go out as computed.
// A wall of 6 in a side of 10 gives 5 - 6 = -1, and a length of 0 gives a half length of 0.
TEST_F(DetecteurTest, DegenerateSolidsAreNamedInOneWarningAndWrittenAsTheyAre) {
    ModeleTest m;
    Prim(m.Element("A"), CComposant::Boite, "Thick walls", true, {10, 10, 10}, 6);
    Prim(m.Element("B"), CComposant::CylindreZ, "Zero length", true, {5, 0});
    Prim(m.Element("C"), CComposant::Sphere, "Fine", true, {5});
    CComposant* h = m.Element("D");
    Prim(h, CComposant::Boite, "Host", true, {10, 10, 10});
    Prim(h, CComposant::Sphere, "Inside out", false, {-1});
    CGeant4 g;
    Preparer(g, m);
    const std::string s = Source(g);
    EXPECT_TRUE(Contient(s, "    G4double box1InternalDimX = -1*mm;\n"));
    EXPECT_TRUE(Contient(s, "    G4double tubs2HalfLengthZ = 0*mm;\n"));
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    // The hole is listed by its own name and its host is not. The valid sphere stays out of the
    // list too.
    EXPECT_EQ(textes[0], Texte(74001) + "\n     Thick walls\n     Zero length\n     Inside out");
}
