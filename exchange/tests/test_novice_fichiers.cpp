// NOVICE materials and detector files of a model: exact bytes with a fixed clock, round trips,
// the material cards the reader builds, its map of file indices, and damaged input.
#include "app/tests/EnvironnementTest.h"

#include <cmath>
#include <memory>

#include <sys/stat.h>

#include "app/COrvaneDoc.h"
#include "exchange/novice/DocumentNovice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "platform/Fichiers.h"

namespace {

// Checks the NOVICE materials and detector files byte by byte and by round trip, then the names of
// run files and the maps between material numbers and list indices. The fixture gives each test a
// document with the default materials, a model path in the test folder and a fixed clock, so the
// header of an exported file is known beforehand. Tests change the list or build a tree, export it
// or read a hand-written file, then look at the bytes, the document and the messages collected by
// FileReponsesTest. Loops that expect one message per case clear that collection first.
class NoviceFichiersTest : public EnvironnementShell {
protected:
    // The base set-up runs before the document is built, because the path below uses its folder.
    // The clock found in place is saved before it is replaced; in the other order TearDown would
    // restore the fixed one.
    void SetUp() override {
        EnvironnementShell::SetUp();
        InstallerTableMateriaux();
        document = std::make_unique<COrvaneDoc>(true);
        document->InitialiserMateriauxDefaut();
        document->SetPathName(courant + "modele.ray");
        horlogeAvant = HorlogeNovice();
        // The fields are used as given, so they must agree with one another: tm counts years from
        // 1900 and months from 0, which makes month 11 December, and weekday 2 is Tuesday. The
        // exact headers expect "Tuesday 15 December 2026" and "18:30:05".
        HorlogeNovice() = [] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 11;
            t.tm_mday = 15;
            t.tm_wday = 2;
            t.tm_hour = 18;
            t.tm_min = 30;
            t.tm_sec = 5;
            return t;
        };
    }

    // HorlogeNovice gives access to one clock shared by the whole program, so the saved one must
    // go back or later tests would run with this date. The document is destroyed before the base
    // class clears up.
    void TearDown() override {
        HorlogeNovice() = horlogeAvant;
        document.reset();
        EnvironnementShell::TearDown();
    }

    // The header as written for a file of the model, CR-LF ends.
    std::string EnTete(const std::string& fichier, const std::string& section) const {
        // Both rules of the header are 78 characters: "c " and 76 equal signs. The model path
        // comes from the document and the file name from the caller, so the expected text holds
        // wherever the test folder lies. The labels are the English ones; the French test looks
        // for its own.
        const std::string egal = "c " + std::string(76, '=') + "\r\n";
        return egal + "c\r\nc" + std::string(26, ' ') + section + "\r\nc \r\n" +
               "c      File             : " + fichier +
               "\r\nc      Made from : " + document->GetPathName() +
               "\r\nc \r\nc      Date : Tuesday 15 December 2026\r\nc      Time : 18:30:05\r\nc\r\n" +
               egal;
    }

    CListeMateriaux& Materiaux() { return *document->m_pMateriaux; }

    // A fourth material, not in any file.
    void AjouterPlomb() {
        // Starts from a copy of the aluminium entry so that the fields not set here hold usable
        // values. Number 9 is free beside the defaults 1 and 2. A failing ASSERT leaves only this
        // helper: the calling test goes on.
        CMateriau plomb = Materiaux().materiaux[1];
        plomb.nom = "Lead";
        plomb.densite = 11.35;
        plomb.listeZ = {82};
        plomb.numero = 9;
        ASSERT_TRUE(Materiaux().Ajouter(plomb));
    }

    // Reads a materials file of the given text through the document.
    LectureMateriauxNovice LireMateriaux(const std::string& texte, bool attendu = true) {
        // Checks with EXPECT because a function that returns a value cannot use ASSERT. Pass
        // attendu as false for a file the reader must refuse; the result is returned either way,
        // so a test can look at the index map and the refused lines.
        const std::string chemin = courant + "lu.mat";
        EXPECT_TRUE(Ecrire(chemin, texte));
        LectureMateriauxNovice r;
        EXPECT_EQ(LireMateriauxNovice(*document, chemin, r), attendu);
        return r;
    }

    // The pointer leads into the list itself. Fetch it again after a read or an addition, since
    // either can move or replace the entries. Names are compared exactly, case included, and null
    // means that no entry bears the name.
    const CMateriau* ParNom(const std::string& nom) {
        for (const CMateriau& m : Materiaux().materiaux)
            if (m.nom == nom) return &m;
        return nullptr;
    }

