#include "converter/CConvertisseurCao.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IGESControl_Reader.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Precision.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_Circle.hxx>
#include <StepGeom_ConicalSurface.hxx>
#include <StepGeom_CylindricalSurface.hxx>
#include <StepGeom_Direction.hxx>
#include <StepGeom_SphericalSurface.hxx>
#include <StepGeom_ToroidalSurface.hxx>
#include <StepGeom_Vector.hxx>
#include <TCollection_HAsciiString.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <XSControl_Reader.hxx>

#include "foundation/CFichAsc.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

constexpr int kLongueurLigne = 1024;  // lines of at most 1023 characters

// Trailing blanks, tabs, line ends, vertical tabs and form feeds removed.
std::string SansBlancsFinaux(const std::string& texte) {
    size_t fin = texte.size();
    while (fin > 0 && std::strchr(" \t\r\n\v\f", texte[fin - 1]) != nullptr) --fin;
    return texte.substr(0, fin);
}

bool FinitPar(const std::string& texte, const char* fin) {
    const size_t n = std::strlen(fin);
    return texte.size() >= n && texte.compare(texte.size() - n, n, fin) == 0;
}

// The text after the last '/', or without one after the last '\\', without its extension.
std::string Tige(const std::string& texte, size_t longueurExtension) {
    size_t debut = 0;
    size_t p = texte.rfind('/');
    if (p == std::string::npos) p = texte.rfind('\\');
    if (p != std::string::npos) debut = p + 1;
    const size_t fin = texte.size() - longueurExtension;
    return fin > debut ? texte.substr(debut, fin - debut) : std::string();
}

// Number of distinct solids, plus one for free shells, free faces and (IGES) free edges.
int CompterComposants(const TopoDS_Shape& forme, bool aretesLibres) {
    if (forme.IsNull()) return 0;
    TopTools_IndexedMapOfShape solides;
    for (TopExp_Explorer e(forme, TopAbs_SOLID); e.More(); e.Next()) solides.Add(e.Current());
    int n = solides.Extent();
    if (TopExp_Explorer(forme, TopAbs_SHELL, TopAbs_SOLID).More()) ++n;
    if (TopExp_Explorer(forme, TopAbs_FACE, TopAbs_SHELL).More()) ++n;
    if (aretesLibres && TopExp_Explorer(forme, TopAbs_EDGE, TopAbs_SOLID).More()) ++n;
    return n;
}

// The reader's statuses "nothing done" and "error" fail the reading; "fail" and "stop" leave the
// decision to the transfer, provided the reader built a model at all (the kernel's transfer
// dereferences it).
bool LectureAboutie(XSControl_Reader& lecteur, const std::string& chemin) {
    const IFSelect_ReturnStatus etat = lecteur.ReadFile(chemin.c_str());
    if (etat == IFSelect_RetVoid || etat == IFSelect_RetError) return false;
    return !lecteur.Model().IsNull();
}

double Volume(const TopoDS_Shape& forme) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(forme, props, false);
    return props.Mass();
}

void BoiteOrdonnee(const Bnd_Box& boite, double* min, double* max) {
    double b[6] = {0, 0, 0, 0, 0, 0};
    if (!boite.IsVoid()) boite.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    for (int a = 0; a < 3; ++a) {
        min[a] = std::min(b[a], b[a + 3]);
        max[a] = std::max(b[a], b[a + 3]);
    }
}

// The first and the last (up to) n bytes of the file.
void Extremites(const std::string& chemin, size_t n, std::string& debut, std::string& fin) {
    std::ifstream f(chemin, std::ios::binary);
    debut.assign(n, '\0');
    f.read(&debut[0], static_cast<std::streamsize>(n));
    debut.resize(static_cast<size_t>(std::max<std::streamsize>(f.gcount(), 0)));
    f.clear();
    f.seekg(0, std::ios::end);
    const std::streamoff taille = f.tellg();
    const std::streamoff depart =
        taille > static_cast<std::streamoff>(n) ? taille - static_cast<std::streamoff>(n) : 0;
    f.seekg(depart);
    fin.assign(n, '\0');
    f.read(&fin[0], static_cast<std::streamsize>(n));
    fin.resize(static_cast<size_t>(std::max<std::streamsize>(f.gcount(), 0)));
}

