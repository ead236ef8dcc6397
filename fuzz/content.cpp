// Content files as a designer might break them: the entry's first line names a file of the game's
// content (a scene, a template or a data asset), the rest replaces that file's text. The checker reads
// it with everything it names; a file that checks clean is then played for a few frames in a running
// game (the scene itself, or a scene that uses the template or asset), as the game would load it.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto& files = fuzz::ContentFiles();
    auto [name, text] = fuzz::SplitHeader(data, size);
    // A mangled name still picks a file, so every entry tests something.
    auto it = std::find(files.begin(), files.end(), name);
    const std::string& file = it != files.end() ? *it : files[std::hash<std::string>{}(name) % files.size()];
    const auto path = fuzz::ContentCopy() / file;
    const std::string original = fuzz::ReadFile(path);
    fuzz::WriteFile(path, text);
    {
        engine::ContentLibrary library(fuzz::ContentCopy());
        const auto faults = library.CheckFile(file);
        // Every fault names the file it is in.
        for (const auto& f : faults)
            if (f.file.empty()) __builtin_trap();
        if (faults.empty() && library.LoadBuild()) {
            // The scene itself, or for a template or an asset the first scene of the build that names
            // it, so what a template spawns at run time (pools, weapons, projectiles) is made too.
            int index = -1;
            for (size_t i = 0; i < library.Scenes().size() && index < 0; ++i)
                if (library.Scenes()[i].path == file) index = static_cast<int>(i);
            for (size_t i = 0; i < library.Scenes().size() && index < 0; ++i)
                if (fuzz::ReadFile(fuzz::ContentCopy() / library.Scenes()[i].path).find("\"" + file + "\"") !=
                    std::string::npos)
                    index = static_cast<int>(i);
            if (index >= 0) {
                engine::ContentLibrary::SetCurrent(&library);
                engine::RunOptions run;
                run.headless = true;
                run.frames = 5;
                engine::Runtime runtime;
                runtime.SetSceneLoader(library.Loader());
                engine::InstallSubsystems(runtime, run);
                if (runtime.LoadSceneNow(index)) engine::RunHeadless(runtime, run);
                engine::Log::Info("fuzz: played {0} for {1} frames", file, run.frames);
                engine::ContentLibrary::SetCurrent(nullptr);
            }
        }
    }
    fuzz::WriteFile(path, original);
    return 0;
}
