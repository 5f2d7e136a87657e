#include "geant4_export/track_import/CSousProduit.h"

CSousProduit& CSousProduit::Ajouter(const CSousProduit& n) {
    fils.push_back(n);
    return fils.back();
}

CSousProduit* CSousProduit::Rechercher(int64_t numero) {
    if (identifiant == numero) return this;
    for (CSousProduit& f : fils)
        if (CSousProduit* r = f.Rechercher(numero)) return r;
    return nullptr;
}

CSousProduit* CSousProduit::Inserer(const std::string& nomParticule, int64_t numero, int64_t parent, int32_t code) {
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
    for (const CSousProduit& f : fils) n += 1 + f.NombreDescendants();
    return n;
}
