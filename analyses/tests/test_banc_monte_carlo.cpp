// The Monte Carlo stages of the validation bench without a window: the comparison of results
// files written by the real forward and adjoint drivers with themselves and with altered
// copies, the run counts, and the performance summaries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <tuple>
#include <regex>
#include <string>
#include <vector>

#include "analyses/validation/CTestsAutomatiques.h"
#include "app/tests/EnvironnementTest.h"
#include "mc_runs/drivers/CMonteCarloInverseMT.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/drivers/CalculInverse.h"
#include "mc_runs/engine/tests/OutilsAdjoint.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"
#include "mc_base/FluxEnergie.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"

using namespace moteur;

namespace {

// An empty line inside the text gives an empty element, and a final newline adds none: "a\n\nb\n"
// gives "a", "", "b". An unterminated last line is kept too.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::string s;
    for (char c : texte) {
        if (c == '\n') {
            l.push_back(s);
            s.clear();
        } else {
            s += c;
        }
    }
    if (!s.empty()) l.push_back(s);
    return l;
}

// The inverse of Lignes when no element contains a newline, since each element is terminated, even
// an empty last one. A copy written to disk therefore has as many lines as its vector, which the
// cases on differing lengths rely on.
std::string Joindre(const std::vector<std::string>& l) {
    std::string t;
    for (const std::string& s : l) t += s + "\n";
    return t;
}

// The directory has to exist already, because fopen creates none; the result is then false.
bool EcrireTexte(const std::string& chemin, const std::string& texte) {
    // Binary mode writes the bytes as given, so a "\r\n" or a Latin-1 byte in a test's text
    // reaches the file unchanged on every platform.
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr) return false;
    std::fwrite(texte.data(), 1, texte.size(), f);
    return std::fclose(f) == 0;
}

// The index of the first line matching the expression; -1 without one.
int Trouver(const std::vector<std::string>& l, const std::string& motif, int depuis = 0) {
    // Compiled once for the whole scan. The search accepts a match anywhere in a line, so callers
    // that want the start of a line put "^" in the expression.
    const std::regex r(motif);
    for (int i = depuis; i < static_cast<int>(l.size()); ++i)
        if (std::regex_search(l[static_cast<size_t>(i)], r)) return i;
    return -1;
}

// The blank-separated field k of a line replaced by f of its text, the other characters kept.
std::string ChangerChamp(const std::string& ligne, int k,
                         const std::function<std::string(const std::string&)>& f) {
    int n = -1;
    size_t i = 0;
    // Fields count from 0. In "Run time   : 12 s" the fields are "Run", "time", ":", "12", "s", so
    // k = 3 is the value. The blanks before and after the field stay, but the line changes length
    // when the new text does.
    while (i < ligne.size()) {
        const size_t debut = ligne.find_first_not_of(" \t", i);
        if (debut == std::string::npos) break;
        // On the last field find_first_of returns npos. Bringing it back to the line's size keeps
        // the later substr(fin) valid, as substr throws for a position past the end.
        const size_t fin = std::min(ligne.find_first_of(" \t", debut), ligne.size());
        if (++n == k)
            return ligne.substr(0, debut) + f(ligne.substr(debut, fin - debut)) + ligne.substr(fin);
        i = fin;
    }
    // A missing field fails the test without stopping it: the fatal ASSERT forms cannot be used in
    // a function that returns a value, so the line goes back unchanged.
    ADD_FAILURE() << "no field " << k << " in: " << ligne;
    return ligne;
}

// strtod reads the leading number and ignores what follows it; a text without a number counts as
// 0. The product is rewritten with five decimals in exponent form: "12" times 1.5 becomes
// "1.80000e+01".
std::function<std::string(const std::string&)> Fois(double x) {
    return [x](const std::string& t) {
        char tampon[64];
        std::snprintf(tampon, sizeof tampon, "%.5e", std::strtod(t.c_str(), nullptr) * x);
        return std::string(tampon);
    };
}

// The string is captured by copy, so the returned function stays valid after a temporary argument
// is gone.
std::function<std::string(const std::string&)> Texte_(const std::string& s) {
    return [s](const std::string&) { return s; };
}

// The fixture gives the bench a private directory tree, a clock the tests set by hand and a
// display that collects the lines printed. The two FichierX methods produce genuine results files
// once per test; Comparer then puts a pair of them, altered or not, where the bench looks and
// gathers what it reports.
class BancMonteCarlo : public EnvironnementShell {
protected:
    void SetUp() override {
        // The base class comes first, as the paths racine and installation used below belong to
        // it.
        EnvironnementShell::SetUp();
        // The engines' physics data of the build's installation.
        std::filesystem::create_directory_symlink(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc",
                                                  installation + "Bdd_nuc");
        reglages.racine = racine + "banc";
        validations = reglages.racine + "/Validations/";
        tests = validations + "AutoTests";
        reference = validations + "ResultatsDeReference";
        ASSERT_TRUE(CreerDossiers(tests + "/mtc"));
        ASSERT_TRUE(CreerDossiers(reference + "/mtc"));
        // The clock reads the member date when it is called, so a test moves the time by changing
        // date between two calls.
        banc = std::make_unique<CTestsAutomatiques>(reglages, [this] { return date; });
        // The display is shared by the whole process. The previous one is kept here and put back
        // in TearDown, because the new one holds a pointer to this fixture and would dangle once
        // the test ends.
        avant = CRapportTests::Affichage();
        CRapportTests::Affichage() = [this](const std::string& t) { lignes.push_back(t); };
    }
    void TearDown() override {
        CRapportTests::Affichage() = avant;
        banc.reset();
        EnvironnementShell::TearDown();
    }

