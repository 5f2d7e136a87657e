#pragma once
// Test helpers of the exchange folder: a fresh folder with the instance's temporary folder and
// settings store, the English texts, and a test model holding every kind of solid.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include "foundation/Application.h"
#include "model/CComposant.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        dossier = DossierTestFrais("exchange");
        ASSERT_FALSE(dossier.empty());
        CreerDossiers(dossier + "temp");
        CreerDossiers(dossier + "config");
        ancienTemporaire = dossierTemporaire;
        dossierTemporaire = dossier + "temp";
        setenv("VOSTREL_CONFIG_DIR", (dossier + "config").c_str(), 1);
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        dossierTemporaire = ancienTemporaire;
        unsetenv("VOSTREL_CONFIG_DIR");
        FileReponsesTest::Vider();
        SupprimerArborescence(dossier);
    }
    std::string dossier;  // ends with '/'
    std::string ancienTemporaire;
};

// The element table, filled once for the whole test program.
inline CTableElements& TableElementsTest() {
    static CTableElements* t = [] {
        auto* x = new CTableElements();
        x->Remplir();
        return x;
    }();
    return *t;
}

struct Mesures {
    double volume = 0;
    double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};

inline Mesures Mesurer(const TopoDS_Shape& s) {
    Mesures m;
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p);
    m.volume = p.Mass();
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, Standard_False, Standard_False);
    if (!b.IsVoid()) b.Get(m.min[0], m.min[1], m.min[2], m.max[0], m.max[1], m.max[2]);
    return m;
}

// Appends a child of the kind, named, to the group; answers it.
inline CComposant* AjouterEnfant(CComposant& groupe, int32_t kind, const std::string& nom) {
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    return groupe.InsererEnfant(groupe.NbEnfants(), c);
}

inline CTransformation Translation(double x, double y, double z) {
    return CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0);
}
inline CTransformation Rotation(double ax, double ay, double az, double degres) {
    return CTransformation(CTransformation::Rotation, ax, ay, az, 0, 0, 0, degres);
}
inline CTransformation Echelle(double sx, double sy, double sz) {
    return CTransformation(CTransformation::Homothetie, sx, sy, sz, 0, 0, 0, 0);
}

// A new element holding one new leaf of the kind, in the region; answers the leaf.
inline CComposant* ElementAvec(CComposant& region, int32_t kind, const std::string& nom) {
    CComposant* e = AjouterEnfant(region, CComposant::Element, nom);
    return AjouterEnfant(*e, kind, nom + " solid");
}
