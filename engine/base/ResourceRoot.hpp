#pragma once
#include <string>
#include <vector>

namespace engine {

// Where the program's resources are, found without any path compiled in: the folder named by the
// KINQUEST_RESOURCES environment variable when it is set, else the first of these beside the
// executable that holds the resources: ../share/kinquest (installed) or ../resources (build tree).
class ResourceRoot {
public:
    // The environment variable that points at another resource folder.
    static constexpr const char* kEnvironmentVariable = "KINQUEST_RESOURCES";
    // The file every resource folder holds; a folder without it is not one.
    static constexpr const char* kMarkerFile = "Localized_en";

    // The folders tried for an executable at this path, in order (without the environment variable).
    static std::vector<std::string> candidatesBeside(const std::string& executablePath);
    // The resource folder of the running program, or "" (with an error line naming the folders
    // tried) when there is none.
    static std::string locate();
    // The path of the running executable (from /proc/self/exe), or "" when it cannot be read.
    static std::string executablePath();
};

} // namespace engine
