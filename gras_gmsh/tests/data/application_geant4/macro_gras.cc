// Reads a GRAS project's GDML with G4GDMLParser and applies its macro's Geant4 commands, line by
// line, through G4UImanager with a G4GeneralParticleSource as primary generator.
//   macro_gras <macro> <project folder> [physics list name ...]
// Physics is transportation only, on every particle (no data set is needed). Output lines:
//   COMMAND <code> <line>     a command applied, with G4UImanager's return code (0 accepted)
//   GRAS <line>               a command of GRAS's own (/gras/, /gdml/), not applied
//   LIST <0|1> <name>         a physics list name against Geant4's reference list factory
//   VOLUME <0|1> <name>       a confinement volume found among the physical volumes
//   EVENTS <n>                events of the last run
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "G4BaryonConstructor.hh"
#include "G4BosonConstructor.hh"
#include "G4GDMLParser.hh"
#include "G4GeneralParticleSource.hh"
#include "G4IonConstructor.hh"
#include "G4LeptonConstructor.hh"
#include "G4MesonConstructor.hh"
#include "G4PhysListFactory.hh"
#include "G4PhysicalVolumeStore.hh"
#include "G4Run.hh"
#include "G4RunManager.hh"
#include "G4RunManagerFactory.hh"
#include "G4ShortLivedConstructor.hh"
#include "G4UImanager.hh"
#include "G4VUserActionInitialization.hh"
#include "G4VUserDetectorConstruction.hh"
#include "G4VUserPhysicsList.hh"
#include "G4VUserPrimaryGeneratorAction.hh"

namespace {

class Geometrie : public G4VUserDetectorConstruction {
public:
    explicit Geometrie(G4VPhysicalVolume* monde) : monde_(monde) {}
    G4VPhysicalVolume* Construct() override { return monde_; }

private:
    G4VPhysicalVolume* monde_;
};

class Transport : public G4VUserPhysicsList {
public:
    void ConstructParticle() override {
        G4BosonConstructor().ConstructParticle();
        G4LeptonConstructor().ConstructParticle();
        G4MesonConstructor().ConstructParticle();
        G4BaryonConstructor().ConstructParticle();
        G4IonConstructor().ConstructParticle();
        G4ShortLivedConstructor().ConstructParticle();
    }
    void ConstructProcess() override { AddTransportation(); }
    void SetCuts() override { SetCutsWithDefault(); }
};

class Primaire : public G4VUserPrimaryGeneratorAction {
public:
    void GeneratePrimaries(G4Event* e) override { source_.GeneratePrimaryVertex(e); }

private:
    G4GeneralParticleSource source_;
};

class Actions : public G4VUserActionInitialization {
public:
    void Build() const override { SetUserAction(new Primaire); }
};

std::string SansGuillemets(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// The words after the command.
std::string Argument(const std::string& ligne) {
    const size_t blanc = ligne.find(' ');
    if (blanc == std::string::npos) return {};
    std::string reste = ligne.substr(blanc + 1);
    while (!reste.empty() && reste.back() == ' ') reste.pop_back();
    while (!reste.empty() && reste.front() == ' ') reste.erase(0, 1);
    return reste;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: macro_gras <macro> <project folder> [physics list ...]\n";
        return 2;
    }
    G4PhysListFactory fabrique;
    for (int i = 3; i < argc; ++i)
        std::cout << "LIST " << fabrique.IsReferencePhysList(argv[i]) << ' ' << argv[i] << '\n';

    std::ifstream macro(argv[1]);
    if (!macro) {
        std::cerr << "cannot open " << argv[1] << '\n';
        return 2;
    }
    std::vector<std::string> lignes;
    std::string gdml;
    for (std::string l; std::getline(macro, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lignes.push_back(l);
        if (l.rfind("/gdml/file ", 0) == 0) gdml = SansGuillemets(Argument(l));
    }
    if (gdml.empty()) {
        std::cerr << "no /gdml/file in " << argv[1] << '\n';
        return 2;
    }
    // GRAS runs in the project folder: a relative GDML path is taken from there.
    if (gdml.front() != '/') gdml = std::string(argv[2]) + "/" + gdml;

    auto* run = G4RunManagerFactory::CreateRunManager(G4RunManagerType::Serial);
    G4GDMLParser lecteur;
    // A validating read where the schema is at hand (G4GDML_SCHEMA_FILE): the file names it
    // by its web address.
    lecteur.Read(gdml, std::getenv("G4GDML_SCHEMA_FILE") != nullptr);
    run->SetUserInitialization(new Geometrie(lecteur.GetWorldVolume()));
    run->SetUserInitialization(new Transport);
    run->SetUserInitialization(new Actions);

    G4UImanager* ui = G4UImanager::GetUIpointer();
    for (const std::string& l : lignes) {
        if (l.empty() || l[0] == '#') continue;
        if (l.rfind("/gras/", 0) == 0 || l.rfind("/gdml/", 0) == 0) {
            if (l.rfind("/gras/physics/addPhysics ", 0) == 0) {
                const std::string nom = Argument(l);
                std::cout << "LIST " << fabrique.IsReferencePhysList(nom) << ' ' << nom << '\n';
            }
            std::cout << "GRAS " << l << '\n';
            continue;
        }
        if (l.rfind("/gps/pos/confine ", 0) == 0) {
            const std::string nom = Argument(l);
            const bool present =
                G4PhysicalVolumeStore::GetInstance()->GetVolume(nom, false) != nullptr;
            std::cout << "VOLUME " << present << ' ' << nom << '\n';
        }
        const int code = ui->ApplyCommand(l);
        std::cout << "COMMAND " << code << ' ' << l << std::endl;
    }
    const G4Run* dernier = run->GetCurrentRun();
    std::cout << "EVENTS " << (dernier ? dernier->GetNumberOfEvent() : -1) << std::endl;
    delete run;
    return 0;
}
