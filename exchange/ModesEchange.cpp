#include "exchange/ModesEchange.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "exchange/TextesExchange.h"
#include "exchange/gdml/CGdmlExport.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

const DescriptionMode kModes[] = {
    {MODE_STEP, 32880, 100, 34713, ".step", 1, 34729, 34724, false},
    {MODE_IGES, 32881, 101, 34716, ".iges", 2, 34729, 34725, false},
    {MODE_VRML, 32911, 102, 34718, ".vrml", 3, 34731, 34726, false},
    {MODE_GDML_EXPORT, 32882, 104, 34719, ".gdml", 4, 34732, 34727, false},
    {MODE_3DS, 32920, 103, 34721, ".3ds", 5, 34731, 34726, true},
    {MODE_STEP_SPE, 32963, 123, 34722, ".stp", 6, 0, 0, false},
    {MODE_STEP_XCAF, 32972, 129, 34715, ".step", 1, 34729, 34724, false},
    {MODE_IGES_XCAF, 32974, 131, 34717, ".iges", 2, 34729, 34725, false},
    {MODE_GDML_IMPORT, 33015, 135, 34720, ".gdml", 9, 34739, 34738, true},
};

const char kFiltreStep[] = " (*.step)(*.stp)|*.step;*.stp;||";
const char kFiltreGdml[] = " (*.gdml)|*.gdml;||";

}  // namespace

const DescriptionMode* DescriptionDuMode(int mode) {
    for (const DescriptionMode& d : kModes)
        if (d.mode == mode) return &d;
    return nullptr;
}

int ModeDeCommande(int commande) {
    for (const DescriptionMode& d : kModes)
        if (d.commande == commande) return d.mode;
    return 0;
}

std::string NomDeBase(const std::string& cheminModele) {
    if (cheminModele.empty()) return Texte(34830);
    const size_t n = cheminModele.size();
    if (n > 4 && cheminModele[n - 4] == '.') {
        std::string ext = cheminModele.substr(n - 3);
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (ext == "ray") return cheminModele.substr(0, n - 4);
    }
    return cheminModele;
}

std::string CheminPropose(const std::string& cheminModele, int mode) {
    const DescriptionMode* d = DescriptionDuMode(mode);
    return d ? NomDeBase(cheminModele) + d->extension : std::string();
}

std::string FichierEcrit(int mode, const std::string& chemin) {
    const DescriptionMode* d = DescriptionDuMode(mode);
    if (!d || d->import || mode == MODE_STEP_SPE || chemin.empty()) return std::string();
    return mode == MODE_GDML_EXPORT ? CGdmlExport::CheminPrincipal(chemin) : chemin;
}

DemandeFichier DialogueDuMode(int mode, const std::string& cheminCourant) {
    DemandeFichier f;
    const DescriptionMode* d = DescriptionDuMode(mode);
    if (!d) return f;
    f.titre = Texte(d->titre);
    f.cheminInitial = cheminCourant;
    f.enregistrer = !d->import;
    // The GDML export writes into a folder of its own, not the chosen file: the question about
    // the file it does replace comes at OK.
    f.confirmerEcrasement = f.enregistrer && mode != MODE_GDML_EXPORT;
    f.fichierExistant = d->import;
    switch (d->dialogue) {
        case 1:
            f.extensionDefaut = "step";
            f.filtre = Texte(34952) + kFiltreStep;
            break;
        case 2:
            f.extensionDefaut = "iges";
            f.filtre = Texte(34941) + " (*.iges)(*.igs)|*.iges;*.igs;||";
            break;
        case 3:
            f.extensionDefaut = "vrml";
            f.filtre = Texte(34953) + " (*.vrml)(*.wrl)|*.vrml;*.wrl;||";
            break;
        case 4:
        case 9:
            f.extensionDefaut = "gdml";
            f.filtre = Texte(34955) + kFiltreGdml;
            break;
        case 5:
            f.extensionDefaut = "3ds";
            f.filtre = Texte(34951) + " (*.3ds)|*.3ds;||";
            break;
        case 6:
            f.extensionDefaut = "stp";
            f.filtre = Texte(34951) + kFiltreStep;
            break;
        default: break;
    }
    return f;
}

int PasDeCloture(int position) { return position < 48 ? (47 - position) / 2 + 1 : 0; }

double RegionVueApresEchange(const CComposant& racine) {
    const auto norme = [](const CDPoint& p) {
        return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    };
    const double r = std::max(norme(racine.boiteMin), norme(racine.boiteMax));
    return r == 0 ? kRegionVueModeleVide : 1.5 * r;
}

std::string RefusChemin(const std::string& chemin, bool lecture) {
    if (lecture)
        return FichierExiste(chemin) && !DossierExiste(chemin)
                   ? std::string()
                   : Format(Texte(TXT_FICHIER_ABSENT).c_str(), chemin.c_str());
    std::string dossier = DossierDe(chemin);
    if (dossier.empty()) dossier = "./";
    const bool inscriptible = !chemin.empty() && chemin.back() != '/' && !DossierExiste(chemin) &&
                              DossierExiste(dossier) && ::access(dossier.c_str(), W_OK) == 0 &&
                              (!FichierExiste(chemin) || ::access(chemin.c_str(), W_OK) == 0);
    return inscriptible ? std::string()
                        : Format(Texte(TXT_FICHIER_NON_INSCRIPTIBLE).c_str(), chemin.c_str());
}
