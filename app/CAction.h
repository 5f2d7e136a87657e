// Usage journal of a run (the undo store of the same object comes with the model editing).
//
// The journal is "log.txt" in the current folder, or "log2.txt" when another running instance
// holds "log.txt" (the open journal is held with an exclusive lock, so a second instance cannot
// take it). Entries are UTF-8 texts, each followed by one carriage return: the status marker
// "1" while the program runs, the start date "%d/%B/%Y - %H:%M:%S", one action code per
// command, and at a clean end "133" with the marker overwritten by "0". A journal still
// marked "1" at the next start was left by an abnormal end: it becomes "sendlog.txt".
#pragma once

#include <string>

class COrvaneDoc;

class CAction {
public:
    // Main document: examines the previous journal, creates the new one and writes the marker
    // and the date. Secondary document (or none): the journal stays closed.
    explicit CAction(COrvaneDoc* document);
    CAction(COrvaneDoc* document, bool secondaire);
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    // Clean end: "133", then the marker "0".
    virtual ~CAction();

    // Appends one entry (an action code as decimal text); does nothing while the journal is
    // closed or when neither journal name exists in the current folder; errors are swallowed.
    void AjouterAction(const std::string& texte);

    // Moves a journal left marked "1" to "sendlog.txt" (with message 34373), then creates
    // "log.txt", else "log2.txt". True when a journal was created.
    bool OuvrirJournal();
    // Writes "convertedFile.txt" from "sendlog.txt", one legend row per code; false when
    // either file cannot be opened.
    bool ConvertirJournal();

    bool JournalOuvert() const { return journalOuvert; }
    // Name of the journal in use ("" while closed).
    const std::string& NomJournal() const { return nomJournal; }

    // Legend row of an action code 1 to 135 (8-bit text), "" for any other code.
    static std::string LigneLegende(int code);

private:
    void Ecrire(const std::string& texte);

    int descripteur = -1;  // the open journal (read/write, locked)
    bool journalOuvert = false;
    std::string nomJournal;
    COrvaneDoc* document;  // the owner, not owned
};
