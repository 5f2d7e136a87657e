/*
 * Edits its own copy of the text, so the caller's string is left unchanged.
 */
#include "analyses/CelluleTableur.h"

std::string CelluleTableur(std::string t) {
    for (char& c : t)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    if (!t.empty() && (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@')) t.insert(0, "'");
    return t;
}
