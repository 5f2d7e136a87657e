// The project driver: layout and order, banners, GNUmakefiles and script (read by GNU make and
// run with dos2unix), progress and stop, files that cannot be written, refusals.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "foundation/CMaillage.h"

#include "geant4_export/tests/OutilsGeant4.h"

namespace {

// The layout the driver must follow, for the given switches.
std::vector<std::string> Disposition(const std::string& p, bool see, bool histo) {
    // Order counts as much as content: callers compare this list element by element with
    // fichiersGeneres and use an index as the rank at which a file is written. Moving an entry
    // changes what a stop after five files is expected to leave.
    std::vector<std::string> f = {p + "/Essai.cc"};
    // Adds the two paths of one class, header before source by default. With sourceAvant the pair
    // is swapped, as DetectorConstruction needs just below.
    auto classe = [&](const std::string& c, bool sourceAvant = false) {
        if (sourceAvant) f.push_back(p + "/src/" + c + ".cc");
        f.push_back(p + "/include/" + c + ".hh");
        if (!sourceAvant) f.push_back(p + "/src/" + c + ".cc");
    };
    for (const char* c : {"RunManager", "Particles", "MaterialDefinition"}) classe(c);
    classe("DetectorConstruction", true);
    for (const char* c : {"DetectorMessenger", "PhysicsList", "PhysicsListMessenger",
                          "GeneralPhysics", "EMPhysics"})
        classe(c);
    // With see, this class is left out and the four classes Source, DataSet, Fichier and Texte
    // come in after IonPhysics. With neither switch there are 26 classes, so 52 files plus
    // Essai.cc and the five closing files make 58. Histogram raises that to 60, and see together
    // with histo gives 30 classes and 66 files.
    if (!see) classe("LowEnergyEMPhysics");
    for (const char* c : {"HadronEMPhysics", "HadronInelasticPhysics", "MuonPhysics", "IonPhysics"})
        classe(c);
    if (see)
        for (const char* c : {"Source", "DataSet", "Fichier", "Texte"}) classe(c);
    for (const char* c : {"RunAction", "PrimaryGeneratorAction", "EventAction", "TrackingAction",
                          "SteppingAction", "SteppingVerbose", "MagneticField", "TrackerHit"})
        classe(c);
    if (histo) classe("Histogram");
    for (const char* c : {"TrackerSD", "LETSpectrum", "Interactions", "VisManager"}) classe(c);
    // These five close every layout whatever the switches, so a project whose last file exists
    // went through the whole list.
    f.push_back(p + "/EssaiTrack.mac");
    f.push_back(p + "/EssaiVisu.mac");
    f.push_back(p + "/GNUmakefile");
    f.push_back(p + "/CMakeLists.txt");
    f.push_back(p + "/DosUnixConversion.sh");
    return f;
}

// Fills the caller's model and hands back the same object, so that it can be built inside the call
// to Preparer. The refusal cases further down reach this box by position, as the first child of
// the region's first child, and expect the names "Element 1" and "Box" in the messages.
ModeleTest& ModeleBoite(ModeleTest& m) {
    CComposant* e = m.Element("Element 1");
    CComposant* b = ModeleTest::Enfant(e, CComposant::Boite, "Box", true);
    b->DefinirBoite(10, 20, 30, 0, 1);
    return m;
}

// A CAD solid whose mesh is neither in memory nor in a cache file.
CComposant* SolideCaoSansMaillage(ModeleTest& m) {
    CComposant* e = m.Element("CAD element");
    auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "Bracket");
    CComposant* x = e->InsererEnfant(0, c);
    x->densite = 2.7, x->materiau = 1;
    // The path of the mesh cache file is built from this identifier. The damaged-cache case reads
    // it back to put a file exactly where the export will look.
    x->NouvelIdentifiant();
    return x;
}

