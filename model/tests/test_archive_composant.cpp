// The component record of the model file: exact bytes of the record's parts, the
// version-dependent bytes, round trips of trees of every kind with their meshes and shapes, and
// the store of meshes held only in cache files.

#include <cmath>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>

#include "OutilsArchive.h"
#include "OutilsComposants.h"
#include "model/CComposantArchive.h"
#include "platform/Fichiers.h"

using namespace archive_test;

namespace {

class ArchiveComposantTest : public ComposantsTest {};

// Texts, kind and selection bytes of a record as an independent writer lays them out.
void EcrireTete(CArchive& ar, const std::string& nom, int32_t kind) {
    // The two selection bytes are part of the current version; records of versions without them,
    // or with a byte before them, must be written by hand. With empty texts the head takes 4 + 4 +
    // 4 + 2 = 14 bytes.
    ar << nom << std::string() << kind << uint8_t(0) << uint8_t(0);
}

// A box whose dimensions, position and offset hold different numbers, so that two fields exchanged
// in the record change the bytes. The volume is stored separately and agrees with 10 x 20 x 30.
std::unique_ptr<CComposant> BoiteExemple() {
    auto b = Nouveau(CComposant::Boite);
    b->x = 1.5;
    b->y = -2;
    b->z = 3;
    b->materiau = 4;
    b->densite = 2.7;
    b->couleur = 0x336699;
    // The colour channels are separate fields derived from couleur, so they have to be recomputed
    // after it is set.
    b->CalculerCouleurs();
    b->modeAffichage = CComposant::AffichageContours;
    b->epaisseur = 0.25;
    b->volume = 6000;
    b->dim1 = 10;
    b->dim2 = 20;
    b->dim3 = 30;
    b->decalage = CDPoint(7, 8, 9);
    return b;
}

}  // namespace

TEST_F(ArchiveComposantTest, BoxRecordIsItsFieldsInOrderIn126Bytes) {
    auto b = BoiteExemple();
    CArchive attendu;
    EcrireTete(attendu, "", CComposant::Boite);
    attendu << int32_t(0) << 1.5 << -2.0 << 3.0 << int32_t(4) << 2.7 << int32_t(0x336699)
            << int32_t(CComposant::AffichageContours) << 0.25 << 6000.0 << 10.0 << 20.0 << 30.0
            << 7.0 << 8.0 << 9.0;
    const auto octets = Stocker(*b);
    // 14 bytes of head, 4 for the empty transformation list, 24 of position, 4 + 8 for material
    // and density, 4 + 4 for colour and mode, 8 + 8 for thickness and volume, 24 of dimensions and
    // 24 of offset.
    EXPECT_EQ(octets.size(), 126u);
    EXPECT_EQ(octets, attendu.Octets());
    // An empty text takes four bytes: three of marker and a length of zero.
    const std::vector<uint8_t> texteVide = {0xFF, 0xFE, 0xFF, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(octets.begin(), octets.begin() + 4), texteVide);
    ExpectMemeArbre(*b, *Charger(octets));
}

TEST_F(ArchiveComposantTest, DetectorRecordHasNoTransformationsNorOffsetIn46Bytes) {
    auto d = Nouveau(CComposant::Detecteur);
    d->x = 1;
    d->y = 2;
    d->z = 3;
    d->couleur = 0xFF;
    d->decalage = CDPoint(5, 5, 5);  // not stored
    // The transformation is there to be lost: the record has no list for it, not even a count, and
    // the detector read back must have none.
    d->InsererTransformation(0, CTransformation(CTransformation::Translation, 1, 1, 1, 0, 0, 0, 0));
    CArchive attendu;
    EcrireTete(attendu, "", CComposant::Detecteur);
    attendu << 1.0 << 2.0 << 3.0 << int32_t(0xFF) << int32_t(CComposant::AffichagePlein);
    const auto octets = Stocker(*d);
    // The 14 bytes of head, 24 of position, then 4 + 4 for colour and mode.
    EXPECT_EQ(octets.size(), 46u);
    EXPECT_EQ(octets, attendu.Octets());
    auto lu = Charger(octets);
    EXPECT_EQ(lu->NbTransformations(), 0);
    // Red is the low byte of the packed colour, so 0xFF gives a full red channel.
    EXPECT_DOUBLE_EQ(lu->rouge, 1.0);
}

