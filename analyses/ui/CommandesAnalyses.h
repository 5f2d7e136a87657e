#pragma once
// The frame commands of the specialised analyses.

// Command 32967 (journal 121): the radiation-protection study dialog; command 32945 (journal
// 120): the X-ray inspection dialog.
void EnregistrerCommandesAnalyses();
