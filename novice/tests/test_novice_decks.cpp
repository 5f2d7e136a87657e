// Run decks, title and batch files of every computation type, written with a fixed clock, the
// angle folders of x-ray runs and the modified x-ray detector file.
#include "app/tests/EnvironnementTest.h"

#include <functional>
#include <limits>

#include "exchange/novice/FichiersNovice.h"
#include "novice/CCalculNovice.h"
#include "novice/FichierDetecteurXray.h"
#include "platform/Texte.h"

namespace {

// Compares the texts that CCalculNovice builds for a run with their expected lines, nearly
// character for character. A test fills the parameters c.p, calls a text method such as TexteDeck
// or TexteBatch, and splits the answer with Lignes, or with Cartes for the part after the header.
// The clock behind HorlogeNovice is shared state: it is replaced by this fixed one so that dates
// and hours in the texts are known, and put back afterwards. Refusals are read from the recorded
// messages or from returned message numbers.
std::tm Horloge() {
    std::tm t{};
    t.tm_year = 124;  // Tuesday 5 March 2024, 14:07:09
    // Months count from 0 and weekdays from Sunday as 0, so 2 means March here and Tuesday two
    // lines below. Filling a tm computes nothing, hence the weekday set by hand.
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_wday = 2;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    return t;
}

// Lines of a CR-LF text (each must end with CR-LF).
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> l;
    size_t debut = 0;
    // Empty lines are kept: "ab\r\n\r\n" gives "ab" with debut moving to 4, then "" with debut
    // moving to 6, the size of the text.
    for (size_t fin; (fin = texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        l.push_back(texte.substr(debut, fin - debut));
    // After a complete last line debut stands at the end. With "ab\r\ncd" it stops at 4 of 6,
    // which fails here, and "cd" is not among the lines returned.
    EXPECT_EQ(debut, texte.size()) << "text not ended by CR-LF";
    return l;
}

// The lines after "*execute" and its empty line.
std::vector<std::string> Cartes(const std::string& deck) {
    const std::vector<std::string> l = Lignes(deck);
    // The offset of 2 skips the card itself and the line after it, so at least one line must
    // follow "*execute".
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == "*execute")
            return std::vector<std::string>(l.begin() + static_cast<long>(i) + 2, l.end());
    // A non-fatal failure: the caller goes on with an empty list, so its own comparison fails too.
    ADD_FAILURE() << "no *execute";
    return {};
}

// Gives the deck tests a calculation with known names, ten detectors and a fixed clock. No program
// is started; the texts are built in memory, and the files written go under racine.
class DecksNovice : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        // HorlogeNovice hands out a reference to the clock in use, so the previous one is copied
        // before it is overwritten and restored in TearDown for the tests that follow.
        ancienne = HorlogeNovice();
        HorlogeNovice() = Horloge;
        c.p = ParametresCalculNovice();
        c.p.dossierTravail = racine + "runs";
        // One base name for model, geometry, materials and detectors makes the derived names
        // predictable: box.geo, box.mat, box.det, and sigmabox.run for the deck.
        c.p.modele = c.p.baseGeometrie = c.p.baseMateriaux = c.p.baseDetecteurs = "box";
        c.p.detecteurs.assign(10, "D");
        // Marks the detector choice as made, so that building a deck does not turn to the choice
        // window, which chooses nothing in a headless run.
        c.p.choixFait = true;
    }
    void TearDown() override {
        HorlogeNovice() = ancienne;
        EnvironnementShell::TearDown();
    }
    void Fixture(const std::string& nom, const std::string& texte) {
        ASSERT_TRUE(EcrireFichierAtomique(racine + nom, texte));
    }
    std::function<std::tm()> ancienne;
    CCalculNovice c;
};

