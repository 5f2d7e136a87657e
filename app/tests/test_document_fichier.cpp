// The document and its model file: round trips, files of every older format, damaged files,
// the material blocks, the settings, description and Monte Carlo blocks, conversion of old files.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/FixturesModele.h"

#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "foundation/CConfig.h"
#include "foundation/CFormeCAO.h"
#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableIons.h"
#include "platform/Archive.h"

#include <BRepPrimAPI_MakeBox.hxx>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fixtures_modele;

namespace {

// Shared fixture: it builds components through the document's own insertion path, gives file paths
// under the environment's working folder and reads written files back as raw bytes. Tests here
// work on real files, so a path goes through Chemin to stay inside that folder.
class DocumentTest : public EnvironnementShell {
protected:
    // The launcher is one static callable shared by all documents. A test may install a lambda
    // that captures its own locals by reference, so it is replaced here by one that starts nothing
    // and answers false; otherwise a later test would call into a dead stack frame.
    void TearDown() override {
        COrvaneDoc::LanceurInstance() = [](const std::vector<std::string>&) { return false; };
        EnvironnementShell::TearDown();
    }

    // Inserts a leaf under the root (its region and element are created) and answers it.
    static CComposant* Inserer(COrvaneDoc& d, std::unique_ptr<CComposant> x,
                               CComposant* cible = nullptr) {
        // The raw address is taken first because AjouterComposant receives x by reference and
        // empties it when it takes the component over.
        CComposant* brute = x.get();
        ElementArbre item = nullptr;
        (cible ? cible : d.m_pRacine)->AjouterComposant(x, nullptr, nullptr, item, nullptr, false);
        // If x still owns the component, the tree did not take it: it dies with x on return, so
        // the caller gets nullptr instead of a dangling address.
        return x ? nullptr : brute;
    }

    static CComposant* Feuille(COrvaneDoc& d, int32_t type, const std::string& nom) {
        return Inserer(d, std::make_unique<CComposant>(type, 0, nom));
    }

    // Plain concatenation with no separator added, so courant has to end with one.
    std::string Chemin(const std::string& nom) const { return courant + nom; }

    static std::vector<uint8_t> Octets(const std::string& chemin) {
        std::vector<uint8_t> o;
        LireFichier(chemin, o);
        return o;
    }
};

// A model holding every kind of component, materials and every stored setting.
void RemplirModele(COrvaneDoc& d, std::function<CComposant*(std::unique_ptr<CComposant>)> inserer) {
    // The values below start from a fresh model. An ASSERT in this helper leaves only the helper,
    // not the calling test, and needs the function to stay void.
    d.OnNewDocument();
    CMateriau kapton;
    kapton.tableElements = d.m_pTableElements.get();
    kapton.nom = "Kapton";
    kapton.commentaire = "C22H10N2O5";
    kapton.densite = 1.42;
    kapton.numero = 7;
    // listeZ and fractionsMassiques run in parallel, one mass fraction for each atomic number, and
    // the four fractions add up to 1. Number 7 leaves a gap after the default materials, so a
    // reader that renumbered by position would be noticed.
    kapton.listeZ = {1, 6, 7, 8};
    kapton.fractionsMassiques = {0.026362, 0.691133, 0.07327, 0.209235};
    ASSERT_TRUE(d.m_pMateriaux->Ajouter(kapton));

    // One kind from each family, with different axes, so the type number is checked along with the
    // geometry. The detector is the odd one out: it gets a position instead of a material.
    const int32_t types[] = {CComposant::Boite,     CComposant::Plan,
                             CComposant::CylindreX, CComposant::ConeY,
                             CComposant::Sphere,    CComposant::PortionCylindreZ,
                             CComposant::PrismeX,   CComposant::Detecteur};
    int n = 0;
    for (int32_t t : types) {
        // n is raised while the name is made, so the dimensions are one step ahead of it: "Piece
        // 0" gets 11, 21 and 31, and "Piece 6", the prism, gets 17, 27 and 37. No two pieces share
        // a size, so a swap shows.
        auto c = std::make_unique<CComposant>(t, 0, "Piece " + std::to_string(n++));
        c->commentaire = "notes " + std::to_string(t);
        c->dim1 = 10 + n;
        c->dim2 = 20 + n;
        c->dim3 = 30 + n;
        if (t != CComposant::Detecteur) {
            // Number and density go together: 7 with 1.42 here, 1 with 2.7 for the CAD solid. A
            // density that disagreed with the list would make a variant material on reading and
            // break the count of four checked after reopening.
            c->materiau = 7;
            c->densite = 1.42;
        } else {
            c->x = 1.5;
            c->y = -2.5;
            c->z = 3.25;
        }
        if (CComposant::EstPrisme(t)) {
            // A prism is defined by its corner list; this is a right triangle in the plane z = 0
            // with legs of 10. The corners are set before the interior triangle is computed for
            // the component.
            c->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0)};
            c->CalculerTriangleInterieur(0);
        }
        ASSERT_NE(inserer(std::move(c)), nullptr) << t;
    }
    // The CAD solid is built from an Open CASCADE shape instead of a type number, so it is added
    // outside the loop.
    auto cao = std::make_unique<CComposant>(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
    cao->materiau = 1;
    cao->densite = 2.7;
    ASSERT_NE(inserer(std::move(cao)), nullptr);
    d.m_pRacine->PropagerMateriaux();

    // The settings from here on are mostly moved off their defaults, so one that is not stored
    // comes back different. For example nTheta is 45 against a default of 30, and the number of
    // lots 40 against 20.
    d.m_strDescription = "Spacecraft under test";
    d.m_parametresNovice.typeCalcul = 120;
    d.m_parametresNovice.textes = {{"t1", "t2", "t3", "t4"}};
    d.m_nTypeVue = 302;
    d.m_matriceVue[1] = 0.5;
    d.m_nMateriauMonde = 1;
    d.m_camera = CDPoint(10, 20, 30);
    d.m_dZoom = 2.5;
    d.m_nGrilleCouleur = 0x123456;
    d.m_bGrilleActive = 1;
    d.m_parametresRayTracing.nTheta = 45;
    d.m_parametresRayTracing.uniteDose = 101;
    d.m_parametresRayTracing.courbePhoton = true;
    d.m_parametresRayTracing.fichierProton = "/data/protons.dat";
    d.m_parametresRayTracing.facteurDeplacement = 2.5;
    d.m_nMethodeRayTracing = 201;
    *d.SelectionDetecteursRayTracing() = {4, 9};
    // 2^33 + 5 = 8589934597 needs more than 32 bits; a reader or writer that kept the low 32 bits
    // would give back 5.
    d.m_nNombreHistoires = (int64_t(1) << 33) + 5;
    d.m_nNombreLots = 40;
    d.m_nNombreThreads = 3;
    d.m_nModeArret = 0;
    d.m_nOptionInverse = 2;
    d.m_nTypeOptions = 5;
    d.m_dValeursOptions = {{1, 2, 3, 4}};
    d.m_pointSource = CDPoint(1.25, 2.5, -4);
    d.m_directionSource = Vecteur(0, 1, 0);
    d.m_strTexteCalcul = "run text";
    d.m_strTextesMonteCarlo = {{"first", "second"}};
    d.m_drapeauxCalcul[4] = true;
    // The source is the group two levels below the root, not a leaf. A pointer cannot be stored,
    // so reopening has to find the same place in the new tree.
    d.m_pComposantSource = d.m_pRacine->enfants[0]->enfants[0].get();
    d.FluxDefinition(1)->energieMax = 12.5;
    d.FluxDefinition(1)->nomFichier = "/spectra/photons.txt";
    d.Spectres()->nomFichier[CSpectresEnergies::PROTONS_MC] = "/spectra/p.dat";
    d.Spectres()->dureeMission = 3.0;
}

