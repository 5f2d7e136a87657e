/*
 * Collects the settings of a Geant4 project and runs the export from them. Nearly all the state
 * sits in export_: the constructor loads it from the settings store and lays the document's model
 * over it, Construire shows it in the controls, and the handlers write each choice back at once. A
 * new particle resets the scenario and refills its list, which in turn refreshes the descriptions.
 * The typed number of events is read only in OnOK, which checks it with the name, exports, and
 * saves the settings after a success.
 */
#include "geant4_export/ui/CGeant4Dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <atomic>

#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "controls/ui/CFenetreProgression.h"
#include "exchange/ui/CGdmlOptionsDlg.h"
#include "geant4_export/ui/CG4GPSDlg.h"
#include "geant4_export/ui/CG4HistogrammeDlg.h"
#include "geant4_export/CGeant4.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The dialog built last, or null; not owned.
CGeant4Dlg* courant = nullptr;

// Program texts are UTF-8; FromUTF8 gives an empty string for bytes that are not valid UTF-8.
wxString W(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

CGeant4Dlg* CGeant4Dlg::Courant() { return courant; }

// The order matters: Charger comes first so that the document's values replace loaded ones, and
// ions_ must be ready before Construire, which fills the ion list from it. With a null document
// the model fields stay as Charger left them.
CGeant4Dlg::CGeant4Dlg(wxWindow* parent, COrvaneDoc* document, CComposant* volume)
    : wxDialog(parent, IDD, W(Texte(85020)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      document_(document) {
    courant = this;
    export_.Charger();
    if (document_ != nullptr) {
        export_.cheminModele = document_->GetPathName();
        export_.racine = document_->m_pRacine;
        export_.listeMateriaux = document_->ListeMateriauxModele();
        export_.tableElements = document_->TableElementsMateriaux();
        export_.materiauMonde = document_->m_nMateriauMonde;
    }
    export_.volumeSensible = volume;
    if (export_.tableElements != nullptr) ions_ = CExportGeant4::Ions(*export_.tableElements);
    // An index outside the list falls back to 0: with 5 ions, 4 is kept while 5 or -1 becomes 0.
    // An empty list also gives 0, and RemplirParticules then selects nothing.
    if (export_.indexIon < 0 || export_.indexIon >= static_cast<int32_t>(ions_.size()))
        export_.indexIon = 0;
    Construire();
    AideDialogue(this, 334);  // F1: its section of the help
}

CGeant4Dlg::~CGeant4Dlg() {
    // The test keeps the pointer to a newer dialog when an older one is destroyed after it.
    if (courant == this) courant = nullptr;
}

// Controls are created first, then filled, then bound. The controls are children of the dialog and
// the sizers pass to it through SetSizerAndFit, so nothing is deleted by hand.
void CGeant4Dlg::Construire() {
    auto* haut = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, 6, 8);
    grille->AddGrowableCol(1);
    // Adds one label and one control, filling one row of the two-column grid; a row with a single
    // cell would shift all the rows after it.
    auto ligne = [&](unsigned texte, wxWindow* w) {
        grille->Add(new wxStaticText(this, wxID_ANY, W(Texte(texte))), 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(w, 1, wxEXPAND);
    };
    nom_ = new wxTextCtrl(this, ID_NOM, W(export_.nomProjet));
    ligne(85021, nom_);
    particule_ = new wxChoice(this, ID_PARTICULE);
    ligne(85022, particule_);
    ion_ = new wxChoice(this, ID_ION);
    ligne(85023, ion_);
    tirs_ = new wxTextCtrl(this, ID_TIRS, W(Format("%d", export_.nombreTirs)));
    ligne(85024, tirs_);
    scenario_ = new wxChoice(this, ID_SCENARIO);
    ligne(85025, scenario_);
    const int idsOptions[3] = {ID_OPTION_EM, ID_OPTION_NEUTRONS, ID_OPTION_MUONS};
    // The position in a row is the value that OnOption stores: in the first list, text 34631
    // stands for 0 and 34630 for 1.
    const unsigned textesOptions[3][2] = {{34631, 34630}, {34640, 34641}, {34642, 34643}};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new wxChoice(this, idsOptions[i]);
        for (const unsigned t : textesOptions[i]) options_[i]->Append(W(Texte(t)));
        // Any non-zero stored value selects the second entry.
        options_[i]->SetSelection(export_.optionsAutres[i] == 0 ? 0 : 1);
        // Takes the label's cell, since these lists have no label of their own.
        grille->AddSpacer(1);
        grille->Add(options_[i], 1, wxEXPAND);
    }
    std::string volume =
        export_.volumeSensible != nullptr ? export_.volumeSensible->nom : std::string("-");
    ligne(85026, new wxStaticText(this, ID_VOLUME, W(volume)));
    // Where the project goes, said before it is written (beside the model; with GDML, its own folder).
    dossierProjet_ =
        new wxStaticText(this, ID_DOSSIER_PROJET, W(export_.DossierProjet()), wxDefaultPosition,
                         wxSize(360, -1), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_START);
    // The label keeps its width of 360 when the path changes, and a long path loses its start, so
    // the project's own folder stays readable.
    ligne(85055, dossierProjet_);
    haut->Add(grille, 0, wxEXPAND | wxALL, 10);

    description_ =
        new wxStaticText(this, ID_DESCRIPTION, wxString(), wxDefaultPosition, wxSize(460, 36));
    description2_ = new wxStaticText(this, ID_DESCRIPTION2, wxString());
    haut->Add(description_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    haut->Add(description2_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* source = new wxBoxSizer(wxHORIZONTAL);
    auto* boutonSource = new wxButton(this, ID_SOURCE, W(Texte(85031)));
    source->Add(boutonSource, 0, wxRIGHT, 8);
    resumeSource_ = new wxStaticText(this, ID_RESUME_SOURCE, wxString());
    source->Add(resumeSource_, 1, wxALIGN_CENTER_VERTICAL);
    haut->Add(source, 0, wxEXPAND | wxALL, 10);

    auto* cases = new wxBoxSizer(wxHORIZONTAL);
    histogramme_ = new wxCheckBox(this, ID_FAIRE_HISTOGRAMME, W(Texte(85033)));
    histogramme_->SetValue(export_.faireHistogramme);
    cases->Add(histogramme_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* boutonHisto = new wxButton(this, ID_HISTOGRAMME, W(Texte(85032)));
    cases->Add(boutonHisto, 0, wxRIGHT, 16);
    gdml_ = new wxCheckBox(this, ID_GDML, W(Texte(85034)));
    gdml_->SetValue(export_.utilisationGDML);
    cases->Add(gdml_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    optionsGdml_ = new wxButton(this, ID_OPTIONS_GDML, W(Texte(85035)));
    optionsGdml_->Enable(export_.utilisationGDML);
    cases->Add(optionsGdml_, 0);
    haut->Add(cases, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Text 85037 is used as a format string, so a translation must keep its conversion for the
    // version.
    haut->Add(new wxStaticText(this, ID_VERSION_GEANT4,
                               W(Format(Texte(85037).c_str(), CGeant4::kVersionGeant4))),
              0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    haut->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(haut);

    // These calls need every control above: RemplirScenarios ends in AfficherScenario, which
    // touches the three option lists and both descriptions.
    RemplirParticules();
    RemplirScenarios(true);
    AfficherSource();

    particule_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelectionParticule(); });
    // Entries were appended in the order of ions_, so the selection is directly an index into it.
    ion_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { export_.indexIon = ion_->GetSelection(); });
    scenario_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelectionScenario(); });
    for (wxChoice* o : options_) o->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnOption(); });
    nom_->Bind(wxEVT_TEXT,
               [this](wxCommandEvent&) { export_.nomProjet = nom_->GetValue().utf8_string(); });
    histogramme_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        export_.faireHistogramme = histogramme_->GetValue();
    });
    gdml_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        export_.utilisationGDML = gdml_->GetValue();
        optionsGdml_->Enable(export_.utilisationGDML);
        dossierProjet_->SetLabel(W(export_.DossierProjet()));
    });
    optionsGdml_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The six options are copied in here and copied back below; a new option needs a line in
        // both places, or its edit is lost.
        CGdmlOptionsDlg d(this);
        d.m_nomSetup = export_.nomSetupGDML;
        d.m_emplacementSchema = export_.emplacementSchemaGDML;
        d.m_optionMateriaux = export_.optionMateriauGDML;
        d.m_optionTessellation = export_.optionTesselatedGDML;
        d.m_optionVisible = export_.optionVisibleGDML;
        d.m_optionNommage = export_.optionNommageGDML;
        // The options come back only on OK.
        if (d.ShowModal() == wxID_OK && d.m_valide) {
            export_.nomSetupGDML = d.m_nomSetup;
            export_.emplacementSchemaGDML = d.m_emplacementSchema;
            export_.optionMateriauGDML = d.m_optionMateriaux;
            export_.optionTesselatedGDML = d.m_optionTessellation;
            export_.optionVisibleGDML = d.m_optionVisible;
            export_.optionNommageGDML = d.m_optionNommage;
        }
    });
    boutonHisto->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHistogramme(); });
    // The summary is rebuilt however the source dialog was closed.
    boutonSource->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CG4GPSDlg d(this, export_);
        d.ShowModal();
        AfficherSource();
    });
    // This handler runs before wxDialog's own and does not skip the event, so a refused value
    // leaves the dialog open instead of closing it.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// Hands copies of the three detector records to the histogram dialog, with the record of the kind
