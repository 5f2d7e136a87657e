#include "exchange/novice/LectureNoviceGRIV.h"

#include <algorithm>
#include <filesystem>

#include "app/COrvaneDoc.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/novice/FichiersNovice.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Tabs become blanks, runs of blanks one, no blank at either end.
std::string Preparer(const std::string& brute)
{
    std::string s;
    for (char c : brute)
    {
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (s.empty() || s.back() == ' '))
            continue;
        s += c;
    }
    if (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string Canonique(const std::string& chemin)
{
    std::error_code e;
    const std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::path(chemin), e);
    return e ? chemin : p.string();
}

bool EcrireFichier(const std::string& chemin, const std::string& texte)
{
    CFichAsc f(chemin);
    if (!f.OuvrirEcriture(false))
        return false;
    if (!f.EcrireTexte(texte))
    {
        f.Abandonner();
        return false;
    }
    return f.Fermer();
}

}  // namespace

std::string& CLectureNoviceGRIV::Sorties::Section(unsigned s)
{
    return s == Geometrie ? geometrie : s == Materiaux ? materiaux : s == Detecteurs ? detecteurs : execution;
}

void CLectureNoviceGRIV::ClasserCarte(std::string& ligne)
{
    if (ligne.empty() || ligne[0] != '*')
        return;
    ligne = TexteMinuscules(ligne);
    const auto contient = [&ligne](const char* t) { return ligne.find(t) != std::string::npos; };
    if (contient("*des") || contient("*rot"))
        section = Geometrie;
    else if (contient("*mat"))
        section = Materiaux;
    else if (contient("*det"))
        section = Detecteurs;
    else if (contient("*uni") || contient("*exe") || contient("*sig") || contient("*adj") || contient("*plo") ||
             contient("*sto"))
        section = Execution;
}

bool CLectureNoviceGRIV::Copier(const std::string& chemin, int numero, std::vector<std::string>& chaine, Sorties& s)
{
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(false))
    {
        messages.push_back(Texte(34005) + " " + chemin);
        return false;
    }
    const std::string application = Texte(4);
    chaine.push_back(Canonique(chemin));
    if (numero > 0 && section == Geometrie)
        s.geometrie += Format("\nc wsp: Get %d\n\n*design,o=3/ ajout %s\n\nc wsp: Region Get %d\n\n*address,R/ ajout %s\n"
                              "\nc wsp: Element Get %d\n\n",
                              numero, application.c_str(), numero, application.c_str(), numero);
    std::string brute;
    bool binaire = false;
    while (LireLigneNovice(f, brute, binaire) && !binaire)
    {
        std::string ligne = Preparer(Latin1VersUtf8(brute));
        ClasserCarte(ligne);
        if (section == Geometrie && !geometrieOuverte_)
        {
            geometrieOuverte_ = true;
            if (numero == 0)
                s.geometrie += "\n*rotate,i=0/ ajout " + application + "\n\nc wsp: GRIV Model\n\n";
        }
        else if (section != Geometrie && geometrieOuverte_)
        {
            s.geometrie += "\nc fin wsp: GRIV Model\n\n";
            geometrieOuverte_ = false;
        }
        const std::vector<std::string> mots = TexteDecouper(ligne, ' ');
        if (ligne.size() > 2 && ligne.compare(0, 2, "c ") != 0 && mots.size() >= 2 && mots[0] == "&get")
        {
            // Relative includes are found beside the deck that names them; a file already open
            // in the chain, or one too deep, would never end.
            std::string inclus = mots[1];
            if (!inclus.empty() && inclus[0] != '/')
                inclus = DossierDe(chemin) + inclus;
            const bool boucle = std::find(chaine.begin(), chaine.end(), Canonique(inclus)) != chaine.end();
            if (boucle || static_cast<int>(chaine.size()) > ProfondeurMax)
            {
                messages.push_back(Format(Texte(81008).c_str(), inclus.c_str()));
                continue;
            }
            ++compteurInclusions_;
            Copier(inclus, compteurInclusions_, chaine, s);
            continue;
        }
        s.tout += ligne + "\n";
        s.Section(section) += ligne + "\n";
    }
    f.Fermer();
    chaine.pop_back();
    if (binaire)
    {
        messages.push_back(Texte(77501) + " " + chemin);
        return false;
    }
    if (numero > 0 && section == Geometrie)
        s.geometrie += Format("\nc fin wsp: Element Get %d\n\nc fin wsp: Region Get %d\n\nc fin wsp: Get %d\n\n", numero,
                              numero, numero);
    return true;
}

bool CLectureNoviceGRIV::Decouper()
{
    messages.clear();
    section = Execution;
    geometrieOuverte_ = false;
    compteurInclusions_ = 0;
    const std::string dossier = dossierDeck.empty() ? std::string() : dossierDeck + "/";
    cheminTout = dossier + "ToutLeModele.dat";
    cheminGeometrie = dossier + "FGeomet.geo";
    cheminMateriaux = dossier + "FMateri.mat";
    cheminDetecteurs = dossier + "FDetect.det";
    cheminExecution = dossier + "FExecut.dat";
    Sorties s;
    std::vector<std::string> chaine;
    if (!Copier(dossier + nomDeck, 0, chaine, s))
        return false;
    const std::pair<const std::string*, const std::string*> fichiers[] = {
        {&cheminTout, &s.tout},           {&cheminGeometrie, &s.geometrie},   {&cheminMateriaux, &s.materiaux},
        {&cheminDetecteurs, &s.detecteurs}, {&cheminExecution, &s.execution}};
    for (const auto& [chemin, texte] : fichiers)
        if (!EcrireFichier(*chemin, *texte))
        {
            messages.push_back(Texte(34005) + " " + *chemin);
            return false;
        }
    return true;
}

bool CLectureNoviceGRIV::Lire()
{
    if (document == nullptr || !Decouper())
        return false;
    document->m_pRacine->type = CComposant::Structure;
    if (!LireDeckNovice(*document, cheminMateriaux, cheminGeometrie, cheminDetecteurs, avancement))
        return false;
    document->SetTitle("GRIVmodel");
    return true;
}
