#include "foundation/Formatage.h"

#include "foundation/Application.h"
#include "foundation/Unites.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kMicro = "\xB5";  // Latin-1 micro sign

// One rung of a unit ladder: the unit text, the scale the value is divided by, and whether
// the rung forces the exponent notation.
struct Echelon {
    std::string unite;
    double diviseur;
    bool exposantForce;
};

// The number format of a formatter call.
struct Notation {
    bool exposant;
    bool blanchir;  // blank the trailing decimal zeros
    int champ;      // field width
    int precision;
};

Notation ChoisirNotation(int format, int largeur, int precision, bool fixeParDefaut) {
    Notation n;
    n.exposant = format == FORMAT_EXPOSANT || (format != FORMAT_FIXE && !fixeParDefaut);
    n.blanchir = format == FORMAT_FIXE;
    n.precision = precision;
    n.champ = n.exposant ? std::max(largeur, precision + 7) : std::max(largeur, precision + 3);
    return n;
}

std::string Imprimer(double valeur, const Notation& n, bool exposantForce) {
    if (exposantForce) return Format("%*.*e", n.champ, n.precision, valeur);
    const char conversion = n.exposant ? 'e' : 'f';
    if (n.champ <= 0) return Format(conversion == 'e' ? "%.*e" : "%.*f", n.precision, valeur);
    return Format(conversion == 'e' ? "%*.*e" : "%*.*f", n.champ, n.precision, valeur);
}

// Trailing zeros of the decimals become blanks, keeping the text's width.
void Blanchir(std::string& texte) {
    if (texte.size() < 3) return;
    for (std::size_t i = texte.size() - 1; i > 0 && texte[i] == '0' && texte[i - 1] != ' '; --i)
        texte[i] = ' ';
}

void Ecrire(double valeur, const Echelon& e, const Notation& n, std::string& sortie) {
    sortie = Imprimer(valeur / e.diviseur, n, e.exposantForce);
    if (n.blanchir && !e.exposantForce) Blanchir(sortie);
    sortie += ' ';
    sortie += e.unite;
}

// "NA" right-aligned in the field, one blank and "!!!".
void NonApplicable(const Notation& n, std::string& sortie) {
    sortie = Format("%*s", n.champ, "NA") + " !!!";
}

// Zero printed without decimals, one blank and the unit.
void Zero(const Notation& n, const char* unite, std::string& sortie) {
    sortie = Format("%*.0f", n.champ, 0.0) + " " + unite;
}

// A rung that holds when the magnitude is at least its threshold.
struct Barreau {
    double seuil;
    Echelon echelon;
};

// The first rung that holds for the magnitude; the last rung takes everything above 0.
template <std::size_t N>
void Gravir(double valeur, double grandeur, const Barreau (&echelle)[N], const Notation& n,
            std::string& sortie) {
    std::size_t k = 0;
    while (k + 1 < N && !(grandeur >= echelle[k].seuil)) ++k;
    Ecrire(valeur, echelle[k].echelon, n, sortie);
}

// Negative values (and values that are not numbers) get "NA !!!", zero its own unit; true when
// the text is then complete.
bool CasParticulier(double valeur, const Notation& n, const char* uniteZero, std::string& sortie) {
    if (!(valeur >= 0.0)) {
        NonApplicable(n, sortie);
        return true;
    }
    if (valeur == 0.0) {
        Zero(n, uniteZero, sortie);
        return true;
    }
    return false;
}

}  // namespace

void FormaterDuree(double s, std::string& sortie, int format, int largeur, int precision) {
    if (format == FORMAT_HMS) {
        const long long t = static_cast<long long>(s);
        const long long h = static_cast<long long>(s / heure);
        const long long m = (t % 3600) / 60;
        const long long sec = t % 60;
        if (h > 0) sortie = Format("%lldh %lldmn %llds", h, m, sec);
        else if (m > 0) sortie = Format("%lldmn %llds", m, sec);
        else sortie = Format("%llds", sec);
        return;
    }
    const Notation n = ChoisirNotation(format, largeur, precision, true);
    if (CasParticulier(s, n, "fs", sortie)) return;
    const bool francais = LangueInterface == LANGUE_FRANCAIS;
    const std::string ans = francais ? "ann\xE9"
                                       "e(s) "
                                     : "year(s) ";
    const std::string jours = francais ? "jour(s) " : "day(s) ";
    const Barreau echelle[] = {
        {1e4 * annee, {ans, annee, true}}, {annee, {ans, annee, false}},
        {jour, {jours, jour, false}},      {heure, {"h ", heure, false}},
        {minute, {"mn", minute, false}},   {1.0, {"s ", 1.0, false}},
        {1e-3, {"ms", 1e-3, false}},       {1e-6, {std::string(kMicro) + "s", 1e-6, false}},
        {1e-9, {"ns", 1e-9, false}},       {1e-12, {"ps", 1e-12, false}},
        {1e-15, {"fs", 1e-15, false}},     {0.0, {"fs", 1e-15, true}},
    };
    Gravir(s, s, echelle, n, sortie);
}