    // A note line of 80 characters.
    static std::string Longue() {
        // Eight blocks of nine letters and a digit. The digit tells where a cut fell: the first 70
        // characters end with "abcdefghi6".
        std::string s;
        for (int i = 0; i < 8; ++i) s += "abcdefghi" + std::to_string(i);
        return s;
    }

    // Root > region "R" translated by (10, 0, 0) > element "E" > detector "D1" at (1, 2, 3) with
    // two note lines; root > detector "D2" at (-1.5, 0, 0.25).
    void ConstruireDetecteurs() {
        // Each component gets its fields and children before it is handed to its parent, since the
        // insertion takes the owning pointer. The region goes in at index 0 and D2 at index 1, so
        // D1 comes first in tree order and in the exported file. With the region's shift D1 lies
        // at (11, 2, 3) in the world.
        CComposant* racine = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 10, 0, 0, 0, 0, 0, 0));
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        auto d1 = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D1");
        d1->x = 1;
        d1->y = 2;
        d1->z = 3;
        d1->commentaire = "first note\r\n" + Longue();
        element->InsererEnfant(0, d1);
        region->InsererEnfant(0, element);
        racine->InsererEnfant(0, region);
        auto d2 = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D2");
        d2->x = -1.5;
        d2->z = 0.25;
        racine->InsererEnfant(1, d2);
    }

    std::unique_ptr<COrvaneDoc> document;
    std::function<std::tm()> horlogeAvant;
};

// The default list has three entries, with the void at index 0. Only the other two get a card,
// made of the name, the symbol, a slash between tabs and the number that geometry cards refer to.
TEST_F(NoviceFichiersTest, MaterialsFileOfTheDefaultsHoldsTwoCardsAndNeverTheVoid) {
    const std::string chemin = courant + "modele.mat";
    ASSERT_TRUE(ExporterMateriauxNovice(*document, chemin));
    EXPECT_EQ(Contenu(chemin),
              EnTete(chemin, "MATERIALS") +
                  "\r\n*materials /\r\nAluminium Al\t/\t1\r\nSilicon Si\t/\t2\r\n");
    // An export that leaves nothing out shows no message, not even one of success.
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(NoviceFichiersTest, MaterialsUnknownToTheReferenceAreLeftOutAndReported) {
    // A copy of aluminium with a name and a density of its own. The export is still expected to
    // succeed: a material the reference table does not know is dropped from the file, and a single
    // message names it together with the table's file.
    CMateriau m = Materiaux().materiaux[1];
    m.nom = "Unobtainium";
    m.densite = 9.9;
    m.numero = 7;
    ASSERT_TRUE(Materiaux().Ajouter(m));
    const std::string chemin = courant + "modele.mat";
    ASSERT_TRUE(ExporterMateriauxNovice(*document, chemin));
    EXPECT_EQ(Contenu(chemin).find("Unobtainium"), std::string::npos);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(">>>Unobtainium<<<"), std::string::npos);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("MaterialTab.dat"), std::string::npos);
}

