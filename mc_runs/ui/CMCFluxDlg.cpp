#include "mc_runs/ui/CMCFluxDlg.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/ui/CFormatFluxDlg.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using mc_ui::T;
using mc_ui::W;

namespace {

CMCFluxDlg* courant = nullptr;

const char* const kUnitesEnergie[] = {"eV", "keV", "MeV", "GeV", "TeV", "PeV", "J"};
constexpr unsigned kUnitesDuree[] = {34114, 34116, 34117, 34118, 82578};
constexpr unsigned kPasUnNombre = 82518, kFichierIllisible = 34175;

}  // namespace

CMCFluxDlg* CMCFluxDlg::Courant() { return courant; }

CMCFluxDlg::CMCFluxDlg(wxWindow* parent, COrvaneDoc* document)
    : wxDialog(parent, IDD, T(82570)), m_pDocument(document) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligneValeurs = new wxBoxSizer(wxHORIZONTAL);
    ligneValeurs->Add(new wxRadioButton(this, ID_PAR_VALEURS, T(82571), wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP),
                      0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    ligneValeurs->Add(new wxStaticText(this, wxID_ANY, T(82573)), 0,
                      wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    ligneValeurs->Add(new wxChoice(this, ID_MODE, wxDefaultPosition, wxSize(160, -1)), 0);
    principal->Add(ligneValeurs, 0, wxALL, 8);

    auto* grille = new wxFlexGridSizer(3, 4, 6);
    const auto ligneEnergie = [&](int label, int edit, int unite) {
        grille->Add(new wxStaticText(this, label, wxString(), wxDefaultPosition, wxSize(130, -1)),
                    0, wxALIGN_CENTER_VERTICAL);
        grille->Add(new wxTextCtrl(this, edit, wxString(), wxDefaultPosition, wxSize(110, -1)), 0);
        auto* c = new wxChoice(this, unite);
        for (const char* u : kUnitesEnergie) c->Append(u);
        grille->Add(c, 0);
    };
    ligneEnergie(ID_LABEL_ENERGIE1, ID_ENERGIE1, ID_UNITE1);
    ligneEnergie(ID_LABEL_ENERGIE2, ID_ENERGIE2, ID_UNITE2);
    grille->Add(new wxStaticText(this, ID_LABEL_FLUX, wxString()), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(new wxTextCtrl(this, ID_FLUX, wxString(), wxDefaultPosition, wxSize(110, -1)), 0);
    auto* uniteFlux = new wxChoice(this, ID_UNITE_FLUX);
    uniteFlux->Append("/cm2 /s /MeV");
    uniteFlux->Append("/cm2 /s");
    grille->Add(uniteFlux, 0);
    principal->Add(grille, 0, wxLEFT | wxRIGHT, 24);

    principal->Add(new wxRadioButton(this, ID_PAR_FICHIER, T(82572)), 0, wxALL, 8);
    auto* ligneFichier = new wxBoxSizer(wxHORIZONTAL);
    ligneFichier->Add(new wxStaticText(this, wxID_ANY, T(82577)), 0,
                      wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    ligneFichier->Add(
        new wxTextCtrl(this, ID_FICHIER, wxString(), wxDefaultPosition, wxSize(260, -1)), 1,
        wxRIGHT, 4);
    auto* parcourir = new CButtonVE_Image(this, ID_PARCOURIR, Texte(82575));
    parcourir->ChargerBitmap(115);
    ligneFichier->Add(parcourir, 0, wxRIGHT, 4);
    ligneFichier->Add(new CButtonVE_Image(this, ID_FORMAT, Texte(82576)), 0);
    principal->Add(ligneFichier, 0, wxEXPAND | wxLEFT | wxRIGHT, 24);

    auto* ligneDuree = new wxBoxSizer(wxHORIZONTAL);
    ligneDuree->Add(new wxStaticText(this, wxID_ANY, T(82574)), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    ligneDuree->Add(new wxTextCtrl(this, ID_DUREE, wxString(), wxDefaultPosition, wxSize(100, -1)),
                    0, wxRIGHT, 4);
    auto* uniteDuree = new wxChoice(this, ID_UNITE_DUREE);
    for (unsigned n : kUnitesDuree) uniteDuree->Append(T(n));
    ligneDuree->Add(uniteDuree, 0, wxRIGHT, 4);
    ligneDuree->Add(new wxStaticText(this, ID_LABEL_DUREE2, wxString()), 0);
    ligneDuree->Add(new wxTextCtrl(this, ID_DUREE2, wxString(), wxDefaultPosition, wxSize(60, -1)),
                    0);
    principal->Add(ligneDuree, 0, wxALL, 8);
    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);

    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnParValeurs(); }, ID_PAR_VALEURS);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnParFichier(); }, ID_PAR_FICHIER);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnMode(); }, ID_MODE);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent& e) {
            m_definition.uniteEnergieMin = e.GetSelection();
            LireChamp(ID_ENERGIE1, m_definition.energieMin);
        },
        ID_UNITE1);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent& e) {
            m_definition.uniteEnergieMax = e.GetSelection();
            LireChamp(ID_ENERGIE2, m_definition.energieMax);
        },
        ID_UNITE2);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent& e) { m_definition.uniteFlux = e.GetSelection(); },
        ID_UNITE_FLUX);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent& e) { m_nUniteDuree = e.GetSelection(); },
        ID_UNITE_DUREE);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { LireChamp(ID_ENERGIE1, m_definition.energieMin); },
        ID_ENERGIE1);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { LireChamp(ID_ENERGIE2, m_definition.energieMax); },
        ID_ENERGIE2);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { LireChamp(ID_FLUX, m_definition.facteurEchelle); },
        ID_FLUX);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { LireChamp(ID_DUREE, m_dDuree); }, ID_DUREE);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { LireChamp(ID_DUREE2, m_dDuree2); }, ID_DUREE2);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) { m_definition.nomFichier = mc_ui::Texte(Edit(ID_FICHIER)); },
        ID_FICHIER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFichier(); }, ID_PARCOURIR);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFormat(); }, ID_FORMAT);
    Bind(wxEVT_BUTTON, &CMCFluxDlg::SurOK, this, IDOK);
}

