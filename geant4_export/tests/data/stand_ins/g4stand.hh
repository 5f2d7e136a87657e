// Stand-ins for the Geant4 names that the generated geometry, materials, messenger and field
// use, written for the tests only: same signatures as the toolkit, bodies that record what the
// generated code builds (solids, placements, subtractions, facets, commands) so that a test
// program can print it. A G4PVPlacement and a G4SubtractionSolid take the rotation of the
// frame, the inverse of the rotation that places the solid, as the toolkit does.
#ifndef G4STAND_HH
#define G4STAND_HH

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

// Plain aliases, as in the toolkit, so an overload on G4double and one on double would be the same
// function.
typedef double G4double;
typedef int G4int;
typedef bool G4bool;

// The converting constructors are implicit, so literals and results of std::string operations pass
// where a G4String is expected.
class G4String : public std::string {
public:
    G4String() {}
    G4String(const char* s) : std::string(s) {}
    G4String(const std::string& s) : std::string(s) {}
};

#define G4cout std::cout
#define G4cerr std::cerr
#define G4endl std::endl

// Units (internal unit: mm, MeV, ns). As in the toolkit they reach the global namespace only
// through G4SystemOfUnits.hh, so a generated source that forgets it fails here too.
namespace G4StandUnits {
// Lengths are in millimetres, so cm3 is 10 cubed, 1000. Angles are in radians: 90 * deg is about
// 1.5708.
static const double mm = 1., cm = 10., m = 1000., deg = 3.14159265358979323846 / 180., rad = 1.;
// The gram is 1 here, so a density of 2.7 * g / cm3 is stored as 0.0027.
static const double g = 1., kg = 1000., mole = 1., cm3 = 1000., perCent = 0.01;
// One tesla is 10 kilogauss, hence the factor of ten between the two values.
static const double tesla = 0.001, kilogauss = 0.0001;
static const double MeV = 1., eV = 1e-6, keV = 1e-3, GeV = 1e3, TeV = 1e6, eplus = 1.;
}  // namespace G4StandUnits

class G4ThreeVector {
public:
    G4ThreeVector(double x = 0, double y = 0, double z = 0) : v{x, y, z} {}
    double x() const { return v[0]; }
    double y() const { return v[1]; }
    double z() const { return v[2]; }
    // The index is not checked and must be 0, 1 or 2.
    double operator[](int i) const { return v[i]; }
    // Exact comparison without tolerance: two vectors that differ by rounding alone are unequal.
    bool operator==(const G4ThreeVector& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2]; }
    bool operator!=(const G4ThreeVector& o) const { return !(*this == o); }
    double mag() const { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
    double dot(const G4ThreeVector& o) const { return v[0] * o.v[0] + v[1] * o.v[1] + v[2] * o.v[2]; }
    G4ThreeVector unit() const {
        const double n = mag();
        // A null vector is returned unchanged rather than divided by zero, so the result has
        // length 1 except in that case.
        return n > 0 ? G4ThreeVector(v[0] / n, v[1] / n, v[2] / n) : *this;
    }
    // Turns the vector so that the z axis goes to the unit vector u.
    G4ThreeVector& rotateUz(const G4ThreeVector& u) {
        // u must already have length 1: it is not normalised here. Its components are copied
        // first, so the call also works when u is this very vector.
        const double u1 = u.x(), u2 = u.y(), u3 = u.z();
        double up = u1 * u1 + u2 * u2;
        if (up > 0) {
            up = std::sqrt(up);
            // The old components are saved because each new one is computed from them while v is
            // being overwritten. With u = (1, 0, 0), the vector (0, 0, 1) becomes (1, 0, 0).
            const double px = v[0], py = v[1], pz = v[2];
            v[0] = (u1 * u3 * px - u2 * py) / up + u1 * pz;
            v[1] = (u2 * u3 * px + u1 * py) / up + u2 * pz;
            v[2] = -up * px + u3 * pz;
        } else if (u3 < 0.) {
            v[0] = -v[0];
            v[2] = -v[2];
        }
        return *this;
    }
    double v[3];
};

