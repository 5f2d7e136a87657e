// Geant4 solids of the generated DetectorConstruction: one writer per primitive kind, hollowed
// by its wall thickness, the holes (void primitives of the element) subtracted in a chain, and
// CAD solids as tessellated solids. Geant4's tubes and cones lie along Z and are centred, so
// the X and Y kinds get a quarter-turn pair (AjusterAxe) and a plate, which the model builds from
// z = 0 to its thickness, is moved by half of it.
#include <cmath>

#include "foundation/CChaine.h"
#include "foundation/CMaillage.h"
#include "foundation/Vecteur.h"
#include "geant4_export/CGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "model/CComposant.h"
#include "platform/Texte.h"

namespace {

// Builds C++ source text by appending to a caller's string, with lengths and angles printed as
// number times unit through L and A. A solid's writer emits G4double parameters whose names start
// with n, then a constructor call that refers to those names, so both must be built from the same
// words. The main solid comes first under n, a hollow box adds an internal box and a subtraction
// called sub, and EcrireTrou then declares sub1, sub2 and so on, each cut from the one before.
// That chain fixes the call order: main solid, internal part, then holes numbered from 1 without a
// gap.
std::string L(double v) { return NombreExact("%g", v) + "*mm"; }
std::string A(double v) { return NombreExact("%g", v) + "*deg2rad"; }

// "    G4double <n><mot> = <valeur>;"
void Parametre(std::string& s, const std::string& n, const char* mot, const std::string& valeur) {
    s += "    G4double " + n + mot + " = " + valeur + ";\n";
}

// "<ouverture>a0,\n<blanks>a1, ...);" with the arguments aligned under the first.
void Appel(std::string& s, const std::string& ouverture,
           const std::vector<std::string>& arguments) {
    // The padding is as long as the opening in bytes, which equals its width on screen as long as
    // the names are ASCII.
    const std::string blancs(ouverture.size(), ' ');
    // An empty list writes nothing, not even the opening or the closing bracket. Solide cannot run
    // into this because it puts the solid's name in front of the arguments.
    for (size_t i = 0; i < arguments.size(); ++i) {
        s += (i == 0 ? ouverture : blancs) + arguments[i];
        s += i + 1 < arguments.size() ? ",\n" : ");\n";
    }
}

// The argument list is taken by value because the quoted name is inserted at its head. For class
// G4Box and name b the text is "G4Box* b = NULL;" followed by b = new G4Box("b", ...), so the
// pointer declaration and its assignment are separate statements.
void Solide(std::string& s, const char* classe, const std::string& n,
            std::vector<std::string> arguments) {
    s += Format("    %s* %s = NULL;\n", classe, n.c_str());
    arguments.insert(arguments.begin(), "\"" + n + "\"");
    Appel(s, "    " + n + " = new " + classe + "(", arguments);
}

// Axis direction of a prism, signed by its extrusion length.
Vecteur AxePrisme(const CComposant* c) {
    // A zero length counts as positive, so the result is a unit vector in every case.
    const double sgn = c->dim1 < 0 ? -1.0 : 1.0;
    if (c->type == CComposant::PrismeX) return Vecteur(sgn, 0, 0);
    if (c->type == CComposant::PrismeY) return Vecteur(0, sgn, 0);
    return Vecteur(0, 0, sgn);
}

// Gives the corner at the far end of the extrusion. The signed length is added, so a negative dim1
// moves the corner backwards, in agreement with the sign that AxePrisme returns.
CDPoint Deplace(const CDPoint& p, const CComposant* c) {
    CDPoint q = p;
    if (c->type == CComposant::PrismeX) q.x += c->dim1;
    else if (c->type == CComposant::PrismeY) q.y += c->dim1;
    else q.z += c->dim1;
    return q;
}

std::string Point(const CDPoint& p) {
    return "(" + NombreExact("%e", p.x) + "*mm, " + NombreExact("%e", p.y) + "*mm, " +
           NombreExact("%e", p.z) + "*mm)";
}

// A prism that has a wall but lacks its three inner corners is written full, since the inner
// triangle cannot be read.
bool PrismeCreux(const CComposant* c) {
    return c->epaisseur > 0 && c->triangleInterieur.size() == 3;
}

}  // namespace

