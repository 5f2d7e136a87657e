#include "foundation/CIndicateurArret.h"

#include "foundation/CThreadAbort.h"

CIndicateurArret::CIndicateurArret(const CEtatThread& etat) : etat_(etat.shared_from_this()) {}

Standard_Boolean CIndicateurArret::UserBreak() { return etat_ && etat_->ArretDemande(); }

void CIndicateurArret::Show(const Message_ProgressScope&, const Standard_Boolean) {}
