/*
 * Gives component-tree tests a private folder and a fake tree control to run against.
 * ComposantsTest points the temporary and settings folders at a fresh directory before each test
 * and puts things back afterwards. ArbreTest hands out ItemTest addresses as item handles, which
 * the components keep in itemArbre. After an operation, MiroirDe walks components and items side
 * by side to check that the two trees still agree.
 */
#pragma once
// Test helpers of the component tree: a per-test instance folder and settings store, the English
// language texts, and a model-tree control held in memory that records its items.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Application.h"
#include "model/CComposant.h"
#include "model/VArbreModele.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

class ComposantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running. The names the tests expect,
        // such as "Box" or "Void", are the English ones, so the language must be loaded first.
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        const char* base = std::getenv("VOSTREL_TEST_TMP");
        std::string modele = std::string(base ? base : "/tmp") + "/composants-XXXXXX";
        // mkdtemp creates only the last folder, so its parent must exist. It also replaces the
        // XXXXXX in place, which is why it gets the string's own buffer and dossier_ is copied
        // only afterwards.
        CreerDossiers(DossierDe(modele));
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        dossier_ = modele;
        CreerDossiers(dossier_ + "/temp");
        CreerDossiers(dossier_ + "/config");
        // dossierTemporaire is shared by the whole process, so the old value is kept for TearDown
        // to restore.
        ancienTemporaire_ = dossierTemporaire;
        dossierTemporaire = dossier_ + "/temp";
        setenv("VOSTREL_CONFIG_DIR", (dossier_ + "/config").c_str(), 1);
    }
    void TearDown() override {
        dossierTemporaire = ancienTemporaire_;
        unsetenv("VOSTREL_CONFIG_DIR");
        SupprimerArborescence(dossier_);
    }
    std::string dossier_;
    std::string ancienTemporaire_;
};

// One item of the in-memory control.
struct ItemTest {
    ItemTest* parent = nullptr;
    // Not owned: the control's items_ list holds the items. The order here is the display order.
    std::vector<ItemTest*> enfants;
    std::string texte;
    int image = -1;
    bool gras = false;
    CComposant* donnee = nullptr;
    // Nothing in the control sets this; a test does, to play a user expanding the item.
    bool developpe = false;
};

class ArbreTest : public VArbreModele {
public:
    // Stands for the control's invisible root. The first item inserted under a null parent is
    // racine.enfants[0], where the tests start MiroirDe.
    ItemTest racine;
    ItemTest* selection = nullptr;
    int supprimes = 0;

    ElementArbre InsererElement(ElementArbre parent, ElementArbre precedent,
                                const std::string& texte, int image, bool gras,
                                CComposant* donnee) override {
        ItemTest* p = parent ? static_cast<ItemTest*>(parent) : &racine;
        items_.push_back(std::make_unique<ItemTest>());
        ItemTest* item = items_.back().get();
        item->parent = p;
        item->texte = texte;
        item->image = image;
        item->gras = gras;
        item->donnee = donnee;
        // The end serves both ELEMENT_ARBRE_DERNIER and an item to follow that is not found, so
        // the insertion stays valid after the reported failure. With children A and B, following A
        // inserts at index 1.
        auto position = p->enfants.end();
        if (precedent == nullptr) {
            position = p->enfants.begin();
        } else if (precedent != ELEMENT_ARBRE_DERNIER) {
            const auto it =
                std::find(p->enfants.begin(), p->enfants.end(), static_cast<ItemTest*>(precedent));
            EXPECT_NE(it, p->enfants.end()) << "item to follow is not a child of the parent item";
            if (it != p->enfants.end()) position = it + 1;
        }
        p->enfants.insert(position, item);
        return item;
    }
    void SetTexteElement(ElementArbre element, const std::string& texte) override {
        static_cast<ItemTest*>(element)->texte = texte;
    }
    void SupprimerElement(ElementArbre element) override {
        // The item is only unlinked from its parent and stays in items_, so a handle kept by a
        // test can still be read. The count goes up by one per call, whatever hangs below the
        // item.
        ItemTest* item = static_cast<ItemTest*>(element);
        auto& freres = item->parent->enfants;
        freres.erase(std::remove(freres.begin(), freres.end(), item), freres.end());
        ++supprimes;
    }
    void SelectionnerElement(ElementArbre element) override {
        selection = static_cast<ItemTest*>(element);
    }
    bool EstDeveloppe(ElementArbre element) const override {
        return static_cast<ItemTest*>(element)->developpe;
    }

private:
    // Held by pointer so that item addresses, which serve as handles, do not move when the list
    // grows.
    std::vector<std::unique_ptr<ItemTest>> items_;
};

// Whether the items under `item` mirror the component's subtree: same data, text, image, bold
// state and order.
inline ::testing::AssertionResult MiroirDe(const CComposant& c, const ItemTest* item) {
    if (!item) return ::testing::AssertionFailure() << c.nom << " has no item";
    if (item->donnee != &c || c.itemArbre != item)
        return ::testing::AssertionFailure()
               << c.nom << ": item and component do not point at each other";
    if (item->texte != c.nom || item->image != CComposant::IndexImage(c.type) ||
        item->gras != c.EstGroupe())
        return ::testing::AssertionFailure() << c.nom << ": item text, image or bold state differs";
    // The counts must match before the loop indexes both lists with the same i.
    if (item->enfants.size() != c.enfants.size())
        return ::testing::AssertionFailure() << c.nom << ": " << item->enfants.size()
                                             << " items for " << c.enfants.size() << " children";
    for (size_t i = 0; i < c.enfants.size(); ++i) {
        auto r = MiroirDe(*c.enfants[i], item->enfants[i]);
        // The first mismatch goes up unchanged, so the message names the component where it was
        // found.
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

// Appends a child of the kind, named, to the group; answers it.
inline CComposant* Ajouter(CComposant& groupe, int32_t kind, const std::string& nom) {
    // InsererEnfant takes the pointer by reference and empties it on success. An index equal to
    // NbEnfants() appends. No control is passed, so the child has no item until InsererDansArbre
    // shows it.
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    return groupe.InsererEnfant(groupe.NbEnfants(), c);
}
