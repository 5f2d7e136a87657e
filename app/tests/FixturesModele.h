// A writer of model files of any format version, independent of the document's own: the
// version's blocks in its layout, with the material block and the tree records given by the
// test (by default void and aluminium, and a structure root without children).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mc_base/CMCFluxDefinition.h"
#include "mc_base/JeuFluxEnergie.h"
#include "model/CComposant.h"
#include "platform/Archive.h"

namespace fixtures_modele {

struct Fixture {
    int32_t version;
    std::function<void(CArchive&)> materiaux;  // the material block
    std::function<void(CArchive&)> arbre;      // the tree records
    std::vector<int32_t> detecteurs{3, -1, 7};
    int32_t drapeauPhoton = 1;
    bool couperMonteCarlo = false;
};

// A structure root without children in the layout of the version.
inline void RacineSeule(CArchive& ar, int32_t v, const std::string& nom) {
    ar << nom << std::string("root notes");
    if (v <= 0x01000100) {
        ar << int32_t(0) << int32_t(101) << int32_t(0);
        return;
    }
    ar << int32_t(CComposant::Structure);
    if (v > 0x01030500) {
        if (v == 0x01030603 || v == 0x01030604) ar << uint8_t(0);
        if (v >= 0x01030602) ar << uint8_t(0) << uint8_t(0);
    }
    ar << int32_t(0) << int32_t(0);  // no transformations, no children
}

// Void (0), aluminium (1) in the layout of the version.
inline void MateriauxDeBase(CArchive& ar, int32_t v) {
    ar << int32_t(2);
    for (int i = 0; i < 2; ++i) {
        ar << std::string(i == 0 ? "Nothing" : "Alu");
        if (v < 0x01020000) ar << float(i == 0 ? 0.0f : 2.7f);
        else ar << (i == 0 ? 0.0 : 2.7);
        ar << int32_t(i);
        if (v >= 0x01020200) {
            ar << int32_t(i == 0 ? 0 : 1);
            if (i == 1) ar << int32_t(13) << 1.0;
        }
    }
}

inline std::vector<uint8_t> EcrireFixture(const Fixture& f) {
    const int32_t v = f.version;
    CArchive ar;
    ar << v;
    if (f.materiaux) f.materiaux(ar);
    else MateriauxDeBase(ar, v);
    for (float x : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 2.f}) ar << x;
    ar << int32_t(1) << int32_t(0x112233) << 0.5f << 500.f;
    ar << int32_t(0) << int32_t(1) << int32_t(0x00FF00) << int32_t(0x0000FF);
    if (v >= 0x01000101) ar << int32_t(110) << std::string("desc");
    if (v >= 0x01010002)
        for (const char* t : {"n1", "n2", "n3", "n4"}) ar << std::string(t);
    if (v >= 0x01010102) {
        ar << int32_t(302);
        for (int i = 0; i < 16; ++i) ar << double(i);
    }
    if (v > 0x01030500) ar << int32_t(1) << int32_t(2);
    if (f.arbre) f.arbre(ar);
    else RacineSeule(ar, v, v > 0x01020300 && v <= 0x01030500 ? "Satellite*__*2" : "Satellite");
    if (v >= 0x01020000) {
        ar << int32_t(202) << int32_t(301);
        if (v >= 0x01030620) ar << int32_t(101) << int32_t(104);
        ar << int32_t(0) << f.drapeauPhoton << int32_t(1);
        ar << std::string("e.dat") << std::string("g.dat") << std::string("p.dat");
        if (v >= 0x01030621) {
            ar << int32_t(f.detecteurs.size());
            for (int32_t d : f.detecteurs) ar << d;
        } else
            for (int i = 0; i < 2000; ++i)
                ar << (i < int(f.detecteurs.size()) ? f.detecteurs[size_t(i)] : int32_t(-1));
        ar << int32_t(12) << int32_t(24) << int32_t(50) << int32_t(201) << int32_t(1);
        if (v >= 0x01030630) ar << int32_t(108) << int32_t(111) << 3.5 << std::string("d.dat");
    }
    if (v >= 0x01030600) {
        if (v <= 0x01030601) ar << int32_t(77) << int32_t(78);
        CMCFluxDefinition flux;
        flux.energieMin = 0.5;
        for (int i = 0; i < 3; ++i) flux.Stocker(ar, v);
        CSpectresEnergies().Stocker(ar, v);
        ar << uint8_t(0) << uint8_t(1) << uint8_t(0);
        ar.EcrireInt64(12345);
        ar.EcrireInt64(7);
        if (f.couperMonteCarlo) return {ar.Octets().begin(), ar.Octets().end() - 3};
        ar << int32_t(2) << 9.0;
        ar << 1.f << 2.f << 3.f;
        for (int i = 0; i < 6; ++i) ar << uint8_t(i == 2);
        ar << 0.25f << 0.5f << int32_t(4) << int32_t(5);
        if (v == 0x01030600) ar << int32_t(-99);
        ar << uint8_t(0) << uint8_t(1);
        ar << 0.f << 0.f << 1.f << 0.75f;
        ar << uint8_t(1) << uint8_t(1) << uint8_t(0) << uint8_t(1);
        if (v >= 0x01030604) ar << uint8_t(1) << uint8_t(1);
        if (v >= 0x01030601) ar << int32_t(0);
        if (v >= 0x01030606) ar << std::string("run") << uint8_t(1);
        if (v == 0x01030607) ar << uint8_t(9);
        if (v >= 0x01030608) ar << int32_t(3) << 1.0 << 2.0 << 3.0 << 4.0;
        if (v >= 0x01030609) ar << int32_t(0);
        if (v >= 0x01030610) ar << int32_t(6);
        if (v >= 0x01030640) ar << std::string("a") << std::string("b");
    }
    return ar.Octets();
}

