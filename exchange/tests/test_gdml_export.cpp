// GDML export: names, materials, placements, solids, composite elements and CAD solids, checked
// on the written files (xmllint, a structural check of what the GDML schema requires) and on the
// placements they describe.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <tinyxml.h>
#include <unistd.h>

#include "exchange/gdml/CGdmlExport.h"
#include "exchange/tests/OutilsExchange.h"
#include "foundation/CMaillage.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"

namespace {

// Exports small component trees to GDML and checks the resulting text and files in several
// independent ways. ModeleComplet builds the main tree, the fixture's Preparer connects it to an
// exporter, and the tests then search the text, run xmllint or pass it to VerifierGdml, which
// follows names from definition to use. Rotations are checked with a separate 3x3 matrix type, so
// the exporter's angles are not judged by its own arithmetic. Each test has its own model, and
// tests that alter it inside a loop restore it before the next round.
constexpr double kPi = 3.14159265358979323846;

// 3x3 rotations about the fixed axes, for the convention checks.
struct R3 {
    double m[3][3];
    R3 operator*(const R3& b) const {
        R3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = 0;
                for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * b.m[k][j];
            }
        return r;
    }
    // The transpose equals the inverse only for a pure rotation, which is all this type is used
    // for here.
    R3 T() const {
        R3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
};
// Right-handed rotation by a radians about axis 0, 1 or 2. Taking the other two axes cyclically
// gives the right signs: for axe 1, i is 2 and j is 0, so the sine lands in m[0][2] and its
// negative in m[2][0], as a turn about Y needs.
R3 Rot(int axe, double a) {
    R3 r{};
    for (int i = 0; i < 3; ++i) r.m[i][i] = 1;
    const int i = (axe + 1) % 3, j = (axe + 2) % 3;
    r.m[i][i] = std::cos(a);
    r.m[i][j] = -std::sin(a);
    r.m[j][i] = std::sin(a);
    r.m[j][j] = std::cos(a);
    return r;
}
// Largest absolute difference between matching entries, so one bad entry is enough to exceed a
// tolerance.
double Ecart(const R3& a, const R3& b) {
    double e = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e = std::max(e, std::fabs(a.m[i][j] - b.m[i][j]));
    return e;
}
CMatrice VersMatrice(const R3& r) {
    CMatrice m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m(i, j) = r.m[i][j];
    return m;
}
// The placement rotation a GDML reader builds from written angles: inverse(Rz Ry Rx).
R3 Lue(double x, double y, double z) { return (Rot(2, z) * Rot(1, y) * Rot(0, x)).T(); }

// Reads back what TexteAngle writes. Named constants become full-precision values and the rest
// goes through stod, which throws on empty text; callers therefore pass "0" for an attribute that
// was left out.
double ValeurAngle(const std::string& t) {
    if (t == "PI") return kPi;
    if (t == "-1.*PI") return -kPi;
    if (t == "TWOPI") return 2 * kPi;
    if (t == "-1.*TWOPI") return -2 * kPi;
    if (t == "HALFPI") return kPi / 2;
    if (t == "-1.*HALFPI") return -kPi / 2;
    return std::stod(t);
}

// The result of LireFichier is not passed on, so a failed read shows only through the text the
// caller then searches or compares.
std::string Lire(const std::string& chemin) {
    std::string s;
    LireFichier(chemin, s);
    return s;
}

// The text from the first occurrence of debut to the next fin (included); empty when absent.
std::string Bloc(const std::string& s, const std::string& debut, const std::string& fin) {
    const size_t a = s.find(debut);
    if (a == std::string::npos) return {};
    // The search for fin starts after debut, so an end mark that also occurs inside the start mark
    // is not taken for the end.
    const size_t b = s.find(fin, a + debut.size());
    return b == std::string::npos ? std::string() : s.substr(a, b + fin.size() - a);
}
// Attribute of the first element of that tag in the text; defaut when absent.
std::string Attribut(const std::string& s, const std::string& balise, const std::string& nom,
                     const std::string& defaut = "") {
    // The space after the tag name keeps "position" from matching "positionref".
    const std::string e = Bloc(s, "<" + balise + " ", ">");
    // The leading space keeps an attribute from matching the tail of a longer one, such as "name"
    // in "filename".
    const size_t a = e.find(" " + nom + "=\"");
    if (a == std::string::npos) return defaut;
    // Skips the space, the attribute name, the equals sign and the opening quote: for "ref" that
    // is 3 + 3 = 6 characters.
    const size_t d = a + nom.size() + 3;
    return e.substr(d, e.find('"', d) - d);
}

// Gives the raw status of std::system; zero means that the shell command succeeded.
int Executer(const std::string& commande) { return std::system(commande.c_str()); }

// --- The model -----------------------------------------------------------------------------

struct Modele {
    std::unique_ptr<CComposant> racine;
    CListeMateriaux liste;
    // Owned through pointers so that an element's address stays the same while the vector grows;
    // the materials keep those raw addresses.
    std::vector<std::unique_ptr<CElement>> elements;
    // Leaves by name. A repeated name keeps only the last leaf, so "Plate", used for boxes and
    // planes alike, ends up as the hollow pass's plane.
    std::map<std::string, CComposant*> par;

