/*
 * Builds the histogram dialog and keeps three copies of each setting in step: the text in an edit,
 * the dialog's public member, and the detector object of the kind on show. Filling or typing in an
 * edit raises a text event, and OnChange passes the value on to the member and the detector, so
 * programmatic fills take the same path as the user. The Afficher methods only set buttons, labels
 * and enabled states; the flags they follow are changed by the On handlers. OnChange judges one
 * edit at a time, whereas OnOK reads all eight again before it ends the dialog. The controls must
 * exist before any handler runs, so construction comes first, then binding, then the fill at
 * opening.
 */
#include "geant4_export/ui/CG4HistogrammeDlg.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>

#include "controls/ui/BoutonsDialogue.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Points to the dialog constructed last, or is null when that one has been destroyed; it does not
// own it.
CG4HistogrammeDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// Parallel to kNoms and to the entries appended to type_ in Construire: row i of the list stands
// for kTypes[i], so the three must keep the same order.
const int32_t kTypes[3] = {600, 601, 602};
const char* const kNoms[3] = {"Dose", "LET", "Interactions"};

// The superscript two is written as its UTF-8 bytes because W decodes UTF-8. The closing
// parenthesis also ends the hex escape; a hex digit in its place would be taken into it.
std::string Unite(int32_t type) { return type == 601 ? "MeV / (g/cm\xC2\xB2)" : "   MeV"; }

// The whole text as a finite number; false for an empty text, words, "nan", "inf" or 1e400.
bool LireNombre(const wxString& texte, double& v) {
    // Keeps the bytes alive while debut and fin point into them.
    const std::string t = texte.utf8_string();
    const char* debut = t.c_str();
    char* fin = nullptr;
    // strtod skips leading blanks and follows the decimal separator of the C locale. With a point
    // as separator, "1,5" stops at the comma and is refused by the last test.
    v = std::strtod(debut, &fin);
    if (fin == debut) return false;
    while (*fin == ' ') ++fin;
    // Only spaces may follow the number: "12 " passes, "12x" does not. On failure v may hold a
    // partial or infinite value, so callers must test the result before using it.
    return *fin == 0 && std::isfinite(v);
}

// A whole number (for the counts); false otherwise.
bool LireEntier(const wxString& texte, int32_t& n) {
    double v = 0;
    // The range is tested before the cast, since converting a double that does not fit an int32_t
    // is undefined. The test is on the value, not the spelling: "1e3" gives 1000 and "2.0" gives
    // 2, while "2.5" is refused and leaves n untouched.
    if (!LireNombre(texte, v) || v != std::floor(v) || std::fabs(v) > 2147483647.0) return false;
    n = static_cast<int32_t>(v);
    return true;
}

// The cast is unchecked, so id must belong to a text control that Construire has already created.
wxTextCtrl* Edit(wxWindow* w, int id) { return static_cast<wxTextCtrl*>(w->FindWindow(id)); }

}  // namespace

CG4HistogrammeDlg* CG4HistogrammeDlg::Courant() { return courant; }

