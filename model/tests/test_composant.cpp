// Component record: defaults by kind, settings defaults, colours, clearing, deep copies with
// their cache files, identifiers, the element analysis and the mesh step.

#include <cmath>
#include <set>
#include <thread>

#include <BRepPrimAPI_MakeBox.hxx>
#include <gtest/gtest.h>

#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "model/CComposant.h"
#include "model/tests/OutilsComposants.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"

namespace {

class Composant : public ComposantsTest {};

TEST_F(Composant, EveryKindGetsItsDefaultNameAndFields) {
    struct Cas {
        int32_t kind;
        const char* nom;
        bool enregistrementCAO;
    } cas[] = {
        {CComposant::Boite, "Box", false},
        {CComposant::Plan, "Plate", false},
        {CComposant::CylindreX, "Cylinder X", false},
        {CComposant::CylindreZ, "Cylinder Z", false},
        {CComposant::ConeY, "Cone Y", false},
        {CComposant::Sphere, "Sphere", false},
        {CComposant::PortionCylindreY, "Cylinder portion Y", false},
        {CComposant::PrismeZ, "Prism Z", false},
        {CComposant::SolideCAO, "CAD solid", true},
        {CComposant::Detecteur, "Detector", false},
        {CComposant::Element, "Element", false},
        {CComposant::Region, "Region", false},
        {CComposant::Structure, "Structure", false},
        {0, "Structure", false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CComposant c(k.kind, 0, "");
        EXPECT_EQ(c.nom, k.nom);
        EXPECT_EQ(c.type, k.kind);
        EXPECT_EQ(c.formeCAO != nullptr, k.enregistrementCAO);
        EXPECT_EQ(c.identifiant, 0);
        EXPECT_EQ(c.materiau, -1);
        EXPECT_EQ(c.modeAffichage, CComposant::AffichagePlein);
        EXPECT_EQ(c.couleur, 0xFFFFFF);
        EXPECT_EQ(c.etatMaillage, CComposant::MaillageARefaire);
        EXPECT_EQ(c.indexEnfantPrincipal, -1);
        EXPECT_EQ(c.nbDivisions1, 8);
        EXPECT_EQ(c.nbDivisions2, 16);
        EXPECT_DOUBLE_EQ(c.deflexion, -1.0);
        EXPECT_DOUBLE_EQ(c.opacite, 1.0);
        EXPECT_DOUBLE_EQ(c.rouge, 1.0);
    }
    EXPECT_EQ(CComposant(CComposant::Boite, 0, "Lid").nom, "Lid");
}

TEST_F(Composant, ColourAndDisplayModeComeFromTheSettingsOnlyWhenAsked) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(OuvrirCleRegistre());
    const int32_t couleur = 0x0000FF, mode = CComposant::AffichageContours;
    ASSERT_TRUE(EcrireValeurRegistre("couleur", &couleur, 4));
    ASSERT_TRUE(EcrireValeurRegistre("affichage", &mode, 4));
    FermerCleRegistre();

    CComposant avec(CComposant::Boite, 1, "");
    EXPECT_EQ(avec.couleur, 0x0000FF);
    EXPECT_DOUBLE_EQ(avec.rouge, 1.0);
    EXPECT_DOUBLE_EQ(avec.bleu, 0.0);
    EXPECT_EQ(avec.modeAffichage, CComposant::AffichageContours);
    EXPECT_FALSE(CleRegistreOuverte());
    for (int drapeau : {0, 2}) {
        CComposant sans(CComposant::Boite, drapeau, "");
        EXPECT_EQ(sans.couleur, 0xFFFFFF);
        EXPECT_EQ(sans.modeAffichage, CComposant::AffichagePlein);
    }
    // Cleared again, the component reads the settings again.
    avec.Vider();
    EXPECT_EQ(avec.couleur, 0x0000FF);
}

TEST_F(Composant, ColourComponentsAreSinglePrecisionBytesOver255) {
    CComposant c(CComposant::Boite, 0, "");
    c.SetCouleur(0x0080FF);
    EXPECT_EQ(c.couleurPrecedente, 0xFFFFFF);
    EXPECT_DOUBLE_EQ(c.rouge, 1.0);
    EXPECT_DOUBLE_EQ(c.vert, static_cast<double>(128.0f / 255.0f));
    EXPECT_DOUBLE_EQ(c.bleu, 0.0);
    EXPECT_DOUBLE_EQ(c.rougeClair, 1.0);
    EXPECT_NEAR(c.vertClair, 0.751, 1e-3);
    EXPECT_DOUBLE_EQ(c.bleuClair, 0.5);
    c.SetCouleur(0x00FF00);
    EXPECT_DOUBLE_EQ(c.vert, 1.0);
    EXPECT_DOUBLE_EQ(c.rougeClair, 0.5);
}

TEST_F(Composant, ClearingResetsAlmostEverythingButTheName) {
    CComposant e(CComposant::Element, 0, "Keep");
    Ajouter(e, CComposant::Boite, "b")
        ->InsererTransformation(0, CTransformation(4097, 1, 2, 3, 0, 0, 0, 0));
    e.InsererTransformation(0, CTransformation(4097, 1, 0, 0, 0, 0, 0, 0));
    e.commentaire = "notes";
    e.volume = 12;
    e.Vider();
    EXPECT_EQ(e.nom, "Keep");
    EXPECT_EQ(e.commentaire, "notes");
    EXPECT_DOUBLE_EQ(e.volume, 12);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.NbEnfants(), 0);
    EXPECT_EQ(e.NbTransformations(), 0);
    EXPECT_EQ(e.modeAffichage, CComposant::AffichageMixte);
    EXPECT_DOUBLE_EQ(e.opacite, 0.0);
    EXPECT_EQ(e.materiau, 0);
    EXPECT_EQ(e.couleur, 0);
    EXPECT_EQ(e.indexEnfantPrincipal, 0);
    EXPECT_EQ(e.nbDivisions1, 0);
}

