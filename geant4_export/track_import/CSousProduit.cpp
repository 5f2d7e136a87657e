#include "geant4_export/track_import/CSousProduit.h"

#include <utility>
#include <vector>

void CSousProduit::CopierChamps(const CSousProduit& n) {
    identifiant = n.identifiant;
    nom = n.nom;
    longueur = n.longueur;
    unite = n.unite;
    energieInitiale = n.energieInitiale;
    energieFinale = n.energieFinale;
    trajectoire = n.trajectoire;
}

CSousProduit::CSousProduit(const CSousProduit& n) {
    CopierChamps(n);
    std::vector<std::pair<const CSousProduit*, CSousProduit*>> pile{{&n, this}};
    while (!pile.empty()) {
        const auto [source, copie] = pile.back();
        pile.pop_back();
        for (const CSousProduit& f : source->fils) {
            copie->fils.emplace_back();
            copie->fils.back().CopierChamps(f);
            if (!f.fils.empty()) pile.emplace_back(&f, &copie->fils.back());
        }
    }
}

CSousProduit& CSousProduit::operator=(const CSousProduit& n) {
    if (this != &n) *this = CSousProduit(n);
    return *this;
}

// The children's lists are taken out before their nodes go, so no node is destroyed with
// children: the depth costs heap, not stack. The lists wait in a deque, which never moves
// (nor, a list's move not being noexcept, copies) the ones it holds as it grows.
CSousProduit::~CSousProduit() {
    if (fils.empty()) return;
    std::deque<std::deque<CSousProduit>> pile;
    pile.push_back(std::move(fils));
    while (!pile.empty()) {
        std::deque<CSousProduit> niveau = std::move(pile.back());
        pile.pop_back();
        for (CSousProduit& f : niveau)
            if (!f.fils.empty()) {
                pile.push_back(std::move(f.fils));
                f.fils.clear();
            }
    }
}

CSousProduit& CSousProduit::Ajouter(const CSousProduit& n) {
    fils.push_back(n);
    return fils.back();
}

CSousProduit* CSousProduit::Rechercher(int64_t numero) {
    // Depth first in pre-order: the children pushed last to first.
    std::vector<CSousProduit*> pile{this};
    while (!pile.empty()) {
        CSousProduit* n = pile.back();
        pile.pop_back();
        if (n->identifiant == numero) return n;
        for (auto it = n->fils.rbegin(); it != n->fils.rend(); ++it) pile.push_back(&*it);
    }
    return nullptr;
}

CSousProduit* CSousProduit::Inserer(const std::string& nomParticule, int64_t numero, int64_t parent,
                                    int32_t code) {
    CSousProduit* p = Rechercher(parent);
    if (p == nullptr) return nullptr;
    for (const CSousProduit& f : p->fils)
        if (f.identifiant == numero) return nullptr;
    CSousProduit n;
    n.identifiant = numero;
    n.nom = nomParticule;
    n.trajectoire.entier1 = code;
    return &p->Ajouter(n);
}

int64_t CSousProduit::NombreDescendants() const {
    int64_t n = 0;
    std::vector<const CSousProduit*> pile{this};
    while (!pile.empty()) {
        const CSousProduit* c = pile.back();
        pile.pop_back();
        n += static_cast<int64_t>(c->fils.size());
        for (const CSousProduit& f : c->fils)
            if (!f.fils.empty()) pile.push_back(&f);
    }
    return n;
}
