// Per-instance temporary folders: numbering, the shared folder, the marker, and the clean-up of
// the folders of instances that no longer run.
#include "app/tests/EnvironnementTest.h"

#include "app/COrvaneDoc.h"
#include "app/DossierTemporaire.h"
#include "platform/Processus.h"

#include <sys/stat.h>
#include <utime.h>

#include <fstream>

namespace {

// Fixture for folders built by hand under the installation folder, so that a test picks the
// number, marker and age of each. Temp(n) carries no trailing slash, so callers add one before a
// file name.
class DossierTemporaireTest : public EnvironnementShell {
protected:
    std::string Temp(int n) const { return installation + "Temp" + std::to_string(n); }

    // A folder of a former instance: marker with the id (none when pid is 0), untouched for
    // an hour unless recent.
    void DossierInstance(int n, int pid, bool recent = false) {
        // A failed ASSERT here leaves this helper, not the test that called it.
        ASSERT_TRUE(CreerDossiers(Temp(n)));
        if (pid != 0) ASSERT_TRUE(Ecrire(Temp(n) + "/info.proc", std::to_string(pid) + "\r\n"));
        ASSERT_TRUE(Ecrire(Temp(n) + "/copy.dat", "x"));
        if (!recent) {
            // The ageing comes last because creating a file in a folder renews the folder's
            // modification time: set before the two writes, the hour would be lost and the folder
            // would look recent.
            const struct utimbuf ancien = {std::time(nullptr) - 3600, std::time(nullptr) - 3600};
            ASSERT_EQ(::utime(Temp(n).c_str(), &ancien), 0);
        }
    }

    // The id of a process that has ended.
    static int PidTermine() {
        // Launching and then waiting gives an id that did belong to a process. The checks are
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        const int pid = ProcessusLancer({"/bin/true"});
        EXPECT_GT(pid, 0);
        EXPECT_TRUE(ProcessusAttendre(pid, 10).termine);
        return pid;
    }
};

}  // namespace

TEST_F(DossierTemporaireTest, FirstInstanceWipesSharedFolderAndTakesTemp1) {
    ASSERT_TRUE(CreerDossiers(installation + "Temp/old"));
    ASSERT_TRUE(Ecrire(installation + "Temp/step.temp", "old"));
    // The shared folder holds a subfolder and a file at this point. Both must go, while the folder
    // itself stays.
    const std::string dossier = CreerDossierInstance(installation, 1);
    EXPECT_EQ(dossier, Temp(1));
    EXPECT_TRUE(DossierExiste(installation + "Temp"));
    EXPECT_TRUE(ListerDossier(installation + "Temp").empty());
    std::ifstream marqueur(dossier + "/info.proc");
    int pid = 0;
    // Reading into an int stops at the first character that is not a digit, so a line ending after
    // the id does no harm.
    marqueur >> pid;
    EXPECT_EQ(pid, ProcessusCourant());
}

TEST_F(DossierTemporaireTest, SecondInstanceTakesNextNumberAndLeavesTheOthers) {
    DossierInstance(1, ProcessusCourant());
    ASSERT_TRUE(Ecrire(installation + "Temp/step.temp", "in use"));
    // Temp1 is taken by a running process, and the shared folder may be in use by it, so neither
    // may lose a file.
    EXPECT_EQ(CreerDossierInstance(installation, 2), Temp(2));
    EXPECT_TRUE(FichierExiste(installation + "Temp/step.temp"));
    EXPECT_TRUE(FichierExiste(Temp(1) + "/copy.dat"));
}

