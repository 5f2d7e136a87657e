// The GDML reader, headless: units against CLHEP's system of units, defines, positions and
// rotations (matrices against CLHEP's HepRotation), elements and materials against the element
// table's molar masses, files of the GDML writer read back, includes kept inside the chosen
// folder, and damaged files read without a crash.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <random>
#include <string>

#include <CLHEP/Units/SystemOfUnits.h>
#include <CLHEP/Vector/Rotation.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "exchange/TextesExchange.h"
#include "exchange/gdml/CGdmlExport.h"
#include "exchange/gdml/CGdmlImport.h"
#include "exchange/tests/OutilsExchange.h"
#include "foundation/CMatrice.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CTableElements.h"
#include "platform/Texte.h"

namespace {

// The XML declaration comes first because nothing may stand before it. The entity test uses it on
// its own, since there a DOCTYPE has to come between it and the root element.
const std::string kEntete = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Puts a fragment under the root element the reader expects. The body starts on the third line of
// the file, after the declaration and the opening tag.
std::string Gdml(const std::string& corps) { return kEntete + "<gdml>\n" + corps + "\n</gdml>\n"; }

// Fixture with one reader filling one list. gtest builds a new fixture for each TEST_F, so names,
// warnings and counters start empty in each test. Within a test they add up over successive reads,
// which is why tests needing a fresh count create their own CGdmlImport.
class GdmlImportTest : public ExchangeTest {
protected:
    // The reader gets the list and the element table by pointer, and both must be set before the
    // first read. The list needs the table too. A reader created inside a test has to repeat these
    // assignments.
    void SetUp() override {
        ExchangeTest::SetUp();
        liste.tableElements = &TableElementsTest();
        lecteur.m_materiaux = &liste;
        lecteur.m_tableElements = &TableElementsTest();
    }
    // The name may hold subfolders, as in "modele/sub/deep.gdml", so the parent folder is created
    // before the file. The fixture's folder is joined without a separator and must therefore end
    // with one. A failed write is recorded without stopping the test, and the path is returned in
    // any case.
    std::string Ecrire(const std::string& nom, const std::string& texte) {
        const std::string chemin = dossier + nom;
        CreerDossiers(DossierDe(chemin));
        EXPECT_TRUE(EcrireFichierAtomique(chemin, texte));
        return chemin;
    }
    // Reads the text as a file of the test folder.
    void LireTexte(const std::string& texte, const std::string& nom = "f.gdml") {
        lecteur.Lire(Ecrire(nom, texte));
    }
    // Goes from the name in the file to the material in two steps: the reader gives the number it
    // assigned to the name, then the list turns that number into an index. Null means the reader
    // did not keep the name, which is how the tests see a refused material.
    const CMateriau* Materiau(const std::string& nom) {
        int32_t numero = -1;
        if (!lecteur.GetMateriau(nom, numero)) return nullptr;
        return liste.GetMateriau(liste.RechercherNumero(numero));
    }
    // The two vectors run in parallel, one fraction per atomic number. An absent element gives 0,
    // so a lost element shows up as a wrong fraction. The material must not be null, hence the
    // ASSERT_NE before each use.
    double Fraction(const CMateriau* m, int z) {
        for (size_t i = 0; i < m->listeZ.size(); ++i)
            if (m->listeZ[i] == z) return m->fractionsMassiques[i];
        return 0;
    }
    // Asking rfind for position 0 accepts a match only at the start of the line, so this is a
    // prefix test. Warnings are a fixed text followed by a name, and a caller may give the text
    // alone or with the name.
    bool Avertissement(const std::string& debut) {
        for (const std::string& l : lecteur.m_avertissements)
            if (l.rfind(debut, 0) == 0) return true;
        return false;
    }
    CListeMateriaux liste;
    CGdmlImport lecteur;
};

// --- Units ---------------------------------------------------------------------------------------

TEST(GdmlUnites, EveryUnitTextConvertsAsClhepSays) {
    using namespace CLHEP;
    struct Cas {
        const char* texte;
        double interne;  // the unit in millimetres, radians or g/cm3
        bool longueur;
    };
    // The texts mix cases and spellings because the lookup must ignore case and accept each form.
    // CLHEP's own base for densities is not g/cm3, so those rows are divided by it: KG/M3 gives
    // 0.001 and kg/mm3 gives 1e6.
    const Cas cas[] = {
        {"U03BCM", um, true},
        {"km", km, true},
        {"HM", 100 * m, true},
        {"dam", 10 * m, true},
        {"m", m, true},
        {"DM", 10 * cm, true},
        {"cm", cm, true},
        {"mm", mm, true},
        {"nm", nm, true},
        {"deg", deg, false},
        {"DEGRE", deg, false},
        {"Degree", deg, false},
        {"degres", deg, false},
        {"DEGREES", deg, false},
        {"d", deg, false},
        {"rad", rad, false},
        {"radian", rad, false},
        {"RADIANS", rad, false},
        {"r", rad, false},
        {"g/cm3", 1.0, false},
        {"KG/M3", (kg / m3) / (g / cm3), false},
        {"kg/mm3", (kg / mm3) / (g / cm3), false},
        {"mg/cm3", (mg / cm3) / (g / cm3), false},
    };
    for (const Cas& c : cas) {
        // The two factors differ in direction for lengths. FacteurUnite counts units per
        // millimetre, 0.1 for cm, so its inverse is compared, while FacteurInterne gives the
        // millimetres in one unit, 10 for cm. For angles the first gives degrees and the second
        // radians; for densities both give g/cm3.
        const double f = CGdmlImport::FacteurUnite(c.texte);
        const double interne = CGdmlImport::FacteurInterne(c.texte);
        const std::string t = TexteMajuscules(c.texte);
        if (c.longueur) {
            EXPECT_NEAR(1.0 / f, c.interne / mm, 1e-15 * c.interne / mm) << c.texte;
            EXPECT_NEAR(interne, c.interne / mm, 1e-15 * c.interne / mm) << c.texte;
        } else if (t.find('/') == std::string::npos) {
            // Degrees per unit, with the single-precision radian of the files.
            EXPECT_NEAR(f, c.interne / deg, 2e-8 * c.interne / deg) << c.texte;
            EXPECT_NEAR(interne, c.interne / rad, 1e-15) << c.texte;
        } else {
            EXPECT_NEAR(f, c.interne, 1e-15 * c.interne) << c.texte;
            EXPECT_NEAR(interne, c.interne, 1e-15 * c.interne) << c.texte;
        }
    }
    // A text the table does not know, or an empty one, gives the factor 1, so the value passes
    // unscaled and no error is raised here.
    EXPECT_EQ(CGdmlImport::FacteurUnite("um"), 1.0);
    EXPECT_EQ(CGdmlImport::FacteurUnite(""), 1.0);
    EXPECT_EQ(CGdmlImport::FacteurUnite("parsec"), 1.0);
}

// --- Defines -------------------------------------------------------------------------------------

TEST_F(GdmlImportTest, DefinesAreStoredInMillimetresRadiansAndGramsPerCubicCentimetre) {
    // Order matters in this block: a define can use only what was read before it. The name deux is
    // defined twice on purpose, because the define list and the expression evaluator then keep
    // different values for it.
    LireTexte(Gdml(R"(<define>
  <constant name="HALFPI" value="pi/2."/>
  <constant name="PI" value="1.*pi"/>
  <constant name="TWOPI" value="2.*pi"/>
  <quantity name="longueur" value="1.5" unit="m"/>
  <quantity name="angleRad" value="1" unit="rad"/>
  <quantity name="angleDeg" value="90" unit="deg"/>
  <quantity name="densite" value="1000" unit="kg/m3"/>
  <variable name="grand" value="1e3"/>
  <constant name="deux" value="2"/>
  <constant name="deux" value="3"/>
  <expression name="expr">deux*10</expression>
  <position name="p1" x="TWOPI" y="TWOPI/2" z="2*PI"/>
  <position name="p2" x="deux" y="deux*1" z="longueur/1000" unit="cm"/>
  <position name="p3" x="1e3" y=".5" z="angleDeg"/>
</define>)"));
    double v = 0;
    // Names are looked up in upper case whatever their case in the file. DEUX is 2, the first
    // define, yet EXPR is 30 because the evaluator holds the last one, 3, times 10. The two pi
    // constants are expected at their single-precision rounding, 6.28318548 where the double is
    // 6.28318531.
    const struct {
        const char* nom;
        double valeur;
    } attendus[] = {
        {"LONGUEUR", 1500},
        {"ANGLERAD", 1},
        {"ANGLEDEG", CLHEP::halfpi},
        {"DENSITE", 1},
        {"GRAND", 1000},
        {"DEUX", 2},
        {"EXPR", 30},
        {"TWOPI", 6.2831854820251465},
        {"HALFPI", 1.5707963705062866},
    };
    for (const auto& a : attendus) {
        ASSERT_TRUE(lecteur.GetDefinition(a.nom, v)) << a.nom;
        EXPECT_NEAR(v, a.valeur, 1e-15 * std::fabs(a.valeur)) << a.nom;
    }
    // A coordinate that is just a name is taken from the define list, while one with an operator
    // goes through the evaluator. That is why x and y of p1, both built on TWOPI, do not have the
    // same precision.
    CDPoint p;
    ASSERT_TRUE(lecteur.GetPosition("p1", p));
    EXPECT_EQ(p.x, 6.2831854820251465);    // the define list
    EXPECT_DOUBLE_EQ(p.y, CLHEP::pi);      // the evaluator's 2 pi, halved
    EXPECT_DOUBLE_EQ(p.z, 2 * CLHEP::pi);  // the evaluator's variable PI
    ASSERT_TRUE(lecteur.GetPosition("p2", p));
    EXPECT_EQ(p.x, 20);  // first define of the name, in cm
    EXPECT_EQ(p.y, 30);  // the evaluator's last value
    // The evaluator holds longueur already converted, as 1500 for 1.5 m. Divided by 1000 it is
    // 1.5, which the position's own unit, cm, turns into 15 mm.
    EXPECT_DOUBLE_EQ(p.z, 15);
    ASSERT_TRUE(lecteur.GetPosition("p3", p));
    EXPECT_EQ(p.x, 1000);
    EXPECT_EQ(p.y, 0.5);
    EXPECT_DOUBLE_EQ(p.z, CLHEP::halfpi);
}

TEST_F(GdmlImportTest, DefinesWithoutNameOrTooLongAreRefusedWithTheirWarning) {
    // Far longer than the reader accepts for a value. It is used once in a constant and once in a
    // position, so that both paths are shown to refuse it instead of cutting it short.
    const std::string longue(1100, '1');
    LireTexte(Gdml("<define><constant value=\"1\"/><constant name=\"long\" value=\"" + longue +
                   "\"/><expression name=\"vide\"/><position name=\"p\" x=\"" + longue +
                   "\"/><constant name=\"ok\" value=\"4\"/></define>"));
    int refus = 0;
    // Adds 1 for each warning that starts with the refusal text. Four are expected: the constant
    // without a name, the long constant, the empty expression and the position with the long x.
    for (const std::string& l : lecteur.m_avertissements) refus += l.rfind(Texte(34581), 0) == 0;
    EXPECT_EQ(refus, 4);
    CDPoint p;
    EXPECT_FALSE(lecteur.GetPosition("p", p));
    double v;
    EXPECT_FALSE(lecteur.GetDefinition("LONG", v));
    EXPECT_TRUE(lecteur.GetDefinition("OK", v));
    // Refused tags still count as handled, so the five children of the define block are all
    // counted while only "ok" counts as a success.
    EXPECT_EQ(lecteur.m_nbBalisesTraitees, 5);
    EXPECT_EQ(lecteur.m_nbReussis, 1);
}

TEST_F(GdmlImportTest, AnEvaluatorErrorEndsTheReadNamingTheExpression) {
    const std::string chemin =
        Ecrire("bad.gdml", Gdml(R"(<materials><element name="H" formula="H" Z="1"/>
<material name="Gas"><D value="0.001"/><fraction n="1" ref="H"/></material></materials>
<define><position name="p" x="10*mm"/></define>
<materials><material name="Later"><D value="1"/><fraction n="1" ref="H"/></material></materials>)"));
    // Gas is complete before the bad position is met, so an import that added materials as it went
    // would leave the list longer. The size taken here shows that a failed import leaves the
    // caller's list as it was.
    const int avant = liste.GetTaille();
    const ResultatImportGdml r = CGdmlImport::Importer(chemin, liste, &TableElementsTest());
    EXPECT_FALSE(r.reussi);
    // The message has two lines, the evaluator's complaint and then the whole expression, so the
    // user can find it in the file. Unit names such as mm are not variables of the evaluator.
    EXPECT_EQ(r.erreur, "Syntax Error: 'mm'\n10*mm");
    EXPECT_EQ(r.materiaux, nullptr);
    EXPECT_EQ(r.region, nullptr);
    EXPECT_EQ(liste.GetTaille(), avant);
}

// --- Positions and rotations ---------------------------------------------------------------------

CMatrice Matrice(const std::vector<CTransformation>& r) {
    // Composes the steps in list order. The order counts, as rotations about different axes do not
    // commute, and the starting matrix must be the identity for the result to be the rotation
    // alone.
    CMatrice m;
    for (const CTransformation& t : r) m.Composer(t);
    return m;
}

// Largest absolute difference over the nine terms, row by row. For rotation matrices, whose terms
// lie between -1 and 1, it serves as one error figure to hold against a tolerance.
double Ecart(const CMatrice& m, const CLHEP::HepRotation& h) {
    const double c[3][3] = {
        {h.xx(), h.xy(), h.xz()}, {h.yx(), h.yy(), h.yz()}, {h.zx(), h.zy(), h.zz()}};
    double e = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e = std::max(e, std::fabs(m(i, j) - c[i][j]));
    return e;
}

TEST_F(GdmlImportTest, RotationMatricesEqualClhepsInverseOfRotateXYZ) {
    // The seed is fixed so that a failing triple comes back on the next run. The chosen triples
    // add what random angles would hardly hit: no rotation, a quarter turn, and angles at or
    // within 0.1 degree of 0 and 180.
    std::mt19937 alea(20261215);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    std::vector<std::array<double, 3>> angles = {{0.1, 0, 0},        {0, 179.9, 0}, {0, 0, 180},
                                                 {180, 0.1, 179.9},  {90, 0, 0},    {0, 0, 0},
                                                 {-0.1, 180, -179.9}};
    for (int i = 0; i < 60; ++i) angles.push_back({angle(alea), angle(alea), angle(alea)});
    std::string texte = "<define>\n";
    for (size_t i = 0; i < angles.size(); ++i) {
        const auto& a = angles[i];
        // Each triple is written twice, as d in degrees and as r in radians with no unit
        // attribute, radians being the default. The format %.17g brings a double back exactly, so
        // the text adds no error to the comparison.
        texte +=
            Format("<rotation name=\"d%zu\" x=\"%.17g\" y=\"%.17g\" z=\"%.17g\" unit=\"deg\"/>\n",
                   i, a[0], a[1], a[2]);
        texte += Format("<rotation name=\"r%zu\" x=\"%.17g\" y=\"%.17g\" z=\"%.17g\"/>\n", i,
                        a[0] * CLHEP::deg, a[1] * CLHEP::deg, a[2] * CLHEP::deg);
    }
    LireTexte(Gdml(texte + "</define>"));
    EXPECT_TRUE(lecteur.m_avertissements.empty());
    for (size_t i = 0; i < angles.size(); ++i) {
        const auto& a = angles[i];
        // HepRotation applies each turn about the fixed axes after the previous ones, X first and
        // Z last. The reader's matrix is the inverse of that product: x = 90 alone gives a turn of
        // -90 degrees about X.
        const CLHEP::HepRotation h = CLHEP::HepRotation()
                                         .rotateX(a[0] * CLHEP::deg)
                                         .rotateY(a[1] * CLHEP::deg)
                                         .rotateZ(a[2] * CLHEP::deg)
                                         .inverse();
        std::vector<CTransformation> r;
        ASSERT_TRUE(lecteur.GetRotation(Format("d%zu", i), r));
        EXPECT_LT(Ecart(Matrice(r), h), 1e-12) << a[0] << " " << a[1] << " " << a[2];
        // Radians are read with the files' single-precision 180/pi (1.2e-8 relative): the error
        // grows with the angles, 5e-8 up to about 4 rad in all.
        ASSERT_TRUE(lecteur.GetRotation(Format("r%zu", i), r));
        // The tolerance follows the total angle. The triple 180, 0.1, 179.9 makes 360 degrees, or
        // 6.28 rad, and allows about 7.5e-8; below about 4.2 rad the floor of 5e-8 applies.
        const double somme = (std::fabs(a[0]) + std::fabs(a[1]) + std::fabs(a[2])) * CLHEP::deg;
        EXPECT_LT(Ecart(Matrice(r), h), std::max(5e-8, 1.2e-8 * somme))
            << a[0] << " " << a[1] << " " << a[2];
    }
}

TEST_F(GdmlImportTest, TheBooleansFormIsTheInverseRotation) {
    TiXmlDocument d;
    d.Parse("<rotation name=\"b\" x=\"30\" y=\"-50\" z=\"120\" unit=\"deg\"/>");
    std::string nom;
    // The tag is handed straight to the placement reader with its last argument true, and the
    // stored rotation is then CLHEP's product itself. The same angles read from a define block
    // would give its inverse.
    ASSERT_TRUE(lecteur.LirePlacement(d.RootElement(), "rotation", nom, true));
    EXPECT_EQ(nom, "b");
    std::vector<CTransformation> r;
    ASSERT_TRUE(lecteur.GetRotation("b", r));
    const CLHEP::HepRotation h = CLHEP::HepRotation()
                                     .rotateX(30 * CLHEP::deg)
                                     .rotateY(-50 * CLHEP::deg)
                                     .rotateZ(120 * CLHEP::deg);
    EXPECT_LT(Ecart(Matrice(r), h), 1e-12);
}

TEST_F(GdmlImportTest, PlacementNamesKeepTheirValuesAndRedefinitionsReplace) {
    // The names center, CENTER_OF_MASS, identity and NotIdentity check that a name has no effect
    // on the value. The names center and twice come back inside the physvol with other values, to
    // show that the define pass leaves those alone.
    LireTexte(Gdml(R"(<define>
  <position name="PanelCentre" x="100" y="-2" z="3" unit="cm"/>
  <position name="CENTER_OF_MASS" x="5"/>
  <position name="center"/>
  <rotation name="identity"/>
  <rotation name="NotIdentity" x="90" unit="deg"/>
  <rotation name="twice" x="90" unit="deg"/>
  <rotation name="twice" y="45" unit="deg"/>
</define>
<materials><element name="H" formula="H"/><material name="Gas"><D value="0.001"/><fraction n="1" ref="H"/></material></materials>
<solids><box name="b" x="1" y="1" z="1"/></solids>
<structure><volume name="inner"><materialref ref="Gas"/><solidref ref="b"/></volume>
<volume name="v"><materialref ref="Gas"/><solidref ref="b"/><physvol><volumeref ref="inner"/>
  <rotation name="twice" z="10" unit="deg"/><position name="center" x="7"/></physvol></volume></structure>)"));
    CDPoint p;
    ASSERT_TRUE(lecteur.GetPosition("PanelCentre", p));
    EXPECT_EQ(p, CDPoint(1000, -20, 30));
    ASSERT_TRUE(lecteur.GetPosition("CENTER_OF_MASS", p));
    EXPECT_EQ(p.x, 5);
    ASSERT_TRUE(lecteur.GetPosition("center", p));
    EXPECT_EQ(p, CDPoint(0, 0, 0)) << "the physvol's own position is not read as a define";
    std::vector<CTransformation> r;
    ASSERT_TRUE(lecteur.GetRotation("identity", r));
    // Exact equality, without a tolerance: a rotation with no angle must not bring in rounding.
    EXPECT_EQ(Matrice(r), CMatrice());
    ASSERT_TRUE(lecteur.GetRotation("NotIdentity", r));
    EXPECT_LT(Ecart(Matrice(r), CLHEP::HepRotation().rotateX(-90 * CLHEP::deg)), 1e-12);
    // One rotation per name: the redefinition replaces it, with a warning line; the physvol's
    // rotation is left to its reader.
    ASSERT_TRUE(lecteur.GetRotation("twice", r));
    EXPECT_LT(Ecart(Matrice(r), CLHEP::HepRotation().rotateY(-45 * CLHEP::deg)), 1e-12);
    // Exactly one line is allowed. The second define of twice gives it; the physvol's rotation of
    // the same name must not add another.
    ASSERT_EQ(lecteur.m_avertissements.size(), 1u);
    EXPECT_EQ(lecteur.m_avertissements[0], Texte(TXT_GDML_ROTATION_REDEFINIE) + "twice");
}

// --- Elements and materials ----------------------------------------------------------------------

const char* const kElements = R"(<materials>
  <element name="videRef" formula="VACUUM" Z="1"/>
  <element name="Hydrogen" formula="H" Z="1"><atom value="1.008"/></element>
  <element name="Oxygen" formula="O" Z="8"/>
  <element name="Carbon" Z="6"/>
  <element name="Wrong" formula="Al" Z="8"/>
  <element name="Nowhere" formula="Xx"/>
  <element formula="N"/>
)";

TEST_F(GdmlImportTest, CompositesGiveAtomCountsAndFractionsMassFractions) {
    // kElements opens the materials block and leaves it open, so each text appended to it must
    // supply the closing tag.
    LireTexte(Gdml(std::string(kElements) + R"(
  <material name="Water"><D value="1"/><composite n="2" ref="Hydrogen"/><composite n="1" ref="Oxygen"/></material>
  <material name="CO2"><D value="1.977" unit="furlong/cm3"/><composite n="1" ref="Carbon"/><composite n="2" ref="Oxygen"/></material>
  <material name="HalfWater"><D value="1"/><composite n="0.5" ref="Hydrogen"/><composite n="0.25" ref="Oxygen"/></material>
  <material name="Heavy"><D value="1"/><fraction n="2" ref="Hydrogen"/><fraction n="1" ref="Oxygen"/></material>
  <material name="Norm"><D value="1"/><fraction n="0.5" ref="Hydrogen"/><fraction n="0.4" ref="Oxygen"/></material>
  <material name="Near"><D value="1"/><fraction n="0.7" ref="Hydrogen"/><fraction n="0.30000001" ref="Oxygen"/></material>
  <material name="Single"><D value="1"/><fraction n="0.5" ref="Carbon"/></material>
  <material name="Mixed"><D value="1"/><composite n="1" ref="Carbon"/><fraction n="0.5" ref="Oxygen"/></material>
</materials>)"));
    // The expected fractions come from the table's molar masses, not from the atom value in the
    // file. Atom counts become mass fractions by weighting: with masses near 1.008 and 16, two H
    // and one O give about 0.112 of hydrogen.
    const double aH = TableElementsTest().GetElement(1)->masseMolaire,
                 aO = TableElementsTest().GetElement(8)->masseMolaire,
                 aC = TableElementsTest().GetElement(6)->masseMolaire;
    const CMateriau* m = Materiau("Water");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(Fraction(m, 1), 2 * aH / (2 * aH + aO), 1e-15);
    EXPECT_NEAR(Fraction(m, 8), aO / (2 * aH + aO), 1e-15);
    m = Materiau("CO2");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(Fraction(m, 6), aC / (aC + 2 * aO), 1e-15);
    EXPECT_NEAR(Fraction(m, 8), 2 * aO / (aC + 2 * aO), 1e-15);
    EXPECT_EQ(m->densite, 1.977) << "an unknown unit is taken as g/cm3";
    m = Materiau("HalfWater");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(Fraction(m, 1), 2 * aH / (2 * aH + aO), 1e-15) << "counts below 1 are counts";
    m = Materiau("Heavy");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(Fraction(m, 1), 2.0 / 3.0, 1e-15) << "fractions above 1 are fractions";
    // The fractions add up to 0.9, so both are divided by that sum. The sum of 3 in Heavy is
    // treated the same way, giving 2/3.
    m = Materiau("Norm");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(Fraction(m, 1), 0.5 / 0.9, 1e-15);
    EXPECT_NEAR(Fraction(m, 8), 0.4 / 0.9, 1e-15);
    // The sum is 1.00000001, close enough to 1 for the values to be kept as written. Hence the
    // exact comparison, which a needless division by the sum would break.
    m = Materiau("Near");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Fraction(m, 1), 0.7);
    EXPECT_EQ(Fraction(m, 8), 0.30000001);
    m = Materiau("Single");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->listeZ.size(), 1u);
    EXPECT_EQ(m->fractionsMassiques[0], 1.0);
    // Atom counts and mass fractions cannot be combined in one material, so it is dropped and a
    // warning names it.
    EXPECT_EQ(Materiau("Mixed"), nullptr);
    EXPECT_TRUE(Avertissement(Texte(34585) + "Mixed"));
    // Elements: the symbol wins over Z; unknown ones are refused.
    CElement* e = nullptr;
    // The formula Al is kept against Z = 8, giving 13. Z decides only where no formula is given,
    // as for Carbon.
    ASSERT_TRUE(lecteur.GetElement("Wrong", e));
    EXPECT_EQ(e->numeroAtomique, 13);
    EXPECT_FALSE(lecteur.GetElement("videRef", e));
    EXPECT_FALSE(lecteur.GetElement("Nowhere", e));
    EXPECT_TRUE(Avertissement(Texte(34583) + "Nowhere"));
    // The element without a name leaves the bare text with nothing after it. The whole line is
    // compared because a prefix test would already be satisfied by the warning about Nowhere.
    EXPECT_TRUE(std::find(lecteur.m_avertissements.begin(), lecteur.m_avertissements.end(),
                          Texte(34583)) != lecteur.m_avertissements.end());
}

TEST_F(GdmlImportTest, FractionsOfMaterialsDensitiesAndNumbers) {
    // Listed before the read with number 7 and a lower-case name. It matches OXYGEN GAS in the
    // file apart from case, and it also fixes where the numbering of new materials begins.
    CMateriau existant;
    existant.nom = "oxygen gas";
    existant.numero = 7;
    existant.densite = 0.5;
    existant.listeZ = {8};
    existant.fractionsMassiques = {1.0};
    ASSERT_TRUE(liste.Ajouter(existant));
    LireTexte(Gdml(std::string(kElements) + R"(
  <material name="Vacuum"><D value="1e-25"/><fraction n="1" ref="videRef"/></material>
  <material name="Water"><D value="1"/><composite n="2" ref="Hydrogen"/><composite n="1" ref="Oxygen"/></material>
  <material name="MixBefore"><D value="1000" unit="KG/M3"/><fraction n="0.3" ref="Water"/><fraction n="0.7" ref="Carbon"/></material>
  <material name="MixAfter"><D value="1000" unit="kg/m3"/><fraction ref="Water" n="0.3"/><fraction ref="Carbon" n="0.7"/></material>
  <material name="WithVacuum"><D value="1"/><fraction n="0.5" ref="Vacuum"/><fraction n="0.5" ref="Carbon"/></material>
  <material name="Space"><Dref ref="universe_mean_density"/><fraction n="1" ref="Hydrogen"/></material>
  <material name="NoDensity"><fraction n="1" ref="Hydrogen"/></material>
  <material name="Later"><D value="1"/><fraction n="1" ref="Nitrogen"/></material>
  <material name="OXYGEN GAS"><D value="0.5"/><fraction n="1" ref="Oxygen"/></material>
  <material name="OwnZ" Z="13"><D value="2.7"/><atom value="26.98"/></material>
  <material name="NoCount"><D value="1"/><fraction ref="Hydrogen"/></material>
</materials>)"));
    int32_t n = -1;
    // A material made only of the vacuum element maps to number 0 and adds no entry to the list.
    // The found flag, not the number, therefore tells whether a name is known.
    ASSERT_TRUE(lecteur.GetMateriau("Vacuum", n));
    EXPECT_EQ(n, 0);
    const double aH = TableElementsTest().GetElement(1)->masseMolaire,
                 aO = TableElementsTest().GetElement(8)->masseMolaire;
    // A fraction that refers to a material is spread over its elements. With wH the hydrogen share
    // of water, 0.3 of water brings 0.3 * wH of hydrogen and 0.3 * (1 - wH) of oxygen.
    const double wH = 2 * aH / (2 * aH + aO);
    // The two mixtures differ only in whether n stands before or after ref. Attribute order has no
    // meaning in XML, so both must give the same material.
    for (const char* nom : {"MixBefore", "MixAfter"}) {
        const CMateriau* m = Materiau(nom);
        ASSERT_NE(m, nullptr) << nom;
        EXPECT_NEAR(Fraction(m, 1), 0.3 * wH, 1e-15) << nom;
        EXPECT_NEAR(Fraction(m, 8), 0.3 * (1 - wH), 1e-15) << nom;
        EXPECT_NEAR(Fraction(m, 6), 0.7, 1e-15) << nom;
        EXPECT_DOUBLE_EQ(m->densite, 1.0) << nom;
    }
    // The vacuum has no elements to spread its half over, so the mixture is refused, not rescaled
    // to pure carbon.
    EXPECT_EQ(Materiau("WithVacuum"), nullptr);
    EXPECT_TRUE(Avertissement(Texte(34585) + "WithVacuum"));
    // The density reference names nothing defined in this file and gives 1e-25. NoDensity, with
    // neither a value nor a reference, is refused.
    ASSERT_NE(Materiau("Space"), nullptr);
    EXPECT_EQ(Materiau("Space")->densite, 1e-25);
    EXPECT_EQ(Materiau("NoDensity"), nullptr);
    EXPECT_EQ(Materiau("NoCount"), nullptr);
    // A reference to an element not read yet: aluminium under a marked name.
    const CMateriau* m = Materiau("Later");
    ASSERT_NE(m, nullptr);
    // The reader still answers to the file's name, Later, while the listed material carries the
    // marked one. References by the original name therefore go on working.
    EXPECT_EQ(m->nom, "Later_unknown");
    EXPECT_EQ(m->listeZ, std::vector<int>{13});
    EXPECT_TRUE(Avertissement(Texte(34584) + "Later_unknown"));
    // An equal material already listed gives its number and adds nothing.
    ASSERT_TRUE(lecteur.GetMateriau("OXYGEN GAS", n));
    EXPECT_EQ(n, 7);
    // No fraction here: the Z attribute of the material itself makes it a single element.
    ASSERT_NE(Materiau("OwnZ"), nullptr);
    EXPECT_EQ(Materiau("OwnZ")->listeZ, std::vector<int>{13});
    // New materials are numbered after the largest number.
    ASSERT_TRUE(lecteur.GetMateriau("Water", n));
    // The vacuum took no number, so Water is the first new material and follows the existing 7.
    EXPECT_EQ(n, 8);
    // The six new ones are Water, MixBefore, MixAfter, Space, Later_unknown and OwnZ. The vacuum,
    // the duplicate and the three refused materials add nothing.
    EXPECT_EQ(liste.GetTaille(), 1 + 6);
}

// --- Files of the writer -------------------------------------------------------------------------

TEST_F(GdmlImportTest, FilesOfTheWriterReadBackEveryMaterial) {
    CListeMateriaux ecrite;
    ecrite.tableElements = &TableElementsTest();
    // The assertion returns from the lambda only, so a refused material is reported and the test
    // goes on with the others.
    const auto ajouter = [&](const std::string& nom, int numero, double densite, std::vector<int> z,
                             std::vector<double> w) {
        CMateriau m;
        m.nom = nom;
        m.numero = numero;
        m.densite = densite;
        m.listeZ = z;
        m.fractionsMassiques = w;
        ASSERT_TRUE(ecrite.Ajouter(m));
    };
    // The vacuum comes first, at index 0, and the comparison loop further down starts at 1 to skip
    // it. THINGAS has a very low density, which a writer with fixed decimals would lose.
    ajouter("Void", 0, 0, {}, {});
    ajouter("ALUMINIUM", 1, 2.7, {13}, {1});
    ajouter("WATER", 2, 1.0, {1, 8}, {0.111898, 0.888102});
    ajouter("KAPTON", 3, 1.42, {1, 6, 7, 8}, {0.026362, 0.691133, 0.07327, 0.209235});
    ajouter("THINGAS", 4, 1.2e-7, {7, 8}, {0.76, 0.24});
    // Goes through both layouts of the writer, materials in the main file and in a companion file,
    // each in its own folder so that the second pass cannot read what the first one left.
    for (const bool separe : {false, true}) {
        auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Sat");
        CComposant* region = AjouterEnfant(*racine, CComposant::Region, "R");
        CComposant* e = AjouterEnfant(*region, CComposant::Element, "E");
        CComposant* b = AjouterEnfant(*e, CComposant::Boite, "B");
        b->DefinirBoite(10, 10, 10, 0, 1);
        // The only box uses WATER, yet all four materials are expected back: the writer puts out
        // the whole list, not just what the geometry uses.
        b->materiau = 2;
        b->densite = 1;
        racine->MettreAJourMatrices();
        CGdmlExport w;
        w.m_optionMateriaux = separe;
        // Any message from the writer fails the test, so a file written with complaints is not
        // taken as good input for the reader.
        w.m_message = [](const std::string& t) { ADD_FAILURE() << t; };
        const std::string sortie = dossier + (separe ? "separe/" : "ensemble/");
        CreerDossiers(sortie);
        ASSERT_TRUE(w.SetFichierSortie(racine.get(), &ecrite, 0, sortie + "sat.ray"));
        ASSERT_TRUE(w.Ecrire());
        CListeMateriaux lue;
        lue.tableElements = &TableElementsTest();
        const ResultatImportGdml r =
            CGdmlImport::Importer(w.m_cheminFichier, lue, &TableElementsTest());
        ASSERT_TRUE(r.reussi) << r.erreur;
        ASSERT_NE(r.materiaux, nullptr);
        for (int i = 1; i < ecrite.GetTaille(); ++i) {
            const CMateriau* a = ecrite.GetMateriau(i);
            const CMateriau* t = nullptr;
            // The match is by name without case, because the order of the materials in the list
            // read back is not part of what is checked.
            for (int j = 0; j < r.materiaux->GetTaille(); ++j)
                if (TexteComparerSansCasse(r.materiaux->GetMateriau(j)->nom, a->nom) == 0)
                    t = r.materiaux->GetMateriau(j);
            ASSERT_NE(t, nullptr) << a->nom << (separe ? " (companion file)" : "");
            // The tolerance is relative to the density, so 1.2e-7 is held to the same number of
            // digits as 2.7.
            EXPECT_NEAR(t->densite, a->densite, 1e-9 * a->densite) << a->nom;
            ASSERT_EQ(t->listeZ, a->listeZ) << a->nom;
            for (size_t k = 0; k < a->listeZ.size(); ++k)
                EXPECT_NEAR(t->fractionsMassiques[k], a->fractionsMassiques[k], 1e-9) << a->nom;
        }
        EXPECT_EQ(r.nouveauxMateriaux, ecrite.GetTaille() - 1)
            << "every material once, vacuum apart";
        EXPECT_EQ(r.resume.find(Texte(34589)), std::string::npos) << r.resume;
    }
}

// --- Includes ------------------------------------------------------------------------------------

std::string MateriauSeul(const std::string& nom) {
    // The element name carries the material's name, so several of these fragments can be read
    // together without sharing an element. There is no root element, which lets the same text
    // serve as the body of an external entity.
    return "<materials><element name=\"H_" + nom + "\" formula=\"H\"/><material name=\"" + nom +
           "\"><D value=\"1\"/><fraction n=\"1\" ref=\"H_" + nom + "\"/></material></materials>";
}

TEST_F(GdmlImportTest, IncludesStayInsideTheChosenFolder) {
    const std::string dehors = Ecrire("outside.gdml", Gdml(MateriauSeul("Outside")));
    Ecrire("modele/inside.gdml", Gdml(MateriauSeul("Inside")));
    Ecrire("modele/sub/deep.gdml", Gdml(MateriauSeul("Deep") + "<file name=\"../inside.gdml\"/>"));
    // The link lies inside the chosen folder but its target does not. Comparing the path text
    // would accept it; the path has to be resolved first.
    ASSERT_EQ(symlink(dehors.c_str(), (dossier + "modele/link.gdml").c_str()), 0);
    // Seven includes: out by a relative path, out by an absolute path, out through a link,
    // missing, unnamed, then two that are allowed. The last shows that an absolute path is
    // accepted when it stays inside.
    const std::string principal = Ecrire(
        "modele/main.gdml",
        Gdml(
            "<file name=\"../outside.gdml\"/>\n<file name=\"" + dehors +
            "\"/>\n<file name=\"link.gdml\"/>\n"
            "<file name=\"missing.gdml\"/>\n<file/>\n<file name=\"sub/deep.gdml\"/>\n<file name=\"" +
            dossier + "modele/inside.gdml\"/>"));
    const auto avant = ListerDossier(dossier + "modele");
    lecteur.Lire(principal);
    EXPECT_EQ(ListerDossier(dossier + "modele"), avant) << "nothing written beside the file";
    const auto avertissements = lecteur.m_avertissements;
    const std::vector<std::string> attendus = {
        Texte(TXT_GDML_HORS_DOSSIER) + "../outside.gdml", Texte(TXT_GDML_HORS_DOSSIER) + dehors,
        Texte(TXT_GDML_HORS_DOSSIER) + "link.gdml", Texte(TXT_GDML_INTROUVABLE) + "missing.gdml",
        Texte(TXT_GDML_FICHIER_SANS_NOM)};
    // Compared as a whole, order included. This also shows that the two allowed includes, and the
    // ../inside.gdml met from the subfolder, give no warning.
    ASSERT_EQ(avertissements, attendus);
    int32_t n;
    EXPECT_FALSE(lecteur.GetMateriau("Outside", n));
    EXPECT_TRUE(lecteur.GetMateriau("Inside", n))
        << "a relative path is taken from the including file";
    EXPECT_TRUE(lecteur.GetMateriau("Deep", n));
    EXPECT_EQ(liste.GetTaille(), 2) << "a file read twice (not a cycle) adds its material once";
}

TEST_F(GdmlImportTest, CyclesAndDeepNestingAreRefused) {
    Ecrire("a.gdml", Gdml(MateriauSeul("A") + "<file name=\"b.gdml\"/>"));
    // The file refers back to its parent as ./a.gdml and then to itself. The extra ./ means the
    // cycle must be found on the resolved file, while the warning keeps the name as it was
    // written.
    Ecrire("b.gdml", Gdml(MateriauSeul("B") + "<file name=\"./a.gdml\"/><file name=\"b.gdml\"/>"));
    lecteur.Lire(dossier + "a.gdml");
    const std::vector<std::string> attendus = {Texte(TXT_GDML_CYCLE) + "./a.gdml",
                                               Texte(TXT_GDML_CYCLE) + "b.gdml"};
    EXPECT_EQ(lecteur.m_avertissements, attendus);
    int32_t n;
    EXPECT_TRUE(lecteur.GetMateriau("B", n));

    CGdmlImport chaine;
    chaine.m_materiaux = &liste;
    chaine.m_tableElements = &TableElementsTest();
    // Each file includes the next one. The nesting limit of 16 lets c0 to c15 through and stops at
    // c16, so the reader never gets to c19, whose include does not exist.
    for (int i = 0; i < 20; ++i)
        Ecrire(Format("c%d.gdml", i),
               Gdml(MateriauSeul(Format("C%d", i)) + Format("<file name=\"c%d.gdml\"/>", i + 1)));
    chaine.Lire(dossier + "c0.gdml");
    EXPECT_TRUE(chaine.GetMateriau("C15", n));
    EXPECT_FALSE(chaine.GetMateriau("C16", n));
    ASSERT_EQ(chaine.m_avertissements.size(), 1u);
    EXPECT_EQ(chaine.m_avertissements[0],
              Format(Texte(TXT_GDML_TROP_PROFOND).c_str(), 16) + "c16.gdml");
}

// Ten files, each including the next ten times: 10^10 reads without a bound on the files read
// in all (depth and cycles are bounded already). The bound ends it, warned once, whatever the
// number the caller sets.
TEST_F(GdmlImportTest, FilesReadThroughIncludesAreBoundedInAll) {
    for (int i = 0; i < 10; ++i) {
        std::string inclusions;
        // The outer index sits in the loop condition, so g9 gets no include and ends the chain.
        // Ten levels stay under the nesting limit, and only the total number of reads can stop
        // this.
        for (int k = 0; i < 9 && k < 10; ++k)
            inclusions += Format("<file name=\"g%d.gdml\"/>", i + 1);
        Ecrire(Format("g%d.gdml", i), Gdml(MateriauSeul(Format("G%d", i)) + inclusions));
    }
    for (const int borne : {40, CGdmlImport::kFichiersLusMax}) {
        SCOPED_TRACE(borne);
        CGdmlImport l;
        l.m_materiaux = &liste;
        l.m_tableElements = &TableElementsTest();
        l.m_fichiersMax = borne;
        l.Lire(dossier + "g0.gdml");
        // Counts reads, not distinct files: the chosen file and each repeat are included.
        EXPECT_EQ(l.FichiersLus(), borne);
        EXPECT_GT(l.m_nbInclusionsRefusees, 0);
        int avertis = 0;
        const std::string debut = Format(Texte(TXT_GDML_TROP_DE_FICHIERS).c_str(), borne,
                                         static_cast<long long>(CGdmlImport::kOctetsLusMax));
        for (const std::string& a : l.m_avertissements) avertis += a.rfind(debut, 0) == 0 ? 1 : 0;
        EXPECT_EQ(avertis, 1);
        int32_t n;
        // Includes are followed to the bottom first, so the first ten reads already go from g0 to
        // g9. Level by level, 40 reads would end among the copies of g2 and never reach G9.
        EXPECT_TRUE(l.GetMateriau("G9", n));
    }
    // The bytes read in all are bounded the same way: the chosen file alone fits.
    CGdmlImport octets;
    octets.m_materiaux = &liste;
    octets.m_tableElements = &TableElementsTest();
    // Ten bytes beyond the size of g0 are fewer than g1 needs, so each of its ten includes is
    // refused and one file is read.
    octets.m_octetsMax = TailleFichier(dossier + "g0.gdml") + 10;
    octets.Lire(dossier + "g0.gdml");
    int32_t n;
    EXPECT_TRUE(octets.GetMateriau("G0", n));
    // The shared list already holds G1 from the readers above. The lookup goes by the names this
    // reader has met, so it still fails.
    EXPECT_FALSE(octets.GetMateriau("G1", n));
    EXPECT_EQ(octets.FichiersLus(), 1);
    EXPECT_EQ(octets.m_nbInclusionsRefusees, 10);
}

// The file chosen must be a regular file: a device or a pipe is named with its cause in the
// summary, before anything is read.
TEST_F(GdmlImportTest, ADeviceOrAPipeIsRefusedBeforeReading) {
    // Reading /dev/zero never reaches an end, and opening a pipe that has no writer blocks. If the
    // check came after the opening, this test would hang instead of failing.
    ASSERT_EQ(symlink("/dev/zero", (dossier + "zero.gdml").c_str()), 0);
    ASSERT_EQ(mkfifo((dossier + "tube.gdml").c_str(), 0600), 0);
    for (const auto& [nom, texte] :
         {std::pair<std::string, unsigned>{"zero.gdml", 64742}, {"tube.gdml", 64743}}) {
        const ResultatImportGdml r =
            CGdmlImport::Importer(dossier + nom, liste, &TableElementsTest());
        EXPECT_FALSE(r.region);
        std::string cause = Texte(texte);
        // The cause text holds a %s for the path, filled in here by hand to build the line
        // expected in the summary.
        cause.replace(cause.find("%s"), 2, dossier + nom);
        EXPECT_NE(r.resume.find(Texte(34589) + cause), std::string::npos) << r.resume;
    }
}

TEST_F(GdmlImportTest, EveryEntityIsExpandedAtItsReferenceAndTheWritersLayoutIsFound) {
    Ecrire("GDML_sat/sat_materials.xml", MateriauSeul("First"));
    Ecrire("GDML_sat/second.xml", MateriauSeul("Second"));
    Ecrire("GDML_sat/unused.xml", MateriauSeul("Unused"));
    Ecrire(
        "GDML_sat/solid.gdml",
        Gdml(MateriauSeul("Solid") +
             "<solids><box name=\"sb\" x=\"1\" y=\"1\" z=\"1\"/></solids>"
             "<structure><volume name=\"sv\"><materialref ref=\"Solid\"/><solidref ref=\"sb\"/>"
             "</volume></structure><setup name=\"S\" version=\"1.0\"><world ref=\"sv\"/></setup>"));
    // The entities are declared with both kinds of quotes. One is named in a comment, which must
    // not count, then used after the define block; another is declared but never used, so its file
    // must not be read.
    const std::string principal = Ecrire("GDML_sat/sat.gdml", kEntete + R"(<!DOCTYPE gdml [
	<!ENTITY materials SYSTEM "./sat_materials.xml">
	<!ENTITY second SYSTEM 'second.xml'>
	<!ENTITY unused SYSTEM "unused.xml">
]>
<!-- &second; in a comment is not a reference -->
<gdml>
&materials;
<define><constant name="ok" value="1"/></define>
&second;
<solids><box name="b" x="10" y="10" z="10"/></solids>
<structure><volume name="v"><materialref ref="First"/><solidref ref="b"/>
<physvol><file name="./GDML_sat/solid.gdml"/><position name="p" x="2"/></physvol></volume></structure>
</gdml>
)");
    const auto avant = ListerDossier(dossier + "GDML_sat");
    lecteur.Lire(principal);
    EXPECT_EQ(ListerDossier(dossier + "GDML_sat"), avant);
    // The index in the message is evaluated only when the check fails, and then the list has at
    // least one line.
    EXPECT_TRUE(lecteur.m_avertissements.empty()) << lecteur.m_avertissements[0];
    int32_t n;
    EXPECT_TRUE(lecteur.GetMateriau("First", n));
    EXPECT_TRUE(lecteur.GetMateriau("Second", n));
    // The including file is itself in GDML_sat, so ./GDML_sat/solid.gdml taken from there would
    // point to a folder that does not exist. The reader has to find it from the folder above.
    EXPECT_TRUE(lecteur.GetMateriau("Solid", n)) << "the writer's ./GDML_<name>/ form";
    EXPECT_FALSE(lecteur.GetMateriau("Unused", n));
    EXPECT_EQ(lecteur.m_nbNoeudsInconnus, 0);
    // The expansion itself, as text.
    const std::string t = CGdmlImport::DevelopperEntites(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE gdml [\n<!ENTITY a SYSTEM \"x&amp;.xml\">\n]>\n<gdml a=\"&a;\">&a;&b;<![CDATA[&a;]]></gdml>");
    EXPECT_EQ(
        t,
        "<?xml version=\"1.0\"?>\n\n\n\n<gdml a=\"&a;\"><file name=\"x&amp;amp;.xml\"/>&b;<![CDATA[&a;]]></gdml>");
}

// --- Damaged input -------------------------------------------------------------------------------

TEST_F(GdmlImportTest, DamagedFilesAreReadWithoutACrash) {
    const std::string bon = Gdml(
        std::string(R"(<define><constant name="a" value="2*pi"/>
<position name="p" x="a/2" y="-1" unit="cm"/><rotation name="r" x="a" y="30" unit="deg"/></define>
)") + kElements +
        R"(<material name="Water"><D value="1"/><composite n="2" ref="Hydrogen"/><composite n="1" ref="Oxygen"/></material>
<material name="Mix"><D value="1"/><fraction n="0.5" ref="Water"/><fraction n="0.5" ref="Carbon"/></material></materials>)");
    const std::string chemin = dossier + "f.gdml";
    // Either outcome is accepted for damaged text, but a failure must come with a message. The
    // region stays null because the sample has no structure. Each call uses a new list, so nothing
    // carries over between the variants.
    const auto lire = [&](const std::string& texte) {
        ASSERT_TRUE(EcrireFichierAtomique(chemin, texte));
        CListeMateriaux l;
        l.tableElements = &TableElementsTest();
        const ResultatImportGdml r = CGdmlImport::Importer(chemin, l, &TableElementsTest());
        EXPECT_TRUE(r.reussi || !r.erreur.empty());
        EXPECT_EQ(r.region, nullptr);
    };
    // Cuts the file at every length, the empty file included, so the end falls inside each tag,
    // attribute and expression in turn.
    for (size_t n = 0; n < bon.size(); ++n) lire(bon.substr(0, n));
    std::mt19937 alea(64);
    for (int i = 0; i < 300; ++i) {
        std::string t = bon;
        // Overwrites three bytes without changing the length. The seed is fixed and the
        // generator's sequence is set by the C++ standard, so a failing variant can be produced
        // again.
        for (int k = 0; k < 3; ++k) t[alea() % t.size()] = static_cast<char>(alea() & 0xFF);
        lire(t);
    }
    // Not XML, another encoding, too deep a nesting: a warning line each, nothing added.
    const std::string utf16("\xFF\xFE<\0g\0d\0m\0l\0/\0>\0", 16);
    for (const std::string& t :
         {std::string("not xml at all"), utf16, std::string("<gdml>\xE9</gdml>"),
          std::string(100000, '<'), kEntete + std::string(5000, '<') + "a>"}) {
        ASSERT_TRUE(EcrireFichierAtomique(chemin, t));
        CListeMateriaux l;
        const ResultatImportGdml r = CGdmlImport::Importer(chemin, l, &TableElementsTest());
        // A file that cannot be parsed is not a failed import: it succeeds with no material and a
        // warning naming the file. An evaluator error, by contrast, ends the read with a failure.
        ASSERT_TRUE(r.reussi);
        EXPECT_NE(r.resume.find(Texte(34589) + chemin), std::string::npos)
            << t.substr(0, 20) << r.resume;
        EXPECT_EQ(r.nouveauxMateriaux, 0);
    }
    // Well-formed tag openings this time, nested 300 deep. TinyXML parses nested elements by
    // recursion, so depth costs stack and has to be limited before the parse.
    std::string profond;
    for (int i = 0; i < 300; ++i) profond += "<a>";
    ASSERT_TRUE(EcrireFichierAtomique(chemin, Gdml(profond)));
    CListeMateriaux l;
    EXPECT_NE(CGdmlImport::Importer(chemin, l, &TableElementsTest()).resume.find(Texte(34589)),
              std::string::npos);
}

TEST_F(GdmlImportTest, Latin1FilesAndTheSummary) {
    const std::string texte =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- c -->\n<gdml><materials>"
        "<element name=\"O\" formula=\"O\"/><material name=\"B\xE9ton\"><D value=\"2.3\"/>"
        "<fraction n=\"1\" ref=\"O\"/></material></materials></gdml>";
    LireTexte(texte);
    // The single byte E9 of the Latin-1 file must become the two bytes C3 A9. Names are kept in
    // UTF-8, so lookups by the reader's users must be in UTF-8 too.
    ASSERT_NE(Materiau("B\xC3\xA9ton"), nullptr);
    EXPECT_EQ(Materiau("B\xC3\xA9ton")->nom, "Béton");
    EXPECT_EQ(lecteur.Resume(), "2" + Texte(34576) + "\n2" + Texte(34577) + Texte(34580) + " 3" +
                                    Texte(34578) + "\n0" + Texte(34579) + "\n");
    // Reading directly leaves a named region on the reader even without any geometry, whereas
    // Importer returns a null region for a file that has only materials.
    ASSERT_NE(lecteur.m_region, nullptr);
    EXPECT_EQ(lecteur.m_region->nom, Texte(34574));
}

}  // namespace