void FormaterEnergie(double e, std::string& sortie, int format, int largeur, int precision) {
    const Notation n = ChoisirNotation(format, largeur, precision, false);
    if (std::isnan(e)) {
        Ecrire(-1.0, {"(Invalide) eV", 1.0, false}, n, sortie);
        return;
    }
    if (CasParticulier(e, n, "eV ", sortie)) return;
    if (e > 1e9) {
        Ecrire(e, {"TeV", 1e6, true}, n, sortie);
        return;
    }
    const Barreau echelle[] = {
        {1e6, {"TeV", 1e6, false}},   {1e3, {"GeV", 1e3, false}},   {1.0, {"MeV", 1.0, false}},
        {1e-3, {"keV", 1e-3, false}}, {1e-6, {"eV ", 1e-6, false}}, {1e-9, {"meV", 1e-9, false}},
        {0.0, {"meV", 1e-9, true}},
    };
    Gravir(e, e, echelle, n, sortie);
}

void FormaterLongueur(double l, std::string& sortie, int format, int largeur, int precision) {
    if (std::isnan(l)) {
        sortie = "#!IND";
        return;
    }
    const Notation n = ChoisirNotation(format, largeur, precision, false);
    const double a = std::fabs(l);
    if (CasParticulier(a, n, "nm", sortie)) return;
    // Astronomical lengths in millimetres.
    const double al = anneeLumiere * 1e3;
    const double ua = uniteAstronomique * 1e3;
    const double pc = parsec * 1e3;
    const Barreau echelle[] = {
        {100.0 * al, {"pc", pc, true}}, {0.1 * al, {"ly", al, false}},
        {100.0 * ua, {"ua", ua, true}}, {ua, {"ua", ua, false}},
        {1e10, {"km", 1e6, true}},      {1e6, {"km", 1e6, false}},
        {1e3, {"m ", 1e3, false}},      {10.0, {"cm", 10.0, false}},
        {1.0, {"mm", 1.0, false}},      {1e-3, {std::string(kMicro) + "m", 1e-3, false}},
        {1e-6, {"nm", 1e-6, false}},    {1e-9, {"pm", 1e-9, false}},
        {1e-12, {"fm", 1e-12, false}},  {0.0, {"nm", 1e-6, true}},
    };
    Gravir(l, a, echelle, n, sortie);
}

void FormaterMasse(double m, std::string& sortie, int format, int largeur, int precision) {
    const Notation n = ChoisirNotation(format, largeur, precision, false);
    if (CasParticulier(m, n, "g", sortie)) return;
    const Barreau echelle[] = {
        {1e9, {"t", 1e6, true}},
        {1e3, {"kg", 1e3, false}},
        {1.0, {"g", 1.0, false}},
        {1e-3, {"mg", 1e-3, false}},
        {1e-6, {std::string(kMicro) + "g", 1e-6, false}},
        {1e-9, {"ng", 1e-9, false}},
        {1e-12, {"pg", 1e-12, false}},
        {1e-15, {"fg", 1e-15, false}},
        {0.0, {"fg", 1e-15, true}},
    };
    Gravir(m, m, echelle, n, sortie);
}
void ReelEnTexte(std::string& sortie, double valeur) {
    std::string texte = Format("%.15f", valeur);
    if (std::isfinite(valeur)) {
        // More decimals until the text reads back as the same double (17 significant digits
        // always do, so the loop ends by 17 + the number of leading decimal zeros).
        for (int decimales = 16;
             TexteEnDouble(texte.c_str(), nullptr) != valeur && decimales <= 345; ++decimales)
            texte = Format("%.*f", decimales, valeur);
    }
    const std::size_t point = texte.find('.');
    if (point != std::string::npos) {
        while (texte.size() > 1 && texte.back() == '0' && texte.size() - 1 > point)
            texte.pop_back();
    }
    sortie = texte;
}
