/*
 * Implements a hit record: its copying, its blue marker in the viewer and its one-line printout,
 * along with the pool its memory comes from.
 */
#include "TrackerHit.hh"
#include "G4UnitsTable.hh"
#include "G4VVisManager.hh"
#include "G4Circle.hh"
#include "G4Colour.hh"
#include "G4VisAttributes.hh"

G4Allocator<TrackerHit> TrackerHitAllocator;

TrackerHit::TrackerHit() : stepLength(0.), trackID(0), edep(0.)
{
}

TrackerHit::~TrackerHit()
{
}

// The base is built by default, so a copy carries just these four fields; a new field has to be
// added here and in operator=.
TrackerHit::TrackerHit(const TrackerHit& right) : G4VHit()
{
    stepLength = right.stepLength;
    trackID = right.trackID;
    edep = right.edep;
    pos = right.pos;
}

const TrackerHit& TrackerHit::operator=(const TrackerHit& right)
{
    stepLength = right.stepLength;
    trackID = right.trackID;
    edep = right.edep;
    pos = right.pos;
    return *this;
}

// No two hits compare equal, not even a hit and itself.
G4int TrackerHit::operator==(const TrackerHit&) const
{
    return 0;
}

void TrackerHit::Draw()
{
    // Null when no visualization manager exists; nothing is drawn then.
    G4VVisManager* pVVisManager = G4VVisManager::GetConcreteInstance();
    if (pVVisManager) {
        G4Circle circle(pos);
        circle.SetScreenSize(0.04);
        circle.SetFillStyle(G4Circle::filled);
        G4Colour colour(0., 0., 1.);
        G4VisAttributes attribs(colour);
        circle.SetVisAttributes(attribs);
        pVVisManager->Draw(circle);
    }
}

void TrackerHit::Print()
{
    G4cout << " trackID: " << trackID << " energy deposit: " << G4BestUnit(edep, "Energy")
           << " position: " << G4BestUnit(pos, "Length") << G4endl;
}
