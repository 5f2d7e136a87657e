// The study file ".rp": UTF-8 text with CR-LF line ends; an older Latin-1 file still reads (the
// encoding is told per file). Reading works on whitespace-separated tokens; keywords are skipped
// by position, only the section markers are compared. The whole file is read into a scratch study
// before the computation is touched.

#include <array>
#include <cmath>
#include <set>

#include "analyses/radioprotection/CCalculRadioProtection.h"
#include "analyses/radioprotection/TextesRadioProt.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Shared by the writer and the reader: index k is the scattering order in both, and each marker
// also ends the section before it.
const char* const kContours[4] = {"##CONTOUR_PRIMAIRE:", "##CONTOUR_SECONDAIRE:",
                                  "##CONTOUR_TERTIAIRE:", "##CONTOUR_QUATERNAIRE:"};

struct FaceLue {
    Vecteur cle;
    std::vector<CDPoint> points;  // the ring without its closing point
};

// One screen as read from the file. The order of valeurs is the order of the lines in the file,
// and LireTexteEtude copies them to the screen's fields by the same index.
struct EcranLu {
    std::string nom, diffuseur;
    double valeurs[12] = {};  // s k1 k2 k3 debit d0 d1 d2 d3 S1 S2 S3
    std::array<std::vector<FaceLue>, 4> contours;
};

struct EtudeLue {
    double A = 0, D = 0;
    long long lances = 0, conserves = 0;
    std::vector<EcranLu> ecrans;
};

// Splits the text into tokens once, then walks them forward with pos_; no token is read twice.
// Each reading method returns false on failure, which lets Lire and Face chain them with && and
// stop at the first bad token.
class Lecteur {
public:
    // The text in UTF-8.
    explicit Lecteur(const std::string& texte) {
        size_t i = 0;
        const size_t n = texte.size();
        auto blanc = [](char c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
        };
        while (i < n) {
            while (i < n && blanc(texte[i])) ++i;
            const size_t d = i;
            while (i < n && !blanc(texte[i])) ++i;
            if (i > d) jetons_.push_back(texte.substr(d, i - d));
        }
    }

    std::string erreur;

    bool Jeton(std::string& t) {
        if (pos_ >= jetons_.size()) return Echec(Texte(TXT_RP_FIN_DE_FICHIER));
        t = jetons_[pos_++];
        return true;
    }
    bool Nombre(double& v) {
        std::string t;
        if (!Jeton(t)) return false;
        if (!LireDouble(t, v)) return Echec(RemplacerArgument(Texte(TXT_RP_NOMBRE_ATTENDU), t));
        return true;
    }
    bool Entier(long long& v) {
        std::string t;
        if (!Jeton(t)) return false;
        if (!LireEntier64(t, v)) return Echec(RemplacerArgument(Texte(TXT_RP_NOMBRE_ATTENDU), t));
        return true;
    }
    bool Point(CDPoint& p) { return Nombre(p.x) && Nombre(p.y) && Nombre(p.z); }
    // Only the first reason is kept, so a later failure cannot hide the one that stopped the
    // reading. It returns false so that callers can return its result directly.
    bool Echec(const std::string& raison) {
        if (erreur.empty()) erreur = raison;
        return false;
    }

    bool Lire(EtudeLue& e) {
        std::string t;
        // Skips the whole heading, whatever its number of tokens; the model path there may contain
        // blanks.
        do {
            if (pos_ >= jetons_.size()) return Echec(Texte(TXT_RP_SECTION_ABSENTE));
            t = jetons_[pos_++];
        } while (t != "###DONNES_MODELE:");
        // Each lone Jeton steps over a keyword. The last two take the screens heading and then the
        // first "###ECRAN" or "###FIN", which the loop below tests.
        if (!(Jeton(t) && Nombre(e.A) && Jeton(t) && Nombre(e.D) && Jeton(t) && Entier(e.lances) &&
              Jeton(t) && Entier(e.conserves) && Jeton(t) && Jeton(t)))
            return false;
        // On entry to each turn t is "###ECRAN", already consumed, so the next token is the
        // screen's name. The last contour section leaves t on the next "###ECRAN" or on "###FIN",
        // which ends the loop without another read.
        while (t != "###FIN") {
            EcranLu s;
            if (!Jeton(t)) return false;
            s.nom = t;
            for (double& v : s.valeurs)
                if (!(Jeton(t) && Nombre(v))) return false;
            if (!(Jeton(t) && Jeton(t))) return false;
            s.diffuseur = t;
            if (!Jeton(t)) return false;  // the primary marker
            for (int k = 0; k < 4; ++k) {
                // The tokens that end section k: the next contour marker, or for the last section
                // the next screen or the end of the file. The marker found is consumed, so the
                // following section starts right after it.
                const std::set<std::string> fins =
                    k < 3 ? std::set<std::string>{kContours[k + 1]}
                          : std::set<std::string>{"###ECRAN", "###FIN"};
                if (!Jeton(t)) return false;
                // Tokens other than "#FACE:" are passed over. An empty section has its end marker
                // first and leaves its contour list empty.
                while (fins.count(t) == 0) {
                    if (t == "#FACE:" && !Face(s.contours[k])) return false;
                    if (!Jeton(t)) return false;
                }
            }
            e.ecrans.push_back(std::move(s));
        }
        return true;
    }

private:
    // The key, the first two points, then points up to the one equal to the first.
    bool Face(std::vector<FaceLue>& contour) {
        FaceLue f;
        CDPoint p0, p;
        if (!(Nombre(f.cle.x) && Nombre(f.cle.y) && Nombre(f.cle.z) && Point(p0) && Point(p)))
            return false;
        // The second point is stored before the closing test starts. The ring A B C A gives A, B,
        // C; the closing A is dropped here and put back by LireTexteEtude.
        f.points = {p0, p};
        for (;;) {
            if (!Point(p)) return false;
            // Exact comparison works because the writer prints the same node at both ends, so both
            // texts give the same numbers.
            if (p.x == p0.x && p.y == p0.y && p.z == p0.z) break;
            f.points.push_back(p);
        }
        contour.push_back(std::move(f));
        return true;
    }