    CElement* Element(const std::string& nom, const std::string& symbole, int z, double a) {
        auto e = std::make_unique<CElement>();
        e->nom = nom;
        e->symbole = symbole;
        e->numeroAtomique = z;
        e->masseMolaire = a;
        elements.push_back(std::move(e));
        return elements.back().get();
    }
    void Materiau(const std::string& nom, int numero, double densite,
                  std::vector<std::pair<CElement*, double>> c) {
        CMateriau m;
        m.nom = nom;
        m.numero = numero;
        m.densite = densite;
        // The three lists are filled in step: one index means the same element in listeZ,
        // fractionsMassiques and elements. The fault test breaks this on purpose.
        for (auto& p : c) {
            m.listeZ.push_back(static_cast<int>(p.first->numeroAtomique));
            m.fractionsMassiques.push_back(p.second);
            m.elements.push_back(p.first);
        }
        liste.materiaux.push_back(m);
    }
    CComposant* Feuille(CComposant& groupe, int32_t kind, const std::string& nom, int materiau) {
        CComposant* c = AjouterEnfant(groupe, kind, nom);
        c->materiau = materiau;
        // Material 0 stands for a void and gets density 0; any positive number gets 2.0, whatever
        // the density in the material list.
        c->densite = materiau > 0 ? 2.0 : 0.0;
        par[nom] = c;
        return c;
    }
};

// Builds one tree holding each solid kind, full and hollow, under two transformed regions, then a
// composite element, colliding names and CAD meshes. Several tests depend on its exact names,
// sizes and order, so a change here has to be followed through their expected texts.
std::unique_ptr<Modele> ModeleComplet() {
    auto m = std::make_unique<Modele>();
    CElement* al = m->Element("Aluminium", "Al", 13, 26.98);
    CElement* cu = m->Element("Copper", "Cu", 29, 63.55);
    CElement* o = m->Element("Oxygen", "O", 8, 16.0);
    CElement* si = m->Element("Silicon", "Si", 14, 28.09);
    CElement* n = m->Element("Nitrogen", "N", 7, 14.007);
    m->Materiau("Vide", 0, 0.0, {});
    // The ampersand is illegal as such in XML, and this name cleans to AL_E_CU. The next one is
    // already upper case, so it must keep its text.
    m->Materiau("Al & Cu", 1, 2.9, {{al, 0.9}, {cu, 0.1}});
    m->Materiau("AL", 2, 2.7, {{al, 1.0}});
    m->Materiau("Béton", 3, 2.3, {{o, 0.53}, {si, 0.47}});
    // With six fixed decimals this density would print as zero; it makes the exporter use exponent
    // notation.
    m->Materiau("Gas", 4, 1e-7, {{n, 1.0}});
    m->racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Satellite");
    CComposant& r = *m->racine;
    CComposant* reg = AjouterEnfant(r, CComposant::Region, "Bus");
    reg->InsererTransformation(0, Translation(10, -5, 3));
    reg->InsererTransformation(1, Rotation(1, 1, 0, 30));
    CComposant* reg2 = AjouterEnfant(r, CComposant::Region, "Payload");
    reg2->InsererTransformation(0, Rotation(0, 0, 1, 90));
    // Shared by elem and mat. As elem increments it before the leaf is made, the first element
    // sits in grid cell 0 but its leaf takes mats[1], which is material 2.
    int i = 0;
    auto elem = [&](CComposant& g, const std::string& nom) {
        CComposant* e = AjouterEnfant(g, CComposant::Element, nom);
        // Five elements to a row, each one higher than the last: i = 7 gives x = 20 * 2 = 40, y =
        // 25 * 1 = 25 and z = 21.
        e->InsererTransformation(0, Translation(20.0 * (i % 5), 25.0 * (i / 5), 3.0 * i));
        ++i;
        return e;
    };
    const int mats[4] = {1, 2, 3, 4};
    auto mat = [&]() { return mats[i % 4]; };
    // t is the wall thickness: 0 makes full solids, 1 makes hollow ones.
    for (double t : {0.0, 1.0}) {
        const std::string h = t > 0 ? " hollow" : "";
        CComposant* e = elem(*reg, "Box" + h);
        // The leaf name leaves out the hollow suffix, unlike the element name, so several solids
        // called "Plate" have to be told apart by their numbers.
        m->Feuille(*e, CComposant::Boite, "Plate", mat())->DefinirBoite(10, 8, 6, t, 1);
        e = elem(*reg, "Sphere" + h);
        m->Feuille(*e, CComposant::Sphere, "Ball" + h, mat())->DefinirSphere(5, t, 1);
        for (int a = 0; a < 3; ++a) {
            const std::string ax(1, static_cast<char>('X' + a));
            e = elem(a == 1 ? *reg2 : *reg, "Cyl" + ax + h);
            // Adding a to the X kind gives the Y and Z kinds, so these kinds must keep consecutive
            // values in that order. The portions, cones and prisms rely on the same thing.
            m->Feuille(*e, CComposant::CylindreX + a, "Cyl" + ax + h, mat())
                ->DefinirCylindre(12, 4, t, CComposant::CylindreX + a, 1);
            e = elem(*reg, "Portion" + ax + h);
            // Running from 300 to 60 degrees crosses zero, so the sweep must come out as 120
            // degrees and not as the difference of -240.
            m->Feuille(*e, CComposant::PortionCylindreX + a, "Portion" + ax + h, mat())
                ->DefinirPortionCylindre(10, 5, 300, 60, t, CComposant::PortionCylindreX + a, 1);
            e = elem(*reg2, "Cone" + ax + h);
            // Along Z the narrow end has radius 1, the same as the hollow wall, so subtracting the
            // wall leaves nothing there. This is the edge case behind the checks for negative
            // rmin1 and rmin2.
            m->Feuille(*e, CComposant::ConeX + a, "Cone" + ax + h, mat())
                ->DefinirCone(9, a == 2 ? 1 : 5, a == 2 ? 6 : 2, t, CComposant::ConeX + a, 1);
            e = elem(*reg, "Prism" + ax + h);
            CComposant* p = m->Feuille(*e, CComposant::PrismeX + a, "Prism" + ax + h, mat());
            // The triangle must lie in the plane across the prism's axis: XY as set here for Z, YZ
            // for X and XZ for Y, as the next two lines replace the corners.
            CDPoint c[3] = {CDPoint(0, 0, 0), CDPoint(8, 0, 0), CDPoint(0, 8, 0)};
            if (a == 0) c[1] = CDPoint(0, 8, 0), c[2] = CDPoint(0, 0, 8);
            if (a == 1) c[1] = CDPoint(8, 0, 0), c[2] = CDPoint(0, 0, 8);
            p->DefinirTriangle(5, c[0], c[1], c[2], t, CComposant::PrismeX + a, 1);
            // Only a prism with a wall needs an inner triangle, and it is derived from the corners
            // set just before.
            if (t > 0) p->CalculerTriangleInterieur(t);
        }
        // Both passes use the same element name, so two elements collide here, not just two
        // leaves.
        e = elem(*reg2, "Plane");
        m->Feuille(*e, CComposant::Plan, "Plate", mat())->DefinirPlan(20, 10, 2, 1);
    }
    // A composite element: a body, a rotated void and a further solid.
    CComposant* comp = elem(*reg, "Tank-2 (é)");
    CComposant* corps = m->Feuille(*comp, CComposant::Boite, "Body", 1);
    corps->DefinirBoite(30, 20, 20, 0, 1);
    corps->InsererTransformation(0, Translation(5, 0, 0));
    // Material 0 makes this child a void, to be cut out of the body. Its length of 40 against the
    // body's 20 carries it right through.
    CComposant* vide = m->Feuille(*comp, CComposant::CylindreY, "Bore", 0);
    vide->DefinirCylindre(40, 3, 0, CComposant::CylindreY, 1);
    // The transformation at index 0 is the leftmost factor, so this is Rz(30) followed on the
    // right by T(7,1,0): the offset itself gets turned. Swapping the indices would move the bore.
    vide->InsererTransformation(0, Rotation(0, 0, 1, 30));
    vide->InsererTransformation(1, Translation(7, 1, 0));
    // Makes the body the child that the others are subtracted from or united with.
    comp->indexEnfantPrincipal = 0;
    // A positive material makes this child a solid to unite. It is centred at x = 20, that is 15
    // from the body's centre at 5.
    CComposant* ajout = m->Feuille(*comp, CComposant::Sphere, "Knob", 2);
    ajout->DefinirSphere(4, 0, 1);
    ajout->InsererTransformation(0, Translation(20, 0, 0));
    // Two elements whose names clean to the same text.
    CComposant* t1 = elem(*reg2, "Tank 2");
    m->Feuille(*t1, CComposant::Boite, "b1", 1)->DefinirBoite(2, 2, 2, 0, 1);
    // Becomes "Tank_2" like the element before it, so only one of the two can keep the plain name.
    CComposant* t2 = elem(*reg2, "Tank_2");
    m->Feuille(*t2, CComposant::Boite, "b2", 1)->DefinirBoite(2, 2, 2, 0, 1);
    // CAD solids: alone, and with a void; names with path characters.
    auto cao = [&](CComposant& e, const std::string& nom) {
        CComposant* c = m->Feuille(e, CComposant::SolideCAO, nom, 1);
        auto maillage = std::make_unique<CMaillage>();
        // The first four vertices form a tetrahedron; the fifth lies 1e-6 from the first and
        // serves only to make a degenerate triangle.
        maillage->sommets = {CFPoint(0, 0, 0), CFPoint(10, 0, 0), CFPoint(0, 10, 0),
                             CFPoint(0, 0, 10), CFPoint(0, 0, 1e-6f)};
        // Corners hold 16-bit vertex indices, hence the casts.
        auto tri = [](int a, int b, int d) {
            TriangleMaillage t;
            t.coins[0].sommet = static_cast<uint16_t>(a);
            t.coins[1].sommet = static_cast<uint16_t>(b);
            t.coins[2].sommet = static_cast<uint16_t>(d);
            return t;
        };
        // Two faces share the tetrahedron's four triangles. The additional tri(0, 4, 1) has almost
        // no area and must be missing from the written facets.
        maillage->faces = {{tri(0, 2, 1), tri(0, 1, 3), tri(0, 4, 1)},
                           {tri(0, 3, 2), tri(1, 2, 3)}};
        c->formeCAO->maillage = std::move(maillage);
        return c;
    };
    CComposant* e1 = elem(*reg, "Antenna");
    // Used unchanged in a file name, this would climb out of the output folder.
    cao(*e1, "../../etc/x/y");
    CComposant* e2 = elem(*reg2, "Cut CAD");
    // The double hyphen may not occur inside an XML comment, so it has to be broken up if the name
    // is put in one.
    cao(*e2, "Mount -- part");
    m->Feuille(*e2, CComposant::Boite, "Hole", 0)->DefinirBoite(2, 2, 2, 0, 1);
    e2->indexEnfantPrincipal = 0;
    return m;
}

// --- Structural check of a main file -------------------------------------------------------------

struct Verif {
    std::vector<std::string> fautes;
    std::map<std::string, std::set<std::string>> noms;  // kind -> names defined so far
    void Faute(const std::string& f) {
        // The cap keeps a badly broken file from flooding the report; the first faults are the
        // ones kept.
        if (fautes.size() < 20) fautes.push_back(f);
    }
    void Definir(const std::string& genre, const TiXmlElement* e) {
        const char* n = e->Attribute("name");
        if (n == nullptr) return Faute(std::string("no name on ") + e->Value());
        // insert reports whether the name was new, so one call both records it and finds
        // duplicates. Names need to be unique only within their kind.
        if (!noms[genre].insert(n).second) Faute(genre + " defined twice: " + n);
    }
    void Ref(const std::string& genre, const TiXmlElement* e, const char* attr = "ref") {
        if (e == nullptr) return Faute("missing reference to a " + genre);
        const char* r = e->Attribute(attr);
        if (r == nullptr) return Faute(std::string("no ") + attr + " on " + e->Value());
        // Looks only at names defined so far, so a forward reference counts as a fault just like a
        // missing one. This works because VerifierGdml visits elements in document order.
        if (!noms[genre].count(r)) Faute(genre + " not defined before use: " + r);
    }
    void Nombres(const TiXmlElement* e) {
        // Attributes that carry text or references; any attribute not listed must hold a number or
        // a known constant.
        static const std::set<std::string> textes = {"name",    "ref",     "formula", "type",
                                                     "unit",    "vertex1", "vertex2", "vertex3",
                                                     "vertex4", "version", "auxtype", "auxvalue"};
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            if (textes.count(a->Name())) continue;
            const std::string v = a->Value();
            static const std::set<std::string> constantes = {"HALFPI",     "PI",     "TWOPI",
                                                             "-1.*HALFPI", "-1.*PI", "-1.*TWOPI",
                                                             "pi/2.",      "1.*pi",  "2.*pi"};
            if (constantes.count(v)) continue;
            char* fin = nullptr;
            const double d = std::strtod(v.c_str(), &fin);
            // strtod has to consume the whole text: empty values, trailing characters, infinities
            // and NaN are all refused.
            if (fin == v.c_str() || *fin != '\0' || !std::isfinite(d))
                Faute(std::string("not a number: ") + a->Name() + "=" + v);
        }
    }
    // Accepts the position and the rotation either inline or by reference, but exactly one of
    // each. Inline ones are also recorded, so their names take part in the duplicate check and can
    // be referred to later.
    void PlacementUnique(const TiXmlElement* e) {
        int p = 0, r = 0;
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            const std::string v = c->Value();
            if (v == "position") Definir("position", c), Nombres(c), ++p;
            if (v == "positionref") Ref("position", c), ++p;
            if (v == "rotation") Definir("rotation", c), Nombres(c), ++r;
            if (v == "rotationref") Ref("rotation", c), ++r;
        }
        if (p != 1 || r != 1)
            Faute(std::string("placement without one position and one rotation in ") + e->Value());
    }
};

