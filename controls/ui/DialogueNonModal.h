// Modeless dialogs created in two steps: the object keeps its parent window and template id
// (its first two members), and CreerDialogueNonModal creates its window from them.
#pragma once

class wxWindow;

class VDialogueNonModal {
public:
    VDialogueNonModal(wxWindow* parent, int modele) : parentDialogue(parent), idModele(modele) {}
    virtual ~VDialogueNonModal() = default;
    // Creates the window (with its controls) as a child of the parent; false when it could not.
    virtual bool CreerFenetre(wxWindow* parent, int modele) = 0;

    wxWindow* parentDialogue;
    int idModele;
};

// Creates the dialog's window modeless from its stored parent and template; true when created.
inline bool CreerDialogueNonModal(VDialogueNonModal& dialogue) {
    return dialogue.CreerFenetre(dialogue.parentDialogue, dialogue.idModele);
}

class wxTopLevelWindow;

// Lets a modeless window opened from a modal dialog take the user's input: on GTK the modal
// dialog's grab holds every window of its window group, so the window gets a group of its own.
// False where nothing had to be (or could be) done.
bool HorsDeLaModalite(wxTopLevelWindow& fenetre);

// Brings an open modeless window back to the user: restored if minimised, shown and raised.
// False without a window (the caller then creates it).
bool RamenerFenetre(wxTopLevelWindow* fenetre);
