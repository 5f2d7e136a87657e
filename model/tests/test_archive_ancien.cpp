// Component trees of older files: a small writer lays out records of each old layout, and the
// readers must give today's components (kinds, dimensions, placements, levels, meshes).

#include <cmath>

#include "OutilsArchive.h"
#include "OutilsComposants.h"
#include "platform/Interface.h"

using namespace archive_test;

namespace {

class ArchiveAncienTest : public ComposantsTest {
protected:
    // The recorded texts are emptied after the base set-up, because the layout 1 tests count what
    // was shown: one expects no text at all and another exactly one.
    void SetUp() override {
        ComposantsTest::SetUp();
        FileReponsesTest::Vider();
    }
};

// Copies the written bytes into a fresh archive and reads the whole tree at the given version. The
// check on the remaining bytes catches a field read too narrow or skipped: one double not taken
// leaves 8 bytes over. It is an EXPECT because a gtest ASSERT cannot return from a function that
// yields a value.
std::unique_ptr<CComposant> Lire(const CArchive& ar, int32_t version) {
    CArchive lecture(ar.Octets());
    auto c = std::make_unique<CComposant>(0, 0, std::string());
    c->LireArbre(lecture, version);
    EXPECT_EQ(lecture.Restant(), 0u) << "tree not read to its end";
    return c;
}

// --- Layouts 4, 3 and 2 ---------------------------------------------------------------------------

struct Transfo {
    int32_t kind;
    std::vector<float> valeurs;  // exactly the values stored
};

// Writes the count, then for each entry its kind and values in single precision, even in layouts
// whose other fields are doubles. Nothing gives the number of values, so valeurs must hold just
// what the reader takes for that kind, or all that follows shifts.
void EcrireTransfos(CArchive& ar, const std::vector<Transfo>& liste) {
    ar << int32_t(liste.size());
    for (const Transfo& t : liste) {
        ar << t.kind;
        for (float v : t.valeurs) ar << v;
    }
}

// A leaf of layout 4 (doubles; no volume) or 3 (the same without a transformation list).
struct FeuilleV34 {
    std::string nom, commentaire;
    int32_t kind = CComposant::Boite;
    double position[3] = {0, 0, 0};
    int32_t materiau = 1;
    double densite = 2.7;
    double epaisseur = 0;
    // The defaults suit a box. Another kind must replace them together with divisions: a sphere,
    // for instance, is written here with one double and two integers.
    std::vector<double> dims{10, 20, 30};  // dim1 then the kind's doubles
    std::vector<int32_t> divisions;
    bool transfos = true;  // layout 4 above 0x1030000
    std::vector<Transfo> liste;

    // The order of these statements is the layout itself, as the record has no tags. Layout 3
    // differs from layout 4 by leaving out the transformation list entirely, its count included.
    void Ecrire(CArchive& ar) const {
        ar << nom << commentaire << kind;
        if (transfos) EcrireTransfos(ar, liste);
        ar << position[0] << position[1] << position[2];
        ar << materiau << densite << int32_t(0x112233) << int32_t(201) << epaisseur;
        for (double d : dims) ar << d;
        for (int32_t n : divisions) ar << n;
        ar << 0.5 << 0.25 << 0.125;  // offset
    }
};

// Writes the head of a group without its children. The caller must then append exactly as many
// child records as enfants announces, and for a layout 4 element with a main child also the
// display mode, the mesh state and the mesh.
void EcrireGroupe(CArchive& ar, int32_t kind, int32_t enfants,
                  const std::vector<Transfo>& liste = {}) {
    ar << std::string("G") << std::string() << kind;
    EcrireTransfos(ar, liste);
    ar << enfants;
}

}  // namespace

