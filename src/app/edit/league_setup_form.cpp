/*
 * A League Setup dialog that edits the league held in the form's League, FlagBitmap and related
 * fields across three pages: General, Points and Standings, chosen from a tree beside a stacked
 * widget. Each non-spontaneous show runs FormShow, which loads every control from those fields and
 * marks the form cancelled. OkButtonClick checks the name, the three point values and the no-draw
 * rule in that order. It stops at the first failure on the page concerned, and writes back into
 * League and FlagBitmap only when all checks pass. Until OK, the picture lives in Picture and
 * PictureCleaned, and the standings order lives in the table rows, whose team cells hold team
 * indices that the Up and Down buttons swap.
 */
#include "app/edit/league_setup_form.h"

#include "app/edit/spin_edit.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "core/league/edit_rules.h"
#include "core/league/flag_picture.h"
#include "core/league/league_edits.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace kelvora {

namespace {

// FormShow raises the name edit's limit to the stored name's length, so a longer stored name is
// never cut, e.g. a 120-character name allows 120.
constexpr int MaxNameLength = 100;
// The same floor for DescriptionLimit, which LimitDescription enforces on every text change.
constexpr int MaxDescriptionLength = 100;
// Points range from 0 to this value, as both the spin edits and OkButtonClick's WholeNumber checks
// use it.
constexpr int MaxPoints = 99;
constexpr int PointsLength = 2;
// Shade of the odd-numbered table rows (the second, fourth, and so on), set in SetStandingsRow.
const QColor OddRowColour(221, 255, 255);

// Column indices of the standings table. The team cell also stores the team's index under
// Qt::UserRole.
enum TStandingsColumn
{
    PositionColumn = 0,
    TeamColumn = 1
};

// Draws a selected row as selected only once the list has had the keyboard:
// until then the first row is current without standing out.
class TStandingsDelegate final : public QStyledItemDelegate
{
public:
    // Form is read at every paint for StandingsEntered. The delegate is owned by the list, which
    // the form owns, so Form outlives it.
    TStandingsDelegate(const TLeagueSetupForm *form, QObject *parent)
        : QStyledItemDelegate(parent)
        , Form(form)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // A copy, because option is const and the selected flag may have to be cleared.
        QStyleOptionViewItem opt = option;
        // Before the list has had focus, a selected row is drawn as a plain row.
        if (!Form->StandingsEntered && (opt.state & QStyle::State_Selected)) {
            opt.state &= ~QStyle::State_Selected;
            // The view has painted the row's selection under the cell already.
            const QVariant background = index.data(Qt::BackgroundRole);
            // Covers the selection highlight with the row's own colour: the odd-row shade when
            // set, otherwise the palette's Base.
            painter->fillRect(opt.rect,
                              background.isValid() ? background.value<QBrush>()
                                                   : opt.palette.brush(QPalette::Base));
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    const TLeagueSetupForm *Form;
};

// A read-only, word-wrapped note on a white ground.
QLabel *MakeNote(const QString &text, QWidget *parent)
{
    auto *note = new QLabel(text, parent);
    note->setWordWrap(true);
    // Plain text, so a '<' in a translation is never read as markup.
    note->setTextFormat(Qt::PlainText);
    note->setFrameShape(QFrame::StyledPanel);
    note->setMargin(4);
    // Without auto-fill the white Window colour set below would not be painted.
    note->setAutoFillBackground(true);
    QPalette palette = note->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    note->setPalette(palette);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return note;
}

QPushButton *MakeButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // No button becomes default by taking focus, so Enter always goes to OK, the one default
    // button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TLeagueSetupForm::TLeagueSetupForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LeagueSetupForm"));
    setWindowTitle(tr("League Setup"));

    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setRootIsDecorated(false);
    // Tree items and stack pages share one order. SwitchTo's page number is always one above their
    // index.
    for (const QString &caption : { tr("General"), tr("Points"), tr("Standings") })
        TreeView->addTopLevelItem(new QTreeWidgetItem(QStringList { caption }));
    TreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for the longest caption plus 48 pixels for the frame, margins and scroll area.
    TreeView->setFixedWidth(TreeView->fontMetrics().horizontalAdvance(tr("Standings")) + 48);

