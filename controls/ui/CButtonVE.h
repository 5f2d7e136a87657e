// The owner-drawn push button of the dialogs. It paints itself completely, double-buffered:
// with the desktop's theme (CThemeVisuel: fades between its states and a pulsing default
// button, driven by one 50 ms timer from the first paint on) or in the classic style (a raised
// three-dimensional frame, the caption embossed when disabled); its caption on one or several
// lines with the mnemonic letter underlined; and a dotted focus rectangle.
//
// CButtonVE_Image adds a picture (bitmap or icon) left of the caption, drawn with a transparent
// colour (the picture's top-left pixel unless one is set), a soft drop shadow, and embossed in
// the highlight and shadow colours when the button is disabled. It is the class dialogs declare.
//
// Use in a dialog (members are created by the dialog, which is their parent window):
//
//     class CMonDlg : public wxDialog {
//         CButtonVE_Image m_ok, m_annuler, m_lancer;
//     ...
//     CMonDlg::CMonDlg(wxWindow* parent) : wxDialog(parent, 256, Texte(...))
//     {
//         auto* s = new wxBoxSizer(wxVERTICAL);
//         ... the dialog's fields ...
//         m_lancer.Create(this, 3319, Texte(65010));       // any other button: its own id
//         m_lancer.ChargerBitmap(IMAGE_CALCULER);          // picture 110
//         s->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 6);
//         ChargerImagesBoutons(m_ok, m_annuler);           // pictures 107 and 108
//         SetSizerAndFit(s);
//     }
//
// A click sends wxEVT_BUTTON with the button's id (wxCommandEvent::GetInt() is the check state),
// like any button; Alt and the underlined letter press it. Enter presses the focused CButtonVE,
// else the default one, and Escape presses
// the dialog's Cancel button (id 2, or the dialog's escape id when one is set). A click that no
// handler takes on button 1 or 2 of a dialog ends it with that id, so ShowModal() answers IDOK (1)
// or IDCANCEL (2).
#pragma once

#include "controls/AnimationBoutonVE.h"
#include "controls/CButtonVE_Helper.h"
#include "controls/MiseEnPageBoutonVE.h"
#include "controls/ui/PixelsWx.h"

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>
#include <wx/timer.h>

#include <cstdint>
#include <string>

// Classic frame-control states.
constexpr std::uint32_t DFCS_BUTTONPUSH = 0x10;
constexpr std::uint32_t DFCS_INACTIVE = 0x100;
constexpr std::uint32_t DFCS_PUSHED = 0x200;
constexpr std::uint32_t DFCS_CHECKED = 0x400;
// Keyboard-cue state.
constexpr std::uint32_t UISF_HIDEFOCUS = 0x1;
constexpr std::uint32_t UISF_HIDEACCEL = 0x2;

class CButtonVE : public wxControl, public CButtonVE_Helper {
public:
    CButtonVE() = default;
    CButtonVE(wxWindow* parent, int id, const std::string& legende,
              std::uint32_t style = BS_PUSHBUTTON, const wxPoint& position = wxDefaultPosition,
              const wxSize& taille = wxDefaultSize);
    // Creates the window, child of `parent`, with the control id and the caption (UTF-8; "&"
    // before the mnemonic letter). style: BS_* word (alignment, BS_MULTILINE, BS_PUSHLIKE,
    // BS_DEFPUSHBUTTON for the default button).
    bool Create(wxWindow* parent, int id, const std::string& legende,
                std::uint32_t style = BS_PUSHBUTTON, const wxPoint& position = wxDefaultPosition,
                const wxSize& taille = wxDefaultSize);
    ~CButtonVE() override;

