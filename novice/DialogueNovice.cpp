/*
 * Applies the choices made in the run dialog to three states that must stay in step: the run
 * settings in calcul.p, the validity flags in calcul.validite, and the document's NOVICE
 * parameters. Ouvrir comes first, since it sets the document pointers that the setters write
 * through; while those are null, the setters change the run settings alone. Naming a file or
 * ticking its box works out its validity again, and a refused name is reported in a message and
 * left invalid. Activation changes nothing: it derives the enabled controls from the type, the
 * detector mode, the validity and enCours, so it has to be asked again after a change.
 */
#include "novice/DialogueNovice.h"

#include <unistd.h>

#include <algorithm>

#include "app/ParametresAnalyse.h"
#include "app/TextesProgramme.h"
#include "exchange/novice/FichiersNovice.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CDetecteurs.h"

namespace {

// The answer holds for the moment of the call: an empty path, a missing file or one without read
// permission gives false, and a file that appears later needs a new check.
bool Lisible(const std::string& chemin) {
    return !chemin.empty() && FichierExiste(chemin) && ::access(chemin.c_str(), R_OK) == 0;
}

constexpr unsigned kNomValide = 97200;

// The refusal, after the label of the field it is about; a name refused for its length or its
// characters is followed by what a valid one is, made from it (title and extension).
void Message(unsigned numero, unsigned libelle, const std::string& titre = std::string(),
             const std::string& extension = std::string()) {
    // The example of a valid name is added for the length and character refusals, and then if
    // there is a title or an extension to build it from. The empty-name refusal 34654 has nothing
    // to show.
    std::string texte = Texte(libelle) + ": " + Texte(numero);
    if ((numero == 34653 || numero == 85507) && !(titre.empty() && extension.empty()))
        texte += "\n" + TexteFormate(kNomValide, TitreCourtNovice(titre) + extension);
    BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION, Texte(4));
}

// Labels of the file fields: geometry, materials, detectors; the three dose-depth curves
// (electron, proton, photon); the electron and proton spectra.
constexpr unsigned LIBELLES_FICHIERS[] = {85702, 85703, 85704};
// Indexed by spectrum number, so the last two entries are deliberately out of numeric order:
// sorting them would put the photon label on a refusal about the proton curve.
constexpr unsigned LIBELLES_SPECTRES[] = {34933, 34935, 34934};
constexpr unsigned LIBELLES_FLUX[] = {34926, 34927};

// Returns plain copies of the names, which outlive the temporary list. Position i in the result is
// detector number i + 1, the numbering that the selections use. With a null root no component is
// added.
std::vector<std::string> NomsDetecteurs(CComposant* racine) {
    CDetecteurs liste;
    liste.racine = racine;
    if (racine) liste.AjouterDetecteursComposant(racine);
    std::vector<std::string> noms;
    for (int i = 0; i < liste.GetNombre(); ++i) noms.push_back(liste.GetNom(i));
    return noms;
}

}  // namespace

// True for the general adjoint type and for its two refinements, which share the same controls.
bool CDialogueNovice::Adjoint() const {
    const int t = calcul.p.typeCalcul;
    return t == NOVICE_ADJOINT || t == NOVICE_COURBE_DOSE || t == NOVICE_COURANT_ADJOINT;
}

