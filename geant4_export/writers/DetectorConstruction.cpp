// The generated DetectorConstruction: a spherical world of vacuum or of the world material, and
// one volume per element of the model placed directly in the world (the geometry is flat), or
// the geometry read from the project's GDML file. Placements are written as Geant4 expects
// them: the translation of the element's frame and the inverse (transposed) rotation.
#include <cmath>

#include "foundation/CDPoint.h"
#include "geant4_export/CGeant4.h"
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
    return a == b || (a->identifiant.Valeur() != 0 && a->identifiant.Valeur() == b->identifiant.Valeur());
}

// Generated-text form of a placement-matrix entry: "%f" when exact, else round-trip digits.
std::string Entree(double v) { return NombreExact("%f", v); }

}  // namespace

void CGeant4::EcrireDetectorConstructionHH(std::string chemin) {
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireDebutEntete(s);
        s += "#include \"globals.hh\"\n";
        for (const char* h : {"DetectorMessenger", "MaterialDefinition", "MagneticField", "TrackerSD", "LETSpectrum",
                              "Interactions", "G4VUserDetectorConstruction"})
            s += Format("#include \"%s.hh\"\n", h);
        for (const char* h :
             {"G4Material", "G4Box", "G4Cons", "G4Sphere", "G4Tubs", "G4ThreeVector", "G4RotationMatrix",
              "G4LogicalVolume", "G4PVPlacement", "G4PVParameterised", "G4TessellatedSolid", "G4TriangularFacet",
              "G4QuadrangularFacet", "G4SubtractionSolid", "G4UnionSolid", "G4UserLimits", "G4VisAttributes",
              "G4Colour", "G4ios", "G4RunManager", "G4GeometryManager", "G4SDManager", "G4PhysicalVolumeStore",
              "G4LogicalVolumeStore", "G4SolidStore", "G4RegionStore"})
            s += Format("#include \"%s.hh\"\n", h);
        if (utilisationGDML) s += "#include \"G4GDMLParser.hh\"\n";
        s += "\nclass DetectorMessenger;\n\n";
        s += "class DetectorConstruction : public G4VUserDetectorConstruction\n{\n";
        s += "public:\n";
        s += "    DetectorConstruction();\n";
        if (utilisationGDML) s += "    DetectorConstruction(G4String& GDMLfile);\n";
        s += "    ~DetectorConstruction();\n\n";
        s += "    G4VPhysicalVolume* Construct();\n";
        s += "    G4VPhysicalVolume* GeometricalConstruction();\n";
        s += "    void SetDetection(G4String det);\n";
        s += "    void SetMagneticField(G4double fieldValue);\n";
        s += "    void UpdateGeometry();\n";
        if (modeSEE) s += "    void RemplirListeNomVS();\n";
        s += "\n";
        s += "    DetectorMessenger* detectorMessenger_;\n";
        s += "    MaterialDefinition mat_;\n";
        if (utilisationGDML) {
            s += "    G4GDMLParser parser_;\n";
            s += "    G4String GDMLfile_;\n";
        }
        s += "    G4Sphere* solidWorld_;\n";
        s += "    G4LogicalVolume* logicWorld_;\n";
        s += "    G4VPhysicalVolume* physiWorld_;\n";
        s += "    G4LogicalVolume* pDetectorLogicalVolume_;\n";
        s += "    TrackerSD* pTrackerSD_;\n";
        s += "    LETSpectrum* pLETSpectrum_;\n";
        s += "    Interactions* pInteractions_;\n";
        s += "    MagneticField* magneticField_;\n";
        s += "};\n";
        EcrireFinEntete(s);
    });
}

