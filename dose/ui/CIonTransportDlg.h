#pragma once
// The modeless ion-transport dialog (template 179): around the chosen volume, the flux of the
// ions from hydrogen to uranium behind the shielding for every triangle of the volume's box and
// every direction of the grid entering it (dose/FluxFaces.h), in the model's "SEE_MC" folder,
// then the Geant4 single-event project of the checked components reading those files. The model
// and the document's detector list are never changed by a run.

#include <memory>
#include <string>
#include <vector>

#include "dose/TransportIons.h"
#include "foundation/CMatrice.h"
#include "sector_analysis/ui/CRayTracingDlg.h"

class ComboTree;
class wxCommandEvent;
class wxTextCtrl;

class CIonTransportDlg : public CRayTracingDlg {
public:
    static constexpr int IDD = 179;

    explicit CIonTransportDlg(CMainFrame* cadre);
    ~CIonTransportDlg() override;

    // Command 32979: the open dialog brought back, else a new one on the frame's document.
    static void Ouvrir(CMainFrame& cadre);
    static CIonTransportDlg* Courant();

    bool Create() override;
    void OnLancer() override;
    void OnParcourirFlux();
    // The volume and component choices re-read from the check boxes of the two drop trees.
    void OnCocheVolume();
    void OnCocheComposants();
    void OnChangeChargeCritique();

    ComboTree* ArbreVolume() const { return arbreVolume_; }
    ComboTree* ArbreComposants() const { return arbreComposants_; }
    const std::vector<CComposant*>& Volumes() const { return volumes_; }
    const std::vector<CComposant*>& Composants() const { return composants_; }
    double ChargeCritique() const { return chargeCritique_; }  // coulombs
    const std::string& CheminListe() const { return cheminListe_; }
    const std::vector<std::string>& FichiersEcrits() const { return fichiers_; }
    const std::string& DossierProjet() const { return dossierProjet_; }
    int CompteurDirections() const { return compteurDirections_; }

protected:
    void ActiverBoutons(bool actifs) override;

private:
    void CreerControles();
    void RemplirComposants();
    // The face-flux run; false after its message.
    bool CalculerFluxFaces();
    // The Geant4 project of the run just finished; false after its message.
    bool GenererProjetGeant4();

    CButtonVE_Image parcourir_;
    wxTextCtrl* fichier_ = nullptr;
    wxTextCtrl* charge_ = nullptr;
    ComboTree* arbreVolume_ = nullptr;
    ComboTree* arbreComposants_ = nullptr;
    std::string cheminFlux_;
    std::unique_ptr<TablesIons> tables_;
    std::unique_ptr<SpectresIons> incident_;
    std::vector<CComposant*> volumes_, composants_;
    double diagonale_ = 0, surface_ = 0;
    CMatrice matriceVolume_;
    int compteurDirections_ = 0;
    double chargeCritique_ = 0;
    std::string cheminListe_, dossierProjet_;
    std::vector<std::string> fichiers_;
};
