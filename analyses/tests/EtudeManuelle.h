#pragma once
// A radiation-protection study whose screens are filled by hand (no run): a room of named boxes
// with their materials, the source "SOURCE" of a cobalt material, set up and ready for the
// report or the study file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analyses/radioprotection/CCalculRadioProtection.h"
#include "analyses/tests/SalleRadioProt.h"

struct EtudeManuelle {
    Piece piece;
    CComposant* source = nullptr;
    std::unique_ptr<CCalculRadioProtection> calcul;
    std::vector<std::unique_ptr<CPointRayon>> noeuds;  // contour nodes made by the test

    // Screens are boxes "name:material" along x; the source's material name is given.
    EtudeManuelle(const std::vector<std::pair<std::string, std::string>>& ecrans,
                  const std::string& nucleide = "Cobalt 60") {
        const int ns = piece.Materiau(nucleide, 1);
        source = piece.Boite("SOURCE", {0, 0, 0}, {100, 100, 100}, ns);
        int numero = 2;
        double x = 1000;
        for (const auto& [nom, materiau] : ecrans) {
            const int m = materiau.empty() ? 99 : piece.Materiau(materiau, numero++);
            piece.Boite(nom, {x, 0, 0}, {100, 1000, 1000}, m);
            x += 500;
        }
        Preparer();
    }
    void Preparer() {
        calcul = std::make_unique<CCalculRadioProtection>(&piece.doc);
        calcul->source = source;
        EXPECT_TRUE(calcul->Initialiser());
        calcul->DebitDepuisSource();
    }
    CEcranRadioProt& E(const std::string& nom) { return *calcul->ecrans.at(nom); }
    // A primary screen at distance d0 (m).
    void Primaire(const std::string& nom, double d0) {
        E(nom).contoursPrimaires[Vecteur(-1, 0, 0)];
        E(nom).d0 = d0;
    }
    // A scattered screen of order n (1 to 3) whose scatterer is q.
    void Diffuse(const std::string& nom, int n, const std::string& q) {
        CEcranRadioProt& e = E(nom);
        e.contoursSecondaires[Vecteur(0, 1, 0)];
        if (n >= 2) e.contoursTertiaires[Vecteur(0, 1, 0)];
        if (n >= 3) e.contoursQuaternaires[Vecteur(0, 1, 0)];
        e.diffuseur = q;
    }
    // A closed ring of the points on the face of key n in the contour.
    void Anneau(ContourRayon& contour, const Vecteur& n, const std::vector<CDPoint>& points) {
        for (const CDPoint& p : points) {
            noeuds.push_back(std::make_unique<CPointRayon>(p, n, nullptr));
            contour.push_back(noeuds.back().get());
        }
        if (!points.empty()) contour.push_back(contour[contour.size() - points.size()]);
    }
};
