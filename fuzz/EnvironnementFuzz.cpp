#include "fuzz/EnvironnementFuzz.h"

#include <cstdlib>
#include <fstream>

#include "foundation/Application.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"

namespace fuzz {

namespace {
std::string dossier;
}

void Preparer() {
  if (!dossier.empty()) return;
  char modele[] = "/tmp/vostrel-fuzz-XXXXXX";
  const char* d = ::mkdtemp(modele);
  if (!d) std::abort();
  dossier = std::string(d) + "/";
  CreerDossiers(dossier + "config");
  CreerDossiers(dossier + "tmp");
  ::setenv("VOSTREL_CONFIG_DIR", (dossier + "config").c_str(), 1);
  ::setenv("VOSTREL_TAVRIN_SANS_FENETRE", "1", 1);
  CreerCleRegistreApplication();
  ChargerLangue(DossierInstallation() + "Lang/VostrelLangEN.lang");
  LangueInterface = LANGUE_ANGLAIS;
  dossierTemporaire = dossier + "tmp/";
}

Entree::~Entree() { FileReponsesTest::Vider(); }

const std::string& Dossier() { return dossier; }

std::string EcrireEntree(const uint8_t* donnees, size_t taille, const std::string& extension) {
  const std::string chemin = dossier + "entree" + extension;
  std::ofstream(chemin, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(donnees),
                                                                  std::streamsize(taille));
  return chemin;
}

}  // namespace fuzz