// The last line of the text that holds more than blanks, without its line end.
std::string DerniereLigne(const std::string& texte) {
    size_t fin = texte.size();
    while (fin > 0 && std::strchr(" \t\r\n\v\f", texte[fin - 1]) != nullptr) --fin;
    const size_t debut = texte.rfind('\n', fin == 0 ? 0 : fin - 1);
    return texte.substr(debut == std::string::npos ? 0 : debut + 1,
                        fin - (debut == std::string::npos ? 0 : debut + 1));
}

bool HorsBornes(double v) { return !std::isfinite(v) || std::fabs(v) >= Precision::Infinite(); }

// The n values read one by one (the kernel's whole-array accessors of points do not hold).
template <class Valeur>
bool ValeursHorsBornes(int n, const Valeur& valeur) {
    for (int i = 1; i <= n; ++i)
        if (HorsBornes(valeur(i))) return true;
    return false;
}

}  // namespace

std::string RaisonFichierInaccessible(const std::string& chemin) {
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0) return std::strerror(errno);
    if (!S_ISREG(etat.st_mode))
        return S_ISDIR(etat.st_mode) ? "it is a folder" : "it is not a regular file";
    errno = 0;
    std::ifstream essai(chemin, std::ios::binary);
    if (!essai) return std::strerror(errno != 0 ? errno : EACCES);
    return std::string();
}

std::string RaisonFichierIllisible(const std::string& chemin, int type) {
    // The kernel reads the whole file into memory; a model file of this size would not be meshed.
    constexpr long long kTailleMax = 4LL << 30;
    const std::string inaccessible = RaisonFichierInaccessible(chemin);
    if (!inaccessible.empty()) return inaccessible;
    const long long taille = TailleFichier(chemin);
    if (taille == 0) return "the file is empty";
    if (taille > kTailleMax) return Format("the file is larger than %lld bytes", kTailleMax);
    std::string debut, fin;
    Extremites(chemin, 4096, debut, fin);
    if (type == CConvertisseurCao::kIges) {
        // Fixed lines of 80 columns: the first of the start section ('S' in column 73), the last
        // of the terminate section ('T').
        const size_t ligne = debut.find_first_of("\r\n");
        const std::string premiere = debut.substr(0, ligne);
        if (premiere.size() < 73 || premiere[72] != 'S')
            return "it is not an IGES file (no start section)";
        const std::string derniere = DerniereLigne(fin);
        if (derniere.size() < 73 || derniere[72] != 'T')
            return "the file is cut short (no terminate section at its end)";
        return std::string();
    }
    size_t p = debut.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (p < debut.size() && std::strchr(" \t\r\n\v\f", debut[p]) != nullptr) ++p;
    if (debut.compare(p, 13, "ISO-10303-21;") != 0)
        return "it is not a STEP file (it does not begin with ISO-10303-21;)";
    if (fin.find("END-ISO-10303-21;") == std::string::npos)
        return "the file is cut short (it does not end with END-ISO-10303-21;)";
    return std::string();
}

