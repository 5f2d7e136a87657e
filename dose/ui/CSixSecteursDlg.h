// The modeless six-sector tool (template 376): for the chosen detectors, the minimum-path sector
// analysis on 60 x 120 directions grouped on the six faces of a 100 mm cube around each one
// (dose/SixSecteurs.h), into a results file, "MinThicknesses.dat" and a folder per detector.
// The curves and the detector choice are the sector analysis's. While a run is on the frame is
// busy and the dialog's inputs are disabled; the progress window's Stop ends the run after the
// current detector.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class CMainFrame;
class COrvaneDoc;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CSixSecteursDlg : public wxDialog {
public:
    static constexpr int IDD = 376;

    CSixSecteursDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CSixSecteursDlg() override;

    // Command 32853: the open dialog brought back, else a new one on the frame's document.
    static void Ouvrir(CMainFrame& cadre);
    static CSixSecteursDlg* Courant();

    void OnFichierResultats();
    void OnChoixDetecteurs();
    void OnCourbes();
    // The run (button 1); true when it went to its end.
    bool OnOK();
    // Close (button 2, the close box): refused while a run is on.
    void OnCancel();

    const std::vector<int32_t>& Selection() const { return selection_; }
    bool EnCours() const { return enCours_; }
    bool CourbesChargees() const { return courbesChargees_; }

private:
    void AfficherCourbes();
    void Activer(bool actif);

    CMainFrame* cadre_;
    COrvaneDoc* document_;
    std::vector<int32_t> selection_;
    bool choixFait_ = false;
    bool courbesChargees_ = false;
    bool enCours_ = false;
    wxTextCtrl* boite_[3] = {nullptr, nullptr, nullptr};
    wxTextCtrl* resultats_ = nullptr;
    wxCheckBox* detail_ = nullptr;
    wxStaticText* typeCourbes_ = nullptr;
    wxStaticText* fichiersCourbes_ = nullptr;
    CButtonVE_Image parcourirResultats_, detecteurs_, courbes_, lancer_, fermer_;
};
