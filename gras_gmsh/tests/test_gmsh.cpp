// The charging meshes: the file layout typed from the format, the materials reader, the
// surfaces of a volume with its voids cut, and the files of real models read back by gmsh
// (counts, element data, enclosed volume and orientation), with the failures that must leave
// the folder as it was.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "gras_gmsh/gmsh/CGestionGMSH.h"
#include "gras_gmsh/gmsh/MateriauxCharge.h"
#include "gras_gmsh/tests/OutilsGRAS.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

namespace {

// Appends at index NbEnfants(), so children stay in call order; the tests rely on this when they
// take GetEnfant(0) as the solid of an element. The raw pointer returned is borrowed: callers use
// it while the tree lives and do not delete it.
CComposant* Ajouter(CComposant& groupe, int32_t kind, const std::string& nom) {
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    return groupe.InsererEnfant(groupe.NbEnfants(), c);
}

// Aluminium leaf (material 1) or void leaf (material 0) placed by a translation.
CComposant* Feuille(CComposant& element, int32_t kind, const std::string& nom, bool plein,
                    double x = 0, double y = 0, double z = 0) {
    CComposant* f = Ajouter(element, kind, nom);
    f->materiau = plein ? 1 : 0;
    f->densite = plein ? 2.7 : 0;
    // A leaf at the origin gets no transformation at all, rather than a translation by zero.
    if (x != 0 || y != 0 || z != 0)
        f->InsererTransformation(
            0, CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0));
    return f;
}

// Model tree for the tests: a Structure root, one Region under it, then elements holding leaves.
// racine owns the tree, so the pointers handed out by Boite and Sphere must not be used after the
// Modele is gone.
struct Modele {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
    // Filled in the constructor body, which runs after the member initialisers, so racine already
    // exists when Ajouter dereferences it.
    CComposant* region = nullptr;
    Modele() { region = Ajouter(*racine, CComposant::Region, "R"); }
    // An element holding a box lx x ly x lz centred at (x, y, z), with a centred box void of side v.
    CComposant* Boite(const std::string& nom, double lx, double ly, double lz, double v = 0,
                      double x = 0, double y = 0, double z = 0) {
        // The solid goes in before the void, which keeps it at child 0. With lx, ly, lz = 10, 20,
        // 30 and v = 2 the element encloses 6000 - 8 = 5992, the volume expected further down.
        CComposant* e = Ajouter(*region, CComposant::Element, nom);
        Feuille(*e, CComposant::Boite, nom + " solid", true, x, y, z)
            ->DefinirBoite(lx, ly, lz, 0, 1);
        // v = 0 means no void leaf at all. The void takes the same offset as the solid, so it
        // stays centred in it wherever the box is placed.
        if (v > 0)
            Feuille(*e, CComposant::Boite, nom + " void", false, x, y, z)
                ->DefinirBoite(v, v, v, 0, 1);
        return e;
    }
    CComposant* Sphere(const std::string& nom, double r) {
        CComposant* e = Ajouter(*region, CComposant::Element, nom);
        Feuille(*e, CComposant::Sphere, nom + " solid", true)->DefinirSphere(r, 0, 1);
        return e;
    }
    // To be called after the last leaf or transformation is added and before any surface is built;
    // a test that adds boxes later calls it again.
    void Preparer() { racine->MettreAJourMatrices(); }
};

// Cuts on "\r\n" only, so a bare "\n" stays inside its line and makes the comparison with the
// expected lines fail. The terminator of the last line yields no extra entry: "a\r\nb\r\n" gives
// {"a", "b"}, while an empty line in the middle is kept as "".
std::vector<std::string> LignesTexte(const std::string& s) {
    std::vector<std::string> r;
    size_t d = 0;
    while (d < s.size()) {
        const size_t f = s.find("\r\n", d);
        if (f == std::string::npos) {
            r.push_back(s.substr(d));
            break;
        }
        r.push_back(s.substr(d, f - d));
        d = f + 2;
    }
    return r;
}

// Remplir returns void because ASSERT_TRUE needs it. A failed assertion there ends Remplir alone:
// the calling test goes on, with the volumes pushed so far.
class GmshTest : public GRASTest {
protected:
    // A writer on the volumes of the elements, each with its surfaces built.
    void Remplir(CGestionGMSH& g, const std::vector<CComposant*>& elements,
                 const std::string& sortie) {
        g.dossierSortie = sortie;
        // A fixed date keeps the header independent of the clock, so two runs on the same model
        // can be compared as text.
        g.dateImposee = "10:05:00 Saturday, March 14, 2026";
        for (CComposant* e : elements) {
            // A fresh volume for each element, so no part or reason carries over from the previous
            // one. The copy pushed into g.volumes shares the mesh through its shared pointer.
            CVolumeGMSH v;
            v.element = e;
            std::string raison;
            ASSERT_TRUE(ConstruirePartiesGMSH(v, raison)) << raison;
            g.volumes.push_back(v);
        }
    }
};

