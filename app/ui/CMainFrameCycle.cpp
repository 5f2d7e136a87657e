// Lifecycle of the main frame: its commands and their gate while busy, bar toggles, full-screen
// mode, menu trimming at start-up, the settings written at close and at destruction, the
// restart in another language, the help file and the highlight timer.
#include "app/ui/CMainFrame.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CommandesExternes.h"

#include <thread>

#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "app/COrvaneDoc.h"
#include "app/Demarrage.h"
#include "app/TextesProgramme.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CMyBar.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "platform/Processus.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"

namespace {

// Control notifications that the frame receives as commands (menus and tool bars included).
bool EstCommande(const wxEvent& e) {
    // The wx event types are variables given their values at run time, so they cannot be the
    // labels of a switch and are compared one by one. TryBefore relies on this list: a control
    // notification left out of it would reach its handler while the frame is busy.
    const wxEventType t = e.GetEventType();
    return t == wxEVT_MENU || t == wxEVT_BUTTON || t == wxEVT_TEXT || t == wxEVT_TEXT_ENTER ||
           t == wxEVT_CHOICE || t == wxEVT_COMBOBOX || t == wxEVT_CHECKBOX ||
           t == wxEVT_RADIOBUTTON || t == wxEVT_TOGGLEBUTTON || t == wxEVT_SPIN ||
           t == wxEVT_SPIN_UP || t == wxEVT_SPIN_DOWN || t == wxEVT_SPINCTRL ||
           t == wxEVT_SPINCTRLDOUBLE;
}

}  // namespace

// Uses document without testing it, so a caller checks for a null document first, as the command
// handlers here do. The code is written to the action journal as decimal text, 66 as "66" for
// instance.
void CMainFrame::Journaliser(int code) { document->m_pAction->AjouterAction(std::to_string(code)); }

// A number registered twice keeps the later function. Commandes depends on this order: the
// external handlers come last, so one of them takes over a built-in command with the same number.
// The key is the command number, not the window identifier, which SurMenu converts back before its
// search.
void CMainFrame::AjouterCommande(int id, std::function<void()> f) { commandes[id] = std::move(f); }

