// ReadContext: the state of reading one content file: location for errors and the path resolver.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/FileLocation.h"

namespace engine
{

class IReferenceResolver;

class ReadContext : public FileLocation
{
public:
    // Without a resolver (data assets) references to scene objects are errors.
    ReadContext(std::string file, const IReferenceResolver* resolver)
        : FileLocation(std::move(file)), resolver_(resolver)
    {
    }

    const IReferenceResolver* Resolver() const { return resolver_; }
    // Logs the problem with its location and counts it.
    void Error(std::string_view problem);
    int ErrorCount() const { return errors_; }

private:
    const IReferenceResolver* resolver_;
    int errors_ = 0;
};

}  // namespace engine
