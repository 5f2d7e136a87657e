// Writer and reader of the component record agree on every tree: random small trees of every
// kind, material and density (0 included) stored, read back and stored again give the same bytes.

#include <algorithm>
#include <random>

#include "OutilsArchive.h"
#include "OutilsComposants.h"
#include "model/CComposantArchive.h"

using namespace archive_test;

namespace {

// Checks that a component tree keeps its exact bytes when it is stored, loaded and stored again.
// One case is built by hand; the others come from Tirage, where Remplir lays out groups and
// elements recursively and asks Feuille for the leaves. The random test compares bytes rather than
// fields, so a value the writer normalises still passes if the loaded tree is written the same
// way.
class ArchiveProprieteTest : public ComposantsTest {};

const int32_t kFeuilles[] = {CComposant::Boite,
                             CComposant::Plan,
                             CComposant::CylindreX,
                             CComposant::CylindreZ,
                             CComposant::ConeY,
                             CComposant::Sphere,
                             CComposant::PortionCylindreZ,
                             CComposant::PrismeX,
                             CComposant::SolideCAO,
                             CComposant::Detecteur};

// The order of the draws is part of the result: adding, removing or moving one call to Entier or
// Reel shifts the draws after it, and a seed then names another tree.
class Tirage {
public:
    explicit Tirage(unsigned graine) : gen_(graine) {}
    int Entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }
    double Reel(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen_); }

    std::unique_ptr<CComposant> Feuille() {
        const int32_t kind = kFeuilles[Entier(0, int(std::size(kFeuilles)) - 1)];
        auto f = Nouveau(kind, "f" + std::to_string(Entier(0, 99)));
        f->x = Reel(-50, 50);
        f->y = Reel(-50, 50);
        f->z = Reel(-50, 50);
        f->couleur = Entier(0, 0xFFFFFF);
        f->CalculerCouleurs();
        f->modeAffichage = CComposant::AffichagePlein + Entier(0, 2);
        // A detector leaves here with only its name, position, colour and display mode drawn; its
        // material, density, sizes and transformations stay as Nouveau gave them.
        if (kind == CComposant::Detecteur) return f;
        // Materials 0 to 5 with densities 0 or not, in every pairing (a void whose material
        // number is still set among them).
        f->materiau = Entier(0, 5);
        const double densites[] = {0.0, 1.0, 2.7, 11.35};
        f->densite = densites[Entier(0, 3)];
        // A draw of 1 gives 0.0, so about half of these leaves have no thickness. The prism branch
        // below reads this value, so it must be set first.
        f->epaisseur = Entier(0, 1) ? 0.0 : Reel(0.1, 2);
        f->volume = Reel(1, 1000);
        f->dim1 = Reel(1, 20);
        if (kind == CComposant::Boite || CComposant::EstCone(kind) ||
            CComposant::EstPortionCylindre(kind)) {
            f->dim2 = Reel(1, 20);
            f->dim3 = Reel(1, 20);
            if (CComposant::EstPortionCylindre(kind)) f->dim4 = Reel(10, 350);
        } else if (kind == CComposant::Plan || CComposant::EstCylindre(kind)) {
            f->dim2 = Reel(1, 20);
        }
        if (CComposant::EstCylindre(kind) || CComposant::EstCone(kind) ||
            kind == CComposant::Sphere || CComposant::EstPortionCylindre(kind)) {
            f->nbDivisions1 = Entier(3, 12);
            f->nbDivisions2 = Entier(3, 12);
        }
        if (CComposant::EstPrisme(kind)) {
            // Two legs of 10 give an inscribed radius of about 2.93, more than the largest
            // thickness of 2, so there is room for an inner triangle. The corners must be set
            // before the call that uses them.
            f->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0)};
            f->CalculerTriangleInterieur(f->epaisseur);
        }
        if (kind == CComposant::SolideCAO) {
            f->formeCAO->maillage = std::make_unique<CMaillage>(MaillageExemple());
            f->formeCAO->identifiantCache = Entier(1, 1000);
            f->deflexion = 0.05;
            f->formeCAO->boiteMinMaillage = CFPoint(0, 0, 0);
            f->formeCAO->boiteMaxMaillage = CFPoint(10, 20, 30);
        }
        if (Entier(0, 2) == 0)
            f->InsererTransformation(
                0, CTransformation(CTransformation::Translation, Reel(-5, 5), 0, 1, 0, 0, 0, 0));
        return f;
    }

    // An element of one to three leaves, or a group holding such elements and groups.
    void Remplir(CComposant& groupe, int profondeur) {
        const int n = Entier(0, 3);
        for (int i = 0; i < n; ++i) {
            // The root is filled at depth 0 and groups are added only at depths 0 and 1, so at
            // most two levels of groups lie under it. At depth 2 only elements are added, which
            // ends the recursion.
            if (profondeur < 2 && Entier(0, 2) == 0) {
                CComposant* g = Ajouter(
                    groupe,
                    Nouveau(Entier(0, 1) ? CComposant::Region : CComposant::Structure, "g"));
                if (Entier(0, 3) == 0)
                    g->InsererTransformation(0, CTransformation(CTransformation::Rotation, 0, 0, 1,
                                                                0, 0, 0, Reel(0, 90)));
                Remplir(*g, profondeur + 1);
            } else {
                CComposant* e = Ajouter(groupe, Nouveau(CComposant::Element, "e"));
                const int feuilles = Entier(1, 3);
                for (int k = 0; k < feuilles; ++k) Ajouter(*e, Feuille());
            }
        }
    }

