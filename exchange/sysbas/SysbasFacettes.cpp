// SYSBAS facets: plane contours read point by point, projected on a coordinate plane,
// triangulated by ear clipping (Triangulation.h) and built as triangular prisms one thickness
// thick. A surface with holes gives one element per triangle of its outer contour, whose voids
// are the prisms of every triangle of the holes.
#include "exchange/sysbas/CDecodageSYSBAS.h"

#include <cmath>

#include "exchange/sysbas/Triangulation.h"
#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"

namespace {

// Thickness of the triangles of a surface of revolution, in mm.
constexpr double kEpaisseurRevolution = 0.1;

// The projection of a facet: the two coordinates kept, in order; the third is set aside.
struct Projection {
    int a = 0, b = 1;
};

double Coordonnee(const CDPoint& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

// From the first three points of the outer contour: a plane of constant x takes (y, z), of
// constant y (x, z), of constant z (x, y); any other plane drops the largest component of its
// normal (Newell's normal of the contour), so that it is never projected edge-on.
Projection ChoisirProjection(const std::vector<CDPoint>& contour) {
    Projection p;
    if (contour.size() < 3) return p;
    const CDPoint &a = contour[0], &b = contour[1], &c = contour[2];
    if (a.x == b.x && b.x == c.x) return {1, 2};
    if (a.y == b.y && b.y == c.y) return {0, 2};
    if (a.z == b.z && b.z == c.z) return {0, 1};
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
        const CDPoint &q = contour[j], &r = contour[i];
        nx += (q.y - r.y) * (q.z + r.z);
        ny += (q.z - r.z) * (q.x + r.x);
        nz += (q.x - r.x) * (q.y + r.y);
    }
    if (std::fabs(nx) >= std::fabs(ny) && std::fabs(nx) >= std::fabs(nz)) return {1, 2};
    if (std::fabs(ny) >= std::fabs(nz)) return {0, 2};
    return {0, 1};
}

// Triangles of one contour as triples of its own 3D points, counter-clockwise in the projection.
std::vector<CDPoint> Trianguler(const std::vector<CDPoint>& contour, const Projection& pr) {
    std::vector<CDPoint> plan;
    plan.reserve(contour.size());
    for (const CDPoint& p : contour)
        plan.emplace_back(Coordonnee(p, pr.a), Coordonnee(p, pr.b), 0.0);
    std::vector<int> indices;
    TriangulerIndices(plan, indices);
    std::vector<CDPoint> triangles;
    triangles.reserve(indices.size());
    for (int i : indices) triangles.push_back(contour[static_cast<size_t>(i)]);
    return triangles;
}

}  // namespace

void CDecodageSYSBAS::ConstruireFacette(CFichAsc& fichier, const std::string& nomForme,
                                        const std::string& /*texteApres*/) {
    if (nomForme != "FACET") return;
    std::vector<std::vector<CDPoint>> contours(1);
    enum { Abandon, Surface, Revolution, Trouee } genre = Abandon;
    std::string ligne;
    for (;;) {
        ligne.clear();
        LireLigne(fichier, ligne);
        // A point line: its first "(" is its second character.
        while (ligne.find('(') == 1) {
            for (char& c : ligne)
                if (c == '(' || c == ')' || c == ',') c = ' ';
            NormaliserLigneSysbas(ligne);
            const int n = (NbMot(ligne, ' ') + 1) / 3;
            for (int j = 0; j < n; ++j) {
                std::string x, y, z;
                ExtraireMot(ligne, ' ', 3 * j + 1, x);
                ExtraireMot(ligne, ' ', 3 * j + 2, y);
                ExtraireMot(ligne, ' ', 3 * j + 3, z);
                contours.back().emplace_back(LireValeurSysbas(x) * facteurUnite,
                                             LireValeurSysbas(y) * facteurUnite,
                                             LireValeurSysbas(z) * facteurUnite);
            }
            ligne.clear();
            LireLigne(fichier, ligne);
        }
        if (ligne.find("FACET") != std::string::npos) {
            contours.emplace_back();
            continue;
        }
        if (ligne.find("SURFACE") != std::string::npos) genre = Surface;
        else if (ligne.find("REVOL") != std::string::npos) genre = Revolution;
        else if (ligne.find("REMOVE") != std::string::npos) genre = Trouee;
        break;
    }
    int invalides = 0;
    for (const auto& c : contours)
        for (const CDPoint& p : c)
            for (const double x : {p.x, p.y, p.z}) invalides += std::isfinite(x) ? 0 : 1;
    nbValeursInvalides += invalides;
    if (genre == Abandon && finFichier_ && !contours[0].empty()) ++nbFormesTronquees;
    if (genre != Abandon && invalides > 0) {
        // A contour with a point that is not a number is not triangulated.
        return CompterNonConstruite(genre == Surface      ? FormeFacetteSurface
                                    : genre == Revolution ? FormeFacetteRevolution
                                                          : FormeFacetteTrouee);
    }
    if (genre == Abandon) {
        // The line that ended the facet belongs to the parser (a section line, a header...).
        if (!ligne.empty()) {
            ligneRendue_ = ligne;
            ligneEnAttente_ = true;
        }
        return;
    }

    const Projection projection = ChoisirProjection(contours[0]);
    if (genre != Trouee) {
        if (genre == Surface) {
            ++nbConstruites[FormeFacetteSurface];
        } else {
            CompterNonConstruite(FormeFacetteRevolution);
            if (groupeCourant_) groupeCourant_->nom += "_*REVOL*";
        }
        const std::vector<CDPoint> triangles = Trianguler(contours[0], projection);
        if (triangles.empty()) ++nbFacettesVides;
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            ConstruireFacetteTriangle(triangles[i], triangles[i + 1], triangles[i + 2],
                                      genre == Revolution);
        return;
    }

    ++nbConstruites[FormeFacetteTrouee];
    std::vector<std::vector<CDPoint>> listes;
    for (const auto& c : contours) listes.push_back(Trianguler(c, projection));
    std::vector<std::vector<CDPoint>> groupes;
    for (size_t t = 0; t + 2 < listes[0].size(); t += 3) {
        std::vector<CDPoint> g(listes[0].begin() + static_cast<long>(t),
                               listes[0].begin() + static_cast<long>(t) + 3);
        for (size_t k = 1; k < listes.size(); ++k)
            g.insert(g.end(), listes[k].begin(), listes[k].end());
        groupes.push_back(std::move(g));
    }
    if (groupes.empty()) {
        ++nbFacettesVides;
        return;
    }
    ConstruireFacetteTrouee(groupes);
}

