// Ray tracing with a dose matrix. The matrix is a family of M dose-depth curves on one thickness
// axis, going evenly from the solid sphere (all shielding near the detector, curve 0, 0 %) to
// the shell sphere (all of it far, curve M - 1, 100 %): curve k stands for a far share
// s_k = k 100 / (M - 1). Each ray of a detector's equal-solid-angle grid is walked boundary by
// boundary; each segment crossed gives t = ρ l / 2.7 mm of aluminium; the total T is split into
// a near and a far part by a criterion (100: segments starting within a distance of the
// detector are near; 101: the first millimetres of thickness are near; 102: a fixed far
// percentage), and the dose of the direction is log-linear in the far share between the two
// curves around it, both read at T. A detector's doses are the means over its directions.
//
// A run writes, in the model's "dosemat" folder, the two sector files (g/cm2 and mm) and the
// dose table, all under temporary names renamed at the end: a run that stops or fails leaves the
// previous results whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dose/CCourbeDose.h"
#include "foundation/CDPoint.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/ParametresSecteurs.h"

class CComposant;
class CFichierResultat;
class CListeMateriaux;
class CMateriau;
class CTireRayon;

// What a run asks of its dialog: grid, paths, progress, stop flag and message pump.
class VDialogueMatrice {
public:
    virtual ~VDialogueMatrice() = default;
    virtual int GetNTheta() const = 0;
    virtual int GetNPhi() const = 0;
    virtual std::string GetCheminMatrice() const = 0;
    // The g/cm2 sector file, its mm twin and the dose table.
    virtual std::string GetCheminSecteur() const = 0;
    virtual std::string GetCheminSecteurMM() const = 0;
    virtual std::string GetCheminDose() const = 0;
    virtual void SetProgression(int position) = 0;
    // Controls 2656 (percentage of the detector) and 2657 (detector being computed).
    virtual void SetTexte(int controle, const std::string& texte) = 0;
    virtual bool ArretDemande() const = 0;
    virtual void EffacerArret() = 0;
    virtual void PomperMessages(bool echapAutorise) = 0;
};

// One segment of a walked ray: its ends (mm), length, the medium crossed (null: vacuum) and the
// body of that medium (null: the surrounding medium).
struct SegmentRayon {
    CDPoint debut, fin;
    double longueur = 0;
    const CMateriau* materiau = nullptr;
    const CComposant* corps = nullptr;
    // g/cm3: the body's own density (the user may set it apart from its material's), else the
    // medium's.
    double Densite() const;
    double CalculerLongueur();
};

class CMatriceDeDose {
public:
    enum { CRITERE_DISTANCE = 100, CRITERE_EPAISSEUR = 101, CRITERE_POURCENTAGE = 102 };
    // Segments of one ray beyond which the walk gives up (the rays cut are counted).
    static constexpr int kSegmentsMax = 100000;

    CMatriceDeDose() { Reinitialiser(); }
    virtual ~CMatriceDeDose() = default;
    void Reinitialiser();

    // Reads the .mdd file the dialog names. False, after a message naming the file and the line,
    // when it cannot be opened or is malformed (counts, field counts, non-numbers, fewer than two
    // rows or curves, thicknesses not ascending); nothing of it is kept then.
    bool LireMatrice();
    bool LireMatrice(const std::string& chemin);
    // The whole run; true when every detector went through or the user stopped it (arrete is
    // then set and the previous results kept), false on a failure.
    bool LancerCalcul();

    // Steps of the run.
    void InitialiserGrille();
    void TracerRayon(CTireRayon& tireur, const CDPoint& P);
    bool CalculerEpaisseurs(const CDPoint& P);
    bool CalculerDose();

    // Inputs.
    const VDocumentModele* document = nullptr;  // null: the run counts its own model version
    VDialogueMatrice* dialogue = nullptr;
    CComposant* racine = nullptr;
    CListeMateriaux* materiaux = nullptr;
    std::vector<DetecteurSecteur> detecteurs;
    std::vector<int32_t> selection;  // 1-based numbers, in run order
    int critere = CRITERE_DISTANCE;
    double limiteDistance = 1.0, limiteEpaisseur = 1.0, pourcentage = 0;

    // The matrix.
    std::vector<CCourbeDose> courbes;
    std::vector<double> pourcentages;

    // State of the walk.
    int nTheta = 0, nPhi = 0;
    int thetaDebut = 0, thetaFin = 1, phiDebut = 0, phiFin = 1;
    double theta = 0, phi = 0;
    double densiteReference = 2.7;
    double distanceMax = 1e30;
    CBoitesEnglobantes boites;
    std::vector<SegmentRayon> segments;
    std::vector<double> epaisseurs;
    double epaisseurProche = 0, epaisseurLointaine = 0, epaisseurTotale = 0;
    double doseMoyennePleine = 0, doseMoyenneCreuse = 0, doseMoyenneMatrice = 0;
    double dosePleine = 0, doseCreuse = 0, doseMatrice = 0;

    // Outcome of the last run.
    bool arrete = false;
    long long rayonsCoupes = 0;

    // Writers (CR-LF files; names in UTF-8, the degree sign as the byte 0xB0).
    void EcrireEnTeteSecteur(CFichierResultat& f, bool millimetres) const;
    void EcrireBlocSecteur(CFichierResultat& f, int numero, const CDPoint& P,
                           bool millimetres) const;
    std::string EnTeteResultats() const;
    std::string EnTeteTableau(int& largeurNom) const;
    std::string LigneResultat(int numero, const std::string& nom, int largeurNom) const;

    // A detector name as the result files write it: trimmed, blanks and '%' made '_'.
    static std::string NettoyerNom(const std::string& nom);

private:
    bool Refuser(const std::string& chemin, int ligne, unsigned raison);
};

// The selection without the numbers that name no detector of a list of n.
void NettoyerSelection(std::vector<int32_t>& selection, int n);
