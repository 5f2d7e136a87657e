// The SYSBAS parser: line loop, sections and group headers, the placement, unit, colour and
// material handlers, and the closing report. The shape builders are in SysbasFormes.cpp and
// SysbasFacettes.cpp.
#include "exchange/sysbas/CDecodageSYSBAS.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/COrvaneDoc.h"
#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "model/CTableMateriaux.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr double kDegres = 180.0 / M_PI;
constexpr int kNiveauMax = 49;
// The line pieces of the reader: a longer line comes as several lines.
constexpr int kTailleLigne = 1024;

std::string Mot(const std::string& texte, char separateur, int n) {
    std::string mot;
    ExtraireMot(texte, separateur, n, mot);
    return mot;
}

// The line feed goes before the trailing blank: in "12 \n" the blank is last only once the line
// feed is gone.
std::string SansBlancs(std::string texte) {
    SupprimerBlanc(texte, ' ');
    if (!texte.empty() && texte.back() == '\n') texte.pop_back();
    if (!texte.empty() && texte.back() == ' ') texte.pop_back();
    if (!texte.empty() && texte.front() == ' ') texte.erase(0, 1);
    return texte;
}

// The first bracketed triple of a line, unscaled.
CDPoint TripletEntreParentheses(const std::string& ligne) {
    const std::string dedans = Mot(Mot(ligne, '(', 2), ')', 1);
    // An unreadable coordinate counts as 0 here, whereas LirePoint turns it into NaN so that its
    // caller can refuse the point.
    return CDPoint(LireNombreSysbas(SansBlancs(Mot(dedans, ',', 1))),
                   LireNombreSysbas(SansBlancs(Mot(dedans, ',', 2))),
                   LireNombreSysbas(SansBlancs(Mot(dedans, ',', 3))));
}

// The rotation of a 3x3 matrix m(i, j) as an axis and an angle in degrees, through its
// quaternion (Shepperd's choice of the largest diagonal term).
template <class M>
void AxeAngle(const M& m, Vecteur& axe, double& angle) {
    // The trace is 1 + 2 cos(angle), so 1 + t is 4w². Example by rows: X to (0,1,0), Y to
    // (-1,0,0), Z unchanged gives t = 1, s = 2.828, w = z = 0.707, that is 90 degrees about Z.
    const double t = m(0, 0) + m(1, 1) + m(2, 2);
    double w, x, y, z;
    if (1.0 + t > 1e-8) {
        const double s = 2.0 * std::sqrt(1.0 + t);
        w = s / 4;
        x = (m(1, 2) - m(2, 1)) / s;
        y = (m(2, 0) - m(0, 2)) / s;
        z = (m(0, 1) - m(1, 0)) / s;
    } else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
        // Near a half turn w vanishes and dividing by it would lose the axis, so the largest
        // component is computed first and the others from it. A half turn about X has the diagonal
        // (1,-1,-1): s = 4, x = 1, the rest 0, angle 180.
        const double s = 2.0 * std::sqrt(1.0 + m(0, 0) - m(1, 1) - m(2, 2));
        x = s / 4;
        y = (m(1, 0) + m(0, 1)) / s;
        z = (m(0, 2) + m(2, 0)) / s;
        w = (m(1, 2) - m(2, 1)) / s;
    } else if (m(1, 1) >= m(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + m(1, 1) - m(0, 0) - m(2, 2));
        y = s / 4;
        x = (m(1, 0) + m(0, 1)) / s;
        z = (m(2, 1) + m(1, 2)) / s;
        w = (m(2, 0) - m(0, 2)) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m(2, 2) - m(0, 0) - m(1, 1));
        z = s / 4;
        x = (m(0, 2) + m(2, 0)) / s;
        y = (m(2, 1) + m(1, 2)) / s;
        w = (m(0, 1) - m(1, 0)) / s;
    }
    const double d = std::sqrt(x * x + y * y + z * z + w * w);
    // Rounding can push w / d just past 1, where acos gives NaN, hence the clamp. For the identity
    // the angle is 0 and x, y, z are 0: the axis then has no direction, and a caller must look at
    // the angle before using it.
    angle = 2.0 * std::acos(std::clamp(w / d, -1.0, 1.0)) * kDegres;
    axe = Vecteur(x / d, y / d, z / d);
    axe.Normaliser();
}

// Gives a plain array the m(i, j) access that AxeAngle asks of its argument, as CMatrice does.
struct Matrice3 {
    double v[3][3];
    double operator()(int i, int j) const { return v[i][j]; }
};

// Detects the NaN that LireValeurSysbas returns for an unreadable coordinate; scaling by the unit
// keeps it NaN.
bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// --- Free helpers -----------------------------------------------------------------------------

double LireNombreSysbas(const std::string& texte) {
    // The number's extent is found by hand and only that piece is converted, so trailing text does
    // no harm and words such as "inf" do not pass. "12.5mm" gives 12.5, "-.5E2" gives -50, and
    // "abc" or a lone sign gives 0.
    size_t i = 0;
    while (i < texte.size() &&
           (texte[i] == ' ' || texte[i] == '\t' || texte[i] == '\n' || texte[i] == '\r'))
        ++i;
    const size_t debut = i;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) ++i;
    size_t chiffres = 0;
    while (i < texte.size() && std::isdigit(static_cast<unsigned char>(texte[i]))) ++i, ++chiffres;
    if (i < texte.size() && texte[i] == '.') {
        ++i;
        while (i < texte.size() && std::isdigit(static_cast<unsigned char>(texte[i])))
            ++i, ++chiffres;
    }
    if (chiffres == 0) return 0.0;
    if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
        // j looks ahead and i follows only when the exponent has digits, so "3e" and "3e+" are
        // read as 3.
        size_t j = i + 1;
        if (j < texte.size() && (texte[j] == '+' || texte[j] == '-')) ++j;
        size_t exposant = 0;
        while (j < texte.size() && std::isdigit(static_cast<unsigned char>(texte[j])))
            ++j, ++exposant;
        if (exposant > 0) i = j;
    }
    const std::string nombre = texte.substr(debut, i - debut);
    const double v = TexteEnDouble(nombre.c_str(), nullptr);
    // A value too large for a double would come out infinite and spoil every placement computed
    // from it; it counts as 0.
    return std::isfinite(v) ? v : 0.0;
}