    std::vector<std::string> jetons_;
    size_t pos_ = 0;
};

}  // namespace

// Builds the text with plain LF line ends; EcrireEtude converts them. The reader goes by position,
// so adding, removing or reordering a value here needs the same change in Lecteur::Lire and
// LireTexteEtude. Contours are written but ray paths are not.
std::string CCalculRadioProtection::TexteEtude(const std::tm& quand) const {
    char date[32], heure[32];
    std::strftime(date, sizeof date, "%Y/%m/%d", &quand);
    std::strftime(heure, sizeof heure, "%Hh%M", &quand);
    std::string f;
    f += "####Analyse radioprotection : \n\n";
    f += "###MODELE = " + (document != nullptr ? document->GetPathName() : std::string()) + "\n";
    f += std::string("###REALISATION = Le ") + date + " à " + heure + "\n\n";
    f += "###DONNES_MODELE:\n";
    f += Format("#A %lf\n#D %lf\n", activite, debitA1m);
    f += Format("#NB_LANCER %lld\n#NB_CONSERVE %lld\n", static_cast<long long>(nbLances),
                static_cast<long long>(nbConserves));
    f += "\n\n###DONNES_ECRANS:\n";
    for (const auto& [nom, e] : ecrans) {
        if (source != nullptr && nom == source->nom) continue;
        const CEcranRadioProt& s = *e;
        f += "\n###ECRAN " + nom + "\n";
        // The admissible rate has an exponent format because %lf keeps only six decimals: 2.5e-7
        // would lose its digits, while %.2e writes 2.50e-07.
        f += Format("#S %lf\n#K1 %lf\n#K2 %lf\n#K3 %lf\n#DEBIT %.2e\n", s.s, s.k1, s.k2, s.k3,
                    s.debitAdmissible);
        f += Format("#D0 %lf\n#D1 %lf\n#D2 %lf\n#D3 %lf\n", s.d0, s.d1, s.d2, s.d3);
        f += Format("#S1 %lf\n#S2 %lf\n#S3 %lf\n", s.S1, s.S2, s.S3);
        // A name must stand here even when there is no scatterer: with nothing written, the reader
        // would take the primary marker as the name and be one token off from there on.
        f += "#DIFFUSEUR: " + (s.diffuseur.empty() ? nom : s.diffuseur) + "\n";
        const ContoursParFace* contours[4] = {&s.contoursPrimaires, &s.contoursSecondaires,
                                              &s.contoursTertiaires, &s.contoursQuaternaires};
        for (int k = 0; k < 4; ++k) {
            f += std::string(kContours[k]) + "\n";
            for (const auto& [cle, c] : *contours[k]) {
                // Skipped because the reader needs at least two points and a closing one after
                // "#FACE:".
                if (c.size() < 3) continue;
                f += Format("#FACE: %lf %lf %lf\n", cle.x, cle.y, cle.z);
                // The ring is written with its repeated first node, which is what tells the reader
                // where the face ends.
                for (const CPointRayon* n : c)
                    f += Format("%lf %lf %lf\n", n->point.x, n->point.y, n->point.z);
            }
        }
    }
    f += "\n###FIN\n";
    return f;
}

bool CCalculRadioProtection::EcrireEtude(const std::string& chemin, std::string* erreur) {
    const std::time_t t = std::time(nullptr);
    std::tm quand{};
    localtime_r(&t, &quand);
    if (!EcrireFichierAtomique(chemin, TexteFinsDeLigneCRLF(TexteEtude(quand)))) {
        if (erreur) *erreur = chemin + " " + Texte(TXT_RP_FICHIER_NON_OUVERT);
        return false;
    }
    return true;
}

