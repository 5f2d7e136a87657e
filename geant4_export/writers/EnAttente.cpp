// Files of the project whose bodies belong to the physics, source, action and scoring writers:
// for now each gets its banner (headers also their include guard and closing line), so that the
// project layout is complete and every path is written in its place.
#include "geant4_export/CGeant4.h"

#include "geant4_export/TexteCpp.h"

void CGeant4::EcrireSourceHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireSourceCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrirePrimaryGeneratorActionGunHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrirePrimaryGeneratorActionGunCC(std::string chemin) { EcrireSourceSeule(chemin); }
void CGeant4::EcrireHistogramHH(std::string chemin) { EcrireEnteteSeule(chemin); }
void CGeant4::EcrireHistogramCC(std::string chemin) { EcrireSourceSeule(chemin); }
