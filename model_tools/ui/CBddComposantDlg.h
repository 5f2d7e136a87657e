#pragma once
// The modeless component-database dialog: the database's folders and entries as a tree (2907)
// whose label editing renames; save the selected structure or region (2903), open an entry in a
// new instance of the program or rename a folder (2904), delete an entry (2905), insert an
// entry into the model (2906), find an entry by a part of its name (2908, 2909).

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/treectrl.h>

class CMainFrame;
class COrvaneDoc;
class CButtonVE_Image;
class CToolTipButton;
class wxButton;
class wxTextCtrl;

class CBddComposantDlg : public wxDialog {
public:
    CBddComposantDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CBddComposantDlg() override;

    void OnEnregistrer();
    void OnOuvrir();
    void OnSupprimer();
    void OnInserer();
    void OnRechercher();
    // The label editing ended with this text (empty: cancelled); false when refused.
    bool Renommer(const wxTreeItemId& item, const std::string& texte);
    void OnFermer();

    wxTreeCtrl* Arbre() const { return arbre_; }
    wxTextCtrl* ChampRecherche() const { return recherche_; }
    CButtonVE_Image* BoutonRecherche() const { return boutonRecherche_; }
    const std::string& Racine() const { return racine_; }
    bool EstEntree(const wxTreeItemId& item) const;
    // The full path of an item ("" when it would leave the root).
    std::string Chemin(const wxTreeItemId& item) const;
    wxTreeItemId Trouver(const std::string& libelle, wxTreeItemId depuis = wxTreeItemId()) const;
    // The first item (depth first, below depuis) the criterion accepts.
    wxTreeItemId Chercher(const std::function<bool(const wxTreeItemId&)>& critere,
                          wxTreeItemId depuis = wxTreeItemId()) const;

    // Starts a program; tests replace it to see the argument vector.
    static std::function<int(const std::vector<std::string>&)>& LancerProcessus();
    // The folder chooser offered when the database is missing ("" cancelled); tests replace it.
    static std::function<std::string(wxWindow* parent, const std::string& depart)>& ChoixDossier();
    // A missing root: asks to create it where it was looked for or to choose another folder (kept
    // in the settings), then fills the tree; false when there is still no root.
    bool AssurerRacine();
    bool RacineAbsente() const { return racineAbsente_; }

private:
    void Remplir();
    std::vector<std::string> Dossiers(const wxTreeItemId& item) const;
    std::string CheminDossier(const wxTreeItemId& dossier) const;
    CMainFrame* cadre_;
    COrvaneDoc* document_;
    std::string racine_;
    bool racineAbsente_ = false;  // the tree shows the placeholder, which is no folder
    wxTreeCtrl* arbre_ = nullptr;
    wxTextCtrl* recherche_ = nullptr;
    CButtonVE_Image* boutonRecherche_ = nullptr;  // picture 111
};

CBddComposantDlg* DialogueBddOuvert();
void OuvrirBddComposant(CMainFrame& cadre);