TEST_F(DecksNovice, SigmaDeckOfTwoChosenDetectors) {
    // Decimal commas on purpose: the sigma deck must carry this line as "1.5E+02 3.2", with
    // points.
    Fixture("s1.dat", "1,5E+02 3,2\r\n");
    c.p.typeCalcul = NOVICE_SIGMA;
    c.p.selection = {3, 7};
    c.p.spectreUtilise = {{true, false, false}};
    c.p.fichierSpectre[0] = racine + "s1.dat";
    const std::string deck = c.TexteDeck(0);
    const std::vector<std::string> l = Lignes(deck);
    // Fatal, because the checks below index the lines directly, up to 12.
    ASSERT_GE(l.size(), 14u);
    EXPECT_EQ(l[0], "c " + std::string(66, '='));
    EXPECT_EQ(l[2], "c      File : " + racine + "runs/Sigma/sigmabox.run");
    EXPECT_EQ(l[3], "c      From : " + racine + "runs");
    EXPECT_EQ(l[5], "c      Date : Tuesday 05 March 2024");
    EXPECT_EQ(l[6], "c      Hour : 14:07:09");
    // The order of the header cards is part of the expected text: materials, units, geometry, then
    // detectors.
    EXPECT_EQ(l[9], "*get/,'box.mat '/ MATERIAL FILE");
    EXPECT_EQ(l[10], "*units/,centimeters    0.1/ MILLIMETERS");
    EXPECT_EQ(l[11], "*get/,'box.geo '/ GEOMETRY FILE");
    EXPECT_EQ(l[12], "*get/,'box.det '/ DETECTOR FILE");
    // The two chosen detectors become one list card, with numbers padded to three places. The
    // spectrum line comes last, before the empty line and "*stop".
    EXPECT_EQ(Cartes(deck),
              (std::vector<std::string>{"*arrays,a/,control 105 1/", "*sigma,M=1,Q/ ",
                                        ",   3,   7 / detector list", ".01 li50*100/    ",
                                        ",0 1I60*6.2832/ azimuthal ", ",-1 1I30*1/ polar ",
                                        ",0 0.675 1.35 2.7/  ", "1.5E+02 3.2", "", "*stop"}));
    // With the spectrum present and the choice made, building the deck reports nothing.
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(DecksNovice, DetectorListTexts) {
    struct Cas {
        int type, mode, nombre;
        std::vector<int32_t> selection;
        int n;
        std::string attendu;
    };
    std::string treize;
    // Twelve numbers fill a line, so the thirteenth moves to a second line, which starts with its
    // own comma.
    for (int i = 1; i <= 12; ++i) treize += Format(", %3d", i);
    treize += "\n,  13 / detector list\n";
    // An empty selection and one naming all ten detectors give the same "all detectors" card. In
    // mode 201 the argument names the single detector and is padded to two places, as in ",  4".
    // Type 111 gives a bare "0 /" although detector 3 is selected.
    const Cas cas[] = {
        {100, 200, 10, {3, 7}, 0, ",   3,   7 / detector list\n"},
        {100, 200, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, ", 0 / all detectors\n"},
        {100, 200, 10, {}, 0, ", 0 / all detectors\n"},
        {100, 200, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0, treize},
        {110, 201, 10, {}, 4, ",  4 / detector list\n"},
        {111, 200, 10, {3}, 0, "0 /"},
    };
    for (const Cas& k : cas) {
        c.p.typeCalcul = k.type;
        c.p.modeDetecteurs = k.mode;
        c.p.detecteurs.assign(static_cast<size_t>(k.nombre), "D");
        c.p.selection = k.selection;
        EXPECT_EQ(c.TexteDetecteurs(k.n), k.attendu) << k.type << " " << k.selection.size();
    }
    // No longer bounded: 2000 chosen of 3000 fit.
    c.p.typeCalcul = 100;
    c.p.modeDetecteurs = 200;
    c.p.detecteurs.assign(3000, "D");
    c.p.selection.clear();
    // The numbers alone take 999 times 5 characters plus 1001 times 6, that is 11001, which is
    // above the 10240 checked below.
    for (int i = 1; i <= 2000; ++i) c.p.selection.push_back(i);
    EXPECT_GT(c.TexteDetecteurs(0).size(), 10240u);
}

TEST_F(DecksNovice, DoseCurveDeckWithBothFluxes) {
    c.p.typeCalcul = NOVICE_COURBE_DOSE;
    c.p.fluxElectronUtilise = c.p.fluxProtonUtilise = true;
    c.p.fichierFluxElectron = "/data/el.trp";
    c.p.fichierFluxProton = "/data/pr.sol";
    const std::string deck = c.TexteDeck(0);
    const std::vector<std::string> l = Lignes(deck);
    // The proton file comes before the electron file, and the cards carry the file name without
    // its folder.
    EXPECT_EQ(l[9], "*get/,'pr.sol '/ PROTON FLUX FILE");
    EXPECT_EQ(l[10], "*get/,'el.trp '/ ELECTRON FLUX FILE");
    // A dose curve names no detector file and has no arrays card, unlike the sigma and adjoint
    // decks.
    EXPECT_EQ(deck.find("DETECTOR FILE"), std::string::npos);
    EXPECT_EQ(deck.find("*arrays"), std::string::npos);
    // One block for protons, then one for electrons, both closed by an empty line. The superscript
    // two is the single byte B2, not a UTF-8 sequence.
    EXPECT_EQ(Cartes(deck),
              (std::vector<std::string>{
                  "*adjoint,h=128,kz=+1,p=silicon/ protons ", "0 /", ".0005 li70*25/ g/cm\xB2", "",
                  "*adjoint,h=2000,kb=4,p=silicon/ electrons and bremsstrahlung ", "0 /",
                  ".0005 li70*25/ g/cm\xB2", "", "*stop"}));
}

TEST_F(DecksNovice, AdjointDecksByElectronPartAndNiel) {
    c.p.fluxElectronUtilise = true;
    c.p.fichierFluxElectron = "/data/el.trp";
    c.p.niel = true;
    c.p.fichierNiel = "/data/resp.dat";
    struct Cas {
        int type, partie;
        const char* carte;
        // Whether the deck must contain the line that includes the response file. All three cases
        // have the flag c.p.niel set, so the difference comes from the computation type.
        bool niel;
    } cas[] = {
        {110, 200, "*adjoint,h=2000/ electrons ", true},
        {110, 201, "*adjoint,h=2000,b=2/ bremsstrahlung ", true},
        {112, 202, "*adjoint,h=2000,b=4/ electrons and bremsstrahlung ", false},
    };
    for (const Cas& k : cas) {
        c.p.typeCalcul = k.type;
        c.p.partieElectron = k.partie;
        const std::string deck = c.TexteDeck(0);
        // The exact list holds no "&get" line, so where the response file is included, that line
        // stands before "*execute". This is why the search below covers the whole deck.
        EXPECT_EQ(Cartes(deck), (std::vector<std::string>{"*arrays,a/,control 105 1/", k.carte,
                                                          ", 0 / all detectors", "", "*stop"}));
        EXPECT_EQ(deck.find("&get resp.dat\r\n") != std::string::npos, k.niel) << k.type;
    }
}

TEST_F(DecksNovice, MissingSpectrumOrFluxIsReportedAndMarksTheRunNotReady) {
    c.p.typeCalcul = NOVICE_SIGMA;
    // No spectrum is marked as used. The deck text is still built; the failure shows in the
    // validity flag and in a single message.
    c.TexteDeck(0);
    EXPECT_FALSE(c.validite.spectresPrets);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34661));
    // Drops the spectrum message, so that the exact comparison below sees just those of the
    // adjoint deck.
    FileReponsesTest::Vider();
    c.p.typeCalcul = NOVICE_ADJOINT;
    c.TexteDeck(0);
    EXPECT_FALSE(c.validite.fluxPrets);
    // With neither flux in use two messages appear, and their order is checked as well.
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(34660), Texte(34662)}));
    // Without a recorded choice the headless window chooses nothing: 85816, not ready.
    FileReponsesTest::Vider();
    // The first deck left spectresPrets false. Without this reset the last check would pass
    // whatever the deck did.
    c.validite = ValiditeNovice();
    c.p.typeCalcul = NOVICE_SIGMA;
    c.p.spectreUtilise[1] = true;
    c.p.fichierSpectre[1] = racine + "absent.dat";
    // Sends the deck to the choice window, which 85816 answers for; the absent spectrum file is a
    // second reason for not being ready.
    c.p.choixFait = false;
    c.TexteDeck(0);
    EXPECT_EQ(FileReponsesTest::TextesMontres().front(), Texte(85816));
    EXPECT_FALSE(c.validite.spectresPrets);
}

