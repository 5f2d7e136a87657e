/*
 * Walks the nested chunks of a 3DS byte buffer into a scene, then computes vertex normals and can
 * turn the scene into a tree of CAD solids. Lire() loads the file and hands the bytes to
 * LireOctets(), which drives the Lecture reader. The reader passes half-open byte ranges [d, f)
 * downwards and a false result upwards, so the first fault or stop ends the whole read.
 * ConstruireStructure() relies on what a successful read leaves behind: face indices within range
 * and one normal per vertex.
 */
#include "exchange/C3dsImport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exchange/TextesExchange.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "platform/LectureSure.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr uint16_t kPrincipal = 0x4D4D;
constexpr uint16_t kEditeur = 0x3D3D;
constexpr uint16_t kObjet = 0x4000;
constexpr uint16_t kMaillage = 0x4100;
constexpr uint16_t kSommets = 0x4110;
constexpr uint16_t kFaces = 0x4120;
constexpr uint16_t kMateriauFaces = 0x4130;
constexpr uint16_t kCoordonnees = 0x4140;
constexpr uint16_t kMateriau = 0xAFFF;
constexpr uint16_t kNomMateriau = 0xA000;
constexpr uint16_t kDiffuse = 0xA020;
constexpr uint16_t kTexture1 = 0xA200;
constexpr uint16_t kFichierTexture = 0xA300;
// Two bytes of identifier and four of length; a chunk's data starts this far after its offset.
constexpr size_t kEntete = 6;
constexpr size_t kNomMax = 254;

}  // namespace

// State of one read. It holds references to the caller's bytes and scene, so it must not outlive
// the LireOctets() call that creates it. After a failure, arret tells a stop from damage; raison
// and offset are filled only for damage.
struct C3dsImport::Lecture {
    const std::vector<uint8_t>& o;
    C3dsScene& scene;
    C3dsImport& import;
    unsigned raison = 0;
    long long offset = -1;
    bool arret = false;
    int profondeur = 0;  // chunks open around the one being read

    // One more level of nesting for the reader f; refused beyond kProfondeurMax.
    template <class F>
    bool Imbrique(size_t p, F&& f) {
        // The level is counted only while f runs and is given back on failure too, so sibling
        // chunks do not add up. With 64 levels open, the next one is refused at its own offset p.
        if (profondeur >= kProfondeurMax) return Defaut(TXT_3DS_IMBRICATION, p);
        ++profondeur;
        const bool bon = f();
        --profondeur;
        return bon;
    }

    // The readers U16, U32 and F32 do no bounds check: the caller must first have shown that the
    // bytes lie within the chunk. Bytes are combined low byte first, so the result does not depend
    // on the machine's byte order.
    uint16_t U16(size_t p) const { return static_cast<uint16_t>(o[p] | (o[p + 1] << 8)); }
    uint32_t U32(size_t p) const {
        // Each byte is widened before its shift; a top byte of 128 or more shifted by 24 would not
        // fit a signed int.
        return static_cast<uint32_t>(o[p]) | (static_cast<uint32_t>(o[p + 1]) << 8) |
               (static_cast<uint32_t>(o[p + 2]) << 16) | (static_cast<uint32_t>(o[p + 3]) << 24);
    }
    float F32(size_t p) const {
        const uint32_t u = U32(p);
        float f;
        // Copying the bits gives the float without breaking the aliasing rules or needing aligned
        // data.
        std::memcpy(&f, &u, sizeof f);
        return f;
    }

    // Returns false so that a check can record its fault and leave in one statement. Callers pass
    // that false straight up, so the fault reported is the first one met.
    bool Defaut(unsigned texte, size_t p) {
        raison = texte;
        offset = static_cast<long long>(p);
        return false;
    }
    bool Arreter() {
        // Once seen, the request stays latched in arret, even if the flag is lowered before the
        // read has unwound.
        if (import.m_arret && import.m_arret->load()) arret = true;
        return arret;
    }

