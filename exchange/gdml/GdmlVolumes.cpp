// Volumes and physical placements of the GDML reader: every volume placed from the world through
// its mothers becomes an element of the region; a mother with a material is an element from whose
// body its daughters' solids are cut, so that no material is counted twice.
#include <algorithm>
#include <cmath>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <tinyxml.h>

#include "exchange/TextesExchange.h"
#include "exchange/gdml/CGdmlImport.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

std::unique_ptr<CComposant> Copie(CComposant& source) {
    auto c = std::make_unique<CComposant>(0, 0, std::string());
    source.Copier(c.get(), false);
    c->parent = nullptr;
    return c;
}

// The placement applied after the component's own transformations.
void Placer(CComposant& c, const std::vector<CTransformation>& placement) {
    for (size_t i = placement.size(); i-- > 0;) c.InsererTransformation(0, placement[i]);
}

std::string Ref(const TiXmlElement* e) {
    const char* r = e->Attribute("ref");
    return r ? r : "";
}

// An element whose body or one of whose voids is a CAD solid: the model cuts only primitives
// from a primitive body, so the kernel cuts it here.
bool CoupeParLeNoyau(const CComposant& element) {
    if (!element.EstGroupe() || element.NbEnfants() < 2) return false;
    for (int i = 0; i < element.NbEnfants(); ++i)
        if (element.GetEnfant(i)->EstSolideCAO()) return true;
    return false;
}

// A mesh's sewn shells made solids, outward, so that the kernel cuts volumes, not surfaces; a
// shape that holds a solid stands as it is.
TopoDS_Shape Solide(const TopoDS_Shape& forme) {
    if (forme.IsNull() || TopExp_Explorer(forme, TopAbs_SOLID).More()) return forme;
    BRepBuilderAPI_MakeSolid solide;
    bool coques = false;
    for (TopExp_Explorer e(forme, TopAbs_SHELL); e.More(); e.Next()) {
        solide.Add(TopoDS::Shell(e.Current()));
        coques = true;
    }
    if (!coques || !solide.IsDone()) return TopoDS_Shape();
    TopoDS_Shape s = solide.Shape();
    if (CalculerVolume(s) < 0) s.Reverse();
    return s;
}

// The element's body with every void cut away, in place; null when the kernel fails or
// nothing is left.
TopoDS_Shape CouperElement(CComposant& element) {
    try {
        CComposant* corps = element.GetEnfant(0);
        TopoDS_Shape s = corps ? Solide(corps->ConstruireForme(true)) : TopoDS_Shape();
        for (int i = 1; i < element.NbEnfants() && !s.IsNull(); ++i) {
            const TopoDS_Shape vide = Solide(element.GetEnfant(i)->ConstruireForme(true));
            if (vide.IsNull()) return TopoDS_Shape();
            BRepAlgoAPI_Cut coupe(s, vide);
            if (!coupe.IsDone() || coupe.HasErrors()) return TopoDS_Shape();
            s = coupe.Shape();
        }
        if (s.IsNull() || !(CalculerVolume(s) > 0)) return TopoDS_Shape();
        return s;
    } catch (const Standard_Failure&) {
        return TopoDS_Shape();
    }
}

}  // namespace

bool CGdmlImport::GetVolume(const std::string& nom, size_t& index) const {
    const auto it = indexVolumes_.find(nom);
    if (it == indexVolumes_.end()) return false;
    index = it->second;
    return true;
}