// Compared as the beginning of the header, so the text after the guard is free to change. Lines
// end in LF here because the comparison uses LireTexte, and the space after "Last Modified:" is
// part of the expected text.
const char* kBandeauRunManagerHH =
    "/****************************************************************\n"
    "* RunManager.hh\n"
    "* Header file for class: RunManager\n"
    "* (Geant4 compatible class)\n"
    "*\n"
    "* Project: Essai\n"
    "*\n"
    "*\n"
    "* This file was generated from a model; it is given as it is, without any warranty.\n"
    "* Check the geometry, materials, physics and scoring against your own needs\n"
    "* before relying on the results of the application built from it.\n"
    "* Edits made here are lost when the project is generated again.\n"
    "* Build it with a Geant4 installation of your own choice.\n"
    "*\n"
    "*\n"
    "* Creation: 2026/03/14 by Vostrel ((C) 2026)\n"
    "* Last Modified: \n"
    "*****************************************************************/\n"
    "\n"
    "#ifndef __RUNMANAGER_H__\n"
    "#define __RUNMANAGER_H__ 1\n"
    "\n";

}  // namespace

TEST_F(Geant4Test, AModelWithoutExtentWritesNothing) {
    ModeleTest m;
    CGeant4 g;
    Preparer(g, ModeleBoite(m));
    // The extent is removed after Preparer has set the generator up with a valid model.
    // EcrireProjet then returns an empty list, the same answer as for a complete export, so the
    // return value alone cannot tell the two apart and the folder has to be inspected.
    m.racine->dim1 = 0;
    EXPECT_TRUE(g.EcrireProjet().empty());
    EXPECT_TRUE(ListerDossier(g.dossierProjet + "/src").empty());
    EXPECT_FALSE(FichierExiste(g.dossierProjet + "/Essai.cc"));
}

TEST_F(Geant4Test, TheDriverWritesTheLayoutInOrderForEachMode) {
    struct Cas {
        bool see, histo;
    } cas[] = {{false, false}, {false, true}, {true, true}};
    for (const Cas& c : cas) {
        ModeleTest m;
        CGeant4 g;
        // Each mode gets its own project folder, so files left by one case cannot satisfy the
        // existence checks of the next.
        Preparer(g, ModeleBoite(m), c.see ? "SEE" : c.histo ? "Histo" : "Plain");
        g.modeSEE = c.see;
        g.faireHistogramme = c.histo;
        std::vector<std::pair<int, int>> etapes;
        // Records each progress call as a pair. One call is expected per file, counted from 1 with
        // a constant total: a plain project must give (1, 58), (2, 58) and so on up to (58, 58).
        g.progression = [&](int fait, int total) { etapes.emplace_back(fait, total); };
        EXPECT_TRUE(g.EcrireProjet().empty());
        const std::vector<std::string> attendu = Disposition(g.dossierProjet, c.see, c.histo);
        EXPECT_EQ(g.fichiersGeneres, attendu);
        for (const std::string& f : attendu) EXPECT_TRUE(FichierExiste(f)) << f;
        // Asserted rather than expected, because the number of calls must match the number of
        // files before the pairs are checked one by one.
        ASSERT_EQ(etapes.size(), attendu.size());
        for (size_t i = 0; i < etapes.size(); ++i) {
            EXPECT_EQ(etapes[i].first, static_cast<int>(i + 1));
            EXPECT_EQ(etapes[i].second, static_cast<int>(attendu.size()));
        }
        // Both banners of the detector construction name it; the header's guard is upper case.
        const std::string hh = LireTexte(g.dossierProjet + "/include/DetectorConstruction.hh");
        EXPECT_NE(hh.find("* Header file for class: DetectorConstruction\n"), std::string::npos);
        EXPECT_NE(
            hh.find("#ifndef __DETECTORCONSTRUCTION_H__\n#define __DETECTORCONSTRUCTION_H__ 1\n"),
            std::string::npos);
        // "#endif" and its line feed are seven characters, so the guard must close on the very
        // last line of the header.
        EXPECT_EQ(hh.substr(hh.size() - 7), "#endif\n");
        EXPECT_NE(LireTexte(g.dossierProjet + "/src/DetectorConstruction.cc")
                      .find("* Implementation file for class: DetectorConstruction\n"),
                  std::string::npos);
    }
}

