// The GDML reader's solids and volumes, headless: the CSG table with the refused and converted
// cases, the hemisphere's mesh volume, and placements composed from the setup's world through
// mother volumes, with the daughters cut from a mother that has a material.
#include <cmath>
#include <atomic>
#include <string>
#include <tuple>

#include <CLHEP/Units/PhysicalConstants.h>
#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>

#include "exchange/gdml/CGdmlExport.h"
#include "exchange/TextesExchange.h"
#include "exchange/gdml/CGdmlImport.h"
#include "model/CMateriau.h"
#include "exchange/tests/OutilsExchange.h"
#include "foundation/tests/OutilsMaillage.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Texte.h"

namespace {

// Put in front of the solids of most tests here. Aluminium has to stay first and Silicon second,
// because the placement test takes liste.GetMateriau(0) and GetMateriau(1) for these two. Vacuum
// is declared as nitrogen at 1e-25, and a volume made of it is expected to leave no element of its
// own in the model.
const std::string kMateriaux = R"(<materials>
  <element name="Al" formula="Al"/><element name="Si" formula="Si"/><element name="N" formula="N"/>
  <material name="Aluminium"><D value="2.7"/><fraction n="1" ref="Al"/></material>
  <material name="Silicon"><D value="2.33"/><fraction n="1" ref="Si"/></material>
  <material name="Air"><D value="0.0012"/><fraction n="1" ref="N"/></material>
  <material name="Vacuum"><D value="1e-25"/><fraction n="1" ref="N"/></material>
</materials>
)";

// Works on the reader's own state (its region, warnings and solids) rather than on the result of
// Importer, so that a test can look up a single solid that no volume uses. GoogleTest builds a new
// fixture for each test, so the warnings and materials of one test don't reach the next.
class GdmlVolumesTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        liste.tableElements = &TableElementsTest();
        lecteur.m_materiaux = &liste;
        lecteur.m_tableElements = &TableElementsTest();
    }
    // Wraps the body in the XML header and the gdml root, so callers pass just the sections. Each
    // call writes over the same f.gdml in the test's folder. A failed ASSERT here returns from
    // this helper alone, and the calling test goes on to its next line.
    void Lire(const std::string& corps) {
        const std::string chemin = dossier + "f.gdml";
        ASSERT_TRUE(EcrireFichierAtomique(
            chemin, "<?xml version=\"1.0\"?>\n<gdml>\n" + corps + "\n</gdml>\n"));
        lecteur.Lire(chemin);
    }
    // Gives null when the reader refuses the solid, which the tests use as the sign of a refusal;
    // the reason is then looked for with Avertissement.
    CComposant* Solide(const std::string& nom) {
        CComposant* c = nullptr;
        return lecteur.GetSolide(nom, c) ? c : nullptr;
    }
    // Compares whole lines, not parts of them: the expected text must be the message followed by
    // exactly the name the reader appends, with nothing after it.
    bool Avertissement(const std::string& texte) {
        for (const std::string& l : lecteur.m_avertissements)
            if (l == texte) return true;
        return false;
    }
    // The element of the region named so.
    CComposant* Element(const std::string& nom, int rang = 0) {
        if (!lecteur.m_region) return nullptr;
        // The rank goes down at a matching name and nowhere else, since the && stops before it on
        // the others. With rang 1 and three elements named Daughter, the first match compares 1
        // with 0 and leaves 0, and the second is returned.
        for (int i = 0; i < lecteur.m_region->NbEnfants(); ++i)
            if (lecteur.m_region->GetEnfant(i)->nom == nom && rang-- == 0)
                return lecteur.m_region->GetEnfant(i);
        return nullptr;
    }
    // Applies the component's own transformations, in list order, to its local origin; those of
    // its parents are not included. It gives a position in the region as long as the reader puts
    // the whole placement on the solid, which the expected centres below rely on.
    static CDPoint Centre(const CComposant* c) {
        CMatrice m;
        for (const auto& t : c->transformations) m.Composer(*t);
        return m.Transformer(0, 0, 0);
    }
    // Declared before the reader, which holds its address: members are destroyed in reverse order,
    // so the list outlives the reader.
    CListeMateriaux liste;
    CGdmlImport lecteur;
};

// The absolute value makes the comparison independent of the sign that the sum takes from the
// facets' orientation.
double VolumeMaillage(const CMaillage& m) { return std::fabs(VolumeDivergence(m)); }

