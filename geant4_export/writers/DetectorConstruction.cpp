// The generated DetectorConstruction: a spherical world of vacuum or of the world material, and
// one volume per element of the model placed directly in the world (the geometry is flat), or
// the geometry read from the project's GDML file. Placements are written as Geant4 expects
// them: the translation of the element's frame and the inverse (transposed) rotation.
#include <cmath>

#include "foundation/CDPoint.h"
#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/TexteCpp.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Texte.h"

namespace {

const char* PrefixeVolume(int32_t type) {
    if (type == CComposant::Boite || type == CComposant::Plan) return "box";
    if (CComposant::EstCylindre(type) || CComposant::EstPortionCylindre(type)) return "tubs";
    if (CComposant::EstCone(type)) return "cons";
    if (type == CComposant::Sphere) return "sphere";
    if (CComposant::EstPrisme(type)) return "prisme";
    if (type == CComposant::SolideCAO) return "tessel";
    return nullptr;
}

// The same model component: the same object, or the same identifier once one is given.
bool MemeComposant(const CComposant* a, const CComposant* b) {
    if (a == nullptr || b == nullptr) return false;
    return a == b ||
           (a->identifiant.Valeur() != 0 && a->identifiant.Valeur() == b->identifiant.Valeur());
}

// Generated-text form of a placement-matrix entry: "%f" when exact, else round-trip digits.
std::string Entree(double v) { return NombreExact("%f", v); }

}  // namespace

void CGeant4::EcrireDetectorConstructionHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [&](std::string& s) {
        s += RemplirModele("DetectorConstruction.hh", {}, ConditionsModele());
    });
}

// SetDetection's branches: the sensitive volume's detectors by the name of the scoring kind.
std::string CGeant4::BranchesDetection() const {
    struct Genre {
        const char* mots[3];
        const char* pointeur;
        const char* classe;
        const char* suffixe;
        const char* drapeau;
    };
    const Genre genres[] = {
        {{"dose", "Dose", "DOSE"}, "pTrackerSD_", "TrackerSD", "Detector", "writeDose_"},
        {{"let", "Let", "LET"}, "pLETSpectrum_", "LETSpectrum", "LETDetector", "writeLET_"},
        {{"interactions", "Interactions", "INTERACTIONS"},
         "pInteractions_",
         "Interactions",
         "InteractionsDetector",
         "writeInter_"},
    };
    const std::string t = LitteralCpp(nomVolumeSensible);
    std::string s;
    for (const Genre& g : genres) {
        s += Format("    if (det == \"%s\" || det == \"%s\" || det == \"%s\")\n    {\n", g.mots[0],
                    g.mots[1], g.mots[2]);
        s += Format("        if (!%s)\n        {\n", g.pointeur);
        s += "            SDname = \"" + t + g.suffixe + "\";\n";
        s += Format("            %s = new %s( SDname );\n", g.pointeur, g.classe);
        s += Format("            SDman->AddNewDetector( %s );\n", g.pointeur);
        s += "        }\n";
        s += "        if (pDetectorLogicalVolume_)\n";
        s += Format("            pDetectorLogicalVolume_->SetSensitiveDetector( %s );\n",
                    g.pointeur);
        if (faireHistogramme) s += Format("        %s = true;\n", g.drapeau);
        s += "    }\n";
    }
    s.pop_back();
    return s;
}

void CGeant4::EcrireDetectorConstructionCC(std::string chemin) {
    nomsVolumesSEE.clear();
    nomsReelsVolumesSEE.clear();
    DefinirRotationsAxes();
    EcrireSourceAvec(chemin, [&](std::string& s) {
        // The explicit geometry (which also lists the SEE volumes), its last line ended by the template.
        std::string geometrie;
        if (!utilisationGDML) {
            EcrireGeometrieExplicite(geometrie);
            if (!geometrie.empty() && geometrie.back() == '\n') geometrie.pop_back();
        }
        std::string volumesSEE;
        for (size_t i = 0; i < nomsVolumesSEE.size(); ++i) {
            volumesSEE += "\tlisteNomVS_.push_back(" + ChaineCpp(nomsVolumesSEE[i]) + ");\n";
            volumesSEE +=
                "\tlisteNomReelVS_.push_back(" + ChaineCpp(nomsReelsVolumesSEE[i]) + ");\n";
            volumesSEE += "\ttauxParVS_.push_back(0.);\n";
        }
        const ValeursModele v = {{"SetupGDML", ChaineCpp(nomSetupGDML)},
                                 {"VolumeSensible", ChaineCpp(nomVolumeSensible)},
                                 {"TexteVolumeSensible", LitteralCpp(nomVolumeSensible)},
                                 {"Geometrie", geometrie},
                                 {"Detections", BranchesDetection()},
                                 {"VolumesSEE", volumesSEE}};
        s += RemplirModele("DetectorConstruction.cc", v, ConditionsModele());
    });
}

