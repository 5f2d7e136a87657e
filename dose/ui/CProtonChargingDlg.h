#pragma once
// The modeless proton-charging dialog (template 177): for every element below the checked
// components, the current of the low-energy protons that stop in it (dose/ChargeProtons.h),
// from the sector thicknesses seen at each triangle of its surface, into <model>_charging.dat in
// the model's "ray" folder. The model and the document's detector list are never changed.

#include <memory>
#include <string>
#include <vector>

#include "dose/ChargeProtons.h"
#include "sector_analysis/ui/CRayTracingDlg.h"

class ComboTree;
class wxTextCtrl;

class CProtonChargingDlg : public CRayTracingDlg {
public:
    static constexpr int IDD = 177;

    explicit CProtonChargingDlg(CMainFrame* cadre);
    ~CProtonChargingDlg() override;

    // Command 32978: the open dialog brought back, else a new one on the frame's document.
    static void Ouvrir(CMainFrame& cadre);
    static CProtonChargingDlg* Courant();

    bool Create() override;
    void OnLancer() override;
    void OnParcourirFluence();
    void OnCocheComposants();

    ComboTree* Arbre() const { return arbre_; }
    const std::vector<CComposant*>& Composants() const { return composants_; }
    const std::vector<ResultatCharge>& Resultats() const { return resultats_; }
    const std::vector<std::string>& Ignores() const { return ignores_; }
    const std::string& CheminResultat() const { return resultat_; }

protected:
    void ActiverBoutons(bool actifs) override;

private:
    void CreerControles();
    bool Calculer();

    CButtonVE_Image parcourir_;
    wxTextCtrl* fichier_ = nullptr;
    ComboTree* arbre_ = nullptr;
    std::string cheminFluence_, resultat_;
    std::unique_ptr<TablesProtons> tables_;
    std::unique_ptr<CSpectreEnergie> incident_;
    std::vector<CComposant*> composants_;
    std::vector<ResultatCharge> resultats_;
    std::vector<std::string> ignores_;
};