TEST_F(GdmlVolumesTest, CsgSolidsBecomePrimitivesOrCadSolidsAndDegenerateOnesAreRefused) {
    // Each solid isolates one rule: a length unit, an angle left out, a full turn written in
    // several ways, a negative angle, walls of equal or unequal thickness, an angle given through
    // a constant that is itself an expression, and sizes or shapes that must be refused.
    Lire(R"(<define><constant name="HALFPI" value="pi/2."/></define>
<solids>
  <box name="cm" x="1" y="2" z="3" lunit="cm"/>
  <box name="flat" x="10" y="0" z="0"/>
  <box name="negative" x="10" y="-1" z="2"/>
  <tube name="noDelta" rmax="5" z="10" aunit="deg"/>
  <tube name="full" rmax="5" z="10" deltaphi="360" aunit="deg"/>
  <tube name="almost" rmin="1" rmax="5" z="10" deltaphi="359.9" aunit="deg"/>
  <tube name="back" rmax="5" z="10" startphi="360" deltaphi="-360" aunit="deg"/>
  <tube name="offset" rmax="5" z="10" startphi="90" deltaphi="360" aunit="deg"/>
  <tube name="inverted" rmin="6" rmax="5" z="10"/>
  <cone name="walls" rmin1="2" rmax1="5" rmin2="4" rmax2="7" z="10"/>
  <cone name="unequal" rmin1="2" rmax1="5" rmin2="5" rmax2="7" z="10"/>
  <cone name="started" rmax1="5" rmax2="7" z="10" startphi="0.0001"/>
  <cone name="degrees" rmax1="5" rmax2="7" z="10" aunit="deg"/>
  <sphere name="ball" rmax="4"/>
  <sphere name="shell" rmin="3" rmax="4" deltaphi="-1"/>
  <sphere name="hemisphere" rmax="10" deltatheta="HALFPI"/>
  <orb name="orb" r="2" lunit="m"/>
  <orb name="noR"/>
  <ellipsoid name="egg" ax="1" by="2" cz="3"/>
  <eltube name="pipe" dx="1" dy="2" dz="3"/>
</solids>)");
    // The dimensions change meaning with the type: radius then height for a cylinder, the two
    // outer radii then the height for a cone, the radius for a sphere. On a portion of cylinder
    // dim4 is the opening in degrees. The thickness is 0 for a full solid.
    struct Cas {
        const char* nom;
        int32_t type;
        double dim1, dim2, dim3, dim4, epaisseur;
    };
    // Lengths are in millimetres: 1 cm gives 10 and an orb of 2 m gives 2000. The thickness is the
    // outer radius less the inner one, so "walls" has 5 - 2 = 7 - 4 = 3 and "almost" has 5 - 1 =
    // 4. A turn of 360 or -360 degrees gives a whole cylinder wherever it starts, while 359.9
    // stays a portion.
    const Cas cas[] = {
        {"cm", CComposant::Boite, 10, 20, 30, 0, 0},
        {"noDelta", CComposant::CylindreZ, 5, 10, 0, 0, 0},
        {"full", CComposant::CylindreZ, 5, 10, 0, 0, 0},
        {"almost", CComposant::PortionCylindreZ, 5, 10, 0, 359.9, 4},
        {"back", CComposant::CylindreZ, 5, 10, 0, 0, 0},
        {"offset", CComposant::CylindreZ, 5, 10, 0, 0, 0},
        {"walls", CComposant::ConeZ, 5, 7, 10, 0, 3},
        {"degrees", CComposant::ConeZ, 5, 7, 10, 0, 0},
        {"ball", CComposant::Sphere, 4, 0, 0, 0, 0},
        {"shell", CComposant::Sphere, 4, 0, 0, 0, 1},
        {"orb", CComposant::Sphere, 2000, 0, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        const CComposant* s = Solide(c.nom);
        ASSERT_NE(s, nullptr) << c.nom;
        EXPECT_EQ(s->type, c.type) << c.nom;
        EXPECT_NEAR(s->dim1, c.dim1, 1e-9) << c.nom;
        EXPECT_NEAR(s->dim2, c.dim2, 1e-9) << c.nom;
        EXPECT_NEAR(s->dim3, c.dim3, 1e-9) << c.nom;
        EXPECT_NEAR(s->dim4, c.dim4, 1e-9) << c.nom;
        EXPECT_NEAR(s->epaisseur, c.epaisseur, 1e-9) << c.nom;
        EXPECT_EQ(s->nom, c.nom);
    }
    // These have no primitive that fits and must come as CAD solids that already carry a mesh. The
    // walls of "unequal" are 5 - 2 = 3 at one end and 7 - 5 = 2 at the other, which a single
    // thickness can't hold. In "started" a start angle as small as 0.0001, with no opening given,
    // is enough.
    for (const char* cao : {"unequal", "started", "hemisphere"}) {
        const CComposant* s = Solide(cao);
        ASSERT_NE(s, nullptr) << cao;
        EXPECT_EQ(s->type, CComposant::SolideCAO) << cao;
        ASSERT_NE(s->formeCAO, nullptr);
        ASSERT_NE(s->formeCAO->maillage, nullptr);
    }
    // A hemisphere keeps half the sphere's volume.
    const CComposant* h = Solide("hemisphere");
    // For a radius of 10 the half ball is 2/3 pi 1000, about 2094 mm3. The margin of one per cent
    // is for the mesh, whose flat facets don't follow the sphere exactly.
    EXPECT_NEAR(VolumeMaillage(*h->formeCAO->maillage), 2.0 / 3.0 * CLHEP::pi * 1000,
                0.01 * 2.0 / 3.0 * CLHEP::pi * 1000);
    // The first four have impossible sizes: zero or negative sides, an inner radius of 6 in an
    // outer one of 5, no radius at all. The last two are shapes that are refused whatever their
    // sizes. The warning here ends with the bare name, unlike that of the torus further down,
    // which adds the tag in brackets.
    for (const char* refuse : {"flat", "negative", "inverted", "noR", "egg", "pipe"}) {
        EXPECT_EQ(Solide(refuse), nullptr) << refuse;
        EXPECT_TRUE(Avertissement(Texte(34586) + refuse)) << refuse;
    }
}

TEST_F(GdmlVolumesTest, PlacementsComposeFromTheSetupsWorldThroughTheMothers) {
    // Daughter is placed three times, at different depths: in a mother with a material, in a
    // vacuum mother, and directly in the world. One placement refers to a volume that doesn't
    // exist; it must give a warning without losing the others.
    Lire(kMateriaux + R"(<solids>
  <box name="WorldBox" x="1000" y="1000" z="1000"/>
  <box name="MotherBox" x="100" y="100" z="100"/>
  <box name="DaughterBox" x="10" y="10" z="10"/>
  <box name="HollowBox" x="50" y="50" z="50"/>
</solids>
<structure>
  <volume name="Daughter"><materialref ref="Silicon"/><solidref ref="DaughterBox"/></volume>
  <volume name="Mother"><materialref ref="Aluminium"/><solidref ref="MotherBox"/>
    <physvol name="d1"><volumeref ref="Daughter"/><position name="pd" x="20" y="0" z="0"/></physvol>
  </volume>
  <volume name="Gap"><materialref ref="Vacuum"/><solidref ref="HollowBox"/>
    <physvol><volumeref ref="Daughter"/><position name="pg" x="0" y="5" z="0"/></physvol>
  </volume>
  <volume name="World"><materialref ref="Air"/><solidref ref="WorldBox"/>
    <physvol><volumeref ref="Mother"/><rotation name="rm" z="90" unit="deg"/><position name="pm" x="100"/></physvol>
    <physvol><volumeref ref="Gap"/><position name="pv" x="-300"/></physvol>
    <physvol><volumeref ref="Daughter"/><position name="p3" z="200"/></physvol>
    <physvol><volumeref ref="Nothing"/></physvol>
  </volume>
</structure>
<setup name="Default" version="1.0"><world ref="World"/></setup>)");
    EXPECT_TRUE(Avertissement(Texte(34588) + "Nothing"));
    ASSERT_NE(lecteur.m_region, nullptr);
    EXPECT_EQ(lecteur.m_region->nom, "World");
    // Mother, its daughter, the daughter of the vacuum volume, the world's own daughter.
    ASSERT_EQ(lecteur.m_region->NbEnfants(), 4);
    EXPECT_EQ(Element("World"), nullptr) << "the world's solid stays out of the model";
    EXPECT_EQ(Element("Gap"), nullptr) << "a vacuum mother gives its placement only";
    CComposant* mere = Element("Mother");
    ASSERT_NE(mere, nullptr);
    // The body and the void cut for the daughter. The body is found through indexEnfantPrincipal,
    // which tells it apart from the voids.
    ASSERT_EQ(mere->NbEnfants(), 2);
    CComposant* corps = mere->GetEnfant(mere->indexEnfantPrincipal);
    ASSERT_NE(corps, nullptr);
    EXPECT_EQ(corps->materiau, liste.GetMateriau(0)->numero);
    EXPECT_TRUE(Centre(corps) == CDPoint(100, 0, 0));
    // The daughter's solid is cut from the mother where the daughter stands: rotated about its
    // own origin, then moved, inside the mother's frame.
    CComposant* vide = mere->GetEnfant(1);
    // Material number 0 is the void: a child that carries it is taken away from the body instead
    // of being added.
    EXPECT_EQ(vide->materiau, 0);
    // The mother's rotation of 90 degrees takes the daughter's offset (20, 0, 0) to (0, -20, 0),
    // then the move by 100 along x gives (100, -20, 0). With the opposite rotation convention y
    // would be +20, so this line fixes the sign.
    EXPECT_TRUE(Centre(vide) == CDPoint(100, -20, 0)) << Centre(vide).x << " " << Centre(vide).y;
    CComposant* dans = Element("Daughter", 0);
    ASSERT_NE(dans, nullptr);
    ASSERT_EQ(dans->NbEnfants(), 1);
    // Must be the same point as the centre of the void above: the daughter then fills exactly the
    // place cut out of its mother, and no matter is counted twice.
    EXPECT_TRUE(Centre(dans->GetEnfant(0)) == CDPoint(100, -20, 0));
    EXPECT_EQ(dans->GetEnfant(0)->materiau, liste.GetMateriau(1)->numero);
    ASSERT_NE(Element("Daughter", 1), nullptr);
    // The vacuum mother has no element, yet its position still counts: (-300, 0, 0) plus (0, 5,
    // 0).
    EXPECT_TRUE(Centre(Element("Daughter", 1)->GetEnfant(0)) == CDPoint(-300, 5, 0));
    ASSERT_NE(Element("Daughter", 2), nullptr);
    EXPECT_TRUE(Centre(Element("Daughter", 2)->GetEnfant(0)) == CDPoint(0, 0, 200));
}

TEST_F(GdmlVolumesTest, WithoutSetupTheWritersWorldOrTheUnplacedVolumesStand) {
    // With no setup, the world is recognised by the name the exporter gives it. Unused is placed
    // nowhere and must stay out, since the unplaced volumes stand in for a world when there is
    // none. The position reference of A leads nowhere, and the placement is expected all the same.
    Lire(kMateriaux + R"(<solids>
  <sphere name="__World__Ref" rmax="500"/>
  <box name="b" x="1" y="1" z="1"/>
</solids>
<structure>
  <volume name="A__vol"><materialref ref="Aluminium"/><solidref ref="b"/></volume>
  <volume name="Unused"><materialref ref="Aluminium"/><solidref ref="b"/></volume>
  <volume name="__World__Ref__vol"><materialref ref="Vacuum"/><solidref ref="__World__Ref"/>
    <physvol name="A"><volumeref ref="A__vol"/><positionref ref="nowhere"/></physvol>
  </volume>
</structure>)");
    ASSERT_NE(lecteur.m_region, nullptr);
    ASSERT_EQ(lecteur.m_region->NbEnfants(), 1);
    EXPECT_EQ(lecteur.m_region->GetEnfant(0)->nom, "A") << "the writer's decoration is cleaned";
    EXPECT_EQ(lecteur.m_region->nom, "Ref") << "the writer's world prefix is left out";
}

TEST_F(GdmlVolumesTest, DeepHierarchiesAndUnbuiltSolidsAreNamedInWarnings) {
    std::string s =
        kMateriaux +
        "<solids><box name=\"b\" x=\"1\" y=\"1\" z=\"1\"/>"
        "<torus name=\"ring\" rmax=\"1\" rtor=\"5\" deltaphi=\"1\"/></solids><structure>"
        "<volume name=\"v0\"><materialref ref=\"Vacuum\"/><solidref ref=\"b\"/></volume>\n";
    // A chain of 71 volumes, each holding the one before, with v70 as the world and v0 at the
    // bottom. A volume refers to one already declared, so depth is the single thing unusual about
    // the chain.
    for (int i = 1; i <= 70; ++i)
        s += Format(
            "<volume name=\"v%d\"><materialref ref=\"Vacuum\"/><solidref ref=\"b\"/><physvol><volumeref ref=\"v%d\"/></physvol></volume>\n",
            i, i - 1);
    s +=
        "<volume name=\"self\"><materialref ref=\"Air\"/><solidref ref=\"b\"/><physvol><volumeref ref=\"self\"/></physvol></volume>"
        "<volume name=\"r\"><materialref ref=\"Air\"/><solidref ref=\"ring\"/></volume></structure>"
        "<setup name=\"S\" version=\"1\"><world ref=\"v70\"/></setup>";
    Lire(s);
    // A solid that can't be built is named twice: here for itself, with its tag, then in the
    // refusal of the volume that uses it.
    EXPECT_TRUE(Avertissement(Texte(34586) + "ring (torus)"));
    EXPECT_TRUE(
        Avertissement(Texte(34587) + "r" + Format(Texte(TXT_GDML_SOLIDE_INCONNU).c_str(), "ring")));
    EXPECT_TRUE(Avertissement(Texte(34587) + "self")) << "a volume that contains itself";
    // Checks just that a warning begins with the message and a "v", the first letter of the
    // chain's names. The depth at which the reader stops is thus not written here, and can change
    // as long as 71 levels go beyond it.
    bool profond = false;
    for (const std::string& l : lecteur.m_avertissements)
        profond = profond || l.rfind(Texte(34587) + "v", 0) == 0;
    EXPECT_TRUE(profond);
}

// A world of placed boxes: the region holds them in the file's order (each appended, never put
// first); a stop raised while the last volume is read is heard while placing, before anything
// is handed back.
TEST_F(GdmlVolumesTest, PlacedVolumesKeepTheFilesOrderAndAStopIsHeardWhilePlacing) {
    // The setup comes before the structure, so that the world's volume remains the last node of
    // the file, which the second half of the test depends on.
    std::string s =
        kMateriaux +
        "<solids><box name=\"monde\" x=\"1e4\" y=\"1e4\" z=\"1e4\"/><box name=\"b\" x=\"1\" y=\"1\" z=\"1\"/></solids>"
        "<setup name=\"S\" version=\"1\"><world ref=\"W\"/></setup><structure>";
    for (int i = 0; i < 5; ++i)
        s += Format(
            "<volume name=\"V%d\"><materialref ref=\"Aluminium\"/><solidref ref=\"b\"/></volume>",
            i);
    s += "<volume name=\"W\"><materialref ref=\"Air\"/><solidref ref=\"monde\"/>";
    // Differs from the order in which the volumes are declared, so that a region filled by
    // declaration, or by putting each new element first, fails.
    const int ordre[] = {3, 0, 4, 1, 2};
    for (int k = 0; k < 5; ++k)
        s += Format("<physvol><volumeref ref=\"V%d\"/><position name=\"p%d\" x=\"%d\"/></physvol>",
                    ordre[k], k, 10 * k);
    s += "</volume></structure>";
    Lire(s);
    ASSERT_TRUE(lecteur.m_region);
    ASSERT_EQ(lecteur.m_region->NbEnfants(), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(lecteur.m_region->GetEnfant(k)->nom, Format("V%d", ordre[k]));
        // The kth placement stands at x = 10 k, which ties the element to its own placement and
        // not just to the right name.
        EXPECT_NEAR(Centre(lecteur.m_region->GetEnfant(k)->GetEnfant(0)).x, 10 * k, 1e-9);
    }

    // The world's volume is the last node of the file: its last placement is the last step of
    // the read, and a stop raised at any step, that one included, stops the import.
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "f.gdml",
                                      "<?xml version=\"1.0\"?>\n<gdml>" + s + "</gdml>"));
    // A first import without a stop flag counts the progress steps; the loop below then runs the
    // import once for each of them.
    int pas = 0;
    const ResultatImportGdml entier =
        CGdmlImport::Importer(dossier + "f.gdml", liste, &TableElementsTest(), [&] { ++pas; });
    ASSERT_TRUE(entier.reussi);
    // Six volumes (V0 to V4 and W) and five placements make at least 11 steps. Without this
    // minimum, a reader that reported few steps would leave the loop with little to check.
    ASSERT_GE(pas, 6 + 5) << "a step per volume and per placement";
    for (int i = 0; i < pas; ++i) {
        int compte = 0;
        // The flag is new for each run and goes up at call number i + 1: for i = 0 at the first
        // step, for i = pas - 1 at the very last. It then stays up, because the count keeps
        // growing.
        std::atomic<bool> arret{false};
        const ResultatImportGdml r = CGdmlImport::Importer(
            dossier + "f.gdml", liste, &TableElementsTest(), [&] { arret = ++compte > i; }, &arret);
        EXPECT_FALSE(r.reussi) << i;
        // Tells a requested stop from a failed read, as both leave reussi false. The region must
        // be empty too, so that the caller gets no half-placed model.
        EXPECT_TRUE(r.arrete) << i;
        EXPECT_FALSE(r.region) << i;
    }
}