// A structure with a region, an element holding a hollow prism and a void box, and a detector.
struct ModeleCopie {
    CComposant racine{CComposant::Structure, 0, "Root"};
    CComposant* region;
    CComposant* element;
    CComposant* prisme;
    CComposant* vide;
    CComposant* detecteur;
    ModeleCopie() {
        region = Ajouter(racine, CComposant::Region, "R");
        region->InsererTransformation(0, CTransformation(4098, 0, 0, 1, 0, 0, 0, 30));
        element = Ajouter(*region, CComposant::Element, "E");
        prisme = Ajouter(*element, CComposant::PrismeZ, "P");
        prisme->DefinirTriangle(5, CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0), 1,
                                CComposant::PrismeZ, 1.0);
        prisme->materiau = 3;
        prisme->densite = 2.7;
        prisme->InsererTransformation(0, CTransformation(4097, 1, 2, 3, 0, 0, 0, 0));
        prisme->poidsImportance = {1.0, 0.5};
        vide = Ajouter(*element, CComposant::Boite, "V");
        vide->materiau = 3;  // density 0: a void whatever its number
        vide->NouvelIdentifiant();
        prisme->NouvelIdentifiant();
        detecteur = Ajouter(*region, CComposant::Element, "ED");
        detecteur = Ajouter(*detecteur, CComposant::Detecteur, "D");
        detecteur->x = 4;
        detecteur->NouvelIdentifiant();
    }
};

