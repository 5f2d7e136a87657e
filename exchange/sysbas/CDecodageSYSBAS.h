// Import of a SYSBAS geometry file (8-bit text, extension "sysbas") into a new model.
//
// The file is a sequence of section lines ("$RADIATION ..."), group headers ("<1,2> name") and
// data lines. Each header becomes a structure nested by the length of its index list; each
// shape of a TSHAPE section becomes a region holding an element holding the primitive (or two
// elements of one triangular prism each for the four-cornered surfaces, or one element per
// triangle for facets). Unit, colour, placement and radiation lines set the state that the
// shapes that follow take. The importer builds into the root and the material list of the
// document it is given, shows its message boxes through the platform layer, and closes with a
// report of what was built and what was not.
//
// Shapes of revolution and planar surfaces that are not parallel to the axes are Z primitives
// turned by two rotation records: theta = acos(u.z) about (-sin phi, cos phi, 0), then phi (the
// azimuth of u) about Z, which carry the Z axis onto the unit direction u.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "foundation/Vecteur.h"

class CComposant;
class CFichAsc;
class COrvaneDoc;
class CTableMateriaux;

// The leading decimal number of a text (blanks before it skipped): an optional sign, digits
// with at most one point, an optional exponent; 0 when the text does not start with one or
// when the value is not finite. Nothing else ("nan", "inf", hexadecimal) is read.
double LireNombreSysbas(const std::string& texte);
// A value of a point or a parameter: as LireNombreSysbas, but NaN when the text is not empty and
// holds no decimal number or a value that is not finite ("nan", "abc", "1e999"); 0 when empty.
// The builders leave a shape with such a value out, counted.
double LireValeurSysbas(const std::string& texte);

// Tabs become blanks, runs of blanks one blank, a leading and a trailing blank go.
void NormaliserLigneSysbas(std::string& ligne);

// The texts of the language library are substituted, never used as printf formats: each
// conversion ("%d", "%s", "%.1f"...) takes the next argument in turn, "%%" is a "%", and a "%"
// that starts no conversion stays as it is.
std::string SubstituerArguments(const std::string& texte,
                                const std::vector<std::string>& arguments);

class CDecodageSYSBAS {
public:
    // Shape kinds of the tallies; the label of kind i in the report is text 34683 + i.
    enum Forme {
        FormeBox6,
        FormeBoxcg6,
        FormeBox5,
        FormeBoxcg5,
        FormeRectangle,
        FormeCylindre,
        FormeDisque,
        FormeCone,
        FormeSphere,
        FormeTriangle,
        FormeTrapeze,
        FormeQuadrangle,
        FormeFacetteSurface,
        FormeFacetteTrouee,
        FormeFacetteRevolution,
        NbFormes
    };
    enum Section { Aucune, Info, Axe, ProprietesC, Radiation, Thermique, Tshape };

    CDecodageSYSBAS();
    CDecodageSYSBAS(const CDecodageSYSBAS&) = delete;
    CDecodageSYSBAS& operator=(const CDecodageSYSBAS&) = delete;
    virtual ~CDecodageSYSBAS();

    // Loads the reference material table of the document and seeds the SYSBAS material list;
    // false without a document or when the table cannot be loaded.
    bool InitialiserMotsCles();
    // Parses cheminFichier into the tree under racine and the document's material list, then
    // shows the closing report. False when the file cannot be opened or is not 8-bit text (a NUL
    // byte or a UTF-16 mark in its first 64 KiB; nothing built, a message names it) or when the
    // stop flag ended the reading (what was built is the caller's to discard). Values that are
    // not numbers, shapes cut short by the end of the file and lines of control characters are
    // counted in the report.
    bool Decoder();

    // The point of a line "P1=(x, y, z)", in millimetres; a missing part reads 0, a part that is
    // not a number NaN (LireValeurSysbas).
    void LirePoint(std::string texte, CDPoint& p) const;
    // The per-group reset of a header.
    void ReinitialiserEtat();
    // Appends the pending rotations to a group (nothing for a leaf).
    void AppliquerRotations(CComposant* c) const;

