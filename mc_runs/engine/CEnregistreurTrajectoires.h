// Records what happens to a particle along its track, step by step, in the step tables, and
// turns each finished track into a list of positions appended to the document's track list,
// which the views draw. Only the engine of thread 0 calls it. The list is guarded by its own
// lock; showing the tracks (the document's flag and the redraw) is queued to the main thread.
//
// Recording keeps within a budget of stored positions (setting "Track recording budget",
// clamped to [1000, 50,000,000], default 2,000,000): once a track would pass it, recording stops
// for the rest of the run with one trace line and one status message; the tracks already
// stored stay and the run goes on.
#pragma once

#include <cstdint>
#include <string>

#include "mc_runs/engine/CTablesPropagation.h"

class CFichAsc;
class CListeTrajectoires;
class CPositionTab;
class VDocumentTrajectoires;

class CEnregistreurTrajectoires {
public:
    static constexpr int64_t kBudgetDefaut = 2000000;
    static constexpr int64_t kBudgetMin = 1000;
    static constexpr int64_t kBudgetMax = 50000000;

    CEnregistreurTrajectoires();
    CEnregistreurTrajectoires(const CEnregistreurTrajectoires&) = delete;
    CEnregistreurTrajectoires& operator=(const CEnregistreurTrajectoires&) = delete;
    ~CEnregistreurTrajectoires() = default;

    // Binds the document and its track list (null detaches).
    void Attacher(VDocumentTrajectoires* doc);

    void AjouterElement(const CMobile& m) { tables.AjouterEtat(m); }
    void AjouterPas(const CMobile& m, const CCouple& c) { tables.AjouterPas(m, c); }
    void ReinitialiserTables() { tables.Vider(); }
    // Empties the step tables and, with a document, every stored track and the list.
    void ViderTrajectoires();
    // One track of the document from the tables: true when recording is off, the tables are
    // empty or the track was stored (or the budget stopped recording); false without a document.
    bool AjouterTrajectoire(CTablesPropagation& t);
    bool AjouterTrajectoireCourante() { return AjouterTrajectoire(tables); }
    // Stores the positions of the current track and queues the showing of the tracks.
    void MemoriserTrajectoire();

    // The budget read from the settings, clamped; the default when it is missing.
    static int64_t BudgetDesReglages();
    int64_t PositionsStockees() const { return positionsStockees_; }
    bool BudgetAtteint() const { return budgetAtteint_; }

    VDocumentTrajectoires* document = nullptr;
    CListeTrajectoires* trajectoires = nullptr;
    int typeCalcul = -1;
    CTablesPropagation tables;
    unsigned char enregistrement = 0;
    unsigned char reserve = 0;
    int64_t budget = kBudgetDefaut;  // positions the run may store
    CFichAsc* trace = nullptr;       // run trace that gets the budget line; not owned, may be null

    // One track of an engine's history: both engines' histories go through these three.
    // Starts the track with the particle when recording.
    static bool DebuterTrajectoire(CEnregistreurTrajectoires* e, const CMobile& m);
    static void EnregistrerPas(CEnregistreurTrajectoires* e, const CMobile& m, const CCouple& c);
    // Keeps the finished track; false when recording and the track cannot be kept.
    static bool TerminerTrajectoire(CEnregistreurTrajectoires* e);

private:
    // Appends the list when the budget allows it; false once recording is stopped.
    bool Stocker(CPositionTab liste);

    int64_t positionsStockees_ = 0;
    bool budgetAtteint_ = false;
};