    // A forward run of two sensitive slabs (aluminium, lead) in a photon sphere, by the driver.
    std::vector<std::string> FichierDirect() {
        Modele modele;
        CComposant* a = modele.Dalle(-5, 4, ALUMINIUM, "Al slab", 60);
        CComposant* b = modele.Dalle(1, 2, PLOMB, "Pb slab", 60);
        EXPECT_TRUE(modele.Finir());
        auto mc = Moteur(modele, &Particules().photon, {a, b});
        mc->garderBilans = false;
        mc->liens.grille = nullptr;
        double flux = 1.0;
        CCalculPrevu& c = mc->calculs[0];
        c.nom = "photons";
        EXPECT_TRUE(c.source.DefinirSourceSphere(50, CDPoint(0, 0, 0), 1.0, flux));
        // The results are initialised from the source, so this loop has to come after
        // DefinirSourceSphere.
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
            c.volumesSensibles.GetVolume(i).InitialiserResultats(c.source);
        CMonteCarloMT pilote;
        // The unique_ptr gives the engine up here and becomes null: everything that goes through
        // mc must be set before this line.
        pilote.SetMoteurMaitre(mc.release());
        CReglagesRunMC r;
        // Ten batches of 40 primaries make 400 histories, enough to fill the tables while the test
        // stays short.
        r.nombreLots = 10;
        r.primairesParLot = 40;
        r.nombreThreads = 1;
        r.fichierResultats = racine + "direct.dat";
        pilote.SetReglages(r);
        EXPECT_TRUE(pilote.Executer()) << pilote.GetErreur();
        return Lignes(Lire(r.fichierResultats));
    }

    // An adjoint run of electrons and photons on a shielded aluminium ball, by the driver.
    std::vector<std::string> FichierAdjoint() {
        BancAdjoint b;
        CComposant* coque = b.modele.Sphere(22, CDPoint(0, 0, 0), ALUMINIUM, "coque");
        coque->GetEnfant(0)->epaisseur = 2;
        CComposant* boule = b.modele.Sphere(2, CDPoint(0, 0, 0), ALUMINIUM, "boule");
        EXPECT_TRUE(b.modele.Finir());
        const CSpectreEnergie s = Exponentiel(11, 0.1, 5, 10);
        // Both calculations share the spectrum and the target ball. The results file then holds
        // one summary row, for the ball, but two calculations, which the tallies of the adjoint
        // test check.
        b.Calcul(&Particules().electron, s, boule, 4);
        b.Calcul(&Particules().photon, s, boule, 4);
        b.Contexte();
        std::string erreur;
        EXPECT_TRUE(b.Executer(1, 6, 5, "adjoint.dat", &erreur)) << erreur;
        return Lignes(Lire(b.dossier.Fichier("adjoint.dat")));
    }

    // What one comparison gave. The duration starts at -1, so a positive value afterwards shows
    // that the comparison wrote it. compteur is the increase of the bench's error count during
    // this comparison and not its total.
    struct Resultat {
        bool retour = false;
        int compteur = 0;
        double duree = -1;
        std::vector<std::string> constats;  // lines beginning with Echec or Attention
    };
    // Writes the pair, empties the captured lines, runs the comparison for the chosen kind of file
    // and sorts the output. Each call overwrites the files of the one before, so calls within a
    // test do not affect each other through the disk.
    Resultat Comparer(const std::vector<std::string>& calcule, const std::vector<std::string>& ref,
                      bool adjoint) {
        EXPECT_TRUE(EcrireTexte(tests + "/mtc/m_ResuFMC.dat", Joindre(calcule)));
        EXPECT_TRUE(EcrireTexte(reference + "/mtc/m_ResuFMC.dat", Joindre(ref)));
        lignes.clear();
        Resultat r;
        // The bench's counters add up over its lifetime and a test makes many comparisons with the
        // same bench, hence the difference between after and before. Direct and adjoint have a
        // counter each.
        const int avantCompteur =
            adjoint ? banc->NombreErreursAdjoint() : banc->NombreErreursDirect();
        // The files were not written under /ailleurs: the comparison is expected to find the pair
        // from the file name, in the bench's own test and reference directories.
        r.retour = adjoint ? banc->ComparerMonteCarloAdjoint("/ailleurs/m_ResuFMC.dat", r.duree)
                           : banc->ComparerMonteCarloDirect("/ailleurs/m_ResuFMC.dat", r.duree);
        r.compteur =
            (adjoint ? banc->NombreErreursAdjoint() : banc->NombreErreursDirect()) - avantCompteur;
        // rfind with position 0 is a test of the beginning. Both spellings "Echec :" and "Echec:"
        // pass it, while the closing line with the number of errors does not.
        for (const std::string& l : lignes)
            if (l.rfind("Echec", 0) == 0 || l.rfind("Attention", 0) == 0) r.constats.push_back(l);
        return r;
    }

    ReglagesBanc reglages;
    std::string validations, tests, reference;
    std::tm date{};
    std::unique_ptr<CTestsAutomatiques> banc;
    // Lines shown since the last clear; Comparer clears them, direct calls to the bench do not.
    std::vector<std::string> lignes;
    std::function<void(const std::string&)> avant;
};