TEST_F(Geant4Test, BannerGoldenAndCrLfLineEnds) {
    ModeleTest m;
    CGeant4 g;
    Preparer(g, ModeleBoite(m));
    ASSERT_TRUE(g.EcrireProjet().empty());
    // The same header is read twice: the raw bytes show the CR-LF line ends, while LireTexte gives
    // the text that can be compared with the LF golden.
    const std::string brut = Lire(g.dossierProjet + "/include/RunManager.hh");
    const std::string texte = LireTexte(g.dossierProjet + "/include/RunManager.hh");
    EXPECT_EQ(texte.substr(0, std::string(kBandeauRunManagerHH).size()), kBandeauRunManagerHH);
    EXPECT_EQ(texte.substr(texte.size() - 8), "\n#endif\n");
    EXPECT_NE(brut.find("\r\n"), std::string::npos);
    // A project name that would end the banner comment or start a new line.
    ModeleTest m2;
    CGeant4 g2;
    Preparer(g2, ModeleBoite(m2), "Hostile");
    g2.nomProjet = "x */ int y; \n#error";
    g2.EcrireProjet();
    const std::string hh = LireTexte(g2.dossierProjet + "/include/RunManager.hh");
    EXPECT_NE(hh.find("* Project: x * / int y;  #error\n"), std::string::npos);
}

TEST_F(Geant4Test, GnuMakefileGoldensOfBothVariants) {
    // The heading is shared by the two makefile goldens, so a change in it shows in both variants.
    const std::string tete =
        "#****************************************************************\n"
        "#* GNUmakefile for construction of project: Essai\n"
        "#*\n"
        "#* Creation: 2026/03/14 by Vostrel ((C) 2026)\n"
        "#* Last Modified: \n"
        "#*****************************************************************\n"
        "#\n";
    // The whole file is compared, down to the two spaces after "../../.." and the tabs that make
    // requires before recipe lines. This variant ends with a cleanR target, which the GDML one
    // lacks, and does not set G4LIB_USE_GDML.
    const std::string simple = tete +
                               "name := Essai\nG4TARGET := $(name)\nG4EXLIB := true\n\n"
                               "ifndef G4INSTALL\n   G4INSTALL = ../../..  \nendif\n\n"
                               ".PHONY: all\nall: lib bin\n\n"
                               "include $(G4INSTALL)/config/binmake.gmk\n\n"
                               "cleanR:\n\t@rm *.eps\n\t@rm *.prim\n\t@rm *.out\n\t@rm core.*\n";
    // The GDML geometry goes through the toolkit's own reader: the same make rules, with it.
    const std::string gdml =
        tete +
        "name := Essai\nG4TARGET := $(name)\nG4EXLIB := true\nG4LIB_USE_GDML := 1\n\n"
        "ifndef G4INSTALL\n   G4INSTALL = ../../..  \nendif\n\n"
        ".PHONY: all\nall: lib bin\n\n"
        "include $(G4INSTALL)/config/binmake.gmk\n\n";
    const std::string script =
        "#**************************************************************** \n"
        "#* Dos To Unix Format Conversion \n"
        "#*\n"
        "#* Creation: 2026/03/14 by Vostrel ((C) 2026) \n"
        "#* Last Modified: \n"
        "#***************************************************************** \n"
        "#\n"
        "dos2unix *.* */*.* GNUmakefile \n";
    for (const bool avecGdml : {false, true}) {
        ModeleTest m;
        CGeant4 g;
        Preparer(g, ModeleBoite(m), avecGdml ? "Geant4GDML" : "Geant4");
        g.utilisationGDML = avecGdml;
        ASSERT_TRUE(g.EcrireProjet().empty());
        // Read through LireTexte, so this checks the wording and not the line ends. The script
        // further down is read raw, which makes its line ends part of the comparison.
        EXPECT_EQ(LireTexte(g.dossierProjet + "/GNUmakefile"), avecGdml ? gdml : simple);
        // The CMake build copies the macros and, with GDML, the geometry file the program reads.
        EXPECT_NE(Lire(g.dossierProjet + "/CMakeLists.txt")
                      .find(std::string("set(Essai_SCRIPTS\n  EssaiTrack.mac\n  EssaiVisu.mac\n") +
                            (avecGdml ? "  Essai.gdml\n" : "") + "  )\n"),
                  std::string::npos);
        // The script alone has LF line ends: a POSIX shell runs it.
        EXPECT_EQ(Lire(g.dossierProjet + "/DosUnixConversion.sh"), script);
    }
}