    GeneralPanel = MakeGeneralPanel();
    PointsPanel = MakePointsPanel();
    StandingsPanel = MakeStandingsPanel();
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addWidget(GeneralPanel);
    Pages->addWidget(PointsPanel);
    Pages->addWidget(StandingsPanel);

    OkButton = MakeButton(tr("OK"), "OkButton", this);
    // Enter anywhere that does not consume it accepts the dialog through OkButtonClick.
    OkButton->setDefault(true);
    CancelButton = MakeButton(tr("Cancel"), "CancelButton", this);
    HelpButton = MakeButton(tr("&Help"), "HelpButton", this);

    auto *pagesRow = new QHBoxLayout;
    pagesRow->addWidget(TreeView);
    pagesRow->addWidget(Pages, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pagesRow, 1);
    layout->addLayout(buttons);

    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TLeagueSetupForm::TreeViewChange);
    connect(OkButton, &QPushButton::clicked, this, &TLeagueSetupForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TLeagueSetupForm::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TLeagueSetupForm::HelpButtonClick);

    // At least 480 by 330, and larger when the layouts' size hint asks for more.
    resize(QSize(480, 330).expandedTo(sizeHint()));
}

QWidget *TLeagueSetupForm::MakeGeneralPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("GeneralPanel"));

    NameLabeledEdit = new QLineEdit(panel);
    NameLabeledEdit->setObjectName(QStringLiteral("NameLabeledEdit"));
    NameLabeledEdit->setMaxLength(MaxNameLength);
    auto *nameLabel = new QLabel(tr("League &name:"), panel);
    nameLabel->setBuddy(NameLabeledEdit);

    LeagueDescrMemo = new QPlainTextEdit(panel);
    LeagueDescrMemo->setObjectName(QStringLiteral("LeagueDescrMemo"));
    // Tab leaves the memo instead of inserting a tab character.
    LeagueDescrMemo->setTabChangesFocus(true);
    // The form's eventFilter selects the whole text when the memo gets focus.
    LeagueDescrMemo->installEventFilter(this);
    // Tall enough for three lines of text plus 12 pixels for frame and margins.
    LeagueDescrMemo->setFixedHeight(LeagueDescrMemo->fontMetrics().lineSpacing() * 3 + 12);
    auto *descrLabel = new QLabel(tr("League &description:"), panel);
    descrLabel->setBuddy(LeagueDescrMemo);
    connect(LeagueDescrMemo, &QPlainTextEdit::textChanged, this,
            &TLeagueSetupForm::LimitDescription);

    auto *imageLabel = new QLabel(tr("League image:"), panel);
    auto *frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("ImagePanel"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    // One pixel of box border on each side of the flag-sized label placed at (1, 1).
    frame->setFixedSize(FlagWidth + 2, FlagHeight + 2);
    LoadImage = new QLabel(frame);
    LoadImage->setObjectName(QStringLiteral("LoadImage"));
    LoadImage->setGeometry(1, 1, FlagWidth, FlagHeight);
    LoadImage->setAlignment(Qt::AlignCenter);

    CleanImageButton = MakeButton(tr("&Clean"), "CleanImageButton", panel);
    LoadImageButton = MakeButton(tr("L&oad..."), "LoadImageButton", panel);
    auto *note = MakeNote(tr("The league image will be displayed in the league statistics bar and "
                             "it cannot exceed 90x45 pixels. Larger images will be "
                             "auto-truncated."),
                          panel);
    note->setObjectName(QStringLiteral("ImageNote"));

    auto *imageButtons = new QVBoxLayout;
    imageButtons->addWidget(CleanImageButton);
    imageButtons->addWidget(LoadImageButton);
    imageButtons->addStretch();
    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(frame, 0, Qt::AlignTop);
    imageRow->addLayout(imageButtons);
    imageRow->addWidget(note, 1);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameLabel);
    layout->addWidget(NameLabeledEdit);
    layout->addWidget(descrLabel);
    layout->addWidget(LeagueDescrMemo);
    layout->addWidget(imageLabel);
    layout->addLayout(imageRow);
    layout->addStretch();

    connect(CleanImageButton, &QPushButton::clicked, this,
            &TLeagueSetupForm::CleanImageButtonClick);
    connect(LoadImageButton, &QPushButton::clicked, this, &TLeagueSetupForm::LoadImageButtonClick);
    return panel;
}

