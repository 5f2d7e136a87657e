// Whole runs of the converter: a request in an installation folder, the CAD file it names, and the
// reply read back and checked against the kernel's own volumes. The program itself is run once
// as a separate process, as the main program starts it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

#include <BRepGProp.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Compound.hxx>

#include "converter/CConvertisseurCao.h"
#include "converter/CTavrinApp.h"
#include "converter/tests/OutilsConvertisseur.h"
#include "platform/Interface.h"
#include "platform/Processus.h"

namespace {

// The reference for both the volume written in the reply and the one its triangles enclose. The
// kernel integrates at unit density, so the mass is the volume.
double VolumeKernel(const TopoDS_Shape& s) {
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p);
    return p.Mass();
}

// A box, a cylinder and a sphere apart from one another.
struct Modele {
    // The order matters: VerifierModele compares record i with shape i. Along x the shapes take 0
    // to 10, 45 to 55 and -48 to -32, so none touches another, and their volumes, 6000, about 3142
    // and about 2145, differ enough for a swap to show.
    TopoDS_Shape formes[3] = {
        BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 20, 30).Shape(),
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 0, 0), gp_Dir(0, 0, 1)), 5, 40).Shape(),
        BRepPrimAPI_MakeSphere(gp_Pnt(-40, 0, 0), 8).Shape()};
    TopoDS_Compound Compose() const {
        TopoDS_Compound c;
        BRep_Builder b;
        b.MakeCompound(c);
        for (const TopoDS_Shape& f : formes) b.Add(c, f);
        return c;
    }
};

class Tavrin : public ::testing::Test {
protected:
    // The folder is named after the test, which keeps the tests of this fixture apart. The list of
    // shown messages is shared by the whole process, so it is emptied here, and again inside the
    // loops, before its content is compared.
    void SetUp() override {
        dossier =
            outils::NouveauDossier(::testing::UnitTest::GetInstance()->current_test_info()->name());
        FileReponsesTest::Vider();
    }
    std::string Requete() const { return CheminRequeteConvertisseur(dossier); }
    std::string Reponse() const { return CheminReponseConvertisseur(dossier); }
    void Demander(const std::string& contenu) { outils::Ecrire(Requete(), contenu); }
    void Convertir() { CTavrinApp(dossier).Convertir(); }
    std::vector<std::string> Messages() const { return FileReponsesTest::TextesMontres(); }
    std::string dossier;
};

// Checks a reply of the three solids of Modele against the kernel's volumes and boxes.
void VerifierModele(const outils::Reponse& r, const Modele& m) {
    // A fatal failure here ends this function only, not the test that called it. The number of
    // records has to be right before the loop indexes solides.
    ASSERT_EQ(r.nombre, 3);
    ASSERT_EQ(r.solides.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const outils::Solide& s = r.solides[i];
        EXPECT_EQ(s.index, i);
        const double v = VolumeKernel(m.formes[i]);
        EXPECT_NEAR(std::fabs(s.volume), v, 1e-6 * v);
        // The tessellation is closed, relative to the centre, and encloses nearly the volume.
        EXPECT_NEAR(outils::VerifierFermeture(s), v, 0.03 * v);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(s.centre[a], 0.5 * (s.boiteMin[a] + s.boiteMax[a]), 1e-9);
            // The array sommets is a flat run of x, y, z, so coordinate a sits at a, a + 3, a + 6
            // and so on. The values are relative to the solid's centre, which is added back before
            // they are compared with the box.
            for (size_t k = a; k < s.sommets.size(); k += 3) {
                EXPECT_GE(s.sommets[k] + s.centre[a], s.boiteMin[a] - 1e-3);
                EXPECT_LE(s.sommets[k] + s.centre[a], s.boiteMax[a] + 1e-3);
            }
        }
        EXPECT_FALSE(s.aretes.empty());
        EXPECT_EQ(s.centreModeleY, r.solides[0].centreModeleY);
        EXPECT_EQ(s.centreModeleZ, r.solides[0].centreModeleZ);
    }
}

