// Usage journal of a run and undo store of the model's edits.
//
// The journal is "log.txt" in the current folder, or "log2.txt" when another running instance
// holds "log.txt" (the open journal is held with an exclusive lock, so a second instance cannot
// take it). Entries are UTF-8 texts, each followed by one carriage return: the status marker
// "1" while the program runs, the start date "%d/%B/%Y - %H:%M:%S", one action code per
// command, and at a clean end "133" with the marker overwritten by "0". A journal still
// marked "1" at the next start was left by an abnormal end: it becomes "sendlog.txt".
//
// Undo store: before (or, for an insertion, right after) a command changes the model it records
// what takes the change back: the editable attributes of a component and of its subtree, a
// complete copy of a component about to be deleted, or the place of a component just inserted.
// Entries stay newest last; their estimated sizes are kept below a budget (30 % of the memory
// available when the store is set up) by dropping the oldest. A component is designated by its
// path: its index among its parent's children, then the parent's index, and so on up to the
// root (the root has the empty path). Each saved state also keeps the component's kind and
// identifier, so that an entry whose path no longer leads to the recorded component is refused.
#pragma once

#include "foundation/CDPoint.h"
#include "foundation/CTransformation.h"
#include "model/CMateriau.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class COrvaneDoc;
class CComposant;
class VArbreModele;

using CheminComposant = std::vector<int>;

// The saved attributes of one component.
struct CEtatComposant {
    std::string nom, commentaire;
    double dim1 = 0, dim2 = 0, dim3 = 0, dim4 = 0;
    double epaisseur = 0, volume = 0, densite = 0;
    CDPoint boiteMin, boiteMax;
    std::vector<CDPoint> coinsPrisme, triangleInterieur;
    std::vector<CTransformation> transformations;
    int32_t couleur = 0xFFFFFF;
    int32_t modeAffichage = 201;  // a group's common mode, 204 when its children differ
    // Position of a detector, local-origin offset and division counts.
    double x = 0, y = 0, z = 0;
    CDPoint decalage;
    int32_t nbDivisions1 = 8, nbDivisions2 = 16;
    // The material number, and a copy of the material when the list held it.
    int32_t numeroMateriau = -1;
    bool materiauConnu = false;
    CMateriau materiau;
    // What identifies the component when the entry is replayed.
    int32_t type = 0;
    int32_t identifiant = 0;
};

// One undo entry.
struct CEtatAnnulable {
    // Replay kinds.
    enum { RESTAURER = 10, RESTAURER_GEOMETRIE = 11, REINSERER = 12, RETIRER = 13, REPLACER = 14 };
    uint64_t cout = 40;  // bytes charged for the entry
    int typeRejeu = RESTAURER;
    std::string libelle;
    std::unique_ptr<CComposant> copie;  // REINSERER: the deleted component with its subtree
    std::vector<CEtatComposant> etats;  // the recorded subtree, in pre-order
    // RESTAURER*: one path per state; RETIRER: the inserted component; REINSERER: the deleted
    // component's path, then one per state; REPLACER: the moved component's new path, the path
    // of the group its insertion created (empty: none) and its old path.
    std::vector<CheminComposant> chemins;
    int32_t typeInsere = 0, identifiantInsere = 0;  // RETIRER: the inserted component

    CEtatAnnulable();
    ~CEtatAnnulable();
};

class CAction {
public:
    // Main document: examines the previous journal, creates the new one and writes the marker
    // and the date. Secondary document (or none): the journal stays closed.
    explicit CAction(COrvaneDoc* document);
    CAction(COrvaneDoc* document, bool secondaire);
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    // Clean end: "133", then the marker "0".
    virtual ~CAction();

    // Appends one entry (an action code as decimal text); does nothing while the journal is
    // closed or when its file (in the folder current at its creation) is gone; errors are
    // swallowed.
    void AjouterAction(const std::string& texte);

    // Moves a journal left marked "1" to "sendlog.txt" (with message 34373), then creates
    // "log.txt", else "log2.txt". True when a journal was created.
    bool OuvrirJournal();
    // Writes "convertedFile.txt" from "sendlog.txt", one legend row per code; false when
    // either file cannot be opened.
    bool ConvertirJournal();

    bool JournalOuvert() const { return journalOuvert; }
    // Name of the journal in use ("" while closed).
    const std::string& NomJournal() const { return nomJournal; }

    // Legend row of an action code 1 to 135 (8-bit text), "" for any other code.
    static std::string LigneLegende(int code);

