/*
 * Runs the GRAS wizard as a small state machine over one project, and reads the dose results of a
 * run back into four parallel lists. Executer first derives the project's paths from the document,
 * then loops: the code returned by each step picks the next one, and the steps all edit the same
 * m_Projet. The run is launched only after the macro was written. The results reader does not
 * depend on that loop; it works line by line and hands a line back when it does not belong to the
 * current module.
 */
#include "gras_gmsh/gras/CAssistantGRAS.h"

#include <cerrno>
#include <cstdlib>

#include "app/COrvaneDoc.h"
#include "foundation/CFichAsc.h"
#include "platform/Texte.h"

void CAssistantGRAS::DecouperChemin(const std::string& chemin, std::string& dossier,
                                    std::string& nom) {
    // Either separator counts, the last one wins: "/a/b.x" gives the folder "/a" and the name "b",
    // and "/b.x" gives an empty folder.
    const size_t sep = chemin.find_last_of("/\\");
    dossier = sep == std::string::npos ? std::string() : chemin.substr(0, sep);
    const std::string fichier = sep == std::string::npos ? chemin : chemin.substr(sep + 1);
    // The dot is searched in the file name alone, so one in a folder does not count: "/a.b/c"
    // gives an empty name, "/a/x.y.z" gives "x.y".
    const size_t point = fichier.rfind('.');
    nom = point == std::string::npos ? std::string() : fichier.substr(0, point);
}

std::string CAssistantGRAS::CheminGDML(const std::string& dossier, const std::string& nom) {
    return dossier + "/" + nom + ".gdml";
}

void CAssistantGRAS::PreparerProjet() {
    m_Projet.m_pDoc = m_pDoc;
    std::string gras = m_Projet.DossierGRAS();
    // Without a GRAS folder the project keeps the schema location it already had.
    if (!gras.empty()) {
        if (gras.back() != '/' && gras.back() != '\\') gras += '/';
        m_Projet.m_SchemaGDML = gras + "schema/gdml.xsd";
    }
    DecouperChemin(m_pDoc ? m_pDoc->GetPathName() : std::string(), m_Projet.m_Repertoire,
                   m_Projet.m_NomProjet);
    // Uses the folder and name filled by the cut just above, so it has to come after it.
    m_Projet.m_FichierGDML = CheminGDML(m_Projet.m_Repertoire, m_Projet.m_NomProjet);
}

void CAssistantGRAS::Executer(CEtapesGRAS& etapes) {
    using E = CEtapesGRAS;
    PreparerProjet();
    if (etapes.Montrer(E::Initialisation, m_Projet, false) != 1) return;
    E::Etape etape = E::Physique;
    while (true) {
        switch (etape) {
            case E::Physique: {
                // Back shows the initialisation again with reentree set. Next there leaves etape
                // unchanged, so the physics is shown once more; any other answer ends the wizard.
                const int r = etapes.Montrer(E::Physique, m_Projet, false);
                if (r == 1) {
                    etape = E::SourceDirecte;
                } else if (r != 0 || etapes.Montrer(E::Initialisation, m_Projet, true) != 1) {
                    return;
                }
                break;
            }
            case E::SourceDirecte:
            case E::SourceAdjointe: {
                // Both source states share this code and the simulation type is read at each pass,
                // which is why the analysis can go back to SourceDirecte even for an adjoint
                // project.
                const int r = etapes.Montrer(
                    m_Projet.m_TypeSimulation == 1 ? E::SourceDirecte : E::SourceAdjointe, m_Projet,
                    false);
                if (r != 0 && r != 1) return;
                etape = r == 1 ? E::Analyse : E::Physique;
                break;
            }
            case E::Analyse: {
                const int r = etapes.Montrer(E::Analyse, m_Projet, false);
                if (r != 0 && r != 1) return;
                etape = r == 1 ? E::Generation : E::SourceDirecte;
                break;
            }
            case E::Generation: {
                const int r = etapes.Montrer(E::Generation, m_Projet, false);
                if (r == 0) {
                    etape = E::Analyse;
                } else if (r != 1) {
                    return;
                } else if (m_Projet.EcrireMacro()) {
                    // A macro not written (its message given) shows the generation step again.
                    etapes.LancerExecution(m_Projet);
                }
                break;
            }
            case E::Initialisation: return;
        }
    }
}

