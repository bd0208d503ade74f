#include <iostream>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "platform/preference_store.h"
#include "scenes/scene_registry.h"

int main(int argc, char** argv) {
    auto parsed = ParseCommandLine(argc, argv);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "corvantis: " << error->message << "\n\n" << UsageText();
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    switch (options.command) {
        case Options::Command::Help:
            std::cout << UsageText();
            return 0;
        case Options::Command::Prefs: {
            auto store = PreferenceStore::Open(options.dataDir / kPreferenceFileName);
            PrintPrefs(*store, std::cout);
            return 0;
        }
        case Options::Command::Play:
            break;
    }
    RegisterScenes();
    return MainLoop::Run(options, kFirstScene);
}
