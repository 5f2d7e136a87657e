// The document's NOVICE run commands: "export and run" (32830) writes the model's three NOVICE
// files beside it and opens the run dialog on them; "run on existing files" (32816) opens the
// dialog, which asks for the three files; the post-processing of a sigma (32831) or adjoint
// (32832) run's results.
#pragma once

class CMainFrame;

void OnExporterEtLancerNovice(CMainFrame& cadre);
void OnLancerNoviceFichiers(CMainFrame& cadre);
// The results post-processing of a sigma run (32831: type 100, geometry 201) or of an adjoint
// run (32832: type 110).
void OnPostTraitementNovice(CMainFrame& cadre, int type, int geometrie);
// Registers both commands with the frame (called once at start-up).
void EnregistrerCommandesCalculNovice();