std::vector<std::string> VerifierGdml(const std::string& texte, const std::string& materiaux) {
    std::string t = texte;
    // Resolve the entity by hand (TinyXML reads no DTD).
    const size_t d = t.find("<!DOCTYPE");
    // Removes the whole document type with its internal subset, including the two characters of
    // the closing mark.
    if (d != std::string::npos) t.erase(d, t.find("]>", d) + 2 - d);
    const size_t ent = t.find("&materials;");
    if (ent != std::string::npos) {
        std::string m = materiaux;
        // An XML declaration may stand only at the start of a document, so the companion's own is
        // cut off before it is pasted in.
        m.erase(0, m.find("?>") + 2);
        // 11 is the length of "&materials;", the text being replaced.
        t.replace(ent, 11, m);
    }
    TiXmlDocument doc;
    doc.Parse(t.c_str());
    Verif v;
    if (doc.Error()) return {std::string("parse error: ") + doc.ErrorDesc()};
    const TiXmlElement* gdml = doc.RootElement();
    // Sections must come in this order, which also puts definitions ahead of their uses.
    const char* ordre[] = {"define", "materials", "solids", "structure", "setup"};
    int k = 0;
    // k is both the expected section and the count of those seen, so a complete file leaves it at
    // 5.
    for (const TiXmlElement* s = gdml->FirstChildElement(); s; s = s->NextSiblingElement(), ++k) {
        if (k > 4 || s->ValueStr() != ordre[k]) {
            v.Faute("section out of order: " + s->ValueStr());
            break;
        }
        for (const TiXmlElement* e = s->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const std::string n = e->ValueStr();
            v.Nombres(e);
            if (k == 0) {
                // Within the define section the tag itself is the kind, so positions, rotations
                // and constants have separate name sets.
                v.Definir(n == "constant" ? "constant" : n, e);
            } else if (k == 1) {
                if (n == "element") v.Definir("element", e);
                if (n == "material") {
                    for (const TiXmlElement* f = e->FirstChildElement("fraction"); f;
                         f = f->NextSiblingElement("fraction"))
                        v.Ref("element", f), v.Nombres(f);
                    const TiXmlElement* dd = e->FirstChildElement("D");
                    // The null test comes first, so a missing density is reported without being
                    // read. atof gives 0 for text that is no number, which is refused too.
                    if (dd == nullptr || !(std::atof(dd->Attribute("value")) > 0))
                        v.Faute("material without density");
                    // Recorded after its fractions have been checked against the elements defined
                    // above it.
                    v.Definir("material", e);
                }
            } else if (k == 2) {
                if (n == "subtraction" || n == "union") {
                    // Both operands must already be known when the boolean is reached. The solid's
                    // own name is added only at the end of this branch, so one that refers to
                    // itself is a fault.
                    v.Ref("solid", e->FirstChildElement("first"));
                    v.Ref("solid", e->FirstChildElement("second"));
                    v.PlacementUnique(e);
                }
                // Facets may have three or four corners, so only the vertex attributes present are
                // looked up.
                if (n == "tessellated")
                    for (const TiXmlElement* f = e->FirstChildElement(); f;
                         f = f->NextSiblingElement())
                        for (const char* a : {"vertex1", "vertex2", "vertex3", "vertex4"})
                            if (f->Attribute(a)) v.Ref("position", f, a);
                v.Definir("solid", e);
            } else if (k == 3) {
                v.Ref("material", e->FirstChildElement("materialref"));
                v.Ref("solid", e->FirstChildElement("solidref"));
                for (const TiXmlElement* p = e->FirstChildElement("physvol"); p;
                     p = p->NextSiblingElement("physvol")) {
                    // A placement that points to a separate file names no local volume, so the
                    // volume reference is required only without one.
                    if (!p->FirstChildElement("file"))
                        v.Ref("volume", p->FirstChildElement("volumeref"));
                    v.PlacementUnique(p);
                    v.Definir("physvol", p);
                }
                // Added after its placements are checked, which forces daughter volumes to be
                // written before the volume that holds them.
                v.Definir("volume", e);
            } else {
                v.Ref("volume", e);
            }
        }
    }
    // Catches files that end early, since the loop alone would accept a correct beginning.
    if (k != 5) v.Faute("sections missing");
    return v.fautes;
}