std::vector<std::string> CAssistantGRAS::Champs(const std::string& ligne) {
    std::vector<std::string> r;
    size_t debut = 0;
    while (true) {
        const size_t virgule = ligne.find(',', debut);
        std::string champ = TexteSupprimerEspaces(ligne.substr(
            debut, virgule == std::string::npos ? std::string::npos : virgule - debut));
        if (champ.find('\'') != std::string::npos)
            champ = champ.size() >= 2 ? champ.substr(1, champ.size() - 2) : std::string();
        // The last field is pushed before the loop ends, so even an empty line gives one field and
        // back() can be used on the result.
        r.push_back(champ);
        if (virgule == std::string::npos) break;
        debut = virgule + 1;
    }
    return r;
}

namespace {

// A line of the file as one piece: the reader's pieces of at most 1023 bytes are joined.
bool LireLigneEntiere(CFichAsc& f, std::string& ligne) {
    ligne.clear();
    std::string piece;
    while (f.LireLigne(piece, 1024) > 0) {
        ligne += piece;
        if (!ligne.empty() && ligne.back() == '\n') break;
        if (ligne.size() > (1u << 20)) break;  // a huge line is cut: its fields are not ours
    }
    return !ligne.empty();
}

// Reads the leading number and ignores what follows: "1.5 Gy" gives 1.5. errno is cleared first
// because strtod sets it on a range error but does not reset it.
std::optional<double> Nombre(const std::string& texte) {
    const char* debut = texte.c_str();
    char* fin = nullptr;
    errno = 0;
    const double v = std::strtod(debut, &fin);
    if (fin == debut || errno == ERANGE) return std::nullopt;
    return v;
}

}  // namespace

bool CAssistantGRAS::LireResultatsDose(const std::string& chemin) {
    m_Noms.clear();
    m_Identifiants.clear();
    m_Doses.clear();
    m_Unites.clear();
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(false)) return false;
    std::string ligne;
    bool relire = false;  // the current line is to be tested for the marker again
    while (relire || LireLigneEntiere(f, ligne)) {
        relire = false;
        if (TexteSupprimerEspaces(ligne).find("GRAS DOSE ANALYSIS MODULE") == std::string::npos)
            continue;
        if (!LireLigneEntiere(f, ligne)) return false;
        if (ligne.find("NAME") == std::string::npos) {
            relire = true;
            continue;
        }
        std::vector<std::string> champs = Champs(ligne);
        // Fields are counted from the end of the line: the name is the last one, the identifier
        // the one before.
        m_Noms.push_back(champs.back());
        const std::string id = champs.size() >= 2 ? champs[champs.size() - 2] : std::string();
        m_Identifiants.push_back(std::atoi(id.c_str()));
        if (!LireLigneEntiere(f, ligne)) {
            // A missing dose still takes its place, so that one index serves the four lists.
            m_Doses.push_back(std::nullopt);
            m_Unites.emplace_back();
            return false;
        }
        if (ligne.find("Dose") == std::string::npos) {
            m_Doses.push_back(std::nullopt);
            m_Unites.emplace_back();
            relire = true;
            continue;
        }
        champs = Champs(ligne);
        const size_t n = champs.size();
        // Counted from the end too: "'Dose','Gy',1.2,0.1" gives the dose 1.2 and the unit "Gy".
        m_Doses.push_back(n >= 2 ? Nombre(champs[n - 2]) : std::nullopt);
        m_Unites.push_back(n >= 3 ? champs[n - 3] : std::string());
    }
    return true;
}
