// CSG solids of the GDML reader: boxes, tubes, cones, orbs and spheres become primitives along Z
// where the model has an exact match, and meshed CAD solids otherwise.
#include <cmath>
#include <map>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <tinyxml.h>

#include "exchange/gdml/CGdmlImport.h"
#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Compared with cone radii as written in the file, before unit conversion, and with angles in
// degrees.
constexpr double kTolerance = 2e-4;

// A sphere of GDML's ranges: azimuth from sphi over dphi, polar angle from +Z from stheta over
// dtheta (radians), hollow inside rmin.
TopoDS_Shape FormeSphereGdml(double rmin, double rmax, double sphi, double dphi, double stheta,
                             double dtheta) {
    // Turns polar angles into the kernel's latitudes: a start of 0 over 90 degrees gives latitudes
    // 0 to 90, the upper half. The clamps keep rounding from passing a pole. The kernel starts its
    // azimuth at 0, so sphi is applied as a turn about Z.
    const auto partielle = [&](double r) {
        const double haut = kPi / 2 - stheta, bas = kPi / 2 - (stheta + dtheta);
        TopoDS_Shape s =
            BRepPrimAPI_MakeSphere(r, std::max(bas, -kPi / 2), std::min(haut, kPi / 2), dphi)
                .Shape();
        if (sphi != 0) {
            gp_Trsf t;
            t.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), sphi);
            s = BRepBuilderAPI_Transform(s, t, true).Shape();
        }
        return s;
    };
    TopoDS_Shape s = partielle(rmax);
    // The hollow is cut with the same angular ranges as the body. A failed cut gives a null shape,
    // which LireSolideCSG refuses; kernel exceptions pass through to its catch.
    if (rmin > 0) {
        BRepAlgoAPI_Cut coupe(s, partielle(rmin));
        if (!coupe.IsDone()) return TopoDS_Shape();
        s = coupe.Shape();
    }
    return s;
}

}  // namespace

// The caller does not own the pointer. It stays valid when m_solides grows, since the vector moves
// the owning pointers and not the components.
bool CGdmlImport::GetSolide(const std::string& nom, CComposant*& solide) const {
    const auto it = indexSolides_.find(nom);
    if (it == indexSolides_.end()) return false;
    solide = m_solides[it->second].get();
    return true;
}

// Takes ownership; solide must not be null. With a repeated name the index keeps the first solid,
// though the new one is stored too.
void CGdmlImport::EnregistrerSolide(const std::string& nom, std::unique_ptr<CComposant> solide) {
    solide->nom = nom;
    indexSolides_.emplace(nom, m_nomsSolides.size());
    m_nomsSolides.push_back(nom);
    m_solides.push_back(std::move(solide));
}

void CGdmlImport::SolideNonConstruit(const TiXmlElement* e) {
    const char* nom = e->Attribute("name");
    Avertir(Texte(34586) + (nom ? nom : "") + " (" + e->ValueStr() + ")");
}

