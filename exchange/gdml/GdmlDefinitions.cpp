// Defines, units, positions and rotations of the GDML reader.
#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "exchange/TextesExchange.h"
#include "exchange/gdml/CGdmlImport.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

enum GenreUnite { LONGUEUR, ANGLE, DENSITE };

// The direction of facteur depends on the kind. For a length it counts units per millimetre, so
// values are divided by it: 2 cm is 2 / 0.1 = 20 mm. For an angle it is degrees per unit and for a
// density g/cm3 per unit, so values are multiplied.
struct Unite {
    const char* texte;  // upper case
    double facteur;
    GenreUnite genre;
};

// The degree per radian of the files' convention: 180/pi in single precision.
constexpr double kRadian = 57.295780181884766;

const Unite kUnites[] = {
    {"DEGRE", 1, ANGLE},        {"DEGREE", 1, ANGLE},        {"DEGRES", 1, ANGLE},
    {"DEGREES", 1, ANGLE},      {"DEG", 1, ANGLE},           {"D", 1, ANGLE},
    {"RADIAN", kRadian, ANGLE}, {"RADIANS", kRadian, ANGLE}, {"RAD", kRadian, ANGLE},
    {"R", kRadian, ANGLE},      {"KM", 1e-6, LONGUEUR},      {"HM", 1e-5, LONGUEUR},
    {"DAM", 1e-4, LONGUEUR},    {"M", 0.001, LONGUEUR},      {"DM", 0.01, LONGUEUR},
    {"CM", 0.1, LONGUEUR},      {"MM", 1, LONGUEUR},         {"NM", 1e6, LONGUEUR},
    {"G/CM3", 1, DENSITE},      {"KG/M3", 0.001, DENSITE},   {"KG/MM3", 1e6, DENSITE},
    {"MG/CM3", 0.001, DENSITE},
};

const Unite kMicrometre = {"U03BCM", 1000, LONGUEUR};

// Null for an unknown unit, which both factor methods turn into 1. The table is matched without
// regard to case; kMicrometre is compared with the text as given.
const Unite* TrouverUnite(const std::string& unite) {
    if (unite == kMicrometre.texte) return &kMicrometre;
    const std::string u = TexteMajuscules(unite);
    for (const Unite& x : kUnites)
        if (u == x.texte) return &x;
    return nullptr;
}

std::string Attribut(const TiXmlElement* e, const char* nom) {
    const char* v = e->Attribute(nom);
    return v ? v : "";
}

}  // namespace

double CGdmlImport::FacteurUnite(const std::string& unite) {
    const Unite* u = TrouverUnite(unite);
    return u ? u->facteur : 1.0;
}

// Gives the multiplier to the units defines are kept in, where FacteurUnite gives the raw table
// figure: CM gives 1 / 0.1 = 10, DEG gives pi / 180. The exact comparison with kRadian holds
// because the table stores that same constant.
double CGdmlImport::FacteurInterne(const std::string& unite) {
    const Unite* u = TrouverUnite(unite);
    if (!u) return 1.0;
    switch (u->genre) {
        case LONGUEUR: return 1.0 / u->facteur;
        case ANGLE: return u->facteur == kRadian ? 1.0 : u->facteur * (3.141592653589793 / 180.0);
        case DENSITE: return u->facteur;
    }
    return 1.0;
}

// A missing attribute counts as 0 and succeeds; only an overlong text fails, after a warning. Text
// is tried as a literal, then as a define, then as an expression, whose result may not be finite,
// so callers test it.
bool CGdmlImport::EvaluerAttribut(const TiXmlAttribute* attribut, double& valeur) {
    valeur = 0;
    if (!attribut) return true;
    const std::string texte = attribut->ValueStr();
    if (texte.size() > kAttributMax) {
        Avertir(Texte(34581) + attribut->NameTStr());
        return false;
    }
    // A plain number, taken at once when printing it gives back the text.
    double v = 0;
    // Printing back tells a literal from the start of an expression: 12.5 matches the head of
    // 12.500000, while 10*2 may be read as 10 but prints 10.0 over four characters and goes on to
    // the evaluator.
    if (LireFormat(texte.c_str(), "%lf", &v) == 1 && std::isfinite(v) &&
        Format("%f", v).substr(0, texte.size()) == texte) {
        valeur = v;
        return true;
    }
    // The table comes before the evaluator so that PI, HALFPI and TWOPI give the fixed values
    // stored by LireDefinition.
    if (GetDefinition(TexteMajuscules(texte), valeur)) return true;
    valeur = m_evaluateur.Evaluer(texte).real();
    return true;
}

bool CGdmlImport::GetDefinition(const std::string& nomMajuscules, double& valeur) const {
    const auto it = indexDefinitions_.find(nomMajuscules);
    if (it == indexDefinitions_.end()) return false;
    valeur = m_valeursDefinitions[it->second];
    return true;
}