void CMainFrame::Commandes() {
    // Bar toggles with their journal codes.
    struct Bascule {
        int commande;
        int code;
        // A function rather than a pointer: the member is read at each click or interface update,
        // so a bar created or replaced after the registration is still the one that is toggled.
        std::function<wxWindow*()> barre;
    };
    const Bascule bascules[] = {
        {Commande::VoirListe, 1, [this] { return static_cast<wxWindow*>(barreArbre); }},
        {Commande::VoirDescription, 2, [this] { return static_cast<wxWindow*>(barreNom); }},
        {Commande::VoirMateriau, 3, [this] { return static_cast<wxWindow*>(barreMateriau); }},
        {Commande::VoirPosition, 4, [this] { return static_cast<wxWindow*>(barrePlacement); }},
        {Commande::VoirRepresentation, 5,
         [this] { return static_cast<wxWindow*>(barreAffichage); }},
        {Commande::VoirBarreComposants, 62,
         [this] { return static_cast<wxWindow*>(barresOutils[1]); }},
        {Commande::VoirBarreVues, 64, [this] { return static_cast<wxWindow*>(barresOutils[2]); }},
    };
    for (const Bascule& b : bascules) {
        // The row is captured by copy because the table is local to this method, while the stored
        // functions are called long after it has returned.
        AjouterCommande(b.commande, [this, b] {
            if (document == nullptr) return;
            Journaliser(b.code);
            BasculerBarre(b.barre());
        });
        misesAJour[b.commande] = [this, b](wxUpdateUIEvent& e) {
            e.Enable(true);
            e.Check(BarreVisible(b.barre()));
        };
    }
    AjouterCommande(Commande::PleinEcran, [this] {
        if (document == nullptr) return;
        Journaliser(66);
        OnViewFullScreen();
    });
    misesAJour[Commande::PleinEcran] = [this](wxUpdateUIEvent& e) {
        e.Enable(true);
        e.Check(pleinEcran);
    };
    AjouterCommande(Commande::Redemarrer, [this] { OnReset(); });
    AjouterCommande(Commande::Aide, [this] { OnAppHelp(); });
    AjouterCommande(Commande::SelectionDansArbre, [this] {
        if (document == nullptr) return;
        Journaliser(90);
        CComposant* selection = document->m_pComposantSelectionne;
        if (selection != nullptr && arbreModele && selection->itemArbre != nullptr)
            arbreModele->SelectionnerElement(selection->itemArbre);
    });
    AjouterCommande(Commande::RafraichirArbre, [this] { OnRafraichirArbre(); });
    AjouterCommande(Commande::ViderContenu, [this] { OnDeleteContents(); });
    AjouterCommande(Commande::AutoTests, [this] { OnAutoTests(); });
    AjouterCommande(Commande::ConvertirJournal, [this] { OnConvertSendLog(); });
    // False leaves the close event open to a veto, so OnClose can still ask its questions and keep
    // the frame open.
    AjouterCommande(Commande::Quitter, [this] { Close(false); });
    AjouterCommande(Commande::Nouveau, [this] { OnFileNew(); });
    AjouterCommande(Commande::Ouvrir, [this] { OnFileOpen(); });
    AjouterCommande(Commande::Enregistrer, [this] { OnFileSave(); });
    AjouterCommande(Commande::EnregistrerSous, [this] { OnFileSaveAs(); });
    for (int i = 0; i < NOMBRE_RECENTS; ++i)
        AjouterCommande(Commande::FichierRecent + i, [this, i] { OuvrirFichierRecent(i); });
    AjouterCommande(Commande::ImportStep, [this] { OnImportCao(0); });
    // Delete: the selected node of the tree with its subtree (menu, tree menu, Delete key).
    AjouterCommande(Commande::Effacer, [this] { OnSupprimer(true); });
    // A component without a parent, the top of a tree, leaves the command greyed, as does an empty
    // selection.
    misesAJour[Commande::Effacer] = [this](wxUpdateUIEvent& e) {
        CComposant* c = ComposantSelectionne();
        e.Enable(document != nullptr && c != nullptr && c->parent != nullptr);
    };
    AjouterCommande(Commande::ImportIges, [this] { OnImportCao(1); });
    // Undo: the newest entry, or the k newest from the history pop-up.
    for (int k = 0; k <= 10; ++k)
        AjouterCommande(Commande::Annuler + k, [this, k] {
            // Annuler itself (k = 0) and the first line of the history (k = 1) both undo one
            // entry; Annuler + 4 undoes four. The result of the undo goes straight to the menu
            // refresh, so the history always follows the journal.
            MettreAJourMenuAnnuler(AnnulerDerniereAction(k == 0 ? 1 : k));
        });
    misesAJour[Commande::Annuler] = [this](wxUpdateUIEvent& e) {
        e.Enable(document != nullptr && document->m_pAction->NombreEntrees() > 0);
    };
    CommandesDocument();
    // The views' layout and the commands of the active pane.
    CommandesVues();
    CommandesEdition();
    CommandesInsertion();
    CommandesPressePapiers();
    CommandesLanceurs();
    // Handlers registered by the window libraries above this one.
    for (const auto& [commande, externe] : CommandesExternes()) {
        // The function is copied into a local and then into the lambda, so the registered command
        // holds its own copy. The update handler is replaced only when the external entry brings
        // one; otherwise a built-in handler for that number stays in force.
        auto action = externe.action;
        AjouterCommande(commande, [this, action] { action(*this); });
        if (externe.miseAJour) {
            auto miseAJour = externe.miseAJour;
            misesAJour[commande] = [this, miseAJour](wxUpdateUIEvent& e) { miseAJour(*this, e); };
        }
    }
}

bool CMainFrame::ChampBarreDialogue(int id) {
    switch (id) {
        case Champ::Nom:
        case Champ::Notes:
        case Champ::Densite:
        case Champ::Materiau:
        case Champ::Couleur:
        case Champ::BoutonMateriaux:
        case Champ::ModeCache:
        case Champ::ModeContours:
        case Champ::ModePlein:
        case Champ::Transparent:
        case Champ::X:
        case Champ::Y:
        case Champ::Z:
        case Champ::Longitude:
        case Champ::LatitudeX:
        case Champ::LatitudeY:
        case Champ::SpinLongitude:
        case Champ::SpinLatitudeX:
        case Champ::SpinLatitudeY:
        case Champ::TranslationManuelle:
        case Champ::RotationManuelle: return true;
        default: return false;
    }
}

