#pragma once

// What a run preparation reports of its progress (the grid build, the cell-weight rays; the run
// dialog implements it and carries the values to the main thread): range, step size, position.
class VProgressionGrille {
public:
    virtual ~VProgressionGrille() = default;
    virtual void Plage(int minimum, int maximum) = 0;
    virtual void Pas(int pas) = 0;
    virtual void Position(int position) = 0;
};
