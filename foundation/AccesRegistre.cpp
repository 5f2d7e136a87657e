#include "foundation/AccesRegistre.h"

#include "foundation/Application.h"
#include "platform/Registre.h"
#include "platform/Texte.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The key this thread opened, empty while closed.
thread_local std::string cleOuverte;

bool CleValide() { return !cleOuverte.empty(); }

constexpr std::size_t kTailleChaine = 520;

}  // namespace

bool OuvrirCleRegistre(RacineRegistre) {
    cleOuverte.clear();
    if (cleRegistreApplication.empty() || !RegistreCleExiste(cleRegistreApplication)) return false;
    cleOuverte = cleRegistreApplication;
    return true;
}

void FermerCleRegistre() { cleOuverte.clear(); }

bool CleRegistreOuverte() { return CleValide(); }

bool LireValeurRegistre(const std::string& nom, void* tampon, std::size_t taille) {
    return CleValide() && RegistreLireOctets(cleOuverte, nom, tampon, taille);
}

bool LireChaineRegistre(const std::string& nom, std::string& texte) {
    if (!CleValide()) return false;
    std::uint8_t tampon[kTailleChaine];
    std::size_t lu = 0;
    if (!RegistreLireOctets(cleOuverte, nom, tampon, sizeof tampon, &lu)) return false;
    std::u16string unites;
    for (std::size_t i = 0; i + 1 < lu; i += 2) {
        const char16_t u = static_cast<char16_t>(tampon[i] | (tampon[i + 1] << 8));
        if (u == 0) break;
        unites += u;
    }
    if (!unites.empty()) texte = Utf16VersUtf8(unites);
    return true;
}

bool EcrireValeurRegistre(const std::string& nom, const void* donnees, std::size_t taille) {
    return CleValide() && RegistreEcrireOctets(cleOuverte, nom, donnees, taille);
}

bool EcrireChaineRegistre(const std::string& nom, const std::string& texte,
                          const CCleRegistre* cle) {
    if (cle != nullptr) return RegistreEcrireTexte(cle->Chemin(), nom, texte);
    return CleValide() && RegistreEcrireTexte(cleOuverte, nom, texte);
}

std::vector<std::string> SousClesRegistre() {
    if (!CleValide()) return {};
    return RegistreSousCles(cleOuverte);
}

std::unique_ptr<CCleRegistre> CreerSousCleRegistre(const std::string& nom) {
    if (!CleValide() || nom.empty()) return nullptr;
    const std::string chemin = cleOuverte + "\\" + nom;
    if (!RegistreCreerCle(chemin)) return nullptr;
    return std::make_unique<CCleRegistre>(chemin);
}

void SupprimerCleRegistre(const std::string& nom) {
    if (OuvrirCleRegistre() && !nom.empty()) {
        const std::string chemin = cleOuverte + "\\" + nom;
        if (RegistreSousCles(chemin).empty()) RegistreSupprimerCle(chemin);
    }
    FermerCleRegistre();
}
