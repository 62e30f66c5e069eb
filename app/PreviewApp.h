#pragma once
// A small application of the framework: a moving picture with the overlay
// font, for seeing frames, overlays, restarts and screenshots.
#include "framework/BaseApp.h"

class PreviewApp : public BaseApp {
public:
    void getPixelFormatRequest(PixelFormatRequest& request) override;
    bool load() override;
    bool drawFrame() override;
};
