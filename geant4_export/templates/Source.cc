/*
 * Models the particle source: it prepares an energy spectrum and draws energies, positions and
 * directions from it. InitialisationSpectre must run before the random energy getters, as it fills
 * the refined spectrum, its running integral, the inverse table and the weights, each built from
 * the one before. Positions and directions depend only on the sphere radius and the fixed vectors.
 * Drawing an energy from the whole spectrum also writes the global poidsCourant_.
 */
#include "Source.hh"
#include "G4SystemOfUnits.hh"

#include <cmath>
#include <cstdio>
#include <iomanip>

extern G4double poidsCourant_;

Source::Source()
{
    Initialisation();
}

Source::~Source()
{
}

void Source::Initialisation()
{
    typeSource_ = SOURCE_PONCTUELLE;
    typePas_ = PAS_LINEAIRE;
    typeInterpolation_ = INTERPOLATION_LINEAIRE;
    energieFixe_ = 0.;
    positionFixe_ = G4ThreeVector(0., 0., 0.);
    directionFixe_ = G4ThreeVector(0., 0., 0.);
    spectre_.Vider();
    eMin_ = 0.;
    eMax_ = 0.;
    duree_ = 0.;
    energieIncidente_ = 0.;
    nombreTotalDeParticules_ = 0.;
    rayonSphereSource_ = 0.;
    // Tolerance for energy comparisons at the spectrum bounds, where pow and log10 may miss the
    // exact value.
    epsilon_ = 1.E-6;
    pi_ = 2. * asin(1.);
    nbValeursDeTest_ = 0;
}

void Source::InitialisationPourTestEnergie()
{
    comptageTest_.clear();
    // One counter per point of spectreR_, so the refined spectrum has to exist before this call.
    for (int i = 0; i < spectreR_.Dimension(); i++) comptageTest_.push_back(0);
}

void Source::InitialisationPourTestRandom()
{
    comptageRandom_.clear();
    for (int i = 0; i < 1000; i++) comptageRandom_.push_back(0);
}

void Source::InitialisationSpectre()
{
    // Comes first because it fills spectre_ and sets eMin_ and eMax_, which all later steps read.
    TestSpectreMonoEnergetique();
    // TestSpectreUniforme();
    spectre_.TrierCroissant();

    spectreR_ = spectre_;
    typePas_ = PAS_LOGARITHMIQUE;
    typeInterpolation_ = spectre_.TestPourLogarithme() ? INTERPOLATION_LOGARITHMIQUE : INTERPOLATION_LINEAIRE;

    // Each interval is cut in two: the 23 points of the test spectrum have 22 intervals, so 22 * 2
    // + 1 = 45 points are inserted.
    Rediscretisation2(eMin_, eMax_, 2, typePas_, typeInterpolation_);
    spectreR_.CalculsMinMax();
    spectreR_.Xmin_ = floor(spectreR_.Xmin_ * 1.E10) / 1.E10;
    spectreR_.Xmax_ = floor(spectreR_.Xmax_ * 1.E10) / 1.E10;

    // Running integral: each energy x is paired with the integral of the spectrum from eMin_ to x.
    spectreRIntegraleXminX_.Vider();
    for (int i = 0; i < spectreR_.Dimension(); i++) {
        const double x = spectreR_.GetX(i);
        if (x >= eMin_ - epsilon_ && x <= eMax_ + epsilon_)
            spectreRIntegraleXminX_.InsererValeurs(x, spectreR_.IntegraleEntreDeuxBornes(eMin_, x, typeInterpolation_));
    }

    // Has to precede the next loop, which divides by this total.
    CalculNombreTotalDeParticules();

    // Inverse table: the cumulated fraction is the abscissa and the energy the ordinate. With
    // fractions 0, 0.25 and 1 at energies 1, 2 and 4, a random 0.625 lies halfway in the second
    // interval and gives 3. A zero total leaves the table empty.
    energiesAleatoires_.Vider();
    for (int i = 0; i < spectreRIntegraleXminX_.Dimension(); i++) {
        const double x = spectreRIntegraleXminX_.GetX(i);
        if (x >= eMin_ - epsilon_ && x <= eMax_ + epsilon_ && nombreTotalDeParticules_ > 0)
            energiesAleatoires_.InsererValeurs(spectreRIntegraleXminX_.GetY(i) / nombreTotalDeParticules_, x);
    }
    CalculPoids();
}