// The fields a model file keeps, flattened for comparison (the tree in pre-order).
std::vector<std::string> Resume(const CComposant* c) {
    // Pre-order plus the number of children fixes the shape of the tree: a chain of three gives
    // counts 1, 1, 0 and a root with two leaves gives 2, 0, 0. Group materials and detector sizes
    // are written as 0 so they do not take part. dim2, dim3, y, z and the density are not
    // compared.
    std::vector<std::string> r;
    // A std::function captured by reference lets the lambda call itself.
    std::function<void(const CComposant*)> parcourir = [&](const CComposant* n) {
        r.push_back(std::to_string(n->type) + "|" + n->nom + "|" + n->commentaire + "|" +
                    std::to_string(n->EstGroupe() ? 0 : n->materiau) + "|" +
                    std::to_string(n->EstDetecteur() ? 0.0 : n->dim1) + "|" + std::to_string(n->x) +
                    "|" + std::to_string(n->coinsPrisme.size()) + "|" +
                    std::to_string(n->NbEnfants()));
        for (const auto& e : n->enfants) parcourir(e.get());
    };
    parcourir(c);
    return r;
}

// Reads the bytes into the document as the model file, not interactively.
void Lire(COrvaneDoc& d, std::vector<uint8_t> octets) {
    // An archive built from bytes reads; a default-constructed one writes, and its result is taken
    // with Octets(). SerialiserSousArbre serves both directions, so the archive decides which one
    // runs.
    CArchive ar(std::move(octets));
    d.SerialiserSousArbre(ar, d.m_pRacine);
}

}  // namespace

