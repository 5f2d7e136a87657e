#include "dose/ui/CPostProListeDoseDlg.h"

#include <algorithm>
#include <memory>

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/LargeurTexte.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/DialogueNonModal.h"
#include "controls/ui/MenuSurgissant.h"
#include "dose/TextesDose.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

CPostProListeDoseDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

constexpr unsigned kSansComposant = 34789;
constexpr int kEdit = 3376, kParcourir = 3377, kListe = 3378, kRelire = 1, kFermer = 2;
constexpr int kLargeurChamp = 380;  // the file field at its narrowest

bool Existe(const std::string& chemin) { return TailleFichier(chemin) >= 0; }

}  // namespace

CPostProListeDoseDlg* CPostProListeDoseDlg::Courant() { return courant; }

void CPostProListeDoseDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(85);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr || cadre.GetComposantCourant() == nullptr) {
        BoiteMessage(Texte(kSansComposant));
        return;
    }
    if (RamenerFenetre(courant)) return;
    auto* d = new CPostProListeDoseDlg(&cadre, doc);
    if (d->NbDetecteurs() == 0) {
        d->Destroy();
        return;
    }
    d->Show();
}

CPostProListeDoseDlg::CPostProListeDoseDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, IDD, W(Texte(TXT_LISTE_DOSES_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX),
      cadre_(cadre),
      document_(document) {
    courant = this;
    liste_.Reinitialiser();
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligneFichier = new wxBoxSizer(wxHORIZONTAL);
    edit_ = new wxTextCtrl(this, kEdit, wxString(), wxDefaultPosition, wxSize(kLargeurChamp, -1));
    edit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        fichier_ = edit_->GetValue().utf8_string();
        edit_->SetToolTip(edit_->GetValue());
    });
    parcourir_.Create(this, kParcourir, "");
    parcourir_.ChargerBitmap(IMAGE_OUVRIR);
    parcourir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
    ligneFichier->Add(edit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    ligneFichier->Add(&parcourir_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    principal->Add(ligneFichier, 0, wxEXPAND);
    listeCtrl_ = new wxListCtrl(this, kListe, wxDefaultPosition, wxSize(440, 260),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    listeCtrl_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { SurSelection(e, true); });
    listeCtrl_->Bind(wxEVT_LIST_ITEM_DESELECTED,
                     [this](wxListEvent& e) { SurSelection(e, false); });
    listeCtrl_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { OnClicDroit(); });
    principal->Add(listeCtrl_, 1, wxEXPAND | wxALL, 4);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    relire_.Create(this, kRelire, Texte(TXT_LISTE_DOSES_RELIRE));
    relire_.ChargerBitmap(IMAGE_OK);
    relire_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LireFichier(); });
    fermer_.Create(this, kFermer, Texte(TXT_LISTE_DOSES_FERMER));
    fermer_.ChargerBitmap(IMAGE_ANNULER);
    fermer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(true); });
    boutons->Add(&relire_, 0, wxALL, 4);
    boutons->Add(&fermer_, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT);
    SetSizerAndFit(principal);
    Bind(wxEVT_CLOSE_WINDOW, &CPostProListeDoseDlg::SurFermeture, this);

    if (document_ != nullptr) {
        noeuds_ = NoeudsDetecteurs(document_->m_pRacine);
        for (CComposant* n : noeuds_) noms_.push_back(n->nom);
        const bool francais =
            FichierLangueCharge().find(NomFichierLangue(LANGUE_FRANCAIS)) != std::string::npos;
        fichier_ = FichierInitialListeDoses(document_->GetPathName(), "", francais, Existe);
    }
    MontrerFichier();
    if (fichier_.empty() || !LireFichier()) MontrerListe();
    AideDialogue(this, 305);  // F1: its section of the help
}

CPostProListeDoseDlg::~CPostProListeDoseDlg() {
    if (courant == this) courant = nullptr;
}

bool CPostProListeDoseDlg::LireFichier() {
    surbrillance_ = false;
    composant_ = nullptr;
    ligne_ = -1;
    const bool ok = LireListeDoses(fichier_, noms_, liste_);
    MontrerListe();
    Publier();
    return ok;
}

void CPostProListeDoseDlg::MontrerListe() {
    listeCtrl_->ClearAll();
    for (size_t c = 0; c < liste_.colonnes.size(); ++c) {
        const ColonneListeDoses& col = liste_.colonnes[c];
        InsererColonne(*listeCtrl_, static_cast<long>(c), W(col.titre),
                       col.centree ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT, col.largeur);
    }
    for (size_t r = 0; r < liste_.lignes.size(); ++r) {
        const long i = listeCtrl_->InsertItem(static_cast<long>(r), W(liste_.lignes[r][0]));
        listeCtrl_->SetItem(i, 1, W(liste_.lignes[r][1]));
        listeCtrl_->SetItem(i, 2, W(liste_.lignes[r][2]));
    }
}

