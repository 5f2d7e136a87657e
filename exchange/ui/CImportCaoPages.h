// The two property pages shown before the standard STEP or IGES import through the converter:
// the files, the colour of the imported solids and the fineness of the tessellation, then
// whether isolated shells and faces are taken. The pages collect values only; the frame's import
// command reads them once the sheet is confirmed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/panel.h>

class CBoutonCouleur;
class CButtonVE_Image;
class CMainFrame;
class wxCheckBox;
class wxSlider;
class wxStaticText;
class wxTextCtrl;
struct OptionsImportConvertisseur;

class CImportStepOptionDlg : public wxPanel {
public:
    enum { ID_COQUES = 2852, ID_FACES = 2850 };
    explicit CImportStepOptionDlg(wxWindow* parent);
    int coquesIsolees = 0;
    int facesIsolees = 0;
    // The check boxes into the fields.
    void Lire();
    wxCheckBox* CaseCoques() const { return caseCoques; }
    wxCheckBox* CaseFaces() const { return caseFaces; }

private:
    wxCheckBox* caseCoques = nullptr;
    wxCheckBox* caseFaces = nullptr;
};

class CImportStepProprieteDlg : public wxPanel {
public:
    enum {
        ID_CHEMIN = 2851,
        ID_PARCOURIR = 2853,
        ID_COULEUR = 2855,
        ID_INDICATEUR = 2860,
        ID_CURSEUR = 2861
    };
    static constexpr size_t kCheminsMax = 100;

    CImportStepProprieteDlg(wxWindow* parent, int estIges);

    std::vector<std::string> chemins;  // at most kCheminsMax, in the file dialog's order
    bool cheminsTronques = false;      // the user chose more: the first 100 are kept
    double facteurDeflexion = 1.0;
    int estIges = 0;
    // The colour dialog (tests answer it); unset, the system's.
    std::function<bool(std::uint32_t& couleur)> choixCouleur;

    void OnInitDialog();
    void OnParcourir();
    void OnCouleur();
    void SurCurseur();
    void ViderChemins() { chemins.clear(); }
    std::uint32_t Couleur() const;
    // 90^(p/90) / 100.
    static double Facteur(int position);

    wxSlider* Curseur() const { return curseur; }
    wxStaticText* Indicateur() const { return indicateur; }
    wxTextCtrl* Champ() const { return champ; }
    CBoutonCouleur* BoutonCouleur() const { return boutonCouleur; }
    CButtonVE_Image* BoutonParcourir() const { return boutonParcourir; }

private:
    CBoutonCouleur* boutonCouleur = nullptr;
    CButtonVE_Image* boutonParcourir = nullptr;
    wxSlider* curseur = nullptr;
    wxTextCtrl* champ = nullptr;
    wxStaticText* indicateur = nullptr;
};

// The sheet of the standard import of type 0 (STEP) or 1 (IGES): false when cancelled; on OK the
// options hold the files, the colour, the deflection factor and the two flags. When more than
// 100 files were chosen the user is told that the first 100 are imported.
bool ChoisirOptionsImportCao(CMainFrame& cadre, int type, OptionsImportConvertisseur& options);
// Called with each sheet once its pages are built (tests drive it), before it is shown.
std::function<void(class wxPropertySheetDialog& feuille)>& CrochetFeuilleImportCao();
