// Rendering in real panes under a virtual screen with Mesa: each component kind drawn alone
// covers its projection and nothing else (pixels read back from the frame buffer), the hidden-
// line render, CAD meshes from display lists and cache files, shared lists across the four
// panes, the per-pane frozen picture and the bitmap fonts. Pictures are kept as artefacts in
// the build tree ($VOSTREL_TEST_TMP/view3d), not compared with stored images.
#include <gtest/gtest.h>

#include "controls/tests/BoucleEvenements.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <BRepPrimAPI_MakeBox.hxx>
#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include "foundation/Application.h"
#include "model/CComposant.h"
#include "model/ParametresDessin.h"
#include "platform/Fichiers.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/CBitmapFont.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"

#include "view3d/tests/FixtureRendu.h"

// Seen along Y (pane 302, 0.5 mm per pixel): every kind drawn alone lights the pixels of its
// projection and leaves every pixel away from it at the background.
TEST_F(RenduTest, EachKindDrawnAloneCoversItsProjectionAndNothingElse) {
    struct Cas {
        const char* nom;
        std::function<std::unique_ptr<CComposant>()> creer;
        double xmin, xmax, zmin, zmax;
        std::vector<std::pair<double, double>> couverts;  // (x, z) points that must be drawn
    } cas[] = {
        {"boite",
         [] { return Feuille(CComposant::Boite, 40, 20, 30); },
         -20,
         20,
         -15,
         15,
         {{0, 0}, {15, 10}, {-15, -10}}},
        {"plan",
         [] {
             auto c = Feuille(CComposant::Plan, 40, 20, 0);
             c->epaisseur = 5;
             return c;
         },
         -20,
         20,
         0,
         5,
         {{0, 2.5}, {15, 2.5}}},
        {"cylindreZ",
         [] { return Feuille(CComposant::CylindreZ, 15, 40, 0); },
         -15,
         15,
         -20,
         20,
         {{0, 0}, {10, 15}}},
        {"cylindreX",
         [] { return Feuille(CComposant::CylindreX, 10, 50, 0); },
         -25,
         25,
         -10,
         10,
         {{0, 0}, {20, 5}}},
        {"cylindreCreux",
         [] {
             auto c = Feuille(CComposant::CylindreZ, 15, 40, 0);
             c->epaisseur = 2;
             return c;
         },
         -15,
         15,
         -20,
         20,
         {{0, 0}, {-12, -15}}},
        {"cone",
         [] { return Feuille(CComposant::ConeZ, 15, 5, 30); },
         -15,
         15,
         -15,
         15,
         {{0, 0}, {-10, -12}}},
        {"coneCreux",
         [] {
             auto c = Feuille(CComposant::ConeZ, 15, 5, 30);
             c->epaisseur = 2;
             return c;
         },
         -15,
         15,
         -15,
         15,
         {{0, 0}}},
        {"sphere",
         [] { return Feuille(CComposant::Sphere, 20, 0, 0); },
         -20,
         20,
         -20,
         20,
         {{0, 0}, {12, 0}, {0, -12}}},
        {"portion",
         [] { return Feuille(CComposant::PortionCylindreZ, 20, 30, 0, 90); },
         0,
         20,
         -15,
         15,
         {{10, 0}, {15, 10}}},
        {"prisme",
         [] {
             auto c = Feuille(CComposant::PrismeZ, 25, 0, 0);
             c->coinsPrisme = {{0, 0, 0}, {30, 0, 0}, {0, 20, 0}};
             return c;
         },
         0,
         30,
         0,
         25,
         {{15, 12}, {3, 3}}},
        {"detecteur",
         [] {
             auto c = std::make_unique<CComposant>(CComposant::Detecteur, 0, "d");
             c->x = 10, c->z = 5;
             c->rouge = c->vert = c->bleu = 1;
             return c;
         },
         4.5,
         15.5,
         -0.5,
         10.5,
         {{10, 5}}},
        {"solideCAO", [] { return SolideCAO(30); }, -15, 15, -15, 15, {{0, 0}, {10, -10}}},
    };
    COrvaneView* vue = UnPanneau(kVueY);
    for (const Cas& c : cas) {
        Modele m;
        etat.racine = &m.structure;
        if (std::string(c.nom) == "detecteur") m.Ajouter(c.creer(), m.region);
        else m.Ajouter(c.creer());
        const Image im = Rendre(vue);
        EcrirePpm(im, c.nom);
        EXPECT_EQ(PixelsHorsRectangle(im, Px(im, c.xmin), Px(im, c.xmax), Pz(im, c.zmin),
                                      Pz(im, c.zmax), 2),
                  0)
            << c.nom;
        for (const auto& [x, z] : c.couverts)
            EXPECT_FALSE(im.Fond(Px(im, x), Pz(im, z))) << c.nom << " at " << x << ", " << z;
        vue->ActiverContexte();
        etat.racine = &modele.structure;
    }
}