// EcrireTrou tests this before it writes anything. CAD solids are absent from the list, so a void
// CAD solid is not subtracted.
bool CGeant4::EstTypeTrou(int32_t type) {
    return type == CComposant::Boite || type == CComposant::Plan || type == CComposant::Sphere ||
           CComposant::EstCylindre(type) || CComposant::EstCone(type) ||
           CComposant::EstPortionCylindre(type) || CComposant::EstPrisme(type);
}

// The matrix n comes in and goes out in transposed form, so a factor multiplied on the left here
// stands on the right of the real placement and acts on the solid before it. A caller that wants
// the usual form transposes the result, as EcrireTrou does.
CMatrice CGeant4::AjusterAxe(const CComposant* c, CMatrice n) const {
    const int32_t t = c->type;
    if (t == CComposant::CylindreX || t == CComposant::ConeX || t == CComposant::PortionCylindreX) {
        // In the usual form this makes M x rotationXPlus90 x rotationYPlus90, so the second factor
        // reaches the solid's points first. Exchanging the two lines would give another
        // orientation.
        n = rotationXPlus90.Transposee() * n;
        n = rotationYPlus90.Transposee() * n;
    } else if (t == CComposant::CylindreY || t == CComposant::ConeY ||
               t == CComposant::PortionCylindreY) {
        n = rotationYMoins90.Transposee() * n;
        n = rotationXMoins90.Transposee() * n;
    } else if (t == CComposant::Plan) {
        // M := M x translation(0, 0, t/2), on the transposed form.
        CMatrice d;
        // In transposed form the translation sits in the last row, hence (3, 2) and not (2, 3). A
        // plate 10 thick is moved by 5 along its own Z.
        d(3, 2) = c->epaisseur / 2;
        n = d * n;
    }
    return n;
}

void CGeant4::EcrireEnteteSolide(CComposant* c, std::string& s) {
    // The name passes through Latin-1 for the removal of accents and is turned back to UTF-8 when
    // it is written below.
    std::string nom = Utf8VersLatin1(c->nom);
    SupprimerAccents(nom);
    s += "    // ------------------------------------------------------------\n";
    s += "    // ------------------------------------------------------------\n";
    // The counter is read here and not advanced, so the caller must have set it for this solid
    // already.
    s += "    // " + CommentaireCpp(Latin1VersUtf8(nom)) + " " + std::to_string(compteurSolides) +
         "\n";
    s += "    // ------------------------------------------------------------\n\n";
}

// --- Main solids -------------------------------------------------------------------------------

void CGeant4::EcrireBoite(CComposant* c, std::string& s, const std::string& n) {
    // The negated test also stops a NaN density, which a plain "<= 0" would let through.
    // EcrireTrou accepts such a primitive as a void, so the two sides agree on what is matter.
    if (!(c->densite > 0)) return;
    EcrireEnteteSolide(c, s);
    // G4Box takes half lengths: a side of 20 is written as 10*mm.
    Parametre(s, n, "DimX", L(c->dim1 / 2));
    Parametre(s, n, "DimY", L(c->dim2 / 2));
    Parametre(s, n, "DimZ", L(c->dim3 / 2));
    Solide(s, "G4Box", n, {n + "DimX", n + "DimY", n + "DimZ"});
}

// Must follow EcrireBoite with the same n, because the subtraction names that solid as its first
// operand. The result sub is what the first hole is cut from.
void CGeant4::EcrireBoiteInterne(CComposant* c, std::string& s, const std::string& n,
                                 const std::string& sub) {
    // A box without a wall leaves sub undeclared. EcrireTrou repeats the thickness test to know
    // whether it may refer to sub, so the two conditions have to change together.
    if (!(c->densite > 0) || !(c->epaisseur > 0)) return;
    const std::string nom = CommentaireCpp(c->nom) + " " + std::to_string(compteurSolides);
    s += "\n    // " + nom + " - Internal part\n";
    const double t = c->epaisseur;
    // The wall is taken off on both sides: 20 with a wall of 2 leaves (20 - 4) / 2 = 8. A wall of
    // half the side or more gives zero or less, a case VerifierModele collects as degenerate
    // without refusing it.
    Parametre(s, n, "InternalDimX", L((c->dim1 - 2 * t) / 2));
    Parametre(s, n, "InternalDimY", L((c->dim2 - 2 * t) / 2));
    Parametre(s, n, "InternalDimZ", L((c->dim3 - 2 * t) / 2));
    Solide(s, "G4Box", n + "Internal",
           {n + "InternalDimX", n + "InternalDimY", n + "InternalDimZ"});
    s += "    // Subtraction of the internal part to " + nom + "\n";
    s += "    G4VSolid* " + sub + " = NULL;\n";
    // Both boxes are centred on the same origin, so the subtraction needs no rotation or
    // translation.
    Appel(s, "    " + sub + " = new G4SubtractionSolid(", {"\"" + sub + "\"", n, n + "Internal"});
}