void CPostProListeDoseDlg::OnParcourir() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    d.cheminInitial = fichier_;
    d.filtre = Texte(34929) + " (*.dat,*.out,*.new,*.csv)|*.dat;*.out;*.new;*.csv||";
    const std::string choisi = ChoisirFichier(d);
    if (choisi.empty()) return;
    fichier_ = choisi;
    MontrerFichier();
    LireFichier();
}

void CPostProListeDoseDlg::MontrerFichier() {
    const wxString chemin = W(fichier_);
    edit_->ChangeValue(chemin);
    edit_->SetToolTip(chemin);
    // The field's borders and inner margins beside the text.
    const int voulue = LargeurPourTexte(*edit_, chemin, kLargeurChamp,
                                        edit_->GetSize().x - edit_->GetClientSize().x + 16);
    const int n = wxDisplay::GetFromWindow(this);
    const int ecran =
        wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea().width;
    const int largeur = std::min(voulue, std::max(kLargeurChamp, ecran * 3 / 5));
    if (largeur > edit_->GetSize().x) {
        edit_->SetMinSize(wxSize(largeur, -1));
        GetSizer()->SetSizeHints(this);
    }
    edit_->SetInsertionPointEnd();
}

void CPostProListeDoseDlg::SurSelection(wxListEvent& e, bool selectionnee) {
    SelectionnerLigne(static_cast<int>(e.GetIndex()), selectionnee);
}

void CPostProListeDoseDlg::SelectionnerLigne(int ligne, bool selectionnee) {
    ligne_ = ligne;
    if (selectionnee && ligne >= 0 && ligne < static_cast<int>(liste_.doses.size())) {
        if (liste_.genre == ListeDoses::RAY_TRACING) {
            const int n = liste_.DetecteurDeLigne(ligne, NbDetecteurs());
            if (n < 0) return;
            surbrillance_ = true;
            composant_ = noeuds_[static_cast<size_t>(n)];
            libelle_ = liste_.Libelle(ligne);
        } else if (liste_.genre == ListeDoses::GRAS) {
            CComposant* element =
                liste_.ElementGras(ligne, document_ ? document_->m_pRacine : nullptr);
            if (element == nullptr) return;
            composant_ = element;
            // An identifier below -1 only moves the mark: the flag and the label stay.
            if (liste_.identifiants[static_cast<size_t>(ligne)] >= -1) {
                libelle_ = liste_.Libelle(ligne);
                surbrillance_ = true;
            }
        } else {
            return;
        }
    } else {
        surbrillance_ = false;
    }
    Publier();
}

void CPostProListeDoseDlg::OnClicDroit() {
    // The highlighted component becomes the current one, selected in the model tree.
    if (composant_ != nullptr && cadre_ != nullptr) cadre_->SetComposantCourant(composant_);
    std::unique_ptr<wxMenu> menu(MenuContextuel());
    if (!menu || cadre_ == nullptr) return;
    const int id = ChoixMenuSurgissant()(*this, *menu);
    if (id != wxID_NONE) cadre_->ExecuterCommande(CommandeDeFenetre(id));
}

wxMenu* CPostProListeDoseDlg::MenuContextuel() {
    // The model tree's menu without its fourth item and without the name clean-up.
    wxMenu* menu = CreerMenuContextuel(MENU_ARBRE);
    if (menu == nullptr) return nullptr;
    if (menu->GetMenuItemCount() > 3) menu->Destroy(menu->FindItemByPosition(3));
    wxMenu* porteur = nullptr;
    if (menu->FindItem(IdFenetre(32825), &porteur) != nullptr && porteur != nullptr)
        porteur->Destroy(IdFenetre(32825));
    return menu;
}

void CPostProListeDoseDlg::Publier() {
    if (document_ != nullptr) {
        CEtatVue& v = document_->EtatVue();
        v.etiquetteDoseVue = surbrillance_;
        v.composantEtiquette = surbrillance_ ? composant_ : nullptr;
        v.texteEtiquette = surbrillance_ ? libelle_ : std::string();
    }
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
}

void CPostProListeDoseDlg::SurFermeture(wxCloseEvent&) {
    if (courant == this) courant = nullptr;
    surbrillance_ = false;
    Publier();
    Destroy();
}