// r[i][j]: row i, column j. set() takes the three columns.
class G4RotationMatrix {
public:
    G4RotationMatrix() : r{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}
    G4RotationMatrix& set(const G4ThreeVector& c1, const G4ThreeVector& c2, const G4ThreeVector& c3) {
        // Column k is the image of axis k. The columns (0, 1, 0), (-1, 0, 0), (0, 0, 1) give a
        // quarter turn about z that sends x to y. Nothing checks that the columns are orthonormal.
        for (int i = 0; i < 3; ++i) r[i][0] = c1[i], r[i][1] = c2[i], r[i][2] = c3[i];
        return *this;
    }
    double r[3][3];
};

// A rigid motion p -> R p + t.
struct G4StandMotion {
    // Starts as the identity, so a motion built without arguments leaves points where they are.
    double R[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double t[3] = {0, 0, 0};
    G4StandMotion() {}
    // The motion of a frame given by its rotation (the inverse) and its translation.
    G4StandMotion(const G4RotationMatrix* frame, const G4ThreeVector& tr) {
        for (int i = 0; i < 3; ++i) {
            // The indices are swapped because the inverse of a rotation is its transpose. With a
            // frame matrix that sends x to y, the solid turns the other way: the point (1, 0, 0)
            // goes to (0, -1, 0). A null pointer means no rotation.
            for (int j = 0; j < 3; ++j) R[i][j] = frame ? frame->r[j][i] : (i == j ? 1 : 0);
            t[i] = tr[i];
        }
    }
    G4ThreeVector operator()(const G4ThreeVector& p) const {
        double q[3];
        // The rotation comes first and the translation is added afterwards, so t is expressed in
        // the axes of the outer frame.
        for (int i = 0; i < 3; ++i) q[i] = R[i][0] * p[0] + R[i][1] * p[1] + R[i][2] * p[2] + t[i];
        return G4ThreeVector(q[0], q[1], q[2]);
    }
    // Composition, right operand first: (a * b)(p) equals a(b(p)). The motion of a daughter in the
    // world is therefore the mother's motion times the daughter's.
    G4StandMotion operator*(const G4StandMotion& b) const {
        G4StandMotion c;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) c.R[i][j] = R[i][0] * b.R[0][j] + R[i][1] * b.R[1][j] + R[i][2] * b.R[2][j];
            // The inner translation is turned by the outer rotation before the outer translation
            // is added.
            c.t[i] = R[i][0] * b.t[0] + R[i][1] * b.t[1] + R[i][2] * b.t[2] + t[i];
        }
        return c;
    }
};

struct G4StandBox {
    // An empty box is inverted, lo above hi, so the first point added replaces both limits. A box
    // still inverted at the end means that nothing was added.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    void Add(const G4ThreeVector& p) {
        for (int i = 0; i < 3; ++i) lo[i] = std::fmin(lo[i], p[i]), hi[i] = std::fmax(hi[i], p[i]);
    }
    void AddCorners(const G4StandMotion& m, const double a[3], const double b[3]) {
        // The three bits of k choose between a and b on each axis: k = 5 takes b[0], a[1], b[2].
        // All eight corners are needed because a rotation can bring any of them to the extreme.
        for (int k = 0; k < 8; ++k)
            Add(m(G4ThreeVector(k & 1 ? b[0] : a[0], k & 2 ? b[1] : a[1], k & 4 ? b[2] : a[2])));
    }
    // A disc of radius r centred at c, normal n (unit), under the motion.
    void AddDisc(const G4StandMotion& m, double z, double r) {
        const G4ThreeVector c = m(G4ThreeVector(0, 0, z));
        for (int i = 0; i < 3; ++i) {
            // The third column of R is the image of the local z axis, which is the normal of the
            // disc.
            const double ni = m.R[i][2];
            // Half extent of the disc along axis i. A disc facing that axis has ni = 1 and extent
            // 0, one seen edge-on has ni = 0 and extent r, and ni = 0.5 gives about 0.866 r. The
            // maximum with 0 guards the root against a rounding that makes ni slightly more than
            // 1.
            const double e = r * std::sqrt(std::fmax(0.0, 1 - ni * ni));
            lo[i] = std::fmin(lo[i], c[i] - e), hi[i] = std::fmax(hi[i], c[i] + e);
        }
    }
};