TEST_F(DecksNovice, XrayAndPictureDecks) {
    Fixture("xs.dat", "1,5E+02 3,2\r\n");
    c.p.typeCalcul = NOVICE_XRAY;
    c.p.fichierSpectreXray = racine + "xs.dat";
    c.p.dossierAngles = "04505";
    c.p.fichierDetecteurXray = c.p.dossierTravail + "/xray/04505/detecte.det";
    c.p.selection = {2, 5};
    std::string deck = c.TexteDeck(0);
    // Here the spectrum is copied as it stands, commas included, right after the detector card,
    // whereas the sigma deck turns commas into points.
    EXPECT_NE(deck.find("*get/,'detecte.det '/ DETECTOR FILE\r\n\r\n1,5E+02 3,2\r\n"),
              std::string::npos);
    // One card for each chosen detector, instead of the single list card of the sigma deck.
    EXPECT_EQ(Cartes(deck),
              (std::vector<std::string>{"*XRAY,G=2,H=3/", "*XRAY,G=5,H=3/", "", "*stop"}));
    // The angle folder is part of the deck's path, and the file name is the type's prefix followed
    // by the model name.
    EXPECT_EQ(c.CheminDeck(), c.p.dossierTravail + "/xray/04505/xraybox.run");

    c.p.typeCalcul = NOVICE_IMAGE;
    struct Cas {
        int vue;
        const char* premiere;
    } cas[] = {
        {0, "*PIC,G=257,Q,C,Z=3,V,J=1,T,L='visual'/ "},
        {1, "*PIC,G=257,Q=4,C,Z=3,V,J=1,T,L='visual'/ "},
        {2, "*PIC,G=257,Z=3,V,J=1,T,L='visual'/ "},
    };
    // The view type changes the start of the card: "Q,C" for 0, "Q=4,C" for 1, and neither for 2.
    // The remaining cards stay the same.
    for (const Cas& k : cas) {
        c.p.typeVue = k.vue;
        EXPECT_EQ(Cartes(c.TexteDeck(0)),
                  (std::vector<std::string>{k.premiere, "0.,0.,0.,2500.,2300.,1500.,3000.,3000./ ",
                                            "0.,2001.,0.,2001.,0.,2001./  CUTTING BOX", ",/", "",
                                            "END"}));
    }
    c.p.typeVue = 0;
    c.p.axes = c.p.fondBlanc = c.p.titreAffiche = false;
    // Switching off axes, white background and title together removes Z=3, V, T and L from the
    // card and leaves J=1.
    EXPECT_EQ(Cartes(c.TexteDeck(0))[0], "*PIC,G=257,Q,C,J=1,/ ");
    // The title puts the year first, "2024 March 05", unlike the deck header with its weekday and
    // day first.
    EXPECT_EQ(c.TexteTitre(), "$ box $ \r\n$ Date : 2024 March 05 $\r\n$ END OF TITLES\r\n");
}