TEST_F(ArchiveAncienTest, Layout4VolumeTravelsInTheLeafComment) {
    const struct {
        std::string stocke, commentaire;
        double volume;
    } cas[] = {{"outer wall*__*125.5", "outer wall", 125.5},
               {"plain note", "plain note", 0.0},
               {"a*__*b*__*7", "a", 0.0},
               {"*__*12abc", "", 12.0}};
    // The text is cut at the first separator and the rest read as a leading number. For
    // "a*__*b*__*7" the rest is "b*__*7", which starts with no number, so the volume is 0; "12abc"
    // still gives 12.
    for (const auto& k : cas) {
        FeuilleV34 f;
        f.commentaire = k.stocke;
        CArchive ar;
        f.Ecrire(ar);
        auto c = Lire(ar, 0x1030500);
        EXPECT_EQ(c->commentaire, k.commentaire);
        EXPECT_EQ(c->volume, k.volume) << k.stocke;
    }
}

TEST_F(ArchiveAncienTest, Layout4EnlargesVoidBoxesOnly) {
    // Lengths 0.5, 1 and 40 of a void grow by 0.005, 0.002 and 0.002. A negative density enlarges
    // the box just as zero does.
    const struct {
        double densite;
        double attendu[3];
    } cas[] = {
        {0.0, {0.505, 1.002, 40.002}}, {-1.0, {0.505, 1.002, 40.002}}, {2.7, {0.5, 1.0, 40.0}}};
    for (const auto& k : cas) {
        FeuilleV34 f;
        f.densite = k.densite;
        f.dims = {0.5, 1.0, 40.0};
        CArchive ar;
        f.Ecrire(ar);
        auto c = Lire(ar, 0x1030500);
        EXPECT_DOUBLE_EQ(c->dim1, k.attendu[0]) << k.densite;
        EXPECT_DOUBLE_EQ(c->dim2, k.attendu[1]);
        EXPECT_DOUBLE_EQ(c->dim3, k.attendu[2]);
        // Zero density also forces the material to 0, while the density of -1 leaves the stored
        // material 1 in place.
        EXPECT_EQ(c->materiau, k.densite == 0.0 ? 0 : 1);
    }
}

TEST_F(ArchiveAncienTest, Layout4LeafCarriesItsTransformationsOnlyAbove0x1030000) {
    // 0x1030000 is the last version without the list in a leaf and 0x1030001 the first with it, so
    // the pair pins the boundary from both sides.
    for (int32_t version : {0x1030000, 0x1030001, 0x1030500}) {
        FeuilleV34 f;
        f.position[0] = 5;
        f.transfos = version > 0x1030000;
        // The middle entry has kind 0 and no values. The reader drops it, so three stored entries
        // give two and the one of kind 4098 ends at index 1.
        f.liste = {{4097, {1, 2, 3}}, {0, {}}, {4098, {0, 0, 1, 0, 0, 0, 45}}};
        CArchive ar;
        f.Ecrire(ar);
        auto c = Lire(ar, version);
        SCOPED_TRACE(version);
        if (version == 0x1030000) {
            // Placed by position: the position becomes the first translation.
            ASSERT_EQ(c->NbTransformations(), 1);
            EXPECT_EQ(c->transformations[0]->valeurs[0], 5.0);
            EXPECT_EQ(c->x, 0.0);
            continue;
        }
        // With a list present the position is kept as it is: x stays 5 and no translation is made
        // from it.
        ASSERT_EQ(c->NbTransformations(), 2);
        EXPECT_EQ(c->transformations[0]->valeurs[2], 3.0);
        EXPECT_EQ(c->transformations[1]->type, 4098);
        EXPECT_EQ(c->transformations[1]->valeurs[6], 45.0);
        EXPECT_EQ(c->x, 5.0);
    }
}