private:
    std::mt19937 gen_;
};

}  // namespace

// A box and a void cylinder of density 0 that still carries material 5: the element's
// children are told apart by one rule on writing and on reading, so the file opens again.
TEST_F(ArchiveProprieteTest, ElementWithAVoidOfStaleMaterialReadsBack) {
    auto racine = Nouveau(CComposant::Structure, "S");
    CComposant* element = Ajouter(*racine, Nouveau(CComposant::Element, "E"));
    CComposant* boite = Ajouter(*element, Nouveau(CComposant::Boite, "boite"));
    boite->materiau = 3;
    boite->densite = 2.7;
    boite->dim1 = boite->dim2 = boite->dim3 = 10;
    CComposant* cylindre = Ajouter(*element, Nouveau(CComposant::CylindreZ, "trou"));
    cylindre->materiau = 5;
    cylindre->densite = 0.0;
    cylindre->dim1 = 2;
    cylindre->dim2 = 12;
    // This sibling serves as a marker: if the reader took too many or too few bytes for the
    // element, the region would not come back under its name.
    Ajouter(*racine, Nouveau(CComposant::Region, "apres"));

    const auto octets = Stocker(*racine);
    auto lu = Charger(octets);
    ASSERT_EQ(lu->NbEnfants(), 2);
    EXPECT_EQ(lu->GetEnfant(1)->nom, "apres");
    const CComposant& e = *lu->GetEnfant(0);
    ASSERT_EQ(e.NbEnfants(), 2);
    EXPECT_EQ(e.GetEnfant(0)->materiau, 3);
    // The 5 set above comes back as 0, yet the bytes compared at the end must match, so the stored
    // form may keep no trace of the void's material number.
    EXPECT_EQ(e.GetEnfant(1)->materiau, 0);
    EXPECT_EQ(e.GetEnfant(1)->densite, 0.0);
    EXPECT_EQ(e.indexEnfantPrincipal, 0);
    EXPECT_EQ(Stocker(*lu), octets);
}

TEST_F(ArchiveProprieteTest, RandomTreesStoreReadAndStoreTheSameBytes) {
    for (unsigned graine = 1; graine <= 300; ++graine) {
        SCOPED_TRACE(::testing::Message() << "seed " << graine);
        Tirage tirage(graine);
        auto racine = Nouveau(CComposant::Structure, "racine");
        tirage.Remplir(*racine, 0);
        const auto premiers = Stocker(*racine);
        std::unique_ptr<CComposant> lu;
        try {
            lu = Charger(premiers);
        } catch (const ArchiveErreur& e) {
            // An unreadable tree is reported and the loop goes on to the next seed, while a byte
            // difference further down ends the test at once.
            ADD_FAILURE() << "the stored tree cannot be read: " << e.what();
            continue;
        }
        const auto seconds = Stocker(*lu);
        // Given both ends, mismatch stops at the end of the shorter sequence, so equality needs
        // both iterators at their end. If 100 bytes came back as their first 96, the message would
        // name byte 96.
        const auto ecart =
            std::mismatch(premiers.begin(), premiers.end(), seconds.begin(), seconds.end());
        ASSERT_TRUE(ecart.first == premiers.end() && ecart.second == seconds.end())
            << "first difference at byte " << (ecart.first - premiers.begin()) << " of "
            << premiers.size() << " and " << seconds.size();
    }
}
