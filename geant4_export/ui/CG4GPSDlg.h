#pragma once
// The particle-source settings of the Geant4 export (template 213): position type and shape with
// its dimensions, centre, one energy or a spectrum file (with its format and units), one
// direction or an angular distribution. The dialog works on its own copy of the values and
// gives them back to the export only on OK, after they are checked (the message line says what
// is refused) and, in the spectrum mode, the file was read.
#include <wx/dialog.h>

#include <string>

class CExportGeant4;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CG4GPSDlg : public wxDialog {
public:
    enum {
        IDD = 213,
        ID_ENERGIE = 2680,
        ID_CENTRE_X = 2681,
        ID_DIRECTION_X = 2684,
        ID_FICHIER = 2687,
        ID_PARCOURIR = 2688,
        ID_FORMAT = 2689,
        ID_DISTRIBUTION = 2690,
        ID_MESSAGE = 2692,
        ID_TYPE = 2693,
        ID_FORME = 2694,
        ID_DIMENSION_1 = 2695,  // to 2700
        ID_LIBELLE_1 = 2701,    // to 2706
        ID_THETA_MIN = 2707,    // theta max, phi min, phi max follow
        ID_UNE_DIRECTION = 2711,
        ID_DISTRIBUTION_ANGULAIRE = 2712,
        ID_UNE_ENERGIE = 2713,
        ID_SPECTRE = 2714,
    };

    CG4GPSDlg(wxWindow* parent, CExportGeant4& exportG4);
    ~CG4GPSDlg() override;
    static CG4GPSDlg* Courant();

    // OK: the values read and checked; the spectrum read in its mode; the values given back.
    void OnOK();

private:
    void AfficherType();
    void AfficherForme();
    void LireDimensions();
    void Modes();
    double Lire(int id, bool& ok) const;

    CExportGeant4& export_;
    std::string typePosition_, formePosition_;
    wxChoice* type_ = nullptr;
    wxChoice* forme_ = nullptr;
    wxStaticText* message_ = nullptr;
};
