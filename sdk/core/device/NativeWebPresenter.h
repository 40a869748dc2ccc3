// NativeWebPresenter: the fallback IWebPresenter on the SDK root object: web pages go to the system's URL
// opener (the system browser); anything but an http(s) address is refused with an error.
#pragma once

#include "engine/core/Component.h"
#include "sdk/core/device/IWebPresenter.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class NativeWebPresenter : public engine::Component, public IWebPresenter
{
public:
    void Show(std::string_view url) override;

    static void Reflect(engine::TypeBuilder<NativeWebPresenter>& t);
};

}  // namespace tarvel