TEST_F(ArchiveAncienTest, Layout4CadSolidTakesItsStoredFaceBoxes) {
    CArchive ar;
    // In layout 4 the volume of a CAD solid travels in the comment too, so "note*__*99" must give
    // 99.
    ar << std::string("cao") << std::string("note*__*99") << int32_t(1793);
    EcrireTransfos(ar, {});
    ar << 0.0 << 0.0 << 0.0 << int32_t(1) << 2.7 << int32_t(0xFF) << int32_t(201) << 0.0 << 11.0;
    // The integer 41 after the doubles is the cache identifier, which stands directly before the
    // mesh.
    ar << 22.0 << 33.0 << 1.0 << 2.0 << 3.0 << int32_t(41);
    MaillageExemple().Ecrire(ar);
    // MaillageExemple has two face lists, and nine floats follow the mesh for each. Of these the
    // first three are the minimum corner and the next three the maximum: list 1 holds 100 to 108,
    // hence the corners (100, 101, 102) and (103, 104, 105) below.
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 9; ++i) ar << float(f * 100 + i);
    // The box of the whole solid, minimum then maximum, comes after the face boxes and before the
    // offset.
    ar << -1.0 << -2.0 << -3.0 << 4.0 << 5.0 << 6.0;
    ar << 0.0 << 0.0 << 0.0;  // offset
    auto c = Lire(ar, 0x1030500);
    EXPECT_EQ(c->type, CComposant::SolideCAO);
    EXPECT_EQ(c->volume, 99.0);
    EXPECT_EQ(c->dim3, 33.0);
    ASSERT_TRUE(c->formeCAO && c->formeCAO->maillage);
    EXPECT_EQ(c->formeCAO->identifiantCache, 41);
    EXPECT_EQ(c->formeCAO->nbTriangles, 3);
    ASSERT_EQ(c->formeCAO->boitesFacesMin.size(), 2u);
    EXPECT_EQ(c->formeCAO->boitesFacesMin[1], CFPoint(100, 101, 102));
    EXPECT_EQ(c->formeCAO->boitesFacesMax[1], CFPoint(103, 104, 105));
    EXPECT_EQ(c->boiteMin.z, -3.0);
    EXPECT_EQ(c->boiteMax.x, 4.0);
    // Although the mesh was read, the solid is marked to be meshed again.
    EXPECT_EQ(c->etatMaillage, CComposant::MaillageARefaire);
}

TEST_F(ArchiveAncienTest, Layout4ElementMeshWidensTheElementBox) {
    CArchive ar;
    EcrireGroupe(ar, CComposant::Element, 2);
    FeuilleV34 boite;
    boite.Ecrire(ar);
    FeuilleV34 vide;
    // The sphere has material 0 and density 0, which leaves the box as the one solid child and so
    // the main one. An element without a main child would not be followed by a mesh.
    vide.kind = CComposant::Sphere;
    vide.materiau = 0;
    vide.densite = 0;
    vide.dims = {3};
    vide.divisions = {8, 16};
    vide.Ecrire(ar);
    // Display mode, then mesh state; state 2 announces that a mesh and the offset follow.
    ar << int32_t(202) << int32_t(2);
    // The vertices span (-5, 1, 2) to (4, 6, 9). Joined with a box at the origin this gives a
    // minimum of (-5, 0, 0), which is why boiteMin.y must be 0 and not 1.
    Maillage({CFPoint(-5, 1, 2), CFPoint(4, 6, 3), CFPoint(1, 1, 9)}, {{{0, 0, 1, 0, 2, 0}}})
        .Ecrire(ar);
    ar << 1.0 << 2.0 << 3.0;
    auto e = Lire(ar, 0x1030400);
    EXPECT_EQ(e->indexEnfantPrincipal, 0);
    EXPECT_EQ(e->modeAffichage, 202);
    EXPECT_EQ(e->etatMaillage, CComposant::MaillageConstruit);
    ASSERT_TRUE(e->formeCAO);
    EXPECT_EQ(e->formeCAO->nbTriangles, 1);
    // The mesh's own box keeps its open start value here; this reader widens the box of the
    // element instead.
    EXPECT_EQ(e->formeCAO->boiteMinMaillage.x, 1e30f);
    // Widened from the constructor's box (the origin), not reset.
    EXPECT_EQ(e->boiteMin.x, -5.0);
    EXPECT_EQ(e->boiteMin.y, 0.0);
    EXPECT_EQ(e->boiteMax.z, 9.0);
    EXPECT_EQ(e->decalage.y, 2.0);
}

