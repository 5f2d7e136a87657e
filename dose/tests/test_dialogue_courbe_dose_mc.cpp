// Command 32934 in the real frame: the spectrum dialog opens on the installation's example
// spectra with a mission of "10." years; OK runs the Monte Carlo dose-depth curve on a worker
// while its window shows the thickness and a bar that only goes forward, through the stages of
// every thickness, and the frame refuses commands; the eight results files
// and the summary land in DoseCurve of the current folder, and the user's model stays as it
// was. Cancel runs nothing; Stop ends the run without a summary.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "dose/CCalculCourbeDeDose.h"
#include "dose/CCourbeDose.h"
#include "dose/ui/CommandeCourbeDoseMC.h"
#include "dose/ui/CommandesDose.h"
#include "model/CComposant.h"
#include "mc_runs/ui/CommandesMcRuns.h"
#include "mc_runs/ui/DialogueFluxEnergie.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

constexpr int kCommande = 32934;

class DialogueCourbeDoseMC : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesMcRuns();
        EnregistrerCommandesDose();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // The example spectra of the installation.
        ASSERT_TRUE(CreerDossiers(installation + "Spectres"));
        for (const char* f : {"ExampleTrappedElectrons.dat", "ExampleTrappedProtons.dat",
                              "ExampleSolarProtons.dat"}) {
            std::string t;
            ASSERT_TRUE(LireFichier(std::string(VOSTREL_BIN_DIR) + "/Spectres/" + f, t));
            ASSERT_TRUE(EcrireFichierAtomique(installation + "Spectres/" + f, t));
        }
        // The Compton profiles are read from the installation.
        std::string hartree;
        ASSERT_TRUE(
            LireFichier(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/hartreeFunction.dat", hartree));
        ASSERT_TRUE(CreerDossiers(installation + "Bdd_nuc"));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "Bdd_nuc/hartreeFunction.dat", hartree));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "Mine");
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Boite");
        boite->dim1 = 7;
        document->m_pRacine->InsererEnfant(0, element)->InsererEnfant(0, boite);
        frame = OuvrirCadreEssai(document.get());
        document->SetModifiedFlag(false);
        primaires = 1;
        CrochetCourbeDoseMC() = [this](CCalculCourbeDeDose& c) {
            // The target the dialog gave; the runs here take their fixed count, for speed, or
            // stages to that target up to a small cap, on one thread (every batch then tells
            // its progress).
            cibleRecue = c.erreurCible;
            if (plafond > 0) {
                c.nombreMaxPrimaires = plafond;
                c.nombreThreads = 1;
            } else {
                c.erreurCible = 0;
            }
            c.nombrePrimaires = primaires;
            c.nombreLots = 1;
            c.dossierDonnees = std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/";
        };
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        AttendreEvenements([] { return !CourbeDoseMCEnCours(); }, 60);
        CrochetCourbeDoseMC() = nullptr;
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }

    std::string Texte(const wxWindow& w, int id) {
        auto* t = dynamic_cast<wxTextCtrl*>(w.FindWindow(id));
        return t != nullptr ? t->GetValue().utf8_string() : std::string("<none>");
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    int64_t primaires = 1;
    int64_t plafond = 0;
    double cibleRecue = -1;
};

// Every position the progress window's bar takes: read before each event the loop dispatches,
// as the worker's progress comes one event a step.
class PositionsBarre : public wxEventFilter {
public:
    PositionsBarre() { wxEvtHandler::AddFilter(this); }
    ~PositionsBarre() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent&) override {
        if (const CAvancementCourbeDoseDlg* f = CAvancementCourbeDoseDlg::Courant()) {
            const int p = f->Position();
            if (positions.empty() || positions.back() != p) positions.push_back(p);
        }
        return Event_Skip;
    }
    std::vector<int> positions;
};

TEST_F(DialogueCourbeDoseMC, TheTargetErrorIsAskedWithItsDefaultAndCheckedBeforeTheRun) {
    AvecDialogueModalEssai<CSpectreEnergieDlg>(*frame, kCommande, [&](CSpectreEnergieDlg& d) {
        ASSERT_TRUE(d.ChampErreur()->IsShown());
        EXPECT_EQ(Texte(d, CSpectreEnergieDlg::ID_ERREUR), "5");
        for (const char* refuse : {"0", "-3", "150", "x"}) {
            SCOPED_TRACE(refuse);
            FileReponsesTest::Vider();
            d.ChampErreur()->ChangeValue(refuse);
            d.OnOK();
            EXPECT_TRUE(d.IsModal());
            ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
            EXPECT_EQ(FileReponsesTest::TextesMontres().back(), ::Texte(92509));
        }
        FileReponsesTest::Vider();
        d.ChampErreur()->ChangeValue("2.5");
        d.OnOK();
    });
    ASSERT_TRUE(AttendreEvenements([] { return !CourbeDoseMCEnCours(); }, 300));
    EXPECT_EQ(cibleRecue, 2.5);
}