void CGeant4::EcrirePlan(CComposant* c, std::string& s, const std::string& n) {
    if (!(c->densite > 0)) return;
    EcrireEnteteSolide(c, s);
    Parametre(s, n, "DimX", NombreExact("%f", c->dim1 / 2) + "*mm");
    Parametre(s, n, "DimY", NombreExact("%f", c->dim2 / 2) + "*mm");
    // For a plate epaisseur is the full depth and not a wall, so a plate is not hollowed. The half
    // depth used here is the same amount by which AjusterAxe shifts it.
    Parametre(s, n, "DimZ", NombreExact("%f", c->epaisseur / 2) + "*mm");
    Solide(s, "G4Box", n, {n + "DimX", n + "DimY", n + "DimZ"});
}

void CGeant4::EcrireCylindre(CComposant* c, std::string& s, const std::string& n) {
    if (!(c->densite > 0)) return;
    EcrireEnteteSolide(c, s);
    Parametre(s, n, "Radius", L(c->dim1));
    // A radius of 10 with a wall of 2 gives an inner radius of 8 along the whole length, so the
    // tube is open at both ends. Without a wall the inner radius is zero and the cylinder is full.
    Parametre(s, n, "InnerRadius", c->epaisseur > 0 ? L(c->dim1 - c->epaisseur) : "0.");
    Parametre(s, n, "HalfLengthZ", L(c->dim2 / 2));
    Solide(s, "G4Tubs", n, {n + "InnerRadius", n + "Radius", n + "HalfLengthZ", "0.", "twopi"});
}

namespace {

// Opening angle of a cylinder portion: a full turn at 359.99999 degrees or more.
double Ouverture(double debut, double fin) {
    // From 30 to 120 the opening is 90. From 350 to 10 the difference is -340, so the sector
    // passes through zero and the opening is 10 + 360 - 350 = 20. Equal angles give 0.
    double a = fin - debut;
    // The full turn is tested before the sign: a difference of -360 would otherwise become 0 in
    // the next branch.
    if (std::fabs(a) >= 359.99999) a = 360;
    else if (a < 0) a = fin + 360 - debut;
    return a;
}

// The tube sector of a cylinder portion named n (main solid or hole): inner radius from the wall,
// the opening angle, a full turn over "0., twopi".
void TubePortion(const CComposant* c, std::string& s, const std::string& n) {
    // dim3 and dim4 are the start and end angles in degrees, whereas G4Tubs expects a start and a
    // span, so the end angle itself is not written.
    const double a = Ouverture(c->dim3, c->dim4);
    Parametre(s, n, "Radius", L(c->dim1));
    Parametre(s, n, "InnerRadius", c->epaisseur > 0 ? L(c->dim1 - c->epaisseur) : "0.");
    Parametre(s, n, "HalfLengthZ", L(c->dim2 / 2));
    // Both angle parameters are written even for a full turn, where the constructor takes the
    // literals instead and leaves them unreferenced.
    Parametre(s, n, "StartingAngle", A(c->dim3));
    Parametre(s, n, "Angle", A(a));
    Solide(s, "G4Tubs", n,
           {n + "InnerRadius", n + "Radius", n + "HalfLengthZ",
            a >= 360 ? "0." : n + "StartingAngle", a >= 360 ? "twopi" : n + "Angle"});
}

}  // namespace

void CGeant4::EcrirePortionCylindre(CComposant* c, std::string& s, const std::string& n) {
    if (!(c->densite > 0)) return;
    EcrireEnteteSolide(c, s);
    TubePortion(c, s, n);
}

