#pragma once
// Repair of the triangle meshes of CAD solids: every normal made to point out of its solid,
// triangles turned so that their winding (v0 -> v1 cross v0 -> v2) agrees with their normal,
// normals optionally recomputed from the geometry, and unused vertices and normals dropped.
//
// "Out of the solid" is decided by parity: from a triangle's centre, a half-line along the
// normal crosses a closed surface an even number of times when the normal points out, and the
// two half-lines (along and against it) together cross it an odd number of times once the
// triangle itself is left out. An even total means the surface is open: the solid is listed as
// invalid and its normal left as it is.
//
// Everything is computed in the mesh's own frame: a placement by rotations and translations
// changes neither the side a normal points to nor the winding, and a normal stored in that frame
// stays right whatever the placement.
//
// The engine works on copies of the meshes, made on the main thread by the constructor; the
// worker (Executer) touches only those copies, and Appliquer puts the repaired meshes in place
// on the main thread afterwards, writing them back to the cache file of a solid whose mesh
// lives there. A mesh whose corrected normals would pass 65,536 (16-bit indices) is left as it
// was and listed.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CGrillePoints.h"

class CComposant;

class CCalculNormales {
public:
    static constexpr int MessageDebut = 0x400;      // number of components
    static constexpr int MessageComposant = 0x401;  // index, name
    static constexpr int MessageSolide = 0x402;     // number of faces - 1
    static constexpr int MessageFace = 0x403;
    static constexpr int MessageFin = 0x404;

    using Fenetre = std::function<void(int message, int valeur, const std::string& texte)>;

    // Main thread: keeps the options and copies the meshes of the CAD solids of the components
    // (an element: its CAD children; another group: its subtree).
    CCalculNormales(Fenetre fenetre, bool orientation, bool recalculer, bool supprimerOrphelins,
                    bool parTriangle, const std::vector<CComposant*>& composants,
                    CComposant* racine);
    ~CCalculNormales();
    CCalculNormales(const CCalculNormales&) = delete;
    CCalculNormales& operator=(const CCalculNormales&) = delete;

    // Any thread: repairs the copies; a stop request is honoured between two faces (the solid
    // under way is then left as it was). Always posts MessageFin. True.
    bool Executer();
    void Arreter() { arret_ = true; }
    // Main thread, after Executer: the repaired meshes replace the components' (and their cache
    // files); answers the number of components changed.
    int Appliquer();
    // The check of a converted IGES file's structure, run synchronously with the import's fixed
    // options (outward orientation and recomputed normals): the solids repaired in place and the
    // open ones answered.
    static std::vector<CComposant*> VerifierImport(CComposant* structure);

    int normalesRecalculees = 0;
    int normalesInversees = 0;
    int trianglesInverses = 0;
    int normalesSupprimees = 0;
    int sommetsSupprimes = 0;
    std::vector<CComposant*> solidesInvalides;   // open meshes, each once
    std::vector<CComposant*> solidesTropGrands;  // left as they were: 16-bit indices exceeded
    bool arrete = false;

    bool optionOrientation = true;
    bool optionRecalculer = false;
    bool optionSupprimerOrphelins = false;
    bool optionParTriangle = false;

private:
    struct Solide {
        CComposant* composant = nullptr;
        std::unique_ptr<CFormeCAO> copie;  // the mesh being repaired, with its triangle index
        bool enCache = false;              // the component's mesh was only in its cache file
        bool modifie = false;
        bool traite = false;
    };
    struct Entree {
        CComposant* composant = nullptr;
        std::string nom;
        std::vector<Solide> solides;
    };
    struct Compteurs {
        int recalculees = 0, inversees = 0, triangles = 0, normalesSupprimees = 0,
            sommetsSupprimes = 0;
    };

    void CollecterSolides(CComposant* c, std::vector<Solide>& sortie);
    void TraiterSolide(Solide& s);
    void TraiterFaceParTriangle(size_t face);
    void TraiterFaceParVoisinage(size_t face);
    bool TraiterTriangle(TriangleMaillage& t);
    void TraiterNormaleUnique(TriangleMaillage& t);
    bool RecalculerNormale(const TriangleMaillage& t, CDPoint& n);
    bool NormaleExterieure(const TriangleMaillage& t, uint16_t k);
    bool NormaleCoherente(const TriangleMaillage& t, uint16_t k) const;
    bool EnroulementExterieur(const TriangleMaillage& t);
    // Whether the direction n leaves the solid at the triangle's centre (an even crossing count:
    // the solid is listed as invalid and true is answered).
    bool VersExterieur(const TriangleMaillage& t, const CDPoint& n);
    // A corner normal whose cosine with the triangle's own normal is smaller lies in its plane.
    static constexpr double kCosinusHorsPlan = 0.1;
    void InverserNormale(CoinMaillage& coin);
    void Tourner(TriangleMaillage& t, bool echangerNormales);
    void SupprimerOrphelins();
    CDPoint NormaleGeometrique(const TriangleMaillage& t, double* longueur = nullptr) const;
    CDPoint Centre(const TriangleMaillage& t) const;
    CDPoint Normale(uint16_t k, double* longueur = nullptr) const;
    // Crossings of the half-line from o along the unit direction d: hits nearer than ecartRayon_
    // (the start triangle itself) left out, hits closer together than it (an edge or a corner
    // shared by several triangles) counted once.
    int Traversees(const CDPoint& o, const CDPoint& d);
    void Poster(int message, int valeur, const std::string& texte = {});

    Fenetre fenetre_;
    std::vector<Entree> entrees_;
    std::atomic<bool> arret_{false};
    // State of the solid being treated.
    Solide* courant_ = nullptr;
    CMaillage* maillage_ = nullptr;
    CGrillePoints indexNormales_;
    std::map<uint16_t, uint16_t> inversees_;
    Compteurs compteurs_;
    bool invalide_ = false;
    double longueurRayon_ = 1.0;
    // Tolerances of the solid being treated, relative to its size (so that the same mesh at any
    // scale and anywhere gives the same answers): a distance along a ray, and the length of a
    // winding cross product (twice an area) below which a triangle is degenerate.
    double ecartRayon_ = 1e-9;
    double aireDegeneree_ = 1e-12;
    std::vector<std::pair<int, int>> candidats_;
    std::vector<double> distances_;
};