TEST_F(Geant4Test, GnuMakeReadsBothMakefilesAndTheScriptConvertsTheProject) {
    // Stand-ins of the toolkit's make configuration: targets that print the names make sees.
    const std::string g4 = dossier + "g4install";
    ASSERT_TRUE(CreerDossiers(g4 + "/config"));
    // The generated makefile includes config/binmake.gmk from the folder given by G4INSTALL. This
    // small replacement defines the lib and bin targets that "all" depends on, and their recipes
    // contain the variables to be checked.
    ASSERT_TRUE(EcrireFichierAtomique(
        g4 + "/config/binmake.gmk",
        "lib:\n\t@echo lib name=$(name) gdml=$(G4LIB_USE_GDML)\nbin:\n\t@echo bin target=$(G4TARGET)\n"));
    for (const bool avecGdml : {false, true}) {
        ModeleTest m;
        CGeant4 g;
        Preparer(g, ModeleBoite(m), avecGdml ? "Geant4GDML" : "Geant4");
        g.utilisationGDML = avecGdml;
        ASSERT_TRUE(g.EcrireProjet().empty());
        const std::string sortie = dossier + (avecGdml ? "make_gdml.txt" : "make.txt");
        // G4INSTALL on the command line is already defined when make reaches the ifndef, so the
        // default "../../.." is not used. With -n the recipes are printed after expansion and not
        // run, so the searches below look at the echo commands themselves. No target is named:
        // "all" is the first one and brings in both lib and bin.
        const ResultatProcessus r =
            ProcessusExecuter({"make", "-n", "G4INSTALL=" + g4}, g.dossierProjet, 60, sortie);
        EXPECT_TRUE(r.Reussi()) << Lire(sortie);
        const std::string texte = Lire(sortie);
        // Without GDML the variable is undefined and expands to nothing, so the line feed must
        // follow "gdml=" directly. Leaving it out of the searched text would let "gdml=1" match as
        // well.
        EXPECT_NE(texte.find(avecGdml ? "lib name=Essai gdml=1" : "lib name=Essai gdml=\n"),
                  std::string::npos)
            << texte;
        EXPECT_NE(texte.find("bin target=Essai"), std::string::npos) << texte;
        // The script with Debian's dos2unix: every generated file ends with LF only.
        const ResultatProcessus d = ProcessusExecuter(
            {"sh", "DosUnixConversion.sh"}, g.dossierProjet, 60, dossier + "dos2unix.txt");
        // The script rewrites the project files in place, so it comes after make has read them as
        // generated. A non-zero status from the shell shows the conversion's own output.
        EXPECT_TRUE(d.Reussi()) << Lire(dossier + "dos2unix.txt");
        for (const std::string& f : g.fichiersGeneres)
            EXPECT_EQ(Lire(f).find('\r'), std::string::npos) << f;
    }
}

TEST_F(Geant4Test, AStopBetweenFilesListsTheFilesLeftAndWritesNoMore) {
    ModeleTest m;
    CGeant4 g;
    Preparer(g, ModeleBoite(m));
    std::atomic<bool> arret{false};
    // The generator holds a pointer to this local flag, which therefore has to outlive the call to
    // EcrireProjet.
    g.arret = &arret;
    // The flag is raised from inside the export, when the fifth file is reported done. That makes
    // the stopping point exact without a second thread or any timing.
    g.progression = [&](int fait, int) {
        if (fait == 5) arret = true;
    };
    const std::vector<std::string> restants = g.EcrireProjet();
    const std::vector<std::string> tout = Disposition(g.dossierProjet, false, false);
    // 58 files less the five written leaves 53. The size is asserted because the loop below
    // indexes restants with i - 5.
    ASSERT_EQ(restants.size(), tout.size() - 5);
    for (size_t i = 0; i < tout.size(); ++i) {
        // Essai.cc and the header and source of RunManager and Particles must exist. The sixth
        // file, the header of MaterialDefinition, must not, and it has to be the first entry of
        // restants.
        EXPECT_EQ(FichierExiste(tout[i]), i < 5) << tout[i];
        if (i >= 5) {
            EXPECT_EQ(restants[i - 5], tout[i]);
        }
    }
}

