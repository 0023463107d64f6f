#pragma once

#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/Window.h"

#include <QUrl>

#include <memory>

namespace testsupport {

// Launches with a key window, as the app does, and asks the server for something at once, as the version
// check does: the window shown with the idle timer off, or (not shown) never drawn.
class Launcher final : public platform::ApplicationDelegate
{
public:
    std::unique_ptr<platform::Window> window;
    bool shown = true;
    QUrl launchUrl;
    platform::HttpClient::Download launchAnswer;
    bool answered = false;

    bool didFinishLaunching() override
    {
        window = std::make_unique<platform::Window>();
        if (shown) {
            window->makeKeyAndVisible();
            platform::Application::shared().setIdleTimerDisabled(true);
        } else {
            platform::Application::shared().setKeyWindow(window.get());
        }
        platform::HttpClient::get(launchUrl, 10000, 1024,
                                  [this](const platform::HttpClient::Download &download) {
                                      launchAnswer = download;
                                      answered = true;
                                  });
        return true;
    }
};

} // namespace testsupport
