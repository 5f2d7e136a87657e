// The information text of a component, the single shielding ray from a detector and the name of
// a detector put on a solid.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "model_tools/InformationComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Counts the places where motif begins in texte. The search restarts one character after each hit,
// so overlapping occurrences count too: "aa" is found twice in "aaa".
int Compter(const std::string& texte, const std::string& motif) {
    int n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
}

// Fixture with a new document on top of the shell environment. The document is built after the
// environment and destroyed before it, so it does not outlive what the base class sets up.
class Information : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        // A plain pointer into the document, read after OnNewDocument; it must not be used once
        // the document is reset.
        racine = document->m_pRacine;
    }
    void TearDown() override {
        document.reset();
        EnvironnementShell::TearDown();
    }
    // Appends a new component as the last child of parent. The returned pointer is used after the
    // local unique_ptr has gone out of scope, so the tree holds the component and callers must not
    // delete it.
    static CComposant* Ajouter(CComposant* parent, int32_t type, const std::string& nom = "") {
        auto c = std::make_unique<CComposant>(type, 0, nom);
        return parent->InsererEnfant(parent->NbEnfants(), c);
    }
    // Region R1 > element E1 > the primitive.
    CComposant* Primitive(int32_t type) {
        // Each call builds a fresh region and element, so two primitives of one test are not
        // siblings, although their groups bear the same names.
        CComposant* r = Ajouter(racine, CComposant::Region, "R1");
        CComposant* e = Ajouter(r, CComposant::Element, "E1");
        return Ajouter(e, type);
    }
    std::unique_ptr<COrvaneDoc> document;
    CComposant* racine = nullptr;
};

TEST(FormatDeTexte, ConversionsMustMatchTheArguments) {
    // One letter of genres stands for one argument, in order: d for an integer, f for a
    // floating-point number, s for a string.
    struct Cas {
        const char* format;
        const char* genres;
        bool accepte;
    };
    // The conversions must agree with the arguments in number, order and kind. "%%" takes no
    // argument. Too few conversions are refused as well as too many, and so are a star width, a
    // length modifier, "%n" and a lone percent sign at the end.
    const std::vector<Cas> cas{
        {"Material %d, density %f g/cm3\n", "df", true},
        {"%10.5f , %e , %g", "fff", true},
        {"100 %% of %s", "s", true},
        {"%f", "d", false},
        {"%s", "f", false},
        {"%f %f", "fff", false},
        {"%f %f %f", "ff", false},
        {"%*d", "d", false},
        {"%ld", "d", false},
        {"%n", "d", false},
        {"ends with %", "", false},
        {"no conversion", "", true},
    };
    for (const Cas& c : cas) EXPECT_EQ(FormatAccepte(c.format, c.genres), c.accepte) << c.format;
}

TEST_F(Information, BoxText) {
    CComposant* b = Primitive(CComposant::Boite);
    // Sides of 10, 20 and 30 mm with a wall of 1 mm, so the box is hollow and its volume is that
    // of the wall.
    b->DefinirBoite(10, 20, 30, 1, 1);
    b->materiau = 2;
    b->densite = 2.33;
    b->nom = "Box A";
    // The box moves by (5, 6, 7) in its element and the region below by (100, 0, 0). Both must add
    // up in the world position, (105, 6, 7).
    b->InsererTransformation(0, CTransformation(CTransformation::Translation, 5, 6, 7, 0, 0, 0, 0));
    b->parent->parent->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 100, 0, 0, 0, 0, 0, 0));
    // Set beforehand, so that the check after the call shows a real change and not the initial
    // state.
    document->EtatVue().rayonUniqueVu = true;
    const CInformationsComposant i = RemplirInformations(*document, b);
    const std::string& t = i.texte;
    EXPECT_FALSE(document->EtatVue().rayonUniqueVu);  // a new opening removes the drawn ray
    // rfind with position 0 tests a prefix: the text must start with the kind, an empty line and
    // then the name.
    EXPECT_EQ(
        t.rfind(Texte(34033) + " : " + Texte(32706) + "\n\n" + Texte(34032) + " : Box A\n", 0), 0u)
        << t;
    // Parents are numbered from the nearest outwards: the element is +1 and the region around it
    // +2.
    EXPECT_NE(t.find(Texte(34400) + "+1 : E1\n"), std::string::npos);
    EXPECT_NE(t.find(Texte(34400) + "+2 : R1\n"), std::string::npos);
    // The component's own material, by number and name (not the frame's list position).
    const std::string nom = document->m_pMateriaux->materiaux[2].nom;
    EXPECT_NE(t.find(Format(Texte(71658).c_str(), 2, nom.c_str(), 2.33)), std::string::npos) << t;
    EXPECT_NE(t.find(Format(Texte(34402).c_str(), 1.0)), std::string::npos);
    EXPECT_NE(t.find(Format(Texte(34403).c_str(), 10.0, 20.0, 30.0)), std::string::npos);
    EXPECT_NE(t.find(Format(Texte(34404).c_str(), 105.0, 6.0, 7.0)), std::string::npos) << t;
    // The outer block less the cavity, which loses the wall on both sides: 6000 - 8 * 18 * 28 =
    // 1968 mm3. The factor 0.001 turns this into 1.968 cm3.
    const double volume = (6000 - 8 * 18 * 28) * 0.001;
    EXPECT_NE(t.find(Format("\n%s : %f cm3\n", Texte(34017).c_str(), volume)), std::string::npos)
        << t;
    // The position and the translation column of the matrix must agree, since both describe the
    // component in the world frame.
    EXPECT_DOUBLE_EQ(i.position.x, 105);
    EXPECT_DOUBLE_EQ(i.matrice(0, 3), 105);
}

