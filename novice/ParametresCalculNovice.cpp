/*
 * Moves the NOVICE settings between the run object, the registry and the document. A single table
 * made by Valeurs ties registry names to fields and serves reading, writing and the list of names,
 * so a setting added there is handled by all three. The document copies are written out field by
 * field, and loading and saving have to be kept matched by hand. The sigma steps exist both as
 * text and as integers: the registry holds the text, the document the integers, and CalculerPas
 * derives the second from the first.
 */
#include "novice/ParametresCalculNovice.h"

#include <cstdlib>
#include <cstring>
#include <functional>

#include "app/ParametresAnalyse.h"
#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "platform/Registre.h"

namespace {

// One stored value: a text, a 4-byte integer (with an optional encoding) or a flag.
struct ValeurNovice {
    const char* nom = "";
    // Exactly one of the three pointers is set by the makers in Valeurs, and it tells the kind of
    // value; the loops test for text first, then for a flag.
    std::string* texte = nullptr;
    int32_t* entier = nullptr;
    bool* drapeau = nullptr;
    // Encoded integers: stored index -> value (sigma geometry, electron part).
    std::vector<int32_t> codage;
};

// The entries point into p, so p must stay alive and in place while the table is used, and writing
// through an entry changes p directly.
std::vector<ValeurNovice> Valeurs(ParametresCalculNovice& p) {
    auto texte = [](const char* n, std::string& t) {
        ValeurNovice v;
        v.nom = n;
        v.texte = &t;
        return v;
    };
    // A value's place in codage is the number stored: with {201, 200}, 201 is stored as 0 and 200
    // as 1. Reordering a list would change the meaning of settings already stored.
    auto entier = [](const char* n, int32_t& e, std::vector<int32_t> codage = {}) {
        ValeurNovice v;
        v.nom = n;
        v.entier = &e;
        v.codage = std::move(codage);
        return v;
    };
    auto drapeau = [](const char* n, bool& d) {
        ValeurNovice v;
        v.nom = n;
        v.drapeau = &d;
        return v;
    };
    // The version has to stay first: LireRegistreNovice reads it separately and starts its loop at
    // the second entry.
    return {
        texte("UsFormat_Version", p.version),
        entier("UsFormat_ComputationType", p.geometrieSigma, {201, 200}),
        texte("UsFormat_Nb_AzimuthalStep", p.pasAzimutaux),
        texte("UsFormat_Nb_PolarStep", p.pasPolaires),
        drapeau("UsFormat_GetErrorFile", p.fichierSecteurs),
        entier("UsFormat_El_ComputationType", p.partieElectron, {202, 201, 200}),
        entier("UsFormat_ParticleType", p.numeroCharge),
        entier("UsFormat_ElHistory", p.historiquesElectron),
        entier("UsFormat_PrHistory", p.historiquesProton),
        drapeau("UsFormat_Displacement", p.niel),
        texte("UsFormat_DisplFile", p.fichierNiel),
        entier("UsFormat_DetectorType", p.typeDetecteurXray),
        entier("UsFormat_AngularDependency", p.dependanceAngulaire),
        texte("UsFormat_SpectrumFile", p.fichierSpectreXray),
        texte("UsFormat_DetDimX", p.dimensionsXray[0]),
        texte("UsFormat_DetDimY", p.dimensionsXray[1]),
        texte("UsFormat_DetDimZ", p.dimensionsXray[2]),
        texte("UsFormat_AzimutalAngle", p.azimut),
        texte("UsFormat_PolarAngle", p.anglePolaire),
        entier("UsFormat_ViewType", p.typeVue),
        drapeau("UsFormat_DrawAxis", p.axes),
        texte("UsFormat_DimFile", p.fichierDimensions),
        texte("UsFormat_ProcessName", p.nomImage),
        drapeau("UsFormat_WhiteBkgd", p.fondBlanc),
        drapeau("UsFormat_DisplayTitle", p.titreAffiche),
        texte("UsFormat_Device", p.peripherique),
        texte("UsFormat_TargetPosX", p.cible[0]),
        texte("UsFormat_TargetPosY", p.cible[1]),
        texte("UsFormat_TargetPosZ", p.cible[2]),
        texte("UsFormat_CameraPosX", p.camera[0]),
        texte("UsFormat_CameraPosY", p.camera[1]),
        texte("UsFormat_CameraPosZ", p.camera[2]),
        texte("UsFormat_ViewerHeight", p.hauteurVue),
        texte("UsFormat_ViewerWidth", p.largeurVue),
        texte("UsFormat_ClipXMin", p.boiteCoupe[0]),
        texte("UsFormat_ClipXMax", p.boiteCoupe[1]),
        texte("UsFormat_ClipYMin", p.boiteCoupe[2]),
        texte("UsFormat_ClipYMax", p.boiteCoupe[3]),
        texte("UsFormat_ClipZMin", p.boiteCoupe[4]),
        texte("UsFormat_ClipZMax", p.boiteCoupe[5]),
        texte("UsFormat_ExecutionFileExt", p.extensionExecution),
    };
}

// A 4-byte value, exactly.
bool LireQuatreOctets(const std::string& nom, int32_t& v) {
    // A value of another size is refused and v is left alone, so the caller keeps what it had.
    std::vector<uint8_t> octets;
    if (!RegistreLireOctets(cleRegistreApplication, nom, octets) || octets.size() != 4)
        return false;
    std::memcpy(&v, octets.data(), 4);
    return true;
}

}  // namespace

