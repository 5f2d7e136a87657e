// The curve set of a dose computation and its loader. The settings (curve kind, format 300 to
// 304, units, which of the three files are used and their paths) come from the caller or from
// the document; ChargerCourbes reads the files into the caller's four curves: the total alone
// for formats 300 to 303, and for format 304 the photon, electron and proton curves with the
// total as their sum, taken on the union of their thickness points. The dialog of template 209
// (dose/ui) edits these fields and the document's copy of them; the analyses call the loader
// without showing it.
#pragma once

#include <string>

#include "dose/CCourbeDose.h"
#include "app/ObjetsAnalyse.h"

class COrvaneDoc;

// The document's dose-depth curves: a CCourbeDose the shell can reset.
class CCourbeDoseDocument : public CCourbeDose, public VCourbeDose {
public:
    void Reinitialiser() override { CCourbeDose::Reinitialiser(); }
};

// The document's curves by slot: 0 total, 1 electrons, 2 photons, 3 protons; null when the
// slot holds none of ours.
CCourbeDose* CourbeDocument(COrvaneDoc& document, int slot);
// Makes the document create CCourbeDoseDocument curves (before the document is built), and
// gives the sector analysis its load and its views of them (sector_analysis/CourbesDocument.h).
void EnregistrerCourbesDose();

class CCourbeDoseDlg {
public:
    static constexpr int IDD = 209;

    CCourbeDoseDlg() = default;
    virtual ~CCourbeDoseDlg() = default;

    // The fields from the document's settings, and its four curves as the set to fill.
    void LierDocument(COrvaneDoc* doc);
    // Loads the curve set from the fields. False, after message 34252, when no file is used, the
    // format is unknown or a used file cannot be read; the four curves are then left empty. On
    // success the thickness unit (here, in the four curves and in the document) becomes the one
    // the files were read in: mm for a file that says so, g/cm2 for the line formats.
    bool ChargerCourbes();

    int typeCourbe = CCourbeDose::SPHERE_PLEINE;
    int format = 0;
    int uniteEpaisseur = CCourbeDose::UNITE_G_CM2_AL;
    int uniteDose = CCourbeDose::UNITE_RAD;
    bool utiliser[3] = {false, false,
                        false};  // file 1 (single file, or electrons), 2 protons, 3 photons
    std::string fichiers[3];
    CCourbeDose* totale = nullptr;
    CCourbeDose* electrons = nullptr;
    CCourbeDose* protons = nullptr;
    CCourbeDose* photons = nullptr;
    COrvaneDoc* document = nullptr;
    bool charge = false;        // result of the last load run by OK
    std::string debutParcours;  // initial name of the file selections

    // The setting edits of the dialog: written into the fields and the document's copy.
    void SetTypeCourbe(int type);
    void SetFormat(int f);
    void SetUtiliser(int i, bool oui);
    void SetFichier(int i, const std::string& chemin);
    // The document's settings (typeCourbe, format, flags, files) for file i.
    static bool UtiliseDocument(const COrvaneDoc& doc, int i);
    static const std::string& FichierDocument(const COrvaneDoc& doc, int i);
    // The path file i is read from: a relative path ("./DoseElectron.dat") is taken from the
    // folder of the document's model, whatever the working folder; it stays relative in the fields.
    std::string CheminLecture(int i) const;

private:
    void Vider();
    bool Echec();
    bool Charge(int uniteEpaisseur);
};

// Loads the document's curve set from its settings without a window; true when it loaded.
bool ChargerCourbesDocument(COrvaneDoc& document);
