// The frame's launchers on a small model: one modeless dialog per command (brought back,
// checked while open, closed by a new model unless kept, never while its run is active), the
// material clean-up, empty names, the hierarchy file, material propagation to namesakes, and
// the working-mode combo driving the point-tool palettes.
#include "app/tests/OutilsEdition.h"

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include <wx/menu.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/progdlg.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>

#include "app/CAction.h"
#include "app/CImportConvertisseur.h"
#include "app/TextesProgramme.h"
#include "app/PalettesPoints.h"
#include "app/ui/CInterfaceWx.h"
#include "app/ui/CommandesExternes.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

class LanceursTest : public EditionTest {
protected:
    void TearDown() override {
        EnregistrerPagesPoints({});
        EditionTest::TearDown();
    }

    // Command c's check mark and enabled state as its menu item shows them.
    std::pair<bool, bool> Etat(int commande) {
        wxUpdateUIEvent e(IdFenetre(commande));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        const bool active =
            e.GetSetEnabled() ? e.GetEnabled() : frame->CommandeDisponible(commande);
        return {e.GetSetChecked() && e.GetChecked(), active};
    }

    void VerifierPropagation(int namesakes);

    // A stand-in modeless dialog opened through the frame's factory under command c.
    wxDialog* OuvrirSubstitut(int commande, int& creations, const bool* enCours = nullptr,
                              bool garder = false) {
        frame->OuvrirNonModal(
            commande,
            [&] {
                ++creations;
                auto* d = new wxDialog(frame, wxID_ANY, "substitut", wxDefaultPosition,
                                       wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX);
                d->Show();
                return d;
            },
            enCours ? std::function<bool()>([enCours] { return *enCours; })
                    : std::function<bool()>(),
            garder);
        return wxDynamicCast(frame->DialogueNonModal(commande), wxDialog);
    }
};

// The Model and Analysis menus: a command that opens a dialog ("...") is a plain item, never
// drawn with a check box; the other checkable commands stay check items.
TEST_F(LanceursTest, DialogCommandsArePlainMenuItemsAndTheirMenuUpdateChecksNothing) {
    ConstruireModele();
    Ouvrir();
    wxMenuBar* barre = frame->GetMenuBar();
    ASSERT_NE(barre, nullptr);
    std::vector<wxMenu*> menus;
    for (size_t i = 0; i < barre->GetMenuCount(); ++i) menus.push_back(barre->GetMenu(i));
    int points = 0;
    while (!menus.empty()) {
        wxMenu* m = menus.back();
        menus.pop_back();
        for (wxMenuItem* item : m->GetMenuItems()) {
            if (item->GetSubMenu() != nullptr) menus.push_back(item->GetSubMenu());
            else if (item->GetItemLabelText().EndsWith("...")) {
                ++points;
                EXPECT_FALSE(item->IsCheckable()) << item->GetItemLabelText();
            }
        }
    }
    EXPECT_GT(points, 10);
    for (int c : {32706, 32805, 33027}) {
        const wxMenuItem* item = barre->FindItem(IdFenetre(c));
        ASSERT_NE(item, nullptr) << c;
        EXPECT_TRUE(item->IsCheckable()) << c;
    }
    // Its dialog open, the command's update from its menu leaves the plain item as it is; asked by
    // the frame it still says the dialog is open.
    int creations = 0;
    ASSERT_NE(OuvrirSubstitut(32853, creations), nullptr);
    wxMenu* menu = nullptr;
    ASSERT_NE(barre->FindItem(IdFenetre(32853), &menu), nullptr);
    wxUpdateUIEvent e(IdFenetre(32853));
    e.SetEventObject(menu);
    frame->ProcessWindowEvent(e);
    EXPECT_FALSE(e.GetSetChecked());
    EXPECT_TRUE(Etat(32853).first);
    frame->DialogueNonModal(32853)->Destroy();
    Patienter();
}

