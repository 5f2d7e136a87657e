// Registers the frame commands of the exchange folder (app/ui/CommandesExternes.h). Called by the
// program before its frame is built, and by the window tests that drive these commands.
#pragma once

void EnregistrerCommandesExchange();
