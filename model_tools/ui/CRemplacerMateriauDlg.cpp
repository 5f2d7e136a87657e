#include "model_tools/ui/CRemplacerMateriauDlg.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model_tools/CGestionMateriaux.h"
#include "model_tools/CRemplacementMateriau.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {
CRemplacerMateriauDlg* courant = nullptr;
wxString W(const std::string& s) { return wxString::FromUTF8(s); }

wxListCtrl* ListeMateriaux(wxWindow* parent, int id) {
    auto* l = new wxListCtrl(parent, id, wxDefaultPosition, wxSize(240, 220),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    l->InsertColumn(0, W(Texte(34032)), wxLIST_FORMAT_LEFT, 218);
    return l;
}
}  // namespace

CRemplacerMateriauDlg* CRemplacerMateriauDlg::Courant() { return courant; }

CRemplacerMateriauDlg::CRemplacerMateriauDlg(CMainFrame* cadre, int modele)
    : VDialogueNonModal(cadre, modele), cadre_(cadre) {}

CRemplacerMateriauDlg::~CRemplacerMateriauDlg() {
    if (courant == this) courant = nullptr;
}

void CRemplacerMateriauDlg::Ouvrir(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    cadre.Journaliser(50);
    if (RamenerFenetre(courant)) return;
    auto* d = new CRemplacerMateriauDlg(&cadre, ID_MODELE);
    d->document = doc;
    courant = d;
    if (!CreerDialogueNonModal(*d)) {
        courant = nullptr;
        delete d;
        return;
    }
    d->Show();
}

bool CRemplacerMateriauDlg::CreerFenetre(wxWindow* parent, int modele) {
    if (!Create(parent, modele, W(Texte(72016)), wxDefaultPosition, wxDefaultSize,
                wxDEFAULT_DIALOG_STYLE))
        return false;
    source_ = ListeMateriaux(this, ID_SOURCE);
    cible_ = ListeMateriaux(this, ID_CIBLE);
    ok_.Create(this, IDOK, Texte(65000), BS_DEFPUSHBUTTON);
    fermer_.Create(this, IDCANCEL, Texte(72019));
    ok_.ChargerBitmap(107);
    fermer_.ChargerBitmap(108);
    auto* listes = new wxFlexGridSizer(2, 4, 12);
    listes->Add(new wxStaticText(this, wxID_ANY, W(Texte(72017))));
    listes->Add(new wxStaticText(this, wxID_ANY, W(Texte(72018))));
    listes->Add(source_, 1, wxEXPAND);
    listes->Add(cible_, 1, wxEXPAND);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->Add(&ok_, 0, wxRIGHT, 6);
    boutons->Add(&fermer_, 0);
    auto* haut = new wxBoxSizer(wxVERTICAL);
    haut->Add(listes, 1, wxEXPAND | wxALL, 8);
    haut->Add(boutons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(haut);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, IDCANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // A new or opened model closes the dialog; the materials it shows follow the list.
    racine_ = document ? document->m_pRacine : nullptr;
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        e.Skip();
        if (IsBeingDeleted()) return;
        if (!document || document->m_pRacine != racine_) return OnCancel();
        SuivreMateriaux();
    });
    RemplirListes();
    return true;
}

std::vector<std::pair<int, std::string>> CRemplacerMateriauDlg::Signature() const {
    std::vector<std::pair<int, std::string>> s;
    if (document && document->m_pMateriaux)
        for (const CMateriau& m : document->m_pMateriaux->materiaux)
            s.emplace_back(m.numero, m.nom);
    return s;
}

void CRemplacerMateriauDlg::RemplirListes() {
    signature_ = Signature();
    for (wxListCtrl* l : {source_, cible_}) {
        l->DeleteAllItems();
        for (size_t i = 0; i < signature_.size(); ++i) {
            const long r = l->InsertItem(static_cast<long>(i), W(signature_[i].second));
            l->SetItemData(r, signature_[i].first);
        }
    }
}

void CRemplacerMateriauDlg::SuivreMateriaux() {
    if (!source_ || Signature() == signature_) return;
    const int a = NumeroSelectionne(source_), b = NumeroSelectionne(cible_);
    RemplirListes();
    Selectionner(source_, a);
    Selectionner(cible_, b);
}

void CRemplacerMateriauDlg::Selectionner(wxListCtrl* liste, int numero) {
    for (long r = 0; r < liste->GetItemCount(); ++r)
        liste->SetItemState(r,
                            numero >= 0 && static_cast<int>(liste->GetItemData(r)) == numero
                                ? wxLIST_STATE_SELECTED
                                : 0,
                            wxLIST_STATE_SELECTED);
}

int CRemplacerMateriauDlg::NumeroSelectionne(wxListCtrl* liste) {
    const long r = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return r < 0 ? -1 : static_cast<int>(liste->GetItemData(r));
}

void CRemplacerMateriauDlg::OnOK() {
    SuivreMateriaux();
    CListeMateriaux* materiaux = document ? document->m_pMateriaux.get() : nullptr;
    if (!materiaux) return;
    const int source = NumeroSelectionne(source_);
    if (source < 0)
        return (void)BoiteMessage(Texte(CGestionMateriaux::AUCUNE_SELECTION), MB_OK,
                                  MB_ICONEXCLAMATION);
    const int indexSource = materiaux->RechercherNumero(source);
    if (indexSource == 0)
        return (void)BoiteMessage(Texte(CGestionMateriaux::MODIFICATION_VIDE), MB_OK,
                                  MB_ICONEXCLAMATION);
    const int cible = NumeroSelectionne(cible_);
    const int indexCible = cible < 0 ? -1 : materiaux->RechercherNumero(cible);
    if (indexCible < 0 || indexSource < 0)
        return (void)BoiteMessage(Texte(CGestionMateriaux::AUCUNE_SELECTION), MB_OK,
                                  MB_ICONEXCLAMATION);
    const CMateriau remplacant = materiaux->materiaux[static_cast<size_t>(indexCible)];
    const std::string libelle = Texte(72020) + ": " +
                                materiaux->materiaux[static_cast<size_t>(indexSource)].nom +
                                " -> " + remplacant.nom;
    CComposant* racine = document->m_pRacine;
    const std::vector<CComposant*> concernes =
        CRemplacementMateriau::ComposantsConcernes(racine, source);
    if (concernes.empty()) return;
    if (document->m_pAction)
        document->m_pAction->EnregistrerEtats(concernes, CAction::MATERIAU, libelle);
    CRemplacementMateriau::Remplacer(racine, source, remplacant);
    document->SetModifiedFlag(true);
    if (document->m_pAction) cadre_->MettreAJourMenuAnnuler(document->m_pAction->NombreEntrees());
    cadre_->MettreAJourVues(1);
    cadre_->RemplirChampsSelection();
}

void CRemplacerMateriauDlg::OnCancel() {
    if (courant == this) courant = nullptr;
    Destroy();
}
