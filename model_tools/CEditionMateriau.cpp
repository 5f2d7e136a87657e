#include "model_tools/CEditionMateriau.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "foundation/CChaine.h"
#include "model/CFormuleChimique.h"
#include "model/CMateriau.h"
#include "physics_data/CTableElements.h"
#include "platform/Texte.h"

std::string CEditionMateriau::TexteDensite(double d) {
    return d > 0 && d < 1 ? Format("%.3e", d) : Format("%.3f", d);
}

double CEditionMateriau::LireDensite(const std::string& texte) {
    char* fin = nullptr;
    const double v = TexteEnDouble(texte.c_str(), &fin);
    return fin == texte.c_str() ? 0.0 : v;
}

std::string CEditionMateriau::TexteElement(const CElement& e) {
    return Format(" [%s]   %s", e.symbole.c_str(), e.nom.c_str());
}

std::string CEditionMateriau::SymboleDeChoix(const std::string& texte) {
    std::string s = TexteSupprimerEspaces(texte);
    const size_t p = s.find(']');
    if (p != std::string::npos) s = s.substr(0, p);
    return s.empty() ? s : s.substr(1);
}

std::vector<std::string> CEditionMateriau::Choix(const CTableElements& table) {
    std::vector<std::string> choix;
    for (int z = 1; z <= Z_MAX; ++z)
        if (const CElement* e = table.GetElement(z)) choix.push_back(TexteElement(*e));
    return choix;
}

namespace {

// Removes every occurrence of the symbol standing as an element (not followed by a lower-case
// letter), with the count that follows it.
void RetirerSymbole(std::string& formule, const std::string& symbole) {
    size_t p = 0;
    while ((p = formule.find(symbole, p)) != std::string::npos) {
        size_t fin = p + symbole.size();
        if (fin < formule.size() && std::islower(static_cast<unsigned char>(formule[fin]))) {
            p = fin;
            continue;
        }
        while (fin < formule.size() &&
               (std::isdigit(static_cast<unsigned char>(formule[fin])) || formule[fin] == '.' ||
                formule[fin] == ',' || formule[fin] == '%'))
            ++fin;
        formule.erase(p, fin - p);
    }
}

}  // namespace

bool CEditionMateriau::AppliquerFormule(CMateriau& m, std::string& formule,
                                        const CTableElements* table, std::vector<int>* retires) {
    m.commentaire = formule;
    if (!table) return false;
    CFormuleChimique f(formule);
    f.tableElements = table;
    if (!f.Analyser() || f.fractionsMassiques.empty()) return false;
    m.listeZ.clear();
    m.fractionsMassiques.clear();
    m.indicesIsotopes.clear();
    m.elements.clear();
    m.grandeursCalculees = false;
    for (size_t i = 0; i < f.fractionsMassiques.size() && i < f.numerosAtomiques.size(); ++i) {
        const int z = f.numerosAtomiques[i];
        if (z > Z_MAX) {
            if (const CElement* e = table->GetElement(z)) RetirerSymbole(formule, e->symbole);
            if (retires) retires->push_back(z);
            continue;
        }
        m.listeZ.push_back(z);
        m.fractionsMassiques.push_back(f.fractionsMassiques[i]);
    }
    m.commentaire = formule;
    return true;
}

std::vector<LigneComposition> CEditionMateriau::Lignes(const CMateriau& m,
                                                       const CTableElements* table) {
    std::vector<LigneComposition> lignes;
    for (size_t i = 0; i < m.listeZ.size(); ++i) {
        LigneComposition l;
        l.z = Format("%d", m.listeZ[i]);
        if (table)
            if (const CElement* e = table->GetElement(m.listeZ[i])) l.element = TexteElement(*e);
        const double f = i < m.fractionsMassiques.size() ? m.fractionsMassiques[i] : 0.0;
        l.fraction = Format("%07.4f", f * 100.0);
        lignes.push_back(l);
    }
    lignes.push_back({"", "...", ""});
    return lignes;
}

void CEditionMateriau::LireComposition(const std::vector<LigneComposition>& lignes, CMateriau& m) {
    m.listeZ.clear();
    m.fractionsMassiques.clear();
    m.indicesIsotopes.clear();
    m.elements.clear();
    m.grandeursCalculees = false;
    for (const LigneComposition& l : lignes) {
        int z = 0;
        double f = 0;
        if (!LireEntier(TexteSupprimerEspaces(l.z), z) || z <= 0 || z > Z_MAX) continue;
        if (!LireDouble(TexteSupprimerEspaces(l.fraction), f) || f > 100.0) continue;
        m.listeZ.push_back(z);
        m.fractionsMassiques.push_back(f / 100.0);
    }
    m.LierElements();
}

double CEditionMateriau::FractionProposee(const std::vector<LigneComposition>& lignes,
                                          size_t ligne) {
    double propre = 0;
    if (ligne < lignes.size() &&
        LireDouble(TexteSupprimerEspaces(lignes[ligne].fraction), propre) && propre > 0)
        return propre;
    double somme = 0;
    for (const LigneComposition& l : lignes) {
        double f = 0;
        if (LireDouble(TexteSupprimerEspaces(l.fraction), f)) somme += f;
    }
    return std::max(0.0, 100.0 - somme);
}

int CEditionMateriau::Verifier(const CMateriau& m, double& somme) {
    somme = 0;
    if (m.nom.empty()) return 34532;
    if (m.densite <= 1e-15) return 34533;
    if (m.densite > 100) return 34534;
    for (double f : m.fractionsMassiques) somme += f;
    const double fraction = somme;
    somme *= 100.0;
    if (fraction > 1.001) return 34535;
    if (fraction < 0.999) return 34536;
    std::set<int> vus;
    for (int z : m.listeZ)
        if (!vus.insert(z).second) return 34537;
    return 0;
}

void CEditionMateriau::Finaliser(CMateriau& m) {
    std::vector<int> z;
    std::vector<double> f;
    for (size_t i = 0; i < m.listeZ.size() && i < m.fractionsMassiques.size(); ++i)
        if (m.fractionsMassiques[i] > 0) {
            z.push_back(m.listeZ[i]);
            f.push_back(m.fractionsMassiques[i]);
        }
    m.listeZ = z;
    m.fractionsMassiques = f;
    m.elements.clear();
    m.grandeursCalculees = false;
    m.LierElements();
    m.CalculerGrandeurs();
}
