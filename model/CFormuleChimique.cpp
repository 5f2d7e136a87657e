#include "model/CFormuleChimique.h"

#include <utility>

#include "foundation/CChaine.h"
#include "physics_data/CTableElements.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr int TAILLE_FORMULE = 1024;  // at most 1023 characters are read
constexpr int TAILLE_NOMBRE = 64;     // a count or multiplier text holds at most 63 characters

void ChargerMessage(unsigned numero, std::string& message) {
    if (!ChargerTexte(numero, message)) message = Format("#%u", numero);
}

bool EstOuvrant(int code) {
    return code == CFormuleChimique::PARENTHESE_OUVRANTE ||
           code == CFormuleChimique::CROCHET_OUVRANT;
}
bool EstFermant(int code) {
    return code == CFormuleChimique::PARENTHESE_FERMANTE ||
           code == CFormuleChimique::CROCHET_FERMANT;
}
bool EstNombre(int code) {
    return code == CFormuleChimique::CHIFFRE || code == CFormuleChimique::POINT ||
           code == CFormuleChimique::VIRGULE;
}
void AjouterAuNombre(std::string& texte, char c) {
    if (static_cast<int>(texte.size()) < TAILLE_NOMBRE - 1) texte += c;
}
// A count or multiplier: the text read, 1 when that is not positive, a percentage divided by 100.
double LireNombre(const std::string& texte, bool pourcentage) {
    double v = LireReel(texte);
    if (!(v > 0)) v = 1.0;
    return pourcentage ? v / 100.0 : v;
}

}  // namespace

CFormuleChimique::CFormuleChimique(const std::string& texte) : formule(texte) {}

int CFormuleChimique::ClasseCaractere(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return MAJUSCULE;
    if (c >= 'a' && c <= 'z') return MINUSCULE;
    if (c >= '0' && c <= '9') return CHIFFRE;
    switch (c) {
        case '(': return PARENTHESE_OUVRANTE;
        case ')': return PARENTHESE_FERMANTE;
        case '[': return CROCHET_OUVRANT;
        case ']': return CROCHET_FERMANT;
        case '.': return POINT;
        case ',': return VIRGULE;
        case '%': return POURCENT;
        default: return AUTRE;
    }
}

std::string CFormuleChimique::TexteLu() const {
    std::string texte;
    CopierTexte(texte, TAILLE_FORMULE, formule);
    return texte;
}

bool CFormuleChimique::Verifier() {
    const std::string texte = TexteLu();
    std::vector<int>* listes[] = {
        &positionsMajuscules,           &positionsMinuscules,       &positionsChiffres,
        &positionsSeparateursDecimaux,  &positionsPourcent,         &positionsParenthesesOuvrantes,
        &positionsParenthesesFermantes, &positionsCrochetsOuvrants, &positionsCrochetsFermants};
    codesCaracteres.clear();
    for (auto* l : listes) l->clear();
    for (int i = 0; i < static_cast<int>(texte.size()); ++i) {
        const int code = ClasseCaractere(static_cast<unsigned char>(texte[i]));
        codesCaracteres.push_back(code);
        switch (code) {
            case MAJUSCULE: positionsMajuscules.push_back(i); break;
            case MINUSCULE: positionsMinuscules.push_back(i); break;
            case CHIFFRE: positionsChiffres.push_back(i); break;
            case POINT:
            case VIRGULE: positionsSeparateursDecimaux.push_back(i); break;
            case POURCENT: positionsPourcent.push_back(i); break;
            case PARENTHESE_OUVRANTE: positionsParenthesesOuvrantes.push_back(i); break;
            case PARENTHESE_FERMANTE: positionsParenthesesFermantes.push_back(i); break;
            case CROCHET_OUVRANT: positionsCrochetsOuvrants.push_back(i); break;
            case CROCHET_FERMANT: positionsCrochetsFermants.push_back(i); break;
            default: break;
        }
    }
    const auto n = [](const std::vector<int>& l) { return l.size(); };
    unsigned erreur = 0;
    if (positionsMajuscules.empty()) erreur = 34544;
    else if (n(positionsMinuscules) > n(positionsMajuscules)) erreur = 34545;
    else if (n(positionsParenthesesOuvrantes) > n(positionsParenthesesFermantes)) erreur = 34546;
    else if (n(positionsParenthesesFermantes) > n(positionsParenthesesOuvrantes)) erreur = 34547;
    else if (n(positionsCrochetsOuvrants) > n(positionsCrochetsFermants)) erreur = 34548;
    else if (n(positionsCrochetsFermants) > n(positionsCrochetsOuvrants)) erreur = 34549;
    if (erreur == 0) return true;
    ChargerMessage(erreur, message);
    return false;
}

void CFormuleChimique::ViderResultats() {
    numerosAtomiques.clear();
    elements.clear();
    nombresAtomes.clear();
    fractionsMassiques.clear();
}

