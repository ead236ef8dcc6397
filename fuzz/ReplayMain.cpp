// Runs a fuzz target's entry point once over every file of the folders given (in name order): the
// suite's way of replaying the seed corpora and the regression cases without libFuzzer, in every
// configuration. A fault is the sanitizers' or the target's own trap.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        const std::filesystem::path where = argv[i];
        if (std::filesystem::is_regular_file(where)) {
            files.push_back(where);
        } else if (std::filesystem::is_directory(where)) {
            for (const auto& e : std::filesystem::directory_iterator(where))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "replay: %s\n", f.string().c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++runs;
        }
    }
    std::fprintf(stderr, "replay: %d inputs, no fault\n", runs);
    return runs > 0 ? 0 : 1;
}
