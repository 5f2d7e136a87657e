// The composition editor of one material: name, density, chemical formula (kept in the
// material's comment) and composition by element and mass fraction in an editing list whose
// last row "..." takes a new element. A reference material can be loaded, the periodic table
// builds the formula by clicks, and OK offers to append a material the reference file lacks.
//
// The editor's own writes into its fields (opening, reloading, a shortened formula) run no
// change handler, and the formula replaces the composition only when it reads as a formula.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "model/CMateriau.h"
#include "model_tools/CEditionMateriau.h"

class COrvaneDoc;
class CEditList;
class CEvenementEdition;
class CTableauPeriodiqueDlg;
class CTableElements;
class wxButton;
class wxMenu;
class wxTextCtrl;

class CChangeMatDlg : public wxDialog {
public:
    static constexpr int ID_MODELE = 199, ID_NOM = 2306, ID_DENSITE = 2307, ID_FORMULE = 2313,
                         ID_COMPOSITION = 2309, ID_REFERENCE = 2308, ID_TABLEAU = 2316;
    static constexpr int MENU_SUPPRIMER_LIGNE = 1, MENU_TOUT_SUPPRIMER = 2;

    CChangeMatDlg(wxWindow* parent, COrvaneDoc* document);
    ~CChangeMatDlg() override;
    static CChangeMatDlg* Courant();
    // Runs the editor modally (IDOK or IDCANCEL).
    static int Executer(CChangeMatDlg& d);

    // Fields and list from the material (no change handler runs).
    void InitialiserChamps();
    // In modify mode a material without composition is looked up in the reference table; then
    // the list is refilled.
    void CompleterComposition();
    void RemplirComposition();
    // The rows of the list as they stand.
    std::vector<LigneComposition> Lignes() const;
    void LireComposition();

    // The formula text given (typed or built by the periodic table): the comment, and the
    // composition when it reads as a formula.
    void AppliquerFormule(const std::string& texte);
    void OnReference();
    void OnTableauPeriodique();
    void OnFinEditionComposition(CEvenementEdition& e);
    // The context menu's choice on a row (MENU_SUPPRIMER_LIGNE, MENU_TOUT_SUPPRIMER).
    void AppliquerMenu(long ligne, int choix);
    void OnOK();
    void OnAnnuler();
    // The periodic table went (its close).
    void OublierTableau() { tableau_ = nullptr; }

    wxTextCtrl* ChampNom() const { return nom_; }
    wxTextCtrl* ChampDensite() const { return densite_; }
    wxTextCtrl* ChampFormule() const { return formule_; }
    CEditList* Composition() const { return composition_; }
    wxButton* BoutonTableau() const { return boutonTableau_; }
    wxButton* BoutonReference() const { return boutonReference_; }
    CButtonVE_Image& BoutonOK() { return ok_; }
    CButtonVE_Image& BoutonAnnuler() { return annuler_; }
    CTableauPeriodiqueDlg* Tableau() const;

    COrvaneDoc* document;
    CTableElements* tableElements = nullptr;
    CMateriau materiau;
    bool nouveau = false;

private:
    void SurToucheComposition(int touche);
    void MenuContextuel(long ligne);
    void AjouterReserve();
    void EcrireLigne(long ligne, const LigneComposition& l);

    wxTextCtrl* nom_ = nullptr;
    wxTextCtrl* densite_ = nullptr;
    wxTextCtrl* formule_ = nullptr;
    CEditList* composition_ = nullptr;
    wxButton* boutonReference_ = nullptr;
    wxButton* boutonTableau_ = nullptr;
    CTableauPeriodiqueDlg* tableau_ = nullptr;  // not owned: it deletes itself
    CButtonVE_Image ok_, annuler_;
};
