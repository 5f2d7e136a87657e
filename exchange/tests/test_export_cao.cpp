// The model written as STEP, IGES and VRML and with names, colours and assemblies, read back with
// the kernel's readers: the same solids, volumes and boxes, compounds of twenty, general
// placements, CAD solids reloaded from their cache files, failures that name what failed and
// leave the previous file, and stops between shapes.
#include "exchange/tests/OutilsExchange.h"

#include <atomic>
#include <fstream>
#include <cstring>
#include <map>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <IGESControl_Reader.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <VrmlData_Scene.hxx>
#include <XCAFPrs.hxx>
#include <XCAFPrs_IndexedDataMapOfShapeStyle.hxx>
#include <XCAFPrs_Style.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "exchange/CExportCAO.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Pairs an element of the model with the volume worked out by hand, in cubic millimetres.
// ComparerAuModele checks the hand value only when it is above 0.
struct Attendu {
    CComposant* element;
    double volumeAnalytique;  // 0: the model's own solid is the reference
};

// Structure "Model" > region "R" > one element per solid kind, each moved 200 mm further on x;
// some are also turned or scaled.
struct ModeleComplet {
    // Owns the whole tree. The pointers in attendus and cao point into it, so they hold only as
    // long as this object lives.
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
    std::vector<Attendu> attendus;
    // The CAD component itself, not the "CAD" element above it. Tests reach its mesh record and
    // its built shape through this pointer.
    CComposant* cao = nullptr;

