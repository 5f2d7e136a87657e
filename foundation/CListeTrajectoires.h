// The document's list of recorded tracks, shared between the Monte Carlo thread that appends
// finished tracks and the main thread whose views draw them: every access holds its lock, and
// a view keeps the lock (Verrouiller) for the whole of its drawing.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "foundation/CPositionTab.h"

class CListeTrajectoires {
public:
    void Ajouter(CPositionTab trajectoire) {
        std::lock_guard<std::mutex> v(verrou_);
        trajectoires_.push_back(std::move(trajectoire));
    }
    // Every track's points released, then the list itself.
    void Vider() {
        std::lock_guard<std::mutex> v(verrou_);
        for (CPositionTab& t : trajectoires_) t.Vider();
        std::vector<CPositionTab>().swap(trajectoires_);
    }
    int GetNombre() const {
        std::lock_guard<std::mutex> v(verrou_);
        return static_cast<int>(trajectoires_.size());
    }
    // Held while the tracks are read through Trajectoires().
    std::unique_lock<std::mutex> Verrouiller() const {
        return std::unique_lock<std::mutex>(verrou_);
    }
    const std::vector<CPositionTab>& Trajectoires() const { return trajectoires_; }

private:
    mutable std::mutex verrou_;
    std::vector<CPositionTab> trajectoires_;
};

// What a track recorder needs of the document: its track list, and on the main thread the
// showing of the tracks (its tracks-shown flag set, every view redrawn with the hint).
class VDocumentTrajectoires {
public:
    virtual ~VDocumentTrajectoires() = default;
    virtual CListeTrajectoires* ListeTrajectoires() = 0;
    virtual void MontrerTrajectoires(int indice) = 0;
};
