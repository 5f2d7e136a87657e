/*
 * Edits one analysis module, m_Analyse, which the caller sets before ShowModal and reads back
 * after OK. Initialiser loads the module into the controls and enables those its type uses. Volume
 * and interface rows are added and removed in m_Analyse directly, while the other settings stay in
 * the controls until OnOK gathers them into a copy, checks it and stores it. A volume is either
 * picked from the project's list or typed, and one flag per picker says which of its two controls
 * is shown and read.
 */
#include "gras_gmsh/gras/ui/CGRASAnalysisSettingDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/CCheckComboBox.h"
#include "gras_gmsh/gras/AnalysesGRAS.h"
#include "model/CComposant.h"
#include "model/MessagesComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
// The dialog whose modal loop is running, or null; ShowModal puts the former value back when it
// ends.
CGRASAnalysisSettingDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
wxString X(const std::string& s) { return wxString::FromUTF8(s); }

// The three pickers: list, edit, second-word edit, add button.
struct Famille {
    int liste, edit, parametre, ajout;
};
// Entry 0 picks a volume, entries 1 and 2 the two sides of an interface. Both sides carry the same
// button id, 3938, because one press adds the pair.
const Famille kFamilles[3] = {
    {3939, 3947, 3940, 3941}, {3933, 3948, 3934, 3938}, {3935, 3949, 3936, 3938}};
// Types 0 to 3 only: the analysis dialog sends type 4 to the mesh dialog.
const unsigned kTypes[4] = {34027, 34028, 34029, 34030};

int Selection(wxChoice* c) { return c->GetSelection() == wxNOT_FOUND ? -1 : c->GetSelection(); }
// Selects entry i, or nothing when i is out of range. With four entries, 3 selects the last, while
// 4 and -1 clear the selection.
void Montrer(wxChoice* c, int i) {
    c->SetSelection(i >= 0 && i < static_cast<int>(c->GetCount()) ? i : wxNOT_FOUND);
}
}  // namespace

CGRASAnalysisSettingDlg* CGRASAnalysisSettingDlg::Courant() { return courant; }