// A hand-made volume of two faces sharing four nodes (a folded square).
CVolumeGMSH VolumeManuel() {
    auto m = std::make_shared<MaillageGMSH>();
    // The fourth node is lifted to z = 0.5, so the text also shows a coordinate that is not a
    // whole number.
    m->noeuds = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5}};
    // Node indices count from 0 here and from 1 in the file: {3, 2, 1} is written "4 3 2". Face 0
    // gives triangle 1, face 1 gives triangles 2 and 3, since the numbering runs on across faces.
    m->faces = {{{0, 1, 2}}, {{0, 2, 3}, {3, 2, 1}}};
    CVolumeGMSH v;
    v.maillage = m;
    // The material and value of the volume as a whole, written in $VolumeProperties; they are
    // separate from those of its parts.
    v.materiau = 7;
    v.valeur = 300.0;
    // One part per face, in face order, with material -1 (none) and value -1, the same state in
    // which ConstruirePartiesGMSH leaves its parts.
    v.parties = {{0, -1, -1.0}, {1, -1, -1.0}};
    return v;
}

}  // namespace

TEST_F(GmshTest, FusedFileHasTheHeaderMeshAndNegatedRunParameters) {
    CGestionGMSH g;
    g.cheminModele = "/models/plate.ray";
    g.dateImposee = "10:05:00 Saturday, March 14, 2026";
    // Seven distinct cases for the number format: 3, 4 and 5 come out with their sign changed (5
    // gives -5.000000, -3 gives 3.000000), 6 is written as an integer, the others as they are. The
    // zero of parametre3 must print as -0.000000, which a true negation of a double gives and a
    // subtraction from 0 would not.
    g.parametre1 = 1.5;
    g.parametre2 = 2;
    g.parametre3 = 0;
    g.parametre4 = 5;
    g.parametre5 = -3;
    g.parametre6 = 2;
    g.parametre7 = 7.25;
    // The mesh is put in place directly, so the text is checked alone, without any fusion of
    // solids.
    g.maillageFusionne = std::make_unique<MaillageGMSH>(*VolumeManuel().maillage);
    std::string s;
    ASSERT_TRUE(g.TexteGeometrieFusionnee(s));
    // The first line feed must directly follow a carriage return. If the text had no line break at
    // all the two sides would differ too, as npos + 1 wraps to 0.
    EXPECT_EQ(s.find('\n'), s.find("\r\n") + 1);
    // In $Elements each line is number, type 2 (three-node triangle), 0 tags, then the three
    // nodes.
    const std::vector<std::string> attendu = {"$MeshFormat",
                                              "\t2.2 0 8",
                                              "$EndMeshFormat",
                                              "$Header",
                                              "\t/models/plate.ray",
                                              "\t10:05:00 Saturday, March 14, 2026",
                                              "$EndHeader",
                                              "$Nodes",
                                              "\t4",
                                              "\t1 0.000000 0.000000 0.000000",
                                              "\t2 1.000000 0.000000 0.000000",
                                              "\t3 1.000000 1.000000 0.000000",
                                              "\t4 0.000000 1.000000 0.500000",
                                              "$EndNodes",
                                              "$Elements",
                                              "\t3",
                                              "\t1 2 0 1 2 3",
                                              "\t2 2 0 1 3 4",
                                              "\t3 2 0 4 3 2",
                                              "$EndElements",
                                              "$RunParameters",
                                              "\t1.500000",
                                              "\t2.000000",
                                              "\t-0.000000",
                                              "\t-5.000000",
                                              "\t3.000000",
                                              "\t2",
                                              "\t7.250000",
                                              "$EndRunParameters"};
    EXPECT_EQ(LignesTexte(s), attendu);
}

