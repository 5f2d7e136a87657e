#pragma once
// The mesh fineness of a CAD solid or an element chosen on a slider, without its window.
//
// Slider position p (0 to 100) gives the chordal deflection d = base / (101 - p)^2: 0 is the
// finest mesh, 100 the coarsest (the base step itself). The base step comes from the sizes of
// the component's world box (CalculerPasMaillage).

#include <array>
#include <memory>
#include <string>

#include <Message_ProgressIndicator.hxx>

class CComposant;
class CFormeCAO;

double DeflexionDuCurseur(double pasBase, int position);
// The slider position of a deflection, rounded to the nearest integer (one half rounds down) and
// kept within 0..100. A deflection of 0 or below (automatic) is placed at the automatic
// deflection of the box of these sizes, max(0.001 x diagonal, 1e-7).
int PositionDuCurseur(double pasBase, double deflexion, const std::array<double, 3>& tailles);
// The automatic deflection of a box of these sizes.
double DeflexionAutomatique(const std::array<double, 3>& tailles);
// Whether a move to deflection d re-meshes: the component has a valid shape and d differs from
// the deflection of the last mesh built by more than 10 %.
bool FautRemailler(double d, double deflexionCourante);

// Meshes the component's shape with the deflection into a new record and, on success, puts it
// in place of the old one (mesh state built); the old record is handed back to the caller (its
// display lists are the caller's to release). On failure (no valid shape, a kernel failure, too
// many vertices, a stop asked through the indicator) the component keeps its mesh and the
// answer is null, with the reason in erreur.
std::unique_ptr<CFormeCAO> Remailler(
    CComposant& composant, double deflexion, std::string& erreur,
    const Handle(Message_ProgressIndicator) & indicateur = Handle(Message_ProgressIndicator)());
// Triangle count of the component's mesh record (0 without).
int NombreTriangles(const CComposant& composant);