// One altered copy and the single finding it must give.
struct Alteration {
    const char* nom;
    // Changes the computed copy, the reference copy or both in place. False means that the
    // alteration could not be made meaningfully, which fails the case.
    std::function<bool(std::vector<std::string>& calcule, std::vector<std::string>& ref)> alterer;
    const char* debut;  // the finding's beginning
    // Whether the findings raise the error counter: failures do, warnings do not. It is
    // independent of the result below, which stays true for most failures.
    bool compte;
    bool retour;        // the comparison's result
    size_t nombre = 1;  // findings of that kind
};

// Runs each case on fresh copies, so that no alteration carries over to the next. The comparison
// comes in as a function returning a plain tuple because the fixture's Resultat is a protected
// type that a free function cannot name.
void VerifierAlterations(
    const std::vector<std::string>& original, const std::vector<Alteration>& cas,
    const std::function<std::tuple<bool, int, std::vector<std::string>>(
        const std::vector<std::string>&, const std::vector<std::string>&)>& comparer) {
    for (const Alteration& a : cas) {
        SCOPED_TRACE(a.nom);
        std::vector<std::string> c = original, r = original;
        // A failing ASSERT leaves the whole function, not just this turn of the loop: the cases
        // after it are then not run.
        ASSERT_TRUE(a.alterer(c, r));
        const auto [retour, compteur, constats] = comparer(c, r);
        EXPECT_EQ(retour, a.retour);
        // The exact number matters as much as the kind: an alteration that sets off a second,
        // unexpected finding fails here, and both ends of the list are shown.
        ASSERT_EQ(constats.size(), a.nombre)
            << (constats.empty() ? std::string() : constats[0] + " | " + constats.back());
        for (const std::string& c : constats) EXPECT_EQ(c.rfind(a.debut, 0), 0u) << c;
        // Two warnings with compte false must leave the counter at 0; one failure with compte true
        // must raise it by 1.
        EXPECT_EQ(compteur, a.compte ? static_cast<int>(a.nombre) : 0);
    }
}

// The first row of the table that follows the marker, and its largest and smallest rows.
struct Rangees {
    // Indices into the vector of lines, -1 when not found. somme is the line that closes the
    // table, so the rows lie in [premiere, somme), mixed with any line that is not a row.
    int premiere = -1, plusGrande = -1, plusPetite = -1, somme = -1;
};
// Reads from the first line matching the marker down to the "- Sum =" line or a line beginning
// with "#O-O". Later tables under the same title are not looked at.
Rangees RangeesTable(const std::vector<std::string>& l, const std::string& marqueur) {
    Rangees r;
    const int debut = Trouver(l, marqueur);
    if (debut < 0) return r;
    // Starting below 0 and at 1e300 lets the first row take both places, even when its value is 0.
    double haut = -1, bas = 1e300;
    for (int i = debut + 1; i < static_cast<int>(l.size()); ++i) {
        const std::string& s = l[static_cast<size_t>(i)];
        const size_t k = s.find_first_not_of(' ');
        if (k == std::string::npos) continue;
        if (s.compare(k, 7, "- Sum =") == 0 || s.rfind("#O-O", 0) == 0) {
            r.somme = i;
            break;
        }
        // Titles and column headings do not begin with a digit and are skipped. The cast is needed
        // because isdigit is undefined for negative values, which accented bytes can have as plain
        // char.
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) continue;
        if (r.premiere < 0) r.premiere = i;
        double v = 0;
        {
            // The value is the fourth field, the one ChangerChamp calls 3; the three before it are
            // read as text and dropped.
            std::istringstream in(s);
            std::string g, x1, x2;
            in >> g >> x1 >> x2 >> v;
        }
        // Strict comparisons keep the first of equal rows: values 0, 5, 5, 0 give the second row
        // as largest and the first as smallest.
        if (v > haut) {
            haut = v;
            r.plusGrande = i;
        }
        if (v < bas) {
            bas = v;
            r.plusPetite = i;
        }
    }
    return r;
}

}  // namespace

