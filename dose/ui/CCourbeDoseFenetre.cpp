/*
 * Builds the modal window for choosing dose curve files, their format, kind and units, and keeps
 * it in step with a CCourbeDoseDlg held by reference. Control events write to that object at once,
 * and unit choices go on to the document without waiting for OK. ChoisirFormat is the centre: it
 * decides which files, kinds and units can be chosen, and the constructor ends with it to set the
 * first state. OK loads the curves, and OuvrirDialogueCourbesDose reports whether that succeeded.
 */
#include "dose/ui/CCourbeDoseFenetre.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/BoutonsDialogue.h"
#include "dose/TextesDose.h"
#include "platform/DialogueFichier.h"
#include "platform/Ressources.h"

namespace {

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// These tables are indexed by button position, so their order must match the label arrays in the
// constructor and the index choices in AppliquerTypeDepuisDocument and ChoisirFormat.
constexpr int kTypes[3] = {CCourbeDose::SPHERE_PLEINE, CCourbeDose::SPHERE_CREUSE,
                           CCourbeDose::DOUBLE_PLAQUE};
constexpr int kUnitesEpaisseur[3] = {CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_MM,
                                     CCourbeDose::UNITE_MILS_AL};
constexpr int kUnitesDose[2] = {CCourbeDose::UNITE_RAD, CCourbeDose::UNITE_GRAY};
// Neither the field identifiers nor the filter texts run in sequence, so they are looked up by
// file index and cannot be computed from it.
constexpr int kIdsFichier[3] = {2613, 2614, 2616};
constexpr unsigned kFiltres[3] = {34933, 34935, 34934};

}  // namespace

