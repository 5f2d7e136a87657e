#pragma once
// The histogram settings of the Geant4 export (template 214): the scoring kind (dose, LET of the
// primaries, nuclear interactions) and, for the kind shown, a linear or logarithmic scale with
// its bounds and bins given by their width or their number. Each edit is read back as it
// changes, stored in the kind shown and checked: the message line names the problem and OK is
// disabled until the value passes. The caller copies the values back only when OK closes it.
#include <wx/dialog.h>

#include <string>
#include <vector>

#include "controls/ui/CButtonVE.h"
#include "geant4_export/CG4SensitiveDetector.h"

class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CG4HistogrammeDlg : public wxDialog {
public:
    enum {
        IDD = 214,
        ID_TYPE = 2822,
        ID_LINEAIRE = 2816,
        ID_LOGARITHMIQUE = 2817,
        ID_EMIN_LIN = 2833,
        ID_EMAX_LIN = 2804,
        ID_EMIN_LOG = 2834,
        ID_EMAX_LOG = 2806,
        ID_PAS_LIN = 2818,
        ID_NOMBRE_LIN = 2819,
        ID_PAS_LOG = 2820,
        ID_NOMBRE_LOG = 2821,
        ID_VALEUR_PAS_LIN = 2807,
        ID_VALEUR_NOMBRE_LIN = 2809,
        ID_VALEUR_PAS_LOG = 2808,
        ID_VALEUR_NOMBRE_LOG = 2815,
        ID_UNITES_LIN = 2823,  // units of the lower bound, upper bound and width
        ID_UNITE_MAX_LIN = 2824,
        ID_UNITE_PAS_LIN = 2825,
        ID_UNITES_LOG = 2830,
        ID_UNITE_MAX_LOG = 2831,
        ID_UNITE_PAS_LOG = 2832,
        ID_LIBELLE_LIN_1 = 2800,
        ID_LIBELLE_LIN_2 = 2801,
        ID_LIBELLE_LOG_1 = 2802,
        ID_LIBELLE_LOG_2 = 2803,
        ID_MESSAGE = 2805,
    };

    explicit CG4HistogrammeDlg(wxWindow* parent);
    ~CG4HistogrammeDlg() override;
    static CG4HistogrammeDlg* Courant();

    // Current values shown in the edits.
    int32_t nbGroupesLin = 1000;
    double emaxLin = 100.0, eminLin = 0.0, pasLin = 1.0;
    int32_t nbGroupesLog = 1000;
    double emaxLog = 100.0, eminLog = 0.001, pasLog = 0.0008;
    int32_t typeDetecteur = 600;
    bool lineaire = true;
    bool parPasLin = true, parPasLog = true;
    std::string nomDetecteur;
    // Energies of the source spectrum: the last one opens both upper bounds.
    std::vector<double> energiesSpectre;
    CG4Dose dose;
    CG4LETSpectrum spectreLET;
    CG4Interactions interactions;

    // Opening: the values into the edits, then into the three kinds.
    void OnInitDialog();
    void OnSelchangeType();
    void OnLineaire();
    void OnLogarithmique();
    void OnPasLin();
    void OnNombreGroupesLin();
    void OnPasLog();
    void OnNombreGroupesLog();
    // Every edit read back and in range: the current kind's scale and step mode stored, the
    // dialog ended with OK. Otherwise the message line says why and the dialog stays open.
    void OnOK();

    // The settings of the kind shown (null for another code).
    CG4SensitiveDetector* Courant(int32_t type);

private:
    void Construire();
    void AfficherEchelleLineaire();
    void AfficherEchelleLogarithmique();
    void AfficherPasLin();
    void AfficherNombreGroupesLin();
    void AfficherPasLog();
    void AfficherNombreGroupesLog();
    void CopierVersDetecteurs();
    void AfficherUnites();
    void AfficherKind();
    // The change handler of an edit: reads it, stores it, checks it.
    void OnChange(int id);
    void Message(const std::string& texte, bool valide);

    wxChoice* type_ = nullptr;
    wxRadioButton* lin_ = nullptr;
    wxRadioButton* log_ = nullptr;
    wxRadioButton* pasLinBouton_ = nullptr;
    wxRadioButton* nombreLinBouton_ = nullptr;
    wxRadioButton* pasLogBouton_ = nullptr;
    wxRadioButton* nombreLogBouton_ = nullptr;
    wxStaticText* message_ = nullptr;
    CButtonVE_Image ok_, annuler_;
};