// Tells only that a function is registered under the number. Neither the busy flag nor the greyed
// state of the command counts here.
bool CMainFrame::CommandeDisponible(int commande) const { return commandes.count(commande) != 0; }

bool CMainFrame::ExecuterCommande(int commande) {
    // Refused while busy; a command that leaves the frame busy (a run it started) ran.
    const bool libre = !occupe;
    wxCommandEvent e(wxEVT_MENU, IdFenetre(commande));
    e.SetEventObject(this);
    return ProcessWindowEvent(e) && libre && CommandeDisponible(commande);
}

bool CMainFrame::TryBefore(wxEvent& e) {
    // While busy every command is refused: menus, tool bars, accelerators and the dialog bars'
    // notifications. Tree notifications and interface updates still pass.
    if (occupe && EstCommande(e)) return true;
    return wxFrame::TryBefore(e);
}

void CMainFrame::SurMenu(wxCommandEvent& e) {
    const auto c = commandes.find(CommandeDeFenetre(e.GetId()));
    if (c == commandes.end()) {
        // An unregistered number is passed on to the next handlers instead of being consumed.
        e.Skip();
        return;
    }
    c->second();
    // The command may have changed what the clipboard holds (a copy, a cut, a picture, a refused
    // paste).
    RedemanderCollage();
}

void CMainFrame::SurMiseAJour(wxUpdateUIEvent& e) {
    const int commande = CommandeDeFenetre(e.GetId());
    // The most specific rule wins: a registered update handler decides alone, then come the fields
    // of the dialog bars, then the known commands, enabled when a function is registered for them.
    // Other identifiers are left to wx.
    const auto m = misesAJour.find(commande);
    if (m != misesAJour.end()) {
        m->second(e);
        return;
    }
    // The dialog bars' fields and buttons stay disabled until a handler takes their edits;
    // with one, the frame's filling of the fields decides.
    if (ChampBarreDialogue(commande) && e.GetEventObject() != nullptr &&
        e.GetEventObject()->IsKindOf(wxCLASSINFO(wxWindow))) {
        // Only windows get here. A menu is not a wxWindow, so a menu item with the same number as
        // a bar control falls through to the rule for known commands.
        if (!CommandeDisponible(commande)) e.Enable(false);
        else e.Skip();
        return;
    }
    const auto& connues = CommandesConnues();
    // The binary search needs CommandesConnues in ascending order; a number added out of order
    // might not be found, and its menu item would then keep its state whatever is registered.
    if (std::binary_search(connues.begin(), connues.end(), commande)) {
        e.Enable(CommandeDisponible(commande));
        // A modeless dialog's command is checked while its dialog is open.
        // (its plain menu item, for a dialog's command, takes no check mark).
        if (CommandeCochable(commande)) {
            const auto* menu = dynamic_cast<const wxMenu*>(e.GetEventObject());
            const wxMenuItem* item = menu != nullptr ? menu->FindItem(e.GetId()) : nullptr;
            if (menu == nullptr || (item != nullptr && item->IsCheckable()))
                e.Check(DialogueNonModal(commande) != nullptr);
        }
    } else e.Skip();
}

bool CMainFrame::BarreVisible(wxWindow* barre) const {
    if (barre == nullptr) return false;
    // GetPane has no const form, hence the cast; the pane is only read. For a window the docking
    // manager does not know it returns a pane whose IsOk is false, and the window's own visibility
    // is used.
    wxAuiPaneInfo& p = const_cast<wxAuiManager&>(gestionnaire).GetPane(barre);
    return p.IsOk() ? p.IsShown() : barre->IsShown();
}

void CMainFrame::BasculerBarre(wxWindow* barre) {
    if (barre == nullptr) return;
    wxAuiPaneInfo& p = gestionnaire.GetPane(barre);
    if (!p.IsOk()) return;
    // Changing the pane's flag moves nothing on screen by itself; Update applies it.
    p.Show(!p.IsShown());
    gestionnaire.Update();
}

