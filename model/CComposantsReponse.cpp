// A solid of the converter's reply becomes a CAD-solid component. A solid record is: int32
// number; six doubles (unused here); the centre x, y, z; the signed volume; two doubles (unused);
// then the mesh in the layout of the model file's mesh record, with vertices relative to the
// centre. The component's box and extent are those of the vertices its triangles use.

#include <cmath>
#include <memory>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "model/CComposant.h"
#include "model/CComposantArchive.h"
#include "platform/Archive.h"
#include "platform/Texte.h"

void CComposant::LireFichierConverti(CArchive& ar, int32_t c, int format) {
    modeAffichage = AffichagePlein;
    if (!formeCAO) formeCAO = std::make_unique<CFormeCAO>();
    CFormeCAO& f = *formeCAO;
    f.maillage = std::make_unique<CMaillage>();

    int32_t numero = 0;
    ar >> numero;
    f.numero = numero;
    for (int i = 0; i < 6; ++i) LireReel(ar, true);
    ar >> centreConversion[0] >> centreConversion[1] >> centreConversion[2];
    double v = 0;
    ar >> v;
    for (int i = 0; i < 2; ++i) LireReel(ar, true);
    volume = std::fabs(v);
    densite = 2.7;
    materiau = 1;
    SetCouleur(c);
    nom = Format(format == 1 ? "Step %d" : "Iges %d", numero);

    f.maillage->Lire(ar);
    CFPoint coinMin(1e10f, 1e10f, 1e10f), coinMax(-1e10f, -1e10f, -1e10f);
    CalculerBoitesFaces(*f.maillage, 1e10f, f, coinMin, coinMax);
    dim1 = std::fabs(coinMax.x - coinMin.x);
    dim2 = std::fabs(coinMax.y - coinMin.y);
    dim3 = std::fabs(coinMax.z - coinMin.z);
    boiteMin = CDPoint(coinMin.x, coinMin.y, coinMin.z);
    boiteMax = CDPoint(coinMax.x, coinMax.y, coinMax.z);
    f.boiteMinMaillage = coinMin;
    f.boiteMaxMaillage = coinMax;
    epaisseur = 0;
    etatMaillage = MaillageARefaire;
}
