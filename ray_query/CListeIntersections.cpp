/*
 * Hits are held by value in one heap array, and additions grow it by doubling through Reserver
 * before they write. The methods that add hits keep the count below the capacity, so the last slot
 * stays spare. Growth, insertion, removal and sorting move hits, so a pointer obtained from the
 * list earlier may then be dangling or show another hit. Sorting is a separate step: adding a hit
 * never places it by distance.
 */
#include "ray_query/CListeIntersections.h"

#include <cstdint>
#include <new>
#include <utility>

CListeIntersections::CListeIntersections() { Reserver(8); }

CListeIntersections::CListeIntersections(const CListeIntersections& source)
    : proprietaire(source.proprietaire) {
    Reserver(8);
    // One slot beyond the count matches the test in Ajouter, so the loop below never reallocates:
    // 8 hits ask for 9 and get 16. The source's own capacity is not copied.
    Reserver(source.nombre_ + 1);
    for (uint32_t i = 0; i < source.nombre_; ++i) Ajouter(source.tableau_[i]);
}

CListeIntersections& CListeIntersections::operator=(const CListeIntersections& source) {
    if (this == &source) return *this;
    proprietaire = source.proprietaire;
    // Emptied first, so that Reserver does not carry the old hits into a larger array.
    nombre_ = 0;
    Reserver(source.nombre_ + 1);
    for (uint32_t i = 0; i < source.nombre_; ++i) Ajouter(source.tableau_[i]);
    return *this;
}

CListeIntersections::~CListeIntersections() {
    tableau_.reset();
    nombre_ = 0;
    capacite_ = 0;
}

CIntersection* CListeIntersections::GetIntersectionSiValide(int i) {
    if (i < 0 || static_cast<uint32_t>(i) >= nombre_) return nullptr;
    return &tableau_[static_cast<size_t>(i)];
}

bool CListeIntersections::Reserver(unsigned n) {
    // 64 bits wide because a request above 2^31 takes c to 2^32, which would wrap to 0 in 32 bits
    // and never end the loop.
    uint64_t c = 2;
    while (c < n) c *= 2;
    if (c <= capacite_) return true;
    if (c > (uint64_t(1) << 31)) return false;
    // The new array is filled before it replaces the old one, so a failed allocation leaves the
    // list as it was.
    std::unique_ptr<CIntersection[]> nouveau(new (std::nothrow)
                                                 CIntersection[static_cast<size_t>(c)]);
    if (!nouveau) return false;
    for (uint32_t i = 0; i < nombre_; ++i) nouveau[i] = tableau_[i];
    tableau_ = std::move(nouveau);
    capacite_ = static_cast<uint32_t>(c);
    return true;
}

bool CListeIntersections::AjouterEtTesterNouvelle(const CIntersection& h) {
    bool nouvelle = true;
    // The scan runs before the append, otherwise h would match its own copy.
    for (uint32_t i = 0; i < nombre_; ++i)
        if (tableau_[i] == h) {
            nouvelle = false;
            break;
        }
    Ajouter(h);
    return nouvelle;
}

void CListeIntersections::InsererIntersection(int index, const CIntersection& h) {
    if (index < 0) index = 0;
    if (static_cast<uint32_t>(index) >= nombre_) {
        Ajouter(h);
        return;
    }
    InsererPosition(h, static_cast<unsigned>(index));
}

bool CListeIntersections::InsererPosition(const CIntersection& h, unsigned n) {
    if (n > nombre_) return false;
    // With capacity 8 and 7 hits stored, 7 + 1 reaches 8, so the array grows to 16 before the
    // eighth is written.
    if (nombre_ + 1 >= capacite_ && !Reserver(capacite_ + 1)) return false;
    // From the end downwards, so each hit is copied before its slot is overwritten. With n equal
    // to the count nothing moves and this is an append.
    for (uint32_t i = nombre_; i > n; --i) tableau_[i] = tableau_[i - 1];
    tableau_[n] = h;
    ++nombre_;
    return true;
}

void CListeIntersections::Supprimer(int i) {
    if (i < 0 || static_cast<uint32_t>(i) >= nombre_) return;
    for (uint32_t k = static_cast<uint32_t>(i); k + 1 < nombre_; ++k) tableau_[k] = tableau_[k + 1];
    --nombre_;
}