double LireValeurSysbas(const std::string& texte) {
    // The strict counterpart of LireNombreSysbas: blank text is still 0, but text that does not
    // begin as a number, or a number that is not finite, gives NaN. "abc" is therefore 0 there and
    // NaN here.
    size_t i = 0;
    while (i < texte.size() &&
           (texte[i] == ' ' || texte[i] == '\t' || texte[i] == '\n' || texte[i] == '\r'))
        ++i;
    if (i == texte.size()) return 0.0;
    size_t j = i;
    if (j < texte.size() && (texte[j] == '+' || texte[j] == '-')) ++j;
    if (j < texte.size() && texte[j] == '.') ++j;
    if (j == texte.size() || !std::isdigit(static_cast<unsigned char>(texte[j])))
        return std::nan("");
    const double v = TexteEnDouble(texte.c_str() + i, nullptr);
    // Once the text is accepted, the value comes from LireNombreSysbas, so both functions agree on
    // where a number ends.
    return std::isfinite(v) ? LireNombreSysbas(texte) : std::nan("");
}

void NormaliserLigneSysbas(std::string& ligne) {
    // Tabs are turned first so that SupprimerBlanc treats them as blanks; the handlers then split
    // lines on the blank alone.
    RemplacerCaractere(ligne, '\t', ' ');
    SupprimerBlanc(ligne, ' ');
}

std::string SubstituerArguments(const std::string& texte,
                                const std::vector<std::string>& arguments) {
    // Fills printf-like templates from ready-made strings without calling printf, so a template
    // with more conversions than arguments cannot read past them. "%d of 100%%" with {"3"} gives
    // "3 of 100%".
    std::string r;
    size_t suivant = 0;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '%') {
            r += texte[i];
            continue;
        }
        if (i + 1 < texte.size() && texte[i + 1] == '%') {
            r += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Steps over width, precision and length, so "%5.2lf" is replaced as a whole. They have no
        // effect: the argument is inserted as it is.
        while (j < texte.size() &&
               (std::isdigit(static_cast<unsigned char>(texte[j])) || texte[j] == '.' ||
                texte[j] == '-' || texte[j] == '+' || texte[j] == 'l'))
            ++j;
        if (j < texte.size() && std::strchr("dsfgiu", texte[j]) != nullptr &&
            suivant < arguments.size()) {
            r += arguments[suivant++];
            i = j;
        } else {
            // With no argument left or no known conversion letter, the sign is copied and the
            // letters after it follow as plain text: "%s %s" with {"a"} gives "a %s".
            r += '%';
        }
    }
    return r;
}

// --- Life -------------------------------------------------------------------------------------

CDecodageSYSBAS::CDecodageSYSBAS() = default;
CDecodageSYSBAS::~CDecodageSYSBAS() = default;

// Null after a group header whose level was refused, until the next accepted one.
CComposant* CDecodageSYSBAS::Groupe() const { return groupeCourant_; }

bool CDecodageSYSBAS::InitialiserMotsCles() {
    if (document == nullptr) return false;
    // Loaded before the seeds below, which search it, and needed by AjouterMateriau, which uses it
    // without a test. This method must therefore have succeeded before Decoder runs.
    tableMateriaux = std::make_unique<CTableMateriaux>(document);
    if (!tableMateriaux->charge) return false;
    nomsMateriaux.clear();
    indicesReference.clear();
    numerosMateriaux.clear();
    // The seeds stand for the document's default materials 1 and 2.
    nomsMateriaux = {"ALUMINIU", "SILICIUM"};
    // The seeds are found by atomic number, 13 for aluminium and 14 for silicon, so the names used
    // in the reference table do not matter. The three lists run in parallel: one index gives the
    // SYSBAS name, the reference index (-1 when none) and the document number.
    indicesReference = {ReferenceElementPur(13), ReferenceElementPur(14)};
    numerosMateriaux = {1, 2};
    // Lengths are kept in millimetres, so a file that gives no unit is read as millimetres.
    // Decoder resets its counters but neither this factor nor the material lists, so call this
    // again before another file.
    facteurUnite = 1.0;
    std::fill(std::begin(nbConstruites), std::end(nbConstruites), 0);
    std::fill(std::begin(nbNonConstruites), std::end(nbNonConstruites), 0);
    std::fill(std::begin(nonConstruiteVue), std::end(nonConstruiteVue), false);
    nbSansProprietes = nbGroupeRefuse = nbRepereInvalide = nbFacettesVides = 0;
    proprietesCompletes = epaisseurDonnee = materiauConnu = false;
    orientationDonnee = false;
    dirX = dirY = dirZ = CDPoint();
    ReinitialiserEtat();
    return true;
}

void CDecodageSYSBAS::ReinitialiserEtat() {
    // Run at each group header: placement, colour and material belong to one group and must not
    // leak into the next. The unit factor is left alone, since it holds for the groups that follow
    // as well.
    sectionCourante = Aucune;
    modeDeplacement = false;
    couleur = 0xFF0000;
    translation = CDPoint();
    axesRotation.clear();
    anglesRotation.clear();
    nomMateriau = "ALUMINIU";
    epaisseur = -1.0;
    compteurFormesGroupe = 1;
    groupePlace_ = false;
}

