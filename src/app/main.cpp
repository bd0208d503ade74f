#include <iostream>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "platform/data_folder.h"
#include "platform/preference_store.h"
#include "scenes/scene_registry.h"

namespace {
// Prints the store, or makes the one edit asked for. Never moves or repairs anything. An edit is
// refused while a game runs on the folder: that game would save its own values over it.
int RunPrefs(const Options& options) {
    const auto file = options.dataDir / kPreferenceFileName;
    if (options.prefsEdit) {
        DataFolder::Set(options.dataDir);
        if (!DataFolder::Claim()) {
            std::cerr << "corvantis prefs: another copy of the game is using "
                      << options.dataDir.string() << "; close it and try again\n";
            return 1;
        }
    }
    std::string problem;
    const auto access =
        options.prefsEdit ? PreferenceStore::Access::Write : PreferenceStore::Access::Read;
    auto store = PreferenceStore::OpenAsIs(file, access, problem);
    if (!store) {
        std::cerr << "corvantis prefs: " << problem << '\n';
        return 1;
    }
    if (!options.prefsEdit) {
        PrintPrefs(*store, std::cout);
        return 0;
    }
    const PrefsEdit& edit = *options.prefsEdit;
    bool written = false;
    if (edit.kind == PrefsEdit::Kind::Delete) {
        written = store->DeleteKey(edit.key);
    } else if (const int* number = std::get_if<int>(&edit.value)) {
        written = store->SetInt(edit.key, *number);
    } else if (const double* real = std::get_if<double>(&edit.value)) {
        written = store->SetFloat(edit.key, *real);
    } else {
        written = store->SetString(edit.key, std::get<std::string>(edit.value));
    }
    store->Save();
    return written ? 0 : 1;
}

int Run(int argc, char** argv) {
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
        case Options::Command::Prefs:
            return RunPrefs(options);
        case Options::Command::Play:
            break;
    }
    RegisterScenes();
    return MainLoop::Run(options, kFirstScene);
}
}  // namespace

// What the libraries throw (a file system error, memory) ends the run with its message.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "corvantis: " << error.what() << '\n';
        return 1;
    }
}
