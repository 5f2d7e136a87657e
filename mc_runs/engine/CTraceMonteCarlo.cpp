/*
 * Writes the text listings and the timing file of a Monte Carlo run, in UTF-8. The flags in actif,
 * the results folder and the current numbers (calculation, group, shoot, step, secondary) are set
 * from outside, and must be set before the call that uses them. An opening call creates the files
 * whose flag is on; after that each writing method tests whether its file is open and otherwise
 * writes nothing, so callers need no test of their own. Timing pairs a start mark with an end call
 * for the same code, both reading the replaceable counter.
 */
#include "mc_runs/engine/CTraceMonteCarlo.h"

#include <omp.h>

#include <chrono>

#include "foundation/Formatage.h"
#include "mc_base/CodesProcessus.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/engine/CTablesPropagation.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_base/CCouple.h"
#include "mc_base/CMobile.h"
#include "model/CComposant.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Compared with std::string::size(), so the limit counts bytes, not characters.
constexpr size_t kLongueurNomMax = 1024;
// Shared by energies, lengths and durations, which keeps the columns of the step lines aligned.
constexpr int kLargeur = 12, kDecimales = 5;

// Indexed by the enum values ALARMES to LISTE, so the order must follow the enum. There is no
// entry for DUREE, whose file name is given where it is opened.
const char* const kNoms[] = {"CalculMonteCarlo_Alarms", "CalculMonteCarlo_Debug",
                             "CalculMonteCarlo_EDep", "CalculMonteCarlo_Listes"};
// Header titles in the order of the same enum, this time with DUREE as the fifth entry.
const char* const kTypes[] = {"ALARMS", "DEBUG", "DEPOSITED ENERGY", "LIST", "DURATION"};

// A name on one line of a listing, at most 1024 bytes.
std::string NomListe(const std::string& nom) {
    return NomSurUneLigne(nom.size() > kLongueurNomMax ? nom.substr(0, kLongueurNomMax) : nom);
}

// The formatter's text is treated as Latin-1 and converted, because the listings are opened as
// UTF-8; unconverted, a non-ASCII character in it would be an invalid byte there.
std::string Energie(double e) {
    std::string s;
    FormaterEnergie(e, s, FORMAT_FIXE, kLargeur, kDecimales);
    return Latin1VersUtf8(s);
}

std::string Longueur(double l) {
    std::string s;
    FormaterLongueur(l, s, FORMAT_FIXE, kLargeur, kDecimales);
    return Latin1VersUtf8(s);
}

// Joins two 32-bit halves into one 64-bit count, low half first: (5, 1) gives 4294967301 and (-1,
// -1) gives -1. The low half passes through uint32_t because a negative value would otherwise be
// sign-extended and fill the high half with ones.
int64_t Combiner(int32_t bas, int32_t haut) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(bas)) |
                                (static_cast<uint64_t>(static_cast<uint32_t>(haut)) << 32));
}

}  // namespace

// With every flag off, the opening methods succeed without creating anything. The frequency of 1e9
// matches the nanosecond counter set below; replacing one calls for a matching value of the other.
CTraceMonteCarlo::CTraceMonteCarlo()
    : typeCalcul(0),
      numeroCalcul(-1),
      numeroGroupe(-1),
      numeroTir(-1),
      numeroSecondaire(-1),
      numeroEtape(-1),
      actif{false, false, false, false, false},
      frequence(1e9) {
    compteur = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
    };
}

CTraceMonteCarlo::~CTraceMonteCarlo() { Fermer(); }

void CTraceMonteCarlo::Fermer() {
    for (CFichAsc& f : fichiers_)
        if (f.fichier) f.Fermer();
}

// An empty folder gives "./mtc/", and both "res" and "res/" give "res/mtc/". The "." default also
// keeps the string non-empty, which back() requires.
std::string CTraceMonteCarlo::Dossier() const {
    std::string d = dossierResultats.empty() ? std::string(".") : dossierResultats;
    if (d.back() != '/') d += '/';
    return d + "mtc/";
}

