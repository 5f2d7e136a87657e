// A sandbox for the shell's tests: a fresh installation folder (with the English language
// file), a fresh settings store, fresh user state and cache folders, and a fresh current folder
// for the usage journal. Everything
// is restored when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Application.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

class EnvironnementShell : public ::testing::Test {
protected:
    void SetUp() override {
        racine = DossierTestFrais("shell");
        ASSERT_FALSE(racine.empty());
        installation = racine + "installation/";
        courant = racine + "courant/";
        ASSERT_TRUE(CreerDossiers(installation + "Lang"));
        ASSERT_TRUE(CreerDossiers(courant));
        ASSERT_TRUE(CreerDossiers(racine + "config"));
        std::string anglais;
        ASSERT_TRUE(LireFichier(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang",
                                anglais));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "Lang/VostrelLangEN.lang", anglais));

        char dossier[PATH_MAX];
        ASSERT_NE(::getcwd(dossier, sizeof dossier), nullptr);
        ancienDossier = dossier;
        ASSERT_EQ(::chdir(courant.c_str()), 0);
        ::setenv("VOSTREL_INSTALL_DIR", installation.c_str(), 1);
        ::setenv("VOSTREL_CONFIG_DIR", (racine + "config").c_str(), 1);
        // The user's state and cache folders of this test (the exchange, instance and help folders).
        for (const char* nom : {"XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const char* avant = std::getenv(nom);
            xdgAvant.emplace_back(nom, avant ? avant : "");
            ASSERT_TRUE(CreerDossiers(racine + nom));
            ::setenv(nom, (racine + nom).c_str(), 1);
        }
        etat = racine + "XDG_STATE_HOME/vostrel/";
        cache = racine + "XDG_CACHE_HOME/vostrel/";
        // A converter started by a test never waits on a message box of its own window.
        ::setenv("VOSTREL_TAVRIN_SANS_FENETRE", "1", 1);
        RegistreFermer();
        ASSERT_TRUE(CreerCleRegistreApplication());
        ASSERT_TRUE(ChargerLangue(installation + "Lang/VostrelLangEN.lang"));
        LangueInterface = LANGUE_ANGLAIS;
        FileReponsesTest::Vider();
    }

    void TearDown() override {
        ASSERT_EQ(::chdir(ancienDossier.c_str()), 0);
        ::unsetenv("VOSTREL_INSTALL_DIR");
        ::unsetenv("VOSTREL_CONFIG_DIR");
        ::unsetenv("VOSTREL_TAVRIN_SANS_FENETRE");
        for (const auto& [nom, valeur] : xdgAvant) {
            if (valeur.empty()) ::unsetenv(nom.c_str());
            else ::setenv(nom.c_str(), valeur.c_str(), 1);
        }
        xdgAvant.clear();
        RegistreFermer();
        ViderLangue();
        LangueInterface = -1;
        dossierTemporaire.clear();
        FileReponsesTest::Vider();
        SupprimerArborescence(racine);
    }

    // Writes a file, creating its folder first.
    static bool Ecrire(const std::string& chemin, const std::string& contenu) {
        return CreerDossiers(DossierDe(chemin)) && EcrireFichierAtomique(chemin, contenu);
    }

    // The generated reference material file put into the installation.
    void InstallerTableMateriaux() {
        std::string table;
        ASSERT_TRUE(LireFichier(std::string(VOSTREL_BIN_DIR) + "/MaterialTab.dat", table));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "MaterialTab.dat", table));
    }

    static std::string Contenu(const std::string& chemin) {
        std::string s;
        LireFichier(chemin, s);
        return s;
    }

    std::string racine, installation, courant, ancienDossier;
    std::string etat, cache;  // the user's state and cache folders of the program, ending with '/'
    std::vector<std::pair<std::string, std::string>> xdgAvant;
};