// The document and the selection are kept by pointer, so both must outlive this object's use. The
// order matters: settings first, then the detector list, then the choice checked against that
// list, then the files.
void CDialogueNovice::Ouvrir(ParametresNovice& d, CComposant* racine,
                             std::vector<int32_t>* selection, bool ecrits,
                             const std::string& geometrie, const std::string& materiaux,
                             const std::string& detecteurs) {
    document = &d;
    selectionDocument = selection;
    decksEcrits = ecrits;
    ParametresCalculNovice& p = calcul.p;
    // The list is made again from the model, never appended to: its numbers are NOVICE's. The
    // recorded choice is kept where its numbers still exist.
    const std::vector<std::string> noms = NomsDetecteurs(racine);
    // The names are collected before this call because loading has to know whether the model has
    // detectors.
    calcul.Charger(d, !noms.empty());
    p.detecteurs = noms;
    // Recorded numbers start at 1. With three detectors, a recorded choice of 2 and 5 keeps 2 and
    // drops 5; if no number survives, choixFait becomes false and the choice counts as not made.
    if (selection)
        for (int32_t n : *selection)
            if (n >= 1 && n <= static_cast<int32_t>(p.detecteurs.size())) p.selection.push_back(n);
    p.choixFait = !p.selection.empty();
    // A path of fewer than two characters counts as not given, which spares the user a refusal for
    // a field nobody filled. The paths go in under the rule for typed names, hence the false.
    if (ecrits) {
        if (geometrie.size() >= 2) SetFichier(CHAMP_GEOMETRIE, geometrie, false);
        if (materiaux.size() >= 2) SetFichier(CHAMP_MATERIAUX, materiaux, false);
        if (detecteurs.size() >= 2) SetFichier(CHAMP_DETECTEURS, detecteurs, false);
    }
    // Empty paths are skipped here because SetSpectre would answer them with message 34654 while
    // the dialog is opening.
    for (int i = 0; i < 3; ++i)
        if (!p.fichierSpectre[static_cast<size_t>(i)].empty())
            SetSpectre(i, p.fichierSpectre[static_cast<size_t>(i)]);
    if (!p.fichierFluxElectron.empty()) SetFlux(0, p.fichierFluxElectron, false);
    if (!p.fichierFluxProton.empty()) SetFlux(1, p.fichierFluxProton, false);
    // Comes last, once the paths and the used flags it judges are in place.
    calcul.VerifierFichiers();
}

// The two length rules differ: a chosen name may have 8 characters before its last dot, a typed
// one 12 in total, extension included. Typed, "satellite.geo" has 13 characters and is refused
// with 34653, while "model.geo" passes and gives the base "model".
int CDialogueNovice::SetFichier(ChampNovice champ, const std::string& chemin, bool choisi) {
    ParametresCalculNovice& p = calcul.p;
    const std::string nom = NomSeulNovice(chemin);
    const size_t point = nom.rfind('.');
    // A chooser's title is the name without extension; a typed name loses its last four characters.
    const std::string base = choisi
                                 ? (point == std::string::npos ? nom : nom.substr(0, point))
                                 : (nom.size() > 4 ? nom.substr(0, nom.size() - 4) : std::string());
    // The tests run from length to emptiness to characters, and the first that fails decides the
    // one message shown.
    int refus = 0;
    if (choisi ? base.size() > 8 : nom.size() > 12) refus = 34653;
    else if (choisi ? base.empty() : nom.empty()) refus = 34654;
    else if (!NomCarteNoviceAccepte(nom)) refus = 85507;
    bool* valide = champ == CHAMP_GEOMETRIE   ? &calcul.validite.geometrie
                   : champ == CHAMP_MATERIAUX ? &calcul.validite.materiaux
                                              : &calcul.validite.detecteurs;
    // Path and base name are recorded even for a refused name; the validity flag is what marks the
    // field as unusable. The geometry also sets the work folder and the model name, so changing it
    // moves where the run's files go.
    switch (champ) {
        case CHAMP_GEOMETRIE:
            p.cheminGeometrie = chemin;
            p.dossierTravail = chemin.find_last_of("/\\") == std::string::npos
                                   ? std::string()
                                   : chemin.substr(0, chemin.find_last_of("/\\"));
            p.modele = p.baseGeometrie = base;
            break;
        case CHAMP_MATERIAUX:
            p.cheminMateriaux = chemin;
            p.baseMateriaux = base;
            break;
        default:
            p.cheminDetecteurs = chemin;
            p.baseDetecteurs = base;
            break;
    }
    *valide = refus == 0 && Lisible(chemin);
    // The extension passed on is what remains of the name after the base: for "model.geo" the base
    // is "model" and the rest ".geo". A file that passes the name rules but cannot be read gives
    // no message here, just an invalid field.
    if (refus != 0)
        Message(static_cast<unsigned>(refus), LIBELLES_FICHIERS[champ], base,
                nom.substr(std::min(base.size(), nom.size())));
    return refus;
}

// Spectrum names have no length or character rule here, unlike the other files.
int CDialogueNovice::SetSpectre(int i, const std::string& chemin) {
    const size_t k = static_cast<size_t>(i);
    calcul.p.fichierSpectre[k] = chemin;
    // Returns before the document is touched, so its recorded path stays until Ecrire next copies
    // the run settings over it.
    if (chemin.empty()) {
        calcul.validite.spectres[k] = false;
        Message(34654, LIBELLES_SPECTRES[k]);
        return 34654;
    }
    if (document) document->fichierSpectre[k] = chemin;
    // A return of 0 means that the path was accepted, not that the file is usable: an unticked or
    // unreadable spectrum is recorded but left invalid.
    calcul.validite.spectres[k] = calcul.p.spectreUtilise[k] && Lisible(chemin);
    return 0;
}

