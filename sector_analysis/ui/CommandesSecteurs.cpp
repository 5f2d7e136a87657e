#include "sector_analysis/ui/CommandesSecteurs.h"

#include <utility>

#include <CLHEP/Random/RandomEngine.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "dose/CCourbeDoseDlg.h"
#include "mc_base/GenerateursThreads.h"
#include "platform/Interface.h"
#include "sector_analysis/COptiqueGeometrique.h"
#include "sector_analysis/ui/CAtomicDisplacementDlg.h"
#include "sector_analysis/ui/CIonTransportDlg.h"
#include "sector_analysis/ui/CProtonChargingDlg.h"
#include "sector_analysis/ui/CRayTracingDlg.h"
#include "sector_analysis/ui/CSixSecteursDlg.h"

namespace {

VuesPostTraitementSecteurs& VuesPostTraitement() {
  static VuesPostTraitementSecteurs vues;
  return vues;
}

struct CompteurOptique : VDocumentModele {
  uint64_t n = 0;
  uint64_t GetCompteurModifications() const override { return n; }
};

}  // namespace

void EnregistrerVuesPostTraitementSecteurs(VuesPostTraitementSecteurs vues) { VuesPostTraitement() = std::move(vues); }

int OnOptiqueGeometrique(CMainFrame& cadre) {
  COrvaneDoc* doc = cadre.GetActiveDocument();
  if (doc == nullptr) return -1;
  doc->m_bAfficherTraces = true;
  static CompteurOptique compteur;
  ++compteur.n;
  COptiqueGeometrique test;
  test.document = &compteur;
  test.racine = doc->m_pRacine;
  test.materiaux = doc->m_pMateriaux.get();
  test.uniforme = [] { return GetGenerateurThread()->flat(); };
  const bool trace = test.Executer();
  if (!trace && test.erreur == "Optique : error of optimisation") return -1;
  // Every render rewrites the title: the status line keeps the count too.
  const std::string texte = test.TexteInterfaces();
  cadre.SetTitle(wxString::FromUTF8(texte));
  TexteStatut(texte);
  return static_cast<int>(test.chemin.size());
}

void EnregistrerCommandesSecteurs() {
  EnregistrerCourbesDose();
  EnregistrerCommandeExterne(32827, [](CMainFrame& cadre) { CRayTracingDlg::Ouvrir(cadre); });
  EnregistrerCommandeExterne(32923, [](CMainFrame& cadre) { OnOptiqueGeometrique(cadre); });
  EnregistrerCommandeExterne(32853, CSixSecteursDlg::Ouvrir);
  EnregistrerCommandeExterne(32970, CAtomicDisplacementDlg::Ouvrir);
  EnregistrerCommandeExterne(32979, CIonTransportDlg::Ouvrir);
  EnregistrerCommandeExterne(32978, CProtonChargingDlg::Ouvrir);
  // A completed run offers its two post-processing views.
  CRayTracingDlg::CrochetPostTraitement() = [](CMainFrame& cadre, const std::string& texte) {
    // The post-processing opens on the sector file the run has just written.
    if (CRayTracingDlg* d = CRayTracingDlg::Courant(); d != nullptr && cadre.GetActiveDocument() != nullptr)
      cadre.GetActiveDocument()->m_parametresPostTraitement.fichierSecteurs = d->CheminSecteurMM();
    if (!VuesPostTraitement()) return;
    VuesPostTraitement()(cadre, texte, [] {
      if (CRayTracingDlg* d = CRayTracingDlg::Courant(); d != nullptr && !d->EnCours()) d->OnOK();
    });
  };
  // A replaced model takes the dialog with it (a running analysis keeps it: the frame is busy).
  EnregistrerDialogueNonModal(32827, {[] { return static_cast<wxTopLevelWindow*>(CRayTracingDlg::Courant()); },
                                      [] { return CRayTracingDlg::Courant() && CRayTracingDlg::Courant()->EnCours(); },
                                      [](wxTopLevelWindow&) { CRayTracingDlg::Courant()->OnOK(); }});
  EnregistrerDialogueNonModal(32970, {[] { return static_cast<wxTopLevelWindow*>(CAtomicDisplacementDlg::Courant()); },
                                      [] { return CAtomicDisplacementDlg::Courant() && CAtomicDisplacementDlg::Courant()->EnCours(); },
                                      [](wxTopLevelWindow&) { CAtomicDisplacementDlg::Courant()->OnOK(); }});
  EnregistrerDialogueNonModal(32979, {[] { return static_cast<wxTopLevelWindow*>(CIonTransportDlg::Courant()); },
                                      [] { return CIonTransportDlg::Courant() && CIonTransportDlg::Courant()->EnCours(); },
                                      [](wxTopLevelWindow&) { CIonTransportDlg::Courant()->OnOK(); }});
  EnregistrerDialogueNonModal(32978, {[] { return static_cast<wxTopLevelWindow*>(CProtonChargingDlg::Courant()); },
                                      [] { return CProtonChargingDlg::Courant() && CProtonChargingDlg::Courant()->EnCours(); },
                                      [](wxTopLevelWindow&) { CProtonChargingDlg::Courant()->OnOK(); }});
  EnregistrerDialogueNonModal(32853, {[] { return static_cast<wxTopLevelWindow*>(CSixSecteursDlg::Courant()); },
                                      [] { return CSixSecteursDlg::Courant() && CSixSecteursDlg::Courant()->EnCours(); },
                                      [](wxTopLevelWindow&) { CSixSecteursDlg::Courant()->OnCancel(); }});
}
