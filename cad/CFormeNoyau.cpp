#include "cad/CFormeNoyau.h"

#include <new>
#include <utility>

#include <TopoDS_Shape.hxx>

static_assert(sizeof(TopoDS_Shape) <= sizeof(CFormeNoyau) &&
                  alignof(TopoDS_Shape) <= alignof(CFormeNoyau),
              "the kernel's shape does not fit in CFormeNoyau's storage");

CFormeNoyau::CFormeNoyau() { new (stockage_) TopoDS_Shape(); }

CFormeNoyau::CFormeNoyau(const TopoDS_Shape& forme) { new (stockage_) TopoDS_Shape(forme); }

CFormeNoyau::CFormeNoyau(const CFormeNoyau& o) { new (stockage_) TopoDS_Shape(o.Forme()); }

CFormeNoyau::CFormeNoyau(CFormeNoyau&& o) noexcept {
    new (stockage_) TopoDS_Shape(o.Forme());
    o.Nullify();
}

CFormeNoyau& CFormeNoyau::operator=(const CFormeNoyau& o) {
    Stockee() = o.Forme();
    return *this;
}

CFormeNoyau& CFormeNoyau::operator=(CFormeNoyau&& o) noexcept {
    if (this != &o) {
        Stockee() = o.Forme();
        o.Nullify();
    }
    return *this;
}

CFormeNoyau::~CFormeNoyau() { Stockee().~TopoDS_Shape(); }

bool CFormeNoyau::IsNull() const { return Forme().IsNull(); }

void CFormeNoyau::Nullify() { Stockee().Nullify(); }

const TopoDS_Shape& CFormeNoyau::Forme() const {
    return *std::launder(reinterpret_cast<const TopoDS_Shape*>(stockage_));
}

TopoDS_Shape& CFormeNoyau::Stockee() {
    return *std::launder(reinterpret_cast<TopoDS_Shape*>(stockage_));
}
