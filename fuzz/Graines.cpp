// Seeds for the fuzz targets: valid inputs written by the program's own writers, one folder per
// target under the folder given as argument.
#include <cstdio>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "app/CImportConvertisseur.h"
#include "bench/ModeleSecteurs.h"
#include "converter/CConvertisseurCao.h"
#include "exchange/gdml/CGdmlImport.h"
#include "exchange/novice/FichiersNovice.h"
#include "exchange/novice/LectureNoviceGRIV.h"
#include "exchange/sysbas/CDecodageSYSBAS.h"
#include "exchange/novice/GeometrieNovice.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>

namespace {

CComposant* Ajouter(CComposant& parent, std::unique_ptr<CComposant> c) {
    CComposant* p = c.get();
    c->parent = &parent;
    parent.enfants.push_back(std::move(c));
    return p;
}

// A small model of every common kind: a region holding an element of a box, a cylinder and a
// CAD solid, and a detector.
void RemplirModele(COrvaneDoc& d) {
    CComposant& racine = *d.m_pRacine;
    CComposant* region =
        Ajouter(racine, std::make_unique<CComposant>(CComposant::Region, 0, "region"));
    CComposant* element =
        Ajouter(*region, std::make_unique<CComposant>(CComposant::Element, 0, "element"));
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "boite");
    boite->dim1 = 10;
    boite->dim2 = 20;
    boite->dim3 = 30;
    boite->epaisseur = 2;
    boite->materiau = 1;
    boite->densite = 2.7;
    boite->SetTransformationSimple(5.0, CComposant::PlacementTX);
    Ajouter(*element, std::move(boite));
    auto cylindre = std::make_unique<CComposant>(CComposant::CylindreZ, 0, "cylindre");
    cylindre->dim1 = 4;
    cylindre->dim2 = 12;
    cylindre->materiau = 1;
    cylindre->densite = 2.7;
    Ajouter(*element, std::move(cylindre));
    auto solide = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "solide");
    solide->forme = BRepPrimAPI_MakeCylinder(2.5, 10).Shape();
    solide->formeValide = true;
    solide->deflexion = 0.05;
    solide->materiau = 1;
    solide->densite = 2.7;
    Ajouter(*element, std::move(solide));
    auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "detecteur");
    detecteur->x = 1;
    Ajouter(racine, std::move(detecteur));
}

bool Ecrire(const std::string& chemin, const std::vector<uint8_t>& octets) {
    return CreerDossiers(DossierDe(chemin)) && EcrireFichierAtomique(chemin, octets);
}

bool Ecrire(const std::string& chemin, const std::string& texte) {
    return Ecrire(chemin, std::vector<uint8_t>(texte.begin(), texte.end()));
}

// A model through the model writer into modele/<nom>.ray, and its tree as component records at
// the current version (behind the version-choosing byte) into composants/<nom>.
int GraineModele(const std::string& racine, COrvaneDoc& d, const std::string& nom) {
    const std::string chemin = fuzz::Dossier() + nom + ".ray";
    std::vector<uint8_t> octets;
    if (!d.OnSaveDocument(chemin) || !LireFichier(chemin, octets) ||
        !Ecrire(racine + "modele/" + nom + ".ray", octets))
        return 1;
    CArchive ar;
    d.m_pRacine->Serialize(ar, CComposant::VersionArchive);
    std::vector<uint8_t> records{8};
    records.insert(records.end(), ar.Octets().begin(), ar.Octets().end());
    return Ecrire(racine + "composants/" + nom, records) ? 0 : 1;
}

