// NOVICE geometry cards: the exact cards of every body, zone signs and numbering, cakes placed
// by rotate cards, comments, the rotation decomposition, compatibility, and the body-card
// decoder with its refusals.
#include "app/tests/EnvironnementTest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include <malloc.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the bytes allocated and not yet freed (its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "app/COrvaneDoc.h"
#include "exchange/novice/DecodageGEO.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/novice/FichiersNovice.h"
#include "exchange/novice/GeometrieNovice.h"
#include "exchange/novice/LectureGeometrieNovice.h"
#include "exchange/novice/LectureNoviceGRIV.h"
#include "platform/Fichiers.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Ressources.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CTireRayon.h"

namespace {

// Tests the NOVICE geometry in both directions: the cards written for bodies, groups and
// placements, then the decoder of single cards, the deck reader and the splitter of decks with
// includes. The fixture holds a model tree and one writer state whose text, material table and
// report are shared by the calls of a test. Small tests compare the text of one leaf or element;
// larger ones export a file, read it into a second document and compare both models in world
// coordinates, pairing the leaves by tree order. The splitter tests check the section files, the
// limits and what remains after a refusal.
CTransformation Translation(double x, double y, double z) {
    return CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0);
}

// The writer state is built once from the default materials. Its text must be cleared before a new
// comparison, which Cartes does, but its report keeps growing through the test, so the counts in
// it cover all the bodies written so far.
class NoviceGeometrieTest : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        horlogeAvant = HorlogeNovice();
        document = std::make_unique<COrvaneDoc>(true);
        document->InitialiserMateriauxDefaut();
        // Zero means success; otherwise the result is the number of a message. The table is a
        // snapshot of the list at this point: a material unknown to it makes the writer leave a
        // leaf out.
        ASSERT_EQ(TableMateriauxNovice(Liste(), true, ecriture.table), 0);
    }
    void TearDown() override {
        HorlogeNovice() = horlogeAvant;
        document.reset();
        EnvironnementShell::TearDown();
    }

    CListeMateriaux& Liste() { return *document->m_pMateriaux; }
    // The material number of list index i.
    int32_t Numero(int i) { return Liste().materiaux[static_cast<size_t>(i)].numero; }

    // Appends at the end, so the order of the calls is the tree order and thus the order of the
    // cards. The tree owns the new group and the returned pointer only refers to it.
    static CComposant* Groupe(CComposant* parent, int32_t type, const std::string& nom) {
        auto g = std::make_unique<CComposant>(type, 0, nom);
        return parent->InsererEnfant(parent->NbEnfants(), g);
    }

    // A leaf of list material index i (0: void), placed by one translation.
    CComposant* Feuille(CComposant* element, int32_t type, double d1, double d2, double d3,
                        double d4, double ep, int i, double densite, CDPoint t = CDPoint(0, 0, 0)) {
        // The index i refers to the list, whereas a component stores the material's number; Numero
        // converts one into the other, and 0 stays the void. The dimensions depend on the type: a
        // box has its three edges, a cylinder its radius and length, a cone its two radii and its
        // height. With a zero shift no transformation is added at all, so the leaf has an empty
        // list rather than a translation by nothing.
        auto f = std::make_unique<CComposant>(type, 0, "");
        f->dim1 = d1;
        f->dim2 = d2;
        f->dim3 = d3;
        f->dim4 = d4;
        f->epaisseur = ep;
        f->materiau = i == 0 ? 0 : Numero(i);
        f->densite = densite;
        if (t.x != 0 || t.y != 0 || t.z != 0)
            f->InsererTransformation(0, Translation(t.x, t.y, t.z));
        return element->InsererEnfant(element->NbEnfants(), f);
    }

    // The cards of the leaf alone in a new element, as the zone's only (unsigned) body.
    std::string Cartes(CComposant* feuille) {
        // The leaf is written as a body of zone 1 and as the last of its zone, so a solid one has
        // an unsigned number. The text ends its lines with a bare LF here; the CR-LF ends appear
        // only in the exported file.
        ecriture.texte.clear();
        EcrireFormeNovice(feuille, ecriture, 1, true);
        return ecriture.texte;
    }

    std::unique_ptr<COrvaneDoc> document;
    EcritureNovice ecriture;
    std::function<std::tm()> horlogeAvant;
};

TEST_F(NoviceGeometrieTest, EveryBodyKindFullAndHollowGivesItsCards) {
    CComposant* racine = document->m_pRacine;
    // The leaves of this test gather in the same element, but each is written by itself, so its
    // neighbours do not change its sign.
    CComposant* e = Groupe(Groupe(racine, CComposant::Region, "R"), CComposant::Element, "E");
    const CDPoint t(1, 2, 3);
    // Boxes, cylinders and cones are centred on their translation: an edge of 10 at x = 1 runs
    // from -4 to 6. A plane is not, its thickness of 2 goes up from z = 3 to 5. Cylinders and
    // cones along Y give z before x. A hollow body takes two cards, the solid with a minus sign
    // and then the cavity without material. The cavity of a box is shorter at both ends, that of a
    // cylinder is open and keeps the full length.
    struct Cas {
        int32_t type;
        double d1, d2, d3, ep;
        const char* attendu;
    } cas[] = {
        {CComposant::Boite, 10, 20, 30, 0,
         "\n1 2 2.3300 box -4.0000 6.0000 -8.0000 12.0000 -12.0000 18.0000/"},
        {CComposant::Boite, 10, 20, 30, 1,
         "\n-1 2 2.3300 box -4.0000 6.0000 -8.0000 12.0000 -12.0000 18.0000/"
         "\n1 box -3.0000 5.0000 -7.0000 11.0000 -11.0000 17.0000/"},
        {CComposant::Plan, 10, 20, 0, 2,
         "\n1 2 2.3300 box -4.0000 6.0000 -8.0000 12.0000 3.0000 5.0000/"},
        {CComposant::CylindreX, 5, 10, 0, 0,
         "\n1 2 2.3300 xcylinder 2.0000 5.0000 3.0000 5.0000 -4.0000 6.0000/"},
        {CComposant::CylindreY, 5, 10, 0, 1,
         "\n-1 2 2.3300 ycylinder 3.0000 5.0000 1.0000 5.0000 -3.0000 7.0000/"
         "\n1 ycylinder 3.0000 4.0000 1.0000 4.0000 -3.0000 7.0000/"},
        {CComposant::CylindreZ, 5, 10, 0, 0,
         "\n1 2 2.3300 zcylinder 1.0000 5.0000 2.0000 5.0000 -2.0000 8.0000/"},
        {CComposant::ConeX, 4, 2, 10, 0,
         "\n1 2 2.3300 xcone 2.0000 3.0000 4.0000 -4.0000 2.0000 6.0000/"},
        {CComposant::ConeY, 4, 2, 10, 0,
         "\n1 2 2.3300 ycone 3.0000 1.0000 4.0000 -3.0000 2.0000 7.0000/"},
        {CComposant::ConeZ, 4, 2, 10, 0,
         "\n1 2 2.3300 zcone 1.0000 2.0000 4.0000 -2.0000 2.0000 8.0000/"},
        {CComposant::Sphere, 5, 0, 0, 1,
         "\n-1 2 2.3300 sphere 1.0000 5.0000 2.0000 5.0000 3.0000 5.0000/"
         "\n1 sphere 1.0000 4.0000 2.0000 4.0000 3.0000 4.0000/"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(Cartes(Feuille(e, c.type, c.d1, c.d2, c.d3, 0, c.ep, 2, 2.33, t)), c.attendu);
    }
    // The hollow cone whose inner radius falls below 0 ends its cavity at the apex.
    CComposant* cone = Feuille(e, CComposant::ConeZ, 1, 5, 4, 0, 1, 2, 2.33);
    // The radius grows from 1 to 5 over a height of 4, a slope of 45 degrees, so a wall of 1 takes
    // 1.4142 off the radius. At the wide end 5 becomes 3.5858. At the narrow end 1 would become
    // -0.4142, so the cavity starts where its radius reaches 0, 0.4142 higher, at z = -1.5858.
    EXPECT_EQ(Cartes(cone),
              "\n-1 2 2.3300 zcone 0.0000 0.0000 1.0000 -2.0000 5.0000 2.0000/"
              "\n1 zcone 0.0000 0.0000 0.0000 -1.5858 3.5858 2.0000/");
    // Prism: extrusion from the translation along its axis, corners moved across it.
    CComposant* prisme = Feuille(e, CComposant::PrismeZ, 10, 0, 0, 0, 0, 2, 2.33, CDPoint(1, 1, 2));
    prisme->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(4, 0, 0), CDPoint(0, 3, 0)};
    // The extrusion runs from z = 2 to 2 + 10, not about the middle. The corners take the shift
    // across the axis: (4, 0) moved by (1, 1) gives 5 and 1.
    EXPECT_EQ(Cartes(prisme),
              "\n1 2 2.3300 zpoly 2.0000 12.0000 1.0000 1.0000 5.0000 1.0000 1.0000 4.0000/");
    CComposant* prismeY = Feuille(e, CComposant::PrismeY, 10, 0, 0, 0, 1, 0, 0);
    // The corners are given after the leaf has been made, so the inner triangle has to be computed
    // here before the hollow prism is written.
    prismeY->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(6, 0, 0), CDPoint(0, 0, 6)};
    prismeY->CalculerTriangleInterieur(1);
    ASSERT_EQ(prismeY->triangleInterieur.size(), 3u);
    const std::string p = Cartes(prismeY);
    // Along Y each corner is written as z then x, so (6, 0, 0) gives 0 and 6. The body is void,
    // yet as the first of its zone it states material 0 and density 0.
    EXPECT_EQ(p.substr(0, p.find("/") + 1),
              "\n-1 0 0.0000 ypoly 0.0000 10.0000 0.0000 0.0000 0.0000 6.0000 6.0000 0.0000/");
    // Only the start of the cavity is compared: the same two ends as the solid, since the wall
    // does not close them, then the first inner corner, 1 away from the side along x.
    EXPECT_EQ(p.substr(p.find("/") + 1, 25), "\n1 ypoly 0.0000 10.0000 1");
}

