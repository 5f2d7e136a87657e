// STEP import through the converter: files written by the kernel, the built converter run as the
// main program runs it, the components created and their single undo entry; the failures of the
// converter, of its reply and of the request leave the model as it was.
#include "app/tests/EnvironnementTest.h"

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>

#include "app/CImportConvertisseur.h"
#include "app/COrvaneDoc.h"
#include "converter/tests/OutilsConvertisseur.h"
#include "foundation/CFormeCAO.h"
#include "model/CComposant.h"
#include "platform/Archive.h"
#include "platform/Ressources.h"

namespace {

// Used for the expected volumes of the sphere and the cylinder, which the import must match to one
// part in a million.
constexpr double PI = 3.14159265358979323846;

// Each test gets an empty document and an import object bound to it. Cases differ mainly in
// `cheminTavrin`, which names either the built converter or a shell script written by
// `FauxConvertisseur`. Both are run through the same import code, so a script can stand for a
// crash, a hang or a bad reply.
class ImportTest : public EnvironnementShell {
protected:
    // The variable has to be in place before a test starts a converter, because a child process
    // receives the environment as it is at its launch.
    void SetUp() override {
        EnvironnementShell::SetUp();
        // A sanitized converter reports the kernel's static tables at exit, which would change its status.
        const char* options = std::getenv("ASAN_OPTIONS");
        // The value and its presence are kept apart: a variable set to an empty text and an absent
        // one look alike in the string but are restored differently. A previous `a=1` becomes
        // `a=1:detect_leaks=0`; with nothing before, the colon is left out.
        asanAvant = options ? options : "";
        asanDefini = options != nullptr;
        ::setenv("ASAN_OPTIONS",
                 (asanAvant + (asanAvant.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        document = std::make_unique<COrvaneDoc>();
        document->OnNewDocument();
        document->m_pAction->DefinirBudget(1u << 30);
        import = std::make_unique<CImportConvertisseur>(document.get());
        import->cheminTavrin = VOSTREL_TAVRIN;
    }
    // The import object was built on a raw pointer to the document, so it is released first. The
    // environment variable is put back once both are gone.
    void TearDown() override {
        import.reset();
        document.reset();
        if (asanDefini) ::setenv("ASAN_OPTIONS", asanAvant.c_str(), 1);
        else ::unsetenv("ASAN_OPTIONS");
        EnvironnementShell::TearDown();
    }

    // Puts the shapes in one compound, so that one file can hold several solids. A failed write is
    // recorded as a test failure, but the path is returned all the same, and the test goes on with
    // it.
    std::string EcrireStep(const std::string& nom, const std::vector<TopoDS_Shape>& formes) {
        TopoDS_Compound c;
        BRep_Builder b;
        b.MakeCompound(c);
        for (const TopoDS_Shape& f : formes) b.Add(c, f);
        const std::string chemin = racine + nom;
        EXPECT_TRUE(outils::EcrireStep(c, chemin));
        return chemin;
    }

    // A stand-in converter: a shell script run the same way.
    void FauxConvertisseur(const std::string& script) {
        // The script needs its execute permission because it is started as a program.
        // `cheminTavrin` is changed last: a failed assertion leaves this function early and the
        // import keeps the converter it had.
        const std::string chemin = racine + "faux/Tavrin";
        ASSERT_TRUE(Ecrire(chemin, "#!/bin/sh\n" + script + "\n"));
        ASSERT_EQ(::chmod(chemin.c_str(), 0755), 0);
        import->cheminTavrin = chemin;
    }

    // Only the paths, the colour and the deflection are set. The material number and the density
    // stay at what the options start with, and the import test expects to find 1 and 2.7 on the
    // solids.
    OptionsImportConvertisseur Options(std::vector<std::string> chemins) const {
        OptionsImportConvertisseur o;
        o.chemins = std::move(chemins);
        o.couleur = 0x3366CC;
        o.deflexion = 0.05;
        return o;
    }

    // Compares only the start of the text, since a shown message has its `%s` already replaced. A
    // text such as `File %s missing` is searched as `File `. Without a placeholder `find` gives
    // `npos`, and the minimum keeps the first 20 bytes. A text checked this way needs telling
    // words before its placeholder.
    bool Montre(unsigned numero) const {
        const std::string texte = Texte(numero);
        const std::string debut = texte.substr(0, std::min<size_t>(20, texte.find("%s")));
        for (const std::string& t : FileReponsesTest::TextesMontres())
            if (t.find(debut) != std::string::npos) return true;
        return false;
    }

    std::string asanAvant;
    bool asanDefini = false;
    // Declared before `import`, so that even without `TearDown` the members are destroyed in the
    // right order: the import first, then the document it points to.
    std::unique_ptr<COrvaneDoc> document;
    std::unique_ptr<CImportConvertisseur> import;
};

// The solid of a region: region > element > CAD solid, checked on the way.
const CComposant* SolideDe(const CComposant* region) {
    // A wrong type is recorded and the walk goes on, whereas a wrong number of children gives
    // null, because there would be no single child to follow. Callers must test the result before
    // using it.
    EXPECT_EQ(region->type, CComposant::Region);
    if (region->NbEnfants() != 1) return nullptr;
    const CComposant* element = region->GetEnfant(0);
    EXPECT_EQ(element->type, CComposant::Element);
    if (element->NbEnfants() != 1) return nullptr;
    return element->GetEnfant(0);
}

TEST_F(ImportTest, StepFilesBecomeOneGroupOfCadSolidsUndoneInOneStep) {
    // The object and entry counts are taken before the import, so the checks on the undo compare
    // with this state and not with fixed numbers. A local called `racine` would hide the fixture's
    // directory of that name, which the paths below use.
    CComposant* racine0 = document->m_pRacine;
    const int objetsAvant = COrvaneDoc::CompterObjets(racine0);
    const int entreesAvant = document->m_pAction->NombreEntrees();
    // The two solids do not touch: the sphere spans x from -48 to -32 and the box from 0 to 10.
    // They therefore come back as two regions under one file's structure.
    const std::string a =
        EcrireStep("deux solides.step", {BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 20, 30).Shape(),
                                         BRepPrimAPI_MakeSphere(gp_Pnt(-40, 0, 0), 8).Shape()});
    const std::string b = EcrireStep(
        "cylindre.step",
        {BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 0, 0), gp_Dir(0, 0, 1)), 5, 40).Shape()});
    // The third file does not exist: the converter reports it and the import stops there.
    CComposant* groupe =
        import->Importer(Options({a, b, racine + "absent.step", racine + "jamais.step"}));

