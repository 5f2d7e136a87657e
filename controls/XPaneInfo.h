// How one pane of the status bar is drawn: a text with its own font and colours, a bitmap, or a
// host for a progress control; texts and bitmaps may scroll or repeat. Two texts and two colour
// pairs are kept, one per enabled state of the pane. This record is window-free: the progress
// control is reached through VControleProgression, made by the factory the status bar installs.
#pragma once

#include "controls/FormatTexte.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Style word of a pane.
constexpr std::uint32_t VOLET_FORMAT = 0x000FFFFF;  // text: DrawText flags; bitmap: alignment
constexpr std::uint32_t VOLET_TEXTE = 0x00100000;
constexpr std::uint32_t VOLET_TEXTE2 = 0x00200000;
constexpr std::uint32_t VOLET_BITMAP = 0x00400000;
constexpr std::uint32_t VOLET_PROGRESSION = 0x00800000;
constexpr std::uint32_t VOLET_DEFIL_HORZ = 0x01000000;
constexpr std::uint32_t VOLET_DEFIL_VERT = 0x02000000;
constexpr std::uint32_t VOLET_ANIMATION = 0x0F000000;  // bits that need the animation timer
constexpr std::uint32_t VOLET_REPETER = 0x10000000;
constexpr std::uint32_t VOLET_ETIRER = 0x20000000;
constexpr std::uint32_t VOLET_LISSE = 0x40000000;
// Text format flags (low bits) and bitmap alignment flags: DT_* of controls/FormatTexte.h.

// A font description in the layout of the platform's logical font (92 bytes there).
struct PoliceLogique {
    std::int32_t lfHeight = -11;  // < 0: character height in pixels; > 0: cell height
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;  // 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;  // 0 ANSI, 204 Russian
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName;  // at most 31 characters there; empty: the system's variable-pitch face
    bool operator==(const PoliceLogique& o) const;
};

// A progress bar as its users drive it: range, step, position, step-it. The values follow the
// platform's progress bar: the position stays within the range, a step past the maximum starts
// again from the minimum.
class VControleProgression {
public:
    virtual ~VControleProgression() = default;
    virtual void SetRange(int minimum, int maximum);  // an empty or reversed range is kept as given
    virtual int SetStep(int pas);                     // answers the previous step
    virtual int SetPos(int position);                 // answers the previous position
    virtual int StepIt();                             // answers the previous position
    virtual void Placer(int x, int y, int largeur, int hauteur) {}  // the pane's rectangle
    int GetPos() const { return position_; }
    int GetStep() const { return pas_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

protected:
    virtual void Afficher() {}  // the drawn bar follows the values

private:
    int Borner(int v) const;
    int minimum_ = 0, maximum_ = 100, pas_ = 10, position_ = 0;
};

// Something a pane owns beside its progress control, deleted with it.
class VEnfantVolet {
public:
    virtual ~VEnfantVolet() = default;
};

// The system's colours and font that a new pane starts from. The status bar installs the
// desktop's values; headless, plain menu colours and the default font are used.
struct ValeursSystemeVolet {
    COLORREF couleurMenu = 0xF0F0F0;
    COLORREF couleurTexteMenu = 0x000000;
    PoliceLogique police;
};

// Makes a pane's progress control (smooth or not). The status bar installs one that creates its
// child window; without one a window-free control that only keeps the values is made.
using FabriqueProgression = std::function<std::unique_ptr<VControleProgression>(bool lisse)>;

class XPaneInfo {
public:
    XPaneInfo();
    XPaneInfo(const XPaneInfo& autre);             // copies all but the child controls
    XPaneInfo& operator=(const XPaneInfo& autre);  // deletes the children it held
    virtual ~XPaneInfo();

    void SetTextes(const std::string& actif, const std::string& inactif);
    // -1 (0xFFFFFFFF) as the disabled colour: the menu colour at half intensity.
    void SetCouleursTexte(COLORREF actif, COLORREF inactif = 0xFFFFFFFF);
    // -1 as the disabled colour: the system menu colour.
    void SetCouleursFond(COLORREF actif, COLORREF inactif = 0xFFFFFFFF);
    // Stores the style. The progress bit makes the progress control when there is none; without
    // it the progress control is deleted, and the second child too unless the text bit is set.
    void SetStyle(std::uint32_t style);
    std::uint32_t GetStyle() const { return style_; }
    void SetPolice(const PoliceLogique& police) { police_ = police; }
    PoliceLogique& GetPolice() { return police_; }
    const PoliceLogique& GetPolice() const { return police_; }

    const std::string& Texte(bool actif) const { return actif ? texteActif_ : texteInactif_; }
    COLORREF CouleurTexte(bool actif) const {
        return actif ? couleurTexteActif_ : couleurTexteInactif_;
    }
    COLORREF CouleurFond(bool actif) const { return actif ? fondActif_ : fondInactif_; }

    bool EstTexte() const { return (style_ & (VOLET_TEXTE | VOLET_TEXTE2)) != 0; }
    bool EstBitmap() const { return (style_ & VOLET_BITMAP) != 0; }
    bool EstProgression() const { return (style_ & VOLET_PROGRESSION) != 0; }
    VControleProgression* GetProgression() const { return progression_.get(); }
    void SetEnfant(std::unique_ptr<VEnfantVolet> enfant) { enfant_ = std::move(enfant); }
    VEnfantVolet* GetEnfant() const { return enfant_.get(); }

    // Scroll positions.
    int decalageX = 0, decalageY = 0;

    // One animation step of a scrolling pane, for content of the given extent in a pane of the
    // given rectangle; answers the content's first drawing origin. Repeat mode wraps the offset
    // back to 1 past the extent; otherwise the content re-enters from the far edge.
    void AvancerDefilement(int largeurContenu, int hauteurContenu, int gauche, int haut, int droite,
                           int bas, int& origineX, int& origineY);
    // The text format flags: the style's low bits, without centre and right when scrolling
    // horizontally.
    std::uint32_t FormatTexte() const;

    static void DefinirValeursSysteme(const ValeursSystemeVolet& valeurs);
    static const ValeursSystemeVolet& ValeursSysteme();
    static void DefinirFabriqueProgression(FabriqueProgression fabrique);  // empty: window-free
    static COLORREF DemiIntensite(COLORREF c);

private:
    COLORREF couleurTexteInactif_, couleurTexteActif_, fondInactif_, fondActif_;
    std::string texteInactif_, texteActif_;
    std::unique_ptr<VControleProgression> progression_;
    std::unique_ptr<VEnfantVolet> enfant_;
    PoliceLogique police_;
    std::uint32_t style_ = VOLET_TEXTE;
};
