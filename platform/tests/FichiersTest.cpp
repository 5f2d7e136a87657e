/*
 * Checks the file layer on a real file system. The tests that write files each start from a fresh
 * folder, act on it, then compare both the content and the complete sorted listing, so that a
 * temporary left behind fails a test just as wrong content does. Failures are provoked for real,
 * with a size limit in a child process, modes, symbolic links and the number of an ended process.
 * The remaining tests compare pure path, name and URL functions with tables of expected results.
 */
#include "platform/Fichiers.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The result of the read is dropped: a file that cannot be read gives an empty string, so
// comparing with a non-empty text also proves that the file is there.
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
    // The whole listing is compared, not just the one name, so a leftover temporary would show
    // here.
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"f.txt"});
}

TEST(Fichiers, FailedWriteKeepsTheOldFile) {
    const std::string d = DossierTestFrais("echec");
    ASSERT_TRUE(EcrireFichierAtomique(d + "f.txt", std::string("ancien")));
    // A write that fails half-way (file size limit: EFBIG), in a child process.
    const pid_t p = fork();
    ASSERT_GE(p, 0);
    // The child must not return into the test runner, or the remaining tests would run twice; its
    // exit status carries the verdict back instead.
    if (p == 0) {
        // By default SIGXFSZ kills the process that passes the limit. Ignored, it lets the write
        // itself fail, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both 1000 bytes against the 100000 to be written, so the write
        // cannot complete. The limit belongs to the child; the parent writes freely afterwards.
        rlimit limite{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limite);
        const std::string gros(100000, 'x');
        // Status 0 means that the write reported its failure. _exit also leaves alone the output
        // buffers copied from the parent, which exit would print a second time.
        _exit(EcrireFichierAtomique(d + "f.txt", gros) ? 1 : 0);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(p, &etat, 0), p);
    // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal fails the
    // first half of the condition.
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0)
        << "the failed write was reported as success";
    EXPECT_EQ(Contenu(d + "f.txt"), "ancien");
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"f.txt"});

    // A rename that cannot happen (the target is a folder that is not empty).
    ASSERT_TRUE(CreerDossiers(d + "dossier/x"));
    EXPECT_FALSE(EcrireFichierAtomique(d + "dossier", std::string("y")));
    EXPECT_TRUE(DossierExiste(d + "dossier/x"));
    // Nothing beside the two known names: the temporary of the refused rename is gone too.
    EXPECT_EQ(ListerDossier(d), (std::vector<std::string>{"dossier", "f.txt"}));
    // A folder that does not exist.
    EXPECT_FALSE(EcrireFichierAtomique(d + "absent/f.txt", std::string("z")));
}

TEST(Fichiers, UnfinishedWriteIsDiscarded) {
    const std::string d = DossierTestFrais("abandon");
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray", std::string("ancien")));
    {
        // The inner block sets the lifetime: the destructor has to run before the checks that
        // follow it.
        EcritureAtomique e(d + "m.ray");
        ASSERT_TRUE(e.Ecrire("moitie"));
        // The temporary lies in the target's own folder, hence on the same file system, which
        // rename needs to replace a file in one step.
        EXPECT_EQ(DossierDe(e.CheminTemporaire()), d);
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        // The number after the process number is left open.
        EXPECT_EQ(
            NomDe(e.CheminTemporaire()).rfind("m.ray.tmp-" + std::to_string(getpid()) + "-", 0),
            0u);
        EXPECT_TRUE(FichierExiste(e.CheminTemporaire()));
    }  // destroyed without Valider
    EXPECT_EQ(Contenu(d + "m.ray"), "ancien");
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"m.ray"});

    // A third-party writer fills the temporary path itself.
    EcritureAtomique e(d + "m.ray");
    // Ecrire is not called on this object: Valider has to accept a temporary that was filled
    // through its path alone.
    ASSERT_TRUE(EcrireFichierAtomique(e.CheminTemporaire(), std::string("externe")));
    EXPECT_TRUE(e.Valider());
    EXPECT_EQ(Contenu(d + "m.ray"), "externe");
    EXPECT_FALSE(e.Valider());  // only once
}

// A process number that no process holds: a child that has ended and been waited for.
pid_t NumeroDisparu() {
    // The number stays unused only until the system gives it to a new process, so callers use it
    // soon.
    const pid_t p = fork();
    if (p == 0) _exit(0);
    int etat = 0;
    // Until it is waited for, an ended child remains a zombie and still holds its number.
    waitpid(p, &etat, 0);
    return p;
}

