// Registers the frame commands of the Monte Carlo runs (app/ui/CommandesExternes.h): the mission
// fluence sums (32955) and the forward run dialog (32969). Called by the program before its frame
// is built, and by the window tests that drive these commands.
#pragma once

void EnregistrerCommandesMcRuns();

// The fluence-sum command: the spectrum entry dialog, then both sums written on OK.
class CMainFrame;
void CalculSommeDeSpectres(CMainFrame& cadre);
