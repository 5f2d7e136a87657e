#include "exchange/CExportCAO.h"

#include <chrono>
#include <cmath>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Tool.hxx>
#include <IGESData_GlobalSection.hxx>
#include <IGESData_IGESModel.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopoDS_Shell.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESCAFControl_Writer.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TDataStd_Name.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <VrmlAPI_Writer.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>

#include "exchange/IndicateurArret.h"
#include "exchange/TextesExchange.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

using Horloge = std::chrono::steady_clock;
double Secondes(Horloge::time_point depuis) {
    return std::chrono::duration<double>(Horloge::now() - depuis).count();
}

void Nommer(const TDF_Label& label, const std::string& nomUtf8) {
    TDataStd_Name::Set(label, TCollection_ExtendedString(nomUtf8.c_str(), Standard_True));
}

// A closed shell sewn from a mesh becomes the solid it bounds, so that readers find a solid.
TopoDS_Shape EnSolide(const TopoDS_Shape& forme) {
    if (forme.IsNull() || forme.ShapeType() == TopAbs_SOLID ||
        forme.ShapeType() == TopAbs_COMPSOLID)
        return forme;
    if (TopExp_Explorer(forme, TopAbs_SOLID).More()) return forme;
    std::vector<TopoDS_Shape> solides;
    for (TopExp_Explorer x(forme, TopAbs_SHELL); x.More(); x.Next()) {
        const TopoDS_Shell coque = TopoDS::Shell(x.Current());
        if (!BRep_Tool::IsClosed(coque)) return forme;
        BRepBuilderAPI_MakeSolid solide(coque);
        if (!solide.IsDone()) return forme;
        solides.push_back(solide.Solid());
    }
    if (solides.empty()) return forme;
    if (solides.size() == 1) return solides[0];
    TopoDS_Builder b;
    TopoDS_Compound c;
    b.MakeCompound(c);
    for (const TopoDS_Shape& s : solides) b.Add(c, s);
    return c;
}

// The program's name and version as the IGES file's author.
void Auteur(IGESControl_Writer& w, const std::string& auteur) {
    IGESData_GlobalSection g = w.Model()->GlobalSection();
    g.SetAuthorName(new TCollection_HAsciiString(auteur.c_str()));
    w.Model()->SetGlobalSection(g);
}

bool AUnSolide(const CComposant& element) {
    for (const auto& e : element.enfants)
        if (!e->EstDetecteur()) return true;
    return false;
}

}  // namespace

CExportCAO::~CExportCAO() {
    if (!m_documentXCAF.IsNull()) {
        m_documentXCAF->Main().ForgetAllAttributes(Standard_True);
        XCAFApp_Application::GetApplication()->Close(m_documentXCAF);
    }
}

void CExportCAO::Etat(unsigned texte) const {
    if (m_texteEtat) m_texteEtat(Texte(texte));
}

bool CExportCAO::ArretDemande() {
    if (m_arret && m_arret->load()) arrete_ = true;
    return arrete_;
}

bool CExportCAO::Echec(const std::string& raison) {
    if (erreur_.empty()) erreur_ = raison;
    return false;
}

bool CExportCAO::Commencer() {
    erreur_.clear();
    arrete_ = false;
    composes_.clear();
    m_nbFormes = 0;
    dureeCollecte = dureeTransfert = dureeEcriture = 0;
    if (!m_racine) return Echec(Texte(TXT_CAO_FORME));
    // The world matrices are recomputed from the components' parents, never taken as stored.
    m_racine->MettreAJourMatrices();
    return true;
}

TopoDS_Shape CExportCAO::OrienterSolide(const TopoDS_Shape& entree) {
    const TopoDS_Shape forme = EnSolide(entree);
    if (forme.IsNull() || forme.ShapeType() != TopAbs_SOLID) return forme;
    BRepClass3d_SolidClassifier classe(forme);
    classe.PerformInfinitePoint(1e-7);
    return classe.State() == TopAbs_IN ? forme.Reversed() : forme;
}

