#include "mc_runs/ui/CListeDetecteurDlg.h"

#include <algorithm>
#include <functional>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CMyStatusBar.h"
#include "controls/ui/DialogueNonModal.h"
#include "foundation/Application.h"
#include "mc_runs/ui/NomsDetecteurs.h"
#include "mc_runs/ui/TextesMcRuns.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

CListeDetecteurDlg* courant = nullptr;

constexpr int kJournalListe = 73;
constexpr unsigned kLibelleDetecteur = 34006;
constexpr unsigned kSansSelection = 34007;
constexpr unsigned kPret = 57345;
constexpr int kPeriodeSuivi = 500;  // ms between two looks at the model

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

bool DansArbre(const CComposant* racine, const CComposant* c) {
    if (racine == nullptr) return false;
    if (racine == c) return true;
    for (int i = 0; i < racine->NbEnfants(); ++i)
        if (DansArbre(racine->GetEnfant(i), c)) return true;
    return false;
}

}  // namespace

CListeDetecteurDlg* CListeDetecteurDlg::Courant() { return courant; }

void CListeDetecteurDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(kJournalListe);
    if (RamenerFenetre(courant)) return;
    auto* d = new CListeDetecteurDlg(&cadre, cadre.GetActiveDocument());
    d->Show();
}

CListeDetecteurDlg::CListeDetecteurDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, IDD, W(Texte(TXT_LISTE_DETECTEURS_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX),
      cadre_(cadre),
      document_(document),
      suivi_(this) {
    courant = this;
    auto* principal = new wxBoxSizer(wxHORIZONTAL);
    auto* gauche = new wxBoxSizer(wxVERTICAL);
    liste_ = new wxListBox(this, ID_LISTE, wxDefaultPosition, wxSize(320, 260), 0, nullptr,
                           wxLB_EXTENDED | wxLB_HSCROLL | wxLB_NEEDED_SB);
    nombre_ = new wxStaticText(this, ID_NOMBRE, "");
    gauche->Add(liste_, 1, wxEXPAND | wxALL, 6);
    gauche->Add(nombre_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    principal->Add(gauche, 1, wxEXPAND);

    auto* boutons = new wxBoxSizer(wxVERTICAL);
    const struct {
        int id;
        unsigned texte;
        void (CListeDetecteurDlg::*action)();
    } commandes[] = {
        {ID_MONTRER, TXT_LISTE_DETECTEURS_MONTRER, &CListeDetecteurDlg::OnMontrerDansArbre},
        {ID_SUPPRIMER, TXT_LISTE_DETECTEURS_SUPPRIMER, &CListeDetecteurDlg::OnSupprimerSelection},
        {ID_SUPPRIMER_TOUT, TXT_LISTE_DETECTEURS_SUPPRIMER_TOUT,
         &CListeDetecteurDlg::OnSupprimerTout},
        {ID_PROCHE, TXT_LISTE_DETECTEURS_PROCHE, &CListeDetecteurDlg::OnComposantProche},
        {ID_RENOMMER, TXT_LISTE_DETECTEURS_RENOMMER, &CListeDetecteurDlg::OnRenommerDetecteurs},
    };
    for (const auto& c : commandes) {
        auto* b = new wxButton(this, c.id, W(Texte(c.texte)));
        const auto action = c.action;
        b->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) { (this->*action)(); });
        boutons->Add(b, 0, wxEXPAND | wxALL, 4);
        if (c.id == ID_RENOMMER) renommer_ = b;
    }
    boutons->AddStretchSpacer();
    auto* fermer = new wxButton(this, wxID_CANCEL, W(Texte(TXT_LISTE_DETECTEURS_FERMER)));
    boutons->Add(fermer, 0, wxEXPAND | wxALL, 4);
    principal->Add(boutons, 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(principal);

    // Renaming after the surroundings follows English naming; French models keep their names.
    if (LangueInterface == LANGUE_FRANCAIS) {
        renommer_->Disable();
        renommer_->SetLabel(" ");
        renommer_->Hide();
    }
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        suivi_.Stop();
        if (courant == this) courant = nullptr;
        Destroy();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(true); }, wxID_CANCEL);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Actualiser(); });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
        if (e.GetActive()) Actualiser();
        e.Skip();
    });
    RemplirListe(-1);
    suivi_.Start(kPeriodeSuivi);
}

CListeDetecteurDlg::~CListeDetecteurDlg() {
    if (courant == this) courant = nullptr;
}

bool CListeDetecteurDlg::RenommageOffert() const {
    return renommer_ && renommer_->IsShown() && renommer_->IsEnabled();
}

std::vector<std::pair<CComposant*, std::string>> CListeDetecteurDlg::Etat() const {
    std::vector<std::pair<CComposant*, std::string>> e;
    if (document_ == nullptr || document_->m_pRacine == nullptr) return e;
    CDetecteurs d;
    d.AjouterDetecteursComposant(document_->m_pRacine);
    for (int i = 0; i < d.GetNombre(); ++i) e.emplace_back(d.GetNoeud(i), d.GetNom(i));
    return e;
}

void CListeDetecteurDlg::RemplirListe(int ligne) {
    detecteurs_.Vider();
    if (document_ != nullptr && document_->m_pRacine != nullptr)
        detecteurs_.AjouterDetecteursComposant(document_->m_pRacine);
    montres_ = Etat();
    wxArrayString lignes;
    for (int b = 0; b < detecteurs_.GetNombre(); ++b)
        lignes.Add(W(LigneListeDetecteur(b, detecteurs_.GetNom(b))));
    liste_->Set(lignes);
    nombre_->SetLabel(W(TexteNombre()));
    if (ligne >= 0 && ligne < detecteurs_.GetNombre()) liste_->SetSelection(ligne);
    Layout();
}