TEST_F(ArchiveComposantTest, TransformationEntriesCarryOnlyTheValuesOfTheirKind) {
    using T = CTransformation;
    // An entry is its kind in 4 bytes and 8 bytes per value carried: 4 + 3 x 8 = 28 for a
    // translation, 4 + 7 x 8 = 60 for a rotation, 4 + 6 x 8 = 52 for a reflection. An unknown kind
    // is stored as its number alone.
    const struct {
        int32_t kind;
        size_t taille;
    } cas[] = {{T::Translation, 28},   {T::Rotation, 60},   {T::Reflexion, 52},
               {T::SymetriePoint, 28}, {T::Homothetie, 28}, {12345, 4}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.kind);
        auto b = BoiteExemple();
        b->InsererTransformation(0, T(k.kind, 1, 2, 3, 4, 5, 6, 7));
        const auto octets = Stocker(*b);
        EXPECT_EQ(octets.size(), 126u + k.taille);
        auto lu = Charger(octets);
        ASSERT_EQ(lu->NbTransformations(), 1);
        const T& t = *lu->transformations[0];
        const ParametresPortes p = PortesTransformation(k.kind, false);
        for (int i = 0; i < 7; ++i) {
            // Values are carried in groups, the first three, the next three and the seventh.
            // Parameter i was set to i + 1, so a value in a group that is not carried must come
            // back as 0 and the others unchanged.
            const bool porte = i < 3 ? p.p1a3 : i < 6 ? p.p4a6 : p.p7;
            EXPECT_EQ(t.valeurs[i], porte ? double(i + 1) : 0.0) << "p" << i + 1;
        }
    }
}

TEST_F(ArchiveComposantTest, EmptyKindEntryIsDroppedOnReading) {
    CArchive ar;
    EcrireTete(ar, "g", CComposant::Region);
    // The list announces three entries. The one of kind 0 has no values after it, so the next kind
    // must be read directly; taking values for it would swallow the rotation.
    ar << int32_t(3) << int32_t(4097) << 1.0 << 2.0 << 3.0 << int32_t(0) << int32_t(4098);
    for (int i = 1; i <= 7; ++i) ar << double(i * 10);
    ar << int32_t(0);  // no child
    auto lu = Charger(ar.Octets());
    ASSERT_EQ(lu->NbTransformations(), 2);
    EXPECT_EQ(lu->transformations[0]->type, 4097);
    EXPECT_EQ(lu->transformations[1]->type, 4098);
    EXPECT_EQ(lu->transformations[1]->valeurs[6], 70.0);
}

TEST_F(ArchiveComposantTest, NestedGroupsAreWrittenDepthFirstWithTheirCounts) {
    auto s = Nouveau(CComposant::Structure);
    CComposant* r = Ajouter(*s, Nouveau(CComposant::Region));
    CComposant* e = Ajouter(*r, Nouveau(CComposant::Element));
    Ajouter(*e, BoiteExemple());
    // Claims a built mesh to show that storing corrects it: with a single child nothing may follow
    // that child in the record.
    e->etatMaillage = CComposant::MaillageConstruit;
    CArchive attendu;
    // Each level writes its own head, an empty transformation list and its child count before the
    // child begins, so the three heads stand in a row.
    for (int32_t k : {CComposant::Structure, CComposant::Region, CComposant::Element}) {
        EcrireTete(attendu, "", k);
        attendu << int32_t(0) << int32_t(1);
    }
    auto b = BoiteExemple();
    CArchive boite;
    b->Serialize(boite, CComposant::VersionArchive);
    // The child's bytes are appended raw, as a child record has no length before it.
    attendu.Ecrire(boite.Octets().data(), boite.Octets().size());
    EXPECT_EQ(Stocker(*s), attendu.Octets());
    // This has to be checked after Stocker, because it is the store that resets the state.
    EXPECT_EQ(e->etatMaillage,
              CComposant::MaillageARefaire);  // an element of one child has no merged mesh
}