// First pass: the multiplier of every bracketed group, groups numbered by their opening bracket.
bool CFormuleChimique::TrouverMultiplicateurs(const std::string& texte) {
    std::vector<int> ouverts;
    bool enAttente = false;
    bool pourcentage = false;
    std::string nombre;
    const auto fermer = [&]() {
        if (!enAttente) return;
        multiplicateursGroupes[ouverts.back()] = LireNombre(nombre, pourcentage);
        ouverts.pop_back();
        enAttente = false;
    };
    int groupe = 0;
    for (const char c : texte) {
        const int code = ClasseCaractere(static_cast<unsigned char>(c));
        if (EstOuvrant(code)) {
            fermer();
            ouverts.push_back(groupe++);
            multiplicateursGroupes.push_back(1.0);
        } else if (EstFermant(code)) {
            fermer();
            if (ouverts.empty()) return false;  // a group closed before it was opened
            enAttente = true;
            pourcentage = false;
            nombre.clear();
        } else if (!enAttente) {
            continue;
        } else if (EstNombre(code)) {
            AjouterAuNombre(nombre, c);
        } else if (code == POURCENT) {
            pourcentage = true;
        } else if (code == MAJUSCULE) {
            fermer();
        } else if (code == MINUSCULE) {
            fermer();
            return false;
        }
    }
    fermer();
    return true;
}

// Second pass: the elements with their counts, multiplied by the groups that hold them.
bool CFormuleChimique::AnalyserElements(const std::string& texte) {
    std::vector<int> ouverts;
    double m = 1.0;
    int groupe = 0;
    std::string symbole;
    bool complet = false;  // the symbol is whole; digits now form its count
    bool pourcentage = false;
    std::string nombre;
    const auto terminer = [&]() -> bool {
        if (symbole.empty()) return true;
        const double n = LireNombre(nombre, pourcentage);
        const int z = AjouterElement(symbole, n, m);
        symbole.clear();
        complet = false;
        pourcentage = false;
        nombre.clear();
        if (z > 0) return true;
        numerosAtomiques.clear();
        elements.clear();
        fractionsMassiques.clear();
        return false;
    };
    for (const char c : texte) {
        const int code = ClasseCaractere(static_cast<unsigned char>(c));
        if (code == MAJUSCULE) {
            if (!terminer()) return false;
            symbole = c;
        } else if (code == MINUSCULE) {
            if (symbole.size() != 1 || complet) return false;
            symbole += c;
            complet = true;
        } else if (EstNombre(code)) {
            if (symbole.size() == 1) complet = true;
            if (!symbole.empty()) AjouterAuNombre(nombre, c);
        } else if (code == POURCENT) {
            if (!symbole.empty()) pourcentage = true;
        } else if (EstOuvrant(code)) {
            if (!terminer()) return false;
            if (groupe >= static_cast<int>(multiplicateursGroupes.size())) return false;
            ouverts.push_back(groupe);
            m *= multiplicateursGroupes[groupe++];
        } else if (EstFermant(code)) {
            if (!terminer()) return false;
            if (ouverts.empty()) return false;
            m /= multiplicateursGroupes[ouverts.back()];
            ouverts.pop_back();
        }
    }
    return terminer();
}

bool CFormuleChimique::Analyser() {
    ViderResultats();
    if (!Verifier()) return false;
    const std::string texte = TexteLu();
    multiplicateursGroupes.clear();
    const bool groupes =
        !positionsParenthesesOuvrantes.empty() || !positionsCrochetsOuvrants.empty();
    if ((groupes && !TrouverMultiplicateurs(texte)) || !AnalyserElements(texte) ||
        numerosAtomiques.empty()) {
        ViderResultats();
        return false;
    }
    const size_t n = numerosAtomiques.size();
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (numerosAtomiques[j] < numerosAtomiques[i]) {
                std::swap(numerosAtomiques[i], numerosAtomiques[j]);
                std::swap(elements[i], elements[j]);
                std::swap(nombresAtomes[i], nombresAtomes[j]);
            }
    double total = 0;
    for (size_t i = 0; i < n; ++i) total += nombresAtomes[i] * elements[i].masseMolaire;
    if (!(total > 0)) {
        ViderResultats();
        return false;
    }
    for (size_t i = 0; i < n; ++i)
        fractionsMassiques.push_back(nombresAtomes[i] * elements[i].masseMolaire / total);
    return true;
}

CElement CFormuleChimique::ChercherElement(const std::string& symbole) const {
    if (tableElements) {
        for (int z = 1; z <= tableElements->nombreElements; ++z) {
            const CElement* e = tableElements->GetElement(z);
            if (e && e->symbole == symbole) return *e;
        }
    }
    return CElement();
}

int CFormuleChimique::AjouterElement(const std::string& symbole, double nombre,
                                     double multiplicateur) {
    const CElement e = ChercherElement(symbole);
    const int z = static_cast<int>(e.numeroAtomique);
    for (size_t i = 0; i < numerosAtomiques.size(); ++i)
        if (numerosAtomiques[i] == z) {
            nombresAtomes[i] += nombre * multiplicateur;
            return z;
        }
    if (z > 0) {
        elements.push_back(e);
        numerosAtomiques.push_back(z);
        nombresAtomes.push_back(nombre * multiplicateur);
    }
    return z;
}
