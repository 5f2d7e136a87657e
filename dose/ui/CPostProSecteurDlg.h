// The modeless sector post-processing dialog (template 372): for the chosen detector of a sector
// file, the sectors whose thickness lies between two bounds are shown as rays from the detector
// or as facets of a sphere around it, coloured from red (thin) to blue (thick) with the colour
// scale and the bounds in the status bar. Its thickness page (375) shows the block's extremes and
// holds the bounds; its dose page (374) loads the curve set, shows the detector's dose and the
// share of the selected sectors, and takes a percentage of the dose from which the upper bound
// is found.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"
#include "controls/ui/CTabCtrlSSL.h"
#include "dose/CSecteurData.h"
#include "dose/CSecteurMappingBox.h"
#include "dose/PostTraitementSecteurs.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class CPostProSecteurDlg;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class CPostProEpaisseurDlg : public CTabPageSSL {
public:
    static constexpr int IDD = 375;
    CPostProEpaisseurDlg(wxWindow* parent, CPostProSecteurDlg* dialogue);

    // The extremes of a new block; with reset, the bounds [floored min, ceil(min) + 1].
    void CalculerExtremes(const CSecteurData& data, bool reinitialiser);
    void AfficherBornes();
    void AfficherPourcentageSecteurs();
    void OnChangeBorneMin();
    void OnChangeBorneMax();

    double borneSup = 1.0, borneInf = 0;
    ExtremesSecteurs extremes;
    double pourcentageDansBornes = 0;

private:
    CPostProSecteurDlg* dialogue_;
    wxTextCtrl* min_ = nullptr;
    wxTextCtrl* max_ = nullptr;
    std::string texteMin_, texteMax_;
};

class CPostProDoseDlg : public CTabPageSSL {
public:
    static constexpr int IDD = 374;
    // The curve dialog on the document: its answer (1 OK) and whether the curves loaded.
    using DialogueCourbes = std::function<int(wxWindow* parent, COrvaneDoc& doc, bool& chargees)>;
    static DialogueCourbes& CrochetCourbes();

    CPostProDoseDlg(wxWindow* parent, CPostProSecteurDlg* dialogue, COrvaneDoc* document);

    // The document's curve set loaded without a window when its settings name files.
    void InitialiserCourbes();
    void OnCourbesDose();
    // Button 3332 (hidden when the page is built): the one-detector shielding dialog.
    void OnBlindage();
    void AfficherDose();
    void EffacerCourbes();
    void AfficherCourbes();

    bool charge = false;
    double pourcentageDose = -1;
    double pourcentageDansBornes = 0;

private:
    CPostProSecteurDlg* dialogue_;
    COrvaneDoc* document_;
    wxTextCtrl* pourcentage_ = nullptr;
    CButtonVE_Image courbes_;
};

class CPostProSecteurDlg : public wxDialog {
public:
    static constexpr int IDD = 372;

    CPostProSecteurDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CPostProSecteurDlg() override;

    // Command 32833: message 34789 without a current component; the open dialog brought back;
    // otherwise a new one, destroyed at once when the model holds no detector (message 34173).
    static void Ouvrir(CMainFrame& cadre);
    static CPostProSecteurDlg* Courant();
    // The display of the last apply, for the 3D view (empty when no dialog applied).
    static const SelectionSecteurs& Affichage();

    bool Initialise() const { return initialise_; }
    // Apply: reads the block when needed, takes the bounds, fills the display and the pages;
    // false when nothing was applied (no detector chosen, unreadable block, flat box).
    bool OnOK();
    void OnParcourir();
    void OnAfficherLignes();
    void OnAfficherSphere();
    void OnBoiteVirtuelle();
    void OnParametresProjection();
    // The settings dialog shown modally (tests answer it): its answer, 1 for OK.
    using DialogueProjection = std::function<int(wxDialog& d)>;
    static DialogueProjection& CrochetProjection();
    static const CSecteurMappingBox& Carte();
    void OnSelchangeDetecteur(int numero);
    void OnChangeFichier(const std::string& chemin);

    // The chosen detector's node and world position (null and the origin when none).
    CComposant* DetecteurCourant() const;
    CDPoint PositionDetecteurCourant() const;
    const std::vector<CComposant*>& Detecteurs() const { return noeuds_; }
    // Button 3347 (hidden, as the dose page's 3332): shielding of every checked detector.
    void OnBlindageTousDetecteurs();

    CourbesSecteurs Courbes() const;
    bool DoseCalculable() const;
    void CalculerDoseTotale();

    double doseTotale = -1;
    double pourcentageDose = -1;
    double pourcentageDansBornes = 0;
    bool depuisPage = false;
    double borneInf = 1e30, borneSup = 0;
    int numeroDetecteur = -1;
    double rayonSphere = -1;
    bool afficherRayons = true, afficherSphere = false, afficherBoite = false;
    double tailleBoite[3] = {-1, -1, -1};
    CDPoint centreBoite;
    int resolution = 128;
    SeuilPourcentage seuil;
    CSecteurData data;
    CPostProEpaisseurDlg* pageEpaisseur = nullptr;
    CPostProDoseDlg* pageDose = nullptr;
    CTabCtrlSSL* onglets = nullptr;

private:
    bool RemplirListeDetecteurs();
    void InitialiserSphere();
    void SurFermeture(wxCloseEvent& e);
    void StatutBornes();
    // The selection into the view state that the panes draw.
    void Publier();

    CMainFrame* cadre_;
    COrvaneDoc* document_;
    bool initialise_ = false;
    bool relire_ = true;
    std::string chemin_;
    std::vector<CComposant*> noeuds_;
    std::vector<CDPoint> positions_;
    wxChoice* detecteurs_ = nullptr;
    wxTextCtrl* fichier_ = nullptr;
    wxCheckBox* rayons_ = nullptr;
    wxCheckBox* sphere_ = nullptr;
    wxCheckBox* boite_ = nullptr;
    CButtonVE_Image parcourir_, ok_, projection_;
};
