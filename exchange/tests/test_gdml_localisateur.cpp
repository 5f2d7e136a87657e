// The GDML import against an independent reader: at points sampled in the world, the material
// that the other library's locator finds must be the material the imported model has there, by
// the ray queries' classification. Catches rotation conventions, child order, mother placements
// and the booleans.
#include <algorithm>
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "exchange/gdml/CGdmlImport.h"
#include "exchange/tests/OutilsExchange.h"
#include "exchange/tests/vecgeom/LocalisateurGdml.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CTableElements.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CTireRayon.h"

namespace {

class GdmlLocalisateurTest : public ExchangeTest {};

struct DocumentFixe : VDocumentModele {
    uint64_t GetCompteurModifications() const override { return 1; }
};

TEST_F(GdmlLocalisateurTest, EveryPointHasTheMaterialTheOtherReaderLocatesThere) {
    const std::string chemin =
        std::string(VOSTREL_SOURCE_DIR) + "/exchange/tests/data/gdml/emboitements.gdml";
    std::string erreur;
    ASSERT_TRUE(localisateur_gdml::Charger(chemin, erreur)) << erreur;

    CListeMateriaux liste;
    liste.tableElements = &TableElementsTest();
    ResultatImportGdml r = CGdmlImport::Importer(chemin, liste, &TableElementsTest());
    ASSERT_TRUE(r.reussi) << r.erreur;
    ASSERT_NE(r.region, nullptr) << r.resume;
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Lu");
    CComposant* region = racine->InsererEnfant(0, r.region);
    racine->MettreAJourMatrices();
    DocumentFixe document;
    CBoitesEnglobantes boites;
    boites.document = &document;
    // The CAD solids (the booleans) are meshed for the rays, as before a run.
    ASSERT_TRUE(boites.MettreAJour(racine.get(), true));
    ASSERT_EQ(region->NbEnfants(), 7) << r.resume;

    CTireRayon tireur;
    tireur.racine = racine.get();
    tireur.materiaux = r.materiaux.get();
    tireur.boites = &boites;

    // Points in each element's box (grown by a fifth) and in the whole model's box, so that the
    // small volumes deep in the hierarchy are sampled as well as the large ones.
    struct Boite {
        double min[3], max[3];
    };
    std::vector<Boite> zones;
    Boite tout{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
    for (int i = 0; i < region->NbEnfants(); ++i) {
        const CComposant* e = region->GetEnfant(i);
        const double bas[3] = {e->boiteMin.x, e->boiteMin.y, e->boiteMin.z};
        const double haut[3] = {e->boiteMax.x, e->boiteMax.y, e->boiteMax.z};
        Boite b;
        for (int c = 0; c < 3; ++c) {
            const double marge = 0.2 * (haut[c] - bas[c]);
            b.min[c] = bas[c] - marge, b.max[c] = haut[c] + marge;
            tout.min[c] = std::min(tout.min[c], bas[c]),
            tout.max[c] = std::max(tout.max[c], haut[c]);
        }
        zones.push_back(b);
    }
    zones.push_back(tout);

    std::mt19937 gen(20261215);
    std::uniform_real_distribution<double> u(0, 1);
    const Vecteur axes[6] = {Vecteur(1, 0, 0),  Vecteur(-1, 0, 0), Vecteur(0, 1, 0),
                             Vecteur(0, -1, 0), Vecteur(0, 0, 1),  Vecteur(0, 0, -1)};
    std::map<std::string, int> parVolume;
    int compares = 0, differents = 0;
    for (const Boite& b : zones) {
        for (int k = 0; k < 1500; ++k) {
            double q[3];
            for (int c = 0; c < 3; ++c) q[c] = b.min[c] + u(gen) * (b.max[c] - b.min[c]);
            const CDPoint p(q[0], q[1], q[2]);
            const localisateur_gdml::Lieu lieu = localisateur_gdml::Localiser(p.x, p.y, p.z);
            ASSERT_TRUE(lieu.dansMonde);
            // Points within half a millimetre of a boundary are left out: the booleans are meshed.
            CIntersection ici;
            double proche = 1e30;
            for (const Vecteur& d : axes) {
                const CIntersection c = tireur.ClasserPoint(p, d);
                proche = std::min(proche, c.distance);
                ici = c;
            }
            if (proche < 0.5) continue;
            ++compares;
            ++parVolume[lieu.volume];
            const CMateriau* m = ici.materiau;
            const std::string notre = CTireRayon::EstVide(m) ? "" : m->nom;
            const std::string leur = lieu.mondeSeul ? "" : lieu.materiau;
            if (TexteComparerSansCasse(notre, leur) != 0 && ++differents <= 10)
                ADD_FAILURE() << "at (" << p.x << ", " << p.y << ", " << p.z
                              << "): the import has '" << notre << "', the other reader '" << leur
                              << "' (volume " << lieu.volume << ")";
        }
    }
    EXPECT_EQ(differents, 0) << "of " << compares << " points";
    for (const char* v : {"World", "Frame", "Tank", "Core", "Card", "Panel", "Bracket", "Block"})
        EXPECT_GE(parVolume[v], 20) << v << " is barely sampled";
}

}  // namespace