TEST_F(Composant, CopiesAreDeepAndIndependentOfTheirSource) {
    auto m = std::make_unique<ModeleCopie>();
    CComposant copie(0, 0, "");
    ASSERT_TRUE(m->racine.Copier(&copie, false));
    const int32_t idPrisme = m->prisme->identifiant;
    m.reset();  // the source goes; the copy must not refer to any of it

    ASSERT_EQ(copie.NbEnfants(), 1);
    CComposant& r = *copie.enfants[0];
    EXPECT_EQ(r.parent, &copie);
    ASSERT_EQ(r.NbTransformations(), 1);
    EXPECT_DOUBLE_EQ(r.transformations[0]->valeurs[6], 30);
    CComposant& e = *r.enfants[0];
    ASSERT_EQ(e.NbEnfants(), 2);
    CComposant& p = *e.enfants[0];
    EXPECT_EQ(p.nom, "P");
    EXPECT_EQ(p.type, CComposant::PrismeZ);
    EXPECT_EQ(p.parent, &e);
    EXPECT_EQ(p.materiau, 3);
    ASSERT_EQ(p.coinsPrisme.size(), 3u);
    ASSERT_EQ(p.triangleInterieur.size(), 3u);
    EXPECT_NEAR(p.triangleInterieur[0].x, 1.0, 1e-9);
    EXPECT_NEAR(p.triangleInterieur[0].y, 1.0, 1e-9);
    ASSERT_EQ(p.NbTransformations(), 1);
    EXPECT_DOUBLE_EQ(p.transformations[0]->valeurs[2], 3);
    EXPECT_EQ(p.poidsImportance, (std::vector<double>{1.0, 0.5}));
    // A primitive of density 0 is a void of material 0.
    EXPECT_EQ(e.enfants[1]->materiau, 0);
    // Leaves get new identifiers, groups none.
    EXPECT_NE(p.identifiant, 0);
    EXPECT_NE(p.identifiant, idPrisme);
    EXPECT_EQ(e.identifiant, 0);
    EXPECT_EQ(r.identifiant, 0);
    EXPECT_DOUBLE_EQ(r.enfants[1]->enfants[0]->x, 4);
}

TEST_F(Composant, CopiesKeepIdentifiersOnlyWhenAsked) {
    ModeleCopie m;
    CComposant garde(0, 0, ""), nouvelle(0, 0, "");
    m.region->Copier(&garde, true);
    m.region->Copier(&nouvelle, false);
    const CComposant& pg = *garde.enfants[0]->enfants[0];
    const CComposant& pn = *nouvelle.enfants[0]->enfants[0];
    EXPECT_EQ(pg.identifiant, m.prisme->identifiant);
    EXPECT_EQ(CIdentifiantComposant::NombreDetenteurs(m.prisme->identifiant), 2);
    std::set<int32_t> vus = {m.prisme->identifiant, m.vide->identifiant, m.detecteur->identifiant};
    EXPECT_EQ(vus.count(pn.identifiant), 0u);
    // operator= copies without identifiers too.
    CComposant affectee(0, 0, "");
    affectee = *m.prisme;
    EXPECT_NE(affectee.identifiant, m.prisme->identifiant);
    EXPECT_EQ(affectee.coinsPrisme.size(), 3u);
}

TEST_F(Composant, CopyIntoAUsedComponentEqualsTheSource) {
    ModeleCopie m;
    CComposant cible(CComposant::PrismeX, 0, "old");
    cible.coinsPrisme = {CDPoint(1, 1, 1), CDPoint(2, 2, 2), CDPoint(3, 3, 3)};
    cible.poidsImportance = {9, 9, 9};
    m.prisme->Copier(&cible, false);
    EXPECT_EQ(cible.coinsPrisme.size(), 3u);
    EXPECT_DOUBLE_EQ(cible.coinsPrisme[1].x, 10);
    EXPECT_EQ(cible.poidsImportance, (std::vector<double>{1.0, 0.5}));
    EXPECT_FALSE(m.prisme->Copier(nullptr, false));
    EXPECT_FALSE(m.prisme->Copier(m.prisme, false));
}

CMaillage MaillageTest() {
    CMaillage m;
    m.sommets = {CFPoint(0, 0, 0), CFPoint(1, 0, 0), CFPoint(0, 1, 0)};
    m.normales = {CFPoint(0, 0, 1)};
    TriangleMaillage t;
    t.coins[0] = {0, 0};
    t.coins[1] = {1, 0};
    t.coins[2] = {2, 0};
    m.faces = {{t}};
    return m;
}

