#include "controls/CEtatBarreRedim.h"

#include "foundation/Application.h"
#include "platform/Registre.h"
#include "platform/Texte.h"

#include <algorithm>
#include <cstdint>

namespace {

std::vector<CEtatBarreRedim*>& Liste() {
    static std::vector<CEtatBarreRedim*> barres;
    return barres;
}

std::string CleProfil(const std::string& section) {
    return cleRegistreApplication + "\\" + SOUS_CLE_PROFIL + "\\" + section;
}

// The profile's integers are 4-byte REG_DWORD values.
bool EcrireEntier(const std::string& cle, const char* nom, int valeur) {
    const std::int32_t v = valeur;
    const unsigned char octets[4] = {
        static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return RegistreEcrireOctets(cle, nom, octets, sizeof octets, REGISTRE_ENTIER);
}

void LireEntier(const std::string& cle, const char* nom, int& valeur, int minimum) {
    std::int32_t v = valeur;
    if (RegistreLireInt32(cle, nom, v)) valeur = v;
    valeur = std::max(valeur, minimum);
}

}  // namespace

CEtatBarreRedim::CEtatBarreRedim(int id) : id_(id) { Liste().push_back(this); }

CEtatBarreRedim::~CEtatBarreRedim() {
    auto& l = Liste();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<CEtatBarreRedim*>& CEtatBarreRedim::Barres() { return Liste(); }

void CEtatBarreRedim::SetTailleDefaut(const TailleBarre& taille) {
    tailleHorz = tailleVert = tailleFlottante = taille;
}

TailleBarre& CEtatBarreRedim::TaillePour(int dockBar) {
    switch (dockBar) {
        case AFX_IDW_DOCKBAR_TOP:
        case AFX_IDW_DOCKBAR_BOTTOM: return tailleHorz;
        case AFX_IDW_DOCKBAR_LEFT:
        case AFX_IDW_DOCKBAR_RIGHT: return tailleVert;
        default: return tailleFlottante;
    }
}

void CEtatBarreRedim::Enregistrer(int dockBar, TailleBarre taille) {
    taille.cx = std::max(taille.cx, TAILLE_MINIMUM.cx);
    taille.cy = std::max(taille.cy, TAILLE_MINIMUM.cy);
    TaillePour(dockBar) = taille;
}

std::string CEtatBarreRedim::Section(const std::string& prefixe, int id) {
    return Format("%s-SCBar-%d", prefixe.c_str(), id);
}

void CEtatBarreRedim::ChargerEtat(const std::string& prefixe) {
    const std::string cle = CleProfil(Section(prefixe, id_));
    LireEntier(cle, "sizeHorzCX", tailleHorz.cx, TAILLE_MINIMUM.cx);
    LireEntier(cle, "sizeHorzCY", tailleHorz.cy, TAILLE_MINIMUM.cy);
    LireEntier(cle, "sizeVertCX", tailleVert.cx, TAILLE_MINIMUM.cx);
    LireEntier(cle, "sizeVertCY", tailleVert.cy, TAILLE_MINIMUM.cy);
    LireEntier(cle, "sizeFloatCX", tailleFlottante.cx, TAILLE_MINIMUM.cx);
    LireEntier(cle, "sizeFloatCY", tailleFlottante.cy, TAILLE_MINIMUM.cy);
}

bool CEtatBarreRedim::EnregistrerEtat(const std::string& prefixe) {
    const std::string cle = CleProfil(Section(prefixe, id_));
    bool ok = true;
    ok = EcrireEntier(cle, "sizeHorzCX", tailleHorz.cx) && ok;
    ok = EcrireEntier(cle, "sizeHorzCY", tailleHorz.cy) && ok;
    ok = EcrireEntier(cle, "sizeVertCX", tailleVert.cx) && ok;
    ok = EcrireEntier(cle, "sizeVertCY", tailleVert.cy) && ok;
    ok = EcrireEntier(cle, "sizeFloatCX", tailleFlottante.cx) && ok;
    ok = EcrireEntier(cle, "sizeFloatCY", tailleFlottante.cy) && ok;
    return ok;
}

void CEtatBarreRedim::ChargerEtatGlobal(const std::string& prefixe) {
    for (CEtatBarreRedim* b : Liste()) b->ChargerEtat(prefixe);
}

bool CEtatBarreRedim::EnregistrerEtatGlobal(const std::string& prefixe) {
    bool ok = true;
    for (CEtatBarreRedim* b : Liste()) ok = b->EnregistrerEtat(prefixe) && ok;
    return ok;
}
