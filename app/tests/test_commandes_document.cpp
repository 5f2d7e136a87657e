// The about box and the document's own commands driven through the main frame on a (virtual)
// display: mouse tools, grid switch and display reset with their stored settings.
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "foundation/AccesRegistre.h"

namespace {

class CommandesDocumentTest : public EnvironnementShell {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nom[] = "test_app";
        static char* argv[] = {nom, nullptr};
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        wxSetAssertHandler([](const wxString& fichier, int ligne, const wxString& fonction, const wxString& condition,
                              const wxString& message) {
            ADD_FAILURE() << fichier << ":" << ligne << " " << fonction << ": " << condition << " " << message;
        });
    }

    static void TearDownTestSuite()
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

    void SetUp() override
    {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        frame = new CMainFrame(document.get());
        ASSERT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->Show(true);
        AttendreEvenements([] { return false; }, 0.3);
    }

    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10.0);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // The stored 4-byte value, or -12345 when missing.
    static int32_t Stocke(const std::string& nom)
    {
        int32_t v = -12345;
        if (OuvrirCleRegistre())
        {
            LireValeurRegistre(nom, &v, sizeof v);
            FermerCleRegistre();
        }
        return v;
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
};


}  // namespace

TEST_F(CommandesDocumentTest, AboutBoxShowsNameVersionAndYearFromBothCommands)
{
    for (int commande : {Commande::APropos, Commande::AProposBis})
    {
        SCOPED_TRACE(commande);
        ASSERT_TRUE(frame->CommandeDisponible(commande));
        std::string titre, sousTitre;
        bool boutonActif = true, gras = false, italique = false;
        bool vu = false;
        wxTheApp->CallAfter([&] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<CAboutDlg*>(w); d && d->IsModal())
                {
                    auto* t = wxDynamicCast(d->FindWindow(CAboutDlg::ID_TITRE), wxStaticText);
                    auto* s = wxDynamicCast(d->FindWindow(CAboutDlg::ID_SOUS_TITRE), wxStaticText);
                    if (t && s)
                    {
                        titre = t->GetLabel().utf8_string();
                        sousTitre = s->GetLabel().utf8_string();
                        gras = t->GetFont().GetWeight() == wxFONTWEIGHT_BOLD && t->GetFont().GetStyle() != wxFONTSTYLE_ITALIC;
                        italique = s->GetFont().GetStyle() == wxFONTSTYLE_ITALIC;
                    }
                    if (wxWindow* b = d->FindWindow(CAboutDlg::ID_BOUTON))
                        boutonActif = b->IsEnabled();
                    vu = true;
                    d->EndModal(1);
                }
        });
        ASSERT_TRUE(frame->ExecuterCommande(commande));
        ASSERT_TRUE(vu) << "the about box was not shown modally";
        EXPECT_EQ(titre, Texte(4) + " \xC2\xAE");
        EXPECT_EQ(sousTitre, Texte(34358) + " 3.4.4.0 - " + Texte(34905) + " 2015");
        EXPECT_TRUE(gras);
        EXPECT_TRUE(italique);
        EXPECT_FALSE(boutonActif);
    }
}