TEST_F(Information, VolumeLineFixedAndExponent) {
    CComposant* s = Primitive(CComposant::Sphere);
    // A wall of 0 means a solid sphere: 4/3 * pi * 10^3 = 4188.79 mm3, shown as 4.188790 cm3 in
    // fixed notation.
    s->DefinirSphere(10, 0, 1);  // 4188.79 mm3
    EXPECT_NE(RemplirInformations(*document, s).texte.find(" : 4.188790 cm3\n"), std::string::npos);
    CComposant* p = Primitive(CComposant::Plan);
    // 1 * 1 * 0.05 mm3 is 0.00005 cm3. Six fixed decimals would leave one significant digit, so
    // the exponent form is expected.
    p->DefinirPlan(1, 1, 0.05, 1);  // 0.05 mm3
    EXPECT_NE(RemplirInformations(*document, p).texte.find(" : 5.000000e-05 cm3\n"),
              std::string::npos);
    // Kind names: a plate, a CAD solid (blank).
    EXPECT_NE(RemplirInformations(*document, p).texte.find(" : " + Texte(32710) + "\n"),
              std::string::npos);
    CComposant* cao = Ajouter(p->parent, CComposant::SolideCAO);
    // The kind is a single blank here, hence the two spaces between the colon and the line end.
    EXPECT_EQ(RemplirInformations(*document, cao).texte.rfind(Texte(34033) + " :  \n", 0), 0u);
}

TEST_F(Information, DetectorAndGroupTexts) {
    CComposant* b = Primitive(CComposant::Boite);
    b->DefinirBoite(10, 20, 30, 0, 1);
    b->materiau = 1;
    b->densite = 2.7;
    CComposant* e = b->parent;
    e->InsererTransformation(0,
                             CTransformation(CTransformation::Translation, 0, 0, 50, 0, 0, 0, 0));
    // The detector goes into a second element of the same region, so the translation of the first
    // element does not move it and its world position stays (1, 2, 3).
    CComposant* d = Ajouter(Ajouter(e->parent, CComposant::Element, "Det"), CComposant::Detecteur);
    d->x = 1, d->y = 2, d->z = 3;
    const CInformationsComposant id = RemplirInformations(*document, d);
    EXPECT_NE(
        id.texte.find(Format("%s (mm) :\n%f , %f , %f\n", Texte(34019).c_str(), 1.0, 2.0, 3.0)),
        std::string::npos)
        << id.texte;
    EXPECT_DOUBLE_EQ(id.position.z, 3);
    // The element: its box centre and half diagonal, its volume.
    const CInformationsComposant ie = RemplirInformations(*document, e);
    // Half the diagonal of a 10 x 20 x 30 box: 0.5 * sqrt(1400), about 18.71 mm.
    const double r = 0.5 * std::sqrt(100.0 + 400 + 900);
    EXPECT_NE(ie.texte.find(Format(Texte(34405).c_str(), r)), std::string::npos) << ie.texte;
    // The box is centred on the origin of its element, so the centre of the group is the element's
    // own translation.
    EXPECT_NE(ie.texte.find(Format("\n%s (mm) : %f %f %f\n", Texte(34019).c_str(), 0.0, 0.0, 50.0)),
              std::string::npos)
        << ie.texte;
    EXPECT_NE(ie.texte.find(" : 6.000000 cm3\n"), std::string::npos) << ie.texte;
    // A group without any solid shows the radius 0.
    CComposant* vide = Ajouter(racine, CComposant::Region, "Empty");
    EXPECT_NE(RemplirInformations(*document, vide).texte.find(Format(Texte(34405).c_str(), 0.0)),
              std::string::npos);
}

