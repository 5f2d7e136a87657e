/*
 * Turns the project's indexes into the words of macro commands, finds its files, collects volume
 * names and checks typed texts. The tables share one bounds-checked lookup, so an index outside a
 * table gives an empty text. The model, the materials and the GRAS folder come from the document
 * when one is set. The two volume lists filled here are later addressed by position, so a stored
 * index is tied to their order.
 */
#include "gras_gmsh/gras/CProjetGRAS.h"

#include <cstdlib>

#include "app/COrvaneDoc.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"

namespace {

// The index is tested before it is used, so -1 can stand for "no choice" and gives the empty text.
std::string Table(std::initializer_list<const char*> t, int i) {
    if (i < 0 || i >= static_cast<int>(t.size())) return {};
    return *(t.begin() + i);
}
// Tables whose first code is 1.
std::string TableDe1(std::initializer_list<const char*> t, int i) { return Table(t, i - 1); }

}  // namespace

// The three free blocks start as resource texts; EcrireMacro copies whatever they hold by then
// into the macro.
CProjetGRAS::CProjetGRAS()
    : m_TexteGeometrie(Texte(34062)), m_TextePhysique(Texte(34063)), m_TexteRun(Texte(34064)) {}

std::string CProjetGRAS::NomParticule(int i) {
    return Table({"e-", "neutron", "gamma", "proton", "ion"}, i);
}
std::string CProjetGRAS::UniteLongueur(int i) {
    return Table({"pc", "km", "m", "cm", "mm", "um", "nm", "Ang", "fm"}, i);
}
std::string CProjetGRAS::UniteEnergie(int i) {
    return Table({"eV", "keV", "MeV", "GeV", "TeV", "PeV", "J"}, i);
}
std::string CProjetGRAS::UniteAngle(int i) { return Table({"deg", "rad"}, i); }
std::string CProjetGRAS::UniteDose(int i) { return Table({"rad", "Gy", "MeV"}, i); }
std::string CProjetGRAS::UniteFluence(int i) { return Table({"m-2", "cm-2"}, i); }
std::string CProjetGRAS::UniteLET(int i) { return Table({"MeV/cm"}, i); }
std::string CProjetGRAS::UniteNiel(int i) {
    return Table(
        {"10 MeVp", "1 MeVe", "1 MeVn", "95 MeVmb", "MeV cm2/g", "MeV cm2/mg", "keV cm2/g"}, i);
}
std::string CProjetGRAS::NomInterpolation(int i) {
    return Table({"Lin", "Log", "Exp", "Spline"}, i);
}
std::string CProjetGRAS::NomJeuCourbesNiel(int i) {
    return Table({"ROSE", "SPENVIS", "GaAs", "Inp", "JPL_NRL_NASA_Si", "JPL_NRL_NASA_GaAs",
                  "JPL_NRL_NASA_InP"},
                 i);
}
std::string CProjetGRAS::NomTypeFichierAIDA(int i) { return Table({"hbook", "xml", "root"}, i); }
std::string CProjetGRAS::NomDessinEvenements(int i) { return Table({"all", "none", "trigger"}, i); }
std::string CProjetGRAS::NomDessinTraces(int i) { return Table({"all", "charged", "neutral"}, i); }
std::string CProjetGRAS::NomListePhysique(int i) {
    // Reference lists of Geant4 11: the parametrised and CHIPS lists of older releases are gone,
    // their places taken by FTFP_BERT, QGS_BIC and FTFP_BERT_HP.
    return Table({"FTFP_BERT", "QGSP_BERT", "QGSP_BIC", "QGSP_BERT_HP", "QGSP_BIC_HP", "QGS_BIC",
                  "QBBC", "FTFP_BERT_HP"},
                 i);
}
// Codes start at 1 here: 1 gives "em_standard" and 0 the empty text, which EcrirePhysique skips.
std::string CProjetGRAS::NomPhysiqueEM(int i) {
    return TableDe1({"em_standard", "em_standard52", "em_standard_fast", "em_standard_exp",
                     "em_lowenergy", "rmc_em_standard"},
                    i);
}
std::string CProjetGRAS::NomPhysiqueElastique(int i) {
    return TableDe1({"elastic", "HElastic", "QElastic", "LElastic"}, i);
}
std::string CProjetGRAS::NomPhysiqueInelastique(int i) {
    return TableDe1({"binary", "binary_had", "binary_hp", "bertini", "bertini_hp"}, i);
}
std::string CProjetGRAS::NomPhysiqueIons(int i) {
    return TableDe1({"binary_ion", "Abrasion", "Abrasion+Ablation"}, i);
}
std::string CProjetGRAS::NomPhysiqueAutres(int i) {
    return TableDe1({"decay", "raddecay", "gamma_nuc", "stopping"}, i);
}
std::string CProjetGRAS::NomTypeGeometrie(int i) {
    return Table({"gdml", "mulassis", "esabase", "gemat"}, i);
}