    // A failure on the third file does not discard the first two: the group is still returned and
    // holds one structure for each converted file.
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(groupe->parent, racine0);
    EXPECT_EQ(groupe->type, CComposant::Structure);
    EXPECT_EQ(groupe->nom, Texte(34810));
    ASSERT_EQ(groupe->NbEnfants(), 2);
    EXPECT_TRUE(Montre(34808)) << "several files: the box without a path";
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(FileReponsesTest::DernierStatut(), Texte(64754));  // the material given, said

    // Kernel volumes and centres of the three solids, in reply order.
    const double volumes[2][2] = {{6000.0, 4.0 / 3.0 * PI * 512.0}, {PI * 25.0 * 40.0, 0}};
    // The cylinder starts at z = 0 and is 40 high, hence a centre at z = 20. The box's centre is
    // half of 10, 20 and 30. The zeros of the last row only fill the array: the second file has
    // one solid, and the child count is asserted before the loop that reads these values.
    const double centres[2][2][3] = {{{5, 10, 15}, {-40, 0, 0}}, {{50, 0, 20}, {0, 0, 0}}};
    for (int f = 0; f < 2; ++f) {
        const CComposant* structure = groupe->GetEnfant(f);
        SCOPED_TRACE(f);
        EXPECT_EQ(structure->type, CComposant::Structure);
        EXPECT_FALSE(structure->nom.empty());
        ASSERT_EQ(structure->NbEnfants(), f == 0 ? 2 : 1);
        for (int j = 0; j < structure->NbEnfants(); ++j) {
            SCOPED_TRACE(j);
            const CComposant* region = structure->GetEnfant(j);
            const CComposant* solide = SolideDe(region);
            ASSERT_NE(solide, nullptr);
            EXPECT_EQ(solide->type, CComposant::SolideCAO);
            ASSERT_TRUE(solide->formeCAO);
            // The number is read from the imported shape, then looked for in the names of the
            // region and of the element, so the test does not depend on where the numbering
            // starts.
            const int numero = solide->formeCAO->numero;
            EXPECT_EQ(region->nom, Texte(32811) + " Step " + std::to_string(numero));
            EXPECT_EQ(region->GetEnfant(0)->nom, Texte(32812) + " Step " + std::to_string(numero));
            // The solid is named after its file, numbered when the file holds several.
            EXPECT_EQ(solide->nom,
                      f == 0 ? "deux solides " + std::to_string(j + 1) : std::string("cylindre"));
            // The tolerance is relative to the volume: 0.006 for the box of 6000, about 0.002 for
            // the sphere of some 2145.
            EXPECT_NEAR(solide->volume, volumes[f][j], 1e-6 * volumes[f][j]);
            EXPECT_EQ(solide->couleur, 0x3366CC);
            EXPECT_EQ(solide->materiau, 1);
            EXPECT_DOUBLE_EQ(solide->densite, 2.7);
            // The element stands at the solid's centre.
            const CComposant* element = region->GetEnfant(0);
            ASSERT_EQ(element->NbTransformations(), 1);
            EXPECT_EQ(element->transformations[0]->type, CTransformation::Translation);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(element->transformations[0]->valeurs[k], centres[f][j][k], 1e-6);
        }
    }
    EXPECT_FALSE(FichierExiste(import->CheminRequete())) << "the converter consumed the request";
    EXPECT_TRUE(FichierExiste(import->CheminReponse())) << "a STEP import leaves the reply";

