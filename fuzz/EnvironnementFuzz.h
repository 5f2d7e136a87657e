// What every fuzz target shares: a sandbox set up once per process (installation folder beside
// the program, a fresh settings store and temporary folder, the English texts, a short reference
// materials file) and the input written to a file when the reader takes a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class COrvaneDoc;

namespace fuzz {

// Sets up the sandbox on the first call; later calls do nothing.
void Preparer();

// The span of one input: the sandbox set up on entry; on leaving, the message boxes the input
// showed are forgotten and the shared documents emptied. An input then frees what it allocated:
// libFuzzer takes one that does not for a possible leak, runs it again and scans the whole heap,
// which made such targets several times slower.
class Entree {
public:
    Entree() { Preparer(); }
    ~Entree();
    Entree(const Entree&) = delete;
    Entree& operator=(const Entree&) = delete;
};

// The documents the readers fill, made once per process: building one builds its element,
// particle and ion tables, which cost far more than reading a small input. Each call answers it
// emptied; DocumentAnnexe (a scratch document, no tree on screen) holds the default materials.
COrvaneDoc& Document();
COrvaneDoc& DocumentAnnexe();

// The sandbox's scratch folder, with a final "/".
const std::string& Dossier();

// Writes the bytes to <scratch>/entree<extension> (replacing the previous input) and answers
// the path.
std::string EcrireEntree(const uint8_t* donnees, size_t taille, const std::string& extension);

// An input of several files: its parts between lines "@@" written to <scratch>/<sousDossier>/
// under the names in turn (the last name takes the rest); the files named that this input lacks
// are removed, so that none of the previous input is left. Answers the folder, without a "/".
std::string EcrireFichiers(const uint8_t* donnees, size_t taille, const std::string& sousDossier,
                           const std::vector<std::string>& noms);

}  // namespace fuzz