// Batch files with a Windows peer's settings, so that the text is the peer's own.
class BatchNovice : public DecksNovice {
protected:
    void SetUp() override {
        DecksNovice::SetUp();
        // Must follow the base SetUp, which sets a work folder under racine. The drive line "D:",
        // the folder for "cd" and the copy targets all come from this program path.
        c.p.SetExecutable("D:\\Novice\\Novice.exe");
        c.p.dossierTravail = "E:\\runs";
    }
};

TEST_F(BatchNovice, SigmaBatch) {
    c.p.typeCalcul = NOVICE_SIGMA;
    // The batch enters the program folder, sets the environment, copies the inputs, copies the
    // deck as novice.dat, runs the program and brings results back. A result that is not wanted
    // keeps its line behind "rem", as the sector file does here because fichierSecteurs is not
    // set.
    EXPECT_EQ(Lignes(c.TexteBatch(0)),
              (std::vector<std::string>{
                  "D:", "cd \"D:\\Novice\" ", "call \"D:\\Novice\\onet.bat\" ",
                  "copy \"E:\\runs\\box.mat\" \"D:\\Novice\" ",
                  "copy \"E:\\runs\\box.geo\" \"D:\\Novice\" ",
                  "copy \"E:\\runs\\box.det\" \"D:\\Novice\" ",
                  "copy \"E:\\runs\\Sigma\\sigmabox.run\" \"D:\\Novice\\novice.dat\" ",
                  "D:\\Novice\\Novice.exe i=novice.dat",
                  "rem copy \"D:\\Novice\\runerror.new\" \"E:\\runs\\Sigma\\runerror.new\" ",
                  "rem copy \"D:\\Novice\\output.new\" \"E:\\runs\\Sigma\\box_output.new\" ",
                  "copy \"D:\\Novice\\efkout.new\" \"E:\\runs\\Sigma\\box_efkout.new\" ",
                  "rem copy \"D:\\Novice\\sector.new\" \"E:\\runs\\Sigma\\box_sector.new\" ",
                  "cd \"E:\\runs\" ", "exit"}));
}