// --- Reading ----------------------------------------------------------------------------------

int CDecodageSYSBAS::LireLigne(CFichAsc& fichier, std::string& ligne) {
    // A line handed back is served again without touching the byte, line or unreadable counts,
    // which saw it when it was first read. As a line is still waiting, the end of the file is not
    // reached yet.
    if (ligneEnAttente_) {
        ligneEnAttente_ = false;
        ligne = ligneRendue_;
        finFichier_ = false;
        return static_cast<int>(ligne.size());
    }
    // n is the raw length, line end included, and is what the method returns. An empty line
    // therefore gives more than 0 and does not pass for the end of the file.
    const int n = fichier.LireLigne(ligne, kTailleLigne);
    finFichier_ = n <= 0;
    octetsLus_ += n;
    // The cast matters: where char is signed, an accented Latin-1 byte would be negative and pass
    // for a control character. The break counts a line once, however many such bytes it holds.
    for (const char c : ligne)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' &&
            c != '\f' && c != 0x1A) {
            ++nbLignesIllisibles;
            break;
        }
    if (n > 0 && (++nbLignes_ % 64) == 0) {
        ProgressionPosition(static_cast<int>(std::min<long long>(octetsLus_, 0x7FFFFFFF)));
        PomperMessages();
    }
    // Polled at each line read, also those a shape or a move reads for itself. The flag stays set,
    // and the line is still returned, so callers test arrete_ on their own.
    if (arret && arret()) arrete_ = true;
    NormaliserLigneSysbas(ligne);
    return n;
}

void CDecodageSYSBAS::LirePoint(std::string texte, CDPoint& p) const {
    // A missing coordinate is 0 and an unreadable one NaN, which the caller finds with Fini. In
    // centimetres "(1,2,3)" gives 10, 20, 30.
    NormaliserLigneSysbas(texte);
    const std::string dedans = Mot(Mot(texte, '(', 2), ')', 1);
    p.x = LireValeurSysbas(SansBlancs(Mot(dedans, ',', 1))) * facteurUnite;
    p.y = LireValeurSysbas(SansBlancs(Mot(dedans, ',', 2))) * facteurUnite;
    p.z = LireValeurSysbas(SansBlancs(Mot(dedans, ',', 3))) * facteurUnite;
}

bool CDecodageSYSBAS::Decoder() {
    if (racine == nullptr) return false;
    CFichAsc fichier(cheminFichier);
    if (!fichier.OuvrirLecture(true)) return false;
    {
        // Text of one byte a character: a UTF-16 file or binary data holds NUL bytes or starts
        // with the UTF-16 mark.
        char debut[65536];
        // Looks at the first 64 KiB at most. An empty file passes this test and simply has no line
        // to decode.
        const size_t n = std::fread(debut, 1, sizeof debut, fichier.fichier);
        const bool utf16 = n >= 2 && ((debut[0] == '\xFF' && debut[1] == '\xFE') ||
                                      (debut[0] == '\xFE' && debut[1] == '\xFF'));
        if (utf16 || std::memchr(debut, 0, n) != nullptr) {
            fichier.Fermer();
            BoiteMessage(SubstituerArguments(Texte(34990), {cheminFichier}), MB_OK);
            return false;
        }
    }
    std::fseek(fichier.fichier, 0, SEEK_END);
    const long taille = std::ftell(fichier.fichier);
    // The sample and the size were read through the same stream, so without this rewind the line
    // loop would start at the end of the file.
    std::fseek(fichier.fichier, 0, SEEK_SET);

    niveau = 0;
    // Indexed by level, with racine at level 0, so the search for a parent ends on a real
    // component.
    groupes_.assign(1, racine);
    groupeCourant_ = racine;
    regionCourante_ = nullptr;
    sectionCourante = Aucune;
    proprietesCompletes = epaisseurDonnee = materiauConnu = false;
    std::fill(std::begin(nonConstruiteVue), std::end(nonConstruiteVue), false);
    std::fill(std::begin(nbConstruites), std::end(nbConstruites), 0);
    std::fill(std::begin(nbNonConstruites), std::end(nbNonConstruites), 0);
    nbSansProprietes = nbGroupeRefuse = nbRepereInvalide = nbFacettesVides = 0;
    nbValeursInvalides = nbFormesTronquees = nbLignesIllisibles = 0;
    finFichier_ = false;
    materiauxInconnus.clear();
    materiauxSignales_.clear();
    ligneEnAttente_ = false;
    octetsLus_ = nbLignes_ = 0;
    arrete_ = false;
    // The size serves the progress display alone. A failed ftell gives -1, which the clamp turns
    // into 1 so that the range is not empty.
    ProgressionDebut(0, static_cast<int>(std::clamp<long>(taille, 1, 0x7FFFFFFF)));

    std::string ligne;
    while (!arrete_ && LireLigne(fichier, ligne) > 0) {
        // Stop may have been asked while this line was read; it is then left undecoded.
        if (arrete_) break;
        // Indexing is defined even if cleaning left the line empty: std::string gives a NUL at its
        // end, which matches neither mark.
        if (ligne[0] == '$') {
            const std::string apres = Mot(ligne, '$', 1);
            const std::string mot = Mot(apres, ' ', 1);
            if (EstDebutDe(mot, "DATA")) {
                DecoderUnite(apres);
            } else {
                static const std::pair<const char*, Section> sections[] = {
                    {"INFO", Info},           {"AXIS", Axe},          {"C_PROPERTY", ProprietesC},
                    {"RADIATION", Radiation}, {"THERMAL", Thermique}, {"TSHAPE", Tshape}};
                // An unknown "$" keyword leaves the current section as it is. A known one also
                // ends the shift mode, so later lines are no longer taken as moves.
                for (const auto& s : sections)
                    if (EstDebutDe(mot, s.first)) {
                        sectionCourante = s.second;
                        modeDeplacement = false;
                        break;
                    }
            }
        } else if (ligne[0] == '<') {
            DecoderEnTete(ligne);
        }
        // The line that opens a section goes through its handler too, so values written after the
        // keyword on that same line are read. Sections without a case, such as C_PROPERTY, have
        // their lines skipped.
        switch (sectionCourante) {
            case Info: DecoderCouleur(ligne); break;
            case Axe: DecoderAxe(ligne); break;
            case Thermique:
                proprietesCompletes = false;
                DecoderProprietesThermiques(ligne);
                break;
            case Radiation:
                // Withdrawn at each line and granted again by the handler once both a thickness
                // and a material have been given.
                proprietesCompletes = false;
                DecoderProprietesRadiation(ligne);
                break;
            case Tshape:
                DecoderForme(ligne, fichier);
                // Tested after DecoderForme, which raises modeDeplacement on a SHIFT line. That
                // line then reaches DecoderDeplacement as well, where it matches no key and does
                // nothing.
                if (sectionCourante == Tshape && modeDeplacement)
                    DecoderDeplacement(ligne, fichier);
                break;
            default: break;
        }
    }
    fichier.Fermer();
    ProgressionFin();
    // A stopped read shows no report, and the groups already inserted under racine are not removed
    // here.
    if (arrete_) {
        TexteStatut(Texte(67502));
        return false;
    }

    const std::string rapport = TexteRapport();
    // With nothing to say the report would still hold its two line feeds, so the box opens only
    // for a longer text.
    if (rapport.size() > 2) BoiteMessage(rapport, MB_OK);
    if (!materiauxInconnus.empty()) BoiteMessage(Texte(34704) + materiauxInconnus, MB_OK);
    // Done last, when no further line can move a group: the handlers above still work with
    // positions set by SetPosition.
    racine->ConvertirPositionEnTranslation();
    return true;
}