class G4VSolid {
public:
    G4VSolid(const G4String& n) : name(n) {}
    virtual ~G4VSolid() {}
    // World box of the solid under the motion. Exact for boxes, facets, full tubes, cones and
    // spheres; tube sectors are exact for quarter-turn motions.
    virtual void Box(const G4StandMotion& m, G4StandBox& b) const = 0;
    virtual const char* Kind() const = 0;
    G4String name;
};

class G4Box : public G4VSolid {
public:
    G4Box(const G4String& n, double x, double y, double z) : G4VSolid(n), d{x, y, z} {}
    void Box(const G4StandMotion& m, G4StandBox& b) const override {
        // The dimensions are half lengths: 10, 20, 30 gives a box from -10 to 10 in x, and so on.
        const double a[3] = {-d[0], -d[1], -d[2]};
        b.AddCorners(m, a, d);
    }
    const char* Kind() const override { return "G4Box"; }
    double d[3];
};

class G4Tubs : public G4VSolid {
public:
    G4Tubs(const G4String& n, double rmin, double rmax, double dz, double sphi, double dphi)
        : G4VSolid(n), rmin(rmin), rmax(rmax), dz(dz), sphi(sphi), dphi(dphi) {}
    void Box(const G4StandMotion& m, G4StandBox& b) const override {
        // The small tolerance lets a full turn that lost a last digit, such as 360 * deg, count as
        // full. The two end discs are then enough, since the tube lies within their convex hull;
        // the inner radius does not matter.
        if (dphi >= 2 * 3.14159265358979323846 - 1e-12) {
            b.AddDisc(m, -dz, rmax);
            b.AddDisc(m, dz, rmax);
            return;
        }
        // Local box of the sector: its end points, the axis crossings inside it, the centre or
        // the inner arc's ends.
        G4StandBox local;
        // Adds the point at radius r and angle a on both end faces, so that the local box spans
        // the length from -dz to dz.
        auto pt = [&](double r, double a) {
            local.Add(G4ThreeVector(r * std::cos(a), r * std::sin(a), -dz));
            local.Add(G4ThreeVector(r * std::cos(a), r * std::sin(a), dz));
        };
        // Ends of the outer and inner arcs. With a null inner radius the last two calls add the
        // centre.
        pt(rmax, sphi);
        pt(rmax, sphi + dphi);
        pt(rmin, sphi);
        pt(rmin, sphi + dphi);
        // A multiple of a quarter turn inside the sector is where the arc reaches furthest along
        // an axis. For a half tube from 0 to pi the ends give y = 0, and k = 1 adds y = rmax. The
        // range covers angles from -4 pi to 4 pi. The inner arc needs no such test: its crossings
        // lie within the reach of the outer ones.
        for (int k = -8; k <= 8; ++k) {
            const double a = k * 3.14159265358979323846 / 2;
            if (a > sphi && a < sphi + dphi) pt(rmax, a);
        }
        // The corners of the local box are moved, not the sector itself, so a motion other than by
        // quarter turns can give a box larger than the tube.
        b.AddCorners(m, local.lo, local.hi);
    }
    const char* Kind() const override { return "G4Tubs"; }
    double rmin, rmax, dz, sphi, dphi;
};

class G4Cons : public G4VSolid {
public:
    G4Cons(const G4String& n, double rmin1, double rmax1, double rmin2, double rmax2, double dz, double sphi,
           double dphi)
        : G4VSolid(n), rmax1(rmax1), rmax2(rmax2), dz(dz) {
        (void)rmin1, (void)rmin2, (void)sphi, (void)dphi;
    }
    void Box(const G4StandMotion& m, G4StandBox& b) const override {
        // A cone lies within the convex hull of its two end discs, so their boxes together give
        // its box, whatever the tilt.
        b.AddDisc(m, -dz, rmax1);
        b.AddDisc(m, dz, rmax2);
    }
    const char* Kind() const override { return "G4Cons"; }
    double rmax1, rmax2, dz;
};

