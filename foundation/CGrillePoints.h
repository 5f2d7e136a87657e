#pragma once
// Uniform grid of cells over an axis-aligned box that welds equal points of a caller's list:
// looking a point up gives the index of an equal point already in the list (CFPoint equality,
// 1e-6 per coordinate) or appends it. Mesh builders weld vertices on a grid over the solid's box
// and normals on a grid over [-1.01, 1.01]^3.
//
// The class is defined in this header alone: the CAD-solid meshing of the foundation library
// uses it, and that library sits below this one.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CFPoint.h"

class CGrillePoints {
public:
    CGrillePoints() = default;
    CGrillePoints(const CGrillePoints&) = delete;
    CGrillePoints& operator=(const CGrillePoints&) = delete;
    ~CGrillePoints() = default;  // the point list belongs to the caller

    // Sizes the grid for about `cible` cells over [min, max] (each extent at least 1e-6; between a
    // thousand and a million cells) and enters every point already in the list with its index.
    void Construire(std::vector<CFPoint>* points, const CFPoint& min, const CFPoint& max,
                    double cible) {
        points_ = points;
        min_ = min;
        max_ = max;
        etendue_[0] = EtendueMin(max.x - min.x);
        etendue_[1] = EtendueMin(max.y - min.y);
        etendue_[2] = EtendueMin(max.z - min.z);
        const double volume = double(etendue_[0]) * etendue_[1] * etendue_[2];
        if (!(cible > 0.0) || !std::isfinite(cible)) cible = 1e4;
        for (int essai = 0; essai < 200; ++essai) {
            const double arete = std::cbrt(volume / cible);
            double total = 1.0;
            for (int a = 0; a < 3; ++a) {
                const double k = std::floor(etendue_[a] / arete) + 1.0;
                n_[a] = k > 2e6 || !std::isfinite(k) ? 2000001u : static_cast<uint32_t>(k);
                total *= n_[a];
            }
            if (total > 1e6) cible /= 2;
            else if (total < 1e3) cible *= 2;
            else break;
        }
        cellules_.clear();
        cellules_.resize(size_t(n_[0]) * n_[1] * n_[2]);
        if (points_ == nullptr) return;
        for (size_t i = 0; i < points_->size(); ++i) {
            const CFPoint& p = (*points_)[i];
            cellules_[Cellule(p)].push_back(Entree{static_cast<int32_t>(i), p});
        }
    }

    // Index of the point equal to p, appending p to the list when there is none; -1 before
    // Construire (no list).
    int IndicePoint(const CFPoint& p) {
        if (points_ == nullptr || cellules_.empty()) return -1;
        std::vector<Entree>& cellule = cellules_[Cellule(p)];
        for (const Entree& e : cellule)
            if (e.point == p) return e.indice;
        const int32_t indice = static_cast<int32_t>(points_->size());
        cellule.push_back(Entree{indice, p});
        points_->push_back(p);
        return indice;
    }

    uint32_t GetNx() const { return n_[0]; }
    uint32_t GetNy() const { return n_[1]; }
    uint32_t GetNz() const { return n_[2]; }

private:
    struct Entree {
        int32_t indice;
        CFPoint point;
    };

    static float EtendueMin(float e) { return e < 1e-6f || !std::isfinite(e) ? 1e-6f : e; }

    // Index along one axis, truncated in single precision and clamped to the grid; points outside
    // the box (or not finite) fall into a border cell.
    uint32_t Axe(float p, float min, int a) const {
        const float c = (p - min) * float(n_[a]) / etendue_[a];
        if (!(c > 0.0f)) return 0;  // also NaN
        if (c >= float(n_[a])) return n_[a] - 1;
        const uint32_t i = static_cast<uint32_t>(c);
        return i < n_[a] ? i : n_[a] - 1;
    }

    size_t Cellule(const CFPoint& p) const {
        const size_t ix = Axe(p.x, min_.x, 0), iy = Axe(p.y, min_.y, 1), iz = Axe(p.z, min_.z, 2);
        return ix + (iy + size_t(n_[1]) * iz) * n_[0];
    }

    std::vector<std::vector<Entree>> cellules_;
    std::vector<CFPoint>* points_ = nullptr;
    uint32_t n_[3] = {0, 0, 0};
    CFPoint min_, max_;
    float etendue_[3] = {1e-6f, 1e-6f, 1e-6f};
};