bool CExportCAO::FormePlacee(CComposant* c, TopoDS_Shape& forme) {
    forme.Nullify();
    if (c->EstDetecteur() || (c->EstGroupe() && c->type != CComposant::Element)) return true;
    if (c->type == CComposant::Element && !AUnSolide(*c)) return true;

    // A CAD solid whose mesh lives only in its cache file is reloaded for the sewing and
    // released again.
    std::vector<CComposant*> recharges;
    const auto recharger = [&](CComposant* s) {
        if (!s->EstSolideCAO() || s->formeValide || !s->formeCAO) return true;
        if (s->formeCAO->maillage && !s->formeCAO->maillage->sommets.empty()) return true;
        if (s->formeCAO->RechargerMaillage("step") <= 0) return false;
        recharges.push_back(s);
        return true;
    };
    const auto liberer = [&] {
        for (CComposant* s : recharges) s->formeCAO->maillage.reset();
    };
    if (c->type == CComposant::Element) {
        for (auto& e : c->enfants)
            if (!recharger(e.get())) {
                liberer();
                return Echec(Format(Texte(TXT_CAO_CACHE).c_str(), e->GetChemin(false).c_str()));
            }
    } else if (!recharger(c)) {
        return Echec(Format(Texte(TXT_CAO_CACHE).c_str(), c->GetChemin(false).c_str()));
    }

    try {
        if (c->type == CComposant::Element) {
            if (c->NbEnfants() >= 2 && !c->formeValide) {
                c->ConstruireFormeElement(true);
                if (!c->formeValide) {  // no main child or a failed cut: its solids go one by one
                    liberer();
                    return true;
                }
            }
            forme = c->ConstruireFormePlacee();
        } else {
            forme = c->ConstruireForme(true);
            if (!forme.IsNull() && c->parent) {
                CMatrice m;
                c->parent->GetMatriceCumulee(m, -1);
                if (m != CMatrice()) forme = AppliquerMatrice(forme, m);
            }
        }
        forme = OrienterSolide(forme);
    } catch (const Standard_Failure&) {
        forme.Nullify();
    } catch (const std::exception&) {
        forme.Nullify();
    }
    liberer();
    if (forme.IsNull())
        return Echec(Format(Texte(TXT_CAO_FORME).c_str(), c->GetChemin(false).c_str()));
    Pas();
    return true;
}

bool CExportCAO::Ajouter(const TopoDS_Shape& s, TopoDS_Compound& courant, TopoDS_Builder& b) {
    b.Add(courant, s);
    ++m_nbFormes;
    return true;
}

bool CExportCAO::CollecterFormes(CComposant* c, TopoDS_Compound& courant, TopoDS_Builder& b) {
    if (ArretDemande()) return false;
    Pas();
    if (c->EstGroupe()) {
        if (c->type == CComposant::Element && AUnSolide(*c)) {
            TopoDS_Shape s;
            if (!FormePlacee(c, s)) return false;
            if (!s.IsNull()) return Ajouter(s, courant, b);
        }
        for (auto& e : c->enfants) {
            if (!CollecterFormes(e.get(), courant, b)) return false;
            if (m_nbFormes >= LIMITE_FORMES_PAR_COMPOSE) {
                m_nbFormes = 0;
                composes_.push_back(courant);
                b.MakeCompound(courant);
            }
        }
        return true;
    }
    if (c->EstDetecteur()) return true;
    TopoDS_Shape s;
    if (!FormePlacee(c, s)) return false;
    return s.IsNull() || Ajouter(s, courant, b);
}

bool CExportCAO::CollecterTout() {
    const auto debut = Horloge::now();
    TopoDS_Builder b;
    TopoDS_Compound courant;
    b.MakeCompound(courant);
    const bool bon = CollecterFormes(m_racine, courant, b);
    if (bon && m_nbFormes > 0) {
        m_nbFormes = 0;
        composes_.push_back(courant);
    }
    dureeCollecte = Secondes(debut);
    return bon;
}

bool CExportCAO::ExporterStep(const std::string& chemin) {
    if (!Commencer()) return false;
    Etat(34669);
    if (!CollecterTout()) return false;
    Etat(34670);
    auto debut = Horloge::now();
    STEPControl_Controller::Init();
    Interface_Static::SetCVal("write.step.schema", "AP203");
    Interface_Static::SetCVal("write.step.product.name", "Step Test");
    STEPControl_Writer w;
    w.Model(Standard_True);
    Handle(IndicateurArret) indicateur = new IndicateurArret(m_arret);
    try {
        for (const TopoDS_Compound& compose : composes_) {
            if (ArretDemande()) return false;
            const IFSelect_ReturnStatus r =
                w.Transfer(compose, STEPControl_AsIs, Standard_True, indicateur->Start());
            if (ArretDemande()) return false;
            if (r != IFSelect_RetDone)
                return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
            Pas();
            Pas();
        }
        dureeTransfert = Secondes(debut);
        debut = Horloge::now();
        EcritureAtomique fichier(chemin);
        const bool ecrit =
            w.Write(fichier.CheminTemporaire().c_str()) == IFSelect_RetDone && fichier.Valider();
        dureeEcriture = Secondes(debut);
        Pas();
        if (!ecrit) return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    } catch (const Standard_Failure&) {
        return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    }
    return true;
}

