/*
 * Edits the particle source settings of a CExportGeant4 held by reference. The constructor fills
 * the controls from it; AfficherType, AfficherForme and Modes then show or enable the fields that
 * suit the chosen type, shape, energy mode and direction mode. OnOK reads the fields into a trial
 * object, has it checked, loads the spectrum if one is chosen, and only then copies the values
 * back and closes. The flux format and its units are the exception: they go to the export as soon
 * as their own dialog is accepted.
 */
#include "geant4_export/ui/CG4GPSDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>

#include "geant4_export/CExportGeant4.h"
#include "mc_base/FluxEnergie.h"
#include "mc_runs/ui/CFormatFluxDlg.h"
#include "platform/DialogueFichier.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The dialog now open, null when there is none; set by the constructor and cleared by the
// destructor.
CG4GPSDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// Both arrays follow the order of the type choice, whose selection is used as an index into
// kTypes.
const char* const kTypes[5] = {"Point", "Beam", "Plane", "Surface", "Volume"};
const unsigned kTextesTypes[5] = {34592, 85040, 34593, 34016, 34017};

unsigned TexteForme(const std::string& f) {
    if (f == "Circle") return 34594;
    if (f == "Square") return 34595;
    if (f == "Rectangle") return 34596;
    if (f == "Ellipse" || f == "Ellipsoid") return 34597;
    if (f == "Annulus") return 34598;
    if (f == "Sphere") return 32709;
    if (f == "Cylinder") return 32708;
    return 34601;
}

// The fields of the six dimension edits for a shape (null: edit not used) and their labels.
struct Dimension {
    // A pointer to member, so that one table serves both to show the values in AfficherForme and
    // to read them back in OnOK.
    double CExportGeant4::*champ;
    std::string libelle;
    // When true, OnOK drops the sign of the value typed: -5 is read as 5.
    bool absolu;
};
// The position in the list is the number of the edit: an Annulus has its outer radius in the first
// and its inner radius in the second. A list must not exceed six entries, the number of edits. A
// shape not named here gets all six.
std::vector<Dimension> Dimensions(const std::string& f) {
    using E = CExportGeant4;
    const std::string mm = "\n(mm)", l = Texte(34090) + "\n";
    const Dimension x{&E::demiLongueurX, l + Texte(34092) + " (mm)", true};
    const Dimension y{&E::demiLongueurY, l + Texte(34093) + " (mm)", false};
    const Dimension z{&E::demiLongueurZ, l + Texte(34091) + " (mm)", false};
    if (f == "Circle" || f == "Sphere") return {{&E::rayon, Texte(34014) + mm, false}};
    if (f == "Annulus")
        return {{&E::rayonExterne, Texte(34088) + mm, false},
                {&E::rayonInterne, Texte(34089) + mm, false}};
    if (f == "Square") return {{&E::demiLongueurX, Texte(34090) + mm, true}};
    if (f == "Ellipse" || f == "Rectangle") return {x, y};
    if (f == "Cylinder") return {{&E::rayon, Texte(34014) + mm, false}, z};
    if (f == "Ellipsoid") return {x, y, z};
    return {x,
            y,
            z,
            {&E::alpha, Texte(34604), false},
            {&E::theta, Texte(34605), false},
            {&E::phi, Texte(34606), false}};
}

}  // namespace

CG4GPSDlg* CG4GPSDlg::Courant() { return courant; }

