// Entries of the component database: written from the model, read back with their materials
// matched to the document's, damaged files refused, names kept below the root.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "app/tests/FixturesModele.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "foundation/CTransformation.h"
#include "model_tools/BaseComposants.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

namespace {

class BaseComposants : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        InstallerTableMateriaux();
        base = racine + "base";
        ASSERT_TRUE(CreerDossiers(base + "/Shields/Old"));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        autre = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(autre->OnNewDocument());
        // Both models start with the void (0), aluminium (1) and silicon (2). The source adds
        // tungsten; the other model spells aluminium in capitals, 0.0005 g/cm3 heavier, and has lead
        // as its last material (5).
        liste = document->m_pMateriaux.get();
        ASSERT_TRUE(liste->Ajouter(Materiau(12, "Tungsten", 19.3, 74)));
        ASSERT_TRUE(liste->Ajouter(Materiau(15, "Unused", 1.0, 6)));
        CListeMateriaux* l2 = autre->m_pMateriaux.get();
        ASSERT_EQ(l2->GetTaille(), 3);
        l2->materiaux[1].nom = "ALUMINIUM";
        l2->materiaux[1].densite = 2.7005;
        ASSERT_TRUE(l2->Ajouter(Materiau(5, "Lead", 11.35, 82)));
        CComposant* r = document->m_pRacine;
        structure = Ajouter(r, CComposant::Structure, "Bracket");
        structure->transformations.push_back(std::make_unique<CTransformation>());
        region = Ajouter(structure, CComposant::Region, "Plate");
        CComposant* e = Ajouter(region, CComposant::Element, "E");
        Boite(e, "Al box", 1, 2.7);
        CComposant* e2 = Ajouter(region, CComposant::Element, "E2");
        Boite(e2, "Hole", 0, 0);
        CComposant* e3 = Ajouter(region, CComposant::Element, "E3");
        Boite(e3, "W box", 12, 19.3);
        r->MettreAJourMatrices();
    }
    void TearDown() override {
        autre.reset();
        document.reset();
        EnvironnementShell::TearDown();
    }
    CMateriau Materiau(int numero, const std::string& nom, double densite, int z) {
        CMateriau m;
        m.numero = numero;
        m.nom = nom;
        m.densite = densite;
        m.listeZ = {z};
        m.fractionsMassiques = {1.0};
        return m;
    }
    static CComposant* Ajouter(CComposant* parent, int32_t type, const std::string& nom) {
        auto c = std::make_unique<CComposant>(type, 0, nom);
        return parent->InsererEnfant(parent->NbEnfants(), c);
    }
    static void Boite(CComposant* e, const std::string& nom, int materiau, double densite) {
        CComposant* b = Ajouter(e, CComposant::Boite, nom);
        b->DefinirBoite(10, 20, 30, 0, 1);
        b->materiau = materiau;
        b->densite = densite;
    }
    static std::vector<CComposant*> Feuilles(CComposant* c) {
        std::vector<CComposant*> f;
        if (c->EstFeuille()) f.push_back(c);
        for (int i = 0; i < c->NbEnfants(); ++i)
            for (CComposant* x : Feuilles(c->GetEnfant(i))) f.push_back(x);
        return f;
    }
    std::string base;
    std::unique_ptr<COrvaneDoc> document, autre;
    CListeMateriaux* liste = nullptr;
    CComposant* structure = nullptr;
    CComposant* region = nullptr;
};

