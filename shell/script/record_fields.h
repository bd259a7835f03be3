#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game_record.h"

namespace coilrun {

// The scalar fields of the game record that scripts set and dumps show, in dump order.
struct RecordField {
    std::string_view name;
    std::int16_t (*get)(const GameRecord& record);
    void (*set)(GameRecord& record, std::int16_t value);
};

std::span<const RecordField> RecordFields();
const RecordField* FindRecordField(std::string_view name);

}  // namespace coilrun