// A volume refused names which of its references is unknown: the material, the solid, or both.
TEST_F(GdmlVolumesTest, ARefusedVolumeSaysWhetherItsMaterialOrItsSolidIsUnknown) {
    // One volume for each kind of refusal, one without a name, and a valid one that must go
    // through without being mentioned.
    Lire(
        kMateriaux +
        "<solids><box name=\"b\" x=\"1\" y=\"1\" z=\"1\"/></solids><structure>"
        "<volume name=\"m\"><materialref ref=\"Lead\"/><solidref ref=\"b\"/></volume>"
        "<volume name=\"s\"><materialref ref=\"Air\"/><solidref ref=\"cone\"/></volume>"
        "<volume name=\"ms\"><materialref ref=\"Lead\"/><solidref ref=\"cone\"/></volume>"
        "<volume><materialref ref=\"Air\"/><solidref ref=\"b\"/></volume>"
        "<volume name=\"ok\"><materialref ref=\"Air\"/><solidref ref=\"b\"/></volume></structure>");
    const std::string materiau = Format(Texte(TXT_GDML_MATERIAU_INCONNU).c_str(), "Lead");
    const std::string solide = Format(Texte(TXT_GDML_SOLIDE_INCONNU).c_str(), "cone");
    EXPECT_TRUE(Avertissement(Texte(34587) + "m" + materiau));
    EXPECT_TRUE(Avertissement(Texte(34587) + "s" + solide));
    // When both references are unknown, a single line gives both, the material first.
    EXPECT_TRUE(Avertissement(Texte(34587) + "ms" + materiau + solide));
    EXPECT_TRUE(Avertissement(Texte(34587) + Texte(TXT_GDML_VOLUME_SANS_NOM)));
    // This searches inside the lines, so the letters of the valid volume's name must not occur in
    // the wording of the other warnings either.
    for (const std::string& l : lecteur.m_avertissements)
        EXPECT_EQ(l.find("ok"), std::string::npos) << l;
    EXPECT_NE(lecteur.Resume().find("\"Lead\""), std::string::npos) << lecteur.Resume();
}

