#include "controls/CCheckTreeData.h"

bool CCheckTreeData::AjouterElement(const std::string& texte, int id, int niveau) {
    if (elements_.empty()) {
        if (niveau != 1) return false;
        Ajouter(texte, -1, 0);
    }
    return Ajouter(texte, id, niveau);
}

bool CCheckTreeData::Ajouter(const std::string& texte, int id, int niveau) {
    if (elements_.empty()) {
        if (niveau != 0) return false;
    } else if (niveau < 1 || niveau > NIVEAU_MAX || niveau > elements_.back().niveau + 1)
        return false;
    CCheckTreeNode n;
    n.texte = texte;
    n.id = id;
    n.niveau = niveau;
    n.selectionnable = elements_.empty() ? 0 : 1;
    elements_.push_back(std::move(n));
    if (niveau > niveauMax_) niveauMax_ = niveau;
    return true;
}

void CCheckTreeData::ToutSupprimer() {
    elements_.clear();
    niveauMax_ = 0;
}

int CCheckTreeData::SetCocheTous(int valeur) {
    for (CCheckTreeNode& n : elements_) n.coche = valeur;
    return Nombre();
}

bool CCheckTreeData::SetCocheId(int id, int valeur) {
    for (int i = 0; i < Nombre(); ++i)
        if (elements_[static_cast<size_t>(i)].id == id) {
            SetCocheIndex(i, valeur);
            return true;
        }
    return false;
}

void CCheckTreeData::SetCocheIndex(int index, int valeur) {
    if (index < 0 || index >= Nombre()) return;
    elements_[static_cast<size_t>(index)].coche = valeur;
    PropagerVersBas(index);
    PropagerVersHaut();
}

int CCheckTreeData::PropagerVersBas(int index) {
    if (index < 0 || index >= Nombre()) return Nombre();
    const CCheckTreeNode& n = elements_[static_cast<size_t>(index)];
    int j = index + 1;
    for (; j < Nombre() && elements_[static_cast<size_t>(j)].niveau > n.niveau; ++j)
        elements_[static_cast<size_t>(j)].coche = n.coche;
    return j;
}

void CCheckTreeData::PropagerVersHaut() {
    for (int niveau = niveauMax_; niveau >= 1; --niveau) {
        int coches = 0, decoches = 0;
        for (int i = Nombre() - 1; i >= 0; --i) {
            CCheckTreeNode& n = elements_[static_cast<size_t>(i)];
            if (n.niveau == niveau) ++(n.coche ? coches : decoches);
            else if (n.niveau == niveau - 1) {
                if (coches + decoches > 0) n.coche = decoches == 0 ? 1 : 0;
                coches = decoches = 0;
            }
        }
    }
}

namespace {
// Removes the trailing ", " and puts the list in parentheses when asked.
std::string FermerListe(std::string texte, bool parentheses) {
    if (texte.size() > 2) texte.resize(texte.size() - 2);
    return parentheses ? "(" + texte + ")" : texte;
}
}  // namespace

std::string CCheckTreeData::GetResume() const {
    if (elements_.empty()) return "";
    if (elements_.size() == 2 && elements_[0].coche) return elements_[1].texte;
    if (elements_[0].coche) return "All Items";
    std::string texte;
    int n = 0;
    for (const CCheckTreeNode& e : elements_)
        if (e.coche && e.selectionnable) {
            texte += e.texte + ", ";
            ++n;
        }
    return FermerListe(texte, n > 1);
}

std::string CCheckTreeData::GetResumeIds(std::vector<int>& ids) const {
    if (elements_.empty()) return "";
    const bool tous = elements_[0].coche != 0;
    std::string texte;
    int n = 0;
    for (const CCheckTreeNode& e : elements_)
        if (e.coche && e.selectionnable) {
            ids.push_back(e.id);
            if (!tous) texte += std::to_string(e.id) + ", ";
            ++n;
        }
    if (tous) return "All Items";
    return FermerListe(texte, n > 0);
}

std::string CCheckTreeData::TexteInfobulle(const std::string& resume) {
    // Characters of UTF-8 text: every byte that does not continue a sequence starts one.
    size_t caracteres = 0, coupe = resume.size();
    for (size_t i = 0; i < resume.size(); ++i)
        if ((static_cast<unsigned char>(resume[i]) & 0xC0) != 0x80) {
            if (caracteres == 997) coupe = i;
            ++caracteres;
        }
    if (caracteres <= 1000) return resume;
    return resume.substr(0, coupe) + "...";
}
