// An energy-loss process's range and inverse-range look-ups with the last answer of each kept:
// a step asks the range at its energy several times (proposal, scattering limit, loss). Both
// the electron and positron sets and the hadron set read their ranges through one.
// Valid while the source's tables stay as they are: Oublier() once they are built again.
#pragma once

#include "mc_physics/tables/VTablesParcours.h"

class VProcessusPhysique;

class CParcoursGardes : public VTablesParcours {
public:
    explicit CParcoursGardes(const VTablesParcours& source) : source_(source) {}
    // A process's look-ups (final there), read by direct calls.
    explicit CParcoursGardes(const VProcessusPhysique& source);
    void Oublier() { parcours_.valide = energie_.valide = false; }
    double GetParcours(double T, int indice) const override {
        if (parcours_.valide && T == parcours_.x && indice == parcours_.indice) return parcours_.y;
        return LireParcours(T, indice);
    }
    double GetEnergieDuParcours(double r, int indice) const override {
        if (energie_.valide && r == energie_.x && indice == energie_.indice) return energie_.y;
        return LireEnergieDuParcours(r, indice);
    }
    double GetPouvoirArret(double T, int indice) const override {
        return source_.GetPouvoirArret(T, indice);
    }

private:
    // The source's answers, then kept.
    double LireParcours(double T, int indice) const;
    double LireEnergieDuParcours(double r, int indice) const;

    struct Reponse {
        bool valide = false;
        double x = 0, y = 0;
        int indice = -1;
    };
    const VTablesParcours& source_;
    const VProcessusPhysique* processus_ = nullptr;
    mutable Reponse parcours_, energie_;
};
