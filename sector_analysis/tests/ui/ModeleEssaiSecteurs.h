// What the sector dialogs' window tests set up alike: two detectors under a group, and the
// document's electron curve, a two-column file written beside the model.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/COrvaneDoc.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

// Detectors of those names at those x, appended to the group; the model's matrices updated and
// the model marked ready.
inline void AjouterDetecteursEssai(COrvaneDoc& document, CComposant* groupe,
                                   const std::vector<std::pair<const char*, double>>& detecteurs) {
    for (const auto& [nom, x] : detecteurs) {
        auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, nom);
        d->x = x;
        groupe->InsererEnfant(groupe->NbEnfants(), d);
    }
    document.m_pRacine->MettreAJourMatrices();
    document.m_bModelePret = 1;
}

// A falling two-column dose-depth curve in <dossier>/courbe.dat, as the document's total curve.
inline void CourbeEssaiSecteurs(COrvaneDoc& document, const std::string& dossier) {
    const std::string courbe = dossier + "/courbe.dat";
    ASSERT_TRUE(
        EcrireFichierAtomique(courbe, "0.01 1000\n0.1 500\n0.5 100\n1 40\n2 10\n5 1\n10 0.1\n"));
    ParametresRayTracing& p = document.m_parametresRayTracing;
    p.formatCourbe = 300;
    p.courbeElectron = true;
    p.fichierElectron = courbe;
}

// The tree as text: kind, name, material and density of every node, in order (a run that must
// leave the model alone compares it before and after).
inline std::string ArbreEssai(const CComposant& c) {
    std::string t = Format("(%d %s %d %g", c.type, c.nom.c_str(), c.materiau, c.densite);
    for (const auto& e : c.enfants) t += ArbreEssai(*e);
    return t + ")";
}
