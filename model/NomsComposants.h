#pragma once
// Names of components: search by a part of the name (case folded over Latin, Greek and Cyrillic
// letters of the UTF-8 text) and the clean-up of names coded by the CAD naming scheme.

#include <string>
#include <vector>

class CComposant;
class VArbreModele;

// Lower-case form of a UTF-8 text for comparisons without regard to case; bytes that are not
// valid UTF-8 are kept as they are.
std::string ReplierCasse(const std::string& texte);
// Whether the text occurs in the name. An empty text, or one longer than the name (counted in
// characters), never matches.
bool NomContient(const std::string& nom, const std::string& texte, bool respecterCasse);

// The first component of the subtree (the node included, depth first, a group before its
// children) whose name holds the text; null when none.
CComposant* RechercherComposant(CComposant* depart, const std::string& texte, bool respecterCasse);
// The first match after courant in the same order, courant's own descendants first; null when
// courant is the last match (or not in the subtree).
CComposant* RechercherSuivant(CComposant* depart, const CComposant* courant,
                              const std::string& texte, bool respecterCasse);

// The word that begins with the marker is removed with the blanks after it, every time; then
// the trailing white space.
void RetirerMarque(std::string& texte, const std::string& marque);
// "*DIT" words of the name and "*SOL" words of the comment.
void RetirerMarquesDitSol(CComposant& c);
// Names made of fields "w1;w2;w3...": ";w2;w3...wn w1", repeated words then removed.
void ReordonnerChampsNom(CComposant& c);
// The whole clean-up over the subtree; each cleaned component's tree item takes its name (the
// control may be null).
void TraiterNomBRUNDLEX(CComposant& c, VArbreModele* arbre);
// Every component of the subtree in pre-order, the node included.
std::vector<CComposant*> ComposantsEnOrdre(CComposant* racine);