CGRASAnalysisSettingDlg::CGRASAnalysisSettingDlg(int modele, CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, modele, T(34039), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet) {
    // Without a list of volumes the names have to be typed. AvecListeVolumes reads m_pProjet,
    // already set by the initialiser list.
    m_SaisieVolume = m_SaisieVolume1 = m_SaisieVolume2 = !AvecListeVolumes();

    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* haut = new wxFlexGridSizer(4, 4, 10);
    haut->Add(new wxStaticText(this, wxID_ANY, T(88619)), 0, wxALIGN_CENTER_VERTICAL);
    haut->Add(new wxChoice(this, 3944));
    haut->Add(new wxStaticText(this, wxID_ANY, T(88620)), 0, wxALIGN_CENTER_VERTICAL);
    auto* verbose = new wxChoice(this, 3956);
    for (const char* v : {"0", "1", "2", "3"}) verbose->Append(v);
    haut->Add(verbose);
    haut->Add(new wxCheckBox(this, 3945, T(88621)));
    haut->Add(new wxCheckBox(this, 3958, T(88622)));
    haut->Add(new wxCheckBox(this, 3955, T(88623)));
    haut->AddSpacer(1);
    principal->Add(haut, 0, wxALL, 8);

    auto* histo = new wxBoxSizer(wxHORIZONTAL);
    histo->Add(new wxCheckBox(this, 3967, T(88624)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    histo->Add(new wxStaticText(this, wxID_ANY, T(88625)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    for (int id : {3966, 3962, 3963})
        histo->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(70, -1)), 0, wxRIGHT, 4);
    // Created without text: the unit shown here is written by Initialiser and OnUnite.
    histo->Add(new wxStaticText(this, 3965, "", wxDefaultPosition, wxSize(80, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    histo->Add(new wxStaticText(this, wxID_ANY, T(88626)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    histo->Add(new wxChoice(this, 3964));
    principal->Add(histo, 0, wxLEFT | wxRIGHT, 8);

    const auto liste = [this](int id) {
        auto* l = new wxListCtrl(this, id, wxDefaultPosition, wxSize(260, 120),
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
        return l;
    };
    // Puts a picker's choice and edit side by side in the row. One of them is hidden at a time and
    // a sizer gives no room to a hidden window, so they appear to share one place; that is why the
    // methods that swap them call Layout. The button is optional because the two interface pickers
    // share one, added below them.
    const auto picker = [this](wxSizer* s, const Famille& f, bool bouton, unsigned texteBouton) {
        s->Add(new wxChoice(this, f.liste, wxDefaultPosition, wxSize(150, -1)), 0, wxRIGHT, 4);
        s->Add(new wxTextCtrl(this, f.edit, "", wxDefaultPosition, wxSize(150, -1)), 0, wxRIGHT, 4);
        s->Add(new wxTextCtrl(this, f.parametre, "-1", wxDefaultPosition, wxSize(50, -1)), 0,
               wxRIGHT, 4);
        if (bouton) s->Add(new wxButton(this, f.ajout, T(texteBouton)), 0, wxRIGHT, 4);
    };
    auto* volumes = new wxStaticBoxSizer(wxVERTICAL, this, T(88627));
    listeVolumes_ = liste(3942);
    volumes->Add(listeVolumes_, 1, wxEXPAND | wxALL, 4);
    auto* ligneVolume = new wxBoxSizer(wxHORIZONTAL);
    picker(ligneVolume, kFamilles[0], true, 34038);
    ligneVolume->Add(new wxButton(this, 3943, T(88639)));
    volumes->Add(ligneVolume, 0, wxALL, 4);
    auto* interfaces = new wxStaticBoxSizer(wxVERTICAL, this, T(88628));
    listeInterfaces_ = liste(3932);
    interfaces->Add(listeInterfaces_, 1, wxEXPAND | wxALL, 4);
    auto* ligne1 = new wxBoxSizer(wxHORIZONTAL);
    picker(ligne1, kFamilles[1], false, 0);
    auto* ligne2 = new wxBoxSizer(wxHORIZONTAL);
    picker(ligne2, kFamilles[2], false, 0);
    interfaces->Add(ligne1, 0, wxALL, 4);
    interfaces->Add(ligne2, 0, wxALL, 4);
    auto* boutonsInterface = new wxBoxSizer(wxHORIZONTAL);
    boutonsInterface->Add(new wxButton(this, 3938, T(34038)), 0, wxRIGHT, 4);
    boutonsInterface->Add(new wxButton(this, 3937, T(88639)));
    interfaces->Add(boutonsInterface, 0, wxALL, 4);
    auto* listes = new wxBoxSizer(wxHORIZONTAL);
    listes->Add(volumes, 1, wxEXPAND | wxRIGHT, 8);
    listes->Add(interfaces, 1, wxEXPAND);
    principal->Add(listes, 1, wxEXPAND | wxALL, 8);

    auto* options = new wxFlexGridSizer(2, 6, 16);
    auto* fluence = new wxBoxSizer(wxVERTICAL);
    fluence->Add(new wxStaticText(this, 3960, T(88637)));
    auto* particules = new wxBoxSizer(wxHORIZONTAL);
    particules->Add(new wxStaticText(this, wxID_ANY, T(88629)), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_ListeParticules = new CCheckComboBox(this, 3946, wxDefaultPosition, wxSize(180, -1));
    particules->Add(m_ListeParticules);
    fluence->Add(particules, 0, wxTOP, 4);
    // wxRB_GROUP starts a group that 3952, created next, joins, which makes the two exclusive. A
    // radio button created between them would join as well.
    fluence->Add(
        new wxRadioButton(this, 3959, T(88630), wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
        wxTOP, 4);
    fluence->Add(new wxRadioButton(this, 3952, T(88631)));
    fluence->Add(new wxCheckBox(this, 3950, T(88632)), 0, wxTOP, 4);
    fluence->Add(new wxCheckBox(this, 3951, T(88633)));
    auto* niel = new wxBoxSizer(wxVERTICAL);
    niel->Add(new wxStaticText(this, 3961, T(88638)));
    niel->Add(new wxCheckBox(this, 3954, T(88634)), 0, wxTOP, 4);
    niel->Add(new wxCheckBox(this, 3953, T(88635)));
    auto* courbes = new wxBoxSizer(wxHORIZONTAL);
    courbes->Add(new wxStaticText(this, wxID_ANY, T(88636)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 4);
    courbes->Add(new wxChoice(this, 3957));
    niel->Add(courbes, 0, wxTOP, 4);
    options->Add(fluence);
    options->Add(niel);
    principal->Add(options, 0, wxALL, 8);

    m_BoutonOK.Create(this, wxID_OK, Texte(65000), BS_DEFPUSHBUTTON);
    m_BoutonAnnuler.Create(this, wxID_CANCEL, Texte(65001));
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->Add(&m_BoutonOK, 0, wxRIGHT, 6);
    boutons->Add(&m_BoutonAnnuler);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(principal);

    // The picker number f is captured by value: the handlers run long after the loop has ended.
    for (int f = 0; f < 3; ++f) {
        Bind(
            wxEVT_CHOICE, [this, f](wxCommandEvent&) { OnChoixVolume(f); }, kFamilles[f].liste);
        Bind(
            wxEVT_TEXT, [this, f](wxCommandEvent&) { OnTexteVolume(f); }, kFamilles[f].edit);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AjouterVolume(); }, 3941);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SupprimerVolume(); }, 3943);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AjouterInterface(); }, 3938);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SupprimerInterface(); }, 3937);
    // The two lists share OnLigne: false stands for the volumes, list 3942, and true for the
    // interfaces, list 3932.
    for (bool interface : {false, true}) {
        const int id = interface ? 3932 : 3942;
        Bind(
            wxEVT_LIST_ITEM_SELECTED,
            [this, interface](wxListEvent& e) { OnLigne(interface, e.GetIndex(), true); }, id);
        Bind(
            wxEVT_LIST_ITEM_DESELECTED,
            [this, interface](wxListEvent& e) { OnLigne(interface, e.GetIndex(), false); }, id);
    }
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnUnite(); }, 3944);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnHistogramme(); }, 3967);
    // OnOK returns false after showing its message, and the dialog then stays open with the fields
    // as typed.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (OnOK()) EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    // Closing the window counts as Cancel; the caller sees wxID_CANCEL and does not read the
    // module back.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
}