// Works on triangles 1 (part 0) and 2 and 3 (part 1). A part with material -1 is left out of both
// $ElementData blocks whatever its value, while its triangles keep their numbers in $Elements.
TEST_F(GmshTest, VolumeFileListsMaterialsAndAlphaOfTheSurfacesThatHaveOne) {
    struct Cas {
        int32_t materiau0, materiau1;
        double valeur0, valeur1;
        std::vector<std::string> materiaux, alpha;  // value lines of both blocks
        // The entry count, the last integer tag of each block; it must equal the number of value
        // lines, or a reader would misplace the end of the block.
        std::string compte;
    };
    // In the last case part 0 has value 4 but no material, so triangle 1 is absent and the lines
    // start at 2, with a count of 2. The 1e30 is formatted by the same %f, which prints all its
    // digits, so the expected text need not spell them out.
    const Cas cas[] = {
        // No material anywhere: counts 0, every triangle still in $Elements.
        {-1, -1, 4, 0, {}, {}, "\t0"},
        // Value 0 gives 1e30 written with %f, 4 gives 0.25, a negative value 0.
        {2,
         3,
         4,
         0,
         {"\t1 2 ", "\t2 3 ", "\t3 3 "},
         {"\t1 0.250000", "\t2 " + Format("%f", 1e30), "\t3 " + Format("%f", 1e30)},
         "\t3"},
        // A part without material keeps its place in the numbering.
        {-1, 5, 4, -2, {"\t2 5 ", "\t3 5 "}, {"\t2 0.000000", "\t3 0.000000"}, "\t2"},
    };
    for (const Cas& c : cas) {
        CGestionGMSH g;
        // cheminModele is left unset, which is why the first header line is expected to be a lone
        // tab.
        g.dateImposee = "d";
        CVolumeGMSH v = VolumeManuel();
        v.parties[0].materiau = c.materiau0;
        v.parties[1].materiau = c.materiau1;
        v.parties[0].valeur = c.valeur0;
        v.parties[1].valeur = c.valeur1;
        g.volumes.push_back(v);
        std::string s;
        ASSERT_TRUE(g.TexteVolume(0, s));
        const std::vector<std::string> l = LignesTexte(s);
        std::vector<std::string> attendu = {"$MeshFormat", "\t2.2 0 8", "$EndMeshFormat",
                                            "$Header",     "\t",        "\td",
                                            "$EndHeader",  "$Nodes",    "\t4"};
        // The nine lines above put the first node at index 9. The node lines are taken from the
        // output itself, because their text is already checked with the fused file.
        for (int i = 0; i < 4; ++i) attendu.push_back(l[9 + static_cast<size_t>(i)]);
        for (const char* x : {"$EndNodes", "$Elements", "\t3", "\t1 2 0 1 2 3", "\t2 2 0 1 3 4",
                              "\t3 2 0 4 3 2", "$EndElements"})
            attendu.push_back(x);
        // Both blocks have the same frame: one string tag, no real tag, three integer tags (step
        // 0, one component, the count). The name is chosen by the address of the list and not by
        // its content, since in the first case both lists are empty and would compare equal.
        for (const auto* bloc : {&c.materiaux, &c.alpha}) {
            attendu.push_back("$ElementData");
            for (const std::string& t :
                 {std::string("\t1"),
                  std::string(bloc == &c.materiaux ? "\t\"Materials\"" : "\t\"Alpha\""),
                  std::string("\t0"), std::string("\t3"), std::string("\t0"), std::string("\t1"),
                  c.compte})
                attendu.push_back(t);
            attendu.insert(attendu.end(), bloc->begin(), bloc->end());
            attendu.push_back("$EndElementData");
        }
        for (const char* x : {"$VolumeProperties", "\t7", "\t300.000000", "$EndVolumeProperties"})
            attendu.push_back(x);
        EXPECT_EQ(l, attendu) << c.materiau0 << " " << c.materiau1;
    }
}

TEST_F(GmshTest, MaterialsFileCasesOfTheReader) {
    struct Cas {
        const char* texte;
        LectureMateriaux resultat;
        std::vector<std::pair<std::string, bool>> attendus;  // name, sansValeur, after "..."
    };
    // A value of 0 counts as a value and a negative one does not: "0" leaves sansValeur false,
    // "-1" sets it, and so does a material with no property at all. Exponents are read as numbers,
    // as "1e3" shows.
    const Cas cas[] = {
        {"<Assembly><MaterialProperties Name=\"Kapton\"><Property Index=\"2\" Value=\"0\"/></MaterialProperties>"
         "<MaterialProperties Name=\"Gold\"/></Assembly>",
         LectureMateriaux::Lu,
         {{"Kapton", false}, {"Gold", true}}},
        // Only the first property of index 2 counts.
        {"<Assembly><MaterialProperties Name=\"A\"><Property Index=\"2\" Value=\"-1\"/>"
         "<Property Index=\"2\" Value=\"4\"/></MaterialProperties></Assembly>",
         LectureMateriaux::Lu,
         {{"A", true}}},
        // Another index is passed over; a value that is not a number gives no value.
        {"<Assembly><MaterialProperties Name=\"B\"><Property Index=\"1\" Value=\"3\"/><Property Index=\"2\" Value=\"abc\"/>"
         "</MaterialProperties><MaterialProperties Name=\"C\"><Property Index=\"1\" Value=\"3\"/>"
         "<Property Index=\"2\" Value=\"1e3\"/></MaterialProperties></Assembly>",
         LectureMateriaux::Lu,
         {{"B", true}, {"C", false}}},
        // A property before any material changes nothing (the materials after it are read); a
        // material without Name is no material.
        {"<Assembly><Property Index=\"2\" Value=\"5\"/><MaterialProperties Id=\"x\"/>"
         "<MaterialProperties Other=\"1\" Name=\"D\"/></Assembly>",
         LectureMateriaux::Lu,
         {{"D", true}}},
        // UTF-8 names come in whole.
        {"<Assembly><MaterialProperties Name=\"Téflon\"/></Assembly>",
         LectureMateriaux::Lu,
         {{"Téflon", true}}},
        {"<Assembly></Assembly>", LectureMateriaux::Vide, {}},
        {"<Assembly><MaterialProperties Name=\"E\">", LectureMateriaux::Illisible, {}},
        {"not xml at all", LectureMateriaux::Illisible, {}},
    };
    for (const Cas& c : cas) {
        std::vector<CMateriauCharge> m;
        std::string erreur;
        EXPECT_EQ(LireTexteMateriauxCharge(c.texte, m, erreur), c.resultat) << c.texte;
        // One more than the materials expected, for the "..." entry at the head. It is there for
        // an empty or unreadable text too: the cut-off file that opens material E must give a list
        // of size 1, without E.
        ASSERT_EQ(m.size(), c.attendus.size() + 1) << c.texte;
        EXPECT_EQ(m[0].nom, "...");
        // The same -1 that a part without material carries. The materials that follow count from
        // 0, so Kapton sits at m[1] with indice 0.
        EXPECT_EQ(m[0].indice, -1);
        for (size_t i = 0; i < c.attendus.size(); ++i) {
            EXPECT_EQ(m[i + 1].nom, c.attendus[i].first) << c.texte;
            EXPECT_EQ(m[i + 1].sansValeur, c.attendus[i].second) << c.texte;
            EXPECT_EQ(m[i + 1].indice, static_cast<int32_t>(i));
        }
    }
}

