// The SYSBAS reader: sections and headers, units, colours, placements through the model's own
// world matrices, materials, boxes and spheres with their volumes, and the closing report.
#include "exchange/tests/EnvironnementSysbas.h"

#include <cmath>
#include <random>
#include <sstream>

#include "foundation/CFichAsc.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Texte.h"

namespace {

// Ends inside the $TSHAPE section, so a caller can append shape words directly. The default line
// gives both a material and a thickness; a shape met before both are known is counted in
// nbSansProprietes and not built.
std::string Entete(const std::string& proprietes = "$RADIATION MATER=ALUMINIU THICK=1") {
    return "<1> G\n" + proprietes + "\n$TSHAPE\n";
}

// Compares only the start of each shown text, so a message can be recognised without its variable
// end. An empty debut would match the first text shown, whatever it says.
bool Montre(const std::string& debut) {
    for (const std::string& t : FileReponsesTest::TextesMontres())
        if (t.compare(0, debut.size(), debut) == 0) return true;
    return false;
}

// A line per component: kind, name, dimensions, material, colour, records.
void Decrire(const CComposant* c, std::ostringstream& o, int profondeur) {
    // The indent grows by one space a level, which makes nesting part of the text: two trees with
    // the same components at different depths compare unequal.
    o << std::string(static_cast<size_t>(profondeur), ' ') << c->type << " " << c->nom << " "
      << c->dim1 << " " << c->dim2 << " " << c->dim3 << " " << c->dim4 << " " << c->epaisseur << " "
      << c->materiau << " " << c->densite << " " << c->couleur;
    // The stream keeps its default precision of six significant digits, so smaller differences
    // between two transformations do not show in the text.
    for (const auto& t : c->transformations)
        for (double v : t->valeurs) o << " " << v;
    for (const CDPoint& p : c->coinsPrisme) o << " (" << p.x << "," << p.y << "," << p.z << ")";
    o << "\n";
    for (const auto& e : c->enfants) Decrire(e.get(), o, profondeur + 1);
}

std::string Decrire(const CComposant* c) {
    std::ostringstream o;
    Decrire(c, o, 0);
    return o.str();
}

}  // namespace

// --- Reading rules ----------------------------------------------------------------------------

TEST(LectureSysbas, NumbersAreTheLeadingDecimalAndNothingElse) {
    // Reading stops at the first character that cannot continue a decimal: "1e" keeps 1 because
    // its exponent has no digits, and "0x1A" stops at x and gives 0. An overflow such as "1e999"
    // gives 0, not infinity.
    const struct {
        const char* texte;
        double valeur;
    } cas[] = {{"12.5", 12.5},   {"-3", -3},  {"+.5", 0.5},  {"1e3", 1000}, {"2E-2mm", 0.02},
               {"1e", 1},        {"7abc", 7}, {"  4", 4},    {"nan", 0},    {"inf", 0},
               {"-infinity", 0}, {"0x1A", 0}, {"", 0},       {"abc", 0},    {".", 0},
               {"1e999", 0},     {"5.", 5},   {"1.2.3", 1.2}};
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(LireNombreSysbas(c.texte), c.valeur) << c.texte;
}