namespace {

// Bounded by the 64-bit mask of placed positions in Trier; a larger value would need a wider mask.
constexpr uint32_t kTriParIndices = 64;

// Quicksort with the middle element as pivot on the distances distance(i), exchange(i, j)
// exchanging two entries.
template <class Distance, class Echange>
void TriRapide(const Distance& distance, const Echange& echange, int premier, int dernier) {
    // The pivot is kept as a value because the exchanges may move the middle entry.
    const double pivot = distance((premier + dernier) / 2);
    int i = premier, j = dernier;
    while (i <= j) {
        while (distance(i) < pivot) ++i;
        while (distance(j) > pivot) --j;
        if (i <= j) {
            // Entries equal to the pivot are exchanged too, which is why ties can change order; i
            // and j may be the same entry.
            echange(i, j);
            ++i;
            --j;
        }
    }
    if (premier < j) TriRapide(distance, echange, premier, j);
    if (i < dernier) TriRapide(distance, echange, i, dernier);
}

}  // namespace

void CListeIntersections::Trier() {
    if (nombre_ <= 1) return;
    // Strictly increasing already: the quicksort would leave every hit in place (equal distances
    // it may exchange, so those are sorted).
    uint32_t n = 1;
    while (n < nombre_ && tableau_[n - 1].distance < tableau_[n].distance) ++n;
    if (n == nombre_) return;
    const int dernier = static_cast<int>(nombre_) - 1;
    if (nombre_ > kTriParIndices) {
        TriRapide([this](int i) { return tableau_[static_cast<size_t>(i)].distance; },
                  [this](int i, int j) {
                      std::swap(tableau_[static_cast<size_t>(i)], tableau_[static_cast<size_t>(j)]);
                  },
                  0, dernier);
        return;
    }
    // Short lists (those of one ray): the distances and positions sorted alone, then each hit
    // moved once, cycle by cycle. Distinct distances have one ascending order, which an insertion
    // sort finds faster; ties (or NaN) take the quicksort's exchanges, whose order they keep.
    double d[kTriParIndices];
    uint8_t p[kTriParIndices];
    for (uint32_t i = 0; i < nombre_; ++i)
        d[i] = tableau_[i].distance, p[i] = static_cast<uint8_t>(i);
    for (uint32_t i = 1; i < nombre_; ++i) {
        const double x = d[i];
        const uint8_t q = p[i];
        uint32_t j = i;
        for (; j > 0 && d[j - 1] > x; --j) d[j] = d[j - 1], p[j] = p[j - 1];
        d[j] = x, p[j] = q;
    }
    uint32_t croissants = 1;
    while (croissants < nombre_ && d[croissants - 1] < d[croissants]) ++croissants;
    if (croissants < nombre_) {
        // Distances and positions restart from the untouched list, so the quicksort begins from
        // the original order rather than the insertion sort's result.
        for (uint32_t i = 0; i < nombre_; ++i)
            d[i] = tableau_[i].distance, p[i] = static_cast<uint8_t>(i);
        TriRapide([&d](int i) { return d[i]; },
                  [&](int i, int j) {
                      std::swap(d[i], d[j]);
                      std::swap(p[i], p[j]);
                  },
                  0, dernier);
    }
    // p[j] is the old position of the hit that belongs at j. Distances 5, 2, 9, 4 give p = 1, 3,
    // 0, 2: starting at 0, slot 0 takes hit 1, slot 1 hit 3, slot 3 hit 2, and slot 2 the saved
    // hit 0, closing the cycle.
    uint64_t place = 0;  // bit i: position i holds its hit
    for (uint32_t debut = 0; debut < nombre_; ++debut) {
        if ((place >> debut) & 1u) continue;
        // Saved because its slot is the first one overwritten; the last slot of the cycle receives
        // it.
        const CIntersection premier = tableau_[debut];
        uint32_t j = debut;
        for (;;) {
            place |= uint64_t(1) << j;
            const uint32_t k = p[j];
            if (k == debut) {
                tableau_[j] = premier;
                break;
            }
            tableau_[j] = tableau_[k];
            j = k;
        }
    }
}

bool CListeIntersections::Echanger(CListeIntersections& autre) {
    // Array, count and capacity must change hands together; no hit is copied.
    std::swap(tableau_, autre.tableau_);
    std::swap(nombre_, autre.nombre_);
    std::swap(capacite_, autre.capacite_);
    return true;
}

bool CListeIntersections::CopierStockage(const CListeIntersections& source) {
    if (!source.tableau_ || source.capacite_ == 0) return false;
    if (this == &source) return true;
    // Sized to the source's exact capacity, so unlike Reserver this can also shrink the storage.
    std::unique_ptr<CIntersection[]> nouveau(new (std::nothrow) CIntersection[source.capacite_]);
    if (!nouveau) return false;
    for (uint32_t i = 0; i < source.nombre_; ++i) nouveau[i] = source.tableau_[i];
    tableau_ = std::move(nouveau);
    nombre_ = source.nombre_;
    capacite_ = source.capacite_;
    return true;
}
