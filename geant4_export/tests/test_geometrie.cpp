// The generated geometry, compiled: every variant passes the compiler over the stand-in toolkit
// headers on a table of models, and, linked with the recording stand-ins, the explicit geometry
// places every solid and hole where the model's own kernel solids are, with outward facets.
#include <cmath>
#include <map>
#include <sstream>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include "foundation/CMaillage.h"
#include "foundation/FormesPrimitives.h"
#include "geant4_export/tests/OutilsGeant4.h"

namespace {

using Enfant = ModeleTest;

// Adds a child through ModeleTest::Enfant, then writes its four dimensions and thickness directly.
// A list shorter than four is filled up with zeros and a longer one is cut. The transformations
// are appended in the order given, which is the order the model keeps them in.
CComposant* Prim(CComposant* e, int32_t type, const std::string& nom, bool solide,
                 std::vector<double> d, double t = 0, std::vector<CTransformation> tr = {}) {
    CComposant* c = ModeleTest::Enfant(e, type, nom, solide);
    // The resize makes d[0] to d[3] valid whatever the caller passed: a sphere's {4} becomes 4, 0,
    // 0, 0.
    d.resize(4, 0);
    c->dim1 = d[0], c->dim2 = d[1], c->dim3 = d[2], c->dim4 = d[3];
    c->epaisseur = t;
    for (const CTransformation& x : tr) c->InsererTransformation(c->NbTransformations(), x);
    return c;
}

// The prism counterpart of Prim: the triangle goes through DefinirTriangle instead of plain
// dimensions. coins must hold at least three points, since the first three are read without a
// check.
CComposant* Prisme(CComposant* e, int32_t type, const std::string& nom, bool solide,
                   double longueur, std::vector<CDPoint> coins, double t = 0,
                   std::vector<CTransformation> tr = {}) {
    CComposant* c = ModeleTest::Enfant(e, type, nom, solide);
    c->DefinirTriangle(longueur, coins[0], coins[1], coins[2], t, type, 1);
    // Set after DefinirTriangle, so these values stand whatever that call leaves behind. The
    // density matters to the placement test, which takes a child with a positive density as the
    // main solid and the others as holes.
    c->materiau = solide ? 1 : 0;
    c->densite = solide ? 2.7 : 0;
    for (const CTransformation& x : tr) c->InsererTransformation(c->NbTransformations(), x);
    return c;
}

// Inserting at the current count appends, so transformations already on the component stay in
// front of the new ones.
void Placer(CComposant* c, std::vector<CTransformation> tr) {
    for (const CTransformation& x : tr) c->InsererTransformation(c->NbTransformations(), x);
}

// A CAD solid of two faces (a tetrahedron: 3 triangles and 1), its mesh in memory.
CComposant* Tetraedre(CComposant* e, const std::string& nom, bool solide) {
    CComposant* c = ModeleTest::Enfant(e, CComposant::SolideCAO, nom, solide);
    c->formeCAO = std::make_unique<CFormeCAO>();
    auto m = std::make_unique<CMaillage>();
    // A corner tetrahedron with three legs of 10 along the axes. Its volume is 10 * 10 * 10 / 6,
    // about 166.67, the figure the placement test expects for "Tetra".
    m->sommets = {CFPoint(0, 0, 0), CFPoint(10, 0, 0), CFPoint(0, 10, 0), CFPoint(0, 0, 10)};
    m->normales = {CFPoint(0, 0, 1)};
    // Only the vertex index of each corner is filled in; the rest of the triangle keeps its
    // default values.
    auto tri = [](uint16_t a, uint16_t b, uint16_t d) {
        TriangleMaillage t;
        t.coins[0].sommet = a, t.coins[1].sommet = b, t.coins[2].sommet = d;
        return t;
    };
    // Each triangle is wound so that its normal points out of the solid. For (0, 2, 1) the edges
    // (0, 10, 0) and (10, 0, 0) have the cross product (0, 0, -100), which is downwards and so
    // outwards for the base. Swapping two indices would turn a facet inwards.
    m->faces = {{tri(0, 2, 1), tri(0, 1, 3), tri(0, 3, 2)}, {tri(1, 2, 3)}};
    c->formeCAO->maillage = std::move(m);
    return c;
}

// Every primitive kind along X, Y and Z, solid and hollow, placed by quarter turns and moves;
// an element whose box carries a hole of each kind; prisms in both windings; CAD solids.
void ModeleComplet(ModeleTest& m) {
    // This element has to stay first, with its box as first child: the placement test picks its
    // sensitive volume as child 0 of child 0 of the region.
    CComposant* e = m.Element("Hollow box");
    Placer(e, {Translation(5, 0, 0)});
    CComposant* b =
        Prim(e, CComposant::Boite, "Box", true, {10, 20, 30}, 2, {Rotation(0, 0, 1, 90)});
    b->NouvelIdentifiant();
    // A turn of 30 degrees about (1, 1, 1) leaves no side parallel to an axis, so the world box
    // depends on the whole rotation matrix and not on a mere exchange of lengths.
    Prim(e, CComposant::Boite, "Skew hole", false, {2, 3, 4}, 0,
         {Rotation(1, 1, 1, 30), Translation(1, 2, 3)});

    Prim(m.Element("Plate"), CComposant::Plan, "Plate", true, {100, 50}, 2,
         {Rotation(1, 0, 0, 90), Translation(0, 10, 0)});
    // One row for each axis; the columns are cylinder, cone, cylinder portion and prism. The loop
    // below uses the first three columns and the prism loop further down uses the last.
    const int32_t axes[3][4] = {{CComposant::CylindreX, CComposant::ConeX,
                                 CComposant::PortionCylindreX, CComposant::PrismeX},
                                {CComposant::CylindreY, CComposant::ConeY,
                                 CComposant::PortionCylindreY, CComposant::PrismeY},
                                {CComposant::CylindreZ, CComposant::ConeZ,
                                 CComposant::PortionCylindreZ, CComposant::PrismeZ}};
    // Three axes, solid then hollow, with three kinds in each pass: 18 elements, each holding a
    // single solid.
    for (int a = 0; a < 3; ++a)
        for (const bool creux : {false, true}) {
            const double t = creux ? 1 : 0;
            const std::string s =
                std::string("XYZ").substr(static_cast<size_t>(a), 1) + (creux ? " hollow" : "");
            Prim(m.Element("Cylinder " + s), axes[a][0], "Cylinder " + s, true, {5, 20}, t,
                 {Rotation(0, 1, 0, 90), Translation(a * 3.0, 1, 2)});
            Prim(m.Element("Cone " + s), axes[a][1], "Cone " + s, true, {6, 2, 10}, t,
                 {Translation(0, 0, a + 1.0)});
            Prim(m.Element("Portion " + s), axes[a][2], "Portion " + s, true, {5, 8, 30, 120}, t,
                 {Rotation(0, 0, 1, 180)});
        }
    Prim(m.Element("Sphere"), CComposant::Sphere, "Sphere", true, {4}, 1, {Translation(-3, 4, 5)});
    // Prisms along each axis, in both windings seen from the extrusion side.
    for (int a = 0; a < 3; ++a)
        for (const bool inverse : {false, true}) {
            // For each axis the corners are listed so that the cross product of the two edges
            // points along the positive axis. For Y, (0, 0, 4) x (3, 0, 0) gives (0, 12, 0). The
            // area is 6 in all three cases.
            std::vector<CDPoint> coins;
            if (a == 0) coins = {CDPoint(0, 0, 0), CDPoint(0, 4, 0), CDPoint(0, 0, 3)};
            if (a == 1) coins = {CDPoint(0, 0, 0), CDPoint(0, 0, 4), CDPoint(3, 0, 0)};
            if (a == 2) coins = {CDPoint(0, 0, 0), CDPoint(4, 0, 0), CDPoint(0, 3, 0)};
            // Exchanging the last two corners reverses the winding but keeps the area, so both
            // variants must come out with the same volume and with outward facets.
            if (inverse) std::swap(coins[1], coins[2]);
            const std::string s =
                std::string("XYZ").substr(static_cast<size_t>(a), 1) + (inverse ? " cw" : " ccw");
            Prisme(m.Element("Prism " + s), axes[a][3], "Prism " + s, true, 5, coins, 0,
                   {Translation(1, 1, 1)});
        }
    Prisme(m.Element("Hollow prism"), CComposant::PrismeZ, "Hollow prism", true, 6,
           {CDPoint(0, 0, 0), CDPoint(20, 0, 0), CDPoint(0, 20, 0)}, 2);

    // One hole of each kind, turned and moved, in a turned and moved box.
    CComposant* h = m.Element("Holes");
    // The element has its own turn and move, so the block and every hole below are placed by the
    // element's matrix combined with their own. An error in the order of that product shows in the
    // boxes.
    Placer(h, {Rotation(0, 0, 1, 90), Translation(0, 0, 50)});
    Prim(h, CComposant::Boite, "Block", true, {100, 100, 100}, 0,
         {Rotation(1, 0, 0, 90), Translation(10, 0, 0)});
    Prim(h, CComposant::Boite, "Box hole", false, {5, 6, 7}, 0,
         {Rotation(0, 1, 0, 90), Translation(20, 0, 0)});
    Prim(h, CComposant::Plan, "Plate hole", false, {8, 9}, 2,
         {Rotation(1, 0, 0, -90), Translation(-20, 0, 0)});
    Prim(h, CComposant::CylindreX, "Cylinder hole", false, {3, 10}, 0,
         {Rotation(0, 0, 1, 90), Translation(0, 20, 0)});
    Prim(h, CComposant::PortionCylindreY, "Portion hole", false, {4, 10, 0, 90}, 0,
         {Rotation(0, 0, 1, -90), Translation(0, -20, 0)});
    Prim(h, CComposant::ConeZ, "Cone hole", false, {4, 1, 10}, 0,
         {Rotation(1, 0, 0, 180), Translation(0, 0, 20)});
    Prim(h, CComposant::Sphere, "Sphere hole", false, {5}, 0, {Translation(0, 0, -20)});
    Prisme(h, CComposant::PrismeX, "Prism hole", false, 6,
           {CDPoint(0, 0, 0), CDPoint(0, 5, 0), CDPoint(0, 0, 5)}, 0,
           {Rotation(0, 1, 0, 90), Translation(20, 20, 20)});

    // CAD solids: two faces in memory; a meshed kernel cylinder; an element with a CAD void.
    Tetraedre(m.Element("CAD tetrahedron"), "Tetra", true);
    {
        CComposant* e2 = m.Element("CAD cylinder");
        auto c = std::make_unique<CComposant>(BRepPrimAPI_MakeCylinder(10, 20).Shape());
        c->nom = "Meshed cylinder";
        // From here on the component is reached through the returned pointer, as c has been handed
        // to the parent.
        CComposant* x = e2->InsererEnfant(0, c);
        // This component does not come from ModeleTest::Enfant, so its density and material are
        // set by hand. Without a positive density the placement test would find no main solid in
        // the element.
        x->densite = 2.7, x->materiau = 1;
        Placer(x, {Rotation(1, 0, 0, 90)});
    }
}

// Collects the elements depth first, children in their stored order, which is the order the VOL
// lines are matched against. The search stops at an element and does not look below it. The
// pointers belong to the model and are valid only as long as it lives.
std::vector<CComposant*> Elements(CComposant* c) {
    std::vector<CComposant*> r;
    if (c->type == CComposant::Element) return {c};
    for (const auto& e : c->enfants)
        for (CComposant* x : Elements(e.get())) r.push_back(x);
    return r;
}

// Lower and upper corners indexed 0 to 2 for x, y and z, like words 2 to 4 and 5 to 7 of a VOL or
// HOLE line.
struct Boite3 {
    double lo[3], hi[3];
};

// The kernel box of the component's solid placed in the world. The model draws a plate 0.1 %
// thicker than it is (so that it shows over what it lies on); its nominal solid is used here.
Boite3 BoiteOcc(CComposant* c) {
    CMatrice m;
    c->GetMatriceCumulee(m, 0);
    TopoDS_Shape s = AppliquerMatrice(c->ConstruireForme(true), m);
    // For a plate both the shape and the matrix are replaced: the shape is rebuilt from the plain
    // dimensions, and the cumulated matrix is taken again with -1 in place of 0. The two go
    // together, so changing one alone would shift or resize the expected box.
    if (c->type == CComposant::Plan) {
        c->GetMatriceCumulee(m, -1);
        s = AppliquerMatrice(FormePlan(c->dim1, c->dim2, c->epaisseur), m);
    }
    Bnd_Box b;
    // The two false flags make the kernel use the exact geometry, not a triangulation, and leave
    // out the shape tolerances. Either would move the box by more than the 1e-9 allowed in the
    // comparisons.
    BRepBndLib::AddOptimal(s, b, Standard_False, Standard_False);
    Boite3 r{};
    b.Get(r.lo[0], r.lo[1], r.lo[2], r.hi[0], r.hi[1], r.hi[2]);
    return r;
}

// One line of the recording program's output: its first word, and the remaining fields.
struct Ligne {
    std::string tete;
    std::vector<std::string> mots;
};

// Splits the recorded output into lines and fields. Most lines are cut at white space, but CMD
// lines are cut at '|' because their guidance texts contain spaces and some of their fields are
// empty.
std::vector<Ligne> Analyser(const std::string& texte) {
    std::vector<Ligne> r;
    std::istringstream in(texte);
    std::string l;
    while (std::getline(in, l)) {
        Ligne x;
        std::istringstream m(l);
        m >> x.tete;
        if (x.tete == "CMD") {
            std::string reste;
            std::getline(m, reste);
            // Drops the space that follows the head. A CMD line must have something after its
            // head, because substr(1) throws on an empty string.
            x.mots = TexteDecouper(reste.substr(1), '|');
        } else {
            std::string w;
            while (m >> w) x.mots.push_back(w);
        }
        // An empty line is kept too, with an empty head that no test looks for. The result is
        // therefore empty only when the output itself is.
        r.push_back(x);
    }
    return r;
}

// Half the length of the cross product of two edges, so the winding does not matter: legs of 4 and
// 3 give 12 / 2 = 6. Anything but three points counts as no area.
double AireTriangle(const std::vector<CDPoint>& p) {
    if (p.size() != 3) return 0;
    const CDPoint u(p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z),
        v(p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z);
    return CDPoint(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x).Norme() / 2;
}

double D(const std::string& s) { return TexteEnDouble(s.c_str(), nullptr); }

}  // namespace

