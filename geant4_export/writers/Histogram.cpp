// The generated Histogram class: the group tables of the three scorings (deposited energy, LET
// of the primaries, incident energy of the interactions) built at run time from the bounds and
// the step written here, the counting rule shared by the detectors and the event action, the
// three result files and, in the single-event-effect mode, a general histogram of bins.
//
// Bounds and steps are written with six decimals when that text reads back to the same value,
// otherwise with round-trip digits, so a small step never becomes zero.
#include <cmath>

#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "platform/Texte.h"

namespace {

const CG4SensitiveDetector& OuDefaut(const CG4SensitiveDetector* s) {
    static const CG4SensitiveDetector defaut;
    return s != nullptr ? *s : defaut;
}

std::string Nombre(double v) { return NombreExact("%f", v); }

// The step of a settings object and whether it is logarithmic.
double Pas(const CG4SensitiveDetector& s) {
    if (s.lineaire) return s.parPas ? s.pasLin : (s.emaxLin - s.eminLin) / s.nbGroupesLin;
    return s.parPas ? s.pasLog : (std::log10(s.emaxLog) - std::log10(s.eminLog)) / s.nbGroupesLog;
}

// The group loop of one table: first group from the lower bound, then groups while the last
// upper edge is below the upper bound (to a relative 1e-12, so that rounding adds no sliver),
// capped at 100000 groups; then the overflow slot of every counter. The template ends its last line.
std::string Groupes(const CG4SensitiveDetector& r, const std::string& pas, const std::string& min,
                    const std::string& max, const std::string& tabMin, const std::string& tabMax,
                    const std::string& nb, const std::vector<std::string>& compteurs) {
    std::string s = "    " + tabMin + ".clear();\n    " + tabMax + ".clear();\n";
    for (const std::string& c : compteurs) s += "    " + c + ".clear();\n";
    s += "    " + nb + " = 0;\n";
    if (r.lineaire) {
        s += "    // Linear stepping\n";
        s += "    for (G4int i = 0; i < 100000; i++) {\n";
        s += "        const G4double bas = " + min + " + i * " + pas + ";\n";
        s += "        const G4double haut = " + min + " + (i + 1) * " + pas + ";\n";
    } else {
        s += "    // Logarithmic stepping\n";
        s += "    for (G4int i = 0; i < 100000; i++) {\n";
        s += "        const G4double bas = " + min + " * pow(10., i * " + pas + ");\n";
        s += "        const G4double haut = " + min + " * pow(10., (i + 1) * " + pas + ");\n";
    }
    s += "        " + tabMin + ".push_back(bas);\n        " + tabMax + ".push_back(haut);\n";
    for (const std::string& c : compteurs) s += "        " + c + ".push_back(0);\n";
    s += "        " + nb + "++;\n";
    s += "        if (!(haut < " + max + " * (1. - 1.E-12))) break;\n    }\n";
    for (const std::string& c : compteurs) s += "    " + c + ".push_back(0);\n";
    s.pop_back();
    return s;
}

}  // namespace

void CGeant4::EcrireHistogramHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += RemplirModele("Histogram.hh", {}, ConditionsModele());
    });
}

std::string CGeant4::OuvertureResultat(const char* fonction, const char* fichier, const char* titre,
                                       bool sansDiese, const char* libelleParticule) const {
    std::string s = std::string("G4bool Histogram::") + fonction + "()\n{\n";
    s += std::string("    const char* nom = \"") + fichier +
         "\";\n    FILE* f = OuvrirResultat(nom);\n";
    s += "    if (!f) return false;\n    LigneEgal(f);\n";
    s += std::string("    Titre(f, \"") + titre + "\");\n";
    if (!sansDiese) s += "    fprintf(f, \"#\\n\");\n";
    s += "    fprintf(f, \"# Project: %s\\n\", " + ChaineCpp(nomProjet) + ");\n";
    s += "    fprintf(f, \"#\\n# File: %s\\n#\\n\", nom);\n";
    s += "    fprintf(f, \"%s\\n\", " + ChaineCpp(LigneCreation("#")) + ");\n";
    s += "    fprintf(f, \"#\\n\");\n    LigneEgal(f);\n    fprintf(f, \"#\\n\");\n";
    s += std::string("    fprintf(f, \"") + libelleParticule + " : %s \\n\", " +
         ChaineCpp(nomParticuleHisto) + ");";
    return s;
}

void CGeant4::EcrireHistogramCC(std::string chemin) {
    const CG4SensitiveDetector& d = OuDefaut(dose);
    const CG4SensitiveDetector& l = OuDefaut(spectreLET);
    const CG4SensitiveDetector& it = OuDefaut(interactions);
    // The kind's settings, linear or logarithmic pair chosen by the dose settings' scale.
    double emin = d.lineaire ? eminLin : eminLog, emax = d.lineaire ? emaxLin : emaxLog;
    const CG4SensitiveDetector* k = typeDetecteur == 600   ? &d
                                    : typeDetecteur == 601 ? &l
                                    : typeDetecteur == 602 ? &it
                                                           : nullptr;
    if (k != nullptr)
        emin = d.lineaire ? k->eminLin : k->eminLog, emax = d.lineaire ? k->emaxLin : k->emaxLog;
    const ValeursModele v = {
        {"EnergieMin", Nombre(emin)},
        {"EnergieMax", Nombre(emax)},
        {"PasDose", Nombre(Pas(d))},
        {"GroupesDose", Groupes(d, "stepE", "energyMin_", "energyMax_", "energyMinTab_",
                                "energyMaxTab_", "nbEnergyGroups_",
                                {"nbPrimariesByEnergyGroup_", "nbSecondaryGammaByEnergyGroup_",
                                 "nbSecondaryElectronsByEnergyGroup_"})},
        {"LETMin", Nombre(l.lineaire ? l.eminLin : l.eminLog)},
        {"LETMax", Nombre(l.lineaire ? l.emaxLin : l.emaxLog)},
        {"PasLET", Nombre(Pas(l))},
        {"GroupesLET",
         Groupes(l, "stepLET", "energyLETMin_", "energyLETMax_", "energyLETMinTab_",
                 "energyLETMaxTab_", "nbEnergyLETGroups_", {"nbPrimariesLETByEnergyGroup_"})},
        {"InterMin", Nombre(it.lineaire ? it.eminLin : it.eminLog)},
        {"InterMax", Nombre(it.lineaire ? it.emaxLin : it.emaxLog)},
        {"PasInter", Nombre(Pas(it))},
        {"GroupesInter",
         Groupes(it, "step", "energyInterMin_", "energyInterMax_", "energyInterMinTab_",
                 "energyInterMaxTab_", "nbEnergyInterGroups_",
                 {"nbPrimariesInterByEnergyGroup_", "nbSecondariesInterByEnergyGroup_"})},
        {"OuvertureDose", OuvertureResultat("WriteHistograms", "./resu.dat", "RESULT FILE", false,
                                            "# Particle type")},
        {"OuvertureLET", OuvertureResultat("WriteSpectreLET", "./LET_Spectrum.dat", "LET SPECTRUM",
                                           false, "# Particles' type")},
        // No "#" line between the title and the project here.
        {"OuvertureInter", OuvertureResultat("WriteSpectreInter", "./NuclearInteractions.dat",
                                             "NUCLEAR INTERACTIONS", true, "# Particles' type")},
        {"Particule", ChaineCpp(nomParticuleHisto)},
    };
    EcrireSourceAvec(
        chemin, [&](std::string& s) { s += RemplirModele("Histogram.cc", v, ConditionsModele()); });
}
