/*
 * Writes a Geant4 project file by file from the settings held in the object. EcrireProjet checks
 * the model, picks the class rows for the current switches, and passes one path after another to
 * Appeler, which runs the matching writer. A writer builds its text inside EcrireFichier, which
 * puts it on disk or lists the path as not written. The writers take a path but no class: banners,
 * include guards and template names come from nomClasse and nomClasseCourante, so these must be
 * set before the call. The counters, the two warning lists and the simulation flag are shared by
 * the whole run.
 */
#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"

#include <cctype>
#include <cmath>
#include <ctime>

#include "foundation/CFichAsc.h"
#include "geant4_export/TexteCpp.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

CGeant4::CGeant4() { DefinirRotationsAxes(); }

CGeant4::~CGeant4() = default;

// Only the four entries of the plane being turned are set; the rest keep what a default CMatrice
// holds. Read as (row, column) acting on a column vector, rotationXPlus90 takes +Y to +Z and
// rotationYPlus90 takes +Z to +X. In each Moins90 matrix the two off-diagonal signs are swapped,
// which makes it the inverse turn.
void CGeant4::DefinirRotationsAxes() {
    rotationXPlus90 = CMatrice();
    rotationXPlus90(1, 1) = 0, rotationXPlus90(1, 2) = -1, rotationXPlus90(2, 1) = 1,
                       rotationXPlus90(2, 2) = 0;
    rotationXMoins90 = CMatrice();
    rotationXMoins90(1, 1) = 0, rotationXMoins90(1, 2) = 1, rotationXMoins90(2, 1) = -1,
                        rotationXMoins90(2, 2) = 0;
    rotationYPlus90 = CMatrice();
    rotationYPlus90(0, 0) = 0, rotationYPlus90(0, 2) = 1, rotationYPlus90(2, 0) = -1,
                       rotationYPlus90(2, 2) = 0;
    rotationYMoins90 = CMatrice();
    rotationYMoins90(0, 0) = 0, rotationYMoins90(0, 2) = -1, rotationYMoins90(2, 0) = 1,
                        rotationYMoins90(2, 2) = 0;
}

// The text is kept, not shown: EcrireProjet puts all of them in one message after the last file.
void CGeant4::AjouterAvertissement(const std::string& texte) { degeneres_.push_back(texte); }

// --- Frame -------------------------------------------------------------------------------------

bool CGeant4::EcrireFichier(const std::string& chemin, bool lf,
                            const std::function<void(std::string&)>& corps) {
    // A stop request is latched into simulation_, so the remaining files are skipped even if the
    // flag is lowered again. The body is not called in this mode; the path is only listed. A null
    // arret means the run cannot be stopped.
    if (simulation_ || (arret != nullptr && arret->load())) {
        simulation_ = true;
        nonEcrits_.push_back(chemin);
        return false;
    }
    std::string s;
    // The whole text is built in memory before the destination is opened, so no file is held open
    // while a writer walks the model.
    corps(s);
    bool ecrit = false;
    if (lf) {
        // The script runs in a POSIX shell: LF line ends, written in binary.
        EcritureAtomique w(chemin);
        // The order matters: Valider runs only after a complete Ecrire, so a partly written text
        // is not committed.
        ecrit = w.Ecrire(s) && w.Valider();
        if (!ecrit) BoiteMessage(Texte(34005) + " " + chemin, MB_OK, MB_ICONERROR);
    } else {
        CFichAsc f(chemin);
        if (f.OuvrirEcriture(true)) {
            // An empty body counts as written without calling fwrite. Otherwise a short count, as
            // on a full disk, is a failure.
            const bool ok = s.empty() || std::fwrite(s.data(), 1, s.size(), f.fichier) == s.size();
            // Fermer stands first so that the file is closed even after a failed write; buffered
            // data may also fail only at this point, so both results must be good.
            ecrit = f.Fermer() && ok;
            if (!ecrit) BoiteMessage(Texte(34005) + " " + chemin, MB_OK, MB_ICONERROR);
        }
    }
    // Reached for a failed open, write or close alike, so a path is listed once whatever the step
    // that failed.
    if (!ecrit) nonEcrits_.push_back(chemin);
    return ecrit;
}