TEST(LectureSysbas, TextsAreSubstitutedNotFormatted) {
    // The argument replaces the whole conversion, precision included: "%.1f" becomes the text
    // "2.5" as passed, and "%%" becomes one percent sign.
    EXPECT_EQ(SubstituerArguments("a %d b %.1f %% c %s", {"1", "2.5", "x"}), "a 1 b 2.5 % c x");
    // The "% s" in the middle would be a conversion with a space flag for printf. Here it stays as
    // text and uses up no argument, so "3" is still there for %d.
    EXPECT_EQ(SubstituerArguments("100% sure %d", {"3"}), "100% sure 3");
    // Once the arguments run out, the remaining conversions are left in the text as they stand.
    EXPECT_EQ(SubstituerArguments("%d %d %n", {"1"}), "1 %d %n");
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the fixture
// use SysbasLecture and the plain ones LectureSysbas.
class SysbasLecture : public SysbasTest {};

TEST_F(SysbasLecture, SectionWordsAndAbbreviations) {
    // The start of a section word is enough, and "T" goes to Thermique, so Tshape needs at least
    // "TS". A word that runs past a section word or departs from it, such as RADIATIONS or TEXT,
    // ends in Info.
    const struct {
        const char* mot;
        CDecodageSYSBAS::Section section;
    } cas[] = {{"RAD", CDecodageSYSBAS::Radiation}, {"T", CDecodageSYSBAS::Thermique},
               {"TS", CDecodageSYSBAS::Tshape},     {"D", CDecodageSYSBAS::Info},
               {"", CDecodageSYSBAS::Info},         {"RADIATIONS", CDecodageSYSBAS::Info},
               {"TEXT", CDecodageSYSBAS::Info},     {"C_P", CDecodageSYSBAS::ProprietesC},
               {"AX", CDecodageSYSBAS::Axe}};
    // $INFO is read first so that each word starts from the same known section.
    for (const auto& c : cas) {
        Import r = Lire(std::string("$INFO\n$") + c.mot + "\n");
        EXPECT_EQ(r.importeur->sectionCourante, c.section) << c.mot;
    }
    // A section line also reaches the handler of the section it opens.
    Import r = Lire("$AXIS TRAX=10\n");
    EXPECT_EQ(r.importeur->translation.x, 10);
}

TEST_F(SysbasLecture, HeadersNestByTheLengthOfTheirIndexList) {
    Import r = LireChemin(Donnee("groupes.sysbas"));
    ASSERT_TRUE(r.lu);
    CComposant* racine = r.Racine();
    // The count is asserted, not just expected, because the lines below dereference the children
    // by index.
    ASSERT_EQ(racine->NbEnfants(), 3);
    CComposant* a = racine->GetEnfant(0);
    CComposant* d = racine->GetEnfant(1);
    // A group's name keeps the index list from its header, followed by two spaces and the title.
    EXPECT_EQ(a->nom, "<1>  A");
    EXPECT_EQ(d->nom, "<2>  D");
    EXPECT_EQ(racine->GetEnfant(2)->nom, "<3>  F");
    ASSERT_EQ(a->NbEnfants(), 2);
    EXPECT_EQ(a->GetEnfant(0)->nom, "<1,1>  B");
    EXPECT_EQ(a->GetEnfant(1)->nom, "<1,2>  C");
    for (CComposant* g : {a->GetEnfant(0), a->GetEnfant(1)}) {
        ASSERT_EQ(g->NbEnfants(), 1);
        EXPECT_EQ(g->GetEnfant(0)->type, CComposant::Region);
    }
    // A header that skips a level goes to the nearest group above it, never into a region.
    ASSERT_EQ(d->NbEnfants(), 2);
    EXPECT_EQ(d->GetEnfant(0)->type, CComposant::Region);
    EXPECT_EQ(d->GetEnfant(1)->type, CComposant::Structure);
    EXPECT_EQ(d->GetEnfant(1)->nom, "<2,1,1>  E");
    // The header of level 0 is refused with its shape; the next header is accepted again.
    EXPECT_TRUE(Montre(Texte(34681)));
    EXPECT_EQ(r.importeur->nbGroupeRefuse, 1);
    // The regions under B, C and D account for three of the four boxes. The shape below the
    // refused header must not raise this count, nor end up in another group.
    EXPECT_EQ(r.importeur->nbConstruites[CDecodageSYSBAS::FormeBox6], 4);
    EXPECT_EQ(racine->GetEnfant(2)->NbEnfants(), 1);
    EXPECT_EQ(racine->RechercherParNom("<>  Z").size(), 0u);
}

TEST_F(SysbasLecture, HeaderOfFiftyLevelsIsRefusedAndNothingIsBuiltUnderIt) {
    // The list starts with one index and the loop adds 49, which makes exactly 50 levels.
    std::string liste = "1";
    for (int i = 1; i < 50; ++i) liste += ",1";
    Import r =
        Lire("<" + liste +
             "> DEEP\n$RADIATION MATER=ALUMINIU THICK=1\n$TSHAPE\nBOX6\nDX=1 DY=1 DZ=1\nEND\n");
    // An empty root shows that the box after the refused header was not attached to the root
    // instead.
    EXPECT_EQ(r.Racine()->NbEnfants(), 0);
    EXPECT_EQ(r.importeur->nbGroupeRefuse, 1);
    EXPECT_NE(r.importeur->TexteRapport().find(SubstituerArguments(Texte(34702), {"1"})),
              std::string::npos);
}

TEST_F(SysbasLecture, NamesAreLatin1AndLongLinesComeInPieces) {
    // A hex escape takes in every hex digit that follows it, so these literals work only because R
    // is not one; a letter from A to F there would be swallowed. Byte C9 is U+00C9, which is C3 89
    // in UTF-8.
    Import r = Lire("<1> CAM\xC9RA\n");
    ASSERT_EQ(r.Racine()->NbEnfants(), 1);
    EXPECT_EQ(r.Racine()->GetEnfant(0)->nom, "<1>  CAM\xC3\x89RA");
    // 1023 bytes make a line; what follows is a line of its own.
    Import longue = Lire("$INFO\n" + std::string(1023, 'X') + "COLOUR=GREEN\n");
    // The 1023 X fill one line exactly, so COLOUR=GREEN stands at the start of the next one and is
    // recognised. With one X more or less it would not begin a line.
    EXPECT_EQ(longue.importeur->couleur, 0x00FF00);
}

// --- Units, colours, placements ---------------------------------------------------------------

TEST_F(SysbasLecture, UnitAndColourTables) {
    CDecodageSYSBAS d;
    const struct {
        const char* ligne;
        double facteur;
    } unites[] = {{"UNIT=cm", 10}, {"UNIT=M", 1000}, {"UNIT=ME", 1000},
                  {"UNIT=MI", 1},  {"UNIT=", 1},     {"UNIT=CENTIMETER", 10}};
    // The factor is set to 5 before each line, a value no row expects, so a result of 1 proves
    // that the line wrote it.
    for (const auto& u : unites) {
        d.facteurUnite = 5;
        d.DecoderUnite(u.ligne);
        EXPECT_EQ(d.facteurUnite, u.facteur) << u.ligne;
    }
    // An unknown unit keeps the factor already in force, here 10, whereas the empty "UNIT=" above
    // sets it back to 1.
    d.facteurUnite = 10;
    d.DecoderUnite("UNIT=KM");
    EXPECT_EQ(d.facteurUnite, 10);

    // Red is in the low byte and blue in the high one, so YELLOW, red plus green, is 0x00FFFF.
    // 0xFF0000 is also the fallback: lower-case "red" and a line without a colour give it. "BL"
    // fits both BLACK and BLUE and gives the value of BLACK; "BLU" is needed to reach BLUE.
    const struct {
        const char* ligne;
        int32_t couleur;
    } couleurs[] = {{"COLOUR=BLACK", 0xFF0000},
                    {"COLOUR=YELLOW", 0x00FFFF},
                    {"COLOUR=GREEN", 0x00FF00},
                    {"COLOUR=RED", 0x0000FF},
                    {"COLOUR=BLUE", 0xFF6464},
                    {"COLOUR=BLU", 0xFF6464},
                    {"COLOUR=BL", 0xFF0000},
                    {"COLOUR=red", 0xFF0000},
                    {"COLOUR=CYAN", 0xFFFF00},
                    {"COLOUR=MAGENTA", 0xFF00FF},
                    {"\n", 0xFF0000}};
    for (const auto& c : couleurs) {
        // This start value matches no row, so a line that left the colour alone would fail.
        d.couleur = 0x123456;
        d.DecoderCouleur(c.ligne);
        EXPECT_EQ(d.couleur, c.couleur) << c.ligne;
    }
}

TEST_F(SysbasLecture, AxisLineAndOrientationFrame) {
    CDecodageSYSBAS d;
    // The unit factor applies to lengths only: TRAX=10 becomes 100 and TRAY=5 becomes 50, while
    // the angles stay at 90 and 30.
    d.facteurUnite = 10;
    d.DecoderAxe("TRAX=10 TRAY=5 ROTZ=90 ROTX=30");
    EXPECT_POINT_NEAR(d.translation, CDPoint(100, 50, 0), 0);
    // Rotations are kept in the order in which their words appear on the line, Z before X here.
    // They do not commute, so sorting them by axis would change the placement.
    ASSERT_EQ(d.anglesRotation.size(), 2u);
    EXPECT_EQ(d.anglesRotation[0], 90);
    EXPECT_EQ(d.axesRotation[0], Vecteur(0, 0, 1));
    EXPECT_EQ(d.anglesRotation[1], 30);
    EXPECT_EQ(d.axesRotation[1], Vecteur(1, 0, 0));

    // The frame arrives over three lines and is turned into a rotation once the third is read. X
    // goes to (0,1,0) and Y to (-1,0,0), which is 90 degrees about Z; orientationDonnee is then
    // false again.
    CDecodageSYSBAS f;
    f.DecoderAxe("DIRX=(0,1,0)");
    f.DecoderAxe("DIRY=(-1, 0, 0)");
    f.DecoderAxe("DIRZ=(0,0,1)");
    ASSERT_EQ(f.anglesRotation.size(), 1u);
    EXPECT_NEAR(f.anglesRotation[0], 90, 1e-12);
    EXPECT_EQ(f.axesRotation[0], Vecteur(0, 0, 1));
    EXPECT_FALSE(f.orientationDonnee);

    // Not a rotation: not orthonormal, or left-handed.
    for (const char* dirz : {"DIRZ=(0,0,2)", "DIRZ=(0,0,-1)"}) {
        // The first vector has length 2. The second is the opposite of X cross Y: (0,1,0) x
        // (-1,0,0) = (0,0,1). Either way no angle is stored and the frame is counted once.
        CDecodageSYSBAS g;
        g.DecoderAxe("DIRX=(0,1,0)");
        g.DecoderAxe("DIRY=(-1,0,0)");
        g.DecoderAxe(dirz);
        EXPECT_TRUE(g.anglesRotation.empty()) << dirz;
        EXPECT_EQ(g.nbRepereInvalide, 1) << dirz;
    }
}

TEST_F(SysbasLecture, WorldPlacementOfBoxesAndSpheresFollowsAxisFramesAndShifts) {
    Import r = LireChemin(Donnee("placement.sysbas"));
    ASSERT_TRUE(r.lu);
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 4u);
    // TRAX=10 TRAY=5 ROTZ=90: (x, y, z) -> (10 - y, 5 + x, z). BOX6 spans (0..2, 0..3, 0..4).
    EXPECT_POINT_NEAR(Monde(f[0], CDPoint(1, 1.5, 2)), CDPoint(7, 7, 4), 1e-9);
    // Local coordinates are centred on the box, so (-1, -1.5, -2) is the file's corner (0, 0, 0)
    // and lands on the translation itself. The opposite corner is (2, 3, 4) in the file, giving 10
    // - 3, 5 + 2 and 4.
    EXPECT_POINT_NEAR(Monde(f[0], CDPoint(-1, -1.5, -2)), CDPoint(10, 5, 0), 1e-9);
    // Under the same map, (8, 6, 3) is the image of a centre at (1, 2, 3): 10 - 2, 5 + 1, 3.
    EXPECT_POINT_NEAR(Monde(f[1], CDPoint(0, 0, 0)), CDPoint(8, 6, 3), 1e-9);
    // The DIR frame turns X onto Y: the centred box's corner (1, 1.5, 2) goes to (8.5, 6, 2).
    EXPECT_POINT_NEAR(Monde(f[2], CDPoint(1, 1.5, 2)), CDPoint(8.5, 6, 2), 1e-9);
    // SHIFT carries P1 (1, 1, 0) to (101, 1, 0) and turns X onto Y about it.
    EXPECT_POINT_NEAR(Monde(f[3], CDPoint(1, 1.5, 2)), CDPoint(99, 2, 4), 1e-9);
    // Turning about P1 gives (x, y, z) -> (102 - y, x, z). The file's corner (0, 0, 0) goes to
    // (102, 0, 0), and (2, 3, 4) to (99, 2, 4).
    EXPECT_POINT_NEAR(Monde(f[3], CDPoint(-1, -1.5, -2)), CDPoint(102, 0, 0), 1e-9);
}