// Saves the full model, opens it in a second document and compares field by field, then writes
// both documents to memory and compares the bytes. The last step also covers stored fields that no
// single check names.
TEST_F(DocumentTest, ModelWithEveryKindSurvivesSavingAndReopening) {
    COrvaneDoc d;
    RemplirModele(d, [&](std::unique_ptr<CComposant> c) { return Inserer(d, std::move(c)); });
    const std::string chemin = Chemin("complet.ray");
    ASSERT_TRUE(d.OnSaveDocument(chemin));
    // A successful save clears the modified flag; a refused one has to leave it set, as the
    // read-only test further down checks.
    EXPECT_FALSE(d.IsModified());
    // Nothing but the file is left beside it (written beside and renamed).
    for (const std::string& nom : ListerDossier(courant))
        EXPECT_TRUE(nom == "log.txt" || nom == "complet.ray" || nom == "." || nom == "..") << nom;

    COrvaneDoc r;
    ASSERT_TRUE(r.OnNewDocument());
    ASSERT_TRUE(r.OnOpenDocument(chemin));
    EXPECT_EQ(Resume(r.m_pRacine), Resume(d.m_pRacine));
    // Three default materials plus Kapton, which was added last and is therefore at index 3.
    ASSERT_EQ(r.m_pMateriaux->GetTaille(), 4);
    const CMateriau& k = r.m_pMateriaux->materiaux[3];
    EXPECT_EQ(k.nom, "Kapton");
    EXPECT_EQ(k.commentaire, "C22H10N2O5");
    EXPECT_EQ(k.numero, 7);
    EXPECT_EQ(k.listeZ, (std::vector<int>{1, 6, 7, 8}));
    EXPECT_EQ(r.m_pMateriaux->materiaux[0].nom, Texte(34303));
    EXPECT_EQ(r.m_strDescription, "Spacecraft under test");
    EXPECT_EQ(r.m_parametresNovice.typeCalcul, 120);
    EXPECT_EQ(r.m_parametresNovice.textes[3], "t4");
    EXPECT_EQ(r.m_nTypeVue, 302);
    EXPECT_EQ(r.m_matriceVue[1], 0.5);
    EXPECT_EQ(r.m_bGrillePossible, 1);
    // RemplirModele switched the grid on, so 0 here shows that opening resets it and not that it
    // was off when saved.
    EXPECT_EQ(r.m_bGrilleActive, 0);  // never kept on
    EXPECT_EQ(r.m_nGrilleCouleur, 0x123456);
    EXPECT_EQ(r.m_camera.y, 20.0);
    EXPECT_EQ(r.m_dZoom, 2.5);
    EXPECT_EQ(r.m_nMateriauMonde, 1);
    EXPECT_EQ(r.m_parametresRayTracing.nTheta, 45);
    EXPECT_EQ(r.m_parametresRayTracing.uniteDose, 101);
    EXPECT_TRUE(r.m_parametresRayTracing.courbePhoton);
    EXPECT_EQ(r.m_parametresRayTracing.fichierProton, "/data/protons.dat");
    EXPECT_EQ(r.m_parametresRayTracing.facteurDeplacement, 2.5);
    EXPECT_EQ(r.m_nMethodeRayTracing, 201);
    EXPECT_EQ(*r.SelectionDetecteursRayTracing(), (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(r.m_nNombreHistoires, (int64_t(1) << 33) + 5);
    EXPECT_EQ(r.m_nNombreLots, 40);
    EXPECT_EQ(r.m_nNombreThreads, 3);
    EXPECT_EQ(r.m_nModeArret, 0);
    EXPECT_EQ(r.m_nOptionInverse, 2);
    EXPECT_EQ(r.m_nTypeOptions, 5);
    EXPECT_EQ(r.m_dValeursOptions[3], 4.0);
    EXPECT_EQ(r.m_pointSource.x, 1.25);
    EXPECT_EQ(r.m_directionSource.y, 1.0);
    EXPECT_EQ(r.m_strTexteCalcul, "run text");
    EXPECT_EQ(r.m_strTextesMonteCarlo[1], "second");
    EXPECT_TRUE(r.m_drapeauxCalcul[4]);
    ASSERT_NE(r.m_pComposantSource, nullptr);
    // Pointer equality inside r's own tree shows that the source was resolved to the reopened
    // component, and not to a copy or to a node of d.
    EXPECT_EQ(r.m_pComposantSource, r.m_pRacine->enfants[0]->enfants[0].get());
    EXPECT_EQ(r.FluxDefinition(1)->energieMax, 12.5);
    EXPECT_EQ(r.FluxDefinition(1)->nomFichier, "/spectra/photons.txt");
    EXPECT_EQ(r.Spectres()->nomFichier[CSpectresEnergies::PROTONS_MC], "/spectra/p.dat");
    EXPECT_EQ(r.Spectres()->dureeMission, 3.0);
    // An empty text means that the Monte Carlo block was read to its end; a cut block still opens
    // but leaves a text here.
    EXPECT_TRUE(r.m_strErreurMonteCarlo.empty());

    // Written again, the reopened model gives the same file (the grid is never kept on).
    d.m_bGrilleActive = 0;
    CArchive a, b;
    d.Serialize(a);
    r.Serialize(b);
    EXPECT_EQ(a.Octets(), b.Octets());
}

// Writes one region as if it were a whole model: the region becomes the root of the document that
// reads it, while the description and the other settings come from the full document.
TEST_F(DocumentTest, SubTreeIsWrittenAsACompleteModelFile) {
    COrvaneDoc d;
    RemplirModele(d, [&](std::unique_ptr<CComposant> c) { return Inserer(d, std::move(c)); });
    CComposant* region = d.m_pRacine->enfants[0].get();
    CArchive ar;
    d.SerialiserSousArbre(ar, region);
    // The flag must be 1 again after the sub-tree is written, so that later work on the document
    // is interactive as before.
    EXPECT_EQ(d.m_bInteractif, 1);
    COrvaneDoc r;
    Lire(r, ar.Octets());
    // Counting from 0 at the root, the source is 2 in the full tree (root, region, element) and 1
    // in the sub-tree. The full tree's number would find the wrong component in the new file.
    EXPECT_EQ(Resume(r.m_pRacine), Resume(region));
    EXPECT_EQ(r.m_strDescription, d.m_strDescription);
    EXPECT_EQ(r.m_pComposantSource, r.m_pRacine->enfants[0].get());  // renumbered from the sub-tree
}

// One document meets several bad files in turn. For each file in the table the open must fail with
// exactly one message and leave tree, path and materials as they were, so a file has to be read
// completely before the current model is replaced.
TEST_F(DocumentTest, DamagedFilesAreReportedAndLeaveTheModelUntouched) {
    COrvaneDoc d;
    RemplirModele(d, [&](std::unique_ptr<CComposant> c) { return Inserer(d, std::move(c)); });
    const std::string chemin = Chemin("bon.ray");
    ASSERT_TRUE(d.OnSaveDocument(chemin));
    const std::vector<uint8_t> bon = Octets(chemin);
    const std::vector<std::string> avant = Resume(d.m_pRacine);
    const std::string cheminAvant = d.GetPathName();

    // The bytes come from a function, so each case is built when the loop reaches it; most start
    // from a copy of the good file and change as little as possible.
    struct Cas {
        const char* nom;
        std::function<std::vector<uint8_t>()> octets;
        unsigned message;
    };
    const std::vector<Cas> cas = {
        {"tronque.ray",
         [&] { return std::vector<uint8_t>(bon.begin(), bon.begin() + bon.size() / 2); }, 64701},
        {"vide.ray", [] { return std::vector<uint8_t>(); }, 64701},
        {"compte.ray",
         [&] {
             auto o = bon;
             // Bytes 4 to 7 follow the four-byte format number. Set to FF FF FF 7F they read,
             // little-endian, as 2147483647, the largest int32. The value is positive, so a test
             // for negative counts would not stop it; it must be refused before anything of that
             // size is reserved.
             o[4] = 0xFF;
             o[5] = 0xFF;
             o[6] = 0xFF;
             o[7] = 0x7F;
             return o;
         },
         64702},
        {"texte.ray",
         [] {
             // The first four letters read as the number 0x20746F6E, far above the current format.
             // The expected message is still the one for damage, not the one for a newer format.
             std::string s = "not a model at all";
             return std::vector<uint8_t>(s.begin(), s.end());
         },
         64702},
        {"ancien.ray",
         [] {
             // 0x00000100 lies below 0x01000100, the oldest format in the table of
             // FilesOfEveryFormatAreReadByTheirRules, so it counts as damage and not as an old
             // file to convert.
             auto o = EcrireFixture({0x00000100, {}, {}});
             return o;
         },
         64702},
        {"nouveau.ray",
         [&] {
             auto o = bon;
             // The low byte of the format number goes from 0x40 to 0x41, giving 0x01030641, one
             // above the current format. The rest of the file is good, so the number alone causes
             // the refusal.
             o[0] = 0x41;
             return o;
         },
         34834},
    };
    for (const Cas& c : cas) {
        const std::string p = Chemin(c.nom);
        ASSERT_TRUE(EcrireFichierAtomique(p, c.octets()));
        // Messages pile up over the cases; emptying them here is what makes the count of one below
        // belong to this file.
        FileReponsesTest::Vider();
        EXPECT_FALSE(d.OnOpenDocument(p)) << c.nom;
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u) << c.nom;
        // Every message names the file.
        const std::string attendu =
            c.message == 34834 ? p + ":\n" + Texte(c.message) : TexteFormate(c.message, p);
        // Only the start of the message is compared, because a detail may follow the fixed text.
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0].compare(0, attendu.size(), attendu), 0)
            << c.nom << ": " << FileReponsesTest::TextesMontres()[0];
        EXPECT_EQ(Resume(d.m_pRacine), avant) << c.nom;
        EXPECT_EQ(d.GetPathName(), cheminAvant) << c.nom;
        EXPECT_EQ(d.m_pMateriaux->GetTaille(), 4) << c.nom;
    }
    // A path with no file is refused as well and also keeps the model.
    EXPECT_FALSE(d.OnOpenDocument(Chemin("absent.ray")));
    EXPECT_EQ(Resume(d.m_pRacine), avant);
}

