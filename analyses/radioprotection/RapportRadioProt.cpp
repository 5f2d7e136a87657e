// The radiation-protection report: shielding coefficients by material and radionuclide, the
// thickness every screen needs, and the tab-separated text opened in the spreadsheet program.

#include <cmath>
#include <limits>

#include "analyses/CelluleTableur.h"
#include "analyses/radioprotection/CCalculRadioProtection.h"
#include "analyses/radioprotection/CoefficientsRadioProt.h"
#include "analyses/radioprotection/TextesRadioProt.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Marks coefficients that could not be found, so that a calculation using them by mistake gives
// NaN rather than a plausible thickness.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Cellule(const std::string& t) { return CelluleTableur(t); }

std::string Tirets() { return std::string(87, '-'); }

// Keeps thicknesses printable: NaN, infinities and negative values become 0, so -3 cm is reported
// as 0.
double Positif(double v) { return std::isfinite(v) && v >= 0 ? v : 0.0; }

}  // namespace

// The computation's own material list comes before the document's. On false, nom is left as the
// caller passed it; a null component, no list and an unlisted number all end that way.
bool CCalculRadioProtection::NomMateriau(const CComposant* c, std::string& nom) const {
    const CListeMateriaux* liste = materiaux != nullptr  ? materiaux
                                   : document != nullptr ? document->m_pMateriaux.get()
                                                         : nullptr;
    if (c == nullptr || liste == nullptr) return false;
    const int i = liste->RechercherNumero(c->materiau);
    if (i < 0) return false;
    nom = liste->materiaux[static_cast<size_t>(i)].nom;
    return true;
}

namespace {

// The table row comes from the screen's material and the column from the source's. Null covers
// every failure: an unlisted material, or a name that matches no known shield or nuclide.
const CoefficientsBlindage* Chercher(const CCalculRadioProtection& calcul,
                                     const CComposant* ecran) {
    std::string materiau, nucleide;
    if (!calcul.NomMateriau(ecran, materiau) || !calcul.NomMateriau(calcul.source, nucleide))
        return nullptr;
    return TableBlindage(MateriauBlindageDeNom(materiau), RadionucleideDeNom(nucleide));
}

}  // namespace

// Leaves its result in coefPrimaires, which is shared by all screens, so it must be called for a
// screen just before its curve is used. Filling with NaN first keeps the previous screen's curve
// from surviving a failed lookup.
bool CCalculRadioProtection::CoefficientsPrimaires(const CComposant* ecran) {
    for (double& v : coefPrimaires) v = kNaN;
    const CoefficientsBlindage* c = Chercher(*this, ecran);
    if (c == nullptr) return false;
    for (int i = 0; i < 4; ++i) coefPrimaires[i] = c->primaires[i];
    return true;
}

bool CCalculRadioProtection::CoefficientsDiffuses(const CComposant* ecran) {
    cdaDiffusee = kNaN;
    const CoefficientsBlindage* c = Chercher(*this, ecran);
    if (c == nullptr) return false;
    cdaDiffusee = c->cdaDiffusee;
    return true;
}

// debitA1m changes only on success; with an unknown nuclide the rate already set stays.
bool CCalculRadioProtection::DebitDepuisSource() {
    std::string nom;
    if (!NomMateriau(source, nom)) return false;
    const Radionucleide r = RadionucleideDeNom(nom);
    if (r == Radionucleide::Aucun) return false;
    debitA1m = DebitDeDoseA1m(r);
    return true;
}

// Gives the line log10 T = w * e + B of the segment that holds T. For concrete and cobalt {0.25,
// 0.13, 1.3, 1e-6}, T = 0.001 is below 0.13, so the second segment applies: w is about -4.87 and B
// about 0.33, hence e = (-3 - 0.33) / -4.87, about 0.68 m.
void CCalculRadioProtection::Segment(const double coef[4], double T, double& w, double& B) {
    const double ea = coef[0], ta = coef[1], eb = coef[2], tb = coef[3];
    // A curve whose first point has no thickness has only its second segment.
    if (T > ta && ea > 0) {
        // The line through (0, 1), where log10 T is 0. Without the ea > 0 test a zero thickness
        // would be divided by here.
        w = std::log10(ta) / ea;
        B = 0;
    } else {
        w = (std::log10(ta) - std::log10(tb)) / (ea - eb);
        B = std::log10(ta) - ea * w;
    }
}

