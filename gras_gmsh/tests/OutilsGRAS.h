#pragma once
// Test helpers of the GRAS front end: English texts, a fresh folder, a project writing there
// with a fixed date, the macro read back as LF lines.
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "gras_gmsh/gras/CProjetGRAS.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

// A stand-in GRAS launcher: writes its arguments, one a line, into `trace` and prints `ligne`.
inline bool EcrireLanceurTest(const std::string& script, const std::string& trace,
                              const std::string& ligne) {
    return EcrireFichierAtomique(
               script, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                           trace + "'\necho " + ligne + "\n") &&
           chmod(script.c_str(), 0755) == 0;
}

class GRASTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        dossier = DossierTestFrais("gras");
        ASSERT_FALSE(dossier.empty());
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        FileReponsesTest::Vider();
        if (!std::getenv("VOSTREL_GARDER")) SupprimerArborescence(dossier);
    }
    // A default project named "Essai" in <dossier>/projet, no model export.
    void Preparer(CProjetGRAS& p) {
        p.m_Repertoire = dossier + "projet";
        p.m_NomProjet = "Essai";
        p.m_FichierGDML = "model.gdml";
        p.m_ExporterGDML = false;
        p.m_DateImposee = "2026/03/14";
        p.m_HeureImposee = "10h05";
    }
    static std::string Lire(const std::string& chemin) {
        std::string s;
        LireFichier(chemin, s);
        return s;
    }
    // The lines of a CR-LF file; fails the test on a bare LF.
    static std::vector<std::string> Lignes(const std::string& chemin) {
        const std::string s = Lire(chemin);
        std::vector<std::string> r;
        size_t debut = 0;
        while (debut < s.size()) {
            const size_t lf = s.find('\n', debut);
            if (lf == std::string::npos) {
                r.push_back(s.substr(debut));
                ADD_FAILURE() << "last line without its line end";
                break;
            }
            EXPECT_TRUE(lf > debut && s[lf - 1] == '\r')
                << "line " << r.size() + 1 << " of " << chemin << " ends with LF only";
            r.push_back(
                s.substr(debut, lf > debut && s[lf - 1] == '\r' ? lf - 1 - debut : lf - debut));
            debut = lf + 1;
        }
        return r;
    }
    std::string dossier;
};
