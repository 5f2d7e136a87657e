// Files of the project whose bodies belong to the physics, source, action and scoring writers:
// for now each gets its banner (headers also their include guard and closing line), so that the
// project layout is complete and every path is written in its place.
#include "geant4_export/CGeant4.h"

#include "geant4_export/TexteCpp.h"

void CGeant4::EcrireMain(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireSourceHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireSourceCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireDataSetHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireDataSetCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireFichierHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireFichierCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireTexteHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireTexteCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireRunActionHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireRunActionCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrirePrimaryGeneratorActionGunHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrirePrimaryGeneratorActionGunCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrirePrimaryGeneratorActionHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrirePrimaryGeneratorActionCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireEventActionHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireEventActionCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireTrackingActionHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireTrackingActionCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireSteppingActionHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireSteppingActionCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireSteppingVerboseHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireSteppingVerboseCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireTrackerHitHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireTrackerHitCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireHistogramHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireHistogramCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireTrackerSDHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireTrackerSDCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireLETSpectrumHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireLETSpectrumCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireInteractionsHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireInteractionsCC(std::string chemin) { EcrireSourceSeule(chemin); }