wxTextCtrl* CMCFluxDlg::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }
wxChoice* CMCFluxDlg::Combo(int id) const { return dynamic_cast<wxChoice*>(FindWindow(id)); }

void CMCFluxDlg::LireChamp(int id, double& valeur) {
    double v = 0.0;
    if (LireDouble(mc_ui::Texte(Edit(id)), v)) {
        valeur = v;
        invalides_.erase(id);
    } else {
        invalides_.insert(id);
    }
}

bool CMCFluxDlg::OnInitDialog() {
    static const char* const suffixes[] = {" : Electrons", " : Photons", " : Protons"};
    if (m_definition.particule >= 0 && m_definition.particule <= 2)
        SetTitle(T(82570) + suffixes[m_definition.particule]);
    // Bounds of the particle itself: a proton band keeps its upper energy.
    BornerEnergies(m_definition);
    m_definition.energieMin =
        EnergieDepuisMeV(m_definition.energieMin, m_definition.uniteEnergieMin);
    m_definition.energieMax =
        EnergieDepuisMeV(m_definition.energieMax, m_definition.uniteEnergieMax);
    Combo(ID_UNITE_FLUX)->Enable(false);
    invalides_.clear();
    MasquerChamps();
    RemplirModes();
    if (m_definition.predefini) {
        dynamic_cast<wxRadioButton*>(FindWindow(ID_PAR_VALEURS))->SetValue(true);
        Combo(ID_MODE)->Enable(true);
        Combo(ID_MODE)->SetSelection(m_definition.indexPredefini == 1 ? 1 : 0);
        AfficherEnergies();
    } else {
        dynamic_cast<wxRadioButton*>(FindWindow(ID_PAR_FICHIER))->SetValue(true);
        for (int id : {ID_FICHIER, ID_PARCOURIR, ID_FORMAT}) FindWindow(id)->Enable(true);
        Edit(ID_FICHIER)->ChangeValue(W(m_definition.nomFichier));
    }
    double valeur = 0.0;
    NormaliserDuree(m_dDuree, valeur, m_nUniteDuree);
    Edit(ID_DUREE)->ChangeValue(W(Format("%g", valeur)));
    m_dDuree = valeur;
    Combo(ID_UNITE_DUREE)->SetSelection(m_nUniteDuree);
    FindWindow(ID_LABEL_DUREE2)->Hide();
    FindWindow(ID_DUREE2)->Hide();
    FindWindow(ID_DUREE2)->Enable(false);
    Edit(ID_DUREE2)->ChangeValue(W(Format("%g", m_dDuree2)));
    Layout();
    return true;
}

int CMCFluxDlg::ShowModal() {
    OnInitDialog();
    CMCFluxDlg* precedent = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = precedent;
    return r;
}

void CMCFluxDlg::MasquerChamps() {
    Combo(ID_MODE)->Enable(false);
    for (int id : {ID_LABEL_FLUX, ID_FLUX, ID_UNITE_FLUX, ID_LABEL_ENERGIE1, ID_ENERGIE1, ID_UNITE1,
                   ID_LABEL_ENERGIE2, ID_ENERGIE2, ID_UNITE2})
        FindWindow(id)->Hide();
    FindWindow(ID_LABEL_ENERGIE1)->SetLabel(T(34216) + ":");
    FindWindow(ID_LABEL_ENERGIE2)->SetLabel(T(34216) + ":");
    for (int id : {ID_FICHIER, ID_PARCOURIR, ID_FORMAT}) FindWindow(id)->Enable(false);
    Edit(ID_FICHIER)->ChangeValue(W(m_definition.nomFichier));
}

void CMCFluxDlg::RemplirModes() {
    wxChoice* mode = Combo(ID_MODE);
    mode->Clear();
    mode->Append(T(34120));
    mode->Append(T(34121));
    if (m_definition.predefini) mode->SetSelection(m_definition.indexPredefini == 1 ? 1 : 0);
}