TEST_F(NoviceGeometrieTest, FileOfTheBoxExampleWithZonesSignsAndHeader) {
    // Fixes the date of the header, which would otherwise change from run to run. A tm year of 126
    // is 2026.
    HorlogeNovice() = [] {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mday = 1;
        return t;
    };
    CComposant* racine = document->m_pRacine;
    CComposant* r1 = Groupe(racine, CComposant::Region, "R1");
    CComposant* e1 = Groupe(r1, CComposant::Element, "E1");
    Feuille(e1, CComposant::Boite, 10, 20, 30, 0, 0, 2, 2.33, CDPoint(5, 0, 0));
    // Main child at index 1, voids around it, a detector last: main first, last void unsigned.
    CComposant* e2 = Groupe(r1, CComposant::Element, "E2");
    Feuille(e2, CComposant::Sphere, 1, 0, 0, 0, 0, 0, 0);
    Feuille(e2, CComposant::Sphere, 9, 0, 0, 0, 0, 1, 2.7);
    Feuille(e2, CComposant::Sphere, 2, 0, 0, 0, 0, 0, 0);
    auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D");
    e2->InsererEnfant(3, d);
    // The writer has to put this child first although a void stands before it in the tree. The
    // expected cards are the sphere of 9 with material and density, then the voids of 1 and 2 in
    // tree order. The first two carry -2 and the last 2, which ends the zone; the detector adds no
    // card.
    e2->indexEnfantPrincipal = 1;
    CComposant* r2 = Groupe(racine, CComposant::Region, "R2");
    Feuille(Groupe(r2, CComposant::Element, "E3"), CComposant::Boite, 1, 1, 1, 0, 0.1, 1, 2.7);
    Groupe(r2, CComposant::Element, "Vide");  // detectors only: a zone without card
    // InsererEnfant takes its pointer by reference, so a temporary would not do. Assigning to d
    // and passing the result gives it a variable each time, and d can be used again after the
    // insertion. Both elements named Vide end up with one detector and no body.
    Groupe(r2, CComposant::Element, "Vide")
        ->InsererEnfant(0, d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D2"));
    r2->GetEnfant(1)->InsererEnfant(
        0, d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D3"));

    const std::string chemin = courant + "m.geo";
    RapportGeometrieNovice rapport;
    ASSERT_TRUE(ExporterGeometrieNovice(chemin, courant + "m.ray", 0, racine, Liste(),
                                        OptionsGeometrieNovice(), rapport));
    EXPECT_TRUE(rapport.Complet());
    const std::string texte = Contenu(chemin);
    // Names in the file carry the tree number of the item, which is given at run time, so the
    // expected text has to be put together from the components.
    const auto idf = [](const CComposant* c) {
        return " _IDF_" + std::to_string(c->identifiant.Valeur());
    };
    // The zone numbers run within a region: E1 and E2 are zones 1 and 2 of R1, and E3 starts again
    // at 1 in R2. Each item opens with its name and closes with a "fin" comment in the reverse
    // order, which is how a reader finds the nesting again.
    const std::string attendu =
        "\r\n*rotate,i=0/\r\n"
        "\r\nc wsp: " +
        racine->nom + idf(racine) +
        "\r\n\r\n*design,o=3/\r\n"
        "\r\nc wsp: R1" +
        idf(r1) +
        "\r\n\r\n*address,R/\r\n"
        "\r\nc wsp: E1" +
        idf(e1) +
        "\r\n\r\n*design,o=3/\r\n"
        "\r\n1 2 2.3300 box 0.0000 10.0000 -10.0000 10.0000 -15.0000 15.0000/\r\n"
        "\r\nc fin wsp: E1" +
        idf(e1) +
        "\r\n"
        "\r\nc wsp: E2" +
        idf(e2) +
        "\r\n\r\n*design,o=3/\r\n"
        "\r\n-2 1 2.7000 sphere 0.0000 9.0000 0.0000 9.0000 0.0000 9.0000/"
        "\r\n-2 sphere 0.0000 1.0000 0.0000 1.0000 0.0000 1.0000/"
        "\r\n2 sphere 0.0000 2.0000 0.0000 2.0000 0.0000 2.0000/\r\n"
        "\r\nc fin wsp: E2" +
        idf(e2) +
        "\r\n"
        "\r\nc fin wsp: R1" +
        idf(r1) +
        "\r\n"
        "\r\nc wsp: R2" +
        idf(r2) +
        "\r\n\r\n*address,R/\r\n"
        "\r\nc wsp: E3" +
        idf(r2->GetEnfant(0)) +
        "\r\n\r\n*design,o=3/\r\n"
        "\r\n-1 1 2.7000 box -0.5000 0.5000 -0.5000 0.5000 -0.5000 0.5000/"
        "\r\n1 box -0.4000 0.4000 -0.4000 0.4000 -0.4000 0.4000/\r\n"
        "\r\nc fin wsp: E3" +
        idf(r2->GetEnfant(0)) + "\r\n";
    ASSERT_EQ(texte.find("c " + std::string(76, '=')), 0u);
    // The comparison starts at the first card after the header, so neither the model path nor the
    // date matters here.
    const size_t debut = texte.find("\r\n*rotate,i=0/");
    ASSERT_NE(debut, std::string::npos);
    EXPECT_EQ(texte.substr(debut, attendu.size()), attendu);
    // The element of detectors only takes zone 2 and writes no card.
    const std::string vide = "\r\nc wsp: Vide" + idf(r2->GetEnfant(1)) +
                             "\r\n\r\n*design,o=3/\r\n\r\n\r\nc fin wsp: Vide";
    EXPECT_NE(texte.find(vide), std::string::npos);
    EXPECT_EQ(texte.find("\n3 "), std::string::npos);
    EXPECT_EQ(texte.substr(texte.size() - 2), "\r\n");
}

TEST_F(NoviceGeometrieTest, CakesArePlacedByRotateCardsAndKeepNormalisedAngles) {
    CComposant* racine = document->m_pRacine;
    CComposant* ex = Groupe(Groupe(racine, CComposant::Region, "R"), CComposant::Element, "E");
    // The angles 400 and 500 lie more than one turn out and must be written as 40 and 140. The
    // wall of 1 gives the radii 4 and 5. The translation has a rotate card of its own instead of
    // being added to the values of the cake.
    CComposant* x =
        Feuille(ex, CComposant::PortionCylindreX, 5, 10, 400, 500, 1, 2, 2.33, CDPoint(1, 2, 3));
    // A cake card lies along Z, so one along X is turned by two rotations. The translation and the
    // rotations each open a level with l=+1, and three l=-1 cards close them again. Without those
    // the bodies that follow would inherit the placement.
    EXPECT_EQ(Cartes(x),
              "\n*rotate,l=+1/\n*rotate,l/,'translate' 1.0000 2.0000 3.0000/\n\n*design,o=3/"
              "\n*rotate,l=+1/\n*rotate,l/,'zxrotate' 0.0000 0.0000 0.0000 90.0000/"
              "\n*rotate,l=+1/\n*rotate,l/,'xyrotate' 0.0000 0.0000 0.0000 90.0000/\n\n*design,o=3/"
              "\n\n1 2 2.3300 cake 4.0000 5.0000 -5.0000 5.0000 40.0000 140.0000/"
              "\n\n*rotate,l=-1/\n\n*rotate,l=-1/\n\n*rotate,l=-1/");
    // Writing changes the leaf: the angles are stored back in their normalised form and not only
    // printed that way.
    EXPECT_EQ(x->dim3, 40);
    EXPECT_EQ(x->dim4, 140);
    CComposant* ey = Groupe(racine->GetEnfant(0), CComposant::Element, "E2");
    // From -10 to 350 is a full turn, which is written as 0 to 360. There is no translation this
    // time, so two levels are enough, with both rotations by -90. A thickness of 0 gives an inner
    // radius of 0, a full cake.
    CComposant* y = Feuille(ey, CComposant::PortionCylindreY, 5, 10, -10, 350, 0, 2, 2.33);
    EXPECT_EQ(
        Cartes(y),
        "\n*rotate,l=+1/\n*rotate,l/,'yzrotate' 0.0000 0.0000 0.0000 -90.0000/"
        "\n*rotate,l=+1/\n*rotate,l/,'xyrotate' 0.0000 0.0000 0.0000 -90.0000/\n\n*design,o=3/"
        "\n\n1 2 2.3300 cake 0.0000 5.0000 -5.0000 5.0000 0.0000 360.0000/"
        "\n\n*rotate,l=-1/\n\n*rotate,l=-1/");
    // An X cake beside a cavity is refused and reported; the zone's last card is the cavity's.
    Feuille(ey, CComposant::Sphere, 1, 0, 0, 0, 0, 0, 0);
    CComposant* ez = Groupe(racine->GetEnfant(0), CComposant::Element, "E3");
    Feuille(ez, CComposant::Boite, 50, 50, 50, 0, 0, 1, 2.7);
    Feuille(ez, CComposant::PortionCylindreX, 5, 10, 0, 90, 0, 0, 0);
    ez->indexEnfantPrincipal = 0;
    ecriture.texte.clear();
    // EcrireElementNovice advances this counter itself, so starting from 0 gives the element zone
    // 1.
    int zone = 0;
    EcrireElementNovice(ez, ecriture, zone, true);
    // The cake was to be the cavity of the box. Once it is refused nothing follows the box, so its
    // number must be positive: a negative one would leave the zone open. The report has a single
    // entry, which also shows that the two cakes written before were accepted.
    EXPECT_NE(ecriture.texte.find("\n1 1 2.7000 box"), std::string::npos);
    EXPECT_EQ(ecriture.texte.find("cake"), std::string::npos);
    ASSERT_EQ(ecriture.rapport.cakesRefuses.size(), 1u);
    EXPECT_NE(ecriture.rapport.cakesRefuses[0].find("CAKE X or Y must be used without cavity"),
              std::string::npos);
}

TEST_F(NoviceGeometrieTest, CommentBlockAndTransformationCards) {
    CComposant* racine = document->m_pRacine;
    racine->nom = "Model";
    CComposant* s = Groupe(racine, CComposant::Structure, "S");
    // The note is cut to 70 characters as a whole, not line by line as in the detector file. The
    // first line takes 10 and its CR-LF 2, which leaves 58 of the hundred x.
    s->commentaire = "first line\r\n" + std::string(100, 'x');
    ecriture.texte.clear();
    EcrireCommentaireNovice(s, ecriture);
    EXPECT_EQ(ecriture.texte, "\nc wsp: S _IDF_" + std::to_string(s->identifiant.Valeur()) +
                                  "\nc first line\nc " + std::string(70 - 12, 'x') + "\n");
    // The cards must come out in the order of the list, since placements do not commute. A
    // rotation about a positive axis has a card of its own with the point and the angle. A
    // reflection gives a point of the plane and that point plus the normal, (0, 0, 5) and (0, 0,
    // 6). A point symmetry becomes a half turn about Z through the point, followed by a reflection
    // across Z.
    s->InsererTransformation(0, Translation(1, 2, 3));
    s->InsererTransformation(1, CTransformation(CTransformation::Rotation, 0, 1, 0, 1, 0, 0, 30));
    s->InsererTransformation(2, CTransformation(CTransformation::Reflexion, 0, 0, 1, 0, 0, 5, 0));
    s->InsererTransformation(3,
                             CTransformation(CTransformation::SymetriePoint, 0, 0, 0, 1, 2, 3, 0));
    s->InsererTransformation(4, CTransformation(CTransformation::Rotation, -1, 0, 0, 0, 0, 0, 90));
    std::string cartes;
    EcrireTransformationsNovice(s, cartes);
    const std::string attendu =
        "\n*rotate,l/,'translate' 1.0000 2.0000 3.0000/"
        "\n*rotate,l/,'zxrotate' 1.0000 0.0000 0.0000 30.0000/"
        "\n*rotate,l/,'reflect' 0.0000 0.0000 5.0000 0.0000 0.0000 6.0000/"
        "\n*rotate,l/,'xyrotate' 1.0000 2.0000 3.0000 180/"
        "\n*rotate,l/,'reflect' 1.0000 2.0000 3.0000 1.0000 2.0000 4.0000/"
        "\n*rotate,l/,'reflect' ";
    EXPECT_EQ(cartes.substr(0, attendu.size()),
              attendu);  // the axis (-1, 0, 0) takes two reflections
    EXPECT_EQ(cartes.find("yzrotate"), std::string::npos);
}

TEST(NoviceRotation, TwoReflectionsComposeToTheRotation) {
    std::mt19937 alea(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 200; ++i) {
        // The first three values are the axis, which is not of length 1, the next three a point on
        // it and the last the angle in degrees, here up to a full turn either way. The fixed seed
        // gives the same 200 cases on each run.
        const CTransformation r(CTransformation::Rotation, u(alea), u(alea), u(alea), 10 * u(alea),
                                10 * u(alea), 10 * u(alea), 360 * u(alea));
        CTransformation a, b;
        ASSERT_TRUE(DecomposerRotationNovice(r, a, b));
        CMatrice composee;
        composee.Composer(a);
        composee.Composer(b);
        // The rotation itself, from the axis-angle formula with exact radians.
        const double* v = r.valeurs;
        const double n = std::hypot(v[0], v[1], v[2]);
        const double ax[3] = {v[0] / n, v[1] / n, v[2] / n};
        const double t = v[6] * M_PI / 180, co = std::cos(t), si = std::sin(t);
        // Multiplying by this matrix is the vector product with the axis. The rotation is cos t
        // times the identity, plus (1 - cos t) times the axis by itself, plus sin t times this
        // matrix. It is worked out here without the project's own rotation code, so an error there
        // cannot hide.
        const double croix[3][3] = {{0, -ax[2], ax[1]}, {ax[2], 0, -ax[0]}, {-ax[1], ax[0], 0}};
        double rot[3][3];
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c)
                rot[l][c] = (l == c ? co : 0) + (1 - co) * ax[l] * ax[c] + si * croix[l][c];
        for (int l = 0; l < 3; ++l) {
            // A rotation about a point p moves the origin by p - R p. The loop starts from the
            // coordinate of p and takes off the products one by one, and the result is compared
            // with the fourth column.
            double deplacement = v[3 + l];
            for (int c = 0; c < 3; ++c) {
                deplacement -= rot[l][c] * v[3 + c];
                ASSERT_NEAR(composee(l, c), rot[l][c], 1e-12) << "case " << i;
            }
            ASSERT_NEAR(composee(l, 3), deplacement, 1e-12) << "case " << i;
        }
    }
    CTransformation a, b;
    // A null axis has no direction, so no pair of planes exists and the function must return
    // false.
    EXPECT_FALSE(DecomposerRotationNovice(
        CTransformation(CTransformation::Rotation, 0, 0, 0, 0, 0, 0, 10), a, b));
}

TEST_F(NoviceGeometrieTest, CompatibilityRefusesCadSolidsPlacedLeavesAndScalings) {
    // A body card gives its limits along the axes, so a leaf may be shifted but not turned. A
    // group may be turned, since rotate cards place it. A scaling is refused even on a group.
    struct Cas {
        const char* nom;
        bool feuille;
        int32_t type;
        bool attendu;
    } cas[] = {
        {"translated leaf", true, CTransformation::Translation, true},
        {"rotated leaf", true, CTransformation::Rotation, false},
        {"rotated group", false, CTransformation::Rotation, true},
        {"scaled group", false, CTransformation::Homothetie, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CComposant racine(CComposant::Structure, 0, "S");
        CComposant* e = Groupe(&racine, CComposant::Element, "E");
        CComposant* f = Feuille(e, CComposant::Boite, 1, 1, 1, 0, 0, 1, 2.7);
        (c.feuille ? f : e)
            ->InsererTransformation(0, CTransformation(c.type, 1, 1, 1, 0, 0, 0, 10));
        EXPECT_EQ(EstCompatibleNovice(&racine), c.attendu);
    }
    // A CAD solid has no card, so it makes the model incompatible even without any placement.
    CComposant racine(CComposant::Structure, 0, "S");
    auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "C");
    Groupe(&racine, CComposant::Element, "E")->InsererEnfant(0, cao);
    EXPECT_FALSE(EstCompatibleNovice(&racine));
}

TEST_F(NoviceGeometrieTest, LeafWhoseMaterialIsNotListedIsLeftOutAndReported) {
    CComposant* e =
        Groupe(Groupe(document->m_pRacine, CComposant::Region, "R"), CComposant::Element, "E");
    CComposant* f = Feuille(e, CComposant::Boite, 1, 1, 1, 0, 0, 1, 2.7);
    // No entry of the writer's table has this number. The leaf must produce no card at all, not
    // one with a wrong or void material, and the report must list it.
    f->materiau = 4242;
    EXPECT_EQ(Cartes(f), "");
    ASSERT_EQ(ecriture.rapport.sansMateriau.size(), 1u);
    // A copy, so the document keeps its valid numbers. A number that is too large is refused even
    // with the check off, while a negative one is refused only with it on; the same rule holds for
    // the map tested with the materials files.
    CListeMateriaux grande = Liste();
    grande.materiaux.back().numero = 2000000;
    std::map<int32_t, int> table;
    EXPECT_EQ(TableMateriauxNovice(grande, false, table), 34845);
    grande.materiaux.back().numero = -3;
    EXPECT_EQ(TableMateriauxNovice(grande, true, table), 34844);
    EXPECT_EQ(TableMateriauxNovice(grande, false, table), 0);
}

// --- Body-card decoder -------------------------------------------------------------------------

class NoviceDecodageTest : public NoviceGeometrieTest {
protected:
    void SetUp() override {
        NoviceGeometrieTest::SetUp();
        // In these tests deck number i stands for list index i. The two can differ as soon as a
        // card creates a material.
        for (int i = 0; i < Liste().GetTaille(); ++i) table[i] = i;
    }
    // Decodes the card into a new box; false when refused.
    bool Decoder(const std::string& carte) {
        // Each card gets a new component and a new decoder, so the messages seen afterwards belong
        // to it alone. The list and the table are shared between calls, because a card may add a
        // material to both.
        composant = std::make_unique<CComposant>(0, 0, " ");
        decodeur = CDecodageGEO();
        return decodeur.DecoderCorps(carte, *composant, Liste(), table);
    }
    // Within this class the name hides the free function that builds a translation. A decoded body
    // without a placement counts as lying at the origin.
    CDPoint Translation() const {
        if (composant->NbTransformations() == 0) return CDPoint(0, 0, 0);
        const double* v = composant->transformations[0]->valeurs;
        return CDPoint(v[0], v[1], v[2]);
    }

    // Goes from the material number used in the deck to the index in the document's list.
    TableMateriauxDeck table;
    std::unique_ptr<CComposant> composant;
    CDecodageGEO decodeur;
};

TEST_F(NoviceDecodageTest, BodyCardsGiveTheirPrimitives) {
    // Three special values are used. Material -1 means void and -2 means not checked; a density of
    // -2 means that of the listed material, and is skipped when the material is not checked
    // either. The row "1 1 2.7 zcone 0 0 5 10 2 0" has its ends in falling order: radius 5 at z =
    // 10 and 2 at z = 0. The decoder sorts them, giving radii 2 and 5, height 10 and centre z = 5.
    // The edge 1.23456 is rounded to 1.2346.
    struct Cas {
        const char* carte;
        int32_t type;
        double d1, d2, d3, ep;
        CDPoint t;
        int32_t materiau;  // list index, -1 for void
        double densite;
        size_t messages;
    } cas[] = {
        {"1 2 2.7000 box 0.0000 10.0000 -10.0000 10.0000 -15.0000 15.0000/", CComposant::Boite, 10,
         20, 30, -1, CDPoint(5, 0, 0), 2, 2.7, 0},
        {"1 box 1 9 -9 9 -14 14/", CComposant::Boite, 8, 18, 28, -1, CDPoint(5, 0, 0), -1, 0, 0},
        {"1 aluminium box 0 1 0 1 0 1/", CComposant::Boite, 1, 1, 1, -1, CDPoint(0.5, 0.5, 0.5), 1,
         -2, 0},
        {"1 SiLiCoN 6 box 0 1 0 1 0 1/", CComposant::Boite, 1, 1, 1, -1, CDPoint(0.5, 0.5, 0.5), 2,
         6, 0},
        {"0 1 0 1 0 1/", CComposant::Boite, 1, 1, 1, -1, CDPoint(0.5, 0.5, 0.5), -2, -2, 0},
        {"1 1 2.7 zcone 0 0 5 10 2 0/", CComposant::ConeZ, 2, 5, 10, -1, CDPoint(0, 0, 5), 1, 2.7,
         0},
        {"1 1 2.7 ycone 3 1 4 -3 2 7/", CComposant::ConeY, 4, 2, 10, -1, CDPoint(1, 2, 3), 1, 2.7,
         0},
        {"1 1 2.7 cake 0 5 -5 5 10 370/", CComposant::PortionCylindreZ, 5, 10, 0, 0,
         CDPoint(0, 0, 0), 1, 2.7, 0},
        {"1 1 2.7 box 0 1.23456 0 1 0 1/", CComposant::Boite, 1.2346, 1, 1, -1,
         CDPoint(0.6173, 0.5, 0.5), 1, 2.7, 0},
        {"1 1 2.7 zannulus 1 4 2 5 0 10/", CComposant::CylindreZ, 5, 10, 0, 1, CDPoint(1, 2, 5), 1,
         2.7, 0},
        {"1 1 2.7 sphere 1 5 2 5 3 5/", CComposant::Sphere, 5, 0, 0, -1, CDPoint(1, 2, 3), 1, 2.7,
         0},
        {"1 1 2.7 zpoly 2 12 1 1 5 1 1 4/", CComposant::PrismeZ, 10, 0, 0, -1, CDPoint(0, 0, 2), 1,
         2.7, 0},
        {"1 1 2.7 hol 1 2 3 0 10 20 30 1 0 0 0 0 0/", CComposant::Boite, 10, 20, 30, 1,
         CDPoint(1, 2, 3), 1, 2.7, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.carte);
        ASSERT_TRUE(Decoder(c.carte));
        EXPECT_EQ(composant->type, c.type);
        EXPECT_DOUBLE_EQ(composant->dim1, c.d1);
        EXPECT_DOUBLE_EQ(composant->dim2, c.d2);
        EXPECT_DOUBLE_EQ(composant->dim3, c.d3);
        EXPECT_DOUBLE_EQ(composant->epaisseur, c.ep);
        const CDPoint t = Translation();
        EXPECT_NEAR(t.x, c.t.x, 1e-9);
        EXPECT_NEAR(t.y, c.t.y, 1e-9);
        EXPECT_NEAR(t.z, c.t.z, 1e-9);
        if (c.materiau != -2) {
            // The component must hold the number of the listed material, not its index, and 0 for
            // a void.
            EXPECT_EQ(composant->materiau, c.materiau >= 0 ? Numero(c.materiau) : 0);
        }
        if (c.densite >= 0 || c.materiau >= 0) {
            EXPECT_DOUBLE_EQ(composant->densite,
                             c.densite >= 0
                                 ? c.densite
                                 : Liste().materiaux[static_cast<size_t>(c.materiau)].densite);
        }
        EXPECT_EQ(decodeur.messages.size(), c.messages);
        EXPECT_EQ(composant->modeAffichage, CComposant::AffichageContours);
    }
    // The cavity is named as such; the cake's angles and its own position.
    ASSERT_TRUE(Decoder("1 box 1 9 -9 9 -14 14/ inner   part /x"));
    // A body without a material is a cavity and gets a name saying so. The words between the first
    // slash and the next become its comment, with runs of blanks reduced to one; the x after the
    // second slash is dropped.
    EXPECT_EQ(composant->nom, Texte(34650));
    EXPECT_EQ(composant->commentaire, "inner part");
    // Inner radius 1 and outer radius 5 give a wall of 4, and the ends 2 and 12 a centre at z = 7.
    // For a cake the centre is kept in the component's own z, not in a transformation.
    ASSERT_TRUE(Decoder("1 1 2.7 cake 1 5 2 12 10 370/"));
    EXPECT_EQ(composant->dim3, 0);
    EXPECT_EQ(composant->dim4, 360);
    EXPECT_EQ(composant->epaisseur, 4);
    EXPECT_EQ(composant->z, 7);
    EXPECT_EQ(composant->nom, Texte(32858));
    ASSERT_TRUE(Decoder("1 1 2.7 xcylinder 0 5 0 5 0 10/"));
    EXPECT_EQ(composant->nom, Texte(32708) + "X");
}

TEST_F(NoviceDecodageTest, ExtraWordsMaterialNumbersAndRefusedCards) {
    // A third word: one message; its token then spoils the value count.
    EXPECT_FALSE(Decoder("1 aluminium box 0 1 0 1 0 1 extra/"));
    int autres = 0;
    // rfind with position 0 looks only at the start of the message, so this counts the messages
    // that begin with the given text. Others may be present, such as the one about the number of
    // values.
    for (const std::string& m : decodeur.messages) autres += m.rfind(Texte(34648), 0) == 0;
    EXPECT_EQ(autres, 1);
    // An unknown number with a density creates its material; without one, the number stays.
    const int avant = Liste().GetTaille();
    // The new material goes to the end of the list and the table learns that deck number 7 means
    // that index. The body then refers to it by its number in the list.
    ASSERT_TRUE(Decoder("1 7 4.5 box 0 1 0 1 0 1/"));
    ASSERT_EQ(Liste().GetTaille(), avant + 1);
    EXPECT_EQ(Liste().materiaux.back().nom, Texte(34013) + "#7");
    EXPECT_EQ(table.at(7), avant);
    EXPECT_EQ(composant->materiau, Liste().materiaux.back().numero);
    // There is no density to make a material from, so the card is kept with the number as it
    // stands and a density of -1, and neither the list nor the table grows.
    ASSERT_TRUE(Decoder("1 9 box 0 1 0 1 0 1/"));
    EXPECT_EQ(composant->materiau, 9);
    EXPECT_EQ(composant->densite, -1);
    // The flag tells whether a message is expected. A line without a body number is passed over in
    // silence, since it may not be a body card at all; the others are faults of a body and must be
    // reported. None of them may leave a material behind, not even those that state a density.
    struct Refus {
        const char* carte;
        bool message;
    } refus[] = {
        {"box 0 1 0 1 0 1/", false},                // no body number
        {"1 1 2.7 box 0 1 0 1 0/", true},           // five values
        {"1 1 2.7 zcylinder 0 5 0 4 0 10/", true},  // unequal radii
        {"1 1 2.7 sphere 0 5 0 5 0 4/", true},
        {"1 1 2.7 box 0 0 0 1 0 1/", true},  // zero length
        {"1 1 2.7 zcylinder 0 -5 0 -5 0 10/", true},
        {"1 1 2.7 box 0 1 0 nan 0 1/", true},       // not a number
        {"1 1 2.7 box 0 1 0 1e999 0 1/", true},     // not finite
        {"1 1 2.7 zpoly 0 10 0 0 1 1 2 2/", true},  // flat triangle
        {"1 unobtainium box 0 1 0 1 0 1/", true},
        {"1 unobtainium 2.7 box 0 1 0 1 0 1/", true},
        {"1 99999999 2.7 box 0 1 0 1 0 1/", true},  // would need a table of 10^8 entries
        {"1 -3 2.7 box 0 1 0 1 0 1/", true},
        {"1 1 2.7 xpoly 0 1 2/", true},
    };
    for (const Refus& r : refus) {
        SCOPED_TRACE(r.carte);
        const int taille = Liste().GetTaille();
        EXPECT_FALSE(Decoder(r.carte));
        EXPECT_EQ(decodeur.messages.empty(), !r.message);
        EXPECT_EQ(Liste().GetTaille(), taille);
    }
    EXPECT_FALSE(Decoder("1 1 2.7 xpoly 0 1 2/"));
    // After the two ends, 0 and 1, a single value is left, which makes no complete pair of
    // coordinates. The count in the message is that of the pairs found.
    EXPECT_NE(decodeur.messages.back().find("(0 couple(s))"), std::string::npos);
    // The three defaults and deck number 7. Neither number 9 nor a refused card has left an entry.
    EXPECT_EQ(table.size(), 4u);
}

}  // namespace

