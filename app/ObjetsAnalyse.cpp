/*
 * Holds the single factory object, built on the first call.
 */
#include "app/ObjetsAnalyse.h"

FabriqueAnalyse& FabriqueObjetsAnalyse() {
    static FabriqueAnalyse fabrique;
    return fabrique;
}