TEST_F(LanceursTest, SecondCommandBringsTheOneDialogBackCheckedWhileOpen) {
    ConstruireModele();
    Ouvrir();
    int creations = 0;
    wxDialog* d = OuvrirSubstitut(32853, creations);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Etat(32853).first);
    d->Iconize(true);
    d->Hide();
    Patienter();
    EXPECT_EQ(OuvrirSubstitut(32853, creations), d);
    EXPECT_EQ(creations, 1);
    EXPECT_TRUE(d->IsShown());
    EXPECT_FALSE(d->IsIconized());
    wxWeakRef<wxDialog> ref(d);
    d->Destroy();
    AttendreEvenements([&] { return !ref; }, 5);
    EXPECT_EQ(frame->DialogueNonModal(32853), nullptr);
    EXPECT_FALSE(Etat(32853).first);
}

TEST_F(LanceursTest, NewModelClosesTheAnalysesButKeepsKeptAndRunningDialogs) {
    ConstruireModele();
    Ouvrir();
    int creations = 0;
    bool enCours = false;
    wxWeakRef<wxDialog> analyse(OuvrirSubstitut(32827, creations));
    wxWeakRef<wxDialog> garde(OuvrirSubstitut(32945, creations, nullptr, true));
    wxWeakRef<wxDialog> calcul(OuvrirSubstitut(32872, creations, &enCours));
    ASSERT_TRUE(analyse && garde && calcul);

    // A run is active: New is refused with a message and nothing is closed.
    enCours = true;
    FileReponsesTest::Vider();
    EXPECT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 1);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(84000));
    // The document closing its dialogs itself still leaves the running one alone.
    frame->FermerDialoguesNonModaux();
    Patienter();
    EXPECT_TRUE(calcul);
    EXPECT_FALSE(analyse);

    enCours = false;
    document->SetModifiedFlag(false);
    EXPECT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
    AttendreEvenements([&] { return !calcul; }, 5);
    EXPECT_FALSE(calcul);
    EXPECT_TRUE(garde);
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 0);
    if (garde) garde->Destroy();
}

// A message box is a transient of the window that asks: the modal dialog in front, else the
// modeless dialog with the focus, else the frame, so the window manager keeps it above its asker
// and gives that window back the focus when it closes.
TEST_F(LanceursTest, MessageBoxesBelongToTheWindowThatAsks) {
    ConstruireModele();
    Ouvrir();
    frame->Raise();
    frame->SetFocus();
    AttendreEvenements(
        [&] {
            return wxWindow::FindFocus() != nullptr &&
                   wxGetTopLevelParent(wxWindow::FindFocus()) == frame;
        },
        5);
    EXPECT_EQ(CInterfaceWx::ParentBoite(frame), frame);

    int creations = 0;
    wxDialog* d = OuvrirSubstitut(32853, creations);
    ASSERT_NE(d, nullptr);
    auto* bouton = new wxButton(d, wxID_ANY, "OK");
    d->Raise();
    bouton->SetFocus();
    ASSERT_TRUE(AttendreEvenements([&] { return wxWindow::FindFocus() == bouton; }, 5));
    EXPECT_EQ(CInterfaceWx::ParentBoite(frame), d);
    // The modeless dialog stays a transient of the frame, above it.
    EXPECT_EQ(d->GetParent(), frame);

    // A modal dialog opened from it: the box goes over that one.
    wxWindow* pendantModal = nullptr;
    auto* modal = new wxDialog(d, wxID_ANY, "modal");
    wxTheApp->CallAfter([&] {
        AttendreEvenements([&] { return modal->IsModal() && modal->IsShown(); }, 5);
        pendantModal = CInterfaceWx::ParentBoite(frame);
        modal->EndModal(wxID_CANCEL);
    });
    modal->ShowModal();
    EXPECT_EQ(pendantModal, modal);
    modal->Destroy();
    wxWeakRef<wxDialog> ref(d);
    d->Destroy();
    AttendreEvenements([&] { return !ref; }, 5);
}

