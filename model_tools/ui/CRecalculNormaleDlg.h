// The modal dialog of command 33026 that repairs the meshes of CAD solids: the engineer ticks, in
// a drop-down tree of the model's groups with tri-state check boxes, the elements to repair,
// chooses the options and starts; the repair runs on a worker (CCalculNormales) while two
// progress bars and the current component's name follow it, and can be stopped between two
// faces. The window cannot be closed while it runs. At the end the repaired meshes are put in
// place, the views redrawn and a message gives the five counters.
#pragma once

#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <wx/dialog.h>
#include <wx/treebase.h>

class CCalculNormales;
class CComposant;
class CMainFrame;
class COrvaneDoc;
class ComboTree;
class CTextProgressCtrl;
class PosteDialogue;
class wxButton;
class wxCheckBox;
class wxStaticText;

class CRecalculNormaleDlg : public wxDialog {
public:
    static constexpr int IDD = 455;
    static constexpr int ID_ARBRE = 7121;
    static constexpr int ID_LANCER = 7122;
    static constexpr int ID_ORIENTATION = 7123;
    static constexpr int ID_RECALCULER = 7124;
    static constexpr int ID_ORPHELINS = 7125;
    static constexpr int ID_PAR_TRIANGLE = 7187;
    static constexpr int ID_FACES = 7170;
    static constexpr int ID_NOM = 7171;
    static constexpr int ID_COMPOSANTS = 7172;
    static constexpr int ID_ARRETER = 7188;

    // Command 33026: runs the dialog on the active document.
    static void Ouvrir(CMainFrame& cadre);
    static CRecalculNormaleDlg* Courant();

    explicit CRecalculNormaleDlg(CMainFrame* cadre);
    ~CRecalculNormaleDlg() override;
    void SetDocument(COrvaneDoc* d) { document = d; }
    void SetRacine(CComposant* r) { racine = r; }
    // Builds the controls and fills the tree (without a root or a document nothing is set up).
    bool TransferDataToWindow() override;

    void OnLancer();
    void OnArreter();
    bool EnCours() const { return moteur != nullptr; }
    ComboTree* Arbre() const { return arbre; }
    const std::vector<CComposant*>& ElementsChoisis() const { return elementsChoisis; }
    CTextProgressCtrl* BarreFaces() const { return barreFaces; }
    CTextProgressCtrl* BarreComposants() const { return barreComposants; }
    // The tree item of a group, invalid when it has none.
    wxTreeItemId ElementDe(const CComposant* c) const;
    // Notification handling of the tree (code: ComboTree's notification codes).
    void OnArbre(int code);

private:
    void Remplir(CComposant* c, const wxTreeItemId& parent);
    void ListerChoisis();
    void Activer(bool actif);
    void OnMessage(int message, int valeur, const std::string& texte);
    void OnFin();

    COrvaneDoc* document = nullptr;
    CMainFrame* cadreParent;
    CComposant* racine = nullptr;
    ComboTree* arbre = nullptr;
    std::vector<CComposant*> elementsChoisis;
    std::map<const CComposant*, wxTreeItemId> items;
    bool listeOuverte = false;
    std::unique_ptr<CCalculNormales> moteur;
    std::thread travail;
    std::shared_ptr<PosteDialogue> poste;
    wxCheckBox* orientation = nullptr;
    wxCheckBox* recalculer = nullptr;
    wxCheckBox* orphelins = nullptr;
    wxCheckBox* parTriangle = nullptr;
    wxButton* boutonLancer = nullptr;
    wxButton* boutonArreter = nullptr;
    wxButton* boutonOK = nullptr;
    CTextProgressCtrl* barreFaces = nullptr;
    CTextProgressCtrl* barreComposants = nullptr;
    wxStaticText* nom = nullptr;
    bool construit = false;
};
