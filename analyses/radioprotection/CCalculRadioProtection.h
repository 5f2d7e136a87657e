#pragma once
// A radiation-protection study of a room model: every box but the source is a screen. Rays cast
// from the source box over equal-area direction grids record the direct hits of every screen
// face, are scattered up to three times, and leave on every screen its order, contours, areas
// and distances.
//
// A run is VerifierModele, Initialiser, then the stages CalculerPrimaire, CalculerDiffusions and
// CalculerEcrans. Every stage reports to the progress sink and tests the stop request; a stopped
// stage unwinds, then the study is reset (a fresh study) and `arret` stays set, so the caller runs
// no further stage.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/radioprotection/CEcranRadioProt.h"
#include "ray_query/CBoitesEnglobantes.h"

class CComposant;
class CListeMateriaux;
class COrvaneDoc;
class CTireRayon;

// Progress of a run: the dialog's progress bar and its two counters. Pomper lets the window
// handle its waiting messages; a stop handler then calls DemanderArret.
class VSuiviRadioProt {
public:
    virtual ~VSuiviRadioProt() = default;
    // Range 0 .. maximum, position 0, step 1.
    virtual void Plage(int maximum) {}
    virtual void Pas() {}
    virtual void Compteurs(int64_t lances, int64_t conserves) {}
    virtual void Pomper() {}
};

class CCalculRadioProtection {
public:
    // The largest ray density a run accepts (the dialog states it).
    static constexpr int kDensiteMax = 100;

    std::map<std::string, std::unique_ptr<CEcranRadioProt>> ecrans;
    std::vector<CPointRayon*> pointsDiffusion;         // not owned
    std::vector<std::unique_ptr<CPointRayon>> noeuds;  // every node kept by the run
    int densiteGrille = 0;
    unsigned ordreDiffusionMax = 0;
    int64_t nbLances = 0;
    int64_t nbConserves = 0;
    VSuiviRadioProt* suivi = nullptr;  // not owned; may be null
    CBoitesEnglobantes boites;
    CListeMateriaux* materiaux = nullptr;
    COrvaneDoc* document = nullptr;
    CComposant* racine = nullptr;
    CComposant* source = nullptr;
    double activite = 7.4;  // TBq
    double debitA1m = 0;    // Gy/h per TBq at 1 m
    double coefPrimaires[4] = {0, 0, 0, 0};
    double cdaDiffusee = 0;
    std::string rapport;
    bool ecranAbsent = false;
    bool modeleInvalide = false, modeleRenomme = false;
    std::vector<std::string> composantsInvalides, renommages, nomsEcrans;
    bool arret = false;
    bool etudeChargee = false;

    explicit CCalculRadioProtection(COrvaneDoc* document);
    CCalculRadioProtection(const CCalculRadioProtection&) = delete;
    CCalculRadioProtection& operator=(const CCalculRadioProtection&) = delete;
    ~CCalculRadioProtection();

    void VerifierModele(CComposant* composant);
    bool Initialiser();
    void CreerEcrans(CComposant* composant);

    // May be called from the pumped window (or another thread): the running stage stops at its
    // next test.
    void DemanderArret() { arretDemande_ = true; }
    bool ArretDemande() const { return arretDemande_; }

    // Whether a run accepts the ray density, and the message that refuses one above the maximum.
    static bool DensiteAdmise(int N) { return N <= kDensiteMax; }
    static std::string MessageDensite();

    int CalculerPrimaire();
    void TirerDepuisPoint(const CDPoint& X);
    void CalculerDiffusions();
    bool Diffuser(CheminRayon chemin);
    void CalculerEcrans();
    static std::vector<std::vector<CPointRayon*>> GrouperParFace(std::vector<CPointRayon*> liste);
    void AfficherEcran(const std::string& nom);

    // Shielding coefficients of the screen's material for the source's radionuclide into
    // coefPrimaires and cdaDiffusee. Each lookup starts from "not supported" (NaN fields) and
    // answers false when a material is missing from the document's list or not in the tables.
    bool CoefficientsPrimaires(const CComposant* ecran);
    bool CoefficientsDiffuses(const CComposant* ecran);
    // The name of the document's material of the component's material number; false when none.
    bool NomMateriau(const CComposant* c, std::string& nom) const;
    // debitA1m from the source's material; false (unchanged) when its radionuclide is unknown.
    bool DebitDepuisSource();

