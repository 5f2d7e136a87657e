// The scoring of the generated application: the whole project with histograms (each kind) and in
// the single-event-effect mode compiled and linked against the stand-in toolkit; the group
// tables, the detectors' and event action's accounting and the three result files through a
// scripted sequence of steps; the ray-file loop of the single-event-effect mode.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "geant4_export/tests/OutilsGeant4.h"

namespace {

class ScoringTest : public Geant4Test {
protected:
    // The generator with scoring histograms of kind type.
    void Remplir(CGeant4& g, const std::string& nom, int32_t type) {
        CComposant* e = modele_.Element("Element 1");
        ModeleTest::Enfant(e, CComposant::Boite, "Box", true)->DefinirBoite(10, 20, 30, 0, 1);
        Preparer(g, modele_, nom);
        g.volumeSensible = e->GetEnfant(0);
        g.nomVolumeSensible = "Sensitive";
        g.nomParticule = "proton";
        g.nomParticuleHisto = "proton";
        g.energieIncidente = 100;
        g.nombreTirs = 250;
        g.scenario = "hadron-em-ln";
        g.typePosition = "Point";
        g.faireHistogramme = true;
        g.typeDetecteur = type;
        g.dose = &dose_;
        g.spectreLET = &let_;
        g.interactions = &inter_;
    }

    // Compiles every generated source with the extra files into <project>/programme.
    // The compiler command of Lier.
    std::vector<std::string> CommandeLien(const std::string& p,
                                          const std::vector<std::string>& extra, bool renommer) {
        std::vector<std::string> sources;
        for (const std::string& f : ListerDossier(p))
            if (f.size() > 3 && f.compare(f.size() - 3, 3, ".cc") == 0)
                sources.push_back(p + "/" + f);
        for (const std::string& f : ListerDossier(p + "/src")) sources.push_back(p + "/src/" + f);
        sources.insert(sources.end(), extra.begin(), extra.end());
        std::vector<std::string> options = {"-Wall", "-Wno-unused-variable",
                                            "-Wno-unused-but-set-variable"};
        if (!extra.empty() && renommer) options.push_back("-Dmain=main_genere");
        return CommandeConstruction(p, sources, options, p + "/programme");
    }
    // The link's result: the program's path, or "" with the compiler's messages reported.
    std::string Resultat(const std::string& p, const ResultatProcessus& r) {
        const std::string journal = p + "-cc.txt";
        EXPECT_TRUE(r.Reussi()) << Lire(journal);
        EXPECT_EQ(Lire(journal), "");
        return r.Reussi() ? p + "/programme" : std::string();
    }
    // The single-event-effect mode as the ion-transport analysis fills it: every element a
    // sensitive volume, a critical charge of 1e5 electrons.
    void RemplirSEE(CGeant4& g, const std::string& nom, const std::string& liste, int32_t fichiers,
                    double surface) {
        Remplir(g, nom, 600);
        g.modeSEE = true;
        g.nombreElectronsCritique = 1e5;
        g.fichierListeSpectres = liste;
        g.nombreFichiersSpectres = fichiers;
        g.facteurSurface = surface;
        g.matriceSEE = &identite_;
        for (const auto& e : modele_.region->enfants) g.volumesSensiblesSEE.push_back(e.get());
    }

    // With renommer, the generated main is renamed main_genere so that a test program drives it.
    std::string Lier(const std::string& p, const std::vector<std::string>& extra,
                     bool renommer = true) {
        return Resultat(p,
                        ProcessusExecuter(CommandeLien(p, extra, renommer), p, -1, p + "-cc.txt"));
    }

    // Lines of the output starting with the tag (tag removed).
    static std::vector<std::string> Lignes(const std::string& sortie, const std::string& tag) {
        std::vector<std::string> v;
        std::istringstream in(sortie);
        std::string l;
        while (std::getline(in, l))
            if (l.rfind(tag + " ", 0) == 0) v.push_back(l.substr(tag.size() + 1));
        return v;
    }

