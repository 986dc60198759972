/*
 * Derives readable names for scenes from the run-time types of their nodes. The class name is the
 * base of the others: the story name applies it to the first child, the running name joins two of
 * them for a transition, and the picture name makes the result fit for a file name.
 */
#include "host/SceneNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "host/InputScript.h"

namespace host {

std::string classNameOf(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a buffer from malloc, so it must go back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled != nullptr ? demangled.get() : mangled;
    // the last name before any template arguments
    const std::size_t templateStart = name.find('<');
    // Searching backwards from the '<' skips scopes inside the template arguments: "a::B<c::D>"
    // becomes "B<c::D>". Without a '<' the search covers the whole name.
    const std::size_t scope = name.rfind("::", templateStart);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

std::string storyNameOf(const engine::Scene& scene) {
    const auto& children = scene.getChildren();
    return children.empty() ? classNameOf(scene) : classNameOf(*children.front());
}

std::string runningNameOf(const engine::Scene& scene) {
    const auto* transition = dynamic_cast<const engine::TransitionScene*>(&scene);
    if (transition == nullptr || transition->getInScene() == nullptr) return storyNameOf(scene);
    return classNameOf(scene) + " to " + storyNameOf(*transition->getInScene());
}

std::string pictureKindOf(const engine::Scene& scene) {
    std::string kind = scene.getName().empty() ? storyNameOf(scene) : scene.getName();
    if (kind.size() > kMaxPictureNameLength) kind.resize(kMaxPictureNameLength);
    // Works byte by byte, so a UTF-8 letter of two bytes becomes two '_'.
    for (char& c : kind) {
        if (!isPictureNameCharacter(c)) c = '_';
    }
    return kind;
}

}  // namespace host