    ModeleComplet() {
        CComposant& r = *AjouterEnfant(*racine, CComposant::Region, "R");
        // Takes a leaf but moves and registers its parent element. The offset is 200 times the
        // number already registered, so the first element stays at 0 and the third goes to 400;
        // each element must therefore pass here exactly once. The element is returned so that a
        // turn or a scale can be added at index 1, behind the translation.
        const auto placer = [&](CComposant* feuille, double volume) {
            CComposant* e = feuille->parent;
            e->InsererTransformation(
                0, Translation(200.0 * static_cast<double>(attendus.size()), 0, 0));
            attendus.push_back({e, volume});
            return e;
        };
        const double r5 = kPi * 25;
        ElementAvec(r, CComposant::Boite, "Box")->DefinirBoite(10, 20, 30, 0, 1);
        placer(r.enfants.back()->GetEnfant(0), 6000);
        CComposant* c = ElementAvec(r, CComposant::Boite, "Hollow box");
        c->DefinirBoite(10, 20, 30, 2, 1);
        // The wall of 2 is taken off both sides of each dimension, leaving a cavity of 6 x 16 x 26
        // = 2496, so 3504 remain.
        placer(c, 6000 - 6 * 16 * 26);
        c = ElementAvec(r, CComposant::Plan, "Plate");
        c->DefinirPlan(40, 50, 2, 1);
        // Passing 0 leaves out the hand value: the plate is compared only with the solid the model
        // builds for it.
        placer(c, 0);
        for (int32_t k : {CComposant::CylindreX, CComposant::CylindreY, CComposant::CylindreZ}) {
            c = ElementAvec(r, k, "Cylinder");
            c->DefinirCylindre(30, 5, 0, k, 1);
            CComposant* e = placer(c, r5 * 30);
            // Only the x cylinder is also turned, so one of the three has an axis that is not
            // parallel to a main axis.
            if (k == CComposant::CylindreX) e->InsererTransformation(1, Rotation(0, 0, 1, 30));
        }
        c = ElementAvec(r, CComposant::PortionCylindreZ, "Portion");
        c->DefinirPortionCylindre(30, 5, 0, 90, 0, CComposant::PortionCylindreZ, 1);
        // The portion runs from 0 to 90 degrees, a quarter of the full cylinder: about 2356.2 / 4
        // = 589.
        placer(c, r5 * 30 / 4);
        c = ElementAvec(r, CComposant::ConeZ, "Cone");
        c->DefinirCone(30, 5, 2, 0, CComposant::ConeZ, 1);
        // Volume of a truncated cone, pi h (R² + R r + r²) / 3, with radii 5 and 2: 25 + 10 + 4 =
        // 39, which gives 390 pi, about 1225.
        placer(c, kPi * 30 * (25 + 10 + 4) / 3);
        c = ElementAvec(r, CComposant::ConeZ, "Hollow cone");
        c->DefinirCone(30, 10, 6, 1, CComposant::ConeZ, 1);
        placer(c, 0);
        c = ElementAvec(r, CComposant::Sphere, "Sphere");
        c->DefinirSphere(10, 0, 1);
        // Doubling all three axes multiplies the volume by 2 x 2 x 2 = 8, hence the factor in
        // front of the radius 10 sphere.
        placer(c, 8 * 4.0 / 3 * kPi * 1000)->InsererTransformation(1, Echelle(2, 2, 2));
        c = ElementAvec(r, CComposant::Sphere, "Hollow sphere");
        c->DefinirSphere(10, 2, 1);
        // Radius 10 with a wall of 2 leaves an inner radius of 8, and 8 cubed is 512.
        placer(c, 4.0 / 3 * kPi * (1000 - 512));
        c = ElementAvec(r, CComposant::PrismeZ, "Prism");
        c->DefinirTriangle(20, CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0), 0,
                           CComposant::PrismeZ, 1);
        // A right triangle with legs of 10 has an area of 50; over a length of 20 that makes 1000.
        placer(c, 1000);
        // An element with a void: a 20 mm cube with a 10 mm cube cut away.
        c = ElementAvec(r, CComposant::Boite, "With void");
        c->DefinirBoite(20, 20, 20, 0, 1);
        c->SetMateriau(1);
        c->SetDensite(2.7);
        CComposant* vide = AjouterEnfant(*c->parent, CComposant::Boite, "Void");
        vide->DefinirBoite(10, 10, 10, 0, 1);
        // Material 0 sets this child apart from the cube, which has material 1. The expected
        // volume counts it as removed: 8000 - 1000 = 7000. The element must come back as one
        // solid, not two.
        vide->SetMateriau(0);
        placer(c, 7000)->InsererTransformation(1, Rotation(1, 1, 0, 45));
        // A CAD solid: a 10 x 20 x 40 block meshed into its record, turned and moved.
        CComposant* e = AjouterEnfant(r, CComposant::Element, "CAD");
        auto solide = std::make_unique<CComposant>(BRepPrimAPI_MakeBox(10, 20, 40).Shape());
        solide->nom = "Block";
        // The tree takes over the component; the pointer returned by the insertion is the one to
        // use from here on.
        cao = e->InsererEnfant(0, solide);
        placer(cao, 8000)->InsererTransformation(1, Rotation(0, 1, 0, 60));
        // Must stay last, after every insertion of a transformation, so that the matrices take all
        // of them into account.
        racine->MettreAJourMatrices();
    }
};

// Solids of a shape.
std::vector<TopoDS_Shape> Solides(const TopoDS_Shape& s) {
    // The explorer goes down through nested compounds and returns a shared solid once per
    // occurrence, so the size of the result counts occurrences. A null shape gives an empty list.
    std::vector<TopoDS_Shape> r;
    for (TopExp_Explorer x(s, TopAbs_SOLID); x.More(); x.Next()) r.push_back(x.Current());
    return r;
}

// Uses EXPECT because a function that returns a value cannot hold an ASSERT; after a failed read
// the caller still receives whatever OneShape returns. Several roots come back joined in one
// compound, which Solides takes apart.
TopoDS_Shape LireStep(const std::string& chemin, int* racines = nullptr) {
    STEPControl_Reader r;
    EXPECT_EQ(r.ReadFile(chemin.c_str()), IFSelect_RetDone) << chemin;
    if (racines) *racines = r.NbRootsForTransfer();
    r.TransferRoots();
    return r.OneShape();
}

TopoDS_Shape LireIges(const std::string& chemin) {
    IGESControl_Reader r;
    EXPECT_EQ(r.ReadFile(chemin.c_str()), IFSelect_RetDone) << chemin;
    r.TransferRoots();
    return r.OneShape();
}