bool CCalculRadioProtection::LireEtude(const std::string& chemin, std::string* erreur) {
    // Reset here as well as in LireTexteEtude, because an unreadable file returns before that call
    // and would leave the flag of an earlier load.
    ecranAbsent = false;
    std::string contenu;
    if (!LireFichier(chemin, contenu)) {
        if (erreur) *erreur = chemin + " " + Texte(TXT_RP_FICHIER_NON_OUVERT);
        return false;
    }
    std::string raison;
    if (!LireTexteEtude(contenu, &raison)) {
        if (erreur) *erreur = chemin + " " + Texte(TXT_RP_ETUDE_ENDOMMAGEE) + " " + raison;
        return false;
    }
    return true;
}

bool CCalculRadioProtection::LireTexteEtude(const std::string& octets, std::string* erreur) {
    ecranAbsent = false;
    EtudeLue lue;
    {
        // UTF-8 when the whole file is well-formed UTF-8, else an older Latin-1 file.
        Lecteur l(Utf8Valide(octets) ? octets : Latin1VersUtf8(octets));
        // Nothing of the computation but ecranAbsent has changed so far, so a damaged file leaves
        // the current study as it was.
        if (!l.Lire(lue)) {
            if (erreur) *erreur = l.erreur;
            return false;
        }
    }
    // Must come after the parse, which can still fail, and before the assignments below, which
    // fill the screens found in ecrans.
    if (!Initialiser()) return false;
    activite = lue.A;
    debitA1m = lue.D;
    nbLances = lue.lances;
    nbConserves = lue.conserves;
    etudeChargee = true;
    for (const EcranLu& l : lue.ecrans) {
        auto it = ecrans.find(l.nom);
        // The first unknown screen stops the copy, yet the function still returns true. With
        // screens W1, W9, W2 in the file and no W9 in the model, W1 is filled and W2 is not;
        // callers must look at ecranAbsent to know.
        if (it == ecrans.end()) {
            ecranAbsent = true;
            break;
        }
        CEcranRadioProt& s = *it->second;
        // Same order as EcranLu::valeurs: index 4 is the admissible rate, 5 to 8 the distances, 9
        // to 11 the areas.
        double* champs[12] = {&s.s,  &s.k1, &s.k2, &s.k3, &s.debitAdmissible, &s.d0, &s.d1, &s.d2,
                              &s.d3, &s.S1, &s.S2, &s.S3};
        for (int i = 0; i < 12; ++i) *champs[i] = l.valeurs[i];
        s.diffuseur = l.diffuseur;
        ContoursParFace* contours[4] = {&s.contoursPrimaires, &s.contoursSecondaires,
                                        &s.contoursTertiaires, &s.contoursQuaternaires};
        for (int k = 0; k < 4; ++k)
            for (const FaceLue& f : l.contours[k]) {
                ContourRayon& c = (*contours[k])[f.cle];
                CPointRayon* premier = nullptr;
                for (const CDPoint& p : f.points) {
                    // noeuds owns the nodes and the contours hold plain pointers to them. Growing
                    // the container moves the unique_ptr, not the node, so these pointers stay
                    // valid as long as noeuds keeps its entries. The face key serves as the
                    // normal, and the component is null because the file does not name it.
                    noeuds.push_back(std::make_unique<CPointRayon>(p, f.cle, nullptr));
                    c.push_back(noeuds.back().get());
                    if (premier == nullptr) premier = noeuds.back().get();
                }
                // The ring is closed with the same node, not a copy. Face stores at least two
                // points, so premier is not null here.
                c.push_back(premier);
            }
    }
    return true;
}

namespace {

// Walks the tree with an explicit stack, so a deep model uses no call recursion. Null entries are
// skipped, so a null root gives an empty set and null is never a member.
std::set<const CComposant*> Composants(const CComposant* racine) {
    std::set<const CComposant*> presents;
    std::vector<const CComposant*> pile{racine};
    while (!pile.empty()) {
        const CComposant* c = pile.back();
        pile.pop_back();
        if (c == nullptr) continue;
        presents.insert(c);
        for (int i = 0; i < c->NbEnfants(); ++i) pile.push_back(c->GetEnfant(i));
    }
    return presents;
}

}  // namespace

// The component is compared by address and never dereferenced, so the question can be asked of a
// pointer whose component may be gone.
bool CCalculRadioProtection::Contient(const CComposant* racine, const CComposant* c) {
    return c != nullptr && Composants(racine).count(c) != 0;
}

// The root is compared before the walk, so the tree is followed only while it is still the
// document's own. One set then serves the source and all screens. A null source is accepted, but a
// screen with a null component makes the answer false.
bool CCalculRadioProtection::ModeleIntact() const {
    if (document == nullptr || document->m_pRacine != racine) return false;
    const std::set<const CComposant*> presents = Composants(racine);
    if (source != nullptr && presents.count(source) == 0) return false;
    for (const auto& [nom, e] : ecrans)
        if (presents.count(e->composant) == 0) return false;
    return true;
}