// Clears the shared pointer if it still names this dialog.
CGRASAnalysisSettingDlg::~CGRASAnalysisSettingDlg() {
    if (courant == this) courant = nullptr;
}

// W, E and C return null when the id is unknown or belongs to another control type. Callers do not
// test for it, so the ids must match those of the constructor.
wxChoice* CGRASAnalysisSettingDlg::W(int id) const {
    return dynamic_cast<wxChoice*>(FindWindow(id));
}
wxTextCtrl* CGRASAnalysisSettingDlg::E(int id) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}
wxCheckBox* CGRASAnalysisSettingDlg::C(int id) const {
    return dynamic_cast<wxCheckBox*>(FindWindow(id));
}

// True when volume names can be offered: the project exports its own components to GDML, or it
// holds a list of names. Without a project there is no list.
bool CGRASAnalysisSettingDlg::AvecListeVolumes() const {
    return m_pProjet && (m_pProjet->m_ExporterGDML || m_pProjet->m_ListeNomsVolumes);
}

// The name at zero-based index i, not counting the heading entry of the choices. The components
// serve when GDML is exported, else the project's names. A negative index, one past the end or a
// missing project gives an empty string.
std::string CGRASAnalysisSettingDlg::NomVolumeListe(int i) const {
    if (!m_pProjet || i < 0) return {};
    const size_t k = static_cast<size_t>(i);
    if (m_pProjet->m_ExporterGDML)
        return k < m_pProjet->m_Composants.size() ? m_pProjet->m_Composants[k]->nom : std::string();
    return k < m_pProjet->m_NomsVolumes.size() ? m_pProjet->m_NomsVolumes[k] : std::string();
}

// A picked volume is kept as an index and its name looked up at each display, so it follows a
// renamed component. It also means that reordering the project's list changes the volume an entry
// points to.
std::string CGRASAnalysisSettingDlg::NomEntree(const CVolumeAnalyseGRAS& v) const {
    return v.m_NomSaisi ? v.m_Nom : NomVolumeListe(v.m_Index);
}

// Asks for the unit's text through a scratch module with this module's type, so that m_Analyse is
// not changed. Initialiser takes an empty result as the end of the units.
std::string CGRASAnalysisSettingDlg::UniteTexte(int unite) const {
    CAnalyseGRAS a;
    a.m_Type = m_Analyse.m_Type;
    a.m_Unite = unite;
    return TexteUniteAnalyse(a);
}