TEST_F(SysbasLecture, ShiftByTranslationAndRotationWords) {
    // The far corner (2, 2, 2) turns to (-2, 2, 2) and then moves to (3, 1, 2). Translating before
    // turning would give (-1, 7, 2), so the expected point fixes the order of the two steps.
    Import r = Lire(Entete() + "BOX6\nDX=2 DY=2 DZ=2\nEND\nSHIFT\nTRAX=5\nTRAY=-1\nROTZ=90\n");
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 1u);
    // ROTZ turns the region about its own origin, then the translation (5, -1, 0).
    EXPECT_POINT_NEAR(Monde(f[0], CDPoint(1, 1, 1)), CDPoint(5 - 2, -1 + 2, 2), 1e-9);
}

// --- Shapes -----------------------------------------------------------------------------------

TEST_F(SysbasLecture, BoxAndSphereEdgeCases) {
    // position is the expected centre of the region, d1 to d3 its stored dimensions and paroi its
    // stored wall; epaisseur is the THICK given in the file.
    struct Cas {
        const char* forme;
        double epaisseur;
        CDPoint position;
        double d1, d2, d3, paroi;
    };
    // A negative DX moves the centre to the other side and is stored as a positive size. With
    // THICK=1 and DX=2 the walls meet, so BOX6 is stored with wall 0, while BOX5 grows by two
    // walls on each axis, 2 to 4 and 20 to 22. A sphere whose wall reaches its centre stores minus
    // half its radius, 10 giving -5. DIAMETER is not taken for DIAM, so that radius is 0.
    const Cas cas[] = {
        {"BOXCG6\nDX=10 DY=20 DZ=30", 1, CDPoint(0, 0, 0), 10, 20, 30, 1},
        {"BOX6\nDX=-10 DY=20 DZ=30", 1, CDPoint(-5, 10, 15), 10, 20, 30, 1},
        {"BOX6\nDX=2 DY=20 DZ=30", 1, CDPoint(1, 10, 15), 2, 20, 30, 0},
        {"BOX6\nD=5 DZ=7", 1, CDPoint(2.5, 0, 3.5), 5, 0, 7, 0},
        {"BOX6\nDX = 10", 1, CDPoint(0, 0, 0), 0, 0, 0, 0},
        {"BOX6\n", 1, CDPoint(0, 0, 0), 0, 0, 0, 0},
        {"BOX5\nDX=2 DY=20 DZ=30", 1, CDPoint(2, 11, 16), 4, 22, 32, 1},
        {"SPHERE\nP1=(1,2,3)\nP2=(0,0,0)\nP3=(0,0,0)\nDIAM=20\nANGLE1=0", 10, CDPoint(1, 2, 3), 10,
         0, 0, -5},
        {"SPHERE\nP1=(1,2,3)\n\n\nDIAM=20\n", 2, CDPoint(1, 2, 3), 10, 0, 0, 2},
        {"SPHERE\nP1=(1,2,3)\n\n\nDIAMETER=4\n", 2, CDPoint(1, 2, 3), 0, 0, 0, -0.0},
    };
    for (const Cas& c : cas) {
        Import r = Lire(Entete("$RADIATION MATER=ALUMINIU THICK=" + Format("%g", c.epaisseur)) +
                        c.forme + "\nEND\n");
        const std::vector<CComposant*> f = Feuilles(r.Racine());
        // BOX5 gives a second leaf for its opening, hence a minimum and not an exact count.
        ASSERT_GE(f.size(), 1u) << c.forme;
        EXPECT_POINT_NEAR(Position(f[0]), c.position, 1e-12);
        EXPECT_EQ(f[0]->dim1, c.d1) << c.forme;
        EXPECT_EQ(f[0]->dim2, c.d2) << c.forme;
        EXPECT_EQ(f[0]->dim3, c.d3) << c.forme;
        // -0.0 and 0.0 compare equal here, so the sign written in the last row is not checked.
        EXPECT_EQ(f[0]->epaisseur, c.paroi) << c.forme;
        EXPECT_EQ(f[0]->modeAffichage, CComposant::AffichageContours);
    }
}

