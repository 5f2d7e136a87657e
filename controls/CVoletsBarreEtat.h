// The panes of the status bar without the window: per pane its indicator id, its class-library
// style (borders, disabled, stretch) and width, and its XPaneInfo; which state, text and colours
// a pane shows, the keyboard indicators' state, whether the animation timer must run, and the
// size grip's lines.
#pragma once

#include "controls/XPaneInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// Class-library pane styles.
constexpr unsigned SBPS_NORMAL = 0x0000;
constexpr unsigned SBPS_NOBORDERS = 0x0100;
constexpr unsigned SBPS_POPOUT = 0x0200;
constexpr unsigned SBPS_DISABLED = 0x04000000;
constexpr unsigned SBPS_STRETCH = 0x08000000;
// Keyboard indicator ids.
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;
// The status bar's own id.
constexpr int AFX_IDW_STATUS_BAR = 59393;

struct PaneauBarreEtat {
    unsigned id = 0;
    unsigned style = SBPS_NORMAL;
    int largeur = 0;  // pixels; a stretching pane takes what is left
};

// How a pane's frame is drawn.
enum class CadreVolet { Aucun, Releve, Enfonce };

// One line of the size grip, with its colour: highlight or shadow.
struct LignePoignee {
    int x1, y1, x2, y2;
    bool clair;
};

class CVoletsBarreEtat {
public:
    // The panes: each with its id, a normal style, the default width and default pane information.
    void DefinirVolets(const std::vector<unsigned>& ids);
    int Nombre() const { return static_cast<int>(volets_.size()); }

    // The pane's information; std::invalid_argument outside 0 .. count-1.
    XPaneInfo& GetVolet(int index);
    const XPaneInfo& GetVolet(int index) const;
    PaneauBarreEtat& Paneau(int index);
    const PaneauBarreEtat& Paneau(int index) const;

    void SetTexteVolet(int index, const std::string& actif, const std::string& inactif);
    void SetLargeurVolet(int index, int largeur);    // keeps id and style
    void SetStylePaneau(int index, unsigned style);  // keeps id and width

    bool EstActif(int index) const { return !(Paneau(index).style & SBPS_DISABLED); }
    CadreVolet Cadre(int index) const;
    // The text a text pane shows: its state's text, or the class library's own pane text when
    // that is empty.
    std::string TexteAffiche(int index, const std::string& texteBibliotheque) const;
    // Caps, num and scroll lock panes are disabled while their key is off. True when a state changed.
    bool ActualiserIndicateurs(bool majuscules, bool numerique, bool defilement);
    // True when some pane scrolls or repeats (bits 0x0F000000).
    bool AnimationNecessaire() const;

    // Lines of the size grip in the bottom-right corner (right, bottom: the client's far edges).
    static std::vector<LignePoignee> LignesPoignee(int droite, int bas);

    static constexpr int LARGEUR_DEFAUT = 100;

private:
    void Verifier(int index) const;
    std::vector<PaneauBarreEtat> paneaux_;
    std::vector<XPaneInfo> volets_;
};
