// Normals repair of CAD meshes, judged by the signed volume of the repaired surface and by the
// agreement of every stored normal with its triangle.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/tests/OutilsArchive.h"
#include "model/tests/OutilsComposants.h"
#include "model_tools/CCalculNormales.h"
#include "model_tools/tests/MaillagesBoite.h"

namespace {

// Each test starts with an empty region under a root. Solids are added to the region, and the
// engine receives their parent elements, not the solids themselves.
class Normales : public ComposantsTest {
protected:
    void SetUp() override {
        ComposantsTest::SetUp();
        racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        // The root owns the region; this pointer and those of the solids added later are valid
        // only as long as racine lives.
        region = racine->InsererEnfant(0, r);
    }
    // Runs the repair over the elements, collecting the messages, and puts the meshes in place.
    std::unique_ptr<CCalculNormales> Reparer(const std::vector<CComposant*>& elements,
                                             bool recalculer, bool orphelins, bool parTriangle) {
        auto moteur = std::make_unique<CCalculNormales>(
            [this](int m, int v, const std::string& t) {
                messages.push_back({m, v, t});
            },
            true, recalculer, orphelins, parTriangle, elements, racine.get());
        // Executer works out the repair and Appliquer installs the result, so the order matters: a
        // test that read the meshes between the two could still see the old ones.
        EXPECT_TRUE(moteur->Executer());
        moteur->Appliquer();
        // The engine is handed back for its counters and its lists of solids, which point into the
        // tree of racine.
        return moteur;
    }
    struct Message {
        int code, valeur;
        std::string texte;
    };
    std::unique_ptr<CComposant> racine;
    CComposant* region = nullptr;
    // Messages pile up from one repair to the next; a test that counts them has to clear the list
    // first.
    std::vector<Message> messages;
};

TEST_F(Normales, InwardBoxEndsOutwardWhateverItsPlacement) {
    struct Cas {
        const char* nom;
        bool parTriangle;
        bool place;  // rotated about a skew axis and translated
    };
    for (const Cas& c :
         {Cas{"per triangle", true, false}, Cas{"per triangle placed", true, true},
          Cas{"by neighbours", false, false}, Cas{"by neighbours placed", false, true}}) {
        SCOPED_TRACE(c.nom);
        CComposant* s = AjouterSolideMaille(region, c.nom, MaillageBoite(10, 20, 30, true));
        if (c.place) {
            s->parent->InsererTransformation(
                0, CTransformation(CTransformation::Rotation, 1, 1, 0, 0, 0, 0, 37));
            s->parent->InsererTransformation(
                1, CTransformation(CTransformation::Translation, 100, -50, 7, 0, 0, 0, 0));
        }
        // The matrices must follow the transformations just inserted, because the volume and the
        // normals are judged through s->matrice.
        racine->MettreAJourMatrices();
        // The box really starts inside out; without this the checks after the repair could pass on
        // a mesh that needed none.
        ASSERT_LT(VolumeSigne(*s->formeCAO->maillage, s->matrice), 0);
        messages.clear();
        auto m = Reparer({s->parent}, false, false, c.parTriangle);
        // The mesh is fetched again after the repair, as Appliquer may have put another one in its
        // place.
        const CMaillage& r = *s->formeCAO->maillage;
        // 10 x 20 x 30 = 6000; rotation and translation leave the volume unchanged, so the placed
        // cases expect the same value.
        EXPECT_NEAR(VolumeSigne(r, s->matrice), 6000.0, 1e-3);
        EXPECT_EQ(NormalesEnDesaccord(r, s->matrice), 0);
        // Six faces of two triangles each, all turned.
        EXPECT_EQ(m->trianglesInverses, 12);
        if (c.parTriangle) {
            EXPECT_EQ(m->normalesInversees, 12);
        }
        EXPECT_TRUE(m->solidesInvalides.empty());
        // Start, the first name, one solid of 6 faces, 6 face steps, the name again, the end.
        ASSERT_EQ(messages.size(), 11u);
        EXPECT_EQ(messages[0].code, CCalculNormales::MessageDebut);
        EXPECT_EQ(messages[0].valeur, 1);
        EXPECT_EQ(messages[1].texte, c.nom);
        EXPECT_EQ(messages[2].code, CCalculNormales::MessageSolide);
        // The value is one below the number of faces: 5 for six.
        EXPECT_EQ(messages[2].valeur, 5);
        EXPECT_EQ(messages.back().code, CCalculNormales::MessageFin);
    }
}

TEST_F(Normales, CorrectBoxIsLeftUnchanged) {
    CComposant* s = AjouterSolideMaille(region, "ok", MaillageBoite(10, 10, 10, false));
    racine->MettreAJourMatrices();
    // The second mode works on the mesh the first one left, so an unwanted change by either would
    // show in the counters or the volume.
    for (bool parTriangle : {true, false}) {
        auto m = Reparer({s->parent}, false, false, parTriangle);
        EXPECT_EQ(m->trianglesInverses + m->normalesInversees + m->normalesRecalculees, 0);
        EXPECT_NEAR(VolumeSigne(*s->formeCAO->maillage, s->matrice), 1000.0, 1e-3);
    }
}

TEST_F(Normales, OpenMeshIsListedOnce) {
    CMaillage ouvert = MaillageBoite(10, 10, 10, false);
    // Removing one triangle leaves three edges with a single neighbour, yet the solid must appear
    // once in the list, not once per open edge.
    ouvert.faces[1].pop_back();
    CComposant* s = AjouterSolideMaille(region, "open", ouvert);
    racine->MettreAJourMatrices();
    auto m = Reparer({s->parent}, false, false, true);
    ASSERT_EQ(m->solidesInvalides.size(), 1u);
    EXPECT_EQ(m->solidesInvalides[0], s);
}

TEST_F(Normales, RecomputeOnlyNormalsFarFromTheGeometry) {
    CMaillage m = MaillageBoite(10, 10, 10, false);
    const double l = std::sqrt(0.1 * 0.1 + 1.0);
    // Each face of the box uses the normal of its own index, so changing normal 1 tilts face 1
    // only.
    m.normales[1] = CFPoint(0.6f, 0, 0.8f);                      // +z face, cos 0.8: recomputed
    m.normales[3] = CFPoint(float(0.1 / l), float(1.0 / l), 0);  // +y face, cos 0.995: kept
    m.normales[4] = CFPoint(0.8f, 0.6f, 0);  // -x face, pointing in: recomputed out
    CComposant* s = AjouterSolideMaille(region, "tilted", m);
    racine->MettreAJourMatrices();
    auto r = Reparer({s->parent}, true, false, true);
    // The count goes by triangle: two faces recomputed, two triangles each. The winding was right
    // everywhere, so no triangle is turned.
    EXPECT_EQ(r->normalesRecalculees, 4);
    EXPECT_EQ(r->trianglesInverses, 0);
    const CMaillage& x = *s->formeCAO->maillage;
    // Read through the corner's index and not as normal 1, since a recomputed normal may be stored
    // elsewhere in the list.
    const CFPoint haut = x.normales[x.faces[1][0].coins[0].normale];
    EXPECT_NEAR(haut.z, 1.0, 1e-6);
    const CFPoint gauche = x.normales[x.faces[4][1].coins[2].normale];
    EXPECT_NEAR(gauche.x, -1.0, 1e-6);
    // The face within tolerance still points to its own entry, so its slightly tilted normal was
    // neither replaced nor moved.
    EXPECT_EQ(x.faces[3][0].coins[0].normale, 3);
    EXPECT_EQ(NormalesEnDesaccord(x, s->matrice), 0);
}

TEST_F(Normales, DroppingOrphansRenumbersEveryIndex) {
    CMaillage m = MaillageBoite(10, 10, 10, true);
    // An unused vertex and an unused normal in front of the lists; an edge along one side.
    m.sommets.insert(m.sommets.begin(), CFPoint(99, 99, 99));
    m.normales.insert(m.normales.begin(), CFPoint(0.6f, 0.8f, 0));
    for (auto& f : m.faces)
        for (auto& t : f)
            for (auto& c : t.coins) {
                // The insertions at the front moved each entry up by one; without this shift the
                // triangles would use the unused vertex and normal.
                ++c.sommet;
                ++c.normale;
            }
    // Written with the shifted numbers; once the unused vertex is gone, the edge must read {0, 1},
    // which shows that edges are renumbered along with the triangles.
    m.aretes = {{1, 2}};
    CComposant* s = AjouterSolideMaille(region, "orphans", m);
    racine->MettreAJourMatrices();
    auto r = Reparer({s->parent}, false, true, true);
    EXPECT_EQ(r->sommetsSupprimes, 1);
    // Only the unused normal: a box's inverted normals are the opposite faces' own.
    EXPECT_EQ(r->normalesSupprimees, 1);
    const CMaillage& x = *s->formeCAO->maillage;
    ASSERT_TRUE(x.EstValide());
    EXPECT_EQ(x.sommets.size(), 8u);
    EXPECT_EQ(x.normales.size(), 6u);
    EXPECT_EQ(x.sommets[0], CFPoint(0, 0, 0));
    EXPECT_EQ(x.aretes[0], (std::vector<uint16_t>{0, 1}));
    EXPECT_NEAR(VolumeSigne(x, s->matrice), 1000.0, 1e-3);
    EXPECT_EQ(NormalesEnDesaccord(x, s->matrice), 0);
    // The repaired mesh survives the model file.
    auto lu = archive_test::Charger(archive_test::Stocker(*s));
    ASSERT_TRUE(lu->formeCAO->maillage);
    archive_test::ExpectMemeMaillage(x, *lu->formeCAO->maillage);
}

TEST_F(Normales, MeshInItsCacheFileIsRepairedThere) {
    CComposant* s = AjouterSolideMaille(region, "cached", MaillageBoite(10, 10, 10, true));
    ASSERT_TRUE(s->formeCAO->MettreEnCache("step"));
    s->etatMaillage = CComposant::MaillageEnCache;
    // With a mesh still in memory, the test would take the ordinary path and prove nothing about
    // the cache file.
    ASSERT_EQ(s->formeCAO->maillage, nullptr);
    racine->MettreAJourMatrices();
    auto r = Reparer({s->parent}, false, false, true);
    EXPECT_EQ(r->trianglesInverses, 12);
    // Reloading reads what the repair wrote to the cache file under the same "step" argument; the
    // answer 12 matches the box's triangles.
    ASSERT_EQ(s->formeCAO->RechargerMaillage("step"), 12);
    EXPECT_NEAR(VolumeSigne(*s->formeCAO->maillage, s->matrice), 1000.0, 1e-3);
}

TEST_F(Normales, StopLeavesTheSolidUnderWayAsItWas) {
    CComposant* a = AjouterSolideMaille(region, "A", MaillageBoite(10, 10, 10, true));
    CComposant* b = AjouterSolideMaille(region, "B", MaillageBoite(10, 10, 10, true));
    racine->MettreAJourMatrices();
    // The callback needs the engine, which does not exist yet when the callback is passed to its
    // constructor. The pointer is filled in after construction and before Executer, the first
    // moment it is used.
    CCalculNormales* moteur = nullptr;
    int faces = 0;
    CCalculNormales m(
        [&](int code, int, const std::string&) {
            // Box A accounts for six face messages, so the ninth comes from the third face of B,
            // in the middle of that solid.
            if (code == CCalculNormales::MessageFace && ++faces == 9) moteur->Arreter();
        },
        true, false, false, true, {a->parent, b->parent}, racine.get());
    moteur = &m;
    m.Executer();
    // Appliquer is still called after a stop: A was finished and gets its repaired mesh, while B
    // keeps its inward one and its volume of -1000.
    m.Appliquer();
    EXPECT_TRUE(m.arrete);
    EXPECT_EQ(m.trianglesInverses, 12);  // A only
    EXPECT_NEAR(VolumeSigne(*a->formeCAO->maillage, a->matrice), 1000.0, 1e-3);
    EXPECT_NEAR(VolumeSigne(*b->formeCAO->maillage, b->matrice), -1000.0, 1e-3);
}

TEST_F(Normales, PrimitivesAloneChangeNothing) {
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
    CComposant* el = region->InsererEnfant(0, e);
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    el->InsererEnfant(0, b)->DefinirBoite(1, 1, 1, 0, 1);
    // Recomputing and dropping orphans are both switched on, so each counter would have a chance
    // to move if a primitive were taken for a mesh.
    auto r = Reparer({el}, true, true, false);
    EXPECT_EQ(r->normalesRecalculees + r->normalesInversees + r->trianglesInverses +
                  r->normalesSupprimees + r->sommetsSupprimes,
              0);
    // Reparer has already called Appliquer once; calling it again with nothing to install is
    // harmless and answers 0.
    EXPECT_EQ(r->Appliquer(), 0);
}

}  // namespace