TEST_F(SysbasLecture, OpenBoxVoidLiesInTheOpenWall) {
    // The opening is one wall thick and lies at the end of the box where Z starts. The first box
    // has grown to 4 x 22 x 32, so its opening is 2 x 20 x 1 centred at z = 0.5. The centred box
    // runs from -15 to 15 in Z, which puts the opening at -14.5.
    const struct {
        const char* forme;
        CDPoint vide;
        double d1, d2, d3;
    } cas[] = {
        {"BOX5\nDX=2 DY=20 DZ=30", CDPoint(2, 11, 0.5), 2, 20, 1},
        {"BOX5\nDX=10 DY=20 DZ=-30", CDPoint(5, 10, -0.5), 8, 18, 1},
        {"BOXCG5\nDX=10 DY=20 DZ=30", CDPoint(0, 0, -14.5), 8, 18, 1},
    };
    for (const auto& c : cas) {
        Import r = Lire(Entete() + c.forme + "\nEND\n");
        const std::vector<CComposant*> f = Feuilles(r.Racine());
        ASSERT_EQ(f.size(), 2u) << c.forme;
        EXPECT_POINT_NEAR(Position(f[1]), c.vide, 1e-12);
        EXPECT_EQ(f[1]->dim1, c.d1);
        EXPECT_EQ(f[1]->dim2, c.d2);
        EXPECT_EQ(f[1]->dim3, c.d3);
        EXPECT_EQ(f[1]->materiau, 0);
        EXPECT_EQ(f[1]->densite, 0);
        // The box remains its parent's main child; the opening comes after it.
        EXPECT_EQ(f[0]->parent->indexEnfantPrincipal, 0);
    }
}

