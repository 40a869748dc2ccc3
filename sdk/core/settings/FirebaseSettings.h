// FirebaseSettings: which Firebase parts run, under the analytics record's Firebase switch.
#pragma once

#include "sdk/core/startup/FirebaseModule.h"

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class FirebaseSettings
{
public:
    FirebaseModule ActiveModules() const { return activeModules_; }
    // The analytics record's Firebase switch (of the SDK's settings asset).
    bool IsFirebaseEnabled() const;
    // Firebase is on and every bit of `module` is active.
    bool IsModuleActive(FirebaseModule module) const;

    static void Reflect(engine::TypeBuilder<FirebaseSettings>& t);

private:
    FirebaseModule activeModules_ = FirebaseModule::None;
};

}  // namespace tarvel
