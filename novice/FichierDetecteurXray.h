// The detector file of a NOVICE x-ray run: a copy of the run's detector deck in which every
// detector card is rewritten for the x-ray computation (a point, or a small box given by its
// half-dimensions, with the direction of a directional detector).
#pragma once

#include <array>
#include <string>

struct ParametresDetecteurXray {
    int typeDetecteur = 1;        // 0 point, 1 box
    int dependanceAngulaire = 2;  // 0, 1, or 2 directional (azimuth and polar angle written)
    std::array<double, 3> dimensions{{0.0002, 0.0002, 0.0002}};  // box edges, deck units
    int azimut = 0, anglePolaire = 0;                            // whole degrees
};

// The three heading lines and the empty line, dated by the NOVICE clock.
std::string EnTeteDetecteurXray();
// The modified file's text from the source deck's; false, with the line's number in ligneRefusee,
// when a detector line has fewer than three coordinates after its last quote.
bool TexteDetecteurXray(const std::string& source, const ParametresDetecteurXray& x,
                        std::string& texte, int& ligneRefusee);
// Reads the source deck and writes the modified file (temporary, then renamed). False after the
// message: 34005 with the path for a file that cannot be read or written, 85510 for a short
// detector line, 85511 for a dimension that is not finite; nothing is written then.
bool EcrireFichierDetecteurXray(const std::string& source, const std::string& cible,
                                const ParametresDetecteurXray& x);
