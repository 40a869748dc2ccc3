// KeyValue: one authored pair of the remote-config defaults asset.
#pragma once

#include <string>

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

struct KeyValue
{
    std::string Key;
    std::string Value;

    static void Reflect(engine::TypeBuilder<KeyValue>& t);
};

}  // namespace tarvel
