/*
 * Runs the sector analysis with a displacement curve in place of the dose curve, on top of the
 * ray-tracing dialog it derives from. The event handlers mirror the controls in members, which are
 * loaded from the document's ray-tracing parameters at creation and written back around a run. The
 * curve path is also written to the document at each edit. OnLancer checks the input, reloads the
 * curve, prepares the output paths, then fills the engine's parameters and runs it.
 */
#include "dose/ui/CAtomicDisplacementDlg.h"

#include <cstdlib>

#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/CCourbeDose.h"
#include "dose/Deplacement.h"
#include "foundation/Application.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/ui/CRayTracingOptionsDlg.h"
#include "sector_analysis/ui/DocumentSecteurs.h"

namespace {

// The open instance, which OuvrirUnique works on and Courant gives out. It does not own the
// dialog.
CAtomicDisplacementDlg* courant = nullptr;

wxString W(const std::string& t) { return wxString::FromUTF8(t); }

enum : unsigned {
    TXT_TITRE = 90500,
    TXT_FICHIER = 90501,
    TXT_PARTICULE = 90502,
    TXT_ENERGIE = 90503,
    TXT_EPAISSEUR = 90504,
    TXT_PARCOURIR = 90505,
    TXT_DOSSIER_REFUSE = 90506,
    TXT_COURBE_ABSENTE = 96002,
};

bool Francais() { return LangueInterface == LANGUE_FRANCAIS; }

}  // namespace

CAtomicDisplacementDlg* CAtomicDisplacementDlg::Courant() { return courant; }

CAtomicDisplacementDlg::CAtomicDisplacementDlg(CMainFrame* cadre) : CRayTracingDlg(IDD, cadre) {
    AideDialogue(this, 306);  // F1: its section of the help
}

CAtomicDisplacementDlg::~CAtomicDisplacementDlg() {
    if (courant == this) courant = nullptr;
}

void CAtomicDisplacementDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(127);
    OuvrirUnique(cadre, courant);
}

bool CAtomicDisplacementDlg::Create() {
    if (!CreerFenetre(Texte(TXT_TITRE))) return false;
    // The controls must exist first, because InitialiserParametres fills them through their
    // pointers.
    CreerControles();
    ActualiserDetecteurs();
    InitialiserParametres();
    InitialiserSuivi();
    return true;
}

void CAtomicDisplacementDlg::CreerControles() {
    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* courbe = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_FICHIER)));
    auto* ligne = CreerLigneFichier(2613, 2617, parcourir_, fichier_);
    courbe->Add(ligne, 0, wxEXPAND | wxALL, 3);
    auto* g = new wxFlexGridSizer(2, 4, 6);
    particules_ = new wxChoice(this, 2625);
    unitesEpaisseur_ = new wxChoice(this, 2626);
    energie_ = new wxTextCtrl(this, 2615, wxString(), wxDefaultPosition, wxSize(90, -1));
    unitesEnergie_ = new wxChoice(this, 2627);
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_PARTICULE))), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(particules_);
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_EPAISSEUR))), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(unitesEpaisseur_);
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_ENERGIE))), 0, wxALIGN_CENTER_VERTICAL);
    auto* e = new wxBoxSizer(wxHORIZONTAL);
    e->Add(energie_, 0, wxRIGHT, 4);
    e->Add(unitesEnergie_);
    g->Add(e);
    courbe->Add(g, 0, wxALL, 3);
    unite_ = new wxStaticText(this, 4584, wxString(), wxDefaultPosition, wxSize(480, -1),
                              wxST_NO_AUTORESIZE);
    courbe->Add(unite_, 0, wxALL, 3);
    s->Add(courbe, 0, wxEXPAND | wxALL, 6);
    TerminerDisposition(s, true);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, 2012);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptionsDeplacement(); }, 2016);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); }, 2617);
    // The three choices turn a position into a code by adding a base, so the order in which
    // InitialiserParametres appends the entries is part of the contract. Here the second entry,
    // position 1, gives 110 + 1 = 111. An entry inserted in the middle would shift the codes after
    // it.
    particules_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        particule_ = 110 + particules_->GetSelection();
        AfficherUnite();
    });
    unitesEpaisseur_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        uniteEpaisseur_ = 102 + unitesEpaisseur_->GetSelection();
    });
    unitesEnergie_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        uniteEnergie_ = 105 + unitesEnergie_->GetSelection();
        AfficherUnite();
    });
    // Only typing reaches this handler, since ChangeValue sends no text event. Code that sets the
    // path itself must therefore also update the member and the document, as OnParcourir does.
    fichier_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        cheminCourbe_ = fichier_->GetValue().utf8_string();
        document_->m_parametresRayTracing.fichierDeplacement = cheminCourbe_;
    });
    energie_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { AfficherUnite(); });
    LierControlesCommuns();
}

void CAtomicDisplacementDlg::ActiverBoutons(bool actifs) {
    for (CButtonVE_Image* b : {&lancer_, &choixDetecteurs_, &options_, &parcourir_})
        b->Enable(actifs);
}

// Copies the document's settings to the members first, then to the controls. It appends the
// entries of the choices, so it must run once per dialog or they would be listed twice.
void CAtomicDisplacementDlg::InitialiserParametres() {
    const ParametresRayTracing& r = document_->m_parametresRayTracing;
    uniteEpaisseur_ = r.uniteEpaisseur;
    particule_ = r.grandeurDeplacement;
    uniteEnergie_ = r.uniteEnergieDeplacement;
    valeurEnergie_ = r.facteurDeplacement;
    cheminCourbe_ = r.fichierDeplacement;
    fichier_->ChangeValue(W(cheminCourbe_));
    energie_->ChangeValue(Format("%.2f", valeurEnergie_));
    for (const char* t : {"g/cm2", "mils", "mm_Al"}) unitesEpaisseur_->Append(t);
    // A code outside the list shows the first entry while the member keeps its value, until the
    // user picks another entry. Code 104 selects position 2, mm_Al.
    unitesEpaisseur_->SetSelection(uniteEpaisseur_ == 103 ? 1 : uniteEpaisseur_ == 104 ? 2 : 0);
    for (unsigned t : {36190u, 36191u, 36193u}) particules_->Append(W(Texte(t)));
    particules_->SetSelection(particule_ == 111 ? 1 : particule_ == 112 ? 2 : 0);
    for (const char* t : {"eV", "keV", "MeV", "GeV", "TeV"}) unitesEnergie_->Append(t);
    const int u = uniteEnergie_;
    // Here the fallback is position 1, keV, which serves code 106 as well as unknown codes.
    unitesEnergie_->SetSelection(u == 105 ? 0 : u == 107 ? 2 : u == 108 ? 3 : u == 109 ? 4 : 1);
    AfficherUnite();
    // A curve that is not there is said when the run needs it, not at the opening.
    if (!cheminCourbe_.empty()) ChargerCourbeDeplacement(false);
}

// Rereads the energy from the text box, then rebuilds the unit label from it. strtod takes the
// leading number, so "12abc" gives 12, and an empty box gives 0.
void CAtomicDisplacementDlg::AfficherUnite() {
    valeurEnergie_ = std::strtod(energie_->GetValue().utf8_string().c_str(), nullptr);
    unite_->SetLabel(W(LibelleUniteDeplacement(particule_, uniteEnergie_, valeurEnergie_)));
}

void CAtomicDisplacementDlg::EnregistrerParametres() {
    ParametresRayTracing& r = document_->m_parametresRayTracing;
    r.uniteEnergieDeplacement = uniteEnergie_;
    r.uniteEpaisseur = uniteEpaisseur_;
    r.grandeurDeplacement = particule_;
    r.facteurDeplacement = valeurEnergie_;
    r.fichierDeplacement = cheminCourbe_;
}

// courbe_ is replaced whatever the outcome, so it is not null after a call: a missing or
// unreadable file leaves a curve without the file's data. The signaler flag governs only the
// message for a missing file; an unreadable one is reported in both cases.
bool CAtomicDisplacementDlg::ChargerCourbeDeplacement(bool signaler) {
    auto c = std::make_unique<CCourbeDose>();
    c->SetUniteEpaisseur(uniteEpaisseur_);
    c->SetUniteDose(CCourbeDose::UNITE_RAD);
    if (!FichierExiste(cheminCourbe_)) {
        courbe_ = std::move(c);
        if (signaler)
            BoiteMessage(Format(Texte(TXT_COURBE_ABSENTE).c_str(), cheminCourbe_.c_str()), MB_OK,
                         MB_ICONEXCLAMATION, Texte(4));
        return false;
    }
    const bool lue = c->LireDeuxColonnes(cheminCourbe_);
    courbe_ = std::move(c);
    if (!lue) {
        courbe_->Reinitialiser();
        BoiteMessage(Texte(34249), MB_OK, MB_ICONEXCLAMATION, Texte(4));
    }
    return lue;
}

void CAtomicDisplacementDlg::OnParcourir() {
    cheminCourbe_ = ChoisirFichierEntree(
        Texte(34957) + " (*.dat, *.del)|*.dat;*.del|All files (*.*)|*.*||", cheminCourbe_);
    document_->m_parametresRayTracing.fichierDeplacement = cheminCourbe_;
    fichier_->ChangeValue(W(cheminCourbe_));
}

void CAtomicDisplacementDlg::OnOptionsDeplacement() {
    if (EnCours()) return;
    CRayTracingOptionsDlg::Editer(this, *document_, 200);
}

void CAtomicDisplacementDlg::OnLancer() {
    // The run is refused when the document's root is no longer the one this dialog works on, since
    // the detectors and the geometry are taken from racine_.
    if (EnCours() || document_ == nullptr || racine_ == nullptr || document_->m_pRacine != racine_)
        return;
    if (!VerifierGrilleSaisie()) return;
    if (!racine_->VerifierElements()) return;
    if (!VerifierMateriaux()) {
        BoiteMessage(Texte(34250), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    ActualiserDetecteurs();
    std::vector<int32_t>* selection = document_->SelectionDetecteursRayTracing();
    // An empty selection opens the detector picker. The list is then tested again through the same
    // pointer, so leaving the picker with nothing chosen ends in the message below.
    if (selection != nullptr && selection->empty()) OnChoixDetecteurs();
    if (selection == nullptr || selection->empty()) {
        BoiteMessage(Texte(32893), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // A missing file is handled apart so that the user gets one message, the one naming the file,
    // without the general message 34251 after it.
    if (!FichierExiste(cheminCourbe_)) {
        ChargerCourbeDeplacement(true);
        return;
    }
    // The curve is read again at each run, because a change of path or thickness unit in the
    // controls does not reload it.
    if (!ChargerCourbeDeplacement(true)) {
        BoiteMessage(Texte(34251), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // The energy is refreshed from its box before EnregistrerParametres copies it to the document.
    AfficherUnite();
    EnregistrerParametres();
    if (!LireCheminModele()) return;
    CheminsDeplacement chemins;
    if (!PreparerCheminsDeplacement(dossierModele_, nomModele_, chemins)) {
        const std::string t = Texte(TXT_DOSSIER_REFUSE);
        const std::string dossier = dossierModele_ + "/ray";
        // The text serves as a format only when it accepts a single string argument. Otherwise the
        // folder is appended to it, so a text without the placeholder still names the folder.
        BoiteMessage(FormatAccepte(t, "s") ? Format(t.c_str(), dossier.c_str()) : t + " " + dossier,
                     MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    resultat_ = chemins.resultat;

    ParametresDocument d;
    // The document's values come first and the lines below override some of them. Moving this call
    // down would undo those overrides.
    RemplirParametres(*document_, d);
    ParametresSecteurs& p = d.parametres;
    p.nTheta = nTheta_;
    p.nPhi = nPhi_;
    // The displacement curve takes the place of the total curve, read as one two-column curve.
    const CourbeSecteur<CCourbeDose> vue(*courbe_);
    p.formatCourbe = CCourbeDose::FORMAT_COMMUN;
    p.avecElectrons = true;
    p.avecPhotons = p.avecProtons = false;
    p.courbeTotale = &vue;
    p.deplacement = true;
    p.uniteDeplacement = EnTeteDeplacement(particule_, energie_->GetValue().utf8_string(),
                                           uniteEnergie_, Francais());
    p.fichierDeplacement = cheminCourbe_;
    p.cheminDose = chemins.resultat;
    p.cheminSecteur = chemins.secteur;
    p.cheminSecteurMM = chemins.secteurMM;
    cheminDose_ = p.cheminDose;
    cheminSecteur_ = p.cheminSecteur;
    cheminSecteurMM_ = p.cheminSecteurMM;

    // Cleared before the run: if it is still false afterwards, the final message is shown as an
    // error even when the outcome is neither Refuse nor Echec.
    marcheVue_ = false;
    const ResultatCalcul issue = ExecuterSousGarde([&]() {
        CRayTracing moteur;
        moteur.parametres = p;
        moteur.dialogue = this;
        moteur.densiteReference = densiteReference_;
        return moteur.LancerCalcul(racine_, true);
    });
    texte_ = issue.message;
    std::string temps;
    FormaterDuree(duree_, temps, FORMAT_HMS, 0, 0);
    SetTexte(CtrlTempsRestant, temps);
    SetTexte(CtrlLibelleTemps, Texte(36065));
    TexteStatut(Format("%2.1f %s\n", duree_, Texte(34119).c_str()));
    EnregistrerParametres();
    MontrerStatut(texte_);
    // A failed run is told as well as a completed one, by its state whatever its words.
    const bool erreur =
        issue.fin == FinCalcul::Refuse || issue.fin == FinCalcul::Echec || !marcheVue_;
    BoiteMessage(texte_, MB_OK, erreur ? MB_ICONERROR : MB_ICONINFORMATION);
}