std::vector<CTransformation> CGdmlImport::LireTransformationsPlacement(const TiXmlElement* e,
                                                                       const std::string& prefixe) {
    bool avecPosition = false;
    CDPoint position;
    std::vector<CTransformation> rotation;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (c->ValueStr().compare(0, prefixe.size(), prefixe) != 0) continue;
        const std::string b = c->ValueStr().substr(prefixe.size());
        std::string nom;
        if (b == "positionref") {
            avecPosition = GetPosition(Ref(c), position) || avecPosition;
        } else if (b == "position") {
            std::vector<CTransformation> r;
            if (LireValeursPlacement(c, "position", nom, false, position, r)) avecPosition = true;
        } else if (b == "rotationref") {
            GetRotation(Ref(c), rotation);
        } else if (b == "rotation") {
            CDPoint p;
            std::vector<CTransformation> r;
            if (LireValeursPlacement(c, "rotation", nom, false, p, r)) rotation = r;
        }
    }
    std::vector<CTransformation> liste;
    if (avecPosition && (position.x != 0 || position.y != 0 || position.z != 0))
        liste.emplace_back(CTransformation::Translation, position.x, position.y, position.z, 0, 0,
                           0, 0);
    for (const CTransformation& t : rotation)
        if (std::fabs(t.valeurs[6]) > 1e-6) liste.push_back(t);
    return liste;
}

bool CGdmlImport::LireVolume(const TiXmlElement* e) {
    if (m_progression) m_progression();
    const char* attributNom = e->Attribute("name");
    const std::string nom = attributNom ? attributNom : "";
    std::string nomMateriau, nomSolide;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        if (c->ValueStr() == "materialref") nomMateriau = Ref(c);
        else if (c->ValueStr() == "solidref") nomSolide = Ref(c);
        // Replicas, divisions, parameterised volumes, loops and auxiliary data build nothing.
        else if (c->ValueStr() != "physvol") BaliseNonLue(c->ValueStr(), nom);
    }
    int32_t materiau = 0;
    CComposant* solide = nullptr;
    const bool materiauConnu = GetMateriau(nomMateriau, materiau);
    const bool solideConnu = GetSolide(nomSolide, solide);
    if (nom.empty() || !materiauConnu || !solideConnu) {
        // Which of the two references is unknown, by its name.
        std::string cause;
        if (!materiauConnu)
            cause += Format(Texte(TXT_GDML_MATERIAU_INCONNU).c_str(), nomMateriau.c_str());
        if (!solideConnu)
            cause += Format(Texte(TXT_GDML_SOLIDE_INCONNU).c_str(), nomSolide.c_str());
        Avertir(Texte(34587) + (nom.empty() ? Texte(TXT_GDML_VOLUME_SANS_NOM) : nom) + cause);
        return false;
    }
    auto v = std::make_unique<Volume>();
    v->nom = nom;
    v->materiau = materiau;
    v->monde = TexteMajuscules(solide->nom).find("__WORLD__") != std::string::npos;
    v->composant = Copie(*solide);
    const int i = m_materiaux ? m_materiaux->RechercherNumero(materiau) : -1;
    const CMateriau* m = m_materiaux ? m_materiaux->GetMateriau(i) : nullptr;
    CComposant* corps = v->composant.get();
    if (corps->EstGroupe()) {
        corps->indexEnfantPrincipal = 0;  // the body of a subtraction
        corps = corps->GetEnfant(0);
    }
    if (corps) {
        corps->materiau = materiau;
        corps->densite = m ? m->densite : 0;
    }

    for (const TiXmlElement* p = e->FirstChildElement("physvol"); p;
         p = p->NextSiblingElement("physvol")) {
        if (m_progression) m_progression();
        ++m_nbBalisesTraitees;
        bool trouve = false;
        size_t fille = 0;
        std::string ref;
        for (const TiXmlElement* c = p->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (c->ValueStr() == "volumeref") {
                ref = Ref(c);
                if (ref == nom) {
                    // A volume that contains itself.
                    Avertir(Texte(34587) + nom);
                    return false;
                }
                trouve = GetVolume(ref, fille);
            } else if (c->ValueStr() == "file") {
                // The included file's world volume, named by its setup.
                const TiXmlAttribute* a = c->FirstAttribute();
                const char* chemin = c->Attribute("name");
                if (!chemin && a) chemin = a->Value();
                if (!chemin || !*chemin) {
                    Avertir(Texte(TXT_GDML_FICHIER_SANS_NOM));
                    continue;
                }
                ref = chemin;
                const std::string fichier = ResoudreInclusion(chemin);
                if (fichier.empty()) continue;
                const std::string monde = mondeFichier_;
                mondeFichier_.clear();
                Lire(fichier, true);
                trouve = !mondeFichier_.empty() && GetVolume(mondeFichier_, fille);
                mondeFichier_ = monde;
            }
        }
        if (!trouve) {
            Avertir(Texte(34588) + ref);
            continue;
        }
        v->filles.push_back({fille, LireTransformationsPlacement(p)});
        ++m_nbReussis;
    }
    indexVolumes_.emplace(nom, m_volumes.size());
    m_volumes.push_back(std::move(v));
    return true;
}

