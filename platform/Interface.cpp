/*
 * Routes user messages, status text, progress and posted tasks to the installed handler, or to a
 * process-wide headless state when there is none. A message box first meets the silencer of the
 * calling thread, then the handler, then the queue of test answers. Status text and progress are
 * written to the headless state in both cases, so the position can be read back with or without a
 * window. Posted tasks wait in a separate list, under a mutex of its own, until
 * ExecuterTachesPostees runs them.
 */
#include "platform/Interface.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace {

// Callers load the pointer once into a local, so the test and the call use the same handler even
// if another thread replaces it in between. Replacing it does not wait for calls in progress, so
// the old handler must outlive them.
std::atomic<GestionnaireInterface*> gestionnaire{nullptr};

// Headless state: queued answers, records, progress.
struct EtatSansFenetre {
    std::mutex verrou;
    std::deque<int> reponses;
    std::vector<std::string> textes;
    std::vector<int> types;
    std::string statut;
    int minimum = 0, maximum = 100, position = 0, pas = 10;
};

// A function-local static is built on first use, so a call made during static initialization
// elsewhere still finds a constructed state.
EtatSansFenetre& Etat() {
    static EtatSansFenetre e;
    return e;
}

// Answers of each button set, in the order of the buttons.
std::vector<int> Boutons(int type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        default: return {IDOK};
    }
}

}  // namespace

void InstallerGestionnaireInterface(GestionnaireInterface* g) { gestionnaire = g; }

bool InterfaceGraphique() { return gestionnaire != nullptr; }

int ReponseParDefaut(int type) {
    const std::vector<int> b = Boutons(type);
    // The default-button flag becomes an index: MB_YESNO | MB_DEFBUTTON2 is 0x104, which gives 1
    // and so IDNO. MB_DEFBUTTON3 on the same set gives 2, past its two buttons, and falls back to
    // IDYES.
    const size_t rang = static_cast<size_t>((type & MB_DEFMASK) >> 8);
    return rang < b.size() ? b[rang] : b[0];
}

namespace {
// Innermost live silencer of this thread; precedent_ links each one to the silencer around it,
// like a stack.
thread_local SilenceMessages* silenceCourant = nullptr;
}

SilenceMessages::SilenceMessages() : precedent_(silenceCourant) { silenceCourant = this; }
SilenceMessages::~SilenceMessages() { Arreter(); }
void SilenceMessages::Arreter() {
    // Only the innermost silencer unlinks itself, so nested ones must stop in reverse order of
    // creation. Clearing actif_ makes the destructor harmless after an explicit stop.
    if (actif_ && silenceCourant == this) silenceCourant = precedent_;
    actif_ = false;
}
bool SilenceMessages::Actif() { return silenceCourant != nullptr; }

void SilenceMessages::Rejouer() const {
    // The kept type already includes the icon, hence the 0. Were this silencer still current, each
    // replayed box would be appended to the very vector being walked.
    for (const MessageRetenu& m : retenus_) BoiteMessage(m.texte, m.type, 0, m.titre);
}

int BoiteMessage(const std::string& texte, int boutons, int icone, const std::string& titre) {
    const int type = boutons | icone;
    // A silenced box takes no queued test answer and leaves no trace in the headless records.
    if (SilenceMessages* s = silenceCourant) {
        s->retenus_.push_back({texte, type, titre});
        return ReponseParDefaut(type);
    }
    if (GestionnaireInterface* g = gestionnaire) return g->BoiteMessage(texte, titre, type);
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    e.textes.push_back(texte);
    e.types.push_back(type);
    int reponse = ReponseParDefaut(type);
    if (!e.reponses.empty()) {
        reponse = e.reponses.front();
        e.reponses.pop_front();
    }
    const char* genre = "message";
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: genre = "error"; break;
        case MB_ICONQUESTION: genre = "question"; break;
        case MB_ICONWARNING: genre = "warning"; break;
        case MB_ICONINFORMATION: genre = "information"; break;
    }
    std::fprintf(stderr, "[%s%s%s] %s\n", genre, titre.empty() ? "" : ": ", titre.c_str(),
                 texte.c_str());
    return reponse;
}