// Ecrire must come before Executer, which compiles whatever it finds in the generator's project
// folder.
class GeometrieTest : public Geant4Test {
protected:
    // Writes the project and returns it; the caller has set the generator.
    void Ecrire(CGeant4& g) {
        // An empty list means success. The first name is only read on failure, when the list has
        // an entry. The assertion leaves this method but not the calling test, which goes on to
        // its next statement.
        const std::vector<std::string> manquants = g.EcrireProjet();
        ASSERT_TRUE(manquants.empty()) << manquants.front();
    }
    // Compiles and runs the recording program on the project; its output.
    std::string Executer(const CGeant4& g) {
        const std::string p = g.dossierProjet;
        // The whole project, its main renamed so that the recording program's runs.
        std::vector<std::string> sources = {std::string(VOSTREL_TEST_DATA) + "/enregistreur.cc"};
        // The top folder also holds other files, so only names ending in .cc are taken; the length
        // test keeps the start position of compare from wrapping round.
        for (const std::string& f : ListerDossier(p))
            if (f.size() > 3 && f.compare(f.size() - 3, 3, ".cc") == 0)
                sources.push_back(p + "/" + f);
        // Everything in src is passed to the compiler without looking at its extension, so that
        // folder may hold source files only.
        for (const std::string& f : ListerDossier(p + "/src")) sources.push_back(p + "/src/" + f);
        // Warnings are silenced, so only errors and failed links make the build fail.
        std::vector<std::string> options = {"-O0", "-w", "-Dmain=main_genere"};
        if (g.modeSEE) options.push_back("-DG4STAND_SEE");
        const std::vector<std::string> a =
            CommandeConstruction(p, sources, options, p + "/enregistreur");
        const ResultatProcessus r = ProcessusExecuter(a, p, -1, p + "/compilation.txt");
        // ASSERT cannot be used in a function that returns a value, hence the expectation followed
        // by an explicit return. The empty text then stops the callers at their own checks on the
        // number of lines or volumes.
        EXPECT_TRUE(r.Reussi()) << Lire(p + "/compilation.txt");
        if (!r.Reussi()) return "";
        const ResultatProcessus x =
            ProcessusExecuter({p + "/enregistreur"}, p, 60, p + "/sortie.txt");
        EXPECT_TRUE(x.Reussi()) << Lire(p + "/sortie.txt");
        return Lire(p + "/sortie.txt");
    }
};