TEST_F(Composant, CadSolidCopyGetsItsOwnCacheFileOrNoClaimOfOne) {
    CComposant e(CComposant::Element, 0, "E");
    CComposant* s = Ajouter(e, CComposant::SolideCAO, "S");
    s->NouvelIdentifiant();
    s->formeCAO->identifiantCache = s->identifiant;
    *s->formeCAO->maillage = MaillageTest();
    s->formeCAO->nbTriangles = 1;
    ASSERT_TRUE(s->formeCAO->MettreEnCache("step"));
    s->etatMaillage = CComposant::MaillageEnCache;
    s->formeCAO->listeFaces = 31;  // the source's lists, as drawn
    s->formeCAO->listeAretes = 32;

    CComposant copie(0, 0, "");
    s->Copier(&copie, false);
    ASSERT_NE(copie.formeCAO, nullptr);
    EXPECT_NE(copie.formeCAO.get(), s->formeCAO.get());
    // No list of the source's: the copy compiles its own from its cache file on first drawing.
    EXPECT_EQ(copie.formeCAO->listeFaces, 0u);
    EXPECT_EQ(copie.formeCAO->listeAretes, 0u);
    s->formeCAO->listeFaces = s->formeCAO->listeAretes = 0;
    EXPECT_EQ(copie.formeCAO->identifiantCache, copie.identifiant);
    EXPECT_EQ(copie.formeCAO->nbTriangles, 1);
    EXPECT_EQ(copie.formeCAO->maillage, nullptr);
    EXPECT_EQ(copie.etatMaillage, CComposant::MaillageEnCache);
    const std::string cheminCopie = copie.formeCAO->CheminCache("step");
    EXPECT_NE(cheminCopie, s->formeCAO->CheminCache("step"));
    // The copy's file survives the source's removal and holds the mesh.
    e.SupprimerEnfant(s, nullptr);
    EXPECT_TRUE(FichierExiste(cheminCopie));
    EXPECT_EQ(copie.formeCAO->RechargerMaillage("step"), 1);

    // A source whose cache file is gone: the copy must not claim a file it does not have.
    CComposant sansFichier(0, 0, "");
    copie.formeCAO->SupprimerFichierCache("step");
    copie.formeCAO->maillage.reset();
    copie.etatMaillage = CComposant::MaillageEnCache;
    copie.Copier(&sansFichier, false);
    EXPECT_EQ(sansFichier.etatMaillage, CComposant::MaillageARefaire);
}

TEST_F(Composant, CopiedCacheFileReplacesAStaleFileOfTheTarget) {
    CComposant s(CComposant::SolideCAO, 0, "S");
    *s.formeCAO->maillage = MaillageTest();
    ASSERT_TRUE(s.formeCAO->MettreEnCache("step"));
    s.etatMaillage = CComposant::MaillageEnCache;
    CComposant copie(0, 0, "");
    s.Copier(&copie, false);
    // Damage the copy's file, then copy again over the same target record's name.
    const std::string chemin = copie.formeCAO->CheminCache("step");
    ASSERT_TRUE(EcrireFichierAtomique(chemin, std::string("stale")));
    ASSERT_TRUE(copie.formeCAO->CopierFichierCache(*s.formeCAO, "step"));
    EXPECT_EQ(copie.formeCAO->RechargerMaillage("step"), 1);
}

TEST_F(Composant, ElementCopyTakesTheMergedMeshUnderItsMainChild) {
    CComposant e(CComposant::Element, 0, "E");
    CComposant* b = Ajouter(e, CComposant::Boite, "B");
    b->materiau = 3;
    b->densite = 2.7;
    Ajouter(e, CComposant::CylindreZ, "C")->materiau = 0;
    e.formeCAO = std::make_unique<CFormeCAO>();
    *e.formeCAO->maillage = MaillageTest();
    ASSERT_TRUE(e.formeCAO->MettreEnCache("occ"));
    e.etatMaillage = CComposant::MaillageEnCache;

    CComposant copie(0, 0, "");
    e.Copier(&copie, false);
    ASSERT_NE(copie.formeCAO, nullptr);
    EXPECT_EQ(copie.formeCAO->identifiantCache, copie.enfants[0]->identifiant);
    EXPECT_EQ(copie.etatMaillage, CComposant::MaillageEnCache);
    EXPECT_EQ(copie.formeCAO->RechargerMaillage("occ"), 1);

    // Without the source's file the copy rebuilds, even though the source says "in the cache".
    e.formeCAO->SupprimerFichierCache("occ");
    CComposant copie2(0, 0, "");
    e.Copier(&copie2, false);
    EXPECT_EQ(copie2.etatMaillage, CComposant::MaillageARefaire);
}

