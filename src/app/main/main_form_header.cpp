/*
 * Fills and lays out the league header bar. DisplayLeagueStats writes the league name, averages
 * and result shares into labels, crops the flag picture, and positions everything.
 * PlaceHeaderTexts puts the captions and counts on the left and the three texts on the right, and
 * FlagImageRealign centres the flag in the space left between them. SetFormConstraints derives the
 * window's minimum width from the same measures and hides a flag whose pixels are all white. All
 * of them measure label texts and the flag's size, so those must be set before they run.
 */
#include "app/main/main_form.h"
#include "core/league/league_stats.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QTextDocument>

#include <algorithm>

namespace kelvora {

namespace {

// The flag is cropped from its top-left corner to at most 90×45, never scaled.
constexpr int FlagMaxWidth = 90;
constexpr int FlagMaxHeight = 45;
// Design width of the right-hand texts; a wider text widens them instead.
constexpr int RightTextsWidth = 250;

} // namespace

void TMainForm::DisplayLeagueStats()
{
    LeagueTitleLabel->setText(League().Name);
    const TLeagueStats &stats = LeagueSession->Stats();
    const QLocale locale;
    // The count as a percentage of played matches, with two decimals in the locale's format: 7 of
    // 20 gives "7 (35.00 %)". It is called only when PlayedCount is above zero, so it never
    // divides by zero.
    auto share = [&](int count) {
        return tr("%1 (%2 %)")
            .arg(count)
            .arg(locale.toString(count * 100.0 / stats.PlayedCount, 'f', 2));
    };
    const bool played = stats.PlayedCount > 0;
    if (played) {
        AvgScoreLabel->setText(tr("Scored %1 goals per match on average")
                                   .arg(locale.toString(stats.AverageGoals, 'f', 2)));
        const QString matches
            = stats.PlayedCount == 1 ? tr("1 match") : tr("%1 matches").arg(stats.PlayedCount);
        const QString rounds
            = stats.LastRound == 1 ? tr("1 round") : tr("%1 rounds").arg(stats.LastRound);
        LeagueStatsLabel->setText(tr("Total %1 played in %2").arg(matches, rounds));
        HomeWinsLabel->setText(share(stats.HomeWinCount));
        AwayWinsLabel->setText(share(stats.AwayWinCount));
        DrawsLabel->setText(share(stats.DrawCount));
    } else {
        AvgScoreLabel->clear();
        LeagueStatsLabel->setText(tr("No matches on record"));
        HomeWinsLabel->clear();
        AwayWinsLabel->clear();
        DrawsLabel->clear();
    }
    HomeWinsCaption->setVisible(played);
    AwayWinsCaption->setVisible(played);
    // Without draws, the caption hides and the label is emptied even when matches were played;
    // PlaceHeaderTexts then moves the Away row up.
    if (League().NoDraws) {
        DrawsCaption->hide();
        DrawsLabel->clear();
    } else {
        DrawsCaption->setVisible(played);
    }

    const QImage &Picture = FlagPicture();
    if (Picture.isNull()) {
        FlagImage->clear();
        // Zero size, so the layout code counts no flag width.
        FlagImage->resize(0, 0);
    } else {
        QImage shown = Picture;
        // A 120×60 picture becomes its top-left 90×45, and an 80×60 picture becomes 80×45.
        if (shown.width() > FlagMaxWidth || shown.height() > FlagMaxHeight)
            shown = shown.copy(0, 0, std::min(shown.width(), FlagMaxWidth),
                               std::min(shown.height(), FlagMaxHeight));
        FlagImage->setPixmap(QPixmap::fromImage(shown));
        FlagImage->resize(shown.size());
    }
    PlaceHeaderTexts();
    FlagImageRealign();

    // A tool tip guesses whether its text is markup; a description that looks
    // like markup is shown as it stands, escaped in a paragraph that keeps its
    // line breaks.
    const QString &description = League().Description;
    // A plain description is used as the tool tip unchanged.
    HeaderPanel->setToolTip(Qt::mightBeRichText(description)
                                ? QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                                      .arg(description.toHtmlEscaped())
                                : description);
}

void TMainForm::FlagImageRealign()
{
    PlaceHeaderTexts();
    // t is the widest right-hand text, l the left edge of the counts, c the widest non-empty
    // count, and f the flag width. With a panel of 600, t 250, l 70, c 80 and f 90, free is 100
    // and the flag goes to x 200. A narrow panel makes free negative and moves the flag left.
    const int t = HeaderTextWidth();
    const int l = HomeWinsLabel->x();
    int c = 0;
    for (const QLabel *label : { HomeWinsLabel, DrawsLabel, AwayWinsLabel })
        c = std::max(c, label->text().isEmpty() ? 0 : label->sizeHint().width());
    const int f = FlagImage->width();
    const int free = HeaderPanel->width() - (t + l + c + f + 10);
    FlagImage->move(l + c + free / 2, (HeaderPanel->height() - FlagImage->height()) / 2);
}

void TMainForm::SetFormConstraints()
{
    const int t = HeaderTextWidth();
    const int l = HomeWinsLabel->x();
    int c = 0;
    for (const QLabel *label : { HomeWinsLabel, DrawsLabel, AwayWinsLabel })
        c = std::max(c, label->text().isEmpty() ? 0 : label->sizeHint().width());
    const int f = FlagImage->width();
    // The same measures as in FlagImageRealign, plus 10 pixels; the window adds 30 more.
    int w = f + t + l + c + 10;

    const QImage &Picture = FlagPicture();
    // A null picture counts as not all white, so the empty label stays visible with zero width.
    bool allWhite = !Picture.isNull();
    const QImage rgb = Picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; allWhite && y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The alpha byte is masked off; the first pixel that is not pure white ends the scan.
            if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu) {
                allWhite = false;
                break;
            }
        }
    }
    FlagImage->setVisible(!allWhite);
    // A flag that is all white is hidden, and its width is taken out of the minimum.
    if (allWhite)
        w -= f;
    setMinimumWidth(w + 30);
}

