// Seeds for the fuzz targets: valid inputs written by the program's own writers, one folder per
// target under the folder given as argument.
#include <cstdio>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "exchange/novice/FichiersNovice.h"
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

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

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
  CComposant* region = Ajouter(racine, std::make_unique<CComposant>(CComposant::Region, 0, "region"));
  CComposant* element = Ajouter(*region, std::make_unique<CComposant>(CComposant::Element, 0, "element"));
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

// A model the NOVICE decks can hold: a translated region of two elements (a box, a hollow
// cylinder) and two detectors, one named with a part key.
void RemplirModeleNovice(COrvaneDoc& d) {
  CComposant& racine = *d.m_pRacine;
  CComposant* region = Ajouter(racine, std::make_unique<CComposant>(CComposant::Region, 0, "region"));
  region->SetTransformationSimple(3.0, CComposant::PlacementTY);
  // A solid of list material i alone in a new element; answers the element and the solid.
  const auto solide = [&](const std::string& nomElement, int32_t type, const std::string& nom, double d1, double d2,
                          double d3, double ep, int i) {
    auto c = std::make_unique<CComposant>(type, 0, nom);
    c->dim1 = d1;
    c->dim2 = d2;
    c->dim3 = d3;
    c->epaisseur = ep;
    c->materiau = d.m_pMateriaux->materiaux[size_t(i)].numero;
    c->densite = d.m_pMateriaux->materiaux[size_t(i)].densite;
    CComposant* e = Ajouter(*region, std::make_unique<CComposant>(CComposant::Element, 0, nomElement));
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
  const std::string geo = fuzz::Dossier() + "m.geo", mat = fuzz::Dossier() + "m.mat", det = fuzz::Dossier() + "m.det";
  RapportGeometrieNovice rapport;
  std::vector<std::string> manquants;
  CTableMateriaux reference(&d);
  reference.Charger();
  if (!ExporterGeometrieNovice(geo, "", LANGUE_ANGLAIS, d.m_pRacine, *d.m_pMateriaux, OptionsGeometrieNovice(), rapport) ||
      !EcrireMateriauxNovice(mat, "", LANGUE_ANGLAIS, *d.m_pMateriaux, reference, manquants) ||
      !ExporterDetecteursNovice(det, "", LANGUE_ANGLAIS, d.m_pRacine))
    return 1;
  std::string deck[3];
  if (!LireFichier(geo, deck[0]) || !LireFichier(mat, deck[1]) || !LireFichier(det, deck[2])) return 1;
  const char* noms[3] = {"geo", "mat", "det"};
  for (int i = 0; i < 3; ++i)
    if (!Ecrire(racine + "novice/" + noms[i], std::string(1, char(i)) + deck[i])) ++echecs;

  const std::string sep = "\n@@\n";
  const std::string design = "U12\tDiode\tSOD80\tRectifier\tMakerA\tRep-1\t30/50\nV7\tT\tTO92\tNPN\tB\tR\t0\n";
  const std::string sigma = " NOVICE\n sigma\nc detectors : 001 : 002\nc dose, electron, rad : solid sphere\n 100 200\n"
                            "c dose, photon, rad : solid sphere\n 10 20\nc dose, proton, rad : shell sphere\n 1 2\n";
  const std::string adjoint = " NOVICE\n adjoint\nc detectors : 001 : 002\nc 1000 histories\n"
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
    if (!Ecrire(racine + "resultats_mc/" + g.nom, std::string(1, char(g.choix)) + g.texte)) ++echecs;
  return echecs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  std::string racine = argv[1];
  if (racine.empty() || racine.back() != '/') racine += '/';
  fuzz::Preparer();
  int echecs = 0;

  COrvaneDoc d;
  d.OnNewDocument();
  RemplirModele(d);
  const std::string modele = fuzz::Dossier() + "modele.ray";
  if (!d.OnSaveDocument(modele)) ++echecs;
  std::vector<uint8_t> octets;
  if (!LireFichier(modele, octets) || !Ecrire(racine + "modele/modele.ray", octets)) ++echecs;

  // Component records: the tree at the current version, behind the version-choosing byte.
  CArchive ar;
  d.m_pRacine->Serialize(ar, CComposant::VersionArchive);
  std::vector<uint8_t> records{8};
  records.insert(records.end(), ar.Octets().begin(), ar.Octets().end());
  if (!Ecrire(racine + "composants/arbre", records)) ++echecs;

  // Mesh and index caches of a meshed box, behind the four-byte length of the mesh file.
  CFormeCAO f;
  double deflection = 0.05;
  if (f.Mailler(BRepPrimAPI_MakeBox(10, 20, 30).Shape(), deflection)) {
    f.SommetsEtTriangles(1, 4, "step");
    std::vector<uint8_t> maillage, index;
    if (f.MettreEnCache("step") && LireFichier(f.CheminCache("step"), maillage) && f.RechargerMaillage("step") > 0 &&
        f.SerialiserOctrees(true, 1) && LireFichier(f.CheminOctrees(1), index)) {
      const uint32_t n = uint32_t(maillage.size());
      std::vector<uint8_t> graine{uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
      graine.insert(graine.end(), maillage.begin(), maillage.end());
      graine.insert(graine.end(), index.begin(), index.end());
      if (!Ecrire(racine + "caches/boite", graine)) ++echecs;
    } else {
      ++echecs;
    }
  } else {
    ++echecs;
  }
  echecs += GrainesNovice(racine);
  if (echecs) std::fprintf(stderr, "%d seed(s) could not be written\n", echecs);
  return echecs ? 1 : 0;
}
