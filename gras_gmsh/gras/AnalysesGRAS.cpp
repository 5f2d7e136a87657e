/*
 * Gives a GRAS analysis its starting values, checks it against the list it is to join, and puts it
 * into that list. The checks return an empty string when all is well and otherwise the message to
 * show, stopping at the first problem. Two helpers adjust file names.
 */
#include "gras_gmsh/gras/AnalysesGRAS.h"

#include "model/MessagesComposant.h"
#include "platform/Ressources.h"

namespace {
// Texts of the analysis step (block 88600).
enum : unsigned {
    TXT_NOM_INVALIDE = 88600,
    TXT_NOM_DOUBLE = 88601,
    TXT_SANS_UNITE = 88602,
    TXT_SANS_COURBES = 88603,
    TXT_VOLUME_INVALIDE = 88604,
};

// A name that was not typed in passes without a check.
bool NomsValides(const CVolumeAnalyseGRAS& v) { return !v.m_NomSaisi || NomAnalyseValide(v.m_Nom); }
}  // namespace

// Type -1 has no unit, so VerifierAnalyse refuses the analysis until a type is set.
void ReinitialiserAnalyse(CAnalyseGRAS& a) {
    a = CAnalyseGRAS();
    a.m_Nom.clear();
    a.m_Type = -1;
    a.m_Unite = 0;
    a.m_DeclencheurVisu = a.m_ReserverHistos = a.m_ReserverTuples = false;
    a.m_ComptageToutesParticules = false;
    a.m_ComptageDeuxSens = true;
    a.m_NegligerPrimaires = false;
    a.m_CorrectionSurface = true;
    a.m_CorrectionParcours = true;
    a.m_HistoBins = "1";
    a.m_UniteHisto = 1;
    a.m_HistoEchelle = 0;
    a.m_Verbose = "0";
    a.m_HistoParNom = false;
    a.m_HistoMax.clear();
    a.m_HistoMin.clear();
    a.m_JeuCourbes = -1;
}

bool NomAnalyseValide(const std::string& nom) {
    return CProjetGRAS::MotValide(nom) && nom.find('/') == std::string::npos &&
           nom.find('\'') == std::string::npos;
}

// The entry at ignorer is left out of the duplicate test, so an analysis edited in place at index
// 2 may keep its name; -1 compares with the whole list.
std::string VerifierNomAnalyse(const std::string& nom, const std::vector<CAnalyseGRAS>& liste,
                               int ignorer) {
    if (!NomAnalyseValide(nom)) return RemplirTexte(Texte(TXT_NOM_INVALIDE), {nom});
    for (size_t i = 0; i < liste.size(); ++i)
        if (static_cast<int>(i) != ignorer && liste[i].m_Nom == nom)
            return RemplirTexte(Texte(TXT_NOM_DOUBLE), {nom});
    return {};
}

std::string VerifierAnalyse(const CAnalyseGRAS& a, const std::vector<CAnalyseGRAS>& liste,
                            int ignorer) {
    const std::string nom = VerifierNomAnalyse(a.m_Nom, liste, ignorer);
    if (!nom.empty()) return nom;
    if (a.m_Type != 4 && TexteUniteAnalyse(a).empty())
        return RemplirTexte(Texte(TXT_SANS_UNITE), {a.m_Nom});
    // Only type 2 needs a curve set, and the initial -1 has to resolve to a name to pass.
    if (a.m_Type == 2 && CProjetGRAS::NomJeuCourbesNiel(a.m_JeuCourbes).empty())
        return RemplirTexte(Texte(TXT_SANS_COURBES), {a.m_Nom});
    for (const CVolumeAnalyseGRAS& v : a.m_Volumes)
        if (!NomsValides(v)) return RemplirTexte(Texte(TXT_VOLUME_INVALIDE), {v.m_Nom});
    for (const CInterfaceAnalyseGRAS& f : a.m_Interfaces)
        for (const CVolumeAnalyseGRAS* v : {&f.m_Premier, &f.m_Second})
            if (!NomsValides(*v)) return RemplirTexte(Texte(TXT_VOLUME_INVALIDE), {v->m_Nom});
    return {};
}

// An index outside the list appends. In A, B, C with index 1, a modification gives A, X, C and an
// insertion A, X, B, C.
void AppliquerAnalyse(std::vector<CAnalyseGRAS>& liste, const CAnalyseGRAS& a, int index,
                      bool modification) {
    if (index < 0 || index >= static_cast<int>(liste.size())) {
        liste.push_back(a);
        return;
    }
    if (modification) liste.erase(liste.begin() + index);
    liste.insert(liste.begin() + index, a);
}

std::string TexteUniteAnalyse(const CAnalyseGRAS& a) {
    switch (a.m_Type) {
        case 0: return CProjetGRAS::UniteDose(a.m_Unite);
        case 1: return CProjetGRAS::UniteFluence(a.m_Unite);
        case 2: return CProjetGRAS::UniteNiel(a.m_Unite);
        case 3: return CProjetGRAS::UniteLET(a.m_Unite);
        case 4: return "e";
        default: return {};
    }
}

std::string SansExtensionCsv(const std::string& chemin) {
    // The comparison is case-sensitive, and a path that is only .csv is kept so that the result is
    // never empty.
    if (chemin.size() > 4 && chemin.compare(chemin.size() - 4, 4, ".csv") == 0)
        return chemin.substr(0, chemin.size() - 4);
    return chemin;
}

std::string AvecExtensionMacro(const std::string& chemin) {
    if (chemin.empty()) return chemin;
    // The search starts at 1, so a name must come before the extension: run becomes run.g4mac, and
    // run.g4mac is unchanged.
    const size_t p = chemin.find(".g4mac", 1);
    return p == std::string::npos ? chemin + ".g4mac" : chemin;
}