TEST_F(BatchNovice, BatchVariants) {
    c.p.typeCalcul = NOVICE_SIGMA;
    c.p.version = "2004";
    EXPECT_EQ(Lignes(c.TexteBatch(0))[7], "D:\\Novice\\Novice.exe ");
    c.p.version = "19";
    EXPECT_EQ(Lignes(c.TexteBatch(0))[7], "D:\\Novice\\Novice.exe i=novice.dat");

    c.p.modeDetecteurs = NOVICE_UN_PAR_DETECTEUR;
    c.p.fichierSecteurs = true;
    // In this mode the argument is the detector number and enters the result names, as in
    // "box-4_efkout.new". With fichierSecteurs set, the sector line also loses its "rem".
    std::vector<std::string> l = Lignes(c.TexteBatch(4));
    EXPECT_EQ(l[10], "copy \"D:\\Novice\\efkout.new\" \"E:\\runs\\Sigma\\box-4_efkout.new\" ");
    EXPECT_EQ(l[11], "copy \"D:\\Novice\\sector.new\" \"E:\\runs\\Sigma\\box-4_sector.new\" ");

    // Picture without the post-processing box: the .pic and .pcx lines come last before "cd".
    c.p.modeDetecteurs = NOVICE_TOUS_DETECTEURS;
    c.p.typeCalcul = NOVICE_IMAGE;
    c.p.fichierTitre = "E:\\runs\\Visual\\visual.dim";
    l = Lignes(c.TexteBatch(0));
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[6], "copy \"E:\\runs\\Visual\\visual.dim\" \"D:\\Novice\" ");
    EXPECT_EQ(l[l.size() - 4],
              "rem copy \"D:\\Novice\\visual.pic\" \"E:\\runs\\Visual\\visual.pic\" ");
    // Counting from the end avoids depending on the number of inputs: the last two lines are "cd"
    // and "exit", so size minus 3 is the line before them.
    EXPECT_EQ(l[l.size() - 3], "copy \"D:\\Novice\\visual.pcx\" \"E:\\runs\\Visual\\visual.pcx\" ");
    c.p.postTraitement = true;
    l = Lignes(c.TexteBatch(0));
    // Post-processing puts the viewer command after the copies, so the picture is already in the
    // results folder when the viewer opens it.
    EXPECT_EQ(l[l.size() - 3],
              "\"C:\\Program Files\\Fichiers communs\\Microsoft Shared\\PhotoEd\\photoed.exe\" "
              "\"E:\\runs\\Visual\\visual.pcx\"");

    // Adjoint current with the NIEL flag: no NIEL copy line; its own result lines.
    c.p.typeCalcul = NOVICE_COURANT_ADJOINT;
    c.p.niel = true;
    c.p.fluxProtonUtilise = true;
    c.p.fichierFluxProton = "E:\\flux\\pr.sol";
    const std::string courant = c.TexteBatch(0);
    EXPECT_EQ(courant.find("response.dat"), std::string::npos);
    l = Lignes(courant);
    EXPECT_EQ(l[6], "copy \"E:\\flux\\pr.sol\" \"D:\\Novice\" ");
    EXPECT_EQ(l[l.size() - 4],
              "copy \"D:\\Novice\\efkout.new\" \"E:\\runs\\Adjoint\\box_efkout.new\" ");
    EXPECT_EQ(l[l.size() - 5],
              "rem copy \"D:\\Novice\\output.new\" \"E:\\runs\\Adjoint\\boxoutput.new\" ");
    EXPECT_EQ(l[l.size() - 3],
              "copy \"D:\\Novice\\adjcurnt.new\" \"E:\\runs\\Adjoint\\adjcurnt.new\" ");
    c.p.typeCalcul = NOVICE_ADJOINT;
    // The same NIEL flag does produce the copy line for the plain adjoint type, which shows that
    // its absence above is due to the type.
    EXPECT_NE(c.TexteBatch(0).find("copy \"C:\\Novice\\utiles\\response.dat\" \"D:\\Novice\" \r\n"),
              std::string::npos);

    // X-ray summaries: one name per detector in one-run-per-detector mode.
    c.p.typeCalcul = NOVICE_XRAY;
    c.p.dossierAngles = "04505";
    c.p.fichierDetecteurXray = "E:\\runs\\xray\\04505\\detecte.det";
    // Without one run per detector the summary keeps its plain name; with it, detector 2 gives
    // "box-2_summary.new", so successive runs do not overwrite one another.
    EXPECT_NE(c.TexteBatch(0).find("\"E:\\runs\\xray\\04505\\summary.new\""), std::string::npos);
    c.p.modeDetecteurs = NOVICE_UN_PAR_DETECTEUR;
    EXPECT_NE(c.TexteBatch(2).find("\"E:\\runs\\xray\\04505\\box-2_summary.new\""),
              std::string::npos);
    EXPECT_EQ(c.CheminBatch(), "E:\\runs\\xray\\04505\\xraybox.bat");
}