std::string RaisonValeursHorsBornes(const Handle(Standard_Transient) & objet) {
    const Handle(Interface_InterfaceModel) modele =
        Handle(Interface_InterfaceModel)::DownCast(objet);
    if (modele.IsNull()) return std::string();
    const int n = modele->NbEntities();
    for (int i = 1; i <= n; ++i) {
        const Handle(Standard_Transient)& e = modele->Value(i);
        bool hors = false;
        if (const auto p = Handle(StepGeom_CartesianPoint)::DownCast(e); !p.IsNull())
            hors = ValeursHorsBornes(p->NbCoordinates(),
                                     [&](int k) { return p->CoordinatesValue(k); });
        else if (const auto d = Handle(StepGeom_Direction)::DownCast(e); !d.IsNull())
            hors = ValeursHorsBornes(d->NbDirectionRatios(),
                                     [&](int k) { return d->DirectionRatiosValue(k); });
        else if (const auto v = Handle(StepGeom_Vector)::DownCast(e); !v.IsNull())
            hors = HorsBornes(v->Magnitude());
        else if (const auto c = Handle(StepGeom_Circle)::DownCast(e); !c.IsNull())
            hors = HorsBornes(c->Radius());
        else if (const auto s = Handle(StepGeom_SphericalSurface)::DownCast(e); !s.IsNull())
            hors = HorsBornes(s->Radius());
        else if (const auto y = Handle(StepGeom_CylindricalSurface)::DownCast(e); !y.IsNull())
            hors = HorsBornes(y->Radius());
        else if (const auto k = Handle(StepGeom_ConicalSurface)::DownCast(e); !k.IsNull())
            hors = HorsBornes(k->Radius());
        else if (const auto t = Handle(StepGeom_ToroidalSurface)::DownCast(e); !t.IsNull())
            hors = HorsBornes(t->MajorRadius()) || HorsBornes(t->MinorRadius());
        if (hors) {
            const Handle(TCollection_HAsciiString) etiquette = modele->StringLabel(e);
            return Format("entity %s (%s) holds a value that is not finite or beyond %g",
                          etiquette.IsNull() ? "?" : etiquette->ToCString(),
                          e->DynamicType()->Name(), Precision::Infinite());
        }
    }
    return std::string();
}

std::string NomDepuisChemin(const std::string& chemin, const char* ext1, const char* ext2) {
    for (const char* ext : {ext1, ext2})
        if (FinitPar(chemin, ext)) return Tige(chemin, std::strlen(ext));
    return std::string();
}