TEST_F(ArchiveAncienTest, Layout3StoresTransformationValuesByTheOldRule) {
    CArchive ar;
    // Under the old rule kind 4101 stores six values, kind 4100 three that belong in slots 3 to 5,
    // and kind 0 six that are skipped. The translation placed last proves that the right number of
    // bytes was consumed before it.
    EcrireGroupe(ar, CComposant::Structure, 0,
                 {{4101, {2, 3, 4, 9, 9, 9}},
                  {4100, {7, 8, 9}},
                  {0, {1, 1, 1, 1, 1, 1}},
                  {4097, {5, 6, 7}}});
    auto s = Lire(ar, 0x1020300);
    ASSERT_EQ(s->NbTransformations(), 4);
    const CTransformation& h = *s->transformations[0];
    EXPECT_EQ(h.valeurs[0], 2.0);
    EXPECT_EQ(h.valeurs[5], 9.0);
    EXPECT_EQ(h.valeurs[6], 0.0);
    const CTransformation& p = *s->transformations[1];
    EXPECT_EQ(p.valeurs[0], 0.0);
    EXPECT_EQ(p.valeurs[3], 7.0);
    // Unlike in layout 4, the entry of kind 0 stays in the list, so the count remains 4.
    EXPECT_EQ(s->transformations[2]->type, 0);
    EXPECT_EQ(s->transformations[3]->valeurs[1], 6.0);
}

// Nothing is written after the children here: at this version an element carries neither mode nor
// mesh. The reader has to leave it without a shape and marked for rebuilding.
TEST_F(ArchiveAncienTest, Layout3ElementIsLeftToRebuildOnceItsPrimitivesArePlaced) {
    CArchive ar;
    EcrireGroupe(ar, CComposant::Element, 2);
    FeuilleV34 boite;
    boite.transfos = false;
    boite.position[0] = 100;
    boite.Ecrire(ar);
    FeuilleV34 vide;
    vide.transfos = false;
    vide.kind = CComposant::Sphere;
    vide.position[1] = 10;
    vide.materiau = 0;
    vide.densite = 0;
    vide.dims = {2};
    vide.divisions = {8, 16};
    vide.Ecrire(ar);
    auto e = Lire(ar, 0x1020200);
    ASSERT_EQ(e->NbEnfants(), 2);
    EXPECT_EQ(e->etatMaillage, CComposant::MaillageARefaire);
    EXPECT_EQ(e->formeCAO, nullptr);
    // The positions (100, 0, 0) and (0, 10, 0) must each have moved into a single translation,
    // with x back at 0; keeping both would place the primitive twice.
    for (int i = 0; i < 2; ++i) {
        const CComposant& f = *e->GetEnfant(i);
        EXPECT_EQ(f.x, 0.0);
        ASSERT_EQ(f.NbTransformations(), 1);
        EXPECT_EQ(f.transformations[0]->valeurs[0], i == 0 ? 100.0 : 0.0);
        EXPECT_EQ(f.transformations[0]->valeurs[1], i == 0 ? 0.0 : 10.0);
    }
    EXPECT_EQ(e->GetEnfant(1)->materiau, 0);
}

