// The "screens" of the run result: one object for every screen of the
// record, in order.
#pragma once

#include <nlohmann/json.hpp>

#include "screens/screen_record.h"

namespace app {

nlohmann::ordered_json screens_json(const ScreenRecord& record);

}  // namespace app
