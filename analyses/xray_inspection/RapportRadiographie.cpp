// The X-ray inspection report: a tab-separated text read by a spreadsheet. One row per
// component with its dose rate at every step, the formula of its total deposited dose (krad)
// over the step table written below, its design dose and the out-of-specification mark.

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "analyses/CelluleTableur.h"
#include "analyses/xray_inspection/Radiographie.h"
#include "foundation/CFichAsc.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr unsigned kRapportNonEcrit = 34232;

std::string Latin1(const std::string& utf8) { return Utf8VersLatin1(utf8); }

std::string NomProduit() {
  std::string produit = "Vostrel";
  ChargerTexte(4, produit);
  return produit;
}

// The model's file name without its extension (a leading point is part of the name).
std::string NomModele(const std::string& chemin) {
  const size_t barre = chemin.find_last_of("/\\");
  std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  const size_t point = nom.rfind('.');
  if (point != std::string::npos && point > 0) nom.resize(point);
  return nom;
}

std::string DossierModele(const std::string& chemin) {
  // Either separator is accepted; a bare file name gives an empty folder, which sends the report
  // to DossierDocuments.
  const size_t barre = chemin.find_last_of("/\\");
  return barre == std::string::npos ? std::string() : chemin.substr(0, barre);
}

}  // namespace

std::string DossierDocuments() {
  // Each candidate counts only if the folder exists; otherwise the search moves on to the next
  // one, ending with the current directory.
  auto existe = [](const std::string& d) { return !d.empty() && DossierExiste(d); };
  const char* home = std::getenv("HOME");
  const std::string maison = home != nullptr ? home : "";
  if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d != nullptr && existe(d)) return d;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string dirs = (config != nullptr && *config ? std::string(config) : maison + "/.config") + "/user-dirs.dirs";
  std::ifstream f(dirs);
  // A file that cannot be opened simply yields no line. Commented entries start with '#', so they
  // fail the prefix test.
  for (std::string ligne; std::getline(f, ligne);) {
    const std::string cle = "XDG_DOCUMENTS_DIR=";
    if (ligne.compare(0, cle.size(), cle) != 0) continue;
    std::string v = ligne.substr(cle.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // The entry is usually written relative to the home folder: "$HOME/Documents" becomes the
    // value of HOME followed by "/Documents".
    if (v.compare(0, 5, "$HOME") == 0) v = maison + v.substr(5);
    if (existe(v)) return v;
  }
  if (existe(maison)) return maison;
  return ".";
}

std::string CAnalyseRayonX::NomColonne(int colonne) {
  std::string nom;
  // Base 26 without a zero digit, hence the n - 1 at both places. Column 27 starts with n = 28: 27
  // % 26 gives B, then n = 1 gives A, so the name is AB.
  for (int n = colonne + 1; n > 0; n = (n - 1) / 26) nom.insert(nom.begin(), static_cast<char>('A' + (n - 1) % 26));
  return nom;
}

double CAnalyseRayonX::DureeConseillee() const {
  // Returned unchanged when durations are in seconds or when no component receives a dose.
  double m = 1e10;
  const bool pourcent = !etapes.empty() && etapes.front().pourcent;
  if (!pourcent) return m;
  for (size_t i = 0; i < composants.size(); ++i) {
    double S = 0;
    for (const CEtapeRayonX& e : etapes)
      if (i < e.debitsDose.size()) S += e.debitsDose[i] * e.duree / 100;
    // S is now the mean rate in krad/s. Rates of 2 and 4 rad/s at 50 per cent each give 0.003, and
    // a design dose of 3 krad is then reached after 1000 s.
    S /= 1000;
    if (!(S > 0)) continue;
    const double t = composants[i].doseConception / S;
    // Keeps the shortest limit less one second, 999 in that example. A later component at 999.5 s
    // changes nothing, as 999 is already below it.
    if (m > t) m = t - 1;
  }
  return m;
}

std::string CAnalyseRayonX::CheminRapport(const std::tm& date) const {
  char horodatage[64];
  std::strftime(horodatage, sizeof horodatage, "%d-%m-%Y_%Hh%Mmn%Ss", &date);
  std::string dossier = DossierModele(cheminModele);
  if (dossier.empty()) dossier = DossierDocuments();
  const std::string nom = NomModele(cheminModele);
  return dossier + "/Rx_" + (nom.empty() ? std::string() : NomFichierSur(nom)) + "_" + horodatage + ".xls";
}

