#pragma once

namespace platform {

// Said before the application exists: the client draws in software, its windows and its web pages alike
// (the web engine module sets the engine up so when it loads). Nothing of OpenGL - the GL libraries, a
// driver, LLVM - is loaded with the first window, nor with a page: tens of megabytes and a good part of
// the start on an X server, for drawing that software does as well here.
void useSoftwareGraphics();

} // namespace platform