TEST_F(SysbasLecture, AnalyticVolumesFromTheModel) {
    const double pi = M_PI;
    // BOX6 loses a wall at both ends of each axis: 6000 - 8 * 18 * 28 = 1968. BOX5 has only one
    // wall along Z, so its inside is 29 deep and 1824 remains. With THICK=10 the sphere of radius
    // 10 is full.
    const struct {
        const char* forme;
        double epaisseur;
        double volume;
    } cas[] = {
        {"BOX6\nDX=10 DY=20 DZ=30", 1, 10 * 20 * 30 - 8 * 18 * 28},
        {"BOX5\nDX=10 DY=20 DZ=30", 1, 10 * 20 * 30 - 8 * 18 * 29},
        {"BOXCG5\nDX=10 DY=20 DZ=30", 2, 10 * 20 * 30 - 6 * 16 * 28},
        {"SPHERE\nP1=(0,0,0)\n\n\nDIAM=20\n", 2, 4.0 / 3 * pi * (1000 - 512)},
        {"SPHERE\nP1=(0,0,0)\n\n\nDIAM=20\n", 10, 4.0 / 3 * pi * 1000},
    };
    for (const auto& c : cas) {
        Import r = Lire(Entete("$RADIATION MATER=ALUMINIU THICK=" + Format("%g", c.epaisseur)) +
                        c.forme + "\nEND\n");
        std::vector<CComposant*> elements;
        Elements(r.Racine(), elements);
        // An open box has two leaves but counts as one element, so its volume takes the opening
        // into account.
        ASSERT_EQ(elements.size(), 1u) << c.forme;
        CInformation info;
        // The tolerance is relative, one part in a thousand: about 2 on the 1968 of the first row.
        EXPECT_NEAR(info.Volume(elements[0]), c.volume, c.volume * 1e-3) << c.forme;
    }
}