CG4HistogrammeDlg::CG4HistogrammeDlg(wxWindow* parent)
    : wxDialog(parent, IDD, W(Texte(93002)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    courant = this;
    Construire();
    // The init event is sent when the dialog is shown, not here, so the caller can set the public
    // members between construction and showing; OnInitDialog then displays them.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
}

CG4HistogrammeDlg::~CG4HistogrammeDlg() {
    // A newer dialog may have taken the pointer over; the test keeps this destructor from clearing
    // that one's entry.
    if (courant == this) courant = nullptr;
}

// The returned pointer refers to a member of this dialog and is valid only as long as the dialog
// lives.
CG4SensitiveDetector* CG4HistogrammeDlg::Courant(int32_t type) {
    if (type == 600) return &dose;
    if (type == 601) return &spectreLET;
    if (type == 602) return &interactions;
    return nullptr;
}

void CG4HistogrammeDlg::Construire() {
    auto* haut = new wxBoxSizer(wxVERTICAL);
    auto* ligneType = new wxBoxSizer(wxHORIZONTAL);
    ligneType->Add(new wxStaticText(this, wxID_ANY, W(Texte(93003))), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    type_ = new wxChoice(this, ID_TYPE);
    for (const unsigned t : {93001u, 34030u, 34611u}) type_->Append(W(Texte(t)));
    ligneType->Add(type_, 1);
    haut->Add(ligneType, 0, wxEXPAND | wxALL, 10);

    // One group per scale: its radio button, bounds, bin width or count, and units (sized for
    // the longest unit).
    const wxString large = W(Unite(601));
    // Called once per scale; the flag selects the ids, the texts and the member pointers to fill,
    // so both columns keep the same layout.
    auto groupe = [&](bool lineaire) {
        // Four columns filled cell by cell. The one-pixel spacers stand in for empty cells: each
        // row must add exactly four items, or everything after it shifts.
        auto* g = new wxFlexGridSizer(4, 6, 8);
        const int idEchelle = lineaire ? ID_LINEAIRE : ID_LOGARITHMIQUE;
        auto* r = new wxRadioButton(this, idEchelle, W(Texte(lineaire ? 93004 : 93005)),
                                    wxDefaultPosition, wxDefaultSize, lineaire ? wxRB_GROUP : 0);
        (lineaire ? lin_ : log_) = r;
        g->Add(r);
        for (int k = 0; k < 3; ++k) g->AddSpacer(1);
        const int idMin = lineaire ? ID_EMIN_LIN : ID_EMIN_LOG,
                  idMax = lineaire ? ID_EMAX_LIN : ID_EMAX_LOG;
        const int unites = lineaire ? ID_UNITES_LIN : ID_UNITES_LOG;
        g->Add(
            new wxStaticText(this, lineaire ? ID_LIBELLE_LIN_1 : ID_LIBELLE_LOG_1, W(Texte(93006))),
            0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxTextCtrl(this, idMin, wxString(), wxDefaultPosition, wxSize(90, -1)));
        g->Add(new wxStaticText(this, unites, large), 0, wxALIGN_CENTER_VERTICAL);
        g->AddSpacer(1);
        g->Add(
            new wxStaticText(this, lineaire ? ID_LIBELLE_LIN_2 : ID_LIBELLE_LOG_2, W(Texte(93007))),
            0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxTextCtrl(this, idMax, wxString(), wxDefaultPosition, wxSize(90, -1)));
        g->Add(new wxStaticText(this, unites == ID_UNITES_LIN ? ID_UNITE_MAX_LIN : ID_UNITE_MAX_LOG,
                                large),
               0, wxALIGN_CENTER_VERTICAL);
        g->AddSpacer(1);
        // wxRB_GROUP starts a new group here, and the count button created next joins it, so width
        // and count exclude each other within a scale.
        auto* parPas = new wxRadioButton(this, lineaire ? ID_PAS_LIN : ID_PAS_LOG,
                                         W(Texte(lineaire ? 93008 : 93009)), wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP);
        g->Add(parPas, 0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxTextCtrl(this, lineaire ? ID_VALEUR_PAS_LIN : ID_VALEUR_PAS_LOG, wxString(),
                              wxDefaultPosition, wxSize(90, -1)));
        g->Add(new wxStaticText(this, unites == ID_UNITES_LIN ? ID_UNITE_PAS_LIN : ID_UNITE_PAS_LOG,
                                large),
               0, wxALIGN_CENTER_VERTICAL);
        g->AddSpacer(1);
        auto* parNombre =
            new wxRadioButton(this, lineaire ? ID_NOMBRE_LIN : ID_NOMBRE_LOG, W(Texte(93010)));
        g->Add(parNombre, 0, wxALIGN_CENTER_VERTICAL);
        g->Add(new wxTextCtrl(this, lineaire ? ID_VALEUR_NOMBRE_LIN : ID_VALEUR_NOMBRE_LOG,
                              wxString(), wxDefaultPosition, wxSize(90, -1)));
        g->AddSpacer(1);
        g->AddSpacer(1);
        (lineaire ? pasLinBouton_ : pasLogBouton_) = parPas;
        (lineaire ? nombreLinBouton_ : nombreLogBouton_) = parNombre;
        return g;
    };
    auto* echelles = new wxBoxSizer(wxHORIZONTAL);
    echelles->Add(groupe(true), 0, wxRIGHT, 16);
    echelles->Add(groupe(false), 0);
    haut->Add(echelles, 0, wxLEFT | wxRIGHT, 10);
    // The scale buttons are one group although they sit in two columns.
    log_->SetWindowStyle(log_->GetWindowStyle() & ~wxRB_GROUP);

    // The width of 460 is also the one passed to Wrap in Message; change both together.
    message_ = new wxStaticText(this, ID_MESSAGE, wxString(), wxDefaultPosition, wxSize(460, 36));
    haut->Add(message_, 0, wxEXPAND | wxALL, 10);
    haut->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    ChargerImagesBoutons(ok_, annuler_);
    SetSizerAndFit(haut);

    // Bound only now that every control exists, because the handlers reach the other controls
    // through the member pointers and FindWindow.
    type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelchangeType(); });
    lin_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnLineaire(); });
    log_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnLogarithmique(); });
    pasLinBouton_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnPasLin(); });
    nombreLinBouton_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnNombreGroupesLin(); });
    pasLogBouton_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnPasLog(); });
    nombreLogBouton_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnNombreGroupesLog(); });
    for (const int id : {ID_EMIN_LIN, ID_EMAX_LIN, ID_EMIN_LOG, ID_EMAX_LOG, ID_VALEUR_PAS_LIN,
                         ID_VALEUR_NOMBRE_LIN, ID_VALEUR_PAS_LOG, ID_VALEUR_NOMBRE_LOG})
        Edit(this, id)->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnChange(id); });
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

