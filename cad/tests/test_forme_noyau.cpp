// The kernel's shape held by value: what goes in comes back the same (topology, location,
// orientation), copies stay apart when one is given another shape, and the null shape is what a
// default, moved-from or emptied value holds.

#include <utility>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gtest/gtest.h>

#include "cad/FormeNoyauOCCT.h"

namespace {

TopoDS_Shape Boite() { return BRepPrimAPI_MakeBox(1, 2, 3).Shape(); }

TopoDS_Shape Deplacee(const TopoDS_Shape& s) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(5, 0, 0));
    return s.Moved(TopLoc_Location(t)).Reversed();
}

TEST(FormeNoyau, GivesBackTheSameShape) {
    const TopoDS_Shape boite = Boite();
    for (const TopoDS_Shape& s : {boite, Deplacee(boite)}) {
        const CFormeNoyau f(s);
        EXPECT_FALSE(f.IsNull());
        EXPECT_TRUE(f.Forme().IsEqual(s));  // same topology, location and orientation
        const TopoDS_Shape& r = f;
        EXPECT_EQ(&r, &f.Forme());
    }
    EXPECT_FALSE(CFormeNoyau(boite).Forme().IsEqual(Deplacee(boite)));
}

TEST(FormeNoyau, NullShapes) {
    const CFormeNoyau vide;
    EXPECT_TRUE(vide.IsNull());
    EXPECT_TRUE(vide.Forme().IsNull());
    EXPECT_TRUE(CFormeNoyau(TopoDS_Shape()).IsNull());

    CFormeNoyau f(Boite());
    f.Nullify();
    EXPECT_TRUE(f.IsNull());
    EXPECT_TRUE(f.Forme().IsNull());

    CFormeNoyau source(Boite());
    CFormeNoyau cible(std::move(source));
    EXPECT_FALSE(cible.IsNull());
    EXPECT_TRUE(source.IsNull());  // NOLINT(bugprone-use-after-move): moved-from is the null shape
    CFormeNoyau autre;
    autre = std::move(cible);
    EXPECT_FALSE(autre.IsNull());
    EXPECT_TRUE(cible.IsNull());  // NOLINT(bugprone-use-after-move)
}

TEST(FormeNoyau, CopiesStayApart) {
    const TopoDS_Shape boite = Boite();
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(4).Shape();
    CFormeNoyau a(boite);
    CFormeNoyau b(a);
    EXPECT_TRUE(b.Forme().IsEqual(boite));
    EXPECT_NE(&a.Forme(), &b.Forme());
    b = sphere;
    EXPECT_TRUE(a.Forme().IsEqual(boite));
    EXPECT_TRUE(b.Forme().IsEqual(sphere));

    // Assignment over a held shape, over a null one, and of a null one.
    CFormeNoyau c;
    c = a;
    EXPECT_TRUE(c.Forme().IsEqual(boite));
    c = b;
    EXPECT_TRUE(c.Forme().IsEqual(sphere));
    EXPECT_TRUE(b.Forme().IsEqual(sphere));
    c = CFormeNoyau();
    EXPECT_TRUE(c.IsNull());
    const CFormeNoyau& meme = a;
    a = meme;
    EXPECT_TRUE(a.Forme().IsEqual(boite));

    // In a container that grows (copies and moves of its elements).
    std::vector<CFormeNoyau> v;
    for (int i = 0; i < 20; ++i) v.emplace_back(i % 2 ? boite : sphere);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(v[i].Forme().IsEqual(i % 2 ? boite : sphere)) << i;
}

}  // namespace
