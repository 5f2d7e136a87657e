// 3DS files read into a scene and built into CAD solids: the chunk table on files written here
// byte by byte, files exported by a real tool and its sample files, and every kind of damage.
#include "exchange/tests/OutilsExchange.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "exchange/C3dsImport.h"
#include "exchange/tests/Fixtures3ds.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "model_tools/CCalculNormales.h"
#include "model_tools/tests/MaillagesBoite.h"
#include "platform/Processus.h"
#include "exchange/TextesExchange.h"
#include "platform/Texte.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The base fixture loads the English texts that the Texte comparisons rely on, and gives each test
// a fresh folder in dossier.
class Import3ds : public ExchangeTest {};

TEST_F(Import3ds, HandMadeFileGivesTheSceneInModelAxes) {
    const Octets fichier = FichierCube();
    C3dsImport i;
    int pas = 0;
    std::vector<std::string> etats;
    i.m_progression = [&] { ++pas; };
    i.m_texteEtat = [&](const std::string& t) { etats.push_back(t); };
    C3dsScene scene;
    ASSERT_TRUE(i.LireOctets(scene, fichier, "cube.3ds")) << i.Erreur();
    EXPECT_EQ(pas, 2) << "main and editor loops";
    EXPECT_EQ(etats, std::vector<std::string>{Texte(34740)});
    // The camera has no mesh but still takes a place in the scene; it is only dropped later, when
    // the structure is built.
    ASSERT_EQ(scene.nbObjets, 2);
    ASSERT_EQ(scene.nbMateriaux, 1);
    EXPECT_EQ(scene.materiaux[0].nom, "Steel");
    EXPECT_EQ(scene.materiaux[0].texture, "steel.png");
    EXPECT_EQ(scene.materiaux[0].couleur[0], 10);
    const C3dsObjet& cube = scene.objets[0];
    EXPECT_EQ(cube.nom, "Cube");
    EXPECT_EQ(cube.materiau, 0);
    // The single material is index 0 in materiau, while texture holds 1 for the same material's
    // map, so the two fields are not interchangeable.
    EXPECT_EQ(cube.texture, 1);
    ASSERT_EQ(cube.nbSommets, 8);
    ASSERT_EQ(cube.nbFaces, 12);
    // (1, 2, 3) becomes (1, 3, -2).
    EXPECT_FLOAT_EQ(cube.sommets[6].x, 1);
    // The change of axes is y = file z, z = -file y. That is a rotation and not a mirror, so the
    // triangles keep their outward winding.
    EXPECT_FLOAT_EQ(cube.sommets[6].y, 3);
    EXPECT_FLOAT_EQ(cube.sommets[6].z, -2);
    // Corner normals point away from the centre.
    for (int k = 0; k < 8; ++k) {
        const CFPoint& s = cube.sommets[static_cast<size_t>(k)];
        const CFPoint& n = cube.normales[static_cast<size_t>(k)];
        EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1, 1e-5);
        // The block's centre is (0.5, 1.5, -1) in model axes. A positive dot product with the
        // vector from the centre to the corner means that the normal points outwards.
        EXPECT_GT(n.x * (s.x - 0.5) + n.y * (s.y - 1.5) + n.z * (s.z + 1), 0) << k;
    }
    EXPECT_EQ(scene.objets[1].nbFaces, 0);
}