// Reads parPasLin but leaves the lineaire flag alone, which is up to the caller. Setting a radio
// button from code raises no event, so the handlers are not run again.
void CG4HistogrammeDlg::AfficherEchelleLineaire() {
    lin_->SetValue(true);
    log_->SetValue(false);
    for (const int id : {ID_LIBELLE_LIN_1, ID_EMIN_LIN, ID_UNITES_LIN, ID_LIBELLE_LIN_2,
                         ID_EMAX_LIN, ID_UNITE_MAX_LIN, ID_PAS_LIN, ID_VALEUR_PAS_LIN,
                         ID_UNITE_PAS_LIN, ID_NOMBRE_LIN, ID_VALEUR_NOMBRE_LIN})
        FindWindow(id)->Enable(true);
    for (const int id : {ID_LIBELLE_LOG_1, ID_EMIN_LOG, ID_UNITES_LOG, ID_LIBELLE_LOG_2,
                         ID_EMAX_LOG, ID_UNITE_MAX_LOG, ID_PAS_LOG, ID_VALEUR_PAS_LOG,
                         ID_UNITE_PAS_LOG, ID_NOMBRE_LOG, ID_VALEUR_NOMBRE_LOG})
        FindWindow(id)->Enable(false);
    // Must follow the loop above, which enabled both the width and the count; this call disables
    // the one not in use.
    if (parPasLin) AfficherPasLin();
    else AfficherNombreGroupesLin();
}

void CG4HistogrammeDlg::AfficherEchelleLogarithmique() {
    lin_->SetValue(false);
    log_->SetValue(true);
    for (const int id : {ID_LIBELLE_LIN_1, ID_EMIN_LIN, ID_UNITES_LIN, ID_LIBELLE_LIN_2,
                         ID_EMAX_LIN, ID_UNITE_MAX_LIN, ID_PAS_LIN, ID_VALEUR_PAS_LIN,
                         ID_UNITE_PAS_LIN, ID_NOMBRE_LIN, ID_VALEUR_NOMBRE_LIN})
        FindWindow(id)->Enable(false);
    for (const int id : {ID_LIBELLE_LOG_1, ID_EMIN_LOG, ID_UNITES_LOG, ID_LIBELLE_LOG_2,
                         ID_EMAX_LOG, ID_UNITE_MAX_LOG, ID_PAS_LOG, ID_VALEUR_PAS_LOG,
                         ID_UNITE_PAS_LOG, ID_NOMBRE_LOG, ID_VALEUR_NOMBRE_LOG})
        FindWindow(id)->Enable(true);
    // As on the linear side, the step mode is applied last so that it can disable one of the two
    // edits just enabled.
    if (parPasLog) AfficherPasLog();
    else AfficherNombreGroupesLog();
}

void CG4HistogrammeDlg::AfficherPasLin() {
    pasLinBouton_->SetValue(true);
    nombreLinBouton_->SetValue(false);
    for (const int id : {ID_PAS_LIN, ID_VALEUR_PAS_LIN, ID_UNITE_PAS_LIN, ID_NOMBRE_LIN})
        FindWindow(id)->Enable(true);
    // A disabled edit keeps its text, and OnOK still checks it.
    FindWindow(ID_VALEUR_NOMBRE_LIN)->Enable(false);
}