TEST_F(ArchiveComposantTest, SelectionBytesDependOnTheVersionRead) {
    // The selections exist from 0x1030602 on. Versions 0x1030603 and 0x1030604 have one further
    // byte before them, which must be skipped, and 0x1030605 is again without it.
    const struct {
        int32_t version;
        int ignore;
        bool selections;
    } cas[] = {{0x1030501, 0, false}, {0x1030601, 0, false}, {0x1030602, 0, true},
               {0x1030603, 1, true},  {0x1030604, 1, true},  {0x1030605, 0, true}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.version);
        CArchive ar;
        // EcrireTete does not serve here, since it writes both selection bytes whatever the
        // version.
        ar << std::string("d") << std::string() << CComposant::Detecteur;
        if (k.ignore) ar << uint8_t(0x5A);
        if (k.selections) ar << uint8_t(1) << uint8_t(1);
        ar << 1.0 << 2.0 << 3.0 << int32_t(0x00FF00) << int32_t(202);
        auto lu = Charger(ar.Octets(), k.version);
        EXPECT_EQ(lu->selectionMCDirect, k.selections);
        EXPECT_EQ(lu->selectionMCInverse, k.selections);
        // The mode is the last field of the record: if one byte too many or too few had been taken
        // earlier, it could not come out as 202.
        EXPECT_EQ(lu->modeAffichage, 202);
        EXPECT_DOUBLE_EQ(lu->vert, 1.0);
    }
}

TEST_F(ArchiveComposantTest, ZeroDensityMakesAVoidWhateverMaterialWasStored) {
    auto b = BoiteExemple();
    b->densite = 0.0;
    // Material 12 contradicts the zero density on purpose; the density decides.
    b->materiau = 12;
    EXPECT_EQ(Charger(Stocker(*b))->materiau, 0);
}