bool CGdmlImport::LireDefinition(const TiXmlElement* e) {
    const std::string nom = Attribut(e, "name");
    std::string valeur = Attribut(e, "value");
    const char* unite = e->Attribute("unit");
    const double f = unite ? FacteurUnite(unite) : 1.0;
    if (nom.empty()) {
        Avertir(Texte(34581) + nom);
        return false;
    }
    if (valeur.empty() && TexteMinuscules(e->ValueStr()) == "expression") {
        const TiXmlNode* contenu = e->FirstChild();
        if (!contenu || !contenu->ToText()) {
            Avertir(Texte(34581) + nom);
            return false;
        }
        valeur = contenu->ValueStr();
    }
    // The expression as it would be written out: name=(value)/factor.
    const size_t longueur =
        nom.size() + 1 + valeur.size() + (f != 1.0 ? 3 + Format("%f", f).size() : 0);
    // For a = 10 in cm the count is 1 + 1 + 2 + 3 + 8 = 15, the size of a=(10)/0.100000.
    if (longueur > kDefinitionMax || valeur.size() > kAttributMax) {
        Avertir(Texte(34581) + nom);
        return false;
    }
    Complexe v = m_evaluateur.Evaluer(nom + "=" + valeur);
    // Lengths in millimetres, angles in radians, densities in g/cm3.
    const double k = unite ? FacteurInterne(unite) : 1.0;
    // The converted value is given back to the evaluator, so later expressions using the name work
    // in internal units: 2 cm is seen as 20.
    if (k != 1.0) {
        v *= k;
        m_evaluateur.Affecter(nom, v);
    }
    double reel = v.real();
    const std::string majuscules = TexteMajuscules(nom);
    // Only the table gets these constants; the evaluator keeps the value computed above.
    if (majuscules == "HALFPI") reel = 1.5707963705062866;
    else if (majuscules == "PI") reel = 3.141592653589793;
    else if (majuscules == "TWOPI") reel = 6.2831854820251465;
    // The size is read before the push, so it is the index of the entry about to be added. When a
    // name comes twice, emplace keeps pointing at the first entry.
    indexDefinitions_.emplace(majuscules, m_nomsDefinitions.size());
    m_nomsDefinitions.push_back(majuscules);
    m_valeursDefinitions.push_back(reel);
    return true;
}

// Fills position or rotation according to balise and leaves the other untouched. NaN coordinates
// and other tags fail.
bool CGdmlImport::LireValeursPlacement(const TiXmlElement* e, const std::string& balise,
                                       std::string& nom, bool formePlacement, CDPoint& position,
                                       std::vector<CTransformation>& rotation) {
    nom = Attribut(e, "name");
    std::string unite = Attribut(e, "unit");
    double c[3] = {0, 0, 0};
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const TiXmlAttribute* a = nullptr;
        for (const TiXmlAttribute* x = e->FirstAttribute(); x; x = x->Next())
            if (x->NameTStr() == axes[i]) a = x;
        if (!EvaluerAttribut(a, c[i])) return false;
    }
    if (std::isnan(c[0]) || std::isnan(c[1]) || std::isnan(c[2])) return false;
    if (balise == "position") {
        if (unite.empty()) unite = "MM";
        const double f = FacteurUnite(unite);
        position = CDPoint(c[0] / f, c[1] / f, c[2] / f);
        return true;
    }
    if (balise != "rotation") {
        Avertir(Texte(34582) + nom);
        return false;
    }
    if (unite.empty()) unite = "RADIAN";
    const double f = FacteurUnite(unite);
    // The solid is turned by Rx(-x) Ry(-y) Rz(-z), one record per axis so that the composed
    // matrix is exact; the inverted form is Rz(z) Ry(y) Rx(x).
    rotation.clear();
    // With x = 90 and z = 45 degrees the list is X -90, Z -45. For formePlacement it is X 90, Z
    // 45, then reversed to Z 45, X 90: signs and order must both change for one to be the inverse
    // of the other.
    for (int i = 0; i < 3; ++i) {
        if (c[i] == 0) continue;
        const double angle = formePlacement ? f * c[i] : -f * c[i];
        rotation.emplace_back(CTransformation::Rotation, i == 0, i == 1, i == 2, 0, 0, 0, angle);
    }
    // The list is never left empty: no turn at all becomes one zero-angle record about X.
    if (rotation.empty()) rotation.emplace_back(CTransformation::Rotation, 1, 0, 0, 0, 0, 0, 0);
    else if (formePlacement) std::reverse(rotation.begin(), rotation.end());
    return true;
}

// Nothing is stored when reading fails. A repeated name takes the later value, unlike a define,
// whose first value stays.
bool CGdmlImport::LirePlacement(const TiXmlElement* e, const std::string& balise, std::string& nom,
                                bool formePlacement) {
    CDPoint position;
    std::vector<CTransformation> r;
    if (!LireValeursPlacement(e, balise, nom, formePlacement, position, r)) return false;
    if (balise == "position") {
        m_positions[nom] = position;
        return true;
    }
    auto it = m_rotations.find(nom);
    if (it != m_rotations.end()) {
        // Unnamed rotations share the empty key and replace one another without a warning.
        if (!nom.empty()) Avertir(Texte(TXT_GDML_ROTATION_REDEFINIE) + nom);
        it->second = std::move(r);
    } else {
        m_rotations.emplace(nom, std::move(r));
    }
    return true;
}

bool CGdmlImport::GetPosition(const std::string& nom, CDPoint& p) const {
    const auto it = m_positions.find(nom);
    if (it == m_positions.end()) return false;
    p = it->second;
    return true;
}

bool CGdmlImport::GetRotation(const std::string& nom,
                              std::vector<CTransformation>& rotation) const {
    const auto it = m_rotations.find(nom);
    if (it == m_rotations.end()) return false;
    rotation = it->second;
    return true;
}
