/*
 * Builds and runs one calculation of the external Novice program from the parameters in p. The
 * files and settings end up in p, the readiness flags in validite, and the checks, the deck, the
 * batch file and the run all read from these two. Preparation checks the entries, creates the
 * result folder, then writes the deck and the batch file. A launch copies the inputs into the
 * program's folder, runs the executable there while pumping window messages, and copies the
 * results back to the work folder. The batch file describes the same copies for use by hand; the
 * launch does not run it. With one run per detector, the deck, batch and launch steps repeat for
 * each detector number.
 */
#include "novice/CCalculNovice.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <locale.h>
#include <thread>

#include "exchange/novice/FichiersNovice.h"
#include "foundation/AccesRegistre.h"
#include "novice/FichierDetecteurXray.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The program's name as caption (string 4).
void Message(const std::string& texte) { BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION, Texte(4)); }

// "\n" written as CR-LF.
void Ajouter(std::string& s, const std::string& morceau) {
    for (char c : morceau) {
        if (c == '\n') s += '\r';
        s += c;
    }
}

// strftime in the C locale (English day and month names whatever the user's locale).
std::string Date(const char* format, const std::tm& t) {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // Zeroed at the start, so that if the C locale cannot be created the function returns an empty
    // string.
    char tampon[256] = {};
    if (c != static_cast<locale_t>(0)) {
        strftime_l(tampon, sizeof tampon, format, &t, c);
        freelocale(c);
    }
    return tampon;
}

// The three types that start from a particle flux. The dose curve is one of them, although it has
// its own result folder and takes no geometry, material or detector file in its deck.
bool Adjoint(int type) {
    return type == NOVICE_ADJOINT || type == NOVICE_COURBE_DOSE || type == NOVICE_COURANT_ADJOINT;
}

// The file name without its extension.
std::string Base(const std::string& chemin) {
    const std::string nom = NomSeulNovice(chemin);
    // Only the last extension goes: "/w/box.v2.geo" gives "box.v2".
    const size_t point = nom.rfind('.');
    return point == std::string::npos ? nom : nom.substr(0, point);
}

// The folder part without its last separator ("" when none).
std::string Dossier(const std::string& chemin) {
    const size_t fin = chemin.find_last_of("/\\");
    return fin == std::string::npos ? std::string() : chemin.substr(0, fin);
}

// Appends a text file by pieces of at most 1023 bytes, each up to a line end; in a sigma deck
// every ',' becomes '.'. Unreadable: message 34005 with the name, nothing appended.
void InsererFichier(std::string& s, const std::string& chemin, bool sigma) {
    std::string contenu;
    if (chemin.empty() || !LireFichier(chemin, contenu)) {
        Message(Texte(34005) + " " + chemin);
        return;
    }
    if (sigma)
        for (char& c : contenu)
            if (c == ',') c = '.';
    // Added as it stands, not through Ajouter: a file that already has CR-LF line ends would get
    // CR CR LF. A missing line end on the last line is not supplied here, which is why the cards
    // that follow an inserted file begin with "\n".
    s += contenu;
}

}  // namespace

bool CopierFichierNovice(const std::string& source, const std::string& cible) {
    // The source is read whole before the target is opened, so an unreadable source leaves an
    // existing target as it was.
    std::string contenu;
    return LireFichier(source, contenu) && EcrireFichierAtomique(cible, contenu);
}

std::string NomSeulNovice(const std::string& chemin) {
    const size_t fin = chemin.find_last_of("/\\");
    return fin == std::string::npos ? chemin : chemin.substr(fin + 1);
}

bool NomCarteNoviceAccepte(const std::string& nom) {
    // These names are placed between single quotes in the deck and between double quotes in the
    // batch file, where a quote, a separator or a line end would cut the card or the command
    // short. An empty name is refused too.
    return !nom.empty() && nom.find_first_of("'\"/\\ \t\r\n") == std::string::npos;
}

bool TexteNombreFini(const std::string& texte) {
    const char* debut = texte.c_str();
    while (*debut == ' ') ++debut;
    char* fin = nullptr;
    errno = 0;
    const double v = std::strtod(debut, &fin);
    // No digits were consumed: empty text, blanks alone or a word.
    if (fin == debut) return false;
    while (*fin == ' ') ++fin;
    // The whole text must be the number, apart from blanks around it: " 1.5 " passes, "1.5x" does
    // not. The finite test refuses "inf", "nan" and "1e999", which strtod turns into infinity.
    return *fin == '\0' && std::isfinite(v);
}

// --- Loading and identity --------------------------------------------------------------------

void CCalculNovice::Charger(const ParametresNovice& document, bool avecDetecteurs) {
    // Starts again from default values, so nothing from an earlier document stays in p. The
    // registry is read next and the document last, so a value the document sets prevails over the
    // stored one.
    p = ParametresCalculNovice();
    const std::tm t = HorlogeNovice()();
    p.dateDebut = Date("%d/%m/%Y", t);
    p.dateFin = p.dateDebut;
    std::string executable;
    if (OuvrirCleRegistre()) {
        LireChaineRegistre("Executable Novice", executable);
        // The picture viewer of the batch file, when the user set one.
        LireChaineRegistre("Novice Picture Viewer", p.commandeVisionneuse);
        FermerCleRegistre();
    }
    // Also called when the registry could not be opened; the path is then empty and LancerNovice
    // will look for an executable under that empty name.
    p.SetExecutable(executable);
    LireRegistreNovice(p);
    ChargerParametresDocument(p, document, avecDetecteurs);
}

