/*
 * Builds a hierarchy of scene objects from a flat list of joints and finds one again by name below
 * a root.
 */
#include "engine/animation/Skeleton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <deque>

namespace engine {

std::vector<Transform*> BuildSkeleton(Scene& scene, Transform& root,
                                      const std::vector<JointSpec>& joints) {
    std::vector<Transform*> made;
    made.reserve(joints.size());
    for (const JointSpec& joint : joints) {
        Transform* parent = &root;
        if (!joint.parent.empty()) {
            parent = nullptr;
            // made[i] belongs to joints[i] and the scan ends at made.size(), so only joints
            // already created can match; of two with the same name the first wins.
            for (size_t i = 0; i < made.size() && !parent; ++i)
                if (joints[i].name == joint.parent) parent = made[i];
            if (!parent) {
                Log::Warning("joint '" + joint.name + "' names a parent '" + joint.parent +
                             "' not made before it; it hangs from the root");
                parent = &root;
            }
        }
        Transform& t = scene.CreateObject(joint.name, parent)->transform();
        t.SetLocalPosition(joint.position);
        t.SetLocalEulerAngles(joint.eulerAngles);
        made.push_back(&t);
    }
    return made;
}

Transform* FindJoint(const Transform& root, std::string_view name) {
    // A queue visits the tree level by level, so of several joints with the name one nearest the
    // root is returned, and nullptr when there is none.
    std::deque<const Transform*> open{&root};
    while (!open.empty()) {
        const Transform* t = open.front();
        open.pop_front();
        for (Transform* child : t->Children()) {
            if (child->gameObject().name == name) return child;
            open.push_back(child);
        }
    }
    return nullptr;
}

} // namespace engine