// --- Explicit geometry -------------------------------------------------------------------------

void CGeant4::EcrireGeometrieExplicite(std::string& s) {
    s += "    // ------------------------------------------------------------\n";
    s += "    // Constants\n";
    s += "    // ------------------------------------------------------------\n";
    s += "    G4double pi      = 2.*asin(1.);\n";
    s += "    G4double twopi   = 2.*pi;\n";
    s += "    G4double deg2rad = pi/180.;\n\n";

    // World material: the vacuum for number 0 and for a void material of the list.
    std::string monde;
    const int im = listeMateriaux != nullptr ? listeMateriaux->RechercherNumero(materiauMonde) : -1;
    if (materiauMonde == 0 ||
        (im >= 0 && !(listeMateriaux->materiaux[static_cast<size_t>(im)].densite > 0))) {
        monde = "mat_.vacuum";
    } else {
        for (size_t i = 0; i < numerosMateriaux.size() && i < nomsMateriaux.size(); ++i)
            if (numerosMateriaux[i] == materiauMonde) {
                monde = "mat_." + nomsMateriaux[i];
                break;
            }
    }
    if (monde.empty()) return;  // refused before writing; never reached in a run
    materiauCourant = monde;

    if (!(rayonMonde > 0) && racine != nullptr) {
        const double p = CDPoint(racine->x, racine->y, racine->z).Norme();
        double r = p + 1.1 * racine->dim1;
        const double r2 =
            p + 1.1 * CDPoint(centreSource[0], centreSource[1], centreSource[2]).Norme();
        if (r2 > r) r = r2;
        if (r > 10) r = std::floor(r) + 1;
        rayonMonde = r;
    }
    s += "    // ------------------------------------------------------------\n";
    s += "    // World\n";
    s += "    // ------------------------------------------------------------\n";
    s += "    G4double radius = " + NombreExact("%.2e", rayonMonde) + "*mm;\n";
    s += "    solidWorld_ = new G4Sphere(\"World\", 0., radius, 0., twopi, 0., pi);\n";
    s += "    logicWorld_ = new G4LogicalVolume(solidWorld_,    // its solid\n";
    s += "                                      " + materiauCourant + ",    // its material\n";
    s += "                                      \"World\",      // its name\n";
    s += "                                      0, 0, 0);\n";
    s += "    physiWorld_ = new G4PVPlacement(0,                    // no rotation\n";
    s += "                                    G4ThreeVector(0,0,0), // no translation\n";
    s += "                                    logicWorld_,          // its logical volume\n";
    s += "                                    \"World\",              // its name\n";
    s += "                                    0,                    // its mother volume\n";
    s += "                                    false,                // no boolean operations\n";
    s += "                                    0,                    // copy number\n";
    s +=
        "                                    false);               // no field specific to volume\n\n";
    s += "    // Visualization attributes\n";
    s += "    logicWorld_->SetVisAttributes(G4VisAttributes::GetInvisible());\n\n";
    compteurSolides = 0;
    compteurRotations = 0;
    if (racine != nullptr) ParcourirGroupes(racine, matriceIdentite, s);
}

void CGeant4::ParcourirGroupes(CComposant* c, const CMatrice& n, std::string& s) {
    if (c == nullptr || !c->EstGroupe()) return;
    CMatrice np = n;
    for (const auto& t : c->transformations) np.ComposerTransposee(*t);
    if (c->type == CComposant::Element) {
        EcrireElement(c, np, s);
        return;
    }
    for (const auto& e : c->enfants) ParcourirGroupes(e.get(), np, s);
}

