// Component shapes: primitive solids with their mesh steps and placements (scalings included),
// element solids cut by their voids and meshed, failures that keep the children's materials,
// failure notes, oriented and placed element solids, display release.

#include <cmath>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/GeometrieDessin.h"
#include "model/tests/OutilsComposants.h"
#include "platform/Interface.h"

namespace {

using T = CTransformation;

double VolumeNoyau(const TopoDS_Shape& s) {
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p);
    return p.Mass();
}

class Formes : public ComposantsTest {
protected:
    void SetUp() override {
        ComposantsTest::SetUp();
        FileReponsesTest::Vider();
        region_ = Ajouter(racine_, CComposant::Region, "R");
        element_ = Ajouter(*region_, CComposant::Element, "E");
    }
    CComposant* Enfant(int32_t kind, int32_t materiau, double densite) {
        CComposant* c = Ajouter(*element_, kind, "");
        c->materiau = materiau;
        c->densite = densite;
        return c;
    }
    int BoitesMontrees() const {
        return static_cast<int>(FileReponsesTest::TextesMontres().size());
    }

    CComposant racine_{CComposant::Structure, 0, "S"};
    CComposant* region_ = nullptr;
    CComposant* element_ = nullptr;
};

TEST_F(Formes, PrimitivesGetTheirMeshStep) {
    CComposant* s = Enfant(CComposant::Sphere, 3, 2.7);
    s->DefinirSphere(30, 0, 1);
    EXPECT_FALSE(s->ConstruireForme(false).IsNull());
    EXPECT_DOUBLE_EQ(s->deflexion, 2);
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(10, 20, 30, 0, 1);
    b->ConstruireForme(false);
    EXPECT_DOUBLE_EQ(b->deflexion, 6);
    // A void keeps its step; a cone of zero top radius is built with 1e-6.
    CComposant* c = Enfant(CComposant::ConeZ, 0, 0);
    c->DefinirCone(10, 5, 0, 0, CComposant::ConeZ, 1);
    c->deflexion = 0.25;
    const TopoDS_Shape cone = c->ConstruireForme(false);
    ASSERT_FALSE(cone.IsNull());
    EXPECT_DOUBLE_EQ(c->deflexion, 0.25);
    EXPECT_NEAR(VolumeNoyau(cone), M_PI * 10 * 25 / 3, 1e-3);
    CComposant d(CComposant::Detecteur, 0, "");
    EXPECT_TRUE(d.ConstruireForme(true).IsNull());
    EXPECT_EQ(d.deflexion, -1);
}

// The placed solid, the world matrix and the measures agree, scalings included.
TEST_F(Formes, PlacedSolidFollowsEveryRecordLikeTheWorldMatrix) {
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(10, 10, 10, 0, 1);
    b->InsererTransformation(0, T(T::Translation, 20, 0, 0, 0, 0, 0, 0));
    b->InsererTransformation(1, T(T::Homothetie, 2, 1, 0.5, 0, 0, 0, 0));
    racine_.MettreAJourMatrices();
    const TopoDS_Shape s = b->ConstruireForme(true);
    EXPECT_NEAR(VolumeNoyau(s), 1000, 1e-6);
    CInformation info;
    EXPECT_NEAR(info.Volume(b), 1000, 1e-9);
    Bnd_Box boite;
    BRepBndLib::Add(s, boite);
    double x0, y0, z0, x1, y1, z1;
    boite.Get(x0, y0, z0, x1, y1, z1);
    const CDPoint coin = b->matrice.Transformer(CDPoint(5, 5, 5));
    EXPECT_NEAR(x1, coin.x, 1e-6);
    EXPECT_NEAR(y1, coin.y, 1e-6);
    EXPECT_NEAR(z1, coin.z, 1e-6);
    EXPECT_EQ(info.PositionPoint(b, CDPoint(29, 0, 0)), CInformation::PointDedans);
    EXPECT_EQ(info.PositionPoint(b, CDPoint(20, 0, 2.6)), CInformation::PointDehors);
    // A position is a last move.
    b->transformations.clear();
    b->x = 1;
    b->y = 2;
    boite.SetVoid();
    BRepBndLib::Add(b->ConstruireForme(true), boite);
    boite.Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x1, 6, 1e-6);
    EXPECT_NEAR(y1, 7, 1e-6);
}

