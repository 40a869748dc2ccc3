// FirebaseModule: the Firebase parts a build turns on, as flags.
#pragma once

namespace engine
{
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

enum class FirebaseModule : int
{
    None = 0,
    Analytics = 1,
    Crashlytics = 2,
    RemoteConfig = 4,
};

constexpr FirebaseModule operator|(FirebaseModule a, FirebaseModule b)
{
    return static_cast<FirebaseModule>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr FirebaseModule operator&(FirebaseModule a, FirebaseModule b)
{
    return static_cast<FirebaseModule>(static_cast<int>(a) & static_cast<int>(b));
}

void Reflect(engine::EnumBuilder<FirebaseModule>& e);

}  // namespace tarvel