// Works on the bars only and leaves the window's own size alone. What was visible before is not
// remembered: on the way back the three tool bars, the status bar and the tree are shown even if
// one of them had been hidden by hand.
void CMainFrame::OnViewFullScreen() {
    const auto montrer = [this](wxWindow* barre, bool visible) {
        if (barre == nullptr) return;
        wxAuiPaneInfo& p = gestionnaire.GetPane(barre);
        if (p.IsOk()) p.Show(visible);
    };
    if (!pleinEcran) {
        for (int i = 2; i >= 0; --i) montrer(barresOutils[i], false);
        barreEtat->Show(false);
        for (wxWindow* b :
             {static_cast<wxWindow*>(barreArbre), static_cast<wxWindow*>(barreMateriau),
              static_cast<wxWindow*>(barrePlacement), static_cast<wxWindow*>(barreAffichage),
              static_cast<wxWindow*>(barreNom)})
            montrer(b, false);
        for (CBarreDialogue* b : barresPoints) montrer(b, false);
    } else {
        for (int i = 2; i >= 0; --i) montrer(barresOutils[i], true);
        barreEtat->Show(true);
        montrer(barreArbre, true);
        // The bars of the current working mode: the dialog bars, or the point-tool bars.
        AppliquerModeConstruction();
    }
    // Flipped after the branches, which test the old value. The panes changed above are laid out
    // by the single Update; the size event then makes the frame share out its area again, and the
    // splitter gets its new client size last.
    pleinEcran = !pleinEcran;
    gestionnaire.Update();
    SendSizeEvent();
    if (separateur) {
        const wxSize t = separateur->GetClientSize();
        TailleSeparateur(0, t.x, t.y);
    }
}

void CMainFrame::MiseEnPlaceMenu() {
    if (document == nullptr) return;
    // Set before the menu bar is tested, so this value and the undo menu are in place even when
    // there is no menu to trim.
    document->m_nMethodeRayTracing = 200;
    MettreAJourMenuAnnuler(0);
    wxMenuBar* barre = GetMenuBar();
    // The code below reaches menu index 7, so eight menus are the minimum.
    if (barre == nullptr || barre->GetMenuCount() < 8) return;
    const auto retirer = [](wxMenu* menu, std::initializer_list<int> ids) {
        if (menu == nullptr) return;
        for (int id : ids)
            if (menu->FindChildItem(IdFenetre(id)) != nullptr) menu->Destroy(IdFenetre(id));
    };
    const auto sousMenu = [](wxMenu* menu, size_t position) -> wxMenu* {
        if (menu == nullptr || position >= menu->GetMenuItemCount()) return nullptr;
        // An ordinary item has no submenu and gives null here, which retirer accepts and ignores.
        return menu->FindItemByPosition(position)->GetSubMenu();
    };
    const auto retirerPosition = [](wxMenu* menu, size_t position) {
        if (menu != nullptr && position < menu->GetMenuItemCount())
            menu->Destroy(menu->FindItemByPosition(position));
    };
    // Normals repair (33026), proton charging (32978), ion transport (32979) and the Monte Carlo
    // dose-depth curve (32934) stay: the menu is their only way in.
    retirer(barre->GetMenu(2), {32919, 32909});
    retirer(barre->GetMenu(4), {32955});
    // Position 2 is counted after the removal just above; swapping the two calls could pick
    // another entry.
    retirer(sousMenu(barre->GetMenu(4), 2), {33019});
    // From the highest position down, so that a removal does not shift those still to come. Taking
    // out 13 first would turn the old 14 into 13, and the next removal would hit the wrong item.
    for (size_t p : {16u, 15u, 14u, 13u}) retirerPosition(barre->GetMenu(5), p);
    retirer(barre->GetMenu(6), {32870, 32876, 32923});
    retirerPosition(barre->GetMenu(7), 2);
    retirer(barre->GetMenu(7), {ID_AUTOTESTS, ID_CONVERT_SEND_LOG});
    barre->Refresh();
}

