#include "exchange/CStepImport.h"

#include <algorithm>
#include <cmath>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IGESCAFControl_Reader.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <Standard_Failure.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <gp_Trsf.hxx>

#include "app/CImportConvertisseur.h"
#include "exchange/IndicateurArret.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr size_t kNomMax = 1023;

bool EstSolideOuCoque(const TopoDS_Shape& s) {
    return s.ShapeType() == TopAbs_SOLID || s.ShapeType() == TopAbs_SHELL;
}

std::unique_ptr<CComposant> Groupe(int32_t type, const std::string& nom) {
    return std::make_unique<CComposant>(type, 0, nom);
}

// A group with exactly one child and the default name takes that child's name.
void NommerParSonEnfant(CComposant& g, const std::string& nomDefaut) {
    if (g.nom == nomDefaut && g.NbEnfants() == 1) g.nom = g.GetEnfant(0)->nom;
}

// A group that received something goes first into its parent; an empty one is dropped.
void InsererSiNonVide(std::unique_ptr<CComposant> g, CComposant* dans) {
    if (g && dans && g->NbEnfants() > 0) dans->InsererEnfant(0, g);
}

}  // namespace

CStepImport::CStepImport() : nomStructureDefaut(Texte(32810)), nomRegionDefaut(Texte(32811)) {
    Reinitialiser();
}

CStepImport::~CStepImport() { Fermer(); }

void CStepImport::Reinitialiser() {
    diviseurDeflexion = 10.0;
    compteurNoms = nbTraites = nbCoques = 0;
    groupeInvalides = Groupe(CComposant::Structure, "Invalid");
    solidesIgnores.clear();
    erreurNoyau.clear();
    cheminFormesInvalides.clear();
    echecFormesInvalides = false;
}

void CStepImport::Etat(const std::string& texte) {
    if (texteEtat) texteEtat(texte);
}

void CStepImport::Plage(int maximum, int position) {
    maximum_ = maximum;
    position_ = position;
    if (progression) progression(position_, maximum_);
}

void CStepImport::Pas(int n) {
    position_ = std::min(position_ + n, maximum_);
    if (progression) progression(position_, maximum_);
}

void CStepImport::Fermer() {
    outilFormes.Nullify();
    outilCouleurs.Nullify();
    if (document.IsNull()) return;
    document->Main().ForgetAllAttributes(Standard_True);
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    if (document->IsOpened()) application->Close(document);
    document.Nullify();
}

int CStepImport::CodeStatut(int statut) {
    switch (statut) {
        case IFSelect_RetDone: return FAIT;
        case IFSelect_RetVoid: return LECTURE_VIDE;
        case IFSelect_RetError: return LECTURE_ERREUR;
        case IFSelect_RetFail: return LECTURE_ECHEC;
        case IFSelect_RetStop: return LECTURE_ARRET;
        default: return AUTRE;
    }
}

int CStepImport::NouveauDocument() {
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    application->NewDocument("MDTV-XCAF", document);
    return !document.IsNull() && XCAFDoc_DocumentTool::IsXCAFDocument(document) ? FAIT : PAS_XCAF;
}

// The read through either kernel reader: its status as the code, then the transfer into a new
// XCAF document.
template <class Lecteur>
int CStepImport::LireAvec(Lecteur& lecteur, const std::string& chemin) {
    Etat(Texte(34674));
    const int code = CodeStatut(lecteur.ReadFile(chemin.c_str()));
    if (code != FAIT) return code;
    Pas();
    Etat(Texte(34677));
    if (NouveauDocument() != FAIT) return PAS_XCAF;
    Handle(IndicateurArret) indicateur = new IndicateurArret(arret);
    if (!lecteur.Transfer(document, indicateur->Start()) || Arrete())
        return Arrete() ? LECTURE_ARRET : TRANSFERT_ECHOUE;
    Pas(2);
    return FAIT;
}

int CStepImport::LireFichier(const std::string& chemin) {
    STEPCAFControl_Reader lecteur;
    lecteur.SetColorMode(Standard_True);
    lecteur.SetNameMode(Standard_True);
    return LireAvec(lecteur, chemin);
}

