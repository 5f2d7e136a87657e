/*
 * Builds a numbered list of detectors, or of elements holding matter, by recursive descent of the
 * model, and keeps the user's selection valid while the list is rebuilt. The root must be set
 * before entries are added, because AjouterEntree computes and stores the world position at that
 * moment. Entries point to model nodes, so GetNom follows a renamed node while the stored name and
 * position stay as they were.
 */
#include "sector_analysis/CDetecteurs.h"

#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model/PlacementInverse.h"
#include "platform/Texte.h"

#include <algorithm>

int CDetecteur::GetNumeroMateriau() const { return noeud ? noeud->GetMateriau() : 0; }

std::string CDetecteur::GetNom() const { return noeud ? noeud->nom : nom; }

CDPoint CDetecteur::CalculerPositionAbsolue() const {
    if (!racine || !noeud) return position;
    if (!noeud->EstDetecteur()) return CDPoint();
    CMatrice m;
    // For the root itself the matrix stays as constructed. Otherwise it holds the placements down
    // to the parent, the frame in which the node's x, y and z are given.
    if (noeud != racine && !MatriceJusquAuParent(racine, noeud, m)) return CDPoint();
    return m.Transformer(noeud->x, noeud->y, noeud->z);
}

CDetecteurs& CDetecteurs::operator=(const CDetecteurs& a) {
    // Vider would empty the source too if an object were assigned to itself.
    if (this == &a) return *this;
    Vider();
    racine = a.racine;
    entrees_ = a.entrees_;
    selection = a.selection;
    choixFait = a.choixFait;
    return *this;
}

void CDetecteurs::Vider() {
    // Emptied before Nettoyer, which then has no selection numbers to carry over.
    selection.clear();
    selection.shrink_to_fit();
    Nettoyer();
    choixFait = false;
}

void CDetecteurs::Nettoyer() {
    const int n = GetNombre();
    std::vector<int32_t> gardes;
    int retires = 0;
    for (int32_t k : selection) {
        if (k >= 1 && k <= n) {
            if (!entrees_[static_cast<size_t>(k - 1)].noeud) {
                ++retires;
                continue;
            }
            k -= retires;
        }
        gardes.push_back(k);
    }
    selection = std::move(gardes);
    // The entries go last: the loop above still reads their nodes to decide which numbers stay.
    entrees_.clear();
    entrees_.shrink_to_fit();
}

void CDetecteurs::AjouterEntree(CComposant* c) {
    CDetecteur d;
    d.racine = racine;
    d.noeud = c;
    d.nom = c->nom;
    // Needs racine and noeud already set. A node that is not a detector gets (0, 0, 0) when the
    // root is known.
    d.position = d.CalculerPositionAbsolue();
    Ajouter(d);
}

void CDetecteurs::AjouterDetecteursComposant(CComposant* c) {
    if (!c) return;
    if (c->EstDetecteur()) {
        AjouterEntree(c);
        return;
    }
    if (c->type == CComposant::Element || c->type == CComposant::Region ||
        c->type == CComposant::Structure)
        for (const auto& e : c->enfants) AjouterDetecteursComposant(e.get());
}

void CDetecteurs::AjouterObjetsSimples(CComposant* c) {
    if (!c) return;
    if (c->type == CComposant::Element) {
        // The first child with matter is enough: the element is entered once and its children are
        // not descended into.
        for (const auto& e : c->enfants)
            if (!e->EstDetecteur() && e->GetDensite() > 0) {
                AjouterEntree(c);
                return;
            }
        return;
    }
    if (c->type == CComposant::Region || c->type == CComposant::Structure)
        for (const auto& e : c->enfants) AjouterObjetsSimples(e.get());
}

bool CDetecteurs::Ajouter(const CDetecteur& d) {
    entrees_.push_back(d);
    return true;
}

ElementArbre CDetecteurs::GetItemArbre(int i) const {
    const CComposant* c = GetNoeud(i);
    return c ? c->itemArbre : nullptr;
}

size_t CDetecteurs::Borner(int i) const {
    const int n = GetNombre();
    // With 5 entries, -2 becomes 0, 3 stays 3 and 7 becomes 4.
    return static_cast<size_t>(i < 0 ? 0 : (i >= n ? n - 1 : i));
}

std::vector<DetecteurSecteur> CDetecteurs::Enregistrements() const {
    std::vector<DetecteurSecteur> r;
    for (const CDetecteur& d : entrees_) r.push_back({d.GetNom(), d.nom, d.position});
    return r;
}

std::vector<std::string> LignesChoixDetecteurs(const std::string& label,
                                               const std::vector<std::string>& noms) {
    std::vector<std::string> l;
    for (size_t i = 0; i < noms.size(); ++i)
        l.push_back(Format("%s %3d : %s", label.c_str(), static_cast<int>(i) + 1, noms[i].c_str()));
    return l;
}

std::vector<int> LignesSelectionnees(const std::vector<int32_t>& selection, int nombre) {
    std::vector<int> l;
    for (int32_t n : selection)
        if (n >= 1 && n <= nombre) l.push_back(n - 1);
    std::sort(l.begin(), l.end());
    // std::unique removes adjacent duplicates, hence the sort first: {3, 1, 3, 9} with 4 entries
    // gives 2, 0, 2 and then 0, 2.
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

std::vector<DetecteurSecteur> DetecteursDuModele(const CComposant* racine) {
    CDetecteurs liste;
    liste.racine = const_cast<CComposant*>(racine);  // the list only reads the model
    liste.AjouterDetecteursComposant(liste.racine);
    return liste.Enregistrements();
}
