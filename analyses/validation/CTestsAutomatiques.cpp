// The bench's text functions, its settings, the report's name and archive, and the walk of the
// tests folder (no window needed).
#include "analyses/validation/CTestsAutomatiques.h"

#include "dose/CCourbeDoseDlg.h"
#include "foundation/AccesRegistre.h"
#include "foundation/CFichAsc.h"
#include "sector_analysis/CDetecteurs.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include <sys/stat.h>

namespace {

// Folders are entered while the depth is below this: 14 levels under the tests folder.
constexpr int kProfondeurMax = 15;

bool EstDossier(const std::string& chemin) {
    struct stat s {};
    return ::stat(chemin.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

std::string DerniereSuite(const std::string& texte, char c) {
    const size_t i = texte.find_last_of(c);
    return i == std::string::npos ? texte : texte.substr(i + 1);
}

}  // namespace

std::vector<std::string> CTestsAutomatiques::CopierManquants(const std::string& source,
                                                             const std::string& cible) {
    std::vector<std::string> nonCopies;
    // Folders by a list, not recursion; links to folders are not followed, so a loop ends.
    std::vector<std::string> aFaire{""};
    while (!aFaire.empty()) {
        const std::string rel = aFaire.back();
        aFaire.pop_back();
        for (const std::string& nom : ListerDossier(source + rel)) {
            const std::string de = source + rel + "/" + nom, vers = cible + rel + "/" + nom;
            struct stat s {};
            if (::lstat(de.c_str(), &s) != 0) continue;
            if (S_ISDIR(s.st_mode)) {
                aFaire.push_back(rel + "/" + nom);
            } else if (!FichierExiste(vers) && FichierExiste(de)) {
                std::vector<uint8_t> octets;
                if (!LireFichier(de, octets) || !CreerDossiers(cible + rel) ||
                    !EcrireFichierAtomique(vers, octets))
                    nonCopies.push_back(de);
            }
        }
    }
    return nonCopies;
}

ReglagesBanc ReglagesBanc::Lire() {
    ReglagesBanc r;
    if (const char* env = std::getenv("VOSTREL_RACINE_BANC"); env != nullptr && *env != '\0') {
        r.racine = env;
    } else {
        std::string valeur;
        if (OuvrirCleRegistre()) {
            LireChaineRegistre("Racine banc validation", valeur);
            FermerCleRegistre();
        }
        if (valeur.empty()) {
            r.racine = DossierEtatUtilisateur();
            r.entrees = DossierInstallation() + "Validations/";
        } else {
            r.racine = valeur;
        }
    }
    while (r.racine.size() > 1 && (r.racine.back() == '/' || r.racine.back() == '\\'))
        r.racine.pop_back();
    if (const char* env = std::getenv("VOSTREL_BANC_REDUIT");
        env != nullptr && *env != '\0' && std::strcmp(env, "0") != 0) {
        r.Reduire();
    }
    if (const char* env = std::getenv("VOSTREL_BANC_LIMITE_MC");
        env != nullptr && std::atoi(env) > 0)
        r.limiteCalculSecondes = std::atoi(env);
    if (const char* env = std::getenv("VOSTREL_BANC_SANS_MC");
        env != nullptr && *env != '\0' && std::strcmp(env, "0") != 0)
        r.monteCarlo = false;
    return r;
}

void ReglagesBanc::Reduire() {
    reduit = true;
    nTheta = 10;
    nPhi = 20;
    attenteSecondes = 0;
    diviseurHistoires = 100;
    limiteCalculSecondes = 120;
}

std::string CTestsAutomatiques::GetExtension(const std::string& chemin) {
    const size_t i = chemin.find_last_of('.');
    if (i == std::string::npos || i == 0) return "";
    return chemin.substr(i + 1);
}

std::string CTestsAutomatiques::GetNomSansExtension(const std::string& chemin) {
    std::string nom = DerniereSuite(chemin, '/');
    const size_t i = nom.find_last_of('.');
    if (i != std::string::npos && i >= 1) nom.erase(i);
    return nom;
}

std::string NomSansExtension(const std::string& chemin) {
    std::string c = chemin;
    for (char& x : c)
        if (x == '\\') x = '/';
    return CTestsAutomatiques::GetNomSansExtension(c);
}

std::string CTestsAutomatiques::GetDossier(const std::string& chemin) {
    const size_t i = chemin.find_last_of('/');
    std::string d = i == std::string::npos ? std::string() : chemin.substr(0, i);
    for (char& x : d)
        if (x == '\\') x = '/';
    return d;
}

std::vector<std::string> DecouperChaine(const std::string& texte, const std::string& separateurs) {
    std::vector<std::string> mots;
    std::string courant;
    for (char c : texte) {
        if (separateurs.find(c) != std::string::npos) {
            if (!courant.empty()) mots.push_back(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    if (!courant.empty()) mots.push_back(courant);
    return mots;
}

bool ComparerLignes(const std::string& a, const std::string& b, const std::string& colonnesExactes,
                    double tolerance) {
    const std::vector<std::string> ma = DecouperChaine(a, " ");
    const std::vector<std::string> mb = DecouperChaine(b, " ");
    if (ma.size() != mb.size()) return false;
    std::set<int> exactes;
    for (const std::string& t : DecouperChaine(colonnesExactes, ";"))
        exactes.insert(std::atoi(t.c_str()));
    const auto valeur = [](const std::string& mot) {
        double v = 0;
        return LireDouble(mot, v) ? v : 0.0;
    };
    for (size_t i = 0; i < ma.size(); ++i) {
        const double va = valeur(ma[i]), vb = valeur(mb[i]);
        if (exactes.count(static_cast<int>(i)) != 0) {
            if (va != vb) return false;
            continue;
        }
        if (va == 0.0 && vb == 0.0) continue;
        if (vb == 0.0 || !(std::abs((vb - va) / vb) <= tolerance)) return false;
    }
    return true;
}

int FacteurDuree(const std::string& texte) {
    const size_t i = texte.find_first_not_of(" \t");
    const std::string reste = i == std::string::npos ? std::string() : texte.substr(i);
    if (reste.rfind("s", 0) == 0) return 1;
    if (reste.rfind("mn", 0) == 0) return 60;
    if (reste.rfind("h", 0) == 0) return 3600;
    return 1;
}

std::string CTestsAutomatiques::NomRapport(const std::tm& utc) {
    return Format("AutoTestsLog_%d.%.2d.%.2d_%.2d.%.2d.txt", utc.tm_mday, utc.tm_mon + 1,
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min);
}

std::string CTestsAutomatiques::CheminRapportLibre(const std::string& dossier, const std::tm& utc) {
    const std::string nom = NomRapport(utc);
    std::string chemin = dossier + nom;
    const std::string base = chemin.substr(0, chemin.size() - 4);
    for (int n = 2; FichierExiste(chemin) || EstDossier(chemin); ++n)
        chemin = base + "_" + std::to_string(n) + ".txt";
    return chemin;
}

int CTestsAutomatiques::ArchiverRapports(const std::string& dossierValidations) {
    std::vector<std::string> rapports;
    for (const std::string& nom : ListerDossier(dossierValidations))
        if (nom.rfind("AutoTestsLog_", 0) == 0 && nom.size() > 17 &&
            nom.compare(nom.size() - 4, 4, ".txt") == 0 && FichierExiste(dossierValidations + nom))
            rapports.push_back(nom);
    if (rapports.empty()) return 0;
    const std::string archives = dossierValidations + "ArchivesRapports/";
    if (!CreerDossiers(archives)) return 0;
    int deplaces = 0;
    for (const std::string& nom : rapports) {
        const std::string cible = archives + nom;
        // An archived report of the same name is kept: this one stays where it is.
        if (FichierExiste(cible) || EstDossier(cible)) continue;
        if (std::rename((dossierValidations + nom).c_str(), cible.c_str()) == 0) ++deplaces;
    }
    return deplaces;
}

bool CTestsAutomatiques::AjouterModele(const std::string& rel) {
    const std::string dossier = GetDossier(rel), nom = DerniereSuite(rel, '/');
    for (const std::string& m : modeles)
        if (GetDossier(m) == dossier && DerniereSuite(m, '/') == nom) return false;
    modeles.push_back(rel);
    ++nbModeles;
    return true;
}

void CTestsAutomatiques::ParcourirDossier(const std::string& sub, int profondeur,
                                          std::FILE* liste) {
    // ListerDossier sorts the names in byte order, so model numbers do not depend on the
    // order in which the file system keeps its entries.
    for (const std::string& nom : ListerDossier(dossierTests + sub)) {
        const std::string chemin = dossierTests + sub + "/" + nom;
        if (EstDossier(chemin)) {
            if (profondeur < kProfondeurMax)
                ParcourirDossier(sub + "/" + nom, profondeur + 1, liste);
            continue;
        }
        if (GetExtension(nom) != "ray") continue;
        if (AjouterModele(sub + "/" + nom) && liste != nullptr)
            FormatFichier(liste, "%10d %s %s\n", nbModeles, sub.c_str(), nom.c_str());
    }
}

void CTestsAutomatiques::CreerListeModeles() {
    // The validations folder, named without going through the tests folder, which may be missing.
    const std::string chemin = dossierValidations + "listeDesFichiersAutoTests.dat";
    std::FILE* f = OuvrirFluxTexte(chemin, "w");
    if (f == nullptr) {
        BoiteMessage(Texte(34005) + " " + chemin, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    modeles.clear();
    nbModeles = 0;
    FormatFichier(f, "%s\n\n", dossierTests.c_str());
    ParcourirDossier("", 1, f);
    std::fclose(f);
}

namespace {
CTestsAutomatiques* courant = nullptr;

std::tm MaintenantUtc() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return utc;
}
}  // namespace

CTestsAutomatiques* CTestsAutomatiques::Courant() { return courant; }

CTestsAutomatiques::CTestsAutomatiques(const ReglagesBanc& r, std::function<std::tm()> h)
    : reglages(r),
      courbes(std::make_unique<CCourbeDoseDlg>()),
      detecteurs(std::make_unique<CDetecteurs>()) {
    dossierTests = reglages.racine + "/Validations/AutoTests";
    dossierReference = reglages.racine + "/Validations/ResultatsDeReference";
    dossierValidations = reglages.racine + "/Validations/";
    std::vector<std::string> nonCopies;
    if (!reglages.entrees.empty()) {
        for (const char* sous : {"AutoTests", "ResultatsDeReference"}) {
            const std::vector<std::string> n =
                CopierManquants(reglages.entrees + sous, dossierValidations + sous);
            nonCopies.insert(nonCopies.end(), n.begin(), n.end());
        }
    }
    CreerDossiers(dossierValidations);
    ArchiverRapports(dossierValidations);
    horloge = h ? std::move(h) : std::function<std::tm()>(MaintenantUtc);
    const std::tm utc = horloge();
    rapport = std::make_unique<CRapportTests>(CheminRapportLibre(dossierValidations, utc));
    for (const std::string& chemin : nonCopies)
        rapport->Ecrire("Echec : " + chemin + " n'a pas pu être copié dans " + dossierValidations);
    courant = this;
}

CTestsAutomatiques::~CTestsAutomatiques() {
    if (courant == this) courant = nullptr;
}