class G4Sphere : public G4VSolid {
public:
    G4Sphere(const G4String& n, double rmin, double rmax, double sphi, double dphi, double stheta, double dtheta)
        : G4VSolid(n), rmax(rmax) {
        (void)rmin, (void)sphi, (void)dphi, (void)stheta, (void)dtheta;
    }
    void Box(const G4StandMotion& m, G4StandBox& b) const override {
        // A rotation does not change a sphere's box: only the centre is moved, and rmax is added
        // on each side. The angles are not kept, so a partial sphere gets the box of the whole
        // one.
        const G4ThreeVector c = m(G4ThreeVector());
        b.Add(G4ThreeVector(c[0] - rmax, c[1] - rmax, c[2] - rmax));
        b.Add(G4ThreeVector(c[0] + rmax, c[1] + rmax, c[2] + rmax));
    }
    const char* Kind() const override { return "G4Sphere"; }
    double rmax;
};

enum G4FacetVertexType { ABSOLUTE, RELATIVE };

class G4VFacet {
public:
    virtual ~G4VFacet() {}
    // Three or four points in the order given. That order fixes the orientation of the facet, on
    // which the sign in SignedVolume depends.
    std::vector<G4ThreeVector> corners;
};
class G4TriangularFacet : public G4VFacet {
public:
    // The vertex type is accepted without being kept: the points are stored and later used as
    // absolute positions.
    G4TriangularFacet(const G4ThreeVector& a, const G4ThreeVector& b, const G4ThreeVector& c, G4FacetVertexType) {
        corners = {a, b, c};
    }
};
class G4QuadrangularFacet : public G4VFacet {
public:
    G4QuadrangularFacet(const G4ThreeVector& a, const G4ThreeVector& b, const G4ThreeVector& c, const G4ThreeVector& d,
                        G4FacetVertexType) {
        corners = {a, b, c, d};
    }
};

class G4TessellatedSolid : public G4VSolid {
public:
    G4TessellatedSolid(const G4String& n) : G4VSolid(n) {}
    G4bool AddFacet(G4VFacet* f) {
        // Facets are kept in the order added and accepted without a geometric test. The pointer
        // must stay valid as long as Box or SignedVolume may be called.
        facets.push_back(f);
        return true;
    }
    // Recorded for a test to read: Box and SignedVolume do not depend on it.
    void SetSolidClosed(const G4bool c) { closed = c; }
    void Box(const G4StandMotion& m, G4StandBox& b) const override {
        // The extremes of a solid with flat facets are at its corners, so moving each corner gives
        // the exact box.
        for (const G4VFacet* f : facets)
            for (const G4ThreeVector& p : f->corners) b.Add(m(p));
    }
    const char* Kind() const override { return "G4TessellatedSolid"; }
    // Signed volume by the divergence theorem; quadrangles as two triangles.
    double SignedVolume() const {
        double v = 0;
        for (const G4VFacet* f : facets)
            for (size_t k = 1; k + 1 < f->corners.size(); ++k) {
                const G4ThreeVector &a = f->corners[0], &b = f->corners[k], &c = f->corners[k + 1];
                // The triple product a . (b x c), six times the signed volume of the tetrahedron
                // from the origin to the triangle.
                v += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                     a[2] * (b[0] * c[1] - b[1] * c[0]);
            }
        // Positive when the facets turn anticlockwise seen from outside, negative when they are
        // all reversed. For the tetrahedron with corners at the origin and at 1 on each axis, just
        // the slanted face contributes, giving 1/6. The surface must be closed for the figure to
        // be a volume.
        return v / 6;
    }
    std::vector<G4VFacet*> facets;
    bool closed = false;
};

class G4SubtractionSolid : public G4VSolid {
public:
    G4SubtractionSolid(const G4String& n, G4VSolid* a, G4VSolid* b) : G4VSolid(n), a(a), b(b) {}
    // The rotation is that of the frame, transposed by G4StandMotion. The other constructor leaves
    // the motion at identity, b sharing a's frame.
    G4SubtractionSolid(const G4String& n, G4VSolid* a, G4VSolid* b, G4RotationMatrix* rot, const G4ThreeVector& tr)
        : G4VSolid(n), a(a), b(b), motion(rot, tr) {}
    // Removing b cannot enlarge a, so the box of a bounds the result. It can be larger than the
    // true one where b cuts off an extreme part.
    void Box(const G4StandMotion& m, G4StandBox& bx) const override { a->Box(m, bx); }
    const char* Kind() const override { return "G4SubtractionSolid"; }
    G4VSolid* a;
    G4VSolid* b;
    // For a solid placed by m, the subtracted part lies in the world at m * motion.
    G4StandMotion motion;  // of b in the frame of a
};
class G4UnionSolid;

