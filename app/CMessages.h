// Status texts and the message pump of long computations that run on the user-interface
// thread.
#pragma once

#include <functional>
#include <string>

class CMessages {
public:
    virtual ~CMessages() = default;

    // versIcone false: the text goes to pane 0 of the status bar and pending events are
    // handled. versIcone true: the text becomes the tooltip of the notification-area icon
    // (when the frame has installed one), without pumping.
    void Afficher(const std::string& texte, bool versIcone = false);
    // Handles every pending event and returns when none is left.
    void TraiterMessages();

    // Set by the frame while its notification-area icon exists.
    static std::function<void(const std::string&)>& InfoBulleIcone();
};
