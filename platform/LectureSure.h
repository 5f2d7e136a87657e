#pragma once
// Opening a file for reading only when it is a regular file of a sane size: a folder, a device
// (/dev/zero, a terminal), a pipe, a socket, or a link to any of them is refused before a byte is
// read, with a message naming the file and the cause. The open never blocks: it is made
// non-blocking, so a pipe with no writer is refused at once, and the descriptor is made blocking
// again once it is known to be a regular file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest file read: 2 GiB, beyond what any model, deck or result of the program holds.
constexpr std::uint64_t kTailleLectureMax = std::uint64_t{2} << 30;

// A descriptor open for reading (close it with ::close), or -1 with the message in erreur and
// errno set: the system's when the file cannot be opened, EISDIR for a folder, ENODEV for any
// other file that is not a regular one, EFBIG beyond tailleMax. taille receives the size at the
// open, when given.
int OuvrirLectureSure(const std::string& chemin, std::string& erreur,
                      std::uint64_t tailleMax = kTailleLectureMax, std::uint64_t* taille = nullptr);

// The whole file; false with the message (contenu unchanged) when it is refused, cannot be read,
// or grows beyond tailleMax while it is read.
bool LireFichierSur(const std::string& chemin, std::string& contenu, std::string& erreur,
                    std::uint64_t tailleMax = kTailleLectureMax);
bool LireFichierSur(const std::string& chemin, std::vector<std::uint8_t>& contenu,
                    std::string& erreur, std::uint64_t tailleMax = kTailleLectureMax);
