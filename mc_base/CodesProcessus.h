// Codes of the processes of the Monte Carlo transport: what limited a particle's step or what it
// met at its end (CMobile::processus, processusPrecedent), what made a secondary
// (CMobile::codeOrigine), and what the traces, the track tables and the results files write.
// The values are those of the files: never renumber them.
#pragma once

enum CodeProcessus : int {
    PROCESSUS_AUCUN = 0,                      // no step decided yet
    PROCESSUS_TRANSPORT = 300,                // the step ends on a boundary ("Trans")
    PROCESSUS_DEPART = 301,                   // a particle just placed, before its first step
    PROCESSUS_IONISATION_ELECTRON = 310,      // electron or positron ionisation ("eIoni")
    PROCESSUS_BREMSSTRAHLUNG = 311,           // "Brems"
    PROCESSUS_FIN_IONISATION_ELECTRON = 312,  // the lepton's last step, to rest ("eFinalIoni")
    PROCESSUS_DIFFUSION_MULTIPLE = 320,       // the multiple-scattering limit of the step ("MultS")
    PROCESSUS_COMPTON = 330,                  // "Compt"
    PROCESSUS_PHOTOELECTRIQUE = 331,          // "Photo"
    PROCESSUS_MATERIALISATION = 332,          // pair production ("e-e+")
    PROCESSUS_RELAXATION = 333,               // atomic relaxation ("Relax")
    PROCESSUS_FLUORESCENCE = 334,             // "Fluo"
    PROCESSUS_AUGER = 335,                    // "Auger"
    PROCESSUS_IONISATION_HADRON = 340,        // "hIoni"
    PROCESSUS_FIN_IONISATION_HADRON = 341,    // the hadron's last step, to rest ("hFinalIoni")
    PROCESSUS_ANNIHILATION = 350,             // positron annihilation ("Anni")
};
