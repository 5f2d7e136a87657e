/*
 * Edits a private copy of the project's analysis modules and the run's output settings. The
 * constructor lays out the controls and copies the modules; ShowModal fills the fields from the
 * project, so it runs again at each showing. Adding, inserting and modifying all pass through
 * AppliquerAnalyse, which opens a second dialog on a temporary module and touches the list after
 * OK. The selected row, the insert state and the modify state decide where the result goes.
 * EnregistrerAnalyses copies everything back, but the drawing flags and the browsed paths reach
 * the project at once.
 */
#include "gras_gmsh/gras/ui/CGRASAnalysisDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <tuple>

#include "gras_gmsh/gmsh/ui/CGestionGMSHDlg.h"
#include "gras_gmsh/gras/AnalysesGRAS.h"
#include "gras_gmsh/gras/ui/CGRASAnalysisSettingDlg.h"
#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
// The dialog whose modal loop is running, or null. ShowModal saves and restores it, so nested
// showings come back to the outer dialog.
CGRASAnalysisDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
wxString X(const std::string& s) { return wxString::FromUTF8(s); }
// Text ids indexed by module type, 0 to 4, in the order of the type list. Type 4 is the one that
// opens the mesh dialog, so reordering this table changes what a stored type means.
const unsigned kTypes[5] = {34027, 34028, 34029, 34030, 34958};
int Selection(wxChoice* c) { return c->GetSelection() == wxNOT_FOUND ? -1 : c->GetSelection(); }
}  // namespace

CGRASAnalysisDlg* CGRASAnalysisDlg::Courant() { return courant; }