// Stores one weight per interval of spectreR_, under its lower bound, so poids_ has one entry
// fewer than the spectrum has points. A constant flux of 10 over 2 MeV with a surface of 3 cm2
// gives 60.
void Source::CalculPoids()
{
    poids_.Vider();
    for (int i = 0; i + 1 < spectreR_.Dimension(); i++) {
        DataSet intervalle;
        intervalle.InsererValeurs(spectreR_.GetX(i), spectreR_.GetY(i));
        intervalle.InsererValeurs(spectreR_.GetX(i + 1), spectreR_.GetY(i + 1));
        const double integrale =
            intervalle.IntegraleEntreDeuxBornes(spectreR_.GetX(i), spectreR_.GetX(i + 1), typeInterpolation_);
        poids_.InsererValeurs(spectreR_.GetX(i), integrale * CalculSurfaceSource());
    }
}

void Source::Rediscretisation(double xmin, double xmax, int nbValeurs, int typePas, int typeInterpolation)
{
    // Cleared before the argument tests, so rejected arguments leave an empty spectrum and not the
    // previous one.
    spectreR_.Vider();
    if (nbValeurs < 2 || xmin == xmax) return;
    if (typePas == PAS_LOGARITHMIQUE && (xmin <= 0. || xmax <= 0.)) return;
    const double pas =
        typePas == PAS_LOGARITHMIQUE ? (log10(xmax) - log10(xmin)) / nbValeurs : (xmax - xmin) / nbValeurs;
    // nbValeurs counts steps, so one point more is produced: 1 to 100 in 2 logarithmic steps gives
    // 1, 10 and 100.
    for (int i = 0; i <= nbValeurs; i++) {
        const double x = typePas == PAS_LOGARITHMIQUE ? pow(10., log10(xmin) + i * pas) : xmin + i * pas;
        spectreR_.InsererValeurs(x, spectre_.Y(x, typeInterpolation));
    }
}

// Unlike Rediscretisation, this keeps the original points and adds intermediate ones between
// neighbours, so narrow peaks are not stepped over. It relies on spectre_ being sorted by energy.
// For points 1, 2, 4, 8 and a linear range of 3 to 6 with 2 steps, it inserts 3, 3.5, 4, 5, 6.
void Source::Rediscretisation2(double xmin, double xmax, int nbValeursIntermediaires, int typePas,
                               int typeInterpolation)
{
    spectreR_.Vider();
    if (nbValeursIntermediaires < 2 || xmin == xmax) return;
    if (xmin > xmax) {
        const double t = xmin;
        xmin = xmax;
        xmax = t;
    }
    if (typePas == PAS_LOGARITHMIQUE && (xmin <= 0. || xmax <= 0.)) return;
    const int n = spectre_.Dimension();
    if (n < 2) return;
    // A range entirely outside the spectrum leaves spectreR_ empty.
    if (xmin >= eMax_ || xmax <= eMin_) return;
    int indMin = 0;
    if (xmin > eMin_) {
        indMin = n - 1;
        for (int i = 0; i + 1 < n; i++)
            if (spectre_.GetX(i) <= xmin && xmin < spectre_.GetX(i + 1)) {
                // The first original point strictly above xmin; the part from xmin up to it is
                // handled separately below.
                indMin = i + 1;
                break;
            }
    }
    int indMax = n - 1;
    if (xmax < eMax_) {
        indMax = 0;
        for (int i = n - 1; i >= 0; i--)
            if (spectre_.GetX(i) <= xmax) {
                // Searching downwards finds the last original point not above xmax.
                indMax = i;
                break;
            }
    }
    // Evenly spaced points from a to b (b excluded unless asked), on a log scale when asked.
    struct Morceau {
        static void Ajouter(Source& s, double a, double b, int nb, bool avecFin, int typePas, int typeInterpolation)
        {
            // Without the end point, the next piece can start on it and no energy is inserted
            // twice.
            const int fin = avecFin ? nb : nb - 1;
            for (int k = 0; k <= fin; k++) {
                double x;
                if (typePas == PAS_LOGARITHMIQUE)
                    x = pow(10., log10(a) + k * (log10(b) - log10(a)) / nb);
                else
                    x = a + k * (b - a) / nb;
                s.spectreR_.InsererValeurs(x, s.spectre_.Y(x, typeInterpolation));
            }
        }
    };
    if (xmin != spectre_.GetX(indMin) && xmin < spectre_.GetX(indMin))
        Morceau::Ajouter(*this, xmin, spectre_.GetX(indMin), nbValeursIntermediaires, false, typePas, typeInterpolation);
    for (int i = indMin; i < indMax; i++)
        Morceau::Ajouter(*this, spectre_.GetX(i), spectre_.GetX(i + 1), nbValeursIntermediaires, false, typePas,
                         typeInterpolation);
    // The pieces above leave out their end, so the spectrum is closed here: by a partial piece
    // that includes xmax, or by the last original point.
    if (xmax != spectre_.GetX(indMax) && xmax > spectre_.GetX(indMax))
        Morceau::Ajouter(*this, spectre_.GetX(indMax), xmax, nbValeursIntermediaires, true, typePas, typeInterpolation);
    else
        spectreR_.InsererValeurs(spectre_.GetX(indMax), spectre_.GetY(indMax));
}

