/*
 * Raises the error for a field; the offset is where its object begins, not the field itself.
 */
#include "engine/serialization/Binder.h"

namespace engine::nrbf {

void Binder::Fail(const Site& site, const std::string& what) {
    throw DecodeError("member '" + std::string(site.member) + "' of class '" +
                          std::string(site.className) + "' " + what,
                      site.object.offset);
}

} // namespace engine::nrbf