TEST_F(Formes, ElementIsCutAndMeshed) {
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(20, 20, 20, 0, 1);
    CComposant* v = Enfant(CComposant::CylindreZ, 0, 0);
    v->DefinirCylindre(30, 5, 0, CComposant::CylindreZ, 1);
    // A child void by its material that still carries a density is cut as a plain void.
    CComposant* w = Enfant(CComposant::Sphere, 0, 1.5);
    w->DefinirSphere(3, 0, 1);
    w->InsererTransformation(0, T(T::Translation, 6, 6, 6, 0, 0, 0, 0));
    region_->materiau = 3;
    ASSERT_TRUE(element_->ConstruireMaillageElement());
    const double attendu = 8000 - M_PI * 25 * 20 - 4 * M_PI * 27 / 3;
    EXPECT_NEAR(b->volume, attendu, 1e-6 * attendu);
    EXPECT_EQ(element_->etatMaillage, CComposant::MaillageConstruit);
    EXPECT_EQ(element_->indexEnfantPrincipal, 0);
    EXPECT_EQ(element_->materiau, 3);
    EXPECT_DOUBLE_EQ(element_->densite, 2.7);
    EXPECT_EQ(region_->materiau, 3);
    EXPECT_EQ(w->densite, 0);
    EXPECT_EQ(w->materiau, 0);
    ASSERT_NE(element_->formeCAO, nullptr);
    EXPECT_GT(element_->formeCAO->maillage->NombreTriangles(), 0);
    EXPECT_NEAR(element_->dim1, 20, 1e-4);
    EXPECT_NEAR(element_->boiteMax.z, 10, 1e-4);
    // Progress went back to the idle message; no box was shown.
    EXPECT_EQ(FileReponsesTest::DernierStatut(), Texte(57345));
    EXPECT_EQ(BoitesMontrees(), 0);
}

// Nothing left after the cut: the element is marked failed and reported, its children keep
// their materials and densities, and a new build replaces its note instead of adding one.
TEST_F(Formes, ElementWithNothingLeftKeepsItsChildren) {
    element_->commentaire = "checked by Ana";
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(10, 10, 10, 0, 1);
    CComposant* v = Enfant(CComposant::Boite, 0, 0);
    v->DefinirBoite(20, 20, 20, 0, 1);
    EXPECT_FALSE(element_->ConstruireMaillageElement());
    EXPECT_EQ(element_->etatMaillage, CComposant::MaillageEchoue);
    EXPECT_FALSE(element_->formeValide);
    EXPECT_EQ(b->materiau, 3);
    EXPECT_DOUBLE_EQ(b->densite, 2.7);
    EXPECT_EQ(BoitesMontrees(), 1);
    const std::string note = element_->commentaire;
    EXPECT_NE(note.find("checked by Ana"), std::string::npos);
    EXPECT_NE(note.find("Nothing is left"), std::string::npos);
    // The user edits the element and builds again: still one note.
    element_->etatMaillage = CComposant::MaillageARefaire;
    EXPECT_FALSE(element_->ConstruireMaillageElement());
    EXPECT_EQ(element_->commentaire, note);
    // Once the void is smaller the element builds and its note goes.
    v->DefinirBoite(4, 4, 4, 0, 1);
    EXPECT_TRUE(element_->ConstruireMaillageElement());
    EXPECT_EQ(element_->commentaire, "checked by Ana");
    CInformation info;
    EXPECT_NEAR(info.Volume(element_), 1000 - 64, 1e-6);
}

// A failed mesh (more vertices than the 16-bit mesh holds) leaves the children as they were.
TEST_F(Formes, ElementWhoseMeshFailsKeepsItsChildren) {
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(10, 10, 10, 0, 1);
    CComposant* v = Enfant(CComposant::CylindreZ, 0, 0);
    v->DefinirCylindre(20, 4.5, 0, CComposant::CylindreZ, 1);
    element_->deflexion = 1e-9;
    EXPECT_FALSE(element_->ConstruireMaillageElement());
    EXPECT_EQ(element_->etatMaillage, CComposant::MaillageEchoue);
    EXPECT_EQ(element_->formeCAO, nullptr);
    EXPECT_EQ(element_->deflexion, -1);
    EXPECT_EQ(b->materiau, 3);
    EXPECT_DOUBLE_EQ(b->densite, 2.7);
    ASSERT_EQ(BoitesMontrees(), 1);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("could not be meshed"), std::string::npos);
}