// in use also spread over its separate current fields, so a cancel leaves export_ untouched.
void CGeant4Dlg::OnHistogramme() {
    CG4HistogrammeDlg d(this);
    d.dose = export_.dose;
    d.spectreLET = export_.spectreLET;
    d.interactions = export_.interactions;
    d.typeDetecteur = export_.typeDetecteur;
    // Any kind other than 601 and 602 counts as the dose.
    d.nomDetecteur = export_.typeDetecteur == 601   ? "LET"
                     : export_.typeDetecteur == 602 ? "Interactions"
                                                    : "Dose";
    // The current values are those of the kind in use.
    const CG4SensitiveDetector* k = d.Courant(export_.typeDetecteur);
    // When the dialog has no record for this kind, the dose record serves, in line with the name
    // chosen above.
    const CG4SensitiveDetector& c = k != nullptr ? *k : export_.dose;
    d.lineaire = c.lineaire;
    d.parPasLin = c.parPas;
    d.nbGroupesLin = c.nbGroupesLin, d.emaxLin = c.emaxLin, d.eminLin = c.eminLin,
    d.pasLin = c.pasLin;
    d.nbGroupesLog = c.nbGroupesLog, d.emaxLog = c.emaxLog, d.eminLog = c.eminLog,
    d.pasLog = c.pasLog;
    // The energies are passed only for type 111 with a spectrum present. The temporary g merely
    // borrows the pointer; export_ goes on holding the spectrum.
    if (export_.typeEnergie == 111 && export_.spectre != nullptr) {
        CGeant4 g;
        g.spectre = export_.spectre.get();
        for (const auto& p : g.PointsSpectre()) d.energiesSpectre.push_back(p.first);
    }
    // The values come back only on OK.
    if (d.ShowModal() != wxID_OK) return;
    // Only the kind and the three records are read back. An edit made in the separate current
    // fields counts only if the dialog has carried it into one of these records.
    export_.typeDetecteur = d.typeDetecteur;
    export_.dose = d.dose;
    export_.spectreLET = d.spectreLET;
    export_.interactions = d.interactions;
}

