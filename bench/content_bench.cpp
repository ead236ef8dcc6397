// Loading and instantiating a 2,000-object scene through the content library, against creating the
// same objects and fields in code (the floor: what the object model itself costs).
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

namespace fs = std::filesystem;

// A small component with one field of three kinds: a number, a colour and a reference to another
// component. Loading a unit therefore has to convert values and also resolve links between
// objects.
class Part : public engine::Component {
public:
    // The names given here are the keys used in the JSON that Root() writes; a field renamed on
    // one side has to be renamed on the other.
    static void Reflect(engine::TypeBuilder<Part>& t) {
        t.Field("_mass", &Part::_mass).Field("_tint", &Part::_tint).Field("_next", &Part::_next);
    }
    float _mass = 1;
    engine::Color _tint;
    engine::Ref<Part> _next;
};

// Has to stay a multiple of kPerTemplate. The loops make kObjects / kPerTemplate units, 200 here,
// and a remainder would be dropped while the "objects" counter still reported the full number.
constexpr int kObjects = 2000;
constexpr int kPerTemplate = 10;  // a root and nine children, each with a Part linked to the next

// Registers Part and writes the content folder on the first call; later calls return the same
// path. Benchmarks call it before opening a library, since the templates name the type "Part".
const fs::path& Root() {
    static const fs::path root = [] {
        engine::TypeRegistry::Instance().AddComponent<Part>("Part");
        // The process id keeps two benchmarks running at once out of each other's files. The
        // folder is emptied first in case an earlier process had the same id.
        fs::path dir = fs::temp_directory_path() / ("ragline_content_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        std::string children;
        // Bone i has object id 2i + 1 and Part id 2i + 2: bone 1 gets 3 and 4, bone 9 gets 19 and
        // 20. Its link goes to the next bone's Part, 2i + 4, and the last bone links back to the
        // root's Part, 2, so the links form a ring.
        for (int i = 1; i < kPerTemplate; ++i) {
            children += (i > 1 ? "," : "") + std::string("{\"id\": ") + std::to_string(i * 2 + 1) +
                        ", \"name\": \"Bone\", \"position\": [0, " + std::to_string(i) +
                        ", 0], \"components\": [{\"type\": \"Part\", \"id\": " + std::to_string(i * 2 + 2) +
                        ", \"_mass\": 2, \"_tint\": \"#ff8040\", \"_next\": {\"ref\": " +
                        std::to_string(i + 1 < kPerTemplate ? i * 2 + 4 : 2) + "}}]}";
        }
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(dir / "templates/Unit.json")
            << "{\"template\": \"Unit\", \"root\": {\"id\": 1, \"name\": \"Unit\", \"components\": "
               "[{\"type\": \"Part\", "
               "\"id\": 2, \"_next\": {\"ref\": 4}}], \"children\": ["
            << children << "]}}";
        std::string objects;
        // Scene ids run from 1000 to 1199. The override key "2" is the id of the root's Part,
        // whose mass becomes 3.
        for (int i = 0; i < kObjects / kPerTemplate; ++i)
            objects += (i ? "," : "") + std::string("{\"id\": ") + std::to_string(1000 + i) +
                       ", \"template\": \"templates/Unit.json\", \"position\": [" + std::to_string(i) +
                       ", 0, 0], \"overrides\": {\"2\": {\"_mass\": 3}}}";
        std::ofstream(dir / "scenes/Big.json")
            << "{\"scene\": \"Big\", \"kind\": \"showcase\", \"objects\": [" << objects << "]}";
        std::ofstream(dir / "build.json") << "{\"scenes\": [\"scenes/Big.json\"]}";
        return dir;
    }();
    return root;
}

/// Files read and parsed, objects built and woken: a scene load as the game does it.
void BM_LoadScene2000(benchmark::State& state) {
    // Called ahead of the timed loop, so writing the files is not measured.
    const fs::path& root = Root();
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        engine::Runtime rt;
        // Made anew in each pass, so that reading the files is part of the measured work.
        engine::ContentLibrary lib(root);
        lib.LoadBuild();
        rt.SetSceneLoader(lib.Loader());
        if (!rt.LoadSceneNow(0)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(rt.ObjectCount());
    }  // the teardown is timed too: a scene switch pays for both
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

/// 200 instantiations of a parsed 10-object template.
void BM_Instantiate2000(benchmark::State& state) {
    const fs::path& root = Root();
    engine::ContentLibrary lib(root);
    engine::Prefab unit = lib.LoadPrefab("templates/Unit.json");
    for (auto _ : state) {
        // A new runtime in each pass keeps objects from piling up between passes; its set-up and
        // teardown count towards the time.
        engine::Runtime rt;
        rt.CreateScene("S");
        for (int i = 0; i < kObjects / kPerTemplate; ++i)
            benchmark::DoNotOptimize(engine::Instantiate(unit));
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_Instantiate2000)->Unit(benchmark::kMillisecond);

/// 200 copies of a live 10-object unit.
void BM_CopyLive2000(benchmark::State& state) {
    const fs::path& root = Root();
    engine::ContentLibrary lib(root);
    engine::Prefab unit = lib.LoadPrefab("templates/Unit.json");
    for (auto _ : state) {
        engine::Runtime rt;
        rt.CreateScene("S");
        engine::GameObject* original = engine::Instantiate(unit);
        // The original is the first of the 200 units, so 199 copies bring the scene to 2,000
        // objects.
        for (int i = 0; i < kObjects / kPerTemplate - 1; ++i)
            benchmark::DoNotOptimize(engine::Instantiate(original));
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_CopyLive2000)->Unit(benchmark::kMillisecond);

/// The same 2,000 objects, components and links made directly in code: the floor.
void BM_BareCreate2000(benchmark::State& state) {
    // Root() isn't called here, so Part is registered directly and the benchmark can run alone
    // under a filter.
    engine::TypeRegistry::Instance().AddComponent<Part>("Part");
    for (auto _ : state) {
        engine::Runtime rt;
        rt.CreateScene("S");
        // Stays in scope for the whole creation loop and, being declared last, is destroyed before
        // the runtime.
        engine::Runtime::AwakeBatch batch;
        for (int u = 0; u < kObjects / kPerTemplate; ++u) {
            engine::GameObject* root = engine::GameObject::Create("Unit");
            root->transform()->SetLocalPosition({float(u), 0, 0});
            Part* first = root->AddComponent<Part>();
            // The same mass the scene file's override gives the root's Part.
            first->_mass = 3;
            Part* prev = first;
            for (int i = 1; i < kPerTemplate; ++i) {
                engine::GameObject* bone = engine::GameObject::Create("Bone");
                // Bones hang directly from the root, not from one another, as in the template's
                // flat list of children.
                bone->transform()->SetParent(root->transform(), false);
                bone->transform()->SetLocalPosition({0, float(i), 0});
                Part* p = bone->AddComponent<Part>();
                p->_mass = 2;
                // Close to the template's #ff8040, which is 255, 128, 64 out of 255.
                p->_tint = engine::Color(1, 0.5f, 0.25f, 1);
                prev->_next.Reset(p);
                prev = p;
            }
            // Closes the ring, like the template's last bone, which refers back to id 2.
            prev->_next.Reset(first);
        }
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_BareCreate2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
