#pragma once

#include "core/error.h"
#include "core/league/league.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace kelvora {

// What a league keeps beyond the classic file format (bookmakers' prices of its
// entries, the user's tips on them, shots, the previous season's file) goes into one block after
// the format's last section, where readers of the format stop reading: "KVLA", a version word, the
// payload's length, the payload (tagged records, unknown tags skipped) and a CRC-32 of all before
// it.
inline constexpr char AdditionsMagic[] = "KVLA";
inline constexpr quint16 AdditionsVersion = 1;
// Far above what 3600 entries with two sets of prices and a tip need (about 150 KB).
inline constexpr qint64 MaxAdditionsBytes = 1024 * 1024;

// Whether any entry holds something only the block can keep.
bool NeedsAdditions(const TMatchList &list);
// The same, or the league names its previous season.
bool NeedsAdditions(const TLeague &league, const TMatchList &list);

// The block for the entries in the order the file stores them, and with
// `league` what it keeps for the league as a whole. Records: 1 prices, 2 tips,
// 3 shots, 4 the previous season's file; 3 and 4 only when there is something
// to keep, so that a league without them is written as before.
QByteArray EncodeAdditions(const std::vector<const TMatchEntry *> &fileOrder,
                           const TLeague *league = nullptr);

// Reads a block into the entries (file order) and, with `league`, the league.
// A block that is cut short, fails its checksum, is too large, comes from a
// later version or names an entry the file does not have is refused whole: the
// entries and the league keep nothing of it and the reason comes back.
std::optional<TLoadError> DecodeAdditions(QByteArrayView block,
                                          const std::vector<TMatchEntry *> &fileOrder,
                                          TLeague *league = nullptr);

// CRC-32 (IEEE 802.3, as zip and PNG use).
quint32 Crc32(QByteArrayView bytes);

} // namespace kelvora