// Permission bits with set-user, set-group and sticky, without the file type. A failed stat gives
// 0, which differs from the modes expected below.
mode_t Mode(const std::string& chemin) {
    struct stat s;
    return stat(chemin.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

// A save killed half-way leaves "<name>.tmp-<pid>-<n>": the next save of that file, or the
// clean-up asked for it, removes it once its process is gone, and nothing else.
TEST(Fichiers, TemporariesOfAKilledSaveAreRemovedAndNoOthers) {
    const std::string d = DossierTestFrais("morts");
    const std::string mort = std::to_string(NumeroDisparu());
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray", std::string("ancien")));
    // Each name breaks one condition for removal: another base name, a process still running,
    // extra text at the end, a missing counter or a process number that is not a number.
    const std::vector<std::string> gardes = {
        "autre.ray.tmp-" + mort + "-0",                    // another file's
        "m.ray.tmp-" + std::to_string(getpid()) + "-900",  // this process's: maybe being written
        "m.ray.tmp-1-0",                                   // a running process's
        "m.ray.tmp-" + mort + "-0.notes",                  // not a temporary's name
        "m.ray.tmp-" + mort,
        "m.ray.tmp-x-0",
    };
    for (const std::string& nom : gardes)
        ASSERT_TRUE(EcrireFichierAtomique(d + nom, std::string("garde")));
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray.tmp-" + mort + "-0", std::string(117, 'x')));
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray.tmp-" + mort + "-12", std::string(3, 'x')));
    // Exactly the two files just written, counters 0 and 12, both carrying the ended process's
    // number.
    EXPECT_EQ(SupprimerTemporairesAbandonnes(d + "m.ray"), 2);
    std::vector<std::string> attendu = gardes;
    attendu.push_back("m.ray");
    // ListerDossier answers in sorted order, so the expected names are sorted the same way before
    // the comparison.
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(ListerDossier(d), attendu);
    // A second pass finds nothing, which shows that the count is of files removed and not of names
    // looked at.
    EXPECT_EQ(SupprimerTemporairesAbandonnes(d + "m.ray"), 0);

    // The next save of the file does it too.
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray.tmp-" + mort + "-3", std::string(117, 'x')));
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray", std::string("nouveau")));
    EXPECT_EQ(ListerDossier(d), attendu);
    EXPECT_EQ(Contenu(d + "m.ray"), "nouveau");
}

// A file no one may write is not replaced, its mode kept; a file that may be written keeps its
// mode (and, for a process allowed to give it, its owner) when replaced.
TEST(Fichiers, ReadOnlyFileIsNotReplacedAndReplacedFilesKeepTheirMode) {
    const std::string d = DossierTestFrais("lecture_seule");
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray", std::string("ancien")));
    ASSERT_EQ(chmod((d + "m.ray").c_str(), 0444), 0);
    // The test may run as root, whom mode 0444 does not stop from writing; the answer expected is
    // the same, so it cannot rest on what the system would permit.
    EXPECT_TRUE(FichierEnLectureSeule(d + "m.ray"));
    EXPECT_FALSE(EcrireFichierAtomique(d + "m.ray", std::string("nouveau")));
    EXPECT_EQ(Contenu(d + "m.ray"), "ancien");
    EXPECT_EQ(Mode(d + "m.ray"), 0444u);
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"m.ray"});
    // Made read-only while a third-party writer filled the temporary: still refused.
    ASSERT_EQ(chmod((d + "m.ray").c_str(), 0644), 0);
    {
        EcritureAtomique e(d + "m.ray");
        ASSERT_TRUE(EcrireFichierAtomique(e.CheminTemporaire(), std::string("externe")));
        // The mode changes after the object was made, so a check in the constructor alone would
        // miss it; Valider has to look again before replacing.
        ASSERT_EQ(chmod((d + "m.ray").c_str(), 0400), 0);
        EXPECT_FALSE(e.Valider());
    }
    EXPECT_EQ(Contenu(d + "m.ray"), "ancien");
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"m.ray"});

    // 0640 differs from the 0600 of a private temporary and from the 0644 a new file gets under
    // the common umask 022, so a mode not carried over would be noticed.
    ASSERT_EQ(chmod((d + "m.ray").c_str(), 0640), 0);
    EXPECT_FALSE(FichierEnLectureSeule(d + "m.ray"));
    // A missing file and a folder both count as not read-only: false does not mean that the path
    // can be written.
    EXPECT_FALSE(FichierEnLectureSeule(d + "absent.ray"));
    EXPECT_FALSE(FichierEnLectureSeule(d));
    ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray", std::string("nouveau")));
    EXPECT_EQ(Contenu(d + "m.ray"), "nouveau");
    EXPECT_EQ(Mode(d + "m.ray"), 0640u);
    // Giving a file to another owner takes privileges, so this part is run by root alone.
    if (geteuid() == 0) {
        ASSERT_EQ(chown((d + "m.ray").c_str(), 12345, 23456), 0);
        ASSERT_TRUE(EcrireFichierAtomique(d + "m.ray", std::string("encore")));
        struct stat s;
        ASSERT_EQ(stat((d + "m.ray").c_str(), &s), 0);
        EXPECT_EQ(s.st_uid, 12345u);
        EXPECT_EQ(s.st_gid, 23456u);
    }
}