class GdmlExportTest : public ExchangeTest {
protected:
    // GoogleTest constructs a new fixture for each test, so changes to this model never reach
    // another one.
    std::unique_ptr<Modele> modele = ModeleComplet();
    std::vector<std::string> messages;

    void Preparer(CGdmlExport& w, const std::string& chemin) {
        // Messages are collected instead of shown, which lets a test check that there were none,
        // or that a fault produced one.
        w.m_message = [this](const std::string& t) { messages.push_back(t); };
        // Constant date and time make the header text predictable; the layout test looks for
        // exactly these values.
        w.m_date = "2024/05/17";
        w.m_dateJourDabord = "17/05/2024";
        w.m_heure = "14h05";
        ASSERT_TRUE(w.SetFichierSortie(modele->racine.get(), &modele->liste, 0, chemin));
    }
    // Lists every component name, parents before children, so that a list taken before an export
    // can be compared with one taken after.
    std::vector<std::string> Noms() const {
        std::vector<std::string> n;
        // Held in a std::function taken by reference so that the lambda can call itself.
        std::function<void(const CComposant*)> f = [&](const CComposant* c) {
            n.push_back(c->nom);
            for (const auto& e : c->enfants) f(e.get());
        };
        f(modele->racine.get());
        return n;
    }
};

}  // namespace

TEST(GdmlTextes, NamesAnglesAndXmlTexts) {
    struct Cas {
        std::string nom, propre;
    } cas[] = {{"Tank-2 (é)", "Tank_2_(e)"},     {"  a b  ", "a_b"},
               {"x+y*z@#&^", "xpyfzadec"},       {"<\"it's\">", "_it_s_"},
               {"dir/sub.part", "dir/sub.part"}, {"Béton", "Beton"}};
    // Operators turn into letters (+ to p, * to f, @ to a, # to d, & to e, ^ to c), accents are
    // dropped, outer blanks trimmed and runs of replaced characters give one underscore. Slashes,
    // dots and parentheses stay.
    for (const auto& c : cas) EXPECT_EQ(CGdmlExport::NettoyerNom(c.nom), c.propre) << c.nom;
    // Unlike the cleaning above, each forbidden character gives its own underscore: the
    // parenthesis after "2_" makes a double one.
    EXPECT_EQ(CGdmlExport::NomXml("Tank_2_(e)"), "Tank_2__e_");
    // A leading digit gets an underscore in front, and the slashes and the section sign become
    // underscores, while dots and the Greek letter are allowed in names and stay.
    EXPECT_EQ(CGdmlExport::NomXml("2/../x\xc2\xa7\xce\xb1"), "_2_.._x_\xce\xb1");
    // 3.14159 is under 3e-6 from pi and becomes the constant; 3.1415 on the next line is about
    // 9e-5 away and stays a number.
    EXPECT_EQ(CGdmlExport::TexteAngle(3.14159), "PI");
    EXPECT_EQ(CGdmlExport::TexteAngle(3.1415), "3.141500");
    EXPECT_EQ(CGdmlExport::TexteAngle(-kPi / 2), "-1.*HALFPI");
    EXPECT_EQ(CGdmlExport::TexteAngle(0), "0.000000");
    EXPECT_EQ(CGdmlExport::TexteNombre(1e-7), "1e-07");
    // Control characters dropped, a Latin-1 byte re-encoded, attributes escaped, no "--".
    EXPECT_EQ(CGdmlExport::TexteXml(std::string("a\x01"
                                                "b\xe9",
                                                4)),
              "ab\xc3\xa9");
    EXPECT_EQ(CGdmlExport::EchapperAttribut("A&B<\"'>"), "A&amp;B&lt;&quot;&apos;&gt;");
    // The hyphen at the end matters as well, since it would join the comment's closing mark.
    EXPECT_EQ(CGdmlExport::TexteCommentaire("a---b-").find("--"), std::string::npos);
}

