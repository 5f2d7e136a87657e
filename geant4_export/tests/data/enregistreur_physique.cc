// Test program linked with the generated physics list, its messenger, the
// constructors and the run manager over the recording stand-ins. Each argument
// is a command line, applied as the user interface applies it (candidate and
// range checks first); "!cuts" runs SetCuts.
//   CAND <candidates of /phys/scenario>
//   APPLY <0, 400 for a refused parameter, 200 for a refused state> <command line>
//   REG <constructor class> <constructor name>            after each applied
//   /phys/scenario PROC <particle> <class> <hadronic kind> <at rest> <along>
//   <post> [<model> <min> <max>]... CUT <particle> <cut in mm> after "!cuts"
//   REF <reference constructor>    after the REG lines, each one whose processes were built
//   VIS <graphics systems> <model factories>
// "!idle" puts the application in the Idle state (after an initialisation).
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "G4SystemOfUnits.hh"
#include "EMPhysics.hh"
#include "GeneralPhysics.hh"
#include "HadronEMPhysics.hh"
#include "HadronInelasticPhysics.hh"
#include "IonPhysics.hh"
#include "MuonPhysics.hh"
#include "Particles.hh"
#include "PhysicsList.hh"
#include "RunManager.hh"
#include "VisManager.hh"
#if __has_include("LowEnergyEMPhysics.hh")
#include "LowEnergyEMPhysics.hh"
#define AVEC_BASSE_ENERGIE 1
#endif

namespace {

const char* Classe(const G4VPhysicsConstructor* c) {
    if (dynamic_cast<const GeneralPhysics*>(c)) return "GeneralPhysics";
    if (dynamic_cast<const EMPhysics*>(c)) return "EMPhysics";
#ifdef AVEC_BASSE_ENERGIE
    if (dynamic_cast<const LowEnergyEMPhysics*>(c)) return "LowEnergyEMPhysics";
#endif
    if (dynamic_cast<const HadronEMPhysics*>(c)) return "HadronEMPhysics";
    if (dynamic_cast<const HadronInelasticPhysics*>(c)) return "HadronInelasticPhysics";
    if (dynamic_cast<const MuonPhysics*>(c)) return "MuonPhysics";
    if (dynamic_cast<const IonPhysics*>(c)) return "IonPhysics";
    if (dynamic_cast<const Particles*>(c)) return "Particles";
    return "?";
}

G4UIcommand* Commande(const std::string& chemin) {
    for (G4UIcommand* c : G4UIcommand::All())
        if (c->path == chemin) return c;
    return nullptr;
}

// The user interface's checks: a candidate list holds the value; "name > bound"
// holds.
int Appliquer(const std::string& ligne) {
    const size_t blanc = ligne.find(' ');
    const std::string chemin = ligne.substr(0, blanc);
    const std::string valeur = blanc == std::string::npos ? "" : ligne.substr(blanc + 1);
    G4UIcommand* c = Commande(chemin);
    if (c == nullptr || c->messenger == nullptr) return 100;
    if (!c->states.empty()) {
        bool permis = false;
        for (const G4ApplicationState e : c->states)
            permis = permis || e == G4StateManager::GetStateManager()->GetCurrentState();
        if (!permis) return 200;
    }
    if (!c->candidates.empty()) {
        std::istringstream mots(c->candidates);
        std::string mot;
        bool trouve = false;
        while (mots >> mot) trouve = trouve || mot == valeur;
        if (!trouve) return 400;
    }
    if (auto* d = dynamic_cast<G4UIcmdWithADoubleAndUnit*>(c)) {
        double v = 0;
        char unite[32] = "";
        if (std::sscanf(valeur.c_str(), "%lf %31s", &v, unite) < 1) return 400;
        if (!d->unitCandidates.empty() && unite[0] != 0 &&
            (" " + d->unitCandidates + " ").find(std::string(" ") + unite + " ") ==
                std::string::npos)
            return 400;
        const size_t sup = d->range.find('>');
        if (sup != std::string::npos && !(v > std::atof(d->range.c_str() + sup + 1))) return 400;
    }
    c->messenger->SetNewValue(c, valeur);
    return 0;
}

void Processus(PhysicsList* liste) {
    for (G4int i = 0; liste->GetPhysics(i) != nullptr; ++i)
        std::printf("REG %s %s\n", Classe(liste->GetPhysics(i)),
                    liste->GetPhysics(i)->GetPhysicsName().c_str());
    for (const std::string& r : G4StandReferencesConstruites()) std::printf("REF %s\n", r.c_str());
    for (G4ParticleDefinition* p : G4ParticleTable::GetParticleTable()->particles)
        for (const G4StandEntry& e : p->GetProcessManager()->entries) {
            std::printf("PROC %s %s %d %d %d %d", p->name.c_str(), e.process->Kind(),
                        e.process->Hadronic(), e.ord[0], e.ord[1], e.ord[2]);
            if (const auto* h = dynamic_cast<const G4HadronicProcess*>(e.process))
                for (const G4HadronicInteraction* m : h->models)
                    std::printf(" %s %.17g %.17g", m->Kind(), m->emin, m->emax);
            std::printf("\n");
        }
}

}  // namespace

int main(int argc, char** argv) {
    RunManager* runManager = new RunManager;
    PhysicsList* liste = new PhysicsList;
    runManager->SetUserInitialization(liste);
    if (G4UIcommand* c = Commande("/phys/scenario"))
        std::printf("CAND %s\n", c->candidates.c_str());
    for (int i = 1; i < argc; ++i) {
        const std::string ligne = argv[i];
        if (ligne == "!idle") {
            G4StateManager::GetStateManager()->SetNewState(G4State_Idle);
            continue;
        }
        if (ligne == "!cuts") {
            liste->SetCuts();
            for (const auto& [p, v] : liste->cuts) std::printf("CUT %s %.17g\n", p.c_str(), v / mm);
            continue;
        }
        const int code = Appliquer(ligne);
        std::printf("APPLY %d %s\n", code, ligne.c_str());
        if (code == 0 && ligne.rfind("/phys/scenario ", 0) == 0) Processus(liste);
    }
    VisManager* vis = new VisManager;
    vis->Initialize();
    std::printf("VIS %zu %zu\n", vis->systems.size(), vis->factories.size());
    std::printf("TIME %.17g\n", runManager->GetTimeUsed());
    delete vis;
    delete liste;
    delete runManager;
    return 0;
}
