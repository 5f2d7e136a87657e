// The mass budget: masses that follow the solids the kernel builds, elements with voids, the
// visible mass, and the density fit with its three question roads.
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <functional>

#include <gtest/gtest.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "model_tools/CBilanDeMasse.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Fixture for the mass tests: a new document with one region, and a budget object pointed at it.
// Volumes are in mm3, densities in g/cm3 and masses in g, so every expected mass below is volume *
// density / 1000.
class BilanDeMasse : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        // The material table goes into the installation before the document is created. The
        // density fit looks for lead there, which the model itself does not have.
        std::string table;
        ASSERT_TRUE(LireFichier(std::string(VOSTREL_BIN_DIR) + "/MaterialTab.dat", table));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "MaterialTab.dat", table));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        region = Ajouter(document->m_pRacine, CComposant::Region, "R1");
        // The budget only borrows the document; the fixture owns it and destroys it in TearDown,
        // before the base class clears the sandbox.
        bilan.document = document.get();
    }
    void TearDown() override {
        document.reset();
        EnvironnementShell::TearDown();
    }
    static CComposant* Ajouter(CComposant* parent, int32_t type, const std::string& nom = "") {
        // The new component is appended as the last child. Callers work only with the plain
        // pointer that comes back.
        auto c = std::make_unique<CComposant>(type, 0, nom);
        return parent->InsererEnfant(parent->NbEnfants(), c);
    }
    // A primitive alone in a new element of the region, of material 1 at the density.
    CComposant* Primitive(int32_t type, double densite = 2.7) {
        // Each primitive gets its own element because its siblings within one element are weighed
        // together, and a void among them is cut out. Apart, boxes left at the same place simply
        // add up.
        CComposant* e = Ajouter(region, CComposant::Element, "E");
        CComposant* p = Ajouter(e, type);
        p->materiau = 1;
        p->densite = densite;
        return p;
    }
    // Shorthand for use inside expressions. A refused mass is recorded as a test failure without
    // stopping the test, and the value returned is then whatever the call left in m, which starts
    // at 0.
    double Masse(CComposant* c) {
        double m = 0, ext = 0, inte = 0;
        EXPECT_TRUE(bilan.MasseComposant(c, m, ext, inte));
        return m;
    }
    std::unique_ptr<COrvaneDoc> document;
    CComposant* region = nullptr;
    CBilanDeMasse bilan;
};

TEST_F(BilanDeMasse, BoxOfTheWorkedExample) {
    CComposant* b = Primitive(CComposant::Boite);
    // 100 * 100 * 10 = 100000 mm3, at 2.7 g/cm3: 100000 * 2.7 / 1000 = 270 g.
    b->DefinirBoite(100, 100, 10, 0, 1);
    double m = 0, ext = 0, inte = 0;
    ASSERT_TRUE(bilan.MasseComposant(b, m, ext, inte));
    EXPECT_NEAR(m, 270.0, 1e-9);
    // A wall of 1 mm takes 2 mm off each dimension: the cavity is 98 * 98 * 8 = 76832 mm3, which
    // leaves 23168 mm3 of matter, or 62.5536 g.
    b->epaisseur = 1;
    ASSERT_TRUE(bilan.MasseComposant(b, m, ext, inte));
    EXPECT_NEAR(ext, 100000, 1e-6);
    EXPECT_NEAR(inte, 76832, 1e-6);
    EXPECT_NEAR(m, 62.5536, 1e-9);
    // A void counts its volume as inner and weighs nothing; a detector weighs nothing.
    b->densite = 0;
    ASSERT_TRUE(bilan.MasseComposant(b, m, ext, inte));
    EXPECT_EQ(m, 0);
    EXPECT_EQ(ext, 0);
    // The wall thickness is still 1 here, yet the whole 100000 mm3 counts as inner, not the 76832
    // of the cavity.
    EXPECT_NEAR(inte, 100000, 1e-6);
    CComposant* d = Ajouter(b->parent, CComposant::Detecteur);
    EXPECT_EQ(Masse(d), 0);
}

