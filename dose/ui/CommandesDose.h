// Registers the frame commands of the dose analysis (app/ui/CommandesExternes.h): the dose
// matrix (32872), the sector post-processing (32833), the detector dose list (32936) and the
// Monte Carlo dose-depth curve (32934), and the chooser a completed sector analysis offers. Also makes the document's dose-depth curves
// CCourbeDose. Called by the program before its frame is built, and by the window tests that
// drive these commands.
#pragma once

void EnregistrerCommandesDose();