TEST_F(BaseComposants, StructureRoundTripMatchesMaterials) {
    const std::string chemin = CheminBase(base, {"Shields"}, structure->nom, true);
    ASSERT_EQ(chemin, base + "/Shields/Bracket.ray");
    std::string erreur;
    ASSERT_TRUE(EcrireEntree(*document, *structure, chemin, erreur)) << erreur;
    // The model's structure keeps its placement.
    EXPECT_EQ(structure->NbTransformations(), 1);
    // The entry's material block: the void, then the used ones in list order (not silicon, not
    // the unused material).
    {
        COrvaneDoc stocke(true);
        SilenceMessages silence;
        ASSERT_EQ(stocke.LireBrouillon(chemin, *document, silence), "");
        std::vector<int> numeros;
        for (const CMateriau& m : stocke.m_pMateriaux->materiaux) numeros.push_back(m.numero);
        EXPECT_EQ(numeros, (std::vector<int>{0, 1, 12}));
    }
    EntreeLue lu;
    ASSERT_TRUE(LireEntree(*autre, chemin, lu, erreur)) << erreur;
    EXPECT_EQ(autre->m_pMateriaux->GetTaille(), 4);  // nothing added before the insertion
    ASSERT_TRUE(lu.composant);
    EXPECT_EQ(lu.composant->type, CComposant::Structure);
    EXPECT_EQ(lu.composant->nom, "Bracket");
    EXPECT_EQ(lu.composant->NbTransformations(), 0);
    ASSERT_EQ(lu.composant->NbEnfants(), 1);
    EXPECT_EQ(lu.composant->GetEnfant(0)->nom, "Plate");
    const auto f = Feuilles(lu.composant.get());
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->nom, "Al box");
    EXPECT_DOUBLE_EQ(f[0]->dim2, 20);
    EXPECT_EQ(f[0]->materiau, 1);  // ALUMINIUM of the other model
    EXPECT_EQ(f[1]->materiau, 0);  // the void: the first material of the list
    EXPECT_EQ(f[2]->materiau, 6);  // new: after the last number (5)
    AjouterMateriauxEntree(*autre, lu);
    ASSERT_EQ(autre->m_pMateriaux->GetTaille(), 5);
    EXPECT_EQ(autre->m_pMateriaux->materiaux.back().nom, "Tungsten");
    EXPECT_EQ(autre->m_pMateriaux->materiaux.back().numero, 6);
    // A second reading adds nothing: the tungsten is now in the list.
    EntreeLue encore;
    ASSERT_TRUE(LireEntree(*autre, chemin, encore, erreur));
    EXPECT_TRUE(encore.nouveaux.empty());
    EXPECT_EQ(Feuilles(encore.composant.get())[2]->materiau, 6);
    // The entry also opens as a model.
    COrvaneDoc modele;
    EXPECT_TRUE(modele.OnOpenDocument(chemin));
    EXPECT_EQ(modele.m_pRacine->nom, "Bracket");
}

TEST_F(BaseComposants, RegionIsSavedThroughAStructureOfItsName) {
    const std::string chemin = CheminBase(base, {}, region->nom, true);
    std::string erreur;
    ASSERT_TRUE(EcrireEntree(*document, *region, chemin, erreur)) << erreur;
    EXPECT_EQ(region->parent, structure);  // the region keeps its one owner
    EXPECT_EQ(structure->GetEnfant(0), region);
    EntreeLue lu;
    ASSERT_TRUE(LireEntree(*autre, chemin, lu, erreur)) << erreur;
    EXPECT_EQ(lu.composant->type, CComposant::Structure);
    EXPECT_EQ(lu.composant->nom, "Plate");
    ASSERT_EQ(lu.composant->NbEnfants(), 1);
    EXPECT_EQ(lu.composant->GetEnfant(0)->type, CComposant::Region);
    // Only structures and regions are entries.
    EXPECT_FALSE(EcrireEntree(*document, *region->GetEnfant(0), base + "/e.ray", erreur));
    EXPECT_FALSE(FichierExiste(base + "/e.ray"));
}

TEST_F(BaseComposants, DamagedEntriesInsertNothing) {
    const std::string chemin = base + "/Bracket.ray";
    std::string erreur;
    ASSERT_TRUE(EcrireEntree(*document, *structure, chemin, erreur));
    std::string octets;
    ASSERT_TRUE(LireFichier(chemin, octets));
    const std::string abime = base + "/abime.ray";
    const size_t pas = std::max<size_t>(1, octets.size() / 97);
    for (size_t n = 0; n < octets.size(); n += pas) {
        ASSERT_TRUE(EcrireFichierAtomique(abime, octets.substr(0, n)));
        EntreeLue lu;
        // The blocks after the tree are not needed: a file cut there may still give the whole tree.
        if (LireEntree(*autre, abime, lu, erreur)) {
            ASSERT_TRUE(lu.composant);
            EXPECT_EQ(Feuilles(lu.composant.get()).size(), 3u) << n;
        } else {
            EXPECT_FALSE(lu.composant) << n;
        }
    }
    // Single altered bytes: no crash; whatever is read keeps the list as it was.
    for (size_t i = 0; i < octets.size(); i += pas) {
        std::string b = octets;
        b[i] = static_cast<char>(b[i] ^ 0x5A);
        ASSERT_TRUE(EcrireFichierAtomique(abime, b));
        EntreeLue lu;
        LireEntree(*autre, abime, lu, erreur);
    }
    EXPECT_EQ(autre->m_pMateriaux->GetTaille(), 4);
    // A newer format: refused with the message.
    std::string neuf = octets;
    neuf[0] = 0x00;
    neuf[3] = 0x02;
    ASSERT_TRUE(EcrireFichierAtomique(abime, neuf));
    EntreeLue lu;
    EXPECT_FALSE(LireEntree(*autre, abime, lu, erreur));
    EXPECT_FALSE(erreur.empty());
}

