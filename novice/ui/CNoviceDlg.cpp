/*
 * Main dialog for setting up and launching a NOVICE run. The parameters live in logique.calcul.p:
 * handlers pass the user's changes to logique or write them there, then Afficher copies the
 * parameters to the controls and Appliquer sets what is enabled. Typed paths are taken silently at
 * each key and marked in saisi_, and VerifierSaisies takes them again aloud before Prepare, Run or
 * OK. The option dialogs work on copies that are written back only on IDOK. During a run
 * logique.enCours blocks closing and leaves Stop enabled.
 */
#include "novice/ui/CNoviceDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/AideHtml.h"
#include "controls/ui/BoutonsDialogue.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "foundation/Application.h"
#include "novice/ui/CAdjointDlg.h"
#include "novice/ui/CPostProcessingNoviceDlg.h"
#include "novice/ui/CSousDialoguesNovice.h"
#include "novice/ui/CXrayDlg.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Set only while a ShowModal call is running; null otherwise.
CNoviceDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
wxString U(const std::string& s) { return wxString::FromUTF8(s); }

// The file fields: edit, chooser, filter text, patterns, default extension.
struct FichierChamp {
    // Window ids of the edit field and of its "..." button; OnChoisirFichier finds a row by the
    // button's id.
    int edit, bouton;
    unsigned filtre;
    // Appended to the translated filter text: it ends the label, gives the patterns after the bar
    // and closes the list with a double bar.
    const char* motifs;
    const char* extension;
};
// The row order is a contract. Rows 0 to 2 are geometry, materials and detectors and are cast to
// ChampNovice, rows 3 to 5 are spectra 0 to 2, and rows 6 and 7 are the electron and proton flux.
// Afficher, PrendreChamp and OnChoisirFichier all rely on it, so a row moved here must move there
// too.
const FichierChamp fichiers[] = {
    {1334, 1348, 81000, " (*.geo)|*.geo||", "geo"},
    {1380, 1350, 81002, " (*.mat)|*.mat||", "mat"},
    {1338, 1349, 81001, " (*.det)|*.det||", "det"},
    {1364, 1367, 34933, " (*.dat, *.del)|*.dat;*.del||", "dat"},
    {1365, 1368, 34935, " (*.dat,*.dph)|*.dat;*.dph||", "dat"},
    {1366, 1369, 34934, " (*.dat,*.dpr)|*.dat;*.dpr||", "dat"},
    {1357, 1359, 34926, " (*.dat,*.trp)|*.dat;*.trp||", "dat"},
    {1358, 1360, 34927, " (*.dat,*.trp,*.sol)|*.dat;*.trp;*.sol||", "dat"},
};

}  // namespace

CNoviceDlg* CNoviceDlg::Courant() { return courant; }

CNoviceDlg::CNoviceDlg(wxWindow* parent, COrvaneDoc& document, bool decksEcrits,
                       const std::string& geometrie, const std::string& materiaux,
                       const std::string& detecteurs)
    : wxDialog(parent, IDD, T(85700)), document_(document) {
    // Null when the document has no detectors object, so Ouvrir must be given a pointer that may
    // be null.
    std::vector<int32_t>* selection =
        document.m_pDetecteursNovice ? document.m_pDetecteursNovice->Selection() : nullptr;
    logique.calcul.SetFenetre(this);
    // Done before any control is built, since Afficher and Appliquer at the end of the constructor
    // read the parameters from logique.
    logique.Ouvrir(document.m_parametresNovice, document.m_pRacine, selection, decksEcrits,
                   geometrie, materiaux, detecteurs);

    auto* principal = new wxBoxSizer(wxVERTICAL);
    // Builds one file row: the leading label or check box, the edit field and the "..." button. k
    // is both the row in fichiers and the slot in parcourir_, and the handlers capture it by value
    // because they outlive this call.
    auto ligneFichier = [this](wxSizer* boite, size_t k, wxWindow* devant) {
        auto* ligne = new wxBoxSizer(wxHORIZONTAL);
        ligne->Add(devant, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        auto* edit = new wxTextCtrl(this, fichiers[k].edit, wxEmptyString, wxDefaultPosition,
                                    wxSize(340, -1));
        ligne->Add(edit, 1, wxEXPAND | wxRIGHT, 4);
        parcourir_[k].Create(this, fichiers[k].bouton, "...");
        ligne->Add(&parcourir_[k]);
        boite->Add(ligne, 0, wxEXPAND | wxALL, 2);
        // A path being typed is taken at each key without a word (its validity enables the
        // buttons); its refusal is said once, by Prepare, Run or OK.
        edit->Bind(wxEVT_TEXT, [this, k](wxCommandEvent&) {
            // Marks the field as typed, so that VerifierSaisies takes it again later with messages
            // on.
            saisi_[k] = true;
            // Lives until the end of the handler, so it covers both calls below.
            SilenceMessages silence;
            PrendreChamp(k);
            Appliquer();
        });
        parcourir_[k].Bind(wxEVT_BUTTON,
                           [this, k](wxCommandEvent&) { OnChoisirFichier(fichiers[k].bouton); });
    };

    auto* boiteFichiers = new wxStaticBoxSizer(wxVERTICAL, this, T(85701));
    for (size_t k = 0; k < 3; ++k)
        ligneFichier(boiteFichiers, k,
                     new wxStaticText(this, wxID_ANY, T(85702 + static_cast<unsigned>(k)),
                                      wxDefaultPosition, wxSize(90, -1)));
    principal->Add(boiteFichiers, 0, wxEXPAND | wxALL, 4);

    auto* boiteType = new wxStaticBoxSizer(wxHORIZONTAL, this, T(85705));
    // For each run type: the radio's id, the type given to OnType, the id of its options button
    // and the label text.
    const struct {
        int radio, type, options;
        unsigned texte;
    } types[] = {{1351, NOVICE_SIGMA, 1378, 85706},
                 {1352, NOVICE_ADJOINT, 1379, 85707},
                 {1353, NOVICE_IMAGE, 1354, 85708},
                 {1302, NOVICE_XRAY, 1300, 85709}};
    bool premier = true;
    for (const auto& t : types) {
        auto* colonne = new wxBoxSizer(wxVERTICAL);
        // Only the first radio carries wxRB_GROUP; the later ones join its exclusive group.
        auto* radio = new wxRadioButton(this, t.radio, T(t.texte), wxDefaultPosition, wxDefaultSize,
                                        premier ? wxRB_GROUP : 0);
        premier = false;
        colonne->Add(radio, 0, wxALL, 2);
        auto* options = new wxButton(this, t.options, T(85710));
        colonne->Add(options, 0, wxALL, 2);
        boiteType->Add(colonne, 1, wxALL, 2);
        // Copied because the handler runs long after t and the local table are gone.
        const int type = t.type;
        radio->Bind(wxEVT_RADIOBUTTON, [this, type](wxCommandEvent&) { OnType(type); });
    }
    principal->Add(boiteType, 0, wxEXPAND | wxALL, 4);
    // The options buttons were made in the loop without being kept, so they are found again by id;
    // these ids must match the table above.
    FindWindow(1378)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSigma(); });
    FindWindow(1379)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdjoint(); });
    FindWindow(1354)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImage(); });
    FindWindow(1300)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnXray(); });

    auto* boiteSpectres = new wxStaticBoxSizer(wxVERTICAL, this, T(85711));
    for (size_t k = 3; k < 6; ++k) {
        // Spectrum index from the row: k = 4 gives i = 1, hence check box 1362 and chooser button
        // 1368, which is row 4 of fichiers again.
        const int i = static_cast<int>(k) - 3;
        auto* coche = new wxCheckBox(this, 1361 + i, T(85712 + static_cast<unsigned>(i)),
                                     wxDefaultPosition, wxSize(90, -1));
        coche->Bind(wxEVT_CHECKBOX, [this, i, coche](wxCommandEvent&) {
            logique.SetSpectreUtilise(i, coche->GetValue());
            Appliquer();
            // Ticking a spectrum that has no file opens its chooser at once. Appliquer has already
            // run, so the row's state is up to date behind the chooser.
            if (coche->GetValue() &&
                logique.calcul.p.fichierSpectre[static_cast<size_t>(i)].empty())
                OnChoisirFichier(1367 + i);
        });
        ligneFichier(boiteSpectres, k, coche);
    }
    principal->Add(boiteSpectres, 0, wxEXPAND | wxALL, 4);

    auto* boiteFlux = new wxStaticBoxSizer(wxVERTICAL, this, T(85715));
    for (size_t k = 6; k < 8; ++k) {
        const int i = static_cast<int>(k) - 6;
        auto* coche = new wxCheckBox(this, 1355 + i, T(85716 + static_cast<unsigned>(i)),
                                     wxDefaultPosition, wxSize(90, -1));
        coche->Bind(wxEVT_CHECKBOX, [this, i, coche](wxCommandEvent&) {
            logique.SetFluxUtilise(i, coche->GetValue());
            Appliquer();
            const ParametresCalculNovice& p = logique.calcul.p;
            // A path of one character or none counts as no file here, unlike the spectra, where
            // only an empty path does.
            if (coche->GetValue() &&
                (i == 0 ? p.fichierFluxElectron : p.fichierFluxProton).size() <= 1)
                OnChoisirFichier(1359 + i);
        });
        ligneFichier(boiteFlux, k, coche);
    }
    principal->Add(boiteFlux, 0, wxEXPAND | wxALL, 4);

    auto* boiteDetecteurs = new wxStaticBoxSizer(wxHORIZONTAL, this, T(85718));
    // wxRB_GROUP separates the detector mode from the run type radios.
    auto* tous =
        new wxRadioButton(this, 1370, T(85719), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* un = new wxRadioButton(this, 1371, T(85720));
    boiteDetecteurs->Add(tous, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    boiteDetecteurs->Add(un, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    choixDetecteurs_.Create(this, 1372, Texte(85721));
    boiteDetecteurs->Add(&choixDetecteurs_, 0, wxALL, 3);
    tous->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMode(NOVICE_TOUS_DETECTEURS); });
    un->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMode(NOVICE_UN_PAR_DETECTEUR); });
    choixDetecteurs_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirDetecteurs(); });
    principal->Add(boiteDetecteurs, 0, wxEXPAND | wxALL, 4);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    auto* preparer = new wxButton(this, 1374, T(34655));
    actions->Add(preparer, 0, wxALL, 3);
    lancer_.Create(this, 1376, Texte(85722));
    actions->Add(&lancer_, 0, wxALL, 3);
    arret_.Create(this, ID_ARRET, Texte(85723));
    actions->Add(&arret_, 0, wxALL, 3);
    detecteur_ = new wxStaticText(this, 1377, "  0", wxDefaultPosition, wxSize(40, -1));
    actions->Add(detecteur_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    postTraitement_ = new wxCheckBox(this, 1375, T(85724));
    actions->Add(postTraitement_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    principal->Add(actions, 0, wxEXPAND | wxALL, 4);
    preparer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPreparer(); });
    lancer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); });
    arret_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { logique.calcul.Arreter(); });
    postTraitement_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        logique.calcul.p.postTraitement = postTraitement_->GetValue();
    });

    auto* bas = new wxBoxSizer(wxHORIZONTAL);
    auto* optionsCalcul = new wxButton(this, 1382, T(85725));
    auto* date = new wxButton(this, 1373, T(85726));
    bas->Add(optionsCalcul, 0, wxALL, 3);
    bas->Add(date, 0, wxALL, 3);
    bas->AddStretchSpacer();
    bas->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALL, 3);
    principal->Add(bas, 0, wxEXPAND | wxALL, 4);
    optionsCalcul->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptionsCalcul(); });
    date->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDateCalcul(); });
    // Hidden before SetSizerAndFit, so the button takes no room in the French layout.
    if (LangueInterface == LANGUE_FRANCAIS) {
        date->SetLabel(" ");
        date->Hide();
    }
    // No closing while NOVICE runs.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // A close that cannot be vetoed goes through even during a run; Skip leaves the others to
        // the default handling of wxDialog.
        if (logique.enCours && e.CanVeto()) e.Veto();
        else e.Skip();
    });
    SetSizerAndFit(principal);
    Afficher();
    Appliquer();
    AideDialogue(this, 331);  // F1: its section of the help
}

CNoviceDlg::~CNoviceDlg() {
    if (courant == this) courant = nullptr;
}

// Null when no window has this id or when it is not a text field.
wxTextCtrl* CNoviceDlg::Champ(int id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

// Copies the parameters to the controls and never the other way. What is enabled is left to
// Appliquer, which callers run next.
void CNoviceDlg::Afficher() {
    const ParametresCalculNovice& p = logique.calcul.p;
    // Same order as the rows of fichiers, since the loop pairs them by index.
    const std::string textes[] = {p.cheminGeometrie,     p.cheminMateriaux,   p.cheminDetecteurs,
                                  p.fichierSpectre[0],   p.fichierSpectre[1], p.fichierSpectre[2],
                                  p.fichierFluxElectron, p.fichierFluxProton};
    // ChangeValue sends no wxEVT_TEXT, so filling the fields neither marks them as typed nor takes
    // the paths again.
    for (size_t k = 0; k < 8; ++k) Champ(fichiers[k].edit)->ChangeValue(U(textes[k]));
    for (int i = 0; i < 3; ++i)
        static_cast<wxCheckBox*>(FindWindow(1361 + i))
            ->SetValue(p.spectreUtilise[static_cast<size_t>(i)]);
    static_cast<wxCheckBox*>(FindWindow(1355))->SetValue(p.fluxElectronUtilise);
    static_cast<wxCheckBox*>(FindWindow(1356))->SetValue(p.fluxProtonUtilise);
    const int t = p.typeCalcul;
    // Adjoint() is asked first because several type values share radio 1352; a type that matches
    // none of the tests shows as 1351.
    const int radio = logique.Adjoint()   ? 1352
                      : t == NOVICE_IMAGE ? 1353
                      : t == NOVICE_XRAY  ? 1302
                                          : 1351;
    static_cast<wxRadioButton*>(FindWindow(radio))->SetValue(true);
    static_cast<wxRadioButton*>(
        FindWindow(p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR ? 1371 : 1370))
        ->SetValue(true);
    postTraitement_->SetValue(p.postTraitement);
}

// Called after each change that can affect what is allowed. Activation gives pairs of window id
// and state, and an id without a window is skipped.
void CNoviceDlg::Appliquer() {
    for (const auto& [id, actif] : logique.Activation())
        if (wxWindow* w = FindWindow(id)) w->Enable(actif);
    const bool unParDetecteur = logique.calcul.p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR;
    // The Prepare button has another label when there is one run per detector.
    FindWindow(1374)->SetLabel(T(unParDetecteur ? 34656 : 34655));
    // Stop is the reverse of OK and Cancel: it is enabled only during a run, and they are enabled
    // only outside one.
    arret_.Enable(logique.enCours);
    ok_.Enable(!logique.enCours);
    annuler_.Enable(!logique.enCours);
}

void CNoviceDlg::Ouvrir() {
    // Opened on existing files: the three choosers first, and the detectors of the chosen file.
    if (!logique.decksEcrits) {
        OnChoisirFichier(1348);
        OnChoisirFichier(1349);
        OnChoisirFichier(1350);
        // Comes after the choosers because it needs the detector file that was just picked.
        logique.LireDetecteursFichier();
    }
    if (logique.calcul.p.detecteurs.empty())
        BoiteMessage(Texte(85816), MB_OK, MB_ICONEXCLAMATION, Texte(4));
    Afficher();
    Appliquer();
}

// Loads the button images, publishes the dialog through Courant and runs the modal loop. The title
// is kept first, because Occupe rebuilds the caption from it.
int CNoviceDlg::ShowModal() {
    ChargerImagesBoutons(ok_, annuler_);
    for (CButtonVE_Image& b : parcourir_) b.ChargerBitmap(106);
    choixDetecteurs_.ChargerBitmap(110);
    lancer_.ChargerBitmap(110);
    arret_.ChargerBitmap(114);
    titre_ = GetTitle().utf8_string();
    // Restored after the loop, so that a nested dialog of this class gives Courant back to the
    // outer one.
    CNoviceDlg* avant = courant;
    courant = this;
    // The opening step runs once per object, even if ShowModal is called again. CallAfter delays
    // it until events are processed, so the choosers come up once the modal loop is running.
    if (!ouvert_) {
        ouvert_ = true;
        CallAfter([this] { Ouvrir(); });
    }
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

// Sends the text of row k to the setter for its kind and returns the setter's result, which
// VerifierSaisies takes as accepted when it is 0. Row 4, for example, becomes SetSpectre(1, text).
// The last argument of SetFichier and SetFlux is false for typed text and true for a file picked
// in the chooser.
int CNoviceDlg::PrendreChamp(size_t k) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(fichiers[k].edit));
    const std::string texte = edit ? edit->GetValue().utf8_string() : std::string();
    if (k < 3) return logique.SetFichier(static_cast<ChampNovice>(k), texte, false);
    if (k < 6) return logique.SetSpectre(static_cast<int>(k) - 3, texte);
    return logique.SetFlux(static_cast<int>(k) - 6, texte, false);
}

// Takes each typed field again, this time without SilenceMessages, and stops at the first refusal
// with the focus on that field. A refused field keeps its mark, so the next attempt tests it
// again; an accepted one is not tested until it is edited.
bool CNoviceDlg::VerifierSaisies() {
    for (size_t k = 0; k < saisi_.size(); ++k) {
        if (!saisi_[k]) continue;
        if (PrendreChamp(k) != 0) {
            Appliquer();
            if (wxWindow* edit = FindWindow(fichiers[k].edit)) edit->SetFocus();
            return false;
        }
        saisi_[k] = false;
    }
    return true;
}

// wxDialog calls this in its standard OK handling, and false keeps the dialog open. The fields are
// checked only if the base validation passes.
bool CNoviceDlg::Validate() { return wxDialog::Validate() && VerifierSaisies(); }

// Opens the chooser of the row whose button has this id; an id not in the table does nothing. It
// is also called directly by the check boxes and by Ouvrir, not only by the buttons.
void CNoviceDlg::OnChoisirFichier(int id) {
    for (size_t k = 0; k < 8; ++k) {
        if (fichiers[k].bouton != id) continue;
        const ParametresCalculNovice& p = logique.calcul.p;
        DemandeFichier d;
        d.fichierExistant = true;
        d.filtre = Texte(fichiers[k].filtre) + fichiers[k].motifs;
        d.extensionDefaut = fichiers[k].extension;
        const std::string initiaux[] = {p.cheminGeometrie, p.cheminMateriaux, p.cheminDetecteurs};
        // The first three rows start from their present path. The others start in the working
        // folder, where the final slash marks a folder and not a file name, or with no path when
        // that folder is unset.
        d.cheminInitial = k < 3                      ? initiaux[k]
                          : p.dossierTravail.empty() ? std::string()
                                                     : p.dossierTravail + "/";
        const std::string chemin = ChoisirFichier(d);
        if (!chemin.empty()) {
            // The chosen path replaces what was typed, so VerifierSaisies need not take it again.
            // After a cancel the mark stays.
            saisi_[k] = false;
            if (k < 3) logique.SetFichier(static_cast<ChampNovice>(k), chemin, true);
            else if (k < 6) logique.SetSpectre(static_cast<int>(k) - 3, chemin);
            else logique.SetFlux(static_cast<int>(k) - 6, chemin, true);
        }
        Afficher();
        Appliquer();
        return;
    }
}

void CNoviceDlg::OnType(int type) {
    // The adjoint radio stands for the adjoint kind chosen in its options (110, 111 or 112).
    logique.SetType(type == NOVICE_ADJOINT ? logique.calcul.p.typeAdjoint : type);
    // Reads the type back from logique, so the radio shown is the one that matches what is stored.
    Afficher();
    Appliquer();
}

void CNoviceDlg::OnMode(int mode) {
    logique.SetMode(mode);
    Appliquer();
}

void CNoviceDlg::OnChoisirDetecteurs() {
    // Without a detector file there is nothing to choose from, so the user is told and the dialog
    // is not opened.
    if (logique.calcul.p.cheminDetecteurs.empty()) {
        BoiteMessage(Texte(85704) + ": " + Texte(34654), MB_OK, MB_ICONEXCLAMATION, Texte(4));
        return;
    }
    if (ChoisirDetecteurs(logique.calcul.p) && !logique.calcul.p.selection.empty())
        BoiteMessage(logique.TexteSelection(), MB_OK, MB_ICONINFORMATION, Texte(4));
    Appliquer();
}

// Passes the dialog's selection to logique whatever ShowModal returns, then tells whether p holds
// a selection. OnChoisirDetecteurs passes logique's own parameters as p, so the answer reflects
// what SetSelection stored.
bool CNoviceDlg::ChoisirDetecteurs(ParametresCalculNovice& p) {
    CChoixDetecteursMatriceDlg d(this, p.detecteurs, p.selection);
    d.ShowModal();
    logique.SetSelection(d.Selection());
    return !p.selection.empty();
}

void CNoviceDlg::OnPreparer() {
    if (!VerifierSaisies()) return;
    logique.calcul.OnPreparerCalcul();
    Appliquer();
}

// enCours must be set before the first Appliquer, which enables Stop and greys OK and Cancel, and
// cleared before the second, which reverses this. OnLancerCalcul runs between the two, so the flag
// covers the whole call.
void CNoviceDlg::OnLancer() {
    if (!VerifierSaisies()) return;
    logique.enCours = true;
    Appliquer();
    logique.calcul.OnLancerCalcul();
    logique.enCours = false;
    Appliquer();
}

// The caption is rebuilt from the saved title each time, so repeated calls with true do not pile
// up suffixes.
void CNoviceDlg::Occupe(bool occupe) { SetTitle(U(occupe ? titre_ + " - busy" : titre_)); }

void CNoviceDlg::DetecteurEnCours(int numero) { detecteur_->SetLabel(U(Format("%3d", numero))); }

// A run in progress wins: with possible true and enCours true, the Run button stays disabled.
void CNoviceDlg::LancementPossible(bool possible) { lancer_.Enable(possible && !logique.enCours); }

// Handles pending events, which lets a click on Stop or a repaint through while a handler is still
// running. The argument true makes a nested call return quietly, without an assertion.
void CNoviceDlg::PomperMessages() { wxTheApp->Yield(true); }

// Copies the request into a post-processing dialog and shows it. The detector file is not part of
// the request and comes from the present parameters.
void CNoviceDlg::OuvrirPostTraitement(const DemandePostTraitementNovice& demande) {
    if (demande.fichierResultats.empty())
        return;  // x-ray and picture runs have nothing to post-process
    CPostProcessingNoviceDlg d(this);
    d.traitement.typeCalcul = demande.typeCalcul;
    d.traitement.geometrieSigma = demande.geometrieSigma;
    d.traitement.electrons = demande.fluxElectron;
    d.traitement.protons = demande.fluxProton;
    d.traitement.partieElectron = demande.partieElectron;
    d.traitement.fichierResultats = demande.fichierResultats;
    d.traitement.fichierDetecteurs = logique.calcul.p.cheminDetecteurs;
    d.ShowModal();
}

void CNoviceDlg::OuvrirImage(const std::string& chemin) {
    std::string erreur;
    // A negative result means that the viewer could not be started; the user then sees the path of
    // the picture.
    if (ProcessusLancer({"xdg-open", chemin}, "", "", &erreur) < 0)
        BoiteMessage(Texte(34005) + " " + chemin, MB_OK, MB_ICONEXCLAMATION, Texte(4));
}

void CNoviceDlg::OnSigma() {
    ParametresCalculNovice& p = logique.calcul.p;
    CSigmaDlg d(this);
    d.m_Geometrie = p.geometrieSigma;
    d.m_PasAzimutaux = p.pasAzimutaux;
    d.m_PasPolaires = p.pasPolaires;
    d.m_Secteurs = p.fichierSecteurs;
    // Any other way of closing leaves p untouched, because the dialog only had copies.
    if (d.ShowModal() != IDOK) return;
    p.geometrieSigma = d.m_Geometrie;
    p.pasAzimutaux = d.m_PasAzimutaux;
    p.pasPolaires = d.m_PasPolaires;
    p.fichierSecteurs = d.m_Secteurs;
    // Called once the new values are in p, so that logique sees them.
    logique.SigmaFerme();
}

void CNoviceDlg::OnAdjoint() {
    ParametresCalculNovice& p = logique.calcul.p;
    CAdjointDlg d(this);
    // If the run is already an adjoint one, its actual type is shown; otherwise it is the kind
    // remembered from last time. With an x-ray run and typeAdjoint at 111, the dialog opens on
    // 111.
    d.m_TypeAdjoint = logique.Adjoint() ? p.typeCalcul : p.typeAdjoint;
    // These two flags only tell the dialog which parts to enable, so they are not copied back
    // below.
    d.m_Electrons = p.fluxElectronUtilise;
    d.m_Protons = p.fluxProtonUtilise;
    d.m_HistoiresElectron = p.historiquesElectron;
    d.m_HistoiresProton = p.historiquesProton;
    d.m_PartieElectron = p.partieElectron;
    d.m_NumeroCharge = p.numeroCharge;
    d.m_Niel = p.niel;
    d.m_FichierNiel = p.fichierNiel;
    if (d.ShowModal() != IDOK) return;
    p.typeAdjoint = d.m_TypeAdjoint;
    p.partieElectron = d.m_PartieElectron;
    p.historiquesElectron = d.m_HistoiresElectron;
    p.historiquesProton = d.m_HistoiresProton;
    p.numeroCharge = d.m_NumeroCharge;
    p.niel = d.m_Niel;
    p.fichierNiel = d.m_FichierNiel;
    // Must follow the copies above, since typeAdjoint and the rest have just changed; Appliquer
    // then refreshes the controls from the result.
    logique.AdjointFerme();
    Appliquer();
}

void CNoviceDlg::OnImage() {
    ParametresCalculNovice& p = logique.calcul.p;
    CPictureDlg d(this);
    // De gathers the picture values from the parameters and Vers writes them back, so a cancelled
    // dialog changes nothing.
    d.m_Valeurs = ValeursImageNovice::De(p);
    if (d.ShowModal() != IDOK) return;
    d.m_Valeurs.Vers(p);
}

// On OK the detector, angle and size values are stored in any case; only the spectrum path has to
// pass a test first.
void CNoviceDlg::OnXray() {
    ParametresCalculNovice& p = logique.calcul.p;
    CXrayDlg d(this);
    d.m_TypeDetecteur = p.typeDetecteurXray;
    d.m_DependanceAngulaire = p.dependanceAngulaire;
    d.m_Dimensions = p.dimensionsXray;
    d.m_Azimut = p.azimut;
    d.m_Polaire = p.anglePolaire;
    d.m_FichierSpectre = p.fichierSpectreXray;
    if (d.ShowModal() != IDOK) return;
    p.typeDetecteurXray = d.m_TypeDetecteur;
    p.dependanceAngulaire = d.m_DependanceAngulaire;
    p.dimensionsXray = d.m_Dimensions;
    p.azimut = d.m_Azimut;
    p.anglePolaire = d.m_Polaire;
    std::string contenu;
    // The file is read only to see that it can be, and its content is dropped. An unreadable one
    // is reported and the former path stays, while an empty path is accepted and clears the
    // spectrum.
    if (!d.m_FichierSpectre.empty() && !LireFichier(d.m_FichierSpectre, contenu))
        BoiteMessage(Texte(34005) + " " + d.m_FichierSpectre, MB_OK, MB_ICONEXCLAMATION, Texte(4));
    else p.fichierSpectreXray = d.m_FichierSpectre;
    Appliquer();
}

// No values pass through here: the dialog gets only its parent, and its result is not used.
void CNoviceDlg::OnOptionsCalcul() {
    CNovOptionsCalcul d(this);
    d.ShowModal();
}

// Both dates are replaced together on OK, or neither is.
void CNoviceDlg::OnDateCalcul() {
    ParametresCalculNovice& p = logique.calcul.p;
    CRunDate d(this);
    d.m_DateCalcul = p.dateDebut;
    d.m_DateCourante = p.dateFin;
    if (d.ShowModal() != IDOK) return;
    p.dateDebut = d.m_DateCalcul;
    p.dateFin = d.m_DateCourante;
}
