// The way a worker thread reaches its dialog: a call queued to the main thread, dropped once the
// dialog has gone. The worker holds the mailbox through a shared pointer; the dialog closes it
// in its destructor, under the same lock the worker posts under, so that no call ever reaches a
// destroyed window.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <wx/event.h>

class PosteDialogue {
public:
    explicit PosteDialogue(wxEvtHandler* cible) : cible_(cible) {}
    // Any thread: queues f to run on the main thread, if the dialog still exists then.
    static void Poster(const std::shared_ptr<PosteDialogue>& poste, std::function<void()> f) {
        std::lock_guard<std::mutex> verrou(poste->verrou_);
        if (!poste->cible_) return;
        poste->cible_->CallAfter([poste, f = std::move(f)] {
            if (poste->Ouverte()) f();
        });
    }
    // Main thread: the dialog goes; queued calls that have not run are dropped.
    void Fermer() {
        std::lock_guard<std::mutex> verrou(verrou_);
        cible_ = nullptr;
    }
    bool Ouverte() {
        std::lock_guard<std::mutex> verrou(verrou_);
        return cible_ != nullptr;
    }

private:
    std::mutex verrou_;
    wxEvtHandler* cible_;
};