    // The run date after the title's tabs and the creation line, each up to its line end.
    static std::string MasquerDates(const std::string& s) {
        std::istringstream in(s);
        std::string l, r;
        while (std::getline(in, l)) {
            const size_t tab = l.find("\t\t\t");
            if (l.rfind("#   GEANT4 - ", 0) == 0 && tab != std::string::npos)
                l = l.substr(0, tab) + "\t\t\tDATE";
            if (l.rfind("# Creation: ", 0) == 0) l = "# Creation: DATE";
            r += l + "\n";
        }
        return r;
    }

    ModeleTest modele_;
    CG4Dose dose_;
    CG4LETSpectrum let_;
    CG4Interactions inter_;
    CMatrice identite_;
};

std::string Donnee(const std::string& f) { return std::string(VOSTREL_TEST_DATA) + "/" + f; }

}  // namespace

// Each kind links into one program that runs in batch mode and writes its result file; the
// single-event-effect project links too.
TEST_F(ScoringTest, EveryScoringVariantLinksAndRuns) {
    const struct {
        int32_t type;
        const char* fichier;
    } kinds[] = {{600, "resu.dat"}, {601, "LET_Spectrum.dat"}, {602, "NuclearInteractions.dat"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.type);
        CGeant4 g;
        Remplir(g, "kind" + std::to_string(k.type), k.type);
        ASSERT_TRUE(g.EcrireProjet().empty());
        const std::string programme = Lier(g.dossierProjet, {});
        if (programme.empty()) continue;
        const std::string travail = dossier + "run" + std::to_string(k.type);
        CreerDossiers(travail);
        const std::string sortie = travail + "/sortie.txt";
        const ResultatProcessus r = ProcessusExecuter({programme}, travail, 60, sortie);
        ASSERT_TRUE(r.termine);
        EXPECT_EQ(r.code, 0) << Lire(sortie);
        EXPECT_NE(Lire(sortie).find("/control/execute EssaiTrack.mac"), std::string::npos);
        // The detector construction chose the kind: its result file, and only that one.
        for (const char* f : {"resu.dat", "LET_Spectrum.dat", "NuclearInteractions.dat"})
            EXPECT_EQ(FichierExiste(travail + "/" + f), std::string(f) == k.fichier) << f;
    }
}

