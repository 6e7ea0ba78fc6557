// Objects that belong to one language only: Chinese_show (shown in Chinese
// or in English, as it says, when showorhide is called) and guoneishow
// (shown only in Chinese, from its first frame).
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

enum class showType : int { chinese_show = 0, english_show = 1 };
void to_json(platform::Value& j, showType t);
void from_json(const platform::Value& j, showType& t);

class Chinese_show : public platform::Behaviour {
public:
    showType chinaShow = showType::chinese_show;

    void showorhide();
    static void describe(platform::ClassBuilder<Chinese_show>& c);
};

class guoneishow : public platform::Behaviour {
public:
    void start() override;
    static void describe(platform::ClassBuilder<guoneishow>& c);
};

} // namespace game
