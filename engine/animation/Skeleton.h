#pragma once
// A character's joints: a small hierarchy of named objects under the
// character's root, each with its rest place, that meshes hang from and clips
// turn. A joint is an ordinary object, so clips, tweens and the renderer need
// nothing else; the description keeps the rig readable and lets a clip name a
// joint alone ("ElbowL") wherever it sits in the hierarchy.
//   BuildSkeleton(scene, root.transform(), {{"Spine", "", {0, 1, 0}},
//                                           {"Head", "Spine", {0, 0.6f, 0}}});
#include "engine/math/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Transform;

struct JointSpec {
    std::string name;
    std::string parent; // a joint named before this one; empty: the root
    Vector3 position{0};
    Vector3 eulerAngles{0}; // the rest rotation, degrees
};

// Makes the joints in order under `root` and returns them in the same order.
// A joint whose parent is unknown (not named before it) is made under the
// root and reported in the log, so that a typo shows instead of a lost limb.
std::vector<Transform*> BuildSkeleton(Scene& scene, Transform& root,
                                      const std::vector<JointSpec>& joints);

// The first descendant of `root` (breadth first, `root` excluded) named `name`.
Transform* FindJoint(const Transform& root, std::string_view name);

} // namespace engine
