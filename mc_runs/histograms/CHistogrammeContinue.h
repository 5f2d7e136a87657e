// Histogram over contiguous groups: the edges (one more than the groups) and one content per
// group. Held by value and copied by its owner.
#pragma once

#include "mc_runs/histograms/VHistogramme.h"

#include <cstdint>
#include <vector>

class CHistogrammeContinue : public VHistogramme {
public:
    CHistogrammeContinue() = default;
    CHistogrammeContinue(const CHistogrammeContinue&) = default;
    CHistogrammeContinue& operator=(const CHistogrammeContinue& autre);
    ~CHistogrammeContinue() override = default;

    void Vider() override;
    void RemiseAZero() override;
    int Dimension() const override { return static_cast<int>(contenus_.size()); }
    double GetXMin(int groupe) const override;
    double GetXMax(int groupe) const override;
    double GetData(double x) const override;
    double GetData(int groupe) const override;
    void InsertionGroupe(double xmin, double xmax, double valeur) override;
    bool InsertionData(double x, double valeur) override;
    bool InsertionData(int groupe, double valeur) override;
    bool CumulerData(double x, double poids) override;
    bool ComptageData(double x) override;
    void TrierCroissant() override;
    int GetGroupe(double x) const override;

    const std::vector<double>& Bornes() const { return bornes_; }
    // Whether the look-up reads the index of the edges (made by the first accumulation).
    bool GroupesIndexes() const { return !cases_.empty(); }

protected:
    // Exchanges the lower edges and contents of two groups (the sort's step).
    virtual void Echanger(int i, int j);

    std::vector<double> bornes_;
    std::vector<double> contenus_;

private:
    // True while the edges strictly increase: the group look-up then bisects.
    bool croissantes_ = true;
    void VerifierCroissance();

    // Index of the inner edges b(1) .. b(n-1) when they are positive and strictly increase:
    // the bit patterns of positive doubles grow with their values, so the value x between b(1)
    // and b(n-1) falls in the case (bits(x) - bits(b(1))) >> decalage, and the case's entry is
    // the first edge at or above the case's lowest value. The first edge at or above x lies
    // between the entries of that case and of the next. Made by the first accumulation after
    // the edges change (the look-up bisects meanwhile), empty when the edges do not allow it;
    // every change of the edges drops it.
    std::vector<int32_t> cases_;
    std::uint64_t baseCases_ = 0;
    int decalageCases_ = 0;
    double basCases_ = 0, hautCases_ = 0;  // b(1) and b(n-1) when it was made
    bool casesAJour_ = false;
    void ConstruireCases();
    void OublierCases() {
        cases_.clear();
        casesAJour_ = false;
    }
};
