// Loads data files the way the game loads their kind, told by the folder
// each stands in (…/scenes/, …/templates/, …/catalogues/, …/animations/),
// over a built data folder, and prints one line per file:
//   ok FILE
//   error FILE: <the load error, naming file, object and field>
// Any other failure ends the run with exit code 2. tools/mutate_data.py
// runs it on mutated copies of the shipped files.
//   data_check BUILD/data FILE...
#include "app/data_check.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    using platform::app::DataCheck;
    if (argc < 2) {
        std::fprintf(stderr, "usage: data_check DATA_DIR FILE...\n");
        return 2;
    }
    try {
        DataCheck check(argv[1]);
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path file(argv[i]);
            auto kind = platform::app::dataKindNamed(file.parent_path().filename().string());
            if (!kind) {
                std::fprintf(stderr, "%s: not in scenes/, templates/, catalogues/ or animations/\n", argv[i]);
                return 2;
            }
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (auto error = check.load(*kind, text.str()))
                std::printf("error %s: %s\n", argv[i], error->c_str());
            else
                std::printf("ok %s\n", argv[i]);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::printf("crash: %s\n", e.what());
        return 2;
    }
    return 0;
}
