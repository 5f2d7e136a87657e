// GDML files through the whole import (materials, solids, volumes, placements).
#include "exchange/gdml/CGdmlImport.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CListeMateriaux.h"
#include "model/CComposant.h"
#include "physics_data/CTableElements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const fuzz::Entree entree;
  static CTableElements* table = [] {
    auto* t = new CTableElements();
    t->Remplir();
    return t;
  }();
  CListeMateriaux liste;
  CGdmlImport::Importer(fuzz::EcrireEntree(donnees, taille, ".gdml"), liste, table);
  return 0;
}
