/*
 * Holds the process-wide curve functions, created on first use, and loads a document's curves
 * through them.
 */
#include "sector_analysis/CourbesDocument.h"

CourbesDocument& CourbesDocumentSecteurs() {
    static CourbesDocument courbes;
    return courbes;
}

bool ChargerCourbesSecteurs(COrvaneDoc& document) {
    const CourbesDocument& c = CourbesDocumentSecteurs();
    return c.charger && c.charger(document);
}
