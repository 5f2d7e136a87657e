// Pane information and the pane collection of the status bar, without a window.
#include "controls/CVoletsBarreEtat.h"
#include "controls/XPaneInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Counts the progress controls the factory made and those destroyed.
struct Compteur {
    int crees = 0, detruits = 0;
};
Compteur compteur;

class ProgressionComptee : public VControleProgression {
public:
    ProgressionComptee() { ++compteur.crees; }
    ~ProgressionComptee() override { ++compteur.detruits; }
};

struct EnfantCompte : VEnfantVolet {
    explicit EnfantCompte(int& d) : detruits(d) {}
    ~EnfantCompte() override { ++detruits; }
    int& detruits;
};

class VoletTest : public ::testing::Test {
protected:
    void SetUp() override {
        compteur = {};
        XPaneInfo::DefinirFabriqueProgression(
            [](bool) { return std::unique_ptr<VControleProgression>(new ProgressionComptee); });
    }
    void TearDown() override { XPaneInfo::DefinirFabriqueProgression(nullptr); }
};

}  // namespace

TEST_F(VoletTest, SwitchingToProgressAndBackMakesThenDestroysExactlyOneControl) {
    XPaneInfo v;
    v.SetStyle(VOLET_PROGRESSION);
    ASSERT_NE(v.GetProgression(), nullptr);
    VControleProgression* premier = v.GetProgression();
    v.SetStyle(VOLET_PROGRESSION | VOLET_LISSE);  // already there: kept
    EXPECT_EQ(v.GetProgression(), premier);
    v.SetStyle(VOLET_TEXTE);
    EXPECT_EQ(v.GetProgression(), nullptr);
    EXPECT_EQ(compteur.crees, 1);
    EXPECT_EQ(compteur.detruits, 1);
}

TEST_F(VoletTest, SecondChildGoesOnlyWhenNeitherTextNorProgressRemains) {
    int detruits = 0;
    XPaneInfo v;
    v.SetEnfant(std::make_unique<EnfantCompte>(detruits));
    v.SetStyle(VOLET_TEXTE | DT_CENTER);
    EXPECT_EQ(detruits, 0);
    v.SetStyle(VOLET_BITMAP);
    EXPECT_EQ(detruits, 1);
    EXPECT_EQ(v.GetEnfant(), nullptr);
}

TEST_F(VoletTest, CopyTakesLookButNotChildrenAndAssignmentFreesOldChildren) {
    XPaneInfo a;
    a.SetTextes("on", "off");
    a.SetCouleursTexte(0x0000FF, 0x00FF00);
    a.SetCouleursFond(0x123456, 0x654321);
    a.GetPolice().lfWeight = 700;
    a.SetStyle(VOLET_PROGRESSION);
    a.decalageX = 5;
    XPaneInfo b(a);
    EXPECT_EQ(b.Texte(true), "on");
    EXPECT_EQ(b.Texte(false), "off");
    EXPECT_EQ(b.CouleurTexte(true), 0x0000FFu);
    EXPECT_EQ(b.CouleurFond(false), 0x654321u);
    EXPECT_EQ(b.GetPolice().lfWeight, 700);
    EXPECT_EQ(b.GetStyle(), VOLET_PROGRESSION);
    EXPECT_EQ(b.decalageX, 5);
    EXPECT_EQ(b.GetProgression(), nullptr);

    int detruits = 0;
    XPaneInfo c;
    c.SetStyle(VOLET_PROGRESSION);
    c.SetEnfant(std::make_unique<EnfantCompte>(detruits));
    c = b;
    EXPECT_EQ(detruits, 1);
    EXPECT_EQ(compteur.detruits, 1);  // c's own progress control
    EXPECT_EQ(c.Texte(true), "on");
}