TEST_F(SysbasLecture, GroupIsPlacedOnceByItsFirstBuiltShape) {
    // The first box comes before any material or thickness, so it is counted but neither built nor
    // used to place the group. The next two are built, and only the first of them applies the
    // axis; applying it twice would leave four transformations.
    Import r = Lire(
        "<1> G\n$AXIS TRAX=10 ROTZ=90\n$TSHAPE\nBOX6\nDX=1 DY=1 DZ=1\nEND\n"
        "$RADIATION MATER=ALUMINIU THICK=0.1\n$TSHAPE\nBOX6\nDX=1 DY=1 DZ=1\nEND\nBOX6\nDX=1 DY=1 DZ=1\nEND\n");
    CComposant* g = r.Racine()->GetEnfant(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(r.importeur->nbSansProprietes, 1);
    ASSERT_EQ(g->NbTransformations(), 2);
    // The translation has to come before the rotation in the list, as the order decides where the
    // children end up.
    EXPECT_EQ(g->transformations[0]->type, CTransformation::Translation);
    EXPECT_EQ(g->transformations[1]->type, CTransformation::Rotation);
    EXPECT_EQ(g->NbEnfants(), 2);
}

TEST_F(SysbasLecture, AbbreviatedOrLowerCaseShapeWordsBuildNothingAndConsumeNothing) {
    // The properties are complete here, so nothing but the words themselves can prevent a shape.
    // The zero in nbSansProprietes shows that none of them was even taken for a shape.
    Import r = Lire(Entete() + "BOX\nbox6\nDX=1\nEND\nB\n");
    EXPECT_EQ(Feuilles(r.Racine()).size(), 0u);
    EXPECT_EQ(r.importeur->nbSansProprietes, 0);
}

// --- Materials --------------------------------------------------------------------------------

TEST_F(SysbasLecture, SeedsFindThePureAluminiumAndSilicon) {
    Import r = Lire(
        Entete() +
        "BOX6\nDX=1 DY=1 DZ=1\nEND\n$RADIATION MATER=SILICIUM THICK=1\n$TSHAPE\nBOX6\nDX=1 DY=1 DZ=1\nEND\n");
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0]->materiau, 1);
    EXPECT_NEAR(f[0]->densite, 2.699, 1e-9);
    EXPECT_EQ(f[1]->materiau, 2);
    EXPECT_NEAR(f[1]->densite, 2.33, 1e-9);
    EXPECT_TRUE(r.importeur->materiauxInconnus.empty());
    // Three entries are the list before any addition, number 0 included, so both names were
    // matched to existing materials.
    EXPECT_EQ(r.document->m_pMateriaux->GetTaille(), 3);
}

TEST_F(SysbasLecture, UnknownNamesAreAddedAsAluminiumAndReferenceNamesIgnoreCase) {
    // XYZ first: a new name with a thickness completes the properties.
    Import r = Lire(Entete("$RADIATION MATER=XYZ THICK=2") + "BOX6\nDX=5 DY=5 DZ=5\nEND\n" +
                    "$RADIATION MATER=COPPER THICK=1\n$TSHAPE\nBOX6\nDX=5 DY=5 DZ=5\nEND\n" +
                    "$RADIATION MATER=copper THICK=1\n$TSHAPE\nBOX6\nDX=5 DY=5 DZ=5\nEND\n");
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 3u);
    const CListeMateriaux& liste = *r.document->m_pMateriaux;
    // The three initial materials plus XYZ and Copper. "copper" adds no sixth entry, though its
    // spelling is still listed among the unknown names below.
    ASSERT_EQ(liste.GetTaille(), 5);
    EXPECT_EQ(liste.materiaux[3].nom, "XYZ");
    EXPECT_EQ(liste.materiaux[3].numero, 3);
    // An unknown name keeps its own label but takes the composition of aluminium, atomic number
    // 13, and its density.
    EXPECT_EQ(liste.materiaux[3].listeZ, std::vector<int>{13});
    EXPECT_EQ(f[0]->materiau, 3);
    EXPECT_NEAR(f[0]->densite, 2.699, 1e-9);
    EXPECT_EQ(liste.materiaux[4].nom, "Copper");
    EXPECT_EQ(f[1]->materiau, 4);
    EXPECT_NEAR(f[1]->densite, 8.96, 1e-9);
    // A second name for the same reference shares its document material, without a message.
    EXPECT_EQ(f[2]->materiau, 4);
    EXPECT_NEAR(f[2]->densite, 8.96, 1e-9);
    EXPECT_EQ(r.importeur->materiauxInconnus, "    XYZ\n    COPPER\n    copper\n");
    EXPECT_FALSE(Montre(SubstituerArguments(Texte(34705), {"copper"})));
    EXPECT_TRUE(Montre(Texte(34704) + "    XYZ\n"));
}

TEST_F(SysbasLecture, ThermalThicknessAloneBuildsNothing) {
    // A thickness read in $THERMAL does not count as the one that $RADIATION must supply, so the
    // box is counted as lacking properties.
    Import r = Lire("<1> G\n$THERMAL THICK=3\n$TSHAPE\nBOX6\nDX=1 DY=1 DZ=1\nEND\n");
    EXPECT_EQ(Feuilles(r.Racine()).size(), 0u);
    EXPECT_EQ(r.importeur->nbSansProprietes, 1);
}

// --- Report and whole-file behaviour ----------------------------------------------------------