// The placement bar's Translate and Rotate are toggle buttons: the pressed one shows the mode on,
// one at a time, and pressing it again turns it off; each press is journaled.
TEST_F(LanceursTest, TranslateAndRotateShowTheirModeOneAtATime) {
    ConstruireModele();
    Ouvrir();
    auto* translation =
        dynamic_cast<wxToggleButton*>(frame->FindWindow(Champ::TranslationManuelle));
    auto* rotation = dynamic_cast<wxToggleButton*>(frame->FindWindow(Champ::RotationManuelle));
    ASSERT_NE(translation, nullptr);
    ASSERT_NE(rotation, nullptr);
    const auto presser = [](wxToggleButton* b) {
        b->SetValue(!b->GetValue());  // what a click does before its event
        wxCommandEvent clic(wxEVT_TOGGLEBUTTON, b->GetId());
        clic.SetEventObject(b);
        clic.SetInt(b->GetValue());
        b->ProcessWindowEvent(clic);
    };
    struct Etape {
        wxToggleButton* bouton;
        bool translation, rotation;
        int mode;
    };
    const Etape etapes[] = {{translation, true, false, Champ::TranslationManuelle},
                            {rotation, false, true, Champ::RotationManuelle},
                            {rotation, false, false, 0},
                            {translation, true, false, Champ::TranslationManuelle}};
    EXPECT_FALSE(translation->GetValue());
    EXPECT_FALSE(rotation->GetValue());
    for (const Etape& e : etapes) {
        presser(e.bouton);
        EXPECT_EQ(translation->GetValue(), e.translation);
        EXPECT_EQ(rotation->GetValue(), e.rotation);
        EXPECT_EQ(frame->ModePlacement(), e.mode);
    }
    const auto journal = Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "111"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "112"), 2);
}

TEST_F(LanceursTest, MaterialCleanUpMergesRemovesAndMarksTheModelModified) {
    ConstruireModele();
    auto& m = document->m_pMateriaux->materiaux;
    CMateriau copie = m[1];
    copie.numero = 7;
    copie.nom = m[1].nom + " ";
    copie.densite = m[1].densite + 0.05;
    m.push_back(copie);
    const int taille = document->m_pMateriaux->GetTaille();
    CComposant* tube = document->m_pRacine->RechercherParNom("Tube")[0];
    tube->materiau = 7;
    Ouvrir();
    document->SetModifiedFlag(false);
    FileReponsesTest::Vider();
    ASSERT_TRUE(frame->ExecuterCommande(32822));
    EXPECT_EQ(tube->materiau, m[1].numero);
    // The copy merged, silicon unused: both removed.
    EXPECT_EQ(document->m_pMateriaux->GetTaille(), taille - 2);
    EXPECT_EQ(document->m_pMateriaux->RechercherNumero(7), -1);
    EXPECT_TRUE(document->IsModified());
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_NE(FileReponsesTest::TextesMontres().back().find('1'), std::string::npos);
    const auto journal = Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "70"), journal.end());
}

TEST_F(LanceursTest, EmptyNamesRemoveGroupsOfEmptyGroups) {
    ConstruireModele();
    auto haut = std::make_unique<CComposant>(CComposant::Region, 0, "Vide");
    auto bas1 = std::make_unique<CComposant>(CComposant::Element, 0, "Vide1");
    auto bas2 = std::make_unique<CComposant>(CComposant::Element, 0, "Vide2");
    haut->InsererEnfant(0, bas1);
    haut->InsererEnfant(1, bas2);
    document->m_pRacine->InsererEnfant(1, haut);
    Ouvrir();
    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(32835));
    EXPECT_EQ(document->m_pRacine->NbEnfants(), 1);
    EXPECT_TRUE(document->m_pRacine->RechercherParNom("Vide").empty());
    EXPECT_FALSE(document->m_pRacine->RechercherParNom("Tube").empty());
    EXPECT_TRUE(document->IsModified());
    const auto journal = Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "88"), journal.end());
}

TEST_F(LanceursTest, HierarchyFileIsReportedWithItsFullPathOnceWritten) {
    ConstruireModele();
    Ouvrir();
    struct Cas {
        std::string titre, fichier;
    };
    for (const Cas& c : {Cas{"", "hierarchie.out"}, Cas{"Sat/1", "Sat_1_hierarchie.out"}}) {
        document->m_strTitreDefaut = c.titre;
        FileReponsesTest::Vider();
        ASSERT_TRUE(frame->ExecuterCommande(32919));
        std::string texte;
        ASSERT_TRUE(LireFichier(courant + c.fichier, texte)) << c.fichier;
        EXPECT_NE(texte.find("\n         => Caisson (2.70)\r\n"), std::string::npos) << texte;
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(courant + c.fichier),
                  std::string::npos);
    }
    const auto journal = Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "114"), journal.end());
}