// The index must lie between ALARMES and LISTE, the range of kNoms. For example (DEBUG, 3) gives
// "CalculMonteCarlo_Debug_t3.dat", while thread 0 gets no suffix.
std::string CTraceMonteCarlo::NomFichier(int fichier, int thread) {
    const std::string suffixe = thread > 0 ? "_t" + std::to_string(thread) : std::string();
    return std::string(kNoms[fichier]) + suffixe + ".dat";
}

bool CTraceMonteCarlo::OuvrirFichiers(int thread) {
    // Outside a parallel region OpenMP returns 0 here, which selects the names without suffix.
    if (thread < 0) thread = omp_get_thread_num();
    // Closing comes before any test of the flags, so a listing whose flag has since been turned
    // off is closed too. The timing file lies outside this range and stays open.
    for (int i = ALARMES; i <= LISTE; ++i)
        if (fichiers_[i].fichier) fichiers_[i].Fermer();
    bool voulu = false;
    for (int i = ALARMES; i <= LISTE; ++i) voulu = voulu || actif[i];
    // Returning here avoids creating the folder for a run that wants no listing.
    if (!voulu) return true;
    const std::string dossier = Dossier();
    if (!DossierPret()) return false;
    bool ok = true;
    for (int i = ALARMES; i <= LISTE; ++i) {
        if (!actif[i]) continue;
        CFichAsc& f = fichiers_[i];
        f = CFichAsc(dossier + NomFichier(i, thread));
        // One listing that fails to open does not stop the others; only the return value tells of
        // it.
        if (!f.OuvrirEcriture(true, CFichAsc::Encodage::Utf8)) {
            ok = false;
            continue;
        }
        f.EnTete(kTypes[i]);
        if (i == ALARMES) Ecrire(f, Format("# %8s %10s\n", "Gr", "Tir"));
    }
    return ok;
}

// May be called repeatedly: an open timing file is left as it is, with its contents. The name
// carries no thread number, unlike those of the listings.
bool CTraceMonteCarlo::OuvrirFichierDuree() {
    CFichAsc& f = fichiers_[DUREE];
    if (f.fichier || !actif[DUREE]) return true;
    const std::string dossier = Dossier();
    if (!DossierPret()) return false;
    f = CFichAsc(dossier + "CalculMonteCarlo_Time.dat");
    if (!f.OuvrirEcriture(true, CFichAsc::Encodage::Utf8)) return false;
    f.EnTete(kTypes[DUREE]);
    return true;
}

// Creation is tried again at each call; only the message box is limited by the flag.
bool CTraceMonteCarlo::DossierPret() {
    if (CreerDossiers(Dossier())) return true;
    if (!dossierSignale_) BoiteMessage(Texte(34005) + " " + Dossier(), MB_OK, MB_ICONERROR);
    dossierSignale_ = true;
    return false;
}

void CTraceMonteCarlo::Ecrire(CFichAsc& f, const std::string& texte) {
    if (f.fichier) f.EcrireTexte(texte);
}

void CTraceMonteCarlo::Separateur(CFichAsc& f, const std::string& texte) {
    if (f.fichier) f.Separateur(texte);
}

std::string CTraceMonteCarlo::Duree(double secondes) const {
    std::string s;
    FormaterDuree(secondes, s, FORMAT_FIXE, kLargeur, kDecimales);
    return Latin1VersUtf8(s);
}

// An unlisted code gives an empty text, so the line that carries it is still written, without a
// reason.
std::string CTraceMonteCarlo::TexteArret(int code) {
    switch (code) {
        case 500: return "PARTICLE LOSES ALL ENERGY";
        case 502: return "TOO HIGH ENERGY";
        case 503: return "PARTICLE REACHES END OF THE WORLD";
        case 504: return "PARTICLE STUCK";
        case 505: return "PARTICLE TYPE CHANGED";
        case 506: return "MAXIMUM ITERATIONS NUMBER REACHED";
        case 507: return "USER CALCULATION STOP";
        case 508: return "INTERACTION";
        case 509: return "NO_ENERGY_DEPOSITED_DURING_DIRECT_CALCULATION";
        case 512: return "PARTICLE LIVING PROBABILITY IS TOO SMALL";
        case 513: return "BAD PARTICLE WEIGHT";
        default: return "";
    }
}