TEST_F(GeometrieTest, PlacedSolidsAndHolesMatchTheKernelBoxesAndFacetsFaceOutwards) {
    ModeleTest m;
    ModeleComplet(m);
    CGeant4 g;
    Preparer(g, m);
    // Must be set before Ecrire, since the project is written from the generator's fields at that
    // moment.
    g.faireHistogramme = true;
    g.volumeSensible = m.region->GetEnfant(0)->GetEnfant(0);
    Ecrire(g);
    const std::string sortie = Executer(g);
    const std::vector<Ligne> lignes = Analyser(sortie);
    ASSERT_FALSE(lignes.empty());

    // The messenger's five objects, in creation order, and the field it sets.
    const char* commandes[] = {
        "CMD G4UIdirectory|/geom/|Shielding Thickness Control|||1|||\n",
        "CMD G4UIdirectory|/magn/|Magnetic Filed Intensity Control.|||1|||\n",
        "CMD G4UIcmdWithAString|/geom/detector|Select a type of detection;Dose;LET;Nuclear interactions|"
        " dose let interactions Dose Let Interactions DOSE LET INTERACTIONS ||1|||0,2\n",
        "CMD G4UIcmdWithADoubleAndUnit|/magn/setField|Define Magnetic Field Intensity.;Magnetic field will be in X "
        "direction.||Bx|0|tesla|Magnetic flux density|0,2\n",
        "CMD G4UIcmdWithoutParameter|/geom/update|Update Geometry.;This command MUST be applied before \"beamOn\" ;if "
        "you changed geometrical value(s).|||1|||2\n",
    };
    // Each search starts from the beginning of the output, so the order is proved by the growing
    // positions. The comparison is strict, so the first command must also have some output before
    // it.
    size_t position = 0;
    for (const char* c : commandes) {
        const size_t p = sortie.find(c);
        ASSERT_NE(p, std::string::npos) << c << sortie;
        EXPECT_GT(p, position) << c;
        position = p;
    }
    std::vector<const Ligne*> champs;
    for (const Ligne& l : lignes)
        if (l.tete == "FIELD") champs.push_back(&l);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(champs.size(), 2u);
    EXPECT_NEAR(D(champs[0]->mots[0]), 0.2, 1e-12);  // 2 kilogauss along X
    // The three one-character words are joined so that a single comparison covers them all.
    EXPECT_EQ(champs[0]->mots[1] + champs[0]->mots[2] + champs[0]->mots[3], "001");
    EXPECT_EQ(champs[1]->mots[0] + champs[1]->mots[1] + champs[1]->mots[2] + champs[1]->mots[3],
              "0001");
    // The sensitive volume's detector is attached to it; its material is the model's.
    EXPECT_NE(sortie.find("SD box1Detector box1Logic\n"), std::string::npos) << sortie;
    EXPECT_NE(sortie.find("MAT box1Logic aluminium\n"), std::string::npos);
    EXPECT_EQ(sortie.find("EXC "), std::string::npos);

    // Elements in writing order, each with its main solid and its holes.
    std::vector<CComposant*> elements = Elements(m.racine.get());
    size_t iv = 0;
    int trous = 0, tess = 0;
    CComposant* courant = nullptr;
    std::vector<CComposant*> holes;
    size_t ih = 0;
    // The output is read as a stream with state: a VOL line selects the next element and resets
    // its holes, and the HOLE and TESS lines after it refer to that element until the next VOL.
    for (const Ligne& l : lignes) {
        if (l.tete == "VOL") {
            ASSERT_LT(iv, elements.size());
            CComposant* e = elements[iv++];
            courant = nullptr;
            holes.clear();
            ih = 0;
            // The child with a positive density is the main solid, the last one if there are
            // several. All others go to the hole list in child order, the order in which HOLE
            // lines are expected.
            for (const auto& c : e->enfants)
                if (c->densite > 0) courant = c.get();
            for (const auto& c : e->enfants)
                if (c.get() != courant) holes.push_back(c.get());
            // Fatal, as BoiteOcc reads through this pointer.
            ASSERT_NE(courant, nullptr);
            const Boite3 b = BoiteOcc(courant);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(D(l.mots[2 + i]), b.lo[i], 1e-9) << e->nom << " axis " << i;
                EXPECT_NEAR(D(l.mots[5 + i]), b.hi[i], 1e-9) << e->nom << " axis " << i;
            }
        } else if (l.tete == "HOLE") {
            // Stops the test if an element has more HOLE lines than hole children, before the list
            // is read past its end.
            ASSERT_LT(ih, holes.size());
            CComposant* h = holes[ih++];
            ++trous;
            const Boite3 b = BoiteOcc(h);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(D(l.mots[2 + i]), b.lo[i], 1e-9) << h->nom << " axis " << i;
                EXPECT_NEAR(D(l.mots[5 + i]), b.hi[i], 1e-9) << h->nom << " axis " << i;
            }
        } else if (l.tete == "TESS") {
            ++tess;
            const double v = D(l.mots[1]);
            EXPECT_EQ(l.mots[2], "1") << l.mots[0];
            const std::string n = l.mots[0];
            // A facet line describes the hole met last or, before the first hole, the main solid.
            // This holds only while the recording program prints TESS after the volume or hole it
            // belongs to.
            CComposant* c = ih > 0 ? holes[ih - 1] : courant;
            if (CComposant::EstPrisme(c->type)) {
                // Volume of a prism as base area times length; the absolute value allows for a
                // negative length. An area of 6 and a dim1 of 5 give 30.
                double attendu = AireTriangle(c->coinsPrisme) * std::fabs(c->dim1);
                // Only a solid loses its inner triangle. A hole is counted full, whatever its
                // thickness.
                if (c->densite > 0 && c->epaisseur > 0)
                    attendu -= AireTriangle(c->triangleInterieur) * std::fabs(c->dim1);
                EXPECT_NEAR(v, attendu, 1e-9 * attendu) << n;
            } else if (c->EstSolideCAO() && c->nom == "Tetra") {
                EXPECT_NEAR(v, 1000.0 / 6, 1e-6) << n;
            } else if (c->EstSolideCAO()) {
                // The exact volume is pi * 100 * 20, about 6283.2. The meshed solid may lack at
                // most 3 percent, about 188.5, and must stay below the exact value.
                GProp_GProps p;
                BRepGProp::VolumeProperties(BRepPrimAPI_MakeCylinder(10, 20).Shape(), p);
                EXPECT_NEAR(v, p.Mass(), 0.03 * p.Mass()) << n;
                EXPECT_LT(v, p.Mass()) << n;  // a mesh inscribed in the cylinder
            } else {
                // The remaining kinds have no closed formula here, so only the sign is checked;
                // facets turned inwards would make the volume negative.
                EXPECT_GT(v, 0) << n;
            }
        }
    }
    EXPECT_EQ(iv, elements.size());
    // The skew hole of the first element and the seven holes of the block.
    EXPECT_EQ(trous, 8);
    // Six prisms in two windings, the hollow prism, the prism hole, the tetrahedron and the meshed
    // cylinder make ten; other shapes may add more.
    EXPECT_GE(tess, 10);
}