// A document takes precedence over the model set directly, even when its own root is null.
CComposant* CProjetGRAS::Racine() const { return m_pDoc ? m_pDoc->m_pRacine : m_pRacine; }
CListeMateriaux* CProjetGRAS::Materiaux() const {
    return m_pDoc ? m_pDoc->m_pMateriaux.get() : m_pMateriaux;
}
std::string CProjetGRAS::DossierGRAS() const {
    return m_pDoc ? m_pDoc->m_strCheminGRAS : std::string();
}

// m_Spectre is left as it is when no file is named or the format is neither of the two known ones.
bool CProjetGRAS::LireSpectre(int format, int uniteEnergie, int uniteFlux) {
    if (m_FichierSpectre.empty()) return false;
    if (format == CSpectreEnergie::FORMAT_DEUX_COLONNES)
        return m_Spectre.LireFormatDeuxColonnes(m_FichierSpectre, uniteEnergie, uniteFlux);
    if (format == CSpectreEnergie::FORMAT_TABLEAU)
        return m_Spectre.LireFormatTableau(m_FichierSpectre, uniteEnergie, uniteFlux);
    return false;
}

// Appends without clearing m_Composants, so a caller that refills the list has to empty it first.
// The stored pointers belong to the model and must not outlive it.
void CProjetGRAS::CollecterVolumes(CComposant* c) {
    if (c == nullptr) return;
    // The child count is tested before the first child is looked at; an element whose first child
    // is a detector is left out.
    if (c->type == CComposant::Element && c->GetDensite() > 0 && c->NbEnfants() > 0 &&
        c->GetEnfant(0)->type != CComposant::Detecteur)
        m_Composants.push_back(c);
    for (int i = 0; i < c->NbEnfants(); ++i) CollecterVolumes(c->GetEnfant(i));
}

bool CProjetGRAS::LireNomsVolumesGDML() {
    if (m_TypeGeometrie != 0) return false;
    CFichAsc f(CheminFichierGDML());
    if (!f.OuvrirLecture(true, CFichAsc::Encodage::Utf8)) return false;
    // Cleared only once the file is open: a failed opening keeps the earlier names.
    m_NomsVolumes.clear();
    std::string ligne;
    while (f.LireLigneUtile(ligne, "<!-") == 1) {
        if (ligne.size() < 2 || ligne.find("<volume name=") == std::string::npos) continue;
        size_t p = ligne.find("name=\"");
        if (p == std::string::npos || p < 1) p = ligne.find("name='");
        if (p == std::string::npos || p < 1) continue;
        // 6 is the length of name= with its opening quote: from <volume name="box"> the rest
        // starts at box, and the text up to the next quote is kept.
        const std::string reste = ligne.substr(p + 6);
        size_t q = reste.find('"');
        if (q == std::string::npos || q < 1) q = reste.find('\'');
        if (q == std::string::npos || q < 1) continue;
        m_NomsVolumes.push_back(reste.substr(0, q));
    }
    f.Fermer();
    return true;
}

bool CProjetGRAS::MotValide(const std::string& mot) {
    if (mot.empty()) return false;
    // The bytes are taken as unsigned so that those of accented letters, above 0x7F, are accepted
    // instead of comparing as negative.
    for (unsigned char c : mot)
        if (c <= ' ' || c == 0x7F || c == '#' || c == '"') return false;
    return true;
}

bool CProjetGRAS::NombreValide(const std::string& texte) {
    if (texte.empty()) return false;
    const char* debut = texte.c_str();
    char* fin = nullptr;
    std::strtod(debut, &fin);
    // The whole text must be consumed, so "1.5" passes and "1.5mm" does not. strtod skips leading
    // blanks by itself, hence the separate search for them.
    return fin != debut && *fin == '\0' && texte.find_first_of(" \t") == std::string::npos;
}

bool CProjetGRAS::CheminValide(const std::string& chemin) {
    // Blanks are accepted because the macro writer puts such a path between double quotes; a quote
    // inside it would end the path early. An empty path passes.
    for (unsigned char c : chemin)
        if (c < ' ' || c == 0x7F || c == '"') return false;
    return true;
}

// An absolute name is returned unchanged; "a.gdml" in the folder "/p" gives "/p/a.gdml".
std::string CProjetGRAS::CheminFichierGDML() const {
    if (m_FichierGDML.empty() || m_FichierGDML[0] == '/' || m_Repertoire.empty())
        return m_FichierGDML;
    std::string d = m_Repertoire;
    if (d.back() != '/') d += '/';
    return d + m_FichierGDML;
}

// Without a folder the result is the bare file name, relative to the current directory.
std::string CProjetGRAS::CheminMacro() const {
    std::string d = m_Repertoire;
    if (!d.empty() && d.back() != '/') d += '/';
    return d + m_NomProjet + ".g4mac";
}