TEST_F(ArchiveAncienTest, Layout2RecordsAreSinglePrecisionAndOnlyFirstKindsCarryFields) {
    CArchive ar;
    EcrireGroupe(ar, CComposant::Element, 4);
    const int32_t kinds[] = {CComposant::PortionCylindreZ, CComposant::PrismeX, CComposant::ConeY,
                             CComposant::Detecteur};
    // Each value written as a float here is exact in binary, so the doubles read back can be
    // compared for equality.
    for (int32_t kind : kinds) {
        ar << std::string("f") << std::string() << kind << 1.5f << 2.5f << 3.5f;
        // A detector ends after its colour and mode, without material, density, thickness or
        // dimensions.
        if (kind == CComposant::Detecteur) {
            ar << int32_t(0xFF0000) << int32_t(203);
            continue;
        }
        ar << int32_t(3) << 1.25f << int32_t(0xFF) << int32_t(201) << 0.5f << 4.0f;
        // Of these three solids the cone alone stores more than its first dimension. The reader
        // must not look for further fields after the other two, or it would run into the next
        // record.
        if (kind == CComposant::ConeY) ar << 5.0f << 6.0f << int32_t(9) << int32_t(10);
    }
    auto e = Lire(ar, 0x1010000);
    ASSERT_EQ(e->NbEnfants(), 4);
    for (int i = 0; i < 3; ++i) {
        const CComposant& f = *e->GetEnfant(i);
        EXPECT_EQ(f.dim1, 4.0);
        EXPECT_EQ(f.densite, 1.25);
        EXPECT_EQ(f.epaisseur, 0.5);
        EXPECT_EQ(f.decalage.x, 0.0);
        EXPECT_EQ(f.NbTransformations(), 1);  // the position became a translation
    }
    EXPECT_EQ(e->GetEnfant(0)->dim2, 0.0);
    EXPECT_EQ(e->GetEnfant(2)->dim3, 6.0);
    EXPECT_EQ(e->GetEnfant(2)->nbDivisions2, 10);
    // A detector keeps its position where the solids turn theirs into a translation.
    EXPECT_EQ(e->GetEnfant(3)->z, 3.5);
    // Blue is the high byte of the packed colour, so 0xFF0000 reads as full blue.
    EXPECT_DOUBLE_EQ(e->GetEnfant(3)->bleu, 1.0);
}

// --- Layout 1 ------------------------------------------------------------------------------------

namespace {

// The oldest leaf, in single precision and with its own kind codes. Below, 102 gives a box, 103 a
// plane, 104 a cylinder, 105 a cone, 106 a sphere and 107 a detector, while 101 marks a container.
struct FeuilleV1 {
    int32_t code = 102;  // old box
    bool place = false;
    float translation[3] = {0, 0, 0};
    float angleA = 0, angleB = 0;
    float epaisseur = 0;
    std::vector<float> dims{10, 20, 30};
    std::vector<int32_t> divisions;
    float densite = 2.7f;

    void Ecrire(CArchive& ar) const {
        ar << std::string("v1") << std::string();
        ar << int32_t(place ? 1 : 0);
        // Five floats are present only when the flag before them is 1. The kind code comes after
        // the placement, not before it as in the later layouts.
        if (place) ar << translation[0] << translation[1] << translation[2] << angleA << angleB;
        ar << code;
        if (code == 107) {
            ar << int32_t(0xFF) << int32_t(201);
        } else {
            ar << int32_t(2) << densite << int32_t(0xFF) << int32_t(201) << epaisseur;
            for (float d : dims) ar << d;
            for (int32_t n : divisions) ar << n;
        }
        ar << int32_t(-7);  // discarded
    }
};

// Builds a placed leaf with two angles in degrees. Divisions are filled in for cylinders and cones
// only; a caller asking for a sphere must set them, or its record comes out too short.
FeuilleV1 Tournee(int32_t code, float a, float b, std::vector<float> dims) {
    FeuilleV1 f;
    f.code = code;
    f.place = true;
    f.angleA = a;
    f.angleB = b;
    f.dims = std::move(dims);
    if (code == 104 || code == 105) f.divisions = {4, 12};
    return f;
}

std::unique_ptr<CComposant> LireFeuilleV1(const FeuilleV1& f) {
    CArchive ar;
    f.Ecrire(ar);
    return Lire(ar, 0x1000100);
}

// Writes an unplaced container: flag 0, code 101 and the number of children, whose records the
// caller appends. Containers have no trailing integer as leaves do.
void EcrireConteneurV1(CArchive& ar, int32_t enfants) {
    ar << std::string("C") << std::string() << int32_t(0) << int32_t(101) << enfants;
}

}  // namespace