void CDecodageSYSBAS::ConstruireFacetteTriangle(const CDPoint& a, const CDPoint& b,
                                                const CDPoint& c, bool revolution) {
    if (!PeutConstruire()) return;
    const Plan plan = CalculerPlan(a, b, c, false);
    const Prisme p = PlacerTriangle(plan, a, b, c);
    // A surface of revolution is drawn thin; the group's thickness is left as it was.
    const double longueur = revolution ? kEpaisseurRevolution : epaisseur;
    bool fini = std::isfinite(longueur) && std::isfinite(plan.zLocal) &&
                std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
                std::isfinite(p.position.z);
    for (const CDPoint& k : p.coins)
        fini = fini && std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.z);
    for (double v : plan.r1.valeurs) fini = fini && std::isfinite(v);
    for (double v : plan.r2.valeurs) fini = fini && std::isfinite(v);
    if (!fini) return CompterNonConstruite(FormeTriangle);

    CComposant* element = NouvelElement(NouvelleRegion());
    AjouterRecordsPlan(plan, element);
    auto prisme = CreerPrisme(p, longueur);
    CComposant* insere = element->InsererEnfant(element->NbEnfants(), prisme);
    AppliquerMateriau(insere, 34706);
    ++compteurFormesGroupe;
}

void CDecodageSYSBAS::ConstruireFacetteTrouee(const std::vector<std::vector<CDPoint>>& groupes) {
    if (!PeutConstruire()) return;
    for (const auto& g : groupes) {
        // Every triangle of a group lies in the plane of its first: they share its frame.
        const Plan plan = CalculerPlan(g[0], g[1], g[2], false);
        std::vector<Prisme> prismes;
        bool fini = std::isfinite(epaisseur) && std::isfinite(plan.zLocal);
        for (double v : plan.r1.valeurs) fini = fini && std::isfinite(v);
        for (double v : plan.r2.valeurs) fini = fini && std::isfinite(v);
        for (size_t i = 0; i + 2 < g.size(); i += 3) {
            prismes.push_back(PlacerTriangle(plan, g[i], g[i + 1], g[i + 2]));
            const Prisme& p = prismes.back();
            fini = fini && std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
                   std::isfinite(p.position.z);
            for (const CDPoint& k : p.coins)
                fini = fini && std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.z);
        }
        if (!fini) {
            CompterNonConstruite(FormeTriangle);
            continue;
        }
        CComposant* element = NouvelElement(NouvelleRegion());
        AjouterRecordsPlan(plan, element);
        for (size_t i = 0; i < prismes.size(); ++i) {
            auto p = CreerPrisme(prismes[i], epaisseur);
            CComposant* insere = element->InsererEnfant(element->NbEnfants(), p);
            if (i == 0) {
                AppliquerMateriau(insere, 34706);
            } else {
                insere->SetMateriau(0);
                insere->SetDensite(0);
            }
        }
    }
    ++compteurFormesGroupe;
}
