/*
 * Edits the document's ray-tracing options through a working copy held in the dialog's own fields.
 * Editer loads those fields before Create, which builds the controls, binds them and ends by
 * showing the fields through Initialiser. From then on each click writes straight to a field, and
 * Editer copies the fields back to the document only when ShowModal answers IDOK. Cancel therefore
 * has nothing to undo.
 */
#include "sector_analysis/ui/CRayTracingOptionsDlg.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/COrvaneDoc.h"
#include "controls/ui/BoutonsDialogue.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "sector_analysis/ui/DocumentSecteurs.h"

namespace {

// Points to a local variable of Editer, so it is set only around ShowModal and is null again
// before that dialog is destroyed.
CRayTracingOptionsDlg* courant = nullptr;

wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }

// Texts of the dialog.
enum : unsigned {
    TXT_TITRE = 75520,
    TXT_AFFINER = 75521,
    TXT_VISIBLE = 75522,
    TXT_CHOIX = 75523,
    TXT_CHOIX_OUI = 75524,
    TXT_CHOIX_NON = 75525,
    TXT_SOMMATION = 75526,
    TXT_PAR_LISTES = 75527,
    TXT_DIRECT = 75528,
    TXT_REGLE = 75529,
    TXT_NORMALES = 75530,
    TXT_SECOND_RAYON = 75531,
};

}  // namespace

CRayTracingOptionsDlg::CRayTracingOptionsDlg(wxWindow* parent) : parent_(parent) {}

CRayTracingOptionsDlg* CRayTracingOptionsDlg::Courant() { return courant; }

bool CRayTracingOptionsDlg::Create() {
    if (!wxDialog::Create(parent_, IDD, T(TXT_TITRE))) return false;
    auto* s = new wxBoxSizer(wxVERTICAL);
    affiner_ = new wxCheckBox(this, 2545, T(TXT_AFFINER));
    visible_ = new wxCheckBox(this, 2546, T(TXT_VISIBLE));
    s->Add(affiner_, 0, wxALL, 6);
    s->Add(visible_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    // Gives the two buttons consecutive identifiers, premier and premier + 1, which Initialiser
    // relies on. wxRB_GROUP on the first starts a new group that the second joins, so 2036 and
    // 2037 exclude each other without touching 2020 and 2021.
    const auto paire = [&](unsigned titre, int premier, unsigned oui, unsigned non) {
        auto* b = new wxStaticBoxSizer(wxVERTICAL, this, T(titre));
        b->Add(new wxRadioButton(b->GetStaticBox(), premier, T(oui), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP),
               0, wxALL, 3);
        b->Add(new wxRadioButton(b->GetStaticBox(), premier + 1, T(non)), 0, wxALL, 3);
        s->Add(b, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    };
    paire(TXT_CHOIX, 2020, TXT_CHOIX_OUI, TXT_CHOIX_NON);
    paire(TXT_SOMMATION, 2036, TXT_PAR_LISTES, TXT_DIRECT);
    paire(TXT_REGLE, 2038, TXT_NORMALES, TXT_SECOND_RAYON);
    s->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    ChargerImagesBoutons(ok_, annuler_);
    SetSizerAndFit(s);

    // Each button sets the value it shows.
    affiner_->Bind(wxEVT_CHECKBOX,
                   [this](wxCommandEvent& e) { raffinementOctree = e.IsChecked(); });
    visible_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { partieVisible = e.IsChecked(); });
    // A radio event comes from the button that becomes selected, so each button carries its own
    // value: 2036 writes true to parListes, 2037 writes false. The captured reference names a
    // field of the dialog, not a local of lier, and stays valid after lier returns.
    const auto lier = [this](int id, bool& option, bool valeur) {
        Radio(id)->Bind(wxEVT_RADIOBUTTON, [&option, valeur](wxCommandEvent&) { option = valeur; });
    };
    lier(2020, choix, true);
    lier(2021, choix, false);
    lier(2036, parListes, true);
    lier(2037, parListes, false);
    lier(2038, varianteNormales, true);
    lier(2039, varianteNormales, false);
    Initialiser();
    return true;
}

// Searches the dialog's descendants, so it works only once Create has built the pairs. The cast is
// unchecked and callers dereference the result at once: id must be one of the six identifiers
// given there.
wxRadioButton* CRayTracingOptionsDlg::Radio(int id) const {
    return static_cast<wxRadioButton*>(FindWindow(id));
}

void CRayTracingOptionsDlg::Initialiser() {
    // SetValue sends no event, so showing the fields does not run the handlers that write them.
    affiner_->SetValue(raffinementOctree);
    visible_->SetValue(partieVisible);
    const std::pair<int, bool> paires[] = {
        {2020, choix}, {2036, parListes}, {2038, varianteNormales}};
    for (const auto& [id, valeur] : paires) {
        Radio(id)->SetValue(valeur);
        Radio(id + 1)->SetValue(!valeur);
    }
    // The rule of the minimum path means nothing to the slant path: shown as stored, not editable.
    const bool cheminMinimum = methode == 201;
    // Disabled buttons cannot be clicked: varianteNormales keeps its loaded value and OK stores it
    // back unchanged.
    Radio(2038)->Enable(cheminMinimum);
    Radio(2039)->Enable(cheminMinimum);
}

bool CRayTracingOptionsDlg::Editer(wxWindow* parent, COrvaneDoc& doc, int methode) {
    ParametresRayTracing& r = doc.m_parametresRayTracing;
    CRayTracingOptionsDlg d(parent);
    d.raffinementOctree = doc.m_bRaffinementOctree;
    d.choix = r.options[OptionChoix];
    d.parListes = r.options[OptionParListes];
    d.partieVisible = r.options[OptionPartieVisible];
    // The dialog's flag is the inverse of the stored one: a stored true selects button 2039. The
    // write after OK must negate it again, or each OK would flip the rule.
    d.varianteNormales = !r.options[OptionSecondRayon];
    d.methode = methode;
    if (!d.Create()) return false;
    courant = &d;
    const int reponse = d.ShowModal();
    courant = nullptr;
    if (reponse != IDOK) return false;
    doc.m_bRaffinementOctree = d.raffinementOctree;
    r.options[OptionChoix] = d.choix;
    r.options[OptionParListes] = d.parListes;
    r.options[OptionSecondRayon] = !d.varianteNormales;
    r.options[OptionPartieVisible] = d.partieVisible;
    return true;
}