namespace {

TEST_F(Normales, ImportCheckRepairsClosedSolidsAndAnswersOpenOnes) {
    CComposant* ferme = AjouterSolideMaille(region, "closed", MaillageBoite(10, 10, 10, true));
    CMaillage ouvert = MaillageBoite(10, 10, 10, false);
    ouvert.faces[0].clear();
    CComposant* troue = AjouterSolideMaille(region, "open", ouvert);
    racine->MettreAJourMatrices();
    // One call both repairs and reports: the closed box is turned outward in place, and only the
    // solid it cannot judge comes back.
    const std::vector<CComposant*> invalides = CCalculNormales::VerifierImport(racine.get());
    EXPECT_EQ(invalides, (std::vector<CComposant*>{troue}));
    EXPECT_NEAR(VolumeSigne(*ferme->formeCAO->maillage, ferme->matrice), 1000.0, 1e-3);
    EXPECT_TRUE(CCalculNormales::VerifierImport(nullptr).empty());
}

}  // namespace

namespace {

TEST_F(Normales, MeshWhoseNormalsWouldPassSixteenBitsIsLeftAsItWas) {
    CMaillage m = MaillageBoite(10, 10, 10, true);
    // The inward normals tilted, so that no opposite of one is already in the list, then distinct
    // unused directions up to the 16-bit limit: the opposites find no room.
    for (CFPoint& n : m.normales) {
        // The normals along +x and -x become (1.1, 0.1, 0.1) and (-0.9, 0.1, 0.1) before scaling:
        // no longer opposite, so each inversion needs a new entry.
        const CFPoint t = n + CFPoint(0.1f, 0.1f, 0.1f);
        n = t / float(std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z));
    }
    while (m.normales.size() < CMaillage::kIndicesMax) {
        const double a =
            6.283185307179586 * double(m.normales.size()) / double(CMaillage::kIndicesMax);
        // These directions have unit length, 0.36 + 0.64 = 1, and all have z = 0.8. They differ by
        // their angle, and none can serve as the opposite of a tilted normal.
        m.normales.emplace_back(float(std::cos(a) * 0.6), float(std::sin(a) * 0.6), 0.8f);
    }
    CComposant* s = AjouterSolideMaille(region, "full", m);
    racine->MettreAJourMatrices();
    auto r = Reparer({s->parent}, false, false, true);
    EXPECT_EQ(r->solidesTropGrands, (std::vector<CComposant*>{s}));
    // The refusal covers the whole solid: no triangle is counted or left turned, and the volume
    // stays at exactly the inward -1000.
    EXPECT_EQ(r->trianglesInverses + r->normalesInversees, 0);
    EXPECT_NEAR(VolumeSigne(*s->formeCAO->maillage, s->matrice), -1000.0, 1e-3);
    EXPECT_EQ(s->formeCAO->maillage->normales.size(), CMaillage::kIndicesMax);
}

}  // namespace

