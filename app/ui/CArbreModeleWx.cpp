#include "app/ui/CArbreModeleWx.h"

#include <wx/dcmemory.h>

namespace {

class DonneeComposant : public wxTreeItemData {
public:
    explicit DonneeComposant(CComposant* c) : composant(c) {}
    CComposant* composant;
};

}  // namespace

ElementArbre CArbreModeleWx::InsererElement(ElementArbre parent, ElementArbre precedent,
                                            const std::string& texte, int image, bool gras,
                                            CComposant* donnee) {
    wxTreeItemId p = parent ? Item(parent) : arbre->GetRootItem();
    const wxString t = wxString::FromUTF8(texte);
    wxTreeItemId item;
    if (!p.IsOk()) {
        // The control's invisible root holds the model's top items.
        p = arbre->AddRoot(wxString());
    }
    if (precedent == ELEMENT_ARBRE_DERNIER)
        item = arbre->AppendItem(p, t, image, image, new DonneeComposant(donnee));
    else if (precedent == nullptr)
        item = arbre->PrependItem(p, t, image, image, new DonneeComposant(donnee));
    else item = arbre->InsertItem(p, Item(precedent), t, image, image, new DonneeComposant(donnee));
    if (gras) arbre->SetItemBold(item, true);
    return Element(item);
}

void CArbreModeleWx::SetTexteElement(ElementArbre element, const std::string& texte) {
    if (element) arbre->SetItemText(Item(element), wxString::FromUTF8(texte));
}

void CArbreModeleWx::SupprimerElement(ElementArbre element) {
    if (element) arbre->Delete(Item(element));
}

void CArbreModeleWx::SelectionnerElement(ElementArbre element) {
    if (element) arbre->SelectItem(Item(element));
}

bool CArbreModeleWx::EstDeveloppe(ElementArbre element) const {
    return element && arbre->IsExpanded(Item(element));
}

CComposant* CArbreModeleWx::Composant(const wxTreeItemId& item) const {
    if (!item.IsOk()) return nullptr;
    auto* d = dynamic_cast<DonneeComposant*>(arbre->GetItemData(item));
    return d ? d->composant : nullptr;
}

wxImageList* CArbreModeleWx::CreerImages() {
    // Structure, region, element: nested frames; then one outline per primitive kind, the
    // detector as a cross and the CAD solid as a faceted shape.
    const wxColour couleurs[13] = {{0, 0, 160},   {0, 120, 160}, {0, 140, 70},  {200, 110, 0},
                                   {150, 150, 0}, {180, 0, 0},   {180, 0, 120}, {120, 0, 180},
                                   {0, 90, 200},  {90, 60, 30},  {220, 0, 0},   {90, 90, 90},
                                   {40, 110, 110}};
    auto* liste = new wxImageList(16, 16, true, 13);
    for (int i = 0; i < 13; ++i) {
        wxBitmap image(16, 16, 24);
        {
            wxMemoryDC dc(image);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetPen(wxPen(couleurs[i], 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            switch (i) {
                case 0:
                case 1:
                case 2:
                    for (int k = 0; k <= 2 - i; ++k)
                        dc.DrawRectangle(1 + 2 * k, 1 + 2 * k, 14 - 4 * k, 14 - 4 * k);
                    break;
                case 3: dc.DrawRectangle(2, 4, 12, 9); break;
                case 4: dc.DrawRectangle(1, 7, 14, 3); break;
                case 5:
                    dc.DrawEllipse(3, 1, 10, 4);
                    dc.DrawRectangle(3, 3, 10, 11);
                    break;
                case 6: dc.DrawEllipticArc(1, 1, 14, 14, 0, 270); break;
                case 7:
                    dc.DrawLine(8, 1, 2, 14);
                    dc.DrawLine(8, 1, 14, 14);
                    dc.DrawLine(2, 14, 14, 14);
                    break;
                case 8: dc.DrawCircle(8, 8, 6); break;
                case 9: {
                    const wxPoint p[3] = {{8, 2}, {2, 14}, {14, 14}};
                    dc.DrawPolygon(3, p);
                    break;
                }
                case 10:
                    dc.DrawLine(3, 3, 13, 13);
                    dc.DrawLine(13, 3, 3, 13);
                    break;
                case 11: dc.DrawRectangle(4, 4, 8, 8); break;
                default: {
                    const wxPoint p[6] = {{8, 1}, {14, 5}, {14, 11}, {8, 15}, {2, 11}, {2, 5}};
                    dc.DrawPolygon(6, p);
                    break;
                }
            }
            dc.SelectObject(wxNullBitmap);
        }
        image.SetMask(new wxMask(image, *wxWHITE));
        liste->Add(image);
    }
    return liste;
}
