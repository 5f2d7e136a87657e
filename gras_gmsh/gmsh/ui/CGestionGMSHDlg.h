// The mesh and charging-materials dialog (411): volumes picked one row at a time, each with its
// charging material and value, the materials and values of the selected volume's surfaces (the
// selected surface drawn over the view), the output folder, the run parameters and the time
// scheme. OK writes the charging meshes. Modeless from the frame's command 33020 (one window,
// brought back when the command is given again); modal from the GRAS analysis list for a mesh
// module, whose interfaces OK then replaces by the pairs of chosen volumes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "controls/ui/DialogueNonModal.h"
#include "gras_gmsh/gmsh/CGestionGMSH.h"
#include "gras_gmsh/gmsh/MateriauxCharge.h"

class CComposant;
class CEditList;
class CEvenementEdition;
class CMainFrame;
class COrvaneDoc;
class wxChoice;
class wxTextCtrl;
struct CAnalyseGRAS;

class CGestionGMSHDlg : public wxDialog, public VDialogueNonModal {
public:
    enum {
        IDD = 411,
        ID_VOLUMES = 6676,
        ID_SURFACES = 4100,
        ID_PARCOURIR = 6677,
        ID_DOSSIER = 6678,
        ID_PARAMETRE1 = 6679,
        ID_PARAMETRE2 = 6680,
        ID_PARAMETRE3 = 6681,
        ID_PARAMETRE4 = 6682,
        ID_PARAMETRE5 = 6683,
        ID_SCHEMA = 6684,
        ID_PARAMETRE7 = 6686,
    };

    explicit CGestionGMSHDlg(wxWindow* proprietaire);
    ~CGestionGMSHDlg() override;

    // Command 33020: journal, the model's check (message 34798), then the one modeless window.
    static void Ouvrir(CMainFrame& cadre);
    static CGestionGMSHDlg* Courant();
    // The modeless window.
    bool Create();
    bool CreerFenetre(wxWindow* parent, int modele) override;
    int ShowModal() override;

    COrvaneDoc* document = nullptr;
    // Modal use from the analysis list: the module being edited and the project's components.
    CAnalyseGRAS* moduleCible = nullptr;
    const std::vector<CComposant*>* composantsProjet = nullptr;

    std::vector<CComposant*> elements;
    std::vector<CMateriauCharge> materiaux;
    // The output folder, then the texts of 6679, 6680, 6681, 6682, 6683 and 6686.
    std::string textes[7] = {"", "0.000", "0.000", "0", "0", "0", "0"};
    bool nonModal = false;
    int ligneSurface = -1;
    int ligneVolume = -1;

    CEditList* ListeVolumes() const { return listeVolumes_; }
    CEditList* ListeSurfaces() const { return listeSurfaces_; }
    wxTextCtrl* Champ(int id) const;
    wxChoice* SchemaTemps() const { return schema_; }
    // The record of a volume row (null when none).
    CVolumeGMSH* Volume(long ligne) const;
    // The path the materials were read from.
    const std::string& CheminMateriaux() const { return cheminMateriaux_; }

    // Clicks as the lists get them (the row, the column): what the rules say, then the edit.
    void OnClicVolume(long ligne, int colonne);
    void OnClicSurface(long ligne, int colonne);
    void OnMenuVolume(long ligne, int commande);
    void MontrerPartie();
    void CacherApercu(bool afficherParties = true);
    void AfficherParties();
    void OnParcourir();
    void OnOK();
    void OnCancel();

private:
    void Construire();
    void InitialiserChamps();
    void ChargerMateriaux();
    void CollecterElements(CComposant* c);
    void InitialiserListes();
    void AjouterLigneVide();
    void Renumeroter();
    void OnFinVolume(CEvenementEdition& e);
    void OnFinSurface(CEvenementEdition& e);
    void OnTexte(int indice, int id, const char* acceptes);
    void OnToucheSurface(int touche);
    void OnToucheVolume(int touche);
    bool LireParametres(CGestionGMSH& g);
    void LibererVolumes();
    CVolumeGMSH* VolumeCourant() const;

    CEditList* listeVolumes_ = nullptr;
    CEditList* listeSurfaces_ = nullptr;
    wxChoice* schema_ = nullptr;
    CButtonVE_Image parcourir_, ok_, annuler_;
    wxWindow* proprietaire_;
    std::vector<std::unique_ptr<CVolumeGMSH>> records_;  // attached to rows, kept to the end
    std::string cheminMateriaux_;
    bool construit_ = false;
    bool apercuMontre_ = false;
};
