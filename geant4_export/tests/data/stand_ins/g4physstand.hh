// Stand-ins for the Geant4 names that the generated physics, run manager and visualisation
// manager use, written for the tests only: the particle table holds the particles the generated
// constructors look for, each with a process manager that records every process added with its
// orderings; hadronic processes record their models (with energy limits) and data sets; the
// modular physics list records its constructors and its cut values.
#ifndef G4PHYSSTAND_HH
#define G4PHYSSTAND_HH

#include "g4stand.hh"

#include <map>
#include <sstream>


// Gives fixed times so that printed timings are the same in each run. It is valid once Stop has
// been called, and Start does not clear that.
class G4Timer {
public:
    void Start() {}
    void Stop() { valid = true; }
    G4bool IsValid() const { return valid; }
    G4bool valid = false;
    G4double GetUserElapsed() const { return 0.25; }
    G4double GetSystemElapsed() const { return 0.125; }
    G4double GetRealElapsed() const { return 0.5; }
};

// The number is printed in internal millimetres whatever the category says, to six significant
// digits: 1234.5678 with "Length" gives "1234.57 mm (Length)".
inline std::string G4BestUnit(G4double v, const char* categorie) {
    std::ostringstream s;
    s << v << " mm (" << categorie << ")";
    return s.str();
}

// --- Processes and models ------------------------------------------------------------------------

enum G4ProcessVectorDoItIndex { idxAtRest = 0, idxAlongStep = 1, idxPostStep = 2 };
// An ordering of -1 marks a stage where the process takes no part; 1000 is the ordering given when
// the caller names none.
static const int ordInActive = -1, ordDefault = 1000;

class G4ParticleDefinition;

// Kind gives the class and processName the name passed at construction. The two can differ, so a
// test that wants the type reads Kind.
class G4VProcess {
public:
    G4VProcess(const G4String& n) : processName(n) {}
    virtual ~G4VProcess() {}
    virtual const char* Kind() const = 0;
    // 0 not hadronic, 1 elastic, 2 inelastic, 3 fission, 4 capture.
    virtual int Hadronic() const { return 0; }
    const G4String& GetProcessName() const { return processName; }
    G4String processName;
};

// A model holds for energies from emin to emax. Without a call to the setters that is 0 to 100
// TeV, stored as 1e8 in MeV.
class G4HadronicInteraction {
public:
    virtual ~G4HadronicInteraction() {}
    virtual const char* Kind() const = 0;
    void SetMinEnergy(G4double e) { emin = e; }
    void SetMaxEnergy(G4double e) { emax = e; }
    G4double emin = 0, emax = 100 * G4StandUnits::TeV;
};

class G4VCrossSectionDataSet {
public:
    virtual ~G4VCrossSectionDataSet() {}
    virtual const char* Kind() const = 0;
};

// Models and data sets are kept in the order of registration, duplicates included, and the
// pointers are not owned.
class G4HadronicProcess : public G4VProcess {
public:
    G4HadronicProcess(const G4String& n) : G4VProcess(n) {}
    void RegisterMe(G4HadronicInteraction* m) { models.push_back(m); }
    void AddDataSet(G4VCrossSectionDataSet* d) { dataSets.push_back(d); }
    std::vector<G4HadronicInteraction*> models;
    std::vector<G4VCrossSectionDataSet*> dataSets;
};