TEST_F(SysbasLecture, ClosingReportText) {
    Import r = LireChemin(Donnee("rapport.sysbas"));
    ASSERT_TRUE(r.lu);
    // The two shape lines add up to the shapes built, and 2 out of 3 is 66.7 %. The report has to
    // match in full, line breaks included.
    const std::string attendu = Texte(34683) + " built: 1\n" + Texte(34691) + " built: 1\n\n" +
                                SubstituerArguments(Texte(34700), {"1"}) +
                                "\nShapes read: 3\nShapes built: 2 (66.7 %)\n" +
                                "Shapes not built: 1";
    EXPECT_EQ(r.importeur->TexteRapport(), attendu);
    const std::vector<std::string> boites = FileReponsesTest::TextesMontres();
    EXPECT_NE(std::find(boites.begin(), boites.end(), attendu), boites.end());
    EXPECT_NE(std::find(boites.begin(), boites.end(), Texte(34704) + "    COPPER\n"), boites.end());
    // Every $TSHAPE line is announced.
    EXPECT_EQ(std::count(boites.begin(), boites.end(), "$TSHAPE"), 2);
}

TEST_F(SysbasLecture, FileWithoutShapesReportsZeroPercent) {
    Import r = LireChemin(Donnee("pas_sysbas.xml"));
    ASSERT_TRUE(r.lu);
    // With no shape read the percentage is 0.0 instead of a division by zero. The two leading line
    // breaks remain although no line per shape precedes them.
    EXPECT_EQ(r.importeur->TexteRapport(),
              "\n\nShapes read: 0\nShapes built: 0 (0.0 %)\nShapes not built: 0");
    EXPECT_EQ(Feuilles(r.Racine()).size(), 0u);
}

TEST_F(SysbasLecture, SameFileTwiceGivesTheSameModel) {
    Import a = LireChemin(Donnee("placement.sysbas"));
    Import b = LireChemin(Donnee("placement.sysbas"));
    EXPECT_EQ(Decrire(a.Racine()), Decrire(b.Racine()));
    // Two empty models would also be equal, so the length makes sure that something was described.
    EXPECT_GT(Decrire(a.Racine()).size(), 200u);
}

TEST_F(SysbasLecture, UnreadableFileAndStopFail) {
    Import r = LireChemin(courant + "absent.sysbas");
    EXPECT_FALSE(r.lu);
    // The root exists even after a failed opening, but has no children.
    EXPECT_EQ(r.Racine()->NbEnfants(), 0);
    EXPECT_TRUE(Montre(Texte(34005)));

    int lignes = 0;
    // The callback returns true on its sixth call, which stops the reading and makes it fail. Read
    // to its end, this file builds four boxes, so fewer leaves show that it was cut short.
    Import s = LireChemin(Donnee("groupes.sysbas"), [&lignes] { return ++lignes > 5; });
    EXPECT_FALSE(s.lu);
    EXPECT_LT(Feuilles(s.Racine()).size(), 4u);
}

// --- Input that is not SYSBAS text --------------------------------------------------------------

TEST(LectureSysbas, ValuesThatAreNotNumbersReadNaNAndEmptyOnesZero) {
    // Unlike LireNombreSysbas, this reader separates a missing value from a wrong one: empty or
    // blank text is 0, while "abc" or an overflow is NaN, which the shape code can then detect.
    const struct {
        const char* texte;
        double valeur;
    } cas[] = {{"12.5", 12.5}, {"-3", -3}, {"+.5", 0.5}, {"2E-2mm", 0.02},
               {"", 0},        {"  ", 0},  {"5.", 5}};
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(LireValeurSysbas(c.texte), c.valeur) << c.texte;
    for (const char* texte : {"nan", "NaN", "inf", "-infinity", "abc", ".", "-", "1e999", "x1"})
        EXPECT_TRUE(std::isnan(LireValeurSysbas(texte))) << texte;
}

// A UTF-16 file or binary data is refused before a line is read, naming the file: nothing built.
TEST_F(SysbasLecture, Utf16AndBinaryFilesAreRefusedNamingTheFile) {
    const std::string texte = Entete() + "BOXCG6\nDX=10 DY=20 DZ=30\nEND\n";
    // FF FE is the byte order mark of little-endian UTF-16, so the loop below puts each
    // character's low byte first and a NUL after it.
    std::string utf16 = "\xFF\xFE";
    for (const char c : texte) utf16 += std::string{c, '\0'};
    std::string octets(4096, '\0');
    // The seed is fixed and the standard defines the sequence of mt19937, so each run tests the
    // same bytes.
    std::mt19937 aleatoire(117);
    for (char& c : octets) c = static_cast<char>(aleatoire());
    // Binary data after text: the first NUL decides, anywhere in the first 64 KiB.
    const std::string apresTexte = texte + std::string(3, '\0') + texte;
    for (const std::string& contenu : {utf16, octets, apresTexte}) {
        // The shown texts are compared as a whole list, so those of the previous pass must be
        // removed first.
        FileReponsesTest::Vider();
        Import r = Lire(contenu);
        EXPECT_FALSE(r.lu);
        EXPECT_EQ(Feuilles(r.Racine()).size(), 0u);
        EXPECT_EQ(FileReponsesTest::TextesMontres(),
                  std::vector<std::string>{
                      SubstituerArguments(Texte(34990), {courant + "essai.sysbas"})});
    }
    // The same text in one byte a character is read.
    Import bon = Lire(texte);
    // The text itself is valid, so the refusals above come from the encoding or the NUL bytes and
    // not from the content.
    EXPECT_TRUE(bon.lu);
    EXPECT_EQ(Feuilles(bon.Racine()).size(), 1u);
}