TEST_F(NoviceFichiersTest,
       GeometryRefusalNamesEachUnknownMaterialInUseWithTheClosestReferenceName) {
    // Material 1 spelt the American way, silicon by its symbol (as older model files name
    // them), a misspelt lead in use, and an unknown one no solid uses.
    Materiaux().materiaux[1].nom = "Aluminum";
    Materiaux().materiaux[2].nom = "Si";
    AjouterPlomb();
    Materiaux().materiaux.back().nom = "LEADD";
    // Copied from entry 1 and given number 11, which no box below refers to. Its name is as
    // unknown to the reference as the others, so its absence from the message shows that only
    // materials in use are checked.
    CMateriau inutile = Materiaux().materiaux[1];
    inutile.nom = "Unused";
    inutile.numero = 11;
    ASSERT_TRUE(Materiaux().Ajouter(inutile));
    auto nouvelElement = std::make_unique<CComposant>(CComposant::Element, 0, "e");
    CComposant* element = document->m_pRacine->InsererEnfant(0, nouvelElement);
    // The boxes use the materials in the order 1, 9, 2, whereas the message expected below gives
    // 1, 2, 9. The names therefore do not follow the order in which solids use them.
    for (int numero : {1, 9, 2}) {
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "b");
        boite->dim1 = boite->dim2 = boite->dim3 = 1;
        boite->materiau = numero;
        boite->densite = 2.7;
        element->InsererEnfant(element->NbEnfants(), boite);
    }
    // The flag changes only the opening sentence, text 34801 or 34840; the names and the proposals
    // stay the same. The collected messages are cleared on each pass, or the second would count
    // two.
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        FileReponsesTest::Vider();
        EXPECT_FALSE(VerifierModeleNovice(*document, visible));
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        const std::string texte = FileReponsesTest::TextesMontres()[0];
        EXPECT_EQ(texte, Texte(visible ? 34801 : 34840) +
                             "\n\tAluminum (the closest reference material: Aluminium)" +
                             "\n\tSi (the closest reference material: Silicon)" +
                             "\n\tLEADD (the closest reference material: Lead)");
    }
    // Named as the reference names them, the model passes.
    Materiaux().materiaux[1].nom = "Aluminium";
    Materiaux().materiaux[2].nom = "Silicon";
    // The list is now Void, Aluminium, Silicon, LEADD, Unused, so size minus 2 is index 3, the
    // misspelt lead. The lower-case "lead" must pass, which shows that case does not matter.
    // Unused is still unknown and still does not hinder the model.
    Materiaux().materiaux[Materiaux().materiaux.size() - 2].nom = "lead";
    FileReponsesTest::Vider();
    EXPECT_TRUE(VerifierModeleNovice(*document, false));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(NoviceFichiersTest, DetectorFileHasHeaderNotesCardsAndWorldPositions) {
    ConstruireDetecteurs();
    const std::string chemin = courant + "modele.det";
    ASSERT_TRUE(ExporterDetecteursNovice(*document, chemin));
    // Three rules show in these bytes. Positions are in the world, so D1 has x = 10 + 1 = 11. A
    // note line is cut after 70 characters, and D2, which has no note, gets none. The address and
    // detector cards are repeated before each position, and the numbers 001 and 002 follow tree
    // order.
    const std::string attendu =
        EnTete(chemin, "DETECTORS") + "\r\nc wsp: D1\r\nc first note\r\nc " +
        Longue().substr(0, 70) +
        "\r\n\r\n*address,D/\r\n*detector,A=0/\r\n'DETECT : 001'\t11.0000 2.0000 3.0000/\r\n"
        "\r\nc wsp: D2\r\n\r\n*address,D/\r\n*detector,A=0/\r\n'DETECT : 002'\t-1.5000 0.0000 0.2500/\r\n";
    EXPECT_EQ(Contenu(chemin), attendu);
}

TEST_F(NoviceFichiersTest, DetectorExportOfAModelWithoutDetectorWritesNothing) {
    const std::string chemin = courant + "vide.det";
    // Without a detector the export returns false before any file appears, so no header-only file
    // is left on disk. The user is told by one message.
    EXPECT_FALSE(ExporterDetecteursNovice(*document, chemin));
    EXPECT_FALSE(FichierExiste(chemin));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34173));
}

TEST_F(NoviceFichiersTest, DetectorFileReadBackGivesTheDetectorsInFileOrderFirstUnderTheRoot) {
    ConstruireDetecteurs();
    const std::string chemin = courant + "modele.det";
    ASSERT_TRUE(ExporterDetecteursNovice(*document, chemin));

    COrvaneDoc lu(true);
    CComposant* racine = lu.m_pRacine;
    // The root's own placement: read positions are brought into its frame.
    racine->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 0, 0, 100, 0, 0, 0, 0));
    // A box already under the root shows where the detectors go: the group that holds them must
    // take index 0 and push the box to index 1.
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "B");
    racine->InsererEnfant(0, boite);
    ASSERT_TRUE(LireDetecteursNovice(lu, chemin));
    ASSERT_EQ(racine->NbEnfants(), 2);
    CComposant* groupe = racine->GetEnfant(0);
    EXPECT_EQ(groupe->type, CComposant::Structure);
    EXPECT_EQ(groupe->nom, Texte(32806));
    ASSERT_EQ(groupe->NbEnfants(), 2);
    // These are world positions. The root being read into is shifted by 100 along z, so a detector
    // must be stored 100 lower to stay in place: D1 has z = 3 - 100 = -97. The file carries four
    // decimals, hence the tolerance of 1e-4.
    struct Cas {
        const char* nom;
        double x, y, z;
    } cas[] = {{"D1", 11, 2, 3}, {"D2", -1.5, 0, 0.25}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cas[i].nom);
        CComposant* d = groupe->GetEnfant(i);
        EXPECT_TRUE(d->EstDetecteur());
        EXPECT_EQ(d->nom, cas[i].nom);
        EXPECT_NEAR(d->x, cas[i].x, 1e-4);
        EXPECT_NEAR(d->y, cas[i].y, 1e-4);
        EXPECT_NEAR(d->z, cas[i].z - 100, 1e-4);
        EXPECT_EQ(d->modeAffichage, CComposant::AffichageContours);
    }
    // The part of the note beyond 70 characters was lost on writing, so the shorter line is what
    // comes back. Lines are joined again with CR-LF, as in the model.
    EXPECT_EQ(groupe->GetEnfant(0)->commentaire, "first note\r\n" + Longue().substr(0, 70));
    EXPECT_NE(groupe->commentaire.find("File"), std::string::npos);  // the header's comments
}

