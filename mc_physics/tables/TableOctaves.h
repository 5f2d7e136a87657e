// Values of a function of the energy on a grid read without a logarithm: each binary octave
// [2^k, 2^(k+1)) holds 2^b points uniform in E, E = 2^k (1 + j / 2^b), so that the ratio of two
// neighbours lies between 1 + 2^-(b+1) and 1 + 2^-b (a log grid within a factor of two of its
// step). The point below E is its binary exponent and the first b bits of its mantissa; between
// two points the value is linear in E. An interval that holds one of the function's breaks (a
// kink or a step, where no linear form is close) is left to the function itself. A lookup costs
// a few integer operations and one multiply-add, allocates nothing and keeps no state, so a built
// table may be read by several threads.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

class CTableOctaves {
public:
    // f at every point from the octave holding emin to the point at or above emax, 2^bits points
    // an octave (bits in 1..20), the intervals that hold (ends included) an energy of ruptures
    // marked as not read; empty for bounds that are not normal, finite and increasing.
    template <class F>
    void Construire(double emin, double emax, int bits, F f,
                    const std::vector<double>& ruptures = {}) {
        valeurs_.clear();
        rompus_.clear();
        if (!(emin >= 1e-300 && emin < emax && emax <= 1e300) || bits < 1 || bits > 20) return;
        bits_ = bits;
        decalage_ = 52 - bits;
        masque_ = (std::uint64_t{1} << decalage_) - 1;
        echelle_ = std::ldexp(1.0, bits - 52);
        exposant0_ = std::ilogb(emin);
        const int parOctave = 1 << bits;
        bas_ = std::ldexp(1.0, exposant0_);
        const int octaves = std::ilogb(emax) - exposant0_ + 1;
        valeurs_.reserve(static_cast<size_t>(octaves) * parOctave + 1);
        for (int k = 0; k < octaves; ++k)
            for (int j = 0; j < parOctave; ++j)
                valeurs_.push_back(
                    f(std::ldexp(1.0 + static_cast<double>(j) / parOctave, exposant0_ + k)));
        haut_ = std::ldexp(1.0, exposant0_ + octaves);
        valeurs_.push_back(f(haut_));
        rompus_.assign(valeurs_.size() - 1, 0);
        for (size_t i = 0; i + 1 < valeurs_.size(); ++i)
            for (double r : ruptures)
                if (r >= Energie(i) && r <= Energie(i + 1)) rompus_[i] = 1;
    }
    void Vider() {
        valeurs_.clear();
        rompus_.clear();
        bas_ = haut_ = 1.0;
    }
    bool Vide() const { return valeurs_.empty(); }
    // The energies the table holds: [Bas(), Haut()], Haut() the last point.
    double Bas() const { return bas_; }
    double Haut() const { return haut_; }
    size_t Taille() const { return valeurs_.size(); }
    double Energie(size_t i) const {
        const int parOctave = 1 << bits_;
        const int k = static_cast<int>(i >> bits_), j = static_cast<int>(i) & (parOctave - 1);
        return std::ldexp(1.0 + static_cast<double>(j) / parOctave, exposant0_ + k);
    }
    double ValeurPoint(size_t i) const { return valeurs_[i]; }

    // The value at E into v; false (v untouched) for E outside [Bas(), Haut()), a NaN, an
    // interval marked at the building or an empty table.
    bool Valeur(double E, double& v) const {
        if (!(E >= bas_ && E < haut_)) return false;
        std::uint64_t b;
        std::memcpy(&b, &E, sizeof b);
        const int exposant = static_cast<int>(b >> 52) - 1023;
        const std::uint64_t mantisse = b & 0x000FFFFFFFFFFFFFull;
        const int j = static_cast<int>(mantisse >> decalage_);
        const size_t i = (static_cast<size_t>(exposant - exposant0_) << bits_) + j;
        if (rompus_[i]) return false;
        // The position within the interval: the mantissa's bits below the first b, over 2^(52-b).
        const std::uint64_t reste = mantisse & masque_;
        const double t = static_cast<double>(reste) * echelle_;
        const double y0 = valeurs_[i];
        v = y0 + t * (valeurs_[i + 1] - y0);
        return true;
    }

private:
    int bits_ = 1;
    int decalage_ = 51;  // 52 - bits: the mantissa's bits below a point's
    std::uint64_t masque_ = (std::uint64_t{1} << 51) - 1;  // those bits
    double echelle_ = 0.0;                                 // 2^(bits - 52)
    int exposant0_ = 0;
    // Empty bounds until built: no energy lies within them.
    double bas_ = 1.0, haut_ = 1.0;
    std::vector<double> valeurs_;
    std::vector<unsigned char> rompus_;  // one per interval
};
