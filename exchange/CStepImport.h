// STEP and IGES files read inside the program through the geometry kernel's XCAF readers, with
// names and colours (and layers for IGES). The assembly structure becomes structures and regions,
// each solid an element holding one CAD solid (centred on its box, meshed, named and coloured as
// in the file); shells met outside a solid are gathered in a group of their own and saved beside
// the source as "<file>_InvalidShapes.ray".
//
// The components are built under a structure the caller owns, apart from the model: the caller
// attaches them on the interface thread. Progress, status texts and the stop request go through
// the members below, so that the import runs on a worker thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <TCollection_ExtendedString.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

class CComposant;
class COrvaneDoc;

class CStepImport {
public:
    // Result codes of Importer and LireFichier.
    enum {
        FAIT = 0,
        FAIT_FORMES_INVALIDES = 1,  // done, and the shells outside solids were saved to their file
        LECTURE_VIDE = 2,
        LECTURE_ERREUR = 3,
        LECTURE_ECHEC = 4,
        LECTURE_ARRET = 5,  // the reader stopped, or the user did
        PAS_XCAF = 6,
        TRANSFERT_ECHOUE = 7,
        AUTRE = -1  // any other reader status, or a kernel exception
    };

    CStepImport();
    virtual ~CStepImport();
    CStepImport(const CStepImport&) = delete;
    CStepImport& operator=(const CStepImport&) = delete;

    // Set by the caller before Importer; called on the importer's thread.
    std::function<void(int position, int maximum)> progression;
    std::function<void(const std::string&)> texteEtat;
    const std::atomic<bool>* arret = nullptr;

    std::unique_ptr<CComposant> groupeInvalides;  // one region per shell outside a solid; "Invalid"
    std::string nomStructureDefaut;               // text 32810
    std::string nomRegionDefaut;                  // text 32811
    double diviseurDeflexion = 10.0;              // divides each solid's automatic meshing step
    int compteurNoms = 0;
    int nbTraites = 0;
    int nbCoques = 0;

    // After a run: the solids that could not be meshed (named, with the reason) and left out;
    // the kernel's text of an exception (code -1); the invalid-shapes file, and whether its
    // writing failed.
    std::vector<std::string> solidesIgnores;
    std::string erreurNoyau;
    std::string cheminFormesInvalides;
    bool echecFormesInvalides = false;

    // Imports the file under the structure (which the caller owns and later attaches); the
    // document, when given, serves to write the invalid shapes. A code other than 0 or 1 leaves
    // the structure without any new child.
    virtual int Importer(const std::string& chemin, CComposant* structure, double diviseur,
                         COrvaneDoc* document);
    virtual int LireFichier(const std::string& chemin);
    virtual void ParcourirForme(const TopoDS_Shape& forme, CComposant* parent);
    virtual bool EstSansVolume(const TopoDS_Shape& forme);

    void Reinitialiser();
    int CompterCoques() const;
    std::string NomForme(const TopoDS_Shape& forme) const;
    bool Arrete() const { return arret && arret->load(); }

    // At most the first 1023 characters: characters above 255 (STEP's Unicode escapes) are kept
    // as UTF-8; a name made only of 8-bit characters is decoded as code page 1251.
    static std::string ConvertirNom(const TCollection_ExtendedString& nom);
    static bool ContientAssemblage(const TopoDS_Shape& forme);

protected:
    // The walk over the sub-shapes, dispatched by type; faces, wires, edges and vertices become
    // solid candidates only for IGES.
    void Parcourir(const TopoDS_Shape& forme, CComposant* parent, bool surfaces);
    std::unique_ptr<CComposant> ImporterAssemblage(const TopoDS_Shape& forme);
    std::unique_ptr<CComposant> ImporterRegion(const TopoDS_Shape& forme);
    // Into parent when it is a region (answers null), else into a new region that it answers.
    std::unique_ptr<CComposant> ImporterSolide(const TopoDS_Shape& forme, CComposant* parent);
    std::unique_ptr<CComposant> ImporterCoque(const TopoDS_Shape& forme, const CComposant* parent);
    void CreerSolide(const TopoDS_Shape& forme, CComposant* region);
    int32_t CouleurForme(const TopoDS_Shape& forme) const;
    void Etat(const std::string& texte);
    void Plage(int maximum, int position);
    void Pas(int n = 1);
    void Fermer();
    // The result code of a kernel reader's status.
    static int CodeStatut(int statut);
    // A new XCAF document: PAS_XCAF when it is not one, else FAIT.
    int NouveauDocument();
    template <class Lecteur>
    int LireAvec(Lecteur& lecteur, const std::string& chemin);

    Handle(TDocStd_Document) document;
    Handle(XCAFDoc_ShapeTool) outilFormes;
    Handle(XCAFDoc_ColorTool) outilCouleurs;

private:
    int position_ = 0, maximum_ = 0;
};

class CIgesImport : public CStepImport {
public:
    // Shown before every read (the imported shapes are mostly flat); unset, nothing is shown.
    std::function<void()> avertissement;

    int LireFichier(const std::string& chemin) override;
    void ParcourirForme(const TopoDS_Shape& forme, CComposant* parent) override;
    bool EstSansVolume(const TopoDS_Shape&) override { return false; }
};
