/*
 * Scores what one sensitive volume receives during a run and writes it as listing text. Bins are
 * first laid out from the source's energies; histories then add their weighted dose to running
 * sums, and closing a stratum turns those sums into a relative error. Crossing counts become
 * fluences in a separate step that adds to what is already there, so the counts have to be zeroed
 * between two such steps. The writers change nothing: they scale the stored totals and spectra by
 * a factor given by the caller.
 */
#include "mc_runs/scoring/CTraitementResultats.h"

#include <algorithm>
#include <cmath>

#include "foundation/CFichAsc.h"
#include "mc_base/CodesProcessus.h"
#include "mc_runs/sources/CSource.h"
#include "physics_data/CParticule.h"
#include "platform/Texte.h"

namespace {

// A plain value compared with source.typeSource. It stands as a case label beside the CSource
// enumerators, so it has to differ from those used in that switch or the switch no longer
// compiles.
constexpr int kSourceSpectreAdjointe = 109;

// Adds no line break of its own; callers put "\n" in the text where they want one.
void Ligne(CFichAsc& f, const std::string& texte) { f.EcrireTexte(texte); }

}  // namespace

// Replaces byte by byte, so the length is kept and an empty name stays empty: "a b\n" becomes
// "a_b_".
std::string NomSurUneLigne(const std::string& nom) {
    std::string s = nom;
    for (char& c : s) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the <= 0x20 test;
        // without the cast, 0xC3 (-61) in an accented UTF-8 name would turn into "_".
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) c = '_';
    }
    return s;
}

// The copy constructor goes through here too, so a new field has to be added to this list or both
// kinds of copy lose it.
CTraitementResultats& CTraitementResultats::operator=(const CTraitementResultats& a) {
    // Needed because Vider() would otherwise wipe the very object about to be copied.
    if (this == &a) return *this;
    Vider();
    constantes = a.constantes;
    codeParticule = a.codeParticule;
    // Both objects then point to the same particle, which neither of them owns.
    particule = a.particule;
    typeSource = a.typeSource;
    surface = a.surface;
    volume = a.volume;
    masse = a.masse;
    hSourceGroupes = a.hSourceGroupes;
    hSourceEnergie = a.hSourceEnergie;
    hEntreePrimaires = a.hEntreePrimaires;
    hEntree = a.hEntree;
    hSourceCanaux = a.hSourceCanaux;
    hFluence = a.hFluence;
    hTraverseeElectrons = a.hTraverseeElectrons;
    hTraverseePhotons = a.hTraverseePhotons;
    hFluenceElectrons = a.hFluenceElectrons;
    hFluencePhotons = a.hFluencePhotons;
    hAngles = a.hAngles;
    energieTotaleRun = a.energieTotaleRun;
    energieEtapePrimaires = a.energieEtapePrimaires;
    energieEtapeSecondaires = a.energieEtapeSecondaires;
    energieHistoirePrimaires = a.energieHistoirePrimaires;
    energieHistoireSecondaires = a.energieHistoireSecondaires;
    energieSommePrimaires = a.energieSommePrimaires;
    energieSommeSecondaires = a.energieSommeSecondaires;
    energieGroupePrimaires = a.energieGroupePrimaires;
    energieGroupeSecondaires = a.energieGroupeSecondaires;
    energieSpectrePrimaires = a.energieSpectrePrimaires;
    energieSpectreSecondaires = a.energieSpectreSecondaires;
    energieCalculPrimaires = a.energieCalculPrimaires;
    energieCalculSecondaires = a.energieCalculSecondaires;
    energieRunPrimaires = a.energieRunPrimaires;
    energieRunSecondaires = a.energieRunSecondaires;
    doseTotaleRun = a.doseTotaleRun;
    doseRunPrimaires = a.doseRunPrimaires;
    doseRunSecondaires = a.doseRunSecondaires;
    doseCalculPrimaires = a.doseCalculPrimaires;
    doseCalculSecondaires = a.doseCalculSecondaires;
    doseGroupePrimaires = a.doseGroupePrimaires;
    doseGroupeSecondaires = a.doseGroupeSecondaires;
    copieEnergieBremsRun = a.copieEnergieBremsRun;
    copieDoseBremsRun = a.copieDoseBremsRun;
    energieBremsEtape = a.energieBremsEtape;
    energieBremsHistoire = a.energieBremsHistoire;
    energieBremsSomme = a.energieBremsSomme;
    energieBremsGroupe = a.energieBremsGroupe;
    energieBremsSpectre = a.energieBremsSpectre;
    doseBremsGroupe = a.doseBremsGroupe;
    energieBremsCalcul = a.energieBremsCalcul;
    doseBremsCalcul = a.doseBremsCalcul;
    energieBremsRun = a.energieBremsRun;
    doseBremsRun = a.doseBremsRun;
    erreurRelative = a.erreurRelative;
    sommeDoses = a.sommeDoses;
    sommeCarres = a.sommeCarres;
    sommeStrates = a.sommeStrates;
    debutStrate = a.debutStrate;
    erreurRelative2 = a.erreurRelative2;
    sommeDoses2 = a.sommeDoses2;
    sommeCarres2 = a.sommeCarres2;
    hSecondaires = a.hSecondaires;
    hSecondairesIonisation = a.hSecondairesIonisation;
    hSecondairesBrems = a.hSecondairesBrems;
    hSecondaires330 = a.hSecondaires330;
    hSecondaires331 = a.hSecondaires331;
    hSecondaires332 = a.hSecondaires332;
    hSortieMonde = a.hSortieMonde;
    hAdjoint19 = a.hAdjoint19;
    hFluenceTransmise = a.hFluenceTransmise;
    hAdjoint21 = a.hAdjoint21;
    canauxUtilisateur = a.canauxUtilisateur;
    energiesUtilisateur = a.energiesUtilisateur;
    hTraverseeUtilisateur = a.hTraverseeUtilisateur;
    hFluenceUtilisateur = a.hFluenceUtilisateur;
    facteurA = a.facteurA;
    facteurB = a.facteurB;
    return *this;
}