void CGeant4::EcrireDetectorConstructionCC(std::string chemin) {
    nomsVolumesSEE.clear();
    nomsReelsVolumesSEE.clear();
    DefinirRotationsAxes();
    EcrireFichier(chemin, false, [&](std::string& s) {
        EcrireBandeauCC(s);
        s += "#include \"DetectorConstruction.hh\"\n";
        s += "#include \"G4SystemOfUnits.hh\"\n";
        s += "#include <vector>\n";
        s += "#include \"G4ThreeVector.hh\"\n";
        if (faireHistogramme) s += "#include \"Histogram.hh\"\n";
        s += "\n";
        if (faireHistogramme) {
            s += "G4double detectorMass_;\n";
            s += "G4bool writeDose_ = false;\n";
            s += "G4bool writeLET_ = false;\n";
            s += "G4bool writeInter_ = false;\n\n";
        }
        if (modeSEE) {
            s += "extern std::vector<G4String> listeNomVS_;\n";
            s += "extern std::vector<G4String> listeNomReelVS_;\n";
            s += "extern std::vector<G4double> tauxParVS_;\n\n";
        }
        const std::string initialisation =
            "    : solidWorld_(0), logicWorld_(0), physiWorld_(0), magneticField_(0)\n";
        const std::string pointeurs =
            "    pDetectorLogicalVolume_ = NULL;\n"
            "    pTrackerSD_ = NULL;\n"
            "    pLETSpectrum_ = NULL;\n"
            "    pInteractions_ = NULL;\n"
            "    magneticField_ = new MagneticField();\n";
        s += "DetectorConstruction::DetectorConstruction()\n" + initialisation + "{\n";
        s += "    detectorMessenger_ = new DetectorMessenger(this);\n";
        s += pointeurs + "}\n\n";
        if (utilisationGDML) {
            s += "DetectorConstruction::DetectorConstruction(G4String& GDMLfile)\n" + initialisation + "{\n";
            s += "    detectorMessenger_ = new DetectorMessenger(this);\n";
            s += "    GDMLfile_ = GDMLfile;\n";
            s += pointeurs + "}\n\n";
        }
        s += "DetectorConstruction::~DetectorConstruction()\n{\n";
        s += "    if (detectorMessenger_) delete detectorMessenger_;\n";
        s += "    if (magneticField_) delete magneticField_;\n";
        s += "}\n\n";
        s += "G4VPhysicalVolume* DetectorConstruction::Construct()\n{\n";
        s += "    mat_.DefineMaterials();\n";
        s += "    return GeometricalConstruction();\n";
        s += "}\n\n";
        s += "G4VPhysicalVolume* DetectorConstruction::GeometricalConstruction()\n{\n";
        if (utilisationGDML) {
            const std::string nomVS = ChaineCpp(nomVolumeSensible);
            // The toolkit's own GDML reader; the file's schema is not fetched (no validation).
            s += "    if (!physiWorld_) {\n";
            s += "        parser_.Read(GDMLfile_, false);\n";
            s += "        physiWorld_ = parser_.GetWorldVolume(" + ChaineCpp(nomSetupGDML) + ");\n";
            s += "    }\n";
            s += "    if (!physiWorld_)\n";
            s += "        G4Exception(\"DetectorConstruction::GeometricalConstruction\", \"GDML001\", FatalException,\n";
            s += "                    \"World volume not set properly check your setup selection criteria or GDML "
                 "input!\");\n";
            s += "    physiWorld_->GetLogicalVolume()->SetVisAttributes(G4VisAttributes::GetInvisible());\n\n";
            s += "    pDetectorLogicalVolume_ = G4LogicalVolumeStore::GetInstance()->GetVolume(" + nomVS + ", false);\n";
            if (faireHistogramme) {
                s += "    if (!pDetectorLogicalVolume_)\n";
                s += "        G4Exception(\"DetectorConstruction::GeometricalConstruction\", \"GDML002\", FatalException,\n";
                s += "                    \"Sensitive volume \\\"" + LitteralCpp(nomVolumeSensible) +
                     "\\\" not found in the GDML geometry!\");\n";
                s += "    detectorMass_ = (pDetectorLogicalVolume_->GetMass() / kg);\n";
            }
            s += "\n    G4SDManager* SDman = G4SDManager::GetSDMpointer();\n";
            s += "    G4String SDname;\n";
            s += "    if (!pTrackerSD_)\n    {\n";
            s += "        SDname = \"Detectors\";\n";
            s += "        pTrackerSD_ = new TrackerSD( SDname );\n";
            s += "        SDman->AddNewDetector( pTrackerSD_ );\n";
            s += "    }\n";
            if (!faireHistogramme) {
                s += "    if (pDetectorLogicalVolume_)\n";
                s += "        pDetectorLogicalVolume_->SetSensitiveDetector( pTrackerSD_ );\n";
            }
        } else {
            EcrireGeometrieExplicite(s);
        }
        if (modeSEE) {
            s += "\n    // Remplissage liste des VS\n";
            s += "    RemplirListeNomVS();\n";
        }
        s += "\n    return physiWorld_;\n";
        s += "}\n\n";

        // SetDetection: the sensitive volume's detectors by the name of the scoring kind.
        const std::string t = LitteralCpp(nomVolumeSensible);
        s += "void DetectorConstruction::SetDetection(G4String det)\n{\n";
        s += "    G4SDManager* SDman = G4SDManager::GetSDMpointer();\n";
        s += "    if (!SDman) return;\n";
        s += "    G4String SDname;\n";
        if (faireHistogramme) {
            s += "    writeDose_ = false;\n";
            s += "    writeLET_ = false;\n";
            s += "    writeInter_ = false;\n";
        }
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
            {{"interactions", "Interactions", "INTERACTIONS"}, "pInteractions_", "Interactions",
             "InteractionsDetector", "writeInter_"},
        };
        for (const Genre& g : genres) {
            s += Format("    if (det == \"%s\" || det == \"%s\" || det == \"%s\")\n    {\n", g.mots[0], g.mots[1],
                        g.mots[2]);
            s += Format("        if (!%s)\n        {\n", g.pointeur);
            s += "            SDname = \"" + t + g.suffixe + "\";\n";
            s += Format("            %s = new %s( SDname );\n", g.pointeur, g.classe);
            s += Format("            SDman->AddNewDetector( %s );\n", g.pointeur);
            s += "        }\n";
            s += "        if (pDetectorLogicalVolume_)\n";
            s += Format("            pDetectorLogicalVolume_->SetSensitiveDetector( %s );\n", g.pointeur);
            if (faireHistogramme) s += Format("        %s = true;\n", g.drapeau);
            s += "    }\n";
        }
        s += "}\n\n";
        s += "void DetectorConstruction::SetMagneticField(G4double fieldValue)\n{\n";
        s += "    magneticField_->SetFieldValue(fieldValue);\n";
        s += "}\n\n";
        s += "void DetectorConstruction::UpdateGeometry()\n{\n";
        s += "    G4RunManager::GetRunManager()->DefineWorldVolume(GeometricalConstruction());\n";
        s += "}\n";
        if (modeSEE) {
            s += "\nvoid DetectorConstruction::RemplirListeNomVS()\n{\n";
            s += "\tlisteNomVS_.clear();\n";
            s += "\tlisteNomReelVS_.clear();\n";
            s += "\ttauxParVS_.clear();\n";
            for (size_t i = 0; i < nomsVolumesSEE.size(); ++i) {
                s += "\tlisteNomVS_.push_back(" + ChaineCpp(nomsVolumesSEE[i]) + ");\n";
                s += "\tlisteNomReelVS_.push_back(" + ChaineCpp(nomsReelsVolumesSEE[i]) + ");\n";
                s += "\ttauxParVS_.push_back(0.);\n";
            }
            s += "}\n";
        }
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
    if (materiauMonde == 0 || (im >= 0 && !(listeMateriaux->materiaux[static_cast<size_t>(im)].densite > 0))) {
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
        const double r2 = p + 1.1 * CDPoint(centreSource[0], centreSource[1], centreSource[2]).Norme();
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
    s += "                                    false);               // no field specific to volume\n\n";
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

void CGeant4::EcrireSolideElement(CComposant* e, CComposant* principal, bool plusieurs, const CMatrice& n,
                                  std::string& s) {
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
            if (CComposant::EstCylindre(principal->type))
                EcrireCylindre(principal, s, nv);
            else if (CComposant::EstCone(principal->type))
                EcrireCone(principal, s, nv);
            else if (CComposant::EstPortionCylindre(principal->type))
                EcrirePortionCylindre(principal, s, nv);
            else
                EcrirePrisme(principal, s, nv);
    }

    // Holes: every other child that is a void primitive; the chain counts only the holes written.
    int k = 0;
    if (e->NbEnfants() >= 2)
        s += "    // " + CommentaireCpp(principal->nom) + " " + std::to_string(compteurSolides) +
             " - Hole(s) in object\n";
    for (const auto& c : e->enfants) {
        if (c.get() == principal || (plusieurs && c->densite > 0)) continue;
        if (EcrireTrou(c.get(), principal, s, k + 1, nv, sub))
            ++k;
        else
            laissesDeCote_.push_back(c->nom + " (" + e->nom + ")");
    }

    const std::string solide = k >= 1 ? sub + std::to_string(k)
                               : (principal->type == CComposant::Boite && principal->epaisseur > 0) ? sub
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
    if (modeSEE && matriceSEE != nullptr) placement = ((*matriceSEE) * matricePlacement.Transposee()).Transposee();
    s += "    // Physical Volume\n";
    static const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
        s += "    G4double " + nv + "Pos" + axes[i] + " = " + NombreExact("%g", placement(3, i)) + "*mm;\n";
    s += "    G4ThreeVector " + nv + "Translation(" + nv + "PosX, " + nv + "PosY, " + nv + "PosZ);\n";
    std::string rotation = "0";
    if (placement != matriceIdentite) {
        ++compteurRotations;
        rotation = nv + "rot" + std::to_string(compteurRotations);
        s += "    G4RotationMatrix* " + rotation + " = new G4RotationMatrix();\n";
        for (int j = 0; j < 3; ++j)
            s += "    G4ThreeVector* " + rotation + "col" + std::to_string(j + 1) + " = new G4ThreeVector(" +
                 Entree(placement(0, j)) + ", " + Entree(placement(1, j)) + ", " + Entree(placement(2, j)) + ");\n";
        s += "    " + rotation + "->set(*" + rotation + "col1, *" + rotation + "col2, *" + rotation + "col3);\n";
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
    const char *pointeur = "pTrackerSD_", *classe = "TrackerSD", *suffixe = "Detector", *drapeau = "writeDose_";
    if (typeDetecteur == 601)
        pointeur = "pLETSpectrum_", classe = "LETSpectrum", suffixe = "LETDetector", drapeau = "writeLET_";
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
    s += Format("    G4VisAttributes* %sVisAtt= new G4VisAttributes(G4Colour(%.2f, %.2f, %.2f));\n", volume.c_str(),
                solidePrincipal->rouge, solidePrincipal->vert, solidePrincipal->bleu);
    s += "    " + volume + "VisAtt->SetVisibility(true);\n";
    s += "//    " + volume + "VisAtt->SetForceSolid(true);\n";
    s += "//    " + volume + "VisAtt->SetForceWireframe(true);\n";
    s += "    " + volume + "Logic->SetVisAttributes(" + volume + "VisAtt);\n\n";
}