TEST(DossierAnglesNovice, AzimuthAndPolarAngleTexts) {
    // The azimuth is written with three digits and the polar angle with two, a minus sign coming
    // on top: 45 and 5 give "04505", -5 and -30 give "-005-30". The limits 360 and 90 are accepted
    // in both signs. Beyond them the answer is a message number, 34658 for the azimuth or 34659
    // for the polar angle, and the text stays empty.
    struct Cas {
        int a, p;
        int refus;
        const char* texte;
    } cas[] = {
        {45, 5, 0, "04505"},     {-5, -30, 0, "-005-30"}, {360, 90, 0, "36090"},
        {361, 0, 34658, ""},     {0, 91, 34659, ""},      {400, 0, 34658, ""},
        {-100, 10, 0, "-10010"}, {9, -9, 0, "009-09"},    {-360, -90, 0, "-360-90"},
    };
    for (const Cas& c : cas) {
        std::string t;
        EXPECT_EQ(CCalculNovice::TexteDossierAngles(c.a, c.p, t), c.refus) << c.a << " " << c.p;
        EXPECT_EQ(t, c.texte) << c.a << " " << c.p;
    }
}

TEST(DetecteurXrayNovice, DetectorCardsRewritten) {
    // A plain test without the fixture, so it saves and replaces the shared clock itself.
    const std::function<std::tm()> ancienne = HorlogeNovice();
    HorlogeNovice() = Horloge;
    // The source already has a design card with its numbers and a tab after the detector name. The
    // rewritten text must drop the former and turn the tab into a blank.
    const std::string source =
        "c header\r\n\r\n*address,D/\r\n*detector,A=0/\r\n*design,o=3/\r\n3 4 5\r\n"
        "'DETECT : 001'\t12.5000 -3.0000 40.0000/\r\n";
    // attendu holds just the lines that differ between cases. The angular dependence becomes the
    // number after "A=". Type 1 adds " xyz 0" to the detector line and three extents of plus and
    // minus half a dimension, so 0.0002 gives -0.0001 0.0001. Dependence 2 also adds the azimuth
    // as "rd90" and the polar angle as "cd45".
    struct Cas {
        int type, dependance;
        double dimension;
        int azimut, polaire;
        std::vector<std::string> attendu;
    } cas[] = {
        {0, 1, 0.0002, 0, 0, {"*detector,A=1/", "'DETECT : 001' 12.5000 -3.0000 40.0000/"}},
        {1,
         2,
         0.0002,
         90,
         45,
         {"*detector,A=2/", "'DETECT : 001' 12.5000 -3.0000 40.0000 xyz 0/", "-0.0001 0.0001/,/",
          "-0.0001 0.0001/,/", "-0.0001 0.0001/,/", "rd90/,/", "cd45/,/"}},
        {1,
         0,
         2e-4,
         0,
         0,
         {"*detector,A=0/", "'DETECT : 001' 12.5000 -3.0000 40.0000 xyz 0/", "-0.0001 0.0001/,/",
          "-0.0001 0.0001/,/", "-0.0001 0.0001/,/"}},
    };
    for (const Cas& c : cas) {
        ParametresDetecteurXray x;
        x.typeDetecteur = c.type;
        x.dependanceAngulaire = c.dependance;
        x.dimensions = {{c.dimension, c.dimension, c.dimension}};
        x.azimut = c.azimut;
        x.anglePolaire = c.polaire;
        std::string texte;
        int ligne = 0;
        ASSERT_TRUE(TexteDetecteurXray(source, x, texte, ligne));
        // Common to all cases: a banner dated by the fixed clock, then the source lines that are
        // carried over unchanged up to the detector card.
        std::vector<std::string> attendu = {
            "c " + std::string(66, '='),
            "c FICHIER DETECTEUR MODIFIE\t\t\t 2024/03/05\t14:07:09",
            "c " + std::string(66, '='),
            "",
            "c header",
            "",
            "*address,D/"};
        attendu.insert(attendu.end(), c.attendu.begin(), c.attendu.end());
        EXPECT_EQ(Lignes(texte), attendu) << c.type << " " << c.dependance;
    }
    std::string texte;
    int ligne = 0;
    EXPECT_FALSE(TexteDetecteurXray("c a\r\n'DETECT : 002' 1.0 2.0/\r\n", ParametresDetecteurXray(),
                                    texte, ligne));
    // A detector line with two coordinates instead of three is refused, and ligne names it,
    // counting from 1.
    EXPECT_EQ(ligne, 2);
    HorlogeNovice() = ancienne;
}

