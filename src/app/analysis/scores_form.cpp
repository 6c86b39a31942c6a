/*
 * Shows the league's most frequent scores in a fixed-size modal dialog, one row per place: a
 * right-aligned result label, a drawn bar and a percentage label. The constructor lays out
 * TopScoreCount pairs of empty labels at fixed rows, and ShowStats stores a copy of the statistics
 * and runs the dialog. FormPaint fills the label texts, moves the labels and draws the bars. It
 * runs once on a scratch image before the first show, so the labels already hold their texts and
 * places, and again on every paint event. Help opens from the button or F1.
 */
#include "app/analysis/scores_form.h"

#include "app/analysis/drawing.h"
#include "app/main/help.h"
#include "core/analysis/goal_figures.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace kelvora {

namespace {

// Client area in pixels; the constructor fixes the dialog to this size.
constexpr int ClientWidth = 305;
constexpr int ClientHeight = 244;
constexpr int Left = 16;
constexpr int LabelHeight = 16;
// Row q (counted from 0) sits at RowsTop + q * RowPitch, so the third row, q = 2, is at 36 + 32 =
// 68.
constexpr int RowsTop = 36;
constexpr int RowPitch = 16;
constexpr int BevelTop = 204;
constexpr int ButtonsTop = 212;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

} // namespace

TScoresForm::TScoresForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ScoresForm"));
    setWindowTitle(tr("Score Statistics"));
    setModal(true);

    auto *heading = new QLabel(tr("Most frequent scores"), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->move(Left, 12);

    // Results and Values are indexed from 0, while the object names count from 1, as
    // ResultLabel(q) and ValueLabel(q) in the header expect.
    for (int q = 0; q < TopScoreCount; ++q) {
        auto *result = new QLabel(this);
        result->setObjectName(QStringLiteral("ResultLabel%1").arg(q + 1));
        // Plain text format keeps a score text from being read as rich text.
        result->setTextFormat(Qt::PlainText);
        result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The initial width of 30 is only a start: FormPaint resizes each result label to its text
        // and right-aligns it.
        result->setGeometry(Left, RowsTop + q * RowPitch, 30, LabelHeight);
        Results[std::size_t(q)] = result;
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("ValueLabel%1").arg(q + 1));
        value->setTextFormat(Qt::PlainText);
        value->setGeometry(Left + 40, RowsTop + q * RowPitch, 80, LabelHeight);
        Values[std::size_t(q)] = value;
    }

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, BevelTop, ClientWidth - 16, 2);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);
    connect(HelpButton, &QPushButton::clicked, this, &TScoresForm::HelpButtonClick);
    // OK ends two button widths and a 16-pixel margin short of the right edge: 305 - 150 - 16 =
    // 139. Help sits at 305 - 75 - 8 = 222, leaving 8 pixels between the two buttons.
    OkButton->setGeometry(ClientWidth - 2 * ButtonWidth - 16, ButtonsTop, ButtonWidth,
                          ButtonHeight);
    HelpButton->setGeometry(ClientWidth - ButtonWidth - 8, ButtonsTop, ButtonWidth, ButtonHeight);
    setFixedSize(ClientWidth, ClientHeight);
}

// The statistics are copied into LeagueStats, so the caller's object may change while the dialog
// is open; exec blocks and returns the dialog result.
int TScoresForm::ShowStats(const TLeagueStats &stats)
{
    LeagueStats = stats;
    return exec();
}

void TScoresForm::showEvent(QShowEvent *event)
{
    // Only shows the program asks for, not spontaneous ones from the window system. Painting into
    // a 1x1 image runs FormPaint's label sizing and placing before anything is visible; the bars
    // drawn there are thrown away with the image.
    if (!event->spontaneous()) {
        // Texts and places before the first paint.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        FormPaint(painter);
    }
    QDialog::showEvent(event);
}

// F1 opens help like the button does; every other key goes to QDialog, so Escape still closes.
void TScoresForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TScoresForm::paintEvent(QPaintEvent *event)
{
    // The base paint runs first, so the bars are drawn over the background rather than under it.
    QDialog::paintEvent(event);
    QPainter painter(this);
    FormPaint(painter);
}

// Works in two passes. The first sets each row's texts and sizes, collecting the widest value
// label in w1 and the widest result label in w2. The second right-aligns the results against w2,
// draws each bar from w2 + 21 and puts the value label 5 pixels after the bar's end. Texts are set
// only when they differ, so a repaint does not resize labels without need.
void TScoresForm::FormPaint(QPainter &painter)
{
    const int n = LeagueStats.PlayedCount;
    int w1 = 0;
    int w2 = 0;
    for (int q = 0; q < TopScoreCount; ++q) {
        const TTopScore &score = LeagueStats.TopScores[std::size_t(q)];
        QLabel *value = Values[std::size_t(q)];
        QLabel *result = Results[std::size_t(q)];
        const QString valueText = PercentText(score.ScoreCount, n);
        if (value->text() != valueText) {
            value->setText(valueText);
            value->resize(value->sizeHint().width(), LabelHeight);
        }
        // The result label shows the score text followed by a colon.
        const QString resultText = score.ScoreText + QLatin1Char(':');
        if (result->text() != resultText) {
            result->setText(resultText);
            result->resize(result->sizeHint().width(), LabelHeight);
        }
        w1 = std::max(w1, value->width());
        w2 = std::max(w2, result->width());
    }
    const double largest = LargestScoreShare(LeagueStats);
    const QLabel *first = Results[0];
    const int top = RowsTop;
    const int pitch = RowPitch;
    // A large font could make the room for the bars negative.
    const int width = std::max(0, 250 - (w1 + w2 - 10));
    for (int q = 0; q < TopScoreCount; ++q) {
        const TTopScore &score = LeagueStats.TopScores[std::size_t(q)];
        QLabel *value = Values[std::size_t(q)];
        QLabel *result = Results[std::size_t(q)];
        // Every result label ends at w2 + 16, so the colons of all rows line up.
        result->move(w2 + 16 - result->width(), result->y());
        // A row with no score text, a zero count, or no positive largest share is hidden. This
        // also keeps the division by largest below from ever seeing zero.
        const bool shown = !score.ScoreText.isEmpty() && score.ScoreCount > 0 && largest > 0.0;
        result->setVisible(shown);
        value->setVisible(shown);
        if (!shown)
            continue;
        // Each bar gets the count scaled by 1 / largest, together with n. Every row uses the
        // height of the first result label. DrawValueBar returns the length it drew.
        const int length = DrawValueBar(painter, w2 + 21, top + q * pitch, width, first->height(),
                                        score.ScoreCount * (1.0 / largest), n);
        // The value label follows 5 pixels after the bar's end, since 26 = 21 + 5.
        value->move(w2 + 26 + length, value->y());
    }
}

// The dialog's frame geometry is passed along with the topic.
void TScoresForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::ScoreStatistics, frameGeometry());
}

} // namespace kelvora
