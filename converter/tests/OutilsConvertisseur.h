#pragma once
// Fixtures of the converter tests: temporary installation folders, CAD files written through the
// kernel's own STEP and IGES writers, request files, and a checked reader of the reply.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "platform/Archive.h"
#include "platform/Fichiers.h"

namespace outils {

// A fresh folder below the test temporary folder, with its "Temp/" sub-folder.
inline std::string NouveauDossier(const std::string& nom) {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    std::string dossier = std::string(base && *base ? base : "/tmp") + "/converter/" + nom + "/";
    SupprimerArborescence(dossier);
    CreerDossiers(dossier + "Temp");
    return dossier;
}

inline std::string Contenu(const std::string& chemin) {
    std::string s;
    LireFichier(chemin, s);
    return s;
}

inline void Ecrire(const std::string& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary);
    f << contenu;
}

inline bool EcrireStep(const TopoDS_Shape& forme, const std::string& chemin) {
    STEPControl_Writer w;
    if (w.Transfer(forme, STEPControl_AsIs) != IFSelect_RetDone) return false;
    return w.Write(chemin.c_str()) == IFSelect_RetDone;
}

inline bool EcrireIges(const TopoDS_Shape& forme, const std::string& chemin) {
    IGESControl_Controller::Init();
    IGESControl_Writer w("MM", 1);
    if (!w.AddShape(forme)) return false;
    w.ComputeModel();
    return w.Write(chemin.c_str());
}

// The STEP file's FILE_NAME header line replaced by the given one.
inline void RemplacerFileName(const std::string& chemin, const std::string& ligne) {
    std::istringstream in(Contenu(chemin));
    std::string sortie, l;
    while (std::getline(in, l)) {
        if (l.compare(0, 9, "FILE_NAME") == 0) {
            // The writer may spread the entity over several lines; drop them up to its end.
            while (l.find(");") == std::string::npos && std::getline(in, l)) {}
            sortie += ligne + "\n";
            continue;
        }
        sortie += l + "\n";
    }
    Ecrire(chemin, sortie);
}

// A request as the main program writes it: UTF-8 with a byte-order mark, CR-LF line ends.
inline std::string Requete(const std::string& langue, const std::string& type,
                           const std::string& chemin, const std::string& deflexion = "0.100000",
                           const std::string& coques = "0", const std::string& faces = "0") {
    return "\xEF\xBB\xBF" + langue + "\r\n" + type + "\r\n" + chemin + "\r\n" + deflexion + "\r\n" +
           coques + "\r\n" + faces + "\r\n";
}

// A square face carrying a triangulation of n x n grid nodes, with its (u, v) parameters.
inline TopoDS_Face FaceQuadrillee(int n) {
    TopExp_Explorer f(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, -1), 1, 1, 1).Shape(), TopAbs_FACE);
    for (; f.More(); f.Next()) {  // the face z = 0
        Bnd_Box b;
        BRepBndLib::Add(f.Current(), b, false);
        double x0, y0, z0, x1, y1, z1;
        b.Get(x0, y0, z0, x1, y1, z1);
        if (std::fabs(z0) < 1e-3 && std::fabs(z1) < 1e-3) break;
    }
    const TopoDS_Face face = TopoDS::Face(f.Current());
    Handle(Poly_Triangulation) t = new Poly_Triangulation(n * n, 2 * (n - 1) * (n - 1), true);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = double(i) / (n - 1), y = double(j) / (n - 1);
            double u, v;
            GeomAPI_ProjectPointOnSurf(gp_Pnt(x, y, 0), surface).LowerDistanceParameters(u, v);
            t->SetNode(j * n + i + 1, gp_Pnt(x, y, 0));
            t->SetUVNode(j * n + i + 1, gp_Pnt2d(u, v));
        }
    int k = 1;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = j * n + i + 1, b = a + 1, c = a + n, d = c + 1;
            t->SetTriangle(k++, Poly_Triangle(a, b, d));
            t->SetTriangle(k++, Poly_Triangle(a, d, c));
        }
    BRep_Builder().UpdateFace(face, t);
    return face;
}

struct Solide {
    int32_t index = 0;
    double boiteMin[3], boiteMax[3], centre[3];
    double volume = 0, centreModeleY = 0, centreModeleZ = 0;
    std::vector<float> sommets;   // x, y, z per vertex
    std::vector<float> normales;  // x, y, z per normal
    std::vector<std::vector<uint16_t>> aretes;
    struct Coin {
        uint16_t normale, sommet;
    };
    std::vector<std::vector<Coin>> faces;  // three corners per triangle
    size_t NbSommets() const { return sommets.size() / 3; }
};

