// CmpInfo: the record of one consent-form episode, made when the form is about to show and completed
// from the platform's stored TCF strings when it closes.
#pragma once

#include "sdk/analytics/user/ICmpInfo.h"

namespace tarvel
{

class CmpInfo : public ICmpInfo
{
public:
    // Notes the application clock (real time since launch).
    explicit CmpInfo(int num);

    int Num() const override { return num_; }
    std::string TcfString() const override { return tcfString_; }
    std::string AdditionalConsents() const override { return additionalConsents_; }
    float Time() const override { return time_; }

    // Reads the TCF strings and sets Time to the clock now minus the clock at creation.
    void Update();

private:
    int num_;
    std::string tcfString_;
    std::string additionalConsents_;
    float time_ = 0.0f;
    float createdAt_;  // real time since launch (s)
};

}  // namespace tarvel
