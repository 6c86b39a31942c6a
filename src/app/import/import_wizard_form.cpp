/*
 * Runs the three-page dialog that imports a league from a CSV file: the file, then the layout,
 * separator and header line with a live preview, then Finish. All pages are built once and stacked
 * in one place; `Page` (1 to 3) picks the visible one through `ShowWizardPage`. Entering page 2
 * calls `LoadPreviewFile`, which reads the file into `PreviewBytes` (or `PreviewError`), then runs
 * `ShowLayoutControls`, `DetectHeaderRow` and `UpdatePreview` in that order. `HeaderChosen` and
 * `LayoutChosen` record the user's own choices so that detection never overrides them. Finish
 * rereads the file through `ImportCSVFile` and keeps the outcome in `ImportResult`.
 */
#include "app/import/import_wizard_form.h"

#include "app/import/import_layout_panels.h"
#include "app/main/file_dialog.h"
#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app/main/window_geometry.h"
#include "app/prefs/team_alias_file.h"
#include "core/csv/csv_header.h"
#include "core/csv/csv_records.h"
#include "core/io/file_access.h"
#include "core/views/view_rows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

// The label gets a parent, so the parent's widget tree owns it; word wrap lets long texts fit the
// fixed page width.
QLabel *WrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// `UnknownGoals` marks a match without a result, which shows as an empty cell rather than as that
// number.
QString GoalsText(quint16 goals)
{
    return goals == UnknownGoals ? QString() : QString::number(goals);
}

QString OddsText(const TOdds &odds)
{
    // Known odds come out with two decimals each, as in "1.85 / 3.40 / 4.20", or "1,85 / 3,40 /
    // 4,20" where the comma is the decimal sign.
    if (!odds.IsKnown())
        return {};
    // %L: the decimal sign of the user's language.
    return QStringLiteral("%L1 / %L2 / %L3")
        .arg(odds.Home, 0, 'f', 2)
        .arg(odds.Draw, 0, 'f', 2)
        .arg(odds.Away, 0, 'f', 2);
}

// A first line none of whose fields is a date names columns rather than
// holding a match.
bool FirstLineHasNoDate(const QByteArray &bytes, QChar separator)
{
    // Matches a whole field such as "05/08/23", "5.8.2023" or "12-08-2023": one or two digits
    // twice, then two to four, joined by slash, dot or dash. Being static, it is compiled once.
    static const QRegularExpression date(QStringLiteral("^\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{2,4}$"));
    // `DecodeCSVText` takes this by reference; only the decoded text is used here.
    TCSVEncoding encoding = TCSVEncoding::Utf8;
    // Only the first line is decoded; a file without a newline is one line as a whole.
    const qsizetype end = bytes.indexOf('\n');
    const QString first = DecodeCSVText(end < 0 ? bytes : bytes.left(end), encoding).trimmed();
    const QStringList fields = first.split(separator);
    // An empty first line counts as no header. "Date;Home;Away" gives true, while
    // "12/08/2023;Arsenal;Leeds" gives false because its first field matches.
    return !first.isEmpty() && std::none_of(fields.begin(), fields.end(), [](const QString &f) {
        return date.match(f.trimmed()).hasMatch();
    });
}

} // namespace