// Every solid read back matches one element of the model (nearest box centre): same volume,
// same box, and every element is matched once.
void ComparerAuModele(const std::vector<TopoDS_Shape>& lus, const ModeleComplet& m) {
    // Ends this function only: the calling test goes on after a wrong count. Equal counts also
    // give the final tally its meaning, since a doubled match then implies a missed element.
    ASSERT_EQ(lus.size(), m.attendus.size());
    // The references are rebuilt from the model at the time of the call, placement included, so
    // they follow changes a test has made to it.
    std::vector<Mesures> references;
    for (const Attendu& a : m.attendus)
        references.push_back(Mesurer(a.element->ConstruireFormePlacee()));
    std::vector<int> vus(m.attendus.size(), 0);
    for (const TopoDS_Shape& s : lus) {
        const Mesures lu = Mesurer(s);
        size_t meilleur = 0;
        double distance = 1e300;
        for (size_t i = 0; i < references.size(); ++i) {
            double d = 0;
            for (int k = 0; k < 3; ++k) {
                // min + max is twice the centre. The factor is the same for every candidate, so
                // halving it would not change which one is nearest.
                const double c1 = lu.min[k] + lu.max[k],
                             c2 = references[i].min[k] + references[i].max[k];
                d += (c1 - c2) * (c1 - c2);
            }
            if (d < distance) distance = d, meilleur = i;
        }
        ++vus[meilleur];
        const Mesures& ref = references[meilleur];
        const std::string nom = m.attendus[meilleur].element->nom;
        EXPECT_GT(lu.volume, 0) << nom;
        // Relative tolerance: 0.01 % against the model's own solid. The hand value below is
        // allowed 0.2 % of the volume read.
        EXPECT_NEAR(lu.volume, ref.volume, 1e-4 * ref.volume) << nom;
        if (m.attendus[meilleur].volumeAnalytique > 0) {
            EXPECT_NEAR(lu.volume, m.attendus[meilleur].volumeAnalytique, 2e-3 * lu.volume) << nom;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lu.min[k], ref.min[k], 1e-2) << nom << " axis " << k;
            EXPECT_NEAR(lu.max[k], ref.max[k], 1e-2) << nom << " axis " << k;
        }
    }
    for (size_t i = 0; i < vus.size(); ++i) EXPECT_EQ(vus[i], 1) << m.attendus[i].element->nom;
}

class ExportCAO : public ExchangeTest {};

TEST_F(ExportCAO, StepAndIgesReadBackGiveTheModelsSolids) {
    ModeleComplet m;
    for (bool iges : {false, true}) {
        SCOPED_TRACE(iges ? "IGES" : "STEP");
        const std::string chemin = dossier + (iges ? "model.iges" : "model.step");
        CExportCAO e;
        e.m_racine = m.racine.get();
        e.m_version = "3.4.4.0";
        int pas = 0;
        e.m_progression = [&] { ++pas; };
        ASSERT_TRUE(iges ? e.ExporterIges(chemin) : e.ExporterStep(chemin)) << e.Erreur();
        // The model has 14 elements, so the progress callback must fire at least 15 times in one
        // export.
        EXPECT_GT(pas, static_cast<int>(m.attendus.size()));
        ComparerAuModele(Solides(iges ? LireIges(chemin) : LireStep(chemin)), m);
        // Only the target is left in the folder: no temporary beside it.
        for (const std::string& n : ListerDossier(dossier))
            EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
    }
}

TEST_F(ExportCAO, IgesHeaderNamesTheProgramAndItsVersion) {
    ModeleComplet m;
    CExportCAO e;
    e.m_racine = m.racine.get();
    e.m_version = "9.8.7";
    ASSERT_TRUE(e.ExporterIges(dossier + "a.igs"));
    std::string texte;
    ASSERT_TRUE(LireFichier(dossier + "a.igs", texte));
    // Searches the raw text. The global section of an IGES file wraps at column 72, so a longer
    // version string could be split over two lines and no longer be found.
    EXPECT_NE(texte.find("Vostrel 9.8.7"), std::string::npos) << texte.substr(0, 1200);
}