// Entries written by older versions, in the model file's layout of their version: each reads
// as an entry, inserting its root, and leaves the model's materials and settings alone.
TEST_F(BaseComposants, EntriesOfEveryOlderFormatRead) {
    ASSERT_TRUE(CreerDossiers(base + "/Old"));
    autre->m_strDescription = "the other model";
    for (const int32_t v :
         {0x01000100, 0x01000101, 0x01010001, 0x01010101, 0x01010102, 0x01020100, 0x01020300,
          0x01020301, 0x01030000, 0x01030400, 0x01030500, 0x01030600, 0x01030604, 0x01030607,
          0x01030610, 0x01030620, 0x01030621, 0x01030630, 0x01030640}) {
        SCOPED_TRACE(testing::Message() << std::hex << v);
        const std::string chemin = base + "/Old/v" + std::to_string(v) + ".ray";
        ASSERT_TRUE(EcrireFichierAtomique(chemin, fixtures_modele::EcrireFixture({v, {}, {}})));
        EntreeLue lu;
        std::string erreur;
        ASSERT_TRUE(LireEntree(*autre, chemin, lu, erreur)) << erreur;
        ASSERT_TRUE(lu.composant);
        EXPECT_EQ(lu.composant->type, CComposant::Structure);
        EXPECT_EQ(lu.composant->nom, "Satellite");  // no "*__*" suffix left
        EXPECT_TRUE(lu.nouveaux.empty());
        EXPECT_EQ(autre->m_pMateriaux->GetTaille(), 4);
        EXPECT_EQ(autre->m_strDescription, "the other model");
    }
}

// An entry of 0x01030000: its primitives' positions become leading translations, the "*__*"
// suffix leaves the root's name and comment, its materials map onto the model's.
TEST_F(BaseComposants, Entry0x01030000TurnsPositionsIntoTranslations) {
    const std::string chemin = base + "/Old.ray";
    ASSERT_TRUE(EcrireFichierAtomique(chemin, fixtures_modele::EntreeAncienne()));
    EntreeLue lu;
    std::string erreur;
    ASSERT_TRUE(LireEntree(*autre, chemin, lu, erreur)) << erreur;
    ASSERT_TRUE(lu.composant);
    EXPECT_EQ(lu.composant->nom, "Bracket");
    EXPECT_EQ(lu.composant->commentaire, "bracket notes");
    ASSERT_EQ(lu.composant->NbEnfants(), 1);
    EXPECT_EQ(lu.composant->GetEnfant(0)->nom, "Plate");
    const auto f = Feuilles(lu.composant.get());
    ASSERT_EQ(f.size(), 2u);
    ASSERT_EQ(f[0]->NbTransformations(), 1);
    const CTransformation& t = *f[0]->transformations[0];
    EXPECT_EQ(t.type, CTransformation::Translation);
    EXPECT_EQ(t.valeurs[0], 5.0);
    EXPECT_EQ(t.valeurs[1], -2.0);
    EXPECT_EQ(t.valeurs[2], 1.0);
    EXPECT_EQ(f[0]->x, 0.0);
    EXPECT_EQ(f[1]->NbTransformations(), 0);  // at the origin: nothing to turn into a translation
    EXPECT_DOUBLE_EQ(f[0]->dim3, 30.0);
    EXPECT_EQ(f[0]->materiau, 1);  // stored 7: the model's ALUMINIUM
    EXPECT_EQ(f[1]->materiau, 6);  // stored 9: new, after the model's last number (5)
    ASSERT_EQ(lu.nouveaux.size(), 1u);
    EXPECT_EQ(autre->m_pMateriaux->GetTaille(), 4);
    AjouterMateriauxEntree(*autre, lu);
    ASSERT_EQ(autre->m_pMateriaux->GetTaille(), 5);
    EXPECT_EQ(autre->m_pMateriaux->materiaux.back().nom, "Tungsten");
    EXPECT_EQ(autre->m_pMateriaux->materiaux.back().numero, 6);
}