// The controls are filled from m_Analyse before the modal loop starts, so the module has to be in
// place before this call.
int CGRASAnalysisSettingDlg::ShowModal() {
    Initialiser();
    CGRASAnalysisSettingDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

// Loads m_Analyse into the controls. The choices are emptied and filled before an entry is
// selected in them, and the controls that depend on the type are first disabled together, then
// enabled for their type.
void CGRASAnalysisSettingDlg::Initialiser() {
    m_BoutonOK.ChargerBitmap(107);
    m_BoutonAnnuler.ChargerBitmap(108);
    const int type = m_Analyse.m_Type;
    wxString titre = T(34039);
    // For a type outside 0 to 3 the title stays the general one, and the table is not read.
    if (type >= 0 && type < 4)
        titre += " - " + T(kTypes[type]) + " " + T(34040) + " : " + X(m_Analyse.m_Nom);
    SetTitle(titre);

    const bool liste = AvecListeVolumes();
    const wxString premiers[3] = {"---" + T(34041) + "---", "---" + T(34041) + "1---",
                                  "---" + T(34041) + "2---"};
    // Each choice begins with a heading entry, so volume i sits at position i + 1. Choosing the
    // heading means typing a name. LireEntree takes the 1 off again; both must change together.
    for (int f = 0; f < 3; ++f) {
        wxChoice* c = W(kFamilles[f].liste);
        c->Show(liste);
        E(kFamilles[f].edit)->Show(!liste);
        c->Clear();
        if (!liste) continue;
        c->Append(premiers[f]);
        const int n = static_cast<int>(m_pProjet->m_ExporterGDML ? m_pProjet->m_Composants.size()
                                                                 : m_pProjet->m_NomsVolumes.size());
        for (int i = 0; i < n; ++i) c->Append(X(NomVolumeListe(i)));
    }
    // The project may have gained or lost its list since the constructor ran; without one, typing
    // is forced.
    if (!liste) m_SaisieVolume = m_SaisieVolume1 = m_SaisieVolume2 = true;
    for (int id : {3940, 3934, 3936}) E(id)->ChangeValue("-1");

    // Type 0 is the one that measures in volumes: its list, pickers and buttons are enabled, and
    // disabled for the others. The refresh that follows turns the delete button off again until a
    // row is chosen.
    const bool dose = type == 0;
    for (int id : {3939, 3947, 3940, 3942, 3941, 3943}) FindWindow(id)->Enable(dose);
    RemplirVolumes();
    if (dose) RafraichirVolumes();
    RafraichirInterfaces();
    RemplirInterfaces();

    wxChoice* unite = W(3944);
    unite->Clear();
    // The number of units is not known here: the index grows until UniteTexte gives an empty text.
    // The position in the choice is thus the unit index kept in the module.
    for (int i = 0; !UniteTexte(i).empty() && type != 4; ++i) unite->Append(X(UniteTexte(i)));
    Montrer(unite, m_Analyse.m_Unite);
    // The verbosity is kept as text. "2" selects the entry at position 2, which is also "2"; a
    // text that is not an integer selects nothing.
    int v = 0;
    Montrer(W(3956), LireEntier(m_Analyse.m_Verbose, v) ? v : -1);
    C(3945)->SetValue(m_Analyse.m_DeclencheurVisu);
    C(3958)->SetValue(m_Analyse.m_ReserverHistos);
    C(3955)->SetValue(m_Analyse.m_ReserverTuples);

    // Emptied first, so that a second showing does not add the five particles again. Their ids 0
    // to 4 are the values kept in m_Particules, and id 3 takes text 36193.
    m_ListeParticules->GetDonnees().ToutSupprimer();
    for (int i = 0; i < 5; ++i)
        m_ListeParticules->AjouterElement(Texte(36190 + static_cast<unsigned>(i)), i, 1);
    m_ListeParticules->SetCocheTous(false);
    m_ListeParticules->Enable(false);
    for (int id : {3960, 3950, 3951, 3952, 3959, 3954, 3953, 3957, 3961})
        FindWindow(id)->Enable(false);
    // Types 1 and 2 share check box 3954, and each loads it from m_ComptageDeuxSens. The other
    // option controls belong to one of the two types.
    if (type == 1) {
        for (int id : {3960, 3950, 3951, 3952, 3959, 3954}) FindWindow(id)->Enable(true);
        m_ListeParticules->Enable(true);
        for (int id : m_Analyse.m_Particules) m_ListeParticules->SetCoche(id, true);
        dynamic_cast<wxRadioButton*>(FindWindow(3959))
            ->SetValue(m_Analyse.m_ComptageToutesParticules);
        dynamic_cast<wxRadioButton*>(FindWindow(3952))
            ->SetValue(!m_Analyse.m_ComptageToutesParticules);
        C(3950)->SetValue(m_Analyse.m_NegligerPrimaires);
        C(3951)->SetValue(m_Analyse.m_CorrectionSurface);
        C(3954)->SetValue(m_Analyse.m_ComptageDeuxSens);
    } else if (type == 2) {
        for (int id : {3954, 3953, 3957, 3961}) FindWindow(id)->Enable(true);
        wxChoice* courbes = W(3957);
        courbes->Clear();
        // The position in this list is what m_JeuCourbes stores, for example 2 for "GAAS". A new
        // name belongs at the end, or stored modules would mean another set.
        for (const char* c : {"ROSE", "SPENVIS", "GAAS", "INP", "JPL_NRL_NASA_SI",
                              "JPL_NRL_NASA_GAAS", "JPL_NRL_NASA_INP"})
            courbes->Append(c);
        Montrer(courbes, m_Analyse.m_JeuCourbes);
        C(3954)->SetValue(m_Analyse.m_ComptageDeuxSens);
        C(3953)->SetValue(m_Analyse.m_CorrectionParcours);
    }
    // Called after the marks are set, as the closed combo's text depends on them.
    m_ListeParticules->ActualiserTexte();

    // The histogram has no unit of its own: it follows the module's here and again in OnOK, and
    // label 3965 merely shows it.
    m_Analyse.m_UniteHisto = m_Analyse.m_Unite;
    FindWindow(3965)->SetLabel(X(UniteTexte(m_Analyse.m_UniteHisto)));
    wxChoice* echelle = W(3964);
    echelle->Clear();
    echelle->Append(T(34875));
    echelle->Append(T(34876));
    Montrer(echelle, m_Analyse.m_HistoEchelle);
    C(3967)->SetValue(m_Analyse.m_HistoParNom);
    // The limits are loaded when the named histogram is on; otherwise the fields keep their
    // initial empty text.
    if (m_Analyse.m_HistoParNom) {
        E(3966)->ChangeValue(X(m_Analyse.m_HistoBins));
        E(3963)->ChangeValue(X(m_Analyse.m_HistoMax));
        E(3962)->ChangeValue(X(m_Analyse.m_HistoMin));
    }
    // Called after the box has its value, to enable or disable the histogram fields without
    // waiting for a click.
    OnHistogramme();
    Layout();
}

// Rebuilds the list from the module. Row i is m_Volumes[i], which m_IndexVolume relies on. Types
// other than 0 get the columns but no rows, whatever m_Volumes holds.
void CGRASAnalysisSettingDlg::RemplirVolumes() {
    listeVolumes_->ClearAll();
    InsererColonne(*listeVolumes_, 0, T(34032), wxLIST_FORMAT_CENTRE, 100);
    InsererColonne(*listeVolumes_, 1, T(34047), wxLIST_FORMAT_CENTRE, 45);
    if (m_Analyse.m_Type != 0) return;
    for (size_t i = 0; i < m_Analyse.m_Volumes.size(); ++i) {
        const CVolumeAnalyseGRAS& v = m_Analyse.m_Volumes[i];
        const long r = listeVolumes_->InsertItem(static_cast<long>(i), X(NomEntree(v)));
        listeVolumes_->SetItem(r, 1, X(v.m_Parametre));
    }
}

// Same rule as for the volumes: row i is m_Interfaces[i]. Each side takes two columns, its name
// and its parameter.
void CGRASAnalysisSettingDlg::RemplirInterfaces() {
    listeInterfaces_->ClearAll();
    InsererColonne(*listeInterfaces_, 0, T(34032) + " 1", wxLIST_FORMAT_CENTRE, 74);
    InsererColonne(*listeInterfaces_, 1, T(34047) + " 1", wxLIST_FORMAT_CENTRE, 52);
    InsererColonne(*listeInterfaces_, 2, T(34032) + " 2", wxLIST_FORMAT_CENTRE, 73);
    InsererColonne(*listeInterfaces_, 3, T(34047) + " 2", wxLIST_FORMAT_CENTRE, 52);
    for (size_t i = 0; i < m_Analyse.m_Interfaces.size(); ++i) {
        const CInterfaceAnalyseGRAS& f = m_Analyse.m_Interfaces[i];
        const long r =
            listeInterfaces_->InsertItem(static_cast<long>(i), X(NomEntree(f.m_Premier)));
        listeInterfaces_->SetItem(r, 1, X(f.m_Premier.m_Parametre));
        listeInterfaces_->SetItem(r, 2, X(NomEntree(f.m_Second)));
        listeInterfaces_->SetItem(r, 3, X(f.m_Second.m_Parametre));
    }
}

// Brings the volume picker in line with its state: the edit or the choice is shown, the parameter
// goes back to "-1", and the button reads insert when a row is chosen, add otherwise. The delete
// button can be turned off here but is turned on in OnLigne.
void CGRASAnalysisSettingDlg::RafraichirVolumes() {
    E(3947)->Show(m_SaisieVolume);
    W(3939)->Show(!m_SaisieVolume);
    E(3940)->ChangeValue("-1");
    FindWindow(3941)->SetLabel(T(m_LigneVolumeChoisie ? 34037 : 34038));
    if (!m_LigneVolumeChoisie) FindWindow(3943)->Enable(false);
    Layout();
}

// The two sides are handled separately, so one volume can be typed while the other is picked. Both
// parameters go back to "-1".
void CGRASAnalysisSettingDlg::RafraichirInterfaces() {
    E(3948)->Show(m_SaisieVolume1);
    W(3933)->Show(!m_SaisieVolume1);
    E(3949)->Show(m_SaisieVolume2);
    W(3935)->Show(!m_SaisieVolume2);
    E(3934)->ChangeValue("-1");
    E(3936)->ChangeValue("-1");
    FindWindow(3938)->SetLabel(T(m_LigneInterfaceChoisie ? 34037 : 34038));
    if (!m_LigneInterfaceChoisie) FindWindow(3937)->Enable(false);
    Layout();
}

// Position 0 is the heading: it replaces the choice by the edit and gives the button the label
// that asks for a name. Any other entry means the volume is picked, and the flag is cleared.
void CGRASAnalysisSettingDlg::OnChoixVolume(int famille) {
    bool* saisie[3] = {&m_SaisieVolume, &m_SaisieVolume1, &m_SaisieVolume2};
    const Famille& f = kFamilles[famille];
    if (W(f.liste)->GetSelection() == 0) {
        W(f.liste)->Hide();
        E(f.edit)->Show();
        // The edit is shown before it gets the focus, since a hidden window cannot take it.
        E(f.edit)->SetFocus();
        FindWindow(f.ajout)->SetLabel(T(34048));
        *saisie[famille] = true;
        Layout();
    } else {
        *saisie[famille] = false;
    }
}

// Keeps the add button's label in step with the typed name: an empty edit asks for a name, any
// text brings back the add or insert label through the refresh.
void CGRASAnalysisSettingDlg::OnTexteVolume(int famille) {
    const Famille& f = kFamilles[famille];
    const bool vide = E(f.edit)->GetValue().empty();
    if (famille == 0) {
        if (vide) FindWindow(3941)->SetLabel(T(34048));
        else RafraichirVolumes();
        return;
    }
    // The interface button serves both sides, so it goes on asking for a name while either typed
    // side is empty. With side 1 filled and side 2 in typing mode but empty, the label does not
    // change yet. A side that is picked from the list is not looked at.
    const bool autreSaisie = famille == 1 ? m_SaisieVolume2 : m_SaisieVolume1;
    const int autreEdit = famille == 1 ? 3949 : 3948;
    if (vide || (autreSaisie && E(autreEdit)->GetValue().empty()))
        FindWindow(3938)->SetLabel(T(34048));
    else RafraichirInterfaces();
}

// Reads one picker into v and returns whether it names a volume. The flag, not the control's
// visibility, says which control counts. The parameter is read in both cases, without a check.
bool CGRASAnalysisSettingDlg::LireEntree(int famille, CVolumeAnalyseGRAS& v) {
    const bool saisie[3] = {m_SaisieVolume, m_SaisieVolume1, m_SaisieVolume2};
    const Famille& f = kFamilles[famille];
    std::string nom;
    if (saisie[famille]) {
        v.m_NomSaisi = true;
        v.m_Nom = E(f.edit)->GetValue().utf8_string();
        nom = v.m_Nom;
    } else {
        v.m_NomSaisi = false;
        // Position 3 gives index 2. The heading gives -1 and no selection gives -2; both leave the
        // index untouched and the name empty, so the result is false.
        const int i = Selection(W(f.liste)) - 1;
        if (i >= 0) {
            v.m_Index = i;
            nom = NomVolumeListe(i);
        }
    }
    v.m_Parametre = E(f.parametre)->GetValue().utf8_string();
    return !nom.empty();
}

// Adds or inserts one volume. The entry is read before the controls are cleared, and they are
// cleared even when the name is refused or empty.
void CGRASAnalysisSettingDlg::AjouterVolume() {
    CVolumeAnalyseGRAS v;
    const bool nom = LireEntree(0, v);
    // ChangeValue sends no text event, so OnTexteVolume does not run and change the label here.
    if (m_SaisieVolume) E(3947)->ChangeValue("");
    W(3939)->SetSelection(wxNOT_FOUND);
    // Only typed names need the check, because a picked volume is stored as an index. An empty
    // name fails the first test and is dropped without a message.
    if (nom && v.m_NomSaisi && !NomAnalyseValide(v.m_Nom)) {
        BoiteMessage(RemplirTexte(Texte(88604), {v.m_Nom}), MB_OK, MB_ICONEXCLAMATION);
    } else if (nom) {
        // With a row chosen the new volume goes before it: inserting C at index 1 of A, B gives A,
        // C, B. Without one it goes to the end.
        const int n = static_cast<int>(m_Analyse.m_Volumes.size());
        if (m_LigneVolumeChoisie && m_IndexVolume >= 0 && m_IndexVolume < n)
            m_Analyse.m_Volumes.insert(m_Analyse.m_Volumes.begin() + m_IndexVolume, v);
        else m_Analyse.m_Volumes.push_back(v);
        RemplirVolumes();
    }
    // Each addition ends in picking mode when the project has a list; without one the edit stays.
    if (AvecListeVolumes()) m_SaisieVolume = false;
    RafraichirVolumes();
}

void CGRASAnalysisSettingDlg::SupprimerVolume() {
    if (m_IndexVolume < 0 || m_IndexVolume >= static_cast<int>(m_Analyse.m_Volumes.size())) return;
    m_Analyse.m_Volumes.erase(m_Analyse.m_Volumes.begin() + m_IndexVolume);
    // The old index would now point to the following volume, or past the end, so the choice is
    // cleared before the refresh reads it.
    m_IndexVolume = -1;
    m_LigneVolumeChoisie = false;
    RemplirVolumes();
    RafraichirVolumes();
}

// Adds or inserts a pair of volumes, and needs a name on both sides. With one side empty nothing
// is added, and no message is shown unless a typed name is invalid.
void CGRASAnalysisSettingDlg::AjouterInterface() {
    CInterfaceAnalyseGRAS f;
    // Two separate calls, not one condition: with && an unnamed first side would leave the second
    // unread.
    const bool a = LireEntree(1, f.m_Premier);
    const bool b = LireEntree(2, f.m_Second);
    if (m_SaisieVolume1) E(3948)->ChangeValue("");
    if (m_SaisieVolume2) E(3949)->ChangeValue("");
    W(3933)->SetSelection(wxNOT_FOUND);
    W(3935)->SetSelection(wxNOT_FOUND);
    // Both sides are looked at, so if both typed names are invalid the message gives the second.
    // An empty name is not reported here; it is caught by a && b.
    const CVolumeAnalyseGRAS* mauvais = nullptr;
    for (const CVolumeAnalyseGRAS* v : {&f.m_Premier, &f.m_Second})
        if (v->m_NomSaisi && !v->m_Nom.empty() && !NomAnalyseValide(v->m_Nom)) mauvais = v;
    if (mauvais) {
        BoiteMessage(RemplirTexte(Texte(88604), {mauvais->m_Nom}), MB_OK, MB_ICONEXCLAMATION);
    } else if (a && b) {
        const int n = static_cast<int>(m_Analyse.m_Interfaces.size());
        // Same placing as for a volume: before the chosen row, or at the end when there is none.
        if (m_LigneInterfaceChoisie && m_IndexInterface >= 0 && m_IndexInterface < n)
            m_Analyse.m_Interfaces.insert(m_Analyse.m_Interfaces.begin() + m_IndexInterface, f);
        else m_Analyse.m_Interfaces.push_back(f);
        RemplirInterfaces();
    }
    if (AvecListeVolumes()) m_SaisieVolume1 = m_SaisieVolume2 = false;
    RafraichirInterfaces();
}

// Without a valid row nothing happens. Otherwise the pair is removed and the choice cleared, and
// the refresh then disables the delete button.
void CGRASAnalysisSettingDlg::SupprimerInterface() {
    if (m_IndexInterface < 0 || m_IndexInterface >= static_cast<int>(m_Analyse.m_Interfaces.size()))
        return;
    m_Analyse.m_Interfaces.erase(m_Analyse.m_Interfaces.begin() + m_IndexInterface);
    m_IndexInterface = -1;
    m_LigneInterfaceChoisie = false;
    RemplirInterfaces();
    RafraichirInterfaces();
}

// Serves both lists: the references below select the flag and index of the one concerned, so the
// two selections stay independent.
void CGRASAnalysisSettingDlg::OnLigne(bool interface, long ligne, bool selectionnee) {
    bool& choisie = interface ? m_LigneInterfaceChoisie : m_LigneVolumeChoisie;
    int& index = interface ? m_IndexInterface : m_IndexVolume;
    const int n =
        static_cast<int>(interface ? m_Analyse.m_Interfaces.size() : m_Analyse.m_Volumes.size());
    wxWindow* supprimer = FindWindow(interface ? 3937 : 3943);
    // The row is tested against the module's own size, not the control's. A selected row outside
    // it is treated as no row, but still refreshes the picker.
    if (selectionnee && ligne >= 0 && ligne < n) {
        index = static_cast<int>(ligne);
        choisie = true;
        supprimer->Enable(true);
    } else {
        index = -1;
        choisie = false;
        supprimer->Enable(false);
        // A deselection stops here, before the refresh that would put the parameter back to "-1".
        if (!selectionnee) return;
    }
    if (interface) RafraichirInterfaces();
    else RafraichirVolumes();
}

// Changes the histogram's unit label alone; the module keeps its unit until OnOK reads the choice
// again.
void CGRASAnalysisSettingDlg::OnUnite() {
    FindWindow(3965)->SetLabel(X(UniteTexte(Selection(W(3944)))));
}

// The fields are disabled, not emptied, so unchecking and checking the box again brings back what
// was typed.
void CGRASAnalysisSettingDlg::OnHistogramme() {
    const bool actif = C(3967)->GetValue();
    for (int id : {3966, 3963, 3962, 3965, 3964}) FindWindow(id)->Enable(actif);
}

// Gathers the controls into a copy and stores it if it passes the check. On a refusal m_Analyse
// keeps its former settings, and the button handler leaves the dialog open.
bool CGRASAnalysisSettingDlg::OnOK() {
    CAnalyseGRAS a = m_Analyse;
    a.m_Unite = Selection(W(3944));
    // No selection is written as "-1", a text that matches none of the entries 0 to 3.
    a.m_Verbose = Format("%d", Selection(W(3956)));
    a.m_DeclencheurVisu = C(3945)->GetValue();
    a.m_Particules.clear();
    m_ListeParticules->GetTexte(a.m_Particules);
    a.m_ComptageDeuxSens = C(3954)->GetValue();
    a.m_ComptageToutesParticules = dynamic_cast<wxRadioButton*>(FindWindow(3959))->GetValue();
    a.m_NegligerPrimaires = C(3950)->GetValue();
    a.m_CorrectionParcours = C(3953)->GetValue();
    a.m_CorrectionSurface = C(3951)->GetValue();
    // The curve list is filled for type 2 only, so a dialog made for another type stores -1 here.
    a.m_JeuCourbes = Selection(W(3957));
    a.m_HistoParNom = C(3967)->GetValue();
    a.m_ReserverHistos = C(3958)->GetValue();
    a.m_ReserverTuples = C(3955)->GetValue();
    // Bins, maximum and minimum are kept as typed; the check below is the one place in this dialog
    // where they can be refused.
    a.m_HistoBins = E(3966)->GetValue().utf8_string();
    a.m_HistoMax = E(3963)->GetValue().utf8_string();
    a.m_HistoMin = E(3962)->GetValue().utf8_string();
    a.m_UniteHisto = a.m_Unite;
    a.m_HistoEchelle = Selection(W(3964));
    // A module whose commands would lack a word is refused here rather than written with -1.
    const std::string raison = VerifierAnalyse(a, {}, -1);
    if (!raison.empty()) {
        BoiteMessage(raison, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    m_Analyse = a;
    return true;
}
