// Histogram over contiguous groups: the edges (one more than the groups) and one content per
// group. Held by value and copied by its owner.
#pragma once

#include "mc_runs/VHistogramme.h"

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

protected:
    // Exchanges the lower edges and contents of two groups (the sort's step).
    virtual void Echanger(int i, int j);

    std::vector<double> bornes_;
    std::vector<double> contenus_;

private:
    // True while the edges strictly increase: the group look-up then bisects.
    bool croissantes_ = true;
    void VerifierCroissance();
};
