// The track import (template 215): a text file of particle tracks (a Geant4 tracking printout
// or one of the program's step histories) read into the track tree, shown in the views
// coloured by particle, and written as a text tree into "./ResultatVerboseGeant4.dat".
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "controls/ui/CButtonVE.h"
#include "geant4_export/track_import/CSousProduit.h"

class CMainFrame;
class COrvaneDoc;
class wxTextCtrl;

class CGeant4ImportationVerboseDlg : public wxDialog {
public:
    static constexpr int IDD = 215;
    static constexpr int ID_CHEMIN = 3311;
    static constexpr int ID_PARCOURIR = 3312;

    CGeant4ImportationVerboseDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CGeant4ImportationVerboseDlg() override;
    static CGeant4ImportationVerboseDlg* Courant();

    void OnParcourir();
    // Reads the file and, when it held tracks, replaces the document's tracks, writes the text
    // tree and ends the dialog with OK. A file that cannot be read, holds no track or whose read
    // was stopped changes nothing and the dialog stays open.
    bool OnOK();
    // Hides the tracks (the list is kept) and ends the dialog.
    void OnCancel();

    std::string cheminFichier;
    CSousProduit racine;
    std::vector<std::string> lignesArbre;

private:
    bool EcrireResultat();

    CMainFrame* cadre_;
    COrvaneDoc* document_;
    wxTextCtrl* chemin_ = nullptr;
    CButtonVE_Image parcourir_, ok_, annuler_;
};

// Command 32925: the dialog, modal.
void OnImportationVerboseG4(CMainFrame& cadre);