    // The report: for a primary screen the thickness h (m) with T(h) = R (d0 + h)^2 / (A D s k)
    // on the material's curve, found by a fixed-point iteration of at most kPassesMax passes;
    // for a scattered screen T = R (d0q + hq)^2 / (A D s k) x 30 d1^2/S1 [x 20 d2^2/S2
    // [x 10 d3^2/S3]] from its scatterer q, and h = |log10 T| x the tenth-value thickness.
    static constexpr int kPassesMax = 100;
    struct EpaisseurPrimaire {
        double T = 0, u = 0, h = 0;  // transmission, distance d0 + h (m), thickness (m)
        bool converge = true;        // false: the last pass's h, after kPassesMax passes
    };
    // facteur = R / (A D s k) (1/m2).
    static EpaisseurPrimaire CalculerEpaisseurPrimaire(const double coef[4], double d0,
                                                       double facteur);
    // The segment of the curve for a target transmission: log10 T = w h + B.
    static void Segment(const double coef[4], double T, double& w, double& B);
    // Empty when the report can be built, else the message that refuses it.
    std::string RefusRapport() const;
    // Builds `rapport` and stores the results in the screens; false when refused.
    bool ConstruireRapport();
    bool ConstruireRapport(const std::tm& quand);
    // Builds the report and writes it (UTF-8, CR-LF) through a temporary file; false with the
    // message in *erreur.
    bool EcrireRapport(const std::string& chemin, std::string* erreur = nullptr);

    // The study file ".rp". TexteEtude gives its UTF-8 text with LF line ends (written UTF-8 with
    // CR-LF).
    std::string TexteEtude(const std::tm& quand) const;
    bool EcrireEtude(const std::string& chemin, std::string* erreur = nullptr);
    // Reads the whole file into a scratch study first: a file that cannot be opened, is damaged
    // or ends early changes nothing and answers false with the reason in *erreur. Otherwise the
    // study is set up again (Initialiser) and takes the file's values; a screen the model lacks
    // sets ecranAbsent and ends there (the screens before it keep the file's values).
    bool LireEtude(const std::string& chemin, std::string* erreur = nullptr);
    // The file's bytes: UTF-8, or Latin-1 when they are not well-formed UTF-8 (older files).
    bool LireTexteEtude(const std::string& octets, std::string* erreur = nullptr);
    // Whether the document's model still holds the study's root, source and screen boxes.
    bool ModeleIntact() const;
    // Whether c is racine or lies under it.
    static bool Contient(const CComposant* racine, const CComposant* c);

    // The equal-area grid of Np bands in cos t and Na azimuths, bands outermost.
    static std::vector<Vecteur> Grille(int Np, int Na);
    static std::vector<Vecteur> GrilleSource(int N) { return Grille(N + 1, 4 * N + 1); }
    static std::vector<Vecteur> GrilleDiffusion(int N) { return Grille(1 + N / 2, 2 * N + 1); }

private:
    class Document : public VDocumentModele {
    public:
        uint64_t compteur = 0;
        uint64_t GetCompteurModifications() const override { return compteur; }
    };

    // The nearest hit from the origin along the unit direction (nbLances + 1).
    void Tirer(const CDPoint& origine, const Vecteur& u, CPointRayon& impact);
    // The pump and stop test: true when the stage must stop (arret is then set).
    bool Interrompre();
    // The reset after a stopped stage, once it has unwound.
    void Reinitialiser();
    void ViderAffichage();
    void Pas() {
        if (suivi) suivi->Pas();
    }
    void Plage(int n) {
        if (suivi) suivi->Plage(n);
    }

    Document compteurBoites_;
    std::atomic<bool> arretDemande_{false};
    std::vector<Vecteur> grilleDiffusion_;
    std::unique_ptr<CTireRayon> tireur_;
};