// A coordinate or a parameter that is not a number leaves its shape out, counted in the report,
// instead of reading as 0; so does a shape that the end of the file cuts short, and a line of
// control characters is counted as not understood.
TEST_F(SysbasLecture, ValuesThatAreNotNumbersAndShapesCutShortAreCountedNotReadAsZero) {
    // construites counts leaves, invalides counts values and not shapes, and tronquees counts
    // shapes cut off by the end of the file.
    struct Cas {
        std::string formes;
        int construites, invalides, tronquees;
    };
    // In the row with DY=inf and DZ=NaN one box holds two bad values, so invalides is 2, and the
    // box after it is still built. A shape is cut short when its closing records are absent, as
    // for the FACET that never reaches SURFACE.
    const Cas cas[] = {
        {"SPHERE\nP1=(1,2,3)\n\n\nDIAM=20\n\nEND\n", 1, 0, 0},
        {"SPHERE\nP1=(nan,2,3)\n\n\nDIAM=20\n\nEND\n", 0, 1, 0},
        {"SPHERE\nP1=(1,2,3)\n\n\nDIAM=abc\n\nEND\n", 0, 1, 0},
        {"BOXCG6\nDX=10 DY=inf DZ=NaN\nEND\nBOXCG6\nDX=1 DY=1 DZ=1\nEND\n", 1, 2, 0},
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,x)\nP3=(1,0,0)\nDIAM=2\nEND\n", 0, 1, 0},
        {"FACET\n,(0,0,0)\n,(4,nan,0)\n,(0,4,0)\nSURFACE\n", 0, 1, 0},
        {"BOXCG6\nDX=1 DY=1 DZ=1\nEND\nSPHERE\nP1=(1,2,3)\n", 1, 0, 1},
        {"BOXCG6\n", 0, 0, 1},
        {"FACET\n,(0,0,0)\n,(4,0,0)\n", 0, 0, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formes);
        Import r = Lire(Entete() + c.formes);
        ASSERT_TRUE(r.lu);
        EXPECT_EQ(Feuilles(r.Racine()).size(), static_cast<size_t>(c.construites));
        EXPECT_EQ(r.importeur->nbValeursInvalides, c.invalides);
        EXPECT_EQ(r.importeur->nbFormesTronquees, c.tronquees);
        const std::string rapport = r.importeur->TexteRapport();
        // Checked both ways: the line has to be in the report when the count is positive and
        // absent when it is zero.
        EXPECT_EQ(rapport.find(SubstituerArguments(Texte(34991), {std::to_string(c.invalides)})) !=
                      std::string::npos,
                  c.invalides > 0)
            << rapport;
        EXPECT_EQ(rapport.find(SubstituerArguments(Texte(34992), {std::to_string(c.tronquees)})) !=
                      std::string::npos,
                  c.tronquees > 0)
            << rapport;
        for (const CComposant* f : Feuilles(r.Racine()))
            EXPECT_TRUE(std::isfinite(f->dim1) && std::isfinite(f->dim2) && std::isfinite(f->dim3));
    }
    // A moved group whose point is not a number stays where it was.
    Import deplace =
        Lire(Entete() +
             "BOXCG6\nDX=1 DY=1 DZ=1\nEND\nSHIFT\nP1=(0,0,0)\nP1'=(nan,5,5)\nP2=(1,0,0)\n"
             "P2'=(1,5,5)\nP3=(0,1,0)\nP3'=(0,6,5)\n");
    // One bad coordinate among the six points cancels the whole shift. The box was centred on the
    // origin, so its centre is still there.
    EXPECT_EQ(deplace.importeur->nbValeursInvalides, 1);
    const std::vector<CComposant*> f = Feuilles(deplace.Racine());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_POINT_NEAR(Monde(f[0], CDPoint(0, 0, 0)), CDPoint(0, 0, 0), 1e-12);

    Import controle = Lire(Entete() + "BOXCG6\nDX=1 DY=1 DZ=1\nEND\n\x01\x02\x03\x7F\x05\n");
    // The five control characters share one line and count once.
    EXPECT_EQ(controle.importeur->nbLignesIllisibles, 1);
    EXPECT_NE(controle.importeur->TexteRapport().find(SubstituerArguments(Texte(34993), {"1"})),
              std::string::npos);
}
