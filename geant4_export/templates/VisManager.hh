/*
 * Declares the callbacks through which G4VisManager obtains graphics systems and models.
 */
#include "G4VisManager.hh"

class VisManager : public G4VisManager
{
public:
    VisManager();

private:
    void RegisterGraphicsSystems();
    void RegisterModelFactories();
};
