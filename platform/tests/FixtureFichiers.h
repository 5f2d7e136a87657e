#pragma once
// Test fixtures for readers of text files: the English texts, the headless message layer with
// an empty answer queue, and a fresh folder of the test's own.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

class TestFichiersTexte : public ::testing::Test {
protected:
    explicit TestFichiersTexte(std::string nom) : nomDossier_(std::move(nom)) {}

    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        InstallerGestionnaireInterface(nullptr);
        FileReponsesTest::Vider();
        dossier_ = DossierTestFrais(nomDossier_);
        ASSERT_FALSE(dossier_.empty());
    }
    void TearDown() override { FileReponsesTest::Vider(); }

    // Writes a file of that name and content in the test's folder; answers its path.
    std::string Fichier(const std::string& nom, const std::string& contenu) {
        const std::string chemin = dossier_ + nom;
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin;
    }

    std::string dossier_;

private:
    std::string nomDossier_;
};
