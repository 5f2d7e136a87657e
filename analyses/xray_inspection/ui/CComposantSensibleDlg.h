#pragma once
// The modeless sensitive-components dialog of the X-ray inspection: the components with their
// design doses, taken from the model's selection, kept as "#designDose=" tags in the components'
// comments when applied (one undo entry, the model marked modified). It hides the X-ray dialog
// while it is open and shows it again when it closes.

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "analyses/xray_inspection/ExpositionCartes.h"
#include "controls/ui/CButtonVE.h"

class CInspectionRayonXDlg;
class COrvaneDoc;
class wxListCtrl;
class wxListEvent;
class wxKeyEvent;
class wxCloseEvent;

class CComposantSensibleDlg : public wxDialog {
public:
    enum {
        IDD = 380,
        ID_TEXTE_B = 3405,
        ID_DOSE = 3406,
        ID_MODIFIER = 3407,
        ID_SUPPRIMER = 3408,
        ID_AJOUTER = 3409,
        ID_PRENDRE = 3410,
        ID_LISTE = 3411,
        ID_NOM = 3412,
        ID_TEXTE_A = 3413,
        ID_APPLIQUER = 3414,
    };

    CComposantSensibleDlg(COrvaneDoc* document, CInspectionRayonXDlg* parent);
    ~CComposantSensibleDlg() override;

    // Hides the X-ray dialog, reads the tags when the list is empty, fills and shows.
    void OnInitDialog();
    // The list replaced (by the X-ray dialog's, when it opens this one again).
    void Remplacer(const std::vector<CComposantSensible>& liste);

    void OnPrendreSelection();
    void OnAjouterComposant();
    void OnModifierComposant();
    void OnSupprimerComposant();
    void OnAppliquer();
    // Closes without applying; the X-ray dialog shown again.
    void Fermer();

    const std::vector<CComposantSensible>& Composants() const { return composants_; }
    std::string TexteControle(int id) const;
    void SaisirTexte(int id, const std::string& texte);

private:
    void RemplirListe();
    void MettreAJourChamps();
    void ReinitialiserChamps();
    int IndexSelectionne() const;
    void SurSelection(wxListEvent& e, bool selectionne);
    // Drops the records whose component left the model, with a message; true when none did.
    bool VerifierComposants();
    void SurTouche(wxKeyEvent& e);
    void SurFermeture(wxCloseEvent& e);
    wxListCtrl* Liste() const;

    COrvaneDoc* document_;
    CInspectionRayonXDlg* parent_;
    std::string nom_, texteA_, texteB_, dose_;
    CComposant* choisi_ = nullptr;
    int indexEdite_ = -1;
    bool edition_ = false;
    bool selection_ = false;
    std::vector<CComposantSensible> composants_;
    bool ferme_ = false;
};
