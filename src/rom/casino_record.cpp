/*
 * Converts a record to and from its bytes, where all monster ids come first and the odds follow in
 * the same contender order. Both directions must keep the same layout.
 */
#include "rom/casino_record.h"

namespace rom {

CasinoRecord CasinoRecord::FromBytes(const RecordBytes& bytes)
{
    CasinoRecord record;
    for (int k = 0; k < kContenderCount; ++k) {
        record.monsterIds[k] = bytes[k];
        record.odds[k] = bytes[kContenderCount + k];
    }
    return record;
}

RecordBytes CasinoRecord::ToBytes() const
{
    RecordBytes bytes{};
    for (int k = 0; k < kContenderCount; ++k) {
        bytes[k] = monsterIds[k];
        bytes[kContenderCount + k] = odds[k];
    }
    return bytes;
}

}  // namespace rom