TEST_F(Tavrin, StepModelGivesItsSolidsWithTheKernelsVolumes) {
    const Modele m;
    const std::string cao = dossier + "trois solides.stp";
    ASSERT_TRUE(outils::EcrireStep(m.Compose(), cao));
    // The header names another file than the one on disk, so the expected plate_2 can only come
    // from the header; the path would have given "trois solides".
    outils::RemplacerFileName(
        cao, "FILE_NAME('/home/u/plate 2.stp','2014-01-01',('a'),('b'),'c','d','e');");
    Demander(outils::Requete("_ANGLAIS", "STEP", cao, "0.010000"));
    Convertir();
    EXPECT_FALSE(FichierExiste(Requete()));
    const outils::Reponse r = outils::LireReponseFichier(Reponse());
    EXPECT_EQ(r.nom, "plate_2");
    VerifierModele(r, m);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Tavrin, IgesModelIsNamedAfterItsPath) {
    const Modele m;
    // An IGES file has no FILE_NAME line, so the name is the last part of the path without .igs.
    // The accent must come back intact.
    const std::string cao = dossier + "pièce.igs";
    ASSERT_TRUE(outils::EcrireIges(m.Compose(), cao));
    Demander(outils::Requete("_FRANCAIS", "IGES", cao, "0.010000"));
    Convertir();
    const outils::Reponse r = outils::LireReponseFichier(Reponse());
    EXPECT_EQ(r.nom, "pièce");
    VerifierModele(r, m);
}

// The reply is written even without a request: a 32-bit -1 stands where a successful reply has its
// number of solids, and the message gives the request's path with the system's reason.
TEST_F(Tavrin, MissingRequestGivesTheFourBytesOfMinusOne) {
    Convertir();
    EXPECT_EQ(outils::Contenu(Reponse()), std::string(4, '\xFF'));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Bad operation\n" + Requete() +
                                                   ": No such file or directory"});
}

TEST_F(Tavrin, ReplyThatCannotBeCreatedLeavesTheRequestAndSaysNothing) {
    // Opening a folder for writing fails, so the reply cannot be created. The model x.stp does not
    // exist either: a run that went on would delete the request and show a message, so the two
    // checks below prove that it stopped before reading the request.
    CreerDossiers(Reponse());  // a folder where the reply should go
    Demander(outils::Requete("_ANGLAIS", "STEP", dossier + "x.stp"));
    Convertir();
    EXPECT_TRUE(FichierExiste(Requete()));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Tavrin, UnreadableFileIsReportedInTheRequestsLanguageWithTheFileAndTheCause) {
    const struct {
        const char* langue;
        const char* type;
        const char* texte;
    } langues[] = {
        {"_ANGLAIS", "STEP", "Selected STEP file is unreading"},
        {"_FRANCAIS", "IGES", "Fichier IGES selectionné est illisible"},
        {"_RUSSE", "IGES", "Невозможно прочесть выделенный файл IGES..."},
    };
    for (const auto& c : langues) {
        SCOPED_TRACE(c.texte);
        FileReponsesTest::Vider();
        Demander(outils::Requete(c.langue, c.type, dossier + "absent"));
        Convertir();
        EXPECT_EQ(outils::Contenu(Reponse()), std::string(4, '\xFF'));
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string(c.texte) + "\n" + dossier +
                                                       "absent: No such file or directory"});
    }

    // Each cause on its smallest file: a good box file cut short, renamed, emptied, or with its
    // points moved beyond the kernel's infinity (whose healing never ended).
    const std::string boite = dossier + "boite.stp", boiteIges = dossier + "boite.igs";
    ASSERT_TRUE(outils::EcrireStep(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), boite));
    ASSERT_TRUE(outils::EcrireIges(BRepPrimAPI_MakeBox(1, 2, 3).Shape(), boiteIges));
    const std::string step = outils::Contenu(boite), iges = outils::Contenu(boiteIges);
    // The nameless points get coordinates of 1.E+400, above the largest double of about 1.8E+308,
    // so they cannot be held as finite numbers.
    std::string lointain = step;
    for (size_t p = lointain.find("CARTESIAN_POINT('',("); p != std::string::npos;
         p = lointain.find("CARTESIAN_POINT('',(", p + 1)) {
        // The searched text is 20 characters long, so debut is the first character after its last
        // parenthesis, and fin is the parenthesis that closes the coordinates. The search goes on
        // from p + 1 because the changed point still begins with the searched text and would
        // otherwise be found again for ever.
        const size_t debut = p + 20, fin = lointain.find(')', debut);
        lointain.replace(debut, fin - debut, "1.E+400,1.E+400,1.E+400");
    }
    // Without this check, a writer that formats its points differently would leave the file good
    // and the case below would test nothing.
    ASSERT_NE(lointain, step);
    // Opening a pipe for reading waits for a writer, and none comes: unless the kind of file is
    // checked before it is opened, the run hangs. Mode 0600 gives the owner access, so permissions
    // are not the cause reported.
    const std::string fifo = dossier + "tube.stp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CreerDossiers(dossier + "dossier.stp");
    // Half a STEP file lacks the closing END-ISO-10303-21 line, and the last 200 bytes of an IGES
    // file hold its Terminate record, so each cut file still begins as its own kind but has lost
    // its end.
    const struct {
        const char* nom;
        const char* type;
        std::string contenu;  // not written when empty
        const char* cause;
    } cas[] = {
        {"coupe.stp", "STEP", step.substr(0, step.size() / 2), "the file is cut short"},
        {"texte.stp", "STEP", "just some text\n", "it is not a STEP file"},
        {"iges.stp", "STEP", iges, "it is not a STEP file"},
        {"vide.stp", "STEP", "", "the file is empty"},
        {"lointain.stp", "STEP", lointain,
         "StepGeom_CartesianPoint) holds a value that is not finite"},
        {"tube.stp", "STEP", "", "it is not a regular file"},
        {"dossier.stp", "STEP", "", "it is a folder"},
        {"coupe.igs", "IGES", iges.substr(0, iges.size() - 200), "the file is cut short"},
        {"step.igs", "IGES", step, "it is not an IGES file"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FileReponsesTest::Vider();
        const std::string chemin = dossier + c.nom;
        // The file vide.stp must exist without a byte in it, so it is written although its content
        // is empty. By now tube.stp is a pipe and dossier.stp a folder, and neither may be
        // written: opening the pipe for writing would wait for a reader.
        if (!c.contenu.empty() || std::string(c.nom) == "vide.stp")
            outils::Ecrire(chemin, c.contenu);
        Demander(outils::Requete("_ANGLAIS", c.type, chemin));
        Convertir();
        EXPECT_EQ(outils::Contenu(Reponse()), std::string(4, '\xFF'));
        ASSERT_EQ(Messages().size(), 1u);
        const std::string attendu =
            std::string("Selected ") + c.type + " file is unreading\n" + chemin + ": ";
        EXPECT_EQ(Messages()[0].substr(0, attendu.size()), attendu) << Messages()[0];
        // The search starts after the expected opening, so words in the path cannot pass for the
        // cause. Other text may stand around the cause.
        EXPECT_NE(Messages()[0].find(c.cause, attendu.size()), std::string::npos) << Messages()[0];
    }
}

