#include "Particles.hh"

#include "G4LeptonConstructor.hh"
#include "G4BosonConstructor.hh"
#include "G4MesonConstructor.hh"
#include "G4BaryonConstructor.hh"
#include "G4ShortLivedConstructor.hh"
#include "G4IonConstructor.hh"
#include "G4ParticleDefinition.hh"
#include "G4ParticleTable.hh"

Particles::Particles(const G4String& name) : G4VPhysicsConstructor(name)
{
}

Particles::~Particles()
{
}

void Particles::ConstructParticle()
{
    G4LeptonConstructor pLeptonConstructor;
    pLeptonConstructor.ConstructParticle();

    G4BosonConstructor pBosonConstructor;
    pBosonConstructor.ConstructParticle();

    G4MesonConstructor pMesonConstructor;
    pMesonConstructor.ConstructParticle();

    G4BaryonConstructor pBaryonConstructor;
    pBaryonConstructor.ConstructParticle();

    G4ShortLivedConstructor pShortLivedConstructor;
    pShortLivedConstructor.ConstructParticle();

    G4IonConstructor pIonConstructor;
    pIonConstructor.ConstructParticle();
//@if Ion

    /*
    // The source ion, created when the particle table does not hold it yet.
	const G4String name = "@NomIon@";
	G4ParticleDefinition* ion = G4ParticleTable::GetParticleTable()->FindParticle(name);
	if (ion == 0) {
		ion = new G4ParticleDefinition(name, @MasseIon@, 0.0*MeV, @ChargeIon@,
			0, +1, 0, 0, 0, 0, "nucleus", 0, @NombreMasse@, 0, true, -1.0, 0, false, "static");
		ion->SetAtomicNumber(@NumeroAtomique@);
		ion->SetAtomicMass(@NombreMasse@);
	}
    */
//@endif
}

void Particles::ConstructProcess()
{
}