// The path is recorded and the counter advanced whether or not the writer succeeds.
// fichiersGeneres is therefore the list of files attempted, and progress still reaches total_
// after a stop or a refusal.
void CGeant4::Appeler(const std::string& chemin, void (CGeant4::*ecrivain)(std::string)) {
    fichiersGeneres.push_back(chemin);
    (this->*ecrivain)(chemin);
    ++fait_;
    if (progression) progression(fait_, total_);
}

// Sets the class names before either writer runs, since EcrireFixe finds its template by
// nomClasseCourante and the banner and guard are made from the same members.
void CGeant4::EcrireRangee(const std::string& classe, void (CGeant4::*hh)(std::string),
                           void (CGeant4::*cc)(std::string), bool sourceAvant) {
    nomClasse = classe;
    nomClasseCourante = nomClasse;
    auto entete = [&] {
        cheminBase = dossierProjet + "/include/" + classe;
        cheminEntete = cheminBase + ".hh";
        Appeler(cheminEntete, hh);
    };
    auto source = [&] {
        cheminBase = dossierProjet + "/src/" + classe;
        cheminSource = cheminBase + ".cc";
        Appeler(cheminSource, cc);
    };
    // DetectorConstruction is the one row that asks for the source first: whatever its source
    // writer leaves in the members is then available to its header writer.
    if (sourceAvant) {
        source();
        entete();
    } else {
        entete();
        source();
    }
}

std::string CGeant4::NomFichierProjet() const {
    if (nomProjet.empty()) return std::string();
    // A safe file name that make can also take as a target: no separators, no blanks.
    std::string n = NomFichierSur(nomProjet);
    // These characters would split a make target or be read as make syntax. If NomFichierSur
    // leaves "Ma sonde #2" as it is, the result is "Ma_sonde__2". Main program, macros, make
    // target and CMake file all use this one result, so they agree on the file names.
    for (char& c : n)
        if (c == ' ' || c == '$' || c == '#' || c == '%' || c == '=' || c == '\'') c = '_';
    return n;
}

// --- Driver ------------------------------------------------------------------------------------