TEST_F(DecksNovice, XrayFileRefusesShortLinesAndInfiniteDimensionsWithoutWriting) {
    Fixture("court.det", "'DETECT : 001' 1.0 2.0/\r\n");
    const std::string cible = racine + "detecte.det";
    EXPECT_FALSE(
        EcrireFichierDetecteurXray(racine + "court.det", cible, ParametresDetecteurXray()));
    // A refusal must leave no target file behind, not even a partial one.
    EXPECT_FALSE(FichierExiste(cible));
    Fixture("bon.det", "'DETECT : 001' 1.0 2.0 3.0/\r\n");
    ParametresDetecteurXray infini;
    // One infinite dimension is enough, the other two keep their defaults.
    infini.dimensions[1] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(EcrireFichierDetecteurXray(racine + "bon.det", cible, infini));
    EXPECT_FALSE(FichierExiste(cible));
    EXPECT_FALSE(
        EcrireFichierDetecteurXray(racine + "absent.det", cible, ParametresDetecteurXray()));
    // The short line, the infinite dimension and the absent source show one message apiece.
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 3u);
    // The same source with default parameters succeeds, so the refusal above came from the
    // dimension and not from the file.
    EXPECT_TRUE(EcrireFichierDetecteurXray(racine + "bon.det", cible, ParametresDetecteurXray()));
    EXPECT_TRUE(FichierExiste(cible));
}

