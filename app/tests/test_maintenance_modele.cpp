// Model maintenance without a window: duplicate materials merged and unused ones removed, the
// hierarchy text and its file name, and the point-tool palettes' tool modes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "app/MaintenanceModele.h"
#include "app/PalettesPoints.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"

namespace {

struct Materiau {
    int numero;
    const char* nom;
    double densite;
};

CListeMateriaux Liste(const std::vector<Materiau>& materiaux) {
    CListeMateriaux l;
    for (const Materiau& m : materiaux) {
        CMateriau c;
        c.numero = m.numero;
        c.nom = m.nom;
        c.densite = m.densite;
        l.materiaux.push_back(c);
    }
    return l;
}

std::unique_ptr<CComposant> Boite(const std::string& nom, int materiau, double densite) {
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom);
    b->materiau = materiau;
    b->densite = densite;
    return b;
}

std::vector<int> Numeros(const CListeMateriaux& l) {
    std::vector<int> n;
    for (const CMateriau& m : l.materiaux) n.push_back(m.numero);
    return n;
}

TEST(NettoyageMateriaux, MergesNamesakesCloseInDensityAndDropsUnusedOnes) {
    struct Cas {
        const char* nom;
        std::vector<Materiau> materiaux;
        std::vector<int> materiauxFeuilles;  // one box per entry
        std::vector<int> gardes;
        std::vector<int> restants;
        std::vector<int> feuillesApres;
        int fusionnes, supprimes;
    };
    const Cas cas[] = {
        {"blanks ignored, 2.70 and 2.75 merged",
         {{0, "Vide", 0}, {1, "Al 6061", 2.70}, {2, "Al6061", 2.75}},
         {1, 2},
         {},
         {0, 1},
         {1, 1},
         1,
         1},
        {"2.70 and 2.85 too far apart",
         {{0, "Vide", 0}, {1, "Al 6061", 2.70}, {2, "Al6061", 2.85}},
         {1, 2},
         {},
         {0, 1, 2},
         {1, 2},
         0,
         0},
        {"first material kept unused",
         {{0, "Vide", 0}, {1, "Al", 2.7}},
         {1},
         {},
         {0, 1},
         {1},
         0,
         0},
        {"unused material removed",
         {{0, "Vide", 0}, {1, "Al", 2.7}, {5, "Si", 2.33}},
         {1},
         {},
         {0, 1},
         {1},
         0,
         1},
        {"world material kept unused",
         {{0, "Vide", 0}, {1, "Al", 2.7}, {5, "Air", 0.0012}},
         {1},
         {5},
         {0, 1, 5},
         {1},
         0,
         0},
        {"two unused in a row",
         {{0, "Vide", 0}, {3, "A", 1}, {4, "B", 2}, {1, "Al", 2.7}},
         {1},
         {},
         {0, 1},
         {1},
         0,
         2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CListeMateriaux liste = Liste(c.materiaux);
        CComposant racine(CComposant::Structure, 0, "racine");
        for (size_t i = 0; i < c.materiauxFeuilles.size(); ++i) {
            auto b = Boite("b" + std::to_string(i), c.materiauxFeuilles[i], 2.7);
            racine.InsererEnfant(racine.NbEnfants(), b);
        }
        const BilanNettoyageMateriaux bilan = NettoyerMateriaux(liste, racine, c.gardes);
        EXPECT_EQ(Numeros(liste), c.restants);
        std::vector<int> feuilles;
        for (const auto& e : racine.enfants) feuilles.push_back(e->materiau);
        EXPECT_EQ(feuilles, c.feuillesApres);
        EXPECT_EQ(bilan.fusionnes, c.fusionnes);
        EXPECT_EQ(bilan.supprimes, c.supprimes);
    }
}

TEST(HierarchieModele, IndentsByDepthMarksLeavesAndShowsPositiveDensities) {
    CComposant racine(CComposant::Structure, 0, "Satellite");
    auto region = std::make_unique<CComposant>(CComposant::Region, 0, "Bus");
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, "Panneau");
    auto plaque = Boite("Plaque", 1, 2.7);
    auto vide = Boite("Trou", 0, 0);
    element->InsererEnfant(0, plaque);
    element->InsererEnfant(1, vide);
    region->InsererEnfant(0, element);
    racine.InsererEnfant(0, region);
    auto seule = Boite("Antenne", 1, 8.96);
    racine.InsererEnfant(1, seule);
    const std::string attendu =
        "Satellite\n"
        "   Bus (2.70)\n"
        "      Panneau (2.70)\n"
        "         => Plaque (2.70)\n"
        "         => Trou\n"
        "   => Antenne (8.96)\n";
    EXPECT_EQ(TexteHierarchie(racine), attendu);
}

