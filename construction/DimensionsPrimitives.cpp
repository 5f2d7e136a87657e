#include "construction/DimensionsPrimitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/Application.h"
#include "model/CComposant.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

using F = FamillePrimitive;
using G = GenreChamp;

constexpr double kGrand = 1e30;

// One remembered value: its name, the control whose member it is (-1: the axis), its width.
struct ValeurStockee {
    const char* nom;
    int controle;
    bool entier;
};

const std::vector<ValeurStockee>& Stockage(F f) {
    static const std::vector<ValeurStockee> boite{{"Boite : Lx", 3542, false},
                                                  {"Boite : Ly", 3543, false},
                                                  {"Boite : Lz", 3544, false},
                                                  {"Boite : Epaisseur", 3546, false}};
    static const std::vector<ValeurStockee> plan{
        {"Plan : Lx", 3562, false}, {"Plan : Ly", 3563, false}, {"Plan : Epaisseur", 3564, false}};
    static const std::vector<ValeurStockee> cylindre{
        {"Cylindre : Rayon", 3585, false},
        {"Cylindre : Hauteur", 3586, false},
        {"Cylindre : Epaisseur", 3588, false},
        {"Cylindre : divisions, hauteur", 3589, true},
        {"Cylindre : divisions, circonference", 3590, true},
        {"Cylindre : axe", -1, true}};
    static const std::vector<ValeurStockee> cone{{"Cone : Lx", 3605, false},
                                                 {"Cone : Ly", 3606, false},
                                                 {"Cone : Lz", 3607, false},
                                                 {"Cone : Epaisseur", 3609, false},
                                                 {"Cone : divisions, hauteur", 3610, true},
                                                 {"Cone : divisions, circonference", 3611, true},
                                                 {"Cone : axe", -1, true}};
    static const std::vector<ValeurStockee> cake{{"Cake : Rayon", 2205, false},
                                                 {"Cake : Hauteur", 2206, false},
                                                 {"Cake : Angle1", 2207, false},
                                                 {"Cake : Angle2", 2208, false},
                                                 {"Cake : Epaisseur", 2210, false},
                                                 {"Cake : divisions, hauteur", 2211, true},
                                                 {"Cake : divisions, circonference", 2212, true},
                                                 {"Cake : axe", -1, true}};
    static const std::vector<ValeurStockee> sphere{
        {"Sphere : Lx", 3652, false},
        {"Sphere : Epaisseur", 3654, false},
        {"Sphere : divisions, hauteur", 3655, true},
        {"Sphere : divisions, circonference", 3656, true}};
    static const std::vector<ValeurStockee> prisme{
        {"Triangle : axe", -1, true},           {"Triangle : coordX1", 2255, false},
        {"Triangle : coordX2", 2258, false},    {"Triangle : coordX3", 2261, false},
        {"Triangle : coordY1", 2256, false},    {"Triangle : coordY2", 2259, false},
        {"Triangle : coordY3", 2262, false},    {"Triangle : coordZ1", 2257, false},
        {"Triangle : coordZ2", 2260, false},    {"Triangle : coordZ3", 2263, false},
        {"Triangle : Profondeur", 2264, false}, {"Triangle : Epaisseur", 2266, false}};
    switch (f) {
        case F::Boite: return boite;
        case F::Plan: return plan;
        case F::Cylindre: return cylindre;
        case F::Cone: return cone;
        case F::Cake: return cake;
        case F::Sphere: return sphere;
        case F::Prisme: break;
    }
    return prisme;
}

const ChampDimension* TrouverChamp(const std::vector<ChampDimension>& champs, int controle) {
    for (const ChampDimension& c : champs)
        if (c.controle == controle) return &c;
    return nullptr;
}

std::string Nombre(double v) { return Format("%.15g", v); }

// A prism coordinate edit: its corner (0..2) and coordinate (0 x, 1 y, 2 z).
bool CoordonneePrisme(int controle, int& coin, int& axe) {
    if (controle < 2255 || controle > 2263) return false;
    coin = (controle - 2255) / 3;
    axe = (controle - 2255) % 3;
    return true;
}

double& Coordonnee(CDPoint& p, int axe) { return axe == 0 ? p.x : axe == 1 ? p.y : p.z; }

}  // namespace

