#include "controls/ui/DialogueNonModal.h"

#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

bool HorsDeLaModalite(wxTopLevelWindow& fenetre) {
#ifdef __WXGTK__
    // The toolkit is already loaded by the window library: its functions are looked up there.
    using Nouveau = void* (*)();
    using Ajouter = void (*)(void*, void*);
    using Liberer = void (*)(void*);
    const auto nouveau = reinterpret_cast<Nouveau>(dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
    const auto ajouter =
        reinterpret_cast<Ajouter>(dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
    const auto liberer = reinterpret_cast<Liberer>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    void* fenetreGtk = fenetre.GetHandle();
    if (!nouveau || !ajouter || !liberer || !fenetreGtk) return false;
    void* groupe = nouveau();
    ajouter(groupe, fenetreGtk);
    liberer(groupe);  // the window keeps its own reference
    return true;
#else
    (void)fenetre;
    return false;
#endif
}

bool RamenerFenetre(wxTopLevelWindow* fenetre) {
    if (fenetre == nullptr) return false;
    fenetre->Iconize(false);
    fenetre->Show();
    fenetre->Raise();
    return true;
}
