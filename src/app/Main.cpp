// tumbletap: the game. Opens the desktop window by default; --headless runs without one (see
// --help and the README).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/DailyChallenge.h"
#include "app/LaunchOptions.h"
#include "app/Launcher.h"
#include "logic/persistence/SaveFile.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/FileStore.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/TaskRunner.h"

#ifdef TUMBLETAP_HAS_HTTP
#include "platform/services/http/CurlHttpClient.h"
#endif

#ifdef TUMBLETAP_HAS_DESKTOP
#include "platform/sdl/SdlBackend.h"
#endif

namespace {

// The one place the game's asynchronous services are installed, for every backend (the engine's frame
// polls them). They outlive the backend and are uninstalled on every way out of main().
struct AsyncServices {
    Platform::TaskRunner tasks;
#ifdef TUMBLETAP_HAS_HTTP
    // The real network client; without it the shipped levels are played.
    Platform::CurlHttpClient http;
#endif
    AsyncServices() {
        Platform::TaskRunner::Install(&tasks);
#ifdef TUMBLETAP_HAS_HTTP
        Platform::HttpClient::Install(&http);
#endif
    }
    ~AsyncServices() {
        SaveFile::WriteOn(nullptr);  // finishes the saves still queued
        DailyChallenge::MakeOn(nullptr);
        Platform::HttpClient::Install(nullptr);
        Platform::TaskRunner::Install(nullptr);
    }
    AsyncServices(const AsyncServices&) = delete;
    AsyncServices& operator=(const AsyncServices&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a save fails (and says so) instead of ending the game.
    Platform::FileStore::IgnoreFileSizeSignal();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = LaunchOptions::Parse(arguments, &error);
    if (!options) {
        std::cerr << "tumbletap: " << error << "\n" << LaunchOptions::Usage();
        return 2;
    }
    if (options->Help) {
        std::cout << LaunchOptions::Usage();
        return 0;
    }

    AsyncServices services;
    // Outlives the scenes, which the engine's shutdown destroys after the run.
    Launcher launcher;

    int status = 0;
    if (options->Headless) {
        Engine::HeadlessBackend::Options backendOptions;
        backendOptions.MaxSeconds = options->HeadlessSeconds();
        Engine::HeadlessBackend backend(backendOptions);
        status = launcher.Run(
            *options, [&backend] { return backend.Run(); }, std::cout);
        Engine::Shutdown();
    } else {
#ifdef TUMBLETAP_HAS_DESKTOP
        std::string windowError;
        auto backend = Engine::SdlBackend::Create(Engine::SdlBackend::Options{}, &windowError);
        if (!backend) {
            std::cerr << "tumbletap: no window could be opened (" << windowError
                      << "); run it with --headless to play without one\n";
            return 1;
        }
        Engine::SdlBackend& window = *backend;
        // The window's saves touch the disk (two fsyncs) on the worker, not in a frame. Headless runs
        // write at once, so their event lines replay exactly, as the browser build's do.
        SaveFile::WriteOn(&services.tasks);
        // The day's level is made on the worker too, while the menu goes on drawing.
        DailyChallenge::MakeOn(&services.tasks);
        status = launcher.Run(
            *options, [&window] { return window.Run(); }, std::cout);
        Engine::Shutdown();
#else
        std::cerr << "tumbletap: this build has no desktop window; run it with --headless\n";
        return 2;
#endif
    }
    return status;
}
