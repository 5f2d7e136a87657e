// The extension loader, initialised once a pane's context is current. Compiled without the
// precompiled header: GLEW must come before any other OpenGL header.
#include <GL/glew.h>

bool InitialiserGlew() {
    glewExperimental = GL_TRUE;
    const bool ok = glewInit() == GLEW_OK;
    glGetError();  // glewInit may leave an error behind
    return ok;
}
