#include "exchange/novice/DecodageGEO.h"

#include <algorithm>
#include <cmath>

#include "foundation/CDPoint.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr int NUMERO_MAX = 1000000;
constexpr double ANGLE_PLEIN = 359.99999;

std::vector<std::string> Jetons(std::string texte) {
    std::replace(texte.begin(), texte.end(), '\t', ' ');
    std::vector<std::string> jetons;
    for (std::string& m : TexteDecouper(texte, ' '))
        if (!m.empty()) jetons.push_back(std::move(m));
    return jetons;
}

bool EstLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

double Arrondi(double v) { return std::floor(v * 10000 + 0.5) * 0.0001; }

// One body of the table: its word, the number of values, and how it fills the component (false
// when the values do not describe it).
struct Corps {
    const char* mot;
    int valeurs;
};

const Corps CORPS[] = {
    {"box", 6},       {"hol", 13},     {"xcylinder", 6}, {"ycylinder", 6},
    {"zcylinder", 6}, {"xannulus", 6}, {"yannulus", 6},  {"zannulus", 6},
    {"cake", 6},      {"xcone", 6},    {"ycone", 6},     {"zcone", 6},
    {"xpoly", 8},     {"ypoly", 8},    {"zpoly", 8},     {"sphere", 6},
};

// A point given by its coordinates across and along an axis, in the cyclic order.
CDPoint DepuisCyclique(int axe, double u, double v, double w) {
    double c[3];
    c[(axe + 1) % 3] = u;
    c[(axe + 2) % 3] = v;
    c[axe] = w;
    return CDPoint(c[0], c[1], c[2]);
}

// Fills the component for body b with the values; false when the values do not fit the body
// (unequal radii, zero or negative lengths).
bool Remplir(int b, const double* v, CComposant& c, CDPoint& placement) {
    const std::string mot = CORPS[b].mot;
    const int axe = mot[0] == 'x' ? 0 : mot[0] == 'y' ? 1 : 2;
    if (mot == "box") {
        c.type = CComposant::Boite;
        c.dim1 = std::fabs(v[1] - v[0]);
        c.dim2 = std::fabs(v[3] - v[2]);
        c.dim3 = std::fabs(v[5] - v[4]);
        placement = CDPoint((v[0] + v[1]) / 2, (v[2] + v[3]) / 2, (v[4] + v[5]) / 2);
        return c.dim1 > 0 && c.dim2 > 0 && c.dim3 > 0;
    }
    if (mot == "hol") {
        c.type = CComposant::Boite;
        c.dim1 = std::fabs(v[4]);
        c.dim2 = std::fabs(v[5]);
        c.dim3 = std::fabs(v[6]);
        c.epaisseur = std::fabs(v[7]);
        placement = CDPoint(v[0], v[1], v[2]);
        return c.dim1 > 0 && c.dim2 > 0 && c.dim3 > 0 &&
               2 * c.epaisseur < std::min({c.dim1, c.dim2, c.dim3});
    }
    if (mot == "cake") {
        c.type = CComposant::PortionCylindreZ;
        c.dim1 = v[1];
        c.dim2 = std::fabs(v[3] - v[2]);
        c.dim3 = v[4];
        c.dim4 = v[5];
        if (std::fabs(v[5] - v[4]) >= ANGLE_PLEIN) {
            c.dim3 = 0;
            c.dim4 = 360;
        }
        c.epaisseur = v[0] != 0 ? std::fabs(v[1] - v[0]) : 0;
        c.x = 0;
        c.y = 0;
        c.z = std::min(v[2], v[3]) + c.dim2 / 2;
        c.nbDivisions1 = 2;
        c.nbDivisions2 = 10;
        placement = CDPoint(0, 0, 0);
        return c.dim1 > 0 && c.dim2 > 0 && v[0] >= 0 && v[0] < v[1] && c.dim3 != c.dim4;
    }
    if (mot == "sphere") {
        c.type = CComposant::Sphere;
        c.dim1 = v[1];
        c.decalage = CDPoint(v[0], v[2], v[4]);
        c.nbDivisions1 = 15;
        c.nbDivisions2 = 15;
        placement = CDPoint(v[0], v[2], v[4]);
        return v[1] == v[3] && v[3] == v[5] && c.dim1 > 0;
    }
    const std::string forme = mot.substr(1);
    if (forme == "cylinder" || forme == "annulus") {
        c.type = CComposant::CylindreX + axe;
        const bool anneau = forme == "annulus";
        c.dim1 = anneau ? v[3] : v[1];
        c.dim2 = std::fabs(v[5] - v[4]);
        if (anneau) c.epaisseur = v[3] - v[1];
        placement = DepuisCyclique(axe, v[0], v[2], (v[4] + v[5]) / 2);
        if (!anneau && v[1] != v[3]) return false;
        return c.dim1 > 0 && c.dim2 > 0 && (!anneau || (v[1] >= 0 && v[1] < v[3]));
    }
    if (forme == "cone") {
        c.type = CComposant::ConeX + axe;
        const bool croissant = v[3] <= v[5];
        c.dim1 = croissant ? v[2] : v[4];
        c.dim2 = croissant ? v[4] : v[2];
        c.dim3 = std::fabs(v[5] - v[3]);
        placement = DepuisCyclique(axe, v[0], v[1], (v[3] + v[5]) / 2);
        return c.dim1 >= 0 && c.dim2 >= 0 && c.dim1 + c.dim2 > 0 && c.dim3 > 0;
    }
    // Prism: extrusion from V1 to V2 along the axis, three corners across it.
    c.type = CComposant::PrismeX + axe;
    c.dim1 = v[1] - v[0];
    c.coinsPrisme.clear();
    CDPoint centre(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const CDPoint p = DepuisCyclique(axe, v[2 + 2 * i], v[3 + 2 * i], 0);
        c.coinsPrisme.push_back(p);
        centre = CDPoint(centre.x + p.x / 3, centre.y + p.y / 3, centre.z + p.z / 3);
    }
    c.x = c.y = c.z = 0;
    const CDPoint demi = DepuisCyclique(axe, 0, 0, c.dim1 / 2);
    c.decalage = CDPoint(centre.x + demi.x, centre.y + demi.y, centre.z + demi.z);
    c.CalculerTriangleInterieur(0);
    placement = DepuisCyclique(axe, 0, 0, v[0]);
    const CDPoint& a = c.coinsPrisme[0];
    const CDPoint& p1 = c.coinsPrisme[1];
    const CDPoint& p2 = c.coinsPrisme[2];
    const double ux = p1.x - a.x, uy = p1.y - a.y, uz = p1.z - a.z;
    const double wx = p2.x - a.x, wy = p2.y - a.y, wz = p2.z - a.z;
    const double aire = std::hypot(uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx);
    return c.dim1 > 0 && aire > 0;
}