// The exporter's decorations come off the names read back: its unique suffix in the current form
// ("__N<n>") and the older one ("0x__<n>"), its volume and hollow tags; a name that only looks
// alike keeps what follows no number.
TEST_F(GdmlVolumesTest, TheExportersNameSuffixesAreTakenOffTheNamesReadBack) {
    // Pairs of the name in the file and the name expected. "Panel__N10__vol" has to lose two
    // decorations, the tag and the numbered suffix. "Box__Name__vol" loses its tag alone: what
    // follows "__N" there is a letter, not a number.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"Panel__vol", "Panel"},         {"Panel__N10__vol", "Panel"},
        {"Panel0x__3__vol", "Panel"},    {"Panel__N7__Hollow", "Panel"},
        {"Box__Name__vol", "Box__Name"}, {"Plain", "Plain"},
    };
    std::string s =
        kMateriaux +
        "<solids><box name=\"monde\" x=\"1e4\" y=\"1e4\" z=\"1e4\"/><box name=\"b\" x=\"1\" y=\"1\" z=\"1\"/></solids>"
        "<setup name=\"S\" version=\"1\"><world ref=\"W\"/></setup><structure>";
    for (const auto& c : cas)
        s += "<volume name=\"" + c.first +
             "\"><materialref ref=\"Aluminium\"/><solidref ref=\"b\"/></volume>";
    s += "<volume name=\"W\"><materialref ref=\"Air\"/><solidref ref=\"monde\"/>";
    for (size_t k = 0; k < cas.size(); ++k)
        s += Format("<physvol><volumeref ref=\"%s\"/><position name=\"p%d\" x=\"%d\"/></physvol>",
                    cas[k].first.c_str(), static_cast<int>(k), static_cast<int>(10 * k));
    s += "</volume></structure>";
    Lire(s);
    ASSERT_TRUE(lecteur.m_region);
    ASSERT_EQ(lecteur.m_region->NbEnfants(), static_cast<int>(cas.size()));
    // Compared by position, since four of the names come back as "Panel" and a search by name
    // could not tell them apart.
    for (size_t k = 0; k < cas.size(); ++k)
        EXPECT_EQ(lecteur.m_region->GetEnfant(static_cast<int>(k))->nom, cas[k].second)
            << cas[k].first;
}

// Tags that build nothing in the model are counted by name in the summary, with the place of
// the first of each.
TEST_F(GdmlVolumesTest, TagsThatBuildNothingAreCountedInTheSummary) {
    // The world M holds the unread tags beside one ordinary placement, and others stand directly
    // in the structure. The references nested inside an unread tag are not counted on their own.
    Lire(
        kMateriaux +
        "<solids><box name=\"b\" x=\"1\" y=\"1\" z=\"1\"/></solids><structure>"
        "<volume name=\"V\"><materialref ref=\"Aluminium\"/><solidref ref=\"b\"/></volume>"
        "<volume name=\"M\"><materialref ref=\"Air\"/><solidref ref=\"b\"/>"
        "<replicavol number=\"4\"><volumeref ref=\"V\"/></replicavol>"
        "<paramvol ncopies=\"2\"><volumeref ref=\"V\"/></paramvol>"
        "<divisionvol number=\"2\" axis=\"kXAxis\"><volumeref ref=\"V\"/></divisionvol>"
        "<loop for=\"i\" from=\"1\" to=\"3\" step=\"1\"><physvol><volumeref ref=\"V\"/></physvol></loop>"
        "<auxiliary auxtype=\"SensDet\" auxvalue=\"d\"/><auxiliary auxtype=\"Color\" auxvalue=\"red\"/>"
        "<physvol><volumeref ref=\"V\"/></physvol></volume>"
        "<assembly name=\"A\"><physvol><volumeref ref=\"V\"/></physvol></assembly>"
        "<skinsurface name=\"s\" surfaceproperty=\"p\"><volumeref ref=\"V\"/></skinsurface>"
        "</structure><setup name=\"S\" version=\"1\"><world ref=\"M\"/></setup>");
    // One each of replicavol, paramvol, divisionvol, loop, assembly and skinsurface, and two of
    // auxiliary: 6 + 2 = 8.
    EXPECT_EQ(lecteur.m_nbNonLus, 8);
    const std::string resume = lecteur.Resume();
    EXPECT_NE(resume.find(Format(Texte(TXT_GDML_NON_LUES).c_str(), 8)), std::string::npos)
        << resume;
    // Count, tag and place. The place is the name of the enclosing volume, or the structure's tag
    // for what stands outside any volume. The two auxiliary tags share one line, with a count of
    // 2.
    const std::vector<std::tuple<int, std::string, std::string>> attendus = {
        {1, "replicavol", "M"},
        {1, "paramvol", "M"},
        {1, "divisionvol", "M"},
        {1, "loop", "M"},
        {2, "auxiliary", "M"},
        {1, "assembly", "<structure>"},
        {1, "skinsurface", "<structure>"}};
    for (const auto& [n, balise, ou] : attendus)
        EXPECT_NE(
            resume.find(Format(Texte(TXT_GDML_NON_LUE).c_str(), n, balise.c_str(), ou.c_str())),
            std::string::npos)
            << balise << "\n"
            << resume;
    // The volume's one placement outside the loop is read as before.
    ASSERT_TRUE(lecteur.m_region);
    // The loop is not unrolled: if it were, its three turns would add three more elements.
    ASSERT_EQ(lecteur.m_region->NbEnfants(), 1);
    EXPECT_EQ(lecteur.m_region->GetEnfant(0)->nom, "V");

    // Any number of different names: all counted, the first ones named.
    std::string balises;
    // Ten names more than the summary lists, each used once. The format must stay the same as in
    // the lambda that builds the expected lines below.
    for (int i = 0; i < CGdmlImport::kNomsNonLusMax + 10; ++i) balises += Format("<x%02d/>", i);
    ASSERT_TRUE(EcrireFichierAtomique(
        dossier + "n.gdml",
        "<?xml version=\"1.0\"?>\n<gdml>" + kMateriaux +
            "<solids><box name=\"b\" x=\"1\" y=\"1\" z=\"1\"/></solids><structure>"
            "<volume name=\"V\"><materialref ref=\"Aluminium\"/><solidref ref=\"b\"/>" +
            balises + "</volume></structure></gdml>"));
    // A separate reader, so that the eight tags counted above can't enter this total.
    CGdmlImport noms;
    noms.m_materiaux = &liste;
    noms.m_tableElements = &TableElementsTest();
    noms.Lire(dossier + "n.gdml");
    EXPECT_EQ(noms.m_nbNonLus, CGdmlImport::kNomsNonLusMax + 10);
    const std::string r = noms.Resume();
    const auto ligne = [](int i) {
        return Format(Texte(TXT_GDML_NON_LUE).c_str(), 1, Format("x%02d", i).c_str(), "V");
    };
    // Names are listed in the order they are met, so the one at index kNomsNonLusMax - 1 is the
    // last shown and the next is left out, though the total above includes it.
    EXPECT_NE(r.find(ligne(CGdmlImport::kNomsNonLusMax - 1)), std::string::npos) << r;
    EXPECT_EQ(r.find(ligne(CGdmlImport::kNomsNonLusMax)), std::string::npos) << r;
}