// A component-database entry of format 0x01030000, whose primitives are placed by positions:
// the structure "Bracket*__*3" (comment "bracket notes*__*3") holds the region "Plate" with
// two elements: "Al box" at (5, -2, 1) in aluminium (stored number 7) and "W box" at the
// origin in tungsten (stored number 9); the material block also holds the void (0).
inline std::vector<uint8_t> EntreeAncienne() {
    Fixture f{0x01030000, {}, {}};
    f.materiaux = [](CArchive& ar) {
        ar << int32_t(3);
        ar << std::string("Nothing") << 0.0 << int32_t(0) << int32_t(0);
        ar << std::string("Aluminium") << 2.7 << int32_t(7) << int32_t(1) << int32_t(13) << 1.0;
        ar << std::string("Tungsten") << 19.3 << int32_t(9) << int32_t(1) << int32_t(74) << 1.0;
    };
    f.arbre = [](CArchive& ar) {
        const auto groupe = [&](const std::string& nom, const std::string& commentaire,
                                int32_t kind, int32_t enfants) {
            ar << nom << commentaire << kind << int32_t(0) << enfants;  // no transformations
        };
        const auto boite = [&](const std::string& nom, double x, double y, double z,
                               int32_t materiau, double densite) {
            // Layout 4 at 0x01030000: a primitive has no transformation list, only its position.
            ar << nom << std::string() << int32_t(CComposant::Boite) << x << y << z;
            ar << materiau << densite << int32_t(0x112233) << int32_t(201)
               << 0.0;                                        // colour, display, thickness
            ar << 10.0 << 20.0 << 30.0 << 0.0 << 0.0 << 0.0;  // dimensions, offset
        };
        groupe("Bracket*__*3", "bracket notes*__*3", CComposant::Structure, 1);
        groupe("Plate", "", CComposant::Region, 2);
        groupe("E", "", CComposant::Element, 1);
        boite("Al box", 5, -2, 1, 7, 2.7);
        groupe("E2", "", CComposant::Element, 1);
        boite("W box", 0, 0, 0, 9, 19.3);
    };
    return EcrireFixture(f);
}

}  // namespace fixtures_modele