std::string NomCorps(int32_t type) {
    int numero = 32706;
    if (CComposant::EstCylindre(type)) numero = 32708;
    else if (CComposant::EstCone(type)) numero = 32707;
    else if (type == CComposant::Sphere) numero = 32709;
    else if (CComposant::EstPortionCylindre(type)) numero = 32858;
    else if (CComposant::EstPrisme(type)) numero = 32860;
    std::string nom = Texte(static_cast<unsigned>(numero));
    if (CComposant::EstCylindre(type) || CComposant::EstCone(type) || CComposant::EstPrisme(type))
        nom += "XYZ"[(type & 3) - 1];
    return nom;
}

}  // namespace

bool CDecodageGEO::ChercherMateriauParNom(const std::string& nom, const CListeMateriaux& liste,
                                          int& index) {
    const std::string cle = TexteMajuscules(nom);
    for (int i = 0; i < liste.GetTaille(); ++i)
        if (TexteMajuscules(liste.materiaux[static_cast<size_t>(i)].nom) == cle) {
            index = i;
            return true;
        }
    return false;
}

int CDecodageGEO::CreerMateriau(const std::string& nom, double densite, int numero,
                                CListeMateriaux& liste) {
    CMateriau m = liste.GetTaille() > 0 ? liste.materiaux.back() : CMateriau();
    m.nom = nom;
    m.commentaire.clear();
    m.densite = densite;
    m.numero = numero;
    if (liste.Ajouter(m)) return liste.GetTaille() - 1;
    return liste.Rechercher(&m);
}

bool CDecodageGEO::DecoderMateriau(const std::string& carte, CComposant& c, CListeMateriaux& liste,
                                   TableMateriauxDeck& table) {
    const int w = positionCorps_;
    if (w == 1) return false;
    if (w == 2) {
        c.materiau = 0;
        c.densite = 0;
        return true;
    }
    if (w != 3 && w != 4) return true;
    const std::string& mat =
        jetons_[static_cast<size_t>(positionMateriau_ > 0 ? positionMateriau_ - 1 : 1)];
    double densite = -1;
    if (w == 4) {
        double d = 0;
        if (!LireDouble(jetons_[2], d)) {
            messages.push_back(Format("%s\n\n%s", carte.c_str(), jetons_[2].c_str()));
            return false;
        }
        densiteEntiere_ = static_cast<int>(std::max(-1.0, std::min(d, 1e9)));
        densite = d < 0 ? -1 : d;
    }
    int index = -1;
    if (positionMateriau_ != 0) {
        if (!ChercherMateriauParNom(mat, liste, index)) {
            messages.push_back(w == 3 ? Format(Texte(34651).c_str(), carte.c_str())
                                      : "In line :\n\n" + carte + "\n\nMaterial not found");
            return false;
        }
        const CMateriau& m = liste.materiaux[static_cast<size_t>(index)];
        c.materiau = m.numero;
        c.densite = w == 3 || densite <= 0 ? m.densite : densite;
    } else {
        double nombre = 0;
        if (!LireDouble(mat, nombre) || nombre != std::floor(nombre) || nombre < 0 ||
            nombre > NUMERO_MAX) {
            messages.push_back(Format(Texte(81003).c_str(), carte.c_str()));
            return false;
        }
        const int numero = static_cast<int>(nombre);
        const auto it = table.find(numero);
        if (it != table.end() && it->second >= 0 && it->second < liste.GetTaille())
            index = it->second;
        else if (w == 4) {
            index = CreerMateriau(Texte(34013) + Format("#%d", numero), densite, numero, liste);
            table[numero] = index;
        }
        if (index >= 0) {
            const CMateriau& m = liste.materiaux[static_cast<size_t>(index)];
            c.materiau = m.numero;
            c.densite = w == 4 ? densite : m.densite;
        } else {
            c.materiau = numero;
            c.densite = -1;
        }
    }
    if (index >= 0 && liste.materiaux[static_cast<size_t>(index)].densite == -1)
        liste.materiaux[static_cast<size_t>(index)].densite = c.densite;
    return true;
}