// A model the NOVICE decks can hold: a translated region of two elements (a box, a hollow
// cylinder) and two detectors, one named with a part key.
void RemplirModeleNovice(COrvaneDoc& d) {
    CComposant& racine = *d.m_pRacine;
    CComposant* region =
        Ajouter(racine, std::make_unique<CComposant>(CComposant::Region, 0, "region"));
    region->SetTransformationSimple(3.0, CComposant::PlacementTY);
    // A solid of list material i alone in a new element; answers the element and the solid.
    const auto solide = [&](const std::string& nomElement, int32_t type, const std::string& nom,
                            double d1, double d2, double d3, double ep, int i) {
        auto c = std::make_unique<CComposant>(type, 0, nom);
        c->dim1 = d1;
        c->dim2 = d2;
        c->dim3 = d3;
        c->epaisseur = ep;
        c->materiau = d.m_pMateriaux->materiaux[size_t(i)].numero;
        c->densite = d.m_pMateriaux->materiaux[size_t(i)].densite;
        CComposant* e =
            Ajouter(*region, std::make_unique<CComposant>(CComposant::Element, 0, nomElement));
        return std::make_pair(e, Ajouter(*e, std::move(c)));
    };
    const auto boite = solide("e1", CComposant::Boite, "boite", 10, 20, 30, 0, 1);
    boite.second->SetTransformationSimple(5.0, CComposant::PlacementTX);
    solide("e2", CComposant::CylindreZ, "cylindre", 4, 12, 0, 1, 2);
    for (const char* nom : {"D1;U12", "D2"}) {
        auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, nom);
        detecteur->x = 1;
        detecteur->z = 2;
        Ajouter(*boite.first, std::move(detecteur));
    }
}

