/*
 * Computes, element by element, the protons that stop in the checked components and writes them to
 * a results file. OnLancer is the path of a run: it checks the state, reads the fluence spectrum
 * and the two stopping tables, checks the model, then has Calculer trace every surface triangle,
 * and writes the file only after a complete pass. The fluence path lives both in the dialog and in
 * the document, and its handlers keep the two equal. The composants_ pointers belong to the model
 * the dialog was opened on, so a run is refused once the document holds another root.
 */
#include "dose/ui/CProtonChargingDlg.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/ComboTree.h"
#include "dose/FluxFaces.h"
#include "dose/MaillageSurface.h"
#include "dose/SelectionComposants.h"
#include "dose/ui/ArbreComposants.h"
#include "dose/ui/TracePoints.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "sector_analysis/ui/CRayTracingOptionsDlg.h"

namespace {

// The open dialog, or null. Ouvrir hands it to OuvrirUnique, and the destructor clears it.
CProtonChargingDlg* courant = nullptr;

wxString W(const std::string& t) { return wxString::FromUTF8(t); }

enum : unsigned {
    TXT_TITRE = 90520,
    TXT_FLUENCE = 90521,
    TXT_FLUENCE_ILLISIBLE = 90522,
    TXT_SRIM_AL = 90523,
    TXT_SRIM_SI = 90524,
    TXT_IGNORES = 90525,
    TXT_COMPOSANTS = 90513,
    TXT_DOSSIER_REFUSE = 90506,
    TXT_FICHIER_REFUSE = 90517,
    TXT_ECRIT = 90526,
};

}  // namespace

CProtonChargingDlg* CProtonChargingDlg::Courant() { return courant; }

CProtonChargingDlg::CProtonChargingDlg(CMainFrame* cadre)
    : CRayTracingDlg(IDD, cadre),
      tables_(std::make_unique<TablesProtons>()),
      incident_(std::make_unique<CSpectreEnergie>()) {
    AideDialogue(this, 307);  // F1: its section of the help
}

CProtonChargingDlg::~CProtonChargingDlg() {
    // The comparison keeps a dialog that is not the current one from wiping the pointer to the one
    // that is.
    if (courant == this) courant = nullptr;
}

void CProtonChargingDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(136);
    OuvrirUnique(cadre, courant);
}

// The order matters: fichier_ exists only after CreerControles, so the document's path is put in
// last. ChangeValue sends no wxEVT_TEXT, so showing the path does not run the handler that writes
// it back to the document.
bool CProtonChargingDlg::Create() {
    if (!CreerFenetre(Texte(TXT_TITRE))) return false;
    CreerControles();
    ActualiserDetecteurs();
    InitialiserSuivi();
    cheminFluence_ = document_->m_fichierFluenceProtons;
    fichier_->ChangeValue(W(cheminFluence_));
    return true;
}

void CProtonChargingDlg::CreerControles() {
    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* entrees = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_TITRE)));
    auto* g = new wxFlexGridSizer(2, 4, 6);
    g->AddGrowableCol(1);
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_FLUENCE))), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(CreerLigneFichier(6710, 6711, parcourir_, fichier_), 1, wxEXPAND);
    arbre_ = CreerArbre(6712, [this] { OnCocheComposants(); });
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_COMPOSANTS))), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(arbre_, 1, wxEXPAND);
    entrees->Add(g, 0, wxEXPAND | wxALL, 3);
    s->Add(entrees, 0, wxEXPAND | wxALL, 6);
    TerminerDisposition(s, false);

    const wxTreeItemId r = RemplirArbreComposants(*arbre_, racine_, wxTreeItemId());
    // Without a valid root item there is nothing to unfold or select, and the tree is left as it
    // is.
    if (r.IsOk()) {
        arbre_->DeplierElement(r);
        arbre_->SelectionnerElement(r);
        arbre_->ActualiserTexte(false);
    }

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, 2012);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // The options belong to the document that a run is reading, so the button does nothing
            // while one is on.
            if (!EnCours()) CRayTracingOptionsDlg::Editer(this, *document_, 200);
        },
        2016);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourirFluence(); }, 6711);
    // Typing updates the member that OnLancer reads and the document's copy, from which Create
    // fills the field the next time the dialog opens.
    fichier_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        cheminFluence_ = fichier_->GetValue().utf8_string();
        document_->m_fichierFluenceProtons = cheminFluence_;
    });
    LierControlesCommuns();
}

// The path field is not among these controls. The run works on the spectrum already read into
// incident_, so text typed meanwhile counts for the next run only.
void CProtonChargingDlg::ActiverBoutons(bool actifs) {
    for (CButtonVE_Image* b : {&lancer_, &options_, &parcourir_}) b->Enable(actifs);
    arbre_->Activer(actifs);
}

// Calculer keeps no record of the elements it has done: one reachable from two entries of
// composants_ would be computed and listed twice.
void CProtonChargingDlg::OnCocheComposants() {
    composants_ = EpurerSelection(ComposantsCoches(*arbre_));
}

void CProtonChargingDlg::OnParcourirFluence() {
    cheminFluence_ =
        ChoisirFichierEntree(Texte(34925) + " (*.dat)|*.dat|All files (*.*)|*.*||", cheminFluence_);
    document_->m_fichierFluenceProtons = cheminFluence_;
    fichier_->ChangeValue(W(cheminFluence_));
}