void CGeant4::EcrireElement(CComposant* e, const CMatrice& n, std::string& s) {
    std::vector<CComposant*> solides;
    for (const auto& c : e->enfants)
        if (c->densite > 0) solides.push_back(c.get());
    if (solides.size() <= 1) {
        EcrireSolideElement(e, solides.empty() ? nullptr : solides.back(), false, n, s);
        return;
    }
    // A union of solids: each solid is a volume of its own material beside the others.
    for (CComposant* c : solides) EcrireSolideElement(e, c, true, n, s);
}

void CGeant4::EcrireSolideElement(CComposant* e, CComposant* principal, bool plusieurs,
                                  const CMatrice& n, std::string& s) {
    const char* prefixe = principal != nullptr ? PrefixeVolume(principal->type) : nullptr;
    if (prefixe == nullptr) {
        laissesDeCote_.push_back(e->nom);
        return;
    }
    solidePrincipal = principal;

    matricePlacement = n;
    for (const auto& t : principal->transformations) matricePlacement.ComposerTransposee(*t);
    matricePlacement = AjusterAxe(principal, matricePlacement);
    for (int i = 0; i < 3; ++i) translationCourante[i] = matricePlacement(3, i);

    int index = -1;
    for (size_t i = 1; i < numerosMateriaux.size() && i < nomsMateriaux.size(); ++i)
        if (numerosMateriaux[i] == principal->materiau) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) {
        laissesDeCote_.push_back(e->nom);
        return;
    }
    materiauCourant = "mat_." + nomsMateriaux[static_cast<size_t>(index)];

    ++compteurSolides;
    const std::string nv = prefixe + std::to_string(compteurSolides);
    const std::string sub = nv + "Subtraction";
    switch (principal->type) {
        case CComposant::Boite:
            EcrireBoite(principal, s, nv);
            EcrireBoiteInterne(principal, s, nv, sub);
            break;
        case CComposant::Plan: EcrirePlan(principal, s, nv); break;
        case CComposant::Sphere: EcrireSphere(principal, s, nv); break;
        case CComposant::SolideCAO: EcrireSolideCAO(principal, s, nv); break;
        default:
            if (CComposant::EstCylindre(principal->type)) EcrireCylindre(principal, s, nv);
            else if (CComposant::EstCone(principal->type)) EcrireCone(principal, s, nv);
            else if (CComposant::EstPortionCylindre(principal->type))
                EcrirePortionCylindre(principal, s, nv);
            else EcrirePrisme(principal, s, nv);
    }

    // Holes: every other child that is a void primitive; the chain counts only the holes written.
    int k = 0;
    if (e->NbEnfants() >= 2)
        s += "    // " + CommentaireCpp(principal->nom) + " " + std::to_string(compteurSolides) +
             " - Hole(s) in object\n";
    for (const auto& c : e->enfants) {
        if (c.get() == principal || (plusieurs && c->densite > 0)) continue;
        if (EcrireTrou(c.get(), principal, s, k + 1, nv, sub)) ++k;
        else laissesDeCote_.push_back(c->nom + " (" + e->nom + ")");
    }

    const std::string solide = k >= 1 ? sub + std::to_string(k)
                               : (principal->type == CComposant::Boite && principal->epaisseur > 0)
                                   ? sub
                                   : nv;
    s += "\n    // Logical Volume\n";
    s += "    G4LogicalVolume* " + nv + "Logic = NULL;\n";
    const std::string ouvertureL = "    " + nv + "Logic = new G4LogicalVolume(";
    const std::string alignL(ouvertureL.size(), ' ');
    s += ouvertureL + solide + ",\n";
    s += alignL + materiauCourant + ",\n";
    s += alignL + "\"" + nv + "Logic\",\n";
    s += alignL + "0, 0, 0);\n\n";

    // Placement in the world: M (or M_SEE x M in the SEE rate mode), held transposed.
    CMatrice placement = matricePlacement;
    if (modeSEE && matriceSEE != nullptr)
        placement = ((*matriceSEE) * matricePlacement.Transposee()).Transposee();
    s += "    // Physical Volume\n";
    static const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        s += "    G4double " + nv + "Pos" + axes[i] + " = " + NombreExact("%g", placement(3, i)) +
             "*mm;\n";
    s += "    G4ThreeVector " + nv + "Translation(" + nv + "PosX, " + nv + "PosY, " + nv +
         "PosZ);\n";
    std::string rotation = "0";
    if (placement != matriceIdentite) {
        ++compteurRotations;
        rotation = nv + "rot" + std::to_string(compteurRotations);
        s += "    G4RotationMatrix* " + rotation + " = new G4RotationMatrix();\n";
        for (int j = 0; j < 3; ++j)
            s += "    G4ThreeVector* " + rotation + "col" + std::to_string(j + 1) +
                 " = new G4ThreeVector(" + Entree(placement(0, j)) + ", " +
                 Entree(placement(1, j)) + ", " + Entree(placement(2, j)) + ");\n";
        s += "    " + rotation + "->set(*" + rotation + "col1, *" + rotation + "col2, *" +
             rotation + "col3);\n";
    }
    s += "    G4VPhysicalVolume* " + nv + "Physic = NULL;\n";
    const std::string ouvertureP = "    " + nv + "Physic = new G4PVPlacement(";
    const std::string alignP(ouvertureP.size(), ' ');
    s += ouvertureP + rotation + ", " + nv + "Translation,\n";
    s += alignP + nv + "Logic, \"" + nv + "Physic\",\n";
    s += alignP + "logicWorld_, false, 0);\n\n";

    if (modeSEE)
        for (const CComposant* v : volumesSensiblesSEE)
            if (MemeComposant(v, e)) {
                nomsVolumesSEE.push_back(nv + "Physic");
                nomsReelsVolumesSEE.push_back(e->nom);
                break;
            }
    if (MemeComposant(volumeSensible, modeSEE ? e : principal)) EcrireDetecteurSensible(nv, s);
    EcrireAttributsVisualisation(nv, s);
}

