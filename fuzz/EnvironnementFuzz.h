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

// The sandbox's scratch folder, with a final "/".
const std::string& Dossier();

// Writes the bytes to <scratch>/entree<extension> (replacing the previous input) and answers
// the path.
std::string EcrireEntree(const uint8_t* donnees, size_t taille, const std::string& extension);

}  // namespace fuzz
