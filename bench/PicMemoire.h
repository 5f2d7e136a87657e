// Peak resident memory of the calling process (kB, VmHWM of /proc/self/status; 0 when unread).
#pragma once

#include <fstream>
#include <string>

inline long PicMemoire() {
    std::ifstream f("/proc/self/status");
    std::string mot;
    while (f >> mot)
        if (mot == "VmHWM:") {
            long kb = 0;
            f >> kb;
            return kb;
        }
    return 0;
}