// Builds every page and control up front; later steps only show, hide or refill them.
TImportWizardForm::TImportWizardForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportWizardForm"));
    setWindowTitle(tr("Import League"));

    // Indexed by `Page - 1` in `ShowWizardPage`, so the order is that of the pages.
    PageTexts
        = { TPageTexts { tr("File name"), tr("Browse for the file containing input data.") },
            TPageTexts { tr("Import options"), tr("Tune import parameters.") },
            TPageTexts { tr("Final step"), tr("Initiate import and edit league parameters.") } };

    // The white band with the page's headings.
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("HeadingPanel"));
    // Without auto fill the frame would not paint the palette's white window colour behind the
    // headings.
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(white);
    Heading1Label = new QLabel(band);
    Heading1Label->setObjectName(QStringLiteral("Heading1Label"));
    QFont bold = Heading1Label->font();
    bold.setBold(true);
    Heading1Label->setFont(bold);
    Heading2Label = new QLabel(band);
    Heading2Label->setObjectName(QStringLiteral("Heading2Label"));
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(16, 10, 16, 10);
    bandLayout->addWidget(Heading1Label);
    bandLayout->addWidget(Heading2Label);
    auto *bandLine = new QFrame(this);
    bandLine->setFrameShape(QFrame::HLine);
    bandLine->setFrameShadow(QFrame::Sunken);

    // Page 1: the file.
    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    FileEdit = new QLineEdit(panel1);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    auto *fileLabel = new QLabel(tr("Select the file containing league data to import:"), panel1);
    fileLabel->setBuddy(FileEdit);
    BrowseButton = new QPushButton(tr("B&rowse..."), panel1);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    // Not auto-default, so Enter in the file edit goes to Next, the dialog's default button,
    // rather than to Browse.
    BrowseButton->setAutoDefault(false);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(FileEdit, 1);
    fileRow->addWidget(BrowseButton);
    auto *panel1Layout = new QVBoxLayout(panel1);
    panel1Layout->addWidget(fileLabel);
    panel1Layout->addLayout(fileRow);
    panel1Layout->addSpacing(12);
    panel1Layout->addWidget(WrappedLabel(
        tr("Note that the input file should be a CSV file with particular structure. Trying to "
           "import a file that does not adhere to these strict structure requirements will "
           "result in an error. In order to find out more about the required CSV file "
           "structure, please click \"Help\" button below."),
        panel1));
    panel1Layout->addStretch();

    // Page 2: separator, header line and the preview.
    auto *panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    CommaRB = new QRadioButton(tr("&Comma"), panel2);
    CommaRB->setObjectName(QStringLiteral("CommaRB"));
    SemicolonRB = new QRadioButton(tr("&Semicolon"), panel2);
    SemicolonRB->setObjectName(QStringLiteral("SemicolonRB"));
    SpaceRB = new QRadioButton(tr("Spac&e"), panel2);
    SpaceRB->setObjectName(QStringLiteral("SpaceRB"));
    TabRB = new QRadioButton(tr("&Tab"), panel2);
    TabRB->setObjectName(QStringLiteral("TabRB"));
    LayoutCombo = new QComboBox(panel2);
    LayoutCombo->setObjectName(QStringLiteral("LayoutCombo"));
    // `Layout()` casts the current index to `TLayout`, so these items must stay in the order of
    // that enum's values.
    LayoutCombo->addItems({ tr("Kelvora's layout (date, round, teams, goals)"),
                            tr("Public results format (Div, Date, HomeTeam, ..., odds)"),
                            tr("Other layout: map the columns") });
    auto *layoutLabel = new QLabel(tr("&Layout of the file:"), panel2);
    layoutLabel->setBuddy(LayoutCombo);
    // `activated` fires only on the user's choice, not on `setCurrentIndex`, which is why it alone
    // sets `LayoutChosen`. The header check runs before the preview so that the preview reads the
    // newly detected header state.
    connect(LayoutCombo, &QComboBox::activated, this, [this] {
        LayoutChosen = true;
        ShowLayoutControls();
        DetectHeaderRow();
        UpdatePreview();
    });
    PublicPanel = new TPublicOddsPanel(panel2);
    PublicPanel->setObjectName(QStringLiteral("PublicPanel"));
    connect(PublicPanel, &TPublicOddsPanel::Changed, this, &TImportWizardForm::UpdatePreview);
    MappingPanel = new TColumnMappingPanel(panel2);
    MappingPanel->setObjectName(QStringLiteral("MappingPanel"));
    connect(MappingPanel, &TColumnMappingPanel::Changed, this, &TImportWizardForm::UpdatePreview);

    auto *separators = new QButtonGroup(panel2);
    auto *separatorRow = new QHBoxLayout;
    // The button group makes the four buttons exclusive.
    for (QRadioButton *button : { CommaRB, SemicolonRB, SpaceRB, TabRB }) {
        separators->addButton(button);
        separatorRow->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons, one off and one on; acting only on the one turned on
            // refreshes the preview once per switch.
            if (!on)
                return;
            DetectHeaderRow();
            UpdatePreview();
        });
    }
    separatorRow->addStretch();
    HeaderRowCB = new QCheckBox(tr("Header &row is present"), panel2);
    HeaderRowCB->setObjectName(QStringLiteral("HeaderRowCB"));
    // `toggled` also fires on changes made in code, so a detected header refreshes the preview
    // too, unless signals are blocked as in `DetectHeaderRow`.
    connect(HeaderRowCB, &QCheckBox::toggled, this, &TImportWizardForm::UpdatePreview);
    // Only the user's own clicks and keys count as a choice.
    connect(HeaderRowCB, &QCheckBox::clicked, this, [this] { HeaderChosen = true; });

    PreviewList = new QTreeWidget(panel2);
    PreviewList->setObjectName(QStringLiteral("PreviewList"));
    PreviewList->setRootIsDecorated(false);
    PreviewList->setSelectionMode(QAbstractItemView::NoSelection);
    PreviewList->setFocusPolicy(Qt::NoFocus);
    // These columns suit the program's own layout; `UpdatePreview` and `UpdateOtherLayoutPreview`
    // set them again for each layout.
    PreviewList->setColumnCount(7);
    PreviewList->setHeaderLabels({ tr("Line"), tr("Date"), tr("Round"), tr("Home Team"),
                                   tr("Away Team"), tr("Home Goals"), tr("Away Goals") });
    PreviewList->header()->setStretchLastSection(false);
    PreviewList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    PreviewList->setMinimumHeight(150);
    EncodingLabel = new QLabel(panel2);
    EncodingLabel->setObjectName(QStringLiteral("EncodingLabel"));
    // Plain text shows file names and messages exactly as they are, with nothing read as markup.
    EncodingLabel->setTextFormat(Qt::PlainText);
    PreviewNoteLabel = WrappedLabel(QString(), panel2);
    PreviewNoteLabel->setObjectName(QStringLiteral("PreviewNoteLabel"));
    PreviewNoteLabel->setTextFormat(Qt::PlainText);

    // The separator and the header line side by side with their questions:
    // two rows, so that a mapping page fits a small screen too.
    SeparatorBox = new QWidget(panel2);
    SeparatorBox->setObjectName(QStringLiteral("SeparatorBox"));
    auto *separatorLayout = new QGridLayout(SeparatorBox);
    separatorLayout->setContentsMargins(0, 0, 0, 0);
    separatorLayout->addWidget(
        new QLabel(tr("Specify, which symbol is used as a delimiter in the input data:"),
                   SeparatorBox),
        0, 0);
    separatorLayout->addLayout(separatorRow, 0, 1);
    separatorLayout->addWidget(
        new QLabel(tr("Specify, whether the input file contains a header row:"), SeparatorBox), 1,
        0);
    separatorLayout->addWidget(HeaderRowCB, 1, 1);
    separatorLayout->setColumnStretch(1, 1);
    // Made children of `SeparatorBox`, these controls hide along with it when the public format,
    // which has a fixed comma separator, is chosen.
    for (QWidget *child : { static_cast<QWidget *>(CommaRB), static_cast<QWidget *>(SemicolonRB),
                            static_cast<QWidget *>(SpaceRB), static_cast<QWidget *>(TabRB),
                            static_cast<QWidget *>(HeaderRowCB) })
        child->setParent(SeparatorBox);

    auto *layoutRow = new QHBoxLayout;
    layoutRow->addWidget(layoutLabel);
    layoutRow->addWidget(LayoutCombo, 1);
    auto *panel2Layout = new QVBoxLayout(panel2);
    panel2Layout->addLayout(layoutRow);
    panel2Layout->addSpacing(6);
    panel2Layout->addWidget(SeparatorBox);
    panel2Layout->addWidget(PublicPanel);
    panel2Layout->addSpacing(6);
    panel2Layout->addWidget(MappingPanel);
    panel2Layout->addSpacing(6);
    auto *previewLabel = new QLabel(tr("The first lines as they will be read:"), panel2);
    previewLabel->setBuddy(PreviewList);
    panel2Layout->addWidget(previewLabel);
    panel2Layout->addWidget(PreviewList, 1);
    panel2Layout->addWidget(EncodingLabel);
    panel2Layout->addWidget(PreviewNoteLabel);

    // Page 3: the last word before Finish.
    auto *panel3 = new QWidget(this);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto *panel3Layout = new QVBoxLayout(panel3);
    panel3Layout->addWidget(WrappedLabel(
        tr("Wizard has gathered all the required information for league import."), panel3));
    panel3Layout->addSpacing(12);
    panel3Layout->addWidget(WrappedLabel(
        tr("After you click Finish, league data will be imported and the League Setup dialog "
           "will be brought up automatically, so that you could enter league name and tune other "
           "league parameters."),
        panel3));
    panel3Layout->addStretch();

    // Indexed by `Page - 1`, like `PageTexts`.
    Panels = { panel1, panel2, panel3 };
    // The three pages lie at the same place; one is visible at a time.
    auto *pages = new QGridLayout;
    pages->setContentsMargins(16, 8, 16, 8);
    for (QWidget *panel : Panels)
        pages->addWidget(panel, 0, 0);

    BackButton = new QPushButton(tr("< &Back"), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    NextButton = new QPushButton(tr("&Next >"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    // The default button takes Enter on any page.
    NextButton->setDefault(true);
    CancelButton = new QPushButton(tr("C&ancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    // Otherwise a focused button would become the default and take Enter away from Next.
    for (QPushButton *button : { BackButton, CancelButton, HelpButton })
        button->setAutoDefault(false);
    auto *buttonLine = new QFrame(this);
    buttonLine->setFrameShape(QFrame::HLine);
    buttonLine->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 12);
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(NextButton);
    buttons->addSpacing(8);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(bandLine);
    layout->addLayout(pages, 1);
    layout->addWidget(buttonLine);
    layout->addLayout(buttons);

    connect(BackButton, &QPushButton::clicked, this, &TImportWizardForm::BackButtonClick);
    connect(NextButton, &QPushButton::clicked, this, &TImportWizardForm::NextButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TImportWizardForm::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TImportWizardForm::HelpButtonClick);
    // F1 as in the program's other windows; the button keeps its Alt key.
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            &TImportWizardForm::HelpButtonClick);
    connect(BrowseButton, &QPushButton::clicked, this, &TImportWizardForm::BrowseButtonClick);

    // The size of the first pages, not of every layout's controls at once.
    PublicPanel->hide();
    // The window is at least 560 by 440, or larger if the visible controls need more.
    MappingPanel->hide();
    resize(QSize(560, 440).expandedTo(sizeHint()));
}

QString TImportWizardForm::FileName() const
{
    // The text as typed; page 1's check for an existing file happens in `ValidateWizardPage`.
    return FileEdit->text();
}

TImportWizardForm::TLayout TImportWizardForm::Layout() const
{
    return TLayout(LayoutCombo->currentIndex());
}

QChar TImportWizardForm::Separator() const
{
    // The public results format always uses commas, whatever radio button is checked; with none
    // checked the comma is the fallback too.
    if (Layout() == TLayout::Public)
        return CSVComma;
    if (SemicolonRB->isChecked())
        return CSVSemicolon;
    if (SpaceRB->isChecked())
        return CSVSpace;
    if (TabRB->isChecked())
        return CSVTab;
    return CSVComma;
}

void TImportWizardForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring the window from minimized;
    // only a show requested by the program starts the wizard afresh.
    if (!event->spontaneous())
        FormShow();
}

void TImportWizardForm::FormShow()
{
    Page = 1;
    // The preview must not run while the defaults are set.
    PreviewBytes.clear();
    // Clearing `PreviewFileName` makes the next `LoadPreviewFile` treat even the same file as new,
    // resetting the choices made for it.
    PreviewError.clear();
    PreviewFileName.clear();
    HeaderChosen = false;
    LayoutChosen = false;
    LayoutCombo->setCurrentIndex(int(TLayout::Kelvora));
    PublicPanel->Reset();
    MappingPanel->Reset();
    {
        // Blocked, so these defaults do not start header detection or a preview on the emptied
        // bytes.
        const QSignalBlocker blockHeader(HeaderRowCB);
        const QSignalBlocker blockComma(CommaRB);
        HeaderRowCB->setChecked(false);
        CommaRB->setChecked(true);
    }
    // `InitialFile` serves one opening only and is cleared once used.
    FileEdit->setText(InitialFile);
    InitialFile.clear();
    IsNothingImported = true;
    ImportResult = TLoadError {};
    PreviewList->clear();
    ShowWizardPage();
    // Runs after the event loop has laid out the newly shown page.
    QTimer::singleShot(0, this, &TImportWizardForm::FitScreenHeight);
    FileEdit->setFocus();
}

void TImportWizardForm::ShowWizardPage()
{
    // `Page` must lie between 1 and 3 for this index and for the panel loop below.
    const TPageTexts &texts = PageTexts[std::size_t(Page - 1)];
    Heading1Label->setText(texts.Heading);
    Heading2Label->setText(texts.SubHeading);
    for (std::size_t p = 0; p < Panels.size(); ++p)
        Panels[p]->setVisible(int(p) + 1 == Page);
    BackButton->setEnabled(Page > 1);
    // The third page's Next is the Finish button; `NextButtonClick` treats a page above 2 as
    // Finish.
    NextButton->setText(Page > 2 ? tr("&Finish") : tr("&Next >"));
}

void TImportWizardForm::BackButtonClick()
{
    if (Page > 1) {
        --Page;
        ShowWizardPage();
    }
}

void TImportWizardForm::BrowseButtonClick()
{
    const QString fileName = TFileDialogs::GetOpenFileName(
        this, tr("Import League From"), tr("Comma-Separated Values Files (*.csv);;All Files (*)"),
        THelpTopic::ImportCSV);
    // An empty name means the dialog was cancelled, and the typed path stays.
    if (!fileName.isEmpty())
        FileEdit->setText(fileName);
}

bool TImportWizardForm::ValidateWizardPage()
{
    // Page 2 is checked only for the column mapping; page 3 always passes.
    if (Page == 2)
        return ValidateMapping();
    if (Page != 1)
        return true;
    // `isFile` is false both for a missing path and for a directory.
    if (QFileInfo(FileEdit->text()).isFile())
        return true;
    FileEdit->selectAll();
    FileEdit->setFocus();
    ShowMessageBox(this,
                   tr("An error has been encountered while trying to open the input file.\n"
                      "Possibly, such file does not exist or is unreadable.\n"
                      "Please select another input data file."),
                   QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                   THelpTopic::InputFileNotOpened);
    return false;
}

void TImportWizardForm::NextButtonClick()
{
    // Pages 1 and 2 only advance. The file is read on entering page 2, so Back and Next rereads
    // it, while going from page 2 to 3 keeps the bytes already read.
    if (Page <= 2) {
        if (!ValidateWizardPage())
            return;
        ++Page;
        if (Page == 2)
            LoadPreviewFile();
        ShowWizardPage();
        return;
    }

    // Only the other two layouts use team aliases; the program's own layout is imported without
    // them.
    if (Layout() != TLayout::Kelvora && !Aliases) {
        ShowMessageBox(this,
                       tr("The team aliases cannot be read, so the file is not imported.\n"
                          "Correct them on the Team Aliases page of the preferences."),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::TeamAliasPreferences, Aliases.Error().Text());
        return;
    }
    // `IsNothingImported` stays false only when the import succeeds and the dialog is accepted.
    IsNothingImported = false;
    if (ImportCSVFile(FileEdit->text(), Separator())) {
        accept();
        return;
    }
    IsNothingImported = true;
    // `MaxTeams + 1` is the number of the team that does not fit: with `MaxTeams` at 20, the
    // message would name team 21.
    if (IsCSVTeamLimitError(ImportResult.Error())) {
        ShowMessageBox(this,
                       tr("An error has been encountered while trying to import line number %1.\n"
                          "This line brings team number %2, and a league holds at most %3 "
                          "teams.\nImport has been aborted.")
                           .arg(LineNo())
                           .arg(MaxTeams + 1)
                           .arg(MaxTeams),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::ImportLineMalformed);
    } else if (LineNo() != 0) {
        ShowMessageBox(this,
                       tr("An error has been encountered while trying to import line number %1.\n"
                          "This particular line of the input file is not formatted correctly.\n"
                          "Import has been aborted.")
                           .arg(LineNo()),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::ImportLineMalformed, ImportResult.Error().Message);
    } else {
        ShowMessageBox(this,
                       tr("An error has been encountered while trying to open the input "
                          "file.\nPossibly, such file does not exist or is unreadable.\n"
                          "Please select another input data file."),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       THelpTopic::InputFileNotOpened, ImportResult.Error().Message);
    }
    // The wizard stays open with the user's choices: back on the page where
    // the file is chosen, or on the preview, which shows the line read again.
    if (LineNo() == 0) {
        // No line number means the file itself failed, so the user goes back to choose another
        // one.
        Page = 1;
        ShowWizardPage();
        FileEdit->selectAll();
        FileEdit->setFocus();
    } else {
        Page = 2;
        // The file is read again, so the preview shows its current contents and the flagged line.
        LoadPreviewFile();
        ShowWizardPage();
    }
}

bool TImportWizardForm::ImportCSVFile(const QString &fileName, QChar separator)
{
    // Only this path uses the `separator` argument; the other layouts take theirs from
    // `Separator()` inside `ImportOtherLayout`.
    if (Layout() == TLayout::Kelvora) {
        ImportResult = kelvora::ImportCSVFile(fileName, separator, HeaderRowCB->isChecked());
        return ImportResult.Ok();
    }
    // Finish reads the file from disk again instead of using `PreviewBytes`, so it imports the
    // file as it is now.
    const TLoaded<QByteArray> bytes = ReadCSVFile(fileName);
    if (!bytes) {
        ImportResult = bytes.Error();
        return false;
    }
    const TLoaded<TPublicImport> imported = ImportOtherLayout(bytes.Value());
    if (!imported) {
        ImportResult = imported.Error();
        return false;
    }
    // The main window puts either kind of import into a league alike.
    ImportResult = TCSVImport { imported->TeamNames, imported->Matches };
    return true;
}

TLoaded<TPublicImport> TImportWizardForm::ImportOtherLayout(const QByteArray &bytes) const
{
    // Unreadable aliases become an empty set, so the preview still runs; Finish refuses in
    // `NextButtonClick` before getting here.
    const TTeamAliases aliases = Aliases ? Aliases.Value() : TTeamAliases {};
    if (Layout() == TLayout::Public) {
        TPublicImportOptions options;
        options.OddsPrefix = PublicPanel->OddsPrefix();
        options.ClosingOddsPrefix = PublicPanel->ClosingOddsPrefix();
        options.Aliases = aliases;
        // "None" chosen: no column at all, not the defaults an empty prefix stands for.
        TLoaded<TPublicImport> result = ImportPublicResults(bytes, options);
        // Every match loses its opening odds and the count drops to 0, so the preview note reports
        // none as well.
        if (result && options.OddsPrefix.isEmpty()) {
            for (TMatchEntry &entry : result->Matches)
                entry.OpeningOdds = {};
            result->OddsPrefix.clear();
            result->EntriesWithOdds = 0;
        }
        if (result && options.ClosingOddsPrefix.isEmpty()) {
            for (TMatchEntry &entry : result->Matches)
                entry.ClosingOdds = {};
            result->ClosingOddsPrefix.clear();
            result->EntriesWithClosingOdds = 0;
        }
        return result;
    }
    // The mapping is built from the current separator and header check each time, so the result
    // follows the controls on page 2.
    return ImportMappedResults(bytes, MappingPanel->Mapping(Separator(), HeaderRowCB->isChecked()),
                               aliases);
}

bool TImportWizardForm::ValidateMapping()
{
    // Other layouts, and a file that could not be read, pass here; the preview note already shows
    // the read error.
    if (Layout() != TLayout::Mapped || !PreviewError.isEmpty())
        return true;
    const TLoaded<TPublicImport> result = ImportOtherLayout(PreviewBytes);
    // Faults of lines show in the preview and stop Finish; a mapping fault has no line.
    if (result || result.Error().Where)
        return true;
    // Only a mapping fault, which has no line, stops the page, with the core's message telling
    // what is missing.
    ShowMessageBox(this, tr("Choose the file's columns: %1.").arg(result.Error().Message),
                   QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                   THelpTopic::ImportCSV);
    return false;
}

void TImportWizardForm::CancelButtonClick()
{
    reject();
}

void TImportWizardForm::HelpButtonClick()
{
    ShowHelpTopic(THelpTopic::ImportCSV);
}

void TImportWizardForm::LoadPreviewFile()
{
    // Cleared first so that a failed read leaves no bytes from an earlier file.
    PreviewBytes.clear();
    PreviewError.clear();
    // For the same file the user's layout, header and mapping choices stay; a new file starts
    // again from detection and the panels' defaults.
    const bool sameFile = PreviewFileName == FileEdit->text();
    if (!sameFile) {
        PreviewFileName = FileEdit->text();
        HeaderChosen = false;
        LayoutChosen = false;
        PublicPanel->Reset();
        MappingPanel->Reset();
    }
    try {
        // Any `EFileAccess` from the read ends up in `PreviewError`, which every later step checks
        // before using `PreviewBytes`.
        PreviewBytes = ReadWholeFile(FileEdit->text(), MaxCSVFileSize, tr("a CSV file"));
    } catch (const EFileAccess &error) {
        PreviewError = error.Message;
    }
    // Read again each time the page is entered, so changes made on the preferences' Team Aliases
    // page take effect.
    Aliases = LoadTeamAliasFile(TeamAliasFile);
    // Unless the user picked a layout, the public format is chosen only for a readable file that
    // `IsPublicResultsFile` accepts; anything else gets the program's own layout.
    if (!LayoutChosen) {
        LayoutCombo->setCurrentIndex(
            int(!PreviewError.isEmpty() || !IsPublicResultsFile(PreviewBytes) ? TLayout::Kelvora
                                                                              : TLayout::Public));
    }
    // The layout's controls come first, then header detection for that layout, then one preview of
    // the outcome.
    ShowLayoutControls();
    DetectHeaderRow();
    UpdatePreview();
}

void TImportWizardForm::FitScreenHeight()
{
    // A page whose controls grew (the public format's panel, the mapping,
    // longer texts in another language) gets the height they need, wrapped
    // texts included, instead of squeezing them into each other; on a small
    // screen (or at a large scale) the preview gives way so that the buttons
    // stay in view.
    int wanted = std::max(minimumSizeHint().height(), height());
    // Labels with wrapped text report their height through `heightForWidth`, which can exceed the
    // minimum size hint.
    if (hasHeightForWidth())
        wanted = std::max(wanted, heightForWidth(width()));
    if (wanted != height())
        resize(width(), wanted);
    // Keeps the resized window within the screen.
    PlaceWindowOnScreen(this);
}

void TImportWizardForm::ShowLayoutControls()
{
    const TLayout layout = Layout();
    // The public format has a fixed comma separator, so its separator and header questions are
    // hidden.
    SeparatorBox->setVisible(layout != TLayout::Public);
    PublicPanel->setVisible(layout == TLayout::Public);
    MappingPanel->setVisible(layout == TLayout::Mapped);
    // The mapping takes room: the preview gives way on a small screen.
    PreviewList->setMinimumHeight(layout == TLayout::Mapped ? 60 : 150);
    // After the layout has taken the new controls in.
    QTimer::singleShot(0, this, &TImportWizardForm::FitScreenHeight);
    // The public panel is refilled from the file's header line; an unreadable file leaves the
    // panel as it was.
    if (layout == TLayout::Public && PreviewError.isEmpty()) {
        TCSVEncoding encoding = TCSVEncoding::Utf8;
        const qsizetype lineEnd = PreviewBytes.indexOf('\n');
        QStringList header
            = DecodeCSVText(lineEnd < 0 ? PreviewBytes : PreviewBytes.left(lineEnd), encoding)
                  .trimmed()
                  .split(QLatin1Char(','));
        for (QString &name : header)
            name = name.trimmed();
        const std::optional<TPublicColumns> columns = ReadPublicColumns(header);
        // A header that `ReadPublicColumns` does not recognise offers an empty list of prefixes.
        PublicPanel->ShowPrefixes(columns ? columns->OddsPrefixes : QStringList());
    }
}

QStringList TImportWizardForm::MappingColumnNames() const
{
    // The first line gives the number of columns. With a semicolon and a header line,
    // "Date;Home;Away" gives three named columns; without a header it gives three empty names.
    TCSVEncoding encoding = TCSVEncoding::Utf8;
    const qsizetype lineEnd = PreviewBytes.indexOf('\n');
    const QString first
        = DecodeCSVText(lineEnd < 0 ? PreviewBytes : PreviewBytes.left(lineEnd), encoding);
    QStringList names = first.trimmed().split(Separator());
    // Without a header line the columns go by their numbers alone.
    for (QString &name : names)
        name = HeaderRowCB->isChecked() ? name.trimmed() : QString();
    return names;
}

void TImportWizardForm::DetectHeaderRow()
{
    // A header choice the user made, or an unreadable file, stays as it is.
    if (HeaderChosen || !PreviewError.isEmpty())
        return;
    // The mapped layout counts a first line without any date as a header; the other layouts leave
    // the decision to `LooksLikeCSVHeader`.
    const bool header = Layout() == TLayout::Mapped ? FirstLineHasNoDate(PreviewBytes, Separator())
                                                    : LooksLikeCSVHeader(PreviewBytes, Separator());
    if (header == HeaderRowCB->isChecked())
        return;
    // The preview follows once, from the caller.
    const QSignalBlocker block(HeaderRowCB);
    // Detection changes the box only when its answer differs from the current state.
    HeaderRowCB->setChecked(header);
}

QString TImportWizardForm::LineErrorText(const TLoadError &error)
{
    // The same wording as Finish's message, with `MaxTeams + 1` as the team that does not fit.
    if (IsCSVTeamLimitError(error))
        return tr("this line brings team number %1, and a league holds at most %2 teams")
            .arg(MaxTeams + 1)
            .arg(MaxTeams);
    return error.Message;
}

void TImportWizardForm::FitPreviewColumns()
{
    // Every column whole, "Away Goals" included, at any font size: widen the
    // window up to the screen's width.
    const QHeaderView *header = PreviewList->header();
    // Widths are measured in the list's own font, so larger fonts give larger widths.
    const QFontMetrics metrics(PreviewList->font());
    // Each cell gets the style's focus-frame margin plus 4 pixels on both sides.
    const int padding = 2 * (PreviewList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4);
    int columns = 0;
    for (int c = 0; c < PreviewList->columnCount(); ++c) {
        // The header's own hint is the floor, so every heading fits even over short values.
        int column = header->sectionSizeHint(c);
        for (int r = 0; r < PreviewList->topLevelItemCount(); ++r) {
            // A flagged line spans the row and wraps nothing: it does not count.
            if (PreviewList->isFirstColumnSpanned(r, QModelIndex()))
                continue;
            column = std::max(
                column, metrics.horizontalAdvance(PreviewList->topLevelItem(r)->text(c)) + padding);
        }
        columns += column;
    }
    // Adds both frame edges and a scrollbar's width. Columns of 500 pixels with a 1-pixel frame
    // and a 16-pixel scrollbar need 518, so a 480-pixel list widens the window by 38.
    const int needed = columns + 2 * PreviewList->frameWidth()
        + PreviewList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int missing = needed - PreviewList->width();
    // The window only widens, never narrows, to fit the preview.
    if (missing <= 0)
        return;
    resize(width() + missing, height());
    // No wider than the screen, and inside it.
    PlaceWindowOnScreen(this);
}

void TImportWizardForm::UpdatePreview()
{
    // Every call rebuilds the list from scratch.
    PreviewList->clear();
    if (!PreviewError.isEmpty()) {
        EncodingLabel->setText(tr("Text encoding: unknown"));
        PreviewNoteLabel->setText(tr("The file cannot be read: %1").arg(PreviewError));
        return;
    }

    if (Layout() != TLayout::Kelvora) {
        UpdateOtherLayoutPreview();
        return;
    }
    // The columns are reset because the other layouts use a different set of eight.
    PreviewList->setColumnCount(7);
    PreviewList->setHeaderLabels({ tr("Line"), tr("Date"), tr("Round"), tr("Home Team"),
                                   tr("Away Team"), tr("Home Goals"), tr("Away Goals") });
    const TCSVPreview preview
        = PreviewCSVData(PreviewBytes, Separator(), HeaderRowCB->isChecked(), PreviewLineCount);
    EncodingLabel->setText(preview.Encoding == TCSVEncoding::Utf8
                               ? tr("Text encoding: UTF-8")
                               : tr("Text encoding: Windows-1252 (the file is not UTF-8)"));
    QString note;
    // Each flagged line becomes one dark red row spanning all columns, and the note names it; if
    // several lines are flagged, the last call's note is the one kept.
    auto flagLine = [&](int lineNo, const TLoadError &error) {
        auto *item = new QTreeWidgetItem(PreviewList);
        item->setText(0,
                      IsCSVTeamLimitError(error)
                          ? tr("Line %1 cannot be imported: %2")
                                .arg(QString::number(lineNo), LineErrorText(error))
                          : tr("Line %1 is not formatted correctly: %2")
                                .arg(QString::number(lineNo), error.Message));
        item->setForeground(0, QColor(Qt::darkRed));
        PreviewList->setFirstColumnSpanned(PreviewList->indexOfTopLevelItem(item), QModelIndex(),
                                           true);
        note = tr("Finish would stop at line %1 and import nothing.").arg(lineNo);
    };
    for (const TCSVPreviewLine &line : preview.Lines) {
        if (!line.Error.isEmpty()) {
            // The preview's error text is wrapped with its line number so that `flagLine` treats
            // it like an import error.
            flagLine(line.LineNo, { line.Error, TWhere::Line(line.LineNo) });
            continue;
        }
        auto *item = new QTreeWidgetItem(PreviewList);
        const TMatchEntry &e = line.Entry;
        item->setText(0, QString::number(line.LineNo));
        item->setText(1, FormatViewDate(e.Day, e.Month, e.Year));
        item->setText(2, QString::number(e.Round));
        item->setText(3, line.HomeTeam);
        item->setText(4, line.AwayTeam);
        item->setText(5, GoalsText(e.HomeGoals));
        item->setText(6, GoalsText(e.AwayGoals));
        // Line number, round and goals are right-aligned as numbers.
        for (int column : { 0, 2, 5, 6 })
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A fault past the lines shown (the 61st team at line 61) is flagged too:
    // the whole file is read as Finish would read it.
    if (note.isEmpty()) {
        // The full parse runs only when the shown lines hold no fault, so at most one fault from
        // it is added.
        const TLoaded<TCSVImport> whole
            = ImportCSVData(PreviewBytes, Separator(), HeaderRowCB->isChecked());
        if (!whole)
            flagLine(CSVErrorLine(whole.Error()), whole.Error());
    }
    if (note.isEmpty()) {
        // For example, 250 data lines with 20 shown give "20 of 250 matches shown."
        if (preview.DataLineCount == 0)
            note = tr("The file holds no matches.");
        else if (preview.DataLineCount > int(preview.Lines.size()))
            note = tr("%1 of %2 matches shown.")
                       .arg(preview.Lines.size())
                       .arg(preview.DataLineCount);
        else if (preview.DataLineCount == 1)
            note = tr("1 match to import.");
        else
            note = tr("%1 matches to import.").arg(preview.DataLineCount);
    }
    PreviewNoteLabel->setText(note);
    // Fits the columns after the rows exist, so their texts count too.
    FitPreviewColumns();
}

void TImportWizardForm::UpdateOtherLayoutPreview()
{
    // The mapping panel gets the file's current columns first, since the separator or the header
    // check may have changed them.
    if (Layout() == TLayout::Mapped)
        MappingPanel->ShowColumns(MappingColumnNames());
    PreviewList->clear();
    // Eight columns without a line number: mapped and public rows come from imported matches, not
    // from file lines.
    PreviewList->setColumnCount(8);
    PreviewList->setHeaderLabels({ tr("Date"), tr("Round"), tr("Home Team"), tr("Away Team"),
                                   tr("Home Goals"), tr("Away Goals"), tr("Odds 1/X/2"),
                                   tr("Closing 1/X/2") });
    TCSVEncoding encoding = TCSVEncoding::Utf8;
    // The whole file is decoded only to learn its encoding; the text is not used.
    DecodeCSVText(PreviewBytes, encoding);
    EncodingLabel->setText(encoding == TCSVEncoding::Utf8
                               ? tr("Text encoding: UTF-8")
                               : tr("Text encoding: Windows-1252 (the file is not UTF-8)"));
    // The whole file is imported for the preview, as Finish would import it, with the same aliases
    // and options.
    const TLoaded<TPublicImport> result = ImportOtherLayout(PreviewBytes);
    QStringList notes;
    if (!Aliases)
        notes.append(tr("The team aliases cannot be read: %1").arg(Aliases.Error().Text()));
    if (!result) {
        const int lineNo = CSVErrorLine(result.Error());
        // A fault without a line, such as an incomplete mapping, leaves the list empty and only a
        // note.
        if (lineNo == 0) {
            notes.append(tr("Nothing can be read yet: %1.").arg(result.Error().Message));
        } else {
            auto *item = new QTreeWidgetItem(PreviewList);
            item->setText(0,
                          tr("Line %1 is not formatted correctly: %2")
                              .arg(QString::number(lineNo), result.Error().Message));
            item->setForeground(0, QColor(Qt::darkRed));
            // The list was cleared above, so the flagged row is row 0.
            PreviewList->setFirstColumnSpanned(0, QModelIndex(), true);
            notes.append(tr("Finish would stop at line %1 and import nothing.").arg(lineNo));
        }
        PreviewNoteLabel->setText(notes.join(QLatin1Char('\n')));
        return;
    }
    // The matches are held latest first; the preview shows the earliest.
    const std::vector<TMatchEntry> entries(result->Matches.begin(), result->Matches.end());
    // At most `PreviewLineCount` rows; fewer when the file holds fewer matches.
    const int shown = std::min<int>(PreviewLineCount, int(entries.size()));
    for (int i = 0; i < shown; ++i) {
        // Counting from the end: `i` = 0 takes the last entry, which is the earliest match.
        const TMatchEntry &e = entries[entries.size() - 1 - std::size_t(i)];
        auto *item = new QTreeWidgetItem(PreviewList);
        item->setText(0, FormatViewDate(e.Day, e.Month, e.Year));
        item->setText(1, QString::number(e.Round));
        // Team numbers start at 1; `QStringList::value` gives an empty name for an index out of
        // range.
        item->setText(2, result->TeamNames.value(e.HomeTeam - 1));
        item->setText(3, result->TeamNames.value(e.AwayTeam - 1));
        item->setText(4, GoalsText(e.HomeGoals));
        item->setText(5, GoalsText(e.AwayGoals));
        item->setText(6, OddsText(e.OpeningOdds));
        item->setText(7, OddsText(e.ClosingOdds));
        // Round and goals are right-aligned as numbers.
        for (int column : { 1, 4, 5 })
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    const int count = int(entries.size());
    if (count == 0)
        notes.append(tr("The file holds no matches."));
    else if (count > shown)
        notes.append(tr("The first %1 of %2 matches in date order.").arg(shown).arg(count));
    else
        notes.append(count == 1 ? tr("1 match to import.")
                                : tr("%1 matches to import.").arg(count));
    // The odds counts stay at 0 where `ImportOtherLayout` cleared a prefix set to none.
    notes.append(tr("%1 with opening odds, %2 with closing odds; rounds derived from the dates.")
                     .arg(result->EntriesWithOdds)
                     .arg(result->EntriesWithClosingOdds));
    PreviewNoteLabel->setText(notes.join(QLatin1Char('\n')));
    FitPreviewColumns();
}

} // namespace kelvora
