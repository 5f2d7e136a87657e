// Dose-depth curve: the dose (rad) received behind a thickness of aluminium-equivalent
// shielding (mm), tabulated at points of ascending thickness.
//
// Between two points the dose is taken as exponential in the thickness,
//     D(t) = exp(ln D1 + (ln D2 - ln D1) (t - t1) / (t2 - t1)),
// which is exact for a curve that falls exponentially; an interval with a dose that is not
// above zero is taken linear. The end intervals extrapolate the same way when they fall, and
// hold their end dose when they do not: no dose ever rises with the thickness beyond a point.
// The inverse, the thickness behind which a dose is received, takes ln t linear in the dose.
//
// Curves come from five text formats written by outside tools (codes 300 to 304); the readers
// convert every file into mm and rad, sort the points and check the curve before accepting it:
// at least two points, every thickness a finite number not below zero, every dose above zero
// and none above the dose of a thinner point (the message names the file and the point). Two
// doses at one thickness are told and their mean kept. In the column formats a comment line
// "# <thickness> not estimated ..." flags a thickness whose dose could not be estimated: it
// is no point of the curve, the dose there is bridged by the points either side, and the
// reader says so.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CCourbeDose {
public:
    // Thickness units of a file: g/cm2 of aluminium, mils of aluminium, millimetres.
    enum { UNITE_G_CM2_AL = 102, UNITE_MILS_AL = 103, UNITE_MM = 104 };
    // Dose units of a file.
    enum { UNITE_RAD = 100, UNITE_GRAY = 101 };
    // Curve kinds of the line formats.
    enum { SPHERE_PLEINE = 201, SPHERE_CREUSE = 202, DOUBLE_PLAQUE = 203 };
    // File formats.
    enum {
        FORMAT_COMMUN = 300,
        FORMAT_KARVI = 301,
        FORMAT_LIGNE_TOTAL = 302,
        FORMAT_LIGNE_SEPARE = 303,
        FORMAT_LIGNE_TROIS_FICHIERS = 304,
    };

    // Millimetres of aluminium per g/cm2 of aluminium (10 / 2.699).
    static constexpr double kFacteurEpaisseur = 3.7052;

    // Empty, thickness unit 102, dose unit 100.
    CCourbeDose();
    // The points; units 102 and 100, factor 3.7052.
    CCourbeDose(const CCourbeDose& autre);
    // The points; units 102 and 100, this curve's factor kept.
    CCourbeDose& operator=(const CCourbeDose& autre);
    virtual ~CCourbeDose();

    // Empties the points; units 102 and 100.
    void Reinitialiser();

    // Dose in rad behind t mm. Outside the curve (t at or beyond either end point) the end
    // interval extrapolates, t below 1e-6 counting as 1e-6, and the flag is set and the counter
    // raised; they are never cleared here. An empty curve gives 0 (nothing flagged), a curve of
    // one point that point's dose (flagged). A thickness that is not a number has no dose: the
    // answer is NaN, flagged and counted (never the thickness itself).
    double GetDose(double epaisseur, bool& horsCourbe, int& nbHorsCourbe) const;
    // Thickness in mm behind which the dose d (rad) is received, on a curve whose doses fall;
    // doses above the first or at or below the last extrapolate. 0 for d = 0 and for an empty
    // curve, the only thickness of a one-point curve, NaN when d is not a number.
    double GetEpaisseur(double dose) const;
    // y at x, ln y linear in x on (x1, y1)-(x2, y2), extrapolated outside: y1 at x1, y2 at x2,
    // y1 when x1 = x2, 0 when both y are 0; a 0 among x1, x2, y1, y2 counts as 1e-10.
    static double InterpolerLogLin(double x1, double x2, double y1, double y2, double x);

    // Adds a partial curve: the sum is taken on both sets of thicknesses (points closer than
    // 1e-6 mm coincide), each curve's dose read by log-linear interpolation, or extrapolation
    // on its end interval, where it has no point; the result is sorted. An empty curve becomes
    // a copy of the partial curve as it is (not sorted). A one-point curve counts as constant.
    // False, nothing changed, when the two vectors differ in length.
    bool AjouterCourbe(const std::vector<double>& epaisseurs, const std::vector<double>& doses);
    // Sorts the points by ascending thickness.
    void Trier();
    // Thicknesses (mm) that the file read flagged as not estimated, ascending.
    const std::vector<double>& GetNonEstimees() const { return nonEstimees_; }
    void AjouterNonEstimee(double epaisseur) { nonEstimees_.push_back(epaisseur); }
    // True when the curve can be used: at least two points, as many doses as thicknesses, every
    // value a finite number not below zero, thicknesses in ascending order.
    bool EstValide() const;

    // Readers: the curve in mm and rad, sorted and checked; false on failure, after a message,
    // and the curve as it was before the call. Formats 300 and 301 append to the curve, 302 and
    // 303 replace its points. On success the thickness unit becomes the one the file's
    // thicknesses were read in (the file's own when it names one; 102 for the line formats).
    // Format 300: thickness and dose, the first two words of each line, in the units set here
    // (a "millimeter" keyword line switches the thickness to mm).
    bool LireDeuxColonnes(const std::string& nomFichier);
    // Format 301: word 1 thickness, word 9 dose; the thickness unit from the file's keywords.
    bool LireFormatKarvi(const std::string& nomFichier);
    // Format 302 (and each file of 304): block 0 thicknesses in g/cm2, block 1, 2, 3 the doses
    // of kinds 203, 202, 201.
    bool LireTableau(const std::string& nomFichier, int typeCourbe);
    // Format 303: three particle groups of 4 blocks (5 when the file holds 15), summed.
    bool LireTableauSepare(const std::string& nomFichier, int typeCourbe);
    // The number blocks of a line-format file (see the .cpp); true when the pre-check passed,
    // the file opened and at least one number was read.
    bool LireColonnes(const std::string& nomFichier, std::vector<std::vector<double>>& blocs);
    // Appends the thickness multipliers found in the text lines; true when the file opened.
    bool LireMultiplicateurs(const std::string& nomFichier, std::vector<double>& multiplicateurs);

    int GetNombrePoints() const { return static_cast<int>(epaisseurs_.size()); }
    const std::vector<double>& GetEpaisseurs() const { return epaisseurs_; }
    const std::vector<double>& GetDoses() const { return doses_; }
    double GetFacteurEpaisseur() const { return facteurEpaisseur_; }
    int GetUniteEpaisseur() const { return uniteEpaisseur_; }
    void SetUniteEpaisseur(int unite) { uniteEpaisseur_ = unite; }
    int GetUniteDose() const { return uniteDose_; }
    void SetUniteDose(int unite) { uniteDose_ = unite; }

    // Name of a format code as result headers write it ("" for an unknown code).
    static std::string NomFormat(int format);
    // Millimetres per thickness unit (1 for mm and unknown codes); rad per dose unit.
    static double FacteurUniteEpaisseur(int unite);
    static double FacteurUniteDose(int unite);