TEST_F(BancMonteCarlo, ForwardResultsAgreeWithThemselvesAndEachAlterationGivesOneFinding) {
    const std::vector<std::string> f = FichierDirect();
    // Fatal, because the indices taken below would make no sense in a file that was not written
    // properly.
    ASSERT_GT(f.size(), 40u);
    // Compared with itself: nothing found, every section visited, the run time returned.
    const Resultat soi = Comparer(f, f, false);
    EXPECT_TRUE(soi.retour);
    // The streamed text is evaluated only when the check fails, that is when there is at least one
    // finding, so front() is never called on an empty vector.
    EXPECT_TRUE(soi.constats.empty()) << soi.constats.front();
    EXPECT_EQ(soi.compteur, 0);
    // The tallies prove that the comparison recognised the sections; agreement alone could also
    // come from reading next to nothing.
    const BilanComparaisonMC& b = banc->DernierBilan();
    EXPECT_TRUE(b.dureeLue);
    EXPECT_TRUE(b.missionLue);
    EXPECT_EQ(b.lignesResume, 2);
    EXPECT_EQ(b.volumes, 2);
    EXPECT_GE(b.tables, b.volumes);
    EXPECT_GT(b.lignesTables, 8);
    EXPECT_GT(soi.duree, 0.0);
    EXPECT_EQ(lignes.back(), "Comparaison terminé avec 0 erreur(s)");
    // A source on an element names it in the run's description, a line that begins with
    // "Name" too: the summary is still the one under its title.
    {
        std::vector<std::string> g = f;
        const int description = Trouver(g, "^# Run description");
        ASSERT_GE(description, 0);
        // The same line goes into both files, so any finding could only come from taking it for
        // the summary's heading.
        g.insert(g.begin() + description + 1, "Name                 : Region -> Element 1");
        const Resultat x = Comparer(g, g, false);
        EXPECT_TRUE(x.constats.empty()) << x.constats.front();
        EXPECT_EQ(banc->DernierBilan().lignesResume, 2);
        EXPECT_EQ(banc->DernierBilan().volumes, 2);
    }

    // The indices are found once in the unaltered file. They hold for the copies because the cases
    // rewrite lines in place and insert none.
    const int duree = Trouver(f, "^Run time +: ");
    const int mission = Trouver(f, "^Mission duration +: ");
    const int nom = Trouver(f, "^ *Name ");
    ASSERT_GE(duree, 0);
    ASSERT_GE(mission, 0);
    ASSERT_GE(nom, 0);
    const int resume = nom + 1;
    const Rangees photons = RangeesTable(f, "^# Flux of Detected Photons");
    ASSERT_GE(photons.premiere, 0);
    // The case that moves half of one row to the other needs two distinct rows.
    ASSERT_NE(photons.plusGrande, photons.plusPetite);
    // The fields of a summary row: k, "-", the name's words, energy, unit, dose, "rad", error.
    const auto champ = [&](int depuisFin) {
        std::istringstream in(f[static_cast<size_t>(resume)]);
        std::vector<std::string> m;
        for (std::string s; in >> s;) m.push_back(s);
        // "( 12.3 %)" or "(100.0 %)": the error's fields are the last two or three.
        int fin = static_cast<int>(m.size());
        // Counting from the end copes with names of any number of words. "1 - Al slab 2.0 MeV 3.0
        // rad ( 12.3 %)" has 11 fields and "(" at 8, so fin is 8: champ(4) is field 4, the energy,
        // and champ(2) is field 6, the dose. With "(100.0 %)" there are 10 fields, the third from
        // the end is "rad", and fin is 8 again.
        if (m[static_cast<size_t>(fin - 3)] == "(") fin -= 3;
        else fin -= 2;
        return fin - depuisFin;
    };
    const std::vector<Alteration> cas = {
        {"run time 1.5 times longer",
         [&](auto& c, auto&) {
             c[duree] = ChangerChamp(c[duree], 3, Fois(1.5));
             return true;
         },
         "Echec : La régression des performances", true, true},
        {"other mission duration",
         [&](auto& c, auto&) {
             // The one case of this list where the comparison returns false: different mission
             // durations are more than a difference to report.
             c[mission] = ChangerChamp(c[mission], 3, Fois(2));
             return true;
         },
         "Echec : La durée de la mission n'est pas la même.", true, false},
        {"mission label in another language",
         [&](auto& c, auto&) {
             // The first 16 bytes are exactly "Mission duration". The value stays as it was, so
             // the finding comes from the label alone.
             c[mission].replace(0, 16, "Durée mission   ");
             return true;
         },
         "Echec : section missing", true, true},
        {"summary energy",
         [&](auto& c, auto&) {
             c[resume] = ChangerChamp(c[resume], champ(4), Fois(1.5));
             return true;
         },
         "Echec : [L", true, true},
        {"summary dose",
         [&](auto& c, auto&) {
             c[resume] = ChangerChamp(c[resume], champ(2), Fois(0.5));
             return true;
         },
         "Echec : [L", true, true},
        {"summary name",
         [&](auto& c, auto&) {
             // Field 2 is the first word of the name, after the number and the dash.
             c[resume] = ChangerChamp(c[resume], 2, Texte_("Cu"));
             return true;
         },
         "Echec : [L", true, true},
        {"energy bound of a fluence row",
         [&](auto& c, auto&) {
             c[photons.premiere] = ChangerChamp(c[photons.premiere], 2, Fois(1.01));
             return true;
         },
         "Echec : [L", true, true},
        {"fluence total",
         [&](auto& c, auto&) {
             // Multiplying the largest row moves the total well out of tolerance. The single
             // finding expected is the one on the total; the shares, which change too, must not
             // add theirs.
             c[photons.plusGrande] = ChangerChamp(c[photons.plusGrande], 3, Fois(10));
             return true;
         },
         "Echec : [L", true, true},
        // Both rows then stand out, as warnings.
        {"fluence shares, same total",
         [&](auto& c, auto& r) {
             // Half of the largest row moved to the smallest one.
             const auto valeur = [&](int i) {
                 // The reference copy is still identical to the original here, so it serves as the
                 // source of both values.
                 std::istringstream in(r[i]);
                 std::string g, x1, x2;
                 double v = 0;
                 in >> g >> x1 >> x2 >> v;
                 return v;
             };
             const double grand = valeur(photons.plusGrande), petit = valeur(photons.plusPetite);
             // With rows of 8 and 2, the copy gets 4 and 6: the total stays 10 and just the two
             // shares differ, hence two findings.
             c[photons.plusGrande] =
                 ChangerChamp(c[photons.plusGrande], 3, Texte_(std::to_string(grand / 2)));
             c[photons.plusPetite] =
                 ChangerChamp(c[photons.plusPetite], 3, Texte_(std::to_string(petit + grand / 2)));
             // With a largest row of 0 nothing would have moved and the case would prove nothing.
             return grand > 0;
         },
         "Attention : [L", false, true, 2},
        {"truncated copy",
         [&](auto& c, auto&) {
             // A single finding is expected: the missing lines must not be reported one by one as
             // well.
             c.resize(c.size() - 3);
             return true;
         },
         "Echec : the results files differ in length", true, true},
        {"zero reference totals",
         [&](auto&, auto& r) {
             for (int i = photons.premiere; i < photons.somme; ++i)
                 r[i] = ChangerChamp(r[i], 3, Texte_("0.00000e+00"));
             return true;
         },
         "Echec : [L", true, true},
    };
    VerifierAlterations(f, cas, [&](const auto& c, const auto& r) {
        const Resultat x = Comparer(c, r, false);
        return std::tuple<bool, int, std::vector<std::string>>{x.retour, x.compteur, x.constats};
    });
    // The zero totals are reported as a ratio that is no number.
    std::vector<std::string> r = f;
    // Repeated outside the list because the cases check the beginning of a finding, whereas this
    // looks at its wording further on.
    for (int i = photons.premiere; i < photons.somme; ++i)
        r[i] = ChangerChamp(r[i], 3, Texte_("0.00000e+00"));
    const Resultat zero = Comparer(f, r, false);
    ASSERT_EQ(zero.constats.size(), 1u);
    EXPECT_NE(zero.constats[0].find("not a finite number"), std::string::npos) << zero.constats[0];
}