    // The header of the chunk at p, which must lie whole within [p, fin).
    bool Entete(size_t p, size_t fin, C3dsBloc& b) {
        // fin < p is tested first because the unsigned subtraction would otherwise wrap to a huge
        // size.
        if (fin < p || fin - p < kEntete) return Defaut(TXT_3DS_BLOC_COURT, p);
        b.identifiant = U16(p);
        b.longueur = U32(p + 2);
        // This also guarantees progress: a length of 0 would leave the chunk loops on the same
        // offset for ever.
        if (b.longueur < kEntete) return Defaut(TXT_3DS_BLOC_COURT, p);
        // Comparing with the room left avoids an overflow in p + length. With p = 100 and fin =
        // 150, a length of 50 is accepted and 51 is refused.
        if (b.longueur > fin - p) return Defaut(TXT_3DS_BLOC_LONG, p);
        b.lus = kEntete;
        return true;
    }

    // A NUL-terminated name at [d, f): its first 254 bytes; fin receives the byte after the NUL.
    bool Nom(size_t d, size_t f, std::string& nom, size_t& fin) {
        const auto debut = o.begin() + static_cast<std::ptrdiff_t>(d);
        const auto nul = std::find(debut, o.begin() + static_cast<std::ptrdiff_t>(f), uint8_t{0});
        // The search stops at the end of the chunk, so a name can never run into the next one. An
        // empty range is refused here as well.
        if (nul == o.begin() + static_cast<std::ptrdiff_t>(f))
            return Defaut(TXT_3DS_NOM_SANS_NUL, d);
        const size_t n = static_cast<size_t>(nul - debut);
        nom.assign(debut, debut + static_cast<std::ptrdiff_t>(std::min(n, kNomMax)));
        // The position follows the full name, not the shortened copy: a 300-byte name keeps 254
        // bytes but fin becomes d + 301, where the following data really starts.
        fin = d + n + 1;
        return true;
    }

    // The chunk loop of the main and editor chunks over the sub-chunks in [d, f).
    bool Blocs(size_t d, size_t f) {
        if (import.m_progression) import.m_progression();
        for (size_t p = d; p < f;) {
            if (Arreter()) return false;
            C3dsBloc b;
            if (!Entete(p, f, b)) return false;
            // Entete() has accepted the length, so ff is at most f, and the sub-chunks can be read
            // against ff alone.
            const size_t dd = p + kEntete, ff = p + b.longueur;
            bool bon = true;
            if (b.identifiant == kEditeur) {
                bon = Imbrique(p, [&] { return Blocs(dd, ff); });
            } else if (b.identifiant == kObjet) {
                // Not counted as nesting: the object loop never comes back to Blocs(), so this
                // adds one fixed level to the stack.
                bon = Objet(dd, ff);
            } else if (b.identifiant == kMateriau) {
                scene.materiaux.emplace_back();
                ++scene.nbMateriaux;
                bon = Materiau(scene.materiaux.size() - 1, dd, ff);
            }
            if (!bon) return false;
            // Moves by the declared length, whatever the reader consumed, which is also how
            // unknown chunks are skipped.
            p = ff;
        }
        return true;
    }

    bool Objet(size_t d, size_t f) {
        scene.objets.emplace_back();
        ++scene.nbObjets;
        const size_t i = scene.objets.size() - 1;
        size_t suite = d;
        if (!Nom(d, f, scene.objets[i].nom, suite)) return false;
        size_t offsetFaces = d;
        if (!BoucleObjet(i, suite, f, offsetFaces)) return false;
        const C3dsObjet& obj = scene.objets[i];
        // Checked once the whole object is read, because the face list may come before the
        // vertices. Indices come from unsigned 16-bit values, so only the upper bound needs a
        // test. CalculerNormales() and ConstruireStructure() index the vertices without testing
        // again.
        for (const auto& face : obj.faces)
            for (int k : face)
                if (k >= obj.nbSommets) return Defaut(TXT_3DS_INDEX_FACE, offsetFaces);
        return true;
    }

