// Progress indicator of a geometry-kernel computation that a stop request breaks off: the
// kernel polls UserBreak() and abandons the algorithm when it answers true.
#pragma once

#include <Message_ProgressIndicator.hxx>

#include <memory>

class CEtatThread;

class CIndicateurArret : public Message_ProgressIndicator {
public:
    // Keeps the worker's state alive as long as the indicator.
    explicit CIndicateurArret(const CEtatThread& etat);
    Standard_Boolean UserBreak() override;
    void Show(const Message_ProgressScope& portee, const Standard_Boolean forcer) override;

private:
    std::shared_ptr<const CEtatThread> etat_;
};
