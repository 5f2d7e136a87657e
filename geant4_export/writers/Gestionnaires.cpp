// The generated tracking and visualisation macros, which set up the General Particle Source
// from the export's source settings and start the run.
#include <cmath>

#include "foundation/CDataSet.h"
#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "mc_base/FluxEnergie.h"
#include "platform/Texte.h"

// --- Macros
// ------------------------------------------------------------------------------------

bool CGeant4::EstParticuleConnue(const std::string& nom) {
    for (const char* p : {"e-", "neutron", "gamma", "proton", "ion"})
        if (nom == p) return true;
    return false;
}

std::string CGeant4::MotDistributionAngulaire() const {
    return typeDistributionAngulaire == 303 ? "cos" : "iso";
}

std::vector<std::pair<double, double>> CGeant4::PointsSpectre(int* ecartes) const {
    std::vector<std::pair<double, double>> points;
    int laisses = 0;
    if (spectre != nullptr) {
        const CDataSet& t = spectre->GetTableBrute();
        for (int i = 0; i < t.Dimension(); ++i) {
            const double e = t.GetX(i), f = t.GetY(i);
            if (i >= kPointsSpectreMax || !std::isfinite(e) || !std::isfinite(f) || f < 0)
                ++laisses;
            else points.emplace_back(e, f);
        }
    }
    if (ecartes != nullptr) *ecartes = laisses;
    return points;
}

namespace {

// The source commands shared by both macros, from the detector line to the
// energy.
struct SourceMacro {
    const CGeant4& g;
    std::string& s;

    void Ligne(const std::string& texte) { s += texte + "\n"; }
    void Longueur(const char* commande, double v) { Ligne(Format("%s %.3f mm", commande, v)); }
    void Angle(const char* commande, double v) { Ligne(Format("%s %.3f deg", commande, v)); }

    void Ecrire() {
        if (g.faireHistogramme) Ligne("/geom/detector " + g.nomDetecteur);
        Ligne("/gps/particle " + g.nomParticule);
        if (g.nomParticule == "ion")
            Ligne(Format("/gps/ion %.0f %.0f", g.numeroAtomiqueIon, g.nombreMasseIon));
        Ligne("/gps/pos/type " + g.typePosition);
        if (g.typePosition != "Point") Ligne("/gps/pos/shape " + g.formePosition);
        Dimensions();
        Ligne(Format("/gps/pos/centre %.3f %.3f %.3f mm", g.centreSource[0], g.centreSource[1],
                     g.centreSource[2]));
        if (g.typeDirection == 300) {
            Ligne(Format("/gps/direction %.3f %.3f %.3f", g.directionTir[0], g.directionTir[1],
                         g.directionTir[2]));
        } else if (g.typeDirection == 301) {
            Ligne("/gps/ang/type " + g.MotDistributionAngulaire());
            Angle("/gps/ang/mintheta", g.angleThetaMin);
            Angle("/gps/ang/maxtheta", g.angleThetaMax);
            Angle("/gps/ang/minphi", g.anglePhiMin);
            Angle("/gps/ang/maxphi", g.anglePhiMax);
        }
        if (g.typeEnergie == 111) {
            const auto points = g.PointsSpectre();
            // A histogram without a point would stop the source: the export refuses
            // it first.
            if (!points.empty()) {
                Ligne("/gps/ene/type Arb");
                Ligne("/gps/hist/type arb");
                for (const auto& [e, f] : points)
                    Ligne(Format("/gps/hist/point %.3e  %.3e ", e, f));
                Ligne("/gps/hist/inter Lin");
            }
        } else if (g.typeEnergie == 110) {
            Ligne(Format("/gps/ene/mono %.3e MeV", g.energieIncidente));
        }
    }

    // Half-lengths of a square are both its side's half.
    double DemiY() const { return g.formePosition == "Square" ? g.demiLongueurX : g.demiLongueurY; }

