/*
 * Meshes model elements into triangles and writes them as Gmsh text files, one for the union of
 * all volumes and one per volume. ConstruirePartiesGMSH must run first on each volume: it meshes
 * the placed shape into shared nodes and per-face triangle lists, and makes parts that refer to
 * those faces by index. Ecrire then refuses volumes without parts, fuses the shapes again from the
 * model, meshes the union, and prepares all texts as temporary files before renaming them.
 * Failures pass through erreur_ and a stop requested by the user through arrete_, so a false
 * return without an error text can mean a stop.
 */
#include "gras_gmsh/gmsh/CGestionGMSH.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <unordered_map>

#include <unistd.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include "app/COrvaneDoc.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "model/MessagesComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Appended by hand to each line of the files, so the line ends are the same on every platform.
constexpr const char* kFin = "\r\n";
constexpr const char* kFusion = "geometryFused.msh";

// Texts of this writer (block 88500).
enum : unsigned {
    TXT_DOSSIER_VIDE = 88500,
    TXT_DOSSIER_ABSENT = 88501,
    TXT_VOLUME_SANS_PARTIE = 88502,
    TXT_ELEMENT_REFUSE = 88503,
    TXT_FUSION_REFUSEE = 88504,
    TXT_MAILLAGE_ECHOUE = 88505,
    TXT_ECRITURE_ECHOUEE = 88506,
    TXT_PAS_SOLIDE = 88507,
    TXT_PRINCIPAL_CAO = 88508,
    TXT_PAS_ELEMENT = 88509,
    TXT_FORME_ECHOUEE = 88510,
};

// The kernel's user break through a polled callback.
class IndicateurRappel : public Message_ProgressIndicator {
public:
    // The callback may be empty, which means that the user cannot stop the operation.
    explicit IndicateurRappel(std::function<bool()> arret) : arret_(std::move(arret)) {}
    // The kernel polls this while it works. Testing arret_ first matters because calling an empty
    // std::function throws.
    Standard_Boolean UserBreak() override { return arret_ && arret_(); }
    // The base class leaves this abstract, so it has to exist even though nothing is displayed.
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

private:
    std::function<bool()> arret_;
};

// Merges nodes closer than the tolerance on every coordinate (a grid of cells of that size,
// the 27 neighbouring cells searched).
class FusionNoeuds {
public:
    // Keeps a reference to the caller's node list and appends to it, so that list must outlive
    // this object. The tolerance must be above zero because Cellule divides by it.
    explicit FusionNoeuds(std::vector<std::array<double, 3>>& noeuds, double tolerance)
        : noeuds_(noeuds), tol_(tolerance) {}
    int32_t Indice(const std::array<double, 3>& p) {
        // With a tolerance of 1, points at 0.9 and 1.1 fall in cells 0 and 1 although they are
        // only 0.2 apart, which is why looking in the point's own cell would not be enough.
        const long long cx = Cellule(p[0]), cy = Cellule(p[1]), cz = Cellule(p[2]);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    auto it = cellules_.find(Cle(cx + dx, cy + dy, cz + dz));
                    if (it == cellules_.end()) continue;
                    // The first node found within the tolerance is returned, not the nearest one,
                    // and it keeps its coordinates. Comparing them here also sorts out different
                    // cells that share a hash key.
                    for (int32_t i : it->second) {
                        const auto& q = noeuds_[static_cast<size_t>(i)];
                        if (std::fabs(q[0] - p[0]) <= tol_ && std::fabs(q[1] - p[1]) <= tol_ &&
                            std::fabs(q[2] - p[2]) <= tol_)
                            return i;
                    }
                }
        // Indices start at 0 here. The file writer adds 1.
        const int32_t i = static_cast<int32_t>(noeuds_.size());
        noeuds_.push_back(p);
        cellules_[Cle(cx, cy, cz)].push_back(i);
        return i;
    }