// donnees is kept as a reference and must outlive the window. Its document, if any, must be bound
// beforehand, since the starting state is read from it here.
CCourbeDoseFenetre::CCourbeDoseFenetre(wxWindow* parent, CCourbeDoseDlg& donnees)
    : wxDialog(parent, CCourbeDoseDlg::IDD, W(Texte(TXT_COURBE_TITRE))), d_(donnees) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* haut = new wxBoxSizer(wxHORIZONTAL);

    auto* format = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_COURBE_FORMAT)));
    for (int i = 0; i < 5; ++i) {
        // Only the first button carries wxRB_GROUP; it opens a new group, which keeps the format
        // choice independent of the other radio groups.
        formats_[i] =
            new wxRadioButton(format->GetStaticBox(), 2605 + i, W(CCourbeDose::NomFormat(300 + i)),
                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        format->Add(formats_[i], 0, wxALL, 3);
        formats_[i]->Bind(wxEVT_RADIOBUTTON,
                          [this, i](wxCommandEvent&) { ChoisirFormat(300 + i); });
    }
    haut->Add(format, 1, wxEXPAND | wxALL, 6);

    auto* type = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_COURBE_TYPE)));
    const unsigned textesTypes[3] = {TXT_COURBE_PLEINE, TXT_COURBE_CREUSE, TXT_COURBE_PLAQUES};
    for (int i = 0; i < 3; ++i) {
        types_[i] = new wxRadioButton(type->GetStaticBox(), 2600 + i, W(Texte(textesTypes[i])),
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        type->Add(types_[i], 0, wxALL, 3);
        types_[i]->Bind(wxEVT_RADIOBUTTON,
                        [this, i](wxCommandEvent&) { d_.SetTypeCourbe(kTypes[i]); });
    }
    haut->Add(type, 0, wxEXPAND | wxALL, 6);
    principal->Add(haut, 0, wxEXPAND);

    auto* fichiers = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_COURBE_FICHIERS)));
    wxWindow* pf = fichiers->GetStaticBox();
    auto* grille = new wxFlexGridSizer(3, 4, 6);
    grille->AddGrowableCol(1, 1);
    const std::string libelles[3] = {Texte(34213) + " : ", Texte(TXT_COURBE_PROTONS),
                                     Texte(TXT_COURBE_PHOTONS)};
    for (int i = 0; i < 3; ++i) {
        utiliser_[i] = new wxCheckBox(pf, 2610 + i, W(libelles[i]));
        utiliser_[i]->Bind(wxEVT_CHECKBOX, [this, i](wxCommandEvent&) { BasculerFichier(i); });
        fichiers_[i] =
            new wxTextCtrl(pf, kIdsFichier[i], wxString(), wxDefaultPosition, wxSize(360, -1));
        // Typing updates the path at each change. Code that fills the field uses ChangeValue,
        // which sends no text event, so the path is not written back a second time.
        fichiers_[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) {
            d_.SetFichier(i, fichiers_[i]->GetValue().utf8_string());
        });
        // The browse buttons are members, created in two steps and given to the sizer by address.
        parcourir_[i].Create(pf, 2617 + i, "");
        parcourir_[i].ChargerBitmap(IMAGE_OUVRIR);
        parcourir_[i].Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { ParcourirFichier(i); });
        grille->Add(utiliser_[i], 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(fichiers_[i], 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        grille->Add(&parcourir_[i], 0, wxALIGN_CENTER_VERTICAL);
    }
    fichiers->Add(grille, 1, wxEXPAND | wxALL, 6);
    principal->Add(fichiers, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    auto* unites = new wxBoxSizer(wxHORIZONTAL);
    auto* ep = new wxStaticBoxSizer(wxHORIZONTAL, this, W(Texte(TXT_COURBE_UNITE_EPAISSEUR)));
    const unsigned textesEp[3] = {TXT_COURBE_GCM2, TXT_COURBE_MM, TXT_COURBE_MILS};
    for (int i = 0; i < 3; ++i) {
        epaisseurs_[i] =
            new wxRadioButton(ep->GetStaticBox(), 2620 + i, W(Texte(textesEp[i])),
                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        ep->Add(epaisseurs_[i], 0, wxALL, 3);
        epaisseurs_[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            d_.uniteEpaisseur = kUnitesEpaisseur[i];
            EcrireUnites();
        });
    }
    unites->Add(ep, 1, wxEXPAND | wxALL, 6);
    auto* dose = new wxStaticBoxSizer(wxHORIZONTAL, this, W(Texte(TXT_COURBE_UNITE_DOSE)));
    const unsigned textesDose[2] = {TXT_COURBE_RAD, TXT_COURBE_GRAY};
    for (int i = 0; i < 2; ++i) {
        doses_[i] = new wxRadioButton(dose->GetStaticBox(), 2623 + i, W(Texte(textesDose[i])),
                                      wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        dose->Add(doses_[i], 0, wxALL, 3);
        doses_[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            d_.uniteDose = kUnitesDose[i];
            EcrireUnites();
        });
    }
    unites->Add(dose, 1, wxEXPAND | wxALL, 6);
    principal->Add(unites, 0, wxEXPAND);

    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(ok_, annuler_);
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    SetSizerAndFit(principal);

    // Start: both unit groups off, the document's format and files.
    ActiverUnites(false, false);
    // Formats 301 to 304 are kept and any other value falls back to 300, so f - 300 stays within
    // the five buttons: 303 selects index 3, 305 selects index 0.
    int f = d_.document ? d_.document->m_parametresRayTracing.formatCourbe : d_.format;
    if (f < 301 || f > 304) f = 300;
    formats_[f - 300]->SetValue(true);
    for (int i = 0; i < 3; ++i) {
        if (d_.document) {
            d_.utiliser[i] = CCourbeDoseDlg::UtiliseDocument(*d_.document, i);
            d_.fichiers[i] = CCourbeDoseDlg::FichierDocument(*d_.document, i);
        }
        utiliser_[i]->SetValue(d_.utiliser[i]);
        fichiers_[i]->ChangeValue(W(d_.fichiers[i]));
    }
    // SetValue on a radio button sends no event, so the format's effects must be applied by an
    // explicit call.
    ChoisirFormat(f);
}

void CCourbeDoseFenetre::ActiverUnites(bool epaisseur, bool dose) {
    for (wxRadioButton* r : epaisseurs_) r->Enable(epaisseur);
    for (wxRadioButton* r : doses_) r->Enable(dose);
}

// Copies both units to the document, if there is one. It is called after each unit change, so the
// document already holds the new units before the window closes.
void CCourbeDoseFenetre::EcrireUnites() {
    if (!d_.document) return;
    d_.document->m_parametresRayTracing.uniteEpaisseur = d_.uniteEpaisseur;
    d_.document->m_parametresRayTracing.uniteDose = d_.uniteDose;
}

// Switches the path field and its browse button together; the check box is left to the caller.
void CCourbeDoseFenetre::ActiverFichier(int i, bool oui) {
    fichiers_[i]->Enable(oui);
    parcourir_[i].Enable(oui);
}

// Makes the kind selectable again and shows the document's value, or the one in d_ without a
// document. A value matching neither SPHERE_CREUSE nor DOUBLE_PLAQUE selects the first button.
void CCourbeDoseFenetre::AppliquerTypeDepuisDocument() {
    const int t = d_.document ? d_.document->m_parametresRayTracing.typeCourbe : d_.typeCourbe;
    const int i = t == CCourbeDose::SPHERE_CREUSE ? 1 : t == CCourbeDose::DOUBLE_PLAQUE ? 2 : 0;
    for (wxRadioButton* r : types_) r->Enable(true);
    types_[i]->SetValue(true);
    d_.typeCourbe = t;
}

// Applies a format to the data and to every group of controls. FORMAT_COMMUN leaves both units
// free, FORMAT_KARVI only the thickness unit, and the remaining formats neither; the kind can be
// chosen only with those remaining formats.
void CCourbeDoseFenetre::ChoisirFormat(int format) {
    d_.SetFormat(format);
    const bool troisFichiers = format == CCourbeDose::FORMAT_LIGNE_TROIS_FICHIERS;
    // The added colon belongs to the second text only, as + binds tighter than the conditional
    // operator.
    utiliser_[0]->SetLabel(W(troisFichiers ? Texte(36190) : Texte(34213) + " : "));
    ActiverFichier(0, d_.utiliser[0]);
    // The second and third files serve the three-file format alone. Elsewhere this loop disables
    // their controls but keeps the utiliser flags, which are consulted again at the next change of
    // format.
    for (int i = 1; i < 3; ++i) {
        utiliser_[i]->Enable(troisFichiers);
        ActiverFichier(i, troisFichiers && d_.utiliser[i]);
    }
    if (format == CCourbeDose::FORMAT_COMMUN || format == CCourbeDose::FORMAT_KARVI) {
        for (wxRadioButton* r : types_) r->Enable(false);
        ActiverUnites(true, format == CCourbeDose::FORMAT_COMMUN);
        const int e = d_.uniteEpaisseur == CCourbeDose::UNITE_MILS_AL ? 2
                      : d_.uniteEpaisseur == CCourbeDose::UNITE_MM    ? 1
                                                                      : 0;
        epaisseurs_[e]->SetValue(true);
        // The dose buttons are disabled for this format, so the unit is set to rad here; otherwise
        // an earlier gray choice would remain with no way to change it.
        if (format == CCourbeDose::FORMAT_KARVI) d_.uniteDose = CCourbeDose::UNITE_RAD;
        doses_[d_.uniteDose == CCourbeDose::UNITE_GRAY ? 1 : 0]->SetValue(true);
    } else {
        // Line formats: the kind of the document, units fixed by the format (g/cm2, rad).
        AppliquerTypeDepuisDocument();
        ActiverUnites(false, false);
        d_.uniteEpaisseur = CCourbeDose::UNITE_G_CM2_AL;
        d_.uniteDose = CCourbeDose::UNITE_RAD;
        epaisseurs_[0]->SetValue(true);
        doses_[0]->SetValue(true);
    }
    // Written last, once the branches above have settled both units. Opening the window passes
    // here too, so a line format sets the document's units to g/cm2 and rad straight away.
    EcrireUnites();
    Layout();
}

// Flips the stored flag instead of reading the check box, then sets the box from the flag so that
// both agree. Switching on a file without a path opens the file chooser at once.
void CCourbeDoseFenetre::BasculerFichier(int i) {
    if (d_.utiliser[i]) {
        ActiverFichier(i, false);
        d_.SetUtiliser(i, false);
    } else {
        ActiverFichier(i, true);
        d_.SetUtiliser(i, true);
        if (d_.fichiers[i].empty()) ParcourirFichier(i);
    }
    utiliser_[i]->SetValue(d_.utiliser[i]);
}

// An empty answer keeps the previous path. The field is refilled from d_ in both cases, so it
// shows what is stored.
void CCourbeDoseFenetre::ParcourirFichier(int i) {
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.extensionDefaut = "dat";
    demande.cheminInitial = d_.debutParcours;
    demande.filtre = Texte(kFiltres[i]) + " (*.dat, *.del)|*.dat;*.del|All files (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(demande);
    if (!chemin.empty()) d_.SetFichier(i, chemin);
    fichiers_[i]->ChangeValue(W(d_.fichiers[i]));
}

// The window closes with 1 whether or not the curves loaded; the outcome is kept in d_.charge.
void CCourbeDoseFenetre::OnOK() {
    d_.charge = d_.ChargerCourbes();
    EndModal(1);
}

// Returns the modal result, 1 for OK. charge is true only if OK was pressed and the curves loaded,
// so a caller can tell a failed load from a cancel.
int OuvrirDialogueCourbesDose(wxWindow* parent, COrvaneDoc& document, bool& charge,
                              const std::string& debutParcours) {
    // Declared before the window so that it is destroyed after it, as the window holds a reference
    // to it.
    CCourbeDoseDlg d;
    d.LierDocument(&document);
    d.debutParcours = debutParcours;
    CCourbeDoseFenetre f(parent, d);
    const int r = f.ShowModal();
    charge = r == 1 && d.charge;
    return r;
}
