// The Monte Carlo stages of the validation bench: a forward and an adjoint run of every model
// through the run dialogs a user opens, each shown modeless and run on its worker thread, the
// comparison of its results file with the reference and the performance summaries.
#include "analyses/validation/CTestsAutomatiques.h"

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "mc_base/CMCFluxDefinition.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/ui/CMonteCarloDirectDlg.h"
#include "mc_runs/ui/CMonteCarloInverseDlg.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace {

// Text ids given to Texte(). Except for kSansMonteCarlo, which is written as it stands, the texts
// are patterns for Format, so the order and types of the arguments at each call must match the
// text: kLimite takes an int then a string, kTailleReduiteMC a long long then an int.
constexpr unsigned kSansMarque = 92009;
constexpr unsigned kNonDemarre = 92010;
constexpr unsigned kLimite = 92011;
constexpr unsigned kTailleReduiteMC = 92012;
constexpr unsigned kSansMonteCarlo = 92013;
constexpr unsigned kNonFerme = 92014;

// 67 "¤" after a line end.
std::string Separateur() {
    std::string s = "\n";
    for (int i = 0; i < 67; ++i) s += "\xC2\xA4";
    return s;
}

// A component without children counts as one leaf, the root included; a null one counts as none. A
// root holding one childless component and one with three childless children gives 1 + 3 = 4.
int CompterFeuilles(const CComposant* c) {
    if (c == nullptr) return 0;
    if (c->enfants.empty()) return 1;
    int n = 0;
    for (const auto& e : c->enfants) n += CompterFeuilles(e.get());
    return n;
}

// Appends in depth-first order without clearing the list, and goes on below an Element, so nested
// ones are collected too.
void CollecterElements(std::vector<CComposant*>& elements, CComposant* c) {
    if (c == nullptr) return;
    if (c->type == CComposant::Element) elements.push_back(c);
    for (const auto& e : c->enfants) CollecterElements(elements, e.get());
}

// Appends the marked components to the list of their type and returns how many were added to both.
// The mark on a component of another type is ignored, but its children are still visited.
int CollecterSelectionMC(std::vector<CComposant*>& elements, std::vector<CComposant*>& detecteurs,
                         CComposant* c) {
    if (c == nullptr) return 0;
    int n = 0;
    if (c->selectionMCInverse && c->type == CComposant::Detecteur) {
        detecteurs.push_back(c);
        ++n;
    } else if (c->selectionMCInverse && c->type == CComposant::Element) {
        elements.push_back(c);
        ++n;
    }
    for (const auto& e : c->enfants) n += CollecterSelectionMC(elements, detecteurs, e.get());
    return n;
}

// The flux definition of a forward validation run of the model at index i.
CMCFluxDefinition FluxBanc(int particule, int i) {
    CMCFluxDefinition d(particule);
    d.particule = particule;
    // The parity of the index picks the spectrum, so neighbouring models in the list use different
    // ones: index 4 starts at 7.5 with predefined flux 0, index 3 at 0.001 with predefined flux 1.
    // Inserting a model in the list shifts the choice for those after it.
    d.energieMin = i % 2 == 0 ? 7.5 : 0.001;
    d.energieMax = 1000.0;
    d.facteurEchelle = 1.0;
    d.uniteEnergieMin = d.uniteEnergieMax = 2;
    d.confirme = true;
    d.indexPredefini = i % 2 == 0 ? 0 : 1;
    d.uniteFlux = i % 2 == 0 ? 1 : 0;
    return d;
}

}  // namespace

// TERMINE means only that the dialog went away without being stopped from here; it says nothing of
// the results.
enum class FinCalcul { TERMINE, LIMITE, ARRETE };

