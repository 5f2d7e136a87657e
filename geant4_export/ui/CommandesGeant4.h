#pragma once
// The frame commands of the Geant4 export (32862) and of the track import (32925), registered by the program before the
// frame is built (app/ui/CommandesExternes.h).
void EnregistrerCommandesGeant4();
