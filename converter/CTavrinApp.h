#pragma once
// The converter program: one run reads the request "Temp/step.temp" of the installation folder,
// converts the STEP or IGES file it names and writes the reply "Temp/echangeStep.temp". The reply
// holds either the int32 -1 alone (the user has been told why) or the complete list of
// tessellated solids. The user sees the stage texts through the platform's progress and status
// calls (the program's window) and, on failure, one message. The exit code says how it ended:
// 0 converted, 1 failed and told in the window, 2 failed without a window (the message went to
// standard error, which the importer shows).

#include <string>

// Names of the two exchange files below the installation folder, shared with the main program.
std::string CheminRequeteConvertisseur(const std::string& dossierInstallation);
std::string CheminReponseConvertisseur(const std::string& dossierInstallation);

class CTavrinApp {
public:
    // dossierInstallation ends with '/'.
    explicit CTavrinApp(std::string dossierInstallation);

    static constexpr int kSortieReussie = 0, kSortieEchecSignale = 1, kSortieEchecMuet = 2;

    // The whole life of the program; its exit code (above).
    int InitInstance();
    // One conversion run; false when it failed (the failure reply is written when it can be).
    bool Convertir();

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
