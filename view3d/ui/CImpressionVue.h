#pragma once
// Printing a pane: the picture of the image copy, fitted on one page keeping its shape in
// millimetres and centred. The print settings (printer, paper, orientation) are kept for the
// program's run and shared by print, print preview and print set-up.

#include <wx/image.h>
#include <wx/print.h>

class CImpressionVue : public wxPrintout {
public:
    // The pane's picture, rendered for printing (COrvaneView::RendreImage).
    explicit CImpressionVue(const wxImage& image);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minimum, int* maximum, int* de, int* a) override;

private:
    wxImage image_;
};

// The print settings ask for the one page of a pane (a print without dialog prints the pages
// they name).
void UnePage(wxPrintDialogData& donnees);
// The print settings of the run.
wxPrintDialogData& DonneesImpression();
// Command 57606: the page set-up dialog on the run's print settings.
void ConfigurerImpression(wxWindow* parent);
