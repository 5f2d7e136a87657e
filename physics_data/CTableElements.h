// The built-in table of the chemical elements: one CElement per atomic number, Z = 1 to 111,
// with their isotopes, filled from the program's data (no file is read).
#pragma once

#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "physics_data/CElement.h"

class CTableElements {
public:
    static constexpr int NB_EMPLACEMENTS = 115;  // slots 0 to 114; slot Z holds element Z
    static constexpr int NB_ELEMENTS = 111;

    // 115 empty records, count 0.
    CTableElements();
    CTableElements(const CTableElements&) = delete;
    CTableElements& operator=(const CTableElements&) = delete;
    virtual ~CTableElements() = default;

    // Fills slots 1 to 111 from the element builders, then computes every derived quantity.
    void Remplir();
    // The element Z for 1 <= Z <= nombreElements, else null.
    CElement* GetElement(int Z);
    const CElement* GetElement(int Z) const;
    // The first element from Z = 1 upward whose symbol equals the text (case-sensitive); null
    // when none. "Tu", the symbol thulium once had in files, finds thulium ("Tm").
    CElement* GetElementParSymbole(const std::string& symbole);

    // Builder of element Z (1 to 111): fills the given record (made empty first) with the
    // element's names, Z, molar mass, reference mass number, configuration, isotopes by
    // ascending mass number, mass energy and constants, and returns it. Computes no derived
    // quantity. Z outside 1 to 111 leaves the record empty.
    CElement& ConstruireElement(int Z, CElement& element) const;

    int nombreElements;
    CConstantes constantes;

private:
    std::vector<CElement> elements;  // NB_EMPLACEMENTS records, never resized
};

// Distinct elements of one table, in ascending Z (the elements belong to the table).
class CListeElements {
public:
    CListeElements() = default;
    CListeElements(const CListeElements&) = default;
    CListeElements& operator=(const CListeElements&) = default;
    virtual ~CListeElements() = default;

    // False, list unchanged, when the pointer is already listed (or null); else appends and sorts.
    bool Ajouter(CElement* element);
    // Ascending Z (exchange sort; equal Z in no particular order).
    void TrierParZ();
    // No table, empty list (storage kept).
    void Vider();

    CTableElements* tableElements = nullptr;
    std::vector<CElement*> elements;
};