void CDecodageSYSBAS::PlacerGroupe(CComposant* groupe) {
    if (groupe == nullptr) return;
    // AppliquerRotations appends to the group, so placing it twice would turn it twice;
    // DecoderEnTete tests this flag before placing a group.
    groupePlace_ = true;
    groupe->SetPosition(translation.x, translation.y, translation.z);
    AppliquerRotations(groupe);
}

void CDecodageSYSBAS::DecoderEnTete(const std::string& ligne) {
    // A group that opened no shape section gets its placement here, from the axis values read for
    // it. This must come before ReinitialiserEtat, which clears them.
    if (sectionCourante != Tshape && compteurFormesGroupe == 1 && !groupePlace_)
        PlacerGroupe(groupeCourant_);
    ReinitialiserEtat();
    regionCourante_ = nullptr;

    std::string liste = Mot(ligne, '>', 1);
    if (!liste.empty() && liste[0] == '<') liste.erase(0, 1);
    std::string reste = Mot(ligne, '>', 2);
    // The level is the count of numbers between the brackets: "<1,2,4>" is at level 3 and looks
    // for its parent from level 2 upwards.
    const int n = NbMot(liste, ',');
    niveau = n;
    if (n < 1 || n > kNiveauMax) {
        // No parent level for it: the group stays out of the model with what follows it.
        BoiteMessage(Texte(34681), MB_OK);
        // groupes_ is left as it was, so the next accepted header still finds its branch.
        groupeCourant_ = nullptr;
        return;
    }
    auto groupe = std::make_unique<CComposant>(CComposant::Structure, 0,
                                               Latin1VersUtf8("<" + liste + "> " + reste));
    // The nearest group of the branch above this level receives it.
    CComposant* parent = racine;
    // The start is capped by the levels really known. After a branch of levels 1 and 2, a header
    // at level 4 starts at index 2 and hangs under the level 2 group; skipped levels hold null and
    // are passed over.
    for (int k = std::min<int>(n - 1, static_cast<int>(groupes_.size()) - 1); k >= 0; --k)
        if (groupes_[static_cast<size_t>(k)]) {
            parent = groupes_[static_cast<size_t>(k)];
            break;
        }
    CComposant* g = parent->InsererEnfant(parent->NbEnfants(), groupe);
    // Cuts the deeper levels of the previous branch, which a later group must not join, and fills
    // skipped levels with null. Going from level 3 back to level 1 leaves two entries, the root
    // and the new group.
    groupes_.resize(static_cast<size_t>(n) + 1, nullptr);
    groupes_[static_cast<size_t>(n)] = g;
    groupeCourant_ = g;
}

// --- Unit, colour, placement ------------------------------------------------------------------

void CDecodageSYSBAS::DecoderUnite(const std::string& texte) {
    const int n = NbMot(texte, ' ');
    for (int i = 1; i <= n; ++i) {
        const std::string mot = Mot(texte, ' ', i);
        if (!EstDebutDe(Mot(mot, '=', 1), "UNIT")) continue;
        const std::string valeur = TexteMajuscules(Mot(mot, '=', 2));
        // "M" is compared whole, since "MM" and "MILLIMETER" begin with the same letter. The
        // factor converts to millimetres: with CM, a TRAX of 2.5 becomes 25. An unknown unit keeps
        // the factor in force.
        if (valeur == "M") facteurUnite = 1000.0;
        else if (EstDebutDe(valeur, "MM") || EstDebutDe(valeur, "MILLIMETER")) facteurUnite = 1.0;
        else if (EstDebutDe(valeur, "METER")) facteurUnite = 1000.0;
        else if (EstDebutDe(valeur, "CM") || EstDebutDe(valeur, "CENTIMETER")) facteurUnite = 10.0;
    }
}

