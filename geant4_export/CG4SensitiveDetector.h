#pragma once
// Histogram settings of one scoring kind of a generated Geant4 application: a linear or
// logarithmic energy (or LET) scale, its bounds, and bins given by their width or their number.
// Bounds are MeV for dose and interactions, MeV/(g/cm2) for LET; the logarithmic width is in
// decades (upper edge / lower edge = 10^pasLog).
#include <cstdint>

class CG4SensitiveDetector {
public:
    virtual ~CG4SensitiveDetector() = default;

    int32_t nbGroupesLin = 1000;
    double emaxLin = 100.0;
    double eminLin = 0.0;
    double pasLin = 1.0;
    int32_t nbGroupesLog = 1000;
    double emaxLog = 100.0;
    double eminLog = 0.001;
    double pasLog = 0.0008;
    bool lineaire = true;
    bool parPas = true;
};

// Scoring kinds 600 "Dose", 601 "LET", 602 "Interactions": one type each so the three
// settings objects of an export cannot be mixed up.
class CG4Dose : public CG4SensitiveDetector {};
class CG4LETSpectrum : public CG4SensitiveDetector {};
class CG4Interactions : public CG4SensitiveDetector {};

// Whether the generated group loops can use the settings: finite, ordered bounds, a positive
// step or a bin count from 1 to 100000 for the scale in use, a positive logarithmic lower bound.
bool ReglageHistogrammeValide(const CG4SensitiveDetector& r);
