/*
 * Exposes a pair's two texts to reflection under their own member names.
 */
#include "sdk/remoteconfig/KeyValue.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void KeyValue::Reflect(engine::TypeBuilder<KeyValue>& t)
{
    t.Name("tarvel::KeyValue");
    t.Field("Key", &KeyValue::Key);
    t.Field("Value", &KeyValue::Value);
}

}  // namespace tarvel