// Appends without clearing, so it may run only once per dialog. The five texts must stay in the
// order of kCodesParticules, which OnSelectionParticule indexes by position.
void CGeant4Dlg::RemplirParticules() {
    for (unsigned t = 36190; t <= 36194; ++t) particule_->Append(W(Texte(t)));
    particule_->SetSelection(CExportGeant4::IndexParticule(export_.codeParticule));
    for (const IonGeant4& i : ions_) ion_->Append(W(i.Libelle()));
    if (!ions_.empty()) ion_->SetSelection(export_.indexIon);
    ion_->Enable(export_.codeParticule == 1000000000);
}

// Keeps the rule that entry i is scenario 100 + i. The full list has nine entries, 100 to 108, the
// last being the composed one; the short list has only 100 and 101.
void CGeant4Dlg::RemplirScenarios(bool tous) {
    scenario_->Clear();
    const unsigned dernier = tous ? 34637 : 34631;
    for (unsigned t = 34630; t <= dernier; ++t) scenario_->Append(W(Texte(t)));
    if (tous) scenario_->Append(W(Texte(34619)));
    // A scenario beyond the list returns to the first: 102 with the short list gives 2 >= 2, hence
    // 100.
    if (export_.typeScenario - 100 >= static_cast<int32_t>(scenario_->GetCount()))
        export_.typeScenario = 100;
    scenario_->SetSelection(export_.typeScenario - 100);
    AfficherScenario();
}

