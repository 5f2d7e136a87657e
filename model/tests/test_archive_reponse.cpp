// Solids of the converter's reply read into CAD-solid components.

#include "OutilsArchive.h"
#include "OutilsComposants.h"

using namespace archive_test;

namespace {

// Checks how one solid of the converter's reply becomes a CAD-solid component. Solide writes a
// record field by field, LireSolide feeds it to LireFichierConverti and returns the component, and
// the tests compare its name, fixed values, extents and mesh with what was written. The last test
// alters the bytes of a good record and expects a refusal.
class ReponseConvertisseurTest : public ComposantsTest {};

struct Solide {
    int32_t numero = 4;
    double inutilises[6] = {91, 92, 93, 94, 95, 96};  // not the box: the reader must ignore them
    double centre[3] = {1, 2, 3};
    double volume = -12.5;
    CMaillage maillage;

    // Twelve doubles (6 + 3 + 1 + 2) stand between the number and the mesh, so the mesh starts at
    // byte 4 + 12 * 8 = 100. DamagedRecordIsRefused counts on that offset.
    void Ecrire(CArchive& ar) const {
        ar << numero;
        for (double v : inutilises) ar << v;
        ar << centre[0] << centre[1] << centre[2] << volume << 0.0 << 0.0;
        maillage.Ecrire(ar);
    }
};

Solide SolideExemple() {
    Solide s;
    // Vertex 3, at 999, belongs to no triangle: the vertex indices are the first, third and fifth
    // numbers of each, here 0, 1, 2 and 0, 2, 4. A box taken over all the vertices would show it.
    s.maillage = Maillage({CFPoint(-10, 0, 1), CFPoint(30, 5, 2), CFPoint(0, -4, 3),
                           CFPoint(999, 999, 999), CFPoint(2, 2, -6)},
                          {{{0, 0, 1, 0, 2, 0}}, {{0, 0, 2, 0, 4, 0}}});
    s.maillage.aretes.push_back({0, 1});
    return s;
}

std::unique_ptr<CComposant> LireSolide(const Solide& s, int format, CArchive* suite = nullptr) {
    CArchive ar;
    s.Ecrire(ar);
    if (suite) ar.Ecrire(suite->Octets().data(), suite->Octets().size());
    CArchive lecture(ar.Octets());
    auto c = Nouveau(CComposant::SolideCAO);
    // These three values differ from the ones the tests expect after reading (1, 2.7 and 0), so a
    // reader that left them alone would be noticed.
    c->materiau = 9;
    c->densite = 0.1;
    c->epaisseur = 3;
    c->LireFichierConverti(lecture, 0x00FF00, format);
    // The reader must stop right at the end of its record, leaving exactly the bytes of the
    // following one, or none.
    EXPECT_EQ(lecture.Restant(), suite ? suite->Octets().size() : 0u);
    return c;
}

}  // namespace

TEST_F(ReponseConvertisseurTest, SolideBecomesACadComponentOfFixedMaterialNamedByImport) {
    const Solide s = SolideExemple();
    auto step = LireSolide(s, 1);
    EXPECT_EQ(step->nom, "Step 4");
    EXPECT_EQ(LireSolide(s, 2)->nom, "Iges 4");
    EXPECT_EQ(step->volume, 12.5);
    EXPECT_EQ(step->densite, 2.7);
    EXPECT_EQ(step->materiau, 1);
    EXPECT_EQ(step->epaisseur, 0.0);
    EXPECT_EQ(step->couleur, 0x00FF00);
    EXPECT_DOUBLE_EQ(step->vert, 1.0);
    EXPECT_EQ(step->modeAffichage, CComposant::AffichagePlein);
    EXPECT_EQ(step->etatMaillage, CComposant::MaillageARefaire);
    EXPECT_EQ(step->centreConversion[2], 3.0);
    EXPECT_EQ(step->formeCAO->numero, 4);
    ExpectMemeMaillage(s.maillage, *step->formeCAO->maillage);
}

TEST_F(ReponseConvertisseurTest, ExtentAndBoxComeFromTheVerticesTheTrianglesUse) {
    auto c = LireSolide(SolideExemple(), 1);
    EXPECT_EQ(c->dim1, 40.0);
    EXPECT_EQ(c->dim2, 9.0);
    EXPECT_EQ(c->dim3, 9.0);
    EXPECT_EQ(c->boiteMin.x, -10.0);
    EXPECT_EQ(c->boiteMax.x, 30.0);
    EXPECT_EQ(c->boiteMin.z, -6.0);
    const CFormeCAO& f = *c->formeCAO;
    ASSERT_EQ(f.boitesFacesMin.size(), 2u);
    EXPECT_EQ(f.boitesFacesMin[0], CFPoint(-10, -4, 1));
    EXPECT_EQ(f.boitesFacesMax[1], CFPoint(2, 2, 3));
}

TEST_F(ReponseConvertisseurTest, SolidWithoutTrianglesKeepsTheOpenBox) {
    Solide s;
    s.maillage.sommets = {CFPoint(1, 1, 1)};
    auto c = LireSolide(s, 1);
    // The box keeps its starting bounds, minimum 1e10 and maximum -1e10, because no triangle uses
    // the single vertex. The extent is still the positive 2e10.
    EXPECT_EQ(c->dim1, double(2e10f));
    EXPECT_EQ(c->boiteMin.y, double(1e10f));
    EXPECT_EQ(c->boiteMax.z, double(-1e10f));
}

TEST_F(ReponseConvertisseurTest, RecordsFollowOneAnother) {
    Solide second = SolideExemple();
    second.numero = 9;
    CArchive suite;
    second.Ecrire(suite);
    auto premier = LireSolide(SolideExemple(), 1, &suite);
    EXPECT_EQ(premier->nom, "Step 4");
    CArchive lecture(suite.Octets());
    auto c = Nouveau(CComposant::SolideCAO);
    c->LireFichierConverti(lecture, 0, 2);
    EXPECT_EQ(c->nom, "Iges 9");
}

TEST_F(ReponseConvertisseurTest, DamagedRecordIsRefused) {
    Solide s = SolideExemple();
    CArchive ar;
    s.Ecrire(ar);
    std::vector<uint8_t> octets = ar.Octets();
    // The first corner's vertex index of the last triangle points past the five vertices.
    octets[octets.size() - 10] = 0x20;
    CArchive lecture(octets);
    auto c = Nouveau(CComposant::SolideCAO);
    EXPECT_THROW(c->LireFichierConverti(lecture, 0, 1), ArchiveInvalide);
    // A vertex count larger than what the reply holds.
    std::vector<uint8_t> court = ar.Octets();
    // This copy starts again from the good bytes, so the count is its only damage.
    court[4 + 12 * 8] = 0xFF;
    court[4 + 12 * 8 + 1] = 0xFF;
    CArchive lecture2(court);
    EXPECT_THROW(c->LireFichierConverti(lecture2, 0, 1), ArchiveInvalide);
}