// The angles give back every rotation within 1e-9 in the reader's convention, near the gimbal
// poles and near half turns included.
TEST(GdmlRotations, AnglesReproduceEveryRotation) {
    // A constant seed makes a failing case come back on every run.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-kPi, kPi);
    std::vector<R3> cas;
    for (int i = 0; i < 300; ++i)
        cas.push_back(Rot(0, u(gen)) * Rot(1, u(gen) / 2) * Rot(2, u(gen)));
    // Offsets on the pole, just to either side of it, and a little further off at 3e-5, where an
    // early switch to the pole's formula would show as an error.
    for (double eps : {0.0, 1e-9, -1e-9, 1e-12, 3e-5})
        for (double s : {1.0, -1.0}) {
            // At a middle angle of plus or minus 90 degrees the outer two turn about the same
            // line, so only their combination can be recovered. The first and last angles are
            // nonzero to make that count.
            cas.push_back(Rot(0, 0.3) * Rot(1, s * (kPi / 2 - eps)) * Rot(2, -1.1));
            cas.push_back(Rot(1, s * (kPi / 2 + eps)));
            cas.push_back(Rot(2, kPi - eps) * Rot(0, s * 0.2));
            cas.push_back(Rot(0, kPi + s * eps));
        }
    for (const R3& a : cas) {
        double x, y, z;
        CGdmlExport::AnglesRotation(VersMatrice(a), x, y, z);
        // Matrices are compared and not angles, because different angle triples can describe the
        // same rotation.
        ASSERT_LT(Ecart(Lue(x, y, z), a), 1e-9);
        // Through the written texts, within the precision of "%f".
        const double xt = ValeurAngle(CGdmlExport::TexteAngle(x)),
                     yt = ValeurAngle(CGdmlExport::TexteAngle(y)),
                     zt = ValeurAngle(CGdmlExport::TexteAngle(z));
        // Six decimals and the snapping to named constants each shift an angle by a few
        // millionths, hence a looser limit than for the raw angles.
        ASSERT_LT(Ecart(Lue(xt, yt, zt), a), 2e-5);
    }
}

// Every option on and off: each file is well formed with its entity resolved, valid against
// the GDML schema, and passes the reference and naming checks.
TEST_F(GdmlExportTest, EveryOptionWritesValidFiles) {
    const std::string xsd = std::string(VOSTREL_DATA_SOURCES) + "/gdml-schema/gdml.xsd";
    // Each of the four low bits switches one option, so the 16 values cover all combinations; 5,
    // for instance, means materials and visible-only together.
    for (int options = 0; options < 16; ++options) {
        SCOPED_TRACE(options);
        CGdmlExport w;
        w.m_optionMateriaux = options & 1;
        w.m_optionTessellation = options & 2;
        w.m_optionVisible = options & 4;
        w.m_optionNommage = options & 8;
        // Hides one sphere so that the visible-only option has something to leave out.
        if (options & 4) modele->par["Ball"]->SetModeAffichage(CComposant::AffichageCache);
        // The blank in the file name is deliberate: the main file keeps it, while the folder and
        // the companion use the cleaned "sat_1".
        const std::string sortie = dossier + "run" + std::to_string(options) + "/sat 1.gdml";
        CreerDossiers(dossier + "run" + std::to_string(options));
        Preparer(w, sortie);
        ASSERT_TRUE(w.EcrireSansMessage()) << w.Erreur();
        EXPECT_TRUE(messages.empty()) << messages.front();
        const std::string base = dossier + "run" + std::to_string(options) + "/GDML_sat_1/";
        ASSERT_TRUE(FichierExiste(base + "sat 1.gdml"));
        // Tessellation needs the companion even when the materials option is off, because the
        // separate CAD files refer to the same materials.
        const bool compagnon = (options & 1) || (options & 2);
        EXPECT_EQ(FichierExiste(base + "sat_1_materials.xml"), compagnon);
        std::string materiaux = compagnon ? Lire(base + "sat_1_materials.xml") : "";
        const std::string principal = Lire(base + "sat 1.gdml");
        for (const std::string& f : ListerDossier(base)) {
            const std::string chemin = base + f;
            EXPECT_TRUE(CheminDans(base, chemin));
            if (f.size() > 5 && f.substr(f.size() - 5) == ".gdml") {
                // Runs from inside the folder so that the relative entity path resolves. --noent
                // substitutes the entity before validation and --nonet rules out network access.
                EXPECT_EQ(
                    Executer("cd '" + base + "' && xmllint --noout --noent --nonet --schema " +
                             xsd + " '" + f + "' 2>" + dossier + "lint.txt"),
                    0)
                    << f << ": " << Lire(dossier + "lint.txt");
                // The companion's text is handed over because the checker pastes it in place of
                // the entity itself.
                const auto fautes = VerifierGdml(Lire(chemin), materiaux);
                EXPECT_TRUE(fautes.empty()) << f << ": " << (fautes.empty() ? "" : fautes.front());
            } else {
                EXPECT_EQ(Executer("xmllint --noout '" + chemin + "'"), 0) << f;
            }
        }
        // The own CAD files exist only with the tessellated option, inside the folder.
        EXPECT_EQ(principal.find("<file name=\"./GDML_sat_1/") != std::string::npos,
                  (options & 2) != 0);
        // Both sides are booleans: the sphere must be missing exactly when the visible-only bit is
        // set.
        EXPECT_EQ(principal.find("<sphere name=\"Ball__N") == std::string::npos,
                  (options & 4) != 0);
        // The model is shared by all rounds, so the sphere is shown again before the next one.
        modele->par["Ball"]->SetModeAffichage(CComposant::AffichagePlein);
    }
}

