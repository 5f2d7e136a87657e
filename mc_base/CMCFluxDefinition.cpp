/*
 * Resets one flux definition and moves it to or from the model file. The record carries no field
 * names, so the storing and loading halves of Stocker must list the same fields in the same order
 * and widths. Loading fills locals first and copies them to the members once the last read has
 * succeeded.
 */
#include "mc_base/CMCFluxDefinition.h"

#include "mc_base/ArchiveMC.h"
#include "platform/Archive.h"

#include <cstdint>

CMCFluxDefinition::CMCFluxDefinition(int particuleInitiale) : particule(particuleInitiale) {}

CMCFluxDefinition::~CMCFluxDefinition() = default;

void CMCFluxDefinition::Initialiser() { *this = CMCFluxDefinition(); }

void CMCFluxDefinition::Stocker(CArchive& ar, int version) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(particule) << predefini << depuisFichier
           << static_cast<int32_t>(indexPredefini);
        ar << ReelSimplePrecision(energieMin) << ReelSimplePrecision(energieMax)
           << ReelSimplePrecision(facteurEchelle);
        ar << static_cast<int32_t>(uniteEnergieMin) << static_cast<int32_t>(uniteEnergieMax)
           << static_cast<int32_t>(uniteFlux);
        ar << nomFichier;
        ar << static_cast<int32_t>(formatFichier) << static_cast<int32_t>(uniteEnergieFichier)
           << static_cast<int32_t>(uniteFluxFichier) << confirme;
        return;
    }
    if (version < VERSION_BLOC_MONTE_CARLO) return;
    int32_t p = 0, index = 0, uMin = 0, uMax = 0, uFlux = 0, format = 0, uEFichier = 0,
            uFFichier = 0;
    bool pred = false, fichier = false, conf = false;
    float eMin = 0.0f, eMax = 0.0f, facteur = 0.0f;
    std::string nom;
    ar >> p >> pred >> fichier >> index >> eMin >> eMax >> facteur >> uMin >> uMax >> uFlux;
    ar >> nom;
    ar >> format >> uEFichier >> uFFichier >> conf;

    particule = p;
    predefini = pred;
    depuisFichier = fichier;
    indexPredefini = index;
    // The widened float is not the double that was stored: 0.001 comes back as about
    // 0.00100000005, so an exact comparison with the default fails after a reload.
    energieMin = eMin;
    energieMax = eMax;
    facteurEchelle = facteur;
    uniteEnergieMin = uMin;
    uniteEnergieMax = uMax;
    uniteFlux = uFlux;
    nomFichier = nom;
    formatFichier = format;
    uniteEnergieFichier = uEFichier;
    uniteFluxFichier = uFFichier;
    confirme = conf;
    // Only the case of both flags set is settled here; a record with neither set is kept as read.
    if (predefini && depuisFichier) {
        if (!nomFichier.empty()) predefini = false;
        else depuisFichier = false;
    }
}