    void Dimensions() {
        const std::string& f = g.formePosition;
        const bool faisceau = g.typePosition == "Beam";
        if (faisceau) {
            if (f == "Circle") {
                Longueur("/gps/pos/radius", g.rayon);
            } else {
                Longueur("/gps/pos/halfx", g.demiLongueurX);
                Longueur("/gps/pos/halfy", DemiY());
            }
        }
        if (!faisceau && (f == "Circle" || f == "Sphere")) {
            Longueur("/gps/pos/radius", g.rayon);
        } else if (f == "Annulus") {
            Longueur("/gps/pos/radius", g.rayonExterne);
            Longueur("/gps/pos/inner_radius", g.rayonInterne);
        } else if (!faisceau && (f == "Ellipse" || f == "Square" || f == "Rectangle")) {
            Longueur("/gps/pos/halfx", g.demiLongueurX);
            Longueur("/gps/pos/halfy", DemiY());
        } else if (f == "Cylinder") {
            Longueur("/gps/pos/radius", g.rayon);
            Longueur("/gps/pos/halfz", g.demiLongueurZ);
        } else if (f == "Ellipsoid") {
            Longueur("/gps/pos/halfx", g.demiLongueurX);
            Longueur("/gps/pos/halfy", g.demiLongueurY);
            Longueur("/gps/pos/halfz", g.demiLongueurZ);
        } else if (f == "Para") {
            Longueur("/gps/pos/halfx", g.demiLongueurX);
            Longueur("/gps/pos/halfy", g.demiLongueurY);
            Longueur("/gps/pos/halfz", g.demiLongueurZ);
            Angle("/gps/pos/paralp", g.alpha);
            Angle("/gps/pos/parthe", g.theta);
            Angle("/gps/pos/parphi", g.phi);
        }
    }
};

}  // namespace

void CGeant4::EcrireBandeauMacro(std::string& s, const char* titre, const char* apresC) {
    s += "#" + std::string(64, '*') + "\n";
    s += "#* " + CommentaireCpp(nomClasse) + ".mac\n";
    s += std::string("#* ") + titre + " macro for project: " + CommentaireCpp(nomProjet) + "\n";
    s += "#* (Geant4 compatible)\n";
    s += "#*\n#*\n";
    for (const char* ligne : kAvertissement) s += std::string("#* ") + ligne + "\n";
    s += "#*\n#*\n";
    std::string creation = LigneCreation("#*");
    // "((C) " of the banners; the visualisation macro writes "((C)" without the
    // blank.
    const size_t c = creation.rfind("((C) ");
    if (c != std::string::npos) creation.replace(c, 5, std::string("((C)") + apresC);
    s += creation + "\n";
    s += "#* Last Modified: \n";
    s += "#" + std::string(65, '*') + "\n";
    s += "#\n";
    s += "# Macro file for the initialization phase of \"" + CommentaireCpp(nomProjet + nomClasse) +
         ".mac\"\n";
    s += "# when runing in interactive mode\n";
    s += "#\n";
    s += "/control/verbose 2\n";
    s += "/run/verbose 2\n";
    s += "#\n";
}

void CGeant4::EcrireTrackMac(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauMacro(s, "Tracking", " ");
        SourceMacro{*this, s}.Ecrire();
        s += "#\n";
        s += "# End of GPS and beginning of the track\n";
        s += "#\n";
        s += "/tracking/verbose 0\n";
        s += "\n";
        s += Format("/run/beamOn %i\n", nombreTirs);
        s += "\n";
        s += "#" + std::string(36, '%') + "\n";
    });
}

void CGeant4::EcrireVisuMac(std::string chemin) {
    // A file driver that every build of the toolkit has (HepRepXML is gone), or Qt for the SEE mode.
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauMacro(s, "Visualization", "");
        SourceMacro{*this, s}.Ecrire();
        s += RemplirModele("Visu.mac", {{"Tirs", Format("%i", nombreTirs)}}, ConditionsModele());
    });
}