// Lines of the Part's layouts: CR-LF, "D value =", the names, a plane at z 1, a cylinder along Y,
// the hollow box, the portion, the walls and the world radius.
TEST_F(GdmlExportTest, MainFileLayoutAndMendedSolids) {
    CGdmlExport w;
    Preparer(w, dossier + "m.gdml");
    ASSERT_TRUE(w.Ecrire()) << w.Erreur();
    const std::string s = Lire(dossier + "GDML_m/m.gdml");
    EXPECT_NE(s.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"), std::string::npos);
    // Equal counts of both characters mean that no line ends in a bare line feed.
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), std::count(s.begin(), s.end(), '\r'));
    EXPECT_NE(s.find("Processed the 2024/05/17 at 14h05 by the GDML module of Vostrel"),
              std::string::npos);
    EXPECT_NE(s.find("<D value =\"1e-07\" unit=\"g/cm3\"/>"), std::string::npos);
    EXPECT_NE(s.find("<D value =\"2.9\" unit=\"g/cm3\"/>"), std::string::npos);
    // Material names cleaned for XML and unique.
    EXPECT_NE(s.find("<material name=\"AL_E_CU\""), std::string::npos);
    EXPECT_NE(s.find("<material name=\"AL\""), std::string::npos);
    EXPECT_NE(s.find("<material name=\"BETON\""), std::string::npos);
    EXPECT_EQ(s.find("Al & Cu"), std::string::npos);
    EXPECT_NE(s.find("<volume name=\"Tank_2__e___vol\">"), std::string::npos);
    // The first of the two colliding elements keeps the plain name; the next line expects the
    // other to carry a number suffix.
    EXPECT_NE(s.find("<volume name=\"Tank_2__vol\">"), std::string::npos);
    EXPECT_NE(s.find("<volume name=\"Tank_2__N"), std::string::npos);
    const CComposant* plate = modele->par["Plate"];
    EXPECT_NE(s.find("<box name=\"Plate__N"), std::string::npos);
    EXPECT_EQ(w.GetNomVolume(plate, -5), "Plate__N" + std::to_string(w.Numero(plate)));
    // Geant4's reader cuts every name at its first "0x": no written name holds one, so the
    // volume names stay as many after that cut.
    std::set<std::string> volumes, coupes;
    for (size_t i = s.find("name=\""); i != std::string::npos; i = s.find("name=\"", i + 1)) {
        const std::string n = s.substr(i + 6, s.find('"', i + 6) - i - 6);
        EXPECT_EQ(n.find("0x"), std::string::npos) << n;
        // Compares the 8 characters before the match to pick out volumes. The XML header ensures
        // that there are always that many.
        if (s.compare(i - 8, 8, "<volume ") == 0)
            volumes.insert(n), coupes.insert(n.substr(0, n.find("0x")));
    }
    // Without a minimum count, the equality below would also hold for a file with no volumes.
    EXPECT_GT(volumes.size(), 3u);
    EXPECT_EQ(coupes.size(), volumes.size());
    EXPECT_EQ(w.GetNomVolume(modele->racine.get(), -1), "Satellite");
    // Hollow box 10 x 8 x 6 wall 1: the box, its inside and their subtraction, in this order.
    const size_t interieur = s.find("_Inside\" x=\"8.000000\" y=\"6.000000\" z=\"4.000000\"/>\r\n");
    ASSERT_NE(interieur, std::string::npos);
    // Searching backwards from the inner size finds the inner box's own opening tag, whose text up
    // to the name is 11 characters long. The name cut out next is thus the outer box's, without
    // "_Inside".
    const size_t debut = s.rfind("<box name=\"", interieur) + 11;
    const std::string nom = s.substr(debut, interieur - debut);
    EXPECT_EQ(nom.rfind("Plate__N", 0), 0u);
    EXPECT_NE(
        s.find(
            "\t<box name=\"" + nom +
            "\" x=\"10.000000\" y=\"8.000000\" z=\"6.000000\"/>\r\n\t<box name=\"" + nom +
            "_Inside\" x=\"8.000000\" y=\"6.000000\" z=\"4.000000\"/>\r\n\t<subtraction name=\"" +
            nom + "__Hollow\">"),
        std::string::npos);
    // Portion 300 -> 60 degrees runs counter-clockwise over 120 degrees from 300.
    EXPECT_NE(s.find("startphi=\"5.235988\" deltaphi=\"2.094395\""), std::string::npos);
    // 4.188790 is 240 degrees, the arc left over when the portion is swept the wrong way; the
    // right sweep is 60 - 300 + 360 = 120.
    EXPECT_EQ(s.find("deltaphi=\"4.188790\""), std::string::npos);
    // Walls: no negative radius anywhere (the hollow cylinder of wall 1 and radius 4 has 3).
    EXPECT_EQ(s.find("rmin=\"-"), std::string::npos);
    EXPECT_EQ(s.find("rmin1=\"-"), std::string::npos);
    EXPECT_EQ(s.find("rmin2=\"-"), std::string::npos);
    EXPECT_NE(s.find("rmin=\"3.000000\" rmax=\"4.000000\" z=\"12.000000\""), std::string::npos);
    // No comment holds "--".
    size_t p = 0;
    while ((p = s.find("<!--", p)) != std::string::npos) {
        // The search starts after the four characters of the opening mark, so the mark's own
        // hyphens are not taken for an end.
        const size_t f = s.find("-->", p + 4);
        ASSERT_NE(f, std::string::npos);
        EXPECT_EQ(s.substr(p + 4, f - p - 4).find("--"), std::string::npos) << s.substr(p, f - p);
        p = f;
    }
    // The degenerate triangle (vertex 4 at 1e-6 from vertex 0) is left out of the main file.
    const std::string antenne = Bloc(s, "<tessellated name=\"_.._.._etc_x_y\">", "</tessellated>");
    ASSERT_FALSE(antenne.empty());
    // The pattern stands for a facet with vertex 4 as its second corner, which only the degenerate
    // triangle has. The next line finds a regular facet by the same pattern, showing that the
    // facets are written in this form.
    EXPECT_EQ(antenne.find("_4\" vertex3="), std::string::npos);
    EXPECT_NE(antenne.find("_3\" vertex3="), std::string::npos);
}

