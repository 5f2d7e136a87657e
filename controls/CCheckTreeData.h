// The items of a check combo box: a flat array in tree order where each item carries its depth
// (0 for the root, 1 directly under it...). Every item is followed by all the items below it.
// Checking an item checks everything below it; an item is checked exactly when all the items
// directly below it are (two states only, no partly checked one).
#pragma once

#include <string>
#include <vector>

struct CCheckTreeNode {
    std::string texte;
    int id = 0;
    int niveau = 0;          // depth, 0 for the root
    int coche = 0;           // 0 or 1
    int selectionnable = 1;  // 0 for the root only
};

class CCheckTreeData {
public:
    static constexpr int NIVEAU_MAX = 21;  // deepest level an item may take

    // Appends an item in tree order. Refused (false, nothing added) when the level is below 1,
    // above NIVEAU_MAX or more than one deeper than the item before it. An empty array first
    // receives the root (same text, id -1, level 0, not selectable).
    bool AjouterElement(const std::string& texte, int id, int niveau);
    // Appends one item as given (the root at level 0 when the array is empty); same refusals.
    bool Ajouter(const std::string& texte, int id, int niveau);
    void ToutSupprimer();

    // Every item, the root included, takes the value; answers the item count.
    int SetCocheTous(int valeur);
    // The first item with that id takes the value, then propagation down and up. False when no
    // item has the id.
    bool SetCocheId(int id, int valeur);
    // Item i takes the value, then propagation down from it and up (what a click on its box does).
    void SetCocheIndex(int index, int valeur);

    // Items after i deeper than i take its value; answers the index of the first item that is
    // not deeper (the item count at the end).
    int PropagerVersBas(int index);
    // Recomputes every item that has items directly below it, from the deepest level up.
    void PropagerVersHaut();

    // "All Items", one item's text, or the checked selectable texts "(a, b)"; "" when empty.
    std::string GetResume() const;
    // The checked selectable ids "(3, 7)" (or "All Items" when the root is checked), appended
    // to ids in order.
    std::string GetResumeIds(std::vector<int>& ids) const;
    // The summary as a tooltip shows it: beyond 1000 characters, its first 997 and "...".
    static std::string TexteInfobulle(const std::string& resume);

    int Nombre() const { return static_cast<int>(elements_.size()); }
    bool Vide() const { return elements_.empty(); }
    const CCheckTreeNode& operator[](int i) const { return elements_[static_cast<size_t>(i)]; }
    int NiveauMaxUtilise() const { return niveauMax_; }

private:
    std::vector<CCheckTreeNode> elements_;
    int niveauMax_ = 0;
};