TEST_F(NoviceFichiersTest, DetectorFileCasesOfTheReader) {
    // Each row gives a file, the number of detectors expected and the name of the first. A quoted
    // label names the detector unless it has the "DETECT : n" form; then the name comes from the
    // last "c wsp:" comment, or is "Detector" if there was none. A card with a non-finite value or
    // fewer than three numbers makes no detector, and the name A of a skipped card does not pass
    // to the next one.
    struct Cas {
        const char* nom;
        std::string texte;
        int detecteurs;
        const char* premier;
    } cas[] = {
        {"no card", "c wsp: A\r\n*address,D/\r\nc a note\r\n", 0, ""},
        {"labelled card", "'Top sensor' 1 2 3 / its note\r\n", 1, "Top sensor"},
        {"unnamed card", "'DETECT : 004' 1 2 3/\r\n", 1, "Detector"},
        {"LF ends", "c wsp: A\n'DETECT : 001' 1 2 3/\n", 1, "A"},
        {"non-finite skipped",
         "c wsp: A\r\n'DETECT : 001' nan 2 3/\r\nc wsp: B\r\n'DETECT : 002' 1 2 3/\r\n", 1, "B"},
        {"two numbers only", "'X' 1 2 / note\r\n", 0, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new document for each case, so that the child count and the modified flag start clean.
        COrvaneDoc lu(true);
        const std::string chemin = courant + "cas.det";
        ASSERT_TRUE(Ecrire(chemin, c.texte));
        ASSERT_TRUE(LireDetecteursNovice(lu, chemin));
        // Finding no card is not an error for the reader, which returns true here. It must then
        // leave no empty group behind and must not mark the document as modified.
        if (c.detecteurs == 0) {
            EXPECT_EQ(lu.m_pRacine->NbEnfants(), 0);
            EXPECT_FALSE(lu.IsModified());
            continue;
        }
        ASSERT_EQ(lu.m_pRacine->NbEnfants(), 1);
        CComposant* groupe = lu.m_pRacine->GetEnfant(0);
        ASSERT_EQ(groupe->NbEnfants(), c.detecteurs);
        EXPECT_EQ(groupe->GetEnfant(0)->nom, c.premier);
    }
}

TEST_F(NoviceFichiersTest, MaterialsFileReadBackKeepsOneAndTwoAndAppendsTheOthersInFileOrder) {
    const std::string chemin = courant + "modele.mat";
    ASSERT_TRUE(ExporterMateriauxNovice(*document, chemin));
    // A changed list returns to the defaults before the file's materials are taken.
    AjouterPlomb();
    // The lead was added after the export, so it is in the list but not in the file. The two lines
    // appended here carry a name only, so the iron density of about 7.874 checked below must come
    // from the reference table.
    ASSERT_TRUE(Ecrire(chemin, Contenu(chemin) + "Iron\t/\t3\r\nCopper\t/\t4\r\n"));
    LectureMateriauxNovice r;
    ASSERT_TRUE(LireMateriauxNovice(*document, chemin, r));
    // Three defaults and the two appended materials. The lead is gone, because a successful read
    // starts again from the default list.
    ASSERT_EQ(Materiaux().GetTaille(), 5);
    const char* noms[] = {"Void", "Aluminium", "Silicon", "Iron", "Copper"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Materiaux().materiaux[static_cast<size_t>(i)].nom, noms[i]) << i;
    EXPECT_EQ(Materiaux().materiaux[1].numero, 1);
    EXPECT_EQ(Materiaux().materiaux[2].numero, 2);
    EXPECT_NEAR(Materiaux().materiaux[3].densite, 7.874, 0.01);
    // Keys are the numbers written in the file and values are list indices. They coincide here
    // because the file counts without a gap; the map exists for files that do not.
    EXPECT_EQ(r.correspondance, (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_TRUE(r.inconnus.empty());
}

TEST_F(NoviceFichiersTest, MaterialCardsAreBuiltFromNamesOrDescriptions) {
    // Two kinds of card. "Foo / 7" has only a name, so it depends on the reference table. The
    // second describes itself: a density of 0.94, then groups of three giving atomic number,
    // atomic mass and mass fraction, 6 12.011 0.857 for carbon and 1 1.008 0.143 for hydrogen.
    LectureMateriauxNovice r = LireMateriaux(
        "*materials /\r\nFoo / 7\r\nPolyethylene 0.94 6 12.011 0.857 1 1.008 0.143 / 3\r\n");
    // A name the table does not know still gives a material, so that geometry using its number has
    // something to refer to. It is marked by the suffix and filled with density 1 and the single
    // element 13, while the result and the message keep the name as the file spells it.
    const CMateriau* foo = ParNom("Foo_Unknown");
    ASSERT_NE(foo, nullptr);
    EXPECT_DOUBLE_EQ(foo->densite, 1.0);
    EXPECT_EQ(foo->listeZ, std::vector<int>{13});
    EXPECT_EQ(foo->fractionsMassiques, std::vector<double>{1.0});
    EXPECT_EQ(r.inconnus, std::vector<std::string>{"Foo"});
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("\tFoo\n"), std::string::npos);

    const CMateriau* pe = ParNom("Polyethylene");
    ASSERT_NE(pe, nullptr);
    EXPECT_DOUBLE_EQ(pe->densite, 0.94);
    EXPECT_EQ(pe->listeZ, (std::vector<int>{6, 1}));
    EXPECT_EQ(pe->fractionsMassiques, (std::vector<double>{0.857, 0.143}));
    EXPECT_EQ(Materiaux().GetTaille(), 5);
}

TEST_F(NoviceFichiersTest, MaterialIndexMapFollowsTheFileNotTheList) {
    // Index 5 after 1 and 2 (a gap), then a material equal to one listed: the geometry must
    // reach the list index each file index names.
    LectureMateriauxNovice r =
        LireMateriaux("Aluminium / 1\r\nSilicon / 2\r\nIron / 5\r\nAluminium / 8\r\n");
    // Void, Aluminium, Silicon and Iron: the second aluminium card adds no entry. File number 5
    // leads to index 3, where iron was appended, and file number 8 leads back to index 1. Using
    // the file numbers directly as indices would reach past the end of the list.
    ASSERT_EQ(Materiaux().GetTaille(), 4);
    EXPECT_EQ(Materiaux().materiaux[3].nom, "Iron");
    EXPECT_EQ(r.correspondance.at(5), 3);
    EXPECT_EQ(r.correspondance.at(8), 1);
}

TEST_F(NoviceFichiersTest, BadMaterialLinesAreRefusedAndNamed) {
    // Each row holds a faulty line and the piece of it that the refusal must name. The refusal
    // kept in the result names that piece, while the message shown to the user quotes the whole
    // line.
    struct Cas {
        const char* nom;
        const char* ligne;
        const char* nomme;
    } cas[] = {
        {"atomic number 0", "Odd 1.0 0 1 1.0 / 3", "0"},
        {"atomic number 112", "Odd 1.0 112 1 1.0 / 3", "112"},
        {"negative fraction", "Odd 1.0 6 12 -0.5 / 3", "-0.5"},
        {"unreadable number", "Odd 1.0 6 1.2.3 0.5 / 3", "1.2.3"},
        {"index not a number", "Aluminium / x3", "x3"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FileReponsesTest::Vider();
        // Iron from the previous case must not stay in the list, since the count of four below
        // means three defaults and one iron.
        document->InitialiserMateriauxDefaut();
        LectureMateriauxNovice r = LireMateriaux(std::string(c.ligne) + "\r\nIron / 4\r\n");
        EXPECT_EQ(Materiaux().GetTaille(), 4);  // the good line after it is read
        EXPECT_EQ(ParNom("Odd"), nullptr);
        ASSERT_EQ(r.refuses.size(), 1u);
        EXPECT_NE(r.refuses[0].find(c.nomme), std::string::npos);
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(c.ligne), std::string::npos);
    }
}

TEST_F(NoviceFichiersTest, DamagedFilesChangeNothing) {
    AjouterPlomb();
    // The zero byte is added as a one-character string because it would end a literal. It stands
    // in the second line, after a valid iron card, yet nothing of the file may be taken. Four
    // entries with the lead still there show that the list is not even reset to the defaults.
    LireMateriaux("Iron / 3\r\nbin" + std::string(1, '\0') + "ary / 4\r\n", false);
    EXPECT_EQ(Materiaux().GetTaille(), 4);
    EXPECT_NE(ParNom("Lead"), nullptr);
    LectureMateriauxNovice r;
    EXPECT_FALSE(LireMateriauxNovice(*document, courant + "absent.mat", r));
    EXPECT_NE(ParNom("Lead"), nullptr);

    // The same rule for detectors: a valid card ahead of the zero bytes creates nothing.
    ASSERT_TRUE(
        Ecrire(courant + "binaire.det", "'DETECT : 001' 1 2 3/\r\n" + std::string(3, '\0')));
    EXPECT_FALSE(LireDetecteursNovice(*document, courant + "binaire.det"));
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 0);
}

// A folder, a pipe, an empty file or a text that holds no card of its kind, given as one file of a deck: the
// import is refused with a message naming it, reads no pipe, and the materials stay as they
// were (the deck is read into a scratch model, as the import command does).
TEST_F(NoviceFichiersTest, FilesThatAreNotDeckFilesAreRefusedByName) {
    const std::string mat = courant + "bon.mat", geo = courant + "bon.geo",
                      det = courant + "bon.det";
    ASSERT_TRUE(Ecrire(mat, "Iron / 3\r\n"));
    ASSERT_TRUE(Ecrire(geo, "1 3 7.87 box 0 1 0 1 0 1/\n"));
    ASSERT_TRUE(Ecrire(det, "'DETECT : 001' 1 2 3/\r\n"));
    const std::string dossier = courant + "dossier.mat";
    ASSERT_TRUE(CreerDossiers(dossier));
    const std::string tube = courant + "tube.geo";
    // Opening a pipe for reading waits until something opens it for writing, and nothing does
    // here. A reader that opened it without first looking at the kind of file would hang the test.
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    const std::string texte = courant + "notes.mat";
    ASSERT_TRUE(Ecrire(texte, "c These are notes\r\nc about a model, not a deck.\r\n\r\n"));
    const std::string vide = courant + "vide.mat";
    ASSERT_TRUE(Ecrire(vide, ""));
    // This deck has a design card but no body. A geometry file must hold at least one body to be
    // accepted.
    const std::string sansCorps = courant + "notes.geo";
    ASSERT_TRUE(Ecrire(sansCorps, "c a comment only\n*design,o=3/\n"));
    {
        // The control case: the three good files are accepted together, so each refusal below is
        // due to the one file that was swapped in.
        COrvaneDoc essai(true);
        essai.InitialiserMateriauxDefaut();
        ASSERT_TRUE(LireDeckNovice(essai, mat, geo, det, nullptr));  // the good deck reads
    }
    // The last field is the path that must appear in the message. Each row replaces one of the
    // three good files, and the test folder itself serves as the directory given for the geometry
    // or the detectors.
    const struct {
        std::string materiaux, geometrie, detecteurs, refuse;
    } cas[] = {
        {dossier, geo, det, dossier}, {texte, geo, det, texte}, {vide, geo, det, vide},
        {mat, courant, det, courant}, {mat, tube, det, tube},   {mat, sansCorps, det, sansCorps},
        {mat, geo, courant, courant},
    };
    for (const auto& c : cas) {
        FileReponsesTest::Vider();
        COrvaneDoc essai(true);
        essai.InitialiserMateriauxDefaut();
        EXPECT_FALSE(LireDeckNovice(essai, c.materiaux, c.geometrie, c.detecteurs, nullptr))
            << c.refuse;
        const auto textes = FileReponsesTest::TextesMontres();
        ASSERT_FALSE(textes.empty()) << c.refuse;
        // The last message is the one that must name the file, so the reader may show others
        // before it.
        EXPECT_NE(textes.back().find(c.refuse), std::string::npos) << textes.back();
    }
    // Read alone, a materials file that is not one leaves the model's list as it was.
    AjouterPlomb();
    // Read on its own, the file is reported through the result's erreur field, which must hold the
    // path. The list still has four entries including the lead, so the refusal comes before the
    // reset to the defaults.
    for (const std::string& chemin : {dossier, texte, vide}) {
        LectureMateriauxNovice r;
        EXPECT_FALSE(LireMateriauxNovice(*document, chemin, r)) << chemin;
        EXPECT_NE(r.erreur.find(chemin), std::string::npos) << r.erreur;
        EXPECT_EQ(Materiaux().GetTaille(), 4);
        EXPECT_NE(ParNom("Lead"), nullptr);
    }
    // A file of void and refused lines only is still a materials file.
    LireMateriaux("Iron 7.87 26 / x\r\n");
}

TEST_F(NoviceFichiersTest, LongLinesKeepTheirFirst1023Bytes) {
    // The rest of a long line is not read as a line of its own.
    const std::string longue = "Copper / 3" + std::string(1100, ' ') + "Iron / 4";
    LireMateriaux(longue + "\r\nLead / 5\r\n");
    EXPECT_NE(ParNom("Lead"), nullptr);
    EXPECT_EQ(ParNom("Iron"), nullptr);
    EXPECT_NE(ParNom("Copper"), nullptr);
    EXPECT_EQ(Materiaux().GetTaille(), 5);
}

TEST_F(NoviceFichiersTest, FrenchHeaderLabels) {
    // The labels of the header follow the interface language, but the names of the day and the
    // month stay in English, as the last check shows. The accented letter is one byte in the file,
    // E0, and not the two bytes it has in UTF-8.
    LangueInterface = LANGUE_FRANCAIS;
    const std::string chemin = courant + "fr.mat";
    ASSERT_TRUE(ExporterMateriauxNovice(*document, chemin));
    const std::string c = Contenu(chemin);
    EXPECT_NE(c.find("c      Fichier             : " + chemin + "\r\n"), std::string::npos);
    EXPECT_NE(c.find("c      Produit \xE0 partir de : "), std::string::npos);  // Latin-1 on disk
    EXPECT_NE(c.find("c      Heure : 18:30:05\r\n"), std::string::npos);
    EXPECT_NE(c.find("c      Date : Tuesday 15 December 2026\r\n"), std::string::npos);
}

}  // namespace