// The path enters the run settings at once but reaches the document after the name has passed, so
// a refused name does not replace the recorded one at this point.
int CDialogueNovice::SetFlux(int i, const std::string& chemin, bool choisi) {
    ParametresCalculNovice& p = calcul.p;
    (i == 0 ? p.fichierFluxElectron : p.fichierFluxProton) = chemin;
    const std::string nom = NomSeulNovice(chemin);
    const size_t point = nom.rfind('.');
    const std::string titre = choisi && point != std::string::npos ? nom.substr(0, point) : nom;
    int refus = 0;
    // A title of one character is refused as if it were empty. For a chosen file the title
    // excludes the extension; for a typed one it is the whole name.
    if (choisi ? titre.size() > 8 : nom.size() > 12) refus = 34653;
    else if (titre.size() <= 1) refus = 34654;
    else if (!NomCarteNoviceAccepte(nom)) refus = 85507;
    const bool utilise = i == 0 ? p.fluxElectronUtilise : p.fluxProtonUtilise;
    calcul.validite.flux[static_cast<size_t>(i)] = refus == 0 && utilise && Lisible(chemin);
    if (refus != 0) {
        // The message splits the name at its last dot whichever way it was given, so the example
        // it shows keeps the user's extension.
        Message(static_cast<unsigned>(refus), LIBELLES_FLUX[i == 0 ? 0 : 1],
                point == std::string::npos ? nom : nom.substr(0, point),
                point == std::string::npos ? std::string() : nom.substr(point));
        return refus;
    }
    if (document) (i == 0 ? document->fichierFluxElectron : document->fichierFluxProton) = chemin;
    return 0;
}

// Validity depends on the tick as well as on the file, so it is worked out again here; otherwise a
// spectrum named while unticked would stay invalid after being ticked.
void CDialogueNovice::SetSpectreUtilise(int i, bool utilise) {
    const size_t k = static_cast<size_t>(i);
    calcul.p.spectreUtilise[k] = utilise;
    if (document) document->spectreUtilise[k] = utilise;
    calcul.validite.spectres[k] = utilise && Lisible(calcul.p.fichierSpectre[k]);
}

void CDialogueNovice::SetFluxUtilise(int i, bool utilise) {
    ParametresCalculNovice& p = calcul.p;
    (i == 0 ? p.fluxElectronUtilise : p.fluxProtonUtilise) = utilise;
    if (document) (i == 0 ? document->fluxElectronUtilise : document->fluxProtonUtilise) = utilise;
    const std::string& chemin = i == 0 ? p.fichierFluxElectron : p.fichierFluxProton;
    // SetFlux leaves this flag false while the flux is unused, so ticking the box has to test the
    // name and the file again without the user naming it a second time.
    calcul.validite.flux[static_cast<size_t>(i)] = utilise && NomSeulNovice(chemin).size() > 1 &&
                                                   NomCarteNoviceAccepte(NomSeulNovice(chemin)) &&
                                                   Lisible(chemin);
}

// Leaves the present list alone when the detector field is invalid, the file cannot be read, or it
// holds no detector.
void CDialogueNovice::LireDetecteursFichier() {
    if (!calcul.validite.detecteurs) return;
    // A temporary root that receives the detectors read; it dies with this call, which is why the
    // names alone are copied out.
    CComposant racine(CComposant::Structure, 0, "");
    LectureDetecteursNovice lecture;
    if (!LireDetecteursNovice(calcul.p.cheminDetecteurs, &racine, "D", "D", lecture) ||
        lecture.detecteurs == 0)
        return;
    calcul.p.detecteurs = NomsDetecteurs(&racine);
    // The old numbers would now point to other detectors, so the choice is emptied here and in the
    // document's selection.
    SetSelection({});
}

// Choosing a type outside the adjoint group leaves typeAdjoint as it was, so the last adjoint kind
// is still remembered.
void CDialogueNovice::SetType(int type) {
    ParametresCalculNovice& p = calcul.p;
    p.typeCalcul = type;
    if (type == NOVICE_ADJOINT || type == NOVICE_COURBE_DOSE || type == NOVICE_COURANT_ADJOINT)
        p.typeAdjoint = type;
    // A lack of spectra or fluxes found for the previous type says nothing about the new one, so
    // both findings are cleared.
    calcul.validite.spectresPrets = calcul.validite.fluxPrets = true;
    Ecrire();
}

