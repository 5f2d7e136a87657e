// One body card of a NOVICE geometry deck turned into a leaf component: body number, optional
// material (number or name) and density, body word and its values, then "/" and a comment.
// Lengths in mm, densities in g/cm3, angles in degrees, as they stand in the card.
#pragma once

#include <map>
#include <string>
#include <vector>

class CComposant;
class CListeMateriaux;

// Deck material number -> index in the model's material list; a number without entry has no
// material yet.
using TableMateriauxDeck = std::map<int, int>;

class CDecodageGEO {
public:
    CDecodageGEO() = default;
    virtual ~CDecodageGEO() = default;

    // Fills the component from the card; false when the card is refused (the reason is in
    // messages, except for a card without body number, refused silently). The list and the
    // table may have grown either way.
    bool DecoderCorps(const std::string& carte, CComposant& composant, CListeMateriaux& liste,
                      TableMateriauxDeck& table);
    // The material and density part of the card.
    bool DecoderMateriau(const std::string& carte, CComposant& composant, CListeMateriaux& liste,
                         TableMateriauxDeck& table);
    // The first list entry whose name equals the name, case aside.
    static bool ChercherMateriauParNom(const std::string& nom, const CListeMateriaux& liste,
                                       int& index);
    // Appends a material of that name, density and number; answers its index.
    static int CreerMateriau(const std::string& nom, double densite, int numero,
                             CListeMateriaux& liste);

    // What the card gave to say, in order (each one message box of the reader).
    std::vector<std::string> messages;

private:
    std::vector<std::string> jetons_;
    int positionCorps_ = 0;     // 1-based token of the body word, 0 while none
    int positionMateriau_ = 0;  // token of the material name, 0 for a number
    int densiteEntiere_ = -1;   // integer part of the density token, -1 until read
};
