// Sizes of a resizable docking bar without its window: one size for docking at the top or
// bottom, one for the left or right side and one for floating, at least the minimum, kept in the
// class library's profile (sub-key "Deveruvuz" of the application's key) in the section
// "<prefix>-SCBar-<bar id>" as the integers sizeHorzCX/CY, sizeVertCX/CY, sizeFloatCX/CY.
// Every bar registers here while it exists, so that all of them load and save at once.
#pragma once

#include <string>
#include <vector>

struct TailleBarre {
    int cx = 200;
    int cy = 200;
    bool operator==(const TailleBarre& o) const { return cx == o.cx && cy == o.cy; }
};

// Dock bars of the frame.
constexpr int AFX_IDW_DOCKBAR_TOP = 59419;
constexpr int AFX_IDW_DOCKBAR_LEFT = 59420;
constexpr int AFX_IDW_DOCKBAR_RIGHT = 59421;
constexpr int AFX_IDW_DOCKBAR_BOTTOM = 59422;
constexpr int AFX_IDW_DOCKBAR_FLOAT = 0;  // floating

class CEtatBarreRedim {
public:
    explicit CEtatBarreRedim(int id = 0);
    virtual ~CEtatBarreRedim();
    CEtatBarreRedim(const CEtatBarreRedim&) = delete;
    CEtatBarreRedim& operator=(const CEtatBarreRedim&) = delete;

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }

    TailleBarre tailleHorz, tailleVert, tailleFlottante;
    static constexpr TailleBarre TAILLE_MINIMUM{33, 32};

    // Every size := the default size (creation).
    void SetTailleDefaut(const TailleBarre& taille);
    // The size that applies where the bar is: top/bottom, left/right or floating.
    TailleBarre& TaillePour(int dockBar);
    // Records the bar's current size where it is, at least the minimum.
    void Enregistrer(int dockBar, TailleBarre taille);

    static std::string Section(const std::string& prefixe, int id);
    // Each value defaults to the current size; a value below the minimum becomes the minimum.
    virtual void ChargerEtat(const std::string& prefixe);
    virtual bool EnregistrerEtat(
        const std::string& prefixe);  // a window bar records its size first
    static void ChargerEtatGlobal(const std::string& prefixe);
    static bool EnregistrerEtatGlobal(const std::string& prefixe);
    static const std::vector<CEtatBarreRedim*>& Barres();

private:
    int id_;
};