private:
    enum class Lecture { Lue, Refusee, Vide };
    // LireColonnes; Refusee when the pre-check was declined or the file did not open (both
    // already told to the user), Vide when no number was read.
    Lecture LireBlocs(const std::string& nomFichier, std::vector<std::vector<double>>& blocs);
    // Empties the curve, checks the kind and reads at least blocsMin blocks, and those the
    // kind needs; the dose block of the kind in a group, or -1 once the failure was told.
    int OuvrirTableau(const std::string& nomFichier, int typeCourbe,
                      std::vector<std::vector<double>>& blocs, std::size_t blocsMin);
    // Runs the reader; on failure puts the points back as they were.
    template <class Lecteur>
    bool LireEnGardant(Lecteur lire);
    bool LireTableauTotal(const std::string& nomFichier, int typeCourbe);
    bool LireTableauGroupes(const std::string& nomFichier, int typeCourbe);
    // Shared reader of formats 300 and 301.
    bool LireLignes(const std::string& nomFichier, bool karvi);
    // Sorts, checks and reports a curve just read.
    bool Conclure(const std::string& nomFichier);

    // The dose of the interval (t1, d1)-(t2, d2) at t inside it (see the top of the file).
    static double DoseIntervalle(double t1, double t2, double d1, double d2, double t);
    // Two doses at one thickness merged into their mean: the text naming them, or "".
    std::string FusionnerDoublons();
    // True, with the text naming it, for a point whose dose is not above zero (montee: above
    // the one before).
    bool PointRefuse(const std::string& nomFichier, bool montee, std::string& texte) const;

    std::vector<double> epaisseurs_;
    std::vector<double> doses_;
    std::vector<double> nonEstimees_;
    double facteurEpaisseur_;
    int uniteEpaisseur_;
    int uniteDose_;
};