int CIgesImport::LireFichier(const std::string& chemin) {
    if (avertissement) avertissement();
    IGESCAFControl_Reader lecteur;
    lecteur.SetColorMode(Standard_True);
    lecteur.SetNameMode(Standard_True);
    lecteur.SetLayerMode(Standard_True);
    return LireAvec(lecteur, chemin);
}

int CStepImport::CompterCoques() const {
    TDF_LabelSequence libres;
    outilFormes->GetFreeShapes(libres);
    int n = 0;
    for (int i = 1; i <= libres.Length(); ++i) {
        if (libres.Value(i).IsNull()) continue;
        const TopoDS_Shape forme = XCAFDoc_ShapeTool::GetShape(libres.Value(i));
        if (forme.IsNull()) continue;
        for (TopExp_Explorer ex(forme, TopAbs_SHELL); ex.More(); ex.Next()) ++n;
    }
    return n;
}

int CStepImport::Importer(const std::string& chemin, CComposant* structure, double diviseur,
                          COrvaneDoc* doc) {
    Reinitialiser();
    diviseurDeflexion = diviseur > 0 ? diviseur : 10.0;
    Plage(6, 0);
    int resultat = FAIT;
    try {
        resultat = LireFichier(chemin);
        if (resultat == FAIT) {
            outilFormes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
            outilCouleurs = XCAFDoc_DocumentTool::ColorTool(document->Main());
            TDF_LabelSequence libres;
            outilFormes->GetFreeShapes(libres);
            nbCoques = CompterCoques();
            Plage(2 * nbCoques, nbCoques);
            Etat(Format(Texte(34680).c_str(), nbTraites, nbCoques));
            for (int i = 1; i <= libres.Length() && !Arrete(); ++i) {
                if (libres.Value(i).IsNull()) continue;
                const TopoDS_Shape forme = XCAFDoc_ShapeTool::GetShape(libres.Value(i));
                if (forme.IsNull()) continue;
                ParcourirForme(forme, structure);
            }
            if (Arrete()) resultat = LECTURE_ARRET;
        }
    } catch (const Standard_Failure& e) {
        erreurNoyau = e.GetMessageString() ? e.GetMessageString() : "";
        resultat = AUTRE;
    }
    if (resultat != FAIT) {
        // Nothing of a failed or stopped run reaches the model.
        while (structure && structure->NbEnfants() > 0)
            structure->SupprimerEnfant(structure->GetEnfant(0), nullptr);
        groupeInvalides = Groupe(CComposant::Structure, "Invalid");
    } else if (groupeInvalides->NbEnfants() > 0 && doc) {
        cheminFormesInvalides = CheminFormesInvalides(chemin);
        if (EnregistrerFormesInvalides(*doc, groupeInvalides.get(), cheminFormesInvalides))
            resultat = FAIT_FORMES_INVALIDES;
        else echecFormesInvalides = true;
    }
    Fermer();
    return resultat;
}

bool CStepImport::EstSansVolume(const TopoDS_Shape& forme) {
    if (EstSolideOuCoque(forme)) return false;
    bool vide = true;
    for (TopoDS_Iterator it(forme); it.More() && vide; it.Next()) {
        const TopAbs_ShapeEnum t = it.Value().ShapeType();
        if (t == TopAbs_SOLID || t == TopAbs_SHELL) return false;
        if (t == TopAbs_COMPOUND) vide = EstSansVolume(it.Value());
    }
    return vide;
}

bool CStepImport::ContientAssemblage(const TopoDS_Shape& forme) {
    for (TopoDS_Iterator it(forme); it.More(); it.Next())
        if (it.Value().ShapeType() == TopAbs_COMPOUND) return true;
    return false;
}

void CStepImport::ParcourirForme(const TopoDS_Shape& forme, CComposant* parent) {
    Parcourir(forme, parent, false);
}

void CIgesImport::ParcourirForme(const TopoDS_Shape& forme, CComposant* parent) {
    Parcourir(forme, parent, true);
}