// Solves by repeated substitution, since the thickness h depends on T and T on the distance d0 +
// h. With the concrete and cobalt curve, d0 = 3 and facteur = 1e-4, the first pass has T = 9e-4
// and asks for 0.69 m; the second has u = 3.69, T = 1.36e-3 and asks for 0.66 m, close to where it
// settles.
CCalculRadioProtection::EpaisseurPrimaire CCalculRadioProtection::CalculerEpaisseurPrimaire(
    const double coef[4], double d0, double facteur) {
    EpaisseurPrimaire r;
    double h = 0;
    for (int passe = 0;; ++passe) {
        r.u = d0 + h;
        r.T = facteur * r.u * r.u;
        r.h = h;
        // No shield needed at the bare distance.
        if (passe == 0 && r.T >= 1) return r;
        double w = 0, B = 0;
        Segment(coef, r.T, w, B);
        // Compares the T required at this distance with the T the curve gives for the current h;
        // agreement within 0.1 % ends the search.
        const double ratio = r.T / std::pow(10.0, w * h + B);
        if (ratio > 0.999 && ratio < 1.001) return r;
        const double suivant = (std::log10(r.T) - B) / w;
        // Stops on the pass limit or on a thickness that is not finite, as when facteur is 0 and
        // log10 gives minus infinity. u, T and h keep the values of the last pass, and converge
        // tells the report to add a note.
        if (!std::isfinite(suivant) || passe + 1 >= kPassesMax) {
            r.converge = false;
            return r;
        }
        h = suivant;
    }
}

// An empty string means the report may be built. Activity and dose rate must be above zero because
// both are divisors in the transmissions.
std::string CCalculRadioProtection::RefusRapport() const {
    if (source == nullptr) return Texte(TXT_RP_RAPPORT_SANS_SOURCE);
    if (!(std::isfinite(activite) && activite > 0 && std::isfinite(debitA1m) && debitA1m > 0))
        return Texte(TXT_RP_RAPPORT_DEBIT_NUL);
    return std::string();
}

bool CCalculRadioProtection::ConstruireRapport() {
    const std::time_t t = std::time(nullptr);
    std::tm quand{};
    localtime_r(&t, &quand);
    return ConstruireRapport(quand);
}

