// Readers of the component records written by earlier versions, each told by how it differs
// from the next newer layout:
//   layout 4 (above 0x1020300 up to 0x1030500): no selection bytes, float transformation values,
//     the volume in the comment after "*__*", void boxes enlarged, CAD solids as a mesh with
//     stored face boxes, element meshes without deflection;
//   layout 3 (0x1020000 .. 0x1020300): transformation lists on groups only, with the old rule of
//     stored values; elements rebuild their mesh; no CAD-solid block;
//   layout 2 (0x1000101 .. 0x101FFFF): single-precision positions and dimensions, no offset, only
//     the first five primitive kinds carry fields;
//   layout 1 (below 0x1000101): old kind codes, a translation and two axis angles instead of a
//     transformation list, and containers without levels, fitted afterwards into elements and
//     regions. A leaf turned by quarter turns is turned in its dimensions and axis.

#include <cmath>
#include <memory>
#include <string>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "model/CComposantArchive.h"
#include "platform/Archive.h"
#include "platform/Interface.h"
#include "platform/Texte.h"

namespace {

void LireTextesEtType(CArchive& ar, CComposant& c) { ar >> c.nom >> c.commentaire >> c.type; }

// A CAD-solid leaf always holds a record, even when its layout stores no mesh.
void AssurerEnregistrementCAO(CComposant& c) {
    if (c.EstSolideCAO() && !c.formeCAO) c.formeCAO = std::make_unique<CFormeCAO>();
}

float LireFloat(CArchive& ar) {
    float v = 0;
    ar >> v;
    return v;
}

// Layout 4 keeps a leaf's volume in its comment, after the marker.
void ExtraireVolumeCommentaire(CComposant& c) {
    static const std::string marqueur = "*__*";
    const size_t p = c.commentaire.find(marqueur);
    if (p == std::string::npos) return;
    c.volume = TexteEnDouble(c.commentaire.c_str() + p + marqueur.size(), nullptr);
    c.commentaire.erase(p);
}

// Layout 4's CAD solid: dimensions, its cache number and its mesh with stored face boxes.
void LireSolideCAOV4(CArchive& ar, CComposant& c) {
    ar >> c.dim2 >> c.dim3;
    for (int i = 0; i < 3; ++i) LireReel(ar, true);
    c.formeCAO = std::make_unique<CFormeCAO>();
    CFormeCAO& f = *c.formeCAO;
    c.formeValide = false;
    ar >> f.identifiantCache;
    f.maillage = std::make_unique<CMaillage>();
    f.nbTriangles = f.maillage->Lire(ar);
    const size_t n = f.maillage->faces.size();
    ar.VerifierCompte(n, 36);
    for (size_t i = 0; i < n; ++i) {
        CFPoint p[3];
        for (CFPoint& q : p) ar >> q.x >> q.y >> q.z;
        f.boitesFacesMin.push_back(p[0]);
        f.boitesFacesMax.push_back(p[1]);
    }
    c.boiteMin = LirePoint(ar);
    c.boiteMax = LirePoint(ar);
    c.etatMaillage = CComposant::MaillageARefaire;
}

// Layout 4's merged mesh of an element: face boxes as in the current record, the element's own
// box widened by them, the record's mesh box left at its start values.
void LireMaillageElementV4(CArchive& ar, CComposant& c) {
    c.formeCAO = std::make_unique<CFormeCAO>();
    CFormeCAO& f = *c.formeCAO;
    f.maillage = std::make_unique<CMaillage>();
    f.maillage->Lire(ar);
    CFPoint coinMin(1e30f, 1e30f, 1e30f), coinMax(-1e30f, -1e30f, -1e30f);
    f.nbTriangles = CalculerBoitesFaces(*f.maillage, 1e30f, f, coinMin, coinMax);
    f.boiteMinMaillage = CFPoint(1e30f, 1e30f, 1e30f);
    f.boiteMaxMaillage = CFPoint(-1e30f, -1e30f, -1e30f);
    for (size_t i = 0; i < f.boitesFacesMin.size(); ++i) {
        const CFPoint& a = f.boitesFacesMin[i];
        const CFPoint& b = f.boitesFacesMax[i];
        c.boiteMin =
            CDPoint(std::min<double>(c.boiteMin.x, a.x), std::min<double>(c.boiteMin.y, a.y),
                    std::min<double>(c.boiteMin.z, a.z));
        c.boiteMax =
            CDPoint(std::max<double>(c.boiteMax.x, b.x), std::max<double>(c.boiteMax.y, b.y),
                    std::max<double>(c.boiteMax.z, b.z));
    }
    c.decalage = LirePoint(ar);
    c.etatMaillage = CComposant::MaillageConstruit;
}

double Agrandir(double d) { return d >= 1.0 ? d + 0.002 : d * 1.01; }

// Layouts 2 and 3 store no merged mesh: an element of several children is left to rebuild its
// own. Its primitives are placed by positions that become translations only once the whole tree
// is read, so a mesh built now would stand in the wrong place.
void FinirGroupeSansMaillage(CComposant& c) { c.etatMaillage = CComposant::MaillageARefaire; }

// --- Layout 1 ------------------------------------------------------------------------------------

// Placement angles of layout 1, in degrees: beyond this (or not a number) the record is damaged.
constexpr float kAngleMaxV1 = 1.0e6f;

int32_t ConvertirTypeV1(int32_t code) {
    switch (code) {
        case 101: return CComposant::Structure;
        case 102: return CComposant::Boite;
        case 103: return CComposant::Plan;
        case 104: return CComposant::CylindreZ;
        case 105: return CComposant::ConeZ;
        case 106: return CComposant::Sphere;
        case 107: return CComposant::Detecteur;
        default: return code;
    }
}

// The whole number of quarter turns of an angle, or false when it is not a multiple of 90
// degrees (compared in single precision).
bool QuartsDeTour(float angle, int& quarts) {
    const int q = int(angle / 90.0f);  // the reader keeps |angle| within kAngleMaxV1
    if (float(90 * q) != angle) return false;
    quarts = ((q % 4) + 4) % 4;
    return true;
}

// Quarter turn about Z of a signed axis number: x -> y -> -x -> -y -> x.
int TourZ(int a) {
    switch (a) {
        case 1: return 2;
        case 2: return -1;
        case -1: return -2;
        case -2: return 1;
        default: return a;
    }
}

// Quarter turn about Y, relative to the image c of the X axis: c -> z -> -c -> -z -> c.
int TourY(int a, int c) {
    if (a == c) return 3;
    if (a == 3) return -c;
    if (a == -c) return -3;
    if (a == -3) return c;
    return a;
}

struct AxesTournes {
    int a[3] = {1, 2, 3};
};

AxesTournes Tourner(int quartsA, int quartsB) {
    AxesTournes t;
    for (int i = 0; i < quartsB; ++i) {
        t.a[0] = TourZ(t.a[0]);
        t.a[1] = TourZ(t.a[1]);
    }
    const int c = t.a[0];
    for (int i = 0; i < quartsA; ++i) {
        t.a[0] = TourY(t.a[0], c);
        t.a[2] = TourY(t.a[2], c);
    }
    return t;
}

// The leaf read along the old axes takes the turned ones: a cylinder or cone changes axis, a
// plane turned out of its axes becomes a solid box of its thickness, a box permutes its sides.
void AppliquerTour(CComposant& c, const AxesTournes& t, double apresDim1[2]) {
    const int axe3 = std::abs(t.a[2]);
    if (c.type == CComposant::CylindreZ) {
        if (axe3 == 1) c.type = CComposant::CylindreX;
        if (axe3 == 2) c.type = CComposant::CylindreY;
    } else if (c.type == CComposant::ConeZ) {
        if (t.a[2] < 0) {
            c.dim3 = apresDim1[0];
            c.dim2 = apresDim1[1];
        }
        if (axe3 == 1) c.type = CComposant::ConeX;
        if (axe3 == 2) c.type = CComposant::ConeY;
    }
    if (c.type == CComposant::Plan && !(t.a[0] == 1 && t.a[1] == 2 && t.a[2] == 3)) {
        c.type = CComposant::Boite;
        c.dim3 = c.epaisseur;
        c.epaisseur = 0.0;  // a plate is solid: the box of its thickness has no wall
    }
    if (c.type == CComposant::Boite) {
        const double d[3] = {c.dim1, c.dim2, c.dim3};
        c.dim1 = d[std::abs(t.a[0]) - 1];
        c.dim2 = d[std::abs(t.a[1]) - 1];
        c.dim3 = d[std::abs(t.a[2]) - 1];
    }
}

bool EstPrimitive(const CComposant& c) { return !c.EstGroupe() && !c.EstDetecteur(); }

// Replaces every maximal run of consecutive children that pass the test by a new group of the
// kind holding the run in order.
template <class Test>
void RegrouperSuites(CComposant& c, int32_t kind, Test test) {
    std::vector<std::unique_ptr<CComposant>> anciens;
    anciens.swap(c.enfants);
    for (size_t i = 0; i < anciens.size();) {
        if (!test(*anciens[i])) {
            c.enfants.push_back(std::move(anciens[i++]));
            continue;
        }
        auto g = std::make_unique<CComposant>(kind, 0, std::string());
        g->nom.clear();
        g->parent = &c;
        for (; i < anciens.size() && test(*anciens[i]); ++i) {
            anciens[i]->parent = g.get();
            g->enfants.push_back(std::move(anciens[i]));
        }
        c.enfants.push_back(std::move(g));
    }
}

// A container of layout 1 fitted into the element, region and structure levels.
void AjusterNiveauxV1(CComposant& c) {
    c.etatMaillage = CComposant::MaillageARefaire;
    const bool aEnfants = !c.enfants.empty();
    bool primitives = aEnfants;
    for (const auto& e : c.enfants) primitives = primitives && EstPrimitive(*e);
    if (c.parent && primitives) c.type = CComposant::Element;
    else RegrouperSuites(c, CComposant::Element, EstPrimitive);
    const auto estElement = [](const CComposant& e) { return e.type == CComposant::Element; };
    bool elements = aEnfants;
    for (const auto& e : c.enfants) elements = elements && estElement(*e);
    if (c.parent && elements) {
        c.type = CComposant::Region;
        return;
    }
    RegrouperSuites(c, CComposant::Region, estElement);
}

const char* const kMessageNonParallele =
    "This file cannot be converted : a basic object is not parallel to axis.\n"
    "To solve this problem, open the file with the last version of the program and insert this objet in a "
    "container, where it will have zero coordinates.";

}  // namespace