TEST_F(GdmlExportTest, GroupsAndAxesGiveThePartsPlacements) {
    // One element per case under the root, no other transformations.
    modele = std::make_unique<Modele>();
    CElement* al = modele->Element("Aluminium", "Al", 13, 26.98);
    modele->Materiau("Al", 1, 2.7, {{al, 1.0}});
    modele->racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Structure");
    CComposant& r = *modele->racine;
    CComposant* g = AjouterEnfant(r, CComposant::Region, "G");
    g->InsererTransformation(0, Translation(10, 0, 0));
    CComposant* e1 = AjouterEnfant(*g, CComposant::Element, "E1");
    CComposant* b = modele->Feuille(*e1, CComposant::Boite, "B", 1);
    b->DefinirBoite(1, 1, 1, 0, 1);
    b->InsererTransformation(0, Rotation(0, 0, 1, 90));
    CComposant* e2 = AjouterEnfant(r, CComposant::Element, "E2");
    modele->Feuille(*e2, CComposant::CylindreY, "C", 1)
        ->DefinirCylindre(4, 1, 0, CComposant::CylindreY, 1);
    CComposant* e3 = AjouterEnfant(r, CComposant::Element, "E3");
    modele->Feuille(*e3, CComposant::Plan, "P", 1)->DefinirPlan(100, 50, 2, 1);
    CGdmlExport w;
    w.m_emplacementSchema.clear();
    Preparer(w, dossier + "p.gdml");
    ASSERT_TRUE(w.EcrireSansMessage()) << w.Erreur();
    const std::string s = Lire(dossier + "GDML_p/p.gdml");
    // The region gives the offset and the box the turn. A reader applies the inverse of the
    // written angles, so +90 degrees about Z is written as minus HALFPI; zero angles are left out.
    EXPECT_NE(
        s.find("<position name=\"posRef_1\" x=\"10.000000\" y=\"0.000000\" z=\"0.000000\"/>\r\n"
               "\t\t\t<rotation name=\"rotRef_1\" z=\"-1.*HALFPI\"/>"),
        std::string::npos);
    // A GDML tube lies along Z. The inverse of Rz(90) * Rx(90) takes Z to Y, which is the
    // direction this cylinder needs.
    EXPECT_NE(s.find("<rotation name=\"rotRef_2\" x=\"HALFPI\" z=\"HALFPI\"/>"), std::string::npos);
    // The plane of thickness 2 starts at z = 0, so its box is centred at z = 1. With no turn, the
    // shared identity rotation is referred to.
    EXPECT_NE(
        s.find("<position name=\"posRef_3\" x=\"0.000000\" y=\"0.000000\" z=\"1.000000\"/>\r\n"
               "\t\t\t<rotationref ref=\"identity\"/>"),
        std::string::npos);
    EXPECT_NE(s.find("<box name=\"P__N"), std::string::npos);
    EXPECT_NE(s.find("x=\"100.000000\" y=\"50.000000\" z=\"2.000000\""), std::string::npos);
    // Three placements were numbered 1 to 3, so the counter is left at the next number.
    EXPECT_EQ(w.m_numeroPosition, 4);
    // Empty schema location: the advice in the comment and a quoted template.
    EXPECT_NE(s.find("Change $GDMLROOT by your GDML installation directory. -->"),
              std::string::npos);
    EXPECT_NE(s.find("xsi:noNamespaceSchemaLocation=\"$GDMLROOT/GDMLSchema/gdml.xsd\">"),
              std::string::npos);
    EXPECT_NE(s.find("<volume name=\"Structure__N1\">"), std::string::npos);
    EXPECT_EQ(Executer("xmllint --noout '" + dossier + "GDML_p/p.gdml'"), 0);
    // The default location is the one Geant4 11's own writer gives; the retired address that
    // older settings hold is written as that one; any other location as it is.
    for (const auto& k : std::vector<std::pair<std::string, std::string>>{
             {CGdmlExport::kSchemaDefaut, CGdmlExport::kSchemaDefaut},
             {"http://service-spi.web.cern.ch/service-spi/app/releases/GDML/schema/gdml.xsd",
              CGdmlExport::kSchemaDefaut},
             {"/opt/gdml/gdml.xsd", "/opt/gdml/gdml.xsd"}}) {
        // A new exporter for each location, so no setting carries over; all rounds replace the
        // same output file.
        CGdmlExport x;
        x.m_emplacementSchema = k.first;
        Preparer(x, dossier + "q.gdml");
        ASSERT_TRUE(x.EcrireSansMessage()) << x.Erreur();
        EXPECT_NE(Lire(dossier + "GDML_q/q.gdml")
                      .find("xsi:noNamespaceSchemaLocation=\"" + k.second + "\">"),
                  std::string::npos)
            << k.first;
    }
    EXPECT_EQ(std::string(CGdmlExport::kSchemaDefaut),
              "http://cern.ch/service-spi/app/releases/GDML/schema/gdml.xsd");
}

// A rotated and translated void and a union partner are placed relative to the body in the
// physvol convention.
TEST_F(GdmlExportTest, BooleanPartnersUseThePhysvolConvention) {
    CGdmlExport w;
    Preparer(w, dossier + "b.gdml");
    ASSERT_TRUE(w.EcrireSansMessage()) << w.Erreur();
    const std::string s = Lire(dossier + "GDML_b/b.gdml");
    const std::string sub = Bloc(s, "<subtraction name=\"Tank_2__e___Hollow1\">", "</subtraction>");
    ASSERT_FALSE(sub.empty());
    // Finding the prefix with rfind limited to position 0 tests whether the text starts with it,
    // leaving the number after it open.
    EXPECT_EQ(Attribut(sub, "first", "ref").rfind("Body__N", 0), 0u);
    EXPECT_EQ(Attribut(sub, "second", "ref").rfind("Bore__N", 0), 0u);
    // Rel = inverse(B) x V: B = T(5,0,0); V = Rz(30 deg) T(7,1,0) Axe(Y).
    const double c = std::cos(kPi / 6), sn = std::sin(kPi / 6);
    // In numbers: 7 * 0.866025 - 0.5 - 5 = 0.562178. On the next line y is 3.5 + 0.866025 =
    // 4.366025.
    EXPECT_NEAR(std::stod(Attribut(sub, "position", "x", "0")), c * 7 - sn * 1 - 5, 1e-5);
    EXPECT_NEAR(std::stod(Attribut(sub, "position", "y", "0")), sn * 7 + c * 1, 1e-5);
    // Angles equal to zero are not written, so a missing attribute is read as "0".
    auto angle = [&](const char* a) { return ValeurAngle(Attribut(sub, "rotation", a, "0")); };
    // After the bore's own 30 degrees come the two quarter turns that lay a Z tube along Y.
    const R3 attendu = Rot(2, kPi / 6) * Rot(1, -kPi / 2) * Rot(0, -kPi / 2);
    EXPECT_LT(Ecart(Lue(angle("x"), angle("y"), angle("z")), attendu), 2e-5);
    // The union partner uses its own translation relative to the body.
    const std::string uni = Bloc(s, "<union name=\"Tank_2__e___Hollow2\">", "</union>");
    // Booleans are chained: the union takes the result of the subtraction as its first operand, so
    // the knob is added after the bore is cut.
    EXPECT_EQ(Attribut(uni, "first", "ref"), "Tank_2__e___Hollow1");
    EXPECT_EQ(Attribut(uni, "second", "ref").rfind("Knob__N", 0), 0u);
    EXPECT_EQ(Attribut(uni, "position", "x"), "15.000000");
    // A zero coordinate is left out; the default "none" tells a missing attribute from a written
    // zero.
    EXPECT_EQ(Attribut(uni, "position", "y", "none"), "none");
    // The volume must use the last solid of the chain, or the knob would be lost.
    EXPECT_NE(s.find("<solidref ref=\"Tank_2__e___Hollow2\"/>"), std::string::npos);
    // The CAD body with a void is written with its void.
    EXPECT_NE(s.find("<subtraction name=\"Cut_CAD__Hollow1\">"), std::string::npos);
}

