// The model written as GDML: a main file (defines, materials or the entity of the companion
// materials file, solids, structure, setup) in a folder "GDML_<name>" beside the chosen path and,
// on request, one GDML file per CAD solid.
//
// Every file of one write is built in memory and written under a temporary name, then renamed:
// a failed or stopped write leaves no new file and the previous files as they were. The model is
// never changed: the file's names come from a name map made at the start of the write.
//
// Rotations: physvols and booleans share one convention. The placed solid is turned by the
// inverse of Rz(z) Ry(y) Rx(x) built from the written angles, so a placement of rotation part a
// is written with the angles that make Rz(z) Ry(y) Rx(x) = transpose(a).
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/CMatrice.h"

class CComposant;
class CListeMateriaux;
class CMaillage;

class CGdmlExport {
public:
    static constexpr const char* kEspaceGdml = "http://cern.ch/2001/Schemas/GDML";
    static constexpr const char* kEspaceXsi = "http://www.w3.org/2001/XMLSchema-instance";
    // The schema location that Geant4 11's own GDML writer puts in its files.
    static constexpr const char* kSchemaDefaut =
        "http://cern.ch/service-spi/app/releases/GDML/schema/gdml.xsd";
    // Suffix that makes a name unique, followed by the item number. Geant4's GDML reader cuts
    // every name at its first "0x", so the suffix holds none.
    static constexpr const char* kSuffixeUnique = "__N";

    // The model; not owned.
    CComposant* m_racine = nullptr;
    CListeMateriaux* m_materiaux = nullptr;
    int m_materiauMonde = 0;  // material number of the world; 0 or less: vacuum

    std::string m_nomBase;        // the main file's name without folder and extension
    std::string m_cheminFichier;  // full path of the main file
    std::string m_dossier;        // output folder, ending with '/'

    std::string m_nomSetup = "Default";
    std::string m_emplacementSchema = kSchemaDefaut;
    bool m_optionMateriaux = false;
    bool m_optionTessellation = false;
    bool m_optionVisible = false;
    bool m_optionNommage = true;
    std::string m_nomProgramme = "Vostrel";
    std::string m_version = "1.0";
    // Header date and time ("%Y/%m/%d", "%d/%m/%Y" for the materials file, "%Hh%M"); empty:
    // the local clock. Tests inject fixed texts for golden files.
    std::string m_date, m_dateJourDabord, m_heure;

    // Stepped during the write; receives the status texts; stops the write when raised.
    std::function<void()> m_progression;
    std::function<void(const std::string&)> m_texteEtat;
    const std::atomic<bool>* m_arret = nullptr;
    // Messages of the steps (material faults, element without a body, ...): a message box when
    // not set.
    std::function<void(const std::string&)> m_message;

    double m_rayonMonde = -1.0;
    // Smallest radius of the world sphere (the caller's sources must lie inside); 0: the model's.
    double m_rayonMondeMinimal = 0.0;
    int m_numeroPosition = 1;
    int m_numeroRotation = 1;

    CGdmlExport() = default;
    CGdmlExport(const CGdmlExport&) = delete;
    CGdmlExport& operator=(const CGdmlExport&) = delete;

    // Sets the model and the output: folder "GDML_<cleaned base>" beside chemin (the current
    // folder for a bare file name). False, with a message naming it, when the folder cannot be
    // created.
    bool SetFichierSortie(CComposant* racine, CListeMateriaux* materiaux, int materiauMonde,
                          const std::string& chemin);
    // The main file a write to chemin makes: "<folder of chemin>/GDML_<cleaned base>/<file>"
    // (dossier receives that folder, ending with '/'; base the name without extension).
    static std::string CheminPrincipal(const std::string& chemin, std::string* dossier = nullptr,
                                       std::string* base = nullptr);
    // The write with status texts and failure messages.
    bool Ecrire();
    // The same without the sequence's own texts and messages.
    bool EcrireSansMessage() { return Ecrire(false); }

    // GDML name of a node (-5 plain, -1 volume name, k >= 0 the k-th link of an element's
    // chain). Answers from the numbering of the last write (made on first use otherwise).
    std::string GetNomVolume(const CComposant* c, int indice);
    // Number of the component in the naming walk (from 1); 0 when unknown.
    int Numero(const CComposant* c) const;

