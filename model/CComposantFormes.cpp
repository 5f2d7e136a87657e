// Component shapes: every component that has a volume gives a geometry-kernel solid (a primitive
// from its dimensions, a CAD solid sewn from its mesh, an element its main solid with its voids
// cut away), placed by its own records; the element's solid is meshed into its CAD-solid record.
// The oriented and placed element solids feed the overlap detection.

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs_State.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <UnitsAPI.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "cad/FormeNoyauOCCT.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/MessagesComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr float kDeuxPiSimple = 6.2831853071795864769f;

// Failure notes begin with this mark, so that a new build replaces the notes of the last one
// and leaves the user's own comment alone.
const std::string kMarqueNote = "(!) ";

std::string SansNotes(const std::string& commentaire) {
    std::string reste = commentaire;
    while (reste.compare(0, kMarqueNote.size(), kMarqueNote) == 0) {
        const size_t fin = reste.find('\n');
        reste = fin == std::string::npos ? std::string() : reste.substr(fin + 1);
    }
    return reste;
}

bool ContientSolide(const TopoDS_Shape& s) {
    if (s.IsNull()) return false;
    TopExp_Explorer ex(s, TopAbs_SOLID);
    return ex.More();
}

// Whether the child takes part in the cut as a void (the main child, CAD solids and detectors
// do not).
bool EstVideACouper(const CComposant& e, int index, int principal) {
    return index != principal && !e.EstSolideCAO() && !e.EstDetecteur();
}

}  // namespace

// The note goes after the notes already put by the current build, before the user's comment.
void CComposant::NoterEchec(const std::string& note) {
    const std::string reste = SansNotes(commentaire);
    const std::string notes = commentaire.substr(0, commentaire.size() - reste.size());
    commentaire = notes + kMarqueNote + note + "\n" + reste;
}

CFormeNoyau CComposant::ConstruireForme(bool placer) {
    TopoDS_Shape s;
    const double paroi = CInformation::ParoiEffective(*this);
    if (type == Boite || type == Plan || EstCylindre(type) || EstPortionCylindre(type) ||
        EstCone(type) || type == Sphere || EstPrisme(type)) {
        double r1 = std::max(dim1, 1e-6), r2 = std::max(dim2, 1e-6);
#pragma omp critical(vostrel_formes)
        {
            if (type == Boite) {
                s = FormeBoite(dim1, dim2, dim3, paroi);
            } else if (type == Plan) {
                s = FormePlan(dim1, dim2, epaisseur * 1.001);
            } else if (EstCylindre(type)) {
                s = FormeCylindre(type, dim1, dim2, 0, 0,
                                  paroi);  // a whole turn, whatever dim3 and dim4 hold
            } else if (EstPortionCylindre(type)) {
                s = FormeCylindre(type, dim1, dim2, dim3, dim4, paroi);
            } else if (EstCone(type)) {
                s = FormeCone(type, r1, r2, dim3, paroi, 0, 0, 0, 0);
            } else if (type == Sphere) {
                s = FormeSphere(dim1, paroi, static_cast<double>(kDeuxPiSimple), 0, false);
            } else if (coinsPrisme.size() >= 3) {
                const CDPoint q[3] = {
                    triangleInterieur.size() >= 3 ? triangleInterieur[0] : CDPoint(),
                    triangleInterieur.size() >= 3 ? triangleInterieur[1] : CDPoint(),
                    triangleInterieur.size() >= 3 ? triangleInterieur[2] : CDPoint()};
                s = FormePrisme(type, dim1, paroi, coinsPrisme[0], coinsPrisme[1], coinsPrisme[2],
                                q[0], q[1], q[2]);
            }
        }
        if (type == Sphere) {
            deflexion = dim1 / 15.0;
        } else if (densite > 0) {
            if (EstPrisme(type)) {
                Bnd_Box b;
                if (!s.IsNull()) BRepBndLib::Add(s, b, Standard_True);
                double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
                if (!b.IsVoid()) b.Get(x0, y0, z0, x1, y1, z1);
                deflexion = CalculerPasMaillage(x1 - x0, y1 - y0, z1 - z0);
            } else if (EstCone(type)) {
                deflexion = CalculerPasMaillage(r1, r2, dim3);
            } else {
                deflexion = CalculerPasMaillage(dim1, dim2, dim3);
            }
        }
    } else if (type == SolideCAO) {
        if (formeValide) {
            s = forme;
        } else if (formeCAO) {
            // A mesh that lives only in its cache file is read for the sewing and freed again.
            const bool enMemoire = formeCAO->maillage && !formeCAO->maillage->sommets.empty();
            bool recharge = false;
            if (!enMemoire && etatMaillage != MaillageARefaire) {
                const int n = formeCAO->RechargerMaillage("step");
                if (n > 0) formeCAO->nbTriangles = n;
                recharge = true;
            }
            s = formeCAO->FormeDepuisMaillage();
            forme = s;
            formeValide = !s.IsNull();
            if (deflexion == -1.0)
                deflexion = CalculerPasMaillage(boiteMax.x - boiteMin.x, boiteMax.y - boiteMin.y,
                                                boiteMax.z - boiteMin.z);
            if (recharge) formeCAO->maillage.reset();
        }
    } else if (type == Element) {
        if (!formeValide) ConstruireFormeElement(true);
        s = forme;
    } else {
        deflexion = -1.0;
        return TopoDS_Shape();
    }

    if (placer && !s.IsNull()) {
        if (!transformations.empty()) {
            // Every record, scalings included: the solid then matches the world matrix that ray
            // tracing and point classification use.
            const CMatrice m = CInformation::ComposerMatrice(CMatrice(), this);
#pragma omp critical(vostrel_formes)
            s = AppliquerMatrice(s, m);
        }
        if (!s.IsNull() && (x != 0.0 || y != 0.0 || z != 0.0)) {
            gp_Trsf t;
            t.SetTranslation(gp_Vec(UnitsAPI::LSToSI(x, "LENGTH"), UnitsAPI::LSToSI(y, "LENGTH"),
                                    UnitsAPI::LSToSI(z, "LENGTH")));
            s = s.Moved(TopLoc_Location(t));
        }
    }
    return s;
}