    // One undo entry takes the whole import back.
    ASSERT_EQ(document->m_pAction->NombreEntrees(), entreesAvant + 1);
    // Entries are indexed from zero, so the count taken before the import is the index of the
    // entry it added. The assertion on the new count comes first and keeps this access in range.
    EXPECT_EQ(document->m_pAction->Entree(entreesAvant)->libelle, Texte(34810));
    document->m_pAction->AnnulerDerniere();
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entreesAvant);
    EXPECT_EQ(COrvaneDoc::CompterObjets(document->m_pRacine), objetsAvant);

    // The reply left is the failure mark of the missing file's run.
    std::vector<uint8_t> octets;
    ASSERT_TRUE(LireFichier(import->CheminReponse(), octets));
    CImportConvertisseur::Issue issue;
    EXPECT_FALSE(CImportConvertisseur::LireReponse(octets, CImportConvertisseur::STEP, 0, issue));
    // `ECHEC_SIGNALE` means that the converter itself reported the failure. A reply that cannot be
    // read gives `ECHEC` instead, as the next test checks, and the two lead to different messages
    // for the user.
    EXPECT_EQ(issue, CImportConvertisseur::ECHEC_SIGNALE);
}

// Takes one real reply and damages copies of it in memory. The reader must refuse each copy with a
// null result and `ECHEC`, without reading past the bytes it was given.
TEST_F(ImportTest, CutOrInflatedRepliesAreRefused) {
    const std::string a =
        EcrireStep("boite.step", {BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 20, 30).Shape()});
    CImportConvertisseur::Issue issue;
    auto structure = import->ConvertirFichier(a, Options({a}), issue);
    ASSERT_EQ(issue, CImportConvertisseur::REUSSI);
    ASSERT_TRUE(structure);
    EXPECT_EQ(structure->NbEnfants(), 1);
    std::vector<uint8_t> octets;
    ASSERT_TRUE(LireFichier(import->CheminReponse(), octets));
    // More than 200 bytes ensures that the fixed sizes below, up to 60, really cut the reply, and
    // that half of it is a different cut again.
    ASSERT_GT(octets.size(), 200u);
    // Sizes 0 and 3 end before the four-byte count is complete, 4 leaves the count with nothing
    // behind it, and the last one lacks a single byte, so even the end of the reply has to be
    // checked.
    for (size_t taille : {size_t(0), size_t(3), size_t(4), size_t(10), size_t(60),
                          octets.size() / 2, octets.size() - 1}) {
        SCOPED_TRACE(taille);
        const std::vector<uint8_t> coupe(octets.begin(),
                                         octets.begin() + static_cast<long>(taille));
        EXPECT_FALSE(
            CImportConvertisseur::LireReponse(coupe, CImportConvertisseur::STEP, 0, issue));
        EXPECT_EQ(issue, CImportConvertisseur::ECHEC);
    }
    // A count far beyond the bytes, and a negative count other than -1.
    for (int32_t n : {1000000000, -2}) {
        // Only the first four bytes, the count of solids, are replaced; everything after them
        // stays valid. The refusal therefore comes from the count alone.
        std::vector<uint8_t> faux = octets;
        std::memcpy(faux.data(), &n, 4);
        EXPECT_FALSE(CImportConvertisseur::LireReponse(faux, CImportConvertisseur::STEP, 0, issue));
        EXPECT_EQ(issue, CImportConvertisseur::ECHEC);
    }
    // No solid: the structure alone, named after the model.
    CArchive vide;
    // Zero is a valid count and not a failure: the reader returns a structure without children,
    // which differs from the null given for a damaged reply.
    vide << int32_t(0) << std::string("Vide");
    auto seule =
        CImportConvertisseur::LireReponse(vide.Octets(), CImportConvertisseur::STEP, 0, issue);
    ASSERT_TRUE(seule);
    EXPECT_EQ(issue, CImportConvertisseur::REUSSI);
    EXPECT_EQ(seule->nom, "Vide");
    EXPECT_EQ(seule->NbEnfants(), 0);
}

