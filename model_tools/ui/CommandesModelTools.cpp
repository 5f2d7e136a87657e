#include "model_tools/ui/CommandesModelTools.h"

#include <wx/event.h>
#include <wx/window.h>

#include "app/CImportConvertisseur.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "model_tools/CBilanDeMasse.h"
#include "model_tools/CCalculNormales.h"
#include "model_tools/ui/CBilanDeMasseDlg.h"
#include "model_tools/ui/CChevauchementDlg.h"
#include "model_tools/ui/CRecalculNormaleDlg.h"
#include "model_tools/ui/CInformationDlg.h"
#include "model_tools/ui/CommandesOutilsModele.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// A subtree whose mass can be computed: every primitive has a material and every element one
// solid child.
bool ModeleCalculable(CComposant* c) {
    if (c->ContientMateriau(-1) || !c->VerifierElements()) {
        BoiteMessage(Texte(34798), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void MontrerMasse(bool connue, double masse, const std::string& nom) {
    if (!connue) {
        BoiteMessage(TexteFormate(71603, nom), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    std::string texte;
    FormaterMasse(masse, texte, FORMAT_EXPOSANT, 12, 5);
    // The text's placeholder takes the mass; the text is never a format.
    const std::string t = Texte(34799);
    BoiteMessage(t.find("%s") != std::string::npos ? RemplacerArgument(t, texte) : t + " " + texte,
                 MB_OK);
}

void OnBilanDeMasse(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    cadre.Journaliser(82);
    CComposant* c = cadre.ComposantSelectionne();
    if (!c) {
        BoiteMessage(Texte(34789), MB_OK);
        return;
    }
    if (!ModeleCalculable(c)) return;
    CBilanDeMasse bilan;
    bilan.document = doc;
    double masse = 0, ext = 0, inte = 0;
    const bool connue = c->type < CComposant::Element ? bilan.MasseComposant(c, masse, ext, inte)
                                                      : bilan.MasseGroupe(c, masse);
    MontrerMasse(connue, masse, c->nom);
}

void OnBilanDeMasseVisible(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc || !doc->m_pRacine) return;
    cadre.Journaliser(83);
    if (!ModeleCalculable(doc->m_pRacine)) return;
    CBilanDeMasse bilan;
    bilan.document = doc;
    double masse = 0;
    MontrerMasse(bilan.MasseVisible(doc->m_pRacine, masse), masse, doc->m_pRacine->nom);
}

void OnInfoSurComp(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    cadre.Journaliser(74);
    CComposant* c = cadre.ComposantSelectionne();
    if (!c) {
        BoiteMessage(Texte(34789), MB_OK);
        return;
    }
    CInformationDlg d(&cadre);
    d.document = doc;
    d.cadre = &cadre;
    d.composant = c;
    d.type = c->type;
    d.RemplirInformations(c);
    d.ShowModal();
    CComposant* montre = d.composant;
    cadre.OnRafraichirArbre();
    if (montre) montre->SelectionnerDansArbre();
}

void OnBilanDeMasseDlg(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    CComposant* c = doc ? cadre.ComposantSelectionne() : nullptr;
    if (!c) return;
    CBilanDeMasseDlg d(doc, c, &cadre, &cadre);
    d.ShowModal();
}

}  // namespace

void EnregistrerCommandesModelTools() {
    EnregistrerCommandeExterne(32829, OnBilanDeMasse);
    EnregistrerCommandeExterne(32863, OnBilanDeMasseVisible);
    EnregistrerCommandeExterne(32825, OnInfoSurComp);
    EnregistrerCommandeExterne(33023, OnBilanDeMasseDlg);
    EnregistrerCommandesOutilsModele();
    EnregistrerCommandeExterne(
        33027, CChevauchementDlg::Ouvrir,
        [](CMainFrame&, wxUpdateUIEvent& e) { e.Check(CChevauchementDlg::Courant() != nullptr); });
    EnregistrerCommandeExterne(33026, CRecalculNormaleDlg::Ouvrir);
    // The IGES import repairs its new solids and sets the open ones aside.
    CImportConvertisseur::VerificationParDefaut() = CCalculNormales::VerifierImport;
    // A replaced model takes the overlap dialog with it (a running detection keeps the frame busy).
    EnregistrerDialogueNonModal(
        33027,
        {[] { return static_cast<wxTopLevelWindow*>(CChevauchementDlg::Courant()); },
         [] { return CChevauchementDlg::Courant() && CChevauchementDlg::Courant()->EnCours(); },
         [](wxTopLevelWindow&) { CChevauchementDlg::Courant()->Fermer(true); }});
}