std::string CTraceMonteCarlo::MotProcessus(int code) {
    // The step lines name the ionisations of both kinds alike; the rest as the track summary.
    switch (code) {
        case PROCESSUS_IONISATION_ELECTRON:
        case PROCESSUS_FIN_IONISATION_ELECTRON: return "EIoni";
        case PROCESSUS_IONISATION_HADRON:
        case PROCESSUS_FIN_IONISATION_HADRON: return "HIoni";
        default: return CTablesPropagation::NomProcessus(code);
    }
}

// Levels 603 and 605 go to both the debug file and the list, steps and secondaries to the debug
// file alone. The numbers come from the members, not from the arguments.
void CTraceMonteCarlo::Evenement(int niveau, const CCalculPrevu* calcul, const CMobile* trace) {
    CFichAsc& debug = fichiers_[DEBUG];
    CFichAsc& liste = fichiers_[LISTE];
    switch (niveau) {
        case 601:
            // Without a calculation this level writes nothing.
            if (calcul && debug.fichier) calcul->EcrireDescription(debug);
            if (calcul && liste.fichier) calcul->EcrireTitre(liste);
            break;
        case 603:
            for (CFichAsc* f : {&debug, &liste}) {
                Separateur(*f, "##");
                Ecrire(*f, Format("Group N° %d\n", numeroGroupe));
            }
            break;
        case 605:
            for (CFichAsc* f : {&debug, &liste}) {
                Separateur(*f, "//");
                Ecrire(*f, Format("\nShoot N°%lld\n\n", static_cast<long long>(numeroTir)));
            }
            break;
        case 607:
            // The step number is held from zero and shown from one: numeroEtape 0 prints "Step N°
            // 1". Secondaries are shifted likewise, whereas groups and shoots are printed as
            // stored.
            Ecrire(debug, Format("\nStep N° %lld\n", static_cast<long long>(numeroEtape + 1)));
            break;
        case 611:
            Separateur(debug, "%%");
            Ecrire(debug, Format("Secondary N° %d (Niv. %d) : %s\n\n", numeroSecondaire + 1,
                                 trace ? trace->generation : 0,
                                 trace && trace->particule ? trace->particule->nom.c_str() : ""));
            break;
        case 625:
            for (CFichAsc* f : {&debug, &liste}) {
                Separateur(*f, "##");
                Ecrire(*f, "DMC CALCULATION - Deposited Energy\n");
                Ecrire(*f, "\n");
            }
            break;
        default: break;
    }
}

void CTraceMonteCarlo::EcrireListeEtapes(const CMobile& p, const CCouple& s, int arret) {
    CFichAsc& f = fichiers_[DEBUG];
    if (!f.fichier) return;
    std::string ligne = Longueur(p.position.x) + Longueur(p.position.y) + Longueur(p.position.z) +
                        Energie(arret == 500 ? 0.0 : p.energieCinetique) +
                        Energie(p.energieDeposee) + Longueur(s.longueur);
    ligne += " " + NomListe(s.materiau ? s.materiau->nom : std::string());
    ligne += " " + MotProcessus(s.processus);
    // Used for a particle that is in no component; otherwise the component's name is given,
    // followed by its parent's when it has one.
    std::string lieu = "Surrounding_Sphere";
    if (p.composant) {
        lieu = p.composant->nom;
        if (p.composant->parent) lieu += " in " + p.composant->parent->nom;
    }
    ligne += " " + NomListe(lieu) + "\n";
    Ecrire(f, ligne);
    Ecrire(f, "          " + TexteArret(arret) + "\n\n");
}

// The track summary needs a history, but the stop reason is written to the list even without one.
void CTraceMonteCarlo::EcrireFinHistoire(CTablesPropagation* historique, int groupe, int64_t tir,
                                         int arret) {
    CFichAsc& liste = fichiers_[LISTE];
    if (liste.fichier) {
        if (historique) historique->EcrireResume(liste, typeCalcul);
        Ecrire(liste, "          " + TexteArret(arret) + "\n\n");
    }
    // Code 503, leaving the world, raises no alarm line. Every other stop does, including 500, the
    // loss of all energy.
    if (fichiers_[ALARMES].fichier && arret != 503)
        Ecrire(fichiers_[ALARMES], Format("%10d %10lld      %s\n", groupe,
                                          static_cast<long long>(tir), TexteArret(arret).c_str()));
}