// ---------------------------------------------------------------------------------------------

void CComposant::LireV4(CArchive& ar, int32_t version) {
    if (version <= 0x1020300) return;
    CGardeProfondeur garde;
    LireTextesEtType(ar, *this);
    if (type == 1793) type = SolideCAO;
    if (EstGroupe() || (!EstDetecteur() && version > 0x1030000))
        LireTransformations(ar, *this, false, false);
    if (EstGroupe()) {
        LireEnfants(ar, *this, [&](CComposant& e) { e.LireV4(ar, version); });
        if (LireEnteteMaillageElement(ar, *this)) LireMaillageElementV4(ar, *this);
        return;
    }
    if (LireDebutFeuille(ar, *this, true)) return;
    ExtraireVolumeCommentaire(*this);
    ar >> epaisseur >> dim1;
    if (type == SolideCAO) LireSolideCAOV4(ar, *this);
    else LireChampsType(ar, *this);
    if (type == Boite && densite <= 0.0) {
        dim1 = Agrandir(dim1);
        dim2 = Agrandir(dim2);
        dim3 = Agrandir(dim3);
    }
    decalage = LirePoint(ar);
}

void CComposant::LireV3(CArchive& ar, int32_t version) {
    if (version < 0x1020000) return;
    CGardeProfondeur garde;
    LireTextesEtType(ar, *this);
    if (EstGroupe()) {
        LireTransformations(ar, *this, false, true);
        LireEnfants(ar, *this, [&](CComposant& e) { e.LireV3(ar, version); });
        FinirGroupeSansMaillage(*this);
        return;
    }
    if (LireDebutFeuille(ar, *this, true)) return;
    ar >> epaisseur >> dim1;
    LireChampsType(ar, *this);
    AssurerEnregistrementCAO(*this);
    decalage = LirePoint(ar);
}