TEST_F(ExportCAO, SolidsGoToTheWriterInCompoundsOfTwenty) {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Many");
    for (int i = 0; i < 45; ++i) {
        // Each box gets a region of its own, so the groups of twenty have to gather solids across
        // regions.
        CComposant* r = AjouterEnfant(*racine, CComposant::Region, "R");
        CComposant* b = ElementAvec(*r, CComposant::Boite, "B");
        b->DefinirBoite(5, 5, 5, 0, 1);
        // Boxes 5 wide at a pitch of 10 never touch, so they remain 45 separate solids.
        b->parent->InsererTransformation(0, Translation(10.0 * i, 0, 0));
    }
    // A detector contributes nothing.
    CComposant* d = AjouterEnfant(*racine->GetEnfant(0), CComposant::Element, "D");
    // If the detector were exported, the last compound would hold 6 solids instead of 5.
    AjouterEnfant(*d, CComposant::Detecteur, "Sensor");
    CExportCAO e;
    e.m_racine = racine.get();
    ASSERT_TRUE(e.ExporterStep(dossier + "many.step")) << e.Erreur();
    ASSERT_EQ(e.Composes().size(), 3u);

    STEPControl_Reader r;
    ASSERT_EQ(r.ReadFile((dossier + "many.step").c_str()), IFSelect_RetDone);
    ASSERT_EQ(r.NbRootsForTransfer(), 3);
    std::vector<size_t> tailles;
    for (int i = 1; i <= 3; ++i) {
        // OneShape returns everything transferred since the last clearing. Without this call the
        // counts would add up to 20, 40 and 45.
        r.ClearShapes();
        ASSERT_TRUE(r.TransferRoot(i));
        tailles.push_back(Solides(r.OneShape()).size());
    }
    EXPECT_EQ(tailles, (std::vector<size_t>{20, 20, 5}));
}

TEST_F(ExportCAO, UnequalScalingIsPlacedAsAGeneralTransformation) {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Scaled");
    CComposant* r = AjouterEnfant(*racine, CComposant::Region, "R");
    CComposant* s = ElementAvec(*r, CComposant::Sphere, "Egg");
    s->DefinirSphere(10, 0, 1);
    // A gp_Trsf has a single scale factor for all axes, so factors of 1, 2 and 3 cannot be placed
    // with it.
    s->parent->InsererTransformation(0, Echelle(1, 2, 3));
    CExportCAO e;
    e.m_racine = racine.get();
    ASSERT_TRUE(e.ExporterStep(dossier + "egg.step")) << e.Erreur();
    const auto lus = Solides(LireStep(dossier + "egg.step"));
    ASSERT_EQ(lus.size(), 1u);
    const Mesures m = Mesurer(lus[0]);
    // The diameter of 20 times 1, 2 and 3 gives sides of 20, 40 and 60, and the volume grows by 1
    // x 2 x 3 = 6.
    EXPECT_NEAR(m.max[0] - m.min[0], 20, 1e-2);
    EXPECT_NEAR(m.max[1] - m.min[1], 40, 1e-2);
    EXPECT_NEAR(m.max[2] - m.min[2], 60, 1e-2);
    EXPECT_NEAR(m.volume, 6 * 4.0 / 3 * kPi * 1000, 1e-2 * m.volume);
}

