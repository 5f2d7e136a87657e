// The rules of the mesh and charging-materials dialog that need no window: how a surface value
// is shown, which characters an edit accepts, and the interfaces of a GRAS mesh module.
#pragma once

#include <string>
#include <vector>

class CComposant;
struct CAnalyseGRAS;

// "X" when negative, "0.0" for 0, "%.3e" below 1, "%.3f" from 1 up.
std::string TexteValeurSurface(double v);
// True when every character of the text is one of the accepted ones.
bool CaracteresAcceptes(const std::string& texte, const char* acceptes);
// The module's volumes emptied and its interfaces replaced by one per pair of rows i < j (i
// outer): each half names the row's element by its position in the project's component list
// (-1 when it is not there), its name typed, parameter "-1".
void RemplirModuleMaillage(CAnalyseGRAS& module, const std::vector<CComposant*>& elements,
                           const std::vector<CComposant*>& composants);