TEST_F(Import3ds, SceneBecomesAStructureOfNumberedRegionsAndSkipsObjectsWithoutTriangles) {
    Octets un = Objet("First", Bloc(0x4100, Sommets(kCube) + Faces(kFacesCube)));
    std::vector<std::array<float, 3>> loin = kCube;
    // X is not touched by the change of axes, so the second box must come out at 10 to 11 in x, as
    // checked with 10.0 * k below.
    for (auto& p : loin) p[0] += 10;
    // A vertex that no face uses keeps a zero normal and does not widen the box.
    loin.push_back({100, 100, 100});
    Octets deux = Objet("Second", Bloc(0x4100, Sommets(loin) + Faces(kFacesCube)));
    Octets lumiere = Objet("Light", Bloc(0x4600, Octets(12, 0)));
    C3dsImport i;
    C3dsScene scene;
    // The light is put between the two meshes so that a skipped object in the middle shows up in
    // the numbering.
    ASSERT_TRUE(i.LireOctets(scene, Fichier(un + lumiere + deux), "two.3ds")) << i.Erreur();
    // Object 2 is "Second", after the light at 1, and vertex 8 is the extra one at (100, 100,
    // 100).
    EXPECT_EQ(scene.objets[2].normales[8].x, 0);
    // Starts at a value no count can have, so the check below proves that the builder wrote it.
    int ignores = -1;
    auto s = C3dsImport::ConstruireStructure(scene, ignores);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ignores, 1);
    EXPECT_EQ(s->nom, "3ds");
    ASSERT_EQ(s->NbEnfants(), 2);
    for (int k = 0; k < 2; ++k) {
        CComposant* region = s->GetEnfant(k);
        ASSERT_EQ(region->type, CComposant::Region);
        // Regions are numbered by what is built, not by place in the scene: "Second" is scene
        // object 2 but region 2 as well, where its scene index plus one would give 3.
        EXPECT_EQ(region->nom, Texte(32811) + " 3DS " + std::to_string(k + 1));
        ASSERT_EQ(region->NbEnfants(), 1);
        CComposant* element = region->GetEnfant(0);
        EXPECT_EQ(element->nom, Texte(32812) + " 3DS " + std::to_string(k + 1));
        ASSERT_EQ(element->NbEnfants(), 1);
        CComposant* cao = element->GetEnfant(0);
        ASSERT_TRUE(cao->EstSolideCAO());
        EXPECT_EQ(cao->nom, k == 0 ? "First" : "Second");
        const CMaillage& m = *cao->formeCAO->maillage;
        EXPECT_EQ(m.NombreTriangles(), 12);
        // 12 triangles share 18 edges; the 6 diagonals lying in flat faces are left out, which
        // leaves the block's 12 real edges.
        EXPECT_EQ(m.aretes.size(), 12u);
        EXPECT_EQ(m.normales.size(), m.sommets.size());
        EXPECT_TRUE(m.EstValide());
        EXPECT_NEAR(cao->boiteMin.x, 10.0 * k, 1e-6);
        EXPECT_NEAR(cao->boiteMax.x, 10.0 * k + 1, 1e-6);
        EXPECT_NEAR(cao->boiteMax.y, 3, 1e-6);
        // The file's y range 0 to 2 becomes z from -2 to 0. The stray vertex, with y = 100, would
        // have pulled this minimum down to -100.
        EXPECT_NEAR(cao->boiteMin.z, -2, 1e-6);
        EXPECT_NEAR(cao->volume, 6, 1e-5);
        // The mesh sews into a solid of the same volume.
        EXPECT_NEAR(Mesurer(cao->formeCAO->FormeDepuisMaillage()).volume, 6, 1e-4);
    }
}

TEST_F(Import3ds, AnEditorChunkWithoutMeshVersionKeepsItsFirstObject) {
    // The object is the first chunk of the editor here, where Fichier puts the mesh version. A
    // reader that took the first chunk for the version by position would lose it.
    const Octets fichier =
        Bloc(0x4D4D, Bloc(0x3D3D, Objet("Only", Bloc(0x4100, Sommets(kCube) + Faces(kFacesCube)))));
    C3dsImport i;
    C3dsScene scene;
    ASSERT_TRUE(i.LireOctets(scene, fichier, "x.3ds")) << i.Erreur();
    ASSERT_EQ(scene.nbObjets, 1);
    EXPECT_EQ(scene.objets[0].nbFaces, 12);
}

