#include "platform/Fichiers.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Contenu(const std::string& chemin) {
    std::string s;
    LireFichier(chemin, s);
    return s;
}

TEST(Fichiers, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string d = DossierTestFrais("atomique");
    ASSERT_TRUE(EcrireFichierAtomique(d + "f.txt", std::string("ancien")));
    ASSERT_TRUE(EcrireFichierAtomique(d + "f.txt", std::string("nouveau")));
    EXPECT_EQ(Contenu(d + "f.txt"), "nouveau");
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"f.txt"});
}

TEST(Fichiers, FailedWriteKeepsTheOldFile) {
    const std::string d = DossierTestFrais("echec");
    ASSERT_TRUE(EcrireFichierAtomique(d + "f.txt", std::string("ancien")));
    // A write that fails half-way (file size limit: EFBIG), in a child process.
    const pid_t p = fork();
    ASSERT_GE(p, 0);
    if (p == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limite);
        const std::string gros(100000, 'x');
        _exit(EcrireFichierAtomique(d + "f.txt", gros) ? 1 : 0);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(p, &etat, 0), p);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "the failed write was reported as success";
    EXPECT_EQ(Contenu(d + "f.txt"), "ancien");
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"f.txt"});

    // A rename that cannot happen (the target is a folder that is not empty).
    ASSERT_TRUE(CreerDossiers(d + "dossier/x"));
    EXPECT_FALSE(EcrireFichierAtomique(d + "dossier", std::string("y")));
    EXPECT_TRUE(DossierExiste(d + "dossier/x"));
    EXPECT_EQ(ListerDossier(d), (std::vector<std::string>{"dossier", "f.txt"}));
    // A folder that does not exist.
    EXPECT_FALSE(EcrireFichierAtomique(d + "absent/f.txt", std::string("z")));
}

TEST(Fichiers, UnfinishedWriteIsDiscarded) {
    const std::string d = DossierTestFrais("abandon");
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray", std::string("ancien")));
    {
        EcritureAtomique e(d + "m.ray");
        ASSERT_TRUE(e.Ecrire("moitie"));
        EXPECT_EQ(DossierDe(e.CheminTemporaire()), d);
        EXPECT_EQ(NomDe(e.CheminTemporaire()).rfind("m.ray.tmp-" + std::to_string(getpid()) + "-", 0), 0u);
        EXPECT_TRUE(FichierExiste(e.CheminTemporaire()));
    }  // destroyed without Valider
    EXPECT_EQ(Contenu(d + "m.ray"), "ancien");
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"m.ray"});

    // A third-party writer fills the temporary path itself.
    EcritureAtomique e(d + "m.ray");
    ASSERT_TRUE(EcrireFichierAtomique(e.CheminTemporaire(), std::string("externe")));
    EXPECT_TRUE(e.Valider());
    EXPECT_EQ(Contenu(d + "m.ray"), "externe");
    EXPECT_FALSE(e.Valider());  // only once
}

TEST(Fichiers, SafeFileNames) {
    struct Cas {
        const char* nom;
        const char* sur;
    } cas[] = {
        {"../x", "_x"},         {"a/b", "a_b"},        {"", "_"},
        {"..", "_"},            {"a\\..\\b", "a_.._b"}, {"x\ny\tz\x7F", "x_y_z_"},
        {"C:pièce", "C_pièce"}, {"  .cache. ", "cache"}, {"a*b?c|d<e>f\"", "a_b_c_d_e_f_"},
        {"Boîte 1", "Boîte 1"},
    };
    for (const Cas& c : cas) EXPECT_EQ(NomFichierSur(c.nom), c.sur) << c.nom;
    EXPECT_EQ(NomFichierSur(std::string(500, 'a')).size(), 200u);
    // Cut at a character boundary: 'é' is two bytes.
    std::string e;
    for (int i = 0; i < 10; ++i) e += "\xC3\xA9";
    EXPECT_EQ(NomFichierSur(e, 5), "\xC3\xA9\xC3\xA9");
    for (const Cas& c : cas) {
        const std::string s = NomFichierSur(c.nom);
        EXPECT_EQ(s.find('/'), std::string::npos);
        EXPECT_NE(s, "..");
        EXPECT_NE(s, ".");
    }
}

