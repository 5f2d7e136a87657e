#include "app/COrvaneDoc.h"

#include "app/TextesProgramme.h"
#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "platform/Ressources.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

namespace {

template <class T> void LireRegistre(const char* nom, T& membre)
{
    T valeur = membre;
    if (LireValeurRegistre(nom, &valeur, sizeof valeur))
        membre = valeur;
}

// Reads a text value; when it is missing or empty, writes the default back.
void LireOuEcrireChemin(const char* nom, const std::string& defaut)
{
    std::string valeur;
    if (!LireChaineRegistre(nom, valeur) || valeur.empty())
        EcrireChaineRegistre(nom, defaut);
}

}  // namespace

COrvaneDoc::COrvaneDoc(bool secondaire) : m_bDocumentSecondaire(secondaire ? 1 : 0)
{
    ConstruireTables();
    m_matriceVue = {};
    m_matriceVue[0] = m_matriceVue[5] = m_matriceVue[10] = m_matriceVue[15] = 1.0;

    m_pConfig = std::make_unique<CConfig>();
    LireParametresAffichage();

    m_camera = CDPoint(1000.0, 1000.0, 1000.0);
    m_dValeurVue = 90.0;
    m_pointObserve = CDPoint();
    m_pointObserveInitial = m_pointObserve;
    for (size_t i = 1; i < m_pointsVue.size(); ++i)
        m_pointsVue[i] = m_pointObserve;
    m_dRegionOccupee = 1000.0;
    m_dZoom = 1.0;
    m_nModeSouris = 400;
    m_bGrilleActive = 0;
    m_bGrillePossible = 0;

    m_pAction = std::make_unique<CAction>(this, secondaire);

    InitialiserPalette();
    m_strTitreDefaut = TexteProgramme(34830);

    const FabriqueAnalyse& fabrique = FabriqueObjetsAnalyse();
    for (int i = 0; i < 4; ++i)
    {
        if (fabrique.fluxDefinition)
            m_fluxDefinitions[i] = fabrique.fluxDefinition();
        if (m_fluxDefinitions[i])
            m_fluxDefinitions[i]->SetCodeParticule(i);
    }
    if (fabrique.spectres)
        m_pSpectres = fabrique.spectres();
    m_bInteractif = 1;

    if (OuvrirCleRegistre())
    {
        LireOuEcrireChemin("Components DataBase", m_pConfig->dossierInstallation + "Components Database");
        LireOuEcrireChemin("Reference materiaux", m_pConfig->dossierInstallation + "MaterialTab.dat");
        FermerCleRegistre();
    }
}

COrvaneDoc::~COrvaneDoc()
{
    m_nettoyage.Attendre();
    if (m_bConserverDossierTemporaire == 0)
    {
        if (!m_bDocumentSecondaire && !dossierTemporaire.empty())
        {
            SupprimerRepertoire(dossierTemporaire, true);
            dossierTemporaire.clear();
        }
    }
    else
        m_bConserverDossierTemporaire = 0;
    m_pAction.reset();
}

void COrvaneDoc::ConstruireTables()
{
    if (!m_pTableElements)
    {
        m_pTableElements = std::make_unique<CTableElements>();
        m_pTableElements->Remplir();
    }
}

void COrvaneDoc::InitialiserPalette()
{
    m_echelleCouleurs.clear();
    // Packed 0x00BBGGRR: blue to green, green to yellow, yellow to red.
    for (uint32_t i = 0; i <= 25; ++i)
        m_echelleCouleurs.push_back(((255 - 10 * i) << 16) | ((10 * i) << 8));
    for (uint32_t i = 0; i <= 24; ++i)
        m_echelleCouleurs.push_back((255u << 8) | (10 * i));
    for (uint32_t i = 0; i <= 24; ++i)
        m_echelleCouleurs.push_back(((255 - 10 * i) << 8) | 255u);
    m_echelleCouleurs.push_back(0x0007FF);
    m_echelleCouleurs.push_back(0x0000FF);
}

