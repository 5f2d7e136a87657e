// Observer of an adjoint run: the adjoint histories report to it; the drivers install their
// own kinds. The engine owns it and frees it through this base.
#pragma once

class CMonteCarloInverse;

class CMCAEvenements {
public:
    explicit CMCAEvenements(CMonteCarloInverse* moteur = nullptr) : moteur(moteur) {}
    virtual ~CMCAEvenements() = default;

    CMonteCarloInverse* moteur;
};
