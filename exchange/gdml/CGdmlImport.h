// The GDML reader: a GDML file and the files it includes (SYSTEM entities and "file" elements)
// read into defines, positions, rotations, elements, materials, solids and volumes; the volumes
// placed from the setup's world through their mothers become the elements of one new region.
//
// Solids: boxes, tubes, cones, orbs and spheres become primitives along Z where the model has an
// exact match, meshed CAD solids otherwise; a subtraction becomes an element whose voids are cut
// from its body; unions and intersections are computed by the kernel; tessellated solids become
// the writer's prisms or CAD meshes. Other solids are named in a warning. Placements follow GDML:
// the solid turns about its own origin, then moves, whatever the order of the two children; a
// daughter takes its mother's placement, then its own; a mother with a material is an element
// from which its daughters' solids are cut.
//
// The read works in memory: the file is read whole, its DOCTYPE's SYSTEM entities become "file"
// elements at their references, and the text is parsed with TinyXML. Nothing is written beside
// the file. The results are built apart from the document: the materials go into the working
// list given by the caller, the region is handed back; the caller attaches both at the end, so a
// failed read leaves the document as it was.
//
// Included files: a relative path is taken from the folder of the file that names it (the
// writer's own "./GDML_<name>/<file>" is also found from the folder above); the file, links
// followed, must lie inside the folder of the file the user chose; a file already being read (a
// cycle) and an include deeper than kInclusionsMax files are refused with a warning line, as are
// all includes once kFichiersLusMax files or kOctetsLusMax bytes were read in all. Tags that build
// nothing (loops, replicas, divisions, parameterised volumes, assemblies, auxiliary data) are
// counted by name in the summary. The stop request is polled while reading and while placing.
//
// Evaluator errors (ErreurEvaluation) end the read and reach the caller of Lire; Importer catches
// them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/gdml/CEvaluateurExpression.h"
#include "foundation/CDPoint.h"
#include "foundation/CTransformation.h"

class CComposant;
class CElement;
class CListeMateriaux;
class CTableElements;
class TiXmlAttribute;
class TiXmlElement;
class TiXmlNode;
class TopoDS_Shape;

// What a whole import hands back to its caller.
struct ResultatImportGdml {
    bool reussi = false;  // false: the read was ended by an evaluator error, or stopped
    bool arrete = false;
    std::string erreur;  // the evaluator's text, a line break and the expression
    std::unique_ptr<CListeMateriaux> materiaux;  // the working list with the new materials
    int nouveauxMateriaux = 0;                   // materials appended at the end of that list
    std::unique_ptr<CComposant> region;          // null when nothing was placed
    std::string resume;                          // the summary shown to the user
};

class CGdmlImport {
public:
    static constexpr int kInclusionsMax = 16;       // files read at once, the chosen one included
    static constexpr size_t kAttributMax = 1023;    // characters of an attribute's value
    static constexpr size_t kDefinitionMax = 2047;  // characters of a define's expression
    static constexpr int kProfondeurXmlMax = 256;   // nested XML elements
    // Files read in all through includes (the chosen one included) and their bytes: files that
    // include one another many times over end there, whatever their depth.
    static constexpr int kFichiersLusMax = 1000;
    static constexpr std::uint64_t kOctetsLusMax = std::uint64_t{256} << 20;
    static constexpr int kNomsNonLusMax = 20;  // tags not read named in the summary

    CGdmlImport();
    ~CGdmlImport();
    CGdmlImport(const CGdmlImport&) = delete;
    CGdmlImport& operator=(const CGdmlImport&) = delete;

    // The whole import of a file: a working copy of the list receives the materials. Catches the
    // evaluator's errors.
    static ResultatImportGdml Importer(const std::string& chemin, const CListeMateriaux& materiaux,
                                       CTableElements* tableElements,
                                       std::function<void()> progression = {},
                                       const std::atomic<bool>* arret = nullptr);

