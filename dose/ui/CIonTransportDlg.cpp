/*
 * Runs a two-stage ion calculation from a modeless dialog: the ion flux through the faces of a
 * chosen volume's box, then a Geant4 project that reads the resulting flux files. The two drop
 * trees feed volumes_ and composants_, and the edit fields feed cheminFlux_ and chargeCritique_.
 * OnLancer checks these inputs, loads the tables, and calls CalculerFluxFaces inside a guard. The
 * members that stage fills (surface, direction count, list path, matrix, diagonal) are what
 * GenererProjetGeant4 exports, so it must run after a successful flux run.
 */
#include "dose/ui/CIonTransportDlg.h"

#include <cmath>
#include <cstdlib>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/ComboTree.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/CCourbeDose.h"
#include "dose/FluxFaces.h"
#include "dose/SelectionComposants.h"
#include "dose/ui/ArbreComposants.h"
#include "dose/ui/TracePoints.h"
#include "foundation/Formatage.h"
#include "geant4_export/CExportGeant4.h"
#include "mc_base/FluxEnergie.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/ui/CRayTracingOptionsDlg.h"
#include "sector_analysis/ui/DocumentSecteurs.h"

namespace {

CIonTransportDlg* courant = nullptr;

wxString W(const std::string& t) { return wxString::FromUTF8(t); }

constexpr double kChargeElementaire = 1.602176487e-19;

enum : unsigned {
    TXT_TITRE = 90510,
    TXT_FLUX = 90511,
    TXT_VOLUME = 90512,
    TXT_COMPOSANTS = 90513,
    TXT_CHARGE = 90514,
    TXT_FLUX_ILLISIBLE = 90515,
    TXT_TABLE_ILLISIBLE = 90516,
    TXT_DOSSIER_REFUSE = 90506,
    TXT_FICHIER_REFUSE = 90517,
    TXT_PROJET = 90518,
};

// A number typed in full (blanks around allowed); false for text, an empty field or a partial one.
bool LireNombre(const std::string& t, double& v) {
    // strtod skips leading blanks, leaves fin on the first character it did not use, and leaves it
    // at debut when it read no number. "1.5 " gives 1.5; "1.5e-" stops at the "e" and is refused.
    // v is overwritten even when the answer is false, so callers must test the result first.
    const char* debut = t.c_str();
    char* fin = nullptr;
    v = std::strtod(debut, &fin);
    if (fin == debut) return false;
    while (*fin == ' ' || *fin == '\t') ++fin;
    // strtod also reads "inf" and "nan"; isfinite keeps them out, as well as numbers that overflow
    // a double.
    return *fin == '\0' && std::isfinite(v);
}

}  // namespace

CIonTransportDlg* CIonTransportDlg::Courant() { return courant; }

CIonTransportDlg::CIonTransportDlg(CMainFrame* cadre)
    : CRayTracingDlg(IDD, cadre),
      tables_(std::make_unique<TablesIons>()),
      incident_(std::make_unique<SpectresIons>()) {
    AideDialogue(this, 308);  // F1: its section of the help
}

CIonTransportDlg::~CIonTransportDlg() {
    // The pointer is cleared only if it still designates this dialog, so that destroying one
    // dialog cannot lose track of another.
    if (courant == this) courant = nullptr;
}

void CIonTransportDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(137);
    OuvrirUnique(cadre, courant);
}

// The controls must exist before the fields are filled. ChangeValue sends no wxEVT_TEXT, so
// showing the document's path does not run the handler that writes it back. The charge is held in
// coulombs and shown in picocoulombs, hence the factor 1e12.
bool CIonTransportDlg::Create() {
    if (!CreerFenetre(Texte(TXT_TITRE))) return false;
    CreerControles();
    ActualiserDetecteurs();
    InitialiserSuivi();
    cheminFlux_ = document_->m_fichierFluxIons;
    fichier_->ChangeValue(W(cheminFlux_));
    charge_->ChangeValue(FormatExposant3("%.2e", chargeCritique_ * 1e12));
    return true;
}

