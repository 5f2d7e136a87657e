// Boolean solids of the GDML reader: a subtraction becomes an element whose main child is the
// first solid and whose other children are voids cut from it; a union or an intersection is
// computed by the geometry kernel and becomes a meshed CAD solid.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <tinyxml.h>

#include "exchange/gdml/CGdmlImport.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"

namespace {

std::unique_ptr<CComposant> Copie(CComposant& source) {
    auto c = std::make_unique<CComposant>(0, 0, std::string());
    source.Copier(c.get(), false);
    c->parent = nullptr;
    return c;
}

void Placer(CComposant& c, const std::vector<CTransformation>& placement) {
    for (size_t i = placement.size(); i-- > 0;) c.InsererTransformation(0, placement[i]);
}

// The placed solid of a component: an element's body with its voids cut away.
TopoDS_Shape Forme(CComposant& c) {
    try {
        if (c.EstGroupe()) {
            // The body is child 0 and the voids follow; the volume gives the material later.
            CComposant* corps = c.GetEnfant(0);
            if (!corps) return TopoDS_Shape();
            if (corps->materiau <= 0) corps->materiau = 1;
            c.indexEnfantPrincipal = 0;
            c.ConstruireFormeElement(true);
            return c.formeValide ? c.forme.Forme() : TopoDS_Shape();
        }
        return c.ConstruireForme(true);
    } catch (const Standard_Failure&) {
        return TopoDS_Shape();
    }
}

}  // namespace

bool CGdmlImport::LireBooleen(const TiXmlElement* e, const std::string& balise) {
    const char* attributNom = e->Attribute("name");
    const std::string nom = attributNom ? attributNom : "";
    std::string premier, second;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const char* ref = c->Attribute("ref");
        if (c->ValueStr() == "first" && ref) premier = ref;
        else if (c->ValueStr() == "second" && ref) second = ref;
    }
    const std::vector<CTransformation> placementA = LireTransformationsPlacement(e, "first");
    const std::vector<CTransformation> placementB = LireTransformationsPlacement(e, "");
    CComposant* a = nullptr;
    CComposant* b = nullptr;
    const auto refus = [&] {
        Avertir(Texte(34588) + nom);
        return false;
    };
    if (!attributNom || premier.empty() || second.empty() || !GetSolide(premier, a) ||
        !GetSolide(second, b))
        return refus();

    if (balise == "subtraction") {
        std::unique_ptr<CComposant> element;
        if (a->EstGroupe()) {
            element = Copie(*a);
            for (int i = 0; i < element->NbEnfants(); ++i)
                Placer(*element->GetEnfant(i), placementA);
        } else {
            element = std::make_unique<CComposant>(CComposant::Element, 0, nom);
            auto corps = Copie(*a);
            Placer(*corps, placementA);
            element->InsererEnfant(0, corps);
            element->indexEnfantPrincipal = 0;
        }
        // An element cannot hold an element: a cut solid is first made one CAD solid.
        std::unique_ptr<CComposant> vide = Copie(*b);
        if (vide->EstGroupe()) {
            const TopoDS_Shape f = Forme(*vide);
            vide = std::make_unique<CComposant>(0, 0, b->nom);
            if (f.IsNull() || !SolideCAO(*vide, f)) return refus();
        }
        vide->materiau = 0;
        vide->densite = 0;
        Placer(*vide, placementB);
        element->InsererEnfant(1, vide);
        // The body stands as the main child until the volume gives its material: a provisional
        // material keeps it so through copies.
        if (CComposant* corps = element->GetEnfant(0)) {
            if (corps->materiau <= 0) corps->materiau = 1;
            if (!(corps->densite > 0)) corps->densite = 1;
        }
        element->indexEnfantPrincipal = 0;
        EnregistrerSolide(nom, std::move(element));
        return true;
    }

    std::unique_ptr<CComposant> u = Copie(*a), w = Copie(*b);
    Placer(*u, placementA);
    Placer(*w, placementB);
    const TopoDS_Shape fu = Forme(*u), fw = Forme(*w);
    if (fu.IsNull() || fw.IsNull()) return refus();
    TopoDS_Shape resultat;
    try {
        if (balise == "union") {
            BRepAlgoAPI_Fuse op(fu, fw);
            if (!op.IsDone() || op.HasErrors()) return refus();
            resultat = op.Shape();
        } else {
            BRepAlgoAPI_Common op(fu, fw);
            if (!op.IsDone() || op.HasErrors()) return refus();
            resultat = op.Shape();
        }
    } catch (const Standard_Failure&) {
        return refus();
    }
    auto r = std::make_unique<CComposant>(0, 0, nom);
    if (resultat.IsNull() || !SolideCAO(*r, resultat)) return refus();
    EnregistrerSolide(nom, std::move(r));
    return true;
}