void CStepImport::Parcourir(const TopoDS_Shape& forme, CComposant* parent, bool surfaces) {
    if (forme.IsNull() || EstSansVolume(forme)) return;
    const auto traiter = [&](const TopoDS_Shape& s) {
        switch (s.ShapeType()) {
            case TopAbs_COMPOUND:
            case TopAbs_COMPSOLID: InsererSiNonVide(ImporterAssemblage(s), parent); break;
            case TopAbs_SOLID: InsererSiNonVide(ImporterSolide(s, parent), parent); break;
            case TopAbs_SHELL:
                InsererSiNonVide(ImporterCoque(s, parent), groupeInvalides.get());
                break;
            default:
                // IGES holds mostly surfaces: a face becomes a flat CAD solid; a wire, an edge or a
                // vertex gives no triangle and is dropped with its region.
                if (surfaces) InsererSiNonVide(ImporterSolide(s, parent), parent);
                break;
        }
    };
    // A solid or a shell is taken as itself, and for IGES a lone face too (its wires alone
    // would give nothing).
    if (EstSolideOuCoque(forme) || (surfaces && forme.ShapeType() == TopAbs_FACE)) {
        traiter(forme);
        return;
    }
    for (TopoDS_Iterator it(forme, Standard_True, Standard_True); it.More() && !Arrete();
         it.Next()) {
        if (EstSansVolume(it.Value())) continue;
        traiter(it.Value());
    }
}

std::unique_ptr<CComposant> CStepImport::ImporterAssemblage(const TopoDS_Shape& forme) {
    if (!ContientAssemblage(forme)) return ImporterRegion(forme);
    std::string nom = NomForme(forme);
    auto structure = Groupe(CComposant::Structure, nom.empty() ? nomStructureDefaut : nom);
    ParcourirForme(forme, structure.get());
    NommerParSonEnfant(*structure, nomStructureDefaut);
    return structure;
}

std::unique_ptr<CComposant> CStepImport::ImporterRegion(const TopoDS_Shape& forme) {
    std::string nom = NomForme(forme);
    auto region = Groupe(CComposant::Region, nom.empty() ? nomRegionDefaut : nom);
    ParcourirForme(forme, region.get());
    NommerParSonEnfant(*region, nomRegionDefaut);
    return region;
}

std::unique_ptr<CComposant> CStepImport::ImporterSolide(const TopoDS_Shape& forme,
                                                        CComposant* parent) {
    if (parent && parent->type == CComposant::Region) {
        CreerSolide(forme, parent);
        return nullptr;
    }
    auto region = Groupe(CComposant::Region, nomRegionDefaut);
    CreerSolide(forme, region.get());
    NommerParSonEnfant(*region, nomRegionDefaut);
    return region;
}

std::unique_ptr<CComposant> CStepImport::ImporterCoque(const TopoDS_Shape& forme,
                                                       const CComposant* parent) {
    std::string nom = NomForme(forme);
    if (nom.empty())
        nom =
            parent && (parent->type == CComposant::Region || parent->type == CComposant::Structure)
                ? parent->nom
                : nomRegionDefaut;
    auto region = Groupe(CComposant::Region, nom);
    CreerSolide(forme, region.get());
    return region;
}

int32_t CStepImport::CouleurForme(const TopoDS_Shape& forme) const {
    double r = 0.75, v = 0.75, b = 0.75;
    const XCAFDoc_ColorType genres[3] = {XCAFDoc_ColorCurv, XCAFDoc_ColorSurf, XCAFDoc_ColorGen};
    const auto prendre = [&](const Quantity_Color& c) { c.Values(r, v, b, Quantity_TOC_sRGB); };
    Quantity_Color c;
    if (!outilCouleurs.IsNull()) {
        for (XCAFDoc_ColorType g : genres)
            if (outilCouleurs->GetColor(forme, g, c)) prendre(c);
        TDF_Label etiquette;
        if (!outilFormes.IsNull() && outilFormes->FindShape(forme, etiquette, Standard_False))
            for (XCAFDoc_ColorType g : genres)
                if (outilCouleurs->GetColor(etiquette, g, c)) prendre(c);
    }
    // Truncated after x 255; the small margin absorbs the kernel's colour-space round trip
    // (a file's 1 comes back as 0.99999...).
    const auto octet = [](double x) {
        return static_cast<int32_t>(static_cast<unsigned>(x * 255 + 1e-4) & 0xFF);
    };
    return octet(r) | octet(v) << 8 | octet(b) << 16;
}

