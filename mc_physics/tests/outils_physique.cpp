#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"

std::vector<PointReference> LireReferences(const std::string& fichier) {
    std::vector<PointReference> points;
    std::ifstream f(std::string(VOSTREL_TEST_DATA) + "/" + fichier);
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        PointReference p;
        if (l >> p.materiau >> p.energie >> p.valeur) points.push_back(p);
    }
    return points;
}

namespace {

// The engines are freed at the end of the test program, as the application does at exit.
class LiberationGenerateurs : public ::testing::Environment {
public:
    void TearDown() override { LibererGenerateursThreads(); }
};

const ::testing::Environment* const liberation =
    ::testing::AddGlobalTestEnvironment(new LiberationGenerateurs);

}  // namespace