// The group tables the generated Histogram builds from the settings, as a table: the group
// count, the edges and the step text written into Histogram.cc.
TEST_F(ScoringTest, GroupTablesFollowTheSettings) {
    struct Cas {
        const char* nom;
        bool lineaire, parPas;
        double emin, emax, pas;
        int32_t nb;
        const char* pasEcrit;
        int groupes;
        double premierHaut, dernierHaut;
    } cas[] = {
        {"linear by width", true, true, 0, 100, 1.0, 1000, "G4double stepE = 1.000000; // MeV", 100,
         1, 100},
        {"linear by number", true, false, 0, 10, 0, 4, "G4double stepE = 2.500000; // MeV", 4, 2.5,
         10},
        {"log by number", false, false, 0.001, 100, 0, 1000, "G4double stepE = 0.005000; // MeV",
         1000, 0.001 * std::pow(10., 0.005), 100},
        {"log by width", false, true, 1, 1000, 0.0008, 0, "G4double stepE = 0.000800; // MeV", 3750,
         std::pow(10., 0.0008), 1000},
        // A step below 5e-7 keeps its digits; six decimals would make it 0 and the loop endless.
        {"tiny step", true, true, 0, 1e-6, 1e-7, 0,
         "G4double stepE = 9.9999999999999995e-08; // MeV", 10, 1e-7, 1e-6},
    };
    // Every project written and its link started, then each program run.
    std::vector<std::pair<std::string, int>> liens;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        dose_ = CG4Dose();
        dose_.lineaire = c.lineaire, dose_.parPas = c.parPas;
        if (c.lineaire)
            dose_.eminLin = c.emin, dose_.emaxLin = c.emax, dose_.pasLin = c.pas,
            dose_.nbGroupesLin = c.nb;
        else
            dose_.eminLog = c.emin, dose_.emaxLog = c.emax, dose_.pasLog = c.pas,
            dose_.nbGroupesLog = c.nb;
        CGeant4 g;
        modele_ = ModeleTest();
        Remplir(g, std::string("groups") + std::to_string(&c - cas), 600);
        ASSERT_TRUE(g.EcrireProjet().empty());
        const std::string source = Lire(g.dossierProjet + "/src/Histogram.cc");
        EXPECT_NE(source.find(c.pasEcrit), std::string::npos)
            << source.substr(source.find("stepE"), 60);
        EXPECT_NE(source.find(c.lineaire ? "// Linear stepping" : "// Logarithmic stepping"),
                  std::string::npos);
        const std::string p = g.dossierProjet;
        liens.emplace_back(p, ProcessusLancer(CommandeLien(p, {Donnee("essai_scoring.cc")}, true),
                                              p, p + "-cc.txt"));
    }
    for (size_t k = 0; k < liens.size(); ++k) {
        const Cas& c = cas[k];
        SCOPED_TRACE(c.nom);
        const std::string& p = liens[k].first;
        ASSERT_GT(liens[k].second, 0);
        const std::string programme = Resultat(p, ProcessusAttendre(liens[k].second, 400));
        if (programme.empty()) continue;
        const std::string sortie = p + "/sortie.txt";
        const ResultatProcessus r = ProcessusExecuter({programme, "groupes"}, p, 60, sortie);
        ASSERT_TRUE(r.Reussi()) << Lire(sortie);
        const auto tailles = Lignes(Lire(sortie), "SIZES");
        ASSERT_EQ(tailles.size(), 1u);
        int n = 0, bords = 0, compteurs = 0;
        ASSERT_EQ(std::sscanf(tailles[0].c_str(), "%d %d %d", &n, &bords, &compteurs), 3);
        EXPECT_EQ(n, c.groupes);
        EXPECT_EQ(bords, c.groupes);
        EXPECT_EQ(compteurs, c.groupes + 1);  // the overflow slot
        const auto bordsLus = Lignes(Lire(sortie), "EDGE");
        ASSERT_EQ(bordsLus.size(), 2u);
        double bas = 0, haut = 0, dernierBas = 0, dernierHaut = 0;
        int i = 0;
        ASSERT_EQ(std::sscanf(bordsLus[0].c_str(), "%d %lf %lf", &i, &bas, &haut), 3);
        EXPECT_DOUBLE_EQ(bas, c.emin);
        EXPECT_NEAR(haut, c.premierHaut, 1e-9 * c.premierHaut);
        ASSERT_EQ(std::sscanf(bordsLus[1].c_str(), "%d %lf %lf", &i, &dernierBas, &dernierHaut), 3);
        EXPECT_NEAR(dernierHaut, c.dernierHaut, 1e-9 * c.dernierHaut);
    }
}