private:
    // Rounding down keeps cells equally wide around zero: with a tolerance of 1, -0.5 goes to cell
    // -1 and 0.5 to cell 0, where a plain cast would put both in 0.
    long long Cellule(double v) const { return static_cast<long long>(std::floor(v / tol_)); }
    // The key is a hash and not unique. A collision costs a few extra comparisons but cannot merge
    // distant nodes.
    static uint64_t Cle(long long x, long long y, long long z) {
        return (static_cast<uint64_t>(x) * 73856093u) ^ (static_cast<uint64_t>(y) * 19349663u) ^
               (static_cast<uint64_t>(z) * 83492791u);
    }
    std::vector<std::array<double, 3>>& noeuds_;
    double tol_;
    std::unordered_map<uint64_t, std::vector<int32_t>> cellules_;
};

std::string DateLocale(const std::string& imposee) {
    // A date imposed by the caller is used as it stands, so the same model can give the same text
    // twice.
    if (!imposee.empty()) return imposee;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char tampon[128];
    // The day and month names follow the C locale in force.
    std::strftime(tampon, sizeof tampon, "%H:%M:%S %A, %B %d, %Y", &tm);
    return tampon;
}

// A null component gives an empty name, which lets the error messages be built even when the
// element itself is missing.
std::string NomComposant(const CComposant* c) { return c ? c->GetChemin(false) : std::string(); }

// The element's main solid: its only child, or the one solid its voids are cut from.
CComposant* PrincipalGMSH(CComposant* element) {
    // The element must not be null. With several children AnalyserElement chooses, and its
    // negative result becomes a null pointer that callers have to test.
    if (element->NbEnfants() == 1) return element->GetEnfant(0);
    const int m = element->AnalyserElement();
    return m >= 0 ? element->GetEnfant(m) : nullptr;
}

}  // namespace

size_t MaillageGMSH::NombreTriangles() const {
    size_t n = 0;
    for (const auto& f : faces) n += f.size();
    return n;
}

bool TrianglerGMSH(const TopoDS_Shape& forme, double& deflexion, MaillageGMSH& sortie,
                   std::string& erreur, const Handle(Message_ProgressIndicator) & indicateur) {
    // The output is emptied first, but a failure further on can leave it partly filled, so it may
    // be used only after a true return.
    sortie = MaillageGMSH();
    erreur.clear();
    if (forme.IsNull()) {
        erreur = "no shape to mesh";
        return false;
    }
    try {
        // The kernel's mesher as every mesh of the model runs it; its triangulation is then read here.
        CFormeCAO mailleur;
        // The triangles are stored on the faces of the shape itself, which is why they can be read
        // from forme below. The deflection is passed by reference and may come back changed.
        if (!mailleur.Trianguler(forme, deflexion, indicateur)) {
            erreur = mailleur.GetErreur().empty() ? "the geometry kernel could not mesh the shape"
                                                  : mailleur.GetErreur();
            return false;
        }
        // The diagonal comes from the box that the mesher has just filled in, so this cannot move
        // above the call to Trianguler.
        double diagonale = 0;
        for (int i = 0; i < 3; ++i)
            diagonale += (mailleur.boiteMaxForme[i] - mailleur.boiteMinForme[i]) *
                         (mailleur.boiteMaxForme[i] - mailleur.boiteMinForme[i]);
        diagonale = std::sqrt(diagonale);
        // Nodes of neighbouring faces meet on their common edges: merged within a tolerance far
        // below the deflection and the model's own resolution.
        FusionNoeuds fusion(sortie.noeuds, std::max(1e-9, 1e-9 * diagonale));
        for (TopExp_Explorer ex(forme, TopAbs_FACE); ex.More(); ex.Next()) {
            const TopoDS_Face face = TopoDS::Face(ex.Current());
            TopLoc_Location loc;
            const Handle(Poly_Triangulation)& tri = BRep_Tool::Triangulation(face, loc);
            // One face without triangles fails the whole mesh, since leaving it out would open the
            // surface and shift the indices of the faces after it.
            if (tri.IsNull() || tri->NbTriangles() <= 0) {
                erreur = "a face of the shape was not triangulated";
                return false;
            }
            // The nodes are stored in the face's own frame, so each must be moved by its location
            // before it can meet those of neighbouring faces.
            const gp_Trsf t = loc.Transformation();
            // The kernel stores triangles for the underlying surface, regardless of the face's
            // orientation. On a reversed face (1, 2, 3) becomes (3, 2, 1), so that the normal
            // points out of the solid.
            const bool inverse =
                face.Orientation() == TopAbs_REVERSED || face.Orientation() == TopAbs_INTERNAL;
            // Remembers the merged index of each kernel node, so that a node shared by several
            // triangles is looked up once. The kernel numbers nodes from 1, hence the extra entry.
            // -1 means not looked up yet.
            std::vector<int32_t> indices(static_cast<size_t>(tri->NbNodes()) + 1, -1);
            std::vector<std::array<int32_t, 3>> liste;
            liste.reserve(static_cast<size_t>(tri->NbTriangles()));
            for (int k = 1; k <= tri->NbTriangles(); ++k) {
                int n[3];
                tri->Triangle(k).Get(n[0], n[1], n[2]);
                if (inverse) std::swap(n[0], n[2]);
                std::array<int32_t, 3> triangle{};
                for (int c = 0; c < 3; ++c) {
                    // Checked before the number is used as an index. The exception is caught at
                    // the end of this function and becomes an ordinary error text.
                    if (n[c] < 1 || n[c] > tri->NbNodes())
                        throw Standard_Failure("triangulation node out of range");
                    int32_t& i = indices[static_cast<size_t>(n[c])];
                    if (i < 0) {
                        const gp_Pnt p = tri->Node(n[c]).Transformed(t);
                        i = fusion.Indice({p.X(), p.Y(), p.Z()});
                    }
                    triangle[static_cast<size_t>(c)] = i;
                }
                // A triangle folded onto an edge by the merge has no area: dropped.
                if (triangle[0] == triangle[1] || triangle[1] == triangle[2] ||
                    triangle[0] == triangle[2])
                    continue;
                liste.push_back(triangle);
            }
            // The list is stored even if all its triangles were dropped, because its position is
            // the face number that the parts use.
            sortie.faces.push_back(std::move(liste));
        }
    } catch (const Standard_Failure& f) {
        erreur = std::string("geometry kernel failure while meshing: ") + f.GetMessageString();
        return false;
    }
    // A shape made only of edges or points gets this far without an error, so it is refused here.
    if (sortie.faces.empty()) {
        erreur = "the shape has no face";
        return false;
    }
    return true;
}

