// The generated main program, user actions, primary generator (General Particle Source), hit
// class and the three sensitive detectors in their form without scoring histograms: the
// detectors store one hit per step, the event action counts and draws the trajectories, the
// main program builds the application, applies its commands and runs the tracking macro (batch)
// or a terminal on a given macro. A failed construction ends the program with status 1.
#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "platform/Texte.h"
#include "model/CComposant.h"

#include <cmath>

namespace {

// The conditions of the sensitive detectors' common template for one of the three classes.
std::vector<std::string> ConditionsDetecteur(const std::string& classe, bool histo) {
    std::vector<std::string> c = {classe};
    if (histo) c.push_back("Histo");
    if (classe != "LETSpectrum") c.push_back("UsingStd");
    if (classe != "TrackerSD") c.push_back("Longueur");
    return c;
}

}  // namespace

// --- Hits and sensitive detectors ---------------------------------------------------------------

void CGeant4::EcrireDetecteur(const std::string& chemin, const std::string& classe,
                              const std::string& collection, bool entete) {
    const ValeursModele v = {{"Classe", classe},
                             {"Collection", collection},
                             {"VolumeOrigine", ChaineCpp(nomVolumeSensible + "Logic")}};
    const std::vector<std::string> c = ConditionsDetecteur(classe, faireHistogramme);
    if (entete)
        EcrireEnteteAvec(chemin, [&](std::string& s) {
            s += RemplirModele("DetecteurSensible.hh", {{"Classe", classe}}, c);
        });
    else
        EcrireSourceAvec(chemin,
                         [&](std::string& s) { s += RemplirModele("DetecteurSensible.cc", v, c); });
}

void CGeant4::EcrireTrackerSDHH(std::string chemin) {
    EcrireDetecteur(chemin, "TrackerSD", "DetecteurSi", true);
}
void CGeant4::EcrireTrackerSDCC(std::string chemin) {
    EcrireDetecteur(chemin, "TrackerSD", "DetecteurSi", false);
}
void CGeant4::EcrireLETSpectrumHH(std::string chemin) {
    EcrireDetecteur(chemin, "LETSpectrum", "DetecteurLETSi", true);
}
void CGeant4::EcrireLETSpectrumCC(std::string chemin) {
    EcrireDetecteur(chemin, "LETSpectrum", "DetecteurLETSi", false);
}
void CGeant4::EcrireInteractionsHH(std::string chemin) {
    EcrireDetecteur(chemin, "Interactions", "DetecteurInteractionsSi", true);
}
void CGeant4::EcrireInteractionsCC(std::string chemin) {
    EcrireDetecteur(chemin, "Interactions", "DetecteurInteractionsSi", false);
}

// --- User actions ---------------------------------------------------------------------------------

std::vector<std::string> CGeant4::ConditionsModele() const {
    std::vector<std::string> c;
    if (modeSEE) c.push_back("SEE");
    if (faireHistogramme) c.push_back("Histo");
    if (utilisationGDML) c.push_back("GDML");
    return c;
}

void CGeant4::EcrireRunActionCC(std::string chemin) {
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += RemplirModele("RunAction.cc", {}, ConditionsModele());
    });
}

void CGeant4::EcrireEventActionCC(std::string chemin) {
    // Density of the sensitive volume's material (g/cm3) for the LET; aluminium when unknown.
    double densite = 2.700;
    if (volumeSensible != nullptr && std::isfinite(volumeSensible->densite) &&
        volumeSensible->densite > 0)
        densite = volumeSensible->densite;
    const ValeursModele v = {{"Densite", NombreExact("%.3f", densite)},
                             {"VolumeOrigine", ChaineCpp(nomVolumeSensible + "Logic")}};
    EcrireSourceAvec(chemin, [&](std::string& s) {
        s += RemplirModele("EventAction.cc", v, ConditionsModele());
    });
}

void CGeant4::EcrireSteppingActionCC(std::string chemin) {
    std::vector<std::string> c = ConditionsModele();
    // The charge collected per sensitive volume of the list.
    if (modeSEE && !nomsVolumesSEE.empty()) c.push_back("Charge");
    EcrireSourceAvec(chemin,
                     [&](std::string& s) { s += RemplirModele("SteppingAction.cc", {}, c); });
}

// --- Primary generator --------------------------------------------------------------------------

// The primary generator's header: the General Particle Source, or in the single-event-effect
// mode a particle gun (with the unused source pointer).
void CGeant4::EcrirePrimaryGeneratorActionHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += RemplirModele("PrimaryGeneratorAction.hh", {}, ConditionsModele());
    });
}
void CGeant4::EcrirePrimaryGeneratorActionGunHH(std::string chemin) {
    EcrirePrimaryGeneratorActionHH(chemin);
}

// The single-event-effect mode's gun, fired from the current ray in a cone around its direction.
void CGeant4::EcrirePrimaryGeneratorActionGunCC(std::string chemin) {
    EcrireSourceAvec(chemin,
                     [](std::string& s) { s += TexteModele("PrimaryGeneratorActionGun.cc"); });
}

void CGeant4::EcrirePrimaryGeneratorActionCC(std::string chemin) {
    const ValeursModele v = {
        {"Centre", Format("%f %f %f", centreSource[0], centreSource[1], centreSource[2])},
        {"Direction", Format("%f %f %f", directionTir[0], directionTir[1], directionTir[2])}};
    EcrireSourceAvec(chemin,
                     [&](std::string& s) { s += RemplirModele("PrimaryGeneratorAction.cc", v); });
}

// --- Main program ---------------------------------------------------------------------------------

void CGeant4::EcrireMain(std::string chemin) {
    const ValeursModele v = {
        {"VersionMinimale", Format("%d", kVersionGeant4Minimale)},
        {"Version", kVersionGeant4},
        {"Serie", Format("%d", kVersionGeant4Minimale / 100)},
        {"ListeSpectres", ChaineCpp(fichierListeSpectres)},
        {"ElectronsCritiques", NombreExact("%.2e", nombreElectronsCritique)},
        {"Particule", ChaineCpp(nomParticule)},
        {"Energie", NombreExact("%.2f", energieIncidente)},
        {"FichierGDML", ChaineCpp(NomFichierProjet() + ".gdml")},
        {"Tirs", Format("%d", nombreTirs)},
        {"Scenario", ChaineCpp(scenario)},
        {"MacroTrace", ChaineCpp(NomFichierProjet() + "Track.mac")},
        {"OrvanesParDetecteur", Format("%d", nombreFichiersSpectres / 12)},
        {"FichiersSpectres", Format("%d", nombreFichiersSpectres > 0 ? nombreFichiersSpectres : 1)},
        {"FacteurSurface", NombreExact("%e", facteurSurface)},
    };
    EcrireFichier(chemin, false, [&](std::string& s) {
        s += "/" + std::string(64, '*') + "\n";
        s += "* Main.cc\n";
        s += "* Main program file for project: " + CommentaireCpp(nomProjet) + "\n";
        s += "* (Geant4 compatible)\n*\n*\n";
        for (const char* ligne : kAvertissement) s += std::string("* ") + ligne + "\n";
        s += "*\n*\n" + LigneCreation("*") + "\n* Last Modified: \n" + std::string(65, '*') +
             "/\n\n";
        s += RemplirModele("Main.cc", v, ConditionsModele());
    });
}