void CComposant::LireV2(CArchive& ar, int32_t version) {
    if (version < 0x1000101 || version > 0x101FFFF) return;
    CGardeProfondeur garde;
    LireTextesEtType(ar, *this);
    if (EstGroupe()) {
        LireTransformations(ar, *this, false, true);
        LireEnfants(ar, *this, [&](CComposant& e) { e.LireV2(ar, version); });
        FinirGroupeSansMaillage(*this);
        return;
    }
    decalage = CDPoint();
    if (LireDebutFeuille(ar, *this, false)) return;
    epaisseur = LireFloat(ar);
    dim1 = LireFloat(ar);
    if (type == Boite || EstCone(type)) {
        dim2 = LireFloat(ar);
        dim3 = LireFloat(ar);
    } else if (type == Plan || EstCylindre(type)) {
        dim2 = LireFloat(ar);
    }
    if (EstCylindre(type) || EstCone(type) || type == Sphere) ar >> nbDivisions1 >> nbDivisions2;
    AssurerEnregistrementCAO(*this);
}

void CComposant::LireV1(CArchive& ar, int32_t version) {
    if (version >= 0x1000101) return;
    CGardeProfondeur garde;
    ar >> nom >> commentaire;
    int32_t place = 0;
    ar >> place;
    float t[3] = {0, 0, 0}, angleA = 0, angleB = 0;
    if (place != 0) {
        for (float& v : t) ar >> v;
        ar >> angleA >> angleB;
        for (float a : {angleA, angleB})
            if (!(std::fabs(a) <= kAngleMaxV1))
                throw ArchiveInvalide(
                    "component placement angle out of range: the data is damaged");
    }
    int32_t code = 0;
    ar >> code;
    type = ConvertirTypeV1(code);
    if (place != 0) {
        SetTransformationSimple(t[0], PlacementTX);
        SetTransformationSimple(t[1], PlacementTY);
        SetTransformationSimple(t[2], PlacementTZ);
    }
    if (EstGroupe()) {
        if (place != 0) {
            SetTransformationSimple(angleA, PlacementRY);
            SetTransformationSimple(angleB, PlacementRZ);
        }
        LireEnfants(ar, *this, [&](CComposant& e) { e.LireV1(ar, version); });
        AjusterNiveauxV1(*this);
        return;
    }
    decalage = CDPoint();
    double apresDim1[2] = {0, 0};  // the two reals a cone stores after dim1
    if (EstDetecteur()) {
        LireCouleur(ar, *this);
        ar >> modeAffichage;
    } else {
        LireMateriau(ar, *this, false);
        LireCouleur(ar, *this);
        ar >> modeAffichage;
        epaisseur = LireFloat(ar);
        dim1 = LireFloat(ar);
        if (type == Boite || type == ConeZ) {
            apresDim1[0] = dim2 = LireFloat(ar);
            apresDim1[1] = dim3 = LireFloat(ar);
        } else if (type == Plan || type == CylindreZ) {
            dim2 = LireFloat(ar);
        }
        if (type == CylindreZ || type == ConeZ || type == Sphere)
            ar >> nbDivisions1 >> nbDivisions2;
        AssurerEnregistrementCAO(*this);
    }
    int32_t ignore = 0;
    ar >> ignore;
    if (place == 0) return;
    int quartsA = 0, quartsB = 0;
    if (!QuartsDeTour(angleA, quartsA) || !QuartsDeTour(angleB, quartsB)) {
        BoiteMessage(kMessageNonParallele);
        return;
    }
    AppliquerTour(*this, Tourner(quartsA, quartsB), apresDim1);
}