TEST_F(Composant, NewIdentifiersNeverRepeatALiveOneAfterAReset) {
    CIdentifiantComposant::ReinitialiserCompteur();
    CComposant a(CComposant::Boite, 0, ""), b(CComposant::Boite, 0, "");
    a.NouvelIdentifiant();
    b.NouvelIdentifiant();
    EXPECT_NE(a.identifiant, b.identifiant);
    CIdentifiantComposant::ReinitialiserCompteur();
    std::set<int32_t> pris = {a.identifiant, b.identifiant};
    {
        CComposant c(CComposant::Boite, 0, "");
        c.NouvelIdentifiant();
        EXPECT_EQ(pris.count(c.identifiant), 0u);
        EXPECT_EQ(CIdentifiantComposant::NombreDetenteurs(c.identifiant), 1);
    }
    // Once a component is gone its identifier may be given again.
    const int32_t ancien = a.identifiant;
    a.identifiant = 0;
    EXPECT_EQ(CIdentifiantComposant::NombreDetenteurs(ancien), 0);
    CIdentifiantComposant::ReinitialiserCompteur();
    CComposant d(CComposant::Boite, 0, "");
    d.NouvelIdentifiant();
    EXPECT_NE(d.identifiant, b.identifiant);
    EXPECT_GT(d.identifiant, 0);
}

TEST_F(Composant, ShapeConstructorMakesAMeshedCadSolid) {
    CComposant c(BRepPrimAPI_MakeBox(10, 20, 30).Shape());
    EXPECT_EQ(c.type, CComposant::SolideCAO);
    EXPECT_EQ(c.nom, "Structure");  // the default name of kind 0
    EXPECT_NE(c.identifiant, 0);
    ASSERT_NE(c.formeCAO, nullptr);
    ASSERT_NE(c.formeCAO->maillage, nullptr);
    EXPECT_GE(c.formeCAO->maillage->NombreTriangles(), 12);
    EXPECT_FALSE(c.formeValide);
    EXPECT_TRUE(c.forme.IsNull());
}

TEST_F(Composant, MemoryEstimateAddsTheChildren) {
    CComposant e(CComposant::Element, 0, "E");
    const unsigned vide = e.GetTailleMemoire();
    CComposant b(CComposant::Boite, 0, "B"), p(CComposant::PrismeX, 0, "Prism long name");
    p.DefinirTriangle(1, CDPoint(0, 0, 0), CDPoint(1, 0, 0), CDPoint(0, 1, 0), 0.1,
                      CComposant::PrismeX, 1);
    p.InsererTransformation(0, CTransformation(4097, 1, 0, 0, 0, 0, 0, 0));
    const unsigned tb = b.GetTailleMemoire(), tp = p.GetTailleMemoire();
    EXPECT_GT(tp, tb);
    Ajouter(e, CComposant::Boite, "B");
    auto pp = std::make_unique<CComposant>(0, 0, "");
    p.Copier(pp.get(), false);
    e.InsererEnfant(1, pp);
    EXPECT_EQ(e.GetTailleMemoire(), vide + tb + tp);
}

TEST_F(Composant, PrimitiveSettersSetKindDimensionsDivisionsAndParentColour) {
    CComposant e(CComposant::Element, 0, "E");
    CComposant* principal = Ajouter(e, CComposant::Boite, "Main");
    principal->SetCouleur(0x0000FF);
    e.indexEnfantPrincipal = 0;
    CComposant* c = Ajouter(e, 0, "");
    c->modeAffichage = CComposant::AffichageCache;
    c->DefinirCone(10, 2, 3, 0.5, CComposant::ConeY, 0.35);
    EXPECT_EQ(c->type, CComposant::ConeY);
    EXPECT_DOUBLE_EQ(c->dim1, 2);
    EXPECT_DOUBLE_EQ(c->dim2, 3);
    EXPECT_DOUBLE_EQ(c->dim3, 10);
    EXPECT_DOUBLE_EQ(c->epaisseur, 0.5);
    EXPECT_EQ(c->nbDivisions1, 3);
    EXPECT_EQ(c->nbDivisions2, 20);
    EXPECT_EQ(c->modeAffichage, CComposant::AffichagePlein);
    EXPECT_DOUBLE_EQ(c->opacite, 0.35);
    EXPECT_EQ(c->couleur, 0x0000FF);

    c->DefinirSphere(4, 0, 1);
    EXPECT_EQ(c->type, CComposant::Sphere);
    EXPECT_EQ(c->nbDivisions1, 20);
    c->DefinirPortionCylindre(5, 6, 10, 350, 0, CComposant::PortionCylindreX, 1);
    EXPECT_DOUBLE_EQ(c->dim1, 6);
    EXPECT_DOUBLE_EQ(c->dim2, 5);
    EXPECT_DOUBLE_EQ(c->dim4, 350);

    // Siblings of different colours give no colour to take: the component keeps its own.
    e.indexEnfantPrincipal = -1;
    c->SetCouleur(0x00FF00);
    c->DefinirBoite(1, 2, 3, 0, 1);
    EXPECT_EQ(c->couleur, 0x00FF00);
    EXPECT_EQ(c->type, CComposant::Boite);
}