TEST_F(ArchiveComposantTest, TreeOfEveryKindReadsBackAndWritesTheSameBytes) {
    // Accented, Cyrillic and Japanese characters make sure that texts survive beyond ASCII.
    auto s = Nouveau(CComposant::Structure, "Équipement");
    s->commentaire = "Привет, 日本";
    s->InsererTransformation(0, CTransformation(CTransformation::Rotation, 0, 0, 1, 1, 2, 3, 33));
    s->InsererTransformation(1, CTransformation(CTransformation::Reflexion, 1, 0, 0, 4, 5, 6, 0));
    CComposant* r = Ajouter(*s, Nouveau(CComposant::Region, "R"));
    r->InsererTransformation(0,
                             CTransformation(CTransformation::SymetriePoint, 0, 0, 0, 1, 1, 1, 0));
    r->InsererTransformation(1, CTransformation(CTransformation::Homothetie, 2, 3, 4, 0, 0, 0, 0));
    r->selectionMCDirect = true;
    // 4242 is a kind the model does not know; it must still read back and be written again. The
    // order matters too, because the checks at the end reach the prism and the CAD solid by their
    // index in this list.
    const int32_t feuilles[] = {
        CComposant::Boite,   CComposant::Plan,      CComposant::CylindreY,
        CComposant::ConeZ,   CComposant::Sphere,    CComposant::PortionCylindreX,
        CComposant::PrismeY, CComposant::SolideCAO, 4242};
    // A running number gives the fields differing values. For the first leaf x is 1, y is -2 and z
    // is 3 / 3 = 1, which leaves v at 4: the density is 5.25, the colour 0x04080C and the three
    // dimensions 4, 5 and 6.
    double v = 1;
    for (int32_t kind : feuilles) {
        CComposant* e = Ajouter(*r, Nouveau(CComposant::Element));
        auto f = Nouveau(kind, "f" + std::to_string(kind));
        f->x = v++;
        f->y = -v++;
        f->z = v++ / 3;
        f->materiau = 2;
        f->densite = 1.25 + v;
        f->couleur = int32_t(0x010203 * int32_t(v));
        f->CalculerCouleurs();
        f->epaisseur = 0.5;
        f->volume = v * 100;
        f->dim1 = v++;
        f->dim2 = v++;
        f->dim3 = v++;
        // The fourth dimension is set for cylinder portions alone; for other kinds it is 0, so
        // that nothing is lost by the round trip.
        f->dim4 = CComposant::EstPortionCylindre(kind) ? v++ : 0;
        f->nbDivisions1 = 5;
        f->nbDivisions2 = 7;
        f->decalage = CDPoint(v, v + 1, v + 2);
        f->selectionMCInverse = true;
        f->InsererTransformation(
            0, CTransformation(CTransformation::Translation, v, 0, -v, 0, 0, 0, 0));
        if (CComposant::EstPrisme(kind)) {
            f->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0)};
            // The inner triangle is derived from the corners and the thickness, so both must be
            // set before the call.
            f->CalculerTriangleInterieur(f->epaisseur);
        }
        if (kind == CComposant::SolideCAO) {
            // A component created as a CAD solid already has its formeCAO, which needs only a mesh
            // here.
            f->formeCAO->maillage = std::make_unique<CMaillage>(MaillageExemple());
            f->formeCAO->identifiantCache = 77;
            f->deflexion = 0.05;
            f->formeCAO->boiteMinMaillage = CFPoint(0, 0, 0);
            f->formeCAO->boiteMaxMaillage = CFPoint(10, 20, 30);
            // The component's own fields hold its world box once boxes are updated for ray tracing:
            // the record must carry the solid's mesh box, not that one.
            f->boiteMin = CDPoint(100, 100, 100);
            f->boiteMax = CDPoint(110, 120, 130);
        }
        // Fields that a kind does not store must hold in the source what the reader leaves in
        // them, or the comparison of the trees would fail on values that were never written.
        if (kind != CComposant::Boite && kind != CComposant::Plan && !CComposant::EstCone(kind) &&
            !CComposant::EstCylindre(kind) && !CComposant::EstPortionCylindre(kind)) {
            f->dim2 = f->dim3 = 0;  // kinds without these fields
        }
        if (kind == CComposant::Plan || CComposant::EstCylindre(kind)) f->dim3 = 0;
        // These kinds store no divisions either; 8 and 16 are the values expected in a component
        // read without them.
        if (!CComposant::EstCylindre(kind) && !CComposant::EstCone(kind) &&
            kind != CComposant::Sphere && !CComposant::EstPortionCylindre(kind)) {
            f->nbDivisions1 = 8;
            f->nbDivisions2 = 16;
        }
        // The leaf is handed over to the element and f is empty afterwards, so all settings have
        // to come before this.
        Ajouter(*e, std::move(f));
    }
    CComposant* detecteurs = Ajouter(*r, Nouveau(CComposant::Element, "D"));
    for (int i = 0; i < 2; ++i) {
        auto d = Nouveau(CComposant::Detecteur, "det" + std::to_string(i));
        d->x = i;
        d->couleur = 0x0000FF;
        Ajouter(*detecteurs, std::move(d));
    }
    CComposant* sous = Ajouter(*s, Nouveau(CComposant::Structure, "sous"));
    Ajouter(*sous, Nouveau(CComposant::Region));  // an empty region

    const auto octets = Stocker(*s);
    auto lu = Charger(octets);
    ExpectMemeArbre(*s, *lu);
    // Child 0 of the structure is the region, child 7 its element for the eighth kind of the list,
    // and that element has the solid as its single child.
    const CComposant& cao = *lu->GetEnfant(0)->GetEnfant(7)->GetEnfant(0);
    ASSERT_TRUE(cao.formeCAO && cao.formeCAO->maillage);
    ExpectMemeMaillage(MaillageExemple(), *cao.formeCAO->maillage);
    EXPECT_EQ(cao.formeCAO->identifiantCache, 77);
    EXPECT_EQ(cao.deflexion, 0.05);
    EXPECT_EQ(cao.formeCAO->nbTriangles, 3);
    // 20 is the mesh box; the world box set above would have given 120.
    EXPECT_EQ(cao.boiteMax.y, 20.0);
    EXPECT_EQ(cao.formeCAO->boiteMaxMaillage, CFPoint(10, 20, 30));
    EXPECT_EQ(cao.etatMaillage, CComposant::MaillageARefaire);
    const CComposant& prisme = *lu->GetEnfant(0)->GetEnfant(6)->GetEnfant(0);
    EXPECT_EQ(prisme.triangleInterieur.size(), 3u);
    // Writing the tree read back must give identical bytes, which also covers fields that the
    // comparison of trees might pass over.
    EXPECT_EQ(Stocker(*lu), octets);
}