// Waits while the run dialog is shown: its events are handled meanwhile, 100 ms between checks.
// A run over its limit, or one the bench's stop interrupts, is stopped through the dialog's Stop
// (the run discarded).
template <class D>
static FinCalcul AttendreDialogue(wxWeakRef<D>& dlg, CRapportTests& rapport, int limite,
                                  const bool& arretBanc) {
    const auto debut = std::chrono::steady_clock::now();
    FinCalcul fin = FinCalcul::TERMINE;
    // The weak reference turns null when the window is destroyed, so it has to be tested before
    // any call through it.
    while (dlg && dlg->IsShown() && !dlg->IsBeingDeleted()) {
        // The run's progress and end reach the dialog as queued events of the application.
        rapport.TraiterMessages();
        if (wxTheApp != nullptr) wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto ecoule = std::chrono::steady_clock::now() - debut;
        // The test on fin sends the stop once and keeps the first reason. arretBanc is a
        // reference, so a stop requested by an event handled in this loop is seen at the next
        // check.
        if (fin == FinCalcul::TERMINE && (arretBanc || ecoule > std::chrono::seconds(limite))) {
            fin = arretBanc ? FinCalcul::ARRETE : FinCalcul::LIMITE;
            // The events handled above may have destroyed the dialog since the loop condition was
            // tested.
            if (dlg) dlg->ArreterSansQuestion();
        }
        // A run that does not end after its stop is left behind.
        if (fin != FinCalcul::TERMINE && ecoule > std::chrono::seconds(2 * limite + 60)) break;
    }
    return fin;
}

// A started run followed to its end; a run over its limit, or one whose dialog did not close,
// fails. False when the dialog is still open.
template <class D>
static bool SuivreCalcul(wxWeakRef<D>& dlg, CRapportTests& rapport, int limite,
                         const bool& arretBanc, const std::string& nom, int& erreurs) {
    // A stop of the bench fails the whole run (its own line); the limit fails this model.
    const FinCalcul fin = AttendreDialogue(dlg, rapport, limite, arretBanc);
    if (fin == FinCalcul::LIMITE)
        rapport.Ecrire("Echec : " + Format(Texte(kLimite).c_str(), limite, nom.c_str()));
    // A dialog that is also still open adds a second error below, so one model can count twice.
    // When the dialog has closed, true is returned even after a stop, and the error counter alone
    // keeps the trace of it.
    if (fin != FinCalcul::TERMINE) ++erreurs;
    if (dlg && dlg->IsShown()) {
        rapport.Ecrire("Echec : " + Format(Texte(kNonFerme).c_str(), nom.c_str()));
        ++erreurs;
        return false;
    }
    return true;
}