void CCalculNovice::SetFichiers(const std::string& geometrie, const std::string& materiaux,
                                const std::string& detecteurs) {
    // The geometry file fixes both the work folder and the model name: "/work/box.geo" gives
    // "/work" and "box". The deck, the batch file and Entrees rebuild the material and detector
    // paths as work folder + base name + ".mat" or ".det", so those two files have to sit beside
    // the geometry under these extensions.
    p.cheminGeometrie = geometrie;
    p.cheminMateriaux = materiaux;
    p.cheminDetecteurs = detecteurs;
    p.dossierTravail = Dossier(geometrie);
    p.modele = Base(geometrie);
    p.baseGeometrie = p.modele;
    p.baseMateriaux = Base(materiaux);
    p.baseDetecteurs = Base(detecteurs);
}

void CCalculNovice::VerifierFichiers() {
    auto lisible = [](const std::string& chemin) {
        return !chemin.empty() && ::access(chemin.c_str(), R_OK) == 0 && FichierExiste(chemin);
    };
    // Fills the flags that EstPret reads; they are a snapshot, to be taken again whenever a path
    // or a choice changes. The flags spectresPrets and fluxPrets are not touched here.
    validite.geometrie = lisible(p.cheminGeometrie);
    validite.materiaux = lisible(p.cheminMateriaux);
    validite.detecteurs = lisible(p.cheminDetecteurs);
    // A spectrum that is not in use counts as invalid even if its file exists, so that EstPret
    // cannot be satisfied by a file the deck would leave out. The fluxes follow the same rule.
    for (size_t i = 0; i < 3; ++i)
        validite.spectres[i] = p.spectreUtilise[i] && lisible(p.fichierSpectre[i]);
    validite.flux[0] = p.fluxElectronUtilise && lisible(p.fichierFluxElectron);
    validite.flux[1] = p.fluxProtonUtilise && lisible(p.fichierFluxProton);
}

bool CCalculNovice::EstPret() const {
    // The three model files are required for all types, the dose curve included. A picture needs
    // nothing more.
    if (!validite.geometrie || !validite.materiaux || !validite.detecteurs) return false;
    const int t = p.typeCalcul;
    // One valid spectrum is enough, but spectresPrets must hold as well; TexteDeck clears it when
    // no detector or no spectrum was chosen. fluxPrets plays the same part for the adjoint types.
    if (t == NOVICE_SIGMA)
        return validite.spectresPrets &&
               (validite.spectres[0] || validite.spectres[1] || validite.spectres[2]);
    if (Adjoint(t)) return validite.fluxPrets && (validite.flux[0] || validite.flux[1]);
    // The spectrum file has no flag in validite, so it is tested on disk at each call.
    if (t == NOVICE_XRAY)
        return !p.fichierSpectreXray.empty() && ::access(p.fichierSpectreXray.c_str(), R_OK) == 0 &&
               FichierExiste(p.fichierSpectreXray);
    return true;
}

// --- Paths -------------------------------------------------------------------------------------

int CCalculNovice::TexteDossierAngles(int a, int polaire, std::string& texte) {
    // The name has a fixed width, three digits for the azimuth and two for the polar angle, each
    // with its own minus sign, so two different pairs cannot share a folder. Azimuth 7 and polar
    // -5 give "007-05"; -45 and 5 give "-04505". A non-zero return is the number of the message to
    // show, and texte is then left unchanged.
    const int aa = std::abs(a);
    const int ap = std::abs(polaire);
    if (aa > 360) return 34658;
    if (ap > 90) return 34659;
    std::string s;
    if (aa >= 100) s = Format("%d", a);
    else if (aa >= 10) s = a < 0 ? Format("-0%d", aa) : Format("0%d", a);
    else s = a < 0 ? Format("-00%d", aa) : Format("00%d", a);
    if (ap >= 10) s += Format("%d", polaire);
    else s += polaire < 0 ? Format("-0%d", ap) : Format("0%d", polaire);
    texte = s;
    return 0;
}

std::string CCalculNovice::Chemin(const std::string& relatif) const {
    // A work folder written with backslashes only (a Windows peer's) keeps them.
    const std::string& w = p.dossierTravail;
    // "C:\work" with "Sigma/sigmabox.dat" gives "C:\work\Sigma\sigmabox.dat". One '/' anywhere in
    // the folder is enough to keep the '/' form.
    const bool windows = w.find('/') == std::string::npos && w.find('\\') != std::string::npos;
    std::string r = relatif;
    if (windows)
        for (char& c : r)
            if (c == '/') c = '\\';
    return w + (windows ? "\\" : "/") + r;
}

std::string CCalculNovice::DossierResultats() const {
    // Must name the same folder as Prefixe below: this one is created on disk, the other is where
    // the deck and the batch file are written. An unlisted type falls to Sigma here and in
    // Prefixe, but to the picture branch in TexteDeck, TexteBatch and Resultats, so a new type has
    // to be added in all of them.
    switch (p.typeCalcul) {
        case NOVICE_ADJOINT:
        case NOVICE_COURANT_ADJOINT: return "Adjoint";
        case NOVICE_COURBE_DOSE: return "DoseCurve";
        case NOVICE_XRAY: return "xray/" + p.dossierAngles;
        case NOVICE_IMAGE: return "Visual";
        default: return "Sigma";
    }
}

namespace {

// Folder and start of the file name together; the model name follows directly, so a sigma run of
// "box" gives "Sigma/sigmabox" plus the extension. For an X-ray run AngleDossier must have set
// dossierAngles first.
std::string Prefixe(const ParametresCalculNovice& p) {
    switch (p.typeCalcul) {
        case NOVICE_ADJOINT:
        case NOVICE_COURANT_ADJOINT: return "Adjoint/adjoint";
        case NOVICE_COURBE_DOSE: return "DoseCurve/adjoint";
        case NOVICE_XRAY: return "xray/" + p.dossierAngles + "/xray";
        case NOVICE_IMAGE: return "Visual/visual";
        default: return "Sigma/sigma";
    }
}

}  // namespace

