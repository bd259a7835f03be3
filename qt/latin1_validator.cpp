/*
 * Accepts text whose UTF-16 units all fit in one byte; empty input passes too.
 */
#include "latin1_validator.h"

namespace coilrun {

QValidator::State Latin1Validator::validate(QString& input, int& /*position*/) const {
    for (const QChar c : input) {
        if (c.unicode() > 0xFF) {
            return Invalid;
        }
    }
    return Acceptable;
}

}  // namespace coilrun
