/*
 * Shows a modal dialog comparing two teams, either the two sides of one match entry or two chosen
 * teams, as a grid of captions and two value columns under a header holding the team names.
 * ShowComparison stores the comparison, builds the grid once so the dialog has its size before it
 * is placed, then runs exec. The show event builds the grid again, places the name boxes and fills
 * the columns; the hide event cancels any balloon hint and deletes the grid. The layout moves
 * right by Shift for wide captions and by Widen per column for long names, and shrinks when draws
 * are omitted. Copy puts the comparison's text on the clipboard, with the names as the boxes show
 * them.
 */
#include "app/analysis/compare_form.h"

#include "app/analysis/balloon_hint.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app/main/window_geometry.h"
#include "core/session/league_session.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace kelvora {

namespace {

// Pixel positions of the designed layout; BuildCompareGrid adds Shift and Widen to these.
constexpr int GridLeft = 120;
constexpr int SecondColumnLeft = 239;
constexpr int FirstRowTop = 11;
constexpr int CaptionLeft = 18;
constexpr int CaptionWidth = 98;
constexpr int ValueWidth = 118;
constexpr int ValueHeight = 16;
constexpr int ButtonLeft = 372;
constexpr int ButtonSpacing = 8;
// Client height before the row offset s from BuildCompareGrid is added.
constexpr int BaseClientHeight = 460;
constexpr int BaseClientWidth = 384;
constexpr int NameBoxMaxWidth = 100;
constexpr int NameBoxMaxHeight = 20;
// What a name box adds to its text, and keeps free either side in its cell.
constexpr int NameBoxRoom = 6;
// Twice this margin is CellWidth − 100, less one when that difference is odd.
constexpr int NameBoxMargin = (TCompareForm::CellWidth - NameBoxMaxWidth) / 2;

// The font of the result letters: Courier New where it exists, else the
// system's fixed-width font, else the first fixed-width family of the machine.
QFont FixedWidthFont()
{
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(courier).fixedPitch())
        return courier;
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(system).fixedPitch())
        return system;
    for (const QString &family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family))
            return QFont(family);
    }
    return system;
}

// When draws are omitted, these rows and the rows after them move up by RowPitch + 1, closing the
// space a skipped draw row leaves.
bool StartsGroupAfterDrawRow(int row)
{
    return row == 4 || row == 7 || row == 10 || row == 16 || row == 19;
}

// A GroupGap is added after each of these rows, so the rows below move down and the grid falls
// into groups.
bool EndsGroup(int row)
{
    return row == 4 || row == 7 || row == 10 || row == 13 || row == 16 || row == 19;
}

} // namespace

