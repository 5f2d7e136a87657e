// Pieces shared by the forward and adjoint results files: the header, the separator line,
// padded fields and the volume names as the files spell them.
#pragma once

#include <string>

class CFichAsc;

namespace resultats_mc {
extern const char* const kSeparateur;
// Every formatted piece goes to the file as a text, so a "%" in a name stays as it is.
void Ecrire(CFichAsc& f, const std::string& t);
// t padded with blanks to `largeur`, on the left when `droite` (right-aligned).
std::string Pad(const std::string& t, int largeur, bool droite);
// The volume's name on one line, spaces as "_".
std::string NomVolume(const std::string& nom);
// The five header lines; `methode` is "FORWARD" or "ADJOINT".
void EnTete(CFichAsc& f, const std::string& methode);
}  // namespace resultats_mc