TEST_F(GeometrieTest, SeeRateModePlacesEveryVolumeByTheSeeMatrixComposedWithItsOwn) {
    ModeleTest m;
    CComposant* a = m.Element("Cell A");
    Placer(a, {Translation(10, 0, 0)});
    Prim(a, CComposant::Boite, "Diode", true, {1, 2, 3}, 0, {Rotation(0, 0, 1, 90)});
    CComposant* b = m.Element("Cell B");
    Prim(b, CComposant::CylindreX, "Junction", true, {1, 4}, 0,
         {Rotation(0, 1, 0, 30), Translation(0, 5, 0)});
    CGeant4 g;
    Preparer(g, m, "SEE");
    g.modeSEE = true;
    g.faireHistogramme = true;
    g.volumesSensiblesSEE = {a, b};
    g.volumeSensible = b;
    // A turn about an oblique axis plus a move. Neither commutes with the placements of the two
    // cells, so a product taken in the wrong order gives other boxes.
    CMatrice see(Rotation(1, 2, 3, 30));
    see(0, 3) = 1, see(1, 3) = -2, see(2, 3) = 3;
    // The generator is given the address of a local matrix, which therefore has to outlive Ecrire.
    g.matriceSEE = &see;
    Ecrire(g);
    const std::vector<Ligne> lignes = Analyser(Executer(g));
    std::vector<const Ligne*> volumes;
    for (const Ligne& l : lignes)
        if (l.tete == "VOL") volumes.push_back(&l);
    // Also catches a failed build, whose empty output has no VOL line.
    ASSERT_EQ(volumes.size(), 2u);
    CComposant* principaux[2] = {a->GetEnfant(0), b->GetEnfant(0)};
    for (int k = 0; k < 2; ++k) {
        CMatrice mc;
        principaux[k]->GetMatriceCumulee(mc, 0);
        // The component's own cumulated matrix acts first and the SEE matrix second. BoiteOcc
        // cannot be used here because it places the shape by the model's matrix alone.
        const TopoDS_Shape s = AppliquerMatrice(principaux[k]->ConstruireForme(true), see * mc);
        Bnd_Box bb;
        BRepBndLib::AddOptimal(s, bb, Standard_False, Standard_False);
        double lo[3], hi[3];
        bb.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(D(volumes[static_cast<size_t>(k)]->mots[2 + i]), lo[i], 1e-9)
                << k << " axis " << i;
            EXPECT_NEAR(D(volumes[static_cast<size_t>(k)]->mots[5 + i]), hi[i], 1e-9)
                << k << " axis " << i;
        }
    }
}
