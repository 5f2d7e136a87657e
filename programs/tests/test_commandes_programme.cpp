// The program's frame with every window library registered: which commands of the menus and
// tool bars are reachable, which stay disabled until their target exists, and the launchers'
// journal codes.
#include "app/tests/FixtureCadre.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CButtonVE.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "programs/Modules.h"

namespace {

class CommandesProgrammeTest : public FixtureCadre {
protected:
    static void SetUpTestSuite() {
        EnregistrerModules();
        FixtureCadre::SetUpTestSuite();
    }

    // The enabled state the menu shows for a command, and its check mark.
    std::pair<bool, bool> Etat(int commande) {
        wxUpdateUIEvent e(IdFenetre(commande));
        e.SetEventObject(frame);
        frame->ProcessWindowEvent(e);
        const bool active =
            e.GetSetEnabled() ? e.GetEnabled() : frame->CommandeDisponible(commande);
        return {active, e.GetSetChecked() && e.GetChecked()};
    }

    std::vector<std::string> Journal() {
        std::string texte;
        LireFichier(courant + "log.txt", texte);
        std::vector<std::string> codes;
        std::string c;
        for (char ch : texte)
            if (ch == '\r') codes.push_back(c), c.clear();
            else if (ch != '\n') c += ch;
        return codes;
    }
};

// Launchers whose target is not built stay visible and disabled; the built ones are enabled.
TEST_F(CommandesProgrammeTest, LaunchersAreEnabledExactlyWhenTheirTargetIsBuilt) {
    const std::vector<int> sansCible = {};
    for (int c : sansCible) EXPECT_FALSE(Etat(c).first) << c;
    const int avecCible[] = {32822, 32835, 32868, 32834,
                             32877, 32820, 32883, 32829,
                             32863, 32825, 32919, 32827,
                             32872, 32936, 32833, 32967,
                             32955, 32966, 32965, 32857,
                             32866, 32880, 32881, 32911,
                             32882, 32920, 32963, 32972,
                             32974, 33015, 33023, 33024,
                             33026, 33027, 32909, 32923,
                             32927, 32853, 32969, 32862,
                             32925, 32823, 33020, 32964,
                             32945, 32970, 32979, 32978,
                             32968, 33025, 32934, Commande::ModeConstruction};
    for (int c : avecCible) EXPECT_TRUE(Etat(c).first) << c;
}

TEST_F(CommandesProgrammeTest, SearchDialogIsOneCheckedWhileOpenAndClosedByANewModel) {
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
    // One journal entry per command, the dialog brought back included.
    const auto apres = Journal();
    EXPECT_EQ(std::count(apres.begin(), apres.end(), "87"), 2);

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

// What the user can read of the windows: each control's kind, visibility, state, label and
// value, the tree's items and selection.
void EtatFenetre(wxWindow* w, std::ostringstream& o) {
    o << w->GetClassInfo()->GetClassName() << ' ' << w->IsShown() << w->IsEnabled() << ' '
      << w->GetLabel().ToStdString() << '|';
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) o << t->GetValue().ToStdString();
    else if (auto* c = dynamic_cast<wxComboBox*>(w))
        o << c->GetSelection() << c->GetValue().ToStdString();
    else if (auto* c = dynamic_cast<wxChoice*>(w)) o << c->GetSelection() << ':' << c->GetCount();
    else if (auto* l = dynamic_cast<wxListBox*>(w)) o << l->GetSelection() << ':' << l->GetCount();
    else if (auto* l = dynamic_cast<wxListCtrl*>(w)) o << l->GetItemCount();
    else if (auto* b = dynamic_cast<wxCheckBox*>(w)) o << b->GetValue();
    else if (auto* b = dynamic_cast<wxToggleButton*>(w)) o << b->GetValue();
    else if (auto* s = dynamic_cast<wxSpinCtrl*>(w)) o << s->GetValue();
    else if (auto* a = dynamic_cast<wxTreeCtrl*>(w)) {
        o << a->GetCount();
        const wxTreeItemId choisi = a->GetFocusedItem();
        if (choisi.IsOk()) o << a->GetItemText(choisi).ToStdString();
    }
    o << '\n';
    for (wxWindow* e : w->GetChildren()) EtatFenetre(e, o);
}

// What the user can read of the model: every component's kind, name, sizes, material,
// placement and look.
void EtatModele(const CComposant* c, std::ostringstream& o) {
    if (c == nullptr) return;
    o << c->type << ' ' << c->nom << ' ' << c->dim1 << ' ' << c->dim2 << ' ' << c->dim3 << ' '
      << c->materiau << ' ' << c->densite << ' ' << c->transformations.size() << ' '
      << c->NbEnfants() << ' ' << c->GetModeAffichage() << ' ' << c->opacite << ' '
      << c->GetCouleur() << '\n';
    for (int i = 0; i < c->NbEnfants(); ++i) EtatModele(c->GetEnfant(i), o);
}

// The files under the folder, the journal left out: names, sizes and times of writing.
std::string EtatFichiers(const std::string& dossier) {
    std::ostringstream o;
    std::error_code erreur;
    for (auto it = std::filesystem::recursive_directory_iterator(dossier, erreur);
         !erreur && it != std::filesystem::recursive_directory_iterator(); it.increment(erreur)) {
        if (it->path().filename() == "log.txt" || !it->is_regular_file(erreur)) continue;
        o << it->path().string() << ' ' << it->file_size(erreur) << ' '
          << it->last_write_time(erreur).time_since_epoch().count() << '\n';
    }
    return o.str();
}

// Every menu item with its command, sub-menus included.
void ItemsMenu(wxMenu* menu, std::vector<int>& commandes) {
    for (wxMenuItem* item : menu->GetMenuItems())
        if (item->GetSubMenu()) ItemsMenu(item->GetSubMenu(), commandes);
        else if (!item->IsSeparator()) commandes.push_back(CommandeDeFenetre(item->GetId()));
}

// Tried as a new user would, on a small model: every enabled item of the menus and tool bars
// changes the model, the windows, the views' layout, the files or the settings, opens a window
// or tells why it cannot; a line in the journal alone is nothing a user sees. Modal windows are answered with Cancel as soon as they show.
TEST_F(CommandesProgrammeTest, EveryEnabledItemDoesSomethingAUserSees) {
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Plaque");
    boite->dim1 = boite->dim2 = boite->dim3 = 10;
    boite->materiau = document->m_pMateriaux->materiaux[1].numero;
    boite->densite = document->m_pMateriaux->materiaux[1].densite;
    document->m_pRacine->InsererEnfant(0, boite);
    frame->OnRafraichirArbre();
    // Every file dialog is cancelled (and counted as a window shown).
    int fichiers = 0;
    frame->choixFichier = [&fichiers](int) {
        ++fichiers;
        return std::string();
    };
    InstallerDialogueFichier([&fichiers](const DemandeFichier&) {
        ++fichiers;
        return std::string();
    });
    const CMainFrame::Lanceur lanceur = CMainFrame::LanceurProgrammes();
    CMainFrame::LanceurProgrammes() = [](const std::vector<std::string>&) { return -1; };

    int fenetres = 0;
    std::set<wxWindow*> vues;
    wxTimer fermeture;
    fermeture.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* d = dynamic_cast<wxDialog*>(w);
            if (d == nullptr || !d->IsShown()) continue;
            if (vues.insert(d).second) ++fenetres;
            if (d->IsModal()) d->EndModal(wxID_CANCEL);
            else d->Close(true);
        }
    });
    fermeture.Start(100);

    std::vector<int> commandes;
    for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
        ItemsMenu(frame->GetMenuBar()->GetMenu(i), commandes);
    for (int b : {122, 125, 128})
        for (int c : TableBarreOutils(b))
            if (c > 0) commandes.push_back(c);
    // Leaving or restarting the program, the whole validation bench and the desktop's print
    // dialogs are tried by their own tests.
    const std::set<int> ailleurs = {Commande::Quitter,
                                    Commande::Redemarrer,
                                    Commande::AutoTests,
                                    Commande::ConfigurationImpression,
                                    57607,
                                    57609,
                                    32809};
    // What the user reads of the model, the windows, the commands' states and the files.
    const auto etat = [&] {
        std::ostringstream o;
        EtatModele(document->m_pRacine, o);
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<wxDialog*>(w) == nullptr) EtatFenetre(w, o);
        for (int autre : commandes) {
            const auto e = Etat(autre);
            o << e.first << e.second;
        }
        // The placement mode the pressed manual button shows.
        o << frame->ModePlacement();
        return o.str() + EtatFichiers(racine);
    };
    // What the action before still does late (a state asked again, a window closing) is not the
    // next one's doing: the program is left to settle before each.
    const auto attendreLeCalme = [&] {
        const auto tout = [&] {
            return etat() + FileReponsesTest::DernierStatut() +
                   std::to_string(FileReponsesTest::TextesMontres().size()) + ' ' +
                   std::to_string(fenetres + fichiers);
        };
        std::string calme = tout();
        for (int essai = 0; essai < 30; ++essai) {
            AttendreEvenements([] { return false; }, 0.1);
            std::string ensuite = tout();
            if (ensuite == calme) break;
            calme = std::move(ensuite);
        }
    };
    std::set<int> essayees;
    for (int c : commandes) {
        if (ailleurs.count(c) || !essayees.insert(c).second) continue;
        attendreLeCalme();
        if (!Etat(c).first) continue;
        // A pane's view kind chosen again is not a change; the other kinds are tried.
        if (c >= Commande::Vue301 && c <= Commande::Vue302 && Etat(c).second) continue;
        // The working mode is changed as the user does, by choosing the other entry.
        if (c == Commande::ModeConstruction)
            frame->ComboMode()->SetSelection(1 - frame->ComboMode()->GetSelection());
        SCOPED_TRACE(c);
        std::fprintf(stderr, "command %d\n", c);  // a command that hangs is the last one logged
        const size_t messages = FileReponsesTest::TextesMontres().size();
        const std::string statut = FileReponsesTest::DernierStatut();
        // A dialog on the stack of the command before may have the same address.
        vues.clear();
        const int avant = fenetres + fichiers;
        const bool modifie = document->IsModified();
        const bool plein = frame->PleinEcran();
        const bool quatre = frame->QuatreVolets();
        const bool coche = Etat(c).second;
        // The display reset is tried on a view that shows tracks.
        if (c == Commande::ReinitialiserAffichage) document->m_bAfficherTraces = true;
        // The commands that bring the tree or the names in line are tried where they are not:
        // a component the tree does not show yet, one picked in a view but not in the tree, a
        // name of fields to clean up.
        const auto ajouter = [this](const std::string& nom) {
            auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom);
            b->dim1 = b->dim2 = b->dim3 = 5;
            return document->m_pRacine->InsererEnfant(document->m_pRacine->NbEnfants(), b);
        };
        if (c == Commande::RafraichirArbre) ajouter("Hidden");
        if (c == Commande::SelectionDansArbre) {
            CComposant* choisi = ajouter("Picked");
            frame->OnRafraichirArbre();
            document->m_pComposantSelectionne = choisi;
        }
        // Emptying the undo history is tried on a history that holds a deletion.
        if (c == Commande::ViderContenu) {
            CComposant* efface = ajouter("Deleted");
            frame->OnRafraichirArbre();
            ASSERT_TRUE(efface->SelectionnerDansArbre());
            frame->OnSupprimer(true);
            ASSERT_TRUE(Etat(Commande::Annuler).first);
        }
        if (c == 32868) {
            ajouter("Plate;Front;Left");
            frame->OnRafraichirArbre();
        }
        const auto affichage = [this] {
            return std::tuple(document->m_nModeSouris, document->m_bGrilleActive,
                              document->m_bAfficherTraces, frame->ModeTravail(),
                              static_cast<void*>(frame->GetVueActive()));
        };
        const auto affichageAvant = affichage();
        const std::string etatAvant = etat();
        EXPECT_TRUE(frame->ExecuterCommande(c));
        AttendreEvenements([] { return false; }, 0.3);
        const bool vu = FileReponsesTest::TextesMontres().size() != messages ||
                        FileReponsesTest::DernierStatut() != statut ||
                        fenetres + fichiers != avant || document->IsModified() != modifie ||
                        frame->PleinEcran() != plein || frame->QuatreVolets() != quatre ||
                        Etat(c).second != coche || affichage() != affichageAvant ||
                        etat() != etatAvant;
        EXPECT_TRUE(vu) << "command " << c << " did nothing";
        if (frame->PleinEcran()) frame->OnViewFullScreen();
    }

    // The buttons of the dialog bars, on a selected component; the colour dialog's choice is
    // another colour (counted as a window shown).
    frame->choixCouleur = [&fichiers](std::uint32_t& couleur) {
        ++fichiers;
        couleur = (couleur + 0x203040) & 0xFFFFFF;
        return true;
    };
    auto cible = std::make_unique<CComposant>(CComposant::Boite, 0, "Bar target");
    cible->dim1 = cible->dim2 = cible->dim3 = 10;
    ASSERT_GT(document->m_pMateriaux->GetTaille(), 0);
    cible->materiau = document->m_pMateriaux->materiaux[0].numero;
    cible->densite = document->m_pMateriaux->materiaux[0].densite;
    CComposant* choisi = document->m_pRacine->InsererEnfant(0, cible);
    frame->OnRafraichirArbre();
    ASSERT_TRUE(choisi->SelectionnerDansArbre());
    AttendreEvenements([] { return false; }, 0.3);
    std::vector<wxWindow*> boutons;
    const std::function<void(wxWindow*)> chercher = [&](wxWindow* w) {
        for (wxWindow* e : w->GetChildren()) {
            if (dynamic_cast<wxButton*>(e) || dynamic_cast<wxToggleButton*>(e) ||
                dynamic_cast<wxCheckBox*>(e) || dynamic_cast<CButtonVE*>(e) ||
                dynamic_cast<CBoutonCouleur*>(e))
                boutons.push_back(e);
            chercher(e);
        }
    };
    for (CBarreDialogue* barre :
         {frame->BarreNom(), frame->BarreMateriau(), frame->BarrePlacement(),
          frame->BarreAffichage(), frame->BarrePoints(0), frame->BarrePoints(1),
          frame->BarrePoints(2), frame->BarrePoints(3)})
        if (barre != nullptr) chercher(barre);
    EXPECT_FALSE(boutons.empty());
    for (wxWindow* b : boutons) {
        attendreLeCalme();
        b->UpdateWindowUI();
        if (!b->IsEnabled()) continue;
        // Reverse acts on the transformation a point tool has defined, which this component
        // has not; the transformation bar's test reverses one.
        if (b->GetId() == 6495) continue;
        SCOPED_TRACE(b->GetId());
        std::fprintf(stderr, "bar button %d\n", b->GetId());
        const size_t messages = FileReponsesTest::TextesMontres().size();
        const std::string statut = FileReponsesTest::DernierStatut();
        vues.clear();
        const int avant = fenetres + fichiers;
        const bool modifie = document->IsModified();
        // A toggle button changes its own state as the click lands; what counts is what its
        // handler does after. A check box's mark is kept by the frame in line with what it
        // stands for: the mark left changed is the handler's doing.
        std::string etatAvant = etat();
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        if (auto* t = dynamic_cast<wxToggleButton*>(b)) {
            t->SetValue(!t->GetValue());
            e.SetEventType(wxEVT_TOGGLEBUTTON);
            e.SetInt(t->GetValue());
            etatAvant = etat();
        } else if (auto* k = dynamic_cast<wxCheckBox*>(b)) {
            k->SetValue(!k->GetValue());
            e.SetEventType(wxEVT_CHECKBOX);
            e.SetInt(k->GetValue());
        }
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
        AttendreEvenements([] { return false; }, 0.3);
        const bool vu = FileReponsesTest::TextesMontres().size() != messages ||
                        FileReponsesTest::DernierStatut() != statut ||
                        fenetres + fichiers != avant || document->IsModified() != modifie ||
                        etat() != etatAvant;
        EXPECT_TRUE(vu) << "bar button " << b->GetId() << " (" << b->GetLabel().ToStdString()
                        << ") did nothing";
    }
    fermeture.Stop();
    CMainFrame::LanceurProgrammes() = lanceur;
    EXPECT_GT(essayees.size(), 60u);
}

}  // namespace