struct Reponse {
    int32_t nombre = 0;
    std::string nom;
    std::vector<Solide> solides;
};

// An int32 count of items of `octets` bytes each, checked against what remains.
inline size_t LireCompte(CArchive& ar, size_t octets) {
    int32_t n = 0;
    ar >> n;
    ar.VerifierCompte(static_cast<uint32_t>(n), octets);
    return static_cast<size_t>(n);
}

// One solid record.
inline Solide LireSolide(CArchive& ar) {
    Solide s;
    ar >> s.index;
    for (double& v : s.boiteMin) ar >> v;
    for (double& v : s.boiteMax) ar >> v;
    for (double& v : s.centre) ar >> v;
    ar >> s.volume >> s.centreModeleY >> s.centreModeleZ;
    for (std::vector<float>* liste : {&s.sommets, &s.normales}) {
        liste->resize(3 * LireCompte(ar, 12));
        for (float& v : *liste) ar >> v;
    }
    s.aretes.resize(LireCompte(ar, 4));
    for (auto& a : s.aretes) {
        a.resize(LireCompte(ar, 2));
        for (uint16_t& k : a) ar >> k;
    }
    s.faces.resize(LireCompte(ar, 4));
    for (auto& f : s.faces) {
        f.resize(3 * LireCompte(ar, 12));
        for (auto& c : f) ar >> c.normale >> c.sommet;
    }
    return s;
}

// Reads a reply; fails the test on a bad layout.
inline Reponse LireReponse(const std::vector<uint8_t>& octets) {
    Reponse r;
    CArchive ar(octets);
    ar >> r.nombre;
    if (r.nombre == -1) {
        EXPECT_EQ(ar.Restant(), 0u) << "nothing follows the failure mark";
        return r;
    }
    ar >> r.nom;
    EXPECT_GE(r.nombre, 0);
    for (int32_t i = 0; i < r.nombre; ++i) r.solides.push_back(LireSolide(ar));
    EXPECT_EQ(ar.Restant(), 0u) << "the reply ends after its last record";
    return r;
}

// Checks that every index lies within its list and that every triangle side is met exactly
// twice, once in each direction (a closed, consistently wound surface); returns the volume the
// triangles enclose (divergence theorem), positive for outward winding.
inline double VerifierFermeture(const Solide& s) {
    std::map<std::pair<int, int>, int> cotes;
    double volume = 0;
    const size_t nv = s.NbSommets(), nn = s.normales.size() / 3;
    auto p = [&](int i, int k) { return static_cast<double>(s.sommets[3 * i + k]); };
    for (const auto& a : s.aretes)
        for (uint16_t k : a) EXPECT_LT(k, nv);
    for (const auto& f : s.faces)
        for (size_t t = 0; t + 2 < f.size(); t += 3) {
            int v[3];
            for (int c = 0; c < 3; ++c) {
                EXPECT_LT(f[t + c].sommet, nv);
                EXPECT_LT(f[t + c].normale, nn);
                v[c] = f[t + c].sommet < nv ? f[t + c].sommet : 0;
            }
            for (int c = 0; c < 3; ++c) ++cotes[{v[c], v[(c + 1) % 3]}];
            const double ab[3] = {p(v[1], 0) - p(v[0], 0), p(v[1], 1) - p(v[0], 1),
                                  p(v[1], 2) - p(v[0], 2)};
            const double ac[3] = {p(v[2], 0) - p(v[0], 0), p(v[2], 1) - p(v[0], 1),
                                  p(v[2], 2) - p(v[0], 2)};
            const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                                 ab[0] * ac[1] - ab[1] * ac[0]};
            volume += (p(v[0], 0) * n[0] + p(v[0], 1) * n[1] + p(v[0], 2) * n[2]) / 6.0;
        }
    for (const auto& [cote, n] : cotes) {
        EXPECT_EQ(n, 1) << cote.first << "-" << cote.second;
        const auto inverse = cotes.find({cote.second, cote.first});
        EXPECT_TRUE(inverse != cotes.end() && inverse->second == 1)
            << cote.first << "-" << cote.second;
    }
    return volume;
}

inline Reponse LireReponseFichier(const std::string& chemin) {
    std::vector<uint8_t> octets;
    EXPECT_TRUE(LireFichier(chemin, octets)) << chemin;
    return LireReponse(octets);
}

}  // namespace outils
