#include "app/ui/ValeursDimensions.h"

#include <cmath>

#include "model/CComposant.h"

void AppliquerValeursDimensions(CComposant& c, const CValeursDimensions& v) {
    const double epaisseur = v.plein ? 0.0 : v.epaisseur;
    if (CComposant::EstPrisme(c.type)) {
        c.dim1 = v.dimensions[0];
        if (v.edition) c.dim2 = v.axe;
        c.epaisseur = epaisseur;
        c.coinsPrisme.clear();
        for (const auto& coin : v.coins) c.coinsPrisme.emplace_back(coin[0], coin[1], coin[2]);
        c.CalculerTriangleInterieur(std::fabs(epaisseur));
        CDPoint centre((v.coins[0][0] + v.coins[1][0] + v.coins[2][0]) / 3,
                       (v.coins[0][1] + v.coins[1][1] + v.coins[2][1]) / 3,
                       (v.coins[0][2] + v.coins[1][2] + v.coins[2][2]) / 3);
        const int axe = c.type - CComposant::PrismeX;
        (axe == 0 ? centre.x : axe == 1 ? centre.y : centre.z) += v.dimensions[0] / 2;
        c.decalage = centre;
        return;
    }
    c.dim1 = v.dimensions[0];
    c.dim2 = v.dimensions[1];
    c.dim3 = v.dimensions[2];
    c.dim4 = v.dimensions[3];
    c.epaisseur = c.type == CComposant::Plan ? v.epaisseur : epaisseur;
    if (c.type != CComposant::Boite && c.type != CComposant::Plan) {
        c.nbDivisions1 = v.divisionsHauteur;
        c.nbDivisions2 = v.divisionsCirconference;
    }
    if (CComposant::EstPortionCylindre(c.type)) c.decalage = CDPoint();
}