TEST_F(GmshTest, MaterialsFileMissingOrTooLargeIsRefusedAndTheExampleReads) {
    std::vector<CMateriauCharge> m;
    std::string erreur;
    EXPECT_EQ(LireMateriauxCharge(dossier + "absent.xml", m, erreur), LectureMateriaux::Illisible);
    // A failed read still leaves the "..." entry, so the list is never empty after a call.
    EXPECT_EQ(m.size(), 1u);
    {
        // The inner block closes the stream, and so flushes it, before the file is read.
        std::ofstream f(dossier + "huge.xml");
        f << "<Assembly>";
        const std::string bloc(1 << 20, ' ');
        // The bound is inclusive, so one block more than the limit's whole mebibytes is written: a
        // limit of 4 MiB would give 5 blocks. The content is an otherwise well-formed empty
        // Assembly, which leaves the size as the only ground for refusal.
        for (long long n = 0; n <= kTailleMaxMateriaux >> 20; ++n) f << bloc;
        f << "</Assembly>";
    }
    EXPECT_EQ(LireMateriauxCharge(dossier + "huge.xml", m, erreur), LectureMateriaux::Illisible);
    EXPECT_EQ(erreur, "too large");
    // The installed example, under a path with non-ASCII letters.
    CreerDossiers(dossier + "matériaux");
    std::string exemple;
    ASSERT_TRUE(
        LireFichier(std::string(VOSTREL_SOURCE_DIR) + "/data/NascapMaterials.xml", exemple));
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "matériaux/NascapMaterials.xml", exemple));
    // ref.dat itself is never created: the path is built from the text of the reference alone, and
    // the second argument is not needed when a reference is given.
    EXPECT_EQ(
        LireMateriauxCharge(CheminMateriauxCharge(dossier + "matériaux/ref.dat", ""), m, erreur),
        LectureMateriaux::Lu)
        << erreur;
    // The "..." entry and at least two materials, the fewest that can show both states of
    // sansValeur.
    EXPECT_GE(m.size(), 3u);
    bool avecValeur = false, sansValeur = false;
    // Starts at 1 to pass over "...". The conditional yields one of the two flags as an lvalue, so
    // each material sets the flag of its own kind.
    for (size_t i = 1; i < m.size(); ++i) (m[i].sansValeur ? sansValeur : avecValeur) = true;
    EXPECT_TRUE(avecValeur);
    EXPECT_TRUE(sansValeur);
}

TEST_F(GmshTest, MaterialsPathIsBesideTheReference) {
    // With no reference the second argument is the folder, and a missing final slash is added.
    // With one, its file name is replaced and backslashes become slashes.
    EXPECT_EQ(CheminMateriauxCharge("", "/opt/v/"), "/opt/v/NascapMaterials.xml");
    EXPECT_EQ(CheminMateriauxCharge("", "/opt/v"), "/opt/v/NascapMaterials.xml");
    EXPECT_EQ(CheminMateriauxCharge("/home/u/ref/mat.dat", "/opt/v/"),
              "/home/u/ref/NascapMaterials.xml");
    EXPECT_EQ(CheminMateriauxCharge("C:\\ref\\mat.dat", "/opt/v/"), "C:/ref/NascapMaterials.xml");
    EXPECT_EQ(CheminMateriauxCharge("ref", "/opt/v/"), "refNascapMaterials.xml");
}