// Every failure: a clear message (or the converter's own), no component, no undo entry.
TEST_F(ImportTest, FailuresLeaveTheModelUnchanged) {
    const std::string a =
        EcrireStep("boite.step", {BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 20, 30).Shape()});
    struct Cas {
        const char* nom;
        std::function<void(ImportTest&)> preparer;
        std::string chemin;
        unsigned message;  // 0: the converter has told the user
    };
    // An earlier good reply must never be taken for the answer of a converter that wrote none.
    CArchive ancienne;
    // This reply is well formed and of the kind the previous test reads with success. If the
    // import read it, a component would appear, so the null result shows that the old file was not
    // used.
    ancienne << int32_t(0) << std::string("Ancienne");
    const std::vector<uint8_t> octetsAnciens = ancienne.Octets();
    const std::vector<Cas> cas = {
        {"no converter", [this](ImportTest&) { import->cheminTavrin = installation + "Tavrin"; }, a,
         34809},
        {"converter reports failure", [](ImportTest&) {}, racine + "absent.step", 0},
        {"converter killed by a signal",
         [this](ImportTest&) { FauxConvertisseur("kill -SEGV $$"); }, a, 64750},
        {"converter ends with an error code", [this](ImportTest&) { FauxConvertisseur("exit 3"); },
         a, 64750},
        {"no reply, an old one in place",
         [&](ImportTest&) {
             // The script ends with status 0 and writes nothing, so the exit status gives no hint:
             // only the absence of a new reply can reveal the failure.
             FauxConvertisseur("exit 0");
             ASSERT_TRUE(EcrireFichierAtomique(import->CheminReponse(), octetsAnciens));
         },
         a, 64751},
        {"reply cut short",
         [this](ImportTest&) {
             // The doubled backslashes leave the octal codes for the shell's `printf` to decode.
             // The reply announces two solids (bytes 2, 0, 0, 0) and stops one byte later.
             FauxConvertisseur("printf '\\002\\000\\000\\000\\000' > '" + etat +
                               "Temp/echangeStep.temp'");
         },
         a, 64751},
        {"line break in the path", [this](ImportTest&) { FauxConvertisseur("touch ran"); },
         racine + "a\nb.step", 64753},
        // A converter that never ends (a kernel loop) is stopped at its time-out, or by the user.
        {"converter past its time-out",
         [this](ImportTest&) {
             // `exec` replaces the shell by `sleep` under the same process number, so the number
             // written to the file is that of the process which must be gone afterwards.
             FauxConvertisseur("echo $$ > '" + racine + "pid'; exec sleep 600");
             import->delaiConvertisseur = 0.2;
         },
         a, 64757},
        {"converter stopped by the user", [this](ImportTest&) {
             FauxConvertisseur("echo $$ > '" + racine + "pid'; exec sleep 600");
             // The two hooks are stored in the import object and run after this preparation has
             // returned, so they share ownership of the counter. Each wait adds one, and the stop
             // is asked for from the second wait on, when the converter is already running.
             auto attentes = std::make_shared<int>(0);
             import->pendantAttente = [attentes] { ++*attentes;
         };
    import->arretDemande = [attentes] { return *attentes >= 2;
};
}
, a, 64758
}
,
}
;
for (const Cas& c : cas) {
    // The converter path, the time-out and both hooks are put back before each case; otherwise the
    // script or the stop request of one case would act on the next.
    SCOPED_TRACE(c.nom);
    import->cheminTavrin = VOSTREL_TAVRIN;
    import->delaiConvertisseur = CImportConvertisseur::kDelaiConvertisseurParDefaut;
    import->pendantAttente = nullptr;
    import->arretDemande = nullptr;
    c.preparer(*this);
    // Done after the preparation and just before the import, so that the texts examined below
    // belong to this case alone.
    FileReponsesTest::Vider();
    const int objets = COrvaneDoc::CompterObjets(document->m_pRacine);
    const int entrees = document->m_pAction->NombreEntrees();
    const bool modifie = document->IsModified();
    EXPECT_EQ(import->Importer(Options({c.chemin})), nullptr);
    EXPECT_EQ(COrvaneDoc::CompterObjets(document->m_pRacine), objets);
    EXPECT_EQ(document->m_pAction->NombreEntrees(), entrees);
    EXPECT_EQ(document->IsModified(), modifie);
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(textes.empty());
    EXPECT_TRUE(Montre(34807)) << "one file: the box with its path";
    if (c.message != 0) EXPECT_TRUE(Montre(c.message)) << textes.back();
    // The script of the line-break case would create a file named `ran`. Its absence is the sign
    // that the path was refused before the converter was started: a line break would split the
    // path over two lines of the request.
    EXPECT_FALSE(FichierExiste(installation + "ran"));
    // A stopped converter is gone, not left running.
    std::string pid;
    // Only the two stopped cases write this file. Signal 0 sends nothing and only asks whether the
    // process exists; one that has ended but was not waited for still counts as existing, so the
    // import must also collect it. The file is removed to keep the number out of the next case.
    if (LireFichier(racine + "pid", pid)) {
        EXPECT_NE(::kill(std::atoi(pid.c_str()), 0), 0) << pid;
        SupprimerFichier(racine + "pid");
    }
}
}