void CG4HistogrammeDlg::AfficherNombreGroupesLin() {
    pasLinBouton_->SetValue(false);
    nombreLinBouton_->SetValue(true);
    for (const int id : {ID_PAS_LIN, ID_NOMBRE_LIN, ID_VALEUR_NOMBRE_LIN})
        FindWindow(id)->Enable(true);
    // Both radio buttons stay enabled so that the user can switch back to the width.
    for (const int id : {ID_VALEUR_PAS_LIN, ID_UNITE_PAS_LIN}) FindWindow(id)->Enable(false);
}

void CG4HistogrammeDlg::AfficherPasLog() {
    pasLogBouton_->SetValue(true);
    nombreLogBouton_->SetValue(false);
    for (const int id : {ID_PAS_LOG, ID_VALEUR_PAS_LOG, ID_UNITE_PAS_LOG, ID_NOMBRE_LOG})
        FindWindow(id)->Enable(true);
    FindWindow(ID_VALEUR_NOMBRE_LOG)->Enable(false);
}

void CG4HistogrammeDlg::AfficherNombreGroupesLog() {
    pasLogBouton_->SetValue(false);
    nombreLogBouton_->SetValue(true);
    for (const int id : {ID_PAS_LOG, ID_NOMBRE_LOG, ID_VALEUR_NOMBRE_LOG})
        FindWindow(id)->Enable(true);
    for (const int id : {ID_VALEUR_PAS_LOG, ID_UNITE_PAS_LOG}) FindWindow(id)->Enable(false);
}

// Relabels both scales, including the disabled one, so a later change of scale needs no refresh of
// the units.
void CG4HistogrammeDlg::AfficherUnites() {
    for (const int id : {ID_UNITES_LIN, ID_UNITE_MAX_LIN, ID_UNITE_PAS_LIN, ID_UNITES_LOG,
                         ID_UNITE_MAX_LOG, ID_UNITE_PAS_LOG})
        static_cast<wxStaticText*>(FindWindow(id))->SetLabel(W(Unite(typeDetecteur)));
}

// Gives all three kinds the same settings, replacing what they held, so it is meant for the
// opening and not for a change of kind.
void CG4HistogrammeDlg::CopierVersDetecteurs() {
    for (CG4SensitiveDetector* d : {Courant(600), Courant(601), Courant(602)}) {
        d->nbGroupesLin = nbGroupesLin, d->emaxLin = emaxLin, d->eminLin = eminLin,
        d->pasLin = pasLin;
        d->nbGroupesLog = nbGroupesLog, d->emaxLog = emaxLog, d->eminLog = eminLog,
        d->pasLog = pasLog;
        d->lineaire = lineaire;
        // A detector has a single step mode, taken from the scale in use: with lineaire true,
        // parPasLin false and parPasLog true, parPas becomes false.
        d->parPas = lineaire ? parPasLin : parPasLog;
    }
}

void CG4HistogrammeDlg::OnInitDialog() {
    if (lineaire) AfficherEchelleLineaire();
    else AfficherEchelleLogarithmique();
    // A code outside kTypes leaves the list without a selection and nomDetecteur as it was.
    for (int i = 0; i < 3; ++i)
        if (kTypes[i] == typeDetecteur) {
            type_->SetSelection(i);
            nomDetecteur = kNoms[i];
        }
    // Filling an edit runs its change handler, which stores the shown value.
    if (!energiesSpectre.empty()) {
        // The upper bounds are filled before the lower ones, whose check compares against them.
        // The member takes the rounded text: a last energy of 250.04 shows as "250.0" and is
        // stored as 250.
        Edit(this, ID_EMAX_LIN)->SetValue(W(Format("%.1f", energiesSpectre.back())));
        Edit(this, ID_EMAX_LOG)->SetValue(W(Format("%.1f", energiesSpectre.back())));
    } else {
        Edit(this, ID_EMAX_LIN)->SetValue(W(Format("%.1f", emaxLin)));
        Edit(this, ID_EMAX_LOG)->SetValue(W(Format("%.1f", emaxLog)));
    }
    Edit(this, ID_EMIN_LIN)->SetValue(W(Format("%.1f", eminLin)));
    // The exponent format keeps small values visible: 0.001 shows as "1e-03", where one decimal
    // would show "0.0" and OnChange would store 0.
    Edit(this, ID_EMIN_LOG)->SetValue(W(Format("%.0e", eminLog)));
    Edit(this, ID_VALEUR_PAS_LIN)->SetValue(W(Format("%.1f", pasLin)));
    Edit(this, ID_VALEUR_NOMBRE_LIN)->SetValue(W(Format("%i", nbGroupesLin)));
    Edit(this, ID_VALEUR_PAS_LOG)->SetValue(W(Format("%.0e", pasLog)));
    Edit(this, ID_VALEUR_NOMBRE_LOG)->SetValue(W(Format("%i", nbGroupesLog)));
    AfficherUnites();
    // Comes last because the fills above have changed the members to their displayed values and
    // have reached only the kind on show.
    CopierVersDetecteurs();
}