    // --- Line handlers ------------------------------------------------------------------------
    void DecoderForme(const std::string& ligne, CFichAsc& fichier);
    void DecoderUnite(const std::string& texte);
    void DecoderCouleur(const std::string& ligne);
    void DecoderAxe(const std::string& ligne);
    void DecoderProprietesRadiation(const std::string& ligne);
    void DecoderProprietesThermiques(const std::string& ligne);
    void DecoderDeplacement(const std::string& ligne, CFichAsc& fichier);

    // --- Shape builders (each reads its own lines after the keyword line) ---------------------
    void DecoderBoite6(CFichAsc& fichier, const std::string& nomForme);
    void DecoderBoite5(CFichAsc& fichier, const std::string& nomForme);
    void DecoderSphere(CFichAsc& fichier, const std::string& nomForme);
    void DecoderCylindre(CFichAsc& fichier, const std::string& nomForme);
    void DecoderDisque(CFichAsc& fichier, const std::string& nomForme);
    void DecoderCone(CFichAsc& fichier, const std::string& nomForme);
    void DecoderRectangle(CFichAsc& fichier, const std::string& nomForme);
    void DecoderTriangle(CFichAsc& fichier, const std::string& nomForme);
    void DecoderTrapeze(CFichAsc& fichier, const std::string& nomForme);
    void DecoderQuadrangle(CFichAsc& fichier, const std::string& nomForme);
    void ConstruireFacette(CFichAsc& fichier, const std::string& nomForme,
                           const std::string& texteApres);

    // The text of the closing report (empty lines and tallies as shown).
    std::string TexteRapport() const;

    // --- Set by the caller ----------------------------------------------------------------------
    COrvaneDoc* document = nullptr;
    std::string cheminFichier;
    CComposant* racine = nullptr;
    // Tested at every line; true stops the reading.
    std::function<bool()> arret;

    // --- State (read by tests) ----------------------------------------------------------------
    int niveau = 0;
    double facteurUnite = 1.0;
    Section sectionCourante = Aucune;
    bool modeDeplacement = false;
    bool proprietesCompletes = false, epaisseurDonnee = false, materiauConnu = false;
    bool nonConstruiteVue[NbFormes] = {};
    int nbConstruites[NbFormes] = {};
    int nbNonConstruites[NbFormes] = {};
    int nbSansProprietes = 0;
    int nbGroupeRefuse = 0;         // shapes under a refused header
    int nbRepereInvalide = 0;       // DIRX/DIRY/DIRZ frames that are not a rotation
    int nbFacettesVides = 0;        // facets that gave no triangle
    int nbValeursInvalides = 0;     // point and parameter values that are not numbers
    int nbFormesTronquees = 0;      // shapes cut short by the end of the file
    int nbLignesIllisibles = 0;     // lines holding control characters (not text)
    std::string materiauxInconnus;  // UTF-8, "    name\n" per name met for the first time
    int32_t couleur = 0xFF0000;
    CDPoint translation;
    std::vector<Vecteur> axesRotation;
    std::vector<double> anglesRotation;
    std::string nomMateriau;  // 8-bit, as in the file
    // The SYSBAS material list: name (8-bit), index of its reference material (-1 none), and
    // the document material number it stands for.
    std::vector<std::string> nomsMateriaux;
    std::vector<int> indicesReference;
    std::vector<int> numerosMateriaux;
    double epaisseur = -1.0;
    int compteurFormesGroupe = 1;
    std::unique_ptr<CTableMateriaux> tableMateriaux;
    bool orientationDonnee = false;
    CDPoint dirX, dirY, dirZ;