void CGeant4::EcrireCone(CComposant* c, std::string& s, const std::string& n) {
    if (!(c->densite > 0)) return;
    EcrireEnteteSolide(c, s);
    const double r1 = c->dim1, r2 = c->dim2, h = c->dim3, t = c->epaisseur;
    // The wall is measured at right angles to the slanted side, so its horizontal width is t /
    // cos(a). With r1 = 10, r2 = 7 and h = 4 the cosine is 4/5, and a wall of 2 takes 2.5 off each
    // radius: 7.5 and 4.5.
    const double a = std::atan2(r1 - r2, h);
    const double w = t / std::cos(a);
    double i1 = r1 - w, i2 = r2 - w;
    // Near a narrow end the wall can be wider than the radius: r2 = 1 less 2.5 would be negative,
    // so the inner radius stops at 0.
    if (i1 < 0) i1 = 0;
    if (i2 < 0) i2 = 0;
    // A pointed end gets a tiny outer radius of 0.0001 mm instead of zero, which also keeps it
    // above an inner radius clamped to 0.
    Parametre(s, n, "Radius1", L(r1 <= 0 ? 0.0001 : r1));
    Parametre(s, n, "InnerRadius1", t > 0 ? L(i1) : "0.");
    Parametre(s, n, "Radius2", L(r2 <= 0 ? 0.0001 : r2));
    Parametre(s, n, "InnerRadius2", t > 0 ? L(i2) : "0.");
    Parametre(s, n, "HalfLengthZ", L(h / 2));
    // G4Cons takes the inner radius before the outer one at each end, first for the -Z end and
    // then for the +Z end.
    Solide(s, "G4Cons", n,
           {n + "InnerRadius1", n + "Radius1", n + "InnerRadius2", n + "Radius2", n + "HalfLengthZ",
            "0.", "twopi"});
}

void CGeant4::EcrireSphere(CComposant* c, std::string& s, const std::string& n) {
    if (!(c->densite > 0)) return;
    EcrireEnteteSolide(c, s);
    Parametre(s, n, "Radius", L(c->dim1));
    // The parameter is declared for a hollow sphere only. The constructor arguments below use the
    // same test, otherwise they could name an undeclared variable.
    if (c->epaisseur > 0) Parametre(s, n, "InternalRadius", L(c->dim1 - c->epaisseur));
    Solide(
        s, "G4Sphere", n,
        {c->epaisseur > 0 ? n + "InternalRadius" : "0.", n + "Radius", "0.", "twopi", "0.", "pi"});
}

// --- Prisms ------------------------------------------------------------------------------------