// The export is kept by reference and must outlive the dialog.
CG4GPSDlg::CG4GPSDlg(wxWindow* parent, CExportGeant4& e)
    : wxDialog(parent, IDD, W(Texte(85041)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      export_(e) {
    courant = this;
    // Type and shape are edited in these copies, so a cancelled dialog leaves the export's own as
    // they were.
    typePosition_ = e.typePosition;
    formePosition_ = e.formePosition;
    auto* haut = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(4, 6, 8);
    auto texte = [&](int id, double v, const char* format) {
        return new wxTextCtrl(this, id, W(Format(format, v)), wxDefaultPosition, wxSize(90, -1));
    };
    auto etiquette = [&](unsigned t) { return new wxStaticText(this, wxID_ANY, W(Texte(t))); };

    type_ = new wxChoice(this, ID_TYPE);
    for (const unsigned t : kTextesTypes) type_->Append(W(Texte(t)));
    forme_ = new wxChoice(this, ID_FORME);
    grille->Add(etiquette(85042), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(type_, 0, wxEXPAND);
    grille->Add(etiquette(85043), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(forme_, 0, wxEXPAND);
    // The six labels and edits have consecutive identifiers, from which AfficherForme and OnOK
    // find them. The 0 is a placeholder until AfficherForme runs.
    for (int i = 0; i < 6; ++i) {
        grille->Add(new wxStaticText(this, ID_LIBELLE_1 + i, wxString()), 0,
                    wxALIGN_CENTER_VERTICAL);
        grille->Add(texte(ID_DIMENSION_1 + i, 0, "%.1f"), 0);
    }
    haut->Add(grille, 0, wxALL, 10);

    auto* centre = new wxBoxSizer(wxHORIZONTAL);
    centre->Add(etiquette(85044), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    for (int i = 0; i < 3; ++i)
        centre->Add(texte(ID_CENTRE_X + i, e.centreSource[i], "%g"), 0, wxRIGHT, 4);
    haut->Add(centre, 0, wxLEFT | wxRIGHT, 10);

    auto* energie = new wxFlexGridSizer(4, 6, 8);
    // wxRB_GROUP starts a new group, which keeps the energy pair of buttons independent of the
    // direction pair further down.
    energie->Add(new wxRadioButton(this, ID_UNE_ENERGIE, W(Texte(85045)), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP));
    energie->Add(texte(ID_ENERGIE, e.energieIncidente, "%g"));
    // The spacers complete the row of four columns, so that the spectrum button starts the next
    // one.
    energie->AddSpacer(1);
    energie->AddSpacer(1);
    energie->Add(new wxRadioButton(this, ID_SPECTRE, W(Texte(85046))));
    energie->Add(
        new wxTextCtrl(this, ID_FICHIER, W(e.fichierFlux), wxDefaultPosition, wxSize(220, -1)));
    energie->Add(new wxButton(this, ID_PARCOURIR, W(Texte(85047))));
    energie->Add(new wxButton(this, ID_FORMAT, W(Texte(85048))));
    haut->Add(energie, 0, wxALL, 10);

    auto* direction = new wxFlexGridSizer(5, 6, 8);
    direction->Add(new wxRadioButton(this, ID_UNE_DIRECTION, W(Texte(85049)), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP));
    for (int i = 0; i < 3; ++i) direction->Add(texte(ID_DIRECTION_X + i, e.directionTir[i], "%g"));
    direction->AddSpacer(1);
    direction->Add(new wxRadioButton(this, ID_DISTRIBUTION_ANGULAIRE, W(Texte(85050))));
    auto* distribution = new wxChoice(this, ID_DISTRIBUTION);
    distribution->Append(W(Texte(34096)));
    distribution->Append(W(Texte(34591)));
    distribution->SetSelection(e.typeDistributionAngulaire == 303 ? 1 : 0);
    direction->Add(distribution);
    direction->AddSpacer(1);
    direction->AddSpacer(1);
    direction->AddSpacer(1);
    direction->Add(etiquette(85051), 0, wxALIGN_CENTER_VERTICAL);
    const double angles[4] = {e.angleThetaMin, e.angleThetaMax, e.anglePhiMin, e.anglePhiMax};
    for (int i = 0; i < 4; ++i) direction->Add(texte(ID_THETA_MIN + i, angles[i], "%.1f"));
    haut->Add(direction, 0, wxALL, 10);

    message_ = new wxStaticText(this, ID_MESSAGE, wxString(), wxDefaultPosition, wxSize(520, 36));
    haut->Add(message_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    haut->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    // Fitted while all the controls are still shown, so there is room for the six dimensions
    // whatever shape is chosen later.
    SetSizerAndFit(haut);

    // A type not in the list falls back to the first, "Point", and typePosition_ is set to match
    // what is displayed.
    int t = 0;
    for (int i = 0; i < 5; ++i)
        if (typePosition_ == kTypes[i]) t = i;
    type_->SetSelection(t);
    typePosition_ = kTypes[t];
    // SetValue sends no event, which is why Modes is called explicitly below.
    static_cast<wxRadioButton*>(FindWindow(e.typeEnergie == 111 ? ID_SPECTRE : ID_UNE_ENERGIE))
        ->SetValue(true);
    static_cast<wxRadioButton*>(
        FindWindow(e.typeDirection == 301 ? ID_DISTRIBUTION_ANGULAIRE : ID_UNE_DIRECTION))
        ->SetValue(true);
    // The file format is asked again at each opening.
    export_.formatFlux = 300;
    AfficherType();
    Modes();

    type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // GetSelection answers -1 when nothing is selected; max turns that into the first type.
        typePosition_ = kTypes[std::max(0, type_->GetSelection())];
        AfficherType();
    });
    forme_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The same list that filled the choice in AfficherType, so the selection indexes it
        // directly.
        const std::vector<std::string> f = CExportGeant4::FormesDuType(typePosition_);
        const int i = forme_->GetSelection();
        if (i >= 0 && i < static_cast<int>(f.size())) formePosition_ = f[static_cast<size_t>(i)];
        AfficherForme();
    });
    for (const int id : {ID_UNE_ENERGIE, ID_SPECTRE, ID_UNE_DIRECTION, ID_DISTRIBUTION_ANGULAIRE})
        FindWindow(id)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Modes(); });
    FindWindow(ID_PARCOURIR)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        DemandeFichier d;
        d.fichierExistant = true;
        d.extensionDefaut = "dat";
        d.filtre = Texte(34925) + " (*.dat)|*.dat|All Files (*.*)|*.*||";
        auto* f = static_cast<wxTextCtrl*>(FindWindow(ID_FICHIER));
        d.cheminInitial = f->GetValue().utf8_string();
        const std::string chemin = ChoisirFichier(d);
        if (!chemin.empty()) f->SetValue(W(chemin));
    });
    FindWindow(ID_FORMAT)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CFormatFluxDlg d(this);
        // The format dialog starts from the export's present values and, once accepted, writes
        // them straight back; OnOK reads the flux file with them.
        d.m_format = export_.formatFlux;
        d.m_uniteEnergie = export_.uniteEnergieFlux;
        d.m_uniteFlux = export_.uniteFlux;
        if (d.ShowModal() == wxID_OK) {
            export_.formatFlux = d.m_format;
            export_.uniteEnergieFlux = d.m_uniteEnergie;
            export_.uniteFlux = d.m_uniteFlux;
        }
    });
    // The event is not skipped, so the standard handler does not close the dialog: OnOK decides,
    // and a refusal leaves it open.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

