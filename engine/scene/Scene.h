#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Builds the screen: forwards to the first child, which must be a layer.
    void setScene();
};

}  // namespace engine