// Looks up a uniform number in the inverse table, so energies follow the spectrum. The matching
// weight goes to poidsCourant_ as a side effect. With fewer than two table points the energy is 0.
double Source::GetEnergieAleatoire()
{
    const double u = G4UniformRand();
    const double energie = energiesAleatoires_.Dimension() >= 2 ? energiesAleatoires_.Y(u, INTERPOLATION_LINEAIRE) : 0.;
    poidsCourant_ = GetPoids(energie);
    return energie;
}

// Draws uniformly inside one interval and leaves poidsCourant_ alone. Valid indices stop at
// Dimension() - 2, since an interval needs its upper point; others return 0.
double Source::GetEnergieAleatoire(int indice)
{
    if (indice < 0 || indice + 1 >= spectreR_.Dimension()) return 0.;
    const double e1 = spectreR_.GetX(indice), e2 = spectreR_.GetX(indice + 1);
    return e1 + G4UniformRand() * (e2 - e1);
}

double Source::GetEnergieFixe()
{
    return energieFixe_;
}

G4ThreeVector Source::GetPositionInitiale()
{
    // A uniform cosine, not a uniform angle, spreads the points evenly over the sphere instead of
    // crowding them at the poles.
    const double cosTheta = 2. * G4UniformRand() - 1.;
    const double sinTheta = sqrt(fabs(1. - cosTheta * cosTheta));
    const double phi = 2. * pi_ * G4UniformRand();
    return G4ThreeVector(rayonSphereSource_ * sinTheta * cos(phi), rayonSphereSource_ * sinTheta * sin(phi),
                         rayonSphereSource_ * cosTheta);
}

G4ThreeVector Source::GetDirectionInitiale()
{
    const double cosTheta = 2. * G4UniformRand() - 1.;
    const double sinTheta = sqrt(fabs(1. - cosTheta * cosTheta));
    const double phi = 2. * pi_ * G4UniformRand();
    return G4ThreeVector(sinTheta * cos(phi), sinTheta * sin(phi), cosTheta);
}

// Aims at a second random point of the source sphere. From a position on that sphere, this gives
// inward directions with a cosine distribution. If both points coincide there is no direction to
// normalise, so an isotropic one is drawn.
G4ThreeVector Source::GetDirectionInitiale(G4ThreeVector position)
{
    const G4ThreeVector cible = GetPositionInitiale();
    G4ThreeVector d(cible.x() - position.x(), cible.y() - position.y(), cible.z() - position.z());
    return d.mag() > 0. ? d.unit() : GetDirectionInitiale();
}

G4ThreeVector Source::GetPositionFixe()
{
    return positionFixe_;
}

G4ThreeVector Source::GetDirectionFixe()
{
    return directionFixe_;
}

double Source::CalculSurfaceSource()
{
    // Only the isotropic source has a surface; for the other types the weights computed from it
    // are 0.
    if (typeSource_ != SOURCE_ISOTROPE) return 0.;
    // Centimetres match the flux unit per cm2: a radius of 100 mm becomes 10 cm and a surface of
    // about 1257 cm2.
    const double r = rayonSphereSource_ * 0.1;  // mm -> cm
    return 4. * pi_ * r * r;
}

void Source::CalculNombreTotalDeParticules()
{
    nombreTotalDeParticules_ =
        spectreR_.Dimension() >= 1 ? spectreR_.IntegraleEntreDeuxBornes(eMin_, eMax_, typeInterpolation_) : 0.;
    // Written as a negated test so that a NaN, which fails every comparison, also becomes 0.
    if (!(nombreTotalDeParticules_ > 0.)) nombreTotalDeParticules_ = 0.;
}

double Source::GetNombreTotalDeParticules()
{
    return nombreTotalDeParticules_;
}

double Source::GetPoids()
{
    return nombreTotalDeParticules_ * CalculSurfaceSource() * 0.5;
}