TEST_F(Formes, ElementsWithoutAMergedSolid) {
    // One solid and no void: used on its own.
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(10, 10, 10, 0, 1);
    EXPECT_FALSE(element_->ConstruireMaillageElement());
    EXPECT_EQ(element_->etatMaillage, CComposant::MaillageEchoue);
    EXPECT_EQ(BoitesMontrees(), 0);
    // Its oriented solid is its child's.
    EXPECT_NEAR(VolumeNoyau(element_->FormeElementOrientee()), 1000, 1e-6);
    std::vector<std::pair<CComposant*, TopoDS_Shape>> liste;
    racine_.CollecterFormesElements(liste);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].first, element_);
}

TEST_F(Formes, OrientedAndPlacedElementSolids) {
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(10, 10, 10, 0, 1);
    CComposant* v = Enfant(CComposant::Sphere, 0, 0);
    v->DefinirSphere(2, 0, 1);
    region_->InsererTransformation(0, T(T::Translation, 50, 0, 0, 0, 0, 0, 0));
    racine_.MettreAJourMatrices();
    // Built on a copy: the element itself does not change.
    const TopoDS_Shape s = element_->FormeElementOrientee();
    EXPECT_FALSE(element_->formeValide);
    const double attendu = 1000 - 4 * M_PI * 8 / 3;
    EXPECT_NEAR(VolumeNoyau(s), attendu, 1e-6 * attendu);
    Bnd_Box boite;
    BRepBndLib::Add(element_->ConstruireFormePlacee(), boite);
    double x0, y0, z0, x1, y1, z1;
    boite.Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR((x0 + x1) / 2, 50, 1e-6);
    // An element of detectors only gives nothing to the overlap detection.
    CComposant* e2 = Ajouter(*region_, CComposant::Element, "D");
    Ajouter(*e2, CComposant::Detecteur, "");
    std::vector<std::pair<CComposant*, TopoDS_Shape>> liste;
    racine_.CollecterFormesElements(liste);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_NEAR(VolumeNoyau(liste[0].second), attendu, 1e-6 * attendu);
}

TEST_F(Formes, CadSolidIsSewnFromItsCachedMesh) {
    element_->enfants.clear();
    auto cao = std::make_unique<CComposant>(BRepPrimAPI_MakeBox(10, 8, 6).Shape());
    CComposant* c = element_->InsererEnfant(0, cao);
    ASSERT_TRUE(c->formeCAO->MettreEnCache("step"));
    c->etatMaillage = CComposant::MaillageEnCache;
    const TopoDS_Shape s = c->ConstruireForme(false);
    EXPECT_NEAR(std::fabs(VolumeNoyau(s)), 480, 1e-6);
    EXPECT_TRUE(c->formeValide);
    EXPECT_EQ(c->formeCAO->maillage, nullptr);  // back in its cache file
}

}  // namespace

// The views rebuild an element's mesh through the drawing hook: by default it is the element's
// own Boolean mesh, so an element with a void is drawn as one solid and keeps its volume.
TEST_F(Formes, DrawingHookMeshesAnElementByDefault) {
    CComposant* b = Enfant(CComposant::Boite, 3, 2.7);
    b->DefinirBoite(20, 20, 20, 0, 1);
    CComposant* v = Enfant(CComposant::CylindreZ, 0, 0);
    v->DefinirCylindre(30, 5, 0, CComposant::CylindreZ, 1);
    region_->materiau = 3;
    auto& constructeur = ConstructeurMaillageElement();
    ASSERT_TRUE(constructeur);
    ASSERT_TRUE(constructeur(*element_));
    EXPECT_EQ(element_->etatMaillage, CComposant::MaillageConstruit);
    EXPECT_NEAR(b->volume, 20.0 * 20 * 20 - M_PI * 25 * 20, 1.0);
}