    // The group of the current header (the root before the first), null while the header was
    // refused; the region of the group's last shape.
    CComposant* Groupe() const;
    CComposant* RegionCourante() const { return regionCourante_; }

private:
    // Next line of the file (or the line a facet gave back), normalised as the parser does;
    // 0 at the end of the file.
    int LireLigne(CFichAsc& fichier, std::string& ligne);
    // Reads n point lines, then the parameter lines (names by line), then the closing line.
    void LireLignesForme(CFichAsc& fichier, int nbPoints, std::vector<CDPoint>& points,
                         const std::vector<std::vector<std::string>>& noms,
                         const std::vector<std::vector<bool>>& longueurs,
                         std::vector<double>& valeurs);
    void DecoderEnTete(const std::string& ligne);
    void PlacerGroupe(CComposant* groupe);
    // The common check before building: the group is attached and the properties complete;
    // otherwise the shape is counted and false.
    bool PeutConstruire(int nombre = 1);
    // Region (and its first element) under the current group, with the group placement at the
    // group's first shape.
    CComposant* NouvelleRegion();
    static CComposant* NouvelElement(CComposant* region);
    // Material of nomMateriau, or aluminium with the shape's message (once per name).
    void AppliquerMateriau(CComposant* primitive, unsigned message);
    void AppliquerApparence(CComposant* primitive) const;
    void CompterConstruite(int forme);
    void CompterNonConstruite(int forme);
    // A lookup of a SYSBAS material name: its place in the list, -1 when absent.
    int PositionMateriau(const std::string& nom) const;
    // The reference material whose name equals the text, else the longest left part of it (two
    // characters at least), letter case ignored; -1 when none.
    int RechercherReference(const std::string& nom) const;
    // The first reference material made of the one element Z alone; -1 when none.
    int ReferenceElementPur(int z) const;
    void AjouterMateriau(const std::string& nom);

    // Builders' shared geometry.
    // A cylinder, disc or cone (forme) from its points and parameters.
    void ConstruireRevolution(int forme, const std::vector<CDPoint>& p,
                              const std::vector<double>& v);
    // Two prisms of a four-cornered surface (corners in order) or one of a triangle.
    void ConstruireSurface(const std::vector<CDPoint>& coins, int forme, bool tolerance);
    // The plane of a surface (axis-aligned, or oblique with its element records) and the prism
    // of one triangle in it.
    struct Plan {
        int axe = 2;            // 0, 1, 2: plane of constant x, y or z; 3 oblique
        bool deplacer = false;  // aligned: the position across the plane is P1's
        double valeur = 0;
        CTransformation r1, r2;     // oblique: the element's rotations
        CMatrice inverse;           // oblique: world to local
        bool translationZ = false;  // oblique: the plane lies at local z = zLocal
        double zLocal = 0;
    };
    struct Prisme {
        int type = 1539;
        CDPoint position;
        CDPoint coins[3];
    };
    static Plan CalculerPlan(const CDPoint& p1, const CDPoint& p2, const CDPoint& q,
                             bool tolerance);
    static Prisme PlacerTriangle(const Plan& plan, const CDPoint& a, const CDPoint& b,
                                 const CDPoint& c);
    // The records of an oblique plane appended to the element.
    static void AjouterRecordsPlan(const Plan& plan, CComposant* element);
    std::unique_ptr<CComposant> CreerPrisme(const Prisme& p, double longueur) const;
    void ConstruireFacetteTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                                   bool revolution);
    void ConstruireFacetteTrouee(const std::vector<std::vector<CDPoint>>& groupes);

    CComposant* regionCourante_ = nullptr;
    // groupes_[n]: the structure of level n on the current branch (0: the root); null when not
    // filled. groupeCourant_ is null while the current header is refused.
    std::vector<CComposant*> groupes_;
    CComposant* groupeCourant_ = nullptr;
    std::set<std::string> materiauxSignales_;
    std::string ligneRendue_;
    bool ligneEnAttente_ = false;
    bool groupePlace_ = false;  // the current group received its placement
    long long octetsLus_ = 0;
    long long nbLignes_ = 0;
    bool arrete_ = false;
    bool finFichier_ = false;  // the last read met the end of the file
};
