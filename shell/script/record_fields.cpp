/*
 * Keeps one table that ties the names of game record fields to functions reading and writing them
 * as 16-bit values. Lookup by name walks the same table that RecordFields hands out.
 */
#include "script/record_fields.h"

#include <array>

namespace coilrun {

// The field's name serves as both the text and the member access, so they cannot drift apart. The
// setter casts back to the member's own type, whatever that is.
#define COILRUN_FIELD(name)                                                     \
    RecordField {                                                               \
#name, [](const GameRecord& r) { return static_cast<std::int16_t>(r.name); }, \
            [](GameRecord& r, std::int16_t v) { r.name = static_cast<decltype(r.name)>(v); } \
    }

std::span<const RecordField> RecordFields() {
    // Static, so the returned span and pointers into it stay valid after the call.
    static const std::array kFields{
        COILRUN_FIELD(state),       COILRUN_FIELD(lives),         COILRUN_FIELD(score),
        COILRUN_FIELD(worldIndex),  COILRUN_FIELD(snakesLeft),    COILRUN_FIELD(customPlay),
        COILRUN_FIELD(powerOffset), COILRUN_FIELD(powerCounter),  COILRUN_FIELD(warpCounter),
        COILRUN_FIELD(passCounter), COILRUN_FIELD(powerRocksOff), COILRUN_FIELD(timeWarpsOff),
        COILRUN_FIELD(passWallOff), COILRUN_FIELD(soundOff),      COILRUN_FIELD(pauseState),
        COILRUN_FIELD(holdState),   COILRUN_FIELD(paintItem),     COILRUN_FIELD(worldSaved),
        COILRUN_FIELD(gridShown),
    };
    return kFields;
}

#undef COILRUN_FIELD

const RecordField* FindRecordField(std::string_view name) {
    for (const RecordField& field : RecordFields()) {
        if (field.name == name) {
            return &field;
        }
    }
    // Null tells the caller that no field has exactly this name.
    return nullptr;
}

}  // namespace coilrun