std::string NomDepuisLigneFileName(const std::string& ligne) {
    std::string texte;
    // Characters from the twelfth on: FILE_NAME(' is eleven characters long.
    size_t i = 0;
    for (int caracteres = 0; i < ligne.size(); ++i) {
        if ((static_cast<unsigned char>(ligne[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (caracteres++ == 11) break;
    }
    for (; i < ligne.size(); ++i) {
        const char c = ligne[i];
        if (c == '\'' || c == '\n' || c == '\r') break;
        texte.push_back(c == ' ' ? '_' : c);
    }
    if (texte.find('/') == std::string::npos && texte.find('\\') == std::string::npos) return texte;
    return NomDepuisChemin(texte, ".step", ".stp");
}

CConvertisseurCao::CConvertisseurCao() = default;
CConvertisseurCao::~CConvertisseurCao() = default;

int CConvertisseurCao::LireRequete(const std::string& chemin) {
    if (!RaisonFichierInaccessible(chemin).empty())
        return -1;  // a device or a pipe is never opened
    CFichAsc fichier(chemin);
    if (!fichier.OuvrirLecture(false, CFichAsc::Encodage::Utf8)) return -1;
    std::string lignes[6];
    for (std::string& l : lignes) fichier.LireLigneTexte(l, kLongueurLigne);

    const std::string langue = SansBlancsFinaux(lignes[0]);
    const int code = langue == "_ANGLAIS" ? kAnglais : langue == "_FRANCAIS" ? kFrancais : kRusse;
    typeFichier = SansBlancsFinaux(lignes[1]) == "STEP" ? kStep : kIges;
    cheminCao = SansBlancsFinaux(lignes[2]);
    deflexion = TexteEnDouble(lignes[3].c_str(), nullptr);
    for (int k = 0; k < 2; ++k) {
        const long v = std::strtol(lignes[4 + k].c_str(), nullptr, 10);
        (k == 0 ? coquesIsolees : facesIsolees) = v != 0 ? 1 : 0;
    }
    fichier.Fermer();
    SupprimerFichier(chemin);
    return code;
}

int CConvertisseurCao::LireStep(const std::string& chemin) {
    raisonIllisible = RaisonFichierIllisible(chemin, kStep);
    if (!raisonIllisible.empty()) return 0;
    lecteurStep_ = std::make_unique<STEPControl_Reader>();
    if (!LectureAboutie(*lecteurStep_, chemin)) {
        raisonIllisible = "the STEP reader refused it";
        return 0;
    }
    raisonIllisible = RaisonValeursHorsBornes(lecteurStep_->Model());
    if (!raisonIllisible.empty()) return 0;

    CFichAsc fichier(chemin);
    if (!fichier.OuvrirLecture(false, CFichAsc::Encodage::Utf8)) return 0;
    nomModele.clear();
    std::string ligne;
    bool trouve = false;
    while (fichier.LireLigneTexte(ligne, kLongueurLigne) > 0) {
        if (ligne.compare(0, 9, "FILE_NAME") == 0) {
            nomModele = NomDepuisLigneFileName(ligne);
            trouve = true;
            break;
        }
    }
    if (!trouve) nomModele = NomDepuisChemin(chemin, ".step", ".stp");
    fichier.Fermer();
    return 1;
}

int CConvertisseurCao::LireIges(const std::string& chemin) {
    raisonIllisible = RaisonFichierIllisible(chemin, kIges);
    if (!raisonIllisible.empty()) return 0;
    lecteurIges_ = std::make_unique<IGESControl_Reader>();
    if (!LectureAboutie(*lecteurIges_, chemin)) {
        raisonIllisible = "the IGES reader refused it";
        return 0;
    }
    const std::string nom = NomDepuisChemin(chemin, ".iges", ".igs");
    if (!nom.empty()) nomModele = nom;
    return 1;
}

int CConvertisseurCao::TransfererStep() {
    if (!lecteurStep_ || lecteurStep_->Model().IsNull()) return 0;
    lecteurStep_->TransferRoots();
    forme = lecteurStep_->OneShape();
    return CompterComposants(forme, false);
}

int CConvertisseurCao::TransfererIges() {
    if (!lecteurIges_ || lecteurIges_->Model().IsNull()) return 0;
    lecteurIges_->TransferRoots();
    forme = lecteurIges_->OneShape();
    const int n = CompterComposants(forme, true);
    lecteurIges_->ClearShapes();
    lecteurIges_.reset();
    return n;
}

void CConvertisseurCao::Coudre() {
    BRepBuilderAPI_Sewing couture(0.001, true, true, true, false);
    for (TopExp_Explorer e(forme, TopAbs_FACE); e.More(); e.Next()) couture.Add(e.Current());
    couture.Perform();
    const TopoDS_Shape cousue = couture.SewedShape();
    if (!cousue.IsNull()) forme = cousue;
}

bool CConvertisseurCao::TraiterForme() {
    Coudre();
    const bool resultat = ExtraireSolides();
    maillageFait = Mailler();
    return resultat;
}

bool CConvertisseurCao::ExtraireSolides() {
    solides.clear();
    TopTools_IndexedMapOfShape solidesVus, coquesVues, contoursVus;
    CSolideConverti enCours;

    // A face joins the record once; the edges of its wires join the first record that meets
    // the wire. Explored sub-shapes carry the orientation composed along their path.
    auto ajouterFace = [&](const TopoDS_Shape& face) {
        if (enCours.faces.Contains(face)) return;
        enCours.faces.Add(face);
        for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
            if (contoursVus.Contains(w.Current())) continue;
            contoursVus.Add(w.Current());
            for (TopExp_Explorer a(w.Current(), TopAbs_EDGE); a.More(); a.Next())
                if (!enCours.aretes.Contains(a.Current())) enCours.aretes.Add(a.Current());
        }
    };
    // A record without faces (an empty shell) has nothing to mesh and is not made.
    auto ajouterRecord = [&](double volume) {
        if (enCours.faces.IsEmpty() && enCours.aretes.IsEmpty()) return;
        CSolideConverti s;
        s.faces = enCours.faces;
        s.aretes = enCours.aretes;
        s.volume = volume;
        s.index = static_cast<int>(solides.size());
        solides.push_back(std::move(s));
    };
    auto recommencer = [&]() {
        enCours.faces.Clear();
        enCours.aretes.Clear();
    };

    for (TopExp_Explorer e(forme, TopAbs_SOLID); e.More(); e.Next()) {
        const TopoDS_Shape& solide = e.Current();
        if (solidesVus.Contains(solide)) continue;
        const double volume = Volume(solide);
        solidesVus.Add(solide);
        for (TopExp_Explorer c(solide, TopAbs_SHELL); c.More(); c.Next()) {
            if (coquesVues.Contains(c.Current())) continue;
            coquesVues.Add(c.Current());
            recommencer();
            for (TopExp_Explorer f(c.Current(), TopAbs_FACE); f.More(); f.Next())
                ajouterFace(f.Current());
            ajouterRecord(volume);
        }
    }
    for (TopExp_Explorer c(forme, TopAbs_SHELL, TopAbs_SOLID); c.More(); c.Next()) {
        if (coquesVues.Contains(c.Current())) continue;
        const double volume = Volume(c.Current());
        coquesVues.Add(c.Current());
        recommencer();
        for (TopExp_Explorer f(c.Current(), TopAbs_FACE); f.More(); f.Next())
            ajouterFace(f.Current());
        ajouterRecord(volume);
    }
    // Loose faces carry the volume they enclose when together they leave no free edge (a sphere
    // is one face, which sewing leaves alone), and none otherwise.
    recommencer();
    BRep_Builder constructeur;
    TopoDS_Shell faces;
    constructeur.MakeShell(faces);
    for (TopExp_Explorer f(forme, TopAbs_FACE, TopAbs_SHELL); f.More(); f.Next()) {
        ajouterFace(f.Current());
        constructeur.Add(faces, f.Current());
    }
    ajouterRecord(enCours.faces.IsEmpty() || !BRep_Tool::IsClosed(faces) ? 0.0 : Volume(faces));

    for (CSolideConverti& s : solides) s.CalculerBoite();
    nbComposants = static_cast<int>(solides.size());
    ecrit_.assign(solides.size(), false);
    return true;
}

bool CConvertisseurCao::Mailler() {
    if (forme.IsNull()) return false;
    if (!(std::isfinite(deflexion) && deflexion > 0))
        throw std::invalid_argument(Format("deflection %g is not a positive number", deflexion));
    BRepTools::Clean(forme);
    BRepMesh_IncrementalMesh maillage(forme, deflexion, true, 0.5, false);
    Bnd_Box boite;
    BRepBndLib::Add(forme, boite, true);
    BoiteOrdonnee(boite, boiteModele, boiteModele + 3);
    for (int a = 0; a < 3; ++a) centreModele[a] = (boiteModele[a] + boiteModele[a + 3]) * 0.5;
    return maillage.IsDone();
}

namespace {

// A record of part of the faces of another (from premiere to derniere, 1-based), with the edges of
// their wires, its box, and the volume they enclose when together they leave no free edge.
CSolideConverti Partie(const TopTools_IndexedMapOfShape& faces, int premiere, int derniere) {
    CSolideConverti s;
    BRep_Builder constructeur;
    TopoDS_Shell coque;
    constructeur.MakeShell(coque);
    for (int i = premiere; i <= derniere; ++i) {
        const TopoDS_Shape& face = faces.FindKey(i);
        s.faces.Add(face);
        constructeur.Add(coque, face);
        for (TopExp_Explorer a(face, TopAbs_EDGE); a.More(); a.Next())
            if (!s.aretes.Contains(a.Current())) s.aretes.Add(a.Current());
    }
    s.volume = BRep_Tool::IsClosed(coque) ? Volume(coque) : 0.0;
    s.CalculerBoite();
    return s;
}

}  // namespace

std::vector<int> CConvertisseurCao::ConstruireMaillages(const std::function<void()>& avancer) {
    // A record that 16-bit indices cannot address is split into two records of half its faces
    // each, again until each part fits or is a single face: no solid is lost to the limit but a
    // face that alone needs more (which is named). The parts follow one another in the place of
    // the record, and the records are numbered afresh in that order.
    std::vector<CSolideConverti> faits;
    std::vector<bool> ecrits;
    faits.reserve(solides.size());
    for (CSolideConverti& record : solides) {
        std::vector<CSolideConverti> pile;
        pile.push_back(std::move(record));
        while (!pile.empty()) {
            CSolideConverti s = std::move(pile.back());
            pile.pop_back();
            const TopTools_IndexedMapOfShape faces = s.faces;
            const bool tient = s.ConstruireMaillage(static_cast<float>(s.centre[0]),
                                                    static_cast<float>(s.centre[1]),
                                                    static_cast<float>(s.centre[2]));
            const int n = faces.Extent();
            if (!tient && n > 1) {
                pile.push_back(Partie(faces, n / 2 + 1, n));
                pile.push_back(Partie(faces, 1, n / 2));
                continue;
            }
            faits.push_back(std::move(s));
            ecrits.push_back(tient);
        }
        if (avancer) avancer();
    }
    solides = std::move(faits);
    ecrit_ = std::move(ecrits);
    std::vector<int> refuses;
    for (size_t i = 0; i < solides.size(); ++i) {
        solides[i].index = static_cast<int>(i);
        if (!ecrit_[i]) refuses.push_back(solides[i].index);
    }
    return refuses;
}

int CConvertisseurCao::NbSolidesEcrits() const {
    return static_cast<int>(std::count(ecrit_.begin(), ecrit_.end(), true));
}

void CConvertisseurCao::EcrireSolide(CArchive& ar, const CSolideConverti& s) const {
    ar << static_cast<int32_t>(s.index);
    for (double v : s.boiteMin) ar << v;
    for (double v : s.boiteMax) ar << v;
    for (double v : s.centre) ar << v;
    ar << s.volume << centreModele[1] << centreModele[2];
    for (const CIndexPoints* liste : {&s.sommets, &s.normales}) {
        ar << static_cast<int32_t>(liste->Taille());
        for (const CFPoint& p : liste->Points()) ar << p.x << p.y << p.z;
    }
    ar << static_cast<int32_t>(s.chaines.size());
    for (const std::vector<uint16_t>& chaine : s.chaines) {
        ar << static_cast<int32_t>(chaine.size());
        for (uint16_t k : chaine) ar << k;
    }
    ar << static_cast<int32_t>(s.listesFaces.size());
    for (const std::vector<CTriangleConverti>& liste : s.listesFaces) {
        ar << static_cast<int32_t>(liste.size());
        for (const CTriangleConverti& t : liste)
            for (int c = 0; c < 3; ++c) ar << t.normale[c] << t.sommet[c];
    }
}

void CConvertisseurCao::EcrireReponse(CArchive& ar) const {
    ar << static_cast<int32_t>(NbSolidesEcrits()) << nomModele;
    for (size_t i = 0; i < solides.size(); ++i)
        if (i < ecrit_.size() && ecrit_[i]) EcrireSolide(ar, solides[i]);
}

void CConvertisseurCao::EcrireEchec(CArchive& ar) { ar << static_cast<int32_t>(-1); }