    // Reads the sub-chunks of object i, calling itself for the mesh chunk and for what follows a
    // face list. The same index goes down, so all levels fill one object. offsetFaces returns the
    // offset of the last face list read, for the index check in Objet().
    bool BoucleObjet(size_t i, size_t d, size_t f, size_t& offsetFaces) {
        for (size_t p = d; p < f;) {
            if (Arreter()) return false;
            C3dsBloc b;
            if (!Entete(p, f, b)) return false;
            const size_t dd = p + kEntete, ff = p + b.longueur, taille = ff - dd;
            C3dsObjet& obj = scene.objets[i];
            switch (b.identifiant) {
                case kMaillage:
                    if (!Imbrique(p, [&] { return BoucleObjet(i, dd, ff, offsetFaces); }))
                        return false;
                    break;
                case kSommets: {
                    if (taille < 2) return Defaut(TXT_3DS_SOMMETS, p);
                    const size_t n = U16(dd);
                    // The count is checked before anything is allocated or read: 8 vertices need 2
                    // + 96 = 98 bytes. A 16-bit count keeps the product far from overflow.
                    if (2 + 12 * n > taille) return Defaut(TXT_3DS_SOMMETS, p);
                    obj.sommets.resize(n);
                    for (size_t k = 0; k < n; ++k) {
                        const size_t q = dd + 2 + 12 * k;
                        // The file's (1, 2, 3) becomes (1, 3, -2). This is a rotation, not a
                        // mirror, so the winding of the triangles keeps its meaning.
                        obj.sommets[k] = CFPoint(F32(q), F32(q + 8), -F32(q + 4));
                    }
                    obj.nbSommets = static_cast<int>(n);
                    break;
                }
                case kFaces: {
                    if (taille < 2) return Defaut(TXT_3DS_FACES, p);
                    const size_t n = U16(dd);
                    if (2 + 8 * n > taille) return Defaut(TXT_3DS_FACES, p);
                    obj.faces.resize(n);
                    for (size_t k = 0; k < n; ++k) {
                        const size_t q = dd + 2 + 8 * k;
                        // A face record is 8 bytes: three vertex indices are kept and the last two
                        // bytes are skipped.
                        obj.faces[k] = {U16(q), U16(q + 2), U16(q + 4)};
                    }
                    obj.nbFaces = static_cast<int>(n);
                    offsetFaces = p;
                    // Sub-chunks may follow the face records inside the same chunk, such as the
                    // material name. With 12 faces they start 98 bytes after dd.
                    if (!Imbrique(p,
                                  [&] { return BoucleObjet(i, dd + 2 + 8 * n, ff, offsetFaces); }))
                        return false;
                    break;
                }
                case kMateriauFaces: {
                    std::string nom;
                    size_t suite = dd;
                    if (!Nom(dd, ff, nom, suite)) return false;
                    // Only materials already read are searched, so a material has to come before
                    // the object that names it. When two share a name, the first wins.
                    for (size_t m = 0; m < scene.materiaux.size(); ++m) {
                        if (scene.materiaux[m].nom != nom) {
                            obj.materiau = -1;
                            continue;
                        }
                        obj.materiau = static_cast<int>(m);
                        obj.texture = scene.materiaux[m].texture.empty() ? 0 : 1;
                        break;
                    }
                    break;
                }
                case kCoordonnees: {
                    if (taille < 2) return Defaut(TXT_3DS_COORDONNEES, p);
                    const size_t n = U16(dd);
                    if (2 + 8 * n > taille) return Defaut(TXT_3DS_COORDONNEES, p);
                    obj.coordonnees.resize(n);
                    for (size_t k = 0; k < n; ++k)
                        obj.coordonnees[k] = {F32(dd + 2 + 8 * k), F32(dd + 6 + 8 * k)};
                    obj.nbCoordonnees = static_cast<int>(n);
                    break;
                }
                default: break;
            }
            p = ff;
        }
        return true;
    }

