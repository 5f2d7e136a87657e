// The launch with the stand-in NOVICE: the inputs the deck names reach the NOVICE folder, the
// results come back under the batch file's names, one run per detector, and every failure
// (missing program, failed run, missing results, Stop) is reported without post-processing.
#include "app/tests/EnvironnementTest.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>

#include "novice/CCalculNovice.h"
#include "novice/PostTraitementNovice.h"

namespace {

// The window side, recorded.
struct FenetreEssai : VFenetreNovice {
    // Counts the calls that switch the busy state on, not those that switch it off, so it gives
    // the number of launches that got as far as starting.
    int occupe = 0;
    // Detector numbers in the order announced; the tests expect a final 0 once the sequence is
    // over.
    std::vector<int> detecteurs;
    std::vector<DemandePostTraitementNovice> postTraitements;
    std::vector<std::string> images;
    int pompes = 0;
    int arretApres = -1;  // Stop after that many pumps
    // Not owned. The fixture sets it before any launch, since both the Stop and the
    // post-processing below go through it.
    CCalculNovice* calcul = nullptr;
    void Occupe(bool o) override { occupe += o ? 1 : 0; }
    void DetecteurEnCours(int n) override { detecteurs.push_back(n); }
    void PomperMessages() override {
        // Stop arrives from inside the message pump, while the launch is still waiting further up
        // the stack, as a click on the button would. The counter is at least 1 here, so the
        // default of -1 never triggers it.
        if (++pompes == arretApres) calcul->Arreter();
    }
    // The post-processing as the dialog's OK runs it, on the run's detector deck.
    void OuvrirPostTraitement(const DemandePostTraitementNovice& d) override {
        postTraitements.push_back(d);
        CPostTraitementNovice t;
        t.typeCalcul = d.typeCalcul;
        t.geometrieSigma = d.geometrieSigma;
        t.fichierResultats = d.fichierResultats;
        t.fichierDetecteurs = calcul->p.cheminDetecteurs;
        t.fichierDesignDose = "";
        t.Executer();
    }
    void OuvrirImage(const std::string& chemin) override { images.push_back(chemin); }
};

class LancementNovice : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        ::unsetenv("NOVICE_SUBSTITUT");
        w = racine + "runs";
        n = racine + "novice";
        ASSERT_TRUE(CreerDossiers(w));
        ASSERT_TRUE(CreerDossiers(n));
        Ecrire(w + "/box.geo", "c geometry\r\n");
        Ecrire(w + "/box.mat", "c materials\r\n");
        // Three detectors, numbered 001 to 003, in the same order as the names D1 to D3 given to
        // the calculation below.
        Ecrire(
            w + "/box.det",
            "c detectors\r\n\r\nc wsp: D1\r\n*detector,A=0/\r\n'DETECT : 001' 1.0 2.0 3.0/\r\n"
            "\r\nc wsp: D2\r\n'DETECT : 002' 1.0 2.0 4.0/\r\n\r\nc wsp: D3\r\n'DETECT : 003' 1.0 2.0 5.0/\r\n");
        Ecrire(racine + "s1.dat", "1,0 2,0\r\n");
        Ecrire(racine + "el.trp", "electron flux\r\n");
        Ecrire(racine + "pr.sol", "proton flux\r\n");
        Ecrire(racine + "xs.dat", "x-ray spectrum\r\n");
        const std::string substitut = n + "/novice.exe";
        std::string programme;
        ASSERT_TRUE(LireFichier(VOSTREL_NOVICE_SUBSTITUT, programme));
        Ecrire(substitut, programme);
        // The copy was written as an ordinary file and needs the execute permission before it can
        // be started.
        ASSERT_EQ(::chmod(substitut.c_str(), 0755), 0);

