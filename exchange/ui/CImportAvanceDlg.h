// The advanced STEP and IGES import dialogs: the source file, the fineness of the tessellation
// (slider 1 to 100, divisor (101 - position)^2), an optional model file saved after the import,
// and the in-process import on a worker thread with its progress bar and status line.
//
// The worker builds the components apart; when it ends, the interface thread attaches them under
// the structure selected in the model tree, rebuilds the tree, fits the views on the selection,
// saves the model when asked (after a successful import only) and closes the dialog. While an
// import runs, the import button and the close box are refused; Cancel stops the run and nothing
// is attached.
#pragma once

#include <memory>
#include <string>

#include <wx/dialog.h>

#include "platform/Travail.h"

class CMainFrame;
class COrvaneDoc;
class CButtonVE_Image;
class wxCheckBox;
class wxGauge;
class wxRadioButton;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

class CStepADVImportDlg : public wxDialog {
public:
    // The control ids of one dialog.
    struct Ids {
        int source, parcourirSource, curseur, indicateur, enregistrer, destination,
            parcourirDestination;
        int nouveauModele, modeleCourant, progression, etat;
    };
    static const Ids kIdsStep, kIdsIges;
    enum { ID_IMPORTER = 1, ID_ANNULER = 2 };

    CStepADVImportDlg(CMainFrame* cadre, COrvaneDoc* document)
        : CStepADVImportDlg(233, cadre, document) {}
    ~CStepADVImportDlg() override;

    // The whole frame command (32971 or 32973): the import group under the current node, the
    // dialog, then the group named after the model file with one undo entry, or removed when it
    // stayed empty.
    static void Executer(CMainFrame& cadre, bool iges);
    // The dialog being shown (tests), null when none.
    static CStepADVImportDlg* Courant();

    COrvaneDoc* document = nullptr;
    CMainFrame* cadre = nullptr;
    std::string source;
    std::string destination;
    bool enregistrer = false;
    bool importTermine = false;
    int modeCible = 1;

    bool OnInitDialog();
    void OnParcourirSource();
    void OnParcourirDestination();
    void OnEnregistrer();
    void OnImporter();
    void OnAnnuler();
    // The divisor of the slider's position: (101 - position)^2.
    static double Diviseur(int position);
    // source without the extension of its file name, followed by ".ray"; "" when the file name
    // has no extension.
    static std::string DestinationDerivee(const std::string& source);

    bool EnCours() const { return enCours; }
    bool Iges() const { return templateId == 230; }
    wxTextCtrl* ChampSource() const { return champSource; }
    wxTextCtrl* ChampDestination() const { return champDestination; }
    wxSlider* Curseur() const { return curseur; }
    wxCheckBox* CaseEnregistrer() const { return caseEnregistrer; }
    CButtonVE_Image* BoutonImporter() const { return boutonImporter; }
    CButtonVE_Image* BoutonDestination() const { return boutonDestination; }
    wxStaticText* Indicateur() const { return indicateur; }
    wxStaticText* TexteEtat() const { return texteEtat; }
    wxGauge* Progression() const { return progression; }

protected:
    CStepADVImportDlg(int templateId, CMainFrame* cadre, COrvaneDoc* document);

private:
    struct Resultat;
    void Construire();
    void ChargerImages();
    void DesactiverControles();
    void ActiverControles();
    void MontrerIndicateur();
    void Terminer(const std::shared_ptr<Resultat>& r);
    void Fermer();
    void SurFermeture(class wxCloseEvent& e);
    void Etat(const std::string& texte);

    int templateId;
    const Ids& ids;
    std::string messages[8];
    wxTextCtrl* champSource = nullptr;
    wxTextCtrl* champDestination = nullptr;
    wxSlider* curseur = nullptr;
    wxStaticText* indicateur = nullptr;
    wxCheckBox* caseEnregistrer = nullptr;
    wxRadioButton* optionNouveau = nullptr;
    wxRadioButton* optionCourant = nullptr;
    CButtonVE_Image* boutonSource = nullptr;
    CButtonVE_Image* boutonImporter = nullptr;
    CButtonVE_Image* boutonDestination = nullptr;
    CButtonVE_Image* boutonAnnuler = nullptr;
    wxGauge* progression = nullptr;
    wxStaticText* texteEtat = nullptr;
    bool enCours = false;
    bool arretDemande = false;
    FilTravail travail;
};

class CIgesADVImportDlg : public CStepADVImportDlg {
public:
    CIgesADVImportDlg(CMainFrame* cadre, COrvaneDoc* document)
        : CStepADVImportDlg(230, cadre, document) {}
};
