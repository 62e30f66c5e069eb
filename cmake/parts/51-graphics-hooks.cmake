# The OpenGL graphics hooks of the application object.
target_sources(zorva_app PRIVATE renderer/BaseAppGraphics.cpp)
