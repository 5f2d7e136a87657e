#include "app/ChoixLangue.h"

#include "app/TextesProgramme.h"
#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"

#include <cstdint>
#include <cstring>
#include <vector>

int CodeLangueDepuisIdentifiant(unsigned identifiant) {
    switch (identifiant) {
        case 0x040C:
        case 0x080C:
        case 0x0C0C:
        case 0x100C:
        case 0x140C:
        case 0x180C: return LANGUE_FRANCAIS;
        case 0x0404:
        case 0x0804:
        case 0x0C04:
        case 0x1004: return LANGUE_CHINOIS;
        case 0x0419:
        case 0x0819:
        case 0x0423:
        case 0x419C: return LANGUE_RUSSE;
        default: return LANGUE_ANGLAIS;
    }
}

bool CodeLangueConnu(int code) {
    return code == LANGUE_ANGLAIS || code == LANGUE_FRANCAIS || code == LANGUE_RUSSE ||
           code == LANGUE_CHINOIS || code == LANGUE_ESPAGNOL;
}

std::string SuffixeLangue(int code) {
    switch (code) {
        case LANGUE_FRANCAIS: return "FR";
        case LANGUE_RUSSE: return "RU";
        case LANGUE_CHINOIS: return "CN";
        case LANGUE_ESPAGNOL: return "ES";
        default: return "EN";
    }
}

std::string NomFichierLangueProduit(int code) {
    return TexteProgramme(4) + "Lang" + SuffixeLangue(code) + ".lang";
}

int DeciderCodeLangue(bool valeurStockee, int stockee, unsigned identifiantSysteme) {
    if (valeurStockee && CodeLangueConnu(stockee)) return stockee;
    return CodeLangueDepuisIdentifiant(identifiantSysteme);
}

namespace {

bool repli = false;

// The load and its check; "" or the reason it failed. A failed load keeps the table as it was.
std::string ChargerFichierLangue(int code, std::string& chemin) {
    const CConfig config;
    if (!config.valide) return "no installation";
    const std::string produit = TexteProgramme(4);
    const std::string nom = NomFichierLangueProduit(code);
    chemin = config.dossierInstallation + "Lang/" + nom;
    if (!ChargerLangue(chemin))
        return produit + " is not able to load resource DLL:\n\n" + chemin +
               "\n\nPlease contact us for more information !";
    std::string identite;
    if (!ChargerTexte(3, identite) || identite != nom)
        return "Resource DLL " + chemin + " is corrupted.\n" + produit +
               " is not able to load language capabilities.\n\n" +
               "Please contact us for more information !";
    return "";
}

}  // namespace

bool ChargerDllLangue(int code) {
    if (code < LANGUE_ANGLAIS) code = LangueInterface;
    std::string chemin;
    const std::string erreur = ChargerFichierLangue(code, chemin);
    if (erreur.empty()) return true;
    if (erreur != "no installation") BoiteMessage(erreur);
    return false;
}

bool LangueDeRepli() { return repli; }

int ChoisirLangueInterface() {
    bool lue = false;
    int32_t stockee = 0;
    std::vector<uint8_t> octets;
    if (RegistreLireOctets(cleRegistreApplication, "LanguageUI", octets) && octets.size() == 4) {
        std::memcpy(&stockee, octets.data(), 4);
        lue = true;
    }
    const int code = DeciderCodeLangue(lue, stockee, IdentifiantLangueSysteme());
    repli = false;
    if (code != LANGUE_ANGLAIS) {
        std::string chemin;
        if (!ChargerFichierLangue(code, chemin).empty()) {
            // The chosen language cannot be loaded: English, told once, and nothing stored, so
            // that a later start tries the chosen language again.
            repli = true;
            LangueInterface = LANGUE_ANGLAIS;
            std::string cheminAnglais;
            if (ChargerFichierLangue(LANGUE_ANGLAIS, cheminAnglais).empty())
                BoiteMessage(TexteFormate(63006, chemin), MB_OK, MB_ICONEXCLAMATION);
            return LANGUE_ANGLAIS;
        }
        LangueInterface = code;
    } else {
        LangueInterface = code;
        ChargerDllLangue(code);
    }

    if (OuvrirCleRegistre()) {
        const int32_t valeur = code;
        EcrireValeurRegistre("LanguageUI", &valeur, sizeof valeur);
        FermerCleRegistre();
    }
    return code;
}