// Checks the request's text without running a converter. Only French and Russian have their own
// language line here; the other languages listed, and the unknown value -1, use the English one.
TEST_F(ImportTest, RequestLines) {
    const struct {
        int langue;
        const char* ligne;
    } langues[] = {{LANGUE_FRANCAIS, "_FRANCAIS"}, {LANGUE_RUSSE, "_RUSSE"},
                   {LANGUE_ANGLAIS, "_ANGLAIS"},   {LANGUE_CHINOIS, "_ANGLAIS"},
                   {LANGUE_ESPAGNOL, "_ANGLAIS"},  {-1, "_ANGLAIS"}};
    // The compared length covers the three bytes of the byte order mark, the language line and its
    // two-byte line end: for `_RUSSE`, 3 + 6 + 2 = 11 bytes.
    for (const auto& l : langues)
        EXPECT_EQ(CImportConvertisseur::TexteRequete(l.langue, CImportConvertisseur::STEP, "/p",
                                                     0.1, false, false)
                      .substr(0, 3 + std::strlen(l.ligne) + 2),
                  std::string("\xEF\xBB\xBF") + l.ligne + "\r\n");
    // Gives the whole request in order: language, format, path, deflection with six decimals, then
    // the two flags as 1 or 0. The path is written as it is, spaces and accented letters included,
    // without quotes.
    EXPECT_EQ(CImportConvertisseur::TexteRequete(LANGUE_ANGLAIS, CImportConvertisseur::IGES,
                                                 "/données/été 2.igs", 0.25, true, false),
              "\xEF\xBB\xBF_ANGLAIS\r\nIGES\r\n/données/été 2.igs\r\n0.250000\r\n1\r\n0\r\n");
    EXPECT_EQ(CImportConvertisseur::CodeJournal(CImportConvertisseur::STEP), 98);
    EXPECT_EQ(CImportConvertisseur::CodeJournal(CImportConvertisseur::IGES), 99);
    // The extension is looked for in the last part of the path only: `piece.igs` loses its ending,
    // while the dot of the directory `d.v2` is kept.
    EXPECT_EQ(CheminFormesInvalides("/d/piece.igs"), "/d/piece_InvalidShapes.ray");
    EXPECT_EQ(CheminFormesInvalides("/d.v2/piece"), "/d.v2/piece_InvalidShapes.ray");
}

