// What every fuzz target shares: a sandbox set up once per process (installation folder beside
// the program, a fresh settings store and temporary folder, the English texts) and the input
// written to a file when the reader takes a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Sets up the sandbox on the first call; later calls do nothing.
void Preparer();

// The span of one input: the sandbox set up on entry; on leaving, the message boxes the input
// showed are forgotten. An input then frees what it allocated: libFuzzer takes one that does not
// for a possible leak, runs it again and scans the whole heap, which made such targets several
// times slower.
class Entree {
public:
  Entree() { Preparer(); }
  ~Entree();
  Entree(const Entree&) = delete;
  Entree& operator=(const Entree&) = delete;
};

// The sandbox's scratch folder, with a final "/".
const std::string& Dossier();

// Writes the bytes to <scratch>/entree<extension> (replacing the previous input) and answers
// the path.
std::string EcrireEntree(const uint8_t* donnees, size_t taille, const std::string& extension);

}  // namespace fuzz
