// STEP and IGES read inside the program, on fixtures written here through the kernel's XCAF
// writers: the groups built for solids, compounds and nested compounds, names and colours, the
// centring and meshing of each solid, shells sent to the invalid-shapes file, flat IGES faces,
// a stop midway, damaged files and names in other scripts.
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <IGESCAFControl_Writer.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Pln.hxx>

#include "app/COrvaneDoc.h"
#include "exchange/CStepImport.h"
#include "exchange/tests/OutilsExchange.h"
#include "foundation/tests/OutilsFormes.h"
#include "foundation/tests/OutilsMaillage.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CComposantArchive.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

// An XCAF document into which a test puts free shapes, with names and colours, then writes it.
class Fixture {
public:
    // The document has to exist before the two tools are fetched, because both hang from its main
    // label. The shape tool hands out the labels that names and colours are then attached to.
    Fixture() {
        XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc_);
        formes_ = XCAFDoc_DocumentTool::ShapeTool(doc_->Main());
        couleurs_ = XCAFDoc_DocumentTool::ColorTool(doc_->Main());
    }
    // The application keeps its own list of open documents, so dropping the handles would not be
    // enough. Closing here releases one document per fixture.
    ~Fixture() { XCAFApp_Application::GetApplication()->Close(doc_); }

    // A free shape (a compound keeps its sub-shapes unexpanded); answers its label.
    TDF_Label Ajouter(const TopoDS_Shape& s, const std::u16string& nom = u"") {
        // The first flag is what separates this from AjouterAssemblage: false keeps a compound as
        // one shape on one label, so Nommer on one of its parts would find no label. The returned
        // label is what Colorer takes.
        const TDF_Label l = formes_->AddShape(s, Standard_False, Standard_False);
        Nommer(l, nom);
        return l;
    }
    // A compound as an assembly: each sub-shape gets a label of its own (which Nommer finds).
    TDF_Label AjouterAssemblage(const TopoDS_Shape& s, const std::u16string& nom = u"") {
        const TDF_Label l = formes_->AddShape(s, Standard_True, Standard_False);
        Nommer(l, nom);
        return l;
    }
    // Works only after the shape has been added, and the lookup ignores its location. When no
    // label is found nothing is named and nothing is reported, so a wrong shape shows up later as
    // a wrong name in the imported tree.
    void Nommer(const TopoDS_Shape& s, const std::u16string& nom) {
        TDF_Label l;
        if (formes_->FindShape(s, l, Standard_False)) Nommer(l, nom);
    }
    void Colorer(const TDF_Label& l, XCAFDoc_ColorType genre, double r, double v, double b) {
        // The components are declared as sRGB because the kernel stores linear values. Passed as
        // linear RGB, 0.5 would not come back as 0.5 and the byte values expected by the colour
        // test would be off.
        couleurs_->SetColor(l, Quantity_Color(r, v, b, Quantity_TOC_sRGB), genre);
    }
    void ColorerForme(const TopoDS_Shape& s, XCAFDoc_ColorType genre, double r, double v,
                      double b) {
        couleurs_->SetColor(s, Quantity_Color(r, v, b, Quantity_TOC_sRGB), genre);
    }
    // noms false: the products the writer names by default ("SOLID", "ASSEMBLY", its own
    // name) get empty names, as files of tools that name nothing have.
    bool EcrireStep(const std::string& chemin, bool noms = true) {
        STEPCAFControl_Writer w;
        // Both modes are set before Transfer, which is the step that copies colours and names into
        // the STEP model. Setting them afterwards would write a file without them.
        w.SetColorMode(Standard_True);
        w.SetNameMode(Standard_True);
        if (!w.Transfer(doc_, STEPControl_AsIs) || w.Write(chemin.c_str()) != IFSelect_RetDone)
            return false;
        if (noms) return true;
        std::string texte;
        if (!LireFichier(chemin, texte)) return false;
        // The opening parenthesis and quote belong to the key, so longer entity names that merely
        // begin with PRODUCT, such as PRODUCT_DEFINITION, are not matched.
        const std::string cle = "PRODUCT('";
        // Blanks the first two strings of each product record, its identifier and its name.
        // PRODUCT('SOLID','SOLID','' becomes PRODUCT('','','' because the text from after the
        // first quote up to the closing quote of the name is replaced by the separator alone.
        // Searching again from p + 1 moves past the record just treated, whose key is still in
        // place.
        for (size_t p = texte.find(cle); p != std::string::npos; p = texte.find(cle, p + 1)) {
            const size_t debut = p + cle.size();
            const size_t milieu = texte.find("','", debut);
            const size_t fin = milieu == std::string::npos ? milieu : texte.find('\'', milieu + 3);
            // A record without its second string ends the rewrite before anything is saved, so the
            // file on disk stays as the writer left it and the caller sees false.
            if (fin == std::string::npos) return false;
            texte.replace(debut, fin - debut, "','");
        }
        return EcrireFichierAtomique(chemin, texte);
    }
    bool EcrireIges(const std::string& chemin) {
        IGESCAFControl_Writer w;
        w.SetColorMode(Standard_True);
        w.SetNameMode(Standard_True);
        // Write answers a plain boolean for IGES, unlike the status of the STEP writer, and is
        // skipped when the transfer fails.
        return w.Transfer(doc_) && w.Write(chemin.c_str());
    }

    void Nommer(const TDF_Label& l, const std::u16string& nom) {
        // An empty name leaves the label as AddShape made it, default name included. That is why
        // EcrireStep needs its noms switch to get truly unnamed products.
        if (nom.empty() || l.IsNull()) return;
        TCollection_ExtendedString t;
        // Copied one 16-bit unit at a time, so Cyrillic letters reach the label unchanged, with no
        // passage through a narrow string.
        for (char16_t c : nom)
            t += TCollection_ExtendedString(static_cast<Standard_ExtCharacter>(c));
        TDataStd_Name::Set(l, t);
    }