double CTraitementResultats::DoseRad(double energie) const {
    // E in joules over kg is gray, and 100 rad make one gray: 1 MeV in 0.001 kg gives 1.602e-13 /
    // 0.001 x 100 = 1.602e-8 rad. The test also keeps a zero mass out of the division.
    return masse > 0 ? kJoulesParMeV * energie / masse * 100.0 : 0.0;
}

void CTraitementResultats::CumulerDose(int64_t n, double poids) {
    // Reads the history-level energies, so it has to run before they are cleared for the next
    // history. The weight is inside d and therefore enters S2 squared.
    const double d = DoseRad(energieHistoirePrimaires + energieHistoireSecondaires) * poids;
    const double avant = sommeDoses;
    sommeDoses += d;
    sommeCarres += d * d;
    // Tests the sum before this history: a first score at n = 1 would give 1 - 1 = 0, an error of
    // zero from a single value. Later histories without dose still count through n.
    if (avant != 0 && sommeDoses > 0 && n > 0) {
        // Doses 1 and 3 with n = 2 give S1 = 4, S2 = 10, and 100 sqrt(10/16 - 1/2) = 35.4 per
        // cent. For equal doses the difference is zero in theory and rounding may push it below,
        // hence fabs.
        const double e = 100.0 * std::sqrt(std::fabs(sommeCarres / (sommeDoses * sommeDoses) -
                                                     1.0 / static_cast<double>(n)));
        erreurRelative = e >= 100.0 ? 100.0 : (e <= 0.0 ? 0.0 : e);
    } else {
        erreurRelative = 100.0;
    }
}

// Call it after the last history of a stratum and before the first of the next, or the two merge
// into one. Doses {1, 1} then {3, 3} give S1 = 8, S2 = 20 and C = 4/2 + 36/2 = 20, so the error is
// 0, where the one-stratum formula gives 25 per cent.
void CTraitementResultats::FermerStrate(int64_t n) {
    const double T = sommeDoses - debutStrate;
    // With n = 0 nothing is added to C, but the start still moves on, so any dose scored meanwhile
    // stays in S2 without its matching term.
    if (n > 0) sommeStrates += T * T / static_cast<double>(n);
    debutStrate = sommeDoses;
    // Replaces the one-stratum value left by CumulerDose, which will overwrite it again at the
    // next history.
    erreurRelative = ErreurStratifiee();
}

// Meaningful between strata: while one is open, its histories are already in S2 but its term is
// not yet in C, so the result comes out too large.
double CTraitementResultats::ErreurStratifiee() const {
    // Written as a negation so that a NaN sum also answers 100.
    if (!(sommeDoses > 0)) return 100.0;
    // S2 - C is not negative in exact arithmetic; max absorbs a small negative rounding error that
    // would make sqrt return NaN.
    const double e = 100.0 * std::sqrt(std::max(0.0, sommeCarres - sommeStrates)) / sommeDoses;
    return std::min(100.0, e);
}