QWidget *TLeagueSetupForm::MakePointsPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PointsPanel"));
    // Each points edit is built from 0, MaxPoints and PointsLength, the same bounds OkButtonClick
    // checks.
    WinPointsLabeledEdit = new TSpinEdit(0, MaxPoints, PointsLength, panel);
    WinPointsLabeledEdit->setObjectName(QStringLiteral("WinPointsLabeledEdit"));
    DrawPointsLabeledEdit = new TSpinEdit(0, MaxPoints, PointsLength, panel);
    DrawPointsLabeledEdit->setObjectName(QStringLiteral("DrawPointsLabeledEdit"));
    LosePointsLabeledEdit = new TSpinEdit(0, MaxPoints, PointsLength, panel);
    LosePointsLabeledEdit->setObjectName(QStringLiteral("LosePointsLabeledEdit"));
    NoDrawCheckBox = new QCheckBox(tr("&No draw is possible for this league"), panel);
    NoDrawCheckBox->setObjectName(QStringLiteral("NoDrawCheckBox"));

    auto *grid = new QGridLayout;
    const std::pair<QString, TSpinEdit *> rows[] = {
        { tr("&Win points:"), WinPointsLabeledEdit },
        { tr("&Draw points:"), DrawPointsLabeledEdit },
        { tr("&Lose points:"), LosePointsLabeledEdit },
    };
    int row = 0;
    for (const auto &[caption, edit] : rows) {
        auto *label = new QLabel(caption, panel);
        label->setBuddy(edit);
        // Room for three digits plus 30 pixels for the spin arrows and frame.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 30);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // The empty third column takes the spare width, so labels and edits stay at the left.
    grid->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(NoDrawCheckBox);
    layout->addStretch();

    connect(NoDrawCheckBox, &QCheckBox::toggled, this, &TLeagueSetupForm::NoDrawCheckBoxClick);
    return panel;
}

