/*
 * Lays out and paints the goal statistics dialog, with its labels built at fixed design positions.
 * ShowStats copies the statistics and runs the dialog. Each showing from code marks the layout
 * pending and runs FormPaint once on a scratch image, so the labels have their texts and places
 * before the first paint. FormPaint runs again on every paint event: it hides the goal-totals
 * section and shrinks the window when there are no goals, then sets the percentage texts, paints
 * the bars straight onto the dialog and moves each share label to the end of its bar.
 */
#include "app/analysis/goals_form.h"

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

constexpr int ClientWidth = 346;
constexpr int Left = 16;
constexpr int Right = 330;
constexpr int LabelHeight = 16;
constexpr int Line1Top = 12;
constexpr int Line2Top = 70;
constexpr int SectionTop = 124;
constexpr int RowsTop = 142;
constexpr int RowPitch = 16;
constexpr int RowCaptionWidth = 32;
constexpr int FullBevelTop = 260;
constexpr int FullButtonsTop = 274;
constexpr int FullWindowHeight = 335;
constexpr int ShortButtonsBelow = 14;
constexpr int ShortWindowBelow = 75;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

int RightEdge(const QWidget *w)
{
    return w->x() + w->width();
}

} // namespace

TGoalsForm::TGoalsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GoalsForm"));
    setWindowTitle(tr("Goal Statistics"));
    setModal(true);

    QFont bold = font();
    bold.setBold(true);
    auto label = [this, &bold](const QString &name, const QString &text, bool isBold) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        if (isBold)
            l->setFont(bold);
        l->resize(l->sizeHint().width(), LabelHeight);
        return l;
    };
    auto rightAligned = [](QLabel *l, int right, int top) { l->move(right - l->width(), top); };
    // Line 1: under and over 2.5 goals.
    Under = label(QStringLiteral("UnderLabel"), tr("Under"), true);
    Under->move(Left, Line1Top);
    Over = label(QStringLiteral("OverLabel"), tr("Over"), true);
    rightAligned(Over, Right, Line1Top);
    // The shares go under the split bar, at 12 + 16 + 15 + 3 = 46 for the first line. Both shares
    // start at Left, and FormPaint later right-aligns the second one.
    const int values1 = Line1Top + LabelHeight + SplitBarHeight + 3;
    UnderShare = label(QStringLiteral("UnderShareLabel"), QString(), false);
    UnderShare->move(Left, values1);
    OverShare = label(QStringLiteral("OverShareLabel"), QString(), false);
    OverShare->move(Left, values1);
    // Line 2: with and without goals.
    Goals = label(QStringLiteral("GoalsLabel"), tr("Goals"), true);
    Goals->move(Left, Line2Top);
    NoGoals = label(QStringLiteral("NoGoalsLabel"), tr("No goals"), true);
    rightAligned(NoGoals, Right, Line2Top);
    const int values2 = Line2Top + LabelHeight + SplitBarHeight + 3;
    GoalsShare = label(QStringLiteral("GoalsShareLabel"), QString(), false);
    GoalsShare->move(Left, values2);
    NoGoalsShare = label(QStringLiteral("NoGoalsShareLabel"), QString(), false);
    NoGoalsShare->move(Left, values2);
    // Goals scored: one row per goal total.
    GoalsScored = label(QStringLiteral("GoalsScoredLabel"), tr("Goals scored"), true);
    GoalsScored->move(Left, SectionTop);
    // Seven rows at a pitch of 16, with tops from 142 to 238, so the last row ends at 254, just
    // above the bevel at 260.
    const char *totals[] = { "1:", "2:", "3:", "4:", "5:", "6:", ">6:" };
    for (int i = 0; i < 7; ++i) {
        QLabel *caption = label(QStringLiteral("TotalCaptionLabel%1").arg(i + 1),
                                QLatin1String(totals[i]), false);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setGeometry(Left, RowsTop + i * RowPitch, RowCaptionWidth, LabelHeight);
        TotalCaptions[std::size_t(i)] = caption;
        QLabel *share = label(QStringLiteral("TotalShareLabel%1").arg(i + 1), QString(), false);
        share->move(Left + RowCaptionWidth + 10, RowsTop + i * RowPitch);
        TotalShares[std::size_t(i)] = share;
    }

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, FullBevelTop, ClientWidth - 16, 2);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    // Only OK is the default button, so Enter accepts the dialog rather than opening help.
    HelpButton->setAutoDefault(false);
    connect(HelpButton, &QPushButton::clicked, this, &TGoalsForm::HelpButtonClick);
    OkButton->setGeometry(ClientWidth - 2 * ButtonWidth - 16, FullButtonsTop, ButtonWidth,
                          ButtonHeight);
    HelpButton->setGeometry(ClientWidth - ButtonWidth - 8, FullButtonsTop, ButtonWidth,
                            ButtonHeight);
    setFixedSize(ClientWidth, FullWindowHeight - FrameHeight);
}