    // --- Undo store ---------------------------------------------------------------------------
    // Recording kinds.
    enum {
        INSERTION = 501,
        DIMENSIONS = 502,
        MATERIAU = 503,
        NOM = 505,
        TRANSFORMATIONS = 507,
        SUPPRESSION_508 = 508,
        SUPPRESSION = 509,
        COLLAGE = 510,
        COULEUR = 511,
        DEPLACEMENT = 524,
        DEPLACEMENT_526 = 526,
        LATITUDE_X = 601,
        LATITUDE_Y = 602,
        LONGITUDE = 603,
        POSITION_X = 604,
        POSITION_Y = 605,
        POSITION_Z = 606,
        PAS_LATITUDE_X = 607,
        PAS_LATITUDE_Y = 608,
        PAS_LONGITUDE = 609,
        DEPLACEMENT_ARBRE = 530
    };
    // Records an entry of the kind for the component (the label names it in the undo menu).
    // With retrait, kinds 502, 503, 507 and 511 withdraw the newest entry when it is of that
    // kind and component (a dialog opened after recording was cancelled). Consecutive kinds
    // 505, 524, 526 and 601 to 609 of one component make one entry. False when nothing could be
    // recorded within the budget or the kind is unknown.
    bool EnregistrerEtat(CComposant* composant, int type, const std::string& libelle,
                         bool retrait = false);
    // Records one entry of the kind holding the own states of the components (not of their
    // subtrees), given in pre-order: undoing it gives each of them its recorded attributes. False
    // when a component is not in the tree or the budget cannot hold them.
    bool EnregistrerEtats(const std::vector<CComposant*>& composants, int type,
                          const std::string& libelle);
    // Appends the states and paths of the component's subtree to the entry; false when the
    // budget cannot hold them.
    bool MemoriserComposant(CComposant* composant, CEtatAnnulable& entree);
    // A sub-tree moved within the tree (a drop on another node), recorded after the move from
    // its old path: undoing it takes the component, and the group its insertion created (null:
    // none), out of the new place and puts the component back where it was, in one step.
    bool EnregistrerDeplacementArbre(CComposant* deplace, CComposant* groupeCree,
                                     const CheminComposant& ancien, const std::string& libelle);
    // Takes the child with its subtree out of the parent without deleting it: its items leave the
    // tree control (which may be null) and the parent's mesh is marked for rebuilding. Null when
    // it is not a child of the parent.
    static std::unique_ptr<CComposant> Extraire(CComposant* parent, CComposant* enfant,
                                                VArbreModele* arbre);
    // Puts the component in at the index (kept within the children), its items in the tree
    // control after the previous sibling's; the component inserted, or null.
    static CComposant* Remettre(CComposant* parent, int index, std::unique_ptr<CComposant>& c,
                                VArbreModele* arbre);
    // Drops the oldest entry; false when the store is empty.
    bool SupprimerPlusAncienne();
    // Drops every entry; the budget is computed again.
    void ViderHistorique();
    // Replays the newest entry of kind RESTAURER, RESTAURER_GEOMETRIE or REINSERER (its
    // re-insertion already done); false, with the entry dropped, when its paths no longer lead
    // to the recorded components.
    bool RestaurerEtat();
    // Undoes the newest entry; answers the number of entries left, -1 without document.
    int AnnulerDerniere();
    // Undoes up to n entries (history items); the number left, -1 without document.
    int Annuler(int n);

    // The path of a component of the document's tree; {-1} when it is not in the tree.
    CheminComposant Chemin(const CComposant* composant) const;
    // The parent of the component the path designates (all indices but the first followed from
    // the root); null when the path is empty or leads nowhere.
    CComposant* ParentParChemin(const CheminComposant& chemin) const;
    CComposant* ComposantParChemin(const CheminComposant& chemin) const;

    int NombreEntrees() const { return static_cast<int>(entrees.size()); }
    const CEtatAnnulable* Entree(int i) const;  // 0 the oldest
    // Undo menu: the command's text (string 34827, or 34828 with the newest label, a quote and
    // "\tCtrl+Z"), and the labels of the ten newest entries, the tenth followed by "..." when
    // there are more.
    std::string TexteCommandeAnnuler() const;
    std::vector<std::string> LibellesHistorique() const;

    uint64_t Charge() const { return charge; }
    uint64_t Budget() const { return budget; }
    // Sets the budget (tests; a secondary document keeps 0); entries beyond it are dropped.
    void DefinirBudget(uint64_t octets);
    int DernierType() const { return dernierType; }

private:
    void Ecrire(const std::string& texte);
    void Ajouter(std::unique_ptr<CEtatAnnulable> entree, int type);
    std::unique_ptr<CEtatAnnulable> RetirerPlusRecente();
    // A new entry for the component of the tree, room made within the budget; null when the
    // component is not in the tree or nothing can be recorded.
    std::unique_ptr<CEtatAnnulable> NouvelleEntree(const CComposant* composant,
                                                   const std::string& libelle);
    bool DeLaPlusRecente(int type, const CComposant* composant) const;
    bool Verifier(const CComposant* c, const CEtatComposant& etat) const;
    void AppliquerEtat(CComposant* c, const CEtatComposant& etat, bool& materiauChange);
    CEtatComposant EtatDe(CComposant* c) const;
    uint64_t CoutEtat(const CEtatComposant& etat, size_t longueurChemin) const;
    void SignalerHistorique();
    void CalculerBudget();

    uint64_t charge = 0;
    uint64_t budget = 0;
    std::deque<std::unique_ptr<CEtatAnnulable>> entrees;  // oldest first
    int dernierType = 0;
    bool documentSecondaire = false;

    int descripteur = -1;  // the open journal (read/write, locked)
    bool journalOuvert = false;
    std::string nomJournal;
    std::string cheminJournal;  // absolute, fixed when the journal is created
    COrvaneDoc* document;       // the owner, not owned
};