int TypeDeBase(F f) {
    switch (f) {
        case F::Boite: return CComposant::Boite;
        case F::Plan: return CComposant::Plan;
        case F::Cylindre: return CComposant::CylindreX;
        case F::Cone: return CComposant::ConeX;
        case F::Cake: return CComposant::PortionCylindreX;
        case F::Sphere: return CComposant::Sphere;
        case F::Prisme: break;
    }
    return CComposant::PrismeX;
}

bool FamilleDuType(int type, F& f) {
    if (type == CComposant::Boite) f = F::Boite;
    else if (type == CComposant::Plan) f = F::Plan;
    else if (CComposant::EstCylindre(type)) f = F::Cylindre;
    else if (CComposant::EstCone(type)) f = F::Cone;
    else if (CComposant::EstPortionCylindre(type)) f = F::Cake;
    else if (type == CComposant::Sphere) f = F::Sphere;
    else if (CComposant::EstPrisme(type)) f = F::Prisme;
    else return false;
    return true;
}

bool FamilleAvecAxe(F f) {
    return f == F::Cylindre || f == F::Cone || f == F::Cake || f == F::Prisme;
}
bool FamilleAvecPlein(F f) { return f != F::Plan; }
bool FamilleAvecDivisions(F f) {
    return f == F::Cylindre || f == F::Cone || f == F::Cake || f == F::Sphere;
}

CDimensionsPrimitive CDimensionsPrimitive::Defauts(F f) {
    CDimensionsPrimitive v;
    v.famille = f;
    switch (f) {
        case F::Boite: v.epaisseur = 0; break;
        case F::Cone: v.ly = 0; break;
        case F::Sphere: v.divisionsHauteur = 15; break;
        case F::Prisme:
            v.axe = 2;
            v.coins = {CDPoint(10, 0, 0), CDPoint(0, 10, 0), CDPoint(0, 0, 0)};
            break;
        default: break;
    }
    return v;
}

int CDimensionsPrimitive::Type() const {
    return TypeDeBase(famille) + (FamilleAvecAxe(famille) ? axe : 0);
}

std::vector<ChampDimension> ChampsDimensions(F f) {
    const double lmin = 1e-6;
    switch (f) {
        case F::Boite:
            return {{3542, G::Longueur, lmin, kGrand, true},
                    {3543, G::Longueur, lmin, kGrand, true},
                    {3544, G::Longueur, lmin, kGrand, true},
                    {3546, G::Epaisseur, 0, 0, true}};
        case F::Plan:
            return {{3562, G::Longueur, lmin, kGrand, true},
                    {3563, G::Longueur, lmin, kGrand, true},
                    {3564, G::Epaisseur, 0, 0, true}};
        case F::Cylindre:
            return {{3585, G::Longueur, lmin, kGrand, true},
                    {3586, G::Longueur, lmin, kGrand, true},
                    {3588, G::Epaisseur, 0, 0, true},
                    {3589, G::Entier, 1, 1000, false},
                    {3590, G::Entier, 6, 1000, false}};
        case F::Cone:
            return {{3605, G::Longueur, 0, kGrand, true},    {3606, G::Longueur, 0, kGrand, true},
                    {3607, G::Longueur, lmin, kGrand, true}, {3609, G::Epaisseur, 0, 0, true},
                    {3610, G::Entier, 1, 1000, false},       {3611, G::Entier, 6, 1000, false}};
        case F::Cake:
            return {
                {2205, G::Longueur, lmin, kGrand, true}, {2206, G::Longueur, lmin, kGrand, true},
                {2207, G::Angle, -1800, 1800, true},     {2208, G::Angle, -1800, 1800, true},
                {2210, G::Epaisseur, 0, 0, true},        {2211, G::Entier, 1, 1000, false},
                {2212, G::Entier, 6, 1000, false}};
        case F::Sphere:
            return {{3652, G::Longueur, lmin, kGrand, true},
                    {3654, G::Epaisseur, 0, 0, true},
                    {3655, G::Entier, 1, 1000, false},
                    {3656, G::Entier, 6, 1000, false}};
        case F::Prisme: break;
    }
    std::vector<ChampDimension> c{{2264, G::Longueur, lmin, kGrand, true}};
    for (int id : {2255, 2258, 2261, 2256, 2259, 2262, 2257, 2260, 2263})
        c.push_back({id, G::Coordonnee, -kGrand, kGrand, true});
    c.push_back({2266, G::Epaisseur, 0, 0, true});
    return c;
}