    // Fills material i, and calls itself for the texture chunk, whose file name lies one level
    // lower.
    bool Materiau(size_t i, size_t d, size_t f) {
        for (size_t p = d; p < f;) {
            if (Arreter()) return false;
            C3dsBloc b;
            if (!Entete(p, f, b)) return false;
            const size_t dd = p + kEntete, ff = p + b.longueur;
            size_t suite = dd;
            switch (b.identifiant) {
                case kNomMateriau:
                    if (!Nom(dd, ff, scene.materiaux[i].nom, suite)) return false;
                    break;
                case kFichierTexture:
                    if (!Nom(dd, ff, scene.materiaux[i].texture, suite)) return false;
                    break;
                case kTexture1:
                    if (!Imbrique(p, [&] { return Materiau(i, dd, ff); })) return false;
                    break;
                case kDiffuse:
                    // An empty colour chunk is accepted and leaves the zeros in place.
                    if (dd < ff) {
                        C3dsBloc c;
                        if (!Entete(dd, ff, c)) return false;
                        // Bounded by both the data and the 26-byte array: a sub-chunk of length 9
                        // gives 3 bytes, one of length 40 gives 26 instead of 34.
                        const size_t n = std::min<size_t>(c.longueur - kEntete,
                                                          scene.materiaux[i].couleur.size());
                        std::copy_n(o.begin() + static_cast<std::ptrdiff_t>(dd + kEntete), n,
                                    scene.materiaux[i].couleur.begin());
                        // The first sub-chunk was taken as raw colour data, so the normal reading
                        // resumes just after it.
                        if (!Imbrique(p, [&] { return Materiau(i, dd + c.longueur, ff); }))
                            return false;
                    }
                    break;
                default: break;
            }
            p = ff;
        }
        return true;
    }
};

// Single way out for a refused buffer: the scene is emptied, so a partly read one never reaches
// the caller.
bool C3dsImport::Refuser(C3dsScene& scene, const std::string& raison, long long offset) {
    scene.Vider();
    offsetErreur_ = offset;
    erreur_ = raison;
    return false;
}

bool C3dsImport::Lire(C3dsScene& scene, const std::string& chemin) {
    std::vector<uint8_t> octets;
    std::string refus;
    if (!LireFichierSur(chemin, octets, refus)) {
        // LireOctets() is not reached on this path, so the results of an earlier read have to be
        // reset here.
        scene.Vider();
        arrete_ = false;
        offsetErreur_ = -1;
        erreur_ = Texte(34726) + "\n" + refus;
        return false;
    }
    return LireOctets(scene, octets, chemin);
}

bool C3dsImport::LireOctets(C3dsScene& scene, const std::vector<uint8_t>& octets,
                            const std::string& nomFichier) {
    scene.Vider();
    erreur_.clear();
    arrete_ = false;
    offsetErreur_ = -1;
    if (m_texteEtat) m_texteEtat(Texte(34740));
    const std::string entete = Texte(34726) + "\n" + nomFichier + "\n";
    // The size is tested first, which makes the two identifier bytes safe to read.
    if (octets.size() < kEntete || (octets[0] | (octets[1] << 8)) != kPrincipal)
        return Refuser(scene, entete + Texte(TXT_3DS_PAS_3DS), -1);

    Lecture l{octets, scene, *this};
    C3dsBloc principal;
    // The main chunk starts at offset 0, so its length is also its end offset. Bytes after it are
    // ignored.
    const bool lu = l.Entete(0, octets.size(), principal) && l.Blocs(kEntete, principal.longueur);
    if (!lu) {
        // Tested before the fault texts, because a stop leaves raison at 0 and offset at -1. The
        // scene is emptied all the same.
        if (l.arret) {
            arrete_ = true;
            return Refuser(scene, Texte(TXT_ARRETE), -1);
        }
        // The nesting text takes the limit as a format argument; the other reasons are used as
        // they are.
        const std::string raison = l.raison == TXT_3DS_IMBRICATION
                                       ? Format(Texte(TXT_3DS_IMBRICATION).c_str(), kProfondeurMax)
                                       : Texte(l.raison);
        return Refuser(scene,
                       entete + Format(Texte(TXT_3DS_DEFAUT).c_str(), l.offset) + " " + raison,
                       l.offset);
    }
    CalculerNormales(scene);
    return true;
}