// --- Tessellated solids and booleans ---------------------------------------------------------

std::string Cube(const std::string& nom, bool relatif) {
    // Corners v0..v7 of a 10 mm cube; a relative facet gives offsets from its first corner.
    const double p[8][3] = {{0, 0, 0},  {10, 0, 0},  {10, 10, 0},  {0, 10, 0},
                            {0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}};
    // The corners of each face turn anticlockwise seen from outside, so the normals point
    // outwards: 0, 3, 2 on the bottom face gives a normal along -z. Keep this order when changing
    // a face.
    const int f[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                         {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::string defs, s = "<tessellated name=\"" + nom + "\">";
    // Every corner of every face gets a position of its own, so the file has 24 names for 8
    // points. The reader therefore has to merge vertices by their coordinates, not by their names.
    // The solid's name at the front keeps two cubes in one file apart.
    int n = 0;
    for (const auto& q : f) {
        s += "<quadrangular";
        for (int k = 0; k < 4; ++k) {
            double x = p[q[k]][0], y = p[q[k]][1], z = p[q[k]][2];
            // The first corner stays absolute and the other three become offsets from it. On face
            // 4, 5, 6, 7 the corner (10, 10, 10) is written (10, 10, 0), as the face starts from
            // (0, 0, 10).
            if (relatif && k > 0) x -= p[q[0]][0], y -= p[q[0]][1], z -= p[q[0]][2];
            const std::string v = Format("%s_%d", nom.c_str(), n++);
            defs +=
                Format("<position name=\"%s\" x=\"%g\" y=\"%g\" z=\"%g\"/>", v.c_str(), x, y, z);
            s += Format(" vertex%d=\"%s\"", k + 1, v.c_str());
        }
        s += relatif ? " type=\"RELATIVE\"/>" : " type=\"ABSOLUTE\"/>";
    }
    return "<define>" + defs + "</define><solids>" + s + "</tessellated></solids>";
}

TEST_F(GdmlVolumesTest, TessellatedSolidsGiveSharedVerticesAndTheirNormals) {
    // The file has several define and solids sections, and all of them must be read. The wedge is
    // a triangle raised by 12 along z; the oblique solid differs from it by one top corner at 13,
    // so its ends are no longer parallel.
    Lire(Cube("abs", false) + Cube("rel", true) + R"(<define>
  <position name="a0" x="0" y="0" z="0"/><position name="a1" x="10" y="0" z="0"/><position name="a2" x="0" y="8" z="0"/>
  <position name="b0" x="0" y="0" z="12"/><position name="b1" x="10" y="0" z="12"/><position name="b2" x="0" y="8" z="12"/>
  <position name="c0" x="0" y="0" z="12"/><position name="c1" x="10" y="0" z="13"/><position name="c2" x="0" y="8" z="12"/>
</define>
<solids>
  <tessellated name="wedge">
    <triangular vertex1="a0" vertex2="a2" vertex3="a1"/><triangular vertex1="b0" vertex2="b1" vertex3="b2"/>
    <quadrangular vertex1="a0" vertex2="a1" vertex3="b1" vertex4="b0"/><quadrangular vertex1="a1" vertex2="a2" vertex3="b2" vertex4="b1"/>
    <quadrangular vertex1="a2" vertex2="a0" vertex3="b0" vertex4="b2"/>
  </tessellated>
  <tessellated name="oblique">
    <triangular vertex1="a0" vertex2="a2" vertex3="a1"/><triangular vertex1="c0" vertex2="c1" vertex3="c2"/>
    <quadrangular vertex1="a0" vertex2="a1" vertex3="c1" vertex4="c0"/><quadrangular vertex1="a1" vertex2="a2" vertex3="c2" vertex4="c1"/>
    <quadrangular vertex1="a2" vertex2="a0" vertex3="c0" vertex4="c2"/>
  </tessellated>
  <tessellated name="broken"><triangular vertex1="a0" vertex2="nowhere" vertex3="a1"/></tessellated>
</solids>)");
    for (const char* nom : {"abs", "rel"}) {
        const CComposant* c = Solide(nom);
        ASSERT_NE(c, nullptr) << nom;
        ASSERT_EQ(c->type, CComposant::SolideCAO);
        const CMaillage& m = *c->formeCAO->maillage;
        ASSERT_EQ(m.faces.size(), 1u);
        // Six quadrangles cut in two give 12 triangles, and the 24 named positions come down to 8
        // vertices. The 12 edges are the cube's own: the diagonals that split the faces are not
        // among them.
        EXPECT_EQ(m.faces[0].size(), 12u) << nom;
        EXPECT_EQ(m.sommets.size(), 8u) << nom;
        EXPECT_EQ(m.normales.size(), 6u) << nom << ": the cube's edges are sharp";
        EXPECT_EQ(m.aretes.size(), 12u);
        EXPECT_TRUE(m.EstValide());
        EXPECT_NEAR(VolumeMaillage(m), 1000, 1e-3) << nom;
    }
    // The relative form gives the same mesh as the absolute one.
    const CMaillage& a = *Solide("abs")->formeCAO->maillage;
    const CMaillage& r = *Solide("rel")->formeCAO->maillage;
    // Compares index by index, so the two forms must also number their vertices in the same order,
    // which follows from their faces being listed alike.
    for (size_t i = 0; i < a.sommets.size(); ++i) {
        EXPECT_FLOAT_EQ(a.sommets[i].x, r.sommets[i].x);
        EXPECT_FLOAT_EQ(a.sommets[i].y, r.sommets[i].y);
        EXPECT_FLOAT_EQ(a.sommets[i].z, r.sommets[i].z);
    }
    // The writer's prism becomes a prism; an oblique one keeps its shape as a mesh.
    const CComposant* w = Solide("wedge");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->type, CComposant::PrismeZ);
    // The height along z goes to dim1, and the base triangle to the prism's corners, beginning
    // with a0.
    EXPECT_EQ(w->dim1, 12);
    ASSERT_EQ(w->coinsPrisme.size(), 3u);
    EXPECT_EQ(w->coinsPrisme[0], CDPoint(0, 0, 0));
    ASSERT_NE(Solide("oblique"), nullptr);
    EXPECT_EQ(Solide("oblique")->type, CComposant::SolideCAO);
    EXPECT_EQ(Solide("broken"), nullptr);
    EXPECT_TRUE(Avertissement(Texte(34590) + "broken"));
}

TEST_F(GdmlVolumesTest, BooleansPlaceTheSecondSolidRotatedThenMovedWhateverTheChildOrder) {
    // S2 cuts a solid that is already cut, Nested removes a cut solid from a plain one, and
    // RotFirst and PosFirst are the same operation with the two child tags swapped. Later refers
    // to a solid that is defined nowhere.
    Lire(kMateriaux + R"(<define><position name="p5" x="5"/></define>
<solids>
  <box name="B1" x="20" y="20" z="20"/><box name="B2" x="4" y="30" z="4"/><box name="B3" x="2" y="2" z="40"/>
  <subtraction name="S1"><first ref="B1"/><second ref="B2"/><positionref ref="p5"/></subtraction>
  <subtraction name="S2"><first ref="S1"/><second ref="B3"/></subtraction>
  <subtraction name="RotFirst"><first ref="B1"/><second ref="B2"/><rotation name="r1" z="90" unit="deg"/><position name="q1" x="5"/></subtraction>
  <subtraction name="PosFirst"><first ref="B1"/><second ref="B2"/><position name="q2" x="5"/><rotation name="r2" z="90" unit="deg"/></subtraction>
  <subtraction name="Nested"><first ref="B1"/><second ref="S1"/></subtraction>
  <union name="U"><first ref="B1"/><second ref="B2"/><position name="q3" y="20"/></union>
  <intersection name="I"><first ref="B1"/><second ref="B2"/></intersection>
  <union name="Later"><first ref="B1"/><second ref="Undefined"/></union>
</solids>)");
    const CComposant* s1 = Solide("S1");
    ASSERT_NE(s1, nullptr);
    // A subtraction is not computed here as a boolean: it becomes an element whose first child is
    // the body and whose other child is a void, which keeps both as simple shapes.
    ASSERT_EQ(s1->type, CComposant::Element);
    ASSERT_EQ(s1->NbEnfants(), 2);
    EXPECT_EQ(s1->indexEnfantPrincipal, 0);
    EXPECT_TRUE(Centre(s1->GetEnfant(1)) == CDPoint(5, 0, 0));
    EXPECT_EQ(s1->GetEnfant(1)->materiau, 0);
    const CComposant* s2 = Solide("S2");
    ASSERT_NE(s2, nullptr);
    // The body B1, then the void of B3, then the older void of B2. The length of 40 in the next
    // check belongs to B3 alone.
    ASSERT_EQ(s2->NbEnfants(), 3);
    EXPECT_EQ(s2->GetEnfant(1)->dim3, 40) << "the new void comes right after the body";
    for (const char* nom : {"RotFirst", "PosFirst"}) {
        const CComposant* s = Solide(nom);
        ASSERT_NE(s, nullptr);
        const CComposant* v = s->GetEnfant(1);
        CMatrice m;
        for (const auto& t : v->transformations) m.Composer(*t);
        EXPECT_TRUE(m.Transformer(0, 0, 0) == CDPoint(5, 0, 0)) << nom;
        // The 30 mm side along y is turned onto x.
        const CDPoint bout = m.Transformer(0, 15, 0);
        // The point is the middle of the end face of B2, 15 mm from its centre. Turned by 90
        // degrees it lies at x = 20 or x = -10, and the absolute value accepts both, since the box
        // is symmetrical.
        EXPECT_NEAR(std::fabs(bout.x - 5), 15, 1e-9) << nom;
    }
    const CComposant* n = Solide("Nested");
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->NbEnfants(), 2);
    // The second solid S1 has a void of its own, and a void child must be a single solid rather
    // than a group, so it is first made into one shape.
    EXPECT_EQ(n->GetEnfant(1)->type, CComposant::SolideCAO)
        << "a cut element is one CAD solid first";
    EXPECT_FALSE(n->GetEnfant(1)->EstGroupe());
    const CComposant* u = Solide("U");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->type, CComposant::SolideCAO);
    // B1 reaches y = 10 and B2, centred on y = 20, goes from 5 to 35. The 25 mm that stick out add
    // 4 x 4 x 25 = 400 to the 8000 of B1.
    EXPECT_NEAR(Mesurer(u->forme).volume, 8000 + 4 * 4 * 25, 1e-6 * 8000);
    ASSERT_NE(Solide("I"), nullptr);
    // B2 is 30 mm long but B1 keeps just the 20 mm from y = -10 to 10: 4 x 4 x 20 = 320.
    EXPECT_NEAR(Mesurer(Solide("I")->forme).volume, 4 * 4 * 20, 1e-6 * 320);
    EXPECT_EQ(Solide("Later"), nullptr);
    EXPECT_TRUE(Avertissement(Texte(34588) + "Later"));
}

