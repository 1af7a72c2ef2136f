/*
 * Keeps one process-wide pointer to the application object: constructing one sets it, and
 * destroying that same one clears it.
 */
#include "engine/platform/Application.hpp"

namespace engine {
namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

} // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    if (current() == this) {
        current() = nullptr;
    }
}

Application* Application::instance() {
    return current();
}

} // namespace engine
