/*
 * Runs three modal dialogs that edit a run's secondary settings through public fields. The caller
 * fills the fields, ShowModal copies them into the controls, and the handlers write changes
 * straight back while the dialog is open. Cancel therefore does not undo edits, and the fields are
 * meaningful to the caller only after IDOK. Track recording and step listing depend on the thread
 * count: any count other than one clears them. OK reads the count again and keeps the dialog open
 * if it is refused. The adjoint dialog reuses the thread part of its base class but has its own
 * opening sequence.
 */
#include "mc_runs/ui/CMonteCarloOptionsDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "controls/ui/ComboTree.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/ui/CMonteCarloCutDefinition.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using mc_ui::T;
using mc_ui::W;

namespace {

// Each pointer is set while the matching ShowModal runs and then gets its earlier value back, so
// Courant() is null when no such dialog is open and nested openings unwind correctly.
CMonteCarloOptionsDlg* courant = nullptr;
CMonteCarloInverseOptionsDlg* courantInverse = nullptr;
CMonteCarloProcessusDlg* courantProcessus = nullptr;

constexpr unsigned kThreadsRefuses = 36064;

// The count typed in the thread edit; 0 for anything that is not a whole number.
int LireThreads(const wxTextCtrl* e) {
    int n = 0;
    if (!LireEntier(mc_ui::Texte(e), n)) n = 0;
    return n;
}

}  // namespace

CMonteCarloOptionsDlg* CMonteCarloOptionsDlg::Courant() { return courant; }

// The id decides the content: only IDD (463) builds the element option, its tree and the cuts
// button. With another id, FindWindow returns null for those controls, so code shared with a
// derived dialog must not look them up.
CMonteCarloOptionsDlg::CMonteCarloOptionsDlg(wxWindow* parent, int idd)
    : wxDialog(parent, idd, T(82530)), m_nMaxThreads(NombreMaxThreads()) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    corps_ = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, T(82531)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    threads_ = new wxTextCtrl(this, ID_THREADS, wxString(), wxDefaultPosition, wxSize(60, -1));
    ligne->Add(threads_, 0, wxRIGHT, 12);
    tous_ = new wxCheckBox(this, ID_TOUS_PROCESSEURS, T(82532));
    ligne->Add(tous_, 0, wxALIGN_CENTER_VERTICAL);
    corps_->Add(ligne, 0, wxBOTTOM, 6);
    traces_ = new wxCheckBox(this, ID_TRACES, T(82533));
    listes_ = new wxCheckBox(this, ID_LISTES, T(82534));
    corps_->Add(traces_, 0, wxBOTTOM, 4);
    corps_->Add(listes_, 0, wxBOTTOM, 4);
    auto* secondaireCase = new wxCheckBox(this, ID_CASE_2469, T(82535));
    secondaireCase->SetToolTip(T(82543));  // says that it does nothing
    corps_->Add(secondaireCase, 0, wxBOTTOM, 4);
    auto* secondaire = new wxBoxSizer(wxHORIZONTAL);
    secondaire->Add(new wxStaticText(this, ID_LABEL_SECONDAIRE, T(82535)), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* choix = new wxChoice(this, ID_SECONDAIRE);
    for (int i = 0; i < 3; ++i) choix->Append(W(Format("%d", i)));
    secondaire->Add(choix, 0);
    corps_->Add(secondaire, 0, wxBOTTOM, 4);
    if (idd == IDD) {
        corps_->Add(new wxCheckBox(this, ID_OPTION_ELEMENTS, T(82536)), 0, wxBOTTOM, 4);
        corps_->Add(new wxCheckBox(this, ID_SOUS_OPTION, T(82537)), 0, wxBOTTOM, 4);
        auto* ligneArbre = new wxBoxSizer(wxHORIZONTAL);
        ligneArbre->Add(new wxStaticText(this, ID_LABEL_ARBRE, T(82542)), 0,
                        wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        // This plain choice only holds the place and the id; OnInitDialog hands both to the
        // ComboTree.
        ligneArbre->Add(new wxChoice(this, ID_ARBRE, wxDefaultPosition, wxSize(260, -1)), 1,
                        wxEXPAND);
        corps_->Add(ligneArbre, 0, wxEXPAND | wxBOTTOM, 6);
        auto* coupures = new CButtonVE_Image(this, ID_COUPURES, Texte(82538));
        coupures->ChargerBitmap(113);
        corps_->Add(coupures, 0, wxBOTTOM, 4);
        Bind(
            wxEVT_CHECKBOX, [this](wxCommandEvent&) { SurOptionElements(); }, ID_OPTION_ELEMENTS);
        Bind(
            wxEVT_CHECKBOX,
            [this](wxCommandEvent&) {
                m_bSousOption = !m_bSousOption;
                dynamic_cast<wxCheckBox*>(FindWindow(ID_SOUS_OPTION))->SetValue(m_bSousOption);
            },
            ID_SOUS_OPTION);
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { SurCoupures(); }, ID_COUPURES);
        Bind(EVT_COMBOTREE, &CMonteCarloOptionsDlg::SurArbre, this, ID_ARBRE);
    }
    principal->Add(corps_, 1, wxEXPAND | wxALL, 8);
    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);

    threads_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SurThreads(); });
    tous_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { SurTousProcesseurs(); });
    // The handler flips the field and then sets the box from it, so the field is the reference and
    // the two cannot drift apart. SetValue on a check box sends no event, so the handler does not
    // call itself.
    traces_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_bTraces = !m_bTraces;
        traces_->SetValue(m_bTraces);
    });
    listes_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_bListes = !m_bListes;
        listes_->SetValue(m_bListes);
    });
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            m_bCase2469 = !m_bCase2469;
            dynamic_cast<wxCheckBox*>(FindWindow(ID_CASE_2469))->SetValue(m_bCase2469);
        },
        ID_CASE_2469);
    // The three entries map to two exclusive flags: 0 gives {false, false}, 1 gives {true, false}
    // and 2 gives {false, true}.
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent& e) {
            m_choixSecondaires = {{e.GetSelection() == 1, e.GetSelection() == 2}};
        },
        ID_SECONDAIRE);
    // SurOK runs before wxDialog's own OK handling and does not skip the event, so the dialog
    // closes on OK only through the EndModal in SurOK.
    Bind(wxEVT_BUTTON, &CMonteCarloOptionsDlg::SurOK, this, IDOK);
}

