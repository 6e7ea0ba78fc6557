// What the phone build's manifest and project settings are written from,
// per edition. No code of the game reads it at run time; the build tool
// replaces these placeholders with the real names and keys.
#pragma once

#include <string>

namespace game {

struct AndroidMainfestConfig {
    static inline std::string companeName = "CompanyName";
    static inline std::string productName = "Pizza Chef";
    static inline std::string packageName = "com.company.pizzachef";
    static inline std::string umentKey = "ANALYTICS_KEY";
    static inline std::string chinese_productName = "披萨厨师";
    static inline std::string chinese_packageName = "com.company.pizzachef.cn";
    static inline std::string chinese_umentKey = "ANALYTICS_KEY_CN";
};

} // namespace game