// Each face adds its raw cross product to its three vertices. That vector is twice the triangle's
// area long, so large faces weigh more in the direction. Face indices must already be valid.
void C3dsImport::CalculerNormales(C3dsScene& scene) {
    for (C3dsObjet& obj : scene.objets) {
        std::vector<double> somme(3 * obj.sommets.size(), 0.0);
        std::vector<int> nombre(obj.sommets.size(), 0);
        std::vector<double> poids(obj.sommets.size(), 0.0);  // the lengths of the normals summed
        for (const auto& f : obj.faces) {
            const CFPoint& a = obj.sommets[static_cast<size_t>(f[0])];
            const CFPoint& b = obj.sommets[static_cast<size_t>(f[1])];
            const CFPoint& c = obj.sommets[static_cast<size_t>(f[2])];
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            const double n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
            const double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (int k : f) {
                for (int j = 0; j < 3; ++j)
                    somme[3 * static_cast<size_t>(k) + static_cast<size_t>(j)] += n[j];
                poids[static_cast<size_t>(k)] += ln;
                ++nombre[static_cast<size_t>(k)];
            }
        }
        obj.normales.assign(obj.sommets.size(), CFPoint(0.0f, 0.0f, 0.0f));
        for (size_t k = 0; k < obj.sommets.size(); ++k) {
            // Leaves the null vector and avoids a division by zero.
            if (nombre[k] == 0) continue;
            double m[3];
            for (int j = 0; j < 3; ++j) m[j] = somme[3 * k + static_cast<size_t>(j)] / nombre[k];
            // Unit length at any scale; a sum whose faces cancel (relative to their own sizes)
            // stays the null vector.
            const double l = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
            // The threshold follows the size of the faces, so tiny meshes still get unit normals.
            // Two faces giving (0, 0, 2) and (0, 0, -2) have a mean of length 0 against a limit of
            // 2e-9, hence the null vector. A NaN length fails the comparison and ends there too.
            if (l > 1e-9 * poids[k] / nombre[k])
                for (double& v : m) v /= l;
            else m[0] = m[1] = m[2] = 0;
            obj.normales[k] = CFPoint(static_cast<float>(m[0]), static_cast<float>(m[1]),
                                      static_cast<float>(m[2]));
        }
    }
}