void CTraitementResultats::AjouterSpectre(double x, int processus, double poids) {
    hSecondaires.CumulerData(x, poids);
    switch (processus) {
        case PROCESSUS_IONISATION_ELECTRON:
        case PROCESSUS_IONISATION_HADRON: hSecondairesIonisation.CumulerData(x, poids); break;
        case PROCESSUS_BREMSSTRAHLUNG: hSecondairesBrems.CumulerData(x, poids); break;
        case PROCESSUS_COMPTON: hSecondaires330.CumulerData(x, poids); break;
        case PROCESSUS_PHOTOELECTRIQUE: hSecondaires331.CumulerData(x, poids); break;
        case PROCESSUS_MATERIALISATION: hSecondaires332.CumulerData(x, poids); break;
        // Other processes count in the total alone, so the process spectra need not add up to
        // hSecondaires.
        default: break;
    }
}

// Uses one index for the fluences and the crossing counts, which relies on InitialiserHistogrammes
// giving them identical bins. 50 crossings with facteur 0.02 in a bin 0.5 MeV wide add 50 x 0.02 /
// 0.5 = 2. Calling it twice on the same counts adds them twice.
void CTraitementResultats::CumulerFluence(double facteur) {
    for (int i = 0; i < hFluence.Dimension(); ++i) {
        const double w = hFluence.GetLargeurGroupe(i);
        if (std::fabs(w) <= 1e-15 || !std::isfinite(w)) {
            hFluence.InsertionData(i, 0.0);
            hFluenceElectrons.InsertionData(i, 0.0);
            hFluencePhotons.InsertionData(i, 0.0);
            continue;
        }
        hFluence.InsertionData(i, hFluence.GetData(i) + hEntree.GetData(i) * facteur / w);
        hFluenceElectrons.InsertionData(
            i, hFluenceElectrons.GetData(i) + hTraverseeElectrons.GetData(i) * facteur / w);
        hFluencePhotons.InsertionData(
            i, hFluencePhotons.GetData(i) + hTraverseePhotons.GetData(i) * facteur / w);
    }
    for (int i = 0; i < hFluenceUtilisateur.Dimension(); ++i) {
        // The open end bins have no width: nothing is scored there.
        const double w = hFluenceUtilisateur.GetLargeurGroupe(i);
        // Adds 0 for such a bin, where the loop above overwrites the value with 0.
        const double v = std::fabs(w) <= 1e-15 || !std::isfinite(w)
                             ? 0.0
                             : hTraverseeUtilisateur.GetData(i) * facteur / w;
        // The qualified name selects the base class version whatever the error class defines. This
        // step builds the value within a batch; batch values enter a total through AjouterLot.
        hFluenceUtilisateur.CHistogrammeContinue::InsertionData(i,
                                                                hFluenceUtilisateur.GetData(i) + v);
    }
}

bool CTraitementResultats::DefinirCanauxUtilisateur(const std::vector<double>& bornes) {
    // Clears first, so a rejected list leaves no user bins from an earlier one.
    canauxUtilisateur = false;
    energiesUtilisateur.Vider();
    hTraverseeUtilisateur.Vider();
    hFluenceUtilisateur.Vider();
    // The whole list is checked before anything is inserted. Equal neighbours are refused as well
    // as descending ones, since they would make a bin of zero width, and so are NaN and infinite
    // edges.
    for (size_t i = 0; i < bornes.size(); ++i)
        if (!std::isfinite(bornes[i]) || (i > 0 && !(bornes[i] > bornes[i - 1]))) return false;
    if (bornes.size() < 2) return false;
    // One bin per interval of the list; energies outside it score nowhere.
    for (size_t i = 0; i < bornes.size(); ++i) {
        energiesUtilisateur.InsererValeurs(bornes[i], 0.0);
        // The last edge closes a bin and opens none: edges 0.1, 0.5, 2 insert three energies but
        // two groups, 0.1 to 0.5 and 0.5 to 2.
        if (i + 1 < bornes.size()) {
            hTraverseeUtilisateur.InsertionGroupe(bornes[i], bornes[i + 1], 0.0);
            hFluenceUtilisateur.InsertionGroupe(bornes[i], bornes[i + 1], 0.0);
        }
    }
    canauxUtilisateur = true;
    return true;
}