// --- Deck reader and round trip --------------------------------------------------------------

namespace {

// Half extents of a primitive in its own frame (the box around it).
CDPoint DemiBoite(const CComposant* c) {
    // Meant for boxes, spheres, cylinders and cones; any other type would be treated as a cone.
    // For cylinders and cones the two low bits of the type give the axis, 1 for X to 3 for Z. A
    // cone takes its larger radius, so the box surrounds it entirely.
    const int32_t t = c->type;
    if (t == CComposant::Boite) return CDPoint(c->dim1 / 2, c->dim2 / 2, c->dim3 / 2);
    if (t == CComposant::Sphere) return CDPoint(c->dim1, c->dim1, c->dim1);
    const bool cyl = CComposant::EstCylindre(t);
    const double r = cyl ? c->dim1 : std::max(c->dim1, c->dim2), h = (cyl ? c->dim2 : c->dim3) / 2;
    const int axe = (t & 3) - 1;
    return CDPoint(axe == 0 ? h : r, axe == 1 ? h : r, axe == 2 ? h : r);
}

// The leaves of the subtree in tree order.
void Feuilles(CComposant* c, std::vector<CComposant*>& sortie) {
    // A parent comes before its children and siblings keep their order. The tests pair the leaves
    // of two trees by position, so this order matters. The result is added to what the vector
    // already holds.
    if (c->EstFeuille()) sortie.push_back(c);
    for (const auto& e : c->enfants) Feuilles(e.get(), sortie);
}

// The cards of a deck without its header and with the tree-item numbers blanked.
std::string SansEnTeteNiIdentifiants(std::string texte) {
    // The text must contain the first rotate card, otherwise substr would throw. The digits are
    // skipped once the last underscore of the mark has been copied: "_IDF_42" becomes "_IDF_".
    // Tree numbers differ between two documents, so two decks could not be compared with them in
    // place.
    texte = texte.substr(texte.find("*rotate,i=0/"));
    std::string sortie;
    for (size_t i = 0; i < texte.size(); ++i) {
        sortie += texte[i];
        if (texte.compare(i, 6, "_IDF_") == 0 || (i >= 4 && texte.compare(i - 4, 5, "_IDF_") == 0))
            while (i + 1 < texte.size() && std::isdigit(static_cast<unsigned char>(texte[i + 1])))
                ++i;
    }
    return sortie;
}

}  // namespace

