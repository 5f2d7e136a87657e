#pragma once
// Mass budget: the mass of a component, of a group or of everything visible, from the solids the
// components build and their densities, and the fit of a density (and a material) to a known
// mass. Masses in grams, densities in g/cm3, volumes in mm3: mass = volume x density / 1000.
//
// The volumes are those of the solid the geometry kernel builds for the component (CInformation),
// so that mass x 1000 / density is the kernel volume for every kind, full or hollow. A mass that
// cannot be computed (a CAD solid or an element whose solid cannot be rebuilt) is reported as
// unknown (false), never as 0.

#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "model/CInformation.h"

class COrvaneDoc;
class CComposant;

class CBilanDeMasse {
public:
    COrvaneDoc* document = nullptr;   // not owned
    CComposant* composant = nullptr;  // the dialog's component; not owned
    CConstantes constantes;
    int nombreChangements = 0;  // density changes applied by the dialog

    // One component's own mass, outer volume (the material's envelope) and inner volume (the
    // cavity); a component of density not above 0 counts its whole volume as inner and has mass 0.
    // Groups and detectors: 0. False when the volume of its solid cannot be computed.
    bool MasseComposant(CComposant* c, double& masse, double& exterieur, double& interieur);
    // Adds the masses below a group (nothing for a component that is not a group).
    bool MasseGroupe(CComposant* c, double& total);
    // As MasseGroupe, skipping hidden components and, with the document's material filter on,
    // the elements of another material.
    bool MasseVisible(CComposant* c, double& total);

    // What the dialog shows: the component's mass (a group's from 0); false when unknown.
    bool MasseAffichee(double& masse);
    // The volume of matter behind the mass shown (mm3) and the solids that carry it.
    bool VolumeMatiere(double& volume, std::vector<CComposant*>* solides = nullptr);

    // OK of the dialog: fits the density that gives the typed mass (text read in the C locale, no
    // number giving 0) with the volume of the mass shown, finds or creates a material of that
    // density through the questions (message boxes) and applies both to the component's
    // material-bearing solids with one undo entry. True when applied (the dialog then closes).
    bool Valider(const std::string& texteMasse);

private:
    bool Masse(CComposant* c, double& total, bool visible);
    bool MasseElement(CComposant* e, double& total, bool visible, double* volume,
                      std::vector<CComposant*>* solides);
    bool VolumeGroupe(CComposant* c, double& volume, std::vector<CComposant*>& solides);
    CInformation information_;
};