// A model file that is a link to /dev/zero, a pipe or a folder is refused before a byte is read
// (it once was read whole until the memory ran out), named with what it is.
TEST_F(DocumentTest, AModelThatIsNotARegularFileIsRefusedBeforeReading) {
    COrvaneDoc d;
    RemplirModele(d, [&](std::unique_ptr<CComposant> c) { return Inserer(d, std::move(c)); });
    ASSERT_TRUE(d.OnSaveDocument(Chemin("bon.ray")));
    const std::vector<std::string> avant = Resume(d.m_pRacine);
    const std::string cheminAvant = d.GetPathName();
    // Reading this link would never reach an end, so the kind of file has to be found by following
    // the link before reading.
    ASSERT_EQ(symlink("/dev/zero", Chemin("zero.ray").c_str()), 0);
    // Opening a pipe for reading with no writer normally blocks, so a refusal that came too late
    // would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(Chemin("tube.ray").c_str(), 0600), 0);
    ASSERT_TRUE(CreerDossiers(Chemin("dossier.ray")));
    const std::pair<std::string, unsigned> cas[] = {
        {"zero.ray", 64742}, {"tube.ray", 64743}, {"dossier.ray", 64741}};
    for (const auto& [nom, texte] : cas) {
        const std::string p = Chemin(nom);
        FileReponsesTest::Vider();
        EXPECT_FALSE(d.OnOpenDocument(p)) << nom;
        std::string attendu = Texte(texte);
        // The expected text is built by putting the path in place of %s. If a text lost its %s,
        // find would give npos and replace would throw, so the test also depends on that
        // placeholder. The whole message is compared here, not just its start.
        attendu.replace(attendu.find("%s"), 2, p);
        EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{attendu}) << nom;
        EXPECT_EQ(Resume(d.m_pRacine), avant) << nom;
        EXPECT_EQ(d.GetPathName(), cheminAvant) << nom;
    }
}

TEST_F(DocumentTest, ModelCutInsideTheMonteCarloBlockOpensAndSaysSo) {
    // The three initialisers are the format number, a writer for the material block and a writer
    // for the tree; an empty writer leaves the fixture's own block in place.
    Fixture f{0x01030640, {}, {}};
    f.couperMonteCarlo = true;
    const std::string chemin = Chemin("coupe.ray");
    ASSERT_TRUE(EcrireFichierAtomique(chemin, EcrireFixture(f)));
    COrvaneDoc d;
    // Damage here is not fatal: the tree and earlier blocks are usable, so the open succeeds with
    // one message and keeps a text in m_strErreurMonteCarlo.
    ASSERT_TRUE(d.OnOpenDocument(chemin));
    EXPECT_FALSE(d.m_strErreurMonteCarlo.empty());
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], TexteFormate(64705, chemin));
    EXPECT_EQ(d.m_nNombreHistoires, 12345);  // read before the cut
    // The uncut fixture stores 7 lots, as the format test shows, so 20 can only be the default and
    // not a value from the file.
    EXPECT_EQ(d.m_nNombreLots, 20);          // cut: the default
    EXPECT_EQ(d.m_nNombreThreads, 1);
}

