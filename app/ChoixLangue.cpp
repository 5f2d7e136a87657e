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

int CodeLangueDepuisIdentifiant(unsigned identifiant)
{
    switch (identifiant)
    {
    case 0x040C: case 0x080C: case 0x0C0C: case 0x100C: case 0x140C: case 0x180C:
        return LANGUE_FRANCAIS;
    case 0x0404: case 0x0804: case 0x0C04: case 0x1004:
        return LANGUE_CHINOIS;
    case 0x0419: case 0x0819: case 0x0423: case 0x419C:
        return LANGUE_RUSSE;
    default:
        return LANGUE_ANGLAIS;
    }
}

bool CodeLangueConnu(int code)
{
    return code == LANGUE_ANGLAIS || code == LANGUE_FRANCAIS || code == LANGUE_RUSSE ||
           code == LANGUE_CHINOIS || code == LANGUE_ESPAGNOL;
}

std::string SuffixeLangue(int code)
{
    switch (code)
    {
    case LANGUE_FRANCAIS: return "FR";
    case LANGUE_RUSSE: return "RU";
    case LANGUE_CHINOIS: return "CN";
    case LANGUE_ESPAGNOL: return "ES";
    default: return "EN";
    }
}

std::string NomFichierLangueProduit(int code)
{
    return TexteProgramme(4) + "Lang" + SuffixeLangue(code) + ".lang";
}

int DeciderCodeLangue(bool valeurStockee, int stockee, unsigned identifiantSysteme)
{
    if (valeurStockee && CodeLangueConnu(stockee))
        return stockee;
    return CodeLangueDepuisIdentifiant(identifiantSysteme);
}

bool ChargerDllLangue(int code)
{
    if (code < LANGUE_ANGLAIS)
        code = LangueInterface;
    if (!FichierLangueCharge().empty())
        ViderLangue();

    const CConfig config;
    if (!config.valide)
        return false;

    const std::string produit = TexteProgramme(4);
    const std::string nom = NomFichierLangueProduit(code);
    const std::string chemin = config.dossierInstallation + "Lang/" + nom;
    if (!ChargerLangue(chemin))
    {
        BoiteMessage(produit + " is not able to load resource DLL:\n\n" + chemin +
                     "\n\nPlease contact us for more information !");
        return false;
    }
    std::string identite;
    if (!ChargerTexte(3, identite) || identite != nom)
    {
        BoiteMessage("Resource DLL " + chemin + " is corrupted.\n" + produit +
                     " is not able to load language capabilities.\n\n" +
                     "Please contact us for more information !");
        return false;
    }
    return true;
}

int ChoisirLangueInterface()
{
    bool lue = false;
    int32_t stockee = 0;
    std::vector<uint8_t> octets;
    if (RegistreLireOctets(cleRegistreApplication, "LanguageUI", octets) && octets.size() == 4)
    {
        std::memcpy(&stockee, octets.data(), 4);
        lue = true;
    }
    const int code = DeciderCodeLangue(lue, stockee, IdentifiantLangueSysteme());
    LangueInterface = code;
    ChargerDllLangue(code);

    if (OuvrirCleRegistre())
    {
        const int32_t valeur = code;
        EcrireValeurRegistre("LanguageUI", &valeur, sizeof valeur);
        FermerCleRegistre();
    }
    return code;
}