void CMainFrame::EnregistrerReglages() {
    const std::string& cle = cleRegistreApplication;
    // The normal rectangle is the one of the restored window.
    PlacementFenetre p = placement;
    p.commandeAffichage = IsIconized()    ? SW_SHOWMINIMIZED
                          : IsMaximized() ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
    if (!IsIconized() && !IsMaximized()) {
        // The right and bottom edges are stored, not the size: x = 100 with a width of 800 gives
        // droite = 900. For a minimised or maximised window the rectangle already in placement is
        // written instead, since GetRect would not give the restored one.
        const wxRect r = GetRect();
        p.gauche = r.x;
        p.haut = r.y;
        p.droite = r.x + r.width;
        p.bas = r.y + r.height;
    }
    // An empty or reversed rectangle is not written, so the placement saved earlier stays.
    if (p.droite > p.gauche && p.bas > p.haut) p.Ecrire(cle);
    RegistreEcrireInt32(cle, "Division : largeur", 800);
    RegistreEcrireInt32(cle, "Division : hauteur", 600);
    const std::uint8_t plein = pleinEcran ? 1 : 0;
    RegistreEcrireOctets(cle, "Pleine Ecran :", &plein, 1);
    CEtatBarreRedim::EnregistrerEtatGlobal("BarState");
    // The docking manager's own layout, written only (creation always starts from its own).
    RegistreEcrireTexte(cle + "\\" + SOUS_CLE_PROFIL + "\\BarState-Summary", "Layout",
                        gestionnaire.SavePerspective().utf8_string());
}

void CMainFrame::OnClose(wxCloseEvent& e) {
    // Without a document a close that can be refused is refused, and one that cannot goes straight
    // to the destruction, with no journal entry and no settings written.
    if (document == nullptr) {
        if (e.CanVeto()) e.Veto();
        else Destroy();
        return;
    }
    if (questionFermeture && e.CanVeto() && !questionFermeture()) {
        e.Veto();
        return;
    }
    Journaliser(54);
    // Written before the save question, so the settings are stored even if the user then cancels
    // and the frame stays open. Both questions are skipped when the event cannot be vetoed.
    EnregistrerReglages();
    if (e.CanVeto() && !QuestionEnregistrement()) {
        e.Veto();
        return;
    }
    Destroy();
}

void CMainFrame::DetacherDocument() {
    // The panes outlive the frame's Destroy (deleted later): none keeps the document's state.
    for (COrvaneView* v : vues)
        if (v) v->SetEtatVue(nullptr);
    if (groupeVues) groupeVues->synchroniserEtat = nullptr;
    // From here on the commands that test document do nothing, and Destroy writes no journal
    // entry. The document itself is not deleted here.
    document = nullptr;
}

bool CMainFrame::Destroy() {
    // The flag makes this part run once even if Destroy is called again. A frame already detached
    // from its document skips it but still releases the views below.
    if (!detruit && document != nullptr) {
        detruit = true;
        Journaliser(69);
        if (barreArbre) barreArbre->Fermer();
        boutonCouleur = nullptr;
    }
    // The views go after the document may have gone: they let go of its state now.
    for (COrvaneView* v : vues)
        if (v) v->SetEtatVue(nullptr);
    if (groupeVues) groupeVues->synchroniserEtat = nullptr;
    return wxFrame::Destroy();
}

CMainFrame::Lanceur& CMainFrame::LanceurProgrammes() {
    // The launcher is returned by reference, so assigning to the result replaces it for the whole
    // process; OnReset and OnAppHelp both go through it. A result of zero or less means that
    // nothing was started. The wait runs in a detached thread so that the interface does not block
    // until the child ends.
    static Lanceur lanceur = [](const std::vector<std::string>& arguments) {
        const int pid = ProcessusLancer(arguments);
        if (pid > 0) std::thread([pid] { ProcessusAttendre(pid); }).detach();  // reaps it
        return pid;
    };
    return lanceur;
}

std::string CMainFrame::FichierAide() {
    return CConfig().dossierInstallation + Texte(4) + "Help.html";
}