// The world sphere holds the farthest corner of the model's box.
TEST_F(GdmlExportTest, WorldSphereHoldsEveryCorner) {
    modele = std::make_unique<Modele>();
    CElement* al = modele->Element("Aluminium", "Al", 13, 26.98);
    modele->Materiau("Al", 1, 2.7, {{al, 1.0}});
    modele->racine = std::make_unique<CComposant>(CComposant::Structure, 0, "W");
    CComposant* e = AjouterEnfant(*modele->racine, CComposant::Element, "E");
    CComposant* b = modele->Feuille(*e, CComposant::Boite, "B", 1);
    b->DefinirBoite(4, 1, 1, 0, 1);
    // The centred box then spans x from -1 to 3 and y and z from -1 to 0, so its farthest corner
    // (3, -1, -1) is sqrt(11), about 3.317, from the origin. Half the diagonal would be too small.
    b->InsererTransformation(0, Translation(1, -0.5, -0.5));
    CGdmlExport w;
    Preparer(w, dossier + "w.gdml");
    ASSERT_TRUE(w.EcrireSansMessage());
    EXPECT_GE(w.m_rayonMonde, std::sqrt(9.0 + 1 + 1));
}

// Faulty material references stop the write before any file is replaced, with a message naming
// the element and the material; names stay as they were.
TEST_F(GdmlExportTest, FaultsLeaveThePreviousFiles) {
    // Writes a good file first, whose content is the reference that every refused export must
    // leave unchanged.
    CGdmlExport w0;
    Preparer(w0, dossier + "f.gdml");
    ASSERT_TRUE(w0.EcrireSansMessage());
    const std::string avant = Lire(dossier + "GDML_f/f.gdml");
    const std::vector<std::string> noms = Noms();
    // Each case damages the shared model and then repairs it, so that the next one fails for its
    // own reason. The lost mesh has no repair and must therefore stay last. Indexes into
    // liste.materiaux follow the order of creation, so 2 is "AL" and 3 is "Béton".
    struct Cas {
        const char* quoi;
        std::function<void(Modele&)> gater, reparer;
    } cas[] = {
        {"material number not in the list", [](Modele& m) { m.par["b1"]->materiau = 42; },
         [](Modele& m) { m.par["b1"]->materiau = 1; }},
        {"material without density", [](Modele& m) { m.liste.materiaux[2].densite = 0; },
         [](Modele& m) { m.liste.materiaux[2].densite = 2.7; }},
        {"main child without material", [](Modele& m) { m.par["b1"]->materiau = -1; },
         [](Modele& m) { m.par["b1"]->materiau = 1; }},
        {"fewer element records than fractions",
         [](Modele& m) { m.liste.materiaux[3].elements.pop_back(); },
         [](Modele& m) { m.liste.materiaux[3].elements.push_back(m.elements[3].get()); }},
        {"CAD mesh that cannot be reloaded",
         [](Modele& m) { m.par["Mount -- part"]->formeCAO->maillage.reset(); }, nullptr},
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        messages.clear();
        c.gater(*modele);
        // A new exporter each time, so that no error state is left from the previous case.
        CGdmlExport w;
        Preparer(w, dossier + "f.gdml");
        EXPECT_FALSE(w.EcrireSansMessage());
        EXPECT_FALSE(messages.empty());
        EXPECT_EQ(Lire(dossier + "GDML_f/f.gdml"), avant);
        EXPECT_EQ(Noms(), noms);
        if (c.reparer) c.reparer(*modele);
    }
    // A world material that is not written.
    CGdmlExport w;
    // Set up by hand because Preparer passes world material 0, while this case needs number 99,
    // which the list does not contain.
    w.m_message = [this](const std::string& t) { messages.push_back(t); };
    ASSERT_TRUE(w.SetFichierSortie(modele->racine.get(), &modele->liste, 99, dossier + "f.gdml"));
    EXPECT_FALSE(w.EcrireSansMessage());
    EXPECT_EQ(Lire(dossier + "GDML_f/f.gdml"), avant);
}

TEST_F(GdmlExportTest, StoppedWriteLeavesNoFile) {
    // Declared before the exporter, which only keeps its address, so the flag outlives it.
    std::atomic<bool> arret{false};
    int pas = 0;
    CGdmlExport w;
    Preparer(w, dossier + "s.gdml");
    w.m_arret = &arret;
    w.m_progression = [&] {
        // The stop comes at the fortieth progress call, with the export under way. A model too
        // small to reach 40 calls would let the write finish and the test fail.
        if (++pas == 40) arret = true;
    };
    EXPECT_FALSE(w.Ecrire());
    EXPECT_TRUE(w.Arrete());
    // An interrupted export may not leave partial files behind.
    EXPECT_TRUE(ListerDossier(dossier + "GDML_s").empty());
    // Stopping on request is no error, so no message is expected although the call returns false.
    EXPECT_TRUE(messages.empty());
}

TEST_F(GdmlExportTest, PathsStayInsideTheOutputFolder) {
    // A bare file name means the current folder.
    char ici[4096];
    // The working folder belongs to the whole process, so it is saved here and restored for the
    // later tests.
    ASSERT_NE(getcwd(ici, sizeof ici), nullptr);
    ASSERT_EQ(chdir(dossier.c_str()), 0);
    CGdmlExport w;
    w.m_optionTessellation = true;
    Preparer(w, "bare.gdml");
    // An expectation and not an assertion, so that a failure still reaches the chdir that restores
    // the folder.
    EXPECT_TRUE(w.EcrireSansMessage()) << w.Erreur();
    ASSERT_EQ(chdir(ici), 0);
    EXPECT_TRUE(FichierExiste(dossier + "GDML_bare/bare.gdml"));
    // Checks the exporter's own list of files, which covers each path it meant to write and not
    // just the main one.
    for (const auto& f : w.Fichiers())
        EXPECT_TRUE(CheminDans(dossier + "GDML_bare/", f.first)) << f.first;
    const std::string s = Lire(dossier + "GDML_bare/bare.gdml");
    const std::string ref = Attribut(s, "file", "name");
    ASSERT_EQ(ref.rfind("./GDML_bare/", 0), 0u);
    // 12 is the length of "./GDML_bare/". No further slash may follow, although the CAD solid's
    // name is full of them.
    EXPECT_EQ(ref.substr(12).find('/'), std::string::npos);
    EXPECT_TRUE(FichierExiste(dossier + "GDML_bare/" + ref.substr(12)));
    // The own file: one position and one rotation reference, the degenerate triangle left out.
    const std::string propre = Lire(dossier + "GDML_bare/" + ref.substr(12));
    EXPECT_NE(propre.find("<positionref ref=\"center\"/>\r\n\t\t\t<rotationref ref=\"identity\"/>"),
              std::string::npos);
    EXPECT_EQ(propre.find("_4\" vertex3="), std::string::npos);
    EXPECT_NE(propre.find("_3\" vertex3="), std::string::npos);
    EXPECT_NE(propre.find("&materials;"), std::string::npos);
}