TEST_F(Composant, ElementAnalysisFindsTheOneSolidItsVoidsAreCutFrom) {
    struct Enfant {
        int32_t kind;
        int32_t materiau;
        double densite;
    };
    struct Cas {
        const char* nom;
        std::vector<Enfant> enfants;
        int attendu;
        int32_t materiauElement;
        int32_t etat;
        bool message;
    } cas[] = {
        {"one solid and a void",
         {{CComposant::Boite, 3, 2.7}, {CComposant::CylindreZ, 0, 0}},
         0,
         -99,
         1,
         false},
        {"two solids",
         {{CComposant::Boite, 3, 2.7}, {CComposant::CylindreZ, 3, 2.7}},
         -1,
         0,
         3,
         true},
        {"one solid, no void", {{CComposant::Boite, 3, 2.7}}, -1, 0, 3, false},
        {"empty", {}, -1, 0, 3, true},
        {"CAD solid and a void",
         {{CComposant::SolideCAO, 3, 2.7}, {CComposant::Boite, 0, 0}},
         -1,
         0,
         3,
         false},
        {"CAD solid and a solid box",
         {{CComposant::SolideCAO, 2, 2.7}, {CComposant::Boite, 3, 2.7}},
         -1,
         -1,
         1,
         false},
        {"detectors only", {{CComposant::Detecteur, -1, 0}}, -1, 0, 3, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        FileReponsesTest::Vider();
        CComposant e(CComposant::Element, 0, "E");
        e.materiau = -99;
        e.indexEnfantPrincipal = 7;
        for (const Enfant& d : k.enfants) {
            CComposant* c = Ajouter(e, d.kind, "");
            c->materiau = d.materiau;
            c->densite = d.densite;
            c->modeAffichage = CComposant::AffichageContours;
        }
        e.etatMaillage = CComposant::MaillageARefaire;
        EXPECT_EQ(e.AnalyserElement(), k.attendu);
        EXPECT_EQ(e.materiau, k.materiauElement);
        EXPECT_EQ(e.etatMaillage, k.etat);
        const bool message = !FileReponsesTest::DernierStatut().empty();
        EXPECT_EQ(message, k.message);
        if (k.attendu >= 0) {
            EXPECT_EQ(e.indexEnfantPrincipal, k.attendu);
            EXPECT_EQ(e.modeAffichage, CComposant::AffichageContours);
        }
        // A failed element keeps its children's materials and densities: saving it loses nothing.
        for (size_t i = 0; i < k.enfants.size(); ++i) {
            EXPECT_EQ(e.enfants[i]->materiau, k.enfants[i].materiau);
            EXPECT_EQ(e.enfants[i]->densite, k.enfants[i].densite);
        }
    }
    CComposant region(CComposant::Region, 0, "R");
    Ajouter(region, CComposant::Element, "E")->materiau = 4;
    EXPECT_EQ(region.AnalyserElement(), -1);
    EXPECT_EQ(region.enfants[0]->materiau, 4);
}

TEST(PasMaillage, FollowsTheSmallestNonZeroLength) {
    struct Cas {
        double a, b, c, attendu;
    } cas[] = {{10, 20, 30, 6}, {100, 1, 1, 10.2}, {0, 0, 4, 2},   {0, 0, 0, 10},
               {-10, 0, 0, 5},  {20, 10, 0, 5},    {20, 0, 10, 5}, {1, 100, 100, 20.1}};
    for (const Cas& k : cas)
        EXPECT_DOUBLE_EQ(CalculerPasMaillage(k.a, k.b, k.c), k.attendu)
            << k.a << " " << k.b << " " << k.c;
}

TEST(Volume, OfAKernelBox) {
    EXPECT_NEAR(CalculerVolume(BRepPrimAPI_MakeBox(10, 20, 30).Shape()), 6000, 1e-6);
    EXPECT_EQ(CalculerVolume(TopoDS_Shape()), 0);
}

// Worker threads give identifiers at the same time (each to components of its own model
// copy); no two live components get the same one.
TEST_F(Composant, ConcurrentIdentifiersAreDistinct) {
    std::vector<std::vector<std::unique_ptr<CComposant>>> parFil(4);
    std::vector<std::thread> fils;
    for (auto& liste : parFil)
        fils.emplace_back([&liste] {
            for (int i = 0; i < 500; ++i) {
                liste.push_back(std::make_unique<CComposant>(CComposant::Boite, 0, ""));
                liste.back()->NouvelIdentifiant();
                if (i % 100 == 0) CIdentifiantComposant::ReinitialiserCompteur();
            }
        });
    for (auto& f : fils) f.join();
    std::set<int32_t> vus;
    for (const auto& liste : parFil)
        for (const auto& c : liste)
            EXPECT_TRUE(vus.insert(c->identifiant).second) << c->identifiant;
    EXPECT_EQ(vus.size(), 2000u);
}

// 10,000 boxes in 100 regions of 10 elements, added through the hierarchy rule as a user would
// (on the root, after the last box of an open element, beside a closed element), copied and
// destroyed; the sanitizers see every allocation freed.
TEST_F(Composant, LargeTreeIsBuiltCopiedAndDestroyed) {
    ArbreTest arbre;
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Root");
    racine->InsererDansArbre(&arbre, nullptr, nullptr);
    arbre.racine.enfants[0]->developpe = true;
    const auto item = [](const CComposant* c) { return static_cast<ItemTest*>(c->itemArbre); };
    std::vector<int32_t> identifiants;
    for (int r = 0; r < 100; ++r) {
        CComposant* element = nullptr;
        CComposant* derniere = nullptr;
        for (int el = 0; el < 10; ++el) {
            for (int b = 0; b < 10; ++b) {
                auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "");
                boite->NouvelIdentifiant();
                identifiants.push_back(boite->identifiant);
                CComposant* const brute = boite.get();
                CComposant* cible = b > 0 ? derniere : el > 0 ? element : racine.get();
                ElementArbre sortie = nullptr;
                ASSERT_NE(cible->AjouterComposant(boite, nullptr, nullptr, sortie, &arbre, false),
                          nullptr);
                ASSERT_EQ(boite, nullptr);
                ASSERT_EQ(sortie, brute->itemArbre);
                if (b > 0) ASSERT_EQ(brute->parent, element);
                element = brute->parent;
                item(element)->developpe = true;
                item(element->parent)->developpe = true;
                derniere = brute;
            }
            item(element)->developpe = false;  // the next box goes beside it, into a new element
        }
    }
    int s = 0, rg = 0, el = 0, f = 0;
    racine->Compter(s, rg, el, f);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(rg, 100);
    EXPECT_EQ(el, 1000);
    EXPECT_EQ(f, 10000);
    EXPECT_TRUE(MiroirDe(*racine, arbre.racine.enfants[0]));
    {
        CComposant copie(0, 0, "");
        racine->Copier(&copie, true);
        int s2 = 0, r2 = 0, e2 = 0, f2 = 0;
        copie.Compter(s2, r2, e2, f2);
        EXPECT_EQ(e2, 1000);
        EXPECT_EQ(f2, 10000);
        EXPECT_EQ(CIdentifiantComposant::NombreDetenteurs(identifiants[123]), 2);
    }
    racine.reset();
    for (int32_t id : {identifiants.front(), identifiants[5000], identifiants.back()})
        EXPECT_EQ(CIdentifiantComposant::NombreDetenteurs(id), 0);
}

}  // namespace
