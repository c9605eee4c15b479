#pragma once
// The back end in force for one platform service (haptics, an SDK). A phone
// build or a test puts its own in; until then the desktop default is made on
// first use. Setting none goes back to the default.
#include <memory>
#include <utility>

namespace engine {

template <class Service> class ServiceSlot {
public:
    using Factory = std::shared_ptr<Service> (*)();
    explicit ServiceSlot(Factory makeDefault) : makeDefault_(makeDefault) {}

    Service& Get() {
        if (!current_) current_ = makeDefault_();
        return *current_;
    }
    void Set(std::shared_ptr<Service> service) { current_ = std::move(service); }

private:
    Factory makeDefault_;
    std::shared_ptr<Service> current_;
};

} // namespace engine

// Defines Interface::Current() and Interface::SetCurrent() over a slot whose
// default back end is `Default` (in the service's source file).
#define ENGINE_SERVICE_SLOT(Interface, Default)                                                    \
    namespace {                                                                                    \
    ::engine::ServiceSlot<Interface>& Interface##Slot() {                                          \
        static ::engine::ServiceSlot<Interface> slot(                                              \
            [] { return std::shared_ptr<Interface>(std::make_shared<Default>()); });               \
        return slot;                                                                               \
    }                                                                                              \
    }                                                                                              \
    Interface& Interface::Current() {                                                              \
        return Interface##Slot().Get();                                                            \
    }                                                                                              \
    void Interface::SetCurrent(std::shared_ptr<Interface> service) {                               \
        Interface##Slot().Set(std::move(service));                                                 \
    }
