// Seeds for the fuzz targets: valid inputs written by the program's own writers, one folder per
// target under the folder given as argument.
#include <cstdio>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"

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
  if (echecs) std::fprintf(stderr, "%d seed(s) could not be written\n", echecs);
  return echecs ? 1 : 0;
}