bool CExportCAO::ExporterIges(const std::string& chemin) {
    if (!Commencer()) return false;
    IGESControl_Controller::Init();
    const std::string auteur = Texte(4) + " " + m_version;
    // The writer takes its header from the static parameters when it is made.
    Interface_Static::SetCVal("write.iges.header.author", auteur.c_str());
    IGESControl_Writer w("MM", 1);
    Auteur(w, auteur);
    Etat(34666);
    if (!CollecterTout()) return false;
    auto debut = Horloge::now();
    Handle(IndicateurArret) indicateur = new IndicateurArret(m_arret);
    try {
        for (const TopoDS_Compound& compose : composes_) {
            if (ArretDemande()) return false;
            const bool ajoute = w.AddShape(compose, indicateur->Start());
            if (ArretDemande()) return false;
            if (!ajoute) return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
            Pas();
        }
        Etat(34667);
        Pas();
        w.ComputeModel();
        Pas();
        dureeTransfert = Secondes(debut);
        debut = Horloge::now();
        EcritureAtomique fichier(chemin);
        const bool ecrit = w.Write(fichier.CheminTemporaire().c_str()) && fichier.Valider();
        dureeEcriture = Secondes(debut);
        Pas();
        if (!ecrit) return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    } catch (const Standard_Failure&) {
        return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    }
    return true;
}

bool CExportCAO::ExporterVrml(const std::string& chemin) {
    if (!Commencer()) return false;
    Etat(34671);
    if (!CollecterTout()) return false;
    auto debut = Horloge::now();
    TopoDS_Builder b;
    TopoDS_Compound tout;
    b.MakeCompound(tout);
    for (const TopoDS_Compound& compose : composes_) {
        if (ArretDemande()) return false;
        b.Add(tout, compose);
        Pas();
    }
    Etat(34672);
    Pas();
    try {
        // The writer takes the triangles the shapes carry: mesh them at a thousandth of the
        // model's diagonal.
        Bnd_Box boite;
        BRepBndLib::Add(tout, boite);
        if (!boite.IsVoid()) {
            const double d = std::sqrt(boite.SquareExtent());
            BRepMesh_IncrementalMesh(tout, std::max(1e-3 * d, 1e-7), Standard_False, 0.5,
                                     Standard_False);
        }
        if (ArretDemande()) return false;
        dureeTransfert = Secondes(debut);
        debut = Horloge::now();
        VrmlAPI_Writer w;
        EcritureAtomique fichier(chemin);
        const bool ecrit = w.Write(tout, fichier.CheminTemporaire().c_str()) && fichier.Valider();
        dureeEcriture = Secondes(debut);
        Pas();
        if (!ecrit) return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    } catch (const Standard_Failure&) {
        return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    }
    return true;
}

bool CExportCAO::ExporterStepXCAF(const std::string& chemin) { return ExporterXCAF(chemin, false); }

bool CExportCAO::ExporterIgesXCAF(const std::string& chemin) { return ExporterXCAF(chemin, true); }

bool CExportCAO::ExporterXCAF(const std::string& chemin, bool iges) {
    if (!Commencer()) return false;
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    if (!m_documentXCAF.IsNull()) {
        m_documentXCAF->Main().ForgetAllAttributes(Standard_True);
        application->Close(m_documentXCAF);
        m_documentXCAF.Nullify();
    }
    application->NewDocument("MDTV-XCAF", m_documentXCAF);
    // Closes the document whatever the way out.
    struct Fermeture {
        CExportCAO& e;
        Handle(XCAFApp_Application) a;
        ~Fermeture() {
            e.m_outilFormes.Nullify();
            e.m_outilCouleurs.Nullify();
            if (!e.m_documentXCAF.IsNull()) {
                e.m_documentXCAF->Main().ForgetAllAttributes(Standard_True);
                a->Close(e.m_documentXCAF);
                e.m_documentXCAF.Nullify();
            }
        }
    } fermeture{*this, application};
    if (m_documentXCAF.IsNull() || !XCAFDoc_DocumentTool::IsXCAFDocument(m_documentXCAF))
        return Echec(Texte(34668));
    m_outilFormes = XCAFDoc_DocumentTool::ShapeTool(m_documentXCAF->Main());
    m_outilCouleurs = XCAFDoc_DocumentTool::ColorTool(m_documentXCAF->Main());

    Etat(iges ? 34666 : 34669);
    auto debut = Horloge::now();
    TDF_Label racine;
    try {
        if (!RemplirDocumentXCAF(m_racine, racine)) return false;
        m_outilFormes->UpdateAssemblies();
    } catch (const Standard_Failure&) {
        return Echec(Format(Texte(TXT_CAO_FORME).c_str(), m_racine->nom.c_str()));
    }
    dureeCollecte = Secondes(debut);
    Etat(iges ? 34667 : 34670);
    if (ArretDemande()) return false;

    debut = Horloge::now();
    Handle(IndicateurArret) indicateur = new IndicateurArret(m_arret);
    try {
        EcritureAtomique fichier(chemin);
        bool ecrit = false;
        if (iges) {
            IGESControl_Controller::Init();
            const std::string auteur = Texte(4) + " " + m_version;
            Interface_Static::SetCVal("write.iges.header.author", auteur.c_str());
            Interface_Static::SetIVal("write.iges.brep.mode", 1);
            IGESCAFControl_Writer w;
            Auteur(w, auteur);
            w.SetColorMode(Standard_True);
            w.SetNameMode(Standard_True);
            w.SetLayerMode(Standard_True);
            const bool transfere = w.Transfer(m_documentXCAF, indicateur->Start());
            if (ArretDemande()) return false;
            if (!transfere) return Echec(Texte(34673));
            dureeTransfert = Secondes(debut);
            debut = Horloge::now();
            ecrit = w.Write(fichier.CheminTemporaire().c_str()) && fichier.Valider();
        } else {
            STEPControl_Controller::Init();
            Interface_Static::SetCVal("write.step.schema", "AP214IS");
            STEPCAFControl_Writer w;
            w.SetColorMode(Standard_True);
            w.SetNameMode(Standard_True);
            const bool transfere =
                w.Transfer(m_documentXCAF, STEPControl_AsIs, nullptr, indicateur->Start());
            if (ArretDemande()) return false;
            if (!transfere) return Echec(Texte(34673));
            dureeTransfert = Secondes(debut);
            debut = Horloge::now();
            ecrit = w.Write(fichier.CheminTemporaire().c_str()) == IFSelect_RetDone &&
                    fichier.Valider();
        }
        dureeEcriture = Secondes(debut);
        Pas();
        if (!ecrit) return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    } catch (const Standard_Failure&) {
        return Echec(Format(Texte(TXT_CAO_ECRITURE).c_str(), chemin.c_str()));
    }
    return true;
}

