// The charging materials of a surface-charging analysis, read from "NascapMaterials.xml": every
// "MaterialProperties" element with a "Name" attribute is a material; its first "Property" of
// Index 2 gives it an editable surface value when its Value is a number of 0 or more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CMateriauCharge {
    int32_t indice = -1;  // position among the materials read; -1 for the "..." entry
    std::string nom;
    bool sansValeur = true;
};

enum class LectureMateriaux { Lu, Vide, Illisible };

// Files above this size are refused unread.
constexpr long long kTailleMaxMateriaux = 16ll * 1024 * 1024;

// Reads the file into the list, "..." first. Illisible: the file is missing, too large or not
// XML (erreur says why; the list holds "..." alone). Vide: no material in it.
LectureMateriaux LireMateriauxCharge(const std::string& chemin,
                                     std::vector<CMateriauCharge>& materiaux, std::string& erreur);
// The same from a text in memory.
LectureMateriaux LireTexteMateriauxCharge(const std::string& texte,
                                          std::vector<CMateriauCharge>& materiaux,
                                          std::string& erreur);

// The file beside the reference materials: the stored path's folder (either separator), or the
// installation folder when none is stored.
std::string CheminMateriauxCharge(const std::string& reference,
                                  const std::string& dossierInstallation);
