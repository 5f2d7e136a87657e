#pragma once
// The state of one conversion of a STEP or IGES file into tessellated solids: the request read
// from the main program, the kernel's reader, the transferred shape, its sewing, the extraction
// of its solids, free shells and free faces, the meshing, and the reply that carries them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <Standard_Handle.hxx>
#include <Standard_Transient.hxx>
#include <TopoDS_Shape.hxx>

#include "converter/CSolideConverti.h"

class CArchive;
class STEPControl_Reader;
class IGESControl_Reader;

class CConvertisseurCao {
public:
    enum { kStep = 0, kIges = 1 };
    enum { kFrancais = 0, kAnglais = 1, kRusse = 2 };

    CConvertisseurCao();
    ~CConvertisseurCao();
    CConvertisseurCao(const CConvertisseurCao&) = delete;
    CConvertisseurCao& operator=(const CConvertisseurCao&) = delete;

    double centreModele[3] = {0, 0, 0};
    std::string cheminCao;  // UTF-8
    std::string nomModele;  // UTF-8
    double deflexion = 0;   // relative to the size of each edge or face
    int coquesIsolees = 0;
    int facesIsolees = 0;
    std::vector<CSolideConverti> solides;
    int typeFichier = kStep;
    int nbComposants = 0;
    TopoDS_Shape forme;
    double boiteModele[6] = {0, 0, 0, 0, 0, 0};  // min x, y, z, max x, y, z
    bool maillageFait = false;                   // the mesher reported success

    // Reads and deletes the request: language code 0, 1 or 2, or -1 when it cannot be opened.
    int LireRequete(const std::string& chemin);

    // 1 when the kernel's reader took the file, 0 when not (raisonIllisible then says why).
    int LireStep(const std::string& chemin);
    int LireIges(const std::string& chemin);
    std::string raisonIllisible;
    // Transfers the roots into the model shape; the number of distinct solids plus one per kind
    // of free shape present (0: nothing to convert).
    int TransfererStep();
    int TransfererIges();

    // Sewing with a tolerance of 0.001; the model shape is replaced by the sewed one.
    void Coudre();
    // Sewing, extraction, meshing; the result of the extraction.
    bool TraiterForme();
    // Splits the model into records (solids, free shells, one record of free faces) with boxes.
    bool ExtraireSolides();
    // Meshes the whole model with the relative deflection; false when the mesher failed.
    bool Mailler();

    // Tessellates every record, calling avancer (may be empty) after each; a record that 16-bit
    // indices cannot address is replaced by parts of its faces that they can (a part that is not
    // closed has volume 0), and the records are numbered afresh. Answers the indices of the
    // single faces that still cannot be addressed, whose lists stay empty and which the reply
    // leaves out.
    std::vector<int> ConstruireMaillages(const std::function<void()>& avancer);
    // The complete reply: the count of tessellated records, the name, then each of them.
    void EcrireReponse(CArchive& ar) const;
    void EcrireSolide(CArchive& ar, const CSolideConverti& s) const;
    int NbSolidesEcrits() const;
    // The failure reply: the int32 -1 alone.
    static void EcrireEchec(CArchive& ar);

private:
    std::unique_ptr<STEPControl_Reader> lecteurStep_;
    std::unique_ptr<IGESControl_Reader> lecteurIges_;
    std::vector<bool> ecrit_;  // per record: tessellated within the 16-bit limits
};

// Why the file cannot be opened for reading: missing, a folder, not a regular file (a device or a
// pipe, which is never opened), refused. Empty when it can.
std::string RaisonFichierInaccessible(const std::string& chemin);
// Why the file cannot be handed to the reader of its kind (0 STEP, 1 IGES), from its state and its
// first and last bytes: missing, not a regular file, empty, too large, not of the kind, cut short.
// Empty when it may be read.
std::string RaisonFichierIllisible(const std::string& chemin, int type);
// Why a STEP model read by the kernel cannot be transferred: a point, direction or vector whose
// values are not finite or lie beyond the kernel's infinity (its healing then never ends). Empty
// when none is.
std::string RaisonValeursHorsBornes(const Handle(Standard_Transient) & modele);

// Model name from a path that ends with one of the two extensions (case-sensitive): the part after
// the last '/' (or, without one, the last '\\') without the extension; empty for other endings.
std::string NomDepuisChemin(const std::string& chemin, const char* ext1, const char* ext2);
// Model name from a STEP header line starting with "FILE_NAME" (blanks become '_').
std::string NomDepuisLigneFileName(const std::string& ligne);
