/*
 * Turns a GRAS macro into project fields and a readable summary, and finds and starts the GRAS
 * launcher. Reading a macro updates the caller's project as well as returning a result, and both
 * summary paths end in one shared formatter. On the launch side, one candidate list drives the
 * search, the installation status and the error text, so these agree on which names are tried. No
 * state is kept between calls.
 */
#include "gras_gmsh/gras/LancementGRAS.h"

#include <unistd.h>

#include "foundation/CFichAsc.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "platform/Fichiers.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The text after " : " on a header line, without trailing white space.
std::string ApresDeuxPoints(const std::string& ligne, size_t depuis) {
    const size_t p = ligne.find(" : ", depuis);
    if (p == std::string::npos) return {};
    return TexteSupprimerEspaces(ligne.substr(p + 3));
}

// The offset is the keyword's length plus one separator: "/gdml/file" has 10 characters, so 11
// reaches the first character of its argument. A keyword with nothing after it gives an empty
// string, and the bounds test keeps substr from throwing.
std::string Reste(const std::string& ligne, size_t debut, size_t decalage) {
    const size_t p = debut + decalage;
    if (p >= ligne.size()) return {};
    return TexteSupprimerEspaces(ligne.substr(p));
}

}  // namespace

std::string MotGeometrie(int type) {
    static const char* const mots[] = {"GDML", "MULASSIS", "ESABASE", "GEMAT"};
    // A type outside 0 to 3 gives an empty word instead of reading past the table.
    return type >= 0 && type <= 3 ? mots[type] : "";
}

static std::string Resume(const CProjetGRAS& projet, const std::string& genre,
                          const std::string& geometrie) {
    return Texte(34055) + ": " + projet.m_NomProjet + "\n" + Texte(34056) + ": " + genre + "\n" +
           Texte(34057) + ":" + "\n\t - " + Texte(34033) + " : " + geometrie + "\n\t - " +
           Texte(34058) + " : " + projet.m_FichierGDML;
}

std::string ResumeProjet(const CProjetGRAS& projet, const std::string& geometrie) {
    return Resume(projet, Texte(projet.m_TypeSimulation == 2 ? 81501 : 81500), geometrie);
}

// If the macro can't be opened, the project is left untouched. Otherwise the simulation type
// restarts at 1, but m_FichierGDML keeps its earlier value when no geometry file command is found.
ResumeMacroGRAS LireResumeMacro(CProjetGRAS& projet, const std::string& macro) {
    ResumeMacroGRAS r;
    CFichAsc f(macro);
    if (!f.OuvrirLecture(false, CFichAsc::Encodage::Utf8)) return r;
    r.lu = true;
    r.genre = Texte(81500);
    projet.m_TypeSimulation = 1;
    const std::string nom = Texte(34055), genre = Texte(34056), adjoint = Texte(81501);
    bool ligneNom = false, ligneGenre = false;
    std::string ligne;
    while (f.LireLigneTexte(ligne, 1024) > 0) {
        if (!ligne.empty() && ligne[0] == '#') {
            size_t p;
            // The first matching header line wins for the name and for the genre, whereas a
            // repeated geometry or file command overwrites the earlier value.
            if (!ligneNom && (p = ligne.find(nom)) != std::string::npos) {
                projet.m_NomProjet = ApresDeuxPoints(ligne, p);
                ligneNom = true;
            } else if (!ligneGenre && (p = ligne.find(genre)) != std::string::npos) {
                r.genre = ApresDeuxPoints(ligne, p);
                ligneGenre = true;
                if (ligne.find(adjoint) != std::string::npos) projet.m_TypeSimulation = 2;
            }
            continue;
        }
        size_t p;
        if ((p = ligne.find("/gras/geometry/type")) != std::string::npos) {
            r.geometrie = Reste(ligne, p, 20);
        } else if ((p = ligne.find("/gdml/file")) != std::string::npos) {
            projet.m_FichierGDML = Reste(ligne, p, 11);
        } else if ((p = ligne.find("/esabase/ES9FileName")) != std::string::npos) {
            projet.m_FichierGDML = Reste(ligne, p, 21);
        } else if (!ligneGenre &&
                   ligne.find("/gras/physics/addPhysics rmc_em_standard") != std::string::npos) {
            r.genre = adjoint;
            projet.m_TypeSimulation = 2;
        }
    }
    f.Fermer();
    if (!ligneNom) {
        std::string base = NomDe(macro);
        const size_t point = base.rfind('.');
        // Only the last extension is dropped, so "run.v2.mac" gives "run.v2"; a leading dot alone,
        // as in ".mac", is kept.
        if (point != std::string::npos && point > 0) base = base.substr(0, point);
        projet.m_NomProjet = base;
    }
    r.texte = Resume(projet, r.genre, r.geometrie);
    return r;
}

std::vector<std::string> LanceursGRAS(const std::string& dossier) {
    std::string d = dossier;
    if (!d.empty() && d.back() != '/') d += '/';
    return {d + "gras_rmc", d + "gras_rmc.sh"};
}

// Returns the first candidate that exists and that this process may execute, so order in the list
// is preference. Empty means none was usable.
std::string LanceurGRAS(const std::string& dossier) {
    if (dossier.empty()) return {};
    for (const std::string& c : LanceursGRAS(dossier))
        if (FichierExiste(c) && access(c.c_str(), X_OK) == 0) return c;
    return {};
}

std::string EtatInstallationGRAS(const std::string& dossier) {
    if (dossier.empty()) return Texte(34053);
    if (!DossierExiste(dossier)) return Format(Texte(81508).c_str(), dossier.c_str());
    const std::string lanceur = LanceurGRAS(dossier);
    if (lanceur.empty()) return Format(Texte(81518).c_str(), dossier.c_str());
    return Format(Texte(81519).c_str(), lanceur.c_str());
}

// On failure only message is written, on success only pid; either pointer may be null. True means
// the process was started, not that the run succeeded.
bool LancerGRAS(const std::string& dossierGRAS, const std::string& macro, const std::string& sortie,
                std::string* message, int* pid) {
    auto echec = [&](const std::string& texte) {
        if (message) *message = texte;
        return false;
    };
    if (dossierGRAS.empty()) return echec(Texte(34053));
    if (!DossierExiste(dossierGRAS))
        return echec(Format(Texte(81508).c_str(), dossierGRAS.c_str()));
    if (!FichierExiste(macro)) return echec(Texte(34052) + "\n" + macro);
    const std::string lanceur = LanceurGRAS(dossierGRAS);
    std::string essayes;
    for (const std::string& c : LanceursGRAS(dossierGRAS)) essayes += "\n" + c;
    if (lanceur.empty()) return echec(Texte(34054) + essayes);
    // A bare output file name has no folder part, so "." is checked instead.
    if (!sortie.empty() && !DossierExiste(DossierDe(sortie).empty() ? "." : DossierDe(sortie)))
        return echec(Format(Texte(81508).c_str(), DossierDe(sortie).c_str()));
    std::string erreur;
    // GRAS runs in the macro's folder: the macro's relative paths (the GDML file) are taken there.
    const int p = ProcessusLancer({lanceur, macro}, DossierDe(macro), sortie, &erreur);
    if (p < 0) return echec(Texte(34054) + "\n" + lanceur + (erreur.empty() ? "" : "\n" + erreur));
    if (pid) *pid = p;
    return true;
}
