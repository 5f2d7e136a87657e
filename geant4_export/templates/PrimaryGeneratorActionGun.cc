/*
 * Shoots one primary per event from the ray and energy group held in global variables.
 * GeneratePrimaries draws an energy and a direction, writes the statistical weight to
 * poidsCourant_, and then fires the gun. The globals for the group, position and directions must
 * be set before the event starts.
 */
#include "PrimaryGeneratorAction.hh"
#include "DetectorConstruction.hh"
#include "G4SystemOfUnits.hh"
#include "G4Event.hh"
#include "G4GeneralParticleSource.hh"
#include "G4ParticleTable.hh"
#include "G4ParticleDefinition.hh"
#include "globals.hh"
#include "Randomize.hh"
#include "Histogram.hh"
#include "Source.hh"

#include <cmath>
#include <vector>

extern Source source_;
extern G4double poidsCourant_;
extern G4double poidsGroupe_;
extern G4double eMin_;
extern G4double eMax_;
extern std::vector<G4ThreeVector> positionTab_;
extern std::vector<G4ThreeVector> directionTab_;
extern G4ThreeVector position_;
extern G4ThreeVector direction_;
extern G4ThreeVector directionNormale_;
extern G4int indiceSpectre_;
extern G4int nbOrvaneParDetecteur_;
extern G4String nomParticule_;
extern int numeroGroupeCourant_;

PrimaryGeneratorAction::PrimaryGeneratorAction() : particleGunGPS(0)
{
    particleGun = new G4ParticleGun(1);
    G4ParticleTable* table = G4ParticleTable::GetParticleTable();
    // FindParticle returns null for an unknown name; the gun then keeps the definition it had.
    G4ParticleDefinition* particule = table->FindParticle(particleType_);
    if (particule) particleGun->SetParticleDefinition(particule);
}

PrimaryGeneratorAction::~PrimaryGeneratorAction()
{
    delete particleGun;
}

void PrimaryGeneratorAction::GeneratePrimaries(G4Event* anEvent)
{
    const G4double pi = 2. * asin(1.);

    // Energy: uniform in the current group (MeV).
    const G4double energie = eMin_ + G4UniformRand() * (eMax_ - eMin_);
    particleGun->SetParticleEnergy(energie * MeV);

    // Direction in the cone of the ray: 4 pi / nbOrvaneParDetecteur_ steradian.
    const G4double u = G4UniformRand();
    // A uniform cosine between 1 and 1 - 2/n covers a solid angle of 4 pi / n. With n = 4 the
    // cosine runs from 1 down to 0.5, which is pi steradian; n = 0 falls back to the full sphere.
    const G4double cosTheta = nbOrvaneParDetecteur_ != 0 ? 1. - 2. * u / nbOrvaneParDetecteur_ : 1. - 2. * u;
    // fabs keeps a tiny negative rounding result away from sqrt.
    const G4double sinTheta = sqrt(fabs(1. - cosTheta * cosTheta));
    const G4double phi = 2. * pi * G4UniformRand();
    G4ThreeVector direction(sinTheta * cos(phi), sinTheta * sin(phi), cosTheta);
    // The cone was drawn around the z axis; rotateUz turns that axis onto the ray and needs a unit
    // vector.
    direction.rotateUz(direction_.unit());

    // Weight: the group weight over the incidence on the crossed surface (at least 0.05).
    G4double incidence = fabs(direction.unit().dot(directionNormale_.unit()));
    // The floor limits the weight to 20 times the group weight and avoids a division by zero for
    // grazing rays. An incidence of 0.5 doubles the weight.
    if (incidence < 0.05) incidence = 0.05;
    poidsCourant_ = poidsGroupe_ / incidence;

    particleGun->SetParticlePosition(position_);
    particleGun->SetParticleMomentumDirection(direction);
    if (particleGun->GetParticleDefinition()) nomParticule_ = particleGun->GetParticleDefinition()->GetParticleName();
    particleGun->GeneratePrimaryVertex(anEvent);
}