TEST_F(VoletTest, MinusOneColoursMeanTheMenuColours) {
    ValeursSystemeVolet sys;
    sys.couleurMenu = 0xC8A0F0;
    sys.couleurTexteMenu = 0x101010;
    XPaneInfo::DefinirValeursSysteme(sys);
    XPaneInfo v;
    EXPECT_EQ(v.CouleurTexte(true), 0x101010u);
    EXPECT_EQ(v.CouleurTexte(false), 0x645078u);  // each channel halved
    EXPECT_EQ(v.CouleurFond(true), 0xC8A0F0u);
    v.SetCouleursTexte(0xFFFFFF, 0xFFFFFFFF);
    v.SetCouleursFond(0x000080, 0xFFFFFFFF);
    EXPECT_EQ(v.CouleurTexte(false), 0x645078u);
    EXPECT_EQ(v.CouleurFond(false), 0xC8A0F0u);
    XPaneInfo::DefinirValeursSysteme(ValeursSystemeVolet{});
}

TEST_F(VoletTest, HeadlessPanesKeepProgressValuesOfThePlatformBar) {
    XPaneInfo::DefinirFabriqueProgression(nullptr);
    XPaneInfo v;
    v.SetStyle(VOLET_PROGRESSION);
    VControleProgression* p = v.GetProgression();
    ASSERT_NE(p, nullptr);
    p->SetRange(0, 10);
    p->SetStep(4);
    EXPECT_EQ(p->SetPos(25), 0);
    EXPECT_EQ(p->GetPos(), 10);  // kept within the range
    p->SetPos(8);
    p->StepIt();  // 12 is past the end: starts over
    EXPECT_EQ(p->GetPos(), 2);
    p->SetRange(5, 5);
    p->StepIt();
    EXPECT_EQ(p->GetPos(), 5);
}

TEST_F(VoletTest, HorizontalScrollEntersAgainFromTheRightEdge) {
    XPaneInfo v;
    v.SetStyle(VOLET_TEXTE | VOLET_DEFIL_HORZ | DT_CENTER);
    EXPECT_EQ(v.FormatTexte(), 0u);  // centring dropped while scrolling
    int x = 0, y = 0;
    // Text 3 pixels wide in a pane from x = 10 to 60.
    v.AvancerDefilement(3, 12, 10, 0, 60, 20, x, y);
    EXPECT_EQ(x, 9);
    v.AvancerDefilement(3, 12, 10, 0, 60, 20, x, y);
    v.AvancerDefilement(3, 12, 10, 0, 60, 20, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 0);  // no vertical scrolling
    v.AvancerDefilement(3, 12, 10, 0, 60, 20, x, y);
    EXPECT_EQ(x, 60);  // past its width: back at the right edge
    v.AvancerDefilement(3, 12, 10, 0, 60, 20, x, y);
    EXPECT_EQ(x, 59);
}

