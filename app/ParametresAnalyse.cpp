/*
 * Derives names from a model path, picks a sector file by probing the disk, and builds the default
 * Geant4 settings. The folder and title that DecomposerChemin extracts are what
 * ChoisirNomFichierSecteurs builds its two candidate names from. ValeursGeant4Defaut passes each
 * default through Brut or Chaine, so an entry carries its name with either raw bytes or text.
 */
#include "app/ParametresAnalyse.h"

#include "foundation/CFichAsc.h"

#include <cctype>
#include <cstring>

const char* const SCHEMA_GDML_DEFAUT =
    "http://cern.ch/service-spi/app/releases/GDML/schema/gdml.xsd";

CheminsModele DecomposerChemin(const std::string& chemin, const std::string& titreDefaut) {
    CheminsModele m;
    const size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) m.nomFichier = chemin;
    else {
        m.dossier = chemin.substr(0, barre);
        m.nomFichier = chemin.substr(barre + 1);
    }
    // Without a '.', rfind gives npos and substr keeps the whole name. The path "/a/b/sat.v2.ray"
    // gives folder "/a/b", title "sat.v2" and parent "/a"; a file named ".ray" leaves the title
    // empty, so the default replaces it.
    m.titre = m.nomFichier.substr(0, m.nomFichier.rfind('.'));
    if (m.titre.empty()) m.titre = titreDefaut;
    const size_t barreParent = m.dossier.rfind('/');
    m.parent = barreParent == std::string::npos ? std::string() : m.dossier.substr(0, barreParent);
    return m;
}

std::string ChoisirNomFichierSecteurs(const CheminsModele& modele) {
    const std::string ray = modele.dossier + "/ray/" + modele.titre + "_sector.dat";
    // The disk is probed at each call, so the answer can change once a file appears; the ray file
    // wins when both can be opened.
    if (CFichAsc::TesterOuverture(ray)) return ray;
    const std::string sigma = modele.dossier + "/sigma/" + modele.titre + "_sector.new";
    if (CFichAsc::TesterOuverture(sigma)) return sigma;
    return ray;
}

std::string NomProjetGeant4(const std::string& chemin) {
    const size_t barre = chemin.rfind('/');
    const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    std::string projet = nom.substr(0, nom.rfind('.'));
    // An empty name has no first character to change. The cast to unsigned char is needed because
    // toupper is undefined for negative values other than EOF. "sat.v2.ray" becomes "Sat.v2".
    if (!projet.empty())
        projet[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(projet[0])));
    return projet;
}

namespace {

// The type of the argument fixes how many bytes are stored: 1 for uint8_t, 4 for int32_t, 8 for
// double. memcpy keeps the byte order of the host.
template <class T>
ValeurRegistreDefaut Brut(const char* nom, T valeur) {
    ValeurRegistreDefaut v;
    v.nom = nom;
    v.octets.resize(sizeof valeur);
    std::memcpy(v.octets.data(), &valeur, sizeof valeur);
    return v;
}

ValeurRegistreDefaut Chaine(const char* nom, const std::string& texte) {
    ValeurRegistreDefaut v;
    v.nom = nom;
    v.texte = true;
    v.chaine = texte;
    return v;
}

}  // namespace

std::vector<ValeurRegistreDefaut> ValeursGeant4Defaut(const std::string& nomProjet) {
    const uint8_t non = 0, oui = 1;
    // Literal types matter here: 0 in place of 0.0 would be stored as an int, with a different
    // length.
    return {
        Chaine("G4 Nom projet", nomProjet),
        Brut("G4 Utilisation GDML", non),
        Chaine("G4 Installation GDML", SCHEMA_GDML_DEFAUT),
        Brut("G4 Type de particule", int32_t(2212)),
        Brut("G4 Type de scenario", int32_t(102)),
        Brut("G4 Nombre de tirs", int32_t(50)),
        Brut("G4 Source X", 0.0),
        Brut("G4 Source Y", 0.0),
        Brut("G4 Source Z", 0.0),
        Brut("G4 Energie incidente", 10.0),
        Chaine("G4 Fichier de Flux", ""),
        Brut("G4 Type de source", int32_t(400)),
        Brut("G4 Type de forme", int32_t(500)),
        Brut("G4 DemiLongueur X", 10.0),
        Brut("G4 DemiLongueur Y", 10.0),
        Brut("G4 DemiLongueur Z", 10.0),
        Brut("G4 Rayon", 10.0),
        Brut("G4 Rayon interne", 0.0),
        Brut("G4 Rayon externe", 10.0),
        Brut("G4 Alpha", 0.0),
        Brut("G4 Theta", 0.0),
        Brut("G4 Phi", 0.0),
        Brut("G4 Type de direction", int32_t(300)),
        Brut("G4 Type de distribution angulaire", int32_t(302)),
        Brut("G4 Direction Tir X", 0.0),
        Brut("G4 Direction Tir Y", 0.0),
        Brut("G4 Direction Tir Z", 1.0),
        Brut("G4 Angle theta min", 0.0),
        Brut("G4 Angle theta max", 180.0),
        Brut("G4 Angle phi min", 0.0),
        Brut("G4 Angle phi max", 360.0),
        Brut("G4 Faire histogramme", non),
        Brut("G4 Type detecteur", int32_t(600)),
        Brut("G4 Faire interpolation lineaire", oui),
        Brut("G4 Choix pas fixe", oui),
        Brut("G4 Nb energie histogramme", int32_t(1000)),
        Brut("G4 Energie Histogramme", 0.1),
        Brut("G4 Energie Min histo", 0.0),
        Brut("G4 Energie Max histo", 10.0),
        Brut("G4 Nb energie histogramme Log", int32_t(1000)),
        Brut("G4 Energie histogramme Log", 0.001),
        Brut("G4 Energie Min histo Log", 0.001),
        Brut("G4 Energie Max histo Log", 10.0),
        Brut("G4 Sortir Geant4", oui),
    };
}
