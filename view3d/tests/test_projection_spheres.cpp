// Pane projections, the scene's order of steps, the window title and the bounding spheres,
// without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "view3d/CSpheresEnglobantes.h"
#include "view3d/ProjectionVue.h"

namespace {

// Normalised device coordinates of a world point through the pane's projection.
CDPoint Ndc(const ProjectionVue& p, const CDPoint& monde) {
    // The product grows on the right in list order, as successive glRotate calls would build it.
    // Rotations do not commute, so the list cannot be walked in another order.
    CMatrice r;
    for (const RotationVue& v : p.rotations)
        r = r * CMatrice::CreerRotation(v.angle, CDPoint(v.ax, v.ay, v.az));
    const CDPoint e = r.Transformer(monde);
    // The usual orthographic mapping: gauche and bas go to -1, droite and haut to +1. Depth has
    // the opposite sign to eye z, so with planes at -105 and 105 an eye z of 105 gives -1, the
    // nearest depth.
    return CDPoint(2 * (e.x - p.gauche) / (p.droite - p.gauche) - 1,
                   2 * (e.y - p.bas) / (p.haut - p.bas) - 1,
                   (-2 * e.z - (p.loin + p.proche)) / (p.loin - p.proche));
}

bool Contient(const std::vector<EtapeScene>& e, EtapeScene x) {
    return std::find(e.begin(), e.end(), x) != e.end();
}
// A step that is not in the list gets e.size(), so it compares as later than any step that is
// present.
size_t Position(const std::vector<EtapeScene>& e, EtapeScene x) {
    return static_cast<size_t>(std::find(e.begin(), e.end(), x) - e.begin());
}

}  // namespace