        fenetre.calcul = &c;
        c.SetFenetre(&fenetre);
        c.p.SetExecutable(substitut);
        c.SetFichiers(w + "/box.geo", w + "/box.mat", w + "/box.det");
        c.p.detecteurs = {"D1", "D2", "D3"};
        c.p.choixFait = true;
        c.p.spectreUtilise[0] = true;
        c.p.fichierSpectre[0] = racine + "s1.dat";
        c.p.fluxElectronUtilise = c.p.fluxProtonUtilise = true;
        c.p.fichierFluxElectron = racine + "el.trp";
        c.p.fichierFluxProton = racine + "pr.sol";
        c.p.fichierSpectreXray = racine + "xs.dat";
        // With the polar angle 5 below, this azimuth gives the x-ray folder name 04505 that the
        // tests look for.
        c.p.azimut = "45";
        c.p.anglePolaire = "5";
        c.p.fichierSecteurs = true;
    }
    void TearDown() override {
        ::unsetenv("NOVICE_SUBSTITUT");
        EnvironnementShell::TearDown();
    }
    static void Ecrire(const std::string& chemin, const std::string& texte) {
        ASSERT_TRUE(EcrireFichierAtomique(chemin, texte));
    }
    std::vector<std::string> Resultats(const std::string& dossier) const {
        return ListerDossier(w + "/" + dossier);
    }
    void Lancer(int type) {
        // The type is set first because the file check depends on it, and the check has to precede
        // the launch. The tests read the results right after this returns, so the launch includes
        // waiting for the program.
        c.p.typeCalcul = type;
        c.VerifierFichiers();
        c.OnLancerCalcul();
    }
    std::string w, n;
    // Declared before c, so it is destroyed after it: the window pointer held by the calculation
    // stays valid for the calculation's whole life.
    FenetreEssai fenetre;
    CCalculNovice c;
};

TEST_F(LancementNovice, EveryTypeRunsAndItsResultsComeBackUnderTheBatchNames) {
    struct Cas {
        int type;
        std::string dossier;
        std::vector<std::string> resultats;  // in the results folder (besides decks and batch)
        std::vector<std::string> entrees;    // in the NOVICE folder besides the program and outputs
    } cas[] = {
        {100,
         "Sigma",
         {"box_efkout.new", "box_sector.new"},
         {"box.det", "box.geo", "box.mat", "novice.dat"}},
        {110,
         "Adjoint",
         {"box_efkout.new"},
         {"box.det", "box.geo", "box.mat", "el.trp", "novice.dat", "pr.sol"}},
        {112,
         "Adjoint",
         {"adjcurnt.new", "box_efkout.new"},
         {"box.det", "box.geo", "box.mat", "el.trp", "novice.dat", "pr.sol"}},
        {111, "DoseCurve", {"box_output.new"}, {"el.trp", "novice.dat", "pr.sol"}},
        {120,
         "xray/04505",
         {"detecte.det", "summary.new"},
         {"box.geo", "box.mat", "detecte.det", "novice.dat"}},
        {130,
         "Visual",
         {"visual.dim", "visual.pcx"},
         {"box.geo", "box.mat", "box.det", "novice.dat", "visual.dim"}},
    };
    // Files of the program itself and its possible outputs. Whatever else is found in the folder
    // must be an input that the launch copied there.
    const std::vector<std::string> sorties = {"adjcurnt.new", "efkout.new", "novice.exe",
                                              "output.new",   "sector.new", "summary.new",
                                              "visual.pcx"};
    for (const Cas& k : cas) {
        // Rebuilding the folder for each type keeps an input left by the previous run from passing
        // for one of this run.
        SupprimerArborescence(n);
        ASSERT_TRUE(CreerDossiers(n));
        std::string programme;
        ASSERT_TRUE(LireFichier(VOSTREL_NOVICE_SUBSTITUT, programme));
        Ecrire(n + "/novice.exe", programme);
        ASSERT_EQ(::chmod((n + "/novice.exe").c_str(), 0755), 0);
        FileReponsesTest::Vider();
        Lancer(k.type);
        EXPECT_TRUE(FileReponsesTest::TextesMontres().empty())
            << k.type << ": " << FileReponsesTest::TextesMontres().front();
        // Results are looked up one by one, since the folder also holds the deck and the batch
        // file.
        std::vector<std::string> dans = Resultats(k.dossier);
        for (const std::string& r : k.resultats)
            EXPECT_NE(std::find(dans.begin(), dans.end(), r), dans.end()) << k.type << " " << r;
        std::vector<std::string> entrees;
        for (const std::string& f : ListerDossier(n))
            if (std::find(sorties.begin(), sorties.end(), f) == sorties.end()) entrees.push_back(f);
        std::vector<std::string> attendues = k.entrees;
        std::sort(attendues.begin(), attendues.end());
        // An exact comparison, so a needless input fails as well as a missing one. It relies on
        // ListerDossier giving the names in sorted order, because only the expected list is sorted
        // here.
        EXPECT_EQ(entrees, attendues) << k.type;
    }
    // One busy period for each of the six types.
    EXPECT_EQ(fenetre.occupe, 6);
    EXPECT_TRUE(fenetre.postTraitements.empty());

    // The stand-in's doses are those of the deck's detector list.
    std::string efkout;
    ASSERT_TRUE(LireFichier(w + "/Sigma/box_efkout.new", efkout));
    EXPECT_NE(efkout.find("c detectors : 001 : 002 : 003"), std::string::npos);
    EXPECT_NE(efkout.find(" 3.0000E+02"), std::string::npos);
}