// Here p and s are the energies from primaries and secondaries for this event, and the level
// selects which running sums of the volume's results stand beside them. The sums are only read, so
// they must be up to date before the call.
void CTraceMonteCarlo::EcrireBilanEnergie(int niveau, double p, double s,
                                          const CVolumeSensible* v) {
    CFichAsc& f = fichiers_[ENERGIE];
    // A row needs at least one strictly positive energy; with both at zero, not even the header is
    // written.
    if (!f.fichier || !v || !(p > 0 || s > 0)) return;
    const std::string nom = NomListe(v->noeud ? v->noeud->nom : v->nom);
    const CTraitementResultats& r = v->resultats;
    const char* format = nullptr;
    double sp = 0, ss = 0;
    switch (niveau) {
        case 600:
            format = "Calculation : %s - P:%s sum= %s - S: %s sum= %s\n";
            sp = r.energieRunPrimaires;
            ss = r.energieRunSecondaires;
            break;
        case 601:
            format = "Calculation : %s - P:%s sum= %s - S: %s sum= %s\n";
            sp = r.energieCalculPrimaires;
            ss = r.energieCalculSecondaires;
            break;
        case 602:
            format = "Groups : %s - P:%s sum= %s - S: %s sum= %s\n";
            sp = r.energieSpectrePrimaires;
            ss = r.energieSpectreSecondaires;
            break;
        case 603:
            format = "Group  : %s - P:%s sum= %s - S: %s sum= %s\n";
            sp = r.energieGroupePrimaires;
            ss = r.energieGroupeSecondaires;
            break;
        case 604:
            format = "Shoots : %s - P:%s sum= %s - S: %s sum= %s\n";
            sp = r.energieSommePrimaires;
            ss = r.energieSommeSecondaires;
            break;
        default: break;
    }
    // Level 605 gets neither header nor row. Level 625 gets the header and a row without sums,
    // since no format is chosen for it above.
    if (niveau != 605) {
        Separateur(f, "--");
        Ecrire(f, Format("Calculation N°%d - Group N°%d - Shoot N°%lld\n\n", numeroCalcul,
                         numeroGroupe, static_cast<long long>(numeroTir)));
    }
    if (format)
        Ecrire(f, Format(format, nom.c_str(), Energie(p).c_str(), Energie(sp).c_str(),
                         Energie(s).c_str(), Energie(ss).c_str()));
    else if (niveau == 625)
        Ecrire(f, Format("Cal.DMC : %s - P:%s - S: %s\n", nom.c_str(), Energie(p).c_str(),
                         Energie(s).c_str()));
}

void CTraceMonteCarlo::EcrireVolumeSensible(const CVolumeSensible& v) {
    if (fichiers_[DEBUG].fichier) v.EcrireDescription(fichiers_[DEBUG]);
}

void CTraceMonteCarlo::RemettreAZeroTemps(int code) { temps_[code] = Chrono(); }

// Must precede Terminer for the same code: an unmarked code starts from 0, and the duration would
// then run from the counter's origin. Marks of one code do not nest, since a second mark
// overwrites the first.
void CTraceMonteCarlo::Marquer(int code) {
    if (code == 603) RemettreAZeroTemps(code);
    temps_[code].debut = compteur();
}