// The NOVICE seeds: the three decks as the writers write them, behind the byte that picks the
// reader; the Monte Carlo results seeds: the detector deck as written, then results files and a
// design-dose file typed as NOVICE and the user write them.
int GrainesNovice(const std::string& racine) {
    int echecs = 0;
    COrvaneDoc d(true);
    d.InitialiserMateriauxDefaut();
    RemplirModeleNovice(d);
    const std::string geo = fuzz::Dossier() + "m.geo", mat = fuzz::Dossier() + "m.mat",
                      det = fuzz::Dossier() + "m.det";
    RapportGeometrieNovice rapport;
    std::vector<std::string> manquants;
    CTableMateriaux reference(&d);
    if (!ExporterGeometrieNovice(geo, "", LANGUE_ANGLAIS, d.m_pRacine, *d.m_pMateriaux,
                                 OptionsGeometrieNovice(), rapport) ||
        !EcrireMateriauxNovice(mat, "", LANGUE_ANGLAIS, *d.m_pMateriaux, reference, manquants) ||
        !ExporterDetecteursNovice(det, "", LANGUE_ANGLAIS, d.m_pRacine))
        return 1;
    std::string deck[3];
    if (!LireFichier(geo, deck[0]) || !LireFichier(mat, deck[1]) || !LireFichier(det, deck[2]))
        return 1;
    const char* noms[3] = {"geo", "mat", "det"};
    for (int i = 0; i < 3; ++i)
        if (!Ecrire(racine + "novice/" + noms[i], std::string(1, char(i)) + deck[i])) ++echecs;

    const std::string sep = "\n@@\n";
    // GRIV decks: the three files included by a main deck, the same in one file, and includes
    // nested, looping, missing and written as plain lines.
    const std::string grivs[][2] = {
        {"inclus",
         "c GRIV deck\nTITLE seed\n&get inc1.geo\n&get inc2.geo\n&get inc3.geo\n*execute/\n" + sep +
             deck[0] + sep + deck[1] + sep + deck[2]},
        {"entier", deck[0] + deck[1] + deck[2] + "*EXECUTE/\n"},
        {"imbrique",
         "*DESIGN,O=3/\n&get inc1.geo\n&GET inc2.geo\n&get\n&get absent.geo\n*ADDRESS,R/\n"
         "1 1 2.7 box 0 1 0 1 0 1/\n*address,D/\n*detector,A=0/\n'DETECT : 001' 1 2 3/\n*MATERIALS /\n"
         "Aluminium / 1\n" +
             sep + "1 1 2.7 box 5 6 0 1 0 1/\n&get inc2.geo\n" + sep +
             "c looping\n1 1 2.7 box 9 10 0 1 0 1/\n&get inc1.geo\n&get inc2.geo\n"},
    };
    for (const auto& g : grivs)
        if (!Ecrire(racine + "griv/" + g[0], g[1])) ++echecs;
    echecs += GraineModele(racine, d, "novice");
    // The first GRIV deck read into a model.
    const std::string dossierGriv = fuzz::Dossier() + "griv";
    const std::string fichiersGriv[] = {
        "c GRIV deck\n*design,o=3/\n&get inc1.geo\n&get inc2.geo\n&get inc3.geo\n*execute/\n",
        deck[0], deck[1], deck[2]};
    for (int i = 0; i < 4; ++i)
        if (!Ecrire(dossierGriv + (i == 0 ? "/deck.dat" : "/inc" + std::to_string(i) + ".geo"),
                    fichiersGriv[i]))
            ++echecs;
    COrvaneDoc lu;
    lu.OnNewDocument();
    CLectureNoviceGRIV griv;
    griv.document = &lu;
    griv.nomDeck = "deck.dat";
    griv.dossierDeck = dossierGriv;
    echecs += griv.Lire() ? GraineModele(racine, lu, "griv") : 1;

    const std::string design =
        "U12\tDiode\tSOD80\tRectifier\tMakerA\tRep-1\t30/50\nV7\tT\tTO92\tNPN\tB\tR\t0\n";
    const std::string sigma =
        " NOVICE\n sigma\nc detectors : 001 : 002\nc dose, electron, rad : solid sphere\n 100 200\n"
        "c dose, photon, rad : solid sphere\n 10 20\nc dose, proton, rad : shell sphere\n 1 2\n";
    const std::string adjoint =
        " NOVICE\n adjoint\nc detectors : 001 : 002\nc 1000 histories\n"
        " p, protons, SILICON, rad\n 1000 2000 1 12.5\n e, electrons, ALUMINUM, rad\n 500 500 1 1\n"
        "c 5000 histories\n";
    // The adjoint run's deck names each detector's material on the line after its name.
    std::string deckMateriaux = deck[2];
    for (size_t p = 0; (p = deckMateriaux.find("c wsp: ", p)) != std::string::npos;) {
        p = deckMateriaux.find('\n', p);
        if (p == std::string::npos) break;
        deckMateriaux.insert(p + 1, "c MATERIAU : SILICON\r\n");
    }
    std::string courbes;
    for (int i = 1; i <= 5 + 45 * 3; ++i) courbes += " " + std::to_string(i) + " 0.5 1e3 999\n";
    const struct {
        const char* nom;
        uint8_t choix;
        std::string texte;
    } graines[] = {
        {"sigma", 0, deck[2] + sep + sigma + sep + design},
        {"sigma_coquille", 1, deck[2] + sep + sigma + sep + design},
        {"adjoint", 2, deckMateriaux + sep + adjoint + sep + design},
        {"adjoint_112", 3, deckMateriaux + sep + adjoint + sep + design},
        // Protons and electrons with both electron parts: the three sections.
        {"courbes", uint8_t(4 | 0x08 | 0x10 | (2 << 5)), sep + courbes + sep},
        {"energies", 5, "0.0005\n0.01\n 1.5 \nfive\n2000\n0.01\n"},
    };
    for (const auto& g : graines)
        if (!Ecrire(racine + "resultats_mc/" + g.nom, std::string(1, char(g.choix)) + g.texte))
            ++echecs;
    return echecs;
}