TEST_F(RenduTest, PlacementAndPaneKindMoveTheProjection) {
    auto b = Feuille(CComposant::Boite, 10, 10, 10);
    b->InsererTransformation(0,
                             CTransformation(CTransformation::Translation, 30, 0, -20, 0, 0, 0, 0));
    modele.Ajouter(std::move(b));
    COrvaneView* vue = UnPanneau(kVueY);
    Image im = Rendre(vue);
    EXPECT_FALSE(im.Fond(Px(im, 30), Pz(im, -20)));
    EXPECT_TRUE(im.Fond(Px(im, 0), Pz(im, 0)));
    EXPECT_EQ(PixelsHorsRectangle(im, Px(im, 25), Px(im, 35), Pz(im, -25), Pz(im, -15), 2), 0);
    // Seen along Z the screen's right is +Y and its up is -X: the box is low in the middle.
    vue->m_nTypeVue = kVueZ;
    im = Rendre(vue);
    EcrirePpm(im, "placement_vueZ");
    EXPECT_FALSE(im.Fond(im.w / 2, Pz(im, -30)));
    EXPECT_TRUE(im.Fond(im.w / 2, Pz(im, 30)));
}

// Normal render: lit fills in the component's colour on the background. Hidden-line render:
// white fills and black outlines on white.
TEST_F(RenduTest, HiddenLineRenderDrawsBlackOutlinesOnWhiteFills) {
    auto b = Feuille(CComposant::Boite, 40, 20, 30);
    b->rouge = 0.2, b->vert = 0.9, b->bleu = 0.3;
    modele.Ajouter(std::move(b));
    COrvaneView* vue = UnPanneau(kVueY);
    const Image normal = Rendre(vue, false);
    const Image traits = Rendre(vue, true);
    EcrirePpm(normal, "rendu_normal");
    EcrirePpm(traits, "rendu_traits");
    const int cx = Px(normal, 0), cz = Pz(normal, 0);
    EXPECT_FALSE(normal.Fond(cx, cz));
    EXPECT_FALSE(normal.Fond(cx, cz, 255, 255, 255));
    EXPECT_GT(normal.Pixel(cx, cz)[1], normal.Pixel(cx, cz)[0]);  // green box
    EXPECT_TRUE(traits.Fond(cx, cz, 255, 255, 255));
    EXPECT_TRUE(traits.Fond(5, 5, 255, 255, 255));
    int noirs = 0, noirsHors = 0;
    for (int y = 0; y < traits.h; ++y)
        for (int x = 0; x < traits.w; ++x)
            if (traits.Fond(x, y, 0, 0, 0)) {
                ++noirs;
                const bool bord =
                    std::abs(x - Px(traits, -20)) <= 1 || std::abs(x - Px(traits, 20)) <= 1 ||
                    std::abs(y - Pz(traits, -15)) <= 1 || std::abs(y - Pz(traits, 15)) <= 1;
                if (!bord) ++noirsHors;
            }
    EXPECT_GT(noirs, 2 * 60);  // the outline's four sides
    EXPECT_EQ(noirsHors, 0);
}