void TexteStatut(const std::string& texte) {
    if (GestionnaireInterface* g = gestionnaire) g->TexteStatut(texte);
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    e.statut = texte;
}

void ProgressionDebut(int minimum, int maximum) {
    {
        EtatSansFenetre& e = Etat();
        std::lock_guard<std::mutex> l(e.verrou);
        e.minimum = minimum;
        // std::clamp in Placer needs a low bound no greater than the high one, so a reversed range
        // such as 5 to 3 collapses to 5 to 5.
        e.maximum = std::max(minimum, maximum);
        e.position = minimum;
    }
    if (GestionnaireInterface* g = gestionnaire) g->ProgressionDebut(minimum, maximum);
}

namespace {

// Sets the position within the range and hands it to the handler.
void Placer(bool relatif, int valeur) {
    int position;
    {
        EtatSansFenetre& e = Etat();
        std::lock_guard<std::mutex> l(e.verrou);
        // The sum is made in long long so that a large step cannot overflow int before the clamp.
        // With range 0 to 100, position 95 and step 10 give 105, stored as 100.
        const long long p = relatif ? static_cast<long long>(e.position) + e.pas : valeur;
        e.position = static_cast<int>(std::clamp<long long>(p, e.minimum, e.maximum));
        position = e.position;
    }
    // Called after the lock is released, so a handler may read ProgressionPositionCourante without
    // deadlock.
    if (GestionnaireInterface* g = gestionnaire) g->ProgressionPosition(position);
}

}  // namespace

void ProgressionPosition(int position) { Placer(false, position); }

void ProgressionAvancer() { Placer(true, 0); }

void ProgressionPas(int pas) {
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    e.pas = pas;
}

void ProgressionFin() {
    if (GestionnaireInterface* g = gestionnaire) g->ProgressionFin();
}

int ProgressionPositionCourante() {
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    return e.position;
}

void PomperMessages() {
    if (GestionnaireInterface* g = gestionnaire) g->PomperMessages();
}

void FileReponsesTest::Ajouter(int reponse) {
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    e.reponses.push_back(reponse);
}

std::vector<std::string> FileReponsesTest::TextesMontres() {
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    return e.textes;
}

std::vector<int> FileReponsesTest::TypesMontres() {
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    return e.types;
}

std::string FileReponsesTest::DernierStatut() {
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    return e.statut;
}

void FileReponsesTest::Vider() {
    EtatSansFenetre& e = Etat();
    std::lock_guard<std::mutex> l(e.verrou);
    e.reponses.clear();
    e.textes.clear();
    e.types.clear();
    e.statut.clear();
}

namespace {
std::mutex tachesVerrou;
std::vector<std::function<void()>> tachesPostees;

void Garder(std::function<void()> tache) {
    std::lock_guard<std::mutex> verrou(tachesVerrou);
    tachesPostees.push_back(std::move(tache));
}
}  // namespace

void GestionnaireInterface::Poster(std::function<void()> tache) { Garder(std::move(tache)); }

void PosterThreadPrincipal(std::function<void()> tache) {
    if (GestionnaireInterface* g = gestionnaire) g->Poster(std::move(tache));
    else Garder(std::move(tache));
}

int ExecuterTachesPostees() {
    std::vector<std::function<void()>> taches;
    {
        std::lock_guard<std::mutex> verrou(tachesVerrou);
        // Swapping the list out lets the tasks run unlocked. A task that posts another one fills
        // the new list, which waits for the next call and is not counted in this one.
        taches.swap(tachesPostees);
    }
    for (auto& t : taches) t();
    return static_cast<int>(taches.size());
}