// Spheres that sewing leaves as loose faces make one record; at a fine deflection it needs more
// vertices than 16-bit indices address, and is split into records that fit rather than left out.
TEST_F(Tavrin, RecordTooLargeForItsIndicesIsSplitAndNoSolidIsLost) {
    constexpr int kPaires = 10;
    constexpr double kRayon = 2.0;
    TopoDS_Compound c;
    BRep_Builder b;
    b.MakeCompound(c);
    // The boxes lie at y 0 to 2 and the spheres at y 18 to 22, with a step of 10 along x, so no
    // two shapes touch and sewing has nothing to join between them.
    for (int i = 0; i < kPaires; ++i) {
        b.Add(c, BRepPrimAPI_MakeBox(gp_Pnt(10.0 * i, 0, 0), 1, 2, 3).Shape());
        b.Add(c, BRepPrimAPI_MakeSphere(gp_Pnt(10.0 * i, 20, 0), kRayon).Shape());
    }
    const std::string cao = dossier + "vingt.stp";
    ASSERT_TRUE(outils::EcrireStep(c, cao));
    Demander(outils::Requete("_ANGLAIS", "STEP", cao, "0.0003"));
    Convertir();
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    const outils::Reponse r = outils::LireReponseFichier(Reponse());
    // Ten boxes and a single record for the spheres would make 11; more than 11 means that the
    // record was split.
    ASSERT_GT(r.solides.size(), static_cast<size_t>(kPaires + 1)) << "the spheres' record is split";
    const double sphere = 4.0 / 3.0 * M_PI * kRayon * kRayon * kRayon;
    // A record counts as a box when its volume is 6, from 1 x 2 x 3; one whole sphere already has
    // about 33.5. The two sums then reveal a solid lost or written twice: 60 for the boxes and
    // about 335 for the spheres.
    double boites = 0, spheres = 0;
    size_t sommetsSpheres = 0;
    for (size_t i = 0; i < r.solides.size(); ++i) {
        SCOPED_TRACE(i);
        const outils::Solide& s = r.solides[i];
        EXPECT_EQ(s.index, static_cast<int32_t>(i));
        EXPECT_LE(s.NbSommets(), 65536u);
        // Each record, a split one included, must be closed and enclose its own volume; a cut
        // through a sphere would leave an open surface.
        EXPECT_NEAR(outils::VerifierFermeture(s), std::fabs(s.volume), 0.01 * std::fabs(s.volume));
        (std::fabs(s.volume - 6.0) < 1e-6 ? boites : spheres) += std::fabs(s.volume);
        // The boxes are expected first, in records 0 to 9, so the vertices counted from record 10
        // on are those of the spheres.
        if (i >= static_cast<size_t>(kPaires)) sommetsSpheres += s.NbSommets();
    }
    EXPECT_NEAR(boites, 6.0 * kPaires, 1e-6);
    EXPECT_NEAR(spheres, sphere * kPaires, 1e-6 * sphere * kPaires);
    EXPECT_GT(sommetsSpheres, 65536u) << "the spheres together would not have fitted in one record";
}