std::vector<std::string> CGeant4::EcrireProjet() {
    // The lists and the flag are reset here so that one object can run again without carrying over
    // the results of the previous run.
    nonEcrits_.clear();
    laissesDeCote_.clear();
    degeneres_.clear();
    simulation_ = false;
    // Written as a negated comparison so that a NaN radius is turned away along with zero and
    // negative ones.
    if (racine == nullptr || !(racine->dim1 > 0)) return {};
    fichiersGeneres.clear();

    std::string refus;
    // A refused model still goes through the whole layout below, but in simulation: no body runs,
    // and the caller receives every path as not written. The warnings gathered by the check are
    // dropped so that only the refusal is shown.
    if (!VerifierModele(refus)) {
        BoiteMessage(refus, MB_OK, MB_ICONERROR);
        degeneres_.clear();
        simulation_ = true;  // every file of the layout is listed as not written
    }

    // Rows of the layout: class, header writer, source writer (EcrireFixe: the class's fixed
    // template), source first.
    struct Rangee {
        const char* classe;
        void (CGeant4::*hh)(std::string);
        void (CGeant4::*cc)(std::string);
        bool sourceAvant;
        bool ecrite;
    };
    using G = CGeant4;
    // The last column selects rows by export mode: LowEnergyEMPhysics is left out in SEE mode,
    // Source, DataSet, Fichier and Texte exist only there, and Histogram follows faireHistogramme.
    // A class name here is also the file name and, for EcrireFixe, the template name, so a new row
    // with EcrireFixe needs a template of exactly that name.
    const Rangee rangees[] = {
        {"RunManager", &G::EcrireFixe, &G::EcrireFixe, false, true},
        {"Particles", &G::EcrireFixe, &G::EcrireParticlesCC, false, true},
        {"MaterialDefinition", &G::EcrireMaterialDefinitionHH, &G::EcrireMaterialDefinitionCC,
         false, true},
        {"DetectorConstruction", &G::EcrireDetectorConstructionHH, &G::EcrireDetectorConstructionCC,
         true, true},
        {"DetectorMessenger", &G::EcrireFixe, &G::EcrireFixe, false, true},
        {"PhysicsList", &G::EcrireFixe, &G::EcrirePhysicsListCC, false, true},
        {"PhysicsListMessenger", &G::EcrireFixe, &G::EcrirePhysicsListMessengerCC, false, true},
        {"GeneralPhysics", &G::EcrireGeneralPhysicsHH, &G::EcrireGeneralPhysicsCC, false, true},
        {"EMPhysics", &G::EcrireEMPhysicsHH, &G::EcrireEMPhysicsCC, false, true},
        {"LowEnergyEMPhysics", &G::EcrireLowEnergyEMPhysicsHH, &G::EcrireLowEnergyEMPhysicsCC,
         false, !modeSEE},
        {"HadronEMPhysics", &G::EcrireHadronEMPhysicsHH, &G::EcrireHadronEMPhysicsCC, false, true},
        {"HadronInelasticPhysics", &G::EcrireHadronInelasticPhysicsHH,
         &G::EcrireHadronInelasticPhysicsCC, false, true},
        {"MuonPhysics", &G::EcrireMuonPhysicsHH, &G::EcrireMuonPhysicsCC, false, true},
        {"IonPhysics", &G::EcrireIonPhysicsHH, &G::EcrireIonPhysicsCC, false, true},
        {"Source", &G::EcrireFixe, &G::EcrireFixe, false, modeSEE},
        {"DataSet", &G::EcrireFixe, &G::EcrireFixe, false, modeSEE},
        {"Fichier", &G::EcrireFixe, &G::EcrireFixe, false, modeSEE},
        {"Texte", &G::EcrireFixe, &G::EcrireFixe, false, modeSEE},
        {"RunAction", &G::EcrireFixe, &G::EcrireRunActionCC, false, true},
        {"PrimaryGeneratorAction",
         modeSEE ? &G::EcrirePrimaryGeneratorActionGunHH : &G::EcrirePrimaryGeneratorActionHH,
         modeSEE ? &G::EcrirePrimaryGeneratorActionGunCC : &G::EcrirePrimaryGeneratorActionCC,
         false, true},
        {"EventAction", &G::EcrireFixe, &G::EcrireEventActionCC, false, true},
        {"TrackingAction", &G::EcrireFixe, &G::EcrireFixe, false, true},
        {"SteppingAction", &G::EcrireFixe, &G::EcrireSteppingActionCC, false, true},
        {"SteppingVerbose", &G::EcrireFixe, &G::EcrireFixe, false, true},
        {"MagneticField", &G::EcrireFixe, &G::EcrireFixe, false, true},
        {"TrackerHit", &G::EcrireFixe, &G::EcrireFixe, false, true},
        {"Histogram", &G::EcrireHistogramHH, &G::EcrireHistogramCC, false, faireHistogramme},
        {"TrackerSD", &G::EcrireTrackerSDHH, &G::EcrireTrackerSDCC, false, true},
        {"LETSpectrum", &G::EcrireLETSpectrumHH, &G::EcrireLETSpectrumCC, false, true},
        {"Interactions", &G::EcrireInteractionsHH, &G::EcrireInteractionsCC, false, true},
        {"VisManager", &G::EcrireFixe, &G::EcrireFixe, false, true},
    };
    fait_ = 0;
    // Must equal the number of Appeler calls made below, or progress ends short of or beyond its
    // total. Without SEE and histogram, 26 of the 31 rows are written: 6 + 2 * 26 = 58 files. With
    // both, 30 rows give 66.
    total_ =
        6;  // main program, two macros, GNUmakefile, CMakeLists.txt and script, then two files per class
    for (const Rangee& r : rangees)
        if (r.ecrite) total_ += 2;

    nomClasse = "Main";
    nomClasseCourante = nomClasse;
    cheminBase = dossierProjet + "/" + NomFichierProjet();
    cheminSource = cheminBase + ".cc";
    Appeler(cheminSource, &G::EcrireMain);

    for (const Rangee& r : rangees)
        if (r.ecrite) EcrireRangee(r.classe, r.hh, r.cc, r.sourceAvant);

    // Only nomClasse changes for the macros; nomClasseCourante keeps the name of the last class
    // row. For a project "Sonde" the paths end in SondeTrack.mac and SondeVisu.mac, the names
    // TexteCMakeLists also builds.
    nomClasse = "Track";
    cheminBase = dossierProjet + "/" + NomFichierProjet() + nomClasse + ".mac";
    Appeler(cheminBase, &G::EcrireTrackMac);
    nomClasse = "Visu";
    cheminBase = dossierProjet + "/" + NomFichierProjet() + nomClasse + ".mac";
    Appeler(cheminBase, &G::EcrireVisuMac);

    cheminBase = dossierProjet + "/GNUmakefile";
    Appeler(cheminBase, utilisationGDML ? &G::EcrireGNUmakefileGDML : &G::EcrireGNUmakefile);
    cheminBase = dossierProjet + "/CMakeLists.txt";
    Appeler(cheminBase, &G::EcrireCMakeLists);
    cheminBase = dossierProjet + "/" + "DosUnixConversion.sh";
    Appeler(cheminBase, &G::EcrireDosUnixConversion);

    // What the generated geometry leaves out or takes as it is, told once after the writing.
    if (!laissesDeCote_.empty()) {
        std::string texte = Texte(74000);
        for (const std::string& n : laissesDeCote_) texte += "\n     " + n;
        BoiteMessage(texte, MB_OK, MB_ICONWARNING);
    }
    if (!degeneres_.empty()) {
        std::string texte = Texte(74001);
        for (const std::string& n : degeneres_) texte += "\n     " + n;
        BoiteMessage(texte, MB_OK, MB_ICONWARNING);
    }
    return nonEcrits_;
}