CG4GPSDlg::~CG4GPSDlg() {
    // The test keeps the pointer of another dialog opened since.
    if (courant == this) courant = nullptr;
}

// Rebuilds the shape list for the type, then the dimensions, which depend on the shape. For a type
// without shapes the choice is hidden and formePosition_ is left alone, ready to be proposed again
// on the next change of type.
void CG4GPSDlg::AfficherType() {
    const std::vector<std::string> f = CExportGeant4::FormesDuType(typePosition_);
    forme_->Clear();
    for (const std::string& x : f) forme_->Append(W(Texte(TexteForme(x))));
    forme_->Show(!f.empty());
    if (!f.empty()) {
        formePosition_ = CExportGeant4::FormeRetenue(typePosition_, formePosition_);
        for (size_t i = 0; i < f.size(); ++i)
            if (f[i] == formePosition_) forme_->SetSelection(static_cast<int>(i));
    }
    AfficherForme();
}

// Shows one edit per entry of Dimensions and hides the rest; a type without shapes shows none. The
// edits are refilled from the export at each call. Any refusal message is removed, since it
// concerned the former choice.
void CG4GPSDlg::AfficherForme() {
    const bool point = CExportGeant4::FormesDuType(typePosition_).empty();
    const std::vector<Dimension> d = point ? std::vector<Dimension>() : Dimensions(formePosition_);
    for (size_t i = 0; i < 6; ++i) {
        const bool montre = i < d.size();
        auto* l = FindWindow(ID_LIBELLE_1 + static_cast<int>(i));
        auto* t = static_cast<wxTextCtrl*>(FindWindow(ID_DIMENSION_1 + static_cast<int>(i)));
        l->Show(montre);
        t->Show(montre);
        if (montre) {
            l->SetLabel(W(d[i].libelle));
            t->ChangeValue(W(Format("%.1f", export_.*(d[i].champ))));
        }
    }
    message_->SetLabel(wxString());
    Layout();
}