// Intervals include their lower bound and exclude the upper one. Energies at or above the last
// point take the last weight; those below the first point, or an empty table, give the neutral
// weight 1.
double Source::GetPoids(double energie)
{
    const int n = spectreR_.Dimension();
    for (int i = 0; i + 1 < n && i < poids_.Dimension(); i++)
        if (spectreR_.GetX(i) <= energie && energie < spectreR_.GetX(i + 1)) return poids_.GetY(i);
    if (n >= 1 && energie >= spectreR_.GetX(n - 1) && poids_.Dimension() >= 1)
        return poids_.GetY(poids_.Dimension() - 1);
    return 1.;
}

static void EcrireSpectre(FILE* fichier, const char* titre, DataSet& spectre)
{
    // A null file is accepted and nothing is written.
    if (!fichier) return;
    fprintf(fichier, "#\n# %s\n#\n", titre);
    fprintf(fichier, "# %7s %14s %14s \n", "Gr", "Energy", "Flux");
    fprintf(fichier, "# %7s %14s %14s \n", "#", "(MeV)", "(/cm\xB2/MeV)");
    for (int i = 0; i < spectre.Dimension(); i++)
        fprintf(fichier, "# %7d%14.5e%14.5e\n", i + 1, spectre.GetX(i), spectre.GetY(i));
    fprintf(fichier, "#\n");
}

void Source::EcrireSpectreInitial(FILE* fichier)
{
    EcrireSpectre(fichier, "Initial Spectrum", spectre_);
}

void Source::EcrireSpectreRediscretise(FILE* fichier)
{
    EcrireSpectre(fichier, "Rediscretized Spectrum", spectreR_);
}

void Source::TestSourcePonctuelle()
{
    positionFixe_ = G4ThreeVector(0., 0., 100.);
    directionFixe_ = G4ThreeVector(0., 0., -1.);
    eMin_ = 1.E-4;
    // Uses energieFixe_, which must be set beforehand; 10 GeV gives an upper bound of 20000 MeV.
    eMax_ = 2. * energieFixe_;
}

static void ImprimerSpectre(DataSet& spectre)
{
    G4cout << G4endl;
    for (int i = 0; i < spectre.Dimension(); i++)
        G4cout << std::setw(6) << i + 1 << std::setw(15) << spectre.GetX(i) << std::setw(15) << spectre.GetY(i)
               << G4endl;
    G4cout << G4endl;
}

void Source::TestSpectreUniforme()
{
    spectre_.Vider();
    // Twenty points from 0.5 to 10 with the same flux.
    for (int i = 1; i <= 20; i++) spectre_.InsererValeurs(0.5 * i, 1.E10);
    G4cout << "Spectre Uniforme" << G4endl;
    spectre_.CalculsMinMax();
    eMin_ = spectre_.GetXmin();
    eMax_ = spectre_.GetXmax();
    duree_ = 1.;
    ImprimerSpectre(spectre_);
}

void Source::TestSpectreMonoEnergetique()
{
    // Pairs of energy in MeV and flux, in rising order, with a small bump at 5 and the main peak
    // at 10.E03 between two close neighbours.
    const double points[23][2] = {{0.5, 1.E-18}, {1., 1.E-17},     {1.5, 1.E-16},    {2., 1.E-15},  {2.5, 1.E-14},
                                  {3., 1.E-13},  {3.5, 1.E-12},    {4., 1.E-11},     {4.99, 1.E-10}, {5., 1.E-10},
                                  {5.01, 1.E-10}, {6., 1.E-11},    {6.5, 1.E-12},    {7., 1.E-13},  {7.5, 1.E-14},
                                  {8., 1.E-15},  {8.5, 1.E-16},    {9., 1.E-17},     {9.5, 1.E-18}, {10., 1.E-19},
                                  {9.99E03, 1.E-19}, {10.E03, 1.E10}, {10.01E03, 1.E-19}};
    spectre_.Vider();
    for (int i = 0; i < 23; i++) spectre_.InsererValeurs(points[i][0], points[i][1]);
    G4cout << "Spectre \xE0 10 GeV" << G4endl;
    // The same energy as the main peak: 10 GeV is 10000 in internal units.
    energieFixe_ = 10. * GeV;
    // The bounds are computed before they are read; here they become 0.5 and 10010.
    spectre_.CalculsMinMax();
    eMin_ = spectre_.GetXmin();
    eMax_ = spectre_.GetXmax();
    duree_ = 1.;
    ImprimerSpectre(spectre_);
}
