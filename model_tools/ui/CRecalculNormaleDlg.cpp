#include "model_tools/ui/CRecalculNormaleDlg.h"

#include <string>
#include <system_error>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/ComboTree.h"
#include "model/CComposant.h"
#include "model_tools/CCalculNormales.h"
#include "model_tools/ui/PosteDialogue.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr unsigned TXT_TITRE = 78520;
constexpr unsigned TXT_GROUPES = 78521;
constexpr unsigned TXT_ORIENTATION = 78522;
constexpr unsigned TXT_RECALCULER = 78523;
constexpr unsigned TXT_ORPHELINS = 78524;
constexpr unsigned TXT_PAR_TRIANGLE = 78525;
constexpr unsigned TXT_LANCER = 78526;
constexpr unsigned TXT_ARRETER = 78527;
constexpr unsigned TXT_FACES = 78528;
constexpr unsigned TXT_COMPOSANTS = 78529;
constexpr unsigned TXT_OK = 78530;
constexpr unsigned TXT_OUVERTS = 78531;
constexpr unsigned TXT_TROP_GRANDS = 78532;
constexpr unsigned TXT_ARRETE = 78533;

CRecalculNormaleDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

std::string Liste(unsigned titre, const std::vector<CComposant*>& solides) {
    if (solides.empty()) return {};
    std::string t = "\n\n" + Texte(titre);
    for (const CComposant* c : solides)
        t += "\n  " + (c->parent ? c->parent->GetChemin(false) : c->nom);
    return t;
}

}  // namespace

CRecalculNormaleDlg* CRecalculNormaleDlg::Courant() { return courant; }

void CRecalculNormaleDlg::Ouvrir(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    CRecalculNormaleDlg d(&cadre);
    d.SetDocument(doc);
    d.SetRacine(doc->m_pRacine);
    d.ShowModal();
}

CRecalculNormaleDlg::CRecalculNormaleDlg(CMainFrame* cadre)
    : wxDialog(cadre, IDD, W(Texte(TXT_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      cadreParent(cadre),
      poste(std::make_shared<PosteDialogue>(this)) {
    courant = this;
    auto* principal = new wxBoxSizer(wxVERTICAL);
    principal->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_GROUPES))), 0, wxLEFT | wxTOP, 8);
    principal->Add(new wxStaticText(this, ID_ARBRE, wxString(), wxDefaultPosition, wxSize(380, 24)),
                   0, wxEXPAND | wxALL, 8);
    orientation = new wxCheckBox(this, ID_ORIENTATION, W(Texte(TXT_ORIENTATION)));
    recalculer = new wxCheckBox(this, ID_RECALCULER, W(Texte(TXT_RECALCULER)));
    orphelins = new wxCheckBox(this, ID_ORPHELINS, W(Texte(TXT_ORPHELINS)));
    parTriangle = new wxCheckBox(this, ID_PAR_TRIANGLE, W(Texte(TXT_PAR_TRIANGLE)));
    for (wxCheckBox* c : {orientation, recalculer, orphelins, parTriangle})
        principal->Add(c, 0, wxLEFT | wxTOP, 8);
    principal->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_FACES))), 0, wxLEFT | wxTOP, 8);
    barreFaces = new CTextProgressCtrl(this, ID_FACES, 0, wxDefaultPosition, wxSize(380, 18));
    principal->Add(barreFaces, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    nom = new wxStaticText(this, ID_NOM, wxString(), wxDefaultPosition, wxSize(380, -1),
                           wxST_NO_AUTORESIZE);
    principal->Add(nom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    principal->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_COMPOSANTS))), 0, wxLEFT | wxTOP,
                   8);
    barreComposants =
        new CTextProgressCtrl(this, ID_COMPOSANTS, 0, wxDefaultPosition, wxSize(380, 18));
    principal->Add(barreComposants, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutonLancer = new wxButton(this, ID_LANCER, W(Texte(TXT_LANCER)));
    boutonArreter = new wxButton(this, ID_ARRETER, W(Texte(TXT_ARRETER)));
    boutonOK = new wxButton(this, wxID_OK, W(Texte(TXT_OK)));
    boutons->Add(boutonLancer, 0, wxRIGHT, 6);
    boutons->Add(boutonArreter, 0, wxRIGHT, 6);
    boutons->AddStretchSpacer(1);
    boutons->Add(boutonOK, 0);
    principal->Add(boutons, 0, wxEXPAND | wxALL, 8);
    SetSizer(principal);
    arbre = new ComboTree();
    arbre->ActiverCases(true);
    arbre->RemplacerControle(ID_ARBRE, this);
    principal->Fit(this);
    boutonArreter->Enable(false);
    for (CTextProgressCtrl* b : {barreFaces, barreComposants}) {
        b->SetBkColor(0xFFFFFF);
        b->SetBarColor(0x00FF00);
        b->SetTextColor(0);
    }

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, ID_LANCER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnArreter(); }, ID_ARRETER);
    Bind(
        EVT_COMBOTREE, [this](wxCommandEvent& e) { OnArbre(e.GetInt()); }, ID_ARBRE);
    // Closing waits for the end of a repair.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (EnCours() && e.CanVeto()) {
            e.Veto();
            return;
        }
        e.Skip();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& e) {
            if (!EnCours()) e.Skip();
        },
        wxID_OK);
}

CRecalculNormaleDlg::~CRecalculNormaleDlg() {
    poste->Fermer();
    if (moteur) moteur->Arreter();
    if (travail.joinable()) travail.join();
    if (courant == this) courant = nullptr;
}

