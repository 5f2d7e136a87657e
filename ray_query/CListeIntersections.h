#pragma once
// The ordered hits of one component along one ray. Storage keeps its capacity (a power of two,
// at least 2, always above the count) between uses, so a list reused ray after ray stops
// allocating once it has grown.

#include <cstdint>
#include <memory>

#include "ray_query/CIntersection.h"

class CListeIntersections {
public:
    CComposant* proprietaire = nullptr;  // the component whose hits these are; not owned

    CListeIntersections();
    CListeIntersections(const CListeIntersections& source);
    CListeIntersections& operator=(const CListeIntersections& source);
    virtual ~CListeIntersections();

    int GetNombre() const { return static_cast<int>(nombre_); }
    uint32_t GetCapacite() const { return capacite_; }
    // The hit at i clamped into the list; null when the list is empty.
    CIntersection* GetIntersection(int i) {
        if (nombre_ == 0) return nullptr;
        if (i < 0) i = 0;
        if (static_cast<uint32_t>(i) >= nombre_) i = static_cast<int>(nombre_) - 1;
        return &tableau_[static_cast<size_t>(i)];
    }
    const CIntersection* GetIntersection(int i) const {
        return const_cast<CListeIntersections*>(this)->GetIntersection(i);
    }
    // The hit at i, or null outside [0, count - 1].
    CIntersection* GetIntersectionSiValide(int i);

    // Appends a copy; false (nothing stored) when the storage cannot grow.
    bool Ajouter(const CIntersection& h) {
        if (nombre_ + 1 >= capacite_ && !Reserver(capacite_ + 1)) return false;
        tableau_[nombre_++] = h;
        return true;
    }
    // Appends in every case; true when no stored hit has the same point.
    bool AjouterEtTesterNouvelle(const CIntersection& h);
    // Below 0: at the head (append when empty); at or beyond the count: append.
    void InsererIntersection(int index, const CIntersection& h);
    // Inserts at n (0 <= n <= count); false, list unchanged, when n is out of range or the
    // storage cannot grow.
    bool InsererPosition(const CIntersection& h, unsigned n);
    // Removes the hit at i (the others move down); nothing for a bad index.
    void Supprimer(int i);
    // Capacity raised to the smallest power of two >= max(n, 2); never lowered.
    bool Reserver(unsigned n);
    // Ascending distance (quicksort, not stable).
    void Trier();
    // Owner null, count 0; the storage stays.
    void Vider() {
        proprietaire = nullptr;
        nombre_ = 0;
    }
    // Exchanges the storage of the two lists; the owners stay.
    bool Echanger(CListeIntersections& autre);
    // This list's storage becomes a copy of the source's (capacity included); the owner stays.
    // False when the source has no storage.
    bool CopierStockage(const CListeIntersections& source);

private:
    std::unique_ptr<CIntersection[]> tableau_;
    uint32_t nombre_ = 0;
    uint32_t capacite_ = 0;
};
