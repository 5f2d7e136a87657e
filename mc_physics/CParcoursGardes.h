// An energy-loss process's range and inverse-range look-ups with the last answer of each kept:
// a step asks the range at its energy several times (proposal, scattering limit, loss). Both
// the electron and positron sets and the hadron set read their ranges through one.
// Valid while the source's tables stay as they are: Oublier() once they are built again.
#pragma once

#include "mc_physics/VTablesParcours.h"

class CParcoursGardes : public VTablesParcours {
public:
    explicit CParcoursGardes(const VTablesParcours& source) : source_(source) {}
    void Oublier() { parcours_.valide = energie_.valide = false; }
    double GetParcours(double T, int indice) const override;
    double GetEnergieDuParcours(double r, int indice) const override;
    double GetPouvoirArret(double T, int indice) const override { return source_.GetPouvoirArret(T, indice); }

private:
    struct Reponse {
        bool valide = false;
        double x = 0, y = 0;
        int indice = -1;
    };
    const VTablesParcours& source_;
    mutable Reponse parcours_, energie_;
};