// Through a symbolic link (relative, in a chain, or to a file not there yet) the target gets
// the new content and the links stay links; a loop of links writes nothing.
TEST(Fichiers, WriteThroughASymbolicLinkReplacesItsTarget) {
    const std::string d = DossierTestFrais("liens");
    ASSERT_TRUE(CreerDossiers(d + "modeles"));
    ASSERT_TRUE(EcrireFichierAtomique(d + "modeles/m.ray", std::string("ancien")));
    // A relative target is resolved from the link's own folder, not from the working directory of
    // the process.
    ASSERT_EQ(symlink("modeles/m.ray", (d + "lien.ray").c_str()), 0);
    // Two steps, one absolute and one relative: lien2.ray leads to lien.ray, then to
    // modeles/m.ray.
    ASSERT_EQ(symlink((d + "lien.ray").c_str(), (d + "lien2.ray").c_str()), 0);
    ASSERT_EQ(symlink("modeles/neuf.ray", (d + "neuf.ray").c_str()), 0);
    ASSERT_EQ(symlink("boucle_b", (d + "boucle_a").c_str()), 0);
    ASSERT_EQ(symlink("boucle_a", (d + "boucle_b").c_str()), 0);
    // lstat looks at the link itself; stat would follow it and report the target's type.
    const auto lien = [](const std::string& chemin) {
        struct stat s;
        return lstat(chemin.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
    };
    {
        EcritureAtomique e(d + "lien2.ray");
        // Chemin keeps the path as given, while the temporary goes beside the final target, where
        // the rename will happen.
        EXPECT_EQ(e.Chemin(), d + "lien2.ray");
        EXPECT_EQ(DossierDe(e.CheminTemporaire()), d + "modeles/");
    }
    ASSERT_TRUE(EcrireFichierAtomique(d + "lien2.ray", std::string("nouveau")));
    EXPECT_EQ(Contenu(d + "modeles/m.ray"), "nouveau");
    EXPECT_TRUE(lien(d + "lien.ray"));
    EXPECT_TRUE(lien(d + "lien2.ray"));
    ASSERT_TRUE(EcrireFichierAtomique(d + "neuf.ray", std::string("neuf")));
    EXPECT_TRUE(lien(d + "neuf.ray"));
    EXPECT_EQ(Contenu(d + "modeles/neuf.ray"), "neuf");
    EXPECT_FALSE(EcrireFichierAtomique(d + "boucle_a", std::string("x")));
    EXPECT_TRUE(lien(d + "boucle_a"));
    // The target folder is listed as well, because that is where temporaries of writes through
    // links are made.
    EXPECT_EQ(ListerDossier(d + "modeles"), (std::vector<std::string>{"m.ray", "neuf.ray"}));
    EXPECT_EQ(ListerDossier(d), (std::vector<std::string>{"boucle_a", "boucle_b", "lien.ray",
                                                          "lien2.ray", "modeles", "neuf.ray"}));
    // A link to a read-only file: refused as the file itself.
    ASSERT_EQ(chmod((d + "modeles/m.ray").c_str(), 0444), 0);
    EXPECT_FALSE(EcrireFichierAtomique(d + "lien.ray", std::string("refuse")));
    EXPECT_EQ(Contenu(d + "modeles/m.ray"), "nouveau");
}

TEST(Fichiers, SafeFileNames) {
    struct Cas {
        const char* nom;
        const char* sur;
    } cas[] = {
        {"../x", "_x"},
        {"a/b", "a_b"},
        {"", "_"},
        {"..", "_"},
        {"a\\..\\b", "a_.._b"},
        {"x\ny\tz\x7F", "x_y_z_"},
        {"C:pièce", "C_pièce"},
        {"  .cache. ", "cache"},
        {"a*b?c|d<e>f\"", "a_b_c_d_e_f_"},
        {"Boîte 1", "Boîte 1"},
    };
    // The results fit replacing forbidden characters first and trimming dots and spaces at the
    // ends next: "../x" becomes ".._x", then "_x". A name with nothing left becomes "_", and dots
    // in the middle stay.
    for (const Cas& c : cas) EXPECT_EQ(NomFichierSur(c.nom), c.sur) << c.nom;
    EXPECT_EQ(NomFichierSur(std::string(500, 'a')).size(), 200u);
    // Cut at a character boundary: 'é' is two bytes.
    std::string e;
    for (int i = 0; i < 10; ++i) e += "\xC3\xA9";
    // The limit of 5 bytes falls inside the third character, so two are kept, 4 bytes in all.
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
    // Inside by its text, outside once followed: "export/lien/passwd" is /etc/passwd, so comparing
    // strings would not be enough.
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
    // A slash at the end of the folder and a "." step in the path change nothing.
    EXPECT_TRUE(CheminDans(d + "export/", d + "export/./a"));
}

TEST(Fichiers, FoldersCreatedListedAndRemoved) {
    const std::string d = DossierTestFrais("arbre");
    ASSERT_TRUE(CreerDossiers(d + "a/b/c"));
    EXPECT_TRUE(CreerDossiers(d + "a/b/c/"));  // exists already
    ASSERT_TRUE(EcrireFichierAtomique(d + "a/b/f.txt", std::string("12345")));
    ASSERT_TRUE(EcrireFichierAtomique(d + "a/z.txt", std::string()));
    // The link points to the parent of the tree to be removed: following it would delete the whole
    // test folder or go round without end.
    ASSERT_EQ(symlink(d.c_str(), (d + "a/boucle").c_str()), 0);  // removed, not followed
    EXPECT_EQ(ListerDossier(d + "a"), (std::vector<std::string>{"b", "boucle", "z.txt"}));
    EXPECT_TRUE(FichierExiste(d + "a/b/f.txt"));
    EXPECT_FALSE(FichierExiste(d + "a/b"));
    EXPECT_TRUE(DossierExiste(d + "a/b"));
    EXPECT_EQ(TailleFichier(d + "a/b/f.txt"), 5);
    // -1 tells a missing file from an empty one, whose size is 0.
    EXPECT_EQ(TailleFichier(d + "a/absent"), -1);
    EXPECT_FALSE(CreerDossiers(d + "a/z.txt/x"));
    EXPECT_TRUE(SupprimerArborescence(d + "a"));
    EXPECT_FALSE(DossierExiste(d + "a"));
    EXPECT_TRUE(DossierExiste(d));
    EXPECT_TRUE(SupprimerArborescence(d + "a"));  // nothing left to remove
    // A missing folder lists like an empty one; callers that need the difference must ask
    // DossierExiste.
    EXPECT_TRUE(ListerDossier(d + "absent").empty());
}

TEST(Fichiers, InstallationFolder) {
    setenv("VOSTREL_INSTALL_DIR", "/opt/vostrel", 1);
    EXPECT_EQ(DossierInstallation(), "/opt/vostrel/");
    // The second answer must differ from the first, so the variable has to be read on each call
    // and not remembered.
    unsetenv("VOSTREL_INSTALL_DIR");
    char exe[4096];
    // readlink writes no ending zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    // Without the variable the folder is the one holding the running program. The test therefore
    // depends on its executable being named test_platform.
    EXPECT_EQ(DossierInstallation() + "test_platform", std::string(exe, static_cast<size_t>(n)));
}

TEST(Fichiers, PathParts) {
    // The slash stays with the folder, so DossierDe followed by NomDe gives the path back, also
    // for a bare name, whose folder is empty.
    EXPECT_EQ(DossierDe("a/b/c.txt"), "a/b/");
    EXPECT_EQ(DossierDe("c.txt"), "");
    EXPECT_EQ(NomDe("a/b/c.txt"), "c.txt");
    EXPECT_EQ(NomDe("/"), "");
}

}  // namespace

// A slash separates folders in the path and is kept, but becomes %2F in the anchor. Other bytes
// are encoded one by one: é, two bytes in UTF-8, gives %C3%A9. An empty anchor adds no "#".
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
