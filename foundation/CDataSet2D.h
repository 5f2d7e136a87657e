// Function z(x, y) tabulated on a rectangular grid, read from a text stream and evaluated by
// bilinear interpolation with each coordinate clamped to its grid:
//   z = (z11 (x - x0)(y - y0) + z01 (x1 - x)(y - y0) + z10 (x - x0)(y1 - y) + z00 (x1 - x)(y1 - y))
//       / ((x1 - x0)(y1 - y0)).
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <vector>

class CDataSet2D {
public:
    CDataSet2D();
    virtual ~CDataSet2D();
    CDataSet2D(CDataSet2D&&) = default;
    CDataSet2D& operator=(CDataSet2D&&) = default;

    // Reads "ignored-integer nx ny x[nx] y[ny] z[ny][nx]" (white-space separated, C locale).
    // False at the first value that cannot be read, or when the sizes cannot fit in what is
    // left of the stream; the table must then not be interpolated. The file form closes the
    // file on success.
    bool Lire(std::ifstream& flux);
    bool Lire(std::istream& flux);
    // Sizes the grids and rows to nx_, ny_ zeros.
    void Allouer();
    void LibererLignes();
    // Bilinear value at (x, y), each coordinate clamped to its grid. An axis of one value is
    // constant along it; an empty table answers 0.
    double Interpoler(double x, double y) const;

    std::uint32_t GetNx() const { return nx_; }
    std::uint32_t GetNy() const { return ny_; }

private:
    std::uint32_t nx_;
    std::uint32_t ny_;
    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<std::unique_ptr<std::vector<double>>> lignes_;
};