// Checks the mass formulas against an independent measure: each shape is also built as a kernel
// solid and the two volumes must agree. No expected number is written down, so a new primitive or
// variant only needs a row in the table.
TEST_F(BilanDeMasse, MassIsTheKernelVolumeTimesTheDensity) {
    struct Forme {
        const char* nom;
        std::function<void(CComposant&)> definir;
    };
    // A right triangle with legs of 10, hence an area of 50 mm2. The prism rows capture these
    // points by reference, so they must live as long as the table.
    const CDPoint a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
    const std::vector<Forme> formes{
        {"box", [](CComposant& x) { x.DefinirBoite(10, 20, 30, 0, 1); }},
        {"hollow box", [](CComposant& x) { x.DefinirBoite(10, 20, 30, 2, 1); }},
        {"cylinder", [](CComposant& x) { x.DefinirCylindre(20, 5, 0, CComposant::CylindreZ, 1); }},
        {"hollow cylinder",
         [](CComposant& x) { x.DefinirCylindre(20, 5, 1, CComposant::CylindreX, 1); }},
        {"cone", [](CComposant& x) { x.DefinirCone(9, 6, 3, 0, CComposant::ConeZ, 1); }},
        {"hollow cone", [](CComposant& x) { x.DefinirCone(9, 6, 3, 1, CComposant::ConeY, 1); }},
        {"hollow cone to a point",
         [](CComposant& x) { x.DefinirCone(10, 10, 0, 2, CComposant::ConeZ, 1); }},
        {"sphere", [](CComposant& x) { x.DefinirSphere(4, 0, 1); }},
        {"hollow sphere", [](CComposant& x) { x.DefinirSphere(4, 1, 1); }},
        {"portion",
         [](CComposant& x) {
             x.DefinirPortionCylindre(20, 5, 30, 120, 0, CComposant::PortionCylindreZ, 1);
         }},
        {"hollow portion",
         [](CComposant& x) {
             x.DefinirPortionCylindre(20, 5, 350, 10, 1, CComposant::PortionCylindreZ, 1);
         }},
        {"portion beyond a turn",
         [](CComposant& x) {
             // 450 exceeds a full turn. The mass has to treat such an angle exactly as the solid
             // construction does.
             x.DefinirPortionCylindre(20, 5, 0, 450, 0, CComposant::PortionCylindreZ, 1);
         }},
        {"prism", [&](CComposant& x) { x.DefinirTriangle(5, a, b, c, 0, CComposant::PrismeZ, 1); }},
        {"hollow prism",
         [&](CComposant& x) { x.DefinirTriangle(5, a, b, c, 1, CComposant::PrismeZ, 1); }},
    };
    for (const Forme& f : formes) {
        // The box type is only a starting point; definir then gives the component its real shape.
        CComposant* p = Primitive(CComposant::Boite, 2.7);
        f.definir(*p);
        const double noyau = CalculerVolume(p->ConstruireForme(false));
        // A kernel volume of 0 would also make the tolerance below 0, and a mass of 0 would then
        // pass without proving anything.
        ASSERT_GT(noyau, 0) << f.nom;
        // Turns grams back into mm3 before comparing. The tolerance is relative, one millionth of
        // the volume, because the shapes differ widely in size.
        EXPECT_NEAR(Masse(p) * 1000 / 2.7, noyau, 1e-6 * noyau) << f.nom;
    }
    // A flat prism weighs 0, not NaN.
    CComposant* plat = Primitive(CComposant::Boite);
    // The three points lie on one line, so the triangle has no area. Exact equality also rejects
    // NaN, which equals nothing.
    plat->DefinirTriangle(5, a, b, CDPoint(20, 0, 0), 0, CComposant::PrismeZ, 1);
    EXPECT_EQ(Masse(plat), 0);
    // The plate: its own thickness.
    CComposant* plaque = Primitive(CComposant::Boite);
    plaque->DefinirPlan(10, 20, 2, 1);
    // 10 * 20 * 2 = 400 mm3, or 1.08 g.
    EXPECT_NEAR(Masse(plaque), 400 * 2.7 / 1000, 1e-12);
}