TEST_F(NoviceGeometrieTest, ModelWrittenAndReadBackKeepsItsBodiesAndWorldCorners) {
    CComposant* racine = document->m_pRacine;
    racine->nom = "Model";
    CComposant* s = Groupe(racine, CComposant::Structure, "S");
    s->InsererTransformation(0, Translation(10, -5, 2));
    // The structure, the regions and the elements each have placements, with axes that pass beside
    // the origin. A change in the order of the transformations or a lost level would therefore
    // move the corners of the bodies.
    s->InsererTransformation(1, CTransformation(CTransformation::Rotation, 1, 1, 1, 1, 2, 3, 30));
    CComposant* r = Groupe(s, CComposant::Region, "R");
    r->InsererTransformation(0, CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 90));
    const auto element = [&](CComposant* region, const std::string& nom) {
        return Groupe(region, CComposant::Element, nom);
    };
    Feuille(element(r, "E1"), CComposant::Boite, 10, 20, 6, 0, 0, 2, 2.33, CDPoint(5, 0, 0));
    CComposant* e2 = element(r, "E2");
    e2->InsererTransformation(0, CTransformation(CTransformation::Rotation, 1, 0, 0, 0, 0, 0, 45));
    Feuille(e2, CComposant::CylindreY, 4, 12, 0, 0, 0, 1, 2.7, CDPoint(0, 1, 2));
    Feuille(e2, CComposant::Sphere, 1.5, 0, 0, 0, 0, 0, 0, CDPoint(0, 1, 2));
    Feuille(element(r, "E3"), CComposant::ConeX, 3, 1, 8, 0, 0, 1, 2.7, CDPoint(-3, 0, 1));
    CComposant* e4 = element(r, "E4");
    e4->InsererTransformation(0, CTransformation(CTransformation::Rotation, 0, 1, 0, 2, 0, 0, -60));
    Feuille(e4, CComposant::Sphere, 5, 0, 0, 0, 0, 2, 2.33, CDPoint(1, 1, 1));
    CComposant* r2 = Groupe(racine, CComposant::Region, "R2");
    // A reflection and then a point symmetry: two placements that change handedness. They also
    // test that the deck can give back a point symmetry, which has no card of its own.
    r2->InsererTransformation(0, CTransformation(CTransformation::Reflexion, 1, 0, 0, 3, 0, 0, 0));
    r2->InsererTransformation(1,
                              CTransformation(CTransformation::SymetriePoint, 0, 0, 0, 0, 4, 0, 0));
    Feuille(element(r2, "E5"), CComposant::CylindreZ, 2, 7, 0, 0, 0, 1, 2.7, CDPoint(1, 0, 0));
    Feuille(element(r2, "E6"), CComposant::Boite, 3, 4, 5, 0, 0, 2, 2.33, CDPoint(0, 0, -7));
    ASSERT_TRUE(EstCompatibleNovice(racine));

    const std::string premier = courant + "a.geo", second = courant + "b.geo";
    RapportGeometrieNovice rapport;
    ASSERT_TRUE(ExporterGeometrieNovice(premier, "", 0, racine, Liste(), OptionsGeometrieNovice(),
                                        rapport));
    ASSERT_TRUE(rapport.Complet());

    COrvaneDoc lu(true);
    lu.InitialiserMateriauxDefaut();
    LectureGeometrieNovice lecture;
    ASSERT_TRUE(
        LireFichierGeometrieNovice(premier, *lu.m_pRacine, *lu.m_pMateriaux, nullptr, lecture));
    EXPECT_TRUE(lecture.messages.empty());
    // Zero means that each body found its region and its element through the markers, so the
    // reader had to make up neither.
    EXPECT_EQ(lecture.corpsImplicites, 0);

    std::vector<CComposant*> avant, apres;
    Feuilles(racine, avant);
    Feuilles(lu.m_pRacine, apres);
    ASSERT_EQ(avant.size(), apres.size());
    EXPECT_EQ(lecture.corps, static_cast<int>(avant.size()));
    // Every written value carries at most 5e-5 of rounding; a chain of four placements about
    // points within 30 mm turns that into well under this bound, while a wrong sign moves a
    // corner by the model's own size.
    const double tolerance = 4 * 5e-5 * (1 + 4 * 30);
    for (size_t i = 0; i < avant.size(); ++i) {
        const CComposant* a = avant[i];
        const CComposant* b = apres[i];
        SCOPED_TRACE(a->GetChemin(false));
        EXPECT_EQ(b->type, a->type);
        // The dimensions are compared much more closely than the corners. They have at most one
        // decimal, so four decimals in the file lose nothing of them.
        EXPECT_NEAR(b->dim1, a->dim1, 1e-9);
        EXPECT_NEAR(b->dim2, a->dim2, 1e-9);
        EXPECT_NEAR(b->dim3, a->dim3, 1e-9);
        EXPECT_EQ(b->materiau, a->materiau);
        EXPECT_NEAR(b->densite, a->densite, 1e-9);
        EXPECT_EQ(b->parent->nom, a->parent->nom);
        CMatrice ma, mb;
        a->GetMatriceCumulee(ma, -1);
        b->GetMatriceCumulee(mb, -1);
        const CDPoint h = DemiBoite(a);
        for (int k = 0; k < 8; ++k) {
            // Each bit of k picks the sign along one axis: k = 5 is binary 101 and gives +x, -y,
            // +z. Corners are compared instead of matrices because the read model may reach the
            // same place through other transformations.
            const CDPoint c((k & 1 ? 1 : -1) * h.x, (k & 2 ? 1 : -1) * h.y, (k & 4 ? 1 : -1) * h.z);
            const CDPoint pa = ma.Transformer(c), pb = mb.Transformer(c);
            EXPECT_NEAR(pb.x, pa.x, tolerance) << "corner " << k;
            EXPECT_NEAR(pb.y, pa.y, tolerance) << "corner " << k;
            EXPECT_NEAR(pb.z, pa.z, tolerance) << "corner " << k;
        }
    }
    // Writing the read model again gives the same cards: names keep no growing suffix. The point
    // symmetry comes back as its half turn and reflection, written with four decimals.
    ASSERT_TRUE(ExporterGeometrieNovice(second, "", 0, lu.m_pRacine, *lu.m_pMateriaux,
                                        OptionsGeometrieNovice(), rapport));
    // The first file writes the half turn as " 180/" and the second as " 180.0000/", since it was
    // read back as an ordinary rotation. That one place is adapted in the expected text, and the
    // rest must agree to the letter.
    std::string attendu = SansEnTeteNiIdentifiants(Contenu(premier));
    const size_t demiTour = attendu.find(" 180/");
    ASSERT_NE(demiTour, std::string::npos);
    attendu.replace(demiTour, 5, " 180.0000/");
    EXPECT_EQ(SansEnTeteNiIdentifiants(Contenu(second)), attendu);
}