TEST_F(GdmlVolumesTest, AFileInTheStyleOfOtherToolsIsPlacedThroughItsHierarchy) {
    lecteur.Lire(std::string(VOSTREL_SOURCE_DIR) + "/exchange/tests/data/gdml/satellite.gdml");
    ASSERT_NE(lecteur.m_region, nullptr);
    EXPECT_EQ(lecteur.m_region->nom, "World");
    // One shape that can't be built gives three warnings in a row: the solid itself, the volume
    // that uses it, then the placement of that volume. The rest of the file is read as usual.
    EXPECT_TRUE(Avertissement(Texte(34586) + "Rail (xtru)"));
    EXPECT_TRUE(Avertissement(Texte(34587) + "RailVol" +
                              Format(Texte(TXT_GDML_SOLIDE_INCONNU).c_str(), "Rail")));
    EXPECT_TRUE(Avertissement(Texte(34588) + "RailVol"));
    ASSERT_EQ(lecteur.m_region->NbEnfants(), 4) << lecteur.Resume();
    EXPECT_EQ(Element("World"), nullptr);
    // The bus, tilted, is cut where its tank stands; the tank is placed there itself.
    CComposant* bus = Element("Bus");
    ASSERT_NE(bus, nullptr);
    ASSERT_EQ(bus->NbEnfants(), 2);
    EXPECT_TRUE(Centre(bus->GetEnfant(0)) == CDPoint(0, 0, 100));
    // The tank is offset along x, the axis about which the bus is tilted, so the tilt leaves its
    // centre in place. That is why the direction of its axis is checked separately below.
    EXPECT_TRUE(Centre(bus->GetEnfant(1)) == CDPoint(50, 0, 100));
    EXPECT_EQ(bus->GetEnfant(1)->type, CComposant::CylindreZ);
    CComposant* reservoir = Element("Tank");
    ASSERT_NE(reservoir, nullptr);
    EXPECT_TRUE(Centre(reservoir->GetEnfant(0)) == CDPoint(50, 0, 100));
    // The tank's axis turns with the bus: Rx(-30 degrees).
    CMatrice m;
    for (const auto& t : reservoir->GetEnfant(0)->transformations) m.Composer(*t);
    // A point one unit along the tank's axis: its y is sin 30 = 0.5, and its z, once the height of
    // 100 is taken off, is cos 30 = 0.866.
    const CDPoint haut = m.Transformer(0, 0, 1);
    EXPECT_NEAR(haut.y, std::sin(30 * CLHEP::pi / 180), 1e-9);
    EXPECT_NEAR(haut.z - 100, std::cos(30 * CLHEP::pi / 180), 1e-9);
    // The slot of the panel: turned and moved in the plate, then with the plate.
    CComposant* panneau = Element("Panel");
    ASSERT_NE(panneau, nullptr);
    ASSERT_EQ(panneau->NbEnfants(), 2);
    EXPECT_TRUE(Centre(panneau->GetEnfant(0)) == CDPoint(1000, 0, 0));
    EXPECT_TRUE(Centre(panneau->GetEnfant(1)) == CDPoint(1000, 0, 100));
    EXPECT_EQ(panneau->GetEnfant(1)->materiau, 0);
    CComposant* sonde = Element("Probe");
    ASSERT_NE(sonde, nullptr);
    ASSERT_EQ(sonde->GetEnfant(0)->type, CComposant::SolideCAO);
    EXPECT_NEAR(VolumeMaillage(*sonde->GetEnfant(0)->formeCAO->maillage), 8000.0 / 6, 1e-2);
    // Materials by composite, by fraction and in kg/m3.
    int32_t n;
    // The reader gives the material's number, not its place in the list, so RechercherNumero is
    // needed to turn one into the other before GetMateriau.
    ASSERT_TRUE(lecteur.GetMateriau("Al6061", n));
    EXPECT_NEAR(liste.GetMateriau(liste.RechercherNumero(n))->densite, 2.7, 1e-12);
    ASSERT_TRUE(lecteur.GetMateriau("G4_AIR", n));
    EXPECT_NEAR(liste.GetMateriau(liste.RechercherNumero(n))->densite, 1.20479e-3, 1e-12)
        << "mg/cm3, as other tools write the air";
}