void CGeant4::EcrirePrismeSommets(CComposant* c, std::string& s, const std::string& n, bool creux) {
    // The caller must have checked that there are three corners, and three inner ones when creux
    // is true. The corners are copied, so the exchange below does not reorder the model.
    CDPoint p[3] = {c->coinsPrisme[0], c->coinsPrisme[1], c->coinsPrisme[2]};
    CDPoint q[3];
    if (creux)
        for (int i = 0; i < 3; ++i) q[i] = c->triangleInterieur[static_cast<size_t>(i)];
    // facetMin (A, B, C) must face against the extrusion: exchange B and C when it does not.
    const Vecteur normale = Vecteur::NormaleUnitaire(p[0], p[1], p[2]);
    // With A (0,0,0), B (1,0,0), C (0,1,0) and a length of +5 along Z, the normal is +Z and the
    // product is 1, so B and C change places. With a length of -5 the product is -1 and the order
    // stays.
    if (normale.ProduitScalaire(AxePrisme(c)) > 0) {
        std::swap(p[1], p[2]);
        // The inner corners follow the outer ones so that D, E, F stay opposite A, B, C. Otherwise
        // quads such as A, B, E, D would join corners that do not belong together.
        std::swap(q[1], q[2]);
    }
    // The literal is cut after the escape because "e" is a hexadecimal digit and would be read as
    // part of \xA9.
    s += "    // Coordonn\xC3\xA9"
         "es des points\n";
    // A to C are the outer corners and D to F the inner ones. The suffix Prim marks the same
    // corner moved by the extrusion length.
    const char* lettres[6] = {"A", "B", "C", "D", "E", "F"};
    const int nb = creux ? 6 : 3;
    for (int i = 0; i < nb; ++i) {
        const CDPoint& x = i < 3 ? p[i] : q[i - 3];
        s += "    G4ThreeVector " + n + "coord" + lettres[i] + Point(x) + ";\n";
        s +=
            "    G4ThreeVector " + n + "coord" + lettres[i] + "Prim" + Point(Deplace(x, c)) + ";\n";
    }
    s += "    G4TessellatedSolid* " + n + " = new G4TessellatedSolid(\"" + n + "\");\n";
    struct Facette {
        const char* nom;
        const char* coins[4];
    };
    // Corners run anticlockwise seen from outside, as Geant4 expects, which is why facetMax lists
    // C before B. A null fourth corner marks a triangle.
    static const Facette plein[] = {{"facetMin", {"A", "B", "C", nullptr}},
                                    {"facetMax", {"APrim", "CPrim", "BPrim", nullptr}},
                                    {"facet1", {"A", "C", "CPrim", "APrim"}},
                                    {"facet2", {"B", "A", "APrim", "BPrim"}},
                                    {"facet3", {"C", "B", "BPrim", "CPrim"}}};
    // A hollow prism has no end triangles: each end is a ring of three quads between the outer and
    // inner edges, so the shaft is open at both ends. The inner sides run in the opposite sense to
    // the outer ones because their outside is the void.
    static const Facette evide[] = {{"facetMin1", {"A", "B", "E", "D"}},
                                    {"facetMin2", {"B", "C", "F", "E"}},
                                    {"facetMin3", {"C", "A", "D", "F"}},
                                    {"facetMax1", {"BPrim", "APrim", "DPrim", "EPrim"}},
                                    {"facetMax2", {"CPrim", "BPrim", "EPrim", "FPrim"}},
                                    {"facetMax3", {"APrim", "CPrim", "FPrim", "DPrim"}},
                                    {"facet1", {"A", "C", "CPrim", "APrim"}},
                                    {"facet2", {"B", "A", "APrim", "BPrim"}},
                                    {"facet3", {"C", "B", "BPrim", "CPrim"}},
                                    {"facetInt1", {"F", "D", "DPrim", "FPrim"}},
                                    {"facetInt2", {"D", "E", "EPrim", "DPrim"}},
                                    {"facetInt3", {"E", "F", "FPrim", "EPrim"}}};
    const Facette* liste = creux ? evide : plein;
    // These counts must match the lengths of the two tables above: 3 + 3 + 3 + 3 quads when
    // hollow, 2 triangles and 3 quads when full.
    const int nf = creux ? 12 : 5;
    for (int f = 0; f < nf; ++f) {
        const Facette& x = liste[f];
        const bool quad = x.coins[3] != nullptr;
        std::string args;
        // ABSOLUTE, added after the corners, tells Geant4 that they are positions and not offsets
        // from the first corner.
        for (int i = 0; i < (quad ? 4 : 3); ++i) args += n + "coord" + x.coins[i] + ", ";
        s += Format("    %s* %s%s = new %s(", quad ? "G4QuadrangularFacet" : "G4TriangularFacet",
                    n.c_str(), x.nom, quad ? "G4QuadrangularFacet" : "G4TriangularFacet") +
             args + "ABSOLUTE);\n";
    }
    for (int f = 0; f < nf; ++f)
        s += "    " + n + "->AddFacet((G4VFacet*) " + n + liste[f].nom + ");\n";
    // Closing comes last because Geant4 accepts no further facet once the solid is closed.
    s += "    " + n + "->SetSolidClosed(true);\n";
}

void CGeant4::EcrirePrisme(CComposant* c, std::string& s, const std::string& n) {
    // The corner count is tested before the header, so a prism without its triangle leaves no text
    // behind.
    if (!(c->densite > 0) || c->coinsPrisme.size() != 3) return;
    EcrireEnteteSolide(c, s);
    EcrirePrismeSommets(c, s, n, PrismeCreux(c));
}

// --- CAD solids --------------------------------------------------------------------------------

