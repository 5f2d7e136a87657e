// The undo store of CAction: recording, budget, and the replay of entries.
#include "app/CAction.h"

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/VArbreModele.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Room in bytes that NouvelleEntree asks for before it builds an entry; a deletion also adds it to
// the entry's own cost.
constexpr uint64_t COUT_ENTREE = 40;

// Memory the system can still give, in bytes (MemAvailable of /proc/meminfo); 0 when unknown.
uint64_t MemoireDisponible() {
    std::ifstream f("/proc/meminfo");
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.compare(0, 13, "MemAvailable:") == 0) {
            // The figure is in kibibytes: a line reading "MemAvailable: 2048 kB" gives 2048 * 1024
            // = 2097152 bytes. A line with no readable number is passed over and the search goes
            // on.
            std::istringstream lu(ligne.substr(13));
            uint64_t ko = 0;
            if (lu >> ko) return ko * 1024;
        }
    }
    return 0;
}

// Null when there is no model frame; the replay then works on the model alone and leaves out the
// tree display.
VArbreModele* ArbreCourant() {
    VCadreModele* cadre = CadreModele();
    return cadre ? cadre->ArbreModele() : nullptr;
}

// Climbs the parent links from c, so a component counts as lying in its own subtree and a null c
// gives false.
bool Contient(const CComposant* racine, const CComposant* c) {
    for (; c != nullptr; c = c->parent)
        if (c == racine) return true;
    return false;
}

// Searches the whole subtree, c included, and stops at the first detector. c must not be null.
bool ContientDetecteur(const CComposant* c) {
    if (c->EstDetecteur()) return true;
    for (const auto& e : c->enfants)
        if (ContientDetecteur(e.get())) return true;
    return false;
}

// The element whose mesh a change of the component's geometry or material invalidates.
CComposant* ElementConcerne(CComposant* c) {
    // An element with a single child does not count. The component itself is tried first, then its
    // parent; null means that there is no mesh to mark.
    if (c->type == CComposant::Element && c->NbEnfants() > 1) return c;
    if (c->parent && c->parent->type == CComposant::Element && c->parent->NbEnfants() > 1)
        return c->parent;
    return nullptr;
}

// A recording of one of these kinds is taken for the element of the component, when the
// component is one of several solids of an element.
CComposant* CibleElement(CComposant* c) {
    // Same test on the parent as in ElementConcerne, but the component itself is the fallback, so
    // the result is null only for a null argument, which must not be passed.
    if (c->parent && c->parent->type == CComposant::Element && c->parent->NbEnfants() > 1)
        return c->parent;
    return c;
}

}  // namespace

// Defined here, where CComposant is a complete type: destroying an entry also destroys the
// component copy it owns through copie.
CEtatAnnulable::CEtatAnnulable() = default;
CEtatAnnulable::~CEtatAnnulable() = default;

// Takes three tenths of the available memory. Dividing first keeps the product from overflowing
// and rounds down: 1005 bytes give 100 * 3 = 300. A secondary document, or an unknown amount of
// memory, gives 0, and with a budget of 0 every recording of states is refused.
void CAction::CalculerBudget() { budget = documentSecondaire ? 0 : MemoireDisponible() / 10 * 3; }

// Applies the new limit at once, oldest entries first. The charge has to stay strictly below the
// budget, so a budget of 0 empties the store.
void CAction::DefinirBudget(uint64_t octets) {
    budget = octets;
    while (!entrees.empty() && charge >= budget) SupprimerPlusAncienne();
}

// Index 0 is the oldest entry and NombreEntrees() - 1 the next one to undo. The store keeps
// ownership; the pointer dies with the entry.
const CEtatAnnulable* CAction::Entree(int i) const {
    return i >= 0 && i < NombreEntrees() ? entrees[static_cast<size_t>(i)].get() : nullptr;
}