// Disabled controls keep their contents, so switching back to a mode finds its values again.
void CG4GPSDlg::Modes() {
    const bool spectre = static_cast<wxRadioButton*>(FindWindow(ID_SPECTRE))->GetValue();
    FindWindow(ID_ENERGIE)->Enable(!spectre);
    for (const int id : {ID_FICHIER, ID_PARCOURIR, ID_FORMAT}) FindWindow(id)->Enable(spectre);
    const bool distribution =
        static_cast<wxRadioButton*>(FindWindow(ID_DISTRIBUTION_ANGULAIRE))->GetValue();
    for (int i = 0; i < 3; ++i) FindWindow(ID_DIRECTION_X + i)->Enable(!distribution);
    FindWindow(ID_DISTRIBUTION)->Enable(distribution);
    for (int i = 0; i < 4; ++i) FindWindow(ID_THETA_MIN + i)->Enable(distribution);
}

// Clears ok on a bad number but does not set it, so one flag started at true covers a series of
// reads. Text after the number is accepted if a blank comes first: "12 mm" gives 12, while "12mm",
// an empty field, "inf" and "nan" are refused.
double CG4GPSDlg::Lire(int id, bool& ok) const {
    const std::string t = static_cast<wxTextCtrl*>(FindWindow(id))->GetValue().utf8_string();
    char* fin = nullptr;
    const double v = std::strtod(t.c_str(), &fin);
    if (fin == t.c_str() || (fin != nullptr && *fin != 0 && *fin != ' ') || !std::isfinite(v))
        ok = false;
    return v;
}