void COrvaneDoc::LireParametresAffichage()
{
    if (!OuvrirCleRegistre())
        return;
    LireRegistre("Axes principaux : vus", m_bAxesPrincipauxVus);
    LireRegistre("Axes secondaires : vus", m_bAxesSecondairesVus);
    LireRegistre("Axes locaux : vus", m_bAxesLocauxVus);
    LireRegistre("Axes Locaux : evanescents", m_bAxesLocauxEvanescents);
    LireRegistre("Axes principaux : couleur", m_nAxesPrincipauxCouleur);
    LireRegistre("Axes secondaires : couleur", m_nAxesSecondairesCouleur);
    LireRegistre("Camera : x", m_camera.x);
    LireRegistre("Camera : y", m_camera.y);
    LireRegistre("Camera : z", m_camera.z);
    LireRegistre("Point observe : x", m_pointObserve.x);
    LireRegistre("Point observe : y", m_pointObserve.y);
    LireRegistre("Point observe : z", m_pointObserve.z);
    m_pointObserveInitial = m_pointObserve;
    LireRegistre("Region occupee", m_dRegionOccupee);
    LireRegistre("Zoom", m_dZoom);
    LireRegistre("Grille : activee", m_bGrilleActive);
    LireRegistre("Grille : couleur", m_nGrilleCouleur);
    LireRegistre("Grille : resolution", m_fGrilleResolution);
    LireRegistre("Fond : couleur", m_nFondCouleur);
    LireRegistre("Fond : spherecouleur", m_bFondSphere);
    LireRegistre("Mode souris", m_nModeSouris);
    LireChaineRegistre("GRAS", m_strCheminGRAS);
    FermerCleRegistre();
}

bool COrvaneDoc::OnNewDocument()
{
    ViderDossierTemporaire();
    const std::string titre = Texte(34831) + m_pConfig->version;
    SetTitle(titre);
    SetPathName("./" + titre + ".ray");
    ChargerResultats();
    m_bModelePret = 1;
    m_bUnSeulMateriau = 0;
    m_nMateriauAffiche = -1;
    m_camera = CDPoint(1000.0, 1000.0, 1000.0);
    m_dValeurVue = 0.0;
    m_pointObserve = CDPoint();
    m_pointsVue[3] = m_pointObserve;
    m_pointObserveInitial = m_pointObserve;
    m_dZoom = 1.0;
    return true;
}

bool COrvaneDoc::OnOpenDocument(const std::string& chemin)
{
    const std::string minuscules = TexteMinuscules(chemin);
    if (minuscules.size() < 3 || minuscules.compare(minuscules.size() - 3, 3, "ray") != 0)
    {
        BoiteMessage(TexteFormate(34832, chemin), MB_OK);
        return false;
    }
    SetTitle(chemin);
    ViderDossierTemporaire();
    SetPathName(chemin);
    ChargerResultats();
    const auto& lecteur = LecteurModele();
    if (!lecteur || !lecteur(*this, m_strPathName))
    {
        if (!lecteur)
            std::fprintf(stderr, "no model reader: %s is not read\n", chemin.c_str());
        OnNewDocument();
        return false;
    }
    m_bModelePret = 1;
    return true;
}

std::function<bool(COrvaneDoc&, const std::string&)>& COrvaneDoc::LecteurModele()
{
    static std::function<bool(COrvaneDoc&, const std::string&)> lecteur;
    return lecteur;
}

void COrvaneDoc::SetPathName(const std::string& chemin)
{
    if (chemin.size() >= 5 && chemin.compare(chemin.size() - 5, 5, ".temp") == 0)
        return;
    std::string absolu = chemin;
    if (!absolu.empty() && absolu[0] != '/')
    {
        char courant[PATH_MAX];
        if (::getcwd(courant, sizeof courant) != nullptr)
        {
            std::string relatif = absolu;
            while (relatif.compare(0, 2, "./") == 0)
                relatif.erase(0, 2);
            absolu = std::string(courant) + "/" + relatif;
        }
    }
    m_strPathName = absolu;
    m_strTitre = NomDe(absolu);
}

bool COrvaneDoc::CreerDossierTemporaire()
{
    if (!m_pConfig)
        return false;
    std::set<int> instances = InstancesEnCours(TexteProgramme(4));
    dossierTemporaire = CreerDossierInstance(m_pConfig->dossierInstallation, instances.size());
    if (dossierTemporaire.empty())
        std::fprintf(stderr, "no temporary folder could be created in %s\n", m_pConfig->dossierInstallation.c_str());
    m_nettoyage.Lancer(std::move(instances), m_pConfig->dossierInstallation, TexteProgramme(4));
    return true;
}