// A second instance holding the exchange files makes this import wait for its turn.
TEST_F(ImportTest, ImportWaitsWhileAnotherInstanceHoldsTheExchangeFiles) {
    ASSERT_TRUE(CreerDossiers(etat + "Temp"));
    // `flock` ties a lock to the open file and not to the process, so holding it through this
    // descriptor stops another opening of the same file even within this test. The directory is
    // created first because `open` creates the file but not its parents.
    const int fd = ::open(import->CheminVerrou().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The reply starts with four zero bytes, a count of no solids, and goes on with the name "A"
    // that is checked at the end. The script does not read the request, so `x.step` need not
    // exist.
    FauxConvertisseur("printf '\\000\\000\\000\\000\\377\\376\\377\\001A\\000' > '" + etat +
                      "Temp/echangeStep.temp'");
    // `fini` is atomic because it is read while the thread runs. `issue` and `structure` are not,
    // and may be read only after `join`.
    std::atomic<bool> fini{false};
    CImportConvertisseur::Issue issue = CImportConvertisseur::ECHEC;
    std::unique_ptr<CComposant> structure;
    std::thread t([&] {
        structure = import->ConvertirFichier(racine + "x.step", Options({}), issue);
        fini = true;
    });
    // Gives the thread time to reach the lock; checked at once, the two conditions below would
    // hold even for an import that does not wait. They are EXPECT and not ASSERT because returning
    // here would destroy a thread not yet joined, which ends the program.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fini.load());
    EXPECT_FALSE(FichierExiste(import->CheminRequete())) << "the request waits for the lock";
    ::flock(fd, LOCK_UN);
    ::close(fd);
    t.join();
    EXPECT_EQ(issue, CImportConvertisseur::REUSSI);
    ASSERT_TRUE(structure);
    EXPECT_EQ(structure->nom, "A");
}

}  // namespace

// OpenCASCADE's data-exchange tables (the fixtures' STEP writer) are static objects never freed.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its plain C name, so it must stay outside the
    // unnamed namespace. It covers the test process only; the converter gets its setting from
    // `ASAN_OPTIONS` in `SetUp`.
    return "leak:libTKIGES\nleak:libTKXSBase\nleak:libTKSTEP\nleak:Standard_MMgrRaw\n";
}