TEST_F(RenduTest, OneMaterialFilterHidesOtherMaterialsDetectorsAndMeshes) {
    auto b = Feuille(CComposant::Boite, 20, 20, 20);
    b->materiau = 3;
    modele.Ajouter(std::move(b));
    CComposant* e2 = modele.NouvelElement();
    auto cao = SolideCAO(10);
    cao->InsererTransformation(0,
                               CTransformation(CTransformation::Translation, 40, 0, 0, 0, 0, 0, 0));
    cao->materiau = 4;
    modele.Ajouter(std::move(cao), e2);
    auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "d");
    d->x = -40;
    modele.Ajouter(std::move(d), modele.region);
    COrvaneView* vue = UnPanneau(kVueY);
    etat.unSeulMateriau = true;
    struct Cas {
        int32_t materiau;
        bool boite, cao;
    } cas[] = {{3, true, false}, {4, false, true}, {5, false, false}};
    for (const Cas& c : cas) {
        etat.materiauAffiche = c.materiau;
        for (bool traits : {false, true}) {
            const Image im = Rendre(vue, traits);
            EcrirePpm(im, "filtre_" + std::to_string(c.materiau) + (traits ? "_traits" : ""));
            const int fond = traits ? 255 : 0;
            EXPECT_EQ(Traces(im, Px(im, -10) - 2, Px(im, 10) + 2, Pz(im, -10) - 2, Pz(im, 10) + 2,
                             fond) > 0,
                      c.boite)
                << c.materiau << traits;
            EXPECT_EQ(
                Traces(im, Px(im, 35) - 2, Px(im, 45) + 2, Pz(im, -5) - 2, Pz(im, 5) + 2, fond) > 0,
                c.cao)
                << c.materiau << traits;
            EXPECT_EQ(Traces(im, Px(im, -50), Px(im, -30), Pz(im, -10), Pz(im, 10), fond), 0)
                << "the detector is never drawn";
        }
    }
}

// A CAD solid's first drawing writes its cache file, compiles its lists and frees the mesh; the
// next drawings call the same lists. A rebuild replaces (and deletes) the old lists.
TEST_F(RenduTest, CadSolidListsBuiltOnceFromACacheFileAndRebuiltListsReplaceTheOld) {
    CComposant* cao = modele.Ajouter(SolideCAO(30));
    ASSERT_NE(cao->formeCAO->maillage, nullptr);
    COrvaneView* vue = UnPanneau(kVue3D);
    Rendre(vue);
    CFormeCAO& f = *cao->formeCAO;
    EXPECT_EQ(f.maillage, nullptr);
    EXPECT_EQ(cao->etatMaillage, CComposant::MaillageEnCache);
    EXPECT_TRUE(FichierExiste(f.CheminCache("step")));
    const uint32_t faces = f.listeFaces, aretes = f.listeAretes;
    EXPECT_TRUE(glIsList(faces));
    EXPECT_TRUE(glIsList(aretes));
    const Image im = Rendre(vue);
    EXPECT_EQ(f.listeFaces, faces);
    EXPECT_EQ(f.listeAretes, aretes);
    EXPECT_FALSE(im.Fond(im.w / 2, im.h / 2));

    // The model rebuilt the mesh: new lists, the old ones deleted.
    ASSERT_GT(f.RechargerMaillage("step"), 0);
    cao->etatMaillage = CComposant::MaillageConstruit;
    Rendre(vue);
    EXPECT_TRUE(glIsList(f.listeFaces));
    const bool anciennesSupprimees = (f.listeFaces == faces || !glIsList(faces)) &&
                                     (f.listeAretes == aretes || !glIsList(aretes));
    EXPECT_TRUE(anciennesSupprimees);
    EXPECT_EQ(f.maillage, nullptr);
}