// The module copy is taken here and not in ShowModal: a dialog shown again keeps the list as it
// was left. Most controls have no member and are found later by the id given here.
CGRASAnalysisDlg::CGRASAnalysisDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(88605), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet),
      m_Analyses(projet->m_Analyses) {
    ReinitialiserAnalyse(m_AnalyseCourante);

    auto* principal = new wxBoxSizer(wxVERTICAL);
    m_pListe = new wxListCtrl(this, 3902, wxDefaultPosition, wxSize(400, 160),
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    principal->Add(m_pListe, 1, wxEXPAND | wxALL, 8);
    auto* edition = new wxBoxSizer(wxHORIZONTAL);
    edition->Add(new wxStaticText(this, wxID_ANY, T(88606)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 4);
    edition->Add(new wxTextCtrl(this, 3914, "", wxDefaultPosition, wxSize(120, -1)), 0, wxRIGHT, 8);
    edition->Add(new wxStaticText(this, wxID_ANY, T(88607)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 4);
    auto* type = new wxChoice(this, 3905);
    edition->Add(type, 0, wxRIGHT, 8);
    edition->Add(new wxButton(this, 3906, T(34038)), 0, wxRIGHT, 4);
    edition->Add(new wxButton(this, 3903, T(88608)), 0, wxRIGHT, 4);
    edition->Add(new wxButton(this, 3904, T(88609)));
    principal->Add(edition, 0, wxLEFT | wxRIGHT, 8);

    auto* sortie = new wxFlexGridSizer(3, 4, 8);
    // These buttons are members, not heap windows. They are destroyed before the wxDialog base
    // deletes its remaining children, and a wxWindow leaves its parent when destroyed, so they are
    // not deleted twice. They must be created before a sizer takes them.
    m_BoutonParcourirHisto.Create(this, 3913, "");
    m_BoutonParcourirMacro.Create(this, 3917, "");
    sortie->Add(new wxStaticText(this, wxID_ANY, T(88610)), 0, wxALIGN_CENTER_VERTICAL);
    sortie->Add(new wxTextCtrl(this, 3912, "", wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);
    sortie->Add(&m_BoutonParcourirHisto);
    sortie->Add(new wxStaticText(this, wxID_ANY, T(88611)), 0, wxALIGN_CENTER_VERTICAL);
    sortie->Add(new wxChoice(this, 3907));
    sortie->AddSpacer(1);
    sortie->Add(new wxStaticText(this, wxID_ANY, T(88612)), 0, wxALIGN_CENTER_VERTICAL);
    sortie->Add(new wxTextCtrl(this, 3918, "", wxDefaultPosition, wxSize(120, -1)));
    sortie->AddSpacer(1);
    sortie->Add(new wxStaticText(this, 3915, T(88613)), 0, wxALIGN_CENTER_VERTICAL);
    sortie->Add(new wxTextCtrl(this, 3919, "", wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);
    sortie->Add(&m_BoutonParcourirMacro);
    sortie->Add(new wxStaticText(this, 3916, T(88614)), 0, wxALIGN_CENTER_VERTICAL);
    sortie->Add(new wxTextCtrl(this, 3920, "", wxDefaultPosition, wxSize(120, -1)));
    sortie->AddSpacer(1);
    sortie->Add(new wxCheckBox(this, 3909, T(88615)), 0, wxALIGN_CENTER_VERTICAL);
    sortie->Add(new wxChoice(this, 3908));
    sortie->AddSpacer(1);
    sortie->Add(new wxCheckBox(this, 3911, T(88616)), 0, wxALIGN_CENTER_VERTICAL);
    sortie->Add(new wxChoice(this, 3910));
    sortie->AddSpacer(1);
    principal->Add(sortie, 0, wxALL, 8);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    precedent_.Create(this, 3900, Texte(81547));
    suivant_.Create(this, 3901, Texte(81548), BS_DEFPUSHBUTTON);
    m_BoutonAnnuler.Create(this, wxID_CANCEL, Texte(65001));
    for (CButtonVE_Image* b : {&precedent_, &suivant_, &m_BoutonAnnuler})
        boutons->Add(b, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    // The focus is read when the command arrives: a click puts it on 3906, while Return pressed in
    // a text field leaves it in that field.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) { OnBoutonAppliquer(FindFocus() == FindWindow(3906)); }, 3906);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifier(); }, 3903);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimer(); }, 3904);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDessin(true); }, 3909);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDessin(false); }, 3911);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourirHisto(); }, 3913);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourirMacro(); }, 3917);
    Bind(
        wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { OnLigne(e.GetIndex(), true); }, 3902);
    Bind(
        wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) { OnLigne(e.GetIndex(), false); }, 3902);
    // The callback has no refusal case: it stores the fields and returns true.
    LierBoutonsEtapeGRAS(this, precedent_, suivant_, m_BoutonAnnuler, [this] {
        EnregistrerAnalyses();
        return true;
    });
}

// Keeps Courant() from returning a destroyed dialog.
CGRASAnalysisDlg::~CGRASAnalysisDlg() {
    if (courant == this) courant = nullptr;
}

// The cast gives null for an unknown id or another control type, and the callers use the result
// directly. An id passed to W or E must therefore be one the constructor gave to a control of that
// type.
wxChoice* CGRASAnalysisDlg::W(int id) const { return dynamic_cast<wxChoice*>(FindWindow(id)); }
wxTextCtrl* CGRASAnalysisDlg::E(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

int CGRASAnalysisDlg::ShowModal() {
    CProjetGRAS& p = *m_pProjet;
    m_BoutonParcourirHisto.ChargerBitmap(106);
    m_BoutonParcourirMacro.ChargerBitmap(106);
    m_BoutonAnnuler.ChargerBitmap(108);
    wxChoice* type = W(3905);
    // The choices are emptied before being filled, as a second showing would otherwise list every
    // entry twice.
    type->Clear();
    for (unsigned t : kTypes) type->Append(T(t));
    RemplirListe();
    // Must come after the type list is filled, because it selects an entry in it.
    RafraichirChamps();
    wxChoice* aida = W(3907);
    aida->Clear();
    for (const char* t : {"hbook", "xml", "root"}) aida->Append(t);
    // An empty path gets a default stored in the project straight away: folder "/tmp/run" and name
    // "test" give "/tmp/run/test", without an extension.
    if (p.m_FichierHistogrammes.empty())
        p.m_FichierHistogrammes = p.m_Repertoire + "/" + p.m_NomProjet;
    E(3912)->ChangeValue(X(p.m_FichierHistogrammes));
    if (p.m_TypeFichierAIDA >= 0 && p.m_TypeFichierAIDA < 3)
        aida->SetSelection(p.m_TypeFichierAIDA);
    E(3918)->ChangeValue(X(p.m_NombreEvenements));
    wxChoice* evenements = W(3908);
    evenements->Clear();
    for (const char* t : {"all", "none", "trigger"}) evenements->Append(t);
    wxChoice* traces = W(3910);
    traces->Clear();
    for (const char* t : {"all", "charged", "neutral"}) traces->Append(t);
    // One integer holds both controls: -1 is an unchecked box with a disabled list, 0 to 2 a
    // checked box with that entry selected. A value such as 5 checks the box and enables the list
    // with no entry selected.
    for (auto [boite, liste, valeur] :
         {std::tuple<int, wxChoice*, int>{3909, evenements, p.m_DessinEvenements},
          std::tuple<int, wxChoice*, int>{3911, traces, p.m_DessinTraces}}) {
        dynamic_cast<wxCheckBox*>(FindWindow(boite))->SetValue(valeur != -1);
        liste->Enable(valeur != -1);
        liste->SetSelection(valeur >= 0 && valeur < 3 ? valeur : wxNOT_FOUND);
    }
    FindWindow(3903)->Enable(false);
    FindWindow(3904)->Enable(false);
    // Simulation type 2 has no event macro or selection count: the fields are disabled and not
    // loaded, and EnregistrerAnalyses leaves the project's two values alone in the same case.
    const bool adjoint = p.m_TypeSimulation == 2;
    for (int id : {3915, 3919, 3917, 3920, 3916}) FindWindow(id)->Enable(!adjoint);
    if (!adjoint) {
        E(3919)->ChangeValue(X(p.m_MacroEvenement));
        E(3920)->ChangeValue(X(p.m_NombreSelection));
    }
    CGRASAnalysisDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

// Rebuilds columns and rows from m_Analyses. Row i shows module i, and m_IndexChoisi relies on
// that match, so the control must not be sorted or filled in another order.
void CGRASAnalysisDlg::RemplirListe() {
    m_pListe->ClearAll();
    const std::pair<unsigned, int> colonnes[] = {
        {34032, 110}, {34033, 65}, {34034, 82}, {34035, 66}, {34036, 60}};
    for (int c = 0; c < 5; ++c)
        InsererColonne(*m_pListe, c, T(colonnes[c].first), wxLIST_FORMAT_CENTRE,
                       colonnes[c].second);
    for (size_t i = 0; i < m_Analyses.size(); ++i) {
        const CAnalyseGRAS& a = m_Analyses[i];
        const long r = m_pListe->InsertItem(static_cast<long>(i), X(a.m_Nom));
        // A type outside 0 to 4 leaves the cell empty rather than reading past the table.
        m_pListe->SetItem(r, 1, a.m_Type >= 0 && a.m_Type < 5 ? T(kTypes[a.m_Type]) : wxString());
        m_pListe->SetItem(r, 2, wxString::Format("%d", static_cast<int>(a.m_Volumes.size())));
        m_pListe->SetItem(r, 3, wxString::Format("%d", static_cast<int>(a.m_Interfaces.size())));
        m_pListe->SetItem(r, 4, X(TexteUniteAnalyse(a)));
    }
}

// Shows m_AnalyseCourante in the entry fields and names button 3906 after the pending action:
// modify first, else insert when a row is chosen, else add. It can disable the two row buttons but
// not enable them; that is done in OnLigne.
void CGRASAnalysisDlg::RafraichirChamps() {
    E(3914)->ChangeValue(X(m_AnalyseCourante.m_Nom));
    W(3905)->SetSelection(m_AnalyseCourante.m_Type >= 0 && m_AnalyseCourante.m_Type < 5
                              ? m_AnalyseCourante.m_Type
                              : wxNOT_FOUND);
    FindWindow(3906)->SetLabel(T(m_Modification ? 34874 : m_LigneChoisie ? 34037 : 34038));
    if (!m_Modification && !m_LigneChoisie) {
        FindWindow(3903)->Enable(false);
        FindWindow(3904)->Enable(false);
    }
}

// Follows the list's selection. A selected row puts the dialog in insert state and leaves modify
// state; a deselected or out-of-range row clears both and the index.
void CGRASAnalysisDlg::OnLigne(long ligne, bool selectionnee) {
    if (!selectionnee) {
        m_IndexChoisi = -1;
        m_Modification = m_LigneChoisie = false;
        FindWindow(3903)->Enable(false);
        FindWindow(3904)->Enable(false);
        return;
    }
    m_IndexChoisi = static_cast<int>(ligne);
    // What was typed is saved first, because RafraichirChamps below rewrites the fields from
    // m_AnalyseCourante and would lose it.
    m_AnalyseCourante.m_Nom = E(3914)->GetValue().utf8_string();
    m_AnalyseCourante.m_Type = Selection(W(3905));
    if (m_IndexChoisi >= 0 && m_IndexChoisi < static_cast<int>(m_Analyses.size())) {
        m_Modification = false;
        m_LigneChoisie = true;
        FindWindow(3903)->Enable(m_AnalyseCourante.m_Type != 4);
        FindWindow(3904)->Enable(true);
    } else {
        m_IndexChoisi = -1;
        m_Modification = m_LigneChoisie = false;
        FindWindow(3903)->Enable(false);
        FindWindow(3904)->Enable(false);
    }
    RafraichirChamps();
}

void CGRASAnalysisDlg::OnBoutonAppliquer(bool focusSurBouton) {
    // The button is the dialog's default: Return in the name field must not add a module.
    if (focusSurBouton) AppliquerAnalyse();
}

// Runs one add, insert or modify. The name is checked, then the type, then the dialog for that
// type is shown; an early return at any of these leaves m_Analyses unchanged.
void CGRASAnalysisDlg::AppliquerAnalyse() {
    const int n = static_cast<int>(m_Analyses.size());
    const bool selection = m_IndexChoisi >= 0 && m_IndexChoisi < n;
    // In modify state OnModifier has already loaded the name and type from the row, so the fields
    // are not read again.
    if (!m_Modification) {
        m_AnalyseCourante.m_Nom = E(3914)->GetValue().utf8_string();
        m_AnalyseCourante.m_Type = Selection(W(3905));
    }
    if (m_AnalyseCourante.m_Nom.empty()) return;
    // A module being modified is left out of the name check, otherwise it would clash with itself.
    // When inserting before a row, that row still counts, hence -1.
    const int ignorer = m_Modification && selection ? m_IndexChoisi : -1;
    // The name becomes a command path: checked before the settings open.
    const std::string raison = VerifierNomAnalyse(m_AnalyseCourante.m_Nom, m_Analyses, ignorer);
    if (!raison.empty()) {
        BoiteMessage(raison, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (m_AnalyseCourante.m_Type < 0) return;
    // The dialogs work on this copy. A modification starts from the full stored module, an
    // addition from the entry fields' module.
    CAnalyseGRAS module = m_Modification && selection
                              ? m_Analyses[static_cast<size_t>(m_IndexChoisi)]
                              : m_AnalyseCourante;
    // The mesh dialog writes through a pointer to module, which is declared before it and so
    // outlives it. The settings dialog instead holds its own module, read back after OK.
    if (m_AnalyseCourante.m_Type == 4) {
        CGestionGMSHDlg d(this);
        d.document = m_pProjet->m_pDoc;
        d.moduleCible = &module;
        d.composantsProjet = &m_pProjet->m_Composants;
        if (m_AvantMaillage) m_AvantMaillage(d);
        if (d.ShowModal() != wxID_OK) return;
        m_AnalyseCourante = module;
    } else {
        CGRASAnalysisSettingDlg d(CGRASAnalysisSettingDlg::IDD, m_pProjet, this);
        d.m_Analyse = module;
        if (m_AvantReglages) m_AvantReglages(d);
        if (d.ShowModal() != wxID_OK) return;
        m_AnalyseCourante = d.m_Analyse;
    }
    ::AppliquerAnalyse(m_Analyses, m_AnalyseCourante, selection ? m_IndexChoisi : -1,
                       m_Modification);
    // Done after the list has received the module, so that the refresh below shows a reset entry
    // instead of the module just stored.
    ReinitialiserAnalyse(m_AnalyseCourante);
    RemplirListe();
    RafraichirChamps();
}

// Loads the chosen module and goes straight on to its dialog. The modify state must be set before
// AppliquerAnalyse, which would otherwise read the fields and treat the module as a new one.
void CGRASAnalysisDlg::OnModifier() {
    if (m_IndexChoisi < 0 || m_IndexChoisi >= static_cast<int>(m_Analyses.size())) return;
    m_AnalyseCourante = m_Analyses[static_cast<size_t>(m_IndexChoisi)];
    m_Modification = true;
    RafraichirChamps();
    AppliquerAnalyse();
}

void CGRASAnalysisDlg::OnSupprimer() {
    if (m_IndexChoisi < 0 || m_IndexChoisi >= static_cast<int>(m_Analyses.size())) return;
    m_Analyses.erase(m_Analyses.begin() + m_IndexChoisi);
    // The index is dropped because it would now mean the next module: after deleting 1 out of 0,
    // 1, 2, the former 2 sits at 1.
    m_IndexChoisi = -1;
    m_Modification = m_LigneChoisie = false;
    RemplirListe();
    RafraichirChamps();
}

// Toggles on the project's value, not on the box: -1 becomes 0 with the first entry selected, and
// 0 or more becomes -1 with the list disabled. The box is then set to agree with the value.
void CGRASAnalysisDlg::OnDessin(bool evenements) {
    int& valeur = evenements ? m_pProjet->m_DessinEvenements : m_pProjet->m_DessinTraces;
    wxChoice* liste = W(evenements ? 3908 : 3910);
    if (valeur < 0) {
        valeur = 0;
        liste->Enable(true);
        liste->SetSelection(0);
    } else {
        valeur = -1;
        liste->Enable(false);
        liste->SetSelection(wxNOT_FOUND);
    }
    dynamic_cast<wxCheckBox*>(FindWindow(evenements ? 3909 : 3911))->SetValue(valeur != -1);
}

void CGRASAnalysisDlg::OnParcourirHisto() {
    DemandeFichier demande;
    demande.enregistrer = true;
    demande.confirmerEcrasement = true;
    demande.extensionDefaut = "csv";
    demande.cheminInitial = m_pProjet->m_FichierHistogrammes;
    demande.filtre = Texte(34921) + " (*.csv)|*.csv|All Files (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(demande);
    // An empty path means no file was chosen: the project and the field stay as they are.
    if (chemin.empty()) return;
    // The field shows the stored form of the path, after SansExtensionCsv, and not the one picked.
    m_pProjet->m_FichierHistogrammes = SansExtensionCsv(chemin);
    E(3912)->ChangeValue(X(m_pProjet->m_FichierHistogrammes));
}

void CGRASAnalysisDlg::OnParcourirMacro() {
    m_pProjet->m_MacroEvenement = AvecExtensionMacro(m_pProjet->m_MacroEvenement);
    DemandeFichier demande;
    demande.extensionDefaut = "g4mac";
    demande.cheminInitial = m_pProjet->m_MacroEvenement;
    demande.filtre = Texte(34920) + " (*.g4mac)|*.g4mac|All Files (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(demande);
    if (chemin.empty()) return;
    m_pProjet->m_MacroEvenement = chemin;
    // Field and project are set together, since EnregistrerAnalyses later copies the field over
    // the project's value.
    E(3919)->ChangeValue(X(chemin));
}

// Copies the module list and the fields to the project. The texts go in as typed, without a check
// here.
void CGRASAnalysisDlg::EnregistrerAnalyses() {
    CProjetGRAS& p = *m_pProjet;
    p.m_Analyses = m_Analyses;
    p.m_FichierHistogrammes = E(3912)->GetValue().utf8_string();
    p.m_TypeFichierAIDA = Selection(W(3907));
    p.m_NombreEvenements = E(3918)->GetValue().utf8_string();
    if (p.m_TypeSimulation != 2) {
        p.m_MacroEvenement = E(3919)->GetValue().utf8_string();
        p.m_NombreSelection = E(3920)->GetValue().utf8_string();
    }
    // A drawing that is off stays at -1 whatever its list holds. One that is on takes the list's
    // index, for example 2 for "trigger", and no selection gives -1, which is off again.
    if (p.m_DessinEvenements != -1) p.m_DessinEvenements = Selection(W(3908));
    if (p.m_DessinTraces != -1) p.m_DessinTraces = Selection(W(3910));
}