void CDecodageSYSBAS::DecoderCouleur(const std::string& ligne) {
    const int n = NbMot(ligne, ' ');
    for (int i = 1; i <= n; ++i) {
        const std::string mot = Mot(ligne, ' ', i);
        if (!EstDebutDe(Mot(mot, '=', 1), "COLOUR")) continue;
        const std::string valeur = Mot(mot, '=', 2);
        // Packed 0x00BBGGRR. Black keeps blue: a black solid would not show in the views.
        static const std::pair<const char*, int32_t> couleurs[] = {
            {"BLACK", 0xFF0000}, {"YELLOW", 0x00FFFF}, {"GREEN", 0x00FF00},  {"RED", 0x0000FF},
            {"BLUE", 0xFF6464},  {"CYAN", 0xFFFF00},   {"MAGENTA", 0xFF00FF}};
        // Set before the search, so an unknown colour name gives blue and not the colour of an
        // earlier line.
        couleur = 0xFF0000;
        for (const auto& c : couleurs)
            if (EstDebutDe(valeur, c.first)) {
                couleur = c.second;
                break;
            }
    }
}

void CDecodageSYSBAS::DecoderAxe(const std::string& ligne) {
    const int n = NbMot(ligne, ' ');
    for (int i = 1; i <= n; ++i) {
        const std::string mot = Mot(ligne, ' ', i);
        const std::string cle = Mot(mot, '=', 1);
        const std::string valeur = Mot(mot, '=', 2);
        // The switch below relies on this order: 0 to 2 translations, 3 to 5 rotations, 6 the
        // origin, 7 to 9 the frame. An index of 10 means no key was recognised.
        static const char* motsCles[] = {"TRAX", "TRAY",   "TRAZ", "ROTX", "ROTY",
                                         "ROTZ", "ORIGIN", "DIRX", "DIRY", "DIRZ"};
        int k = 0;
        while (k < 10 && !EstDebutDe(cle, motsCles[k])) ++k;
        switch (k) {
            case 0: translation.x = LireNombreSysbas(valeur) * facteurUnite; break;
            case 1: translation.y = LireNombreSysbas(valeur) * facteurUnite; break;
            case 2: translation.z = LireNombreSysbas(valeur) * facteurUnite; break;
            case 3:
            case 4:
            case 5:
                // Rotations do not commute, so they are kept in the order read, and
                // AppliquerRotations adds them in that order. The angle is in degrees and takes no
                // unit factor.
                axesRotation.emplace_back(k == 3 ? 1 : 0, k == 4 ? 1 : 0, k == 5 ? 1 : 0);
                anglesRotation.push_back(LireNombreSysbas(valeur));
                break;
            case 6: {
                // Taken from the whole line, because blanks inside the brackets would have cut the
                // triple into several words. As the first triple is the one read, a bracketed key
                // needs a line to itself. ORIGIN replaces translations read before it.
                const CDPoint p = TripletEntreParentheses(ligne);
                translation = CDPoint(p.x * facteurUnite, p.y * facteurUnite, p.z * facteurUnite);
                break;
            }
            case 7: dirX = TripletEntreParentheses(ligne); break;
            case 8: dirY = TripletEntreParentheses(ligne); break;
            case 9:
                dirZ = TripletEntreParentheses(ligne);
                // DIRZ triggers the check of the frame after the loop, so DIRX and DIRY must have
                // been read by then.
                orientationDonnee = true;
                break;
            default: break;
        }
    }
    if (!orientationDonnee) return;
    // Rows dirX, dirY, dirZ: the rotation carrying X, Y, Z onto them, when they are a
    // right-handed orthonormal frame.
    const Vecteur a(dirX), b(dirY), c(dirZ);
    // A mirrored frame has a determinant of -1 and is no rotation: X and Y unchanged with Z to
    // (0,0,-1) is refused. The tolerance also asks for precise directions: (0.7071, 0.7071, 0) has
    // a norm of 0.99999 and fails, (0.7071068, 0.7071068, 0) passes.
    const double det = a.ProduitScalaire(b.ProduitVectoriel(c));
    const bool orthonormal = std::fabs(a.Norme() - 1) <= 1e-6 && std::fabs(b.Norme() - 1) <= 1e-6 &&
                             std::fabs(c.Norme() - 1) <= 1e-6 &&
                             std::fabs(a.ProduitScalaire(b)) <= 1e-6 &&
                             std::fabs(a.ProduitScalaire(c)) <= 1e-6 &&
                             std::fabs(b.ProduitScalaire(c)) <= 1e-6 && std::fabs(det - 1) <= 1e-6;
    if (orthonormal) {
        const Matrice3 m{
            {{dirX.x, dirX.y, dirX.z}, {dirY.x, dirY.y, dirY.z}, {dirZ.x, dirZ.y, dirZ.z}}};
        Vecteur axe;
        double angle = 0;
        AxeAngle(m, axe, angle);
        axesRotation.push_back(axe);
        anglesRotation.push_back(angle);
    } else {
        // A refused frame adds no rotation and the group keeps its other placement values; the
        // report gives the count.
        ++nbRepereInvalide;
    }
    // Cleared so that the next axis line does not add the same rotation again.
    orientationDonnee = false;
    dirX = dirY = dirZ = CDPoint();
}