void ParametresCalculNovice::SetExecutable(const std::string& chemin) {
    // An empty path takes the usual Windows location, whose folder is then "C:\Novice". A bare
    // file name gives an empty folder.
    executable = chemin.empty() ? std::string("C:\\Novice\\Novice.exe") : chemin;
    const size_t fin = executable.find_last_of("/\\");
    dossierNovice = fin == std::string::npos ? std::string() : executable.substr(0, fin);
}

// Must run after the texts change and before the integers are used. "12.7" gives 12, and a text
// without a leading number gives 0.
void ParametresCalculNovice::CalculerPas() {
    nbPasAzimutaux = static_cast<int>(NombreEnTete(pasAzimutaux));
    nbPasPolaires = static_cast<int>(NombreEnTete(pasPolaires));
}

const std::vector<std::string>& NomsRegistreNovice() {
    // Built once, at the first call. The default object serves merely to make the table, and the
    // names are copied out before it goes.
    static const std::vector<std::string> noms = [] {
        ParametresCalculNovice p;
        std::vector<std::string> n;
        for (const ValeurNovice& v : Valeurs(p)) n.emplace_back(v.nom);
        return n;
    }();
    return noms;
}

// A missing or empty version means that nothing has been stored yet: the present settings are then
// written out instead of being read.
void LireRegistreNovice(ParametresCalculNovice& p) {
    if (!OuvrirCleRegistre()) return;
    std::string version;
    if (!LireChaineRegistre("UsFormat_Version", version) || version.empty()) {
        // Closed before the call because EcrireRegistreNovice opens and closes the key itself.
        FermerCleRegistre();
        EcrireRegistreNovice(p);
        return;
    }
    p.version = version;
    std::vector<ValeurNovice> valeurs = Valeurs(p);
    for (size_t i = 1; i < valeurs.size(); ++i) {
        const ValeurNovice& v = valeurs[i];
        if (v.texte) {
            LireChaineRegistre(v.nom, *v.texte);
            continue;
        }
        int32_t lu = 0;
        // A missing integer or flag is skipped, so the setting keeps the value it had before the
        // call.
        if (!LireQuatreOctets(v.nom, lu)) continue;
        // A stored index beyond the list is ignored: the sigma geometry accepts 0 and 1, and a 2
        // leaves the field unchanged.
        if (v.drapeau) *v.drapeau = lu != 0;
        else if (v.codage.empty()) *v.entier = lu;
        else if (lu >= 0 && static_cast<size_t>(lu) < v.codage.size())
            *v.entier = v.codage[static_cast<size_t>(lu)];
    }
    FermerCleRegistre();
    p.CalculerPas();
}

bool EcrireRegistreNovice(const ParametresCalculNovice& p) {
    if (!OuvrirCleRegistre()) return false;
    // The table needs fields it can point to for writing, which a const object does not offer, so
    // it is built on a copy.
    ParametresCalculNovice copie = p;
    bool ok = true;
    for (const ValeurNovice& v : Valeurs(copie)) {
        if (v.texte) {
            // The write stands before "&& ok" so that one failure does not stop the remaining
            // values from being written; the result still reports it.
            ok = EcrireChaineRegistre(v.nom, *v.texte) && ok;
            continue;
        }
        int32_t stocke = v.drapeau ? (*v.drapeau ? 1 : 0) : *v.entier;
        // Texts have already been dealt with and flags have an empty list, so entier is set
        // whenever this loop runs. An electron part of 200 is the third in its list and is stored
        // as 2.
        for (size_t k = 0; k < v.codage.size(); ++k)
            if (v.codage[k] == *v.entier) stocke = static_cast<int32_t>(k);
        ok = EcrireValeurRegistre(v.nom, &stocke, 4) && ok;
    }
    FermerCleRegistre();
    return ok;
}

