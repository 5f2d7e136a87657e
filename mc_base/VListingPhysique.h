// What the physics of a run writes into the run's trace: text lines of its step listing, when
// that listing is open, the detailed lines only when the trace asks for detail. The trace of the
// engines implements it; the physics sees nothing else of the trace.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/Texte.h"

class VListingPhysique {
public:
    virtual ~VListingPhysique() = default;
    virtual bool ListingOuvert() const = 0;
    virtual bool ListingDetaille() const = 0;
    virtual void EcrireListing(const std::string& texte) = 0;
};

// printf-style line of the listing (C locale); nothing without a trace or with its listing closed.
inline void EcrireListing(VListingPhysique* trace, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
inline void EcrireListing(VListingPhysique* trace, const char* format, ...) {
    if (!trace || !trace->ListingOuvert()) return;
    va_list arguments;
    va_start(arguments, format);
    const std::string texte = FormatV(format, arguments);
    va_end(arguments);
    trace->EcrireListing(texte);
}
