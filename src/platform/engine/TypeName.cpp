/*
 * Cuts a bare class name out of a compiler's function signature text. The first pass isolates the
 * template argument after "T = ", the second drops the namespaces in front of it; both track
 * bracket depth so that nested template arguments stay whole.
 */
#include "platform/engine/TypeName.h"

namespace Engine::Detail {

std::string ExtractTypeName(std::string_view signature, std::string_view fallback) {
    std::string_view name = fallback;
    const size_t marker = signature.find("T = ");
    if (marker != std::string_view::npos) {
        const size_t begin = marker + 4;
        // The argument ends at the first ';' or ']' outside template brackets.
        int depth = 0;
        size_t end = begin;
        for (; end < signature.size(); ++end) {
            const char c = signature[end];
            if (c == '<') {
                ++depth;
            } else if (c == '>') {
                --depth;
            } else if ((c == ';' || c == ']') && depth == 0) {
                break;
            }
        }
        name = signature.substr(begin, end - begin);
    }
    // Drop namespaces: the part after the last "::" outside template brackets.
    int depth = 0;
    // For "Ns::Foo<A::B>" start ends at 4: the "::" inside the brackets is at depth 1 and is
    // ignored, which gives "Foo<A::B>".
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return std::string(name.substr(start));
}

}  // namespace Engine::Detail