void CStepImport::CreerSolide(const TopoDS_Shape& forme, CComposant* region) {
    if (Arrete()) return;
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, std::string());
    auto solide = std::make_unique<CComposant>(CComposant::SolideCAO, 0, std::string());
    solide->forme = forme;
    solide->formeValide = true;

    std::string nom = NomForme(forme);
    if (nom.empty() || nom == Texte(33022))
        nom = Texte(33022) + " " + std::to_string(++compteurNoms);
    solide->nom = element->nom = nom;
    solide->SetCouleur(CouleurForme(forme));
    solide->SetMateriau(1);
    solide->SetDensite(2.7);

    Bnd_Box boite;
    BRepBndLib::Add(forme, boite, Standard_True);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    if (!boite.IsVoid()) boite.Get(x0, y0, z0, x1, y1, z1);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, cz = (z0 + z1) / 2;
    if (!std::isnan(cx) && !std::isnan(cy) && !std::isnan(cz) && (cx != 0 || cy != 0 || cz != 0)) {
        gp_Trsf t;
        t.SetTranslation(gp_Vec(-cx, -cy, -cz));
        solide->forme = BRepBuilderAPI_Transform(forme, t, Standard_True).Shape();
        solide->InsererTransformation(
            0, CTransformation(CTransformation::Translation, cx, cy, cz, 0, 0, 0, 0));
    }
    GProp_GProps proprietes;
    BRepGProp::VolumeProperties(solide->forme, proprietes);
    solide->volume = std::fabs(proprietes.Mass());
    solide->dim1 = std::fabs(x1 - x0);
    solide->dim2 = std::fabs(y1 - y0);
    solide->dim3 = std::fabs(z1 - z0);
    solide->epaisseur = 0;

    const double pas = CalculerPasMaillage(x1 - x0, y1 - y0, z1 - z0);
    solide->formeCAO = std::make_unique<CFormeCAO>();
    double deflexion = pas / diviseurDeflexion;
    Handle(IndicateurArret) indicateur = new IndicateurArret(arret);
    const bool maille = solide->formeCAO->Mailler(solide->forme, deflexion, indicateur);
    solide->deflexion = deflexion;
    solide->etatMaillage = CComposant::MaillageConstruit;
    const CFormeCAO& f = *solide->formeCAO;
    solide->boiteMin = CDPoint(f.boiteMinMaillage.x, f.boiteMinMaillage.y, f.boiteMinMaillage.z);
    solide->boiteMax = CDPoint(f.boiteMaxMaillage.x, f.boiteMaxMaillage.y, f.boiteMaxMaillage.z);

    ++nbTraites;
    Pas();
    Etat(Format(Texte(34680).c_str(), nbTraites, nbCoques));

    if (Arrete()) return;
    if (!maille) {
        // Too fine a mesh (over 65,536 vertices) or a kernel failure: left out, named at the end.
        solidesIgnores.push_back(nom + " (" + f.GetErreur() + ")");
        return;
    }
    const auto vide = [](const CDPoint& p, double v) {
        return std::fabs(p.x - v) < 1e-6 && std::fabs(p.y - v) < 1e-6 && std::fabs(p.z - v) < 1e-6;
    };
    if (solide->volume == 0 && vide(solide->boiteMax, -1e10) && vide(solide->boiteMin, 1e10))
        return;
    CComposant* e = region->InsererEnfant(0, element);
    e->InsererEnfant(0, solide);
}

std::string CStepImport::NomForme(const TopoDS_Shape& forme) const {
    if (outilFormes.IsNull()) return std::string();
    TDF_Label etiquette;
    if (!outilFormes->FindShape(forme, etiquette, Standard_False) || etiquette.IsNull())
        return std::string();
    Handle(TDataStd_Name) nom;
    if (!etiquette.FindAttribute(TDataStd_Name::GetID(), nom)) return std::string();
    return ConvertirNom(nom->Get());
}

std::string CStepImport::ConvertirNom(const TCollection_ExtendedString& nom) {
    const int n = std::min(nom.Length(), static_cast<int>(kNomMax));
    bool unicode = false;
    for (int i = 1; i <= n && !unicode; ++i) unicode = nom.Value(i) > 0xFF;
    if (unicode) {
        std::u16string s;
        for (int i = 1; i <= n; ++i) s += static_cast<char16_t>(nom.Value(i));
        return Utf16VersUtf8(s);
    }
    std::string octets;
    for (int i = 1; i <= n; ++i) octets += static_cast<char>(nom.Value(i) & 0xFF);
    return Cp1251VersUtf8(octets);
}