// Two events of scripted steps through the compiled TrackerSD, LETSpectrum, Interactions and
// EventAction, then the three result files, compared with files typed from their layouts.
TEST_F(ScoringTest, ScriptedStepsFillTheGroupsAndTheResultFiles) {
    dose_.eminLin = 0, dose_.emaxLin = 10, dose_.pasLin = 1;
    let_.eminLin = 0, let_.emaxLin = 10, let_.pasLin = 2;
    inter_.eminLin = 0, inter_.emaxLin = 50, inter_.pasLin = 10;
    CGeant4 g;
    Remplir(g, "scripted", 600);
    modele_.region->GetEnfant(0)->GetEnfant(0)->densite = 2.33;  // silicon: the LET divides by it
    g.nomVolumeSensible = "Sensitive";
    ASSERT_TRUE(g.EcrireProjet().empty());
    const std::string programme = Lier(g.dossierProjet, {Donnee("essai_scoring.cc")});
    if (programme.empty()) return;
    const std::string travail = dossier + "scripted-run";
    CreerDossiers(travail);
    const std::string sortie = travail + "/sortie.txt";
    const std::string logique = g.nomVolumeSensible + "Logic";
    const ResultatProcessus r =
        ProcessusExecuter({programme, "masse", logique}, travail, 60, sortie);
    ASSERT_TRUE(r.Reussi()) << Lire(sortie);
    const std::string out = Lire(sortie);
    EXPECT_EQ(Lignes(out, "WRITE"), std::vector<std::string>{"1 1 1"});

    // Event 1: the primary deposits 5.0 (an upper edge: group 5), gamma 2 deposits 3.0 and is
    // counted when gamma 3 starts, gamma 3 (7.0) at the end of the event, the electron (150) in
    // the overflow slot. Event 2: the primary's 9.5 in group 9.
    const std::vector<std::string> attendu = {
        "primaries 5 1", "primaries 9 1", "gamma 3 1", "gamma 7 1", "electrons 10 1",
        // LET: 5 MeV over 0.2 cm of silicon = 10.73 (overflow of 0..10), 9.5 over 0.2 cm = 20.4.
        "let 5 2",
        // Incident energies: primaries 50 (overflow) and 60 (overflow); secondaries born outside:
        // gamma 3 (2 MeV), the electron (3 MeV), the neutron (4 MeV); gamma 2 was born inside.
        "interprimaries 5 2", "intersecondaries 0 3"};
    EXPECT_EQ(Lignes(out, "COUNT"), attendu) << out;
    // One event, one number: every secondary of the first event carries 0, as its primary.
    EXPECT_EQ(Lignes(out, "SECONDARYEVENT"), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(Lignes(out, "PRIMARYEVENT"), (std::vector<std::string>{"0", "1"}));

    for (const char* f : {"resu.dat", "LET_Spectrum.dat", "NuclearInteractions.dat"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(MasquerDates(LireTexte(travail + "/" + f)),
                  LireTexte(Donnee(std::string("golden/") + f)));
    }

    // Without a mass the dose has no value: the file says so and prints no number in Gy.
    const ResultatProcessus sansMasse =
        ProcessusExecuter({programme, "-", logique}, travail, 60, sortie);
    ASSERT_TRUE(sansMasse.Reussi()) << Lire(sortie);
    const std::string resu = LireTexte(travail + "/resu.dat");
    EXPECT_NE(resu.find("# Detector mass = 0 kg\n"), std::string::npos);
    // A detector of some milligrams keeps its digits (a fixed six decimals would print 0.000012).
    ASSERT_TRUE(ProcessusExecuter({programme, "petite", logique}, travail, 60, sortie).Reussi())
        << Lire(sortie);
    EXPECT_NE(LireTexte(travail + "/resu.dat").find("# Detector mass = 1.23457e-05 kg\n"),
              std::string::npos);
    EXPECT_EQ(resu.find(" Gy ("), std::string::npos);
    EXPECT_EQ(resu.find("inf"), std::string::npos);

    // A result file that cannot be created: its name on the console, nothing written, false.
    SupprimerFichier(travail + "/LET_Spectrum.dat");
    ASSERT_TRUE(CreerDossiers(travail + "/LET_Spectrum.dat"));
    const ResultatProcessus bloque =
        ProcessusExecuter({programme, "-", logique}, travail, 60, sortie);
    ASSERT_TRUE(bloque.Reussi()) << Lire(sortie);
    EXPECT_EQ(Lignes(Lire(sortie), "WRITE"), std::vector<std::string>{"1 0 1"});
    EXPECT_NE(Lire(sortie).find("Cannot create the result file ./LET_Spectrum.dat"),
              std::string::npos);
}

namespace {

// A ray file in the layout of the ion-transport analysis; each ion: Z, A and its points.
struct Ion {
    int z, a;
    std::vector<std::pair<double, double>> points;
};
std::string FichierRayon(const std::vector<Ion>& ions) {
    std::string s = "#\n# Direction : (0.000e+00, 0.000e+00, -1.000e+00)\n";
    s += "# Direction Normale: (0.000e+00, 6.000e-01, 8.000e-01)\n";
    s += "# Position : (1.000000000e+00, 2.000000000e+00, 3.000000000e+00)\n#\n";
    for (const Ion& i : ions) {
        s += Format(
            "\t#\n\t# Z = %d\n\t# A = %d\n\t#\n\t#Energy\t\tFlux\n\t#MeV/nuc\tion.cm-2(MeV/nuc)-1.s-1\n",
            i.z, i.a);
        for (const auto& p : i.points) s += Format("\t\t\t%.3e \t%.3e \n", p.first, p.second);
        s += "\t\t\t#\n";
    }
    return s;
}

}  // namespace

// The ray-file loop: the ions of every listed file fired group by group, each group's weight,
// the groups below the critical energy, the rate file; an empty list; an unreadable list.
TEST_F(ScoringTest, SingleEventEffectLoopShootsEveryGroupOfEveryRay) {
    const std::string rayons = dossier + "rays";
    CreerDossiers(rayons);
    const std::vector<Ion> fichier1 = {{2, 4, {{1e-3, 10}, {1.0, 20}, {2.0, 5}}},
                                       {8, 16, {{1, 0}, {2, 0}}}};
    const std::vector<Ion> fichier2 = {{1, 1, {{0.01, 100}, {0.02, 50}, {10, 1}}}};
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/r_VS0_Det0_Dir0.dat", FichierRayon(fichier1)));
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/r_VS0_Det0_Dir1.dat", FichierRayon(fichier2)));
    // The last line has no line feed: its last letter is part of the name.
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/liste.txt", rayons + "/r_VS0_Det0_Dir0.dat\n" +
                                                                 rayons + "/r_VS0_Det0_Dir1.dat"));
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/vide.txt", ""));

    CGeant4 g;
    // 1e5 electrons, 3.6e5 eV: groups ending below 0.036 MeV fire nothing.
    RemplirSEE(g, "see", rayons + "/liste.txt", 2, 3.5);
    ASSERT_TRUE(g.EcrireProjet().empty());
    const std::string programme = Lier(g.dossierProjet, {Donnee("enregistreur_see.cc")}, false);
    if (programme.empty()) return;
    const std::string travail = dossier + "see-run";
    CreerDossiers(travail);
    const std::string sortie = travail + "/sortie.txt";
    const ResultatProcessus r = ProcessusExecuter({programme}, travail, 60, sortie);
    ASSERT_TRUE(r.termine);
    EXPECT_EQ(r.code, 0) << Lire(sortie);
    const std::string out = Lire(sortie);

    // Commands after the fixed ones: each ion with flux, then one run per group above the limit.
    std::vector<std::string> commandes = Lignes(out, "UI");
    const auto debut = std::find(commandes.begin(), commandes.end(), "/tracking/verbose 0");
    ASSERT_NE(debut, commandes.end()) << out;
    const std::vector<std::string> attendu = {
        "/gun/particle ion", "/gun/ion 2 4 2 0", "/run/beamOn 10", "/run/beamOn 10",
        "/gun/particle ion", "/gun/ion 1 1 1 0", "/run/beamOn 10"};
    EXPECT_EQ(std::vector<std::string>(debut + 1, commandes.end()), attendu) << out;

    // Weights: the per-nucleon integral of the group (two points: the trapezium) times the
    // surface factor over 10 shots and 2 files; shot energies are per-nucleon energies times A.
    struct Groupe {
        double e1, y1, e2, y2;
        int a;
    } groupes[] = {{1e-3, 10, 1.0, 20, 4}, {1.0, 20, 2.0, 5, 4}, {0.02, 50, 10, 1, 1}};
    const std::vector<std::string> tirs = Lignes(out, "BEAM");
    ASSERT_EQ(tirs.size(), 3u) << out;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        int n = 0;
        double poids = 0, emin = 0, emax = 0;
        ASSERT_EQ(std::sscanf(tirs[i].c_str(), "%d %lf %lf %lf", &n, &poids, &emin, &emax), 4);
        const Groupe& x = groupes[i];
        EXPECT_EQ(n, 10);
        EXPECT_NEAR(poids, 0.5 * (x.y1 + x.y2) * (x.e2 - x.e1) * 3.5 / (10 * 2), 1e-12 * poids);
        EXPECT_DOUBLE_EQ(emin, x.e1 * x.a);
        EXPECT_DOUBLE_EQ(emax, x.e2 * x.a);
    }
    // No forecast at 0 % (it would divide by the progress); one at 50 %.
    EXPECT_NE(out.find("Avancement calcul (0%)\nNombre d'evenements detectes : 0\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Avancement calcul (50%)\nPrevision du taux pour Element 1 : 0 jour-1\n"),
              std::string::npos)
        << out;

    // The rate file: header, no upset (the stand-in runs no event), an empty line, one zero
    // rate per sensitive volume.
    auto fichierTaux = [&] {
        std::vector<std::string> v;
        std::istringstream in(LireTexte(travail + "/SEE.csv"));
        std::string l;
        while (std::getline(in, l)) v.push_back(l);
        return v;
    };
    std::vector<std::string> taux = fichierTaux();
    ASSERT_EQ(taux.size(), 2 + g.nomsReelsVolumesSEE.size());
    EXPECT_EQ(taux[0], " Nom particule ; Nom VS ; Charge (eV) ; Poids Particule");
    EXPECT_EQ(taux[1], "");
    for (size_t i = 0; i < g.nomsReelsVolumesSEE.size(); ++i)
        EXPECT_EQ(taux[2 + i], "Taux pour " + g.nomsReelsVolumesSEE[i] + " = 0.000000e+00 jour-1");

    // Damaged rays, listed with CR-LF line ends: a ray without its parentheses is skipped; in
    // the other file only the sound ion block fires.
    std::string sansParentheses = FichierRayon(fichier2);
    sansParentheses.replace(sansParentheses.find("(0.000e+00, 0.000e+00, -1"), 1, " ");
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/casse1.dat", sansParentheses));
    std::string blocs =
        FichierRayon({{3, 2, {{1, 5}, {2, 5}}},   // A below Z
                      {0, 0, {{1, 5}, {2, 5}}},   // Z below 1
                      {5, 10, {}},                // no point
                      {7, 14, {{1, 5}, {2, 5}}},  // a word instead of a number, below
                      {6, 12, {{1, 5}, {3, 1}}}});
    const std::string point = "\t\t\t1.000e+00 \t5.000e+00 \n";
    blocs.replace(blocs.find(point, blocs.find("# Z = 7")), point.size(),
                  "\t\t\tabc \t5.000e+00 \n");
    blocs += "\t#\n\t# Z = 8\n\t# A = 16\n\t#\n\t\t\t1.0\n\t\t\t#\n";  // one field only
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/casse2.dat", blocs));
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/liste.txt",
                                      rayons + "/casse1.dat\r\n" + rayons + "/casse2.dat\r\n"));
    const ResultatProcessus casse = ProcessusExecuter({programme}, travail, 60, sortie);
    EXPECT_EQ(casse.code, 0) << Lire(sortie);
    const std::string sortieCasse = Lire(sortie);
    commandes = Lignes(sortieCasse, "UI");
    const auto apres = std::find(commandes.begin(), commandes.end(), "/tracking/verbose 0");
    ASSERT_NE(apres, commandes.end());
    EXPECT_EQ(
        std::vector<std::string>(apres + 1, commandes.end()),
        (std::vector<std::string>{"/gun/particle ion", "/gun/ion 6 12 6 0", "/run/beamOn 10"}))
        << sortieCasse;
    EXPECT_NE(sortieCasse.find("Ray file " + rayons + "/casse1.dat: no direction"),
              std::string::npos)
        << sortieCasse;
    EXPECT_NE(sortieCasse.find("no such ion (Z = 3, A = 2)"), std::string::npos);
    EXPECT_NE(sortieCasse.find("no such ion (Z = 0, A = 0)"), std::string::npos);
    for (const char* ion : {"Z = 5, A = 10", "Z = 7, A = 14", "Z = 8, A = 16"})
        EXPECT_NE(sortieCasse.find(std::string("unreadable spectrum of ") + ion), std::string::npos)
            << ion;

    // An empty list: no shot, the same rate file.
    ASSERT_TRUE(EcrireFichierAtomique(rayons + "/liste.txt", ""));
    SupprimerFichier(travail + "/SEE.csv");
    const ResultatProcessus vide = ProcessusExecuter({programme}, travail, 60, sortie);
    EXPECT_EQ(vide.code, 0) << Lire(sortie);
    EXPECT_TRUE(Lignes(Lire(sortie), "BEAM").empty());
    EXPECT_EQ(fichierTaux(), taux);

    // A rate file that cannot be written: status 1.
    SupprimerFichier(travail + "/SEE.csv");
    ASSERT_TRUE(CreerDossiers(travail + "/SEE.csv"));
    const ResultatProcessus bloque = ProcessusExecuter({programme}, travail, 60, sortie);
    ASSERT_TRUE(bloque.termine);
    EXPECT_EQ(bloque.code, 1) << Lire(sortie);
    EXPECT_NE(Lire(sortie).find("Impossible d'ouvrir ./SEE.csv"), std::string::npos)
        << Lire(sortie);
    SupprimerArborescence(travail + "/SEE.csv");

    // An unreadable list: its message and status 1, no rate file.
    SupprimerFichier(rayons + "/liste.txt");
    SupprimerFichier(travail + "/SEE.csv");
    const ResultatProcessus absente = ProcessusExecuter({programme}, travail, 60, sortie);
    ASSERT_TRUE(absente.termine);
    EXPECT_EQ(absente.code, 1);
    EXPECT_NE(Lire(sortie).find("Impossible d'ouvrir " + rayons + "/liste.txt"), std::string::npos)
        << Lire(sortie);
    EXPECT_FALSE(FichierExiste(travail + "/SEE.csv"));
}

