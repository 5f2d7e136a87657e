// The adjoint source step of the GRAS wizard (226): the adjoint and the external sources (a
// sphere, a sphere centred on a model volume, or a volume's outer surface), the adjoint source's
// energy range and the external source's upper energy. Next ends with 1, back with 0, cancel
// with 2, once the numbers read, Emin is below Emax and the volumes are valid. Its normalisation
// dialog (228) edits the primary spectra of the run on a copy.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "gras_gmsh/gras/CProjetGRAS.h"

class COrvaneDoc;
class wxChoice;
class wxListCtrl;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CGRASSourceAdjointDlg : public wxDialog {
public:
    enum { IDD = 226 };
    CGRASSourceAdjointDlg(CProjetGRAS* projet, wxWindow* parent = nullptr);
    ~CGRASSourceAdjointDlg() override;
    int ShowModal() override;
    static CGRASSourceAdjointDlg* Courant();

    CProjetGRAS* m_pProjet;
    COrvaneDoc* m_pDoc = nullptr;

    // One source's controls and fields: 0 the adjoint source, 1 the external one.
    struct Source {
        std::array<int, 3> radios, centres;
        int rayon, uniteRayon, volume, nom;
        int* type;
        std::string *centreX, *centreY, *centreZ, *valeurRayon;
        int* unite;
        int* index;
        std::string* nomVolume;
    };
    void OnType(int source, int type);
    void OnVolume(int source);
    void OnNormalisation();
    // Stores the edits; false (message, the step stays) when a number does not read, Emin is
    // not below Emax, or a source on a volume has no valid volume.
    bool EnregistrerSource();

    wxTextCtrl* Champ(int id) const;
    wxChoice* Liste(int id) const;
    wxRadioButton* Radio(int id) const;

private:
    bool ListeDeVolumes() const;
    void MontrerVolume(int source);

    std::array<Source, 2> sources_;
    CButtonVE_Image normalisation_, suivant_, precedent_, annuler_;
};

class CGRASSourceAdjointNormalisationDlg : public wxDialog {
public:
    enum { IDD = 228 };
    CGRASSourceAdjointNormalisationDlg(CProjetGRAS* projet, wxWindow* parent = nullptr);
    ~CGRASSourceAdjointNormalisationDlg() override;
    int ShowModal() override;
    static CGRASSourceAdjointNormalisationDlg* Courant();

    CProjetGRAS* m_pProjet;
    CSpectrePrimaireGRAS m_SpectreCourant;
    std::vector<CSpectrePrimaireGRAS> m_Spectres;
    bool m_Modification = false;
    bool m_LigneChoisie = false;
    int m_IndexChoisi = -1;

    static CSpectrePrimaireGRAS SpectreInitial();
    // The five texts of a row.
    static std::array<std::string, 5> TextesLigne(const CSpectrePrimaireGRAS& s);

    void RemplirListe();
    void ActualiserChamps();
    void OnSelection(int ligne, bool choisie);
    void OnForme(int forme);
    void OnEditer();
    void OnSupprimer();
    // Adds, inserts or modifies; false (message, nothing changes) when a number does not read.
    bool OnAjouter();

    wxListCtrl* ListeSpectres() const { return liste_; }
    wxTextCtrl* Champ(int id) const;
    wxChoice* Liste(int id) const;
    CButtonVE_Image& BoutonAjouter() { return ajouter_; }
    CButtonVE_Image& BoutonEditer() { return editer_; }
    CButtonVE_Image& BoutonSupprimer() { return supprimer_; }

private:
    bool occupe_ = false;
    wxListCtrl* liste_ = nullptr;
    CButtonVE_Image ajouter_, editer_, supprimer_, ok_, annuler_;
};
