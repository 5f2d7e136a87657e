/*
 * Computes a dose curve on a worker thread while the interface stays alive. CalculCourbeDeDoseMC
 * collects the spectra, stores the run in Run() and starts the thread; the worker never touches
 * the progress window itself but posts tasks to the main thread, the last being FinirRun. That
 * function joins the thread, frees the frame and moves the run to Derniere(), where its result can
 * still be read. Stopping only raises a flag, so a stopped run ends by the same path as a full
 * one.
 */
#include "dose/ui/CommandeCourbeDoseMC.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/CCalculCourbeDeDose.h"
#include "foundation/CConfig.h"
#include "mc_runs/ui/DialogueFluxEnergie.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr int kCommande = 32934;
constexpr int kJournal = 78;
constexpr unsigned kTitre = 92503, kArreter = 92504, kEpaisseur = 92505, kTitreSpectres = 92506;
constexpr int kPas = 1000;
constexpr double kErreurCible = 5.0;  // per cent, the dialog's default

// Set by the window's constructor and cleared by its destructor. The worker's tasks look it up on
// the main thread, so it needs no lock.
CAvancementCourbeDoseDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// One run: the computation, its worker, the stop flag. Ending the program during a run stops
// it and waits for the worker, which then tells nothing more.
struct RunCourbe {
    std::unique_ptr<CCalculCourbeDeDose> calcul;
    std::atomic<bool> arret{false};
    std::atomic<bool> quitte{false};
    std::thread travailleur;
    // A weak reference turns null if the frame is destroyed first, which FinirRun tests before
    // freeing it.
    wxWeakRef<CMainFrame> cadre;
    bool resultat = false;
    ~RunCourbe() {
        // Both flags go up before the join; otherwise the join would wait for the whole
        // computation.
        quitte = true;
        arret = true;
        if (travailleur.joinable()) travailleur.join();
    }
};

// The run in progress, null when there is none: CourbeDoseMCEnCours rests on this alone.
std::unique_ptr<RunCourbe>& Run() {
    static std::unique_ptr<RunCourbe> r;
    return r;
}

// The last run that ended, stopped or not, kept until the next one ends so that its computation
// and result stay readable.
std::unique_ptr<RunCourbe>& Derniere() {
    static std::unique_ptr<RunCourbe> r;
    return r;
}

void SurFilPrincipal(std::function<void()> tache) {
    // CallAfter queues the task for the event loop and returns at once. With no application object
    // the task is dropped.
    if (wxTheApp != nullptr) wxTheApp->CallAfter(std::move(tache));
}

// The worker's progress, shown by the window on the main thread; the status line is posted,
// so that the worker never waits on it.
class SuiviFenetre : public VSuiviCourbeDose {
public:
    explicit SuiviFenetre(const std::atomic<bool>& quitte) : quitte_(quitte) {}
    void Statut(const std::string& texte) override {
        if (!quitte_) SurFilPrincipal([texte] { TexteStatut(texte); });
    }
    void Epaisseur(int i, int n, double t) override { Afficher(i, n, t, 0); }
    // This call brings no thickness, so the one kept by the last Epaisseur is shown again.
    void Avancement(int i, int n, int pourcent) override { Afficher(i, n, t_, pourcent); }
    void Message(const std::string& texte, int icone) override {
        if (!quitte_) VSuiviCourbeDose::Message(texte, icone);
    }

private:
    const std::atomic<bool>& quitte_;
    void Afficher(int i, int n, double t, int pourcent) {
        t_ = t;
        // The values are copied because the task runs later, when this object or the window may be
        // gone; hence also the test on courant inside the task.
        SurFilPrincipal([i, n, t, pourcent] {
            if (courant != nullptr) courant->Afficher(i, n, t, pourcent);
        });
    }
    double t_ = 0;
};

// The worker has ended: its window goes, the frame takes commands again.
void FinirRun() {
    std::unique_ptr<RunCourbe>& r = Run();
    if (!r) return;
    // The worker posts this function as its last act but may not have returned yet. The join makes
    // sure it has, so resultat can be read without a lock.
    if (r->travailleur.joinable()) r->travailleur.join();
    if (courant != nullptr) courant->Destroy();
    if (r->cadre) r->cadre->SetOccupe(false);
    // The move leaves Run() null, which marks the end of the run, and destroys the previous
    // finished one.
    Derniere() = std::move(r);
}

}  // namespace

CAvancementCourbeDoseDlg* CAvancementCourbeDoseDlg::Courant() { return courant; }

