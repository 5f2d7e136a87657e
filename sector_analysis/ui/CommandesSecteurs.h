#pragma once

#include <functional>
#include <string>

// The frame commands of the sector analysis: 32827 the sector-analysis dialog (journal 75),
// 32923 the geometric-optics ray test. Also registers the closing of the dialog when the model
// is replaced.
void EnregistrerCommandesSecteurs();

class CMainFrame;

// The views a completed sector analysis offers (the post-processing chooser of the dose library,
// which registers it with its commands): given the frame, the run's text and what closes the run
// dialog. Unset, a completed run offers none.
using VuesPostTraitementSecteurs = std::function<void(CMainFrame& cadre, const std::string& texte,
                                                      std::function<void()> fermerLancement)>;
void EnregistrerVuesPostTraitementSecteurs(VuesPostTraitementSecteurs vues);

// Command 32923: one ray traced through the open model; the number of interfaces goes into the
// window's title and the status line. Answers that number (-1 when nothing was traced).
int OnOptiqueGeometrique(CMainFrame& cadre);
