#include "controls/XPaneInfo.h"

#include <algorithm>
#include <utility>

namespace {

ValeursSystemeVolet& Systeme() {
    static ValeursSystemeVolet valeurs;
    return valeurs;
}

FabriqueProgression& Fabrique() {
    static FabriqueProgression fabrique;
    return fabrique;
}

}  // namespace

bool PoliceLogique::operator==(const PoliceLogique& o) const {
    return lfHeight == o.lfHeight && lfWidth == o.lfWidth && lfEscapement == o.lfEscapement &&
           lfOrientation == o.lfOrientation && lfWeight == o.lfWeight && lfItalic == o.lfItalic &&
           lfUnderline == o.lfUnderline && lfStrikeOut == o.lfStrikeOut &&
           lfCharSet == o.lfCharSet && lfOutPrecision == o.lfOutPrecision &&
           lfClipPrecision == o.lfClipPrecision && lfQuality == o.lfQuality &&
           lfPitchAndFamily == o.lfPitchAndFamily && lfFaceName == o.lfFaceName;
}

// ---- progress values

int VControleProgression::Borner(int v) const {
    const int bas = std::min(minimum_, maximum_), haut = std::max(minimum_, maximum_);
    return std::clamp(v, bas, haut);
}

void VControleProgression::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = Borner(position_);
    Afficher();
}

int VControleProgression::SetStep(int pas) { return std::exchange(pas_, pas); }

int VControleProgression::SetPos(int position) {
    const int avant = std::exchange(position_, Borner(position));
    Afficher();
    return avant;
}

int VControleProgression::StepIt() {
    const int avant = position_;
    const long long bas = std::min(minimum_, maximum_), haut = std::max(minimum_, maximum_);
    long long p = static_cast<long long>(position_) + pas_;
    const long long etendue = haut - bas;
    if (etendue == 0) p = bas;
    else if (p > haut) p = bas + (p - bas) % etendue;  // starts over from the beginning
    else if (p < bas) p = haut - (haut - p) % etendue;
    position_ = static_cast<int>(p);
    Afficher();
    return avant;
}

// ---- pane information

COLORREF XPaneInfo::DemiIntensite(COLORREF c) {
    const COLORREF r = (c & 0xFF) / 2, g = ((c >> 8) & 0xFF) / 2, b = ((c >> 16) & 0xFF) / 2;
    return r | (g << 8) | (b << 16);
}

void XPaneInfo::DefinirValeursSysteme(const ValeursSystemeVolet& valeurs) { Systeme() = valeurs; }

const ValeursSystemeVolet& XPaneInfo::ValeursSysteme() { return Systeme(); }

void XPaneInfo::DefinirFabriqueProgression(FabriqueProgression fabrique) {
    Fabrique() = std::move(fabrique);
}

XPaneInfo::XPaneInfo()
    : couleurTexteInactif_(DemiIntensite(Systeme().couleurMenu)),
      couleurTexteActif_(Systeme().couleurTexteMenu),
      fondInactif_(Systeme().couleurMenu),
      fondActif_(Systeme().couleurMenu),
      police_(Systeme().police) {}

XPaneInfo::XPaneInfo(const XPaneInfo& a)
    : decalageX(a.decalageX),
      decalageY(a.decalageY),
      couleurTexteInactif_(a.couleurTexteInactif_),
      couleurTexteActif_(a.couleurTexteActif_),
      fondInactif_(a.fondInactif_),
      fondActif_(a.fondActif_),
      texteInactif_(a.texteInactif_),
      texteActif_(a.texteActif_),
      police_(a.police_),
      style_(a.style_) {}

XPaneInfo& XPaneInfo::operator=(const XPaneInfo& a) {
    if (this == &a) return *this;
    progression_.reset();
    enfant_.reset();
    couleurTexteInactif_ = a.couleurTexteInactif_;
    couleurTexteActif_ = a.couleurTexteActif_;
    fondInactif_ = a.fondInactif_;
    fondActif_ = a.fondActif_;
    texteInactif_ = a.texteInactif_;
    texteActif_ = a.texteActif_;
    police_ = a.police_;
    style_ = a.style_;
    decalageX = a.decalageX;
    decalageY = a.decalageY;
    return *this;
}

XPaneInfo::~XPaneInfo() = default;

void XPaneInfo::SetTextes(const std::string& actif, const std::string& inactif) {
    texteActif_ = actif;
    texteInactif_ = inactif;
}

void XPaneInfo::SetCouleursTexte(COLORREF actif, COLORREF inactif) {
    couleurTexteActif_ = actif;
    couleurTexteInactif_ = inactif == 0xFFFFFFFF ? DemiIntensite(Systeme().couleurMenu) : inactif;
}

void XPaneInfo::SetCouleursFond(COLORREF actif, COLORREF inactif) {
    fondActif_ = actif;
    fondInactif_ = inactif == 0xFFFFFFFF ? Systeme().couleurMenu : inactif;
}

void XPaneInfo::SetStyle(std::uint32_t style) {
    style_ = style;
    if (style & VOLET_PROGRESSION) {
        if (!progression_) {
            const bool lisse = (style & VOLET_LISSE) != 0;
            if (Fabrique()) progression_ = Fabrique()(lisse);
            if (!progression_) progression_ = std::make_unique<VControleProgression>();
        }
        return;
    }
    progression_.reset();
    if (!(style & VOLET_TEXTE)) enfant_.reset();
}

std::uint32_t XPaneInfo::FormatTexte() const {
    std::uint32_t format = style_ & VOLET_FORMAT;
    if (style_ & VOLET_DEFIL_HORZ) format &= ~(DT_CENTER | DT_RIGHT);
    return format;
}

void XPaneInfo::AvancerDefilement(int largeur, int hauteur, int gauche, int haut, int droite,
                                  int bas, int& origineX, int& origineY) {
    const bool repeter = (style_ & VOLET_REPETER) != 0;
    if (style_ & VOLET_DEFIL_HORZ) {
        if (++decalageX > largeur) decalageX = repeter ? 1 : gauche - droite;
    }
    if (style_ & VOLET_DEFIL_VERT) {
        if (++decalageY > hauteur) decalageY = repeter ? 1 : haut - bas;
    }
    origineX = gauche - ((style_ & VOLET_DEFIL_HORZ) ? decalageX : 0);
    origineY = haut - ((style_ & VOLET_DEFIL_VERT) ? decalageY : 0);
}