// Each fixed pane shows its centre in the middle, its screen axes as the table gives them, and
// the viewer on the side its light comes from.
TEST(ProjectionVue, FixedPanesCentreAndOrientTheirAxes) {
    // In each row droite x haut = versObservateur, for example Y x Z = X for kVueX. Inverting a
    // pane flips its right and viewer axes and keeps the up axis, so the picture stays
    // right-handed. A new row has to keep this relation.
    struct Cas {
        int32_t kind;
        bool inverse;
        CDPoint droite, haut, versObservateur;
    } cas[] = {{kVueX, false, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
               {kVueX, true, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
               {kVueY, false, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
               {kVueY, true, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
               {kVueZ, false, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
               {kVueZ, true, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}};
    for (const Cas& c : cas) {
        CEtatVue etat;
        etat.centreVuesFixes = CDPoint(3, -4, 5);
        // The half extents 10 and 8 differ on purpose of the checks below: a move of 10 along
        // droite must land on the right edge, x = 1, and a move of 8 along haut on the top edge, y
        // = 1. Swapped extents would give 1.25 or 0.8.
        const ProjectionVue p = CalculerProjection(c.kind, c.inverse, 10, 8, etat);
        ASSERT_TRUE(p.vueFixe);
        const CDPoint centre = Ndc(p, etat.centreVuesFixes);
        EXPECT_NEAR(centre.x, 0, 1e-12) << c.kind << c.inverse;
        EXPECT_NEAR(centre.y, 0, 1e-12) << c.kind << c.inverse;
        const CDPoint d = Ndc(p, etat.centreVuesFixes.Somme(
                                     CDPoint(c.droite.x * 10, c.droite.y * 10, c.droite.z * 10)));
        EXPECT_NEAR(d.x, 1, 1e-12) << c.kind << c.inverse;
        const CDPoint h =
            Ndc(p, etat.centreVuesFixes.Somme(CDPoint(c.haut.x * 8, c.haut.y * 8, c.haut.z * 8)));
        EXPECT_NEAR(h.y, 1, 1e-12) << c.kind << c.inverse;
        // Nearer to the viewer means a smaller depth.
        const CDPoint proche = Ndc(p, c.versObservateur);
        // The two points compared are the world origin and the point one unit from it towards the
        // viewer, so they differ in depth alone.
        EXPECT_LT(proche.z, Ndc(p, CDPoint()).z) << c.kind << c.inverse;
        // The first light stands 300 units from the origin along the viewer's direction, so it
        // changes side with an inverted pane.
        EXPECT_NEAR(p.lumiere1[0], 300 * c.versObservateur.x, 1e-6);
        EXPECT_NEAR(p.lumiere1[1], 300 * c.versObservateur.y, 1e-6);
        EXPECT_NEAR(p.lumiere1[2], 300 * c.versObservateur.z, 1e-6);
    }
}

TEST(ProjectionVue, FreePaneCentresOnItsOffsetAndDepthCoversTheControlPoints) {
    CEtatVue etat;
    etat.decalageVueLibre = CDPoint(2, 7, 0);
    etat.centreRotation = CDPoint(3, 4, 0);
    etat.rayonProfondeur = 100;
    // The middle of the pane is (7, -2): x takes the offset's y, and y takes its x negated, the
    // same axes as the kVueZ pane that is not inverted. With half extents 10 and 5 this gives -3
    // to 17 and -7 to 3.
    ProjectionVue p = CalculerProjection(kVue3D, false, 10, 5, etat);
    EXPECT_FALSE(p.vueFixe);
    // The free pane has no rotation in its projection; its turning is a separate scene step,
    // EtapeScene::Orientation, which fixed panes do without.
    EXPECT_TRUE(p.rotations.empty());
    EXPECT_DOUBLE_EQ(p.gauche, -3);
    EXPECT_DOUBLE_EQ(p.droite, 17);
    EXPECT_DOUBLE_EQ(p.bas, -7);
    EXPECT_DOUBLE_EQ(p.haut, 3);
    // 105 is the depth radius 100 plus 5, which equals the length of (3, 4, 0). The near plane is
    // the exact opposite of the far one.
    EXPECT_DOUBLE_EQ(p.loin, 105);
    EXPECT_DOUBLE_EQ(p.proche, -105);

    // The extent of the control points is given together with its flag. CalculerProjection raises
    // the radius in etat itself, so a call has an effect on the calls after it: 100 becomes 500
    // here, and an extent of 50 then leaves 500.
    etat.pointsControlePresents = true;
    etat.etenduePointsControle = 500;
    p = CalculerProjection(kVue3D, false, 10, 5, etat);
    EXPECT_DOUBLE_EQ(etat.rayonProfondeur, 500);  // written back
    EXPECT_DOUBLE_EQ(p.loin, 505);
    etat.etenduePointsControle = 50;  // never lowered
    CalculerProjection(kVue3D, false, 10, 5, etat);
    EXPECT_DOUBLE_EQ(etat.rayonProfondeur, 500);
}

TEST(ProjectionVue, DefaultOrientationIsOrthonormalWithZUpTheScreen) {
    const auto m = OrientationParDefaut();
    for (int i = 0; i < 3; ++i) {
        double n = 0;
        // Each group of three starting at 4 * i is the image of one model axis and must have
        // length 1, so that the orientation does not scale the model.
        for (int j = 0; j < 3; ++j) n += m[4 * i + j] * m[4 * i + j];
        EXPECT_NEAR(n, 1, 1e-12);
    }
    // In OpenGL's column order, index 9 is column 2, row 1: the screen y of the image of +Z. Above
    // 0.9 means a tilt of less than about 26 degrees. Indices 12 and 15 belong to the translation
    // column.
    EXPECT_GT(m[9], 0.9);  // image of +Z points up the screen
    EXPECT_EQ(m[15], 1);
    EXPECT_EQ(m[12], 0);
}

TEST(ProjectionVue, ZoomStaysWithinItsBounds) {
    CEtatVue e;
    e.SetZoom(1e-9);
    EXPECT_EQ(e.zoom, 1e-7);
    e.SetZoom(2e20);
    EXPECT_EQ(e.zoom, 2e20);
    e.SetZoom(1e21);
    EXPECT_EQ(e.zoom, 2e20);
    // Comparisons with NaN are false, so a plain pair of bound tests would let it through; it has
    // to end at the lower bound instead.
    e.SetZoom(std::nan(""));
    EXPECT_EQ(e.zoom, 1e-7);
}

TEST(TitreFenetre, UnsavedModelShowsTheNewModelTextAndVersionSavedOneItsFileName) {
    CEtatVue e;
    // With no path the title ends in the seven characters of the version. A title shorter than
    // that would make substr throw, since the subtraction wraps round.
    EXPECT_EQ(TitreFenetre(e).substr(TitreFenetre(e).size() - 7), "3.4.4.0");
    // The file name first, with no blank before it.
    e.cheminModele = "D:\\models\\sat.ray";
    EXPECT_EQ(TitreFenetre(e), "sat.ray - " + Texte(4));
    // Both separators are recognised whatever the platform, and the extension stays in the title.
    e.cheminModele = "/home/u/models/sat.ray";
    EXPECT_EQ(TitreFenetre(e), "sat.ray - " + Texte(4));
}

TEST(EtapesScene, RendersFollowTheirConditionsAndOrder) {
    CEtatVue etat;
    ConditionsScene c;
    EXPECT_TRUE(EtapesScene(c, etat).empty());  // no model: nothing at all
    etat.modelePresent = true;

    auto normal = EtapesScene(c, etat);
    EXPECT_TRUE(Contient(normal, EtapeScene::Arbre));
    EXPECT_FALSE(Contient(normal, EtapeScene::ArbreTraits));
    EXPECT_TRUE(Contient(normal, EtapeScene::Orientation));
    // The background has to come before the tree, or it would cover it.
    EXPECT_LT(Position(normal, EtapeScene::Fond), Position(normal, EtapeScene::Arbre));
    EXPECT_LT(Position(normal, EtapeScene::Arbre), Position(normal, EtapeScene::Triedre));
    EXPECT_EQ(normal.back(), EtapeScene::Titre);

    // Line rendering swaps one tree step for the other, never drawing both, and also drops the
    // root marker.
    c.renduTraits = true;
    auto traits = EtapesScene(c, etat);
    EXPECT_TRUE(Contient(traits, EtapeScene::ArbreTraits));
    EXPECT_FALSE(Contient(traits, EtapeScene::Arbre));
    EXPECT_FALSE(Contient(traits, EtapeScene::MarqueurRacine));

    // Conditions start afresh for each case so that flags from the last one do not leak in; etat
    // keeps its model throughout.
    c = ConditionsScene();
    c.typeVue = kVueZ;
    c.grilleActive = true;
    c.spheresVues = c.boitesVues = true;
    auto fixe = EtapesScene(c, etat);
    EXPECT_FALSE(Contient(fixe, EtapeScene::Orientation));
    EXPECT_TRUE(Contient(fixe, EtapeScene::Grille));
    EXPECT_LT(Position(fixe, EtapeScene::SpheresGroupes),
              Position(fixe, EtapeScene::BoitesGroupes));
    // The grid flag is still set here and the pane kind alone has changed, so the grid needs a
    // fixed pane as well as the flag.
    c.typeVue = kVue3D;
    EXPECT_FALSE(Contient(EtapesScene(c, etat), EtapeScene::Grille));

    // While a pick is pending the triad and the highlight are left out, even with a component
    // selected.
    c = ConditionsScene();
    c.selectionEnAttente = true;
    c.composantSelectionne = true;
    auto pick = EtapesScene(c, etat);
    EXPECT_FALSE(Contient(pick, EtapeScene::Triedre));
    EXPECT_FALSE(Contient(pick, EtapeScene::Surbrillance));

    c = ConditionsScene();
    c.composantSelectionne = true;
    // An open sectors dialog is enough to suppress the highlight of a selected component.
    c.dialogueSecteursOuvert = true;
    EXPECT_FALSE(Contient(EtapesScene(c, etat), EtapeScene::Surbrillance));

    c = ConditionsScene();
    // A root outside the tree removes the tree and the title but keeps the background, unlike an
    // absent model, which gives an empty list.
    c.racineDansArbre = false;
    auto sansArbre = EtapesScene(c, etat);
    EXPECT_FALSE(Contient(sansArbre, EtapeScene::Arbre));
    EXPECT_FALSE(Contient(sansArbre, EtapeScene::Titre));
    EXPECT_TRUE(Contient(sansArbre, EtapeScene::Fond));
}

// ---------------------------------------------------------------------------------------------
// Bounding spheres

namespace {

// Appends at the end, so child indices follow the order of the calls. The returned pointer does
// not own the component and is valid while the parent keeps it.
CComposant* Ajouter(CComposant& parent, int32_t kind) {
    auto c = std::make_unique<CComposant>(kind, 0, "c");
    return parent.InsererEnfant(parent.NbEnfants(), c);
}

CComposant* Boite(CComposant& element, double lx, double ly, double lz, double tx) {
    CComposant* b = Ajouter(element, CComposant::Boite);
    b->dim1 = lx, b->dim2 = ly, b->dim3 = lz;
    b->densite = 2.7;
    // A zero shift inserts no transformation at all, which also covers the component without any
    // placement.
    if (tx != 0)
        b->InsererTransformation(
            0, CTransformation(CTransformation::Translation, tx, 0, 0, 0, 0, 0, 0));
    return b;
}

}  // namespace

TEST(SpheresEnglobantes, NestedGroupsEnlargeTheirChildsSphere) {
    CComposant structure(CComposant::Structure, 0, "s");
    CComposant* region = Ajouter(structure, CComposant::Region);
    CComposant* element = Ajouter(*region, CComposant::Element);
    Boite(*element, 3, 4, 12, 0);
    const CDPoint boiteAvant(1, 2, 3);
    // An arbitrary value, put there to reveal any write to the box during the sphere computation.
    element->boiteMin = boiteAvant;

    CSpheresEnglobantes s;
    s.racine = &structure;
    // The reset comes first because it overwrites the radii; run after CalculerSphere it would
    // wipe the result.
    s.ParcourirArbre(&structure);
    ASSERT_TRUE(s.CalculerSphere(&structure));
    // The diagonal of 3 x 4 x 12 is 13, so the radius is 6.5 x 1.001 = 6.5065. The element takes
    // its solid's sphere as it is; each group above adds a factor of 1.01.
    EXPECT_NEAR(CSpheresEnglobantes::Rayon(*element), 6.5065, 1e-12);
    EXPECT_NEAR(CSpheresEnglobantes::Rayon(*region), 1.01 * 6.5065, 1e-12);
    EXPECT_NEAR(CSpheresEnglobantes::Rayon(structure), 1.01 * 1.01 * 6.5065, 1e-12);
    EXPECT_NEAR(CSpheresEnglobantes::Centre(structure).Norme(), 0, 1e-12);
    // The world boxes are model data: the spheres leave them alone.
    EXPECT_EQ(element->boiteMin, boiteAvant);
}

TEST(SpheresEnglobantes, RegionCentreMovesHalfwayAndTakesTheLargestReach) {
    CComposant region(CComposant::Region, 0, "r");
    Boite(*Ajouter(region, CComposant::Element), 0, 0, 2, -5);  // radius 1 x 1.001 about (-5, 0, 0)
    Boite(*Ajouter(region, CComposant::Element), 0, 0, 2, 5);
    CSpheresEnglobantes s;
    s.facteurAgrandissement = 1.0;  // radii exactly 1
    ASSERT_TRUE(s.CalculerSphere(&region));
    EXPECT_NEAR(CSpheresEnglobantes::Centre(region).x, 0, 1e-12);
    // The 1.01 margin applies to the child's radius and not to its distance: 5 + 1.01 x 1 = 6.01,
    // where enlarging the whole reach would give 6.06.
    EXPECT_NEAR(CSpheresEnglobantes::Rayon(region), std::max(5 + 1.01, 5 + 1.0), 1e-12);
}

TEST(SpheresEnglobantes, ElementsWithoutOneMainSolidGetNoSphere) {
    CComposant region(CComposant::Region, 0, "r");
    CComposant* premier = Ajouter(region, CComposant::Element);
    Boite(*premier, 2, 2, 2, 0);
    CComposant* double_ = Ajouter(region, CComposant::Element);
    Boite(*double_, 2, 2, 2, 30);
    Boite(*double_, 2, 2, 2, 40);
    CComposant* detecteurs = Ajouter(region, CComposant::Element);
    Ajouter(*detecteurs, CComposant::Detecteur);

    // Zero or more is the index of the single main solid; negative values say why there is none:
    // -3 for two solids, -2 for detectors alone.
    EXPECT_EQ(CSpheresEnglobantes::EnfantPrincipal(*double_), -3);
    EXPECT_EQ(CSpheresEnglobantes::EnfantPrincipal(*detecteurs), -2);
    EXPECT_EQ(CSpheresEnglobantes::EnfantPrincipal(*premier), 0);
    CSpheresEnglobantes s;
    ASSERT_TRUE(s.CalculerSphere(&region));
    EXPECT_EQ(CSpheresEnglobantes::Rayon(*double_), 0);
    EXPECT_EQ(CSpheresEnglobantes::Centre(*double_).Norme(), 0);
    // Neither the empty sphere nor the detectors' move the region's centre.
    EXPECT_NEAR(CSpheresEnglobantes::Centre(region).Norme(), 0, 1e-12);
    // The first element's cube alone counts: half its diagonal, sqrt(12) / 2, with both margins.
    // The boxes at 30 and 40 would otherwise have pulled the centre away and enlarged the radius.
    EXPECT_NEAR(CSpheresEnglobantes::Rayon(region), 1.01 * std::sqrt(12.0) / 2 * 1.001, 1e-12);
}

TEST(SpheresEnglobantes, PrimitiveRadiiByKind) {
    // The sizes give whole triangles: radius 3 and half length 4 give 5 for the cone and the
    // cylinders, and 3, 4, 12 give 13 / 2 for the boxlike kinds. The cylinder portion ignores its
    // third size, and the plane takes its thickness as the third side.
    struct Cas {
        int32_t kind;
        double d1, d2, d3, e;
        double rayon;
    } cas[] = {{CComposant::ConeZ, 3, 0, 8, 0, 5},
               {CComposant::CylindreX, 3, 8, 0, 0, 5},
               {CComposant::PortionCylindreY, 3, 8, 10, 0, 5},
               {CComposant::Sphere, 7, 0, 0, 0, 7},
               {CComposant::Plan, 3, 4, 0, 12, 6.5},
               {CComposant::SolideCAO, 3, 4, 12, 0, 6.5},
               {CComposant::Detecteur, 3, 4, 12, 0, 0}};
    for (const Cas& c : cas) {
        CComposant element(CComposant::Element, 0, "e");
        CComposant* p = Ajouter(element, c.kind);
        p->dim1 = c.d1, p->dim2 = c.d2, p->dim3 = c.d3, p->epaisseur = c.e;
        // Starting values that no row expects, so a kind that left the radius unwritten would
        // fail, the detector's 0 included.
        double r = -1;
        CDPoint centre(9, 9, 9);
        CSpheresEnglobantes().SphereComposant(p, r, centre);
        EXPECT_NEAR(r, c.rayon * 1.001, 1e-12) << c.kind;
    }
}

TEST(SpheresEnglobantes, PlacementMovesTheCentreAndResetsTwiceToTheResetValue) {
    CComposant structure(CComposant::Structure, 0, "s");
    CComposant* region = Ajouter(structure, CComposant::Region);
    region->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 0, 10, 0, 0, 0, 0, 0));
    CComposant* element = Ajouter(*region, CComposant::Element);
    CComposant* b = Boite(*element, 2, 2, 2, 5);
    b->decalage = CDPoint(0, 0, 1);
    CSpheresEnglobantes s;
    ASSERT_TRUE(s.CalculerSphere(&structure));
    // The element's centre is in world coordinates: 5 from the box's own translation, 10 from the
    // region above it and 1 from the box's decalage.
    const CDPoint c = CSpheresEnglobantes::Centre(*element);
    EXPECT_NEAR(c.x, 5, 1e-12);
    EXPECT_NEAR(c.y, 10, 1e-12);
    EXPECT_NEAR(c.z, 1, 1e-12);

    // The second pass must leave the same 1e30 as the first, on the leaf as on the root, although
    // real radii had just been computed.
    s.ParcourirArbre(&structure);
    s.ParcourirArbre(&structure);
    EXPECT_EQ(CSpheresEnglobantes::Rayon(*b), 1e30);
    EXPECT_EQ(CSpheresEnglobantes::Rayon(structure), 1e30);
    CComposant detecteur(CComposant::Detecteur, 0, "d");
    // False means there is no sphere to use, for a detector as for a null pointer.
    EXPECT_FALSE(s.CalculerSphere(&detecteur));
    EXPECT_FALSE(s.CalculerSphere(nullptr));
}