int TGoalsForm::ShowStats(const TLeagueStats &stats)
{
    LeagueStats = stats;
    return exec();
}

void TGoalsForm::showEvent(QShowEvent *event)
{
    // The layout is rebuilt only for shows made by the program, not for those sent by the window
    // system, such as restoring a minimised window.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TGoalsForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TGoalsForm::FormShow()
{
    // This is set on every showing, because the statistics, and so the layout, may differ between
    // calls.
    LayoutPending = true;
    HasGoals = kelvora::HasGoals(LeagueStats);
    // Lay out before the first paint, so the window opens at its final size.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    FormPaint(painter);
}

void TGoalsForm::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    FormPaint(painter);
}

void TGoalsForm::FormPaint(QPainter &painter)
{
    // n is the number of played matches. g[t] counts the matches with t goals: g[0] holds those
    // without goals and g[7] those with more than six.
    const int n = LeagueStats.PlayedCount;
    const auto &g = LeagueStats.GoalTotalCounts;
    if (LayoutPending) {
        LayoutPending = false;
        GoalsScored->setVisible(HasGoals);
        for (std::size_t i = 0; i < TotalCaptions.size(); ++i) {
            TotalCaptions[i]->setVisible(HasGoals);
            TotalShares[i]->setVisible(HasGoals);
        }
        if (HasGoals) {
            Bevel1->move(Bevel1->x(), FullBevelTop);
            OkButton->move(OkButton->x(), FullButtonsTop);
            setFixedSize(ClientWidth, FullWindowHeight - FrameHeight);
        } else {
            // Without goals, the bevel takes the heading's place at 124 and the buttons go 14
            // below it. The client height becomes 124 + 75 - 28 = 171.
            const int top = GoalsScored->y();
            Bevel1->move(Bevel1->x(), top);
            OkButton->move(OkButton->x(), top + ShortButtonsBelow);
            setFixedSize(ClientWidth, top + ShortWindowBelow - FrameHeight);
        }
        HelpButton->move(HelpButton->x(), OkButton->y());
    }

    auto setText = [](QLabel *label, const QString &text) {
        // Only a changed text is set and resized, because this runs on every paint and setting a
        // label's text schedules another repaint.
        if (label->text() != text) {
            label->setText(text);
            label->resize(label->sizeHint().width(), LabelHeight);
        }
    };
    auto splitLine
        = [&](QLabel *left, QLabel *right, QLabel *a, QLabel *b, int countA, int countB) {
              setText(a, PercentText(countA, n));
              setText(b, PercentText(countB, n));
              // The right share is right-aligned to the right caption's edge. This is redone after
              // every text change, since the label's width follows its text.
              b->move(RightEdge(right) - b->width(), b->y());
              DrawSplitBar(painter, left->x(), left->y() + left->height(),
                           RightEdge(right) - left->x(), SplitBarHeight, countA, countB);
          };
    // With no played match, the split lines keep their previous texts and no split bar is painted.
    if (n > 0) {
        splitLine(Under, Over, UnderShare, OverShare, LeagueStats.UnderCount,
                  LeagueStats.OverCount);
        splitLine(Goals, NoGoals, GoalsShare, NoGoalsShare, n - g[0], g[0]);
    }

    int widest = 0;
    for (int i = 1; i <= 7; ++i) {
        QLabel *value = TotalShareLabel(i);
        setText(value, PercentText(g[std::size_t(i)], n));
        widest = std::max(widest, value->width());
    }
    const double largest = LargestGoalShare(LeagueStats);
    // The negated test also returns on a NaN share. Without goals the totals are hidden, so they
    // get no bars.
    if (!(largest > 0.0) || !HasGoals)
        return;
    const QLabel *first = TotalCaptionLabel(1);
    const int pitch = TotalCaptionLabel(2)->y() - first->y();
    // A large font could make the room for the bars negative.
    const int width = std::max(0, RightEdge(Over) - RightEdge(first) - widest - 10);
    for (int i = 1; i <= 7; ++i) {
        // Every count is scaled by the same factor, 1 / largest, against the same max n, so the
        // bar lengths keep the proportions of the counts.
        const int length
            = DrawValueBar(painter, RightEdge(first) + 5, first->y() + (i - 1) * pitch, width,
                           first->height(), g[std::size_t(i)] * (1.0 / largest), n);
        QLabel *value = TotalShareLabel(i);
        // The share label starts 10 pixels past the caption edge plus the bar length, which is 5
        // pixels after the end of the bar.
        value->move(RightEdge(first) + length + 10, value->y());
    }
}

void TGoalsForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::GoalStatistics, frameGeometry());
}

} // namespace kelvora