TEST_F(ArchiveAncienTest, Layout1LeavesTurnedByQuarterTurnsTakeTheTurnedAxes) {
    // Angle A turns about Y and angle B about Z. A quarter turn B exchanges dim1 and dim2 of a
    // box, a quarter turn A exchanges dim1 and dim3. A cylinder along Z goes to X with A and on to
    // Y with B, while B alone leaves it along Z. For a cone, A=90 and A=180 exchange the last two
    // dimensions and A=270 does not.
    const struct {
        const char* nom;
        FeuilleV1 f;
        int32_t kind;
        double dims[3];
        double epaisseur;
    } cas[] = {
        {"box B=90", Tournee(102, 0, 90, {10, 20, 30}), CComposant::Boite, {20, 10, 30}, 0},
        {"box A=90", Tournee(102, 90, 0, {10, 20, 30}), CComposant::Boite, {30, 20, 10}, 0},
        {"box B=-90", Tournee(102, 0, -90, {10, 20, 30}), CComposant::Boite, {20, 10, 30}, 0},
        {"cylinder A=90", Tournee(104, 90, 0, {5, 40}), CComposant::CylindreX, {5, 40, 0}, 0},
        {"cylinder A=90 B=90", Tournee(104, 90, 90, {5, 40}), CComposant::CylindreY, {5, 40, 0}, 0},
        {"cylinder B=90", Tournee(104, 0, 90, {5, 40}), CComposant::CylindreZ, {5, 40, 0}, 0},
        {"cone A=90", Tournee(105, 90, 0, {1, 2, 3}), CComposant::ConeX, {1, 3, 2}, 0},
        {"cone A=180", Tournee(105, 180, 0, {1, 2, 3}), CComposant::ConeZ, {1, 3, 2}, 0},
        {"cone A=270", Tournee(105, 270, 0, {1, 2, 3}), CComposant::ConeX, {1, 2, 3}, 0},
        {"sphere A=90", Tournee(106, 90, 0, {7}), CComposant::Sphere, {7, 0, 0}, 0},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        FeuilleV1 f = k.f;
        // Tournee gives spheres no divisions, yet their record needs two.
        if (f.code == 106) f.divisions = {8, 8};
        auto c = LireFeuilleV1(f);
        EXPECT_EQ(c->type, k.kind);
        EXPECT_EQ(c->dim1, k.dims[0]);
        EXPECT_EQ(c->dim2, k.dims[1]);
        EXPECT_EQ(c->dim3, k.dims[2]);
        EXPECT_EQ(c->epaisseur, k.epaisseur);
    }
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

// The thickness becomes the third dimension of the box: 10 x 20 turned by B=90 with thickness 2
// gives 20 x 10 x 2. It has to be cleared afterwards, or it would count as the thickness of the
// box as well.
TEST_F(ArchiveAncienTest, Layout1TurnedPlaneBecomesASolidBoxOfItsThickness) {
    FeuilleV1 f = Tournee(103, 0, 90, {10, 20});
    f.epaisseur = 2;
    auto c = LireFeuilleV1(f);
    EXPECT_EQ(c->type, CComposant::Boite);
    EXPECT_EQ(c->dim1, 20.0);
    EXPECT_EQ(c->dim2, 10.0);
    EXPECT_EQ(c->dim3, 2.0);
    EXPECT_EQ(c->epaisseur, 0.0);  // a wall, not a negative thickness
    // Unturned, a plane stays a plane.
    FeuilleV1 g = Tournee(103, 0, 0, {10, 20});
    g.epaisseur = 2;
    EXPECT_EQ(LireFeuilleV1(g)->type, CComposant::Plan);
}

// 45 degrees cannot be expressed by exchanging axes. The leaf is still read, with its dimensions
// in stored order and its translation kept, and one message is shown.
TEST_F(ArchiveAncienTest, Layout1LeafAtAnAngleOffTheAxesIsReportedAndReadUnturned) {
    FeuilleV1 f = Tournee(102, 45, 0, {10, 20, 30});
    f.translation[0] = 4;
    auto c = LireFeuilleV1(f);
    EXPECT_EQ(c->type, CComposant::Boite);
    EXPECT_EQ(c->dim1, 10.0);
    EXPECT_EQ(c->dim3, 30.0);
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(
        textes[0],
        "This file cannot be converted : a basic object is not parallel to axis.\n"
        "To solve this problem, open the file with the last version of the program and insert this objet in a "
        "container, where it will have zero coordinates.");
    ASSERT_EQ(c->NbTransformations(), 1);
    EXPECT_EQ(c->transformations[0]->valeurs[0], 4.0);
}

TEST_F(ArchiveAncienTest, Layout1AnglesNotANumberOrHugeAreRefusedAsDamage) {
    // These angles must be refused before being turned into integers. For -2.4e9 the quotient by
    // 90, about -26.7 million, fits in 32 bits, but multiplied by 90 again it falls below
    // -2147483648.
    const struct {
        const char* nom;
        float a, b;
    } cas[] = {{"NaN", std::nanf(""), 0},
               {"infinite", 0, INFINITY},
               {"beyond int", 3e10f, 0},
               {"90 x q overflows", 0, -2.4e9f},
               {"just past the limit", 1.5e6f, 0}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        for (int32_t code : {102, 101}) {  // a leaf and a container
            CArchive ar;
            if (code == 101) {
                ar << std::string("C") << std::string() << int32_t(1) << 1.0f << 2.0f << 3.0f << k.a
                   << k.b << int32_t(101) << int32_t(0);
            } else {
                Tournee(102, k.a, k.b, {10, 20, 30}).Ecrire(ar);
            }
            // Lire is not used, since it expects the tree to be read to its end.
            CArchive lecture(ar.Octets());
            CComposant c(0, 0, std::string());
            EXPECT_THROW(c.LireArbre(lecture, 0x1000100), ArchiveInvalide);
        }
    }
    // A whole number of turns far from 0 is still a quarter-turn placement.
    EXPECT_EQ(LireFeuilleV1(Tournee(102, 0, 90 + 360 * 1000, {10, 20, 30}))->dim1, 20.0);
}

// A container may stand at any angle, as it takes real rotations instead of exchanged axes. Angle
// A comes back as the rotation about Y and angle B as the one about Z.
TEST_F(ArchiveAncienTest, Layout1ContainerGetsItsPlacementAsTranslationAndRotations) {
    CArchive ar;
    ar << std::string("C") << std::string() << int32_t(1) << 1.0f << 2.0f << 3.0f << 30.0f << 60.0f
       << int32_t(101) << int32_t(0);
    auto c = Lire(ar, 0x1000100);
    EXPECT_EQ(c->type, CComposant::Structure);
    double tx, ty, tz, rz, rx, ry;
    ASSERT_TRUE(c->GetPlacementSimple(&tx, &ty, &tz, &rz, &rx, &ry));
    EXPECT_EQ(tx, 1.0);
    EXPECT_EQ(tz, 3.0);
    EXPECT_EQ(ry, 30.0);
    EXPECT_EQ(rz, 60.0);
}

TEST_F(ArchiveAncienTest, Layout1ContainersAreFittedIntoElementsAndRegions) {
    // Root: box, detector, two spheres.
    CArchive ar;
    EcrireConteneurV1(ar, 4);
    FeuilleV1 boite;
    boite.Ecrire(ar);
    FeuilleV1 detecteur;
    detecteur.code = 107;
    detecteur.Ecrire(ar);
    FeuilleV1 sphere;
    sphere.code = 106;
    sphere.dims = {5};
    sphere.divisions = {8, 8};
    sphere.Ecrire(ar);
    sphere.Ecrire(ar);
    auto racine = Lire(ar, 0x1000100);
    EXPECT_EQ(racine->type, CComposant::Structure);
    // Neighbouring primitives share one element inside one region, and the detector ends the run.
    // Four children therefore become three: region, detector, region, the last holding both
    // spheres.
    ASSERT_EQ(racine->NbEnfants(), 3);
    const CComposant& r1 = *racine->GetEnfant(0);
    const CComposant& r2 = *racine->GetEnfant(2);
    EXPECT_EQ(r1.type, CComposant::Region);
    EXPECT_EQ(racine->GetEnfant(1)->type, CComposant::Detecteur);
    EXPECT_EQ(r2.type, CComposant::Region);
    ASSERT_EQ(r1.NbEnfants(), 1);
    ASSERT_EQ(r2.NbEnfants(), 1);
    EXPECT_EQ(r1.GetEnfant(0)->type, CComposant::Element);
    EXPECT_EQ(r1.GetEnfant(0)->GetEnfant(0)->type, CComposant::Boite);
    const CComposant& e2 = *r2.GetEnfant(0);
    ASSERT_EQ(e2.NbEnfants(), 2);
    EXPECT_EQ(e2.GetEnfant(1)->type, CComposant::Sphere);
    // Parents follow the new levels.
    EXPECT_EQ(e2.parent, &r2);
    EXPECT_EQ(e2.GetEnfant(0)->parent, &e2);
    EXPECT_EQ(r2.parent, racine.get());
    EXPECT_TRUE(r1.nom.empty());

    // A sub-container of primitives becomes an element; one of elements only, a region.
    CArchive imbrique;
    // Depth first: the root holds one container, which holds two, the first with a box and the
    // second with a sphere.
    EcrireConteneurV1(imbrique, 1);
    EcrireConteneurV1(imbrique, 2);
    EcrireConteneurV1(imbrique, 1);
    boite.Ecrire(imbrique);
    EcrireConteneurV1(imbrique, 1);
    sphere.Ecrire(imbrique);
    auto r = Lire(imbrique, 0x1000100);
    ASSERT_EQ(r->NbEnfants(), 1);
    const CComposant& region = *r->GetEnfant(0);
    EXPECT_EQ(region.type, CComposant::Region);
    ASSERT_EQ(region.NbEnfants(), 2);
    EXPECT_EQ(region.GetEnfant(0)->type, CComposant::Element);
    EXPECT_EQ(region.GetEnfant(1)->GetEnfant(0)->type, CComposant::Sphere);
}

TEST_F(ArchiveAncienTest, EachReaderIgnoresVersionsOutsideItsRange) {
    CArchive ar;
    // Four bytes give a reader something to consume, so a reader that wrongly accepts the version
    // cannot leave the position at 0. The versions tried stand just outside the ranges; 0x101FFFF
    // and 0x1020000, for example, lie on either side of the start of layout 3.
    ar << int32_t(1);
    const struct {
        void (CComposant::*lire)(CArchive&, int32_t);
        int32_t version;
    } cas[] = {{&CComposant::LireV1, 0x1000101},
               {&CComposant::LireV2, 0x1000100},
               {&CComposant::LireV2, 0x1020000},
               {&CComposant::LireV3, 0x101FFFF},
               {&CComposant::LireV4, 0x1020300}};
    for (const auto& k : cas) {
        CArchive lecture(ar.Octets());
        CComposant c(0, 0, "");
        (c.*k.lire)(lecture, k.version);
        EXPECT_EQ(lecture.Position(), 0u) << std::hex << k.version;
    }
}