bool ElementMaillableGMSH(CComposant* element, std::string& raison) {
    raison.clear();
    // The order of the tests matters: the pointer is checked before it is followed.
    if (!element || element->type != CComposant::Element || element->NbEnfants() == 0) {
        raison = RemplirTexte(Texte(TXT_PAS_ELEMENT), {NomComposant(element)});
        return false;
    }
    CComposant* principal = PrincipalGMSH(element);
    // The first child has to pass the same test as the main solid, even when another child is the
    // main one. With a single child the two are the same.
    const CComposant* premier = element->GetEnfant(0);
    const auto refuse = [](const CComposant* c) {
        return !c || c->EstSolideCAO() || c->EstDetecteur() || c->EstGroupe();
    };
    if (!principal || refuse(principal) || refuse(premier)) {
        raison = RemplirTexte(Texte(TXT_PRINCIPAL_CAO), {NomComposant(element)});
        return false;
    }
    return true;
}

TopoDS_Shape FormeVolumeGMSH(CComposant* element, std::string& raison) {
    // The check also empties raison, so after this function a null shape comes with a reason and a
    // valid shape with an empty one.
    if (!ElementMaillableGMSH(element, raison)) return TopoDS_Shape();
    TopoDS_Shape s;
    try {
        // With two or more children the element's shape has to be built before it can be placed.
        // An existing valid one is reused.
        if (element->NbEnfants() >= 2 && !element->formeValide)
            element->ConstruireFormeElement(true);
        s = element->ConstruireFormePlacee();
    } catch (const Standard_Failure& f) {
        s.Nullify();
        raison = RemplirTexte(Texte(TXT_FORME_ECHOUEE), {NomComposant(element)}) + " " +
                 f.GetMessageString();
        return s;
    }
    // Covers a construction that returns nothing without throwing.
    if (s.IsNull()) raison = RemplirTexte(Texte(TXT_FORME_ECHOUEE), {NomComposant(element)});
    return s;
}

