/*
 * Replaces the framework's hooks with counters and settable results, so that a test can steer a
 * run and then see which hooks were called. A test sets the results and onDraw before opening the
 * window or starting the loop; onDraw then runs inside each frame, and its return value is the
 * frame's.
 */
#pragma once
// An application of the framework for tests: a real native window but no GL
// context, and counters for the hooks the framework calls.
#include <functional>

#include "framework/BaseApp.h"
#include "framework/MainWindow.h"

class TestApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override { request = {8, 8, 8, 8, 24, 0}; }
    bool initAPI(MainWindow* window, int, bool, int) override
    {
        initAPICalls++;
        // The window is created before the result is consulted, so a failure set through
        // initAPIResult still leaves a native window behind.
        return window->createNativeWindow() != nullptr && initAPIResult;
    }
    bool exitAPI(MainWindow*) override
    {
        exitAPICalls++;
        return true;
    }
    bool load() override
    {
        loadCalls++;
        return loadResult;
    }
    bool unload() override
    {
        unloadCalls++;
        return true;
    }
    bool exit() override
    {
        exitCalls++;
        return true;
    }
    void screenshot() override { screenshots++; }
    void setViewport(int width, int height) override
    {
        viewportWidth = width;
        viewportHeight = height;
    }
    void beginFrame() override {}
    void endFrame() override { frames++; }
    bool drawFrame() override { return onDraw ? onDraw(*this) : false; }

    std::function<bool(TestApp&)> onDraw;
    bool initAPIResult = true;
    bool loadResult = true;
    int initAPICalls = 0, exitAPICalls = 0, loadCalls = 0, unloadCalls = 0, exitCalls = 0;
    int screenshots = 0, frames = 0;
    int viewportWidth = 0, viewportHeight = 0;
};