// Defines a process class C on base B, with H as its Hadronic code. #C turns the class name into
// text, which serves as Kind and as the default process name: G4StepLimiter built without
// arguments is named "G4StepLimiter", and one given another name still answers that Kind.
#define G4STAND_CLASS_PROCESS(C, B, H)                                  \
    class C : public B {                                                \
    public:                                                             \
        C(const G4String& n = #C) : B(n) {}                             \
        const char* Kind() const override { return #C; }                \
        int Hadronic() const override { return H; }                     \
    };
// For the processes that are not hadronic: code 0, straight on G4VProcess, so they have no
// RegisterMe or AddDataSet.
#define G4STAND_PROCESS(C) G4STAND_CLASS_PROCESS(C, G4VProcess, 0)
#define G4STAND_MODEL(C)                                        \
    class C : public G4HadronicInteraction {                    \
    public:                                                     \
        const char* Kind() const override { return #C; }        \
    };
#define G4STAND_DATA(C)                                         \
    class C : public G4VCrossSectionDataSet {                   \
    public:                                                     \
        const char* Kind() const override { return #C; }        \
    };

// Based on G4HadronicProcess, so that models and data sets can be registered on it; code 1 marks
// it as elastic.
G4STAND_CLASS_PROCESS(G4HadronElasticProcess, G4HadronicProcess, 1)

G4STAND_PROCESS(G4PhotoElectricEffect)
G4STAND_PROCESS(G4ComptonScattering)
G4STAND_PROCESS(G4GammaConversion)
G4STAND_PROCESS(G4eMultipleScattering)
G4STAND_PROCESS(G4eIonisation)
G4STAND_PROCESS(G4eBremsstrahlung)
G4STAND_PROCESS(G4eplusAnnihilation)
G4STAND_PROCESS(G4MuIonisation)
G4STAND_PROCESS(G4MuMultipleScattering)
G4STAND_PROCESS(G4MuBremsstrahlung)
G4STAND_PROCESS(G4MuPairProduction)
G4STAND_PROCESS(G4hIonisation)
G4STAND_PROCESS(G4hMultipleScattering)
G4STAND_PROCESS(G4ionIonisation)
G4STAND_PROCESS(G4StepLimiter)
G4STAND_PROCESS(G4RadioactiveDecay)

G4STAND_MODEL(G4BinaryCascade)
G4STAND_MODEL(G4BinaryLightIonReaction)
G4STAND_MODEL(G4CascadeInterface)
G4STAND_MODEL(G4NeutronHPElastic)
G4STAND_MODEL(G4NeutronHPInelastic)
G4STAND_MODEL(G4NeutronHPCapture)

G4STAND_DATA(G4NeutronHPElasticData)
G4STAND_DATA(G4NeutronHPInelasticData)
G4STAND_DATA(G4NeutronHPCaptureData)
G4STAND_DATA(G4IonsShenCrossSection)

class G4Evaporation {};
class G4StatMF {};
// Records the settings that are plain numbers. The evaporation and multifragmentation objects are
// accepted and not kept.
class G4ExcitationHandler {
public:
    void SetEvaporation(G4Evaporation*) {}
    void SetMultiFragmentation(G4StatMF*) {}
    void SetMaxAandZForFermiBreakUp(G4int a, G4int z) { maxA = a, maxZ = z; }
    void SetMinEForMultiFrag(G4double e) { minEMultiFrag = e; }
    G4int maxA = 0, maxZ = 0;
    G4double minEMultiFrag = 0;
};
// Written out rather than made by G4STAND_MODEL because it needs the de-excitation handler at
// construction.
class G4PreCompoundModel : public G4HadronicInteraction {
public:
    G4PreCompoundModel(G4ExcitationHandler* h) : handler(h) {}
    const char* Kind() const override { return "G4PreCompoundModel"; }
    G4ExcitationHandler* handler;
};
// Link between the string model and the nuclear de-excitation: G4TheoFSGenerator points here
// through transport, and this points to the pre-compound model, which holds the handler.
class G4GeneratorPrecompoundInterface {
public:
    void SetDeExcitation(G4PreCompoundModel* p) { deExcitation = p; }
    G4PreCompoundModel* deExcitation = nullptr;
};
class G4QGSMFragmentation {};
class G4ExcitedStringDecay {
public:
    G4ExcitedStringDecay(G4QGSMFragmentation* f) : fragmentation(f) {}
    G4QGSMFragmentation* fragmentation;
};
class G4QGSParticipants {};
class G4VHighEnergyGenerator {
public:
    virtual ~G4VHighEnergyGenerator() {}
};
// The template parameter stands for the participants class and plays no part in the body. The
// common base lets G4TheoFSGenerator hold any instance through one pointer type.
template <class T>
class G4QGSModel : public G4VHighEnergyGenerator {
public:
    void SetFragmentationModel(G4ExcitedStringDecay* d) { decay = d; }
    G4ExcitedStringDecay* decay = nullptr;
};
// Head of a chain of unowned pointers: transport leads to the de-excitation, generator to the
// string model and its decay. Both are null until set, so a test can check that the generated code
// wired them.
class G4TheoFSGenerator : public G4HadronicInteraction {
public:
    const char* Kind() const override { return "G4TheoFSGenerator"; }
    void SetTransport(G4GeneratorPrecompoundInterface* t) { transport = t; }
    void SetHighEnergyGenerator(G4VHighEnergyGenerator* g) { generator = g; }
    G4GeneratorPrecompoundInterface* transport = nullptr;
    G4VHighEnergyGenerator* generator = nullptr;
};

// --- Particles -------------------------------------------------------------------------------------

struct G4StandEntry {
    // The three orderings are indexed by G4ProcessVectorDoItIndex: 0 at rest, 1 along step, 2 post
    // step.
    G4VProcess* process;
    int ord[3];
};

class G4ProcessManager {
public:
    // Appends without looking for duplicates, so a process added twice shows up twice. Stages left
    // out are inactive: AddProcess(p, -1, 2, 2) records {-1, 2, 2}.
    void AddProcess(G4VProcess* p, G4int a = ordInActive, G4int b = ordInActive, G4int c = ordInActive) {
        entries.push_back({p, {a, b, c}});
    }
    // Active in the post-step stage alone, recorded as {-1, -1, 1000}.
    void AddDiscreteProcess(G4VProcess* p) { AddProcess(p, ordInActive, ordInActive, ordDefault); }
    void AddRestProcess(G4VProcess* p, G4int ord = ordDefault) { AddProcess(p, ord, ordInActive, ordInActive); }
    // Changes one stage of a process already added and leaves its other two as they were. A
    // process that was not added first matches nothing and the call has no effect, so AddProcess
    // must come before.
    void SetProcessOrdering(G4VProcess* p, G4ProcessVectorDoItIndex i, G4int ord = ordDefault) {
        for (G4StandEntry& e : entries)
            if (e.process == p) e.ord[i] = ord;
    }
    void SetVerboseLevel(G4int) {}
    std::vector<G4StandEntry> entries;
};

class G4ParticleDefinition {
public:
    G4ParticleDefinition(const G4String& n, bool stable) : name(n), stable(stable) {}
    const G4String& GetParticleName() const { return name; }
    // The manager is a member of the particle, so the pointer is not null and lasts as long as the
    // particle.
    G4ProcessManager* GetProcessManager() { return &manager; }
    G4String name;
    // Read by G4Decay::IsApplicable, which accepts a particle just when this is false.
    bool stable;
    G4ProcessManager manager;
};

// The ions listed are the same objects as in the particle table, so a process added through one
// view is seen in the other.
class G4IonTable {
public:
    G4int Entries() const { return static_cast<G4int>(ions.size()); }
    G4ParticleDefinition* GetParticle(G4int i) const { return ions[static_cast<size_t>(i)]; }
    std::vector<G4ParticleDefinition*> ions;
};

class G4ParticleTable {
public:
    // Walks the table in the toolkit's style: reset(), then while (it()) use it.value(). value()
    // needs a call that returned true before it, because the index is -1 after a reset.
    class G4PTblDicIterator {
    public:
        G4PTblDicIterator(std::vector<G4ParticleDefinition*>* v) : v(v) {}
        void reset() { i = -1; }
        // Increments before testing: after a reset the first call moves from -1 to 0. The signed
        // comparison keeps -1 from turning into a huge unsigned number.
        bool operator()() { return ++i < static_cast<long>(v->size()); }
        G4ParticleDefinition* value() const { return (*v)[static_cast<size_t>(i)]; }
        std::vector<G4ParticleDefinition*>* v;
        long i = -1;
    };
    static G4ParticleTable* GetParticleTable() {
        static G4ParticleTable t;
        return &t;
    }
    // One iterator is shared by the whole program. Each loop must reset it first, and a loop
    // nested in another would move the outer one's position.
    G4PTblDicIterator* GetIterator() { return &iterator; }
    // Linear search by exact name; null when the table has no such particle.
    G4ParticleDefinition* FindParticle(const G4String& n) {
        for (G4ParticleDefinition* p : particles)
            if (p->name == n) return p;
        return nullptr;
    }
    G4IonTable* GetIonTable() { return &ionTable; }
    // Every process manager emptied (a new construction of the processes).
    void ResetProcesses() {
        // Empties the lists of entries but does not delete the processes. The ions need no
        // separate pass, since they are among these particles.
        for (G4ParticleDefinition* p : particles) p->manager.entries.clear();
    }
    std::vector<G4ParticleDefinition*> particles;
    G4IonTable ionTable;

private:
    // The address of particles is passed on safely as that member is declared, and so built,
    // before iterator. The lookups below call FindParticle on this object: going through
    // GetParticleTable here would re-enter the initialisation of its static.
    G4ParticleTable() : iterator(&particles) {
        const char* stables[] = {"gamma", "e-", "e+", "proton", "anti_proton", "deuteron", "triton", "alpha", "He3",
                                 "GenericIon", "geantino", "chargedgeantino", "opticalphoton", "nu_e", "anti_nu_e",
                                 "nu_mu", "anti_nu_mu"};
        const char* instables[] = {"mu+", "mu-", "tau+", "tau-", "pi+", "pi-", "pi0", "eta", "eta_prime", "kaon+",
                                   "kaon-", "kaon0", "anti_kaon0", "kaon0L", "kaon0S", "neutron", "anti_neutron",
                                   "lambda", "anti_lambda", "sigma-", "anti_sigma-", "sigma+", "anti_sigma+", "xi0",
                                   "anti_xi0", "xi-", "anti_xi-", "omega-", "anti_omega-"};
        // The flag true or false is what separates the two lists. The order of insertion, stable
        // ones first, is also the order in which the iterator visits them.
        for (const char* n : stables) particles.push_back(new G4ParticleDefinition(n, true));
        for (const char* n : instables) particles.push_back(new G4ParticleDefinition(n, false));
        // Must follow the two loops, since it looks the five ions up in the filled table; a name
        // not yet inserted would put a null in the ion table.
        for (const char* n : {"GenericIon", "He3", "alpha", "deuteron", "triton"}) ionTable.ions.push_back(FindParticle(n));
    }
    G4PTblDicIterator iterator;
};

class G4Decay : public G4VProcess {
public:
    G4Decay() : G4VProcess("Decay") {}
    const char* Kind() const override { return "G4Decay"; }
    // Follows the lists of the particle table: true for "neutron" and "pi0", false for "proton"
    // and for "triton", which is listed as stable.
    G4bool IsApplicable(const G4ParticleDefinition& p) { return !p.stable; }
};

// Defines class C whose static method F looks N up in the table at each call, so the result is the
// shared definition and not a new one. N must match a name in the table's lists to the letter, or
// F returns null.
#define G4STAND_PARTICLE(C, F, N)                                                                    \
    class C {                                                                                        \
    public:                                                                                          \
        static G4ParticleDefinition* F() { return G4ParticleTable::GetParticleTable()->FindParticle(N); } \
    };
G4STAND_PARTICLE(G4Gamma, Gamma, "gamma")
G4STAND_PARTICLE(G4Electron, Electron, "e-")
G4STAND_PARTICLE(G4Positron, Positron, "e+")
G4STAND_PARTICLE(G4MuonPlus, MuonPlus, "mu+")
G4STAND_PARTICLE(G4MuonMinus, MuonMinus, "mu-")
G4STAND_PARTICLE(G4TauPlus, TauPlus, "tau+")
G4STAND_PARTICLE(G4TauMinus, TauMinus, "tau-")
G4STAND_PARTICLE(G4PionPlus, PionPlus, "pi+")
G4STAND_PARTICLE(G4PionMinus, PionMinus, "pi-")
G4STAND_PARTICLE(G4PionZero, PionZero, "pi0")
G4STAND_PARTICLE(G4Eta, Eta, "eta")
G4STAND_PARTICLE(G4EtaPrime, EtaPrime, "eta_prime")
G4STAND_PARTICLE(G4KaonPlus, KaonPlus, "kaon+")
G4STAND_PARTICLE(G4KaonMinus, KaonMinus, "kaon-")
G4STAND_PARTICLE(G4KaonZero, KaonZero, "kaon0")
G4STAND_PARTICLE(G4AntiKaonZero, AntiKaonZero, "anti_kaon0")
G4STAND_PARTICLE(G4KaonZeroLong, KaonZeroLong, "kaon0L")
G4STAND_PARTICLE(G4KaonZeroShort, KaonZeroShort, "kaon0S")
G4STAND_PARTICLE(G4Proton, Proton, "proton")
G4STAND_PARTICLE(G4AntiProton, AntiProton, "anti_proton")
G4STAND_PARTICLE(G4Neutron, Neutron, "neutron")
G4STAND_PARTICLE(G4AntiNeutron, AntiNeutron, "anti_neutron")
G4STAND_PARTICLE(G4SigmaMinus, SigmaMinus, "sigma-")
G4STAND_PARTICLE(G4AntiSigmaMinus, AntiSigmaMinus, "anti_sigma-")
G4STAND_PARTICLE(G4SigmaPlus, SigmaPlus, "sigma+")
G4STAND_PARTICLE(G4AntiSigmaPlus, AntiSigmaPlus, "anti_sigma+")
G4STAND_PARTICLE(G4XiMinus, XiMinus, "xi-")
G4STAND_PARTICLE(G4AntiXiMinus, AntiXiMinus, "anti_xi-")
G4STAND_PARTICLE(G4OmegaMinus, OmegaMinus, "omega-")
G4STAND_PARTICLE(G4AntiOmegaMinus, AntiOmegaMinus, "anti_omega-")
G4STAND_PARTICLE(G4Alpha, Alpha, "alpha")
G4STAND_PARTICLE(G4Deuteron, Deuteron, "deuteron")
G4STAND_PARTICLE(G4Triton, Triton, "triton")
G4STAND_PARTICLE(G4He3, He3, "He3")
G4STAND_PARTICLE(G4GenericIon, GenericIon, "GenericIon")
G4STAND_PARTICLE(G4Geantino, Geantino, "geantino")
G4STAND_PARTICLE(G4ChargedGeantino, ChargedGeantino, "chargedgeantino")
G4STAND_PARTICLE(G4OpticalPhoton, OpticalPhoton, "opticalphoton")
G4STAND_PARTICLE(G4NeutrinoE, NeutrinoE, "nu_e")
G4STAND_PARTICLE(G4AntiNeutrinoE, AntiNeutrinoE, "anti_nu_e")
G4STAND_PARTICLE(G4NeutrinoMu, NeutrinoMu, "nu_mu")
G4STAND_PARTICLE(G4AntiNeutrinoMu, AntiNeutrinoMu, "anti_nu_mu")

#define G4STAND_CONSTRUCTOR(C) \
    class C {                  \
    public:                    \
        void ConstructParticle() {} \
    };
G4STAND_CONSTRUCTOR(G4LeptonConstructor)
G4STAND_CONSTRUCTOR(G4BosonConstructor)
G4STAND_CONSTRUCTOR(G4MesonConstructor)
G4STAND_CONSTRUCTOR(G4BaryonConstructor)
G4STAND_CONSTRUCTOR(G4ShortLivedConstructor)
G4STAND_CONSTRUCTOR(G4IonConstructor)

class G4ProductionCutsTable {
public:
    static G4ProductionCutsTable* GetProductionCutsTable() {
        static G4ProductionCutsTable t;
        return &t;
    }
    // The limits are stored as given, in internal units, without checking that the first is below
    // the second.
    void SetEnergyRange(G4double lo, G4double hi) { low = lo, high = hi; }
    G4double low = 0, high = 0;
};

// --- Physics lists -----------------------------------------------------------------------------------

class G4VPhysicsConstructor {
public:
    G4VPhysicsConstructor(const G4String& n = "") : namePhysics(n) {}
    virtual ~G4VPhysicsConstructor() {}
    virtual void ConstructParticle() = 0;
    virtual void ConstructProcess() = 0;
    const G4String& GetPhysicsName() const { return namePhysics; }

protected:
    // The iterator is the table's shared one, so a constructor that loops with it must call
    // reset() first.
    G4ParticleTable::G4PTblDicIterator* GetParticleIterator() const {
        return G4ParticleTable::GetParticleTable()->GetIterator();
    }
    G4String namePhysics;
    G4int verboseLevel = 0;
};

// The toolkit's reference constructors: each records its class when it builds its processes
// (in the order the physics list drives them), so that a test reads which ones a scenario uses.
inline std::vector<std::string>& G4StandReferencesConstruites() {
    // A function static gives one list for the program, built at first use, so it is ready
    // whatever the order in which statics are initialised.
    static std::vector<std::string> v;
    return v;
}
// The integer argument, a verbosity in the toolkit, is accepted and ignored. The class name serves
// both as physics name and as the text recorded, and nothing is recorded until ConstructProcess
// runs: registering a constructor alone leaves no trace.
#define G4STAND_REFERENCE(C)                                                                  \
    class C : public G4VPhysicsConstructor {                                                  \
    public:                                                                                   \
        explicit C(G4int = 1) : G4VPhysicsConstructor(#C) {}                                  \
        void ConstructParticle() override {}                                                  \
        void ConstructProcess() override { G4StandReferencesConstruites().push_back(#C); }    \
    };
G4STAND_REFERENCE(G4DecayPhysics)
G4STAND_REFERENCE(G4EmStandardPhysics)
G4STAND_REFERENCE(G4EmLivermorePhysics)
G4STAND_REFERENCE(G4HadronElasticPhysics)
G4STAND_REFERENCE(G4HadronElasticPhysicsHP)
G4STAND_REFERENCE(G4HadronPhysicsFTFP_BERT)
G4STAND_REFERENCE(G4HadronPhysicsQGSP_BIC)
G4STAND_REFERENCE(G4HadronPhysicsQGSP_BIC_HP)
G4STAND_REFERENCE(G4IonPhysics)
G4STAND_REFERENCE(G4IonElasticPhysics)
G4STAND_REFERENCE(G4RadioactiveDecayPhysics)
class G4StepLimiterPhysics : public G4VPhysicsConstructor {
public:
    // The physics name differs from the class name here, which is why the macro is not used; the
    // record below still carries the class name.
    explicit G4StepLimiterPhysics(const G4String& n = "stepLimiter") : G4VPhysicsConstructor(n) {}
    void ConstructParticle() override {}
    void ConstructProcess() override { G4StandReferencesConstruites().push_back("G4StepLimiterPhysics"); }
};

// Processes registered through the helper go to the particle's manager.
class G4PhysicsListHelper {
public:
    static G4PhysicsListHelper* GetPhysicsListHelper() {
        static G4PhysicsListHelper h;
        return &h;
    }
    G4bool RegisterProcess(G4VProcess* p, G4ParticleDefinition* particle) {
        // Recorded as {-1, -1, 1000} whatever the kind of process, so the orderings of a process
        // registered this way say nothing of its real stages. The particle must not be null.
        particle->GetProcessManager()->AddProcess(p, ordInActive, ordInActive, ordDefault);
        return true;
    }
};
G4STAND_PROCESS(G4MuonMinusCapture)
// Absorption of hadrons at rest and, unless switched off, the capture of the negative muon.
class G4StoppingPhysics : public G4VPhysicsConstructor {
public:
    explicit G4StoppingPhysics(G4int = 1) : G4VPhysicsConstructor("stopping") {}
    // Takes effect when ConstructProcess runs, so it must be called before the processes are
    // built.
    void SetMuonMinusCapture(G4bool v) { capture = v; }
    void ConstructParticle() override {}
    void ConstructProcess() override {
        G4StandReferencesConstruites().push_back("G4StoppingPhysics");
        // The process lands in the manager of "mu-", so a test sees the choice in two places: the
        // class is recorded in both cases, the capture process just when the switch is on.
        if (capture)
            G4PhysicsListHelper::GetPhysicsListHelper()->RegisterProcess(new G4MuonMinusCapture, G4MuonMinus::MuonMinus());
    }
    G4bool capture = true;
};

typedef std::vector<G4VPhysicsConstructor*> G4PhysConstVector;

class G4VUserPhysicsList {
public:
    virtual ~G4VUserPhysicsList() {}
    virtual void ConstructParticle() = 0;
    virtual void ConstructProcess() = 0;
    virtual void SetCuts() = 0;
    // Sets the default for these four particles and overwrites a cut set earlier for one of them;
    // a special value must therefore be set after this call.
    void SetCutsWithDefault() {
        for (const char* p : {"gamma", "e-", "e+", "proton"}) SetCutValue(defaultCutValue, p);
    }
    void SetCutValue(G4double c, const G4String& particle) { cuts[particle] = c; }
    void DumpCutValuesTable(G4int = 1) {}
    void SetVerboseLevel(G4int v) { verboseLevel = v; }
    std::map<std::string, G4double> cuts;

protected:
    // One millimetre unless the derived list assigns another value before calling
    // SetCutsWithDefault.
    G4double defaultCutValue = 1.0 * G4StandUnits::mm;
    G4int verboseLevel = 1;
};

// The constructor list changes only in PreInit, as in the toolkit; its vector is not part of the
// toolkit's interface (the generated code goes through GetPhysics and RemovePhysics).
class G4VModularPhysicsList : public G4VUserPhysicsList {
public:
    void RegisterPhysics(G4VPhysicsConstructor* c) {
        // Outside PreInit the call is ignored without a message, so a test that changes the state
        // too early finds the constructor absent.
        if (G4StateManager::GetStateManager()->GetCurrentState() == G4State_PreInit) liste_.push_back(c);
    }
    // Takes the first entry equal to c out of the list and does not delete it. Later entries move
    // down by one: with A, B, C, removing A leaves B at index 0, so a loop that removes while
    // going upwards must not advance after a removal.
    void RemovePhysics(G4VPhysicsConstructor* c) {
        if (G4StateManager::GetStateManager()->GetCurrentState() != G4State_PreInit) return;
        for (size_t i = 0; i < liste_.size(); ++i)
            if (liste_[i] == c) {
                liste_.erase(liste_.begin() + static_cast<long>(i));
                return;
            }
    }
    const G4VPhysicsConstructor* GetPhysics(G4int i) const {
        // Null past the end or for a negative index, so a caller can go through the list by
        // increasing the index until null. The result points to const while RemovePhysics takes a
        // non-const pointer, so passing one to the other needs a const_cast.
        return i >= 0 && static_cast<size_t>(i) < liste_.size() ? liste_[static_cast<size_t>(i)] : nullptr;
    }
    void ConstructParticle() override {
        for (G4VPhysicsConstructor* c : liste_) c->ConstructParticle();
    }
    void ConstructProcess() override {
        // Runs in the order of registration, which is therefore the order of the names in
        // G4StandReferencesConstruites.
        for (G4VPhysicsConstructor* c : liste_) c->ConstructProcess();
    }

private:
    G4PhysConstVector liste_;
};

// The processes are built anew by each initialisation of a changed physics.
inline void G4StandInitialize(G4RunManager& r) {
    // A second Initialize with the flag still true builds nothing. The flag must be set back to
    // false for a changed list to be built.
    if (r.physicsList != nullptr && !r.physicsInitialized) {
        // Both records are emptied before the build: otherwise the processes of the previous list
        // would stay beside the new ones, and a test would read a mixture.
        G4ParticleTable::GetParticleTable()->ResetProcesses();
        G4StandReferencesConstruites().clear();
        r.physicsList->ConstructProcess();
        r.physicsInitialized = true;
    }
}
// Installs the hook while the program's statics are initialised, before main. The base header
// knows G4VUserPhysicsList by name alone and cannot call it, hence the detour. The comma
// expression makes the assignment and then yields true, the value of this otherwise idle constant.
inline const bool g4standInitializeHooked = (G4RunManager::InitializeHook() = &G4StandInitialize, true);

// --- Visualisation ---------------------------------------------------------------------------------

class G4VGraphicsSystem {
public:
    virtual ~G4VGraphicsSystem() {}
};
class G4VModelFactory {
public:
    virtual ~G4VModelFactory() {}
};
class G4VisManager {
public:
    virtual ~G4VisManager() {}
    void RegisterGraphicsSystem(G4VGraphicsSystem* g) { systems.push_back(g); }
    void RegisterModelFactory(G4VModelFactory* f) { factories.push_back(f); }
    // Calls the two methods that the derived manager supplies; what they register is then in
    // systems and factories. A second call would append the same set again.
    void Initialize() {
        RegisterGraphicsSystems();
        RegisterModelFactories();
    }
    std::vector<G4VGraphicsSystem*> systems;
    std::vector<G4VModelFactory*> factories;

protected:
    G4int fVerbose = 0;

private:
    // Private and pure: a derived class can override these without calling them, and they are
    // reached through Initialize.
    virtual void RegisterGraphicsSystems() = 0;
    virtual void RegisterModelFactories() = 0;
};
#define G4STAND_GRAPHICS(C) \
    class C : public G4VGraphicsSystem {};
G4STAND_GRAPHICS(G4ASCIITree)
G4STAND_GRAPHICS(G4DAWNFILE)
G4STAND_GRAPHICS(G4RayTracer)
G4STAND_GRAPHICS(G4VRML2File)
class G4TrajectoryDrawByChargeFactory : public G4VModelFactory {};
class G4TrajectoryDrawByParticleIDFactory : public G4VModelFactory {};

#endif
