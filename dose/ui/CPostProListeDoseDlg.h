// The modeless detector dose list (template 237): the result file (edit 3376, browse 3377), its
// rows in the report list 3378, Read again (1) and Close (2). Selecting a ray-tracing or GRAS
// row highlights its detector or volume with a label giving its dose, for the 3D view to draw.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "dose/ListeDoses.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxTextCtrl;

class CPostProListeDoseDlg : public wxDialog {
public:
    static constexpr int IDD = 237;

    CPostProListeDoseDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CPostProListeDoseDlg() override;

    // Command 32936: message 34789 without a current component; the open dialog brought back;
    // otherwise a new one, closed at once when the model holds no detector.
    static void Ouvrir(CMainFrame& cadre);
    static CPostProListeDoseDlg* Courant();

    // Reads the file named in the edit; on failure the default columns (after message 34204).
    bool LireFichier();
    void OnParcourir();
    void SelectionnerLigne(int ligne, bool selectionnee);
    // Makes the highlighted component current, then shows the model tree's menu (without its
    // fourth item and the name clean-up) and passes the chosen command to the frame.
    void OnClicDroit();
    // That menu, for the caller to own.
    wxMenu* MenuContextuel();

    const std::string& Fichier() const { return fichier_; }
    const ListeDoses& Liste() const { return liste_; }
    bool SurbrillanceActive() const { return surbrillance_; }
    CComposant* ComposantSurbrillance() const { return composant_; }
    const std::string& Libelle() const { return libelle_; }
    int NbDetecteurs() const { return static_cast<int>(noeuds_.size()); }

private:
    // The file's path in its field, which widens to show it whole as far as the screen allows
    // (its end in view when it cannot), the whole path in the field's tooltip.
    void MontrerFichier();

    void MontrerListe();
    void SurSelection(wxListEvent& e, bool selectionnee);
    void SurFermeture(wxCloseEvent& e);
    // The highlight into the view state that the panes draw.
    void Publier();

    CMainFrame* cadre_;
    COrvaneDoc* document_;
    std::string fichier_;
    ListeDoses liste_;
    std::vector<CComposant*> noeuds_;
    std::vector<std::string> noms_;
    int ligne_ = -1;
    bool surbrillance_ = false;
    CComposant* composant_ = nullptr;
    std::string libelle_;
    wxTextCtrl* edit_ = nullptr;
    wxListCtrl* listeCtrl_ = nullptr;
    CButtonVE_Image parcourir_, relire_, fermer_;
};
