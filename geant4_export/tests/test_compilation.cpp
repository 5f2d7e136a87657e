// Every variant of the generated detector construction, material definition, messenger and field
// passes the compiler (syntax only, over the stand-in toolkit headers), on a table of models:
// every primitive along each axis, holes of each kind, CAD solids, hostile names and materials.
#include <functional>

#include "foundation/CMaillage.h"
#include "geant4_export/tests/OutilsGeant4.h"

namespace {

// The list must hold exactly nine entries while ModeleHostile indexes it modulo 9: with fewer, it
// would read past the end. Entries 0, 1 and 2 also serve by position as the sensitive volume, GDML
// setup and project names. In the UTF-8 entry, a hex escape swallows every hex digit after it, so
// a letter from a to f there would have to start a new literal.
const std::string kHostiles[] = {
    "Quote \" inside",
    "Back\\slash\\",
    "Ends */ comment",
    "Line\nbreak\r\n#define X",
    "\xC3\x89l\xC3\xA9ment \xC3\xA0 part",
    "class",
    "100% %s %d",
    "new",
    "a\tb",
};

CComposant* Boite(CComposant* e, const std::string& nom, bool solide, int materiau = 1) {
    CComposant* c = ModeleTest::Enfant(e, CComposant::Boite, nom, solide, materiau);
    c->dim1 = 10, c->dim2 = 20, c->dim3 = 30;
    return c;
}

// Every primitive kind along X, Y and Z, solid and hollow, turned; a hole of each kind, turned;
// a CAD solid of two faces; an element with a CAD-solid void and a detector.
void ModelePrimitives(ModeleTest& m) {
    const int32_t types[] = {CComposant::Boite,
                             CComposant::Plan,
                             CComposant::Sphere,
                             CComposant::CylindreX,
                             CComposant::CylindreY,
                             CComposant::CylindreZ,
                             CComposant::ConeX,
                             CComposant::ConeY,
                             CComposant::ConeZ,
                             CComposant::PortionCylindreX,
                             CComposant::PortionCylindreY,
                             CComposant::PortionCylindreZ,
                             CComposant::PrismeX,
                             CComposant::PrismeY,
                             CComposant::PrismeZ};
    for (const int32_t t : types)
        for (const bool creux : {false, true}) {
            // Each kind and thickness gets its own element, 15 kinds times 2 making 30; the "h"
            // suffix keeps the hollow one's name distinct.
            CComposant* e = m.Element("E" + std::to_string(t) + (creux ? "h" : ""));
            CComposant* c = ModeleTest::Enfant(e, t, "S" + std::to_string(t), true);
            c->dim1 = 10, c->dim2 = 4, c->dim3 = 30, c->dim4 = 200;
            // A thickness of 0 makes the full shape and 1 the hollow one; prisms receive the same
            // value again through DefinirTriangle.
            c->epaisseur = creux ? 1 : 0;
            if (CComposant::EstPrisme(t))
                c->DefinirTriangle(5, CDPoint(0, 0, 0), CDPoint(0, 10, 0), CDPoint(0, 0, 10),
                                   c->epaisseur, t, 1);
            c->InsererTransformation(0, Rotation(1, 2, 3, 30));
            c->InsererTransformation(1, Translation(1, 2, 3));
        }
    CComposant* e = m.Element("Holes");
    Boite(e, "Block", true)->InsererTransformation(0, Rotation(0, 0, 1, 30));
    for (const int32_t t : types) {
        CComposant* c = ModeleTest::Enfant(e, t, "H" + std::to_string(t), false);
        c->dim1 = 2, c->dim2 = 1, c->dim3 = 3, c->dim4 = 90;
        // The plane is the one hole given a thickness; the other kinds are cut as full shapes.
        c->epaisseur = t == CComposant::Plan ? 1 : 0;
        if (CComposant::EstPrisme(t))
            c->DefinirTriangle(2, CDPoint(0, 0, 0), CDPoint(1, 0, 0), CDPoint(0, 1, 0), 0, t, 1);
        c->materiau = 0, c->densite = 0;
        c->InsererTransformation(0, Rotation(0, 1, 1, 45));
    }
    // CAD solids: two faces in memory, and one read from the import's cache file.
    for (int i = 0; i < 2; ++i) {
        CComposant* x = ModeleTest::Enfant(m.Element("CAD " + std::to_string(i)),
                                           CComposant::SolideCAO, "Part", true);
        // The identifier has to exist before the mesh is written, since the cache file below is
        // keyed by it.
        x->NouvelIdentifiant();
        CMaillage mm;
        mm.sommets = {CFPoint(0, 0, 0), CFPoint(1, 0, 0), CFPoint(0, 1, 0), CFPoint(0, 0, 1)};
        mm.normales = {CFPoint(0, 0, 1)};
        TriangleMaillage t;
        mm.faces = {{t, t, t}, {t}};
        // The first triangle of the first face gets vertices 2 and 1 as its second and third
        // corners; the other three triangles keep the default corners.
        mm.faces[0][0].coins[1].sommet = 2, mm.faces[0][0].coins[2].sommet = 1;
        if (i == 0) {
            x->formeCAO = std::make_unique<CFormeCAO>();
            x->formeCAO->maillage = std::make_unique<CMaillage>(mm);
        } else {
            // A fatal assertion leaves this helper alone, not the test that called it, so the
            // caller has to check for the failure itself.
            ASSERT_TRUE(mm.EcrireFichierTemp("step", x->identifiant.Valeur()));
        }
    }
    CComposant* v = m.Element("CAD void");
    Boite(v, "Body", true);
    CComposant* cad = ModeleTest::Enfant(v, CComposant::SolideCAO, "Void part", false);
    // The shape object is present but no mesh is assigned to it, unlike the two solids above.
    cad->formeCAO = std::make_unique<CFormeCAO>();
    ModeleTest::Enfant(v, CComposant::Detecteur, "Probe", false);
}

// Hostile names everywhere, materials whose names clash, an element of Z = 104.
void ModeleHostile(ModeleTest& m) {
    const std::vector<std::pair<std::string, int>> materiaux = {
        {"Steel 304", 26}, {"steel 316", 26}, {"3D print", 6},   {"Vacuum", 1},
        {"g", 8},          {"density", 7},    {"Rf alloy", 104}, {"Quote \" */ \\", 14}};
    // The eight materials take numbers 2 to 9, leaving 1, the default of Boite, to the boxes that
    // name no material.
    int numero = 2;
    for (const auto& x : materiaux) {
        // Each material pairs its listed element with element 1, weighted 0.9 and 0.1; for
        // "Vacuum" this gives the same element twice.
        m.materiaux.Ajouter(Materiau(x.first, numero, 1.5 + numero, {x.second, 1}, {0.9, 0.1}));
        // The three names are consecutive entries, wrapping at the end: number 2 uses entries 2, 3
        // and 4, number 9 uses 0, 1 and 2.
        CComposant* e = m.Element(kHostiles[static_cast<size_t>(numero) % 9]);
        Boite(e, kHostiles[static_cast<size_t>(numero + 1) % 9], true, numero);
        Boite(e, kHostiles[static_cast<size_t>(numero + 2) % 9], false);
        ++numero;
    }
    // Here an element and its box share one name, and all but one of these element names were
    // already used in the loop above, so duplicates are covered too.
    for (const std::string& n : kHostiles) Boite(m.Element(n), n, true);
}

}  // namespace

