#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

// the class of an object without its namespaces ("WelcomeScreen")
std::string classNameOf(const engine::Node& node);

// what a scene-change line names: the class of the scene's first child, or
// the scene's own class when it has none
std::string storyNameOf(const engine::Scene& scene);

// what runs in a frame: storyNameOf, or for a transition its class and the
// incoming scene's story name ("TransitionFade to WelcomeScreen")
std::string runningNameOf(const engine::Scene& scene);

// what a picture of the scene is named after: the scene's name, else what
// its scene-change line names; only letters, digits, '-' and '_' (others
// become '_'), at most 64
std::string pictureKindOf(const engine::Scene& scene);

}  // namespace host
