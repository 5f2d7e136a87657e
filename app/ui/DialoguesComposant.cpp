#include "app/ui/DialoguesComposant.h"

DialoguesComposant& DialoguesDuComposant() {
    static DialoguesComposant dialogues;
    return dialogues;
}