// Shared by both option dialogs; m_nThreads must be set beforehand. With a maximum of 8, a count
// of 8 ticks the box and locks the edit, while 4 leaves the edit open. Both counts clear the
// single-thread options, even if the caller passed them as true.
void CMonteCarloOptionsDlg::InitialiserThreads() {
    tous_->SetValue(m_nThreads == m_nMaxThreads);
    threads_->Enable(m_nThreads != m_nMaxThreads);
    auto* choix = dynamic_cast<wxChoice*>(FindWindow(ID_SECONDAIRE));
    choix->SetSelection(m_choixSecondaires[0] ? 1 : m_choixSecondaires[1] ? 2 : 0);
    if (m_nThreads == 1) {
        listes_->SetValue(m_bListes);
        traces_->SetValue(m_bTraces);
    } else {
        ActiverUnThread(false);
    }
    // ChangeValue sends no wxEVT_TEXT, so filling the edit does not run SurThreads.
    threads_->ChangeValue(W(Format("%d", m_nThreads)));
}

bool CMonteCarloOptionsDlg::OnInitDialog() {
    InitialiserThreads();
    auto* sous = dynamic_cast<wxCheckBox*>(FindWindow(ID_SOUS_OPTION));
    sous->Enable(m_bOptionElements);
    sous->SetValue(m_bSousOption);
    dynamic_cast<wxCheckBox*>(FindWindow(ID_OPTION_ELEMENTS))->SetValue(m_bOptionElements);
    // The tree is created on the first opening only; later openings empty and refill it. If it
    // cannot take the control's place it is deleted and arbre_ goes back to null, which is why its
    // users test the pointer first.
    if (arbre_ == nullptr) {
        arbre_ = new ComboTree();
        arbre_->ActiverCases(true);
        if (!arbre_->RemplacerControle(ID_ARBRE, this)) {
            delete arbre_;
            arbre_ = nullptr;
        }
    }
    if (arbre_ != nullptr) {
        arbre_->ToutSupprimer();
        const wxTreeItemId racine = mc_ui::RemplirArbreGroupes(
            *arbre_, m_pRacine, [this](const CComposant* c) { return c == m_pElementChoisi; });
        if (racine.IsOk()) {
            arbre_->DeplierElement(racine);
            arbre_->SelectionnerElement(racine);
        }
        arbre_->ActualiserTexte(false);
        arbre_->SetLargeurListe(2 * arbre_->GetLargeurListe());
        // The tree responds only when the option is on and the caller has set m_bFluxElectrons;
        // SurOptionElements applies the same condition.
        arbre_->Activer(m_bOptionElements && m_bFluxElectrons);
    }
    FindWindow(ID_LABEL_SECONDAIRE)->Hide();
    FindWindow(ID_SECONDAIRE)->Hide();
    sous->Hide();
    // The choice is hidden, so the user cannot set these flags; they are forced to false whatever
    // the caller passed in.
    m_choixSecondaires = {{false, false}};
    Layout();
    Fit();
    return true;
}

