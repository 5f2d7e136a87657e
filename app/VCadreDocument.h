// What the document needs of the main frame beyond the model tree (model/VArbreModele.h): the
// frame implements this interface and registers itself; without a frame (tests, headless runs)
// the document works alone and every window step is skipped.
#pragma once

class VCadreDocument {
public:
    virtual ~VCadreDocument() = default;
    // Closes the modeless analysis and tool dialogs (a model is replaced).
    virtual void FermerDialoguesNonModaux() = 0;
    // Whether the frame has an active 3D view (a model is only read into a shown frame).
    virtual bool VueActive() = 0;
    // Busy cursor while a model is read.
    virtual void CurseurAttente() = 0;
    // Rebuild of the model tree from the component tree (command 32705, posted).
    virtual void RafraichirArbre() = 0;
    // Empties the model tree control (the document clears the undo store itself).
    virtual void ViderArbre() = 0;
    // Re-applies the working mode of the mode selector.
    virtual void ReappliquerModeConstruction() = 0;
    // Marks the display lists of the model for rebuilding (a model is replaced).
    virtual void InvaliderAffichage() = 0;
    // A model is about to be replaced: the windows let go of what they keep of its tree.
    virtual void OublierModele() {}
    // Updates every view with the hint (0 redraw, 1 model changed, 3 re-centre).
    virtual void MettreAJourVues(int indice) = 0;
    // Sets the re-centre flag: the next update centres the view on the selection.
    virtual void DemanderRecentrage() = 0;
    // Rebuilds the undo menu for that number of entries (-1: unknown, no change).
    virtual void MettreAJourMenuAnnuler(int nombre) = 0;
    // Refills the frame's material list (a restore added a material).
    virtual void RafraichirListeMateriaux() = 0;
    // Shrinks the frame to a strip while an old model file is converted.
    virtual void PreparerConversion() = 0;
    // Asks for the normal end of the program (journal closed, settings saved).
    virtual void DemanderFermeture() = 0;
};

// Registers the frame (not owned; null when it goes). Main thread only.
void DefinirCadreDocument(VCadreDocument* cadre);
// The registered frame, null when there is none.
VCadreDocument* CadreDocument();
