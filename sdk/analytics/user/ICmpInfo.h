// ICmpInfo: one consent-form episode as analytics receives it.
#pragma once

#include <string>

namespace tarvel
{

class ICmpInfo
{
public:
    virtual ~ICmpInfo() = default;
    virtual int Num() const = 0;                         // the form's number in this install
    virtual std::string TcfString() const = 0;           // "IABTCF_TCString" after the form
    virtual std::string AdditionalConsents() const = 0;  // "IABTCF_AddtlConsent" after the form
    virtual float Time() const = 0;                      // s the form was on screen
};

}  // namespace tarvel
