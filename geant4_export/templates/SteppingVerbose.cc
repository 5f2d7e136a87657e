/*
 * Prints the progress of a track as a table on G4cout: TrackingStarted writes the column titles
 * and the initial line, then StepInfo adds a line per step, with the step's secondaries at level
 * 2. Both begin with CopyState, which brings the stepping manager's current values into the
 * inherited members they read, and both put back the precision of G4cout before they return. The
 * inherited verboseLevel decides how much is printed.
 */
#include "SteppingVerbose.hh"
#include "G4SteppingManager.hh"
#include "G4UnitsTable.hh"

SteppingVerbose::SteppingVerbose()
{
}

SteppingVerbose::~SteppingVerbose()
{
}

void SteppingVerbose::StepInfo()
{
    // Has to come before any use of fTrack, fStep or the secondary counters, which would otherwise
    // still describe an earlier state.
    CopyState();
    // precision(3) returns the old setting, kept so that the change does not leak into other
    // output on this shared stream.
    G4int prec = G4cout.precision(3);
    if (verboseLevel >= 1) {
        if (verboseLevel >= 4) VerboseTrack();
        // From level 3 the column titles come back at each step; at levels 1 and 2 those from
        // TrackingStarted serve the whole track.
        if (verboseLevel >= 3) {
            G4cout << G4endl;
            G4cout << std::setw(5) << "#Step#" << " " << std::setw(6) << "X" << "    " << std::setw(6) << "Y" << "    "
                   << std::setw(6) << "Z" << "    " << std::setw(9) << "KineE" << " " << std::setw(9) << "dEStep"
                   << " " << std::setw(10) << "StepLeng" << std::setw(10) << "TrakLeng" << std::setw(10) << "Volume"
                   << "  " << std::setw(10) << "Process" << G4endl;
        }
        G4cout << std::setw(5) << fTrack->GetCurrentStepNumber() << " " << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().x(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().y(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().z(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetKineticEnergy(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetTotalEnergyDeposit(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetStepLength(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetTrackLength(), "Length") << "  ";
        // A null next volume means the track leaves the world; otherwise the name printed is that
        // of the current volume, not of the next.
        if (fTrack->GetNextVolume() != 0)
            G4cout << std::setw(10) << fTrack->GetVolume()->GetName();
        else
            G4cout << std::setw(10) << "OutOfWorld";
        const G4VProcess* process = fStep->GetPostStepPoint()->GetProcessDefinedStep();
        // Stays in place when no process defined the step, where the pointer is null and cannot be
        // asked for a name.
        G4String procName = "   UserLimit";
        if (process != 0) procName = process->GetProcessName();
        G4cout << "  " << std::setw(10) << procName;
        G4cout << G4endl;

        // An equality, not a minimum: levels 3 and above skip this list.
        if (verboseLevel == 2) {
            G4int tN2ndariesTot = fN2ndariesAtRestDoIt + fN2ndariesAlongStepDoIt + fN2ndariesPostStepDoIt;
            if (tN2ndariesTot > 0) {
                G4cout << "    :----- List of 2ndaries - " << "#SpawnInStep=" << std::setw(3) << tN2ndariesTot
                       << "(Rest=" << std::setw(2) << fN2ndariesAtRestDoIt << ",Along=" << std::setw(2)
                       << fN2ndariesAlongStepDoIt << ",Post=" << std::setw(2) << fN2ndariesPostStepDoIt << "), "
                       << "#SpawnTotal=" << std::setw(3) << (*fSecondary).size() << " ---------------" << G4endl;
                // New secondaries sit at the end of the vector, which gathers them over the track.
                // With 5 in it and 2 from this step, the loop prints indices 3 and 4.
                for (size_t lp1 = (*fSecondary).size() - tN2ndariesTot; lp1 < (*fSecondary).size(); lp1++) {
                    G4cout << "    : " << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetPosition().x(), "Length")
                           << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetPosition().y(), "Length")
                           << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetPosition().z(), "Length")
                           << std::setw(6) << G4BestUnit((*fSecondary)[lp1]->GetKineticEnergy(), "Energy")
                           << std::setw(10) << (*fSecondary)[lp1]->GetDefinition()->GetParticleName() << G4endl;
                }
                G4cout << "    :-----------------------------" << "----------------------------------"
                       << "-- EndOf2ndaries Info ---------------" << G4endl;
            }
        }
    }
    G4cout.precision(prec);
}

void SteppingVerbose::TrackingStarted()
{
    CopyState();
    G4int prec = G4cout.precision(3);
    if (verboseLevel > 0) {
        G4cout << std::setw(5) << "Step#" << " " << std::setw(6) << "X" << "    " << std::setw(6) << "Y" << "    "
               << std::setw(6) << "Z" << "    " << std::setw(9) << "KineE" << " " << std::setw(9) << "dEStep" << " "
               << std::setw(10) << "StepLeng" << std::setw(10) << "TrakLeng" << std::setw(10) << "Volume" << "  "
               << std::setw(10) << "Process" << G4endl;
        G4cout << std::setw(5) << fTrack->GetCurrentStepNumber() << " " << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().x(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().y(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetPosition().z(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetKineticEnergy(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetTotalEnergyDeposit(), "Energy") << std::setw(6)
               << G4BestUnit(fStep->GetStepLength(), "Length") << std::setw(6)
               << G4BestUnit(fTrack->GetTrackLength(), "Length") << "  ";
        if (fTrack->GetNextVolume())
            G4cout << std::setw(10) << fTrack->GetVolume()->GetName();
        else
            G4cout << std::setw(10) << "OutOfWorld";
        // No step has been made yet, so this text stands where StepInfo names a process.
        G4cout << "    initStep" << G4endl;
    }
    G4cout.precision(prec);
}