bool CExportCAO::RemplirDocumentXCAF(CComposant* groupe, TDF_Label& label) {
    label = m_outilFormes->NewShape();
    Nommer(label, groupe->nom);
    for (auto& e : groupe->enfants) {
        if (ArretDemande()) return false;
        CComposant* c = e.get();
        Pas();
        if (c->type == CComposant::Region || c->type == CComposant::Structure) {
            TDF_Label sous;
            if (!RemplirDocumentXCAF(c, sous)) return false;
            if (m_outilFormes->NbComponents(sous) == 0) {
                m_outilFormes->RemoveShape(sous, Standard_False);
                continue;
            }
            const TDF_Label composant = m_outilFormes->AddComponent(label, sous, TopLoc_Location());
            Nommer(composant, c->nom);
            continue;
        }
        if (c->EstDetecteur()) continue;
        TopoDS_Shape forme;
        if (!FormePlacee(c, forme)) return false;
        // An element without a solid of its own (failed) gives its children's solids one by one.
        std::vector<std::pair<CComposant*, TopoDS_Shape>> pieces;
        if (!forme.IsNull()) {
            pieces.emplace_back(c, forme);
        } else if (c->type == CComposant::Element) {
            for (auto& f : c->enfants) {
                TopoDS_Shape s;
                if (!f->EstDetecteur() && !FormePlacee(f.get(), s)) return false;
                if (!s.IsNull()) pieces.emplace_back(c, s);
            }
        }
        int32_t couleur = c->GetCouleur();
        if (couleur < 0) couleur = COULEUR_DEFAUT;
        const Quantity_Color rvb((couleur & 0xFF) / 255.0, ((couleur >> 8) & 0xFF) / 255.0,
                                 ((couleur >> 16) & 0xFF) / 255.0, Quantity_TOC_RGB);
        for (const auto& piece : pieces) {
            std::vector<TopoDS_Shape> solides;
            for (TopExp_Explorer x(piece.second, TopAbs_SOLID); x.More(); x.Next())
                solides.push_back(x.Current());
            if (solides.empty()) solides.push_back(piece.second);
            for (const TopoDS_Shape& placee : solides) {
                // A located shape would become an assembly of its own, whose colour writers drop:
                // its location goes into its geometry.
                TopoDS_Shape s = placee;
                if (!s.Location().IsIdentity())
                    s = BRepBuilderAPI_Transform(placee.Located(TopLoc_Location()),
                                                 placee.Location().Transformation(), Standard_True)
                            .Shape();
                const TDF_Label l = m_outilFormes->AddShape(s, Standard_False, Standard_False);
                Nommer(l, piece.first->nom);
                m_outilCouleurs->SetColor(l, rvb, XCAFDoc_ColorGen);
                const TDF_Label composant =
                    m_outilFormes->AddComponent(label, l, TopLoc_Location());
                Nommer(composant, piece.first->nom);
            }
        }
    }
    return true;
}