private:
    Handle(TDocStd_Document) doc_;
    Handle(XCAFDoc_ShapeTool) formes_;
    Handle(XCAFDoc_ColorTool) couleurs_;
};

// The point is the lowest corner and the sizes run towards positive axes. Boite(20, 0, 0, 5, 5, 5)
// spans x 20 to 25 and has its centre at 22.5, the translation the tests look for after centring.
TopoDS_Shape Boite(double x, double y, double z, double lx, double ly, double lz) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), lx, ly, lz).Shape();
}

// The open shell of five faces of a box.
TopoDS_Shape CoqueOuverte() {
    const TopoDS_Shape boite = Boite(200, 0, 0, 10, 10, 10);
    BRepBuilderAPI_Sewing couture;
    int n = 0;
    // A box has six faces; stopping at five leaves one side open, so the sewn result cannot
    // enclose a volume and remains a shell.
    for (TopExp_Explorer ex(boite, TopAbs_FACE); ex.More() && n < 5; ex.Next(), ++n)
        couture.Add(ex.Current());
    couture.Perform();
    // Leaves on the first shell met. The explorer finds it whether the sewing answers the shell
    // itself or a compound around it; if there is none, the null shape below is returned.
    for (TopExp_Explorer ex(couture.SewedShape(), TopAbs_SHELL); ex.More(); ex.Next())
        return ex.Current();
    return TopoDS_Shape();
}

// A rectangle in the plane z = 0 starting at the given x, bounded by 0..lx and 0..ly in the
// plane's own coordinates. It has area but no thickness, hence the volume of 0 expected from IGES.
TopoDS_Shape Face(double x, double lx, double ly) {
    return BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(x, 0, 0), gp_Dir(0, 0, 1)), 0, lx, 0, ly).Shape();
}