void CGdmlImport::AjouterVides(CComposant& element, size_t fille,
                               const std::vector<CTransformation>& placement, int profondeur) {
    Volume& f = *m_volumes[fille];
    if (profondeur > kHierarchieMax || Arreter()) return;
    if (f.monde) {
        // An included file's world stands for its daughters.
        for (const PlacementVolume& p : f.filles) {
            std::vector<CTransformation> l = placement;
            l.insert(l.end(), p.transformations.begin(), p.transformations.end());
            AjouterVides(element, p.volume, l, profondeur + 1);
        }
        return;
    }
    CComposant* corps = f.composant.get();
    if (corps->EstGroupe()) corps = corps->GetEnfant(0);
    if (!corps) return;
    auto vide = Copie(*corps);
    vide->materiau = 0;
    vide->densite = 0;
    Placer(*vide, placement);
    element.InsererEnfant(element.NbEnfants(), vide);
}

void CGdmlImport::PlacerVolume(size_t index, const std::vector<CTransformation>& placement,
                               int profondeur) {
    if (Arreter()) return;
    if (profondeur > kHierarchieMax) {
        Avertir(Texte(34587) + m_volumes[index]->nom + " " +
                Format(Texte(TXT_GDML_HIERARCHIE).c_str(), kHierarchieMax));
        return;
    }
    Volume& v = *m_volumes[index];
    if (m_volumesAPlacer.size() >= kPlacementsMax) {
        if (!tropDePlacements_)
            Avertir(Format(Texte(TXT_GDML_TROP_DE_PLACEMENTS).c_str(),
                           static_cast<int>(kPlacementsMax)));
        tropDePlacements_ = true;
        return;
    }
    if (!v.monde && v.materiau != 0) {
        std::unique_ptr<CComposant> c = Copie(*v.composant);
        if (c->EstGroupe()) {
            for (int i = 0; i < c->NbEnfants(); ++i) Placer(*c->GetEnfant(i), placement);
        } else {
            Placer(*c, placement);
        }
        if (!v.filles.empty()) {
            if (!c->EstGroupe()) {
                auto element = std::make_unique<CComposant>(CComposant::Element, 0, v.nom);
                element->InsererEnfant(0, c);
                element->indexEnfantPrincipal = 0;
                c = std::move(element);
            }
            for (const PlacementVolume& p : v.filles) {
                std::vector<CTransformation> l = placement;
                l.insert(l.end(), p.transformations.begin(), p.transformations.end());
                AjouterVides(*c, p.volume, l, profondeur + 1);
            }
        }
        if (CoupeParLeNoyau(*c)) {
            const CComposant* corps = c->GetEnfant(0);
            auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, corps->nom);
            cao->materiau = corps->materiau;
            cao->densite = corps->densite;
            const TopoDS_Shape f = CouperElement(*c);
            if (f.IsNull() || !SolideCAO(*cao, f)) {
                Avertir(Texte(TXT_GDML_VOLUME_NON_COUPE) + v.nom);
            } else {
                c = std::move(cao);
            }
        }
        m_volumesAPlacer.push_back({std::move(c), v.nom});
    }
    for (const PlacementVolume& p : v.filles) {
        if (arrete_) return;
        std::vector<CTransformation> l = placement;
        l.insert(l.end(), p.transformations.begin(), p.transformations.end());
        PlacerVolume(p.volume, l, profondeur + 1);
    }
}
