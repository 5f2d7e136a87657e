#pragma once
// Growable vector of doubles (the thickness met along every direction of a detector).

#include <algorithm>
#include <vector>

class CDVecteur {
public:
    CDVecteur() = default;
    CDVecteur(const CDVecteur&) = default;
    CDVecteur& operator=(const CDVecteur&) = default;
    virtual ~CDVecteur() = default;

    CDVecteur& Affecter(const CDVecteur& source) {
        valeurs_.assign(source.valeurs_.begin(), source.valeurs_.end());
        return *this;
    }
    // The value at i clamped into the vector; the vector must not be empty (0.0 when it is).
    double GetValeur(int i) const { return GetValeurProtegee(i); }
    // 0.0 for an empty vector, else the value at i clamped into [0, n - 1].
    double GetValeurProtegee(int i) const {
        if (valeurs_.empty()) return 0.0;
        if (i < 0) return valeurs_.front();
        if (static_cast<size_t>(i) >= valeurs_.size()) return valeurs_.back();
        return valeurs_[static_cast<size_t>(i)];
    }
    int Dimension() const { return static_cast<int>(valeurs_.size()); }
    void Ajouter(double v) { valeurs_.push_back(v); }
    void Vider() { valeurs_.clear(); }
    // Room for n values, taken now (by the calling thread) so that filling it later allocates
    // nothing.
    void Reserver(int n) { valeurs_.reserve(static_cast<size_t>(std::max(n, 0))); }
    // n values (new ones 0.0), written in place through Donnees.
    void Redimensionner(int n) { valeurs_.resize(static_cast<size_t>(std::max(n, 0)), 0.0); }
    double* Donnees() { return valeurs_.data(); }
    const double* Donnees() const { return valeurs_.data(); }

private:
    std::vector<double> valeurs_;
};
