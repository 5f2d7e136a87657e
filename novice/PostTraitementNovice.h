// The post-processing of NOVICE's result files, without a window. A sigma run's file gives, per
// detector of the run's detector deck, an electron, photon and proton dose block by block for
// each sigma geometry; an adjoint run's file gives dose and convergence columns per block
// material, summed into the detectors of that material; an adjoint dose-curve file is cut into
// the proton, electron and photon dose-depth curve files. Each detector whose name carries a part
// key (the second ';' piece) is judged against its design dose, looked up in the user's
// design-dose file (read once per post-processing).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class CPostTraitementNovice {
public:
    // The results folder: the results file's folder, "." when it has none.
    std::string DossierResultats() const;
    // OK of the dialog: the processing of the computation type (112 as 110); false after the
    // message when something could not be read or written.
    bool Executer();

    bool LireDetecteurs(int type);
    bool TraiterSigma();
    bool TraiterAdjoint();
    bool EcrireCourbesDose();
    // Sets texteDesign, marge and fiche for the part key; false when the design-dose file cannot
    // be read (its message shown once per post-processing).
    bool LireDesignDose(const std::string& cle, double doseRad, int unite);

    // Inputs.
    std::string fichierResultats, fichierDetecteurs, fichierDesignDose;
    int typeCalcul = 0;
    int geometrieSigma = 0;
    int partieElectron = 0;
    bool electrons = false, protons = false;
    // The detector being added (static text 1476), when set.
    std::function<void(const std::string&)> afficherDetecteur;

    // State of the last processing.
    std::vector<std::string> noms, materiaux, convergence;
    std::vector<double> dosesAdjoint;
    std::array<std::vector<double>, 3> dosesSigma;  // electron, photon, proton (rad)
    std::array<int, 3> histoires{{-999, -999, -999}};
    std::string texteDesign, marge, fiche;
    int valeursIgnorees = 0;  // numbers outside the deck, values beyond the list
    int valeursNonFinies = 0;

private:
    bool ChargerDesignDose();
    void Rapport(const std::vector<std::string>& avertissements) const;
    std::vector<std::vector<std::string>> lignesDesign_;
    bool designLu_ = false, designAbsent_ = false;
};

// The part key of a detector name: its second ';' piece, or its first when the name begins with
// ';'; "" when the name has fewer than two pieces.
std::string CleDetecteurNovice(const std::string& nom);
// The pieces of a text between separators, a run of separators counting as one.
std::vector<std::string> MotsNovice(const std::string& texte, const std::string& separateurs);
