/*
 * Gives the fuzz targets one scratch folder per process and keeps the settings, the shortened
 * materials file and the input files in it. Preparer comes first, because the paths are built from
 * a folder name that is empty until then; constructing an Entree takes care of it. Document and
 * DocumentAnnexe hand out two long-lived objects by reference, and the destructor of Entree
 * empties them between inputs. EcrireEntree and EcrireFichiers turn raw bytes into files for
 * readers that take a path.
 */
#include "fuzz/EnvironnementFuzz.h"

#include <cstdlib>
#include <fstream>

#include "app/COrvaneDoc.h"
#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"

namespace fuzz {

namespace {

// Ends with "/" once set; being non-empty is also the sign that Preparer has run.
std::string dossier;
COrvaneDoc* document = nullptr;
COrvaneDoc* annexe = nullptr;

// The reference materials the readers look names up in: the first 16 elements and a few
// others of the installation's file, which every NOVICE, SYSBAS and model read loads whole
// (600 materials: most of the time of an input).
void ReduireTableReference() {
    std::ifstream entree(DossierInstallation() + "MaterialTab.dat", std::ios::binary);
    std::string ligne, sortie;
    int enregistrements = 0;
    bool garde = true;
    std::getline(entree, ligne);  // the header line, behind its byte-order mark
    sortie += ligne + "\n";
    while (std::getline(entree, ligne)) {
        const char c = ligne.empty() ? ' ' : ligne[0];
        // A line starting with a digit or a point continues the current material; it follows that
        // material's garde, so a material is kept or dropped whole.
        const bool suite = (c >= '0' && c <= '9') || c == '.';
        // Comments and blank lines are copied only before the first material, and "# END" stops
        // the reading.
        if (c == '#' || (!suite && ligne.find_first_not_of(" \r") == std::string::npos)) {
            if (ligne.compare(0, 5, "# END") == 0) break;
            if (enregistrements == 0) sortie += ligne + "\n";
            continue;
        }
        if (!suite) {
            ++enregistrements;
            // The name must be followed by the end of the line, a space or a carriage return:
            // "Iron" refuses "Ironwood" but accepts "Iron oxide".
            const auto nomme = [&ligne](const std::string& nom) {
                return ligne.compare(0, nom.size(), nom) == 0 &&
                       (ligne.size() == nom.size() || ligne[nom.size()] == ' ' ||
                        ligne[nom.size()] == '\r');
            };
            garde = enregistrements <= 16;
            for (const char* nom : {"Iron", "Lead", "Gold", "Tungsten", "Water", "Air",
                                    "Aluminum oxide", "Kapton", "Stainless steel"})
                garde = garde || nomme(nom);
        }
        if (garde) sortie += ligne + "\n";
    }
    sortie += "# END\n";
    const std::string chemin = dossier + "MaterialTab.dat";
    EcrireFichierAtomique(chemin, sortie);
    if (OuvrirCleRegistre()) {
        EcrireChaineRegistre("Reference materiaux", chemin);
        FermerCleRegistre();
    }
}

}  // namespace

void Preparer() {
    if (!dossier.empty()) return;
    // In memory where the machine has it: the readers write and sync files of their own.
    std::string modele =
        std::string(DossierExiste("/dev/shm") ? "/dev/shm" : "/tmp") + "/vostrel-fuzz-XXXXXX";
    // mkdtemp replaces the six X in place, hence the writable buffer.
    const char* d = ::mkdtemp(modele.data());
    if (!d) std::abort();
    dossier = std::string(d) + "/";
    std::atexit([] { SupprimerArborescence(dossier); });
    CreerDossiers(dossier + "config");
    CreerDossiers(dossier + "tmp");
    ::setenv("VOSTREL_CONFIG_DIR", (dossier + "config").c_str(), 1);
    ::setenv("VOSTREL_TAVRIN_SANS_FENETRE", "1", 1);
    CreerCleRegistreApplication();
    ChargerLangue(DossierInstallation() + "Lang/VostrelLangEN.lang");
    LangueInterface = LANGUE_ANGLAIS;
    dossierTemporaire = dossier + "tmp/";
    // Comes last, since it needs the folder name and records the new file's path under the
    // settings key created above.
    ReduireTableReference();
}

Entree::~Entree() {
    FileReponsesTest::Vider();
    // Either pointer is still null if no input has asked for that document.
    if (document) document->DeleteContents();
    if (annexe) annexe->DeleteContents();
}

// The same object comes back each time, so a second call within one input also wipes what the
// first reference was filled with.
COrvaneDoc& Document() {
    if (!document) document = new COrvaneDoc();
    document->DeleteContents();
    return *document;
}

COrvaneDoc& DocumentAnnexe() {
    if (!annexe) annexe = new COrvaneDoc(true);
    annexe->DeleteContents();
    annexe->InitialiserMateriauxDefaut();
    return *annexe;
}

const std::string& Dossier() { return dossier; }

std::string EcrireEntree(const uint8_t* donnees, size_t taille, const std::string& extension) {
    const std::string chemin = dossier + "entree" + extension;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(chemin, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(donnees), std::streamsize(taille));
    return chemin;
}

std::string EcrireFichiers(const uint8_t* donnees, size_t taille, const std::string& sousDossier,
                           const std::vector<std::string>& noms) {
    const std::string separateur = "\n@@\n";
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    std::vector<std::string> fichiers;
    // No separator is searched for the last name: with two names, "1\n@@\n2\n@@\n3" gives "1" and
    // "2\n@@\n3". With fewer parts than names the list stays short, and the loop below removes the
    // files of the remaining names.
    for (size_t debut = 0; fichiers.size() < noms.size();) {
        const size_t fin =
            fichiers.size() + 1 < noms.size() ? texte.find(separateur, debut) : std::string::npos;
        fichiers.push_back(
            texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos) break;
        debut = fin + separateur.size();
    }
    const std::string d = dossier + sousDossier;
    CreerDossiers(d);
    for (size_t i = 0; i < noms.size(); ++i) {
        const std::string chemin = d + "/" + noms[i];
        if (i < fichiers.size())
            std::ofstream(chemin, std::ios::binary | std::ios::trunc) << fichiers[i];
        else SupprimerFichier(chemin);
    }
    return d;
}

}  // namespace fuzz
