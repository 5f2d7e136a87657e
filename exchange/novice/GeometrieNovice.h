// The NOVICE geometry deck of a model: every element is one zone of body cards, regions and
// structures are nested groups marked by "c wsp:" comment lines, placements are "*rotate"
// cards. Lengths in mm, densities in g/cm3, numbers with four decimals.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CComposant;
class CListeMateriaux;
class CTransformation;

// False when the subtree holds a CAD solid, a leaf placed by anything but translations, or a
// scaling anywhere (the deck has no card for it).
bool EstCompatibleNovice(const CComposant* noeud);

// What a geometry write left out or changed, for the caller's message.
struct RapportGeometrieNovice {
    int erreur = 0;                          // message refusing the file, 0 when written
    std::vector<std::string> cakesRefuses;   // cylinder portions left out, with the reason
    std::vector<std::string> sansMateriau;   // leaves whose material is not in the list
    std::vector<std::string> horsLatin1;     // components whose name or notes lost characters
    std::vector<std::string> plansEnBoites;  // planes written as boxes: the deck has no plane body
    bool Complet() const { return erreur == 0 && cakesRefuses.empty() && sansMateriau.empty(); }
};

// The options of one geometry write.
struct OptionsGeometrieNovice {
    bool cacher = false;  // hidden components write nothing
    bool filtre = false;  // with cacher: groups of another common material write nothing
    int32_t materiauFiltre = -1;
};

// The state of one write: the deck material numbers by model material number, the options and
// the report.
struct EcritureNovice {
    std::map<int32_t, int> table;
    OptionsGeometrieNovice options;
    RapportGeometrieNovice rapport;
    std::string texte;  // the cards written so far, UTF-8, "\n" line ends
};

// The deck material numbers of the list (its index by material number; a negative number
// stands at its index). 0 when built, else 34844 (negative, when verifier) or 34845 (above
// 1,000,000).
int TableMateriauxNovice(const CListeMateriaux& liste, bool verifier,
                         std::map<int32_t, int>& table);

// Group cards of a node: element, region or structure; other kinds write nothing.
void EcrireGeometrieNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool dernier);
void EcrireElementNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool dernier);
void EcrireRegionNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool dernier);
void EcrireStructureNovice(CComposant* noeud, EcritureNovice& e, int& zone, bool dernier);
// The body cards of a leaf with the zone number; dernier: the zone's last card carries no sign.
// False when the leaf wrote nothing.
bool EcrireFormeNovice(CComposant* feuille, EcritureNovice& e, int zone, bool dernier);
// Whether the leaf would write a card (not a detector, not hidden when hiding, not a refused
// cake); raison receives a cake's refusal.
bool EcritCarteNovice(const CComposant* feuille, const EcritureNovice& e,
                      std::string* raison = nullptr);
void EcrireCommentaireNovice(const CComposant* noeud, EcritureNovice& e);
void EcrireTransformationsNovice(const CComposant* noeud, std::string& texte);
// A rotation about an axis other than X, Y or Z as the two plane reflections of its cards (both
// planes hold the axis and meet at half the angle); false for a null axis or a value not finite.
bool DecomposerRotationNovice(const CTransformation& rotation, CTransformation& premiere,
                              CTransformation& seconde);

// The whole geometry file: header, "*rotate,i=0/" and the root. False, with the reason in the
// report, when the model lacks a material on a leaf (34839), has an element without exactly one
// solid (its own message) or a material number out of range (the file then holds the header
// only), or the file cannot be written (34005).
bool ExporterGeometrieNovice(const std::string& chemin, const std::string& cheminModele, int langue,
                             CComposant* racine, const CListeMateriaux& liste,
                             const OptionsGeometrieNovice& options,
                             RapportGeometrieNovice& rapport);