// Lays the document over settings already loaded: an empty file name for a spectrum or a flux does
// not erase the one in p, whereas the used flags are taken as they are.
void ChargerParametresDocument(ParametresCalculNovice& p, const ParametresNovice& d,
                               bool avecDetecteurs) {
    p.spectreUtilise = d.spectreUtilise;
    for (size_t i = 0; i < 3; ++i)
        if (!d.fichierSpectre[i].empty()) p.fichierSpectre[i] = d.fichierSpectre[i];
    p.fluxElectronUtilise = d.fluxElectronUtilise;
    p.fluxProtonUtilise = d.fluxProtonUtilise;
    if (!d.fichierFluxElectron.empty()) p.fichierFluxElectron = d.fichierFluxElectron;
    if (!d.fichierFluxProton.empty()) p.fichierFluxProton = d.fichierFluxProton;
    const int t = d.typeCalcul;
    const bool connu = t == NOVICE_SIGMA || t == NOVICE_ADJOINT || t == NOVICE_COURBE_DOSE ||
                       t == NOVICE_COURANT_ADJOINT || t == NOVICE_XRAY || t == NOVICE_IMAGE;
    // An unknown type becomes sigma, so the code after it has a valid type to work with.
    p.typeCalcul = connu ? t : NOVICE_SIGMA;
    // Just the settings of the document's own type group are taken; those of the other group keep
    // what p already held.
    if (p.typeCalcul == NOVICE_ADJOINT || p.typeCalcul == NOVICE_COURBE_DOSE ||
        p.typeCalcul == NOVICE_COURANT_ADJOINT) {
        p.typeAdjoint = d.typeAdjoint;
        if (p.typeAdjoint != NOVICE_ADJOINT && p.typeAdjoint != NOVICE_COURBE_DOSE &&
            p.typeAdjoint != NOVICE_COURANT_ADJOINT)
            p.typeAdjoint = NOVICE_ADJOINT;
        // The stored kind is the type the buttons, the sub-dialog and the next deck agree on.
        p.typeCalcul = p.typeAdjoint;
        p.partieElectron = d.partieElectron;
        p.numeroCharge = d.numeroCharge;
        p.historiquesElectron = d.historiquesElectron;
        p.historiquesProton = d.historiquesProton;
        p.niel = d.niel;
        p.fichierNiel = d.fichierReponse;
    } else if (p.typeCalcul == NOVICE_SIGMA) {
        // Text and integer are both set from the document, so a later CalculerPas finds the same
        // steps.
        p.geometrieSigma = d.geometrieSigma;
        p.nbPasAzimutaux = d.pasAzimutaux;
        p.nbPasPolaires = d.pasPolaires;
        p.pasAzimutaux = std::to_string(d.pasAzimutaux);
        p.pasPolaires = std::to_string(d.pasPolaires);
        p.fichierSecteurs = d.fichierSecteurs;
    }
    // Without detectors the mode already in p stays. A mode other than one run per detector is
    // read as one run for them all.
    if (avecDetecteurs)
        p.modeDetecteurs = d.modeDetecteurs == NOVICE_UN_PAR_DETECTEUR ? NOVICE_UN_PAR_DETECTEUR
                                                                       : NOVICE_TOUS_DETECTEURS;
}

// Unlike loading, this copies both type groups and also empty file names, so the document ends up
// matching p in these fields.
void EnregistrerParametresDocument(const ParametresCalculNovice& p, ParametresNovice& d) {
    const bool adjoint = p.typeCalcul == NOVICE_ADJOINT || p.typeCalcul == NOVICE_COURBE_DOSE ||
                         p.typeCalcul == NOVICE_COURANT_ADJOINT;
    // The three adjoint types are stored as one, with the exact kind in typeAdjoint: a dose curve
    // is saved as NOVICE_ADJOINT plus NOVICE_COURBE_DOSE, and loading joins the two again.
    d.typeCalcul = adjoint ? NOVICE_ADJOINT : p.typeCalcul;
    d.modeDetecteurs = p.modeDetecteurs;
    d.spectreUtilise = p.spectreUtilise;
    d.fichierSpectre = p.fichierSpectre;
    d.fluxElectronUtilise = p.fluxElectronUtilise;
    d.fluxProtonUtilise = p.fluxProtonUtilise;
    d.fichierFluxElectron = p.fichierFluxElectron;
    d.fichierFluxProton = p.fichierFluxProton;
    d.geometrieSigma = p.geometrieSigma;
    // The integers are saved, not the typed texts, so CalculerPas must have run since the last
    // edit.
    d.pasAzimutaux = p.nbPasAzimutaux;
    d.pasPolaires = p.nbPasPolaires;
    d.fichierSecteurs = p.fichierSecteurs;
    // Outside the adjoint group the remembered kind is saved instead, so it survives a sigma,
    // x-ray or picture run.
    d.typeAdjoint = adjoint ? p.typeCalcul : p.typeAdjoint;
    d.partieElectron = p.partieElectron;
    d.numeroCharge = p.numeroCharge;
    d.historiquesElectron = p.historiquesElectron;
    d.historiquesProton = p.historiquesProton;
    d.niel = p.niel;
    d.fichierReponse = p.fichierNiel;
}

// Reads the number at the start of the text and ignores the rest: "36 abc" gives 36, and a text
// with no number, even an empty one, gives 0.
double NombreEnTete(const std::string& texte) {
    // strtod in the C locale: the program never changes LC_NUMERIC.
    return std::strtod(texte.c_str(), nullptr);
}