// Cakes along X and Y are written as rotated Z cakes, prisms as their axis's poly cards and a
// plane, which the deck cannot name, as the box of its plate (the writer names it): read back,
// each body is the same solid in the world whatever kind it comes back as. Random rays
// through every body cross the written and the read solid at the same distances.
TEST_F(NoviceGeometrieTest, CakesAndPrismsOfEveryAxisReadBackAsTheSameSolids) {
    CComposant* racine = document->m_pRacine;
    CComposant* r = Groupe(racine, CComposant::Region, "R");
    // The slanted axis keeps the bodies out of line with the world axes, so an exchange of two
    // axes cannot go unnoticed.
    r->InsererTransformation(0, CTransformation(CTransformation::Rotation, 0, 1, 1, 2, 0, 0, 25));
    const auto element = [&](const std::string& nom) {
        return Groupe(r, CComposant::Element, nom);
    };
    // Three ranges of angles: one within a turn, one that starts below zero, and one of 290
    // degrees on a cake with a wall of 1.
    Feuille(element("CX"), CComposant::PortionCylindreX, 5, 10, 30, 200, 0, 1, 2.7,
            CDPoint(1, 2, 3));
    Feuille(element("CY"), CComposant::PortionCylindreY, 4, 8, -40, 95, 0, 2, 2.33,
            CDPoint(-6, 0, 1));
    Feuille(element("CZ"), CComposant::PortionCylindreZ, 6, 5, 10, 300, 1, 1, 2.7,
            CDPoint(0, 7, -2));
    const struct {
        int32_t type;
        std::vector<CDPoint> coins;
        CDPoint t;
    } prismes[] = {
        {CComposant::PrismeX,
         {CDPoint(0, 0, 0), CDPoint(0, 5, 0), CDPoint(0, 1, 4)},
         CDPoint(3, -4, 0)},
        {CComposant::PrismeY,
         {CDPoint(0, 0, 0), CDPoint(6, 0, 0), CDPoint(0, 0, 6)},
         CDPoint(0, 2, 5)},
        {CComposant::PrismeZ,
         {CDPoint(0, 0, 0), CDPoint(4, 0, 0), CDPoint(1, 3, 0)},
         CDPoint(-2, -3, -6)},
    };
    for (const auto& pr : prismes) {
        CComposant* p =
            Feuille(element("P" + std::to_string(pr.type)), pr.type, 7, 0, 0, 0, 0, 2, 2.33, pr.t);
        p->coinsPrisme = pr.coins;
        // Run again for each prism, as the corners are set after the leaf was created.
        p->CalculerTriangleInterieur(1);
    }
    CComposant* plan =
        Feuille(element("PL"), CComposant::Plan, 9, 5, 0, 0, 1.5, 1, 2.7, CDPoint(2, -1, 4));
    ASSERT_TRUE(EstCompatibleNovice(racine));
    const std::string chemin = courant + "axes.geo";
    RapportGeometrieNovice rapport;
    ASSERT_TRUE(
        ExporterGeometrieNovice(chemin, "", 0, racine, Liste(), OptionsGeometrieNovice(), rapport));
    ASSERT_TRUE(rapport.Complet());
    ASSERT_TRUE(rapport.cakesRefuses.empty());
    // The export still counts as complete when a plane becomes a box. The change is reported on
    // its own, by the path of the plane.
    EXPECT_EQ(rapport.plansEnBoites, std::vector<std::string>{plan->GetChemin(false)});

    COrvaneDoc lu(true);
    lu.InitialiserMateriauxDefaut();
    LectureGeometrieNovice lecture;
    ASSERT_TRUE(
        LireFichierGeometrieNovice(chemin, *lu.m_pRacine, *lu.m_pMateriaux, nullptr, lecture));
    EXPECT_TRUE(lecture.messages.empty());
    std::vector<CComposant*> avant, apres;
    Feuilles(racine, avant);
    Feuilles(lu.m_pRacine, apres);
    ASSERT_EQ(avant.size(), apres.size());
    // The plane was added last, so its counterpart is the last leaf read, a box whose third edge
    // is the thickness.
    ASSERT_EQ(avant.back(), plan);
    EXPECT_EQ(apres.back()->type, CComposant::Boite);
    EXPECT_NEAR(apres.back()->dim3, 1.5, 1e-9);
    // Both trees bring their matrices up to date after the last change and before the first ray.
    racine->MettreAJourMatrices();
    lu.m_pRacine->MettreAJourMatrices();
    std::mt19937 alea(12345);
    std::uniform_real_distribution<double> u(-1, 1);
    CTireRayon tireur;
    int traversees = 0;
    for (size_t i = 0; i < avant.size(); ++i) {
        SCOPED_TRACE(avant[i]->GetChemin(false));
        EXPECT_NEAR(apres[i]->densite, avant[i]->densite, 1e-9);
        CMatrice m;
        avant[i]->GetMatriceCumulee(m, -1);
        const CDPoint centre = m.Transformer(CDPoint());
        for (int k = 0; k < 60; ++k) {
            // A ray from a point near the body, through a point near its centre.
            const CDPoint o(centre.x + 40 * u(alea), centre.y + 40 * u(alea),
                            centre.z + 40 * u(alea));
            const CDPoint vise(centre.x + 3 * u(alea), centre.y + 3 * u(alea),
                               centre.z + 3 * u(alea));
            const CDPoint loin(o.x + 10 * (vise.x - o.x), o.y + 10 * (vise.y - o.y),
                               o.z + 10 * (vise.z - o.z));
            CListeIntersections la, lb;
            tireur.IntersecterPrimitive(avant[i], o, loin, la);
            tireur.IntersecterPrimitive(apres[i], o, loin, lb);
            // The written values carry 5e-5 of rounding, which a ray almost tangent to a surface
            // turns into a large shift along it: such rays say nothing and are left out.
            CDPoint d(loin.x - o.x, loin.y - o.y, loin.z - o.z);
            const double n = d.Norme();
            d = CDPoint(d.x / n, d.y / n, d.z / n);
            bool rasant = false;
            for (CListeIntersections* l : {&la, &lb})
                for (int h = 0; h < l->GetNombre(); ++h) {
                    const auto& v = l->GetIntersection(h)->normale;
                    // The product is the cosine of the angle between the ray and the normal, so
                    // 0.2 leaves out rays within about 11.5 degrees of the surface. The hits on
                    // both solids are examined, since the ray may graze just one of them.
                    rasant = rasant || std::fabs(v.x * d.x + v.y * d.y + v.z * d.z) < 0.2;
                }
            if (rasant) continue;
            // Curved faces are crossed on their facets, which the read solid lays out from another
            // axis: up to r (1 - cos(pi / n)) apart, a few micrometres; a wrong angle, sign or axis
            // moves a crossing by millimetres.
            ASSERT_EQ(lb.GetNombre(), la.GetNombre()) << "ray " << k;
            for (int h = 0; h < la.GetNombre(); ++h)
                EXPECT_NEAR(lb.GetIntersection(h)->distance, la.GetIntersection(h)->distance, 2e-2)
                    << "ray " << k;
            // Counts the rays that really hit something. Seven bodies with 60 rays each make 420,
            // and without this count the test would pass even if all of them missed.
            traversees += la.GetNombre() > 0;
        }
    }
    EXPECT_GT(traversees, 120);  // most rays cross their body squarely enough
}

