/****************************************************************
* MaterialDefinition.cc
* Implementation file for class: MaterialDefinition
* (Geant4 compatible class)
*
* Project: Essai
*
*
* This file was generated from a model; it is given as it is, without any warranty.
* Check the geometry, materials, physics and scoring against your own needs
* before relying on the results of the application built from it.
* Edits made here are lost when the project is generated again.
* Build it with a Geant4 installation of your own choice.
*
*
* Creation: 2026/03/14 by Vostrel ((C) 2026)
* Last Modified: 
*****************************************************************/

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
    a = 1.007940*g/mole;
    H_El = new G4Element(name="Hydrogen", symbol="H", z= 1, a);

    a = 15.999400*g/mole;
    O_El = new G4Element(name="Oxygen", symbol="O", z= 8, a);

    a = 26.981539*g/mole;
    Al_El = new G4Element(name="Aluminium", symbol="Al", z=13, a);

    // ------------------------------------------------------------
    // Define vacuum
    // ------------------------------------------------------------
    a = 1.000000*g/mole;
    density = 1.0e-25*g/cm3;
    vacuum = new G4Material(name="Vacuum", z=1., a, density);

    // ------------------------------------------------------------
    // Define materials from elements
    // ------------------------------------------------------------
    density = 2.700000*g/cm3;
    aluminium = new G4Material(name="aluminium", density, nel=1);
    aluminium->AddElement(Al_El, 100.000000*perCent);

    density = 1.000000*g/cm3;
    water = new G4Material(name="water", density, nel=2);
    water->AddElement( H_El,  11.189400*perCent);
    water->AddElement( O_El,  88.810600*perCent);

//    G4cout << *(G4Material::GetMaterialTable()) << G4endl;
}
