#include "controls/ui/BoutonsDialogue.h"

#include "controls/ImagesBoutons.h"
#include "platform/Ressources.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

wxSizer* DDX_BoutonsOKAnnuler(wxDialog* dialogue, CButtonVE_Image& ok, CButtonVE_Image& annuler) {
    if (!ok.GetHandle()) ok.Create(dialogue, IDOK, Texte(65000), BS_DEFPUSHBUTTON);
    if (!annuler.GetHandle()) annuler.Create(dialogue, IDCANCEL, Texte(65001));
    ok.SetDefaut(true);
    dialogue->SetAffirmativeId(IDOK);
    // The escape id stays wxID_ANY: the dialog then ends with 2 (not the toolkit's own cancel
    // code) through the Cancel button's default action, and Escape presses the button with id 2.
    dialogue->SetEscapeId(wxID_ANY);
    // The close box is a click on Cancel.
    CButtonVE_Image* a = &annuler;
    dialogue->Bind(wxEVT_CLOSE_WINDOW, [a](wxCloseEvent& e) {
        if (e.CanVeto() && a->IsEnabled()) a->Cliquer();
        else e.Skip();
    });
    auto* rangee = new wxBoxSizer(wxHORIZONTAL);
    rangee->Add(&ok, 0, wxRIGHT, 6);
    rangee->Add(&annuler, 0);
    return rangee;
}

void ChargerImagesBoutons(CButtonVE_Image& ok, CButtonVE_Image& annuler) {
    ok.ChargerBitmap(IMAGE_OK);
    annuler.ChargerBitmap(IMAGE_ANNULER);
}