// Pairs bins by index, not by energy, so both objects need the same list. The smaller dimension
// bounds the loop, and without user bins nothing is added. Other tallies of b are not merged here.
void CTraitementResultats::AjouterLotUtilisateur(const CTraitementResultats& b) {
    const int n = std::min(hFluenceUtilisateur.Dimension(), b.hFluenceUtilisateur.Dimension());
    for (int i = 0; i < n; ++i) hFluenceUtilisateur.AjouterLot(i, b.hFluenceUtilisateur.GetData(i));
}

CTraitementResultats::Binning CTraitementResultats::InitialiserHistogrammes(CSource& source) {
    const CSpectreEnergie& s = source.spectre;
    const CDataSet& table = s.GetTableGroupes();
    const bool avecSpectre = s.GetNombreGroupes() > 1;
    const double e0 = source.energieFixe;
    // A local copy, so that the fallback to a point source below does not alter the source.
    int type = source.typeSource;
    // A single-energy source is binned as a point source; the source keeps its kind.
    if (e0 != 0 && !avecSpectre && type != kSourceSpectreAdjointe) type = CSource::PONCTUELLE;

    // These share one binning; CumulerFluence depends on it for the fluences and the counts they
    // come from.
    CHistogrammeContinue* entrees[] = {&hEntreePrimaires,    &hEntree,           &hFluence,
                                       &hTraverseeElectrons, &hTraverseePhotons, &hFluenceElectrons,
                                       &hFluencePhotons};
    // The call stands to the left of && so that it still runs after an earlier failure; with ok
    // first, the remaining histograms would be skipped.
    auto tableSurEntrees = [&](double bas, double haut, int n) {
        bool ok = true;
        for (CHistogrammeContinue* h : entrees)
            ok = h->InitialisationGroupesDataSetLog(bas, haut, table, n) && ok;
        return ok;
    };
    // Lower edge in MeV for adjoint spectra: a thousandth of the spectrum's minimum, but not below
    // a floor. A minimum of 5 MeV gives 0.005, raised to 0.01 for particle code 22 and kept for
    // other codes.
    auto borneBasse = [&]() {
        double bas = s.GetEnergieMin() / 1000.0;
        const double plancher = codeParticule == 22 ? 0.01 : 0.001;
        return bas < plancher ? plancher : bas;
    };
    auto subdivision = [&]() {
        const int n = s.GetNombrePoints();
        return n < 50 ? 10 : (n < 100 ? 1 : 5);
    };
    bool ok = false;
    // Types without a case here, the point source among them, are binned from energieFixe even if
    // they carry a spectrum. A named type without a spectrum leaves ok false.
    switch (type) {
        case CSource::SPHERE:
        case CSource::DISQUE:
        case CSource::SPHERE_EMISSIVE:
        case CSource::SURFACIQUE:
        case CSource::VOLUMIQUE:
            if (avecSpectre) {
                ok = true;
                for (CHistogrammeContinue* h : {&hSourceGroupes, &hSourceEnergie, &hSourceCanaux})
                    ok = h->InitialisationGroupesDataSetLog(s.GetEnergieMin(), s.GetEnergieMax(),
                                                            table, 1) &&
                         ok;
                ok = tableSurEntrees(s.GetEnergieMin(), s.GetEnergieMax(), 1) && ok;
            }
            break;
        case CSource::SURFACIQUE_ADJOINTE: {
            if (!avecSpectre) break;
            const double bas = borneBasse(), haut = s.GetEnergieMax();
            const int n = subdivision();
            ok = true;
            // The list type is spelled out because hFluenceTransmise and hAdjoint21 are of another
            // class than the rest, and mixed pointer types cannot be deduced.
            for (VHistogramme* h : std::initializer_list<VHistogramme*>{
                     &hEntree, &hSortieMonde, &hAdjoint19, &hAdjoint21, &hFluenceTransmise})
                ok = h->InitialisationGroupesDataSetLog(bas, haut, table, n) && ok;
            ok = hAngles.InitialisationGroupesLog(0.01, 1.0, 30) && ok;
            break;
        }
        case kSourceSpectreAdjointe:
            if (!avecSpectre) break;
            ok = tableSurEntrees(borneBasse(), s.GetEnergieMax(), subdivision());
            ok = hAngles.InitialisationGroupesLog(0.01, 1.0, 30) && ok;
            break;
        default:
            // The upper edge lies 1 per cent above the source energy so that particles at exactly
            // that energy fall inside: 2 MeV gives 0.002 to 2.02.
            if (e0 > 0 && std::isfinite(e0)) {
                ok = true;
                for (CHistogrammeContinue* h : entrees)
                    ok = h->InitialisationGroupesLog(e0 / 1000.0, 1.01 * e0, 30) && ok;
            }
            break;
    }
    // One refused histogram is enough for BINS_ENERGIE_NULLE, so the caller cannot tell that apart
    // from a source without energy.
    return ok ? BINS_OK : BINS_ENERGIE_NULLE;
}

