/*
 * Registers the track import alone, without the export command.
 */
#include "geant4_export/ui/CommandesGeant4Traces.h"

#include "app/ui/CommandesExternes.h"
#include "geant4_export/ui/CGeant4ImportationVerboseDlg.h"

void EnregistrerCommandesTraces() { EnregistrerCommandeExterne(32925, OnImportationVerboseG4); }