TEST_F(BilanDeMasse, ElementWithAVoidWeighsItsBooleanSolid) {
    CComposant* e = Ajouter(region, CComposant::Element, "E");
    CComposant* boite = Ajouter(e, CComposant::Boite);
    boite->DefinirBoite(20, 20, 20, 0, 1);
    boite->materiau = 1;
    boite->densite = 2.7;
    CComposant* vide = Ajouter(e, CComposant::CylindreZ);
    // Radius 3 and height 10, which fits wholly inside the box of 20, so its full volume of about
    // 282.7 mm3 is removed.
    vide->DefinirCylindre(10, 3, 0, CComposant::CylindreZ, 1);
    vide->materiau = 0;
    vide->densite = 0;
    // The analysis runs once the solids and their densities are set, since it has to see which of
    // them is the void. A negative result ends the test here.
    ASSERT_GE(e->AnalyserElement(), 0);
    double total = 0;
    ASSERT_TRUE(bilan.MasseGroupe(e, total));
    // (8000 - 282.7) * 2.7 / 1000 is about 20.837 g. The tolerance is wider than the 1e-9 used for
    // the closed formulas.
    EXPECT_NEAR(total, 2.7 * (8000 - kPi * 9 * 10) / 1000, 1e-3);
    // A group sums its elements; one child only weighs that child.
    CComposant* seul = Primitive(CComposant::Boite, 1.0);
    // 1000 mm3 at 1.0 g/cm3 adds exactly 1 g to the region, which still holds the element with the
    // void.
    seul->DefinirBoite(10, 10, 10, 0, 1);
    double region_ = 0;
    ASSERT_TRUE(bilan.MasseGroupe(region, region_));
    EXPECT_NEAR(region_, total + 1.0, 1e-9);
}

