/*
 * Loads a GDML file into VecGeom's global geometry and finds the volume and material at a point.
 * Charger replaces both that geometry and the parser's kept result. Localiser needs the two
 * together, so it returns a default Lieu until a load has succeeded.
 */
#include "exchange/tests/vecgeom/LocalisateurGdml.h"

#include <memory>

#include <VecGeom/gdml/Frontend.h>
#include <VecGeom/management/GeoManager.h>
#include <VecGeom/navigation/GlobalLocator.h>
#include <VecGeom/navigation/NavigationState.h>
#include <VecGeom/volumes/PlacedVolume.h>

namespace localisateur_gdml {
namespace {
// Keeps the parser's result between calls, because Localiser reads the material map from it.
std::unique_ptr<vgdml::Middleware>& Lecture() {
    static std::unique_ptr<vgdml::Middleware> m;
    return m;
}
}  // namespace

bool Charger(const std::string& chemin, std::string& erreur) {
    // Clearing comes before reading, so a failed load also loses the previous geometry.
    vecgeom::GeoManager::Instance().Clear();
    vgdml::Parser lecteur;
    Lecture() = lecteur.Load(chemin, false, 1.0, false);
    if (!Lecture() || vecgeom::GeoManager::Instance().GetWorld() == nullptr) {
        erreur = "the geometry library could not read " + chemin;
        return false;
    }
    return true;
}

Lieu Localiser(double x, double y, double z) {
    Lieu lieu;
    vecgeom::GeoManager& geo = vecgeom::GeoManager::Instance();
    const vecgeom::VPlacedVolume* monde = geo.GetWorld();
    if (monde == nullptr || !Lecture()) return lieu;
    // The library's state is allocated as an array and released by its own call.
    vecgeom::NavigationState* etat = vecgeom::NavigationState::MakeInstance(geo.getMaxDepth());
    const vecgeom::VPlacedVolume* v = vecgeom::GlobalLocator::LocateGlobalPoint(
        monde, vecgeom::Vector3D<double>(x, y, z), *etat, true);
    vecgeom::NavigationState::ReleaseInstance(etat);
    if (v == nullptr) return lieu;
    lieu.dansMonde = true;
    // A point inside the world but in none of its daughters is located in the world volume itself.
    lieu.mondeSeul = v == monde;
    lieu.volume = v->GetLogicalVolume()->GetName();
    const auto& materiaux = Lecture()->GetVolumeMatMap();
    const auto m = materiaux.find(static_cast<int>(v->GetLogicalVolume()->id()));
    if (m != materiaux.end()) lieu.materiau = m->second.name;
    return lieu;
}

}  // namespace localisateur_gdml
