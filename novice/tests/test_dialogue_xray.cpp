// The x-ray detector dialog on the virtual screen: its radio buttons enable the dimension and
// angle edits, OK hands back what was typed (refusing numbers that are not finite), Cancel the
// opening values, and the help buttons show the angle conventions.
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "novice/ui/CXrayDlg.h"
#include "platform/DialogueFichier.h"

namespace {

// Opens the real dialog modally on a hidden-from-view parent frame and plays the user through a
// lambda. Piloter queues that lambda on the event loop before ShowModal blocks, so the code inside
// it sees the live controls, while the checks after Piloter read what the closed dialog left in
// its members. Cliquer and Bouton imitate clicks by sending the matching wx event straight to the
// control. The queue of file chooser answers is shared by the whole process, so it is emptied
// before and after a test.
class DialogueXray : public EnvironnementShell {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests()); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        parent = new wxFrame(nullptr, wxID_ANY, "parent");
        parent->Show();
        FileReponsesFichierTest::Vider();
    }
    void TearDown() override {
        parent->Destroy();
        // wx deletes a destroyed top-level window once its event loop gets round to it. The
        // condition here never holds, so the wait runs its full span and gives the loop time to do
        // so.
        AttendreEvenements([] { return false; }, 0.1);
        FileReponsesFichierTest::Vider();
        EnvironnementShell::TearDown();
    }
    // Shows the dialog and runs pilote once it is modal; answers ShowModal's result.
    static int Piloter(CXrayDlg& d, std::function<void(CXrayDlg&)> pilote) {
        // Shared ownership keeps the flag valid if the dialog never opens and the queued lambda
        // runs after this function has returned.
        auto vu = std::make_shared<bool>(false);
        wxTheApp->CallAfter([vu, pilote] {
            // The lambda can start before the dialog is modal, so it waits. Giving up leaves the
            // flag false, which the check after ShowModal reports.
            if (!AttendreEvenements(
                    [] { return CXrayDlg::Courant() && CXrayDlg::Courant()->IsModal(); }, 10))
                return;
            *vu = true;
            pilote(*CXrayDlg::Courant());
            // Closes a dialog that pilote left open, for instance because a fatal assertion
            // returned from it early. Without this ShowModal would not return. After an accepted
            // OK the dialog is no longer modal, so its result stands.
            if (CXrayDlg* c = CXrayDlg::Courant(); c && c->IsModal()) c->EndModal(IDCANCEL);
        });
        const int r = d.ShowModal();
        EXPECT_TRUE(*vu) << "the dialog did not open";
        return r;
    }
    static void Cliquer(CXrayDlg& d, int id) {
        wxRadioButton* r = d.Radio(id);
        ASSERT_NE(r, nullptr) << id;
        // SetValue changes the button without sending an event, so the handlers that enable the
        // edits need the event built below.
        r->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, id);
        e.SetEventObject(r);
        r->GetEventHandler()->ProcessEvent(e);
    }
    static void Bouton(CXrayDlg& d, int id) {
        wxWindow* b = d.FindWindow(id);
        ASSERT_NE(b, nullptr) << id;
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(e);
    }
    wxFrame* parent = nullptr;
};

