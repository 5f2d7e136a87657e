#pragma once
// A solid of the geometry kernel held by value without its headers: a header that only stores,
// copies or tests shapes includes this one, and the sources that work on the shape itself
// include cad/FormeNoyauOCCT.h, which gives the kernel's shape back.
//
// The kernel's shape lives inside the value (no allocation); a copy is a copy of the kernel's
// shape (it shares the kernel's topology, as the kernel's shapes do); a default or moved-from
// value is the null shape.

class TopoDS_Shape;

class CFormeNoyau {
public:
    CFormeNoyau();
    // The kernel's shape, as it is (location and orientation kept).
    CFormeNoyau(
        const TopoDS_Shape& forme);  // NOLINT(google-explicit-constructor): a shape is its value
    CFormeNoyau(const CFormeNoyau& o);
    CFormeNoyau(CFormeNoyau&& o) noexcept;
    CFormeNoyau& operator=(const CFormeNoyau& o);
    CFormeNoyau& operator=(CFormeNoyau&& o) noexcept;
    ~CFormeNoyau();

    bool IsNull() const;
    // Back to the null shape.
    void Nullify();

    // The kernel's shape.
    const TopoDS_Shape& Forme() const;
    operator const TopoDS_Shape&() const { return Forme(); }  // NOLINT(google-explicit-constructor)

private:
    TopoDS_Shape& Stockee();
    // The kernel's shape: its topology and location handles and its orientation (the source
    // checks that it fits).
    alignas(8) unsigned char stockage_[24];
};
