// The rules of the adjoint run dialog kept apart from the window: the settings it shares with
// the forward dialog, the checks made before a run in their order, the names of the detector
// volumes and the per-detector results path of the validation runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCalculPrevu;
class CComposant;
class CContexteMateriaux;
class CListeMateriaux;
class CMonteCarloInverse;
class CParticule;
class CSpectreEnergie;
class COrvaneDoc;
class CTableDeVolumesSensibles;
class CTableElements;
class CVolumeSensible;

// The settings of an adjoint run (counts whole, the time limit of the forward dialog untouched).
struct ReglagesCalculInverse {
    int64_t totalHistoires = 2000;
    int64_t nombreLots = 20;
    int32_t nombreThreads = 1;
    bool electrons = false, photons = false;
    bool traces = false, listes = false;
    int32_t choixAdjoint = 0;  // 0 surface start, 1 volume start on elements
    bool silencieux = false, fermerALaFin = false;
    std::string fichierResultats;
};

// The checks made before anything is built, in order. Answers the numbers of the messages to
// show, empty when the run may be prepared; B above N is brought down to N.
//   model without component: 34170; N or B not positive: 36057.
std::vector<unsigned> VerifierComptesInverse(bool modeleVide, ReglagesCalculInverse& r);
// The refusals of the planned calculations: a spectrum that did not load gives 34190 then
// 34184 (whatever the contributions), a loaded one with both contributions off 34184 alone;
// empty when they can be made.
std::vector<unsigned> RefusCalculsPrevus(bool spectreCharge, bool electrons, bool photons);

// The 1-based number of a detector counted depth first from the root; 0 when it is not there.
int NumeroDetecteur(const CComposant* racine, const CComposant* detecteur);
// "%s(%d)" of a detector's name and number.
std::string NomVolumeDetecteur(const std::string& nom, int numero);

// <folder>/mtc/<model>_<N>_MCA_ele.dat (or _pho with only photons, nothing with neither).
std::string CheminResultatsDetecteur(const std::string& dossier, const std::string& nomModele,
                                     int64_t N, bool electrons, bool photons);
// The results path: the stored one when it can be written, else <folder>/<model>_ResuRMC.dat,
// or "ResuRMC.dat" for a model without folder.
std::string CheminResultatsInverse(const std::string& stocke, const std::string& dossier,
                                   const std::string& nomModele);

// The template volume of point detectors: a sphere (kind 208) of radius 0.005 mm, box sizes
// sqrt(50) x sqrt(50) x 0.001 mm, the cylinder height given.
CVolumeSensible VolumeModeleDetecteur(COrvaneDoc* document, CComposant* racine,
                                      CTableElements* elements, CListeMateriaux* materiaux,
                                      double hauteurCylindre);
// The sensitive volumes of a run, the table emptied first: for each chosen detector a copy of
// the template at its world position, with its own silicon element, named "%s(%d)"; then for
// each chosen element a volume defined from it, with its name. False, with the reason, when a
// volume cannot be built (a detector outside the model, an element without solid).
bool ConstruireVolumesInverse(CTableDeVolumesSensibles& table, const CVolumeSensible& modele,
                              CComposant* racine, const std::vector<CComposant*>& detecteurs,
                              const std::vector<CComposant*>& elements, std::string& erreur);

// The planned calculations of a run, one per contribution asked and volume of the table, the
// electrons (text 36190) for every volume first, then the bremsstrahlung photons (36192 and
// " (34290)"): kind 101, N histories, the external spectrum, the adjoint choice (0 surface, 1
// volume response), the volume copied in with its scores of the calculation's particle, its
// adjoint surface source on the volume's element and its scores laid out for that source.
// Empty when no contribution is asked or the table is empty, or when a volume's scores cannot
// be laid out (the spectrum gives no bin).
std::vector<std::unique_ptr<CCalculPrevu>> PreparerCalculsInverse(
    const CTableDeVolumesSensibles& table, const CSpectreEnergie& spectre, bool electrons,
    bool photons, CParticule* electron, CParticule* photon, int64_t N, int choixAdjoint);

// What the adjoint engine takes from the document and the dialog (nothing owned).
struct ContexteCalculInverse {
    COrvaneDoc* document = nullptr;
    CComposant* racine = nullptr;
    CContexteMateriaux* contexte = nullptr;
    int materiauMonde = 0;
    std::string dossierDonnees;  // Bdd_nuc/ of the installation
    std::string nomModele;       // the model path without its extension
    std::string fichierSpectre;  // the external spectrum's file, named in the results
    int indiceUniteFlux = 8;
    bool enregistrerEntrees = false;  // entries into the volumes recorded (internal charging)
};
// The master engine of an adjoint run over the planned calculations (kept by the caller), its
// results written to the path.
std::unique_ptr<CMonteCarloInverse> PreparerMoteurInverse(const ContexteCalculInverse& ctx,
                                                          const std::vector<CCalculPrevu*>& calculs,
                                                          const std::string& fichierResultats);
