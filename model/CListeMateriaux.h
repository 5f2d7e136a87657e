// Ordered list of materials held by value: the document's materials, to which components refer
// by material number, the reference table's list, and the copies handed to transport. Every
// material added is linked to the list's element table and computed; equal materials are
// refused, and material numbers are kept unique.
#pragma once

#include <vector>

#include "model/CMateriau.h"

class CTableElements;

class CListeMateriaux {
public:
    CListeMateriaux() = default;
    // Takes l's element table and copies of its materials, in order, computed again when the
    // list has an element table.
    CListeMateriaux(const CListeMateriaux& l);
    CListeMateriaux& operator=(const CListeMateriaux& l);
    virtual ~CListeMateriaux() = default;

    // False, nothing added, when an equal material is listed. Otherwise appends a copy (linked
    // and computed when the list has an element table) and answers true. The copy keeps m's
    // number unless another material of the list already holds it: it then gets NouveauNumero().
    bool Ajouter(CMateriau m);
    // Removes the material at index and recomputes the others; false for a bad index.
    bool Supprimer(int index);
    // No material, no element table.
    void Vider();
    int GetTaille() const { return static_cast<int>(materiaux.size()); }
    // Null for a bad index.
    CMateriau* GetMateriau(int index);
    // The first material for a bad index; null when the list is empty.
    CMateriau* GetMateriauOuPremier(int index);
    // Index of the first material of that number; -1 when none.
    int RechercherNumero(int numero) const;
    // Index of the first material equal to m (CMateriau::EstEgal); -1 when none.
    int Rechercher(const CMateriau* m) const;
    // Index of m when it is one of the list's materials, else of the material of m's number;
    // -1 when none. Names play no part: two materials may share one, or have none.
    int IndiceDe(const CMateriau* m) const;
    // Largest material number; -1 for an empty list.
    int GetNumeroMax() const;
    // The number for a new material: one above the largest number of the list (0 when empty).
    int NouveauNumero() const { return GetNumeroMax() + 1; }

    CTableElements* tableElements = nullptr;  // not owned
    std::vector<CMateriau> materiaux;

private:
    // Links and computes every material not computed (copies drop their derived quantities).
    void CalculerTous();
};
