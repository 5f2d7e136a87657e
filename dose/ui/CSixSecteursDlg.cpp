/*
 * Runs the six-sector analysis on chosen detectors and holds its settings. The controls write
 * straight into the document's parameters, so these survive the dialog, while the detector
 * selection is lost with it. OnOK needs loaded curves and a selection, gathers everything into one
 * RunSixSecteurs and runs it on the calling thread behind a progress window. During that time
 * enCours_ makes the choice, curve, run and close handlers return at once, even if events still
 * reach them.
 */
#include "dose/ui/CSixSecteursDlg.h"

#include <cmath>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/CFenetreProgression.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/SixSecteurs.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/ui/CRayTracingDlg.h"
#include "sector_analysis/ui/DocumentSecteurs.h"

namespace {

// The open dialog, or null: set by the constructor, cleared by OnCancel or, failing that, by the
// destructor.
CSixSecteursDlg* courant = nullptr;

constexpr int kCodeJournal = 86;
constexpr int ID_BOITE[3] = {1603, 1604, 1605}, ID_LIBELLE_BOITE[3] = {1637, 1638, 1639};
constexpr int ID_RESULTATS = 1611, ID_PARCOURIR_RESULTATS = 1610, ID_DETAIL = 1612,
              ID_DETECTEURS = 1613, ID_COURBES = 1641, ID_TYPE_COURBES = 1640,
              ID_FICHIERS_COURBES = 1642;
constexpr unsigned TXT_TITRE = 86100, TXT_BOITE = 86101, TXT_RESULTATS = 86102, TXT_DETAIL = 86103,
                   TXT_DETECTEURS = 86104, TXT_COURBES = 86105, TXT_LANCER = 86106,
                   TXT_FERMER = 86107, TXT_FINI = 86108, TXT_ARRETE = 86109,
                   TXT_PROGRESSION = 86110, TXT_ARRETER = 86006;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// The default name follows the language: if the loaded language file's path contains the French
// file's name, the French results name is used, otherwise the English one. The file goes in the
// model's folder.
std::string ResultatsParDefaut(const COrvaneDoc& doc) {
    const bool francais =
        FichierLangueCharge().find(NomFichierLangue(LANGUE_FRANCAIS)) != std::string::npos;
    return DossierModele(doc) + "/" +
           (francais ? "ResultatsSixFaces.dat" : "SixSectorsResults.dat");
}

}  // namespace

CSixSecteursDlg* CSixSecteursDlg::Courant() { return courant; }

// Nothing happens without a document that has a model. The command is logged before the window is
// looked for, so bringing back an open dialog is logged too. A new dialog has no owner in the
// code: OnCancel ends it through Destroy.
void CSixSecteursDlg::Ouvrir(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return;
    cadre.Journaliser(kCodeJournal);
    if (RamenerFenetre(courant)) return;
    (new CSixSecteursDlg(&cadre, doc))->Show();
}