void CDecodageSYSBAS::AppliquerRotations(CComposant* c) const {
    if (c == nullptr || !c->EstGroupe()) return;
    // Both lists are filled together; the double bound keeps the index valid in each. The
    // rotations turn about the origin and go after those the component already has.
    for (size_t i = 0; i < axesRotation.size() && i < anglesRotation.size(); ++i) {
        const Vecteur& a = axesRotation[i];
        c->InsererTransformation(
            c->NbTransformations(),
            CTransformation(CTransformation::Rotation, a.x, a.y, a.z, 0, 0, 0, anglesRotation[i]));
    }
}

void CDecodageSYSBAS::DecoderDeplacement(const std::string& ligne, CFichAsc& fichier) {
    // A current region is moved in preference to the group that holds it.
    CComposant* cible = regionCourante_ ? regionCourante_ : groupeCourant_;
    const std::string cle = SansBlancs(Mot(Mot(ligne, '(', 1), '=', 1));
    static const char* motsCles[] = {"P1", "TRAX", "TRAY", "TRAZ", "ROTX", "ROTY", "ROTZ"};
    int k = 0;
    while (k < 7 && !EstDebutDe(cle, motsCles[k])) ++k;
    if (k == 7) return;

    CDPoint p[6];
    // The move takes this line and the next five: P1, P1', P2, P2', P3, P3'. Even indices hold the
    // points before the move, odd ones the points after.
    if (k == 0) {
        LirePoint(ligne, p[0]);
        std::string suite;
        bool tronque = false;
        for (int i = 1; i < 6; ++i) {
            suite.clear();
            LireLigne(fichier, suite);
            // Remembered over the five reads, since LireLigne sets finFichier_ anew each time.
            tronque = tronque || finFichier_;
            LirePoint(suite, p[i]);
        }
        // A move with a point that is not a number, or cut short, moves nothing.
        if (tronque) {
            ++nbFormesTronquees;
            return;
        }
        const int invalides = static_cast<int>(
            std::count_if(std::begin(p), std::end(p), [](const CDPoint& q) { return !Fini(q); }));
        if (invalides > 0) {
            nbValeursInvalides += invalides;
            return;
        }
    }
    // Tested only after the points were read, so a move without a target still consumes its six
    // lines and none of them is taken for something else.
    if (cible == nullptr) return;
    // The target's own placement is the starting point, not the values last read from an axis
    // section: moves in a row each build on the one before.
    const CMatrice propre = CInformation::ComposerMatrice(CMatrice(), cible);
    translation = CDPoint(propre(0, 3), propre(1, 3), propre(2, 3));

    if (k == 0) {
        // The move carries P1 to P1' and turns the directions P1P2, P1P3 onto P1'P2', P1'P3'.
        const auto unitaire = [](const CDPoint& u, const CDPoint& v) {
            Vecteur w(v.x - u.x, v.y - u.y, v.z - u.z);
            w.Normaliser();
            return w;
        };
        Vecteur a1 = unitaire(p[0], p[2]), a2 = unitaire(p[0], p[4]);
        // Two directions fill two rows; their unit normal supplies the third, on both sides of the
        // move.
        Vecteur a3 = a1.ProduitVectoriel(a2);
        a3.Normaliser();
        Vecteur b1 = unitaire(p[1], p[3]), b2 = unitaire(p[1], p[5]);
        Vecteur b3 = b1.ProduitVectoriel(b2);
        b3.Normaliser();
        CMatrice ma, mb;
        const Vecteur* as[3] = {&a1, &a2, &a3};
        const Vecteur* bs[3] = {&b1, &b2, &b3};
        for (int i = 0; i < 3; ++i) {
            ma(i, 0) = as[i]->x, ma(i, 1) = as[i]->y, ma(i, 2) = as[i]->z;
            mb(i, 0) = bs[i]->x, mb(i, 1) = bs[i]->y, mb(i, 2) = bs[i]->z;
        }
        // R a_i = b_i: R = MB^T MA. AxeAngle reads a frame by rows, the transpose of R.
        const CMatrice r = ma.Transposee() * mb;
        Vecteur axe;
        double angle = 0;
        AxeAngle(r, axe, angle);
        // Below a millionth of a degree the turn is rounding noise. A usable axis was normalised
        // to length 1, so the test against 0.5 tells it from one without direction.
        const bool tourne =
            (angle > 1e-6 || angle < -1e-6) && std::isfinite(angle) && axe.Norme() > 0.5;
        // R about P1, then P1 to P1': x -> R (x - P1) + P1', composed after the target's own
        // placement. Its list becomes that translation and that rotation.
        CMatrice rotation;
        if (tourne)
            rotation = CMatrice(
                CTransformation(CTransformation::Rotation, axe.x, axe.y, axe.z, 0, 0, 0, angle));
        // With P1 (10,0,0), P1' (10,5,0) and a quarter turn about Z, P1 turns to (0,10,0). The
        // translation is then (10,-5,0), which does bring P1 to (10,5,0).
        const CDPoint rp1 = rotation.Transformer(p[0]);
        CMatrice mouvement = rotation;
        mouvement(0, 3) = p[1].x - rp1.x;
        mouvement(1, 3) = p[1].y - rp1.y;
        mouvement(2, 3) = p[1].z - rp1.z;
        const CMatrice nouvelle = mouvement * propre;
        translation = CDPoint(nouvelle(0, 3), nouvelle(1, 3), nouvelle(2, 3));
        // This must precede the removal below, so a result that is not finite leaves the target's
        // transformations as they were.
        if (!Fini(translation)) return;
        double angleTotal = 0;
        Vecteur axeTotal;
        AxeAngle(nouvelle.Transposee(), axeTotal, angleTotal);
        // The new matrix already contains the old placement, so keeping the old transformations
        // would apply them twice.
        while (cible->NbTransformations() > 0)
            cible->SupprimerTransformation(cible->NbTransformations() - 1);
        cible->SetPosition(translation.x, translation.y, translation.z);
        if ((angleTotal > 1e-6 || angleTotal < -1e-6) && axeTotal.Norme() > 0.5)
            cible->InsererTransformation(
                cible->NbTransformations(),
                CTransformation(CTransformation::Rotation, axeTotal.x, axeTotal.y, axeTotal.z, 0, 0,
                                0, angleTotal));
        return;
    }
    const double valeur = LireNombreSysbas(Mot(Mot(ligne, '(', 1), '=', 2));
    // The value adds to the translation just read from the target: TRAX=10 and then TRAX=5, in
    // millimetres, move it by 15.
    if (k <= 3) {
        (k == 1 ? translation.x : k == 2 ? translation.y : translation.z) += valeur * facteurUnite;
        cible->SetPosition(translation.x, translation.y, translation.z);
    } else {
        cible->InsererTransformation(
            cible->NbTransformations(),
            CTransformation(CTransformation::Rotation, k == 4 ? 1 : 0, k == 5 ? 1 : 0,
                            k == 6 ? 1 : 0, 0, 0, 0, valeur));
    }
}