bool ConstruirePartiesGMSH(CVolumeGMSH& volume, std::string& raison) {
    // The old parts and mesh go first, so after a failure the volume is empty and TexteVolume and
    // Ecrire refuse it instead of writing outdated triangles.
    volume.parties.clear();
    volume.maillage.reset();
    const TopoDS_Shape s = FormeVolumeGMSH(volume.element, raison);
    if (s.IsNull()) return false;
    CComposant* principal = PrincipalGMSH(volume.element);
    double d = principal ? principal->deflexion : -1.0;
    auto m = std::make_shared<MaillageGMSH>();
    std::string erreur;
    if (!TrianglerGMSH(s, d, *m, erreur)) {
        raison = RemplirTexte(Texte(TXT_MAILLAGE_ECHOUE), {NomComposant(volume.element), erreur});
        return false;
    }
    // -1.0 marks a deflection that has not been set. It is replaced by the value that came back
    // from the mesher, while any other value stays as it was.
    if (principal && principal->deflexion == -1.0) principal->deflexion = d;
    // Part f starts out on face f. Its other fields keep the defaults of CPartieSurface.
    for (size_t f = 0; f < m->faces.size(); ++f) {
        CPartieSurface p;
        p.face = static_cast<int>(f);
        volume.parties.push_back(p);
    }
    volume.maillage = std::move(m);
    return true;
}

std::unique_ptr<CFormeCAO> FormeApercuGMSH(const CVolumeGMSH& volume, int partie) {
    // A null result means an invalid part number, a face that the mesh does not have, or a face
    // too large for the 16-bit indices tested below.
    if (!volume.maillage || partie < 0 || static_cast<size_t>(partie) >= volume.parties.size())
        return nullptr;
    const int face = volume.parties[static_cast<size_t>(partie)].face;
    if (face < 0 || static_cast<size_t>(face) >= volume.maillage->faces.size()) return nullptr;
    const auto& triangles = volume.maillage->faces[static_cast<size_t>(face)];
    auto forme = std::make_unique<CFormeCAO>();
    forme->maillage = std::make_unique<CMaillage>();
    CMaillage& m = *forme->maillage;
    // The mesh numbers its nodes in 32 bits over the whole volume, but the preview stores 16-bit
    // indices, so the nodes of this face are renumbered from 0 in order of first use.
    std::unordered_map<int32_t, uint16_t> renumeros;
    std::vector<TriangleMaillage> liste;
    // The box starts inside out, so the first node sets both corners.
    CFPoint bmin(1e10f, 1e10f, 1e10f), bmax(-1e10f, -1e10f, -1e10f);
    for (const auto& t : triangles) {
        TriangleMaillage tm;
        std::array<double, 3> p[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t n = t[static_cast<size_t>(c)];
            auto it = renumeros.find(n);
            if (it == renumeros.end()) {
                // Tested before the node is added, so that its index still fits when it is cast to
                // 16 bits.
                if (m.sommets.size() >= CMaillage::kIndicesMax) return nullptr;
                const auto& q = volume.maillage->noeuds[static_cast<size_t>(n)];
                m.sommets.emplace_back(float(q[0]), float(q[1]), float(q[2]));
                const CFPoint& s = m.sommets.back();
                bmin = CFPoint(std::min(bmin.x, s.x), std::min(bmin.y, s.y), std::min(bmin.z, s.z));
                bmax = CFPoint(std::max(bmax.x, s.x), std::max(bmax.y, s.y), std::max(bmax.z, s.z));
                it = renumeros.emplace(n, static_cast<uint16_t>(m.sommets.size() - 1)).first;
            }
            tm.coins[c].sommet = it->second;
            // The normal is computed from the double coordinates and not from the rounded ones
            // just stored.
            p[c] = volume.maillage->noeuds[static_cast<size_t>(n)];
        }
        // One normal per triangle, from its winding (outward).
        const double ux = p[1][0] - p[0][0], uy = p[1][1] - p[0][1], uz = p[1][2] - p[0][2];
        const double vx = p[2][0] - p[0][0], vy = p[2][1] - p[0][1], vz = p[2][2] - p[0][2];
        // Corners (0,0,0), (1,0,0) and (0,1,0) give u = (1,0,0), v = (0,1,0) and the normal
        // (0,0,1).
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A triangle without area keeps a null normal instead of dividing by zero.
        if (l > 0) nx /= l, ny /= l, nz /= l;
        // Normals are not shared between triangles, so this limit also bounds the number of
        // triangles in a preview.
        if (m.normales.size() >= CMaillage::kIndicesMax) return nullptr;
        m.normales.emplace_back(float(nx), float(ny), float(nz));
        for (auto& c : tm.coins) c.normale = static_cast<uint16_t>(m.normales.size() - 1);
        liste.push_back(tm);
    }
    m.faces.push_back(std::move(liste));
    forme->nbTriangles = m.NombreTriangles();
    forme->boitesFacesMin.push_back(bmin);
    forme->boitesFacesMax.push_back(bmax);
    forme->boiteMinMaillage = bmin;
    forme->boiteMaxMaillage = bmax;
    return forme;
}