double* ValeurReelle(CDimensionsPrimitive& v, int id) {
    int coin = 0, axe = 0;
    if (CoordonneePrisme(id, coin, axe))
        return &Coordonnee(v.coins[static_cast<size_t>(coin)], axe);
    switch (id) {
        case 3542:
        case 3562:
        case 3605:
        case 3652: return &v.lx;
        case 3543:
        case 3563:
        case 3606: return &v.ly;
        case 3544:
        case 3607: return &v.lz;
        case 3585:
        case 2205: return &v.rayon;
        case 3586:
        case 2206: return &v.hauteur;
        case 2207: return &v.angle1;
        case 2208: return &v.angle2;
        case 2264: return &v.profondeur;
        case 3546:
        case 3564:
        case 3588:
        case 3609:
        case 2210:
        case 3654:
        case 2266: return &v.epaisseur;
        default: return nullptr;
    }
}

int* ValeurEntiere(CDimensionsPrimitive& v, int id) {
    switch (id) {
        case 3589:
        case 3610:
        case 2211:
        case 3655: return &v.divisionsHauteur;
        case 3590:
        case 3611:
        case 2212:
        case 3656: return &v.divisionsCirconference;
        case -1: return &v.axe;
        default: return nullptr;
    }
}

ControlesFamille Controles(F f) {
    switch (f) {
        case F::Boite: return {3540, 3541, 0, 3545, 3546};
        case F::Plan: return {3560, 3561, 0, 0, 3564};
        case F::Cylindre: return {3580, 3581, 3582, 3587, 3588};
        case F::Cone: return {3600, 3601, 3602, 3608, 3609};
        case F::Cake: return {2200, 2201, 2202, 2209, 2210};
        case F::Sphere: return {3650, 3651, 0, 3653, 3654};
        case F::Prisme: break;
    }
    return {2250, 2251, 2252, 2265, 2266};
}

std::array<int, 3> ControlesCoordonneesAxe(int axe) {
    const int a = std::clamp(axe, 0, 2);
    return {2255 + a, 2258 + a, 2261 + a};
}

double RayonInscrit(const std::array<CDPoint, 3>& p) {
    auto d = [](const CDPoint& a, const CDPoint& b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                         (a.z - b.z) * (a.z - b.z));
    };
    const double perimetre = d(p[1], p[2]) + d(p[2], p[0]) + d(p[0], p[1]);
    if (!(perimetre > 0)) return 0.0;
    const double ux = p[1].x - p[0].x, uy = p[1].y - p[0].y, uz = p[1].z - p[0].z;
    const double vx = p[2].x - p[0].x, vy = p[2].y - p[0].y, vz = p[2].z - p[0].z;
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    const double aire = 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
    return 2 * aire / perimetre;
}

BornesParoi BornesEpaisseur(const CDimensionsPrimitive& v) {
    switch (v.famille) {
        case F::Boite: return {1e-6, std::max(std::min({v.lx, v.ly, v.lz}) / 2 - 1e-6, 1e-6), 0};
        case F::Plan: return {1e-6, kGrand, 0};
        case F::Cylindre:
        case F::Cake: return {1e-5, std::max(v.rayon - 1e-6, 1e-5), 0};
        case F::Cone: {
            const double rmax = std::max(v.lx, v.ly);
            const double pente = (v.lx - v.ly) / v.lz;
            return {1e-6, std::max(rmax / std::sqrt(1 + pente * pente) - 1e-6, 1e-6), 0};
        }
        case F::Sphere: return {1e-6, std::max(v.lx - 1e-6, 1e-6), 0};
        case F::Prisme: break;
    }
    const double r = RayonInscrit(v.coins);
    return {1e-6, r < 1e-6 ? 2e-6 : r - 1e-6, 1e-6};
}

std::string MessagePlage(double minimum, double maximum, bool entier) {
    std::string t = Texte(entier ? 71502 : 71501);
    if (entier) {
        if (FormatAccepte(t, "dd"))
            return Format(t.c_str(), static_cast<int>(minimum), static_cast<int>(maximum));
    } else if (FormatAccepte(t, "ss")) {
        return Format(t.c_str(), Nombre(minimum).c_str(), Nombre(maximum).c_str());
    }
    return Nombre(minimum) + " .. " + Nombre(maximum);
}