// Builds the path from the component upwards: the first number is its index in its own parent, the
// last an index among the root's children. Child 2 of child 0 of the root's child 1 gives {2, 0,
// 1}. The root gives an empty path, and a component that does not hang from the root gives {-1};
// callers must tell these two apart.
CheminComposant CAction::Chemin(const CComposant* composant) const {
    const CComposant* racine = document ? document->m_pRacine : nullptr;
    CheminComposant chemin;
    for (const CComposant* c = composant; c != racine; c = c->parent) {
        if (c == nullptr || c->parent == nullptr) return {-1};
        int index = -1;
        for (int i = 0; i < c->parent->NbEnfants(); ++i)
            if (c->parent->enfants[static_cast<size_t>(i)].get() == c) index = i;
        if (index < 0) return {-1};
        chemin.push_back(index);
    }
    return chemin;
}

// Walks the path from its end, the root's side, and stops before element 0, which is the index in
// the parent returned. {2, 0, 1} takes the root's child 1, then that one's child 0. A path of one
// number gives the root. The test k >= 1 also keeps the unsigned counter from passing below zero.
CComposant* CAction::ParentParChemin(const CheminComposant& chemin) const {
    if (!document || !document->m_pRacine || chemin.empty()) return nullptr;
    CComposant* c = document->m_pRacine;
    for (size_t k = chemin.size() - 1; k >= 1 && c != nullptr; --k) c = c->GetEnfant(chemin[k]);
    return c;
}

// Inverse of Chemin: an empty path is the root, otherwise element 0 picks the child in the parent
// found. The result is what stands there now, not necessarily what was recorded, hence the check
// by Verifier before a state is applied.
CComposant* CAction::ComposantParChemin(const CheminComposant& chemin) const {
    if (chemin.empty()) return document ? document->m_pRacine : nullptr;
    CComposant* parent = ParentParChemin(chemin);
    return parent ? parent->GetEnfant(chemin[0]) : nullptr;
}

CEtatComposant CAction::EtatDe(CComposant* c) const {
    // A state has to carry an identifier, because Verifier takes a recorded 0 as matching whatever
    // identifier it finds. This writes to the live component even though the method is const.
    if (c->identifiant == 0) c->NouvelIdentifiant();
    CEtatComposant e;
    e.nom = c->nom;
    e.commentaire = c->commentaire;
    e.dim1 = c->dim1;
    e.dim2 = c->dim2;
    e.dim3 = c->dim3;
    e.dim4 = c->dim4;
    e.epaisseur = c->epaisseur;
    e.volume = c->volume;
    e.densite = c->densite;
    e.boiteMin = c->boiteMin;
    e.boiteMax = c->boiteMax;
    e.coinsPrisme = c->coinsPrisme;
    e.triangleInterieur = c->triangleInterieur;
    // The transformations are stored by value, in their order, so later edits of the component's
    // own list do not reach the state.
    for (const auto& t : c->transformations) e.transformations.push_back(*t);
    e.couleur = c->couleur;
    e.modeAffichage = c->GetModeAffichage();
    e.x = c->x;
    e.y = c->y;
    e.z = c->z;
    e.decalage = c->decalage;
    e.nbDivisions1 = c->nbDivisions1;
    e.nbDivisions2 = c->nbDivisions2;
    e.numeroMateriau = c->materiau;
    // The whole material is copied beside its number: by the time of the undo the list may have
    // lost it or given the number to another. materiauConnu stays unset when the number is
    // negative or not in the list, and the replay then uses the bare number.
    if (c->materiau >= 0 && document && document->m_pMateriaux) {
        const int i = document->m_pMateriaux->RechercherNumero(c->materiau);
        if (i >= 0) {
            e.materiau = document->m_pMateriaux->materiaux[static_cast<size_t>(i)];
            e.materiauConnu = true;
        }
    }
    e.type = c->type;
    e.identifiant = c->identifiant;
    return e;
}