// Needs a scene whose normals are computed, as LireOctets() leaves it. The caller owns the result,
// and ignores is set even when null is returned.
std::unique_ptr<CComposant> C3dsImport::ConstruireStructure(const C3dsScene& scene, int& ignores) {
    ignores = 0;
    auto structure = std::make_unique<CComposant>(CComposant::Structure, 0, "3ds");
    int numero = 0;
    for (const C3dsObjet& obj : scene.objets) {
        if (obj.faces.empty() || obj.sommets.empty()) {
            ++ignores;
            continue;
        }
        auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, Latin1VersUtf8(obj.nom));
        cao->modeAffichage = CComposant::AffichagePlein;
        CFormeCAO& f = *cao->formeCAO;
        f.maillage = std::make_unique<CMaillage>();
        CMaillage& m = *f.maillage;
        m.sommets = obj.sommets;
        m.normales = obj.normales;
        // All the triangles go into one mesh face, which is why a single pair of face boxes is
        // pushed below.
        m.faces.emplace_back();
        // The box starts inverted so that the first vertex replaces both corners. Only vertices
        // used by a face count.
        CFPoint mini(1e10f, 1e10f, 1e10f), maxi(-1e10f, -1e10f, -1e10f);
        double volume = 0;
        for (const auto& face : obj.faces) {
            m.aretes.push_back({static_cast<uint16_t>(face[0]), static_cast<uint16_t>(face[1]),
                                static_cast<uint16_t>(face[2])});
            TriangleMaillage t;
            for (int j = 0; j < 3; ++j) {
                const auto k = static_cast<uint16_t>(face[static_cast<size_t>(j)]);
                t.coins[j].sommet = k;
                // Normals are stored one per vertex, so the same index serves for both.
                t.coins[j].normale = k;
                const CFPoint& s = obj.sommets[k];
                mini = CFPoint(std::min(mini.x, s.x), std::min(mini.y, s.y), std::min(mini.z, s.z));
                maxi = CFPoint(std::max(maxi.x, s.x), std::max(maxi.y, s.y), std::max(maxi.z, s.z));
            }
            m.faces[0].push_back(t);
            const CFPoint& a = obj.sommets[static_cast<size_t>(face[0])];
            const CFPoint& b = obj.sommets[static_cast<size_t>(face[1])];
            const CFPoint& c = obj.sommets[static_cast<size_t>(face[2])];
            // Signed volume of the tetrahedron from the origin to the triangle, a . (b x c) / 6.
            // With a, b and c at 1 on the x, y and z axes it gives 1/6. Over a closed surface, the
            // parts lying outside the solid cancel out.
            volume += (static_cast<double>(a.x) *
                           (static_cast<double>(b.y) * c.z - static_cast<double>(b.z) * c.y) -
                       static_cast<double>(a.y) *
                           (static_cast<double>(b.x) * c.z - static_cast<double>(b.z) * c.x) +
                       static_cast<double>(a.z) *
                           (static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x)) /
                      6.0;
        }
        f.nbTriangles = static_cast<int32_t>(obj.faces.size());
        f.boitesFacesMin.push_back(mini);
        f.boitesFacesMax.push_back(maxi);
        f.boiteMinMaillage = mini;
        f.boiteMaxMaillage = maxi;
        cao->boiteMin = CDPoint(mini.x, mini.y, mini.z);
        cao->boiteMax = CDPoint(maxi.x, maxi.y, maxi.z);
        cao->dim1 = static_cast<double>(maxi.x) - mini.x;
        cao->dim2 = static_cast<double>(maxi.y) - mini.y;
        cao->dim3 = static_cast<double>(maxi.z) - mini.z;
        // The sign depends only on the winding of the faces, so a mesh turned inside out gets the
        // same volume.
        cao->volume = std::fabs(volume);
        cao->etatMaillage = CComposant::MaillageARefaire;

        ElementArbre item = nullptr;
        CComposant* region =
            structure->AjouterComposant(cao, nullptr, nullptr, item, nullptr, false);
        if (cao) continue;  // the hierarchy refused it (cannot happen below a structure)
        // If the call does not return the region itself, the last child of the structure is taken
        // as the one just added.
        if (!region || region->type != CComposant::Region)
            region = structure->GetEnfant(structure->NbEnfants() - 1);
        if (!region) continue;
        // Counts only the solids placed: when a camera comes first, the mesh after it is still
        // number 1.
        ++numero;
        region->nom = Texte(32811) + Format(" 3DS %d", numero);
        if (CComposant* element = region->GetEnfant(0))
            element->nom = Texte(32812) + Format(" 3DS %d", numero);
    }
    if (structure->NbEnfants() == 0) return nullptr;
    // Done once, after all the solids are in the tree.
    structure->MettreAJourMatrices();
    return structure;
}