TEST_F(NoviceGeometrieTest, VoidsAfterATranslatedCakeKeepTheirPlaceOnReading) {
    CComposant* racine = document->m_pRacine;
    CComposant* r = Groupe(racine, CComposant::Region, "R");
    CComposant* e = Groupe(r, CComposant::Element, "E");
    // The translation of the cake is written on a rotate level of its own. The two voids share the
    // element and have other translations; if that level were not closed, or were taken by the
    // reader for the whole element, they would come back 5 further along x.
    Feuille(e, CComposant::PortionCylindreZ, 5, 10, 0, 90, 0, 1, 2.7, CDPoint(5, 0, 0));
    Feuille(e, CComposant::Boite, 2, 2, 2, 0, 0, 0, 0, CDPoint(20, 0, 0));
    Feuille(e, CComposant::Sphere, 1, 0, 0, 0, 0, 0, 0, CDPoint(0, 30, 0));
    ASSERT_TRUE(EstCompatibleNovice(racine));
    const std::string chemin = courant + "cake.geo";
    RapportGeometrieNovice rapport;
    ASSERT_TRUE(
        ExporterGeometrieNovice(chemin, "", 0, racine, Liste(), OptionsGeometrieNovice(), rapport));
    ASSERT_TRUE(rapport.Complet());
    COrvaneDoc lu(true);
    lu.InitialiserMateriauxDefaut();
    LectureGeometrieNovice lecture;
    ASSERT_TRUE(
        LireFichierGeometrieNovice(chemin, *lu.m_pRacine, *lu.m_pMateriaux, nullptr, lecture));
    std::vector<CComposant*> avant, apres;
    Feuilles(racine, avant);
    Feuilles(lu.m_pRacine, apres);
    ASSERT_EQ(apres.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        CMatrice ma, mb;
        avant[i]->GetMatriceCumulee(ma, -1);
        apres[i]->GetMatriceCumulee(mb, -1);
        // A point off the origin is used so that a rotation left over from the cake would show as
        // well as a shift.
        const CDPoint pa = ma.Transformer(CDPoint(1, 1, 1)), pb = mb.Transformer(CDPoint(1, 1, 1));
        EXPECT_NEAR(pb.x, pa.x, 1e-4) << i;
        EXPECT_NEAR(pb.y, pa.y, 1e-4) << i;
        EXPECT_NEAR(pb.z, pa.z, 1e-4) << i;
    }
    EXPECT_EQ(apres[0]->type, CComposant::PortionCylindreZ);
}

TEST_F(NoviceGeometrieTest, DeckReaderCasesOfHandWrittenDecks) {
    // Returns the document, because the tests go on using pointers into its tree. Assigning the
    // next result to the same variable destroys the previous tree and makes those pointers
    // invalid.
    const auto lire = [&](const std::string& deck, LectureGeometrieNovice& r) {
        const std::string chemin = courant + "main.geo";
        EXPECT_TRUE(Ecrire(chemin, deck));
        auto doc = std::make_unique<COrvaneDoc>(true);
        doc->InitialiserMateriauxDefaut();
        EXPECT_TRUE(
            LireFichierGeometrieNovice(chemin, *doc->m_pRacine, *doc->m_pMateriaux, nullptr, r));
        return doc;
    };
    // Bodies without region cards or markers get a region and element of their own.
    LectureGeometrieNovice r;
    auto doc = lire("1 1 2.7 box 0 1 0 1 0 1/\n2 1 2.7 box 2 3 0 1 0 1/\n", r);
    // Each of the two bodies has a positive number and so ends its zone, and each gets an element
    // of its own.
    EXPECT_EQ(r.corpsImplicites, 2);
    std::vector<CComposant*> f;
    Feuilles(doc->m_pRacine, f);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0]->parent->type, CComposant::Element);
    EXPECT_EQ(f[0]->parent->parent->type, CComposant::Region);
    EXPECT_NE(f[0]->parent, f[1]->parent);
    // Closing markers match exactly first: "Box" closes Box, not "Box 2" met first.
    doc = lire(
        "c wsp: Box _IDF_4\n*design,o=3/\nc wsp: Box 2 _IDF_5\n*design,o=3/\nc fin wsp: Box _IDF_4\n"
        "c wsp: After\n*address,R/\n-1 1 2.7 box 0 4 0 4 0 4/\n1 box 1 3 1 3 1 3/\n",
        r);
    CComposant* box = doc->m_pRacine->RechercherParNom("Box").front();
    ASSERT_EQ(doc->m_pRacine->RechercherParNom("After").size(), 1u);
    EXPECT_EQ(doc->m_pRacine->RechercherParNom("After").front()->parent, box->parent);
    // Feuilles adds to the vector, so it is emptied within the call; the old pointers lead into a
    // tree that no longer exists.
    Feuilles(doc->m_pRacine, f = {});
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0]->parent, f[1]->parent);  // a hollow box: one element, solid then void
    EXPECT_EQ(f[1]->materiau, 0);
    // A local translation right after a group's marker is its own; "i=0" empties what is pending;
    // a global translation inside a group turned by 90 degrees about Z comes into its frame;
    // separator comments are dropped, short ones kept.
    doc = lire(
        "c wsp: G\n*rotate,l=+1/\n*rotate,l/,'translate' 0 0 5/\n\n*design,o=3/\nc ====\nc ==========\n"
        "c wsp: R\n*address,R/\n*rotate,l=+1/\n*rotate,l/,'xyrotate' 0 0 0 90/\n*rotate/,'translate' 1 0 0/\n"
        "c wsp: E\n*design,o=3/\n1 1 2.7 box 0 1 0 1 0 1/\nc fin wsp: E\n*rotate,l=-1/\nc fin wsp: R\n"
        "*rotate,l=-1/\nc fin wsp: G\n",
        r);
    // The outermost group of the deck becomes the root itself rather than a child of it, so its
    // name, its translation and its comment are looked for there.
    CComposant* g = doc->m_pRacine;
    EXPECT_EQ(g->nom, "G");
    ASSERT_EQ(g->NbTransformations(), 1);
    EXPECT_EQ(g->transformations[0]->valeurs[2], 5);
    EXPECT_EQ(g->commentaire, "====");
    ASSERT_EQ(g->NbEnfants(), 1);
    CComposant* region = g->GetEnfant(0);
    ASSERT_EQ(region->NbTransformations(), 1);
    EXPECT_EQ(region->transformations[0]->type, CTransformation::Rotation);
    ASSERT_EQ(region->NbEnfants(), 1);
    CComposant* e = region->GetEnfant(0);
    EXPECT_EQ(e->nom, "E");
    ASSERT_EQ(e->NbTransformations(), 1);
    // The card without an l gives its shift in the world, and the region is turned by 90 degrees
    // about Z. Seen from the region, the world's x direction is -y, so (1, 0, 0) is stored as (0,
    // -1, 0).
    EXPECT_NEAR(e->transformations[0]->valeurs[0], 0, 1e-12);
    EXPECT_NEAR(e->transformations[0]->valeurs[1], -1, 1e-12);
    // Non-finite rotate values are refused with a message, kept when the deck is refused for
    // holding no body.
    const std::string chemin = courant + "main.geo";
    ASSERT_TRUE(Ecrire(chemin, "*rotate,l/,'translate' 1 nan 0/\n"));
    EXPECT_FALSE(
        LireFichierGeometrieNovice(chemin, *doc->m_pRacine, *doc->m_pMateriaux, nullptr, r));
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.erreur.find(chemin), std::string::npos);
}