TEST_F(DialogueXray, RadioButtonsEnableTheEditsAndOkHandsBackWhatWasTyped) {
    CXrayDlg d(parent);
    d.m_TypeDetecteur = 0;
    d.m_DependanceAngulaire = 1;
    const int r = Piloter(d, [](CXrayDlg& x) {
        EXPECT_EQ(x.GetId(), 368);
        EXPECT_TRUE(x.Radio(1304)->GetValue());
        EXPECT_TRUE(x.Radio(1310)->GetValue());
        // The opening values 0 and 1 select buttons 1304 and 1310, and with these all five edits
        // start disabled.
        for (int id : {1306, 1307, 1308, 1320, 1322}) EXPECT_FALSE(x.Champ(id)->IsEnabled()) << id;
        Cliquer(x, 1305);
        for (int id : {1306, 1307, 1308}) EXPECT_TRUE(x.Champ(id)->IsEnabled()) << id;
        Cliquer(x, 1318);
        EXPECT_TRUE(x.Champ(1320)->IsEnabled());
        EXPECT_TRUE(x.Champ(1322)->IsEnabled());
        x.Champ(1306)->SetValue("2e-4");
        x.Champ(1307)->SetValue("0.5");
        x.Champ(1320)->SetValue("45.7");
        x.Champ(1322)->SetValue("-30");
        x.Champ(1328)->SetValue("/data/xs.dat");
        // The number follows the edit while typing, before OK. It is cut, not rounded: 45.7 gives
        // 45.
        EXPECT_EQ(x.m_nAzimut, 45);
        // A dimension that is not finite keeps the dialog open.
        x.Champ(1308)->SetValue("1e999");
        // 1e999 exceeds the range of a double and reads as infinity. The event is handled before
        // Bouton returns, so IsModal tells at once whether OK was refused.
        Bouton(x, IDOK);
        EXPECT_TRUE(x.IsModal());
        EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(85511));
        x.Champ(1308)->SetValue("3");
        Bouton(x, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(d.m_TypeDetecteur, 1);
    EXPECT_EQ(d.m_DependanceAngulaire, 2);
    // Dimensions come back as typed, "2e-4" included, beside their numeric values.
    EXPECT_EQ(d.m_Dimensions, (std::array<std::string, 3>{{"2e-4", "0.5", "3"}}));
    EXPECT_DOUBLE_EQ(d.m_dDimensions[0], 2e-4);
    EXPECT_EQ(d.m_Azimut, "45.7");
    EXPECT_EQ(d.m_nAzimut, 45);
    EXPECT_EQ(d.m_nPolaire, -30);
    EXPECT_EQ(d.m_FichierSpectre, "/data/xs.dat");
}

TEST_F(DialogueXray, CancelHandsBackTheOpeningValues) {
    CXrayDlg d(parent);
    // The other members keep their defaults, which the checks after Cancel show to be type 1,
    // dependence 2 and a first dimension of 0.0002.
    d.m_Azimut = "10";
    const int r = Piloter(d, [](CXrayDlg& x) {
        Cliquer(x, 1304);
        Cliquer(x, 1309);
        x.Champ(1320)->SetValue("90");
        x.Champ(1306)->SetValue("7");
        Bouton(x, IDCANCEL);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(d.m_TypeDetecteur, 1);
    EXPECT_EQ(d.m_DependanceAngulaire, 2);
    EXPECT_EQ(d.m_Azimut, "10");
    // The number agrees with the restored text 10, not with the 90 typed before Cancel.
    EXPECT_EQ(d.m_nAzimut, 10);
    EXPECT_EQ(d.m_Dimensions[0], "0.0002");
}

TEST_F(DialogueXray, HelpButtonsAndSpectrumChooser) {
    CXrayDlg d(parent);
    Piloter(d, [this](CXrayDlg& x) {
        Bouton(x, 1324);
        Bouton(x, 1326);
        const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
        ASSERT_EQ(textes.size(), 2u);
        EXPECT_EQ(
            textes[0],
            "\nHelp : Azimutal angle\n\n\t+X : 0 \xC2\xB0\n\t+Y : 90 \xC2\xB0\n\t-X : 180 \xC2\xB0\n"
            "\t-Y : 270 \xC2\xB0\n\n\n");
        EXPECT_EQ(textes[1],
                  "\nAide : Polar angle from\n\n\t+Z : 0 \xC2\xB0 (cosinus = 1)\n"
                  "\t-Z : 180 \xC2\xB0 (cosinus = -1)\n\n\n");
        // The answer has to be queued before the click, because the chooser runs inside Bouton.
        FileReponsesFichierTest::Ajouter(racine + "spectre.dat");
        Bouton(x, 1330);
        EXPECT_EQ(x.Champ(1328)->GetValue().utf8_string(), racine + "spectre.dat");
        ASSERT_EQ(FileReponsesFichierTest::Demandes().size(), 1u);
        EXPECT_TRUE(FileReponsesFichierTest::Demandes()[0].fichierExistant);
        EXPECT_EQ(FileReponsesFichierTest::Demandes()[0].extensionDefaut, "data");
        Bouton(x, IDOK);
    });
    EXPECT_EQ(d.m_FichierSpectre, racine + "spectre.dat");
}

}  // namespace