TEST_F(LancementNovice, OneRunPerDetectorKeepsEachDetectorsResults) {
    c.p.modeDetecteurs = NOVICE_UN_PAR_DETECTEUR;
    c.p.selection.clear();
    // Nothing is selected and no choice is recorded, yet all three detectors are run in turn.
    c.p.choixFait = false;
    Lancer(NOVICE_SIGMA);
    EXPECT_EQ(fenetre.detecteurs, (std::vector<int>{1, 2, 3, 0}));
    const std::vector<std::string> dans = Resultats("Sigma");
    for (const char* r :
         {"box-1_efkout.new", "box-2_efkout.new", "box-3_efkout.new", "box-3_sector.new"})
        EXPECT_NE(std::find(dans.begin(), dans.end(), r), dans.end()) << r;
    std::string efkout;
    ASSERT_TRUE(LireFichier(w + "/Sigma/box-2_efkout.new", efkout));
    // The line end in the searched text matters: it proves that the second run's deck listed
    // detector 002 and no other.
    EXPECT_NE(efkout.find("c detectors : 002\n"), std::string::npos);

    // The record accumulates over launches, so it is emptied before the next sequence is compared.
    fenetre.detecteurs.clear();
    // The runs follow the order of the selection, 3 before 1, and are not sorted.
    c.p.selection = {3, 1};
    c.p.choixFait = true;
    Lancer(NOVICE_XRAY);
    EXPECT_EQ(fenetre.detecteurs, (std::vector<int>{3, 1, 0}));
    const std::vector<std::string> xray = Resultats("xray/04505");
    for (const char* r : {"box-3_summary.new", "box-1_summary.new"})
        EXPECT_NE(std::find(xray.begin(), xray.end(), r), xray.end()) << r;
    std::string resume;
    ASSERT_TRUE(LireFichier(w + "/xray/04505/box-3_summary.new", resume));
    EXPECT_NE(resume.find("*XRAY,G=3,H=3/"), std::string::npos);
}

