// The GDML export options kept in the settings store, shared by the options dialog and the
// export (which reads them when the dialog was not opened).
#pragma once

#include <string>

#include "exchange/gdml/CGdmlExport.h"

struct COptionsGdml {
    std::string nomSetup = "Setup";
    std::string emplacementSchema = CGdmlExport::kSchemaDefaut;
    bool materiaux = false;
    bool tessellation = false;
    bool visible = false;
    bool nommage = true;

    // Stored values replace the fields (missing switches: 0, 0, 0 and naming 1); false, fields
    // unchanged, when the application's key does not open.
    bool Lire();
    // The two texts and the four switches as 4-byte values 0 or 1; false when the key does not open.
    bool Ecrire() const;
    // Copies the options into the writer; the tessellated switch also writes the materials file.
    void Appliquer(CGdmlExport& w) const;
};