TEST_F(DecksNovice, NamesAndNumbersThatCannotGoIntoCards) {
    c.p.typeCalcul = NOVICE_IMAGE;
    // The starting point must be accepted, otherwise a refusal below could come from something
    // other than the changed field.
    EXPECT_EQ(c.VerifierEntrees(), 0);
    // Names with a quote, a blank or a line break, and empty names, give 85507. Picture settings
    // that are not numbers give 85508, zero counts 85509, and a dimension that is not finite
    // 85511.
    struct Cas {
        std::function<void(ParametresCalculNovice&)> changer;
        int refus;
    } cas[] = {
        {[](ParametresCalculNovice& p) { p.baseMateriaux = "b'x"; }, 85507},
        {[](ParametresCalculNovice& p) { p.baseGeometrie = "a b"; }, 85507},
        {[](ParametresCalculNovice& p) { p.nomImage = "v\nx"; }, 85507},
        {[](ParametresCalculNovice& p) { p.nomImage = ""; }, 85507},
        {[](ParametresCalculNovice& p) { p.peripherique = "25x"; }, 85508},
        {[](ParametresCalculNovice& p) { p.camera[1] = "'/"; }, 85508},
        {[](ParametresCalculNovice& p) {
             // The baseline is a picture run, so this case switches the type together with the
             // field it spoils, as do those below.
             p.typeCalcul = NOVICE_SIGMA;
             p.pasAzimutaux = "0";
         },
         85509},
        {[](ParametresCalculNovice& p) {
             p.typeCalcul = NOVICE_ADJOINT;
             p.fluxProtonUtilise = true;
             p.fichierFluxProton = "/d/p.sol";
             p.historiquesProton = 0;
         },
         85509},
        {[](ParametresCalculNovice& p) {
             p.typeCalcul = NOVICE_ADJOINT;
             p.fluxElectronUtilise = true;
             p.fichierFluxElectron = "/d/a b.trp";
         },
         85507},
        {[](ParametresCalculNovice& p) {
             p.typeCalcul = NOVICE_XRAY;
             p.dimensionsXray[2] = "inf";
         },
         85511},
    };
    for (const Cas& k : cas) {
        CCalculNovice essai;
        // A fresh calculation takes a copy of the parameters, so one case's change does not carry
        // over to the next.
        essai.p = c.p;
        k.changer(essai.p);
        EXPECT_EQ(essai.VerifierEntrees(), k.refus);
    }
}

}  // namespace