TEST_F(GmshTest, SurfacesOfAVolumeAreItsFacesWithTheVoidCut) {
    Modele m;
    CComposant* e = m.Boite("Box", 10, 20, 30, 2);
    m.Preparer();
    CVolumeGMSH v;
    v.element = e;
    std::string raison;
    ASSERT_TRUE(ConstruirePartiesGMSH(v, raison)) << raison;
    // Six outer faces and six faces of the void.
    EXPECT_EQ(v.parties.size(), 12u);
    // Freshly built parts have nothing assigned; a part written in this state would appear in
    // neither $ElementData block.
    for (const CPartieSurface& p : v.parties) {
        EXPECT_EQ(p.materiau, -1);
        EXPECT_EQ(p.valeur, -1.0);
    }
    // The preview of one face holds its triangles alone.
    auto apercu = FormeApercuGMSH(v, 0);
    ASSERT_TRUE(apercu && apercu->maillage);
    EXPECT_EQ(apercu->maillage->faces.size(), 1u);
    // The face is looked up through parties[0].face, because a part's place in the list and the
    // number of its face in the mesh are two different indices.
    EXPECT_EQ(apercu->maillage->faces[0].size(),
              v.maillage->faces[static_cast<size_t>(v.parties[0].face)].size());
    // Twelve parts have indices 0 to 11, so 12 is the first one out of range and gives a null
    // preview.
    EXPECT_EQ(FormeApercuGMSH(v, 12), nullptr);
    // Child 0 is the solid. The sphere's volume bound further down is computed from this same
    // field, so it must be positive once the parts are built.
    EXPECT_GT(e->GetEnfant(0)->deflexion, 0.0);
}

TEST_F(GmshTest, ElementsWithoutAPrimitiveMainSolidAreRefused) {
    Modele m;
    CComposant* detecteur = Ajouter(*m.region, CComposant::Element, "Det");
    Ajouter(*detecteur, CComposant::Detecteur, "d");
    CComposant* vide = Ajouter(*m.region, CComposant::Element, "Empty");
    m.Preparer();
    // Four ways to have no usable solid: a detector leaf, no leaf, a region in place of an
    // element, and no component. The cast gives the list a single element type, which a bare
    // nullptr would prevent from being deduced.
    for (CComposant* e : {detecteur, vide, m.region, static_cast<CComposant*>(nullptr)}) {
        CVolumeGMSH v;
        v.element = e;
        std::string raison;
        EXPECT_FALSE(ConstruirePartiesGMSH(v, raison));
        EXPECT_FALSE(raison.empty());
        EXPECT_TRUE(v.parties.empty());
    }
    // The writer refuses a volume without parts and writes nothing.
    CGestionGMSH g;
    g.dossierSortie = dossier + "out";
    CVolumeGMSH v;
    // The element is set but its parts were not built, so Ecrire has to refuse by itself and can
    // still name the element in its error.
    v.element = detecteur;
    g.volumes.push_back(v);
    EXPECT_FALSE(g.Ecrire());
    EXPECT_NE(g.Erreur().find("Det"), std::string::npos) << g.Erreur();
    EXPECT_TRUE(ListerDossier(dossier + "out").empty());
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(textes.empty());
    // rfind with position 0 is a "starts with" test: the message shown must begin with text 34872,
    // whatever detail follows it.
    EXPECT_EQ(textes.back().rfind(Texte(34872), 0), 0u);
}