const CMaillage* CGeant4::MaillageCAO(CComposant* c, CMaillage& lu) const {
    // The mesh in memory comes first, then the two files. The pointer returned belongs either to
    // the component's shape or to lu, so the caller must keep lu alive while using it.
    if (c->formeCAO && c->formeCAO->maillage && !c->formeCAO->maillage->faces.empty())
        return c->formeCAO->maillage.get();
    if (c->formeCAO) {
        // The record's own cache file, then the import's "step_<n>" file.
        CMaillage m;
        // Reading into a local mesh keeps lu untouched when this file fails, so the second attempt
        // starts from the caller's own object.
        if (m.LireFichier(c->formeCAO->CheminCache("step")) > 0 && m.EstValide()) {
            lu = std::move(m);
            return &lu;
        }
    }
    // A null result covers a missing file as well as one that does not read or is not valid.
    // VerifierModele reads again to tell a damaged file from a missing one.
    if (lu.LireFichierTemp(c->identifiant.Valeur(), "step") > 0 && lu.EstValide()) return &lu;
    return nullptr;
}

void CGeant4::EcrireSolideCAO(CComposant* c, std::string& s, const std::string& n) {
    if (!(c->densite > 0)) return;
    EcrireEnteteSolide(c, s);
    s += "    G4TessellatedSolid* " + n + " = new G4TessellatedSolid(\"" + n + "\");\n";
    // Declared at this level because m may point into it until the last facet is written.
    CMaillage lu;
    const CMaillage* m = MaillageCAO(c, lu);
    if (m != nullptr) {
        // The coordinates carry no unit, which means millimetres, since mm is 1 in Geant4's
        // internal units. They are printed with four decimals.
        auto coin = [&](const TriangleMaillage& t, int i) {
            const CFPoint& p = m->sommets[t.coins[i].sommet];
            return "G4ThreeVector(" + NombreExact("%.4f", p.x) + "," + NombreExact("%.4f", p.y) +
                   "," + NombreExact("%.4f", p.z) + ")";
        };
        for (size_t f = 0; f < m->faces.size(); ++f)
            for (size_t j = 0; j < m->faces[f].size(); ++j) {
                // Face and triangle numbers make the variable unique within the generated
                // function, for example nFace0Triangle3 for a solid called n.
                const std::string facette =
                    n + "Face" + std::to_string(f) + "Triangle" + std::to_string(j);
                const TriangleMaillage& t = m->faces[f][j];
                s += "    G4TriangularFacet* " + facette + " = new G4TriangularFacet (" +
                     coin(t, 0) + ", " + coin(t, 1) + ", " + coin(t, 2) + ", ABSOLUTE);\n";
                s += "    " + n + "->AddFacet((G4VFacet*) " + facette + ");\n\n";
            }
    }
    s += "    " + n + "->SetSolidClosed(true);\n";
}

// --- Holes -------------------------------------------------------------------------------------