std::string CCalculNovice::CheminDeck() const {
    // The detector number is not part of the path: in a run per detector each deck replaces the
    // one before.
    return Chemin(Prefixe(p) + p.modele + p.extensionExecution);
}

std::string CCalculNovice::CheminBatch() const { return Chemin(Prefixe(p) + p.modele + ".bat"); }

std::string CCalculNovice::NomEfkout(int n) const {
    // The number goes into the name only in the one-run-per-detector mode, where the runs would
    // otherwise overwrite each other's result: detector 3 of "box" gives "box-3_efkout.new", a
    // grouped run "box_efkout.new". n is ignored in a grouped run.
    const bool un = p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR;
    if (p.typeCalcul == NOVICE_XRAY)
        return un ? p.modele + Format("-%d", n) + "_summary.new" : std::string("summary.new");
    return p.modele + (un ? Format("-%d", n) : std::string()) + "_efkout.new";
}

std::string CCalculNovice::NomSecteurs(int n) const {
    const bool un = p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR;
    return p.modele + (un ? Format("-%d", n) : std::string()) + "_sector.new";
}

// --- Run deck ----------------------------------------------------------------------------------

std::string CCalculNovice::TexteDetecteurs(int n) const {
    // No line end here, unlike the other returns; the dose curve branch of TexteDeck adds it.
    if (p.typeCalcul == NOVICE_COURBE_DOSE) return "0 /";
    if (p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR)
        return Format(",%3d", n) + " / detector list\n";
    const int nombre = static_cast<int>(p.detecteurs.size());
    const int choisis = static_cast<int>(p.selection.size());
    // An empty selection means all detectors, as does one with at least as many entries as there
    // are detectors; both give the short form with 0.
    if (choisis == 0 || choisis >= nombre) return ", 0 / all detectors\n";
    std::string s;
    size_t ligne = 0;
    for (int32_t numero : p.selection) {
        const std::string morceau = Format(", %3d", numero);
        // Breaks the list before a line would pass 60 characters. Numbers up to 999 take 5
        // characters each, so a line holds 12 of them and the 13th opens the next.
        if (ligne + morceau.size() > 60) {
            s += "\n";
            ligne = 0;
        }
        s += morceau;
        ligne += morceau.size();
    }
    return s + " / detector list\n";
}