void CComposant::ConstruireFormeElement(bool silencieux) {
    const int m = AnalyserElement();
    if (m == -1) {
        deflexion = -1.0;
        return;
    }
    CComposant& principal = *enfants[static_cast<size_t>(m)];
    materiau = principal.materiau;
    densite = principal.densite;
    if (parent) {
        if (parent->materiau == materiau || parent->NbEnfants() == 1) {
            parent->materiau = materiau;
            parent->densite = densite;
        } else {
            parent->materiau = -1;
            parent->densite = 0;
        }
    }
    indexEnfantPrincipal = m;

    // The notes of the last build no longer hold.
    commentaire = SansNotes(commentaire);
    for (int j = 0; j < NbEnfants(); ++j) {
        CComposant& e = *enfants[static_cast<size_t>(j)];
        if (EstVideACouper(e, j, m)) e.commentaire = SansNotes(e.commentaire);
    }

    TopoDS_Shape s = principal.ConstruireForme(true);
    if (deflexion == -1.0) deflexion = principal.deflexion;

    const bool affichage = !silencieux;
    if (affichage) {
        ProgressionDebut(0, std::max(NbEnfants() - 1, 0));
        ProgressionPas(1);
        ProgressionPosition(0);
    }
    const std::string chemin = GetChemin(false);

    for (int j = 0; j < NbEnfants(); ++j) {
        CComposant& e = *enfants[static_cast<size_t>(j)];
        if (!EstVideACouper(e, j, m)) continue;
        if (affichage) {
            TexteStatut(
                RemplirTexte(Texte(34305), {chemin, principal.nom, e.nom, std::to_string(j)}));
            ProgressionAvancer();
        }
        // Void by its material but still carrying a density: it becomes a plain void.
        e.materiau = 0;
        e.densite = 0;
        const TopoDS_Shape vide = e.ConstruireForme(true);
        try {
            if (s.IsNull() || vide.IsNull()) throw Standard_Failure("no shape to cut");
            BRepAlgoAPI_Cut coupe(s, vide);
            if (!coupe.IsDone() || coupe.HasErrors()) {
                NoterEchec(RemplirTexte(Texte(34306), {std::to_string(j + 1), e.nom}));
                e.NoterEchec(Texte(34309));
                continue;
            }
            s = coupe.Shape();
        } catch (const Standard_Failure&) {
            NoterEchec(RemplirTexte(Texte(34307), {e.nom}));
            e.NoterEchec(Texte(34309));
        }
    }

    if (ContientSolide(s)) {
        forme = s;
        formeValide = true;
    } else {
        // Nothing left: the element is marked failed; its children keep their materials.
        materiau = 0;
        densite = 0;
        indexEnfantPrincipal = -1;
        etatMaillage = MaillageEchoue;
        formeValide = false;
        const std::string texte = RemplirTexte(Texte(34308), {chemin});
        NoterEchec(texte);
        if (affichage) BoiteMessage(texte, MB_OK, MB_ICONWARNING);
        else TexteStatut(texte);
    }
    if (affichage) {
        ProgressionFin();
        TexteStatut(Texte(57345));
    }
}