// One fixture per format: which fields each reader takes.
TEST_F(DocumentTest, FilesOfEveryFormatAreReadByTheirRules) {
    // Each flag tells whether a format stores that group of fields; where it is false, the checks
    // below expect a default, or for one text the value held before reading.
    struct Cas {
        int32_t version;
        bool description, textesNovice, vue, parametres, unites, deplacement, monteCarlo;
        int32_t materiauMonde;
    };
    // The rows are in rising order, and a group once stored stays stored. For example 0x01020301
    // is the first to give world material 2 instead of 0, and 0x01030607 lies between two steps:
    // its run text is read (from 0x01030606) but its options are not (from 0x01030608). A new
    // format needs a row here.
    const Cas cas[] = {
        {0x01000100, false, false, false, false, false, false, false, 0},
        {0x01000101, true, false, false, false, false, false, false, 0},
        {0x01010001, true, false, false, false, false, false, false, 0},
        {0x01010101, true, true, false, false, false, false, false, 0},
        {0x01010102, true, true, true, false, false, false, false, 0},
        {0x01020100, true, true, true, true, false, false, false, 0},
        {0x01020300, true, true, true, true, false, false, false, 0},
        {0x01020301, true, true, true, true, false, false, false, 2},
        {0x01030400, true, true, true, true, false, false, false, 2},
        {0x01030500, true, true, true, true, false, false, false, 2},
        {0x01030600, true, true, true, true, false, false, true, 2},
        {0x01030604, true, true, true, true, false, false, true, 2},
        {0x01030607, true, true, true, true, false, false, true, 2},
        {0x01030610, true, true, true, true, false, false, true, 2},
        {0x01030620, true, true, true, true, true, false, true, 2},
        {0x01030621, true, true, true, true, true, false, true, 2},
        {0x01030630, true, true, true, true, true, true, true, 2},
        {0x01030640, true, true, true, true, true, true, true, 2},
    };
    for (const Cas& c : cas) {
        // The trace puts the format number in hexadecimal into every failure of this pass, since
        // the checks are shared by all rows.
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        COrvaneDoc d;
        d.OnNewDocument();
        // These two values are planted before reading to tell a field that is reset from one that
        // is left alone.
        d.m_strDescription = "before";
        d.m_parametresNovice.textes[0] = "kept?";
        ASSERT_NO_THROW(Lire(d, EcrireFixture({c.version, {}, {}})));
        EXPECT_EQ(d.m_pRacine->type, CComposant::Structure);
        EXPECT_EQ(d.m_pRacine->nom, "Satellite");
        EXPECT_EQ(d.m_nMateriauMonde, c.materiauMonde);
        EXPECT_EQ(d.m_camera.x, 4.0);
        EXPECT_EQ(d.m_bGrilleActive, 0);
        EXPECT_EQ(d.m_nGrilleCouleur, 0x112233);
        ASSERT_EQ(d.m_pMateriaux->GetTaille(), 2);
        EXPECT_EQ(d.m_pMateriaux->materiaux[0].nom, Texte(34303));
        // Compared as float, so a density that passed through single precision still matches 2.7.
        EXPECT_FLOAT_EQ(static_cast<float>(d.m_pMateriaux->materiaux[1].densite), 2.7f);
        // Compositions are stored from 0x01020200 on; for an earlier format this list stays empty.
        EXPECT_EQ(d.m_pMateriaux->materiaux[1].listeZ.size(), c.version >= 0x01020200 ? 1u : 0u);
        EXPECT_EQ(d.m_strDescription, c.description ? "desc" : "");
        EXPECT_EQ(d.m_parametresNovice.typeCalcul, c.description ? 110 : 100);
        // Three outcomes: 0x01000100 leaves the planted "kept?" in place, 0x01000101 to 0x01010001
        // clear it although they hold no such text, and from 0x01010101 on it is read as "n1".
        EXPECT_EQ(d.m_parametresNovice.textes[0], c.textesNovice  ? "n1"
                                                  : c.description ? ""
                                                                  : "kept?");
        EXPECT_EQ(d.m_nTypeVue, c.vue ? 302 : 304);
        EXPECT_EQ(d.m_matriceVue[1], c.vue ? 1.0 : 0.0);
        EXPECT_EQ(d.m_bGrillePossible, c.vue ? 1 : 0);
        const ParametresRayTracing& p = d.m_parametresRayTracing;
        EXPECT_EQ(p.typeCourbe, c.parametres ? 202 : 201);
        EXPECT_EQ(p.uniteDose, c.unites ? 101 : 100);
        EXPECT_EQ(p.uniteEpaisseur, c.unites ? 104 : 102);
        EXPECT_EQ(p.courbePhoton, c.parametres);
        EXPECT_EQ(p.nTheta, c.parametres ? 12 : 30);
        EXPECT_EQ(d.m_nMethodeRayTracing, c.parametres ? 201 : 200);
        // The fixture's selection includes -1. From 0x01030621 on it is kept, giving {3, -1, 7};
        // the earlier formats with parameters drop it and give {3, 7}; formats without parameters
        // give an empty list.
        EXPECT_EQ(*d.SelectionDetecteursRayTracing(),
                  c.parametres ? (c.version >= 0x01030621 ? std::vector<int32_t>{3, -1, 7}
                                                          : std::vector<int32_t>{3, 7})
                               : std::vector<int32_t>{});
        EXPECT_EQ(p.uniteEnergieDeplacement, c.deplacement ? 108 : 107);
        EXPECT_EQ(p.fichierDeplacement, c.deplacement ? "d.dat" : "./DisplacementElectron.dat");
        EXPECT_EQ(d.m_nNombreHistoires, c.monteCarlo ? 12345 : 2000);
        EXPECT_EQ(d.m_nNombreLots, c.monteCarlo ? 7 : 20);
        EXPECT_EQ(d.m_entiersSource[1], c.monteCarlo ? 5 : 0);
        EXPECT_EQ(d.m_dValeurDirection, c.monteCarlo ? 0.75 : 0.0);
        EXPECT_EQ(d.m_drapeauxCalcul[3], c.version >= 0x01030604);
        // The source component is stored from 0x01030601 on, and the fixture names the root. For
        // 0x01030600 the rest of the Monte Carlo block is read but the source stays null.
        EXPECT_EQ(d.m_pComposantSource, c.version >= 0x01030601 ? d.m_pRacine : nullptr);
        EXPECT_EQ(d.m_strTexteCalcul, c.version >= 0x01030606 ? "run" : "");
        EXPECT_EQ(d.m_nTypeOptions, c.version >= 0x01030608 ? 3 : 2);
        EXPECT_EQ(d.m_dValeursOptions[0], c.version >= 0x01030608 ? 1.0 : 100.0);
        EXPECT_EQ(d.m_nOptionInverse, c.version >= 0x01030610 ? 6 : 0);
        EXPECT_EQ(d.m_strTextesMonteCarlo[0], c.version >= 0x01030640 ? "a" : "");
        if (c.monteCarlo) {
            // The stop mode is stored from 0x01030609 on; Monte Carlo files before that must give
            // 1, not the 0 of later fixtures.
            EXPECT_EQ(d.m_nModeArret, c.version >= 0x01030609 ? 0 : 1);
            EXPECT_FLOAT_EQ(static_cast<float>(d.FluxDefinition(0)->energieMin), 0.5f);
        }
        EXPECT_TRUE(d.m_strErreurMonteCarlo.empty());
    }
}

TEST_F(DocumentTest, SettingsFlagsAreTrueOnlyWhenStoredAsOne) {
    Fixture f{0x01030640, {}, {}};
    // 2 is neither of the usual flag values. It must read as false, and the proton flag must still
    // be true, which shows that the odd value does not disturb its neighbour.
    f.drapeauPhoton = 2;
    COrvaneDoc d;
    d.OnNewDocument();
    Lire(d, EcrireFixture(f));
    EXPECT_FALSE(d.m_parametresRayTracing.courbePhoton);
    EXPECT_TRUE(d.m_parametresRayTracing.courbeProton);
}

// Materials of a file that the list cannot keep as they are keep their components.
TEST_F(DocumentTest, MaterialBlockNeverGivesTwoMaterialsOneNumber) {
    // Feeds the reader clashing materials and checks two things: numbers in the list stay unique,
    // and boxes that used a dropped material are moved to the one that replaces it.
    const int32_t v = 0x01030640;
    struct Enregistrement {
        const char* nom;
        double densite;
        int32_t numero;
        std::vector<std::pair<int32_t, double>> c;
    };
    // Six records become four: Nothing 0, Alu 1, Copper 10, Iron 9. Copper's new number is one
    // above the largest in the whole block. One above the numbers seen so far would be 8 + 1 = 9,
    // which Iron, further down, already holds.
    const std::vector<Enregistrement> lus = {
        {"Nothing", 0.0, 0, {}},          {"Alu", 2.7, 1, {{13, 1.0}}},
        {"alu", 2.7, 5, {{13, 1.0}}},      // equal to the second: its components take number 1
        {"Gap", 0.0, 8, {{1, 1.0}}},       // a further void: components take the first's number
        {"Copper", 8.96, 1, {{29, 1.0}}},  // number already held: gets a number of its own
        {"Iron", 7.87, 9, {{26, 1.0}}},
    };
    Fixture f{v,
              [&](CArchive& ar) {
                  // The order is fixed by the file format: the number of materials, then for each
                  // its name, density, number, size of composition and pairs of atomic number and
                  // fraction. Types matter as much as order, hence the int32_t casts of the sizes.
                  ar << int32_t(lus.size());
                  for (const auto& m : lus) {
                      ar << std::string(m.nom) << m.densite << m.numero << int32_t(m.c.size());
                      for (const auto& p : m.c) ar << p.first << p.second;
                  }
              },
              {}};
    std::vector<CComposant*> feuilles;
    COrvaneDoc source;
    source.OnNewDocument();
    // One box per number whose fate is of interest: 1 stays, 5 is merged, 8 is a second void and 9
    // stays.
    for (int32_t numero : {1, 5, 8, 9}) {
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "b" + std::to_string(numero));
        b->materiau = numero;
        // Each box has the density of its material in the file, so no density variant is created
        // and the result depends on the renumbering alone.
        b->densite = numero == 8 ? 0.0 : numero == 9 ? 7.87 : 2.7;
        feuilles.push_back(Inserer(source, std::move(b)));
    }
    // The tree writer runs when EcrireFixture is called, so source and its boxes must still be
    // alive then. The tree is written in the same format as the file around it.
    f.arbre = [&](CArchive& ar) { source.m_pRacine->Serialize(ar, v); };

    COrvaneDoc d;
    d.OnNewDocument();
    Lire(d, EcrireFixture(f));
    std::set<int> numeros;
    // insert answers false in second when the number is already present, which makes this the
    // uniqueness check.
    for (const CMateriau& m : d.m_pMateriaux->materiaux)
        EXPECT_TRUE(numeros.insert(m.numero).second) << m.nom << " " << m.numero;
    ASSERT_EQ(d.m_pMateriaux->GetTaille(), 4);
    EXPECT_EQ(d.m_pMateriaux->materiaux[2].nom, "Copper");
    EXPECT_EQ(d.m_pMateriaux->materiaux[2].numero, 10);
    EXPECT_EQ(d.m_pMateriaux->materiaux[3].numero, 9);
    std::vector<int32_t> materiaux;
    std::function<void(const CComposant*)> parcourir = [&](const CComposant* c) {
        if (c->type == CComposant::Boite) materiaux.push_back(c->materiau);
        for (const auto& e : c->enfants) parcourir(e.get());
    };
    parcourir(d.m_pRacine);
    // In pre-order, the order of insertion: box 1 keeps 1, box 5 moves to 1, box 8 moves to 0 and
    // box 9 keeps 9. No box follows Copper to 10, because number 1 belongs to the first material
    // that had it.
    EXPECT_EQ(materiaux, (std::vector<int32_t>{1, 1, 0, 9}));
}