// A lone edge gives a STEP model with nothing to convert. The advice depends on what the request
// already tried: with neither flag it names shells and faces, with one flag the English text names
// the other, and with both there is nothing left to try, so the format is declared unacceptable.
TEST_F(Tavrin, FileWithoutComponentsGivesTheAdviceOfItsFlags) {
    const std::string cao = dossier + "arete.stp";
    ASSERT_TRUE(
        outils::EcrireStep(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Edge(), cao));
    const struct {
        const char* langue;
        const char* coques;
        const char* faces;
        const char* texte;
    } cas[] = {
        {"_ANGLAIS", "0", "0",
         "Selected STEP file has not components.\n Try again with isolated shells and faces."},
        {"_ANGLAIS", "1", "0",
         "Selected STEP file has not components.\n Try again with isolated faces."},
        {"_ANGLAIS", "0", "1",
         "Selected STEP file has not components.\n Try again with isolated shells."},
        {"_FRANCAIS", "1", "1",
         "Le fichier STEP selectionné ne contient pas de composants.\n Ce n'est pas un format STEP accepté."},
        {"_RUSSE", "1", "1",
         "Выделенный файл STEP не содержит компонентов. \n Данный формат STEP недопустим в ПО."},
        {"_RUSSE", "0", "1",
         "Выделенный файл STEP не содержит компонентов. \n Возобновите операцию, учитывая одиночные каркасы и грани."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        FileReponsesTest::Vider();
        Demander(outils::Requete(c.langue, "STEP", cao, "0.1", c.coques, c.faces));
        Convertir();
        EXPECT_EQ(outils::Contenu(Reponse()), std::string(4, '\xFF'));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.texte});
    }
}

// Unlike STEP, an IGES file without solids counts as a success: the number is 0, not -1, and no
// message appears. The expected literal is broken after \x03 because a hex escape swallows the hex
// digits that follow, and the f of the name is one. Its length is given because it holds zero
// bytes: 4 for the number, 4 before the name and 6 for the name.
TEST_F(Tavrin, IgesWithOnlyEdgesGivesAReplyWithoutSolids) {
    const std::string cao = dossier + "fil.igs";
    ASSERT_TRUE(
        outils::EcrireIges(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Edge(), cao));
    Demander(outils::Requete("_ANGLAIS", "IGES", cao));
    Convertir();
    // 0 solids, then the name "fil": FF FE FF, length 3, UTF-16LE.
    EXPECT_EQ(outils::Contenu(Reponse()), std::string("\0\0\0\0\xFF\xFE\xFF\x03"
                                                      "f\0i\0l\0",
                                                      14));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Tavrin, KernelRefusalIsAFailureReplyWithItsReason) {
    const std::string cao = dossier + "boite.stp";
    ASSERT_TRUE(outils::EcrireStep(BRepPrimAPI_MakeBox(1, 1, 1).Shape(), cao));
    // The text abc reads as a deflection of 0, which the kernel refuses for a mesh. The file
    // itself is good, so the failure comes after it has been read.
    Demander(outils::Requete("_ANGLAIS", "STEP", cao, "abc"));
    Convertir();
    EXPECT_EQ(outils::Contenu(Reponse()), std::string(4, '\xFF'));
    ASSERT_EQ(Messages().size(), 1u);
    // With a start position of 0, rfind can match at the very beginning only, which makes this a
    // test of the prefix; the reason after it is left open.
    EXPECT_EQ(Messages()[0].rfind("Conversion of the STEP file failed: ", 0), 0u) << Messages()[0];
}

TEST_F(Tavrin, EarlierReplyNeverSurvivesARun) {
    // A count of 1 from an earlier run: if it stayed, a failed conversion would look like a reply
    // with one solid. The length is given because the text holds zero bytes.
    outils::Ecrire(Reponse(), std::string("\x01\0\0\0", 4));
    CreerDossiers(dossier + "Temp/step.temp");  // a request that cannot be opened as a file
    Convertir();
    EXPECT_EQ(outils::Contenu(Reponse()), std::string(4, '\xFF'));
}