// The models of the sector benchmarks (a hollow sphere; 27 elements of the eight kinds), the
// tests' GDML and SYSBAS fixtures as imported, and the given model files read back.
int GrainesModeles(const std::string& racine, const std::string& sources,
                   const std::vector<std::string>& modeles) {
    int echecs = 0;
    for (int n : {0, 3}) {
        banc_secteurs::ModeleSecteurs m(n == 0 ? "graine_sphere" : "graine_27");
        if (n == 0)
            m.Element(banc_secteurs::ModeleSecteurs::Feuille(CComposant::Sphere, 10, 0, 0, 0, 2),
                      CDPoint());
        else banc_secteurs::RemplirElements(m, n);
        COrvaneDoc d;
        d.OnNewDocument();
        std::unique_ptr<CComposant> region = std::move(m.racine->enfants[0]);
        m.racine->enfants.clear();
        d.m_pRacine->InsererEnfant(0, region);
        echecs += GraineModele(racine, d, n == 0 ? "secteurs_sphere" : "secteurs_27");
    }
    for (const char* fixture : {"emboitements", "satellite"}) {
        COrvaneDoc d;
        d.OnNewDocument();
        ResultatImportGdml r =
            CGdmlImport::Importer(sources + "/exchange/tests/data/gdml/" + fixture + ".gdml",
                                  *d.m_pMateriaux, d.m_pTableElements.get());
        if (!r.reussi || !r.region || !r.materiaux) {
            ++echecs;
            continue;
        }
        *d.m_pMateriaux = *r.materiaux;
        d.m_pRacine->InsererEnfant(0, r.region);
        echecs += GraineModele(racine, d, std::string("gdml_") + fixture);
    }
    for (const char* fixture : {"groupes", "panneau", "placement", "rapport"}) {
        COrvaneDoc d;
        d.OnNewDocument();
        CDecodageSYSBAS importeur;
        importeur.document = &d;
        if (!importeur.InitialiserMotsCles()) {
            ++echecs;
            continue;
        }
        d.m_pRacine->type = CComposant::Structure;
        importeur.racine = d.m_pRacine;
        importeur.cheminFichier = sources + "/exchange/tests/data/sysbas/" + fixture + ".sysbas";
        importeur.Decoder();
        d.m_pRacine->MettreAJourMatrices();
        echecs += GraineModele(racine, d, std::string("sysbas_") + fixture);
    }
    for (const std::string& chemin : modeles) {
        COrvaneDoc d;
        d.OnNewDocument();
        if (!d.OnOpenDocument(chemin)) {
            ++echecs;
            continue;
        }
        std::string nom = NomDe(chemin);
        nom = nom.substr(0, nom.rfind('.'));
        echecs += GraineModele(racine, d, nom);
    }
    return echecs;
}

// Mesh and index caches of meshed solids, behind the four-byte length of the mesh file.
int GrainesCaches(const std::string& racine) {
    int echecs = 0;
    const std::pair<const char*, TopoDS_Shape> formes[] = {
        {"boite", BRepPrimAPI_MakeBox(10, 20, 30).Shape()},
        {"cylindre", BRepPrimAPI_MakeCylinder(5, 12).Shape()},
        {"sphere", BRepPrimAPI_MakeSphere(8).Shape()},
        {"cone", BRepPrimAPI_MakeCone(6, 2, 10).Shape()},
        {"tore", BRepPrimAPI_MakeTorus(10, 3).Shape()},
        {"boite_creusee", BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(20, 20, 20).Shape(),
                                          BRepPrimAPI_MakeSphere(gp_Pnt(10, 10, 10), 6).Shape())
                              .Shape()},
    };
    for (const auto& [nom, forme] : formes) {
        CFormeCAO f;
        double deflection = 0.5;  // coarse: small inputs
        std::vector<uint8_t> maillage, index;
        if (!f.Mailler(forme, deflection)) {
            ++echecs;
            continue;
        }
        f.SommetsEtTriangles(1, 4, "step");
        if (!f.MettreEnCache("step") || !LireFichier(f.CheminCache("step"), maillage) ||
            f.RechargerMaillage("step") <= 0 || !f.SerialiserOctrees(true, 1) ||
            !LireFichier(f.CheminOctrees(1), index)) {
            ++echecs;
            continue;
        }
        const uint32_t n = uint32_t(maillage.size());
        std::vector<uint8_t> graine{uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16),
                                    uint8_t(n >> 24)};
        graine.insert(graine.end(), maillage.begin(), maillage.end());
        graine.insert(graine.end(), index.begin(), index.end());
        if (!Ecrire(racine + "caches/" + nom, graine)) ++echecs;
    }
    return echecs;
}