TEST_F(Geant4Test, AFileThatCannotBeCreatedIsReportedAndListed) {
    ModeleTest m;
    CGeant4 g;
    Preparer(g, ModeleBoite(m));
    // Removed after Preparer and before the export, so creating any file under src fails while the
    // project folder and include remain usable.
    ASSERT_TRUE(SupprimerArborescence(g.dossierProjet + "/src"));
    const std::vector<std::string> manquants = g.EcrireProjet();
    std::vector<std::string> sources;
    // The expected list keeps the layout's order. Essai.cc is also a source, but it sits in the
    // project folder, does not match "/src/" and so must not be reported.
    for (const std::string& f : Disposition(g.dossierProjet, false, false))
        if (f.find("/src/") != std::string::npos) sources.push_back(f);
    EXPECT_EQ(manquants, sources);
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(textes.empty());
    // Tests a prefix: rfind with position 0 can only match at the start. The file name and
    // whatever follows it in the message are left open.
    EXPECT_EQ(textes[0].rfind(Texte(34005) + " " + g.dossierProjet + "/src/", 0), 0u) << textes[0];
    // The material definition's source was not written: the export's identifiers stay.
    ASSERT_FALSE(g.nomsMateriaux.empty());
    EXPECT_EQ(g.nomsMateriaux[0], Texte(34303));
    // One failure does not end the export: a header and the last file of the layout are still
    // written after sources have failed.
    EXPECT_TRUE(FichierExiste(g.dossierProjet + "/include/DetectorConstruction.hh"));
    EXPECT_TRUE(FichierExiste(g.dossierProjet + "/DosUnixConversion.sh"));
}

TEST_F(Geant4Test, ModelsTheGeometryCannotHoldAreRefusedBeforeAnyFileIsWritten) {
    struct Cas {
        const char* nom;
        // Applied after Preparer, so each case starts from a valid model and generator and spoils
        // a single thing in one of them.
        std::function<void(ModeleTest&, CGeant4&)> abimer;
        std::string attendu;  // the message shown
    } cas[] = {
        {"nan dimension",
         [](ModeleTest& m, CGeant4&) { m.region->GetEnfant(0)->GetEnfant(0)->dim2 = std::nan(""); },
         Format(Texte(74002).c_str(), "Box")},
        {"infinite translation",
         [](ModeleTest& m, CGeant4&) {
             // The translation sits on the element and not on the box inside it, so the message
             // must name "Element 1".
             m.region->GetEnfant(0)->InsererTransformation(0, Translation(HUGE_VAL, 0, 0));
         },
         Format(Texte(74002).c_str(), "Element 1")},
        {"unknown world material", [](ModeleTest&, CGeant4& g) { g.materiauMonde = 7; },
         Format(Texte(74003).c_str(), 7)},
        {"CAD solid without mesh", [](ModeleTest& m, CGeant4&) { SolideCaoSansMaillage(m); },
         Format(Texte(74004).c_str(), "Bracket")},
        {"CAD solid with a damaged cache file",
         [](ModeleTest& m, CGeant4&) {
             // Same solid as in the case before, but now a cache file exists at the path drawn
             // from its identifier. A file that is present and unusable must give a different
             // message from one that is absent.
             CComposant* x = SolideCaoSansMaillage(m);
             EcrireFichierAtomique(CMaillage::CheminFichierTemp("step", x->identifiant.Valeur()),
                                   "\x05\x00\x00");
         },
         Format(Texte(74005).c_str(), "Bracket")},
    };
    for (const Cas& c : cas) {
        // Messages recorded by the previous case are cleared first; otherwise the check for
        // exactly one message would fail from the second case on.
        FileReponsesTest::Vider();
        ModeleTest m;
        CGeant4 g;
        Preparer(g, ModeleBoite(m), c.nom);
        c.abimer(m, g);
        const std::vector<std::string> manquants = g.EcrireProjet();
        // A refusal reports the complete layout as not written, all 58 files, unlike the model
        // without extent, which returns an empty list.
        EXPECT_EQ(manquants, Disposition(g.dossierProjet, false, false)) << c.nom;
        EXPECT_TRUE(ListerDossier(g.dossierProjet + "/src").empty()) << c.nom;
        EXPECT_FALSE(FichierExiste(g.dossierProjet + "/GNUmakefile")) << c.nom;
        const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
        ASSERT_EQ(textes.size(), 1u) << c.nom;
        EXPECT_EQ(textes[0], c.attendu);
    }
}