QWidget *TLeagueSetupForm::MakeStandingsPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("StandingsPanel"));
    auto *note = MakeNote(tr("In order to improve league match analysis, specify the standings of "
                             "league team as it was in the end of the previous season. These "
                             "standings will be used to initialize team ratings."),
                          panel);
    note->setObjectName(QStringLiteral("StandingsNote"));

    // Starts with no rows. FillStandings sizes the table to the league on every show.
    StandingsListView = new QTableWidget(0, 2, panel);
    StandingsListView->setObjectName(QStringLiteral("StandingsListView"));
    StandingsListView->setHorizontalHeaderLabels({ tr("Position"), tr("Team") });
    StandingsListView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    StandingsListView->horizontalHeader()->setSectionResizeMode(PositionColumn,
                                                                QHeaderView::ResizeToContents);
    StandingsListView->horizontalHeader()->setSectionResizeMode(TeamColumn, QHeaderView::Stretch);
    StandingsListView->horizontalHeader()->setSectionsClickable(false);
    StandingsListView->verticalHeader()->hide();
    StandingsListView->verticalHeader()->setDefaultSectionSize(
        StandingsListView->fontMetrics().height() + 6);
    StandingsListView->setShowGrid(true);
    StandingsListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    StandingsListView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only: the order changes only through the Up and Down buttons.
    StandingsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table rather than moving between its cells.
    StandingsListView->setTabKeyNavigation(false);
    StandingsListView->setItemDelegate(new TStandingsDelegate(this, StandingsListView));
    // The form's eventFilter sets StandingsEntered when the table gets focus.
    StandingsListView->installEventFilter(this);

    UpButton = new QToolButton(panel);
    UpButton->setObjectName(QStringLiteral("UpButton"));
    UpButton->setArrowType(Qt::UpArrow);
    UpButton->setToolTip(tr("Move the team up"));
    DownButton = new QToolButton(panel);
    DownButton->setObjectName(QStringLiteral("DownButton"));
    DownButton->setArrowType(Qt::DownArrow);
    DownButton->setToolTip(tr("Move the team down"));
    UseStandingsCheckBox
        = new QCheckBox(tr("&Use previous season's standings for ratings initialization"), panel);
    UseStandingsCheckBox->setObjectName(QStringLiteral("UseStandingsCheckBox"));

    auto *previousLabel = new QLabel(tr("&Previous season:"), panel);
    PreviousSeasonEdit = new QLineEdit(panel);
    PreviousSeasonEdit->setObjectName(QStringLiteral("PreviousSeasonEdit"));
    PreviousSeasonEdit->setToolTip(tr("The league file of the previous season: the score model "
                                      "then learns from its matches too"));
    PreviousSeasonEdit->setClearButtonEnabled(true);
    previousLabel->setBuddy(PreviousSeasonEdit);
    PreviousSeasonButton = new QPushButton(tr("&Browse..."), panel);
    PreviousSeasonButton->setObjectName(QStringLiteral("PreviousSeasonButton"));
    auto *previousRow = new QHBoxLayout;
    previousRow->addWidget(previousLabel);
    previousRow->addWidget(PreviousSeasonEdit, 1);
    previousRow->addWidget(PreviousSeasonButton);

    auto *moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    moveButtons->addWidget(UpButton);
    moveButtons->addWidget(DownButton);
    moveButtons->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(StandingsListView, 1);
    listRow->addLayout(moveButtons);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(note);
    layout->addLayout(listRow, 1);
    layout->addWidget(UseStandingsCheckBox);
    layout->addLayout(previousRow);

    // Each change of current cell re-enables the arrows for the new row.
    connect(StandingsListView, &QTableWidget::currentCellChanged, this,
            &TLeagueSetupForm::StandingsListViewChange);
    connect(UpButton, &QToolButton::clicked, this, &TLeagueSetupForm::UpButtonClick);
    connect(DownButton, &QToolButton::clicked, this, &TLeagueSetupForm::DownButtonClick);
    connect(PreviousSeasonButton, &QPushButton::clicked, this,
            &TLeagueSetupForm::PreviousSeasonButtonClick);
    return panel;
}

void TLeagueSetupForm::SwitchTo(int page)
{
    // Page numbers outside the three pages are ignored.
    if (page < GeneralPage || page > StandingsPage)
        return;
    Pages->setCurrentIndex(page - 1);
    QTreeWidgetItem *item = TreeView->topLevelItem(page - 1);
    // setCurrentItem fires currentItemChanged, which calls TreeViewChange and so SwitchTo again.
    // This check ends that second round.
    if (TreeView->currentItem() != item)
        TreeView->setCurrentItem(item);
}

// Tests the stored FlagBitmap, not the working Picture. FormShow uses it to enable Clean.
bool TLeagueSetupForm::LeagueBitmapWhite() const
{
    return IsAllWhite(FlagBitmap);
}

QImage TLeagueSetupForm::PanelImage() const
{
    // A cleaned picture composes from an empty image rather than from Picture.
    return ComposeFlag(PictureCleaned ? QImage() : Picture);
}

int TLeagueSetupForm::StandingsTeam(int row) const
{
    const QTableWidgetItem *item = StandingsListView->item(row, TeamColumn);
    // Returns 0 for a row without a team cell. OkButtonClick skips team numbers below 1.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TLeagueSetupForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as the window system restoring the dialog, do not reload, so edits
    // in progress survive.
    if (!event->spontaneous())
        FormShow();
}