std::string CCalculNovice::TexteDeck(int n) {
    const int t = p.typeCalcul;
    const std::string chemin = CheminDeck();
    std::string s;
    const std::tm heure = HorlogeNovice()();
    Ajouter(s, "c " + std::string(66, '='));
    Ajouter(s, "\nc \nc      File : " + chemin);
    Ajouter(s, "\nc      From : " + p.dossierTravail);
    Ajouter(s, "\nc \nc      Date : " + Date("%A %d %B %Y", heure) +
                   "\nc      Hour : " + Date("%H:%M:%S", heure));
    Ajouter(s, "\nc\nc ==================================================================\n");

    if (Adjoint(t)) {
        if (!p.fluxElectronUtilise && !p.fluxProtonUtilise) {
            Message(Texte(34660));
            validite.fluxPrets = false;
        }
        // File names without folders: LancerNovice copies each input into the program's folder
        // under its own name and runs the program there.
        if (p.fluxProtonUtilise)
            Ajouter(s, "*get/,'" + NomSeulNovice(p.fichierFluxProton) + " '/ PROTON FLUX FILE\n");
        if (p.fluxElectronUtilise)
            Ajouter(s,
                    "*get/,'" + NomSeulNovice(p.fichierFluxElectron) + " '/ ELECTRON FLUX FILE\n");
    }
    if (t != NOVICE_COURBE_DOSE) {
        Ajouter(s, "*get/,'" + p.baseMateriaux + ".mat '/ MATERIAL FILE\n");
        Ajouter(s, "*units/,centimeters    0.1/ MILLIMETERS\n");
        Ajouter(s, "*get/,'" + p.baseGeometrie + ".geo '/ GEOMETRY FILE\n");
        // The X-ray run reads the detector file derived for its angles by EcrireDetecteurXray, not
        // the user's own file.
        if (t == NOVICE_XRAY)
            Ajouter(s, "*get/,'" + NomSeulNovice(p.fichierDetecteurXray) + " '/ DETECTOR FILE\n");
        else Ajouter(s, "*get/,'" + p.baseDetecteurs + ".det '/ DETECTOR FILE\n");
    }
    // TexteBatch and Entrees repeat this condition to copy the file; if they part, the deck names
    // a file that is not in the program's folder.
    if ((t == NOVICE_ADJOINT || t == NOVICE_COURBE_DOSE) && p.niel) {
        Ajouter(s, "\n*response/ NIEL FILE\n");
        Ajouter(s, "&get " + NomSeulNovice(p.fichierNiel) + "\n");
    }
    if (t == NOVICE_XRAY) {
        Ajouter(s, "\n");
        InsererFichier(s, p.fichierSpectreXray, false);
    }
    // The leading line end closes the last line of an inserted spectrum that has none of its own.
    Ajouter(s, "\n*execute\n\n");

    // Pictures and dose curves take no detector list. The question has to come before
    // TexteDetecteurs, which reads the selection. A refusal leaves choixFait false, so the next
    // deck asks again.
    if (t != NOVICE_IMAGE && t != NOVICE_COURBE_DOSE && !p.choixFait) {
        Message(Texte(85816));
        if (!Fenetre().ChoisirDetecteurs(p)) p.choixFait = false;
        if (t != NOVICE_XRAY && p.selection.empty()) {
            // With no detector chosen, only the kind of run at hand is marked not ready: a sigma
            // run clears spectresPrets and sets fluxPrets, an adjoint run does the reverse.
            validite.spectresPrets = t != NOVICE_SIGMA;
            validite.fluxPrets = t == NOVICE_SIGMA;
        }
    }
    const std::string liste = TexteDetecteurs(n);

    if (t == NOVICE_SIGMA) {
        Ajouter(s, "*arrays,a/,control 105 1/\n");
        Ajouter(s, p.geometrieSigma == 200 ? "*sigma,M=1,Q=2/ \n" : "*sigma,M=1,Q/ \n");
        Ajouter(s, liste);
        Ajouter(s, ".01 li50*100/    \n");
        Ajouter(s, ",0 1I" + p.pasAzimutaux + "*6.2832/ azimuthal \n");
        Ajouter(s, ",-1 1I" + p.pasPolaires + "*1/ polar \n");
        Ajouter(s, ",0 0.675 1.35 2.7/  \n");
        // The spectra go into the deck in the order third, first, second, whatever the order in
        // which they were chosen. Their decimal commas become points on the way in.
        for (size_t i : {2, 0, 1})
            if (p.spectreUtilise[i]) InsererFichier(s, p.fichierSpectre[i], true);
        if (!p.spectreUtilise[0] && !p.spectreUtilise[1] && !p.spectreUtilise[2]) {
            Message(Texte(34661));
            validite.spectresPrets = false;
        }
        Ajouter(s, "\n*stop\n");
    } else if (t == NOVICE_ADJOINT || t == NOVICE_COURANT_ADJOINT) {
        if (!p.fluxElectronUtilise && !p.fluxProtonUtilise) {
            Message(Texte(34662));
            validite.fluxPrets = false;
        }
        Ajouter(s, "*arrays,a/,control 105 1/\n");
        if (p.fluxProtonUtilise) {
            Ajouter(s,
                    Format("*adjoint,h=%d,z=+%d/ protons \n", p.historiquesProton, p.numeroCharge));
            // The list already ends its line, so the added "\n" leaves a blank line between the
            // proton and the electron blocks.
            Ajouter(s, liste + "\n");
        }
        if (p.fluxElectronUtilise) {
            // 200 asks for electrons, 201 for bremsstrahlung, and any other value for both. The
            // dose curve branch reads the field in the same way.
            if (p.partieElectron == 200)
                Ajouter(s, Format("*adjoint,h=%d/ electrons \n", p.historiquesElectron));
            else if (p.partieElectron == 201)
                Ajouter(s, Format("*adjoint,h=%d,b=2/ bremsstrahlung \n", p.historiquesElectron));
            else
                Ajouter(s, Format("*adjoint,h=%d,b=4/ electrons and bremsstrahlung \n",
                                  p.historiquesElectron));
            Ajouter(s, liste);
        }
        Ajouter(s, "\n*stop\n");
    } else if (t == NOVICE_COURBE_DOSE) {
        // \xB2 is a single byte, the superscript two of Latin-1, so this deck is not valid UTF-8
        // and must not be converted as if it were.
        const std::string gcm2 = ".0005 li70*25/ g/cm\xB2\n";
        if (p.fluxProtonUtilise) {
            Ajouter(s, Format("*adjoint,h=%d,kz=+%d,p=silicon/ protons \n", p.historiquesProton,
                              p.numeroCharge));
            // Here the added "\n" ends the line itself, since the dose curve's list is "0 /"
            // without one.
            Ajouter(s, liste + "\n");
            Ajouter(s, gcm2 + "\n");
        }
        if (p.fluxElectronUtilise) {
            if (p.partieElectron == 200)
                Ajouter(s,
                        Format("*adjoint,h=%d,k,p=silicon/ electrons \n", p.historiquesElectron));
            else if (p.partieElectron == 201)
                Ajouter(s, Format("*adjoint,h=%d,kb=2,p=silicon/ bremsstrahlung \n",
                                  p.historiquesElectron));
            else
                Ajouter(s, Format("*adjoint,h=%d,kb=4,p=silicon/ electrons and bremsstrahlung \n",
                                  p.historiquesElectron));
            Ajouter(s, liste + "\n");
            Ajouter(s, gcm2);
        }
        Ajouter(s, "\n*stop\n");
    } else if (t == NOVICE_XRAY) {
        // X-ray runs do not use the list text; they take one card per detector. A selection of 2
        // and 5 gives two cards, G=2 and G=5, and an empty selection gives the single card G=0.
        if (p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR) Ajouter(s, Format("*XRAY,G=%d,H=3/\n", n));
        else if (p.selection.empty()) Ajouter(s, "*XRAY,G=0,H=3/\n");
        else
            for (int32_t numero : p.selection) Ajouter(s, Format("*XRAY,G=%d,H=3/\n", numero));
        Ajouter(s, "\n*stop\n");
    } else {
        // The view values are pasted in as the user typed them, so VerifierEntrees must already
        // have accepted them as finite numbers. View types other than 0 and 1 add no Q or C
        // option.
        std::string c = "*PIC,G=" + p.peripherique + ",";
        if (p.typeVue == 0) c += "Q,C,";
        else if (p.typeVue == 1) c += "Q=4,C,";
        if (p.axes) c += "Z=3,";
        if (p.fondBlanc) c += "V,";
        c += "J=1,";
        if (p.titreAffiche) c += "T,L='" + p.nomImage + "'";
        c += "/ \n";
        c += p.cible[0] + "," + p.cible[1] + "," + p.cible[2] + ",";
        c += p.camera[0] + "," + p.camera[1] + "," + p.camera[2] + ",";
        c += p.hauteurVue + "," + p.largeurVue + "/ \n";
        c += p.boiteCoupe[0] + "," + p.boiteCoupe[1] + "," + p.boiteCoupe[2] + "," +
             p.boiteCoupe[3] + "," + p.boiteCoupe[4] + "," + p.boiteCoupe[5] + "/  CUTTING BOX\n";
        c += ",/\n\nEND\n";
        // The card was built with bare "\n"; this single pass gives it the CR-LF ends of the rest
        // of the deck.
        Ajouter(s, c);
    }
    return s;
}