// A number given twice when the largest number is already the int32 maximum leaves no fresh number
// above it: the block is refused as damage instead of overflowing.
TEST_F(DocumentTest, MaterialNumberGivenTwiceAtTheInt32MaximumIsRefused) {
    const int32_t v = 0x01030640;
    // A fresh number would be 2147483647 + 1, which does not fit in int32 and is undefined
    // behaviour for signed integers, so the limit has to be tested before adding.
    const int32_t maxi = std::numeric_limits<int32_t>::max();
    Fixture f{v,
              [&](CArchive& ar) {
                  ar << int32_t(3);
                  ar << std::string("Nothing") << 0.0 << int32_t(0) << int32_t(0);
                  ar << std::string("Alu") << 2.7 << maxi << int32_t(1) << int32_t(13) << 1.0;
                  ar << std::string("Copper") << 8.96 << maxi << int32_t(1) << int32_t(29) << 1.0;
              },
              {}};
    COrvaneDoc source;
    source.OnNewDocument();
    f.arbre = [&](CArchive& ar) { source.m_pRacine->Serialize(ar, v); };
    COrvaneDoc d;
    d.OnNewDocument();
    // Taken before the open, so the last check shows that none of the three materials got into the
    // document's list.
    const int avant = d.m_pMateriaux->GetTaille();
    const std::string chemin = Chemin("maxi.ray");
    ASSERT_TRUE(EcrireFichierAtomique(chemin, EcrireFixture(f)));
    FileReponsesTest::Vider();
    EXPECT_FALSE(d.OnOpenDocument(chemin));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    // rfind with position 0 is a test for "starts with": the fixed text must open the message, and
    // a detail may follow.
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0].rfind(TexteFormate(64702, chemin), 0), 0u)
        << FileReponsesTest::TextesMontres()[0];
    EXPECT_EQ(d.m_pMateriaux->GetTaille(), avant);
}

TEST_F(DocumentTest, MaterialWithoutCompositionUnknownToTheReferenceBecomesAluminium) {
    Fixture f{0x01030640,
              [](CArchive& ar) {
                  ar << int32_t(2) << std::string("Nothing") << 0.0 << int32_t(0) << int32_t(0);
                  // The last zero is the size of the composition. With nothing stored and a name
                  // the reference data does not know, the reader falls back to element 13,
                  // aluminium, and tells the user which material it changed.
                  ar << std::string("Unobtainium") << 5.0 << int32_t(3) << int32_t(0);
              },
              {}};
    COrvaneDoc d;
    d.OnNewDocument();
    FileReponsesTest::Vider();
    Lire(d, EcrireFixture(f));
    ASSERT_EQ(d.m_pMateriaux->GetTaille(), 2);
    EXPECT_EQ(d.m_pMateriaux->materiaux[1].listeZ, std::vector<int>{13});
    bool montre = false;
    // All messages are searched, since others may be shown during the same read.
    for (const std::string& t : FileReponsesTest::TextesMontres())
        montre |= t == Texte(34013) + " : Unobtainium - " + Texte(34531);
    EXPECT_TRUE(montre);
}