// --- Materials --------------------------------------------------------------------------------

int CDecodageSYSBAS::PositionMateriau(const std::string& nom) const {
    // Exact comparison, letter case included. The index serves the three parallel lists.
    for (size_t i = 0; i < nomsMateriaux.size(); ++i)
        if (nomsMateriaux[i] == nom) return static_cast<int>(i);
    return -1;
}

int CDecodageSYSBAS::RechercherReference(const std::string& nom) const {
    if (!tableMateriaux || nom.empty()) return -1;
    const CListeMateriaux& liste = tableMateriaux->listeReference;
    const std::string texte = Latin1VersUtf8(nom);
    // Tries the whole name, then drops a character at a time down to two, so the longest matching
    // beginning wins: "COPPERX" finds "COPPER" if the table has it. A one-letter name finds
    // nothing.
    for (size_t l = texte.size(); l >= 2; --l) {
        const std::string prefixe = texte.substr(0, l);
        for (int i = 0; i < liste.GetTaille(); ++i)
            if (TexteComparerSansCasse(liste.materiaux[static_cast<size_t>(i)].nom, prefixe) == 0)
                return i;
    }
    return -1;
}

int CDecodageSYSBAS::ReferenceElementPur(int z) const {
    if (!tableMateriaux) return -1;
    const CListeMateriaux& liste = tableMateriaux->listeReference;
    for (int i = 0; i < liste.GetTaille(); ++i) {
        const CMateriau& m = liste.materiaux[static_cast<size_t>(i)];
        // One single element is required, so an alloy or a compound containing it does not match.
        if (m.listeZ.size() == 1 && m.listeZ[0] == z) return i;
    }
    return -1;
}

void CDecodageSYSBAS::AjouterMateriau(const std::string& nom) {
    // Each name added is listed for the closing message, also when a reference material is found
    // for it. Callers look the name up first, so it appears once.
    materiauxInconnus += "    " + Latin1VersUtf8(nom) + "\n";
    const int reference = RechercherReference(nom);
    // Another SYSBAS name for a reference material already listed shares its document material.
    for (size_t i = 0; reference >= 0 && i < indicesReference.size(); ++i)
        if (indicesReference[i] == reference) {
            nomsMateriaux.push_back(nom);
            indicesReference.push_back(reference);
            numerosMateriaux.push_back(numerosMateriaux[i]);
            return;
        }
    CListeMateriaux* liste = document ? document->m_pMateriaux.get() : nullptr;
    CListeMateriaux& references = tableMateriaux->listeReference;
    // A name without a reference takes the properties of the first seed, aluminium, but keeps its
    // own name so that the user can find it and correct it.
    const int source =
        reference >= 0 ? reference : (indicesReference.empty() ? -1 : indicesReference[0]);
    // Document material 1 stands in if nothing can be copied or added.
    int numero = 1;
    if (liste && source >= 0 && source < references.GetTaille()) {
        CMateriau m = references.materiaux[static_cast<size_t>(source)];
        if (reference < 0) {
            m.nom = Latin1VersUtf8(nom);
            m.commentaire.clear();
        }
        m.numero = liste->GetTaille();
        // The copy comes from the reference table and must use the element table of the document
        // it joins.
        m.tableElements = document->m_pTableElements.get();
        if (liste->Ajouter(m)) {
            numero = liste->materiaux.back().numero;
        } else {
            // The list did not take the material; if it already holds an equal one, that one's
            // number is used.
            const int egal = liste->Rechercher(&m);
            if (egal >= 0) numero = liste->materiaux[static_cast<size_t>(egal)].numero;
        }
    }
    nomsMateriaux.push_back(nom);
    // -1 for an unknown name. The sharing loop above skips negative references, so two unknown
    // names do not share a material by accident.
    indicesReference.push_back(reference);
    numerosMateriaux.push_back(numero);
}

void CDecodageSYSBAS::DecoderProprietesRadiation(const std::string& ligne) {
    const int n = NbMot(ligne, ' ');
    for (int i = 1; i <= n; ++i) {
        const std::string mot = Mot(ligne, ' ', i);
        const std::string cle = Mot(mot, '=', 1);
        const std::string valeur = Mot(mot, '=', 2);
        if (EstDebutDe(cle, "MATER")) {
            nomMateriau = valeur;
            // Looked up before it is added, so a name repeated in many groups makes one entry.
            if (PositionMateriau(valeur) < 0) AjouterMateriau(valeur);
            // A material named, known or just added, counts as given.
            materiauConnu = true;
        } else if (EstDebutDe(cle, "THICK")) {
            epaisseur = LireNombreSysbas(valeur) * facteurUnite;
            epaisseurDonnee = true;
        }
    }
    // Both flags outlive the line, so the material and the thickness may come on separate lines
    // and in either order.
    if (epaisseurDonnee && materiauConnu) proprietesCompletes = true;
}