TEST_F(BancMonteCarlo, AdjointResultsAgreeWithThemselvesAndEachAlterationGivesOneFinding) {
    const std::vector<std::string> f = FichierAdjoint();
    ASSERT_GT(f.size(), 30u);
    const Resultat soi = Comparer(f, f, true);
    EXPECT_TRUE(soi.retour);
    EXPECT_TRUE(soi.constats.empty()) << soi.constats.front();
    const BilanComparaisonMC& b = banc->DernierBilan();
    EXPECT_TRUE(b.dureeLue);
    EXPECT_TRUE(b.missionLue);
    // One row for the ball, which carries the doses of both particles.
    EXPECT_EQ(b.lignesResume, 1);
    EXPECT_EQ(b.volumes, 2);  // the electron and the photon calculation
    EXPECT_EQ(b.tables, 4);   // out of the world and transmitted, for each
    EXPECT_GT(b.lignesTables, 8);
    EXPECT_GT(soi.duree, 0.0);

    const int nom = Trouver(f, "^ *Name ");
    ASSERT_GE(nom, 0);
    const int resume = nom + 1;
    // Fields of the row split at blanks, "(", ")" and "%": name, e-dose, rad, e-error, photon
    // dose, rad, photon error, total, rad.
    const auto doseBrute = [&](int n) {
        // The n-th number of the row (0: electron dose, 1: its error, 2: photon dose, 3: its
        // error, 4: total), as the text position of its first character.
        const std::regex nombre("[0-9][0-9.]*(e[-+][0-9]+)?");
        // Numbers are counted over the whole row, name included, so this depends on the ball's
        // name having no digit. Positions are measured in the original row f and used on the
        // copies.
        auto debut = std::sregex_iterator(f[resume].begin(), f[resume].end(), nombre);
        for (int k = 0; k < n; ++k) ++debut;
        return std::make_pair(static_cast<size_t>(debut->position()),
                              static_cast<size_t>(debut->length()));
    };
    // The number written in the same width (a dose as "%.3e", an error as "%.3g").
    const auto poser = [&](std::vector<std::string>& c, int n, double v) {
        const auto [p, l] = doseBrute(n);
        char t[64];
        // A dose such as "1.234e-05" takes 9 characters and an error fewer, so the width tells
        // which format to use.
        std::snprintf(t, sizeof t, l >= 9 ? "%.3e" : "%.3g", v);
        std::string texte = t;
        // Padding with blanks keeps the row's length, so the positions found in f stay right for a
        // second change to the same copy.
        texte.resize(l, ' ');
        c[resume].replace(p, l, texte);
    };
    const auto changer = [&](std::vector<std::string>& c, int n, double x) {
        const auto [p, l] = doseBrute(n);
        poser(c, n, std::strtod(c[resume].substr(p, l).c_str(), nullptr) * x);
    };
    const Rangees entrees = RangeesTable(f, "^# Number of Adjoint Particles");
    const Rangees hors = RangeesTable(f, "^# Adjoint Particles Out of the World");
    const Rangees transmise = RangeesTable(f, "^# Transmitted fluence");
    ASSERT_GE(entrees.premiere, 0);
    ASSERT_GE(hors.premiere, 0);
    ASSERT_GE(transmise.premiere, 0);
    const std::vector<Alteration> cas = {
        {"electron dose",
         [&](auto& c, auto&) {
             // The total is left alone and still just one finding is expected: each column is
             // compared by itself, without checking that the parts add up. Findings on this
             // summary are spelled "Echec:" without a blank, those on the tables "Echec :".
             changer(c, 0, 1.5);
             return true;
         },
         "Echec: [L", true, true},
        {"electron error",
         [&](auto& c, auto&) {
             // The statistical error differs by half, yet this is a warning: it neither raises the
             // counter nor changes the result.
             changer(c, 1, 1.5);
             return true;
         },
         "Attention: [L", false, true},
        // The photons of this model deposit nothing: both files get a dose.
        {"photon dose",
         [&](auto& c, auto& r) {
             poser(r, 2, 1e-6);
             poser(c, 2, 1.5e-6);
             return true;
         },
         "Echec: [L", true, true},
        {"total dose",
         [&](auto& c, auto&) {
             changer(c, 4, 1.5);
             return true;
         },
         "Echec: [L", true, true},
        {"adjoint particles entered",
         [&](auto& c, auto&) {
             c[entrees.plusGrande] = ChangerChamp(c[entrees.plusGrande], 3, Fois(2));
             return true;
         },
         "Echec : [L", true, true},
        {"out of the world total",
         [&](auto& c, auto&) {
             c[hors.plusGrande] = ChangerChamp(c[hors.plusGrande], 3, Fois(10));
             return true;
         },
         "Echec : [L", true, true},
        {"transmitted fluence total",
         [&](auto& c, auto&) {
             c[transmise.plusGrande] = ChangerChamp(c[transmise.plusGrande], 3, Fois(10));
             return true;
         },
         "Echec : [L", true, true},
        {"energy bound",
         [&](auto& c, auto&) {
             c[hors.premiere] = ChangerChamp(c[hors.premiere], 2, Fois(1.01));
             return true;
         },
         "Echec : [L", true, true},
        {"truncated copy",
         [&](auto& c, auto&) {
             c.resize(c.size() - 2);
             return true;
         },
         "Echec : the results files differ in length", true, true},
    };
    VerifierAlterations(f, cas, [&](const auto& c, const auto& r) {
        const Resultat x = Comparer(c, r, true);
        return std::tuple<bool, int, std::vector<std::string>>{x.retour, x.compteur, x.constats};
    });

    // Totals of 96 against 100 pass, 95 against 100 fail (a single row holding them).
    for (const auto& [calcule, attendu] : {std::pair{"96", 0u}, std::pair{"95", 1u}}) {
        SCOPED_TRACE(calcule);
        std::vector<std::string> c = f, r = f;
        for (int i = hors.premiere; i < hors.somme; ++i) {
            const bool premier = i == hors.premiere;
            // With everything in the first row the shares are identical in both files, so the
            // total is the one thing that can differ. 96 is 4% off and 95 is 5% off, which places
            // the limit between them or at 5% itself.
            r[i] = ChangerChamp(r[i], 3, Texte_(premier ? "100" : "0"));
            c[i] = ChangerChamp(c[i], 3, Texte_(premier ? calcule : "0"));
        }
        EXPECT_EQ(Comparer(c, r, true).constats.size(), attendu);
    }
}