void CTraitementResultats::RemiseAZeroSpectres() {
    // RemiseAZeroNiveau does not touch this spectrum; it is zeroed through this method alone.
    hSourceEnergie.RemiseAZero();
    hEntree.RemiseAZero();
}

// Leaves the group, calculation and run energies alone, as well as S1, S2 and C, so the error
// estimate carries on across groups.
void CTraitementResultats::RemiseAZeroGroupe() {
    RemiseAZeroSpectres();
    energieSommePrimaires = energieSommeSecondaires = 0;
    energieSpectrePrimaires = energieSpectreSecondaires = 0;
    energieBremsSomme = energieBremsSpectre = 0;
    RemiseAZeroNiveau(true);
}

// With false, the accumulated fluences survive while the crossing counts restart, which is what
// CumulerFluence needs between two calls.
void CTraitementResultats::RemiseAZeroNiveau(bool partieGroupe) {
    for (VHistogramme* h : std::initializer_list<VHistogramme*>{
             &hSourceGroupes, &hEntreePrimaires, &hSecondaires, &hSecondairesIonisation,
             &hSecondairesBrems, &hSecondaires330, &hSecondaires331, &hSecondaires332, &hEntree,
             &hSortieMonde, &hAdjoint19, &hAdjoint21, &hFluenceTransmise, &hTraverseeElectrons,
             &hTraverseePhotons, &hTraverseeUtilisateur})
        h->RemiseAZero();
    if (partieGroupe)
        for (VHistogramme* h :
             std::initializer_list<VHistogramme*>{&hSourceCanaux, &hFluence, &hFluenceElectrons,
                                                  &hFluencePhotons, &hAngles, &hFluenceUtilisateur})
            h->RemiseAZero();
}

void CTraitementResultats::Vider() {
    codeParticule = 0;
    // With no particle set, both writers return without output.
    particule = nullptr;
    typeSource = 0;
    surface = volume = masse = 0;
    energieTotaleRun = 0;
    energieEtapePrimaires = energieEtapeSecondaires = 0;
    energieHistoirePrimaires = energieHistoireSecondaires = 0;
    energieSommePrimaires = energieSommeSecondaires = 0;
    energieGroupePrimaires = energieGroupeSecondaires = 0;
    energieSpectrePrimaires = energieSpectreSecondaires = 0;
    energieCalculPrimaires = energieCalculSecondaires = 0;
    energieRunPrimaires = energieRunSecondaires = 0;
    doseTotaleRun = doseRunPrimaires = doseRunSecondaires = 0;
    doseCalculPrimaires = doseCalculSecondaires = doseGroupePrimaires = doseGroupeSecondaires = 0;
    copieEnergieBremsRun = copieDoseBremsRun = 0;
    energieBremsEtape = energieBremsHistoire = energieBremsSomme = energieBremsGroupe =
        energieBremsSpectre = 0;
    doseBremsGroupe = energieBremsCalcul = doseBremsCalcul = energieBremsRun = doseBremsRun = 0;
    // Spectra missing from this list and from the two user ones below keep their content;
    // operator= then replaces them with the copies.
    for (VHistogramme* h : std::initializer_list<VHistogramme*>{
             &hSourceGroupes, &hEntreePrimaires, &hSecondaires, &hSourceEnergie, &hEntree,
             &hSourceCanaux, &hFluence, &hFluenceTransmise, &hTraverseeElectrons,
             &hTraverseePhotons, &hFluenceElectrons, &hFluencePhotons, &hAngles})
        h->Vider();
    // 100 stands for no estimate yet, as in CumulerDose and ErreurStratifiee; 0 would read as an
    // exact result.
    erreurRelative = 100.0;
    // These go together: a debutStrate left at 8 with S1 back at 0 would make a first stratum
    // scoring 2 count as T = -6.
    sommeDoses = sommeCarres = sommeStrates = debutStrate = 0;
    erreurRelative2 = 100.0;
    sommeDoses2 = sommeCarres2 = 0;
    canauxUtilisateur = false;
    hTraverseeUtilisateur.Vider();
    hFluenceUtilisateur.Vider();
    facteurA = facteurB = 0;
}