TEST_F(ArchiveComposantTest, EachCadSolidGetsBackTheShapeOfItsOwnBlock) {
    auto e = Nouveau(CComposant::Element);
    // The shapes differ in volume, about 6000 against 523.6, and in place, so a block given to the
    // wrong solid would show in both. No mesh is set on the source solids, yet those read back
    // must have one.
    const TopoDS_Shape formes[] = {BRepPrimAPI_MakeBox(10, 20, 30).Shape(),
                                   BRepPrimAPI_MakeSphere(gp_Pnt(100, 0, 0), 5).Shape()};
    for (const TopoDS_Shape& f : formes) {
        auto c = Nouveau(CComposant::SolideCAO);
        c->forme = f;
        c->formeValide = true;
        c->densite = 1;
        c->materiau = 1;
        c->deflexion = 0.1;
        Ajouter(*e, std::move(c));
    }
    const auto octets = Stocker(*e);
    auto lu = Charger(octets);
    ASSERT_EQ(lu->NbEnfants(), 2);
    const double volumes[] = {6000.0, 4.0 / 3.0 * M_PI * 125.0};
    for (int i = 0; i < 2; ++i) {
        const CComposant& c = *lu->GetEnfant(i);
        EXPECT_TRUE(c.formeValide);
        ASSERT_FALSE(c.forme.IsNull());
        // The volume is computed on the exact shape and can be held to one part in a million,
        // while the boxes further down get wider tolerances.
        EXPECT_NEAR(CalculerVolume(c.forme), volumes[i], volumes[i] * 1e-6);
        ASSERT_TRUE(c.formeCAO && c.formeCAO->maillage);
        EXPECT_GT(c.formeCAO->maillage->NombreTriangles(), 0);
        EXPECT_EQ(c.etatMaillage, CComposant::MaillageARefaire);
    }
    EXPECT_NEAR(lu->GetEnfant(0)->boiteMax.z, 30.0, 1e-3);
    EXPECT_NEAR(lu->GetEnfant(1)->boiteMin.x, 95.0, 0.1);  // within the meshing deflection
}

// The deflection stands outside the shape block's check: a damaged one far below the solid's size
// is raised to the floor on reading (the mesh stays small), a sound one is kept.
TEST_F(ArchiveComposantTest, CadSolidDeflectionFarBelowItsSizeIsRaisedOnReading) {
    // The floor is 1e-5 times the diagonal of the solid's box. For 5 x 5 x 10 the diagonal is
    // sqrt(25 + 25 + 100), about 12.25, so the floor is about 1.22e-4: 1e-9 is raised to it and
    // 1e-3 stays.
    const struct {
        double stockee, lue;
    } cas[] = {{1e-9, 1e-5 * std::sqrt(150.0)}, {1e-3, 1e-3}};  // box 5 x 5 x 10
    for (const auto& k : cas) {
        SCOPED_TRACE(k.stockee);
        auto c = Nouveau(CComposant::SolideCAO);
        c->forme = BRepPrimAPI_MakeCylinder(2.5, 10).Shape();
        c->formeValide = true;
        c->densite = 1;
        c->materiau = 1;
        c->deflexion = k.stockee;
        auto lu = Charger(Stocker(*c));
        EXPECT_NEAR(lu->deflexion, k.lue, k.lue * 1e-3);
        ASSERT_TRUE(lu->formeCAO && lu->formeCAO->maillage);
        EXPECT_GT(lu->formeCAO->maillage->NombreTriangles(), 0);
    }
}

