// The main window's windowed user interface on Dear ImGui.
#include "framework/BaseApp.h"
#include "platform/ImGuiLayer.h"
#include "platform/ImGuiPanes.h"
#include "ui/MainWindow.h"
#include "ui/UserInterface.h"

void MainWindow::createUserInterface()
{
    if (!ui) ui = new UserInterface(this);
}

void MainWindow::drawUserInterface()
{
    if (!ui || fullscreen) return;
    if (!ui->layer) {
        // The first frame: the native window and its GL context exist now.
        if (!getNativeWindow() || !app->glContext) return;
        ui->layer = new ImGuiLayer(getNativeWindow(), app->glContext);
    }
    ImGuiLayer& layer = *ui->layer;
    layer.beginFrame(mouseCaptured);
    int chosen = drawMenuBar(ui->menu);
    drawConsole(ui->console, layer);
    drawControlsDialog(ui->controls, layer);
    drawAboutBox(ui->aboutOpen, layer);
    layer.endFrame();
    // Commands run after the frame: some replace this window.
    if (chosen) onCommand(chosen);
}

bool MainWindow::handleUserInterfaceEvent(const void* event)
{
    return ui && ui->layer && ui->layer->processEvent(event, mouseCaptured);
}

void MainWindow::destroyUserInterface()
{
    if (!ui) return;
    delete ui->layer;
    delete ui;
    ui = nullptr;
}