void CDialogueNovice::SetMode(int mode) {
    calcul.p.modeDetecteurs = mode;
    if (document) document->modeDetecteurs = mode;
}

// Replaces the choice, dropping numbers outside the list and keeping the order and repeats of the
// rest. The argument must not be p.selection itself, which is emptied before the numbers are read.
void CDialogueNovice::SetSelection(const std::vector<int32_t>& numeros) {
    ParametresCalculNovice& p = calcul.p;
    p.selection.clear();
    for (int32_t n : numeros)
        if (n >= 1 && n <= static_cast<int32_t>(p.detecteurs.size())) p.selection.push_back(n);
    p.choixFait = !p.selection.empty();
    calcul.validite.spectresPrets = calcul.validite.fluxPrets = true;
    if (selectionDocument) *selectionDocument = p.selection;
}

// For detectors 2 and 11 the part after the label is "  2,  11".
std::string CDialogueNovice::TexteSelection() const {
    std::string s = Texte(34168) + ": ";
    for (size_t i = 0; i < calcul.p.selection.size(); ++i)
        s += Format(i == 0 ? "%3d" : ", %3d", calcul.p.selection[i]);
    return s;
}

// The steps are typed as text but the document stores integers, so the conversion has to come
// before the writing.
void CDialogueNovice::SigmaFerme() {
    calcul.p.CalculerPas();
    Ecrire();
}

// A kind that is neither the dose curve nor the adjoint current falls back to the general adjoint
// type.
void CDialogueNovice::AdjointFerme() {
    const int kind = calcul.p.typeAdjoint;
    calcul.p.typeCalcul =
        kind == NOVICE_COURBE_DOSE || kind == NOVICE_COURANT_ADJOINT ? kind : NOVICE_ADJOINT;
    Ecrire();
}

void CDialogueNovice::Ecrire() {
    if (document) {
        const std::string geometrie = document->fichierGeometrie;
        EnregistrerParametresDocument(calcul.p, *document);
        document->fichierGeometrie = geometrie;
    }
}

// Gives a state for the control numbers listed here and no others, so a control missing from the
// map has no state to apply.
std::map<int, bool> CDialogueNovice::Activation() const {
    const ParametresCalculNovice& p = calcul.p;
    const int t = p.typeCalcul;
    std::map<int, bool> a;
    const bool sigma = t == NOVICE_SIGMA;
    const bool adjoint = Adjoint();
    for (int i = 0; i < 3; ++i) {
        a[1361 + i] = sigma && !enCours;
        // These follow both the type and the tick of spectrum i: with the sigma type and spectrum
        // 1 unticked, 1362 is enabled while 1365 and 1368 are not.
        a[1364 + i] = sigma && p.spectreUtilise[static_cast<size_t>(i)] && !enCours;
        a[1367 + i] = a[1364 + i];
    }
    a[1355] = a[1356] = adjoint && !enCours;
    a[1357] = a[1359] = adjoint && p.fluxElectronUtilise && !enCours;
    a[1358] = a[1360] = adjoint && p.fluxProtonUtilise && !enCours;
    // The detector controls are off for a picture and for a dose curve, whatever the list holds.
    const bool detecteurs =
        !p.detecteurs.empty() && t != NOVICE_IMAGE && t != NOVICE_COURBE_DOSE && !enCours;
    a[1370] = a[1371] = a[1372] = detecteurs;
    a[1378] = sigma && !enCours;
    a[1379] = adjoint && !enCours;
    a[1354] = t == NOVICE_IMAGE && !enCours;
    a[1300] = t == NOVICE_XRAY && !enCours;
    const bool pret = EstPret() && !enCours;
    // Preparation alone writes the files of a single run, so button 1374 is off in
    // one-run-per-detector mode while the launch button 1376 stays on if the inputs are ready. A
    // picture run ignores the detector mode.
    const bool unParDetecteur = p.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR && t != NOVICE_IMAGE;
    a[1374] = pret && !unParDetecteur;
    a[1376] = pret;
    for (int id : {1334, 1380, 1338, 1348, 1349, 1350, 1351, 1352, 1353, 1302, 1382, 1373})
        a[id] = !enCours;
    a[1375] = !enCours;
    return a;
}