TEST_F(LancementNovice, FailuresAreReportedAndNoPostProcessingOpens) {
    c.p.postTraitement = true;
    struct Cas {
        const char* mode;
        int message;
    } cas[] = {{"echec", 85502}, {"rien", 85504}};
    for (const Cas& k : cas) {
        ::setenv("NOVICE_SUBSTITUT", k.mode, 1);
        // An older result must not pass for this run's.
        Ecrire(n + "/efkout.new", "old\r\n");
        FileReponsesTest::Vider();
        Lancer(NOVICE_SIGMA);
        ASSERT_FALSE(FileReponsesTest::TextesMontres().empty()) << k.mode;
        // rfind with position 0 tests the start of the message, because further text may follow
        // the fixed part.
        EXPECT_EQ(FileReponsesTest::TextesMontres().back().rfind(Texte(k.message), 0), 0u)
            << k.mode;
        // Had the old file been copied, it would be found here under the result's name.
        EXPECT_FALSE(FichierExiste(w + "/Sigma/box_efkout.new")) << k.mode;
    }
    EXPECT_TRUE(fenetre.postTraitements.empty());

    // A missing program stops before any copy.
    ::unsetenv("NOVICE_SUBSTITUT");
    SupprimerArborescence(n);
    ASSERT_TRUE(CreerDossiers(n));
    FileReponsesTest::Vider();
    Lancer(NOVICE_SIGMA);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    // The message names the full path of the program that was looked for.
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(85500) + "\n" + n + "/novice.exe");
    EXPECT_TRUE(ListerDossier(n).empty());
    // The two failed runs above were busy; the launch without a program ended before that point.
    EXPECT_EQ(fenetre.occupe, 2);
}

TEST_F(LancementNovice, StopEndsTheWaitingRunAndTheSequence) {
    ::setenv("NOVICE_SUBSTITUT", "attente", 1);
    c.p.modeDetecteurs = NOVICE_UN_PAR_DETECTEUR;
    fenetre.arretApres = 3;
    Lancer(NOVICE_SIGMA);
    EXPECT_EQ(fenetre.detecteurs, (std::vector<int>{1, 0}));  // the sequence ended after the first
    EXPECT_GE(fenetre.pompes, 3);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(85506));
    // No child is left, not even a zombie.
    int etat = 0;
    // waitpid answers -1 when the process has no children at all. A child still running would give
    // 0, and an ended one not yet collected would give its process number.
    EXPECT_EQ(::waitpid(-1, &etat, WNOHANG), -1);
}

TEST_F(LancementNovice, PostProcessingOpensOnTheCopiedResultAfterAGoodRun) {
    c.p.postTraitement = true;
    Lancer(NOVICE_SIGMA);
    ASSERT_EQ(fenetre.postTraitements.size(), 1u);
    EXPECT_EQ(fenetre.postTraitements[0].typeCalcul, 100);
    EXPECT_EQ(fenetre.postTraitements[0].dossierResultats, w + "/Sigma/");
    // The request points to the copy in the results folder, not to the file in the program folder.
    EXPECT_EQ(fenetre.postTraitements[0].fichierResultats, w + "/Sigma/box_efkout.new");
    // The dose file holds the stand-in's doses: 100 n + 10 n + n rad for detector n.
    std::string resu;
    // Written by the Executer call in the recording window, which reads the copied result together
    // with the detector deck.
    ASSERT_TRUE(LireFichier(w + "/Sigma/resuDOSE.dat", resu));
    // Detector 1 gives 100 + 10 + 1 = 111 and detector 3 gives 333. The degree sign is the single
    // byte B0.
    EXPECT_NE(resu.find("DETECTEUR N\xB0   1 :     111 rad"), std::string::npos) << resu;
    EXPECT_NE(resu.find("DETECTEUR N\xB0   3 :     333 rad"), std::string::npos) << resu;
    Lancer(NOVICE_COURBE_DOSE);
    ASSERT_EQ(fenetre.postTraitements.size(), 2u);
    // A dose curve is read from the output file, where the sigma run used the efkout file.
    EXPECT_EQ(fenetre.postTraitements[1].fichierResultats, w + "/DoseCurve/box_output.new");
    EXPECT_TRUE(fenetre.postTraitements[1].fluxProton);
    Lancer(NOVICE_IMAGE);
    // A picture goes to OuvrirImage, with the path of the copied .pcx file.
    EXPECT_EQ(fenetre.images, (std::vector<std::string>{w + "/Visual/visual.pcx"}));
}