void TMainForm::ShowStatisticsHeader(bool on)
{
    // The header shows only with an open league, even when it is asked for.
    HeaderPanel->setVisible(on && LeagueOpen());
    HeaderBevel->setVisible(on && LeagueOpen());
    FlagImageRealign();
}

void TMainForm::HeaderPanelDblClick()
{
    // Goes through the action, so the same handler and checks apply as from the menu.
    if (LeagueOpen())
        Action(TCommand::LeagueSetup)->trigger();
}

int TMainForm::HeaderTextWidth() const
{
    int t = 0;
    for (const QLabel *l : { AvgScoreLabel, LeagueStatsLabel, LeagueTitleLabel })
        t = std::max(t, QFontMetrics(l->font()).horizontalAdvance(l->text()));
    return t;
}

void TMainForm::PlaceHeaderTexts()
{
    // Rows are at least 14 pixels apart and start at 6; a 16-pixel font height puts rows at 6, 22
    // and 38.
    const int step = std::max(14, QFontMetrics(HeaderPanel->font()).height());
    const int top = 6;
    const int rowHeight = step;
    auto row = [&](int i) { return top + i * step; };
    // The captions are right-aligned in 55 pixels at the design font; a wider
    // font widens them and moves the counts along.
    int captionWidth = 55;
    for (const QLabel *caption : { HomeWinsCaption, DrawsCaption, AwayWinsCaption })
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    // Counts start 5 pixels after the captions, which start at x 10.
    const int valueLeft = 10 + captionWidth + 5;
    HomeWinsCaption->setGeometry(10, row(0), captionWidth, rowHeight);
    DrawsCaption->setGeometry(10, row(1), captionWidth, rowHeight);
    HomeWinsLabel->setGeometry(valueLeft, row(0), HomeWinsLabel->sizeHint().width(), rowHeight);
    DrawsLabel->setGeometry(valueLeft, row(1), DrawsLabel->sizeHint().width(), rowHeight);
    // Without draws, Away takes the Draws row; the Draws row is then still placed, but its caption
    // is hidden and its label is empty.
    const int awayRow = League().NoDraws ? 1 : 2;
    AwayWinsCaption->setGeometry(10, row(awayRow), captionWidth, rowHeight);
    AwayWinsLabel->setGeometry(valueLeft, row(awayRow), AwayWinsLabel->sizeHint().width(),
                               rowHeight);

    // The right-hand texts end 10 pixels before the bar's right edge; a text
    // wider than the design width widens its label rather than being cut.
    const int width = std::max(RightTextsWidth, HeaderTextWidth());
    // With a panel of 600 and the design width of 250, the texts start at x 340.
    const int left = HeaderPanel->width() - 10 - width;
    LeagueTitleLabel->setGeometry(left, row(0), width, rowHeight);
    LeagueStatsLabel->setGeometry(left, row(1), width, rowHeight);
    AvgScoreLabel->setGeometry(left, row(2), width, rowHeight);
}

} // namespace kelvora