TEST_F(NoviceGeometrieTest, DeckThatIsNotTextChangesNothing) {
    const std::string chemin = courant + "bin.geo";
    // The length is given because the text contains a zero byte: 25 characters of card and line
    // end, three control bytes and the zero that ends the literal. The card at the start is valid,
    // yet it must add no body.
    ASSERT_TRUE(Ecrire(chemin, std::string("1 1 2.7 box 0 1 0 1 0 1/\n\0\x01\x02", 29)));
    LectureGeometrieNovice r;
    const int avant = document->m_pRacine->NbEnfants();
    EXPECT_FALSE(LireFichierGeometrieNovice(chemin, *document->m_pRacine, Liste(), nullptr, r));
    EXPECT_FALSE(r.erreur.empty());
    EXPECT_EQ(document->m_pRacine->NbEnfants(), avant);
    EXPECT_FALSE(LireFichierGeometrieNovice(courant + "absent.geo", *document->m_pRacine, Liste(),
                                            nullptr, r));
}

// --- Complete decks ----------------------------------------------------------------------------

TEST_F(NoviceGeometrieTest, CompleteDeckIsSplitBySectionWithItsNestedIncludes) {
    const std::string dossier = courant + "decks";
    ASSERT_TRUE(CreerDossiers(dossier));
    ASSERT_TRUE(CreerDossiers(dossier + "/inner"));
    // The deck mixes the cases the splitter must tell apart: upper-case cards, a title with a tab
    // and double blanks, an include that brings another, one whose file does not exist, one
    // without a name, and a file that includes itself. The cards *detector, *materials and
    // *execute change the section.
    ASSERT_TRUE(Ecrire(dossier + "/main.dat",
                       "TITLE\tRUN  one\n*DESIGN,O=3/\n&get sub1.geo\n&GET absent.geo\n&get\n"
                       "*ADDRESS,R/\n1 1 2.7 box 0 1 0 1 0 1/\n*address,D/\n*detector,A=0/\n"
                       "'DETECT : 001' 1 2 3/\n*MATERIALS /\nAluminium / 1\n*execute/\n"
                       "&get loop.geo\n"));
    ASSERT_TRUE(Ecrire(dossier + "/sub1.geo", "1 1 2.7 box 5 6 0 1 0 1/\n&get inner/sub2.geo\n"));
    ASSERT_TRUE(Ecrire(dossier + "/inner/sub2.geo", "1 1 2.7 box 9 10 0 1 0 1/\n"));
    ASSERT_TRUE(Ecrire(dossier + "/loop.geo", "c looping\n&get loop.geo\n"));

    const std::string ailleurs = FichierExiste("/tmp") ? "/tmp" : courant;
    const std::filesystem::path avant = std::filesystem::current_path();
    std::filesystem::current_path(ailleurs);  // relative includes do not depend on it
    CLectureNoviceGRIV griv;
    griv.document = document.get();
    griv.nomDeck = "main.dat";
    griv.dossierDeck = dossier;
    const bool decoupe = griv.Decouper();
    // Put back before the result is checked. A failing ASSERT leaves the test at once, and the
    // tests after it would run in the other folder.
    std::filesystem::current_path(avant);
    ASSERT_TRUE(decoupe);

    const std::string geo = Contenu(dossier + "/FGeomet.geo");
    const std::string attendu =
        "\r\n*rotate,i=0/ ajout Vostrel\r\n\r\nc wsp: GRIV Model\r\n\r\n*design,o=3/\r\n"
        "\r\nc wsp: Get 1\r\n\r\n*design,o=3/ ajout Vostrel\r\n";
    EXPECT_EQ(geo.substr(0, attendu.size()), attendu);
    // Includes are enclosed by markers so that they come back as groups. An include that cannot be
    // resolved stays in the text as written, capitals included, whereas the cards are put in lower
    // case.
    for (const char* morceau :
         {"c wsp: Get 2\r\n", "c fin wsp: Get 2\r\n", "c fin wsp: Element Get 1\r\n",
          "*address,r/\r\n", "*address,d/\r\n", "&GET absent.geo\r\n", "\r\n&get\r\n"})
        EXPECT_NE(geo.find(morceau), std::string::npos) << morceau;
    EXPECT_LT(geo.find("c fin wsp: Get 2"), geo.find("c fin wsp: Get 1"));
    // The title comes before any section card and goes with the execution part, its tabs and
    // blanks reduced to single spaces. The line of loop.geo follows because its include stood
    // after *execute.
    EXPECT_EQ(Contenu(dossier + "/FExecut.dat"), "TITLE RUN one\r\n*execute/\r\nc looping\r\n");
    EXPECT_EQ(Contenu(dossier + "/FDetect.det"), "*detector,a=0/\r\n'DETECT : 001' 1 2 3/\r\n");
    EXPECT_EQ(Contenu(dossier + "/FMateri.mat"), "*materials /\r\nAluminium / 1\r\n");
    EXPECT_EQ(Contenu(dossier + "/ToutLeModele.dat").find("&get sub1"), std::string::npos);
    ASSERT_EQ(griv.messages.size(), 1u);  // the self-include, once
    EXPECT_NE(griv.messages[0].find("loop.geo"), std::string::npos);

    // Read back: the include became a structure with its region and element.
    griv.messages.clear();
    // Lire splits the deck again and then reads the section files into the document, so it needs
    // the document set above.
    ASSERT_TRUE(griv.Lire());
    CComposant* racine = document->m_pRacine;
    // Gives null both when no item and when several items bear the name, so the checks below also
    // prove that each group was made once.
    const auto un = [&](const std::string& nom) {
        const std::vector<CComposant*> c = racine->RechercherParNom(nom);
        return c.size() == 1 ? c[0] : nullptr;
    };
    ASSERT_NE(un("Get 1"), nullptr);
    EXPECT_EQ(un("Get 1")->type, CComposant::Structure);
    ASSERT_NE(un("Region Get 1"), nullptr);
    EXPECT_EQ(un("Region Get 1")->type, CComposant::Region);
    ASSERT_NE(un("Element Get 1"), nullptr);
    EXPECT_EQ(un("Element Get 1")->type, CComposant::Element);
    EXPECT_EQ(un("Element Get 1")->NbEnfants(), 1);
    ASSERT_NE(un("Get 2"), nullptr);
    EXPECT_EQ(un("Get 2")->parent->type, CComposant::Structure);
    std::vector<CComposant*> f;
    Feuilles(racine, f);
    int boites = 0, detecteurs = 0;
    for (const CComposant* c : f) {
        boites += c->type == CComposant::Boite;
        detecteurs += c->EstDetecteur();
    }
    // One box from the deck itself, one from sub1.geo and one from inner/sub2.geo.
    EXPECT_EQ(boites, 3);
    EXPECT_EQ(detecteurs, 1);
}

TEST_F(NoviceGeometrieTest, CompleteDeckThatCannotBeOpenedWritesNothing) {
    CLectureNoviceGRIV griv;
    griv.document = document.get();
    griv.nomDeck = "novice.dat";
    griv.dossierDeck = courant + "nowhere";
    EXPECT_FALSE(griv.Lire());
    // One message, which begins with text 34005, and no section file: the failure comes before
    // anything is written.
    ASSERT_EQ(griv.messages.size(), 1u);
    EXPECT_EQ(griv.messages[0].rfind(Texte(34005), 0), 0u);
    EXPECT_FALSE(FichierExiste(courant + "nowhere/FGeomet.geo"));
}

namespace {

// The bytes the heap holds for the program now. The peak resident size would not tell: under
// AddressSanitizer freed blocks wait in a quarantine of up to 256 MB.
size_t TasOccupe() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A deck of `niveaux` levels, each file including the next `fois` times: the full expansion
// holds fois^niveaux copies of the last one.
void EcrireDeckEnEventail(const std::string& dossier, int niveaux, int fois) {
    // Each file holds one body, and the last level has no include. With 3 levels of 10 the
    // includes number 10 + 100 + 1000 = 1110 and the bodies 1111 with that of the first file.
    // Files of the same name are overwritten, so a smaller deck can be written over a larger one.
    for (int n = 0; n <= niveaux; ++n) {
        std::string texte = "*design,o=3/\n1 1 2.7 box 0 1 0 1 0 1/\n";
        if (n < niveaux)
            for (int i = 0; i < fois; ++i) texte += "&get n" + std::to_string(n + 1) + ".geo\n";
        std::ofstream(dossier + "/n" + std::to_string(n) + ".geo", std::ios::binary) << texte;
    }
}

}  // namespace

TEST_F(NoviceGeometrieTest, DeckWhoseIncludesFanOutIsRefusedAtTheBoundKeepingThePreviousFiles) {
    const std::string dossier = courant + "eventail";
    ASSERT_TRUE(CreerDossiers(dossier));
    EcrireDeckEnEventail(dossier, 8, 10);  // 10^8 copies of the last file in full
    // A section file from an earlier split. It must outlive the refusal unchanged, so the new
    // files may replace the old ones only once a split has succeeded.
    ASSERT_TRUE(Ecrire(dossier + "/FGeomet.geo", "previous split\n"));
    const size_t tasAvant = TasOccupe();
    size_t tasMax = tasAvant;
    CLectureNoviceGRIV griv;
    griv.document = document.get();
    griv.nomDeck = "n0.geo";
    griv.dossierDeck = dossier;
    int appels = 0;
    // The function returns true for as long as the work may go on, which is the case on each call
    // here. It serves to sample the heap while the expansion is running, when a reader that keeps
    // the whole text would show.
    griv.avancement = [&](double) {
        tasMax = std::max(tasMax, TasOccupe());
        return ++appels > 0;
    };
    EXPECT_FALSE(griv.Lire());
    // The expansion stopped at the bound: the includes counted, the bytes written small, and
    // the heap, sampled at every poll of Stop, never held 50 MB more than before.
    EXPECT_EQ(griv.inclusionsLues, CLectureNoviceGRIV::InclusionsMax);
    EXPECT_LT(griv.octetsEcrits, 50u << 20);
    EXPECT_LT(tasMax - tasAvant, 50u << 20);
    // The user can stop a long expansion only if it asks often enough, so at least one call per
    // include is required.
    EXPECT_GE(appels, CLectureNoviceGRIV::InclusionsMax);  // Stop polled at every include
    ASSERT_EQ(griv.messages.size(), 1u);
    EXPECT_NE(griv.messages[0].find("more than 10000 files"), std::string::npos)
        << griv.messages[0];
    EXPECT_NE(griv.messages[0].find(dossier + "/n"), std::string::npos) << griv.messages[0];
    EXPECT_EQ(Contenu(dossier + "/FGeomet.geo"), "previous split\n");
    EXPECT_FALSE(FichierExiste(dossier + "/ToutLeModele.dat"));
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 0);

    // Within the bound the same files expand whole.
    EcrireDeckEnEventail(dossier, 3, 10);
    // The same object is used again: the count of includes and the messages must start from zero
    // on each split, or this one would begin at the bound. The files n4 to n8 are still on disk,
    // but nothing includes them now.
    EXPECT_TRUE(griv.Decouper());
    EXPECT_EQ(griv.inclusionsLues, 1110);
    EXPECT_TRUE(griv.messages.empty());
    const std::string tout = Contenu(dossier + "/ToutLeModele.dat");
    size_t boites = 0;
    for (size_t p = tout.find("box"); p != std::string::npos; p = tout.find("box", p + 1)) ++boites;
    EXPECT_EQ(boites, 1111u);
}

