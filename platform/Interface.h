#pragma once
// Messages to the user: message boxes, the status-bar text, the pane-0 progress bar and the
// message pump of long computations. The GUI installs a GestionnaireInterface at start-up and
// marshals each call to the main thread itself; without one (tests, headless runs) boxes are
// written to stderr and answer the next queued test answer, else their default button.
// Every function may be called from any thread.

#include <functional>
#include <string>
#include <vector>

// Button sets, icons and default-button flags (combine with |), values of the Windows message box.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_TYPEMASK = 0xF;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_ICONMASK = 0xF0;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int MB_DEFMASK = 0xF00;
// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// What the GUI implements. Calls come from any thread.
struct GestionnaireInterface {
    virtual ~GestionnaireInterface() = default;
    // Shows the box (type = buttons | icon | default flags) and answers one of the IDs.
    virtual int BoiteMessage(const std::string& texte, const std::string& titre, int type) = 0;
    virtual void TexteStatut(const std::string& texte) = 0;
    // Progress of pane 0: shown with its range, moved, hidden.
    virtual void ProgressionDebut(int minimum, int maximum) = 0;
    virtual void ProgressionPosition(int position) = 0;
    virtual void ProgressionFin() = 0;
    // Handles pending window events (long computations on the main thread call it).
    virtual void PomperMessages() = 0;
    // Runs the task later on the main thread (the GUI queues it to its event loop). The
    // default keeps it for ExecuterTachesPostees, as without a handler.
    virtual void Poster(std::function<void()> tache);
};

// Installs the handler (not owned; nullptr restores the headless default).
void InstallerGestionnaireInterface(GestionnaireInterface* gestionnaire);
bool InterfaceGraphique();  // true while a handler is installed

// The box's answer; boutons and icone are OR'ed together (either may hold any flags).
// An empty title means the product name.
int BoiteMessage(const std::string& texte, int boutons = MB_OK, int icone = 0,
                 const std::string& titre = "");
// While one lives on a thread, the message boxes of that thread are not shown: each answers its
// default button and is kept, so that the caller may show them later (Rejouer) or drop them. A
// check that runs work twice (a scratch read) stays quiet, and its messages come once.
class SilenceMessages {
public:
    SilenceMessages();
    ~SilenceMessages();
    SilenceMessages(const SilenceMessages&) = delete;
    SilenceMessages& operator=(const SilenceMessages&) = delete;
    static bool Actif();
    // The boxes of the thread are shown again from here on (the kept ones stay kept).
    void Arreter();
    // Shows the kept messages in their order (once stopped).
    void Rejouer() const;
    size_t NombreRetenus() const { return retenus_.size(); }

private:
    friend int BoiteMessage(const std::string&, int, int, const std::string&);
    struct MessageRetenu {
        std::string texte;
        int type;
        std::string titre;
    };
    SilenceMessages* precedent_;
    bool actif_ = true;
    std::vector<MessageRetenu> retenus_;
};

// The answer of the box's default button (the MB_DEFBUTTONn-th button of its set).
int ReponseParDefaut(int type);

void TexteStatut(const std::string& texte);

// Pane-0 progress: range, position, step (default 10), one step, end.
void ProgressionDebut(int minimum, int maximum);
void ProgressionPosition(int position);
void ProgressionPas(int pas);
void ProgressionAvancer();  // position += step, kept within the range
void ProgressionFin();
int ProgressionPositionCourante();

void PomperMessages();

// Queues a task for the main thread, from any thread: a worker's request to redraw or refresh a
// window goes through here, never as a window call. Without a GUI the tasks wait for
// ExecuterTachesPostees (the headless main loop and tests call it); answers how many ran.
void PosterThreadPrincipal(std::function<void()> tache);
int ExecuterTachesPostees();

// Headless answers and records for tests (thread-safe).
struct FileReponsesTest {
    static void Ajouter(int reponse);                 // next box answers this
    static std::vector<std::string> TextesMontres();  // texts of the boxes shown, in order
    static std::vector<int> TypesMontres();           // their types (buttons | icon | default)
    static std::string DernierStatut();               // last status-bar text
    static void Vider();                              // forgets answers and records
};
