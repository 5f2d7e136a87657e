// The program's frame with every window library registered: which commands of the menus and
// tool bars are reachable, which stay disabled until their target exists, and the launchers'
// journal codes.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"

#include <algorithm>

#include <wx/menu.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CommandesCadre.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "programs/Modules.h"

namespace {

class CommandesProgrammeTest : public EnvironnementShell {
protected:
    static void SetUpTestSuite()
    {
        EnregistrerModules();
        ASSERT_TRUE(DemarrerWxPourTests());
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override
    {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        frame = OuvrirCadreEssai(document.get());
    }
    void TearDown() override
    {
        if (frame)
        {
            frame->DetacherDocument();
            frame->Destroy();
            AttendreEvenements([] { return false; }, 0.1);
        }
        document.reset();
        EnvironnementShell::TearDown();
    }

    // The enabled state the menu shows for a command, and its check mark.
    std::pair<bool, bool> Etat(int commande)
    {
        wxUpdateUIEvent e(IdFenetre(commande));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        const bool active = e.GetSetEnabled() ? e.GetEnabled() : frame->CommandeDisponible(commande);
        return {active, e.GetSetChecked() && e.GetChecked()};
    }

    std::vector<std::string> Journal()
    {
        std::string texte;
        LireFichier(courant + "log.txt", texte);
        std::vector<std::string> codes;
        std::string c;
        for (char ch : texte)
            if (ch == '\r')
                codes.push_back(c), c.clear();
            else if (ch != '\n')
                c += ch;
        return codes;
    }

    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
};

// Launchers whose target is not built stay visible and disabled; the built ones are enabled.
TEST_F(CommandesProgrammeTest, LaunchersAreEnabledExactlyWhenTheirTargetIsBuilt)
{
    const int sansCible[] = {32823, 33025, 32853, 32925, 32934, 32945, 32964, 32968, 32969,
                             32970, 32978, 32979, 33020, Commande::ModeConstruction};
    for (int c : sansCible)
        EXPECT_FALSE(Etat(c).first) << c;
    const int avecCible[] = {32822, 32835, 32868, 32834, 32877, 32820, 32883, 32829, 32863, 32825, 32919,
                             32827, 32872, 32936, 32833, 32967, 32955, 32966, 32965, 32857, 32866,
                             32880, 32881, 32911, 32882, 32920, 32963, 32972, 32974, 33015, 33023,
                             33024, 33026, 33027, 32909, 32923, 32927, 32862};
    for (int c : avecCible)
        EXPECT_TRUE(Etat(c).first) << c;
}

TEST_F(CommandesProgrammeTest, SearchDialogIsOneCheckedWhileOpenAndClosedByANewModel)
{
    ASSERT_TRUE(frame->ExecuterCommande(32834));
    wxTopLevelWindow* recherche = frame->DialogueNonModal(32834);
    ASSERT_NE(recherche, nullptr);
    const auto codes = Journal();
    EXPECT_NE(std::find(codes.begin(), codes.end(), "87"), codes.end());
    ASSERT_TRUE(frame->ExecuterCommande(32883));
    wxTopLevelWindow* base = frame->DialogueNonModal(32883);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(Etat(32834).second);
    EXPECT_TRUE(Etat(32883).second);
    recherche->Iconize(true);
    ASSERT_TRUE(frame->ExecuterCommande(32834));
    EXPECT_EQ(frame->DialogueNonModal(32834), recherche);
    EXPECT_FALSE(recherche->IsIconized());

    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    AttendreEvenements([&] { return frame->DialogueNonModal(32834) == nullptr; }, 5);
    EXPECT_EQ(frame->DialogueNonModal(32834), nullptr);
    EXPECT_FALSE(Etat(32834).second);
    EXPECT_EQ(frame->DialogueNonModal(32883), base);
    base->Destroy();
    AttendreEvenements([&] { return frame->DialogueNonModal(32883) == nullptr; }, 5);
    EXPECT_FALSE(Etat(32883).second);
}

}  // namespace