ResultatValidation ValiderDimensions(const std::map<int, std::string>& textes,
                                     CDimensionsPrimitive& v) {
    ResultatValidation r;
    auto echec = [&r](int controle, std::string message) {
        r.ok = false;
        r.controle = controle;
        r.message = std::move(message);
        return r;
    };
    auto texte = [&textes](int id) {
        const auto it = textes.find(id);
        return it == textes.end() ? std::string() : it->second;
    };
    CDimensionsPrimitive w = v;
    const std::array<int, 3> surAxe = ControlesCoordonneesAxe(w.axe);
    for (const ChampDimension& c : ChampsDimensions(w.famille)) {
        if (c.genre == G::Entier) {
            int n = 0;
            if (!LireEntier(texte(c.controle), n) || n < c.minimum || n > c.maximum)
                return echec(c.controle, MessagePlage(c.minimum, c.maximum, true));
            *ValeurEntiere(w, c.controle) = n;
            continue;
        }
        if (c.genre == G::Epaisseur) {
            if (w.famille == F::Prisme && RayonInscrit(w.coins) < 1e-6)
                return echec(0, Texte(34900));
            if (w.plein && FamilleAvecPlein(w.famille)) {
                double e = 0;  // the disabled edit's value, not checked
                if (LireDouble(texte(c.controle), e)) w.epaisseur = std::fabs(e);
                continue;
            }
            const BornesParoi b = BornesEpaisseur(w);
            double e = 0;
            if (!LireDouble(texte(c.controle), e) || e + b.decalage < b.minimum ||
                e + b.decalage > b.maximum)
                return echec(c.controle, MessagePlage(b.minimum, b.maximum, false));
            w.epaisseur = e;
            continue;
        }
        double x = 0;
        const bool nombre = LireDouble(texte(c.controle), x);
        if (c.genre == G::Coordonnee &&
            std::find(surAxe.begin(), surAxe.end(), c.controle) != surAxe.end()) {
            *ValeurReelle(w, c.controle) = 0;  // the triangle lies in the plane through the origin
            continue;
        }
        if (!nombre || x < c.minimum || x > c.maximum)
            return echec(c.controle, MessagePlage(c.minimum, c.maximum, false));
        *ValeurReelle(w, c.controle) = x;
        if (c.controle == 2208 && w.angle2 == w.angle1) {
            const std::string t = Texte(71503);
            return echec(c.controle,
                         FormatAccepte(t, "s") ? Format(t.c_str(), Nombre(w.angle1).c_str()) : t);
        }
    }
    if (w.famille == F::Plan) w.plein = false;
    v = w;
    return r;
}

void Accepter(CDimensionsPrimitive& v) {
    if (!v.plein || !FamilleAvecPlein(v.famille)) return;
    v.epaisseur = v.famille == F::Prisme ? -0.25 : -std::fabs(v.epaisseur);
}

// ---------------------------------------------------------------------------------------------
// Settings

CDimensionsPrimitive LireDimensions(F f) {
    CDimensionsPrimitive v = CDimensionsPrimitive::Defauts(f);
    const std::string& cle = cleRegistreApplication;
    if (cle.empty() || !RegistreCleExiste(cle)) return v;
    const std::vector<ChampDimension> champs = ChampsDimensions(f);
    const CDimensionsPrimitive defauts = v;
    double paroi = v.epaisseur;
    bool paroiLue = false;
    for (const ValeurStockee& s : Stockage(f)) {
        std::vector<uint8_t> octets;
        if (!RegistreLireOctets(cle, s.nom, octets)) continue;
        if (s.entier) {
            int32_t n = 0;
            if (octets.size() != sizeof n) continue;
            std::memcpy(&n, octets.data(), sizeof n);
            if (s.controle == -1) {
                v.axe = n >= 0 && n <= 2 ? n : 2;
                continue;
            }
            const ChampDimension* c = TrouverChamp(champs, s.controle);
            if (c && n >= c->minimum && n <= c->maximum) *ValeurEntiere(v, s.controle) = n;
            continue;
        }
        double x = 0;
        if (octets.size() != sizeof x) continue;
        std::memcpy(&x, octets.data(), sizeof x);
        if (!std::isfinite(x)) continue;
        int coin = 0, axe = 0;
        if (f == F::Prisme && CoordonneePrisme(s.controle, coin, axe) && axe == v.axe)
            continue;  // along the axis: 0
        const ChampDimension* c = TrouverChamp(champs, s.controle);
        if (!c) continue;
        if (c->genre == G::Epaisseur) {
            paroi = x;
            paroiLue = true;
            continue;
        }
        if (x >= c->minimum && x <= c->maximum) *ValeurReelle(v, s.controle) = x;
    }
    if (f == F::Prisme)
        for (int id : ControlesCoordonneesAxe(v.axe)) *ValeurReelle(v, id) = 0;
    if (paroiLue) {
        // A solid's wall is 0 or below; a hollow one must lie within the limits of the lengths read.
        const BornesParoi b = BornesEpaisseur(v);
        const bool plein = paroi <= 0 && f != F::Plan && paroi >= -kGrand;
        if (plein || (paroi + b.decalage >= b.minimum && paroi + b.decalage <= b.maximum))
            v.epaisseur = paroi;
        else v.epaisseur = defauts.epaisseur;
    }
    return v;
}