double AlphaGMSH(double v) {
    // The result is the inverse of the value: 4 gives 0.25. Zero gives 1e30 in place of an
    // infinite result, and a negative value or NaN gives 0.
    if (v > 0) return 1.0 / v;
    if (v == 0) return 1e30;
    return 0.0;
}

// ---------------------------------------------------------------------------------------------

CGestionGMSH::CGestionGMSH() { Vider(); }

CGestionGMSH::~CGestionGMSH() { Vider(); }

// Called by both the constructor and the destructor. The document is forgotten, not deleted, and
// the output folder, the callbacks and the last error are left as they are.
void CGestionGMSH::Vider() {
    parametre6 = 1;
    parametre1 = parametre2 = parametre3 = parametre4 = parametre5 = parametre7 = 0;
    volumes.clear();
    document = nullptr;
    maillageFusionne.reset();
}

std::string CGestionGMSH::NomVolume(size_t index) {
    // Index 0 gives geometrySV_1.msh. Ecrire recognises old files by this exact pattern, so the
    // prefix and its length must be changed there too.
    return Format("geometrySV_%d.msh", static_cast<int>(index + 1));
}

bool CGestionGMSH::Echouer(const std::string& raison) {
    // Returns false so that a caller can record the reason and leave in one statement.
    erreur_ = raison;
    return false;
}

bool CGestionGMSH::Arreter() {
    // Once the answer is yes it stays yes and the callback is not asked again, until Ecrire resets
    // the flag.
    if (!arrete_ && arret && arret()) arrete_ = true;
    return arrete_;
}

void CGestionGMSH::EcrireEntete(std::string& s) const {
    s += "$MeshFormat";
    s += kFin;
    // Format version 2.2, text mode (0) and 8-byte reals.
    s += "\t2.2 0 8";
    s += kFin;
    s += "$EndMeshFormat";
    s += kFin;
    s += "$Header";
    s += kFin;
    // The path of the open document takes precedence. cheminModele serves when there is none.
    s += "\t" + (document ? document->GetPathName() : cheminModele) + kFin;
    s += "\t" + DateLocale(dateImposee) + kFin;
    s += "$EndHeader";
    s += kFin;
}

void CGestionGMSH::EcrireMaillage(std::string& s, const MaillageGMSH& m,
                                  const std::vector<int>* faces) {
    s += "$Nodes";
    s += kFin;
    s += Format("\t%d", static_cast<int>(m.noeuds.size())) + kFin;
    // All nodes of the mesh are written even when faces selects a few, so the corner numbers of
    // the triangles need no translation. File numbers start at 1.
    for (size_t i = 0; i < m.noeuds.size(); ++i)
        s += Format("\t%d %f %f %f", static_cast<int>(i + 1), m.noeuds[i][0], m.noeuds[i][1],
                    m.noeuds[i][2]) +
             kFin;
    s += "$EndNodes";
    s += kFin;
    // The triangle lines are collected apart because their count has to be written before them.
    std::string lignes;
    long long numero = 0;
    // Each line holds a running number, type 2 for a three-node triangle, 0 tags and the three
    // nodes. The numbers run on from one face to the next, an order that the data blocks of
    // TexteVolume depend on.
    const auto ecrireFace = [&](const std::vector<std::array<int32_t, 3>>& f) {
        for (const auto& t : f)
            lignes += Format("\t%lld 2 0 %d %d %d", ++numero, t[0] + 1, t[1] + 1, t[2] + 1) + kFin;
    };
    if (faces) {
        // The face numbers are used without a check here, so the caller must have validated them.
        for (int f : *faces) ecrireFace(m.faces[static_cast<size_t>(f)]);
    } else {
        for (const auto& f : m.faces) ecrireFace(f);
    }
    s += "$Elements";
    s += kFin;
    s += Format("\t%lld", numero) + kFin;
    s += lignes;
    s += "$EndElements";
    s += kFin;
}

