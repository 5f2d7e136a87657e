#pragma once
// The modeless displacement-damage dialog (template 176): the sector analysis of the chosen
// detectors with a displacement curve in place of the dose-depth curve. The curve file, its
// thickness unit, the particle and its energy are the document's displacement settings; a run
// writes <model>_displacement.dat and its own two sector files in the model's "ray" folder.

#include <memory>
#include <string>

#include "sector_analysis/ui/CRayTracingDlg.h"

class CCourbeDose;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class CAtomicDisplacementDlg : public CRayTracingDlg {
public:
    static constexpr int IDD = 176;

    explicit CAtomicDisplacementDlg(CMainFrame* cadre);
    ~CAtomicDisplacementDlg() override;

    // Command 32970: the open dialog brought back, else a new one on the frame's document.
    static void Ouvrir(CMainFrame& cadre);
    static CAtomicDisplacementDlg* Courant();

    bool Create() override;
    // The run (2012).
    void OnLancer() override;
    void OnParcourir();
    void OnOptionsDeplacement();
    // Reads the curve file (two columns) in the chosen thickness unit; false after message 34249.
    // Reads the curve file; a file that is not there is named to the user only when signaler.
    bool ChargerCourbeDeplacement(bool signaler);

    const std::string& CheminResultat() const { return resultat_; }
    const std::string& DernierTexte() const { return texte_; }
    const CCourbeDose* Courbe() const { return courbe_.get(); }

protected:
    void ActiverBoutons(bool actifs) override;

private:
    void CreerControles();
    void InitialiserParametres();
    void EnregistrerParametres();
    void AfficherUnite();

    CButtonVE_Image parcourir_;
    wxTextCtrl* fichier_ = nullptr;
    wxTextCtrl* energie_ = nullptr;
    wxChoice* particules_ = nullptr;
    wxChoice* unitesEpaisseur_ = nullptr;
    wxChoice* unitesEnergie_ = nullptr;
    wxStaticText* unite_ = nullptr;
    std::unique_ptr<CCourbeDose> courbe_;
    std::string cheminCourbe_;
    int particule_ = 110, uniteEnergie_ = 106, uniteEpaisseur_ = 102;
    double valeurEnergie_ = 0;
    std::string resultat_, texte_;
};
