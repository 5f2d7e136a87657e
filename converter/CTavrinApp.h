#pragma once
// The converter program: one run reads the request "Temp/step.temp" of the installation folder,
// converts the STEP or IGES file it names and writes the reply "Temp/echangeStep.temp", then the
// process ends with exit code 0 whatever the outcome. The reply holds either the int32 -1 alone
// (the user has been told why) or the complete list of tessellated solids. The user sees the
// stage texts through the platform's progress and status calls and, on failure, one message.

#include <string>

// Names of the two exchange files below the installation folder, shared with the main program.
std::string CheminRequeteConvertisseur(const std::string& dossierInstallation);
std::string CheminReponseConvertisseur(const std::string& dossierInstallation);

class CTavrinApp {
public:
    // dossierInstallation ends with '/'.
    explicit CTavrinApp(std::string dossierInstallation);

    // The whole life of the program; its exit code (always 0).
    int InitInstance();
    // One conversion run.
    void Convertir();

    int Langue() const { return langue_; }

private:
    std::string dossier_;
    int langue_ = -1;  // 0 French, 1 English, 2 Russian; -1 when the request could not be read
};

// The texts of the run, by language (0 French, 1 English, 2 Russian) and file kind (0 STEP, 1 IGES).
struct CTextesTavrin {
    static std::string Titre(int langue, int type);
    static std::string EtapeLecture(int langue, int type);
    static std::string EtapeExtraction(int langue);
    static std::string Illisible(int langue, int type);
    // The advice when the file holds no component, chosen by the isolated-shells and faces flags.
    static std::string SansComposant(int langue, int type, bool coques, bool faces);
    // A kernel failure during the conversion, with the kernel's own message.
    static std::string EchecConversion(int langue, int type, const std::string& detail);
    // Solids left out of the reply because 16-bit indices cannot address their meshes.
    static std::string SolidesTropGrands(int langue, const std::string& liste);
    // The reply file could not be written.
    static std::string ReponseNonEcrite(int langue);
};
