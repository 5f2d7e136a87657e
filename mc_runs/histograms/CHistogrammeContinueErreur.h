// Histogram with batch statistics: every batch sets one value per group (InsertionData by
// group index); the sums of the values and of their squares and the count give the relative
// standard error of the mean in percent. The threads' histograms are merged with Ajouter.
#pragma once

#include "mc_runs/histograms/CHistogrammeContinue.h"

#include <cstdint>
#include <vector>

class CHistogrammeContinueErreur : public CHistogrammeContinue {
public:
    CHistogrammeContinueErreur();
    CHistogrammeContinueErreur(const CHistogrammeContinueErreur&) = default;
    CHistogrammeContinueErreur& operator=(const CHistogrammeContinueErreur& autre);
    ~CHistogrammeContinueErreur() override = default;

    void Vider() override;
    // Contents, sums and counts 0, errors 100.
    void RemiseAZero() override;
    void InsertionGroupe(double xmin, double xmax, double valeur) override;
    // The content takes the batch value; sum, sum of squares and count grow.
    bool InsertionData(int groupe, double valeur) override;
    using CHistogrammeContinue::InsertionData;

    // One more batch of value v in the group: the content (the run's total) grows by v, and so
    // do the sums and the count. False outside the groups.
    bool AjouterLot(int groupe, double valeur);
    // The share of every group's content not counted yet becomes one more batch value (a
    // group that scored nothing in the batch counts a value of 0): a histogram filled history
    // by history during a batch gives its batch statistics this way.
    void CompterLot();
    // Adds the other's contents and statistics group by group when both have the same positive
    // number of groups; otherwise nothing.
    void Ajouter(const CHistogrammeContinueErreur& autre);
    // Error of every group that has scored (positive sum of its values):
    // 100 sqrt(S2/S1^2 - 1/N), 100 for N <= 1, kept within 0 to 100.
    bool CalculerErreurs();
    // The error the group would have with one more value v and m more batches; changes nothing.
    double EstimerErreur(int groupe, double valeur, double lots) const;

    double GetErreur(int groupe) const;
    double GetSomme(int groupe) const;
    double GetSommeCarres(int groupe) const;
    std::uint32_t GetNombre(int groupe) const;

protected:
    void Echanger(int i, int j) override;
    double ErreurGroupe(int groupe) const override { return GetErreur(groupe); }
    bool AvecErreurs() const override { return true; }

private:
    std::vector<double> sommesCarres_;
    std::vector<double> sommes_;
    std::vector<double> erreurs_;
    std::vector<std::uint32_t> nombres_;
};