bool CCalculNovice::EcrireFichierExecution(int n) {
    const std::string chemin = CheminDeck();
    const std::string texte = TexteDeck(n);
    // The path is stored before the file is written, so it is set even when the write fails;
    // callers go by the return value.
    if (p.typeCalcul == NOVICE_SIGMA) p.deckSigma = chemin;
    else if (Adjoint(p.typeCalcul)) p.deckAdjoint = chemin;
    else if (p.typeCalcul == NOVICE_XRAY) p.deckXray = chemin;
    else p.deckImage = chemin;
    if (!EcrireFichierAtomique(chemin, texte)) {
        Message(Texte(34005) + " " + chemin);
        return false;
    }
    return true;
}

std::string CCalculNovice::TexteTitre() const {
    const std::tm t = HorlogeNovice()();
    std::string s;
    Ajouter(s, "$ " + p.modele + " $ \n");
    Ajouter(s, "$ Date : " + Date("%Y %B %d", t) + " $\n");
    Ajouter(s, "$ END OF TITLES\n");
    return s;
}

bool CCalculNovice::EcrireFichierTitre() {
    // TexteBatch and Entrees copy the title file from this field, so a picture needs this call
    // before its batch file is written.
    p.fichierTitre = Chemin("Visual/visual.dim");
    if (!EcrireFichierAtomique(p.fichierTitre, TexteTitre())) {
        Message(Texte(34005) + " " + p.fichierTitre);
        return false;
    }
    return true;
}

// --- Batch file --------------------------------------------------------------------------------

std::string CCalculNovice::TexteBatch(int n) const {
    // The copies listed here must match Entrees and Resultats, which the launch uses instead of
    // this text.
    const int t = p.typeCalcul;
    const std::string& N = p.dossierNovice;
    const std::string& W = p.dossierTravail;
    const std::string& M = p.modele;
    const std::string& P = p.nomImage;
    const std::string E = NomEfkout(n);
    const std::string S = NomSecteurs(n);
    const auto q = [](const std::string& x) { return "\"" + x + "\""; };
    std::string s;
    // In the Windows command shell a plain cd does not change drive, so the drive comes first:
    // "C:\novice" gives "C:".
    Ajouter(s, std::string(N.empty() ? "" : N.substr(0, 1)) + ":\n");
    Ajouter(s, "cd " + q(N) + " \n");
    // Without "call", control would not come back from onet.bat and the lines below would not run.
    Ajouter(s, "call " + q(N + "\\onet.bat") + " \n");
    if (t != NOVICE_COURBE_DOSE) {
        Ajouter(s, "copy " + q(W + "\\" + p.baseMateriaux + ".mat") + " " + q(N) + " \n");
        Ajouter(s, "copy " + q(W + "\\" + p.baseGeometrie + ".geo") + " " + q(N) + " \n");
        if (t == NOVICE_XRAY) Ajouter(s, "copy " + q(p.fichierDetecteurXray) + " " + q(N) + " \n");
        else Ajouter(s, "copy " + q(W + "\\" + p.baseDetecteurs + ".det") + " " + q(N) + " \n");
    }
    if (Adjoint(t)) {
        if (p.fluxElectronUtilise)
            Ajouter(s, "copy " + q(p.fichierFluxElectron) + " " + q(N) + " \n");
        if (p.fluxProtonUtilise) Ajouter(s, "copy " + q(p.fichierFluxProton) + " " + q(N) + " \n");
    }
    if ((t == NOVICE_ADJOINT || t == NOVICE_COURBE_DOSE) && p.niel)
        Ajouter(s, "copy " + q(p.fichierNiel) + " " + q(N) + " \n");
    if (t == NOVICE_IMAGE) Ajouter(s, "copy " + q(p.fichierTitre) + " " + q(N) + " \n");
    Ajouter(s, "copy " + q(CheminDeck()) + " " + q(N + "\\novice.dat") + " \n");
    // True when version is a non-empty beginning of "1999", such as "1999" itself or "19"; a
    // longer text fails. That version takes the deck's name as an argument. Executer makes the
    // same test, and the two must agree.
    const bool premiere =
        !p.version.empty() && std::string("1999").compare(0, p.version.size(), p.version) == 0;
    Ajouter(s, premiere ? p.executable + " i=novice.dat\n" : p.executable + " \n");
    // With rem true the copy is written as a remark, which the command shell skips; the line
    // remains in the file without effect.
    const auto copie = [&](bool rem, const std::string& source, const std::string& cible) {
        Ajouter(s, std::string(rem ? "rem " : "") + "copy " + q(N + "\\" + source) + " " +
                       q(cible) + " \n");
    };
    switch (t) {
        case NOVICE_SIGMA:
            copie(true, "runerror.new", W + "\\Sigma\\runerror.new");
            copie(true, "output.new", W + "\\Sigma\\" + M + "_output.new");
            copie(false, "efkout.new", W + "\\Sigma\\" + E);
            copie(!p.fichierSecteurs, "sector.new", W + "\\Sigma\\" + S);
            break;
        case NOVICE_ADJOINT:
            copie(true, "runerror.new", W + "\\Adjoint\\runerror.new");
            copie(true, "output.new", W + "\\Adjoint\\" + M + "_output.new");
            copie(false, "efkout.new", W + "\\Adjoint\\" + E);
            break;
        case NOVICE_COURANT_ADJOINT:
            copie(true, "runerror.new", W + "\\Adjoint\\runerror.new");
            copie(true, "output.new", W + "\\Adjoint\\" + M + "output.new");
            copie(false, "efkout.new", W + "\\Adjoint\\" + E);
            copie(false, "adjcurnt.new", W + "\\Adjoint\\adjcurnt.new");
            break;
        // The dose curve's result is output.new itself, so this copy is active where the other
        // types have it as a remark.
        case NOVICE_COURBE_DOSE:
            copie(false, "output.new", W + "\\DoseCurve\\" + M + "_output.new");
            break;
        case NOVICE_XRAY:
            copie(true, "output.new", W + "\\xray\\" + p.dossierAngles + "\\" + M + "_output.new");
            copie(false, "summary.new", W + "\\xray\\" + p.dossierAngles + "\\" + E);
            break;
        default:
            copie(true, "output.new", W + "\\Visual\\output.new");
            copie(true, P + ".pic", W + "\\Visual\\" + P + ".pic");
            copie(false, P + ".pcx", W + "\\Visual\\" + P + ".pcx");
            // The path follows the viewer command directly, so the command must bring its own
            // trailing space.
            if (p.postTraitement)
                Ajouter(s, p.commandeVisionneuse + q(W + "\\Visual\\" + P + ".pcx") + "\n");
            break;
    }
    Ajouter(s, "cd " + q(W) + " \n");
    Ajouter(s, "exit\n");
    return s;
}