TEST_F(GmshTest, FailuresLeaveThePreviousSetAndNameTheReason) {
    Modele m;
    CComposant* a = m.Boite("A", 10, 10, 10);
    m.Preparer();
    // No folder, then a folder that cannot be created.
    for (const std::string& sortie : {std::string(), dossier + "file/under"}) {
        // "file" is a regular file, so no folder can be created under it and "file/under" is bound
        // to fail.
        ASSERT_TRUE(EcrireFichierAtomique(dossier + "file", "x"));
        CGestionGMSH g;
        Remplir(g, {a}, sortie);
        // Empties the list of shown texts, so the count of one below belongs to this Ecrire alone:
        // a failure is reported once, with the same reason as Erreur().
        FileReponsesTest::Vider();
        EXPECT_FALSE(g.Ecrire());
        EXPECT_FALSE(g.Erreur().empty());
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(g.Erreur()), std::string::npos);
    }
    // A good set of three, then a request of one whose volume file cannot be written: the
    // three old files stay unchanged and no temporary is left.
    const std::string sortie = dossier + "set";
    // Centres at x = 0, 10 and 20 with a width of 10: the boxes touch at x = 5 and x = 15.
    CComposant* b = m.Boite("B", 10, 10, 10, 0, 10, 0, 0);
    CComposant* c = m.Boite("C", 10, 10, 10, 0, 20, 0, 0);
    m.Preparer();
    {
        CGestionGMSH g;
        Remplir(g, {a, b, c}, sortie);
        ASSERT_TRUE(g.Ecrire()) << g.Erreur();
    }
    const std::vector<std::string> avant = ListerDossier(sortie);
    EXPECT_EQ(avant, (std::vector<std::string>{"geometryFused.msh", "geometrySV_1.msh",
                                               "geometrySV_2.msh", "geometrySV_3.msh"}));
    const std::string ancien = Lire(sortie + "/geometrySV_1.msh");
    // A folder bearing the name of the temporary makes opening it for writing fail even for root,
    // which a change of permissions would not ensure.
    ASSERT_EQ(mkdir((sortie + "/geometrySV_1.msh.tmp").c_str(), 0755), 0);  // blocks the temporary
    {
        CGestionGMSH g;
        Remplir(g, {a}, sortie);
        // This number goes into $VolumeProperties, so the comparison with ancien can tell a
        // replaced file from an untouched one.
        g.volumes[0].materiau = 42;
        EXPECT_FALSE(g.Ecrire());
        EXPECT_NE(g.Erreur().find("geometrySV_1.msh"), std::string::npos) << g.Erreur();
    }
    // Removed before the listing, which would otherwise show the blocking folder next to the old
    // files.
    rmdir((sortie + "/geometrySV_1.msh.tmp").c_str());
    EXPECT_EQ(ListerDossier(sortie), avant);
    EXPECT_EQ(Lire(sortie + "/geometrySV_1.msh"), ancien);
    // A good request of one removes the older volume files beyond it, and nothing else.
    ASSERT_TRUE(EcrireFichierAtomique(sortie + "/geometrySV_3.msh.bak", "keep"));
    // Two names close to the pattern: one has a number but a further suffix, the other no number.
    // Both must survive, while geometrySV_2.msh and geometrySV_3.msh go.
    ASSERT_TRUE(EcrireFichierAtomique(sortie + "/geometrySV_x.msh", "keep"));
    {
        CGestionGMSH g;
        Remplir(g, {a}, sortie);
        ASSERT_TRUE(g.Ecrire()) << g.Erreur();
    }
    EXPECT_EQ(ListerDossier(sortie),
              (std::vector<std::string>{"geometryFused.msh", "geometrySV_1.msh",
                                        "geometrySV_3.msh.bak", "geometrySV_x.msh"}));
}