TEST_F(DocumentTest, OldFileIsConvertedBesideItWithoutOverwritingUnasked) {
    // Records the arguments of each launch, so the test can count them and look at the path
    // without starting a process. TearDown drops the lambda that refers to this local.
    std::vector<std::vector<std::string>> lances;
    COrvaneDoc::LanceurInstance() = [&](const std::vector<std::string>& a) {
        lances.push_back(a);
        return true;
    };
    const std::string ancien = Chemin("vieux.ray");
    // 0x01020300 is readable but older than the current 0x01030640, so opening it asks for a
    // conversion instead of loading it directly.
    ASSERT_TRUE(EcrireFichierAtomique(ancien, EcrireFixture({0x01020300, {}, {}})));
    const std::string converti = Chemin("vieux_V3.ray");

    COrvaneDoc d;
    d.OnNewDocument();
    // Answers are queued before the call that shows the dialog and are used in order, so there
    // must be one for each question asked.
    FileReponsesTest::Ajouter(IDCANCEL);
    EXPECT_FALSE(d.OnOpenDocument(ancien));
    // The cancel flag is back to 0 once the open has returned, so one refusal does not affect the
    // next open.
    EXPECT_EQ(d.m_bConversionAnnulee, 0);
    EXPECT_EQ(d.m_pRacine->nom, Texte(32810));  // a new empty model
    EXPECT_FALSE(FichierExiste(converti));
    EXPECT_TRUE(lances.empty());

    FileReponsesTest::Ajouter(IDOK);
    EXPECT_TRUE(d.OnOpenDocument(ancien));
    ASSERT_TRUE(FichierExiste(converti));
    ASSERT_EQ(lances.size(), 1u);
    // The converted file's path is the last argument given to the new instance, and the current
    // document takes the same path.
    EXPECT_EQ(lances[0].back(), converti);
    EXPECT_EQ(d.GetPathName(), converti);
    COrvaneDoc r;
    ASSERT_TRUE(r.OnOpenDocument(converti));
    EXPECT_EQ(r.m_pRacine->nom, "Satellite");
    EXPECT_EQ(Octets(converti)[0], 0x40);  // the current format, little-endian

    // A converted file that exists is replaced only when the user says so.
    const std::vector<uint8_t> avant = Octets(converti);
    // Eight known bytes stand in for a file of the user's; a rewrite of any kind would show.
    ASSERT_TRUE(EcrireFichierAtomique(converti, std::string("precious")));
    // Two answers for two questions: OK to convert, then No to replacing the existing file. The
    // open still answers true, but nothing is written and no instance is launched.
    FileReponsesTest::Ajouter(IDOK);
    FileReponsesTest::Ajouter(IDNO);
    EXPECT_TRUE(d.OnOpenDocument(ancien));
    EXPECT_EQ(Octets(converti), std::vector<uint8_t>({'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    EXPECT_EQ(lances.size(), 1u);
    FileReponsesTest::Ajouter(IDOK);
    FileReponsesTest::Ajouter(IDYES);
    EXPECT_TRUE(d.OnOpenDocument(ancien));
    // Replacing gives the same bytes as the first conversion, so the conversion depends on the old
    // file alone.
    EXPECT_EQ(Octets(converti), avant);
    EXPECT_EQ(lances.size(), 2u);
}

// The save of a model loses nothing: a read-only model file is not replaced (the user is told,
// naming it, and the model stays to be saved), a model reached through a symbolic link is
// written to the link's target, and what a killed save left beside the model goes when the
// model is opened again.
TEST_F(DocumentTest, SaveRefusesAReadOnlyModelFollowsLinksAndOpenClearsKilledSaves) {
    COrvaneDoc d;
    RemplirModele(d, [&](std::unique_ptr<CComposant> c) { return Inserer(d, std::move(c)); });
    const std::string chemin = Chemin("m.ray");
    ASSERT_TRUE(d.OnSaveDocument(chemin));
    const std::vector<uint8_t> avant = Octets(chemin);
    // A save that writes beside the file and renames needs write access to the folder, not to the
    // file, so the system would let it replace a read-only model. The document has to check the
    // mode itself.
    ASSERT_EQ(::chmod(chemin.c_str(), 0444), 0);
    d.m_strDescription = "changed";
    d.SetModifiedFlag(true);
    FileReponsesTest::Vider();
    EXPECT_FALSE(d.OnSaveDocument(chemin));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], TexteFormate(64710, chemin));
    EXPECT_EQ(Octets(chemin), avant);
    struct stat s;
    ASSERT_EQ(::stat(chemin.c_str(), &s), 0);
    // Content alone would not be enough: the mode must still be 0444, so the refused save has not
    // touched the permissions either.
    EXPECT_EQ(s.st_mode & 07777, 0444u);
    EXPECT_TRUE(d.IsModified());

    ASSERT_TRUE(CreerDossiers(Chemin("modeles")));
    // The target is relative to the link's own folder and does not exist yet, so the save has to
    // resolve the link and create the file behind it.
    ASSERT_EQ(::symlink("modeles/cible.ray", Chemin("lien.ray").c_str()), 0);
    ASSERT_TRUE(d.OnSaveDocument(Chemin("lien.ray")));
    // lstat looks at the link itself, where stat would follow it. A rename onto the link's path
    // would have turned it into a regular file.
    ASSERT_EQ(::lstat(Chemin("lien.ray").c_str(), &s), 0);
    EXPECT_TRUE(S_ISLNK(s.st_mode));
    COrvaneDoc r;
    ASSERT_TRUE(r.OnOpenDocument(Chemin("modeles/cible.ray")));
    EXPECT_EQ(r.m_strDescription, "changed");

    // A save killed half-way: its temporary, named after a process that has ended.
    const pid_t p = ::fork();
    // _exit ends the child at once, without running the test program's exit handlers or flushing
    // its copied buffers.
    if (p == 0) ::_exit(0);
    int etat = 0;
    // The wait reaps the child. Until then it stays in the process table as a zombie and its
    // number could still pass for a running process.
    ASSERT_EQ(::waitpid(p, &etat, 0), p);
    // The name holds the model's name, the process number and a counter; the process number tells
    // a leftover from a save still in progress.
    const std::string reste = Chemin("modeles/cible.ray.tmp-" + std::to_string(p) + "-0");
    ASSERT_TRUE(EcrireFichierAtomique(reste, std::string(1000, 'x')));
    // Opened through the link, while the leftover lies in the target's folder: the clean-up has to
    // follow the link too.
    ASSERT_TRUE(r.OnOpenDocument(Chemin("lien.ray")));
    EXPECT_EQ(ListerDossier(Chemin("modeles")), std::vector<std::string>{"cible.ray"});
}

TEST_F(DocumentTest, NewAndOpenLetGoOfTheOldTree) {
    COrvaneDoc d;
    RemplirModele(d, [&](std::unique_ptr<CComposant> c) { return Inserer(d, std::move(c)); });
    const std::string chemin = Chemin("m.ray");
    ASSERT_TRUE(d.OnSaveDocument(chemin));
    // Points into the tree that OnNewDocument is about to release; afterwards it must be the new
    // root, not an address in the old tree.
    d.m_pComposantSelectionne = d.m_pRacine->enfants[0].get();
    ASSERT_TRUE(d.OnNewDocument());
    EXPECT_TRUE(d.SelectionDetecteursRayTracing()->empty());
    EXPECT_EQ(d.m_pComposantSource, nullptr);
    EXPECT_EQ(d.m_pComposantSelectionne, d.m_pRacine);
    EXPECT_EQ(d.m_pRacine->NbEnfants(), 0);
    EXPECT_EQ(d.m_pRacine->nom, Texte(32810));
    // The default list has three materials, which is why a model with one more is expected to have
    // four elsewhere.
    ASSERT_EQ(d.m_pMateriaux->GetTaille(), 3);
    EXPECT_EQ(d.m_pMateriaux->materiaux[1].numero, 1);
    EXPECT_DOUBLE_EQ(d.m_pMateriaux->materiaux[2].densite, 2.33);
    EXPECT_EQ(d.m_pAction->NombreEntrees(), 0);
    ASSERT_TRUE(d.OnOpenDocument(chemin));
    // The selection was emptied by the new model, so these values come from the file and not from
    // what the document held before.
    EXPECT_EQ(*d.SelectionDetecteursRayTracing(), (std::vector<int32_t>{4, 9}));
}

TEST_F(DocumentTest, TreeNumberingIsPreOrder) {
    COrvaneDoc d;
    d.OnNewDocument();
    CComposant* a = Feuille(d, CComposant::Boite, "a");
    CComposant* b = Feuille(d, CComposant::Sphere, "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // n is the running counter of the recursive walk, passed by reference, and must be 0 before
    // each call; a value left from the last search would shift the numbers.
    int n = 0;
    const int ia = COrvaneDoc::IndexDansArbre(d.m_pRacine, a, n);
    n = 0;
    const int ib = COrvaneDoc::IndexDansArbre(d.m_pRacine, b, n);
    EXPECT_LT(ia, ib);
    // Number and component must convert both ways, since a file stores the source by its place in
    // the tree.
    for (CComposant* c : {d.m_pRacine, a, b}) {
        n = 0;
        const int i = COrvaneDoc::IndexDansArbre(d.m_pRacine, c, n);
        n = 0;
        EXPECT_EQ(COrvaneDoc::TrouverComposantParIndex(d.m_pRacine, i, n), c);
    }
    n = 0;
    // Numbers run from 0, so the count of objects is the first one past the end and finds nothing.
    EXPECT_EQ(COrvaneDoc::TrouverComposantParIndex(d.m_pRacine,
                                                   COrvaneDoc::CompterObjets(d.m_pRacine), n),
              nullptr);
    n = 0;
    // This component never joins the tree, so the search must answer -1 rather than the last
    // number it counted.
    CComposant autre(CComposant::Boite, 0, "");
    EXPECT_EQ(COrvaneDoc::IndexDansArbre(d.m_pRacine, &autre, n), -1);
}

TEST_F(DocumentTest, OpenChecksTheFileQuietlyAndKeepsTheCheckedTree) {
    // A box of aluminium's number at another density: reading it makes a variant and says so;
    // a CAD solid beside it is meshed while it is read.
    COrvaneDoc d;
    d.OnNewDocument();
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Dense");
    // A cube of 10 in the default place; the solid below starts at x = 20.
    boite->dim1 = boite->dim2 = boite->dim3 = 10;
    boite->materiau = 1;
    boite->densite = 5.0;
    Inserer(d, std::move(boite));
    auto cao =
        std::make_unique<CComposant>(BRepPrimAPI_MakeBox(gp_Pnt(20, 0, 0), 10, 10, 10).Shape());
    // Unlike the box, the solid has a density that suits its number, so it adds no message and the
    // count of one below belongs to the box.
    cao->materiau = 2;
    cao->densite = 2.33;
    Inserer(d, std::move(cao));
    const std::string chemin = Chemin("variante.ray");
    ASSERT_TRUE(d.OnSaveDocument(chemin));

    COrvaneDoc r;
    ASSERT_TRUE(r.OnNewDocument());
    FileReponsesTest::Vider();
    ASSERT_TRUE(r.OnOpenDocument(chemin));
    // The reconciliation is told once, not once per read.
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u) << (textes.empty() ? "" : textes[0]);
    EXPECT_EQ(Resume(r.m_pRacine).size(), Resume(d.m_pRacine).size());
    // The variant the check made is in the model's list, and the box uses it.
    const CComposant* dense = r.m_pRacine->enfants[0]->enfants[0]->enfants[0].get();
    ASSERT_EQ(dense->nom, "Dense");
    const int index = r.m_pMateriaux->RechercherNumero(dense->materiau);
    ASSERT_GE(index, 0);
    EXPECT_EQ(r.m_pMateriaux->materiaux[static_cast<size_t>(index)].densite, 5.0);
    // The materials were read while another document was in use. Their table pointers must now
    // lead to this document's table, or they would dangle once the other one is destroyed.
    EXPECT_EQ(r.m_pMateriaux->tableElements, r.m_pTableElements.get());
    for (const CMateriau& m : r.m_pMateriaux->materiaux)
        EXPECT_EQ(m.tableElements, r.m_pTableElements.get()) << m.nom;
    // The CAD solid came with its mesh and is the model's own (the scratch document is gone).
    const CComposant* solide = r.m_pRacine->enfants[1]->enfants[0]->enfants[0].get();
    ASSERT_EQ(solide->type, CComposant::SolideCAO);
    ASSERT_NE(solide->formeCAO, nullptr);
    EXPECT_NE(solide->formeCAO->maillage, nullptr);
    // The selection follows the adopted tree and does not stay on the root it replaced.
    EXPECT_EQ(r.m_pComposantSelectionne, r.m_pRacine);
    // A second open of the same file still tells it once.
    FileReponsesTest::Vider();
    ASSERT_TRUE(r.OnOpenDocument(chemin));
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
}

TEST_F(DocumentTest, EveryDocumentHasTheNucleiOfItsOwnElementTable) {
    CTableElements elements;
    elements.Remplir();
    CTableIons attendu;
    // The nuclei are derived from the element table, so the pointer has to be set before Remplir.
    attendu.tableElements = &elements;
    ASSERT_TRUE(attendu.Remplir());
    ASSERT_GT(attendu.noyaux.size(), 1000u);
    for (int i = 0; i < 2; ++i) {
        // Both values of the constructor's flag are tried, since the nuclei must be there either
        // way.
        COrvaneDoc d(i == 1);
        ASSERT_NE(d.m_pTableIons, nullptr);
        EXPECT_EQ(d.m_pTableIons->tableElements, d.m_pTableElements.get());
        ASSERT_EQ(d.m_pTableIons->noyaux.size(), attendu.noyaux.size());
        // A step of 97 samples the whole list cheaply: with more than 1000 nuclei it compares at
        // least 11 (0, 97, ... 970).
        for (size_t n = 0; n < attendu.noyaux.size(); n += 97) {
            EXPECT_EQ(d.m_pTableIons->noyaux[n].nom, attendu.noyaux[n].nom);
            EXPECT_EQ(d.m_pTableIons->noyaux[n].codePDG, attendu.noyaux[n].codePDG);
            EXPECT_DOUBLE_EQ(d.m_pTableIons->noyaux[n].masse, attendu.noyaux[n].masse);
        }
        EXPECT_EQ(d.m_pTableIons->alpha.codePDG, CTableIons::CODE_ALPHA);
        // Refilled from the document's own element table, it stays the same.
        ASSERT_TRUE(d.m_pTableIons->Remplir());
        // An unchanged size shows that refilling replaces the nuclei and does not append a second
        // set.
        EXPECT_EQ(d.m_pTableIons->noyaux.size(), attendu.noyaux.size());
    }
}