// The converter's replies over a few shapes (solids, a cavity, a compound of two solids), as
// STEP and as IGES (the byte in front).
int GrainesConvertisseur(const std::string& racine) {
    int echecs = 0;
    TopoDS_Compound deux;
    BRep_Builder b;
    b.MakeCompound(deux);
    b.Add(deux, BRepPrimAPI_MakeBox(10, 10, 10).Shape());
    b.Add(deux, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(30, 0, 0), gp_Dir(0, 0, 1)), 4, 8).Shape());
    const std::pair<const char*, TopoDS_Shape> formes[] = {
        {"boite", BRepPrimAPI_MakeBox(10, 20, 30).Shape()},
        {"creux", BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(gp_Pnt(-50, -50, -50), 100, 100, 100).Shape(),
                                  BRepPrimAPI_MakeSphere(20).Shape())
                      .Shape()},
        {"deux", deux},
    };
    for (const auto& [nom, forme] : formes) {
        CConvertisseurCao conv;
        conv.forme = forme;
        conv.deflexion = 0.05;
        conv.nomModele = nom;
        if (!conv.ExtraireSolides() || !conv.Mailler()) {
            ++echecs;
            continue;
        }
        conv.ConstruireMaillages(nullptr);
        CArchive ar;
        conv.EcrireReponse(ar);
        for (uint8_t type : {0, 1}) {
            std::vector<uint8_t> graine{type};
            graine.insert(graine.end(), ar.Octets().begin(), ar.Octets().end());
            if (!Ecrire(racine + "reponse_convertisseur/" + nom + (type ? "_iges" : "_step"),
                        graine))
                ++echecs;
        }
    }
    CArchive echec;
    CConvertisseurCao::EcrireEchec(echec);
    std::vector<uint8_t> graine{0};
    graine.insert(graine.end(), echec.Octets().begin(), echec.Octets().end());
    if (!Ecrire(racine + "reponse_convertisseur/echec", graine)) ++echecs;
    return echecs;
}

// The requests the main program writes: each language, STEP and IGES, the flags, over the boxes
// the request target writes in its current folder; and one naming a file that is not there.
int GrainesRequetes(const std::string& racine) {
    int echecs = 0;
    struct Cas {
        const char* nom;
        int langue, type;
        const char* chemin;
        double deflexion;
        bool coques, faces;
    };
    const Cas cas[] = {
        {"step_anglais", LANGUE_ANGLAIS, CImportConvertisseur::STEP, "boite.step", 0.1, false,
         false},
        {"step_francais_coques", LANGUE_FRANCAIS, CImportConvertisseur::STEP, "boite.step", 0.01,
         true, false},
        {"iges_russe_faces", LANGUE_RUSSE, CImportConvertisseur::IGES, "boite.igs", 0.1, false,
         true},
        {"iges_anglais_tout", LANGUE_ANGLAIS, CImportConvertisseur::IGES, "boite.igs", 0.05, true,
         true},
        {"absent", LANGUE_ANGLAIS, CImportConvertisseur::STEP, "absent.step", 0.1, false, false},
    };
    for (const Cas& c : cas) {
        const std::string t = CImportConvertisseur::TexteRequete(c.langue, c.type, c.chemin,
                                                                 c.deflexion, c.coques, c.faces);
        if (!Ecrire(racine + "requete_convertisseur/" + c.nom, t)) ++echecs;
    }
    return echecs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <seed folder> <source folder> [model files...]\n", argv[0]);
        return 2;
    }
    std::string racine = argv[1];
    if (racine.empty() || racine.back() != '/') racine += '/';
    fuzz::Preparer();
    // The sector benchmarks' models keep their result folders in TMPDIR.
    ::setenv("TMPDIR", (fuzz::Dossier() + "tmp").c_str(), 1);
    int echecs = 0;

    // The caches first: a closed document takes the temporary folder, where they go, with it.
    echecs += GrainesCaches(racine);
    echecs += GrainesConvertisseur(racine);
    echecs += GrainesRequetes(racine);
    COrvaneDoc d;
    d.OnNewDocument();
    RemplirModele(d);
    echecs += GraineModele(racine, d, "modele");
    echecs += GrainesModeles(racine, argv[2], std::vector<std::string>(argv + 3, argv + argc));
    echecs += GrainesNovice(racine);
    if (echecs) std::fprintf(stderr, "%d seed(s) could not be written\n", echecs);
    return echecs ? 1 : 0;
}
