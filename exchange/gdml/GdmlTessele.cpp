// Tessellated solids of the GDML reader: the writer's prisms become prism primitives, any other
// solid a CAD mesh built from its facets, with shared vertices and smooth or sharp normals.
#include <cmath>

#include <tinyxml.h>

#include "exchange/gdml/CGdmlImport.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CIndexPoints.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

struct Facette {
    CDPoint p[3];
};

CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}
CDPoint Plus(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x + b.x, a.y + b.y, a.z + b.z);
}
bool Egal(const CDPoint& a, const CDPoint& b, double t) {
    return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t && std::fabs(a.z - b.z) <= t;
}

CFPoint Unitaire(const CFPoint& v) {
    const float l = v.Norme();
    return l > 0 ? CFPoint(v.x / l, v.y / l, v.z / l) : CFPoint(0, 0, 0);
}
CFPoint Vectoriel(const CFPoint& a, const CFPoint& b) {
    return CFPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Scalaire(const CFPoint& a, const CFPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Angle(const CFPoint& a, const CFPoint& b) {
    return std::acos(std::max(-1.0f, std::min(1.0f, Scalaire(a, b))));
}

// The writer's prism: two triangles, the second the first moved by one axis vector, joined by
// three quadrangles. The axis (0 to 2), the base triangle and the length; false otherwise.
bool PrismeDuGraveur(const Facette& t1, const Facette& t2, int& axe, CDPoint base[3],
                     double& longueur) {
    const double echelle =
        1e-9 * (1 + std::fabs(t1.p[0].x) + std::fabs(t1.p[0].y) + std::fabs(t1.p[0].z));
    for (int k = 0; k < 3; ++k) {
        const CDPoint d = Moins(t2.p[k], t1.p[0]);
        const double c[3] = {d.x, d.y, d.z};
        for (int a = 0; a < 3; ++a) {
            if (std::fabs(c[(a + 1) % 3]) > echelle || std::fabs(c[(a + 2) % 3]) > echelle ||
                c[a] == 0)
                continue;
            // Every corner of the second triangle must be a corner of the first moved by d.
            bool tous = true;
            for (int i = 0; i < 3 && tous; ++i) {
                bool un = false;
                for (int j = 0; j < 3; ++j) un = un || Egal(t2.p[i], Plus(t1.p[j], d), 1e-6);
                tous = un;
            }
            if (!tous) continue;
            axe = a;
            longueur = std::fabs(c[a]);
            const Facette& b = c[a] > 0 ? t1 : t2;
            for (int i = 0; i < 3; ++i) base[i] = b.p[i];
            return true;
        }
    }
    return false;
}

}  // namespace

bool CGdmlImport::LireSolideTessele(const TiXmlElement* e) {
    const char* attributNom = e->Attribute("name");
    const std::string nom = attributNom ? attributNom : "";
    std::vector<Facette> facettes;
    int triangulaires = 0, quadrangulaires = 0;
    bool erreur = false;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const bool quad = c->ValueStr() == "quadrangular";
        if (!quad && c->ValueStr() != "triangular") continue;
        (quad ? quadrangulaires : triangulaires)++;
        CDPoint p[4];
        const char* noms[4] = {"vertex1", "vertex2", "vertex3", "vertex4"};
        for (int i = 0; i < (quad ? 4 : 3); ++i) {
            const char* v = c->Attribute(noms[i]);
            if (v && !GetPosition(v, p[i])) erreur = true;
        }
        // A relative facet gives its other corners from its own first one.
        const char* type = c->Attribute("type");
        if (type && std::string(type) == "RELATIVE")
            for (int i = 1; i < 4; ++i) p[i] = Plus(p[0], p[i]);
        facettes.push_back({{p[0], p[1], p[2]}});
        if (quad) facettes.push_back({{p[0], p[2], p[3]}});
        if (facettes.size() > 4 * CMaillage::kIndicesMax) erreur = true;
        if (erreur) break;
    }
    if (erreur || facettes.empty()) {
        Avertir(Texte(34590) + nom);
        return false;
    }
    int axe = 0;
    CDPoint base[3];
    double longueur = 0;
    if (triangulaires == 2 && quadrangulaires == 3 &&
        PrismeDuGraveur(facettes[0], facettes[1], axe, base, longueur)) {
        auto c = std::make_unique<CComposant>(0, 0, std::string());
        c->type = CComposant::PrismeX + axe;
        c->dim1 = longueur;
        c->coinsPrisme.assign({base[0], base[1], base[2]});
        c->CalculerTriangleInterieur(0);
        EnregistrerSolide(nom, std::move(c));
        return true;
    }

    // The mesh: facets from the last to the first, shared vertices and normals within 1e-5.
    auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, std::string());
    c->formeCAO = std::make_unique<CFormeCAO>();
    c->formeCAO->maillage = std::make_unique<CMaillage>();
    CMaillage& m = *c->formeCAO->maillage;
    CIndexPoints sommets, normales;
    std::vector<CFPoint> cumulees;
    std::vector<std::vector<CFPoint>> incidentes;
    std::vector<CFPoint> normalesFacettes;
    std::vector<TriangleMaillage> triangles;
    CFPoint bmin(1e30f, 1e30f, 1e30f), bmax(-1e30f, -1e30f, -1e30f);
    constexpr float kDeuxPi = 6.2831853f;
    for (size_t f = facettes.size(); f-- > 0;) {
        CFPoint p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = CFPoint(static_cast<float>(facettes[f].p[k].x),
                           static_cast<float>(facettes[f].p[k].y),
                           static_cast<float>(facettes[f].p[k].z));
            bmin = CFPoint(std::min(bmin.x, p[k].x), std::min(bmin.y, p[k].y),
                           std::min(bmin.z, p[k].z));
            bmax = CFPoint(std::max(bmax.x, p[k].x), std::max(bmax.y, p[k].y),
                           std::max(bmax.z, p[k].z));
        }
        const CFPoint n = Unitaire(Vectoriel(p[1] - p[0], p[2] - p[0]));
        TriangleMaillage t;
        for (int k = 0; k < 3; ++k) {
            const CFPoint a = Unitaire(p[(k + 1) % 3] - p[k]), b = Unitaire(p[(k + 2) % 3] - p[k]);
            const float alpha = Angle(a, b);
            const size_t avant = sommets.Taille();
            const int s = sommets.Ajouter(p[k]);
            if (sommets.Taille() > CMaillage::kIndicesMax - 1) {
                Avertir(Texte(34590) + nom);
                return false;
            }
            const CFPoint apport(n.x * alpha / kDeuxPi, n.y * alpha / kDeuxPi,
                                 n.z * alpha / kDeuxPi);
            if (sommets.Taille() > avant) {
                cumulees.push_back(apport);
                incidentes.emplace_back();
            } else {
                CFPoint& cu = cumulees[static_cast<size_t>(s)];
                cu = CFPoint(cu.x + apport.x, cu.y + apport.y, cu.z + apport.z);
            }
            incidentes[static_cast<size_t>(s)].push_back(n);
            t.coins[k].sommet = static_cast<uint16_t>(s);
        }
        normalesFacettes.push_back(n);
        triangles.push_back(t);
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        TriangleMaillage& t = triangles[i];
        for (int k = 0; k < 3; ++k) {
            const std::vector<CFPoint>& inc = incidentes[t.coins[k].sommet];
            bool vive = false;
            for (size_t j = 1; j < inc.size() && !vive; ++j)
                vive = Angle(inc[j - 1], inc[j]) > kDeuxPi / 5;
            const CFPoint& normale = vive ? normalesFacettes[i] : cumulees[t.coins[k].sommet];
            const int nn = normales.Ajouter(normale);
            if (normales.Taille() > CMaillage::kIndicesMax - 1) {
                Avertir(Texte(34590) + nom);
                return false;
            }
            t.coins[k].normale = static_cast<uint16_t>(nn);
        }
        m.aretes.push_back(
            {t.coins[0].sommet, t.coins[1].sommet, t.coins[2].sommet, t.coins[0].sommet});
    }
    m.sommets = sommets.Points();
    m.normales = normales.Points();
    m.faces.push_back(std::move(triangles));
    CFormeCAO& cao = *c->formeCAO;
    cao.boitesFacesMin.assign(1, bmin);
    cao.boitesFacesMax.assign(1, bmax);
    cao.boiteMinMaillage = bmin;
    cao.boiteMaxMaillage = bmax;
    const float mn[3] = {bmin.x, bmin.y, bmin.z}, mx[3] = {bmax.x, bmax.y, bmax.z};
    for (int i = 0; i < 3; ++i) {
        cao.boiteMinForme[i] = mn[i];
        cao.boiteMaxForme[i] = mx[i];
    }
    c->boiteMin = CDPoint(bmin.x, bmin.y, bmin.z);
    c->boiteMax = CDPoint(bmax.x, bmax.y, bmax.z);
    c->etatMaillage = CComposant::MaillageConstruit;
    EnregistrerSolide(nom, std::move(c));
    return true;
}