// --- Banners -----------------------------------------------------------------------------------

const char* const CGeant4::kAvertissement[5] = {
    "This file was generated from a model; it is given as it is, without any warranty.",
    "Check the geometry, materials, physics and scoring against your own needs",
    "before relying on the results of the application built from it.",
    "Edits made here are lost when the project is generated again.",
    "Build it with a Geant4 installation of your own choice.",
};

const char* const CGeant4::kVersionGeant4 = "11.4";

std::string CGeant4::LigneCreation(const char* prefixe) const {
    int annee = anneeImposee, mois = moisImpose, jour = jourImpose;
    // With an imposed date the clock is not read, so repeated exports give identical banners.
    if (!dateImposee) {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        // struct tm counts years from 1900 and months from 0, hence the two offsets.
        annee = tm.tm_year + 1900, mois = tm.tm_mon + 1, jour = tm.tm_mday;
    }
    return Format("%s Creation: %04d/%02d/%02d by %s ((C) %04d)", prefixe, annee, mois, jour,
                  CommentaireCpp(Texte(4)).c_str(), annee);
}

void CGeant4::EcrireBandeau(std::string& s, const char* extension, const char* genre) {
    s += "/" + std::string(64, '*') + "\n";
    s += "* " + CommentaireCpp(nomClasse) + "." + extension + "\n";
    s += std::string("* ") + genre + " file for class: " + CommentaireCpp(nomClasseCourante) + "\n";
    s += "* (Geant4 compatible class)\n";
    s += "*\n";
    s += "* Project: " + CommentaireCpp(nomProjet) + "\n";
    s += "*\n*\n";
    for (const char* ligne : kAvertissement) s += std::string("* ") + ligne + "\n";
    s += "*\n*\n";
    s += LigneCreation("*") + "\n";
    s += "* Last Modified: \n";
    s += std::string(65, '*') + "/\n";
    s += "\n";
}

