#include "Graphics.h"

#include <QByteArray>

namespace platform {

void useSoftwareGraphics()
{
    // Qt on X11 loads its OpenGL integration, and the driver under it, the first time anything asks
    // whether OpenGL is there; the web engine asks when it starts, though it draws without. Told that
    // there is none, the platform loads none. A choice made in the environment stands.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

} // namespace platform