// An estimate used for the budget, not a measured size. With no material size, a name of 4
// characters, no comment, no points, one transformation and a path of 2, it gives 8 + 68 + 8 + 980
// = 1064 bytes.
uint64_t CAction::CoutEtat(const CEtatComposant& e, size_t longueurChemin) const {
    // A negative size would turn into a huge unsigned number and make the state look too big for
    // any budget.
    const uint64_t tailleMateriau =
        static_cast<uint64_t>(std::max(0, e.materiau.GetTailleMemoire()));
    return tailleMateriau + 2 * (e.nom.size() + e.commentaire.size()) +
           24 * (e.coinsPrisme.size() + e.triangleInterieur.size()) +
           68 * e.transformations.size() + 4 * longueurChemin + 980;
}

// Returns false when nothing is left to drop, which is how the loops that make room know they must
// give up.
bool CAction::SupprimerPlusAncienne() {
    if (entrees.empty()) return false;
    // The charge is unsigned: the minimum stops it at 0 instead of letting it wrap round.
    charge -= std::min(charge, entrees.front()->cout);
    entrees.pop_front();
    return true;
}

// Hands the entry over to the caller and gives its cost back to the budget. The object lives on
// until the caller lets it go, so a replay can read it after it has left the store.
std::unique_ptr<CEtatAnnulable> CAction::RetirerPlusRecente() {
    if (entrees.empty()) return nullptr;
    std::unique_ptr<CEtatAnnulable> e = std::move(entrees.back());
    entrees.pop_back();
    charge -= std::min(charge, e->cout);
    return e;
}

void CAction::ViderHistorique() {
    entrees.clear();
    charge = 0;
    // Done after the entries are freed, so the new budget is drawn from the memory available now.
    CalculerBudget();
    dernierType = 0;
}

// The cost must be final before this call: it is read here, ahead of the move, and the same figure
// is subtracted when the entry leaves.
void CAction::Ajouter(std::unique_ptr<CEtatAnnulable> entree, int type) {
    charge += entree->cout;
    entrees.push_back(std::move(entree));
    dernierType = type;
}

// Tells whether the last recording had this type and this component, compared by path.
// AnnulerDerniere sets dernierType to -1, so the first edit after an undo matches nothing and gets
// an entry of its own.
bool CAction::DeLaPlusRecente(int type, const CComposant* composant) const {
    return dernierType == type && !entrees.empty() && !entrees.back()->chemins.empty() &&
           entrees.back()->chemins.front() == Chemin(composant);
}

void CAction::SignalerHistorique() {
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourMenuAnnuler(NombreEntrees());
}

// Stores the component, then its children, each parent ahead of its subtree; etats and chemins
// grow together and share their indices. With a budget of 10000, a charge of 9000 and a state of
// 1064, the sum 10064 is too much and the oldest entry goes. False means that the store has been
// emptied and the state still did not fit; the entry then keeps the states added so far.
bool CAction::MemoriserComposant(CComposant* composant, CEtatAnnulable& entree) {
    const CheminComposant chemin = Chemin(composant);
    CEtatComposant etat = EtatDe(composant);
    const uint64_t cout = CoutEtat(etat, chemin.size());
    // The entry is charged only when it is appended: it must fit beside the entries kept.
    while (charge + entree.cout + cout >= budget)
        if (!SupprimerPlusAncienne()) return false;
    entree.cout += cout;
    entree.etats.push_back(std::move(etat));
    entree.chemins.push_back(chemin);
    for (const auto& enfant : composant->enfants)
        if (!MemoriserComposant(enfant.get(), entree)) return false;
    return true;
}

// Records several components in one entry, so that a single undo brings them all back. Unlike
// MemoriserComposant it takes each component alone, without its children. One null component, or
// one outside the document, cancels the whole recording. The menu is not refreshed here.
bool CAction::EnregistrerEtats(const std::vector<CComposant*>& composants, int type,
                               const std::string& libelle) {
    if (document == nullptr || composants.empty()) return false;
    auto entree = std::make_unique<CEtatAnnulable>();
    entree->libelle = libelle;
    entree->typeRejeu = CEtatAnnulable::RESTAURER;
    for (CComposant* c : composants) {
        const CheminComposant chemin = c ? Chemin(c) : CheminComposant{-1};
        if (chemin == CheminComposant{-1}) return false;
        CEtatComposant etat = EtatDe(c);
        const uint64_t cout = CoutEtat(etat, chemin.size());
        while (charge + entree->cout + cout >= budget)
            if (!SupprimerPlusAncienne()) return false;
        entree->cout += cout;
        entree->etats.push_back(std::move(etat));
        entree->chemins.push_back(chemin);
    }
    Ajouter(std::move(entree), type);
    return true;
}

