#include "model_tools/InformationComposant.h"

#include <cmath>
#include <vector>

#include "app/COrvaneDoc.h"
#include "foundation/CConstantes.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/CRayTracing.h"

namespace {

// A language text given typed values: formatted when its conversions are those of the values,
// else the text followed by the values in a plain form.
std::string Ligne(int numero, const std::vector<double>& v) {
    const std::string t = Texte(numero);
    const std::string genres(v.size(), 'f');
    if (FormatAccepte(t, genres)) {
        if (v.size() == 1) return Format(t.c_str(), v[0]);
        if (v.size() == 2) return Format(t.c_str(), v[0], v[1]);
        if (v.size() == 3) return Format(t.c_str(), v[0], v[1], v[2]);
    }
    std::string s = t;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? " , " : " ") + Format("%f", v[i]);
    return s + "\n";
}

std::string LigneVolume(double cm3) {
    return Format(cm3 > 1e-4 ? "\n%s : %f cm3\n" : "\n%s : %e cm3\n", Texte(34017).c_str(), cm3);
}

std::string LigneMateriau(COrvaneDoc& doc, const CComposant& c) {
    const CMateriau* m = nullptr;
    if (doc.m_pMateriaux) {
        const int i = doc.m_pMateriaux->RechercherNumero(c.materiau);
        if (i >= 0) m = &doc.m_pMateriaux->materiaux[static_cast<size_t>(i)];
    }
    const std::string avecNom = Texte(71658), sansNom = Texte(71659);
    if (m && FormatAccepte(avecNom, "dsf"))
        return Format(avecNom.c_str(), c.materiau, m->nom.c_str(), c.densite);
    if (FormatAccepte(sansNom, "df")) return Format(sansNom.c_str(), c.materiau, c.densite);
    return sansNom + Format(" %d , %f\n", c.materiau, c.densite);
}

// Counter of the model's changes for the ray tracer's boxes: each trace computes them afresh.
struct CompteurTrace : VDocumentModele {
    uint64_t n = 0;
    uint64_t GetCompteurModifications() const override { return n; }
};

// Clears a flag for the time of a scope and gives it back on every way out.
class DrapeauSuspendu {
public:
    explicit DrapeauSuspendu(bool& drapeau) : drapeau_(drapeau), avant_(drapeau) {
        drapeau_ = false;
    }
    ~DrapeauSuspendu() { drapeau_ = avant_; }
    DrapeauSuspendu(const DrapeauSuspendu&) = delete;
    DrapeauSuspendu& operator=(const DrapeauSuspendu&) = delete;

private:
    bool& drapeau_;
    bool avant_;
};

}  // namespace

std::string NomDuType(int type) {
    int n = 0;
    if (type == CComposant::Boite) n = 32706;
    else if (type == CComposant::Plan) n = 32710;
    else if (CComposant::EstCylindre(type)) n = 32708;
    else if (CComposant::EstCone(type)) n = 32707;
    else if (type == CComposant::Sphere) n = 32709;
    else if (CComposant::EstPortionCylindre(type)) n = 32858;
    else if (CComposant::EstPrisme(type)) n = 32860;
    else if (type == CComposant::Detecteur) n = 32806;
    else if (type == CComposant::Element) n = 32812;
    else if (type == CComposant::Region) n = 32811;
    else if (type == CComposant::Structure) n = 32810;
    return n ? Texte(n) : " ";
}

