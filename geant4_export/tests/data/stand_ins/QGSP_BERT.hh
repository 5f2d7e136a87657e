// Stand-in of the toolkit's reference physics list: a modular list that records nothing.
#ifndef G4STAND_QGSP_BERT_HH
#define G4STAND_QGSP_BERT_HH
#include "g4physstand.hh"
class QGSP_BERT : public G4VModularPhysicsList {
public:
    void SetCuts() {}
};
#endif