bool CGestionGMSH::FusionnerGeometrie() {
    maillageFusionne.reset();
    plusieursSolides_ = false;
    TopoDS_Shape cumul;
    // The finest deflection among the main solids is kept, with 1.0 as the upper limit. A solid
    // still at -1.0 therefore wins the minimum, and that value goes to the mesher.
    double d = 1.0;
    for (size_t i = 0; i < volumes.size(); ++i) {
        // Leaves without an error text. Ecrire tells a stop from a failure by arrete_.
        if (Arreter()) return false;
        CVolumeGMSH& v = volumes[i];
        std::string raison;
        const TopoDS_Shape s = FormeVolumeGMSH(v.element, raison);
        if (s.IsNull()) return Echouer(raison);
        const CComposant* principal = PrincipalGMSH(v.element);
        if (principal) d = std::min(d, principal->deflexion);
        // The first shape starts the union as it is. The later ones are fused into it one at a
        // time.
        if (cumul.IsNull()) {
            cumul = s;
        } else {
            try {
                BRepAlgoAPI_Fuse fusion(s, cumul);
                if (!fusion.IsDone() || fusion.HasErrors() || fusion.Shape().IsNull())
                    return Echouer(
                        RemplirTexte(Texte(TXT_FUSION_REFUSEE), {NomComposant(v.element)}));
                cumul = fusion.Shape();
            } catch (const Standard_Failure& f) {
                return Echouer(RemplirTexte(Texte(TXT_FUSION_REFUSEE), {NomComposant(v.element)}) +
                               " " + f.GetMessageString());
            }
        }
        // The total has one step more than there are volumes: three volumes report 1, 2 and 3 of
        // 4, and Ecrire reports the last step.
        if (progression) progression(static_cast<int>(i + 1), static_cast<int>(volumes.size()) + 1);
    }
    int solides = 0;
    for (TopExp_Explorer ex(cumul, TopAbs_SOLID); ex.More(); ex.Next()) ++solides;
    // A union without a solid is an error, whereas several separate solids lead to a warning and
    // the writing goes on.
    if (solides == 0) {
        BoiteMessage(Texte(34869), MB_OK, MB_ICONEXCLAMATION);
        return Echouer(Texte(TXT_PAS_SOLIDE));
    }
    if (solides > 1) {
        plusieursSolides_ = true;
        BoiteMessage(Texte(34870), MB_OK, MB_ICONEXCLAMATION);
    }
    auto m = std::make_unique<MaillageGMSH>();
    std::string erreur;
    Handle(Message_ProgressIndicator) indicateur;
    // Without a callback the handle stays null and the mesher runs without asking.
    if (arret) indicateur = new IndicateurRappel([this] { return Arreter(); });
    if (!TrianglerGMSH(cumul, d, *m, erreur, indicateur)) {
        // A stop also makes the mesher fail, so the flag is read first to avoid reporting it as a
        // meshing error.
        if (arrete_) return false;
        return Echouer(RemplirTexte(Texte(TXT_MAILLAGE_ECHOUE), {kFusion, erreur}));
    }
    maillageFusionne = std::move(m);
    return true;
}

bool CGestionGMSH::TexteGeometrieFusionnee(std::string& s) {
    s.clear();
    // FusionnerGeometrie must have succeeded before, since it alone fills this mesh.
    if (!maillageFusionne) return Echouer(Texte(TXT_PAS_SOLIDE));
    EcrireEntete(s);
    EcrireMaillage(s, *maillageFusionne);
    s += "$RunParameters";
    s += kFin;
    // Parameters 3 to 5 are written negated (0 becomes -0.000000).
    for (double v : {parametre1, parametre2, -parametre3, -parametre4, -parametre5})
        s += Format("\t%f", v) + kFin;
    // The sixth value is an integer and is written without decimals. The block has no names, so
    // the values are identified by their order alone.
    s += Format("\t%d", parametre6) + kFin;
    s += Format("\t%f", parametre7) + kFin;
    s += "$EndRunParameters";
    s += kFin;
    return true;
}