void CGeant4::EcrireBandeauCC(std::string& s) { EcrireBandeau(s, "cc", "Implementation"); }
void CGeant4::EcrireBandeauHH(std::string& s) { EcrireBandeau(s, "hh", "Header"); }

// Opens an include guard that EcrireFinEntete has to close. The macro is the class name in
// capitals: RunManager gives __RUNMANAGER_H__.
void CGeant4::EcrireDebutEntete(std::string& s) {
    EcrireBandeauHH(s);
    const std::string garde = TexteMajuscules(nomClasseCourante);
    s += "#ifndef __" + garde + "_H__\n";
    s += "#define __" + garde + "_H__ 1\n\n";
}

void CGeant4::EcrireFinEntete(std::string& s) { s += "\n#endif\n"; }

void CGeant4::EcrireEnteteSeule(const std::string& chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        EcrireFinEntete(s);
    });
}

bool CGeant4::EcrireEnteteAvec(const std::string& chemin,
                               const std::function<void(std::string&)>& corps) {
    return EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        corps(s);
        EcrireFinEntete(s);
    });
}

bool CGeant4::EcrireSourceAvec(const std::string& chemin,
                               const std::function<void(std::string&)>& corps) {
    return EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        corps(s);
    });
}

void CGeant4::EcrireFixe(std::string chemin) {
    // The length test comes first because size() - 3 is unsigned: on a shorter path it would wrap
    // and compare would throw.
    const bool entete = chemin.size() >= 3 && chemin.compare(chemin.size() - 3, 3, ".hh") == 0;
    // The template is chosen by class, not by path: include/RunManager.hh written while the class
    // is RunManager takes "RunManager.hh". The lambdas below hold texte by reference, which works
    // because the frame runs them before it returns.
    const std::string& texte = TexteModele(nomClasseCourante + (entete ? ".hh" : ".cc"));
    if (entete) EcrireEnteteAvec(chemin, [&](std::string& s) { s += texte; });
    else EcrireSourceAvec(chemin, [&](std::string& s) { s += texte; });
}

void CGeant4::EcrireSourceSeule(const std::string& chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) { EcrireBandeauCC(s); });
}

// --- GNUmakefiles and script -------------------------------------------------------------------

namespace {

// A text placed into a make variable: '$' and '#' lose their meaning, no line break.
std::string TexteMake(const std::string& texte) {
    std::string s;
    for (const char c : CommentaireCpp(texte)) {
        // Make turns "$$" back into a single "$", so "a$b" is written "a$$b" and is not expanded
        // as a variable.
        if (c == '$') s += "$$";
        else if (c == '#') s += "\\#";
        else s += c;
    }
    return s;
}

}  // namespace

void CGeant4::EnteteMakefile(std::string& s) const {
    s += "#" + std::string(64, '*') + "\n";
    s += "#* GNUmakefile for construction of project: " + CommentaireCpp(nomProjet) + "\n";
    s += "#*\n";
    s += LigneCreation("#*") + "\n";
    s += "#* Last Modified: \n";
    s += "#" + std::string(65, '*') + "\n";
    s += "#\n";
}

// The toolkit's make rules; with gdml its GDML reader too (which needs Xerces-C): the separate
// GDML distribution of older releases is gone.
void CGeant4::CorpsMakefile(std::string& s, bool gdml) const {
    EnteteMakefile(s);
    s += "name := " + TexteMake(NomFichierProjet()) + "\n";
    s += "G4TARGET := $(name)\n";
    s += "G4EXLIB := true\n";
    if (gdml) s += "G4LIB_USE_GDML := 1\n";
    s += "\nifndef G4INSTALL\n";
    s += "   G4INSTALL = ../../..  \n";
    s += "endif\n\n";
    // Standing before the include, "all" is the first ordinary target and so make's default goal;
    // a name starting with a dot, such as .PHONY, is not taken as default.
    s += ".PHONY: all\n";
    s += "all: lib bin\n\n";
    // Comes last because the included rules use the name, target and GDML settings assigned above.
    s += "include $(G4INSTALL)/config/binmake.gmk\n\n";
}