// Besides the text, this stores transmissions and thicknesses in the screens. The primary table
// must come first, as the scattering table reads the thicknesses of the scatterers. A refusal
// leaves rapport empty.
bool CCalculRadioProtection::ConstruireRapport(const std::tm& quand) {
    rapport.clear();
    if (!RefusRapport().empty()) return false;
    const double A = activite, D = debitA1m;
    char date[32], heure[32];
    std::strftime(date, sizeof date, "%Y/%m/%d", &quand);
    std::strftime(heure, sizeof heure, "%Hh%M", &quand);
    std::string nucleide;
    NomMateriau(source, nucleide);
    std::string& r = rapport;
    r += "ANALYSE RADIOPROTECTION : \n\n";
    r += "\tFichier Modèle : " +
         Cellule(document != nullptr ? document->GetPathName() : std::string()) + "\n";
    r += std::string("\tRéalisée le : ") + date + " à " + heure;
    r += Format("\n\n\tRadioelement : %s\t\t\tOrvane lancés : %lld\n", Cellule(nucleide).c_str(),
                static_cast<long long>(nbLances));
    r += Format("\t  Activite(TBq) : %.2e\t\t\tOrvane conservés : %lld\n", A,
                static_cast<long long>(nbConserves));
    r += Format("\t  Debit a 1m(Gy/h) : %.2e", D);
    r += "\n\n" + Tirets() + "PRIMAIRE" + Tirets();
    r += "\nParoi\tMateriau\tType\tdébit(Gy/h)\ts\tk\td(m)\td+ep(m)\tT\tEp(cm)\n";

    // The material cell of a screen: its name, or the note that its number is not listed.
    auto materiauDe = [&](const CComposant* c) {
        std::string nom;
        if (NomMateriau(c, nom)) return Cellule(nom);
        return RemplacerArgument(Texte(TXT_RP_MATERIAU_ABSENT),
                                 std::to_string(c != nullptr ? c->materiau : -1));
    };
    const std::string nonPris = Texte(TXT_RP_NON_PRIS_EN_CHARGE);

    for (auto& [nom, e] : ecrans) {
        CEcranRadioProt& s = *e;
        // A screen with a secondary contour belongs to the second table even if it also has a
        // primary one, so no screen appears in both.
        if (s.contoursPrimaires.empty() || !s.contoursSecondaires.empty()) continue;
        const std::string n = Cellule(s.composant != nullptr ? s.composant->nom : nom);
        const std::string m = materiauDe(s.composant);
        const double R = s.debitAdmissible;
        if (!CoefficientsPrimaires(s.composant)) {
            // Zeroed so that results of an earlier report do not remain; a screen scattered from
            // this wall then counts no wall thickness.
            s.transmission1 = s.transmission2 = s.transmission3 = 0;
            s.epaisseur1 = s.epaisseur2 = s.epaisseur3 = 0;
            r += Format("\n%s\t%s\tP\t%0.2e\t%.2f\t%.2f\t%.2f\t\t%s\t%s\n", n.c_str(), m.c_str(), R,
                        s.s, s.k1, s.d0, nonPris.c_str(), nonPris.c_str());
            continue;
        }
        const double k[3] = {s.k1, s.k2, s.k3};
        double* T[3] = {&s.transmission1, &s.transmission2, &s.transmission3};
        double* Ep[3] = {&s.epaisseur1, &s.epaisseur2, &s.epaisseur3};
        EpaisseurPrimaire res[3];
        for (int i = 0; i < 3; ++i) {
            // T = R * u * u / (A * D * s * k). With R = 2.5e-5, A = 1, D = 0.305, s = 0.7 and k =
            // 1 the factor is about 1.17e-4, and at 3 m T is about 1.05e-3. A larger k lowers T
            // and so asks for a thicker wall.
            res[i] = CalculerEpaisseurPrimaire(coefPrimaires, s.d0, R / (A * D * s.s * k[i]));
            *T[i] = res[i].T;
            *Ep[i] = Positif(100 * res[i].h);
        }
        auto note = [&](int i) {
            return res[i].converge ? std::string()
                                   : "\t" + RemplacerArgument(Texte(TXT_RP_NON_CONVERGE),
                                                              std::to_string(kPassesMax));
        };
        r += Format("\n%s\t%s\tP\t%0.2e\t%.2f\t%.2f\t%.2f\t%.2f\t%.2e\t%.2f", n.c_str(), m.c_str(),
                    R, s.s, s.k1, s.d0, res[0].u, *T[0], *Ep[0]) +
             note(0) + "\n";
        // The ceiling gets an extra row for 100 times the first transmission. The thickness is
        // read once from the curve, without a new search on the distance. With concrete and
        // cobalt, T = 1e-4 gives Tc = 0.01 and about 47.9 cm; above 1 it is 0.
        if (s.composant != nullptr && s.composant->nom == "PLAFOND") {
            const double Tc = 100 * s.transmission1;
            double w = 0, B = 0;
            Segment(coefPrimaires, Tc, w, B);
            const double Epc = Tc > 1 ? 0.0 : Positif((std::log10(Tc) - B) * 100 / w);
            r += Format("\t\tD(effet ciel)\t\t\t%.2f\t\t%.2f\t%.2e\t%.2f\n", s.k1, res[0].u, Tc,
                        Epc);
        }
        // The rows for k2 and k3 start with five tabs so that k falls under its own column.
        for (int i = 1; i < 3; ++i)
            r += Format("\t\t\t\t\t%.2f\t\t%.2f\t%.2e\t%.2f", k[i], res[i].u, *T[i], *Ep[i]) +
                 note(i) + "\n";
    }

    r += "\n\n" + Tirets() + "DIFFUSIONS" + Tirets();
    r +=
        "\nParoi\tMateriau\tType\tdébit(Gy/h)\ts\tk\tS1(m²)\tS2(m²)\tS3(m²)\td1(m)\td2(m)\td3(m)\tT\tEp(cm)\n";
    for (auto& [nom, e] : ecrans) {
        CEcranRadioProt& p = *e;
        if (p.contoursSecondaires.empty() || p.diffuseur.empty()) continue;
        // The highest order reached, taken from which contours exist; it decides the type label,
        // the area columns shown and the factors applied to T.
        const int ordre = p.contoursTertiaires.empty() ? 1 : p.contoursQuaternaires.empty() ? 2 : 3;
        const std::string n = Cellule(p.composant != nullptr ? p.composant->nom : nom);
        const std::string m = materiauDe(p.composant);
        const double R = p.debitAdmissible;
        // The order's area columns, then the three distances.
        std::string aires = Format("%0.2f\t", p.S1);
        aires += ordre >= 2 ? Format("%0.2f\t", p.S2) : std::string("\t");
        aires += ordre >= 3 ? Format("%0.2f\t", p.S3) : std::string("\t");
        const std::string debut = Format("\n%s\t%s\tD%d\t%0.2e\t%.2f\t%.2f\t", n.c_str(), m.c_str(),
                                         ordre, R, p.s, p.k1) +
                                  aires + Format("%0.2f\t%0.2f\t%0.2f\t", p.d1, p.d2, p.d3);
        auto q = ecrans.find(p.diffuseur);
        // The second call leaves cdaDiffusee set for this screen, and the loop below reads it, so
        // no lookup for another screen may come in between.
        const bool supporte =
            CoefficientsPrimaires(p.composant) && CoefficientsDiffuses(p.composant);
        if (q == ecrans.end() || !supporte) {
            p.transmission1 = p.transmission2 = p.transmission3 = 0;
            p.epaisseur1 = p.epaisseur2 = p.epaisseur3 = 0;
            if (q == ecrans.end())
                r += debut +
                     RemplacerArgument(Texte(TXT_RP_DIFFUSEUR_ABSENT), Cellule(p.diffuseur)) +
                     "\t\n";
            else r += debut + nonPris + "\t" + nonPris + "\n";
            continue;
        }
        const CEcranRadioProt& Q = *q->second;
        const double k[3] = {p.k1, p.k2, p.k3};
        const double EpQ[3] = {Q.epaisseur1, Q.epaisseur2, Q.epaisseur3};
        double* T[3] = {&p.transmission1, &p.transmission2, &p.transmission3};
        double* Ep[3] = {&p.epaisseur1, &p.epaisseur2, &p.epaisseur3};
        // T starts from the dose at the scatterer, at its distance plus its thickness (cm to m),
        // and each order multiplies in one factor. For order 1 with R = 2.5e-5, A = 1, D = 0.305,
        // s = 0.7, k = 1, u = 3.5, d1 = 2 and S1 = 4, T is about 0.043. That is 1.37 tenth-values,
        // or about 17.5 cm at 0.128 m each.
        for (int i = 0; i < 3; ++i) {
            const double u = Q.d0 + EpQ[i] / 100;
            double Ti = R * u * u / (A * D * p.s * k[i]) * (30 * p.d1 * p.d1 / p.S1);
            if (ordre >= 2) Ti *= 20 * p.d2 * p.d2 / p.S2;
            if (ordre >= 3) Ti *= 10 * p.d3 * p.d3 / p.S3;
            *T[i] = Ti;
            *Ep[i] = Ti > 1 ? 0.0 : Positif(std::fabs(std::log10(Ti)) * cdaDiffusee * 100);
        }
        r += debut + Format("%.2e\t%.2f\n", *T[0], *Ep[0]);
        for (int i = 1; i < 3; ++i)
            r += Format("\t\t\t\t\t%.2f\t\t\t\t\t\t\t%.2e\t%.2f\n", k[i], *T[i], *Ep[i]);
    }
    return true;
}

bool CCalculRadioProtection::EcrireRapport(const std::string& chemin, std::string* erreur) {
    // Asked first to obtain the message, since ConstruireRapport only returns false; the file is
    // then not touched.
    const std::string refus = RefusRapport();
    if (!refus.empty()) {
        if (erreur) *erreur = refus;
        return false;
    }
    // Rebuilt at each writing, so the file follows the current parameters and not an earlier
    // rapport.
    ConstruireRapport();
    if (!EcrireFichierAtomique(chemin, TexteFinsDeLigneCRLF(rapport))) {
        if (erreur) *erreur = Texte(TXT_RP_RAPPORT_NON_ECRIT);
        return false;
    }
    return true;
}