void CDecodageSYSBAS::DecoderProprietesThermiques(const std::string& ligne) {
    const int n = NbMot(ligne, ' ');
    for (int i = 1; i <= n; ++i) {
        const std::string mot = Mot(ligne, ' ', i);
        // Thermal lines are read for their thickness alone, and the material is set to aluminium.
        // Nothing here sets proprietesCompletes; the radiation handler does that.
        nomMateriau = "ALUMINIU";
        if (PositionMateriau(nomMateriau) >= 0) materiauConnu = true;
        if (EstDebutDe(Mot(mot, '=', 1), "THICK"))
            epaisseur = LireNombreSysbas(Mot(mot, '=', 2)) * facteurUnite;
    }
}

// --- Dispatch ---------------------------------------------------------------------------------

void CDecodageSYSBAS::DecoderForme(const std::string& ligne, CFichAsc& fichier) {
    const std::string premier = Mot(ligne, ' ', 1);
    // The keyword stops at the first "/", and what follows is passed on to the facet builder only.
    const std::string mot = Mot(premier, '/', 1);
    const std::string apres = Mot(premier, '/', 2);
    using Constructeur = void (CDecodageSYSBAS::*)(CFichAsc&, const std::string&);
    // The first entry that matches wins, so where two keywords could both match a word, their
    // order decides. BOXCG6 and BOXCG5 share the builders of BOX6 and BOX5.
    static const std::pair<const char*, Constructeur> formes[] = {
        {"BOX6", &CDecodageSYSBAS::DecoderBoite6},
        {"BOXCG6", &CDecodageSYSBAS::DecoderBoite6},
        {"RECTANGLE", &CDecodageSYSBAS::DecoderRectangle},
        {"CYLINDER", &CDecodageSYSBAS::DecoderCylindre},
        {"DISC", &CDecodageSYSBAS::DecoderDisque},
        {"CONE", &CDecodageSYSBAS::DecoderCone},
        {"SPHERE", &CDecodageSYSBAS::DecoderSphere},
        {"BOX5", &CDecodageSYSBAS::DecoderBoite5},
        {"BOXCG5", &CDecodageSYSBAS::DecoderBoite5},
        {"TRIANGLE", &CDecodageSYSBAS::DecoderTriangle},
        {"TRAPEZE", &CDecodageSYSBAS::DecoderTrapeze},
        {"QUADRANGLE", &CDecodageSYSBAS::DecoderQuadrangle}};
    for (const auto& f : formes)
        if (EstDebutDe(mot, f.first)) {
            (this->*f.second)(fichier, mot);
            return;
        }
    if (EstDebutDe(mot, "FACET")) ConstruireFacette(fichier, mot, apres);
    else if (EstDebutDe(mot, "$TSHAPE ")) BoiteMessage(Latin1VersUtf8(mot), MB_OK);
    else if (EstDebutDe(mot, "SHIFT")) modeDeplacement = true;
}

// --- Report -----------------------------------------------------------------------------------

std::string CDecodageSYSBAS::TexteRapport() const {
    std::string r;
    long long construites = 0, autres = 0;
    // The name of shape i is text 34683 + i, so the resource texts must follow the order of the
    // shape indices.
    for (int i = 0; i < NbFormes; ++i)
        if (nbConstruites[i] > 0) {
            r += Texte(34683 + static_cast<unsigned>(i)) +
                 SubstituerArguments(Texte(34698), {std::to_string(nbConstruites[i])});
            construites += nbConstruites[i];
        }
    r += "\n";
    // Driven by the seen flag and not by the count, so the listed kinds are those met in the file.
    for (int i = 0; i < NbFormes; ++i)
        if (nonConstruiteVue[i]) {
            r += Texte(34683 + static_cast<unsigned>(i)) +
                 SubstituerArguments(Texte(34699), {std::to_string(nbNonConstruites[i])});
            autres += nbNonConstruites[i];
        }
    if (nbSansProprietes > 0) {
        r += SubstituerArguments(Texte(34700), {std::to_string(nbSansProprietes)});
        autres += nbSansProprietes;
    }
    if (nbGroupeRefuse > 0) {
        r += SubstituerArguments(Texte(34702), {std::to_string(nbGroupeRefuse)});
        autres += nbGroupeRefuse;
    }
    // The counts from here on are shown but stay out of autres, so they do not lower the
    // percentage.
    if (nbFacettesVides > 0)
        r += SubstituerArguments(Texte(34707), {std::to_string(nbFacettesVides)});
    if (nbRepereInvalide > 0)
        r += SubstituerArguments(Texte(34703), {std::to_string(nbRepereInvalide)});
    if (nbValeursInvalides > 0)
        r += SubstituerArguments(Texte(34991), {std::to_string(nbValeursInvalides)});
    if (nbFormesTronquees > 0)
        r += SubstituerArguments(Texte(34992), {std::to_string(nbFormesTronquees)});
    if (nbLignesIllisibles > 0)
        r += SubstituerArguments(Texte(34993), {std::to_string(nbLignesIllisibles)});
    r += "\n";
    const long long total = construites + autres;
    // With 18 shapes built and 2 not, the total is 20 and the rate 90.0. A file without shapes
    // would divide by zero and reports 0.0 instead.
    const double pourcentage =
        total > 0 ? static_cast<double>(construites) * 100.0 / static_cast<double>(total) : 0.0;
    r += SubstituerArguments(Texte(34701), {std::to_string(total), std::to_string(construites),
                                            Format("%.1f", pourcentage), std::to_string(autres)});
    return r;
}