TEST_F(ExportCAO, CadSolidsAreReloadedFromTheirCacheAndAFailedReloadIsNamed) {
    ModeleComplet m;
    CFormeCAO& f = *m.cao->formeCAO;
    // Moves the mesh out of memory into the cache file under the key "step"; the next assertion
    // confirms that the record no longer holds it.
    ASSERT_TRUE(f.MettreEnCache("step"));
    ASSERT_EQ(f.maillage, nullptr);
    m.cao->etatMaillage = CComposant::MaillageEnCache;
    // The shape already built must go as well; otherwise the exporter could use it and the cache
    // file would not be read.
    m.cao->formeValide = false;
    m.cao->forme.Nullify();
    {
        CExportCAO e;
        e.m_racine = m.racine.get();
        ASSERT_TRUE(e.ExporterStep(dossier + "cache.step")) << e.Erreur();
        EXPECT_EQ(f.maillage, nullptr) << "the reloaded mesh is released again";
        ComparerAuModele(Solides(LireStep(dossier + "cache.step")), m);
    }
    // Without its cache file the CAD solid cannot be rebuilt: the export stops, names it and
    // leaves the previous file.
    m.cao->formeValide = false;
    // The first export and the comparison built the shape again, so it is dropped a second time
    // before the cache file is deleted.
    m.cao->forme.Nullify();
    f.SupprimerFichierCache("step");
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "old.step", std::string("previous")));
    CExportCAO e;
    e.m_racine = m.racine.get();
    EXPECT_FALSE(e.ExporterStep(dossier + "old.step"));
    // The message must carry the name of the CAD component, "Block", and not that of its parent
    // element, "CAD".
    EXPECT_NE(e.Erreur().find("Block"), std::string::npos) << e.Erreur();
    std::string texte;
    ASSERT_TRUE(LireFichier(dossier + "old.step", texte));
    EXPECT_EQ(texte, "previous");
}

TEST_F(ExportCAO, ACadSolidStoredInsideOutIsWrittenOutsideOut) {
    ModeleComplet m;
    // Exchanging two corners of a triangle reverses its direction. Doing so for all of them turns
    // the whole surface inside out without moving a point.
    for (auto& face : m.cao->formeCAO->maillage->faces)
        for (TriangleMaillage& t : face) std::swap(t.coins[1], t.coins[2]);
    // Forces the shape to be built again from the altered mesh; the one built earlier still has
    // the right orientation.
    m.cao->formeValide = false;
    m.cao->forme.Nullify();
    CExportCAO e;
    e.m_racine = m.racine.get();
    ASSERT_TRUE(e.ExporterIges(dossier + "inside.iges")) << e.Erreur();
    for (const TopoDS_Shape& s : Solides(LireIges(dossier + "inside.iges")))
        EXPECT_GT(Mesurer(s).volume, 0);
}

TEST_F(ExportCAO, AnUnwritableFolderFailsNamingThePathAndLeavesNoFile) {
    ModeleComplet m;
    // Neither "missing" nor "folder" is created, and the exporter is expected not to create them.
    const std::string chemin = dossier + "missing/folder/model.step";
    // One round for each of the five writers chosen below; a further format needs a higher bound
    // as well as a branch.
    for (int format = 0; format < 5; ++format) {
        SCOPED_TRACE(format);
        CExportCAO e;
        e.m_racine = m.racine.get();
        const bool ok = format == 0   ? e.ExporterStep(chemin)
                        : format == 1 ? e.ExporterIges(chemin)
                        : format == 2 ? e.ExporterVrml(chemin)
                        : format == 3 ? e.ExporterStepXCAF(chemin)
                                      : e.ExporterIgesXCAF(chemin);
        EXPECT_FALSE(ok);
        EXPECT_NE(e.Erreur().find(chemin), std::string::npos) << e.Erreur();
        EXPECT_FALSE(FichierExiste(chemin));
    }
}

TEST_F(ExportCAO, AStopBetweenShapesLeavesThePreviousFile) {
    ModeleComplet m;
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "kept.step", std::string("previous")));
    // 0 raises the flag before the export starts, 5 stops it early, and 30 stops it past the count
    // of 14 elements. The export must make at least 30 progress calls: with a much smaller model
    // the last round would never stop and the export would succeed.
    for (int apres : {0, 5, 30}) {
        SCOPED_TRACE(apres);
        std::atomic<bool> arret{apres == 0};
        int pas = 0;
        CExportCAO e;
        e.m_racine = m.racine.get();
        e.m_arret = &arret;
        e.m_progression = [&] {
            // The counter is raised before the comparison, so it never equals 0; that round relies
            // on the initial value of the flag.
            if (++pas == apres) arret = true;
        };
        EXPECT_FALSE(e.ExporterStep(dossier + "kept.step"));
        EXPECT_TRUE(e.Arrete());
        std::string texte;
        ASSERT_TRUE(LireFichier(dossier + "kept.step", texte));
        EXPECT_EQ(texte, "previous");
        // A temporary file left behind by the stopped export would make a fourth entry.
        EXPECT_EQ(ListerDossier(dossier).size(), 3u) << "temp, config and the kept file only";
    }
}

