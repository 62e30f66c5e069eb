#pragma once
// The windowed interface drawn with Dear ImGui: menu bar, console panes,
// controls dialog and About box over the scene.
#include "ui/InterfaceView.h"

// An InterfaceViewFactory: the ImGui view of a window with a current GL context.
std::unique_ptr<InterfaceView> makeImGuiView(NativeWindow* window, void* glContext);
