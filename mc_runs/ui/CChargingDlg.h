// The internal charging dialog: pairs of point detectors in an editable list (a placeholder row
// for the next pair, the neighbour filled in, Delete and a pop-up menu), the external electron
// spectrum, the histories and the report file. The run is the adjoint electron run of its base
// on one small sphere per detector of the pairs, with the particles entering them recorded; at
// its end each pair's net current goes into the report and its one-line-per-pair summary, and
// the adjoint results go to a file of their own beside the report.
#pragma once

#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/drivers/ChargeInterne.h"
#include "mc_runs/ui/CMonteCarloInverseDlg.h"
#include "sector_analysis/CDetecteurs.h"

class CEditList;
class CEvenementEdition;
class wxListEvent;

class CChargingDlg : public CMonteCarloInverseDlg {
public:
    // The pop-up menu's commands, in its order.
    enum {
        IDD = 440,
        ID_PAIRES = 7106,
        MENU_SUPPRIMER = 1,
        MENU_TOUT_SUPPRIMER = 2,
        MENU_AJOUTER_TOUT = 3
    };

    CChargingDlg(wxWindow* parent, COrvaneDoc* document, CComposant* racine);
    ~CChargingDlg() override;

    // Command 33025: journal, model check (34798), the dialog.
    static void Ouvrir(CMainFrame& cadre);
    static CChargingDlg* Courant();

    bool OnInitDialog() override;
    // Run (2428, Enter): the pairs' detectors made volumes, the run of its base with entries
    // recorded; nothing while a run goes on.
    void OnLancer() override;
    void EtatCalcul(bool enCours) override;
    // The charging run keeps no setting in the document (Ctrl+S still saves the model).
    void EnregistrerReglages() override {}
    // Writes the report and the summary from the run's volumes.
    void ApresCalcul() override;

    // The pop-up menu's command on a row (-1: none).
    void AppliquerMenu(long ligne, int commande);
    void OnMenuListe(long ligne);

    CEditList* Liste() const { return liste_; }
    const ListePairesCharging& Paires() const { return paires_; }
    // The row's detector cells as shown.
    std::pair<std::string, std::string> Cellules(long ligne) const;
    // The adjoint results of the run: beside the report, ".rmc" appended.
    std::string FichierAdjoint() const {
        return CheminResultatsCharging(CheminPortable(m_reglages.fichierResultats));
    }

private:
    void ConstruireListesDetecteurs();
    void InitialiserListePaires();
    // The list's rows from the pair model (placeholder last, numbered from 1).
    void AfficherPaires();
    void SurFinEdition(CEvenementEdition& e);
    void SurToucheListe(wxListEvent& e);
    std::vector<CDPoint> Positions() const;
    // The run's refusal: the message, Run enabled again.
    void RefuserRun(const std::string& message);

    CEditList* liste_ = nullptr;
    CDetecteurs detecteurs_;
    ListePairesCharging paires_;
};