bool CRecalculNormaleDlg::TransferDataToWindow() {
    if (construit || !racine || !document) return true;
    construit = true;
    recalculer->SetValue(false);
    orientation->SetValue(true);
    elementsChoisis.clear();
    Remplir(racine, wxTreeItemId());
    const wxTreeItemId premier = ElementDe(racine);
    if (premier.IsOk()) {
        arbre->DeplierElement(premier);
        arbre->SelectionnerElement(premier);
    }
    arbre->ActualiserTexte(false);
    for (CTextProgressCtrl* b : {barreFaces, barreComposants}) {
        b->SetRange32(0, 1);
        b->SetPos(0);
    }
    return wxDialog::TransferDataToWindow();
}

void CRecalculNormaleDlg::Remplir(CComposant* c, const wxTreeItemId& parent) {
    if (c->type < CComposant::Element) return;
    wxTreeItemId item = parent;
    if (!c->nom.empty()) {
        item = arbre->AjouterElement(parent, c->nom);
        arbre->SetDonneeElement(item, reinterpret_cast<std::intptr_t>(c));
        items[c] = item;
    }
    for (auto& e : c->enfants) Remplir(e.get(), item);
}

wxTreeItemId CRecalculNormaleDlg::ElementDe(const CComposant* c) const {
    const auto i = items.find(c);
    return i == items.end() ? wxTreeItemId() : i->second;
}

void CRecalculNormaleDlg::OnArbre(int code) {
    switch (code) {
        case ComboTree::NOTIF_CASE:
            arbre->GetListe()->SetEtatCoche(arbre->GetElementClique(), 2);
            ListerChoisis();
            break;
        case ComboTree::CBN_SELCHANGE: {
            const wxTreeItemId e = arbre->GetElementSelectionne();
            if (auto* c =
                    e.IsOk() ? reinterpret_cast<CComposant*>(arbre->GetDonneeElement(e)) : nullptr)
                c->SelectionnerDansArbre();
            break;
        }
        case ComboTree::CBN_DROPDOWN: listeOuverte = true; break;
        case ComboTree::CBN_KILLFOCUS:
            listeOuverte = false;
            arbre->FermerListe();
            break;
        default: break;
    }
}

void CRecalculNormaleDlg::ListerChoisis() {
    elementsChoisis.clear();
    for (wxTreeItemId e = arbre->GetPremierCoche(); e.IsOk(); e = arbre->GetCocheSuivant(e)) {
        auto* c = reinterpret_cast<CComposant*>(arbre->GetDonneeElement(e));
        if (c && c->type == CComposant::Element) elementsChoisis.push_back(c);
    }
}

void CRecalculNormaleDlg::Activer(bool actif) {
    arbre->Activer(actif);
    for (wxWindow* w : std::initializer_list<wxWindow*>{orientation, recalculer, orphelins,
                                                        parTriangle, boutonLancer, boutonOK})
        w->Enable(actif);
    boutonArreter->Enable(!actif);
}

void CRecalculNormaleDlg::OnLancer() {
    if (EnCours() || !document) return;
    Activer(false);
    std::shared_ptr<PosteDialogue> p = poste;
    moteur = std::make_unique<CCalculNormales>(
        [p, this](int m, int v, const std::string& t) {
            PosteDialogue::Poster(p, [this, m, v, t] { OnMessage(m, v, t); });
        },
        orientation->GetValue(), recalculer->GetValue(), orphelins->GetValue(),
        parTriangle->GetValue(), elementsChoisis, racine);
    CCalculNormales* m = moteur.get();
    try {
        travail = std::thread([m] { m->Executer(); });
    } catch (const std::system_error&) {
        OnFin();
    }
}

void CRecalculNormaleDlg::OnArreter() {
    if (moteur) moteur->Arreter();
}

void CRecalculNormaleDlg::OnMessage(int message, int valeur, const std::string& texte) {
    switch (message) {
        case CCalculNormales::MessageDebut:
            barreComposants->SetRange32(0, valeur);
            barreComposants->SetStep(1);
            break;
        case CCalculNormales::MessageComposant:
            barreComposants->StepIt();
            nom->SetLabel(W(texte));
            break;
        case CCalculNormales::MessageSolide:
            barreFaces->SetRange32(0, valeur);
            barreFaces->SetStep(1);
            barreFaces->SetPos(0);
            break;
        case CCalculNormales::MessageFace: barreFaces->StepIt(); break;
        case CCalculNormales::MessageFin: OnFin(); break;
        default: break;
    }
}

void CRecalculNormaleDlg::OnFin() {
    if (travail.joinable()) travail.join();
    std::unique_ptr<CCalculNormales> m = std::move(moteur);
    if (m) {
        // The repaired copies replace the meshes now that no worker reads them.
        const int changes = m->Appliquer();
        if (changes > 0 && cadreParent) cadreParent->InvaliderAffichage();
        if (cadreParent) cadreParent->MettreAJourVues(3);
        if (m->normalesInversees || m->trianglesInverses || m->normalesRecalculees ||
            m->normalesSupprimees || m->sommetsSupprimes)
            document->SetModifiedFlag();
        std::string t = Format(
            "Calcul des normales terminé, %d normale ont été inversé, %d triangle ont été inversé, %d normale ont "
            "été recalculé, %d normale supprimé, %d vertex supprimé",
            m->normalesInversees, m->trianglesInverses, m->normalesRecalculees,
            m->normalesSupprimees, m->sommetsSupprimes);
        t += Liste(TXT_OUVERTS, m->solidesInvalides) + Liste(TXT_TROP_GRANDS, m->solidesTropGrands);
        if (m->arrete) t += "\n\n" + Texte(TXT_ARRETE);
        BoiteMessage(t, MB_OK);
    }
    barreFaces->SetPos(0);
    barreComposants->SetPos(0);
    nom->SetLabel(wxString());
    Activer(true);
}