void CGeant4::EcrireGNUmakefile(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        CorpsMakefile(s, false);
        s += "cleanR:\n";
        // Recipe lines must start with a tab; spaces would make the generated makefile a syntax
        // error.
        s += "\t@rm *.eps\n";
        s += "\t@rm *.prim\n";
        s += "\t@rm *.out\n";
        s += "\t@rm core.*\n";
    });
}

void CGeant4::EcrireGNUmakefileGDML(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) { CorpsMakefile(s, true); });
}

namespace {

// A character CMake takes in a target name.
bool CaractereCible(char c) {
    // std::isalnum is undefined for negative values, which a plain char can hold for UTF-8 bytes.
    // The 0x80 test also keeps accented letters out whatever the locale.
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x80 && std::isalnum(u)) || c == '_' || c == '.' || c == '+' || c == '-';
}

// A file name as one CMake argument: as it stands when made of target characters, else quoted.
std::string ArgumentCMake(const std::string& f) {
    // An empty name is not simple and becomes a pair of quotes, so it still counts as one
    // argument.
    bool simple = !f.empty();
    for (const char c : f) simple = simple && CaractereCible(c);
    if (simple) return f;
    std::string q = "\"";
    for (const char c : f) {
        // Inside quotes CMake still reads "$" as a variable reference and ";" as a list separator,
        // so a$b.cc becomes "a\$b.cc" with its quotes.
        if (c == '\\' || c == '"' || c == '$' || c == ';') q += '\\';
        // A line break becomes one blank, which keeps the argument on a single line.
        if (c == '\n' || c == '\r') {
            q += ' ';
            continue;
        }
        q += c;
    }
    return q + "\"";
}

}  // namespace

std::string CGeant4::TexteCMakeLists(const std::string& nom, bool gdml) {
    std::string cible;
    // Works byte by byte, so a two-byte UTF-8 letter gives two underscores: "Sondé" becomes target
    // "Sond__", while its main program stays "Sondé.cc", quoted. The target and the file names may
    // thus differ.
    for (const char c : nom) cible += CaractereCible(c) ? c : '_';
    // Only the target falls back to "Main". With an empty name the main program is still ".cc",
    // the same path EcrireProjet builds.
    if (cible.empty()) cible = "Main";
    // CMake 4 refuses a minimum below 3.5; 3.16 is the oldest the Geant4 11 series supports.
    return RemplirModele("CMakeLists.txt",
                         {{"Cible", cible},
                          {"Principal", ArgumentCMake(nom + ".cc")},
                          {"Track", ArgumentCMake(nom + "Track.mac")},
                          {"Visu", ArgumentCMake(nom + "Visu.mac")},
                          {"Geometrie", ArgumentCMake(nom + ".gdml")}},
                         gdml ? std::vector<std::string>{"GDML"} : std::vector<std::string>{});
}

void CGeant4::EcrireCMakeLists(std::string chemin) {
    EcrireFichier(chemin, true, [&](std::string& s) {
        // The template text is the whole file: no banner is put before it, and it is written with
        // LF line ends.
        s = TexteCMakeLists(NomFichierProjet(), utilisationGDML);
    });
}

void CGeant4::EcrireDosUnixConversion(std::string chemin) {
    // Through Appeler the list already holds the script's own path, so this stops only a direct
    // call made before any file was generated.
    if (fichiersGeneres.empty()) return;
    // LF is required: with CR-LF the shell would take the carriage return as part of the command
    // line. The globs reach the project folder and one level below, which covers include and src.
    EcrireFichier(chemin, true, [&](std::string& s) {
        s += "#" + std::string(64, '*') + " \n";
        s += "#* Dos To Unix Format Conversion \n";
        s += "#*\n";
        s += LigneCreation("#*") + " \n";
        s += "#* Last Modified: \n";
        s += "#" + std::string(65, '*') + " \n";
        s += "#\n";
        // GNUmakefile has no dot: the globs alone would leave it with CR-LF line ends.
        s += "dos2unix *.* */*.* GNUmakefile \n";
    });
}
