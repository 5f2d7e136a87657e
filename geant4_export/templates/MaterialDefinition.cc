/*
 * Creates the vacuum material and hosts the code that the @Elements@ and @Materiaux@ markers stand
 * for. DefineMaterials does the work, since the constructor leaves the material pointers unset, so
 * it has to run before vacuum is read. Elements come first because materials are built from them.
 */
#include "MaterialDefinition.hh"
#include "G4SystemOfUnits.hh"
#include "G4ios.hh"

MaterialDefinition::MaterialDefinition()
{
}

MaterialDefinition::~MaterialDefinition()
{
}

void MaterialDefinition::DefineMaterials()
{
    G4double a, iz, z, density, temperature, pressure;
    G4String name, symbol;
    G4int nel;

    // ------------------------------------------------------------
    // Define elements
    // ------------------------------------------------------------
@Elements@    // ------------------------------------------------------------
    // Define vacuum
    // ------------------------------------------------------------
    a = 1.000000*g/mole;
    density = 1.0e-25*g/cm3;
    // The constructor adds the material to Geant4's global material table, so the destructor here
    // does not delete it.
    vacuum = new G4Material(name="Vacuum", z=1., a, density);

    // ------------------------------------------------------------
    // Define materials from elements
    // ------------------------------------------------------------
@Materiaux@//    G4cout << *(G4Material::GetMaterialTable()) << G4endl;
}