// A structure whose first child is a structure is inserted whole, not only that child.
TEST_F(BaseComposants, StructureOfStructuresStaysWhole) {
    CComposant* satellite = Ajouter(document->m_pRacine, CComposant::Structure, "Satellite");
    for (const char* nom : {"Bus", "Payload"}) {
        CComposant* r =
            Ajouter(Ajouter(satellite, CComposant::Structure, nom), CComposant::Region, "R");
        Boite(Ajouter(r, CComposant::Element, "E"), std::string(nom) + " box", 1, 2.7);
    }
    document->m_pRacine->MettreAJourMatrices();
    const std::string chemin = base + "/Satellite.ray";
    std::string erreur;
    ASSERT_TRUE(EcrireEntree(*document, *satellite, chemin, erreur)) << erreur;
    EntreeLue lu;
    ASSERT_TRUE(LireEntree(*autre, chemin, lu, erreur)) << erreur;
    EXPECT_EQ(lu.composant->nom, "Satellite");
    ASSERT_EQ(lu.composant->NbEnfants(), 2);
    EXPECT_EQ(lu.composant->GetEnfant(1)->nom, "Payload");
    EXPECT_EQ(Feuilles(lu.composant.get()).size(), 2u);
}

TEST_F(BaseComposants, NamesStayBelowTheRoot) {
    struct Cas {
        std::vector<std::string> dossiers;
        const char* nom;
    } cas[] = {{{}, "../x"},        {{}, "a/b"}, {{".."}, "x"}, {{"Shields", "../../.."}, "x"},
               {{}, "bad\x01name"}, {{}, ".."}};
    for (const Cas& k : cas) {
        const std::string chemin = CheminBase(base, k.dossiers, k.nom, true);
        ASSERT_FALSE(chemin.empty()) << k.nom;
        EXPECT_TRUE(SousRacine(base, chemin)) << chemin;
        EXPECT_EQ(chemin.find("/../"), std::string::npos) << chemin;
    }
    EXPECT_EQ(CheminBase(base, {""}, "x", true), "");
    EXPECT_FALSE(SousRacine(base, base + "/../y.ray"));
    EXPECT_FALSE(SousRacine(base, base));
}

TEST_F(BaseComposants, ListingShowsFourLevelsSorted) {
    ASSERT_TRUE(CreerDossiers(base + "/Shields/Old/L3/L4/L5"));
    for (const char* f : {"/z.ray", "/a.b.ray", "/part.RAY", "/part.ray.bak",
                          "/Shields/Old/L3/L4/deep.ray", "/Shields/Old/L3/in3.ray"})
        ASSERT_TRUE(EcrireFichierAtomique(base + f, std::string("x")));
    std::vector<ElementBase> e;
    ASSERT_TRUE(ListerBase(base, e));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].libelle, "Shields");
    EXPECT_TRUE(e[0].dossier);
    EXPECT_EQ(e[1].libelle, "a.b");
    EXPECT_FALSE(e[1].dossier);
    EXPECT_EQ(e[2].libelle, "z");
    const ElementBase& l3 = e[0].enfants.at(0).enfants.at(0);
    EXPECT_EQ(l3.libelle, "L3");
    ASSERT_EQ(l3.enfants.size(), 2u);
    EXPECT_EQ(l3.enfants[0].libelle, "L4");  // the fourth level: shown without its contents
    EXPECT_TRUE(l3.enfants[0].enfants.empty());
    EXPECT_EQ(l3.enfants[1].libelle, "in3");
    EXPECT_FALSE(ListerBase(base + "/missing", e));
    EXPECT_FALSE(ListerBase(base + "/z.ray", e));
}

}  // namespace