namespace {

TEST(NomsFichiersNovice, RunFilesAreNamedBesideTheModelWithinTwelveCharacters) {
    // With its extension a name may have twelve characters, so the title has at most eight:
    // ABCDEFGH with ".geo" makes 12 and passes, ABCDEFGHI makes 13 and is refused. The extension
    // ".ray" is removed in either case, a dot in a folder name does not count, and a title left
    // empty has a refusal number of its own.
    struct Cas {
        const char* modele;
        int refus;
        const char* geometrie;
        const char* titre;
    } cas[] = {
        {"/data/ABCDEFGH.ray", 0, "/data/ABCDEFGH.geo", "ABCDEFGH"},
        {"/data/ABCDEFGHI.ray", 34849, "", ""},
        {"", 34848, "", ""},  // just imported: no path
        {"/data/.ray", 34654, "", ""},
        {"/data/sat.RAY", 0, "/data/sat.geo", "sat"},
        {"/data/sat.v2", 0, "/data/sat.v2.geo", "sat.v2"},  // only ".ray" is cut
        {"/data.x/a.ray", 0, "/data.x/a.geo", "a"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.modele);
        // A fresh structure for each case, so the empty names expected after a refusal show that
        // nothing was filled in.
        FichiersNoviceModele f;
        EXPECT_EQ(NommerFichiersNovice(c.modele, f), c.refus);
        EXPECT_EQ(f.geometrie, c.geometrie);
        EXPECT_EQ(f.titre, c.titre);
        if (c.refus == 0) {
            // The three files differ only in their last three letters. The folder keeps its final
            // slash, hence the + 1.
            EXPECT_EQ(f.materiaux, f.geometrie.substr(0, f.geometrie.size() - 3) + "mat");
            EXPECT_EQ(f.detecteurs, f.geometrie.substr(0, f.geometrie.size() - 3) + "det");
            EXPECT_EQ(f.dossier, f.geometrie.substr(0, f.geometrie.rfind('/') + 1));
        }
    }
    EXPECT_EQ(NomFichierNovice("/m/model.ray", "mat"), "/m/model.mat");
    EXPECT_EQ(NomFichierNovice("", "mat"), "");
    // The export's proposal: a title NOVICE takes, made from the model's.
    const std::pair<std::string, std::string> courts[] = {
        {"box", "box"},
        {"ExampleShieldedDetector", "ExampleS"},
        {"D\xC3\xA9tecteur blind\xC3\xA9", "Detecteu"},
        {"my box", "my_box"},
        {"a.b+c", "abc"},
        {"\xCE\xA9\xE4\xB8\xAD", "model"},
        {"", "model"},
        {"\xC3\x86r\xC3\xB8_\xC3\x9F-9", "Aro_s-9"}};
    for (const auto& [titre, court] : courts) EXPECT_EQ(TitreCourtNovice(titre), court) << titre;
    // Only the title is shortened; the folder stays as it is, dots included. An unsaved model has
    // no path and gets no proposal.
    EXPECT_EQ(NomFichierNoviceCourt("/m/ExampleShieldedDetector.ray", "geo"), "/m/ExampleS.geo");
    EXPECT_EQ(NomFichierNoviceCourt("/m.d/box.RAY", "det"), "/m.d/box.det");
    EXPECT_EQ(NomFichierNoviceCourt("", "mat"), "");
}

}  // namespace