TEST_F(LancementNovice, EnvironmentScriptIsSourcedWithTheProgramAsArguments) {
    // The script's folder test proves it ran in the NOVICE folder; its variable reaches the program.
    Ecrire(n + "/onet.sh", "NOVICE_SUBSTITUT=rien; export NOVICE_SUBSTITUT\n");
    FileReponsesTest::Vider();
    Lancer(NOVICE_SIGMA);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    // Message 85504 is what the "rien" mode leads to, so the variable exported by the script did
    // reach the program.
    EXPECT_EQ(FileReponsesTest::TextesMontres().back().rfind(Texte(85504), 0), 0u);
    // A program path with a blank and a quote is an argument, never part of the command text.
    const std::string etrange = n + "/my 'nov\".exe";
    std::string programme;
    ASSERT_TRUE(LireFichier(VOSTREL_NOVICE_SUBSTITUT, programme));
    Ecrire(etrange, programme);
    ASSERT_EQ(::chmod(etrange.c_str(), 0755), 0);
    Ecrire(n + "/onet.sh", "true\n");
    c.p.SetExecutable(etrange);
    FileReponsesTest::Vider();
    Lancer(NOVICE_SIGMA);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_TRUE(FichierExiste(w + "/Sigma/box_efkout.new"));
}

TEST_F(LancementNovice, PreparationStopsAtARefusedAngleOrAnUnwritableFolder) {
    c.p.typeCalcul = NOVICE_XRAY;
    // Outside the accepted range of -360 to 360, so the angle folder cannot be named.
    c.p.azimut = "400";
    c.VerifierFichiers();
    c.OnPreparerCalcul();
    EXPECT_EQ(FileReponsesTest::TextesMontres(), (std::vector<std::string>{Texte(34658)}));
    // The refusal comes before any folder is created.
    EXPECT_FALSE(DossierExiste(w + "/xray"));
    EXPECT_TRUE(c.nonPret);

    // Not ready: inputs missing.
    FileReponsesTest::Vider();
    c.p.typeCalcul = NOVICE_SIGMA;
    c.p.fichierSpectre[0] = racine + "absent.dat";
    c.VerifierFichiers();
    c.OnPreparerCalcul();
    // A missing input gives a single message, and preparation ends before the results folder
    // exists.
    EXPECT_EQ(FileReponsesTest::TextesMontres(), (std::vector<std::string>{Texte(34657)}));
    EXPECT_FALSE(DossierExiste(w + "/Sigma"));

    // A read-only results folder: the first file is refused and nothing follows.
    FileReponsesTest::Vider();
    c.p.fichierSpectre[0] = racine + "s1.dat";
    ASSERT_TRUE(CreerDossiers(w + "/Sigma"));
    // Read and search permission without write: the folder exists, but no file can be created in
    // it.
    ASSERT_EQ(::chmod((w + "/Sigma").c_str(), 0555), 0);
    c.VerifierFichiers();
    c.OnPreparerCalcul();
    ::chmod((w + "/Sigma").c_str(), 0755);
    // The superuser is not held back by the folder's permissions, so the refusal can be checked
    // for an ordinary user alone.
    if (::geteuid() != 0) {
        EXPECT_TRUE(c.nonPret);
        EXPECT_EQ(FileReponsesTest::TextesMontres(),
                  (std::vector<std::string>{Texte(34005) + " " + w + "/Sigma/sigmabox.run"}));
        // The batch file comes after the deck, so it must be absent once the deck has been
        // refused.
        EXPECT_FALSE(FichierExiste(w + "/Sigma/sigmabox.bat"));
    }
}

}  // namespace