TEST_F(DossierTemporaireTest, CleanUpRemovesOnlyFoldersOfInstancesThatAreGone) {
    const int mort = PidTermine();
    // A running process whose name carries the product name, absent from the start-up set.
    const std::string programme = racine + "vostrel_veille";
    // A copy of sleep under another file name gives a live process with the wanted name. It is in
    // lower case while the clean-up is given "Vostrel", so the match must ignore case.
    std::string octets;
    ASSERT_TRUE(LireFichier("/bin/sleep", octets));
    ASSERT_TRUE(Ecrire(programme, octets));
    // A file that has just been written has no execute permission, and the launch below needs it.
    ASSERT_EQ(::chmod(programme.c_str(), 0755), 0);
    const int vivant = ProcessusLancer({programme, "30"});
    ASSERT_GT(vivant, 0);

    DossierInstance(1, mort);                // crashed instance: removed
    DossierInstance(2, ProcessusCourant());  // in the set: kept
    DossierInstance(3, 0);                   // no marker, old: removed
    DossierInstance(4, 0, true);             // no marker, just created: kept
    DossierInstance(5, mort, true);          // gone, but the folder just changed: kept
    DossierInstance(6, vivant);              // started after the snapshot: kept
    DossierInstance(101, mort);              // beyond the examined numbers: kept
    // No CreerDossiers call precedes this one: Ecrire is relied on to make the missing parent
    // folder.
    ASSERT_TRUE(Ecrire(Temp(7) + "/info.proc", "garbage\n"));
    const struct utimbuf ancien = {std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    ASSERT_EQ(::utime(Temp(7).c_str(), &ancien), 0);  // unreadable marker counts as -1: removed

    // The live copy of sleep is left out on purpose, so folder 6 can be kept only if the clean-up
    // also looks at what is running now.
    const std::set<int> instances = {ProcessusCourant()};
    // The result is not a number of deletions: three folders go here (1, 3 and 7), and the call
    // without a set returns 1 as well.
    EXPECT_EQ(NettoyerDossiersTemporaires(&instances, installation, "Vostrel"), 1);
    // The process is stopped before the checks, so that it does not outlive the test if one of
    // them fails.
    ProcessusTerminer(vivant, true);
    ProcessusAttendre(vivant, 10);

    EXPECT_FALSE(DossierExiste(Temp(1)));
    EXPECT_TRUE(DossierExiste(Temp(2)));
    EXPECT_FALSE(DossierExiste(Temp(3)));
    EXPECT_TRUE(DossierExiste(Temp(4)));
    EXPECT_TRUE(DossierExiste(Temp(5)));
    EXPECT_TRUE(DossierExiste(Temp(6)));
    EXPECT_FALSE(DossierExiste(Temp(7)));
    EXPECT_TRUE(DossierExiste(Temp(101)));
}

TEST_F(DossierTemporaireTest, CleanUpWithoutSetDoesNothing) {
    // With a set, this old folder of an ended process would be removed, as folder 1 is in the test
    // above. Its survival therefore comes from the null set.
    DossierInstance(1, PidTermine());
    EXPECT_EQ(NettoyerDossiersTemporaires(nullptr, installation, "Vostrel"), 1);
    EXPECT_TRUE(DossierExiste(Temp(1)));
}

TEST_F(DossierTemporaireTest, RunningInstancesAlwaysIncludeThisProcess) {
    const std::set<int> instances = InstancesEnCours("Vostrel");
    // The clean-up keeps the folders whose id is in this set, so a process missing from it could
    // lose its own folder.
    EXPECT_EQ(instances.count(ProcessusCourant()), 1u);
}

TEST_F(DossierTemporaireTest, DirectoryHelpers) {
    const std::string d = racine + "helpers";
    EXPECT_TRUE(CreerRepertoire(d));
    // A folder that already exists counts as a failure, not as a success.
    EXPECT_FALSE(CreerRepertoire(d));
    ASSERT_TRUE(Ecrire(d + "/a.txt", "a"));
    ASSERT_TRUE(Ecrire(d + "/sous/b.txt", "b"));
    // Emptying removes the files directly inside and does not descend: the subfolder and its file
    // stay.
    ViderRepertoire(d);
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"sous"});
    EXPECT_TRUE(FichierExiste(d + "/sous/b.txt"));
    // Deleting does descend, since "sous" still holds a file. A second call on the vanished folder
    // returns false.
    EXPECT_TRUE(SupprimerRepertoire(d, true));
    EXPECT_FALSE(DossierExiste(d));
    EXPECT_FALSE(SupprimerRepertoire(d, true));
}

TEST_F(DossierTemporaireTest, NonDefinitiveDeletionGoesToTheTrash) {
    ::setenv("XDG_DATA_HOME", (racine + "donnees").c_str(), 1);
    const std::string d = racine + "corbeille";
    ASSERT_TRUE(Ecrire(d + "/f.txt", "f"));
    // False as second argument asks for the trash. XDG_DATA_HOME points into the test's own tree,
    // which keeps the user's real trash out of it.
    EXPECT_TRUE(SupprimerRepertoire(d, false));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(DossierExiste(d));
    EXPECT_TRUE(FichierExiste(racine + "donnees/Trash/files/corbeille/f.txt"));
    // The freedesktop trash keeps the content under files and the original path in a matching
    // .trashinfo file under info, which is what makes a restore possible.
    EXPECT_NE(Contenu(racine + "donnees/Trash/info/corbeille.trashinfo").find("Path=" + d),
              std::string::npos);
}

TEST_F(DossierTemporaireTest, DocumentOwnsTheInstanceFolderUnlessItKeepsIt) {
    std::string dossier;
    {
        COrvaneDoc document;
        ASSERT_TRUE(document.CreerDossierTemporaire());
        // The path is copied because it is needed after the document is destroyed.
        dossier = dossierTemporaire;
        // rfind from position 0 is a "starts with" test. The number after Temp is left open.
        EXPECT_EQ(dossier.rfind(etat + "Temp", 0), 0u) << dossier;
        EXPECT_TRUE(FichierExiste(dossier + "/info.proc"));
        ASSERT_TRUE(Ecrire(dossier + "/copy.dat", "x"));
        ASSERT_TRUE(Ecrire(dossier + "/sous/y", "y"));
        // Emptying spares the marker, without which the clean-up of another instance would take
        // the folder for an abandoned one once it is old enough.
        document.ViderDossierTemporaire();
        EXPECT_FALSE(FichierExiste(dossier + "/copy.dat"));
        EXPECT_TRUE(FichierExiste(dossier + "/info.proc"));
        EXPECT_TRUE(FichierExiste(dossier + "/sous/y"));
    }
    // The end of the block ran the document's destructor, which removed the folder with the files
    // still in it.
    EXPECT_FALSE(DossierExiste(dossier));
    {
        COrvaneDoc document;
        ASSERT_TRUE(document.CreerDossierTemporaire());
        dossier = dossierTemporaire;
        // A non-zero flag makes the destructor leave the folder in place.
        document.m_bConserverDossierTemporaire = 1;
    }
    EXPECT_TRUE(DossierExiste(dossier));
}