TEST_F(DialogueCourbeDoseMC, OkComputesTheEightThicknessesAndLeavesTheModelAlone) {
    // Each thickness in two stages, the second running the first's batch again.
    plafond = 4;
    const int enfants = document->m_pRacine->NbEnfants();
    AvecDialogueModalEssai<CSpectreEnergieDlg>(*frame, kCommande, [&](CSpectreEnergieDlg& d) {
        EXPECT_EQ(Texte(d, CSpectreEnergieDlg::ID_DUREE), "10.");
        EXPECT_EQ(Texte(d, CSpectreEnergieDlg::ID_PREMIER_EMPLACEMENT + 1),
                  installation + "Spectres/ExampleTrappedElectrons.dat");
        EXPECT_EQ(Texte(d, CSpectreEnergieDlg::ID_PREMIER_EMPLACEMENT + 9),
                  installation + "Spectres/ExampleSolarProtons.dat");
        EXPECT_FALSE(d.Coche(3)->GetValue());
        d.OnOK();
    });
    // The run goes on behind its window; the frame takes no command meanwhile.
    ASSERT_TRUE(CourbeDoseMCEnCours());
    ASSERT_NE(CAvancementCourbeDoseDlg::Courant(), nullptr);
    EXPECT_TRUE(frame->EstOccupe());
    EXPECT_FALSE(frame->ExecuterCommande(Commande::Nouveau));
    std::vector<int> positions;
    {
        PositionsBarre barre;
        ASSERT_TRUE(AttendreEvenements([] { return !CourbeDoseMCEnCours(); }, 300));
        positions = barre.positions;
    }
    EXPECT_EQ(CAvancementCourbeDoseDlg::Courant(), nullptr);
    // The bar goes forward only, over the whole curve, moves within a thickness (not only at the
    // end of each of the eight) and is full at the end.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()))
        << ::testing::PrintToString(positions);
    EXPECT_TRUE(std::any_of(positions.begin(), positions.end(), [](int p) { return p % 125 != 0; }))
        << ::testing::PrintToString(positions);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 1000);
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_TRUE(ResultatDerniereCourbeDoseMC());
    ASSERT_NE(DerniereCourbeDoseMC(), nullptr);
    // The one message of the run: every thickness with its error and time, or not estimated.
    const std::vector<std::string> montres = FileReponsesTest::TextesMontres();
    ASSERT_EQ(montres.size(), 1u);
    EXPECT_EQ(montres[0], DerniereCourbeDoseMC()->TexteBilan());
    for (const char* t : {"0.01", "0.05", "0.1", "0.5", "1", "5", "10", "100"})
        EXPECT_NE(montres[0].find(std::string("\n  ") + t + " mm : "), std::string::npos) << t;
    const CCourbeDose& courbe = DerniereCourbeDoseMC()->Courbe();
    EXPECT_EQ(courbe.GetNombrePoints() + static_cast<int>(courbe.GetNonEstimees().size()), 8);
    for (const char* f :
         {"dose_ep_0.010.dat", "dose_ep_1.000.dat", "dose_ep_100.000.dat", "doses_calculees.dat"})
        EXPECT_TRUE(FichierExiste(courant + "DoseCurve/" + f)) << f;
    EXPECT_EQ(FileReponsesTest::DernierStatut(), ::Texte(34113));
    EXPECT_EQ(document->m_pRacine->NbEnfants(), enfants);
    EXPECT_EQ(document->m_pRacine->GetEnfant(0)->nom, "Mine");
    EXPECT_FALSE(document->IsModified());
    // The stages ran to the cap where the target was out of reach.
    const std::vector<int64_t>& h = DerniereCourbeDoseMC()->Histoires();
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](int64_t n) { return n == 4; }));
    EXPECT_EQ(cibleRecue, 5.0);
}

TEST_F(DialogueCourbeDoseMC, CancelRunsNothing) {
    AvecDialogueModalEssai<CSpectreEnergieDlg>(
        *frame, kCommande, [](CSpectreEnergieDlg& d) { d.EndModal(wxID_CANCEL); });
    EXPECT_FALSE(CourbeDoseMCEnCours());
    EXPECT_EQ(CAvancementCourbeDoseDlg::Courant(), nullptr);
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_FALSE(DossierExiste(courant + "DoseCurve"));
}

TEST_F(DialogueCourbeDoseMC, StopEndsTheRunWithoutASummary) {
    primaires = 100000;
    AvecDialogueModalEssai<CSpectreEnergieDlg>(*frame, kCommande,
                                               [](CSpectreEnergieDlg& d) { d.OnOK(); });
    ASSERT_TRUE(CourbeDoseMCEnCours());
    CAvancementCourbeDoseDlg* f = CAvancementCourbeDoseDlg::Courant();
    ASSERT_NE(f, nullptr);
    // The window follows the first thickness, then its Stop ends the run.
    EXPECT_TRUE(AttendreEvenements(
        [&] { return f->TexteEpaisseur().find("dose_ep_0.010.dat") != std::string::npos; }, 60));
    f->Arreter();
    ASSERT_TRUE(AttendreEvenements([] { return !CourbeDoseMCEnCours(); }, 60));
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_FALSE(ResultatDerniereCourbeDoseMC());
    ASSERT_NE(DerniereCourbeDoseMC(), nullptr);
    EXPECT_TRUE(DerniereCourbeDoseMC()->Arrete());
    const std::vector<std::string> t = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), ::Texte(92502));
    EXPECT_FALSE(FichierExiste(courant + "DoseCurve/doses_calculees.dat"));
    EXPECT_FALSE(FichierExiste(courant + "DoseCurve/dose_ep_0.010.dat"));
}

}  // namespace