int CMonteCarloOptionsDlg::ShowModal() {
    OnInitDialog();
    CMonteCarloOptionsDlg* precedent = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = precedent;
    return r;
}

// Switching off also clears both options, and switching on again does not bring them back: going
// from 1 thread to 4 and back to 1 leaves the boxes enabled but unticked.
void CMonteCarloOptionsDlg::ActiverUnThread(bool actif) {
    traces_->Enable(actif);
    listes_->Enable(actif);
    if (!actif) {
        traces_->SetValue(false);
        listes_->SetValue(false);
        m_bTraces = m_bListes = false;
    }
}

// Runs at every edit of the text, without a range check, which waits for ThreadsAcceptes. An
// emptied field reads as 0, so deleting a "1" to retype it already clears the two single-thread
// options.
void CMonteCarloOptionsDlg::SurThreads() {
    const int n = LireThreads(threads_);
    if (n == m_nThreads) return;
    ActiverUnThread(n == 1);
    m_nThreads = n;
}

// Unticking goes back to one thread, not to the count typed earlier. Ticking locks the edit and
// clears the single-thread options.
void CMonteCarloOptionsDlg::SurTousProcesseurs() {
    if (tous_->GetValue()) {
        m_nThreads = m_nMaxThreads;
        threads_->Enable(false);
        ActiverUnThread(false);
    } else {
        m_nThreads = 1;
        threads_->Enable(true);
        ActiverUnThread(true);
    }
    threads_->ChangeValue(W(Format("%d", m_nThreads)));
}

void CMonteCarloOptionsDlg::SurOptionElements() {
    m_bOptionElements = !m_bOptionElements;
    if (arbre_) arbre_->Activer(m_bOptionElements && m_bFluxElectrons);
    dynamic_cast<wxCheckBox*>(FindWindow(ID_OPTION_ELEMENTS))->SetValue(m_bOptionElements);
    auto* sous = dynamic_cast<wxCheckBox*>(FindWindow(ID_SOUS_OPTION));
    // Turning the main option off also drops the sub-option, so turning it on again starts with
    // the sub-option unticked.
    if (!m_bOptionElements) {
        m_bSousOption = false;
        sous->SetValue(false);
    }
    sous->Enable(m_bOptionElements);
}

void CMonteCarloOptionsDlg::SurArbre(wxCommandEvent& e) {
    if (arbre_ == nullptr) return;
    if (e.GetInt() == ComboTree::CBN_KILLFOCUS) {
        arbre_->FermerListe();
    } else if (e.GetInt() == ComboTree::NOTIF_CASE) {
        // The clicked item is put in state 2, the state SurOK looks for, whatever the click did to
        // it. This must precede ElementsCoches, which rebuilds the list from the tree.
        arbre_->GetListe()->SetEtatCoche(arbre_->GetElementClique(), 2);
        m_elementsChoisis = mc_ui::ElementsCoches(*arbre_);
    }
}

// The cut dialog indexes its values by PDG particle code, whereas m_coupures is ordered electron,
// photon, proton, positron; both copies must keep that order. The unit mode is converted too: type
// 2 becomes mode 1 and any other type mode 0, then mode 1 returns as 2 and any other as 1. Cancel
// changes nothing here.
void CMonteCarloOptionsDlg::SurCoupures() {
    CMonteCarloCutDefinition dlg(this);
    dlg.m_modeUnite = m_nTypeCoupure == 2 ? 1 : 0;
    dlg.m_coupures[11] = m_coupures[0];
    dlg.m_coupures[22] = m_coupures[1];
    dlg.m_coupures[2212] = m_coupures[2];
    dlg.m_coupures[-11] = m_coupures[3];
    if (dlg.ShowModal() != IDOK) return;
    m_coupures = {
        {dlg.m_coupures[11], dlg.m_coupures[22], dlg.m_coupures[2212], dlg.m_coupures[-11]}};
    m_nTypeCoupure = dlg.m_modeUnite == 1 ? 2 : 1;
}