    const std::string& Erreur() const { return erreur_; }
    bool Arrete() const { return arrete_; }
    // The texts of the files written by the last write, by full path (tests).
    const std::map<std::string, std::string>& Fichiers() const { return fichiers_; }

    // --- Pieces, public for their tests ---------------------------------------------------------
    static std::string NettoyerNom(const std::string& nom);
    // A cleaned name made an XML identifier (the form every written name takes).
    static std::string NomXml(const std::string& nom);
    // Valid UTF-8 without control characters (a byte outside UTF-8 is read as Latin-1).
    static std::string TexteXml(const std::string& texte);
    static std::string EchapperAttribut(const std::string& texte);
    static std::string TexteCommentaire(const std::string& texte);
    static std::string TexteAngle(double angle);
    static std::string TexteNombre(double v);  // "%.10g"
    // Angles (x, y, z) with Rz(z) Ry(y) Rx(x) = transpose(a) for the rotation part a of m.
    static void AnglesRotation(const CMatrice& m, double& x, double& y, double& z);

private:
    bool Ecrire(bool messages);
    bool Executer();
    void Pas();
    bool Stoppe();
    void Message(const std::string& texte);
    bool Visible(const CComposant* c) const;

    void Numeroter(const CComposant* c);
    void PreparerNoms();
    std::string NomUnique(std::set<std::string>& pris, const std::string& base,
                          const std::string& suffixe);
    std::string NomModele(const CComposant* c) const;

    bool PreparerMateriaux();
    std::string NomMateriauComposant(const CComposant* c, const CComposant* element, bool& ok);
    std::string NomMateriauMonde(bool& ok);

    void EnTete(std::string& s, bool fichierSolide, const std::string& nomComposant,
                const std::string& chemin);
    void Defines(std::string& s);
    bool Materiaux(std::string& s);
    bool Solides(std::string& s);
    bool SolidesComposant(CComposant* c, std::string& s);
    bool SolidePrimitive(CComposant* c, std::string& s);
    void Boite(CComposant* c, std::string& s);
    void Tube(CComposant* c, std::string& s);
    void Cone(CComposant* c, std::string& s);
    void Sphere(CComposant* c, std::string& s);
    void Prisme(CComposant* c, std::string& defs, std::string& solides);
    bool ElementComposite(CComposant* element, int corps, std::string& s);
    bool Structure(std::string& s);
    bool Volumes(CComposant* c, std::string& s);
    bool Volume(CComposant* element, std::string& s);
    bool Placements(CComposant* c, const CMatrice& m, std::string& s);
    bool Physvol(CComposant* element, const CMatrice& m, std::string& s);
    void Position(const CMatrice& m, double seuil, const std::string& retrait, std::string& s);
    void Rotation(const CMatrice& m, const std::string& retrait, std::string& s);
    // The solid's frame in its component's frame (axis alignment, plate offset, portion start).
    CMatrice MatriceAxe(const CComposant* c) const;
    CMatrice MatricePropre(const CComposant* c) const;  // records then alignment

    void PreparerPrismes(CComposant* c);
    void SommetsCAO(CComposant* c, std::string& s);
    bool FacettesCAO(CComposant* c, std::string& s, const std::string& nom);
    bool FichierSolideCAO(CComposant* c);
    const CMaillage* Maillage(CComposant* c);
    void LibererMaillages();
    static bool TriangleDegenere(const CMaillage& m, int a, int b, int c);
    std::string NomFichierCAO(const CComposant* c);

    std::map<const CComposant*, int> numeros_;
    std::map<const CComposant*, std::string>
        noms_;  // base names (element, CAD, structure) or numbered
    std::map<const CComposant*, std::string> nomsFichiers_;  // CAD solid files
    std::map<int, std::string> nomsMateriaux_;               // index of the list -> written name
    std::map<const CComposant*, std::string> prismes_;
    std::map<const CComposant*, std::string> chaines_;  // last link of each element's chain
    std::set<const CComposant*>
        fichierPropre_;  // CAD solids written in a file of their own      // tessellated text of each prism
    std::vector<CComposant*> recharges_;
    std::map<std::string, std::string> fichiers_;
    std::string prismesDefines_;
    std::string erreur_;
    bool arrete_ = false;
    bool messages_ = true;
};