void CIonTransportDlg::CreerControles() {
    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* entrees = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_TITRE)));
    auto* g = new wxFlexGridSizer(2, 4, 6);
    g->AddGrowableCol(1);
    // The two-column grid fills row by row in the order of the Add calls, so a label must be added
    // just before its control.
    const auto libelle = [&](unsigned t) {
        g->Add(new wxStaticText(this, wxID_ANY, W(Texte(t))), 0, wxALIGN_CENTER_VERTICAL);
    };
    libelle(TXT_FLUX);
    g->Add(CreerLigneFichier(6720, 6721, parcourir_, fichier_), 1, wxEXPAND);
    arbreVolume_ = CreerArbre(6722, [this] { OnCocheVolume(); });
    arbreComposants_ = CreerArbre(6723, [this] { OnCocheComposants(); });
    libelle(TXT_VOLUME);
    g->Add(arbreVolume_, 1, wxEXPAND);
    libelle(TXT_COMPOSANTS);
    g->Add(arbreComposants_, 1, wxEXPAND);
    libelle(TXT_CHARGE);
    // Without wxTE_PROCESS_ENTER the field would not send the wxEVT_TEXT_ENTER event bound below.
    charge_ = new wxTextCtrl(this, 6724, wxString(), wxDefaultPosition, wxSize(120, -1),
                             wxTE_PROCESS_ENTER);
    g->Add(charge_);
    entrees->Add(g, 0, wxEXPAND | wxALL, 3);
    s->Add(entrees, 0, wxEXPAND | wxALL, 6);
    TerminerDisposition(s, false);

    // The volume tree: the whole model, the root checked.
    const wxTreeItemId racine = RemplirArbreComposants(*arbreVolume_, racine_, wxTreeItemId());
    if (racine.IsOk()) {
        arbreVolume_->SetCoche(racine, true);
        arbreVolume_->DeplierElement(racine);
        arbreVolume_->SelectionnerElement(racine);
        arbreVolume_->ActualiserTexte(false);
    }
    // Called directly so that volumes_ and the component tree match the checked root as soon as
    // the dialog opens.
    OnCocheVolume();

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, 2012);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (!EnCours()) CRayTracingOptionsDlg::Editer(this, *document_, 200);
        },
        2016);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourirFlux(); }, 6721);
    fichier_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        cheminFlux_ = fichier_->GetValue().utf8_string();
        document_->m_fichierFluxIons = cheminFlux_;
    });
    // The charge is checked on leaving the field or on Enter, not at each key: a half-typed "2e-"
    // would otherwise be replaced at once by the previous value. Skip lets the control do its own
    // focus handling.
    charge_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        OnChangeChargeCritique();
        e.Skip();
    });
    charge_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnChangeChargeCritique(); });
    LierControlesCommuns();
}

// Locking the trees holds volumes_ and composants_ still; GenererProjetGeant4 reads both again
// after the flux stage.
void CIonTransportDlg::ActiverBoutons(bool actifs) {
    for (CButtonVE_Image* b : {&lancer_, &options_, &parcourir_}) b->Enable(actifs);
    arbreVolume_->Activer(actifs);
    arbreComposants_->Activer(actifs);
}

void CIonTransportDlg::OnCocheVolume() {
    const std::vector<CComposant*> coches = ComposantsCoches(*arbreVolume_);
    volumes_.clear();
    // A single volume is kept: with three items checked, the first one returned is used. volumes_
    // therefore holds zero or one component, and the later calls to front() rely on the empty case
    // having been refused.
    if (!coches.empty()) volumes_.push_back(coches.front());
    // The field names the volume when one item alone is checked.
    arbreVolume_->ActualiserTexte(true);
    RemplirComposants();
}

void CIonTransportDlg::RemplirComposants() {
    // The component tree is rooted at the chosen volume, so a change of volume drops the earlier
    // component choice. composants_ stays empty until OnCocheComposants runs, and OnLancer does
    // not start with it empty.
    composants_.clear();
    arbreComposants_->ToutSupprimer();
    if (volumes_.empty()) return;
    const wxTreeItemId r =
        RemplirArbreComposants(*arbreComposants_, volumes_.front(), wxTreeItemId());
    if (!r.IsOk()) return;
    arbreComposants_->DeplierElement(r);
    arbreComposants_->SelectionnerElement(r);
    arbreComposants_->ActualiserTexte(false);
}

void CIonTransportDlg::OnCocheComposants() {
    composants_ = EpurerSelection(ComposantsCoches(*arbreComposants_));
    arbreComposants_->ActualiserTexte(true);
}

void CIonTransportDlg::OnChangeChargeCritique() {
    double v = 0;
    // A typed "2.5" is stored as 2.5e-12 coulomb. Zero is accepted here, but GenererProjetGeant4
    // refuses to export with it.
    if (LireNombre(charge_->GetValue().utf8_string(), v) && v >= 0) {
        chargeCritique_ = v * 1e-12;
        return;
    }
    // Text, an empty field or a negative charge: the previous value stays.
    charge_->ChangeValue(FormatExposant3("%.2e", chargeCritique_ * 1e12));
}