std::string CListeDetecteurDlg::TexteNombre() const {
    return TexteNombreDetecteurs(detecteurs_.GetNombre(), Texte(kLibelleDetecteur));
}

bool CListeDetecteurDlg::Actualiser() {
    if (Etat() == montres_) return false;
    const std::vector<int> avant = LignesChoisies();
    RemplirListe(-1);
    for (int i : avant)
        if (i < static_cast<int>(liste_->GetCount())) liste_->SetSelection(i);
    return true;
}

int CListeDetecteurDlg::GetSelection() const {
    const std::vector<int> l = LignesChoisies();
    return l.empty() ? -1 : l.back();
}

std::vector<int> CListeDetecteurDlg::LignesChoisies() const {
    wxArrayInt s;
    liste_->GetSelections(s);
    std::vector<int> l(s.begin(), s.end());
    std::sort(l.begin(), l.end());
    return l;
}

CComposant* CListeDetecteurDlg::Noeud(int i) const {
    if (i < 0 || i >= detecteurs_.GetNombre() || document_ == nullptr) return nullptr;
    CComposant* c = detecteurs_.GetNoeud(i);
    // The pointer is compared with the current model's nodes before it is read.
    return c != nullptr && DansArbre(document_->m_pRacine, c) && c->EstDetecteur() ? c : nullptr;
}

bool CListeDetecteurDlg::SelectionnerDansArbre(CComposant* c) {
    if (cadre_ == nullptr || c == nullptr || cadre_->ArbreModele() == nullptr ||
        c->itemArbre == nullptr)
        return false;
    cadre_->ArbreModele()->SelectionnerElement(c->itemArbre);
    return true;
}

void CListeDetecteurDlg::OnMontrerDansArbre() {
    Actualiser();
    const std::vector<int> l = LignesChoisies();
    for (int i : l) SelectionnerDansArbre(Noeud(i));
    liste_->SetSelection(l.empty() ? 0 : l.back());
}

void CListeDetecteurDlg::OnSupprimerSelection() {
    if (cadre_ == nullptr) return;
    Actualiser();
    // Nodes first: each deletion renumbers the detectors after it.
    std::vector<CComposant*> noeuds;
    for (int i : LignesChoisies()) noeuds.push_back(Noeud(i));
    for (CComposant* c : noeuds)
        if (c != nullptr && DansArbre(document_->m_pRacine, c) && SelectionnerDansArbre(c))
            cadre_->OnSupprimer(true);
    RemplirListe(detecteurs_.GetNombre() - 1);
}

void CListeDetecteurDlg::OnSupprimerTout() {
    if (cadre_ == nullptr || document_ == nullptr) return;
    RemplirListe(-1);
    const int n = detecteurs_.GetNombre();
    std::vector<CComposant*> noeuds;
    for (int i = 0; i < n; ++i) noeuds.push_back(Noeud(i));
    CMyStatusBar::DebutProgression(0, n);
    for (int i = n - 1; i >= 0; --i) {
        CComposant* c = noeuds[static_cast<size_t>(i)];
        if (c != nullptr && DansArbre(document_->m_pRacine, c) && SelectionnerDansArbre(c)) {
            cadre_->SetPasDeRecentrage(true);
            cadre_->OnSupprimer(false);
        }
        CMyStatusBar::PositionProgression(n - i);
    }
    cadre_->SetPasDeRecentrage(false);
    cadre_->OnRafraichirArbre();
    RemplirListe(-1);
    cadre_->MettreAJourVues(3);
    CMyStatusBar::FinProgression();
    if (CMyStatusBar* barre = CMyStatusBar::Instance())
        barre->SetTexteVolet(0, Texte(kPret), Texte(kPret));
}

void CListeDetecteurDlg::OnComposantProche() {
    Actualiser();
    const int ligne = GetSelection();
    if (ligne < 0) {
        BoiteMessage(Texte(kSansSelection), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (Noeud(ligne) == nullptr || document_ == nullptr) return;
    CComposant* proche =
        ComposantPlusProche(document_->m_pRacine, detecteurs_.GetDetecteur(ligne).GetPosition());
    if (proche != nullptr) SelectionnerDansArbre(proche);
    liste_->SetSelection(ligne);
}

void CListeDetecteurDlg::OnRenommerDetecteurs() {
    if (!RenommageOffert() || document_ == nullptr) return;
    Actualiser();
    const int derniere = GetSelection();
    for (int i = 0; i < detecteurs_.GetNombre(); ++i) {
        CComposant* d = Noeud(i);
        if (d == nullptr) continue;
        SelectionnerDansArbre(d);
        const std::string avant = d->nom;
        CComposant* proche =
            ComposantPlusProche(document_->m_pRacine, detecteurs_.GetDetecteur(i).GetPosition());
        const std::string nom = NomSelonVoisinage(*d, proche);
        d->nom = nom;
        if (nom != avant) document_->SetModifiedFlag(true);
        if (cadre_ && cadre_->ArbreModele() && d->itemArbre)
            cadre_->ArbreModele()->SetTexteElement(d->itemArbre, d->nom);
    }
    RemplirListe(derniere);
}
