// The help book made from the user guide: its index and its search answer the words a user
// looks for with their sections, and F1 in a dialog opens the dialog's section.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/tests/FixtureCadre.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"

namespace {

const std::string livreConstruit = std::string(VOSTREL_BIN_DIR) + "/Help/VostrelHelp.hhp";

std::string Page(const wxString& lien) {
    const std::string s = lien.utf8_string();
    return s.substr(0, s.find('#'));
}

std::string Minuscules(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class Aide : public FixtureCadre {
protected:
    // The built book (some of its pages) in the test's installation.
    void InstallerLivre() {
        ASSERT_TRUE(Ecrire(installation + "VostrelHelp.html",
                           Contenu(std::string(VOSTREL_BIN_DIR) + "/VostrelHelp.html")));
        for (const char* f :
             {"VostrelHelp.hhp", "VostrelHelp.hhc", "VostrelHelp.hhk", "VostrelHelp.topics",
              "sector-analysis.html", "index.html", "monte-carlo.html"})
            ASSERT_TRUE(Ecrire(installation + "Help/" + f,
                               Contenu(std::string(VOSTREL_BIN_DIR) + "/Help/" + f)))
                << f;
    }
};

TEST_F(Aide, IndexAndSearchAnswerTheGuidesWordsWithTheirSections) {
    wxHtmlHelpData livre;
    ASSERT_TRUE(livre.AddBook(wxString::FromUTF8(livreConstruit))) << livreConstruit;
    struct Cas {
        const char* mot;
        const char* page;
    };
    const Cas cas[] = {{"sector analysis", "sector-analysis.html"},
                       {"dose-depth curve", "sector-analysis.html"},
                       {"Monte Carlo", "monte-carlo.html"},
                       {"materials", "model.html"},
                       {"import", "file.html"},
                       {"export", "file.html"},
                       {"NOVICE", "exchange.html"},
                       {"radiation protection", "other-analyses.html"},
                       {"X-ray", "other-analyses.html"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mot);
        std::vector<std::string> trouvees;
        wxHtmlSearchStatus recherche(&livre, wxString::FromUTF8(c.mot), false, false);
        while (recherche.IsActive())
            if (recherche.Search() && recherche.GetCurItem())
                trouvees.push_back(Page(recherche.GetCurItem()->page));
        EXPECT_NE(std::find(trouvees.begin(), trouvees.end(), c.page), trouvees.end())
            << "search found " << ::testing::PrintToString(trouvees);
        // A word found in every page would answer nothing: the search narrows.
        EXPECT_LT(trouvees.size(), livre.GetContentsArray().size());
        bool indexe = false;
        const wxHtmlHelpDataItems& index = livre.GetIndexArray();
        for (size_t i = 0; i < index.size(); ++i)
            indexe |= Minuscules(index[i].name.utf8_string()).find(Minuscules(c.mot)) !=
                          std::string::npos &&
                      Page(index[i].page) == c.page;
        EXPECT_TRUE(indexe) << "no index entry for it in " << c.page;
    }
    // Every dialog topic of the guide has its anchor in the page the topics file names.
    std::string sujets;
    ASSERT_TRUE(LireFichier(std::string(VOSTREL_BIN_DIR) + "/Help/VostrelHelp.topics", sujets));
    for (int n : {202, 301, 311, 312, 321, 322, 331, 341}) {
        SCOPED_TRACE(n);
        const std::string cible =
            PageSujet(std::string(VOSTREL_BIN_DIR) + "/Help/VostrelHelp.topics", n);
        ASSERT_FALSE(cible.empty());
        std::string html;
        ASSERT_TRUE(LireFichier(
            std::string(VOSTREL_BIN_DIR) + "/Help/" + Page(wxString::FromUTF8(cible)), html));
        EXPECT_NE(html.find("<a name=\"" + std::to_string(n) + "\""), std::string::npos);
    }
    EXPECT_EQ(PageSujet(std::string(VOSTREL_BIN_DIR) + "/Help/VostrelHelp.topics", 999), "");
}

// F1 in a dialog shows the installed book at the dialog's section, read where it is installed:
// nothing is written into the installation.
TEST_F(Aide, F1InADialogOpensItsSectionOfTheInstalledBook) {
    InstallerLivre();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> avant = ListerDossier(installation);
    wxDialog* d = new wxDialog(frame, wxID_ANY, "Sector analysis");
    AideDialogue(d, 301);
    d->Show();
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(d);
    d->GetEventHandler()->ProcessEvent(f1);
    ASSERT_NE(frame->AideHtml().Fenetre(), nullptr);
    EXPECT_TRUE(AttendreEvenements([&] { return frame->AideHtml().Fenetre()->IsShown(); }, 5));
    auto* fenetre = dynamic_cast<wxHtmlHelpFrame*>(frame->AideHtml().Fenetre());
    ASSERT_NE(fenetre, nullptr);
    wxHtmlWindow* html = fenetre->GetHelpWindow()->GetHtmlWindow();
    EXPECT_EQ(NomDe(html->GetOpenedPage().utf8_string()), "sector-analysis.html#301");
    EXPECT_NE(html->ToText().utf8_string().find("Ray tracing"), std::string::npos);

    // The window's help button does the same; another dialog's topic opens its own page.
    wxDialog* d2 = new wxDialog(frame, wxID_ANY, "Forward Monte Carlo");
    AideDialogue(d2, 311);
    wxHelpEvent aide(wxEVT_HELP, d2->GetId());
    aide.SetEventObject(d2);
    d2->GetEventHandler()->ProcessEvent(aide);
    EXPECT_EQ(NomDe(html->GetOpenedPage().utf8_string()), "monte-carlo.html#311");
    // A derived dialog gives its own topic after its base's: F1 follows the last.
    AideDialogue(d2, 312);
    wxKeyEvent f1Bis(f1);
    f1Bis.SetEventObject(d2);
    d2->GetEventHandler()->ProcessEvent(f1Bis);
    EXPECT_EQ(NomDe(html->GetOpenedPage().utf8_string()), "monte-carlo.html#312");
    d2->Destroy();
    d->Destroy();
    EXPECT_EQ(ListerDossier(installation), avant);
    EXPECT_FALSE(DossierExiste(cache + "Help"));
}

// A new help window is sized for reading on the screen it opens on, and a window the user resized
// opens again at that size.
TEST(TailleAide, ReadableShareOfTheScreenOrTheKeptSizeWithinTheScreen) {
    struct Cas {
        int ecranL, ecranH, luL, luH, largeur, hauteur;
    };
    const Cas cas[] = {
        {1920, 1080, 0, 0, 1152, 810},         // 60 % x 75 %
        {1280, 800, 0, 0, 900, 650},           // the readable floor
        {800, 600, 0, 0, 760, 570},            // a small screen: 95 % of it
        {1920, 1080, 1000, 700, 1000, 700},    // the kept size
        {1920, 1080, 3000, 2000, 1824, 1026},  // kept on a larger screen: cut to this one
        {1920, 1080, 100, 50, 400, 300},       // never a sliver
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message()
                     << c.ecranL << "x" << c.ecranH << " kept " << c.luL << "x" << c.luH);
        int l = 0, h = 0;
        TailleFenetreAide(c.ecranL, c.ecranH, c.luL, c.luH, l, h);
        EXPECT_EQ(l, c.largeur);
        EXPECT_EQ(h, c.hauteur);
    }
}

TEST_F(Aide, TheHelpWindowOpensReadableAndAgainAtTheSizeItWasClosedAt) {
    InstallerLivre();
    ASSERT_FALSE(HasFatalFailure());
    frame->AideContexte(0);
    auto* fenetre = dynamic_cast<wxHtmlHelpFrame*>(frame->AideHtml().Fenetre());
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(AttendreEvenements([&] { return fenetre->IsShown(); }, 5));
    const wxRect zone = wxDisplay(0u).GetClientArea();
    const wxSize t = fenetre->GetSize();
    EXPECT_GE(t.x, std::min(900, zone.width * 95 / 100)) << t.x << " on " << zone.width;
    EXPECT_GE(t.y, std::min(650, zone.height * 95 / 100)) << t.y << " on " << zone.height;
    EXPECT_LE(t.x, zone.width);
    EXPECT_LE(t.y, zone.height);

    // Resized by the user, closed, asked for again: the new window has the user's size.
    const wxSize voulue(std::min(700, zone.width * 9 / 10), std::min(520, zone.height * 9 / 10));
    fenetre->SetSize(voulue);
    ASSERT_TRUE(AttendreEvenements([&] { return fenetre->GetSize() == voulue; }, 5));
    fenetre->Close(true);
    ASSERT_TRUE(AttendreEvenements([&] { return frame->AideHtml().Fenetre() == nullptr; }, 5));
    frame->AideContexte(0);
    auto* nouvelle = dynamic_cast<wxHtmlHelpFrame*>(frame->AideHtml().Fenetre());
    ASSERT_NE(nouvelle, nullptr);
    ASSERT_TRUE(AttendreEvenements([&] { return nouvelle->IsShown(); }, 5));
    EXPECT_EQ(nouvelle->GetSize(), voulue);
}

}  // namespace
