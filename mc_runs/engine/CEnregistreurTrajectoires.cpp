/*
 * Collects the states of a moving particle in step tables and, when the track ends, converts them
 * into one list of positions for the document. The static entry points accept a null recorder, so
 * the track loop calls them without testing: DebuterTrajectoire empties the tables and writes the
 * first state, EnregistrerPas adds to them, TerminerTrajectoire converts them. Both ways of
 * storing a track pass through Stocker, which alone counts positions against the budget. Attacher
 * has to come before a recorded track ends, since without a document that track is reported as not
 * kept.
 */
#include "mc_runs/engine/CEnregistreurTrajectoires.h"

#include <algorithm>

#include "foundation/AccesRegistre.h"
#include "foundation/CFichAsc.h"
#include "foundation/CListeTrajectoires.h"
#include "model/CComposant.h"
#include "physics_data/CParticule.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

CEnregistreurTrajectoires::CEnregistreurTrajectoires() : budget(BudgetDesReglages()) {}

int64_t CEnregistreurTrajectoires::BudgetDesReglages() {
    int64_t b = kBudgetDefaut;
    if (OuvrirCleRegistre(RacineRegistre::UtilisateurCourant)) {
        int32_t v = 0;
        if (LireValeurRegistre("Track recording budget", &v, sizeof v)) b = v;
        FermerCleRegistre();
    }
    // A setting of 500 becomes 1000, and so does a negative one; the missing setting leaves the
    // default, which is already inside the range.
    return std::clamp(b, kBudgetMin, kBudgetMax);
}

void CEnregistreurTrajectoires::Attacher(VDocumentTrajectoires* doc) {
    document = doc;
    trajectoires = doc ? doc->ListeTrajectoires() : nullptr;
}

void CEnregistreurTrajectoires::ViderTrajectoires() {
    tables.Vider();
    if (document && trajectoires) trajectoires->Vider();
    // Clearing the count and the flag together lets recording start again after a run that used up
    // its budget.
    positionsStockees_ = 0;
    budgetAtteint_ = false;
}

bool CEnregistreurTrajectoires::DebuterTrajectoire(CEnregistreurTrajectoires* e, const CMobile& m) {
    if (!e || !e->enregistrement) return false;
    // The tables are emptied first so that the particle's starting state is the first position of
    // the new track.
    e->ReinitialiserTables();
    e->AjouterElement(m);
    return true;
}

void CEnregistreurTrajectoires::EnregistrerPas(CEnregistreurTrajectoires* e, const CMobile& m,
                                               const CCouple& c) {
    if (e && e->enregistrement) e->AjouterPas(m, c);
}

bool CEnregistreurTrajectoires::TerminerTrajectoire(CEnregistreurTrajectoires* e) {
    return !e || !e->enregistrement || e->AjouterTrajectoireCourante();
}

bool CEnregistreurTrajectoires::Stocker(CPositionTab liste) {
    if (budgetAtteint_) return false;
    const int64_t n = liste.GetSize();
    // A track is stored whole or not at all. With a budget of 2,000,000 and 1,999,990 positions
    // stored, a track of 20 is refused, and the flag then refuses later ones too, even one of 5
    // that would fit.
    if (positionsStockees_ + n > budget) {
        budgetAtteint_ = true;
        const std::string message = Format(Texte(77000).c_str(), static_cast<long long>(budget));
        if (trace) trace->EcrireTexte("# " + message + "\n");
        TexteStatut(message);
        return false;
    }
    positionsStockees_ += n;
    // The list pointer is used without a test: both callers check document and trajectoires before
    // they come here.
    trajectoires->Ajouter(std::move(liste));
    return true;
}

bool CEnregistreurTrajectoires::AjouterTrajectoire(CTablesPropagation& t) {
    if (!enregistrement) return true;
    if (!document || !trajectoires) return false;
    if (t.etats.empty()) return true;
    CPositionTab liste;
    for (const CMobile& m : t.etats) {
        CPosition p;
        p.x = m.position.x;
        p.y = m.position.y;
        p.z = m.position.z;
        p.valeur1 = m.energieCinetique;
        p.valeur2 = m.energieDeposee;
        p.entier1 = m.processus;
        if (m.codeFrontiere == -1000 && m.composant) p.texte = m.composant->nom;
        liste.Ajouter(std::move(p));
    }
    // The tables were found non-empty above, so a last state exists; it gives the particle code
    // and generation of the whole track.
    const CMobile& dernier = t.etats.back();
    liste.entier1 = dernier.particule ? dernier.particule->GetCodePDG() : 0;
    liste.entier2 = dernier.generation;
    Stocker(std::move(liste));  // a full budget stops recording, not the run
    return true;
}

void CEnregistreurTrajectoires::MemoriserTrajectoire() {
    if (!enregistrement || tables.etats.empty() || !document || !trajectoires) return;
    CPositionTab liste;
    for (const CMobile& m : tables.etats) {
        CPosition p;
        p.x = m.position.x;
        p.y = m.position.y;
        p.z = m.position.z;
        liste.Ajouter(std::move(p));
    }
    if (!Stocker(std::move(liste))) return;
    // The queued call captures the document pointer rather than this recorder, so it does not
    // depend on the recorder still existing; the document itself must live until the main thread
    // has run it.
    VDocumentTrajectoires* doc = document;
    PosterThreadPrincipal([doc] { doc->MontrerTrajectoires(3); });
}