// Namesakes of "Tube" in silicon beside the cylinder; the first takes aluminium, then the command.
void LanceursTest::VerifierPropagation(int namesakes) {
    ConstruireModele();
    for (int i = 1; i < namesakes; ++i) {
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Tube");
        b->dim1 = b->dim2 = b->dim3 = 1;
        b->materiau = 2;
        b->densite = 2.33;
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E" + std::to_string(10 + i));
        e->InsererEnfant(0, b);
        document->m_pRacine->InsererEnfant(document->m_pRacine->NbEnfants(), e);
    }
    Ouvrir();
    const auto tubes = document->m_pRacine->RechercherParNom("Tube");
    ASSERT_EQ(static_cast<int>(tubes.size()), namesakes);
    tubes[0]->SetMateriau(1);
    tubes[0]->SetDensite(2.7);
    Selectionner(tubes[0]);
    const int avant = Entrees();
    FileReponsesTest::Vider();
    ASSERT_TRUE(frame->ExecuterCommande(33024));
    EXPECT_EQ(Entrees(), avant + 1);
    for (const CComposant* t : document->m_pRacine->RechercherParNom("Tube"))
        EXPECT_EQ(t->materiau, 1);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(std::to_string(namesakes)),
              std::string::npos);
    frame->AnnulerDerniereAction(1);
    const auto apres = document->m_pRacine->RechercherParNom("Tube");
    ASSERT_EQ(static_cast<int>(apres.size()), namesakes);
    EXPECT_EQ(apres[0]->materiau, 1);
    for (size_t i = 1; i < apres.size(); ++i) EXPECT_EQ(apres[i]->materiau, 2);
}

TEST_F(LanceursTest, PropagationToTwoNamesakesIsOneUndoEntryRestoringBoth) {
    VerifierPropagation(2);
}

TEST_F(LanceursTest, PropagationToThreeNamesakesIsOneUndoEntryRestoringAll) {
    VerifierPropagation(3);
}

// Pages of the point-tool palettes that record what the frame asked of them.
struct PagesSubstitut : VPagesPoints {
    int pages[4] = {0, 1, 2, 1};
    int validations = 0;
    int Page(int palette) const override { return pages[palette]; }
    void Montrer(int, bool) override {}
    bool Valider(int) override { return ++validations > 0; }
    void Reinitialiser(int) override {}
    void Inverser(int) override {}
    void BasculerRepere(bool) override {}
    void ReinitialiserAxes() override {}
};