class G4Element {
public:
    G4Element(const G4String& name, const G4String& symbol, G4double z, G4double a)
        : name(name), symbol(symbol), z(z), a(a) {}
    G4String name, symbol;
    G4double z, a;
};

enum G4State { kStateUndefined = 0, kStateGas };

class G4Material {
public:
    G4Material(const G4String& name, G4double z, G4double a, G4double density) : name(name), density(density) {
        (void)z, (void)a;
    }
    // For a mixture whose elements follow through AddElement. The announced number of elements is
    // not kept, so a test compares the size of elements itself. The count of arguments tells this
    // constructor from the one for a single element.
    G4Material(const G4String& name, G4double density, G4int nel) : name(name), density(density) { (void)nel; }
    // The two vectors run in parallel: fractions[i] belongs to elements[i].
    void AddElement(G4Element* e, G4double fraction) {
        elements.push_back(e);
        fractions.push_back(fraction);
    }
    static const std::vector<G4Material*>* GetMaterialTable() { return nullptr; }
    G4String name;
    G4double density;
    std::vector<G4Element*> elements;
    std::vector<G4double> fractions;
};

class G4Colour {
public:
    G4Colour(G4double r = 1, G4double g = 1, G4double b = 1) : r(r), g(g), b(b) {}
    G4double r, g, b;
};

class G4VisAttributes {
public:
    G4VisAttributes() {}
    G4VisAttributes(const G4Colour& c) : colour(c) {}
    void SetVisibility(G4bool v) { visible = v; }
    void SetForceSolid(G4bool) {}
    void SetForceWireframe(G4bool) {}
    G4Colour colour;
    bool visible = true;
    static const G4VisAttributes& GetInvisible() {
        // Built once, at first use, and kept to the end of the program, so a volume can hold its
        // address.
        static const G4VisAttributes invisible = [] {
            G4VisAttributes v;
            v.visible = false;
            return v;
        }();
        return invisible;
    }
};

class G4HCofThisEvent;
class G4Step;
class G4TouchableHistory;
class G4VSensitiveDetector {
public:
    // Both names get the same value because derived detectors may read either.
    G4VSensitiveDetector(const G4String& n) : name(n), SensitiveDetectorName(n) {}
    virtual ~G4VSensitiveDetector() {}
    virtual void Initialize(G4HCofThisEvent*) {}
    virtual G4bool ProcessHits(G4Step*, G4TouchableHistory*) { return false; }
    virtual void EndOfEvent(G4HCofThisEvent*) {}
    // Gives the vector of names the one-argument insert of the toolkit. Order and duplicates are
    // kept, so the position of a name is its order of insertion.
    struct Collections : std::vector<G4String> {
        void insert(const G4String& c) { push_back(c); }
    };
    G4String name;
    G4String SensitiveDetectorName;
    Collections collectionName;
};

class G4FieldManager;
class G4UserLimits;

class G4LogicalVolume {
public:
    // The last three arguments are there for the signature. The detector field is filled through
    // SetSensitiveDetector.
    G4LogicalVolume(G4VSolid* solid, G4Material* material, const G4String& name, G4FieldManager* = 0,
                    G4VSensitiveDetector* = 0, G4UserLimits* = 0)
        : solid(solid), material(material), name(name) {}
    void SetVisAttributes(const G4VisAttributes* v) { vis = v; }
    // Keeps the address and copies nothing, so the attributes must outlive the volume: a temporary
    // passed here would leave a dangling pointer.
    void SetVisAttributes(const G4VisAttributes& v) { vis = &v; }
    void SetSensitiveDetector(G4VSensitiveDetector* d) { detector = d; }
    // A constant, so a dose computed from it is the energy divided by 1.
    G4double GetMass() const { return 1.0; }
    const G4String& GetName() const { return name; }
    G4VSolid* solid;
    G4Material* material;
    G4String name;
    const G4VisAttributes* vis = nullptr;
    G4VSensitiveDetector* detector = nullptr;
};

