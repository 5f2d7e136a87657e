#pragma once
// The frame command of the Geant4 export (32862), registered by the program before the frame
// is built (app/ui/CommandesExternes.h).
void EnregistrerCommandesGeant4();