void TLeagueSetupForm::FormShow()
{
    // Stays true unless OkButtonClick completes, so closing by Cancel, Escape or the title bar
    // leaves it set.
    Cancelled = true;
    NameLabeledEdit->setMaxLength(std::max<int>(MaxNameLength, int(League.Name.size())));
    NameLabeledEdit->setText(League.Name);
    DescriptionLimit = std::max<int>(MaxDescriptionLength, int(League.Description.size()));
    // Signals are blocked so that loading does not run LimitDescription. The modified flag is
    // cleared so that OK can tell an untouched description.
    LeagueDescrMemo->blockSignals(true);
    LeagueDescrMemo->setPlainText(League.Description);
    LeagueDescrMemo->blockSignals(false);
    LeagueDescrMemo->document()->setModified(false);
    WinPointsLabeledEdit->SetText(QString::number(League.WinPoints));
    DrawPointsLabeledEdit->SetText(QString::number(League.DrawPoints));
    LosePointsLabeledEdit->SetText(QString::number(League.LosePoints));

    // Picture is the working copy. FlagBitmap changes only on OK.
    Picture = FlagBitmap;
    PictureCleaned = false;
    ShowPicture();

    // The toggle is muted and the handler called directly, so the draw edit's state follows the
    // check box even when setChecked changes nothing.
    NoDrawCheckBox->blockSignals(true);
    NoDrawCheckBox->setChecked(League.NoDraws);
    NoDrawCheckBox->blockSignals(false);
    NoDrawCheckBoxClick();

    CleanImageButton->setEnabled(!LeagueBitmapWhite());
    // While Cancel is disabled, FormKeyDown also swallows Escape.
    CancelButton->setEnabled(CancelAllowed);

    SwitchTo(GeneralPage);
    // A new or imported league needs its name first.
    if (League.Name.isEmpty())
        NameLabeledEdit->setFocus();
    else
        TreeView->setFocus();

    // The standings are rebuilt on every show, from the league as it is now.
    FillStandings();
}

void TLeagueSetupForm::ShowPicture()
{
    LoadImage->setPixmap(QPixmap::fromImage(PanelImage()));
    // The label is hidden after Clean, leaving the white frame empty.
    LoadImage->setVisible(!PictureCleaned);
}

void TLeagueSetupForm::SetStandingsRow(int row, int team)
{
    // The position text follows the row, not the team: row 1 shows "2", whichever team is put
    // there.
    auto *place = new QTableWidgetItem(QString::number(row + 1));
    place->setTextAlignment(Qt::AlignCenter);
    auto *name = new QTableWidgetItem(League.Teams[team].Name);
    name->setTextAlignment(Qt::AlignCenter);
    name->setData(Qt::UserRole, team);
    // Odd rows get the shade, e.g. rows 1 and 3, shown as positions 2 and 4.
    if (row % 2 == 1) {
        place->setBackground(OddRowColour);
        name->setBackground(OddRowColour);
    }
    // setItem replaces and frees any item already in the cell, so MoveStandingsRow can rewrite
    // rows in place.
    StandingsListView->setItem(row, PositionColumn, place);
    StandingsListView->setItem(row, TeamColumn, name);
}