// Checks the component and makes room before anything is built; null means that nothing can be
// recorded. The entry is not in the store yet: the caller fills it and passes it to Ajouter.
std::unique_ptr<CEtatAnnulable> CAction::NouvelleEntree(const CComposant* composant,
                                                        const std::string& libelle) {
    if (composant == nullptr || document == nullptr || Chemin(composant) == CheminComposant{-1})
        return nullptr;
    while (charge + COUT_ENTREE >= budget)
        if (!SupprimerPlusAncienne()) return nullptr;
    auto entree = std::make_unique<CEtatAnnulable>();
    entree->libelle = libelle;
    return entree;
}

// Insertions must be recorded once the component is in the tree, since its path is taken from
// there. Deletions and edits must be recorded before the change, since the entry holds the state
// to go back to. False means that no usable entry was kept, and room may already have been made by
// dropping older ones.
bool CAction::EnregistrerEtat(CComposant* composant, int type, const std::string& libelle,
                              bool retrait) {
    auto entree = NouvelleEntree(composant, libelle);
    if (!entree) return false;
    switch (type) {
        case INSERTION:
        case COLLAGE:
            // The undo of an insertion finds the component by path, then compares type and
            // identifier before deleting it; without an identifier the type alone would decide.
            if (composant->identifiant == 0) composant->NouvelIdentifiant();
            entree->typeRejeu = CEtatAnnulable::RETIRER;
            entree->chemins.push_back(Chemin(composant));
            entree->typeInsere = composant->type;
            entree->identifiantInsere = composant->identifiant;
            Ajouter(std::move(entree), type);
            break;
        case DIMENSIONS:
        case MATERIAU:
        case TRANSFORMATIONS:
        case COULEUR: {
            CComposant* cible = CibleElement(composant);
            // With retrait, a second call for the same kind of change on the same target takes the
            // entry back instead of adding one. If the newest entry is another one, retrait has no
            // effect and a normal entry is recorded.
            if (retrait && DeLaPlusRecente(type, cible)) {
                RetirerPlusRecente();
                SignalerHistorique();
                return true;
            }
            // The geometry kind makes the replay mark the mesh to be redone in every case. For a
            // colour or a material, the replay does so when the material number really changes.
            entree->typeRejeu = type == DIMENSIONS || type == TRANSFORMATIONS
                                    ? CEtatAnnulable::RESTAURER_GEOMETRIE
                                    : CEtatAnnulable::RESTAURER;
            if (!MemoriserComposant(cible, *entree)) return false;
            Ajouter(std::move(entree), type);
            break;
        }
        case NOM:
        case DEPLACEMENT:
        case DEPLACEMENT_526:
        case LATITUDE_X:
        case LATITUDE_Y:
        case LONGITUDE:
        case POSITION_X:
        case POSITION_Y:
        case POSITION_Z:
        case PAS_LATITUDE_X:
        case PAS_LATITUDE_Y:
        case PAS_LONGITUDE:
            // The state before the first edit is the one to keep: for a position going from 0 to
            // 5, then to 9, the entry holds 0 and one undo returns there.
            if (DeLaPlusRecente(type, composant))
                return true;  // one entry for consecutive edits of one field
            entree->typeRejeu =
                type == NOM ? CEtatAnnulable::RESTAURER : CEtatAnnulable::RESTAURER_GEOMETRIE;
            if (!MemoriserComposant(composant, *entree)) return false;
            Ajouter(std::move(entree), type);
            break;
        case SUPPRESSION_508:
        case SUPPRESSION: {
            // The root has an empty path, and the replay needs a parent and an index to put a
            // component back.
            if (composant == document->m_pRacine) return false;  // the root is never deleted
            // The copy is charged before the states are taken, so MemoriserComposant counts it
            // when it looks for room.
            entree->cout = composant->GetTailleMemoire() + COUT_ENTREE;
            while (charge + entree->cout >= budget)
                if (!SupprimerPlusAncienne()) return false;
            entree->typeRejeu = CEtatAnnulable::REINSERER;
            // This extra path is the place for the reinsertion. MemoriserComposant then adds the
            // component's path again, paired with its state, so chemins holds one more item than
            // etats until the replay removes the first.
            entree->chemins.push_back(Chemin(composant));
            MemoriserComposant(composant, *entree);  // what fits; the copy is complete anyway
            entree->copie = std::make_unique<CComposant>(0, 0, "");
            composant->Copier(entree->copie.get(), true);
            // The copy belongs to the entry and not to the tree, so it must not point to a parent.
            entree->copie->parent = nullptr;
            Ajouter(std::move(entree), type);
            break;
        }
        default: return false;
    }
    while (charge >= budget)
        if (!SupprimerPlusAncienne()) return false;
    SignalerHistorique();
    return true;
}

