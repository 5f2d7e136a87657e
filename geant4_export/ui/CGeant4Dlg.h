#pragma once
// The Geant4 export dialog (template 217): project name, particle or ion isotope, number of
// events, physics scenario (eight named ones or one composed from three lists), scoring
// histograms and the GDML geometry with its options. The settings come from the settings store
// and go back to it after a successful export; OK runs the export (CExportGeant4) and stays
// open with a message when it is refused. Cancel stores nothing.
#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

#include "geant4_export/CExportGeant4.h"

class COrvaneDoc;
class CComposant;
class wxChoice;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;
class wxButton;

class CGeant4Dlg : public wxDialog {
public:
    enum {
        IDD = 217,
        ID_NOM = 2550,
        ID_PARTICULE = 2551,
        ID_TIRS = 2552,
        ID_SCENARIO = 2553,
        ID_DESCRIPTION = 2555,
        ID_ION = 2556,
        ID_DESCRIPTION2 = 2558,
        ID_OPTION_EM = 2569,
        ID_OPTION_NEUTRONS = 2570,
        ID_OPTION_MUONS = 2571,
        ID_SOURCE = 2573,
        ID_HISTOGRAMME = 2574,
        ID_FAIRE_HISTOGRAMME = 2575,
        ID_GDML = 2576,
        ID_OPTIONS_GDML = 2577,
        ID_VOLUME = 2579,
        ID_RESUME_SOURCE = 2580,
        ID_VERSION_GEANT4 = 2581,
        ID_DOSSIER_PROJET = 2582,  // the folder the project is written into
    };

    // The dialog on the document, with the component chosen as sensitive volume (may be null).
    CGeant4Dlg(wxWindow* parent, COrvaneDoc* document, CComposant* volume);
    ~CGeant4Dlg() override;

    static CGeant4Dlg* Courant();
    CExportGeant4& Export() { return export_; }
    // The last export's result (reussi false before any).
    const CExportGeant4::Resultat& DernierResultat() const { return resultat_; }

    // OK: the typed values checked, the export run; ends the dialog when it succeeds.
    void OnOK();

private:
    void Construire();
    void RemplirParticules();
    void RemplirScenarios(bool tous);
    void OnSelectionParticule();
    void OnSelectionScenario();
    void OnOption();
    void AfficherScenario();
    void AfficherSource();
    // Button 2574: the histogram settings dialog.
    void OnHistogramme();

    COrvaneDoc* document_;
    CExportGeant4 export_;
    CExportGeant4::Resultat resultat_;
    std::vector<IonGeant4> ions_;
    wxTextCtrl* nom_ = nullptr;
    wxTextCtrl* tirs_ = nullptr;
    wxChoice* particule_ = nullptr;
    wxChoice* ion_ = nullptr;
    wxChoice* scenario_ = nullptr;
    wxChoice* options_[3] = {nullptr, nullptr, nullptr};
    wxStaticText* description_ = nullptr;
    wxStaticText* description2_ = nullptr;
    wxStaticText* resumeSource_ = nullptr;
    wxStaticText* dossierProjet_ = nullptr;
    wxCheckBox* histogramme_ = nullptr;
    wxCheckBox* gdml_ = nullptr;
    wxButton* optionsGdml_ = nullptr;
};
