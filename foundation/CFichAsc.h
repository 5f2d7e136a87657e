// Text file of the system: a name and an open stream. Writers format their lines directly
// onto the public stream `fichier` with fprintf; the class adds the header and separator lines
// of result files and the line, useful-line and column readers of data files.
//
// Text is written as UTF-8 (no byte-order mark) unless a writer asks for Latin-1 (files of
// peers that read 8-bit text). A reader by default takes each file as it finds it: UTF-8 when
// all of it is well-formed UTF-8, otherwise Latin-1 (one byte per character), so the older
// Latin-1 files still read. The stream is a text-mode stream: a written line feed reaches the
// disk as CR-LF, and a CR-LF read back is one line feed (a file with LF ends reads the same).
// Line readers work in pieces of at most 1023 bytes: a longer line comes as several pieces.
// Comment lines of numeric tables start with "#", "!", "%" or a lower-case "c".
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

class CFichAsc {
public:
    // Detecter: for reading and appending, the encoding found in the file (UTF-8 for an empty
    // or a new one).
    enum class Encodage { Latin1, Utf8, Detecter };

    CFichAsc();
    explicit CFichAsc(const std::string& nom);
    // Copies the name only; the copy holds no stream.
    CFichAsc(const CFichAsc& autre);
    CFichAsc& operator=(const CFichAsc& autre);
    // Closes a stream the object opened itself and still holds (as Fermer); a stream set from
    // outside is left to its owner. Reached while an exception unwinds, it abandons the
    // writing instead: the temporary is removed and the previous file kept.
    virtual ~CFichAsc();

    std::string Nom() const { return nom_; }

    // Mode "w": creates the file or replaces it. What is written goes to a temporary file
    // beside it that Fermer (or the destructor) renames onto the name only when every write
    // and the close succeeded, so the previous file stays whole otherwise. On failure false and, when message is set, a message box with
    // string 34005, a blank and the file name. An empty name fails.
    bool OuvrirEcriture(bool message, Encodage encodage = Encodage::Utf8);
    // A stream this object opened and still holds is closed first by every open.
    // Mode "a+": appending (every write at the end) and reading; a missing file is created.
    // What is appended keeps the encoding of the text already there.
    bool OuvrirEcriturePlus(bool message, Encodage encodage = Encodage::Detecter);
    // Mode "r": an existing regular file of a sane size for reading. A folder, a device or a
    // pipe is refused at once (never waited on); the message then names the file and the cause.
    bool OuvrirLecture(bool message, Encodage encodage = Encodage::Detecter);
    // Why the last open for reading was refused for what the file is (a folder, a device, a
    // pipe, too large); "" otherwise.
    const std::string& ErreurOuverture() const { return erreurOuverture_; }
    // Closes the stream. True when a stream was open and closed without error (everything
    // written reached the file under its name); false when no stream was open, a write failed
    // or closing failed, and then a file being written is dropped and the previous one kept.
    // Afterwards the object holds no stream.
    bool Fermer();
    // Gives up a file being written: closes the stream of ours, removes the temporary and
    // keeps the previous file.
    void Abandonner();

    // Encoding of a stream set into `fichier` from outside. The encoding in use; Detecter is
    // settled on the named file's text when first needed (UTF-8 when it cannot be read).
    void SetEncodage(Encodage encodage) { encodage_ = encodage; }
    Encodage GetEncodage() const;

    // "#", the text 60 times, a line feed.
    void Separateur(const std::string& texte);
    // The three-line header of result files: "#" and 120 "=", then
    // "# Vostrel <version> -  <type> \t<YYYY-mm-dd    HH:MM:SS>", then the first line again.
    void EnTete(const std::string& typeFichier);
    void EnTete(const std::string& typeFichier, const std::tm& date);
    // Writes a UTF-8 text in the stream's encoding; false on a write error or with no stream.
    bool EcrireTexte(const std::string& texte);

    // Narrow read: at most limite - 1 bytes, through a line feed (kept). Answers the number of
    // bytes stored; 0 and "" at the end of the file.
    int LireLigne(std::string& octets, int limite);
    // The same on characters, decoded by the stream's encoding, into a UTF-8 text. Answers the
    // number of characters read.
    int LireLigneTexte(std::string& texte, int limite);
    // Next line that is not a comment: not empty and not starting with one of the comment
    // characters ("" takes any line). The UTF-8 text ends with a line feed, added to a last
    // line without one and to a piece of a long line. 1 when a line was delivered, 0 on a read
    // error or with no stream, -1 at the end of the file.
    int LireLigneUtile(std::string& ligne, const std::string& commentaires);
    // Appends column `colonne` (1 to 5) of every data line, from the start of the file. Unless
    // sansVerification, each word must be numeric and each value positive and above the one
    // read before it. True at the end of the file; false for a column of 6 or more or a value
    // that fails, which stays in the list.
    bool LireColonneDouble(std::vector<double>& valeurs, int colonne, bool sansVerification);
    // Number of pieces of at most 1023 bytes in the whole file (a last line without a line end
    // counts); the stream is then at its start.
    // 0 with no stream.
    int NbLigne();

    // True when the named file can be created or emptied for writing (left on disk, empty).
    static bool TesterEcriture(const std::string& nom);
    // True when the named file can be opened for reading.
    static bool TesterOuverture(const std::string& nom);

    // The open stream, null while closed.
    std::FILE* fichier;

private:
    bool Ouvrir(const char* mode, bool message, Encodage encodage);
    int LireMorceau(std::string& octets, std::size_t maximum);

    std::string nom_;
    mutable Encodage encodage_;  // Detecter until first needed
    std::FILE* ouvert_;          // the stream this object opened, to close it when forgotten
    bool debutFlux_;             // nothing read since the open or the last rewind
    std::string temporaire_;     // file written in place of the target until closed
    int exceptionsOuverture_;    // exceptions in flight when the stream was opened
    std::string erreurOuverture_;
};

// Encoding of the text from the stream's position to its end: Utf8 when it is well-formed UTF-8
// (ASCII and empty included), else Latin1. Reads in blocks, then puts the stream back where it was.
CFichAsc::Encodage DetecterEncodage(std::FILE* f);

// Opens a file as a text-mode stream (CR-LF on disk, line feed in memory) with the modes "r",
// "w", "a", "r+", "w+", "a+"; null on failure, with errno set. In mode "r" the file must be a
// regular file of a sane size (platform/LectureSure.h): erreur then says why it is refused.
std::FILE* OuvrirFluxTexte(const std::string& chemin, const char* mode);
std::FILE* OuvrirFluxTexte(const std::string& chemin, const char* mode, std::string& erreur);