void CMainFrame::OnReset() {
    if (document == nullptr) return;
    Journaliser(97);
    const std::string programme = wxStandardPaths::Get().GetExecutablePath().utf8_string();
    // Set before the save question, which thus sees a modified document even if nothing was edited
    // since the last save.
    document->SetModifiedFlag(true);
    if (!QuestionEnregistrement()) return;
    // Stored before the launch, so the new instance can find the chosen language when it starts.
    RegistreEcrireInt32(cleRegistreApplication, "LanguageUI", LangueInterface);
    // The new instance is started before anything is cleared: when it cannot start, the model
    // stays as it is.
    if (LanceurProgrammes()({programme}) <= 0) {
        BoiteMessage(Texte(34804));
        return;
    }
    document->SetModifiedFlag(false);
    document->DeleteContents();
    wxCloseEvent fermeture(wxEVT_CLOSE_WINDOW, GetId());
    fermeture.SetEventObject(this);
    // With no veto possible, OnClose skips both of its questions, the save question having been
    // answered above, and goes on through the journal and the settings to Destroy.
    fermeture.SetCanVeto(false);
    OnClose(fermeture);
}

void CMainFrame::OnAppHelp() {
    if (document == nullptr) return;
    Journaliser(91);
    const std::string fichier = FichierAide();
    if (!FichierExiste(fichier)) {
        BoiteMessage(TexteFormate(62220, fichier), MB_OK, MB_ICONWARNING);
        return;
    }
    // The program's own help viewer first, the desktop's browser second.
    std::string erreur;
    // An empty function counts as no viewer. When the viewer returns false, its reason stays in
    // erreur and appears in the message if the browser cannot be started either.
    if (AfficheurAideProgramme() && AfficheurAideProgramme()(*this, fichier, contexteAide, erreur))
        return;
    const std::string cible =
        contexteAide != 0 ? UrlFichier(fichier, std::to_string(contexteAide)) : fichier;
    if (LanceurProgrammes()({"xdg-open", cible}) <= 0)
        BoiteMessage(Format(Texte(96001).c_str(), fichier.c_str(), erreur.c_str()), MB_OK,
                     MB_ICONWARNING);
}

CMainFrame::AfficheurAide& CMainFrame::AfficheurAideProgramme() {
    static AfficheurAide afficheur = [](CMainFrame& cadre, const std::string& page, int sujet,
                                        std::string& erreur) {
        return cadre.AideHtml().Afficher(page, sujet, erreur);
    };
    return afficheur;
}

CAideHtml& CMainFrame::AideHtml() {
    // Created at the first request and kept by the frame, so later help calls reuse the same
    // object.
    if (!aideHtml) aideHtml = std::make_unique<CAideHtml>();
    return *aideHtml;
}

void CMainFrame::AideContexte(int sujet) {
    contexteAide = sujet;
    OnAppHelp();
    // Back to 0, which means no topic, so that the next call from the help menu does not open on
    // this one.
    contexteAide = 0;
}

void CMainFrame::SurMinuterie(wxTimerEvent&) {
    // Ends the highlight that OnModeAffichage starts when a hidden component is shown again: the
    // flag is cleared and the views are redrawn without it.
    minuterieSurbrillance.Stop();
    if (document == nullptr) return;
    document->m_bSurbrillance = 0;
    MettreAJourVues();
}

bool CMainFrame::OnAutoTests() {
    if (document == nullptr) return false;
    Journaliser(119);
    bool reussis = true;
    ExecuterTestsValidation(*document, this, &reussis);
    return reussis;
}

void CMainFrame::OnConvertSendLog() {
    if (document == nullptr) return;
    Journaliser(132);
    document->m_pAction->ConvertirJournal();
}

void CMainFrame::ReinitialiserBarreEtat() {
    // While the first pane shows a progress bar nothing is touched, so moving through a menu does
    // not wipe it.
    if (barreEtat == nullptr || barreEtat->GetVolet(0).EstProgression()) return;
    barreEtat->GetVolet(0).GetPolice().lfWeight = 400;
    barreEtat->GetVolet(0).SetStyle(0x100000);
    for (int i : {0, 2, 3, 4}) barreEtat->SetTexteVolet(i, "", "");
    barreEtat->SetStyleVolet(3, 0x100001);
}

void CMainFrame::DoGiveHelp(const wxString& texte, bool montrer) {
    // The reset blanks several panes, so it comes before the help text is written; the other way
    // round it could erase that text.
    ReinitialiserBarreEtat();
    wxFrame::DoGiveHelp(texte, montrer);
}