void TLeagueSetupForm::FillStandings()
{
    // With fewer than two teams there is nothing to order, so the list and its check box are
    // disabled.
    const bool twoTeams = League.TeamCount >= 2;
    StandingsListView->setEnabled(twoTeams);
    UseStandingsCheckBox->setEnabled(twoTeams);

    const std::vector<int> order = StandingsOrder(League);
    // Signals are blocked while rows are built and row 0 made current. The arrows are therefore
    // set by hand below: Up off, Down on only when there are two or more teams.
    StandingsListView->blockSignals(true);
    StandingsListView->clearContents();
    StandingsListView->setRowCount(int(order.size()));
    for (std::size_t row = 0; row < order.size(); ++row)
        SetStandingsRow(int(row), order[row]);
    if (!order.empty())
        StandingsListView->setCurrentCell(0, TeamColumn);
    StandingsListView->blockSignals(false);
    // Ticked only when team 1 has a stored position. OkButtonClick gives every listed team a
    // position when the box is ticked, and clears all positions otherwise.
    UseStandingsCheckBox->setChecked(twoTeams && League.TeamCount > 0
                                     && League.Teams[1].Position != 0);
    PreviousSeasonEdit->setText(League.PreviousSeasonFile);

    UpButton->setEnabled(false);
    DownButton->setEnabled(twoTeams);
    // The delegate hides the selection again until the list next takes focus.
    StandingsEntered = false;
}

void TLeagueSetupForm::TreeViewChange()
{
    QTreeWidgetItem *item = TreeView->currentItem();
    // Tree index 0 is page 1, so the index is shifted by one.
    if (item)
        SwitchTo(TreeView->indexOfTopLevelItem(item) + 1);
}

void TLeagueSetupForm::LoadImageButtonClick()
{
    const QString fileName = TFileDialogs::GetOpenPictureFileName(
        this, tr("Open"),
        tr("All Images (*.bmp *.ico *.png);;Bitmaps (*.bmp);;Icons (*.ico);;PNG Images (*.png);;"
           "All Files (*)"));
    // An empty name means the file dialog was cancelled.
    if (fileName.isEmpty())
        return;
    const TLoaded<QImage> picture = LoadFlagPicture(fileName);
    // On failure the message shows the loader's error text, and the current picture and Clean
    // state are left as they were.
    if (!picture) {
        ShowMessageBox(
            this,
            tr("The picture \"%1\" cannot be loaded.\n%2").arg(fileName, picture.Error().Text()),
            QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help, THelpTopic::LeagueSetup);
        return;
    }
    // A newly loaded picture also undoes a pending Clean. Nothing reaches FlagBitmap until OK.
    Picture = picture.Value();
    PictureCleaned = false;
    CleanImageButton->setEnabled(true);
    ShowPicture();
}

void TLeagueSetupForm::CleanImageButtonClick()
{
    // Only the flag changes. Picture is kept, and PanelImage composes an empty image while the
    // flag is set.
    PictureCleaned = true;
    ShowPicture();
    CleanImageButton->setEnabled(false);
}

void TLeagueSetupForm::NoDrawCheckBoxClick()
{
    // A disabled draw edit is still validated at OK; Reject then focuses the check box instead.
    DrawPointsLabeledEdit->setEnabled(!NoDrawCheckBox->isChecked());
}

void TLeagueSetupForm::LimitDescription()
{
    const QString text = LeagueDescrMemo->toPlainText();
    // Within the limit nothing is done. Example with a limit of 100: pasting to 130 characters,
    // cursor at 130, cuts the text to 100 and puts the cursor at 100; a cursor at 40 stays at 40.
    if (text.size() <= DescriptionLimit)
        return;
    QTextCursor cursor = LeagueDescrMemo->textCursor();
    const int position = std::min(cursor.position(), DescriptionLimit);
    // Blocked so that setPlainText does not re-enter this handler through textChanged.
    LeagueDescrMemo->blockSignals(true);
    LeagueDescrMemo->setPlainText(text.left(DescriptionLimit));
    LeagueDescrMemo->blockSignals(false);
    // setPlainText clears the modified flag. Without setting it again, OK would keep the old
    // description.
    LeagueDescrMemo->document()->setModified(true);
    cursor = LeagueDescrMemo->textCursor();
    cursor.setPosition(position);
    LeagueDescrMemo->setTextCursor(cursor);
}

void TLeagueSetupForm::LeagueDescrMemoEnter()
{
    // Runs from a zero-delay timer queued in eventFilter, so the selection is made after focus-in
    // has placed the cursor.
    LeagueDescrMemo->selectAll();
}