TEST(Fichiers, PathStaysInsideFolder) {
    const std::string d = DossierTestFrais("dans");
    ASSERT_TRUE(CreerDossiers(d + "export/sous"));
    ASSERT_EQ(symlink("/etc", (d + "export/lien").c_str()), 0);
    struct Cas {
        std::string chemin;
        bool dedans;
    } cas[] = {
        {d + "export/a.gdml", true},
        {d + "export/sous/../b.gdml", true},
        {d + "export/nouveau/dossier/c.txt", true},  // need not exist
        {d + "export", true},
        {d + "export/../x", false},
        {d + "export/sous/../../x", false},
        {d + "exportation/x", false},  // shares the prefix only
        {d + "export/lien/passwd", false},
        {"/etc/passwd", false},
    };
    for (const Cas& c : cas) EXPECT_EQ(CheminDans(d + "export", c.chemin), c.dedans) << c.chemin;
    EXPECT_TRUE(CheminDans(d + "export/", d + "export/./a"));
}

TEST(Fichiers, FoldersCreatedListedAndRemoved) {
    const std::string d = DossierTestFrais("arbre");
    ASSERT_TRUE(CreerDossiers(d + "a/b/c"));
    EXPECT_TRUE(CreerDossiers(d + "a/b/c/"));  // exists already
    ASSERT_TRUE(EcrireFichierAtomique(d + "a/b/f.txt", std::string("12345")));
    ASSERT_TRUE(EcrireFichierAtomique(d + "a/z.txt", std::string()));
    ASSERT_EQ(symlink(d.c_str(), (d + "a/boucle").c_str()), 0);  // removed, not followed
    EXPECT_EQ(ListerDossier(d + "a"), (std::vector<std::string>{"b", "boucle", "z.txt"}));
    EXPECT_TRUE(FichierExiste(d + "a/b/f.txt"));
    EXPECT_FALSE(FichierExiste(d + "a/b"));
    EXPECT_TRUE(DossierExiste(d + "a/b"));
    EXPECT_EQ(TailleFichier(d + "a/b/f.txt"), 5);
    EXPECT_EQ(TailleFichier(d + "a/absent"), -1);
    EXPECT_FALSE(CreerDossiers(d + "a/z.txt/x"));
    EXPECT_TRUE(SupprimerArborescence(d + "a"));
    EXPECT_FALSE(DossierExiste(d + "a"));
    EXPECT_TRUE(DossierExiste(d));
    EXPECT_TRUE(SupprimerArborescence(d + "a"));  // nothing left to remove
    EXPECT_TRUE(ListerDossier(d + "absent").empty());
}

TEST(Fichiers, InstallationFolder) {
    setenv("VOSTREL_INSTALL_DIR", "/opt/vostrel", 1);
    EXPECT_EQ(DossierInstallation(), "/opt/vostrel/");
    unsetenv("VOSTREL_INSTALL_DIR");
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(DossierInstallation() + "test_platform", std::string(exe, static_cast<size_t>(n)));
}

TEST(Fichiers, PathParts) {
    EXPECT_EQ(DossierDe("a/b/c.txt"), "a/b/");
    EXPECT_EQ(DossierDe("c.txt"), "");
    EXPECT_EQ(NomDe("a/b/c.txt"), "c.txt");
    EXPECT_EQ(NomDe("/"), "");
}

}  // namespace

TEST(Fichiers, FileUrlsEncodeWhatAUrlCannotHold) {
  const struct {
    const char* chemin;
    const char* ancre;
    const char* url;
  } cas[] = {
      {"/opt/vostrel/VostrelHelp.html", "", "file:///opt/vostrel/VostrelHelp.html"},
      {"/opt/vostrel/VostrelHelp.html", "202", "file:///opt/vostrel/VostrelHelp.html#202"},
      {"/home/a b/x#1%.html", "", "file:///home/a%20b/x%231%25.html"},
      {"/d\xc3\xa9j\xc3\xa0/h.html", "a/b", "file:///d%C3%A9j%C3%A0/h.html#a%2Fb"},
      {"/x?y=1&z", "", "file:///x%3Fy%3D1%26z"},
  };
  for (const auto& k : cas) EXPECT_EQ(UrlFichier(k.chemin, k.ancre), k.url) << k.chemin;
}
