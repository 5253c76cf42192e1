/*
 * Keeps one destroyer per form instance and runs them newest first.
 */
#include "toolkit/FormRegistry.h"

#include <vector>

namespace vantrel {

namespace {
std::vector<std::function<void()>>& destroyers() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void detail::registerFormInstance(std::function<void()> destroy) {
    destroyers().push_back(std::move(destroy));
}

void destroyAllForms() {
    std::vector<std::function<void()>> list;
    // Swapping the list out first means a destroyer that registers a new instance adds to a fresh
    // list.
    list.swap(destroyers());
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
}

} // namespace vantrel