void CIonTransportDlg::OnParcourirFlux() {
    cheminFlux_ =
        ChoisirFichierEntree(Texte(34925) + " (*.dat)|*.dat|All files (*.*)|*.*||", cheminFlux_);
    // ChangeValue below raises no text event, so the document's path has to be set here.
    document_->m_fichierFluxIons = cheminFlux_;
    fichier_->ChangeValue(W(cheminFlux_));
}

void CIonTransportDlg::OnLancer() {
    // The trees hold pointers into the model they were filled from; if the document has since
    // taken another root, the run does not start.
    if (EnCours() || document_ == nullptr || racine_ == nullptr || document_->m_pRacine != racine_)
        return;
    if (!VerifierGrilleSaisie()) return;
    arbreVolume_->FermerListe();
    arbreComposants_->FermerListe();
    // Takes up a charge still being typed, for which neither Enter nor a loss of focus has come
    // yet.
    OnChangeChargeCritique();
    if (composants_.empty() || volumes_.empty()) return;
    std::vector<std::string> avertissements;
    if (!LireFluxIons(cheminFlux_, *incident_, avertissements)) {
        BoiteMessage(Texte(34249), MB_OK, MB_ICONEXCLAMATION, Texte(4));
        BoiteMessage(Texte(TXT_FLUX_ILLISIBLE), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // Warnings are shown one by one and do not stop the run, unlike a failed read.
    for (const std::string& a : avertissements) BoiteMessage(a, MB_OK, MB_ICONWARNING);
    CTableElements elements;
    elements.Remplir();
    std::string erreur;
    if (!LireTablesIons(DossierInstallation() + "/Bdd_nuc/SRIM/tabeltA.dat", elements, *tables_,
                        erreur)) {
        BoiteMessage(Texte(TXT_TABLE_ILLISIBLE) + "\n" + erreur, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!racine_->VerifierElements()) return;
    if (!VerifierMateriaux()) {
        BoiteMessage(Texte(34250), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!LireCheminModele()) return;
    const std::string dossier =
        (dossierModele_.empty() ? std::string(".") : dossierModele_) + "/SEE_MC";
    if (!DossierExiste(dossier) && !CreerDossiers(dossier)) {
        BoiteMessage(Texte(TXT_DOSSIER_REFUSE) + " " + dossier, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // The guarded function returns a text, so success travels through reussi instead. It stays
    // false if the function does not reach its end, and then no project is generated.
    bool reussi = false;
    const std::string texte = ExecuterSousGarde([&]() -> std::string {
        reussi = CalculerFluxFaces();
        return {};
    });
    TexteStatut(Format("%2.1f %s\n", duree_, Texte(34119).c_str()));
    if (!texte.empty()) BoiteMessage(texte, MB_OK, MB_ICONERROR);
    if (reussi) GenererProjetGeant4();
}

bool CIonTransportDlg::CalculerFluxFaces() {
    CComposant* v = volumes_.front();
    // The matrices must be up to date before the boxes are computed from them.
    racine_->MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine_);
    const CDPoint& m0 = racine_->boiteMin;
    const CDPoint& m1 = racine_->boiteMax;
    // A root box of 3 by 4 by 12 gives 13. This length becomes the world radius of the Geant4
    // project: a sphere of that radius centred anywhere in the box contains the whole box.
    diagonale_ = std::sqrt((m1.x - m0.x) * (m1.x - m0.x) + (m1.y - m0.y) * (m1.y - m0.y) +
                           (m1.z - m0.z) * (m1.z - m0.z));
    // Kept in a member because the export receives its address later, after this function has
    // returned.
    matriceVolume_ = v->matrice;
    if (v != racine_)
        boites.CalculerBoite(v->parent != nullptr ? v->parent->matrice : CMatrice(), v);
    // The negated comparisons refuse a flat box as well as NaN bounds: with z going from 5 to 5,
    // there is no volume to surround.
    if (!(v->boiteMax.x > v->boiteMin.x) || !(v->boiteMax.y > v->boiteMin.y) ||
        !(v->boiteMax.z > v->boiteMin.z)) {
        BoiteMessage(Texte(TXT_FICHIER_REFUSE) + " " + v->nom, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }

    CTableElements elements;
    elements.Remplir();
    CTracePoints trace(*document_, nTheta_, nPhi_, this);
    const ParametresSecteurs& p = trace.Parametres();

    EtudeFluxFaces e;
    e.boiteMin = v->boiteMin;
    e.boiteMax = v->boiteMax;
    e.nomVolume = v->nom;
    // The grid comes from the tracer's own parameters, so that the study counts the same
    // directions as the thicknesses it gets back.
    e.nTheta = p.nTheta;
    e.nPhi = p.nPhi;
    e.prefixe = (dossierModele_.empty() ? std::string(".") : dossierModele_) + "/SEE_MC/" +
                NomFichierSur(nomModele_);
    e.tables = tables_.get();
    e.incident = incident_.get();
    e.elements = &elements;
    // The callbacks and the elements pointer refer to locals of this function, so the study must
    // not outlive it.
    e.tracer = [&](const std::string& nom, const CDPoint& position, CDVecteur& epaisseurs) {
        return trace.Epaisseurs(nom, position, epaisseurs);
    };
    // Messages are handled before the stop flag is read, so a click on Stop already waiting takes
    // effect in the same call.
    e.continuer = [this] {
        PomperMessages(true);
        return !ArretDemande();
    };
    // The leading :: reaches the free function, which the method of the same name hides.
    const bool ok = ::CalculerFluxFaces(e);
    surface_ = e.surface;
    compteurDirections_ = e.compteurDirections;
    cheminListe_ = e.cheminListe;
    fichiers_ = e.fichiers;
    // A run the user stopped also returns false, but without an error message.
    if (!ok && !ArretDemande())
        BoiteMessage(Texte(TXT_FICHIER_REFUSE) + " " + e.erreur, MB_OK, MB_ICONEXCLAMATION);
    return ok;
}

bool CIonTransportDlg::GenererProjetGeant4() {
    // Converts coulombs to a number of electrons: 1 pC, or 1e-12 C, gives about 6.24 million.
    const double electrons = chargeCritique_ / kChargeElementaire;
    if (!(electrons > 0)) {
        BoiteMessage(Texte(36100), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    std::vector<CComposant*> elements;
    for (CComposant* c : composants_)
        for (CComposant* e : CollecterElements(c)) elements.push_back(e);
    if (elements.empty()) return false;
    CExportGeant4 g;
    g.cheminModele = document_->GetPathName();
    // A model without a path that still bears the default title passes an empty name to
    // IdentifiantProjet instead of that title.
    g.nomProjet = IdentifiantProjet(
        nomModele_ == Texte(34830) && g.cheminModele.empty() ? std::string() : nomModele_);
    g.racine = racine_;
    g.volumeSensible = volumes_.front();
    g.listeMateriaux = document_->m_pMateriaux.get();
    g.tableElements = document_->m_pTableElements.get();
    g.utilisationGDML = false;
    g.nombreTirs = 1000;
    g.typeScenario = 102;
    g.codeParticule = 2212;
    g.typeEnergie = 110;  // the ions come from the flux files, not from this source
    g.spectre = std::make_unique<CSpectreEnergie>();
    g.typePosition = "Point";
    g.typeDirection = 300;
    g.directionTir[0] = 1, g.directionTir[1] = 0, g.directionTir[2] = 0;
    g.faireHistogramme = true;
    g.typeDetecteur = 600;
    g.modeSEE = true;
    g.rayonMondeSEE = diagonale_;
    g.nombreElectronsCritique = electrons;
    g.volumesSensiblesSEE = elements;
    // The writer makes the C++ literal of the list path.
    g.fichierListeSpectres = cheminListe_;
    g.nombreFichiersSpectres = compteurDirections_;
    g.matriceSEE = &matriceVolume_;
    g.facteurSurface = surface_;
    const CExportGeant4::Resultat r = g.Exporter();
    if (!r.reussi) {
        BoiteMessage(r.message, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    // The project folder is known only from the export's result, so CMakeLists.txt is written
    // after it.
    dossierProjet_ = r.dossierProjet;
    if (!EcrireFichierAtomique(dossierProjet_ + "/CMakeLists.txt", TexteCMakeLists(g.nomProjet))) {
        BoiteMessage(Texte(TXT_FICHIER_REFUSE) + " " + dossierProjet_ + "/CMakeLists.txt", MB_OK,
                     MB_ICONEXCLAMATION);
        return false;
    }
    MontrerStatut(Texte(TXT_PROJET) + " " + dossierProjet_);
    return true;
}