// A closed cube with some triangles reversed (their winding alone, or their winding and their
// normal), as six face lists or as the one list of an imported mesh, in several placements and
// scales: both modes end with the cube's volume and every normal agreeing with its triangle.
TEST_F(Normales, MixedCubesEndOutwardInBothModes) {
    struct Cas {
        const char* nom;
        double cote;
        bool uneFace, normalesAussi, place;
    } cas[] = {
        {"six faces", 20, false, false, false},
        {"one face", 20, true, false, false},
        {"one face, normals too", 20, true, true, false},
        {"six faces, normals too", 20, false, true, true},
        {"one face, placed", 20, true, false, true},
        {"small", 0.02, true, true, false},
        {"large", 2000, true, false, true},
    };
    // Numbers run through all faces, two triangles each, so these fall on faces 1, 3 and 5. A
    // triangle in a plane through the origin adds nothing to a volume summed from there, so
    // turning one would not show in the check before the repair.
    const size_t inverses[] = {2, 7, 10};  // on the faces away from the origin
    for (const Cas& c : cas) {
        // Each mode gets a freshly built cube, since the first repair leaves nothing for the
        // second to turn.
        for (bool parTriangle : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (parTriangle ? ", per triangle" : ", by neighbours"));
            CMaillage m = MaillageBoite(c.cote, c.cote, c.cote, false);
            if (c.uneFace) {
                std::vector<TriangleMaillage> toutes;
                // The triangles keep their order when merged, so the same three are reversed with
                // one face list or six.
                for (const auto& f : m.faces) toutes.insert(toutes.end(), f.begin(), f.end());
                m.faces = {toutes};
            }
            size_t n = 0;
            for (auto& f : m.faces)
                for (TriangleMaillage& t : f) {
                    // The counter advances inside the search, once per triangle, including those
                    // that are then skipped.
                    if (std::find(std::begin(inverses), std::end(inverses), n++) ==
                        std::end(inverses))
                        continue;
                    // Exchanging two vertices reverses the winding; the normal indices stay in
                    // their corners, so the normal now disagrees with its triangle.
                    std::swap(t.coins[0].sommet, t.coins[2].sommet);
                    if (!c.normalesAussi) continue;
                    // The opposite normal is added as a new entry because the other triangle of
                    // the face still uses the existing one.
                    m.normales.push_back(m.normales[t.coins[0].normale] * -1.0f);
                    for (CoinMaillage& k : t.coins)
                        k.normale = static_cast<uint16_t>(m.normales.size() - 1);
                }
            CComposant* s = AjouterSolideMaille(region, c.nom, m);
            if (c.place) {
                s->parent->InsererTransformation(
                    0, CTransformation(CTransformation::Rotation, 1, 1, 0, 0, 0, 0, 37));
                s->parent->InsererTransformation(
                    1, CTransformation(CTransformation::Translation, 100, -50, 7, 0, 0, 0, 0));
            }
            racine->MettreAJourMatrices();
            const double volume = c.cote * c.cote * c.cote;
            // In the unplaced cubes each chosen triangle brings a sixth of the volume when summed
            // from the origin; turning three takes away twice three sixths, leaving about zero.
            ASSERT_LT(VolumeSigne(*s->formeCAO->maillage, s->matrice), volume * (1 - 1e-6));
            auto r = Reparer({s->parent}, false, false, parTriangle);
            const CMaillage& fini = *s->formeCAO->maillage;
            // The tolerance is relative because the volumes run from 8e-6 for the small cube to
            // 8e9 for the large one.
            EXPECT_NEAR(VolumeSigne(fini, s->matrice), volume, 1e-4 * volume);
            EXPECT_EQ(NormalesEnDesaccord(fini, s->matrice), 0);
            // Exactly the three reversed triangles are turned, not the nine others, whichever mode
            // is used.
            EXPECT_EQ(r->trianglesInverses, 3);
            EXPECT_TRUE(r->solidesInvalides.empty());
        }
    }
}
