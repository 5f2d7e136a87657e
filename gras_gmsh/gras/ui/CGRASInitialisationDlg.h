// The first step of the GRAS wizard (221): the project's folder and name, a forward or adjoint
// run, the geometry type and file (or the model exported as GDML) and the free lines of the
// geometry section. Next ends with 1, back with 0, cancel with 2. Its options dialog (222)
// holds the GDML setup name, version and schema location.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class CProjetGRAS;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CGRASInitialisationDlg : public wxDialog {
public:
    enum { IDD = 221 };
    CGRASInitialisationDlg(CProjetGRAS* projet, wxWindow* parent = nullptr);
    ~CGRASInitialisationDlg() override;
    int ShowModal() override;
    static CGRASInitialisationDlg* Courant();

    CProjetGRAS* m_pProjet;
    bool m_Reentree = false;        // shown again after back from the physics
    bool m_Initialisation = false;  // the name box is being filled

    void OnChoisirDossier();
    // A folder chosen: the project's folder and its box (the GDML path is kept).
    void DossierChoisi(const std::string& dossier);
    void OnNomChange();
    void OnDirect();
    void OnAdjoint();
    void OnExporter();
    void OnTypeGeometrie();
    void OnChoisirFichier();
    void OnOptions();
    void OnSuivant();

    wxTextCtrl* ChampDossier() const { return dossier_; }
    wxTextCtrl* ChampNom() const { return nom_; }
    wxTextCtrl* ChampFichier() const { return fichier_; }
    wxTextCtrl* ChampTexte() const { return texte_; }
    wxChoice* ListeGeometrie() const { return geometrie_; }
    wxRadioButton* RadioDirect() const { return direct_; }
    wxRadioButton* RadioAdjoint() const { return adjoint_; }
    wxCheckBox* CaseExporter() const { return exporter_; }
    CButtonVE_Image& BoutonFichier() { return choisirFichier_; }
    CButtonVE_Image& BoutonOptions() { return options_; }
    CButtonVE_Image& BoutonPrecedent() { return precedent_; }

private:
    void MontrerNom();
    void CheminExporte();

    wxTextCtrl *dossier_ = nullptr, *nom_ = nullptr, *fichier_ = nullptr, *texte_ = nullptr;
    wxChoice* geometrie_ = nullptr;
    wxRadioButton *direct_ = nullptr, *adjoint_ = nullptr;
    wxCheckBox* exporter_ = nullptr;
    CButtonVE_Image choisirDossier_, choisirFichier_, options_, suivant_, precedent_, annuler_;
};

class CGRASInitialisationOptDlg : public wxDialog {
public:
    enum { IDD = 222 };
    explicit CGRASInitialisationOptDlg(wxWindow* parent = nullptr);
    ~CGRASInitialisationOptDlg() override;
    int ShowModal() override;
    static CGRASInitialisationOptDlg* Courant();

    std::string m_Setup, m_Version, m_Schema;

    void OnChoisirSchema();
    // Reads the boxes; a schema path that names no file is refused (the dialog stays).
    void OnOK();

    wxTextCtrl* ChampSetup() const { return setup_; }
    wxTextCtrl* ChampVersion() const { return version_; }
    wxTextCtrl* ChampSchema() const { return schema_; }

private:
    wxTextCtrl *setup_ = nullptr, *version_ = nullptr, *schema_ = nullptr;
    CButtonVE_Image choisir_, ok_, annuler_;
};