class G4VPhysicalVolume {
public:
    virtual ~G4VPhysicalVolume() {}
    G4LogicalVolume* GetLogicalVolume() const { return logical; }
    const G4String& GetName() const { return name; }
    G4LogicalVolume* logical = nullptr;
    G4String name;
};

struct G4StandPlacement {
    G4LogicalVolume* logical;
    G4String name;
    G4LogicalVolume* mother;
    G4StandMotion motion;
};
// One list for the whole program, in the order of construction. A placement with a null mother is
// the world; following the mothers and composing the motions leads from a volume up to it.
inline std::vector<G4StandPlacement> g4standPlacements;

class G4PVPlacement : public G4VPhysicalVolume {
public:
    G4PVPlacement(G4RotationMatrix* pRot, const G4ThreeVector& tlate, G4LogicalVolume* pCurrentLogical,
                  const G4String& pName, G4LogicalVolume* pMotherLogical, G4bool pMany, G4int pCopyNo,
                  G4bool pSurfChk = false) {
        (void)pMany, (void)pCopyNo, (void)pSurfChk;
        logical = pCurrentLogical;
        name = pName;
        // The motion is computed and stored by value here, so a later change to the rotation
        // matrix does not alter the record.
        g4standPlacements.push_back({pCurrentLogical, pName, pMotherLogical, G4StandMotion(pRot, tlate)});
    }
    G4PVPlacement(G4RotationMatrix* pRot, const G4ThreeVector& tlate, const G4String& pName,
                  G4LogicalVolume* pLogical, G4VPhysicalVolume* pMother, G4bool pMany, G4int pCopyNo,
                  G4bool pSurfChk = false);
};
class G4PVParameterised;

class G4SDManager {
public:
    static G4SDManager* GetSDMpointer() {
        static G4SDManager m;
        return &m;
    }
    void AddNewDetector(G4VSensitiveDetector* d) { detectors.push_back(d); }
    // Answers 0 for any name, so generated code that looks up its collection always gets a
    // valid-looking number and goes on.
    G4int GetCollectionID(const G4String&) { return 0; }
    std::vector<G4VSensitiveDetector*> detectors;
};

class G4VUserDetectorConstruction {
public:
    virtual ~G4VUserDetectorConstruction() {}
    virtual G4VPhysicalVolume* Construct() = 0;
};

class G4VUserPhysicsList;
class G4VUserDetectorConstruction;

// The last run manager constructed is the one GetRunManager answers, as in the toolkit.
class G4RunManager {
public:
    G4RunManager() { Instance() = this; }
    virtual ~G4RunManager() {
        // Cleared just when this manager is the current one: destroying an older manager must not
        // hide a newer one.
        if (Instance() == this) Instance() = nullptr;
    }
    static G4RunManager*& Instance() {
        static G4RunManager* p = nullptr;
        return p;
    }
    static G4RunManager* GetRunManager() {
        // Creates a manager when there is none; its constructor sets Instance, which the next line
        // returns.
        if (Instance() == nullptr) static G4RunManager r;
        return Instance();
    }
    void DefineWorldVolume(G4VPhysicalVolume* w, G4bool topologyIsChanged = true) {
        (void)topologyIsChanged;
        world = w;
    }
    void SetUserInitialization(G4VUserPhysicsList* p) { physicsList = p; }
    void SetUserInitialization(G4VUserDetectorConstruction* d) { detector = d; }
    template <class Action>
    void SetUserAction(Action* a) {
        // Actions of unrelated classes share one list as void pointers, in the order of the calls.
        // To use one, a test must cast it back to the exact type it was given with.
        actions.push_back(a);
    }
    G4VUserDetectorConstruction* detector = nullptr;
    std::vector<void*> actions;
    // The physics stand-ins hook the construction of the processes in.
    virtual void Initialize() {
        // Counted even when no hook is installed or the physics is already built, so a test can
        // tell how often generated code asked for an initialisation.
        ++initialisations;
        if (InitializeHook() != nullptr) InitializeHook()(*this);
    }
    // A function without arguments that returns a reference to a function pointer, so that the
    // physics header can assign to it. It stays null in a program that uses the geometry alone.
    static void (*&InitializeHook())(G4RunManager&) {
        static void (*h)(G4RunManager&) = nullptr;
        return h;
    }
    G4VPhysicalVolume* world = nullptr;
    G4VUserPhysicsList* physicsList = nullptr;
    int initialisations = 0;
    G4bool physicsInitialized = false;
};