// Holds the imported tree for the checks that follow each import. The working folder, dossier,
// comes from the base class.
class StepImportTest : public ExchangeTest {
protected:
    // Imports the file into a fresh structure; the code.
    int Importer(CStepImport& import, const std::string& chemin, double diviseur = 10,
                 COrvaneDoc* doc = nullptr) {
        // Each call replaces the previous tree, so counts never mix between imports, but pointers
        // taken from an earlier result are dangling after a second call. The importer gets a raw
        // pointer; ownership stays here.
        structure = std::make_unique<CComposant>(CComposant::Structure, 0, "Cible");
        return import.Importer(chemin, structure.get(), diviseur, doc);
    }
    static const CComposant* Solide(const CComposant* element) {
        // Answers null for a missing element as well as for one with no child or several, so
        // callers assert on the result before reading it.
        return element && element->NbEnfants() == 1 ? element->GetEnfant(0) : nullptr;
    }
    static std::vector<std::string> Noms(const CComposant* g) {
        std::vector<std::string> n;
        // Keeps the order of the children, which is itself under test: the importer puts the last
        // shape of the file first.
        for (int i = 0; i < g->NbEnfants(); ++i) n.push_back(g->GetEnfant(i)->nom);
        return n;
    }
    static double VolumeMaillage(const CComposant& s) {
        // The sign of a volume computed by divergence depends on the facets' orientation, and only
        // the size matters here. Both the CAD shape and its mesh must be present, since they are
        // dereferenced unchecked.
        return std::fabs(VolumeDivergence(*s.formeCAO->maillage));
    }
    std::unique_ptr<CComposant> structure;
};

// Follows one solid through the full chain of region, element and CAD solid, all three bearing the
// product's name. The box is placed off the origin with three different sizes, so swapped axes or
// a missed centring would show.
TEST_F(StepImportTest, ANamedSolidGivesRegionElementAndCentredMeshedSolidOfItsName) {
    Fixture f;
    f.Ajouter(Boite(10, 20, 30, 10, 20, 40), u"Bracket");
    const std::string chemin = dossier + "one.step";
    ASSERT_TRUE(f.EcrireStep(chemin));
    CStepImport import;
    ASSERT_EQ(Importer(import, chemin, 100), CStepImport::FAIT);
    ASSERT_EQ(structure->NbEnfants(), 1);
    const CComposant* region = structure->GetEnfant(0);
    EXPECT_EQ(region->type, CComposant::Region);
    EXPECT_EQ(region->nom, "Bracket");
    ASSERT_EQ(region->NbEnfants(), 1);
    const CComposant* element = region->GetEnfant(0);
    EXPECT_EQ(element->nom, "Bracket");
    const CComposant* s = Solide(element);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, CComposant::SolideCAO);
    EXPECT_EQ(s->nom, "Bracket");
    // 0.75 x 255 is 191.25, truncated to 191, which is 0xBF in each of the three bytes.
    EXPECT_EQ(s->couleur, 0xBFBFBF) << "grey 0.75 when the file gives no colour";
    EXPECT_EQ(s->materiau, 1);
    EXPECT_DOUBLE_EQ(s->densite, 2.7);
    // Centred on its box, with the translation back as its first record.
    ASSERT_EQ(s->transformations.size(), 1u);
    EXPECT_EQ(s->transformations[0]->type, CTransformation::Translation);
    // The centre is the corner plus half the size on each axis: 10 + 5 = 15, 20 + 10 = 30 and 30 +
    // 20 = 50.
    EXPECT_NEAR(s->transformations[0]->valeurs[0], 15, 1e-6);
    EXPECT_NEAR(s->transformations[0]->valeurs[1], 30, 1e-6);
    EXPECT_NEAR(s->transformations[0]->valeurs[2], 50, 1e-6);
    EXPECT_NEAR(s->dim1, 10, 1e-6);
    EXPECT_NEAR(s->dim2, 20, 1e-6);
    EXPECT_NEAR(s->dim3, 40, 1e-6);
    EXPECT_NEAR(s->volume, 8000, 1e-6);
    EXPECT_EQ(s->etatMaillage, CComposant::MaillageConstruit);
    // Step of a 10 x 20 x 40 box divided by the slider's divisor.
    EXPECT_NEAR(s->deflexion, CalculerPasMaillage(10, 20, 40) / 100, 1e-8)
        << "the box holds the kernel's gap";
    ASSERT_TRUE(s->formeCAO && s->formeCAO->maillage);
    // A box has only flat faces, so its mesh should enclose the exact 10 x 20 x 40 = 8000 apart
    // from rounding, whatever the mesh step.
    EXPECT_NEAR(VolumeMaillage(*s), 8000, 1e-3);
    // The bounds are those of the centred shape, before its translation: half of 10 below zero in
    // x and half of 40 above zero in z, not the 10 and 70 of the file.
    EXPECT_NEAR(s->boiteMin.x, -5, 1e-4);
    EXPECT_NEAR(s->boiteMax.z, 20, 1e-4);
    EXPECT_TRUE(import.groupeInvalides->NbEnfants() == 0);
}