void CG4GPSDlg::OnOK() {
    // The values on a copy first: the export keeps its own until all of them pass.
    CExportGeant4 essai;
    bool ok = true;
    essai.typePosition = typePosition_;
    essai.formePosition = formePosition_;
    // This list must hold each field that Dimensions can name, because it is also what copies the
    // accepted values back to the export.
    const double CExportGeant4::*champs[] = {
        &CExportGeant4::demiLongueurX, &CExportGeant4::demiLongueurY, &CExportGeant4::demiLongueurZ,
        &CExportGeant4::rayon,         &CExportGeant4::rayonInterne,  &CExportGeant4::rayonExterne,
        &CExportGeant4::alpha,         &CExportGeant4::theta,         &CExportGeant4::phi};
    // Only the shape's own dimensions are read from the edits, so the others start from the
    // export's values and return unchanged. The cast is needed because the list points to const
    // members.
    for (const auto c : champs) essai.*const_cast<double CExportGeant4::*>(c) = export_.*c;
    if (!CExportGeant4::FormesDuType(typePosition_).empty()) {
        const std::vector<Dimension> d = Dimensions(formePosition_);
        for (size_t i = 0; i < d.size(); ++i) {
            // Same index as in AfficherForme, so the edit and the field correspond.
            const double v = Lire(ID_DIMENSION_1 + static_cast<int>(i), ok);
            essai.*(d[i].champ) = d[i].absolu ? std::fabs(v) : v;
        }
    }
    for (int i = 0; i < 3; ++i) {
        essai.centreSource[i] = Lire(ID_CENTRE_X + i, ok);
        essai.directionTir[i] = Lire(ID_DIRECTION_X + i, ok);
    }
    essai.typeEnergie = static_cast<wxRadioButton*>(FindWindow(ID_SPECTRE))->GetValue() ? 111 : 110;
    essai.typeDirection =
        static_cast<wxRadioButton*>(FindWindow(ID_DISTRIBUTION_ANGULAIRE))->GetValue() ? 301 : 300;
    essai.typeDistributionAngulaire =
        static_cast<wxChoice*>(FindWindow(ID_DISTRIBUTION))->GetSelection() == 1 ? 303 : 302;
    // Only the values of the chosen modes are read.
    essai.energieIncidente =
        essai.typeEnergie == 110 ? Lire(ID_ENERGIE, ok) : export_.energieIncidente;
    double* angles[4] = {&essai.angleThetaMin, &essai.angleThetaMax, &essai.anglePhiMin,
                         &essai.anglePhiMax};
    for (int i = 0; i < 4; ++i) *angles[i] = Lire(ID_THETA_MIN + i, ok);
    std::string refus;
    if (!ok) refus = Texte(85052);
    // Runs only when all the fields read are numbers. The text it leaves in refus, not an answer,
    // tells whether the source is refused.
    if (refus.empty()) essai.VerifierSource(refus);
    if (!refus.empty()) {
        message_->SetLabel(W(refus));
        return;
    }
    const std::string fichier =
        static_cast<wxTextCtrl*>(FindWindow(ID_FICHIER))->GetValue().utf8_string();
    if (essai.typeEnergie == 111) {
        if (fichier.empty()) {
            message_->SetLabel(W(Texte(85053)));
            return;
        }
        // Read into a local spectrum, so a file that fails or holds no point leaves the export's
        // spectrum untouched.
        CSpectreEnergie lu;
        const bool lu2 =
            export_.formatFlux == 301
                ? lu.LireFormatTableau(fichier, export_.uniteEnergieFlux, export_.uniteFlux)
                : lu.LireFormatDeuxColonnes(fichier, export_.uniteEnergieFlux, export_.uniteFlux);
        if (!lu2 || lu.GetNombrePoints() == 0) {
            message_->SetLabel(W(Texte(85054)));
            return;
        }
        *export_.spectre = lu;
    }
    // Accepted: the values go back to the export.
    export_.typePosition = typePosition_;
    export_.formePosition = formePosition_;
    // No refusal is possible from here on, so the export does not end up with half of the new
    // values.
    for (const auto c : champs) export_.*const_cast<double CExportGeant4::*>(c) = essai.*c;
    for (int i = 0; i < 3; ++i)
        export_.centreSource[i] = essai.centreSource[i],
        export_.directionTir[i] = essai.directionTir[i];
    if (essai.typeEnergie == 110) export_.energieIncidente = essai.energieIncidente;
    export_.angleThetaMin = essai.angleThetaMin, export_.angleThetaMax = essai.angleThetaMax;
    export_.anglePhiMin = essai.anglePhiMin, export_.anglePhiMax = essai.anglePhiMax;
    export_.typeEnergie = essai.typeEnergie;
    export_.typeDirection = essai.typeDirection;
    export_.typeDistributionAngulaire = essai.typeDistributionAngulaire;
    // Stored in both energy modes, so the path is proposed again at the next opening.
    export_.fichierFlux = fichier;
    EndModal(wxID_OK);
}
