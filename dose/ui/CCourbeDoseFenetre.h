// The window of the dose-depth curve dialog (template 209): curve kind, format, the curve files
// in use, units. Every edit goes at once into the loader's fields and the document's settings
// (a Cancel keeps them); OK loads the curve set and records whether it loaded.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "dose/CCourbeDoseDlg.h"

class COrvaneDoc;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class CCourbeDoseFenetre : public wxDialog {
public:
    CCourbeDoseFenetre(wxWindow* parent, CCourbeDoseDlg& donnees);

    // The format radio (2605 to 2609) and its rules on the other controls.
    void ChoisirFormat(int format);
    // Use-file box i (0 to 2): toggles the file's use; an empty name opens its selection.
    void BasculerFichier(int i);
    void ParcourirFichier(int i);
    void OnOK();

    CCourbeDoseDlg& Donnees() { return d_; }

private:
    void AppliquerTypeDepuisDocument();
    void ActiverUnites(bool epaisseur, bool dose);
    void ActiverFichier(int i, bool oui);
    void EcrireUnites();

    CCourbeDoseDlg& d_;
    wxRadioButton* types_[3] = {};
    wxRadioButton* formats_[5] = {};
    wxRadioButton* epaisseurs_[3] = {};
    wxRadioButton* doses_[2] = {};
    wxCheckBox* utiliser_[3] = {};
    wxTextCtrl* fichiers_[3] = {};
    CButtonVE_Image parcourir_[3];
    CButtonVE_Image ok_, annuler_;
};

// Shows the dialog modally on the document's curve settings; the answer (1 OK, 2 Cancel) and
// in charge whether OK loaded the document's curves. For the analysis dialogs that offer the
// curve choice.
int OuvrirDialogueCourbesDose(wxWindow* parent, COrvaneDoc& document, bool& charge,
                              const std::string& debutParcours = "");