TEST_F(LanceursTest, WorkingModeComboSwapsBarsAndPalettesOnlyWithPalettePages) {
    ConstruireModele();
    Ouvrir();
    // No pages registered: the combo and the palette commands are disabled.
    EXPECT_FALSE(frame->CommandeDisponible(Commande::ModeConstruction));
    EXPECT_FALSE(frame->CommandeDisponible(6431));
    EXPECT_FALSE(frame->ComboMode()->IsEnabled());
    frame->Destroy();
    AttendreEvenements([&] { return !frame; }, 10.0);

    PagesSubstitut* pages = nullptr;
    EnregistrerPagesPoints([&pages](CMainFrame&) {
        auto p = std::make_unique<PagesSubstitut>();
        pages = p.get();
        return std::unique_ptr<VPagesPoints>(std::move(p));
    });
    Ouvrir();
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(frame->ComboMode()->IsEnabled());
    frame->ComboMode()->SetSelection(1);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeConstruction));
    Patienter();
    EXPECT_EQ(frame->ModeTravail(), 1);
    EXPECT_EQ(document->m_nModeOutil, 1 + pages->pages[PALETTE_CREATION]);
    EXPECT_TRUE(frame->Gestionnaire().GetPane(frame->BarrePoints(1)).IsShown());
    EXPECT_FALSE(frame->Gestionnaire().GetPane(frame->BarreNom()).IsShown());
    EXPECT_EQ(frame->BarreOutils(1)->FindTool(IdFenetre(32706)), nullptr);

    ASSERT_TRUE(frame->ExecuterCommande(6431));
    EXPECT_EQ(document->m_nModeOutil, 5 + pages->pages[PALETTE_CONSTRUCTION]);
    EXPECT_FALSE(frame->Palettes()->Deployee(PALETTE_CREATION));
    ASSERT_TRUE(frame->ExecuterCommande(6432));
    EXPECT_EQ(pages->validations, 1);
    // Validating the creation palette outside its modes does nothing.
    ASSERT_TRUE(frame->ExecuterCommande(6404));
    EXPECT_EQ(pages->validations, 1);

    frame->ComboMode()->SetSelection(0);
    ASSERT_TRUE(frame->ExecuterCommande(Commande::ModeConstruction));
    Patienter();
    EXPECT_EQ(document->m_nModeOutil, 0);
    EXPECT_TRUE(frame->Gestionnaire().GetPane(frame->BarreNom()).IsShown());
    EXPECT_FALSE(frame->Gestionnaire().GetPane(frame->BarrePoints(1)).IsShown());
    EXPECT_NE(frame->BarreOutils(1)->FindTool(IdFenetre(32706)), nullptr);
}

}  // namespace

namespace {

// The shown progress box of the converter's wait, or null.
wxGenericProgressDialog* BoiteAttente() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxGenericProgressDialog*>(w); d != nullptr && d->IsShown())
            return d;
    return nullptr;
}

}  // namespace

// While the converter runs, the frame shows a box that names the file with a Cancel; Cancel ends
// the converter, nothing is imported and the user is told it was stopped.
TEST_F(LanceursTest, CancelInTheConvertersWaitBoxStopsTheConverterAndImportsNothing) {
    ConstruireModele();
    Ouvrir();
    const std::string script = racine + "faux/Tavrin";
    ASSERT_TRUE(CreerDossiers(racine + "faux"));
    ASSERT_TRUE(EcrireFichierAtomique(
        script, "#!/bin/sh\necho $$ > '" + racine + "pid'\nexec sleep 600\n"));
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    const std::string step = racine + "piece.step";
    ASSERT_TRUE(EcrireFichierAtomique(step, std::string("ISO-10303-21;\nEND-ISO-10303-21;\n")));
    frame->cheminConvertisseur = script;
    const int objets = COrvaneDoc::CompterObjets(document->m_pRacine);
    std::string message;
    bool annule = false;
    // Looks for the box from the frame's event loop, which the wait pumps, and presses Cancel.
    wxTimer minuterie;
    minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxGenericProgressDialog* d = annule ? nullptr : BoiteAttente();
        if (d == nullptr) return;
        annule = true;
        message = d->GetMessage().utf8_string();
        wxWindow* bouton = d->FindWindow(wxID_CANCEL);
        ASSERT_NE(bouton, nullptr);
        wxCommandEvent clic(wxEVT_BUTTON, wxID_CANCEL);
        clic.SetEventObject(bouton);
        bouton->GetEventHandler()->ProcessEvent(clic);
    });
    minuterie.Start(50);
    FileReponsesTest::Vider();
    EXPECT_FALSE(frame->ImporterCao(CImportConvertisseur::STEP, {step}, false));
    minuterie.Stop();
    ASSERT_TRUE(annule);
    EXPECT_NE(message.find(step), std::string::npos) << message;
    EXPECT_EQ(BoiteAttente(), nullptr) << "the box goes with the wait";
    EXPECT_EQ(COrvaneDoc::CompterObjets(document->m_pRacine), objets);
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(textes.empty());
    EXPECT_EQ(textes.back(), RemplacerArgument(Texte(64758), step));
    std::string pid;
    ASSERT_TRUE(LireFichier(racine + "pid", pid));
    EXPECT_NE(::kill(std::atoi(pid.c_str()), 0), 0) << "the converter is not left running";
}