std::string CAnalyseRayonX::TexteRapport() const {
  const size_t n = composants.size(), J = etapes.size();
  const bool pourcent = J > 0 && etapes.front().pourcent;
  // The formulas below address cells by fixed row numbers. After the three header lines, this
  // empty line is row 4, the model row 5, the duration row 6 (value in B6) and the headings rows 8
  // and 9. Adding or removing a line here means changing those numbers.
  std::string r = "\n";
  r += Format("%s Model : %s.ray\n", NomProduit().c_str(), NomModele(cheminModele).c_str());
  if (pourcent) {
    r += Format("advised durection for the analysis (in s) :\t%f\n", DureeConseillee());
  } else {
    double total = 0;
    for (const CEtapeRayonX& e : etapes) total += e.duree;
    r += Format("Total duration of the analysis (in s) :\t%f\n", total);
  }
  r += "\n";
  for (size_t k = 0; k < J; ++k) r += Format("\tDose %d", static_cast<int>(k + 1));
  r += "\tTotal deposited dose\tDesign dose\n";
  for (size_t k = 0; k < J; ++k) r += "\t(in rad/s)";
  r += "\t(in krad)\t(in krad)\n";
  for (size_t i = 0; i < n; ++i) {
    const CComposantSensible& c = composants[i];
    // Component rows start right below the two heading rows.
    const int ligne = static_cast<int>(10 + i);
    std::string l = Latin1(CelluleTableur(c.nom));
    double total = 0;
    for (const CEtapeRayonX& e : etapes) {
      // A step without results, for instance one edited since the run, counts as zero.
      const double d = i < e.debitsDose.size() ? e.debitsDose[i] : 0.0;
      l += Format("\t%.2e", d);
      total += d * e.duree / 1000;
    }
    // The closing parenthesis comes with the last step, so the formula needs at least one step;
    // EcrireRapport checks this.
    l += "\t=( ";
    for (size_t k = 0; k < J; ++k) {
      const std::string col = NomColonne(static_cast<int>(1 + k));
      // The n component rows are followed by six lines before the first step: two empty, the
      // title, one empty and two of headings. With two components, step 1 is on row 18 and its
      // dose in B10. Two steps in seconds then give "=( B10 * F18 +C10 * F19 ) / 1000".
      const int f = static_cast<int>(16 + n + k);
      const bool dernier = k + 1 == J;
      if (pourcent)
        l += Format(dernier ? "%s%d * F%d * B6 ) / 1000\t" : "%s%d * F%d * B6 + ", col.c_str(), ligne, f);
      else
        l += Format(dernier ? "%s%d * F%d ) / 1000\t" : "%s%d * F%d +", col.c_str(), ligne, f);
    }
    l += Format("%f", c.doseConception);
    // In per cent mode the total lacks the duration still to be chosen, so no mark is made.
    l += !pourcent && total > c.doseConception ? "\t(!) Out of Spec\n" : "\n";
    r += l;
  }
  r += "\n\nParameters defining the analysis scenario:\n\n";
  r += "\tTension\tIntensity\tPosition\tDistance\tDuration\n";
  r += Latin1("\t(in KV)\t(in µA)\t(in mm)\t(in mm)\t") + (pourcent ? "(en %)\n" : "(en s)\n");
  for (size_t k = 0; k < J; ++k) {
    const CEtapeRayonX& e = etapes[k];
    r += Format("Step %d\t%.1f\t%.1f\t x=%.1f, y=%.1f\t%.1f\t", static_cast<int>(k + 1), e.tension, e.intensite, e.x, e.y,
                e.distance);
    // The percent sign is part of the cell: a spreadsheet reads 50.0% as 0.5, which is why the
    // formula multiplies by F and B6 without dividing by 100.
    r += e.pourcent ? Format("%.1f%%\n", e.duree) : Format("%.1f\n", e.duree);
  }
  return r;
}

bool CAnalyseRayonX::EcrireRapport(std::string* chemin, const std::tm* date) {
  if (nombreEtapes < 1 || etapes.empty() || composants.empty()) return false;
  std::tm quand{};
  if (date != nullptr) {
    quand = *date;
  } else {
    const std::time_t t = std::time(nullptr);
    localtime_r(&t, &quand);
  }
  const std::string nom = CheminRapport(quand);
  // Set before the file is opened, so the caller has the path even when writing fails.
  if (chemin != nullptr) *chemin = nom;
  CFichAsc f(nom);
  if (!f.OuvrirEcriture(false)) {
    BoiteMessage(Texte(kRapportNonEcrit) + " " + nom, MB_OK, MB_ICONEXCLAMATION);
    return false;
  }
  f.EnTete("Simulation of the PCB Rx analysis", quand);
  const std::string corps = TexteRapport();
  // The body is already in its bytes (line 5 UTF-8, the rest Latin-1).
  const bool ecrit = std::fwrite(corps.data(), 1, corps.size(), f.fichier) == corps.size();
  // After a short write the file is abandoned and Fermer is not called, since the next test stops
  // at its first condition.
  if (!ecrit) f.Abandonner();
  if (!ecrit || !f.Fermer()) {
    BoiteMessage(Texte(kRapportNonEcrit) + " " + nom, MB_OK, MB_ICONEXCLAMATION);
    return false;
  }
  // Reached only after a successful close, so a failed attempt keeps the path of the previous
  // report.
  dernierRapport_ = nom;
  return true;
}
