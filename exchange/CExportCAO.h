// The whole model written as STEP, IGES or VRML through the geometry kernel.
//
// The plain writers turn every element (and every leaf outside an element) into its solid in
// world coordinates and hand the solids to the kernel's writer in compounds of
// LIMITE_FORMES_PAR_COMPOSE. The XCAF writers build an XCAF document whose assemblies follow the
// structures and regions, each element's solids carrying its name and colour.
//
// Placement goes through AppliquerMatrice, so general affine placements (unequal scalings) are
// written too. Every file is written to a temporary beside the target and renamed once complete:
// a failed or stopped export leaves the previous file as it was.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include <TDF_Label.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

class CComposant;
class TopoDS_Builder;

class CExportCAO {
public:
    static constexpr int LIMITE_FORMES_PAR_COMPOSE = 20;
    // Colour of an element whose children differ in colour.
    static constexpr int32_t COULEUR_DEFAUT = 0xC0C0C0;

    CComposant* m_racine = nullptr;  // the model's root; set by the caller
    // Stepped once per component visited, per placement and per compound written.
    std::function<void()> m_progression;
    std::function<void(const std::string&)> m_texteEtat;
    // When set and raised, the export stops before the next shape or compound.
    const std::atomic<bool>* m_arret = nullptr;
    // The program's version, for the IGES author header.
    std::string m_version;

    // Seconds spent in the last run collecting the placed solids, transferring them to the
    // kernel's writer and writing the file.
    double dureeCollecte = 0, dureeTransfert = 0, dureeEcriture = 0;

    CExportCAO() = default;
    CExportCAO(const CExportCAO&) = delete;
    CExportCAO& operator=(const CExportCAO&) = delete;
    ~CExportCAO();

    // Each answers true when the file is complete at the path. False when the model cannot be
    // placed, the file cannot be written, or the run was stopped (Arrete); Erreur() then says
    // why (naming the component or the path) and the target is untouched.
    bool ExporterStep(const std::string& chemin);
    bool ExporterIges(const std::string& chemin);
    bool ExporterVrml(const std::string& chemin);
    bool ExporterStepXCAF(const std::string& chemin);
    bool ExporterIgesXCAF(const std::string& chemin);

    const std::string& Erreur() const { return erreur_; }
    bool Arrete() const { return arrete_; }
    // Compounds of the last plain run, in order (tests, benchmark).
    const std::vector<TopoDS_Compound>& Composes() const { return composes_; }

    // The element's (or leaf's) solid in world coordinates with its outside outward; a null
    // shape when it has none (detector, empty or failed element). False, with Erreur() set,
    // when its solid cannot be built, reloaded or placed.
    bool FormePlacee(CComposant* c, TopoDS_Shape& forme);
    // The shape with its orientation reversed when the point at infinity classifies inside.
    static TopoDS_Shape OrienterSolide(const TopoDS_Shape& forme);

private:
    bool Commencer();
    bool CollecterFormes(CComposant* c, TopoDS_Compound& courant, TopoDS_Builder& b);
    bool CollecterTout();
    bool Ajouter(const TopoDS_Shape& s, TopoDS_Compound& courant, TopoDS_Builder& b);
    bool ExporterXCAF(const std::string& chemin, bool iges);
    bool RemplirDocumentXCAF(CComposant* groupe, TDF_Label& label);
    void Pas() const {
        if (m_progression) m_progression();
    }
    void Etat(unsigned texte) const;
    bool ArretDemande();
    bool Echec(const std::string& raison);

    std::vector<TopoDS_Compound> composes_;
    int m_nbFormes = 0;
    Handle(TDocStd_Document) m_documentXCAF;
    Handle(XCAFDoc_ShapeTool) m_outilFormes;
    Handle(XCAFDoc_ColorTool) m_outilCouleurs;
    std::string erreur_;
    bool arrete_ = false;
};