// An empty text clears the line. The validity is separate from the text because OnOK shows a
// problem while leaving the button enabled.
void CG4HistogrammeDlg::Message(const std::string& texte, bool valide) {
    ok_.Enable(valide);
    message_->SetLabel(W(texte));
    // Wrap inserts line breaks into the current label, so it must come after SetLabel.
    message_->Wrap(460);
}

void CG4HistogrammeDlg::OnChange(int id) {
    const wxString texte = Edit(this, id)->GetValue();
    double v = 0;
    int32_t n = 0;
    const bool compte = id == ID_VALEUR_NOMBRE_LIN || id == ID_VALEUR_NOMBRE_LOG;
    // Text that is not a number reads as 0.
    const bool lu = compte ? LireEntier(texte, n) : LireNombre(texte, v);
    // An unreadable text is stored as 0 and not skipped. An emptied upper linear bound thus passes
    // here when eminLin is 0; OnOK refuses it because it parses the text again.
    if (!lu) v = 0, n = 0;
    CG4SensitiveDetector* d = Courant(typeDetecteur);
    std::string m;
    const std::string borne = Texte(34612), fin = Texte(34609);
    switch (id) {
        case ID_EMIN_LIN:
            // The value is stored before it is checked, here and in the other cases, so members
            // and detector follow the edit even when it is refused.
            eminLin = v;
            if (d) d->eminLin = v;
            // Strict comparison: equal bounds pass.
            if (v > emaxLin) m = borne + " " + Texte(34613) + " " + fin;
            break;
        case ID_EMAX_LIN:
            emaxLin = v;
            if (d) d->emaxLin = v;
            if (v < eminLin) m = borne + " " + Texte(34615) + " " + fin;
            break;
        case ID_EMIN_LOG:
            eminLog = v;
            if (d) d->eminLog = v;
            if (v > emaxLog) m = borne + " " + Texte(34613) + " " + fin;
            // Tested second so that its message replaces the previous one: a logarithmic scale
            // cannot start at zero or below, whatever the upper bound.
            if (v <= 0) m = borne + " " + Texte(34614) + " " + fin;
            break;
        case ID_EMAX_LOG:
            emaxLog = v;
            if (d) d->emaxLog = v;
            if (v < eminLog) m = borne + " " + Texte(34615) + " " + fin;
            break;
        case ID_VALEUR_PAS_LIN:
            pasLin = v;
            if (d) d->pasLin = v;
            if (v <= 0) m = Texte(34616) + " " + fin;
            break;
        case ID_VALEUR_PAS_LOG:
            pasLog = v;
            if (d) d->pasLog = v;
            if (v <= 0) m = Texte(34616) + " " + fin;
            break;
        case ID_VALEUR_NOMBRE_LIN:
            nbGroupesLin = n;
            if (d) d->nbGroupesLin = n;
            if (n < 1) m = Texte(34617) + " " + fin;
            break;
        case ID_VALEUR_NOMBRE_LOG:
            nbGroupesLog = n;
            if (d) d->nbGroupesLog = n;
            if (n < 1) m = Texte(34617) + " " + fin;
            break;
        default: return;
    }
    // The verdict concerns this edit alone and replaces the one left by any other edit.
    Message(m, m.empty());
}

void CG4HistogrammeDlg::OnLineaire() {
    AfficherEchelleLineaire();
    lineaire = true;
    // Stored into the kind at once, like the logarithmic choice.
    if (CG4SensitiveDetector* d = Courant(typeDetecteur)) d->lineaire = true;
}

void CG4HistogrammeDlg::OnLogarithmique() {
    AfficherEchelleLogarithmique();
    lineaire = false;
    if (CG4SensitiveDetector* d = Courant(typeDetecteur)) d->lineaire = false;
}

