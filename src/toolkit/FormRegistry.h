#pragma once

#include <functional>

namespace vantrel {

namespace detail {
void registerFormInstance(std::function<void()> destroy);
}

// Every window of the program exists once, as in the forms toolkit the
// windows were written for; it is created on first use.
template <class T> T& formInstance() {
    static T* instance = nullptr;
    if (!instance) {
        instance = new T;
        detail::registerFormInstance([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

// Destroys every window made so far (at the end of the program, and between tests).
void destroyAllForms();

} // namespace vantrel