TEST_F(ArchiveComposantTest, ShapeBlockNotInTheKernelBinaryFormatIsRefused) {
    // A block of the right length whose content is not this program's shape format, and a
    // storage-schema block with no length of its own.
    const std::string legacy = std::string("\x07\x00\x00\x00", 4) + "FSD_ARCHIVE_OLD";
    // The first block announces 5 bytes in its length and has 5. Its literal is split in two
    // because a hexadecimal escape would otherwise take the letters after it as further digits.
    for (const std::string& bloc : {std::string("\x05\x00\x00\x00"
                                                "abcde",
                                                9),
                                    legacy}) {
        CArchive ar;
        EcrireTete(ar, "Piece", CComposant::SolideCAO);
        ar << int32_t(0) << 0.0 << 0.0 << 0.0 << int32_t(1) << 2.7 << int32_t(0) << int32_t(201)
           << 0.0 << 0.0 << 1.0;
        // The deflection, then the byte 1, which tells the reader that a shape block follows.
        ar << 0.1 << uint8_t(1);
        ar.Ecrire(bloc.data(), bloc.size());
        for (int i = 0; i < 3; ++i) ar << 0.0;
        CArchive lecture(ar.Octets());
        CComposant c(0, 0, "");
        // EXPECT_THROW would not show the text, and the message must name the component in quotes
        // so that the damaged part can be found.
        try {
            c.Serialize(lecture, CComposant::VersionArchive);
            ADD_FAILURE() << "damaged shape block accepted";
        } catch (const ArchiveInvalide& e) {
            EXPECT_NE(std::string(e.what()).find("\"Piece\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(ArchiveComposantTest, CachedCadMeshIsWrittenFromItsFileAndFreedAgain) {
    auto c = Nouveau(CComposant::SolideCAO, "cache");
    c->formeCAO->maillage = std::make_unique<CMaillage>(MaillageExemple());
    // The mesh goes into its cache file, and the component's state is then set by hand to match.
    // The key "step" must be the same when the file is removed below.
    ASSERT_TRUE(c->formeCAO->MettreEnCache("step"));
    c->etatMaillage = CComposant::MaillageEnCache;
    const auto octets = Stocker(*c);
    // The store had to load the mesh to write it; it must give the memory back and leave the solid
    // as it was, held in its file.
    EXPECT_EQ(c->formeCAO->maillage, nullptr);
    auto lu = Charger(octets);
    ASSERT_TRUE(lu->formeCAO->maillage);
    ExpectMemeMaillage(MaillageExemple(), *lu->formeCAO->maillage);

    // Without its cache file the solid has no geometry left to write: the store fails.
    c->formeCAO->SupprimerFichierCache("step");
    CArchive ar;
    // The error type is the general one here, not the one for damaged input, as the failure occurs
    // while writing. The message must again name the component.
    try {
        c->Serialize(ar, CComposant::VersionArchive);
        ADD_FAILURE() << "store of a CAD solid without its mesh succeeded";
    } catch (const ArchiveErreur& e) {
        EXPECT_NE(std::string(e.what()).find("\"cache\""), std::string::npos) << e.what();
    }
}

namespace {

// An element of a solid box with a void sphere cut from it: its main child is the box.
std::unique_ptr<CComposant> ElementCreuse() {
    auto e = Nouveau(CComposant::Element, "E");
    auto b = BoiteExemple();
    b->materiau = 1;
    Ajouter(*e, std::move(b));
    auto s = Nouveau(CComposant::Sphere);
    // Material 0 together with density 0 makes the sphere a void, so the box is the one solid and
    // therefore the main child.
    s->materiau = 0;
    s->densite = 0;
    s->dim1 = 2;
    // Both children are shown as contours while the element's own mode is not set here, and
    // contours is what the element read back must show.
    s->modeAffichage = CComposant::AffichageContours;
    Ajouter(*e, std::move(s));
    // Unlike a CAD solid, an element is given its formeCAO here by hand.
    e->formeCAO = std::make_unique<CFormeCAO>();
    e->formeCAO->maillage = std::make_unique<CMaillage>(MaillageExemple());
    e->deflexion = 0.02;
    e->decalage = CDPoint(1, 2, 3);
    return e;
}

}  // namespace

TEST_F(ArchiveComposantTest, ElementOfSeveralChildrenStoresItsMergedMesh) {
    auto e = ElementCreuse();
    e->etatMaillage = CComposant::MaillageConstruit;
    // The child index is 0 since the box was added first. The mesh, the deflection and the offset
    // follow the children, in a block that exists because there are several children with one main
    // one among them.
    auto lu = Charger(Stocker(*e));
    EXPECT_EQ(lu->indexEnfantPrincipal, 0);
    EXPECT_EQ(lu->modeAffichage, CComposant::AffichageContours);
    EXPECT_EQ(lu->etatMaillage, CComposant::MaillageConstruit);
    EXPECT_EQ(lu->deflexion, 0.02);
    EXPECT_EQ(lu->decalage.z, 3.0);
    ASSERT_TRUE(lu->formeCAO && lu->formeCAO->maillage);
    ExpectMemeMaillage(MaillageExemple(), *lu->formeCAO->maillage);
    EXPECT_EQ(lu->formeCAO->nbTriangles, 3);

    // The same mesh held in its cache file only.
    ASSERT_TRUE(e->formeCAO->MettreEnCache("occ"));
    e->etatMaillage = CComposant::MaillageEnCache;
    lu = Charger(Stocker(*e));
    EXPECT_EQ(e->formeCAO->maillage, nullptr);
    ASSERT_TRUE(lu->formeCAO && lu->formeCAO->maillage);
    ExpectMemeMaillage(MaillageExemple(), *lu->formeCAO->maillage);
}

TEST_F(ArchiveComposantTest, ElementMeshThatCannotBeWrittenIsStoredAsToRebuild) {
    // Stored state 1, a failed mesh, and a cache file that has gone: mode and state 1 only.
    for (int cas = 0; cas < 3; ++cas) {
        SCOPED_TRACE(cas);
        auto e = ElementCreuse();
        e->etatMaillage = cas == 0   ? CComposant::MaillageARefaire
                          : cas == 1 ? CComposant::MaillageEchoue
                                     : CComposant::MaillageEnCache;
        // Claims a cached mesh with neither mesh nor file behind it. Storing must not fail as it
        // does for a CAD solid, because an element can be rebuilt from its children.
        if (cas == 2) e->formeCAO->maillage.reset();
        auto sansBloc = ElementCreuse();
        // Without children nothing is written after the child count, so this copy measures the
        // bare head of the element.
        sansBloc->enfants.clear();
        const size_t enfants = Stocker(*e->GetEnfant(0)).size() + Stocker(*e->GetEnfant(1)).size();
        const auto octets = Stocker(*e);
        // The 8 bytes beyond the head and the children are the display mode and the state, 4 each;
        // a mesh count or an offset would add to them.
        EXPECT_EQ(octets.size(), Stocker(*sansBloc).size() + enfants + 8);
        auto lu = Charger(octets);
        EXPECT_EQ(lu->etatMaillage, CComposant::MaillageARefaire);
        EXPECT_EQ(lu->formeCAO, nullptr);
    }
}

TEST_F(ArchiveComposantTest, ElementWithoutMainChildStoresNothingAfterItsChildren) {
    auto e = ElementCreuse();
    e->GetEnfant(1)->materiau = 3;  // two solids: no main child
    e->GetEnfant(1)->densite = 1;
    // The element claims a built mesh and has one, yet without a main child neither may reach the
    // record.
    e->etatMaillage = CComposant::MaillageConstruit;
    const auto octets = Stocker(*e);
    const size_t enfants = Stocker(*e->GetEnfant(0)).size() + Stocker(*e->GetEnfant(1)).size();
    // One character adds 2 bytes to the 4 of an empty text. Then come the comment with 4, the kind
    // with 4, the selections with 2, the transformation count with 4 and the child count with 4.
    EXPECT_EQ(octets.size(), 6 + 4 + 4 + 2 + 4 + 4 + enfants);  // "E" takes 6 bytes
    EXPECT_EQ(Charger(octets)->indexEnfantPrincipal, -1);
}

// --- Mesh record ------------------------------------------------------------------------------

TEST_F(ArchiveComposantTest, EmptyMeshIsFourZeroCountsAndReadsBackWithOpenBoxes) {
    CFormeCAO f;
    CArchive ar;
    SerialiserMaillage(f, ar, CComposant::VersionArchive, true);
    // The counts are those of the points, normals, edges and face lists, 4 bytes each.
    EXPECT_EQ(ar.Octets(), std::vector<uint8_t>(16, 0));
    CFormeCAO g;
    CArchive lecture(ar.Octets());
    SerialiserMaillage(g, lecture, CComposant::VersionArchive, true);
    EXPECT_EQ(g.nbTriangles, 0);
    // An open box has its minimum at 1e30 and its maximum at -1e30, so the first vertex joined to
    // it sets both corners.
    EXPECT_EQ(g.boiteMinMaillage.x, 1e30f);
    EXPECT_EQ(g.boiteMinMaillage.z, 1e30f);
    EXPECT_EQ(g.boiteMaxMaillage.y, -1e30f);
    EXPECT_TRUE(g.boitesFacesMin.empty());
}

TEST_F(ArchiveComposantTest, TriangleCornersAreStoredNormalFirst) {
    CFormeCAO f;
    std::vector<CFPoint> sommets(6);
    // Corners are given here as vertex then normal: 3 with 7, 4 with 8, 5 with 9. With 6 points
    // and 10 normals the last corner uses the highest index allowed in both lists.
    f.maillage = std::make_unique<CMaillage>(Maillage(sommets, {{{3, 7, 4, 8, 5, 9}}}, 10));
    CArchive ar;
    SerialiserMaillage(f, ar, CComposant::VersionArchive, true);
    const auto& o = ar.Octets();
    const size_t debut =
        4 + 6 * 12 + 4 + 10 * 12 + 4 + 4 + 4;  // counts, points, normals, edges, face list
    ASSERT_EQ(o.size(), debut + 12);
    // Six 16-bit numbers, low byte first, with the normal before the vertex: 7, 3, 8, 4, 9, 5.
    const uint8_t attendu[] = {7, 0, 3, 0, 8, 0, 4, 0, 9, 0, 5, 0};
    EXPECT_EQ(std::vector<uint8_t>(o.begin() + long(debut), o.end()),
              std::vector<uint8_t>(attendu, attendu + 12));
    CFormeCAO g;
    CArchive lecture(o);
    SerialiserMaillage(g, lecture, CComposant::VersionArchive, true);
    const TriangleMaillage& t = g.maillage->faces[0][0];
    EXPECT_EQ(t.coins[0].sommet, 3);
    EXPECT_EQ(t.coins[2].normale, 9);
    // The marker has no place in the 12 bytes of a triangle and must come back as -1.
    EXPECT_EQ(t.marqueur, -1);
}

TEST_F(ArchiveComposantTest, MeshBoxesComeFromTheVerticesOfEachFaceList) {
    CFormeCAO f;
    f.maillage = std::make_unique<CMaillage>(
        Maillage({CFPoint(-30, -20, -10), CFPoint(-3, -2, -1), CFPoint(-10, -10, -5),
                  CFPoint(-4, -15, -2), CFPoint(500, 500, 500)},  // used by no triangle
                 {{{0, 0, 2, 0, 3, 0}}, {{1, 0, 2, 0, 3, 0}}}));
    CArchive ar;
    SerialiserMaillage(f, ar, CComposant::VersionArchive, true);
    CFormeCAO g;
    CArchive lecture(ar.Octets());
    SerialiserMaillage(g, lecture, CComposant::VersionArchive, true);
    EXPECT_EQ(g.nbTriangles, 2);
    ASSERT_EQ(g.boitesFacesMin.size(), 2u);
    EXPECT_EQ(g.boitesFacesMin[0], CFPoint(-30, -20, -10));
    EXPECT_EQ(g.boitesFacesMax[0], CFPoint(-4, -10, -2));
    EXPECT_EQ(g.boitesFacesMin[1], CFPoint(-10, -15, -5));
    EXPECT_EQ(g.boitesFacesMax[1], CFPoint(-3, -2, -1));
    // The whole box joins the two lists; the vertex at 500 belongs to no triangle and must not
    // widen it.
    EXPECT_EQ(g.boiteMinMaillage, CFPoint(-30, -20, -10));
    EXPECT_EQ(g.boiteMaxMaillage, CFPoint(-3, -2, -1));
}

TEST_F(ArchiveComposantTest, OldCadMeshIsFollowedByNineFloatsPerFaceList) {
    CFormeCAO f;
    f.maillage = std::make_unique<CMaillage>(MaillageExemple());
    CArchive ar;
    SerialiserMaillage(f, ar, CComposant::VersionArchive, true);
    // Two face lists with nine floats each make 18 floats, or 72 bytes. The integer after them
    // stands for the next field and must not be consumed in any case.
    for (int i = 0; i < 18; ++i) ar << float(i);
    ar << int32_t(0x7A7A7A7A);
    // The floats are taken only for a CAD mesh up to version 0x1030602. From 0x1030603 on, or for
    // the mesh of an element, the position must stop 72 bytes earlier.
    const struct {
        int32_t version;
        bool formeCAO;
        size_t lu;
    } cas[] = {{0x1030602, true, ar.Octets().size() - 4},
               {0x1030603, true, ar.Octets().size() - 4 - 72},
               {0x1030602, false, ar.Octets().size() - 4 - 72}};
    for (const auto& k : cas) {
        CFormeCAO g;
        CArchive lecture(ar.Octets());
        SerialiserMaillage(g, lecture, k.version, k.formeCAO);
        EXPECT_EQ(lecture.Position(), k.lu) << std::hex << k.version << " " << k.formeCAO;
    }
}

TEST_F(ArchiveComposantTest, MeshIndexBeyondItsListsIsRefused) {
    CArchive ar;
    // One point, one normal, no edge, and one face list of one triangle. Its second corner has
    // normal 0 and vertex 1, but with a single point the highest valid index is 0.
    ar << int32_t(1) << 0.0f << 0.0f << 0.0f << int32_t(1) << 0.0f << 0.0f << 1.0f << int32_t(0)
       << int32_t(1) << int32_t(1) << uint16_t(0) << uint16_t(0) << uint16_t(0) << uint16_t(1)
       << uint16_t(0) << uint16_t(0);
    CFormeCAO g;
    CArchive lecture(ar.Octets());
    EXPECT_THROW(SerialiserMaillage(g, lecture, CComposant::VersionArchive, true), ArchiveInvalide);
}