TEST_F(BancMonteCarlo, DurationsUnitsEnergiesAndBoundsFollowTheirTolerances) {
    const std::vector<std::string> f = FichierDirect();
    const int duree = Trouver(f, "^Run time +: ");
    ASSERT_GE(duree, 0);
    // Keeps the label with its " : " (three characters), so that each case supplies the value and
    // the unit.
    const std::string etiquette = f[duree].substr(0, f[duree].find(" : ") + 3);
    // The change is (reference - computed) / reference, positive when the run got faster: 9 s
    // against 10 s gives 10%, 12 s gives -20%. 5% slower passes and 10% slower is a finding. The
    // last two cases need the units converted: 2 mn is 120 s and 500 ms is 0.5 s. A null text
    // means that the printed change is not checked.
    struct Cas {
        const char* calcule;
        const char* reference;
        const char* evolution;
        size_t constats;
    } cas[] = {
        {"9 s ", "10 s ", "10.000%", 0}, {"12 s ", "10 s ", "-20.000%", 1},
        {"11 s ", "10 s ", nullptr, 1},  {"21 s ", "20 s ", "-5.000%", 0},
        {"2 mn", "120 s ", "0.000%", 0}, {"500 ms", "0.5 s ", "0.000%", 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(k.calcule) + " / " + k.reference);
        std::vector<std::string> c = f, r = f;
        c[duree] = etiquette + k.calcule + " (Threads : 1)";
        r[duree] = etiquette + k.reference + " (Threads : 1)";
        const Resultat x = Comparer(c, r, false);
        EXPECT_EQ(x.constats.size(), k.constats);
        if (k.evolution != nullptr) {
            const std::string attendu =
                std::string("Evolution des performances (valeurCalculé/valeurReference) : ") +
                k.evolution;
            // The whole line must be equal, so the three decimals and the sign are checked too.
            EXPECT_NE(std::find(lignes.begin(), lignes.end(), attendu), lignes.end()) << attendu;
        }
    }
    // The unit is matched exactly, case and blanks included, since "MeV" and "meV" are nine orders
    // of magnitude apart. A text that is not a known unit gives a factor of 1.
    EXPECT_EQ(FacteurEnergie("MeV"), 1e6);
    EXPECT_EQ(FacteurEnergie("mev"), 1.0);
    EXPECT_EQ(FacteurEnergie("MeV "), 1.0);
    EXPECT_EQ(FacteurEnergie("keV"), 1e3);
    EXPECT_EQ(FacteurEnergie("meV"), 1e-3);

    // 1.00 MeV and 1000 keV are the same energy.
    const int resume = Trouver(f, "^ *Name ") + 1;
    const std::regex energie("[0-9.]+(e[-+][0-9]+)? +(eV|keV|MeV|GeV|meV|TeV)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(f[resume], m, energie)) << f[resume];
    std::vector<std::string> c = f, r = f;
    // Number and unit are replaced together at a position found in f, valid for both copies as
    // they are still unaltered.
    c[resume].replace(static_cast<size_t>(m.position()), static_cast<size_t>(m.length()),
                      "1.00 MeV");
    r[resume].replace(static_cast<size_t>(m.position()), static_cast<size_t>(m.length()),
                      "1000 keV");
    EXPECT_TRUE(Comparer(c, r, false).constats.empty());

    // Bounds within 1e-6 agree; 2e-6 apart they do not.
    const Rangees t = RangeesTable(f, "^# Flux of Detected Photons");
    for (const auto& [borne, attendu] : {std::pair{"1.0000009", 0u}, std::pair{"1.000002", 1u}}) {
        std::vector<std::string> a = f, b = f;
        // Both files get a chosen bound in field 1, so the difference is known exactly: 9e-7 for
        // the first case.
        a[t.premiere] = ChangerChamp(a[t.premiere], 1, Texte_(borne));
        b[t.premiere] = ChangerChamp(b[t.premiere], 1, Texte_("1.0"));
        EXPECT_EQ(Comparer(a, b, false).constats.size(), attendu) << borne;
    }
}

TEST_F(BancMonteCarlo, MissingOrUnreadableFilesAreCountedFailures) {
    // An arbitrary value that must survive: a comparison that cannot open its files leaves the
    // duration alone.
    double duree = -7;
    EXPECT_FALSE(banc->ComparerMonteCarloDirect(tests + "/mtc/absent.dat", duree));
    EXPECT_EQ(banc->NombreErreursDirect(), 1);
    EXPECT_EQ(duree, -7);
    ASSERT_FALSE(lignes.empty());
    // The message goes on with the second path after " ou "; its beginning is enough here.
    EXPECT_EQ(lignes.back().rfind(
                  "Echec : Impossible d'ouvrir le fichier " + tests + "/mtc/absent.dat ou ", 0),
              0u);
    // A file without any section: each missing one is a failure, never a pass.
    const Resultat vide = Comparer({"# nothing here", ""}, {"# nothing here", ""}, true);
    EXPECT_EQ(vide.constats.size(), 3u);
    EXPECT_EQ(vide.compteur, 3);
    // The adjoint counter holds just these 3, although the direct one already stood at 1.
    EXPECT_EQ(banc->NombreErreursAdjoint(), 3);
}

TEST(BancHistoires, CountsBatchesSourcesAndFigures) {
    EXPECT_EQ(HistoiresBancDirect(9, 0), 750000);
    EXPECT_EQ(HistoiresBancDirect(10, 0), 690000);
    EXPECT_EQ(HistoiresBancDirect(11, 0), 683999);
    EXPECT_EQ(HistoiresBancDirect(250, 0), 150000);
    EXPECT_EQ(HistoiresBancDirect(5, 3), 9375);
    // In these cases the batch size divides the count, so no history is lost: 625 batches of 15,
    // 2000 of 375, and 303 of 11 for 3333.
    EXPECT_EQ(HistoiresParLotBanc(9375), 15);
    EXPECT_EQ(HistoiresParLotBanc(750000), 375);
    EXPECT_EQ(HistoiresParLotBanc(3333), 11);
    // A reduced count below ten is one batch.
    EXPECT_EQ(HistoiresParLotBanc(5), 5);
    EXPECT_EQ(HistoiresParLotBanc(1), 1);

    // Without a usable source the choice falls back on the sphere, with four times the histories:
    // 750000 becomes 3000000. Index 0 is warned about both kinds of source, whereas index 1 below
    // is warned about the surface alone.
    const SourceBanc sphere = ChoisirSourceBanc(0, false, 750000);
    EXPECT_EQ(sphere.genre, SourceBanc::SPHERE);
    EXPECT_EQ(sphere.histoires, 3000000);
    EXPECT_EQ(sphere.avertissements,
              (std::vector<std::string>{"Attention : il n'y a pas de source volumique",
                                        "Attention : il n'y a pas de source surfacique"}));
    const SourceBanc impaire = ChoisirSourceBanc(1, false, 9375);
    EXPECT_EQ(impaire.avertissements,
              std::vector<std::string>{"Attention : il n'y a pas de source surfacique"});
    EXPECT_EQ(impaire.histoires, 37500);
    EXPECT_EQ(ChoisirSourceBanc(3, true, 9375).genre, SourceBanc::SURFACE);
    EXPECT_EQ(ChoisirSourceBanc(3, true, 9375).histoires, 9375);
    EXPECT_EQ(ChoisirSourceBanc(2, true, 10).genre, SourceBanc::VOLUME);

    EXPECT_EQ(HistoiresBancAdjoint(3), 3333);
    // Zero calculations must give zero histories and not a division by zero.
    EXPECT_EQ(HistoiresBancAdjoint(0), 0);
    const std::string chemin =
        CheminResultatsDetecteur("/b", "TestG4", HistoiresBancAdjoint(3), true, true);
    // The 17 characters of the ending hold the histories per calculation, so runs of different
    // sizes get different files.
    EXPECT_EQ(chemin.substr(chemin.size() - 17), "_3333_MCA_ele.dat");
    // The count is that of histories really run, 3 times 3333 = 9999, and not a rounded 10000.
    EXPECT_DOUBLE_EQ(FigurePerformance(3 * HistoiresBancAdjoint(3), 4.0), 9999 / 4.0);
    // Without a duration there is no figure, never N / -1.
    EXPECT_EQ(FigurePerformance(100, -1.0), -1.0);
    EXPECT_EQ(FigurePerformance(100, 0.0), -1.0);
    // A NaN is false in every ordered comparison, so a test written as "duration <= 0" would let
    // it through.
    EXPECT_EQ(FigurePerformance(100, std::nan("")), -1.0);
}

TEST_F(BancMonteCarlo, PerformanceSummaryAddsDatedRowsAndColumns) {
    const std::string csv = validations + "MonteCarloDirectPerformance.csv";
    date.tm_mday = 5;
    // tm counts months from 0, so 2 is March, and years from 1900.
    date.tm_mon = 2;
    date.tm_year = 2015 - 1900;
    date.tm_hour = 14;
    date.tm_min = 7;
    banc->EcrirePerformances({{"boite", 123.456f}, {"sphere", 7.25f}}, csv);
    // The summary does not exist yet and is created with its heading. Fields end with ";" and
    // lines with "\r\n", decimals use a comma, and the day has no leading zero. 123.456 is not
    // exact as a float, hence 123,456001.
    EXPECT_EQ(Lire(csv), "Date;boite;sphere;\r\n5/03/2015 14:07;123,456001;7,250000;\r\n");
    date.tm_mday = 12;
    banc->EcrirePerformances({{"boite", 1.5f}, {"sphere", 2.0f}}, csv);
    EXPECT_EQ(Lire(csv),
              "Date;boite;sphere;\r\n5/03/2015 14:07;123,456001;7,250000;\r\n"
              "12/03/2015 14:07;1,500000;2,000000;\r\n");
    // A new model adds a column; a model absent from the run gets an empty field; a name with
    // ";" stays one column and one that a spreadsheet would read as a formula is quoted; a
    // figure of -1 is no measurement.
    banc->EcrirePerformances({{"cone", 3.0f}, {"sphere", -1.0f}, {"a;b", 4.0f}, {"=1+1", 5.0f}},
                             csv);
    // New columns go after the existing ones, in the order '=1+1, a_b, cone and not that of the
    // call. The earlier rows are not padded for them. In the last row boite is absent and sphere
    // is -1, which gives the two empty fields.
    EXPECT_EQ(
        Lire(csv),
        "Date;boite;sphere;'=1+1;a_b;cone;\r\n5/03/2015 14:07;123,456001;7,250000;\r\n"
        "12/03/2015 14:07;1,500000;2,000000;\r\n12/03/2015 14:07;;;5,000000;4,000000;3,000000;\r\n");
    // The temporary copy must not be left behind after the summary has been replaced.
    EXPECT_FALSE(FichierExiste(validations + "tmp_MonteCarloDirectPerformance.csv"));

    // The summary is UTF-8; one written before in Latin-1 keeps its columns, which this run's
    // names meet, and is written again in UTF-8.
    const std::string ancien = validations + "ancien.csv";
    // The byte EA is "ê" in Latin-1, but followed by "t" it is not valid UTF-8, which is what
    // tells the two encodings apart.
    ASSERT_TRUE(EcrireTexte(ancien, "Date;t\xEAte;\r\n1/01/2014 10:00;1,000000;\r\n"));
    banc->EcrirePerformances({{"t\xC3\xAAte", 2.0f}, {"\xC3\xA9cran", 3.0f}}, ancien);
    EXPECT_EQ(Lire(ancien),
              "Date;t\xC3\xAAte;\xC3\xA9cran;\r\n1/01/2014 10:00;1,000000;\r\n"
              "12/03/2015 14:07;2,000000;3,000000;\r\n");

    // A summary whose first field is not the date column keeps its columns, with a note.
    const std::string autre = validations + "autre.csv";
    ASSERT_TRUE(EcrireTexte(autre, "boite;sphere;\r\n1;2;\r\n"));
    lignes.clear();
    banc->EcrirePerformances({{"sphere", 2.0f}}, autre);
    // The first column takes the date whatever its heading, so the figure still lands in the
    // second field, under sphere.
    EXPECT_EQ(Lire(autre), "boite;sphere;\r\n1;2;\r\n12/03/2015 14:07;2,000000;\r\n");
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0].rfind("Attention", 0), 0u);

    // A summary that cannot be replaced keeps its rows and says so.
    const std::string bloque = validations + "bloque/x.csv";
    // The directory bloque was never created, so the file cannot be written. The call must return
    // normally and report it as its last line.
    banc->EcrirePerformances({{"boite", 1.0f}}, bloque);
    EXPECT_FALSE(FichierExiste(bloque));
    EXPECT_EQ(lignes.back(), "Impossible de creer le fichier de rapport");
}

