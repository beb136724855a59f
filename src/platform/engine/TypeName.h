#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

namespace Detail {
// The unqualified class name from a compiler's function signature text ("[with T = Ns::Foo; ...]"
// or "[T = Ns::Foo]"); falls back to `fallback` when the text has no such part.
std::string ExtractTypeName(std::string_view signature, std::string_view fallback);
}  // namespace Detail

// The class name of T without namespaces ("AnimationFlowHandler"), for log prefixes and object names.
template <typename T>
const std::string& TypeNameOf() {
#if defined(__GNUC__) || defined(__clang__)
    static const std::string name = Detail::ExtractTypeName(__PRETTY_FUNCTION__, typeid(T).name());
#else
    static const std::string name = Detail::ExtractTypeName("", typeid(T).name());
#endif
    return name;
}

}  // namespace Engine