bool CCalculNovice::EcrireFichierBatch(int n) {
    const std::string chemin = CheminBatch();
    if (p.typeCalcul == NOVICE_SIGMA) p.batchSigma = chemin;
    else if (Adjoint(p.typeCalcul)) p.batchAdjoint = chemin;
    else if (p.typeCalcul == NOVICE_XRAY) p.batchXray = chemin;
    else p.batchImage = chemin;
    if (!EcrireFichierAtomique(chemin, TexteBatch(n))) {
        Message(Texte(34005) + " " + chemin);
        return false;
    }
    return true;
}

// --- Checks ------------------------------------------------------------------------------------

int CCalculNovice::VerifierEntrees() const {
    // Returns 0 or the number of the message shown, stopping at the first refusal. It writes
    // nothing, so it can run before any folder or file is created.
    const int t = p.typeCalcul;
    std::vector<std::string> noms;
    if (t != NOVICE_COURBE_DOSE) {
        noms.push_back(p.baseMateriaux);
        noms.push_back(p.baseGeometrie);
        // The X-ray deck names the derived detector file instead, so the user's name is not tested
        // for it.
        if (t != NOVICE_XRAY) noms.push_back(p.baseDetecteurs);
    }
    noms.push_back(p.modele);
    if (Adjoint(t)) {
        if (p.fluxElectronUtilise) noms.push_back(NomSeulNovice(p.fichierFluxElectron));
        if (p.fluxProtonUtilise) noms.push_back(NomSeulNovice(p.fichierFluxProton));
        if (p.niel && t != NOVICE_COURANT_ADJOINT) noms.push_back(NomSeulNovice(p.fichierNiel));
    }
    if (t == NOVICE_IMAGE) noms.push_back(p.nomImage);
    for (const std::string& nom : noms)
        if (!NomCarteNoviceAccepte(nom)) {
            Message(Texte(85507) + "\n" + nom);
            return 85507;
        }
    if (t == NOVICE_IMAGE) {
        std::vector<std::string> nombres = {p.peripherique, p.hauteurVue, p.largeurVue};
        nombres.insert(nombres.end(), p.cible.begin(), p.cible.end());
        nombres.insert(nombres.end(), p.camera.begin(), p.camera.end());
        nombres.insert(nombres.end(), p.boiteCoupe.begin(), p.boiteCoupe.end());
        for (const std::string& x : nombres)
            if (!TexteNombreFini(x)) {
                Message(Texte(85508) + "\n" + x);
                return 85508;
            }
    }
    if (t == NOVICE_XRAY) {
        for (const std::string& x : p.dimensionsXray)
            if (!TexteNombreFini(x)) {
                Message(Texte(85511) + "\n" + x);
                return 85511;
            }
    }
    // Counts are required only for what the run uses: a proton history count of 0 passes when the
    // proton flux is off.
    bool comptes = true;
    if (t == NOVICE_SIGMA)
        comptes = NombreEnTete(p.pasAzimutaux) >= 1 && NombreEnTete(p.pasPolaires) >= 1;
    if (Adjoint(t))
        comptes = (!p.fluxProtonUtilise || (p.historiquesProton >= 1 && p.numeroCharge >= 1)) &&
                  (!p.fluxElectronUtilise || p.historiquesElectron >= 1);
    if (!comptes) {
        Message(Texte(85509));
        return 85509;
    }
    return 0;
}

// --- Preparation -------------------------------------------------------------------------------

bool CCalculNovice::AngleDossier() {
    // The casts drop the fraction toward zero, so 45.9 gives folder angle 45. EcrireDetecteurXray
    // converts in the same way, which keeps the folder name and the angles in the detector file in
    // step.
    const int a = static_cast<int>(NombreEnTete(p.azimut));
    const int polaire = static_cast<int>(NombreEnTete(p.anglePolaire));
    std::string texte;
    const int refus = TexteDossierAngles(a, polaire, texte);
    if (refus != 0) {
        Message(Texte(refus));
        return false;
    }
    // Set only once both angles are accepted; a refusal leaves the previous folder and file path
    // in place.
    p.dossierAngles = texte;
    p.fichierDetecteurXray = Chemin("xray/" + texte + "/detecte.det");
    return true;
}

bool CCalculNovice::EcrireDetecteurXray() {
    ParametresDetecteurXray x;
    x.typeDetecteur = p.typeDetecteurXray;
    x.dependanceAngulaire = p.dependanceAngulaire;
    for (size_t i = 0; i < 3; ++i) x.dimensions[i] = NombreEnTete(p.dimensionsXray[i]);
    x.azimut = static_cast<int>(NombreEnTete(p.azimut));
    x.anglePolaire = static_cast<int>(NombreEnTete(p.anglePolaire));
    // The target path comes from AngleDossier and its folder must already exist, hence the order
    // of calls in PreparerCalcul and OnLancerCalcul.
    return EcrireFichierDetecteurXray(p.cheminDetecteurs, p.fichierDetecteurXray, x);
}