bool CDecodageGEO::DecoderCorps(const std::string& carte, CComposant& c, CListeMateriaux& liste,
                                TableMateriauxDeck& table) {
    messages.clear();
    positionCorps_ = positionMateriau_ = 0;
    densiteEntiere_ = -1;
    const size_t barre = carte.find('/');
    const std::string corps = carte.substr(0, barre);
    std::string fin;
    if (barre != std::string::npos) {
        const size_t barre2 = carte.find('/', barre + 1);
        fin = carte.substr(barre + 1,
                           barre2 == std::string::npos ? std::string::npos : barre2 - barre - 1);
        std::string collee;
        for (const std::string& m : Jetons(fin)) collee += (collee.empty() ? "" : " ") + m;
        if (fin.size() > 1) fin = collee;
    }
    jetons_ = Jetons(corps);
    const int n = static_cast<int>(jetons_.size());
    int mots = 0;
    for (int i = 0; i < n; ++i) {
        if (!EstLettre(jetons_[static_cast<size_t>(i)][0])) continue;
        ++mots;
        if (mots == 1) positionCorps_ = i + 1;
        else if (mots == 2) {
            positionMateriau_ = positionCorps_;
            positionCorps_ = i + 1;
        } else messages.push_back(Texte(34648) + " " + jetons_[static_cast<size_t>(i)]);
    }
    c.epaisseur = -1;
    if (!DecoderMateriau(carte, c, liste, table)) return false;
    const std::string cle =
        positionCorps_ > 0
            ? TexteMinuscules(jetons_[static_cast<size_t>(positionCorps_ - 1)].substr(0, 3))
            : "";
    const int v = n - positionCorps_;
    std::vector<double> valeurs;
    for (int i = positionCorps_; i < n; ++i) {
        double x = 0;
        if (!LireDouble(jetons_[static_cast<size_t>(i)], x)) {
            messages.push_back(Texte(34649) + corps + "\n\n" + jetons_[static_cast<size_t>(i)] +
                               "\n");
            return false;
        }
        valeurs.push_back(x);
    }
    bool trouve = false;
    CDPoint placement(0, 0, 0);
    for (size_t b = 0; b < sizeof(CORPS) / sizeof(CORPS[0]) && !trouve; ++b) {
        if (std::string(CORPS[b].mot).compare(0, cle.size(), cle) != 0 || v != CORPS[b].valeurs)
            continue;
        CComposant essai(0, 0, " ");
        essai.epaisseur = -1;
        if (!Remplir(static_cast<int>(b), valeurs.data(), essai, placement)) continue;
        trouve = true;
        c.type = essai.type;
        c.dim1 = essai.dim1;
        c.dim2 = essai.dim2;
        c.dim3 = essai.dim3;
        c.dim4 = essai.dim4;
        c.epaisseur = essai.epaisseur;
        c.x = essai.x;
        c.y = essai.y;
        c.z = essai.z;
        c.decalage = essai.decalage;
        c.nbDivisions1 = essai.nbDivisions1;
        c.nbDivisions2 = essai.nbDivisions2;
        c.coinsPrisme = essai.coinsPrisme;
        c.triangleInterieur = essai.triangleInterieur;
    }
    if (!trouve) {
        std::string m = Texte(34649) + corps + "\n\n" + cle;
        for (const char* poly : {"xpoly", "ypoly", "zpoly"})
            if (!cle.empty() && std::string(poly).compare(0, cle.size(), cle) == 0) {
                m += Format("  (%d couple(s))", (v - 2) / 2);
                break;
            }
        messages.push_back(m + "\n");
        return false;
    }
    c.nom = c.densite <= 0 ? Texte(34650) : NomCorps(c.type);
    placement = CDPoint(Arrondi(placement.x), Arrondi(placement.y), Arrondi(placement.z));
    if (placement.x != 0 || placement.y != 0 || placement.z != 0)
        c.InsererTransformation(0, CTransformation(CTransformation::Translation, placement.x,
                                                   placement.y, placement.z, 0, 0, 0, 0));
    c.dim1 = Arrondi(c.dim1);
    c.dim2 = Arrondi(c.dim2);
    c.dim3 = Arrondi(c.dim3);
    c.dim4 = Arrondi(c.dim4);
    c.modeAffichage = CComposant::AffichageContours;
    if (!fin.empty()) c.commentaire = c.commentaire.empty() ? fin : c.commentaire + " - " + fin;
    return true;
}