TEST(HierarchieModele, FileNameComesFromTheTitleMadeSafe) {
    const std::map<std::string, std::string> cas = {
        {"", "hierarchie.out"},
        {"Sat1", "Sat1_hierarchie.out"},
        {"../../etc/x", "_.._etc_x_hierarchie.out"},
    };
    for (const auto& [titre, nom] : cas) {
        const std::string n = NomFichierHierarchie(titre);
        EXPECT_EQ(n.find('/'), std::string::npos) << titre;
        if (titre.find('/') == std::string::npos) EXPECT_EQ(n, nom) << titre;
    }
}

// Pages that record what the palettes asked of them.
struct PagesEssai : VPagesPoints {
    int pages[4] = {0, 2, 1, 3};
    std::vector<std::pair<int, bool>> montrees;
    int Page(int palette) const override { return pages[palette]; }
    void Montrer(int palette, bool deployee) override { montrees.emplace_back(palette, deployee); }
    bool Valider(int) override { return true; }
    void Reinitialiser(int) override {}
    void Inverser(int) override {}
    void BasculerRepere(bool) override {}
    void ReinitialiserAxes() override {}
};

class PalettesTest : public ::testing::Test {
protected:
    COrvaneDoc doc{true};
    PagesEssai pages;
    CPalettesPoints palettes{doc, pages};
};

TEST_F(PalettesTest, PointModeWithNothingExpandedExpandsTheCreationPalette) {
    palettes.ChoisirMode(1);
    EXPECT_TRUE(palettes.Deployee(PALETTE_CREATION));
    EXPECT_EQ(doc.m_nModeOutil, 1 + pages.pages[PALETTE_CREATION]);
}

TEST_F(PalettesTest, ExpandingConstructionCollapsesCreationAndTakesItsPage) {
    palettes.ChoisirMode(1);
    palettes.Basculer(PALETTE_CONSTRUCTION);
    EXPECT_FALSE(palettes.Deployee(PALETTE_CREATION));
    EXPECT_TRUE(palettes.Deployee(PALETTE_CONSTRUCTION));
    EXPECT_EQ(doc.m_nModeOutil, 5 + pages.pages[PALETTE_CONSTRUCTION]);
    // Collapsing the creation palette, whose tool is not active, keeps the tool mode.
    palettes.Basculer(PALETTE_AXES);
    EXPECT_EQ(doc.m_nModeOutil, 5 + pages.pages[PALETTE_CONSTRUCTION]);
    // Collapsing the active tool's palette ends it and empties the preview.
    doc.m_pApercu = std::make_unique<CComposant>(CComposant::Structure, 0, "apercu");
    auto b = Boite("b", 1, 2.7);
    doc.m_pApercu->InsererEnfant(0, b);
    doc.m_bApercu = 1;
    palettes.Basculer(PALETTE_CONSTRUCTION);
    EXPECT_EQ(doc.m_nModeOutil, 0);
    EXPECT_EQ(doc.m_pApercu->NbEnfants(), 0);
    EXPECT_EQ(doc.m_bApercu, 0);
}

TEST_F(PalettesTest, CollapsingAnInactivePaletteKeepsTheToolMode) {
    palettes.Basculer(PALETTE_TRANSFORMATION);
    ASSERT_EQ(doc.m_nModeOutil, 10 + pages.pages[PALETTE_TRANSFORMATION]);
    palettes.Basculer(PALETTE_AXES);
    palettes.Basculer(PALETTE_AXES);
    EXPECT_EQ(doc.m_nModeOutil, 10 + pages.pages[PALETTE_TRANSFORMATION]);
}

TEST_F(PalettesTest, BackToModelEditingEndsTheToolAndEmptiesThePreview) {
    palettes.ChoisirMode(1);
    doc.m_pApercu = std::make_unique<CComposant>(CComposant::Structure, 0, "apercu");
    auto b = Boite("b", 1, 2.7);
    doc.m_pApercu->InsererEnfant(0, b);
    doc.m_bApercu = 1;
    palettes.ChoisirMode(0);
    EXPECT_EQ(doc.m_nModeOutil, 0);
    EXPECT_EQ(doc.m_pApercu->NbEnfants(), 0);
    EXPECT_EQ(doc.m_bApercu, 0);
}

TEST_F(PalettesTest, ToolModesBelongToTheirPalettes) {
    const std::map<int, int> cas = {{0, -1}, {1, 1},  {4, 1},  {5, 2},
                                    {9, 2},  {10, 3}, {13, 3}, {14, -1}};
    for (const auto& [mode, palette] : cas)
        EXPECT_EQ(CPalettesPoints::PaletteDuMode(mode), palette) << mode;
}

}  // namespace
