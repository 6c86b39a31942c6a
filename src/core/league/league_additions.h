#pragma once

#include "core/error.h"
#include "core/league/league.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace kelvora {

// What a league keeps beyond the classic file format (bookmakers' prices of its
// entries and the user's tips on them) goes into one block after the format's last section, where
// readers of the format stop reading: "KVLA", a version word, the payload's length, the payload
// (tagged records, unknown tags skipped) and a CRC-32 of all before it.
inline constexpr char AdditionsMagic[] = "KVLA";
inline constexpr quint16 AdditionsVersion = 1;
// Far above what 3600 entries with two sets of prices and a tip need (about 150 KB).
inline constexpr qint64 MaxAdditionsBytes = 1024 * 1024;

// Whether any entry holds something only the block can keep.
bool NeedsAdditions(const TMatchList &list);

// The block for the entries in the order the file stores them.
QByteArray EncodeAdditions(const std::vector<const TMatchEntry *> &fileOrder);

// Reads a block into the entries (file order). A block that is cut short,
// fails its checksum, is too large, comes from a later version or names an
// entry the file does not have is refused whole: the entries keep no prices
// and the reason comes back.
std::optional<TLoadError> DecodeAdditions(QByteArrayView block,
                                          const std::vector<TMatchEntry *> &fileOrder);

// CRC-32 (IEEE 802.3, as zip and PNG use).
quint32 Crc32(QByteArrayView bytes);

} // namespace kelvora