class G4GeometryManager;
class G4PhysicalVolumeStore;
class G4SolidStore;
class G4RegionStore;

enum G4ExceptionSeverity { FatalException, FatalErrorInArgument, RunMustBeAborted, EventMustBeAborted, JustWarning };
inline std::vector<std::string> g4standExceptions;
// Records the origin, code and description in one string and returns. The severity is ignored, so
// code after a fatal exception goes on running here.
inline void G4Exception(const char* origine, const char* code, G4ExceptionSeverity, const char* description) {
    g4standExceptions.push_back(std::string(origine) + " " + code + " " + description);
}

// --- User interface ---------------------------------------------------------------------------

enum G4ApplicationState { G4State_PreInit, G4State_Init, G4State_Idle, G4State_GeomClosed, G4State_EventProc };
// The application state is the one a test sets (PreInit unless told).
class G4StateManager {
public:
    static G4StateManager* GetStateManager() {
        static G4StateManager m;
        return &m;
    }
    G4ApplicationState GetCurrentState() const { return etat; }
    // Accepts any change of state, without the toolkit's rules on transitions. The modular physics
    // list reads this state to decide whether its constructors may change.
    G4bool SetNewState(G4ApplicationState e) {
        etat = e;
        return true;
    }
    G4ApplicationState etat = G4State_PreInit;
};

class G4UIcommand;
class G4UImessenger {
public:
    virtual ~G4UImessenger() {}
    // The text arrives unparsed: a messenger compares the command pointer with its own commands
    // and converts the value itself.
    virtual void SetNewValue(G4UIcommand* command, G4String newValue) = 0;
};

class G4UIcommand {
public:
    // Registers the command in the shared list, where ApplyCommand looks it up by path. The
    // messenger is not owned and may be null, as for a directory.
    G4UIcommand(const char* path, G4UImessenger* messenger) : path(path), messenger(messenger) { All().push_back(this); }
    virtual ~G4UIcommand() {
        // Takes the command out of the list so that no later lookup meets a dangling pointer. The
        // constructor adds each command once, so there is a single entry to find.
        for (size_t i = 0; i < All().size(); ++i)
            if (All()[i] == this) All().erase(All().begin() + static_cast<long>(i));
    }
    void SetGuidance(const char* g) { guidance.push_back(g); }
    // Replaces the states given before rather than adding to them. They are recorded for a test to
    // read and restrict nothing here.
    void AvailableForStates(G4ApplicationState s1) { states = {s1}; }
    void AvailableForStates(G4ApplicationState s1, G4ApplicationState s2) { states = {s1, s2}; }
    static std::vector<G4UIcommand*>& All() {
        static std::vector<G4UIcommand*> v;
        return v;
    }
    virtual const char* Kind() const { return "G4UIcommand"; }
    std::string path;
    G4UImessenger* messenger;
    std::vector<std::string> guidance;
    std::vector<G4ApplicationState> states;
    std::string candidates, parameter, unit, category;
    bool omittable = true;
};