TEST_F(GmshTest, StopWritesNothing) {
    Modele m;
    CComposant* a = m.Boite("A", 10, 10, 10);
    CComposant* b = m.Boite("B", 10, 10, 10, 0, 10, 0, 0);
    m.Preparer();
    CGestionGMSH g;
    Remplir(g, {a, b}, dossier + "stop");
    int appels = 0;
    // False at the first poll and true from the second, so the stop arrives once the work has
    // begun and not before it.
    g.arret = [&] { return ++appels > 1; };
    FileReponsesTest::Vider();
    EXPECT_FALSE(g.Ecrire());
    // Ecrire returns false for a stop as for a failure; Arrete() tells them apart. A stop is the
    // user's own wish, so no message is shown.
    EXPECT_TRUE(g.Arrete());
    EXPECT_TRUE(ListerDossier(dossier + "stop").empty());
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

// ---------------------------------------------------------------------------------------------
// Read back by gmsh through its Python interface.

namespace {

// Debian's interpreter, which holds the gmsh module.
std::string InterpreteurGmsh() {
    // The file must exist and the import must succeed, else the result is empty. The import is
    // tried again at each call, as nothing is remembered.
    for (const char* p : {"/usr/bin/python3"})
        if (FichierExiste(p) &&
            std::system((std::string(p) + " -c 'import gmsh' 2>/dev/null").c_str()) == 0)
            return p;
    return {};
}

// For each file: "nodes triangles views volume" and, per view, its values' min and max; empty
// when gmsh -check or the reading failed.
std::string LireParGmsh(const std::string& script, const std::string& fichier) {
    // The output lands beside the mesh, in the same folder, so a test that lists that folder has
    // to do so before reading.
    const std::string sortie = fichier + ".txt";
    const std::string commande =
        InterpreteurGmsh() + " '" + script + "' '" + fichier + "' > '" + sortie + "' 2>&1";
    // ADD_FAILURE records the failure without leaving the function, which a non-void function
    // needs. The empty text returned then reads as a Lecture of zeros.
    if (std::system(commande.c_str()) != 0) {
        std::string s;
        LireFichier(sortie, s);
        ADD_FAILURE() << s;
        return {};
    }
    std::string s;
    LireFichier(sortie, s);
    return s;
}

// valeurs and comptes run in parallel: the same index in both is the same view, in the order the
// script prints them.
struct Lecture {
    long noeuds = 0, triangles = 0, vues = 0;
    double volume = 0;
    std::vector<std::pair<double, double>> valeurs;  // per view: min, max
    std::vector<long> comptes;                       // per view: values
};

// Goes word by word and passes over whatever is neither RESULT nor VIEW, so messages mixed into
// the output do no harm. "RESULT 4 3 2 0.5 VIEW 3 0 2" gives 4 nodes, 3 triangles, 2 views, volume
// 0.5, and a view of 3 values from 0 to 2.
Lecture Interpreter(const std::string& s) {
    Lecture l;
    std::istringstream in(s);
    std::string mot;
    while (in >> mot) {
        if (mot == "RESULT") {
            in >> l.noeuds >> l.triangles >> l.vues >> l.volume;
        } else if (mot == "VIEW") {
            long n;
            double a, b;
            in >> n >> a >> b;
            l.comptes.push_back(n);
            l.valeurs.emplace_back(a, b);
        }
    }
    return l;
}

// The volume is the sum, over the triangles, of the signed tetrahedron each forms with the origin
// (determinant / 6). On a closed surface this is the enclosed volume wherever the body lies; a
// triangle turned the other way subtracts, which is how a void's faces take their share off. Nodes
// are looked up by tag, not by position. The word "Error" in the check's output fails the file
// even when gmsh exits with 0.
const char* kScript = R"(import sys, subprocess
import gmsh
f = sys.argv[1]
r = subprocess.run(["gmsh", "-check", f], capture_output=True, text=True)
if r.returncode != 0 or "Error" in r.stdout + r.stderr:
    print(r.stdout, r.stderr); sys.exit(1)
gmsh.initialize(); gmsh.option.setNumber("General.Terminal", 0)
gmsh.open(f)
tags, coords, _ = gmsh.model.mesh.getNodes()
pos = {int(t): (coords[3*i], coords[3*i+1], coords[3*i+2]) for i, t in enumerate(tags)}
types, etags, enodes = gmsh.model.mesh.getElements(2)
ntri = 0; vol = 0.0
for ty, et, en in zip(types, etags, enodes):
    if ty != 2: continue
    ntri += len(et)
    for k in range(len(et)):
        a, b, c = (pos[int(en[3*k+j])] for j in range(3))
        vol += (a[0]*(b[1]*c[2]-b[2]*c[1]) - a[1]*(b[0]*c[2]-b[2]*c[0]) + a[2]*(b[0]*c[1]-b[1]*c[0])) / 6.0
views = gmsh.view.getTags()
print("RESULT", len(tags), ntri, len(views), repr(vol))
for v in views:
    kind, et, data, _, _ = gmsh.view.getModelData(v, 0)
    vals = [d[0] for d in data]
    print("VIEW", len(vals), min(vals) if vals else 0, max(vals) if vals else 0)
gmsh.finalize()
)";

}  // namespace