bool CGeant4::EcrireTrou(CComposant* trou, CComposant* principal, std::string& s, int k,
                         const std::string& n, const std::string& sub) {
    // A primitive with matter or of another kind is refused before any text is written. The next
    // hole refers to the previous result by k - 1, so k may advance only after a true return.
    if (trou->densite > 0 || !EstTypeTrou(trou->type)) return false;
    const int32_t t = trou->type;
    const bool boite = t == CComposant::Boite || t == CComposant::Plan;
    const bool tubs = CComposant::EstCylindre(t) || CComposant::EstPortionCylindre(t);
    const char* mot = boite                     ? "Box"
                      : tubs                    ? "Tubs"
                      : CComposant::EstCone(t)  ? "Cons"
                      : t == CComposant::Sphere ? "Sph"
                                                : "Prisme";
    const char* genre = t == CComposant::Sphere ? "Sphere" : mot;
    // For n = vol and a second hole that is a cylinder, the names are volTubs2 for the placement
    // and volTubs2V for the solid.
    const std::string base = n + mot + std::to_string(k);
    const std::string v = base + "V";
    s += Format("\n    // Hole %d (%s) of %s\n", k, genre, n.c_str());
    if (boite) {
        Parametre(s, v, "DimX", L(trou->dim1 / 2));
        Parametre(s, v, "DimY", L(trou->dim2 / 2));
        Parametre(s, v, "DimZ", L(t == CComposant::Plan ? trou->epaisseur / 2 : trou->dim3 / 2));
        Solide(s, "G4Box", v, {v + "DimX", v + "DimY", v + "DimZ"});
    } else if (CComposant::EstCylindre(t)) {
        Parametre(s, v, "Radius", L(trou->dim1));
        // A hole's own wall is ignored here, as for the box, cone and sphere, so the whole volume
        // is removed.
        Parametre(s, v, "InnerRadius", "0.");
        Parametre(s, v, "HalfLengthZ", L(trou->dim2 / 2));
        Solide(s, "G4Tubs", v, {v + "InnerRadius", v + "Radius", v + "HalfLengthZ", "0.", "twopi"});
    } else if (CComposant::EstPortionCylindre(t)) {
        // Shared with the main solid, so the inner radius from the wall is kept and the
        // subtraction removes that sector of the tube.
        TubePortion(trou, s, v);
    } else if (CComposant::EstCone(t)) {
        Parametre(s, v, "Radius1", L(trou->dim1 <= 0 ? 0.0001 : trou->dim1));
        Parametre(s, v, "InnerRadius1", "0.");
        Parametre(s, v, "Radius2", L(trou->dim2 <= 0 ? 0.0001 : trou->dim2));
        Parametre(s, v, "InnerRadius2", "0.");
        Parametre(s, v, "HalfLengthZ", L(trou->dim3 / 2));
        Solide(s, "G4Cons", v,
               {v + "InnerRadius1", v + "Radius1", v + "InnerRadius2", v + "Radius2",
                v + "HalfLengthZ", "0.", "twopi"});
    } else if (t == CComposant::Sphere) {
        Parametre(s, v, "Radius", L(trou->dim1));
        Solide(s, "G4Sphere", v, {"0.", v + "Radius", "0.", "twopi", "0.", "pi"});
    } else {
        // By now the "Hole" comment line is in the text, but no solid or subtraction has been
        // declared.
        if (trou->coinsPrisme.size() != 3) return false;
        EcrirePrismeSommets(trou, s, v, false);
    }

    // Placement of the hole in the frame of the main solid: inverse(Mp) x Mh.
    CMatrice q;
    // The accumulated matrix stays in transposed form, the form AjusterAxe needs, and is
    // transposed back once the axis has been adjusted.
    for (const auto& x : principal->transformations) q.ComposerTransposee(*x);
    const CMatrice mp = AjusterAxe(principal, q).Transposee();
    CMatrice h;
    for (const auto& x : trou->transformations) h.ComposerTransposee(*x);
    const CMatrice mh = AjusterAxe(trou, h).Transposee();
    // With plain translations, a main solid at x = 10 and a hole at x = 13 give PosX = 3. Both
    // matrices include the axis adjustment, so an X cylinder and an X hole with the same placement
    // give the identity.
    const CMatrice p = mp.InverseRigide() * mh;

    s += Format("    // Substraction of the hole %d of %s\n", k, n.c_str());
    s += "    G4VSolid* " + sub + std::to_string(k) + " = NULL;\n";
    static const char* axes[3] = {"X", "Y", "Z"};
    // After the transposition the translation is in the last column, hence p(i, 3).
    for (int i = 0; i < 3; ++i)
        Parametre(s, base, (std::string("Pos") + axes[i]).c_str(), L(p(i, 3)));
    Appel(s, "    G4ThreeVector " + base + "Translation(",
          {base + "PosX", base + "PosY", base + "PosZ"});
    // Geant4 takes the rotation of the hole's frame, the inverse of its placement: the columns
    // written are the rows of P.
    s += "    G4RotationMatrix* " + base + "Rotation = new G4RotationMatrix();\n";
    for (int j = 0; j < 3; ++j)
        s += "    G4ThreeVector " + base + "RotCol" + std::to_string(j + 1) + "(" +
             NombreExact("%g", p(j, 0)) + ", " + NombreExact("%g", p(j, 1)) + ", " +
             NombreExact("%g", p(j, 2)) + ");\n";
    s += "    " + base + "Rotation->set(" + base + "RotCol1, " + base + "RotCol2, " + base +
         "RotCol3);\n";
    // A hollow box with two holes gives sub, then sub1 = sub minus the first, then sub2 = sub1
    // minus the second. Other hollow solids already have their cavity in n, so their chain starts
    // there. The last numbered name is the finished solid.
    const std::string premier = k > 1 ? sub + std::to_string(k - 1)
                                : (principal->type == CComposant::Boite && principal->epaisseur > 0)
                                    ? sub
                                    : n;
    Appel(s, "    " + sub + std::to_string(k) + " = new G4SubtractionSolid(",
          {"\"" + sub + std::to_string(k) + "\"", premier, v, base + "Rotation",
           base + "Translation"});
    return true;
}
