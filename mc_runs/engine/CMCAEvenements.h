// Observer of an adjoint run: the adjoint histories report to it at the start of a calculation,
// at every history (group from 1, history index from 0) and at the end; the drivers install
// their own kinds. The engine owns it and frees it through this base.
#pragma once

#include <cstdint>

class CCalculPrevu;
class CMonteCarloInverse;

class CMCAEvenements {
public:
    explicit CMCAEvenements(CMonteCarloInverse* moteur = nullptr) : moteur(moteur) {}
    virtual ~CMCAEvenements() = default;

    virtual void DebutCalcul(CCalculPrevu&) {}
    virtual void Avancement(CCalculPrevu&, int, int64_t) {}
    virtual void FinCalcul(CCalculPrevu&) {}

    CMonteCarloInverse* moteur;
};
