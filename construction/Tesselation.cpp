#include "construction/Tesselation.h"

#include <algorithm>
#include <cmath>

#include "foundation/CFormeCAO.h"
#include "model/CComposant.h"

double DeflexionDuCurseur(double pasBase, int position) {
    const double n = 101.0 - position;
    return pasBase / (n * n);
}

double DeflexionAutomatique(const std::array<double, 3>& t) {
    const double diagonale = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    return std::max(0.001 * diagonale, 1e-7);
}

int PositionDuCurseur(double pasBase, double deflexion, const std::array<double, 3>& tailles) {
    const double d = deflexion > 0 ? deflexion : DeflexionAutomatique(tailles);
    const double p = 101.0 - std::sqrt(pasBase / d);
    if (!std::isfinite(p)) return 0;
    // Nearest integer, a fraction of exactly one half going down.
    const double arrondi = std::ceil(p - 0.5);
    return static_cast<int>(std::clamp(arrondi, 0.0, 100.0));
}

bool FautRemailler(double d, double courante) { return std::fabs(d - courante) > 0.1 * courante; }

int NombreTriangles(const CComposant& c) { return c.formeCAO ? c.formeCAO->nbTriangles : 0; }

std::unique_ptr<CFormeCAO> Remailler(CComposant& c, double deflexion, std::string& erreur,
                                     const Handle(Message_ProgressIndicator) & indicateur) {
    erreur.clear();
    if (!c.formeValide || c.forme.IsNull()) {
        erreur = "the component has no valid shape";
        return nullptr;
    }
    auto neuf = std::make_unique<CFormeCAO>();
    double d = deflexion;
    if (!neuf->Mailler(c.forme, d, indicateur)) {
        erreur = neuf->GetErreur();
        if (erreur.empty()) erreur = "the mesh could not be built";
        return nullptr;
    }
    if (c.formeCAO) {
        neuf->numero = c.formeCAO->numero;
        neuf->identifiantCache = c.formeCAO->identifiantCache;
    }
    std::unique_ptr<CFormeCAO> ancien = std::move(c.formeCAO);
    c.formeCAO = std::move(neuf);
    c.etatMaillage = CComposant::MaillageConstruit;
    return ancien ? std::move(ancien) : std::make_unique<CFormeCAO>();
}