// Reads the numbers, builds a primitive or a CAD solid in c and registers it only at the end, so a
// refused solid leaves no entry. Lengths stay in file units until divided by fl; angles are in
// degrees once multiplied by fa.
bool CGdmlImport::LireSolideCSG(const TiXmlElement* e, const std::string& balise) {
    if (m_progression) m_progression();
    const char* attributNom = e->Attribute("name");
    const std::string nom = attributNom ? attributNom : "";
    std::map<std::string, double> v = {
        {"x", 0},        {"y", 0},          {"z", 0},           {"r", 0},     {"rmin", 0},
        {"rmax", 0},     {"rmin1", 0},      {"rmax1", 0},       {"rmin2", 0}, {"rmax2", 0},
        {"startphi", 0}, {"starttheta", 0}, {"deltatheta", kPi}};
    // deltaphi stays out of the map because absent and zero differ: a tube without it is a full
    // turn, while a written zero is refused.
    bool avecDeltaphi = false, avecR = false;
    double deltaphi = 0;
    std::string lunit, aunit = "RADIANS";
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        const std::string n = a->NameTStr();
        if (n == "lunit") lunit = a->ValueStr();
        else if (n == "aunit") aunit = a->ValueStr();
        else if (n == "deltaphi") {
            if (!EvaluerAttribut(a, deltaphi)) return false;
            avecDeltaphi = true;
        } else if (v.count(n)) {
            if (!EvaluerAttribut(a, v[n])) return false;
            if (n == "r") avecR = true;
        }
    }
    const double fl = FacteurUnite(lunit), fa = FacteurUnite(aunit);
    const auto refus = [&] {
        Avertir(Texte(34586) + nom);
        return false;
    };
    // An expression can give NaN or infinity; stopping them here lets the branches below compare
    // values plainly.
    for (const auto& p : v)
        if (!std::isfinite(p.second)) return refus();
    if (!std::isfinite(deltaphi) || !attributNom) return refus();
    const auto L = [&](const char* n) { return v[n] / fl; };

    auto c = std::make_unique<CComposant>(0, 0, std::string());
    if (balise == "box") {
        if (!(v["x"] > 0 && v["y"] > 0 && v["z"] > 0)) return refus();
        c->type = CComposant::Boite;
        c->dim1 = L("x");
        c->dim2 = L("y");
        c->dim3 = L("z");
    } else if (balise == "tube") {
        const double rmin = v["rmin"], rmax = v["rmax"], z = v["z"];
        if (!(rmax > 0) || !(z > 0) || rmin < 0 || rmin >= rmax) return refus();
        // A missing opening is the full turn, whatever the angle unit.
        const double debut = v["startphi"] * fa;
        const double ouverture = avecDeltaphi ? deltaphi * fa : 360.0;
        if (!(std::fabs(ouverture) > 0)) return refus();
        // Rounding makes 2 pi radians about 360.000004, so openings near or beyond 360 count as
        // full, and the start angle then has no effect.
        if (std::fabs(std::fabs(ouverture) - 360.0) <= 0.001 || std::fabs(ouverture) > 360.0) {
            c->type = CComposant::CylindreZ;
        } else {
            c->type = CComposant::PortionCylindreZ;
            // A negative opening sweeps back from the start: start 90 with opening -30 becomes 60
            // to 90, which keeps dim3 below dim4.
            c->dim3 = ouverture > 0 ? debut : debut + ouverture;
            c->dim4 = c->dim3 + std::fabs(ouverture);
        }
        c->dim1 = rmax / fl;
        c->dim2 = z / fl;
        if (rmin != 0) c->epaisseur = (rmax - rmin) / fl;
    } else if (balise == "cone") {
        const double rmin1 = v["rmin1"], rmax1 = v["rmax1"], rmin2 = v["rmin2"], rmax2 = v["rmax2"],
                     z = v["z"];
        if (!(z > 0) || rmin1 < 0 || rmin2 < 0 || rmax1 < 0 || rmax2 < 0 ||
            !(rmax1 > 0 || rmax2 > 0) || rmin1 > rmax1 || rmin2 > rmax2)
            return refus();
        double dphi = avecDeltaphi ? deltaphi * fa : 360.0;
        const double sphi = v["startphi"] * fa;
        // Unlike the tube, a cone does not sweep back: an opening of zero or less is taken as the
        // full turn.
        if (dphi <= 0 || dphi > 360) dphi = 360;
        const bool plein = std::fabs(dphi - 360) < kTolerance && sphi == 0;
        // The cone primitive has a single wall thickness, so it fits a solid cone, equal walls at
        // both ends, or an end where both radii vanish. Outer and inner radii of 10/8 and 6/4
        // qualify with a wall of 2; 10/8 and 6/5 do not.
        const bool paroi =
            (std::fabs(rmin1) < kTolerance && std::fabs(rmin2) < kTolerance) ||
            std::fabs(std::fabs(rmax1 - rmin1) - std::fabs(rmax2 - rmin2)) < kTolerance ||
            (std::fabs(rmin1) < kTolerance && std::fabs(rmax1) < kTolerance) ||
            (std::fabs(rmin2) < kTolerance && std::fabs(rmax2) < kTolerance);
        if (plein && paroi) {
            c->type = CComposant::ConeZ;
            c->dim1 = rmax1 / fl;
            c->dim2 = rmax2 / fl;
            c->dim3 = z / fl;
            // The end with the larger inner radius gives the wall, so the zero wall of a pointed
            // end is not used: 0/0 and 5/3 give 2.
            if (rmin1 != 0 || rmin2 != 0)
                c->epaisseur = (rmin2 > rmin1 ? rmax2 - rmin2 : rmax1 - rmin1) / fl;
        } else {
            TopoDS_Shape forme;
            try {
                // A full turn is passed as 0; any other opening, and the start angle, go in as
                // radians.
                forme = FormeCone(
                    CComposant::ConeZ, rmax1 / fl, rmax2 / fl, z / fl, 0, rmin1 / fl, rmin2 / fl,
                    std::fabs(dphi - 360) < kTolerance ? 0.0 : dphi * kPi / 180, sphi * kPi / 180);
            } catch (const Standard_Failure&) {
                forme.Nullify();
            }
            if (forme.IsNull() || !SolideCAO(*c, forme)) return refus();
        }
    } else if (balise == "orb" || balise == "sphere") {
        // A positive r wins over rmin, rmax and the angles, and gives a full solid sphere.
        if (avecR && v["r"] > 0) {
            c->type = CComposant::Sphere;
            c->dim1 = L("r");
        } else {
            const double rmin = v["rmin"], rmax = v["rmax"];
            if (!(rmax > 0) || rmin < 0 || rmin >= rmax) return refus();
            double dphi = avecDeltaphi ? deltaphi * fa : 360.0;
            if (dphi <= 0 || dphi > 360) dphi = 360;
            const double sphi = v["startphi"] * fa, stheta = v["starttheta"] * fa;
            // The cap stops the sweep at the south pole: from 120, a sweep of 90 is cut to 60. It
            // also trims the slight excess over 180 that pi radians gives.
            const double dtheta = std::min(v["deltatheta"] * fa, 180.0 - stheta);
            if (!(dtheta > 0) || stheta < 0 || stheta >= 180) return refus();
            // A primitive only over the whole sphere: every polar angle and the full azimuth.
            if (std::fabs(dphi - 360) < 1e-4 && std::fabs(stheta) < 1e-4 &&
                std::fabs(dtheta - 180) < 1e-4) {
                c->type = CComposant::Sphere;
                c->dim1 = rmax / fl;
                if (rmin != 0) c->epaisseur = (rmax - rmin) / fl;
            } else {
                TopoDS_Shape forme;
                try {
                    const double k = kPi / 180;
                    forme = FormeSphereGdml(rmin / fl, rmax / fl, sphi * k, dphi * k, stheta * k,
                                            dtheta * k);
                } catch (const Standard_Failure&) {
                    forme.Nullify();
                }
                if (forme.IsNull() || !SolideCAO(*c, forme)) return refus();
            }
        }
    } else {
        return refus();  // ellipsoids and elliptical tubes
    }
    EnregistrerSolide(nom, std::move(c));
    return true;
}

// Meshes the shape, and only then stores it in c and marks it valid. On failure type and formeCAO
// have already changed, so the component must be dropped, as LireSolideCSG and LireBooleen do.
bool CGdmlImport::SolideCAO(CComposant& c, const TopoDS_Shape& forme) {
    c.type = CComposant::SolideCAO;
    c.formeCAO = std::make_unique<CFormeCAO>();
    double deflexion = -1;
    try {
        if (!c.formeCAO->Mailler(forme, deflexion)) return false;
    } catch (const Standard_Failure&) {
        return false;
    }
    c.forme = forme;
    c.formeValide = true;
    c.deflexion = deflexion;
    c.etatMaillage = CComposant::MaillageConstruit;
    return true;
}