TEST_F(ExportCAO, VrmlOfAnOrdinaryModelHoldsItsTriangles) {
    ModeleComplet m;
    ASSERT_EQ(m.racine->NbTransformations(), 0);
    CExportCAO e;
    e.m_racine = m.racine.get();
    ASSERT_TRUE(e.ExporterVrml(dossier + "model.vrml")) << e.Erreur();

    std::ifstream flux(dossier + "model.vrml");
    VrmlData_Scene scene;
    scene << flux;
    ASSERT_EQ(scene.Status(), VrmlData_StatusOK);
    VrmlData_DataMapOfShapeAppearance apparences;
    const TopoDS_Shape lu = scene.GetShape(apparences);
    Bnd_Box b;
    // Standard_True takes the box from the triangulation, which is what a VRML scene provides for
    // its faces.
    BRepBndLib::Add(lu, b, Standard_True);
    // Get raises an exception on a void box, so an empty scene has to end the test here.
    ASSERT_FALSE(b.IsVoid());
    double lmin[3], lmax[3];
    b.Get(lmin[0], lmin[1], lmin[2], lmax[0], lmax[1], lmax[2]);
    // The model's box, from its placed solids.
    Bnd_Box modele;
    for (const Attendu& a : m.attendus)
        BRepBndLib::AddOptimal(a.element->ConstruireFormePlacee(), modele);
    double mmin[3], mmax[3];
    modele.Get(mmin[0], mmin[1], mmin[2], mmax[0], mmax[1], mmax[2]);
    // The kernel writes VRML in metres.
    const double echelle = (lmax[0] - lmin[0]) / (mmax[0] - mmin[0]);
    EXPECT_TRUE(std::fabs(echelle - 1) < 1e-3 || std::fabs(echelle - 1e-3) < 1e-6) << echelle;
    for (int k = 0; k < 3; ++k) {
        // Half a millimetre of slack, because flat triangles cut inside curved surfaces and fall
        // short of the exact box.
        EXPECT_NEAR(lmin[k] / echelle, mmin[k], 0.5) << k;
        EXPECT_NEAR(lmax[k] / echelle, mmax[k], 0.5) << k;
    }
}

// --- XCAF ------------------------------------------------------------------------------------

struct ContenuXCAF {
    // In the order of the walk, each assembly before the ones it contains.
    std::vector<std::string> assemblages;
    struct Solide {
        std::string nom;
        // False means no surface colour was found; r, g and b, from 0 to 1, then mean nothing.
        bool couleur = false;
        double r = 0, g = 0, b = 0;
    };
    std::vector<Solide> solides;
};

// Returns the label's name in UTF-8, or an empty string when it has none. Parcourir relies on the
// empty result to fall back on another name.
std::string NomDe(const TDF_Label& l) {
    Handle(TDataStd_Name) n;
    if (!l.FindAttribute(TDataStd_Name::GetID(), n)) return std::string();
    const int taille = n->Get().LengthOfCString();
    // Sized in bytes, not letters, plus one for the terminator: the four Cyrillic letters of
    // "Рама" take 8 bytes, so the buffer has 9.
    std::string utf8(static_cast<size_t>(taille) + 1, '\0');
    char* p = utf8.data();
    n->Get().ToUTF8CString(p);
    // Drops the terminator from the length; with it left in, the string would not compare equal to
    // "Panel".
    utf8.resize(std::strlen(utf8.c_str()));
    return utf8;
}