// Works in two passes: the first writes a project for each of the 8 model and variant pairs and
// starts its compiler without waiting, so the checks run side by side; the second collects every
// result.
TEST_F(Geant4Test, EveryVariantCompilesOnATableOfModels) {
    struct Variante {
        const char* nom;
        bool gdml, see, histo;
    } variantes[] = {{"explicit", false, false, true},
                     {"plain", false, false, false},
                     {"gdml", true, false, true},
                     {"see", false, true, true}};
    struct Modele {
        const char* nom;
        std::function<void(ModeleTest&)> construire;
    } modeles[] = {{"primitives", ModelePrimitives}, {"hostile", ModeleHostile}};

    // Both vectors own what the exporter reaches through raw pointers. Holding unique_ptr keeps
    // each model and matrix at a fixed address when a vector grows, so the reference and pointers
    // taken below stay valid.
    std::vector<std::unique_ptr<ModeleTest>> gardes;
    std::vector<std::unique_ptr<CMatrice>> matrices;
    struct Lance {
        int pid;
        std::string nom, sortie;
    };
    std::vector<Lance> lances;
    for (const Modele& mo : modeles)
        for (const Variante& va : variantes) {
            gardes.push_back(std::make_unique<ModeleTest>());
            ModeleTest& m = *gardes.back();
            mo.construire(m);
            // Stops here if the builder hit a fatal assertion, rather than exporting a half-built
            // model.
            if (::testing::Test::HasFatalFailure()) return;
            CGeant4 g;
            // The pair of names, such as "primitives_gdml", is unique, which keeps the compilers
            // running at the same time from sharing an output file.
            const std::string nom = std::string(mo.nom) + "_" + va.nom;
            Preparer(g, m, nom);
            g.nomProjet = kHostiles[2];
            g.utilisationGDML = va.gdml;
            g.modeSEE = va.see;
            g.faireHistogramme = va.histo;
            g.nomVolumeSensible = kHostiles[0];
            g.nomSetupGDML = kHostiles[1];
            // Relies on each builder giving the region a first element that already has a child.
            g.volumeSensible = m.region->GetEnfant(0)->GetEnfant(0);
            g.typeDetecteur = va.see ? 601 : 602;
            // The rotation alone would leave the offset column untested, so row 0, column 3 is set
            // to 7 as well.
            matrices.push_back(std::make_unique<CMatrice>(CMatrice(Rotation(0, 0, 1, 30))));
            (*matrices.back())(0, 3) = 7;
            g.matriceSEE = matrices.back().get();
            for (const auto& e : m.region->enfants) g.volumesSensiblesSEE.push_back(e.get());
            // An empty result means success.
            ASSERT_TRUE(g.EcrireProjet().empty()) << nom;
            const std::string p = g.dossierProjet;
            std::vector<std::string> a = CommandeCompilation(
                p, {p + "/src/DetectorConstruction.cc", p + "/src/MaterialDefinition.cc",
                    p + "/src/DetectorMessenger.cc", p + "/src/MagneticField.cc"});
            // Inserted just after the first argument, the compiler itself. The two unused-variable
            // warnings are turned off because the second pass demands empty output, and one such
            // warning would fail the variant.
            a.insert(a.begin() + 1, {"-fsyntax-only", "-Wall", "-Wno-unused-variable",
                                     "-Wno-unused-but-set-variable"});
            const std::string sortie = dossier + nom + ".txt";
            lances.push_back({ProcessusLancer(a, p, sortie), nom, sortie});
        }
    for (const Lance& l : lances) {
        // A process that could not be started shows up here, not at launch, as a pid that is not
        // positive.
        ASSERT_GT(l.pid, 0) << l.nom;
        // Bounded work (a syntax check of four sources): waited for without a time limit.
        const ResultatProcessus r = ProcessusAttendre(l.pid, -1);
        // A non-fatal check, so one failing variant still lets the others be reported, with the
        // compiler's messages attached.
        EXPECT_TRUE(r.Reussi()) << l.nom << "\n" << Lire(l.sortie);
        // Warnings would name a real fault too (a stray line splice, a format in a literal).
        EXPECT_EQ(Lire(l.sortie), "") << l.nom;
    }
}