// One event of the single-event-effect mode: the stepping action collects the charge of each
// sensitive volume, the event action records an upset where it exceeds the critical charge
// (not where it equals it) and adds the shot's weight to that volume's rate.
TEST_F(ScoringTest, AnEventRecordsAnUpsetWhereTheChargeExceedsTheCriticalCharge) {
    CGeant4 g;
    RemplirSEE(g, "see-event", dossier + "none.txt", 1, 1);
    ASSERT_TRUE(g.EcrireProjet().empty());
    const std::string programme = Lier(g.dossierProjet, {Donnee("essai_see_evenement.cc")});
    if (programme.empty()) return;
    const std::string sortie = g.dossierProjet + "/sortie.txt";
    const ResultatProcessus r = ProcessusExecuter({programme}, g.dossierProjet, 60, sortie);
    ASSERT_TRUE(r.Reussi()) << Lire(sortie);
    const std::string out = Lire(sortie);
    EXPECT_EQ(Lignes(out, "CHARGE"), (std::vector<std::string>{"0 150", "1 100"})) << out;
    EXPECT_EQ(Lignes(out, "UPSET"), std::vector<std::string>{"alpha Real A 150 2.5"}) << out;
    EXPECT_EQ(Lignes(out, "RATE"), (std::vector<std::string>{"Real A 2.5", "Real B 0"})) << out;
}
