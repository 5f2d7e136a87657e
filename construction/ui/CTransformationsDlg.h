#pragma once
// The modal dialog that edits a component's list of transformation records in place: the list
// (1200), the seven values of the selected record (1203-1209), add (1201, through
// CAjouterTransfoDlg) and remove (1202), and the global-frame check box (1210). Every accepted
// change is written at once into the component and the views redrawn; the caller saves the list
// before and gives it back on Cancel. Records of a kind this program does not know are listed
// read-only and never changed.

#include <array>

#include <wx/dialog.h>

#include "construction/ListeTransformations.h"
#include "controls/ui/CButtonVE.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;
class CTransformationsDlg;
CTransformationsDlg* DialogueTransformationsOuvert();

class CTransformationsDlg : public wxDialog {
public:
    explicit CTransformationsDlg(wxWindow* parent);
    ~CTransformationsDlg() override;

    int ShowModal() override;
    static CTransformationsDlg* Courant() { return DialogueTransformationsOuvert(); }

    void OnSelChangeListe();
    void OnAjouter();
    void OnSupprimer();
    void OnRepereGlobal();
    void OnChangeValeur(int i);  // edit 1203 + i
    void OnOK();

    // Loads record `index` (charger) or stores the edits into the current one; false when the
    // edits cannot be read or the record is refused (its message shown).
    bool SynchroniserValeurs(bool charger, bool valider);

    int indexCourant = 0;
    COrvaneDoc* document = nullptr;           // not owned; may stay null
    CMainFrame* fenetrePrincipale = nullptr;  // not owned
    CComposant* composant = nullptr;          // not owned
    bool repereGlobal = false;
    ValeursTransformation valeurs{};  // valeur1 .. valeur7
    bool remplissage = false;

    wxListBox* liste = nullptr;              // 1200
    std::array<wxTextCtrl*, 7> saisies{};    // 1203 .. 1209
    wxCheckBox* caseRepereGlobal = nullptr;  // 1210
    CButtonVE_Image boutonAjouter;           // 1201
    CButtonVE_Image boutonSupprimer;         // 1202
    CButtonVE_Image boutonOK;
    CButtonVE_Image boutonAnnuler;

private:
    void Initialiser();
    void AfficherValeurs();
    bool EchangerDonnees();
    void ActualiserModele();
    std::string TexteLigne(int index) const;
};

// The dialog currently run modally, null when none (tests drive it).
CTransformationsDlg* DialogueTransformationsOuvert();

// Opens the dialog on the component; true on OK (the frame's transformation-list command).
bool OuvrirTransformations(wxWindow& parent, COrvaneDoc& document, CComposant& composant);