    std::uint32_t GetStyleBouton() const { return style; }
    void SetStyleBouton(std::uint32_t s);
    // The dialog manager's style change: BS_DEFPUSHBUTTON in the low four bits marks the button as
    // the default one (the mark leaves every other CButtonVE of the window), BS_PUSHBUTTON removes it.
    void SetButtonStyle(std::uint32_t s, bool redessiner = true);
    void SetDefaut(bool oui) {
        SetButtonStyle((style & ~BS_TYPEMASK) | (oui ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
    }
    bool EstDefaut() const { return defaut; }
    // Check state of a push-like button (BS_PUSHLIKE toggles it at each click; others keep 0).
    int GetCheck() const { return coche; }
    void SetCheck(int c);
    void SetEtatUI(std::uint32_t etat) {
        etatUI = etat;
        Refresh(false);
    }

    // A completed click: the check-state rule, then wxEVT_BUTTON with the id. Nothing when disabled.
    // When no handler took the event, buttons 1 and 2 of a dialog end it with their id (1 after
    // Validate and TransferDataFromWindow succeed).
    void Cliquer();
    // The button as it paints itself (what the screen receives).
    wxBitmap Rendu();
    // One animation tick (the 50 ms timer's): hover taken again, fade and pulse stepped.
    void Tic();
    bool MinuterieActive() const { return minuterie.IsRunning(); }
    const CAnimationBoutonVE& Animation() const { return animation; }
    bool AnimationsPossibles();
    // The mouse is over the button and nothing else holds it.
    bool SourisAuDessus() const;
    bool Survol() const { return survol; }

    // Moving the button to another window moves its Enter and Escape to that window's top level.
    bool Reparent(wxWindowBase* parent) override;
    bool AcceptsFocusFromKeyboard() const override { return IsEnabled(); }
    bool AcceptsFocus() const override { return IsEnabled(); }
    bool HasTransparentBackground() override { return false; }

protected:
    // Everything a paint step needs.
    struct Peinture {
        wxMemoryDC* dc = nullptr;
        wxBitmap* tampon = nullptr;
        bool theme = false;
        int etat = ETAT_NORMAL;  // theme state drawn
        wxRect client, contenu, texte;
        std::uint32_t format = 0;
        bool actif = true;
        COLORREF face = 0;
    };

    // Extent of the caption as drawn in the dc's font.
    virtual TailleVE MesurerTexte(wxDC& dc, const std::string& legende, std::uint32_t format);
    // The caption in the text rectangle (block placed by the format).
    virtual void DessinerTexte(Peinture& p, wxRect texte, std::uint32_t format,
                               const std::string& legende);
    // What lies inside the frame: here the caption alone.
    virtual void DessinerImage(Peinture& p);
    // Themed face of a state; gives the content rectangle.
    virtual void DessinerFond(wxDC& dc, int etat, const wxRect& r, wxRect& contenu);
    // Fade and pulse layer over the themed face.
    virtual void DessinerBitmap(ImagePixels& pixels, int etat, const wxRect& r,
                                const wxRect& contenu);
    // Classic face and frame; gives the content rectangle.
    virtual void DessinerCadre(wxDC& dc, bool focus, std::uint32_t etatCadre, const wxRect& client,
                               wxRect& contenu);

    // Runs f on the buffer's pixels (the dc is released meanwhile and selected again after).
    template <class F>
    void SurPixels(Peinture& p, F f);
    wxSize DoGetBestSize() const override;
    COLORREF CouleurFace() const;

private:
    void SurPeinture(wxPaintEvent& e);
    void SurSourisBas(wxMouseEvent& e);
    void SurSourisHaut(wxMouseEvent& e);
    void SurMouvement(wxMouseEvent& e);
    void SurCaptureperdue(wxMouseCaptureLostEvent& e);
    void SurToucheBas(wxKeyEvent& e);
    void SurToucheHaut(wxKeyEvent& e);
    void SurToucheDialogue(wxKeyEvent& e);
    void SurFocus(wxFocusEvent& e);
    void SurMinuterie(wxTimerEvent& e);
    void SurCouleursSysteme(wxSysColourChangedEvent& e);
    wxBitmap FondEtat(int etat, const wxRect& client, wxRect* contenu);
    void ActionParDefaut();

    std::uint32_t style = BS_PUSHBUTTON;
    std::uint32_t etatUI = 0;
    bool minuterieDemarree = false;
    bool survol = false;
    bool defaut = false;
    bool enfonce = false;  // mouse held inside, or space held
    bool espaceTenu = false;
    int coche = 0;
    CAnimationBoutonVE animation;
    wxBitmap instantane;  // the previous state's picture while a fade runs
    wxTimer minuterie;
    wxWindow* hote = nullptr;  // top-level window whose Enter and Escape the button answers
};

class CButtonVE_Image : public CButtonVE {
public:
    using CButtonVE::CButtonVE;

    // Picture 106..117 of the program (ImagesBoutons.h): the button gets the bitmap style, owns
    // the picture and shows it with its shadow. Another number: no picture (the caption alone), false.
    bool ChargerBitmap(int numero);
    // Any bitmap (kept by the button) with the bitmap style; an empty bitmap removes the picture.
    void SetImage(const wxBitmap& image);
    void SetIcone(const wxIcon& icone);
    const wxBitmap& GetImage() const { return image; }
    // 0xFFFFFFFF (the default): the picture's top-left pixel is transparent.
    void SetCouleurTransparente(COLORREF c) {
        transparent = c;
        Refresh(false);
    }
    void SetOmbre(bool oui) {
        ombre = oui;
        Refresh(false);
    }
    bool Ombre() const { return ombre; }

protected:
    void DessinerImage(Peinture& p) override;
    wxSize DoGetBestSize() const override;

private:
    wxBitmap image;
    COLORREF transparent = 0xFFFFFFFF;
    bool ombre = false;
};

template <class F>
void CButtonVE::SurPixels(Peinture& p, F f) {
    p.dc->SelectObject(wxNullBitmap);
    ImagePixels px = PixelsDe(*p.tampon);
    f(px);
    *p.tampon = BitmapDe(px);
    p.dc->SelectObject(*p.tampon);
}
