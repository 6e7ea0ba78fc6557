// Where the data files are: the data/ folder next to the program by default,
// another one given with `--data DIR` (test fixtures). Names read from data
// (templates, catalogues, scene files) become paths here, so a name that
// would leave the folder ("../x", "/etc/x") is refused rather than followed.
#pragma once

#include <string>

namespace platform {

class DataFolder {
  public:
    explicit DataFolder(std::string root = "data");

    const std::string& root() const { return root_; }
    // root/relative; throws FieldError for a path that leaves the folder.
    std::string path(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    std::string root_;
};

} // namespace platform
