/*
 * Derives button states and parses parameter texts without touching a window, so the functions
 * share no state and can be called in any order.
 */
#include "analyses/radioprotection/EtatRadioProtDlg.h"

#include <cmath>
#include <cstdlib>

#include "platform/Texte.h"

std::map<int, bool> BoutonsRadioProt(EtapeRadioProt etape, bool sourceChoisie) {
    std::map<int, bool> b;
    for (int id : kBoutonsRadioProt) b[id] = true;
    switch (etape) {
        case EtapeRadioProt::OuvertAvecSource:
        case EtapeRadioProt::OuvertSansSource: b[3439] = b[3447] = b[3435] = b[3428] = false; break;
        case EtapeRadioProt::EnCours:
            b[3447] = b[3449] = b[3439] = b[3450] = b[3428] = b[3423] = false;
            break;
        case EtapeRadioProt::Arrete: b[3435] = b[3439] = b[3447] = false; break;
        case EtapeRadioProt::Resultats: b[3435] = false; break;
    }
    // Run and Load start as true, so outside a run they must be set here; OuvertSansSource forces
    // them off even if the flag is true.
    if (etape != EtapeRadioProt::EnCours) {
        const bool source = sourceChoisie && etape != EtapeRadioProt::OuvertSansSource;
        b[3449] = b[3450] = source;
    }
    return b;
}

bool LireValeurStrictementPositive(const std::string& texte, double& valeur) {
    double v = 0;
    // Written as !(v > 0) so that NaN is refused too; on refusal valeur keeps its old value.
    if (!LireDouble(texte, v) || !(v > 0)) return false;
    valeur = v;
    return true;
}

int LireDensite(const std::string& texte) {
    long long v = 0;
    if (!LireEntier64(texte, v)) return 0;
    // Clamping comes before the cast so the value fits an int; "-5" gives -1.
    if (v > 1000000) return 1000000;
    if (v < -1) return -1;
    return static_cast<int>(v);
}

unsigned LireOrdre(const std::string& texte) {
    long long v = 0;
    if (!LireEntier64(texte, v)) return 0;
    return v < 0 || v > 3 ? 3u : static_cast<unsigned>(v);
}