// Walks the document depth first. An assembly records its name and calls this again on the shape
// each component refers to; a plain shape adds its solids. The component label is passed along as
// instance because the name may be on it instead of on the shape. A shape used by two components
// is visited twice.
void Parcourir(const Handle(XCAFDoc_ShapeTool) & st, const Handle(XCAFDoc_ColorTool) & ct,
               const TDF_Label& l, const TDF_Label& instance, ContenuXCAF& sortie) {
    if (st->IsAssembly(l)) {
        sortie.assemblages.push_back(NomDe(l));
        TDF_LabelSequence composants;
        st->GetComponents(l, composants);
        for (int i = 1; i <= composants.Length(); ++i) {
            TDF_Label ref;
            if (st->GetReferredShape(composants(i), ref))
                Parcourir(st, ct, ref, composants(i), sortie);
        }
        return;
    }
    const TopoDS_Shape forme = st->GetShape(l);
    std::string nom = NomDe(l);
    if (nom.empty() && !instance.IsNull()) nom = NomDe(instance);
    // The styles the reader attached to the shape or its sub-shapes.
    XCAFPrs_IndexedDataMapOfShapeStyle styles;
    // The identity location keeps the keys in the same position as the shape read from this label.
    // The map compares locations too, so a shifted key would not be found.
    XCAFPrs::CollectStyleSettings(l, TopLoc_Location(), styles);
    for (TopExp_Explorer x(forme, TopAbs_SOLID); x.More(); x.Next()) {
        ContenuXCAF::Solide s;
        // A solid that has a sub-shape label of its own (IGES) is named there.
        TDF_Label sous;
        // The solid's own sub-shape label wins if it has a name; otherwise the name found for the
        // whole shape applies to each of its solids.
        s.nom = st->FindSubShape(l, x.Current(), sous) && !NomDe(sous).empty() ? NomDe(sous) : nom;
        // The first surface colour found wins and later calls change nothing, so the order of the
        // lookups is the priority: the solid, then the whole shape, then its faces.
        const auto garder = [&](const XCAFPrs_Style& style) {
            if (s.couleur || !style.IsSetColorSurf()) return;
            const Quantity_Color& c = style.GetColorSurf();
            s.couleur = true, s.r = c.Red(), s.g = c.Green(), s.b = c.Blue();
        };
        const TopoDS_Shape* cles[] = {&x.Current(), &forme};
        for (const TopoDS_Shape* cle : cles)
            if (styles.Contains(*cle)) garder(styles.FindFromKey(*cle));
        for (TopExp_Explorer f(x.Current(), TopAbs_FACE); f.More() && !s.couleur; f.Next())
            if (styles.Contains(f.Current())) garder(styles.FindFromKey(f.Current()));
        sortie.solides.push_back(s);
    }
}

ContenuXCAF LireXCAF(const std::string& chemin, bool iges) {
    ContenuXCAF contenu;
    Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) doc;
    app->NewDocument("MDTV-XCAF", doc);
    bool lu = false;
    if (iges) {
        IGESCAFControl_Reader r;
        r.SetColorMode(true);
        r.SetNameMode(true);
        lu = r.ReadFile(chemin.c_str()) == IFSelect_RetDone && r.Transfer(doc);
    } else {
        STEPCAFControl_Reader r;
        r.SetColorMode(true);
        r.SetNameMode(true);
        lu = r.ReadFile(chemin.c_str()) == IFSelect_RetDone && r.Transfer(doc);
    }
    EXPECT_TRUE(lu) << chemin;
    Handle(XCAFDoc_ShapeTool) st = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    Handle(XCAFDoc_ColorTool) ct = XCAFDoc_DocumentTool::ColorTool(doc->Main());
    TDF_LabelSequence libres;
    // Free shapes are the ones no assembly refers to. Starting from all shapes would list the
    // components a second time.
    st->GetFreeShapes(libres);
    for (int i = 1; i <= libres.Length(); ++i) Parcourir(st, ct, libres(i), TDF_Label(), contenu);
    // The result holds only copied strings and numbers, so it stays valid once the document is
    // closed.
    app->Close(doc);
    return contenu;
}

