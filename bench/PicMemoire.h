// Resident memory of the calling process (kB, from /proc/self/status; 0 when unread).
#pragma once

#include <fstream>
#include <string>

inline long LireStatutMemoire(const char* champ) {
    std::ifstream f("/proc/self/status");
    std::string mot;
    while (f >> mot)
        if (mot == champ) {
            long kb = 0;
            f >> kb;
            return kb;
        }
    return 0;
}

// Peak resident memory (VmHWM) since the start or the last RemettrePicMemoire.
inline long PicMemoire() { return LireStatutMemoire("VmHWM:"); }
// Resident memory now (VmRSS).
inline long MemoireResidente() { return LireStatutMemoire("VmRSS:"); }
// Sets the peak back to the resident memory of now, so that PicMemoire gives the peak of what
// follows; false where the system does not allow it (the peak then stays the process's).
inline bool RemettrePicMemoire() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    f.flush();
    return static_cast<bool>(f);
}
