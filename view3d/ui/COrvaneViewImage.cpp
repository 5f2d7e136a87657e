// The picture of a pane rendered again off screen, at the size of the copy settings, for the
// clipboard and for printing.
#include "view3d/ui/COrvaneView.h"

#include <GL/gl.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/imagpng.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "view3d/Annotations.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/CBitmapFont.h"
#include "view3d/ui/CImpressionVue.h"
#include "view3d/ui/TamponHorsEcran.h"

namespace {
// The largest picture kept in memory: 4 bytes per pixel on the renderer's side.
constexpr int64_t kOctetsMaximum = int64_t(1) << 30;

// While it lives, the view state draws without its background gradient.
class SansDegrade {
public:
    explicit SansDegrade(CEtatVue& e) : etat_(e), avant_(e.fondDegrade) { e.fondDegrade = false; }
    ~SansDegrade() { etat_.fondDegrade = avant_; }

private:
    CEtatVue& etat_;
    bool avant_;
};
}  // namespace

bool COrvaneView::RendreImage(bool impression, wxImage& image) {
    if (!m_pDoc || !m_pDoc->modelePresent) return false;
    const ReglagesCopie r = LireReglagesCopie(impression);
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    int W = 0, H = 0;
    if (!TailleCopie(t.x, t.y, r, W, H)) {
        BoiteMessage(Texte(78003), MB_OK, MB_ICONEXCLAMATION, Texte(4));
        return false;
    }
    wxBusyCursor attente;
    if (!ActiverContexte()) return false;
    // A context of its own, sharing nothing with the panes: the render builds temporary lists
    // and its own fonts, and leaves the panes' lists alone.
    wxGLContext contexte(this);
    if (!contexte.IsOK() || !SetCurrent(contexte)) return false;
    int wMax = 0, hMax = 0;
    CTamponHorsEcran::TailleMaximale(wMax, hMax);
    CTamponHorsEcran tampon;
    if (W > wMax || H > hMax || int64_t(W) * H * 4 > kOctetsMaximum || !tampon.Creer(W, H)) {
        BoiteMessage(Texte(34857), MB_OK, MB_ICONEXCLAMATION,
                     impression ? Texte(4) : std::string());
        SetCurrent(*m_pContexte);
        return false;
    }
    std::unique_ptr<CBitmapFont> polices[5];
    std::unique_ptr<CBitmapFont>* membres[5] = {&m_pPoliceLegende, &m_pPoliceAxes, &m_pPoliceNom,
                                                &m_pPoliceDose, &m_pPoliceMesure};
    for (int i = 0; i < 5; ++i) polices[i] = std::move(*membres[i]);
    InitialiserEtat();
    {
        SansDegrade sans(*m_pDoc);
        glViewport(0, 0, W, H);
        DefinirProjection(t.x * m_pDoc->zoom * 0.5, t.y * m_pDoc->zoom * 0.5);
        DessinerScene(r.noirEtBlanc, 1);
    }
    std::vector<unsigned char> rgb;
    tampon.Lire(rgb);
    for (int i = 0; i < 5; ++i)
        *membres[i] = std::move(polices[i]);  // the temporary fonts go with their context current
    image.Create(W, H, false);
    std::copy(rgb.begin(), rgb.end(), image.GetData());
    return true;
}

void COrvaneView::OnCopierImage() {
    if (!m_pDoc || !m_pDoc->modelePresent) return;
    if (!wxTheClipboard->Open()) {
        BoiteMessage(Texte(34791), MB_OK, MB_ICONEXCLAMATION, Texte(4));
        return;
    }
    wxImage image;
    if (RendreImage(false, image)) {
        // The clipboard offers the picture as PNG among its formats.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        wxTheClipboard->Clear();
        wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    }
    wxTheClipboard->Close();
}

// --- Printing ------------------------------------------------------------------------------------

void UnePage(wxPrintDialogData& donnees) {
    donnees.SetMinPage(1);
    donnees.SetMaxPage(1);
    donnees.SetFromPage(1);
    donnees.SetToPage(1);
}

wxPrintDialogData& DonneesImpression() {
    static wxPrintDialogData donnees;
    return donnees;
}

void ConfigurerImpression(wxWindow* parent) {
    wxPageSetupDialogData page(DonneesImpression().GetPrintData());
    wxPageSetupDialog dialogue(parent, &page);
    if (dialogue.ShowModal() == wxID_OK)
        DonneesImpression().SetPrintData(dialogue.GetPageSetupDialogData().GetPrintData());
}

CImpressionVue::CImpressionVue(const wxImage& image) : wxPrintout("Vostrel"), image_(image) {}

void CImpressionVue::GetPageInfo(int* minimum, int* maximum, int* de, int* a) {
    *minimum = *de = 1;
    *maximum = *a = 1;
}

bool CImpressionVue::OnPrintPage(int) {
    wxDC* dc = GetDC();
    if (!dc || !image_.IsOk()) return false;
    int HR = 0, VR = 0, HS = 0, VS = 0;
    GetPageSizePixels(&HR, &VR);
    GetPageSizeMM(&HS, &VS);
    // The preview draws on a smaller surface than the page: the device's own size is used.
    int dw = 0, dh = 0;
    dc->GetSize(&dw, &dh);
    if (dw > 0 && dh > 0 && (dw != HR || dh != VR)) HR = dw, VR = dh;
    const PlacementPage p = AjusterPage(image_.GetWidth(), image_.GetHeight(), HR, VR, HS, VS);
    if (p.largeur <= 0 || p.hauteur <= 0) return false;
    const double sx = double(p.largeur) / image_.GetWidth(),
                 sy = double(p.hauteur) / image_.GetHeight();
    dc->SetUserScale(sx, sy);
    dc->DrawBitmap(wxBitmap(image_), wxCoord(p.x / sx), wxCoord(p.y / sy), false);
    dc->SetUserScale(1, 1);
    return true;
}

void COrvaneView::OnImprimer(bool dialogue) {
    if (!m_pDoc || !m_pDoc->modelePresent) return;
    // The picture is made before the printer is asked for: a refused size prints nothing.
    wxImage image;
    if (!RendreImage(true, image)) return;
    CImpressionVue impression(image);
    UnePage(DonneesImpression());
    wxPrinter imprimante(&DonneesImpression());
    if (imprimante.Print(wxGetTopLevelParent(this), &impression, dialogue))
        DonneesImpression() = imprimante.GetPrintDialogData();
}

void COrvaneView::OnApercuImpression() {
    if (!m_pDoc || !m_pDoc->modelePresent) return;
    wxImage image;
    if (!RendreImage(true, image)) return;
    auto* apercu = new wxPrintPreview(new CImpressionVue(image), new CImpressionVue(image),
                                      &DonneesImpression());
    if (!apercu->IsOk()) {
        delete apercu;
        return;
    }
    auto* cadre = new wxPreviewFrame(apercu, wxGetTopLevelParent(this),
                                     wxStripMenuCodes(wxString::FromUTF8(Texte(78001))),
                                     wxDefaultPosition, wxSize(800, 900));
    cadre->Initialize();
    cadre->Show(true);
}