// The CMake description beside the GNUmakefile builds the main program and the sources and
// copies the two macros; a name CMake cannot take as a target still gives a description it
// parses, naming the files the generator wrote.
TEST_F(Geant4Test, CMakeListsNamesTheMainProgramAndTheMacrosAndParses) {
    // The target name and the file name are cleaned differently. In the third case the target
    // turns each space, quote, parenthesis, dollar, brace and semicolon into an underscore. The
    // file keeps its parentheses, braces and semicolon and loses only the spaces, the quote and
    // the dollar, so CMake needs it quoted, with the semicolon escaped. The second case shows that
    // a hyphen and a dot stay in both.
    struct Cas {
        const char* nom;
        const char* cible;
        const char* principal;
    } cas[] = {{"Essai", "Essai", "Essai.cc"},
               {"sat-v2.1", "sat-v2.1", "sat-v2.1.cc"},
               {"Quote \" (v2) ${X};", "Quote____v2____X__", "\"Quote___(v2)__{X}\\;.cc\""}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ModeleTest m;
        CGeant4 g;
        // The folder is numbered by the position of the case, since the third name is unsuited to
        // a path. The subtraction needs c to be a reference into cas; a copy would have an
        // unrelated address.
        Preparer(g, ModeleBoite(m), std::string("cmake") + std::to_string(&c - cas));
        g.nomProjet = c.nom;
        ASSERT_TRUE(g.EcrireProjet().empty());
        // Read raw, and the searched lines end in a bare LF, so this file is expected without
        // CR-LF line ends.
        const std::string t = Lire(g.dossierProjet + "/CMakeLists.txt");
        const std::string cible = c.cible;
        EXPECT_NE(t.find("cmake_minimum_required(VERSION 3.16...3.31 FATAL_ERROR)\n"),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find("  find_package(Geant4 REQUIRED)\n"), std::string::npos) << t;
        EXPECT_NE(
            t.find("add_executable(" + cible + " " + c.principal + " ${sources} ${headers})\n"),
            std::string::npos)
            << t;
        EXPECT_NE(t.find("target_link_libraries(" + cible + " ${Geant4_LIBRARIES})\n"),
                  std::string::npos)
            << t;
        // The name on disk comes from NomFichierProjet and not from nomProjet, which can hold
        // characters the file name does not keep.
        EXPECT_TRUE(FichierExiste(g.dossierProjet + "/" + g.NomFichierProjet() + ".cc"));
        EXPECT_TRUE(FichierExiste(g.dossierProjet + "/" + g.NomFichierProjet() + "Track.mac"));
        // The text checks above need no CMake and have already run for this case; only the real
        // configuration is skipped when the command is not available.
        if (std::system("cmake --version > /dev/null 2>&1") != 0) continue;
        // Without Geant4 the configuration stops at find_package; it never stops at a parse error.
        const std::string journal = dossier + "cmake-" + cible + ".txt";
        // The status is deliberately not examined, since configuring is expected to fail here. The
        // log decides: it must show none of the three spellings of a syntax error.
        ProcessusExecuter({"cmake", "-S", g.dossierProjet, "-B", g.dossierProjet + "/b",
                           "-DGeant4_DIR=/nonexistent"},
                          g.dossierProjet, 120, journal);
        const std::string log = Lire(journal);
        EXPECT_EQ(log.find("Parse error"), std::string::npos) << log;
        EXPECT_EQ(log.find("syntax error"), std::string::npos) << log;
        EXPECT_EQ(log.find("Syntax Error"), std::string::npos) << log;
        // The log must also mention Geant4, so an empty log, which would pass the three searches
        // above, is not taken for a success.
        EXPECT_NE(log.find("Geant4"), std::string::npos) << log;
    }
}