bool CAction::Verifier(const CComposant* c, const CEtatComposant& etat) const {
    // Drawing an element by its children clears the element's identifier: a group of the
    // recorded kind whose identifier is cleared is still the one recorded.
    return c != nullptr && c->type == etat.type &&
           (etat.identifiant == 0 || c->identifiant == etat.identifiant ||
            (c->identifiant == 0 && c->EstGroupe()));
}

// Writes the recorded values back, except the type and the identifier, which serve to recognise
// the component. materiauChange reports whether the material number ended up different.
void CAction::AppliquerEtat(CComposant* c, const CEtatComposant& e, bool& materiauChange) {
    c->nom = e.nom;
    c->commentaire = e.commentaire;
    c->dim1 = e.dim1;
    c->dim2 = e.dim2;
    c->dim3 = e.dim3;
    c->dim4 = e.dim4;
    c->epaisseur = e.epaisseur;
    c->volume = e.volume;
    c->densite = e.densite;
    c->coinsPrisme = e.coinsPrisme;
    c->triangleInterieur = e.triangleInterieur;
    c->boiteMin = e.boiteMin;
    c->boiteMax = e.boiteMax;
    c->x = e.x;
    c->y = e.y;
    c->z = e.z;
    c->decalage = e.decalage;
    c->nbDivisions1 = e.nbDivisions1;
    c->nbDivisions2 = e.nbDivisions2;
    // A group of mixed modes gets its children's own modes back from their states.
    if (c->EstGroupe() && e.modeAffichage == CComposant::AffichageMixte)
        c->ActualiserModeAffichage();
    else c->SetModeAffichage(e.modeAffichage);
    c->couleur = e.couleur;
    c->CalculerCouleurs();
    // The list is rebuilt from empty, each transformation at its recorded rank, because their
    // order is part of the state.
    c->transformations.clear();
    for (size_t i = 0; i < e.transformations.size(); ++i)
        c->InsererTransformation(static_cast<int>(i), e.transformations[i]);

    // The material is sought by content in three steps: the recorded number if it still holds an
    // equal material, any equal material, then a new addition to the list. If 5 was recorded but 5
    // now holds something else and 12 holds an equal one, the component gets 12. If the addition
    // fails, the recorded number is kept.
    int32_t numero = e.numeroMateriau;
    if (e.materiauConnu && document->m_pMateriaux) {
        CListeMateriaux& liste = *document->m_pMateriaux;
        const int i = liste.RechercherNumero(e.materiau.numero);
        if (i >= 0 && liste.materiaux[static_cast<size_t>(i)].EstEgal(&e.materiau))
            numero = e.materiau.numero;
        else if (const int j = liste.Rechercher(&e.materiau); j >= 0)
            numero = liste.materiaux[static_cast<size_t>(j)].numero;
        else if (liste.Ajouter(e.materiau)) {
            numero = liste.materiaux.back().numero;  // its own number unless another holds it
            if (VCadreDocument* cadre = CadreDocument()) cadre->RafraichirListeMateriaux();
        }
    }
    materiauChange = c->materiau != numero;
    c->materiau = numero;
}

