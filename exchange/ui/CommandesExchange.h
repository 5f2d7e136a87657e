// The frame commands of the exchange subsystem, registered before the frame is built
// (app/ui/CommandesExternes.h).
#pragma once

void EnregistrerCommandesExchange();