    // Targets, set by the caller (not owned): the list that receives the materials, the element
    // table they refer to, a step per volume and physical volume met, and a stop request.
    CListeMateriaux* m_materiaux = nullptr;
    CTableElements* m_tableElements = nullptr;
    std::function<void()> m_progression;
    const std::atomic<bool>* m_arret = nullptr;
    // The bounds of the includes (kFichiersLusMax, kOctetsLusMax unless a caller lowers them).
    int m_fichiersMax = kFichiersLusMax;
    std::uint64_t m_octetsMax = kOctetsLusMax;

    // Reads a file; at top level (inclus false) then assembles the region. Raises the
    // evaluator's errors.
    void Lire(const std::string& chemin, bool inclus = false);
    // The summary: tags handled and read, other and unknown nodes, then the warning lines.
    std::string Resume() const;
    bool Arrete() const { return arrete_; }
    // Files read so far by the import, the chosen one included.
    int FichiersLus() const { return nbFichiersLus_; }

    // The text with every SYSTEM entity of its DOCTYPE turned into a "file" element at each of
    // its references (the DOCTYPE itself removed, its lines kept as line ends).
    static std::string DevelopperEntites(const std::string& texte);

    // --- Defines, units, positions and rotations ------------------------------------------------
    // The factor of a unit text: lengths are divided by it to give millimetres, angles and
    // densities multiplied by it to give degrees and g/cm3; 1 for an unknown text.
    static double FacteurUnite(const std::string& unite);
    // The factor that brings a define's value to the internal units: millimetres, radians and
    // g/cm3 (1 for an unknown or empty unit).
    static double FacteurInterne(const std::string& unite);
    // The attribute's value in the file's own unit; false (with a warning) when its text is too
    // long. Raises the evaluator's errors.
    bool EvaluerAttribut(const TiXmlAttribute* attribut, double& valeur);
    bool LireDefinition(const TiXmlElement* e);
    // A "position" or "rotation": stored under its name (written to nom). With formePlacement
    // the rotation is stored inverted (the reading of a boolean's own rotation).
    bool LirePlacement(const TiXmlElement* e, const std::string& balise, std::string& nom,
                       bool formePlacement);
    // The same values without storing them (the placements written inside a physvol or a boolean).
    bool LireValeursPlacement(const TiXmlElement* e, const std::string& balise, std::string& nom,
                              bool formePlacement, CDPoint& position,
                              std::vector<CTransformation>& rotation);
    bool GetPosition(const std::string& nom, CDPoint& p) const;
    // The rotation records, composed in list order (CMatrice::Composer).
    bool GetRotation(const std::string& nom, std::vector<CTransformation>& rotation) const;
    // The first define of that name (upper case); false when none.
    bool GetDefinition(const std::string& nomMajuscules, double& valeur) const;

    // --- Elements and materials -------------------------------------------------------------------
    bool LireElement(const TiXmlElement* e);
    bool LireMateriau(const TiXmlElement* e);
    bool GetElement(const std::string& nom, CElement*& element) const;
    bool GetMateriau(const std::string& nom, int32_t& numero) const;

    // A component waiting for the assembly, with the name of the volume it places.
    struct VolumeAPlacer {
        std::unique_ptr<CComposant> composant;
        std::string nomVolume;
    };

    // --- Solids, volumes and placements ------------------------------------------------------------
    static constexpr int kHierarchieMax = 64;         // nested volumes placed from the world
    static constexpr size_t kPlacementsMax = 200000;  // components placed in all

    // A box, tube, cone, orb or sphere; other tags are refused with the solid's warning.
    bool LireSolideCSG(const TiXmlElement* e, const std::string& balise);
    bool GetSolide(const std::string& nom, CComposant*& solide) const;
    // A "volume" with its physical volumes, each resolved at once.
    bool LireVolume(const TiXmlElement* e);
    // "subtraction", "union" or "intersection" of two solids read earlier.
    bool LireBooleen(const TiXmlElement* e, const std::string& balise);
    bool LireSolideTessele(const TiXmlElement* e);
    // Translation first, then rotation: the solid turns about its own origin, then moves. The
    // children are the placement tags with the prefix ("first" for a boolean's first solid).
    std::vector<CTransformation> LireTransformationsPlacement(const TiXmlElement* e,
                                                              const std::string& prefixe = "");