TEST_F(NoviceGeometrieTest, DeckPastTheBytesBoundIsRefusedWithTheFileBeingRead) {
    const std::string dossier = courant + "octets";
    ASSERT_TRUE(CreerDossiers(dossier));
    ASSERT_TRUE(Ecrire(dossier + "/main.dat", "*design,o=3/\n&get big.geo\n*execute/\n"));
    std::string gros;
    for (int i = 0; i < 100; ++i)
        gros += "1 1 2.7 box 0 1 0 1 0 1/\n";  // 25 characters, 26 bytes on disk
    ASSERT_TRUE(Ecrire(dossier + "/big.geo", gros));
    ASSERT_TRUE(Ecrire(dossier + "/FExecut.dat", "previous\n"));
    // No document is set, as splitting works on files alone; only Lire needs one.
    CLectureNoviceGRIV griv;
    griv.nomDeck = "main.dat";
    griv.dossierDeck = dossier;
    // The included file would take 100 x 26 = 2600 bytes in one output alone, so the bound is
    // passed while it is being read. That is why the message must name big.geo and not the main
    // deck.
    griv.octetsMax = 2000;
    EXPECT_FALSE(griv.Decouper());
    EXPECT_LE(griv.octetsEcrits, 2000u);
    ASSERT_EQ(griv.messages.size(), 1u);
    EXPECT_NE(griv.messages[0].find("more than 2000 bytes"), std::string::npos) << griv.messages[0];
    EXPECT_NE(griv.messages[0].find(dossier + "/big.geo"), std::string::npos) << griv.messages[0];
    EXPECT_EQ(Contenu(dossier + "/FExecut.dat"), "previous\n");
    EXPECT_FALSE(FichierExiste(dossier + "/FGeomet.geo"));

    // Bytes on disk counted with their CR-LF: the whole deck is 2 x 100 x 26 bytes of lines
    // plus the markers, and passes a bound a little above that.
    griv.octetsMax = 6000;
    ASSERT_TRUE(griv.Decouper());
    std::uint64_t surDisque = 0;
    for (const char* f :
         {"/ToutLeModele.dat", "/FGeomet.geo", "/FMateri.mat", "/FDetect.det", "/FExecut.dat"})
        surDisque += Contenu(dossier + f).size();
    EXPECT_EQ(griv.octetsEcrits, surDisque);
}

TEST_F(NoviceGeometrieTest, IncludeOfADeviceIsRefusedAndTheSplitGoesOn) {
    // /dev/zero holds no line end and never ends: read, it would hang the split.
    const std::string dossier = courant + "device";
    ASSERT_TRUE(CreerDossiers(dossier));
    ASSERT_TRUE(
        Ecrire(dossier + "/main.dat", "*design,o=3/\n&get /dev/zero\n1 1 2.7 box 0 1 0 1 0 1/\n"));
    CLectureNoviceGRIV griv;
    griv.nomDeck = "main.dat";
    griv.dossierDeck = dossier;
    // A refused include does not stop the split: there is one message with the path as given, and
    // the body on the next line is still written.
    ASSERT_TRUE(griv.Decouper());
    ASSERT_EQ(griv.messages.size(), 1u);
    EXPECT_EQ(griv.messages[0], Texte(34005) + " /dev/zero");
    EXPECT_NE(Contenu(dossier + "/FGeomet.geo").find("box 0 1 0 1 0 1/"), std::string::npos);
    // The main deck is checked as well, not only the includes. Going up from the root stays at the
    // root, so more steps than the folder is deep do no harm and the path ends at the device.
    griv.nomDeck.clear();
    for (int i = 0; i < 40; ++i)  // up to the root, whatever the depth of the folder
        griv.nomDeck += "../";
    griv.nomDeck += "dev/zero";
    EXPECT_FALSE(griv.Decouper());
}

TEST_F(NoviceGeometrieTest, DeckIncludingItselfUnderAnotherNameIsALoopAtOnce) {
    // Whatever names the deck (a hard link, a symbolic link, another spelling of the path),
    // including it is refused with the name given, and nothing of it is expanded again.
    struct Cas {
        const char* nom;
        std::function<bool(const std::string&, const std::string&)> creer;  // (deck, other name)
    };
    // The two names of a hard link are equal and neither leads to the other, so comparing paths
    // could not find this loop. In the third case the folder sub has to exist, because the system
    // goes through it to follow "sub/..".
    const Cas cas[] = {
        {"twin.geo", [](const std::string& d,
                        const std::string& n) { return ::link(d.c_str(), n.c_str()) == 0; }},
        {"alias.geo", [](const std::string& d,
                         const std::string& n) { return ::symlink(d.c_str(), n.c_str()) == 0; }},
        {"sub/../main.dat", [](const std::string& d,
                               const std::string&) { return CreerDossiers(DossierDe(d) + "sub"); }},
    };
    for (const Cas& c : cas) {
        // The position in the table gives each case its own folder, so its deck and its links do
        // not meet those of another.
        const std::string dossier = courant + "alias-" + std::to_string(&c - cas);
        ASSERT_TRUE(CreerDossiers(dossier));
        const std::string deck = dossier + "/main.dat";
        ASSERT_TRUE(Ecrire(
            deck, std::string("*design,o=3/\n1 1 2.7 box 0 1 0 1 0 1/\n&get ") + c.nom + "\n"));
        ASSERT_TRUE(c.creer(deck, dossier + "/" + c.nom)) << c.nom;
        CLectureNoviceGRIV griv;
        griv.nomDeck = "main.dat";
        griv.dossierDeck = dossier;
        ASSERT_TRUE(griv.Decouper()) << c.nom;
        // The refused include is not counted, and no group is opened for it in the geometry.
        EXPECT_EQ(griv.inclusionsLues, 0) << c.nom;
        ASSERT_EQ(griv.messages.size(), 1u) << c.nom;
        EXPECT_NE(griv.messages[0].find(c.nom), std::string::npos) << griv.messages[0];
        EXPECT_EQ(Contenu(dossier + "/FGeomet.geo").find("wsp: Get"), std::string::npos) << c.nom;
    }
}

TEST_F(NoviceGeometrieTest, StopDuringTheSplitKeepsThePreviousFiles) {
    const std::string dossier = courant + "arret";
    ASSERT_TRUE(CreerDossiers(dossier));
    EcrireDeckEnEventail(dossier, 3, 10);
    ASSERT_TRUE(Ecrire(dossier + "/FGeomet.geo", "previous split\n"));
    CLectureNoviceGRIV griv;
    griv.document = document.get();
    griv.nomDeck = "n0.geo";
    griv.dossierDeck = dossier;
    int appels = 0;
    griv.avancement = [&appels](double) { return ++appels < 50; };  // Stop at the 50th poll
    EXPECT_FALSE(griv.Lire());
    // Exactly 50 calls: once the function has answered false it must not be asked again. As there
    // is one call per include, fewer than 50 files can have been read by then.
    EXPECT_EQ(appels, 50);
    EXPECT_LT(griv.inclusionsLues, 50);
    EXPECT_EQ(Contenu(dossier + "/FGeomet.geo"), "previous split\n");
    EXPECT_FALSE(FichierExiste(dossier + "/ToutLeModele.dat"));
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 0);
}

TEST_F(NoviceGeometrieTest, GeometryTakesTheMaterialNumbersOfItsMaterialsFile) {
    // The materials file names its materials without describing them, so the reference table must
    // be in place. The set-up of this fixture does not install it.
    InstallerTableMateriaux();
    // Numbers 1, 2 and 5: the body of material 5 must get the file's third material (Lead),
    // not list entry 5.
    const std::string mat = courant + "d.mat", geo = courant + "d.geo";
    ASSERT_TRUE(Ecrire(mat, "*materials /\nAluminium\t/\t1\nSilicon\t/\t2\nLead\t/\t5\n"));
    ASSERT_TRUE(
        Ecrire(geo, "c wsp: R\n*address,R/\n1 5 11.35 box 0 1 0 1 0 1/\n2 2 box 0 1 0 1 0 1/\n"));
    // The detector path is empty, which means that the deck has none; the reader accepts that.
    ASSERT_TRUE(LireDeckNovice(*document, mat, geo, ""));
    std::vector<CComposant*> f;
    Feuilles(document->m_pRacine, f);
    ASSERT_EQ(f.size(), 2u);
    const auto nom = [&](const CComposant* c) {
        // A body stores a number, which must be looked up to find the entry. The question mark
        // stands for a number that is not in the list and makes the comparison fail with a
        // readable value instead of reaching outside the list.
        const int i = Liste().RechercherNumero(c->materiau);
        return i >= 0 ? Liste().materiaux[static_cast<size_t>(i)].nom : std::string("?");
    };
    EXPECT_EQ(nom(f[0]), "Lead");
    EXPECT_EQ(nom(f[1]), "Silicon");
    // The second card gives no density, so the body must take that of its material, silicon.
    EXPECT_NEAR(
        f[1]->densite,
        Liste().materiaux[static_cast<size_t>(Liste().RechercherNumero(f[1]->materiau))].densite,
        1e-9);
}