void CTraitementResultats::EcrireResultatsDirect(CFichAsc& f, const void* /*reference*/,
                                                 bool courts, double x) const {
    if (!f.fichier || !particule) return;
    // A line break inside the name would leave the rest of it on a line without "#". This text has
    // no "\n"; the next one starts with it.
    Ligne(f, "# Particle type : " + NomSurUneLigne(particule->nom));
    Ligne(f, Format("\n# Number of primary energy groups : %d \n", hSourceGroupes.Dimension()));
    Ligne(f, "#\n");
    // The short form drops the totals here and the electron flux below, but keeps the photon flux
    // and the energy-list fluence.
    if (!courts) {
        Ligne(f, "#\n");
        Ligne(f, Format("# Total deposited energy = %e MeV \n", energieTotaleRun * x));
        Ligne(f, Format("# Total deposited energy by primaries   = %e MeV \n",
                        energieRunPrimaires * x));
        Ligne(f, Format("# Total deposited energy by secondaries = %e MeV \n",
                        energieRunSecondaires * x));
        Ligne(f, "#\n");
        Ligne(f, Format("# Total deposited dose = %e rad \n", doseTotaleRun * x));
        Ligne(f, Format("# Total deposited dose by primaries   = %e rad \n", doseRunPrimaires * x));
        Ligne(f,
              Format("# Total deposited dose by secondaries = %e rad \n", doseRunSecondaires * x));
        Ligne(f, "#\n");
    }
    // Tests the stored typeSource, not the local type that InitialiserHistogrammes may have
    // changed to a point source.
    switch (typeSource) {
        case CSource::SPHERE:
        case CSource::DISQUE:
        case CSource::SPHERE_EMISSIVE:
        case CSource::SURFACIQUE:
        case CSource::VOLUMIQUE:
            Ligne(f, "#\n# Flux of Detected Photons\n#\n");
            hFluencePhotons.EcrireHistogrammeIntegre(f, "Energy", "MeV", "Particle Fluence",
                                                     "#/cm2", x);
            if (!courts) {
                Ligne(f, "#\n# Flux of Detected Electrons\n#\n");
                hFluenceElectrons.EcrireHistogrammeIntegre(f, "Energy", "MeV", "Particle Fluence",
                                                           "#/cm2", x);
            }
            break;
        default: break;
    }
    if (canauxUtilisateur && hFluenceUtilisateur.Dimension() > 0) {
        Ligne(f, "#\n# Fluence of Detected Electrons and Photons on the Energy List\n#\n");
        // Written per MeV, as stored, unlike the integrated fluences above, whose unit is #/cm2.
        hFluenceUtilisateur.EcrireHistogramme(f, "Energy", "MeV", "Particle Fluence", "#/cm2/MeV",
                                              x);
    }
}

void CTraitementResultats::EcrireResultatsAdjoint(CFichAsc& f, bool volumique, double x) const {
    if (!f.fichier || !particule) return;
    // Both counters are converted before dividing, since 3 / 2 in integers would give 1 instead of
    // 1.5. A zero B leaves the results unscaled.
    const double ab =
        facteurB != 0 ? static_cast<double>(facteurA) / static_cast<double>(facteurB) : 1.0;
    Ligne(f, "# Particle type : " + NomSurUneLigne(particule->nom) + "\n#\n");
    Ligne(f, Format("# Total deposited energy = %e MeV \n", energieTotaleRun * x * ab));
    Ligne(f, "#\n");
    Ligne(f, Format("# Total deposited dose = %e rad \n", doseTotaleRun * x * ab));
    Ligne(f, "#\n#\n");
    Ligne(f, "# Number of Adjoint Particles \n#\n");
    // Particle counts are written with factor 1, whereas energy, dose and transmitted fluence take
    // x and A / B.
    hEntree.EcrireHistogramme(f, "Energy", "MeV", "Number", "#", 1.0);
    Ligne(f, "#\n# Adjoint Particles Out of the World \n#\n");
    hSortieMonde.EcrireHistogramme(f, "Energy", "MeV", "Number", "#", 1.0);
    Ligne(f, "#\n# Transmitted fluence \n");
    // The flag changes this label and nothing else; the fluence written below is the same either
    // way.
    Ligne(f, volumique ? "# Volumic method \n" : "# Surfacic method \n");
    Ligne(f, "#\n");
    hFluenceTransmise.EcrireHistogramme(f, "Energy", "MeV", "Fluence", "#/cm2/MeV", ab * x);
}