void TLeagueSetupForm::StandingsListViewChange()
{
    const int row = StandingsListView->currentRow();
    // Up needs a row above and Down a row below. No current row (-1) disables both.
    UpButton->setEnabled(row > 0);
    DownButton->setEnabled(row >= 0 && row + 1 < StandingsListView->rowCount());
}

void TLeagueSetupForm::StandingsListViewEnter()
{
    // The next repaint shows the selection, which the delegate hid until now.
    StandingsEntered = true;
    StandingsListView->viewport()->update();
}

void TLeagueSetupForm::MoveStandingsRow(int from, int to)
{
    // Swaps the two rows' teams; the position numbers stay with the rows. Example: row 0 holds
    // team 3 and row 1 holds team 5; after the swap, team 5 is first and row 1 is current.
    const int fromTeam = StandingsTeam(from);
    const int toTeam = StandingsTeam(to);
    SetStandingsRow(from, toTeam);
    SetStandingsRow(to, fromTeam);
    StandingsListView->setCurrentCell(to, TeamColumn);
    // Keeps the moved team visible and gives the list focus, so repeated clicks keep moving the
    // same team.
    StandingsListView->scrollToItem(StandingsListView->item(to, TeamColumn));
    StandingsListView->setFocus();
    StandingsListViewChange();
}

void TLeagueSetupForm::UpButtonClick()
{
    const int row = StandingsListView->currentRow();
    // Only a row with another row above can move up.
    if (row > 0 && row < StandingsListView->rowCount())
        MoveStandingsRow(row, row - 1);
}

void TLeagueSetupForm::DownButtonClick()
{
    const int row = StandingsListView->currentRow();
    // Only a row with another row below can move down.
    if (row >= 0 && row + 1 < StandingsListView->rowCount())
        MoveStandingsRow(row, row + 1);
}

void TLeagueSetupForm::Reject(const QString &text, THelpTopic helpTopic, int page, QWidget *focus)
{
    // The message comes first, then the page holding the faulty field is shown and that field
    // focused.
    ShowMessageBox(this, text, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                   helpTopic);
    SwitchTo(page);
    focus->setFocus();
    // Selecting the text lets retyping replace the bad value.
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->selectAll();
    else if (auto *spin = qobject_cast<TSpinEdit *>(focus))
        spin->selectAll();
}