CSixSecteursDlg::CSixSecteursDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, IDD, W(Texte(TXT_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      cadre_(cadre),
      document_(document) {
    courant = this;
    ParametresSixSecteurs& p = document_->m_parametresSixSecteurs;
    // p is a reference, so the default name is stored in the document itself and not only shown.
    if (p.fichierResultats.empty()) p.fichierResultats = ResultatsParDefaut(*document_);
    auto* principal = new wxBoxSizer(wxVERTICAL);

    auto* boite = new wxBoxSizer(wxHORIZONTAL);
    boite->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_BOITE))), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 4);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        boite->Add(new wxStaticText(this, ID_LIBELLE_BOITE[i], axes[i]), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
        // The text is rounded to a whole number but the document is not: 12.6 shows as "13" and
        // stays 12.6 until the box is edited, because the handler is bound only after the initial
        // text is set.
        boite_[i] =
            new wxTextCtrl(this, ID_BOITE[i], W(Format("%.0f", p.doubles[static_cast<size_t>(i)])),
                           wxDefaultPosition, wxSize(60, -1));
        boite_[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) {
            double v = 0;
            // The box texts change the document's values only; every run uses the 100 mm cube.
            if (LireDouble(boite_[i]->GetValue().utf8_string(), v) && std::isfinite(v))
                document_->m_parametresSixSecteurs.doubles[static_cast<size_t>(i)] = v;
        });
        boite->Add(boite_[i], 0, wxALL, 4);
    }
    principal->Add(boite, 0, wxALL, 4);

    auto* fichier = new wxBoxSizer(wxHORIZONTAL);
    fichier->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_RESULTATS))), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 4);
    resultats_ = new wxTextCtrl(this, ID_RESULTATS, W(p.fichierResultats), wxDefaultPosition,
                                wxSize(340, -1));
    // Every text is stored, an empty one included; the next dialog opened on the document then
    // replaces the empty name with the default.
    resultats_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        document_->m_parametresSixSecteurs.fichierResultats = resultats_->GetValue().utf8_string();
    });
    fichier->Add(resultats_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    parcourirResultats_.Create(this, ID_PARCOURIR_RESULTATS, "");
    parcourirResultats_.ChargerBitmap(IMAGE_ENREGISTRER);
    parcourirResultats_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFichierResultats(); });
    fichier->Add(&parcourirResultats_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    principal->Add(fichier, 0, wxEXPAND | wxALL, 4);

    detail_ = new wxCheckBox(this, ID_DETAIL, W(Texte(TXT_DETAIL)));
    detail_->SetValue(p.drapeau);
    detail_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        document_->m_parametresSixSecteurs.drapeau = detail_->GetValue();
    });
    principal->Add(detail_, 0, wxALL, 8);

    auto* outils = new wxBoxSizer(wxHORIZONTAL);
    detecteurs_.Create(this, ID_DETECTEURS, Texte(TXT_DETECTEURS));
    detecteurs_.ChargerBitmap(IMAGE_CIBLE);
    detecteurs_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoixDetecteurs(); });
    courbes_.Create(this, ID_COURBES, Texte(TXT_COURBES));
    courbes_.ChargerBitmap(IMAGE_EXPORTER);
    courbes_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCourbes(); });
    outils->Add(&detecteurs_, 0, wxALL, 4);
    outils->Add(&courbes_, 0, wxALL, 4);
    principal->Add(outils, 0, wxALL, 4);
    typeCourbes_ = new wxStaticText(this, ID_TYPE_COURBES, "");
    fichiersCourbes_ =
        new wxStaticText(this, ID_FICHIERS_COURBES, "", wxDefaultPosition, wxSize(420, 40));
    principal->Add(typeCourbes_, 0, wxLEFT | wxRIGHT, 8);
    principal->Add(fichiersCourbes_, 0, wxALL, 8);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    lancer_.Create(this, wxID_OK, Texte(TXT_LANCER));
    lancer_.ChargerBitmap(IMAGE_CALCULER);
    lancer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    fermer_.Create(this, wxID_CANCEL, Texte(TXT_FERMER));
    fermer_.ChargerBitmap(IMAGE_ANNULER);
    fermer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    boutons->Add(&lancer_, 0, wxALL, 4);
    boutons->Add(&fermer_, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);
    // The close box takes the same path as the Close button. The event is neither skipped nor
    // followed by a default action, so during a run, when OnCancel returns at once, the window
    // stays.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });

    // The curves the sector analysis uses, loaded from the document's settings.
    const ParametresRayTracing& r = document_->m_parametresRayTracing;
    const bool fichiers =
        !r.fichierElectron.empty() || !r.fichierPhoton.empty() || !r.fichierProton.empty();
    // The curves are loaded only if at least one file is named and at least one curve is switched
    // on; otherwise the load is not attempted and the dialog starts without curves.
    courbesChargees_ = fichiers && (r.courbeElectron || r.courbePhoton || r.courbeProton) &&
                       ChargerCourbesDocument(*document_);
    AfficherCourbes();
    AideDialogue(this, 304);  // F1: its section of the help
}

CSixSecteursDlg::~CSixSecteursDlg() {
    if (courant == this) courant = nullptr;
}

void CSixSecteursDlg::AfficherCourbes() {
    // Without curves the type line is emptied and the files line shows the same text that OnOK
    // uses to refuse a run.
    if (!courbesChargees_) {
        typeCourbes_->SetLabel("");
        fichiersCourbes_->SetLabel(W(Texte(34191)));
        return;
    }
    std::string type, fichiers;
    CRayTracingDlg::TextesCourbesDocument(*document_, type, fichiers);
    typeCourbes_->SetLabel(W(type));
    fichiersCourbes_->SetLabel(W(fichiers));
}

void CSixSecteursDlg::OnFichierResultats() {
    DemandeFichier d;
    d.enregistrer = true;
    d.extensionDefaut = "dat";
    d.cheminInitial = resultats_->GetValue().utf8_string();
    d.filtre = Texte(34937) + " (*.out,*.dat)|*.out;*.dat|All files (*.*)|*.*||";
    const std::string choisi = ChoisirFichier(d);
    // An empty answer keeps the present name. SetValue, unlike ChangeValue, sends wxEVT_TEXT, and
    // it is that event which carries the chosen name into the document.
    if (!choisi.empty()) resultats_->SetValue(W(choisi));
}

// Offers the model's detectors through the sector analysis's own choice hook and keeps the answer.
// With no hook installed the former selection stands.
void CSixSecteursDlg::OnChoixDetecteurs() {
    if (enCours_) return;
    std::vector<std::string> noms;
    for (const DetecteurSecteur& d : DetecteursModele(document_->m_pRacine)) noms.push_back(d.nom);
    std::vector<int32_t> choisis;
    // Detector numbers start at 1, and the model may have lost detectors since the last choice:
    // with three left, a selection of 2 and 5 is offered as 2 alone.
    for (int32_t n : selection_)
        if (n >= 1 && n <= static_cast<int32_t>(noms.size())) choisis.push_back(n);
    const CRayTracingDlg::ChoixDetecteurs& choix = CRayTracingDlg::CrochetDetecteurs();
    if (!choix) return;
    // Whatever closed the choice, what it holds is the selection.
    choix(this, noms, choisis);
    selection_ = choisis;
    // An empty choice does not count as made, so the next OnOK asks again.
    choixFait_ = !selection_.empty();
    if (!selection_.empty()) {
        std::string t = Texte(34168) + ": ";
        for (size_t i = 0; i < selection_.size(); ++i)
            t += Format(i == 0 ? "%3d" : ", %3d", selection_[i]);
        BoiteMessage(t, MB_OK, MB_ICONINFORMATION);
    }
}

// Opens the curve dialog again as long as it is ended by OK without curves being loaded. Leaving
// it any other way ends the loop and does not reset courbesChargees_, so curves loaded earlier
// still count.
void CSixSecteursDlg::OnCourbes() {
    const CRayTracingDlg::DialogueCourbes& dialogue = CRayTracingDlg::CrochetCourbes();
    if (!dialogue || enCours_) return;
    for (;;) {
        bool chargees = false;
        if (dialogue(this, *document_, DossierModele(*document_), NomModele(*document_),
                     chargees) != IDOK)
            break;
        if (chargees) {
            courbesChargees_ = true;
            break;
        }
    }
    AfficherCourbes();
}

// The Close button is switched off with the inputs; while a run is on, the way out is the progress
// window's Stop.
void CSixSecteursDlg::Activer(bool actif) {
    for (CButtonVE_Image* b : {&lancer_, &detecteurs_, &courbes_, &parcourirResultats_, &fermer_})
        b->Enable(actif);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{boite_[0], boite_[1], boite_[2], resultats_, detail_})
        w->Enable(actif);
}

// False covers a refused start as well as a run that was stopped; only a run that reached its end
// gives true.
bool CSixSecteursDlg::OnOK() {
    if (enCours_ || document_ == nullptr || document_->m_pRacine == nullptr) return false;
    CCourbeDose* courbe = CourbeDocument(*document_, 0);
    // The flag alone is not enough: the document must also still return a curve, since its pointer
    // is passed to the run.
    if (!courbesChargees_ || courbe == nullptr) {
        BoiteMessage(Texte(34191), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    // This has to come before enCours_ is set, because OnChoixDetecteurs returns at once during a
    // run. If the user leaves the choice empty, the next test ends the attempt.
    if (!choixFait_) OnChoixDetecteurs();
    if (selection_.empty()) {
        BoiteMessage(Texte(32893), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    ParametresDocument parametres;
    RemplirParametres(*document_, parametres);
    // The selection, file name and detail flag are copied here, so the run does not read them from
    // the controls again.
    RunSixSecteurs run;
    run.document = document_;
    run.secteurs = parametres.parametres;
    run.courbe = courbe;
    run.selection = selection_;
    run.fichierResultats = resultats_->GetValue().utf8_string();
    run.dossierModele = DossierModele(*document_);
    run.nomModele = NomModele(*document_);
    run.detail = detail_->GetValue();

    enCours_ = true;
    Activer(false);
    if (cadre_ != nullptr) cadre_->SetOccupe(true);
    ResultatSixSecteurs r;
    {
        // The block closes the progress window before the frame is freed and its views are
        // refreshed. The two callbacks hold references to progression and pas, so run must not
        // call them once the block has ended.
        CFenetreProgression progression(this, Texte(TXT_PROGRESSION), Texte(TXT_ARRETER));
        // The bar counts two steps for each detector: three detectors give a range of 6. Each
        // progress call advances one step, even when its text is empty and the status line is left
        // alone.
        progression.DefinirPlage(static_cast<int64_t>(run.selection.size()) * 2);
        progression.Show();
        int64_t pas = 0;
        run.progression = [&](const std::string& texte) {
            if (!texte.empty()) TexteStatut(texte);
            progression.Avancer(++pas);
        };
        run.arret = [&] { return progression.ArretDemande(); };
        r = LancerSixSecteurs(run);
    }
    if (cadre_ != nullptr) {
        cadre_->SetOccupe(false);
        cadre_->MettreAJourVues(3);
    }
    Activer(true);
    // Cleared only after the controls are back, so the handlers keep refusing until the dialog is
    // usable again.
    enCours_ = false;
    TexteStatut(Texte(r.termine ? TXT_FINI : TXT_ARRETE) + " " + r.dossierSortie);
    return r.termine;
}

void CSixSecteursDlg::OnCancel() {
    if (enCours_) return;
    // Destroy on a top-level window delays the deletion. Clearing courant now lets Ouvrir create a
    // new dialog in the meantime instead of bringing back this hidden one; the destructor's
    // comparison then leaves the newer pointer alone.
    if (courant == this) courant = nullptr;
    Hide();
    Destroy();
}