// Replays the states of the newest entry. Until RetirerPlusRecente a refusal leaves the entry in
// the store; after it the entry is used up, whatever the outcome. A REINSERER entry must have had
// its component put back and its extra leading path removed first.
bool CAction::RestaurerEtat() {
    if (!document || !document->m_pRacine || entrees.empty()) return false;
    CEtatAnnulable& plusRecente = *entrees.back();
    const int rejeu = plusRecente.typeRejeu;
    if (rejeu != CEtatAnnulable::RESTAURER && rejeu != CEtatAnnulable::RESTAURER_GEOMETRIE &&
        rejeu != CEtatAnnulable::REINSERER)
        return false;
    // A state and its path are read with one index, so the two lists must be of equal length.
    if (plusRecente.etats.size() != plusRecente.chemins.size()) return false;
    std::unique_ptr<CEtatAnnulable> entree = RetirerPlusRecente();

    // Every path must still lead to the component it was recorded for.
    std::vector<CComposant*> cibles;
    for (size_t i = 0; i < entree->etats.size(); ++i) {
        CComposant* c = ComposantParChemin(entree->chemins[i]);
        if (!Verifier(c, entree->etats[i])) {
            TexteStatut(Texte(64706));
            return false;
        }
        cibles.push_back(c);
    }
    if (cibles.empty()) return false;
    // Goes from last to first, so that children, recorded after their parent, are restored before
    // it; a group of mixed modes can then work out its own from them.
    for (size_t i = cibles.size(); i-- > 0;) {
        bool materiauChange = false;
        AppliquerEtat(cibles[i], entree->etats[i], materiauChange);
        // The first state alone decides on the mesh. In an entry filled by MemoriserComposant it
        // is the top of the recorded subtree.
        if (i == 0 && (materiauChange || rejeu != CEtatAnnulable::RESTAURER))
            if (CComposant* element = ElementConcerne(cibles[0]))
                element->etatMaillage = CComposant::MaillageARefaire;
    }
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(1);
    if (VArbreModele* arbre = ArbreCourant(); arbre && cibles[0]->itemArbre) {
        arbre->SelectionnerElement(cibles[0]->itemArbre);
        arbre->SetTexteElement(cibles[0]->itemArbre, cibles[0]->nom);
    }
    return true;
}

namespace {
// Whether the component is the one recorded with the identifier. An element drawn through its
// children loses its identifier (0) at each drawing: for it only another identifier differs.
bool MemeIdentifiant(const CComposant& c, int32_t identifiant) {
    if (identifiant == 0 || c.identifiant == identifiant) return true;
    return c.type == CComposant::Element && c.identifiant == 0;
}

// Clears the tree handles of the whole subtree, since the items they name go when the top item is
// removed.
void OublierItems(CComposant* c) {
    c->itemArbre = nullptr;
    for (const auto& e : c->enfants) OublierItems(e.get());
}
}  // namespace