void CG4HistogrammeDlg::OnPasLin() {
    // The flag is what the scale display reads later to restore this choice; the detector receives
    // it in OnOK.
    parPasLin = true;
    AfficherPasLin();
}
void CG4HistogrammeDlg::OnNombreGroupesLin() {
    parPasLin = false;
    AfficherNombreGroupesLin();
}
void CG4HistogrammeDlg::OnPasLog() {
    parPasLog = true;
    AfficherPasLog();
}
void CG4HistogrammeDlg::OnNombreGroupesLog() {
    parPasLog = false;
    AfficherNombreGroupesLog();
}

void CG4HistogrammeDlg::OnSelchangeType() {
    const int i = type_->GetSelection();
    // No selection gives -1, which must not index the tables.
    if (i < 0 || i > 2) return;
    // Set before the edits are filled, because OnChange stores into the kind named by
    // typeDetecteur; otherwise the new values would go to the previous kind.
    typeDetecteur = kTypes[i];
    nomDetecteur = kNoms[i];
    const CG4SensitiveDetector& d = *Courant(typeDetecteur);
    lineaire = d.lineaire;
    parPasLin = d.parPas;
    // The copy: filling the edits stores into this same kind.
    const CG4SensitiveDetector k = d;
    AfficherUnites();
    Edit(this, ID_VALEUR_NOMBRE_LIN)->SetValue(W(Format("%i", k.nbGroupesLin)));
    Edit(this, ID_VALEUR_PAS_LIN)->SetValue(W(Format("%.1f", k.pasLin)));
    // This check still sees the upper bound of the previous kind: a lower bound of 150 against an
    // old 100 sets a message, and the next fill, say 300, clears it.
    Edit(this, ID_EMIN_LIN)->SetValue(W(Format("%.1f", k.eminLin)));
    Edit(this, ID_EMAX_LIN)->SetValue(W(Format("%.1f", k.emaxLin)));
    Edit(this, ID_VALEUR_NOMBRE_LOG)->SetValue(W(Format("%i", k.nbGroupesLog)));
    Edit(this, ID_VALEUR_PAS_LOG)->SetValue(W(Format("%.0e", k.pasLog)));
    Edit(this, ID_EMIN_LOG)->SetValue(W(Format("%.0e", k.eminLog)));
    Edit(this, ID_EMAX_LOG)->SetValue(W(Format("%.1f", k.emaxLog)));
    if (lineaire) AfficherEchelleLineaire();
    else AfficherEchelleLogarithmique();
}

void CG4HistogrammeDlg::OnOK() {
    // Stored before the checks, so a refused OK has already updated the scale and step mode of
    // this kind.
    if (CG4SensitiveDetector* d = Courant(typeDetecteur)) {
        d->lineaire = lineaire;
        d->parPas = lineaire ? parPasLin : parPasLog;
    }
    // Every edit must read as a number within its range, also those of the scale not in use.
    struct Borne {
        // The limits are inclusive and are taken at the click: each bound is limited by the member
        // holding the opposite one, as OnChange last stored it.
        int id;
        double min, max;
    } bornes[] = {{ID_EMIN_LIN, 0, emaxLin},        {ID_EMAX_LIN, eminLin, 1e10},
                  {ID_EMIN_LOG, 1e-10, emaxLog},    {ID_EMAX_LOG, eminLog, 1e10},
                  {ID_VALEUR_PAS_LIN, 1e-10, 1e10}, {ID_VALEUR_NOMBRE_LIN, 1, 100000},
                  {ID_VALEUR_PAS_LOG, 1e-10, 1e10}, {ID_VALEUR_NOMBRE_LOG, 1, 100000}};
    // Stops at the first failure, so the order of the table decides which problem is reported when
    // there are several.
    for (const Borne& b : bornes) {
        double v = 0;
        int32_t n = 0;
        const bool compte = b.id == ID_VALEUR_NOMBRE_LIN || b.id == ID_VALEUR_NOMBRE_LOG;
        const wxString texte = Edit(this, b.id)->GetValue();
        const bool lu = compte ? LireEntier(texte, n) : LireNombre(texte, v);
        // Brings counts into the same comparison as the other values: 100000 passes, 100001 is
        // refused.
        if (compte) v = n;
        if (!lu || v < b.min || v > b.max) {
            // The text must take a string and then two floating-point values, in that order.
            // Passing true keeps OK enabled so that the user can correct the edit and try again.
            Message(Format(Texte(93011).c_str(), texte.utf8_string().c_str(), b.min, b.max), true);
            Edit(this, b.id)->SetFocus();
            return;
        }
    }
    // Reached only when all eight edits have passed; the results stay in the public members for
    // the caller to read.
    EndModal(wxID_OK);
}