bool CGestionGMSH::TexteVolume(size_t index, std::string& s) {
    s.clear();
    if (index >= volumes.size()) return Echouer(Texte(TXT_VOLUME_SANS_PARTIE));
    const CVolumeGMSH& v = volumes[index];
    if (v.parties.empty() || !v.maillage)
        return Echouer(RemplirTexte(Texte(TXT_VOLUME_SANS_PARTIE), {NomComposant(v.element)}));
    // All face numbers are checked while they are gathered, before any of the code below uses them
    // as an index.
    std::vector<int> faces;
    for (const CPartieSurface& p : v.parties) {
        if (p.face < 0 || static_cast<size_t>(p.face) >= v.maillage->faces.size())
            return Echouer(RemplirTexte(Texte(TXT_VOLUME_SANS_PARTIE), {NomComposant(v.element)}));
        faces.push_back(p.face);
    }
    EcrireEntete(s);
    EcrireMaillage(s, *v.maillage, &faces);
    // Parts whose material is -1 have no data lines, so they must not be counted either: the total
    // has to equal the number of lines that each block writes.
    long long compte = 0;
    for (const CPartieSurface& p : v.parties)
        if (p.materiau != -1)
            compte += static_cast<long long>(v.maillage->faces[static_cast<size_t>(p.face)].size());
    const auto bloc = [&](const char* nom,
                          const std::function<std::string(const CPartieSurface&)>& valeur) {
        s += "$ElementData";
        s += kFin;
        // These lines are one text tag with the block's name, no real tag, then three integer
        // tags: step 0, one value per element, and the element count that follows.
        for (const std::string& l :
             {std::string("1"), std::string("\"") + nom + "\"", std::string("0"), std::string("3"),
              std::string("0"), std::string("1")})
            s += "\t" + l + kFin;
        s += Format("\t%lld", compte) + kFin;
        long long numero = 0;
        for (const CPartieSurface& p : v.parties) {
            const size_t n = v.maillage->faces[static_cast<size_t>(p.face)].size();
            if (p.materiau == -1) {
                // A skipped part still advances the number, so that the others keep their numbers
                // from the element list. With parts of 2, 3 and 2 triangles and the middle one at
                // -1, the count is 4 and the numbers are 1, 2, 6 and 7.
                numero += static_cast<long long>(n);
                continue;
            }
            const std::string texte = valeur(p);
            for (size_t k = 0; k < n; ++k) s += Format("\t%lld ", ++numero) + texte + kFin;
        }
        s += "$EndElementData";
        s += kFin;
    };
    // The material line ends with a blank before its line end.
    bloc("Materials", [](const CPartieSurface& p) { return Format("%d ", p.materiau); });
    // Part values are converted by AlphaGMSH, while the volume's own value further down is written
    // unchanged.
    bloc("Alpha", [](const CPartieSurface& p) { return Format("%f", AlphaGMSH(p.valeur)); });
    s += "$VolumeProperties";
    s += kFin;
    s += Format("\t%d", v.materiau) + kFin;
    s += Format("\t%f", v.valeur) + kFin;
    s += "$EndVolumeProperties";
    s += kFin;
    return true;
}