void CCalculNovice::OnPreparerCalcul() {
    if (!EstPret()) {
        BoiteMessage(Texte(34657), MB_OK, MB_ICONEXCLAMATION);
        // The outcome is passed on through nonPret, which LancerNovice checks before it starts
        // anything.
        nonPret = true;
        return;
    }
    nonPret = false;
    if (!PreparerCalcul()) nonPret = true;
}

bool CCalculNovice::PreparerCalcul() {
    // The checks come before anything is written, so refused entries leave the disk as it was.
    if (VerifierEntrees() != 0) return false;
    // With an empty folder Chemin would give "/Sigma", a path at the root of the file system.
    if (p.dossierTravail.empty()) {
        // The work folder is the geometry file's.
        Message(Texte(85702) + ": " + Texte(34654));
        return false;
    }
    if (p.typeCalcul == NOVICE_XRAY) {
        // Must precede any use of DossierResultats or CheminDeck, since both contain the angle
        // folder for an X-ray run.
        if (!AngleDossier()) return false;
        CreerDossiers(Chemin("xray"));
    }
    const std::string dossier = Chemin(DossierResultats());
    if (!CreerDossiers(dossier)) {
        Message(Texte(34005) + " " + dossier);
        return false;
    }
    if (p.typeCalcul == NOVICE_XRAY && !EcrireDetecteurXray()) return false;
    if (p.typeCalcul == NOVICE_IMAGE && !EcrireFichierTitre()) return false;
    // 0 stands for the grouped run. The title file is written before this point because the batch
    // text takes its path from p.
    if (!EcrireFichierExecution(0) || !EcrireFichierBatch(0)) return false;
    Fenetre().LancementPossible(true);
    return true;
}

// --- Launch ------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> CCalculNovice::Entrees() const {
    // Pairs of full source path and name in the program's folder. They must cover each file the
    // deck names, or the program will not find it there.
    const int t = p.typeCalcul;
    const std::string& w = p.dossierTravail;
    std::vector<std::pair<std::string, std::string>> e;
    const auto ajouter = [&](const std::string& source) {
        e.emplace_back(source, NomSeulNovice(source));
    };
    if (t != NOVICE_COURBE_DOSE) {
        ajouter(w + "/" + p.baseMateriaux + ".mat");
        ajouter(w + "/" + p.baseGeometrie + ".geo");
        ajouter(t == NOVICE_XRAY ? p.fichierDetecteurXray : w + "/" + p.baseDetecteurs + ".det");
    }
    if (Adjoint(t)) {
        if (p.fluxElectronUtilise) ajouter(p.fichierFluxElectron);
        if (p.fluxProtonUtilise) ajouter(p.fichierFluxProton);
    }
    if ((t == NOVICE_ADJOINT || t == NOVICE_COURBE_DOSE) && p.niel) ajouter(p.fichierNiel);
    if (t == NOVICE_IMAGE) ajouter(p.fichierTitre);
    // The deck changes its name on the way, to the fixed one that the command line and the batch
    // file use.
    e.emplace_back(CheminDeck(), "novice.dat");
    return e;
}

std::vector<std::pair<std::string, std::string>> CCalculNovice::Resultats(int n) const {
    const std::string dossier = Chemin(DossierResultats()) + "/";
    std::vector<std::pair<std::string, std::string>> r;
    // Pairs of name in the program's folder and destination path. Each branch adds at least one
    // entry, and the main result comes first: LancerNovice hands front() to the post-processing or
    // the picture viewer.
    switch (p.typeCalcul) {
        case NOVICE_SIGMA:
            r.emplace_back("efkout.new", dossier + NomEfkout(n));
            if (p.fichierSecteurs) r.emplace_back("sector.new", dossier + NomSecteurs(n));
            break;
        case NOVICE_ADJOINT: r.emplace_back("efkout.new", dossier + NomEfkout(n)); break;
        case NOVICE_COURANT_ADJOINT:
            r.emplace_back("efkout.new", dossier + NomEfkout(n));
            r.emplace_back("adjcurnt.new", dossier + "adjcurnt.new");
            break;
        case NOVICE_COURBE_DOSE:
            r.emplace_back("output.new", dossier + p.modele + "_output.new");
            break;
        case NOVICE_XRAY: r.emplace_back("summary.new", dossier + NomEfkout(n)); break;
        default: r.emplace_back(p.nomImage + ".pcx", dossier + p.nomImage + ".pcx"); break;
    }
    return r;
}

bool CCalculNovice::Executer() {
    const std::string& n = p.dossierNovice;
    const bool premiere =
        !p.version.empty() && std::string("1999").compare(0, p.version.size(), p.version) == 0;
    std::vector<std::string> programme = {p.executable};
    if (premiere) programme.push_back("i=novice.dat");
    std::vector<std::string> arguments;
    // The script is sourced, so the variables it sets reach the program, and "&&" keeps the
    // program from starting if it fails. "exec" replaces the shell, so the process id stays that
    // of the program and a stop reaches it directly.
    if (FichierExiste(n + "/onet.sh")) {
        // The command text is fixed: the executable and its arguments travel as "$0" and "$@".
        arguments = {"/bin/sh", "-c", ". ./onet.sh && exec \"$0\" \"$@\""};
        arguments.insert(arguments.end(), programme.begin(), programme.end());
    } else arguments = programme;
    std::string erreur;
    const int pid = ProcessusLancer(arguments, n, "", &erreur);
    if (pid < 0) {
        Message(Texte(85501) + "\n" + p.executable + "\n" + erreur);
        return false;
    }
    ResultatProcessus r;
    for (;;) {
        // Waits in short slices so that the window keeps handling its messages; a stop request can
        // raise arret_ during PomperMessages. The end of the process is tested first, so a run
        // that has just finished is not reported as stopped.
        r = ProcessusAttendre(pid, 0.05);
        if (r.termine) break;
        Fenetre().PomperMessages();
        if (arret_) {
            ProcessusTerminer(pid);
            // A gentle request first, then a forced end if the process is still there after the
            // delay. The last wait collects it before the function returns.
            if (!ProcessusAttendre(pid, 2.0).termine) {
                ProcessusTerminer(pid, true);
                ProcessusAttendre(pid);
            }
            Message(Texte(85506));
            return false;
        }
    }
    if (!r.Reussi()) {
        Message(Texte(r.parSignal ? 85503 : 85502) + Format(" %d", r.code));
        return false;
    }
    return true;
}