void EcrireDimensions(const CDimensionsPrimitive& valeurs) {
    const std::string& cle = cleRegistreApplication;
    if (cle.empty() || !RegistreCleExiste(cle)) return;
    CDimensionsPrimitive v = valeurs;
    for (const ValeurStockee& s : Stockage(v.famille)) {
        if (s.entier) {
            const int32_t n = *ValeurEntiere(v, s.controle);
            RegistreEcrireOctets(cle, s.nom, &n, sizeof n);
        } else {
            const double x = *ValeurReelle(v, s.controle);
            RegistreEcrireOctets(cle, s.nom, &x, sizeof x);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Preview and components

double LongueurApercu(const std::string& texte) {
    const char* debut = texte.c_str();
    char* fin = nullptr;
    const double x = std::fabs(TexteEnDouble(debut, &fin));
    return fin == debut || x == 0 || !std::isfinite(x) ? 1e-5 : x;
}

double ValeurSigneeApercu(const std::string& texte) {
    const char* debut = texte.c_str();
    char* fin = nullptr;
    const double x = TexteEnDouble(debut, &fin);
    return fin == debut || !std::isfinite(x) ? 0.0 : x;
}

void DefinirPrimitive(CComposant& c, const CDimensionsPrimitive& v, int type, double opacite) {
    switch (v.famille) {
        case F::Boite: c.DefinirBoite(v.lx, v.ly, v.lz, v.epaisseur, opacite); break;
        case F::Plan: c.DefinirPlan(v.lx, v.ly, v.epaisseur, opacite); break;
        case F::Cylindre: c.DefinirCylindre(v.hauteur, v.rayon, v.epaisseur, type, opacite); break;
        case F::Cone: c.DefinirCone(v.lz, v.lx, v.ly, v.epaisseur, type, opacite); break;
        case F::Cake:
            c.DefinirPortionCylindre(v.hauteur, v.rayon, v.angle1, v.angle2, v.epaisseur, type,
                                     opacite);
            break;
        case F::Sphere: c.DefinirSphere(v.lx, v.epaisseur, opacite); break;
        case F::Prisme:
            c.DefinirTriangle(v.profondeur, v.coins[0], v.coins[1], v.coins[2], v.epaisseur, type,
                              opacite);
            break;
    }
}

CDimensionsPrimitive DimensionsDuComposant(const CComposant& c) {
    F f = F::Boite;
    FamilleDuType(c.type, f);
    CDimensionsPrimitive v = CDimensionsPrimitive::Defauts(f);
    v.axe = FamilleAvecAxe(f) ? std::clamp(c.type - TypeDeBase(f), 0, 2) : 0;
    switch (f) {
        case F::Boite: v.lx = c.dim1, v.ly = c.dim2, v.lz = c.dim3; break;
        case F::Plan: v.lx = c.dim1, v.ly = c.dim2; break;
        case F::Cylindre: v.rayon = c.dim1, v.hauteur = c.dim2; break;
        case F::Cone: v.lx = c.dim1, v.ly = c.dim2, v.lz = c.dim3; break;
        case F::Cake:
            v.rayon = c.dim1, v.hauteur = c.dim2, v.angle1 = c.dim3, v.angle2 = c.dim4;
            break;
        case F::Sphere: v.lx = c.dim1; break;
        case F::Prisme:
            v.profondeur = c.dim1;
            for (size_t i = 0; i < 3 && i < c.coinsPrisme.size(); ++i)
                v.coins[i] = c.coinsPrisme[i];
            break;
    }
    v.epaisseur = c.epaisseur;
    v.plein = FamilleAvecPlein(f) && c.epaisseur <= 0;
    if (FamilleAvecDivisions(f)) {
        v.divisionsHauteur = c.nbDivisions1;
        v.divisionsCirconference = c.nbDivisions2;
    }
    return v;
}
