// The modeless detector list (template 238): every detector of the model in list box 1162,
// their count in 1163, and five commands on the selected lines: show them in the model tree
// (1180), delete them (1181), delete all (1182), select the component nearest to one (1183) and
// rename them after their surroundings (1184, not offered in French). The list follows the
// model: it is rebuilt whenever the model's detectors change, and a detector is looked for in
// the current model before a command uses it.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "sector_analysis/CDetecteurs.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class wxButton;
class wxListBox;
class wxStaticText;

class CListeDetecteurDlg : public wxDialog {
public:
    static constexpr int IDD = 238;
    enum {
        ID_LISTE = 1162,
        ID_NOMBRE = 1163,
        ID_MONTRER = 1180,
        ID_SUPPRIMER = 1181,
        ID_SUPPRIMER_TOUT = 1182,
        ID_PROCHE = 1183,
        ID_RENOMMER = 1184
    };

    CListeDetecteurDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CListeDetecteurDlg() override;

    // Command 32823: the open list brought back, or a new one shown.
    static void Ouvrir(CMainFrame& cadre);
    static CListeDetecteurDlg* Courant();

    // Rebuilds the detectors from the model and the lines; the line, when inside, is selected.
    void RemplirListe(int ligne);
    // The last selected line, -1 when none.
    int GetSelection() const;
    // Rebuilds the list when the model's detectors differ from the ones shown (kept selection).
    bool Actualiser();

    void OnMontrerDansArbre();
    void OnSupprimerSelection();
    void OnSupprimerTout();
    void OnComposantProche();
    void OnRenommerDetecteurs();

    wxListBox* Liste() const { return liste_; }
    const CDetecteurs& Detecteurs() const { return detecteurs_; }
    std::string TexteNombre() const;
    bool RenommageOffert() const;

private:
    // The node of line i when it is still a detector of the current model; null otherwise.
    CComposant* Noeud(int i) const;
    std::vector<int> LignesChoisies() const;
    bool SelectionnerDansArbre(CComposant* c);
    // The detectors (node and name) of the model now.
    std::vector<std::pair<CComposant*, std::string>> Etat() const;

    CMainFrame* cadre_;
    COrvaneDoc* document_;
    CDetecteurs detecteurs_;
    std::vector<std::pair<CComposant*, std::string>> montres_;
    wxListBox* liste_ = nullptr;
    wxStaticText* nombre_ = nullptr;
    wxButton* renommer_ = nullptr;
    wxTimer suivi_;
};