// Undoes the newest entry and returns the number left, 0 for an empty store and -1 without a
// document or root. The kind of the entry selects the replay, and a place that no longer matches
// is reported in the status bar and its entry dropped.
int CAction::AnnulerDerniere() {
    if (!document || !document->m_pRacine) return -1;
    dernierType = -1;
    if (entrees.empty()) return 0;
    VArbreModele* arbre = ArbreCourant();
    CEtatAnnulable& entree = *entrees.back();
    switch (entree.typeRejeu) {
        case CEtatAnnulable::RESTAURER:
        case CEtatAnnulable::RESTAURER_GEOMETRIE: RestaurerEtat(); break;
        case CEtatAnnulable::REINSERER: {
            const CheminComposant chemin =
                entree.chemins.empty() ? CheminComposant{-1} : entree.chemins.front();
            CComposant* parent = ParentParChemin(chemin);
            const int index = chemin.empty() ? -1 : chemin.front();
            // An index equal to the number of children is accepted: the component was the last one
            // and is appended again.
            if (index < 0 || parent == nullptr || !entree.copie || index > parent->NbEnfants()) {
                TexteStatut(Texte(64706));
                RetirerPlusRecente();
                break;
            }
            // From here each remaining path stands beside its state, as RestaurerEtat requires.
            entree.chemins.erase(entree.chemins.begin());
            CComposant* insere = parent->InsererEnfant(index, entree.copie);
            if (insere == nullptr) {
                RetirerPlusRecente();
                break;
            }
            if (arbre && parent->itemArbre) {
                // The tree item goes after that of the previous sibling; at index 0 there is none
                // and null is passed.
                CComposant* precedent = index > 0 ? parent->GetEnfant(index - 1) : nullptr;
                insere->InsererDansArbre(arbre, parent->itemArbre,
                                         precedent ? precedent->itemArbre : nullptr);
            }
            if (!RestaurerEtat() && !entrees.empty() && entrees.back().get() == &entree)
                RetirerPlusRecente();  // states that did not all fit: the copy is whole anyway
            break;
        }
        case CEtatAnnulable::RETIRER: {
            const CheminComposant chemin =
                entree.chemins.empty() ? CheminComposant{-1} : entree.chemins.front();
            CComposant* parent = ParentParChemin(chemin);
            const int index = chemin.empty() ? -1 : chemin.front();
            CComposant* insere = parent && index >= 0 ? parent->GetEnfant(index) : nullptr;
            if (insere == nullptr || insere->type != entree.typeInsere ||
                !MemeIdentifiant(*insere, entree.identifiantInsere)) {
                TexteStatut(Texte(64706));
                RetirerPlusRecente();
                break;
            }
            // Nothing may keep pointing into the subtree that goes.
            if (Contient(insere, document->m_pComposantSelectionne))
                document->m_pComposantSelectionne = document->m_pRacine;
            if (Contient(insere, document->m_pComposantSource))
                document->m_pComposantSource = nullptr;
            // Asked before the deletion, while the subtree can still be searched.
            if (ContientDetecteur(insere)) document->ViderDetecteurs();
            parent->SupprimerEnfant(insere, arbre);
            RetirerPlusRecente();
            break;
        }
        case CEtatAnnulable::REPLACER: {
            // Every path is checked before anything moves: a stale entry is dropped, the model kept.
            CComposant* deplace =
                entree.chemins.size() == 3 ? ComposantParChemin(entree.chemins[0]) : nullptr;
            CComposant* cree = deplace && !entree.chemins[1].empty()
                                   ? ComposantParChemin(entree.chemins[1])
                                   : nullptr;
            if (deplace == nullptr || deplace->type != entree.typeInsere ||
                !MemeIdentifiant(*deplace, entree.identifiantInsere) ||
                (!entree.chemins[1].empty() && (cree == nullptr || !Contient(cree, deplace)))) {
                TexteStatut(Texte(64706));
                RetirerPlusRecente();
                break;
            }
            CComposant* parentActuel = deplace->parent;
            const int indexActuel = deplace->GetIndexDansParent();
            // The component is taken out first because it lies inside the created group, and
            // deleting that group would destroy it too.
            std::unique_ptr<CComposant> sorti = Extraire(parentActuel, deplace, arbre);
            if (cree && cree->parent) {
                if (Contient(cree, document->m_pComposantSelectionne))
                    document->m_pComposantSelectionne = document->m_pRacine;
                cree->parent->SupprimerEnfant(cree, arbre);
                // The present parent may have gone with the group, so its pointer must not be used
                // again.
                parentActuel = nullptr;
            }
            const CheminComposant& ancien = entree.chemins[2];
            CComposant* parent = ParentParChemin(ancien);
            const int index = ancien.front();
            if (parent == nullptr || index < 0 || index > parent->NbEnfants()) {
                // The old place is gone: the sub-tree stays where the drop put it.
                if (parentActuel == nullptr) parentActuel = document->m_pRacine;
                parent = parentActuel;
                TexteStatut(Texte(64706));
            }
            Remettre(parent, parent == parentActuel ? indexActuel : index, sorti, arbre);
            RetirerPlusRecente();
            break;
        }
        default: RetirerPlusRecente(); break;
    }
    document->SetModifiedFlag(true);
    return NombreEntrees();
}