TEST_F(GmshTest, FilesAreReadByGmshWithTheirCountsDataAndVolume) {
    // Without gmsh the test fails rather than being skipped, so a machine lacking it cannot pass
    // unnoticed.
    if (InterpreteurGmsh().empty())
        FAIL()
            << "gmsh and its Python module are not installed (packages gmsh and python3-gmsh, scripts/install-deps.sh)";
    const std::string script = dossier + "lire.py";
    ASSERT_TRUE(EcrireFichierAtomique(script, kScript));

    Modele m;
    CComposant* boite = m.Boite("Box", 10, 20, 30, 2);
    CComposant* sphere = m.Sphere("Ball", 10);
    // The translation is on the element and not on its leaf, unlike the boxes, so the matrices
    // have to be combined down the tree. It is inserted before Preparer for that reason.
    sphere->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 100, 0, 0, 0, 0, 0, 0));
    m.Preparer();
    // tolerance is relative. Zero marks the sphere, whose flat triangles cannot give the exact
    // volume and which is checked between two bounds instead.
    struct Cas {
        CComposant* element;
        double volume, tolerance;
    };
    const double kPi = 3.14159265358979323846;
    for (const Cas& c : {Cas{boite, 5992.0, 1e-9}, Cas{sphere, 4.0 / 3.0 * kPi * 1000.0, 0.0}}) {
        CGestionGMSH g;
        Remplir(g, {c.element}, dossier + "out");
        // Every surface gets a material; the first gets value 4 (Alpha 0.25), the others 0.
        for (size_t i = 0; i < g.volumes[0].parties.size(); ++i) {
            // Materials 0, 1, 2 in turn. The box has 12 parts, so the largest is 2; with fewer
            // than three parts it would be the part count less one, hence the std::min below.
            g.volumes[0].parties[i].materiau = static_cast<int32_t>(i % 3);
            g.volumes[0].parties[i].valeur = i == 0 ? 4.0 : 0.0;
        }
        FileReponsesTest::Vider();
        ASSERT_TRUE(g.Ecrire()) << g.Erreur();
        EXPECT_FALSE(g.PlusieursSolides());
        const MaillageGMSH& mv = *g.volumes[0].maillage;
        const Lecture volume = Interpreter(LireParGmsh(script, dossier + "out/geometrySV_1.msh"));
        EXPECT_EQ(volume.noeuds, static_cast<long>(mv.noeuds.size()));
        EXPECT_EQ(volume.triangles, static_cast<long>(mv.NombreTriangles()));
        ASSERT_EQ(volume.vues, 2);
        ASSERT_EQ(volume.comptes.size(), 2u);
        // Every part has a material, so both views must hold one value for each triangle.
        EXPECT_EQ(volume.comptes[0], volume.triangles);
        EXPECT_EQ(volume.comptes[1], volume.triangles);
        EXPECT_EQ(volume.valeurs[0].first, 0);
        EXPECT_EQ(volume.valeurs[0].second,
                  std::min<double>(2, static_cast<double>(g.volumes[0].parties.size() - 1)));
        EXPECT_DOUBLE_EQ(volume.valeurs[1].first, 0.25);
        // 1e30 comes from the parts of value 0. Written with all its digits, it reads back as the
        // same double; a volume of a single part would have only 0.25.
        EXPECT_DOUBLE_EQ(volume.valeurs[1].second, g.volumes[0].parties.size() > 1 ? 1e30 : 0.25);
        const Lecture fusion = Interpreter(LireParGmsh(script, dossier + "out/geometryFused.msh"));
        EXPECT_EQ(fusion.triangles, static_cast<long>(g.maillageFusionne->NombreTriangles()));
        // The fused file carries no $ElementData block, hence no view.
        EXPECT_EQ(fusion.vues, 0);
        for (const Lecture* l : {&volume, &fusion}) {
            // Positive: the triangles face outwards.
            EXPECT_GT(l->volume, 0.0);
            if (c.tolerance > 0) {
                EXPECT_NEAR(l->volume, c.volume, c.volume * c.tolerance);
            } else {
                // Chords inside the sphere: within the deflection's bound, never above it.
                const double d = c.element->GetEnfant(0)->deflexion;
                EXPECT_LT(l->volume, c.volume);
                // The facets lie at most d inside the sphere, so their body contains a sphere of
                // radius 10 - d. With d = 0.1 the volume would have to lie between about 4064 and
                // 4189.
                EXPECT_GT(l->volume, 4.0 / 3.0 * kPi * std::pow(10.0 - d, 3));
            }
        }
    }
}

TEST_F(GmshTest, TouchingBoxesFuseIntoOneSolidSeparateOnesWarn) {
    if (InterpreteurGmsh().empty())
        FAIL()
            << "gmsh and its Python module are not installed (packages gmsh and python3-gmsh, scripts/install-deps.sh)";
    const std::string script = dossier + "lire.py";
    ASSERT_TRUE(EcrireFichierAtomique(script, kScript));
    struct Cas {
        double decalage;
        bool plusieurs;
    };
    // A spans x = -5 to 5. An offset of 10 puts B at 5 to 15, sharing a face; 30 puts it at 25 to
    // 35, leaving a gap of 20.
    for (const Cas& c : {Cas{10, false}, Cas{30, true}}) {
        Modele m;
        CComposant* a = m.Boite("A", 10, 10, 10);
        CComposant* b = m.Boite("B", 10, 10, 10, 0, c.decalage, 0, 0);
        m.Preparer();
        CGestionGMSH g;
        const std::string sortie = dossier + Format("out%d", static_cast<int>(c.decalage));
        Remplir(g, {a, b}, sortie);
        FileReponsesTest::Vider();
        ASSERT_TRUE(g.Ecrire()) << g.Erreur();
        EXPECT_EQ(g.PlusieursSolides(), c.plusieurs);
        const auto textes = FileReponsesTest::TextesMontres();
        // Separate solids are a warning and not a failure: Ecrire has returned true and the text
        // must have been shown exactly once, or not at all for touching boxes.
        EXPECT_EQ(std::count(textes.begin(), textes.end(), Texte(34870)), c.plusieurs ? 1 : 0);
        // Listed before LireParGmsh runs, because that call adds its .txt files to this folder.
        EXPECT_EQ(ListerDossier(sortie),
                  (std::vector<std::string>{"geometryFused.msh", "geometrySV_1.msh",
                                            "geometrySV_2.msh"}));
        const Lecture fusion = Interpreter(LireParGmsh(script, sortie + "/geometryFused.msh"));
        // Two boxes of 10 x 10 x 10 enclose 2000 whether they touch or not, so this checks that
        // fusing neither loses nor doubles matter; the number of solids is checked above.
        EXPECT_NEAR(fusion.volume, 2000.0, 2000.0 * 1e-9);
        for (const char* f : {"/geometrySV_1.msh", "/geometrySV_2.msh"})
            EXPECT_NEAR(Interpreter(LireParGmsh(script, sortie + f)).volume, 1000.0, 1e-6);
    }
}