// On an early return performance keeps the caller's value, which leaves the model out of the
// summary.
bool CTestsAutomatiques::TesterMonteCarloDirect(const std::string& chemin, int indice,
                                                double& performance) {
    const std::string nom = NomSansExtension(chemin);
    rapport->Ecrire(Separateur());
    rapport->Ecrire("Lancement du calcul Monte Carlo direct sur le modèle : " + nom);
    // No box may wait for an answer during the bench: the refusals reach the report instead.
    SilenceMessages silence;
    CComposant* racineDoc = document->m_pRacine;
    document->m_bAfficherTraces = false;

    // The model's own count, then the reduction and the source.
    const int64_t N0 = HistoiresBancDirect(CompterFeuilles(racineDoc), indice);
    std::vector<CComposant*> candidats;
    CollecterVolumesCandidats(candidats, racineDoc);
    SourceBanc source = ChoisirSourceBanc(indice, !candidats.empty(), N0);
    for (const std::string& a : source.avertissements) rapport->Ecrire(a);
    // At least one history is run: 5000 histories with a divisor of 10000 would otherwise give
    // none.
    const int64_t N = std::max<int64_t>(1, source.histoires / reglages.diviseurHistoires);
    const int64_t b = HistoiresParLotBanc(N);

    *document->FluxDefinition(CMCFluxDefinition::PHOTONS) =
        FluxBanc(CMCFluxDefinition::PHOTONS, indice);
    *document->FluxDefinition(CMCFluxDefinition::ELECTRONS) =
        FluxBanc(CMCFluxDefinition::ELECTRONS, indice);

    auto* fenetre = new CMonteCarloDirectDlg(cadre, document);
    wxWeakRef<CMonteCarloDirectDlg> dlg(fenetre);
    fenetre->m_strDossierModele = dossierTests;
    fenetre->m_strNomModele = nom;
    // The folder and the name are set before this call, the run settings after it, so that they
    // replace whatever the initialisation put there.
    fenetre->OnInitDialog();
    // Also serves as the answer of OnLancer: the flag found cleared after that call means that the
    // run did not start.
    fenetre->m_bAutomatique = true;
    ReglagesCalculDirect& r = fenetre->m_reglages;
    r.traces = r.listes = false;
    r.nombreThreads = 1;
    r.modeArret = 1;
    r.totalHistoires = N;
    r.nombreLots = N / b;
    r.utiliserListeEnergies = false;
    r.choixFlux = {{true, true, false}};
    // All source choices are cleared first, because the switch below only sets those of the chosen
    // kind.
    r.source.types.fill(false);
    r.source.directions = {{false, false, false, false}};
    r.source.composant = nullptr;
    using S = SourceCalculDirect;
    switch (source.genre) {
        case SourceBanc::VOLUME:
            r.source.types[S::VOLUME_COMPOSANT] = true;
            // front() needs a candidate; ChoisirSourceBanc was told whether there is one.
            r.source.composant = candidats.front();
            break;
        case SourceBanc::SURFACE:
            // A surface source on a component takes both flags as well as the component.
            r.source.types[S::SURFACE] = true;
            r.source.types[S::SURFACE_COMPOSANT] = true;
            r.source.composant = candidats.front();
            break;
        case SourceBanc::SPHERE:
            // This kind uses no component, so the pointer stays null.
            r.source.types[S::DEFINITION_FLUX] = true;
            r.source.directions[2] = true;
            break;
    }
    fenetre->m_elementsChoisis.clear();
    CollecterElements(fenetre->m_elementsChoisis, racineDoc);
    // The results go to the tests folder, where the comparison reads them; an older file is
    // removed first so that only this run's results are compared.
    CreerDossiers(dossierTests + "/mtc");
    r.fichierResultats = dossierTests + "/mtc/" + nom + "_ResuFMC.dat";
    // The field is given the same path as the settings. ChangeValue, unlike SetValue, sends no
    // text event.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(
            fenetre->FindWindow(CMonteCarloDirectDlg::ID_FICHIER_RESULTATS)))
        edit->ChangeValue(wxString::FromUTF8(r.fichierResultats));
    // A copy, since r refers to a member of the dialog, which may be gone once the run has been
    // followed to its end.
    const std::string resultats = r.fichierResultats;
    SupprimerFichier(resultats);
    // Shown before the launch: the wait ends at once for a dialog that is not shown.
    fenetre->Show();
    fenetre->OnLancer();
    if (!fenetre->m_bAutomatique) {
        Echec(Format(Texte(kNonDemarre).c_str(),
                     (nom + " - " + fenetre->m_strDerniereErreur).c_str()));
        ++nbErreursDirect;
        fenetre->Destroy();
        return false;
    }
    if (!SuivreCalcul(dlg, *rapport, reglages.limiteCalculSecondes, arretDemande, nom,
                      nbErreursDirect))
        return false;
    double duree = -1;
    const bool ok = ComparerMonteCarloDirect(resultats, duree);
    performance = FigurePerformance(N, duree);
    return ok;
}