bool CCalculNovice::LancerNovice(int n) {
    if (nonPret) {
        Message(Texte(34657));
        return false;
    }
    // The order matters: old results are removed, inputs copied, the program run, and results
    // copied back. A failure at any step shows a message and ends the launch, leaving what was
    // already copied in place.
    const std::string& dossier = p.dossierNovice;
    if (!FichierExiste(p.executable) || ::access(p.executable.c_str(), X_OK) != 0 ||
        !DossierExiste(dossier)) {
        Message(Texte(85500) + "\n" + p.executable);
        return false;
    }
    EcrireRegistreNovice(p);
    // This run's previous results go first, so that none is taken for a new one.
    for (const auto& r : Resultats(n)) SupprimerFichier(dossier + "/" + r.first);
    for (const auto& e : Entrees())
        if (!CopierFichierNovice(e.first, dossier + "/" + e.second)) {
            Message(Texte(85505) + "\n" + e.first + "\n" + dossier);
            return false;
        }
    Fenetre().Occupe(true);
    const bool execute = Executer();
    // Cleared before the result is tested, so a failed or stopped run does not leave the window
    // busy.
    Fenetre().Occupe(false);
    if (!execute) return false;
    for (const auto& r : Resultats(n)) {
        const std::string source = dossier + "/" + r.first;
        // The old file was deleted before the run, so a missing one here means the program ended
        // without writing it.
        if (!FichierExiste(source)) {
            Message(Texte(85504) + "\n" + source);
            return false;
        }
        if (!CopierFichierNovice(source, r.second)) {
            Message(Texte(85505) + "\n" + source + "\n" + r.second);
            return false;
        }
    }
    if (!p.postTraitement) return true;
    DemandePostTraitementNovice d;
    d.typeCalcul = p.typeCalcul;
    if (Adjoint(p.typeCalcul)) {
        d.fluxProton = p.fluxProtonUtilise;
        d.fluxElectron = p.fluxElectronUtilise;
        d.partieElectron = p.partieElectron;
    }
    if (p.typeCalcul == NOVICE_SIGMA) d.geometrieSigma = p.geometrieSigma;
    // X-ray and picture runs leave the result folder and file of the request at their defaults; a
    // picture is opened through OuvrirImage instead.
    if (p.typeCalcul != NOVICE_XRAY && p.typeCalcul != NOVICE_IMAGE) {
        d.dossierResultats = Chemin(DossierResultats()) + "/";
        d.fichierResultats = Resultats(n).front().second;
    }
    if (p.typeCalcul == NOVICE_IMAGE) Fenetre().OuvrirImage(Resultats(n).front().second);
    Fenetre().OuvrirPostTraitement(d);
    return true;
}

void CCalculNovice::OnLancerCalcul() {
    // A stop left over from an earlier run would otherwise end this one at the first turn of the
    // wait in Executer.
    arret_ = false;
    if (!EstPret()) {
        Message(Texte(34657));
        return;
    }
    // The run per detector does not go through PreparerCalcul, so the angle folder and the
    // detector file are made here. The conditions run left to right, each needing the one before.
    if (p.typeCalcul == NOVICE_XRAY &&
        (!AngleDossier() || !CreerDossiers(Chemin(DossierResultats())) || !EcrireDetecteurXray()))
        return;
    // Blocks a second launch while Executer pumps messages. Each way out below this line has to
    // allow it again.
    Fenetre().LancementPossible(false);
    if (p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR && p.typeCalcul != NOVICE_IMAGE) {
        // This path does for itself what PreparerCalcul does for a grouped run: the entry checks,
        // the result folder and, below, clearing nonPret, without which LancerNovice would refuse.
        if (VerifierEntrees() != 0 || !CreerDossiers(Chemin(DossierResultats()))) {
            Fenetre().LancementPossible(true);
            return;
        }
        nonPret = false;
        // A copy, because TexteDeck may open the detector dialog on p while the loop is running.
        std::vector<int32_t> numeros = p.selection;
        // An empty selection, or one that begins with 0, means all detectors: with three of them
        // the loop runs over 1, 2 and 3.
        if (numeros.empty() || numeros.front() == 0) {
            numeros.clear();
            for (int i = 1; i <= static_cast<int>(p.detecteurs.size()); ++i) numeros.push_back(i);
        }
        for (int32_t n : numeros) {
            // The deck and the batch file are rewritten for each detector just before its run;
            // only the result names carry the number. The first failure or a stop ends the series,
            // and results already copied back remain.
            if (!EcrireFichierExecution(n) || !EcrireFichierBatch(n)) break;
            Fenetre().DetecteurEnCours(n);
            if (!LancerNovice(n) || arret_) break;
        }
        Fenetre().LancementPossible(true);
        Fenetre().DetecteurEnCours(0);
        return;
    }
    OnPreparerCalcul();
    // OnPreparerCalcul has already shown the reason when it refuses, so nothing more is said here.
    if (!nonPret) LancerNovice(0);
    Fenetre().LancementPossible(true);
}