TEST_F(Import3ds, UnknownChunksOfAnySizeAreSkipped) {
    // More than 65535 bytes, so a skip that kept only 16 bits of the length would land inside the
    // filler.
    Octets gros(70000, 0xAB);
    const Octets fichier =
        Fichier(Bloc(0x0100, Octets(4, 0)) +
                Objet("C", Bloc(0x4100, Bloc(0x4150, gros) + Sommets(kCube) + Faces(kFacesCube)))) +
        Octets{};
    // Drops the 6-byte header of the main chunk and wraps its content again with one more chunk
    // behind the editor, so that the main length covers the addition.
    Octets avecCles = Bloc(0x4D4D, Octets(fichier.begin() + 6, fichier.end()) + Bloc(0xB000, gros));
    C3dsImport i;
    C3dsScene scene;
    ASSERT_TRUE(i.LireOctets(scene, avecCles, "keys.3ds")) << i.Erreur();
    ASSERT_EQ(scene.nbObjets, 1);
    EXPECT_EQ(scene.objets[0].nbFaces, 12);
}

TEST_F(Import3ds, DamagedFilesAreRefusedWithTheirOffsetAndAnEmptyScene) {
    const Octets bon = FichierCube();
    // Reads one damaged input with a new importer and a new scene, so nothing carries over between
    // cases, and answers the reported offset for the cases that check it.
    const auto refuse = [&](const Octets& o, const std::string& cas) {
        C3dsImport i;
        C3dsScene scene;
        EXPECT_FALSE(i.LireOctets(scene, o, "bad.3ds")) << cas;
        // The cube's file holds its material before its mesh, so damage in the mesh comes after a
        // material has been read; that material must be gone as well.
        EXPECT_TRUE(scene.objets.empty() && scene.materiaux.empty()) << cas;
        // rfind from position 0 matches only at the start, so the message must begin with this
        // text.
        EXPECT_EQ(i.Erreur().rfind(Texte(34726), 0), 0u) << cas;
        EXPECT_NE(i.Erreur().find("bad.3ds"), std::string::npos) << cas;
        return i.OffsetErreur();
    };
    // Every truncation.
    for (size_t n = 0; n < bon.size(); ++n)
        refuse(Octets(bon.begin(), bon.begin() + static_cast<long>(n)), "cut");
    refuse(Octets{}, "empty");
    refuse(Octets{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not 3DS");

    // Where the vertex list of the cube starts in the file.
    const Octets sommets = Sommets(kCube);
    // The whole vertex chunk is searched, header included, so p is the offset of its identifier:
    // the length is at p + 2 and the vertex count at p + 6.
    const auto it = std::search(bon.begin(), bon.end(), sommets.begin(), sommets.end());
    ASSERT_NE(it, bon.end());
    const size_t p = static_cast<size_t>(it - bon.begin());
    // 0 and 5 are shorter than the 6-byte header itself, and 100000 runs past the end of the file.
    for (uint32_t longueur : {0u, 5u, 100000u}) {
        Octets o = bon;
        for (int k = 0; k < 4; ++k)
            o[p + 2 + static_cast<size_t>(k)] = static_cast<uint8_t>(longueur >> (8 * k));
        // The offset reported is that of the faulty chunk's identifier, not of the field that is
        // wrong.
        EXPECT_EQ(refuse(o, "length " + std::to_string(longueur)), static_cast<long long>(p));
    }
    // A vertex count beyond its chunk.
    {
        Octets o = bon;
        // Low byte of the count: 9 vertices need 2 + 9 * 12 = 110 data bytes and the chunk has 98.
        o[p + 6] = 9;
        EXPECT_EQ(refuse(o, "vertex count"), static_cast<long long>(p));
    }
    // Face index 8 with 8 vertices.
    {
        std::vector<std::array<uint16_t, 3>> f = kFacesCube;
        // Valid indices run from 0 to 7, so 8 is the first one out of range.
        f[3][1] = 8;
        refuse(Fichier(Objet("C", Bloc(0x4100, Sommets(kCube) + Faces(f)))), "face index");
    }
    // A face count beyond its chunk.
    {
        Octets faces = Faces(kFacesCube);
        // Byte 6 is the low byte of the face count, just after the header; 13 triangles need 2 +
        // 13 * 8 = 106 data bytes and the chunk has 98.
        faces[6] = 13;
        refuse(Fichier(Objet("C", Bloc(0x4100, Sommets(kCube) + faces))), "face count");
    }
    // A name without its NUL.
    {
        // The chunk ends with the last letter, so the search for the terminator must stop at the
        // chunk's end and not run on into what follows.
        Octets nom = {'N', 'o', 'N', 'u', 'l'};
        refuse(Fichier(Bloc(0x4000, nom)), "name");
        refuse(Fichier(Bloc(0xAFFF, Bloc(0xA000, nom))), "material name");
    }
}

// n chunks of that identifier, each inside the one before, each opening with the prefix bytes,
// around the innermost content; written front to back (the lengths known beforehand).
Octets Imbriques(uint16_t id, size_t n, const Octets& prefixe, const Octets& interieur) {
    Octets o;
    o.reserve(n * (6 + prefixe.size()) + interieur.size());
    for (size_t i = 0; i < n; ++i) {
        U16(o, id);
        // The length counts this chunk and all those still to open inside it. With n = 3, no
        // prefix and 10 inner bytes, the three lengths are 28, 22 and 16. Wrapping with Bloc
        // instead would copy the whole content again at each level, which is far too slow for
        // 50000 levels.
        U32(o, static_cast<uint32_t>((n - i) * (6 + prefixe.size()) + interieur.size()));
        o.insert(o.end(), prefixe.begin(), prefixe.end());
    }
    return o + interieur;
}

TEST_F(Import3ds, NestingIsBoundedAndTheRefusalStatesTheBound) {
    const std::string depasse =
        Format(Texte(TXT_3DS_IMBRICATION).c_str(), C3dsImport::kProfondeurMax);
    // Makes sure the text really states the number; otherwise the searches below would pass on a
    // message without the bound.
    ASSERT_NE(depasse.find(std::to_string(C3dsImport::kProfondeurMax)), std::string::npos);
    // Also checks that a scene holds objects exactly when the read succeeds, so a refusal for
    // depth leaves nothing behind.
    const auto lire = [](const Octets& o, C3dsImport& i) {
        C3dsScene scene;
        const bool lu = i.LireOctets(scene, o, "profond.3ds");
        EXPECT_EQ(lu, !scene.objets.empty());
        return lu;
    };
    // The cube's own chunks take three levels (editor, mesh, faces): the cube inside
    // kProfondeurMax - 3 more editors is as deep as is read, one more is refused.
    const Octets cube = Objet("Cube", Bloc(0x4100, Sommets(kCube) + Faces(kFacesCube)));
    // Fichier adds one editor of its own, which is the first of the three levels; the Imbriques
    // editors come on top of it.
    for (const int extra : {0, 1}) {
        C3dsImport i;
        const bool lu =
            lire(Fichier(Imbriques(0x3D3D, C3dsImport::kProfondeurMax - 3 + extra, {}, cube)), i);
        EXPECT_EQ(lu, extra == 0) << i.Erreur();
        if (extra == 1) {
            EXPECT_NE(i.Erreur().find(depasse), std::string::npos) << i.Erreur();
        }
    }
    // Each chunk the reader enters, nested far beyond the stack's depth (about 300 KB): refused
    // with the bound, no crash.
    const size_t n = 50000;
    // A colour chunk made of its header alone, length 6. It opens each nested 0xA020 chunk, and
    // its 6 bytes are counted in the lengths as the prefix.
    Octets couleur;
    U16(couleur, 0x0011);
    U32(couleur, 6);
    // A face chunk starts with its triangle count; with zero, the next nested chunk follows right
    // after these two bytes.
    Octets zero;
    U16(zero, 0);
    const std::vector<std::pair<std::string, Octets>> cas = {
        {"editor", Fichier(Imbriques(0x3D3D, n, {}, cube))},
        {"mesh", Fichier(Objet("C", Imbriques(0x4100, n, {}, {})))},
        {"faces",
         Fichier(Objet("C", Bloc(0x4100, Sommets(kCube) + Imbriques(0x4120, n, zero, {}))))},
        {"texture map", Fichier(Bloc(0xAFFF, Imbriques(0xA200, n, {}, {})))},
        {"diffuse colour", Fichier(Bloc(0xAFFF, Imbriques(0xA020, n, couleur, {})))},
    };
    for (const auto& [nom, octets] : cas) {
        C3dsImport i;
        // Guards the test data: 50000 headers of 6 bytes make 300000 bytes, above the 262144 asked
        // for here.
        EXPECT_GT(octets.size(), 256u * 1024) << nom;
        EXPECT_FALSE(lire(octets, i)) << nom;
        EXPECT_NE(i.Erreur().find(depasse), std::string::npos) << nom << ": " << i.Erreur();
        EXPECT_GT(i.OffsetErreur(), 0) << nom;
    }
}

// Through the file reader, what is not a regular file is refused before anything is read, with
// its name and what it is.
TEST_F(Import3ds, ADeviceOrAPipeIsRefusedBeforeReading) {
    // /dev/zero never ends, and opening a pipe without a writer blocks, so a reader that did not
    // check the file's kind first would hang here. The link also shows that the check looks at the
    // target, not at the link.
    ASSERT_EQ(symlink("/dev/zero", (dossier + "zero.3ds").c_str()), 0);
    ASSERT_EQ(mkfifo((dossier + "tube.3ds").c_str(), 0600), 0);
    for (const auto& [nom, texte] :
         {std::pair<std::string, unsigned>{"zero.3ds", 64742}, {"tube.3ds", 64743}}) {
        C3dsImport i;
        C3dsScene scene;
        EXPECT_FALSE(i.Lire(scene, dossier + nom));
        std::string cause = Texte(texte);
        // The text carries a %s for the path; filling it in allows the whole message to be
        // compared, not just a part of it.
        cause.replace(cause.find("%s"), 2, dossier + nom);
        EXPECT_EQ(i.Erreur(), Texte(34726) + "\n" + cause);
        EXPECT_TRUE(scene.objets.empty());
    }
}

TEST_F(Import3ds, AStopBetweenChunksLeavesAnEmptyScene) {
    // Set before reading starts, so the reader meets the stop at its first check and the result
    // does not depend on timing.
    std::atomic<bool> arret{true};
    C3dsImport i;
    i.m_arret = &arret;
    C3dsScene scene;
    EXPECT_FALSE(i.LireOctets(scene, FichierCube(), "cube.3ds"));
    // The read answers false for a stop as it does for damage; Arrete is what tells the two apart.
    EXPECT_TRUE(i.Arrete());
    EXPECT_TRUE(scene.objets.empty());
}

TEST_F(Import3ds, AMissingFileIsNamed) {
    C3dsImport i;
    C3dsScene scene;
    EXPECT_FALSE(i.Lire(scene, dossier + "none.3ds"));
    EXPECT_NE(i.Erreur().find("none.3ds"), std::string::npos);
}

// --- Files of a real tool ------------------------------------------------------------------

bool OutilPresent() { return FichierExiste("/usr/bin/assimp"); }

// Runs the tool; its standard output and error.
std::string Executer(const std::vector<std::string>& arguments, const std::string& dossier) {
    const std::string sortie = dossier + "sortie.txt";
    // A failed run gives an empty text, which FacesSelonOutil turns into -1. No triangle count
    // equals that, so the comparison fails instead of passing unnoticed.
    if (!ProcessusExecuter(arguments, dossier, 60, sortie).Reussi()) return std::string();
    std::string texte;
    LireFichier(sortie, texte);
    return texte;
}

// The face count that the tool reports without post-processing.
int FacesSelonOutil(const std::string& chemin, const std::string& dossier) {
    const std::string texte = Executer({"/usr/bin/assimp", "info", chemin, "-raw"}, dossier);
    const size_t p = texte.find("\nFaces:");
    // The 7 skips the searched text, line break included. The line break ties the match to the
    // start of a line, and atoi passes over the blanks before the number.
    return p == std::string::npos ? -1 : std::atoi(texte.c_str() + p + 7);
}

int Triangles(const C3dsScene& s) {
    int n = 0;
    for (const C3dsObjet& o : s.objets) n += o.nbFaces;
    return n;
}

TEST_F(Import3ds, FilesExportedByAnotherToolReadWithItsFaceCountsAndVolumes) {
    if (!OutilPresent())
        FAIL() << "assimp is not installed (package assimp-utils, scripts/install-deps.sh)";
    // A 2 x 3 x 4 block, and the same with a second object, a 1 mm cube further away.
    const std::string bloc =
        "o Block\nv 0 0 0\nv 2 0 0\nv 2 3 0\nv 0 3 0\nv 0 0 4\nv 2 0 4\nv 2 3 4\nv 0 3 4\n"
        "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
    // Vertex numbers in an OBJ file run on from one object to the next, so these faces start at 9
    // and the text is only valid when appended to the first block.
    const std::string second =
        "o Small\nv 10 0 0\nv 11 0 0\nv 11 1 0\nv 10 1 0\nv 10 0 1\nv 11 0 1\nv 11 1 1\nv 10 1 1\n"
        "f 9 12 11 10\nf 13 14 15 16\nf 9 10 14 13\nf 10 11 15 14\nf 11 12 16 15\nf 12 9 13 16\n";
    struct Cas {
        std::string nom, obj;
        double volume;
    };
    for (const Cas& cas : {Cas{"block", bloc, 24.0}, Cas{"two", bloc + second, 25.0}}) {
        SCOPED_TRACE(cas.nom);
        const std::string obj = dossier + cas.nom + ".obj", fichier = dossier + cas.nom + ".3ds";
        ASSERT_TRUE(EcrireFichierAtomique(obj, cas.obj));
        // The answer is not looked at; a failed export shows as the missing file in the next
        // assertion.
        Executer({"/usr/bin/assimp", "export", obj, fichier}, dossier);
        ASSERT_TRUE(FichierExiste(fichier));
        C3dsImport i;
        C3dsScene scene;
        ASSERT_TRUE(i.Lire(scene, fichier)) << i.Erreur();
        EXPECT_EQ(Triangles(scene), FacesSelonOutil(fichier, dossier));
        int ignores = 0;
        auto s = C3dsImport::ConstruireStructure(scene, ignores);
        ASSERT_NE(s, nullptr);
        double volume = 0;
        std::vector<double> etendues;
        // Starts inside out, so the first solid's box replaces every bound.
        CDPoint mini(1e10, 1e10, 1e10), maxi(-1e10, -1e10, -1e10);
        for (auto& r : s->enfants) {
            // Each region holds one element, which holds one solid.
            CComposant* cao = r->GetEnfant(0)->GetEnfant(0);
            volume += cao->volume;
            mini = CDPoint(std::min(mini.x, cao->boiteMin.x), std::min(mini.y, cao->boiteMin.y),
                           std::min(mini.z, cao->boiteMin.z));
            maxi = CDPoint(std::max(maxi.x, cao->boiteMax.x), std::max(maxi.y, cao->boiteMax.y),
                           std::max(maxi.z, cao->boiteMax.z));
        }
        EXPECT_NEAR(volume, cas.volume, 1e-4);
        etendues = {maxi.x - mini.x, maxi.y - mini.y, maxi.z - mini.z};
        // The import turns y and z round, so the extents are compared sorted. The block gives 2,
        // 4, 3 along x, y and z, and with the small cube x runs from 0 to 11, hence 3, 4, 11.
        std::sort(etendues.begin(), etendues.end());
        std::vector<double> attendues =
            cas.nom == "block" ? std::vector<double>{2, 3, 4} : std::vector<double>{3, 4, 11};
        for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(etendues[k], attendues[k], 1e-4);
    }
}

TEST_F(Import3ds, SampleFilesOfTheToolImportWithItsFaceCounts) {
    if (!OutilPresent())
        FAIL() << "assimp is not installed (package assimp-utils, scripts/install-deps.sh)";
    const std::string base = "/usr/share/assimp/models/3DS/";
    const auto fichiers = ListerDossier(base);
    if (fichiers.empty())
        FAIL() << "no sample file in " << base
               << " (package assimp-testmodels, scripts/install-deps.sh)";
    int lus = 0;
    for (const std::string& n : fichiers) {
        // The size is tested first because size() - 4 would wrap round on a shorter name and make
        // substr throw.
        if (n.size() < 4 || (n.substr(n.size() - 4) != ".3ds" && n.substr(n.size() - 4) != ".3DS"))
            continue;
        SCOPED_TRACE(n);
        C3dsImport i;
        C3dsScene scene;
        ASSERT_TRUE(i.Lire(scene, base + n)) << i.Erreur();
        // The tool's scene of test1.3ds holds 5 of the file's 9 boxes of 12 triangles.
        EXPECT_EQ(Triangles(scene), n == "test1.3ds" ? 108 : FacesSelonOutil(base + n, dossier));
        ++lus;
    }
    // Without this, a folder that holds other files but no 3DS sample would let the loop pass
    // having checked nothing.
    EXPECT_GT(lus, 3);
    // The tool's own invalid sample is refused.
    C3dsImport i;
    C3dsScene scene;
    EXPECT_FALSE(i.Lire(scene, "/usr/share/assimp/models/invalid/empty.3ds"));
}

}  // namespace

// The cube of a 3DS file, at any scale and with some of its triangles reversed, is a closed solid
// for the normals repair: the hits of a ray on a shared edge count once, and the repair ends
// with the cube's volume.
TEST_F(Import3ds, ACubeAtAnyScaleIsRepairedAsAClosedSolid) {
    // The range runs from tiny to huge on purpose: a fixed distance tolerance in the ray hits
    // would fail at one end or the other.
    for (double echelle : {0.0001, 0.001, 0.37, 1.0, 3.3, 20.0, 123.456, 1000.0, 50000.0, 2e5}) {
        for (bool inverses : {false, true}) {
            SCOPED_TRACE(std::to_string(echelle) + (inverses ? " reversed" : ""));
            std::vector<std::array<float, 3>> sommets = kCube;
            for (auto& p : sommets)
                for (float& c : p) c = static_cast<float>(c * echelle);
            std::vector<std::array<uint16_t, 3>> faces = kFacesCube;
            // Exchanging the first and third corners reverses a triangle's winding and leaves its
            // place unchanged.
            if (inverses & 1)
                for (size_t k : {2u, 7u, 9u}) std::swap(faces[k][0], faces[k][2]);
            C3dsImport i;
            C3dsScene scene;
            ASSERT_TRUE(i.LireOctets(
                scene, Fichier(Objet("Cube", Bloc(0x4100, Sommets(sommets) + Faces(faces)))),
                "c.3ds"))
                << i.Erreur();
            int ignores = -1;
            auto s = C3dsImport::ConstruireStructure(scene, ignores);
            ASSERT_NE(s, nullptr);
            // Brings cao->matrice up to date before it is used for the volume below.
            s->MettreAJourMatrices();
            CComposant* cao = s->GetEnfant(0)->GetEnfant(0)->GetEnfant(0);
            ASSERT_TRUE(cao->EstSolideCAO());
            CCalculNormales reparation(nullptr, true, false, false, false, {s.get()}, s.get());
            ASSERT_TRUE(reparation.Executer());
            // Executer computes the repair and Appliquer puts it into the model, so the mesh
            // measured below is only the repaired one after this call.
            reparation.Appliquer();
            EXPECT_TRUE(reparation.solidesInvalides.empty());
            // The tolerance is relative to this value: at scale 0.0001 the volume is 6e-12, and a
            // fixed tolerance such as 1e-5 would accept any result, even zero.
            const double attendu = 6.0 * echelle * echelle * echelle;
            EXPECT_NEAR(VolumeSigne(*cao->formeCAO->maillage, cao->matrice), attendu,
                        1e-5 * attendu);
        }
    }
}

// The cube with reversed triangles (the first one among them, whose corner normals, averaged over
// faces of both windings, lie in its plane), at scales that are not powers of two and far from
// the origin, repaired by neighbours and per triangle: a closed solid of the box's volume, the
// hits of rays through its shared edges counted once.
TEST_F(Import3ds, ACubeWithReversedTrianglesAtAnyScaleAndPlaceIsRepairedByBothModes) {
    struct Cas {
        double echelle, decalage;
    };
    const Cas cas[] = {{1e-4, 0}, {0.0254, 0}, {1.0 / 3, 0},    {25.4, 0},  {123.456, 0},
                       {2e5, 0},  {25.4, 1e5}, {123.456, -1e5}, {2e5, 1e5}, {1e8 / 3, 1e5}};
    // 10 placements, 2 sets of reversed triangles and 2 modes make 40 repairs, each on a newly
    // read scene, because a repair changes the mesh.
    for (const Cas& c : cas)
        for (const std::vector<size_t>& inverses :
             {std::vector<size_t>{0, 5, 9}, std::vector<size_t>{2, 7, 9}})
            for (bool parTriangle : {false, true}) {
                SCOPED_TRACE(std::to_string(c.echelle) + " at " + std::to_string(c.decalage) +
                             (parTriangle ? " per triangle" : "") + " first reversed " +
                             std::to_string(inverses[0]));
                std::vector<std::array<float, 3>> sommets = kCube;
                // Rounding to float matters away from the origin. Near 1e5 floats are 1/128 apart,
                // so at scale 25.4 the side of 25.4 is stored as 25.3984375. That is off by about
                // 6e-5 of its length, more than the 1e-5 allowed below, so the expected volume
                // comes from the stored corners and not from 6 * echelle cubed.
                for (auto& p : sommets)
                    for (float& v : p) v = static_cast<float>(v * c.echelle + c.decalage);
                // The box the single-precision corners make.
                const double attendu = (double(sommets[6][0]) - sommets[0][0]) *
                                       (double(sommets[6][1]) - sommets[0][1]) *
                                       (double(sommets[6][2]) - sommets[0][2]);
                std::vector<std::array<uint16_t, 3>> faces = kFacesCube;
                // The set {0, 5, 9} includes the first triangle and {2, 7, 9} leaves it correctly
                // wound, so both starting situations are covered.
                for (size_t k : inverses) std::swap(faces[k][0], faces[k][2]);
                C3dsImport i;
                C3dsScene scene;
                ASSERT_TRUE(i.LireOctets(
                    scene, Fichier(Objet("Cube", Bloc(0x4100, Sommets(sommets) + Faces(faces)))),
                    "c.3ds"));
                int ignores = -1;
                auto s = C3dsImport::ConstruireStructure(scene, ignores);
                ASSERT_NE(s, nullptr);
                s->MettreAJourMatrices();
                CComposant* cao = s->GetEnfant(0)->GetEnfant(0)->GetEnfant(0);
                // The fifth argument chooses the mode; both modes must reach the same volume from
                // the same damaged mesh.
                CCalculNormales reparation(nullptr, true, false, false, parTriangle, {s.get()},
                                           s.get());
                ASSERT_TRUE(reparation.Executer());
                reparation.Appliquer();
                EXPECT_TRUE(reparation.solidesInvalides.empty()) << "called an open mesh";
                EXPECT_NEAR(VolumeSigne(*cao->formeCAO->maillage, cao->matrice), attendu,
                            1e-5 * attendu);
            }
}