TEST_F(StepImportTest, GroupsFollowTheCompoundsOfTheFile) {
    struct Cas {
        const char* nom;
        std::function<void(Fixture&)> remplir;
        // Passed to EcrireStep; false empties the product names, so the importer has to supply its
        // own defaults.
        bool noms;
        // An ASSERT that fails inside one of these functions leaves only that function, so the
        // loop goes on to the next case.
        std::function<void(const CComposant&)> verifier;
    };
    const std::vector<Cas> cas = {
        {"unnamed solid", [](Fixture& f) { f.Ajouter(Boite(0, 0, 0, 5, 5, 5)); }, false,
         [](const CComposant& s) {
             ASSERT_EQ(s.NbEnfants(), 1);
             // With no name in the file, all three levels share one numbered default. It is built
             // from the same text resource as the program's, so the test does not depend on its
             // wording.
             const std::string nom = Texte(33022) + " 1";
             EXPECT_EQ(s.GetEnfant(0)->nom, nom);
             EXPECT_EQ(s.GetEnfant(0)->GetEnfant(0)->nom, nom);
             EXPECT_EQ(s.GetEnfant(0)->GetEnfant(0)->GetEnfant(0)->nom, nom);
             EXPECT_TRUE(s.GetEnfant(0)->GetEnfant(0)->GetEnfant(0)->transformations.size() == 1u);
         }},
        {"compound of three solids: a region each, in reverse order",
         [](Fixture& f) {
             // The boxes are kept in variables because Nommer looks for the very shapes put in the
             // compound. Boxes built again with the same sizes would be different shapes and would
             // not be found.
             const TopoDS_Shape a = Boite(0, 0, 0, 5, 5, 5), b = Boite(10, 0, 0, 5, 5, 5),
                                c = Boite(20, 0, 0, 5, 5, 5);
             f.AjouterAssemblage(Compose({a, b, c}), u"Free");
             f.Nommer(a, u"A");
             f.Nommer(b, u"B");
             f.Nommer(c, u"C");
         },
         true,
         [](const CComposant& s) {
             // The outer compound's own name, "Free", appears nowhere: that level makes no group,
             // and its solids hang directly under the structure.
             EXPECT_EQ(Noms(&s), (std::vector<std::string>{"C", "B", "A"}));
             for (int i = 0; i < s.NbEnfants(); ++i)
                 EXPECT_EQ(s.GetEnfant(i)->type, CComposant::Region);
         }},
        {"the same three inside a compound: one region of three elements",
         [](Fixture& f) {
             // The outer compound dissolves as in the case before, while the inner one becomes the
             // region that gathers the three elements.
             f.AjouterAssemblage(Compose({Compose(
                 {Boite(0, 0, 0, 5, 5, 5), Boite(10, 0, 0, 5, 5, 5), Boite(20, 0, 0, 5, 5, 5)})}));
         },
         false,
         [](const CComposant& s) {
             ASSERT_EQ(s.NbEnfants(), 1);
             const CComposant* r = s.GetEnfant(0);
             EXPECT_EQ(r->type, CComposant::Region);
             EXPECT_EQ(r->nom, Texte(32811));
             ASSERT_EQ(r->NbEnfants(), 3);
             // Reverse order of the file: the last box (x 20..25) comes first.
             const CComposant* premier = r->GetEnfant(0)->GetEnfant(0);
             EXPECT_NEAR(premier->transformations[0]->valeurs[0], 22.5, 1e-6);
         }},
        {"nested compounds give a structure",
         [](Fixture& f) {
             // Three levels deep: the outermost adds no group, the middle one becomes a structure
             // because it holds another compound, and the innermost becomes a region of two
             // elements inside it.
             f.AjouterAssemblage(
                 Compose({Compose({Compose({Boite(0, 0, 0, 5, 5, 5), Boite(10, 0, 0, 5, 5, 5)}),
                                   Boite(20, 0, 0, 5, 5, 5)})}));
         },
         false,
         [](const CComposant& s) {
             ASSERT_EQ(s.NbEnfants(), 1);
             const CComposant* st = s.GetEnfant(0);
             EXPECT_EQ(st->type, CComposant::Structure);
             EXPECT_EQ(st->nom, Texte(32810));
             ASSERT_EQ(st->NbEnfants(), 2);
             // The solid's own region first (walk order reversed), then the inner compound's.
             EXPECT_EQ(st->GetEnfant(0)->NbEnfants(), 1);
             EXPECT_EQ(st->GetEnfant(1)->NbEnfants(), 2);
         }},
        {"a lone face and a compound of faces give nothing",
         [](Fixture& f) {
             // The import still reports success with nothing built. The same kinds of shape read
             // from IGES do give solids, as a later test checks.
             f.Ajouter(Face(0, 10, 10));
             f.Ajouter(Compose({Face(20, 5, 5), Face(30, 5, 5)}));
         },
         true, [](const CComposant& s) { EXPECT_EQ(s.NbEnfants(), 0); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f;
        c.remplir(f);
        const std::string chemin = dossier + "cas.step";
        ASSERT_TRUE(f.EcrireStep(chemin, c.noms));
        CStepImport import;
        ASSERT_EQ(Importer(import, chemin), CStepImport::FAIT);
        c.verifier(*structure);
    }
}

TEST_F(StepImportTest, ColoursAreTheFilesWithSurfaceOverCurveAndGreyWithout) {
    Fixture f;
    const TDF_Label lb = f.Ajouter(Boite(10, 0, 0, 5, 5, 5), u"Surface");
    // Both kinds of colour are put on the same label, red for curves and blue for surfaces, so the
    // result tells which one wins.
    f.Colorer(lb, XCAFDoc_ColorCurv, 1, 0, 0);
    f.Colorer(lb, XCAFDoc_ColorSurf, 0, 0, 1);
    const TDF_Label lt = f.Ajouter(Boite(20, 0, 0, 5, 5, 5), u"Tone");
    f.Colorer(lt, XCAFDoc_ColorSurf, 0.5, 0.25, 0.75);
    f.Ajouter(Boite(30, 0, 0, 5, 5, 5), u"Plain");
    const std::string chemin = dossier + "colours.step";
    ASSERT_TRUE(f.EcrireStep(chemin));
    CStepImport import;
    ASSERT_EQ(Importer(import, chemin), CStepImport::FAIT);
    // Keyed by name so that the checks do not rely on the reversed order. A name that is missing
    // would read as 0, which matches none of the expected colours.
    std::map<std::string, int32_t> couleurs;
    for (int i = 0; i < structure->NbEnfants(); ++i) {
        const CComposant* s = Solide(structure->GetEnfant(i)->GetEnfant(0));
        ASSERT_NE(s, nullptr);
        couleurs[s->nom] = s->couleur;
    }
    EXPECT_EQ(couleurs["Plain"], 0xBFBFBF) << std::hex << couleurs["Plain"];
    // Red sits in the lowest byte and blue in the third, so pure blue is 0xFF0000.
    EXPECT_EQ(couleurs["Surface"], 0xFF0000) << std::hex << couleurs["Surface"];
    // Components truncated after x 255: 127.5, 63.75 and 191.25.
    EXPECT_EQ(couleurs["Tone"], 127 | 63 << 8 | 191 << 16) << std::hex << couleurs["Tone"];
}

TEST_F(StepImportTest, NamesInOtherScriptsComeBackAsWritten) {
    Fixture f;
    f.Ajouter(Boite(0, 0, 0, 5, 5, 5), u"Кронштейн");
    const std::string chemin = dossier + "cyrillic.step";
    ASSERT_TRUE(f.EcrireStep(chemin));
    CStepImport import;
    ASSERT_EQ(Importer(import, chemin), CStepImport::FAIT);
    ASSERT_EQ(structure->NbEnfants(), 1);
    EXPECT_EQ(structure->GetEnfant(0)->nom, "Кронштейн");

    struct Cas {
        TCollection_ExtendedString nom;
        std::string attendu;
    };
    TCollection_ExtendedString long_;
    // Far beyond the limit on purpose: 2000 letters go in and the first 1023 are expected back.
    for (int i = 0; i < 2000; ++i) long_ += TCollection_ExtendedString("a");
    TCollection_ExtendedString cp1251;
    // Each byte is stored as a 16-bit character of its own, and ConvertirNom is expected to read
    // the series as Windows-1251 text. The unsigned type matters: a signed 0xCA would widen to
    // 0xFFCA.
    for (unsigned char c : {0xCA, 0xF0, 0xEE, 0xED, 0xF8, 0xF2, 0xE5, 0xE9, 0xED})
        cp1251 += TCollection_ExtendedString(static_cast<Standard_ExtCharacter>(c));
    const std::vector<Cas> cas = {
        {TCollection_ExtendedString("Plain"), "Plain"},
        {cp1251, "Кронштейн"},
        {long_, std::string(1023, 'a')},
    };
    for (const Cas& c : cas) EXPECT_EQ(CStepImport::ConvertirNom(c.nom), c.attendu);
}

TEST_F(StepImportTest, AShellBesideSolidsGoesToTheInvalidShapesFileBesideTheSource) {
    Fixture f;
    f.Ajouter(Boite(0, 0, 0, 5, 5, 5), u"Solid");
    f.Ajouter(CoqueOuverte(), u"Skin");
    // The dot is in the folder name while the file has no extension. Cutting the whole path at its
    // last dot would give plans/v1_InvalidShapes.ray, in the wrong folder.
    CreerDossiers(dossier + "plans/v1.2");
    const std::string chemin = dossier + "plans/v1.2/part";
    ASSERT_TRUE(f.EcrireStep(chemin));
    COrvaneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CStepImport import;
    // The solid is still imported normally; the separate code tells the caller that some shapes
    // went to the other file.
    ASSERT_EQ(Importer(import, chemin, 10, &doc), CStepImport::FAIT_FORMES_INVALIDES);
    EXPECT_EQ(Noms(structure.get()), (std::vector<std::string>{"Solid"}));
    // The name takes the extension from the file name only: this one has none.
    EXPECT_EQ(import.cheminFormesInvalides, dossier + "plans/v1.2/part_InvalidShapes.ray");
    COrvaneDoc lu;
    // Opened through a second document, so the check covers what was really saved, not what the
    // importer held in memory.
    ASSERT_TRUE(lu.OnOpenDocument(import.cheminFormesInvalides));
    ASSERT_NE(lu.m_pRacine, nullptr);
    bool trouve = false;
    // Declared as std::function because the lambda calls itself through its own name, which it
    // captures by reference.
    std::function<void(const CComposant*)> chercher = [&](const CComposant* c) {
        if (c->nom == "Skin" && c->type == CComposant::Region) trouve = true;
        for (int i = 0; i < c->NbEnfants(); ++i) chercher(c->GetEnfant(i));
    };
    chercher(lu.m_pRacine);
    EXPECT_TRUE(trouve) << "the shell's region is in the invalid-shapes model";

    // Without a document nothing is written and the result stays 0.
    CStepImport sansDocument;
    EXPECT_EQ(Importer(sansDocument, chemin), CStepImport::FAIT);
}

TEST_F(StepImportTest, IgesFacesBecomeFlatSolidsAndShellsGoToTheInvalidGroup) {
    Fixture f;
    f.Ajouter(Compose({Face(0, 10, 10), Face(20, 5, 8)}));
    f.Ajouter(Face(50, 4, 4), u"Lone");
    const std::string chemin = dossier + "faces.igs";
    ASSERT_TRUE(f.EcrireIges(chemin));
    CIgesImport import;
    int avertissements = 0;
    import.avertissement = [&] { ++avertissements;
};
ASSERT_EQ(Importer(import, chemin), CStepImport::FAIT);
// One warning for the whole file, although it holds three faces.
EXPECT_EQ(avertissements, 1);
// Every face is an element with a CAD solid of volume 0, none left empty.
int solides = 0;
std::function<void(const CComposant*)> compter = [&](const CComposant* c) {
    if (c->type == CComposant::SolideCAO) {
        ++solides;
        EXPECT_NEAR(c->volume, 0, 1e-9);
        // Zero volume must not mean an empty shape: each flat solid still needs facets to be
        // shown.
        EXPECT_GT(c->formeCAO->maillage->faces.size(), 0u);
    }
    // The root is left out, since it is the caller's structure and not a group made by the import.
    if (CComposant::EstGroupe(c->type) && c != structure.get()) {
        EXPECT_GT(c->NbEnfants(), 0) << c->nom;
    }
    for (int i = 0; i < c->NbEnfants(); ++i) compter(c->GetEnfant(i));
};
compter(structure.get());
EXPECT_EQ(solides, 3) << "both faces of the compound and the lone face";
EXPECT_EQ(import.groupeInvalides->NbEnfants(), 0);
}  // namespace

TEST_F(StepImportTest, AStopMidwayLeavesTheStructureEmpty) {
    Fixture f;
    std::vector<TopoDS_Shape> boites;
    // Radius 10 at a spacing of 30 keeps the spheres apart. Forty of them leave plenty of work
    // after the tenth, where the state callback raises the stop flag.
    for (int i = 0; i < 40; ++i)
        boites.push_back(BRepPrimAPI_MakeSphere(gp_Pnt(30.0 * i, 0, 0), 10).Shape());
    f.Ajouter(Compose(boites));
    const std::string chemin = dossier + "many.step";
    ASSERT_TRUE(f.EcrireStep(chemin));
    CStepImport import;
    std::atomic<bool> arret{false};
    import.arret = &arret;
    import.texteEtat = [&](const std::string&) { if (import.nbTraites >= 10) arret = true;
};
EXPECT_EQ(Importer(import, chemin), CStepImport::LECTURE_ARRET);
// The shapes handled before the stop must not appear in the structure: the result is all or
// nothing.
EXPECT_EQ(structure->NbEnfants(), 0);
// Shows that the work was really cut short, and not finished and then thrown away.
EXPECT_LT(import.nbTraites, 40);
}

TEST_F(StepImportTest, DamagedFilesGiveTheirCodeAndNothing) {
    struct Cas {
        const char* nom;
        std::string contenu;  // "" with ecrire false: no file
        bool ecrire;
        bool iges;
    };
    const std::vector<Cas> cas = {
        {"missing", "", false, false},
        {"empty", "", true, false},
        {"not STEP", "hello, world\n", true, false},
        {"cut STEP", "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n", true, false},
        {"missing IGES", "", false, true},
        {"not IGES", "nothing here\n", true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = dossier + "bad" + (c.iges ? ".igs" : ".step");
        // Cases share one path per format, so a file left by an earlier case would make a
        // "missing" one find something to read.
        SupprimerFichier(chemin);
        if (c.ecrire) {
            ASSERT_TRUE(EcrireFichierAtomique(chemin, c.contenu));
        }
        // The IGES importer is used through the STEP class it derives from, so both formats go
        // through the same helper and the same checks.
        std::unique_ptr<CStepImport> import =
            c.iges ? std::make_unique<CIgesImport>() : std::make_unique<CStepImport>();
        const int code = Importer(*import, chemin);
        // Only the two success codes are ruled out; which failure code comes back is left open for
        // each kind of damage.
        EXPECT_NE(code, CStepImport::FAIT);
        EXPECT_NE(code, CStepImport::FAIT_FORMES_INVALIDES);
        EXPECT_EQ(structure->NbEnfants(), 0);
    }
}

}  // namespace