TEST_F(Information, TenParentLinesAtMost) {
    CComposant* n = racine;
    // S0 hangs from the root and S10 is the innermost, which gives the leaf more than ten
    // ancestors.
    for (int i = 0; i < 11; ++i) n = Ajouter(n, CComposant::Structure, "S" + std::to_string(i));
    CComposant* feuille = Ajouter(n, CComposant::Region, "deep");
    const std::string t = RemplirInformations(*document, feuille).texte;
    EXPECT_EQ(Compter(t, Texte(34400) + "+"), 10) << t;
    EXPECT_NE(t.find(Texte(34400) + "+1 : S10\n"), std::string::npos);
    EXPECT_NE(t.find(Texte(34400) + "+10 : S1\n"), std::string::npos);
    // S0 would be the line +11. The cut therefore drops the outermost groups and keeps the nearest
    // ones.
    EXPECT_EQ(t.find(": S0\n"), std::string::npos);
}

TEST_F(Information, AMismatchedTextShowsThePlainForm) {
    std::string langue;
    ASSERT_TRUE(LireFichier(installation + "Lang/VostrelLangEN.lang", langue));
    // The line of 34403 replaced by one whose conversions do not fit three numbers.
    std::string propre;
    // Copies the language file without its entry 34403; the new entry is then appended, so the
    // number occurs once.
    for (const std::string& l : TexteDecouper(langue, '\n'))
        if (l.rfind("34403\t", 0) != 0) propre += l + "\n";
    propre += "34403\tDimensions %s then %d\n";
    ASSERT_TRUE(EcrireFichierAtomique(installation + "Lang/VostrelLangEN.lang", propre));
    // The changed file takes effect through this reload; the text has to be replaced before the
    // information is built.
    ASSERT_TRUE(ChargerLangue(installation + "Lang/VostrelLangEN.lang"));
    CComposant* b = Primitive(CComposant::Boite);
    b->DefinirBoite(10, 20, 30, 0, 1);
    const std::string t = RemplirInformations(*document, b).texte;
    // The refused format is not used for conversion: it appears literally, followed by the three
    // values.
    EXPECT_NE(t.find("Dimensions %s then %d 10.000000 , 20.000000 , 30.000000\n"),
              std::string::npos)
        << t;
}