// An element of several solids without a void is their union: each weighs with its own
// density (a bracket of a foot and an arm; a block and a rod of another material).
TEST_F(BilanDeMasse, ElementOfSeveralSolidsWeighsEachSolid) {
    struct Solide {
        int32_t type;
        // For a box, d1 to d3 are its dimensions; for a cylinder, d1 is the height, d2 the radius,
        // and d3 is not used.
        double d1, d2, d3, densite;
        double volume;  // by hand
    };
    struct Cas {
        const char* nom;
        std::vector<Solide> solides;
    } cas[] = {
        {"foot and arm",
         {{CComposant::Boite, 20, 20, 2, 2.7, 800}, {CComposant::Boite, 2, 20, 30, 2.7, 1200}}},
        {"block and rod",
         {{CComposant::Boite, 10, 10, 10, 2.7, 1000},
          {CComposant::CylindreZ, 30, 2, 0, 7.9, kPi * 4 * 30}}},
        {"three plates",
         {{CComposant::Boite, 10, 10, 1, 1.0, 100},
          {CComposant::Boite, 10, 10, 1, 2.0, 100},
          {CComposant::Boite, 10, 10, 1, 3.0, 100}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CComposant* e = Ajouter(region, CComposant::Element, c.nom);
        double attendu = 0, volumeAttendu = 0;
        int k = 0;
        for (const Solide& x : c.solides) {
            CComposant* p = Ajouter(e, x.type);
            if (x.type == CComposant::Boite) p->DefinirBoite(x.d1, x.d2, x.d3, 0, 1);
            else p->DefinirCylindre(x.d1, x.d2, 0, x.type, 1);
            // The solids are shifted by 0, 100, 200 and so on. None is larger than 30, so they
            // never overlap and the union's volume is the plain sum of the hand-computed ones.
            p->InsererTransformation(
                0, CTransformation(CTransformation::Translation, 0, 0, 100.0 * k++, 0, 0, 0, 0));
            p->materiau = 1;
            p->densite = x.densite;
            // Each solid brings its own density. The three plates give 0.1 + 0.2 + 0.3 = 0.6 g,
            // whereas the first plate's density applied to all would give 0.3 g.
            attendu += x.densite * x.volume / 1000;
            volumeAttendu += x.volume;
        }
        e->AnalyserElement();
        double total = 0;
        ASSERT_TRUE(bilan.MasseGroupe(e, total));
        EXPECT_NEAR(total, attendu, 1e-9 * attendu);
        double volume = 0;
        std::vector<CComposant*> solides;
        // MasseGroupe takes its component as an argument, but VolumeMatiere works on the one
        // selected here. It must be set before the call.
        bilan.composant = e;
        ASSERT_TRUE(bilan.VolumeMatiere(volume, &solides));
        EXPECT_NEAR(volume, volumeAttendu, 1e-9 * volumeAttendu);
        EXPECT_EQ(solides.size(), c.solides.size());
    }
}

TEST_F(BilanDeMasse, VisibleMassSkipsHiddenComponentsAndOtherMaterials) {
    // Three boxes of 1000 mm3 weigh 1, 2 and 4 g. Every combination has a different sum, so a
    // total tells which boxes were counted: 7 is all three, 5 leaves out b, 4 is c alone.
    CComposant* a = Primitive(CComposant::Boite, 1.0);  // material 1
    a->DefinirBoite(10, 10, 10, 0, 1);
    CComposant* b = Primitive(CComposant::Boite, 2.0);
    b->DefinirBoite(10, 10, 10, 0, 1);
    b->materiau = 3;
    CComposant* c = Primitive(CComposant::Boite, 4.0);
    c->DefinirBoite(10, 10, 10, 0, 1);
    c->materiau = 5;
    double total = 0;
    ASSERT_TRUE(bilan.MasseVisible(document->m_pRacine, total));
    EXPECT_NEAR(total, 7.0, 1e-9);
    b->SetModeAffichage(CComposant::AffichageCache);
    // Reset before each call, so that an earlier sum cannot leak into the next result.
    total = 0;
    ASSERT_TRUE(bilan.MasseVisible(document->m_pRacine, total));
    EXPECT_NEAR(total, 5.0, 1e-9);
    // Shown again, so that from here on only the material filter can leave b out.
    b->SetModeAffichage(CComposant::AffichagePlein);
    document->m_bUnSeulMateriau = 1;
    document->m_nMateriauAffiche = 5;
    total = 0;
    ASSERT_TRUE(bilan.MasseVisible(document->m_pRacine, total));
    EXPECT_NEAR(total, 4.0, 1e-9);  // material 1 and 3 filtered out
    // The box keeps its density of 1.0 and so still weighs 1 g: 1 + 4 = 5.
    a->materiau = 0;                // a number of 0 or below still counts
    total = 0;
    ASSERT_TRUE(bilan.MasseVisible(document->m_pRacine, total));
    EXPECT_NEAR(total, 5.0, 1e-9);
}

TEST_F(BilanDeMasse, ACadSolidWithoutRebuildableSolidIsUnknown) {
    CComposant* e = Ajouter(region, CComposant::Element, "E");
    // Created bare, without any shape from which a solid could be rebuilt; with a stored volume of
    // 0 as well, nothing is left to derive a mass from.
    auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "");
    CComposant* s = e->InsererEnfant(0, cao);
    s->densite = 2.7;
    s->materiau = 1;
    s->volume = 0;
    double m = 1, ext = 0, inte = 0;
    EXPECT_FALSE(bilan.MasseComposant(s, m, ext, inte));
    double total = 0;
    // One unknown solid makes the whole group unknown, rather than giving a total that silently
    // lacks it.
    EXPECT_FALSE(bilan.MasseGroupe(region, total));
    // Its stored volume is used when it has one.
    s->volume = 1000;
    ASSERT_TRUE(bilan.MasseComposant(s, m, ext, inte));
    EXPECT_NEAR(m, 2.7, 1e-12);
}

class AjustementDensite : public BilanDeMasse {
protected:
    // A box of 1000 mm3, i.e. 1 cm3, selected for the fit. Its mass in grams equals its density in
    // g/cm3, so the text "2.7" given to Valider asks for a density of 2.7.
    CComposant* Boite1000(double densite) {
        CComposant* b = Primitive(CComposant::Boite, densite);
        b->DefinirBoite(10, 10, 10, 0, 1);
        bilan.composant = b;
        return b;
    }
};

TEST_F(AjustementDensite, OkWithTheShownMassGivesTheDensityBack) {
    CComposant* b = Primitive(CComposant::Boite, 2.7);
    b->DefinirBoite(100, 100, 10, 1, 1);  // hollow: the mass shown is 62.5536
    bilan.composant = b;
    double m = 0;
    ASSERT_TRUE(bilan.MasseAffichee(m));
    EXPECT_NEAR(m, 62.5536, 1e-9);
    // Answers are queued before the call, because Valider asks its questions while it runs and
    // takes them in order.
    FileReponsesTest::Ajouter(IDYES);  // aluminium of the model has the density
    // Ten decimals keep the rounding of the text far below the 1e-9 allowed on the density that is
    // computed back from it.
    ASSERT_TRUE(bilan.Valider(Format("%.10f", m)));
    EXPECT_NEAR(b->densite, 2.7, 1e-9);
    EXPECT_EQ(b->materiau, 1);
    EXPECT_EQ(bilan.nombreChangements, 1);
}

TEST_F(AjustementDensite, DocumentMaterialRoads) {
    CComposant* b = Boite1000(1.0);
    // Cancel: nothing changes.
    FileReponsesTest::Ajouter(IDCANCEL);
    EXPECT_FALSE(bilan.Valider("2.7"));
    EXPECT_EQ(b->densite, 1.0);
    // Cancel ends the fit at the first question, which names the model's aluminium. No, by
    // contrast, leads on to a second question, as the next cases show.
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(document->m_pMateriaux->materiaux[1].nom),
              std::string::npos);
    // No, then No: nothing changes.
    FileReponsesTest::Ajouter(IDNO);
    FileReponsesTest::Ajouter(IDNO);
    EXPECT_FALSE(bilan.Valider("2.7"));
    EXPECT_EQ(b->densite, 1.0);
    // No, then Yes: a new material of pure aluminium at the fitted density, the next number.
    const int taille = document->m_pMateriaux->GetTaille();
    const int suivant = document->m_pMateriaux->materiaux.back().numero + 1;
    FileReponsesTest::Ajouter(IDNO);
    FileReponsesTest::Ajouter(IDYES);
    ASSERT_TRUE(bilan.Valider("2.7"));
    ASSERT_EQ(document->m_pMateriaux->GetTaille(), taille + 1);
    // A reference into the material list, to be used only as long as nothing more is added to it.
    const CMateriau& neuf = document->m_pMateriaux->materiaux.back();
    EXPECT_EQ(neuf.nom, Texte(34770) + std::to_string(suivant));
    EXPECT_EQ(neuf.listeZ, std::vector<int>{13});
    EXPECT_EQ(neuf.fractionsMassiques, std::vector<double>{1.0});
    EXPECT_NEAR(neuf.densite, 2.7, 1e-12);
    EXPECT_EQ(b->materiau, neuf.numero);
    EXPECT_NEAR(b->densite, 2.7, 1e-12);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(AjustementDensite, ReferenceAndNewMaterialRoads) {
    CComposant* b = Boite1000(1.0);
    // Lead (11.35 g/cm3) is in the reference table, not in the model.
    const int taille = document->m_pMateriaux->GetTaille();
    // Refusing the reference material must leave the list alone: lead enters the model only once
    // it is accepted.
    FileReponsesTest::Ajouter(IDNO);
    EXPECT_FALSE(bilan.Valider("11.35"));
    EXPECT_EQ(document->m_pMateriaux->GetTaille(), taille);
    FileReponsesTest::Ajouter(IDYES);
    ASSERT_TRUE(bilan.Valider("11.35"));
    ASSERT_EQ(document->m_pMateriaux->GetTaille(), taille + 1);
    const CMateriau& plomb = document->m_pMateriaux->materiaux.back();
    // Leaves out the first letter so that its case does not matter.
    EXPECT_NE(plomb.nom.find("ead"), std::string::npos) << plomb.nom;
    EXPECT_EQ(b->materiau, plomb.numero);
    EXPECT_NEAR(b->densite, 11.35, 1e-12);
    // Nothing anywhere of 7.77: a new material of that density.
    FileReponsesTest::Vider();
    FileReponsesTest::Ajouter(IDYES);
    // The box now has lead's density. The fit depends only on the mass entered and the volume:
    // 7.77 g over 1 cm3.
    ASSERT_TRUE(bilan.Valider("7.77"));
    EXPECT_NEAR(document->m_pMateriaux->materiaux.back().densite, 7.77, 1e-12);
    EXPECT_EQ(b->materiau, document->m_pMateriaux->materiaux.back().numero);
    EXPECT_NEAR(b->densite, 7.77, 1e-12);
    // A mass that is no number fits a density of 0, through the same questions (the void).
    FileReponsesTest::Ajouter(IDNO);
    FileReponsesTest::Ajouter(IDNO);
    EXPECT_FALSE(bilan.Valider("heavy"));
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(AjustementDensite, AnEqualMaterialGivesItsNumber) {
    CComposant* b = Boite1000(1.0);
    // Numbered 3 but named as the new material 4 would be, pure aluminium at 7.77 g/cm3.
    CMateriau m;
    m.numero = 3;
    // The next number after 3 is 4, so a new material would get exactly this name. With the same
    // density and composition too, it matches this one in all but its number.
    m.nom = Texte(34770) + "4";
    m.densite = 7.77;
    m.listeZ = {13};
    m.fractionsMassiques = {1.0};
    ASSERT_TRUE(document->m_pMateriaux->Ajouter(m));
    const int taille = document->m_pMateriaux->GetTaille();
    FileReponsesTest::Ajouter(IDNO);   // not that one
    FileReponsesTest::Ajouter(IDYES);  // a new one
    ASSERT_TRUE(bilan.Valider("7.77"));
    // Nothing is added for the duplicate; the box takes the existing number 3 instead of a new 4.
    EXPECT_EQ(document->m_pMateriaux->GetTaille(), taille);
    EXPECT_EQ(b->materiau, 3);
}

TEST_F(AjustementDensite, ZeroVolumeIsRefused) {
    CComposant* p = Primitive(CComposant::Boite, 1.0);
    // A plate of thickness 0 has no volume to divide the mass by. No answer is queued: the single
    // text shown is the refusal.
    p->DefinirPlan(10, 10, 0, 1);
    bilan.composant = p;
    EXPECT_FALSE(bilan.Valider("3"));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(71602));
    EXPECT_EQ(p->densite, 1.0);
}

TEST_F(AjustementDensite, AGroupFitsOnlyItsMaterialBearingSolids) {
    CComposant* a = Primitive(CComposant::Boite, 1.0);
    a->DefinirBoite(10, 10, 10, 0, 1);
    CComposant* e = a->parent;
    CComposant* vide = Ajouter(e, CComposant::Sphere);
    vide->DefinirSphere(2, 0, 1);
    vide->materiau = 0;
    vide->densite = 0;
    ASSERT_GE(e->AnalyserElement(), 0);
    CComposant* b = Primitive(CComposant::Boite, 1.0);
    b->DefinirBoite(10, 10, 10, 0, 1);
    CComposant* det = Ajouter(b->parent, CComposant::Detecteur);
    bilan.composant = region;
    double m = 0, v = 0;
    ASSERT_TRUE(bilan.MasseAffichee(m));
    ASSERT_TRUE(bilan.VolumeMatiere(v));
    // At a density of 1.0 the mass in grams is the volume / 1000. This holds only if the volume,
    // like the mass, leaves out the void.
    EXPECT_NEAR(m, v / 1000, 1e-9);
    FileReponsesTest::Ajouter(IDYES);
    // Twice the mass over the same volume takes the common density from 1.0 to 2.0, on both boxes
    // at once.
    ASSERT_TRUE(bilan.Valider(Format("%.12f", 2 * m)));
    EXPECT_NEAR(a->densite, 2.0, 1e-9);
    EXPECT_NEAR(b->densite, 2.0, 1e-9);
    EXPECT_EQ(vide->densite, 0);
    EXPECT_EQ(vide->materiau, 0);
    EXPECT_EQ(det->densite, 0);
    // Two materials: refused.
    b->materiau = 2;
    // Also clears the texts shown by the successful fit, so the single text counted below is this
    // refusal.
    FileReponsesTest::Vider();
    EXPECT_FALSE(bilan.Valider("100"));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(71604));
}

}  // namespace