void CProtonChargingDlg::OnLancer() {
    // The dialog is modeless, so the model can be replaced while it is open. If the document's
    // root is no longer racine_, the pointers in composants_ refer to the former model and must
    // not be followed.
    if (EnCours() || document_ == nullptr || racine_ == nullptr || document_->m_pRacine != racine_)
        return;
    if (!VerifierGrilleSaisie()) return;
    arbre_->FermerListe();
    if (composants_.empty()) return;
    // The spectrum is read into a local first, so a file that cannot be read leaves the previous
    // incident_ untouched.
    CSpectreEnergie lu;
    if (!lu.LireFormatDeuxColonnes(cheminFluence_, CSpectreEnergie::UNITE_MEV,
                                   CSpectreEnergie::UNITE_FLUX_CM2_MEV)) {
        BoiteMessage(Texte(34249), MB_OK, MB_ICONEXCLAMATION, Texte(4));
        BoiteMessage(Texte(TXT_FLUENCE_ILLISIBLE), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // The truncation works directly on the raw table, so the energy bounds are refreshed after it
    // and before the copy into incident_.
    lu.GetTableBrute().Tronquer(1e-12);
    lu.MettreAJourBornesEnergie();
    *incident_ = lu;
    const std::string dossier = DossierInstallation() + "/";
    // Aluminium fills three tables, silicon below only the energy against range. A table of fewer
    // than two points stops the run just as an unreadable file does.
    if (!LireTableArretProtons(dossier + "Hydrogen in Aluminum", &tables_->parcoursAl,
                               &tables_->arretAl, &tables_->energieParcoursAl) ||
        tables_->parcoursAl.Dimension() < 2) {
        BoiteMessage(Texte(TXT_SRIM_AL), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!LireTableArretProtons(dossier + "Hydrogen in Silicon", nullptr, nullptr,
                               &tables_->energieParcoursSi) ||
        tables_->energieParcoursSi.Dimension() < 2) {
        BoiteMessage(Texte(TXT_SRIM_SI), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!racine_->VerifierElements()) return;
    if (!VerifierMateriaux()) {
        BoiteMessage(Texte(34250), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!LireCheminModele()) return;
    // A model without a folder gets "./ray". With folder "/m" and a name that stays "sat", the
    // result goes to "/m/ray/sat_charging.dat".
    const std::string ray = (dossierModele_.empty() ? std::string(".") : dossierModele_) + "/ray";
    if (!DossierExiste(ray) && !CreerDossiers(ray)) {
        BoiteMessage(Texte(TXT_DOSSIER_REFUSE) + " " + ray, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    resultat_ = ray + "/" + NomFichierSur(nomModele_) + "_charging.dat";
    // The guarded function returns a string, so the outcome comes back through this captured flag.
    // It is set only when Calculer returns: anything that cuts the computation short leaves it
    // false, and no file is written.
    bool complet = false;
    ExecuterSousGarde([&]() -> std::string {
        complet = Calculer();
        return {};
    });
    TexteStatut(Format("%2.1f %s\n", duree_, Texte(34119).c_str()));
    if (!complet) return;
    // The skipped elements are reported before the test on the results, so the user sees them even
    // when every element was skipped and no file follows.
    if (!ignores_.empty()) {
        std::string t = Texte(TXT_IGNORES);
        for (const std::string& n : ignores_) t += "\n     " + n;
        BoiteMessage(t, MB_OK, MB_ICONWARNING);
    }
    if (resultats_.empty()) return;
    if (!EcrireFichierAtomique(resultat_,
                               TexteResultatsCharge(resultats_, ignores_, TexteDate()))) {
        BoiteMessage(Texte(TXT_FICHIER_REFUSE) + " " + resultat_, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    MontrerStatut(Texte(TXT_ECRIT) + " " + resultat_);
}

// Fills resultats_ and ignores_ from scratch. It returns false at the first triangle whose
// thicknesses cannot be had; the elements finished before it stay in resultats_, but OnLancer then
// writes nothing.
bool CProtonChargingDlg::Calculer() {
    resultats_.clear();
    ignores_.clear();
    // The placement matrices are brought up to date before any triangle is taken or any ray
    // traced.
    racine_->MettreAJourMatrices();
    CTracePoints trace(*document_, nTheta_, nPhi_, this);
    const ParametresSecteurs& p = trace.Parametres();
    CDVecteur e;
    for (CComposant* c : composants_)
        for (CComposant* o : CollecterElements(c)) {
            const std::vector<TriangleFace> triangles = TrianglesElement(o);
            // An element with no surface triangles is listed as ignored rather than given a result
            // of zero, which would read as a computed value.
            if (triangles.empty()) {
                ignores_.push_back(o->nom);
                continue;
            }
            double protons = 0;
            for (size_t n = 0; n < triangles.size(); ++n) {
                const TriangleFace& t = triangles[n];
                // Faces are numbered from 1 in the label: n = 0 on element "Box" gives
                // "Box_Face1". The vector e is reused from one triangle to the next and copied out
                // below.
                if (!trace.Epaisseurs(Format("%s_Face%d", o->nom.c_str(), static_cast<int>(n + 1)),
                                      t.centre, e))
                    return false;
                std::vector<double> epaisseurs;
                for (int k = 0; k < e.Dimension(); ++k) epaisseurs.push_back(e.GetValeur(k));
                // The grid sizes come from trace, which also produced the thicknesses, so the two
                // describe the same directions. The chord through the element is supplied by a
                // callback, traced only for the directions CourantSurface asks about.
                const double j = CourantSurface(
                    t.normale, p.nTheta, p.nPhi, epaisseurs,
                    [&](const Vecteur& inverse) {
                        return CordeDepuisImpacts(trace.Impacts(t.centre, inverse, o));
                    },
                    *tables_, *incident_);
                // Each triangle adds its current times its area, scaled by 0.01: j = 4 on an area
                // of 50 adds 2 to the element's total.
                protons += j * t.aire * 0.01;
            }
            resultats_.push_back({o->nom, protons});
        }
    return true;
}