TEST_F(VoletTest, RepeatedScrollWrapsTheOffsetToOne) {
    XPaneInfo v;
    v.SetStyle(VOLET_TEXTE | VOLET_REPETER | VOLET_DEFIL_VERT);
    int x = 0, y = 0;
    for (int i = 0; i < 4; ++i) v.AvancerDefilement(30, 4, 0, 0, 100, 20, x, y);
    EXPECT_EQ(v.decalageY, 4);
    v.AvancerDefilement(30, 4, 0, 0, 100, 20, x, y);
    EXPECT_EQ(v.decalageY, 1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(x, 0);
}

TEST(VoletsBarreEtat, PaneIndexOutsideTheBarIsAnInvalidArgument) {
    CVoletsBarreEtat b;
    b.DefinirVolets({0, 0, ID_INDICATOR_CAPS});
    EXPECT_NO_THROW(b.GetVolet(2));
    EXPECT_THROW(b.GetVolet(3), std::invalid_argument);
    EXPECT_THROW(b.GetVolet(-1), std::invalid_argument);
    EXPECT_THROW(b.SetTexteVolet(3, "a", "b"), std::invalid_argument);
}

TEST(VoletsBarreEtat, EmptyStateTextShowsTheLibraryTextOfThePane) {
    CVoletsBarreEtat b;
    b.DefinirVolets({0, ID_INDICATOR_CAPS});
    EXPECT_EQ(b.TexteAffiche(0, "Ready"), "Ready");
    b.SetTexteVolet(0, "Computing", "");
    EXPECT_EQ(b.TexteAffiche(0, "Ready"), "Computing");
    // The disabled caps pane shows its disabled text, empty here: the library's "CAP".
    b.SetTexteVolet(1, "ON", "");
    b.ActualiserIndicateurs(false, false, false);
    EXPECT_EQ(b.TexteAffiche(1, "CAP"), "CAP");
    b.ActualiserIndicateurs(true, false, false);
    EXPECT_EQ(b.TexteAffiche(1, "CAP"), "ON");
}

TEST(VoletsBarreEtat, KeyIndicatorsFollowTheirOwnKeyOnly) {
    CVoletsBarreEtat b;
    b.DefinirVolets({0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL});
    EXPECT_TRUE(b.ActualiserIndicateurs(true, false, true));
    EXPECT_TRUE(b.EstActif(0));
    EXPECT_TRUE(b.EstActif(1));
    EXPECT_FALSE(b.EstActif(2));
    EXPECT_TRUE(b.EstActif(3));
    EXPECT_FALSE(b.ActualiserIndicateurs(true, false, true));  // nothing changed
    b.SetStylePaneau(1, SBPS_POPOUT | SBPS_DISABLED);
    EXPECT_TRUE(b.ActualiserIndicateurs(true, false, true));
    EXPECT_EQ(b.Paneau(1).style, SBPS_POPOUT);  // the border style stays
}

TEST(VoletsBarreEtat, FramesFollowTheClassLibraryStyles) {
    CVoletsBarreEtat b;
    b.DefinirVolets({0, 0, 0});
    b.SetStylePaneau(0, SBPS_POPOUT);
    b.SetStylePaneau(1, SBPS_NOBORDERS);
    b.SetLargeurVolet(2, 58);
    EXPECT_EQ(b.Cadre(0), CadreVolet::Releve);
    EXPECT_EQ(b.Cadre(1), CadreVolet::Aucun);
    EXPECT_EQ(b.Cadre(2), CadreVolet::Enfonce);
    EXPECT_EQ(b.Paneau(2).largeur, 58);
    EXPECT_EQ(b.Paneau(2).style, SBPS_NORMAL);
}

TEST(VoletsBarreEtat, AnimationRunsWhileAPaneScrollsOrRepeats) {
    CVoletsBarreEtat b;
    b.DefinirVolets({0, 0});
    EXPECT_FALSE(b.AnimationNecessaire());
    b.GetVolet(1).SetStyle(VOLET_TEXTE | VOLET_DEFIL_HORZ);
    EXPECT_TRUE(b.AnimationNecessaire());
    b.GetVolet(1).SetStyle(VOLET_BITMAP | VOLET_REPETER);  // repeat alone is not animated
    EXPECT_FALSE(b.AnimationNecessaire());
}

TEST(VoletsBarreEtat, SizeGripHasThirteenDiagonalsInTwoColours) {
    const auto lignes = CVoletsBarreEtat::LignesPoignee(100, 20);
    ASSERT_EQ(lignes.size(), 13u);
    int claires = 0;
    for (const LignePoignee& l : lignes) {
        const int i = 100 - l.x1;
        EXPECT_NE(i % 4, 2);
        EXPECT_EQ(l.y1, 20);
        EXPECT_EQ(l.x2, 100);
        EXPECT_EQ(l.y2, 20 - i);
        EXPECT_EQ(l.clair, i % 4 == 1);
        claires += l.clair;
    }
    EXPECT_EQ(claires, 5);  // i = 1, 5, 9, 13, 17
}