TCompareForm::TCompareForm(TLeagueSession &session, QWidget *parent)
    : QDialog(parent)
    , Session(session)
{
    setObjectName(QStringLiteral("CompareForm"));
    setWindowTitle(tr("Compare Teams"));
    setModal(true);

    // Name boxes are borderless read-only line edits in the highlight colours, matching the header
    // row's highlighted cells.
    auto nameBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        box->setFrame(false);
        // Never reachable by Tab or a click: the focus stays on the buttons.
        box->setFocusPolicy(Qt::NoFocus);
        box->setCursor(Qt::ArrowCursor);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        // This cap holds only until PlaceNameBox lifts it to the column's width.
        box->setMaximumSize(NameBoxMaxWidth, NameBoxMaxHeight);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, colours.color(QPalette::Highlight));
        colours.setColor(QPalette::Text, colours.color(QPalette::HighlightedText));
        box->setPalette(colours);
        return box;
    };
    HomeEdit = nameBox("HomeEdit");
    AwayEdit = nameBox("AwayEdit");

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    CopyButton = new QPushButton(tr("&Copy"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    connect(CopyButton, &QPushButton::clicked, this, &TCompareForm::CopyButtonClick);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    connect(HelpButton, &QPushButton::clicked, this, &TCompareForm::HelpButtonClick);
    // Auto-default is turned off so focus on Copy or Help does not let them take Enter; OK stays
    // the default.
    for (QPushButton *button : { OkButton, CopyButton, HelpButton }) {
        button->setAutoDefault(false);
        button->resize(75, 25);
    }
    OkButton->setDefault(true);

    Hint = new TBalloonHint(this);
}

int TCompareForm::CompareEntry(const TMatchEntry &entry)
{
    // Qualified with kelvora:: to call the free function that builds the comparison rather than
    // this member; the return value is exec's.
    return ShowComparison(kelvora::CompareEntry(Session.League(), Session.Matches(), entry));
}

int TCompareForm::CompareTwoTeams(int left, int right)
{
    return ShowComparison(
        kelvora::CompareTwoTeams(Session.League(), Session.Matches(), left, right));
}

int TCompareForm::ShowComparison(const TComparison &comparison)
{
    // FormShow, CopyText and each rebuild read Data.
    Data = comparison;
    // The grid, in the window's own font, gives the window its size; the
    // window is placed on the screen with that size.
    ensurePolished();
    // This first build only sizes the dialog; showEvent builds it again before filling it.
    BuildCompareGrid();
    return exec();
}

// Linear search over the rows built; a row that was skipped, such as a draw row when draws are
// omitted, gives null, and any column other than 0 reads the second one.
QLabel *TCompareForm::ValueLabel(int row, int column) const
{
    for (const TGridRow &r : GridRows) {
        if (r.Row == row)
            return r.Values[column == 0 ? 0 : 1];
    }
    return nullptr;
}

QLabel *TCompareForm::CaptionLabel(int row) const
{
    for (const TGridRow &r : GridRows) {
        if (r.Row == row)
            return r.Caption;
    }
    return nullptr;
}

QString TCompareForm::CopyText() const
{
    // Works on a copy, so Data keeps its own names.
    TComparison shown = Data;
    shown.HomeName = HomeEdit->text();
    shown.AwayName = AwayEdit->text();
    return ComparisonText(shown, DecimalPoint());
}

QChar TCompareForm::DecimalPoint() const
{
    const QString point = locale().decimalPoint();
    // Uses the first character of the dialog locale's decimal point, and '.' when the locale gives
    // none.
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

void TCompareForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show that Qt itself sends, as from exec, rebuilds the grid; a spontaneous one from
    // the window system keeps it.
    if (!event->spontaneous())
        FormShow();
}

void TCompareForm::hideEvent(QHideEvent *event)
{
    // Likewise only a non-spontaneous hide frees the grid.
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

void TCompareForm::keyPressEvent(QKeyEvent *event)
{
    // F1 is caught before QDialog's own handling and opens the same help as the Help button.
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCompareForm::FormShow()
{
    // Size before the rebuild, to tell whether the rebuild changed the dialog's size.
    const QSize placed = size();
    BuildCompareGrid();
    // HeaderTop is set by BuildCompareGrid from row 0, so the boxes must be placed after the
    // rebuild.
    PlaceNameBox(HomeEdit, Data.HomeName, GridLeft + Shift, HeaderTop);
    PlaceNameBox(AwayEdit, Data.AwayName, SecondColumnLeft + Shift + Widen, HeaderTop);
    FillTeamColumn(Data.HomeStats, 0);
    FillTeamColumn(Data.AwayStats, 1);
    // The window was placed with the grid's size (see ShowComparison); one
    // that grew since is placed again.
    if (size() != placed)
        PlaceWindowOnScreen(this);
    // Focus goes to OK so Enter closes the dialog; the name boxes never take focus.
    OkButton->setFocus();
}

void TCompareForm::FormClose()
{
    // The balloon is stopped first, since the widget it is waiting on is a caption about to be
    // deleted.
    Hint->Cancel();
    FreeCompareGrid();
}

void TCompareForm::BuildCompareGrid()
{
    // Deletes any previous grid, since the grid is built both before exec and again on show.
    FreeCompareGrid();
    const QFont fixedFont = FixedWidthFont();
    // The captions keep their designed width unless the font needs more; then
    // the columns and buttons move right by the difference.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int r = 1; r <= CompareRowCount; ++r)
        widest = std::max(widest, metrics.horizontalAdvance(CompareCaption(r) + QLatin1Char(':')));
    // Example: a widest caption of 110 pixels gives Shift = 110 + 2 − 98 = 14, moving columns and
    // buttons 14 pixels right; captions up to 96 pixels leave it 0.
    Shift = std::max(0, widest + 2 - CaptionWidth);
    // The columns widen for a team name longer than their designed width, so
    // the header shows every name whole.
    const QFontMetrics nameMetrics(HomeEdit->font());
    const int longestName = std::max(nameMetrics.horizontalAdvance(Data.HomeName),
                                     nameMetrics.horizontalAdvance(Data.AwayName));
    // As 2 × NameBoxMargin is about CellWidth − 100, Widen is about longestName + 6 − 100: a
    // 120-pixel name widens each column by 26, one of 94 pixels or less by nothing.
    Widen = std::max(0, longestName + NameBoxRoom + 2 * NameBoxMargin - CellWidth);
    const int columnWidth = CellWidth + Widen;
    // The second column also moves right by the first column's Widen.
    const int columnLeft[2] = { GridLeft + Shift, SecondColumnLeft + Shift + Widen };
    int s = 0;
    // Row 0 is the header; rows 1 to CompareRowCount hold values, each at y = FirstRowTop + s +
    // RowPitch × r, where s gathers group gaps and removed draw rows.
    for (int r = 0; r <= CompareRowCount; ++r) {
        // Skipped rows get no cells or labels, so ValueLabel and CaptionLabel give null for them.
        if (Data.NoDraws && IsDrawRow(r))
            continue;
        if (Data.NoDraws && StartsGroupAfterDrawRow(r))
            s -= RowPitch + 1;
        const int y = FirstRowTop + s + RowPitch * r;
        for (int column = 0; column < 2; ++column) {
            auto *cell = new QWidget(this);
            cell->setObjectName(QStringLiteral("Cell%1_%2").arg(r).arg(column));
            cell->setGeometry(columnLeft[column], y, columnWidth, CellHeight);
            cell->setAutoFillBackground(true);
            QPalette colours = cell->palette();
            colours.setColor(QPalette::Window,
                             colours.color(r == 0 ? QPalette::Highlight : QPalette::Window));
            cell->setPalette(colours);
            cell->show();
            // Each cell goes to the bottom of the stacking order so it covers no label or name
            // box.
            cell->lower();
            GridWidgets.push_back(cell);
        }
        // The header row gets only its highlighted cells; its top is kept for placing the name
        // boxes.
        if (r == 0) {
            HeaderTop = y;
            continue;
        }
        TGridRow row;
        row.Row = r;
        for (int column = 0; column < 2; ++column) {
            auto *value = new QLabel(QStringLiteral("n/a"), this);
            value->setObjectName(QStringLiteral("Value%1_%2").arg(r).arg(column));
            // Values sit one pixel in and three down inside their cell, and widen with the column.
            value->setGeometry(columnLeft[column] + 1, y + 3, ValueWidth + Widen, ValueHeight);
            value->setAlignment(Qt::AlignCenter);
            value->setTextFormat(Qt::PlainText);
            value->setAutoFillBackground(true);
            QPalette colours = value->palette();
            colours.setColor(QPalette::Window, Qt::white);
            colours.setColor(QPalette::WindowText, Qt::black);
            value->setPalette(colours);
            // Rows from 20 on start in the fixed-width font; FillTeamColumn may set each back to
            // the plain font for its text.
            if (r >= 20)
                value->setFont(fixedFont);
            value->show();
            GridWidgets.push_back(value);
            row.Values[column] = value;
        }
        auto *caption = new QLabel(CompareCaption(r) + QLatin1Char(':'), this);
        caption->setObjectName(QStringLiteral("Caption%1").arg(r));
        caption->setGeometry(CaptionLeft, y + 3, CaptionWidth + Shift, ValueHeight);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each caption's balloon text depends on whether draws are omitted.
        Hint->Watch(caption, CompareHint(r, Data.NoDraws));
        caption->show();
        GridWidgets.push_back(caption);
        row.Caption = caption;
        GridRows.push_back(row);
        // Added after the row is built, so the gap moves only the rows below.
        if (EndsGroup(r))
            s += GroupGap;
    }
    // Raised above the header cells, which were created after the boxes.
    HomeEdit->raise();
    AwayEdit->raise();

    // Example: with Shift 14, Widen 26 and a 75-pixel OK button, the width is 384 + 14 + 52 + 75 =
    // 525; both columns widen, so the buttons move by 2 × Widen.
    const int width = BaseClientWidth + Shift + 2 * Widen + OkButton->width();
    // The height grows with group gaps and shrinks with removed draw rows, both carried in s.
    setFixedSize(width, BaseClientHeight + s);
    OkButton->move(ButtonLeft + Shift + 2 * Widen, FirstRowTop);
    CopyButton->move(OkButton->x(), OkButton->y() + OkButton->height() + ButtonSpacing);
    HelpButton->move(OkButton->x(), CopyButton->y() + CopyButton->height() + ButtonSpacing);
}

void TCompareForm::PlaceNameBox(QLineEdit *box, const QString &name, int cellLeft, int cellTop)
{
    box->setText(name);
    box->setCursorPosition(0);
    const QFontMetrics metrics(box->font());
    // A little room for the box's own inner margins; a long name widens the
    // column rather than losing its end.
    const int columnWidth = CellWidth + Widen;
    const int width
        = std::min(metrics.horizontalAdvance(name) + NameBoxRoom, columnWidth - 2 * NameBoxMargin);
    const int height = std::min(metrics.height() + 2, NameBoxMaxHeight);
    // Lifts the constructor's 100-pixel maximum, which would otherwise clamp the geometry set
    // below in a widened column.
    box->setMaximumSize(columnWidth, NameBoxMaxHeight);
    box->setGeometry(cellLeft + (columnWidth - width) / 2, cellTop + (CellHeight - height) / 2,
                     width, height);
}

void TCompareForm::FillTeamColumn(const TTeamStats &stats, int column)
{
    const TCompareColumn texts = kelvora::FillTeamColumn(stats, DecimalPoint());
    // Row 19's font is the plain font for rows from 20 whose text is not fixed-width, with the
    // dialog font when row 19 was not built.
    const QLabel *plainRow = ValueLabel(19, column);
    const QFont plainFont = plainRow ? plainRow->font() : font();
    const QFont fixedFont = FixedWidthFont();
    for (const TGridRow &row : GridRows) {
        QLabel *label = row.Values[column];
        // Texts are indexed by row number, so the texts of skipped rows are never read.
        const TCompareText &text = texts[std::size_t(row.Row)];
        label->setText(text.Text);
        if (row.Row >= 20)
            label->setFont(text.Fixed ? fixedFont : plainFont);
    }
}

void TCompareForm::FreeCompareGrid()
{
    // The widgets are deleted directly; GridRows holds pointers to them and is cleared with them.
    for (QWidget *widget : GridWidgets)
        delete widget;
    GridWidgets.clear();
    GridRows.clear();
}

void TCompareForm::CopyButtonClick()
{
    // CopyText takes the names from the header boxes; the message box follows the copy.
    QApplication::clipboard()->setText(CopyText());
    ShowMessageBox(this, tr("The comparison data has been copied to clipboard."),
                   QMessageBox::Information, QMessageBox::Ok);
}

void TCompareForm::HelpButtonClick()
{
    // The help window goes over this one; a row's balloon must not stay on top of it.
    Hint->Cancel();
    ShowHelpTopic(THelpTopic::CompareTeams, frameGeometry());
}

} // namespace kelvora