TEST_F(GdmlVolumesTest, AFinelyTessellatedSphereGetsSmoothNormals) {
    // The sphere is cut into 100 bands and 102 sectors, which gives 2 x 99 x 102 = 20196
    // triangles, just above the minimum checked below.
    const int nt = 100, np = 102;
    std::string defs = "<define><position name=\"pn\" z=\"50\"/><position name=\"ps\" z=\"-50\"/>";
    // Each pole is one point whatever the sector, and the remainder closes the turn: sector 102 is
    // sector 0 again. The names must match those written in the loop below.
    const auto nom = [&](int i, int j) {
        if (i == 0) return std::string("pn");
        if (i == nt) return std::string("ps");
        return Format("v%d_%d", i, j % np);
    };
    for (int i = 1; i < nt; ++i)
        for (int j = 0; j < np; ++j) {
            const double th = CLHEP::pi * i / nt, ph = 2 * CLHEP::pi * j / np;
            defs += Format("<position name=\"v%d_%d\" x=\"%.12g\" y=\"%.12g\" z=\"%.12g\"/>", i, j,
                           50 * std::sin(th) * std::cos(ph), 50 * std::sin(th) * std::sin(ph),
                           50 * std::cos(th));
        }
    std::string s = "<solids><tessellated name=\"ball\">";
    int facettes = 0;
    for (int i = 0; i < nt; ++i)
        for (int j = 0; j < np; ++j) {
            // The two conditions leave out the flat triangles at the poles: in the first band both
            // upper corners are the north pole, and in the last band both lower ones are the south
            // pole. The comma keeps the count inside the condition, so a skipped triangle isn't
            // counted.
            if (i > 0)
                s += "<triangular vertex1=\"" + nom(i, j) + "\" vertex2=\"" + nom(i + 1, j) +
                     "\" vertex3=\"" + nom(i, j + 1) + "\"/>",
                    ++facettes;
            if (i < nt - 1)
                s += "<triangular vertex1=\"" + nom(i, j + 1) + "\" vertex2=\"" + nom(i + 1, j) +
                     "\" vertex3=\"" + nom(i + 1, j + 1) + "\"/>",
                    ++facettes;
        }
    Lire(defs + "</define>" + s + "</tessellated></solids>");
    ASSERT_GE(facettes, 20000);
    const CComposant* c = Solide("ball");
    ASSERT_NE(c, nullptr);
    const CMaillage& m = *c->formeCAO->maillage;
    // 99 rings of 102 points and the two poles: 10100 vertices. As many normals as vertices means
    // that each is shared by the facets around its point, unlike the cube, which has one per face.
    EXPECT_EQ(m.sommets.size(), static_cast<size_t>((nt - 1) * np + 2));
    EXPECT_EQ(m.normales.size(), m.sommets.size()) << "one smooth normal per vertex";
    // The inscribed polyhedron is a little smaller than the sphere.
    const double boule = 4.0 / 3.0 * CLHEP::pi * 125000;
    // The vertices lie on the sphere, so the flat facets stay inside it: the volume must be below
    // 523599 mm3, but by less than 0.2 per cent.
    EXPECT_LT(VolumeMaillage(m), boule);
    EXPECT_GT(VolumeMaillage(m), boule * (1 - 2e-3));
}

// --- Round trip through the writer --------------------------------------------------------------

struct Modele {
    // Owns the whole tree; the pointers in elements lead into it and are valid as long as it
    // lives.
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "Sat");
    CListeMateriaux liste;
    std::vector<CComposant*> elements;
};

std::unique_ptr<Modele> ModeleExporte() {
    auto m = std::make_unique<Modele>();
    m->liste.tableElements = &TableElementsTest();
    // The number is what the components refer to. Void has number 0, no density and no elements;
    // the mass fractions of KAPTON add up to 1.
    const auto materiau = [&](const std::string& nom, int numero, double densite,
                              std::vector<int> z, std::vector<double> w) {
        CMateriau x;
        x.nom = nom;
        x.numero = numero;
        x.densite = densite;
        x.listeZ = z;
        x.fractionsMassiques = w;
        m->liste.Ajouter(x);
    };
    materiau("Void", 0, 0, {}, {});
    materiau("ALUMINIUM", 1, 2.7, {13}, {1});
    materiau("KAPTON", 2, 1.42, {1, 6, 7, 8}, {0.026362, 0.691133, 0.07327, 0.209235});
    CComposant& r = *AjouterEnfant(*m->racine, CComposant::Region, "Bus");
    // The region itself is moved and turned about a slanted axis, so the placements come back
    // right only if the writer includes those of the parent.
    r.InsererTransformation(0, Translation(10, -5, 3));
    r.InsererTransformation(1, Rotation(1, 1, 0, 30));
    int i = 0;
    // Returns the solid, whose shape the caller then defines, while the placement goes on the
    // element around it. Materials alternate, and the elements stand 60 mm apart along x. For i =
    // 5 that means KAPTON at x = 300, y = 20, turned by 25 degrees, as 5 % 4 is 1.
    const auto ajouter = [&](int32_t kind, const std::string& nom) {
        CComposant* c = ElementAvec(r, kind, nom);
        c->materiau = 1 + i % 2;
        c->densite = c->materiau == 1 ? 2.7 : 1.42;
        c->parent->InsererTransformation(0, Translation(60.0 * i, 10.0 * (i % 3), 0));
        if (i % 4 == 1) c->parent->InsererTransformation(1, Rotation(0, 0, 1, 25));
        m->elements.push_back(c->parent);
        ++i;
        return c;
    };
    ajouter(CComposant::Boite, "Box")->DefinirBoite(10, 20, 30, 0, 1);
    ajouter(CComposant::Boite, "HollowBox")->DefinirBoite(10, 20, 30, 2, 1);
    // Runs over the three axes by adding 0, 1 or 2 to the X type, so the X, Y and Z types of each
    // shape must have consecutive values. The Y cylinder and the Z portion are hollow, the others
    // full.
    for (int a = 0; a < 3; ++a) {
        const std::string x(1, static_cast<char>('X' + a));
        ajouter(CComposant::CylindreX + a, "Cyl" + x)
            ->DefinirCylindre(30, 5, a == 1 ? 1 : 0, CComposant::CylindreX + a, 1);
        ajouter(CComposant::ConeX + a, "Cone" + x)
            ->DefinirCone(20, 6, 3, 0, CComposant::ConeX + a, 1);
        ajouter(CComposant::PortionCylindreX + a, "Portion" + x)
            ->DefinirPortionCylindre(20, 8, 30, 200, a == 2 ? 2 : 0,
                                     CComposant::PortionCylindreX + a, 1);
    }
    ajouter(CComposant::Sphere, "Ball")->DefinirSphere(7, 0, 1);
    ajouter(CComposant::Sphere, "Shell")->DefinirSphere(7, 2, 1);
    ajouter(CComposant::PrismeZ, "PrismZ")
        ->DefinirTriangle(12, CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 8, 0), 0,
                          CComposant::PrismeZ, 1);
    // An element with a void and a further solid.
    CComposant* corps = ajouter(CComposant::Boite, "Tank");
    corps->DefinirBoite(20, 20, 20, 0, 1);
    CComposant* vide = AjouterEnfant(*corps->parent, CComposant::Boite, "Hole");
    // Longer than the tank (30 against 20), so the hole goes right through, and off centre by 3 so
    // that a lost offset shows in the comparison.
    vide->DefinirBoite(8, 8, 30, 0, 1);
    vide->materiau = 0;
    vide->InsererTransformation(0, Translation(3, 0, 0));
    // A CAD solid.
    CComposant* e = AjouterEnfant(r, CComposant::Element, "Block");
    // Built from a shape and not through the lambda, so its material, density, placement and entry
    // in the list of elements are set by hand here.
    auto bloc = std::make_unique<CComposant>(BRepPrimAPI_MakeBox(10, 20, 40).Shape());
    bloc->nom = "BlockSolid";
    bloc->materiau = 2;
    bloc->densite = 1.42;
    e->InsererEnfant(0, bloc);
    e->InsererTransformation(0, Translation(-100, 0, 0));
    e->InsererTransformation(1, Rotation(0, 1, 0, 60));
    m->elements.push_back(e);
    m->racine->MettreAJourMatrices();
    return m;
}

TEST_F(GdmlVolumesTest, AnExportedModelComesBackWithItsElementsMaterialsAndPlacements) {
    const std::unique_ptr<Modele> m = ModeleExporte();
    // Measured once on the original, before any export, and used for the three options. The
    // minimum volume catches an element with an empty shape, which would make the relative
    // comparison below meaningless.
    std::vector<Mesures> attendues;
    for (CComposant* e : m->elements) {
        attendues.push_back(Mesurer(e->ConstruireFormePlacee()));
        ASSERT_GT(attendues.back().volume, 1.0) << e->nom;
    }
    // Option 0 writes with both settings off, 1 turns on the materials setting and 2 the
    // tessellation. Each writes in a folder of its own, and any message from the writer fails the
    // test.
    for (int option = 0; option < 3; ++option) {
        CGdmlExport w;
        w.m_optionMateriaux = option == 1;
        w.m_optionTessellation = option == 2;
        w.m_message = [](const std::string& t) { ADD_FAILURE() << t; };
        const std::string sortie = dossier + Format("option%d/", option);
        CreerDossiers(sortie);
        ASSERT_TRUE(w.SetFichierSortie(m->racine.get(), &m->liste, 0, sortie + "sat.ray"));
        ASSERT_TRUE(w.Ecrire());
        // A new list for each import, so that the materials found can come from the file and not
        // from the model or an earlier option.
        CListeMateriaux lue;
        lue.tableElements = &TableElementsTest();
        ResultatImportGdml r = CGdmlImport::Importer(w.m_cheminFichier, lue, &TableElementsTest());
        ASSERT_TRUE(r.reussi) << r.erreur;
        ASSERT_NE(r.region, nullptr) << r.resume;
        auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Lu");
        CComposant* region = racine->InsererEnfant(0, r.region);
        racine->MettreAJourMatrices();
        ASSERT_EQ(region->NbEnfants(), static_cast<int>(m->elements.size()))
            << "option " << option << "\n"
            << r.resume;
        for (size_t k = 0; k < m->elements.size(); ++k) {
            const CComposant* original = m->elements[k];
            CComposant* lu = nullptr;
            for (int j = 0; j < region->NbEnfants(); ++j)
                if (region->GetEnfant(j)->nom == original->nom) lu = region->GetEnfant(j);
            ASSERT_NE(lu, nullptr) << original->nom << " (option " << option << ")";
            const Mesures a = attendues[k], b = Mesurer(lu->ConstruireFormePlacee());
            EXPECT_NEAR(b.volume, a.volume, 1e-4 * a.volume)
                << original->nom << " option " << option;
            // The margin grows with the distance from the origin but stays at 0.05 mm at least.
            // With coordinates that add up to 400 the scale is 0.04, so 0.05 applies; with 1000 it
            // is 0.1.
            const double echelle = 1e-4 * std::max(1.0, std::fabs(a.max[0]) + std::fabs(a.max[1]) +
                                                            std::fabs(a.max[2]));
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(b.min[c], a.min[c], std::max(echelle, 0.05))
                    << original->nom << " option " << option;
                EXPECT_NEAR(b.max[c], a.max[c], std::max(echelle, 0.05))
                    << original->nom << " option " << option;
            }
            const CComposant* corpsOriginal = original->GetEnfant(0);
            // The original body is the first child by construction, but the reader says where it
            // put its own; a negative index means none is marked, and the first child is then
            // taken.
            const CComposant* corpsLu =
                lu->GetEnfant(lu->indexEnfantPrincipal >= 0 ? lu->indexEnfantPrincipal : 0);
            ASSERT_NE(corpsLu, nullptr);
            // Each number is looked up in the list it belongs to. The two lists may number their
            // materials differently, so the comparison is on name, density and elements.
            const CMateriau* mo =
                m->liste.GetMateriau(m->liste.RechercherNumero(corpsOriginal->materiau));
            const CMateriau* ml =
                r.materiaux->GetMateriau(r.materiaux->RechercherNumero(corpsLu->materiau));
            ASSERT_NE(ml, nullptr) << original->nom;
            EXPECT_EQ(TexteComparerSansCasse(ml->nom, mo->nom), 0) << original->nom;
            EXPECT_NEAR(ml->densite, mo->densite, 1e-9);
            EXPECT_EQ(ml->listeZ, mo->listeZ);
        }
    }
}

}  // namespace

// A mother whose daughter is a mesh, and a subtraction from a union: each element's mass is the
// file's (box volumes by hand, densities from the file's materials).
TEST_F(GdmlVolumesTest, AMotherOfAMeshAndACutUnionKeepTheFilesMass) {
    // AA joins two 10 mm cubes side by side into 2000 mm3, and Hole lies entirely inside. Mesh has
    // its corner at its origin, so in Filled the offset of -5 on each axis makes it cover the box
    // A exactly, with nothing of the mother left.
    Lire(kMateriaux + Cube("Mesh", false) + R"(<solids>
  <box name="WorldBox" x="1000" y="1000" z="1000"/>
  <box name="MotherBox" x="100" y="100" z="100"/>
  <box name="A" x="10" y="10" z="10"/><box name="Hole" x="4" y="4" z="4"/>
  <union name="AA"><first ref="A"/><second ref="A"/><position name="pa" x="10"/></union>
  <subtraction name="Cut"><first ref="AA"/><second ref="Hole"/></subtraction>
</solids>
<structure>
  <volume name="Inner"><materialref ref="Silicon"/><solidref ref="Mesh"/></volume>
  <volume name="Mother"><materialref ref="Aluminium"/><solidref ref="MotherBox"/>
    <physvol><volumeref ref="Inner"/><position name="pi" x="20" y="-5" z="-5"/></physvol>
  </volume>
  <volume name="Holed"><materialref ref="Aluminium"/><solidref ref="Cut"/></volume>
  <volume name="Filled"><materialref ref="Aluminium"/><solidref ref="A"/>
    <physvol><volumeref ref="Inner"/><position name="pf" x="-5" y="-5" z="-5"/></physvol>
  </volume>
  <volume name="World"><materialref ref="Air"/><solidref ref="WorldBox"/>
    <physvol><volumeref ref="Mother"/></physvol>
    <physvol><volumeref ref="Holed"/><position name="ph" x="300"/></physvol>
    <physvol><volumeref ref="Filled"/><position name="pl" y="300"/></physvol>
  </volume>
</structure>
<setup name="Default" version="1.0"><world ref="World"/></setup>)");
    ASSERT_NE(lecteur.m_region, nullptr);
    struct Cas {
        const char* nom;
        double volume;   // mm3
        double densite;  // g/cm3
    };
    // Mother is 1000000 less the 1000 of the cube inside it, and Holed is 2000 less 4 x 4 x 4 =
    // 64. Inner is placed twice; the search by name takes the first.
    const Cas cas[] = {
        {"Mother", 100.0 * 100 * 100 - 1000, 2.7},
        {"Inner", 1000, 2.33},
        {"Holed", 2 * 1000 - 64, 2.7},
    };
    const std::string resume = lecteur.Resume();
    CInformation info;
    for (const Cas& c : cas) {
        CComposant* e = Element(c.nom);
        ASSERT_NE(e, nullptr) << c.nom;
        // From mm3 to cm3, times g/cm3, then from g to kg: Mother is 999 cm3 x 2.7 = 2697.3 g, or
        // 2.6973 kg.
        const double attendue = c.volume * 1e-3 * c.densite * 1e-3;
        EXPECT_NEAR(info.Masse(e), attendue, 1e-6 * attendue) << c.nom << "\n" << resume;
        // A warning line ending with one of these names would mean that the reader gave up
        // something on that volume, even if its mass came out right.
        EXPECT_EQ(resume.find(": " + std::string(c.nom) + "\n"), std::string::npos) << resume;
    }
    // A mother that its daughter fills leaves nothing to cut: the summary names it.
    EXPECT_TRUE(Avertissement(Texte(TXT_GDML_VOLUME_NON_COUPE) + "Filled")) << resume;
    EXPECT_NE(resume.find("Filled"), std::string::npos);
}