// Reads the edit again instead of relying on the last text event. Text such as "abc" becomes 0
// before the check against the maximum, and m_nThreads keeps the value read even when it is
// refused.
bool CMonteCarloOptionsDlg::ThreadsAcceptes() {
    m_nThreads = LireThreads(threads_);
    if (NombreThreadsValide(m_nThreads, m_nMaxThreads)) return true;
    BoiteMessage(Texte(kThreadsRefuses), MB_OK, MB_ICONEXCLAMATION);
    return false;
}

// If several elements are in state 2, the last one visited wins; if none is, m_pElementChoisi
// keeps its earlier value. The adjoint dialog has no tree and goes straight to the thread check.
void CMonteCarloOptionsDlg::SurOK(wxCommandEvent&) {
    if (arbre_ != nullptr)
        mc_ui::ParcourirElements(*arbre_, [this](CComposant* c, int coche) {
            if (coche == 2) m_pElementChoisi = c;
        });
    if (ThreadsAcceptes()) EndModal(IDOK);
}

// --- Adjoint options ---------------------------------------------------------------------------

CMonteCarloInverseOptionsDlg* CMonteCarloInverseOptionsDlg::Courant() { return courantInverse; }

// IDD here is this class's own 464, which makes the base constructor leave out the tree and the
// cuts.
CMonteCarloInverseOptionsDlg::CMonteCarloInverseOptionsDlg(wxWindow* parent)
    : CMonteCarloOptionsDlg(parent, IDD) {
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, T(82539)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    choix_ = new wxChoice(this, ID_CHOIX_INVERSE);
    choix_->Append(T(82540));
    choix_->Append(T(82541));
    ligne->Add(choix_, 0);
    corps_->Add(ligne, 0, wxTOP, 4);
    choix_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_nChoixInverse = e.GetSelection(); });
    // The base constructor has already fitted the window, so the size must be computed again for
    // the added row.
    GetSizer()->SetSizeHints(this);
}

// Does not call the base version, which would dereference the sub-option box that this dialog
// never creates.
bool CMonteCarloInverseOptionsDlg::OnInitDialog() {
    InitialiserThreads();
    FindWindow(ID_LABEL_SECONDAIRE)->Hide();
    FindWindow(ID_SECONDAIRE)->Hide();
    m_choixSecondaires = {{false, false}};
    choix_->SetSelection(m_nChoixInverse != 0 ? 1 : 0);
    Layout();
    Fit();
    return true;
}

// Calls wxDialog::ShowModal directly, so the base class's Courant() does not report this dialog.
int CMonteCarloInverseOptionsDlg::ShowModal() {
    OnInitDialog();
    CMonteCarloInverseOptionsDlg* precedent = courantInverse;
    courantInverse = this;
    const int r = wxDialog::ShowModal();
    courantInverse = precedent;
    return r;
}

// --- Physics processes -------------------------------------------------------------------------

constexpr int CMonteCarloProcessusDlg::kIds[8];

CMonteCarloProcessusDlg* CMonteCarloProcessusDlg::Courant() { return courantProcessus; }

CMonteCarloProcessusDlg::CMonteCarloProcessusDlg(wxWindow* parent)
    : wxDialog(parent, IDD, T(82550)) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    // One index ties the box id, its caption and its flag: i = 0 joins id 2481, text 82551 and
    // m_processus[0]. Reordering kIds alone would put captions on the wrong ids.
    for (int i = 0; i < 8; ++i) {
        auto* c = new wxCheckBox(this, kIds[i], T(82551 + static_cast<unsigned>(i)));
        principal->Add(c, 0, wxLEFT | wxRIGHT | wxTOP, 6);
        c->Bind(wxEVT_CHECKBOX, [this, i, c](wxCommandEvent&) {
            m_processus[static_cast<size_t>(i)] = !m_processus[static_cast<size_t>(i)];
            c->SetValue(m_processus[static_cast<size_t>(i)]);
        });
    }
    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);
}

int CMonteCarloProcessusDlg::ShowModal() {
    for (int i = 0; i < 8; ++i)
        dynamic_cast<wxCheckBox*>(FindWindow(kIds[i]))
            ->SetValue(m_processus[static_cast<size_t>(i)]);
    CMonteCarloProcessusDlg* precedent = courantProcessus;
    courantProcessus = this;
    const int r = wxDialog::ShowModal();
    courantProcessus = precedent;
    return r;
}
