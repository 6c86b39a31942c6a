#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <memory>

class QPainter;
class QStyleOptionViewItem;
class QTextLayout;

namespace kelvora {

// The texts of a view's cells, laid out once and drawn at every paint. The
// style lays a cell's text out three times each time it paints the cell (its
// size, its eliding, its drawing), and a view at the limits shows hundreds of
// cells at a time.
class TCellTexts
{
public:
    TCellTexts();
    ~TCellTexts();
    TCellTexts(const TCellTexts &) = delete;
    TCellTexts &operator=(const TCellTexts &) = delete;

    // Paints the cell of `option` (initialised for its cell) as the style
    // does. False, and nothing painted, when the cell needs what only the
    // style does: a text cut short or wrapped, a check box, an icon.
    bool Paint(QPainter *painter, const QStyleOptionViewItem &option);

private:
    struct TKey
    {
        QString Text;
        QFont Font;
        int Width = 0;
        int Alignment = 0;
        int Direction = 0;

        bool operator==(const TKey &other) const = default;
        friend size_t qHash(const TKey &key, size_t seed) noexcept
        {
            return qHashMulti(seed, key.Text, key.Font, key.Width, key.Alignment, key.Direction);
        }
    };
    struct TLaidOut;

    // Enough for every cell a view shows at once, several times over.
    static constexpr qsizetype MaxTexts = 4096;

    QHash<TKey, std::shared_ptr<const TLaidOut>> Texts;
};

} // namespace kelvora