TEST_F(RenduTest, MeshIsKeptInMemoryWhenItsCacheFileCannotBeWritten) {
    CComposant* cao = modele.Ajouter(SolideCAO(30));
    const std::string dossier = dossierTemporaire;
    dossierTemporaire.clear();  // no instance folder: no cache file can be written
    COrvaneView* vue = UnPanneau(kVue3D);
    const Image im = Rendre(vue);
    EXPECT_FALSE(im.Fond(im.w / 2, im.h / 2));
    ASSERT_NE(cao->formeCAO->maillage, nullptr);
    // An image copy (lists not shared) draws from the mesh in memory and keeps it.
    const Image copie = Rendre(vue, false, 1);
    EXPECT_FALSE(copie.Fond(copie.w / 2, copie.h / 2));
    EXPECT_NE(cao->formeCAO->maillage, nullptr);
    EXPECT_EQ(cao->formeCAO->listeFacesHorsEcran, 0u);
    dossierTemporaire = dossier;
    cao->etatMaillage = CComposant::MaillageConstruit;
    Rendre(vue);
    EXPECT_EQ(cao->formeCAO->maillage, nullptr);
    EXPECT_TRUE(FichierExiste(cao->formeCAO->CheminCache("step")));
}

// An element of several children drawn as one mesh: cache file "occ", shared lists, and a pick
// on the mesh reports the main child.
TEST_F(RenduTest, ElementMeshIsDrawnFromItsListsAndPickedAsItsMainChild) {
    CComposant* principal = modele.Ajouter(Feuille(CComposant::Boite, 30, 30, 30));
    auto vide = Feuille(CComposant::CylindreZ, 5, 30, 0);
    vide->densite = 0;
    modele.Ajouter(std::move(vide));
    CComposant* e = modele.element;
    e->indexEnfantPrincipal = 0;
    e->formeCAO = std::make_unique<CFormeCAO>();
    double deflexion = -1;
    ASSERT_TRUE(e->formeCAO->Mailler(BRepPrimAPI_MakeBox(gp_Pnt(-15, -15, -15), 30, 30, 30).Shape(),
                                     deflexion));
    e->etatMaillage = CComposant::MaillageConstruit;
    e->modeAffichage = CComposant::AffichagePlein;
    COrvaneView* vue = UnPanneau(kVueY);
    const Image im = Rendre(vue);
    EcrirePpm(im, "element_maillage");
    EXPECT_FALSE(im.Fond(Px(im, 0), Pz(im, 0)));
    EXPECT_EQ(PixelsHorsRectangle(im, Px(im, -15), Px(im, 15), Pz(im, -15), Pz(im, 15), 2), 0);
    EXPECT_EQ(e->etatMaillage, CComposant::MaillageEnCache);
    EXPECT_EQ(e->formeCAO->maillage, nullptr);
    EXPECT_EQ(e->formeCAO->identifiantCache, principal->identifiant.Valeur());
    EXPECT_TRUE(FichierExiste(e->formeCAO->CheminCache("occ")));

    // Selection render through the pane's projection, a 3-pixel window at the centre.
    ParametresDessin p;
    p.composantRacine = &modele.structure;
    p.passeSelection = 1;
    const std::vector<int32_t> noms = NomsTouches(
        vue, im.w / 2.0, im.h / 2.0, 3, [&] { modele.structure.DessinerArbre(&p, 0, 0); });
    EXPECT_EQ(noms, std::vector<int32_t>{static_cast<int32_t>(principal->identifiant.Valeur())});
}

// Lists compiled in one pane are called in every other: they share the top-left pane's space.
TEST_F(RenduTest, FourPanesShareTheirDisplayLists) {
    CComposant* cao = modele.Ajouter(SolideCAO(30));
    QuatrePanneaux();
    const auto& v = groupe->Vues();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[static_cast<size_t>(i)]->m_nTypeVue, kVueX + i);
    ASSERT_TRUE(v[3]->ActiverContexte());
    const GLuint liste = glGenLists(1);
    glNewList(liste, GL_COMPILE);
    glEndList();
    for (COrvaneView* p : v) {
        ASSERT_TRUE(p->ActiverContexte());
        EXPECT_TRUE(glIsList(liste));
    }
    EXPECT_NE(v[0]->GetContexte(), v[1]->GetContexte());
    glDeleteLists(liste, 1);
    const uint32_t faces = cao->formeCAO->listeFaces;
    EXPECT_NE(faces, 0u);  // built by the first pane painted
    for (COrvaneView* p : v) {
        const Image im = Rendre(p);
        EXPECT_FALSE(im.Fond(im.w / 2, im.h / 2)) << p->m_nTypeVue;
        EXPECT_EQ(cao->formeCAO->listeFaces, faces);
    }
}

// A capture request is served by each pane for itself; frozen, a pane shows its own picture or,
// without one, its background — never another pane's or an old one, nor the model.
TEST_F(RenduTest, FrozenPictureIsServedPerPane) {
    modele.Ajouter(Feuille(CComposant::Boite, 40, 40, 40));
    QuatrePanneaux();
    COrvaneView* a = groupe->GetVue(0, 0);
    COrvaneView* b = groupe->GetVue(0, 1);
    etat.DemanderCapture();
    ASSERT_TRUE(a->Dessiner(false));
    etat.FigerImages();
    ASSERT_FALSE(a->ImageEcran().empty());
    EXPECT_EQ(a->NumeroImageEcran(), etat.numeroCapture);
    const std::vector<unsigned char> capture = a->ImageEcran();

    etat.couleurFond = 0x0000FF;  // the model and its look change meanwhile
    modele.element->enfants.front()->dim1 = 1;
    ASSERT_TRUE(a->Dessiner(false));
    const Image figee = LireTampon(a);
    EcrirePpm(figee, "image_figee");
    EXPECT_EQ(figee.rgb, capture);
    EXPECT_FALSE(figee.Fond(figee.w / 2, figee.h / 2, 255, 0, 0));

    ASSERT_TRUE(b->Dessiner(false));  // never captured: background only
    const Image sansCapture = LireTampon(b);
    EXPECT_TRUE(sansCapture.Fond(sansCapture.w / 2, sansCapture.h / 2, 255, 0, 0));
    int autres = 0;
    for (int y = 0; y < sansCapture.h; ++y)
        for (int x = 0; x < sansCapture.w; ++x) autres += !sansCapture.Fond(x, y, 255, 0, 0);
    EXPECT_EQ(autres, 0) << "a pane without its own picture shows its background only";

    etat.LibererImages();
    const Image vivant = Rendre(a);
    EXPECT_FALSE(vivant.Fond(vivant.w / 2, vivant.h / 2, 255, 0, 0));  // the model again
}

TEST_F(RenduTest, BitmapFontDrawsAtAWindowPixelAndMapsCodePages) {
    COrvaneView* vue = UnPanneau(kVue3D);
    ASSERT_TRUE(vue->ActiverContexte());
    ASSERT_NE(vue->m_pPoliceLegende, nullptr);
    EXPECT_NE(vue->m_pPoliceLegende->PremiereListe(), 0u);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glColor3d(1, 1, 1);
    vue->m_pPoliceAxes->DessinerTexteA(100, 60, 0, "XYZ", true);
    const Image im = LireTampon(vue);
    EcrirePpm(im, "police");
    int dedans = 0, dehors = 0;
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x)
            if (!im.Fond(x, y)) (x >= 95 && x < 180 && y >= 50 && y < 90 ? dedans : dehors)++;
    EXPECT_GT(dedans, 30);
    EXPECT_EQ(dehors, 0);

    EXPECT_EQ(CBitmapFont::Caractere(0xC0, true), U'\u0410');
    EXPECT_EQ(CBitmapFont::Caractere(0xC0, false), U'\u00C0');
    EXPECT_EQ(CBitmapFont::Caractere(0xFF, true), U'\u044F');
    EXPECT_EQ(CBitmapFont::Caractere('A', true), U'A');
    EXPECT_EQ(CBitmapFont::Caractere(0x98, true), 0u);
    CBitmapFont sansNom(14, 0, 0, 0, 400, false, false, "");
    EXPECT_EQ(sansNom.PremiereListe(), 0u);
    sansNom.DessinerTexteA(0, 0, 0, "rien", true);  // no lists: nothing, no error
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
