#include "model/NomsComposants.h"

#include <cstdint>

#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Lower case of the letters of Latin-1, Latin Extended-A, Greek and Cyrillic (the scripts of the
// interface's languages); any other code unit is its own.
char16_t Minuscule(char16_t c) {
    const auto d = [](int v) { return static_cast<char16_t>(v); };
    if (c >= u'A' && c <= u'Z') return d(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return d(c + 32);
    if (c == 0x178) return 0xFF;
    const bool impairMajuscule = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (impairMajuscule) return (c & 1) ? d(c + 1) : c;
    const bool pairMajuscule = (c >= 0x100 && c <= 0x137 && c != 0x130) ||
                               (c >= 0x14A && c <= 0x177) ||
                               (c >= 0x460 && c <= 0x4BF && !(c >= 0x482 && c <= 0x489));
    if (pairMajuscule) return (c & 1) ? c : d(c + 1);
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return d(c + 32);
    if (c >= 0x410 && c <= 0x42F) return d(c + 32);
    if (c >= 0x400 && c <= 0x40F) return d(c + 80);
    return c;
}

// Pre-order walk without recursion; f answers true to stop.
template <class F>
bool Parcourir(CComposant* racine, F&& f) {
    if (!racine) return false;
    std::vector<CComposant*> pile{racine};
    while (!pile.empty()) {
        CComposant* c = pile.back();
        pile.pop_back();
        if (f(c)) return true;
        if (c->EstGroupe())
            for (int i = c->NbEnfants() - 1; i >= 0; --i) pile.push_back(c->GetEnfant(i));
    }
    return false;
}

}  // namespace

std::string ReplierCasse(const std::string& texte) {
    std::u16string u = Utf8VersUtf16(texte);
    for (char16_t& c : u) c = Minuscule(c);
    return Utf16VersUtf8(u);
}

bool NomContient(const std::string& nom, const std::string& texte, bool respecterCasse) {
    if (texte.empty()) return false;
    if (respecterCasse) return nom.find(texte) != std::string::npos;
    return ReplierCasse(nom).find(ReplierCasse(texte)) != std::string::npos;
}

std::vector<CComposant*> ComposantsEnOrdre(CComposant* racine) {
    std::vector<CComposant*> tous;
    Parcourir(racine, [&](CComposant* c) {
        tous.push_back(c);
        return false;
    });
    return tous;
}

CComposant* RechercherComposant(CComposant* depart, const std::string& texte, bool respecterCasse) {
    CComposant* trouve = nullptr;
    Parcourir(depart, [&](CComposant* c) {
        if (NomContient(c->nom, texte, respecterCasse)) trouve = c;
        return trouve != nullptr;
    });
    return trouve;
}

CComposant* RechercherSuivant(CComposant* depart, const CComposant* courant,
                              const std::string& texte, bool respecterCasse) {
    bool passe = false;
    CComposant* trouve = nullptr;
    Parcourir(depart, [&](CComposant* c) {
        if (passe && NomContient(c->nom, texte, respecterCasse)) trouve = c;
        if (c == courant) passe = true;
        return trouve != nullptr;
    });
    return trouve;
}

void RetirerMarque(std::string& texte, const std::string& marque) {
    for (size_t a = texte.find(marque); a != std::string::npos; a = texte.find(marque)) {
        std::string avant = texte.substr(0, a);
        const size_t blanc = texte.find(' ', a);
        if (blanc != std::string::npos) {
            const size_t suite = texte.find_first_not_of(" \t\r\n\v\f", blanc);
            if (suite != std::string::npos) avant += texte.substr(suite);
        }
        texte = avant;
    }
    const size_t fin = texte.find_last_not_of(" \t\r\n\v\f");
    texte.erase(fin == std::string::npos ? 0 : fin + 1);
}

void RetirerMarquesDitSol(CComposant& c) {
    RetirerMarque(c.nom, "*DIT");
    RetirerMarque(c.commentaire, "*SOL");
}

void ReordonnerChampsNom(CComposant& c) {
    std::vector<std::string> champs;
    size_t debut = 0;
    while (debut <= c.nom.size()) {
        size_t fin = c.nom.find(';', debut);
        if (fin == std::string::npos) fin = c.nom.size();
        if (fin > debut) champs.push_back(c.nom.substr(debut, fin - debut));
        debut = fin + 1;
    }
    if (champs.size() < 2) return;
    std::string nom = ";" + champs[1] + ";";
    for (size_t i = 2; i < champs.size(); ++i) nom += champs[i];
    c.nom = nom + " " + champs[0];
    c.SupprimerMotsEnDouble(1);
}

void TraiterNomBRUNDLEX(CComposant& racine, VArbreModele* arbre) {
    Parcourir(&racine, [&](CComposant* c) {
        c->NommerParDefaut();
        ReordonnerChampsNom(*c);
        RetirerMarquesDitSol(*c);
        c->SupprimerMotsEnDouble(0);
        if (c->EstFeuille()) {
            c->RetirerTexteMateriau();
            if (c->densite <= 0 && !c->EstDetecteur()) c->nom = Texte(34303);
        }
        if (arbre && c->itemArbre) arbre->SetTexteElement(c->itemArbre, c->nom);
        return false;
    });
}