TEST_F(Tavrin, ProgramRunsFromItsInstallationFolderAndTellsFailureByItsExitCode) {
    const Modele m;
    const std::string cao = dossier + "modele.step";
    ASSERT_TRUE(outils::EcrireStep(m.Compose(), cao));
    outils::RemplacerFileName(cao, "FILE_NAME('modele.step','x');");
    // The program finds its exchange folder in the user's state folder.
    const char* etatAvant = std::getenv("XDG_STATE_HOME");
    // The text is copied because the setenv below may invalidate what getenv returned; the pointer
    // later serves only to tell an unset variable from an empty one.
    const std::string ancienEtat = etatAvant ? etatAvant : "";
    const std::string etat = dossier + "xdg/vostrel/";
    ASSERT_TRUE(CreerDossiers(etat + "Temp"));
    ASSERT_EQ(setenv("XDG_STATE_HOME", (dossier + "xdg").c_str(), 1), 0);
    outils::Ecrire(CheminRequeteConvertisseur(etat),
                   outils::Requete("_ANGLAIS", "STEP", cao, "0.010000"));
    // The installation folder differs from the exchange folder here, which lets the check near the
    // end show that no reply is written to the former.
    ASSERT_EQ(setenv("VOSTREL_INSTALL_DIR", dossier.c_str(), 1), 0);
    // A sanitized build reports the kernel's static tables at exit, which would change the status.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string asan = options ? options : "";
    // Options already set are kept and the new one follows after a colon, the separator of this
    // variable; with none set, no colon is written.
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    setenv("VOSTREL_TAVRIN_SANS_FENETRE", "1", 1);  // no window even where a display is
    const ResultatProcessus fin =
        ProcessusExecuter({VOSTREL_TAVRIN}, dossier, 300, dossier + "sortie.txt");
    ASSERT_TRUE(fin.Reussi()) << fin.code << "\n" << outils::Contenu(dossier + "sortie.txt");
    const outils::Reponse r = outils::LireReponseFichier(CheminReponseConvertisseur(etat));
    EXPECT_EQ(r.nom, "modele.step");
    VerifierModele(r, m);

    // A failed run (the request was consumed) writes the failure reply and, with no window to
    // show its message in, exits with 2 after writing the message to its output.
    const ResultatProcessus echec =
        ProcessusExecuter({VOSTREL_TAVRIN}, dossier, 60, dossier + "sortie.txt");
    EXPECT_TRUE(echec.termine);
    EXPECT_EQ(echec.code, CTavrinApp::kSortieEchecMuet);
    EXPECT_EQ(outils::Contenu(CheminReponseConvertisseur(etat)), std::string(4, '\xFF'));
    EXPECT_NE(outils::Contenu(dossier + "sortie.txt").find("Bad operation"), std::string::npos);

    // Started by hand: usage on --help; an argument it does not take is refused with the usage.
    const struct {
        const char* argument;
        int code;
    } appels[] = {{"--help", CTavrinApp::kSortieReussie},
                  {"modele.step", CTavrinApp::kSortieEchecMuet}};
    // A file name is refused because the program takes its model from the request, not from the
    // command line. Both calls print the usage with the path of the request in the state folder.
    for (const auto& a : appels) {
        SCOPED_TRACE(a.argument);
        const ResultatProcessus fin =
            ProcessusExecuter({VOSTREL_TAVRIN, a.argument}, dossier, 60, dossier + "sortie.txt");
        EXPECT_TRUE(fin.termine);
        EXPECT_EQ(fin.code, a.code);
        const std::string sortie = outils::Contenu(dossier + "sortie.txt");
        EXPECT_NE(sortie.find("Usage: Tavrin"), std::string::npos) << sortie;
        EXPECT_NE(sortie.find(CheminRequeteConvertisseur(etat)), std::string::npos) << sortie;
    }
    EXPECT_FALSE(FichierExiste(Reponse())) << "nothing in the installation folder";
    if (etatAvant) setenv("XDG_STATE_HOME", ancienEtat.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");
    unsetenv("VOSTREL_INSTALL_DIR");
    unsetenv("VOSTREL_TAVRIN_SANS_FENETRE");
    if (options) setenv("ASAN_OPTIONS", asan.c_str(), 1);
    else unsetenv("ASAN_OPTIONS");
}

}  // namespace