void CGeant4Dlg::OnSelectionParticule() {
    const int i = particule_->GetSelection();
    // No selection gives -1; the bounds protect the five-entry lookup below.
    if (i < 0 || i > 4) return;
    export_.codeParticule = CExportGeant4::kCodesParticules[i];
    ion_->Enable(export_.codeParticule == 1000000000);
    // The ion list's entry counts at once (entry 0 at first).
    if (export_.codeParticule == 1000000000 && ion_->GetSelection() >= 0)
        export_.indexIon = ion_->GetSelection();
    const bool hadronique = CExportGeant4::ParticuleHadronique(export_.codeParticule);
    // Changing the particle discards the scenario chosen before. The new one must be set before
    // the refill, which selects from typeScenario.
    export_.typeScenario = hadronique ? 102 : 100;
    RemplirScenarios(hadronique);
}

void CGeant4Dlg::OnSelectionScenario() {
    const int i = scenario_->GetSelection();
    if (i < 0) return;
    export_.typeScenario = 100 + i;
    AfficherScenario();
}

void CGeant4Dlg::OnOption() {
    for (int i = 0; i < 3; ++i) export_.optionsAutres[i] = options_[i]->GetSelection();
    AfficherScenario();
}

// Scenario 108 enables the three lists and describes their combination; a named one takes its text
// by offset, for example 102 gives 34622.
void CGeant4Dlg::AfficherScenario() {
    const bool autres = export_.typeScenario == 108;
    for (wxChoice* o : options_) o->Enable(autres);
    if (autres) description_->SetLabel(W(Texte(34646) + " " + export_.Scenario()));
    else
        description_->SetLabel(W(Texte(34620 + static_cast<unsigned>(export_.typeScenario - 100))));
    description2_->SetLabel(autres ? W(Texte(34644)) : wxString());
    // Wrap puts line breaks into the current label, so it must follow each SetLabel.
    description_->Wrap(460);
}

void CGeant4Dlg::AfficherSource() {
    // Text 85036 must hold one string conversion followed by four floating-point ones, in this
    // order.
    resumeSource_->SetLabel(
        W(Format(Texte(85036).c_str(), export_.typePosition.c_str(), export_.centreSource[0],
                 export_.centreSource[1], export_.centreSource[2], export_.energieIncidente)));
}

// Both checks come before the export, so a refused value writes no file. A failed or stopped
// export leaves the dialog open with its values, ready for another try.
void CGeant4Dlg::OnOK() {
    export_.nomProjet = nom_->GetValue().utf8_string();
    if (!CExportGeant4::NomProjetValide(export_.nomProjet)) {
        // An empty name has its own message, apart from an invalid one.
        BoiteMessage(Texte(export_.nomProjet.empty() ? 34618 : 85001), MB_OK, MB_ICONERROR);
        return;
    }
    // Read into a local, so a refused text leaves the stored count unchanged.
    int32_t n = 0;
    if (!CExportGeant4::LireNombreTirs(tirs_->GetValue().utf8_string(), n)) {
        BoiteMessage(Texte(85003), MB_OK, MB_ICONERROR);
        return;
    }
    export_.nombreTirs = n;
    // The project's files are written with the progress window; its Stop ends the run between
    // files, and the dialog takes no input meanwhile.
    std::atomic<bool> arret{false};
    {
        // The inner block destroys the progress window before the result message appears.
        CFenetreProgression fenetre(this, Texte(86111), Texte(86006));
        fenetre.Show();
        int plage = -1;
        export_.progression = [&](int faits, int total) {
            // Starting from -1, the first call sets the range; later calls set it again only when
            // the total changes.
            if (total != plage) fenetre.DefinirPlage(plage = total);
            fenetre.Avancer(faits);
            // The Stop button is polled here, so a click takes effect at the next progress call.
            arret = fenetre.ArretDemande();
        };
        export_.arret = &arret;
        Disable();
        resultat_ = export_.Exporter();
        Enable();
        // Both refer to locals of this function and must be cleared before these go out of scope,
        // as export_ outlives them.
        export_.progression = nullptr;
        export_.arret = nullptr;
    }
    BoiteMessage(resultat_.message, MB_OK, resultat_.reussi ? MB_ICONINFORMATION : MB_ICONERROR);
    if (!resultat_.reussi) return;
    export_.Sauver();
    EndModal(wxID_OK);
}