    struct PlacementVolume {
        size_t volume;  // index in m_volumes
        std::vector<CTransformation> transformations;
    };
    struct Volume {
        std::string nom;
        std::unique_ptr<CComposant> composant;  // the solid's copy with the volume's material
        int32_t materiau = 0;
        bool monde = false;  // its solid is the writer's world
        std::vector<PlacementVolume> filles;
    };

    // Names of the cleaned-up form of the writer's decorations ("0x__", "__Hollow", "__vol").
    static void NettoyerNoms(CComposant* c);

    // The lists of the read (first entry of a name wins).
    std::vector<std::string> m_nomsDefinitions;
    std::vector<double> m_valeursDefinitions;
    CEvaluateurExpression m_evaluateur;
    std::map<std::string, CDPoint> m_positions;
    std::map<std::string, std::vector<CTransformation>> m_rotations;
    std::vector<std::string> m_nomsElements;
    std::vector<CElement*> m_elements;
    std::vector<std::string> m_nomsMateriaux;
    std::vector<int32_t> m_numerosMateriaux;
    std::vector<std::string> m_nomsSolides;
    std::vector<std::unique_ptr<CComposant>> m_solides;
    std::vector<std::unique_ptr<Volume>> m_volumes;
    std::vector<VolumeAPlacer> m_volumesAPlacer;
    std::vector<std::string> m_avertissements;
    std::string m_nomModele;
    std::unique_ptr<CComposant> m_region;  // the top-level read's region

    int m_nbNoeudsInconnus = 0;
    int m_nbReussis = 0;
    int m_nbAutresNoeuds = 0;
    int m_nbBalisesTraitees = 0;
    int m_nbNonLus = 0;              // tags that build nothing (loops, replicas, assemblies...)
    int m_nbInclusionsRefusees = 0;  // includes refused past the bounds on files read

private:
    void Analyser(const std::string& chemin, const std::string& texte);
    void ParcourirNoeud(const TiXmlNode* noeud, const std::string& baliseParent);
    void LireInclusion(const TiXmlElement* e);
    // The include's file, or "" with a warning line when it is refused.
    std::string ResoudreInclusion(const std::string& cible);
    void Assembler();
    void EnregistrerSolide(const std::string& nom, std::unique_ptr<CComposant> solide);
    void SolideNonConstruit(const TiXmlElement* e);
    static bool SolideCAO(CComposant& c, const TopoDS_Shape& forme);
    bool GetVolume(const std::string& nom, size_t& index) const;
    // The volume placed by the transformations (outermost first), then its daughters.
    void PlacerVolume(size_t volume, const std::vector<CTransformation>& placement, int profondeur);
    // The daughter's solids cut from an element, placed as in the mother.
    void AjouterVides(CComposant& element, size_t fille,
                      const std::vector<CTransformation>& placement, int profondeur);
    void Avertir(const std::string& ligne) { m_avertissements.push_back(ligne); }
    // A tag that is not read, counted by name with where it was first met.
    void BaliseNonLue(const std::string& balise, const std::string& ou);
    // True (and the read marked stopped) once the stop request is raised.
    bool Arreter();

    std::string dossierRacine_;           // folder of the chosen file, resolved, with its '/'
    std::vector<std::string> enLecture_;  // files being read, resolved, outermost first
    std::unordered_map<std::string, size_t> indexDefinitions_;
    std::unordered_map<std::string, size_t> indexElements_;
    std::unordered_map<std::string, size_t> indexMateriaux_;
    std::unordered_map<std::string, size_t> indexSolides_;
    std::unordered_map<std::string, size_t> indexVolumes_;
    std::string mondeFichier_;  // the world named by the setup of the file being read
    bool arrete_ = false;
    bool tropDePlacements_ = false;
    bool tropDeFichiers_ = false;
    int nbFichiersLus_ = 0;
    std::uint64_t octetsLus_ = 0;
    struct NonLue {
        int nombre = 0;
        std::string premier;
    };
    std::map<std::string, NonLue> nonLues_;
};