// Structure "Рама" > region "Left" (red box "Panel", green cylinder "Tube") and structure "Sub"
// > region "Right" > element "Mixed" whose two solid children differ in colour.
std::unique_ptr<CComposant> ModeleColore() {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Рама");
    CComposant* gauche = AjouterEnfant(*racine, CComposant::Region, "Left");
    CComposant* b = ElementAvec(*gauche, CComposant::Boite, "Panel");
    b->DefinirBoite(10, 10, 10, 0, 1);
    // The low byte is red: 0x0000FF is expected back as (1, 0, 0).
    b->parent->SetCouleur(0x0000FF);
    CComposant* t = ElementAvec(*gauche, CComposant::CylindreZ, "Tube");
    t->DefinirCylindre(20, 3, 0, CComposant::CylindreZ, 1);
    t->parent->SetCouleur(0x00FF00);
    t->parent->InsererTransformation(0, Translation(50, 0, 0));
    CComposant* sous = AjouterEnfant(*racine, CComposant::Structure, "Sub");
    CComposant* droite = AjouterEnfant(*sous, CComposant::Region, "Right");
    CComposant* e = AjouterEnfant(*droite, CComposant::Element, "Mixed");
    CComposant* a = AjouterEnfant(*e, CComposant::Boite, "A");
    a->DefinirBoite(5, 5, 5, 0, 1);
    a->SetCouleur(0x112233);
    CComposant* c = AjouterEnfant(*e, CComposant::Boite, "C");
    c->DefinirBoite(5, 5, 5, 0, 1);
    // Moves the second box 40 away from the first one, so the element yields two separate solids.
    c->InsererTransformation(0, Translation(0, 0, 40));
    c->SetCouleur(0x445566);
    e->InsererTransformation(0, Translation(0, 100, 0));
    racine->MettreAJourMatrices();
    return racine;
}

TEST_F(ExportCAO, XcafFilesKeepNamesColoursAndAssemblies) {
    auto racine = ModeleColore();
    // Checks the case the test is built for: the element whose two children differ in colour
    // answers -2 instead of a colour. The path is Sub, Right, Mixed.
    ASSERT_EQ(racine->GetEnfant(1)->GetEnfant(0)->GetEnfant(0)->GetCouleur(), -2);
    for (bool iges : {false, true}) {
        SCOPED_TRACE(iges ? "IGES" : "STEP");
        const std::string chemin = dossier + (iges ? "xcaf.iges" : "xcaf.step");
        CExportCAO e;
        e.m_racine = racine.get();
        ASSERT_TRUE(iges ? e.ExporterIgesXCAF(chemin) : e.ExporterStepXCAF(chemin)) << e.Erreur();
        const ContenuXCAF c = LireXCAF(chemin, iges);
        if (!iges) {
            // Depth first, so "Left" comes before "Sub". The assembly names are checked for STEP
            // alone.
            EXPECT_EQ(c.assemblages, (std::vector<std::string>{"Рама", "Left", "Sub", "Right"}));
        }
        // Grouped by name, so the order of the solids in the file does not matter. Asking for an
        // absent name creates an empty list, and the size checks below then fail cleanly.
        std::map<std::string, std::vector<ContenuXCAF::Solide>> parNom;
        for (const auto& s : c.solides) parNom[s.nom].push_back(s);
        std::string noms;
        for (const auto& s : c.solides) noms += "[" + s.nom + "]";
        ASSERT_EQ(c.solides.size(), 4u) << noms;
        ASSERT_EQ(parNom["Panel"].size(), 1u) << noms;
        ASSERT_EQ(parNom["Tube"].size(), 1u);
        // Both solids carry the name of their element; the children's names "A" and "C" are not
        // expected in the file.
        ASSERT_EQ(parNom["Mixed"].size(), 2u);
        const auto couleur = [&](const ContenuXCAF::Solide& s, double r, double g, double b) {
            ASSERT_TRUE(s.couleur) << s.nom;
            EXPECT_NEAR(s.r, r, 0.01) << s.nom;
            EXPECT_NEAR(s.g, g, 0.01) << s.nom;
            EXPECT_NEAR(s.b, b, 0.01) << s.nom;
        };
        couleur(parNom["Panel"][0], 1, 0, 0);
        couleur(parNom["Tube"][0], 0, 1, 0);
        // 192 / 255, about 0.753. Both solids of the mixed element must come back in this grey,
        // not in the colours of the children.
        const double gris = 0xC0 / 255.0;
        for (const auto& s : parNom["Mixed"]) couleur(s, gris, gris, gris);
    }
}

}  // namespace