bool CTestsAutomatiques::TesterMonteCarloAdjoint(const std::string& chemin, int,
                                                 double& performance) {
    const std::string nom = NomSansExtension(chemin);
    CComposant* racineDoc = document->m_pRacine;
    std::vector<CComposant*> elements, detecteursMarques;
    const int c = CollecterSelectionMC(elements, detecteursMarques, racineDoc);
    const int64_t N = HistoiresBancAdjoint(c) / reglages.diviseurHistoires;
    // Nothing marked, or a reduced count below one history, skips the model without an error,
    // where the forward run would raise the count to 1.
    if (c == 0 || N < 1) {
        rapport->Ecrire(Format(Texte(kSansMarque).c_str(), nom.c_str()));
        return true;
    }
    rapport->Ecrire(Separateur());
    rapport->Ecrire("Lancement du calcul Monte Carlo adjoint sur le modèle : " + nom);
    SilenceMessages silence;
    document->m_bAfficherTraces = false;
    if (CSpectresEnergies* s = document->Spectres()) {
        const int e = CMonteCarloInverseDlg::kEmplacement;
        s->actif[e] = true;
        s->nomFichier[e] = dossierTests + "/elcn12_2.dat";
        s->codes[e].format = 301;
        s->codes[e].uniteEnergie = 2;
        s->codes[e].uniteFlux = 8;
        s->dureeMission = 1.0;
    }
    auto* fenetre = new CMonteCarloInverseDlg(cadre, document, racineDoc);
    wxWeakRef<CMonteCarloInverseDlg> dlg(fenetre);
    fenetre->m_strNomModele = nom;
    fenetre->m_strDossierResultats = dossierTests;
    // Set already here so that they hold during OnInitDialog, and again with the other settings
    // after it.
    fenetre->m_reglages.fermerALaFin = fenetre->m_reglages.silencieux = true;
    if (!fenetre->OnInitDialog()) {
        Echec(Format(Texte(kNonDemarre).c_str(),
                     (nom + " - " + fenetre->m_strDerniereErreur).c_str()));
        ++nbErreursAdjoint;
        // The window may already be gone after a refusal; the weak reference tells.
        if (dlg) fenetre->Destroy();
        return false;
    }
    ReglagesCalculInverse& r = fenetre->m_reglages;
    r.electrons = r.photons = true;
    r.traces = r.listes = false;
    r.nombreThreads = 1;
    r.totalHistoires = N;
    r.nombreLots = N / HistoiresParLotBanc(N);
    r.fermerALaFin = r.silencieux = true;
    fenetre->m_elementsChoisis = elements;
    fenetre->m_detecteursChoisis = detecteursMarques;
    // Called once N and the chosen components are known, and before the path is read from the
    // settings and copied.
    fenetre->NomFichierResultatsDetecteur(N);
    const std::string resultats = r.fichierResultats;
    SupprimerFichier(resultats);
    fenetre->Show();
    if (!fenetre->LancerCalcul(false)) {
        Echec(Format(Texte(kNonDemarre).c_str(),
                     (nom + " - " + fenetre->m_strDerniereErreur).c_str()));
        ++nbErreursAdjoint;
        if (dlg) fenetre->Destroy();
        return false;
    }
    if (!SuivreCalcul(dlg, *rapport, reglages.limiteCalculSecondes, arretDemande, nom,
                      nbErreursAdjoint))
        return false;
    double duree = -1;
    const bool ok = ComparerMonteCarloAdjoint(resultats, duree);
    // The figure counts N histories for each marked component: 3 components at N = 2000 give 6000.
    performance = FigurePerformance(static_cast<int64_t>(c) * N, duree);
    return ok;
}

void CTestsAutomatiques::EtapesMonteCarlo() {
    // Both stages still get their banner in the report, with the reason why nothing was run.
    if (!reglages.monteCarlo) {
        for (const char* etape : {"MonteCarlo Direct", "MonteCarlo Adjoint"}) {
            Banniere(etape);
            rapport->Ecrire(Texte(kSansMonteCarlo));
        }
        return;
    }
    if (reglages.reduit)
        rapport->Ecrire(Format(Texte(kTailleReduiteMC).c_str(),
                               static_cast<long long>(reglages.diviseurHistoires),
                               reglages.limiteCalculSecondes));
    for (bool adjoint : {false, true}) {
        if (arretDemande) return;
        Banniere(adjoint ? "MonteCarlo Adjoint" : "MonteCarlo Direct");
        // A reference to the member that the test methods increment, so their failures are seen
        // when the summary is decided.
        int& erreurs = adjoint ? nbErreursAdjoint : nbErreursDirect;
        erreurs = 0;
        std::map<std::string, float> figures;
        for (size_t i = 0; i < modeles.size() && !arretDemande; ++i) {
            const std::string chemin = dossierTests + modeles[i];
            if (!OuvrirModele(chemin)) {
                Echec(Format(Texte(89506).c_str(),
                             adjoint ? "MonteCarlo Adjoint" : "MonteCarlo Direct", chemin.c_str()));
                ++erreurs;
                continue;
            }
            double performance = -1.0;
            // The returned booleans are not used here; failures come back through the counters.
            if (adjoint) TesterMonteCarloAdjoint(chemin, static_cast<int>(i), performance);
            else TesterMonteCarloDirect(chemin, static_cast<int>(i), performance);
            // Skipped and failed models keep -1 and get no entry. The key is the name without
            // extension, so two models of the same name would share one.
            if (performance > 0)
                figures[NomSansExtension(chemin)] = static_cast<float>(performance);
        }
        NouveauModeleVide();
        // One error or a stop leaves the summary file as it was, so a partial table does not
        // replace a complete one.
        if (erreurs == 0 && !arretDemande)
            EcrirePerformances(figures,
                               dossierValidations + (adjoint ? "MonteCarloAdjointPerformance.csv"
                                                             : "MonteCarloDirectPerformance.csv"));
    }
}