bool CGestionGMSH::Ecrire() {
    erreur_.clear();
    arrete_ = false;
    bool resultat = false;
    std::vector<std::pair<std::string, std::string>> fichiers;  // final path, temporary path
    // Runs after any failure or stop. Files that have already been renamed are no longer under
    // their temporary names, so they stay in place.
    const auto nettoyer = [&] {
        for (const auto& f : fichiers) SupprimerFichier(f.second);
    };
    const std::string dossier = dossierSortie;
    // The work sits in a lambda so that each early return still reaches the cleanup and the
    // closing message below.
    [&] {
        if (dossier.empty()) return void(Echouer(Texte(TXT_DOSSIER_VIDE)));
        if (!DossierExiste(dossier)) CreerDossiers(dossier);
        // Creating and renaming files in a folder takes both the write and the search permission.
        if (!DossierExiste(dossier) || access(dossier.c_str(), W_OK | X_OK) != 0)
            return void(
                Echouer(RemplirTexte(Texte(TXT_DOSSIER_ABSENT), {dossier, std::strerror(errno)})));
        // All volumes are checked before the fusion, which is the long part of the work.
        for (const CVolumeGMSH& v : volumes)
            if (v.parties.empty() || !v.maillage)
                return void(Echouer(
                    RemplirTexte(Texte(TXT_VOLUME_SANS_PARTIE), {NomComposant(v.element)})));
        if (volumes.empty()) return void(Echouer(Texte(TXT_VOLUME_SANS_PARTIE)));
        if (!FusionnerGeometrie()) return;
        std::string texte;
        // Writes whatever texte holds at the time of the call, so the text must have been filled
        // just before.
        const auto preparer = [&](const std::string& nom) {
            const std::string chemin = dossier + "/" + nom;
            const std::string temporaire = chemin + ".tmp";
            // Recorded before the write, so that the cleanup also covers a file whose writing
            // fails.
            fichiers.emplace_back(chemin, temporaire);
            if (!EcrireFichierAtomique(temporaire, texte))
                return Echouer(RemplirTexte(Texte(TXT_ECRITURE_ECHOUEE), {chemin}));
            return true;
        };
        if (!TexteGeometrieFusionnee(texte) || !preparer(kFusion)) return;
        for (size_t i = 0; i < volumes.size(); ++i) {
            if (Arreter()) return;
            if (!TexteVolume(i, texte) || !preparer(NomVolume(i))) return;
            if (progression)
                progression(static_cast<int>(volumes.size() + 1),
                            static_cast<int>(volumes.size() + 1));
        }
        // The last point at which the user can stop. Once the renaming starts, it is no longer
        // interrupted. The temporary files are in the target folder, so a rename replaces the old
        // file without copying it.
        if (Arreter()) return;
        // Every file is complete: they take their names together.
        for (const auto& f : fichiers)
            if (std::rename(f.second.c_str(), f.first.c_str()) != 0)
                return void(Echouer(RemplirTexte(Texte(TXT_ECRITURE_ECHOUEE), {f.first})));
        // Volume files of an older, longer request would mix with this set.
        for (const std::string& nom : ListerDossier(dossier)) {
            int n = 0;
            char reste = 0;
            // The shortest valid name has 16 characters: 11 for the prefix, one digit and 4 for
            // the extension.
            if (nom.rfind("geometrySV_", 0) != 0 || nom.size() < 16 ||
                nom.compare(nom.size() - 4, 4, ".msh") != 0)
                continue;
            // For geometrySV_12.msh, of 17 characters, this takes 2 characters from position 11:
            // "12".
            const std::string chiffres = nom.substr(11, nom.size() - 15);
            if (chiffres.empty() || chiffres.find_first_not_of("0123456789") != std::string::npos)
                continue;
            if (std::sscanf(chiffres.c_str(), "%d%c", &n, &reste) != 1) continue;
            // With three volumes geometrySV_4.msh is deleted and geometrySV_3.msh, just written,
            // is kept.
            if (n > static_cast<int>(volumes.size())) SupprimerFichier(dossier + "/" + nom);
        }
        resultat = true;
    }();
    if (!resultat) nettoyer();
    // A stop is not reported as a failure: no message is shown and the error text is left empty.
    if (arrete_) {
        erreur_.clear();
        return false;
    }
    if (resultat) {
        // Where they went, as a full path.
        std::error_code ec;
        // With an error code the call does not throw, and if it fails the folder is shown as it
        // was given.
        const std::filesystem::path absolu = std::filesystem::absolute(dossier, ec);
        BoiteMessage(Texte(34871) + "\n" + (ec ? dossier : absolu.lexically_normal().string()),
                     MB_OK, MB_ICONINFORMATION);
    } else
        BoiteMessage(Texte(34872) + (erreur_.empty() ? std::string() : "\n" + erreur_), MB_OK,
                     MB_ICONEXCLAMATION);
    return resultat;
}
