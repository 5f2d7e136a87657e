/*
 * Defines a hit that records a track ID, a step length, an energy deposit and a position, with its
 * collection type. Its new and delete go through one G4Allocator, which reuses freed slots instead
 * of asking the general heap for each hit.
 */
#include "G4VHit.hh"
#include "G4THitsCollection.hh"
#include "G4Allocator.hh"
#include "G4ThreeVector.hh"

class TrackerHit : public G4VHit
{
public:
    TrackerHit();
    ~TrackerHit();
    TrackerHit(const TrackerHit& right);
    const TrackerHit& operator=(const TrackerHit& right);
    G4int operator==(const TrackerHit& right) const;

    inline void* operator new(size_t);
    inline void operator delete(void* aHit);

    void Draw();
    void Print();

    void SetStepLength(G4double l) { stepLength = l; }
    void SetTrackID(G4int track) { trackID = track; }
    void SetEdep(G4double de) { edep = de; }
    void SetPos(G4ThreeVector xyz) { pos = xyz; }

    G4double GetStepLength() { return stepLength; }
    G4int GetTrackID() { return trackID; }
    G4double GetEdep() { return edep; }
    G4ThreeVector GetPos() { return pos; }

private:
    G4double stepLength;
    G4int trackID;
    G4double edep;
    G4ThreeVector pos;
};

typedef G4THitsCollection<TrackerHit> TrackerHitsCollection;

extern G4Allocator<TrackerHit> TrackerHitAllocator;

// The requested size is ignored: a slot is made for a TrackerHit, so a larger derived class needs
// its own operator new.
inline void* TrackerHit::operator new(size_t)
{
    void* aHit;
    aHit = (void*)TrackerHitAllocator.MallocSingle();
    return aHit;
}

// Takes back only slots that came from this same pool.
inline void TrackerHit::operator delete(void* aHit)
{
    TrackerHitAllocator.FreeSingle((TrackerHit*)aHit);
}