void CMCFluxDlg::AfficherEnergies() {
    const bool bande = m_definition.indexPredefini == 1;
    FindWindow(ID_LABEL_ENERGIE1)->SetLabel(T(bande ? 34896 : 34086) + ":");
    Edit(ID_ENERGIE1)->ChangeValue(W(Format("%g", m_definition.energieMin)));
    Combo(ID_UNITE1)->SetSelection(m_definition.uniteEnergieMin);
    for (int id :
         {ID_LABEL_ENERGIE1, ID_ENERGIE1, ID_UNITE1, ID_LABEL_FLUX, ID_FLUX, ID_UNITE_FLUX})
        FindWindow(id)->Show();
    if (bande) {
        FindWindow(ID_LABEL_ENERGIE2)->SetLabel(T(34897) + ":");
        Edit(ID_ENERGIE2)->ChangeValue(W(Format("%g", m_definition.energieMax)));
        Combo(ID_UNITE2)->SetSelection(m_definition.uniteEnergieMax);
        for (int id : {ID_LABEL_ENERGIE2, ID_ENERGIE2, ID_UNITE2}) FindWindow(id)->Show();
    }
    FindWindow(ID_LABEL_FLUX)->SetLabel(T(34163) + ":");
    Edit(ID_FLUX)->ChangeValue(W(Format("%g", m_definition.facteurEchelle)));
    Combo(ID_UNITE_FLUX)->SetSelection(m_definition.uniteFlux);
    invalides_.clear();
    Layout();
}

void CMCFluxDlg::OnParValeurs() {
    m_definition.predefini = true;
    m_definition.depuisFichier = false;
    MasquerChamps();
    dynamic_cast<wxRadioButton*>(FindWindow(ID_PAR_VALEURS))->SetValue(true);
    Combo(ID_MODE)->Enable(true);
    Combo(ID_MODE)->SetSelection(m_definition.indexPredefini == 1 ? 1 : 0);
    AfficherEnergies();
}

void CMCFluxDlg::OnParFichier() {
    m_definition.predefini = false;
    m_definition.depuisFichier = true;
    MasquerChamps();
    RemplirModes();
    dynamic_cast<wxRadioButton*>(FindWindow(ID_PAR_FICHIER))->SetValue(true);
    for (int id : {ID_FICHIER, ID_PARCOURIR, ID_FORMAT}) FindWindow(id)->Enable(true);
    Edit(ID_FICHIER)->ChangeValue(W(m_definition.nomFichier));
    invalides_.clear();
    Layout();
}

void CMCFluxDlg::OnMode() {
    MasquerChamps();
    Combo(ID_MODE)->Enable(true);
    m_definition.indexPredefini = Combo(ID_MODE)->GetSelection() == 1 ? 1 : 0;
    m_definition.uniteFlux = m_definition.indexPredefini == 0 ? 1 : 0;
    AfficherEnergies();
}

void CMCFluxDlg::OnFichier() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    d.filtre = Texte(34925) + " (*.dat)|*.dat| (*.*)|*.*||";
    d.cheminInitial = m_definition.nomFichier;
    const std::string chemin = ChoisirFichier(d);
    if (chemin.empty()) return;
    m_definition.nomFichier = chemin;
    Edit(ID_FICHIER)->ChangeValue(W(chemin));
}

void CMCFluxDlg::OnFormat() {
    CFormatFluxDlg dlg(this);
    dlg.m_format = m_definition.formatFichier;
    dlg.m_uniteEnergie = m_definition.uniteEnergieFichier;
    dlg.m_uniteFlux = m_definition.uniteFluxFichier;
    if (dlg.ShowModal() != IDOK) return;
    m_definition.formatFichier = dlg.m_format;
    m_definition.uniteEnergieFichier = dlg.m_uniteEnergie;
    m_definition.uniteFluxFichier = dlg.m_uniteFlux;
}

void CMCFluxDlg::SurOK(wxCommandEvent&) {
    std::set<int> visibles;
    for (int id : invalides_)
        if (FindWindow(id) && FindWindow(id)->IsShown()) visibles.insert(id);
    if (!visibles.empty()) {
        BoiteMessage(Texte(kPasUnNombre), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    CMCFluxDefinition copie = m_definition;
    copie.energieMin = EnergieEnMeV(copie.energieMin, copie.uniteEnergieMin);
    copie.energieMax = EnergieEnMeV(copie.energieMax, copie.uniteEnergieMax);
    if (copie.predefini) {
        const std::string message = VerifierBornesFlux(copie);
        if (!message.empty()) {
            BoiteMessage(message, MB_OK, MB_ICONEXCLAMATION);
            return;
        }
    }
    if (copie.depuisFichier && !FichierExiste(copie.nomFichier)) {
        BoiteMessage(Texte(kFichierIllisible), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!(m_dDuree > 0.0)) {
        BoiteMessage(Texte(kPasUnNombre), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    m_definition = copie;
    m_dDuree = DureeEnAnnees(m_dDuree, m_nUniteDuree);
    EndModal(IDOK);
}