CAvancementCourbeDoseDlg::CAvancementCourbeDoseDlg(wxWindow* parent, std::function<void()> arreter)
    : wxDialog(parent, wxID_ANY, W(::Texte(kTitre)), wxDefaultPosition, wxDefaultSize, wxCAPTION),
      arreter_(std::move(arreter)) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    texte_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(320, -1));
    principal->Add(texte_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    barre_ = new wxGauge(this, wxID_ANY, kPas, wxDefaultPosition, wxSize(320, 18));
    principal->Add(barre_, 0, wxEXPAND | wxALL, 8);
    auto* bouton = new wxButton(this, wxID_CANCEL, W(::Texte(kArreter)));
    bouton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Arreter(); });
    principal->Add(bouton, 0, wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(principal);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // The window goes when the worker has ended.
        Arreter();
        if (e.CanVeto()) e.Veto();
    });
    CentreOnParent();
    courant = this;
}

CAvancementCourbeDoseDlg::~CAvancementCourbeDoseDlg() {
    if (courant == this) courant = nullptr;
}

void CAvancementCourbeDoseDlg::Afficher(int i, int n, double t, int pourcent) {
    // Also keeps the division below from having a zero divisor.
    if (n <= 0) return;
    texte_->SetLabel(W(Format("%s %d / %d : %s", ::Texte(kEpaisseur).c_str(), i + 1, n,
                              CCalculCourbeDeDose::NomFichier(t).c_str())));
    // i starts at 0. For the third of five thicknesses at 50 per cent, (2 * 100 + 50) * 1000 /
    // (100 * 5) = 500, half of the gauge.
    barre_->SetValue(std::clamp((i * 100 + pourcent) * kPas / (100 * n), 0, kPas));
}

void CAvancementCourbeDoseDlg::Arreter() {
    if (arreter_) arreter_();
}

std::string CAvancementCourbeDoseDlg::TexteEpaisseur() const {
    return texte_->GetLabel().utf8_string();
}
int CAvancementCourbeDoseDlg::Position() const { return barre_->GetValue(); }

// Returned by reference so that a caller can install a function; it is empty until then.
std::function<void(CCalculCourbeDeDose&)>& CrochetCourbeDoseMC() {
    static std::function<void(CCalculCourbeDeDose&)> crochet;
    return crochet;
}

bool CourbeDoseMCEnCours() { return Run() != nullptr; }

const CCalculCourbeDeDose* DerniereCourbeDoseMC() {
    return Derniere() ? Derniere()->calcul.get() : nullptr;
}
bool ResultatDerniereCourbeDoseMC() { return Derniere() && Derniere()->resultat; }

void CalculCourbeDeDoseMC(CMainFrame& cadre) {
    cadre.Journaliser(kJournal);
    COrvaneDoc* document = cadre.GetActiveDocument();
    if (document == nullptr) return;
    // While the progress window exists a run is on, so it is brought forward and no second run
    // starts.
    if (RamenerFenetre(courant)) return;
    auto run = std::make_unique<RunCourbe>();
    run->calcul = std::make_unique<CCalculCourbeDeDose>();
    run->calcul->document = document;
    run->cadre = &cadre;
    {
        CSpectreEnergieDlg dlg(&cadre);
        dlg.SetTitle(W(::Texte(kTitreSpectres)));
        CCalculCourbeDeDose::InitialiserSpectres(dlg.m_spectres, dlg.m_texteDuree,
                                                 CConfig().dossierInstallation);
        dlg.m_erreurCible = kErreurCible;
        // Cancelling drops the local run before it reaches Run(), so the last finished run stays
        // available.
        if (dlg.ShowModal() != IDOK) return;
        run->calcul->spectres = dlg.m_spectres;
        run->calcul->erreurCible = dlg.m_erreurCible;
    }
    // Called after the dialog's values are stored and before the thread starts, so the hook can
    // still change them.
    if (CrochetCourbeDoseMC()) CrochetCourbeDoseMC()(*run->calcul);
    // Moving the unique_ptr does not move the object, so r stays valid for the Stop callback and
    // the worker.
    RunCourbe* r = run.get();
    Run() = std::move(run);
    auto* fenetre = new CAvancementCourbeDoseDlg(&cadre, [r] { r->arret = true; });
    fenetre->Show();
    cadre.SetOccupe(true);
    r->travailleur = std::thread([r] {
        SuiviFenetre suivi(r->quitte);
        // The result is stored before FinirRun is posted; posting it must stay the worker's last
        // step.
        r->resultat = r->calcul->Calculer(suivi, r->arret);
        SurFilPrincipal(FinirRun);
    });
}

// Makes the command known to the frame and describes its window and its running state through
// callbacks, evaluated when they are called rather than now.
void EnregistrerCourbeDoseMC() {
    EnregistrerCommandeExterne(kCommande, CalculCourbeDeDoseMC);
    // The frame keeps its model while a run goes on.
    EnregistrerDialogueNonModal(kCommande, {[] { return static_cast<wxTopLevelWindow*>(courant); },
                                            [] { return CourbeDoseMCEnCours(); },
                                            {}});
}
