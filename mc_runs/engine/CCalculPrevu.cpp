/*
 * Holds the settings of one planned calculation and turns them into a text report, while keeping
 * track of the table volumes its tracks touch. A scored step goes through MarquerVolume and
 * AjouterVolume into three lists of table indices. CumulerDoses then reads the history list once a
 * history is over, and FermerStrates closes a group of histories over the whole table. The lists
 * hold indices, not pointers, so they have a meaning only together with volumesSensibles; the
 * assignment empties them, and IndicesValides checks them against the table.
 */
#include "mc_runs/engine/CCalculPrevu.h"

#include <algorithm>

#include "foundation/CFichAsc.h"
#include "physics_data/CParticule.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

CCalculPrevu::CCalculPrevu() { RemiseAZero(); }

CCalculPrevu::CCalculPrevu(const CCalculPrevu& autre) {
    // The numbers and the particle pointer have no initial value of their own, so the reset gives
    // them defined values before the assignment reads or replaces them.
    RemiseAZero();
    *this = autre;
}

CCalculPrevu& CCalculPrevu::operator=(const CCalculPrevu& autre) {
    // Without this test, assigning a calculation to itself would reset it and then copy the
    // emptied fields.
    if (this == &autre) return *this;
    RemiseAZero();
    nom = autre.nom;
    type = autre.type;
    nombrePrimaires = autre.nombrePrimaires;
    codeParticule = autre.codeParticule;
    // The address is copied, not the particle: both calculations point to the same table entry
    // until CMonteCarlo::CopierModele directs the copy to its engine's own table.
    particule = autre.particule;
    source = autre.source;
    spectre = autre.spectre;
    volumeSensible = autre.volumeSensible;
    volumesSensibles = autre.volumesSensibles;
    dureeAllouee = autre.dureeAllouee;
    emissionIsotrope = autre.emissionIsotrope;
    modeReponseAdjointe = autre.modeReponseAdjointe;
    touchesAdjointes = autre.touchesAdjointes;
    tentativesAdjointes = autre.tentativesAdjointes;
    // RemiseAZero leaves these lists alone, so they are emptied here; otherwise the target would
    // keep indices taken in its former table.
    volumesTrace.clear();
    volumesHistoire.clear();
    volumesCalcul.clear();
    return *this;
}

void CCalculPrevu::RemiseAZero() {
    touchesAdjointes = tentativesAdjointes = 0;
    nom.clear();
    type = DOSE_VOLUME;
    nombrePrimaires = 0;
    codeParticule = 0;
    particule = nullptr;
    source.Initialisation();
    spectre.RemiseAZero();
    volumeSensible.RemiseAZero();
    volumesSensibles.Vider();
    emissionIsotrope = 0;
    dureeAllouee = 0;
    modeReponseAdjointe = 1;
}

namespace {
void AjouterUneFois(std::vector<int32_t>& liste, int i) {
    // Looking at the last entry first spares the linear search when one volume scores several
    // times in a row.
    if (!liste.empty() && liste.back() == i) return;
    if (std::find(liste.begin(), liste.end(), i) == liste.end()) liste.push_back(i);
}
bool DansTable(const std::vector<int32_t>& liste, const CTableDeVolumesSensibles& t) {
    return std::all_of(liste.begin(), liste.end(), [&](int32_t i) { return t.IndiceValide(i); });
}
}  // namespace

bool CCalculPrevu::AjouterVolume(int i) {
    // The index is checked before the first list is touched, so a refusal leaves the three lists
    // unchanged.
    if (!volumesSensibles.IndiceValide(i)) return false;
    AjouterUneFois(volumesTrace, i);
    AjouterUneFois(volumesHistoire, i);
    AjouterUneFois(volumesCalcul, i);
    return true;
}

void CCalculPrevu::CumulerDoses(int64_t n, double poids) {
    // The list holds each volume once, so a volume scored by many steps adds its dose once.
    std::vector<int32_t> vus;
    for (int32_t i : volumesHistoire) {
        if (!volumesSensibles.IndiceValide(i) || std::find(vus.begin(), vus.end(), i) != vus.end())
            continue;
        vus.push_back(i);
        volumesSensibles.GetVolume(i).resultats.CumulerDose(n, poids);
    }
}

void CCalculPrevu::FermerStrates(int64_t n) {
    // Covers the whole table rather than volumesHistoire: a volume that no history touched closes
    // its stratum with the same n as the others.
    for (int i = 0; i < volumesSensibles.GetNombre(); ++i)
        volumesSensibles.GetVolume(i).resultats.FermerStrate(n);
}

bool CCalculPrevu::IndicesValides() const {
    // An empty list passes, so a fresh copy is valid whatever its table holds.
    return DansTable(volumesTrace, volumesSensibles) &&
           DansTable(volumesHistoire, volumesSensibles) &&
           DansTable(volumesCalcul, volumesSensibles);
}

void CCalculPrevu::EcrireTitre(CFichAsc& f) const {
    f.Separateur("==");
    f.EcrireTexte(Format("%s : %s\n\n", Texte(34139).c_str(), nom.c_str()));
}

void CCalculPrevu::EcrireDescription(CFichAsc& f) const {
    EcrireTitre(f);
    f.EcrireTexte(Texte(type == DOSES_TABLE ? 34050 : 34051) + "\n\n");
    // A reset calculation has no particle: its name is empty.
    const std::string particuleNom = particule ? particule->nom : std::string();
    f.EcrireTexte(Format("%s   : %s\n", Texte(34087).c_str(), particuleNom.c_str()));
    f.EcrireTexte(
        Format("%s : %lld\n", Texte(34140).c_str(), static_cast<long long>(nombrePrimaires)));
    f.EcrireTexte("\n");
    if (type == DOSES_TABLE) {
        for (int i = 0; i < volumesSensibles.GetNombre(); ++i) {
            f.EcrireTexte(Format("%s %s", Texte(34006).c_str(), Texte(34138).c_str()));
            // Volumes are numbered from 1 in the report: table index 0 is printed as 1.
            f.EcrireTexte(Format("%d : \n", i + 1));
            volumesSensibles.GetVolume(i).EcrireDescription(f);
        }
    } else if (type == DOSE_VOLUME) {
        f.EcrireTexte(Format("%s : %s\n", Texte(34006).c_str(), volumeSensible.nom.c_str()));
    }
    f.EcrireTexte("\n");
}
