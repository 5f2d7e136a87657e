#include "analyses/validation/CRapportTests.h"

#include "app/CMessages.h"
#include "foundation/CFichAsc.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

std::function<void(const std::string&)>& CRapportTests::Affichage() {
    static std::function<void(const std::string&)> affichage = [](const std::string& texte) {
        CMessages().Afficher(texte);
    };
    return affichage;
}

CRapportTests::CRapportTests(const std::string& chemin) : chemin_(chemin) {
    // Written in place, line by line: a run that ends early keeps its report.
    fichier_ = OuvrirFluxTexte(chemin, "w");
    if (fichier_ == nullptr) BoiteMessage(Texte(34005) + " " + chemin, MB_OK, MB_ICONEXCLAMATION);
}

CRapportTests::~CRapportTests() {
    if (fichier_ != nullptr) std::fclose(fichier_);
}

void CRapportTests::Ecrire(const std::string& texte) {
    if (texte.rfind("Echec", 0) == 0) ++echecs_;
    if (Affichage()) Affichage()(texte);
    if (fichier_ == nullptr) return;
    const std::string ligne = texte + "\n";
    std::fwrite(ligne.data(), 1, ligne.size(), fichier_);
    std::fflush(fichier_);
}

void CRapportTests::TraiterMessages() { CMessages().TraiterMessages(); }
