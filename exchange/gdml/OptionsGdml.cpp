#include "exchange/gdml/OptionsGdml.h"

#include <cstdint>

#include "foundation/AccesRegistre.h"

namespace {
const char* const kSetup = "G4 Setup Name GDML";
const char* const kSchema = "G4 Installation GDML";
const char* const kInterrupteurs[4] = {"G4 Option Materiau GDML", "G4 Option Tesselated GDML",
                                       "G4 Option Visible GDML", "G4 Option Naming GDML"};
}  // namespace

bool COptionsGdml::Lire() {
    if (!OuvrirCleRegistre()) return false;
    LireChaineRegistre(kSetup, nomSetup);
    LireChaineRegistre(kSchema, emplacementSchema);
    bool* champs[4] = {&materiaux, &tessellation, &visible, &nommage};
    for (int i = 0; i < 4; ++i) {
        uint32_t v = i == 3 ? 1 : 0;
        LireValeurRegistre(kInterrupteurs[i], &v, sizeof v);
        *champs[i] = v != 0;
    }
    FermerCleRegistre();
    return true;
}

bool COptionsGdml::Ecrire() const {
    if (!OuvrirCleRegistre()) return false;
    EcrireChaineRegistre(kSetup, nomSetup);
    EcrireChaineRegistre(kSchema, emplacementSchema);
    const bool champs[4] = {materiaux, tessellation, visible, nommage};
    for (int i = 0; i < 4; ++i) {
        const uint32_t v = champs[i] ? 1 : 0;
        EcrireValeurRegistre(kInterrupteurs[i], &v, sizeof v);
    }
    FermerCleRegistre();
    return true;
}

void COptionsGdml::Appliquer(CGdmlExport& w) const {
    w.m_nomSetup = nomSetup;
    w.m_emplacementSchema = emplacementSchema;
    w.m_optionMateriaux = materiaux || tessellation;
    w.m_optionTessellation = tessellation;
    w.m_optionVisible = visible;
    w.m_optionNommage = nommage;
}