bool CComposant::ConstruireMaillageElement() {
    boiteMin = CDPoint();
    boiteMax = CDPoint();
    formeValide = false;
    ConstruireFormeElement(false);
    if (deflexion == -1.0 || !formeValide) {
        etatMaillage = MaillageEchoue;
        return false;
    }
    CComposant* principal = GetEnfant(indexEnfantPrincipal);
    formeCAO = std::make_unique<CFormeCAO>();
    if (principal) formeCAO->identifiantCache = principal->identifiant;
    const double v = CalculerVolume(forme);
    const bool maille = formeCAO->Mailler(forme, deflexion);
    if (maille && v > 0) {
        if (principal) principal->volume = v;
        etatMaillage = MaillageConstruit;
        decalage =
            CDPoint(formeCAO->centreForme[0], formeCAO->centreForme[1], formeCAO->centreForme[2]);
        boiteMin = CDPoint(formeCAO->boiteMinMaillage.x, formeCAO->boiteMinMaillage.y,
                           formeCAO->boiteMinMaillage.z);
        boiteMax = CDPoint(formeCAO->boiteMaxMaillage.x, formeCAO->boiteMaxMaillage.y,
                           formeCAO->boiteMaxMaillage.z);
        dim1 = boiteMax.x - boiteMin.x;
        dim2 = boiteMax.y - boiteMin.y;
        dim3 = boiteMax.z - boiteMin.z;
        return true;
    }
    // The element is marked failed and reported; its children keep their materials and
    // densities, so the next save loses nothing.
    formeCAO.reset();
    const std::string texte = RemplirTexte(Texte(36152), {GetChemin(false)});
    NoterEchec(texte);
    BoiteMessage(texte, MB_OK, MB_ICONWARNING);
    deflexion = -1.0;
    etatMaillage = MaillageEchoue;
    return false;
}

CFormeNoyau CComposant::FormeElementOrientee() {
    TopoDS_Shape s;
    if (NbEnfants() == 1) {
        CComposant& e = *enfants[0];
        if (e.formeValide) {
            s = e.forme;
            if (e.EstSolideCAO()) {
                const CMatrice m = CInformation::ComposerMatrice(CMatrice(), &e);
                if (m != CMatrice()) {
#pragma omp critical(vostrel_formes)
                    s = AppliquerMatrice(s, m);
                }
            }
        } else {
            s = e.ConstruireForme(true);
            if (!e.EstSolideCAO()) e.forme = s;
        }
    } else if (NbEnfants() >= 2) {
        if (formeValide) {
            s = forme;
        } else {
            CComposant copie(0, 0, std::string());
            Copier(&copie, false);
            copie.parent = nullptr;  // the copy must not touch this element's region
            copie.ConstruireFormeElement(true);
            if (copie.formeValide) s = copie.forme;
        }
    }
    if (s.IsNull()) return s;
    try {
        BRepClass3d_SolidClassifier classe(s);
        classe.PerformInfinitePoint(1e-7);
        if (classe.State() == TopAbs_IN) s.Reverse();
    } catch (const Standard_Failure&) {
        // left as it is
    }
    return s;
}

CFormeNoyau CComposant::ConstruireFormePlacee() {
    TopoDS_Shape s = FormeElementOrientee();
    if (!s.IsNull() && matrice != CMatrice()) {
#pragma omp critical(vostrel_formes)
        s = AppliquerMatrice(s, matrice);
    }
    return s;
}

void CComposant::CollecterFormesElements(std::vector<std::pair<CComposant*, TopoDS_Shape>>& liste) {
    if (type != Element) {
        for (auto& e : enfants) e->CollecterFormesElements(liste);
        return;
    }
    if (enfants.empty()) return;
    if (NbEnfants() == 1 && enfants[0]->EstDetecteur()) return;
    if (NbEnfants() >= 2 && AnalyserElement() < 0) return;
    liste.emplace_back(this, ConstruireFormePlacee());
}