CInformationsComposant RemplirInformations(COrvaneDoc& doc, CComposant* noeud) {
    CInformationsComposant r;
    doc.EtatVue().rayonUniqueVu = false;
    if (!noeud) return r;
    std::string& t = r.texte;
    t = Texte(34033) + " : " + NomDuType(noeud->type) + "\n\n" + Texte(34032) + " : " + noeud->nom +
        "\n";

    std::vector<const CComposant*> parents;
    for (const CComposant* p = noeud->parent; p; p = p->parent) parents.push_back(p);
    CMatrice m;
    for (auto it = parents.rbegin(); it != parents.rend(); ++it)
        m = CInformation::ComposerMatrice(m, *it);
    m = CInformation::ComposerMatrice(m, noeud);
    r.matrice = m;
    r.position = noeud->EstDetecteur() ? m.Transformer(0, 0, 0) : m.Transformer(noeud->decalage);

    for (size_t i = 0; i < parents.size() && i < 10; ++i)
        t += Texte(34400) + Format("+%d : ", static_cast<int>(i + 1)) + parents[i]->nom + "\n";
    t += "\n";

    CInformation information;
    const CDPoint& p = r.position;
    if (noeud->type <= 0x100000) {
        t += LigneMateriau(doc, *noeud);
        if (noeud->epaisseur > 0) t += Ligne(34402, {noeud->epaisseur});
        t += Ligne(34403, {noeud->dim1, noeud->dim2, noeud->dim3});
        t += Ligne(34404, {p.x, p.y, p.z});
        t += LigneVolume(information.Volume(noeud) * 0.001);
    } else if (noeud->EstDetecteur()) {
        t += Format("%s (mm) :\n%f , %f , %f\n", Texte(34019).c_str(), p.x, p.y, p.z);
    } else {
        CBoitesEnglobantes boites;
        CComposant* racine = doc.m_pRacine ? doc.m_pRacine : noeud;
        boites.Reinitialiser(racine, true);
        racine->MettreAJourMatrices();
        const CMatrice identite;
        boites.CalculerBoite(identite, noeud);
        const CDPoint a = noeud->boiteMin, b = noeud->boiteMax;
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        double rayon = 0.5 * std::sqrt(dx * dx + dy * dy + dz * dz);
        if (!(rayon <= 1e30)) rayon = 0;
        const CDPoint centre((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        boites.CalculerBoite(identite, racine);
        t += Ligne(34405, {rayon});
        t += Format("\n%s (mm) : %f %f %f\n", Texte(34019).c_str(), centre.x, centre.y, centre.z);
        if (noeud->type == CComposant::Element) t += LigneVolume(information.Volume(noeud) * 0.001);
    }
    return r;
}

CRayonTrace TracerRayon(COrvaneDoc& doc, CComposant* detecteur, const CDPoint& position,
                        double theta, double phi) {
    CRayonTrace r;
    if (!detecteur || !detecteur->EstDetecteur()) return r;
    const CConstantes k;
    const double t = theta * k.degreEnRadian, f = phi * k.degreEnRadian;
    r.debut = position;
    r.fin = CDPoint(position.x + 1e6 * std::sin(t) * std::cos(f),
                    position.y + 1e6 * std::sin(t) * std::sin(f), position.z + 1e6 * std::cos(t));
    CEtatVue& vue = doc.EtatVue();
    vue.rayonUniqueVu = true;
    vue.rayonDebut = r.debut;
    vue.rayonFin = r.fin;

    CompteurTrace compteur;
    bool raffinement = true;
    CRayTracing traceur;
    ParametresSecteurs& p = traceur.parametres;
    p.document = &compteur;
    p.racine = doc.m_pRacine;
    p.materiaux = doc.m_pMateriaux.get();
    p.raffinementOctree = &raffinement;
    p.detecteurs.push_back({detecteur->nom, detecteur->nom, position});
    p.selection = {1};
    traceur.detecteurCourant = &p.detecteurs.front();
    {
        // One ray: the coarse refinement, whatever the way out.
        DrapeauSuspendu coarse(raffinement);
        traceur.EpaisseurDirection(theta, phi, position, r.epaisseur);
    }
    return r;
}

std::string TexteRayon(const CRayonTrace& r, double theta, double phi) {
    std::string t = Ligne(34397, {r.debut.x, r.debut.y, r.debut.z});
    t += Ligne(34398, {theta, phi});
    const std::string e = Texte(34399) + Texte(34203) + "\n";
    t += FormatAccepte(e, "f") ? Format(e.c_str(), r.epaisseur) : e + Format(" %f\n", r.epaisseur);
    return t;
}

std::string TexteMatrice(const std::string& nom, const CMatrice& m) {
    std::string t = nom + "\n";
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) t += Format("%20.5f", m(i, j));
        t += "\n";
    }
    return t;
}

std::string NomDetecteurSurSolide(const CComposant& solide) {
    const CComposant* e = solide.parent;
    const CComposant* r = e ? e->parent : nullptr;
    const CComposant* s = r ? r->parent : nullptr;
    auto compter = [](const CComposant* g, int32_t type) {
        int n = 0;
        if (g)
            for (const auto& c : g->enfants)
                if (c->type == type) ++n;
        return n;
    };
    const bool uneRegion = compter(s, CComposant::Region) == 1;
    const bool unElement = compter(r, CComposant::Element) == 1;
    std::vector<std::pair<const CComposant*, int>> candidats;
    if (uneRegion && unElement) candidats = {{r, 32811}, {s, 32810}, {e, 32812}};
    else if (!uneRegion && unElement) candidats = {{r, 32811}, {e, 32812}};
    else candidats = {{e, 32812}};
    std::string nom = Texte(32806);
    for (const auto& [g, defaut] : candidats)
        if (g && g->nom != Texte(defaut)) return nom + "_" + g->nom;
    return nom;
}
