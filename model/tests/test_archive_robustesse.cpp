// Damaged component archives: every prefix of a good file, altered bytes and absurd counts give
// an archive error and a tree the caller can drop, never a crash or a huge allocation.

#include <BRepPrimAPI_MakeBox.hxx>

#include "OutilsArchive.h"
#include "OutilsComposants.h"

using namespace archive_test;

namespace {

class ArchiveRobustesseTest : public ComposantsTest {};

// A tree with groups, every leaf family, a CAD solid with a mesh (and one with a shape), and an
// element with its merged mesh.
std::unique_ptr<CComposant> ArbreComplet(bool avecForme) {
    auto s = Nouveau(CComposant::Structure, "S");
    CComposant* r = Ajouter(*s, Nouveau(CComposant::Region, "R"));
    r->InsererTransformation(0, CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 30));
    CComposant* e = Ajouter(*r, Nouveau(CComposant::Element, "E"));
    auto b = Nouveau(CComposant::Boite, "B");
    b->materiau = 1;
    b->densite = 2.7;
    Ajouter(*e, std::move(b));
    auto v = Nouveau(CComposant::PrismeZ, "P");
    v->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(1, 0, 0), CDPoint(0, 1, 0)};
    Ajouter(*e, std::move(v));
    e->formeCAO = std::make_unique<CFormeCAO>();
    e->formeCAO->maillage = std::make_unique<CMaillage>(MaillageExemple());
    e->etatMaillage = CComposant::MaillageConstruit;
    CComposant* e2 = Ajouter(*r, Nouveau(CComposant::Element, "E2"));
    auto m = Nouveau(CComposant::SolideCAO, "M");
    m->formeCAO->maillage = std::make_unique<CMaillage>(MaillageExemple());
    Ajouter(*e2, std::move(m));
    CComposant* d = Ajouter(*r, Nouveau(CComposant::Element, "D"));
    Ajouter(*d, Nouveau(CComposant::Detecteur, "det"));
    if (avecForme) {  // last, so that few prefixes end after its block and mesh the shape
        CComposant* e3 = Ajouter(*r, Nouveau(CComposant::Element, "E3"));
        auto f = Nouveau(CComposant::SolideCAO, "F");
        f->forme = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
        f->formeValide = true;
        Ajouter(*e3, std::move(f));
    }
    return s;
}

// Loads the bytes; true when the tree was read, false on an archive error. Anything else fails.
bool EssayerCharger(const std::vector<uint8_t>& octets) {
    CArchive ar(octets);
    auto c = std::make_unique<CComposant>(0, 0, std::string());
    try {
        c->Serialize(ar, CComposant::VersionArchive);
        return true;
    } catch (const ArchiveErreur&) {
        return false;
    }
}

}  // namespace

TEST_F(ArchiveRobustesseTest, EveryPrefixOfAGoodTreeIsRefused) {
    for (bool avecForme : {false, true}) {
        auto arbre = ArbreComplet(avecForme);
        const auto octets = Stocker(*arbre);
        ASSERT_TRUE(EssayerCharger(octets));
        for (size_t n = 0; n < octets.size(); ++n)
            ASSERT_FALSE(
                EssayerCharger(std::vector<uint8_t>(octets.begin(), octets.begin() + long(n))))
                << n;
    }
}

TEST_F(ArchiveRobustesseTest, AnyAlteredByteOfAShapeBlockIsRefused) {
    auto c = Nouveau(CComposant::SolideCAO, "F");
    c->forme = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
    c->formeValide = true;
    const auto octets = Stocker(*c);
    ASSERT_TRUE(EssayerCharger(octets));
    // The block runs from after the selection bytes, transformation count, leaf fields and the
    // deflection and validity byte to the offset's 24 bytes.
    const size_t debut = 5 + 4 + 4 + 2 + 4 + 24 + 4 + 8 + 4 + 4 + 8 + 8 + 8 + 8 + 1;
    ASSERT_LT(debut + 24, octets.size());
    for (size_t i = debut; i < octets.size() - 24; ++i) {
        auto altere = octets;
        altere[i] ^= 0x01;
        ASSERT_FALSE(EssayerCharger(altere)) << i;
    }
}

TEST_F(ArchiveRobustesseTest, AlteredBytesNeverCrashTheReaders) {
    auto arbre = ArbreComplet(false);
    const auto octets = Stocker(*arbre);
    for (uint8_t masque : {uint8_t(0xFF), uint8_t(0x01)})
        for (size_t i = 0; i < octets.size(); ++i) {
            auto altere = octets;
            altere[i] ^= masque;
            EssayerCharger(altere);  // either outcome; the sanitizers watch the reading
        }
    // The same bytes through every old reader.
    for (int32_t version : {0x1000100, 0x1010000, 0x1020200, 0x1030400, 0x1030500}) {
        for (size_t i = 0; i < octets.size(); i += 7) {
            auto altere = octets;
            altere[i] ^= 0xFF;
            CArchive ar(altere);
            CComposant c(0, 0, "");
            try {
                c.LireArbre(ar, version);
            } catch (const ArchiveErreur&) {}
        }
    }
}

TEST_F(ArchiveRobustesseTest, HugeCountsAreRefusedBeforeAnyAllocation) {
    const int32_t comptes[] = {0x7FFFFFFF, 0x10000000, 1000};
    for (int32_t n : comptes) {
        CArchive ar;
        ar << std::string("g") << std::string() << CComposant::Region << uint8_t(0) << uint8_t(0)
           << n;
        EXPECT_THROW(Charger(ar.Octets()), ArchiveInvalide) << "transformation count " << n;
        CArchive enfants;
        enfants << std::string("g") << std::string() << CComposant::Region << uint8_t(0)
                << uint8_t(0) << int32_t(0) << n;
        EXPECT_THROW(Charger(enfants.Octets()), ArchiveInvalide) << "child count " << n;
    }
}

TEST_F(ArchiveRobustesseTest, RecordsNestedBeyondAnyRealModelAreRefused) {
    // Each group holds one group: a small file that would otherwise recurse without end.
    CArchive ar;
    for (int i = 0; i < 100000; ++i)
        ar << uint8_t(0) << uint8_t(0) << CComposant::Structure << uint8_t(0) << uint8_t(0)
           << int32_t(0) << int32_t(1);
    EXPECT_THROW(Charger(ar.Octets()), ArchiveInvalide);
    CArchive v1;
    for (int i = 0; i < 100000; ++i)
        v1 << uint8_t(0) << uint8_t(0) << int32_t(0) << int32_t(101) << int32_t(1);
    CArchive lecture(v1.Octets());
    CComposant c(0, 0, "");
    EXPECT_THROW(c.LireV1(lecture, 0x1000100), ArchiveInvalide);
}
