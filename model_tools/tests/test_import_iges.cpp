// The IGES import through the built converter, with the normals check the model tools install:
// a closed solid joins the model, an open one is set aside into "<name>_InvalidShapes.ray".
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>

#include "app/CImportConvertisseur.h"
#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "converter/tests/OutilsConvertisseur.h"
#include "model/CComposant.h"
#include "model_tools/tests/CoqueOuverte.h"
#include "model_tools/ui/CommandesModelTools.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"

namespace {

int CompterElements(const CComposant* c) {
    if (c->type == CComposant::Element) return 1;
    int n = 0;
    for (const auto& e : c->enfants) n += CompterElements(e.get());
    return n;
}

const CComposant* Chercher(const CComposant* c, const std::string& nom) {
    if (c->nom == nom) return c;
    for (const auto& e : c->enfants)
        if (const CComposant* t = Chercher(e.get(), nom)) return t;
    return nullptr;
}

class ImportIges : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        // A sanitized converter reports the kernel's static tables at exit, which would change its status.
        const char* options = std::getenv("ASAN_OPTIONS");
        asanAvant = options ? options : "";
        asanDefini = options != nullptr;
        ::setenv("ASAN_OPTIONS",
                 (asanAvant + (asanAvant.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        EnregistrerCommandesModelTools();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        document.reset();
        if (asanDefini) ::setenv("ASAN_OPTIONS", asanAvant.c_str(), 1);
        else ::unsetenv("ASAN_OPTIONS");
        EnvironnementShell::TearDown();
    }
    std::string asanAvant;
    bool asanDefini = false;
    std::unique_ptr<COrvaneDoc> document;
};

TEST_F(ImportIges, OpenSolidIsSetAsideIntoItsOwnModelFile) {
    // A closed box and, far from it, five faces of another.
    const TopoDS_Shape ferme = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 20, 30).Shape();
    const TopoDS_Shape cube = BRepPrimAPI_MakeBox(gp_Pnt(100, 0, 0), 10, 10, 10).Shape();
    BRep_Builder b;
    TopoDS_Compound c;
    b.MakeCompound(c);
    b.Add(c, ferme);
    b.Add(c, CoqueOuverte(cube, 5));
    const std::string chemin = racine + "piece.igs";
    ASSERT_TRUE(outils::EcrireIges(c, chemin));

    CImportConvertisseur import(document.get());
    import.cheminTavrin = VOSTREL_TAVRIN;
    ASSERT_TRUE(import.verifierNormales) << "the model tools install the check";
    OptionsImportConvertisseur o;
    o.type = CImportConvertisseur::IGES;
    o.chemins = {chemin};
    o.couleur = 0x3366CC;
    o.deflexion = 0.05;
    CComposant* groupe = import.Importer(o);
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(CompterElements(groupe), 1);

    const std::string invalides = racine + "piece_InvalidShapes.ray";
    ASSERT_TRUE(FichierExiste(invalides));
    COrvaneDoc lu;
    ASSERT_TRUE(lu.OnOpenDocument(invalides));
    const CComposant* structure = Chercher(lu.m_pRacine, "Invalid");
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(CompterElements(structure), 1);
}

}  // namespace
