// The rules of the analysis step: names that may become command paths, the checks before a
// module is stored, the list actions, the unit texts and the file extensions.
#include "gras_gmsh/gras/AnalysesGRAS.h"
#include "gras_gmsh/gmsh/ReglesMaillage.h"
#include "gras_gmsh/tests/OutilsGRAS.h"
#include "model/CComposant.h"

namespace {
CAnalyseGRAS Module(const std::string& nom, int type, int unite = 0) {
    CAnalyseGRAS a;
    ReinitialiserAnalyse(a);
    a.m_Nom = nom;
    a.m_Type = type;
    a.m_Unite = unite;
    return a;
}
}  // namespace

TEST_F(GRASTest, ModuleNamesAreOneWordWithoutSeparators) {
    for (const char* bon : {"dose1", "Dose_A", "niel-2", "é"})
        EXPECT_TRUE(NomAnalyseValide(bon)) << bon;
    for (const char* mauvais : {"", "a b", "a/b", "a#b", "a\tb", "a\"b", "a'b", "\x01"})
        EXPECT_FALSE(NomAnalyseValide(mauvais)) << mauvais;
}

TEST_F(GRASTest, ModulesLackingWhatTheirCommandsNeedAreRefused) {
    const std::vector<CAnalyseGRAS> liste = {Module("d1", 0), Module("f1", 1)};
    struct Cas {
        CAnalyseGRAS module;
        int ignorer;
        bool accepte;
    };
    CAnalyseGRAS niel = Module("n1", 2);
    CAnalyseGRAS nielCourbes = niel;
    nielCourbes.m_JeuCourbes = 3;
    CAnalyseGRAS volumeTape = Module("d2", 0);
    volumeTape.m_Volumes.push_back({-1, "bad name", "-1", true});
    CAnalyseGRAS volumeListe = Module("d3", 0);
    volumeListe.m_Volumes.push_back(
        {2, "bad name", "-1", false});  // a listed volume: its typed name is not used
    CAnalyseGRAS interfaceTapee = Module("d4", 0);
    interfaceTapee.m_Interfaces.push_back({{-1, "a", "-1", true}, {-1, "b/c", "-1", true}});
    const Cas cas[] = {
        {Module("d9", 0), -1, true},
        {Module("d1", 0), -1, false},
        {Module("d1", 0), 0, true},
        {Module("d9", 0, -1), -1, false},
        {Module("d9", 0, 3), -1, false},
        {Module("l1", 3, 0), -1, true},
        {niel, -1, false},
        {nielCourbes, -1, true},
        {volumeTape, -1, false},
        {volumeListe, -1, true},
        {interfaceTapee, -1, false},
        {Module("m1", 4, -1), -1, true},
        {Module("a b", 0), -1, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(VerifierAnalyse(c.module, liste, c.ignorer).empty(), c.accepte)
            << c.module.m_Nom << " " << c.module.m_Type;
}

TEST_F(GRASTest, AddInsertAndModifyActOnTheSelectedRow) {
    struct Cas {
        int index;
        bool modification;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        {-1, false, {"a", "b", "c", "x"}}, {3, false, {"a", "b", "c", "x"}},
        {1, false, {"a", "x", "b", "c"}},  {1, true, {"a", "x", "c"}},
        {0, true, {"x", "b", "c"}},
    };
    for (const Cas& c : cas) {
        std::vector<CAnalyseGRAS> liste = {Module("a", 0), Module("b", 0), Module("c", 0)};
        AppliquerAnalyse(liste, Module("x", 1), c.index, c.modification);
        std::vector<std::string> noms;
        for (const CAnalyseGRAS& a : liste) noms.push_back(a.m_Nom);
        EXPECT_EQ(noms, c.attendu) << c.index << c.modification;
    }
}

TEST_F(GRASTest, UnitTextsAndExtensions) {
    EXPECT_EQ(TexteUniteAnalyse(Module("d", 0, 1)), "Gy");
    EXPECT_EQ(TexteUniteAnalyse(Module("f", 1, 1)), "cm-2");
    EXPECT_EQ(TexteUniteAnalyse(Module("n", 2, 0)), "10 MeVp");
    EXPECT_EQ(TexteUniteAnalyse(Module("l", 3, 0)), "MeV/cm");
    EXPECT_EQ(TexteUniteAnalyse(Module("m", 4, -1)), "e");
    EXPECT_EQ(TexteUniteAnalyse(Module("d", 0, 9)), "");
    for (auto [chemin, attendu] :
         std::vector<std::pair<std::string, std::string>>{{"/p/out.csv", "/p/out"},
                                                          {"/p/a.csvdata", "/p/a.csvdata"},
                                                          {"/p.csv/a.csv", "/p.csv/a"},
                                                          {".csv", ".csv"},
                                                          {"x", "x"}})
        EXPECT_EQ(SansExtensionCsv(chemin), attendu) << chemin;
    for (auto [chemin, attendu] :
         std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                          {"run", "run.g4mac"},
                                                          {"run.g4mac", "run.g4mac"},
                                                          {".g4mac", ".g4mac.g4mac"}})
        EXPECT_EQ(AvecExtensionMacro(chemin), attendu) << chemin;
}

TEST_F(GRASTest, SurfaceValuesAndMeshModuleInterfaces) {
    for (auto [v, t] : std::vector<std::pair<double, std::string>>{
             {-3, "X"}, {-1, "X"}, {0, "0.0"}, {0.5, "5.000e-01"}, {2, "2.000"}, {1, "1.000"}})
        EXPECT_EQ(TexteValeurSurface(v), t) << v;
    CComposant a(CComposant::Element, 0, "A"), b(CComposant::Element, 0, "B"),
        c(CComposant::Element, 0, "C"), hors(CComposant::Element, 0, "Out");
    CAnalyseGRAS m = Module("m", 4);
    m.m_Volumes.resize(2);
    RemplirModuleMaillage(m, {&a, &b, &c, &hors}, {nullptr, &c, &a, &b});
    EXPECT_TRUE(m.m_Volumes.empty());
    ASSERT_EQ(m.m_Interfaces.size(), 6u);
    const int attendus[6][2] = {{2, 3}, {2, 1}, {2, -1}, {3, 1}, {3, -1}, {1, -1}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(m.m_Interfaces[i].m_Premier.m_Index, attendus[i][0]) << i;
        EXPECT_EQ(m.m_Interfaces[i].m_Second.m_Index, attendus[i][1]) << i;
        EXPECT_EQ(m.m_Interfaces[i].m_Premier.m_Parametre, "-1");
        EXPECT_FALSE(m.m_Interfaces[i].m_Second.m_NomSaisi);
    }
    EXPECT_EQ(m.m_Interfaces[2].m_Second.m_Nom, "Out");
}