void COrvaneDoc::ViderDossierTemporaire()
{
    if (dossierTemporaire.empty() || !m_pConfig)
        return;
    const std::string marqueur = dossierTemporaire + "/info.proc";
    const std::string abri = m_pConfig->dossierInstallation + "Temp/info.proc";
    const bool deplace = std::rename(marqueur.c_str(), abri.c_str()) == 0;
    ViderRepertoire(dossierTemporaire);
    if (deplace)
        std::rename(abri.c_str(), marqueur.c_str());
}

CheminsModele COrvaneDoc::Chemins() const
{
    return DecomposerChemin(m_strPathName, m_strTitreDefaut);
}

void COrvaneDoc::ChargerResultats()
{
    ReinitialiserCourbesDose();
    ReinitialiserParametresRayTracing();
    ReinitialiserParametresMatriceDose();
    ReinitialiserParametresMonteCarlo();
    ChoisirFichierSecteurs();
    ReinitialiserParametresSixSecteurs();
    ReinitialiserParametresNovice();
    ReinitialiserParametresGeant4();
}

void COrvaneDoc::PreparerDetecteurs(std::unique_ptr<VDetecteurs>& liste)
{
    if (!liste && FabriqueObjetsAnalyse().detecteurs)
    {
        liste = FabriqueObjetsAnalyse().detecteurs();
        if (liste)
            liste->Vider();
    }
    if (liste)
        liste->SetRacine(m_pRacine);
}

void COrvaneDoc::ReinitialiserCourbesDose()
{
    for (std::unique_ptr<VCourbeDose>& courbe : m_courbesDose)
    {
        if (!courbe && FabriqueObjetsAnalyse().courbeDose)
            courbe = FabriqueObjetsAnalyse().courbeDose();
        if (courbe)
            courbe->Reinitialiser();
    }
}

void COrvaneDoc::ReinitialiserParametresRayTracing()
{
    m_parametresRayTracing = ParametresRayTracing();
    PreparerDetecteurs(m_pDetecteursRayTracing);
}

void COrvaneDoc::ReinitialiserParametresMatriceDose()
{
    m_parametresMatriceDose = ParametresMatriceDose();
    PreparerDetecteurs(m_pDetecteursMatriceDose);
}

void COrvaneDoc::ReinitialiserParametresMonteCarlo()
{
    m_parametresMonteCarlo = ParametresMonteCarlo();
    for (std::unique_ptr<VFluxDefinition>& flux : m_fluxDefinitions)
        if (flux)
            flux->Initialiser();
    if (m_pSpectres)
        m_pSpectres->Initialiser();
    while (!m_tracesGeant4.empty())
        m_tracesGeant4.pop_back();
}

void COrvaneDoc::ChoisirFichierSecteurs()
{
    m_parametresPostTraitement = ParametresPostTraitementSecteurs();
    m_parametresPostTraitement.fichierSecteurs = ChoisirNomFichierSecteurs(Chemins());
}

void COrvaneDoc::ReinitialiserParametresSixSecteurs()
{
    const CheminsModele modele = Chemins();
    ParametresSixSecteurs& p = m_parametresSixSecteurs;
    p = ParametresSixSecteurs();
    PreparerDetecteurs(m_pDetecteursSixSecteurs);
    p.fichierDoseElectron = modele.parent + "/DoseElec.dat";
    p.fichierDosePhoton = modele.parent + "/DosePhot.dat";
    p.fichierDoseProton = modele.parent + "/DoseProt.dat";
    p.fichierSecteurs = ChoisirNomFichierSecteurs(modele);
    p.fichierDetecteurs = modele.dossier + "/" + modele.titre + ".det";
    p.fichierResultats = modele.dossier + "/" +
                         (LangueInterface == LANGUE_FRANCAIS ? "ResultatsSixFaces.dat" : "SixSectorsResults.dat");
}

void COrvaneDoc::ReinitialiserParametresNovice()
{
    m_parametresNovice = ParametresNovice();
    PreparerDetecteurs(m_pDetecteursNovice);
}

void COrvaneDoc::ReinitialiserParametresGeant4()
{
    if (!OuvrirCleRegistre())
        return;
    for (const ValeurRegistreDefaut& v : ValeursGeant4Defaut(NomProjetGeant4(m_strPathName)))
    {
        if (v.texte)
            EcrireChaineRegistre(v.nom, v.chaine);
        else
            EcrireValeurRegistre(v.nom, v.octets.data(), v.octets.size());
    }
    FermerCleRegistre();
}