void CTraceMonteCarlo::Terminer(int code, int32_t x1, int32_t x2, int32_t x3, int32_t x4) {
    Chrono& c = temps_[code];
    // Read before any formatting or writing, so that this call's own output is not counted in the
    // duration.
    c.fin = compteur();
    // A zero or negative frequency gives 0 seconds instead of a division by zero.
    c.secondes = frequence > 0 ? static_cast<double>(c.fin - c.debut) / frequence : 0.0;
    c.texte = Duree(c.secondes);
    CFichAsc& f = fichiers_[DUREE];
    // The duration is already stored in temps_ at this point, even when no timing file is open.
    if (!f.fichier) return;
    const char* t = c.texte.c_str();
    // The three pairs overlap, and each case uses only those that fit its arguments. Terminer(605,
    // 7, 250, 0) takes shoot 7 from x1 and 250 steps from (x2, x3); code 611 takes the secondary
    // from (x1, x2) and the steps from (x3, x4).
    const long long a = Combiner(x1, x2), b = Combiner(x2, x3), d = Combiner(x3, x4);
    std::string ligne;
    bool separateur = false;
    switch (code) {
        case PROCESSUS_TRANSPORT: ligne = Format("\t\t\t\t\tTrans  : %s\n", t); break;
        case PROCESSUS_BREMSSTRAHLUNG: ligne = Format("\t\t\t\t\tBrem  : %s\n", t); break;
        case PROCESSUS_DIFFUSION_MULTIPLE: ligne = Format("\t\t\t\t\tMSC  : %s\n", t); break;
        case PROCESSUS_COMPTON: ligne = Format("\t\t\t\t\tComp  : %s\n", t); break;
        case 600: ligne = Format("Calculation : %s\n", t); break;
        case 601:
            ligne = Format("Calculation N°%lld : %s\n", a, t);
            separateur = true;
            break;
        case 602: ligne = Format("Groups : %s\n", t); break;
        case 603:
            ligne = Format("Group %5d : %s\n", x1, t);
            separateur = true;
            break;
        case 604: ligne = Format("Shoots : %s\n", t); break;
        case 605:
            ligne = Format("Shoot %5d (%lld step): %s\n", x1, b, t);
            separateur = true;
            break;
        case 610: ligne = Format("    Secondaries (DMC) : %s\n", t); break;
        case 611:
            ligne = Format("    Secondary %lld (%lld step) : %s\n", a, d, t);
            separateur = true;
            break;
        case 615: ligne = Format("    Init Calculation : %s\n", t); break;
        case 616: ligne = Format("        Init Calculation N°%lld : %s\n", a, t); break;
        case 618:
            ligne = Format("        Init Groups: %s\n", t);
            separateur = true;
            break;
        case 620: ligne = Format("Writings : %s\n", t); break;
        case 625:
            ligne = Format("    Calculation (DMC) : %s\n", t);
            separateur = true;
            break;
        case 626: ligne = Format("    InitCalcul (DMC) : %s\n", t); break;
        case 627:
            ligne = Format("    Shoot (%lld step DMC) : %s\n", d, t);
            separateur = true;
            break;
        case 630: ligne = Format("            Init Shoot --- : %s\n", t); break;
        case 631: ligne = Format("                    Location : %s\n", t); break;
        case 632: ligne = Format("            Physics --- : %s\n", t); break;
        case 633: ligne = Format("                Step length ---- : %s\n", t); break;
        case 634: ligne = Format("                Mobile type change : %s\n", t); break;
        case 635: ligne = Format("            Stop test - : %s\n", t); break;
        case 636: ligne = Format("            Weight calculation : %s\n", t); break;
        // An unlisted code is timed but writes no line.
        default: return;
    }
    Ecrire(f, ligne);
    if (separateur) f.Separateur("-");
}

// This stopwatch is separate from the per-code ones, so both can run at the same time.
void CTraceMonteCarlo::Demarrer() {
    chrono_ = Chrono();
    chrono_.debut = compteur();
}

void CTraceMonteCarlo::EcrireAlarme(const std::string& texte) {
    Ecrire(fichiers_[ALARMES], texte + "\n");
}

bool CTraceMonteCarlo::ListingOuvert() const { return fichiers_[LISTE].fichier != nullptr; }

// Tests the debug flag, not the debug file: the detailed lines go to the list file, so they are
// still wanted when the debug file did not open.
bool CTraceMonteCarlo::ListingDetaille() const { return ListingOuvert() && actif[DEBUG]; }

void CTraceMonteCarlo::EcrireListing(const std::string& texte) { Ecrire(fichiers_[LISTE], texte); }

// The start is left unchanged, so successive calls give times counted from the same Demarrer, not
// from the previous call.
void CTraceMonteCarlo::EcrireTempsEcoule(const std::string& libelle) {
    chrono_.fin = compteur();
    chrono_.secondes =
        frequence > 0 ? static_cast<double>(chrono_.fin - chrono_.debut) / frequence : 0.0;
    chrono_.texte = Duree(chrono_.secondes);
    Ecrire(fichiers_[DUREE], Format("%s : %s\n", libelle.c_str(), chrono_.texte.c_str()));
}