void CGeant4::EcrireDetecteurSensible(const std::string& volume, std::string& s) {
    s += "    // ------------------------------------------------------------\n";
    s += "    // Sensitive detector(s)\n";
    s += "    // ------------------------------------------------------------\n";
    s += "    {\n";
    s += "    pDetectorLogicalVolume_ = " + volume + "Logic;\n";
    if (faireHistogramme) s += "    detectorMass_ = (pDetectorLogicalVolume_->GetMass() / kg);\n";
    s += "    G4SDManager* SDman = G4SDManager::GetSDMpointer();\n";
    s += "    G4String SDname;\n";
    const char *pointeur = "pTrackerSD_", *classe = "TrackerSD", *suffixe = "Detector",
               *drapeau = "writeDose_";
    if (typeDetecteur == 601)
        pointeur = "pLETSpectrum_", classe = "LETSpectrum", suffixe = "LETDetector",
        drapeau = "writeLET_";
    else if (typeDetecteur == 602)
        pointeur = "pInteractions_", classe = "Interactions", suffixe = "InteractionsDetector",
        drapeau = "writeInter_";
    s += Format("    if (!%s)\n    {\n", pointeur);
    s += "        SDname = \"" + volume + suffixe + "\";\n";
    s += Format("        %s = new %s( SDname );\n", pointeur, classe);
    s += Format("        SDman->AddNewDetector( %s );\n", pointeur);
    s += "    }\n";
    s += Format("    pDetectorLogicalVolume_->SetSensitiveDetector( %s );\n", pointeur);
    if (faireHistogramme) s += Format("    %s = true;\n", drapeau);
    s += "    }\n\n";
    nomVolumeSensible = volume;
}

void CGeant4::EcrireAttributsVisualisation(const std::string& volume, std::string& s) {
    solidePrincipal->CalculerCouleurs();
    s += "    // Visualization attributes\n";
    s += Format("    G4VisAttributes* %sVisAtt= new G4VisAttributes(G4Colour(%.2f, %.2f, %.2f));\n",
                volume.c_str(), solidePrincipal->rouge, solidePrincipal->vert,
                solidePrincipal->bleu);
    s += "    " + volume + "VisAtt->SetVisibility(true);\n";
    s += "//    " + volume + "VisAtt->SetForceSolid(true);\n";
    s += "//    " + volume + "VisAtt->SetForceWireframe(true);\n";
    s += "    " + volume + "Logic->SetVisAttributes(" + volume + "VisAtt);\n\n";
}