// The bench's electron spectrum reads as the adjoint stage reads it (a table, MeV, per cm² per
// MeV) without any question: its 40 energies from 0.04 to 7 MeV with their fluxes.
TEST_F(BancMonteCarlo, BenchSpectrumReadsAsATableWithoutAQuestion) {
    // Holds back messages while it lives, so it has to exist before the reading; a count of 0 then
    // shows that nothing was asked or reported.
    SilenceMessages silence;
    CSpectreEnergie s;
    s.SetFormatFichier(301);
    s.SetUniteEnergie(2);
    s.SetUniteFlux(8);
    // The file comes from the build's installation and not from the fixture's directory. A failed
    // reading stops the test before the table is indexed.
    ASSERT_TRUE(
        s.LireFichier(std::string(VOSTREL_BIN_DIR) + "/Validations/AutoTests/elcn12_2.dat"));
    EXPECT_EQ(silence.NombreRetenus(), 0u);
    ASSERT_EQ(s.GetNombrePoints(), 40);
    EXPECT_NEAR(s.GetTableBrute().GetX(0), 0.04, 1e-12);
    EXPECT_NEAR(s.GetTableBrute().GetX(39), 7.0, 1e-9);
    // The fluxes follow 1e8 * exp(-E / 0.5), about 9.23e7 at 0.04 MeV. Checking the ratio against
    // 1 makes the tolerance relative, as 1e-9 in absolute terms would be finer than a double
    // resolves at that size.
    EXPECT_NEAR(s.GetTableBrute().GetY(0) / (1e8 * std::exp(-0.04 / 0.5)), 1.0, 1e-9);
}
