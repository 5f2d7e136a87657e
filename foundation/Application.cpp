#include "foundation/Application.h"

#include "platform/Registre.h"

int LangueInterface = -1;
std::string dossierTemporaire;
std::string cleRegistreApplication = "Voredudov\\Azedevo Zuvazovado";
const char* const SOUS_CLE_PROFIL = "Deveruvuz";

bool CreerCleRegistreApplication() {
    return RegistreCreerCle(cleRegistreApplication + "\\" + SOUS_CLE_PROFIL);
}
