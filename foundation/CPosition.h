#pragma once
// A position along a path (a particle track, a ray sample) with values its user attaches.

#include <cstdint>
#include <optional>
#include <string>

class CPosition {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double valeur1 = 0.0;  // attached by the user (for instance kinetic energy, MeV)
    double valeur2 = 0.0;  // attached by the user (for instance deposited energy, MeV)
    int32_t entier1 = 0;   // attached by the user (for instance a process code)
    int32_t entier2 = 0;
    std::optional<std::string> texte;  // optional owned text (for instance a process name)

    CPosition() = default;
    CPosition(const CPosition&) = default;
    CPosition& operator=(const CPosition&) = default;
    CPosition(CPosition&&) = default;
    CPosition& operator=(CPosition&&) = default;
    virtual ~CPosition() = default;
};