void TLeagueSetupForm::OkButtonClick()
{
    // Trimmed before the empty check, so a name of only spaces is rejected. The trimmed text is
    // written back for the user to see.
    const QString name = TrimName(NameLabeledEdit->text());
    NameLabeledEdit->setText(name);
    // Checks run in a fixed order. The first failure rejects and returns, with League still
    // untouched and the dialog open.
    if (name.isEmpty()) {
        Reject(tr("The league name should be at least one character long.\nPlease re-enter it!"),
               THelpTopic::LeagueNameMissing, GeneralPage, NameLabeledEdit);
        return;
    }
    const std::optional<int> win = WholeNumber(WinPointsLabeledEdit->text(), 0, MaxPoints);
    if (!win) {
        Reject(tr("The win points value appears to be invalid.\nPlease re-enter it!"),
               THelpTopic::InvalidWinPoints, PointsPage, WinPointsLabeledEdit);
        return;
    }
    const std::optional<int> draw = WholeNumber(DrawPointsLabeledEdit->text(), 0, MaxPoints);
    if (!draw) {
        // A disabled field cannot take the keyboard: the user clears the box first.
        Reject(tr("The draw points value appears to be invalid.\nPlease re-enter it!"),
               THelpTopic::InvalidDrawPoints, PointsPage,
               DrawPointsLabeledEdit->isEnabled() ? static_cast<QWidget *>(DrawPointsLabeledEdit)
                                                  : NoDrawCheckBox);
        return;
    }
    const std::optional<int> lose = WholeNumber(LosePointsLabeledEdit->text(), 0, MaxPoints);
    if (!lose) {
        Reject(tr("The lose points value appears to be invalid.\nPlease re-enter it!"),
               THelpTopic::InvalidLosePoints, PointsPage, LosePointsLabeledEdit);
        return;
    }
    // Only switching the rule on is refused, and only when drawn results already exist. A league
    // that already has the rule may keep it.
    if (NoDrawCheckBox->isChecked() && !League.NoDraws && DrawnResults > 0) {
        Reject(NoDrawRuleRefusal(DrawnResults), THelpTopic::DrawsNotPermitted, PointsPage,
               NoDrawCheckBox);
        return;
    }
    League.Name = name;
    // An untouched description stays as it was stored (line breaks included).
    if (LeagueDescrMemo->document()->isModified())
        League.Description = LeagueDescrMemo->toPlainText();
    League.WinPoints = quint16(*win);
    League.DrawPoints = quint16(*draw);
    League.LosePoints = quint16(*lose);
    // The stored flag becomes the composed panel image, which is composed from an empty image
    // after Clean.
    FlagBitmap = PanelImage();
    League.NoDraws = NoDrawCheckBox->isChecked();
    const bool useStandings = UseStandingsCheckBox->isChecked();
    // Teams are numbered from 1. Every position is cleared first, so an unticked box leaves no
    // standings.
    for (int t = 1; t <= League.TeamCount && t <= MaxTeams; ++t)
        League.Teams[t].Position = 0;
    if (useStandings) {
        // The row order becomes the positions, e.g. team 4 in row 0 gets Position 1.
        for (int row = 0; row < StandingsListView->rowCount(); ++row) {
            const int team = StandingsTeam(row);
            if (team >= 1 && team <= League.TeamCount)
                League.Teams[team].Position = quint16(row + 1);
        }
    }
    League.PreviousSeasonFile = PreviousSeasonEdit->text().trimmed();
    // The only place Cancelled becomes false, just before the dialog closes as accepted.
    Cancelled = false;
    accept();
}

void TLeagueSetupForm::PreviousSeasonButtonClick()
{
    const QString fileName = TFileDialogs::GetOpenFileName(
        this, tr("Previous Season"), tr("Kelvora leagues (*.kvl);;All files (*)"), std::nullopt);
    if (fileName.isEmpty())
        return;
    // Shown with the platform's separators.
    PreviousSeasonEdit->setText(QDir::toNativeSeparators(fileName));
    PreviousSeasonEdit->setFocus();
}

void TLeagueSetupForm::CancelButtonClick()
{
    // Cancelled keeps the true value FormShow gave it.
    reject();
}

void TLeagueSetupForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::LeagueSetup);
}

void TLeagueSetupForm::FormKeyDown(QKeyEvent *event)
{
    // F1 opens the same help as the Help button.
    if (event->key() == Qt::Key_F1) {
        HelpButtonClick();
        event->accept();
        return;
    }
    // Escape acts as the Cancel button, and so not while Cancel is disabled.
    if (event->key() == Qt::Key_Escape && !CancelButton->isEnabled()) {
        event->accept();
        return;
    }
    // Other keys keep QDialog's handling, including Escape rejecting the dialog when Cancel is
    // enabled.
    QDialog::keyPressEvent(event);
}

void TLeagueSetupForm::keyPressEvent(QKeyEvent *event)
{
    // Every key the dialog receives passes through FormKeyDown.
    FormKeyDown(event);
}

bool TLeagueSetupForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus-in is acted on, for the description memo and the standings list.
    if (event->type() == QEvent::FocusIn) {
        if (watched == LeagueDescrMemo) {
            // After the focus change has placed the cursor.
            QTimer::singleShot(0, this, &TLeagueSetupForm::LeagueDescrMemoEnter);
        } else if (watched == StandingsListView) {
            StandingsListViewEnter();
        }
    }
    // The event is always passed on, so the watched widget still receives it.
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvora
