#include "app/Demarrage.h"

#include "app/TextesProgramme.h"
#include "foundation/CFichAsc.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

#include <atomic>
#include <mutex>
#include <new>
#include <thread>

bool TesterEcritureInstallation(const std::string& dossier) {
    const std::string essai = dossier + "WrittingTest.out";
    if (!CreerDossiers(dossier) || !CFichAsc::TesterEcriture(essai)) {
        BoiteMessage(TexteFormate(6, dossier), MB_OK);
        return false;
    }
    SupprimerFichier(essai);
    return true;
}

std::string TexteLigneCommande(const std::vector<std::string>& arguments) {
    std::string texte;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (i > 1) texte += ' ';
        texte += arguments[i];
    }
    return texte;
}

ActionDemarrage AnalyserLigneCommande(const std::string& texte, std::string& chemin) {
    chemin.clear();
    if (texte.empty()) return ActionDemarrage::Aucune;
    if (texte == "-autotests") return ActionDemarrage::TestsAutomatiques;
    chemin = texte;
    if (chemin.size() >= 2 && chemin.front() == '"' && chemin.back() == '"')
        chemin = chemin.substr(1, chemin.size() - 2);
    return ActionDemarrage::OuvrirModele;
}

namespace {

std::mutex verrouTests;
LanceurTestsValidation& Lanceur() {
    static LanceurTestsValidation lanceur;
    return lanceur;
}

std::function<bool()> fermerPrincipale;
std::thread::id filInterface;
std::atomic<bool> fermetureDemandee{false};

}  // namespace

void EnregistrerTestsValidation(LanceurTestsValidation lanceur) {
    std::lock_guard<std::mutex> verrou(verrouTests);
    Lanceur() = std::move(lanceur);
}

bool ExecuterTestsValidation(COrvaneDoc& document, CMainFrame* frame, bool* reussis) {
    LanceurTestsValidation lanceur;
    {
        std::lock_guard<std::mutex> verrou(verrouTests);
        lanceur = Lanceur();
    }
    if (reussis) *reussis = true;
    if (!lanceur) return false;
    const bool ok = lanceur(document, frame);
    if (reussis) *reussis = ok;
    return true;
}

void InstallerGestionManqueMemoire(std::function<bool()> fermerFenetrePrincipale) {
    fermerPrincipale = std::move(fermerFenetrePrincipale);
    filInterface = std::this_thread::get_id();
    fermetureDemandee = false;
    std::set_new_handler(GestionManqueMemoire);
}

void GestionManqueMemoire() {
    if (std::this_thread::get_id() != filInterface || fermetureDemandee.exchange(true))
        throw std::bad_alloc();
    BoiteMessage(Texte(36169), MB_OK, MB_ICONERROR);
    if (!fermerPrincipale || !fermerPrincipale()) throw std::bad_alloc();
}