TEST_F(Information, RayFromTheCentreOfAShellMeetsItsWall) {
    CMateriau m;
    m.numero = 7;
    m.nom = "Heavy";
    m.densite = 5.4;
    // listeZ and fractionsMassiques run in parallel, one mass fraction per element.
    m.listeZ = {13};
    m.fractionsMassiques = {1.0};
    ASSERT_TRUE(document->m_pMateriaux->Ajouter(m));
    CComposant* s = Primitive(CComposant::Sphere);
    // Outer radius 20 and wall 5, so a ray from the centre crosses 5 mm of material in whatever
    // direction it leaves.
    s->DefinirSphere(20, 5, 1);
    s->materiau = 7;
    s->densite = 5.4;
    CComposant* d =
        Ajouter(Ajouter(s->parent->parent, CComposant::Element, "Det"), CComposant::Detecteur);
    const CInformationsComposant i = RemplirInformations(*document, d);
    struct Direction {
        double theta, phi;
        CDPoint unite;
    };
    // Angles are in degrees: theta from the +z axis, phi around it from +x towards +y. The last,
    // oblique direction has a zero vector, which marks that its components are not compared.
    for (const Direction& dir : std::vector<Direction>{{0, 0, {0, 0, 1}},
                                                       {90, 90, {0, 1, 0}},
                                                       {90, 0, {1, 0, 0}},
                                                       {180, 0, {0, 0, -1}},
                                                       {60, 200, {0, 0, 0}}}) {
        const CRayonTrace r = TracerRayon(*document, d, i.position, dir.theta, dir.phi);
        // The thickness is scaled by density to that of aluminium: 5 mm * 5.4 / 2.7 = 10 mm.
        EXPECT_NEAR(r.epaisseur, 5 * 5.4 / 2.7, 1e-6) << dir.theta << " " << dir.phi;
        const double dx = r.fin.x - r.debut.x, dy = r.fin.y - r.debut.y, dz = r.fin.z - r.debut.z;
        // The drawn ray has a fixed length of 1e6, whatever it meets on its way.
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 1e6, 1e-6);
        if (dir.unite.x || dir.unite.y || dir.unite.z) {
            EXPECT_NEAR(dx, 1e6 * dir.unite.x, 1e-6);
            EXPECT_NEAR(dy, 1e6 * dir.unite.y, 1e-6);
            EXPECT_NEAR(dz, 1e6 * dir.unite.z, 1e-6);
        }
        EXPECT_TRUE(document->EtatVue().rayonUniqueVu);
    }
    const std::string rapport = TexteRayon(TracerRayon(*document, d, i.position, 0, 0), 0, 0);
    EXPECT_NE(rapport.find(Format(Texte(34399).c_str(), 10.0) + Texte(34203)), std::string::npos)
        << rapport;
}

TEST_F(Information, DetectorNamesFollowTheGroupsAbove) {
    // A null name stands for a group that keeps its default name.
    struct Cas {
        int regions, elements;  // in the structure, in the region
        const char* structure;
        const char* region;
        const char* element;
        std::string attendu;
    };
    const std::string det = Texte(32806), R = Texte(32811), S = Texte(32810), E = Texte(32812);
    // A renamed region gives its name when it holds a single element. Failing that, a renamed
    // structure does if it has one region with one element, then a renamed element; otherwise the
    // bare detector word remains. With two regions and an unnamed first one, S1 would be
    // ambiguous, so E1 is taken.
    const std::vector<Cas> cas{
        {1, 1, "S1", nullptr, "E1", det + "_S1"},  // the region keeps its default name
        {1, 1, "S1", "R1", "E1", det + "_R1"},    {1, 1, nullptr, nullptr, "E1", det + "_E1"},
        {1, 1, nullptr, nullptr, nullptr, det},   {1, 2, "S1", "R1", "E1", det + "_E1"},
        {2, 1, "S1", "R1", "E1", det + "_R1"},    {2, 1, "S1", nullptr, "E1", det + "_E1"},
        {2, 2, "S1", "R1", "E1", det + "_E1"},
    };
    for (const Cas& c : cas) {
        CComposant s(CComposant::Structure, 0, c.structure ? c.structure : S);
        CComposant* r = nullptr;
        for (int i = 0; i < c.regions; ++i)
            r = Ajouter(&s, CComposant::Region, i == 0 && c.region ? c.region : R);
        // The loop leaves r on the last region, whereas the named one is the first.
        r = s.GetEnfant(0);
        CComposant* e = nullptr;
        for (int i = 0; i < c.elements; ++i) {
            CComposant* x = Ajouter(r, CComposant::Element, i == 0 && c.element ? c.element : E);
            if (i == 0) e = x;
        }
        CComposant* b = Ajouter(e, CComposant::Boite);
        EXPECT_EQ(NomDetecteurSurSolide(*b), c.attendu)
            << c.regions << c.elements << c.structure << c.region;
    }
}

TEST_F(Information, WorldMatrixText) {
    CMatrice m;
    m(0, 3) = 12.5;
    const std::string t = TexteMatrice("Box", m);
    EXPECT_EQ(t.rfind("Box\n", 0), 0u);
    // The unset entries show that a new CMatrice is the identity. Each number takes 20 characters
    // with 5 decimals, and the translation stands in the fourth column.
    EXPECT_NE(t.find(Format("%20.5f%20.5f%20.5f%20.5f\n", 1.0, 0.0, 0.0, 12.5)), std::string::npos)
        << t;
    // One line for the title and four for the rows.
    EXPECT_EQ(Compter(t, "\n"), 5);
}

}  // namespace