class G4UIdirectory : public G4UIcommand {
public:
    G4UIdirectory(const char* path) : G4UIcommand(path, nullptr) {}
    const char* Kind() const override { return "G4UIdirectory"; }
};
class G4UIcmdWithAString : public G4UIcommand {
public:
    G4UIcmdWithAString(const char* path, G4UImessenger* m) : G4UIcommand(path, m) {}
    void SetCandidates(const char* c) { candidates = c; }
    const char* Kind() const override { return "G4UIcmdWithAString"; }
};
class G4UIcmdWithoutParameter : public G4UIcommand {
public:
    G4UIcmdWithoutParameter(const char* path, G4UImessenger* m) : G4UIcommand(path, m) {}
    const char* Kind() const override { return "G4UIcmdWithoutParameter"; }
};
class G4UIcmdWithAnInteger;
class G4UIcmdWithADoubleAndUnit : public G4UIcommand {
public:
    G4UIcmdWithADoubleAndUnit(const char* path, G4UImessenger* m) : G4UIcommand(path, m) {}
    // The names, ranges and candidates set by these methods are kept as text, without being
    // applied to values.
    void SetParameterName(const char* n, G4bool omit) { parameter = n, omittable = omit; }
    void SetDefaultUnit(const char* u) { unit = u; }
    void SetUnitCategory(const char* c) { category = c; }
    void SetRange(const char* r) { range = r; }
    void SetUnitCandidates(const char* u) { unitCandidates = u; }
    // "value unit" in internal units (field and length units known here).
    G4double GetNewDoubleValue(const std::string& texte) {
        const char* s = texte.c_str();
        double v = 0;
        // Empty at first, so that a text holding just a number leaves it empty. The limit of 31
        // characters in the format leaves room for the closing null.
        char u[32] = "";
        std::sscanf(s, "%lf %31s", &v, u);
        // "5 cm" gives 50 and "2 tesla" gives 0.002. For "5" alone the default unit is used, which
        // needs an earlier SetDefaultUnit. An empty text leaves v at 0.
        const std::string un = u[0] ? u : unit;
        const struct {
            const char* nom;
            double valeur;
        } unites[] = {{"kilogauss", G4StandUnits::kilogauss}, {"tesla", G4StandUnits::tesla}, {"um", 0.001}, {"mm", G4StandUnits::mm}, {"cm", G4StandUnits::cm}, {"m", G4StandUnits::m}};
        for (const auto& x : unites)
            if (un == x.nom) return v * x.valeur;
        // Reached when the unit name is not in the table; the number is then scaled as tesla.
        return v * G4StandUnits::tesla;
    }
    std::string range, unitCandidates;
    const char* Kind() const override { return "G4UIcmdWithADoubleAndUnit"; }
};
class G4Tokenizer;

// --- Field --------------------------------------------------------------------------------------

class G4MagneticField {
public:
    virtual ~G4MagneticField() {}
};
class G4UniformMagField : public G4MagneticField {
public:
    G4UniformMagField(const G4ThreeVector& v) : value(v) {}
    // Replaces the value in place, so a field manager that already points to this field sees the
    // new value.
    void SetFieldValue(const G4ThreeVector& v) { value = v; }
    G4ThreeVector value;
};
class G4FieldManager {
public:
    void SetDetectorField(G4MagneticField* f) { field = f; }
    // Counts the calls: a test can check that generated code asks for a chord finder when it sets
    // a field.
    void CreateChordFinder(G4MagneticField*) { ++chordFinders; }
    G4MagneticField* field = nullptr;
    int chordFinders = 0;
};
class G4TransportationManager {
public:
    static G4TransportationManager* GetTransportationManager() {
        static G4TransportationManager t;
        return &t;
    }
    G4FieldManager* GetFieldManager() { return &manager; }
    G4FieldManager manager;
};

// --- GDML reader ----------------------------------------------------------------------------------

// The logical volumes a test places in the store stand for those the reader builds.
class G4LogicalVolumeStore {
public:
    static G4LogicalVolumeStore* GetInstance() {
        static G4LogicalVolumeStore s;
        return &s;
    }
    G4LogicalVolume* GetVolume(const G4String& name, G4bool verbose = true) const {
        (void)verbose;
        // The first volume of that name wins; null when there is none. The names are compared
        // exactly.
        for (G4LogicalVolume* l : volumes)
            if (l->name == name) return l;
        return nullptr;
    }
    std::vector<G4LogicalVolume*> volumes;
};
class G4GDMLParser {
public:
    void Read(const G4String& fichier, G4bool valider = true) {
        // Notes what was asked and opens no file. The world is the pointer a test puts in place,
        // null by default.
        lu = fichier;
        validation = valider;
    }
    G4VPhysicalVolume* GetWorldVolume(const G4String& setup = "Default") const {
        // The requested setup names are recorded although the method is const, as in the toolkit,
        // which is why setups is mutable. The same world is returned whatever the name.
        setups.push_back(setup);
        return world;
    }
    G4String lu;
    G4bool validation = true;
    mutable std::vector<G4String> setups;
    G4VPhysicalVolume* world = nullptr;
};

#endif
