#include "engine/director/application.h"

namespace engine {
namespace {
Application* current = nullptr;
}  // namespace

// A second start of the library constructs the new object before the holder destroys the old
// one, so the newest object wins and an older one going away leaves it in place.
Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace engine