namespace {

TEST_F(NoviceFichiersTest, GeometryMaterialMapGivesEachNumberItsListIndex) {
    // In the expected table the position is the material number and the value its list index. For
    // numbers 0, 1, 2 and 7 it has eight places, position 7 gives index 3 and the unused numbers
    // give 0. Three materials numbered up to 2 still get four places, so the table is longer than
    // the list. The flag governs negative numbers alone: unchecked, -4 at index 2 takes position
    // 2. A number that is too large is refused with or without the check.
    struct Cas {
        const char* nom;
        std::vector<int> numeros;
        bool verifier;
        int refus;
        std::vector<int32_t> attendu;
    } cas[] = {
        {"numbers with a gap", {0, 1, 2, 7}, true, 0, {0, 1, 2, 0, 0, 0, 0, 3}},
        {"numbers out of order", {0, 2, 1}, true, 0, {0, 2, 1, 0}},
        {"negative refused", {0, 1, -4}, true, 34844, {}},
        {"negative at its own index", {0, 1, -4}, false, 0, {0, 1, 2, 0}},
        {"too large", {0, 1, 1000001}, true, 34845, {}},
        {"too large even unchecked", {0, 2000000000}, false, 34845, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CListeMateriaux liste;
        for (int numero : c.numeros) {
            CMateriau m;
            m.numero = numero;
            liste.materiaux.push_back(m);
        }
        std::vector<int32_t> carte;
        EXPECT_EQ(CorrespondanceMateriauxNovice(liste, c.verifier, carte), c.refus);
        // After a refusal the table must be empty, so no half-filled map can be used.
        EXPECT_EQ(carte, c.attendu);
    }
}

TEST_F(NoviceFichiersTest, ImportedMaterialsTakeTheNearestReferenceNameOnceAgreed) {
    CTableMateriaux reference(document.get());
    ASSERT_TRUE(reference.Charger());
    // The names imported for unnamed materials begin with this text, followed by a number. The
    // prefix is how CompleterMateriauxImportes tells them from names given by the user, such as
    // "Mine", which stays as it is under both answers.
    const std::string p = Texte(34854);
    for (int oui : {IDYES, IDNO}) {
        SCOPED_TRACE(oui);
        FileReponsesTest::Vider();
        CListeMateriaux liste;
        // Three unnamed materials: 2.70 and 7.87 lie close to aluminium and iron, while 50.0 has
        // no neighbour. The iron entry has a density of -1, meaning none, and must receive that of
        // the table whatever the answer, since its name is already known.
        const std::pair<std::string, double> entree[] = {
            {p + "1", 2.70}, {p + "2", 7.87}, {p + "3", 50.0}, {"Iron", -1.0}, {"Mine", 1.5}};
        for (const auto& [nom, densite] : entree) {
            CMateriau m;
            m.nom = nom;
            m.densite = densite;
            liste.materiaux.push_back(m);
        }
        // The answer is queued before the call because the question is put during it. One question
        // covers both proposals; a second one would show as a second message.
        FileReponsesTest::Ajouter(oui);
        CompleterMateriauxImportes(liste, reference);
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);  // asked once
        EXPECT_EQ(liste.materiaux[0].nom, oui == IDYES ? "Aluminium" : p + "1");
        EXPECT_EQ(liste.materiaux[1].nom, oui == IDYES ? "Iron" : p + "2");
        EXPECT_EQ(liste.materiaux[2].nom, p + "3");  // nothing within 0.021 g/cm3
        EXPECT_NEAR(liste.materiaux[3].densite, 7.874, 0.01);
        EXPECT_EQ(liste.materiaux[4].nom, "Mine");
    }
}

}  // namespace
