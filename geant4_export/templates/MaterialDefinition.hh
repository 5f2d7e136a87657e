/*
 * Declares the holder of the material pointers, which are public so that other code can read them
 * directly once DefineMaterials has run; before that call they have no defined value.
 */
#include "globals.hh"
#include "G4Material.hh"

class G4Material;

class MaterialDefinition
{
public:
    MaterialDefinition();
    ~MaterialDefinition();

    void DefineMaterials();

    // ------------------------------------------------------------
    // Define Elements
    // ------------------------------------------------------------
@Elements@
    // ------------------------------------------------------------
    // Define vacuum
    // ------------------------------------------------------------
    G4Material* vacuum;

    // ------------------------------------------------------------
    // Define materials
    // ------------------------------------------------------------
@Materiaux@};