// Takes a child out without destroying it and passes ownership to the caller. Null when either
// pointer is null or enfant is not a direct child of parent, and nothing is changed then.
std::unique_ptr<CComposant> CAction::Extraire(CComposant* parent, CComposant* enfant,
                                              VArbreModele* arbre) {
    if (parent == nullptr || enfant == nullptr) return nullptr;
    const auto it = std::find_if(parent->enfants.begin(), parent->enfants.end(),
                                 [&](const auto& e) { return e.get() == enfant; });
    if (it == parent->enfants.end()) return nullptr;
    // The item is removed while its handle is still known; OublierItems clears it just after.
    if (arbre && enfant->itemArbre) arbre->SupprimerElement(enfant->itemArbre);
    OublierItems(enfant);
    // The pointer is moved out of its slot before the erase; erasing first would destroy the
    // component.
    std::unique_ptr<CComposant> sorti = std::move(*it);
    parent->enfants.erase(it);
    parent->etatMaillage = CComposant::MaillageARefaire;
    sorti->parent = nullptr;
    return sorti;
}

// Puts back what Extraire gave. An index out of range is brought to the nearest end: 7 among 3
// children becomes 3, which appends.
CComposant* CAction::Remettre(CComposant* parent, int index, std::unique_ptr<CComposant>& c,
                              VArbreModele* arbre) {
    if (parent == nullptr || !c) return nullptr;
    CComposant* remis = parent->InsererEnfant(std::clamp(index, 0, parent->NbEnfants()), c);
    if (remis && arbre && parent->itemArbre) {
        const int i = remis->GetIndexDansParent();
        CComposant* precedent = i > 0 ? parent->GetEnfant(i - 1) : nullptr;
        remis->InsererDansArbre(arbre, parent->itemArbre,
                                precedent ? precedent->itemArbre : nullptr);
    }
    return remis;
}

// To be called after the move, with ancien taken by Chemin before it: the first two paths are read
// from the tree as it now stands. The order of the three paths is the one the REPLACER replay
// reads.
bool CAction::EnregistrerDeplacementArbre(CComposant* deplace, CComposant* groupeCree,
                                          const CheminComposant& ancien,
                                          const std::string& libelle) {
    if (deplace == nullptr || ancien.empty()) return false;
    auto entree = NouvelleEntree(deplace, libelle);
    if (!entree) return false;
    entree->typeRejeu = CEtatAnnulable::REPLACER;
    entree->chemins.push_back(Chemin(deplace));
    entree->chemins.push_back(groupeCree ? Chemin(groupeCree) : CheminComposant{});
    entree->chemins.push_back(ancien);
    entree->typeInsere = deplace->type;
    entree->identifiantInsere = deplace->identifiant;
    Ajouter(std::move(entree), DEPLACEMENT_ARBRE);
    SignalerHistorique();
    return true;
}

// Undoes up to n entries and stops early when none is left. With n at 0 or below nothing is undone
// and the present count is returned.
int CAction::Annuler(int n) {
    int reste = NombreEntrees();
    for (int i = 0; i < n && reste > 0; ++i) {
        reste = AnnulerDerniere();
        if (reste < 0) return -1;
    }
    return reste;
}

std::string CAction::TexteCommandeAnnuler() const {
    if (entrees.empty()) return Texte(34827);
    return Texte(34828) + entrees.back()->libelle + "\" \tCtrl+Z";
}

// Newest first, ten at most. With 12 entries the labels come from entries 11 down to 2, and the
// tenth gets "..." to show that more follow.
std::vector<std::string> CAction::LibellesHistorique() const {
    std::vector<std::string> libelles;
    const size_t n = entrees.size();
    for (size_t i = 1; i <= std::min<size_t>(n, 10); ++i)
        libelles.push_back(entrees[n - i]->libelle);
    if (n > 10) libelles.back() += "...";
    return libelles;
}
